// Measurement procedures of the VALIERI, BR and FONSECA analyses on the lateral tracing, and
// of the hand-wrist analysis.
#include "analyses/measures/fonseca_norm.h"
#include "analyses/measures/measure.h"
#include "analyses/measures/measures.h"
#include "tracing/files/measurement_tracing.h"

namespace lumeno {

// Measures three analyses on the "L" tracing and one on the "C" tracing, and writes each into
// column e of its value table. A procedure first loads the tracing and leaves the table alone if
// that fails; the helpers then find points by name in it. Some rows need points that are
// constructed on the spot, and these must be created after the load and before their first use.
// MedirFonseca also reads the exam date from the loaded tracing, because one of its points depends
// on a norm for that date.
void MedirValieri(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = MedAngRetas("N", "S", "N", "A");
    v[2][e] = MedAngRetas("N", "S", "N", "B");
    v[3][e] = MedAngRetas("N", "B", "N", "A");
    v[4][e] = MedProjReta("N", "A", "Po", "Or");
    v[5][e] = MedProjReta("N", "Pog", "Po", "Or");
    v[6][e] = MedProjReta("B", "A", "PpD", "PAR");
    v[7][e] = MedDistReta("A", "Pog", "N");
    // MedI serves row 8 alone; it lies halfway between 11 and 41i and must be made before that row
    // is measured.
    CriarPtMedio("MedI", "11", "41i");
    v[8][e] = MedAngRetas("PpD", "MedI", "S", "N");
    v[9][e] = MedAngRetas("Go", "Gn", "S", "N");
    v[10][e] = MedAngRetas("S", "Gn", "S", "N");
    v[11][e] = MedAngRetas("Enp", "Ena", "S", "N");
    v[12][e] = MedAngRetas("Go", "Gn", "Po", "Or");
    v[13][e] = MedAngRetas("Go", "Gn", "Enp", "Ena");
    v[14][e] = MedAngRetas("Enp", "Ena", "Po", "Or");
    v[15][e] = MedAngRetas("S", "Ar", "S", "N");
    v[16][e] = MedAngRetas("Ar", "Go", "Ar", "S");
    v[17][e] = MedAngRetas("Go", "Me", "Go", "Ar");
    // Rows 18 and 19 divide the angle of row 17 at the line Go-N: 52 and 75 go with 127 when N
    // lies between the arms.
    v[18][e] = MedAngRetas("Go", "N", "Go", "Ar");
    v[19][e] = MedAngRetas("Go", "Me", "Go", "N");
    v[20][e] = MedDistPts("S", "N");
    v[21][e] = MedDistPts("Go", "Me");
    v[22][e] = MedDistPts("S", "Ar");
    v[23][e] = MedDistPts("Ar", "Go");
    v[24][e] = MedDistPts("S", "Go");
    v[25][e] = MedDistPts("N", "Me");
    v[26][e] = MedAngRetas("N", "A", "Ais", "11");
    v[27][e] = MedDistReta("11v", "A", "N");
    // Both lines are named in reverse compared with the "41", "41i", "B", "N" used elsewhere. The
    // two reversals cancel for an angle between directed lines, so the names must be changed
    // together or not at all.
    v[28][e] = MedAngRetas("41i", "41", "N", "B");
    v[29][e] = MedDistReta("41v", "B", "N");
    v[30][e] = MedAngRetas("11", "Ais", "41i", "41");
    v[31][e] = MedDistReta("Pog", "B", "N");
    v[32][e] = MedDistReta("41i", "Pog", "A");
    v[33][e] = MedDistReta("11", "Pog", "A");
    v[34][e] = MedAngRetas("Enp", "Ena", "11", "Ais");
    v[35][e] = MedAngRetas("41", "41i", "Gn", "Go");
    v[36][e] = MedProjReta("Pt", "16d", "Po", "Or");
    v[37][e] = MedDistReta("Pn", "Pog'", "Ls");
    v[38][e] = MedAngRetas("Sn", "Ls", "Sn", "Prn");
    v[39][e] = MedDistReta("Pn", "A", "N");
    v[40][e] = MedAngRetas("N'", "Pn", "N'", "Gl'");
    v[41][e] = MedAngRetas("Gl'", "Pog'", "N'", "Pn");
    v[42][e] = MedAngRetas("Pn", "N'", "Pn", "Pog'");
    v[43][e] = MedPerpReta("Gl'", "Sn", "Po", "Or");
    // Rows 45 and 46 split the stretch of row 44 at Stm, all against the line Po-Or. With Stm
    // between the ends, 20 and 44 go with 64, so the three rows need the same reference line and
    // the same direction from Sn to Me'.
    v[44][e] = MedPerpReta("Sn", "Me'", "Po", "Or");
    v[45][e] = MedPerpReta("Sn", "Stm", "Po", "Or");
    v[46][e] = MedPerpReta("Stm", "Me'", "Po", "Or");
}

// Relates a few axes to many reference lines. The axis 11-Ais is set against five lines in rows 2
// to 4, 6 and 7, and the axis 41i-41 against three in rows 8, 9 and 12. The direction in which an
// axis is named has to stay the same across its rows, or their angles stop being comparable.
void MedirBr(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = MedPerpReta("11v", "A", "VVs", "VVi");
    v[2][e] = MedAngRetas("S", "N", "11", "Ais");
    v[3][e] = MedAngRetas("Po", "Or", "11", "Ais");
    v[4][e] = MedAngRetas("Pog", "A", "11", "Ais");
    v[5][e] = MedDistReta("OrP", "11", "Ais");
    v[6][e] = MedAngRetas("Gn", "Pt", "11", "Ais");
    v[7][e] = MedAngRetas("A", "N", "11", "Ais");
    v[8][e] = MedAngRetas("41i", "41", "A", "Pog");
    v[9][e] = MedAngRetas("41i", "41", "Go", "Gn");
    v[10][e] = MedDistReta("41i", "Pog", "A");
    v[11][e] = MedDistReta("41i", "PAR", "PpD");
    v[12][e] = MedAngRetas("41i", "41", "N", "B");
    v[13][e] = MedDistReta("41i", "V", "T");
    v[14][e] = MedAngRetas("11", "Ais", "41i", "41");
    v[15][e] = MedDistReta("16c", "Pt", "Gn'");
    v[16][e] = MedProjReta("Pt", "16d", "Po", "Or");
    v[17][e] = MedAngRetas("Ams", "16c", "Enp", "Ena");
    v[18][e] = MedDistReta("Kr", "Ams", "16c");
    v[19][e] = MedDistPts("46m", "41i");
    v[20][e] = MedAngRetas("46cm", "Ami", "PpD", "PAR");
    v[21][e] = MedAngRetas("Xi", "Pm", "Ami", "46cm");
    v[22][e] = MedProjReta("46d", "16d", "PpD", "PAR");
    v[23][e] = MedDistReta("Xi", "PAR", "PpD");
    v[24][e] = MedAngRetas("PpD", "PAR", "Po", "Or");
    v[25][e] = MedAngRetas("Xi", "Pm", "PpD", "PAR");
    v[26][e] = MedProjReta("A", "B", "PpD", "PAR");
    // Same call and same turned sign as row 8 of MedirCeeo; a change of sign convention has to
    // reach both.
    v[27][e] = InvSinalMed(MedProjBissetriz("Enp", "P'", "Go", "Me", "A", "B"));
    v[28][e] = MedAngRetas("Po", "Or", "Enp", "Ena");
    v[29][e] = MedAngRetas("N", "A", "Pog", "A");
    v[30][e] = MedAngRetas("N", "Ba", "N", "A");
    v[31][e] = MedAngRetas("Po", "Or", "A", "N");
    v[32][e] = MedDistReta("A", "Pog", "N");
    v[33][e] = MedAngRetas("Pt", "Gn", "Ba", "N");
    v[34][e] = MedAngRetas("Po", "Or", "Pog", "N");
    v[35][e] = MedAngRetas("N", "S", "N", "B");
    v[36][e] = MedAngRetas("Pm", "Xi", "N", "Ba");
    v[37][e] = MedDistReta("Pn", "Pog'", "Ls");
    v[38][e] = MedAngRetas("Ls", "Pog'", "N'", "Pog'");
    v[39][e] = MedDistReta("Ls", "Pog'", "Pn");
    v[40][e] = MedDistReta("Li", "Pog'", "Pn");
    // Rows 42 and 43 name the vertical line from VVi to VVs, the opposite of row 1, so the sign of
    // these rows shouldn't be compared with that of row 1.
    v[41][e] = MedAngRetas("Sn", "Gl'", "Sn", "Pog'");
    v[42][e] = MedPerpReta("Sn", "Ls", "VVi", "VVs");
    v[43][e] = MedPerpReta("Sn", "Li", "VVi", "VVs");
    LocIndPonto("Me'");  // listed as used (or missing) for the drawing
}

// Point F has to be built before rows 12 and 17 can be measured. Nothing here writes rows 3, 6,
// 15, 26, 30, 32 to 34 and 38.
void MedirFonseca(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    LocIndPonto("Gn");  // listed as used (or missing) for the drawing
    // A norm of 0 (no age, or one outside the table) would put "F" on "S": it stays unmarked.
    const float d = GetNormaFonseca(TraMedicao.DataExame);
    // F lies on the line S-N at distance d from S, so a norm of 68.5 puts it 68.5 from S.
    CriarPtDist("F", "S", "S", "N", d == 0.0f ? SemValor : d);
    v[1][e] = MedDistPts("S", "Go");
    v[2][e] = MedDistPts("N", "Me");
    v[4][e] = MedAngRetas("Ar", "Go", "Ar", "S");
    v[5][e] = MedAngRetas("Go", "Me", "Go", "Ar");
    v[7][e] = MedAngRetas("S", "Ar", "S", "N");
    v[8][e] = MedAngRetas("S", "Ba", "S", "N");
    v[9][e] = MedDistPts("Go", "Me");
    v[10][e] = MedDistPts("S", "N");
    v[11][e] = MedAngRetas("N", "S", "N", "A");
    // Repeats the angle of row 11 with F in the place of N, so the two rows show how the result
    // shifts with the reference point.
    v[12][e] = MedAngRetas("F", "S", "F", "A");
    v[13][e] = MedAngRetas("Enp", "Ena", "S", "N");
    v[14][e] = MedDistPts("Me", "Ena");
    v[16][e] = MedAngRetas("N", "A", "N", "B");
    // Counterpart of row 16 with F in place of N, but with its sign turned. Row 16 is stored as
    // measured, so the signs of the two rows follow different conventions.
    v[17][e] = InvSinalMed(MedAngRetas("F", "A", "F", "B"));
    v[18][e] = MedDistReta("41v", "B", "N");
    v[19][e] = MedAngRetas("41", "41i", "B", "N");
    v[20][e] = MedAngRetas("41", "41i", "Me", "Go");
    v[21][e] = MedAngRetas("11", "Ais", "41i", "41");
    v[22][e] = MedProjReta("11", "41v", "PAR", "PpD");
    v[23][e] = MedDistPts("Stm", "Sn");
    // Rows 24, 25, 28, 29 and 31 go from a first point to its partner along the same line, Po to
    // Or. Keeping that order and direction in all five makes their signs comparable.
    v[24][e] = MedProjReta("11v", "Ls", "Po", "Or");
    v[25][e] = MedProjReta("A", "A'", "Po", "Or");
    v[27][e] = MedDistReta("Li", "Pog'", "Pn");
    v[28][e] = MedProjReta("Id", "Li", "Po", "Or");
    v[29][e] = MedProjReta("41v", "Li", "Po", "Or");
    v[31][e] = MedProjReta("Pog", "Pog'", "Po", "Or");
    // Rows 35 and 39 are the two parts of the angle in row 5, divided by the line Go-N.
    v[35][e] = MedAngRetas("Go", "N", "Go", "Ar");
    v[36][e] = MedDistPts("S", "Ar");
    v[37][e] = MedDistPts("Ar", "Go");
    v[39][e] = MedAngRetas("Go", "Me", "Go", "N");
}

// Works on the "C" tracing and takes only distances between two points, so the order within a pair
// has no effect. Each row uses a pair of its own.
void MedirCarpal(TabValoresExame& v, int e) {
    if (!CarregarTracado("C", e)) return;
    v[1][e] = MedDistPts("EDR1", "EDR2");
    v[2][e] = MedDistPts("Cap3", "Cap4");
    v[3][e] = MedDistPts("Cap1", "Cap2");
    v[4][e] = MedDistPts("Ham3", "Ham4");
    v[5][e] = MedDistPts("Ham1", "Ham2");
    v[6][e] = MedDistPts("MetA", "MetB");
    v[7][e] = MedDistPts("MetC", "MetD");
    v[8][e] = MedDistPts("MetE", "MetF");
    v[9][e] = MedDistPts("FalA", "FalB");
    v[10][e] = MedDistPts("FalC", "FalD");
}

}  // namespace lumeno
