#pragma once
// FCHTRA.ULT in the program folder: the exam type, analysis title, exam number and zoom-panel
// flag chosen last, shared by the tracing window and the record window.
#include <QString>
#include <cstdint>

namespace lumeno {

// Reads the file; a missing file or line gives 1, "", 1, 0. Type and exam are clamped to
// 1..5, the flag to 0..1. False when the file is there and could not be read whole (another
// workstation writing it, an I/O error, no right to it): that is said with the file, the
// values are the defaults, and the caller does not write the file over them.
bool LerUltExame(int16_t& tipo, QString& titulo, int16_t& exame, int16_t& flag);
// Replaces the file; the flag is written as its absolute value. False when it could not be
// written (held by another workstation, or the folder is not writable), said with the file and
// the reason; the old file is then left as it was.
bool GrvUltExame(int16_t tipo, const QString& titulo, int16_t exame, int16_t flag);

}  // namespace lumeno
