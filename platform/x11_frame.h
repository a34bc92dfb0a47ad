#pragma once
// The frame an X window manager draws around a window, and the window's state as it asks.
#include <QMargins>
#include <QPoint>
#include <Qt>
#include <functional>

class QWindow;

namespace lumeno {

// From now on, keeps with each of the program's windows the frame margins the window manager
// states for it (_NET_FRAME_EXTENTS), read when it frames the window or changes them, and asks
// it for a new window's when the window is made (_NET_REQUEST_FRAME_EXTENTS), never waiting for
// the answer (the same is asked once for a window of its own when the watch starts, whose
// answer stands for the frame of a framed window before any is framed); a notice of the window's
// place the manager sends before it answers is not passed on to Qt. mudou runs with
// the window whose margins changed, from within the native event filter (it may only queue
// work); mapeada, from the event loop, with a window the X server has
// just mapped (under a window manager, once it has framed it). Installed once (a later call keeps
// the first); does nothing off X.
void VigiarMoldurasX11(std::function<void(QWindow*)> mudou, std::function<void(QWindow*)> mapeada);

// The margins around the window's client area the window manager last stated for it, kept by
// the watch (no request to the X server); false while it has stated none.
bool MargensMolduraX11(const QWindow* janela, QMargins& m);
// The margins it last stated for a framed window of those flags, of a fixed size or not (a
// manager frames windows of one kind alike), else for any framed window, else for the watch's
// own: those a framed window not framed yet will have, as far as anything tells; false while it
// has stated none. A frameless window's (the splash's) stand for no other.
bool UltimaMolduraX11(Qt::WindowFlags flags, bool tamanhoFixo, QMargins& m);
// For the first framed window of the run placed while the manager has stated no margins yet: the
// manager's answer to its frame request, or to the watch's, is waited for, at most limiteMs and
// without handling any event (a round trip to the X server each few milliseconds). Once in the
// run, and never without a window manager; true when margins are known after it.
bool EsperarMolduraX11(QWindow* janela, int limiteMs);
// Where the X server holds the window's client area now, on the root window, and the margins
// the window manager states for it now (none while it states none): one round trip to the
// server. False off X or for a window not created.
bool LugarNoServidorX11(const QWindow* janela, QPoint& cliente, QMargins& m);
// Asks the X server (and the window manager) to move the window's client area to p on the root
// window, its size untouched; Qt learns the place from the notice that follows. Nothing off X.
void MoverNoServidorX11(const QWindow* janela, const QPoint& p);

}  // namespace lumeno
