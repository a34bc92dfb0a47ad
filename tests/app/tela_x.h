// A real X display for tests: an X server of the test's own (Xvfb), a window manager on it
// (openbox, its default theme or a larger title font), a copy of the test program run as a
// child on that display, and what the server holds of a window (its rectangle, its frame).
#pragma once

#include <QList>
#include <QMargins>
#include <QPair>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

class QWidget;
struct xcb_connection_t;

namespace lumeno::teste {

// Ends a helper program: asked first, killed when it does not end within a bounded wait.
void Encerrar(QProcess& p);

// An Xvfb of its own on a display number the server picks free (so tests run side by side),
// local connections only, ended with the object. tela: "1280x1024".
class ServidorX {
public:
    bool Iniciar(const QString& tela, QString& erro);
    QString Display() const { return display_; }
    ~ServidorX();

private:
    QProcess p_;
    QString display_;
};

// The margins the window manager keeps at the screen's top and left edges, as a panel would:
// the screen's area for windows is smaller than the screen and does not start at 0, 0.
constexpr int kMargemTopo = 40, kMargemEsq = 30;

struct OpcoesGerenciador {
    int margemTopo = kMargemTopo;
    int margemEsq = kMargemEsq;
    // Points of the windows' title font; 0 keeps the theme's (22 gives a title bar of about 42 pixels).
    int fonteTitulo = 0;
    // A thick theme: wide borders and client padding, and a tall handle under sizable windows.
    bool espesso = false;
};

// A window manager (openbox) on the display, ended with the object. Its settings and themes lie
// in its folder.
class GerenciadorJanelas {
public:
    bool Iniciar(const QString& display, QString& erro, const OpcoesGerenciador& op = {});
    QString Pasta() const { return dir_.path(); }
    ~GerenciadorJanelas();

private:
    QTemporaryDir dir_;
    QProcess p_;
};

// The openbox running on the display with its settings in pasta is asked to take the settings op:
// once it has read the request, its theme changes and it frames every window anew.
bool ReconfigurarOpenbox(const QString& display, const QString& pasta, const OpcoesGerenciador& op, QString& erro);

// The mouse and keys as a user moves and presses them, through fake input of the X server's test extension, on a
// connection of its own.
class Mouse {
public:
    bool Iniciar(QString& erro);
    ~Mouse();
    // The pointer to p on the root window, in steps from where it is.
    void Mover(const QPoint& p);
    // The left button pressed, let go.
    void Apertar();
    void Soltar();
    // The key of that X key code pressed and let go (9: Esc on the server's keyboard).
    void Teclar(uint8_t codigo);

private:
    void Enviar(uint8_t tipo, uint8_t detalhe, const QPoint& p);
    xcb_connection_t* c_ = nullptr;
    uint32_t raiz_ = 0;
    QPoint onde_;
};

// A child's lines that name a fault as it finds it, and the window it is at.
constexpr char kFalta[] = "FAULT: ";
constexpr char kVendo[] = "AT: ";

// A child's run: the faults it named as it found them, the window it was at last, what it wrote.
struct RodadaFilho {
    bool terminou = false;
    QString saida, ultima;
    QStringList faltas;
    qint64 ms = 0;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int codigo = -1;
};

// Runs the test program's child entry filtro ("Suite.ChildEntry") on the display, with the
// variables given, for at most limiteMs; the child runs on Qt's X11 platform.
RodadaFilho RodarFilho(const QString& display, const char* filtro, const QList<QPair<QString, QString>>& vars,
                       int limiteMs);
// Fails unless the child ended, with 0, its testes tests passed.
void EsperarFilhoPassou(const RodadaFilho& r, int testes = 1);

// Where the X server holds the window (its client area): its rectangle on the root window.
QRect RetanguloNoServidor(QWidget* w);
// The rectangle on the root window of what holds w there: the window manager's frame, or the
// window itself without one (within the margins stated for it, under a manager that draws no
// frame window).
QRect MolduraNoServidor(QWidget* w);
// The margins of w's frame as the window manager states them (_NET_FRAME_EXTENTS); false while
// it states none.
bool MargensNoServidor(QWidget* w, QMargins& m);
// The frame on the server once the window is shown, framed (when a window manager runs) and
// lies still; waits at most limiteMs.
QRect MolduraAssentada(QWidget* w, int limiteMs = 10000);

// Every core kept busy while the object lives.
class NucleosOcupados {
public:
    NucleosOcupados();
    ~NucleosOcupados();
    NucleosOcupados(const NucleosOcupados&) = delete;
    NucleosOcupados& operator=(const NucleosOcupados&) = delete;

private:
    std::atomic<bool> parar_{false};
    std::vector<std::thread> fios_;
};

}  // namespace lumeno::teste
