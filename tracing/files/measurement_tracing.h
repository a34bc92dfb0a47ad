#pragma once
// The measurement tracing: one exam's landmarks in millimetres with the codes of its
// type, loaded afresh for every measurement.
#include <QString>
#include <array>
#include <cstdint>

#include "tracing/files/analysis_defs.h"

namespace lumeno {

struct TracadoMedicao {
    std::array<QString, MaxPontosTra + 1> PtCod;  // 1..NumPts
    std::array<float, MaxPontosTra + 1> PtX{};    // millimetres, y up; entry 0 is (0, 0)
    std::array<float, MaxPontosTra + 1> PtY{};
    int16_t NumPts = 0;
    int16_t NumPtsDef = 0;
    int16_t NumPtsLidos = 0;
    bool Lido = false;
    int32_t DataExame = -700000;
    bool MesmoTipo = false;
    int16_t TipoCodigos = 0;  // the type whose codes PtCod holds (0: none)
    // The tracing, or its type's landmark codes, could not be read whole (said with the file):
    // nothing is to be measured from this load.
    bool Falhou = false;
};

inline TracadoMedicao TraMedicao;

// Loads the landmark codes of the type letter's definition file into TraMedicao. A missing
// file keeps the codes only when they are of the same type; otherwise the table empties. A
// file that could not be read is said, empties the table and answers false.
bool LerCodPontos(const QString& letra);

// Loads TraMedicao from the tracing of exam 0..4 of the current patient (positions in mm).
// A tracing or codes file that could not be read is said and sets Falhou; Lido is then false.
void LerTraAnalise(const QString& letra, int exame);

// Whether the analysis line can be shown for exam slot n (1..25) of the current patient.
bool VerifPontosAnalise(int slotExame, const QString& linhaAnalise);

}  // namespace lumeno
