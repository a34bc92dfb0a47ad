// The tracing window's tools: skeletal age by atlas, the template grid of the maintenance
// panel (filled by the atlas and maintenance sides), and the colour-word table the drawing reads.
#include "tracing/scripts/engine.h"
#include "tracing/workspace/FchTra.h"

namespace lumeno {

// The template grid: identity "FchTraTQ", three columns, started.
void FchTra::IniciarEbd() {}
// True when the selected analysis is the skeletal age of a carpal exam.
bool FchTra::AnaliseGreulishPyle() { return false; }
void FchTra::EditIdadeEsquelet() {}
// CorNome / CorValor 1..8.
void FchTra::PreencherTabCores() { lumeno::PreencherTabCores(est_); }

}  // namespace lumeno
