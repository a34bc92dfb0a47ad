#pragma once
// The measurement procedures of the analyses, bound to their codes by the dispatcher. Each
// loads its tracing(s), measures in its table's order and writes only its own value numbers
// of the exam's column.
#include "analyses/dispatcher.h"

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

}  // namespace lumeno
