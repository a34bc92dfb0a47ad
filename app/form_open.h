#pragma once
// The program's table of windows: every window a name opens through the registry
// (kit/form_registry.h), installed at start-up.
#include "kit/form_registry.h"

namespace lumeno {

// The program's own window of each name (FchCad, FchImg, FchTra, FchCef, CnfPrn, UtlCal ...).
TabelaJanelas RegistroInicial();
// Installs the table into the registry (start-up, and the test main).
void InstalarJanelasPrograma();

}  // namespace lumeno
