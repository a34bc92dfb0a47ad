#pragma once
// The control kit: Qt widgets with the properties the program's windows use
// (Name, Caption, Tag, Index, TabIndex, TabStop, ForeColor, fonts) and their
// positions and sizes in twips, 15 twips to a pixel.
//
// Keyboard model: a Form with KeyPreview on sees every key first. Form_KeyDown gets the
// key code (Shift 1, Ctrl 2, Alt 4 in Shift; dispatch on Shift * 1000 + KeyCode), then the
// control's KeyDown hook. A key that yields a character then goes to Form_KeyPress and to
// the control's KeyPress hook; either may change the character (the control receives the
// new one) or set it to 0 (swallowed). Setting KeyCode to 0 in a key-down handler swallows
// a key that yields no character.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMargins>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRect>
#include <QScrollBar>
#include <QString>
#include <QToolButton>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "platform/surface_image.h"

class QWindow;

namespace lumeno {

constexpr int TwipsPorPixel = 15;

// Twips to whole pixels, halves away from zero; a scale of 0 or below counts as 15 twips a pixel.
int Px(double twips, double twipsPorPixel = TwipsPorPixel);

class Form;

// Colours are the platform's numbers: red + 256 * green + 65536 * blue.
QColor CorVB(int32_t cor);
int32_t CorDeQColor(const QColor& c);
// The colour a window gives a control's caption (the palette roles given): shown while the
// control is enabled; disabled, it shows the platform's disabled caption colour.
void SetCorLegenda(QWidget& w, std::initializer_list<QPalette::ColorRole> papeis, const QColor& cor);

// VB key code of a Qt key (A-Z 65-90, F1 112, Esc 27, Enter 13 ...); 0 when none.
int CodigoTeclaVB(int qtKey, Qt::KeyboardModifiers mods);
// Shift state of Qt modifiers: Shift 1, Ctrl 2, Alt 4.
int EstadoShiftVB(Qt::KeyboardModifiers mods);
// Shift state (as EstadoShiftVB) of the key whose KeyDown and KeyPress handlers run now; -1
// when no key is being handled (a handler called straight from code).
int EstadoShiftTeclaAtual();
// Mouse buttons as VB numbers them: left 1, right 2, middle 4, added when several are held.
int BotaoVB(Qt::MouseButtons b);

class Controle {
public:
    explicit Controle(QObject* objeto);
    virtual ~Controle();
    Controle(const Controle&) = delete;
    Controle& operator=(const Controle&) = delete;

    QObject* Objeto() const { return objeto_; }
    // The widget of the control; nullptr for a menu item.
    virtual QWidget* Widget() const;
    // The window that holds the control (set when the form registers it).
    Form* Janela() const { return janela_; }

    QString Name() const;
    void SetName(const QString& nome);

    QString Tag;
    int Index = -1;  // member of a control array when >= 0
    int TabIndex = 0;
    bool TabStop = true;
    int Font3D = 0;

    // Controls that have a caption (labels, buttons, frames, check boxes, menu items...).
    virtual bool TemCaption() const { return false; }
    virtual QString Caption() const { return QString(); }
    virtual void SetCaption(const QString&) {}

    // Position and size in twips. A value set in twips reads back as set while the
    // widget keeps the pixel it was rounded to.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void SetLeft(double tw);
    void SetTop(double tw);
    void SetWidth(double tw);
    void SetHeight(double tw);
    virtual void Move(double left, double top, double width = -1, double height = -1);

    // Visible is the control's own flag, whatever its container shows.
    bool Visible() const;
    void SetVisible(bool v);
    bool Enabled() const;
    void SetEnabled(bool v);

    int32_t ForeColor() const { return foreColor_; }
    void SetForeColor(int32_t cor);
    int32_t BackColor() const { return backColor_; }
    void SetBackColor(int32_t cor);

    QString FontName() const { return fontName_; }
    void SetFontName(const QString& nome);
    double FontSize() const;
    void SetFontSize(double pt);
    bool FontBold() const;
    void SetFontBold(bool b);

    void SetFocus();

    // Event hooks, set by the window that owns the control.
    std::function<void(int& keyCode, int& shift)> KeyDown;
    std::function<void(int& keyAscii)> KeyPress;
    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void()> Click;
    std::function<void()> Change;

protected:
    virtual void AplicarForeColor();
    virtual void AplicarBackColor();
    // The rectangle Left, Top, Width and Height give, in pixels, and the setting of one of
    // them (0 left, 1 top, 2 width, 3 height): the widget's own by default.
    virtual QRect RetanguloPx() const;
    virtual void AplicarPx(int i, int px);

private:
    friend class Form;
    double LerTw(int i, int px) const;
    void GravarTw(int i, double tw);

    QObject* objeto_;
    Form* janela_ = nullptr;
    double tw_[4];
    int32_t foreColor_ = 0;
    int32_t backColor_ = 0xFFFFFF;
    QString fontName_;
};

// Control found from its widget (or the widget of a child, e.g. a combo box's editor).
Controle* ControleDe(QObject* obj);

// Focus and click plumbing shared by the widget controls.
template <class W>
class ControleQt : public W, public Controle {
public:
    explicit ControleQt(QWidget* pai = nullptr) : W(pai), Controle(this) {}
    QWidget* Widget() const override { return const_cast<ControleQt*>(this); }

protected:
    void focusInEvent(QFocusEvent* e) override {
        W::focusInEvent(e);
        if (ContaFoco(e->reason()) && GotFocus) GotFocus();
    }
    void focusOutEvent(QFocusEvent* e) override {
        W::focusOutEvent(e);
        if (ContaFoco(e->reason()) && LostFocus) LostFocus();
    }
    // A window losing or regaining activation is no change of focus for the program.
    static bool ContaFoco(Qt::FocusReason r) {
        return r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason;
    }
};

// Single-line text box.
class TextBox : public ControleQt<QLineEdit> {
public:
    explicit TextBox(QWidget* pai = nullptr);
    QString Text() const { return text(); }
    void SetText(const QString& t) { setText(t); }
    int SelStart() const;
    int SelLength() const;
    void SetSelStart(int s);
    void SetSelLength(int n);  // limited to the text, as the original does
    QString SelText() const { return selectedText(); }
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n);  // 0: no limit
    QString PasswordChar() const { return echoMode() == QLineEdit::Password ? "*" : ""; }
    void SetPasswordChar(const QString& c);
    bool MultiLine() const { return false; }

protected:
    // A box entered by a click keeps the selection its GotFocus made, as one entered by Tab;
    // the press that gave the focus does not move the caret.
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    int maxLength_ = 0;
    bool focoPorClique_ = false;
};

// Multi-line text box.
class TextBoxMulti : public ControleQt<QPlainTextEdit> {
public:
    explicit TextBoxMulti(QWidget* pai = nullptr);
    QString Text() const { return toPlainText(); }
    void SetText(const QString& t) { setPlainText(t); }
    bool MultiLine() const { return true; }
};

class Label : public ControleQt<QLabel> {
public:
    explicit Label(QWidget* pai = nullptr);
    bool TemCaption() const override { return true; }
    QString Caption() const override { return text(); }
    void SetCaption(const QString& c) override { setText(c); }

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

// The 3-D command button.
class CommandButton : public ControleQt<QPushButton> {
public:
    explicit CommandButton(QWidget* pai = nullptr);
    bool TemCaption() const override { return true; }
    QString Caption() const override { return text(); }
    void SetCaption(const QString& c) override { setText(c); }
    // The window's cancel button (the one Esc would choose).
    bool Cancel = false;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void AplicarForeColor() override;
};

// The 3-D frame: a titled container.
class Frame : public ControleQt<QGroupBox> {
public:
    explicit Frame(QWidget* pai = nullptr);
    bool TemCaption() const override { return true; }
    QString Caption() const override { return title(); }
    void SetCaption(const QString& c) override { setTitle(c); }

protected:
    void AplicarForeColor() override;
    void paintEvent(QPaintEvent*) override;
};

// The 3-D panel: a raised container with an optional centred caption.
class Panel : public ControleQt<QLabel> {
public:
    explicit Panel(QWidget* pai = nullptr);
    bool TemCaption() const override { return true; }
    QString Caption() const override { return text(); }
    void SetCaption(const QString& c) override { setText(c); }
};

// The 3-D check box; Value 0 unchecked, 1 checked.
class CheckBox : public ControleQt<QCheckBox> {
public:
    explicit CheckBox(QWidget* pai = nullptr);
    bool TemCaption() const override { return true; }
    QString Caption() const override { return text(); }
    void SetCaption(const QString& c) override { setText(c); }
    int Value() const { return isChecked() ? 1 : 0; }
    void SetValue(int v) { setChecked(v != 0); }
};

// The 3-D option button; the buttons of one container form a group.
class OptionButton : public ControleQt<QRadioButton> {
public:
    explicit OptionButton(QWidget* pai = nullptr);
    bool TemCaption() const override { return true; }
    QString Caption() const override { return text(); }
    void SetCaption(const QString& c) override { setText(c); }
    bool Value() const { return isChecked(); }
    void SetValue(bool v) { setChecked(v); }
};

class ComboBox : public ControleQt<QComboBox> {
public:
    explicit ComboBox(QWidget* pai = nullptr);
    int ListIndex() const { return currentIndex(); }
    void SetListIndex(int i) { setCurrentIndex(i); }
    int ListCount() const { return count(); }
    QString List(int i) const { return itemText(i); }
    void AddItem(const QString& t) { addItem(t); }
    void Clear() { clear(); }
    QString Text() const { return currentText(); }
};

class ListBox : public ControleQt<QListWidget> {
public:
    explicit ListBox(QWidget* pai = nullptr);
    int ListIndex() const { return currentRow(); }
    void SetListIndex(int i) { setCurrentRow(i); }
    int ListCount() const { return count(); }
    QString List(int i) const;
    void AddItem(const QString& t) { addItem(t); }
    void Clear() { clear(); }
};

// A picture box: its drawing surface (twips scale, AutoRedraw image) shown by the widget.
class PictureBox : public ControleQt<CaixaImagem> {
public:
    explicit PictureBox(QWidget* pai = nullptr);
    // 0 none, 1 fixed single.
    int BorderStyle = 1;
    // The surface, sized to the widget (a hidden box gets no resize events).
    Surface& Sup();
    // The surface's image, sized to the widget, for direct painting.
    QImage& Imagem();
    // Clears the drawing to the back colour.
    void Cls() { Sup().Cls(); update(); }

protected:
    void mousePressEvent(QMouseEvent* e) override;
};

// A scroll bar of the window kit (Min, Max, Value, SmallChange, LargeChange).
class BarraRolagem : public ControleQt<QScrollBar> {
public:
    explicit BarraRolagem(QWidget* pai = nullptr);
};

// A pair of arrows: SpinUp and SpinDown run on their clicks.
class SpinButton : public ControleQt<QWidget> {
public:
    explicit SpinButton(QWidget* pai = nullptr);
    std::function<void()> SpinUp;
    std::function<void()> SpinDown;
    void Subir() { if (isEnabled() && SpinUp) SpinUp(); }
    void Baixar() { if (isEnabled() && SpinDown) SpinDown(); }
    QToolButton* Cima;
    QToolButton* Baixo;

protected:
    void resizeEvent(QResizeEvent* e) override;
};

// A picture box that reports the pointer in its drawing's scale.
class CaixaPonteiro : public PictureBox {
public:
    explicit CaixaPonteiro(QWidget* pai = nullptr) : PictureBox(pai) { setMouseTracking(true); }
    // button (1 left, 2 right, 4 middle), shift, x, y in the surface's scale.
    std::function<void(int, int, double, double)> MouseDown, MouseMove, MouseUp;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// A menu item: a QAction with its name and caption.
class MenuItem : public QAction, public Controle {
public:
    explicit MenuItem(QObject* pai = nullptr);
    bool TemCaption() const override { return true; }
    QString Caption() const override { return text(); }
    void SetCaption(const QString& c) override { setText(c); }
};

// A window of the program. Its controls are registered in creation order (the
// control collection the original walks); Form_KeyDown and Form_KeyPress see every key
// first when KeyPreview is on.
class Form : public QDialog, public Controle {
public:
    explicit Form(const QString& nome = QString(), QWidget* pai = nullptr);
    ~Form() override;

    QWidget* Widget() const override { return const_cast<Form*>(this); }
    bool TemCaption() const override { return true; }
    QString Caption() const override { return windowTitle(); }
    void SetCaption(const QString& c) override { setWindowTitle(c); }

    bool KeyPreview = false;
    // 0 none, 1 fixed single, 2 sizable, 3 fixed dialog, 4 fixed tool window, 5 sizable tool window.
    int BorderStyle = 2;

    // 0 normal, 1 minimized, 2 maximized.
    int WindowState() const { return estado_; }
    void SetWindowState(int estado);
    // The normal (restored) rectangle of the frame in pixels, as the platform keeps it.
    QRect RetanguloNormal() const;

    // A window has two rectangles, in pixels:
    // - Retangulo: what Left, Top, Width and Height read and write. Its size is the client area
    //   plus the family's fixed caption bar and border (MolduraPlataformaPx), so the client holds
    //   what the window lays out whatever frame the window manager draws; its corner is the real
    //   frame's.
    // - QuadroReal: the real frame, the client area within the window manager's margins for the
    //   window (kept by the frame watch, never asked of the X server at a read; before it has
    //   framed the window, those it gave the last framed window of its kind). Off X, Qt's own frame.
    // Until the X server has mapped a window, its corner is its place: the manager is asked to
    // put the frame's corner there whatever frame it draws (north-west gravity).
    QRect Retangulo() const { return RetanguloPx(); }
    QRect QuadroReal() const;
    // Keeps the real frame within the screen's area for windows: moved in, and a sizable window
    // larger than the area made smaller. The window keeps to the area from then on.
    void ManterNaTela();
    // Its code (or the kit) has placed it; a window shown unplaced is centred over its owner.
    bool Colocada() const { return colocacao_ != Colocacao::Nenhuma || testAttribute(Qt::WA_Moved); }
    // FORMSPOS.CNF could not be read when its place was asked for (LerPosForm): its close writes
    // no place over the one kept there.
    bool LugarNaoLido = false;
    // Whether it has a minimise (maximise) button; the window manager is asked for none where not.
    bool BotaoMinimizar() const;
    bool BotaoMaximizar() const;

    // A window is placed and sized in one step: shown, a sizable window gets its place and its new
    // size in one request.
    void Move(double left, double top, double width = -1, double height = -1) override;

    // Creates a control as a child of pai (the form by default) and registers it.
    template <class T>
    T* Novo(const QString& nome, int index = -1, QWidget* pai = nullptr) {
        T* c = new T(pai ? pai : this);
        c->SetName(nome);
        c->Index = index;
        Adicionar(c);
        return c;
    }
    MenuItem* NovoMenu(const QString& nome, const QString& caption, QObject* pai = nullptr);
    void Adicionar(Controle* c);
    void Remover(Controle* c);
    const std::vector<Controle*>& Controls() const { return controles_; }
    // The first control of that name (and index, for control arrays).
    Controle* Ctl(const QString& nome, int index = -1) const;
    // The control with the focus, or nullptr.
    Controle* ActiveControl() const;

    virtual void Form_KeyDown(int& keyCode, int& shift);
    virtual void Form_KeyPress(int& keyAscii);
    // Tests and small windows may set these instead of overriding.
    std::function<void(int& keyCode, int& shift)> OnKeyDown;
    std::function<void(int& keyAscii)> OnKeyPress;

    // Every form alive ("loaded"), in creation order.
    static const std::vector<Form*>& Carregadas();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    QRect RetanguloPx() const override;
    void AplicarPx(int i, int px) override;

public:
    void setVisible(bool visible) override;

private:
    enum class Colocacao { Nenhuma, Canto, Centro };
    // The window manager's margins around the client area (none off X or for a frameless window).
    QMargins Margens() const;
    // Where its client area lies with the real frame's corner at canto.
    QPoint ClienteEm(const QPoint& canto) const;
    // Where centred over its owner's real frame (or the screen's area), kept within that area.
    QPoint CantoCentrado() const;
    // Shown and mapped by the server since: Qt holds where the server put its client area.
    bool Mapeada() const { return isVisible() && !porMapear_; }
    // Puts the real frame's corner at its place: before it is mapped, Qt holds the corner and asks
    // the manager to place the window by it; once mapped, only its position goes to the X server,
    // as Qt's size may be one the server no longer holds. With conferir, where the server holds it
    // is asked first (Qt's may be a place it no longer has).
    void Colocar(bool conferir = false);
    void AoMapear(bool visivel);
    // Its client area to that size (a window of fixed border keeps it as its only one).
    void AplicarTamanho(const QSize& t);
    friend void MolduraMudou(QWindow* janela);
    friend void JanelaMapeada(QWindow* janela);
    // Framed anew: its frame's corner put back at its place, if the server holds it elsewhere.
    void ConferirLugar();

    std::vector<Controle*> controles_;
    int estado_ = 0;
    QRect normal_;
    // Its place: the real frame's corner its code asked, or, once the user moved the window,
    // where the user put it; centred windows are centred again while the user has not moved them.
    Colocacao colocacao_ = Colocacao::Nenhuma;
    QPoint canto_;
    bool naTela_ = false;     // kept within the screen's area
    QPointer<QWidget> dono_;  // the window it is centred over
    bool porMapear_ = false;  // shown, not yet mapped by the server
    // Where the server held its frame's corner, and the margins then, at the last notice of a move.
    std::optional<std::pair<QPoint, QMargins>> noServidor_;
};

}  // namespace lumeno
