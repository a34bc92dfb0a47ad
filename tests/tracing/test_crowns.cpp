/*
 * Checks how crown outlines in a DesenhoDrw are read, written and drawn. Text goes through
 * LerArqDrw or LerBytesDrw into a title, two values and curve tables counted from 1; MontarDrw
 * turns them back into text, and DrawArqDrw draws them on a recording surface. The reading tests
 * share a fixture that sets a Brazilian default locale; the drawing tests do without it.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "platform/surface_recording.h"
#include "tests/tracing/tracing_fixture.h"
#include "tracing/files/crowns.h"

using namespace lumeno;
using lumeno::teste::GravarTudo;

namespace {

class Coroas : public teste::PastaTemp {
protected:
    void SetUp() override {
        teste::PastaTemp::SetUp();
        // pt_BR writes decimals with a comma, but in these files the comma separates items. A
        // reader that followed the default locale would fail under this setting.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
    void TearDown() override {
        QLocale::setDefault(antes_);
        teste::PastaTemp::TearDown();
    }
    // Constructed with the fixture, before SetUp changes the default, so it holds the locale
    // TearDown puts back.
    QLocale antes_;
};

}  // namespace

TEST_F(Coroas, ItemsAreSeparatedByCommasBlanksAndLineEnds) {
    // After the title line, whose comma is kept, come Valor1, Valor2 and the curve count 2, then
    // for each curve its point count and x, y pairs.
    GravarTudo(DirProg + "COROA-11.DRW",
               "Coroa do 11, vista lateral\r\n1.5, -2\r\n2\r\n3\r\n0,0  1.5 2.25\n-1,-0.5\r\n1\r\n4 5\r\n");
    DesenhoDrw d;
    const LeituraDrw l = LerArqDrw(DirProg + "COROA-11.DRW", d);
    EXPECT_TRUE(l.achado);
    EXPECT_FALSE(l.danificado);
    EXPECT_EQ(d.TituloDrw, "Coroa do 11, vista lateral");
    EXPECT_FLOAT_EQ(d.Valor1, 1.5f) << "a point is the decimal separator under pt_BR too";
    EXPECT_FLOAT_EQ(d.Valor2, -2.0f);
    EXPECT_EQ(d.NumCurvas, 2);
    EXPECT_EQ(d.NumPtsCurva[1], 3);
    EXPECT_FLOAT_EQ(d.CurvaX[1][2], 1.5f);
    EXPECT_FLOAT_EQ(d.CurvaY[1][2], 2.25f);
    EXPECT_FLOAT_EQ(d.CurvaY[1][3], -0.5f);
    EXPECT_EQ(d.NumPtsCurva[2], 1);
    EXPECT_FLOAT_EQ(d.CurvaY[2][1], 5.0f);
    EXPECT_TRUE(MsgTeste::Registros().empty());
}

TEST_F(Coroas, WrittenTextReadsBack) {
    DesenhoDrw d;
    d.TituloDrw = QString::fromUtf8("Coroa 41 - incisivo");
    d.Valor1 = 0.25f;
    d.NumCurvas = 1;
    d.NumPtsCurva[1] = 2;
    d.CurvaX[1][1] = -3.75f;
    d.CurvaY[1][2] = 1e-3f;
    DesenhoDrw r;
    EXPECT_FALSE(LerBytesDrw(MontarDrw(d), r).danificado);
    EXPECT_EQ(r.TituloDrw, d.TituloDrw);
    // Compared exactly, without a tolerance: the text has to carry enough digits to give back the
    // same float.
    EXPECT_EQ(r.CurvaX[1][1], -3.75f);
    EXPECT_EQ(r.CurvaY[1][2], 1e-3f);
}

TEST_F(Coroas, AMissingFileIsReportedAndTheDrawingStays) {
    DesenhoDrw d;
    d.NumCurvas = 1;
    d.NumPtsCurva[1] = 1;
    const QString path = DirProg + "COROA-41.DRW";
    const LeituraDrw l = LerArqDrw(path, d);
    EXPECT_FALSE(l.achado);
    EXPECT_EQ(d.NumCurvas, 1);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].fig, "1");
    EXPECT_EQ(MsgTeste::Registros()[0].linhas.value(0),
              "O arquivo [" + path + QString::fromUtf8("] não foi encontrado."));
}

TEST_F(Coroas, CountsBeyondTheTablesKeepWhatFits) {
    // The text announces 11 curves, the first with 301 points, while the tables keep 10 and 300.
    // Point 301 must still be read past, or its numbers would be taken for the start of curve 2.
    QByteArray t = "Grande\r\n0,0\r\n11\r\n301\r\n";
    for (int j = 1; j <= 301; ++j) t += QByteArray::number(j) + "," + QByteArray::number(-j) + "\r\n";
    for (int i = 2; i <= 11; ++i) t += "1\r\n" + QByteArray::number(i) + ",0\r\n";
    DesenhoDrw d;
    const LeituraDrw l = LerBytesDrw(t, d);
    EXPECT_TRUE(l.danificado);
    EXPECT_EQ(d.NumCurvas, 10);
    EXPECT_EQ(d.NumPtsCurva[1], 300);
    EXPECT_FLOAT_EQ(d.CurvaY[1][300], -300.0f);
    EXPECT_EQ(d.NumPtsCurva[2], 1);
    EXPECT_FLOAT_EQ(d.CurvaX[2][1], 2.0f) << "the next curve is read in line";
    EXPECT_FLOAT_EQ(d.CurvaX[10][1], 10.0f);
}

TEST_F(Coroas, ABadOrMissingItemStopsTheReading) {
    // curvas is the count left after the stop. The first text announces 2 curves but holds one,
    // giving 1; in the second, the curve broken off at x still counts; a negative count or missing
    // values give 0.
    const struct {
        const char* texto;
        int curvas;
    } casos[] = {{"T\r\n0,0\r\n2\r\n1\r\n1,1\r\n", 1},
                 {"T\r\n0,0\r\n1\r\n2\r\n1,x\r\n", 1},
                 {"T\r\n0,0\r\n-1\r\n", 0},
                 {"T\r\n", 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        DesenhoDrw d;
        EXPECT_TRUE(LerBytesDrw(c.texto, d).danificado);
        EXPECT_EQ(d.NumCurvas, c.curvas);
    }
}

namespace {

// A recording surface whose user units are its device pixels around the centre, y up.
struct Gravacao {
    SurfaceGravacao s{200, 200};
    Gravacao() { s.Scale(-100, 100, 100, -100); }
    QPointF U(const QPointF& d) const { return {s.DeDispX(d.x()), s.DeDispY(d.y())}; }
};

DesenhoDrw DuasCurvas() {
    DesenhoDrw d;
    d.NumCurvas = 2;
    d.NumPtsCurva[1] = 2;
    d.CurvaX[1][1] = 1;
    d.CurvaY[1][1] = 0;
    d.CurvaX[1][2] = 0;
    d.CurvaY[1][2] = 1;
    d.NumPtsCurva[2] = 1;
    d.CurvaX[2][1] = 5;
    d.CurvaY[2][1] = 5;
    return d;
}

}  // namespace

TEST(DesenhoCoroa, AQuarterTurnAndSeparateCurves) {
    Gravacao g;
    g.s.ForeColor = 0xFF;
    // The 0 and 1 before the scale act as cosine and sine: x' = x*0 + y*1 and y' = y*0 - x*1, so
    // (1, 0) lands on (0, -1) and (5, 5) on (5, -5).
    DrawArqDrw(g.s, DuasCurvas(), 0, 0, 0, 1, 1);
    const auto& ops = g.s.Ops();
    ASSERT_EQ(ops.size(), 3u) << "a dot, one line, and the one-point curve's dot: nothing joins the curves";
    EXPECT_EQ(ops[0].tipo, OpGravada::Ponto);
    EXPECT_EQ(g.U(ops[0].p1), QPointF(0, -1));
    EXPECT_EQ(ops[1].tipo, OpGravada::Linha);
    EXPECT_EQ(g.U(ops[1].p1), QPointF(0, -1));
    EXPECT_EQ(g.U(ops[1].p2), QPointF(1, 0));
    EXPECT_EQ(ops[2].tipo, OpGravada::Ponto);
    EXPECT_EQ(g.U(ops[2].p1), QPointF(5, -5));
    for (const OpGravada& op : ops) EXPECT_EQ(op.caneta.cor, QColor(255, 0, 0)) << "the fore colour";
}

TEST(DesenhoCoroa, PlacedAndScaledAsStoredWithoutATurn) {
    Gravacao g;
    DrawArqDrw(g.s, DuasCurvas(), 10, 20, 1, 0, 2);
    const auto& ops = g.s.Ops();
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(g.U(ops[0].p1), QPointF(12, 20));
    EXPECT_EQ(g.U(ops[1].p2), QPointF(10, 22));
    EXPECT_EQ(g.U(ops[2].p1), QPointF(20, 30));

    Gravacao vazio;
    DrawArqDrw(vazio.s, DesenhoDrw(), 0, 0, 1, 0, 1);
    EXPECT_TRUE(vazio.s.Ops().empty());
}
