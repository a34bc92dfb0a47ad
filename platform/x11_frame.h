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
// answer stands for a window's frame until the manager has framed one); a notice of the window's
// place the manager sends before it answers, while the window is not shown, is not passed on
// to Qt. mudou runs with a window the manager frames anew (margins other than those it stated
// for it before), and mapeada with a window the X server has just mapped (under a window manager,
// once it has framed it), both from within the native event filter (they may only note it, or
// queue work). Installed once (a later call keeps the first); does nothing off X.
void VigiarMoldurasX11(std::function<void(QWindow*)> mudou, std::function<void(QWindow*)> mapeada);

// The margins around the window's client area the window manager last stated for it, kept by
// the watch (no request to the X server); false while it has stated none.
bool MargensMolduraX11(const QWindow* janela, QMargins& m);
// The margins it last stated for a framed window of those flags, of a fixed size or not (a
// manager frames windows of one kind alike), else for any framed window, else for the watch's
// own: those a framed window not framed yet will have, as far as anything tells; false while it
// has stated none. A frameless window's (the splash's) stand for no other.
bool UltimaMolduraX11(Qt::WindowFlags flags, bool tamanhoFixo, QMargins& m);
// Asks the X server once, without waiting for the manager, whether the manager has answered the
// frame request made for the window, or the watch's own, though the event loop has not brought
// the answer yet: one round trip. True when margins are known after it.
bool PerguntarMolduraX11(QWindow* janela);
// Where the X server holds the window's frame's corner now, on the root window, and the margins
// the window manager states for it now (none while it states none). The corner is the window's
// the manager framed it in, where it frames it so (its margins may be stated before or after it
// moves the client within a new frame); for a manager that draws around the window itself, the
// client's corner less those margins. A few round trips to the server. False off X or for a
// window not created.
bool LugarNoServidorX11(const QWindow* janela, QPoint& canto, QMargins& m);
// Whether the window's hints ask the window manager to place it by its frame's corner (north-west
// gravity) at canto, as Qt last wrote them: one round trip. False off X.
bool ColocadaPeloQuadroX11(const QWindow* janela, const QPoint& canto);
// Asks the X server (and the window manager) to put the window's frame's corner at canto on the
// root window, its size untouched: the corner itself where the window's hints ask the manager
// to place it by its frame (north-west gravity), else its client area at canto moved by the
// margins m. Qt learns the place from the notice that follows. Nothing off X.
void MoverNoServidorX11(const QWindow* janela, const QPoint& canto, const QMargins& m);

}  // namespace lumeno
