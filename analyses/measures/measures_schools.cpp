// Measurement procedures of the UNICAMP, UNESP, CEEO, IBEO and CENO analyses, all on the
// lateral tracing.
#include <cmath>

#include "analyses/measures/measure.h"
#include "analyses/measures/measures.h"
#include "base/globals.h"

namespace lumeno {

// Computes the measurements of five analyses on the "L" tracing, together with the small formulas
// some of them share. Each analysis procedure loads the tracing of exam e, stops without writing
// if that fails, and stores its results in v[row][e] under its own row numbering. The helpers load
// nothing: those that measure rely on the caller having loaded the tracing first. MedirProjSexo
// takes a single projection and places it in one of two rows depending on the patient's sex, while
// CalcDiscrepAlvo serves two analyses that differ in the sign of the factor they pass.
void MedirProjSexo(TabValoresExame& v, int e, int primeiro, int segundo, float outro) {
    const float m = MedProjReta("B", "A", "PpD", "PAR");
    // Only an exact "M" counts as male; an empty or different text takes the other branch, so the
    // measurement still lands in one of the rows.
    const bool masc = AnaSexoPac == QLatin1String("M");
    // Both rows are written in either case, which clears a value left from an earlier run. With
    // rows 41 and 42 and a measurement of 1.5, "M" gives 41 = 1.5 and 42 = outro; otherwise they
    // are exchanged.
    v[primeiro][e] = masc ? m : outro;
    v[segundo][e] = masc ? outro : m;
}

// Turns two angles in degrees into a scaled difference between a target for a1 and a1 itself. The
// target depends on the third angle that completes 180. With a1 = 60, a2 = 95 and k = 2, t is 25,
// the target 68 and the result (68 - 60) / 2.5 * 2 = 6.4.
float CalcDiscrepAlvo(float a1, float a2, float k) {
    // The formula below is plain arithmetic and would turn the no-value marker into something that
    // looks like a result, so this test has to come first.
    if (EhSemValor(a1) || EhSemValor(a2)) return SemValor;
    const float t = 180.0f - a1 - a2;
    float g;
    // The target slides with t up to 20, where it reaches 88 - 20 = 68 and joins the fixed 68 of
    // the next band without a jump. At exactly 30 it drops to 65. At t = 15 the target is 73.
    if (t <= 20.0f) g = 88.0f - t;
    else if (t < 30.0f) g = 68.0f;
    else g = 65.0f;
    // A positive k gives a positive result when a1 lies below its target; a negative k turns that
    // round.
    return (g - a1) / 2.5f * k;
}

// Ratio of two distances, with SemValor if either is absent.
float CalcRazaoUnesp(float d1, float d2) {
    if (EhSemValor(d1) || EhSemValor(d2)) return SemValor;
    // Catches a divisor at or near zero, of either sign, before the division. The result is then a
    // real 0 and not SemValor, so 3 over 0.0005 gives 0 while 3 over 4 gives 0.75.
    if (std::fabs(d2) <= 0.001f) return 0.0f;
    return QuocMed(d1, d2);
}

// Measures on the tracing already loaded, so it may be called only after CarregarTracado has
// succeeded.
float CalcDiscrepUnesp() {
    const float a1 = MedAngRetas("Or", "Po'", "41i", "41");
    const float a2 = MedAngRetas("41", "41i", "Gn", "Go");
    // The factor is -2 here and 2 in MedirCeno: a1 = 60 and a2 = 95 give -6.4 here and 6.4 there.
    return CalcDiscrepAlvo(a1, a2, -2.0f);
}

// Doubles the distance of 41i to the line P'-E. ProdMed is used because that distance may be
// SemValor, which a bare multiplication would not respect.
float CalcDistIncUnesp() { return ProdMed(2.0f, MedDistReta("41i", "P'", "E")); }

// The rows are filled out of numeric order, which is harmless because no row here is computed from
// another. The horizontal reference runs through Po', not Po as in several other analyses, so the
// two names must not be exchanged.
void MedirUnicamp(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[2][e] = MedAngRetas("Pog", "A", "A", "N");
    v[3][e] = MedAngRetas("N", "S", "N", "A");
    v[4][e] = MedAngRetas("N", "S", "N", "B");
    v[5][e] = 0;
    // A plain 0 is stored here, as in rows 24 and 61. It is a value in its own right, unlike
    // SemValor, and code reading the table can tell the two apart.
    v[6][e] = MedAngRetas("N", "S", "N", "D");
    v[1][e] = MedAngRetas("Or", "Po'", "N", "Pog");
    v[39][e] = MedProjReta("Bpc", "S", "S", "N");
    v[40][e] = MedProjReta("Pog", "S", "N", "S");
    v[11][e] = MedAngRetas("Ais", "11", "41", "41i");
    v[12][e] = MedAngRetas("N", "S", "Ais", "11");
    v[13][e] = MedAngRetas("N", "A", "Ais", "11");
    v[14][e] = MedDistReta("11v", "A", "N");
    v[15][e] = MedAngRetas("41", "41i", "B", "N");
    v[16][e] = MedDistReta("41v", "B", "N");
    v[17][e] = MedDistReta("41i", "Pog", "N");
    v[18][e] = MedDistInters("Po'", "Or", "Ais", "11", "Or");
    // Fills rows 41 and 42 together; the one that doesn't apply to the patient gets SemValor.
    MedirProjSexo(v, e, 41, 42, SemValor);
    v[27][e] = MedDistReta("16m", "N", "A");
    v[28][e] = MedDistReta("46m", "N", "B");
    v[7][e] = MedAngRetas("S", "Gn", "S", "N");
    v[8][e] = MedAngRetas("PpD", "41i", "S", "N");
    v[9][e] = MedAngRetas("Go", "Gn", "S", "N");
    v[10][e] = MedAngRetas("Go", "Gn", "PpD", "41i");
    v[43][e] = MedDistReta("41i", "Pog", "A");
    v[19][e] = MedDistReta("41i", "E", "P'");
    v[22][e] = MedDistReta("Pog", "B", "N");
    v[23][e] = MedProjReta("B", "E", "Go", "Gn");
    v[20][e] = MedAngRetas("Ls", "Pog'", "N", "B");
    v[21][e] = MedDistReta("Pn", "Pog'", "Ls");
    v[44][e] = MedAngRetas("Sn", "Ls", "Sn", "Prn");
    v[24][e] = 0;
    // Rows 25 and 26 hold the same two angles that CalcDiscrepUnesp combines, here stored one by
    // one.
    v[25][e] = MedAngRetas("Or", "Po'", "41i", "41");
    v[26][e] = MedAngRetas("41", "41i", "Gn", "Go");
    v[38][e] = MedDistPts("N", "Me");
    v[34][e] = MedDistPts("Ena", "Enp");
    v[36][e] = MedDistPts("Co", "Gn");
    v[37][e] = MedDistPts("Go", "Me");
    v[35][e] = MedDistPts("Go", "Co");
    v[30][e] = MedAngRetas("V", "T", "Me'", "Go");
    v[29][e] = MedAngRetas("Po'", "Or", "V", "T");
    v[31][e] = MedDistReta("A", "V", "T");
    v[32][e] = MedDistReta("41i", "V", "T");
    v[33][e] = MedAngRetas("Pog'", "Prn", "V", "T");
    v[61][e] = 0;
}

// Mixes direct measurements with rows derived from them, so the order of some statements matters.
// Rows 51 to 53 stand apart from the main run; 52 and 53 repeat the distances d2 and d1 that feed
// row 20.
void MedirUnesp(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = MedAngRetas("N", "S", "N", "A");
    v[2][e] = MedProjReta("N", "A", "Po", "Or");
    v[3][e] = MedAngRetas("N", "S", "N", "B");
    v[4][e] = MedProjReta("Pog", "N", "Or", "Po");
    v[5][e] = MedAngRetas("Or", "Po", "N", "Pog");
    // Reads rows 1 and 3 of the same column, so it must stay below both: 82 and 79 give 3. Row 51
    // measures the angle between N-B and N-A directly instead.
    v[6][e] = DifMed(v[1][e], v[3][e]);
    v[7][e] = MedProjReta("B", "A", "PpD", "PAR");
    v[8][e] = MedDistPts("Co", "A");
    v[9][e] = MedDistPts("Co", "Gn");
    v[10][e] = MedDistPts("Ena", "Me");
    v[11][e] = MedAngRetas("Go", "Me'", "S", "N");
    v[12][e] = MedAngRetas("Go", "Gn", "Po", "Or");
    v[13][e] = MedAngRetas("Enp", "Ena", "Po", "Or");
    v[14][e] = MedAngRetas("N", "Ba", "Pt", "Gn");
    // INC is made for row 15 and has to exist before it. MedirCeeo makes the same midpoint under
    // the name Inc, so the spelling must match within a procedure.
    CriarPtMedio("INC", "11", "41i");
    v[15][e] = MedAngRetas("PpD", "INC", "S", "N");
    v[16][e] = MedAngRetas("N", "A", "Ais", "11");
    v[17][e] = MedDistReta("11v", "A", "N");
    v[18][e] = MedAngRetas("41", "41i", "B", "N");
    v[19][e] = MedDistReta("41v", "B", "N");
    const float d1 = MedDistReta("Pog", "B", "N");
    const float d2 = MedDistReta("41v", "B", "N");
    v[20][e] = CalcRazaoUnesp(d1, d2);
    v[21][e] = MedAngRetas("Ais", "11", "41", "41i");
    v[22][e] = MedPerpReta("Stm", "11", "Po", "Or");
    v[23][e] = MedAngRetas("41", "41i", "Gn", "Go");
    v[24][e] = MedAngRetas("Ena", "Enp", "Ais", "11");
    v[25][e] = MedAngRetas("Sn", "Ls", "Sn", "Prn");
    v[26][e] = MedDistReta("Pn", "Pog'", "Prn");
    v[27][e] = MedAngRetas("Or", "Po", "Ls", "Pog'");
    v[28][e] = MedDistReta("Ls", "Pog'", "Prn");
    v[29][e] = MedDistReta("Li", "Pog'", "Prn");
    // Measures its own two angles through Po', whereas the other rows of this analysis use Po.
    // Without a value for either angle the row becomes SemValor.
    v[30][e] = CalcDiscrepUnesp();
    v[31][e] = 0;
    v[32][e] = MedDistReta("41i", "Pog", "A");
    v[33][e] = CalcDistIncUnesp();
    v[34][e] = MedDistPts("Vsa", "Vsp");
    v[35][e] = MedDistPts("Via", "Vip");
    v[51][e] = MedAngRetas("N", "B", "N", "A");
    v[52][e] = MedDistReta("41v", "B", "N");
    v[53][e] = MedDistReta("Pog", "B", "N");
}

// Row numbers have gaps: nothing here writes rows 9 and 11, and they keep what the column held
// before.
void MedirCeeo(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = MedAngRetas("Go", "Gn", "Po", "Or");
    v[2][e] = MedAngRetas("N", "Ba", "Pt", "Gn");
    v[3][e] = MedAngRetas("Xi", "Pm", "Ba", "N");
    v[4][e] = MedAngRetas("Pog", "A", "A", "N");
    v[5][e] = MedAngRetas("Xi", "Pm", "Xi", "Ena");
    v[6][e] = MedProjReta("A", "N", "Or", "Po");
    v[7][e] = MedProjReta("Pog", "N", "Or", "Po");
    // The sign of the projection is turned before storing; row 27 of MedirBr holds the same
    // measurement with the same turn.
    v[8][e] = InvSinalMed(MedProjBissetriz("Enp", "P'", "Go", "Me", "A", "B"));
    v[10][e] = MedProjReta("B", "E", "Go", "Me");
    v[26][e] = MedAngRetas("N", "S", "N", "A");
    v[27][e] = MedAngRetas("N", "S", "N", "B");
    v[12][e] = MedDistPts("Co", "A");
    v[13][e] = MedDistPts("Co", "Gn");
    v[14][e] = MedDistPts("P'", "Me");
    v[15][e] = MedDistReta("41i", "P'", "E");
    v[16][e] = MedProjReta("11v", "A", "Or", "Po");
    v[17][e] = MedDistInters("Po", "Or", "Ais", "11", "Or");
    v[18][e] = MedProjReta("Pt", "16d", "Po", "Or");
    v[19][e] = MedDistPts("47d", "Xi");
    CriarPtMedio("Inc", "41i", "11");
    v[20][e] = MedAngRetas("Go", "Me", "PpD", "Inc");
    v[21][e] = MedDistReta("Pn", "Pog'", "Ls");
    v[22][e] = MedAngRetas("Sn", "Ls", "Sn", "Prn");
    v[23][e] = MedDistReta("Li", "Pog'", "Ls");
    v[28][e] = 0;
    v[24][e] = 0;
    v[25][e] = 0;
}

void MedirIbeo(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    // Gets the same table and column and needs the tracing loaded above. It runs first, so if a
    // row were set both there and below, the assignment below would win.
    MedirPoligonoJarabak(v, e);
    v[10][e] = MedDistPts("S", "Go");
    v[11][e] = MedDistPts("N", "Me");
    v[12][e] = MedDistPts("Co", "A");
    v[13][e] = MedDistPts("Co", "Gn");
    v[15][e] = MedAngRetas("Or", "Po", "N", "Pog");
    v[16][e] = MedAngRetas("Or", "Po", "N", "A");
    v[17][e] = MedAngRetas("Go", "Me", "46c", "41i");
    v[18][e] = MedAngRetas("11", "Ais", "41i", "41");
    v[19][e] = MedAngRetas("41", "41i", "Gn", "Go");
    v[20][e] = MedAngRetas("N", "S", "Ais", "11");
    v[21][e] = MedDistInters("Po", "Or", "Ais", "11", "Or");
    v[22][e] = MedDistReta("11", "Pog", "N");
    v[23][e] = MedDistReta("41i", "Pog", "N");
    v[24][e] = MedDistReta("41i", "Pog", "A");
    MedirProjSexo(v, e, 25, 26, SemValor);
    v[27][e] = MedProjReta("Pt", "16d", "Po", "Or");
    v[28][e] = MedDistPts("Xi", "47d");
    v[29][e] = MedDistPts("Vsa", "Vsp");
    v[30][e] = MedDistPts("Via", "Vip");
    v[31][e] = MedDistReta("Pn", "Pog'", "Ls");
    // No row uses the result, so the call may look idle; its purpose is the effect on the point
    // list.
    LocIndPonto("GoC");  // listed as used (or missing) for the drawing
}

// Nothing here writes row 3. Rows 10 and 11 are filled together by MedirProjSexo.
void MedirCeno(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = MedAngRetas("N", "S", "N", "A");
    v[2][e] = MedAngRetas("N", "S", "N", "B");
    v[4][e] = MedProjReta("A", "N", "Or", "Po");
    v[5][e] = MedProjReta("Pog", "N", "Or", "Po");
    v[6][e] = MedDistPts("Co", "A");
    v[7][e] = MedDistPts("Co", "Gn");
    v[8][e] = MedDistPts("Ena", "Me");
    v[9][e] = MedAngRetas("Pog", "A", "A", "N");
    MedirProjSexo(v, e, 10, 11, SemValor);
    v[12][e] = MedAngRetas("Sn", "Ls", "Sn", "Prn");
    v[13][e] = MedProjReta("Stm", "11", "Ls", "Pog'");
    v[14][e] = MedAngRetas("S", "Ar", "S", "N");
    v[15][e] = MedAngRetas("Ar", "Go", "Ar", "S");
    v[16][e] = MedAngRetas("Go", "Me", "Go", "Ar");
    // Rows 17 and 18 divide the angle of row 16 at the line Go-N. With N between the arms, 52 and
    // 75 add up to 127, though each row is measured on its own.
    v[17][e] = MedAngRetas("Go", "N", "Go", "Ar");
    v[18][e] = MedAngRetas("Go", "Me", "Go", "N");
    v[19][e] = MedDistPts("S", "Go");
    v[20][e] = MedDistPts("N", "Me");
    // Uses Gn' where the other analyses in this file name Gn for this angle; they are separate
    // points.
    v[21][e] = MedAngRetas("N", "Ba", "Pt", "Gn'");
    v[22][e] = MedDistReta("41i", "PAR", "PpD");
    v[23][e] = MedAngRetas("11", "Ais", "41i", "41");
    v[24][e] = MedAngRetas("N", "S", "Ais", "11");
    v[25][e] = MedDistInters("Po", "Or", "Ais", "11", "Or");
    v[26][e] = MedAngRetas("N", "A", "Ais", "11");
    v[27][e] = MedDistReta("11v", "A", "N");
    v[28][e] = MedAngRetas("41", "41i", "B", "N");
    v[29][e] = MedDistReta("41v", "B", "N");
    v[30][e] = MedProjReta("11v", "A", "Or", "Po");
    v[31][e] = MedDistReta("41i", "Pog", "A");
    v[32][e] = MedProjReta("Pt", "16d", "Po", "Or");
    v[33][e] = MedDistPts("Xi", "47d");
    v[34][e] = MedProjReta("Stm", "11", "N", "A");
    v[35][e] = MedDistReta("41i", "P'", "E");
    // Same formula as CalcDiscrepUnesp, but the first angle runs through Po instead of Po' and the
    // factor is positive, so this helper can't stand in for the other.
    const float a1 = MedAngRetas("Or", "Po", "41i", "41");
    const float a2 = MedAngRetas("41", "41i", "Gn", "Go");
    v[36][e] = CalcDiscrepAlvo(a1, a2, 2.0f);
    v[37][e] = MedDistPts("Vsa", "Vsp");
    v[38][e] = MedDistPts("Via", "Vip");
}

}  // namespace lumeno
