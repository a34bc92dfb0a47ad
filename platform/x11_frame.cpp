#include "platform/x11_frame.h"

#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>

namespace lumeno {
namespace {
xcb_atom_t Atomo(xcb_connection_t* c, const char* nome) {
    xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(nome), nome), nullptr);
    if (!a) return XCB_ATOM_NONE;
    const xcb_atom_t r = a->atom;
    std::free(a);
    return r;
}
}  // namespace

bool GerenciadorJanelasX11() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11) return false;
    xcb_connection_t* c = x11->connection();
    static const xcb_atom_t atomo = Atomo(c, "_NET_SUPPORTING_WM_CHECK");
    if (atomo == XCB_ATOM_NONE) return false;
    const xcb_setup_t* setup = xcb_get_setup(c);
    bool tem = false;
    for (auto it = xcb_setup_roots_iterator(setup); it.rem > 0 && !tem; xcb_screen_next(&it)) {
        xcb_get_property_reply_t* p =
            xcb_get_property_reply(c, xcb_get_property(c, 0, it.data->root, atomo, XCB_ATOM_WINDOW, 0, 1), nullptr);
        tem = p && p->type == XCB_ATOM_WINDOW && xcb_get_property_value_length(p) == 4;
        std::free(p);
    }
    return tem;
}

bool MargensMolduraX11(QWindow* janela, QMargins& m) {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !janela || !janela->handle()) return false;
    xcb_connection_t* c = x11->connection();
    static const xcb_atom_t atomo = Atomo(c, "_NET_FRAME_EXTENTS");
    if (atomo == XCB_ATOM_NONE) return false;
    const auto id = static_cast<xcb_window_t>(janela->winId());
    xcb_get_property_reply_t* p =
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, atomo, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    bool ok = false;
    if (p && p->type == XCB_ATOM_CARDINAL && p->format == 32 && xcb_get_property_value_length(p) == 16) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(p));
        // left, right, top, bottom
        m = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
        ok = true;
    }
    std::free(p);
    return ok;
}

}  // namespace lumeno
