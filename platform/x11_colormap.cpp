/*
 * Moves windows that use their screen's root visual onto that screen's default colormap. An event
 * filter on the application handles a window as its native surface is created, and installing the
 * filter also handles those that already have one. Both ways lead to the same check, which reads
 * the window's attributes from the server and writes only if the colormap differs; the query at
 * the end uses the same lookup without changing anything.
 */
#include "platform/x11_colormap.h"

#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>
#include <cstdlib>
#include <xcb/xcb.h>

namespace lumeno {
namespace {

xcb_connection_t* ConexaoX() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The screen whose root visual the window uses, or none (another visual, or no answer).
const xcb_screen_t* TelaDoVisual(xcb_connection_t* c, xcb_window_t w, xcb_colormap_t& atual) {
    // Waits for the server's answer. The reply is the caller's to free, so both fields are copied
    // out first.
    xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
    if (!a) return nullptr;
    const xcb_visualid_t visual = a->visual;
    atual = a->colormap;
    std::free(a);
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem; xcb_screen_next(&it))
        if (it.data->root_visual == visual) return it.data;
    return nullptr;
}

void AjustarColormap(xcb_connection_t* c, xcb_window_t w) {
    xcb_colormap_t atual = 0;
    const xcb_screen_t* tela = TelaDoVisual(c, w, atual);
    // X refuses a colormap made for another visual, so a window with no matching screen is left
    // alone.
    if (!tela || atual == tela->default_colormap) return;
    const uint32_t valor = tela->default_colormap;
    xcb_change_window_attributes(c, w, XCB_CW_COLORMAP, &valor);
    // The request would otherwise wait in xcb's output buffer.
    xcb_flush(c);
}

class FiltroColormap : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override {
        // The native window exists from this event on, so winId() has an id to give.
        if (e->type() == QEvent::PlatformSurface &&
            static_cast<QPlatformSurfaceEvent*>(e)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceCreated) {
            if (auto* w = qobject_cast<QWindow*>(obj))
                if (xcb_connection_t* c = ConexaoX()) AjustarColormap(c, static_cast<xcb_window_t>(w->winId()));
        }
        // False lets the event go on to its window.
        return false;
    }
};

}  // namespace

void InstalarColormapPadrao() {
    static FiltroColormap* filtro = nullptr;
    xcb_connection_t* c = ConexaoX();
    if (filtro || !c) return;
    filtro = new FiltroColormap(qApp);
    qApp->installEventFilter(filtro);
    // Windows made before: set now.
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle()) AjustarColormap(c, static_cast<xcb_window_t>(w->winId()));
}

bool UsaColormapPadrao(unsigned long janela) {
    xcb_connection_t* c = ConexaoX();
    if (!c) return true;
    xcb_colormap_t atual = 0;
    const xcb_screen_t* tela = TelaDoVisual(c, static_cast<xcb_window_t>(janela), atual);
    return !tela || atual == tela->default_colormap;
}

}  // namespace lumeno
