// Scripts of CEEO, CENO, DELMANTO, DOWNS, and FACIAL-L with FAC-LS, which leaves out the
// calls that only FACIAL-L draws.
#include "tracing/scripts/scripts.h"

#include "tracing/scripts/engine.h"

namespace lumeno {

// Draws five analyses as fixed sequences of calls on one engine, naming landmarks by string code
// and passing two numbers and two strings with each drawing call. The functions return nothing and
// keep no data of their own, so their results exist only in m. Calls run from top to bottom, and
// the order matters where one call makes a code that a later one names, as with Inc. Four scripts
// have a single path; the last one tests the analysis code and skips part of its list for other
// analyses.
void TracadoCeeo(MotorTraco& m) {
    m.DrwTraRetaPP("Po", "Or", 4, 5, "", "");
    m.DrwTraRetaPP("Go", "Me", 5, 1.5f, "", "");
    m.DrwTraRetaPP("Pt", "Gn'", 0, 0.5f, "", "");
    m.DrwTraRetaPP("Ba", "N", 0, 0, "", "");
    m.DrwTraRetaPP("Xi", "Pm", 0, 0, "", "");
    m.DrwTraRetaPP("N", "Pog", 0, 2, "", "");
    m.DrwTraRetaPP("Xi", "Ena", 0, 0, "", "");
    m.DrwTraPerpPt("Po", "Or", "N", 12, 0, "", "");
    m.DrwTraParalPerp("Po", "Or", "N", "A", 0, 0, "", "");
    m.DrwTraParalPerp("Po", "Or", "N", "Pog", 0, 0, "", "");
    m.DrwTraRetaPP("Enp", "P'", 10.5f, 1.5f, "", "");
    // The two lines are named by pairs already drawn, Enp with P' and Go with Me, followed by the
    // two landmarks A and B. GvoInterLateral makes the same call with the same 0 and 18, so a
    // change here does not reach that script.
    m.DrwTraProjBissetriz("Enp", "P'", "Go", "Me", "A", "B", 0, 18, "", "");
    m.DrwTraPerpPt("Go", "Me", "B", 0, 0, "", "");
    m.DrwTraParalPerp("Go", "Gn", "B", "E", 0, 0, "", "");
    m.DrwTraRetaPP("S", "N", 0, 0, "", "");
    m.DrwTraRetaPP("N", "A", 0, 0, "", "");
    m.DrwTraRetaPP("N", "B", 0, 0, "", "");
    m.DrwTraRetaPP("Co", "A", 0, 0, "", "");
    m.DrwTraRetaPP("Co", "Gn", 0, 0, "", "");
    m.DrwTraRetaPP("P'", "Me", 0, 0, "", "");
    m.DrwTraRetaPP("E", "P'", 0, 0, "", "");
    // The pair E and P' is the line drawn just before. It is passed again by code because the
    // calls hand over no line object to reuse.
    m.DrwTraPerpPt("E", "P'", "41i", 0, 0, "", "");
    m.DrwTraParalPerp("Po", "Or", "N", "11v", 0, 0, "", "");
    m.DrwTraParalPerp("Po", "Or", "Pt", "16d", 0, 0, "", "");
    m.DrwTraPerpNorm("Po", "Or", "Pt", 10, 3, "", "");
    m.DrwTraRetaPP("Xi", "47d", 0, 0, "", "");
    // Inc is not a landmark the other calls can count on: it is made here from 41i and 11. The PpD
    // to Inc call below names it, so this line has to stay above that one.
    m.NovoPtMedia("41i", "11", "Inc");
    m.DrwTraRetaPP("PpD", "Inc", 1, 1.5f, "VERM1", "");
    m.DrwTraRetaPP("Pog'", "Ls", 4, 7, "", "");
    m.DrwTraParalCruz("Po", "Or", "Pog'", "Ls", "Pn", 0, 0, "", "");
    m.DrwTraRetaPP("Sn", "Ls", 1, 0.5f, "", "");
    m.DrwTraRetaPP("Sn", "Prn", 1, 1.5f, "", "");
    m.DrwTraParalCruz("Po", "Or", "Pog'", "Ls", "Li", 0, 0, "", "");
}

// Every figure here joins or refers to existing landmarks, so no code has to be made first. Go and
// Me get 4 and 1.5 here but 5 and 1.5 in TracadoCeeo; the numbers belong to each script and are
// not shared constants.
void TracadoCeno(MotorTraco& m) {
    m.DrwTraRetaPP("S", "N", 0, 0, "", "");
    m.DrwTraRetaPP("N", "A", 0, 3, "", "");
    m.DrwTraRetaPP("N", "B", 0, 2.5f, "", "");
    m.DrwTraRetaPP("Po", "Or", 2, 5, "", "");
    m.DrwTraRetaPP("Co", "A", 0, 0, "", "");
    m.DrwTraRetaPP("Co", "Gn", 0, 0, "", "");
    m.DrwTraRetaPP("A", "Pog", 0, 0, "", "");
    m.DrwTraRetaPP("PpD", "PAR", 3, 4.5f, "", "");
    m.DrwTraPerpPt("Po", "Or", "Pt", 10.5f, 2.5f, "", "");
    m.DrwTraRetaPP("Sn", "Prn", 0, 1.5f, "", "");
    m.DrwTraRetaPP("Sn", "Ls", 0, 1.5f, "", "");
    m.DrwTraRetaPP("S", "Ar", 0, 0, "", "");
    m.DrwTraRetaPP("Ar", "Go", 0, 0, "", "");
    m.DrwTraRetaPP("Go", "Me", 4, 1.5f, "", "");
    m.DrwTraRetaPP("N", "Go", 0, 0, "", "");
    m.DrwTraRetaPP("N", "Me", 0, 0, "", "");
    m.DrwTraRetaPP("S", "Go", 0, 0, "", "");
    m.DrwTraRetaPP("Pt", "Gn'", 0, 0, "", "");
    m.DrwTraRetaPP("11", "Ais", 1, 5, "", "");
    m.DrwTraRetaPP("41i", "41", 1, 3, "", "");
    // 16d fills two places, as one of the span codes and as the last code. Repeating a code this
    // way is normal for this call; TracadoFacialL does it with Sn.
    m.DrwTraParalPP("Po", "Or", "Pt", "16d", "16d", 0, 0, "", "");
    m.DrwTraRetaPP("Vsa", "Vsp", 0, 0, "", "");
    m.DrwTraRetaPP("Via", "Vip", 0, 0, "", "");
}

void TracadoDelmanto(MotorTraco& m) {
    // The reference pair Pog' and Ls is named before its own line is drawn in the next call. The
    // script therefore does not rely on a reference line having been drawn already, only on its
    // two codes.
    m.DrwTraParalCruz("Po", "Or", "Pog'", "Ls", "Pn", 0, 0, "", "");
    m.DrwTraRetaPP("Pog'", "Ls", 2.5f, 4.5f, "", "");
    m.DrwTraRetaPP("Stm", "Ena", 0, 0, "", "");
    m.DrwTraRetaPP("Sn", "Prn", 1, 1.5f, "", "");
    m.DrwTraRetaPP("Sn", "Ls", 1, 0.5f, "", "");
    m.DrwTraRetaPP("N", "Pog", 0, 2.3f, "", "");
    m.DrwTraParalCruz("Po", "Or", "N", "Pog", "A", 0, 0, "", "");
    m.DrwTraRetaPP("Po", "Or", 2, 8, "", "");
    m.DrwTraRetaPP("Ba", "N", 4.5f, 0, "", "");
    m.DrwTraRetaPP("Pt", "Gn", 0, 1, "", "");
    m.DrwTraRetaPP("Me", "AGo", 2, 9, "", "");
    m.DrwTraRetaPP("N", "B", 0, 2, "", "");
    m.DrwTraRetaPP("N", "Opn", 0, 1, "", "");
    m.DrwTraPerpPt("Po", "Or", "N", 0, 0, "", "");
    // A and B get the same call with 0.2 for both numbers, so the two marks stay alike only if
    // they are edited together.
    m.DrwTraPerpNorm("Po", "Or", "A", 0.2f, 0.2f, "", "");
    m.DrwTraPerpNorm("Po", "Or", "B", 0.2f, 0.2f, "", "");
    m.DrwTraPerpPt("Po", "Or", "Me", 0, 0, "", "");
    m.DrwTraRetaPP("Cls", "Cli", 2.5f, 2, "", "");
    m.DrwTraRetaPP("Enp", "Ena", 7.5f, 0, "", "");
    m.DrwTraRetaPP("Bo", "N", 0, 0, "", "");
    m.DrwTraRetaPP("Ar", "Gn", 0, 0, "", "");
    m.DrwTraRetaPP("Xi", "Ena", 0, 0, "", "");
    m.DrwTraRetaPP("Xi", "Pm", 5, 0.6f, "", "");
    m.DrwTraRetaPP("41i", "41", 1, 2.5f, "", "");
    m.DrwTraRetaPP("11", "Ais", 0, 7, "", "");
    m.DrwTraRetaPP("Ena", "B", 0, 0, "", "");
    m.DrwTraPerpNorm("Po", "Or", "Pt", 10, 3, "", "");
    m.DrwTraParalPerp("Po", "Or", "Pt", "16d", 0, 0, "", "");
    m.DrwTraRetaPP("PpD", "PAR", 5, 3, "", "");
}

void TracadoDowns(MotorTraco& m) {
    // The first code is Po' with an apostrophe, a different string from the Po used for this pair
    // in the three scripts above.
    m.DrwTraRetaPP("Po'", "Or", 2, 8, "", "");
    m.DrwTraRetaPP("N", "Pog", 0, 2.3f, "", "");
    m.DrwTraRetaPP("Me", "AGo", 2, 9, "", "");
    m.DrwTraRetaPP("41i", "41", 1, 2.5f, "", "");
    m.DrwTraRetaPP("11", "Ais", 1, 2.5f, "", "");
    // Takes 41i and 11 directly in one call, so no Inc code is made here, unlike in TracadoCeeo,
    // which first derives the point and then draws to it.
    m.DrwTraRetaPtMedio("PpD", "41i", "11", 1, 1, "", "");
    m.DrwTraRetaPP("A", "Pog", 0, 2, "", "");
    m.DrwTraRetaPP("A", "B", 0, 0, "", "");
    m.DrwTraRetaPP("S", "Gn", 0, 1, "", "");
    m.DrwTraRetaPP("N", "A", 0, 0, "", "");
}

// Serves two analyses from one list. FACIAL-L gets 26 drawing calls; an analysis with another code
// gets 21, missing the two in the block below and the three after the early return.
void TracadoFacialL(MotorTraco& m) {
    // Exact comparison, so FAC-LS or any other code gives false and takes the shorter path. The
    // result is kept because it is tested twice.
    const bool facialL = CodigoAnaliseTela(m) == "FACIAL-L";
    m.DrwTraParalPP("VVs", "VVi", "Me'", "Gl'", "Pn", 0, 0, "VERD", "");
    m.DrwTraParalPP("VVs", "VVi", "Me'", "Gl'", "Tr'", 0, 0, "VERD", "");
    m.DrwTraOrtogPP("VVs", "VVi", "Pn", "Tr'", "Gl'", 0, 0, "VERD", "");
    m.DrwTraOrtogPP("VVs", "VVi", "Pn", "Tr'", "Me'", 0, 0, "VERD", "");
    m.DrwTraRetaInters("H", "Me'", "", "", "Sn", "Pog'", 0, 0, "", "");
    m.DrwTraRetaPP("VVs", "VVi", 0, 0, "VERM3", "");
    m.DefJanVViVVs();
    m.DrwTraParalPP("VVs", "VVi", "Gl'", "Me'", "Coe", 0, 0, "VERM.", "");
    m.DrwTraParalPP("VVs", "VVi", "Sn", "Me'", "Sn", 0, 0, "", "");
    m.DrwTraOrtogPP("VVs", "VVi", "Tr'", "Pn", "Coe", 0, 0, "BRAN", "");
    m.DrwTraOrtogPP("VVs", "VVi", "Tr'", "Pn", "Ln", 0, 0, "BRAN", "");
    m.DrwTraOrtogPP("VVs", "VVi", "Tr'", "Pn", "Cla", 0, 0, "BRAN", "");
    m.DrwTraOrtogPP("VVs", "VVi", "Tr'", "Pn", "Tr'", 0, 0, "VERM.", "");
    // These two calls sit in the middle of the list, so FACIAL-L issues them before the lines that
    // follow, which both analyses share.
    if (facialL) {
        m.DrwTraOrtogPP("VVs", "VVi", "Gl'", "Pn", "Gl'", 0, 0, "", "");
        m.DrwTraOrtogPP("VVs", "VVi", "Sn", "Pn", "Sn", 0, 0, "", "");
    }
    m.DrwTraRetaPP("N'", "Pog'", 0, 0, "VERM2", "");
    m.DrwTraRetaPP("Pn", "Pog'", 0, 0, "", "");
    m.DrwTraRetaPP("Gl'", "Sn", 0, 0, "AMAR", "");
    m.DrwTraRetaPP("Pog'", "Sn", 3, 0, "AMAR", "");
    m.DrwTraRetaPP("Sn", "Prn", 0, 3, "AMAR", "");
    m.DrwTraRetaPP("Sn", "Ls", 0, 1, "AMAR", "");
    m.DrwTraRetaPP("11v", "Ls", 0, 0, "AZUL3", "");
    m.DrwTraRetaPP("41v", "Li", 0, 0, "AZUL3", "");
    m.DrwTraRetaPP("Pog'", "Li", 3, 6.5f, "", "");
    // A call added below this line reaches FACIAL-L alone; one meant for both analyses belongs
    // above it.
    if (!facialL) return;
    m.DrwTraRetaPP("Ls", "Pog'", 6, 0, "VERM", "");
    m.DrwTraRetaPP("Me'", "Prn", 0, 2, "", "");
    // The reference pair is N and B here, not the VVs and VVi pair that the other calls of this
    // kind in the function use.
    m.DrwTraOrtogPP("N", "B", "N", "Pog'", "Pog'", 0, 0, "AZUL3", "");
}

}  // namespace lumeno
