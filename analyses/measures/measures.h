#pragma once
// The measurement procedures of the analyses, bound to their codes by the dispatcher. Each
// loads its tracing(s), measures in its table's order and writes only its own value numbers
// of the exam's column.
#include <cstdint>

#include "analyses/measures/dispatcher.h"

namespace lumeno {

// Model analyses, with GVOINTER's lateral and smile stages.
void MedirKorkhaus(TabValoresExame& v, int exame);
void MedirBolton(TabValoresExame& v, int exame);
void MedirMoyers(TabValoresExame& v, int exame);
void MedirNance(TabValoresExame& v, int exame);
void MedirGvoInter(TabValoresExame& v, int exame);
// Available and required length of the lower right, then left, arch side (mm). Nothing is
// written when the model tracing is absent; a missing curve landmark makes that side's
// available length SemValor.
void CalcEspacoArco(int exame, float& dispD, float& necD, float& dispE, float& necE);

// Rick analyses: lateral, frontal and model.
void MedirRickL11(TabValoresExame& v, int exame);
void MedirRickL15(TabValoresExame& v, int exame);
void MedirRickL33(TabValoresExame& v, int exame);
void MedirRickF07(TabValoresExame& v, int exame);
void MedirRickF18(TabValoresExame& v, int exame);
void MedirRickF15(TabValoresExame& v, int exame);
void MedirRickMod(TabValoresExame& v, int exame);

// Facial, smile and airway analyses.
void MedirFacialL(TabValoresExame& v, int exame);
void MedirFacLS(TabValoresExame& v, int exame);
void MedirFacialF(TabValoresExame& v, int exame);
void MedirFacFS(TabValoresExame& v, int exame);
void MedirPdrFac(TabValoresExame& v, int exame);
void MedirSorriso(TabValoresExame& v, int exame);
void MedirArnett(TabValoresExame& v, int exame);
void MedirAereas(TabValoresExame& v, int exame);
void MedirSaos(TabValoresExame& v, int exame);

// UFPR and USP analyses.
void MedirUfpr(TabValoresExame& v, int exame);
void MedirUfprDdf(TabValoresExame& v, int exame);
void MedirUsp(TabValoresExame& v, int exame);
void MedirUspUni(TabValoresExame& v, int exame);
void MedirFobUsp(TabValoresExame& v, int exame);

// UNICAMP, UNESP, CEEO, IBEO and CENO analyses.
void MedirUnicamp(TabValoresExame& v, int exame);
void MedirUnesp(TabValoresExame& v, int exame);
void MedirCeeo(TabValoresExame& v, int exame);
void MedirIbeo(TabValoresExame& v, int exame);
void MedirCeno(TabValoresExame& v, int exame);
// The measures of UNESP 30 and 33 on the loaded tracing.
float CalcDiscrepUnesp();
float CalcDistIncUnesp();

// Classic lateral analyses.
void MedirSteiner(TabValoresExame& v, int exame);
void MedirDowns(TabValoresExame& v, int exame);
void MedirTweed(TabValoresExame& v, int exame);
void MedirJarabak(TabValoresExame& v, int exame);
// Values 1-9 of the Jarabak polygon; Jarabak and IBEO both start with them.
void MedirPoligonoJarabak(TabValoresExame& v, int exame);
void MedirMacNamar(TabValoresExame& v, int exame);
void MedirSassouni(TabValoresExame& v, int exame);
void MedirWits(TabValoresExame& v, int exame);
void MedirTsuji(TabValoresExame& v, int exame);
void MedirTpi(TabValoresExame& v, int exame);
void MedirWylie(TabValoresExame& v, int exame);
void MedirSchwarz(TabValoresExame& v, int exame);
void MedirBimler(TabValoresExame& v, int exame);
void MedirBimlerII(TabValoresExame& v, int exame);
void MedirPetrovic(TabValoresExame& v, int exame);
void MedirAndrews(TabValoresExame& v, int exame);
void Medir3Molares(TabValoresExame& v, int exame);
void MedirAlex(TabValoresExame& v, int exame);
void MedirRocabado(TabValoresExame& v, int exame);
void MedirCabrera(TabValoresExame& v, int exame);

// Profis, Delmanto, Trevisi, HOMENETO, VALIERI, BR, FONSECA and the hand-wrist analysis.
void MedirProfis(TabValoresExame& v, int exame);
void MedirDelmanto(TabValoresExame& v, int exame);
void MedirTrevisi(TabValoresExame& v, int exame);
void MedirHomeneto(TabValoresExame& v, int exame);
void MedirValieri(TabValoresExame& v, int exame);
void MedirBr(TabValoresExame& v, int exame);
void MedirFonseca(TabValoresExame& v, int exame);
void MedirCarpal(TabValoresExame& v, int exame);

// The computed rows. Each passes SemValor on for a SemValor operand.
// Target-angle discrepancy of the incisor to the mandibular plane (UNESP 30 with k = -2,
// CENO 36 with k = 2): the target falls from 88 - t to 68 above t = 20 and to 65 from t = 30.
float CalcDiscrepAlvo(float a1, float a2, float k);
// UNESP 20: d1 / d2, 0 when |d2| is 0.001 or less.
float CalcRazaoUnesp(float d1, float d2);
// Bimler 4: a + b - c.
float CalcSomaDif(float a, float b, float c);
// Bimler 10 and its kin: sqrt(a² + b²) - c.
float CalcHipotMenos(float a, float b, float c);

// The projection of B-A on the occlusal plane in the member of a sex pair: "M" (exactly)
// writes it in `primeiro` and `outro` in `segundo`, any other sex the reverse.
void MedirProjSexo(TabValoresExame& v, int exame, int primeiro, int segundo, float outro);

// The age term of "Ac": 1 from twelve years in calendar months (the days of the month left
// out), else 0; -1 when either date is missing.
int TermoIdadeAc(int32_t nascimento, int32_t exame);
// Places "Ac" (MacNamar, Profis): p = A to N and a = the angle of Co-A, both on Frankfort,
// give the distance (p - termo) / cos a from "A" towards "Co". A negative termo (no age)
// leaves "Ac" unmarked, as does a measure that is no value or an angle near 90 degrees.
void CriarPtAc(int termo);

}  // namespace lumeno
