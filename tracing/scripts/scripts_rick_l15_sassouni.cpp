// Scripts of RICK-L15, RICK-L33, RICK-MOD, ROCABADO and SASSOUNI.
#include "tracing/scripts/scripts.h"

#include "analyses/geometry/geometry.h"
#include "tracing/scripts/engine.h"

namespace lumeno {
namespace {

// Distance between two landmarks taken by number in the run's working copy.
float DistNumeros(MotorTraco& m, int a, int b) {
    // The coordinates are fetched again on each call, so the result follows the copy as it is at
    // that moment. The numbers index the arrays with no check here, so a and b must be valid
    // entries.
    const auto X = m.X(), Y = m.Y();
    return CalcDistPP(X[a], Y[a], X[b], Y[b]);
}

// Gives 1, 0 or -1: for 2.5 it is 1 - 0, for -0.3 it is 0 - 1, and for exactly zero both tests are
// false. The caller multiplies two results to see whether two differences point the same way.
int Sinal(float v) { return (v > 0) - (v < 0); }

}  // namespace

// Lines come first and four angles last. Several lines match those of TracadoRickL11 in codes and
// numbers but are written out again, and the final strings differ, as in the call with 16d, so the
// two lists cannot simply be merged.
void TracadoRickL15(MotorTraco& m) {
    m.DrwTraRetaPP("Po", "Or", 2, 8, "", "");
    m.DrwTraRetaPP("Pt", "Gn'", 0, 1, "", "");
    m.DrwTraPerpNorm("Po", "Or", "Pt", 10, 3, "", "");
    m.DrwTraRetaPP("Ena", "Enp", 1, 0.5f, "", "");
    m.DrwTraRetaPP("Ba", "N", 4.5f, 0, "", "");
    m.DrwTraRetaPP("Xi", "Ena", 0, 0, "", "");
    m.DrwTraRetaPP("Xi", "Pm", 5, 0.6f, "", "");
    m.DrwTraRetaPP("Me", "AGo", 2, 9, "", "");
    m.DrwTraRetaPP("PpD", "PAR", 5, 3, "", "");
    m.DrwTraRetaPP("N", "A", 0, 0, "", "");
    m.DrwTraRetaPP("N", "Pog", 0, 2.3f, "", "");
    m.DrwTraRetaPP("Pn", "Pog'", 3, 2, "", "");
    m.DrwTraRetaPP("Cf", "N", 0, 0, "", "");
    m.DrwTraRetaPP("Cf", "A", 0, 0, "", "");
    m.DrwTraRetaPP("41i", "41", 1, 2.5f, "", "");
    m.DrwTraRetaPP("11", "Ais", 0, 7, "", "");
    m.DrwTraParalCruz("Po", "Or", "Pn", "Pog'", "Li", 0, 0, "", "A:L-14");
    m.DrwTraRetaPP("A", "Pog", 0, 0, "", "");
    m.DrwTraParalPerp("Po", "Or", "Pt", "16d", 0, 0, "", "A:L-13");
    m.DrwTraPerpNorm("N", "Pog", "A", 0, 0, "", "A:L-14");
    // Here the pair A and Pog leads to 41i, while the next call takes N and Pog to A. A is an end
    // of the reference in one and the last code in the other.
    m.DrwTraParalCruz("Po", "Or", "A", "Pog", "41i", 0, 0, "", "A:L14");
    m.DrwTraParalCruz("Po", "Or", "N", "Pog", "A", 0, 0, "", "");
    m.DrwTraAngulo("N", "Ba", "Pt", "Gn", "", 0, 0, 1.5f, 0);
    m.DrwTraAngulo("Or", "Po", "N", "A", "", 0, 0, 1, 0);
    m.DrwTraAngulo("Xi", "Pm", "Ba", "N", "", 0, 0, 1, 0);
    m.DrwTraAngulo("11", "Ais", "41i", "41", "", 0, 0, 1, 0);
}

// A list of lines only: it has no angle calls and passes both strings empty throughout, although
// it shares many landmark pairs with TracadoRickL15.
void TracadoRickL33(MotorTraco& m) {
    m.DrwTraRetaPP("Stm", "Ena", 0, 0, "", "");
    m.DrwTraRetaPP("N", "A", 0, 0, "", "");
    m.DrwTraRetaPP("Cf", "N", 0, 0, "", "");
    m.DrwTraRetaPP("Cf", "A", 0, 0, "", "");
    m.DrwTraRetaPP("Ena", "Enp", 1, 0.5f, "", "");
    m.DrwTraRetaPP("Cf", "GoC", 0, 0, "", "");
    m.DrwTraRetaPP("Cf", "Xi", 0, 0, "", "");
    m.DrwTraRetaPP("PpD", "PAR", 5, 3, "", "");
    m.DrwTraPerpNorm("PpD", "PAR", "Stm", 0, 0.5f, "", "");
    m.DrwTraParalPerp("Po", "Or", "Pt", "16d", 0, 0, "", "");
    m.DrwTraRetaPP("Po", "Or", 2, 8, "", "");
    m.DrwTraRetaPP("Ba", "N", 4.5f, 0, "", "");
    m.DrwTraRetaPP("Xi", "N", 0, 0, "", "");
    m.DrwTraPerpNorm("Po", "Or", "Pt", 10, 3, "", "");
    m.DrwTraRetaPP("Xi", "Ena", 0, 0, "", "");
    m.DrwTraRetaPP("Xi", "Pm", 5, 0.6f, "", "");
    m.DrwTraRetaPP("Xi", "Dc", 0, 1.5f, "", "");
    m.DrwTraRetaPP("Pt", "Gn'", 0, 1, "", "");
    m.DrwTraRetaPP("N", "Pog", 0, 2.3f, "", "");
    m.DrwTraRetaPP("Me", "AGo", 2, 9, "", "");
    m.DrwTraRetaPP("41i", "41", 1, 2.5f, "", "");
    m.DrwTraRetaPP("11", "Ais", 0, 7, "", "");
    m.DrwTraRetaPP("Pn", "Pog'", 3, 2, "", "");
    m.DrwTraRetaPP("A", "Pog", 0, 0, "", "");
    m.DrwTraParalCruz("Po", "Or", "Pn", "Pog'", "Li", 0, 0, "", "");
    m.DrwTraParalCruz("Po", "Or", "N", "Pog", "A", 0, 0, "", "");
    m.DrwTraParalCruz("Po", "Or", "A", "Pog", "41i", 0, 0, "", "");
}

// Handles two similar halves, codes with s first and codes with i after them. Each half makes its
// two points before the calls that name them, and the perpendiculars then refer to the pair just
// made.
void TracadoRickMod(MotorTraco& m) {
    // M6s comes from the M6sd and M6se pair and M1s from the next one. Both are needed by the line
    // and the two perpendiculars below, so these two calls must lead the half.
    m.NovoPtMedia("M6sd", "M6se", "M6s");
    m.NovoPtMedia("M1sd", "M1se", "M1s");
    m.DrwTraRetaPP("M6s", "M1s", 2, 0, "VERD", "");
    m.DrwTraRetaPP("C13", "C23", 0, 0, "", "");
    m.DrwTraPerpPt("M1s", "M6s", "M6sd", 0, 0, "", "");
    m.DrwTraPerpPt("M1s", "M6s", "M6se", 0, 0, "", "");
    m.DrwTraRetaPP("V16", "V26", 0, 0, "", "");
    m.DrwTraRetaPP("V14", "V24", 0, 0, "", "");
    m.DrwTraRetaPP("DV16", "ML16", 0, 6, "", "");
    m.DrwTraRetaPP("DV26", "ML26", 0, 6, "", "");
    // Same codes and numbers as the two calls above, now with VERM, so a new length has to be
    // entered in both sets.
    m.DrwTraRetaPP("DV16", "ML16", 0, 6, "VERM", "");
    m.DrwTraRetaPP("DV26", "ML26", 0, 6, "VERM", "");
    // Starts the second half. M6i and M1i do not exist until these two calls have run, and nothing
    // in the first half may name them.
    m.NovoPtMedia("M6ie", "M6id", "M6i");
    m.NovoPtMedia("M1ie", "M1id", "M1i");
    m.DrwTraRetaPP("M1i", "M6i", 0, 2, "VERD", "");
    m.DrwTraRetaPP("C43", "C33", 0, 0, "", "");
    m.DrwTraPerpPt("M1i", "M6i", "M6id", 0, 0, "", "");
    m.DrwTraPerpPt("M1i", "M6i", "M6ie", 0, 0, "", "");
    m.DrwTraRetaPP("V46", "V36", 0, 0, "", "");
    m.DrwTraRetaPP("V34", "V44", 0, 0, "", "");
}

// Its second part depends on a measurement taken during the run: the distance of one landmark from
// a line decides a length passed to a later call.
void TracadoRocabado(MotorTraco& m) {
    m.DrwTraPerpNorm("Po", "Or", "Pt", 10, 3, "", "");
    m.DrwTraRetaPP("Enp", "BOc", 0, 0, "", "");
    m.DrwTraRetaPP("Oi", "Od", 0, 2, "", "");
    m.DrwTraRetaPP("RGn", "C3", 0, 0, "", "");
    m.DrwTraRetaPP("RGn", "Hi", 0, 0, "", "");
    m.DrwTraRetaPP("Hi", "C3", 0, 0, "", "");
    // Signed distance of C1i from BOc->Enp; an unknown code reads entry 0.
    const int boc = m.LocPontoCod("BOc"), enp = m.LocPontoCod("Enp"), c1i = m.LocPontoCod("C1i");
    // The coordinates are read with the three positions found just above, so X and Y have to come
    // from the same engine as those lookups.
    const auto X = m.X(), Y = m.Y();
    const float d = CalcDistPtReta(X[boc], Y[boc], X[enp], Y[enp], X[c1i], Y[c1i]);
    // The distance goes in with its sign reversed: 4 becomes -4, and -4 becomes 4. The line is
    // named as BOc then Enp, the order used to measure d, so the sign refers to the same direction
    // in both steps.
    m.DrwTraPerpPt("BOc", "Enp", "C2", -d, 0, "", "");
    m.DrwTraPerpPt("BOc", "Enp", "C1", 0, 0, "", "");
    m.DrwTraParalPerp("BOc", "Enp", "Pt", "Vsp", 0, 0, "", "");
    m.DrwTraRetaPP("Hi", "Hs", 1, 2, "", "");
    m.DrwTraRetaInters("C7", "Odp", "", "", "BOc", "Enp", 0, 1.5f, "", "");
}

// Draws lines and arcs first, then lines whose length comes from measured distances, and finally
// one arc that depends on a comparison of three distances.
void TracadoSassouni(MotorTraco& m) {
    m.DrwTraRetaPP("Ena", "So", 0, 0, "", "");
    m.DrwTraRetaPP("Ena", "Me", 0, 0, "", "");
    m.DrwTraRetaPP("Enp", "Si", 0, 0, "", "");
    m.DrwTraRetaPP("Enp", "Go", 0, 0, "", "");
    m.DrwTraRetaPP("Cl", "Ro", 0, 0, "", "");
    m.DrwTraRetaPP("Enp", "Ena", 18, 0, "", "");
    m.DrwTraParalPerp("Cl", "Ro", "Te", "Si", 1, 18, "", "");
    m.DrwTraRetaPtMedio("PpD", "41i", "11", 20, 0, "", "");
    m.DrwTraRetaPP("Go", "Me", 15, 0, "", "");
    // O is the first code of every arc and Go and Sp are the last two. The landmark that tells the
    // arcs apart fills the second and third places, so both must be changed together.
    m.DrwTraArcoAng("O", "Sp", "Sp", "Go", "Sp", 10, 10, "", "");
    m.DrwTraArcoAng("O", "Te", "Te", "Go", "Sp", 10, 10, "", "");
    m.DrwTraArcoAng("O", "N", "N", "Go", "Sp", 10, 10, "", "");
    m.DrwTraArcoAng("O", "A", "A", "Go", "Sp", 10, 10, "", "");
    // The fixed numbers of the lateral list: 104 O, 38 Te, 2 N, 34 and 25.
    const float R1 = DistNumeros(m, 104, 38);
    // Not const because it is measured again, from the same two numbers, before the comparison at
    // the end.
    float R2 = DistNumeros(m, 104, 2);
    // The first number is a measured distance with its sign reversed, so 62 goes in as -62. R1
    // serves 16m alone, and R2 serves the six calls after it.
    m.DrwTraRetaPP("O", "16m", -R1, 0, "", "");
    m.DrwTraRetaPP("O", "Pn", -R2, 0, "", "");
    m.DrwTraRetaPP("O", "41v", -R2, 0, "", "");
    m.DrwTraRetaPP("O", "B", -R2, 0, "", "");
    m.DrwTraRetaPP("O", "A", -R2, 0, "", "");
    m.DrwTraRetaPP("O", "11v", -R2, 0, "", "");
    m.DrwTraRetaPP("O", "Pog", -R2, 0, "", "");
    R2 = DistNumeros(m, 104, 2);
    // The numbers are entries in the landmark arrays, not codes, so this works only with the
    // lateral list: another order of landmarks would measure other points without any error here.
    const float R3 = DistNumeros(m, 104, 34), R4 = DistNumeros(m, 104, 25);
    // Both farther than N or both nearer; a tie draws no arc.
    if (Sinal(R4 - R2) * Sinal(R3 - R2) >= 1) m.DrwTraArcoAng("O", "Ena", "Ena", "Go", "Sp", 10, 10, "", "");
}

}  // namespace lumeno
