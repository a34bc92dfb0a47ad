// Scripts of FACIAL-F with FAC-FS, FOB-USP, FONSECA (a norm distance by age and sex) and
// GVOINTER (one figure per exam type).
#include "tracing/scripts/scripts.h"

#include "analyses/measures/fonseca_norm.h"
#include "base/dates.h"
#include "tracing/files/tracing_files.h"
#include "tracing/scripts/engine.h"

namespace lumeno {

// Issues the drawing calls of four analyses on the engine they receive, with landmarks given by
// code. Two scripts are plain lists, while the other two depend on the run: one places a point
// from the exam date before drawing to it, and the other picks a figure from the exam type. Points
// made during a script stay in the engine under their new code, so the call that makes one must
// come before the calls that name it.
void TracadoFacialF(MotorTraco& m) {
    m.DrwTraParalPP("VVs", "VVi", "Me'", "Gl'", "TTd", 0, 0, "VERD3", "");
    m.DrwTraParalPP("VVs", "VVi", "Me'", "Gl'", "TTe", 0, 0, "VERD3", "");
    m.DrwTraOrtogPP("VVs", "VVi", "TTd", "TTe", "Gl'", 0, 0, "VERD3", "");
    m.DrwTraOrtogPP("VVs", "VVi", "TTd", "TTe", "Me'", 0, 0, "VERD3", "");
    m.DrwTraParalPP("VVs", "VVi", "Me'", "Gl'", "Gl'", 0, 0, "VERM.", "");
    m.DrwTraOrtogPP("VVs", "VVi", "COEd", "COEe", "COEd", 0, 0, "BRAN", "");
    m.DrwTraOrtogPP("VVs", "VVi", "TTd", "TTe", "TTd", 0, 0, "VERM.", "");
    m.DrwTraOrtogPP("VVs", "VVi", "Lnd", "Lne", "Lnd", 0, 0, "BRAN", "");
    m.DrwTraOrtogPP("VVs", "VVi", "Cld", "Cle", "Cld", 0, 0, "BRAN", "");
    // Three pairs of codes ending in d and e follow, COE, Ln and Cl. Each pair is passed whole and
    // then one of its two members is the last code, so every pair needs two calls, with 0.5 for
    // both numbers.
    m.DrwTraParalCruz("VVs", "VVi", "COEd", "COEe", "COEd", 0.5f, 0.5f, "AMAR", "");
    m.DrwTraParalCruz("VVs", "VVi", "COEd", "COEe", "COEe", 0.5f, 0.5f, "AMAR", "");
    m.DrwTraParalCruz("VVs", "VVi", "Lnd", "Lne", "Lnd", 0.5f, 0.5f, "AMAR", "");
    m.DrwTraParalCruz("VVs", "VVi", "Lnd", "Lne", "Lne", 0.5f, 0.5f, "AMAR", "");
    m.DrwTraParalCruz("VVs", "VVi", "Cld", "Cle", "Cld", 0.5f, 0.5f, "AMAR", "");
    m.DrwTraParalCruz("VVs", "VVi", "Cld", "Cle", "Cle", 0.5f, 0.5f, "AMAR", "");
    // Gl' fills all three places after the reference pair, so the codes give no span between
    // different landmarks and the two 0.5 values are the only extent given. The Sn call below
    // works the same way.
    m.DrwTraOrtogPP("VVs", "VVi", "Gl'", "Gl'", "Gl'", 0.5f, 0.5f, "AMAR", "");
    m.DrwTraOrtogPP("VVs", "VVi", "Sn", "Sn", "Sn", 0.5f, 0.5f, "AMAR", "");
    // The two calls mirror each other: the COEd and Cld pair comes first here and second in the
    // next one. Each side is thus once the line and once the line it is tested against.
    m.DrwTraRetaInters("COEd", "Cld", "", "", "COEe", "Cle", 0, 0, "PRET", "");
    m.DrwTraRetaInters("COEe", "Cle", "", "", "COEd", "Cld", 0, 0, "PRET", "");
    m.DrwTraRetaPP("VVs", "VVi", 0, 0, "VERM3", "");
}

// A single fixed path: nothing is read from the engine's state and no new code is made.
void TracadoFobUsp(MotorTraco& m) {
    m.DrwTraRetaPP("S", "N", 0, 0, "", "");
    m.DrwTraRetaPP("N", "A", 0, 3, "", "");
    m.DrwTraRetaPP("N", "B", 0, 0, "", "");
    m.DrwTraRetaPP("N", "Pog", 0, 0, "", "");
    m.DrwTraRetaPP("S", "Gn", 0, 2, "", "");
    m.DrwTraRetaPP("Co", "A", 0, 0, "", "");
    m.DrwTraRetaPP("Co", "Gn", 0, 0, "", "");
    m.DrwTraRetaPP("Go", "Gn", 1, 1, "", "");
    // The second number is negative, so its sign has to survive any edit of the values. The
    // reference pair Go and Gn is the one drawn just before.
    m.DrwTraParalCruz("Go", "Gn", "S", "N", "Or", 1, -1, "", "");
    m.DrwTraPerpPt("N", "A", "11v", 0, 0, "", "");
    m.DrwTraRetaPP("11", "Ais", 0.5f, 8, "", "");
    m.DrwTraPerpPt("N", "B", "41v", 0, 0, "", "");
    m.DrwTraRetaPP("Ena", "Me", 0, 0, "", "");
}

// The first sixteen calls depend on nothing but landmarks. The last part needs the exam date,
// because the position of F, and so the two lines that start from it, changes with the norm.
void TracadoFonseca(MotorTraco& m) {
    m.DrwTraRetaPP("S", "N", 0, 0, "", "");
    m.DrwTraRetaPP("S", "Ba", 0, 0, "", "");
    m.DrwTraRetaPP("S", "Ar", 0, 0, "", "");
    m.DrwTraRetaPP("Ar", "Go", 0, 0, "", "");
    m.DrwTraRetaPP("Go", "Me", 0, 0, "", "");
    m.DrwTraRetaPP("Go", "N", 0, 0, "", "");
    m.DrwTraRetaPP("S", "Gn", 0, 0, "", "");
    m.DrwTraRetaPP("N", "A", 0, 0, "", "");
    m.DrwTraRetaPP("N", "B", 0, 0, "", "");
    m.DrwTraRetaPP("N", "Me", 0, 0, "", "");
    m.DrwTraRetaPP("Ena", "Me", 0, 0, "", "");
    m.DrwTraRetaPP("Ena", "Enp", 0, 0, "", "");
    m.DrwTraRetaPP("Pn", "Pog'", 0, 0, "", "");
    m.DrwTraRetaPP("PpD", "PAR", 2, 4.5f, "", "");
    m.DrwTraRetaPP("11", "Ais", 0, 7, "", "");
    m.DrwTraRetaPP("41i", "41", 1, 2, "", "");
    // "F" lies on S-N at the norm for the patient's age at the exam date, in centimetres.
    const int32_t data = m.Estado().TracadoTela ? m.Estado().TracadoTela->DataExame : DataNula;
    // Dividing by 10 turns the norm's millimetres into centimetres: a norm of 70 puts F 7 along S
    // to N. With no tracing on screen the date is DataNula and the call still runs, so
    // GetNormaFonseca has to accept that value.
    m.NovoPtDist("S", "N", GetNormaFonseca(data) / 10, "F");
    // F exists only once the call above has run, so both lines must stay below it.
    m.DrwTraRetaPP("F", "A", 0, 0, "VERD", "");
    m.DrwTraRetaPP("F", "B", 0, 0, "VERD", "");
}

namespace {

void GvoInterLateral(MotorTraco& m) {
    m.DrwTraRetaPP("Enp", "P'", 10.5f, 1.5f, "", "");
    m.DrwTraRetaPP("Go", "Me", 8, 1.5f, "", "");
    m.DrwTraProjBissetriz("Enp", "P'", "Go", "Me", "A", "B", 0, 18, "", "");
    m.DrwTraRetaPP("Po", "Or", 2, 8, "VERM2", "");
    m.DrwTraRetaPP("Ba", "N", 4.5f, 0, "", "");
    m.DrwTraPerpNorm("Po", "Or", "Pt", 10, 3, "VERM2", "");
    m.DrwTraRetaPP("Xi", "Ena", 0, 0, "", "");
    m.DrwTraRetaPP("Xi", "Pm", 5, 0.6f, "", "");
    m.DrwTraRetaPP("Xi", "Dc", 0, 1.5f, "", "");
    m.DrwTraRetaPP("Pt", "Gn'", 0, 1, "", "");
    m.DrwTraRetaPP("N", "Pog", 0, 2.3f, "", "");
    m.DrwTraRetaPP("Me", "AGo", 2, 9, "", "");
    m.DrwTraRetaPP("VVi", "VVs", 0, 0, "VERM3", "");
    m.DrwTraParalPP("VVs", "VVi", "Sn", "Me'", "Sn", 0, 0, "", "");
    m.DrwTraRetaPP("Sn", "Prn", 0.2f, 1, "", "");
    m.DrwTraRetaPP("Sn", "Ls", 0.2f, 2, "", "");
    // Inc has to be made before the last call names it, the same two steps and numbers as in
    // TracadoCeeo.
    m.NovoPtMedia("41i", "11", "Inc");
    m.DrwTraRetaPP("PpD", "Inc", 1, 1.5f, "VERM1", "");
}

void GvoInterModelo(MotorTraco& m) {
    // The five codes travel in one string separated by spaces, not one per argument. A Bezier
    // curve depends on the order of its points, so the sequence from D6id to D6ie is part of the
    // shape.
    m.DrwTraBezier("D6id A43 AII A33 D6ie", "VERM3");
}

void GvoInterSorriso(MotorTraco& m) {
    m.DrwTraParalPP("VVs", "VVi", "Gl'", "Li", "Gl'", 7, 6, "VERM", "");
    m.DrwTraRetaPP("VVs", "VVi", 0, 0, "VERM3", "");
}

}  // namespace

// One figure per exam type: lateral (1), model (3), smile (5); nothing on the others.
void TracadoGvoInter(MotorTraco& m) {
    // Each case ends in a break, so one run draws one figure; without the first break a lateral
    // exam would also run the model curve. A new exam type draws nothing until it has a case of
    // its own.
    switch (m.Estado().TipoAtual) {
    case 1: GvoInterLateral(m); break;
    case 3: GvoInterModelo(m); break;
    case 5: GvoInterSorriso(m); break;
    default: break;
    }
}

}  // namespace lumeno
