// Drawing of the report's annotations on the recording surface (dpi 75, a 640 x 480 image
// in centimetres, y up), the ruler's graduation and the printer's line width.
#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>

#include "base/globals.h"
#include "imagereport/data/rabiscos.h"
#include "platform/printer.h"
#include "platform/surface_image.h"
#include "platform/surface_recording.h"

namespace lumeno {
namespace {

// Checks how report annotations are drawn, by the operations logged on a recording surface and,
// for the picture box, by the resulting pixels. In the fixture, Novo overwrites record 1, Desenhar
// empties the log and draws that record, and Linhas and Textos turn the logged pixels back into
// centimetres. A read therefore sees only the latest drawing, and Novo has to come before
// Desenhar. Whole lists are repainted through UpdRabiscos instead. The printer test swaps the
// printer and changes a global, and has to put both back.
constexpr double Tol = 2e-3;

TEST(CalcSteps, GraduationByImageHeight) {
    struct Caso {
        float dpi;
        int altura;
        float passo, periodo;
    } casos[] = {{381, 1000, 0.1f, 1}, {190.5f, 1000, 0.2f, 1}, {127, 1000, 0.5f, 2},
                 {63.5f, 1000, 1, 5},  {63.5f, 1001, 2, 10},    {75, 0, 2, 10}};
    for (const Caso& c : casos) {
        float passo = 0, periodo = 0;
        CalcSteps(c.dpi, c.altura, passo, periodo);
        EXPECT_EQ(passo, c.passo) << c.dpi << "/" << c.altura;
        EXPECT_EQ(periodo, c.periodo) << c.dpi << "/" << c.altura;
    }
}

// 0.99999994f and 1.0000001f are the floats next to 1 on either side, the kind of value a sum of
// float steps gives in place of 1. Both must still count as multiples of 1, while 0.9 must not.
TEST(Multiplo, Tolerance) {
    struct Caso {
        float v, p;
        bool r;
    } casos[] = {{0, 1, true}, {0, 0.5f, true}, {0, 10, true}, {0.99999994f, 1, true}, {1.0000001f, 1, true},
                 {0.9f, 1, false}, {0.5f, 2, false}, {4, 2, true}};
    for (const Caso& c : casos) EXPECT_EQ(Multiplo(c.v, c.p), c.r) << c.v << " " << c.p;
}

class DesenhoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        // Left, top, right, bottom: the top is 16.256 cm and the bottom 0, so y grows upwards, and
        // one centimetre is 75 / 2.54 = 29.5 pixels both ways.
        s_.Scale(0, 480 * 2.54 / 75, 640 * 2.54 / 75, 0);
        s_.FontName = "Arial";
        s_.FontSize = 10;
    }
    // Returns record 1 itself, so a caller can still set its text before drawing; the next call
    // overwrites the same record.
    RegRabisco& Novo(int16_t tipo, std::initializer_list<std::pair<float, float>> pts) {
        est_.NumRab = 1;
        RegRabisco& r = est_.Rabisco[1];
        // Starts from a blank record, so that no point or text of the previous annotation survives
        // in it.
        r = RegRabisco{};
        r.tipo = tipo;
        r.cor = 0x0000FF;
        // Points are numbered from 1, so k ends one past the last point and numPontos is k - 1.
        int k = 1;
        for (auto [x, y] : pts) r.X[k] = x, r.Y[k] = y, ++k;
        r.numPontos = static_cast<int16_t>(k - 1);
        return r;
    }
    void Desenhar() {
        s_.LimparOps();
        // The flag is false for the screen and true for the printer; 480 is the image height in
        // pixels, which with the resolution decides a ruler's steps.
        DrwRabisco(est_, 1, est_.Rabisco[1].cor, AlvoRab{&s_, false, 480});
    }
    QPointF U(QPointF d) const { return {s_.DeDispX(d.x()), s_.DeDispY(d.y())}; }
    std::vector<std::pair<QPointF, QPointF>> Linhas() const {
        std::vector<std::pair<QPointF, QPointF>> l;
        for (const OpGravada& o : s_.DoTipo(OpGravada::Linha)) l.push_back({U(o.p1), U(o.p2)});
        return l;
    }
    // Texts with the user-unit point they are centred on.
    std::vector<std::pair<QString, QPointF>> Textos() {
        std::vector<std::pair<QString, QPointF>> t;
        for (const OpGravada& o : s_.DoTipo(OpGravada::Texto)) {
            // The origin is converted to centimetres before half the text's size is added, since
            // the size is already in user units.
            const QPointF c = U(o.p1) + QPointF(s_.TextWidth(o.texto) / 2, s_.TextHeight(o.texto) / 2);
            t.push_back({o.texto, c});
        }
        return t;
    }
    static void Perto(QPointF a, QPointF b) {
        EXPECT_NEAR(a.x(), b.x(), Tol);
        EXPECT_NEAR(a.y(), b.y(), Tol);
    }
    // Direction counts: the segment must start at a and end at b, so the same line drawn from b to
    // a is not found.
    bool TemLinha(QPointF a, QPointF b) const {
        for (auto& [p, q] : Linhas())
            if (std::hypot(p.x() - a.x(), p.y() - a.y()) < Tol && std::hypot(q.x() - b.x(), q.y() - b.y()) < Tol)
                return true;
        return false;
    }

    SurfaceGravacao s_{640, 480};
    EstLaudo est_;
};

TEST_F(DesenhoTeste, ArrowCircleAndText) {
    Novo(SETA, {{1, 1}, {4, 5}});
    Desenhar();
    ASSERT_EQ(Linhas().size(), 3u);
    EXPECT_TRUE(TemLinha({1, 1}, {4, 5}));
    // The shaft is 5 cm long, and each barb runs 1.5 cm back from the tip, about 15 degrees to
    // either side of it.
    EXPECT_TRUE(TemLinha({4, 5}, {2.8218, 4.0717}));
    EXPECT_TRUE(TemLinha({4, 5}, {3.4387, 3.6090}));
    // Record colours keep red in the low byte, so 0x0000FF comes out as pure red.
    EXPECT_EQ(s_.DoTipo(OpGravada::Linha)[0].caneta.cor, QColor(255, 0, 0));

    // The second point is no position: its X is the radius, here 1.5 cm.
    Novo(CIRCULO, {{3, 3}, {1.5f, 0}});
    Desenhar();
    ASSERT_EQ(s_.DoTipo(OpGravada::Ponto).size(), 1u);
    ASSERT_EQ(s_.DoTipo(OpGravada::Arco).size(), 1u);
    EXPECT_TRUE(s_.DoTipo(OpGravada::Arco)[0].arco.completo);
    est_.Rabisco[1].X[2] = 0;  // no radius: the dot alone
    Desenhar();
    EXPECT_EQ(s_.DoTipo(OpGravada::Arco).size(), 0u);
    EXPECT_EQ(s_.DoTipo(OpGravada::Ponto).size(), 1u);

    Novo(TEXTO, {{5, 4}}).texto = "Lesão";
    Desenhar();
    ASSERT_EQ(Textos().size(), 1u);
    Perto(Textos()[0].second, {5, 4});
    Novo(TEXTO, {{-1000, -1000}}).texto = "x";
    Desenhar();
    EXPECT_TRUE(s_.Ops().empty());
    // One coordinate that is not a number is enough for the whole annotation to be left out.
    Novo(SETA, {{1, NAN}, {4, 5}});
    Desenhar();
    EXPECT_TRUE(s_.Ops().empty());
}

TEST_F(DesenhoTeste, DimensionLine) {
    // The label is in whole millimetres, cut and not rounded: 12.39 mm and 12.599 mm both read 12.
    for (float x2 : {2.239f, 2.2599f}) {
        Novo(COTA, {{1, 6}, {x2, 6}});
        Desenhar();
        ASSERT_EQ(Textos().size(), 1u);
        EXPECT_EQ(Textos()[0].first, "12");
    }
    Novo(COTA, {{1, 6}, {2.239f, 6}});
    Desenhar();
    Perto(Textos()[0].second, {1.6195, 6});
    // The line is left open 0.5 cm to each side of the label: around the middle at 1.6195 the two
    // pieces end at 1.1195 and 2.1195.
    EXPECT_TRUE(TemLinha({1, 6}, {1.1195, 6}));
    EXPECT_TRUE(TemLinha({2.239, 6}, {2.1195, 6}));
    EXPECT_TRUE(TemLinha({1, 6}, {1.2899, 5.9229}));
    EXPECT_TRUE(TemLinha({1, 6}, {1.2899, 6.0771}));

    // With both ends on one point there is no direction to follow, yet the two pieces of line and
    // the four barbs are still drawn, the barbs upright.
    Novo(COTA, {{2, 2}, {2, 2}});
    Desenhar();
    EXPECT_EQ(Textos()[0].first, "0");
    Perto(Textos()[0].second, {2, 2});
    const auto l = Linhas();
    ASSERT_EQ(l.size(), 6u);
    EXPECT_NEAR(l[2].second.y(), 1.7101, Tol);  // P1's barbs go down
    EXPECT_NEAR(l[3].second.y(), 1.7101, Tol);
    EXPECT_NEAR(l[4].second.y(), 2.2899, Tol);  // P2's go up
    EXPECT_NEAR(l[5].second.y(), 2.2899, Tol);
}

TEST_F(DesenhoTeste, Ruler) {
    // The end lies 0.05 cm past the last mark: steps of 0.5 from 1 reach 4, and 4.5 would be
    // beyond 4.05.
    Novo(REGUA, {{1, 1}, {4.05f, 1}});
    Desenhar();
    const auto l = Linhas();
    ASSERT_EQ(l.size(), 8u);  // the line and 7 ticks every 0.5 cm
    const double longa = 30 / 75.0, curta = 15 / 75.0;
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(l[k + 1].first.x(), 1 + 0.5 * k, Tol);
        // Labels come every 2 cm, which is every fourth mark, and those marks are the long ones:
        // 0.4 cm against 0.2.
        EXPECT_NEAR(l[k + 1].second.y() - 1, (k % 4 == 0) ? longa : curta, Tol);
    }
    const auto t = Textos();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].first, "0");
    EXPECT_EQ(t[1].first, "2");
    Perto(t[1].second, {3, 1 + 50 / 75.0});

    // A ruler of no length still shows its zero.
    Novo(REGUA, {{2, 2}, {2, 2}});
    Desenhar();
    ASSERT_EQ(Textos().size(), 1u);
    EXPECT_EQ(Textos()[0].first, "0");
}

TEST_F(DesenhoTeste, ARulerDrawsTheMarksThatShowAndAtMost1000) {
    // The picture is 21.7 x 16.3 cm at 75 dpi (marks every 0.5 cm, labels every 2 cm). A
    // ruler reaching far past it draws the marks on it and a label's reach around it, at the
    // steps and with the labels the whole walk gives them; a ruler of more marks than any
    // picture shows stops at 1,000.
    const struct Caso {
        const char* nome;
        QPointF p1, p2;
        double yMin, yMax;                                // the marks that must be drawn, all of them, every 0.5 cm
        std::vector<std::pair<double, QString>> rotulos;  // some labels, by the mark's y
    } casos[] = {
        {"from far below to far above", {5, -900}, {5, 900}, 0, 16, {{0, "900"}, {2, "902"}, {16, "916"}}},
        {"from inside to far above", {1, 1}, {1, 1000}, 1, 16, {{1, "0"}, {3, "2"}, {15, "14"}}},
        {"from far above to inside", {3, 5000}, {3, 2}, 2, 16, {{2, "4998"}, {16, "4984"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Novo(REGUA, {{float(c.p1.x()), float(c.p1.y())}, {float(c.p2.x()), float(c.p2.y())}});
        Desenhar();
        const auto l = Linhas();
        ASSERT_FALSE(l.empty());
        std::vector<double> ys;
        for (std::size_t k = 1; k < l.size(); ++k) {
            EXPECT_NEAR(l[k].first.x(), c.p1.x(), Tol);
            // Around the picture by no more than a label's reach.
            EXPECT_GT(l[k].first.y(), -4);
            EXPECT_LT(l[k].first.y(), 16.256 + 4);
            ys.push_back(l[k].first.y());
        }
        for (double y = c.yMin; y <= c.yMax + Tol; y += 0.5)
            EXPECT_TRUE(std::any_of(ys.begin(), ys.end(), [&](double v) { return std::fabs(v - y) < Tol; })) << y;
        for (const auto& [y, texto] : c.rotulos) {
            bool achou = false;
            // These rulers are upright, so a label sits beside its mark at the same height. Its
            // number is the distance from p1, not the position: from 5000 down to 2 it reads 4998.
            for (const auto& [t, em] : Textos()) achou = achou || (t == texto && std::fabs(em.y() - y) < 0.05);
            EXPECT_TRUE(achou) << texto.toStdString() << " at " << y;
        }
    }
    // At 1 dpi a one-pixel-high image is marked every millimetre: 48,690 steps across a
    // 48.8 m wide view.
    SurfaceGravacao larga(1920, 480);
    larga.Scale(0, 480 * 2.54, 1920 * 2.54, 0);
    est_.DpiLaudo = 1;
    Novo(REGUA, {{1, 600}, {4870, 600}});
    // One pixel at 1 dpi is 2.54 cm high, which gives the finest steps, 0.1 cm with a label every
    // 1 cm.
    DrwRabisco(est_, 1, 0xFF, AlvoRab{&larga, false, 1});
    EXPECT_EQ(larga.DoTipo(OpGravada::Linha).size(), 1u + 1000);
    // One mark in ten has a label, so 1,000 marks carry 101 at the most.
    EXPECT_LE(larga.DoTipo(OpGravada::Texto).size(), 101u);
    est_.DpiLaudo = 75;
}

// The points are first arm, vertex, second arm, and the arc runs from the first to the second.
// Swapping the arms therefore turns 90 into 270, and going from 350 to 10 passes through zero and
// gives 20, not -340.
TEST_F(DesenhoTeste, AngleArcsCounterClockwise) {
    struct Caso {
        QPointF p1, p3;
        double ini, fim;  // degrees on the device
        QString rotulo;
        QPointF em;
    } casos[] = {
        {{5, 3}, {3, 5}, 0, 90, "90", {3.9899, 3.9899}},
        {{3, 5}, {5, 3}, 90, 0, "270", {1.8686, 2.0101}},
        {{3 + std::cos(350 / 57.29578), 3 + std::sin(350 / 57.29578)},
         {3 + std::cos(10 / 57.29578), 3 + std::sin(10 / 57.29578)}, 350, 10, "20", {4.4, 3}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.rotulo.toStdString());
        Novo(ANGULO, {{float(c.p1.x()), float(c.p1.y())}, {3, 3}, {float(c.p3.x()), float(c.p3.y())}});
        Desenhar();
        const auto arcos = s_.DoTipo(OpGravada::Arco);
        ASSERT_EQ(arcos.size(), 1u);
        EXPECT_FALSE(arcos[0].arco.completo);
        // The recorded angles are in radians; 57.29578 turns them into degrees.
        EXPECT_NEAR(arcos[0].arco.ini * 57.29578, c.ini, 0.01);
        EXPECT_NEAR(arcos[0].arco.fim * 57.29578, c.fim, 0.01);
        // The radius is 1 cm whatever the length of the arms, which are 2 cm in the first two
        // cases and 1 cm in the third.
        EXPECT_NEAR(arcos[0].arco.rx, 75 / 2.54, 0.01);
        ASSERT_EQ(Textos().size(), 1u);
        EXPECT_EQ(Textos()[0].first, c.rotulo);
        // The first label lies on the bisector, 1.4 cm from the vertex: 3 + 1.4 * cos 45 = 3.9899.
        Perto(Textos()[0].second, c.em);
    }
}

TEST_F(DesenhoTeste, ImplantAndPolyline) {
    // The first two points are the axis, 1.25 cm long, and the fourth point's 0.496 is the width,
    // so the sides lie 0.248 to each side of x = 6.
    Novo(IMPLANTE, {{6, 1}, {6, 2.25f}, {0, 0}, {0.496f, 0}});
    Desenhar();
    ASSERT_EQ(s_.DoTipo(OpGravada::Ponto).size(), 1u);
    // The outline starts at this dot, and the fourth line comes back to it.
    Perto(U(s_.DoTipo(OpGravada::Ponto)[0].p1), {5.752, 2.25});
    const auto l = Linhas();
    ASSERT_EQ(l.size(), 4u);
    Perto(l[0].second, {5.752, 1});
    Perto(l[1].second, {6.248, 1});
    Perto(l[2].second, {6.248, 2.25});
    Perto(l[3].second, {5.752, 2.25});
    const auto t = Textos();
    ASSERT_EQ(t.size(), 2u);
    // Unlike the dimension's, these labels are rounded: 4.96 mm of width reads 5 and 12.5 mm of
    // length reads 13.
    EXPECT_EQ(t[0].first, "5");
    Perto(t[0].second, {6, 0.6});
    EXPECT_EQ(t[1].first, "13");
    Perto(t[1].second, {0.096, 0});

    Novo(POLIGONAL, {{1, 1}, {2, 2}, {3, 1.5f}});
    Desenhar();
    ASSERT_EQ(s_.DoTipo(OpGravada::Ponto).size(), 1u);
    const auto segs = Linhas();
    // Each span between two points is drawn as 16 segments, so three points give 32, and the curve
    // passes through the middle point at the end of the sixteenth.
    ASSERT_EQ(segs.size(), 32u);
    Perto(segs[15].second, {2, 2});  // curve point 17
    est_.Rabisco[1].numPontos = 0;
    Desenhar();
    EXPECT_TRUE(s_.Ops().empty());
}

TEST_F(DesenhoTeste, PointsFarBeyondThePictureAreDamagedRecords) {
    // The picture is 16.9 x 12.7 cm: a record with a point 1,000 times that far draws
    // nothing (a ruler that long would be 100,000 marks); a long ruler or dimension within reach
    // still draws, its label unwrapped.
    const struct Caso {
        int16_t tipo;
        // The lists point at arrays that live as long as casos does, so a row copied out of it
        // must not outlive it.
        std::initializer_list<std::pair<float, float>> pts;
        bool desenha;
    } casos[] = {
        {COTA, {{1, 1}, {1e30f, 1}}, false},
        {REGUA, {{1, 1}, {1, 2e7f}}, false},
        {SETA, {{1, 1}, {-3e9f, 2}}, false},
        {CIRCULO, {{3, 3}, {1e30f, 0}}, false},
        {TEXTO, {{2e7f, 4}}, false},
        {ANGULO, {{5, 3}, {3, 3}, {3, 1e25f}}, false},
        {IMPLANTE, {{6, 1}, {6, 2}, {0, 0}, {1e38f, 0}}, false},
        {POLIGONAL, {{1, 1}, {2, 2}, {4e9f, 3}}, false},
        {COTA, {{0, 1}, {15000, 1}}, true},
        {REGUA, {{1, 1}, {1, 1000}}, true},
    };
    for (const float dpi : {75.0f, 1e-30f}) {  // a tiny resolution makes no picture huge
        est_.DpiLaudo = dpi;
        for (const Caso& c : casos) {
            SCOPED_TRACE(::testing::Message() << dpi << " " << c.tipo << " " << c.pts.begin()[1].first);
            // The text matters to the TEXTO row alone, giving it something to draw if its point
            // were accepted.
            Novo(c.tipo, c.pts).texto = "x";
            Desenhar();
            EXPECT_EQ(!s_.Ops().empty(), c.desenha);
        }
    }
    est_.DpiLaudo = 75;
    // The fuzzer's ruler: (1, 1) to (1, 1e6), a million centimetres on a 12.7 cm picture.
    Novo(REGUA, {{1, 1}, {1, 1e6f}});
    Desenhar();
    EXPECT_TRUE(s_.Ops().empty());
    Novo(COTA, {{0, 1}, {15000, 1}});
    Desenhar();
    ASSERT_EQ(Textos().size(), 1u);
    // 15,000 cm are 150,000 mm, far past the 32,767 that a 16-bit number can hold.
    EXPECT_EQ(Textos()[0].first, "150000");
}

TEST_F(DesenhoTeste, UpdRabiscosRepaintsInOrder) {
    est_ = EstLaudo{};
    est_.NumRab = 2;
    est_.Rabisco[1].tipo = TEXTO;
    est_.Rabisco[1].texto = "um";
    est_.Rabisco[1].X[1] = 2;
    // Copied before its text changes, so the two records differ in their text alone and the order
    // of the texts shows the order of drawing.
    est_.Rabisco[2] = est_.Rabisco[1];
    est_.Rabisco[2].texto = "dois";
    EstRabiscos cfg;
    cfg.TamRefRab = 60;
    UpdRabiscos(est_, cfg, s_, 480, true);
    ASSERT_GE(s_.Ops().size(), 3u);
    // The surface is cleared before any annotation is drawn; clearing later would wipe them.
    EXPECT_EQ(s_.Ops()[0].tipo, OpGravada::Limpar);
    const auto t = s_.DoTipo(OpGravada::Texto);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].texto, "um");
    EXPECT_EQ(t[1].texto, "dois");
    // The reference size sets the font: 60 / 34 * 10 is about 17.65.
    EXPECT_NEAR(t[0].tamanho, 60.0 / 34 * 10, 0.01);
    EXPECT_EQ(s_.DrawMode, 13);

    // Either a zero reference size or the absence of an image stops the repaint before it starts:
    // not even the clearing is logged.
    for (auto [ref, img] : {std::pair{0.0f, true}, std::pair{60.0f, false}}) {
        s_.LimparOps();
        cfg.TamRefRab = ref;
        UpdRabiscos(est_, cfg, s_, 480, img);
        EXPECT_TRUE(s_.Ops().empty());
    }
}

// A picture box that draws every primitive with a painter of its own, one line at a time.
class CaixaUmPorUm : public SurfaceImagem {
public:
    using SurfaceImagem::SurfaceImagem;

protected:
    // A new painter for each opening, owned by the caller until Fechar deletes it. Qt allows one
    // active painter on an image at a time, so each must be closed before the next is opened.
    QPainter* Abrir() override { return new QPainter(&Imagem()); }
    void Fechar(QPainter* p) override { delete p; }
    // Goes past the picture box's own handling of a batch of lines to the base class's.
    void DispLinhas(std::span<const QLineF> linhas, const Caneta& caneta) override {
        Surface::DispLinhas(linhas, caneta);
    }
};

TEST(DesenhoCaixa, PixelsAsEachPrimitiveDrawnAlone) {
    // Every kind of annotation repainted on a picture box: the pixels equal those of a box
    // drawing each primitive on its own.
    const auto rab = [](int16_t tipo, std::initializer_list<std::pair<float, float>> pts, int32_t cor,
                        const char* texto = "") {
        RegRabisco r;
        r.tipo = tipo;
        r.cor = cor;
        r.texto = QString::fromUtf8(texto);
        int k = 1;
        for (auto [x, y] : pts) r.X[k] = x, r.Y[k] = y, ++k;
        r.numPontos = static_cast<int16_t>(k - 1);
        return r;
    };
    RegRabisco longa;
    longa.tipo = POLIGONAL;
    longa.cor = 0x00FF00;
    longa.numPontos = MaxPontosRab;
    // Fills the record up to its last point, 0.4 cm apart, with heights going round 3.7, 4.4, 5.1
    // and 3 to make a zigzag.
    for (int p = 1; p <= MaxPontosRab; ++p) {
        longa.X[p] = 0.5f + 0.4f * p;
        longa.Y[p] = 3 + 0.7f * (p % 4);
    }
    const struct Caso {
        const char* nome;
        std::vector<RegRabisco> rabiscos;
    } casos[] = {
        {"arrow", {rab(SETA, {{1, 1}, {4, 5}}, 0x0000FF)}},
        {"circle and dot", {rab(CIRCULO, {{3, 3}, {1.5f, 0}}, 0xFF0000), rab(CIRCULO, {{6, 6}, {0, 0}}, 0xFFFF)}},
        {"text", {rab(TEXTO, {{5, 4}}, 0xFFFFFF, "Lesão periapical")}},
        {"dimension", {rab(COTA, {{1, 6}, {9.3f, 2.2f}}, 0xFF00FF)}},
        {"ruler", {rab(REGUA, {{0.5f, 0.5f}, {20, 14}}, 0x00FFFF)}},
        {"angle", {rab(ANGULO, {{5, 3}, {3, 3}, {3, 5}}, 0x808080)}},
        {"implant", {rab(IMPLANTE, {{6, 1}, {6, 2.25f}, {0, 0}, {0.496f, 0}}, 0x0080FF)}},
        {"polylines", {rab(POLIGONAL, {{1, 1}, {2, 2}, {3, 1.5f}}, 0x00FF80), longa, rab(POLIGONAL, {{7, 7}}, 0xFF)}},
        {"overlapping kinds", {longa, rab(SETA, {{0.6f, 3}, {18, 4}}, 0xFF), rab(TEXTO, {{3, 3.5f}}, 0xFF00, "AV"),
                               rab(REGUA, {{1, 3}, {19, 3.8f}}, 0xFF0000)}},
    };
    QImage fundo(640, 480, QImage::Format_RGB32);
    fundo.fill(QColor(90, 100, 110));
    EstRabiscos cfg;
    // Needed for anything to appear, as a reference size of zero draws nothing.
    cfg.TamRefRab = 60;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EstLaudo est;
        est.NumRab = static_cast<int16_t>(c.rabiscos.size());
        // Records are numbered from 1, so entry i of the list goes to i + 1.
        for (std::size_t i = 0; i < c.rabiscos.size(); ++i) est.Rabisco[i + 1] = c.rabiscos[i];
        SurfaceImagem caixa(640, 480);
        CaixaUmPorUm ref(640, 480);
        // Both boxes get the same picture, scale and calls, so a difference in pixels can only
        // come from how the primitives are painted.
        for (SurfaceImagem* s : {static_cast<SurfaceImagem*>(&caixa), static_cast<SurfaceImagem*>(&ref)}) {
            s->SetPicture(fundo);
            s->Scale(0, 480 * 2.54 / 75, 640 * 2.54 / 75, 0);
            UpdRabiscos(est, cfg, *s, 480, true);
        }
        // Without this, two boxes left untouched would be equal and the comparison below would
        // prove nothing.
        EXPECT_NE(caixa.Imagem(), fundo);
        EXPECT_TRUE(caixa.Imagem() == ref.Imagem());
    }
}

TEST(DesenhoImpressora, LineWidthAndHalfArcs) {
    SurfaceGravacao& prn = ImpressoraTeste::UsarGravacao();
    prn.Scale(0, 20, 20, 0);
    EstLaudo e;
    e.NumRab = 1;
    e.Rabisco[1].tipo = CIRCULO;
    e.Rabisco[1].X[1] = e.Rabisco[1].Y[1] = 5;
    e.Rabisco[1].X[2] = 1;
    // PrnTwipsX is global and outlives the test, so its value is kept here and put back at the
    // end. The checks in the loop are EXPECT, which do not return early and skip that.
    const float antes = PrnTwipsX;
    // The widths follow 12 / PrnTwipsX: 12 / 2.4 = 5, 12 / 4.8 = 2.5, which becomes 3, and 12 / 1
    // = 12. The finer the printer's dots, the more of them a line takes to keep its thickness.
    for (auto [twips, largura] : {std::pair{2.4f, 5}, std::pair{4.8f, 3}, std::pair{1.0f, 12}}) {
        PrnTwipsX = twips;
        prn.LimparOps();
        DrwRabisco(e, 1, 0xFF, AlvoRab{&prn, true, 480});
        EXPECT_EQ(prn.DrawWidth, largura) << twips;
        // On the printer a circle is sent as two arcs, where the screen gets a single complete
        // one.
        EXPECT_EQ(prn.DoTipo(OpGravada::Arco).size(), 2u);
    }
    PrnTwipsX = antes;
    ImpressoraTeste::Restaurar();
}

}  // namespace
}  // namespace lumeno
