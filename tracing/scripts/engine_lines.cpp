// The tracing engine's line and angle operations: segments between landmarks, to a
// midpoint, between crossings, perpendiculars, parallels, projections on a bisector, the
// arc about a vertex and the angle value.
#include "tracing/scripts/engine.h"

#include "analyses/geometry/geometry.h"

#include <cmath>

namespace lumeno {
namespace {

// The unit normal (A, B) on the right of l1 -> l2 and C of the line through them.
struct Reta {
    // The line is the set of points with A·x + B·y = C, and its direction from l1 to l2 is (-B,
    // A). For the line y = 2 run towards positive x, A = 0, B = -1 and C = -2.
    float A = 0, B = 0, C = 0;
};

Reta RetaNorm(float x1, float y1, float x2, float y2) {
    Reta r;
    CalcRetaPPNorm(x1, y1, x2, y2, r.A, r.B, r.C);
    return r;
}

// C of the line of normal (A, B) through (x, y).
float CPor(const Reta& r, float x, float y) {
    // Parallel lines share A and B, so this one number is enough to move a line through another
    // point. The products are summed in double and rounded once.
    return static_cast<float>(static_cast<double>(r.A) * x + static_cast<double>(r.B) * y);
}

// Foot of the perpendicular from (x, y) onto the line A·x + B·y = c (A, B unit).
void Pe(const Reta& r, float c, float x, float y, float& fx, float& fy) {
    // s is the signed distance from the line, positive on the side the normal points to, which
    // holds only while (A, B) has length 1. With A = 0, B = -1, c = 0 the point (3, 5) gives s =
    // -5 and the foot (3, 0).
    const double s = static_cast<double>(r.A) * x + static_cast<double>(r.B) * y - c;
    fx = static_cast<float>(x - s * r.A);
    fy = static_cast<float>(y - s * r.B);
}

// Nearly parallel lines cross very far away, and such a crossing is not worth drawing to. The
// finite tests are needed on their own because a comparison with NaN is false and would let it
// pass.
bool Longe(float x, float y) {
    return !std::isfinite(x) || !std::isfinite(y) || std::fabs(x) >= 500 || std::fabs(y) >= 500;
}

// Moves the coordinate a by the signed distance k along d, one component of a direction.
float Mais(float a, float k, float d) { return static_cast<float>(a + static_cast<double>(k) * d); }

}  // namespace

// The ends are passed by value, so the caller's points stay as measured while these copies are
// lengthened. (0, 0) to (10, 0) with extensions 2 and 3 is drawn from (-2, 0) to (13, 0); a
// negative extension shortens.
void MotorTraco::SegmentoLongo(const QString& pdr, float x1, float y1, float x2, float y2,
                               float extAntes, float extDepois) {
    EstenderReta(x1, y1, x2, y2, extAntes, extDepois);
    DrawTraReta(pdr, x1, y1, x2, y2);
}

// Both extents are signed distances from the same point along (a, b). A stroke that should begin
// behind the point therefore needs a negative ext1, which is why callers negate their first
// extension.
void MotorTraco::TracoAoLongo(const QString& pdr, float x, float y, float a, float b, float ext1, float ext2) {
    DrawTraReta(pdr, Mais(x, ext1, a), Mais(y, ext1, b), Mais(x, ext2, a), Mais(y, ext2, b));
}

void MotorTraco::SegmentoPes(const QString& pdr, float k1x, float k1y, float k2x, float k2y, float extAntes,
                             float extDepois, float a, float b) {
    // Two equal feet give no direction to extend along, so the stroke is then laid along the (a,
    // b) supplied by the caller: extAntes towards (a, b), extDepois away from it.
    if (k1x != k2x || k1y != k2y)
        SegmentoLongo(pdr, k1x, k1y, k2x, k2y, extAntes, extDepois);
    else
        TracoAoLongo(pdr, k1x, k1y, a, b, extAntes, -extDepois);
}

// --- Script-facing forms -----------------------------------------------------------------------

void MotorTraco::DrwTraRetaPP(const QString& p1, const QString& p2, float extAntes, float extDepois,
                              const QString& pdr, const QString& cot) {
    // The forms in this group mark the call with the script's own arguments and then draw from X()
    // and Y(). The Tracar counterparts do no marking, so they can be run on other coordinate
    // arrays without adding a mark.
    Marca("DrwTraRetaPP", p1, p2, extAntes, extDepois, pdr, cot);
    TracarRetaPP(X(), Y(), p1, p2, extAntes, extDepois, pdr, cot);
}

void MotorTraco::DrwTraRetaPtMedio(const QString& p, const QString& m1, const QString& m2,
                                   float extAntes, float extDepois, const QString& pdr,
                                   const QString& cot) {
    Marca("DrwTraRetaPtMedio", p, m1, m2, extAntes, extDepois, pdr, cot);
    TracarRetaPtMedio(X(), Y(), p, m1, m2, extAntes, extDepois, pdr, cot);
}

void MotorTraco::DrwTraRetaInters(const QString& a, const QString& b, const QString& c1,
                                  const QString& c2, const QString& d1, const QString& d2,
                                  float extAntes, float extDepois, const QString& pdr,
                                  const QString& cot) {
    Marca("DrwTraRetaInters", a, b, c1, c2, d1, d2, extAntes, extDepois, pdr, cot);
    TracarRetaInters(X(), Y(), a, b, c1, c2, d1, d2, extAntes, extDepois, pdr, cot);
}

void MotorTraco::DrwTraPerpPt(const QString& l1, const QString& l2, const QString& p, float extAntes,
                              float extDepois, const QString& pdr, const QString& cot) {
    Marca("DrwTraPerpPt", l1, l2, p, extAntes, extDepois, pdr, cot);
    TracarPerpPt(X(), Y(), l1, l2, p, extAntes, extDepois, pdr, cot);
}

// The extents are named by side: extDir is measured to the right of the direction l1 to l2 and
// extEsq to the left, so swapping l1 and l2 swaps the sides.
void MotorTraco::DrwTraPerpNorm(const QString& l1, const QString& l2, const QString& p, float extDir,
                                float extEsq, const QString& pdr, const QString& cot) {
    Marca("DrwTraPerpNorm", l1, l2, p, extDir, extEsq, pdr, cot);
    TracarPerpNorm(X(), Y(), l1, l2, p, extDir, extEsq, pdr, cot);
}

void MotorTraco::DrwTraParalPerp(const QString& l1, const QString& l2, const QString& f,
                                 const QString& p, float extAntes, float extDepois,
                                 const QString& pdr, const QString& cot) {
    Marca("DrwTraParalPerp", l1, l2, f, p, extAntes, extDepois, pdr, cot);
    TracarParalPerp(X(), Y(), l1, l2, f, p, extAntes, extDepois, pdr, cot);
}

void MotorTraco::DrwTraParalCruz(const QString& l1, const QString& l2, const QString& c1,
                                 const QString& c2, const QString& p, float extK, float extP,
                                 const QString& pdr, const QString& cot) {
    Marca("DrwTraParalCruz", l1, l2, c1, c2, p, extK, extP, pdr, cot);
    TracarParalCruz(X(), Y(), l1, l2, c1, c2, p, extK, extP, pdr, cot);
}

void MotorTraco::DrwTraParalPP(const QString& l1, const QString& l2, const QString& q1,
                               const QString& q2, const QString& p, float extAntes, float extDepois,
                               const QString& pdr, const QString& cot) {
    Marca("DrwTraParalPP", l1, l2, q1, q2, p, extAntes, extDepois, pdr, cot);
    TracarParalPP(X(), Y(), l1, l2, q1, q2, p, extAntes, extDepois, pdr, cot);
}

void MotorTraco::DrwTraOrtogPP(const QString& l1, const QString& l2, const QString& q1,
                               const QString& q2, const QString& p, float extAntes, float extDepois,
                               const QString& pdr, const QString& cot) {
    Marca("DrwTraOrtogPP", l1, l2, q1, q2, p, extAntes, extDepois, pdr, cot);
    TracarOrtogPP(X(), Y(), l1, l2, q1, q2, p, extAntes, extDepois, pdr, cot);
}

void MotorTraco::DrwTraProjBissetriz(const QString& a1, const QString& a2, const QString& b1,
                                     const QString& b2, const QString& p, const QString& q,
                                     float extAntes, float extDepois, const QString& pdr,
                                     const QString& cot) {
    Marca("DrwTraProjBissetriz", a1, a2, b1, b2, p, q, extAntes, extDepois, pdr, cot);
    TracarProjBissetriz(X(), Y(), a1, a2, b1, b2, p, q, extAntes, extDepois, pdr, cot);
}

void MotorTraco::DrwTraArcoAng(const QString& v, const QString& r1, const QString& r2,
                               const QString& de, const QString& ate, float grausAntes,
                               float grausDepois, const QString& pdr, const QString& cot) {
    Marca("DrwTraArcoAng", v, r1, r2, de, ate, grausAntes, grausDepois, pdr, cot);
    TracarArcoAng(X(), Y(), v, r1, r2, de, ate, grausAntes, grausDepois, pdr, cot);
}

void MotorTraco::DrwTraAngulo(const QString& a1, const QString& a2, const QString& b1,
                              const QString& b2, const QString& p0, float norma, float desvio,
                              float raio, float angLeg) {
    Marca("DrwTraAngulo", a1, a2, b1, b2, p0, norma, desvio, raio, angLeg);
    TracarAngulo(X(), Y(), a1, a2, b1, b2, p0, norma, desvio, raio, angLeg);
}

// --- Primitives --------------------------------------------------------------------------------

void MotorTraco::TracarRetaPP(Pts X, Pts Y, const QString& p1, const QString& p2, float extAntes,
                              float extDepois, const QString& pdr, const QString& cot) {
    const Ponto P = Pt(X, Y, p1), Q = Pt(X, Y, p2);
    // The value is taken between the landmarks themselves, so the extensions change the drawn line
    // but not the number shown.
    DrawTraCotaDistPm(cot, "A", P.x, P.y, Q.x, Q.y);
    SegmentoLongo(pdr, P.x, P.y, Q.x, Q.y, extAntes, extDepois);
}

void MotorTraco::TracarRetaPtMedio(Pts X, Pts Y, const QString& p, const QString& m1,
                                   const QString& m2, float extAntes, float extDepois,
                                   const QString& pdr, const QString& cot) {
    const Ponto P = Pt(X, Y, p), M1 = Pt(X, Y, m1), M2 = Pt(X, Y, m2);
    const float qx = static_cast<float>((static_cast<double>(M1.x) + M2.x) / 2);
    const float qy = static_cast<float>((static_cast<double>(M1.y) + M2.y) / 2);
    // The midpoint is used only for this drawing; unlike NovoPtMedia, no landmark is registered
    // for it.
    DrawTraCotaDistPm(cot, "A", P.x, P.y, qx, qy);
    SegmentoLongo(pdr, P.x, P.y, qx, qy, extAntes, extDepois);
}

void MotorTraco::TracarRetaInters(Pts X, Pts Y, const QString& a, const QString& b,
                                  const QString& c1, const QString& c2, const QString& d1,
                                  const QString& d2, float extAntes, float extDepois,
                                  const QString& pdr, const QString& cot) {
    const Ponto A = Pt(X, Y, a), B = Pt(X, Y, b);
    // A pair counts as absent only when both of its codes are empty. The lookups are skipped for
    // an absent pair, since Pt would report an empty code as missing.
    const bool comC = !(c1.isEmpty() && c2.isEmpty()), comD = !(d1.isEmpty() && d2.isEmpty());
    Ponto C1, C2, D1, D2;
    if (comC) {
        C1 = Pt(X, Y, c1);
        C2 = Pt(X, Y, c2);
    }
    if (comD) {
        D1 = Pt(X, Y, d1);
        D2 = Pt(X, Y, d2);
    }
    Ponto P = A;
    // Without the first pair the segment starts at a; without the second it ends at b. For a = (0,
    // 0), b = (10, 0) and crossing lines x = 2 and x = 7, it runs from (2, 0) to (7, 0).
    if (comC) CalcIntersRetasPP(A.x, A.y, B.x, B.y, C1.x, C1.y, C2.x, C2.y, P.x, P.y);
    // This has to come before the second crossing, which uses P as a point of its line. Leaving
    // here drops the dimension value as well as the segment.
    if (Longe(P.x, P.y)) return;
    Ponto Q = B;
    // P already lies on the line a to b, so the line P to b is the same one.
    if (comD) CalcIntersRetasPP(P.x, P.y, B.x, B.y, D1.x, D1.y, D2.x, D2.y, Q.x, Q.y);
    DrawTraCotaDistPm(cot, "A", P.x, P.y, Q.x, Q.y);
    SegmentoLongo(pdr, P.x, P.y, Q.x, Q.y, extAntes, extDepois);
}

void MotorTraco::TracarPerpPt(Pts X, Pts Y, const QString& l1, const QString& l2, const QString& p,
                              float extAntes, float extDepois, const QString& pdr,
                              const QString& cot) {
    const Ponto L1 = Pt(X, Y, l1), L2 = Pt(X, Y, l2), P = Pt(X, Y, p);
    // Coincident points define no perpendicular. Two unknown codes also end here, because Pt gives
    // both of them the point in slot 0.
    if (L1.x == L2.x && L1.y == L2.y) return;
    const Reta r = RetaNorm(L1.x, L1.y, L2.x, L2.y);
    float fx, fy;
    Pe(r, r.C, P.x, P.y, fx, fy);
    DrawTraCotaDistPm(cot, "A", fx, fy, P.x, P.y);
    // When p lies practically on the line, the short stretch from foot to p gives no dependable
    // direction. The stroke then follows the line's normal: extAntes to the left of l1 to l2 and
    // extDepois to the right.
    if (CalcDistPP(fx, fy, P.x, P.y) > 0.1f) {
        SegmentoLongo(pdr, fx, fy, P.x, P.y, extAntes, extDepois);
    } else {
        TracoAoLongo(pdr, fx, fy, r.A, r.B, -extAntes, extDepois);
    }
}

void MotorTraco::TracarPerpNorm(Pts X, Pts Y, const QString& l1, const QString& l2, const QString& p,
                                float extDir, float extEsq, const QString& pdr, const QString& cot) {
    const Ponto L1 = Pt(X, Y, l1), L2 = Pt(X, Y, l2), P = Pt(X, Y, p);
    if (L1.x == L2.x && L1.y == L2.y) return;
    const Reta r = RetaNorm(L1.x, L1.y, L2.x, L2.y);
    float fx, fy;
    Pe(r, r.C, P.x, P.y, fx, fy);
    // The value is measured from p to the foot, the reverse of TracarPerpPt. A positive shift of
    // the text therefore moves it towards the line here and towards p there.
    DrawTraCotaDistPm(cot, "A", P.x, P.y, fx, fy);
    // The length depends on the two extents alone, not on how far p is. With l1 to l2 along
    // positive x, foot (4, 0), extDir 2 and extEsq 5, the stroke runs from (4, 5) to (4, -2).
    TracoAoLongo(pdr, fx, fy, r.A, r.B, -extEsq, extDir);
}

void MotorTraco::TracarParalPerp(Pts X, Pts Y, const QString& l1, const QString& l2,
                                 const QString& f, const QString& p, float extAntes,
                                 float extDepois, const QString& pdr, const QString& cot) {
    const Ponto L1 = Pt(X, Y, l1), L2 = Pt(X, Y, l2), F = Pt(X, Y, f), P = Pt(X, Y, p);
    const Reta r = RetaNorm(L1.x, L1.y, L2.x, L2.y);
    float kx, ky;
    // CPor shifts the line l1-l2 until it passes through p, and f is then projected onto it. With
    // l1-l2 horizontal, p = (8, 3) and f = (2, 10), the foot is (2, 3) and the segment runs from
    // there to p.
    Pe(r, CPor(r, P.x, P.y), F.x, F.y, kx, ky);
    if (Longe(kx, ky)) return;
    DrawTraCotaDistPm(cot, "A", kx, ky, P.x, P.y);
    SegmentoLongo(pdr, kx, ky, P.x, P.y, extAntes, extDepois);
}

void MotorTraco::TracarParalCruz(Pts X, Pts Y, const QString& l1, const QString& l2,
                                 const QString& c1, const QString& c2, const QString& p, float extK,
                                 float extP, const QString& pdr, const QString& cot) {
    const Ponto L1 = Pt(X, Y, l1), L2 = Pt(X, Y, l2), C1 = Pt(X, Y, c1), C2 = Pt(X, Y, c2),
                P = Pt(X, Y, p);
    const Reta r = RetaNorm(L1.x, L1.y, L2.x, L2.y);
    const Reta c = RetaNorm(C1.x, C1.y, C2.x, C2.y);
    float kx, ky;
    // A return of 0 means there is no usable crossing, so kx and ky must not be read after it.
    // Longe then drops crossings that exist but lie too far out.
    if (CalcIntersRetas(r.A, r.B, CPor(r, P.x, P.y), c.A, c.B, c.C, kx, ky) == 0.0f) return;
    if (Longe(kx, ky)) return;
    // Positive extensions move the crossing's end forwards along l1 to l2 and p's end backwards.
    // With that direction along positive x, crossing (9, 3), p = (4, 3), extK 1 and extP 2, the
    // line runs from (10, 3) to (2, 3).
    DrawTraCotaDistPm(cot, "A", kx, ky, P.x, P.y);
    // d = (-B, A), the direction of l1 to l2.
    DrawTraReta(pdr, Mais(kx, extK, -r.B), Mais(ky, extK, r.A), Mais(P.x, -extP, -r.B),
                Mais(P.y, -extP, r.A));
}

void MotorTraco::TracarParalPP(Pts X, Pts Y, const QString& l1, const QString& l2,
                               const QString& q1, const QString& q2, const QString& p,
                               float extAntes, float extDepois, const QString& pdr,
                               const QString& cot) {
    const Ponto L1 = Pt(X, Y, l1), L2 = Pt(X, Y, l2), Q1 = Pt(X, Y, q1), Q2 = Pt(X, Y, q2),
                P = Pt(X, Y, p);
    const Reta r = RetaNorm(L1.x, L1.y, L2.x, L2.y);
    // One c serves both feet, which puts them on the same parallel through p.
    const float c = CPor(r, P.x, P.y);
    float k1x, k1y, k2x, k2y;
    Pe(r, c, Q1.x, Q1.y, k1x, k1y);
    Pe(r, c, Q2.x, Q2.y, k2x, k2y);
    DrawTraCotaDistPm(cot, "A", Q1.x, Q1.y, k1x, k1y);
    DrawTraCotaDistPm(cot, "B", Q2.x, Q2.y, k2x, k2y);
    // This third value is the separation of q1 and q2 measured along l1-l2. With the parallel at y
    // = 3, q1 = (1, 5) and q2 = (7, 9), the distances A, B and C are 2, 6 and 6, shown as 20, 60
    // and 60.
    DrawTraCotaDistPm(cot, "C", k1x, k1y, k2x, k2y);
    SegmentoPes(pdr, k1x, k1y, k2x, k2y, extAntes, extDepois, r.A, r.B);
}

void MotorTraco::TracarOrtogPP(Pts X, Pts Y, const QString& l1, const QString& l2,
                               const QString& q1, const QString& q2, const QString& p,
                               float extAntes, float extDepois, const QString& pdr,
                               const QString& cot) {
    const Ponto L1 = Pt(X, Y, l1), L2 = Pt(X, Y, l2), Q1 = Pt(X, Y, q1), Q2 = Pt(X, Y, q2),
                P = Pt(X, Y, p);
    const Reta r = RetaNorm(L1.x, L1.y, L2.x, L2.y);
    // The perpendicular through p runs along n = (A, B): its own normal is d = (-B, A).
    const Reta perp{-r.B, r.A, 0.0f};
    // The C inside perp stays 0 and is not read; the c computed here is what places the line
    // through p, and it is the one handed to Pe.
    const float c = CPor(perp, P.x, P.y);
    float k1x, k1y, k2x, k2y;
    Pe(perp, c, Q1.x, Q1.y, k1x, k1y);
    Pe(perp, c, Q2.x, Q2.y, k2x, k2y);
    // The feet differ only across l1-l2. With that line horizontal, p = (4, 0), q1 = (1, 5) and q2
    // = (7, 9), the feet are (4, 5) and (4, 9), and the distance 4 is shown as 40.
    DrawTraCotaDistPm(cot, "A", k1x, k1y, k2x, k2y);
    // (r.A, r.B) is the direction this perpendicular runs in, so coincident feet still give a
    // stroke along it.
    SegmentoPes(pdr, k1x, k1y, k2x, k2y, extAntes, extDepois, r.A, r.B);
}

void MotorTraco::TracarProjBissetriz(Pts X, Pts Y, const QString& a1, const QString& a2,
                                     const QString& b1, const QString& b2, const QString& p,
                                     const QString& q, float extAntes, float extDepois,
                                     const QString& pdr, const QString& cot) {
    const Ponto A1 = Pt(X, Y, a1), A2 = Pt(X, Y, a2), B1 = Pt(X, Y, b1), B2 = Pt(X, Y, b2),
                P = Pt(X, Y, p), Q = Pt(X, Y, q);
    Reta a = RetaNorm(A1.x, A1.y, A2.x, A2.y), b = RetaNorm(B1.x, B1.y, B2.x, B2.y);
    float kx, ky, bx, by;
    // (kx, ky) anchors the bisector: the feet are computed from it and the extents are counted
    // from it. When the call yields no point, nothing is drawn.
    if (!CalcPtBissetriz(a.A, a.B, a.C, b.A, b.B, b.C, 1.0f, kx, ky, bx, by)) return;
    // The bisector's direction, the sum of the two unit directions.
    float ux, uy;
    // The order of the codes matters, since reversing one line turns this sum into the other
    // bisector, at right angles. Directions (1, 0) and (0, 1) give about (0.707, 0.707); with the
    // crossing at the origin, p = (4, 0) then has its foot at (2, 2).
    CalcVersor(-(a.B + b.B), a.A + b.A, ux, uy);
    // Feet on the bisector: its normal is (uy, -ux).
    const Reta bis{uy, -ux, 0.0f};
    const float c = CPor(bis, kx, ky);
    float fpx, fpy, fqx, fqy;
    Pe(bis, c, P.x, P.y, fpx, fpy);
    Pe(bis, c, Q.x, Q.y, fqx, fqy);
    DrawTraCotaDistPm(cot, "A", P.x, P.y, fpx, fpy);
    DrawTraCotaDistPm(cot, "B", Q.x, Q.y, fqx, fqy);
    DrawTraCotaDistPm(cot, "C", fpx, fpy, fqx, fqy);
    // The bisector is drawn from extAntes behind the anchor to extDepois ahead of it. The two
    // joining lines that follow end exactly at the feet and the landmarks and take no extension.
    TracoAoLongo(pdr, kx, ky, ux, uy, -extAntes, extDepois);
    DrawTraReta(pdr, fpx, fpy, P.x, P.y);
    DrawTraReta(pdr, fqx, fqy, Q.x, Q.y);
}

void MotorTraco::TracarArcoAng(Pts X, Pts Y, const QString& v, const QString& r1, const QString& r2,
                               const QString& de, const QString& ate, float grausAntes,
                               float grausDepois, const QString& pdr, const QString& cot) {
    const Ponto V = Pt(X, Y, v), R1 = Pt(X, Y, r1), R2 = Pt(X, Y, r2), Pf = Pt(X, Y, de),
                Pa = Pt(X, Y, ate);
    // Three angles are offered about v: M from de to r1, N from r1 to ate, and O the whole from de
    // to ate. Those whose key is missing from cot are not drawn.
    DrawTraCotaAngPm(cot, "M", V.x, V.y, Pf.x, Pf.y, V.x, V.y, R1.x, R1.y);
    DrawTraCotaAngPm(cot, "N", V.x, V.y, R1.x, R1.y, V.x, V.y, Pa.x, Pa.y);
    DrawTraCotaAngPm(cot, "O", V.x, V.y, Pf.x, Pf.y, V.x, V.y, Pa.x, Pa.y);
    // The radius is the mean distance of r1 and r2 from v: distances 40 and 50 give 45. The
    // landmarks de and ate set only the angles, not the radius.
    const float raio = static_cast<float>(
        (static_cast<double>(CalcDistPP(V.x, V.y, R1.x, R1.y)) + CalcDistPP(V.x, V.y, R2.x, R2.y)) / 2);
    // The margins are in degrees and may push the start below 0 or the end past 360; DesArco
    // brings both back into range while keeping the sweep.
    const float ini = CalcAngVetor(Pf.x - V.x, Pf.y - V.y) - grausAntes;
    const float fim = CalcAngVetor(Pa.x - V.x, Pa.y - V.y) + grausDepois;
    DrawTraArco(pdr, V.x, V.y, raio, ini, fim);
}

void MotorTraco::TracarAngulo(Pts X, Pts Y, const QString& a1, const QString& a2, const QString& b1,
                              const QString& b2, const QString& p0, float norma, float desvio,
                              float raio, float angLeg) {
    // DrawTraCotaAng does not look at this switch itself. Testing it before the lookups also
    // avoids reports of missing landmarks for a value that is not wanted.
    if (!e_.CkCot) return;
    const Ponto A1 = Pt(X, Y, a1), A2 = Pt(X, Y, a2), B1 = Pt(X, Y, b1), B2 = Pt(X, Y, b2);
    // (0, 0) is the mark DrawTraCotaAng reads as "no reference point", which leaves the radius
    // equal to raio.
    const Ponto P0 = p0.isEmpty() ? Ponto{} : Pt(X, Y, p0);
    DrawTraCotaAng(A1.x, A1.y, A2.x, A2.y, B1.x, B1.y, B2.x, B2.y, P0.x, P0.y, norma, desvio, raio,
                   angLeg);
}

}  // namespace lumeno
