/*
 * Starts the program and holds it until the main window closes. Main installs the services and
 * hooks, finds the program folder, gives way to a copy already running, shows the splash, then
 * loads the main window and runs it as a modal dialog. The order matters: the message box comes
 * before anything that may ask, and the folder and product names before the file names built from
 * them. A local socket, named after the user and the program folder, lets a second start bring the
 * first copy's window forward and leave. The splash, the socket server and the count of requests
 * are kept in globals shared by these functions.
 */
#include "app/startup.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "app/TBase.h"
#include "app/exit.h"
#include "app/form_open.h"
#include "app/session_end.h"
#include "base/clock_setter.h"
#include "base/cursor.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/logs.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/regional.h"
#include "base/text.h"
#include "base/translation.h"
#include "cephrecord/data/exam_erase.h"
#include "kit/control_helpers.h"
#include "kit/form_registry.h"
#include "kit/modal.h"
#include "kit/msg_window.h"
#include "kit/utils.h"
#include "platform/clock_setter_linux.h"
#include "platform/mail.h"
#include "platform/pictures/picbuf.h"
#include "platform/sysinfo.h"
#include "platform/twain.h"
#include "platform/x11_colormap.h"
#include "register/data/patient_index.h"
#include "report/engine/relat.h"
#include "report/windows/CnfPrn3.h"
#include "report/windows/RelVid.h"

namespace lumeno {
namespace {
frmMain* g_splash = nullptr;
QLocalServer* g_servidor = nullptr;
int g_pedidos = 0;

// Brings the program's front window up.
void Ativar() {
    // Counted before a window is looked for, so a request that arrives before the main window
    // exists counts too.
    ++g_pedidos;
    // An open modal window blocks the main one, so it is the one to bring forward.
    QWidget* w = QApplication::activeModalWidget();
    if (w == nullptr) w = TBaseAtual();
    if (w == nullptr) return;
    if (w->isMinimized()) w->showNormal();
    w->raise();
    w->activateWindow();
}
}  // namespace

// Has to run before the splash and the messages: ArqCapa builds the cover's name from ArqProduto,
// and VerifTela writes NomeProduto in its texts.
void IniIdentProduto() {
    TitProduto = "Tessaly 6.24";
    NomeProduto = "Tessaly";
    ArqProduto = "TESY6";
    CodEdicao = "TZ";
}

OpcoesLinha LerLinhaComando(const QStringList& args) {
    // Options are looked for anywhere in the joined line, in either case: /trace and /TRACE are
    // the same, and no separator is needed around them.
    const QString linha = args.join(' ').toUpper();
    OpcoesLinha c;
    c.trace = linha.contains("/TRACE");
    c.multinst = linha.contains("/MULTINST");
    return c;
}

// Returns 0 when the screen will do, 1 for too few colours and 2 for too few pixels, colours being
// tested first. Exactly 256 colours are refused and exactly 800 x 600 is accepted. Each refusal
// fills five lines, the count Form_Load gives to Msg.
int VerifTela(double cores, int largura, int altura) {
    if (cores <= 256) {
        MsgLin[1] = TradTxtFrm("A sua Versão do Windows está configurada com 256 cores");
        MsgLin[2] = TradTxtFrm("ou menos. O ", NomeProduto, " precisa que o seu Windows");
        MsgLin[3] = TradTxtFrm("esteja configurado com mais de 256 cores. Vá até o");
        MsgLin[4] = TradTxtFrm("Painel de Controle, ícone VÍDEO e na opção Configuração");
        MsgLin[5] = TradTxtFrm("aumente a quantidade de cores.");
        return 1;
    }
    if (largura < 800 || altura < 600) {
        MsgLin[1] = TradTxtFrm("O seu Windows está configurado com ", StrLng(largura), " x ", StrLng(altura), " Pixels.");
        MsgLin[2] = TradTxtFrm("O ", NomeProduto, " precisa que o seu Windows esteja");
        MsgLin[3] = TradTxtFrm("configurado com pelo menos 800 x 600 pixels. Vá até o");
        MsgLin[4] = TradTxtFrm("Painel de Controle, ícone VÍDEO e na opção Configuração");
        MsgLin[5] = TradTxtFrm("aumente a resolução da tela.");
        return 2;
    }
    return 0;
}

// --- Single copy -----------------------------------------------------------------------------

QString NomeCanalCopiaUnica(const QString& dirProg) {
    // The numeric user id stands in when USER is not set.
    const QString usuario = qEnvironmentVariable("USER", QString::number(getuid()));
    // The hash turns a path of any length and characters into a short fixed name: 16 hexadecimal
    // digits are kept. The path is made absolute first, so that a relative and an absolute
    // spelling of the folder give the same channel.
    const QByteArray h = QCryptographicHash::hash(QDir(dirProg).absolutePath().toUtf8(), QCryptographicHash::Sha1).toHex();
    return "lumeno6-" + usuario + "-" + QString::fromLatin1(h.left(16));
}

bool AvisarCopiaAtiva(const QString& dirProg) {
    QLocalSocket s;
    s.connectToServer(NomeCanalCopiaUnica(dirProg));
    // No connection within a second counts as no running copy. Once connected the result is true,
    // whether or not the answer arrives in time.
    if (!s.waitForConnected(1000)) return false;
    s.write("activate\n");
    s.flush();
    s.waitForBytesWritten(1000);
    // The answer tells that a running copy has read it.
    s.waitForReadyRead(1000);
    s.disconnectFromServer();
    return true;
}

bool IniciarCanalCopiaUnica(const QString& dirProg) {
    // Drops the server of an earlier call, so g_servidor holds one at most.
    FecharCanalCopiaUnica();
    const QString nome = NomeCanalCopiaUnica(dirProg);
    g_servidor = new QLocalServer(qApp);
    // Gives access to the socket to the same user alone.
    g_servidor->setSocketOptions(QLocalServer::UserAccessOption);
    if (!g_servidor->listen(nome)) {
        // A socket left by a copy that crashed: nobody answered on it, so it can go.
        QLocalServer::removeServer(nome);
        // Still refused after the clean-up: Main ignores this result and goes on without a
        // channel.
        if (!g_servidor->listen(nome)) return false;
    }
    QObject::connect(g_servidor, &QLocalServer::newConnection, g_servidor, []() {
        // One signal may stand for several connections, so the queue is emptied each time.
        while (QLocalSocket* c = g_servidor->nextPendingConnection()) {
            QObject::connect(c, &QLocalSocket::disconnected, c, &QObject::deleteLater);
            QObject::connect(c, &QLocalSocket::readyRead, c, [c]() {
                // Handles whole lines only: a request that arrives in pieces stays in the buffer
                // until its line end comes.
                while (c->canReadLine()) {
                    const QByteArray linha = c->readLine().trimmed();
                    // Only one request is understood: nothing else reaches the program.
                    if (linha == "activate") {
                        // Answered before the window is raised, so the second copy does not spend
                        // its wait on that.
                        c->write("ok\n");
                        c->flush();
                        Ativar();
                    }
                }
            });
        }
    });
    return true;
}

void FecharCanalCopiaUnica() {
    if (g_servidor != nullptr) {
        g_servidor->close();
        delete g_servidor;
        g_servidor = nullptr;
    }
}

int PedidosAtivacao() { return g_pedidos; }

// --- Splash ------------------------------------------------------------------------------------

frmMain* SplashAtual() { return g_splash; }

void FecharSplash() {
    if (g_splash != nullptr) {
        frmMain* s = g_splash;
        // Cleared before hiding, so that a call made meanwhile finds nothing to close. The window
        // is deleted later because its own key and mouse handlers call this function and are still
        // running.
        g_splash = nullptr;
        s->hide();
        s->deleteLater();
    }
}

frmMain::frmMain(QWidget* pai) : QWidget(pai, Qt::SplashScreen | Qt::FramelessWindowHint) {
    g_splash = this;
    setObjectName("frmMain");
    setAttribute(Qt::WA_DeleteOnClose, false);
    // 236 x 106 pixels, kept when there is no cover; ShowImagemCapa fits the window to the picture
    // otherwise.
    resize(3540 / 15, 1590 / 15);
    PaFot = new QLabel(this);
    PaFot->setObjectName("PaFot");
    PaFot->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PaFot->setLineWidth(2);
    PaFot->setGeometry(2, 2, 3270 / 15, 1515 / 15);
    Foto = new QLabel(PaFot);
    Foto->setObjectName("Foto");
    Foto->setGeometry(5, 5, 3120 / 15, 1365 / 15);
    // With tracking on, moves arrive without a button pressed; the filter sees them before the
    // label does and passes them to Foto_MouseMove.
    Foto->setMouseTracking(true);
    Foto->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
}

frmMain::~frmMain() {
    // Covers a splash destroyed without FecharSplash, and leaves the pointer alone when it already
    // names another one.
    if (g_splash == this) g_splash = nullptr;
}

// With TESY6 and language 1 the name is TESY61.KVJ in the program folder; trimming removes any
// blank StrInt puts around the number.
QString frmMain::ArqCapa() { return DirProg + ArqProduto.left(7) + StrInt(NumIdioma).trimmed() + ".KVJ"; }

// False, after the message, when the screen does not meet the needs; the caller must then end the
// program.
bool frmMain::Form_Load() {
    QtdMovMouse = 0;
    const InfoSistema info = InfoSistemaAtual();
    const int r = VerifTela(NumCores(), info.tamanhoTela.width(), info.tamanhoTela.height());
    if (r != 0) {
        Msg("2", 5, "OK");
        return false;
    }
    ShowImagemCapa();
    return true;
}

void frmMain::ShowImagemCapa() {
    const QString arq = ArqCapa();
    // A cover that is missing or unreadable leaves the splash at its first size, and the start
    // goes on.
    if (!Filexist(arq)) return;
    QImage img;
    // The cover is read by its content (a JPEG whatever its extension says).
    if (!LerImagemArquivo(CaminhoReal(arq), img, kMaxPixelsImagem)) return;
    Foto->setPixmap(QPixmap::fromImage(img));
    Foto->resize(img.size());
    // The frame's line plus one pixel, 3 in all: a 300 x 200 picture sits at 3,3 in a panel and
    // window of 306 x 206.
    const int m = PaFot->lineWidth() + 1;
    Foto->move(m, m);
    PaFot->setGeometry(0, 0, img.width() + 2 * m, img.height() + 2 * m);
    resize(PaFot->size());
    temImagem_ = true;
}

void frmMain::Form_Activate() { CursorPadrao(); }

void frmMain::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The same event comes when the window loses activation, hence the second test.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmMain::keyPressEvent(QKeyEvent*) { FecharSplash(); }

void frmMain::mousePressEvent(QMouseEvent*) { FecharSplash(); }

void frmMain::mouseMoveEvent(QMouseEvent*) {}

void frmMain::Foto_MouseMove() {
    // The first two moves raise the count from 0 to 2 and the third closes the splash.
    if (QtdMovMouse > 1) {
        FecharSplash();
        return;
    }
    QtdMovMouse += 1;
}

bool frmMain::eventFilter(QObject* o, QEvent* e) {
    if (o == Foto) {
        if (e->type() == QEvent::MouseButtonPress) {
            FecharSplash();
            return true;
        }
        if (e->type() == QEvent::MouseMove) {
            Foto_MouseMove();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Members are destroyed from the last to the first, so the messages go before the session.
struct JanelaTeste::Componentes {
    std::unique_ptr<Twiz> twiz;
    std::unique_ptr<MapiSession> sessao;
    std::unique_ptr<MapiMessages> mensagens;
    QStringList nomes;
};

// Builds the one component its name asks for and notes the names of what it made, which Controles
// returns. Any other name gives an empty window and an empty list.
JanelaTeste::JanelaTeste(const QString& nome, QWidget* pai) : QDialog(pai), comp_(std::make_unique<Componentes>()) {
    setObjectName(nome);
    setWindowTitle(nome);
    auto* lay = new QVBoxLayout(this);
    if (nome == "TstFot") {
        auto* p = new Picbuf(this);
        p->setObjectName("Picbuf1");
        p->setFixedSize(64, 48);
        lay->addWidget(p);
        comp_->nomes << p->objectName();
    } else if (nome == "TstTwa") {
        comp_->twiz = std::make_unique<Twiz>();
        comp_->nomes << "Twiz1";
    } else if (nome == "TstMap") {
        comp_->mensagens = std::make_unique<MapiMessages>();
        comp_->sessao = std::make_unique<MapiSession>();
        comp_->nomes << "MAPIMessages1" << "MAPISession1";
    } else if (nome == "TstTab") {
        auto* t = new QTabWidget(this);
        t->setObjectName("SSTab1");
        t->addTab(new QWidget(t), "Tab 0");
        lay->addWidget(t);
        comp_->nomes << t->objectName();
    }
}

// Defined here because the unique_ptr needs the complete Componentes to delete it.
JanelaTeste::~JanelaTeste() = default;

QStringList JanelaTeste::Controles() const { return comp_->nomes; }

// The closing is queued and runs from the event loop, after the window has been shown, so
// AbrirModal returns without the user.
void JanelaTeste::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Form_Activate unloads the window: being shown was the whole test.
    QTimer::singleShot(0, this, &QDialog::accept);
}

void MostrarJanelasTeste() {
    const char* testes[] = {"TstFot", "TstTwa", "TstMap", "TstTab"};
    for (int i = 0; i < 4; ++i) {
        // Writes Main() 04 to Main() 07, each before its window is built, so the last one in the
        // trace tells which component a failed start had reached.
        GrvTrace(QString("Main() %1").arg(4 + i, 2, 10, QChar('0')));
        JanelaTeste t(QString::fromLatin1(testes[i]));
        AbrirModal(t);
    }
}

// --- Main ----------------------------------------------------------------------------------------

void InstalarServicosPrograma() {
    // Dates, numbers and currency as the system's locale writes them.
    SetRegional(RegionalSistema());
    InstalarAcertoRelogio(std::make_shared<AcertoRelogioLinux>());
    // Deleting or reusing a patient's slot blanks its cephalometric values.
    RegistrarLimpezaCef();
}

// With LUMENO_SCREENSHOT holding a file name, saves one picture there and ends the program. Two
// triggers lead to it, the list being shown and a time limit, and w must outlive the hook that
// holds its pointer.
void AgendarScreenshot(QWidget* w) {
    const QString alvo = qEnvironmentVariable("LUMENO_SCREENSHOT");
    if (alvo.isEmpty()) return;
    auto salvar = [w, alvo]() {
        // The window's contents under a caption bar of its title, as a desktop shows it. Before
        // the main window is shown, the window a start message or dialog holds open.
        QWidget* topo = QApplication::activeModalWidget();
        // The main window wins once visible; it is also taken when no modal window is open.
        if (w->isVisible() || topo == nullptr) topo = w;
        const QPixmap corpo = topo->grab();
        const int alt = 24;
        // The caption adds 24 rows: contents of 800 x 600 give a picture of 800 x 624.
        QImage img(corpo.width(), corpo.height() + alt, QImage::Format_RGB32);
        img.fill(QColor(0, 0, 128));
        QPainter p(&img);
        p.setPen(Qt::white);
        QFont f(FonteUsavel("Arial"), 10, QFont::Bold);
        p.setFont(f);
        p.drawText(QRect(8, 0, img.width() - 16, alt), Qt::AlignVCenter | Qt::AlignLeft, topo->windowTitle());
        p.drawPixmap(0, alt, corpo);
        // The painter has to be finished before the image is saved.
        p.end();
        img.save(alvo, "PNG");
        SairPrograma();
    };
    // Once the list is on the screen (after the events that paint it); a start message left
    // unanswered on a screen nobody sees still gets its picture, later.
    AoListaMostrada = [w, salvar]() { QTimer::singleShot(0, w, salvar); };
    QTimer::singleShot(EsperaScreenshotMs, w, [salvar]() {
        if (AoListaMostrada) {
            // An empty hook means the list's own trigger is no longer awaited, so the timer does
            // nothing; it is emptied here before saving so that the list cannot start a second
            // picture.
            AoListaMostrada = nullptr;
            salvar();
        }
    });
}

int Main(QApplication& app) {
    // The message box first: anything below may ask. Then the program's windows.
    InstalarWinMsg();
    InstalarJanelasPrograma();
    InstalarColormapPadrao();
    QString prog = qEnvironmentVariable("LUMENO_DIRPROG");
    if (prog.isEmpty()) prog = QCoreApplication::applicationDirPath();
    prog = QDir(prog).absolutePath();
    // File names are appended straight to DirProg, as in the EMUSO.TMP test below, so it must end
    // in a slash.
    if (!prog.endsWith('/')) prog += '/';
    DirProg = prog;
    // Screen reports and the printer window behind their hooks.
    MostrarRelVid = MostrarRelatorioVideo;
    RegistrarJanelasImpressao();
    if (Filexist(DirProg + "EMUSO.TMP")) TirarReadOnlyDir(DirProg, false);
    IniIdentProduto();
    QCoreApplication::setApplicationName("Lumeno 6.24");

    LinhaComando = app.arguments().mid(1).join(QChar(32));
    const OpcoesLinha cmd = LerLinhaComando(app.arguments().mid(1));
    FlagTrace = cmd.trace ? -1 : 0;
    GrvTrace("");
    GrvTrace("Main() 00");
    if (!cmd.multinst) {
        // Asking comes before listening, because IniciarCanalCopiaUnica removes a socket that is
        // in its way and must not do that to a live copy. When one answers, this start ends before
        // showing anything.
        if (AvisarCopiaAtiva(DirProg)) return 0;
        IniciarCanalCopiaUnica(DirProg);
    }
    SetSairPrograma([]() { SairPrograma(); });
    InstalarFimSessao();
    InstalarServicosPrograma();

    GrvTrace("Main() 01");
    CarregarTraducao();

    GrvTrace("Main() 02");
    auto* splash = new frmMain;
    if (!splash->Form_Load()) {
        FecharSplash();
        // There is no main window or open register yet, so the process ends directly and not
        // through SairPrograma. The return serves an end function that comes back.
        FimPrograma();
        return 0;
    }
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        // Centred after Form_Load, which may have changed the size to the cover's, and before the
        // window is shown.
        const QRect g = s->geometry();
        splash->move(g.left() + (g.width() - splash->width()) / 2, g.top() + (g.height() - splash->height()) / 2);
    }
    splash->show();
    // Draws at once, since the event loop is not running yet.
    splash->repaint();

    GrvTrace("Main() 03");
    if (FlagTrace) MostrarJanelasTeste();

    GrvTrace("Main() 20");
    int status = 0;
    {
        // The block destroys the main window before the last trace line and the closing of the
        // channel.
        TBase janela;
        // Before the load: a start message or the data-folder chooser it opens gets its picture.
        AgendarScreenshot(&janela);
        janela.Form_Load();
        // A failed check in the load may already have run the exit procedure; where that returns,
        // the window must not be opened.
        if (!FlagSaindo) {
            // The first activation also runs when the platform reports none.
            QTimer::singleShot(200, &janela, [&janela]() {
                // Skipped when an activation was already counted, so that its work is not done
                // twice.
                if (janela.ContadorAtivacao() == 0) janela.Form_Activate();
            });
            status = AbrirModal(janela) >= 0 ? 0 : 0;
        }
        MostrarMenus(false);
        // The hook holds a pointer to janela, which is destroyed at the end of this block.
        AoListaMostrada = nullptr;
    }
    GrvTrace("Main() 99");
    FecharCanalCopiaUnica();
    return status;
}

}  // namespace lumeno
