// The tracing window's images and overlay redraw: loading an exam's images, composing the
// picture, the scroll bars, the layer boxes, the zoom window and the redraw of the tracing.
// Filled by the display side; until then the window shows no image.
#include "tracing/workspace/FchTra.h"

namespace lumeno {

// Loads images A and B of the exam on screen; sets LargImgA, AltImgA.
void FchTra::LerTraImagens() {}
// Composes the picture of the images shown (modo 0: as the layout asks).
void FchTra::MontImagemTela(int) {}
void FchTra::UpdBarrasRolagem() {}
// A new exam: brightness, contrast and mix at 50, negative off, when an image is loaded.
void FchTra::ReiniciarExibicao() {}
// A layer box of image i changed: recompose.
void FchTra::CkImg_Click(int) {}
void FchTra::RedrawTracado() {}
void FchTra::TrocarSetaFerramenta() {}
// The zoom window around the pointer, when it is shown.
void FchTra::DrawZoomPic(double, double) {}

}  // namespace lumeno
