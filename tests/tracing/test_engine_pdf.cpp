// The tracing engine on the real PDF printer: widths on paper, texts on and off the sheet,
// and a page whose x axis runs right to left.
#include "engine_fixture.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>

#include "base/numbers.h"
#include "fixtures/pdf_output.h"
#include "fixtures/poppler.h"
#include "platform/printer.h"
#include "report/engine/relat.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

// Prints a small drawing through the PDF printer and inspects the finished file with the poppler
// tools: page count, words and their boxes, and pixels of a rendered page. SetUp switches the PDF
// output on before it sets the engine's printer values, since the width factor is derived from the
// printer's resolution. Imprimir then sets the page scale, runs the drawing, closes the job and
// returns the path. The two tests share that drawing and differ in the direction of x.
class MotorPdf : public MotorFixture {
protected:
    void SetUp() override {
        MotorFixture::SetUp();
        ASSERT_TRUE(saida.Ligar());
        ASSERT_FLOAT_EQ(PrnTwipsX, 2.4f);
        e.SaidaTraco = "Prn";
        // 9.6 / 2.4 = 4 device pixels for each unit of width, so a line of width 3 is 12 pixels
        // wide on paper.
        e.FatorPrn = 9.6f / PrnTwipsX;
    }
    void TearDown() override {
        SaidaPdf::Desligar();
        ImpressoraTeste::Restaurar();
        MotorFixture::TearDown();
    }
    // The page in centimetres, y upward; mirrored: x right to left.
    void Escala(bool espelhada) {
        Surface& p = Printer();
        EscalaPaginaCm(p, espelhada, PrnLargura, PrnAltura);
        p.DrawWidth = CInt(e.FatorPrn);
    }
    // One job with the test's drawing; answers the PDF's path.
    QString Imprimir(bool espelhada) {
        Escala(espelhada);
        Rodar([](MotorTraco& m) {
            m.DrawTraReta("VERM3", 3, 14, 15, 14);
            m.DrawTraReta("", 3, 12, 15, 12);
            // The length is 11.3 - 4 = 7.3 cm, written in millimetres as 73, with its centre at x
            // = 7.65.
            m.DrawTraCotaDist(4, 10, 11.3f, 10, 0, 0, 0, 0);
            // Dividing by 57.29578 turns degrees into radians, so the second line leaves (10, 5)
            // at 37 degrees from the first.
            const float c = std::cos(37 / 57.29578f), s = std::sin(37 / 57.29578f);
            m.DrawTraCotaAng(10, 5, 11, 5, 10, 5, 10 + c, 5 + s, 0, 0, 0, 0, 1, 0);
            // Labelled 0.5 cm from the left edge: its arc only.
            const float c2 = std::cos(53 / 57.29578f), s2 = std::sin(53 / 57.29578f);
            // The text stands at half the angle plus the last argument, 26.5 + 153.5 = 180
            // degrees, at radius 0.5 from x = 1. That is x = 0.5, inside the 1 cm margin, so 53
            // must not be written.
            m.DrawTraCotaAng(1, 5, 2, 5, 1, 5, 1 + c2, 5 + s2, 0, 0, 0, 0, 0.5f, 153.5f);
        });
        // The job has to be closed before its PDF is looked up.
        Printer().EndDoc();
        const QString arq = saida.UltimoPdf();
        EXPECT_FALSE(arq.isEmpty());
        return arq;
    }
    // Pixels of a colour in column x of the picture, around row y.
    static int Espessura(const QImage& img, int x, int y, bool vermelho) {
        int n = 0;
        for (int r = y - 12; r <= y + 12; ++r) {
            const QColor c = img.pixelColor(x, r);
            // The second test matches the default line colour, 0xC000C0, whose red and blue are
            // both 192 with no green.
            const bool sim = vermelho ? (c.red() > 160 && c.green() < 110 && c.blue() < 110)
                                      : (c.red() > 110 && c.blue() > 110 && c.green() < 110);
            if (sim) ++n;
        }
        return n;
    }
    SaidaPdf saida;
};

}  // namespace

TEST_F(MotorPdf, OnePageWidthsAndTexts) {
    const QString pdf = Imprimir(false);
    ASSERT_FALSE(pdf.isEmpty());
    const QString info = RodarPoppler("pdfinfo", {pdf});
    // The word boundary keeps a count such as 10 or 12 from passing as 1.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\b"))) << info.toStdString();
    const QString texto = RodarPoppler("pdftotext", {pdf, "-"});
    EXPECT_TRUE(texto.contains("73")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("37°"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains("53")) << texto.toStdString();

    RodarPoppler("pdftoppm", {"-r", "150", "-png", "-singlefile", pdf, saida.pasta.path() + "/pag"});
    const QImage img(saida.pasta.path() + "/pag.png");
    ASSERT_FALSE(img.isNull());
    // The page is rendered at 150 dots per inch, so 9 cm falls on column 531. Image rows count
    // downwards, hence the alt - y in the calls below.
    const auto px = [](double cm) { return static_cast<int>(std::lround(cm / 2.54 * 150)); };
    const double alt = PrnAltura / 567.0;
    // Width 3 is 12 pixels at 2.4 twips each, or 28.8 twips; at 150 dots per inch a pixel is 9.6
    // twips, which gives 3.
    EXPECT_NEAR(Espessura(img, px(9), px(alt - 14), true), 3, 1);
    EXPECT_NEAR(Espessura(img, px(9), px(alt - 12), false), 1, 1);
    // The tolerance above would also accept 0, so this makes sure the thin line is there at all.
    EXPECT_GE(Espessura(img, px(9), px(alt - 12), false), 1);
    // The arc of the value left off the sheet is there: green around (1.5, 5).
    bool verde = false;
    for (int x = px(1.3); x <= px(1.6); ++x)
        for (int y = px(alt - 5.3); y <= px(alt - 4.7); ++y) {
            const QColor c = img.pixelColor(x, y);
            if (c.green() > 100 && c.red() < 100 && c.blue() < 100) verde = true;
        }
    EXPECT_TRUE(verde);
}

TEST_F(MotorPdf, MirroredPageKeepsTextsForward) {
    const QString pdf = Imprimir(true);
    ASSERT_FALSE(pdf.isEmpty());
    const QString bbox = RodarPoppler("pdftotext", {"-bbox", pdf, "-"});
    const QRegularExpression palavra(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    const double w = PrnLargura / 566.9, h = PrnAltura / 567.0;
    const auto pt = [](double cm) { return cm / 2.54 * 72; };
    struct Caso {
        QString texto;
        double x, y;   // the label point in the tracing's centimetres
    };
    // The angle's text sits on the bisector, at 18.5 degrees and radius 1, which is about (10.95,
    // 5.32).
    const double fi = (37 / 2.0) / 57.29578;
    const Caso casos[] = {{"73", 7.65, 10}, {QString::fromUtf8("37°"), 10 + std::cos(fi), 5 + std::sin(fi)}};
    for (const Caso& c : casos) {
        bool achou = false;
        for (auto it = palavra.globalMatch(bbox); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(5) != c.texto) continue;
            achou = true;
            const double cx = (m.captured(1).toDouble() + m.captured(3).toDouble()) / 2;
            const double cy = (m.captured(2).toDouble() + m.captured(4).toDouble()) / 2;
            // With x running right to left, a point at x lies w - x from the paper's left edge.
            // Word centres are compared, so the size of the text does not matter.
            EXPECT_NEAR(cx, pt(w - c.x), pt(0.15)) << c.texto.toStdString();
            EXPECT_NEAR(cy, pt(h - c.y), pt(0.15)) << c.texto.toStdString();
        }
        // Without this check a missing word would pass, since the loop would have compared
        // nothing.
        EXPECT_TRUE(achou) << c.texto.toStdString() << "\n" << bbox.toStdString();
    }
}
