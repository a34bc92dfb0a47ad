/*
 * Draws an enlarged cut of a source picture into a lens and, if asked, a cross-hair on the point.
 * Both kinds of source are reduced to a FonteZoom, the point is converted to source pixels, and
 * CalcOrigemZoom picks the cut. Its origin stays in EstadoZoom between calls, so each cut depends
 * on the one before, and the cross-hair must be placed after the origin has moved.
 */
#include "images/data/draw_zoom.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "base/globals.h"
#include "kit/controls.h"
#include "platform/pictures/picbuf.h"
#include "platform/surface.h"

namespace lumeno {

namespace {
// Raises v to lo, then lowers it to hi.
double Limitar(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }
// In the default rounding mode a half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int ArredPar(double v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

QRectF CalcOrigemZoom(OrigemZoom& o, double px, double py, double zw, double zh, double f, double banda,
                      double largSrc, double altSrc) {
    const double sw = zw / f, sh = zh / f;
    const double lo = 0.5 - banda / 2, hi = 0.5 + banda / 2;
    // Keeps the point between the fractions lo and hi of the lens, moving the origin no more than
    // needed. With sw = 100, banda = 0.5 and px = 300 the origin may lie from 225 to 275, so an
    // old 200 becomes 225 and an old 240 stays.
    double ox = Limitar(o.X, px - hi * sw, px - lo * sw);
    double oy = Limitar(o.Y, py - hi * sh, py - lo * sh);
    // The source's edges come after the band and win over it, so near an edge the point may leave
    // the band. The upper limit is applied last: a source narrower than sw + 4 gives a negative
    // origin.
    ox = Limitar(ox, 0, largSrc - sw - 4);
    oy = Limitar(oy, 0, altSrc - sh - 4);
    o.X = static_cast<float>(ox);
    o.Y = static_cast<float>(oy);
    return QRectF(ArredPar(o.X + 0.55), ArredPar(o.Y + 0.55), ArredPar(sw), ArredPar(sh));
}

double FatorZoom(const QString& caption) {
    // The callers write the factor with the locale's decimal sign; either sign reads.
    QString t = caption.left(3).trimmed();
    t.replace(',', '.');
    bool ok = false;
    const double f = t.toDouble(&ok);
    return ok && std::isfinite(f) ? f : 0.0;
}

std::array<QLineF, 4> TracosCruz(double cx, double cy, double f) {
    const double g = 25 * f, c = 60 * f;
    return {QLineF(cx + g, cy, cx + g + c, cy), QLineF(cx - g, cy, cx - g - c, cy),
            QLineF(cx, cy + g, cx, cy + g + c), QLineF(cx, cy - g, cx, cy - g - c)};
}

ControlesZoom ControlesZoomDe(Form& form) {
    return {form.findChild<Panel*>("CntPaZoom"), form.findChild<Panel*>("CntPaFator"),
            form.findChild<PictureBox*>("PicZoom")};
}

FonteZoom FonteZoomDe(PictureBox& fonte) {
    Surface& s = fonte.Sup();
    return {&fonte.Imagem(), fonte.Width(), fonte.Height(), s.ScaleLeft(), s.ScaleTop(), s.ScaleWidth(),
            s.ScaleHeight()};
}

FonteZoom FonteZoomDe(const Picbuf& fonte) {
    const double w = fonte.WidthTw(), h = fonte.HeightTw();
    return {&fonte.Imagem(), w, h, 0, 0, (w - 30) / TwipsX, (h - 30) / TwipsY};
}

void DrawZoom(const ControlesZoom& c, const FonteZoom& fonte, double x, double y, bool cruz, double banda) {
    if (c.CntPaZoom == nullptr || c.CntPaFator == nullptr || c.PicZoom == nullptr || fonte.Imagem == nullptr ||
        !c.CntPaZoom->Visible())
        return;
    // A factor of 0 or below would divide by zero: no lens.
    const double f = FatorZoom(c.CntPaFator->Caption());
    if (!(f > 0) || !(fonte.ScaleWidth != 0) || !(fonte.ScaleHeight != 0)) return;
    PictureBox* zoom = c.PicZoom;
    const double zw = zoom->Width() / TwipsX - 2, zh = zoom->Height() / TwipsY - 2;
    // From the source's scale to pixels. For a Picbuf the scale is already (Width - 30) / TwipsX,
    // so x comes out unchanged.
    const double px = (x - fonte.ScaleLeft) * (fonte.Width - 30) / fonte.ScaleWidth / TwipsX;
    const double py = (y - fonte.ScaleTop) * (fonte.Height - 30) / fonte.ScaleHeight / TwipsY;
    const QRectF src =
        CalcOrigemZoom(EstadoZoom, px, py, zw, zh, f, banda, fonte.Width / TwipsX, fonte.Height / TwipsY);
    const double sw = zw / f, sh = zh / f;
    Surface& z = zoom->Sup();
    {
        // The block ends this painter before the strokes are drawn, since a QImage takes one
        // active painter at a time.
        QImage& destino = zoom->Imagem();
        QPainter p(&destino);
        p.drawImage(QRectF(0, 0, ArredPar(zw), ArredPar(zh)), *fonte.Imagem, src);
    }
    if (cruz) {
        // The point's fraction of the cut, carried to the lens's scale: px = 300, origin 225 and
        // sw = 100 put it at 0.75 of ScaleWidth.
        const double cx = z.ScaleLeft() + (px - EstadoZoom.X) * z.ScaleWidth() / sw;
        const double cy = z.ScaleTop() + (py - EstadoZoom.Y) * z.ScaleHeight() / sh;
        z.DrawWidth = static_cast<int16_t>(ArredPar(f));
        z.ForeColor = 255;
        for (const QLineF& l : TracosCruz(cx, cy, f)) z.Line(l.x1(), l.y1(), l.x2(), l.y2());
    }
    zoom->update();
}

void DrawZoom(Form& form, PictureBox& fonte, double x, double y, bool cruz, double banda) {
    DrawZoom(ControlesZoomDe(form), FonteZoomDe(fonte), x, y, cruz, banda);
}

}  // namespace lumeno
