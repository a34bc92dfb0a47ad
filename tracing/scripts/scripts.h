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
// SCHWARZ to TSUJI.
void TracadoSchwarz(MotorTraco& m);
void TracadoSorriso(MotorTraco& m);
void TracadoSteiner(MotorTraco& m);
void TracadoTpi(MotorTraco& m);
void TracadoTrevisi(MotorTraco& m);
void TracadoTsuji(MotorTraco& m);

// The code of the analysis on screen (DefAnalise of AnaAtual for the type on screen); ""
// when none is chosen.
QString CodigoAnaliseTela(MotorTraco& m);

// Binds every script written here to its slot, leaving a slot that holds another script
// (a test's) as it is. The dispatcher calls it before each run.
void VincularScriptsAnalises();

}  // namespace lumeno
