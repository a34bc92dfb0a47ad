// Measurement procedures of the model analyses and the lower arch space.
#include <cmath>
#include <vector>

#include "analyses/geometry/curves.h"
#include "analyses/geometry/geometry.h"
#include "analyses/measures/measure.h"
#include "analyses/measures/measures.h"
#include "base/numbers.h"
#include "tracing/files/measurement_tracing.h"

namespace lumeno {
namespace {

// Width of tooth n of quadrant q ("2sd"): its D landmark looked up before its M landmark.
float Larg(const char* dente) {
    const QString d = QString::fromLatin1(dente);
    return MedDistPts("D" + d, "M" + d);
}

// Widths taken in the order given; each call is its own statement so the lookups keep it.
std::vector<float> Larguras(std::initializer_list<const char*> dentes) {
    std::vector<float> w;
    for (const char* d : dentes) w.push_back(Larg(d));
    return w;
}

// Length of the smooth curve from the incisor point through the canine to the first molar.
// A point that is not there gives no length rather than a curve through the origin.
float ComprArco(const char* incisivo, const char* canino, const char* molar) {
    const int a = LocIndPonto(incisivo), b = LocIndPonto(canino), c = LocIndPonto(molar);
    if (!VerifInd3(a, b, c)) return SemValor;
    const std::vector<float> px = {0, TraMedicao.PtX[a], TraMedicao.PtX[b], TraMedicao.PtX[c]};
    const std::vector<float> py = {0, TraMedicao.PtY[a], TraMedicao.PtY[b], TraMedicao.PtY[c]};
    int n = 0;
    std::vector<float> cx, cy;
    CalcCurvaBezier(px, py, 3, 32, n, cx, cy);
    float soma = 0;
    for (int i = 1; i < n; ++i) soma += GetComprVetor(cx[i + 1] - cx[i], cy[i + 1] - cy[i]);
    return soma;
}

// GVOINTER 8 and 9: the excess of the lower or the upper six front teeth by the 0.772 ratio,
// to one decimal. A missing sum leaves both without value.
void ExcessoAnterior(float somaSup, float somaInf, float& excesso, float& lado) {
    if (EhSemValor(somaSup) || EhSemValor(somaInf)) {
        excesso = lado = SemValor;
        return;
    }
    const double u = MaxSng(1.0f, somaSup), l = MaxSng(1.0f, somaInf);
    if (static_cast<float>(l / u) > 0.772f) {
        excesso = static_cast<float>(std::floor((l - 0.772 * u) * 10 + 0.55) / 10);
        lado = 1;
    } else {
        excesso = static_cast<float>(std::floor((u - l / 0.772) * 10 + 0.55) / 10);
        lado = 2;
    }
}

}  // namespace

void CalcEspacoArco(int exame, float& dispD, float& necD, float& dispE, float& necE) {
    if (!CarregarTracado("M", exame)) return;
    dispD = ComprArco("AII", "A43", "D6id");
    auto d = Larguras({"1id", "2id", "3id", "4id", "5id", "6id"});
    necD = SomaMed6(d[0], d[1], d[2], d[3], d[4], d[5]);
    dispE = ComprArco("AII", "A33", "D6ie");
    auto e = Larguras({"1ie", "2ie", "3ie", "4ie", "5ie", "6ie"});
    necE = SomaMed6(e[0], e[1], e[2], e[3], e[4], e[5]);
}

void MedirKorkhaus(TabValoresExame& v, int e) {
    if (!CarregarTracado("M", e)) return;
    auto w = Larguras({"2sd", "1sd", "1se", "2se"});
    v[1][e] = SomaMed4(w[0], w[1], w[2], w[3]);
    v[2][e] = MedDistPts("O14", "O24");
    v[3][e] = MedDistPts("O16", "O26");
    const float d1 = MedDistInters("RMA", "RMP", "V11", "V21", "RMP");
    const float d2 = MedDistInters("RMA", "RMP", "O14", "O24", "RMP");
    v[4][e] = SomaMed4(d1, -d2, 0, 0);
}

void MedirBolton(TabValoresExame& v, int e) {
    if (!CarregarTracado("M", e)) return;
    auto w = Larguras({"2id", "1id", "1ie", "2ie", "2sd", "1sd", "1se", "2se", "3ie", "3id", "3se", "3sd",
                       "4ie", "4id", "4se", "4sd", "5ie", "5id", "5se", "5sd", "6ie", "6id", "6se", "6sd"});
    enum { i2id, i1id, i1ie, i2ie, i2sd, i1sd, i1se, i2se, i3ie, i3id, i3se, i3sd,
           i4ie, i4id, i4se, i4sd, i5ie, i5id, i5se, i5sd, i6ie, i6id, i6se, i6sd };
    const float u6 = SomaMed6(w[i2sd], w[i1sd], w[i1se], w[i2se], w[i3se], w[i3sd]);
    const float u12 = SomaMed6(w[i4se], w[i4sd], w[i5se], w[i5sd], w[i6se], w[i6sd]);
    const float l6 = SomaMed6(w[i2id], w[i1id], w[i1ie], w[i2ie], w[i3ie], w[i3id]);
    const float l12 = SomaMed6(w[i4ie], w[i4id], w[i5ie], w[i5id], w[i6ie], w[i6id]);
    v[51][e] = SomaMed2(u6, u12);
    v[52][e] = SomaMed2(l6, l12);
    v[61][e] = u6;
    v[62][e] = l6;
}

void MedirMoyers(TabValoresExame& v, int e) {
    if (!CarregarTracado("M", e)) return;
    auto w = Larguras({"2id", "1id", "1ie", "2ie", "2sd", "1sd", "1se", "2se"});
    float s[9];
    s[1] = MedDistPts("53", "PIs");
    s[2] = MedDistPts("PIs", "63");
    s[3] = MedDistPts("M6sd", "53");
    s[4] = MedDistPts("63", "M6se");
    s[5] = MedDistPts("83", "PIi");
    s[6] = MedDistPts("PIi", "73");
    s[7] = MedDistPts("M6id", "83");
    s[8] = MedDistPts("73", "M6ie");
    const float inferiores = SomaMed4(w[0], w[1], w[2], w[3]);
    v[1][e] = inferiores;
    v[9][e] = SomaMed4(w[4], w[5], w[6], w[7]);
    v[3][e] = SomaMed4(s[1], s[2], s[3], s[4]);
    v[1][e] = inferiores;
    v[12][e] = SomaMed6(s[5], s[6], -w[0], -w[1], -w[2], -w[3]);
    v[13][e] = SomaMed4(s[5], s[6], s[7], s[8]);
}

void MedirNance(TabValoresExame& v, int e) {
    float dispD = 0, necD = 0, dispE = 0, necE = 0;
    CalcEspacoArco(e, dispD, necD, dispE, necE);
    if (!TraMedicao.Lido) return;
    v[3][e] = dispD;
    v[4][e] = necD;
    v[5][e] = dispE;
    v[6][e] = necE;
}

void MedirGvoInter(TabValoresExame& v, int e) {
    // Stage 1: the front teeth on the model.
    if (!CarregarTracado("M", e)) return;
    auto w = Larguras({"2id", "1id", "1ie", "2ie", "2sd", "1sd", "1se", "2se", "3ie", "3id", "3se", "3sd"});
    const float sup = SomaMed6(w[4], w[5], w[6], w[7], w[10], w[11]);
    const float inf = SomaMed6(w[0], w[1], w[2], w[3], w[8], w[9]);
    ExcessoAnterior(sup, inf, v[8][e], v[9][e]);

    // Stage 2: the lateral.
    if (!CarregarTracado("L", e)) return;
    v[10][e] = InvSinalMed(MedProjBissetriz("Enp", "P'", "Go", "Me", "A", "B"));
    v[11][e] = MedAngRetas("N", "Ba", "Pt", "Gn");
    v[12][e] = MedAngRetas("Or", "Po", "N", "Pog");
    v[13][e] = MedAngRetas("Xi", "Pm", "Ba", "N");
    v[14][e] = MedAngRetas("AGo", "Me", "Po", "Or");
    v[15][e] = MedAngRetas("Xi", "Pm", "Xi", "Ena");
    v[16][e] = MedAngRetas("Xi", "Dc", "Pm", "Xi");
    v[18][e] = 0;
    // Only recorded as used or missing: the drawing of the analysis needs them.
    for (const char* c : {"Gn'", "VVi", "VVs", "Me'", "Sn", "Prn", "Ls"}) LocIndPonto(c);

    // Stage 3: the lower arch space on the model again.
    float dispD = 0, necD = 0, dispE = 0, necE = 0;
    CalcEspacoArco(e, dispD, necD, dispE, necE);
    if (!TraMedicao.Lido) return;
    v[23][e] = DifMed(dispD, necD);
    v[24][e] = DifMed(dispE, necE);

    // Stage 4: the incisors on the lateral again.
    if (!CarregarTracado("L", e)) return;
    v[25][e] = MedDistReta("PAR", "41i", "PpD");
    v[26][e] = MedDistReta("PAR", "41i", "PpD");
    CriarPtMedio("INC", "11", "41i");
    v[39][e] = MedProjReta("11", "INC", "INC", "PpD");
    v[40][e] = MedDistReta("11", "INC", "PpD");
    v[41][e] = Compl90Med(MedAngRetas("11", "Ais", "INC", "PpD"));
    v[42][e] = MedProjReta("41i", "INC", "INC", "PpD");
    v[43][e] = MedDistReta("41i", "INC", "PpD");
    v[44][e] = Compl90Med(MedAngRetas("41", "41i", "INC", "PpD"));

    // Stage 5: the smile.
    if (!CarregarTracado("S", e)) return;
    LocIndPonto("Li");
    CriarPtMedio("MIS", "11m", "21m");
    v[45][e] = MedPerpReta("Ls", "MIS", "VVs", "VVi");
    LocIndPonto("Gl'");
}

}  // namespace lumeno
