// The tracing window's tools: skeletal age by atlas, the template grid of the maintenance
// panel, and the colour-word table the drawing reads. Filled by the atlas, maintenance and
// drawing sides.
#include "tracing/workspace/FchTra.h"

namespace lumeno {

// The template grid: identity "FchTraTQ", three columns, started.
void FchTra::IniciarEbd() {}
// True when the selected analysis is the skeletal age of a carpal exam.
bool FchTra::AnaliseGreulishPyle() { return false; }
void FchTra::EditIdadeEsquelet() {}
// CorNome / CorValor 1..8.
void FchTra::PreencherTabCores() {}

}  // namespace lumeno
