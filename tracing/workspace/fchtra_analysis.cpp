// The tracing window's analyses: the definitions of the five exam types, the analysis list,
// the comparison list, the marking ribbons, unmarking, and the printout. Filled by the
// analysis side.
#include "tracing/workspace/FchTra.h"

namespace lumeno {

// Reads the analysis definitions of the five exam types.
void FchTra::LerAnalises() {}
// CbAna with the analyses of the type, keeping the one chosen before when the type has it.
void FchTra::EncherCbAna(int) {}
// CbCmp enabled as the selected analysis allows.
void FchTra::HabilitarCbCmp() {}
void FchTra::DesligarBtMarcar() {}
// Ctrl+Del: unmarks the current landmark (sets TracadoAlterado when it did).
void FchTra::DesmarcarPonto() {}
// F10 and Imprimir: the tracing printout.
void FchTra::Im_Click() {}

}  // namespace lumeno
