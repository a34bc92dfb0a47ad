#include "platform/x11_frame.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <xcb/xcb.h>

namespace lumeno {
namespace {
// The window's margins as the watch last read them.
constexpr char kPropMargens[] = "lumenoMargensX11";

xcb_connection_t* ConexaoX() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atomo(xcb_connection_t* c, const char* nome) {
    xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(nome), nome), nullptr);
    if (!a) return XCB_ATOM_NONE;
    const xcb_atom_t r = a->atom;
    std::free(a);
    return r;
}

// Asks the server for the margins the window manager states on the window now.
xcb_get_property_cookie_t PedirMargens(xcb_connection_t* c, xcb_atom_t atomo, xcb_window_t id) {
    return xcb_get_property(c, 0, id, atomo, XCB_ATOM_CARDINAL, 0, 4);
}

// The margins in the server's answer; false while the manager states none.
bool LerMargens(xcb_connection_t* c, xcb_get_property_cookie_t pedido, QMargins& m) {
    xcb_get_property_reply_t* p = xcb_get_property_reply(c, pedido, nullptr);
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

// Whether the window's hints (WM_NORMAL_HINTS, as Qt last wrote them) ask the manager to place
// it by its frame's corner: north-west gravity; with canto, at that corner. Flags first, the
// place next, the gravity 18th.
bool PeloQuadro(xcb_connection_t* c, xcb_window_t id, const QPoint* canto = nullptr) {
    constexpr uint32_t kLugarDado = (1u << 0) | (1u << 2), kGravidadeDada = 1u << 9;
    xcb_get_property_reply_t* h = xcb_get_property_reply(
        c, xcb_get_property(c, 0, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18), nullptr);
    bool r = false;
    if (h && h->format == 32 && xcb_get_property_value_length(h) >= 18 * 4) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(h));
        r = (v[0] & kGravidadeDada) && v[17] == XCB_GRAVITY_NORTH_WEST;
        if (canto)
            r = r && (v[0] & kLugarDado) && QPoint(int(int32_t(v[1])), int(int32_t(v[2]))) == *canto;
    }
    std::free(h);
    return r;
}

// Windows of one kind: their flags, and whether their size is fixed.
using Tipo = std::pair<int, bool>;
Tipo TipoDe(Qt::WindowFlags flags, bool tamanhoFixo) { return {int(flags), tamanhoFixo}; }

// A window the manager draws no frame around (the splash): its margins stand for no other's.
bool SemMoldura(const QWindow* w) {
    const Qt::WindowType t = w->type();
    return w->flags().testFlag(Qt::FramelessWindowHint) || t == Qt::SplashScreen || t == Qt::Popup || t == Qt::ToolTip;
}

QWindow* JanelaDe(xcb_window_t id) {
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle() && static_cast<xcb_window_t>(w->winId()) == id) return w;
    return nullptr;
}

class VigiaMolduras : public QObject, public QAbstractNativeEventFilter {
public:
    VigiaMolduras(xcb_connection_t* c, std::function<void(QWindow*)> mudou, std::function<void(QWindow*)> mapeada)
        : QObject(qApp),
          c_(c),
          extensoes_(Atomo(c, "_NET_FRAME_EXTENTS")),
          pedido_(Atomo(c, "_NET_REQUEST_FRAME_EXTENTS")),
          mudou_(std::move(mudou)),
          mapeada_(std::move(mapeada)) {
        // A window of its own, never shown, asks the manager once what frame it draws: its
        // answer, taken when it comes, stands for a window's frame until the manager frames one.
        const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        sonda_ = xcb_generate_id(c_);
        const uint32_t mascara = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, sonda_, raiz, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mascara);
        PedirMoldura(sonda_);
    }

    xcb_atom_t Extensoes() const { return extensoes_; }

    // The margins last stated for a framed window, for a framed window of each kind, and for the
    // watch's own window.
    std::optional<QMargins> ultima, sonda;
    std::map<Tipo, QMargins> ultimas;

    // The manager's answers to the window's frame request and to the watch's, as the server
    // holds them now: both asked before either answer is read, one round trip.
    bool Perguntar(QWindow* w) {
        const xcb_get_property_cookie_t propria = PedirMargens(c_, extensoes_, static_cast<xcb_window_t>(w->winId()));
        std::optional<xcb_get_property_cookie_t> daSonda;
        if (sonda_ != XCB_WINDOW_NONE) daSonda = PedirMargens(c_, extensoes_, sonda_);
        QMargins m;
        const bool achou = LerMargens(c_, propria, m);
        if (achou) (void)Guardar(w, m);
        if (daSonda && LerMargens(c_, *daSonda, m)) sonda = m;
        return achou || ultima || sonda;
    }

    bool nativeEventFilter(const QByteArray& tipo, void* msg, qintptr*) override {
        if (tipo != "xcb_generic_event_t" || extensoes_ == XCB_ATOM_NONE) return false;
        auto* ev = static_cast<xcb_generic_event_t*>(msg);
        // A window manager may answer the frame request with a notice of a model frame (openbox:
        // at the screen's corner) before it states the margins: that is not the window's place.
        // The request is answered once the margins come, or by the window's show at the latest.
        if ((ev->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY && (ev->response_type & 0x80))
            return pedidos_.count(reinterpret_cast<xcb_configure_notify_event_t*>(ev)->window) > 0;
        if ((ev->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            pedidos_.erase(reinterpret_cast<xcb_map_notify_event_t*>(ev)->window);
            // Qt hands the notices read before it (the window's place) on to the window before
            // any of the program's code runs again.
            if (QWindow* w = JanelaDe(reinterpret_cast<xcb_map_notify_event_t*>(ev)->window); w && mapeada_) mapeada_(w);
            return false;
        }
        if ((ev->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        auto* p = reinterpret_cast<xcb_property_notify_event_t*>(ev);
        if (p->atom != extensoes_ || p->state != XCB_PROPERTY_NEW_VALUE) return false;
        pedidos_.erase(p->window);
        QMargins m;
        if (p->window == sonda_) {
            if (LerMargens(c_, PedirMargens(c_, extensoes_, sonda_), m)) sonda = m;
            xcb_destroy_window(c_, sonda_);
            xcb_flush(c_);
            sonda_ = XCB_WINDOW_NONE;
            return false;
        }
        QWindow* w = JanelaDe(p->window);
        if (!w || !LerMargens(c_, PedirMargens(c_, extensoes_, p->window), m)) return false;
        if (Guardar(w, m) && mudou_) mudou_(w);
        return false;
    }

protected:
    // A new top-level window: the window manager is asked what frame it will draw. A window
    // about to be mapped: the notices of its place from here on are its framing's (a manager
    // that never answers its frame request tells its place as it frames it).
    bool eventFilter(QObject* obj, QEvent* e) override {
        if (e->type() == QEvent::Show) {
            if (auto* w = qobject_cast<QWindow*>(obj); w && w->isTopLevel() && w->handle())
                pedidos_.erase(static_cast<xcb_window_t>(w->winId()));
            return false;
        }
        if (e->type() != QEvent::PlatformSurface) return false;
        auto* w = qobject_cast<QWindow*>(obj);
        if (!w || !w->isTopLevel() || pedido_ == XCB_ATOM_NONE) return false;
        const auto tipo = static_cast<QPlatformSurfaceEvent*>(e)->surfaceEventType();
        if (tipo == QPlatformSurfaceEvent::SurfaceCreated)
            PedirMoldura(static_cast<xcb_window_t>(w->winId()));
        else if (tipo == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
            pedidos_.erase(static_cast<xcb_window_t>(w->winId()));
        return false;
    }

private:
    // Keeps the margins stated for the window; true when it is framed anew (they changed from
    // margins stated for it before).
    bool Guardar(QWindow* w, const QMargins& m) {
        if (!SemMoldura(w)) {
            ultima = m;
            ultimas[TipoDe(w->flags(), w->minimumSize() == w->maximumSize())] = m;
        }
        const QVariant antes = w->property(kPropMargens);
        if (antes.isValid() && antes.value<QMargins>() == m) return false;
        w->setProperty(kPropMargens, QVariant::fromValue(m));
        return antes.isValid();
    }

    void PedirMoldura(xcb_window_t id) {
        const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = id;
        ev.type = pedido_;
        xcb_send_event(c_, 0, raiz, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&ev));
        xcb_flush(c_);
        pedidos_.insert(id);
    }

    xcb_connection_t* c_;
    xcb_atom_t extensoes_, pedido_;
    std::function<void(QWindow*)> mudou_, mapeada_;
    // Windows whose frame request is not answered yet.
    std::set<xcb_window_t> pedidos_;
    xcb_window_t sonda_ = XCB_WINDOW_NONE;
};

VigiaMolduras* g_vigia = nullptr;
}  // namespace

void VigiarMoldurasX11(std::function<void(QWindow*)> mudou, std::function<void(QWindow*)> mapeada) {
    xcb_connection_t* c = ConexaoX();
    if (g_vigia || !c) return;
    g_vigia = new VigiaMolduras(c, std::move(mudou), std::move(mapeada));
    QObject::connect(g_vigia, &QObject::destroyed, [] { g_vigia = nullptr; });
    QCoreApplication::instance()->installNativeEventFilter(g_vigia);
    qApp->installEventFilter(g_vigia);
}

bool MargensMolduraX11(const QWindow* janela, QMargins& m) {
    if (!janela) return false;
    const QVariant v = janela->property(kPropMargens);
    if (!v.isValid()) return false;
    m = v.value<QMargins>();
    return true;
}

bool UltimaMolduraX11(Qt::WindowFlags flags, bool tamanhoFixo, QMargins& m) {
    if (!g_vigia) return false;
    const auto it = g_vigia->ultimas.find(TipoDe(flags, tamanhoFixo));
    const std::optional<QMargins> r = it != g_vigia->ultimas.end() ? it->second
                                      : g_vigia->ultima            ? g_vigia->ultima
                                                                   : g_vigia->sonda;
    if (!r) return false;
    m = *r;
    return true;
}

bool PerguntarMolduraX11(QWindow* janela) {
    if (!g_vigia || !janela || !janela->handle() || !ConexaoX()) return false;
    return g_vigia->Perguntar(janela);
}

bool LugarNoServidorX11(const QWindow* janela, QPoint& canto, QMargins& m) {
    xcb_connection_t* c = ConexaoX();
    if (!c || !g_vigia || !janela || !janela->handle()) return false;
    auto id = static_cast<xcb_window_t>(janela->winId());
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // All three asked before any answer is read: one round trip.
    const xcb_query_tree_cookie_t arvore = xcb_query_tree(c, id);
    const xcb_translate_coordinates_cookie_t lugar = xcb_translate_coordinates(c, id, raiz, 0, 0);
    const xcb_get_property_cookie_t margens = PedirMargens(c, g_vigia->Extensoes(), id);
    xcb_query_tree_reply_t* a = xcb_query_tree_reply(c, arvore, nullptr);
    xcb_translate_coordinates_reply_t* r = xcb_translate_coordinates_reply(c, lugar, nullptr);
    if (!LerMargens(c, margens, m)) m = QMargins();
    const bool ok = a && r;
    xcb_window_t pai = XCB_WINDOW_NONE;
    if (ok) {
        canto = QPoint(r->dst_x, r->dst_y) - QPoint(m.left(), m.top());
        pai = a->parent;
    }
    std::free(a);
    std::free(r);
    if (!ok) return false;
    // Framed in a window of the manager's: the corner of the one on the root window.
    for (int i = 0; i < 8 && pai != raiz && pai != XCB_WINDOW_NONE; ++i) {
        id = pai;
        a = xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr);
        pai = a ? a->parent : xcb_window_t(XCB_WINDOW_NONE);
        std::free(a);
    }
    if (pai != raiz || id == static_cast<xcb_window_t>(janela->winId())) return true;
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    if (g) canto = QPoint(g->x, g->y);
    std::free(g);
    return true;
}

bool ColocadaPeloQuadroX11(const QWindow* janela, const QPoint& canto) {
    xcb_connection_t* c = ConexaoX();
    return c && janela && janela->handle() && PeloQuadro(c, static_cast<xcb_window_t>(janela->winId()), &canto);
}

void MoverNoServidorX11(const QWindow* janela, const QPoint& canto, const QMargins& m) {
    xcb_connection_t* c = ConexaoX();
    if (!c || !janela || !janela->handle()) return;
    const auto id = static_cast<xcb_window_t>(janela->winId());
    // Qt rewrites the hints as it places the window, by its frame or by its client.
    const QPoint p = PeloQuadro(c, id) ? canto : canto + QPoint(m.left(), m.top());
    const uint32_t v[2] = {uint32_t(int32_t(p.x())), uint32_t(int32_t(p.y()))};
    xcb_configure_window(c, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, v);
    xcb_flush(c);
}

}  // namespace lumeno
