// Scripts of TWEED, UFPR, UFPR-DDF, UNICAMP, USP and USP-UNI.
#include "tracing/scripts/scripts.h"

#include "tracing/scripts/engine.h"

namespace lumeno {

// Draws the tracings of six analyses by naming points and lines to the engine, in the order the
// requests are written. Each function stands on its own, except that the UNICAMP and USP ones
// first run a common list and then add their own lines, so an edit to that list changes both. A
// line that a DrwTraParalCruz request refers to has been requested earlier in the same script, and
// angles come after the lines they lie between. The one choice made at run time is in the Tweed
// script, which picks between two points by their x.
void TracadoTweed(MotorTraco& m) {
    m.DrwTraRetaPP("Po", "Or", 10, 8, "", "");
    m.DrwTraRetaPP("AGo", "Me", 15, 3, "", "");
    m.DrwTraRetaPP("41i", "41", 10, 4, "", "");
    m.DrwTraRetaPtMedio("PpD", "11", "41i", 12, 1.5f, "", "");
    m.DrwTraRetaPP("S", "N", 0, 0, "", "");
    m.DrwTraRetaPP("N", "A", 0, 0, "", "");
    m.DrwTraRetaPP("N", "B", 0, 3, "", "");
    m.DrwTraRetaPP("Ena", "Enp", 2, 0, "", "");
    m.DrwTraPerpPt("Enp", "Ena", "Me", 0, 0, "", "");
    m.DrwTraRetaInters("PGo", "Ar", "AGo", "Me", "", "", 0, 0, "", "");
    // The lip farther forward: Ls only when strictly right of Li; an unknown code reads entry 0.
    const int li = m.LocPontoCod("Li");
    const int ls = m.LocPontoCod("Ls");
    const auto X = m.X();
    // With x 52 for Ls and 50 for Li the line is taken from Ls; at 50 and 50 the test fails and Li
    // is used. If neither code is known, both indexes point at the same entry, so the result is
    // again Li.
    m.DrwTraRetaInters(X[ls] > X[li] ? "Ls" : "Li", "Pog'", "Po", "Or", "", "", 0, 0, "", "");
    m.DrwTraRetaPP("11v", "Ls", 0, 0, "", "");
    m.DrwTraPerpPt("N", "B", "Pog'", 0, 0, "", "");
}

void TracadoUfpr(MotorTraco& m) {
    m.DrwTraRetaPP("Ba", "N", 4.5f, 0, "", "");
    m.DrwTraRetaPP("Pt", "Gn'", 0, 1, "", "");
    m.DrwTraRetaPP("Po", "Or", 2, 8, "", "");
    m.DrwTraRetaPP("N", "Pog", 0, 2.3f, "", "");
    m.DrwTraRetaPP("Xi", "N", 0, 0, "", "");
    m.DrwTraRetaPP("Xi", "Pm", 5, 0.6f, "", "");
    m.DrwTraRetaPP("Xi", "Ena", 0, 0, "", "");
    m.DrwTraRetaPP("Xi", "Dc", 0, 1.5f, "", "");
    m.DrwTraPerpPt("Po", "Or", "N", 12, 0, "", "");
    m.DrwTraParalPerp("Po", "Or", "N", "Pog", 0, 0, "", "");
    m.DrwTraParalCruz("Po", "Or", "N", "Pog", "A", 0, 0, "", "");
    m.DrwTraParalPerp("Po", "Or", "N", "A", 0, 0, "", "");
    m.DrwTraRetaPP("A", "Pog", 0, 0, "", "");
    m.DrwTraParalCruz("Po", "Or", "A", "Pog", "41i", 0, 0, "", "");
    m.DrwTraRetaPP("41i", "41", 1, 2.5f, "", "");
    m.DrwTraPerpNorm("Po", "Or", "Pt", 10, 3, "", "");
    // The reference here is Pt, whose perpendicular is requested just above, while the earlier
    // requests of this kind refer to N. Swapping the two codes would take 16d from the wrong
    // upright.
    m.DrwTraParalPerp("Po", "Or", "Pt", "16d", 0, 0, "", "");
    m.DrwTraRetaPP("11", "Ais", 0, 7, "", "");
    m.DrwTraRetaPP("Pn", "Pog'", 3, 2, "", "");
    m.DrwTraParalCruz("Po", "Or", "Pn", "Pog'", "Li", 0, 0, "", "");
    m.DrwTraRetaPP("Sn", "Ls", 1, 0, "", "");
    m.DrwTraRetaPP("Sn", "Prn", 1, 1.5f, "", "");
    m.DrwTraRetaPP("Co", "A", 0, 0, "", "");
    m.DrwTraRetaPP("Co", "Gn", 0, 0, "", "");
    m.DrwTraRetaPP("Ena", "Me", 0, 0, "", "");
}

void TracadoUfprDde(MotorTraco& m) {
    m.DrwTraRetaPP("Po", "Or", 0, 4, "", "");
    m.DrwTraRetaPP("S", "N", 3, 0, "", "");
    m.DrwTraRetaPP("N", "A", 0, 3, "", "");
    m.DrwTraRetaPP("N", "B", 0, 2, "", "");
    m.DrwTraRetaPP("N", "Pog", 0, 0, "", "");
    m.DrwTraRetaPP("N", "Or", 0, 0, "", "");
    m.DrwTraPerpPt("Po", "Or", "N", 12, 0, "", "");
    m.DrwTraParalPerp("Po", "Or", "N", "A", 0, 0, "", "");
    m.DrwTraRetaPP("AGo", "Me", 3, 2, "", "");
    m.DrwTraRetaPP("Enp", "Ena", 3, 1, "", "");
    m.DrwTraRetaPP("PpD", "PAR", 7, 2, "", "");
    m.DrwTraParalCruz("AGo", "Me", "S", "N", "Or", 1, -1, "", "");
    m.DrwTraPerpPt("Ena", "Enp", "11", 0, 0, "", "");
    m.DrwTraPerpPt("Ena", "Enp", "PpD", 0, 0, "", "");
    m.DrwTraRetaPP("11", "Ais", 0.5f, 8, "", "");
    m.DrwTraRetaPP("41i", "41", 1.5f, 4, "", "");
    m.DrwTraParalCruz("Po", "Or", "N", "A", "11v", 0, 0, "", "");
    m.DrwTraParalCruz("Po", "Or", "N", "B", "41v", 0, 0, "", "");
    m.DrwTraRetaPP("N'", "Sn", 0, 0, "", "");
    m.DrwTraRetaPP("Sn", "Pog", 0, 0, "", "");
    m.DrwTraRetaPP("Me'", "H", 3.5f, 0, "", "");
    m.DrwTraRetaPP("Pog'", "Li", 3.5f, 0, "", "");
    m.DrwTraRetaPP("Me'", "H", 0, 0, "", "");
    m.DrwTraRetaPP("Pog'", "Pn", 0, 0, "", "");
    m.DrwTraParalCruz("Po", "Or", "Pog'", "Pn", "Li", 0, 0, "", "");
    m.DrwTraRetaPP("Sn", "Ls", 0, 0, "", "");
    m.DrwTraRetaPP("Sn", "Prn", 0, 2, "", "");
}

namespace {

// The lines UNICAMP and USP share; cot is the dimension USP adds to two of them.
void TracadoUnicampUsp(MotorTraco& m, const char* cot) {
    // These lines come before anything either caller adds, and the USP angles rely on that: they
    // lie between lines such as N-A, N-B, S-Gn and Go-Gn, which that script requests only through
    // this list.
    m.DrwTraRetaPP("Po'", "Or", 4, 6, "", "");
    m.DrwTraRetaPP("S", "N", 9, 0, "", "");
    m.DrwTraRetaPP("N", "A", 0, 3, "", "");
    m.DrwTraRetaPP("N", "B", 0, 2, "", "");
    m.DrwTraRetaPP("N", "D", 0, 0, "", "");
    m.DrwTraRetaPP("S", "Gn", 0, 0, "", "");
    m.DrwTraRetaPP("PpD", "41i", 7, 0, "", "");
    m.DrwTraRetaPP("Go", "Gn", 8, 0, "", "");
    m.DrwTraRetaPP("11", "Ais", 0.5f, 8, "", "");
    m.DrwTraRetaPP("41i", "41", 1.5f, 3, "", "");
    m.DrwTraPerpPt("N", "A", "11v", 0, 0, "", "");
    // cot is passed on unchanged here and in the Pog'-Ls request below, so both get the same
    // dimension text: A:L13 from USP, an empty string from UNICAMP.
    m.DrwTraPerpPt("N", "B", "41v", 0, 0, "", cot);
    m.DrwTraRetaPP("N", "Pog", 0, 2.3f, "", "");
    m.DrwTraRetaPP("Pog'", "Ls", 2.5f, 4.5f, "", "");
    m.DrwTraParalCruz("Po'", "Or", "Pog'", "Ls", "Pn", 0, 0, "", cot);
    m.DrwTraParalCruz("Po'", "Or", "N", "B", "Pog", 0, 0, "", "");
    m.DrwTraPerpPt("Gn", "Go", "B", 0, 0, "", "");
    m.DrwTraRetaPP("E", "P'", 0, 0, "", "");
    m.DrwTraPerpPt("E", "P'", "41i", 0, 0, "", "");
    m.DrwTraParalPerp("Go", "Gn", "B", "E", 0, 0, "", "");
}

}  // namespace

void TracadoUnicamp(MotorTraco& m) {
    TracadoUnicampUsp(m, "");
    m.DrwTraParalPerp("PpD", "41i", "A", "16m", 0, 0, "", "");
    m.DrwTraParalPerp("PpD", "41i", "B", "46m", 0, 0, "", "");
    m.DrwTraRetaPP("A", "Pog", 0, 0, "", "");
    m.DrwTraRetaPP("Sn", "Ls", 0, 0, "", "");
    m.DrwTraRetaPP("Sn", "Prn", 0, 2, "", "");
}

void TracadoUsp(MotorTraco& m) {
    TracadoUnicampUsp(m, "A:L13");
    m.DrwTraParalCruz("PpD", "41i", "N", "A", "16m", 0, 0, "", "A:L5T-2");
    m.DrwTraParalCruz("PpD", "41i", "N", "B", "46m", 0, 0, "", "A:T2");
    m.DrwTraAngulo("N", "S", "N", "A", "", 0, 0, 1, 0);
    m.DrwTraAngulo("N", "S", "N", "B", "", 0, 0, 1.6f, 0);
    // N-B against N-A is the difference of the two angles above: with 82 for S-N-A and 80 for
    // S-N-B it comes to 2.
    m.DrwTraAngulo("N", "B", "N", "A", "", 0, 0, 2, -18);
    m.DrwTraAngulo("S", "Gn", "S", "N", "", 0, 0, 1.5f, 0);
    m.DrwTraAngulo("Go", "Gn", "S", "N", "Bpc", 0, 0, -0.5f, 0);
    m.DrwTraAngulo("Go", "Gn", "PpD", "41i", "AGo", 0, 0, 0.3f, 0);
    m.DrwTraAngulo("11", "Ais", "41i", "41", "", 0, 0, 1, 0);
    // Both lines are written the other way round from the shared list. Read as directions, turning
    // both leaves the angle as it was, while turning only one would give the supplement, 85 in
    // place of 95.
    m.DrwTraAngulo("41", "41i", "Gn", "Go", "", 0, 0, 0.5f, 0);
}

// Repeats much of the list UNICAMP and USP share but with its own numbers, for example 8 and 1
// instead of 4 and 6 on Po'-Or, so a change to that list does not reach this script.
void TracadoUspUni(MotorTraco& m) {
    m.DrwTraRetaPP("Po'", "Or", 8, 1, "", "");
    m.DrwTraRetaPP("S", "N", 9, 0, "", "");
    m.DrwTraRetaPP("N", "A", 0, 3, "", "");
    m.DrwTraRetaPP("N", "B", 0, 3, "", "");
    m.DrwTraRetaPP("N", "D", 0, 0, "", "");
    m.DrwTraRetaPP("Go", "Gn", 8, 0, "", "");
    m.DrwTraRetaPP("11", "Ais", 0.5f, 5.5f, "", "");
    m.DrwTraRetaPP("41i", "41", 1.5f, 3, "", "");
    m.DrwTraRetaPP("S", "Gn", 0, 0, "", "");
    m.DrwTraRetaPP("N'", "Pn", 0, 0, "", "");
    m.DrwTraRetaPP("Pog'", "Ls", 2.5f, 4.5f, "", "");
    m.DrwTraParalCruz("Po'", "Or", "Pog'", "Ls", "Pn", 0, 0, "", "A:L13");
    m.DrwTraRetaPP("A", "Pog", 0, 0, "", "");
    m.DrwTraRetaPP("PpD", "41i", 7, 0, "", "");
    m.DrwTraAngulo("Go", "Gn", "S", "N", "Po'", 0, 0, 1, 0);
    m.DrwTraAngulo("Go", "Gn", "Po'", "Or", "Po'", 0, 0, -0.8f, 0);
    m.DrwTraAngulo("S", "Gn", "S", "N", "", 0, 0, 1, 0);
    m.DrwTraAngulo("N", "S", "N", "A", "", 0, 0, 1, 0);
    m.DrwTraAngulo("N", "S", "N", "B", "", 0, 0, 1.7f, 0);
    m.DrwTraAngulo("N", "B", "N", "A", "", 0, 0, 2.1f, -10);
    m.DrwTraAngulo("N", "S", "N", "D", "", 0, 0, 2.5f, 0);
    m.DrwTraAngulo("B", "N", "11", "Ais", "", 0, 0, 2.6f, 0);
    m.DrwTraAngulo("41", "41i", "Gn", "Go", "", 0, 0, 1, 0);
    // N-A is written towards A and A-Pog away from it. Read as directions, the angle is therefore
    // the bend at A: 0 when N, A and Pog are in line, where starting both lines at A would give
    // 180.
    m.DrwTraAngulo("A", "Pog", "N", "A", "", 0, 0, 2.9f, 10);
}

}  // namespace lumeno
