/*
 * Both operations resolve the path with CaminhoReal and hand the bytes to GravarArqSeguro. A
 * non-zero return from GuardarEmSobras tells the caller to leave the original alone. The error
 * forced by the tests stops GrvArqInteiro only, not the copy into SOBRAS/.
 */
#include "tracing/files/whole_files.h"

#include <QDir>
#include <QFileInfo>

#include "base/file_access.h"
#include "base/globals.h"
#include "base/paths.h"
#include "base/save_file.h"

namespace lumeno {
namespace {

int32_t g_falhaGravacao = 0;

}  // namespace

void FalharGrvArqInteiro(int32_t erro) { g_falhaGravacao = erro; }

int32_t GrvArqInteiro(const QString& path, const QByteArray& bytes) {
    if (g_falhaGravacao != 0) return g_falhaGravacao;
    const QString real = CaminhoReal(path);
    const QString pasta = QFileInfo(real).absolutePath();
    if (QFileInfo::exists(real)) TirarReadOnly(real);
    const int32_t e = GravarArqSeguro(real, bytes);
    // The folder is checked only after a failure, so a missing one replaces whatever number the
    // write gave.
    return e != 0 && !QFileInfo(pasta).isDir() ? ErroNr::PastaNaoEncontrada : e;
}

int32_t GuardarEmSobras(const QString& path, QString* arqErro) {
    const QString origem = CaminhoReal(path);
    if (!QFileInfo(origem).isFile()) return 0;
    const QString pasta = CaminhoReal(DirDados + "SOBRAS/");
    CriarDir(pasta);
    if (!QFileInfo(pasta).isDir()) {
        if (arqErro) *arqErro = pasta;
        return ErroNr::PastaNaoEncontrada;
    }
    const QString nome = QFileInfo(origem).fileName();
    QString destino = AddBarraDir(pasta) + nome;
    const QString semExt = QFileInfo(nome).completeBaseName(), ext = QFileInfo(nome).suffix();
    // With "A.TC6" taken the copy becomes "A~1.TC6", then "A~2.TC6", up to 999; past that the call
    // fails rather than replace an earlier copy.
    for (int k = 1; QFileInfo::exists(destino) && k < 1000; ++k)
        destino = AddBarraDir(pasta) + semExt + "~" + QString::number(k) + (ext.isEmpty() ? "" : "." + ext);
    if (arqErro) *arqErro = destino;
    if (QFileInfo::exists(destino)) return ErroNr::AcessoNegado;
    // The copy is read whole or not made: its failure stops the write over the file.
    QByteArray dados;
    // Cleared so that a number found below belongs to this read; a failure that leaves 0 becomes
    // ErroES, since 0 means success.
    Err().Clear();
    if (LerArqInteiro(origem, dados) == Leitura::Falhou) {
        if (arqErro) *arqErro = path;
        return Err().Number != 0 ? Err().Number : ErroNr::ErroES;
    }
    return GravarArqSeguro(destino, dados);
}

}  // namespace lumeno
