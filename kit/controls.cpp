#include "kit/controls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <limits>

#include "kit/control_helpers.h"
#include "kit/frame_title.h"
#include "platform/metrics.h"
#include "platform/x11_frame.h"

namespace lumeno {

namespace {
const char* kPropControle = "lumenoControle";
int g_shiftTecla = -1;

std::vector<Form*>& Formas() {
    static std::vector<Form*> f;
    return f;
}

// Character code the original's KeyPress would see for this key; 0 when none.
int AsciiDaTecla(const QKeyEvent* e) {
    const int k = e->key();
    const auto m = e->modifiers();
    switch (k) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Backspace: return 8;
        default: break;
    }
    if ((m & Qt::ControlModifier) && !(m & Qt::AltModifier)) {
        if (k >= Qt::Key_A && k <= Qt::Key_Z) return k - Qt::Key_A + 1;
        return 0;
    }
    if (m & Qt::AltModifier) return 0;
    const QString t = e->text();
    if (t.isEmpty()) return 0;
    const int c = t.at(0).unicode();
    if (c < 32 || c == 127) return 0;
    return c;
}

// A key event carrying character a (what a handler changed the key into).
QKeyEvent* EventoDeAscii(int a, Qt::KeyboardModifiers mods) {
    mods &= ~(Qt::ControlModifier | Qt::AltModifier);
    int key = Qt::Key_unknown;
    const QString texto{QChar(a)};
    if (a == 13) key = Qt::Key_Return;
    else if (a == 27) key = Qt::Key_Escape;
    else if (a == 8) key = Qt::Key_Backspace;
    else if (a >= 1 && a <= 26) {
        key = Qt::Key_A + a - 1;
        mods |= Qt::ControlModifier;
    } else {
        const QChar up = QChar(a).toUpper();
        key = up.unicode() < 0x100 ? int(up.unicode()) : int(Qt::Key_unknown);
    }
    return new QKeyEvent(QEvent::KeyPress, key, mods, texto);
}

// The keyboard model, for every key event of any widget of a Form.
class FiltroTeclado : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (ev->type() != QEvent::KeyPress) return false;
        if (std::find(entregues_.begin(), entregues_.end(), ev) != entregues_.end()) return false;
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w) return false;
        auto* form = dynamic_cast<Form*>(w->window());
        if (!form) return false;
        auto* ke = static_cast<QKeyEvent*>(ev);
        if (ke->key() == Qt::Key_unknown && ke->text().isEmpty()) return false;
        if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Backtab) return false;
        return Tratar(form, w, ke);
    }

private:
    bool Tratar(Form* form, QWidget* alvo, QKeyEvent* ke) {
        Controle* ctl = ControleDe(alvo);
        if (ctl == form) ctl = nullptr;
        int code = CodigoTeclaVB(ke->key(), ke->modifiers());
        int shift = EstadoShiftVB(ke->modifiers());
        // Kept for the handlers; a window a handler opens handles its own keys inside.
        const QScopedValueRollback<int> volta(g_shiftTecla, shift);
        if (code != 0) {
            if (form->KeyPreview) form->Form_KeyDown(code, shift);
            if (code != 0 && ctl && ctl->KeyDown) ctl->KeyDown(code, shift);
        }
        const int original = AsciiDaTecla(ke);
        int ascii = original;
        if (ascii != 0) {
            if (form->KeyPreview) form->Form_KeyPress(ascii);
            if (ascii != 0 && ctl && ctl->KeyPress) ctl->KeyPress(ascii);
            if (ascii == 0) return true;
            if (ascii != original) {
                Entregar(alvo, EventoDeAscii(ascii, ke->modifiers()));
                return true;
            }
        } else if (code == 0 && CodigoTeclaVB(ke->key(), ke->modifiers()) != 0) {
            // A key without character: swallowed when a key-down handler zeroed it.
            return true;
        }
        // Delivered here, so that the key's travel up to the form is not seen twice.
        Entregar(alvo, static_cast<QKeyEvent*>(ke->clone()));
        return true;
    }

    void Entregar(QWidget* alvo, QKeyEvent* e) {
        // Only this event passes unfiltered; keys of a window it opens are filtered as usual.
        QPointer<QWidget> vivo(alvo);
        entregues_.push_back(e);
        if (vivo) QCoreApplication::sendEvent(alvo, e);
        entregues_.erase(std::find(entregues_.begin(), entregues_.end(), e));
        delete e;
    }

    std::vector<QEvent*> entregues_;
};

void InstalarFiltro() {
    static FiltroTeclado* filtro = nullptr;
    if (!filtro && qApp) {
        filtro = new FiltroTeclado;
        filtro->setParent(qApp);
        qApp->installEventFilter(filtro);
    }
}
}  // namespace

int Px(double twips, double twipsPorPixel) {
    return static_cast<int>(std::lround(twips / (twipsPorPixel > 0 ? twipsPorPixel : TwipsPorPixel)));
}

QColor CorVB(int32_t cor) { return QColor(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF); }
int32_t CorDeQColor(const QColor& c) { return c.red() + 256 * c.green() + 65536 * c.blue(); }

void SetCorLegenda(QWidget& w, std::initializer_list<QPalette::ColorRole> papeis, const QColor& cor) {
    QPalette p = w.palette();
    const QPalette plataforma = QApplication::palette(&w);
    for (const QPalette::ColorRole papel : papeis) {
        p.setColor(QPalette::Active, papel, cor);
        p.setColor(QPalette::Inactive, papel, cor);
        p.setColor(QPalette::Disabled, papel, plataforma.color(QPalette::Disabled, papel));
    }
    w.setPalette(p);
}

int CodigoTeclaVB(int k, Qt::KeyboardModifiers mods) {
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k;
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return (mods & Qt::KeypadModifier) ? 96 + (k - Qt::Key_0) : k;
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    switch (k) {
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Tab: return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Shift: return 16;
        case Qt::Key_Control: return 17;
        case Qt::Key_Alt: return 18;
        case Qt::Key_Pause: return 19;
        case Qt::Key_CapsLock: return 20;
        case Qt::Key_Escape: return 27;
        case Qt::Key_Space: return 32;
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        case Qt::Key_Insert: return 45;
        case Qt::Key_Delete: return 46;
        case Qt::Key_Asterisk: return (mods & Qt::KeypadModifier) ? 106 : 56;
        case Qt::Key_Plus: return (mods & Qt::KeypadModifier) ? 107 : 187;
        case Qt::Key_Minus: return (mods & Qt::KeypadModifier) ? 109 : 189;
        case Qt::Key_Period: return (mods & Qt::KeypadModifier) ? 110 : 190;
        case Qt::Key_Slash: return (mods & Qt::KeypadModifier) ? 111 : 191;
        case Qt::Key_Semicolon:
        case Qt::Key_Colon: return 186;
        case Qt::Key_Equal: return 187;
        case Qt::Key_Comma:
        case Qt::Key_Less: return 188;
        case Qt::Key_Underscore: return 189;
        case Qt::Key_Greater: return 190;
        case Qt::Key_Question: return 191;
        case Qt::Key_QuoteLeft:
        case Qt::Key_AsciiTilde: return 192;
        case Qt::Key_BracketLeft:
        case Qt::Key_BraceLeft: return 219;
        case Qt::Key_Backslash:
        case Qt::Key_Bar: return 220;
        case Qt::Key_BracketRight:
        case Qt::Key_BraceRight: return 221;
        case Qt::Key_Apostrophe:
        case Qt::Key_QuoteDbl: return 222;
        default: return 0;
    }
}

int EstadoShiftTeclaAtual() { return g_shiftTecla; }

int EstadoShiftVB(Qt::KeyboardModifiers mods) {
    int s = 0;
    if (mods & Qt::ShiftModifier) s |= 1;
    if (mods & Qt::ControlModifier) s |= 2;
    if (mods & Qt::AltModifier) s |= 4;
    return s;
}

// ---- Controle ----

Controle::Controle(QObject* objeto) : objeto_(objeto) {
    std::fill(std::begin(tw_), std::end(tw_), std::numeric_limits<double>::quiet_NaN());
    objeto_->setProperty(kPropControle, QVariant::fromValue(static_cast<void*>(this)));
    InstalarFiltro();
}

Controle::~Controle() {
    if (janela_ && janela_ != this) janela_->Remover(this);
}

QWidget* Controle::Widget() const { return nullptr; }

QString Controle::Name() const { return objeto_->objectName(); }
void Controle::SetName(const QString& nome) { objeto_->setObjectName(nome); }

double Controle::LerTw(int i, int px) const {
    if (!std::isnan(tw_[i]) && Px(tw_[i]) == px) return tw_[i];
    return static_cast<double>(px) * TwipsPorPixel;
}

void Controle::GravarTw(int i, double tw) {
    if (!Widget()) return;
    tw_[i] = tw;
    AplicarPx(i, Px(tw));
}

QRect Controle::RetanguloPx() const {
    const QWidget* w = Widget();
    return QRect(w->x(), w->y(), w->width(), w->height());
}

void Controle::AplicarPx(int i, int px) {
    QWidget* w = Widget();
    switch (i) {
        case 0: w->move(px, w->y()); break;
        case 1: w->move(w->x(), px); break;
        case 2: w->resize(std::max(0, px), w->height()); break;
        case 3: w->resize(w->width(), std::max(0, px)); break;
    }
}

double Controle::Left() const { return Widget() ? LerTw(0, RetanguloPx().x()) : 0; }
double Controle::Top() const { return Widget() ? LerTw(1, RetanguloPx().y()) : 0; }
double Controle::Width() const { return Widget() ? LerTw(2, RetanguloPx().width()) : 0; }
double Controle::Height() const { return Widget() ? LerTw(3, RetanguloPx().height()) : 0; }
void Controle::SetLeft(double tw) { GravarTw(0, tw); }
void Controle::SetTop(double tw) { GravarTw(1, tw); }
void Controle::SetWidth(double tw) { GravarTw(2, tw); }
void Controle::SetHeight(double tw) { GravarTw(3, tw); }
void Controle::Move(double left, double top, double width, double height) {
    SetLeft(left);
    SetTop(top);
    if (width >= 0) SetWidth(width);
    if (height >= 0) SetHeight(height);
}

bool Controle::Visible() const {
    if (QWidget* w = Widget()) return !w->isHidden();
    if (auto* a = qobject_cast<QAction*>(objeto_)) return a->isVisible();
    return false;
}

void Controle::SetVisible(bool v) {
    if (QWidget* w = Widget()) w->setVisible(v);
    else if (auto* a = qobject_cast<QAction*>(objeto_)) a->setVisible(v);
}

bool Controle::Enabled() const {
    if (QWidget* w = Widget()) return w->isEnabled();
    if (auto* a = qobject_cast<QAction*>(objeto_)) return a->isEnabled();
    return false;
}

void Controle::SetEnabled(bool v) {
    if (QWidget* w = Widget()) w->setEnabled(v);
    else if (auto* a = qobject_cast<QAction*>(objeto_)) a->setEnabled(v);
}

void Controle::SetForeColor(int32_t cor) {
    foreColor_ = cor;
    AplicarForeColor();
}

void Controle::SetBackColor(int32_t cor) {
    backColor_ = cor;
    AplicarBackColor();
}

void Controle::AplicarForeColor() {
    QWidget* w = Widget();
    if (!w) return;
    SetCorLegenda(*w, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, CorVB(foreColor_));
}

void Controle::AplicarBackColor() {
    QWidget* w = Widget();
    if (!w) return;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, CorVB(backColor_));
    w->setPalette(p);
}

void Controle::SetFontName(const QString& nome) {
    fontName_ = nome;
    QWidget* w = Widget();
    if (!w) return;
    QFont f = w->font();
    f.setFamily(FonteUsavel(nome));
    w->setFont(f);
}

double Controle::FontSize() const { return Widget() ? Widget()->font().pointSizeF() : 0; }

void Controle::SetFontSize(double pt) {
    QWidget* w = Widget();
    if (!w) return;
    QFont f = w->font();
    f.setPointSizeF(pt);
    w->setFont(f);
}

bool Controle::FontBold() const { return Widget() ? Widget()->font().bold() : false; }

void Controle::SetFontBold(bool b) {
    QWidget* w = Widget();
    if (!w) return;
    QFont f = w->font();
    f.setBold(b);
    w->setFont(f);
}

void Controle::SetFocus() {
    if (QWidget* w = Widget()) w->setFocus(Qt::OtherFocusReason);
}

Controle* ControleDe(QObject* obj) {
    for (QObject* o = obj; o; o = o->parent()) {
        const QVariant v = o->property(kPropControle);
        if (v.isValid()) return static_cast<Controle*>(v.value<void*>());
        if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) break;
    }
    return nullptr;
}

// ---- controls ----

TextBox::TextBox(QWidget* pai) : ControleQt<QLineEdit>(pai) {
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (Change) Change();
    });
}

void TextBox::focusInEvent(QFocusEvent* e) {
    ControleQt<QLineEdit>::focusInEvent(e);
    focoPorClique_ = e->reason() == Qt::MouseFocusReason;
}

void TextBox::mousePressEvent(QMouseEvent* e) {
    if (!focoPorClique_) {
        QLineEdit::mousePressEvent(e);
        return;
    }
    focoPorClique_ = false;
    const int inicio = selectionStart();
    const int tam = static_cast<int>(selectedText().size());
    const int cursor = cursorPosition();
    QLineEdit::mousePressEvent(e);
    if (tam > 0)
        setSelection(inicio, tam);
    else
        setCursorPosition(cursor);
}

int TextBox::SelStart() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

int TextBox::SelLength() const { return hasSelectedText() ? static_cast<int>(selectedText().size()) : 0; }

void TextBox::SetSelStart(int s) {
    s = std::clamp(s, 0, static_cast<int>(text().size()));
    deselect();
    setCursorPosition(s);
}

void TextBox::SetSelLength(int n) {
    const int s = SelStart();
    n = std::clamp(n, 0, static_cast<int>(text().size()) - s);
    if (n > 0) setSelection(s, n);
    else {
        deselect();
        setCursorPosition(s);
    }
}

void TextBox::SetMaxLength(int n) {
    maxLength_ = n;
    setMaxLength(n > 0 ? n : 32767);
}

void TextBox::SetPasswordChar(const QString& c) {
    setEchoMode(c.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
}

TextBoxMulti::TextBoxMulti(QWidget* pai) : ControleQt<QPlainTextEdit>(pai) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (Change) Change();
    });
}

Label::Label(QWidget* pai) : ControleQt<QLabel>(pai) {}

void Label::mousePressEvent(QMouseEvent* e) {
    QLabel::mousePressEvent(e);
    if (Click) Click();
}

CommandButton::CommandButton(QWidget* pai) : ControleQt<QPushButton>(pai) {
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (Click) Click();
    });
}

void CommandButton::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

void CommandButton::AplicarForeColor() { SetCorLegenda(*this, {QPalette::ButtonText}, CorVB(ForeColor())); }

QString TituloSemAtalho(QString t) {
    t.replace("&&", QString(QChar(1)));
    t.remove('&');
    t.replace(QChar(1), '&');
    return t;
}

constexpr int kRecuoTituloFrame = 3;

QRect RetanguloTituloFrame(const QGroupBox& g) {
    if (g.title().isEmpty()) return {};
    const QFontMetrics fm(g.font());
    return {kRecuoTituloFrame, 0, fm.horizontalAdvance(TituloSemAtalho(g.title())) + 4, fm.height()};
}

QRect CaixaFrame(const QGroupBox& g) {
    const int alto = g.title().isEmpty() ? 0 : QFontMetrics(g.font()).height();
    return g.rect().adjusted(0, alto / 2, 0, 0);
}

Frame::Frame(QWidget* pai) : ControleQt<QGroupBox>(pai) {}

// As the program's windows lay their frames out: the title on the box's top line.
void Frame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const QRect caixa = CaixaFrame(*this);
    p.setPen(pal.color(QPalette::Dark));
    p.drawRect(caixa.adjusted(0, 0, -2, -2));
    p.setPen(pal.color(QPalette::Light));
    p.drawRect(caixa.adjusted(1, 1, -1, -1));
    const QRect titulo = RetanguloTituloFrame(*this);
    if (titulo.isEmpty()) return;
    p.fillRect(titulo, pal.color(QPalette::Window));
    style()->drawItemText(&p, titulo, Qt::AlignCenter | Qt::TextShowMnemonic, pal, isEnabled(), title(),
                          QPalette::WindowText);
}

void Frame::AplicarForeColor() { SetCorLegenda(*this, {QPalette::WindowText}, CorVB(ForeColor())); }

Panel::Panel(QWidget* pai) : ControleQt<QLabel>(pai) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAlignment(Qt::AlignCenter);
}

CheckBox::CheckBox(QWidget* pai) : ControleQt<QCheckBox>(pai) {
    connect(this, &QCheckBox::clicked, this, [this] {
        if (Click) Click();
    });
}

OptionButton::OptionButton(QWidget* pai) : ControleQt<QRadioButton>(pai) {
    connect(this, &QRadioButton::clicked, this, [this] {
        if (Click) Click();
    });
}

ComboBox::ComboBox(QWidget* pai) : ControleQt<QComboBox>(pai) {
    connect(this, &QComboBox::activated, this, [this] {
        if (Click) Click();
    });
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (Change) Change();
    });
}

ListBox::ListBox(QWidget* pai) : ControleQt<QListWidget>(pai) {
    connect(this, &QListWidget::itemClicked, this, [this] {
        if (Click) Click();
    });
}

QString ListBox::List(int i) const {
    const QListWidgetItem* it = item(i);
    return it ? it->text() : QString();
}

PictureBox::PictureBox(QWidget* pai) : ControleQt<CaixaImagem>(pai) {}

Surface& PictureBox::Sup() {
    SurfaceImagem& s = Superficie();
    if (s.LarguraDisp() != width() || s.AlturaDisp() != height())
        s.Redimensionar(std::max(1, width()), std::max(1, height()));
    return s;
}

QImage& PictureBox::Imagem() {
    Sup();
    return Superficie().Imagem();
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    CaixaImagem::mousePressEvent(e);
    if (Click) Click();
}

MenuItem::MenuItem(QObject* pai) : QAction(pai), Controle(this) {
    connect(this, &QAction::triggered, this, [this] {
        if (Click) Click();
    });
}

// ---- Form ----

// Called from the frame watch's native event filter: a window framed anew is placed again from
// the event loop, never from within the filter.
void MolduraMudou(QWindow* janela) {
    for (Form* f : Formas())
        if (f->isWindow() && f->windowHandle() == janela)
            QMetaObject::invokeMethod(
                f,
                [f] {
                    if (f->Mapeada()) f->ConferirLugar();
                },
                Qt::QueuedConnection);
}

// Called from the frame watch's native event filter: mapped where the manager put it, nothing is
// asked of it then; Qt holds where its client lies once the program's code runs again.
void JanelaMapeada(QWindow* janela) {
    for (Form* f : Formas())
        if (f->isWindow() && f->windowHandle() == janela) f->porMapear_ = false;
}

Form::Form(const QString& nome, QWidget* pai) : QDialog(pai), Controle(this) {
    SetName(nome);
    janela_ = this;
    Formas().push_back(this);
    VigiarMoldurasX11(MolduraMudou, JanelaMapeada);
}

Form::~Form() {
    auto& f = Formas();
    f.erase(std::remove(f.begin(), f.end(), this), f.end());
    for (Controle* c : controles_) c->janela_ = nullptr;
}

void Form::SetWindowState(int estado) {
    if (estado_ == 0 && estado != 0) normal_ = Retangulo();
    estado_ = estado;
    Qt::WindowStates s = Qt::WindowNoState;
    if (estado == 1) s = Qt::WindowMinimized;
    if (estado == 2) s = Qt::WindowMaximized;
    setWindowState(s);
}

QRect Form::RetanguloNormal() const {
    if (estado_ == 0) return Retangulo();
    return normal_;
}

namespace {
// Frames an X window manager draws; other platforms' (offscreen's fixed margins) count as none.
bool MolduraDoGerenciador() {
    static const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    return x11;
}

// The corner that keeps a frame of that size within the area (its top left corner when larger).
QPoint CantoNaArea(const QRect& quadro, const QRect& a) {
    return {std::max(a.left(), std::min(quadro.x(), a.right() + 1 - quadro.width())),
            std::max(a.top(), std::min(quadro.y(), a.bottom() + 1 - quadro.height()))};
}
}  // namespace

QMargins Form::Margens() const {
    if (!isWindow() || windowFlags().testFlag(Qt::FramelessWindowHint) || !MolduraDoGerenciador()) return {};
    QMargins m;
    if (MargensMolduraX11(windowHandle(), m) || UltimaMolduraX11(windowFlags(), minimumSize() == maximumSize(), m))
        return m;
    return {};
}

QPoint Form::ClienteEm(const QPoint& canto) const {
    const QMargins m = Margens();
    return canto + QPoint(m.left(), m.top());
}

QRect Form::QuadroReal() const {
    if (!MolduraDoGerenciador()) return frameGeometry();
    const QMargins m = Margens();
    if (!Mapeada()) return QRect(RetanguloPx().topLeft(), size().grownBy(m));
    return geometry().marginsAdded(m);
}

// Off X, Qt's own placing stands for the corner (its position of a window is the frame's).
QRect Form::RetanguloPx() const {
    if (!isWindow()) return Controle::RetanguloPx();
    const QSize tamanho = size().grownBy(MolduraPlataformaPx(BorderStyle));
    if (!MolduraDoGerenciador()) return QRect(pos(), tamanho);
    if (!Mapeada()) return QRect(colocacao_ != Colocacao::Nenhuma ? canto_ : geometry().topLeft(), tamanho);
    const QMargins m = Margens();
    return QRect(geometry().topLeft() - QPoint(m.left(), m.top()), tamanho);
}

// Sized less the family's fixed frame; placed with its real frame's corner where it says. One
// coordinate set after the other composes from its place, which a shown window's frame reaches
// only once the server has moved it.
void Form::AplicarPx(int i, int px) {
    if (!isWindow()) {
        Controle::AplicarPx(i, px);
        return;
    }
    const QMargins f = MolduraPlataformaPx(BorderStyle);
    if (i >= 2) {
        QSize t = size();
        if (i == 2) t.setWidth(std::max(0, px - f.left() - f.right()));
        if (i == 3) t.setHeight(std::max(0, px - f.top() - f.bottom()));
        AplicarTamanho(t);
        return;
    }
    if (colocacao_ == Colocacao::Nenhuma) canto_ = Retangulo().topLeft();
    (i == 0 ? canto_.rx() : canto_.ry()) = px;
    colocacao_ = Colocacao::Canto;
    naTela_ = false;
    Colocar();
}

void Form::Move(double left, double top, double width, double height) {
    if (!isWindow()) {
        Controle::Move(left, top, width, height);
        return;
    }
    const QMargins f = MolduraPlataformaPx(BorderStyle);
    QSize t = size();
    tw_[0] = left;
    tw_[1] = top;
    if (width >= 0) {
        tw_[2] = width;
        t.setWidth(std::max(0, Px(width) - f.left() - f.right()));
    }
    if (height >= 0) {
        tw_[3] = height;
        t.setHeight(std::max(0, Px(height) - f.top() - f.bottom()));
    }
    canto_ = QPoint(Px(left), Px(top));
    colocacao_ = Colocacao::Canto;
    naTela_ = false;
    if (t != size() && Mapeada() && MolduraDoGerenciador() && minimumSize() != maximumSize()) {
        setGeometry(QRect(ClienteEm(canto_), t));
        return;
    }
    AplicarTamanho(t);
    Colocar();
}

void Form::AplicarTamanho(const QSize& t) {
    if (t == size()) return;
    if (minimumSize() == maximumSize())
        setFixedSize(t);
    else
        resize(t);
}

void Form::Colocar(bool conferir) {
    if (naTela_) canto_ = CantoNaArea(QRect(canto_, QuadroReal().size()), AreaTelaPx());
    if (!MolduraDoGerenciador()) {
        if (pos() != canto_) move(canto_);
        return;
    }
    if (!Mapeada()) {
        // Qt holds the corner, and the manager is asked to put the frame there whatever margins
        // it draws (north-west gravity): nothing need be corrected once the window is mapped. Qt's
        // own requests give the place of the client, so the corner's is asked as the window is
        // mapped (AoMapear), or at once where its map is asked already. A window not shown yet
        // gets its native window as it shows, at its final size: a size asked of the server
        // before then would come back in a notice after the map, taken as the manager's.
        if (!isVisible() && !porMapear_ && !internalWinId()) return;
        create();
        QWindow* j = windowHandle();
        if (!j->isVisible()) {
            // Qt's place of a window shown before stays its client's where that is still its
            // place: Qt learns no other from the notices then.
            if (geometry().topLeft() != canto_ && geometry().topLeft() != ClienteEm(canto_))
                setGeometry(QRect(canto_, size()));
            connect(j, &QWindow::visibleChanged, this, &Form::AoMapear, Qt::UniqueConnection);
        } else if (!ColocadaPeloQuadroX11(j, canto_)) {
            // Asked again only where its last request asked another corner, or asked the manager
            // to place the client. Qt's own place is no guide until the map: a manager's notice
            // may have told it a model frame's meanwhile.
            j->setFramePosition(canto_);
        }
        return;
    }
    if (conferir) {
        QPoint servidor;
        QMargins m;
        if (!LugarNoServidorX11(windowHandle(), servidor, m)) return;
        // A move the user makes from here on is told from this.
        noServidor_ = {servidor, m};
        if (servidor != canto_) MoverNoServidorX11(windowHandle(), canto_, Margens());
        return;
    }
    if (geometry().topLeft() != ClienteEm(canto_)) MoverNoServidorX11(windowHandle(), canto_, Margens());
}

void Form::ManterNaTela() {
    if (!isWindow()) return;
    const QRect a = AreaTelaPx();
    // A sizable window larger than the area: its client made smaller, within its limits.
    if (minimumSize() != maximumSize()) {
        const QRect quadro = QuadroReal();
        const int w = std::max(minimumWidth(), width() - std::max(0, quadro.width() - a.width()));
        const int h = std::max(minimumHeight(), height() - std::max(0, quadro.height() - a.height()));
        if (w != width() || h != height()) resize(w, h);
    }
    // A window not placed yet is centred within the area when it shows.
    if (!Colocada() && !isVisible()) return;
    if (colocacao_ == Colocacao::Nenhuma) {
        colocacao_ = Colocacao::Canto;
        canto_ = Retangulo().topLeft();
    }
    naTela_ = true;
    Colocar();
}

QPoint Form::CantoCentrado() const {
    QRect sobre = AreaTelaPx();
    if (dono_)
        sobre =
            dynamic_cast<Form*>(dono_.data()) ? static_cast<Form*>(dono_.data())->QuadroReal() : dono_->frameGeometry();
    const QSize t = size().grownBy(Margens());
    const QRect quadro(sobre.x() + (sobre.width() - t.width()) / 2, sobre.y() + (sobre.height() - t.height()) / 2,
                       t.width(), t.height());
    return CantoNaArea(quadro, AreaTelaPx());
}

// Framed anew by the window manager (a change of theme or of manager), its frame's corner stays
// where it was, the user's place or its code's.
void Form::ConferirLugar() {
    if (colocacao_ == Colocacao::Nenhuma || estado_ != 0 || isMinimized() || isMaximized() || isFullScreen()) return;
    Colocar(true);
}

// Moved while shown: where the user put it (a drag, a move asked of the window manager) is its
// place from now on, kept within the screen's area. Only a move of its frame's corner on the
// server with the margins unchanged counts: a manager re-framing the window moves its client
// within the frame, stating the new margins before or after, and its notices meanwhile may tell
// places the window never had. The first move the server tells of a mapped window is its framing.
void Form::moveEvent(QMoveEvent* e) {
    QDialog::moveEvent(e);
    if (!e->spontaneous() || !isWindow() || !isVisible() || !MolduraDoGerenciador()) return;
    QPoint canto;
    QMargins m;
    if (!LugarNoServidorX11(windowHandle(), canto, m)) return;
    const bool movida = noServidor_ && noServidor_->second == m && noServidor_->first != canto;
    noServidor_ = {canto, m};
    if (!movida || porMapear_ || colocacao_ == Colocacao::Nenhuma) return;
    if (estado_ != 0 || isMinimized() || isMaximized() || isFullScreen()) return;
    canto_ = canto;
    colocacao_ = Colocacao::Canto;
    naTela_ = true;
}

bool Form::BotaoMinimizar() const {
    const Qt::WindowFlags f = windowFlags();
    if (f.testFlag(Qt::WindowMinimizeButtonHint)) return true;
    return windowType() == Qt::Window && !f.testFlag(Qt::CustomizeWindowHint);
}

bool Form::BotaoMaximizar() const {
    const Qt::WindowFlags f = windowFlags();
    if (f.testFlag(Qt::WindowMaximizeButtonHint)) return true;
    return windowType() == Qt::Window && !f.testFlag(Qt::CustomizeWindowHint);
}

// A window shown unplaced opens centred over the window it belongs to: its parent's, or, with
// none, the one it opens over; a dialog is the window manager's dialog of that window. Its size
// is final before it shows (one of fixed border keeps it as its only one), and it is placed then:
// centred, or at its place (where the user last put it), kept within the screen's area. The
// manager is asked to put its frame's corner there, whatever frame it draws; a window it has not
// framed yet is centred with the margins it last stated for one of its kind (a frameless one's
// never stand for it), or, before it has framed any, with its answer to the frame request as the
// server holds it then: never waited for, a guess a few pixels off centre at worst.
void Form::setVisible(bool visible) {
    if (!visible) porMapear_ = false;
    if (visible && isWindow() && !isVisible()) {
        porMapear_ = MolduraDoGerenciador();
        noServidor_.reset();
        QWidget* dono = parentWidget() ? parentWidget()->window() : nullptr;
        if (!dono) {
            QWidget* ativa = QApplication::activeWindow();
            if (ativa && ativa != this && ativa->isVisible()) dono = ativa;
            for (auto it = Formas().rbegin(); !dono && it != Formas().rend(); ++it)
                if (*it != this && (*it)->isWindow() && (*it)->isVisible()) dono = *it;
        }
        QMargins m;
        if (MolduraDoGerenciador() && !windowFlags().testFlag(Qt::FramelessWindowHint) &&
            !MargensMolduraX11(windowHandle(), m) &&
            !UltimaMolduraX11(windowFlags(), minimumSize() == maximumSize(), m)) {
            create();
            (void)PerguntarMolduraX11(windowHandle());
        }
        if (!testAttribute(Qt::WA_Resized)) adjustSize();
        if (BorderStyle == 1 || BorderStyle == 3 || BorderStyle == 4) setFixedSize(size());
        if (!Colocada()) {
            dono_ = dono;
            canto_ = CantoCentrado();
            colocacao_ = Colocacao::Centro;
            naTela_ = true;
        }
        if (colocacao_ != Colocacao::Nenhuma) Colocar();
        if (!parentWidget() && dono && windowType() == Qt::Dialog) {
            create();
            if (QWindow* w = windowHandle(); w && !w->transientParent()) w->setTransientParent(dono->windowHandle());
        }
    }
    QDialog::setVisible(visible);
}

// A centred window is centred at the size it shows with, once its pending resizes have run
// (its own layout may resize it then), still before it is mapped.
void Form::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous() || !isWindow() || colocacao_ != Colocacao::Centro) return;
    canto_ = CantoCentrado();
    Colocar();
}

// Its native window about to be mapped (Qt tells before it asks the map): the manager is asked to
// put its frame's corner at its place, after every request Qt made of it.
void Form::AoMapear(bool visivel) {
    if (visivel && colocacao_ != Colocacao::Nenhuma && !Mapeada()) windowHandle()->setFramePosition(canto_);
}

// A window manager may minimise or maximise a window that has no such button: it is
// put back (a modal window minimised out of sight would leave the program seeming frozen).
void Form::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange || !isWindow()) return;
    const bool minimizada = isMinimized() && estado_ != 1 && !BotaoMinimizar();
    const bool maximizada = isMaximized() && estado_ != 2 && !BotaoMaximizar();
    if (!minimizada && !maximizada) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            Qt::WindowStates s = windowState();
            if (estado_ != 1 && !BotaoMinimizar()) s &= ~Qt::WindowMinimized;
            if (estado_ != 2 && !BotaoMaximizar()) s &= ~Qt::WindowMaximized;
            if (s == windowState()) return;
            setWindowState(s);
            if (isVisible()) {
                raise();
                activateWindow();
            }
        },
        Qt::QueuedConnection);
}

MenuItem* Form::NovoMenu(const QString& nome, const QString& caption, QObject* pai) {
    auto* m = new MenuItem(pai ? pai : this);
    m->SetName(nome);
    m->SetCaption(caption);
    Adicionar(m);
    return m;
}

void Form::Adicionar(Controle* c) {
    if (!c || c == this) return;
    if (std::find(controles_.begin(), controles_.end(), c) == controles_.end()) controles_.push_back(c);
    c->janela_ = this;
}

void Form::Remover(Controle* c) {
    controles_.erase(std::remove(controles_.begin(), controles_.end(), c), controles_.end());
}

Controle* Form::Ctl(const QString& nome, int index) const {
    for (Controle* c : controles_)
        if (c->Name() == nome && (index < 0 || c->Index == index)) return c;
    return nullptr;
}

Controle* Form::ActiveControl() const {
    QWidget* f = focusWidget();
    if (!f) return nullptr;
    Controle* c = ControleDe(f);
    return c == this ? nullptr : c;
}

void Form::Form_KeyDown(int& keyCode, int& shift) {
    if (OnKeyDown) OnKeyDown(keyCode, shift);
}

void Form::Form_KeyPress(int& keyAscii) {
    if (OnKeyPress) OnKeyPress(keyAscii);
}

void Form::keyPressEvent(QKeyEvent* e) {
    // No dialog defaults: Esc and Enter do what the window's handlers say.
    QWidget::keyPressEvent(e);
}

const std::vector<Form*>& Form::Carregadas() { return Formas(); }

int BotaoVB(Qt::MouseButtons b) {
    return ((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) | ((b & Qt::MiddleButton) ? 4 : 0);
}

SpinButton::SpinButton(QWidget* pai) : ControleQt<QWidget>(pai) {
    Cima = new QToolButton(this);
    Cima->setArrowType(Qt::UpArrow);
    Cima->setFocusPolicy(Qt::NoFocus);
    Baixo = new QToolButton(this);
    Baixo->setArrowType(Qt::DownArrow);
    Baixo->setFocusPolicy(Qt::NoFocus);
    QObject::connect(Cima, &QToolButton::clicked, this, [this] { Subir(); });
    QObject::connect(Baixo, &QToolButton::clicked, this, [this] { Baixar(); });
}

void SpinButton::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const int h = height() / 2;
    Cima->setGeometry(0, 0, width(), h);
    Baixo->setGeometry(0, h, width(), height() - h);
}

BarraRolagem::BarraRolagem(QWidget* pai) : ControleQt<QScrollBar>(pai) {
    setOrientation(Qt::Horizontal);
    connect(this, &QScrollBar::valueChanged, this, [this] {
        if (Change) Change();
    });
}

void CaixaPonteiro::mousePressEvent(QMouseEvent* e) {
    PictureBox::mousePressEvent(e);
    if (MouseDown)
        MouseDown(BotaoVB(e->button()), EstadoShiftVB(e->modifiers()), Sup().DeDispX(e->position().x()),
                  Sup().DeDispY(e->position().y()));
}

void CaixaPonteiro::mouseMoveEvent(QMouseEvent* e) {
    PictureBox::mouseMoveEvent(e);
    if (MouseMove)
        MouseMove(BotaoVB(e->buttons()), EstadoShiftVB(e->modifiers()), Sup().DeDispX(e->position().x()),
                  Sup().DeDispY(e->position().y()));
}

void CaixaPonteiro::mouseReleaseEvent(QMouseEvent* e) {
    PictureBox::mouseReleaseEvent(e);
    if (MouseUp)
        MouseUp(BotaoVB(e->button()), EstadoShiftVB(e->modifiers()), Sup().DeDispX(e->position().x()),
                Sup().DeDispY(e->position().y()));
}

}  // namespace lumeno
