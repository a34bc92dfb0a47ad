#pragma once
// The zoom lens: an enlarged part of a large picture box around the pointer, in the
// calling window's PicZoom, with a red cross-hair on the point. The part shown moves only
// when the point leaves a central band of it.
#include <QRectF>

namespace lumeno {

class Form;
class PictureBox;

// Left and top of the part shown, in pixels of the source box; kept for the whole run
// and shared by every window that shows a lens.
struct OrigemZoom {
    float X = 0.0f;
    float Y = 0.0f;
};
inline OrigemZoom EstadoZoom;

// The part of the source a lens of zw x zh pixels shows at factor f for the point (px, py)
// in source pixels, on a source of largSrc x altSrc pixels; moves origem as the lens does.
QRectF CalcOrigemZoom(OrigemZoom& origem, double px, double py, double zw, double zh, double f, double banda,
                      double largSrc, double altSrc);

// Draws the lens of form (its CntPaZoom, CntPaFator and PicZoom) for the point (x, y) in
// the source's scale. Nothing while CntPaZoom is hidden.
void DrawZoom(Form& form, PictureBox& fonte, double x, double y, bool cruz, double banda);

}  // namespace lumeno
