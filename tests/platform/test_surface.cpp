// The drawing surface: scales, pens, arcs, text measures, Cls, on the recorder and on a QImage.
#include "platform/surface_image.h"
#include "platform/surface_recording.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace lumeno;

namespace {

constexpr double kPi = 3.141592653589793;

// Y is subtracted because device y grows downwards, so a growing angle runs counter-clockwise on
// the screen: with centre (100, 100) and radii 40, pi / 2 gives (100, 60), above the centre.
QPointF PontoArco(const ArcoDisp& a, double ang) {
    return {a.centro.x() + a.rx * std::cos(ang), a.centro.y() - a.ry * std::sin(ang)};
}

void EsperarPonto(const QPointF& p, double x, double y) {
    EXPECT_NEAR(p.x(), x, 1e-6);
    EXPECT_NEAR(p.y(), y, 1e-6);
}

// 200 x 200 pixels, user scale left 0, top 10, width 10, height -10 (y up).
class SurfaceYParaCima : public ::testing::Test {
protected:
    // The arguments are two corners, left-top (0, 10) and right-bottom (10, 0), hence width 10 - 0
    // and height 0 - 10. At 20 pixels per unit a user point lands on device (20x, 20(10 - y)), so
    // (2, 3) becomes (40, 140). The device numbers in the tests of this fixture follow from that.
    void SetUp() override { s.Scale(0, 10, 10, 0); }
    SurfaceGravacao s{200, 200};
};

}  // namespace

TEST_F(SurfaceYParaCima, ScaleReadsBack) {
    EXPECT_EQ(s.ScaleMode(), vbUser);
    EXPECT_DOUBLE_EQ(s.ScaleLeft(), 0);
    EXPECT_DOUBLE_EQ(s.ScaleTop(), 10);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 10);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), -10);
}

TEST_F(SurfaceYParaCima, PSetDrawsADotOfDrawWidthDiameter) {
    s.DrawWidth = 3;
    s.PSet(2, 3);
    auto ops = s.DoTipo(OpGravada::Ponto);
    ASSERT_EQ(ops.size(), 1u);
    EsperarPonto(ops[0].p1, 40, 140);
    EXPECT_EQ(ops[0].caneta.largura, 3);
    EXPECT_NEAR(s.CurrentX(), 2, 1e-9);
    EXPECT_NEAR(s.CurrentY(), 3, 1e-9);
}

TEST_F(SurfaceYParaCima, LineMapsBothEndsAndMovesCurrentPoint) {
    s.Line(1, 1, 4, 5);
    auto ops = s.DoTipo(OpGravada::Linha);
    ASSERT_EQ(ops.size(), 1u);
    EsperarPonto(ops[0].p1, 20, 180);
    EsperarPonto(ops[0].p2, 80, 100);
    EXPECT_NEAR(s.CurrentX(), 4, 1e-9);
    EXPECT_NEAR(s.CurrentY(), 5, 1e-9);
    // LineTo starts at the current point left by Line, so its first device point is again (80,
    // 100). Colour numbers hold red in the low byte: 255 is pure red.
    s.LineTo(5, 5, 255);
    ops = s.DoTipo(OpGravada::Linha);
    ASSERT_EQ(ops.size(), 2u);
    EsperarPonto(ops[1].p1, 80, 100);
    EsperarPonto(ops[1].p2, 100, 100);
    EXPECT_EQ(ops[1].caneta.cor, QColor(255, 0, 0));
}

TEST_F(SurfaceYParaCima, BoxAndFilledBox) {
    // With FillStyle 1 the outlined box has no fill, while Caixa::Cheia fills with the line colour
    // whatever FillStyle says. The corners (20, 180) and (60, 160) are put in order, so the
    // rectangle starts at the smaller y and both sizes are positive.
    s.FillStyle = 1;
    s.Line(1, 1, 3, 2, 0xFF0000, Caixa::Contorno);
    s.Line(1, 1, 3, 2, 0x00FF00, Caixa::Cheia);
    auto ops = s.DoTipo(OpGravada::Retangulo);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].ret, QRectF(20, 160, 40, 20));
    EXPECT_FALSE(ops[0].preench.Ativo());
    EXPECT_TRUE(ops[1].preench.Ativo());
    EXPECT_EQ(ops[1].preench.cor, QColor(0, 255, 0));
}

TEST_F(SurfaceYParaCima, QuarterArcRunsCounterClockwiseOnTheDevice) {
    // The radius of 2 units is 40 pixels. Angle 0 is to the right of the centre, at (140, 100),
    // and pi / 2 is straight above it, at (100, 60).
    s.Circle(5, 5, 2, -1, 0, kPi / 2);
    auto ops = s.DoTipo(OpGravada::Arco);
    ASSERT_EQ(ops.size(), 1u);
    const ArcoDisp& a = ops[0].arco;
    EsperarPonto(a.centro, 100, 100);
    EXPECT_NEAR(a.rx, 40, 1e-9);
    EXPECT_NEAR(a.ry, 40, 1e-9);
    EXPECT_FALSE(a.completo);
    EsperarPonto(PontoArco(a, a.ini), 140, 100);
    EsperarPonto(PontoArco(a, a.fim), 100, 60);
}

TEST(Surface, MirroredScaleDrawsTheSameDeviceArc) {
    SurfaceGravacao s(200, 200);
    s.Scale(10, 10, 0, 0);   // left 10, width -10: mirrored
    // Angles are taken on the device, not in user space: mirroring x moves the centre and scales
    // the radius but does not flip the arc. A caller who wants the arc mirrored with the scale
    // must mirror the angles itself, as the second Circle does.
    s.Circle(5, 5, 2, -1, 0, kPi / 2);
    ArcoDisp a = s.DoTipo(OpGravada::Arco)[0].arco;
    EsperarPonto(PontoArco(a, a.ini), 140, 100);
    EsperarPonto(PontoArco(a, a.fim), 100, 60);
    // In user units the arc runs from (3, 5) to (5, 7).
    EXPECT_NEAR(s.DeDispX(140), 3, 1e-9);
    EXPECT_NEAR(s.DeDispY(100), 5, 1e-9);
    EXPECT_NEAR(s.DeDispX(100), 5, 1e-9);
    EXPECT_NEAR(s.DeDispY(60), 7, 1e-9);
    // Angles mirrored by the caller (90 to 180 degrees) give (5, 7) -> (7, 5).
    s.Circle(5, 5, 2, -1, kPi / 2, kPi);
    // DoTipo returns the operations of that type recorded so far, in drawing order, so the second
    // arc is at index 1.
    a = s.DoTipo(OpGravada::Arco)[1].arco;
    const QPointF p1 = PontoArco(a, a.ini), p2 = PontoArco(a, a.fim);
    EXPECT_NEAR(s.DeDispX(p1.x()), 5, 1e-9);
    EXPECT_NEAR(s.DeDispY(p1.y()), 7, 1e-9);
    EXPECT_NEAR(s.DeDispX(p2.x()), 7, 1e-9);
    EXPECT_NEAR(s.DeDispY(p2.y()), 5, 1e-9);
}

TEST(Surface, AspectRuleSetsTheRadii) {
    struct Caso { double aspecto, rx, ry; };
    // The radius is measured on the x scale: 10 units at 2 pixels each are 20 pixels, although y
    // has 4 pixels per unit. The aspect then only shrinks one radius: above 1 it divides rx (20 /
    // 1.4), below 1 it multiplies ry (20 x 0.5 = 10). The larger radius stays 20.
    const Caso casos[] = {{1.0, 20, 20}, {1.4, 20 / 1.4, 20}, {0.5, 20, 10}};
    for (const auto& c : casos) {
        SurfaceGravacao s(200, 200);
        s.Scale(0, 50, 100, 0);   // width 100, height -50
        // With both angles omitted the figure is a complete ellipse, not an arc from 0 to 0.
        s.Circle(50, 25, 10, -1, Omitido, Omitido, c.aspecto);
        const ArcoDisp a = s.DoTipo(OpGravada::Arco)[0].arco;
        EXPECT_TRUE(a.completo);
        EXPECT_NEAR(a.rx, c.rx, 1e-9) << c.aspecto;
        EXPECT_NEAR(a.ry, c.ry, 1e-9) << c.aspecto;
    }
}

TEST(Surface, NegativeAnglesDrawTheirRadius) {
    SurfaceGravacao s(200, 200);
    s.SetScaleMode(vbPixels);
    // The minus sign is a flag that asks for the line from the centre to that end; the angle
    // itself is the absolute value, so -pi / 2 is stored as pi / 2 with raioIni set.
    s.Circle(100, 100, 50, -1, -kPi / 2, -kPi);
    const ArcoDisp a = s.DoTipo(OpGravada::Arco)[0].arco;
    EXPECT_TRUE(a.raioIni);
    EXPECT_TRUE(a.raioFim);
    EXPECT_NEAR(a.ini, kPi / 2, 1e-12);
    EXPECT_NEAR(a.fim, kPi, 1e-12);
}

TEST_F(SurfaceYParaCima, TextMeasuresCarryTheAxisSign) {
    s.FontSize = 10;
    const double h = s.TextHeight("A");
    const double w = s.TextWidth("AB");
    // 1.2 x 10 pt = 240 twips = 16 px = 0.8 user units, downwards = negative.
    EXPECT_NEAR(h, -0.8, 1e-9);
    // The recorder counts 0.6 of the font size for each character: 2 x 0.6 x 10 pt = 12 pt = 240
    // twips, at 15 twips per pixel 16 pixels, at 20 pixels per unit 0.8. The result is positive
    // because x grows to the right here.
    EXPECT_NEAR(w, 2 * 0.6 * 10 * 20 / 15 / 20, 1e-9);
    // Centring a text on y: its top-left goes half a height above.
    s.SetCurrentX(5);
    // Since h is negative, subtracting its half moves up: 5 + 0.4 = 5.4, which is device y 92,
    // that is 100 - 8.
    s.SetCurrentY(5 - h / 2);
    s.Print("A");
    const auto t = s.DoTipo(OpGravada::Texto);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_NEAR(t[0].p1.y(), 100 - 8, 1e-9);
    // The line end adds the signed height, 5.4 - 0.8 = 4.6, and so moves down on the screen.
    // CurrentX goes back to where this Print began.
    EXPECT_NEAR(s.CurrentY(), 5 + h / 2, 1e-9);
    EXPECT_NEAR(s.CurrentX(), 5, 1e-9);
}

TEST(Surface, PrintWithoutNewLineMovesAlong) {
    SurfaceGravacao s(200, 200);
    s.SetScaleMode(vbPixels);
    s.FontSize = 7.5;   // a character 0.6 x 7.5 pt = 90 twips = 6 px wide
    s.SetCurrentX(10);
    s.SetCurrentY(20);
    s.Print("abc", false);
    // Three characters of 6 pixels take x from 10 to 28; without the line end y does not move.
    EXPECT_NEAR(s.CurrentX(), 28, 1e-9);
    EXPECT_NEAR(s.CurrentY(), 20, 1e-9);
    // An empty text still ends the line: y grows by one line height, 1.2 x 7.5 pt = 9 pt = 12
    // pixels, from 20 to 32. X stays at 28, the start of this Print, and no text operation is
    // recorded.
    s.Print("");
    EXPECT_NEAR(s.CurrentX(), 28, 1e-9);
    EXPECT_NEAR(s.CurrentY(), 32, 1e-9);
    EXPECT_EQ(s.DoTipo(OpGravada::Texto).size(), 1u);
}

TEST(Surface, BrokenStylesOnlyAtWidthOne) {
    struct Caso { int16_t largura, estilo, esperado; };
    // Above width 1 the styles 1 to 4 tried here fall back to solid, 0, but style 5 is kept: {3,
    // 2} gives 0, {3, 5} gives 5.
    const Caso casos[] = {{1, 2, 2}, {3, 2, 0}, {1, 1, 1}, {2, 4, 0}, {3, 5, 5}, {1, 0, 0}};
    for (const auto& c : casos) {
        SurfaceGravacao s(100, 100);
        s.DrawWidth = c.largura;
        s.DrawStyle = c.estilo;
        s.Line(0, 0, 500, 500);
        EXPECT_EQ(s.DoTipo(OpGravada::Linha)[0].caneta.estilo, c.esperado)
            << c.largura << " " << c.estilo;
    }
}

TEST(Surface, TwipsAndPixelModes) {
    SurfaceGravacao s(100, 50, 15);
    // A new surface starts in twips: 100 pixels x 15 twips = 1500 wide, 50 x 15 = 750 high.
    EXPECT_EQ(s.ScaleMode(), vbTwips);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 1500);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), 750);
    s.SetScaleMode(vbPixels);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 100);
    // The width stays 100 units for 100 pixels, so user x 0 now lies 10 pixels from the left edge.
    // The mode becomes vbUser because the origin is no longer the standard one.
    s.SetScaleLeft(-10);   // moving the origin keeps the units
    EXPECT_EQ(s.ScaleMode(), vbUser);
    EXPECT_DOUBLE_EQ(s.ParaDispX(0), 10);
    // Left and right are both 0, and a width of 0 would leave no factor to convert x with. The
    // call changes nothing, so the width of 100 remains.
    s.Scale(0, 0, 0, 5);   // a scale of no size is refused
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 100);
}

TEST(Surface, ClsRestoresPictureAndOrigin) {
    SurfaceGravacao s(200, 200);
    s.Scale(0, 10, 10, 0);
    // Only the size of this image is looked at; its pixels are never filled.
    s.SetPicture(QImage(50, 40, QImage::Format_RGB32));
    s.Line(1, 1, 2, 2);
    s.Cls();
    const auto limpar = s.DoTipo(OpGravada::Limpar);
    ASSERT_EQ(limpar.size(), 2u);
    EXPECT_EQ(limpar.back().tamImagem, QSize(50, 40));
    // The current point returns to user (0, 0), which in this scale is the bottom-left corner, not
    // the top-left one at (0, 10).
    EXPECT_DOUBLE_EQ(s.CurrentX(), 0);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 0);
}

TEST(Surface, PaintPictureMirrorsOnNegativeDeviceSize) {
    SurfaceGravacao s(200, 200);
    s.SetScaleMode(vbPixels);
    QImage img(4, 2, QImage::Format_RGB32);
    // Without a size the picture takes its own, 4 x 2 pixels.
    s.PaintPicture(img, 10, 10);
    // A width of -20 extends to the left from x = 50, so the target covers 30 to 50 and is
    // recorded with a positive width.
    s.PaintPicture(img, 50, 10, -20, 10);
    const auto ops = s.DoTipo(OpGravada::Imagem);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].ret, QRectF(10, 10, 4, 2));
    EXPECT_EQ(ops[1].ret, QRectF(30, 10, 20, 10));
}

// --- The QImage backend draws the same picture ----------------------------------------

namespace {
// Painted means "not white", so a test must first clear to a white background and must not draw in
// white.
bool Pintado(const SurfaceImagem& s, int x, int y) {
    return QColor(s.Imagem().pixel(x, y)) != QColor(Qt::white);
}
// Some pixel within one of (x, y) painted.
bool PintadoPerto(const SurfaceImagem& s, int x, int y) {
    // The one-pixel margin allows for rounding when a curve is turned into pixels. The point must
    // lie at least one pixel inside the image, because the neighbours are read without a bounds
    // check.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (Pintado(s, x + dx, y + dy)) return true;
    return false;
}
}  // namespace

TEST(SurfaceImagemTeste, PixelsMatchTheRecordedGeometry) {
    SurfaceImagem s(200, 200);
    s.Cls();
    s.Scale(0, 10, 10, 0);
    s.DrawWidth = 3;
    s.PSet(2, 3, 0);
    EXPECT_TRUE(Pintado(s, 40, 140));
    // A dot of diameter 3 reaches about 1.5 pixels from its centre: 41 is inside, 44 is well
    // outside.
    EXPECT_TRUE(Pintado(s, 41, 140));
    EXPECT_FALSE(Pintado(s, 44, 140));
    s.DrawWidth = 1;
    s.Line(1, 1, 4, 1, 0xFF);   // (20, 180) - (80, 180) in red
    // Point takes user units, (2, 1) being pixel (40, 180), and returns a colour number with red
    // in the low byte, as Line takes it.
    EXPECT_EQ(s.Point(2, 1), 0xFF);
    EXPECT_EQ(QColor(s.Imagem().pixel(50, 180)), QColor(255, 0, 0));
    s.Circle(5, 5, 2, 0, 0, kPi / 2);
    EXPECT_TRUE(PintadoPerto(s, 140, 100));
    EXPECT_TRUE(PintadoPerto(s, 100, 60));
    // 40 x cos 45 degrees = 28.3, so the middle of the arc is near (100 + 28, 100 - 28).
    EXPECT_TRUE(PintadoPerto(s, 128, 72));   // 45 degrees
    // The quarters not drawn stay empty.
    EXPECT_FALSE(PintadoPerto(s, 60, 100));
    EXPECT_FALSE(PintadoPerto(s, 100, 140));
    EXPECT_FALSE(PintadoPerto(s, 72, 72));
}

TEST(SurfaceImagemTeste, DottedAtWidthOneSolidAtThree) {
    for (int largura : {1, 3}) {
        SurfaceImagem s(100, 20);
        s.SetScaleMode(vbPixels);
        s.Cls();
        s.DrawWidth = static_cast<int16_t>(largura);
        s.DrawStyle = 2;
        s.Line(0, 10, 100, 10, 0);
        int vazios = 0;
        // The ends of the line are left out, which leaves 90 pixels to count. At width 1 the dots
        // must leave more than 10 gaps; at width 3 the style falls back to solid and no gap is
        // allowed.
        for (int x = 5; x < 95; ++x)
            if (!Pintado(s, x, 10)) ++vazios;
        if (largura == 1) EXPECT_GT(vazios, 10); else EXPECT_EQ(vazios, 0);
    }
}

TEST(SurfaceImagemTeste, DrawingPersistsAndClsRestoresThePicture) {
    SurfaceImagem s(50, 50);
    QImage fundo(50, 50, QImage::Format_RGB32);
    fundo.fill(QColor(0, 0, 255));
    s.SetPicture(fundo);
    s.SetScaleMode(vbPixels);
    // Both corners have y 0, yet a filled box of no height still paints that row.
    s.Line(0, 0, 49, 0, 0xFF, Caixa::Cheia);
    EXPECT_EQ(QColor(s.Imagem().pixel(10, 0)), QColor(255, 0, 0));
    s.Redimensionar(60, 60);   // the drawing stays
    EXPECT_EQ(QColor(s.Imagem().pixel(10, 0)), QColor(255, 0, 0));
    s.Cls();
    EXPECT_EQ(QColor(s.Imagem().pixel(10, 0)), QColor(0, 0, 255));
    // Pixel (55, 55) lies beyond the 50 x 50 picture, in the area added by the resize, where Cls
    // paints the white background.
    EXPECT_EQ(QColor(s.Imagem().pixel(55, 55)), QColor(255, 255, 255));
}

TEST(SurfaceImagemTeste, TextIsNotMirroredAndMeasuresMatchDrawing) {
    SurfaceImagem s(200, 100);
    s.Scale(10, 0, 0, 5);   // mirrored x
    s.Cls();
    s.FontSize = 12;
    EXPECT_LT(s.TextWidth("Lumeno"), 0);
    s.SetCurrentX(9);
    s.SetCurrentY(1);
    s.Print("Lumeno");
    // The two minus signs cancel, leaving TextWidth / UnidadesPorPixelX. Both are negative on a
    // mirrored axis, so the width in pixels comes out positive.
    const double wPx = -s.TextWidth("Lumeno") / s.UnidadesPorPixelX() * -1;
    // Ink lies to the right of the start on the device, within the measured width.
    int minX = 1000, maxX = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
            if (Pintado(s, x, y)) { minX = std::min(minX, x); maxX = std::max(maxX, x); }
    // User x 9 is (10 - 9) x 20 = 20 pixels from the left, where the text must begin.
    EXPECT_GE(minX, 20);
    EXPECT_LE(maxX, 20 + wPx + 1);
}

namespace {
// A picture that hands every figure to its painter, even one wholly beyond it.
class ImagemSemOmitir : public SurfaceImagem {
public:
    using SurfaceImagem::SurfaceImagem;
    // A call with two ints picks this constructor over an inherited one, so omission is off before
    // anything is drawn.
    ImagemSemOmitir(int w, int h) : SurfaceImagem(w, h) { omitirFora_ = false; }
};

// Centres and corners at, just inside, just beyond and far beyond each edge of a 60 x 40
// picture (device pixels).
const double kPosX[] = {-40, -9.5, -4, -1.5, 0, 0.4, 3, 30, 57.5, 60, 61.5, 64, 69.5, 100};
const double kPosY[] = {-40, -9.5, -4, -1.5, 0, 0.6, 20, 37.5, 40, 41.5, 44, 49.5, 80};

// Runs the same drawing on a surface that may omit figures and on one that does not. The callable
// runs once for each, so it must set all the state it needs and keep none between calls.
template <typename Desenho>
void MesmosPixels(const Desenho& desenhar) {
    SurfaceImagem com(60, 40);
    ImagemSemOmitir sem(60, 40);
    // The casts give the list one element type; the two addresses have different pointer types,
    // from which the loop could not deduce one.
    for (SurfaceImagem* s : {static_cast<SurfaceImagem*>(&com), static_cast<SurfaceImagem*>(&sem)}) {
        s->SetScaleMode(vbPixels);
        s->Cls();
        desenhar(*s);
    }
    EXPECT_TRUE(com.Imagem() == sem.Imagem());
    // A figure left out must still move the current point just as a drawn one does. The comparison
    // is exact because both surfaces are given the same calls.
    EXPECT_EQ(com.CurrentX(), sem.CurrentX());
    EXPECT_EQ(com.CurrentY(), sem.CurrentY());
}
}  // namespace

// Circles, arcs and fills about every edge: those left out as wholly beyond the picture
// would have drawn no pixel there.
TEST(SurfaceImagemTeste, FiguresBeyondThePictureLeftOutChangeNoPixel) {
    struct Caso {
        double raio;
        int16_t largura;
        double ini, fim;   // angles; NaN both for the whole figure
        int16_t preench;   // FillStyle
        double aspecto;
    };
    const double nan = std::nan("");
    // The rows vary how far a figure reaches beyond its centre: the pen adds half its width, and
    // the aspect makes the radii differ, as with radius 5 and aspect 2, where rx is 2.5 and ry 5.
    // The row with negative angles also draws its two radii.
    const Caso casos[] = {
        {1.476, 1, nan, nan, 1, 1.0},   // a landmark's circle
        {0.4, 1, nan, nan, 1, 1.0},    {6, 3, nan, nan, 1, 1.0},     {9, 1, nan, nan, 0, 1.0},
        {7, 2, -0.5, -2.5, 0, 1.0},    {8, 1, 1.0, 4.0, 1, 0.5},     {5, 5, nan, nan, 1, 2.0},
    };
    int desenhados = 0;
    for (const Caso& c : casos)
        for (double x : kPosX)
            for (double y : kPosY) {
                SCOPED_TRACE(testing::Message() << "radius " << c.raio << " width " << c.largura << " at " << x << ","
                                                << y);
                MesmosPixels([&](Surface& s) {
                    s.DrawWidth = c.largura;
                    s.FillStyle = c.preench;
                    s.FillColor = 0xFF00;
                    s.Circle(x, y, c.raio, 0xFF, c.ini, c.fim, c.aspecto);
                });
                SurfaceImagem s(60, 40);
                s.SetScaleMode(vbPixels);
                s.Cls();
                // This copy keeps the blank picture: QImage shares its data only until one side is
                // written to.
                const QImage branca = s.Imagem();
                s.DrawWidth = c.largura;
                s.Circle(x, y, c.raio, 0xFF, c.ini, c.fim, c.aspecto);
                if (s.Imagem() != branca) ++desenhados;
            }
    // Both figures that reach the picture and figures that do not are in the table.
    EXPECT_GT(desenhados, 100);
    EXPECT_LT(desenhados, 7 * 14 * 13 - 100);
}

// Texts about every edge, in two sizes, italic, with and without a background box.
TEST(SurfaceImagemTeste, TextsBeyondThePictureLeftOutChangeNoPixel) {
    struct Caso {
        QString texto;
        double tamanho;
        bool italico, transparente;
    };
    // Accents, descenders and the slant of italics bring ink close to or past the measured box,
    // where leaving out a text by its box alone could lose pixels.
    const Caso casos[] = {
        {"P12", 9, false, true},        {QString::fromUtf8("Ãgjy|W"), 24, true, true},
        {"WWW", 14, false, false},      {QString::fromUtf8("ÉÇ_(\u0641)"), 18, false, true},
    };
    for (const Caso& c : casos)
        for (double x : kPosX)
            for (double y : kPosY)
                for (double recuo : {0.0, 1.0}) {
                    SCOPED_TRACE(testing::Message() << c.texto.toStdString() << " at " << x << "," << y);
                    MesmosPixels([&](Surface& s) {
                        // The font must be set before TextWidth and TextHeight are called below,
                        // as the measures depend on it.
                        s.FontSize = c.tamanho;
                        s.FontItalic = c.italico;
                        // With this false the background box is painted too, so a text may touch
                        // the picture with its box alone.
                        s.FontTransparent = c.transparente;
                        s.BackColor = 0xFFFF;
                        s.ForeColor = 0xFF;
                        // Ending just beyond the left or top edge, or starting at the point.
                        const double w = s.TextWidth(c.texto), h = s.TextHeight(c.texto);
                        // With recuo 1 and x = 0 the text spans -w to 0: its measured box ends at
                        // the left edge, but an overhanging glyph may still reach the first
                        // column.
                        s.SetCurrentX(x - recuo * w);
                        s.SetCurrentY(y - recuo * h);
                        s.Print(c.texto);
                    });
                }
}

// Runs of lines have the pixels of their lines drawn one by one: zigzags whose turns are
// sharp and blunt, steep and flat, in every pen the runs are given.
TEST(SurfaceImagemTeste, LineRunsHaveThePixelsOfEachLineAlone) {
    struct Caso {
        double passoX, altura;
        int16_t largura, estilo, modo;
    };
    const Caso casos[] = {
        {1.0, 6.0, 1, 0, 13},  {5.54, 11.5, 1, 0, 13}, {7.3, 1.2, 1, 0, 13}, {0.37, 9.9, 1, 0, 13},
        {5.54, 11.5, 3, 0, 13}, {3.1, 8.0, 1, 2, 13},  {4.2, 7.7, 1, 0, 7},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "step " << c.passoX << " rise " << c.altura << " width " << c.largura);
        SurfaceImagem run(80, 60), cada(80, 60);
        std::vector<Segmento> segs;
        double ax = 2.3, ay = 30.4;
        for (int k = 1; k <= 12; ++k) {
            // Odd points rise by the full altura, even ones drop by 0.3 of it, both from 30.4 and
            // not from the previous point. The drift of 0.17 per step varies the position within a
            // pixel. With step 5.54 and altura 11.5 the first points are (7.84, 19.07) and (13.38,
            // 34.19); with step 7.3 the run ends at x = 89.9, beyond the 80-pixel picture.
            const double x = ax + c.passoX, y = 30.4 + ((k % 2) ? -c.altura : c.altura * 0.3) + k * 0.17;
            // Each segment starts exactly where the last one ended, so the run is one connected
            // path and its shared points are put to the test.
            segs.push_back({ax, ay, x, y});
            ax = x;
            ay = y;
        }
        // Both surfaces need the same pen and mode before drawing, since Linhas and Line are given
        // only coordinates and a colour.
        for (SurfaceImagem* s : {&run, &cada}) {
            s->SetScaleMode(vbPixels);
            s->Cls();
            s->DrawWidth = c.largura;
            s->DrawStyle = c.estilo;
            s->DrawMode = c.modo;
        }
        run.Linhas(segs, 0xFF);
        // The lines are drawn in the order of the run, so that overlaps at the turns build up in
        // the same sequence.
        for (const Segmento& g : segs) cada.Line(g.x1, g.y1, g.x2, g.y2, 0xFF);
        EXPECT_TRUE(run.Imagem() == cada.Imagem());
    }
}
