// The tracing engine's dimension values: reading a dimension code, the norm lookup, where
// distance and angle texts go, their texts and colours, the dimension layer.
#include "engine_fixture.h"

#include "platform/printer.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

// Checks dimension values at two levels: first the parsing of codes into an ItemCota and the norm
// lookup, called directly, then the texts and arcs that the drawing calls leave on a recording
// surface. A code holds items of the form key:options, and the item whose key matches decides
// whether and where the value is written. Drawing tests run a script with Rodar and read back the
// text's content, centre and colour. The last test draws on a recording printer, where the sheet's
// margin also matters.
class MotorCotas : public MotorFixture {
protected:
    // The one value text a script wrote.
    TextoCm UmTexto() {
        const auto t = Textos();
        EXPECT_EQ(t.size(), 1u);
        // EXPECT_EQ lets the test go on after a failure, so an empty list must not be indexed
        // here.
        return t.empty() ? TextoCm{} : t[0];
    }
};

}  // namespace

TEST_F(MotorCotas, ReadingTheCode) {
    // The norm table is filled from index 1, and Num is the number of its entries.
    e.NormasAnalise.Num = 2;
    e.NormasAnalise.Cod[1] = "SNA";
    e.NormasAnalise.Norma[1] = 82;
    e.NormasAnalise.Desvio[1] = 2;
    e.NormasAnalise.Cod[2] = "7";
    e.NormasAnalise.Norma[2] = 90;
    e.NormasAnalise.Desvio[2] = 3;
    struct Caso {
        const char* cot;
        const char* chave;
        bool angulo;
        bool achou;
        float norma, desvio, desl, transv;
    };
    // The literals are split after \xb1 because the hex escape would otherwise swallow the digit
    // that follows. Keys and options match in either case, a bare key without a colon is not found
    // by the parser, and a bracketed norm wins over a later N: [7]N1±1 keeps 90 and 3.
    const Caso casos[] = {
        {"A:", "A", false, true, 0, 0, 0, 0},
        {"", "A", false, false, 0, 0, 0, 0},
        {"B:L5", "A", false, false, 0, 0, 0, 0},
        {"A:L14", "A", false, true, 0, 0, 14, 0},
        {"a:l14", "A", false, true, 0, 0, 14, 0},
        {"A:L-14", "A", false, true, 0, 0, -14, 0},
        {"A:L5T-2", "A", false, true, 0, 0, 5, -2},
        {"A:T-2.5", "A", false, true, 0, 0, 0, -2.5f},
        {"A:L5 C:L13T-3", "C", false, true, 0, 0, 13, -3},
        {"A:N80\xb1" "4", "A", false, true, 80, 4, 0, 0},
        {"A:[7]", "A", false, true, 90, 3, 0, 0},
        {"A:[SNA]", "A", false, true, 0, 0, 0, 0},   // letters end the factor: empty
        {"A:[7]N1\xb1" "1", "A", false, true, 90, 3, 0, 0},
        {"M:R0.5A10", "M", true, true, 0, 0, 0.5f, 10},
        {"m:r0.5a10", "m", true, true, 0, 0, 0.5f, 10},
        {"O:N120\xb1" "5", "O", true, true, 120, 5, 0, 0},
        {"N:N120\xb1" "5", "N", true, true, 0, 0, 0, 0},   // finds its own key for the norm
        {"A:LX", "A", false, true, 0, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        const QString cot = QString::fromLatin1(c.cot);
        // Angle items use the same two fields for other options: R fills desl and A fills transv,
        // so M:R0.5A10 gives 0.5 and 10.
        const ItemCota i = c.angulo ? ParmsCotaAng(e, cot, c.chave) : ParmsCotaDist(e, cot, c.chave);
        EXPECT_EQ(i.achou, c.achou) << c.cot;
        EXPECT_FLOAT_EQ(i.norma, c.norma) << c.cot;
        EXPECT_FLOAT_EQ(i.desvio, c.desvio) << c.cot;
        EXPECT_FLOAT_EQ(i.desl, c.desl) << c.cot;
        EXPECT_FLOAT_EQ(i.transv, c.transv) << c.cot;
    }
    float n, d;
    // Called directly, the lookup does find the code made of letters, and ignores case. The
    // unknown code after it must overwrite the 82 and 2 left in n and d with zeros.
    GetNormaDP(e, "sna", n, d);
    EXPECT_FLOAT_EQ(n, 82);
    EXPECT_FLOAT_EQ(d, 2);
    GetNormaDP(e, "XYZ", n, d);
    EXPECT_FLOAT_EQ(n, 0);
    EXPECT_FLOAT_EQ(d, 0);
}

TEST_F(MotorCotas, DistancePlacementAndText) {
    struct Caso {
        float x2;   // the segment runs from (0, 0) to (x2, 0)
        const char* cot;
        const char* chave;
        const char* texto;
        double cx, cy;
    };
    // The text is the length in whole millimetres, so 2.34 gives 23 and 2.36 gives 24. L moves it
    // from the middle in tenths of the half length up to 10, and in millimetres past the end
    // beyond that: L5 gives 2.5 + 1.25 = 3.75, L14 gives 5 + 0.4 = 5.4. T moves it sideways in
    // millimetres.
    const Caso casos[] = {
        {5, "A", "A", "50", 2.5, 0},
        {5, "A:", "A", "50", 2.5, 0},
        {5, "A:L14", "A", "50", 5.4, 0},
        {5, "A:L-14", "A", "50", -0.4, 0},
        {5, "A:L5", "A", "50", 3.75, 0},
        {5, "A:T2", "A", "50", 2.5, 0.2},
        {5, "A:T-2.5", "A", "50", 2.5, -0.25},
        {5, "C:L13T-3", "C", "50", 5.3, -0.3},
        {2.34f, "A:", "A", "23", 1.17, 0},
        {2.36f, "A:", "A", "24", 1.18, 0},
    };
    for (const Caso& c : casos) {
        pic.LimparOps();
        Rodar([&c](MotorTraco& m) { m.DrawTraCotaDistPm(c.cot, c.chave, 0, 0, c.x2, 0); });
        const TextoCm t = UmTexto();
        EXPECT_EQ(t.texto, c.texto) << c.cot;
        EXPECT_NEAR(t.cx, c.cx, 1e-4) << c.cot;
        EXPECT_NEAR(t.cy, c.cy, 1e-4) << c.cot;
        EXPECT_EQ(t.cor, 0xFF);
    }
    // No item of the key, or the layer off: nothing.
    pic.LimparOps();
    Rodar([](MotorTraco& m) { m.DrawTraCotaDistPm("B:", "A", 0, 0, 5, 0); });
    EXPECT_TRUE(Textos().empty());
    // The next call uses a key that matches, so the layer switch alone must keep the text away.
    e.CkCot = false;
    Rodar([](MotorTraco& m) { m.DrawTraCotaDistPm("A:", "A", 0, 0, 5, 0); });
    EXPECT_TRUE(Textos().empty());
}

TEST_F(MotorCotas, AngleValues) {
    struct Caso {
        float ax2, ay2, bx2, by2;   // both lines from (1, 1)
        float raio, angLeg;
        const char* texto;
        double ini, fim;
    };
    // The angle is measured counterclockwise from the first line to the second, so swapping the
    // lines turns 90 into 270 and starts the arc at 90. In the last case the extra 45 moves the
    // text to 45 + 0 + 45 = 90 degrees and leaves the arc as it was.
    const Caso casos[] = {
        {2, 1, 1, 2, 1, 0, "90\xb0", 0, 90},
        {1, 2, 2, 1, 1, 0, "270\xb0", 90, 0},
        {2, 1, 2, 2, 2, 0, "45\xb0", 0, 45},
        {2, 1, 1, 2, 1, 45, "90\xb0", 0, 90},
    };
    for (const Caso& c : casos) {
        pic.LimparOps();
        Rodar([&c](MotorTraco& m) {
            m.DrawTraCotaAng(1, 1, c.ax2, c.ay2, 1, 1, c.bx2, c.by2, 0, 0, 0, 0, c.raio, c.angLeg);
        });
        const TextoCm t = UmTexto();
        EXPECT_EQ(t.texto, QString::fromLatin1(c.texto));
        // The degree sign is cut off so that the expected text also supplies the value whose half
        // places it on the bisector.
        const double v = QString::fromLatin1(c.texto).chopped(1).toDouble();
        const double fi = (v / 2 + c.ini + c.angLeg) / 57.29578;
        EXPECT_NEAR(t.cx, 1 + c.raio * std::cos(fi), 1e-4) << c.texto;
        EXPECT_NEAR(t.cy, 1 + c.raio * std::sin(fi), 1e-4) << c.texto;
        EXPECT_EQ(t.cor, 0xFF);
        ASSERT_EQ(Arcos().size(), 1u);
        EXPECT_NEAR(Arcos()[0].x, 1, 1e-4);
        EXPECT_NEAR(Arcos()[0].r, c.raio, 1e-4);
        EXPECT_NEAR(Arcos()[0].ini, c.ini, 1e-3);
        EXPECT_NEAR(Arcos()[0].fim, c.fim, 1e-3);
        EXPECT_EQ(Arcos()[0].cor, 0xFF00);
    }
    // A given point adds its distance from the crossing to the radius.
    pic.LimparOps();
    // From (1, 1) to (4, 5) is 5, plus the radius 1 gives 6. The second point is 0, 0, which
    // counts as not given and adds nothing.
    Rodar([](MotorTraco& m) { m.DrawTraCotaAng(1, 1, 2, 1, 1, 1, 1, 2, 4, 5, 0, 0, 1, 0); });
    ASSERT_EQ(Arcos().size(), 1u);
    EXPECT_NEAR(Arcos()[0].r, 6, 1e-4);
}

TEST_F(MotorCotas, PrinterWritesOnlyOnTheSheet) {
    SurfaceGravacao& prn = ImpressoraTeste::UsarGravacao(2000, 2000, 2.4);
    // The printer needs its centimetre scale, with y upwards, before the runs, because the sheet
    // margin is judged in those units.
    prn.Scale(0, 20, 20, 0);
    e.SaidaTraco = "Prn";
    e.FatorPrn = 4;
    Rodar([](MotorTraco& m) {
        m.DrawTraCotaDistPm("A:", "A", 2, 10, 8, 10);     // on the sheet
        m.DrawTraCotaDistPm("A:", "A", 0, 0.5f, 0.5f, 0.5f);   // within 1 cm of a corner
        // The text would fall near (0.41, 0.41), inside the 1 cm margin, so it is dropped.
        m.DrawTraCotaAng(0.2f, 0.2f, 1, 0.2f, 0.2f, 0.2f, 0.2f, 1, 0, 0, 0, 0, 0.3f, 0);
    });
    const auto t = Textos(prn);
    ASSERT_EQ(t.size(), 1u);
    // The one text left must be that of the first distance, 8 - 2 = 6 cm, which shows that the
    // others were the ones dropped.
    EXPECT_EQ(t[0].texto, "60");
    EXPECT_EQ(Arcos(prn).size(), 1u);   // the angle's arc stays
    ImpressoraTeste::Restaurar();
}
