/*
 * Plays the sequence whose number arrives in ParmInt[0], reading the global arrays without
 * changing them. A timer drives it: TimerSeq_Timer counts TempoRestante down and moves ItemAtual
 * on when the time is used up, and ShowImagem loads the picture and the seconds of that item. Keys
 * and mouse presses both end in CONTROLE, which changes the same state and shortens the timer's
 * next wait so that the count starts again promptly.
 */
#include "images/windows/FchImg9.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include "base/globals.h"
#include "base/numbers.h"
#include "base/translation.h"
#include "images/data/image_helpers.h"
#include "images/data/sequence_file.h"
#include "kit/form_setup.h"
#include "kit/utils.h"
#include "platform/pictures/picbuf.h"

namespace lumeno {

FchImg9::FchImg9(QWidget* pai) : Form("FchImg9", pai) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    BorderStyle = 0;
    Pic = Novo<PictureBox>("Pic");
    Pic->BorderStyle = 0;
    Foto = new Picbuf(Pic);
    Foto->setObjectName("Foto");
    Foto->hide();
    Foto->installEventFilter(this);
    CntPaPause = Novo<Panel>("CntPaPause");
    CntPaPause->setAlignment(Qt::AlignCenter);
    CntPaPause->setAutoFillBackground(true);
    CntPaPause->SetBackColor(0xC0C0C0);
    CntPaPause->setMargin(0);
    CntPaPause->SetCaption("PAUSA");
    TimerSeq = new QTimer(this);
    TimerSeq->setObjectName("TimerSeq");
    connect(TimerSeq, &QTimer::timeout, this, [this] { TimerSeq_Timer(); });
    InitForm(*this);

    const int s = ParmInt[0];
    // A number out of range becomes 0; NumItens then answers 0 and the first tick closes the
    // window.
    SeqAtual = s >= 1 && s <= kMaxSequencias ? s : 0;
    KeyPreview = true;
    // Maximized over the whole screen, also where no window manager maximizes it.
    if (const QScreen* tela = QGuiApplication::primaryScreen()) setGeometry(tela->geometry());
    SetWindowState(2);
    ItemAtual = 0;
    TempoRestante = 0;
    Pausado = 0;
    // The first tick comes almost at once and, with ItemAtual and TempoRestante at 0, moves to
    // item 1. That tick then sets the normal pace of one second.
    TimerSeq->setInterval(1);
    if (!TimerManual) TimerSeq->start();
    setStyleSheet("QDialog { background: black; }");
    Pic->SetBackColor(0);
    Pic->Sup().BackColor = 0;
    Foto->BackColor = Qt::black;
    CntPaPause->SetVisible(false);
    Posicionar();
}

FchImg9::~FchImg9() = default;

int16_t FchImg9::NumItens() const { return SeqAtual >= 1 ? SeqNumItens[SeqAtual] : 0; }

void FchImg9::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    if (ativado_) return;
    ativado_ = true;
    // The panel's caption was translated with the window's controls at its load.
    LerTradForm(objectName());
    Posicionar();
}

void FchImg9::resizeEvent(QResizeEvent* e) {
    Form::resizeEvent(e);
    Posicionar();
}

// The picture fills the window; the pause panel sits centred 60 twips above its bottom.
void FchImg9::Posicionar() {
    // Everything here is in twips. In a window of 28800 by 16200 the panel goes to (28800 - 3000)
    // / 2 = 12900 across and 16200 - 660 = 15540 down.
    const double w = width() * TwipsPorPixel, h = height() * TwipsPorPixel;
    Pic->Move(0, 0, w, h);
    Pic->Cls();
    CntPaPause->SetFontSize(23);
    CntPaPause->Move((w - 3000) / 2, h - 600 - 60, 3000, 600);
    CntPaPause->raise();
}

void FchImg9::ShowImagem() {
    const int n = NumItens();
    const bool valido = ItemAtual >= 1 && ItemAtual <= n;
    const int32_t p = valido ? SeqItPac[SeqAtual][ItemAtual] : 0;
    const int16_t i = valido ? SeqItImg[SeqAtual][ItemAtual] : 0;
    // Showing an item always restarts its time, also when it is the same item shown again after a
    // pause.
    TempoRestante = valido ? SeqItTempo[SeqAtual][ItemAtual] : 0;
    if (p > 0 && i > 0) {
        ShowImagemBuf(*Pic, *Foto, p, i);
    } else {
        // No patient or no image: the screen stays black.
        Foto->hide();
        Foto->ClearImage();
    }
}

void FchImg9::TimerSeq_Timer() {
    if (Pausado) return;
    TimerSeq->setInterval(1000);
    // The tick that shows an item also takes off its first second. An item of 3 seconds goes to 2
    // at once, then to 1 and 0, and the next tick, 3 seconds after the first, moves on. An item of
    // 0 seconds stays for one tick.
    if (TempoRestante <= 0) {
        const int n = NumItens();
        // Checked before the repeat flag: an empty sequence set to repeat would otherwise go round
        // forever on an item that does not exist.
        if (n <= 0) {
            Fechar();
            return;
        }
        if (SeqRepetir[SeqAtual] != 0 || ItemAtual < n) {
            ++ItemAtual;
            if (ItemAtual > n) ItemAtual = 1;
            ShowImagem();
        } else {
            Fechar();
            return;
        }
    }
    --TempoRestante;
}

// Stepping stops at both ends, without going round, even in a repeating sequence. ShowImagem
// replaces the 0 put in TempoRestante with the item's own seconds.
void FchImg9::CONTROLE(const QString& comando) {
    if (comando == "VOLTAR") {
        TempoRestante = 0;
        ItemAtual = MaxLng(ItemAtual - 1, 1);
        TimerSeq->setInterval(1);
        ShowImagem();
    } else if (comando == "AVANCAR") {
        TempoRestante = 0;
        ItemAtual = std::min<int32_t>(ItemAtual + 1, NumItens());
        TimerSeq->setInterval(1);
        ShowImagem();
    } else if (comando == "PAUSE") {
        // The timer keeps running during a pause, and its handler returns at once. On resuming,
        // the current item is shown again for its full time.
        Pausado = Pausado ? 0 : -1;
        if (!Pausado) {
            TimerSeq->setInterval(1);
            ShowImagem();
        }
        CntPaPause->SetVisible(Pausado != 0);
    }
}

void FchImg9::Foto_MouseDown(int botao) {
    if (botao == 1) CONTROLE("VOLTAR");
    else if (botao == 2) CONTROLE("AVANCAR");
    else if (botao == 3) CONTROLE("PAUSE");
}

bool FchImg9::eventFilter(QObject* o, QEvent* e) {
    if (o == Foto && e->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(e);
        // With both held the press is both (3), whichever came second.
        const Qt::MouseButtons ambos = Qt::LeftButton | Qt::RightButton;
        Foto_MouseDown(BotaoVB((m->buttons() & ambos) == ambos ? ambos : Qt::MouseButtons(m->button())));
        return true;
    }
    return Form::eventFilter(o, e);
}

void FchImg9::Form_KeyDown(int& keyCode, int& shift) {
    if (!TeclaUtil(keyCode, shift, {.Esc = [this] { Fechar(); }, .Calculadora = false})) {
        // Space, left arrow and right arrow, without Shift: Shift+Space would give 132 and match
        // nothing.
        switch (keyCode + 100 * shift) {
            case 32: CONTROLE("PAUSE"); break;
            case 37: CONTROLE("VOLTAR"); break;
            case 39: CONTROLE("AVANCAR"); break;
            default: break;
        }
    }
    // Every key stops here.
    keyCode = 0;
}

void FchImg9::Form_KeyPress(int& keyAscii) { keyAscii = 0; }

void FchImg9::Fechar() {
    // Stopped first, so that no further tick changes the item while the window closes.
    TimerSeq->stop();
    accept();
}

}  // namespace lumeno
