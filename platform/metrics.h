#pragma once
// System metrics of the window frames, fixed as on the original's usual display, and
// the screen's size (the primary screen, or a size fixed by tests).
#include <QMargins>
#include <QRect>
#include <QRectF>
#include <QSize>

namespace lumeno {

// Pixels of a caption bar, a one-line menu bar and a sizing frame.
constexpr int AltCaptionPx = 19;
constexpr int AltMenuPx = 19;
constexpr int LargMolduraPx = 4;

// The frame of the family's platform around a window's client area, in pixels: the caption bar
// and a border all round; none for a window without a border (border style 0).
QMargins MolduraPlataformaPx(int borderStyle);

// The screen's area for windows: the primary screen less what panels and docks keep for
// themselves (its origin need not be 0, 0); the whole fixed screen for tests. Windows that
// clamp or centre themselves keep their frames within it.
QRect AreaTelaPx();
// The same in twips.
QRectF AreaTela();

namespace MetricasTeste {
void FixarTela(int larguraPx, int alturaPx);  // tests: a screen of this size
void LiberarTela();
}  // namespace MetricasTeste

}  // namespace lumeno
