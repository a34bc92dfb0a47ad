// Measurement procedures of the classic lateral analyses: Steiner, Downs, Tweed, Jarabak,
// MacNamar, Sassouni, WITS, Tsuji, TPi and Wylie.
#include <cmath>

#include "analyses/measures/measure.h"
#include "analyses/measures/measures.h"
#include "base/dates.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/translation.h"
#include "register/data/patient_file.h"
#include "tracing/files/measurement_tracing.h"

namespace lumeno {

// Counts calendar months only: a birth in November 2008 and an exam in November 2020 make 144 and
// give 1 whatever the days, while an exam in October 2020 makes 143 and gives 0.
int TermoIdadeAc(int32_t nascimento, int32_t exame) {
    const QDate a = DataDeDia(nascimento), b = DataDeDia(exame);
    if (!DataOk(nascimento) || !DataOk(exame) || !a.isValid() || !b.isValid()) return -1;
    const int meses = (b.year() - a.year()) * 12 + (b.month() - a.month());
    return meses >= 144 ? 1 : 0;
}

// Needs the lateral landmarks loaded, and must run before any measure that names "Ac".
void CriarPtAc(int termo) {
    const float p = MedProjReta("N", "A", "Po", "Or");
    const float a = MedAngRetas("Co", "A", "Po", "Or");
    float d = SemValor;
    if (termo >= 0 && !EhSemValor(p) && !EhSemValor(a)) {
        // At a right angle the distance has no finite value: "Ac" stays unmarked.
        const double c = std::cos(static_cast<double>(a) / 57.29578);
        // With p = 5, termo = 1 and a = 60 degrees the distance is 4 / 0.5 = 8. A negative cosine
        // turns the sign, which places "Ac" on the side of "A" away from "Co".
        if (std::fabs(c) >= 1e-6) d = static_cast<float>((static_cast<double>(p) - termo) / c);
    }
    // Called even when d is still SemValor: "Ac" then enters the table unmarked, and the measures
    // that use it give SemValor.
    CriarPtDist("Ac", "A", "A", "Co", d);
}

// When the tracing does not load, the exam's column is left as it was, as in the other procedures
// here that load one. Value 3 is not written by this procedure.
void MedirSteiner(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = MedAngRetas("N", "S", "N", "A");
    v[2][e] = MedAngRetas("N", "S", "N", "B");
    v[4][e] = MedDistReta("11v", "A", "N");
    v[5][e] = MedAngRetas("N", "A", "Ais", "11");
    v[6][e] = MedDistReta("41v", "B", "N");
    v[7][e] = MedAngRetas("41", "41i", "B", "N");
    v[8][e] = MedAngRetas("Ais", "11", "41", "41i");
    v[9][e] = MedDistReta("Pog", "B", "N");
    v[10][e] = MedDistReta("16m", "N", "A");
    v[11][e] = MedDistReta("46m", "N", "B");
    v[12][e] = MedAngRetas("N", "S", "Ais", "11");
    v[13][e] = MedAngRetas("41i", "41", "Go", "Gn");
    v[14][e] = MedAngRetas("46c", "41i", "S", "N");
    v[15][e] = MedAngRetas("Go", "Gn", "S", "N");
    // This and the next value take their landmark pairs in opposite senses, so each is positive on
    // its own side. With S at x = 50 and N level with it at x = 110, "Bpc" at x = 30 gives 20, and
    // "Pog" at x = 100 gives 50.
    v[16][e] = MedProjReta("Bpc", "S", "S", "N");
    v[17][e] = MedProjReta("Pog", "S", "N", "S");
    v[18][e] = MedAngRetas("S", "Gn", "S", "N");
    // Not measured here; setting SemValor replaces whatever the column held from before.
    v[51][e] = SemValor;
    v[54][e] = SemValor;
}

void MedirDowns(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    // Must come before values 6 and 8, which run their line through "Med". Without "41i" or "11"
    // it stays unmarked and both values become SemValor.
    CriarPtMedio("Med", "41i", "11");
    v[1][e] = MedAngRetas("Or", "Po", "N", "Pog");
    v[2][e] = MedAngRetas("Pog", "A", "A", "N");
    v[3][e] = MedAngRetas("A", "B", "N", "Pog");
    v[4][e] = MedAngRetas("S", "Gn", "Po", "Or");
    v[5][e] = MedAngRetas("AGo", "Me", "Po", "Or");
    v[6][e] = MedAngRetas("PpD", "Med", "Po", "Or");
    v[7][e] = MedAngRetas("11", "Ais", "41i", "41");
    v[8][e] = MedAngRetas("41i", "41", "PpD", "Med");
    v[9][e] = MedAngRetas("41i", "41", "AGo", "Me");
    v[10][e] = MedDistReta("11", "Pog", "A");
    LocIndPonto("Po'");  // listed as used (or missing) for the drawing
}

void MedirTweed(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = MedAngRetas("Or", "Po", "41i", "41");
    v[2][e] = MedAngRetas("41", "41i", "Gn", "Go");
    v[21][e] = SemValor;
    v[24][e] = SemValor;
    v[30][e] = MedAngRetas("N", "S", "N", "A");
    v[31][e] = MedAngRetas("N", "S", "N", "B");
    // The hyphenated code names one landmark, the midpoint, which values 33 and 34 look up.
    CriarPtMedio("41i-11", "41i", "11");
    v[33][e] = MedAngRetas("PpD", "41i-11", "Po", "Or");
    v[34][e] = MedProjReta("B", "A", "PpD", "41i-11");
    // The profile line ends on the lip further forward; an unmarked lip stands at x = 0.
    const int iLi = LocIndPonto("Li"), iLs = LocIndPonto("Ls");
    // Ls at x = 92 and Li at x = 88 choose "Ls"; a tie keeps "Li". Both lips were looked up first,
    // so either one is listed if missing, whichever is chosen.
    const QString labio = TraMedicao.PtX[iLs] > TraMedicao.PtX[iLi] ? "Ls" : "Li";
    v[35][e] = MedAngRetas("Po", "Or", "Pog'", labio);
    v[36][e] = MedDistPts("Ls", "11v");
    v[37][e] = MedDistReta("Pog'", "B", "N");
    // "Ar" lies on the first line and is also the point measured from, so this is the length from
    // it to the corner where that line meets AGo-Me.
    v[38][e] = MedDistInters("Ar", "PGo", "AGo", "Me", "Ar");
    v[39][e] = MedDistReta("Me", "Enp", "Ena");
}

// In the table order, which is the order of the missing list.
void MedirPoligonoJarabak(TabValoresExame& v, int e) {
    // Loads nothing itself: the caller must have loaded the lateral tracing.
    v[1][e] = MedAngRetas("S", "Ar", "S", "N");
    v[2][e] = MedAngRetas("Ar", "Go", "Ar", "S");
    v[3][e] = MedAngRetas("Go", "Me", "Go", "Ar");
    v[4][e] = MedDistPts("S", "N");
    v[5][e] = MedDistPts("S", "Ar");
    // Values 6 and 7 split the angle of value 3 at the line Go-N, so they add up to it apart from
    // rounding: 52 and 74 make 126.
    v[6][e] = MedAngRetas("Go", "N", "Go", "Ar");
    v[7][e] = MedAngRetas("Go", "Me", "Go", "N");
    v[8][e] = MedDistPts("Ar", "Go");
    v[9][e] = MedDistPts("Go", "Me");
}

void MedirJarabak(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    // Runs first so that its landmarks also come first in the missing list. Values 10, 13 and 20
    // are not written by this procedure.
    MedirPoligonoJarabak(v, e);
    v[11][e] = MedAngRetas("N", "S", "N", "A");
    v[12][e] = MedAngRetas("N", "S", "N", "B");
    v[14][e] = MedAngRetas("Go", "Gn", "S", "N");
    v[15][e] = MedDistPts("N", "Go");
    v[16][e] = MedDistPts("S", "Gn");
    v[17][e] = MedAngRetas("S", "Gn", "S", "N");
    v[18][e] = MedDistPts("S", "Go");
    v[19][e] = MedDistPts("N", "Me");
    v[21][e] = MedAngRetas("N", "S", "N", "Pog");
    v[22][e] = MedAngRetas("Pog", "A", "A", "N");
    v[23][e] = MedAngRetas("Go", "Gn", "46c", "41i");
    v[24][e] = MedAngRetas("11", "Ais", "41i", "41");
    v[25][e] = MedAngRetas("41i", "41", "Go", "Gn");
    v[26][e] = MedDistReta("41", "Gn", "Go");
    v[27][e] = MedAngRetas("N", "S", "Ais", "11");
    v[28][e] = MedDistReta("11", "Pog", "N");
    v[29][e] = MedDistReta("41i", "Pog", "N");
    v[30][e] = MedDistReta("Ls", "Pog'", "Pn");
    v[31][e] = MedDistReta("Li", "Pog'", "Pn");
}

void MedirMacNamar(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    RegCad reg;
    // The record and both dates are checked before anything is measured, so leaving early writes
    // no value of the column.
    if (!LerPacienteMedicao(reg)) return;
    auto avisar = [](const QString& texto) {
        MsgLin[1] = texto;
        Msg("2", 1, "OK");
    };
    if (!DataOk(reg.DatN)) {
        avisar(TradTxtMod("Está faltando a data de nascimento deste paciente na Ficha de Cadastro."));
        return;
    }
    if (!DataOk(TraMedicao.DataExame)) {
        avisar(TradTxtMod("Digite uma data válida para este exame no Traçado Cefalométrico."));
        return;
    }
    // Placed ahead of values 2, 10 and 11, which use "Ac".
    CriarPtAc(TermoIdadeAc(reg.DatN, TraMedicao.DataExame));
    // Both pairs run backwards, which cancels out: the value is positive when "A" lies ahead of
    // "N" in the direction Po to Or. With that direction along +x, N at x = 100 and A at x = 103
    // give 3. Values 8, 9 and 15 are built the same way.
    v[1][e] = MedProjReta("A", "N", "Or", "Po");
    v[2][e] = MedDistPts("Co", "Ac");
    v[3][e] = MedDistPts("Co", "Gn");
    v[5][e] = MedDistPts("Ena", "Me");
    v[6][e] = MedAngRetas("AGo", "Me", "Po", "Or");
    v[7][e] = MedAngRetas("N", "Ba", "Pt", "Gn");
    v[8][e] = MedProjReta("Pog", "N", "Or", "Po");
    v[9][e] = MedProjReta("11v", "A", "Or", "Po");
    v[10][e] = MedProjReta("Stm", "11", "N", "Ac");
    v[11][e] = MedDistReta("41v", "Pog", "Ac");
    v[12][e] = MedDistReta("41i", "PAR", "PpD");
    v[13][e] = MedDistPts("Vsa", "Vsp");
    v[14][e] = MedDistPts("Via", "Vip");
    v[15][e] = MedProjReta("B", "N", "Or", "Po");
}

void MedirSassouni(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    for (int k = 1; k <= 8; ++k) v[k][e] = SemValor;
    // Turned round, this is the distance O to Te less O to 16m; InvSinalMed keeps a missing
    // measure as SemValor.
    v[9][e] = InvSinalMed(MedDifDist("O", "Te", "16m"));
    v[10][e] = SemValor;
    v[11][e] = SemValor;
    v[12][e] = MedDistPts("Ena", "So");
    v[13][e] = MedDistPts("Ena", "Me");
    v[14][e] = MedDistPts("Enp", "Si");
    v[15][e] = MedDistPts("Enp", "Go");
    v[16][e] = SemValor;
    // Values 17 to 22 compare each landmark with the arc through "N" centred on "O": positive
    // outside it, negative inside. Distances of 90 to "N" and 86 to "Pog" give -4.
    v[17][e] = MedDifDist("O", "N", "Pn");
    v[18][e] = MedDifDist("O", "N", "A");
    v[19][e] = MedDifDist("O", "N", "11v");
    v[20][e] = MedDifDist("O", "N", "41v");
    v[21][e] = MedDifDist("O", "N", "B");
    v[22][e] = MedDifDist("O", "N", "Pog");
}

void MedirWits(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    v[1][e] = MedAngRetas("Go", "Gn", "S", "N");
    v[2][e] = MedAngRetas("N", "S", "N", "A");
    v[6][e] = MedAngRetas("N", "S", "N", "B");
    // Fills both values of the pair: sex "M" gets the projection in 4 and 0 in 5, any other sex 0
    // in 4 and the projection in 5.
    MedirProjSexo(v, e, 4, 5, 0.0f);
}

void MedirTsuji(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    // Projects A to B on the bisector of Enp-P' and Go-Me, then turns the sign; a missing landmark
    // still leaves SemValor.
    v[1][e] = InvSinalMed(MedProjBissetriz("Enp", "P'", "Go", "Me", "A", "B"));
}

void MedirTpi(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    // Positive when "B" lies further than "A" in the direction Pi to Tu.
    v[1][e] = MedProjReta("A", "B", "Pi", "Tu");
}

void MedirWylie(TabValoresExame& v, int e) {
    if (!CarregarTracado("L", e)) return;
    // Values 1 to 3 are consecutive stretches, Fg to S to FPm to Ena, on one direction, so they
    // add up to the projection of Fg to Ena apart from rounding: 18, 17 and 52 make 87. Changing
    // the direction in one of them breaks that sum.
    v[1][e] = MedProjReta("Fg", "S", "Po'", "Or");
    v[2][e] = MedProjReta("S", "FPm", "Po'", "Or");
    v[3][e] = MedProjReta("FPm", "Ena", "Po'", "Or");
    v[4][e] = MedProjReta("FPm", "PpD", "Po'", "Or");
    v[5][e] = MedProjReta("Co", "Pog", "Go", "Me");
}

}  // namespace lumeno
