#pragma once
// Exports of a screen report: the clipboard text, the plain text file, the dBASE III
// table (.DBF) and the tab-separated text (.DIF). Every one reads the report whole line
// by line through a line source, titles first.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace lumeno {

// Column j of a report line, from its 6-character format: "A", "N" or "D", width, decimals.
struct ColunaRelat {
    QChar tipo = 'A';
    int larg = 0;
    int dec = 0;
};
std::vector<ColunaRelat> LerColunasRelat(const QStringList& formatos);

// What the exports need of an open report.
struct FonteRelat {
    int qtdTit = 0;
    int qtdCorpo = 0;
    int largLin = 0;
    QStringList formatos;  // FmtCol
    QStringList titulos;   // TitCol, 20 characters as stored
    std::function<QString(int n)> linha;  // line n (1 = first title line), whole
    QString arquivo;                      // the spool, named by the damage message
};

// The columns fit the line (their widths plus 2 per gap within the line width) and there is a
// format for every title; a spool that breaks this is damaged and nothing is exported from it.
bool ColunasValidas(const FonteRelat& f);

// The texts of each column of a line: s(1) = 1, s(j + 1) = s(j) + w(j) + 2, kept as they are.
QStringList CortarColunas(const QString& linha, const std::vector<ColunaRelat>& cols);

// Titles, an empty line, the body; trailing blanks cut (clipboard) or lines whole (file).
QString TextoRelat(const FonteRelat& f, bool cortarBrancos);

// The .DBF bytes: "D" columns become real 8-byte dBASE dates (YYYYMMDD, blanks when the
// text is no date); "N" fields take "." for the regional decimal sign. No end-of-file byte.
QByteArray MontarDbf(const FonteRelat& f, const QDate& hoje);
// The .DIF text: every line, titles first, its columns separated by tabs, CR LF after each.
QByteArray MontarDif(const FonteRelat& f);

// Writers: the target's lock is checked first (held elsewhere -> the in-use message and
// nothing written); the file is written beside and renamed over.
bool ExportarDbf(const QString& path, const FonteRelat& f);
bool ExportarTexto(const QString& path, const FonteRelat& f);
bool GrvTextoRelat(const QString& path, const FonteRelat& f);
void MsgArqEmUso(const QString& path);

// The desktop's text editor, given a file; a test can take its place.
using AbrirEditorFn = std::function<bool(const QString& path)>;
void SetAbrirEditor(AbrirEditorFn fn);
bool AbrirEditorTexto(const QString& path);

}  // namespace lumeno
