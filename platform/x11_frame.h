#pragma once
// The frame an X window manager draws around a window.
#include <QMargins>

class QWindow;

namespace lumeno {

// The frame's margins around the window's client area as the window manager states them
// (_NET_FRAME_EXTENTS); false while it has stated none (not framed yet, no window manager, or
// not on X).
bool MargensMolduraX11(QWindow* janela, QMargins& m);

}  // namespace lumeno
