#include "base/remembered_paths.h"

#include "base/cp1252.h"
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

QString NumeroImpresso(int32_t n) { return (n < 0 ? QString() : QStringLiteral(" ")) + QString::number(n) + " "; }

void LerImageDir(QString& caminho) {
    QByteArray dados;
    QString linha;
    if (LerArqBytes(DirProg + "IMAGEDIR.CNF", dados, true) && LeitorTxt(dados).LerLinha(linha) && !linha.isEmpty()) {
        caminho = Barras(linha);
    } else {
        caminho = DirProg;
    }
}

bool GrvImageDir(const QString& caminho) {
    return GravarArqInteiro(DirProg + "IMAGEDIR.CNF", ToCp1252(caminho) + "\r\n");
}

void LerImpExpCnf(QString& pasta, int16_t& escolha) {
    QByteArray dados;
    if (!LerArqBytes(DirProg + "IMPEXP.CNF", dados, true)) {
        pasta = DirProg;
        return;
    }
    LeitorTxt r(dados);
    QString linha;
    r.LerLinha(linha);
    pasta = Barras(linha);
    if (!pasta.endsWith('/')) pasta += '/';
    int16_t n = 0;
    escolha = r.LerInt(n) ? n : 0;
}

bool GrvImpExpCnf(const QString& pasta, int16_t escolha) {
    return GravarArqInteiro(DirProg + "IMPEXP.CNF", ToCp1252(pasta) + "\r\n" + ToCp1252(NumeroImpresso(escolha)) + "\r\n");
}

}  // namespace lumeno
