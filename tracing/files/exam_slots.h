#pragma once
// Exam slots of a patient (5 exam types x 5 exams), the letter that names a slot on disk,
// the names of an exam's tracing and image files, and the skeletal-age store ZUVID.IEP.
#include <QString>
#include <cstdint>
#include <functional>
#include <span>

namespace lumeno {

// Exam types 1..5 by the position of their letter: lateral, frontal, model, carpal, smile.
inline constexpr char kLetrasTipoExame[] = "LFMCS";
constexpr int kNumTiposExame = 5;
constexpr int kExamesPorTipo = 5;
constexpr int kNumExames = 25;

// 5 x (type - 1) + exam number (1..5).
int IndExame(int tipo, int exame);
// The type number of an exam letter ("L" -> 1 ... "S" -> 5); 0 for any other text.
int TipoDaLetra(const QString& letra);
// Slot n's letter: "A".."Z" for 1..26, "0".."9" for 27..36.
QString LetraExame(int n);

// Base name of the exam's tracing files: patient folder + slot "00000" + "-" + letter.
// A patient slot of -1 means the current patient: p is replaced by RCadPac.
QString GetArqTraExame(int n, int32_t& p);
// Image 1 (image A, "-") or 2 (image B, "!") of the exam, with ".JPG".
QString GetArqImgExame(int img, int n, int32_t& p);

// ZUVID.IEP in the data folder: 20-byte records, record p for patient slot p, ten
// Integers of skeletal ages (0 = none). A write grows the file with zero records up to its
// own; a read never writes (a record the file lacks reads as zeros).
constexpr int kTamRegIep = 20;
constexpr int kIdadesPorReg = 10;

// Entries 1..min(upper bound, 10) of idades (index 0 untouched). A slot below 1 reads all
// zeros and touches no file; a missing file, or a record a write would pad, reads as zeros.
// Returns 0 or the file layer's error number.
int32_t LerIdadeEsquelet(int32_t p, std::span<int16_t> idades);
// Writes entries 1..min(upper bound, 10) as record p (later entries 0). A slot below 1
// writes nothing. Returns 0 or the error number.
int32_t GrvIdadeEsquelet(int32_t p, std::span<const int16_t> idades);
// Zero records from record (length / 20 + 1, halves to even) up to p, on an open file, the
// length read under a lock of the file that every padding takes (tried again at the common
// pace while another workstation pads). False with Err() set.
bool PadArqIep(int16_t nr, int32_t p);
// Tests: called inside the padding once the length is read, to hold two workstations side by side.
void SetPausaPadIep(std::function<void()> fn);

}  // namespace lumeno
