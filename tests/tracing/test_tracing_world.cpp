/*
 * These tests write sample files with the mundo builders and read them back through the program's
 * own readers, so writer and reader must agree on the format. PastaTemp gives each test a new
 * folder and points DirProg and DirDados at it. The first test builds the whole tracing world; the
 * second writes a single tracing and needs no world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "analyses/geometry/geometry.h"
#include "tests/tracing/tracing_fixture.h"
#include "tools/world/tracing_world.h"

using namespace lumeno;

class MundoTracado : public teste::PastaTemp {};

TEST_F(MundoTracado, TemplatesAndCrownsReadBackUndamaged) {
    QString erro;
    ASSERT_TRUE(mundo::MontarMundoTracado(DirProg, &erro)) << erro.toStdString();

    // Emptied first, so that the counts and names checked below come from this read.
    TabEstruturas = TabelaEstruturas();
    const LeituraEstrut l = LerArqEstrut(1);
    EXPECT_TRUE(l.achado);
    EXPECT_FALSE(l.danificado);
    EXPECT_EQ(TabEstruturas.Num, 5);
    EXPECT_EQ(NomesEstruturas().value(1), "Incisivo superior");
    for (int t = 1; t <= TabEstruturas.Num; ++t) EXPECT_GT(TabEstruturas.NumPontos[t][1], 2) << t;

    for (int dente : {11, 41}) {
        SCOPED_TRACE(dente);
        DesenhoDrw d;
        const LeituraDrw ld = LerArqDrw(DirProg + QString("COROA-%1.DRW").arg(dente), d);
        EXPECT_TRUE(ld.achado);
        EXPECT_FALSE(ld.danificado);
        ASSERT_EQ(d.NumCurvas, 1);
        const int n = d.NumPtsCurva[1];
        // Points count from 1, so the range starts at [1][1]; the + 1 puts its end just past point
        // n, which keeps the last point in the search.
        const auto [xmin, xmax] = std::minmax_element(&d.CurvaX[1][1], &d.CurvaX[1][n] + 1);
        const auto [ymin, ymax] = std::minmax_element(&d.CurvaY[1][1], &d.CurvaY[1][n] + 1);
        // Centimetres: three times larger it stays well inside the chart's 29-unit picture.
        EXPECT_NEAR(*xmax - *xmin, 0.8f, 0.05f);
        EXPECT_NEAR(*ymax - *ymin, 1.0f, 0.05f);
        EXPECT_NEAR(*xmax + *xmin, 0.0f, 0.01f) << "centred on x = 0";
        // The chart's probe: a vertical line meets the open crown once, at its incisal edge.
        int lado = 0;
        float xi = 0, yi = 0;
        ASSERT_TRUE(LocCruzPolig(0.1f, -10, 0.1f, 10, n, d.CurvaX[1], d.CurvaY[1], false, lado, xi, yi));
        // fabs lets one check serve both crowns, whichever side of y = 0 the edge lies on: a
        // height of 1.0 leaves 0.5 on each side.
        EXPECT_NEAR(std::fabs(yi), 0.5f, 0.02f);
    }
}

TEST_F(MundoTracado, TheTracingBuilderWritesWhatTheReaderReads) {
    const TracadoExame t = mundo::TracadoAmostra(45000, 7);
    const QStringList nomes{"Sela"};
    ASSERT_TRUE(mundo::GravarTracado(DirDados + "00001-A", t, nomes));
    TracadoExame r;
    const LeituraTra l = LerArqTra(DirDados + "00001-A", r, nomes);
    EXPECT_TRUE(l.achado);
    EXPECT_FALSE(l.danificado);
    EXPECT_EQ(r.DataExame, 45000);
    for (int i = 1; i <= 10; ++i) EXPECT_FLOAT_EQ(r.PtX[i], t.PtX[i]) << i;
    EXPECT_FLOAT_EQ(r.Estrut[1].Y, 16.0f);
    EXPECT_EQ(r.NumPtsLinha[1], 5);
}
