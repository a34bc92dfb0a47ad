#pragma once
// The one writer of whole files: every save, copy and move onto another file system goes through
// it. The bytes go to a file of its own beside the target, every write checked, synced, its close
// checked, then renamed over the target and the folder synced. Any failure removes what it wrote
// beside, leaves the target as it was and is answered with its error number, left in Err() too.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

#include "base/file_access.h"

namespace lumeno {

struct ComoGravar {
    // The change the test switch is asked about (MudancaPermitida); none when the caller asked.
    std::optional<Mudanca> mudanca = Mudanca::Gravar;
    // False: the file goes only where no file has its name; one there is error 75.
    bool substituir = true;
    // False: a scratch file thrown away after use (a package's staging folder): neither it nor
    // its folder is synced.
    bool sincronizar = true;
};
// A scratch copy or file of a package's staging folder.
inline ComoGravar Rascunho(Mudanca m = Mudanca::Copiar) { return {m, true, false}; }

// caminho is used as given (resolve it with CaminhoReal first where names may differ in case).
// An existing target keeps its permissions; one the system does not let us write is refused.
// Answers 0, or the run-time error number: 61 a full disk, 57 an I/O error, 75 access refused.
int32_t GravarArqSeguro(const QString& caminho, const QByteArray& bytes, const ComoGravar& como = {});
// escrever writes the content into a buffer that is then saved as above; when it answers false
// nothing is written (75).
int32_t GravarArqSeguro(const QString& caminho, const std::function<bool(QIODevice&)>& escrever);

// Everything written to the file system that holds pasta reaches its disk: one sync for many files
// written without their own (sincronizar false). The test switch fails it as the folder's sync of
// pasta. Answers 0 or the error number, left in Err() too.
int32_t SincronizarSistemaArqs(const QString& pasta);

}  // namespace lumeno
