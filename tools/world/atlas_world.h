#pragma once
// The hand-wrist atlas of the sample world: one grey picture a year of age for boys
// (MPMnnn.JPP) and girls (MPFnnn.JPP), 12 to 216 months, each showing its age.
#include <QByteArray>
#include <QString>

namespace lumeno::mundo {

// The picture of one atlas age (JPEG bytes): a hand-like shape that grows with the age.
QByteArray FiguraAtlas(bool menino, int meses, int largura = 300, int altura = 400);
// Writes both sexes' pictures into prog (ends in "/"). False with erro on a write failure.
bool GravarAtlas(const QString& prog, QString* erro = nullptr);

}  // namespace lumeno::mundo
