#pragma once
// Where a frame draws its title and its box: the box's top line runs through the middle of the
// title, which stands a little in from the left edge, on the line.
#include <QRect>

class QGroupBox;

namespace lumeno {

// The title's rectangle in the frame, its text and a blank either side (empty without a title).
QRect RetanguloTituloFrame(const QGroupBox& g);
// The box the frame draws, its border included.
QRect CaixaFrame(const QGroupBox& g);

}  // namespace lumeno
