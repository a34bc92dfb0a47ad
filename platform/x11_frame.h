#pragma once
// The frame an X window manager draws around a window.
#include <QMargins>

class QWindow;

namespace lumeno {

// The frame's margins around the window's client area as the window manager states them
// (_NET_FRAME_EXTENTS); false while it has stated none (not framed yet, no window manager, or
// not on X).
bool MargensMolduraX11(QWindow* janela, QMargins& m);

// A window manager runs on the X display (it names itself on the root window,
// _NET_SUPPORTING_WM_CHECK); false off X.
bool GerenciadorJanelasX11();

}  // namespace lumeno
