#include "platform/drives.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>

#include "base/file_access.h"
#include "base/paths.h"

namespace lumeno {

namespace {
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

bool CopiarArqVerificado(const QString& origem, const QString& destino) {
    const QString de = CaminhoReal(origem);
    QFileInfo fi(de);
    if (!fi.isFile() || fi.isSymLink() || !MudancaPermitida(Mudanca::Copiar, destino)) return false;
    // A source that could not be read whole writes no copy.
    QByteArray dados;
    if (LerArqInteiro(de, dados) == Leitura::Falhou) return false;
    const QString alvo = CaminhoReal(destino);
    const QString temp = GetDirPai(alvo) + "." + NomeArq(alvo) +
                         QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
    QFile out(temp);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    const bool ok = out.write(dados) == dados.size() && out.flush();
    out.close();
    if (!ok || std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(alvo).constData()) != 0) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

}  // namespace lumeno
