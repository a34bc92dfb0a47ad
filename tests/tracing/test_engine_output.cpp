// The tracing engine's output: style codes, screen and printer widths, the drawing window,
// arcs and their mirroring, the sheet test.
#include "engine_fixture.h"

#include "platform/printer.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

// Runs short scripts through the tracing engine and compares what a recording surface captured
// with hand-worked values, and also calls a few geometry helpers directly. Points are defined and
// placed first, then Rodar runs a script and Segs or Arcos read the result back, from the picture
// unless another surface is passed. Recordings pile up, so loops call LimparOps before each run to
// count one case at a time. The tests that draw on paper swap in a recording printer, set its
// scale and SaidaTraco, and restore the printer at the end.
class MotorSaida : public MotorFixture {};

}  // namespace

TEST_F(MotorSaida, StyleCodes) {
    struct Caso {
        const char* pdr;
        int32_t cor;
        int larg;
        int estilo;
    };
    // The table fixes how codes are read. Unknown or lower-case names fall back to the default
    // 0xC000C0. The first digit found sets the width, even before the name: 2VERM5 gives 2 and
    // VERM35 gives 3, while 9 counts as 1. A dash gives style 1, and a dot gives style 2 even
    // after a dash, as in PRET-. here.
    const Caso casos[] = {
        {"", 0xC000C0, 1, 0},        {"ROX", 0xC000C0, 1, 0},      {"ROXO", 0xC000C0, 1, 0},
        {"AZUL", 0xFFFF00, 1, 0},    {"VERM.", 0xFF, 1, 2},        {"VERM3", 0xFF, 3, 0},
        {"PRET-.", 0, 1, 2},         {"VERM9", 0xFF, 1, 0},        {"2VERM5", 0xFF, 2, 0},
        {"VERDE", 0x8000, 1, 0},     {"verm", 0xC000C0, 1, 0},     {"VERM35", 0xFF, 3, 0},
        {"AMAR-", 0xFFFF, 1, 1},     {"BRAN", 0xFFFFFF, 1, 0},
    };
    for (const Caso& c : casos) {
        const EstiloTraco s = ParmPdr(e, c.pdr);
        EXPECT_EQ(s.cor, c.cor) << c.pdr;
        EXPECT_EQ(s.larg, c.larg) << c.pdr;
        EXPECT_EQ(s.estilo, c.estilo) << c.pdr;
    }
}

TEST_F(MotorSaida, ScreenAndPrinterWidths) {
    Definir({"N", "A"});
    Pos("N", 2, 5);
    Pos("A", 6, 5);
    // On the screen the width is about halved and never reaches zero: these values equal (w + 1) /
    // 2 in whole numbers, so 1 and 2 give 1, 3 and 4 give 2, and 5 gives 3.
    const int tela[] = {1, 1, 2, 2, 3};
    for (int w = 1; w <= 5; ++w) {
        pic.LimparOps();
        Rodar([w](MotorTraco& m) { m.DrwTraRetaPP("N", "A", 0, 0, "VERM" + QString::number(w), ""); });
        ASSERT_EQ(Segs().size(), 1u);
        EXPECT_EQ(Segs()[0].largura, tela[w - 1]) << w;
        EXPECT_EQ(Segs()[0].cor, 0xFF);
    }
    // On the printer: FatorPrn x w, halves to even.
    struct Caso {
        float fator;
        int w, px;
    };
    const Caso casos[] = {{2.5f, 1, 2}, {2.5f, 3, 8}, {4.0f, 3, 12}, {2.0f, 3, 6}, {0.2f, 1, 1}};
    SurfaceGravacao& prn = ImpressoraTeste::UsarGravacao();
    prn.Scale(0, 20, 20, 0);
    e.SaidaTraco = "Prn";
    for (const Caso& c : casos) {
        prn.LimparOps();
        e.FatorPrn = c.fator;
        Rodar([&c](MotorTraco& m) { m.DrwTraRetaPP("N", "A", 0, 0, "VERM" + QString::number(c.w), ""); });
        ASSERT_EQ(Segs(prn).size(), 1u);
        EXPECT_EQ(Segs(prn)[0].largura, c.px) << c.fator << " x " << c.w;
    }
    // Only the first three characters name the screen.
    pic.LimparOps();
    // FatorPrn still holds 0.2 from the last printer case, so treating this name as a printer
    // would give 0.2 x 5 = 1 instead of the screen's 3.
    e.SaidaTraco = "Scrx";
    Rodar([](MotorTraco& m) { m.DrwTraRetaPP("N", "A", 0, 0, "VERM5", ""); });
    ASSERT_EQ(Segs().size(), 1u);
    EXPECT_EQ(Segs()[0].largura, 3);
    ImpressoraTeste::Restaurar();
}

TEST_F(MotorSaida, AValueArcKeepsTheLastWidthAndDash) {
    Definir({"N", "A", "B"});
    Pos("N", 2, 5);
    Pos("A", 6, 5);
    Pos("B", 2, 9);
    Rodar([](MotorTraco& m) {
        // This line leaves a width of 2 behind, the screen value of 3. The angle's arc sets its
        // own green but no width, so it must come out 2 wide rather than 1.
        m.DrwTraRetaPP("N", "A", 0, 0, "VERM3", "");
        m.DrwTraAngulo("N", "A", "N", "B", "", 0, 0, 1.5f, 0);
    });
    ASSERT_EQ(Arcos().size(), 1u);
    EXPECT_EQ(Arcos()[0].largura, 2);
    EXPECT_EQ(Arcos()[0].cor, 0xFF00);
    EXPECT_NEAR(Arcos()[0].r, 1.5, 1e-4);
    EXPECT_NEAR(Arcos()[0].x, 2, 1e-4);
    EXPECT_NEAR(Arcos()[0].y, 5, 1e-4);
}

TEST_F(MotorSaida, SegmentsCutAtTheDrawingWindow) {
    Definir({"VVi", "VVs", "Me'", "Pn", "Gl'", "Tr'"});
    // The picture's size in centimetres, which is where the engine must cut: the first image case
    // climbs to y = 30 and has to end exactly at H.
    const double W = 640 * kCmPorPx, H = 480 * kCmPorPx;
    struct Caso {
        float x1, y1, x2, y2;
        bool desenha;
        double ax, ay, bx, by;
    };
    // The image is the window.
    const Caso imagem[] = {
        {5, 5, 5, 30, true, 5, 5, 5, H},
        {-3, 4, 4, 4, true, 0, 4, 4, 4},
        {30, 2, 40, 3, false, 0, 0, 0, 0},   // wholly beyond the right edge
        {2, -5, 9, -1, false, 0, 0, 0, 0},   // wholly below, parallel-ish
        {-5, 20, W + 5, 20, false, 0, 0, 0, 0},
    };
    for (const Caso& c : imagem) {
        pic.LimparOps();
        Rodar([&c](MotorTraco& m) { m.DrawTraReta("", c.x1, c.y1, c.x2, c.y2); });
        // A line outside the window must record no segment at all, so the zeros in those cases are
        // never compared. The last image case spans the full width but lies above H, so crossing
        // the x range alone is not enough to be drawn.
        ASSERT_EQ(Segs().size(), c.desenha ? 1u : 0u) << c.x1 << "," << c.y1;
        if (c.desenha) EXPECT_SEG(Segs()[0], c.ax, c.ay, c.bx, c.by);
    }
    // The profile window square to the true vertical.
    const std::pair<const char*, std::pair<float, float>> pts[] = {
        {"VVi", {10, 2}}, {"VVs", {10, 14}}, {"Me'", {8, 3}}, {"Pn", {12, 8}}, {"Gl'", {9, 13}}, {"Tr'", {2, 11}}};
    // VVi and VVs share x = 10, so the window's sides run along the axes: Tr' gives the left at 2,
    // Pn the right at 12, Me' the bottom at 3 and Gl' the top at 13. A level line from 0 to 20 at
    // y = 8 is therefore cut to 2..12.
    for (const auto& [c, p] : pts) Pos(c, p.first, p.second);
    const Caso perfil[] = {
        {0, 8, 20, 8, true, 2, 8, 12, 8},
        {5, 1, 5, 20, true, 5, 3, 5, 13},
        {13, 1, 15, 20, false, 0, 0, 0, 0},
    };
    for (const Caso& c : perfil) {
        pic.LimparOps();
        Rodar([&c](MotorTraco& m) {
            // The window has to be set in the same run as the line, because each run starts again
            // with the whole image.
            m.DefJanVViVVs();
            m.DrawTraReta("", c.x1, c.y1, c.x2, c.y2);
        });
        ASSERT_EQ(Segs().size(), c.desenha ? 1u : 0u) << c.x1;
        if (c.desenha) EXPECT_SEG(Segs()[0], c.ax, c.ay, c.bx, c.by);
    }
    // The next run is back to the image.
    pic.LimparOps();
    Rodar([](MotorTraco& m) { m.DrawTraReta("", 0, 8, 20, 8); });
    ASSERT_EQ(Segs().size(), 1u);
    EXPECT_SEG(Segs()[0], 0, 8, 20, 8);
}

TEST_F(MotorSaida, LengtheningAndMirroredAngles) {
    struct Caso {
        float x1, y1, x2, y2, antes, depois, ax, ay, bx, by;
    };
    // The first amount moves the first end backwards along the line and the second moves the other
    // end forwards; a negative amount shortens. In the third case, y from 1 to 4 with 2 before and
    // 1 after becomes -1 to 5. Coincident ends give no direction to move in.
    const Caso casos[] = {
        {0, 0, 5, 0, 0, 3, 0, 0, 8, 0},
        {0, 0, 5, 0, -1, 0, 1, 0, 5, 0},
        {1, 1, 1, 4, 2, 1, 1, -1, 1, 5},
        {2, 2, 2, 2, 3, 3, 2, 2, 2, 2},   // coincident ends do not move
    };
    for (const Caso& c : casos) {
        // EstenderReta changes the four coordinates in place, so it works on copies of the
        // constant case.
        float x1 = c.x1, y1 = c.y1, x2 = c.x2, y2 = c.y2;
        EstenderReta(x1, y1, x2, y2, c.antes, c.depois);
        EXPECT_NEAR(x1, c.ax, 1e-5);
        EXPECT_NEAR(y1, c.ay, 1e-5);
        EXPECT_NEAR(x2, c.bx, 1e-5);
        EXPECT_NEAR(y2, c.by, 1e-5);
    }
    // Mirroring is 180 - a brought back into one turn: 270 gives -90, which is 270 again, and 400
    // gives -220, which is 140.
    const std::pair<float, float> espelhos[] = {{30, 150}, {60, 120}, {180, 0}, {0, 180}, {270, 270}, {400, 140}};
    for (const auto& [a, b] : espelhos) EXPECT_FLOAT_EQ(EspelharAng(a), b) << a;
}

TEST_F(MotorSaida, Arcs) {
    struct Caso {
        float raio, a0, a1;
        std::vector<std::pair<double, double>> pecas;
    };
    // A tiny or zero radius and equal angles draw nothing. An arc through 0 stays whole when its
    // end is already written below its start (350 to 10), but is split at 360 when an angle lies
    // outside the turn, so 300 to 400 becomes 300..360 and 0..40.
    const Caso casos[] = {
        {0.01f, 10, 50, {}},
        {0.0f, 10, 50, {}},
        {2, 350, 10, {{350, 10}}},
        {2, 300, 400, {{300, 360}, {0, 40}}},
        {2, 300, 360, {{300, 360}}},
        {2, -10, 30, {{350, 360}, {0, 30}}},   // a start below 0: the same direction, no radius
        {2, 40, 40, {}},
    };
    for (const Caso& c : casos) {
        pic.LimparOps();
        Rodar([&c](MotorTraco& m) { m.DrawTraArco("VERM", 5, 5, c.raio, c.a0, c.a1); });
        const auto arcos = Arcos();
        ASSERT_EQ(arcos.size(), c.pecas.size()) << c.a0 << "->" << c.a1;
        for (std::size_t i = 0; i < arcos.size(); ++i) {
            EXPECT_NEAR(std::fmod(arcos[i].ini, 360.0), c.pecas[i].first, 1e-3);
            // Both ends are reduced to one turn so that an end recorded as 0 and one recorded as
            // 360 compare equal.
            EXPECT_NEAR(std::fmod(arcos[i].fim + 360.0, 360.0), std::fmod(c.pecas[i].second, 360.0), 1e-3);
            EXPECT_EQ(arcos[i].cor, 0xFF);
        }
        for (const OpGravada& op : pic.DoTipo(OpGravada::Arco)) {
            EXPECT_FALSE(op.arco.raioIni);
            EXPECT_FALSE(op.arco.raioFim);
        }
    }
    // A page whose x runs right to left mirrors the arc: 30..60 becomes 120..150.
    SurfaceGravacao& prn = ImpressoraTeste::UsarGravacao();
    prn.Scale(20, 20, 0, 0);
    e.SaidaTraco = "Prn";
    e.FatorPrn = 4;
    // The ends change places as well as being mirrored: 180 - 60 = 120 becomes the start and 180 -
    // 30 = 150 the end. Without the swap, 150 to 120 would cover the other 330 degrees.
    Rodar([](MotorTraco& m) { m.DrawTraArco("", 5, 5, 2, 30, 60); });
    ASSERT_EQ(Arcos(prn).size(), 1u);
    EXPECT_NEAR(Arcos(prn)[0].ini, 120, 1e-3);
    EXPECT_NEAR(Arcos(prn)[0].fim, 150, 1e-3);
    EXPECT_EQ(Arcos(prn)[0].largura, 4);
    ImpressoraTeste::Restaurar();
}

TEST_F(MotorSaida, SheetTest) {
    SurfaceGravacao s(1000, 1000, 15.0);
    struct Caso {
        double sl, st, sw, sh, x, y;
        bool dentro;
    };
    // A point counts as on the sheet when it is more than 1 cm from each edge: x = 1 fails and
    // 1.01 passes. The cases with a negative width start at x = 20 and run down to 0, and the same
    // margins must hold there.
    const Caso casos[] = {
        {0, 20, 20, -20, 10, 10, true},   {0, 20, 20, -20, 1, 10, false},
        {0, 20, 20, -20, 1.01, 10, true}, {0, 20, 20, -20, 10, 19.5, false},
        {0, 20, 20, -20, 10, 0.5, false}, {20, 20, -20, -20, 10, 10, true},
        {20, 20, -20, -20, 19.5, 10, false}, {20, 20, -20, -20, 0.5, 10, false},
    };
    for (const Caso& c : casos) {
        s.SetScaleLeft(c.sl);
        s.SetScaleTop(c.st);
        s.SetScaleWidth(c.sw);
        s.SetScaleHeight(c.sh);
        s.SetCurrentX(c.x);
        s.SetCurrentY(c.y);
        EXPECT_EQ(PontoDentroFolha(s), c.dentro) << c.sw << " " << c.x << "," << c.y;
    }
}
