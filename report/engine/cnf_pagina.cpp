/*
 * Loads and saves the page configuration and raises its margins to what the printer can reach.
 * Loading picks a file, splits its text into lines, lays them over a set of default values and
 * checks the ranges; only a complete read is then copied into the shared Relat. The printer's
 * limits come last and change Relat alone, not the file. Reader and writer both rely on the same
 * fixed line positions, so a change to the order of the lines must be made in both.
 */
#include "report/engine/cnf_pagina.h"

#include "base/cp1252.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/paths.h"
#include "base/save_file.h"
#include "base/text.h"
#include "base/translation.h"
#include "platform/printer.h"
#include "report/engine/relat.h"
#include "report/engine/relat_interno.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace lumeno {
namespace {

// n counts from 1, like the lines of the file. v is written only on success, so a caller's value
// survives a missing or malformed line. Infinities and NaN are refused here, which leaves the
// callers finite numbers to compare and cast.
bool LerNum(const QStringList& linhas, int n, double& v) {
    if (n < 1 || n > linhas.size()) return false;
    bool ok = false;
    const double x = linhas[n - 1].trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(x)) return false;
    v = x;
    return true;
}

// The range is tested before the cast because converting a double that does not fit int16_t is
// undefined. "2.6" gives 3, while "40000" leaves campo as it was.
void LerInt(const QStringList& linhas, int n, int16_t& campo) {
    double v;
    if (LerNum(linhas, n, v) && std::fabs(v) < 32767) campo = static_cast<int16_t>(std::nearbyint(v));
}

void LerSng(const QStringList& linhas, int n, float& campo) {
    double v;
    if (LerNum(linhas, n, v) && std::fabs(v) < 1e6) campo = static_cast<float>(v);
}

// An empty line is a value here and clears campo; only a line past the end keeps the old text.
void LerTxt(const QStringList& linhas, int n, QString& campo) {
    if (n >= 1 && n <= linhas.size()) campo = linhas[n - 1];
}

}  // namespace

CnfPagina CnfPaginaPadraoArquivo() {
    CnfPagina c;
    for (int i = 1; i <= 4; ++i) {
        c.Tit[i] = TradTxtMod("Cabeçalho ") + QString::number(i);
        c.Alin[i] = 1;
    }
    c.Tit[5] = TradTxtMod("Rodapé");
    c.Alin[5] = 1;
    return c;
}

QStringList LinhasCnfPagina(const CnfPagina& c) {
    QStringList l;
    l << StrInt(c.FlagCab) << StrInt(c.FlagRod);
    for (int i = 1; i <= 5; ++i) l << c.Tit[i] << StrInt(c.Alin[i]);
    for (int i = 1; i <= 6; ++i) l << StrInt(c.CorSecao[i]);
    l << c.NomeFonte << StrInt(c.FlagLogo) << "0";
    l << StrSng(c.MargEsq) << StrSng(c.MargDir) << StrSng(c.MargSup) << StrSng(c.MargInf);
    l << StrInt(c.BoxLog) << StrInt(c.BoxCab) << StrInt(c.BoxGer) << StrInt(c.BoxRod);
    l << StrInt(c.Espess) << c.ArqLogo;
    return l;
}

Leitura LerArqCnfPagina(const QString& caminho, CnfPagina& c) {
    QByteArray dados;
    const Leitura lida = LerArqInteiro(caminho, dados, true);
    if (lida == Leitura::Falhou) MsgErroArq(caminho);
    if (lida != Leitura::Lida) return lida;
    QString texto = FromCp1252(dados);
    texto.replace("\r\n", "\n");
    QStringList l = texto.split('\n');
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();   // the last line's ending
    for (QString& s : l)
        if (s.endsWith('\r')) s.chop(1);

    LerInt(l, 1, c.FlagCab);
    LerInt(l, 2, c.FlagRod);
    for (int i = 1; i <= 5; ++i) {
        LerTxt(l, 1 + 2 * i, c.Tit[i]);
        LerInt(l, 2 + 2 * i, c.Alin[i]);
    }
    for (int i = 1; i <= 6; ++i) LerInt(l, 12 + i, c.CorSecao[i]);
    c.NomeFonte = "Courier New";   // whatever the file says
    LerInt(l, 20, c.FlagLogo);
    int16_t extras = 0;
    LerInt(l, 21, extras);
    const int n = std::max<int>(extras, 0);
    LerSng(l, 22 + n, c.MargEsq);
    LerSng(l, 23 + n, c.MargDir);
    LerSng(l, 24 + n, c.MargSup);
    LerSng(l, 25 + n, c.MargInf);
    LerInt(l, 26 + n, c.BoxLog);
    LerInt(l, 27 + n, c.BoxCab);
    LerInt(l, 28 + n, c.BoxGer);
    LerInt(l, 29 + n, c.BoxRod);
    LerInt(l, 30 + n, c.Espess);
    LerTxt(l, 31 + n, c.ArqLogo);
    // Values the engine cannot use fall back to the default file's.
    for (int i = 1; i <= 5; ++i)
        if (c.Alin[i] < 0 || c.Alin[i] > 2) c.Alin[i] = 1;
    for (int i = 1; i <= 6; ++i)
        if (c.CorSecao[i] < 0 || c.CorSecao[i] > 15) c.CorSecao[i] = 0;
    if (c.Espess < 1 || c.Espess > 5) c.Espess = 1;
    // The limits themselves are accepted: 0 and 20 stay, while 20.5 becomes 1, not 20.
    for (float* m : {&c.MargEsq, &c.MargDir, &c.MargSup, &c.MargInf})
        if (*m < 0 || *m > 20) *m = 1;
    return Leitura::Lida;
}

bool GravarArqCnfPagina(const QString& caminho, const CnfPagina& c) {
    QByteArray dados;
    for (const QString& l : LinhasCnfPagina(c)) dados += ToCp1252(l) + "\r\n";
    return GravarArqSeguro(caminho, dados) == 0;
}

// The size test makes an empty file count as absent, so an empty terminal file does not hide the
// shared one.
QString ArqCnfPagina() {
    const QString terminal = CaminhoReal(DirProg + "PAGINA-" + LetraTerminal + ".CNF");
    if (QFileInfo(terminal).isFile() && QFileInfo(terminal).size() > 0) return terminal;
    const QString dados = CaminhoReal(DirDados + "PAGINA.CNF");
    if (QFileInfo(dados).isFile() && QFileInfo(dados).size() > 0) return dados;
    // Created once; an unwritable data folder leaves readers with the values they had.
    GravarArqCnfPagina(dados, CnfPaginaPadraoArquivo());
    return dados;
}

void LerCnfPaginaSemImpressora() {
    const QString caminho = ArqCnfPagina();
    CnfPagina& c = Relat;
    // Reading into a separate copy that starts from the defaults means a short file is completed
    // by them, not by whatever Relat held from an earlier load.
    CnfPagina lida = CnfPaginaPadraoArquivo();
    if (LerArqCnfPagina(caminho, lida) == Leitura::Lida) c = lida;
    c.NomeFonte = "Courier New";
}

void LerCnfPagina() {
    LerCnfPaginaSemImpressora();
    CnfPagina& c = Relat;
    // The order here is left, top, right, bottom, which differs from the field order in CnfPagina;
    // all four are floats, so a swap would compile unnoticed.
    float esq, sup, dir, inf;
    GetMargensMinimas(esq, sup, dir, inf);
    c.MargEsq = std::max(c.MargEsq, esq);
    c.MargDir = std::max(c.MargDir, dir);
    c.MargSup = std::max(c.MargSup, sup);
    c.MargInf = std::max(c.MargInf, inf);
}

bool GrvCnfPagina(const CnfPagina& c) {
    return GravarArqCnfPagina(DirProg + "PAGINA-" + LetraTerminal + ".CNF", c);
}

void GetMargensMinimas(float& esq, float& sup, float& dir, float& inf) {
    // With no printer the offsets stay 0 and all four results are 0, so LerCnfPagina raises
    // nothing. With 2.4 twips per unit and an offset of 100, the left minimum is 240 / 567, about
    // 0.42 cm.
    int ox = 0, oy = 0;
    if (PrnTwipsX > 0) Printer().PrintingOffset(ox, oy);
    esq = PrnTwipsX * ox / 567.0f;
    sup = PrnTwipsY * oy / 567.0f;
    if (PrnTwipsX > 0) {
        // Paper width less printable width is the unreachable part of both sides together; taking
        // off the left share leaves the right one, so esq must be computed first.
        dir = static_cast<float>((Printer().Width() - PrnLargura) / 567.0 - esq);
        inf = static_cast<float>((Printer().Height() - PrnAltura) / 567.0 - sup);
    } else {
        dir = inf = 0;
    }
    // Rounding of the printable size in twips must not read as a margin.
    if (std::fabs(dir) < 0.01f) dir = 0;
    if (std::fabs(inf) < 0.01f) inf = 0;
}

}  // namespace lumeno
