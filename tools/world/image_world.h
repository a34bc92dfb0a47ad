#pragma once
// The image part of a world: KVIMG.CNF, the image register ZUVID.IMG and the patients'
// pictures (grey radiographs, colour photos; image 1 the record card's photo).
#include <QString>
#include <cstdint>
#include <vector>

#include "tools/world/register_world.h"

namespace lumeno::mundo {

// Over the patients of the register: the first active ones get pictures, one of them only
// older BMP files, one an image report beside an image, one blank image names, one all 100
// images (small ones). dirDados ends in "/".
bool MontarMundoImagens(const QString& dirDados, const std::vector<PacienteMundo>& pacientes, uint32_t semente,
                        QString* erro = nullptr);

}  // namespace lumeno::mundo
