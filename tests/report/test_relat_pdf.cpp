// The worked page printed for real: LUMENO_PRINT_TO makes the job one PDF, read back with
// the poppler tools (page count and size, text per page, the logo per page, the fonts).
#include "fixture_relat.h"

#include "fixtures/pdf_output.h"
#include "fixtures/poppler.h"
#include "kit/control_helpers.h"
#include "platform/surface_printer.h"
#include "report/engine/cnf_pagina.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>

using namespace lumeno;

namespace {

// Turns on the common report fixture before the PDF output; TearDown undoes the two in reverse
// order.
class RelatPdf : public RelatFixture {
protected:
    void SetUp() override {
        RelatFixture::SetUp();
        // Both sizes start at zero, so the 11906 and 16838 read by the geometry test must have
        // been measured after this point, not left over from an earlier printer.
        PrnLargura = PrnAltura = 0;
        ASSERT_TRUE(saida.Ligar());
    }
    void TearDown() override {
        teste::SaidaPdf::Desligar();
        RelatFixture::TearDown();
    }
    QStringList Pdfs() { return QDir(saida.pasta.path()).entryList({"*.pdf"}, QDir::Files); }
    teste::SaidaPdf saida;
};

}  // namespace

TEST_F(RelatPdf, PdfPrinterGeometry) {
    EXPECT_EQ(Printer().DeviceName(), QString("PDF (%1)").arg(saida.pasta.path()));
    // 600 dots per inch: 1440 twips / 600 = 2.4 twips per pixel.
    EXPECT_FLOAT_EQ(PrnTwipsX, 2.4f);
    EXPECT_FLOAT_EQ(PrnTwipsY, 2.4f);
    // A4 in twips: 210 mm / 25.4 x 1440 = 11905.5 and 297 mm / 25.4 x 1440 = 16837.8, both rounded
    // up.
    EXPECT_EQ(PrnLargura, 11906);
    EXPECT_EQ(PrnAltura, 16838);
    float esq, sup, dir, inf;
    GetMargensMinimas(esq, sup, dir, inf);
    EXPECT_FLOAT_EQ(esq, 0);
    EXPECT_FLOAT_EQ(sup, 0);
    EXPECT_FLOAT_EQ(dir, 0);
    EXPECT_FLOAT_EQ(inf, 0);
    EXPECT_TRUE(Pdfs().isEmpty());   // no job until something is printed
}

TEST_F(RelatPdf, QualityColoursAndOneFilePerJob) {
    Surface& p = Printer();
    EXPECT_EQ(p.NumColors(), 256);
    auto* pdf = dynamic_cast<SurfaceImpressora*>(&p);
    ASSERT_TRUE(pdf && pdf->EhPdf());
    // The colour count follows the mode of the underlying QPrinter, so grey gives 2; colour is put
    // back before the jobs further down.
    pdf->Qt().setColorMode(QPrinter::GrayScale);
    EXPECT_EQ(p.NumColors(), 2);
    pdf->Qt().setColorMode(QPrinter::Color);
    struct Caso { int16_t qualidade; double twips; };
    // Twips per pixel give the resolution of each code: 1440 / 9.6 = 150 dots per inch for -1, 300
    // for -3 and 600 for -4.
    const Caso casos[] = {{-1, 9.6}, {-3, 4.8}, {-4, 2.4}};
    for (const auto& c : casos) {
        EXPECT_TRUE(p.SetPrintQuality(c.qualidade));
        EXPECT_DOUBLE_EQ(p.TwipsPerPixelX(), c.twips) << c.qualidade;
        EXPECT_EQ(p.PrintQuality(), c.qualidade);
    }
    for (int job = 1; job <= 2; ++job) {
        ASSERT_TRUE(EscolherSaida("Teste", "Impressora"));
        RelColunas[1] = "A10";
        IniciarRelat(1, "", "", "", 0, 0);
        GrvLinhaRelat(QString("job %1").arg(job));
        FecharRelat();
        // A count equal to the job number shows that closing the report left its file in the
        // folder and that the second job did not replace the first.
        EXPECT_EQ(Pdfs().size(), job);
    }
    EXPECT_TRUE(Msgs().empty());
}

TEST_F(RelatPdf, WorkedPageWithLogoOnThreeA4Pages) {
    CnfPagina c = CnfPaginaPadraoArquivo();
    c.FlagLogo = -1;
    ASSERT_TRUE(GrvCnfPagina(c));
    // The pdfimages check below finds the logo by this exact size, so the two must change
    // together.
    QImage logo(400, 100, QImage::Format_RGB32);
    logo.fill(QColor(0, 0, 160));
    ASSERT_TRUE(logo.save(DirDados + "PRINTER.BMP", "BMP"));

    ASSERT_TRUE(EscolherSaida("Teste", "Impressora"));
    RelColunas[1] = "A06";
    RelColunas[2] = "A25";
    RelColunas[3] = "A30";
    RelColunas[4] = "N10.2";
    RelColunas[5] = "N08.2";
    IniciarRelat(5, "", "", "", 0, 0);
    // The sheet less its margins: 11906 - 10765 and 16838 - 15697 are both 1141 twips, about one
    // centimetre on each side.
    EXPECT_EQ(Relat.LargCorpo, 10765);
    EXPECT_EQ(Relat.AltCorpo, 15697);
    EXPECT_EQ(Relat.FimPagina, 15151);
    ImprimirPaginaExemplo();
    EXPECT_TRUE(Msgs().empty());

    const QStringList pdfs = Pdfs();
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE(QRegularExpression(QString("^Lumeno6-%1-\\d+\\.pdf$").arg(QCoreApplication::applicationPid()))
                    .match(pdfs[0])
                    .hasMatch())
        << pdfs[0];
    const QString arq = QDir(saida.pasta.path()).filePath(pdfs[0]);

    const QString info = teste::RodarPoppler("pdfinfo", {arq});
    EXPECT_TRUE(QRegularExpression("Pages:\\s+3\\b").match(info).hasMatch()) << info;
    EXPECT_TRUE(QRegularExpression("Page size:\\s+59[56](\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)").match(info).hasMatch())
        << info;

    // Carries the last line number from page to page, so a line lost or printed twice at a page
    // break is caught too.
    int ultimo = 0;
    for (int pag = 1; pag <= 3; ++pag) {
        SCOPED_TRACE(pag);
        // First and last page are the same, which limits the text to one page; the final dash
        // sends it to standard output.
        const QString txt = teste::RodarPoppler("pdftotext", {"-layout", "-f", QString::number(pag), "-l",
                                                QString::number(pag), arq, "-"});
        EXPECT_TRUE(txt.contains(QString("Pag: %1").arg(pag))) << txt;
        for (int h = 1; h <= 4; ++h) EXPECT_TRUE(txt.contains(QString::fromUtf8("Cabeçalho %1").arg(h)));
        EXPECT_TRUE(txt.contains(QString::fromUtf8("Rodapé")));
        EXPECT_TRUE(txt.contains("NONONONO NO NONONONO"));
        EXPECT_TRUE(txt.contains("Descricao"));
        EXPECT_EQ(txt.contains("TOTAL"), pag == 3);
        const auto linhas = QRegularExpression("\\bL(\\d{3})\\b").globalMatch(txt);
        auto it = linhas;
        while (it.hasNext()) {
            const int n = it.next().captured(1).toInt();
            EXPECT_EQ(n, ultimo + 1);
            // Taking the number found, not the one expected, makes a single gap fail once instead
            // of on each later line.
            ultimo = n;
        }
    }
    EXPECT_EQ(ultimo, 150);

    // The logo on every page, as the 400 x 100 picture it is.
    const QStringList imagens = teste::RodarPoppler("pdfimages", {"-list", arq}).split('\n', Qt::SkipEmptyParts);
    QList<int> paginasLogo;
    for (const QString& l : imagens) {
        // The listing's columns start with page, number, type, width and height; simplified()
        // folds the padding so that they split evenly, and the heading rows fail the comparisons.
        const QStringList c = l.simplified().split(' ');
        if (c.size() > 4 && c[2] == "image" && c[3] == "400" && c[4] == "100") paginasLogo << c[0].toInt();
    }
    EXPECT_EQ(paginasLogo, QList<int>({1, 2, 3})) << imagens.join("\n").toStdString();

    // Every text in the report font: Liberation Mono stands for "Courier New".
    const QStringList fontes = teste::RodarPoppler("pdffonts", {arq}).split('\n', Qt::SkipEmptyParts);
    ASSERT_GT(fontes.size(), 2);
    // Two heading rows come first, hence the start at 2. A subset prefix may stand before the font
    // name, so contains() is used.
    for (int i = 2; i < fontes.size(); ++i)
        EXPECT_TRUE(fontes[i].section(' ', 0, 0).contains("LiberationMono")) << fontes[i];
    EXPECT_EQ(FonteUsavel("Courier New"), "Liberation Mono");
}
