// Every window and dialog on a real display: an X server of the test's own (Xvfb) and a copy of
// this test program in a child mode on Qt's X11 platform. Each window is opened the way the
// user opens it, in languages 0, 1 and 2 of the sample world's tables, and the screen is read
// back from the server (its root window): where the window shows, the server holds what Qt
// draws of it (its grab), never one flat colour where Qt draws more; and each window under it shows whole, at its
// own size, where nothing covers it; the server holds every window where and as large as Qt
// has it. A second pass runs under a window manager (openbox) keeping margins as a panel would,
// where each window's frame, caption bar included, lies wholly within the screen's area for
// windows. The child names each fault as it finds it and stops after the first few.
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegion>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <xcb/xcb.h>

#include "app/TBase.h"
#include "base/globals.h"
#include "base/paths.h"
#include "base/regional.h"
#include "cephrecord/windows/FchCef.h"
#include "fixtures/startup_fixture.h"
#include "kit/form_registry.h"
#include "kit/modal.h"
#include "kit/msg_window.h"
#include "kit/positions.h"
#include "kit/utils.h"
#include "platform/ebd.h"
#include "platform/metrics.h"
#include "platform/printer.h"
#include "platform/x11_colormap.h"
#include "report/engine/relat.h"
#include "report/windows/PrnCol.h"
#include "report/windows/RelVid.h"
#include "tools/world/translation_sources.h"
#include "tools/world/translation_world.h"
#include "tools/world/world.h"
#include "tracing/workspace/FchTra.h"
#include "window_openers.h"

namespace lumeno::teste {
namespace {

// --- The X server ---------------------------------------------------------------------------

// Ends a helper program: asked first, killed when it does not end within a bounded wait.
void Encerrar(QProcess& p) {
    if (p.state() == QProcess::NotRunning) return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

// An Xvfb of its own on a display number the server picks free (so tests run side by side),
// local connections only, ended with the object.
class ServidorX {
public:
    bool Iniciar(const QString& tela, QString& erro) {
        const QString exe = QStandardPaths::findExecutable("Xvfb");
        if (exe.isEmpty()) {
            erro = "Xvfb is not installed (scripts/setup installs it)";
            return false;
        }
        p_.setProcessChannelMode(QProcess::SeparateChannels);
        p_.start(exe, {"-displayfd", "1", "-screen", "0", tela + "x24", "-nolisten", "tcp", "-terminate"});
        if (!p_.waitForStarted(10000)) {
            erro = "Xvfb did not start: " + p_.errorString();
            return false;
        }
        // The server writes its display number once it accepts connections.
        QElapsedTimer t;
        t.start();
        while (!p_.canReadLine() && p_.state() == QProcess::Running && t.elapsed() < 20000) p_.waitForReadyRead(200);
        bool ok = false;
        const int n = QString::fromLatin1(p_.readLine()).trimmed().toInt(&ok);
        if (!ok) {
            erro = "Xvfb gave no display: " + QString::fromLocal8Bit(p_.readAllStandardError());
            return false;
        }
        display_ = ":" + QString::number(n);
        return true;
    }
    QString Display() const { return display_; }
    ~ServidorX() {
        Encerrar(p_);
    }

private:
    QProcess p_;
    QString display_;
};

// A window manager (openbox) on the display, ended with the object. It keeps margins at the
// screen's top and left edges as a panel would, so the screen's area for windows is smaller
// than the screen and does not start at 0, 0.
constexpr int kMargemTopo = 40, kMargemEsq = 30;

class GerenciadorJanelas {
public:
    bool Iniciar(const QString& display, QString& erro) {
        const QString exe = QStandardPaths::findExecutable("openbox");
        if (exe.isEmpty()) {
            erro = "openbox is not installed (scripts/setup installs it)";
            return false;
        }
        QFile cnf(dir_.filePath("rc.xml"));
        if (!dir_.isValid() || !cnf.open(QIODevice::WriteOnly)) {
            erro = "the window manager's settings could not be written in " + dir_.path();
            return false;
        }
        cnf.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                                 "<margins><top>%1</top><bottom>0</bottom><left>%2</left><right>0</right></margins>\n"
                                 "</openbox_config>\n")
                      .arg(kMargemTopo)
                      .arg(kMargemEsq)
                      .toUtf8());
        cnf.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        env.remove("WAYLAND_DISPLAY");
        env.remove("XAUTHORITY");
        p_.setProcessEnvironment(env);
        p_.setProcessChannelMode(QProcess::MergedChannels);
        p_.start(exe, {"--sm-disable", "--config-file", cnf.fileName()});
        if (!p_.waitForStarted(10000)) {
            erro = "openbox did not start: " + p_.errorString();
            return false;
        }
        // Running once it names itself on the root window.
        xcb_connection_t* c = xcb_connect(display.toLatin1().constData(), nullptr);
        bool pronto = false;
        QElapsedTimer t;
        t.start();
        while (!xcb_connection_has_error(c) && !pronto && p_.state() == QProcess::Running && t.elapsed() < 20000) {
            pronto = TemGerenciador(c);
            if (!pronto) p_.waitForFinished(50);
        }
        xcb_disconnect(c);
        if (!pronto) erro = "openbox did not take the display: " + QString::fromLocal8Bit(p_.readAll());
        return pronto;
    }
    ~GerenciadorJanelas() {
        Encerrar(p_);
    }

private:
    static bool TemGerenciador(xcb_connection_t* c) {
        const char nome[] = "_NET_SUPPORTING_WM_CHECK";
        xcb_intern_atom_reply_t* a = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof nome - 1, nome), nullptr);
        if (!a) return false;
        const xcb_window_t raiz = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_get_property_reply_t* p =
            xcb_get_property_reply(c, xcb_get_property(c, 0, raiz, a->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        const bool tem = p && xcb_get_property_value_length(p) > 0;
        std::free(p);
        std::free(a);
        return tem;
    }

    QTemporaryDir dir_;
    QProcess p_;
};

// --- What the screen shows ------------------------------------------------------------------

// The part of the screen the server holds at r (its root window, not a window of Qt's).
QImage Tela(const QRect& r) {
    QScreen* s = QGuiApplication::primaryScreen();
    return s->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage().convertToFormat(QImage::Format_RGB32);
}

// Each window shown on the screen, the window on top first.
QList<QWidget*> JanelasMostradas(QWidget& topo) {
    QList<QWidget*> l{&topo};
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &topo && w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup) l << w;
    return l;
}

// Where w shows on the screen: its rectangle, less the other windows' when w is not on top.
QRegion AreaVisivel(QWidget* w, const QList<QWidget*>& janelas) {
    const QRect tela = QGuiApplication::primaryScreen()->geometry();
    QRegion r(w->geometry() & tela);
    if (w == janelas.front()) return r;
    for (QWidget* o : janelas)
        if (o != w) r -= o->frameGeometry();
    return r;
}

// What differs between the screen and Qt's drawing of w over its visible area; empty when
// they match (a few pixels may differ: a caret that blinks between the two readings).
QString Diferenca(QWidget* w, const QRegion& area) {
    if (area.isEmpty()) return {};
    const QRect caixa = area.boundingRect();
    const QImage tela = Tela(caixa);
    const QImage qt = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint origem = w->geometry().topLeft();
    qint64 total = 0, diferentes = 0;
    const QPoint canto = area.begin()->topLeft();
    const QRgb primeira = tela.pixel(canto - caixa.topLeft());
    const QRgb primeiraQt = qt.valid(canto - origem) ? qt.pixel(canto - origem) : 0;
    bool uniforme = true, uniformeQt = true;
    for (const QRect& r : area)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb s = tela.pixel(x - caixa.left(), y - caixa.top());
                const QPoint p = QPoint(x, y) - origem;
                const QRgb q = qt.valid(p) ? qt.pixel(p) : qRgb(255, 0, 255);
                ++total;
                uniforme = uniforme && s == primeira;
                uniformeQt = uniformeQt && q == primeiraQt;
                if (std::max({std::abs(qRed(s) - qRed(q)), std::abs(qGreen(s) - qGreen(q)),
                              std::abs(qBlue(s) - qBlue(q))}) > 40)
                    ++diferentes;
            }
    if (uniforme && !uniformeQt)
        return QStringLiteral("the screen shows one colour (#%1) over %2 pixels")
            .arg(primeira & 0xFFFFFF, 6, 16, QChar('0'))
            .arg(total);
    if (diferentes * 100 > total * 2)
        return QStringLiteral("%1 of %2 pixels on the screen differ from the window as Qt draws it")
            .arg(diferentes)
            .arg(total);
    return {};
}

// Where the X server holds the window: its rectangle on the root window.
QRect RetanguloNoServidor(QWidget* w) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return {};
    xcb_connection_t* c = x11->connection();
    const auto id = static_cast<xcb_window_t>(w->winId());
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    if (!g) return {};
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, g->root, 0, 0), nullptr);
    const QRect r = t ? QRect(t->dst_x, t->dst_y, g->width, g->height) : QRect();
    std::free(t);
    std::free(g);
    return r;
}

// The rectangle on the root window of what holds w there: the window manager's frame, or the
// window itself without one.
QRect MolduraNoServidor(QWidget* w) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return {};
    xcb_connection_t* c = x11->connection();
    auto id = static_cast<xcb_window_t>(w->winId());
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
    const QRect r(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
    std::free(g);
    return r;
}

bool ComGerenciador() { return qEnvironmentVariableIntValue("LUMENO_TELA_GERENCIADOR") != 0; }

QString Retangulo(const QRect& r) {
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// What is wrong with where the window lies: the server holds it elsewhere or at another size
// than Qt or with a colormap other than its screen's, or it no longer has the size it had when
// the window over it was opened.
QString Lugar(QWidget* w) {
    const QRect servidor = RetanguloNoServidor(w);
    if (servidor != w->geometry())
        return "the server holds it at " + Retangulo(servidor) + ", Qt at " + Retangulo(w->geometry());
    if (ComGerenciador()) {
        const QRect moldura = MolduraNoServidor(w);
        const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
        if (!tela.contains(moldura))
            return "its frame, " + Retangulo(moldura) + ", leaves the screen's area for windows, " + Retangulo(tela);
    }
    const QVariant antes = w->property("tamanhoAntes");
    if (antes.isValid() && antes.toSize() != w->size())
        return "it had " + Retangulo(QRect(QPoint(), antes.toSize())) + " before, now " + Retangulo(w->geometry());
    return {};
}

// The window as the user meets it before acting on it: shown, laid out (its size no longer
// changes) and held so by the server; its size is kept for when a window opens over it.
void Assentar(QDialog& d) {
    (void)QTest::qWaitForWindowExposed(d.windowHandle(), 5000);
    QElapsedTimer t;
    t.start();
    QRect antes;
    do {
        antes = d.geometry();
        QTest::qWait(20);
    } while ((d.geometry() != antes || RetanguloNoServidor(&d) != d.geometry()) && t.elapsed() < 3000);
    d.setProperty("tamanhoAntes", d.size());
}

// Waits until the screen shows every window as Qt draws it (painting reaches the server a
// little after the window is mapped); answers what still differs after a few seconds.
QStringList VerificarTela(QWidget& topo, const QString& onde) {
    (void)QTest::qWaitForWindowExposed(topo.windowHandle(), 5000);
    QStringList faltas;
    // A colormap of the process's own shows the window black in screen readers that keep
    // colormaps apart, wherever it lies wholly within another window of it. It is set once, when
    // the window is made: no use waiting.
    for (QWidget* w : JanelasMostradas(topo))
        if (!UsaColormapPadrao(w->winId()))
            faltas << onde + (w == &topo ? QString() : "the window under it, " + w->objectName() + ", ") +
                          "it has a colormap other than its screen's";
    if (!faltas.isEmpty()) return faltas;
    QElapsedTimer t;
    t.start();
    for (;;) {
        QCoreApplication::processEvents();
        faltas.clear();
        const QList<QWidget*> janelas = JanelasMostradas(topo);
        for (QWidget* w : janelas) {
            QString d = Lugar(w);
            if (d.isEmpty()) d = Diferenca(w, AreaVisivel(w, janelas));
            if (d.isEmpty()) continue;
            const QString nome = w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
            faltas << onde + (w == &topo ? QString() : "the window under it, " + nome + ", ") + d;
        }
        if (faltas.isEmpty() || t.elapsed() > 8000) return faltas;
        QTest::qWait(30);
    }
}

// --- The windows, opened as the user opens them ---------------------------------------------

// In the record window: the record of that code, picked as the user picks it (its type's
// option, then its entry of the list), and its chart button.
void GraficoDaFicha(QDialog& d, const QString& codigo) {
    Assentar(d);
    auto* f = dynamic_cast<FchCef*>(&d);
    for (int t = 1; f && t <= 5; ++t) {
        if (!f->OpRad[t] || !f->OpRad[t]->isEnabled()) continue;
        f->OpRad[t]->click();
        for (int i = 0; i < f->CbAna->count(); ++i) {
            f->CbAna->setCurrentIndex(i);
            emit f->CbAna->activated(i);
            if (f->Est.Def.CodCef.trimmed() != codigo) continue;
            if (auto* b = f->findChild<QAbstractButton*>("Grafico")) b->click();
            d.reject();
            return;
        }
    }
    d.reject();
}

JanelaAberta DoGrafico(const char* nome, const char* codigo) {
    return {nome, nome, [codigo](TBase& t, AcaoModal verificar) {
                ModalTeste::Enfileirar([codigo](QDialog& d) { GraficoDaFicha(d, QString::fromLatin1(codigo)); });
                ModalTeste::Enfileirar(std::move(verificar));
                t.MnFchCef->trigger();
            }};
}

// In the tracing window: the option of that type of radiograph.
AcaoModal TipoDoTracado(int tipo) {
    return [tipo](QDialog& d) {
        Assentar(d);
        if (auto* f = dynamic_cast<FchTra*>(&d)) f->OpRad[tipo]->click();
        d.reject();
    };
}

// The windows of this sweep besides those of the menus.
std::vector<JanelaAberta> Proprias() {
    return {
        DoLaudo("FchImg4", {}, Assentar),
        DoLaudo("PrcLau", {"Procur"}, Assentar),
        // The questions and notices of the message window that follow reading the printer's
        // settings, and those that do not.
        DoBotao("FchCad Im", "WinMsg", &TBase::MnFchCad, {"Im"}, Assentar),
        DoBotao("FchCef Im", "PrnCol", &TBase::MnFchCef, {"Im"}, Assentar),
        DoBotao("ArqChk ReIndex", "WinMsg", &TBase::MnArqChk, {"ReIndex"}, Assentar),
        {"FchTra frontal", "WinMsg",
         [](TBase& t, AcaoModal verificar) {
             ModalTeste::Enfileirar(TipoDoTracado(2));
             ModalTeste::Enfileirar(std::move(verificar));
             t.MnFchTra->trigger();
         }},
        // The skeletal-age atlas the tracing window opens on a carpal exam.
        {"FchTra1", "FchTra1",
         [](TBase& t, AcaoModal verificar) {
             ModalTeste::Enfileirar([](QDialog& d) {
                 if (auto* f = dynamic_cast<FchTra*>(&d)) {
                     f->OpRad[4]->click();
                     // The skeletal-age analysis, picked from the list.
                     for (int i = 0; i < f->CbAna->count() && !f->AnaliseGreulishPyle(); ++i)
                         f->CbAna->setCurrentIndex(i);
                 }
                 d.reject();
             });
             ModalTeste::Enfileirar(std::move(verificar));
             t.MnFchTra->trigger();
         }},
        // The record window's charts, from its chart button.
        DoGrafico("FchCef1", "CRESCIM"),
        DoGrafico("FchCef2", "GVOINTER"),
        DoGrafico("FchCef3", "MOVIMENT"),
        // The record printed to the screen: every column, "Vídeo".
        {"RelVid", "RelVid",
         [](TBase& t, AcaoModal verificar) {
             ModalTeste::Enfileirar(ClicarEm("Im", Assentar));
             ModalTeste::Enfileirar([](QDialog& d) {
                 if (auto* c = dynamic_cast<PrnCol*>(&d)) {
                     c->Selecionar[1]->click();
                     c->Video->click();
                 }
                 if (d.isVisible()) d.reject();
             });
             ModalTeste::Enfileirar(std::move(verificar));
             t.MnFchCef->trigger();
         }},
        // The patient chooser, as the slide-show sequences' grid opens it.
        EscolhaDePaciente(),
        // The tracing window left on a frontal exam ("OK") and opened again: the hint comes
        // before the window.
        {"FchTra frontal again", "WinMsg",
         [](TBase& t, AcaoModal verificar) {
             ModalTeste::Enfileirar([](QDialog& d) {
                 if (auto* f = dynamic_cast<FchTra*>(&d)) {
                     f->OpRad[2]->click();
                     f->Ok->click();
                 }
                 if (d.isVisible()) d.reject();
             });
             ModalTeste::Enfileirar([](QDialog& d) { d.reject(); });
             t.MnFchTra->trigger();
             MsgTeste::EsquecerUltima();  // a while later, as a user goes
             ModalTeste::Enfileirar(std::move(verificar));
             ModalTeste::Enfileirar([](QDialog& d) { d.reject(); });
             t.MnFchTra->trigger();
         }},
    };
}

const std::vector<JanelaAberta>& Janelas() {
    static const std::vector<JanelaAberta> kJanelas = Juntar({JanelasDosMenus(Assentar), Proprias()});
    return kJanelas;
}

// --- The child: the windows on the display it is given --------------------------------------

class TelaRealFilho : public VarreduraTeste {
protected:
    void SetUp() override {
        VarreduraTeste::SetUp();
        idioma_ = qEnvironmentVariableIntValue("LUMENO_TELA_IDIOMA");
        // The sample world, small, in the language of the run.
        mundo::OpcoesMundo op;
        op.pacientes = 4;
        QString erro;
        ASSERT_TRUE(mundo::MontarMundo(prog_, op, &erro)) << erro.toStdString();
        mundo::OpcoesShell shell;
        shell.idioma = QString::number(idioma_);
        ASSERT_TRUE(mundo::MontarArquivosShell(prog_, shell, &erro)) << erro.toStdString();
        DirProg = prog_;
        PrepararJanelas();
        AbrirPrincipal(true);
    }
    int idioma_ = 0;
};

// The child writes each fault on a line of its own as it finds it, and the window it is at, for
// the test to name them; it stops after the first few.
constexpr int kMaxFaltas = 3;
constexpr char kFalta[] = "FAULT: ";
constexpr char kVendo[] = "AT: ";

void Anotar(QStringList& faltas, const QStringList& novas) {
    for (const QString& f : novas) std::cout << kFalta << f.toStdString() << std::endl;
    faltas << novas;
}

TEST_F(TelaRealFilho, ChildEntry) {
    if (qEnvironmentVariableIsEmpty("LUMENO_TELA_IDIOMA")) GTEST_SKIP();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QStringList faltas;
    Anotar(faltas, VerificarTela(*janela_, QStringLiteral("TBase [%1]: ").arg(idioma_)));
    for (const JanelaAberta& j : Janelas()) {
        if (faltas.size() >= kMaxFaltas) break;
        std::cout << kVendo << j.rotulo << std::endl;
        const QString onde = QStringLiteral("%1 [%2]: ").arg(QString::fromLatin1(j.rotulo)).arg(idioma_);
        // Each window a while after the last (a message repeated at once is not shown again),
        // the tracing window opening on its first exam as on a fresh station.
        MsgTeste::EsquecerUltima();
        QFile::remove(DirProg + "FCHTRA.ULT");
        const QString vista = AbrirEVer(*janela_, j, [&](QDialog& d) { Anotar(faltas, VerificarTela(d, onde)); });
        if (vista != QString::fromLatin1(j.nome))
            Anotar(faltas, {onde + "did not open" + (vista.isEmpty() ? QString() : " (" + vista + " did)")});
        // The main window again as it was, before the next one opens over it.
        Anotar(faltas, VerificarTela(*janela_, onde + "after closing, TBase: "));
    }
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join('\n').toStdString();
}

// --- The tests: a server and a child for each language, bare and under a window manager ------

// A child's run: the faults it named as it found them, the window it was at last, what it wrote.
struct RodadaFilho {
    bool terminou = false;
    QString saida, ultima;
    QStringList faltas;
    qint64 ms = 0;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int codigo = -1;
};

// Runs the test program's child entry filtro on the display, with the variables given, for at
// most limiteMs.
RodadaFilho RodarFilho(const QString& display, const char* filtro, const QList<QPair<QString, QString>>& vars,
                       int limiteMs) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    env.insert("LUMENO_TEST_PLATFORM", "xcb");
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
    r.terminou = filho.state() == QProcess::NotRunning || filho.waitForFinished(1000);
    if (!r.terminou) {
        filho.kill();
        filho.waitForFinished(5000);
    }
    ler();
    r.saida += QString::fromLocal8Bit(filho.readAll());
    r.ms = t.elapsed();
    r.status = filho.exitStatus();
    r.codigo = filho.exitCode();
    return r;
}

struct Passada {
    int idioma;
    bool gerenciador;
};

void PrintTo(const Passada& p, std::ostream* os) {
    *os << "language " << p.idioma << (p.gerenciador ? ", under a window manager" : ", bare");
}

class TelaReal : public ::testing::TestWithParam<Passada> {};

TEST_P(TelaReal, EveryWindowOnTheDisplayShowsAsQtDrawsIt) {
    const Passada p = GetParam();
    ServidorX x;
    QString erro;
    ASSERT_TRUE(x.Iniciar(p.gerenciador ? "1280x1024" : "1600x1200", erro)) << erro.toStdString();
    GerenciadorJanelas gerenciador;
    if (p.gerenciador) ASSERT_TRUE(gerenciador.Iniciar(x.Display(), erro)) << erro.toStdString();
    constexpr int kLimiteMs = 240000;
    const RodadaFilho r = RodarFilho(
        x.Display(), "TelaRealFilho.ChildEntry",
        {{"LUMENO_TELA_IDIOMA", QString::number(p.idioma)}, {"LUMENO_TELA_GERENCIADOR", p.gerenciador ? "1" : "0"}},
        kLimiteMs);
    std::cout << "the sweep took " << r.ms / 1000.0 << " s" << std::endl;
    ASSERT_TRUE(r.faltas.isEmpty()) << "the sweep found, in " << r.ms / 1000 << " s:\n"
                                    << r.faltas.join('\n').toStdString();
    ASSERT_TRUE(r.terminou) << "the child did not end within " << kLimiteMs / 1000 << " s; it was at "
                            << (r.ultima.isEmpty() ? QString("the main window") : r.ultima).toStdString() << ":\n"
                            << r.saida.right(4000).toStdString();
    EXPECT_EQ(r.status, QProcess::NormalExit) << r.saida.toStdString();
    EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains("[  PASSED  ] 1 test")) << r.saida.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Idiomas, TelaReal,
                         ::testing::Values(Passada{0, false}, Passada{1, false}, Passada{2, false}, Passada{0, true},
                                           Passada{1, true}, Passada{2, true}),
                         [](const ::testing::TestParamInfo<Passada>& i) {
                             return (i.param.gerenciador ? std::string("WindowManager") : std::string("Bare")) +
                                    std::to_string(i.param.idioma);
                         });

}  // namespace
}  // namespace lumeno::teste
