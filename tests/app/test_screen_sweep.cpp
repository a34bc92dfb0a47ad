// Every window and dialog on a real display: an X server of the test's own (Xvfb) and a copy of
// this test program in a child mode on Qt's X11 platform. Each window is opened the way the
// user opens it, in languages 0, 1 and 2 of the sample world's tables, and the screen is read
// back from the server (its root window): where the window shows, the server holds what Qt
// draws of it (its grab), never one flat colour where Qt draws more; and each window under it
// shows whole, at its own size, where nothing covers it; the server holds every window where
// and as large as Qt has it; every control of the window lies within its client area, and a
// window its code centres over the window it opens over lies so. The sweep runs bare and under
// a window manager (openbox) keeping margins as a panel would, with its default theme and with
// a tall title bar, where each window's frame lies wholly within the screen's area for windows.
// It waits for what it compares (the frame, the painting) as long as a busy machine needs, with
// every core kept busy by the test. The child names each fault as it finds it and stops after
// the first few.
#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QPointer>
#include <QProcess>
#include <QRegion>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <algorithm>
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
#include "tela_x.h"
#include "window_openers.h"

namespace lumeno::teste {
namespace {

// --- What the screen shows ------------------------------------------------------------------

xcb_connection_t* Conexao() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Counts the X events the process receives: a wait for the screen looks again when one comes.
class EventosX : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray&, void*, qintptr*) override {
        ++n_;
        return false;
    }
    quint64 Quantos() const { return n_; }

private:
    quint64 n_ = 0;
};

EventosX& Eventos() {
    static EventosX* e = [] {
        auto* f = new EventosX;
        qApp->installNativeEventFilter(f);
        return f;
    }();
    return *e;
}

// Runs the pending events and waits until the X server has carried out every request the
// process sent (the window's painting included).
void Sincronizar() {
    QCoreApplication::processEvents();
    if (xcb_connection_t* c = Conexao()) std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// Waits for the next X event, or at most ms (what another process draws on the screen, as the
// window manager's frame, sends none).
void EsperarEventoX(int ms) {
    const quint64 antes = Eventos().Quantos();
    (void)QTest::qWaitFor([&] { return Eventos().Quantos() != antes; }, ms);
}

// Looks at pronto until it answers true, after each X event or at growing intervals, for at
// most limiteMs; answers its last answer.
bool EsperarAte(const std::function<bool()>& pronto, int limiteMs) {
    QElapsedTimer t;
    t.start();
    int intervalo = 20;
    for (;;) {
        Sincronizar();
        if (pronto()) return true;
        if (t.elapsed() >= limiteMs) return false;
        EsperarEventoX(int(std::min<qint64>(intervalo, limiteMs - t.elapsed())));
        intervalo = std::min(intervalo * 2, 500);
    }
}

// How long a window may take to show as it should on a machine with every core busy.
constexpr int kEsperaTelaMs = 25000;

// The part of the screen the server holds at r (its root window, not a window of Qt's).
QImage Tela(const QRect& r) {
    QScreen* s = QGuiApplication::primaryScreen();
    return s->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage().convertToFormat(QImage::Format_RGB32);
}

bool ComGerenciador() { return qEnvironmentVariableIntValue("LUMENO_TELA_GERENCIADOR") != 0; }

// Where w and its frame lie on the screen, as the server holds them.
QRect MolduraNaTela(QWidget* w) { return ComGerenciador() ? MolduraNoServidor(w) : RetanguloNoServidor(w); }

// The windows in the order they were shown, for the window each opens over.
QList<QPointer<QWidget>>& OrdemMostradas() {
    static QList<QPointer<QWidget>> l;
    return l;
}

class AnotarMostradas : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
            auto* w = static_cast<QWidget*>(o);
            OrdemMostradas().removeAll(w);
            OrdemMostradas() << w;
        }
        return false;
    }
};

bool Listada(const QWidget* w) {
    return w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup;
}

// Each window shown on the screen, the window on top first.
QList<QWidget*> JanelasMostradas(QWidget& topo) {
    QList<QWidget*> l{&topo};
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &topo && Listada(w)) l << w;
    return l;
}

// The window w opened over: the last window shown before it that still shows.
QWidget* Dono(QWidget& w) {
    const QList<QPointer<QWidget>>& ordem = OrdemMostradas();
    const qsizetype i = ordem.indexOf(&w);
    for (qsizetype k = (i < 0 ? ordem.size() : i) - 1; k >= 0; --k)
        if (ordem[k] && ordem[k] != &w && Listada(ordem[k])) return ordem[k];
    return nullptr;
}

// Where w shows on the screen: its rectangle, less the frames the server holds of the other
// windows when w is not on top.
QRegion AreaVisivel(QWidget* w, const QList<QWidget*>& janelas) {
    const QRect tela = QGuiApplication::primaryScreen()->geometry();
    QRegion r(w->geometry() & tela);
    if (w == janelas.front()) return r;
    for (QWidget* o : janelas)
        if (o != w) r -= MolduraNaTela(o);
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
    const QRect dentroQt = qt.rect().translated(origem);
    qint64 total = 0, diferentes = 0;
    const QPoint canto = area.begin()->topLeft();
    const QRgb primeira = tela.pixel(canto - caixa.topLeft());
    const QRgb primeiraQt = qt.valid(canto - origem) ? qt.pixel(canto - origem) : 0;
    bool uniforme = true, uniformeQt = true;
    for (const QRect& r : area)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto* ls = reinterpret_cast<const QRgb*>(tela.constScanLine(y - caixa.top()));
            const bool linhaQt = y >= dentroQt.top() && y <= dentroQt.bottom();
            const auto* lq = linhaQt ? reinterpret_cast<const QRgb*>(qt.constScanLine(y - origem.y())) : nullptr;
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb s = ls[x - caixa.left()];
                const QRgb q = lq && x >= dentroQt.left() && x <= dentroQt.right() ? lq[x - origem.x()]
                                                                                    : qRgb(255, 0, 255);
                ++total;
                uniforme = uniforme && s == primeira;
                uniformeQt = uniformeQt && q == primeiraQt;
                if (std::max({std::abs(qRed(s) - qRed(q)), std::abs(qGreen(s) - qGreen(q)),
                              std::abs(qBlue(s) - qBlue(q))}) > 40)
                    ++diferentes;
            }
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

QString Retangulo(const QRect& r) {
    return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// A container that draws nothing of its own: only its controls show.
bool SoContem(const QWidget* c) {
    if (c->metaObject() == &QWidget::staticMetaObject) return true;
    const auto* f = qobject_cast<const QFrame*>(c);
    return c->metaObject() == &QFrame::staticMetaObject && f->frameShape() == QFrame::NoFrame;
}

// A control shown in w that reaches beyond w's client area (what its own containers show of it).
QString ControleForaDoCliente(QWidget& w) {
    for (QWidget* c : w.findChildren<QWidget*>()) {
        if (c->isWindow() || !c->isVisibleTo(&w) || SoContem(c)) continue;
        QRect r(c->mapTo(&w, QPoint()), c->size());
        for (QWidget* p = c->parentWidget(); p && p != &w; p = p->parentWidget())
            r &= QRect(p->mapTo(&w, QPoint()), p->size());
        if (r.isEmpty() || w.rect().contains(r)) continue;
        const QString nome = c->objectName().isEmpty() ? QString(c->metaObject()->className()) : c->objectName();
        return "its control " + nome + ", " + Retangulo(r) + ", reaches beyond its client area, " +
               Retangulo(w.rect());
    }
    return {};
}

// The windows whose code centres them over the window they open over (the main window, or the
// window whose button opens them); the family's centring sets them 450 twips (15 pixels)
// higher than the middle.
bool CentradaNoDono(const QString& nome) {
    static const QStringList kNomes{"FchCad", "FchImg", "FchTra", "FchCef", "Calendar", "FchImg6",
                                    "FchImg8", "ArqChk", "UtlCal"};
    return kNomes.contains(nome);
}

// What is wrong with where w's frame lies over the frame of the window it opened over: not
// centred over it, or, where centred it would leave the screen's area for windows, not at the
// nearest place within it.
QString ForaDoCentro(QWidget& w) {
    QWidget* dono = Dono(w);
    if (!dono || !CentradaNoDono(w.objectName())) return {};
    const QRect m = MolduraNaTela(&w), md = MolduraNaTela(dono);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Centred over the owner's frame, then kept within the area (the family's centring sets the
    // window up to 15 pixels higher).
    auto naArea = [](int v, int menor, int maior) { return std::clamp(v, menor, std::max(menor, maior)); };
    const int esq = naArea(md.x() + (md.width() - m.width()) / 2, area.left(), area.right() + 1 - m.width());
    const int topo = md.y() + (md.height() - m.height()) / 2;
    const int topoMin = naArea(topo - 17, area.top(), area.bottom() + 1 - m.height());
    const int topoMax = naArea(topo + 2, area.top(), area.bottom() + 1 - m.height());
    const bool centradaX = std::abs(m.left() - esq) <= 2;
    const bool centradaY = m.top() >= topoMin && m.top() <= topoMax;
    if (centradaX && centradaY) return {};
    const QString nomeDono = dono->objectName().isEmpty() ? QString(dono->metaObject()->className())
                                                          : dono->objectName();
    return "its frame, " + Retangulo(m) + ", is not centred over " + nomeDono + "'s, " + Retangulo(md);
}

// What the window still waits for on the server: to lie where Qt has it and, under a window
// manager, to be framed (its frame around it by the margins the manager states, none where it
// draws no frame). Empty once it is so.
QString PorAssentar(QWidget* w) {
    const QRect servidor = RetanguloNoServidor(w);
    const QRect moldura = MolduraNoServidor(w);
    QMargins m;
    const bool margens = MargensNoServidor(w, m);
    if (servidor != w->geometry())
        return "the server holds it at " + Retangulo(servidor) + ", Qt at " + Retangulo(w->geometry()) +
               (ComGerenciador() ? QStringLiteral(" (its frame %1, margins %2)")
                                       .arg(Retangulo(moldura),
                                            margens ? QStringLiteral("%1,%2,%3,%4")
                                                          .arg(m.left())
                                                          .arg(m.top())
                                                          .arg(m.right())
                                                          .arg(m.bottom())
                                                    : QStringLiteral("none"))
                                 : QString());
    if (!ComGerenciador()) return {};
    if (!margens) return "the window manager states no frame for it";
    if (servidor.marginsAdded(m) != moldura)
        return "its frame, " + Retangulo(moldura) + ", does not lie around it by the margins the window manager states";
    return {};
}

// What is wrong with where the window lies: the server holds it elsewhere or at another size
// than Qt, its frame leaves the screen's area for windows, or it no longer has the size it had
// when the window over it was opened.
QString Lugar(QWidget* w) {
    if (const QString p = PorAssentar(w); !p.isEmpty()) return p;
    // The main window at the size its code makes it: its body's width, and the height of its
    // activation (title, menu bar and borders over its list), less the fixed caption and border.
    if (auto* t = dynamic_cast<TBase*>(w)) {
        const QMargins f = MolduraPlataformaPx(t->BorderStyle);
        const QSize feita(Px(8010),
                          Px((2.0 * LargBorda + AltTitulo + AltMenu + 2) * TwipsY + 5970) - f.top() - f.bottom());
        const QSize servidor = RetanguloNoServidor(w).size();
        if (servidor != feita)
            return "the server holds it at " + Retangulo(QRect(QPoint(), servidor)) + ", its code made it " +
                   Retangulo(QRect(QPoint(), feita));
    }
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
// changes), held so by the server and framed; its size is kept for when a window opens over it.
void Assentar(QDialog& d) {
    (void)QTest::qWaitForWindowExposed(d.windowHandle(), kEsperaTelaMs);
    QSize antes;
    (void)EsperarAte(
        [&] {
            const bool parado = d.size() == antes && PorAssentar(&d).isEmpty();
            antes = d.size();
            return parado;
        },
        kEsperaTelaMs);
    d.setProperty("tamanhoAntes", d.size());
}

// Waits until the screen shows every window as Qt draws it, each where it should lie (painting
// and the window manager's framing reach the server a while after the window is mapped);
// answers what still differs after a bounded wait. The window on top also has every control
// within its client area and lies where its code places it.
QStringList VerificarTela(QWidget& topo, const QString& onde) {
    (void)QTest::qWaitForWindowExposed(topo.windowHandle(), kEsperaTelaMs);
    QStringList faltas;
    // A colormap of the process's own shows the window black in screen readers that keep
    // colormaps apart, wherever it lies wholly within another window of it. It is set once, when
    // the window is made: no use waiting.
    for (QWidget* w : JanelasMostradas(topo))
        if (!UsaColormapPadrao(w->winId()))
            faltas << onde + (w == &topo ? QString() : "the window under it, " + w->objectName() + ", ") +
                          "it has a colormap other than its screen's";
    if (!faltas.isEmpty()) return faltas;
    (void)EsperarAte(
        [&] {
            faltas.clear();
            const QList<QWidget*> janelas = JanelasMostradas(topo);
            for (QWidget* w : janelas) {
                QString d = Lugar(w);
                if (d.isEmpty() && w == &topo) d = ForaDoCentro(*w);
                if (d.isEmpty() && w == &topo) d = ControleForaDoCliente(*w);
                if (d.isEmpty()) d = Diferenca(w, AreaVisivel(w, janelas));
                if (d.isEmpty()) continue;
                const QString nome =
                    w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName();
                faltas << onde + (w == &topo ? QString() : "the window under it, " + nome + ", ") + d;
            }
            return faltas.isEmpty();
        },
        kEsperaTelaMs);
    return faltas;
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

// The windows are swept in groups, a child for each, so that each run ends well within the
// test's time on a busy machine.
constexpr int kGrupos = 3;

// The windows of group g, in the sweep's order.
std::vector<JanelaAberta> DoGrupo(int g) {
    const std::vector<JanelaAberta>& todas = Janelas();
    std::vector<JanelaAberta> l;
    for (size_t i = 0; i < todas.size(); ++i)
        if (int(i * kGrupos / todas.size()) == g) l.push_back(todas[i]);
    return l;
}

class TelaRealFilho : public VarreduraTeste {
protected:
    void SetUp() override {
        VarreduraTeste::SetUp();
        qApp->installEventFilter(&mostradas_);
        (void)Eventos();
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
    void TearDown() override {
        qApp->removeEventFilter(&mostradas_);
        VarreduraTeste::TearDown();
    }
    int idioma_ = 0;
    AnotarMostradas mostradas_;
};

// The child writes each fault on a line of its own as it finds it, and the window it is at, for
// the test to name them; it stops after the first few.
constexpr int kMaxFaltas = 3;

void Anotar(QStringList& faltas, const QStringList& novas) {
    for (const QString& f : novas) std::cout << kFalta << f.toStdString() << std::endl;
    faltas << novas;
}

TEST_F(TelaRealFilho, ChildEntry) {
    if (qEnvironmentVariableIsEmpty("LUMENO_TELA_IDIOMA")) GTEST_SKIP();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QStringList faltas;
    Anotar(faltas, VerificarTela(*janela_, QStringLiteral("TBase [%1]: ").arg(idioma_)));
    for (const JanelaAberta& j : DoGrupo(qEnvironmentVariableIntValue("LUMENO_TELA_GRUPO"))) {
        if (faltas.size() >= kMaxFaltas) break;
        std::cout << kVendo << j.rotulo << std::endl;
        const QString onde = QStringLiteral("%1 [%2]: ").arg(QString::fromLatin1(j.rotulo)).arg(idioma_);
        // Each window a while after the last (a message repeated at once is not shown again),
        // the tracing window opening on its first exam as on a fresh station.
        MsgTeste::EsquecerUltima();
        QFile::remove(DirProg + "FCHTRA.ULT");
        QElapsedTimer t;
        t.start();
        const QString vista = AbrirEVer(*janela_, j, [&](QDialog& d) { Anotar(faltas, VerificarTela(d, onde)); });
        if (vista != QString::fromLatin1(j.nome))
            Anotar(faltas, {onde + "did not open" + (vista.isEmpty() ? QString() : " (" + vista + " did)")});
        // The main window again as it was, before the next one opens over it.
        Anotar(faltas, VerificarTela(*janela_, onde + "after closing, TBase: "));
        std::cout << "TOOK: " << j.rotulo << " " << t.elapsed() << " ms" << std::endl;
    }
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join('\n').toStdString();
}

// --- The tests: a server and a child for each language and group of windows, bare, under a
// window manager with its default theme and with a tall title bar, every core kept busy ------

enum class Moldura { Nua, Gerenciador, TituloAlto };

struct Passada {
    int idioma;
    Moldura moldura;
    int grupo;
};

void PrintTo(const Passada& p, std::ostream* os) {
    *os << "language " << p.idioma
        << (p.moldura == Moldura::Nua           ? ", bare"
            : p.moldura == Moldura::Gerenciador ? ", under a window manager"
                                                : ", under a window manager with a tall title bar")
        << ", windows of group " << p.grupo;
}

class TelaReal : public ::testing::TestWithParam<Passada> {};

TEST_P(TelaReal, EveryWindowOnTheDisplayShowsAsQtDrawsIt) {
    const Passada p = GetParam();
    const bool gerenciar = p.moldura != Moldura::Nua;
    ServidorX x;
    QString erro;
    ASSERT_TRUE(x.Iniciar(gerenciar ? "1280x1024" : "1600x1200", erro)) << erro.toStdString();
    GerenciadorJanelas gerenciador;
    OpcoesGerenciador op;
    if (p.moldura == Moldura::TituloAlto) op.fonteTitulo = 22;
    if (gerenciar) ASSERT_TRUE(gerenciador.Iniciar(x.Display(), erro, op)) << erro.toStdString();
    constexpr int kLimiteMs = 230000;
    RodadaFilho r;
    {
        const NucleosOcupados ocupados;
        r = RodarFilho(x.Display(), "TelaRealFilho.ChildEntry",
                       {{"LUMENO_TELA_IDIOMA", QString::number(p.idioma)},
                        {"LUMENO_TELA_GERENCIADOR", gerenciar ? "1" : "0"},
                        {"LUMENO_TELA_GRUPO", QString::number(p.grupo)}},
                       kLimiteMs);
    }
    std::cout << "the sweep took " << r.ms / 1000.0 << " s" << std::endl;
    for (const QString& l : r.saida.split('\n'))
        if (l.startsWith("TOOK: ")) std::cout << l.toStdString() << std::endl;
    ASSERT_TRUE(r.faltas.isEmpty()) << "the sweep found, in " << r.ms / 1000 << " s:\n"
                                    << r.faltas.join('\n').toStdString();
    ASSERT_TRUE(r.terminou) << "the child did not end within " << kLimiteMs / 1000 << " s; it was at "
                            << (r.ultima.isEmpty() ? QString("the main window") : r.ultima).toStdString() << ":\n"
                            << r.saida.right(4000).toStdString();
    EXPECT_EQ(r.status, QProcess::NormalExit) << r.saida.toStdString();
    EXPECT_EQ(r.codigo, 0) << r.saida.toStdString();
    EXPECT_TRUE(r.saida.contains("[  PASSED  ] 1 test")) << r.saida.toStdString();
}

std::vector<Passada> Passadas() {
    std::vector<Passada> l;
    for (Moldura m : {Moldura::Nua, Moldura::Gerenciador, Moldura::TituloAlto})
        for (int idioma = 0; idioma <= 2; ++idioma)
            for (int g = 0; g < kGrupos; ++g) l.push_back({idioma, m, g});
    return l;
}

INSTANTIATE_TEST_SUITE_P(Idiomas, TelaReal, ::testing::ValuesIn(Passadas()),
                         [](const ::testing::TestParamInfo<Passada>& i) {
                             const Moldura m = i.param.moldura;
                             return std::string(m == Moldura::Nua           ? "Bare"
                                                : m == Moldura::Gerenciador ? "WindowManager"
                                                                            : "TallTitle") +
                                    std::to_string(i.param.idioma) + "_Group" + std::to_string(i.param.grupo);
                         });

}  // namespace
}  // namespace lumeno::teste
