/*
 * Checks the measuring primitives that look landmarks up by code in the global table TraMedicao,
 * and the rounding and arithmetic helpers that pass a no-value marker along. The fixture empties
 * the table, the two landmark lists and the recorded messages; a test then fills rows, calls
 * primitives or constructors of derived landmarks, and reads the outcome from return values,
 * table, lists and messages. As the lists grow with each lookup, their expected strings depend on
 * the order of the calls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/measures/measure.h"
#include "base/globals.h"
#include "base/msg.h"
#include "tracing/files/measurement_tracing.h"

using namespace lumeno;

namespace {

// A measurement table of the given landmarks (positions in mm), all of one definition file.
class Medicao : public ::testing::Test {
protected:
    // All of this is global and outlives a test, so a landmark or message left over from an
    // earlier one would show up in the strings compared here.
    void SetUp() override {
        TraMedicao = TracadoMedicao{};
        TraMedicao.MesmoTipo = true;
        AnaPtsUsados.clear();
        AnaPtsFaltando.clear();
        MsgTeste::Limpar();
        MsgTeste::Responder({});
    }
    void TearDown() override { MsgTeste::Limpar(); }
    // Rows count from 1, leaving 0 free to mean "not found". NumPtsDef is raised along with
    // NumPts, so call this before any derived landmark is created, or that one would be counted as
    // defined too. There is no check against MaxPontosTra.
    int Ponto(const QString& cod, float x, float y) {
        const int k = ++TraMedicao.NumPts;
        TraMedicao.NumPtsDef = TraMedicao.NumPts;
        TraMedicao.PtCod[k] = cod;
        TraMedicao.PtX[k] = x;
        TraMedicao.PtY[k] = y;
        return k;
    }
    QStringList Linhas() {
        QStringList l;
        for (const auto& r : MsgTeste::Registros()) l << r.linhas.join(" / ");
        return l;
    }
};

}  // namespace

// The offset leans upward, so the sign matters: 1.5246 becomes 1.53 but -1.5246 becomes -1.52, and
// 1.23449 already reaches 1.24 while 1.2344 stays at 1.23.
TEST(ArredMedidaTest, RoundsWithTheFamilysOffset) {
    struct Caso { double x; float esperado; };
    const Caso casos[] = {
        {1.2344, 1.23f}, {1.2345, 1.24f}, {1.23449, 1.24f}, {0.0045, 0.01f}, {-1.234, -1.23f},
        {-1.236, -1.24f}, {0.4449, 0.45f}, {-0.0056, -0.01f}, {1.5246, 1.53f}, {-1.5246, -1.52f},
        {1000000.0, 1000000.0f}, {-1000000.0, -1000000.0f},
    };
    for (const Caso& c : casos) EXPECT_FLOAT_EQ(ArredMedida(c.x), c.esperado) << c.x;
    EXPECT_EQ(ArredMedida(std::nan("")), SemValor);
}

TEST(GuardedOperations, PassTheNoValueMarkerOn) {
    // Plain negation would turn the marker into +1000000, which would pass for a measurement.
    EXPECT_EQ(InvSinalMed(-1000000.0f), SemValor);
    EXPECT_EQ(SomaMed2(3, -1000000.0f), SemValor);
    EXPECT_FLOAT_EQ(MediaMed2(2, 4), 3);
    EXPECT_FLOAT_EQ(Compl90Med(30), 60);
    EXPECT_FLOAT_EQ(SomaMed4(1, 2, 3, 4), 10);
    EXPECT_EQ(SomaMed6(1, 2, 3, 4, 5, SemValor), SemValor);
    EXPECT_FLOAT_EQ(DifMed(5, 3), 2);
    EXPECT_EQ(DifMed(SemValor, 3), SemValor);
    EXPECT_EQ(ProdMed(2, -1000000.0f), SemValor);
    EXPECT_EQ(QuocMed(1, 0), SemValor);
    EXPECT_FLOAT_EQ(QuocMed(1, 4), 0.25f);
    EXPECT_EQ(QuocMed(3e38f, 1e-30f), SemValor) << "an overflow is no value";
    EXPECT_FLOAT_EQ(RaizSomaQuadMed(3, 4), 5);
    EXPECT_EQ(RaizSomaQuadMed(SemValor, 4), SemValor);
}

TEST_F(Medicao, PrimitivesOnTheWorkedCases) {
    Ponto("P", 20, 20);
    Ponto("X", 30, 20);   // +x from P
    Ponto("Y", 20, 30);   // +y from P
    Ponto("Yn", 20, 10);  // -y
    Ponto("Xn", 10, 20);  // -x
    Ponto("F", 30, 30);
    EXPECT_FLOAT_EQ(MedAngRetas("P", "X", "P", "Y"), 90);
    EXPECT_FLOAT_EQ(MedAngRetas("P", "X", "P", "Yn"), -90);
    // A straight angle comes out as +180, not -180.
    EXPECT_FLOAT_EQ(MedAngRetas("P", "X", "P", "Xn"), 180);
    // Y lies to the left of the direction P to X, and that side is negative.
    EXPECT_FLOAT_EQ(MedDistReta("Y", "P", "X"), -10);
    EXPECT_FLOAT_EQ(MedPerpReta("P", "Y", "P", "X"), -5 * 2);
    EXPECT_FLOAT_EQ(MedPerpReta("P", "Y", "X", "P"), 10);
    EXPECT_FLOAT_EQ(MedProjBissetriz("P", "X", "P", "Y", "P", "F"), 14.14f);
    EXPECT_FLOAT_EQ(MedProjBissetriz("P", "X", "Xn", "P", "P", "F"), 0) << "parallel lines give 0";
    // Half of 10 * 10; the sign follows the order of the vertices, so swapping X and Y flips it.
    EXPECT_FLOAT_EQ(MedAreaPolig("P,X,Y"), -50);
    EXPECT_FLOAT_EQ(MedAreaPolig("P,Y,X"), 50);
    EXPECT_FLOAT_EQ(MedAreaPolig("P,Y,X,"), 50) << "a final comma adds no code, and no message";
    EXPECT_EQ(MedAreaPolig(""), 0);
    // The diagonal of 14.14 less a side of 10.
    EXPECT_FLOAT_EQ(MedDifDist("P", "X", "F"), 4.14f);
    EXPECT_FLOAT_EQ(MedProjReta("P", "F", "P", "X"), 10);
    EXPECT_EQ(MedDistInters("P", "X", "Y", "F", "P"), SemValor) << "parallel lines meet nowhere";
    EXPECT_FLOAT_EQ(MedDistInters("P", "X", "P", "Y", "F"), 14.14f);
    EXPECT_TRUE(Linhas().isEmpty());
}

TEST_F(Medicao, LookupKeepsTheUsageAndMissingLists) {
    Ponto("A", 20, 20);
    Ponto("A", 40, 40);
    Ponto("Ar", 1, 1);
    Ponto("B", 0.5f, 0.5f);
    EXPECT_EQ(LocIndPonto("A"), 1) << "the first of two equal codes";
    EXPECT_EQ(LocIndPonto("a"), 0);
    EXPECT_EQ(Linhas(), QStringList{"Ponto [a] inexistente."});
    // An unmarked landmark also gives 0, but goes to the missing list without a message; (1,1)
    // still counts as unmarked.
    EXPECT_EQ(LocIndPonto("Ar"), 0);
    EXPECT_EQ(LocIndPonto("B"), 0);
    EXPECT_EQ(AnaPtsFaltando, "Ar  B");
    // Row numbers in three digits. Unmarked rows are included, the unknown "a" is not, and row 2
    // never appears because row 1 has the same code.
    EXPECT_EQ(AnaPtsUsados, "001 003 004");

    // "A" occurs in "Ar": an unmarked "A" is not listed again.
    TraMedicao.PtX[1] = TraMedicao.PtY[1] = 0;
    // Row 2 still holds a marked "A", yet the result is 0: the first match decides.
    EXPECT_EQ(LocIndPonto("A"), 0);
    EXPECT_EQ(AnaPtsFaltando, "Ar  B");
}

TEST_F(Medicao, MissingListStopsAtSeventyCharacters) {
    Ponto("Q", 0, 0);
    AnaPtsFaltando = QString(69, 'x');
    LocIndPonto("Q");
    // The length is tested before appending, so the list may end up longer than 70, here 72.
    EXPECT_EQ(AnaPtsFaltando, QString(69, 'x') + "  Q");
    AnaPtsFaltando = QString(70, 'x');
    LocIndPonto("Q");
    EXPECT_EQ(AnaPtsFaltando, QString(70, 'x'));
}

TEST_F(Medicao, DerivedLandmarks) {
    Ponto("41i", 0, 0);
    Ponto("11", 30, 30);
    CriarPtMedio("Med", "41i", "11");
    ASSERT_EQ(TraMedicao.NumPts, 3);
    // With "41i" unmarked the midpoint still takes a row, but an unmarked one, so measuring from
    // it gives no value.
    EXPECT_EQ(TraMedicao.PtX[3], 0);
    EXPECT_EQ(MedDistPts("Med", "11"), SemValor);
    EXPECT_EQ(AnaPtsFaltando, "41i  Med");
    CriarPtMedio("Med", "41i", "11");
    EXPECT_EQ(TraMedicao.NumPts, 3);
    EXPECT_TRUE(Linhas().contains("O Ponto [Med] já existe. / Escolha um outro nome para criar na Sub NovoPonto()"));
    EXPECT_EQ(AnaPtsUsados, "001 002") << "derived landmarks never enter the usage list";
}

TEST_F(Medicao, IntersectionAndDistanceConstructors) {
    Ponto("Q", 0, 20);
    Ponto("R", 10, 20);
    Ponto("S", 15, 40);
    Ponto("T", 35, 40);
    Ponto("T2", 15, 60);
    // S-T is not itself the second line: the perpendicular to it through S is. Here that is x =
    // 15, which meets y = 20 at (15,20). For K2 it is y = 40, parallel to Q-R, so the new row
    // stays at (0,0).
    CriarPtInters("K", "Q", "R", "S", "T");
    EXPECT_FLOAT_EQ(TraMedicao.PtX[TraMedicao.NumPts], 15);
    EXPECT_FLOAT_EQ(TraMedicao.PtY[TraMedicao.NumPts], 20);
    CriarPtInters("K2", "Q", "R", "S", "T2");
    EXPECT_EQ(TraMedicao.PtX[TraMedicao.NumPts], 0);
    EXPECT_EQ(TraMedicao.PtY[TraMedicao.NumPts], 0);

    CriarPtDist("D1", "Q", "Q", "R", 5);
    EXPECT_FLOAT_EQ(TraMedicao.PtX[TraMedicao.NumPts], 5);
    CriarPtDist("D2", "Q", "S", "S", 5);
    EXPECT_FLOAT_EQ(TraMedicao.PtX[TraMedicao.NumPts], 0) << "coinciding R and S place it on Q";
    EXPECT_FLOAT_EQ(TraMedicao.PtY[TraMedicao.NumPts], 20);
    CriarPtDist("D3", "Nada", "Q", "R", 5);
    EXPECT_EQ(TraMedicao.PtX[TraMedicao.NumPts], 0) << "a missing Q places nothing";
    CriarPtDist("D4", "Q", "Q", "R", -1000000.0f);
    EXPECT_EQ(TraMedicao.PtX[TraMedicao.NumPts], 0);
    // Q has x = 0 as well, so only y tells an unplaced landmark from one put on Q.
    EXPECT_EQ(TraMedicao.PtY[TraMedicao.NumPts], 0);
}

TEST_F(Medicao, AFullTableTakesNoDerivedLandmark) {
    for (int i = 1; i <= MaxPontosTra; ++i) Ponto(QString("P%1").arg(i), 20, 20);
    CriarPtMedio("Med", "P1", "P2");
    EXPECT_EQ(TraMedicao.NumPts, MaxPontosTra);
}

TEST_F(Medicao, PolygonWithAnUnmarkedVertex) {
    Ponto("A", 20, 20);
    Ponto("B", 0, 0);
    Ponto("C", 20, 30);
    // Taking B at (0,0) as a real vertex would give a believable area of 100 in size.
    EXPECT_EQ(MedAreaPolig("A,B,C"), SemValor);
    EXPECT_EQ(AnaPtsFaltando, "B");
    EXPECT_TRUE(Linhas().contains("Ponto B inexistente"));
}
