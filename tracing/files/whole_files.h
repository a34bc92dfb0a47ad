#pragma once
// Whole-file writes of the tracing workspace's binary files, over the base library's path
// resolution: a write goes to a name beside the file and is renamed over it, so a failure
// leaves the old file as it was. They are read with LerArqInteiro (base/file_access.h).
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace lumeno {

// Replaces the file with the bytes; 0, or the error number (75 access, 76 folder missing,
// 61 disk full) with the old file kept.
int32_t GrvArqInteiro(const QString& path, const QByteArray& bytes);
// Tests: every later GrvArqInteiro fails with this error number, the file untouched (0: none).
void FalharGrvArqInteiro(int32_t erro);
// Copies a file into SOBRAS/ of the data folder under a name not yet used there, before
// it is written over; 0 or the error number, with arqErro (when given) the file it is about: the
// file itself when it could not be read whole, else the copy or the folder.
int32_t GuardarEmSobras(const QString& path, QString* arqErro = nullptr);

}  // namespace lumeno
