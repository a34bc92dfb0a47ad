// Measurement procedures of the Profis, Delmanto, Trevisi and HOMENETO analyses, all on the
// lateral tracing.
#include "analyses/measures/measure.h"
#include "analyses/measures/measures.h"
#include "base/globals.h"
#include "register/data/patient_file.h"
#include "tracing/files/measurement_tracing.h"

namespace lumeno {

// The tracing is loaded first because the age term below reads the exam date from TraMedicao. A
// failed load leaves the column untouched.
void MedirProfis(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    // Without either date there is no age term, and "Ac" stays unmarked.
    RegCad reg;
    // Failing to read the patient ends the procedure before any row is written, including those
    // that do not depend on age.
    if (!LerPacienteMedicao(reg)) return;
    // Has to precede row 13, which measures from Co to the point "Ac" created here.
    CriarPtAc(TermoIdadeAc(reg.DatN, TraMedicao.DataExame));
    v[1][e] = MedAngRetas("Enp", "Ena", "Ba", "Sp");
    v[2][e] = MedAngRetas("Go", "Gn", "Enp", "Ena");
    {
        // The same three measurements as row 10 of BimlerII, with Me as the chin landmark.
        // Separate statements keep the lookup order, with c before b.
        const float a = MedDistReta("Me", "Po", "Or");
        const float c = MedProjReta("C", "A", "Po", "Or");
        const float b = MedProjReta("Me", "A", "Po", "Or");
        v[3][e] = CalcHipotMenos(a, b, c);
    }
    v[4][e] = MedAngRetas("Pog", "A", "A", "N");
    v[5][e] = MedAngRetas("Gn", "S", "N", "S");
    v[6][e] = MedAngRetas("PpD", "41i", "S", "N");
    v[7][e] = MedAngRetas("Go", "Gn", "S", "N");
    v[8][e] = MedAngRetas("N", "S", "N", "A");
    v[9][e] = MedAngRetas("N", "S", "N", "B");
    v[10][e] = MedAngRetas("N", "S", "N", "D");
    // Rows 11 and 12 are filled by the helper. The last argument is 0.0f here, while MedirTrevisi
    // and MedirCabrera pass SemValor.
    MedirProjSexo(v, e, 11, 12, 0.0f);
    v[13][e] = MedDistPts("Co", "Ac");
    v[14][e] = MedDistPts("Co", "Gn");
    v[15][e] = MedDistPts("Ena", "Me");
    v[16][e] = MedAngRetas("N", "A", "Ais", "11");
    // Uses 11v, a different landmark from the 11 that gives the incisor line in the rows around
    // it. Row 24 does the same, whereas MedirTrevisi row 20 measures 11 itself against Pog-A.
    v[17][e] = MedDistReta("11v", "A", "N");
    v[18][e] = MedAngRetas("N", "S", "Ais", "11");
    v[19][e] = MedAngRetas("41", "41i", "B", "N");
    v[20][e] = MedDistReta("41v", "B", "N");
    v[21][e] = MedAngRetas("41", "41i", "Gn", "Go");
    v[22][e] = MedDistReta("Pog", "B", "N");
    v[23][e] = MedAngRetas("Ais", "11", "41", "41i");
    v[24][e] = MedDistReta("11v", "Pog", "A");
    v[25][e] = MedDistReta("Pn", "Pog'", "Ls");
    v[26][e] = MedAngRetas("Sn", "Ls", "Sn", "Prn");
    v[27][e] = MedAngRetas("Pog'", "Ls", "B", "N");
}

// Rows 71 to 76 sit between rows 12 and 14, and row 13 is not assigned. A failed load leaves the
// column as it was.
void MedirDelmanto(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = MedDistReta("Pn", "Pog'", "Ls");
    v[2][e] = MedDistPts("Ena", "Stm");
    v[3][e] = MedAngRetas("Sn", "Ls", "Sn", "Prn");
    v[4][e] = MedDistReta("A", "Pog", "N");
    v[5][e] = MedAngRetas("Or", "Po", "N", "Pog");
    v[6][e] = MedAngRetas("N", "Ba", "Pt", "Gn");
    v[7][e] = MedDistReta("Pog", "B", "N");
    // Compl90Med is applied to the measured angle, so the table holds the converted value rather
    // than the angle between the two lines.
    v[8][e] = Compl90Med(MedAngRetas("N", "Opn", "Po", "Or"));
    v[9][e] = MedAngRetas("Me", "Go", "Ena", "Enp");
    v[10][e] = MedProjReta("B", "A", "Po", "Or");
    v[11][e] = MedDistReta("Me", "Po", "Or");
    {
        // The projections C to FPm and FPm to A are two stretches along Po-Or, so their sum covers
        // C to A: 50 + 30 = 80. MedirBimlerComum keeps the same stretches as rows 2 and 1.
        const float x = MedProjReta("C", "FPm", "Po", "Or");
        const float y = MedProjReta("FPm", "A", "Po", "Or");
        v[12][e] = SomaMed2(x, y);
    }
    // Rows 71 to 76 make the same six calls as rows 11 to 16 of MedirGvoInter. Rows 71, 72 and 75
    // also repeat rows 6, 5 and 20 of this procedure, so a changed landmark must be carried
    // through to them.
    v[71][e] = MedAngRetas("N", "Ba", "Pt", "Gn");
    v[72][e] = MedAngRetas("Or", "Po", "N", "Pog");
    v[73][e] = MedAngRetas("Xi", "Pm", "Ba", "N");
    v[74][e] = MedAngRetas("AGo", "Me", "Po", "Or");
    v[75][e] = MedAngRetas("Xi", "Pm", "Xi", "Ena");
    v[76][e] = MedAngRetas("Xi", "Dc", "Pm", "Xi");
    {
        const float a = MedDistReta("Me", "Po", "Or");
        // Measured directly from C to A, without going through FPm as row 12 does, so this row
        // does not need that landmark.
        const float c = MedProjReta("C", "A", "Po", "Or");
        const float b = MedProjReta("Me", "A", "Po", "Or");
        v[14][e] = CalcHipotMenos(a, b, c);
    }
    v[15][e] = MedAngRetas("Ena", "Enp", "Cls", "Cli");
    v[16][e] = MedAngRetas("Me", "Go", "Ena", "Enp");
    v[17][e] = MedDistPts("Bo", "N");
    v[18][e] = MedDistPts("Ena", "Enp");
    v[19][e] = MedDistPts("Ar", "Gn");
    v[20][e] = MedAngRetas("Xi", "Pm", "Xi", "Ena");
    v[21][e] = MedAngRetas("Enp", "Ena", "Po", "Or");
    // The same conversion as row 14 of BimlerII: complement first, then the sign flip.
    v[22][e] = InvSinalMed(Compl90Med(MedAngRetas("C", "Go", "Po", "Or")));
    // Rows 23 and 24 take the same pair of incisor points, first along the PAR-PpD line and then
    // across it.
    v[23][e] = MedProjReta("11", "41i", "PAR", "PpD");
    v[24][e] = MedPerpReta("11", "41i", "PAR", "PpD");
    v[25][e] = MedDistReta("41i", "PAR", "PpD");
    v[26][e] = MedAngRetas("11", "Ais", "41i", "41");
    v[27][e] = MedAngRetas("41", "41i", "Me", "Go");
    v[28][e] = MedAngRetas("Or", "Po", "Ais", "11");
    v[29][e] = MedDistReta("41i", "Ena", "B");
    v[30][e] = MedProjReta("Pt", "16d", "Po", "Or");
    v[31][e] = MedAngRetas("Xi", "Pm", "PpD", "PAR");
    // Both lines run opposite to those in row 15, which keeps the angle between their directions
    // the same.
    v[32][e] = MedAngRetas("Enp", "Ena", "Cli", "Cls");
}

// Rows 13, 23 and 26 are not assigned in this procedure, and rows 24 and 25 are delegated to
// MedirProjSexo.
void MedirTrevisi(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = MedAngRetas("N", "S", "N", "A");
    v[2][e] = MedAngRetas("N", "S", "N", "B");
    // A constant, not a measurement: row 3 holds 0 whatever landmarks are marked, so it never
    // shows SemValor.
    v[3][e] = 0;
    v[4][e] = MedAngRetas("PpD", "41i", "S", "N");
    v[5][e] = MedAngRetas("Go", "Gn", "S", "N");
    v[6][e] = MedAngRetas("S", "Gn", "S", "N");
    v[7][e] = MedAngRetas("Ena", "Enp", "N", "S");
    v[8][e] = MedAngRetas("N", "A", "Ais", "11");
    v[9][e] = MedDistReta("11v", "A", "N");
    v[10][e] = MedAngRetas("41", "41i", "B", "N");
    v[11][e] = MedDistReta("41v", "B", "N");
    v[12][e] = MedDistReta("Pog", "B", "N");
    // Points and reference line are both reversed compared with rows 9 and 10 of MedirHomeneto, so
    // the projection keeps the same direction. Swapping one pair alone would reverse it.
    v[14][e] = MedProjReta("A", "N", "Or", "Po");
    v[15][e] = MedProjReta("Pog", "N", "Or", "Po");
    v[16][e] = MedAngRetas("Go", "Gn", "Po", "Or");
    v[17][e] = MedAngRetas("Go", "Gn", "Enp", "Ena");
    v[18][e] = MedAngRetas("Enp", "Ena", "Po", "Or");
    v[19][e] = MedAngRetas("Enp", "Ena", "11", "Ais");
    v[20][e] = MedDistReta("11", "Pog", "A");
    v[21][e] = MedAngRetas("41", "41i", "Gn", "Go");
    v[22][e] = MedDistReta("41i", "Pog", "A");
    MedirProjSexo(v, e, 24, 25, SemValor);
    v[27][e] = MedDistReta("Pn", "Pog'", "Ls");
    v[28][e] = MedAngRetas("Sn", "Ls", "Sn", "Prn");
    v[29][e] = MedDistReta("Pn", "A", "N");
    v[30][e] = MedDistPts("Co", "A");
    v[31][e] = MedDistPts("Co", "Gn");
    v[32][e] = MedDistPts("Ena", "Me");
}

// Rows 51 to 57 are interleaved with the lower numbers, so the row number does not tell the order
// of measurement. Rows 18, 27, 29, 31, 32 and 36 are not assigned.
void MedirHomeneto(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = MedDistPts("S", "N");
    v[2][e] = MedDistPts("S", "Ar");
    v[3][e] = MedDistPts("Ar", "Go");
    v[4][e] = MedDistPts("Go", "Me");
    v[5][e] = MedAngRetas("Ar", "Go", "Ar", "S");
    v[51][e] = MedAngRetas("Go", "N", "Go", "Ar");
    v[6][e] = MedAngRetas("N", "S", "N", "A");
    v[7][e] = MedAngRetas("N", "S", "N", "B");
    // Measured directly between N-B and N-A rather than as the difference of rows 6 and 7, so it
    // does not need S. With 82 and 79 in those rows, the angle is 3 when A and B lie on the same
    // side of S-N.
    v[8][e] = MedAngRetas("N", "B", "N", "A");
    v[9][e] = MedProjReta("N", "A", "Po", "Or");
    v[10][e] = MedProjReta("N", "Pog", "Po", "Or");
    v[11][e] = MedDistPts("Co", "A");
    v[12][e] = MedDistPts("Co", "Gn");
    v[13][e] = MedAngRetas("Or", "Po", "N", "A");
    v[14][e] = MedAngRetas("Or", "Po", "N", "Pog");
    v[15][e] = MedAngRetas("Go", "Gn", "Po", "Or");
    v[16][e] = MedDistPts("Ena", "Me");
    v[17][e] = MedAngRetas("N", "Ba", "Pt", "Gn");
    // MedI must exist before row 19, which draws its line from PpD to it. Row 20 goes to 41i
    // instead, so the two rows do not share a line.
    CriarPtMedio("MedI", "11", "41i");
    v[19][e] = MedAngRetas("PpD", "MedI", "S", "N");
    v[20][e] = MedAngRetas("Go", "Gn", "PpD", "41i");
    v[52][e] = MedDistReta("41i", "Pog", "A");
    v[21][e] = MedAngRetas("N", "A", "Ais", "11");
    v[22][e] = MedDistReta("11v", "A", "N");
    v[23][e] = MedAngRetas("41i", "41", "N", "B");
    v[24][e] = MedDistReta("41v", "B", "N");
    v[25][e] = MedAngRetas("11", "Ais", "41i", "41");
    v[26][e] = MedAngRetas("41", "41i", "Gn", "Go");
    // The crossing of Po-Or with the incisor line Ais-11, measured from Or.
    v[53][e] = MedDistInters("Po", "Or", "Ais", "11", "Or");
    v[54][e] = MedAngRetas("Enp", "Ena", "11", "Ais");
    v[28][e] = MedPerpReta("11", "41i", "PAR", "PpD");
    v[30][e] = MedDistReta("41i", "PAR", "PpD");
    v[55][e] = MedProjReta("Pt", "16d", "Po", "Or");
    v[33][e] = MedDistPts("Via", "Vip");
    // The line is given as Or-Po, opposite to rows 9 and 10, so its projection runs in the other
    // direction.
    v[34][e] = MedProjReta("N", "B", "Or", "Po");
    v[35][e] = MedAngRetas("Sn", "Ls", "Sn", "Prn");
    v[37][e] = MedDistReta("Li", "Pog'", "Pn");
    v[56][e] = MedAngRetas("Go", "Gn", "S", "N");
    v[57][e] = MedAngRetas("Enp", "Ena", "S", "N");
}

}  // namespace lumeno
