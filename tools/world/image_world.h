#pragma once
// The patient images of the sample world: the first patient has all 100 images, with
// names and dates in ZUVID.IMG.
#include <QString>

namespace lumeno::mundo {

// Writes slot 1's 100 images (grey radiograph-like JPEGs, the last one kept as an older
// .BMP) and its ZUVID.IMG record into the data folder dados (ending in "/").
bool MontarMundoImagens(const QString& dados, QString* erro = nullptr);

}  // namespace lumeno::mundo
