#include "base/save_file.h"

#include <QSaveFile>

#include "base/file_access.h"

namespace lumeno {
namespace {

int32_t ErroGravacao(QFileDevice::FileError e) {
    return e == QFileDevice::ResourceError ? ErroNr::DiscoCheio : ErroNr::AcessoNegado;
}

}  // namespace

int32_t GravarArqSeguro(const QString& caminho, const std::function<bool(QIODevice&)>& escrever) {
    if (!MudancaPermitida(Mudanca::Gravar, caminho)) return ErroNr::ErroES;
    QSaveFile f(caminho);
    f.setDirectWriteFallback(false);
    if (!f.open(QIODevice::WriteOnly)) return ErroGravacao(f.error());
    // A write that stays in the buffer fails only when the buffer goes out, and commit()
    // does not look at that last flush: the bytes are flushed here, and a failure cancels.
    if (!escrever(f) || f.error() != QFileDevice::NoError || !f.flush()) {
        const QFileDevice::FileError e = f.error();
        f.cancelWriting();
        return ErroGravacao(e == QFileDevice::NoError ? QFileDevice::WriteError : e);
    }
    if (!f.commit()) return ErroGravacao(f.error());
    return 0;
}

int32_t GravarArqSeguro(const QString& caminho, const QByteArray& bytes) {
    return GravarArqSeguro(caminho, [&](QIODevice& f) { return f.write(bytes) == bytes.size(); });
}

}  // namespace lumeno
