/*
 * Turns landmark codes into angles, distances and areas taken from the shared measurement tracing
 * TraMedicao. A measure first resolves its codes through LocIndPonto, which also notes used and
 * missing landmarks in shared lists, then computes on the coordinates, or answers SemValor when a
 * landmark is missing. The creating functions append derived landmarks to the same table, so they
 * must run after the tracing is loaded and before a measure names the new code. The arithmetic
 * helpers at the end carry SemValor through further calculation.
 */
#include "analyses/measures/measure.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "analyses/geometry/geometry.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/translation.h"
#include "tracing/files/measurement_tracing.h"

namespace lumeno {
namespace {

// An index outside the table reads as 0. Index 0, the answer of a failed lookup, is within the
// bounds and reads slot 0, so the index has to be tested before the coordinate means anything.
float X(int k) { return (k >= 0 && k <= MaxPontosTra) ? TraMedicao.PtX[k] : 0.0f; }
float Y(int k) { return (k >= 0 && k <= MaxPontosTra) ? TraMedicao.PtY[k] : 0.0f; }

// A result that is no finite Single is no value.
float Guardar(double v) {
    // Narrows to Single without the rounding of ArredMedida; 1e40, for example, has no finite
    // Single and becomes SemValor.
    const float f = static_cast<float>(v);
    return std::isfinite(f) ? f : SemValor;
}

// Appends a derived landmark; a full table takes nothing. Answers its number or 0.
int AcrescentarPonto(const QString& cod, float x, float y) {
    if (TraMedicao.NumPts >= MaxPontosTra) return 0;
    // Landmarks are numbered from 1: the raised count is itself the new number, and 0 stays free
    // to mean failure.
    const int k = ++TraMedicao.NumPts;
    TraMedicao.PtCod[k] = cod;
    TraMedicao.PtX[k] = x;
    TraMedicao.PtY[k] = y;
    return k;
}

}  // namespace

// The 0.555 rounds up from a little below the half: 12.345 gives floor(1235.055) and so 12.35,
// while 12.344 gives 12.34. Since floor goes downwards, -12.345 gives floor(-1233.945) and so
// -12.34.
float ArredMedida(double x) {
    if (EhSemValor(x)) return static_cast<float>(x);
    if (!std::isfinite(x)) return SemValor;
    return static_cast<float>(std::floor(x * 100.0 + 0.555) / 100.0);
}

// Compares the magnitude after narrowing to Single, so a negated SemValor still counts as no
// value.
bool EhSemValor(double x) { return std::fabs(static_cast<float>(x)) == SemValor; }

// The first entry with the code wins. Answers 0 both for a code not in the table, which is
// reported at once, and for an unmarked landmark, which only goes on the missing list; callers
// therefore need test only for a number above 0.
int LocIndPonto(const QString& cod) {
    int k = 0;
    for (int i = 1; i <= TraMedicao.NumPts && i <= MaxPontosTra; ++i)
        if (TraMedicao.PtCod[i] == cod) {
            k = i;
            break;
        }
    // Noted before the mark is tested, so an unmarked landmark is listed as used too. The fixed
    // three digits ("007") keep one number from matching inside another.
    if (k > 0 && k <= TraMedicao.NumPtsDef && TraMedicao.MesmoTipo) {
        const QString t = QString::asprintf("%03d", k);
        if (!AnaPtsUsados.contains(t)) {
            QString novo = AnaPtsUsados + " " + t;
            while (novo.startsWith(' ')) novo.remove(0, 1);
            AnaPtsUsados = novo;
        }
    }
    if (k == 0) {
        MsgLin[1] = TradTxtMod("Ponto [", cod, "] inexistente.");
        Msg("3", 1, "OK");
        return 0;
    }
    if (!VerifPtMarcado(k)) {
        // The length is tested before appending, so the last code taken may carry the list past 70
        // characters.
        if (!AnaPtsFaltando.contains(cod) && AnaPtsFaltando.size() < 70)
            AnaPtsFaltando = (AnaPtsFaltando + "  " + cod).trimmed();
        return 0;
    }
    return k;
}

// One coordinate above 10 is enough: (4, 52) is marked, (8, 9) is not. Derived landmarks that
// could not be computed are stored at (0, 0) and so count as unmarked.
bool VerifPtMarcado(int k) { return X(k) > 10.0f || Y(k) > 10.0f; }
bool VerifInd2(int a, int b) { return a > 0 && b > 0; }
bool VerifInd3(int a, int b, int c) { return VerifInd2(a, b) && c > 0; }
bool VerifInd4(int a, int b, int c, int d) { return VerifInd3(a, b, c) && d > 0; }
bool VerifInd5(int a, int b, int c, int d, int e) { return VerifInd4(a, b, c, d) && e > 0; }
bool VerifInd6(int a, int b, int c, int d, int e, int f) { return VerifInd5(a, b, c, d, e) && f > 0; }

bool VerifNovoPonto(const QString& cod) {
    bool novo = true;
    for (int i = 1; i <= TraMedicao.NumPts && i <= MaxPontosTra; ++i) {
        if (TraMedicao.PtCod[i] != cod) continue;
        MsgLin[1] = "O Ponto [" + cod + "] já existe.";
        MsgLin[2] = "Escolha um outro nome para criar na Sub NovoPonto()";
        Msg("2", 2, "OK");
        novo = false;
    }
    return novo;
}

// Places P where line QR meets the perpendicular to ST raised at S. The sources are looked up
// before the name is checked, so they reach the used and missing lists even when P already exists
// and nothing is added.
void CriarPtInters(const QString& p, const QString& q, const QString& r, const QString& s, const QString& t) {
    const int iq = LocIndPonto(q), ir = LocIndPonto(r), is = LocIndPonto(s), it = LocIndPonto(t);
    if (!VerifNovoPonto(p)) return;
    float x = 0, y = 0;
    if (VerifInd4(iq, ir, is, it)) {
        float a1, b1, c1, a2, b2, c2;
        CalcRetaPPNorm(X(iq), Y(iq), X(ir), Y(ir), a1, b1, c1);
        CalcRetaPPNorm(X(is), Y(is), X(it), Y(it), a2, b2, c2);
        // Lines are held as ax + by = c. Turning the normal (a2, b2) of ST into (-b2, a2) gives
        // the perpendicular, and putting S into it gives its c.
        const float pa = -b2, pb = a2;
        const float pc = static_cast<float>(-static_cast<double>(b2) * X(is) + static_cast<double>(a2) * Y(is));
        if (CalcIntersRetas(a1, b1, c1, pa, pb, pc, x, y) == 0) x = y = 0;
    }
    // Appended even when uncomputed, so that a later lookup lists P as missing instead of
    // reporting an unknown code.
    AcrescentarPonto(p, x, y);
}

void CriarPtMedio(const QString& p, const QString& q, const QString& r) {
    const int iq = LocIndPonto(q), ir = LocIndPonto(r);
    if (!VerifNovoPonto(p)) return;
    float x = 0, y = 0;
    if (VerifInd2(iq, ir)) {
        x = static_cast<float>((static_cast<double>(X(iq)) + X(ir)) / 2.0);
        y = static_cast<float>((static_cast<double>(Y(iq)) + Y(ir)) / 2.0);
    }
    AcrescentarPonto(p, x, y);
}

// Moves from Q by d along the direction R to S; a negative d moves the other way. With Q at (50,
// 50), R to S along +x and d = 10, P lands at (60, 50).
void CriarPtDist(const QString& p, const QString& q, const QString& r, const QString& s, float d) {
    const int iq = LocIndPonto(q), ir = LocIndPonto(r), is = LocIndPonto(s);
    if (!VerifNovoPonto(p)) return;
    float x = 0, y = 0;
    // A missing Q or a distance that is no value places nothing worth marking.
    if (VerifInd3(iq, ir, is) && !EhSemValor(d) && std::isfinite(d)) {
        float ux, uy;
        CalcVersor(X(is) - X(ir), Y(is) - Y(ir), ux, uy);
        x = static_cast<float>(X(iq) + static_cast<double>(d) * ux);
        y = static_cast<float>(Y(iq) + static_cast<double>(d) * uy);
    }
    AcrescentarPonto(p, x, y);
}

// The direction of R to S minus that of P to Q, brought into -180 (excluded) to 180. Directions of
// 170 and -170 differ by 340, which becomes -20. The order within each pair matters: swapping one
// pair turns the angle by 180.
float MedAngRetas(const QString& p, const QString& q, const QString& r, const QString& s) {
    const int ip = LocIndPonto(p), iq = LocIndPonto(q), ir = LocIndPonto(r), is = LocIndPonto(s);
    if (!VerifInd4(ip, iq, ir, is)) return SemValor;
    double d = static_cast<double>(CalcAngVetor(X(is) - X(ir), Y(is) - Y(ir))) -
               CalcAngVetor(X(iq) - X(ip), Y(iq) - Y(ip));
    while (d > 180) d -= 360;
    while (d <= -180) d += 360;
    return ArredMedida(d);
}

float MedDistPts(const QString& p, const QString& q) {
    const int ip = LocIndPonto(p), iq = LocIndPonto(q);
    if (!VerifInd2(ip, iq)) return SemValor;
    const double dx = static_cast<double>(X(ip)) - X(iq), dy = static_cast<double>(Y(ip)) - Y(iq);
    return ArredMedida(std::sqrt(dx * dx + dy * dy));
}

// Puts P into ax + by - c of line QR, so the result is signed: 0 on the line and opposite signs on
// its two sides.
float MedDistReta(const QString& p, const QString& q, const QString& r) {
    const int ip = LocIndPonto(p), iq = LocIndPonto(q), ir = LocIndPonto(r);
    if (!VerifInd3(ip, iq, ir)) return SemValor;
    float a, b, c;
    CalcRetaPPNorm(X(iq), Y(iq), X(ir), Y(ir), a, b, c);
    return ArredMedida(static_cast<double>(a) * X(ip) + static_cast<double>(b) * Y(ip) - c);
}

// Measures from E to the crossing of lines PQ and RS, which run on past their landmarks, so the
// crossing may lie outside both segments.
float MedDistInters(const QString& p, const QString& q, const QString& r, const QString& s, const QString& e) {
    const int ip = LocIndPonto(p), iq = LocIndPonto(q), ir = LocIndPonto(r), is = LocIndPonto(s),
              ie = LocIndPonto(e);
    if (!VerifInd5(ip, iq, ir, is, ie)) return SemValor;
    float a1, b1, c1, a2, b2, c2, kx, ky;
    CalcRetaPP(X(ip), Y(ip), X(iq), Y(iq), a1, b1, c1);
    CalcRetaPP(X(ir), Y(ir), X(is), Y(is), a2, b2, c2);
    // Lines that do not meet have no crossing to measure from.
    if (CalcIntersRetas(a1, b1, c1, a2, b2, c2, kx, ky) == 0) return SemValor;
    const double dx = static_cast<double>(X(ie)) - kx, dy = static_cast<double>(Y(ie)) - ky;
    return ArredMedida(std::sqrt(dx * dx + dy * dy));
}

// Distance P to R less distance P to Q: 80 and 75 give 5, positive when R is the farther. Only the
// difference is rounded.
float MedDifDist(const QString& p, const QString& q, const QString& r) {
    const int ip = LocIndPonto(p), iq = LocIndPonto(q), ir = LocIndPonto(r);
    if (!VerifInd3(ip, iq, ir)) return SemValor;
    auto dist = [](int a, int b) {
        const double dx = static_cast<double>(X(a)) - X(b), dy = static_cast<double>(Y(a)) - Y(b);
        return std::sqrt(dx * dx + dy * dy);
    };
    return ArredMedida(dist(ip, ir) - dist(ip, iq));
}

// Length of P to Q along the direction R to S, signed. With P (50, 50), Q (62, 40) and R to S
// along +x it is 12; swapping either pair makes it -12.
float MedProjReta(const QString& p, const QString& q, const QString& r, const QString& s) {
    const int ip = LocIndPonto(p), iq = LocIndPonto(q), ir = LocIndPonto(r), is = LocIndPonto(s);
    if (!VerifInd4(ip, iq, ir, is)) return SemValor;
    float ux, uy;
    CalcVersor(X(is) - X(ir), Y(is) - Y(ir), ux, uy);
    return ArredMedida((static_cast<double>(X(iq)) - X(ip)) * ux + (static_cast<double>(Y(iq)) - Y(ip)) * uy);
}

// The part of P to Q across the direction R to S, the companion of MedProjReta: the same landmarks
// give 10 here, from 12 * 0 - (-10) * 1.
float MedPerpReta(const QString& p, const QString& q, const QString& r, const QString& s) {
    const int ip = LocIndPonto(p), iq = LocIndPonto(q), ir = LocIndPonto(r), is = LocIndPonto(s);
    if (!VerifInd4(ip, iq, ir, is)) return SemValor;
    float ux, uy;
    CalcVersor(X(is) - X(ir), Y(is) - Y(ir), ux, uy);
    return ArredMedida((static_cast<double>(X(iq)) - X(ip)) * uy - (static_cast<double>(Y(iq)) - Y(ip)) * ux);
}

float MedProjBissetriz(const QString& p, const QString& q, const QString& r, const QString& s,
                       const QString& e, const QString& f) {
    const int ip = LocIndPonto(p), iq = LocIndPonto(q), ir = LocIndPonto(r), is = LocIndPonto(s),
              ie = LocIndPonto(e), jf = LocIndPonto(f);
    if (!VerifInd6(ip, iq, ir, is, ie, jf)) return SemValor;
    float a1, b1, c1, a2, b2, c2, xi = 0, yi = 0, bx = 0, by = 0;
    CalcRetaPPNorm(X(ip), Y(ip), X(iq), Y(iq), a1, b1, c1);
    CalcRetaPPNorm(X(ir), Y(ir), X(is), Y(is), a2, b2, c2);
    // With no bisector the answer is 0, a value that later arithmetic uses; missing landmarks give
    // SemValor instead.
    if (!CalcPtBissetriz(a1, b1, c1, a2, b2, c2, 10.0f, xi, yi, bx, by)) return ArredMedida(0.0);
    float ux, uy;
    CalcVersor(bx - xi, by - yi, ux, uy);
    return ArredMedida((static_cast<double>(X(jf)) - X(ie)) * ux + (static_cast<double>(Y(jf)) - Y(ie)) * uy);
}

// Sums the signed trapezoids under the edges, so the sign follows the order of the codes: the
// square (20,20), (30,20), (30,30), (20,30) gives 200 - 300 = -100, and the reverse order 100. At
// most 20 codes are used, and the area is not rounded to hundredths.
float MedAreaPolig(const QString& lista) {
    if (lista.isEmpty()) return 0.0f;
    // A final "," adds no code.
    std::array<QString, 21> cods;
    int16_t total = 0;
    SepararStr(lista, ",", total, cods);
    const int n = std::min<int>(total, 20);
    bool valido = true;
    double soma = 0;
    // The loop goes on after a missing landmark, so the remaining codes are still looked up and
    // listed.
    for (int i = 1; i <= n; ++i) {
        const int j = ProxIndice(i, n);
        const int a = LocIndPonto(cods[i]);
        const int b = LocIndPonto(cods[j]);
        if (!VerifPtMarcado(a) || a == 0) valido = false;
        if (a == 0) {
            MsgLin[1] = TradTxtMod("Ponto ", cods[i], " inexistente");
            Msg("3", 1, "OK");
        }
        soma += (static_cast<double>(X(b)) - X(a)) * (static_cast<double>(Y(a)) + Y(b)) / 2.0;
    }
    return valido ? Guardar(soma) : SemValor;
}

// The guards keep the marker recognisable: 90 - 1000000 would be -910000, which EhSemValor takes
// for a real measure.
float InvSinalMed(float x) { return EhSemValor(x) ? SemValor : -x; }
float Compl90Med(float x) { return EhSemValor(x) ? SemValor : Guardar(90.0 - x); }
float MediaMed2(float x, float y) {
    return (EhSemValor(x) || EhSemValor(y)) ? SemValor : Guardar((static_cast<double>(x) + y) / 2.0);
}
float SomaMed2(float a, float b) { return (EhSemValor(a) || EhSemValor(b)) ? SemValor : Guardar(double(a) + b); }
float SomaMed4(float a, float b, float c, float d) {
    for (float v : {a, b, c, d})
        if (EhSemValor(v)) return SemValor;
    return Guardar(double(a) + b + c + d);
}
float SomaMed6(float a, float b, float c, float d, float e, float f) {
    for (float v : {a, b, c, d, e, f})
        if (EhSemValor(v)) return SemValor;
    return Guardar(double(a) + b + c + d + e + f);
}
float DifMed(float a, float b) { return (EhSemValor(a) || EhSemValor(b)) ? SemValor : Guardar(double(a) - b); }
float ProdMed(float a, float b) { return (EhSemValor(a) || EhSemValor(b)) ? SemValor : Guardar(double(a) * b); }
float QuocMed(float a, float b) {
    if (EhSemValor(a) || EhSemValor(b) || b == 0.0f) return SemValor;
    return Guardar(double(a) / b);
}
float RaizSomaQuadMed(float a, float b) {
    if (EhSemValor(a) || EhSemValor(b)) return SemValor;
    return Guardar(std::sqrt(double(a) * a + double(b) * b));
}

}  // namespace lumeno
