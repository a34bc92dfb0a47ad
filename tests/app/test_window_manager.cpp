// Windows on a real display (an X server of the test's own), bare, under openbox with its
// default theme and under openbox with a tall title bar (a 22-point title font), with every core
// kept busy: each window opens where it belongs (centred over the window it opens from), its
// client area holds every control it lays out whatever the title bar, the record card has no
// minimise button and is never minimised out of sight, and reading a window's place and size
// asks nothing of the X server. A copy of this test program runs each pass as a child on the
// display.
#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <poll.h>
#include <thread>
#include <xcb/xcb.h>

#include "app/CnfKdd.h"
#include "app/TBase.h"
#include "base/globals.h"
#include "base/msg.h"
#include "imagereport/windows/FchImg4.h"
#include "kit/modal.h"
#include "kit/msg_window.h"
#include "kit/positions.h"
#include "platform/metrics.h"
#include "platform/x11_frame.h"
#include "tela_x.h"
#include "tools/world/world.h"
#include "tracing/workspace/FchTra.h"
#include "window_openers.h"

namespace lumeno::teste {
namespace {

// The passes: 0 bare, 1 openbox, 2 openbox with a tall title bar; 3 to 5 the test's own managers
// (one that states margins only once it has mapped a window, one that answers late, one that
// keeps windows within its area).
int Modo() { return qEnvironmentVariableIntValue("LUMENO_JANELAS_MODO"); }
bool Openbox() { return Modo() == 1 || Modo() == 2; }

xcb_connection_t* Conexao() { return qApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

xcb_atom_t Atomo(xcb_connection_t* c, const char* nome) {
    xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(nome), nome), nullptr);
    const xcb_atom_t r = a ? a->atom : XCB_ATOM_NONE;
    std::free(a);
    return r;
}

// The 32-bit values of a property of the window.
std::vector<uint32_t> Propriedade(xcb_window_t w, const char* nome) {
    xcb_connection_t* c = Conexao();
    xcb_get_property_reply_t* p =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, Atomo(c, nome), XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
    std::vector<uint32_t> v;
    if (p && p->format == 32) {
        const auto* d = static_cast<const uint32_t*>(xcb_get_property_value(p));
        v.assign(d, d + xcb_get_property_value_length(p) / 4);
    }
    std::free(p);
    return v;
}

QString Ret(const QRect& r) {
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// The controls the window shows that reach outside its client area.
QStringList ForaDoCliente(Form& w) {
    QStringList fora;
    for (Controle* c : w.Controls()) {
        QWidget* cw = c->Widget();
        if (!cw || cw == &w || !cw->isVisibleTo(&w)) continue;
        const QRect r(cw->mapTo(&w, QPoint(0, 0)), cw->size());
        if (!w.rect().contains(r))
            fora << c->Name() + (c->Index >= 0 ? QStringLiteral("(%1)").arg(c->Index) : QString()) + " " + Ret(r) +
                        (c->TemCaption() && !c->Caption().isEmpty() ? " \"" + c->Caption() + "\"" : QString());
    }
    return fora;
}

// The notices of a window's place and size the process gets since the window was last mapped,
// and where the X server held its client area then: under a window manager each request a
// program makes of a shown window ends in one (real, or sent by the manager when nothing
// changed); a manager may also send one of its own, telling the same place and size.
class Avisos : public QAbstractNativeEventFilter {
public:
    Avisos() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~Avisos() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    Avisos(const Avisos&) = delete;
    Avisos& operator=(const Avisos&) = delete;

    bool nativeEventFilter(const QByteArray& tipo, void* msg, qintptr*) override {
        if (tipo != "xcb_generic_event_t") return false;
        auto* ev = static_cast<xcb_generic_event_t*>(msg);
        if ((ev->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            const xcb_window_t id = reinterpret_cast<xcb_map_notify_event_t*>(ev)->window;
            // Asked before the process makes any request after the map: it has not seen it yet.
            QWidget* w = QWidget::find(id);
            aposMapa_[id] = {w ? RetanguloNoServidor(w) : QRect(), {}};
        }
        if ((ev->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY) {
            auto* n = reinterpret_cast<xcb_configure_notify_event_t*>(ev);
            if (auto it = aposMapa_.find(n->window); it != aposMapa_.end())
                it->second.depois.push_back({QRect(n->x, n->y, n->width, n->height), (ev->response_type & 0x80) != 0});
        }
        return false;
    }
    bool Mapeada(QWidget* w) const { return aposMapa_.count(Id(w)) > 0; }
    int AposMapa(QWidget* w) const { return aposMapa_.count(Id(w)) ? int(aposMapa_.at(Id(w)).depois.size()) : 0; }
    // The notices since its map that tell another place or size than its client's then (a real
    // notice tells its place within the frame: only its size is compared).
    QStringList Movida(QWidget* w) const {
        QStringList m;
        if (!aposMapa_.count(Id(w))) return m;
        const Mapa& a = aposMapa_.at(Id(w));
        for (const Aviso& v : a.depois)
            if (v.enviado ? v.r != a.cliente : v.r.size() != a.cliente.size())
                m << Ret(v.r) + (v.enviado ? " (sent)" : "") + ", mapped at " + Ret(a.cliente);
        return m;
    }

private:
    struct Aviso {
        QRect r;
        bool enviado;
    };
    struct Mapa {
        QRect cliente;
        std::vector<Aviso> depois;
    };
    static xcb_window_t Id(QWidget* w) { return static_cast<xcb_window_t>(w->winId()); }
    std::map<xcb_window_t, Mapa> aposMapa_;
};

// A question to the window manager, asked now, and its answer: the manager has handled every
// request and input that came before it by then. Asked of a window never shown: what frame it
// would draw around it (the test's own managers, some of which answer that late or never: a new
// size). Without a window manager the server's answer to a question stands for it.
bool Cercar(bool gerenciador) {
    xcb_connection_t* c = qApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
    if (!gerenciador) {
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        return true;
    }
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_window_t j = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, j, raiz, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    if (Modo() >= 3) {
        const uint32_t tamanho[2] = {2, 3};
        xcb_configure_window(c, j, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, tamanho);
        xcb_flush(c);
        const bool respondeu = QTest::qWaitFor(
            [&] {
                xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, j), nullptr);
                const bool feito = g && g->width == 2 && g->height == 3;
                std::free(g);
                return feito;
            },
            20000);
        xcb_destroy_window(c, j);
        xcb_flush(c);
        return respondeu;
    }
    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = j;
    ev.type = Atomo(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, raiz, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&ev));
    xcb_flush(c);
    const bool respondeu = QTest::qWaitFor([&] { return !Propriedade(j, "_NET_FRAME_EXTENTS").empty(); }, 20000);
    xcb_destroy_window(c, j);
    xcb_flush(c);
    return respondeu;
}

// The frame of w once shown, looked at by the kit (its look is queued at the map, which comes
// before the exposure) and every request made so far answered: where it stays.
QRect Assentada(QWidget* w, bool gerenciador) {
    (void)QTest::qWaitForWindowExposed(w->windowHandle(), 20000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Cercar(gerenciador)) << "the window manager did not answer";
    return MolduraAssentada(w);
}

// The sample world of four patients in Portuguese, its program folder prog.
void MontarQuatroPacientes(const QString& prog) {
    mundo::OpcoesMundo op;
    op.pacientes = 4;
    QString erro;
    ASSERT_TRUE(mundo::MontarMundo(prog, op, &erro)) << erro.toStdString();
    mundo::OpcoesShell shell;
    shell.idioma = "0";
    ASSERT_TRUE(mundo::MontarArquivosShell(prog, shell, &erro)) << erro.toStdString();
    DirProg = prog;
}

class JanelasGerenciadorFilho : public VarreduraTeste {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("LUMENO_JANELAS_MODO")) GTEST_SKIP();
        VarreduraTeste::SetUp();
        ASSERT_NO_FATAL_FAILURE(MontarQuatroPacientes(prog_));
        PrepararJanelas();
        AbrirPrincipal(true);
        ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    }

    // Opens j from the main window and runs ver on it; false (and a failure) when it did not open.
    void Abrir(const JanelaAberta& j, const std::function<void(Form&)>& ver) {
        MsgTeste::EsquecerUltima();
        QFile::remove(DirProg + "FCHTRA.ULT");
        const QString vista = AbrirEVer(*janela_, j, [&](QDialog& d) {
            if (auto* f = dynamic_cast<Form*>(&d)) ver(*f);
        });
        EXPECT_EQ(vista, QString::fromLatin1(j.nome)) << j.rotulo << " did not open";
    }
};

// The window opened over the main window (or over the window it opens from) lies centred over
// that window's frame, its own frame within the screen's area for windows.
TEST_F(JanelasGerenciadorFilho, ChildEntry) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The first window: placed before the manager stated any frame, put right once mapped.
    const QRect principal = Assentada(janela_.get(), Modo() > 0);
    EXPECT_TRUE(area.contains(principal)) << "TBase: its frame " << Ret(principal).toStdString();
    // Its client as wide as its body, centred on the area as its code centres it.
    EXPECT_EQ(RetanguloNoServidor(janela_.get()).width(), Px(8010)) << "TBase: its client area is not its body's width";
    const QPoint centro(area.left() + (area.width() - Px(janela_->Width())) / 2,
                        area.top() + (area.height() - Px(janela_->Height()) - 28) / 2);
    EXPECT_LE((principal.topLeft() - centro).manhattanLength(), 2)
        << "TBase: its frame " << Ret(principal).toStdString() << ", centred at " << centro.x() << "," << centro.y();

    // --- Centred over the window they open from ---
    // The sequences centre themselves as their code says, 225 twips above the centre.
    const struct {
        const char* nome;
        int acima;
    } centradas[] = {{"FchCad", 0},   {"FchImg", 0},   {"FchTra", 0}, {"FchCef", 0},
                     {"Calendar", 0}, {"FchImg8", 15}, {"FchImg6", 0}};
    for (const auto [nome, acima] : centradas) {
        JanelaAberta j{};
        for (const JanelaAberta& k : JanelasDosMenus())
            if (std::strcmp(k.nome, nome) == 0) j = k;
        Abrir(j, [&](Form& w) {
            QWidget* dono = w.parentWidget() ? w.parentWidget()->window() : janela_.get();
            const QRect q = MolduraAssentada(&w), o = MolduraAssentada(dono);
            QRect esperado(o.x() + (o.width() - q.width()) / 2, o.y() + (o.height() - q.height()) / 2 - acima,
                           q.width(), q.height());
            esperado.moveTo(std::max(area.left(), std::min(esperado.x(), area.right() + 1 - q.width())),
                            std::max(area.top(), std::min(esperado.y(), area.bottom() + 1 - q.height())));
            EXPECT_LE((q.topLeft() - esperado.topLeft()).manhattanLength(), 2)
                << nome << ": its frame " << Ret(q).toStdString() << ", centred over "
                << dono->objectName().toStdString() << " (" << Ret(o).toStdString() << ") at "
                << Ret(esperado).toStdString();
            EXPECT_TRUE(area.contains(q))
                << nome << ": its frame " << Ret(q).toStdString() << " leaves the area " << Ret(area).toStdString();
            EXPECT_EQ(ForaDoCliente(w).join("; ").toStdString(), "") << nome << ": controls outside the client area";
        });
    }

    // --- The image report, at its size and place when it is mapped ---
    // Opened from the image record: once mapped and first activated, no request has been made of
    // it; its frame lies where its fit to the image puts it, just below the area's top.
    {
        Avisos avisos;
        Abrir(DoLaudo("FchImg4", {}), [&](Form& w) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return !static_cast<FchImg4&>(w).Estado().PrimAtivacao; }, 20000))
                << "the image report was never activated";
            const QRect q = Assentada(&w, Modo() > 0);
            ASSERT_TRUE(avisos.Mapeada(&w)) << "the image report is not mapped";
            EXPECT_EQ(avisos.AposMapa(&w), 0) << "requests of the image report after its map";
            EXPECT_EQ(q.topLeft(), QPoint(Px(w.Left()), Px(w.Top())));
            EXPECT_EQ(q.top(), area.top() + 2) << "FchImg4: its frame " << Ret(q).toStdString();
            EXPECT_TRUE(area.contains(q)) << "FchImg4: its frame " << Ret(q).toStdString();
        });
    }

    // --- Client areas that hold their controls ---
    const struct {
        JanelaAberta janela;
        const char* deve;  // a caption the window shows within its client area
    } cheias[] = {
        {DoMenu("ArqChk", &TBase::MnArqChk), "Ajuda"},
        // The card's print question: its third button.
        {DoBotao("FchCad Im", "WinMsg", &TBase::MnFchCad, {"Im"}), "Configurar"},
        // The frontal analysis hint: its third line.
        {{"FchTra frontal", "WinMsg",
          [](TBase& t, AcaoModal verificar) {
              ModalTeste::Enfileirar([](QDialog& d) {
                  (void)MolduraAssentada(&d);
                  if (auto* f = dynamic_cast<FchTra*>(&d)) f->OpRad[2]->click();
                  d.reject();
              });
              ModalTeste::Enfileirar(std::move(verificar));
              t.MnFchTra->trigger();
          }},
         "vice-versa"},
    };
    for (const auto& c : cheias)
        Abrir(c.janela, [&](Form& w) {
            (void)MolduraAssentada(&w);
            EXPECT_EQ(ForaDoCliente(w).join("; ").toStdString(), "")
                << c.janela.rotulo << ": controls outside the client area " << Ret(w.geometry()).toStdString();
            bool visto = false;
            for (Controle* k : w.Controls())
                if (k->Widget() && k->Widget()->isVisibleTo(&w) &&
                    QString(k->Caption()).remove('&').contains(QLatin1String(c.deve)))
                    visto = true;
            EXPECT_TRUE(visto) << c.janela.rotulo << ": \"" << c.deve << "\" is not shown";
        });

    // --- The record card's window buttons, and its place read from the kit's keeping ---
    Abrir(DoMenu("FchCad", &TBase::MnFchCad), [&](Form& w) {
        (void)MolduraAssentada(&w);
        const auto id = static_cast<xcb_window_t>(w.winId());
        // Its owner's dialog.
        const std::vector<uint32_t> dono = Propriedade(id, "WM_TRANSIENT_FOR");
        ASSERT_EQ(dono.size(), 1u);
        EXPECT_EQ(dono[0], static_cast<uint32_t>(janela_->winId())) << "the card is no dialog of the main window";
        // No minimise or maximise asked of the window manager (Motif hints: flags, functions, decorations).
        const std::vector<uint32_t> mwm = Propriedade(id, "_MOTIF_WM_HINTS");
        ASSERT_GE(mwm.size(), 3u);
        EXPECT_TRUE(mwm[0] & 1u) << "the card states no functions";
        EXPECT_FALSE(mwm[1] & (1u | 8u | 16u)) << "the card asks for minimise or maximise: " << mwm[1];
        EXPECT_FALSE(mwm[0] & 2u && mwm[2] & (1u | 32u | 64u)) << "the card asks for their buttons: " << mwm[2];

        // 100 reads of its place and size send nothing to the X server.
        xcb_connection_t* c = Conexao();
        const unsigned antes = xcb_no_operation(c).sequence;
        double soma = 0;
        for (int i = 0; i < 100; ++i) soma += w.Left() + w.Top() + w.Width() + w.Height();
        const unsigned depois = xcb_no_operation(c).sequence;
        EXPECT_EQ(depois - antes, 1u) << "100 reads of Left, Top, Width and Height sent " << depois - antes - 1
                                      << " requests (" << soma << ")";
        // Width and Height: the client area and the platform's fixed frame; Left and Top the real frame's corner.
        const QRect q = MolduraAssentada(&w);
        EXPECT_EQ(QRect(Px(w.Left()), Px(w.Top()), Px(w.Width()), Px(w.Height())),
                  QRect(q.topLeft(), w.size().grownBy(MolduraPlataformaPx(w.BorderStyle))));
        if (!Openbox()) return;
        const QRect real = w.QuadroReal(), g = w.geometry();
        const QMargins m(g.left() - real.left(), g.top() - real.top(), real.right() - g.right(),
                         real.bottom() - g.bottom());
        std::cout << "openbox frames the card with margins " << m.left() << ", " << m.top() << ", " << m.right() << ", "
                  << m.bottom() << std::endl;
        if (Modo() == 2) EXPECT_GE(m.top(), 40) << "the title bar is not tall";

        // Minimised by the window manager (as its title bar's button would): shown again.
        const std::vector<uint32_t> acoes = Propriedade(id, "_NET_WM_ALLOWED_ACTIONS");
        const bool permite = std::find(acoes.begin(), acoes.end(), Atomo(c, "_NET_WM_ACTION_MINIMIZE")) != acoes.end();
        const bool maximiza =
            std::find(acoes.begin(), acoes.end(), Atomo(c, "_NET_WM_ACTION_MAXIMIZE_VERT")) != acoes.end();
        std::cout << "openbox allows minimising the card: " << (permite ? "yes" : "no")
                  << "; maximising: " << (maximiza ? "yes" : "no") << std::endl;
        bool minimizada = false;
        struct Vigia : QObject {
            bool* visto;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::WindowStateChange && static_cast<QWidget*>(o)->isMinimized()) *visto = true;
                return false;
            }
        } vigia;
        vigia.visto = &minimizada;
        w.installEventFilter(&vigia);
        xcb_connection_t* outra = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(outra));
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = id;
        ev.type = Atomo(outra, "WM_CHANGE_STATE");
        ev.data.data32[0] = 3;  // IconicState
        const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(outra)).data->root;
        auto pedir = [&] {
            xcb_send_event(outra, 0, raiz, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                           reinterpret_cast<const char*>(&ev));
            xcb_flush(outra);
        };
        pedir();
        auto visivel = [&] {
            xcb_get_window_attributes_reply_t* a =
                xcb_get_window_attributes_reply(outra, xcb_get_window_attributes(outra, id), nullptr);
            const bool v = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(a);
            return v;
        };
        // Minimised (or refused, where the manager allows no minimising), then shown again. On a
        // busy display openbox has been seen to leave a request undone, the card mapped and
        // never minimised: the request is made again while nothing came of it.
        QElapsedTimer desde;
        desde.start();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                if (permite && !minimizada && desde.elapsed() > 2000) {
                    pedir();
                    desde.restart();
                }
                return (minimizada || !permite) && visivel() && !w.isMinimized();
            },
            20000))
            << "the card was minimised and stays so (minimised seen: " << minimizada << "; mapped: " << visivel()
            << "; minimised in Qt: " << w.isMinimized() << ")";
        std::cout << "openbox minimised the card: " << (minimizada ? "yes" : "no") << std::endl;
        EXPECT_TRUE(w.isVisible());
        w.removeEventFilter(&vigia);
        xcb_disconnect(outra);
    });
}

// --- Windows placed by their code -----------------------------------------------------------

// A window's Width and Height are its client area plus the platform's fixed frame, its Left and
// Top the real frame's corner: a window's own Move puts the frame's corner where it says, and
// the kit's placements (CentrarForm, the saved places of FORMSPOS.CNF) keep the whole real
// frame, the window manager's caption bar included, within the screen's area for windows; a
// saved place comes back exactly.
TEST(MolduraFilho, ChildEntry) {
    if (qEnvironmentVariableIsEmpty("LUMENO_MOLDURA")) GTEST_SKIP();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QTemporaryDir dir;
    const QString dirAntes = DirProg;
    DirProg = dir.path() + "/";
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(tela, QRect(kMargemEsq, kMargemTopo, 1280 - kMargemEsq, 1024 - kMargemTopo));
    ASSERT_EQ(AreaTelaPx(), tela);
    const QRect area(tela.x() * 15, tela.y() * 15, tela.width() * 15, tela.height() * 15);
    const QMargins fixa = MolduraPlataformaPx(2);

    Form canto("Canto");
    canto.Move(area.left(), area.top(), 6000, 4500);
    canto.show();
    QRect q = MolduraAssentada(&canto);
    EXPECT_EQ(q.topLeft(), tela.topLeft()) << "a window at the area's corner";
    EXPECT_EQ(canto.size(), QSize(400, 300).shrunkBy(fixa)) << "its client area";
    EXPECT_EQ(QSize(Px(canto.Width()), Px(canto.Height())), QSize(400, 300));
    EXPECT_EQ(QPoint(Px(canto.Left()), Px(canto.Top())), q.topLeft());
    ASSERT_NE(canto.QuadroReal(), canto.geometry()) << "the window manager framed no window";
    EXPECT_EQ(q, canto.QuadroReal());

    Form fundo("Fundo");
    fundo.Move(area.x() + area.width() - 6000, area.y() + area.height() - 4500, 6000, 4500);
    fundo.show();
    (void)MolduraAssentada(&fundo);
    {
        QFile f(DirProg + "FORMSPOS.CNF");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        RegPosForm r;
        r.Nome = "Grande";
        r.Esq = r.Topo = -3000;
        r.Larg = 1280 * 15 + 3000;
        r.Alt = 1024 * 15 + 3000;
        f.write(r.Gravar());
    }
    const struct {
        const char* nome;
        const char* janela;
        std::function<void(Form&)> colocar;
    } casos[] = {
        {"centred over the window at the top left corner", "Outra", [&](Form& w) { CentrarForm(canto, w); }},
        {"centred over the window at the bottom right corner", "Outra", [&](Form& w) { CentrarForm(fundo, w); }},
        {"from a saved place larger than the screen", "Grande", [&](Form& w) { LerPosForm(w, ""); }},
        {"from no saved place: centred on the area", "Nova", [&](Form& w) { LerPosForm(w, ""); }},
    };
    for (const auto& c : casos) {
        Form w(c.janela);
        w.Move(1500, 1500, 9000, 9000);
        c.colocar(w);
        w.show();
        q = MolduraAssentada(&w);
        EXPECT_TRUE(tela.contains(q)) << c.nome << ": the frame " << Ret(q).toStdString()
                                      << " leaves the screen's area for windows";
        EXPECT_EQ(QPoint(Px(w.Left()), Px(w.Top())), q.topLeft()) << c.nome;
    }
    {
        Form w("Outra");
        w.Move(1500, 1500, 9000, 9000);
        CentrarForm(canto, w);
        w.show();
        EXPECT_EQ(MolduraAssentada(&w).topLeft(), tela.topLeft()) << "centred over the corner's window: at the corner";
    }

    // The message window keeps its size: the window manager allows it no resizing or maximising,
    // and a resize asked of it (then a move, taken once the resize was judged) leaves its size.
    {
        MsgLin[1] = "Aviso";
        QString botoes = "OK";
        WinMsg msg;
        msg.Montar("1", 1, MontarBotoesMsg(botoes, 0));
        msg.show();
        (void)MolduraAssentada(&msg);
        const auto id = static_cast<xcb_window_t>(msg.winId());
        xcb_connection_t* c = Conexao();
        const std::vector<uint32_t> acoes = Propriedade(id, "_NET_WM_ALLOWED_ACTIONS");
        for (const char* acao :
             {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_MAXIMIZE_HORZ"})
            EXPECT_EQ(std::find(acoes.begin(), acoes.end(), Atomo(c, acao)), acoes.end())
                << "the window manager allows the message window " << acao;
        xcb_connection_t* outra = xcb_connect(nullptr, nullptr);
        ASSERT_FALSE(xcb_connection_has_error(outra));
        const uint32_t mascara = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(outra, id, XCB_CW_EVENT_MASK, &mascara);
        const QSize tamanho = RetanguloNoServidor(&msg).size();
        const uint32_t maior[2] = {uint32_t(tamanho.width() + 200), uint32_t(tamanho.height() + 200)};
        xcb_configure_window(outra, id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, maior);
        xcb_flush(outra);
        // The manager's answer: the notice of the window's size, kept or changed.
        bool respondeu = false;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                while (xcb_generic_event_t* ev = xcb_poll_for_event(outra)) {
                    respondeu = respondeu || (ev->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY;
                    std::free(ev);
                }
                return respondeu;
            },
            10000))
            << "the window manager did not answer the resize";
        EXPECT_EQ(RetanguloNoServidor(&msg).size(), tamanho) << "the message window was resized";
        EXPECT_EQ(msg.size(), tamanho);
        xcb_disconnect(outra);
    }

    // The saved place is the frame's, and restores it.
    Form salva("Salva");
    salva.Move(1500, 1500, 6000, 4500);
    salva.show();
    const QRect antes = MolduraAssentada(&salva);
    EXPECT_EQ(antes.topLeft(), QPoint(100, 100));
    ASSERT_TRUE(GrvPosForm(salva));
    salva.Move(0, 0, 9000, 9000);
    ASSERT_TRUE(LerPosForm(salva, ""));
    // The window manager takes the moves one after the other: the last one is awaited.
    EXPECT_TRUE(QTest::qWaitFor([&] { return MolduraNoServidor(&salva) == antes; }, 10000))
        << "the saved place " << Ret(antes).toStdString() << " came back as "
        << Ret(MolduraNoServidor(&salva)).toStdString();
    DirProg = dirAntes;
}

class MolduraReal : public ::testing::TestWithParam<int> {};

TEST_P(MolduraReal, WindowsPlacedByTheirCodeKeepTheirWholeFrameOnTheScreen) {
    ServidorX x;
    QString erro;
    ASSERT_TRUE(x.Iniciar("1280x1024", erro)) << erro.toStdString();
    GerenciadorJanelas gerenciador;
    OpcoesGerenciador op;
    op.fonteTitulo = GetParam();
    ASSERT_TRUE(gerenciador.Iniciar(x.Display(), erro, op)) << erro.toStdString();
    const NucleosOcupados ocupados;
    const RodadaFilho r = RodarFilho(x.Display(), "MolduraFilho.ChildEntry", {{"LUMENO_MOLDURA", "1"}}, 120000);
    EsperarFilhoPassou(r);
}

INSTANTIATE_TEST_SUITE_P(Temas, MolduraReal, ::testing::Values(0, 22), [](const ::testing::TestParamInfo<int>& i) {
    return std::string(i.param == 0 ? "Openbox" : "OpenboxTallTitle");
});

// --- Window managers of the test's own -------------------------------------------------------

// A window manager of the test's own on its own connection. It draws no frame window: a window's
// frame lies around its client area by the margins it states, and it places a window by its
// gravity as its hints ask (north-west: the frame's corner where asked; else the client area).
// It traces every window the program maps from outside the program: whether the window asked to
// be placed by its frame's corner, and each request to move or resize it after its map.
// - Perde states its margins for a window asked to map and puts the first such window at a place
//   of its own (the screen's corner, its notice telling so) whatever place was asked, then maps
//   it (at once, or when told to) and grants every later request.
// - Modelo answers a window's frame request as some managers do: a notice of a model frame at the
//   screen's corner, then the margins; it says nothing of a request that changes nothing.
// - Mudo never answers a frame request, as a manager may; it states its margins as it frames.
// - AposMapa answers no frame request and states a window's margins only once it has mapped it.
// - Tarde answers a frame request, but late (a quarter of a second after it).
// - NaArea keeps every frame within its area for windows, which leaves a band at the screen's
//   bottom: a window mapped reaching into it is moved up.
// All but Perde name themselves on the root window and state their area for windows.
class GerenciadorQuePerde {
public:
    enum class Modo { Perde, Modelo, ModeloTarde, Mudo, AposMapa, Tarde, NaArea };
    // The band NaArea keeps free at the screen's bottom, and Tarde's delay.
    static constexpr int kFaixaBaixo = 120, kAtrasoMs = 250;

    GerenciadorQuePerde(const QMargins& margens, bool mapearAoRecusar, Modo modo = Modo::Perde)
        : margens_(margens), mapear_(mapearAoRecusar), modo_(modo) {}

    // What it saw of a window the program mapped, as of its last map.
    struct Rastro {
        QString nome;
        bool peloQuadro = false;  // asked to be placed by its frame's corner
        QStringList depois;       // requests to move or resize it since
        int mapas = 0;
    };

    bool Iniciar(QString& erro, const QByteArray& display = qgetenv("DISPLAY")) {
        c_ = xcb_connect(display.constData(), nullptr);
        if (xcb_connection_has_error(c_)) {
            erro = "no second connection to the display";
            return false;
        }
        const xcb_screen_t* tela = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
        const xcb_window_t raiz = tela->root;
        area_ = QRect(0, 0, tela->width_in_pixels, tela->height_in_pixels - (modo_ == Modo::NaArea ? kFaixaBaixo : 0));
        const uint32_t mascara = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_generic_error_t* e =
            xcb_request_check(c_, xcb_change_window_attributes_checked(c_, raiz, XCB_CW_EVENT_MASK, &mascara));
        if (e) {
            std::free(e);
            erro = "another window manager holds the display";
            return false;
        }
        extensoes_ = Atomo(c_, "_NET_FRAME_EXTENTS");
        pedido_ = Atomo(c_, "_NET_REQUEST_FRAME_EXTENTS");
        if (modo_ != Modo::Perde) {
            // It names itself, says what it does and states its area for windows.
            const uint32_t raizId = raiz;
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, raiz, Atomo(c_, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW,
                                32, 1, &raizId);
            const uint32_t apoio[] = {extensoes_, pedido_, Atomo(c_, "_NET_WORKAREA")};
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, raiz, Atomo(c_, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 32, 3,
                                apoio);
            const uint32_t a[] = {uint32_t(area_.x()), uint32_t(area_.y()), uint32_t(area_.width()),
                                  uint32_t(area_.height())};
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, raiz, Atomo(c_, "_NET_WORKAREA"), XCB_ATOM_CARDINAL, 32, 4,
                                a);
            xcb_flush(c_);
        }
        t_ = std::thread([this] { Rodar(); });
        return true;
    }
    ~GerenciadorQuePerde() {
        parar_ = true;
        if (t_.joinable()) t_.join();
        if (c_ && modo_ != Modo::Perde) {
            const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
            for (const char* p : {"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_WORKAREA"})
                xcb_delete_property(c_, raiz, Atomo(c_, p));
            xcb_flush(c_);
        }
        if (c_) xcb_disconnect(c_);
    }
    int Desviadas() const { return desviadas_; }
    void Mapear() { mapear_ = true; }
    std::vector<Rastro> Rastros() const {
        std::lock_guard<std::mutex> l(m_);
        std::vector<Rastro> r;
        for (const auto& [id, rastro] : rastros_) r.push_back(rastro);
        return r;
    }

private:
    void Rodar() {
        pollfd p{xcb_get_file_descriptor(c_), POLLIN, 0};
        while (!parar_ && !xcb_connection_has_error(c_)) {
            // The window the program asked to map is mapped once its move was refused, or after
            // a bounded wait for one.
            if (porMapear_ && (((desviadas_ > 0 || modo_ != Modo::Perde) && mapear_) || esperando_.elapsed() > 10000)) {
                const xcb_window_t w = porMapear_;
                porMapear_ = 0;
                if (modo_ == Modo::ModeloTarde) Enquadrar(w, PeloQuadro(w));
                xcb_map_window(c_, w);
                if (modo_ == Modo::AposMapa) Margens(w);
                xcb_flush(c_);
            }
            // Late answers once due.
            while (!atrasadas_.empty() && atrasadas_.front().second.elapsed() >= kAtrasoMs) {
                Margens(atrasadas_.front().first);
                atrasadas_.erase(atrasadas_.begin());
                xcb_flush(c_);
            }
            xcb_generic_event_t* ev = xcb_poll_for_event(c_);
            if (!ev) {
                (void)poll(&p, 1, atrasadas_.empty() ? 20 : 5);
                continue;
            }
            switch (ev->response_type & 0x7f) {
                case XCB_CLIENT_MESSAGE: {
                    auto* m = reinterpret_cast<xcb_client_message_event_t*>(ev);
                    if (m->type != pedido_) break;
                    if (modo_ == Modo::ModeloTarde) {
                        semResposta_.insert(m->window);
                        break;
                    }
                    if (modo_ == Modo::Tarde) {
                        QElapsedTimer t;
                        t.start();
                        atrasadas_.emplace_back(m->window, t);
                    }
                    if (modo_ == Modo::NaArea) {
                        Margens(m->window);
                        xcb_flush(c_);
                    }
                    if (modo_ == Modo::Modelo) Modelo(m->window);
                    break;
                }
                case XCB_MAP_REQUEST: {
                    const xcb_window_t w = reinterpret_cast<xcb_map_request_event_t*>(ev)->window;
                    const bool peloQuadro = PeloQuadro(w);
                    {
                        std::lock_guard<std::mutex> l(m_);
                        Rastro& r = rastros_[w];
                        r.nome = Nome(w);
                        r.peloQuadro = peloQuadro;
                        r.depois.clear();
                        ++r.mapas;
                    }
                    mapeadas_.insert(w);
                    // Answered only now, the frame request: its model notice, then the window
                    // framed as it is mapped.
                    if (modo_ == Modo::ModeloTarde && semResposta_.erase(w) > 0)
                        Modelo(w);
                    else if (modo_ != Modo::ModeloTarde)
                        Enquadrar(w, peloQuadro);
                    xcb_flush(c_);
                    porMapear_ = w;
                    esperando_.start();
                    break;
                }
                case XCB_UNMAP_NOTIFY:
                    mapeadas_.erase(reinterpret_cast<xcb_unmap_notify_event_t*>(ev)->window);
                    break;
                case XCB_CONFIGURE_REQUEST: {
                    auto* r = reinterpret_cast<xcb_configure_request_event_t*>(ev);
                    constexpr uint16_t kLugar = XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                                XCB_CONFIG_WINDOW_HEIGHT;
                    const QRect antes = Geometria(r->window);
                    QRect pedido = antes;
                    if (r->value_mask & XCB_CONFIG_WINDOW_X) pedido.moveLeft(r->x);
                    if (r->value_mask & XCB_CONFIG_WINDOW_Y) pedido.moveTop(r->y);
                    if (r->value_mask & XCB_CONFIG_WINDOW_WIDTH) pedido.setWidth(r->width);
                    if (r->value_mask & XCB_CONFIG_WINDOW_HEIGHT) pedido.setHeight(r->height);
                    const bool mapeada = mapeadas_.count(r->window) > 0;
                    if (mapeada && (r->value_mask & kLugar)) {
                        std::lock_guard<std::mutex> l(m_);
                        rastros_[r->window].depois << Ret(pedido) + " asked, mapped at " + Ret(antes);
                    }
                    // A mapped window placed by its frame: the frame's corner where asked, by the
                    // margins stated for it now.
                    if (mapeada && PeloQuadro(r->window)) {
                        const QMargins m = MargensDe(r->window);
                        if (r->value_mask & XCB_CONFIG_WINDOW_X) pedido.moveLeft(r->x + m.left());
                        if (r->value_mask & XCB_CONFIG_WINDOW_Y) pedido.moveTop(r->y + m.top());
                    }
                    if (modo_ == Modo::Modelo && pedido == antes) break;
                    if (r->value_mask & kLugar) {
                        const uint32_t v[4] = {uint32_t(int32_t(pedido.x())), uint32_t(int32_t(pedido.y())),
                                               uint32_t(pedido.width()), uint32_t(pedido.height())};
                        xcb_configure_window(c_, r->window, kLugar, v);
                    }
                    Avisar(r->window, Geometria(r->window));
                    break;
                }
            }
            std::free(ev);
        }
    }

    // Frames the window the program asked to map: its margins stated, and the window placed.
    void Enquadrar(xcb_window_t w, bool peloQuadro) {
        if (modo_ != Modo::AposMapa) Margens(w);
        if (desviadas_ == 0 && modo_ == Modo::Perde) {
            const uint32_t canto[2] = {uint32_t(margens_.left()), uint32_t(margens_.top())};
            xcb_configure_window(c_, w, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, canto);
            ++desviadas_;
            Avisar(w, Geometria(w));
        } else if (peloQuadro) {
            // Its frame's corner where the window lies: its client within the frame.
            QRect cliente = Geometria(w);
            cliente.translate(margens_.left(), margens_.top());
            // Kept within the area.
            const QRect quadro = cliente.marginsAdded(margens_);
            if (modo_ == Modo::NaArea && quadro.bottom() > area_.bottom())
                cliente.translate(0, std::max(area_.top(), area_.bottom() + 1 - quadro.height()) - quadro.y());
            Colocar(w, cliente.topLeft());
            Avisar(w, cliente);
        }
    }

    // The answer to a frame request of a manager that frames a model window at the screen's
    // corner: a notice of that place, then the margins.
    void Modelo(xcb_window_t w) {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
        if (!g) return;
        Avisar(w, QRect(margens_.left(), margens_.top(), g->width, g->height));
        std::free(g);
        Margens(w);
        xcb_flush(c_);
    }

    // Where the window lies (its parent is the root window); empty for one gone.
    QRect Geometria(xcb_window_t w) {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
        if (!g) return {};
        const QRect r(g->x, g->y, g->width, g->height);
        std::free(g);
        return r;
    }

    void Colocar(xcb_window_t w, const QPoint& p) {
        const uint32_t v[2] = {uint32_t(int32_t(p.x())), uint32_t(int32_t(p.y()))};
        xcb_configure_window(c_, w, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, v);
    }

    // Whether the window's hints ask it placed by its frame's corner (north-west gravity).
    bool PeloQuadro(xcb_window_t w) {
        xcb_get_property_reply_t* h = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18), nullptr);
        bool r = false;
        if (h && h->format == 32 && xcb_get_property_value_length(h) >= 18 * 4) {
            const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(h));
            r = (v[0] & (1u << 9)) && v[17] == XCB_GRAVITY_NORTH_WEST;
        }
        std::free(h);
        return r;
    }

    QString Nome(xcb_window_t w) {
        xcb_get_property_reply_t* p =
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, Atomo(c_, "_NET_WM_NAME"), XCB_GET_PROPERTY_TYPE_ANY, 0, 64), nullptr);
        QString n;
        if (p && p->format == 8)
            n = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(p)), xcb_get_property_value_length(p));
        std::free(p);
        return n;
    }

    QMargins MargensDe(xcb_window_t w) {
        xcb_get_property_reply_t* p =
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, extensoes_, XCB_ATOM_CARDINAL, 0, 4), nullptr);
        QMargins m = margens_;
        if (p && p->format == 32 && xcb_get_property_value_length(p) == 16) {
            const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(p));
            m = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
        }
        std::free(p);
        return m;
    }

    void Margens(xcb_window_t w) {
        const uint32_t m[4] = {uint32_t(margens_.left()), uint32_t(margens_.right()), uint32_t(margens_.top()),
                               uint32_t(margens_.bottom())};
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, extensoes_, XCB_ATOM_CARDINAL, 32, 4, m);
    }

    // A synthetic notice that the window lies at r.
    void Avisar(xcb_window_t w, const QRect& r) {
        if (r.isEmpty()) return;
        xcb_configure_notify_event_t n{};
        n.response_type = XCB_CONFIGURE_NOTIFY;
        n.event = n.window = w;
        n.x = int16_t(r.x());
        n.y = int16_t(r.y());
        n.width = uint16_t(r.width());
        n.height = uint16_t(r.height());
        xcb_send_event(c_, 0, w, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&n));
        xcb_flush(c_);
    }

    const QMargins margens_;
    std::atomic<bool> mapear_;
    const Modo modo_;
    xcb_connection_t* c_ = nullptr;
    xcb_atom_t extensoes_ = XCB_ATOM_NONE, pedido_ = XCB_ATOM_NONE;
    QRect area_;
    std::thread t_;
    std::atomic<bool> parar_{false};
    std::atomic<int> desviadas_{0};
    xcb_window_t porMapear_ = 0;
    QElapsedTimer esperando_;
    std::vector<std::pair<xcb_window_t, QElapsedTimer>> atrasadas_;
    std::set<xcb_window_t> mapeadas_;
    std::set<xcb_window_t> semResposta_;  // frame requests not answered yet
    mutable std::mutex m_;
    std::map<xcb_window_t, Rastro> rastros_;
};

// --- The passes ----------------------------------------------------------------------------

// Each pass on a display of its own, every core kept busy. Under the test's own managers, every
// window the sweep maps asked to be placed by its frame's corner, and no window was moved or
// resized by a request after its map, as the manager saw them.
class JanelasGerenciador : public ::testing::TestWithParam<int> {};

TEST_P(JanelasGerenciador, WindowsOpenCentredWholeAndStayShown) {
    const int modo = GetParam();
    ServidorX x;
    QString erro;
    ASSERT_TRUE(x.Iniciar("1280x1024", erro)) << erro.toStdString();
    GerenciadorJanelas gerenciador;
    if (modo == 1 || modo == 2) {
        OpcoesGerenciador op;
        if (modo == 2) op.fonteTitulo = 22;
        ASSERT_TRUE(gerenciador.Iniciar(x.Display(), erro, op)) << erro.toStdString();
    }
    std::unique_ptr<GerenciadorQuePerde> proprio;
    if (modo >= 3) {
        const GerenciadorQuePerde::Modo m = modo == 3   ? GerenciadorQuePerde::Modo::AposMapa
                                            : modo == 4 ? GerenciadorQuePerde::Modo::Tarde
                                                        : GerenciadorQuePerde::Modo::NaArea;
        proprio = std::make_unique<GerenciadorQuePerde>(QMargins(4, 27, 4, 6), true, m);
        ASSERT_TRUE(proprio->Iniciar(erro, x.Display().toLatin1())) << erro.toStdString();
    }
    const NucleosOcupados ocupados;
    constexpr int kLimiteMs = 200000;
    const RodadaFilho r = RodarFilho(x.Display(), "JanelasGerenciadorFilho.ChildEntry",
                                     {{"LUMENO_JANELAS_MODO", QString::number(modo)}}, kLimiteMs);
    std::cout << "the child took " << r.ms / 1000.0 << " s" << std::endl;
    for (const QString& l : r.saida.split('\n'))
        if (l.startsWith("openbox ")) std::cout << l.toStdString() << std::endl;
    EsperarFilhoPassou(r);
    if (!proprio) return;
    const std::vector<GerenciadorQuePerde::Rastro> rastros = proprio->Rastros();
    EXPECT_GE(rastros.size(), 10u) << "the manager saw few windows mapped";
    for (const GerenciadorQuePerde::Rastro& t : rastros) {
        EXPECT_TRUE(t.peloQuadro) << "\"" << t.nome.toStdString() << "\" was not placed by its frame's corner";
        EXPECT_EQ(t.depois.join("; ").toStdString(), "")
            << "\"" << t.nome.toStdString() << "\" was moved or resized after its map";
    }
}

std::string NomePassada(const ::testing::TestParamInfo<int>& i) {
    static const char* const nomes[] = {"Bare",           "Openbox",    "OpenboxTallTitle",
                                        "MarginsAfterMap", "LateAnswer", "KeepsWithinItsArea"};
    return nomes[i.param];
}

INSTANTIATE_TEST_SUITE_P(Passadas, JanelasGerenciador, ::testing::Values(0, 1, 2, 3, 4, 5), NomePassada);

// A window the manager put elsewhere than its code placed it while framing it stays where the
// manager put it, no request made of it after the manager took up its map, and Qt and its Left
// and Top tell that place; so too when its code keeps it within the screen meanwhile (the manager
// holding its map): its code asked that corner already. A window the user moved keeps the user's
// place.
TEST(MovimentoRecusadoFilho, ChildEntry) {
    if (qEnvironmentVariableIsEmpty("LUMENO_MOVIMENTO_RECUSADO")) GTEST_SKIP();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const struct {
        const char* nome;
        QMargins margens;
        bool manterNaTela;
    } casos[] = {
        {"mapped at once", QMargins(2, 24, 2, 2), false},
        {"kept within the screen while framed", QMargins(4, 30, 4, 4), true},
    };
    for (const auto& c : casos) {
        GerenciadorQuePerde gerenciador(c.margens, !c.manterNaTela);
        QString erro;
        ASSERT_TRUE(gerenciador.Iniciar(erro)) << erro.toStdString();
        Form w("Recusada");
        w.Move(3000, 3000, 6000, 4500);
        w.show();
        if (c.manterNaTela) {
            // Put elsewhere, Qt learns where the server holds it from the manager's notice, then
            // the code keeps the window within the screen.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    return gerenciador.Desviadas() > 0 && w.geometry().topLeft() == RetanguloNoServidor(&w).topLeft();
                },
                10000))
                << c.nome << ": the server holds it at " << Ret(RetanguloNoServidor(&w)).toStdString() << ", Qt at "
                << Ret(w.geometry()).toStdString();
            w.ManterNaTela();
            gerenciador.Mapear();
        }
        // The manager's place is its frame at the screen's corner.
        const QPoint canto(0, 0);
        const QPoint esperado = canto + QPoint(c.margens.left(), c.margens.top());
        const bool assentada = QTest::qWaitFor(
            [&] {
                return RetanguloNoServidor(&w).topLeft() == esperado && w.geometry().topLeft() == esperado &&
                       QPoint(Px(w.Left()), Px(w.Top())) == canto;
            },
            10000);
        EXPECT_EQ(gerenciador.Desviadas(), 1) << c.nome << ": the window manager put the window nowhere of its own";
        EXPECT_TRUE(assentada) << c.nome << ": the server holds it at " << Ret(RetanguloNoServidor(&w)).toStdString()
                               << ", Qt at " << Ret(w.geometry()).toStdString() << " (Left, Top " << Px(w.Left())
                               << "," << Px(w.Top()) << "), its client expected at " << esperado.x() << ","
                               << esperado.y();
        // Every request made so far answered.
        std::free(xcb_get_input_focus_reply(Conexao(), xcb_get_input_focus(Conexao()), nullptr));
        QCoreApplication::processEvents();
        ASSERT_TRUE(Cercar(false));
        const std::vector<GerenciadorQuePerde::Rastro> rastros = gerenciador.Rastros();
        ASSERT_EQ(rastros.size(), 1u);
        EXPECT_EQ(rastros[0].depois.join("; ").toStdString(), "") << c.nome << ": requests after its map";
    }

    // The user's place stands: a window its code placed at 200,150, moved through the window
    // manager (as a drag moves it) to 599,480, stays there when hidden and shown again, and when
    // the manager's margins for it change its frame's corner stays there.
    const QMargins antes(3, 20, 3, 3), depois(6, 44, 6, 9);
    GerenciadorQuePerde gerenciador(antes, true, GerenciadorQuePerde::Modo::Mudo);
    QString erro;
    ASSERT_TRUE(gerenciador.Iniciar(erro)) << erro.toStdString();
    xcb_connection_t* outra = xcb_connect(qgetenv("DISPLAY").constData(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(outra));
    Form w("Movida");
    w.Move(3000, 2250, 6000, 4500);
    w.show();
    auto em = [&](const QPoint& canto, const QMargins& m) {
        const QPoint cliente = canto + QPoint(m.left(), m.top());
        return QTest::qWaitFor(
            [&] {
                return RetanguloNoServidor(&w).topLeft() == cliente && w.geometry().topLeft() == cliente &&
                       QPoint(Px(w.Left()), Px(w.Top())) == canto;
            },
            10000);
    };
    auto onde = [&] {
        QMargins m;
        (void)MargensNoServidor(&w, m);
        return "the server holds it at " + Ret(RetanguloNoServidor(&w)).toStdString() + ", Qt at " +
               Ret(w.geometry()).toStdString() + " (Left, Top " + std::to_string(Px(w.Left())) + "," +
               std::to_string(Px(w.Top())) + "), the manager's margins " + std::to_string(m.left()) + "," +
               std::to_string(m.top()) + "," + std::to_string(m.right()) + "," + std::to_string(m.bottom());
    };
    ASSERT_TRUE(em(QPoint(200, 150), antes)) << "placed by its code: " << onde();
    const QPoint usuario(599, 480);
    // The frame's corner, as the window asks the manager to place it.
    const uint32_t v[2] = {uint32_t(usuario.x()), uint32_t(usuario.y())};
    xcb_configure_window(outra, static_cast<xcb_window_t>(w.winId()), XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, v);
    xcb_flush(outra);
    ASSERT_TRUE(em(usuario, antes)) << "moved by the user: " << onde();
    w.hide();
    w.show();
    // Mapped again, asked after the program's own requests: the manager has framed it (stating
    // its margins, as it does on framing) before they change.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            xcb_connection_t* c = x11->connection();
            xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(
                c, xcb_get_window_attributes(c, static_cast<xcb_window_t>(w.winId())), nullptr);
            const bool mapeada = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(a);
            return mapeada;
        },
        10000))
        << "not mapped again";
    EXPECT_TRUE(em(usuario, antes)) << "hidden and shown again: " << onde();
    const uint32_t m[4] = {uint32_t(depois.left()), uint32_t(depois.right()), uint32_t(depois.top()),
                           uint32_t(depois.bottom())};
    xcb_change_property(outra, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(w.winId()),
                        Atomo(outra, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 32, 4, m);
    xcb_flush(outra);
    EXPECT_TRUE(em(usuario, depois)) << "framed anew: " << onde();
    xcb_disconnect(outra);
}

// A manager that answers a window's frame request with a notice of a model frame at the screen's
// corner before it states the margins: the window shows where its code placed it, in Qt as on
// the server, and stays there when its code resizes it. The second window is made where it
// shows (its margins known from the first), so that notice is the last Qt gets of it.
TEST(MovimentoRecusadoFilho, ModelFrameChildEntry) {
    if (qEnvironmentVariableIsEmpty("LUMENO_MOVIMENTO_RECUSADO")) GTEST_SKIP();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const QMargins margens(1, 20, 1, 4);
    GerenciadorQuePerde gerenciador(margens, true, GerenciadorQuePerde::Modo::Modelo);
    QString erro;
    ASSERT_TRUE(gerenciador.Iniciar(erro)) << erro.toStdString();
    for (const char* nome : {"Modelo1", "Modelo2"}) {
        SCOPED_TRACE(nome);
        Form w(nome);
        w.Move(3000, 3000, 6000, 4500);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 10000)) << "not shown";
        // The look the kit takes once the window is mapped was queued before its exposure.
        QCoreApplication::processEvents();
        const QPoint esperado = QPoint(200, 200) + QPoint(margens.left(), margens.top());
        auto onde = [&] {
            return "the server holds it at " + Ret(RetanguloNoServidor(&w)).toStdString() + ", Qt at " +
                   Ret(w.geometry()).toStdString() + ", its code placed its client at " + std::to_string(esperado.x()) +
                   "," + std::to_string(esperado.y());
        };
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return RetanguloNoServidor(&w).topLeft() == esperado && w.geometry().topLeft() == esperado; }, 10000))
            << "shown: " << onde();
        const QSize maior = w.size() + QSize(13, 7);
        w.resize(maior);
        EXPECT_TRUE(QTest::qWaitFor([&] { return RetanguloNoServidor(&w).size() == maior; }, 10000))
            << "not resized: " << onde();
        EXPECT_EQ(RetanguloNoServidor(&w).topLeft(), esperado) << "resized: " << onde();
        EXPECT_EQ(w.geometry().topLeft(), esperado) << "resized: " << onde();
    }
}

// The same manager answering the frame request only when it takes up the window's map, and
// framing the window only when it maps it: the model notice comes while the window shows, and Qt
// takes it for the window's place. Its code placing it again meanwhile asks nothing more (it
// asked that corner already), and the window is mapped where its code placed it with no request
// after the manager took up its map.
TEST(MovimentoRecusadoFilho, LateModelFrameChildEntry) {
    if (qEnvironmentVariableIsEmpty("LUMENO_MOVIMENTO_RECUSADO")) GTEST_SKIP();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const QMargins margens(1, 20, 1, 4);
    GerenciadorQuePerde gerenciador(margens, false, GerenciadorQuePerde::Modo::ModeloTarde);
    QString erro;
    ASSERT_TRUE(gerenciador.Iniciar(erro)) << erro.toStdString();
    Form w("ModeloTarde");
    w.Move(3000, 3000, 6000, 4500);
    w.show();
    const QPoint esperado = QPoint(200, 200) + QPoint(margens.left(), margens.top());
    // The margins come after the model notice.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QMargins m;
            return MargensMolduraX11(w.windowHandle(), m);
        },
        10000))
        << "the frame request never answered";
    QCoreApplication::processEvents();
    w.ManterNaTela();
    gerenciador.Mapear();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 10000)) << "not shown";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return RetanguloNoServidor(&w).topLeft() == esperado && w.geometry().topLeft() == esperado; }, 10000))
        << "the server holds it at " << Ret(RetanguloNoServidor(&w)).toStdString() << ", Qt at "
        << Ret(w.geometry()).toStdString();
    // Every request made so far answered.
    std::free(xcb_get_input_focus_reply(Conexao(), xcb_get_input_focus(Conexao()), nullptr));
    QCoreApplication::processEvents();
    ASSERT_TRUE(Cercar(false));
    const std::vector<GerenciadorQuePerde::Rastro> rastros = gerenciador.Rastros();
    ASSERT_EQ(rastros.size(), 1u);
    EXPECT_EQ(rastros[0].depois.join("; ").toStdString(), "") << "requests after its map";
}

// --- A window manager that never answers the frame request -------------------------------------

// Under a manager that names itself but never answers a window's frame request, ten new windows,
// message boxes among them, each show without waiting on the manager: no show runs the event
// loop (the way a wait for its answer would let it come), and each asks the manager to map it at
// once (no request held until an answer that never comes). Once framed (the manager states its
// margins then), each window its code placed lies there. The times of these shows are the
// benchmark's (bench/window_show.cpp).
TEST(GerenciadorMudoFilho, ChildEntry) {
    if (qEnvironmentVariableIsEmpty("LUMENO_GERENCIADOR_MUDO")) GTEST_SKIP();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const QMargins margens(3, 26, 3, 4);
    GerenciadorQuePerde gerenciador(margens, true, GerenciadorQuePerde::Modo::Mudo);
    QString erro;
    ASSERT_TRUE(gerenciador.Iniciar(erro)) << erro.toStdString();
    Avisos avisos;
    std::vector<std::unique_ptr<Form>> janelas;
    std::vector<QPoint> cantos;
    for (int i = 0; i < 10; ++i) {
        std::unique_ptr<Form> w;
        if (i % 2 == 1) {
            MsgLin[1] = QStringLiteral("Aviso %1").arg(i + 1);
            QString botoes = "OK";
            auto msg = std::make_unique<WinMsg>();
            msg->Montar("1", 1, MontarBotoesMsg(botoes, 0));
            w = std::move(msg);
            cantos.emplace_back();
        } else {
            w = std::make_unique<Form>(QStringLiteral("Nova%1").arg(i + 1));
            cantos.emplace_back(100 + 60 * i, 80 + 50 * i);
            w->Move(cantos.back().x() * 15, cantos.back().y() * 15, 6000, 4500);
        }
        // Runs as soon as the event loop turns.
        auto laco = std::make_shared<bool>(false);
        QMetaObject::invokeMethod(
            qApp, [laco] { *laco = true; }, Qt::QueuedConnection);
        w->show();
        EXPECT_FALSE(*laco) << "window " << i + 1 << ": its show ran the event loop";
        ASSERT_TRUE(QTest::qWaitFor([&] { return avisos.Mapeada(w.get()); }, 20000))
            << "window " << i + 1 << " never mapped";
        janelas.push_back(std::move(w));
    }
    for (size_t i = 0; i < janelas.size(); ++i) {
        if (cantos[i].isNull()) continue;
        Form& w = *janelas[i];
        const QPoint cliente = cantos[i] + QPoint(margens.left(), margens.top());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return RetanguloNoServidor(&w).topLeft() == cliente && w.geometry().topLeft() == cliente; }, 20000))
            << "window " << i + 1 << ": the server holds it at " << Ret(RetanguloNoServidor(&w)).toStdString()
            << ", Qt at " << Ret(w.geometry()).toStdString() << ", its code placed its client at " << cliente.x() << ","
            << cliente.y();
        EXPECT_EQ(QPoint(Px(w.Left()), Px(w.Top())), cantos[i]) << "window " << i + 1;
    }
}

TEST(GerenciadorMudo, EveryNewWindowShowsWithoutWaitingThoughTheManagerNeverAnswersTheFrameRequest) {
    ServidorX x;
    QString erro;
    ASSERT_TRUE(x.Iniciar("1280x1024", erro)) << erro.toStdString();
    const NucleosOcupados ocupados;
    const RodadaFilho r =
        RodarFilho(x.Display(), "GerenciadorMudoFilho.ChildEntry", {{"LUMENO_GERENCIADOR_MUDO", "1"}}, 120000);
    EsperarFilhoPassou(r);
}

TEST(MovimentoRecusado, AWindowStaysWhereTheManagerPutItWhileFramingItAndTheUsersPlaceStands) {
    ServidorX x;
    QString erro;
    ASSERT_TRUE(x.Iniciar("1280x1024", erro)) << erro.toStdString();
    const NucleosOcupados ocupados;
    const RodadaFilho r =
        RodarFilho(x.Display(), "MovimentoRecusadoFilho.*", {{"LUMENO_MOVIMENTO_RECUSADO", "1"}}, 60000);
    EsperarFilhoPassou(r, 3);
}

// --- A shown window placed again by its code ----------------------------------------------------

// A shown window its code places again ends where its code puts it, in as many requests as it
// makes (each ends in one notice on a bare display, seen on a connection of the test's own: Qt
// folds a run of them into one): its size never goes back to Qt's when the server holds another,
// Left then Top put its corner at both, and a Move puts place and size in one request.
TEST(UmPedidoFilho, ChildEntry) {
    if (qEnvironmentVariableIsEmpty("LUMENO_UM_PEDIDO")) GTEST_SKIP();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    xcb_connection_t* outra = xcb_connect(qgetenv("DISPLAY").constData(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(outra));
    Form w("Colocada");
    w.Move(3000, 3000, 6000, 4500);
    w.show();
    (void)Assentada(&w, false);
    const auto id = static_cast<xcb_window_t>(w.winId());
    const uint32_t estrutura = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(outra, id, XCB_CW_EVENT_MASK, &estrutura);
    auto onde = [&] {
        return "the server holds it at " + Ret(RetanguloNoServidor(&w)).toStdString() + ", Qt at " +
               Ret(w.geometry()).toStdString() + " (Left, Top " + std::to_string(Px(w.Left())) + "," +
               std::to_string(Px(w.Top())) + ")";
    };
    // The notices of its place and size since the last call, every request made so far answered.
    auto pedidos = [&] {
        EXPECT_TRUE(Cercar(false));
        std::free(xcb_get_input_focus_reply(outra, xcb_get_input_focus(outra), nullptr));
        int n = 0;
        while (xcb_generic_event_t* ev = xcb_poll_for_event(outra)) {
            n += (ev->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY;
            std::free(ev);
        }
        return n;
    };
    auto em = [&](const QRect& r) {
        return QTest::qWaitFor([&] { return RetanguloNoServidor(&w) == r && w.geometry() == r; }, 10000);
    };
    ASSERT_TRUE(em(QRect(QPoint(200, 200), w.size()))) << "placed by its code: " << onde();
    (void)pedidos();

    // Resized on the server (as a user's drag of its edge is) before Qt learns it, then moved by
    // its code: its position alone goes to the server.
    const QSize maior = w.size() + QSize(40, 30);
    const uint32_t tamanho[2] = {uint32_t(maior.width()), uint32_t(maior.height())};
    xcb_configure_window(outra, id, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, tamanho);
    std::free(xcb_get_input_focus_reply(outra, xcb_get_input_focus(outra), nullptr));
    w.SetLeft(4500);
    EXPECT_TRUE(em(QRect(QPoint(300, 200), maior))) << "resized on the server, then moved: " << onde();
    (void)pedidos();

    // Left, then Top: its corner at both.
    w.SetLeft(6000);
    w.SetTop(5250);
    EXPECT_TRUE(em(QRect(QPoint(400, 350), maior))) << "Left, then Top: " << onde();
    EXPECT_EQ(QPoint(Px(w.Left()), Px(w.Top())), QPoint(400, 350));
    EXPECT_EQ(pedidos(), 2) << "Left, then Top";

    // Place and size in one Move.
    w.Move(1500, 1800, 7500, 5250);
    const QRect movida(QPoint(100, 120), QSize(500, 350).shrunkBy(MolduraPlataformaPx(w.BorderStyle)));
    EXPECT_TRUE(em(movida)) << "moved and resized: " << onde();
    EXPECT_EQ(pedidos(), 1) << "moved and resized";
    xcb_disconnect(outra);
}

// A manager that frames a shown window anew (wider margins) keeping its client still, telling
// meanwhile a place the window never had: the window its code placed keeps its frame's corner
// where its code put it, and stays there when its code places it again.
TEST(UmPedidoFilho, FramedAnewChildEntry) {
    if (qEnvironmentVariableIsEmpty("LUMENO_UM_PEDIDO")) GTEST_SKIP();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const QMargins antes(3, 20, 3, 3), depois(6, 44, 6, 9);
    GerenciadorQuePerde gerenciador(antes, true, GerenciadorQuePerde::Modo::Mudo);
    QString erro;
    ASSERT_TRUE(gerenciador.Iniciar(erro)) << erro.toStdString();
    xcb_connection_t* outra = xcb_connect(qgetenv("DISPLAY").constData(), nullptr);
    ASSERT_FALSE(xcb_connection_has_error(outra));
    Form w("Reenquadrada");
    w.Move(3000, 2250, 6000, 4500);
    w.show();
    const QPoint canto(200, 150);
    auto em = [&](const QMargins& m) {
        const QPoint cliente = canto + QPoint(m.left(), m.top());
        return QTest::qWaitFor(
            [&] {
                return RetanguloNoServidor(&w).topLeft() == cliente && w.geometry().topLeft() == cliente &&
                       QPoint(Px(w.Left()), Px(w.Top())) == canto;
            },
            10000);
    };
    auto onde = [&] {
        return "the server holds it at " + Ret(RetanguloNoServidor(&w)).toStdString() + ", Qt at " +
               Ret(w.geometry()).toStdString() + " (Left, Top " + std::to_string(Px(w.Left())) + "," +
               std::to_string(Px(w.Top())) + ")";
    };
    ASSERT_TRUE(em(antes)) << "placed by its code: " << onde();
    const auto id = static_cast<xcb_window_t>(w.winId());
    const QRect cliente = RetanguloNoServidor(&w);
    // Its client at its old frame's corner, a place it never had; then the new margins. Both are
    // on the server before the program reads the notice.
    xcb_configure_notify_event_t n{};
    n.response_type = XCB_CONFIGURE_NOTIFY;
    n.event = n.window = id;
    n.x = int16_t(cliente.x() - antes.left());
    n.y = int16_t(cliente.y() - antes.top());
    n.width = uint16_t(cliente.width());
    n.height = uint16_t(cliente.height());
    xcb_send_event(outra, 0, id, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&n));
    const uint32_t m[4] = {uint32_t(depois.left()), uint32_t(depois.right()), uint32_t(depois.top()),
                           uint32_t(depois.bottom())};
    xcb_change_property(outra, XCB_PROP_MODE_REPLACE, id, Atomo(outra, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 32, 4,
                        m);
    std::free(xcb_get_input_focus_reply(outra, xcb_get_input_focus(outra), nullptr));
    EXPECT_TRUE(em(depois)) << "framed anew: " << onde();
    w.ManterNaTela();
    EXPECT_TRUE(em(depois)) << "placed again: " << onde();
    xcb_disconnect(outra);
}

TEST(UmPedido, AShownWindowPlacedByItsCodeEndsAtItsPlaceInOneRequestAndKeepsItWhenFramedAnew) {
    ServidorX x;
    QString erro;
    ASSERT_TRUE(x.Iniciar("1280x1024", erro)) << erro.toStdString();
    const NucleosOcupados ocupados;
    const RodadaFilho r = RodarFilho(x.Display(), "UmPedidoFilho.*", {{"LUMENO_UM_PEDIDO", "1"}}, 60000);
    EsperarFilhoPassou(r, 2);
}

// --- The first start ---------------------------------------------------------------------------

// A station's first start: no data folder accepted yet and none where the language puts it, so
// the start says so and opens the data-folder chooser (both on the display, answered once
// framed), then the main window opens. Its frame lies centred on the screen's area as its code
// centres it, its client area as wide as its body, the server holding it at its code's size.
// None of the three is moved or resized after its map (openbox may tell a window's place again
// on its own, when a window of its group closes).
class PrimeiroInicioFilho : public VarreduraTeste {};

TEST_F(PrimeiroInicioFilho, ChildEntry) {
    if (qEnvironmentVariableIsEmpty("LUMENO_PRIMEIRO_INICIO")) GTEST_SKIP();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_NO_FATAL_FAILURE(MontarQuatroPacientes(prog_));
    PrepararJanelas();
    // The register lies in a folder of the user's; the preset one holds none.
    const QString clinica = prog_ + "CLINICA/";
    ASSERT_TRUE(QDir().rename(dados_, clinica));
    ASSERT_TRUE(QDir().mkpath(dados_));
    DirDados.clear();
    DirDadosAceito = false;
    MsgTeste::Limpar();
    QStringList vistas;
    Avisos avisos;
    ModalTeste::Enfileirar([&](QDialog& d) {
        (void)Assentada(&d, true);
        EXPECT_EQ(avisos.Movida(&d).join("; ").toStdString(), "") << "WinMsg: moved or resized after its map";
        vistas << d.objectName();
        Resposta = "OK";
        d.reject();
    });
    ModalTeste::Enfileirar([&](QDialog& d) {
        (void)Assentada(&d, true);
        EXPECT_EQ(avisos.Movida(&d).join("; ").toStdString(), "") << "CnfKdd: moved or resized after its map";
        vistas << d.objectName();
        if (auto* c = dynamic_cast<CnfKdd*>(&d)) {
            c->MostrarPasta(clinica);
            c->Ok_Click();
        }
    });
    AbrirPrincipal(true);
    EXPECT_EQ(vistas, (QStringList{"WinMsg", "CnfKdd"})) << "the first start's windows";
    TBase& t = *janela_;
    const QRect q = Assentada(&t, true);
    EXPECT_EQ(avisos.Movida(&t).join("; ").toStdString(), "") << "TBase: moved or resized after its map";
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QMargins f = MolduraPlataformaPx(t.BorderStyle);
    const QSize feita(Px(8010), Px((2.0 * LargBorda + AltTitulo + AltMenu + 2) * TwipsY + 5970) - f.top() - f.bottom());
    const QPoint centro(area.left() + (area.width() - feita.width() - f.left() - f.right()) / 2,
                        area.top() + (area.height() - feita.height() - f.top() - f.bottom() - 28) / 2);
    std::cout << "MAIN: frame " << Ret(q).toStdString() << ", client " << Ret(RetanguloNoServidor(&t)).toStdString()
              << ", centred at " << centro.x() << "," << centro.y() << std::endl;
    EXPECT_LE((q.topLeft() - centro).manhattanLength(), 2)
        << "TBase: its frame " << Ret(q).toStdString() << ", centred at " << centro.x() << "," << centro.y();
    EXPECT_EQ(RetanguloNoServidor(&t).size(), feita) << "TBase: the server holds it at another size than its code's";
    EXPECT_EQ(t.size(), feita);
    EXPECT_TRUE(area.contains(q));
}

// The passes: openbox's default theme, a tall title bar and a thick theme; starts a child for
// each start (2 by default, LUMENO_PRIMEIROS to run more), every core kept busy.
class PrimeiroInicio : public ::testing::TestWithParam<int> {};

TEST_P(PrimeiroInicio, TheMainWindowOpensCentredAtItsSizeAfterTheFirstStartsWindows) {
    ServidorX x;
    QString erro;
    ASSERT_TRUE(x.Iniciar("1280x1024", erro)) << erro.toStdString();
    GerenciadorJanelas gerenciador;
    OpcoesGerenciador op;
    if (GetParam() == 1) op.fonteTitulo = 22;
    if (GetParam() == 2) op.espesso = true;
    ASSERT_TRUE(gerenciador.Iniciar(x.Display(), erro, op)) << erro.toStdString();
    const NucleosOcupados ocupados;
    const int n = std::max(
        1, qEnvironmentVariableIsSet("LUMENO_PRIMEIROS") ? qEnvironmentVariableIntValue("LUMENO_PRIMEIROS") : 2);
    int certas = 0;
    for (int i = 0; i < n; ++i) {
        const RodadaFilho r =
            RodarFilho(x.Display(), "PrimeiroInicioFilho.ChildEntry", {{"LUMENO_PRIMEIRO_INICIO", "1"}}, 60000);
        const bool certa = r.terminou && r.codigo == 0 && r.saida.contains("[  PASSED  ] 1 test");
        certas += certa;
        for (const QString& l : r.saida.split('\n'))
            if (l.startsWith("MAIN: ")) std::cout << "start " << i + 1 << ": " << l.mid(6).toStdString() << std::endl;
        EXPECT_TRUE(certa) << "start " << i + 1 << ":\n" << r.saida.right(4000).toStdString();
    }
    std::cout << "centred at its size in " << certas << " of " << n << " starts" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Temas, PrimeiroInicio, ::testing::Values(0, 1, 2), [](const ::testing::TestParamInfo<int>& i) {
    return std::string(i.param == 0 ? "Openbox" : i.param == 1 ? "OpenboxTallTitle" : "OpenboxThick");
});

// --- A theme change ---------------------------------------------------------------------------

// The main window opened as the start opens it (not marked modal: it is no dialog), the record
// card opened from it and moved by the user twice, by a move asked of the window manager and by a
// drag of its title bar; then openbox takes a theme of thick frames, and its own again, framing
// every window anew each time. The card stays where the user put it, the main window, which
// nobody moved, where its code put it.
class TemaTrocadoFilho : public VarreduraTeste {};

TEST_F(TemaTrocadoFilho, ChildEntry) {
    const QString pasta = qEnvironmentVariable("LUMENO_TEMA_TROCADO");
    if (pasta.isEmpty()) GTEST_SKIP();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_NO_FATAL_FAILURE(MontarQuatroPacientes(prog_));
    PrepararJanelas();
    CarregarTraducao();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    xcb_connection_t* c = Conexao();
    TBase t;
    t.Form_Load();
    ASSERT_FALSE(FlagSaindo);
    bool visto = false;
    ModalTeste::Enfileirar([&](QDialog&) {
        visto = true;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&t, 20000));
        if (t.ContadorAtivacao() == 0) t.Form_Activate();
        const QRect principal = Assentada(&t, true);
        const QPoint codigo(area.left() + (area.width() - Px(t.Width())) / 2,
                            area.top() + (area.height() - Px(t.Height()) - 28) / 2);
        ASSERT_LE((principal.topLeft() - codigo).manhattanLength(), 2)
            << "TBase: its frame " << Ret(principal).toStdString() << ", its code's place " << codigo.x() << ","
            << codigo.y();
        const std::vector<uint32_t> estado = Propriedade(static_cast<xcb_window_t>(t.winId()), "_NET_WM_STATE");
        EXPECT_FALSE(std::count(estado.begin(), estado.end(), Atomo(c, "_NET_WM_STATE_MODAL")))
            << "the main window is marked modal";

        const QString vista = AbrirEVer(t, DoMenu("FchCad", &TBase::MnFchCad), [&](QDialog& d) {
            auto& w = static_cast<Form&>(d);
            (void)Assentada(&w, true);
            const auto id = static_cast<xcb_window_t>(w.winId());
            auto onde = [&] {
                QMargins m;
                (void)MargensNoServidor(&w, m);
                return "the card's frame " + Ret(MolduraNoServidor(&w)).toStdString() + " (Left, Top " +
                       std::to_string(Px(w.Left())) + "," + std::to_string(Px(w.Top())) + "), margins " +
                       std::to_string(m.left()) + "," + std::to_string(m.top()) + "," + std::to_string(m.right()) +
                       "," + std::to_string(m.bottom()) + "; the main window's frame " +
                       Ret(MolduraNoServidor(&t)).toStdString();
            };
            // The card's frame at canto on the server and as the kit reads it, the main window's at
            // its code's place.
            auto em = [&](const QPoint& canto) {
                return QTest::qWaitFor(
                    [&] {
                        return MolduraNoServidor(&w).topLeft() == canto && QPoint(Px(w.Left()), Px(w.Top())) == canto &&
                               MolduraNoServidor(&t).topLeft() == principal.topLeft();
                    },
                    20000);
            };
            // Moved by a request to the window manager, as a pager or a keyboard move asks: the
            // frame's corner (north-west gravity) to 100,100 within the area.
            const QPoint pedido = area.topLeft() + QPoint(100, 100);
            {
                xcb_connection_t* outra = xcb_connect(nullptr, nullptr);
                ASSERT_FALSE(xcb_connection_has_error(outra));
                xcb_client_message_event_t ev{};
                ev.response_type = XCB_CLIENT_MESSAGE;
                ev.format = 32;
                ev.window = id;
                ev.type = Atomo(outra, "_NET_MOVERESIZE_WINDOW");
                ev.data.data32[0] = 1u | (1u << 8) | (1u << 9) | (2u << 12);
                ev.data.data32[1] = uint32_t(pedido.x());
                ev.data.data32[2] = uint32_t(pedido.y());
                xcb_send_event(outra, 0, xcb_setup_roots_iterator(xcb_get_setup(outra)).data->root,
                               XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                               reinterpret_cast<const char*>(&ev));
                // Taken by the server before the connection closes (a closing one may lose it).
                std::free(xcb_get_input_focus_reply(outra, xcb_get_input_focus(outra), nullptr));
                xcb_disconnect(outra);
            }
            ASSERT_TRUE(em(pedido)) << "moved by a request to the manager: " << onde();
            // Dragged by its title bar, to the right and down, and let go once it moved. Each step
            // of the drag is taken by openbox before the next is made (on a busy display it may
            // take a press and the moves after it together, and start no drag): the pointer is
            // moved on, a few pixels a step, until the frame follows.
            QMargins m;
            ASSERT_TRUE(MargensNoServidor(&w, m));
            const QRect q = MolduraNoServidor(&w);
            const QPoint pega(q.x() + q.width() / 2, q.y() + m.top() / 2);
            QString erro;
            Mouse mouse;
            ASSERT_TRUE(mouse.Iniciar(erro)) << erro.toStdString();
            mouse.Mover(pega);
            ASSERT_TRUE(Cercar(true)) << "the manager did not answer";
            mouse.Apertar();
            ASSERT_TRUE(Cercar(true)) << "the manager did not answer";
            QPoint ponteiro = pega;
            while (MolduraNoServidor(&w).topLeft() == pedido && ponteiro.x() < pega.x() + 150) {
                ponteiro += QPoint(5, 3);
                mouse.Mover(ponteiro);
                ASSERT_TRUE(Cercar(true)) << "the manager did not answer";
            }
            const bool arrastada = MolduraNoServidor(&w).topLeft() != pedido;
            mouse.Mover(pega + QPoint(150, 90));
            ASSERT_TRUE(Cercar(true)) << "the manager did not answer";
            mouse.Soltar();
            ASSERT_TRUE(arrastada) << "not dragged: " << onde();
            ASSERT_TRUE(Cercar(true)) << "the manager did not answer";
            const QPoint usuario = MolduraNoServidor(&w).topLeft();
            ASSERT_TRUE(em(usuario)) << "dragged: " << onde();
            for (const bool espesso : {true, false}) {
                const char* tema = espesso ? "thick frames" : "its own theme again";
                QMargins antes;
                ASSERT_TRUE(MargensNoServidor(&w, antes));
                OpcoesGerenciador op;
                op.espesso = espesso;
                ASSERT_TRUE(ReconfigurarOpenbox(qEnvironmentVariable("DISPLAY"), pasta, op, erro))
                    << erro.toStdString();
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] {
                        QMargins agora;
                        return MargensNoServidor(&w, agora) && agora != antes;
                    },
                    20000))
                    << tema << ": openbox framed the card anew with the same margins";
                EXPECT_TRUE(em(usuario)) << tema << ": " << onde();
                // Still there once every request made so far has been answered.
                ASSERT_TRUE(Cercar(true)) << "the manager did not answer";
                EXPECT_EQ(MolduraNoServidor(&w).topLeft(), usuario) << tema << ": " << onde();
                EXPECT_EQ(QPoint(Px(w.Left()), Px(w.Top())), usuario) << tema << ": " << onde();
                EXPECT_EQ(MolduraNoServidor(&t).topLeft(), principal.topLeft()) << tema << ": " << onde();
                EXPECT_TRUE(area.contains(MolduraNoServidor(&w))) << tema << ": " << onde();
            }
        });
        EXPECT_EQ(vista, "FchCad");
        t.done(QDialog::Rejected);
    });
    AbrirModal(t);
    EXPECT_TRUE(visto) << "the main window did not open";
}

TEST(TemaTrocado, TheCardStaysWhereTheUserPutItAndTheMainWindowWhereItsCodePutItAcrossThemeChanges) {
    ServidorX x;
    QString erro;
    ASSERT_TRUE(x.Iniciar("1280x1024", erro)) << erro.toStdString();
    GerenciadorJanelas gerenciador;
    ASSERT_TRUE(gerenciador.Iniciar(x.Display(), erro)) << erro.toStdString();
    const NucleosOcupados ocupados;
    const RodadaFilho r =
        RodarFilho(x.Display(), "TemaTrocadoFilho.ChildEntry", {{"LUMENO_TEMA_TROCADO", gerenciador.Pasta()}}, 180000);
    EsperarFilhoPassou(r);
}

}  // namespace
}  // namespace lumeno::teste
