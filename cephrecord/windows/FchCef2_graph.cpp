// The orthodontic vector graph: per side, the upper band sums (p)RAP, the midline
// discrepancy and RO(EF) into the upper vector, the lower band RO(EF) and the midline
// into the lower one; the extraction vector V68 is added to both. The patient's right
// side is the left half of the picture. Units: x 0..100, y 0..50 (up), one millimetre
// a cell of 1.8.
#include <cmath>

#include "base/numbers.h"
#include "base/text.h"
#include "cephrecord/windows/FchCef2_draw.h"
#include "platform/surface.h"
#include "report/engine/picture_print.h"

namespace lumeno {
namespace {

constexpr int32_t kPreto = 0;
constexpr int32_t kVermelho = 255;
// One millimetre is one cell of 1.8 units. The vectors are built in picture units and divided by
// UG again to come back to millimetres.
constexpr float UG = 1.8f;
// The centre lines stand on grid lines: 19.8 is 11 cells from the left edge, and 80.2 is its
// mirror at 100 - 19.8. The inner grid edges at 37.8 and 62.2 are 21 cells from their sides, so
// each half has 11 cells outwards and 10 inwards.
constexpr float kCentroDir = 19.8f, kCentroEsq = 80.2f;
constexpr float kGradeDir = 37.8f, kGradeEsq = 62.2f;

// Centre of row k (1..10), rows 2.25 high from y 35 down.
float Linha(int k) { return 35.0f - (static_cast<float>(k) - 0.5f) * 2.25f; }

float Sinal(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

void FonteGrafico(Surface& pic) {
    pic.FontName = "Ms Sans Serif";
    pic.FontSize = 8;
    pic.FontBold = true;
}

void Texto(Surface& pic, float x, float y, const QString& t, int32_t cor, const char* alin = "C") {
    ImprTxtPos(pic, x, y, t, cor, QString::fromLatin1(alin));
}

void Gancho(Surface& pic, int16_t dente, float x, float y, float escala) {
    // The scale is rounded to a whole number here, so the 0.6 of the molars and premolars reaches
    // the hook as 1.
    HookDrawGraficoVet(&pic, dente, x, y, static_cast<int16_t>(std::lround(escala)), kPreto);
}

// A band value: |rounded v| in red and its indicator arrow (factor x the sign of v).
void ValorFaixa(Surface& pic, float xTexto, float xInd, float y, float v, float fator) {
    // An absent value leaves both the number and the arrow out.
    if (Ausente(v)) return;
    Texto(pic, xTexto, y, Format(std::fabs(AjustGVO(v)), "0.0"), kVermelho);
    // The sign of fator decides which way a positive value points on this half. The arrow follows
    // the unrounded value, so 0.2 shows "0.0" with an arrow, while an exact 0 gives length 0 and
    // draws none.
    DrwSetInd(pic, xInd, y, fator * Sinal(v));
}

// The final vectors of one half, in millimetres rounded to 0.5 and without V68. The sign is that
// of the picture: positive points right on both halves, which is towards the middle on the left
// half and away from it on the right half. Code that adds V68 must therefore turn its sign for the
// patient's left side.
struct Finais {
    float sup = SemValor, inf = SemValor;
};

// The upper band's vectors of one half; lado 1 right (left half of the picture), -1 left.
float VetoresSup(Surface& pic, const ValoresGvo& v, int lado, float rap) {
    const float centro = lado > 0 ? kCentroDir : kCentroEsq;
    const float ro = lado > 0 ? v[93] : v[94];
    const float v53 = v[53], v68 = v[68];
    // V68 is not required here: it only adds the black arrow and is not part of the result.
    if (Ausente(rap) || Ausente(v53) || Ausente(ro)) return SemValor;
    // The (p)RAP and RO(EF) are mirrored by lado, but V53 is not, since the midline shifts both
    // halves the same way in the picture. With rap 2, V53 1 and ro 4, the right side goes 19.8,
    // 16.2, 14.4, 21.6 and answers 1; the left side goes 80.2, 83.8, 82.0, 74.8 and answers -3.
    const float a = centro - static_cast<float>(lado) * UG * rap;
    const float b = a - UG * v53;
    const float c = b + static_cast<float>(lado) * UG * ro;
    pic.DrawWidth = 2;
    // The chain climbs from row 3 to row 1, one row for each term, and row 4 then shows the total
    // from the centre. Each LineTo continues from the end of the Line before it, so nothing may be
    // drawn between the two.
    pic.Line(centro, Linha(3), a, Linha(3), kVermelho);
    pic.LineTo(a, Linha(2), kVermelho);
    pic.Line(a, Linha(2), b, Linha(2), kVermelho);
    pic.LineTo(b, Linha(1), kVermelho);
    DrawSeta(pic, b, c, Linha(1), kVermelho);
    DrawSeta(pic, centro, c, Linha(4), kVermelho);
    if (!Ausente(v68) && v68 != 0) DrawSeta(pic, centro, c + static_cast<float>(lado) * UG * v68, Linha(5), kPreto);
    // V68 is left out of the result because VetoresFinais adds it later; returning it here would
    // count it twice.
    return AjustGVO((c - centro) / UG);
}

float VetoresInf(Surface& pic, const ValoresGvo& v, int lado) {
    const float centro = lado > 0 ? kCentroDir : kCentroEsq;
    const float ro = lado > 0 ? v[93] : v[94];
    const float v53 = v[53], v68 = v[68];
    if (Ausente(v53) || Ausente(ro)) return SemValor;
    // The same chain without (p)RAP, going down from row 9 to row 10, with the total on row 8 and
    // the one including V68 on row 7. With ro 4 and V53 1 the right side goes 19.8, 27.0, 25.2 and
    // answers 3.
    const float a = centro + static_cast<float>(lado) * UG * ro;
    const float b = a - UG * v53;
    pic.DrawWidth = 2;
    pic.Line(centro, Linha(9), a, Linha(9), kVermelho);
    pic.LineTo(a, Linha(10), kVermelho);
    DrawSeta(pic, a, b, Linha(10), kVermelho);
    DrawSeta(pic, centro, b, Linha(8), kVermelho);
    if (!Ausente(v68) && v68 != 0) DrawSeta(pic, centro, b + static_cast<float>(lado) * UG * v68, Linha(7), kPreto);
    return AjustGVO((b - centro) / UG);
}

// Sum of values that are all present; absent otherwise.
float Soma(std::initializer_list<float> termos) {
    // The marker must not enter the sum: added like a number, it would give a total that no longer
    // equals SemValor and would be printed.
    float s = 0;
    for (float t : termos) {
        if (Ausente(t)) return SemValor;
        s += t;
    }
    return s;
}

void Cabecalho(Surface& pic) {
    ImpTxtBig(pic, 28.8f, 46.25f, "{", kPreto);
    ImpTxtBig(pic, 73.1f, 47.125f, "(", kPreto);
    ImpTxtBig(pic, 95.1f, 47.125f, ")", kPreto);
    Texto(pic, 26.8f, 46.25f, "dentes chave - chave usuais", kPreto, "D");
    Texto(pic, 30.8f, 48.125f, QString::fromUtf8("segundos prémolares superiores: cúspides vestibulares"), kPreto, "E");
    Texto(pic, 30.8f, 44.375f, "primeiros molares inferiores: faces mesiais", kPreto, "E");
    Texto(pic, 84.1f, 48.125f, "desenhada entre as asas,", kPreto);
    Texto(pic, 84.1f, 46.125f, QString::fromUtf8("em oclusão tweediana."), kPreto);
    Texto(pic, 50, 40.625f, "RO(EF) e RO(LMs) = reacerto oclusal nas fileiras A e B superiores", kPreto);
    Texto(pic, 9.9f, 36.875f, "direito", kPreto);
    Texto(pic, 50, 36.875f, QString::fromUtf8("cada quadrícula = movimento de 1mm"), kPreto);
    Texto(pic, 90.1f, 36.875f, "esquerdo", kPreto);
}

void Grade(Surface& pic) {
    pic.ForeColor = kPreto;
    pic.DrawWidth = 1;
    // The full-width lines are row borders: 28.25 lies under row 3, 17 under row 8 and 12.5 under
    // row 10.
    for (float y : {35.0f, 28.25f, 17.0f, 12.5f}) pic.Line(0, y, 100, y, kPreto);
    // These inner borders stop at the grid edges, which leaves the middle free for the row labels.
    for (float y : {32.75f, 30.5f, 14.75f}) {
        pic.Line(0, y, kGradeDir, y, kPreto);
        pic.Line(kGradeEsq, y, 100, y, kPreto);
    }
    for (int k = 1; k <= 21; ++k)
        for (float x : {UG * static_cast<float>(k), 100.0f - UG * static_cast<float>(k)}) {
            pic.Line(x, 35, x, 28.25f, kPreto);
            pic.Line(x, 12.5f, x, 17, kPreto);
        }
    for (float x : {kCentroDir, kCentroEsq}) {
        pic.Line(x, 37.25f, x, 12.5f, kPreto);
        Texto(pic, x, 38.375f, "x", kPreto);
    }
    pic.Line(kGradeDir, 12.5f, kGradeDir, 3.125f, kPreto);
    pic.LineTo(28.8f, 0, kPreto);
    pic.Line(kGradeEsq, 12.5f, kGradeEsq, 3.125f, kPreto);
    pic.LineTo(71.2f, 0, kPreto);
    for (float x : {0.9f, 99.1f}) {
        Texto(pic, x, Linha(1), "A", kPreto);
        Texto(pic, x, Linha(9), "A", kPreto);
        Texto(pic, x, Linha(2), "B", kPreto);
        Texto(pic, x, Linha(10), "B", kPreto);
        Texto(pic, x, Linha(3), "C", kPreto);
    }
}

// The millimetre scale between the bands: outwards 0 to 10, inwards 0 to 9.
void Escala(Surface& pic) {
    pic.DrawWidth = 2;
    // One mark spans five rows: the number on row 6, dots on rows 4 and 8 and short ticks on rows
    // 5 and 7, where the total arrows run, so that their length can be read off.
    auto marca = [&pic](float x, int k) {
        Texto(pic, x, Linha(6), StrInt(static_cast<int16_t>(k)), kPreto);
        pic.PSet(x, Linha(4), kPreto);
        pic.PSet(x, Linha(8), kPreto);
        pic.Line(x - 0.3f, Linha(5), x + 0.3f, Linha(5), kPreto);
        pic.Line(x - 0.3f, Linha(7), x + 0.3f, Linha(7), kPreto);
    };
    // Outwards, 10 lands at 19.8 - 18 = 1.8, one cell from the picture's edge; inwards, 9 lands at
    // 36, one cell from the inner grid edge.
    for (int k = 0; k <= 10; ++k) {
        marca(kCentroDir - UG * static_cast<float>(k), k);
        marca(kCentroEsq + UG * static_cast<float>(k), k);
    }
    for (int k = 0; k <= 9; ++k) {
        marca(kCentroDir + UG * static_cast<float>(k), k);
        marca(kCentroEsq - UG * static_cast<float>(k), k);
    }
    pic.DrawWidth = 1;
}

void Extracoes(Surface& pic, const ValoresGvo& v) {
    Texto(pic, 48, Linha(4), QString::fromUtf8("reajuste vetorial (±)"), kPreto);
    Texto(pic, 50, Linha(5), QString::fromUtf8("EXTRAÇÕES"), kPreto);
    Texto(pic, 44.51f, Linha(6), "imediatas", kPreto);
    Texto(pic, 55.49f, Linha(6), "a posteriori", kPreto);
    // V1 to V4 as a block of two by two, placed around the cross that DrawPicZ draws near the end.
    const struct {
        int n;
        float x;
        int linha;
    } imediatas[] = {{1, 40.85f, 7}, {2, 46.95f, 7}, {3, 40.85f, 8}, {4, 46.95f, 8}};
    for (const auto& e : imediatas)
        if (!Ausente(v[e.n])) Texto(pic, e.x, Linha(e.linha), StrLng(CLng(v[e.n])), kVermelho);
}

void LinhaMediana(Surface& pic, float v53) {
    Texto(pic, 50, 10.625f, "LM sagital", kPreto);
    DrawChaveH(pic, 50, 8.625f, 17.08f, -1);
    // The width is set after the brace, because DrawChaveH leaves it at 1 and the dots would come
    // out thin.
    pic.DrawWidth = 3;
    for (int k = -5; k <= 5; ++k) {
        const float x = 50.0f + 1.83f * static_cast<float>(k);
        // The numbers run 5 to 0 and back to 5, since only the distance from the middle is shown;
        // the marks reach from 40.85 to 59.15.
        Texto(pic, x, 6.875f, StrInt(static_cast<int16_t>(std::abs(k))), kPreto);
        pic.PSet(x, 4.875f, kPreto);
    }
    DrawChaveH(pic, 50, 3.125f, 17.08f, 1);
    Texto(pic, 50, 1.5f, QString::fromUtf8("LM Simétrica"), kPreto);
    if (!Ausente(v53)) DrawSeta(pic, 50 + v53, 50, 4.875f, kVermelho);
}

void Espaco(Surface& pic, float x, float e) {
    Texto(pic, x, 1.5f, "(E) = ", kPreto, "D");
    // Rounding comes before the sign, so the sign matches the number shown: -1.3 gives "1.5 <",
    // and 0.2 gives "0.0" with no sign. For an absent value the label stays without a number.
    const float a = Ausente(e) ? SemValor : AjustGVO(e);
    Texto(pic, x, 1.5f, Ausente(a) ? QString() : Format(std::fabs(a), "0.0 ") + FlexSig(a), kVermelho, "E");
}

void Molares(Surface& pic) {
    for (int lado : {1, -1}) {
        const float c = lado > 0 ? kCentroDir : kCentroEsq;
        pic.DrawWidth = 1;
        pic.DrawStyle = 2;
        pic.Line(c, 12.5f, c, 0, kPreto);
        pic.DrawStyle = 0;
        pic.DrawWidth = 2;
        // The row of 13 dots is mirrored: on the left half it runs from 4.8 units left of the
        // centre line to 9.6 right of it, so the longer part points to the middle on both halves.
        const int t0 = lado > 0 ? -8 : -16;
        for (int t = t0; t <= t0 + 24; t += 2) pic.PSet(c + 0.6f * static_cast<float>(t), 6.875f, kVermelho);
        const float l = static_cast<float>(lado);
        Gancho(pic, lado > 0 ? 46 : 36, c - 3.18f * l, 7.275f, 0.6f);
        Texto(pic, c - 1.18f * l, 4.275f, "6", kPreto);
    }
}

void VetoresFinais(Surface& pic, const ValoresGvo& v, const Finais& dir, const Finais& esq) {
    const float v68 = v[68];
    // Black tells that the extraction vector is included, as with the black arrows of rows 5 and
    // 7. A V68 of 0 still enters the sums, but the numbers stay red.
    const int32_t cor = !Ausente(v68) && v68 != 0 ? kPreto : kVermelho;
    for (int lado : {1, -1}) {
        const float xt = lado > 0 ? 2.9f : 97.1f;
        Texto(pic, xt, 6.875f, "vetores", kPreto);
        Texto(pic, xt, 4.875f, "finais", kPreto);
        ImpTxtBig(pic, lado > 0 ? 6.9f : 93.1f, 5.875f, lado > 0 ? "{" : "}", kPreto);
    }
    ImpTxtSet(pic, 9.9f, 8.625f, Soma({v68, dir.sup}), 1, cor);
    ImpTxtSet(pic, 9.9f, 4.875f, Soma({v68, dir.inf}), 1, cor);
    // On the patient's left side V68 points left in the picture, so it is subtracted: an upper
    // vector of 1 with V68 = 2 gives -1, shown as "1.0" with an arrow to the left. An absent V68
    // has to stay the marker instead of being negated.
    const float m68 = Ausente(v68) ? SemValor : -v68;
    ImpTxtSet(pic, 90.1f, 8.625f, Soma({esq.sup, m68}), 1, cor);
    ImpTxtSet(pic, 90.1f, 4.875f, Soma({esq.inf, m68}), 1, cor);
}

}  // namespace

// Treats the SemValor marker like any other number, so callers test for absence first.
float AjustGVO(float v) { return ArredPasso(v, 0.5f, 0); }

QString FlexSig(float v) { return v > 0 ? QString(">") : (v < 0 ? QString("<") : QString()); }

QString TxtGvo(float v) { return Ausente(v) ? QString() : Format(AjustGVO(v), "0.0"); }

void DrawSeta(Surface& pic, float a, float b, float y, int32_t cor) {
    // Leaves before DrawWidth is touched, so the width is set to 2 only when an arrow is drawn.
    if (std::fabs(a - b) < 0.1f) return;
    pic.DrawWidth = 2;
    const int32_t c = cor == -1 ? pic.ForeColor : cor;
    pic.Line(a, y, b, y, c);
    // Scale units per screen pixel, so the head keeps its size in pixels.
    const double m = pic.ScaleWidth() / std::max(1, pic.LarguraDisp());
    // The direction puts the head's strokes behind the tip. With 100 units over 1000 pixels, an
    // arrow to the right ends its strokes 0.8 before b, and one to the left 0.8 after it.
    const double s = Sinal(b - a);
    pic.Line(b, y, b - 8 * m * s, y + 4 * m * s, c);
    pic.Line(b, y, b - 8 * m * s, y - 4 * m * s, c);
}

// The ends lie half of k on either side: k = -3 at x 40.118 runs from 41.618 to 38.618 and so
// points left.
void DrwSetInd(Surface& pic, float x, float y, float k) { DrawSeta(pic, x - k / 2, x + k / 2, y, -1); }

void DrawChaveH(Surface& pic, float x, float y, float w, int16_t f) {
    pic.DrawWidth = 1;
    pic.DrawStyle = 0;
    // Each pass draws one half from the point outwards, carried along by the current position:
    // first from the point to the bar, then along the bar, then the end bent to the side away from
    // the point.
    for (int i : {-1, 1}) {
        const double a = 0.05 * w * i, h = 0.05 * w * f;
        pic.SetCurrentX(x);
        pic.SetCurrentY(y + h);
        pic.LineTo(pic.CurrentX() + a, pic.CurrentY() - h);
        pic.LineTo(pic.CurrentX() + (w - a) * i / 2, pic.CurrentY());
        pic.LineTo(pic.CurrentX() + a, pic.CurrentY() - h);
    }
}

// From 3.15 to 6.28 radians is the lower half of the circle, so the cusp hangs down from y.
void DesPontaD5(Surface& pic, float x, float y, float r) { pic.Circle(x, y, r, kPreto, 3.15, 6.28, 1.4); }

void DesPontaD6(Surface& pic, float x, float y, float lado) {
    // The circle's centre lies 4 units behind x on the side away from lado, and an arc of 35
    // degrees each way around that direction touches x. For lado 1 the start of -35 is brought to
    // 325 degrees; for lado -1 the arc runs from 145 to 215.
    const double g = lado > 0 ? 0.0 : 180.0;
    double ini = g - 35, fim = g + 35;
    if (ini < 0) ini += 360;
    if (fim < 0) fim += 360;
    pic.Circle(x - 4 * lado, y, 4, kPreto, ini / 57.29578, fim / 57.29578);
}

void ImpTxtSet(Surface& pic, float x, float y, float v, float s, int32_t cor) {
    const int32_t c = cor == -1 ? kVermelho : cor;
    if (Ausente(v)) {
        Texto(pic, x, y, QString(), c);
        return;
    }
    Texto(pic, x, y, Format(std::fabs(AjustGVO(v)), "####0.0"), c);
    // The arrow takes its direction from the sign of v times s and is 4 units long whatever the
    // value.
    DrwSetInd(pic, x, y - 1, 4 * Sinal(v * s));
}

void ImpTxtBig(Surface& pic, float x, float y, const QString& texto, int32_t cor) {
    pic.FontName = "Courier New";
    pic.FontSize = 38;
    pic.FontBold = false;
    Texto(pic, x, y, texto, cor);
    // The graph's other texts rely on the small bold font being in force, so it has to come back
    // before returning.
    FonteGrafico(pic);
}

void DrawPicZ(Surface& pic, const ValoresGvo& v, float rapDir, float rapEsq) {
    pic.Cls();
    pic.DrawWidth = 1;
    pic.DrawStyle = 0;
    pic.Scale(0, 50, 100, 0);
    FonteGrafico(pic);
    // The upper premolars come before the band background, which covers whatever reaches above y
    // 12.5. The two sides are mirrored: a positive V51 moves right from its centre line and a
    // positive V52 moves left.
    if (!Ausente(v[51])) Gancho(pic, 15, kCentroDir + 0.594f * v[51], 5.475f, 0.6f);
    if (!Ausente(v[52])) Gancho(pic, 25, kCentroEsq - 0.594f * v[52], 5.475f, 0.6f);
    // The fill has to precede the grid, the scale and the vectors, because it would wipe them out.
    pic.Line(0, 12.5, 100, 35, pic.BackColor, Caixa::Cheia);
    Cabecalho(pic);
    Grade(pic);
    Escala(pic);

    const char* rotulos[] = {"RO(EF)", "RO(LMs)", "(p)RAP"};
    for (int k = 1; k <= 3; ++k) Texto(pic, 50, Linha(k), rotulos[k - 1], kPreto);
    // The factors repeat the signs used in VetoresSup: RO(EF) and (p)RAP are mirrored between the
    // halves, while V53 has -3 on both. Changing a sign in one place calls for the same change in
    // the other.
    ValorFaixa(pic, 44.51f, 40.118f, Linha(1), v[93], 3);
    ValorFaixa(pic, 55.49f, 59.882f, Linha(1), v[94], -3);
    ValorFaixa(pic, 44.51f, 40.118f, Linha(2), v[53], -3);
    ValorFaixa(pic, 55.49f, 59.882f, Linha(2), v[53], -3);
    ValorFaixa(pic, 44.51f, 40.118f, Linha(3), rapDir, -3);
    ValorFaixa(pic, 55.49f, 59.882f, Linha(3), rapEsq, 3);
    Finais dir, esq;
    dir.sup = VetoresSup(pic, v, 1, rapDir);
    esq.sup = VetoresSup(pic, v, -1, rapEsq);

    Extracoes(pic, v);
    Texto(pic, 50, Linha(9), "RO(EF)", kPreto);
    Texto(pic, 50, Linha(10), "RO(LMs)", kPreto);
    ValorFaixa(pic, 44.51f, 40.118f, Linha(9), v[93], 3);
    ValorFaixa(pic, 55.49f, 59.882f, Linha(9), v[94], -3);
    ValorFaixa(pic, 44.51f, 40.118f, Linha(10), v[53], -3);
    ValorFaixa(pic, 55.49f, 59.882f, Linha(10), v[53], -3);
    dir.inf = VetoresInf(pic, v, 1);
    esq.inf = VetoresInf(pic, v, -1);

    LinhaMediana(pic, v[53]);
    // V68 and V72 are subtracted on the left side, as the lower vector's sign is that of the
    // picture. With V68 = 1, V72 = 0.5 and lower vectors of 3 and -3, the two spaces read "4.5 >"
    // and "4.5 <".
    const float m68 = Ausente(v[68]) ? SemValor : -v[68];
    const float m72 = Ausente(v[72]) ? SemValor : -v[72];
    Espaco(pic, 5.9f, Soma({v[68], dir.inf, v[72]}));
    Espaco(pic, 94.1f, Soma({esq.inf, m68, m72}));
    Molares(pic);

    // The cusp and molar outlines do not set a width themselves, so it is set here for them and
    // for the cross.
    pic.DrawWidth = 2;
    DesPontaD5(pic, kCentroDir, 28.25f, 3);
    DesPontaD5(pic, kCentroEsq, 28.25f, 3);
    DesPontaD6(pic, kCentroDir, 19.25f, 1);
    DesPontaD6(pic, kCentroEsq, 19.25f, -1);
    // The cross separates the four extraction numbers: the upright stands between the columns at
    // 40.85 and 46.95, and the bar at 19.25 is the border of rows 7 and 8.
    pic.Line(43.778, 21.375, 43.778, 17.125, kPreto);
    pic.Line(39.85, 19.25, 47.95, 19.25, kPreto);

    Texto(pic, 9.9f, 11.5f, "distal -", kPreto);
    Texto(pic, 28.8f, 11.5f, "+ mesial", kPreto);
    Texto(pic, 71.2f, 11.5f, "mesial +", kPreto);
    Texto(pic, 90.1f, 11.5f, "- distal", kPreto);
    VetoresFinais(pic, v, dir, esq);
}

void HookLoadGraficoVet() {}
void HookDrawGraficoVet(Surface*, int16_t, float, float, int16_t, int16_t) {}

}  // namespace lumeno
