#include "base/save_file.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace lumeno {
namespace {

// What a write the test switch fails lets through first, as a disk that fills takes part.
constexpr qsizetype kParteAntesDaFalha = 64 * 1024;

int32_t Falha(int e) {
    DefinirErro(ErroDeErrno(e));
    return Err().Number;
}

// Writes the bytes whole; 0 or the system's error.
int EscreverTudo(int fd, const QByteArray& b, const QString& alvo) {
    const int falha = FalhaGravacao(EtapaGravacao::Escrita, alvo);
    const qsizetype fim = falha ? std::min(b.size(), kParteAntesDaFalha) : b.size();
    qsizetype feito = 0;
    while (feito < fim) {
        const ssize_t w = ::write(fd, b.constData() + feito, static_cast<size_t>(fim - feito));
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return errno;
        if (w == 0) return EIO;
        feito += w;
    }
    return falha;
}

// The target's own file beside it, created for us alone.
int CriarAoLado(const QString& alvo, QString& temp) {
    const int barra = alvo.lastIndexOf('/');
    const QString pasta = alvo.left(barra + 1);
    const QString nome = alvo.mid(barra + 1);
    for (int i = 0; i < 8; ++i) {
        temp = pasta + "." + nome +
               QStringLiteral(".%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
        const int fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Puts temp under the target's name; without substituir never over a file that has it.
int Colocar(const QByteArray& temp, const QByteArray& alvo, bool substituir) {
    if (substituir) return ::rename(temp.constData(), alvo.constData()) == 0 ? 0 : errno;
    if (::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, alvo.constData(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL) return errno;
    // A file system that cannot be asked for it.
    struct stat st;
    if (::lstat(alvo.constData(), &st) == 0) return EEXIST;
    return ::rename(temp.constData(), alvo.constData()) == 0 ? 0 : errno;
}

// The folder's entry of the rename on disk. A file system that cannot sync a folder is no failure.
int SincronizarPasta(const QString& alvo) {
    if (const int falha = FalhaGravacao(EtapaGravacao::Pasta, alvo)) return falha;
    const QString pasta = alvo.lastIndexOf('/') >= 0 ? alvo.left(alvo.lastIndexOf('/') + 1) : QStringLiteral(".");
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    int erro = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP ? 0 : errno;
    ::close(fd);
    return erro;
}

}  // namespace

int32_t GravarArqSeguro(const QString& caminho, const QByteArray& bytes, const ComoGravar& como) {
    if (como.mudanca && !MudancaPermitida(*como.mudanca, caminho)) return Err().Number;
    QString alvo = caminho;
    struct stat st;
    const bool existe = ::lstat(QFile::encodeName(alvo).constData(), &st) == 0;
    if (existe && !como.substituir) return Falha(EEXIST);
    if (existe && S_ISLNK(st.st_mode)) {
        // A link: its file is written, as an editor would.
        const QString destino = QFileInfo(alvo).canonicalFilePath();
        if (!destino.isEmpty()) alvo = destino;
    }
    const QByteArray alvoNat = QFile::encodeName(alvo);
    const bool temAntigo = ::stat(alvoNat.constData(), &st) == 0;
    if (temAntigo && S_ISDIR(st.st_mode)) return Falha(EISDIR);
    if (temAntigo && ::access(alvoNat.constData(), W_OK) != 0) return Falha(errno);
    QString temp;
    const int fd = CriarAoLado(alvo, temp);
    // No folder to hold it: said as a missing folder.
    if (fd < 0) return Falha(errno == ENOENT ? ENOTDIR : errno);
    const QByteArray tempNat = QFile::encodeName(temp);
    if (temAntigo) ::fchmod(fd, st.st_mode & 07777);
    int erro = EscreverTudo(fd, bytes, alvo);
    if (erro == 0 && como.sincronizar) erro = FalhaGravacao(EtapaGravacao::Sincronia, alvo);
    if (erro == 0 && como.sincronizar && ::fsync(fd) != 0) erro = errno;
    const int fechou = ::close(fd) == 0 || errno == EINTR ? 0 : errno;
    if (erro == 0) erro = FalhaGravacao(EtapaGravacao::Fechamento, alvo);
    if (erro == 0) erro = fechou;
    if (erro == 0) erro = Colocar(tempNat, alvoNat, como.substituir);
    if (erro != 0) {
        ::unlink(tempNat.constData());
        return Falha(erro);
    }
    // Renamed: the folder's sync is all that can fail now. It is said; a file that took a free
    // name is taken back, one that replaced another stays.
    if (const int e = como.sincronizar ? SincronizarPasta(alvo) : 0) {
        if (!como.substituir) ::unlink(alvoNat.constData());
        return Falha(e);
    }
    return 0;
}

int32_t SincronizarSistemaArqs(const QString& pasta) {
    if (const int falha = FalhaGravacao(EtapaGravacao::Pasta, pasta)) return Falha(falha);
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Falha(errno == ENOENT ? ENOTDIR : errno);
    const int erro = ::syncfs(fd) == 0 ? 0 : errno;
    ::close(fd);
    return erro ? Falha(erro) : 0;
}

int32_t GravarArqSeguro(const QString& caminho, const std::function<bool(QIODevice&)>& escrever) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    if (!escrever(buf)) {
        DefinirErro(ErroNr::AcessoNegado);
        return ErroNr::AcessoNegado;
    }
    buf.close();
    return GravarArqSeguro(caminho, bytes);
}

}  // namespace lumeno
