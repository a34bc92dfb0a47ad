// The tracing engine's derived landmarks (a midpoint, a shifted point, a point at a
// distance) and its curves through landmarks.
#include "tracing/scripts/engine.h"

#include "analyses/geometry/curves.h"
#include "analyses/geometry/geometry.h"
#include "base/text.h"
#include "platform/surface.h"

#include <array>
#include <cmath>
#include <vector>

namespace lumeno {
namespace {

// Codes past the 40th of a smoothed curve, or past the 50th of a plain one, are dropped by
// CodigosCurva without a message.
constexpr int kMaxPtsArcoBezier = 40;
constexpr int kMaxPtsBezier = 50;
constexpr int kPassosBezier = 16;

bool Finitos(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

}  // namespace

// --- Derived landmarks --------------------------------------------------------------------------

int MotorTraco::NumeroDerivado(const QString& novo) {
    // A code the type already has keeps its slot, so defining it again moves the landmark instead
    // of adding one. The search does not report, because a missing code is the normal case here.
    int k = lumeno::LocPontoCod(e_, novo, false);
    if (k > 0) return k;
    DefTipoExame* d = Tipo();
    // Slots run from 1 to MaxPontosTra and NumPontos is the last one in use: with 12 in use the
    // new landmark takes 13. The 0 returned here is refused later by GravarDerivado.
    if (!d || d->NumPontos < 0 || d->NumPontos >= MaxPontosTra) return 0;   // no room left
    k = ++d->NumPontos;
    d->Pontos[k] = DefPonto{};
    d->Pontos[k].Cod = novo;
    // The list keeps a space on both sides of a code, so a search for " N " cannot match inside a
    // longer code such as "Na". LocPontoCod searches it in the same form.
    if (e_.CodigosSeq.isEmpty()) e_.CodigosSeq = " ";
    if (!e_.CodigosSeq.contains(" " + novo + " ")) e_.CodigosSeq += novo + " ";
    return k;
}

void MotorTraco::NovoPtMedia(const QString& p1, const QString& p2, const QString& novo) {
    Marca("NovoPtMedia", p1, p2, novo);
    TracarNovoPtMedia(X(), Y(), p1, p2, novo);
}

void MotorTraco::NovoPtDxDy(const QString& p, float dx, float dy, const QString& novo) {
    Marca("NovoPtDxDy", p, dx, dy, novo);
    TracarNovoPtDxDy(X(), Y(), p, dx, dy, novo);
}

void MotorTraco::NovoPtDist(const QString& p1, const QString& p2, float dist, const QString& novo) {
    Marca("NovoPtDist", p1, p2, dist, novo);
    TracarNovoPtDist(X(), Y(), p1, p2, dist, novo);
}

namespace {

// Writes a derived landmark's coordinates; a point that is no number is not written.
void GravarDerivado(std::span<float> X, std::span<float> Y, int k, double x, double y) {
    // Slot 0 must not be written: it is what NumeroDerivado returns on failure and what Pt reads
    // for an unknown code.
    if (k <= 0 || static_cast<std::size_t>(k) >= X.size() || static_cast<std::size_t>(k) >= Y.size())
        return;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    if (!Finitos(fx, fy)) return;
    X[k] = fx;
    Y[k] = fy;
}

}  // namespace

void MotorTraco::TracarNovoPtMedia(std::span<float> X, std::span<float> Y, const QString& p1,
                                   const QString& p2, const QString& novo) {
    // Both points are copied out before anything is written, so novo may name p1 or p2. Points (2,
    // 4) and (6, 10) give (4, 7).
    const Ponto a = Pt(X, Y, p1), b = Pt(X, Y, p2);
    const double x = (static_cast<double>(a.x) + b.x) / 2, y = (static_cast<double>(a.y) + b.y) / 2;
    // The test is on the float values, since a finite double can become infinite when narrowed. It
    // comes before NumeroDerivado so that a failed point does not register a new code without
    // coordinates.
    if (!Finitos(static_cast<float>(x), static_cast<float>(y))) return;
    GravarDerivado(X, Y, NumeroDerivado(novo), x, y);
}

void MotorTraco::TracarNovoPtDxDy(std::span<float> X, std::span<float> Y, const QString& p, float dx,
                                  float dy, const QString& novo) {
    const Ponto a = Pt(X, Y, p);
    const double x = static_cast<double>(a.x) + dx, y = static_cast<double>(a.y) + dy;
    if (!Finitos(static_cast<float>(x), static_cast<float>(y))) return;
    GravarDerivado(X, Y, NumeroDerivado(novo), x, y);
}

void MotorTraco::TracarNovoPtDist(std::span<float> X, std::span<float> Y, const QString& p1,
                                  const QString& p2, float dist, const QString& novo) {
    const Ponto a = Pt(X, Y, p1), b = Pt(X, Y, p2);
    float ux, uy;
    CalcVersor(b.x - a.x, b.y - a.y, ux, uy);
    // The step runs from p1 towards p2, and a negative dist goes the other way. From (0, 0)
    // towards (3, 4), a dist of 10 gives (6, 8).
    const double x = a.x + static_cast<double>(dist) * ux, y = a.y + static_cast<double>(dist) * uy;
    if (!Finitos(static_cast<float>(x), static_cast<float>(y))) return;
    GravarDerivado(X, Y, NumeroDerivado(novo), x, y);
}

// --- Curves -------------------------------------------------------------------------------------

void MotorTraco::DrwTraArcoBezier(const QString& codigos, const QString& pdr) {
    Marca("DrwTraArcoBezier", codigos, pdr);
    TracarArcoBezier(X(), Y(), codigos, pdr);
}

void MotorTraco::DrwTraBezier(const QString& codigos, const QString& pdr) {
    Marca("DrwTraBezier", codigos, pdr);
    TracarBezier(X(), Y(), codigos, pdr);
}

namespace {

// The codes of a list, at most max of them (the rest do not fit the curve's arrays).
std::vector<QString> CodigosCurva(const QString& codigos, int max) {
    std::vector<QString> v(static_cast<std::size_t>(max) + 1);
    int16_t n = 0;
    SepararStr(codigos, " ", n, v);
    // Codes sit from index 1, hence the extra element. The min keeps a count above max from
    // growing the vector with empty codes.
    v.resize(static_cast<std::size_t>(std::min<int>(n, max)) + 1);
    return v;
}

}  // namespace

void MotorTraco::TracarBezier(Pts X, Pts Y, const QString& codigos, const QString& pdr) {
    const std::vector<QString> cods = CodigosCurva(codigos, kMaxPtsBezier);
    std::vector<Ponto> p;
    for (std::size_t i = 1; i < cods.size(); ++i) p.push_back(Pt(X, Y, cods[i]));
    Curva(p, pdr);
}

void MotorTraco::TracarArcoBezier(Pts X, Pts Y, const QString& codigos, const QString& pdr) {
    const std::vector<QString> cods = CodigosCurva(codigos, kMaxPtsArcoBezier);
    std::vector<Ponto> p;
    for (std::size_t i = 1; i < cods.size(); ++i) p.push_back(Pt(X, Y, cods[i]));
    // Each point averaged with its neighbours (1/2, 1, 1/2, halved), the ends with themselves.
    const int n = static_cast<int>(p.size());
    // The averages go to a second array so that a smoothed point does not feed into its neighbour.
    // For x values 0, 4, 8 the result is 1, 4, 7: the ends move inwards, and a single point stays
    // where it is.
    std::vector<Ponto> s(p.size());
    for (int i = 0; i < n; ++i) {
        const Ponto& a = p[std::max(i - 1, 0)];
        const Ponto& b = p[i];
        const Ponto& c = p[std::min(i + 1, n - 1)];
        s[i].x = static_cast<float>((a.x / 2.0 + b.x + c.x / 2.0) / 2.0);
        s[i].y = static_cast<float>((a.y / 2.0 + b.y + c.y / 2.0) / 2.0);
    }
    Curva(s, pdr);
}

void MotorTraco::Curva(std::span<const Ponto> p, const QString& pdr) {
    const int n = static_cast<int>(p.size());
    if (n == 0) return;
    // The curve routine's arrays count from 1, so the points shift up by one place.
    std::vector<float> px(n + 1), py(n + 1);
    for (int i = 0; i < n; ++i) {
        px[i + 1] = p[i].x;
        py[i + 1] = p[i].y;
    }
    int m = 0;
    std::vector<float> cx, cy;
    CalcCurvaBezier(px, py, n, kPassosBezier, m, cx, cy);
    if (m < 1) return;
    // The style must be set before the dot and the segments, as both read their colour back from
    // ForeColor.
    AplicarEstilo(pdr);
    const double W = std::max(alvo_.LarguraDisp(), 1), H = std::max(alvo_.AlturaDisp(), 1);
    const double dx = alvo_.ParaDispX(cx[1]), dy = alvo_.ParaDispY(cy[1]);
    // The first point gets a dot of its own, which CortarSegura does not cut, so its position is
    // bounded here. On a device 800 wide, x may lie from -800 to 1600.
    if (Finitos(cx[1], cy[1]) && dx >= -W && dx <= 2 * W && dy >= -H && dy <= 2 * H)
        alvo_.PSet(cx[1], cy[1], alvo_.ForeColor);
    // The segments in one call: the device draws them as one by one.
    std::vector<Segmento> segs;
    segs.reserve(static_cast<std::size_t>(m));
    for (int i = 2; i <= m; ++i) {
        // CortarSegura shortens s in place. A segment it rejects is left out alone, so one bad
        // point costs the two segments that touch it and not the whole curve.
        Segmento s{cx[i - 1], cy[i - 1], cx[i], cy[i]};
        if (CortarSegura(s.x1, s.y1, s.x2, s.y2)) segs.push_back(s);
    }
    alvo_.Linhas(segs, alvo_.ForeColor);
}

}  // namespace lumeno
