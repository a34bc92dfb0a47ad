// Measurement procedures of the UFPR and USP analyses, all on the lateral tracing.
#include "analyses/measures/measure.h"
#include "analyses/measures/measures.h"

namespace lumeno {

// Measures the "L" tracing of exam e for five analyses and writes the results into column e of
// their value tables. Each procedure begins by loading the tracing; on failure it returns before
// touching the table, and otherwise the Med... helpers look up named points in what was loaded. No
// row is computed from another, so statement order after the load is free. Row numbers are private
// to an analysis: the angle N-S to N-A is row 1 in MedirUfprDdf, 3 in MedirUsp, 5 in MedirUspUni
// and 2 in MedirFobUsp.
void MedirUfpr(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = MedAngRetas("N", "Ba", "Pt", "Gn");
    v[2][e] = MedAngRetas("Or", "Po", "N", "Pog");
    v[3][e] = MedAngRetas("Xi", "Pm", "Ba", "N");
    v[4][e] = MedAngRetas("Xi", "Pm", "Xi", "Ena");
    v[5][e] = MedAngRetas("Xi", "Dc", "Pm", "Xi");
    v[6][e] = MedProjReta("Pog", "N", "Or", "Po");
    v[7][e] = MedDistReta("A", "Pog", "N");
    v[8][e] = MedProjReta("A", "N", "Or", "Po");
    v[9][e] = MedDistReta("41i", "Pog", "A");
    v[10][e] = MedAngRetas("41", "41i", "Pog", "A");
    v[11][e] = MedProjReta("Pt", "16d", "Po", "Or");
    v[12][e] = MedAngRetas("11", "Ais", "41i", "41");
    v[13][e] = MedDistReta("Li", "Pog'", "Pn");
    v[14][e] = MedAngRetas("Sn", "Ls", "Sn", "Prn");
    v[15][e] = MedDistPts("Co", "A");
    v[16][e] = MedDistPts("Co", "Gn");
    v[17][e] = MedDistPts("Ena", "Me");
}

// Several rows differ from those of MedirUfpr only by number or reference line, so a row number
// says nothing without the procedure it belongs to.
void MedirUfprDdf(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = MedAngRetas("N", "S", "N", "A");
    v[2][e] = MedAngRetas("Or", "Po", "N", "S");
    v[3][e] = MedProjReta("A", "N", "Or", "Po");
    v[4][e] = MedAngRetas("N", "S", "N", "B");
    v[5][e] = MedAngRetas("Or", "Po", "N", "Pog");
    v[6][e] = MedAngRetas("N", "S", "N", "Or");
    v[7][e] = MedAngRetas("AGo", "Me", "S", "N");
    v[8][e] = MedAngRetas("PpD", "PAR", "Po", "Or");
    v[9][e] = MedAngRetas("Enp", "Ena", "Po", "Or");
    v[10][e] = MedDistReta("Ena", "S", "N");
    // Row 30 stands here, out of sequence, because it belongs with rows 10 and 11: all three start
    // from Ena and refer to the line S-N.
    v[30][e] = MedPerpReta("Ena", "Me", "S", "N");
    v[11][e] = MedPerpReta("Ena", "11", "S", "N");
    v[12][e] = MedDistReta("PpD", "Enp", "Ena");
    v[13][e] = MedAngRetas("N", "A", "Ais", "11");
    v[14][e] = MedDistReta("11v", "A", "N");
    v[15][e] = MedAngRetas("41", "41i", "B", "N");
    v[16][e] = MedDistReta("41v", "B", "N");
    v[17][e] = MedAngRetas("11", "Ais", "41i", "41");
    v[18][e] = MedAngRetas("Sn", "Pog'", "N'", "Sn");
    // Row 19 is the length from Me' to H, and row 20 the angle of Pog'-Li against the line through
    // those same points. Both depend on H being marked.
    v[19][e] = MedDistPts("Me'", "H");
    v[20][e] = MedAngRetas("Pog'", "Li", "Me'", "H");
    v[21][e] = MedDistReta("Li", "Pog'", "Pn");
    v[22][e] = MedDistReta("Stm", "PpD", "PAR");
    v[23][e] = MedAngRetas("Sn", "Ls", "Sn", "Prn");
    v[24][e] = MedPerpReta("Sn", "Stm", "Enp", "Ena");
}

// Shares most of its numbering with MedirUnicamp, but not all its definitions. Row 30 uses Me here
// and Me' there, row 33 uses Ls here and Prn there, and row 19 names the line from P' to E where
// the other goes from E to P'. Nothing here writes rows 5, 24 and 40.
void MedirUsp(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = MedAngRetas("Or", "Po'", "N", "Pog");
    v[2][e] = MedAngRetas("Pog", "A", "A", "N");
    v[3][e] = MedAngRetas("N", "S", "N", "A");
    v[4][e] = MedAngRetas("N", "S", "N", "B");
    v[6][e] = MedAngRetas("N", "S", "N", "D");
    v[7][e] = MedAngRetas("S", "Gn", "S", "N");
    // The line runs from PpD straight to 41i. MedirUnesp, MedirCeeo and MedirValieri use a
    // midpoint of 11 and 41i for the corresponding line, so their values can differ from this one.
    v[8][e] = MedAngRetas("PpD", "41i", "S", "N");
    v[9][e] = MedAngRetas("Go", "Gn", "S", "N");
    v[10][e] = MedAngRetas("Go", "Gn", "PpD", "41i");
    v[11][e] = MedAngRetas("Ais", "11", "41", "41i");
    v[12][e] = MedAngRetas("N", "S", "Ais", "11");
    v[13][e] = MedAngRetas("N", "A", "Ais", "11");
    v[14][e] = MedDistReta("11v", "A", "N");
    v[15][e] = MedAngRetas("41", "41i", "B", "N");
    v[16][e] = MedDistReta("41v", "B", "N");
    v[17][e] = MedDistReta("41i", "Pog", "N");
    v[18][e] = MedDistInters("Po'", "Or", "Ais", "11", "Or");
    v[19][e] = MedDistReta("41i", "P'", "E");
    v[20][e] = MedAngRetas("Ls", "Pog'", "N", "B");
    v[21][e] = MedDistReta("Pn", "Pog'", "Ls");
    v[22][e] = MedDistReta("Pog", "B", "N");
    v[23][e] = MedProjReta("B", "E", "Go", "Gn");
    v[25][e] = MedAngRetas("Or", "Po'", "41i", "41");
    v[26][e] = MedAngRetas("41", "41i", "Gn", "Go");
    v[27][e] = MedDistReta("16m", "N", "A");
    v[28][e] = MedDistReta("46m", "N", "B");
    v[29][e] = MedAngRetas("Po'", "Or", "V", "T");
    v[30][e] = MedAngRetas("V", "T", "Me", "Go");
    v[31][e] = MedDistReta("A", "V", "T");
    v[32][e] = MedDistReta("41i", "V", "T");
    v[33][e] = MedAngRetas("Pog'", "Ls", "V", "T");
    v[34][e] = MedDistPts("Ena", "Enp");
    v[35][e] = MedDistPts("Go", "Co");
    v[36][e] = MedDistPts("Co", "Gn");
    v[37][e] = MedDistPts("Go", "Me");
    v[38][e] = MedDistPts("N", "Me");
    // Row 39 gets a real 0, whereas rows 41 and 42 below get SemValor. The two are not
    // interchangeable: 0 is a number, SemValor says there is nothing to show.
    v[39][e] = 0;
    v[42][e] = SemValor;
    v[41][e] = SemValor;
}

// Has its own numbering from 1 to 19 without gaps, although many of the measurements also occur in
// MedirUsp under other numbers. The horizontal reference runs through Po', as in MedirUsp.
void MedirUspUni(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = MedAngRetas("Go", "Gn", "S", "N");
    v[2][e] = MedAngRetas("PpD", "41i", "S", "N");
    v[3][e] = MedAngRetas("Go", "Gn", "Po'", "Or");
    v[4][e] = MedAngRetas("S", "Gn", "S", "N");
    v[5][e] = MedAngRetas("N", "S", "N", "A");
    v[6][e] = MedAngRetas("N", "S", "N", "B");
    // Measured directly between N-B and N-A, not derived from rows 5 and 6. With S-N-A at 82 and
    // S-N-B at 79 it has a size of 3, so the three rows can be checked against each other.
    v[7][e] = MedAngRetas("N", "B", "N", "A");
    v[8][e] = MedAngRetas("N", "S", "N", "D");
    v[9][e] = MedAngRetas("N", "A", "Ais", "11");
    v[10][e] = MedDistReta("11v", "A", "N");
    v[11][e] = MedAngRetas("41", "41i", "B", "N");
    // Both lines are named in the opposite direction from the "11", "Ais", "41i", "41" used in
    // MedirUfpr. Reversing both leaves the angle between two directed lines as it was; reversing
    // just one would give the supplement, 130 becoming 50.
    v[12][e] = MedDistReta("41v", "B", "N");
    v[13][e] = MedAngRetas("Ais", "11", "41", "41i");
    v[14][e] = MedAngRetas("41", "41i", "Gn", "Go");
    v[15][e] = MedAngRetas("N'", "Pn", "Po'", "Or");
    v[16][e] = MedDistReta("Pn", "Pog'", "Ls");
    v[17][e] = MedAngRetas("Pog", "A", "A", "N");
    v[18][e] = MedDistReta("Pog", "B", "N");
}

// Fills a sparse set of rows: 1 to 3, 5 to 10, 22, 23 and 25. The other rows of the column are
// left as they were, so a caller that reuses a table must not expect them to be cleared here.
void MedirFobUsp(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = MedAngRetas("Pog", "A", "A", "N");
    v[2][e] = MedAngRetas("N", "S", "N", "A");
    v[3][e] = MedAngRetas("N", "S", "N", "B");
    v[5][e] = MedAngRetas("S", "Gn", "S", "N");
    v[6][e] = MedAngRetas("Go", "Gn", "S", "N");
    v[7][e] = MedDistReta("11v", "A", "N");
    v[8][e] = MedAngRetas("N", "A", "Ais", "11");
    v[9][e] = MedDistReta("41v", "B", "N");
    v[10][e] = MedAngRetas("41", "41i", "B", "N");
    v[22][e] = MedDistPts("Co", "A");
    v[23][e] = MedDistPts("Co", "Gn");
    v[25][e] = MedDistPts("Ena", "Me");
}

}  // namespace lumeno
