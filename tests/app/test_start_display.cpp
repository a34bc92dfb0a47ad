// An ordinary start on a real display under openbox (its default theme and a theme of thick
// frames), as the program starts: the splash, then the main window; once the list is shown, the
// record card, then the image record and the image report opened from it. Each window is mapped
// at the place and size its code gives it, and nothing asks the X server for another place or
// size after its map.
// A copy of this test program runs each start as a child on the display, every core kept busy.
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <optional>
#include <xcb/xcb.h>

#include "app/TBase.h"
#include "app/startup.h"
#include "imagereport/windows/FchImg4.h"
#include "platform/metrics.h"
#include "tela_x.h"
#include "window_openers.h"

namespace lumeno::teste {
namespace {

QString Ret(const QRect& r) {
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// What the X server held of each window of the process when it was last mapped (its client
// area, the frame around it), and the notices of its place and size the process got after.
// Under a window manager each request of a shown window's place or size ends in such a notice.
class Mapas : public QAbstractNativeEventFilter {
public:
    struct Mapa {
        QRect cliente, moldura;
        QStringList depois;  // the notices after the map
    };
    Mapas() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~Mapas() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    Mapas(const Mapas&) = delete;
    Mapas& operator=(const Mapas&) = delete;

    bool nativeEventFilter(const QByteArray& tipo, void* msg, qintptr*) override {
        if (tipo != "xcb_generic_event_t") return false;
        auto* ev = static_cast<xcb_generic_event_t*>(msg);
        if ((ev->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const xcb_window_t id = reinterpret_cast<xcb_map_notify_event_t*>(ev)->window;
            // Asked before the process makes any request after the map: it has not seen it yet.
            if (QWidget* w = QWidget::find(id)) mapas_[id] = {RetanguloNoServidor(w), MolduraNoServidor(w), {}};
        }
        if ((ev->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY) {
            auto* n = reinterpret_cast<xcb_configure_notify_event_t*>(ev);
            if (auto it = mapas_.find(n->window); it != mapas_.end())
                it->second.depois << QStringLiteral("%1x%2 at %3,%4%5")
                                         .arg(n->width)
                                         .arg(n->height)
                                         .arg(n->x)
                                         .arg(n->y)
                                         .arg(ev->response_type & 0x80 ? " (sent)" : "");
        }
        return false;
    }
    const Mapa* De(QWidget* w) const {
        const auto it = mapas_.find(static_cast<xcb_window_t>(w->winId()));
        return it == mapas_.end() ? nullptr : &it->second;
    }

private:
    std::map<xcb_window_t, Mapa> mapas_;
};

// A question to the window manager, asked now, and its answer: the manager has handled every
// request that came before it by then (asked of a window of its own, never shown: what frame
// it would draw around it).
bool Cercar() {
    xcb_connection_t* c = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    auto atomo = [c](const char* nome) {
        xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, strlen(nome), nome), nullptr);
        const xcb_atom_t r = a ? a->atom : XCB_ATOM_NONE;
        std::free(a);
        return r;
    };
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_window_t j = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, j, raiz, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = j;
    ev.type = atomo("_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, raiz, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&ev));
    xcb_flush(c);
    const xcb_atom_t extensoes = atomo("_NET_FRAME_EXTENTS");
    const bool respondeu = QTest::qWaitFor(
        [&] {
            xcb_get_property_reply_t* p =
                xcb_get_property_reply(c, xcb_get_property(c, 0, j, extensoes, XCB_ATOM_CARDINAL, 0, 4), nullptr);
            const bool tem = p && xcb_get_property_value_length(p) == 16;
            std::free(p);
            return tem;
        },
        20000);
    xcb_destroy_window(c, j);
    xcb_flush(c);
    return respondeu;
}

class InicioComumFilho : public VarreduraTeste {
protected:
    // The window shown, looked at by the kit after its map (queued before its exposure) and
    // every request made so far answered: where it stays. It was mapped at that frame and size,
    // with no notice of another place or size since; its code's corner, when given, is the
    // frame's. One line tells what the server held at its map and holds now.
    void Ver(const char* rotulo, Form& w, std::optional<QPoint> codigo = std::nullopt) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.windowHandle(), 20000)) << rotulo << " was never shown";
        QCoreApplication::processEvents();
        ASSERT_TRUE(Cercar()) << "the window manager did not answer";
        const QRect moldura = MolduraAssentada(&w), cliente = RetanguloNoServidor(&w);
        const Mapas::Mapa* m = mapas_.De(&w);
        ASSERT_NE(m, nullptr) << rotulo << " was never mapped";
        std::cout << rotulo << ": at its map frame " << Ret(m->moldura).toStdString() << ", client "
                  << Ret(m->cliente).toStdString() << "; now frame " << Ret(moldura).toStdString() << ", client "
                  << Ret(cliente).toStdString() << "; notices after its map: " << m->depois.size() << " "
                  << m->depois.join(", ").toStdString();
        if (codigo) std::cout << "; its code's corner " << codigo->x() << "," << codigo->y();
        std::cout << std::endl;
        EXPECT_EQ(m->depois.join(", ").toStdString(), "")
            << rotulo << ": asked for another place or size after its map";
        EXPECT_EQ(Ret(m->moldura).toStdString(), Ret(moldura).toStdString()) << rotulo << ": its frame at its map";
        EXPECT_EQ(Ret(m->cliente).toStdString(), Ret(cliente).toStdString()) << rotulo << ": its client at its map";
        EXPECT_EQ(cliente.size(), w.size()) << rotulo << ": the server holds another size than its code's";
        EXPECT_EQ(QPoint(Px(w.Left()), Px(w.Top())), moldura.topLeft()) << rotulo << ": its place read by its code";
        if (codigo)
            EXPECT_EQ(m->moldura.topLeft(), *codigo)
                << rotulo << ": its frame at its map at " << m->moldura.x() << "," << m->moldura.y()
                << ", its code's corner " << codigo->x() << "," << codigo->y();
    }

    Mapas mapas_;
};

TEST_F(InicioComumFilho, ChildEntry) {
    if (qEnvironmentVariableIsEmpty("LUMENO_INICIO_COMUM")) GTEST_SKIP();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    Montar({PacS(1, 1, "MARIA LIMA"), PacS(2, 2, "JOSE SOUZA")});
    qputenv("LUMENO_DIRPROG", prog_.toUtf8());
    // A window the start opens beyond the main window is closed, and told.
    ModalTeste::FecharSemAcao(true);
    bool visto = false;
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto* t = dynamic_cast<TBase*>(&d);
        ASSERT_NE(t, nullptr) << "the start opened " << d.objectName().toStdString() << " first";
        visto = true;
        EXPECT_TRUE(QTest::qWaitFor([&] { return t->ContadorAtivacao() > 0; }, 20000)) << "never activated";
        // Centred on the screen's area for windows by its load, frame and all.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint codigo(area.left() + (area.width() - Px(t->Width())) / 2,
                            area.top() + (area.height() - Px(t->Height()) - 28) / 2);
        Ver("MAIN", *t, codigo);
        EXPECT_EQ(
            AbrirEVer(*t, DoMenu("FchCad", &TBase::MnFchCad), [&](QDialog& c) { Ver("CARD", static_cast<Form&>(c)); }),
            "FchCad");
        // The image report opens from the image record, the run's first sizable window after
        // the main window.
        EXPECT_EQ(AbrirEVer(*t, DoLaudo("FchImg4", {}, [&](QDialog& r) { Ver("RECORD", static_cast<Form&>(r)); }),
                            [&](QDialog& l) {
                                auto& laudo = static_cast<FchImg4&>(l);
                                EXPECT_TRUE(QTest::qWaitFor([&] { return !laudo.Estado().PrimAtivacao; }, 20000))
                                    << "the image report was never activated";
                                Ver("REPORT", laudo);
                            }),
                  "FchImg4");
        // The main window, after both.
        Ver("MAIN", *t, codigo);
        SairPrograma();
    });
    EXPECT_EQ(Main(*qApp), 0);
    EXPECT_TRUE(visto) << "the main window never opened";
    EXPECT_EQ(ModalTeste::Fechadas(), 0) << "the start opened other windows";
}

// The passes: openbox's default theme and a theme of thick frames; a child for each start
// (10 by default, LUMENO_INICIOS to run another number).
class InicioComum : public ::testing::TestWithParam<bool> {};

TEST_P(InicioComum, EachWindowIsMappedAtItsPlaceAndSizeAndNeverMovedAfter) {
    ServidorX x;
    QString erro;
    ASSERT_TRUE(x.Iniciar("1280x1024", erro)) << erro.toStdString();
    GerenciadorJanelas gerenciador;
    OpcoesGerenciador op;
    op.espesso = GetParam();
    ASSERT_TRUE(gerenciador.Iniciar(x.Display(), erro, op)) << erro.toStdString();
    const NucleosOcupados ocupados;
    const int n =
        std::max(1, qEnvironmentVariableIsSet("LUMENO_INICIOS") ? qEnvironmentVariableIntValue("LUMENO_INICIOS") : 10);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE("start " + std::to_string(i + 1));
        const RodadaFilho r =
            RodarFilho(x.Display(), "InicioComumFilho.ChildEntry", {{"LUMENO_INICIO_COMUM", "1"}}, 120000);
        for (const QString& l : r.saida.split('\n'))
            if (l.startsWith("MAIN: ") || l.startsWith("CARD: ") || l.startsWith("RECORD: ") || l.startsWith("REPORT: "))
                std::cout << "start " << i + 1 << ": " << l.toStdString() << std::endl;
        EsperarFilhoPassou(r);
    }
}

INSTANTIATE_TEST_SUITE_P(Temas, InicioComum, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "OpenboxThick" : "Openbox");
                         });

}  // namespace
}  // namespace lumeno::teste
