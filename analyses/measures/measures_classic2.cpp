// Measurement procedures of the classic lateral analyses: Schwarz, Bimler, BimlerII, Petrovic,
// Andrews, 3Molares, ALEX, Rocabado and CABRERA.
#include <cmath>

#include "analyses/measures/measure.h"
#include "analyses/measures/measures.h"

namespace lumeno {
namespace {

// Bimler and BimlerII share values 1-17 but for the angle of 5, the chin landmark of 10 and
// the sign of 14.
void MedirBimlerComum(TabValoresExame& v, int e, bool ii) {
    // Both callers load the lateral tracing before coming here, and this code does not check it.
    // Row 12 is not assigned, so it keeps whatever the table already held for this exam.
    v[1][e] = MedProjReta("FPm", "A", "Po", "Or");
    v[2][e] = MedProjReta("C", "FPm", "Po", "Or");
    v[3][e] = MedProjReta("B", "A", "Po", "Or");
    // Reads back the three rows just stored, so it must stay after them. With 30, 50 and 4 in rows
    // 1 to 3, row 4 becomes 30 + 50 - 4 = 76.
    v[4][e] = CalcSomaDif(v[1][e], v[2][e], v[3][e]);
    // The variants differ both in which line comes first and in the direction of the N-A line, so
    // one call cannot stand in for the other before Compl90Med is applied.
    v[5][e] = ii ? Compl90Med(MedAngRetas("N", "A", "Po", "Or")) : Compl90Med(MedAngRetas("Po", "Or", "A", "N"));
    v[6][e] = Compl90Med(MedAngRetas("Po", "Or", "B", "A"));
    v[7][e] = MedAngRetas("Enp", "Ena", "Po", "Or");
    v[8][e] = MedAngRetas("Go", "Me", "Enp", "Ena");
    v[9][e] = MedAngRetas("Enp", "Ena", "Cli", "Cls");
    const QString queixo = ii ? "Me" : "Gn";
    // Three separate statements fix the order in which landmarks are looked up. C++ leaves the
    // evaluation order of function arguments open, so folding these calls into CalcHipotMenos
    // could change it. Note that c is measured before b although it is passed last.
    const float a = MedDistReta(queixo, "Po", "Or");
    const float c = MedProjReta("C", "A", "Po", "Or");
    const float b = MedProjReta(queixo, "A", "Po", "Or");
    v[10][e] = CalcHipotMenos(a, b, c);
    v[11][e] = MedDistReta("Ap", "Cm", "Ge");
    v[13][e] = MedAngRetas("Po", "Or", "S", "N");
    const float c14 = Compl90Med(MedAngRetas("C", "Go", "Po", "Or"));
    // Only the BimlerII variant flips the sign; the angle underneath is the same for both.
    v[14][e] = ii ? InvSinalMed(c14) : c14;
    v[15][e] = MedAngRetas("Or", "Po", "Ais", "11");
    v[16][e] = MedAngRetas("11", "Ais", "41i", "41");
    v[17][e] = MedAngRetas("41i", "41", "Po", "Or");
}

}  // namespace

// Chains the value helpers instead of using plain + and -, so that operands which may be SemValor
// go through them.
float CalcSomaDif(float a, float b, float c) { return DifMed(SomaMed2(a, b), c); }

// Hypotenuse of legs a and b, less c. With a = 80, b = 18 and c = 12 it gives sqrt(6400 + 324) -
// 12 = 82 - 12 = 70. Squaring discards the signs of a and b, but the sign of c still counts: c =
// -12 would give 94.
float CalcHipotMenos(float a, float b, float c) {
    // Must come before the arithmetic, since squaring the SemValor marker would yield an
    // ordinary-looking number that callers could no longer recognise as missing.
    if (EhSemValor(a) || EhSemValor(b) || EhSemValor(c)) return SemValor;
    const double r = std::sqrt(static_cast<double>(a) * a + static_cast<double>(b) * b) - c;
    return static_cast<float>(r);
}

// The exam number e selects the tracing and is also the column written in v. When the tracing
// cannot be loaded, the column is left as it was. Row 25 is not assigned here.
void MedirSchwarz(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = Compl90Med(MedAngRetas("Enp", "Ena", "S", "N"));
    v[2][e] = MedAngRetas("S", "N", "A", "N");
    v[3][e] = Compl90Med(MedAngRetas("Au", "Or", "S", "N"));
    v[4][e] = MedAngRetas("A", "B", "Enp", "Ena");
    v[5][e] = MedAngRetas("A", "Pog", "Enp", "Ena");
    // Both incisor lines are reversed compared with MedirAlex row 11. Turning both leaves the
    // angle between directed lines unchanged, while turning just one would give the supplement,
    // such as 50 for 130.
    v[6][e] = MedAngRetas("11", "Ais", "41i", "41");
    v[7][e] = MedAngRetas("A3/", "13", "Enp", "Ena");
    v[8][e] = MedAngRetas("Ap", "14c", "Enp", "Ena");
    v[9][e] = MedAngRetas("ChM", "Me", "41", "41i");
    v[10][e] = MedAngRetas("Ais", "11", "Enp", "Ena");
    v[11][e] = MedAngRetas("ChM", "Me", "Enp", "Ena");
    {
        // Both angles start from 46c, one through the lower incisor point 41i and one through the
        // upper point 11. Row 12 combines the two, and the named locals keep the lookups in this
        // order.
        const float x = MedAngRetas("46c", "41i", "Enp", "Ena");
        const float y = MedAngRetas("46c", "11", "Enp", "Ena");
        v[12][e] = MediaMed2(x, y);
    }
    {
        const float x = MedAngRetas("46c", "41i", "S", "N");
        const float y = MedAngRetas("46c", "11", "S", "N");
        v[13][e] = Compl90Med(MediaMed2(x, y));
    }
    v[14][e] = Compl90Med(MedAngRetas("ChM", "Me", "S", "N"));
    v[15][e] = MedAngRetas("Me", "ChM", "Bpc", "PGo");
    // Rows 16 and 17 repeat the calls of rows 5 and 4, so a change to one of a pair has to be made
    // in the other too.
    v[16][e] = MedAngRetas("A", "Pog", "Enp", "Ena");
    v[17][e] = MedAngRetas("A", "B", "Enp", "Ena");
    v[21][e] = MedDistPts("S", "N");
    v[26][e] = MedProjReta("Go", "Pog", "Go", "Me");
    // The crossing of lines Au-Or and PGo-Bpc, measured from Go, which is the last argument.
    v[27][e] = MedDistInters("Au", "Or", "PGo", "Bpc", "Go");
    v[18][e] = MedProjReta("N'", "Sn", "S", "N");
    v[19][e] = InvSinalMed(Compl90Med(MedAngRetas("Sn", "Pog'", "S", "N")));
    {
        const float x = MedDistReta("Ls", "Pog'", "Sn");
        const float y = MedDistReta("Li", "Pog'", "Sn");
        v[20][e] = MediaMed2(x, y);
    }
    v[22][e] = MedPerpReta("Sn", "Stm", "S", "N");
    v[23][e] = MedPerpReta("Stm", "B", "S", "N");
    v[24][e] = MedPerpReta("B", "GnT", "S", "N");
}

void MedirBimler(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    MedirBimlerComum(v, e, false);
}

// Rows 1 to 17 come from the shared procedure with its second variant; rows 18 to 29 are added
// here on the same loaded tracing.
void MedirBimlerII(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    MedirBimlerComum(v, e, true);
    v[18][e] = MedDistPts("N", "S");
    v[19][e] = MedDistPts("Gn", "Co");
    v[20][e] = MedDistPts("Co", "Go");
    v[21][e] = MedDistReta("N", "Or", "Po");
    v[22][e] = MedDistReta("Me", "Po", "Or");
    v[23][e] = MedDistReta("S", "Or", "Po");
    v[24][e] = MedAngRetas("Me", "Go", "Cls", "Cli");
    v[25][e] = MedAngRetas("Ena", "Enp", "Cls", "Cli");
    v[26][e] = MedAngRetas("Me", "Go", "Ena", "Enp");
    v[27][e] = MedAngRetas("Me", "Go", "C", "Go");
    v[28][e] = MedAngRetas("Cm", "Ge", "Ap", "14c");
    v[29][e] = MedAngRetas("PAR", "44a", "Cm", "Ge");
}

// Row 3 has no assignment here and keeps its earlier content.
void MedirPetrovic(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = MedAngRetas("N", "S", "N", "A");
    v[2][e] = MedAngRetas("N", "S", "N", "B");
    v[4][e] = MedAngRetas("N", "S", "N", "Pog");
    v[5][e] = MedAngRetas("S", "Ba", "S", "N");
    v[6][e] = MedAngRetas("Go", "Gn", "S", "N");
    v[7][e] = MedAngRetas("Enp", "Ena", "S", "N");
    v[8][e] = MedAngRetas("Go", "Gn", "Enp", "Ena");
    v[9][e] = MedAngRetas("Go", "Gn", "Go", "Ar");
}

// Only the exam's date: the analysis is read off the drawing.
void MedirAndrews(TabValoresExame&, int e) { CarregarTracado("L", e); }

void Medir3Molares(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = MedProjReta("Pt", "16d", "Po", "Or");
    v[11][e] = MedDistPts("Xi", "47d");
}

void MedirAlex(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = MedAngRetas("AGo", "Me", "S", "N");
    // Must run before row 3, which looks this point up by name. The text "41i-11" is a landmark
    // name, not a subtraction.
    CriarPtMedio("41i-11", "41i", "11");
    v[3][e] = MedAngRetas("AGo", "Me", "PpD", "41i-11");
    v[4][e] = MedAngRetas("N", "S", "N", "A");
    v[5][e] = MedAngRetas("N", "S", "N", "B");
    v[7][e] = MedAngRetas("N", "S", "Ais", "11");
    v[8][e] = MedAngRetas("Or", "Po", "41i", "41");
    v[9][e] = MedAngRetas("41", "41i", "Me", "AGo");
    v[10][e] = MedAngRetas("Pog", "A", "A", "N");
    v[11][e] = MedAngRetas("Ais", "11", "41", "41i");
    v[12][e] = MedDistReta("41", "A", "Pog");
    // An incisor on the N-B line leaves the ratio as it was.
    if (MedDistReta("41i", "N", "B") != 0.0f) {
        // The incisor distance q is the divisor, hence the zero test around this block. With n = 2
        // and q = 4, the call is QuocMed(2, 4).
        const float q = MedDistReta("41i", "N", "B");
        const float n = MedDistReta("Pog", "N", "B");
        v[13][e] = QuocMed(n, q);
    }
    v[14][e] = MedAngRetas("S", "Gn'", "S", "N");
    v[15][e] = MedDistReta("Li", "Pog'", "Ls");
}

void MedirRocabado(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = MedAngRetas("BOc", "Enp", "Oi", "Od");
    v[2][e] = MedDistReta("C1", "BOc", "Enp");
    v[3][e] = MedPerpReta("C1i", "C2", "BOc", "Enp");
    v[4][e] = MedDistReta("Hi", "C3", "RGn");
    v[5][e] = MedProjReta("Vsp", "Pt", "Po", "Or");
    v[7][e] = MedAngRetas("Hi", "Hs", "RGn", "C3");
    {
        const float h = MedDistReta("Hs", "RGn", "C3");
        // The same measure as row 4, taken after h although it is passed first.
        const float i = MedDistReta("Hi", "C3", "RGn");
        v[9][e] = SomaMed2(i, h);
    }
    v[10][e] = MedDistPts("C3", "RGn");
    v[11][e] = MedDistPts("C3", "Hi");
    v[12][e] = MedDistPts("Hi", "RGn");
}

// Rows 1 and 12 hold the same angle, Go-Gn against S-N, and should be changed together.
void MedirCabrera(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[11][e] = MedAngRetas("S", "Gn", "S", "N");
    v[12][e] = MedAngRetas("Go", "Gn", "S", "N");
    v[13][e] = MedAngRetas("PpD", "41i", "S", "N");
    v[14][e] = MedAngRetas("Go", "Gn", "PpD", "41i");
    v[15][e] = MedAngRetas("Go", "Gn", "Enp", "Ena");
    v[1][e] = MedAngRetas("Go", "Gn", "S", "N");
    v[2][e] = MedAngRetas("N", "S", "N", "A");
    v[6][e] = MedAngRetas("N", "S", "N", "B");
    // Rows 4 and 5 are filled by the helper. The final argument is SemValor here but 0.0f in
    // MedirProfis, so the calls are not interchangeable.
    MedirProjSexo(v, e, 4, 5, SemValor);
}

}  // namespace lumeno
