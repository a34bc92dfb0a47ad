#pragma once
// The program's start: identity, command line, single copy, language, splash, the
// component-test windows of trace mode and the main window.
#include <QApplication>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "kit/controls.h"

class QLabel;
class QLocalServer;

namespace lumeno {

// Runs the program; the value is the process's exit status.
int Main(QApplication& app);

// The family identity: "Tessaly 6.24", "Tessaly", "TESY6", "TZ".
void IniIdentProduto();
// "/TRACE" and "/MULTINST" anywhere in the upper-cased command line.
struct OpcoesLinha {
    bool trace = false;
    bool multinst = false;
};
OpcoesLinha LerLinhaComando(const QStringList& args);

// The display checks of the splash: 0 when the display will do, 1 too few colours, 2 too
// small. The message lines for the failure go into MsgLin(1..5).
int VerifTela(double cores, int largura, int altura);

// What the program installs at start behind the seams tests fill themselves: the system
// clock setter of this platform, the patient chooser of the register and the erase of a
// slot's cephalometric values.
void InstalarServicosPrograma();

// With LUMENO_SCREENSHOT set, save a PNG of the window there once it has been shown, then
// leave through the exit procedure. When it is not shown within EsperaScreenshotMs, the picture
// is of what is on the screen then (a start message waiting for an answer).
inline int EsperaScreenshotMs = 30000;
void AgendarScreenshot(QWidget* w);

// --- Single copy ---------------------------------------------------------------------------
// A local socket named after the user and the program folder. The first copy listens; a
// second one asks it to come to the front and ends.
QString NomeCanalCopiaUnica(const QString& dirProg);
// True when a running copy answered (and was asked to come to the front).
bool AvisarCopiaAtiva(const QString& dirProg);
// Starts listening; false when the channel cannot be opened (the program runs anyway).
bool IniciarCanalCopiaUnica(const QString& dirProg);
void FecharCanalCopiaUnica();
// Tests: counts the "activate" requests the running copy has served.
int PedidosAtivacao();

// --- Splash -----------------------------------------------------------------------------------
class frmMain : public QWidget {
public:
    explicit frmMain(QWidget* pai = nullptr);
    ~frmMain() override;
    // Display checks and the cover picture; false after the message of a poor display.
    bool Form_Load();
    void ShowImagemCapa();
    // TESY60.KVJ for language 0.
    static QString ArqCapa();
    // The screen's pointer back to the default arrow.
    void Form_Activate();

    QLabel* PaFot = nullptr;
    QLabel* Foto = nullptr;
    float QtdMovMouse = 0;
    bool TemImagem() const { return temImagem_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Foto_MouseMove();
    bool temImagem_ = false;
};

frmMain* SplashAtual();
// Closes the splash; nothing when it is closed.
void FecharSplash();

// A component-test window of trace mode ("TstFot", "TstTwa", "TstMap", "TstTab"): it
// holds its one outside control (the image buffer, the TWAIN control, the two mail
// controls, the tab control) and closes itself once shown.
class JanelaTeste : public QDialog {
public:
    explicit JanelaTeste(const QString& nome, QWidget* pai = nullptr);
    ~JanelaTeste() override;
    // The names of the controls it created.
    QStringList Controles() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    struct Componentes;
    std::unique_ptr<Componentes> comp_;
};

// Main's trace-mode step: each component-test window shown modally in turn, after its
// trace line ("Main() 04" to "Main() 07").
void MostrarJanelasTeste();

}  // namespace lumeno
