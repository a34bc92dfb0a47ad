// Measurement procedures of the Rick analyses: lateral, frontal and model.
#include <cmath>

#include "analyses/measures/measure.h"
#include "analyses/measures/measures.h"

namespace lumeno {

// Fills column e of a measurement table from one exam's tracing, for several Rick analyses. Each
// procedure loads the tracing of its kind ("L", "F" or "M") and returns with the table untouched
// if that fails. The Med... helpers then take point names and work on the tracing loaded last,
// which is the state the procedures share, so nothing may be measured before the load. Results go
// to v[row][e], where the row number has meaning only within one analysis: the angle N-Ba to Pt-Gn
// is row 1 in MedirRickL11 but row 20 in MedirRickL33.
void MedirRickL11(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = MedAngRetas("N", "Ba", "Pt", "Gn");
    v[2][e] = MedAngRetas("Or", "Po", "N", "Pog");
    v[3][e] = MedAngRetas("Xi", "Pm", "Ba", "N");
    v[4][e] = MedAngRetas("AGo", "Me", "Po", "Or");
    v[5][e] = MedAngRetas("Xi", "Pm", "Xi", "Ena");
    v[6][e] = MedAngRetas("Xi", "Dc", "Pm", "Xi");
    v[7][e] = MedDistReta("A", "Pog", "N");
    v[8][e] = MedDistReta("41i", "Pog", "A");
    v[9][e] = MedAngRetas("41", "41i", "Pog", "A");
    v[10][e] = MedProjReta("Pt", "16d", "Po", "Or");
    v[11][e] = MedDistReta("Li", "Pog'", "Pn");
    v[12][e] = MedAngRetas("Or", "Po", "N", "A");
    // Rows 21 and 24 are written as SemValor and not skipped, so whatever the column held there
    // before is replaced by "no value".
    v[21][e] = SemValor;
    v[24][e] = SemValor;
}

// Starts with the same five rows as MedirRickL11, then diverges: row 6 is another angle here, and
// the distance of 41i to Pog-A moves from row 8 to row 10. Rows can't be copied between the two by
// number.
void MedirRickL15(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = MedAngRetas("N", "Ba", "Pt", "Gn");
    v[2][e] = MedAngRetas("Or", "Po", "N", "Pog");
    v[3][e] = MedAngRetas("Xi", "Pm", "Ba", "N");
    v[4][e] = MedAngRetas("AGo", "Me", "Po", "Or");
    v[5][e] = MedAngRetas("Xi", "Pm", "Xi", "Ena");
    v[6][e] = MedAngRetas("Or", "Po", "Ena", "Enp");
    v[7][e] = MedDistReta("A", "Pog", "N");
    v[8][e] = MedDistPts("Cc", "N");
    v[9][e] = InvSinalMed(MedProjReta("Bpc", "Pt", "Po", "Or"));
    // The projection is stored with its sign turned by InvSinalMed; row 31 of MedirRickL33 holds
    // the same quantity and has to keep the same sign.
    v[10][e] = MedDistReta("41i", "Pog", "A");
    v[11][e] = MedDistReta("41i", "PAR", "PpD");
    v[12][e] = MedProjReta("Pt", "16d", "Po", "Or");
    v[13][e] = MedProjReta("46m", "41i", "PpD", "PAR");
    v[14][e] = MedAngRetas("11", "Ais", "41i", "41");
    v[15][e] = MedDistReta("Li", "Pog'", "Pn");
    v[16][e] = MedAngRetas("Or", "Po", "N", "A");
    // Same call as row 6: the angle is listed twice in this analysis, so a change to one row
    // belongs in the other too.
    v[17][e] = MedAngRetas("Or", "Po", "Ena", "Enp");
    v[18][e] = MedAngRetas("Cf", "A", "Cf", "N");
    v[19][e] = MedAngRetas("N", "Ba", "N", "A");
}

void MedirRickL33(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = MedProjReta("16d", "46d", "16m", "16d");
    // The constant 2 is taken off the projection between 13 and 43 before storing, so a projection
    // of 5 is stored as 3. DifMed is used in place of a bare minus because the projection may come
    // back as SemValor.
    v[2][e] = DifMed(MedProjReta("13", "43", "PAR", "PpD"), 2);
    // Rows 3 and 4 use the same two points and the same line, once through MedProjReta and once
    // through MedPerpReta; the four names must stay identical for the two rows to describe one
    // pair.
    v[3][e] = MedProjReta("11", "41i", "PAR", "PpD");
    v[4][e] = MedPerpReta("11", "41i", "PAR", "PpD");
    v[5][e] = MedDistReta("41i", "PAR", "PpD");
    v[6][e] = MedAngRetas("11", "Ais", "41i", "41");
    v[7][e] = MedDistReta("A", "Pog", "N");
    v[8][e] = MedAngRetas("Xi", "Pm", "Xi", "Ena");
    v[9][e] = MedProjReta("Pt", "16d", "Po", "Or");
    v[10][e] = MedDistReta("41i", "Pog", "A");
    v[11][e] = MedDistReta("11", "Pog", "A");
    v[12][e] = MedAngRetas("41", "41i", "Pog", "A");
    v[13][e] = MedAngRetas("A", "Pog", "Ais", "11");
    v[14][e] = MedDistReta("Xi", "PpD", "PAR");
    v[15][e] = MedAngRetas("Xi", "Pm", "PpD", "PAR");
    v[16][e] = MedDistReta("Li", "Pog'", "Pn");
    v[17][e] = MedDistPts("Ena", "Stm");
    v[18][e] = MedDistReta("Stm", "PpD", "PAR");
    v[19][e] = MedAngRetas("Or", "Po", "N", "Pog");
    v[20][e] = MedAngRetas("N", "Ba", "Pt", "Gn");
    v[21][e] = MedAngRetas("Pog", "N", "Me", "AGo");
    v[22][e] = MedAngRetas("Or", "Po", "N", "A");
    v[23][e] = MedAngRetas("Cf", "A", "Cf", "N");
    v[24][e] = MedAngRetas("Or", "Po", "Ena", "Enp");
    v[25][e] = MedAngRetas("AGo", "Me", "Po", "Or");
    v[26][e] = MedAngRetas("Or", "Po", "N", "Ba");
    v[27][e] = MedDistPts("Cc", "N");
    v[28][e] = MedDistPts("GoC", "Cf");
    v[29][e] = MedAngRetas("Xi", "Pm", "Ba", "N");
    v[30][e] = MedAngRetas("Or", "Po", "Cf", "Xi");
    v[31][e] = InvSinalMed(MedProjReta("Bpc", "Pt", "Po", "Or"));
    v[32][e] = MedAngRetas("Xi", "Dc", "Pm", "Xi");
    v[33][e] = MedDistPts("Xi", "Pm");
}

// The results passed through fabs lose their sign, so the order of the points doesn't matter for
// them. Row 4, the distance of B1 to the line Me-Ena, is stored as measured: there the sign is
// kept and swapping Me and Ena could change it.
void MedirRickF07(TabValoresExame& v, int e) {
    if (!CarregarTracado("F", e)) return;
    v[1][e] = std::fabs(MedProjReta("V6ei", "V6di", "PDe", "PDd"));
    v[2][e] = std::fabs(MedDistReta("Te", "Age", "Zse"));
    v[3][e] = std::fabs(MedDistReta("Td", "Zsd", "Agd"));
    v[4][e] = MedDistReta("B1", "Me", "Ena");
    v[5][e] = std::fabs(MedDistPts("Cne", "Cnd"));
    v[6][e] = std::fabs(MedDistPts("Te", "Td"));
    v[7][e] = std::fabs(MedDistPts("Age", "Agd"));
}

void MedirRickF18(TabValoresExame& v, int e) {
    if (!CarregarTracado("F", e)) return;
    // Rows 1 and 2 keep their sign and name their points in mirrored order, V6es to V6ei on one
    // side and V6di to V6ds on the other, against one common line. Turning round just one pair
    // would break the match between the sides.
    v[1][e] = MedProjReta("V6es", "V6ei", "PDe", "PDd");
    v[2][e] = MedProjReta("V6di", "V6ds", "PDe", "PDd");
    v[3][e] = std::fabs(MedProjReta("V6ei", "V6di", "PDe", "PDd"));
    v[4][e] = std::fabs(MedProjReta("C3e", "C3d", "PDe", "PDd"));
    v[5][e] = MedProjReta("B1", "A1", "PDe", "PDd");
    v[6][e] = std::fabs(MedDistReta("Te", "Age", "Zse"));
    v[7][e] = std::fabs(MedDistReta("Td", "Zsd", "Agd"));
    // The angle is negated before the complement is taken: a measured -88 enters Compl90Med as 88.
    v[8][e] = Compl90Med(-MedAngRetas("Me", "Ena", "Zsd", "Zse"));
    v[9][e] = std::fabs(MedDistReta("V6ei", "Age", "Te"));
    v[10][e] = std::fabs(MedDistReta("V6di", "Td", "Agd"));
    v[11][e] = MedDistReta("B1", "Me", "Ena");
    const float esq = MedDistReta("Zse", "PDd", "PDe");
    const float dir = MedDistReta("Zsd", "PDd", "PDe");
    // The order sets the sign of the row: dir comes first and esq is taken from it, so 31 and 29
    // give 2, while 29 and 31 give -2.
    v[12][e] = DifMed(dir, esq);
    const float angD = MedAngRetas("Agd", "Zid", "Agd", "Zsd");
    const float angE = MedAngRetas("Age", "Zse", "Age", "Zie");
    // The e side enters negated, so the row compares the two sides: 12 and 10 go in as 12 and -10.
    // The lines are also named in opposite order, Zid before Zsd but Zse before Zie, and that
    // order belongs to the sign convention.
    v[13][e] = SomaMed2(angD, -angE);
    v[14][e] = std::fabs(MedDistPts("Cne", "Cnd"));
    v[15][e] = std::fabs(MedDistReta("Ena", "Zse", "Zsd"));
    v[16][e] = std::fabs(MedDistPts("Te", "Td"));
    v[17][e] = std::fabs(MedDistPts("Age", "Agd"));
    v[18][e] = std::fabs(MedDistPts("Zie", "Zid"));
}

// Unlike the other two frontal procedures, nothing here goes through fabs, so signs reach the
// table. That is why the line ends in rows 4 and 5, and in rows 11 and 12, are named in opposite
// order for the two sides.
void MedirRickF15(TabValoresExame& v, int e) {
    if (!CarregarTracado("F", e)) return;
    v[1][e] = MedDistPts("Cnd", "Cne");
    v[2][e] = MedDistPts("Td", "Te");
    v[3][e] = MedDistPts("Agd", "Age");
    v[4][e] = MedDistReta("Td", "Agd", "ZFd");
    v[5][e] = MedDistReta("Te", "ZFe", "Age");
    v[6][e] = MedPerpReta("Pm", "Cg", "VVs", "VVi");
    v[7][e] = MedPerpReta("Ena", "Cg", "VVs", "VVi");
    v[8][e] = MedDistPts("V6ei", "V6di");
    v[9][e] = MedDistPts("34v", "44v");
    v[10][e] = MedDistPts("C3e", "C3d");
    v[11][e] = MedDistReta("V6di", "Agd", "Td");
    v[12][e] = MedDistReta("V6ei", "Te", "Age");
    v[13][e] = MedPerpReta("V6di", "V6ds", "VVs", "VVi");
    v[14][e] = MedPerpReta("V6es", "V6ei", "VVs", "VVi");
    v[15][e] = MedPerpReta("B1", "Cg", "VVs", "VVi");
}

void MedirRickMod(TabValoresExame& v, int e) {
    if (!CarregarTracado("M", e)) return;
    // M6s and M1s are not read from the tracing but made here from their two side points. They
    // must exist before rows 2, 3, 11 and 12, which use them as a reference line; that is also why
    // rows 11 and 12 are filled ahead of row 6.
    CriarPtMedio("M6s", "M6sd", "M6se");
    CriarPtMedio("M1s", "M1sd", "M1se");
    v[1][e] = MedDistPts("C13", "C23");
    v[2][e] = MedProjReta("M1sd", "M6sd", "M1s", "M6s");
    v[3][e] = MedProjReta("M1se", "M6se", "M1s", "M6s");
    v[4][e] = MedDistPts("V16", "V26");
    v[5][e] = MedDistPts("V14", "V24");
    v[11][e] = MedAngRetas("DV16", "ML16", "M6s", "M1s");
    // The angle for this side is taken against the same M6s-M1s line as row 11 and then has its
    // sign turned, which lets the two mirrored sides be read alike.
    v[12][e] = InvSinalMed(MedAngRetas("DV26", "ML26", "M6s", "M1s"));
    CriarPtMedio("M6i", "M6ie", "M6id");
    CriarPtMedio("M1i", "M1ie", "M1id");
    v[6][e] = MedDistPts("C33", "C43");
    // The side order differs from the block above: rows 2 and 3 take the d points first, rows 7
    // and 8 the e points.
    v[7][e] = MedProjReta("M1ie", "M6ie", "M1i", "M6i");
    v[8][e] = MedProjReta("M1id", "M6id", "M1i", "M6i");
    v[9][e] = MedDistPts("V36", "V46");
    v[10][e] = MedDistPts("V34", "V44");
}

}  // namespace lumeno
