#pragma once
// The patient register of a world: ZUVID.DAT, its five indexes sorted by the program's
// keys, ZUVID.FRE and the REDE lock folder, from a list of patients; faults on demand for
// the tests of the checks; and a seeded generator of Brazilian patients.
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "register/data/patient_record.h"

namespace lumeno::mundo {

struct PacienteMundo {
    int32_t slot = 0;  // 1 .. ; 0 = the slot after the previous patient
    int32_t nr = 0;    // above 0 active, below 0 blocked, 0 deleted
    QString nome;
    QString sobrenome;  // "" = the surname rule applied to the name
    std::function<void(RegCad&)> campos;  // any other field
};

struct FalhasCadastro {
    bool nrDuplicado = false;       // the second active patient takes the first one's number
    bool totalErrado = false;       // record 1 counts one slot more than the file holds
    bool indiceDesordenado = false; // INM with its first two entries exchanged
    bool excluidoNoIcd = false;     // a deleted slot listed in ICD as well
    bool blqTotalErrado = false;    // ZUVID.BLQ counts one entry more than it holds
    bool semFre = false;            // no ZUVID.FRE
    bool freCurto = false;          // ZUVID.FRE of 1000 records
};

// Writes the register into dirDados (ending in "/"): the count is the highest slot; slots
// without a patient are deleted blank records. Files are written whole, beside and renamed.
bool MontarCadastro(const QString& dirDados, const std::vector<PacienteMundo>& pacientes,
                    const FalhasCadastro& falhas = {}, QString* erro = nullptr);

struct OpcoesPacientes {
    int n = 60;                 // slots
    uint32_t semente = 2026;
    int porMilBloqueados = 30;  // blocked patients per thousand slots
    int porMilExcluidos = 30;   // deleted slots per thousand
    int porMilHomonimos = 50;   // patients repeating an earlier name
    bool lacunas = true;        // numbers skip one now and then
};

// Slots 1 .. n with accents, compound surnames (Neto, Filho, Jr.), namesakes, blocked and
// deleted patients; numbers unique, ascending with gaps. The same seed, the same patients.
std::vector<PacienteMundo> GerarPacientes(const OpcoesPacientes& op);

}  // namespace lumeno::mundo
