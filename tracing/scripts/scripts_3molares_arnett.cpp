// Scripts of 3MOLARES, AEREA, ALEX, ARCOS and ARNETT: fixed call lists, no conditions.
#include "tracing/scripts/scripts.h"

#include "tracing/scripts/engine.h"

namespace lumeno {

// Hands the engine the drawings of five analyses as literal landmark codes, numbers and words.
// Each script runs top to bottom on the one engine passed in, keeps no state of its own and tests
// no result. A reference line is named by a pair of codes and spelled out again in each call that
// needs it, so no script passes a value from one call to the next.
void Tracado3Molares(MotorTraco& m) {
    m.DrwTraRetaPP("Po", "Or", 0, 0, "", "");
    m.DrwTraParalPerp("Po", "Or", "Pt", "16d", 0, 0, "", "");
    m.DrwTraPerpNorm("Po", "Or", "Pt", 8, 3, "", "");
    m.DrwTraRetaPP("Xi", "47d", 0, 0, "", "");
}

// Enp-Ena is passed as a line and again as the reference of two perpendicular calls, so a change
// of reference must be made in all three.
void TracadoAerea(MotorTraco& m) {
    m.DrwTraRetaPP("Enp", "Ena", 8, 0, "", "");
    m.DrwTraRetaPP("Ba", "N", 2, 0, "", "");
    m.DrwTraPerpNorm("Enp", "Ena", "Enp", 0, 4, "", "");
    m.DrwTraPerpNorm("Enp", "Ena", "Aa", 0, 2, "", "");
    m.DrwTraPerpNorm("Or", "Po", "Pt", 3, 8, "", "");
    m.DrwTraRetaPP("Or", "Po", 0, 0, "", "");
    m.DrwTraRetaPP("Vsa", "Vsp", 0, 0, "", "");
    m.DrwTraRetaPP("Via", "Vip", 0, 0, "", "");
}

// Pog and Pog' are different codes here: dropping the apostrophe still gives a valid string but
// names another landmark.
void TracadoAlex(MotorTraco& m) {
    m.DrwTraRetaPP("Po", "Or", 4, 6, "", "");
    m.DrwTraRetaPP("S", "N", 9, 0, "", "");
    m.DrwTraRetaPP("N", "A", 0, 3, "", "");
    m.DrwTraRetaPP("N", "B", 0, 2, "", "");
    m.DrwTraRetaPP("S", "Gn'", 0, 1.5f, "", "");
    m.DrwTraRetaPtMedio("PpD", "11", "41i", 12, 1.5f, "", "");
    m.DrwTraRetaPP("AGo", "Me", 10, 2.5f, "", "");
    m.DrwTraRetaPP("11", "Ais", 0.5f, 8, "", "");
    m.DrwTraRetaPP("41i", "41", 10, 4, "", "");
    m.DrwTraPerpPt("N", "B", "Pog", 0, 0, "", "");
    m.DrwTraPerpPt("N", "B", "41i", 0, 0, "", "");
    m.DrwTraRetaPP("N", "Pog", 0, 2.3f, "", "");
    m.DrwTraRetaPP("Pog'", "Ls", 2.5f, 4.5f, "", "");
    m.DrwTraParalCruz("Po", "Or", "Pog'", "Ls", "Li", 0, 0, "", "");
}

// The order inside each string follows the row, not the numbers: 17 down to 11, then 21 up to 27.
// Sorting the codes would put V17 beside V21 and break the sequence.
void TracadoArcos(MotorTraco& m) {
    m.DrwTraArcoBezier("V17 V16 V15 V14 V13 V12 V11 V21 V22 V23 V24 V25 V26 V27", "");
    m.DrwTraArcoBezier("V47 V46 V45 V44 V43 V42 V41 V31 V32 V33 V34 V35 V36 V37", "");
}

void TracadoArnett(MotorTraco& m) {
    m.DrwTraRetaInters("Enp", "Ena", "", "", "Ais", "11", 12, 0, "", "");
    m.DrwTraRetaInters("11", "Ais", "16c", "11", "Ena", "Enp", 0, 0, "", "");
    m.DrwTraRetaPP("11", "16c", 0, 12, "", "");
    m.DrwTraRetaPP("41i", "46c", 0, 12, "", "");
    m.DrwTraRetaInters("41i", "41", "11", "Ais", "Me", "AGo", 0, 0, "", "");
    m.DrwTraRetaInters("AGo", "Me", "", "", "41", "41i", 12, 0, "", "");
    m.DrwTraRetaPP("VVi", "VVs", 0, 0, "VERM3", "");
    m.DrwTraParalPP("VVi", "VVs", "Me", "Sn", "Sn", 2, 0, "VERM", "");
    // These five calls share the VVi/VVs reference and Sn; the landmark that varies is passed
    // twice, so both places must change together.
    m.DrwTraOrtogPP("VVi", "VVs", "Sn", "A'", "A'", 0, 0, "VERDE", "A:L-14");
    m.DrwTraOrtogPP("VVi", "VVs", "Sn", "Ls", "Ls", 0, 0, "VERDE", "A:L-14");
    m.DrwTraOrtogPP("VVi", "VVs", "Sn", "Li", "Li", 0, 0, "VERDE", "A:L-14");
    m.DrwTraOrtogPP("VVs", "VVi", "Sn", "B'", "B'", 0, 0, "VERDE", "A:L-14");
    m.DrwTraOrtogPP("VVi", "VVs", "Sn", "Pog'", "Pog'", 0, 0, "VERDE", "A:L-14");
    m.DrwTraRetaPP("Sn", "Prn", 0, 2, "", "");
    m.DrwTraRetaPP("Sn", "Ls", 0, 1, "", "");
    // In each of the three angles both pairs begin with the same code: 11, 41i and Sn.
    m.DrwTraAngulo("11", "Ais", "11", "16c", "", 0, 0, 1.5f, 0);
    m.DrwTraAngulo("41i", "46c", "41i", "41", "", 0, 0, 1.5f, 0);
    m.DrwTraAngulo("Sn", "Ls", "Sn", "Prn", "", 0, 0, 1.8f, 0);
}

}  // namespace lumeno
