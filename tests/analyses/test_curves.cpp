/*
 * Checks the curve routines: least-squares fits, the linear equation solver and the Bezier
 * subdivision. The fits and the solver run from tables of cases, and their failures are seen
 * twice, in the returned numbers and in the error messages caught by the message hook. The Bezier
 * tests compare point counts, end points and symmetry with values that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "analyses/geometry/curves.h"
#include "base/msg.h"

using namespace lumeno;

namespace {

const QString kErro = QString::fromUtf8("Erro na Solução do Sistema de Equações");

// Points from index 1, as the program numbers them.
std::vector<float> Um(std::initializer_list<float> v) {
    // Slot 0 is a filler that the routines do not count, so a vector of size n + 1 holds n points.
    std::vector<float> r{0.0f};
    r.insert(r.end(), v);
    return r;
}

class Curvas : public ::testing::Test {
protected:
    void SetUp() override { MsgTeste::Responder({}); }
    void TearDown() override { MsgTeste::Limpar(); }
    // Counts the messages caught since the last clear and, on the way, requires each one to be the
    // equation-system error with figure 3. Any other message fails the test even when the count is
    // right.
    int Erros() const {
        int n = 0;
        for (const MsgRegistro& r : MsgTeste::Registros()) {
            EXPECT_EQ(r.fig, "3");
            EXPECT_EQ(r.linhas, QStringList{kErro});
            ++n;
        }
        return n;
    }
};

struct CasoAjuste {
    const char* nome;
    std::vector<float> x, y;
    std::vector<float> esperado;  // a, b / a0..a2 / a0..a3
    int erros;
};

// The number of expected coefficients picks the fit: 2 for the line, 3 for the parabola, otherwise
// the cubic. The results start at 9, so the zeros expected from a failed fit must have been
// written by the routine and cannot be leftovers.
std::vector<float> Ajustar(const CasoAjuste& c) {
    const int n = static_cast<int>(c.x.size()) - 1;
    if (c.esperado.size() == 2) {
        float a = 9, b = 9;
        AjustReta(n, c.x, c.y, a, b);
        return {a, b};
    }
    if (c.esperado.size() == 3) {
        float a0 = 9, a1 = 9, a2 = 9;
        AjustParabola(n, c.x, c.y, a0, a1, a2);
        return {a0, a1, a2};
    }
    float a0 = 9, a1 = 9, a2 = 9, a3 = 9;
    AjustCubica(n, c.x, c.y, a0, a1, a2, a3);
    return {a0, a1, a2, a3};
}

}  // namespace

// The failing rows have too few points or too few distinct X values for their curve. The row with
// X = 0.1 matters because 0.1 has no exact binary form: sums over it may leave a tiny residue
// where whole numbers cancel to 0, and the fit must still fail.
TEST_F(Curvas, FitsTable) {
    const std::vector<CasoAjuste> casos = {
        {"line through three points", Um({0, 1, 2}), Um({1, 3, 5}), {1, 2}, 0},
        {"line with equal X fails", Um({2, 2, 2}), Um({1, 3, 5}), {0, 0}, 1},
        {"line of equal non-round X fails", Um({0.1f, 0.1f, 0.1f}), Um({1, 3, 5}), {0, 0}, 1},
        {"line of one point fails", Um({2}), Um({1}), {0, 0}, 1},
        {"line of no point fails", Um({}), Um({}), {0, 0}, 1},
        {"parabola x squared", Um({-1, 0, 1}), Um({1, 0, 1}), {0, 0, 1}, 0},
        {"parabola of two points fails", Um({0, 1}), Um({0, 1}), {0, 0, 0}, 1},
        {"cubic x cubed", Um({-1, 0, 1, 2}), Um({-1, 0, 1, 8}), {0, 0, 0, 1}, 0},
        {"cubic of equal X fails", Um({1, 1, 1, 1}), Um({0, 1, 2, 3}), {0, 0, 0, 0}, 1},
    };
    for (const CasoAjuste& c : casos) {
        SCOPED_TRACE(c.nome);
        // The message records outlive a case; without this clear, an error from one row would be
        // counted again in the next.
        MsgTeste::Registros().clear();
        const std::vector<float> r = Ajustar(c);
        for (std::size_t i = 0; i < r.size(); ++i) {
            EXPECT_NEAR(r[i], c.esperado[i], 1e-5f) << "coefficient " << i;
            EXPECT_TRUE(std::isfinite(r[i]));
        }
        EXPECT_EQ(Erros(), c.erros);
    }
}

// Here x(0) is the solver's status: -1 when solved, 0 when not. In the first row x1 + x2 = 3 and
// x1 - x2 = 1 give 2 and 1. The rows about row exchange have a solution, but the solver is
// expected to give up at a zero pivot, so reordering rows would change this contract.
TEST_F(Curvas, SolverTable) {
    struct CasoSis {
        const char* nome;
        std::vector<std::vector<float>> linhas;  // right-hand side first
        std::vector<float> esperado;             // x(0..n)
    };
    const std::vector<CasoSis> casos = {
        {"two equations", {{3, 1, 1}, {1, 1, -1}}, {-1, 2, 1}},
        {"one equation", {{6, 3}}, {-1, 2}},
        {"one equation with a zero coefficient", {{6, 0}}, {0, 7}},
        {"zero first pivot, no row exchange", {{1, 0, 1}, {2, 1, 1}}, {0, 7, 7}},
        {"last diagonal reduces to zero", {{2, 1, 1}, {4, 2, 2}}, {0, 7, 7}},
        {"rows 2 and 3 multiples of row 1", {{1, 1, 2, 3}, {2, 2, 4, 6}, {3, 3, 6, 9}}, {0, 7, 7, 7}},
        {"three equations", {{6, 1, 1, 1}, {0, 1, -1, 0}, {4, 1, 0, 1}}, {-1, 2, 2, 2}},
        {"a zero later pivot fails, no row exchange", {{4, 1, 1, 1}, {3, 1, 1, 2}, {6, 2, 3, 1}}, {0, 7, 7, 7}},
    };
    for (const CasoSis& c : casos) {
        SCOPED_TRACE(c.nome);
        MsgTeste::Registros().clear();
        const int n = static_cast<int>(c.linhas.size());
        MatrizSisEq a = NovaMatrizSisEq(n);
        for (int r = 1; r <= n; ++r)
            for (int k = 0; k <= n; ++k) a[r][k] = c.linhas[r - 1][k];
        // Filled with 7 so that a failed run can be seen to leave the unknowns untouched and write
        // only the status in x(0).
        std::vector<float> x(n + 1, 7.0f);
        ResolverSisEq(n, a, x);
        for (int k = 0; k <= n; ++k) EXPECT_NEAR(x[k], c.esperado[k], 1e-5f) << "x(" << k << ")";
        EXPECT_EQ(Erros(), c.esperado[0] == 0 ? 1 : 0);
    }
}

TEST_F(Curvas, BezierOfTwoPointsIsTheStraightSegment) {
    const std::vector<float> px = Um({0, 8}), py = Um({0, 4});
    int m = -1;
    std::vector<float> ox, oy;
    CalcCurvaBezier(px, py, 2, 4, m, ox, oy);
    // The output holds steps × (points - 1) + 1 points, since neighbouring spans share their
    // joint: 4 × 1 + 1 = 5 here.
    ASSERT_EQ(m, 5);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_NEAR(oy[i], ox[i] / 2, 1e-5f) << "on the segment, point " << i;
        if (i > 1) EXPECT_GT(ox[i], ox[i - 1]) << i;
    }
    EXPECT_EQ(ox[1], 0.0f);
    EXPECT_FLOAT_EQ(ox[3], 4.0f);
    EXPECT_FLOAT_EQ(oy[3], 2.0f);
    EXPECT_EQ(ox[5], 8.0f);
}

TEST_F(Curvas, BezierThroughThreePointsIsSymmetric) {
    // Rows of a two-dimensional table, as the tracing holds its lines.
    std::vector<std::vector<float>> X{{}, Um({0, 10, 20})}, Y{{}, Um({0, 10, 0})};
    int m = 0;
    std::vector<float> ox, oy;
    CalcCurvaBezier(1, 3, X, Y, 32, m, ox, oy);
    ASSERT_EQ(m, 65);
    EXPECT_EQ(ox[33], 10.0f);
    EXPECT_EQ(oy[33], 10.0f);
    EXPECT_EQ(ox[1], 0.0f);
    EXPECT_EQ(ox[65], 20.0f);
    for (int i = 1; i <= 32; ++i) {
        // The mirror of point i is 66 - i, around the middle point 33 at X = 10, so a pair of X
        // values adds up to 20.
        EXPECT_NEAR(ox[i] + ox[66 - i], 20.0f, 1e-4f) << i;
        EXPECT_NEAR(oy[i], oy[66 - i], 1e-4f) << i;
    }
    EXPECT_NEAR(oy[32], oy[34], 1e-5f) << "horizontal tangent at the middle point";
    EXPECT_LT(oy[32], 10.0f);
}

TEST_F(Curvas, BezierCountsAndStepsOutsideTheRuleGiveNoPoints) {
    const std::vector<float> px = Um({0, 1, 5}), py = Um({0, 2, 3});
    std::vector<float> ox, oy;
    // 0 and 1 are too small, 3 and 6 are not powers of two, and 64 is refused although it is one.
    for (int n : {0, 1, 3, 6, 64}) {
        int m = 9;
        CalcCurvaBezier(px, py, 3, n, m, ox, oy);
        EXPECT_EQ(m, 0) << "steps " << n;
    }
    int m = 9;
    CalcCurvaBezier(px, py, 1, 8, m, ox, oy);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(ox[1], 0.0f);
    CalcCurvaBezier(px, py, 0, 8, m, ox, oy);
    EXPECT_EQ(m, 0);
    // The vectors hold 3 usable points, so a count of 40 is cut to 3 and 2 steps per span give 2 ×
    // 2 + 1 = 5.
    CalcCurvaBezier(px, py, 40, 2, m, ox, oy);
    EXPECT_EQ(m, 5) << "a count beyond the arrays is cut to them";
    for (int i = 1; i <= m; ++i) EXPECT_TRUE(std::isfinite(ox[i]) && std::isfinite(oy[i]));
}

TEST_F(Curvas, HalvingASpanOfTwoWritesOnlyTheMiddle) {
    std::vector<float> bx(34, -1.0f), by(34, -1.0f);
    bx[1] = 0;
    by[1] = 0;
    bx[3] = 4;
    by[3] = 0;
    // Ends (0,0) and (4,0) with control points (1,2) and (3,2): the curve's middle is (P0 + 3·P1 +
    // 3·P2 + P3) / 8, so X = (0 + 3 + 9 + 4) / 8 = 2 and Y = (0 + 6 + 6 + 0) / 8 = 1.5. The -1
    // fill exposes a write outside the span.
    DividirBezier(bx, by, 1, 3, 1, 2, 3, 2);
    EXPECT_FLOAT_EQ(bx[2], 2.0f);
    EXPECT_FLOAT_EQ(by[2], 1.5f);
    EXPECT_EQ(bx[4], -1.0f);
    EXPECT_EQ(bx[0], -1.0f);
}
