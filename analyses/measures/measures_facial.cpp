// Measurement procedures of the facial, smile and airway analyses.
#include "analyses/measures/measure.h"
#include "analyses/measures/measures.h"
#include "base/numbers.h"

namespace lumeno {
namespace {

// The rows FACIAL-L and FAC-LS share, by value number.
void MedirFacialLat(TabValoresExame& v, int e, bool completa) {
    // Needs the lateral tracing already loaded. With completa false, rows 5, 6, 13 to 15, 18, 19,
    // 22, 23, 25 and 26 are skipped without being cleared. The remaining rows keep the same
    // numbers in both analyses.
    v[1][e] = MedProjReta("Coe", "Ln", "VVs", "VVi");
    v[2][e] = MedProjReta("Ln", "Me'", "VVs", "VVi");
    v[3][e] = MedProjReta("Ln", "Cla", "VVs", "VVi");
    v[4][e] = MedProjReta("Cla", "Me'", "VVs", "VVi");
    if (completa) {
        v[5][e] = MedProjReta("Gl'", "Sn", "VVs", "VVi");
        v[6][e] = MedProjReta("Sn", "Me'", "VVs", "VVi");
    }
    // The reference line is given as VVi-VVs here but as VVs-VVi in the projections above. The
    // direction belongs to the measurement, so the two orders should not be made uniform.
    v[7][e] = MedPerpReta("Sn", "Ls", "VVi", "VVs");
    v[8][e] = MedPerpReta("Sn", "Li", "VVi", "VVs");
    v[9][e] = MedPerpReta("Sn", "Pog'", "VVi", "VVs");
    // Rows 10 and 11 use the same kind of measure on different lines: first Li against Pog'-Pn,
    // then Pn against Pog'-Ls.
    v[10][e] = MedDistReta("Li", "Pog'", "Pn");
    v[11][e] = MedDistReta("Pn", "Pog'", "Ls");
    v[12][e] = MedAngRetas("Pog'", "Ls", "Pog'", "N'");
    if (completa) {
        v[13][e] = MedPerpReta("Sn", "Pn", "VVi", "VVs");
        v[14][e] = MedPerpReta("Gl'", "Sn", "VVi", "VVs");
        // Li is looked up before Ls; keeping separate statements preserves that order.
        const float li = MedDistReta("Li", "Pog'", "Prn");
        const float ls = MedDistReta("Ls", "Pog'", "Prn");
        v[15][e] = MediaMed2(li, ls);
    }
    v[16][e] = MedAngRetas("Sn", "Gl'", "Sn", "Pog'");
    v[17][e] = MedAngRetas("Sn", "Ls", "Sn", "Prn");
    if (completa) {
        v[18][e] = MedDistPts("H", "Me'");
        v[19][e] = MedAngRetas("Pog'", "Sn", "Me'", "H");
    }
    v[20][e] = MedDistPts("Ls", "11v");
    v[21][e] = MedDistPts("Li", "41v");
    if (completa) {
        v[22][e] = MedDistReta("Pog'", "B", "N");
        v[23][e] = MedDistPts("Stm", "Ena");
    }
    // SemValor is above any angle: the smaller is the lip that is marked.
    const float angLs = MedAngRetas("Po", "Or", "Pog'", "Ls");
    // With 70 for Ls and 65 for Li, row 24 gets 65. If just one lip is marked its angle wins, and
    // if neither is, the result stays SemValor.
    const float angLi = MedAngRetas("Po", "Or", "Pog'", "Li");
    v[24][e] = MinSng(angLs, angLi);
    if (completa) {
        v[25][e] = MedProjReta("Coe", "Afn", "VVs", "VVi");
        v[26][e] = MedProjReta("Afn", "Me", "VVs", "VVi");
    }
}

// The rows FACIAL-F and FAC-FS share, by value number.
void MedirFacialFro(TabValoresExame& v, int e, bool completa) {
    // Needs the frontal tracing already loaded. With completa false, rows 9, 10, 12, 13 and 17 to
    // 20 are skipped and keep their earlier content.
    v[1][e] = MedPerpReta("Lnd", "Lne", "VVi", "VVs");
    v[2][e] = MedPerpReta("Cld", "Cle", "VVi", "VVs");
    // Row 3 repeats row 2, and row 5 repeats row 4, so each pair has to be edited together.
    v[3][e] = MedPerpReta("Cld", "Cle", "VVi", "VVs");
    v[4][e] = MedPerpReta("COEd", "COEe", "VVi", "VVs");
    v[5][e] = MedPerpReta("COEd", "COEe", "VVi", "VVs");
    v[6][e] = MedPerpReta("TTd", "TTe", "VVi", "VVs");
    // Ln and Cl are built here from their right and left landmarks, and must exist before rows 7
    // and 8 look them up by name.
    CriarPtMedio("Ln", "Lnd", "Lne");
    CriarPtMedio("Cl", "Cld", "Cle");
    v[7][e] = MedProjReta("Ln", "Cl", "VVs", "VVi");
    v[8][e] = MedProjReta("Cl", "Me'", "VVs", "VVi");
    if (completa) {
        v[9][e] = MedDistPts("Gl'", "Me'");
        // Straight distance between the points, whereas row 6 takes only the part across the
        // VVi-VVs line. For points 138 apart across and 10 along it, row 6 is 138 and row 10 about
        // 138.4.
        v[10][e] = MedDistPts("TTd", "TTe");
    }
    v[11][e] = MedAngRetas("Cle", "COEe", "Cld", "COEd");
    if (completa) {
        v[12][e] = MedDistPts("Sn", "Ls");
        v[13][e] = MedDistPts("Li", "Me'");
    }
    v[14][e] = MedDistPts("Stm", "11");
    v[15][e] = MedDistPts("Stm", "Sti");
    v[16][e] = MedAngRetas("VVi", "VVs", "Me'", "Sn");
    if (completa) {
        // Rows 17 and 18 split the width of row 6 at Gl'. Both run from the TTd side towards TTe,
        // so with Gl' between them 70 and 68 add up to 138.
        v[17][e] = MedPerpReta("TTd", "Gl'", "VVi", "VVs");
        v[18][e] = MedPerpReta("Gl'", "TTe", "VVi", "VVs");
        v[19][e] = MedProjReta("Gl'", "Sn", "VVs", "VVi");
        v[20][e] = MedProjReta("Sn", "Me'", "VVs", "VVi");
    }
}

}  // namespace

void MedirFacialL(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    MedirFacialLat(v, e, true);
}

void MedirFacLS(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    MedirFacialLat(v, e, false);
}

void MedirFacialF(TabValoresExame& v, int e) {
    if (!CarregarTracado("F", e)) return;
    MedirFacialFro(v, e, true);
}

void MedirFacFS(TabValoresExame& v, int e) {
    if (!CarregarTracado("F", e)) return;
    MedirFacialFro(v, e, false);
}

// Fills one column from two tracings, frontal for rows 1 to 9 and lateral for rows 11 to 17. Row
// 10 is not assigned.
void MedirPdrFac(TabValoresExame& v, int e) {
    if (!CarregarTracado("F", e)) return;
    v[1][e] = MedAngRetas("Cle", "COEe", "Cld", "COEd");
    v[2][e] = MedDistPts("TTd", "TTe");
    v[3][e] = MedDistPts("Gl'", "Me'");
    v[4][e] = MedProjReta("Lnd", "Cld", "VVs", "VVi");
    v[5][e] = MedProjReta("Cld", "Me'", "VVs", "VVi");
    v[6][e] = MedProjReta("COEd", "Lnd", "VVs", "VVi");
    v[7][e] = MedProjReta("Lnd", "Me'", "VVs", "VVi");
    v[8][e] = MedDistPts("TTd", "TTe");
    v[9][e] = MedDistPts("Go'd", "Go'e");
    // The index is not used; the lookup records Gl' as used or missing. It has to happen before
    // the next load, which makes another tracing current.
    LocIndPonto("Gl'");
    // If the lateral cannot be loaded, the frontal rows already written stay in the table.
    if (!CarregarTracado("L", e)) return;
    // Points and line are both reversed compared with MedirFacialLat row 3's style of call, from
    // the lower end upwards. Reversing only one pair would turn the direction of the projection.
    v[11][e] = MedProjReta("Cla", "Coe", "VVi", "VVs");
    v[12][e] = MedPerpReta("Tr'", "Pn", "VVi", "VVs");
    v[13][e] = MedProjReta("Me'", "Ln", "VVi", "VVs");
    v[14][e] = MedPerpReta("Tr'", "Pn", "VVi", "VVs");
    v[15][e] = MedAngRetas("Tr'", "Pog'", "Tr'", "N'");
    v[16][e] = MedAngRetas("Tr'", "Pog'", "Tr'", "Cla");
    // Rows 15 to 17 share the vertex Tr'. When Cla lies between N' and Pog', rows 16 and 17 add up
    // to row 15, as 42 + 38 = 80.
    v[17][e] = MedAngRetas("Tr'", "Cla", "Tr'", "N'");
    LocIndPonto("Gl'");
}

// Works on the smile tracing. Rows 2 and 3 take the same distance.
void MedirSorriso(TabValoresExame& v, int e) {
    if (!CarregarTracado("S", e)) return;
    v[1][e] = MedDistPts("11d", "21d");
    v[2][e] = MedDistPts("12d", "22d");
    v[3][e] = MedDistPts("12d", "22d");
    v[4][e] = MedDistPts("14v", "24v");
    v[5][e] = MedDistPts("Ls", "Stm");
    v[6][e] = MedDistPts("Li", "Sti");
    v[7][e] = MedDistPts("Stm", "Sti");
}

void MedirArnett(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = MedAngRetas("11", "Ais", "11", "16c");
    v[2][e] = MedAngRetas("41i", "46c", "41i", "41");
    v[3][e] = MedProjReta("41i", "11", "VVs", "VVi");
    v[4][e] = MedProjReta("Stm", "11", "VVs", "VVi");
    v[5][e] = MedDistPts("Ls", "11v");
    v[6][e] = MedDistPts("Li", "41v");
    v[7][e] = MedAngRetas("Sn", "Ls", "Sn", "Prn");
    // From here to row 13 the second point is Sn, so each landmark is measured relative to it
    // across the VVs-VVi line.
    v[8][e] = MedPerpReta("A'", "Sn", "VVs", "VVi");
    v[9][e] = MedPerpReta("11", "Sn", "VVs", "VVi");
    v[10][e] = MedPerpReta("Ls", "Sn", "VVs", "VVi");
    v[11][e] = MedPerpReta("Li", "Sn", "VVs", "VVi");
    v[12][e] = MedPerpReta("B'", "Sn", "VVs", "VVi");
    v[13][e] = MedPerpReta("Pog'", "Sn", "VVs", "VVi");
}

void MedirAereas(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    // Pto1 is where Ba-N meets Aa-Ena, and Pto2 where it meets Enp-Ena. Both must be created
    // before the areas below, which use them as corners.
    CriarPtInters("Pto1", "Ba", "N", "Aa", "Ena");
    CriarPtInters("Pto2", "Ba", "N", "Enp", "Ena");
    v[1][e] = MedDistPts("Enp", "Ad1");
    v[2][e] = MedDistPts("Enp", "Ad2");
    v[3][e] = MedProjReta("AdS", "Pt", "Po", "Or");
    v[4][e] = MedDistPts("Vsa", "Vsp");
    v[5][e] = MedDistPts("Via", "Vip");
    // The share of the nasopharynx the airway leaves free, in percent.
    const float via = MedAreaPolig("Aa,Pto1,AdS,Ad2,R,Ad1");
    // The names list the corners in outline order. With via = 120 and total = 480, row 6 becomes
    // (1 - 0.25) * 100 = 75.
    const float total = MedAreaPolig("Aa,Pto1,Pto2,Enp");
    // Tested before dividing so that the missing marker never enters the ratio. A total that is
    // not positive gives 0 instead of a division by zero.
    if (via == SemValor || total == SemValor) v[6][e] = SemValor;
    else if (total > 0) v[6][e] = static_cast<float>((1.0 - static_cast<double>(via) / total) * 100.0);
    else v[6][e] = 0;
}

void MedirSaos(TabValoresExame& v, int e) {
    // Measures whether or not the tracing was found: an absent one leaves every landmark
    // unmarked, so the values become SemValor and the landmarks are listed as missing.
    CarregarTracado("L", e);
    v[1][e] = MedDistPts("S", "N");
    v[2][e] = MedDistPts("Ena", "Enp");
    v[3][e] = MedDistPts("GoC", "Me");
    v[4][e] = MedDistPts("C1", "Enp");
    v[5][e] = MedDistPts("Vsp", "PP1");
    v[6][e] = MedDistPts("PP2", "PP2'");
    v[7][e] = MedDistPts("Enp", "P");
    v[8][e] = MedDistPts("FMP", "FMA");
    v[9][e] = MedDistPts("Via", "Vip");
    v[10][e] = MedDistPts("Hi", "C3");
    v[11][e] = MedDistReta("Hi", "GoC", "Me");
    v[12][e] = MedDistPts("PL", "Via");
    // Row 12 is the length of PL-Via, and row 13 the distance of DL from that same line.
    v[13][e] = MedDistReta("DL", "PL", "Via");
    v[14][e] = MedDistPts("C3'", "H'");
}

}  // namespace lumeno
