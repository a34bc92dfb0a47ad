/*
 * Works out which part of a source picture the lens shows and paints it enlarged, with a cross on
 * the point if asked. DrawZoom turns the point into source pixels, CalcOrigemZoom moves the shared
 * origin just enough to keep it inside the central band, and both the picture and the cross are
 * then placed from that updated origin.
 */
#include "images/draw_zoom.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "base/controls.h"
#include "base/numbers.h"
#include "platform/surface.h"
#include "shell/globals.h"

namespace lumeno {

namespace {
// Raises v to lo, then lowers it to hi.
double Limitar(double v, double lo, double hi) { return std::min(std::max(v, lo), hi); }
// Halves go to the even number in the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int ArredPar(double v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

QRectF CalcOrigemZoom(OrigemZoom& o, double px, double py, double zw, double zh, double f, double banda,
                      double largSrc, double altSrc) {
    const double sw = zw / f, sh = zh / f;
    const double lo = 0.5 - banda / 2, hi = 0.5 + banda / 2;
    // With sw 100, banda 0.2 and px 500 the left edge is held to 440..460: an origin of 450 stays,
    // one of 400 moves to 440.
    double ox = Limitar(o.X, px - hi * sw, px - lo * sw);
    double oy = Limitar(o.Y, py - hi * sh, py - lo * sh);
    // The source's edges come after the band and win over it, so near an edge the point may leave
    // the band.
    ox = Limitar(ox, 0, largSrc - sw - 4);
    oy = Limitar(oy, 0, altSrc - sh - 4);
    o.X = static_cast<float>(ox);
    o.Y = static_cast<float>(oy);
    return QRectF(ArredPar(o.X + 0.55), ArredPar(o.Y + 0.55), ArredPar(sw), ArredPar(sh));
}

void DrawZoom(Form& form, PictureBox& fonte, double x, double y, bool cruz, double banda) {
    auto* painel = form.findChild<Panel*>("CntPaZoom");
    auto* fator = form.findChild<Panel*>("CntPaFator");
    auto* zoom = form.findChild<PictureBox*>("PicZoom");
    if (painel == nullptr || fator == nullptr || zoom == nullptr || !painel->Visible()) return;
    const double f = ValSng(fator->Caption().left(3));
    if (!(f > 0)) return;
    const double zw = zoom->Width() / TwipsX - 2, zh = zoom->Height() / TwipsY - 2;
    Surface& s = fonte.Sup();
    const double px = (x - s.ScaleLeft()) * (fonte.Width() - 30) / s.ScaleWidth() / TwipsX;
    const double py = (y - s.ScaleTop()) * (fonte.Height() - 30) / s.ScaleHeight() / TwipsY;
    const QRectF src = CalcOrigemZoom(EstadoZoom, px, py, zw, zh, f, banda, fonte.Width() / TwipsX,
                                      fonte.Height() / TwipsY);
    const double sw = zw / f, sh = zh / f;
    Surface& z = zoom->Sup();
    {
        // The painter ends with this block, before the cross is drawn through the box's surface.
        QImage& destino = zoom->Imagem();
        QPainter p(&destino);
        p.drawImage(QRectF(0, 0, ArredPar(zw), ArredPar(zh)), fonte.Imagem(), src);
    }
    if (cruz) {
        const double cx = z.ScaleLeft() + (px - EstadoZoom.X) * z.ScaleWidth() / sw;
        const double cy = z.ScaleTop() + (py - EstadoZoom.Y) * z.ScaleHeight() / sh;
        z.DrawWidth = static_cast<int16_t>(ArredPar(f));
        z.ForeColor = 255;
        const double g = 25 * f, c = 60 * f;
        z.Line(cx + g, cy, cx + g + c, cy);
        z.Line(cx - g, cy, cx - g - c, cy);
        z.Line(cx, cy + g, cx, cy + g + c);
        z.Line(cx, cy - g, cx, cy - g - c);
    }
    zoom->update();
}

}  // namespace lumeno
