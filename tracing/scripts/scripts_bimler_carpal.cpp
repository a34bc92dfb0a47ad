// Scripts of BIMLER, BIMLERII, BR, CABRERA and CARPAL: fixed call lists, no conditions.
#include "tracing/scripts/scripts.h"

#include "tracing/scripts/engine.h"

namespace lumeno {

// Lists the drawings of five more analyses, again as literal arguments to one engine, with neither
// branches nor results carried between calls. The scripts are independent even where they overlap:
// a landmark pair or a whole call repeated in two of them is written out twice, so an edit to one
// list leaves the others as they were. Lines come mostly first and angles towards the end, and the
// angle calls name their lines by landmark codes rather than by referring to an earlier call.
void TracadoBimler(MotorTraco& m) {
    m.DrwTraRetaPP("S", "N", 0, 0, "", "");
    m.DrwTraRetaPP("Po", "Or", 0, 6, "", "");
    m.DrwTraRetaPP("Enp", "Ena", 7.5f, 0, "", "");
    m.DrwTraRetaPP("Go", "Me", 6, 0, "", "");
    m.DrwTraRetaPP("Cli", "Cls", 2, 2.5f, "", "");
    m.DrwTraPerpNorm("Po", "Or", "A", 1, 1, "", "");
    m.DrwTraPerpNorm("Po", "Or", "B", 1, 1, "", "");
    m.DrwTraRetaPP("B", "A", 0, 5.5f, "", "");
    m.DrwTraRetaPP("C", "Go", 0, 0, "", "");
    m.DrwTraRetaPP("N", "A", 0, 0, "", "");
    m.DrwTraRetaPP("Cm", "Ge", 0, 0, "", "");
    m.DrwTraPerpNorm("Po", "Or", "C", 1, 1, "", "");
    m.DrwTraPerpNorm("Po", "Or", "FPm", 1, 1, "", "");
    m.DrwTraArcoAng("Cm", "PpD", "PpD", "C", "Ena", 10, 25, "", "");
    m.DrwTraPerpPt("Po", "Or", "FPm", 9, 4, "", "");
}

// Twelve calls are the same as in TracadoBimler, and S-N differs only in its last argument. The
// FPm call to DrwTraPerpNorm is absent here, and Cli-Cls becomes Cls-Cli with 2.5 and 4 in place
// of 2 and 2.5. Nothing ties the two lists together, so a change meant for both has to be made
// twice.
void TracadoBimlerII(MotorTraco& m) {
    m.DrwTraRetaPP("S", "N", 0, 0, "", "A:T2");
    m.DrwTraRetaPP("Po", "Or", 0, 6, "", "");
    m.DrwTraRetaPP("Enp", "Ena", 7.5f, 0, "", "");
    m.DrwTraRetaPP("Go", "Me", 6, 0, "", "");
    m.DrwTraPerpNorm("Po", "Or", "A", 1, 1, "", "");
    m.DrwTraPerpNorm("Po", "Or", "B", 1, 1, "", "");
    m.DrwTraRetaPP("B", "A", 0, 5.5f, "", "");
    m.DrwTraRetaPP("C", "Go", 0, 0, "", "");
    m.DrwTraRetaPP("N", "A", 0, 0, "", "");
    m.DrwTraRetaPP("Cm", "Ge", 0, 0, "", "");
    m.DrwTraPerpNorm("Po", "Or", "C", 1, 1, "", "");
    m.DrwTraArcoAng("Cm", "PpD", "PpD", "C", "Ena", 10, 25, "", "");
    m.DrwTraRetaPP("Gn", "Co", 0, 0, "", "");
    m.DrwTraRetaPP("Cls", "Cli", 2.5f, 4, "", "");
    m.DrwTraRetaInters("11", "Ais", "", "", "Or", "Po", 1, 0, "", "");
    m.DrwTraRetaInters("41i", "41", "", "", "Me", "Go", 1, 0.5f, "", "");
    m.DrwTraPerpPt("Po", "Or", "FPm", 9, 4, "", "");
    // Both pairs of this angle, Go-Me and Enp-Ena, were passed as lines above. The call receives
    // the codes afresh, so altering a line's landmarks above does not alter the angle; edit both.
    m.DrwTraAngulo("Go", "Me", "Enp", "Ena", "Go", 0, 0, 1, 0);
    m.DrwTraAngulo("Go", "Me", "Cli", "Cls", "", 0, 0, 0.8f, 0);
    m.DrwTraAngulo("Po", "Or", "S", "N", "S", 0, 0, 1, 0);
    m.DrwTraParalPP("Po", "Or", "Co", "A", "Po", 0, 0, "VERD", "C:T2");
    m.DrwTraAngulo("11", "Ais", "41i", "41", "41i", 0, 0, 0.6f, 0);
}

// Pog and Pog', Gn and Gn', Me and Me' all occur in this list as separate codes, so the apostrophe
// must survive any edit.
void TracadoBr(MotorTraco& m) {
    m.DrwTraRetaPP("VVi", "VVs", 0, 0, "VERM3", "");
    m.DrwTraRetaPP("11", "Ais", 0.5f, 5.5f, "", "");
    m.DrwTraRetaPP("Po", "Or", 0, 3.5f, "", "");
    m.DrwTraPerpPt("Po", "Or", "A", 0, 2.5f, "", "");
    m.DrwTraRetaPP("S", "N", 0, 0, "", "");
    m.DrwTraRetaPP("A", "Pog", 0, 0, "", "");
    m.DrwTraRetaPP("Pt", "Gn'", 0, 0, "", "");
    m.DrwTraRetaPP("N", "A", 0, 2.5f, "", "");
    m.DrwTraRetaPP("41i", "41", 1.5f, 2, "", "");
    m.DrwTraRetaPP("Go", "Gn", 0, 1, "", "");
    m.DrwTraRetaPP("PpD", "PAR", 3.5f, 4, "", "");
    m.DrwTraRetaPP("N", "B", 0, 3.5f, "", "");
    m.DrwTraRetaPP("V", "T", 1.5f, 2.5f, "", "");
    m.DrwTraRetaPP("Ams", "16c", 0, 0, "", "");
    m.DrwTraPerpPt("Po", "Or", "Pt", 10, 2, "", "");
    m.DrwTraRetaPP("Ena", "Enp", 2, 0, "", "");
    m.DrwTraPerpPt("Po", "Or", "Kr", 0, 1.5f, "", "");
    m.DrwTraRetaPP("46cm", "Ami", 0, 0.5f, "", "");
    m.DrwTraRetaPP("Xi", "Pm", 5.5f, 0, "", "");
    // PpD-PAR is passed a second time, now with 5 and 3 instead of 3.5 and 4, just before the two
    // perpendicular calls for A and B that use the same pair.
    m.DrwTraRetaPP("PpD", "PAR", 5, 3, "", "");
    m.DrwTraPerpPt("PpD", "PAR", "A", 0, 0, "", "");
    m.DrwTraPerpPt("PpD", "PAR", "B", 0, 0, "", "");
    m.DrwTraRetaPP("Enp", "P'", 10.5f, 1.5f, "", "");
    m.DrwTraRetaPP("Go", "Me", 8, 1.5f, "", "");
    // Takes its two lines, Enp-P' and Go-Me, from the same codes as the two calls just above; if
    // either line is redefined, this call must follow it.
    m.DrwTraProjBissetriz("Enp", "P'", "Go", "Me", "A", "B", 0, 15, "", "");
    m.DrwTraRetaPP("Gl'", "Sn", 0, 0, "", "");
    m.DrwTraRetaPP("Ba", "N", 3, 0, "", "");
    m.DrwTraRetaPP("Pog", "N", 2, 0, "", "");
    m.DrwTraRetaPP("Pog'", "Ls", 0, 5.5f, "", "");
    m.DrwTraRetaPP("Pn", "Pog'", 0, 0, "", "");
    m.DrwTraRetaPP("Sn", "Pog'", 0, 0, "", "");
    m.DrwTraRetaPP("Gl'", "Pog'", 0, 0, "", "");
    m.DrwTraParalPP("VVs", "VVi", "Sn", "Me'", "Sn", 0, 0, "", "");
}

// S-N is listed twice with different arguments: first with 5 and 3, later with 0, 0 and VERD1.
// Removing one as a duplicate would change what the engine is asked to draw.
void TracadoCabrera(MotorTraco& m) {
    m.DrwTraRetaPP("S", "N", 5, 3, "", "");
    m.DrwTraRetaPP("Ena", "Enp", 7, 3, "", "");
    m.DrwTraRetaPP("PpD", "41i", 5, 3, "", "");
    m.DrwTraRetaPP("Go", "Gn", 5, 0, "", "");
    m.DrwTraRetaPP("S", "Gn", 0, 0, "", "");
    m.DrwTraRetaPP("PpD", "PAR", 5, 3, "VERD1", "");
    m.DrwTraPerpPt("PpD", "PAR", "A", 0, 0, "VERD1", "");
    m.DrwTraPerpPt("PpD", "PAR", "B", 0, 0, "VERD1", "");
    m.DrwTraRetaPP("S", "N", 0, 0, "VERD1", "");
    m.DrwTraRetaPP("N", "A", 0, 0, "VERD1", "");
    m.DrwTraRetaPP("N", "B", 0, 0, "VERD1", "");
    m.DrwTraRetaPP("N", "Gn", 0, 0, "ROXO", "");
    m.DrwTraParalPP("PpD", "PAR", "A", "B", "PAR", 0, 0, "", "C:L13T-3");
    // Of the eight angles, four have N in both pairs: N-S with N-Gn, N-A and N-B, and N-B with
    // N-A. Their next-to-last numbers are all different (3, 1, 1.8 and 2.3), so check the other
    // three before changing one.
    m.DrwTraAngulo("N", "S", "N", "Gn", "", 0, 0, 3, 0);
    m.DrwTraAngulo("Go", "Gn", "S", "N", "Po", 0, 0, -0.5f, 0);
    m.DrwTraAngulo("PpD", "41i", "S", "N", "PGo", 0, 0, 0.5f, 0);
    m.DrwTraAngulo("Go", "Gn", "PpD", "41i", "PGo", 0, 0, 0.7f, 0);
    m.DrwTraAngulo("Go", "Gn", "Enp", "Ena", "Enp", 0, 0, -0.3f, 0);
    m.DrwTraAngulo("N", "S", "N", "A", "", 0, 0, 1, 0);
    m.DrwTraAngulo("N", "S", "N", "B", "", 0, 0, 1.8f, 0);
    m.DrwTraAngulo("N", "B", "N", "A", "", 0, 0, 2.3f, -8);
}

// Twenty codes make ten separate pairs, and no landmark is used twice, so an edit to one pair
// touches no other call in the list.
void TracadoCarpal(MotorTraco& m) {
    m.DrwTraRetaPP("EDR1", "EDR2", 0, 0, "", "");
    m.DrwTraRetaPP("Cap1", "Cap2", 0, 0, "", "");
    m.DrwTraRetaPP("Cap3", "Cap4", 0, 0, "", "");
    m.DrwTraRetaPP("Ham1", "Ham2", 0, 0, "", "");
    m.DrwTraRetaPP("Ham3", "Ham4", 0, 0, "", "");
    m.DrwTraRetaPP("MetA", "MetB", 0, 0, "", "");
    m.DrwTraRetaPP("MetC", "MetD", 0, 0, "", "");
    m.DrwTraRetaPP("MetE", "MetF", 0, 0, "", "");
    m.DrwTraRetaPP("FalA", "FalB", 0, 0, "", "");
    m.DrwTraRetaPP("FalC", "FalD", 0, 0, "", "");
}

}  // namespace lumeno
