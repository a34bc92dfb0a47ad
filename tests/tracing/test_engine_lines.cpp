// The tracing engine's line and angle operations, each through a script run.
#include "engine_fixture.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

// Defines the landmark codes once for the tests of the suite; each test then places the ones it
// needs. The base SetUp has to run first, as Definir works on the state it prepares.
class MotorLinhas : public MotorFixture {
protected:
    void SetUp() override {
        MotorFixture::SetUp();
        Definir({"N", "A", "Po", "Or", "S", "Go", "Gn", "P", "Q", "R", "T", "Cm", "PpD", "C", "Ena"});
    }
    void Pontos(std::initializer_list<std::tuple<const char*, float, float>> l) {
        for (const auto& [c, x, y] : l) Pos(c, x, y);
    }
};

// One script call with its expected output in user centimetres: segs holds x1, y1, x2, y2 in
// drawing order, and textos holds the value text with the centre where it must stand.
struct CasoLinha {
    const char* nome;
    std::function<void(MotorTraco&)> chamada;
    std::vector<std::array<double, 4>> segs;
    std::vector<std::tuple<const char*, double, double>> textos;
};

}  // namespace

TEST_F(MotorLinhas, SegmentOperations) {
    Pontos({{"N", 2, 5}, {"A", 6, 5}, {"Po", 2, 10}, {"Or", 8, 10}, {"S", 3, 3}, {"Go", 1, 1},
            {"Gn", 5, 1}, {"P", 4, 2}, {"Q", 7, 4}, {"R", 1, 4}, {"T", 9, 12}});
    // Extensions are in cm and values print in mm. In RetaPP, N-A is 4 cm long and is drawn 3 cm
    // further to x = 9, yet the text stays 40 at the middle of N-A. PerpNorm draws only from 2 cm
    // beyond the foot (2, 10) to 1 cm on N's side, but prints the whole 5 cm. In ParalCruz the
    // extensions of 1 shorten the line at both ends, so 4 cm are drawn for a value of 60.
    const std::vector<CasoLinha> casos = {
        {"RetaPP", [](MotorTraco& m) { m.DrwTraRetaPP("N", "A", 0, 3, "", "A:"); },
         {{2, 5, 9, 5}}, {{"40", 4, 5}}},
        {"RetaPP shortened", [](MotorTraco& m) { m.DrwTraRetaPP("N", "A", -1, 0, "", ""); },
         {{3, 5, 6, 5}}, {}},
        {"RetaPtMedio", [](MotorTraco& m) { m.DrwTraRetaPtMedio("N", "Po", "Or", 0, 0, "", "A:"); },
         {{2, 5, 5, 10}}, {{"58", 3.5, 7.5}}},
        {"RetaInters plain", [](MotorTraco& m) { m.DrwTraRetaInters("N", "A", "", "", "", "", 0, 1, "", "A:"); },
         {{2, 5, 7, 5}}, {{"40", 4, 5}}},
        // The line S-T from its crossing with N-A (y = 5) to its crossing with Po-Or (y = 10).
        {"RetaInters crossings",
         [](MotorTraco& m) { m.DrwTraRetaInters("S", "T", "N", "A", "Po", "Or", 0, 0, "", ""); },
         {{3 + 6.0 * 2 / 9, 5, 3 + 6.0 * 7 / 9, 10}}, {}},
        {"PerpNorm", [](MotorTraco& m) { m.DrwTraPerpNorm("Po", "Or", "N", 1, 2, "", "A:"); },
         {{2, 12, 2, 9}}, {{"50", 2, 7.5}}},
        {"PerpPt far", [](MotorTraco& m) { m.DrwTraPerpPt("Po", "Or", "N", 0, 1, "", "A:"); },
         {{2, 10, 2, 4}}, {{"50", 2, 7.5}}},
        {"ParalPerp", [](MotorTraco& m) { m.DrwTraParalPerp("Go", "Gn", "Q", "N", 0, 0, "", "A:"); },
         {{7, 5, 2, 5}}, {{"50", 4.5, 5}}},
        // K to the left of p: K on 1 cm right, p 1 cm left.
        {"ParalCruz", [](MotorTraco& m) { m.DrwTraParalCruz("Go", "Gn", "R", "S", "Q", 1, 1, "", "A:"); },
         {{2, 4, 6, 4}}, {{"60", 4, 4}}},
        {"ParalCruz on the crossing", [](MotorTraco& m) { m.DrwTraParalCruz("Go", "Gn", "S", "N", "S", 5, 0, "", ""); },
         {{8, 3, 3, 3}}, {}},
        {"ParalPP", [](MotorTraco& m) { m.DrwTraParalPP("Go", "Gn", "N", "Q", "P", 0, 0, "", "A: B: C:"); },
         {{2, 2, 7, 2}}, {{"30", 2, 3.5}, {"20", 7, 3}, {"50", 4.5, 2}}},
        {"ParalPP same foot", [](MotorTraco& m) { m.DrwTraParalPP("Go", "Gn", "N", "N", "P", 1, 2, "", ""); },
         {{2, 1, 2, 4}}, {}},
        {"OrtogPP", [](MotorTraco& m) { m.DrwTraOrtogPP("Go", "Gn", "N", "Po", "P", 0, 1, "", "A:"); },
         {{4, 5, 4, 11}}, {{"50", 4, 7.5}}},
        {"OrtogPP same level", [](MotorTraco& m) { m.DrwTraOrtogPP("Go", "Gn", "N", "A", "P", 1, 1, "", ""); },
         {{4, 4, 4, 6}}, {}},
    };
    for (const CasoLinha& c : casos) {
        pic.LimparOps();
        Rodar(c.chamada);
        const auto segs = Segs();
        // The size must match before the loop, since the loop indexes the expected list by the
        // drawn one.
        ASSERT_EQ(segs.size(), c.segs.size()) << c.nome;
        for (std::size_t i = 0; i < segs.size(); ++i) {
            SCOPED_TRACE(c.nome);
            EXPECT_SEG(segs[i], c.segs[i][0], c.segs[i][1], c.segs[i][2], c.segs[i][3]);
        }
        const auto textos = Textos();
        ASSERT_EQ(textos.size(), c.textos.size()) << c.nome;
        for (std::size_t i = 0; i < textos.size(); ++i) {
            EXPECT_EQ(textos[i].texto, std::get<0>(c.textos[i])) << c.nome;
            EXPECT_NEAR(textos[i].cx, std::get<1>(c.textos[i]), 1e-3) << c.nome;
            EXPECT_NEAR(textos[i].cy, std::get<2>(c.textos[i]), 1e-3) << c.nome;
        }
    }
}

TEST_F(MotorLinhas, PerpendicularStrokeAcrossTheLine) {
    // p 0.05 cm from the line: a stroke through the foot, extAntes on the left, extDepois on
    // the right (the line runs in +x, so left is up).
    Pontos({{"Po", 2, 10}, {"Or", 8, 10}, {"N", 5, 10.05f}});
    // The foot is (5, 10), so the stroke runs from 10 + 1 = 11 down to 10 - 2 = 8, whichever side
    // N is on by its 0.05 cm.
    Rodar([](MotorTraco& m) { m.DrwTraPerpPt("Po", "Or", "N", 1, 2, "", ""); });
    ASSERT_EQ(Segs().size(), 1u);
    EXPECT_SEG(Segs()[0], 5, 11, 5, 8);
    // 0.2 cm away: foot to p, lengthened.
    pic.LimparOps();
    // The other form starts at the foot with no extension and ends 1 cm past N, at 10.2 + 1 =
    // 11.2. The change between the two forms lies somewhere between 0.05 and 0.2 cm.
    Pos("N", 5, 10.2f);
    Rodar([](MotorTraco& m) { m.DrwTraPerpPt("Po", "Or", "N", 0, 1, "", ""); });
    ASSERT_EQ(Segs().size(), 1u);
    EXPECT_SEG(Segs()[0], 5, 10, 5, 11.2);
}

TEST_F(MotorLinhas, NothingDrawn) {
    // R-Q rises 0.0006 cm over 6 cm, so it needs roughly 10,000 cm to climb the 1 cm up to N-A.
    // The crossing exists, but it is too far away to be drawn.
    Pontos({{"N", 2, 5}, {"A", 6, 5}, {"Po", 2, 10}, {"Or", 8, 10}, {"S", 3, 3}, {"Go", 1, 1},
            {"Gn", 5, 1}, {"P", 4, 2}, {"Q", 7, 4.0006f}, {"R", 1, 4}});
    const std::pair<const char*, std::function<void(MotorTraco&)>> casos[] = {
        // The first crossing 600 cm away (lines N-A and R-Q nearly parallel).
        {"RetaInters far", [](MotorTraco& m) { m.DrwTraRetaInters("N", "A", "R", "Q", "", "", 0, 0, "", "A:"); }},
        {"PerpPt coincident", [](MotorTraco& m) { m.DrwTraPerpPt("N", "N", "A", 1, 1, "", "A:"); }},
        {"ParalCruz parallel", [](MotorTraco& m) { m.DrwTraParalCruz("Go", "Gn", "N", "A", "S", 1, 1, "", "A:"); }},
        {"ProjBissetriz parallel",
         [](MotorTraco& m) { m.DrwTraProjBissetriz("Go", "Gn", "N", "A", "S", "P", 1, 1, "", "A: B: C:"); }},
        {"Angulo, layer off", [](MotorTraco& m) {
             // Switched off inside the script, this flag stays off in the shared engine state
             // after the run. The loop therefore sets it on again before each case.
             m.Estado().CkCot = false;
             m.DrwTraAngulo("N", "A", "N", "Po", "", 0, 0, 1.5f, 0);
         }},
    };
    for (const auto& [nome, chamada] : casos) {
        pic.LimparOps();
        e.CkCot = true;
        Rodar(chamada);
        EXPECT_TRUE(Segs().empty()) << nome;
        // Most of the calls ask for value labels, so this also checks that a construction that
        // fails leaves no stray number behind.
        EXPECT_TRUE(Textos().empty()) << nome;
        EXPECT_TRUE(Arcos().empty()) << nome;
    }
}

TEST_F(MotorLinhas, BisectorProjections) {
    // Lines along +x and +y from the origin: the bisector runs at 45 degrees.
    Pontos({{"Go", 0.0f, 0.0f}, {"Gn", 4, 0}, {"N", 0, 4}, {"P", 4, 2}, {"Q", 1, 3}});
    // P (4, 2) projects onto the 45 degree line at (3, 3) and Q (1, 3) at (2, 2). Both points are
    // sqrt(2) = 1.414 cm from their feet, and the feet are as far from each other, so the three
    // texts read 14. The bisector itself runs 5 cm from the vertex.
    Rodar([](MotorTraco& m) { m.DrwTraProjBissetriz("Go", "Gn", "Go", "N", "P", "Q", 0, 5, "", "A: B: C:"); });
    const auto segs = Segs();
    ASSERT_EQ(segs.size(), 3u);
    const double s = std::sqrt(0.5);
    EXPECT_SEG(segs[0], 0, 0, 5 * s, 5 * s);
    EXPECT_SEG(segs[1], 3, 3, 4, 2);
    EXPECT_SEG(segs[2], 2, 2, 1, 3);
    const auto t = Textos();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].texto, "14");
    EXPECT_EQ(t[1].texto, "14");
    EXPECT_EQ(t[2].texto, "14");
}

TEST_F(MotorLinhas, ArcAboutAVertexAndAngle) {
    Pontos({{"Cm", 10, 10}, {"PpD", 13, 10}, {"C", 10, 13}, {"Ena", 7, 10}});
    // Seen from Cm, the landmarks lie at 0, 90 and 180 degrees, each 3 cm away. The arc from C to
    // Ena is widened by 10 degrees before and 25 after: 90 - 10 = 80 and 180 + 25 = 205.
    Rodar([](MotorTraco& m) { m.DrwTraArcoAng("Cm", "PpD", "PpD", "C", "Ena", 10, 25, "", ""); });
    ASSERT_EQ(Arcos().size(), 1u);
    EXPECT_NEAR(Arcos()[0].x, 10, 1e-4);
    EXPECT_NEAR(Arcos()[0].y, 10, 1e-4);
    EXPECT_NEAR(Arcos()[0].r, 3, 1e-4);
    EXPECT_NEAR(Arcos()[0].ini, 80, 1e-3);
    EXPECT_NEAR(Arcos()[0].fim, 205, 1e-3);
    EXPECT_EQ(Arcos()[0].cor, 0xC000C0);
    EXPECT_TRUE(Textos().empty());
    // With values: M from C to PpD (270), N from PpD to Ena (180), O from C to Ena (90).
    pic.LimparOps();
    // Values are counted counter-clockwise from the first direction to the second, not as the
    // smaller angle between them: from C at 90 round to PpD at 360 gives 270.
    Rodar([](MotorTraco& m) { m.DrwTraArcoAng("Cm", "PpD", "C", "C", "Ena", 0, 0, "VERM", "M: N: O:"); });
    const auto t = Textos();
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].texto, QString::fromUtf8("270°"));
    EXPECT_EQ(t[1].texto, QString::fromUtf8("180°"));
    EXPECT_EQ(t[2].texto, QString::fromUtf8("90°"));
    ASSERT_EQ(Arcos().size(), 1u);   // value arcs of radius 0 are not drawn
    EXPECT_NEAR(Arcos()[0].r, 3, 1e-4);
    // An angle value with no given point and radius 1.5.
    pic.LimparOps();
    // The two lines meet at Cm, which becomes the centre of the value arc. The angle from 0 to 90
    // degrees is written beside an arc of the given radius, and the sides themselves are not
    // drawn.
    Rodar([](MotorTraco& m) { m.DrwTraAngulo("Cm", "PpD", "Cm", "C", "", 0, 0, 1.5f, 0); });
    ASSERT_EQ(Arcos().size(), 1u);
    EXPECT_NEAR(Arcos()[0].r, 1.5, 1e-4);
    EXPECT_NEAR(Arcos()[0].x, 10, 1e-4);
    ASSERT_EQ(Textos().size(), 1u);
    EXPECT_EQ(Textos()[0].texto, QString::fromUtf8("90°"));
    EXPECT_TRUE(Segs().empty());
}
