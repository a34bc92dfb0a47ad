/*
 * Lays out, shows and answers the message box: a small picture, lines of text or input boxes
 * beside it, and a column of buttons on the right. MostrarWinMsg builds a new WinMsg per message,
 * has Montar fill and size it, centres it and runs it through AbrirModal. Content and answer
 * travel in globals: MsgLin, MsgEd and MsgBtn are read; Resposta, RespostaBotao and MsgEd are
 * written. Clicks, shortcut letters and Enter in a box lead to Btm_Click, while Escape taken by
 * the form cancels with an empty answer. Montar must run before the window opens, since the key
 * handlers rely on the shortcut letters and last box it works out.
 */
#include "kit/msg_window.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

#include "base/cursor.h"
#include "base/globals.h"
#include "base/numbers.h"
#include "base/translation.h"
#include "kit/keys.h"
#include "kit/masks.h"
#include "kit/modal.h"
#include "kit/positions.h"
#include "kit/utils.h"
#include "platform/metrics.h"

namespace lumeno {

namespace {
// Tops of the label rows in twips, indexed 1 to 12 like the controls; entry 0 is a filler.
constexpr int kTopoRotulo[13] = {0, 225, 555, 885, 1215, 1545, 1875, 2175, 2505, 2835, 3165, 3495, 3825};
// Tops of the input boxes, same indexing. Each box starts 45 to 75 twips above its label, so the
// two texts line up in the row.
constexpr int kTopoCaixa[13] = {0, 180, 495, 810, 1140, 1470, 1800, 2130, 2460, 2790, 3120, 3450, 3780};

// Whole number, halves to even.
int ArredPar(double v) { return static_cast<int>(std::nearbyint(v)); }

// Width of one character in twips: LargCaracter when it has been set, else measured on a
// monospaced font. Averaging over 100 letters keeps the fraction of a pixel that one letter could
// lose to rounding.
float LargCaracterAtual() {
    if (LargCaracter > 0) return LargCaracter;
    QFont f("Liberation Mono");
    f.setPointSizeF(9);
    return static_cast<float>(QFontMetricsF(f).horizontalAdvance(QString(100, 'A')) / 100.0 * TwipsPorPixel);
}

QPointF P(double x, double y) { return QPointF(x, y); }
}  // namespace

LinhaMsg AnalisarLinhaMsg(const QString& linha) {
    LinhaMsg l;
    const int p = static_cast<int>(linha.indexOf("**"));
    // Tested on the whole line, so a plain text line ending in a small "s" sets it too; that does
    // no harm, as Montar looks at it only for rows with a box.
    l.senha = linha.endsWith('s');
    if (p < 0) {
        l.rotulo = linha;
        return l;
    }
    l.entrada = true;
    l.rotulo = linha.left(p);
    const QString formato = linha.mid(p + 2);
    // With nothing after "**" the null character fails the letter test, and the line takes the
    // numeric branch.
    const QChar c = formato.isEmpty() ? QChar() : formato[0].toUpper();
    if (c >= 'A' && c <= 'Z') {
        l.mascara = formato;
        l.tamanho = ArredPar(ValVB(formato.mid(1)));
    } else {
        l.tamanho = ArredPar(ValVB(formato));
        // The mask is rebuilt from the number, so a password's final "s" does not get into it; two
        // digits at least, as the mask codes are written.
        l.mascara = "A" + QString::number(l.tamanho).rightJustified(2, '0');
    }
    return l;
}

QImage FiguraMsg(int m) {
    if (m < 1 || m > 9) return QImage();
    QImage img(32, 32, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without this fill the area around the drawing would
    // show garbage.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor amarelo(255, 221, 0), preto(0, 0, 0), vermelho(200, 0, 0), branco(255, 255, 255);
    switch (m) {
        case 1: {  // a yellow letter "i"
            p.setPen(QPen(preto, 1));
            p.setBrush(amarelo);
            p.drawEllipse(QRectF(12, 2, 8, 8));
            p.drawRect(QRectF(12, 12, 8, 16));
            p.drawRect(QRectF(9, 26, 14, 4));
            break;
        }
        case 2: {  // a yellow triangle with "!"
            QPolygonF t{P(16, 2), P(30, 29), P(2, 29)};
            p.setPen(QPen(preto, 1.5));
            p.setBrush(amarelo);
            p.drawPolygon(t);
            p.setBrush(preto);
            p.drawRect(QRectF(14.5, 10, 3, 11));
            p.drawEllipse(QRectF(14.3, 23, 3.4, 3.4));
            break;
        }
        case 3: {  // a red octagon with "PARE" in the table's language
            QPolygonF o;
            // Corners lie every 45 degrees on a circle of radius 15 around (16, 16). Starting at
            // 22.5 degrees rather than 0 gives the sign flat sides at top, bottom, left and right.
            for (int k = 0; k < 8; ++k) {
                const double a = (22.5 + 45 * k) * M_PI / 180;
                o << P(16 + 15 * std::cos(a), 16 + 15 * std::sin(a));
            }
            p.setPen(QPen(branco, 1.5));
            p.setBrush(vermelho);
            p.drawPolygon(o);
            QFont f("Liberation Sans");
            f.setPixelSize(9);
            f.setBold(true);
            p.setFont(f);
            p.setPen(branco);
            p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, TradTxtMod("PARE"));
            break;
        }
        case 4: {  // a bundle of dynamite with a lit fuse
            p.setPen(QPen(QColor(120, 0, 0), 1));
            p.setBrush(QColor(210, 30, 30));
            for (int k = 0; k < 3; ++k) p.drawRoundedRect(QRectF(6 + 7 * k, 12, 7, 18), 2, 2);
            p.setBrush(QColor(60, 60, 60));
            p.drawRect(QRectF(5, 18, 23, 3));
            p.setPen(QPen(QColor(90, 60, 20), 1.5));
            p.setBrush(Qt::NoBrush);
            QPainterPath rastilho(P(16, 12));
            rastilho.cubicTo(P(16, 6), P(22, 8), P(24, 4));
            p.drawPath(rastilho);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 160, 0));
            p.drawEllipse(QRectF(22, 1, 5, 5));
            p.setBrush(amarelo);
            p.drawEllipse(QRectF(23.3, 2.3, 2.4, 2.4));
            break;
        }
        case 5: {  // a key
            const QColor ouro(220, 170, 30);
            p.setPen(QPen(QColor(120, 90, 0), 1));
            p.setBrush(ouro);
            p.drawEllipse(QRectF(2, 9, 13, 13));
            p.drawRect(QRectF(14, 14, 16, 4));
            p.drawRect(QRectF(24, 18, 3, 5));
            p.drawRect(QRectF(19, 18, 3, 4));
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(6, 13, 5, 5));
            break;
        }
        case 6: {  // a hand laying a sheet on a pile of papers
            p.setPen(QPen(QColor(110, 110, 110), 1));
            p.setBrush(branco);
            // Four sheets from the bottom up, at y 26, 23, 20 and 17, each one pixel further
            // right.
            for (int k = 0; k < 4; ++k) p.drawRect(QRectF(3 + k, 26 - 3 * k, 20, 3));
            // The turn is kept to this one sheet: restore brings back the plain coordinates that
            // the hand is drawn in.
            p.save();
            p.translate(18, 10);
            p.rotate(-15);
            p.drawRect(QRectF(-9, -5, 18, 10));
            p.restore();
            p.setBrush(QColor(240, 190, 150));
            p.setPen(QPen(QColor(150, 100, 60), 1));
            QPainterPath mao(P(22, 4));
            mao.lineTo(30, 2);
            mao.lineTo(31, 10);
            mao.lineTo(24, 13);
            mao.lineTo(19, 11);
            mao.closeSubpath();
            p.drawPath(mao);
            break;
        }
        case 7: {  // a printer
            p.setPen(QPen(QColor(60, 60, 60), 1));
            p.setBrush(branco);
            p.drawRect(QRectF(9, 3, 14, 10));
            p.setBrush(QColor(170, 170, 170));
            p.drawRoundedRect(QRectF(3, 12, 26, 12), 2, 2);
            p.setBrush(branco);
            p.drawRect(QRectF(8, 20, 16, 9));
            p.setPen(QColor(120, 120, 120));
            for (int y = 23; y < 29; y += 2) p.drawLine(P(10, y), P(22, y));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0, 180, 0));
            p.drawEllipse(QRectF(24, 15, 3, 3));
            break;
        }
        case 8: {  // a dark banner with a pale funnel of text lines
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(20, 30, 70));
            p.drawRect(QRectF(1, 4, 30, 24));
            p.setPen(QPen(QColor(200, 210, 240), 1.5));
            for (int k = 0; k < 5; ++k) {
                // Half the line's length: 12, 9.8, 7.6, 5.4 and 3.2, which narrows the funnel
                // around x = 16.
                const double meia = 12 - 2.2 * k;
                p.drawLine(P(16 - meia, 8 + 4.2 * k), P(16 + meia, 8 + 4.2 * k));
            }
            break;
        }
        case 9: {  // a hammer striking a chisel
            p.setPen(QPen(QColor(80, 80, 80), 1));
            p.setBrush(QColor(190, 190, 200));
            p.save();
            p.translate(22, 22);
            p.rotate(-20);
            p.drawRect(QRectF(-2, -2, 4, 12));  // chisel blade
            p.setBrush(QColor(150, 100, 50));
            p.drawRect(QRectF(-2.5, -12, 5, 10));  // chisel handle
            p.restore();
            p.save();
            p.translate(10, 10);
            p.rotate(35);
            p.setBrush(QColor(150, 100, 50));
            p.drawRect(QRectF(-1.5, 0, 3, 16));  // hammer handle
            p.setBrush(QColor(100, 100, 110));
            p.drawRect(QRectF(-6, -4, 12, 5));  // hammer head
            p.restore();
            break;
        }
    }
    return img;
}

// Creates the full set of controls once, with provisional places; Montar later shows, fills and
// resizes those a message needs. Box indexes run from 1 to 12 and button indexes from 21 to 32,
// which puts the boxes ahead of the buttons.
WinMsg::WinMsg() : Form("WinMsg") {
    KeyPreview = true;
    BorderStyle = 3;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SetFontName("MS Sans Serif");
    SetFontSize(8.25);
    SetFontBold(true);

    TxMarg = Novo<Frame>("TxMarg");
    TxMarg->Move(700, 0, 2745, 4200);
    for (int i = 1; i <= 12; ++i) {
        Tx[i] = Novo<Label>("Tx", i, TxMarg);
        Tx[i]->Move(150, kTopoRotulo[i], 2595, 225);
        Tx[i]->setAttribute(Qt::WA_TranslucentBackground);
        Ed[i] = Novo<TextBox>("Ed", i, TxMarg);
        Ed[i]->Move(2835, kTopoCaixa[i], 2310, 285);
        Ed[i]->SetText("Ed");
        Ed[i]->SetFontName("Courier New");
        Ed[i]->SetFontBold(false);
        Ed[i]->SetFontSize(9);
        Ed[i]->TabIndex = i;
        TextBox* e = Ed[i];
        // i is captured by value, so each hook keeps its own row number after the loop has moved
        // on.
        e->GotFocus = [this, i] { Ed_GotFocus(i); };
        e->KeyPress = [this, i](int& k) { Ed_KeyPress(i, k); };
        e->LostFocus = [this, i] { Ed_LostFocus(i); };
    }
    BtmMarg = Novo<Frame>("BtmMarg");
    BtmMarg->Move(3500, 0, 1455, 4200);
    for (int i = 1; i <= 12; ++i) {
        Btm[i] = Novo<CommandButton>("Btm", i, BtmMarg);
        Btm[i]->Move(45, 120 + 330 * (i - 1), 1350, 315);
        Btm[i]->TabIndex = 20 + i;
        Btm[i]->Click = [this, i] { Btm_Click(i); };
    }
    // Picture 0 is kept for an icon file, loaded by Montar; 1 to 9 are drawn here and stay hidden
    // until one is chosen.
    for (int i = 0; i <= 9; ++i) {
        Pic[i] = Novo<Label>("Pic", i);
        if (i == 0) Pic[i]->Move(100, 100, 495, 495);
        else Pic[i]->Move(100, 100, 480, 480);
        Pic[i]->SetVisible(false);
        if (i > 0) Pic[i]->setPixmap(QPixmap::fromImage(FiguraMsg(i)));
    }
}

// Works from left to right: the rows give the text frame's width, that places the button frame,
// and both give the window's size. Expects a newly built window, since it neither hides a picture
// shown by an earlier call nor gives TabStop back to a button it switched off.
void WinMsg::Montar(const QString& fig, int n, const std::vector<BotaoMsg>& botoes) {
    botoes_ = botoes;
    nb_ = static_cast<int>(botoes.size());
    // The control arrays end at index 12, so a larger n would run past them.
    n = std::clamp(n, 0, 12);
    float altCap = 0, altMenu = 0, moldura = 0;
    GetAltBarras(altCap, altMenu, moldura);
    setWindowTitle(TitProduto);

    const QFontMetricsF fm(font());
    const float largCar = LargCaracterAtual();
    double maior = 0;
    std::array<LinhaMsg, 13> linhas{};
    for (int i = 1; i <= n; ++i) {
        const LinhaMsg l = AnalisarLinhaMsg(MsgLin[i]);
        linhas[i] = l;
        Tx[i]->SetCaption(l.rotulo);
        Tx[i]->SetVisible(true);
        // Pixels turned into twips, plus 20 twips of slack so the last letter is not cut.
        Tx[i]->SetWidth(fm.horizontalAdvance(l.rotulo) * TwipsPorPixel + 20);
        double direita;
        if (l.tamanho != 0) {
            TextBox* e = Ed[i];
            e->SetVisible(true);
            e->SetLeft(Tx[i]->Left() + Tx[i]->Width() + (l.rotulo.isEmpty() ? 0 : 50));
            e->SetMaxLength(l.tamanho);
            e->Tag = l.mascara;
            // Room for one character more than the limit, up to 31: a length of 13 gives 14
            // characters, and 30 or 60 both give 31. MaxLength still holds the full limit.
            e->SetWidth(std::min(l.tamanho + 1, 31) * static_cast<double>(largCar));
            e->SetPasswordChar(l.senha ? "*" : "");
            e->SetText(MsgEd[i]);
            e->SetFontName("Courier New");
            e->SetFontBold(false);
            e->SetFontSize(9);
            e->SetHeight(270);
            direita = e->Left() + e->Width();
        } else {
            Ed[i]->SetVisible(false);
            Ed[i]->SetWidth(0);
            direita = Tx[i]->Left() + Tx[i]->Width();
        }
        // The furthest right edge of the rows so far; it sets the width of the text frame.
        maior = std::max(maior, direita);
    }
    for (int i = n + 1; i <= 12; ++i) {
        Tx[i]->SetVisible(false);
        Ed[i]->SetVisible(false);
    }
    TxMarg->SetLeft(700);
    TxMarg->SetWidth(maior + 150);
    if (n > 0) {
        const double altCaixa = linhas[n].tamanho != 0 ? 270 : 285;
        TxMarg->SetHeight(Ed[n]->Top() + altCaixa + 100);
    }
    // Lines without "**" are centred. This needs a second pass, because the frame's width is known
    // only after the widest row has been measured.
    for (int i = 1; i <= n; ++i)
        if (!linhas[i].entrada) Tx[i]->SetLeft((TxMarg->Width() - Tx[i]->Width()) / 2);

    BtmMarg->SetLeft(TxMarg->Left() + TxMarg->Width() + 90);
    BtmMarg->SetHeight(nb_ * 330 + 150);
    // With a widest row ending at 3000, the text frame is 3150 wide, the button frame starts at
    // 700 + 3150 + 90 = 3940 and ends at 5395; the window's borders and 60 twips come on top.
    SetWidth(BtmMarg->Left() + BtmMarg->Width() + 2 * moldura + 60);
    // The floor of 600 keeps the picture whole (it ends at 595 at most) when there is little text
    // and few buttons.
    const double alto = std::max({600.0, TxMarg->Top() + TxMarg->Height(), BtmMarg->Top() + BtmMarg->Height()});
    SetHeight(alto + altCap + moldura + 60 + 60);

    // A fig that does not read as a number gives 0 and is taken as the name of an icon file in the
    // program folder; if that file cannot be loaded, no picture is shown. Numbers outside 0 to 9
    // show none either.
    const int m = ArredPar(ValVB(fig));
    if (m == 0) {
        const QImage icone(DirProg + fig + ".ICO");
        if (!icone.isNull()) Pic[0]->setPixmap(QPixmap::fromImage(icone));
        Pic[0]->SetVisible(!icone.isNull());
    } else if (m >= 1 && m <= 9) {
        Pic[m]->Move(100, 100);
        Pic[m]->SetVisible(true);
    }

    for (int i = 1; i <= 12; ++i) {
        CommandButton* b = Btm[i];
        if (i <= nb_) {
            const BotaoMsg& bm = botoes[i - 1];
            b->SetCaption(bm.caption);
            if (bm.cor != 0) b->SetForeColor(bm.cor);
            b->Font3D = 2;
            // The mark Ed_KeyPress looks for when Escape is pressed in a box.
            b->Tag = bm.cancela ? "C" : "";
            b->Cancel = false;
            b->SetVisible(true);
        } else {
            b->TabStop = false;
            b->setFocusPolicy(Qt::NoFocus);
            b->SetLeft(2000);
            b->SetVisible(false);
        }
    }

    // What the original works out on activation.
    caixaFoco_ = 0;
    ultimaCaixa_ = 0;
    // Ends with the highest row that has a box; Form_KeyPress uses it to tell when Enter should
    // leave the boxes.
    for (int i = 1; i <= 12; ++i)
        if (Ed[i]->Visible()) ultimaCaixa_ = i;
    temEntradas_ = false;
    for (int i = 1; i <= n; ++i)
        if (MsgLin[i].contains("**")) temEntradas_ = true;
    // One place per button, so position p stands for button p + 1. Character 1 fills the places
    // without a letter and can never match the A to Z that Form_KeyDown looks up.
    atalhos_ = QString(12, QChar(1));
    // With input lines there are no shortcut letters: typing a name into a box would otherwise
    // press buttons.
    if (!temEntradas_)
        for (int i = 1; i <= nb_; ++i) {
            const QString l = LetraAtalho(Btm[i]->Caption());
            if (!l.isEmpty()) atalhos_[i - 1] = l[0];
        }
    atalhos_ = atalhos_.toUpper();

    // First focus: the first input box, else the first button.
    Controle* primeiro = nullptr;
    for (int i = 1; i <= 12 && !primeiro; ++i)
        if (Ed[i]->Visible()) primeiro = Ed[i];
    if (!primeiro && nb_ > 0) primeiro = Btm[1];
    if (primeiro) primeiro->Widget()->setFocus(Qt::OtherFocusReason);
}

void WinMsg::Fechar() { accept(); }

// Answers with button i. The visibility test stops a key or click that arrives after closing from
// overwriting the answer already given.
void WinMsg::Btm_Click(int i) {
    if (i < 1 || i > nb_ || !isVisible()) return;
    Resposta = MsgBtn[i];
    RespostaBotao = static_cast<int16_t>(i);
    // Help leaves the window open and MsgEd untouched; a later button or Escape replaces this
    // answer.
    if (Resposta == "Ajuda") {
        ChamarAjudaMsg(MsgAjuda);
        return;
    }
    // Copies all twelve boxes, used or not: a row without a box returns the "Ed" set by the
    // constructor, so read MsgEd only for rows that had one.
    for (int k = 1; k <= 12; ++k) MsgEd[k] = Ed[k]->Text();
    Fechar();
}

void WinMsg::Form_KeyDown(int& keyCode, int& shift) {
    if (!isVisible()) return;
    // Escape gives an empty Resposta and button 0, and leaves MsgEd as the caller filled it.
    const auto cancelar = [this] {
        Resposta = "";
        RespostaBotao = 0;
        reject();
    };
    if (TeclaUtil(keyCode, shift, {.Esc = cancelar, .Calculadora = false})) return;
    if (keyCode >= 'A' && keyCode <= 'Z') {
        // With letters "S", "N" and "C" on three buttons, "C" is found at position 2 and presses
        // button 3. The key is cleared first so that it is not used again.
        const int p = static_cast<int>(atalhos_.indexOf(QChar(keyCode)));
        if (p >= 0) {
            keyCode = 0;
            Btm_Click(p + 1);
        }
    }
}

void WinMsg::Form_KeyPress(int& keyAscii) {
    if (!isVisible()) {
        keyAscii = 0;
        return;
    }
    // Enter on a button clicks it.
    if (keyAscii == 13 && dynamic_cast<CommandButton*>(ActiveControl())) return;
    // Enter in the last box goes to the first button instead of the next field. Both numbers are 0
    // in a window without boxes, so the test for > 0 keeps them from matching there.
    if (keyAscii == 13 && ultimaCaixa_ > 0 && caixaFoco_ == ultimaCaixa_) {
        Btm[1]->setFocus(Qt::OtherFocusReason);
        keyAscii = 0;
        return;
    }
    EnterProxCampo(*this, keyAscii);
}

void WinMsg::Ed_GotFocus(int i) {
    MaskGotFocus(*Ed[i]);
    caixaFoco_ = i;
}

// The mask sees the key first and may swallow it, leaving 0, which matches neither case below.
// Enter then presses button 1.
void WinMsg::Ed_KeyPress(int i, int& key) {
    if (!isVisible()) {
        key = 0;
        return;
    }
    MaskKeyPress(*Ed[i], key);
    if (key == 13) {
        key = 0;
        Btm_Click(1);
    } else if (key == 27) {
        key = 0;
        // Escape presses the first button marked "C", so the caller gets that button's answer;
        // with none marked, the key is just dropped.
        for (int k = 1; k <= std::min(nb_, 8); ++k)
            if (Btm[k]->Tag == "C") {
                Btm_Click(k);
                break;
            }
    }
}

void WinMsg::Ed_LostFocus(int i) {
    if (!isVisible()) return;
    // The mask's verdict is not used: an invalid date or tax number neither holds the focus nor
    // blocks the answer here.
    int16_t invalido = 0;
    MaskLostFocus(*Ed[i], invalido);
}

// Returns after the window has closed; the caller finds the answer in Resposta, RespostaBotao and
// MsgEd. The active window is noted before the box opens, as it is the one to centre over.
void MostrarWinMsg(const QString& fig, int16_t n, QString& botoes, int32_t ajuda) {
    const std::vector<BotaoMsg> bs = MontarBotoesMsg(botoes, ajuda);
    QWidget* ativa = QApplication::activeWindow();
    WinMsg w;
    w.Montar(fig, n, bs);
    if (auto* ref = dynamic_cast<Form*>(ativa)) {
        CentrarForm(*ref, w);
    } else {
        // Same rule as CentrarForm, with the screen in place of a window: on a 16200 high area a
        // 3000 high box gets (16200 - 3000 - 450) / 2 = 6375, which is 225 above the true centre.
        const QRectF a = AreaTela();
        w.SetLeft(a.left() + (a.width() - w.Width()) / 2);
        w.SetTop(a.top() + (a.height() - w.Height() - 450) / 2);
        w.ManterNaTela();
    }
    // Puts up an arrow pointer while the box waits for an answer; seta is handed back to
    // TirarPonteiro to take it off again.
    int seta = PorPonteiro(Qt::ArrowCursor);
    RespostaBotao = 0;
    AbrirModal(w);
    TirarPonteiro(seta);
    // Lets the windows behind repaint where the box stood before the caller goes on, perhaps with
    // long work.
    QCoreApplication::processEvents();
}

// Call it once at start-up, before the first message that should appear in a window.
void InstalarWinMsg() {
    SetCaixaMsg([](QString& fig, int16_t n, QString& botoes, int32_t ajuda) {
        // Windows need the widget application; without one the message API writes to stderr.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
        MostrarWinMsg(fig, n, botoes, ajuda);
        return true;
    });
}

}  // namespace lumeno
