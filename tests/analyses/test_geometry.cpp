/*
 * Runs the plane geometry routines on small worked cases and compares what they return and write.
 * Small adapters call a routine with literal arguments, give it local variables to write into, and
 * flatten its flag and outputs into one vector of floats, so a single loop can check a table of
 * unlike calls. Several adapters seed those variables with odd numbers such as -9, which lets a
 * case tell an output left alone from one set to zero. Three tests stand outside the table:
 * changes to the caller's line coefficients, the choice of equation for y, and a sweep of angles
 * round the circle.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

#include "analyses/geometry/geometry.h"

using namespace lumeno;

namespace {

// One case: a call whose outputs (flags as 1/0) are compared with the expected values.
struct CasoGeo {
    const char* nome;
    std::function<std::vector<float>()> calc;
    // In the order in which calc returns its outputs; the lengths must match too.
    std::vector<float> esperado;
};

float F(bool b) { return b ? 1.0f : 0.0f; }

std::vector<float> Bissetriz(float a1, float b1, float c1, float a2, float b2, float c2, float d) {
    // The parallel case expects 0, 0 for xi, yi but 42, 43 for bx, by: the routine clears the
    // crossing even when it fails, and leaves the bisector point as the caller had it.
    float xi = -9, yi = -9, bx = 42, by = 43;
    const bool ok = CalcPtBissetriz(a1, b1, c1, a2, b2, c2, d, xi, yi, bx, by);
    return {F(ok), xi, yi, bx, by};
}

// The ends are taken by value because the routine moves them in place, and the copies carry the
// result back. The kept half is a*x + b*y <= c: cutting (0,0)-(10,0) with x = 5 moves the outer
// end to (5,0). With (6,0)-(9,3) both ends lie outside, so both land where the extended segment y
// = x - 6 meets x = 5, at (5,-1), and the flag is 0.
std::vector<float> Cortar(float x1, float y1, float x2, float y2, float a, float b, float c) {
    const bool ok = CortarSegmReta(x1, y1, x2, y2, a, b, c);
    return {F(ok), x1, y1, x2, y2};
}

// A -9 in the result means that no crossing was written. Collinear overlaps and zero-length
// segments expect that, while a mere touch at one end counts as a crossing.
std::vector<float> Cruz(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4) {
    float xi = -9, yi = -9;
    const bool ok = VerifCruzSegm(x1, y1, x2, y2, x3, y3, x4, y4, xi, yi);
    return {F(ok), xi, yi};
}

// An open square outline (0,0) (10,0) (10,10) (0,10), index 0 unused.
const std::array<float, 5> kQx{0, 0, 10, 10, 0};
// Edge i runs from vertex i to vertex i + 1, so edge 4 is the closing side from (0,10) back to
// (0,0).
const std::array<float, 5> kQy{0, 0, 0, 10, 10};

// n is passed on as it is, since 99 is itself a case: the routine has to limit it to the four
// vertices held here, and then still finds edge 4 at (0,5). The -1 in lado must turn into 0 when
// nothing crosses, whereas xi and yi keep their -9.
std::vector<float> Polig(float x1, float y1, float x2, float y2, int n, bool fechado) {
    int lado = -1;
    float xi = -9, yi = -9;
    const bool ok = LocCruzPolig(x1, y1, x2, y2, n, kQx, kQy, fechado, lado, xi, yi);
    return {F(ok), static_cast<float>(lado), xi, yi};
}

// Lines are given as a*x + b*y = c. Parallel ones must return 0 and also reset x and y to 0. One
// case has the products 1 * 1 and 0.33333334 * 3, which are equal only once rounded to float; a
// determinant taken in double would report a far-off crossing instead.
std::vector<float> Inters(float a1, float b1, float c1, float a2, float b2, float c2) {
    float x = -9, y = -9;
    const float r = CalcIntersRetas(a1, b1, c1, a2, b2, c2, x, y);
    return {r, x, y};
}

std::vector<float> RetaNorm(float x1, float y1, float x2, float y2) {
    // These have no starting values, so the routine must write all three even for equal points.
    // Direction matters: going right along y = 0 gives b = -1, which is why points above that line
    // have negative distances.
    float a, b, c;
    CalcRetaPPNorm(x1, y1, x2, y2, a, b, c);
    return {a, b, c};
}

const std::vector<CasoGeo>& Casos() {
    static const std::vector<CasoGeo> casos = {
        {"angle (0,5)", [] { return std::vector<float>{CalcAngVetor(0, 5)}; }, {90}},
        {"angle (0,-5)", [] { return std::vector<float>{CalcAngVetor(0, -5)}; }, {270}},
        {"angle of the zero vector", [] { return std::vector<float>{CalcAngVetor(0, 0)}; }, {270}},
        {"angle (-1,0)", [] { return std::vector<float>{CalcAngVetor(-1, 0)}; }, {180}},
        {"angle (1,1)", [] { return std::vector<float>{CalcAngVetor(1, 1)}; }, {45}},
        {"angle (1,-1)", [] { return std::vector<float>{CalcAngVetor(1, -1)}; }, {315}},
        {"angle (-1,-1)", [] { return std::vector<float>{CalcAngVetor(-1, -1)}; }, {225}},
        {"angle a hair below +x stays under 360",
         [] { return std::vector<float>{CalcAngVetor(1, -1e-8f)}; }, {0}},
        {"line (0,0)-(1,0) normalised", [] { return RetaNorm(0, 0, 1, 0); }, {0, -1, 0}},
        {"line through equal points", [] { return RetaNorm(3, 4, 3, 4); }, {0, 0, 0}},
        {"distance of (0,1) from y=0 rightward", [] { return std::vector<float>{CalcDistPtReta(0, 0, 1, 0, 0, 1)}; }, {-1}},
        {"distance of (0,-1) from y=0 rightward", [] { return std::vector<float>{CalcDistPtReta(0, 0, 1, 0, 0, -1)}; }, {1}},
        {"distance from a zero segment's line", [] { return std::vector<float>{CalcDistPtReta(2, 2, 2, 2, 5, 6)}; }, {0}},
        {"x=1 and y=2 meet at (1,2)", [] { return Inters(1, 0, 1, 0, 1, 2); }, {1, 1, 2}},
        {"identical lines are parallel", [] { return Inters(1, 2, 3, 1, 2, 3); }, {0, 0, 0}},
        {"products equal only as Singles", [] { return Inters(1, 3, 0, 0.33333334f, 1, 5); }, {0, 0, 0}},
        {"unit vector of (3,4)", [] { float u, v; CalcVersor(3, 4, u, v); return std::vector<float>{u, v}; }, {0.6f, 0.8f}},
        {"unit vector of zero", [] { float u = 7, v = 7; CalcVersor(0, 0, u, v); return std::vector<float>{u, v}; }, {0, 0}},
        {"length (3,4)", [] { return std::vector<float>{GetComprVetor(3, 4)}; }, {5}},
        {"distance of points", [] { return std::vector<float>{CalcDistPP(1, 1, 4, 5), CalcDistPontos(1, 1, 4, 5)}; }, {5, 5}},
        {"rotate (1,0) by (0,2)", [] { float x = 1, y = 0; RodarVetor(x, y, 0, 2); return std::vector<float>{x, y}; }, {0, 1}},
        {"rotate by a zero vector", [] { float x = 3, y = 4; RodarVetor(x, y, 0, 0); return std::vector<float>{x, y}; }, {0, 0}},
        {"projection inside and at the ends",
         [] {
             // Feet at 0 and at 10 count as inside, -0.1 and 10.1 do not: both ends of the range
             // are inclusive.
             return std::vector<float>{F(VerifProjSegm(0, 0, 10, 0, 0, 5)), F(VerifProjSegm(0, 0, 10, 0, 10, 5)),
                                       F(VerifProjSegm(0, 0, 10, 0, -0.1f, 5)), F(VerifProjSegm(0, 0, 10, 0, 10.1f, 5))};
         },
         {1, 1, 0, 0}},
        {"projection on a zero segment", [] { return std::vector<float>{F(VerifProjSegm(2, 2, 2, 2, 2, 2))}; }, {0}},
        {"segment distance beyond the end is signed", [] { return std::vector<float>{CalcDistPtSegm(0, 0, 10, 0, 13, 4)}; }, {-5}},
        {"segment distance beside it", [] { return std::vector<float>{CalcDistPtSegm(0, 0, 10, 0, 4, -3)}; }, {3}},
        {"distance from a zero segment", [] { return std::vector<float>{CalcDistPtSegm(2, 2, 2, 2, 5, 6)}; }, {5}},
        {"segments cross", [] { return Cruz(0, 0, 10, 0, 5, -5, 5, 5); }, {1, 5, 0}},
        {"touching with one end crosses", [] { return Cruz(0, 0, 10, 0, 5, 0, 5, 5); }, {1, 5, 0}},
        {"collinear segments do not cross", [] { return Cruz(0, 0, 10, 0, 2, 0, 8, 0); }, {0, -9, -9}},
        {"a zero segment never crosses", [] { return Cruz(2, 2, 2, 2, 0, 0, 5, 5); }, {0, -9, -9}},
        {"a zero segment is never crossed", [] { return Cruz(0, 0, 5, 5, 2, 2, 2, 2); }, {0, -9, -9}},
        {"open outline: closing side not tested", [] { return Polig(-5, 5, 5, 5, 4, false); }, {0, 0, -9, -9}},
        {"closed outline: closing side is edge 4", [] { return Polig(-5, 5, 5, 5, 4, true); }, {1, 4, 0, 5}},
        {"first crossing edge wins", [] { return Polig(5, -5, 5, 15, 4, false); }, {1, 1, 5, 0}},
        {"outline of no vertex", [] { return Polig(-5, 5, 5, 5, 0, true); }, {0, 0, -9, -9}},
        {"outline of one vertex", [] { return Polig(-5, 0, 5, 0, 1, true); }, {0, 0, -9, -9}},
        {"count beyond the arrays is cut", [] { return Polig(-5, 5, 5, 5, 99, true); }, {1, 4, 0, 5}},
        {"clip: the outer end moves", [] { return Cortar(0, 0, 10, 0, 1, 0, 5); }, {1, 0, 0, 5, 0}},
        {"clip: the first end outside moves", [] { return Cortar(10, 0, 0, 0, 1, 0, 5); }, {1, 5, 0, 0, 0}},
        {"clip: inside stays", [] { return Cortar(0, 0, 4, 3, 1, 0, 5); }, {1, 0, 0, 4, 3}},
        {"clip: an end on the line stays", [] { return Cortar(5, 1, 0, 0, 1, 0, 5); }, {1, 5, 1, 0, 0}},
        {"clip: wholly outside is False", [] { return Cortar(6, 0, 9, 3, 1, 0, 5); }, {0, 5, -1, 5, -1}},
        {"clip: parallel and outside keeps both ends", [] { return Cortar(6, 0, 6, 9, 1, 0, 5); }, {0, 6, 0, 6, 9}},
        {"clip: parallel and inside keeps both ends", [] { return Cortar(1, 0, 1, 9, 1, 0, 5); }, {1, 1, 0, 1, 9}},
        {"clip: zero segment outside stays", [] { return Cortar(7, 7, 7, 7, 1, 0, 5); }, {0, 7, 7, 7, 7}},
        {"bisector of the axes", [] { return Bissetriz(0, -1, 0, 1, 0, 0, 10); }, {1, 0, 0, 7.071068f, 7.071068f}},
        {"parallel bisector leaves bx, by", [] { return Bissetriz(0, 1, 0, 0, 1, 3, 10); }, {0, 0, 0, 42, 43}},
    };
    return casos;
}

}  // namespace

TEST(PlaneGeometry, TableOfCases) {
    for (const CasoGeo& c : Casos()) {
        SCOPED_TRACE(c.nome);
        const std::vector<float> r = c.calc();
        // A mismatch ends the whole test, because the loop below indexes both vectors by the size
        // of r.
        ASSERT_EQ(r.size(), c.esperado.size());
        // From 32 upward neighbouring floats are further apart than 2e-6, so angles such as 45 or
        // 315 have to match exactly; 7.071068 still has a few float steps of slack.
        for (std::size_t i = 0; i < r.size(); ++i) EXPECT_NEAR(r[i], c.esperado[i], 2e-6f) << "output " << i;
    }
}

TEST(PlaneGeometry, BisectorNormalisesTheCallersLines) {
    // Named variables, as the routine changes the coefficients in place: each line is divided by
    // the length of its normal, 2 and 3 here, and keeps its sign.
    float a1 = 0, b1 = -2, c1 = 0, a2 = 3, b2 = 0, c2 = 0, xi, yi, bx, by;
    ASSERT_TRUE(CalcPtBissetriz(a1, b1, c1, a2, b2, c2, 1, xi, yi, bx, by));
    EXPECT_FLOAT_EQ(b1, -1);
    EXPECT_FLOAT_EQ(a2, 1);
}

TEST(PlaneGeometry, CrossingTakesYFromTheLineWithTheLargerB) {
    // Both lines pass through (2, 3); y from the second (|B2| >= |B1|, ties included).
    float x, y;
    ASSERT_EQ(CalcIntersRetas(1, 1, 5, 1, -1, -1, x, y), 1.0f);
    EXPECT_FLOAT_EQ(x, 2);
    EXPECT_FLOAT_EQ(y, 3);
    // With b2 = 0 the second line is x = 2 and cannot give y, so it must come from the first: (14
    // - 1 * 2) / 4 = 3.
    ASSERT_EQ(CalcIntersRetas(1, 4, 14, 1, 0, 2, x, y), 1.0f);
    EXPECT_FLOAT_EQ(x, 2);
    EXPECT_FLOAT_EQ(y, 3);
}

TEST(PlaneGeometry, AnglesStayInTheirRangeAllRound) {
    for (int k = 0; k < 3600; ++k) {
        const double r = k * M_PI / 1800.0;
        const float a = CalcAngVetor(static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r)));
        ASSERT_GE(a, 0.0f) << k;
        // The upper bound is exclusive: a full turn has to come back as 0, not 360.
        ASSERT_LT(a, 360.0f) << k;
    }
}
