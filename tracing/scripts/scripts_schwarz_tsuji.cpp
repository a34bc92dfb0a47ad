// Scripts of SCHWARZ, SORRISO, STEINER, TPI, TREVISI and TSUJI: fixed call lists.
#include "tracing/scripts/scripts.h"

#include "tracing/scripts/engine.h"

namespace lumeno {

// Draws cephalometric tracings by sending a series of requests to the engine the caller passes in.
// No function here branches, returns a value or keeps state, so whatever a script adds lives in
// that engine. Points are named by text codes and lines by the codes of two points, so a mistyped
// code still compiles. The scripts expect the engine to know the points already; only the Sorriso
// one makes its own, and there the points must come before the lines that use them.
void TracadoSchwarz(MotorTraco& m) {
    m.DrwTraRetaPP("S", "N", 0, 1.5f, "", "");
    m.DrwTraRetaPP("Au", "Or", 0, 4.5f, "", "");
    m.DrwTraRetaPP("Enp", "Ena", 0, 3.5f, "", "");
    m.DrwTraRetaPtMedio("46c", "41i", "11", 0, 0, "", "");
    m.DrwTraRetaPP("ChM", "Me", 2.5f, 3.5f, "", "");
    m.DrwTraRetaPP("Bpc", "PGo", 0, 2, "", "");
    m.DrwTraRetaPP("S", "Gn", 0, 3.5f, "", "");
    m.DrwTraRetaPP("Ap", "14c", 0, 2, "", "");
    m.DrwTraRetaInters("Ap", "14c", "Ena", "Enp", "", "", 0, 3.5f, "", "");
    m.DrwTraRetaInters("A3/", "13", "Ena", "Enp", "", "", 0, 3.5f, "", "");
    m.DrwTraRetaInters("Ais", "11", "Ena", "Enp", "", "", 0, 2, "", "");
    m.DrwTraRetaPP("41", "41i", 2, 1, "", "");
    m.DrwTraRetaPP("Sn", "Pog'", 2.5f, 3, "", "");
    m.DrwTraRetaInters("N", "A", "", "", "ChM", "Me", 0, 1, "", "");
    m.DrwTraRetaPP("A", "Pog", 0, 0, "", "");
    m.DrwTraRetaPP("A", "B", 0, 0, "", "");
    m.DrwTraPerpNorm("S", "N", "N'", 17, 0, "", "");
    m.DrwTraPerpNorm("ChM", "Me", "Pog", 0.1f, 0.1f, "", "");
}

void TracadoSorriso(MotorTraco& m) {
    // The six shifted points have to exist before the lines below name them. Both points of a pair
    // get the same offset, so the bar between the copies stays parallel to the line joining the
    // originals. The offsets step by 0.7 from pair to pair: -0.5, -1.2, -1.9.
    m.NovoPtDxDy("11d", 0, -0.5f, "11dS");
    m.NovoPtDxDy("21d", 0, -0.5f, "21dS");
    m.NovoPtDxDy("12d", 0, -1.2f, "12dS");
    m.NovoPtDxDy("22d", 0, -1.2f, "22dS");
    m.NovoPtDxDy("14v", 0, -1.9f, "14vS");
    m.NovoPtDxDy("24v", 0, -1.9f, "24vS");
    // Each pair gives three lines with one style code: two uprights from the points to their
    // shifted copies and a bar joining the copies. The dx of 0 above is what keeps the uprights
    // vertical.
    m.DrwTraRetaPP("11d", "11dS", 0, 0, "VERM2", "");
    m.DrwTraRetaPP("21d", "21dS", 0, 0, "VERM2", "");
    m.DrwTraRetaPP("11dS", "21dS", 0, 0, "VERM2", "");
    m.DrwTraRetaPP("12d", "12dS", 0, 0, "AZUL2", "");
    m.DrwTraRetaPP("22d", "22dS", 0, 0, "AZUL2", "");
    m.DrwTraRetaPP("12dS", "22dS", 0, 0, "AZUL2", "");
    m.DrwTraRetaPP("14v", "14vS", 0, 0, "AMAR2", "");
    m.DrwTraRetaPP("24v", "24vS", 0, 0, "AMAR2", "");
    m.DrwTraRetaPP("14vS", "24vS", 0, 0, "AMAR2", "");
}

void TracadoSteiner(MotorTraco& m) {
    m.DrwTraRetaPP("Po", "Or", 3, 5, "", "");
    m.DrwTraRetaPP("S", "N", 5, 0, "", "");
    m.DrwTraRetaPP("N", "A", 0, 3, "", "");
    m.DrwTraRetaPP("N", "B", 0, 2, "", "");
    m.DrwTraRetaPP("N", "D", 0, 0, "", "");
    m.DrwTraPerpPt("N", "A", "11v", 0, 0, "", "");
    m.DrwTraRetaPP("11", "Ais", 0.5f, 8, "", "");
    m.DrwTraPerpPt("N", "B", "41v", 0, 0, "", "");
    m.DrwTraRetaPP("41i", "41", 1.5f, 4, "", "");
    m.DrwTraPerpPt("N", "B", "Pog", 0, 0, "", "");
    m.DrwTraParalPerp("46c", "41i", "A", "16m", 0, 0, "", "");
    m.DrwTraParalPerp("46c", "41i", "B", "46m", 0, 0, "", "");
    m.DrwTraRetaPP("Go", "Gn", 1, 1, "", "");
    m.DrwTraRetaPP("46c", "41i", 3.5f, 2, "", "");
    m.DrwTraPerpNorm("S", "N", "Pog", 1, 1, "", "");
    m.DrwTraPerpNorm("S", "N", "Bpc", 1, 1, "", "");
    m.DrwTraRetaPP("S", "Gn", 0, 0, "", "");
    m.DrwTraRetaPP("Pog'", "Prn", 2.5f, 4.5f, "", "");
}

void TracadoTpi(MotorTraco& m) {
    m.DrwTraRetaPP("Tu", "Pi", 0, 1, "", "");
    // Both perpendiculars name the same base, so the feet of A and B fall on one line and can be
    // compared along it.
    m.DrwTraPerpPt("Tu", "Pi", "A", 0, 0, "", "");
    m.DrwTraPerpPt("Tu", "Pi", "B", 0, 0, "", "");
}

void TracadoTrevisi(MotorTraco& m) {
    m.DrwTraRetaPP("S", "N", 0, 0, "", "");
    m.DrwTraRetaPP("Po", "Or", 0, 3, "", "");
    m.DrwTraRetaPP("Ena", "Enp", 0, 7.5f, "", "");
    m.DrwTraRetaPP("PpD", "41i", 0, 0, "", "");
    m.DrwTraRetaPP("PpD", "PAR", 2, 3, "", "");
    m.DrwTraRetaPP("Go", "Gn", 5, 0, "", "");
    m.DrwTraRetaPP("Co", "A", 0, 0, "", "");
    m.DrwTraRetaPP("Co", "Gn", 0, 0, "", "");
    m.DrwTraRetaPP("11", "Ais", 0, 2, "", "");
    m.DrwTraRetaPP("41i", "41", 1.5f, 2.5f, "", "");
    m.DrwTraRetaPP("N", "A", 0, 3, "", "");
    m.DrwTraRetaPP("N", "Pog", 0, 0, "", "");
    m.DrwTraRetaPP("A", "Pog", 0, 0, "", "");
    m.DrwTraRetaPP("Pog'", "Ls", 2.5f, 4, "", "");
    m.DrwTraRetaPP("Sn", "Ls", 0, 0, "", "");
    m.DrwTraRetaPP("Sn", "Prn", 0, 2, "", "");
    m.DrwTraPerpPt("N", "A", "Pn", 0, 0, "", "");
    m.DrwTraPerpPt("Po", "Or", "N", 12, 0, "", "");
    m.DrwTraParalPerp("Po", "Or", "N", "A", 0, 0, "", "");
    m.DrwTraParalPerp("Po", "Or", "N", "Pog", 0, 0, "", "");
}

void TracadoTsuji(MotorTraco& m) {
    m.DrwTraRetaPP("Enp", "P'", 10.5f, 1.5f, "", "");
    m.DrwTraRetaPP("Go", "Me", 8, 1.5f, "", "");
    // The four codes of the two lines above are passed again, not the drawn lines, so a change to
    // either line has to be repeated here.
    m.DrwTraProjBissetriz("Enp", "P'", "Go", "Me", "A", "B", 0, 18, "", "");
}

}  // namespace lumeno
