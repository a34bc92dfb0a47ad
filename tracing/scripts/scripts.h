#pragma once
// The analysis scripts: one function per script, named as the dispatch table names it. Each
// is a fixed sequence of the engine's script-facing calls over the exam on screen.
#include <QString>

namespace lumeno {

class MotorTraco;

// 3MOLARES to ARNETT.
void Tracado3Molares(MotorTraco& m);
void TracadoAerea(MotorTraco& m);
void TracadoAlex(MotorTraco& m);
void TracadoArcos(MotorTraco& m);
void TracadoArnett(MotorTraco& m);
// BIMLER to CARPAL.
void TracadoBimler(MotorTraco& m);
void TracadoBimlerII(MotorTraco& m);
void TracadoBr(MotorTraco& m);
void TracadoCabrera(MotorTraco& m);
void TracadoCarpal(MotorTraco& m);
// CEEO to FACIAL-L (FACIAL-L and FAC-LS share one script).
void TracadoCeeo(MotorTraco& m);
void TracadoCeno(MotorTraco& m);
void TracadoDelmanto(MotorTraco& m);
void TracadoDowns(MotorTraco& m);
void TracadoFacialL(MotorTraco& m);
// FACIAL-F to GVOINTER (FACIAL-F and FAC-FS share one script).
void TracadoFacialF(MotorTraco& m);
void TracadoFobUsp(MotorTraco& m);
void TracadoFonseca(MotorTraco& m);
void TracadoGvoInter(MotorTraco& m);
// HOMENETO to PDRFAC (PDRFAC draws by the exam type).
void TracadoHomeneto(MotorTraco& m);
void TracadoIbeo(MotorTraco& m);
void TracadoJarabak(MotorTraco& m);
void TracadoKorkhaus(MotorTraco& m);
void TracadoMacNamar(MotorTraco& m);
void TracadoPdrFac(MotorTraco& m);
// PETROVIC to RICK-L11.
void TracadoPetrovic(MotorTraco& m);
void TracadoProfis(MotorTraco& m);
void TracadoRickF07(MotorTraco& m);
void TracadoRickF15(MotorTraco& m);
void TracadoRickF18(MotorTraco& m);
void TracadoRickL11(MotorTraco& m);
// RICK-L15 to SASSOUNI.
void TracadoRickL15(MotorTraco& m);
void TracadoRickL33(MotorTraco& m);
void TracadoRickMod(MotorTraco& m);
void TracadoRocabado(MotorTraco& m);
void TracadoSassouni(MotorTraco& m);
// SCHWARZ to TSUJI.
void TracadoSchwarz(MotorTraco& m);
void TracadoSorriso(MotorTraco& m);
void TracadoSteiner(MotorTraco& m);
void TracadoTpi(MotorTraco& m);
void TracadoTrevisi(MotorTraco& m);
void TracadoTsuji(MotorTraco& m);
// TWEED to USP-UNI.
void TracadoTweed(MotorTraco& m);
void TracadoUfpr(MotorTraco& m);
void TracadoUfprDde(MotorTraco& m);
void TracadoUnicamp(MotorTraco& m);
void TracadoUsp(MotorTraco& m);
void TracadoUspUni(MotorTraco& m);
// VALIERI to UNESP.
void TracadoValieri(MotorTraco& m);
void TracadoWits(MotorTraco& m);
void TracadoWylie(MotorTraco& m);
void TracadoSaos(MotorTraco& m);
void TracadoUnesp(MotorTraco& m);

// The code of the analysis on screen (DefAnalise of AnaAtual for the type on screen); ""
// when none is chosen.
QString CodigoAnaliseTela(MotorTraco& m);

// Binds every script written here to its slot, leaving a slot that holds another script
// (a test's) as it is. The dispatcher calls it before each run.
void VincularScriptsAnalises();

}  // namespace lumeno
