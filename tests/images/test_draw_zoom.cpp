#include <gtest/gtest.h>

#include <QImage>

#include "base/globals.h"
#include "images/data/draw_zoom.h"
#include "kit/controls.h"
#include "platform/pictures/picbuf.h"
#include "platform/surface.h"

namespace lumeno::teste {
namespace {

// A window with the lens's three controls (a lens of 3030 x 2280 twips) and a source box of
// 9030 x 6030 twips scaled 600 x 400, each source pixel coloured by its place.
class LenteTeste : public ::testing::Test {
protected:
    void SetUp() override {
        EstadoZoom = OrigemZoom{};
        painel = form.Novo<Panel>("CntPaZoom");
        fator = form.Novo<Panel>("CntPaFator");
        fator->SetCaption("2.0x");
        lente = form.Novo<PictureBox>("PicZoom");
        lente->Move(0, 0, 3030, 2280);
        fonte = form.Novo<PictureBox>("Pic");
        fonte->Move(3100, 0, 9030, 6030);
        fonte->Sup().Scale(0, 0, 600, 400);
        QImage& img = fonte->Imagem();
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, Cor(x, y));
        lente->Imagem().fill(Qt::white);
    }
    void TearDown() override { EstadoZoom = OrigemZoom{}; }
    static QRgb Cor(int x, int y) { return qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256); }

    Form form;
    Panel* painel = nullptr;
    Panel* fator = nullptr;
    PictureBox* lente = nullptr;
    PictureBox* fonte = nullptr;
};

TEST_F(LenteTeste, OriginFollowsThePointOutOfTheBandAndStaysInsideTheSource) {
    struct Caso {
        double x, y;
        float ox, oy;
    };
    const Caso casos[] = {
        {300, 200, 215, 136.25f},  // from (0, 0): the point onto the band's far edges
        {290, 200, 215, 136.25f},  // inside the band 230..300: kept
        {320, 200, 235, 136.25f},  // past the right edge: dragged along
        {595, 395, 498, 323},      // the largest origin the source allows
    };
    for (const Caso& c : casos) {
        DrawZoom(form, *fonte, c.x, c.y, false, 0.7);
        EXPECT_FLOAT_EQ(EstadoZoom.X, c.ox) << c.x;
        EXPECT_FLOAT_EQ(EstadoZoom.Y, c.oy) << c.x;
    }
}

TEST_F(LenteTeste, LensShowsTheSourceRectangleEnlarged) {
    DrawZoom(form, *fonte, 300, 200, false, 0.7);
    // The rectangle at (216, 137), 100 x 75, into 200 x 150: lens pixel (2k, 2j) is source
    // pixel (216 + k, 137 + j).
    const QImage& l = lente->Imagem();
    for (const auto& [k, j] : {std::pair{0, 0}, {10, 20}, {49, 37}, {99, 74}})
        EXPECT_EQ(l.pixel(2 * k, 2 * j), Cor(216 + k, 137 + j)) << k << "," << j;
}

TEST_F(LenteTeste, CrossHairIsRedStrokesAroundThePoint) {
    // The lens scaled 3000 x 2250: the centre of (300, 200) is (2550, 1912.5).
    lente->Sup().Scale(0, 0, 3000, 2250);
    DrawZoom(form, *fonte, 300, 200, true, 0.7);
    EXPECT_EQ(lente->Sup().DrawWidth, 2);
    EXPECT_EQ(lente->Sup().ForeColor, 255);
    const auto tracos = TracosCruz(2550, 1912.5, 2);
    EXPECT_EQ(tracos[0], QLineF(2600, 1912.5, 2720, 1912.5));
    EXPECT_EQ(tracos[1], QLineF(2500, 1912.5, 2380, 1912.5));
    EXPECT_EQ(tracos[2], QLineF(2550, 1962.5, 2550, 2082.5));
    EXPECT_EQ(tracos[3], QLineF(2550, 1862.5, 2550, 1742.5));
    // Drawn: red along the right stroke, the centre left free.
    const QImage& l = lente->Imagem();
    auto vermelho = [&l](int x, int y0) {
        for (int y = y0 - 2; y <= y0 + 2; ++y)
            if (l.pixel(x, y) == qRgb(255, 0, 0)) return true;
        return false;
    };
    EXPECT_TRUE(vermelho(2660 / 15, 127));
    EXPECT_FALSE(vermelho(2550 / 15, 127));
}

TEST_F(LenteTeste, FactorReadsEitherDecimalSignAndABadOneDrawsNothing) {
    struct Caso {
        const char* caption;
        double fator;
    };
    const Caso casos[] = {{"2.5x", 2.5}, {"2,5x", 2.5}, {"2.0x", 2}, {"0.0x", 0}, {"abcx", 0}, {"", 0}};
    for (const Caso& c : casos) EXPECT_DOUBLE_EQ(FatorZoom(c.caption), c.fator) << c.caption;
    const auto t = TracosCruz(0, 0, 2.5);
    EXPECT_EQ(t[0], QLineF(62.5, 0, 212.5, 0));  // gap 62.5, length 150

    // 2,5x draws with width 2 (a half to even).
    fator->SetCaption("2,5x");
    DrawZoom(form, *fonte, 300, 200, true, 0.7);
    EXPECT_EQ(lente->Sup().DrawWidth, 2);

    // Hidden panel, a zero or unreadable factor: nothing drawn, the origin kept.
    for (const char* cap : {"2.0x", "0.0x", "abcx"}) {
        EstadoZoom = OrigemZoom{7, 9};
        lente->Imagem().fill(Qt::white);
        fator->SetCaption(cap);
        painel->SetVisible(QString(cap) != "2.0x");
        DrawZoom(form, *fonte, 300, 200, true, 0.7);
        EXPECT_EQ(EstadoZoom.X, 7) << cap;
        EXPECT_EQ(EstadoZoom.Y, 9) << cap;
        EXPECT_EQ(lente->Imagem().pixel(100, 75), qRgb(255, 255, 255)) << cap;
    }
}

TEST_F(LenteTeste, AnImageBufferIsASourceToo) {
    Picbuf buf;
    buf.MoveTw(0, 0, 9030, 6030);
    QImage img(602, 402, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, Cor(x, y));
    buf.SetImagem(img);
    const FonteZoom f = FonteZoomDe(buf);
    EXPECT_DOUBLE_EQ(f.ScaleWidth, 600);
    EXPECT_DOUBLE_EQ(f.ScaleHeight, 400);
    DrawZoom(ControlesZoomDe(form), f, 300, 200, false, 0.7);
    EXPECT_FLOAT_EQ(EstadoZoom.X, 215);
    EXPECT_EQ(lente->Imagem().pixel(20, 40), Cor(226, 157));
}

}  // namespace
}  // namespace lumeno::teste
