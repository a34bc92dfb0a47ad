#pragma once
// A whole file saved at once: written to a temporary file beside it and renamed over it only
// when every byte is on disk, so a failed save (a full disk among them) leaves the old file
// whole and is never reported as done.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <functional>

namespace lumeno {

// escrever writes the content into the device and answers false when it cannot. caminho is
// used as given (resolve it with CaminhoReal first where names may differ in case).
// Answers 0, or the run-time error number: 61 a full disk, 75 any other failure.
int32_t GravarArqSeguro(const QString& caminho, const std::function<bool(QIODevice&)>& escrever);
int32_t GravarArqSeguro(const QString& caminho, const QByteArray& bytes);

}  // namespace lumeno
