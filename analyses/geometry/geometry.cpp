/*
 * Computes lines, angles, distances and crossings in the plane from plain float coordinates, with
 * no state kept between calls. The two-point routines build line coefficients first and then work
 * on those; the segment tests combine signed distances from a line with the crossing of two lines,
 * and the polyline search applies the segment test edge by edge. Degenerate input, such as
 * coincident points or parallel lines, is answered with zeros or false instead of a division by
 * zero.
 */
#include "analyses/geometry/geometry.h"

#include <algorithm>
#include <cmath>

#include "base/numbers.h"

namespace lumeno {
namespace {

inline float Sng(double v) { return static_cast<float>(v); }
inline double D(float v) { return static_cast<double>(v); }

int Sinal(float v) { return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0); }

}  // namespace

void CalcRetaPP(float x1, float y1, float x2, float y2, float& A, float& B, float& C) {
    A = Sng(D(y2) - y1);
    B = Sng(D(x1) - x2);
    C = Sng(D(A) * x1 + D(B) * y1);
}

void NormReta(float& A, float& B, float& C) {
    const float l = Sng(std::sqrt(D(A) * A + D(B) * B));
    if (l != 0.0f) {
        A = Sng(D(A) / l);
        B = Sng(D(B) / l);
        C = Sng(D(C) / l);
    }
}

void CalcRetaPPNorm(float x1, float y1, float x2, float y2, float& A, float& B, float& C) {
    CalcRetaPP(x1, y1, x2, y2, A, B, C);
    NormReta(A, B, C);
}

float CalcAngVetor(float dx, float dy) {
    // The quotient below needs dx other than 0. A zero vector also ends here and gives 270.
    if (dx == 0.0f) return dy > 0.0f ? 90.0f : 270.0f;
    float a = Sng(std::atan(D(dy) / dx) * 57.29578);
    // The arctangent covers only -90 to 90, so the left half-plane is turned by 180: (-1, 1) gives
    // -45, then 135. Below the axis on the right, (1, -1) gives -45, then 315.
    if (dx < 0.0f) a = Sng(D(a) + 180.0);
    if (a < 0.0f) a = Sng(D(a) + 360.0);
    // A hair below 0 plus 360 rounds to 360 as a Single; that direction is 0.
    if (a >= 360.0f) a = 0.0f;
    return a;
}

void CalcVersor(float dx, float dy, float& ux, float& uy) {
    const float l = Sng(std::sqrt(D(dx) * dx + D(dy) * dy));
    if (l > 0.0f) {
        ux = Sng(D(dx) / l);
        uy = Sng(D(dy) / l);
    } else {
        ux = 0.0f;
        uy = 0.0f;
    }
}

float GetComprVetor(float dx, float dy) { return Sng(std::sqrt(D(dx) * dx + D(dy) * dy)); }

float CalcDistPP(float x1, float y1, float x2, float y2) {
    // The differences are rounded to float before squaring, unlike in CalcDistPontos, so the two
    // may differ in the last digit.
    return GetComprVetor(Sng(D(x2) - x1), Sng(D(y2) - y1));
}

float CalcDistPontos(float x1, float y1, float x2, float y2) {
    const double dx = D(x2) - x1, dy = D(y2) - y1;
    return Sng(std::sqrt(dx * dx + dy * dy));
}

void RodarVetor(float& x, float& y, float dx, float dy) {
    float u, v;
    CalcVersor(dx, dy, u, v);
    // u and v are the cosine and sine of the direction. Both results are computed before x is
    // overwritten, since each needs both old coordinates. A zero direction turns the vector into
    // (0, 0).
    const float nx = Sng(D(x) * u - D(y) * v);
    const float ny = Sng(D(y) * u + D(x) * v);
    x = nx;
    y = ny;
}

float CalcIntersRetas(float A1, float B1, float C1, float A2, float B2, float C2, float& x, float& y) {
    const float p1 = Sng(D(B2) * A1);
    const float p2 = Sng(D(A2) * B1);
    const float den = Sng(D(B2) * A1 - D(A2) * B1);
    // Parallel when the two products agree as Singles (0.33333334 x 3 is 1 there).
    if (p1 == p2 || den == 0.0f) {
        x = 0.0f;
        y = 0.0f;
        return 0.0f;
    }
    // Cramer's rule gives x. For x = 2 (1, 0, 2) and y = 3 (0, 1, 3), the denominator is 1 and the
    // numerator 2.
    const float num = Sng(D(B2) * C1 - D(B1) * C2);
    const float nx = Sng(D(num) / den);
    float ny;
    // y comes from the line with the larger B, to divide by the larger number. Both cannot be 0
    // here, as the denominator would then have been 0.
    if (std::fabs(B2) >= std::fabs(B1))
        ny = Sng((D(C2) - D(A2) * nx) / B2);
    else
        ny = Sng((D(C1) - D(A1) * nx) / B1);
    x = nx;
    y = ny;
    return 1.0f;
}

void CalcIntersRetasPP(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                       float y4, float& x, float& y) {
    float a1, b1, c1, a2, b2, c2;
    CalcRetaPP(x1, y1, x2, y2, a1, b1, c1);
    CalcRetaPP(x3, y3, x4, y4, a2, b2, c2);
    CalcIntersRetas(a1, b1, c1, a2, b2, c2, x, y);
}

float CalcDistPtReta(float x1, float y1, float x2, float y2, float px, float py) {
    float a = Sng(D(y2) - y1), b = Sng(D(x1) - x2), c = 0.0f;
    NormReta(a, b, c);
    // C is taken from P1 with the normalised A and B, so the result is a length. From (0,0) to
    // (0,1), a point at x = 3 gives +3.
    c = Sng(D(a) * x1 + D(b) * y1);
    return Sng(D(a) * px + D(b) * py - c);
}

bool VerifProjSegm(float x1, float y1, float x2, float y2, float px, float py) {
    const float l = CalcDistPP(x1, y1, x2, y2);
    if (l == 0.0f) return false;
    const float dot = Sng((D(px) - x1) * (D(x2) - x1) + (D(py) - y1) * (D(y2) - y1));
    // Dividing by the length turns the dot product into the distance of the foot from P1,
    // comparable with l.
    const float t = Sng(D(dot) / l);
    return dot >= 0.0f && t <= l;
}

float CalcDistPtSegm(float x1, float y1, float x2, float y2, float px, float py) {
    const float d = CalcDistPtReta(x1, y1, x2, y2, px, py);
    if (VerifProjSegm(x1, y1, x2, y2, px, py)) return d;
    float m = std::min(CalcDistPP(px, py, x1, y1), CalcDistPP(px, py, x2, y2));
    // A point on the line beyond an end has d = 0 and keeps a positive distance.
    if (d < 0.0f) m = -m;
    return m;
}

bool CalcPtBissetriz(float& A1, float& B1, float& C1, float& A2, float& B2, float& C2, float d,
                     float& xi, float& yi, float& bx, float& by) {
    NormReta(A1, B1, C1);
    NormReta(A2, B2, C2);
    if (CalcIntersRetas(A1, B1, C1, A2, B2, C2, xi, yi) == 0.0f) return false;
    float ux, uy;
    // This direction is perpendicular to the sum of the two unit normals, so both lines must be
    // normalised first. Changing the signs of one line's coefficients selects the other bisector.
    CalcVersor(Sng(-(D(B1) + B2)), Sng(D(A1) + A2), ux, uy);
    bx = Sng(D(xi) + D(d) * ux);
    by = Sng(D(yi) + D(d) * uy);
    return true;
}

bool CortarSegmReta(float& x1, float& y1, float& x2, float& y2, float A, float B, float C) {
    // An end exactly on the boundary counts as inside.
    const bool fora1 = Sng(D(A) * x1 + D(B) * y1 - C) > 0.0f;
    const bool fora2 = Sng(D(A) * x2 + D(B) * y2 - C) > 0.0f;
    if (!fora1 && !fora2) return true;
    float a, b, c, xc, yc;
    CalcRetaPPNorm(x1, y1, x2, y2, a, b, c);
    // Lines that do not meet have no crossing to move to: the ends stay.
    if (CalcIntersRetas(a, b, c, A, B, C, xc, yc) == 0.0f) return !(fora1 && fora2);
    if (fora1) {
        x1 = xc;
        y1 = yc;
    }
    if (fora2) {
        x2 = xc;
        y2 = yc;
    }
    return !(fora1 && fora2);
}

bool VerifCruzSegm(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                   float& xi, float& yi) {
    const float d1 = CalcDistPtReta(x3, y3, x4, y4, x1, y1);
    const float d2 = CalcDistPtReta(x3, y3, x4, y4, x2, y2);
    const float d3 = CalcDistPtReta(x1, y1, x2, y2, x3, y3);
    const float d4 = CalcDistPtReta(x1, y1, x2, y2, x4, y4);
    // Equal signs mean both ends lie on the same side, or both on the line, which rules out
    // collinear segments. A single end on the line has sign 0 against 1 or -1 and passes.
    if (Sinal(d1) == Sinal(d2)) return false;
    if (Sinal(d3) == Sinal(d4)) return false;
    CalcIntersRetasPP(x1, y1, x2, y2, x3, y3, x4, y4, xi, yi);
    return true;
}

bool LocCruzPolig(float x1, float y1, float x2, float y2, int count, std::span<const float> X,
                  std::span<const float> Y, bool closed, int& edge, float& xi, float& yi) {
    edge = 0;
    const int lim = static_cast<int>(std::min(X.size(), Y.size())) - 1;
    if (count > lim) count = lim;
    for (int i = 1; i <= count; ++i) {
        const int j = ProxIndice(i, count);
        // An open row has no edge from its last point back to the first.
        if (!closed && i >= count) continue;
        if (VerifCruzSegm(x1, y1, x2, y2, X[i], Y[i], X[j], Y[j], xi, yi)) {
            edge = i;
            return true;
        }
    }
    return false;
}

}  // namespace lumeno
