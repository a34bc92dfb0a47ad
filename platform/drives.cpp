/*
 * Lists the drive letters that resolve to a folder, and answers free space through a replaceable
 * function, falling back to EspacoLivre while none is set.
 */
#include "platform/drives.h"

#include "base/paths.h"

namespace lumeno {

namespace {
// Being local to the function, the static is built at its first use, so a setter called early
// finds it ready.
std::function<double(const QString&)>& FnEspaco() {
    static std::function<double(const QString&)> fn;
    return fn;
}
std::function<void()>& FnTroca() {
    static std::function<void()> fn;
    return fn;
}
}  // namespace

QStringList UnidadesDisponiveis() {
    QStringList r;
    for (char c = 'A'; c <= 'Z'; ++c)
        if (!PastaDoDrive(QChar(c)).isEmpty()) r << QString(QChar(c)) + ":";
    r << "/";
    return r;
}

double EspacoLivreDrive(const QString& pasta) {
    if (FnEspaco()) return FnEspaco()(pasta);
    return EspacoLivre(pasta);
}

void SetEspacoLivreDrive(std::function<double(const QString&)> fn) { FnEspaco() = std::move(fn); }

void DiscoTrocado() {
    if (FnTroca()) FnTroca()();
}

void SetDiscoTrocado(std::function<void()> fn) { FnTroca() = std::move(fn); }

}  // namespace lumeno
