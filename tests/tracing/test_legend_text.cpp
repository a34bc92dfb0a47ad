// Legends and other texts in proportional fonts are shaped once and drawn again from their
// glyph runs: each drawing, the first and the repeated ones, must give the pixels plain
// QPainter::drawText gives, wherever the text starts (left of the picture too).
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <optional>

#include "kit/control_helpers.h"
#include "platform/surface_batch.h"
#include "platform/surface_image.h"

namespace lumeno {
namespace {

// One font choice, applied both to the surface under test and to the reference drawing so that
// they differ only in how the text is drawn.
struct FonteTexto {
    const char* nome;
    double tamanho;
    bool negrito, italico;
};

// Draws the text with QPainter alone, on an image of the same size, resolution and background as
// modelo, for an exact comparison.
QImage Referencia(const QImage& modelo, const FonteTexto& f, const QString& t, double xTwips, double yTwips,
                  QColor cor) {
    QImage ref(modelo.size(), QImage::Format_RGB32);
    // Qt turns point sizes into pixels through the image's resolution, so without these two lines
    // the same font could come out at another size.
    ref.setDotsPerMeterX(modelo.dotsPerMeterX());
    ref.setDotsPerMeterY(modelo.dotsPerMeterY());
    ref.fill(QColor(0xC0, 0xC0, 0xC0));
    QFont fonte(FonteUsavel(f.nome));
    fonte.setPointSizeF(f.tamanho);
    fonte.setBold(f.negrito);
    fonte.setItalic(f.italico);
    fonte.setStyleStrategy(QFont::PreferOutline);
    // Measured against ref, so the ascent is in that image's pixels.
    const QFontMetricsF fm(fonte, &ref);
    QPainter p(&ref);
    p.setFont(fonte);
    p.setPen(cor);
    // drawText takes the baseline while yTwips is the top of the text, hence the added ascent. At
    // 15 twips to a pixel, x = 50 starts at 3.33 pixels.
    p.drawText(QPointF(xTwips / 15.0, yTwips / 15.0 + fm.ascent()), t);
    return ref;
}

// Five fonts, fourteen texts, two rounds and fifteen positions give 2100 comparisons.
TEST(LegendText, ShapedTextsDrawnAgainLookAsPlainQtDrawsThem) {
    const FonteTexto fontes[] = {{"System", 9, false, false},
                                 {"Arial", 8.25, false, false},
                                 {"Arial", 12, true, false},
                                 {"Times New Roman", 10, false, true},
                                 {"MS Sans Serif", 14, true, true}};
    // Besides plain legends, the texts hold ligature and kerning pairs, scripts the font may lack,
    // right-to-left runs, a soft hyphen, combining marks, a character outside the 16-bit range and
    // outer spaces.
    const QString textos[] = {"P1",
                              "Ba-N",
                              "Pog'",
                              "ENA  ENP",
                              "fi fl ffi -- ... AV To Wa",
                              QString::fromUtf8("ÉLCIO ÂNGELO ÜÑÖ ç ß"),
                              QString::fromUtf8("Ω α→β ≤ 3°"),
                              QString::fromUtf8("漢字 abc"),
                              QString::fromUtf8("שלום abc"),
                              QString::fromUtf8("مرحبا 12"),
                              QString::fromUtf8("co\u00ADoperar"),
                              QString::fromUtf8("e\u0301 a\u0327"),
                              QString::fromUtf8("\U0001F600 x"),
                              "  espaços  "};
    // Twips: whole and fractional pixels, and starts left of and above the picture.
    const double xs[] = {0, 50, 7.5, -20.3, -1000.1};
    const double ys[] = {15, 3.3, -40.7};
    for (const FonteTexto& f : fontes) {
        for (const QString& t : textos) {
            // One surface serves all 30 drawings of a text, so the later ones repeat a text it has
            // already drawn, each at another position or in another colour.
            SurfaceImagem s(400, 40, 15.0);
            s.FontName = f.nome;
            s.FontSize = f.tamanho;
            s.FontBold = f.negrito;
            s.FontItalic = f.italico;
            s.BackColor = 0xC0C0C0;
            for (int vez = 1; vez <= 2; ++vez) {
                for (const double x : xs) {
                    for (const double y : ys) {
                        SCOPED_TRACE(QString("%1 %2 b%3 i%4 x=%5 y=%6 vez %7: %8")
                                         .arg(f.nome).arg(f.tamanho).arg(f.negrito).arg(f.italico)
                                         .arg(x).arg(y).arg(vez).arg(t)
                                         .toStdString());
                        {
                            // The second time inside one batch painter, as the tracing view draws.
                            std::optional<LoteDesenho> lote;
                            // The batch lives only in the second round and ends with the enclosing
                            // block, before the image is read.
                            if (vez == 2) lote.emplace(&s);
                            // Colours are 0xBBGGRR: 0x800000 is dark blue and 0x0000FF red.
                            // Changing it between rounds shows that a repeated text takes the
                            // current colour, not the one it was first drawn in.
                            s.ForeColor = vez == 1 ? 0x800000 : 0x0000FF;
                            s.Cls();
                            s.SetCurrentX(x);
                            s.SetCurrentY(y);
                            s.Print(t, false);
                        }
                        const QImage ref = Referencia(s.Imagem(), f, t, x, y,
                                                      vez == 1 ? QColor(0, 0, 0x80) : QColor(0xFF, 0, 0));
                        // Compares every pixel without tolerance, so even a different fraction of
                        // a pixel in the antialiasing fails.
                        EXPECT_TRUE(s.Imagem() == ref);
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace lumeno
