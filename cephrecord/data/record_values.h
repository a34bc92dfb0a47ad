#pragma once
// The record values file <code word>.CEF of the data folder: 20-byte records, one block of
// NumVarCef + 1 records per patient slot (the five exam dates, then each stored variable's
// five values). Opened per operation, updated in place, never truncated.
#include <QString>
#include <cstdint>

#include "cephrecord/data/record_def.h"

namespace lumeno {

constexpr int32_t TamRegCef = 20;

// DirDados + code word + ".CEF"; "" when the code word cannot name a file of that folder.
QString ArqCef(const QString& codCef);
// Opens the values file with the access code ("R", "W", "RW"), tried again at the
// program's pace while another workstation holds it; 0 when it could not be opened.
int16_t AbrirCef(const QString& path, const QString& modo);
// The first record of a slot's block.
int64_t RegBlocoCef(int32_t slot, int16_t numVar);

enum class LeituraCef {
    Lido,     // the block was read
    Ausente,  // no values file: the record keeps what the definition left
    Falhou,   // the file stayed held by another workstation, could not be opened, or a
              // record of the block could not be read (Err() tells why)
};

// Reads the slot's block into ValoresExame, shows the exam dates and recomputes; refills
// the grid unless the read failed (ValoresExame is then unchanged, nothing shown).
LeituraCef LerValCef(EstadoFchCef& st, int32_t slot);
// Writes the slot's block from ValoresExame; an exam without a date stores its listed
// values as 0 (and holds 0 afterwards). False, with nothing written, when the file stayed
// held or could not be opened; false as well when a record could not be written.
bool GrvValCef(EstadoFchCef& st, int32_t slot);
// Blanks the blocks of slots primeiro..ultimo (block size n + 1). Retried at the program's
// pace; after the last try a message names the file and the answer is false.
bool LimparCefPac(int32_t primeiro, int32_t ultimo, int16_t n, const QString& codigo);

}  // namespace lumeno
