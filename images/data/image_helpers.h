#pragma once
// Helpers over an image buffer: the size limit, the colour reduction for 256-colour
// screens, a patient's image shown fitted in a box, and a buffer fitted into its container.
#include <cstdint>

#include "platform/pictures/picbuf.h"  // kMaxPixelsImagem

class QWidget;

namespace lumeno {

// True when the image held is within the limit; otherwise False, after the message when
// mostrar is set.
bool VerifTamImagem(const Picbuf& buf, bool mostrar);
// The same for an image of largura x altura pixels (a size read from a file's header).
bool VerifTamImagem(int largura, int altura, bool mostrar);
// An image of more than 8 bits per pixel reduced to a palette of 256 colours; others stay.
void Reduzir256Cores(Picbuf& buf);
// Image n of the patient in slot (its .JPG only), fitted and centred in caixa; the buffer
// stays hidden when the file gives no image.
void ShowImagemBuf(QWidget& caixa, Picbuf& buf, int32_t slot, int16_t img);
// The buffer placed and sized in its container, keeping the image's proportions, within
// the margin its Left and Top make. An empty buffer, or a container without room, keeps
// its place and size.
void AjustImagem(Picbuf& buf);

}  // namespace lumeno
