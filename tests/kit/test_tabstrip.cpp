/*
 * Checks the tab row, where one function both draws the tabs and decides which one a click hits. A
 * call at position (1, 0) sets the row up, selects tab 1 and stores the row height in the global
 * AltPicTab; later calls pass 0 as height and are measured against the stored one. The current tab
 * goes in and out by reference. Most tests read the operations from a recording surface, and the
 * last one inspects the pixels of a real picture box.
 */
#include <gtest/gtest.h>

#include "base/globals.h"
#include "kit/tabstrip.h"
#include "platform/surface.h"
#include "platform/surface_recording.h"

using namespace lumeno;

namespace {

constexpr int32_t kFundo = 0xC0C0C0;

// Recorded strip of 400 by 100 pixels, a row of 300 twips; captions "AB" are 216 twips wide
// by the recording's text rule, so tab i's hit range is 456 (i - 1) to 456 i.
class Abas : public ::testing::Test {
protected:
    SurfaceGravacao s{400, 100};
    QStringList itens{"AB", "AB", "AB"};
    int atual = 3;

    // Runs before the click tests because they need the row height of 300 that it stores.
    void Montar() { DrawPicTabSup(s, kFundo, 3, itens, 1, 0, atual, 300, -1); }
    // Colour of each tab's caption (three rings print it three times).
    std::vector<int32_t> CorPorAba() const {
        std::vector<int32_t> r;
        const auto t = s.DoTipo(OpGravada::Texto);
        for (std::size_t i = 0; i < t.size(); i += 3) r.push_back(CorLong(t[i].cor));
        return r;
    }
};

TEST_F(Abas, SetUpMakesTabOneCurrentAndSetsTheRowHeight) {
    Montar();
    EXPECT_EQ(atual, 1);
    EXPECT_EQ(AltPicTab, 300);
    int outro = 2;
    // With no height given at set-up, the row takes 1.8 times the text height.
    DrawPicTabSup(s, kFundo, 3, itens, 1, 0, outro, 0, -1);
    EXPECT_EQ(AltPicTab, static_cast<int16_t>(std::nearbyint(1.8 * s.TextHeight("A"))));
    EXPECT_EQ(outro, 1);
}

TEST_F(Abas, CurrentTabIsClampedByEveryCall) {
    Montar();
    struct Caso {
        int antes;
        double x, y;
        int depois;
    };
    // The rows at y = 500 lie below the tabs and choose nothing, yet an out-of-range current tab
    // is still brought back to 1 or 3.
    const Caso casos[] = {
        {0, 0, 0, 1}, {4, 0, 0, 3}, {0, 100, 500, 1}, {9, 100, 500, 3},
    };
    for (const Caso& c : casos) {
        int a = c.antes;
        DrawPicTabSup(s, kFundo, 3, itens, c.x, c.y, a, 0, -1);
        EXPECT_EQ(a, c.depois) << c.antes << " " << c.x << "," << c.y;
    }
}

TEST_F(Abas, ClicksChooseTabs) {
    Montar();
    s.LimparOps();
    // One twip below the row of 300. At x = 500 a hit would have chosen tab 2, whose range is 456
    // to 912.
    DrawPicTabSup(s, kFundo, 3, itens, 500, 301, atual, 0, -1);
    EXPECT_EQ(atual, 1);
    EXPECT_TRUE(s.Ops().empty()) << "a click below the row draws nothing";

    DrawPicTabSup(s, kFundo, 3, itens, 456, 100, atual, 0, -1);
    EXPECT_EQ(atual, 2) << "on the border of two tabs the right one wins";
    DrawPicTabSup(s, kFundo, 3, itens, 1000, 300, atual, 0, -1);
    EXPECT_EQ(atual, 3);
    s.LimparOps();
    DrawPicTabSup(s, kFundo, 3, itens, 5000, 10, atual, 0, -1);
    EXPECT_EQ(atual, 3) << "right of the last tab keeps the current one";
    EXPECT_FALSE(s.Ops().empty()) << "and redraws";
    DrawPicTabSup(s, kFundo, 3, itens, 10, 10, atual, 0, 0);
    EXPECT_EQ(atual, 1) << "a disabled tab can be clicked";
}

TEST_F(Abas, CaptionColours) {
    struct Caso {
        QStringList itens;
        int32_t mascara;
        std::vector<int32_t> cores;  // tab 1 current
    };
    // Bit 0 of the mask enables tab 1, bit 1 tab 2, and a disabled tab is grey whatever its own
    // colour. A tab that is not current moves 40% towards white: 0xC0 is 192 + 0.4 * 63 = 217, or
    // 0xD9, and 0 becomes 0x66. A bare "@" means colour 0, not the default.
    const Caso casos[] = {
        {{"AB", "AB"}, -1, {0xC00000, 0xD96666}},
        {{"AB@255", "AB@255"}, -1, {0xFF, 0x6666FF}},
        {{"AB", "AB@255"}, 0, {0x808080, 0x808080}},
        {{"AB", "AB@"}, 1, {0xC00000, 0x808080}},
        {{"AB@", "AB@"}, -1, {0, 0x666666}},
    };
    for (const Caso& c : casos) {
        s.LimparOps();
        int a = 1;
        DrawPicTabSup(s, kFundo, 2, c.itens, 0, 0, a, 0, c.mascara);
        EXPECT_EQ(CorPorAba(), c.cores) << c.itens.join(",").toStdString() << " " << c.mascara;
    }
    QString t;
    int32_t cor = 0;
    // The number ends at the first character that is not a digit.
    SepararItemTab("Imagens@255xyz", t, cor);
    EXPECT_EQ(t, "Imagens");
    EXPECT_EQ(cor, 255);
}

TEST_F(Abas, CurrentTabOpensIntoThePanel) {
    Montar();
    // The background line under tab 1 for each ring, from start + 15 to end - 15.
    const double r = 240;  // 0.8 x 300 rounded up to a multiple of 15
    const double fim = 216 + r;
    int apagadas = 0;
    for (const OpGravada& o : s.DoTipo(OpGravada::Linha)) {
        if (CorLong(o.caneta.cor) != kFundo) continue;
        ++apagadas;
        EXPECT_DOUBLE_EQ(o.p1.x(), 15.0 / 15);
        EXPECT_DOUBLE_EQ(o.p2.x(), (fim - 15) / 15);
    }
    // One line for each of the three rings; the count also shows that the comparisons in the loop
    // really ran.
    EXPECT_EQ(apagadas, 3);
}

TEST(AbasNaJanela, PanelEdgeUnderTheCurrentTabIsBackground) {
    Form w("FchImg2");
    w.resize(500, 200);
    auto* pic = w.Novo<PictureBox>("PicTab");
    pic->resize(400, 100);
    QStringList itens{"Grupo 1", "Grupo 2"};
    int atual = 2;
    DrawPicTab(w, 2, itens, 1, 0, atual, 300, -1);
    EXPECT_EQ(atual, 1);
    EXPECT_EQ(pic->BorderStyle, 0);

    Surface& s = pic->Sup();
    const QImage& img = static_cast<SurfaceImagem&>(s).Imagem();
    const int32_t fundo = CorDeQColor(w.palette().color(QPalette::Window));
    // The caption width depends on the font in use, so the end of the tab is computed instead of
    // written as a number.
    const double larg = std::nearbyint(s.TextWidth("Grupo 1"));
    const double fim = std::nearbyint(larg + 240);
    const int y = 300 / 15;
    // Starts one pixel inside the gap and stops one before its end, leaving out the pixels where
    // the tab's own outline meets the edge.
    for (int x = 2; x <= static_cast<int>((fim - 15) / 15) - 1; ++x)
        EXPECT_EQ(CorDeQColor(img.pixelColor(x, y)), fundo) << x;
    // Under the other tab the panel's black top edge stays.
    const int x2 = static_cast<int>((fim + 100) / 15);
    EXPECT_EQ(CorDeQColor(img.pixelColor(x2, y)), 0);
}

}  // namespace
