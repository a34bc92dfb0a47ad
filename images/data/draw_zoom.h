#pragma once
// The zoom lens: an enlarged part of a large picture box around the pointer, in the
// calling window's PicZoom, with a red cross-hair on the point. The part shown moves only
// when the point leaves a central band of it.
#include <QLineF>
#include <QRectF>
#include <QString>
#include <array>

#include "base/globals.h"

class QImage;

namespace lumeno {

class Form;
class Panel;
class PictureBox;
class Picbuf;

// The lens's origin is EstadoZoom (base/globals.h).

// The part of the source a lens of zw x zh pixels shows at factor f for the point (px, py)
// in source pixels, on a source of largSrc x altSrc pixels; moves origem as the lens does.
QRectF CalcOrigemZoom(OrigemZoom& origem, double px, double py, double zw, double zh, double f, double banda,
                      double largSrc, double altSrc);

// The factor of a caption such as "2.0x" or "2,5x": its first three characters, with "." or
// "," as the decimal sign; 0 when they are no number.
double FatorZoom(const QString& caption);

// The cross-hair's four strokes around (cx, cy), in the lens's scale, for factor f: each
// starts 25 f from the centre and runs 60 f outwards (right, left, down, up).
std::array<QLineF, 4> TracosCruz(double cx, double cy, double f);

// The lens's three controls of the calling window.
struct ControlesZoom {
    Panel* CntPaZoom = nullptr;
    Panel* CntPaFator = nullptr;
    PictureBox* PicZoom = nullptr;
};
// Found by name in a window; a missing one stays null (and the lens draws nothing).
ControlesZoom ControlesZoomDe(Form& form);

// What the lens reads of the source: its picture, its size in twips and its scale.
struct FonteZoom {
    const QImage* Imagem = nullptr;
    double Width = 0, Height = 0;
    double ScaleLeft = 0, ScaleTop = 0, ScaleWidth = 0, ScaleHeight = 0;
};
FonteZoom FonteZoomDe(PictureBox& fonte);
// An image buffer's scale is its inner area in pixels.
FonteZoom FonteZoomDe(const Picbuf& fonte);

// Draws the lens into c.PicZoom for the point (x, y) in the source's scale. Nothing while
// CntPaZoom is hidden, a control is missing or the factor is not above 0.
void DrawZoom(const ControlesZoom& c, const FonteZoom& fonte, double x, double y, bool cruz, double banda);

// Draws the lens of form (its CntPaZoom, CntPaFator and PicZoom) for the point (x, y) in
// the source's scale. Nothing while CntPaZoom is hidden.
void DrawZoom(Form& form, PictureBox& fonte, double x, double y, bool cruz, double banda);

}  // namespace lumeno
