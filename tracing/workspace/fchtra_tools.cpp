// The tracing window's tools: skeletal age by atlas, the template grid of the maintenance
// panel (filled by the atlas and maintenance sides), and the colour-word table the drawing reads.
#include "tracing/scripts/engine.h"
#include "tracing/workspace/FchTra.h"

namespace lumeno {

// CorNome / CorValor 1..8.
void FchTra::PreencherTabCores() { lumeno::PreencherTabCores(est_); }

}  // namespace lumeno
