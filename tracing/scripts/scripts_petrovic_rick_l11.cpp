// Scripts of PETROVIC, PROFIS, RICK-F07, RICK-F15, RICK-F18 and RICK-L11: fixed call lists.
#include "tracing/scripts/scripts.h"

#include "tracing/scripts/engine.h"

namespace lumeno {

// Runs the drawing lists of six analyses, each a straight sequence of calls on the engine with no
// branch, no loop and no new point. The landmarks named must therefore already be known to the
// engine when a script starts. Reference lines are given by their two codes each time, so several
// calls can repeat one pair without passing anything between them. The lists stand apart: a figure
// that appears in two scripts is written out in both and has to be changed in both.
void TracadoPetrovic(MotorTraco& m) {
    m.DrwTraRetaPP("S", "N", 8, 0, "", "");
    m.DrwTraRetaPP("N", "A", 0, 0, "", "");
    m.DrwTraRetaPP("N", "B", 0, 0, "", "");
    m.DrwTraRetaPP("Enp", "Ena", 10, 0, "", "");
    m.DrwTraRetaPP("N", "Pog", 0, 0, "", "");
    m.DrwTraRetaPP("S", "Ba", 0, 0, "", "");
    m.DrwTraRetaPP("Go", "Gn", 8, 0, "", "");
    m.DrwTraRetaPP("Go", "Ar", 0, 2, "", "");
    // Go and Gn are again the reference pair, with S and N as the second pair. TracadoFobUsp makes
    // this call with Or as the last code and with other numbers; here S closes the list, so it
    // appears twice.
    m.DrwTraParalCruz("Go", "Gn", "S", "N", "S", 5, 0, "", "");
}

void TracadoProfis(MotorTraco& m) {
    m.DrwTraRetaPP("Ena", "Enp", 0, 7.5f, "", "");
    m.DrwTraRetaPP("Ba", "Sp", 2, 0, "", "");
    m.DrwTraRetaPP("Go", "Gn", 5, 0, "", "");
    m.DrwTraRetaPP("Po", "Or", 0, 0, "", "");
    m.DrwTraRetaPP("N", "Pog", 0, 0, "", "");
    m.DrwTraRetaPP("S", "Gn", 0, 0, "", "");
    m.DrwTraRetaPP("S", "N", 0, 0, "", "");
    m.DrwTraRetaPP("N", "A", 0, 3, "", "");
    m.DrwTraRetaPP("N", "B", 0, 4.5f, "", "");
    m.DrwTraRetaPP("N", "D", 0, 0, "", "");
    m.DrwTraRetaPP("PpD", "41i", 0, 0, "", "");
    m.DrwTraRetaPP("PpD", "PAR", 2, 3, "", "");
    // The second number is negative, -1.7 for A and -1.5 for B in the next call, while the first
    // is 0.8 in both. The pair PpD and PAR comes from the line just above.
    m.DrwTraPerpPt("PpD", "PAR", "A", 0.8f, -1.7f, "", "");
    m.DrwTraPerpPt("PpD", "PAR", "B", 0.8f, -1.5f, "", "");
    m.DrwTraRetaPP("Co", "A", 0, 0, "", "");
    m.DrwTraRetaPP("Co", "Gn", 0, 0, "", "");
    m.DrwTraRetaPP("Ena", "Me", 0, 0, "", "");
    m.DrwTraRetaPP("11", "Ais", 0.5f, 8, "", "");
    m.DrwTraRetaPP("41i", "41", 1.5f, 4, "", "");
    // Uses the N to A line as reference for 11v, and the next call does the same with N to B for
    // 41v. The two pairs must not be crossed, since each one goes with its own landmark.
    m.DrwTraPerpPt("N", "A", "11v", 0, 0, "", "");
    m.DrwTraPerpPt("N", "B", "41v", 0, 0, "", "");
    m.DrwTraRetaPP("Pog", "A", 0, 0, "", "");
    m.DrwTraParalCruz("Po", "Or", "N", "B", "Pog", 0, 0, "", "");
    // The pair is Pog then A, in the same order as the line drawn two calls earlier, and 11v is
    // the last code.
    m.DrwTraParalCruz("Po", "Or", "Pog", "A", "11v", 0, 0, "", "");
    m.DrwTraRetaPP("Pog'", "Ls", 4, 7, "", "");
    m.DrwTraRetaPP("Sn", "Ls", 0, 0, "", "");
    m.DrwTraRetaPP("Sn", "Prn", 0, 2, "", "");
    m.DrwTraParalCruz("Po", "Or", "Pog'", "Ls", "Pn", 0, 0, "", "");
}

// All sixteen calls of this list also occur, with the same arguments, in TracadoRickF18. A
// correction to a landmark or number here normally has to be repeated there.
void TracadoRickF07(MotorTraco& m) {
    m.DrwTraRetaPP("Zse", "Zsd", 0, 0, "", "");
    m.DrwTraRetaPP("Cne", "Cnd", 0, 0, "", "");
    m.DrwTraRetaPP("Zse", "Age", 0, 0, "", "");
    m.DrwTraRetaPP("Zsd", "Agd", 0, 0, "", "");
    m.DrwTraRetaPP("Te", "Age", 0, 0, "", "");
    m.DrwTraRetaPP("Td", "Agd", 0, 0, "", "");
    m.DrwTraRetaPP("Td", "Te", 0, 0, "", "");
    m.DrwTraRetaPP("PDe", "PDd", 1, 1, "", "");
    m.DrwTraRetaPP("Age", "Agd", 0, 0, "", "");
    m.DrwTraPerpPt("Zse", "Zsd", "Ena", 0, 8, "", "");
    // The two sides are mirrored: this call for Te has 0 and 1, and the next one for Td has 1 and
    // 0. Copying one line to make the other without swapping the numbers would break the symmetry.
    m.DrwTraPerpNorm("Age", "Zse", "Te", 0, 1, "", "");
    m.DrwTraPerpNorm("Agd", "Zsd", "Td", 1, 0, "", "");
    // Here both sides keep the same numbers, 0.5 and 0, because the shared pair PDe and PDd runs
    // in the same direction in both calls.
    m.DrwTraPerpPt("PDe", "PDd", "V6ei", 0.5f, 0, "", "");
    m.DrwTraPerpPt("PDe", "PDd", "V6di", 0.5f, 0, "", "");
    m.DrwTraRetaPP("Ena", "Me", 0, 3, "", "");
    // Ena and Me are the pair drawn just before, and B1 is the last code. TracadoRickF18 makes the
    // same call and another one for A1.
    m.DrwTraParalCruz("Zse", "Zsd", "Ena", "Me", "B1", 0, 0, "", "");
}

// VVs and VVi are named as reference in the first call but drawn as a line only in the last, so
// the first call rests on the two codes alone. The lines between them use zero for both numbers,
// except the PDe to PDd one.
void TracadoRickF15(MotorTraco& m) {
    m.DrwTraParalCruz("VVs", "VVi", "Agd", "Age", "Cg", 3.5f, 0, "", "");
    m.DrwTraRetaPP("ZFe", "ZFd", 0, 0, "", "");
    m.DrwTraRetaPP("Zie", "Zid", 0, 0, "", "");
    m.DrwTraRetaPP("Cne", "Cnd", 0, 0, "", "");
    m.DrwTraRetaPP("Te", "Td", 0, 0, "", "");
    m.DrwTraRetaPP("PDe", "PDd", 1, 1, "", "");
    m.DrwTraRetaPP("V6ei", "V6di", 0, 0, "", "");
    m.DrwTraRetaPP("C3e", "C3d", 0, 0, "", "");
    m.DrwTraRetaPP("34v", "44v", 0, 0, "", "");
    m.DrwTraRetaPP("Age", "Agd", 0, 0, "", "");
    m.DrwTraRetaPP("ZFe", "Age", 0, 0, "", "");
    m.DrwTraRetaPP("ZFd", "Agd", 0, 0, "", "");
    m.DrwTraRetaPP("Te", "Age", 0, 0, "", "");
    m.DrwTraRetaPP("Td", "Agd", 0, 0, "", "");
    m.DrwTraRetaPP("VVs", "VVi", 0, 0, "VERM3", "");
}

// Contains the whole of TracadoRickF07 and ten calls more: the three lines with Zie and Zid, the
// two perpendiculars on the Te and Td sides, and those for C3e, C3d, V6es, V6ds and A1.
void TracadoRickF18(MotorTraco& m) {
    m.DrwTraRetaPP("Zse", "Zsd", 0, 0, "", "");
    m.DrwTraRetaPP("Zie", "Zid", 0, 0, "", "");
    m.DrwTraRetaPP("Zie", "Age", 0, 0, "", "");
    m.DrwTraRetaPP("Zid", "Agd", 0, 0, "", "");
    m.DrwTraRetaPP("Cne", "Cnd", 0, 0, "", "");
    m.DrwTraRetaPP("Zse", "Age", 0, 0, "", "");
    m.DrwTraRetaPP("Zsd", "Agd", 0, 0, "", "");
    m.DrwTraRetaPP("Te", "Age", 0, 0, "", "");
    m.DrwTraRetaPP("Td", "Agd", 0, 0, "", "");
    m.DrwTraRetaPP("Td", "Te", 0, 0, "", "");
    m.DrwTraRetaPP("PDe", "PDd", 1, 1, "", "");
    m.DrwTraRetaPP("Age", "Agd", 0, 0, "", "");
    // V6ei and V6di are each used twice, here against the Age to Te and Agd to Td lines and
    // further down against PDe to PDd, so moving either landmark affects two figures.
    m.DrwTraPerpPt("Age", "Te", "V6ei", 0, 0, "", "");
    m.DrwTraPerpPt("Agd", "Td", "V6di", 0, 0, "", "");
    m.DrwTraPerpNorm("Age", "Zse", "Te", 0, 1, "", "");
    m.DrwTraPerpNorm("Agd", "Zsd", "Td", 1, 0, "", "");
    m.DrwTraPerpPt("PDe", "PDd", "C3e", 0, 0, "", "");
    m.DrwTraPerpPt("PDe", "PDd", "C3d", 0, 0, "", "");
    m.DrwTraPerpPt("Zse", "Zsd", "Ena", 0, 8, "", "");
    m.DrwTraPerpPt("PDe", "PDd", "V6es", 0.5f, 0, "", "");
    m.DrwTraPerpPt("PDe", "PDd", "V6ei", 0.5f, 0, "", "");
    m.DrwTraPerpPt("PDe", "PDd", "V6ds", 0.5f, 0, "", "");
    m.DrwTraPerpPt("PDe", "PDd", "V6di", 0.5f, 0, "", "");
    m.DrwTraRetaPP("Ena", "Me", 0, 3, "", "");
    m.DrwTraParalCruz("Zse", "Zsd", "Ena", "Me", "A1", 0, 0, "", "");
    m.DrwTraParalCruz("Zse", "Zsd", "Ena", "Me", "B1", 0, 0, "", "");
}

// Draws its lines first and its eight angles last. The angle calls name their sides by code again,
// so they do not take anything from the lines above them.
void TracadoRickL11(MotorTraco& m) {
    m.DrwTraRetaPP("Po", "Or", 2, 8, "", "");
    m.DrwTraRetaPP("Ba", "N", 4.5f, 0, "", "");
    m.DrwTraPerpNorm("Po", "Or", "Pt", 10, 3, "", "");
    m.DrwTraRetaPP("Xi", "Ena", 0, 0, "", "");
    m.DrwTraRetaPP("Xi", "Pm", 5, 0.6f, "", "");
    m.DrwTraRetaPP("Xi", "Dc", 0, 1.5f, "", "");
    m.DrwTraRetaPP("Pt", "Gn'", 0, 1, "", "");
    m.DrwTraRetaPP("N", "Pog", 0, 2.3f, "", "");
    m.DrwTraRetaPP("Me", "AGo", 2, 9, "", "");
    m.DrwTraRetaPP("41i", "41", 1, 2.5f, "", "");
    m.DrwTraRetaPP("Pn", "Pog'", 3, 2, "", "");
    m.DrwTraRetaPP("A", "Pog", 0, 0, "", "");
    m.DrwTraParalCruz("Po", "Or", "Pn", "Pog'", "Li", 0, 0, "", "");
    m.DrwTraParalCruz("Po", "Or", "N", "Pog", "A", 0, 0, "", "");
    m.DrwTraParalCruz("Po", "Or", "A", "Pog", "41i", 0, 0, "", "A:L14");
    m.DrwTraParalPerp("Po", "Or", "Pt", "16d", 0, 0, "", "A:");
    m.DrwTraRetaPP("N", "A", 0, 0, "", "");
    m.DrwTraAngulo("N", "Ba", "Pt", "Gn", "", 0, 0, 2, 0);
    m.DrwTraAngulo("Or", "Po", "N", "Pog", "", 0, 0, 0.7f, 0);
    m.DrwTraAngulo("Xi", "Pm", "Ba", "N", "", 0, 0, 1.5f, 0);
    // The one angle in this script with a fifth code; it is Po, and all the numbers are zero, as
    // in the closing angle of TracadoMacNamar.
    m.DrwTraAngulo("AGo", "Me", "Po", "Or", "Po", 0, 0, 0, 0);
    m.DrwTraAngulo("Xi", "Pm", "Xi", "Ena", "", 0, 0, 1, 0);
    // The second side is given as Pm to Xi, while the call above has Xi to Pm. As directed lines
    // these point opposite ways, so reversing the pair would turn an angle of 150 degrees into 30.
    m.DrwTraAngulo("Xi", "Dc", "Pm", "Xi", "", 0, 0, 1, 0);
    m.DrwTraAngulo("Or", "Po", "N", "A", "", 0, 0, 1.5f, 0);
    m.DrwTraAngulo("41i", "41", "A", "Pog", "", 0, 0, 1.5f, 0);
}

}  // namespace lumeno
