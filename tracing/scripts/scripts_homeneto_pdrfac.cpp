// Scripts of HOMENETO, IBEO, JARABAK, KORKHAUS, MACNAMAR and PDRFAC.
#include "tracing/scripts/scripts.h"

#include "tracing/scripts/engine.h"

namespace lumeno {

// Sends the drawing calls of six analyses to the engine passed in, each function being one ordered
// list of landmark codes, numbers and strings. Five have a single path, and the last chooses
// between two local figures by the exam type. They make no new codes and share no state except the
// engine, so each script relies only on landmarks that already exist. Besides lines, some lists
// end with angle calls, which take two pairs of landmarks, one pair for each side.
void TracadoHomeneto(MotorTraco& m) {
    m.DrwTraRetaPP("S", "N", 0, 0, "", "");
    m.DrwTraRetaPP("Po", "Or", 0, 4, "", "");
    m.DrwTraRetaPP("Co", "A", 0, 0, "", "");
    m.DrwTraRetaPP("Co", "Gn", 0, 0, "", "");
    m.DrwTraRetaPP("Enp", "Ena", 5, 0, "", "");
    m.DrwTraRetaPP("PpD", "PAR", 5, 3, "", "");
    m.DrwTraRetaPP("Go", "Gn", 5, 2, "", "");
    m.DrwTraRetaPP("Go", "Me", 0, 0, "", "");
    m.DrwTraRetaPP("Pt", "Gn", 0, 0, "", "");
    m.DrwTraRetaPP("S", "Ar", 0, 0, "", "");
    m.DrwTraRetaPP("Ar", "Go", 0, 0, "", "");
    m.DrwTraRetaPP("N", "A", 0, 3, "", "");
    m.DrwTraRetaPP("N", "B", 0, 3, "", "");
    m.DrwTraRetaPP("N", "Pog", 0, 0, "", "");
    m.DrwTraPerpPt("Po", "Or", "N", 10, 0, "", "");
    m.DrwTraRetaPP("Pn", "Pog'", 0, 0, "", "");
    m.DrwTraRetaPP("Sn", "Prn", 0, 2, "", "");
    m.DrwTraRetaPP("Sn", "Ls", 0, 1, "", "");
    // Ais comes first here and takes the 6, while TracadoIbeo names 11 first and gives its 7 as
    // the second number. Swapping the two codes therefore means swapping the two numbers as well.
    m.DrwTraRetaPP("Ais", "11", 6, 0, "", "");
    m.DrwTraRetaPP("41", "41i", 2, 2, "", "");
    m.DrwTraRetaPP("Ena", "Ls", 0, 0, "", "");
    m.DrwTraRetaPP("Ba", "N", 0, 0, "VERM", "");
    // From here the list names pairs it has already drawn, now with VERM. A change to one of these
    // pairs may be needed in both places.
    m.DrwTraRetaPP("Pt", "Gn", 0, 0, "VERM", "");
    m.DrwTraRetaPP("A", "Pog", 0, 0, "VERM", "");
    m.DrwTraRetaPP("Pn", "Pog'", 0, 0, "VERM", "");
    // The second number is 1.5, where the earlier Sn to Prn call has 2, so the two calls are not
    // copies of each other.
    m.DrwTraRetaPP("Sn", "Prn", 0, 1.5f, "VERM", "");
    m.DrwTraRetaPP("Sn", "Ls", 0, 1, "VERM", "");
}

// Both GoC and Go appear in this list and are separate codes: the lines from Ar, N and S go to
// GoC, while Go is used once, with Me and the numbers 5 and 3.
void TracadoIbeo(MotorTraco& m) {
    m.DrwTraRetaPP("S", "N", 0, 0, "", "");
    m.DrwTraRetaPP("S", "Ar", 0, 0, "", "");
    m.DrwTraRetaPP("Ar", "GoC", 0, 0, "", "");
    m.DrwTraRetaPP("GoC", "Me", 0, 0, "", "");
    m.DrwTraRetaPP("N", "GoC", 0, 0, "", "");
    m.DrwTraRetaPP("S", "GoC", 0, 0, "", "");
    m.DrwTraRetaPP("N", "Me", 0, 0, "", "");
    m.DrwTraRetaPP("Co", "A", 0, 0, "", "");
    m.DrwTraRetaPP("Co", "Gn", 0, 0, "", "");
    m.DrwTraRetaPP("Vsa", "Vsp", 0, 0, "", "");
    m.DrwTraRetaPP("Via", "Vip", 0, 0, "", "");
    m.DrwTraRetaPP("Po", "Or", 2, 8, "", "");
    m.DrwTraRetaPP("N", "Pog", 0, 2.3f, "", "");
    m.DrwTraRetaPP("N", "A", 0, 0, "", "");
    m.DrwTraRetaPP("PpD", "PAR", 5, 3, "", "");
    m.DrwTraRetaPP("Go", "Me", 5, 3, "", "");
    m.DrwTraRetaPP("41i", "41", 1, 2.5f, "", "");
    m.DrwTraRetaPP("11", "Ais", 0, 7, "", "");
    m.DrwTraRetaPP("A", "Pog", 0, 0, "", "");
    m.DrwTraPerpNorm("Po", "Or", "Pt", 10, 3, "", "");
    m.DrwTraParalPerp("Po", "Or", "Pt", "16d", 0, 0, "", "");
    m.DrwTraRetaPP("Pog'", "Ls", 0, 6, "", "");
    // Reuses the pair Pog' and Ls from the call above as the line to follow, with Pn as the last
    // code.
    m.DrwTraParalCruz("Po", "Or", "Pog'", "Ls", "Pn", 0, 0, "", "");
}

// Lines come first and the seven angle calls last. Some lines also carry a final string starting
// with A:, which the angle calls have no place for.
void TracadoJarabak(MotorTraco& m) {
    m.DrwTraRetaPP("S", "N", 0, 0, "", "A:T2");
    m.DrwTraRetaPP("S", "Ar", 0, 0, "", "A:T-2.5");
    m.DrwTraRetaPP("N", "Pog", 0, 2, "", "");
    m.DrwTraRetaPP("A", "Pog", 0, 0, "", "");
    m.DrwTraRetaPP("N", "A", 0, 0, "", "");
    m.DrwTraRetaPP("N", "B", 0, 0, "", "");
    m.DrwTraRetaPP("N", "Me", 0, 0, "", "A:");
    m.DrwTraRetaPP("S", "Gn", 0, 0, "", "A:T4");
    m.DrwTraRetaPP("Go", "Gn", 0, 0, "", "");
    m.DrwTraRetaPP("46c", "41i", 0, 0, "", "");
    m.DrwTraRetaPP("Pog'", "Pn", 0, 0, "", "");
    m.DrwTraRetaPP("Go", "Ar", 0, 0, "", "A:");
    m.DrwTraRetaPP("Go", "N", 0, 0, "", "");
    m.DrwTraRetaPP("Go", "Me", 0, 0, "", "A:");
    m.DrwTraRetaPP("S", "Go", 0, 0, "", "A:T4");
    m.DrwTraParalCruz("Po", "Or", "Pog'", "Pn", "Ls", 0, 0, "", "A:L13");
    m.DrwTraParalCruz("Po", "Or", "Pog'", "Pn", "Li", 0, 0, "", "A:L13");
    // The pair is given as Pog then N, the reverse of the N to Pog line drawn earlier. The same
    // pair serves twice, once for 11 and once for 41i.
    m.DrwTraParalCruz("Po", "Or", "Pog", "N", "11", 0, 0, "", "");
    m.DrwTraParalCruz("Po", "Or", "Pog", "N", "41i", 0, 0, "", "");
    m.DrwTraRetaPP("11", "Ais", 0.5f, 8, "", "");
    m.DrwTraRetaPP("41i", "41", 1.5f, 4, "", "");
    // Both sides start with the landmark they share, here S, so the angle lies at that vertex. The
    // next four calls follow the same pattern with Ar or Go.
    m.DrwTraAngulo("S", "Ar", "S", "N", "", 0, 0, 1, 0);
    m.DrwTraAngulo("Ar", "Go", "Ar", "S", "", 0, 0, 1, 0);
    m.DrwTraAngulo("Go", "Me", "Go", "Ar", "", 0, 0, 1, 0);
    // With the calls before and after it, this covers three angles at Go: Me with Ar, N with Ar,
    // and Me with N. When N lies between the other two sides, the last two add up to the first,
    // for example 75 and 55 to 130. They get the numbers 1, 2 and 1.8, so no two are equal.
    m.DrwTraAngulo("Go", "N", "Go", "Ar", "", 0, 0, 2, 0);
    m.DrwTraAngulo("Go", "Me", "Go", "N", "", 0, 0, 1.8f, 0);
    // The two sides, Go to Gn and S to N, have no landmark in common. This is the one angle call
    // in the script with a fifth code, 46c, and with a negative number.
    m.DrwTraAngulo("Go", "Gn", "S", "N", "46c", 0, 0, -1, 0);
    m.DrwTraAngulo("S", "Gn", "S", "N", "", 0, 0, 1.8f, 0);
}

void TracadoKorkhaus(MotorTraco& m) {
    m.DrwTraRetaPP("O14", "O24", 0, 0, "", "");
    m.DrwTraRetaPP("O16", "O26", 0, 0, "", "");
    // Works with two lines, RMP to RMA and V11 to V21, and gives 1.6 as the first number. The
    // other two calls simply join their landmarks.
    m.DrwTraRetaInters("RMP", "RMA", "", "", "V11", "V21", 1.6f, 0, "", "");
}

void TracadoMacNamar(MotorTraco& m) {
    m.DrwTraRetaPP("Po", "Or", 2, 8, "", "");
    m.DrwTraPerpPt("Po", "Or", "N", 12, 0, "", "");
    // Po and Or serve as the reference pair for this call and for the later ones with Pog and 11v.
    // N stays as the third code for A and Pog, and A takes that place for 11v.
    m.DrwTraParalPerp("Po", "Or", "N", "A", 0, 0, "", "A:L-13");
    m.DrwTraRetaPP("Co", "A", 0, 0, "", "A:T2");
    m.DrwTraRetaPP("Co", "Gn", 0, 0, "", "A:L-3");
    m.DrwTraRetaPP("Ena", "Me", 0, 0, "", "A:L5");
    m.DrwTraRetaPP("Me", "AGo", 2, 9, "", "");
    m.DrwTraRetaPP("Ba", "N", 4.5f, 0, "", "");
    m.DrwTraRetaPP("Pt", "Gn", 0, 1, "", "");
    m.DrwTraParalPerp("Po", "Or", "N", "Pog", 0, 0, "", "A:L-15");
    m.DrwTraParalPerp("Po", "Or", "A", "11v", 0, 0, "", "");
    m.DrwTraRetaPP("A", "Pog", 0, 0, "", "");
    m.DrwTraPerpPt("A", "Pog", "41v", 0, 0, "", "");
    m.DrwTraRetaPP("PpD", "PAR", 5, 3, "", "");
    // Refers to the PpD to PAR line of the previous call, so both use the same two codes and would
    // have to change together.
    m.DrwTraPerpNorm("PpD", "PAR", "41i", 0, 0.5f, "", "");
    m.DrwTraRetaPP("Vsa", "Vsp", 0, 0, "", "A:");
    m.DrwTraRetaPP("Via", "Vip", 0, 0, "", "A:");
    // The sides Go to Me and Po to Or share no landmark; Po is passed as the fifth code and all
    // four numbers are zero.
    m.DrwTraAngulo("Go", "Me", "Po", "Or", "Po", 0, 0, 0, 0);
}

namespace {

// The calls cover three spans in turn, Gl' to Coe, Coe to Ln and Ln to Me'. Each span is issued
// twice, once with Tr' and once with Pn as the last code, so replacing a boundary landmark affects
// the two spans that meet there. Lines from Tr' close the list.
void PdrFacLateral(MotorTraco& m) {
    m.DrwTraOrtogPP("VVs", "VVi", "Pn", "Tr'", "Gl'", 0, 0, "", "");
    m.DrwTraParalPP("VVs", "VVi", "Gl'", "Coe", "Tr'", 0, 0, "", "");
    m.DrwTraParalPP("VVs", "VVi", "Gl'", "Coe", "Pn", 0, 0, "", "");
    m.DrwTraOrtogPP("VVs", "VVi", "Pn", "Tr'", "Coe", 0, 0, "VERD3", "");
    m.DrwTraOrtogPP("VVs", "VVi", "Pn", "Tr'", "Cla", 0, 0, "VERD3", "");
    m.DrwTraParalPP("VVs", "VVi", "Coe", "Ln", "Tr'", 0, 0, "VERD3", "");
    m.DrwTraParalPP("VVs", "VVi", "Coe", "Ln", "Pn", 0, 0, "VERD3", "");
    m.DrwTraOrtogPP("VVs", "VVi", "Pn", "Tr'", "Me'", 0, 0, "AZUL3", "");
    m.DrwTraOrtogPP("VVs", "VVi", "Pn", "Tr'", "Ln", 0, 0, "AZUL3", "");
    m.DrwTraParalPP("VVs", "VVi", "Ln", "Me'", "Tr'", 0, 0, "AZUL3", "");
    m.DrwTraParalPP("VVs", "VVi", "Ln", "Me'", "Pn", 0, 0, "AZUL3", "");
    m.DrwTraRetaPP("VVs", "VVi", 0, 0, "VERM3", "");
    m.DrwTraRetaPP("Tr'", "N'", 0, 0, "VERM1", "");
    m.DrwTraRetaPP("Tr'", "Cla", 0, 0, "VERM1", "");
    m.DrwTraRetaPP("Tr'", "Pog'", 0, 0, "VERM1", "");
}

// The first five calls match the start of TracadoFacialF. After that the two differ: COEd, Lnd and
// Cld are drawn here across TTd and TTe, not across their own left and right pairs.
void PdrFacOutro(MotorTraco& m) {
    m.DrwTraParalPP("VVs", "VVi", "Me'", "Gl'", "TTd", 0, 0, "VERD3", "");
    m.DrwTraParalPP("VVs", "VVi", "Me'", "Gl'", "TTe", 0, 0, "VERD3", "");
    m.DrwTraOrtogPP("VVs", "VVi", "TTd", "TTe", "Gl'", 0, 0, "VERD3", "");
    m.DrwTraOrtogPP("VVs", "VVi", "TTd", "TTe", "Me'", 0, 0, "VERD3", "");
    m.DrwTraParalPP("VVs", "VVi", "Me'", "Gl'", "Gl'", 0, 0, "VERM.", "");
    m.DrwTraOrtogPP("VVs", "VVi", "TTd", "TTe", "COEd", 0, 0, "AZUL", "");
    m.DrwTraOrtogPP("VVs", "VVi", "TTd", "TTe", "TTd", 0, 0, "VERM.", "");
    m.DrwTraOrtogPP("VVs", "VVi", "TTd", "TTe", "Lnd", 0, 0, "AZUL", "");
    m.DrwTraOrtogPP("VVs", "VVi", "TTd", "TTe", "Cld", 0, 0, "AZUL", "");
    m.DrwTraRetaPP("Go'd", "Go'e", 0, 0, "AMAR", "");
    // These COE and Cl pairs go to the intersection call in TracadoFacialF; here they are plain
    // lines with 7 as the second number.
    m.DrwTraRetaPP("COEd", "Cld", 0, 7, "PRET", "");
    m.DrwTraRetaPP("COEe", "Cle", 0, 7, "PRET", "");
    m.DrwTraRetaPP("VVs", "VVi", 0, 0, "VERM3", "");
}

}  // namespace

// One figure on a lateral exam (type 1), the other on any other type.
void TracadoPdrFac(MotorTraco& m) {
    // TipoAtual is read at the moment of the call. Unlike in TracadoGvoInter, no value leaves the
    // drawing empty: type 3, for example, takes the else branch.
    if (m.Estado().TipoAtual == 1) PdrFacLateral(m);
    else PdrFacOutro(m);
}

}  // namespace lumeno
