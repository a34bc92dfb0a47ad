/*
 * Writes a sample set of shell files: short code page 1252 texts and a drawn JPEG.
 * MontarArquivosShell creates the data folder first, since QSaveFile does not create folders, then
 * sends lists of lines to GravarTexto and has GravarCapa draw the picture. It stops at the first
 * failure and leaves the files already committed.
 */
#include "tools/world/shell_world.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSaveFile>

#include "base/cp1252.h"

namespace lumeno::mundo {
namespace {
bool GravarTexto(const QString& path, const QStringList& linhas, QString* erro) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        if (erro) *erro = "cannot write " + path;
        return false;
    }
    QByteArray b;
    for (const QString& l : linhas) b += ToCp1252(l) + "\r\n";
    // The result can go unchecked here: QSaveFile remembers a failed write and commit() then
    // returns false.
    f.write(b);
    if (!f.commit()) {
        if (erro) *erro = "cannot write " + path;
        return false;
    }
    return true;
}
}  // namespace

bool GravarCapa(const QString& path, int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor(20, 40, 110));
    g.setColorAt(1, QColor(90, 150, 210));
    // A new QImage has undefined pixels, so the gradient must cover the whole picture before the
    // shapes.
    p.fillRect(img.rect(), g);
    // Shapes only: the generator runs without a GUI, so no fonts.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 200), 3));
    p.setBrush(Qt::NoBrush);
    const int r = h / 3;
    p.drawEllipse(QPoint(w / 4, h / 2), r, r);
    p.drawLine(w / 4 - r, h / 2, w / 4 + r, h / 2);
    p.drawLine(w / 4, h / 2 - r, w / 4, h / 2 + r);
    p.setBrush(QColor(255, 255, 255, 160));
    p.setPen(Qt::NoPen);
    // Each bar starts 4 pixels higher and is 8 taller than the one before, which keeps them
    // centred on h / 2. At the default width of 208 they start at 104 and step by 17.
    for (int i = 0; i < 5; ++i) p.drawRoundedRect(QRect(w / 2 + i * (w / 12), h / 2 - 6 - i * 4, w / 16, 12 + i * 8), 3, 3);
    p.end();
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    // Leaving without commit() discards the temporary file, so a failed encoding does not touch an
    // existing picture.
    if (!img.save(&out, "JPEG", 90)) return false;
    return out.commit();
}

bool MontarArquivosShell(const QString& prog, const OpcoesShell& op, QString* erro) {
    const QString dados = prog + "DADOS/";
    if (!QDir().mkpath(dados)) {
        if (erro) *erro = "cannot create " + dados;
        return false;
    }
    if (!GravarTexto(prog + "TESY6.IDI", {op.idioma}, erro)) return false;
    if (op.capa && !GravarCapa(prog + "TESY60.KVJ")) {
        if (erro) *erro = "cannot write " + prog + "TESY60.KVJ";
        return false;
    }
    if (!GravarTexto(dados + "VERSAO.DAT", {op.versao}, erro)) return false;
    // Blank entries still become lines, so the entries after them keep their line numbers.
    const QStringList clinica = {op.clinica,
                                 "Endereço de exemplo",
                                 "Bairro",
                                 "Cidade",
                                 "UF",
                                 "00000-000",
                                 "(00) 0000-0000",
                                 "",
                                 "contato@clinica.example",
                                 "",
                                 ""};
    if (!GravarTexto(dados + "TZ.CNF", clinica, erro)) return false;
    // The country labels of each language: identity and tax numbers, post code, currency.
    const QStringList paises[3] = {
        {"RG", "CPF", "CNPJ", "N.Fisc", "CEP", "Inscr.Est", "CRO", "Real", "Reais", "Centavo", "Centavos"},
        {"DNI", "CUIL", "CUIT", "Factura", "C.P.", "Ing.Brut", "Matríc", "Peso", "Pesos", "Centavo", "Centavos"},
        {"ID", "SSN", "EIN", "Invoice", "ZIP", "State Reg", "License", "Dollar", "Dollars", "Cent", "Cents"}};
    // The array index is the number in the file name, and the three lists keep the same order of
    // labels. All three are written whatever op.idioma says.
    for (int i = 0; i < 3; ++i)
        if (!GravarTexto(dados + "COUNTRY" + QString::number(i) + ".CNF", paises[i], erro)) return false;
    return true;
}

}  // namespace lumeno::mundo
