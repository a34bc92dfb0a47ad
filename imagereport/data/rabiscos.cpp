/*
 * Turns stored annotations into lines, arcs and text on a drawing surface. UpdRabiscos prepares
 * the picture box, clears it and passes each annotation in turn to DrwRabisco, which picks the
 * drawing by the annotation's kind. Every kind first has its points tested by NoAlcance, so a
 * damaged or far-off coordinate drops the whole annotation before anything is drawn. The small
 * helpers share the surface's state: ForeColor, DrawWidth and the current position are set by one
 * call and used by the next, so the order of calls matters.
 */
#include "imagereport/data/rabiscos.h"

#include <QRectF>
#include <algorithm>
#include <cmath>
#include <vector>

#include "analyses/geometry/curves.h"
#include "analyses/geometry/geometry.h"
#include "base/globals.h"
#include "base/numbers.h"
#include "platform/limites_texto.h"
#include "platform/surface.h"
#include "platform/surface_batch.h"
#include "report/engine/relat.h"

namespace lumeno {

namespace {

// Degrees in one radian; CalcAngVetor's results are divided by it before they go to sine or
// cosine.
constexpr float Rad = 57.29578f;

// Points 1..n finite and within reach of the picture (the image and the target's scale).
bool NoAlcance(const RegRabisco& r, int n, const AlvoRab& a, float dpi) {
    // Image height in centimetres: 1000 pixels at 254 dpi give 10. Without a positive dpi only the
    // target's scale sets the limit.
    const double altura = dpi > 0 ? a.alturaImagem * 2.54 / dpi : 0;
    const double lim = std::min(
        AlcanceRab * std::max({std::fabs(a.alvo->ScaleWidth()), std::fabs(a.alvo->ScaleHeight()), altura}),
        AlcanceMaxCm);
    for (int p = 1; p <= n; ++p)
        if (!(std::fabs(r.X[p]) <= lim && std::fabs(r.Y[p]) <= lim)) return false;
    return true;
}

// Where a ruler's mark can stand and still show on the target: its drawing area in user
// units, widened by what is drawn beside a mark (the mark, 30 / dpi long, and its label
// centred 50 / dpi away) and the pen.
QRectF AreaMarcas(Surface& s, float dpi, const QString& rotuloMaior) {
    // Absolute values, because sizes and pixel steps take the sign of the scale, which may run
    // upwards or leftwards.
    const double mx =
        50 / dpi + std::fabs(s.TextWidth(rotuloMaior)) / 2 + s.DrawWidth * std::fabs(s.UnidadesPorPixelX());
    const double my =
        50 / dpi + std::fabs(s.TextHeight(rotuloMaior)) / 2 + s.DrawWidth * std::fabs(s.UnidadesPorPixelY());
    // Normalized first: with a negative height, adjusted would shrink the area instead of widening
    // it.
    return QRectF(s.ScaleLeft(), s.ScaleTop(), s.ScaleWidth(), s.ScaleHeight()).normalized().adjusted(-mx, -my, mx, my);
}

// Line width of a nominal 1: one pixel on the box, about 12 twips and at least 3 dots on paper.
int16_t LarguraLinha(bool impressora) {
    if (!impressora) return 1;
    if (!(PrnTwipsX > 0)) return 3;
    const float q = 12.0f / PrnTwipsX;
    // The cap comes before the cast, as a tiny PrnTwipsX would overflow 16 bits. With 2 twips per
    // dot the width is 6 dots; with 6 it would be 2 and is raised to 3.
    return MaxInt(3, static_cast<int16_t>(std::min(std::floor(q), 32767.0f)));
}

// An arc counter-clockwise in the target's own coordinates from a1 to a2 (degrees),
// whatever the way its axes point on the device.
void Arco(Surface& s, float cx, float cy, float r, float a1, float a2, int32_t cor) {
    const double sx = s.UnidadesPorPixelX() >= 0 ? 1 : -1;
    const double sy = s.UnidadesPorPixelY() <= 0 ? 1 : -1;  // +1: y up on the device
    // Gives the angle as seen on the device, brought into 0 to 2π. With y pointing down, 30
    // degrees becomes 330 and 90 becomes 270.
    auto disp = [&](double graus) {
        const double t = graus / Rad;
        double a = std::atan2(sy * std::sin(t), sx * std::cos(t));
        if (a < 0) a += 2 * M_PI;
        if (a >= 2 * M_PI) a -= 2 * M_PI;
        return a;
    };
    double ini = disp(a1), fim = disp(a2);
    // A single mirrored axis reverses the turning direction, so the ends trade places: the 30 to
    // 90 arc above is drawn from 270 to 330.
    if (sx * sy < 0) std::swap(ini, fim);
    s.Circle(cx, cy, r, cor, ini, fim);
}

}  // namespace

void CalcSteps(float dpi, int alturaPx, float& passo, float& periodo) {
    // Thousandths of the image height that one centimetre takes. 300 dpi and 1000 pixels give
    // about 118, hence marks every 0.2 cm and labels every 1 cm; an unknown height gives 0 and the
    // coarsest graduation.
    const float k = alturaPx > 0 ? dpi * 1000.0f / (static_cast<float>(alturaPx) * 2.54f) : 0.0f;
    if (k >= 150) passo = 0.1f, periodo = 1.0f;
    else if (k >= 75) passo = 0.2f, periodo = 1.0f;
    else if (k >= 50) passo = 0.5f, periodo = 2.0f;
    else if (k >= 25) passo = 1.0f, periodo = 5.0f;
    else passo = 2.0f, periodo = 10.0f;
}

bool Multiplo(float valor, float periodo) {
    // The small addition lifts a quotient that float sums left just under a whole number: 0.99999
    // with period 1 becomes 1.00009, whose fraction 0.00009 is below 0.001.
    const float q = valor / periodo + 0.0001f;
    const float f = std::fabs(q - std::floor(q));
    return periodo * 0.001f > f;
}

void LauText(float x, float y, const QString& texto, int32_t cor, Surface& alvo) {
    // Set ahead of the early returns, so the surface's colour changes even when no text is
    // printed.
    alvo.ForeColor = cor;
    if (x == PontoNulo && y == PontoNulo) return;
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    const double w = alvo.TextWidth(texto);
    const double h = alvo.TextHeight(texto);
    alvo.SetCurrentX(x - w / 2);
    alvo.SetCurrentY(y - h / 2);
    alvo.Print(texto);
}

// Each barb leaves the tip at 0.26 radian, about 15 degrees, from the shaft; only the direction of
// (vx, vy) counts, not its length. A tip at (5, 0) along (1, 0) with length 1 has barbs ending
// near (4.03, 0.26) and (4.03, -0.26).
void DrwSeta(float px, float py, float vx, float vy, float comprimento, int32_t cor, Surface& alvo) {
    const float a = CalcAngVetor(vx, vy) / Rad;
    alvo.Line(px, py, px - comprimento * std::cos(a - 0.26f), py - comprimento * std::sin(a - 0.26f), cor);
    alvo.Line(px, py, px - comprimento * std::cos(a + 0.26f), py - comprimento * std::sin(a + 0.26f), cor);
}

// Points 1 and 2 give the axis and length, and the distance from 3 to 4 gives the width. An axis
// from (0, 0) to (1, 0) and width 0.4 give corners (0, 0.2), (0, -0.2), (1, -0.2), (1, 0.2) and
// the labels 4 and 10. Element 0 of the arrays stays unused.
void CoordImplante(const RegRabisco& r, std::array<float, 7>& xs, std::array<float, 7>& ys, QString& largura,
                   QString& comprimento) {
    float ux = 0, uy = 0;
    CalcVersor(r.X[2] - r.X[1], r.Y[2] - r.Y[1], ux, uy);
    const float L = GetComprVetor(r.X[2] - r.X[1], r.Y[2] - r.Y[1]);
    const float W = GetComprVetor(r.X[4] - r.X[3], r.Y[4] - r.Y[3]);
    largura = Format(W * 10, "0");
    comprimento = Format(L * 10, "0");
    const float nx = -uy, ny = ux;
    xs[1] = r.X[1] + W / 2 * nx;
    ys[1] = r.Y[1] + W / 2 * ny;
    xs[2] = xs[1] - W * nx;
    ys[2] = ys[1] - W * ny;
    xs[3] = xs[2] + L * ux;
    ys[3] = ys[2] + L * uy;
    xs[4] = xs[3] + W * nx;
    ys[4] = ys[3] + W * ny;
    xs[5] = r.X[1] - 0.4f * ux;
    ys[5] = r.Y[1] - 0.4f * uy;
    xs[6] = r.X[4] + 0.4f * nx;
    ys[6] = r.Y[4] + 0.4f * ny;
}

void DrwRabisco(const EstLaudo& est, int indice, int32_t cor, const AlvoRab& a) {
    if (!a.alvo || indice < 0 || indice > MaxRab) return;
    Surface& s = *a.alvo;
    const RegRabisco& r = est.Rabisco[indice];
    const float dpi = est.DpiLaudo;
    // Set before the switch because AreaMarcas reads DrawWidth for the ruler.
    s.DrawWidth = LarguraLinha(a.impressora);
    const float x1 = r.X[1], y1 = r.Y[1], x2 = r.X[2], y2 = r.Y[2];
    switch (r.tipo) {
    case SETA: {
        if (!NoAlcance(r, 2, a, dpi)) return;
        const float L = CalcDistPontos(x1, y1, x2, y2);
        float ux = 0, uy = 0;
        CalcVersor(x2 - x1, y2 - y1, ux, uy);
        s.Line(x1, y1, x2, y2, cor);
        DrwSeta(x2, y2, ux, uy, 0.3f * L, cor, s);
        break;
    }
    case CIRCULO: {
        RegRabisco raio;  // the radius (point 2's X) within reach as well
        raio.X[1] = x2;
        if (!NoAlcance(r, 1, a, dpi) || !NoAlcance(raio, 1, a, dpi)) return;
        s.PSet(x1, y1, cor);
        if (x2 <= 0) return;  // no radius: the dot alone
        if (a.impressora) DesenharCantos(x1, y1, x2, cor);
        else s.Circle(x1, y1, x2, cor);
        break;
    }
    case TEXTO:
        if (!NoAlcance(r, 1, a, dpi)) return;
        LauText(x1, y1, r.texto, cor, s);
        break;
    case COTA: {
        if (!NoAlcance(r, 2, a, dpi)) return;
        s.ForeColor = cor;
        const float dx = x2 - x1, dy = y2 - y1;
        const float mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
        const float L = GetComprVetor(dx, dy);
        // Whole millimetres, rounded down: 3.47 cm reads 34.
        const QString rotulo = QString::number(static_cast<long long>(std::floor(L * 10)));
        // Half the gap left for the label in the line: two digits would need 0.4 and get the
        // minimum 0.5, three digits get 0.6.
        const float folga = MaxSng(rotulo.size() * 0.2f, 0.5f);
        float ux = 0, uy = 0;
        CalcVersor(dx, dy, ux, uy);
        s.Line(x1, y1, mx - folga * ux, my - folga * uy);
        s.Line(x2, y2, mx + folga * ux, my + folga * uy);
        LauText(mx, my, rotulo, cor, s);
        // Both heads use the direction from 1 to 2; the negative length turns this one round so
        // that they point outwards.
        DrwSeta(x1, y1, dx, dy, -0.3f, cor, s);
        DrwSeta(x2, y2, dx, dy, 0.3f, cor, s);
        break;
    }
    case REGUA: {
        if (!NoAlcance(r, 2, a, dpi)) return;
        s.ForeColor = cor;
        const float dx = x2 - x1, dy = y2 - y1;
        const float L = GetComprVetor(dx, dy);
        float ux = 0, uy = 0;
        CalcVersor(dx, dy, ux, uy);
        const float nx = -uy, ny = ux;
        s.Line(x1, y1, x2, y2);
        float passo = 0, periodo = 0;
        CalcSteps(dpi, a.alturaImagem, passo, periodo);
        // Only the marks that can show on the target are drawn, and no more than a real ruler
        // has; the walk still counts every step, as the original's Single loop variable
        // reaches them.
        const QRectF area = AreaMarcas(s, dpi, QString::number(static_cast<long long>(std::floor(L + 0.5f))));
        bool entrou = false;
        int marcas = 0;
        float pos = 0;
        // Adding passo builds up float error, which Multiplo tolerates and the label's rounding
        // hides. The limit on k ends the walk on a very long ruler.
        for (int k = 0; pos <= L && k < MaxPassosRegua; ++k, pos += passo) {
            const float qx = x1 + pos * ux, qy = y1 + pos * uy;
            if (!area.contains(qx, qy)) {
                if (entrou) break;  // a straight ruler leaves the area once
                continue;
            }
            entrou = true;
            if (++marcas > MaxMarcasRegua) break;
            float marca = 15 / dpi;
            if (Multiplo(pos, periodo)) {
                marca = 30 / dpi;
                LauText(qx + 50 / dpi * nx, qy + 50 / dpi * ny,
                        QString::number(static_cast<long long>(std::floor(pos + 0.5f))), cor, s);
            }
            s.Line(qx, qy, qx + marca * nx, qy + marca * ny);
        }
        break;
    }
    case ANGULO: {
        if (!NoAlcance(r, 3, a, dpi)) return;
        const float x3 = r.X[3], y3 = r.Y[3];
        const float raio = 1.0f;
        s.ForeColor = cor;
        s.Line(x1, y1, x2, y2);
        s.LineTo(x3, y3);
        float a1 = CalcAngVetor(x1 - x2, y1 - y2);
        const float a2 = CalcAngVetor(x3 - x2, y3 - y2);
        Arco(s, x2, y2, raio, a1, a2, cor);
        // Lowers the start so the sweep is positive: 350 and 30 become -10 and 30, which puts the
        // label at 10 degrees reading 40. Swapping points 1 and 3 gives the other side of the
        // angle, 320.
        if (a1 > a2) a1 -= 360;
        const float meio = (a1 + a2) / 2;
        const QString rotulo = Format(std::fabs(a2 - a1), "0");
        LauText(x2 + (rotulo.size() * 0.2f + raio) * std::cos(meio / Rad), y2 + (raio + 0.4f) * std::sin(meio / Rad),
                rotulo, cor, s);
        break;
    }
    case IMPLANTE: {
        if (!NoAlcance(r, 4, a, dpi)) return;
        s.ForeColor = cor;
        std::array<float, 7> xs{}, ys{};
        QString larg, compr;
        CoordImplante(r, xs, ys, larg, compr);
        // Leaves the current position at corner 4, so the four LineTo calls that follow close the
        // outline.
        s.PSet(xs[4], ys[4]);
        s.LineTo(xs[1], ys[1]);
        s.LineTo(xs[2], ys[2]);
        s.LineTo(xs[3], ys[3]);
        s.LineTo(xs[4], ys[4]);
        LauText(xs[5], ys[5], larg, cor, s);
        LauText(xs[6], ys[6], compr, cor, s);
        break;
    }
    case POLIGONAL: {
        // Clamped because the stored count indexes fixed arrays.
        const int n = std::clamp<int>(r.numPontos, 0, MaxPontosRab);
        if (n < 1 || !NoAlcance(r, n, a, dpi)) return;  // no point, nothing to draw
        s.ForeColor = cor;
        int m = 0;
        std::vector<float> bx, by;
        CalcCurvaBezier(std::span<const float>(r.X), std::span<const float>(r.Y), n, 16, m, bx, by);
        if (m < 1) return;
        // The curve's points start at index 1, like the annotation's own; the test on m keeps the
        // offset off empty vectors.
        s.PSetLinhas(bx.data() + 1, by.data() + 1, m);
        break;
    }
    default:
        break;
    }
}

void UpdRabiscos(const EstLaudo& est, const EstRabiscos& cfg, Surface& pic, int alturaImagem, bool temImagem) {
    if (cfg.TamRefRab <= 0 || cfg.FonteRab.isEmpty() || !temImagem) return;
    pic.DrawWidth = 2;
    pic.DrawStyle = 0;
    pic.DrawMode = 13;
    pic.FontName = cfg.FonteRab;
    // A reference size of 34 pixels gives the nominal font size; 68 doubles 10 to 20, so labels
    // keep their proportion to the image.
    pic.FontSize = cfg.TamRefRab / 34 * cfg.TamFonteRab;
    // One painter for the whole repaint.
    const LoteDesenho lote(&pic);
    pic.Cls();
    const AlvoRab a{&pic, false, alturaImagem};
    for (int i = 1; i <= std::min<int>(est.NumRab, MaxRab); ++i) DrwRabisco(est, i, est.Rabisco[i].cor, a);
}

}  // namespace lumeno
