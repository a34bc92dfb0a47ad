// The pictures of the vector graph window's frames tab: the anterior limit with the crowns
// of 11 and 41 and the proposed correction, the key teeth, the antero-posterior prediction
// of each side, the midline and the small value and arrow pictures.
#include <cmath>
#include <span>

#include "analyses/geometry/geometry.h"
#include "base/numbers.h"
#include "cephrecord/windows/FchCef2_draw.h"
#include "platform/surface.h"
#include "report/engine/picture_print.h"
#include "tracing/files/crowns.h"

namespace lumeno {
namespace {

constexpr int32_t kPreto = 0;
constexpr int32_t kVermelho = 255;
constexpr double kGrau = 57.29578;

// The hook takes a whole-number scale, so the fraction is lost on the way: the 1.1 that DrawPicB
// gives for tooth 46 arrives as 1.
void Gancho(Surface& pic, int16_t dente, float x, float y, float escala, int32_t cor) {
    HookDrawGraficoVet(&pic, dente, x, y, static_cast<int16_t>(std::lround(escala)), static_cast<int16_t>(cor));
}

// Clears and sets a scale of the given width centred on x 0, equal units on both axes.
void EscalaCentrada(Surface& pic, double largura) {
    pic.Cls();
    // The height in units follows from the box's proportions: with a width of 44, a box of 200 by
    // 100 pixels gets x from -22 to 22 and y from 11 at the top to -11 at the bottom. The cast
    // keeps the division from truncating, and a box of width zero divides by 1.
    const double b = static_cast<double>(pic.AlturaDisp()) / std::max(1, pic.LarguraDisp()) * largura;
    pic.Scale(-largura / 2, b / 2, largura / 2, -b / 2);
}

bool TodosPresentes(std::initializer_list<float> vs) {
    for (float v : vs)
        if (Ausente(v)) return false;
    return true;
}

}  // namespace

// Turns, scales and moves the points of the crown's first curve with the caller's placement, then
// asks LocCruzPolig for the crossing. DrawPicA needs it to know which point of the crown to carry
// from line P to line C.
bool CruzDente11(const DesenhoDrw& coroa11, float cx, float cy, float cos, float sen, float escala, float x,
                 float& cxs, float& cys) {
    if (coroa11.NumCurvas < 1) return false;
    // The curve's points count from 1, so the arrays have one slot more than the maximum; the
    // clamp keeps a larger count from the drawing within them.
    const int n = std::clamp<int>(coroa11.NumPtsCurva[1], 0, kMaxPtsCurvaDrw);
    std::array<float, kMaxPtsCurvaDrw + 1> X{}, Y{};
    for (int j = 1; j <= n; ++j) {
        const float px = coroa11.CurvaX[1][j], py = coroa11.CurvaY[1][j];
        // The callers' cosine and sine are of the negated angle, which makes a positive angle turn
        // counter-clockwise with y up. For 90 degrees, cos is 0 and sen is -1, so the point (1, 0)
        // at scale 3 lands at (cx, cy + 3).
        X[j] = cx + escala * (px * cos + py * sen);
        Y[j] = cy + escala * (py * cos - px * sen);
    }
    int aresta = 0;
    float xi = 0, yi = 0;
    // The vertical line handed over runs only from y -10 to 10. The outputs are written after a
    // hit alone, so on a miss the caller keeps the values it started with.
    if (!LocCruzPolig(x, -10, x, 10, n, std::span<const float>(X), std::span<const float>(Y), false, aresta, xi, yi))
        return false;
    cxs = xi;
    cys = yi;
    return true;
}

QString DrawPicA(Surface& pic, const ValoresGvo& v, const DesenhoDrw& coroa11, const DesenhoDrw& coroa41) {
    pic.Cls();
    // 29 is the width from -18 to 11, so r is half the height in the same units: a box of 290 by
    // 200 pixels gives y from 10 to -10.
    const double r = static_cast<double>(pic.AlturaDisp()) / std::max(1, pic.LarguraDisp()) * 29 / 2;
    pic.Scale(-18, r, 11, -r);
    pic.FontName = "Fixedsys";
    pic.FontSize = 8;
    pic.FontBold = false;

    // The occlusal plane.
    pic.DrawWidth = 3;
    for (int x = -18; x <= 11; ++x) pic.PSet(x, 0, kVermelho);
    ImprTxtPos(pic, -15, 1, "PO", kPreto, "C");

    const float v39 = v[39], v40 = v[40], v41 = v[41], v42 = v[42], v43 = v[43], v44 = v[44], v92 = v[92];
    // Each crown needs its position and its angle together. When one value is missing the crown is
    // not drawn, and its cosine and sine stay at those of an unturned crown, so the marker never
    // reaches the trigonometry.
    const bool tem11 = TodosPresentes({v39, v40, v41});
    const bool tem41 = TodosPresentes({v42, v43, v44});
    const float cos11 = tem11 ? static_cast<float>(std::cos(-v41 / kGrau)) : 1.0f;
    const float sen11 = tem11 ? static_cast<float>(std::sin(-v41 / kGrau)) : 0.0f;
    // Crown 41's own angle: the red crown at (C, 0) needs V44 alone, not its position.
    const float cos41 = !Ausente(v44) ? static_cast<float>(std::cos(-v44 / kGrau)) : 1.0f;
    const float sen41 = !Ausente(v44) ? static_cast<float>(std::sin(-v44 / kGrau)) : 0.0f;

    pic.DrawWidth = 2;
    pic.ForeColor = kPreto;
    if (tem11) DrawArqDrw(pic, coroa11, v39, v40, cos11, sen11, 3);
    if (tem41) DrawArqDrw(pic, coroa41, v42, v43, cos41, sen41, 3);

    pic.DrawWidth = 1;
    const bool temP = TodosPresentes({v39, v92});
    // P lies one V92 beyond V39 and C two: with V39 = 2 and V92 = 1.5, P is 3.5 and C is 5.
    const float P = temP ? v39 + v92 : SemValor;
    const float C = temP ? v39 + 2 * v92 : SemValor;
    if (temP) {
        pic.Line(P, -1, P, 3.7, kPreto);
        ImprTxtPos(pic, P, 4.2, "P", kPreto, "C");
    }
    if (!Ausente(v42)) {
        pic.Line(v42, -1, v42, 4.4, kPreto);
        ImprTxtPos(pic, v42, 4.9, "A", kPreto, "C");
    }
    if (temP) {
        pic.Line(C, -1, C, 3, kVermelho);
        ImprTxtPos(pic, C, 3.5, "C", kVermelho, "C");
    }

    // Crown 11 moved so that where it crossed line P now lies on line C at height 0.
    pic.DrawWidth = 2;
    pic.ForeColor = kVermelho;
    if (temP && tem11) {
        float cx = 0, cy = 0;
        CruzDente11(coroa11, v39, v40, cos11, sen11, 3, P, cx, cy);
        // The shift is parallel because the angle and the scale stay the same. With the crown at
        // (2, 1) crossing P = 3.5 at height 0.8, and C = 5, it is drawn again at (3.5, 0.2), which
        // puts the crossing at (5, 0).
        DrawArqDrw(pic, coroa11, v39 - cx + C, v40 - cy, cos11, sen11, 3);
    }
    if (temP && !Ausente(v44)) DrawArqDrw(pic, coroa41, C, 0, cos41, sen41, 3);
    pic.DrawWidth = 1;
    // This is the distance from line A to line C, with its sign: V39 = 2, V92 = 1.5 and V42 = 4
    // give "1.0". It needs V42 as well, which the lines P and C do without.
    return TodosPresentes({v92, v39, v42}) ? TxtGvo(2 * v92 + v39 - v42) : QString();
}

void DrawPicB(Surface& pic) {
    pic.Cls();
    const double b = static_cast<double>(pic.AlturaDisp()) / std::max(1, pic.LarguraDisp()) * 40;
    pic.Scale(0, b / 2, 40, -b / 2);
    const struct {
        int16_t dente;
        float x, y, escala;
    } dentes[] = {{16, 9.8f, -2, 1}, {15, 19, -2, 1}, {14, 26.4f, -2, 1},
                  {46, 12, 1, 1.1f}, {45, 22, 1, 1}, {44, 29.8f, 1, 1}};
    for (const auto& d : dentes) Gancho(pic, d.dente, d.x, d.y, d.escala, kPreto);
    pic.DrawWidth = 2;
    pic.Line(18, -10, 18, 10, kVermelho);
    pic.DrawWidth = 1;
}

void DrawPicF(Surface& pic, const ValoresGvo& v) {
    EscalaCentrada(pic, 44);
    const float v51 = v[51];
    // The moving tooth and its line sit V51 to the right of the fixed line at 5.3, so the gap
    // between the two lines is the value itself: V51 = 2 puts the second at 7.3, and 0 makes them
    // coincide.
    if (!Ausente(v51)) Gancho(pic, 15, v51 + 5.3f, -3, 1, kVermelho);
    Gancho(pic, 46, 0, 1, 1, kVermelho);
    pic.DrawWidth = 1;
    pic.Line(5.3, 10, 5.3, -80, kPreto);
    if (!Ausente(v51)) pic.Line(v51 + 5.3f, -10, v51 + 5.3f, 80, kPreto);
}

void DrawPicG(Surface& pic, const ValoresGvo& v) {
    EscalaCentrada(pic, 44);
    const float v52 = v[52];
    // Mirror image of DrawPicF: a positive V52 moves to the left, so V52 = 2 gives -7.3 beside the
    // fixed line at -5.3.
    if (!Ausente(v52)) Gancho(pic, 25, -v52 - 5.3f, -3, 1, kVermelho);
    Gancho(pic, 36, 0, 1, 1, kVermelho);
    pic.DrawWidth = 1;
    pic.Line(-5.3, 10, -5.3, -80, kPreto);
    if (!Ausente(v52)) pic.Line(-v52 - 5.3f, -10, -v52 - 5.3f, 80, kPreto);
}

void DrawPicH(Surface& pic, const ValoresGvo& v) {
    EscalaCentrada(pic, 44);
    const struct {
        int16_t dente;
        float x, y;
    } dentes[] = {{11, -4, -2}, {21, 4, -2}, {41, -3, 2}, {31, 3, 2}};
    for (const auto& d : dentes) Gancho(pic, d.dente, d.x, d.y, 1, kVermelho);
    pic.DrawWidth = 1;
    const float v45 = v[45], v53 = v[53];
    // The second line is measured from the first, so without V45 neither can be placed. With V45 =
    // 1 and V53 = -0.5 they stand at 1 and 0.5.
    if (Ausente(v45)) return;
    pic.Line(v45, -2, v45, 88, kPreto);
    if (!Ausente(v53)) pic.Line(v45 + v53, 2, v45 + v53, -88, kPreto);
}

void SetValSet(Surface& pic, float v, float s) {
    pic.Cls();
    pic.SetScaleMode(vbPixels);
    const QString t = TxtGvo(v);
    pic.SetCurrentX((pic.ScaleWidth() - pic.TextWidth(t)) / 2);
    pic.SetCurrentY(0);
    pic.Print(t);
    // The text is already out at this point, so a small value keeps its number and loses only the
    // arrow. The test uses the unrounded value: 0.2 prints "0.0" and still gets an arrow.
    if (Ausente(v) || std::fabs(v) < 0.1f) return;
    double x1 = 4, x2 = pic.ScaleWidth() - 6, ponta = 10;
    // Without the swap the arrow points right; a positive product of s and v makes it point left.
    // The head offset changes sign with the ends, so that its strokes stay behind the tip.
    if (s * v > 0) {
        std::swap(x1, x2);
        ponta = -10;
    }
    pic.DrawWidth = 2;
    pic.Line(x1, 15, x2, 15);
    pic.Line(x2, 15, x2 - ponta, 19);
    pic.Line(x2, 15, x2 - ponta, 10);
}

void DesSeta(Surface& pic, float d, int32_t cor) {
    double x1 = pic.ScaleLeft(), x2 = pic.ScaleLeft() + pic.ScaleWidth();
    if (d < 0) std::swap(x1, x2);
    // The head grows with the end's x, as these boxes have always drawn it.
    const double a = (x2 - pic.ScaleHeight() / 2) * 0.8;
    const double yc = pic.ScaleTop() + pic.ScaleHeight() / 2;
    pic.Cls();
    // The box is cleared before this test, so an absent or tiny value also removes an earlier
    // arrow.
    if (Ausente(d) || std::fabs(d) < 0.1f) return;
    pic.DrawWidth = 2;
    // A negative colour keeps the surface's own ForeColor.
    if (cor >= 0) pic.ForeColor = cor;
    pic.Line(x1, yc, x2, yc);
    pic.Line(x2, yc, x2 - 3 * a, yc - a);
    pic.Line(x2, yc, x2 - 3 * a, yc + a);
}

}  // namespace lumeno
