// The sample world's English and Spanish tables.
#include "tools/world/translation_world.h"

namespace lumeno::mundo {

std::vector<SecaoTg> TabelaAmostra(int idioma) {
    (void)idioma;
    return {SecaoGen({})};
}

}  // namespace lumeno::mundo
