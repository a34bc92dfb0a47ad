#pragma once
// DrawProgresso: a bar gauge drawn in a picture box.
#include <QString>
#include <cstdint>

namespace lumeno {

class PictureBox;

// Position 0 starts a gauge (the caption is remembered, the box cleared to grey); any
// other position with a total above 0 fills the box's left part in the colour (-1 = red)
// and prints the caption (the remembered one when empty) in its middle.
void DrawProgresso(PictureBox& box, const QString& caption, int32_t pos, int32_t total, int32_t cor = -1);

}  // namespace lumeno
