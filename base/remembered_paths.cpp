/*
 * Keeps the last used paths in small CP1252 text files in DirProg. The readers fall back to
 * DirProg and tell a missing file, which is normal, from a failed read, which is reported; both
 * writers go through GravarArqInteiro.
 */
#include "base/remembered_paths.h"

#include "base/cp1252.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/paths.h"
#include "base/save_file.h"
#include "base/translation.h"

namespace lumeno {
namespace {

QString Barras(QString s) { return s.replace('\\', '/'); }

}  // namespace

bool GravarArqInteiro(const QString& caminho, const QByteArray& dados) {
    return GravarArqSeguro(CaminhoReal(caminho), dados) == 0;
}

// Gives " 3 " for 3 and "-3 " for -3: the sign takes the place of the leading blank.
QString NumeroImpresso(int32_t n) { return (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n) + " "; }

bool LerImageDir(QString& caminho) {
    const QString arq = DirProg + "IMAGEDIR.CNF";
    QByteArray dados;
    QString linha;
    const Leitura l = LerArqInteiro(arq, dados, true);
    if (l == Leitura::Falhou) MsgErroArq(arq);
    // After a failed or missing read there is no first line to take, so this one test covers those
    // cases and an empty line.
    caminho = LeitorTxt(dados).LerLinha(linha) && !linha.isEmpty() ? Barras(linha) : DirProg;
    return l != Leitura::Falhou;
}

bool GrvImageDir(const QString& caminho) {
    return GravarArqInteiro(DirProg + "IMAGEDIR.CNF", ToCp1252(caminho) + "\r\n");
}

bool LerImpExpCnf(QString& pasta, int16_t& escolha) {
    const QString arq = DirProg + "IMPEXP.CNF";
    QByteArray dados;
    const Leitura l = LerArqInteiro(arq, dados, true);
    if (l != Leitura::Lida) {
        if (l == Leitura::Falhou) MsgErroArq(arq);
        pasta = DirProg;
        // True for a missing file only; escolha is not touched on this path.
        return l == Leitura::Ausente;
    }
    LeitorTxt r(dados);
    QString linha;
    r.LerLinha(linha);
    pasta = Barras(linha);
    if (!pasta.endsWith('/')) pasta += '/';
    int16_t n = 0;
    escolha = r.LerInt(n) ? n : 0;
    return true;
}

bool GrvImpExpCnf(const QString& pasta, int16_t escolha) {
    return GravarArqInteiro(DirProg + "IMPEXP.CNF", ToCp1252(pasta) + "\r\n" + ToCp1252(NumeroImpresso(escolha)) + "\r\n");
}

}  // namespace lumeno
