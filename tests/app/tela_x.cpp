/*
 * Gives GUI tests an X display of their own: it starts a virtual server, puts openbox on it if
 * wanted, runs this same test program as a child there, sends it real input events and asks the
 * server where windows lie. The display string found by ServidorX goes to the window manager and
 * to RodarFilho, which hand it on in the DISPLAY variable. Mouse opens a connection of its own
 * from that variable, while the rectangle and margin functions borrow Qt's, so they answer only
 * inside a process running on X11. The server and manager objects end their processes when
 * destroyed.
 */
#include "tela_x.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

namespace lumeno::teste {

namespace {
// Qt owns this connection, so callers must not close it. It is null without an application object
// or on a platform other than X11, and callers test for that.
xcb_connection_t* Conexao() {
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// With soExistente the server does not create the name, so XCB_ATOM_NONE means that no client has
// used it yet. xcb replies are allocated with malloc and are the caller's to free.
xcb_atom_t Atomo(xcb_connection_t* c, const char* nome, bool soExistente) {
    xcb_intern_atom_reply_t* a =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, soExistente ? 1 : 0, std::strlen(nome), nome), nullptr);
    const xcb_atom_t r = a ? a->atom : XCB_ATOM_NONE;
    std::free(a);
    return r;
}

// Looks only for a non-empty property on the first screen's root window; the window that the
// property names is not checked.
bool TemGerenciador(xcb_connection_t* c) {
    const xcb_atom_t a = Atomo(c, "_NET_SUPPORTING_WM_CHECK", true);
    if (a == XCB_ATOM_NONE) return false;
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_get_property_reply_t* p =
        xcb_get_property_reply(c, xcb_get_property(c, 0, raiz, a, XCB_ATOM_WINDOW, 0, 1), nullptr);
    const bool tem = p && xcb_get_property_value_length(p) > 0;
    std::free(p);
    return tem;
}

// Whether the window manager states the screen's area for windows, starting at x, y (its first
// desktop's): it does so after it names itself, and a program started before would centre its
// windows on the whole screen.
bool TemArea(xcb_connection_t* c, int x, int y) {
    const xcb_atom_t a = Atomo(c, "_NET_WORKAREA", true);
    if (a == XCB_ATOM_NONE) return false;
    const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_get_property_reply_t* p =
        xcb_get_property_reply(c, xcb_get_property(c, 0, raiz, a, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    // Four 32-bit values make 16 bytes: x, y, width and height of the first desktop. A shorter or
    // missing answer counts as not ready. The values lie inside the reply, so it is freed only
    // after they are compared.
    bool tem = p && p->format == 32 && xcb_get_property_value_length(p) == 16;
    if (tem) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(p));
        tem = int(v[0]) == x && int(v[1]) == y;
    }
    std::free(p);
    return tem;
}

// The frame's margins as the window manager states them on the window; false while none.
bool MargensNoServidor(xcb_connection_t* c, xcb_window_t id, QMargins& m) {
    const xcb_atom_t a = Atomo(c, "_NET_FRAME_EXTENTS", true);
    if (a == XCB_ATOM_NONE) return false;
    xcb_get_property_reply_t* p =
        xcb_get_property_reply(c, xcb_get_property(c, 0, id, a, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    const bool ok = p && p->format == 32 && xcb_get_property_value_length(p) == 16;
    if (ok) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(p));
        // The property lists left, right, top, bottom, but QMargins takes left, top, right,
        // bottom, hence the indexes 0, 2, 1, 3. For example 1, 1, 20, 5 becomes left 1, top 20,
        // right 1, bottom 5.
        m = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    std::free(p);
    return ok;
}
}  // namespace

// Asks politely first and kills after five seconds, so it can block for about ten in the worst
// case. Calling it on a process that has already ended does nothing.
void Encerrar(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

bool ServidorX::Iniciar(const QString& tela, QString& erro) {
    const QString exe = QStandardPaths::findExecutable("Xvfb");
    if (exe.isEmpty()) {
        erro = "Xvfb is not installed (scripts/setup installs it)";
        return false;
    }
    // The display number comes on standard output and the warnings on standard error; merged, a
    // warning could be read as the number's line.
    p_.setProcessChannelMode(QProcess::SeparateChannels);
    // Servers starting side by side may pick the same free display number: the one that loses
    // ends without giving a display and is started again on a number drawn at random, which the
    // server itself refuses when another holds it.
    QString falha;
    for (int tentativa = 0; tentativa < 8; ++tentativa) {
        // The option -displayfd 1 makes the server write its number to standard output, and the
        // depth is added to tela, so 1280x1024 becomes 1280x1024x24. With -terminate the server
        // ends once its last client leaves, so something must stay connected between steps.
        QStringList args{"-displayfd", "1", "-screen", "0", tela + "x24", "-nolisten", "tcp", "-terminate"};
        // The first try lets the server choose; later ones ask for a number from 100 to 999.
        if (tentativa > 0) args.prepend(":" + QString::number(100 + QRandomGenerator::global()->bounded(900)));
        p_.start(exe, args);
        if (!p_.waitForStarted(10000)) {
            erro = "Xvfb did not start: " + p_.errorString();
            return false;
        }
        // The server writes its display number once it accepts connections.
        QElapsedTimer t;
        t.start();
        QByteArray avisos;
        // Waits for a whole line, so that a number is not read half written. It also gives up when
        // the server ends, after 20 seconds, or when the warnings say the display is taken. The
        // wait is cut into 200 ms pieces so that the warnings are looked at regularly.
        while (!p_.canReadLine() && p_.state() == QProcess::Running && t.elapsed() < 20000 &&
               !avisos.contains("server already running")) {
            p_.waitForReadyRead(200);
            avisos += p_.readAllStandardError();
        }
        bool ok = false;
        const int n = QString::fromLatin1(p_.readLine()).trimmed().toInt(&ok);
        if (ok) {
            display_ = ":" + QString::number(n);
            return true;
        }
        // Overwritten on each try, so the final error carries the warnings of the last one only.
        // The server is then ended, because the same QProcess is started again.
        falha = QString::fromLocal8Bit(avisos + p_.readAllStandardError());
        Encerrar(p_);
    }
    erro = "Xvfb gave no display: " + falha;
    return false;
}

ServidorX::~ServidorX() { Encerrar(p_); }

namespace {
// Writes openbox's settings (and the thick theme, which they may name) in pasta.
bool EscreverConfigOpenbox(const QString& pasta, const OpcoesGerenciador& op, QString& erro) {
    QFile cnf(pasta + "/rc.xml");
    if (!cnf.open(QIODevice::WriteOnly)) {
        erro = "the window manager's settings could not be written in " + pasta;
        return false;
    }
    QString tema;
    if (op.fonteTitulo > 0)
        for (const char* lugar : {"ActiveWindow", "InactiveWindow"})
            tema += QStringLiteral("<font place=\"%1\"><name>DejaVu Sans</name><size>%2</size></font>\n")
                        .arg(QLatin1String(lugar))
                        .arg(op.fonteTitulo);
    if (op.espesso) {
        // The theme the manager reads from its data folder: the stock one with thick edges.
        QFile padrao("/usr/share/themes/Clearlooks/openbox-3/themerc");
        // Stays empty when the stock theme cannot be read; the thick theme then holds just the
        // lines added below.
        QByteArray base;
        if (padrao.open(QIODevice::ReadOnly)) base = padrao.readAll();
        if (!QDir().mkpath(pasta + "/themes/Espesso/openbox-3")) {
            erro = "the thick theme's folder could not be made in " + pasta;
            return false;
        }
        QFile rc(pasta + "/themes/Espesso/openbox-3/themerc");
        if (!rc.open(QIODevice::WriteOnly) ||
            rc.write(base + "\nborder.width: 6\npadding.width: 6\npadding.height: 6\n"
                            "window.client.padding.width: 5\nwindow.client.padding.height: 5\n"
                            "window.handle.width: 14\n") < 0) {
            erro = "the thick theme could not be written in " + pasta;
            return false;
        }
        // The manager finds this name because AmbienteOpenbox makes pasta its data home, under
        // which themes/Espesso was just written.
        tema += "<name>Espesso</name>\n";
    }
    const QByteArray texto = QStringLiteral(
                                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                                 "<margins><top>%1</top><bottom>0</bottom><left>%2</left><right>0</right></margins>\n"
                                 "<theme>\n%3</theme>\n"
                                 // A drag of the title bar moves the window.
                                 "<mouse><dragThreshold>1</dragThreshold><context name=\"Titlebar\">"
                                 "<mousebind button=\"Left\" action=\"Drag\"><action name=\"Move\"/>"
                                 "</mousebind></context></mouse>\n"
                                 "</openbox_config>\n")
                                 .arg(op.margemTopo)
                                 .arg(op.margemEsq)
                                 .arg(tema)
                                 .toUtf8();
    // A write may only fill the buffer, so the flush is what brings a failure to reach the disk to
    // light here.
    if (cnf.write(texto) != texto.size() || !cnf.flush()) {
        erro = "the window manager's settings could not be written in " + pasta;
        return false;
    }
    return true;
}

// Both the manager and its reconfigure command run in this environment. The Wayland and X
// authority variables of the surrounding session are dropped so that they do not bear on a program
// meant for the test display.
QProcessEnvironment AmbienteOpenbox(const QString& display, const QString& pasta) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("XDG_DATA_HOME", pasta);
    env.remove("WAYLAND_DISPLAY");
    env.remove("XAUTHORITY");
    return env;
}
}  // namespace

// Returns true only when the manager is ready for windows, so a program started afterwards is
// placed by it and within the margins of op. The settings are written first, since openbox reads
// them as it starts.
bool GerenciadorJanelas::Iniciar(const QString& display, QString& erro, const OpcoesGerenciador& op) {
    const QString exe = QStandardPaths::findExecutable("openbox");
    if (exe.isEmpty()) {
        erro = "openbox is not installed (scripts/setup installs it)";
        return false;
    }
    if (!dir_.isValid()) {
        erro = "no folder for the window manager's settings";
        return false;
    }
    if (!EscreverConfigOpenbox(dir_.path(), op, erro)) return false;
    p_.setProcessEnvironment(AmbienteOpenbox(display, dir_.path()));
    p_.setProcessChannelMode(QProcess::MergedChannels);
    p_.start(exe, {"--sm-disable", "--config-file", dir_.filePath("rc.xml")});
    if (!p_.waitForStarted(10000)) {
        erro = "openbox did not start: " + p_.errorString();
        return false;
    }
    // Running once it names itself on the root window and states the screen's area.
    xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
    bool pronto = false;
    QElapsedTimer t;
    t.start();
    // Ends early if the connection breaks or openbox exits, and otherwise after 20 seconds.
    while (!xcb_connection_has_error(c) && !pronto && p_.state() == QProcess::Running && t.elapsed() < 20000) {
        pronto = TemGerenciador(c) && TemArea(c, op.margemEsq, op.margemTopo);
        // Serves as a pause of 50 ms between questions that is cut short if openbox ends.
        if (!pronto) p_.waitForFinished(50);
    }
    xcb_disconnect(c);
    if (!pronto) erro = "openbox did not take the display: " + QString::fromLocal8Bit(p_.readAll());
    return pronto;
}

GerenciadorJanelas::~GerenciadorJanelas() { Encerrar(p_); }

// The running manager reads the settings file it was started with, so pasta must be that same
// folder. The command run here only tells it to read the file again; success means that the
// command ended well, not that the windows have been redrawn.
bool ReconfigurarOpenbox(const QString& display, const QString& pasta, const OpcoesGerenciador& op, QString& erro) {
    if (!EscreverConfigOpenbox(pasta, op, erro)) return false;
    QProcess p;
    p.setProcessEnvironment(AmbienteOpenbox(display, pasta));
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStandardPaths::findExecutable("openbox"), {"--reconfigure"});
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        erro = "openbox --reconfigure failed: " + p.errorString() + " " + QString::fromLocal8Bit(p.readAll());
        Encerrar(p);
        return false;
    }
    return true;
}

namespace {
// One shared object, because xcb uses its address and the id it stores inside to look up the
// extension; the query in Iniciar and the requests in Enviar must both go through it.
xcb_extension_t g_extTeste = {"XTEST", 0};
}  // namespace

bool Mouse::Iniciar(QString& erro) {
    // With no name given, xcb takes the display from the DISPLAY variable. It returns a connection
    // object even on failure, so the error is asked for separately and the destructor still has
    // something to release.
    c_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c_)) {
        erro = "no connection to the display";
        return false;
    }
    // This answer belongs to the connection's cache and must not be freed, unlike the replies
    // elsewhere.
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c_, &g_extTeste);
    if (!ext || !ext->present) {
        erro = "the X server has no test extension";
        return false;
    }
    raiz_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    xcb_query_pointer_reply_t* p = xcb_query_pointer_reply(c_, xcb_query_pointer(c_, raiz_), nullptr);
    // Starts from the pointer's real place, so that the first Mover draws its path from there.
    if (p) onde_ = QPoint(p->root_x, p->root_y);
    std::free(p);
    return true;
}

Mouse::~Mouse() {
    if (c_) xcb_disconnect(c_);
}

// The extension's FakeInput request (minor opcode 2) as its protocol lays it out, taken by the
// server once the answer to a question asked after it comes.
void Mouse::Enviar(uint8_t tipo, uint8_t detalhe, const QPoint& p) {
    // The first three fields stay zero because xcb fills in the opcodes and the length when it
    // sends. A zero tempo means no delay.
    struct Entrada {
        uint8_t maior = 0, menor = 0;
        uint16_t tamanho = 0;
        uint8_t tipo = 0, detalhe = 0;
        uint8_t pad0[2] = {};
        uint32_t tempo = 0;
        uint32_t raiz = 0;
        uint8_t pad1[8] = {};
        int16_t x = 0, y = 0;
        uint8_t pad2[7] = {};
        uint8_t dispositivo = 0;
    };
    static_assert(sizeof(Entrada) == 36);
    Entrada e;
    e.tipo = tipo;
    e.detalhe = detalhe;
    e.raiz = raiz_;
    e.x = int16_t(p.x());
    e.y = int16_t(p.y());
    // xcb_send_request uses the two entries before the pointer it is given for itself, so the
    // first two are left free and the data starts at the third. The fourth is the padding to a
    // multiple of four bytes, none for 36.
    iovec partes[4];
    partes[2].iov_base = &e;
    partes[2].iov_len = sizeof e;
    partes[3].iov_base = nullptr;
    partes[3].iov_len = 0;
    // Two parts, the extension, opcode 2, and a last 1 that marks a request without an answer.
    const xcb_protocol_request_t pedido = {2, &g_extTeste, 2, 1};
    (void)xcb_send_request(c_, 0, partes + 2, &pedido);
    // The server handles one client's requests in order, so this answer proves the event before it
    // was taken. The answer itself is of no interest.
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

// Moves in ten steps, so that the program sees a path, as a drag needs, and not one jump. From (0,
// 0) to (100, 50) it sends (10, 5), (20, 10) and so on; the last step is exactly p. Detail 0 makes
// the positions absolute.
void Mouse::Mover(const QPoint& p) {
    constexpr uint8_t kMovimento = 6;
    constexpr int kPassos = 10;
    const QPoint de = onde_;
    for (int i = 1; i <= kPassos; ++i) Enviar(kMovimento, 0, de + (p - de) * i / kPassos);
    onde_ = p;
}

// The X event codes 4 and 5 are button press and release, and detail 1 is the first button. Both
// act at the last place given to Mover, so a drag is Apertar, Mover, Soltar.
void Mouse::Apertar() { Enviar(4, 1, onde_); }
void Mouse::Soltar() { Enviar(5, 1, onde_); }
// Takes an X keycode, the number of a physical key, not a character. Codes 2 and 3 are key press
// and release.
void Mouse::Teclar(uint8_t codigo) {
    Enviar(2, codigo, onde_);
    Enviar(3, codigo, onde_);
}

RodadaFilho RodarFilho(const QString& display, const char* filtro, const QList<QPair<QString, QString>>& vars,
                       int limiteMs) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("LUMENO_TEST_PLATFORM", "xcb");
    // Set after the defaults, so vars can replace the display or the platform; the two names
    // removed below are dropped even if vars holds them.
    for (const auto& [nome, valor] : vars) env.insert(nome, valor);
    env.remove("WAYLAND_DISPLAY");
    env.remove("XAUTHORITY");
    QProcess filho;
    filho.setProcessEnvironment(env);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    RodadaFilho r;
    QElapsedTimer t;
    t.start();
    filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filtro});
    if (!filho.waitForStarted(10000)) {
        r.saida = "the child did not start: " + filho.errorString();
        return r;
    }
    // Reads whole lines only, so a marker split between two reads is not missed. Marked failures
    // are gathered in faltas, while ultima keeps the latest progress line, which tells how far a
    // child that hung had got. The sizeof less one leaves out the marker's closing zero.
    auto ler = [&] {
        while (filho.canReadLine()) {
            const QString linha = QString::fromLocal8Bit(filho.readLine());
            r.saida += linha;
            if (linha.startsWith(kFalta)) r.faltas << linha.mid(int(sizeof kFalta) - 1).trimmed();
            if (linha.startsWith(kVendo)) r.ultima = linha.mid(int(sizeof kVendo) - 1).trimmed();
        }
    };
    while (filho.state() != QProcess::NotRunning && t.elapsed() < limiteMs) {
        filho.waitForReadyRead(200);
        ler();
    }
    // The state is tested first because waitForFinished returns false for a process that has
    // already ended. A child still running at the limit gets one more second; one killed after
    // that keeps terminou false.
    r.terminou = filho.state() == QProcess::NotRunning || filho.waitForFinished(1000);
    if (!r.terminou) {
        filho.kill();
        filho.waitForFinished(5000);
    }
    // Takes the lines that came in as the child ended; readAll then adds a last piece without a
    // line end, which is not searched for markers.
    ler();
    r.saida += QString::fromLocal8Bit(filho.readAll());
    r.ms = t.elapsed();
    r.status = filho.exitStatus();
    r.codigo = filho.exitCode();
    return r;
}

// Checks the number of tests passed as well as the exit code, since a filter that matches no test
// can also end with code 0. The text follows googletest's summary, with its singular for one test.
void EsperarFilhoPassou(const RodadaFilho& r, int testes) {
    ASSERT_TRUE(r.terminou) << "the child did not end:\n" << r.saida.right(4000).toStdString();
    EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
    const QString passou = testes == 1 ? "[  PASSED  ] 1 test." : QString("[  PASSED  ] %1 tests.").arg(testes);
    EXPECT_TRUE(r.saida.contains(passou)) << r.saida.toStdString();
}

QRect RetanguloNoServidor(QWidget* w) {
    xcb_connection_t* c = Conexao();
    if (!c || !w) return {};
    const auto id = static_cast<xcb_window_t>(w->winId());
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    if (!g) return {};
    // Under a manager the window's own x and y are relative to the frame that holds it, so its
    // corner is translated to the root window.
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, g->root, 0, 0), nullptr);
    const QRect r = t ? QRect(t->dst_x, t->dst_y, g->width, g->height) : QRect();
    std::free(t);
    std::free(g);
    return r;
}

QRect MolduraNoServidor(QWidget* w) {
    xcb_connection_t* c = Conexao();
    if (!c || !w) return {};
    auto id = static_cast<xcb_window_t>(w->winId());
    // Climbs from the client to the ancestor directly under the root, which is the manager's
    // frame, or the window itself when it has none. The limit of 16 levels keeps the climb
    // bounded.
    for (int i = 0; i < 16; ++i) {
        xcb_query_tree_reply_t* a = xcb_query_tree_reply(c, xcb_query_tree(c, id), nullptr);
        if (!a) return {};
        const bool topo = a->parent == a->root || a->parent == XCB_NONE;
        const xcb_window_t pai = a->parent;
        std::free(a);
        if (topo) break;
        id = pai;
    }
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    if (!g) return {};
    // X gives the size without the border but the position with it, so the border is added on both
    // sides: a width of 300 with a border of 1 gives 302.
    QRect r(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    std::free(g);
    // A manager that draws no frame window (the tests' own): its frame lies around the window by
    // the margins it states.
    QMargins m;
    if (id == static_cast<xcb_window_t>(w->winId()) && MargensNoServidor(c, id, m)) r = r.marginsAdded(m);
    return r;
}

bool MargensNoServidor(QWidget* w, QMargins& m) {
    xcb_connection_t* c = Conexao();
    return c && w && MargensNoServidor(c, static_cast<xcb_window_t>(w->winId()), m);
}

// Returns the last frame measured even when the time runs out before things settle, so the caller
// must still compare it. The waits run Qt's event loop, which lets the widget's geometry catch up
// with the server.
QRect MolduraAssentada(QWidget* w, int limiteMs) {
    xcb_connection_t* c = Conexao();
    if (!c || !w) return {};
    (void)QTest::qWaitForWindowExposed(w->windowHandle(), limiteMs);
    const bool gerenciador = TemGerenciador(c);
    QRect moldura;
    // Still when the server holds the client where Qt has it and, under a window manager, the
    // frame it drew lies around it by the margins it states.
    (void)QTest::qWaitFor(
        [&] {
            const QRect cliente = RetanguloNoServidor(w);
            moldura = MolduraNoServidor(w);
            if (cliente != w->geometry()) return false;
            if (!gerenciador) return true;
            QMargins m;
            // Null margins count as not yet framed, so under a manager a window that gets no frame
            // uses up the whole limit.
            return MargensNoServidor(c, static_cast<xcb_window_t>(w->winId()), m) && !m.isNull() &&
                   cliente.marginsAdded(m) == moldura;
        },
        limiteMs);
    return moldura;
}

NucleosOcupados::NucleosOcupados() {
    // The count of hardware threads may be reported as 0 when unknown; at least one busy thread is
    // started.
    const unsigned n = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < n; ++i)
        fios_.emplace_back([this] {
            // Volatile, so that the compiler cannot drop the counting that keeps the core busy.
            volatile unsigned long x = 0;
            while (!parar_.load(std::memory_order_relaxed)) x = x + 1;
        });
}

NucleosOcupados::~NucleosOcupados() {
    // Must come before the joins, which would otherwise wait forever on threads that are still
    // looping.
    parar_ = true;
    for (std::thread& f : fios_) f.join();
}

}  // namespace lumeno::teste
