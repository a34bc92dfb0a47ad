// Scripts of VALIERI, WITS, WYLIE, SAOS and UNESP: fixed call lists.
#include "tracing/scripts/scripts.h"

#include "tracing/scripts/engine.h"

namespace lumeno {

// Draws five tracings through the engine it is given, each function independent of the others.
// Control runs straight from the first request to the last, with no condition and no result to
// test, so a script cannot tell its caller that a request failed. Where a script has angles, they
// follow the lines they lie between; the Wylie and SAOS ones have none. The UNESP script is the
// only one that adds a point of its own, and it does so before anything else.
void TracadoValieri(MotorTraco& m) {
    m.DrwTraRetaPP("S", "N", 0, 0, "", "");
    m.DrwTraRetaPP("N", "A", 0, 3, "", "");
    m.DrwTraRetaPP("N", "B", 0, 3, "", "");
    m.DrwTraRetaPP("Po", "Or", 0, 4, "", "");
    m.DrwTraPerpPt("Po", "Or", "N", 10, 0, "", "");
    m.DrwTraParalPerp("Po", "Or", "N", "Pog", 0, 0, "", "");
    m.DrwTraRetaPP("PpD", "PAR", 5, 3, "", "");
    m.DrwTraPerpPt("PpD", "PAR", "A", 0, 0, "", "A:");
    m.DrwTraPerpPt("PpD", "PAR", "B", 0, 0, "", "A:");
    m.DrwTraRetaPP("Go", "Gn", 5, 2, "", "");
    m.DrwTraRetaPP("S", "Gn", 0, 0, "", "");
    m.DrwTraRetaPP("Enp", "Ena", 5, 0, "", "");
    m.DrwTraRetaPP("S", "Ar", 0, 0, "", "");
    m.DrwTraRetaPP("Ar", "Go", 0, 0, "", "");
    m.DrwTraRetaPP("Go", "Me", 0, 0, "", "");
    m.DrwTraRetaPP("N", "Go", 0, 0, "", "");
    m.DrwTraRetaPP("S", "Go", 0, 0, "", "");
    m.DrwTraRetaPP("N", "Me", 0, 0, "", "");
    m.DrwTraRetaPP("Ais", "11", 8, 0, "", "");
    m.DrwTraRetaPP("41", "41i", 3, 2, "", "");
    m.DrwTraPerpPt("N", "B", "Pog", 0, 0, "", "");
    m.DrwTraPerpPt("Po", "Or", "Pt", 9, 4, "", "");
    m.DrwTraParalPerp("Po", "Or", "Pt", "16d", 0, 0, "", "");
    m.DrwTraRetaPP("Pog'", "Ls", 3, 5.5f, "", "");
    m.DrwTraRetaPP("Sn", "Prn", 0, 2, "", "");
    m.DrwTraRetaPP("Sn", "Ls", 0, 1, "", "");
    m.DrwTraParalCruz("Po", "Or", "N", "A", "Pn", 0, 0, "", "");
    m.DrwTraRetaPP("N'", "Pn", 0, 0, "", "");
    m.DrwTraRetaPP("N'", "Gl'", 0, 1.5f, "", "");
    m.DrwTraRetaPP("Gl'", "Pog'", 0, 0, "", "");
    m.DrwTraRetaPP("Pn", "Pog'", 0, 0, "", "");
    m.DrwTraRetaPP("Gl'", "Pn", 0, 0, "", "");
    // The perpendicular to N-Pog is requested one step before the line itself: the request names
    // two points, not something already drawn.
    m.DrwTraPerpPt("N", "Pog", "A", 0, 0, "", "");
    m.DrwTraRetaPP("N", "Pog", 0, 0, "", "");
    m.DrwTraRetaPtMedio("PpD", "11", "41i", 0, 0, "", "");
    m.DrwTraParalCruz("Po", "Or", "A", "Pog", "41i", 0, 0, "", "A:L14");
    m.DrwTraAngulo("N", "S", "N", "A", "", 0, 0, 1, 0);
    m.DrwTraAngulo("N", "S", "N", "B", "", 0, 0, 1.8f, 0);
    m.DrwTraAngulo("N", "B", "N", "A", "", 0, 0, 1.8f, 16);
    m.DrwTraAngulo("Go", "Gn", "S", "N", "S", 0, 0, 0.6f, 0);
    m.DrwTraAngulo("S", "Ar", "S", "N", "", 0, 0, 1, 0);
    m.DrwTraAngulo("Ar", "Go", "Ar", "S", "", 0, 0, 1, 0);
    // Ar-Go-Me is the whole angle at Go, and the two requests after it are its parts on either
    // side of Go-N. With parts of 52 and 75 the whole is 127, as long as N lies between the two
    // arms.
    m.DrwTraAngulo("Go", "Me", "Go", "Ar", "", 0, 0, 2, 0);
    m.DrwTraAngulo("Go", "N", "Go", "Ar", "", 0, 0, 1, 0);
    m.DrwTraAngulo("Go", "Me", "Go", "N", "", 0, 0, 1, 0);
    m.DrwTraAngulo("Sn", "Ls", "Sn", "Prn", "", 0, 0, 1.8f, 0);
}

void TracadoWits(MotorTraco& m) {
    m.DrwTraRetaPP("PpD", "PAR", 8, 3, "", "");
    m.DrwTraPerpPt("PpD", "PAR", "A", 0, 0, "", "");
    m.DrwTraPerpPt("PpD", "PAR", "B", 0, 0, "", "");
    m.DrwTraRetaPP("S", "N", 5, 0, "", "");
    m.DrwTraRetaPP("N", "A", 0, 0, "", "");
    m.DrwTraRetaPP("N", "B", 0, 0, "", "");
    // Takes PpD-PAR as the base for A and B once more, this time in one request for the pair, so
    // the base must match that of the two perpendiculars above.
    m.DrwTraParalPP("PpD", "PAR", "A", "B", "PAR", 0, 0, "", "C:L13T-3");
    m.DrwTraRetaPP("Go", "Gn", 5, 0, "", "");
    m.DrwTraAngulo("Go", "Gn", "S", "N", "S", 0, 0, 0.5f, 0);
    m.DrwTraAngulo("N", "S", "N", "A", "", 0, 0, 1, 0);
    m.DrwTraAngulo("N", "S", "N", "B", "", 0, 0, 1.8f, 0);
    m.DrwTraAngulo("N", "B", "N", "A", "", 0, 0, 2.3f, -8);
}

void TracadoWylie(MotorTraco& m) {
    m.DrwTraRetaPP("Po'", "Or", 3, 4, "", "");
    // Five points go to the one base Po'-Or with the same numbers, so their feet mark off lengths
    // along a single line. A different base in one of them would break the series.
    m.DrwTraPerpNorm("Po'", "Or", "S", 1, 1, "", "");
    m.DrwTraPerpNorm("Po'", "Or", "Co", 1, 1, "", "");
    m.DrwTraPerpNorm("Po'", "Or", "FPm", 1, 1, "", "");
    m.DrwTraPerpNorm("Po'", "Or", "PpD", 1, 1, "", "");
    m.DrwTraPerpNorm("Po'", "Or", "Ena", 1, 1, "", "");
    m.DrwTraRetaPP("Go", "Me", 5, 2, "", "");
    m.DrwTraPerpNorm("Go", "Me", "Co", 1, 1, "", "");
    m.DrwTraPerpNorm("Go", "Me", "Pog", 1, 1, "", "");
}

void TracadoSaos(MotorTraco& m) {
    m.DrwTraRetaPP("S", "N", 0, 0, "", "");
    m.DrwTraRetaPP("Ena", "Enp", 0, 0, "", "");
    m.DrwTraRetaPP("GoC", "Me", 0, 0, "", "");
    m.DrwTraRetaPP("C1", "Enp", 0, 0, "", "");
    m.DrwTraRetaPP("Vsp", "PP1", 0, 0, "", "");
    m.DrwTraRetaPP("PP2", "PP2'", 0, 0, "", "");
    m.DrwTraRetaPP("Enp", "P", 0, 0, "", "");
    m.DrwTraRetaPP("FMP", "FMA", 0, 0, "", "");
    m.DrwTraRetaPP("Via", "Vip", 0, 0, "", "");
    m.DrwTraRetaPP("Hi", "C3", 0, 0, "", "");
    m.DrwTraPerpPt("GoC", "Me", "Hi", 0, 0, "", "");
    // PL-Via serves as the base of the next request, where DL is taken perpendicular to it, so the
    // two pairs of codes must be kept the same.
    m.DrwTraRetaPP("PL", "Via", 0, 0, "", "");
    m.DrwTraPerpPt("PL", "Via", "DL", 0, 0, "", "");
    m.DrwTraRetaPP("C3'", "H'", 0, 0, "VERM3", "");
    m.DrwTraRetaPP("Po", "Or", 0, 0, "", "");
}

void TracadoUnesp(MotorTraco& m) {
    // MED must exist before the PpD-MED line names it. It is the mean of 11 and 41i: x values of
    // 40 and 44 put it at 42.
    m.NovoPtMedia("11", "41i", "MED");
    m.DrwTraRetaPP("S", "N", 3, 1, "", "");
    m.DrwTraRetaPP("N", "A", 1, 2, "", "");
    m.DrwTraAngulo("N", "S", "N", "A", "", 1, 1, 0.8f, 0);
    m.DrwTraRetaPP("Po", "Or", 1, 2.5f, "", "");
    m.DrwTraPerpPt("Po", "Or", "N", 8, 0, "", "");
    m.DrwTraRetaPP("S", "N", 1, 1, "", "");
    m.DrwTraRetaPP("N", "B", 1, 1, "", "");
    m.DrwTraAngulo("N", "S", "N", "B", "", 1, 1, 1.5f, 20);
    m.DrwTraRetaPP("PpD", "MED", 0, 1, "", "");
    m.DrwTraRetaPP("Co", "A", 0, 0, "", "A");
    m.DrwTraRetaPP("Co", "Gn", 0, 0, "", "A");
    m.DrwTraRetaPP("Ena", "Me", 0, 0, "", "");
    m.DrwTraRetaPP("Go", "Me", 4, 1, "", "");
    m.DrwTraAngulo("Go", "Me", "S", "N", "Po", 0, 0, -0.5f, 0);
    m.DrwTraAngulo("Go", "Me", "Po", "Or", "Po", 0, 0, 0.5f, 0);
    m.DrwTraRetaPP("Enp", "Ena", 1.5f, 1, "", "");
    m.DrwTraRetaPP("Ba", "N", 1, 1, "", "");
    m.DrwTraRetaPP("Pt", "Gn", 1, 1, "", "");
    // N comes first here, though the line was requested as Ba-N. Read as directions, the order
    // decides which angle is taken: 88 would turn into 92 with Ba first.
    m.DrwTraAngulo("N", "Ba", "Pt", "Gn", "", 0, 0, 1, 0);
    m.DrwTraRetaPP("Ais", "11", 5, 0, "", "");
    m.DrwTraRetaPP("41i", "41", 1, 2, "", "");
    m.DrwTraAngulo("11", "Ais", "41i", "41", "", 0, 0, 1, 0);
    m.DrwTraAngulo("41", "41i", "Me", "Go", "", 0, 0, 0.5f, 0);
    m.DrwTraAngulo("Ena", "Enp", "Ais", "11", "", 0, 0, 0.7f, 0);
    m.DrwTraRetaPP("Sn", "Ls", 0, 1, "", "");
    m.DrwTraRetaPP("Sn", "Prn", 0, 1, "", "");
    m.DrwTraAngulo("Sn", "Ls", "Sn", "Prn", "", 0, 0, 1, 0);
    m.DrwTraRetaPP("Pog'", "Prn", 2, 2, "", "");
    m.DrwTraRetaPP("Vsp", "Vsa", 0, 0, "", "A");
    m.DrwTraRetaPP("Via", "Vip", 0, 0, "", "A");
}

}  // namespace lumeno
