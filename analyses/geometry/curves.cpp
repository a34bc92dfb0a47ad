/*
 * Turns rows of points into smooth polylines and into least-squares lines, parabolas and cubics.
 * The smooth curve gets a tangent at each inner point, builds one cubic piece per pair of
 * neighbours and lets recursive halving fill a small buffer, which is then copied out. The
 * parabola and the cubic share one routine that sums powers of X, sets up the normal equations and
 * hands them to the elimination solver; the line is solved in closed form. Sums and intermediate
 * results are computed in double and rounded to float at each store, so regrouping an expression
 * can change the last digits.
 */
#include "analyses/geometry/curves.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cmath>

#include "analyses/geometry/geometry.h"
#include "base/globals.h"
#include "base/msg.h"

namespace lumeno {
namespace {

inline float Sng(double v) { return static_cast<float>(v); }
inline double D(float v) { return static_cast<double>(v); }

constexpr int kTamBuffer = 33;  // ends and up to 31 points between

void MsgErroSisEq() {
    // Shown as written: this line is not translated.
    MsgLin[1] = QString::fromUtf8("Erro na Solução do Sistema de Equações");
    Msg("3", 1, "OK");
}

// Clearing the lowest set bit leaves 0 only for a power of two: 8 & 7 is 0, while 12 & 11 is 8.
// Halving needs this, since every span must split evenly down to 2 for each slot of the buffer to
// be filled.
bool PassoValido(int n) { return n >= 2 && n <= 32 && (n & (n - 1)) == 0; }

// Index 0 is unused, so the last usable point is the shorter size less 1: arrays of 5 entries cut
// a count of 9 to 4. Empty arrays or a negative count give 0.
int LimitarContagem(int count, std::span<const float> X, std::span<const float> Y) {
    const int lim = static_cast<int>(std::min(X.size(), Y.size())) - 1;
    return std::max(0, std::min(count, lim));
}

}  // namespace

// The caller must have set B(r) and B(s). Averaging neighbouring control points three times gives
// the point at the middle of the piece, and the averages on the way are the control points of its
// two halves.
void DividirBezier(std::span<float> BX, std::span<float> BY, int r, int s, float c1x, float c1y,
                   float c2x, float c2y) {
    const int lim = static_cast<int>(std::min(BX.size(), BY.size())) - 1;
    if (r < 0 || s > lim || s - r < 2) return;
    const double e0x = BX[r], e0y = BY[r], e3x = BX[s], e3y = BY[s];
    const float p01x = Sng((e0x + c1x) / 2), p01y = Sng((e0y + c1y) / 2);
    const float p23x = Sng((D(c2x) + e3x) / 2), p23y = Sng((D(c2y) + e3y) / 2);
    const float p12x = Sng((D(c1x) + c2x) / 2), p12y = Sng((D(c1y) + c2y) / 2);
    const float p012x = Sng((D(p01x) + p12x) / 2), p012y = Sng((D(p01y) + p12y) / 2);
    const float p123x = Sng((D(p12x) + p23x) / 2), p123y = Sng((D(p12y) + p23y) / 2);
    const float mx = Sng((D(p012x) + p123x) / 2), my = Sng((D(p012y) + p123y) / 2);
    // (r + s) / 2 rounded half to even, as the program's integer rounding does.
    const int m = static_cast<int>(std::nearbyint((r + s) / 2.0));
    // Stored before the recursion, because both halves read B(m) as one of their ends.
    BX[m] = mx;
    BY[m] = my;
    // A span of 2 has just one slot between its ends, now filled. With r = 1 and s = 5, slot 3
    // comes first, then 2 and 4 from the halves.
    if (s - r > 3) {
        DividirBezier(BX, BY, r, m, p01x, p01y, p012x, p012y);
        DividirBezier(BX, BY, m, s, p123x, p123y, p23x, p23y);
    }
}

void CalcCurvaBezier(std::span<const float> px, std::span<const float> py, int count, int n,
                     int& outCount, std::vector<float>& outX, std::vector<float>& outY) {
    outCount = 0;
    count = LimitarContagem(count, px, py);
    if (count < 1 || !PassoValido(n)) return;
    // The first point plus n for each piece: 5 points at 8 steps give 33. The vectors only grow
    // here, so outCount, not their size, tells where the curve ends.
    const std::size_t total = 1 + static_cast<std::size_t>(count - 1) * n;
    if (outX.size() < total + 1) outX.resize(total + 1, 0.0f);
    if (outY.size() < total + 1) outY.resize(total + 1, 0.0f);

    outCount = 1;
    outX[1] = px[1];
    outY[1] = py[1];
    if (count == 1) return;

    std::vector<float> dx(count + 1, 0.0f), dy(count + 1, 0.0f);
    std::vector<float> tx(count + 1, 0.0f), ty(count + 1, 0.0f);
    for (int i = 1; i < count; ++i)
        CalcVersor(Sng(D(px[i + 1]) - px[i]), Sng(D(py[i + 1]) - py[i]), dx[i], dy[i]);
    // The tangent at an inner point is the normalised sum of the unit chords on either side, so a
    // long neighbour weighs no more than a short one. The first and last points keep (0, 0), which
    // puts their control points on the ends themselves.
    for (int i = 2; i < count; ++i)
        CalcVersor(Sng(D(dx[i - 1]) + dx[i]), Sng(D(dy[i - 1]) + dy[i]), tx[i], ty[i]);

    std::array<float, kTamBuffer + 1> bx{}, by{};
    for (int i = 1; i < count; ++i) {
        // The control points lie 0.3 of the chord from its ends, along the tangents: 3 units for a
        // chord of 10.
        const float e = Sng(0.3 * CalcDistPontos(px[i], py[i], px[i + 1], py[i + 1]));
        const float c1x = Sng(D(px[i]) + D(e) * tx[i]), c1y = Sng(D(py[i]) + D(e) * ty[i]);
        const float c2x = Sng(D(px[i + 1]) - D(e) * tx[i + 1]);
        const float c2y = Sng(D(py[i + 1]) - D(e) * ty[i + 1]);
        bx[1] = px[i];
        by[1] = py[i];
        bx[n + 1] = px[i + 1];
        by[n + 1] = py[i + 1];
        DividirBezier(bx, by, 1, n + 1, c1x, c1y, c2x, c2y);
        // Starts at 2 because slot 1 repeats the last point already written.
        for (int k = 2; k <= n + 1; ++k) {
            ++outCount;
            outX[outCount] = bx[k];
            outY[outCount] = by[k];
        }
    }
}

MatrizSisEq NovaMatrizSisEq(int n) {
    return MatrizSisEq(std::max(0, n) + 1, std::vector<float>(std::max(0, n) + 1, 0.0f));
}

void ResolverSisEq(int n, MatrizSisEq& a, std::vector<float>& x) {
    if (x.size() < static_cast<std::size_t>(std::max(0, n) + 1)) x.resize(std::max(0, n) + 1, 0.0f);
    auto falhar = [&] {
        MsgErroSisEq();
        x[0] = 0.0f;
    };
    bool formaOk = n >= 1 && a.size() >= static_cast<std::size_t>(n + 1);
    for (int r = 1; formaOk && r <= n; ++r) formaOk = a[r].size() >= static_cast<std::size_t>(n + 1);
    if (!formaOk) {
        falhar();
        return;
    }

    // For each row i below k, the pivot is sought among rows k to i - 1. For i = k + 1 that is row
    // k alone, so a zero on the diagonal there ends in failure, whatever the rows below hold.
    for (int k = 1; k <= n - 1; ++k) {
        for (int i = k + 1; i <= n; ++i) {
            int p = 0;
            float maior = 0.0f;
            for (int j = k; j <= i - 1; ++j) {
                const float v = std::fabs(a[j][k]);
                if (v > maior) {
                    maior = v;
                    p = j;
                }
            }
            if (p == 0) {
                falhar();
                return;
            }
            const float f = Sng(D(a[i][k]) / a[p][k]);
            // Column 0 is included so that the right-hand side follows its row. The factor is
            // taken beforehand, since this loop overwrites a(i, k).
            for (int m = 0; m <= n; ++m) a[i][m] = Sng(D(a[i][m]) - D(a[p][m]) * f);
        }
    }

    // Solve into a scratch row so a failure leaves x(1..n) as the caller had it.
    std::vector<float> sol(n + 1, 0.0f);
    for (int r = n; r >= 1; --r) {
        double s = a[r][0];
        for (int c = r + 1; c <= n; ++c) s -= D(a[r][c]) * sol[c];
        const float sr = Sng(s);
        // Elimination stops at column n - 1, so a zero in the last diagonal entry first shows up
        // here.
        if (a[r][r] == 0.0f) {
            falhar();
            return;
        }
        sol[r] = Sng(D(sr) / a[r][r]);
        if (!std::isfinite(sol[r])) {
            falhar();
            return;
        }
    }
    for (int r = 1; r <= n; ++r) x[r] = sol[r];
    x[0] = -1.0f;
}

void AjustReta(int count, std::span<const float> X, std::span<const float> Y, float& a, float& b) {
    count = LimitarContagem(count, X, Y);
    bool todosIguais = true;
    float sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int i = 1; i <= count; ++i) {
        // With all X equal the denominator is 0 in exact arithmetic, but the rounded sums may
        // leave a remainder; the direct comparison does not depend on them. A single point also
        // counts as all equal.
        if (X[i] != X[1]) todosIguais = false;
        sx = Sng(D(sx) + X[i]);
        sy = Sng(D(sy) + Y[i]);
        sxx = Sng(D(sxx) + D(X[i]) * X[i]);
        sxy = Sng(D(sxy) + D(X[i]) * Y[i]);
    }
    const double nn = count;
    // For (1,2), (2,4), (3,6) the sums are 6, 12, 14 and 28: the denominator is 3·14 - 36 = 6, the
    // slope (84 - 72) / 6 = 2 and the intercept 0.
    const float den = Sng(nn * sxx - D(sx) * sx);
    float nb = 0.0f, na = 0.0f;
    bool ok = count > 0 && !todosIguais && den != 0.0f;
    if (ok) {
        nb = Sng((nn * sxy - D(sx) * sy) / den);
        na = Sng((D(sy) - D(sx) * nb) / nn);
        ok = std::isfinite(na) && std::isfinite(nb);
    }
    if (!ok) {
        MsgErroSisEq();
        na = nb = 0.0f;
    }
    a = na;
    b = nb;
}

namespace {

// Normal equations of the polynomial of the given degree, solved; zeros on failure.
void AjustPolinomio(int grau, int count, std::span<const float> X, std::span<const float> Y,
                    std::vector<float>& coef) {
    count = LimitarContagem(count, X, Y);
    const int n = grau + 1;
    std::vector<float> s(2 * grau + 1, 0.0f);   // S0 = N, S1 .. S(2·grau)
    std::vector<float> sy(grau + 1, 0.0f);      // ΣY, ΣX·Y, ΣX²·Y, ...
    s[0] = static_cast<float>(count);
    for (int i = 1; i <= count; ++i) {
        for (int k = 1; k <= 2 * grau; ++k) s[k] = Sng(D(s[k]) + std::pow(D(X[i]), k));
        for (int k = 0; k <= grau; ++k) sy[k] = Sng(D(sy[k]) + std::pow(D(X[i]), k) * Y[i]);
    }
    MatrizSisEq a = NovaMatrizSisEq(n);
    for (int r = 1; r <= n; ++r) {
        a[r][0] = sy[r - 1];
        // For a parabola, row 1 holds S0 S1 S2 and row 3 holds S2 S3 S4.
        for (int c = 1; c <= n; ++c) a[r][c] = s[r + c - 2];
    }
    std::vector<float> x(n + 1, 0.0f);
    ResolverSisEq(n, a, x);
    // Sized even on failure, so the callers can index every coefficient without a check.
    coef.assign(n, 0.0f);
    if (x[0] != 0.0f)
        for (int k = 0; k < n; ++k) coef[k] = x[k + 1];
}

}  // namespace

void AjustParabola(int count, std::span<const float> X, std::span<const float> Y, float& a0, float& a1,
                   float& a2) {
    std::vector<float> c;
    AjustPolinomio(2, count, X, Y, c);
    a0 = c[0];
    a1 = c[1];
    a2 = c[2];
}

void AjustCubica(int count, std::span<const float> X, std::span<const float> Y, float& a0, float& a1,
                 float& a2, float& a3) {
    std::vector<float> c;
    AjustPolinomio(3, count, X, Y, c);
    a0 = c[0];
    a1 = c[1];
    a2 = c[2];
    a3 = c[3];
}

}  // namespace lumeno
