#pragma once
// Where a frame draws its title and its box: the box's top line runs through the middle of the
// title, which stands a little in from the left edge, on the line.
#include <QRect>
#include <QString>

class QGroupBox;

namespace lumeno {

// A caption as it shows: its hot-key marks out, "&&" as "&".
QString TituloSemAtalho(QString t);
// The title's rectangle in the frame, its text and a blank either side (empty without a title).
QRect RetanguloTituloFrame(const QGroupBox& g);
// The box the frame draws, its border included.
QRect CaixaFrame(const QGroupBox& g);

}  // namespace lumeno
