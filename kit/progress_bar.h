#pragma once
// DrawProgresso: a bar gauge drawn in a picture box.
#include <QString>
#include <cstdint>

namespace lumeno {

class CaixaImagem;

// Position 0 starts a gauge (the caption is remembered, the box cleared to grey); any
// other position with a total above 0 fills position / total of the box's width in the
// colour (-1 becomes red, written back) and prints the caption given, or the remembered
// one, placed by the remembered caption's size. A total of 0 or less does nothing.
void DrawProgresso(CaixaImagem& box, const QString& caption, int32_t pos, int32_t total, int32_t& cor);
// The same with a colour given as a value (-1 for red).
inline void DrawProgresso(CaixaImagem& box, const QString& caption, int32_t pos, int32_t total, int32_t&& cor) {
    DrawProgresso(box, caption, pos, total, cor);
}

}  // namespace lumeno
