/*
 * Controls what may be typed in a text box and what may stay in it, following the code in the
 * box's Tag. The first letter picks the rule: A text, N number, D date, P and G the tax numbers.
 * On entry the text is saved in the global TextoFoco, which Ctrl+R puts back, so it serves just
 * the box entered last. Each key then passes through MaskKeyPress, where 0 means refused or
 * already handled, and on leaving MaskLostFocus reformats numbers or rejects bad values and brings
 * the focus back.
 */
#include "kit/masks.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <cmath>

#include "base/clock.h"
#include "base/dates.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/taxnum.h"
#include "base/translation.h"
#include "base/words.h"
#include "kit/control_helpers.h"
#include "kit/form_registry.h"
#include "kit/modal.h"

namespace lumeno {

namespace {
CalendarioMascaraFn g_calendario;

constexpr int kCtrlC = 3, kCtrlD = 4, kBackspace = 8, kCtrlR = 18, kEsc = 27;

int InteiroInicial(const QString& s) { return static_cast<int>(std::lround(ValVB(s))); }

// len and dec of a number code ("N07.2": 7 and 2; "N02/11/48": 2 and 0).
void LerLenDec(const QString& codigo, int& len, int& dec) {
    const QString resto = codigo.mid(1);
    const int p = static_cast<int>(resto.indexOf('.'));
    len = InteiroInicial(p < 0 ? resto : resto.left(p));
    dec = p < 0 ? 0 : InteiroInicial(resto.mid(p + 1));
}

bool DigitoAscii(int k) { return k >= '0' && k <= '9'; }
int Pos1(const QString& s, const QString& sub, int desde = 0) {
    if (sub.isEmpty()) return 0;
    return static_cast<int>(s.indexOf(sub, desde)) + 1;  // 1-based, 0 none
}

void Restaurar(TextBox& box, int& key) {
    box.SetText(TextoFoco);
    key = 0;
}

void EscreverData(TextBox& box, const QDate& d) { box.SetText(StrData(DiaDeData(d))); }

void TeclaTexto(TextBox& box, int& key, const QString& codigo, bool cheia) {
    const int n = InteiroInicial(codigo.mid(1));
    if (key == kCtrlR) return Restaurar(box, key);
    if (key == kBackspace) return;
    // At the full length further keys are refused, unless the whole field is selected and the key
    // will replace it.
    if (box.Text().size() >= n && !cheia) key = 0;
}

void TeclaNumero(TextBox& box, int& key, const QString& codigo, bool cheia) {
    int len = 0, dec = 0;
    LerLenDec(codigo, len, dec);
    const QString t = box.Text();
    const int L = static_cast<int>(t.size());
    const int S = box.SelStart();
    // P counts from 1 and the caret S from 0, so S < P means the caret is before the separator, on
    // the integer side.
    const int P = Pos1(t, SepDecimal);
    const QChar sep = SepDecimal.isEmpty() ? QChar(',') : SepDecimal[0];
    if (DigitoAscii(key)) {
        if (P == 0) {
            // Without a separator yet, room is kept for it and the decimals: "N07.2" allows 7 - 2
            // - 1 = 4 integer digits, so "1234" takes no fifth.
            const bool cheio = dec > 0 ? L >= len - dec - 1 : L >= len;
            if (!cheia && cheio) key = 0;
        } else if (!cheia) {
            if (L >= len) key = 0;
            else if (S < P) {
                // For "N07.2", "1234,5" has P = 5, over 4, so its integer part is full. On the
                // other side, "12,34" has L - P = 2 decimals and takes no third.
                if (P > len - dec - 1) key = 0;
            } else if (L - P >= dec) key = 0;
        }
        return;
    }
    if (key == '-') {
        if (S != 0) key = 0;
        return;
    }
    if (key == ',' || key == '.' || key == sep.unicode()) {
        // Comma and period both become the program's own separator. A second one is refused unless
        // the whole text is selected and about to be replaced.
        key = sep.unicode();
        if (P > 0 && box.SelLength() < L) key = 0;
        return;
    }
    if (key == kBackspace || key == kCtrlC) return;
    if (key == kCtrlR) return Restaurar(box, key);
    key = 0;
}

void AbrirCalendario(TextBox& box) {
    // The answer comes back through globals, cleared first so that an "OK" left by an earlier
    // window is not taken for a date picked here.
    ParmInt[1] = -1;
    Resposta = "";
    if (g_calendario) {
        g_calendario();
    } else {
        // The calendar window of the registry, in picking mode.
        std::unique_ptr<QDialog> cal = CriarJanela("Calendar", box.window());
        AbrirModal(*cal);
    }
    QCoreApplication::processEvents();
    if (Resposta != "OK" || ParmStr[0].isEmpty()) return;
    // The month comes as a letter: 'A' is 65, giving 1 for January, and 'L' gives 12. ParmInt[0]
    // holds the day and ParmInt[1] the year, possibly in two digits.
    const QDate d(AnoDoCalendario(ParmInt[1]), ParmStr[0][0].unicode() - 64, ParmInt[0]);
    if (d.isValid()) EscreverData(box, d);
}

// The month and year keys: the plain key steps forward, Shift with it back. A letter's case is
// Shift and Caps Lock together, so with Caps Lock on the plain key is a capital; the key's own
// Shift state decides. A key handed over by code alone goes by its case.
int PassoDaTecla(int key) {
    // A negative state means there is no key event to ask. Then the case decides: 'm' is 109, over
    // 90, and steps forward, while 'M' is 77 and steps back.
    const int shift = EstadoShiftTeclaAtual();
    if (shift >= 0) return (shift & 1) ? -1 : 1;
    return key > 90 ? 1 : -1;
}

void TeclaData(TextBox& box, int& key, bool cheia) {
    const QString t = box.Text();
    const int L = static_cast<int>(t.size());
    const int S = box.SelStart();
    const int F = static_cast<int>(FmtData.size());
    const int s1 = Pos1(t, SepData);
    // s1 counts from 1, so used as a 0-based start it points just after the first separator.
    const int s2 = s1 > 0 ? Pos1(t, SepData, s1) : 0;
    const QChar sep = SepData.isEmpty() ? QChar('/') : SepData[0];

    if (DigitoAscii(key)) {
        if (L < F || cheia) {
            // The separator is put in ahead of the digit being typed, which still goes through:
            // "12" and then 3 gives "12/3", and "12/03" and then 2 gives "12/03/2".
            if ((L == 2 && s1 == 0) || (L == 5 && s2 == 0)) {
                box.SetText(t + SepData);
                box.SetSelStart(S + 1);
            }
        } else {
            key = 0;
        }
        return;
    }
    if (key == sep.unicode()) {
        // Refuses a separator at the start, at full length, straight after another one, or when
        // two are already there.
        if (S == 0 || L >= F || (S > 0 && t[S - 1] == sep) || s2 > 0) key = 0;
        return;
    }
    if (key == kBackspace) return;
    // The stepping keys start from the date in the box and do nothing while it is not a valid one.
    const int32_t dia = ValData(t);
    const QDate data = DataOk(dia) ? DataDeDia(dia) : QDate();
    if (key == 'D' || key == 'd' || key == kCtrlD) {
        EscreverData(box, Agora().date());
    } else if (key == 'C' || key == 'c' || key == kCtrlC) {
        key = 0;
        AbrirCalendario(box);
    } else if (key == '+' || key == '-') {
        if (data.isValid()) EscreverData(box, data.addDays(key == '+' ? 1 : -1));
    } else if (key == 'M' || key == 'm') {
        // addMonths keeps to the end of a shorter month: 31 January goes to 28 or 29 February, and
        // the next step to the same day of March, not the 31st.
        if (data.isValid()) EscreverData(box, data.addMonths(PassoDaTecla(key)));
    } else if (key == 'A' || key == 'a' || key == 'Y' || key == 'y') {
        if (data.isValid()) EscreverData(box, data.addYears(PassoDaTecla(key)));
    } else if (key == kCtrlR) {
        Restaurar(box, key);
    }
    // Letters and signs are commands here, never text, so they are consumed even when they changed
    // nothing.
    key = 0;
}

// The focus goes back into the box once pending events have run.
void DevolverFoco(TextBox& box) {
    // The QPointer turns null if the box is deleted before the timer fires, for instance when its
    // window closes.
    QPointer<TextBox> p(&box);
    QTimer::singleShot(0, &box, [p] {
        if (p) SetFocusOk(p.data());
    });
}

void SairNumero(TextBox& box, const QString& codigo) {
    // The code may carry bounds: "N02/11/48" turns 5 into 11 and 60 into 48. An empty part sets no
    // bound, so "N02//48" has just the maximum.
    const QStringList campos = codigo.split('/');
    int len = 0, dec = 0;
    LerLenDec(campos.value(0), len, dec);
    double v = ValDbl(box.Text());
    if (campos.size() > 1 && !campos[1].isEmpty()) v = MaxDbl(v, ValVB(campos[1]));
    if (campos.size() > 2 && !campos[2].isEmpty()) v = MinDbl(v, ValVB(campos[2]));
    box.SetText(FormatarNumeroMascara(v, dec));
}

void SairData(TextBox& box, int16_t& invalido) {
    const QString t = box.Text();
    // An empty date is accepted, as the message tells the user.
    if (t.isEmpty() || DataOk(ValData(t))) return;
    invalido = -1;
    MsgLin[1] = TradTxtMod("Data [", t, "] inválida !", "|", "|", "|");
    MsgLin[2] = TradTxtMod("Digite uma data válida ou");
    MsgLin[3] = TradTxtMod("deixe a data em branco.");
    // Shown at every leave, also towards a box of the same window (the original kept the
    // text silently there and read it as no date).
    QCoreApplication::processEvents();
    Msg("3", 3, "OK", 0);
    QCoreApplication::processEvents();
    DevolverFoco(box);
}

void SairCPF(TextBox& box, int16_t& invalido) {
    // A result other than 0 accepts the text. The empty text is handed to the check as well,
    // unlike in SairCGC.
    if (VerifCPFMsg(box.Text(), -1) != 0) return;
    invalido = -1;
    QCoreApplication::processEvents();
    DevolverFoco(box);
}

void SairCGC(TextBox& box, int16_t& invalido) {
    const QString t = box.Text();
    if (t.isEmpty() || VerifCGC(t) != 0) return;
    invalido = -1;
    const QString lbl = LblCNPJ;
    MsgLin[1] = TxtNaoTraduzir("Nº de " + lbl + " inválido !");
    MsgLin[2] = TxtNaoTraduzir("Digite um " + lbl + " válido ou");
    MsgLin[3] = TxtNaoTraduzir("deixe o " + lbl + " em branco.");
    Msg("3", 3, "OK", 0);
    QCoreApplication::processEvents();
    DevolverFoco(box);
}
}  // namespace

// Passing an empty function brings back the calendar window of the registry.
void SetCalendarioMascara(CalendarioMascaraFn fn) { g_calendario = std::move(fn); }

int AnoDoCalendario(int ano) {
    // Two-digit years from 80 belong to the 1900s and the lower ones to the 2000s: 80 is 1980, 79
    // is 2079.
    if (ano >= 100) return ano;
    return ano >= 80 ? 1900 + ano : 2000 + ano;
}

QString PadraoNumero(const QString& codigo) {
    int len = 0, dec = 0;
    LerLenDec(codigo.split('/').value(0), len, dec);
    if (len < 1) return "0";
    QString p = QString(len - 1, '#') + "0";
    if (dec > 0) {
        // "N07.2" starts as "######0"; a is 3, so three marks stay and the result is "###0.00",
        // again 7 wide. When the decimals leave no room, as in "N02.2", a is negative and the
        // pattern is "0.00".
        const int a = len - dec - 2;  // 0-based start of "0." + decimals
        p = p.left(std::max(0, a)) + "0." + QString(dec, '0');
    }
    return p;
}

QString FormatarNumeroMascara(double valor, int decimais) {
    QString s = FormatNum(valor, decimais);
    // Drops the sign of a value that rounds to zero: -0.004 with two decimals would otherwise show
    // as "-0.00".
    if (s.startsWith('-') && QString(s).remove('-').remove('.').remove('0').isEmpty()) s.remove(0, 1);
    return s.replace('.', SepDecimal.isEmpty() ? QString(",") : SepDecimal.left(1));
}

void MaskGotFocus(TextBox& box) {
    TextoFoco = box.Text();
    SelTextoTudo(box);
}

void MaskKeyPress(TextBox& box, int& key) {
    QString codigo = box.Tag;
    if (codigo.startsWith('D')) codigo = "D10";
    const int largura = codigo.startsWith('D') ? 10 : InteiroInicial(codigo.mid(1, 2));
    // True when the selection is as long as the mask, meaning a full field wholly selected. The
    // key rules then lift their length limits, because the key replaces the text.
    const bool cheia = box.SelLength() == largura;
    if (codigo.startsWith('A')) TeclaTexto(box, key, codigo, cheia);
    else if (codigo.startsWith('N')) TeclaNumero(box, key, codigo, cheia);
    else if (codigo.startsWith('D')) TeclaData(box, key, cheia);
    // P and G codes have no key rule of their own, so Esc arrives here for them: the leaving check
    // runs at once, and a number it rejects is emptied.
    if (key == kEsc) {
        int16_t invalido = 0;
        MaskLostFocus(box, invalido);
        if (invalido) box.SetText(QString());
        key = 0;
    }
}

// invalido is only ever set to -1, never cleared, so the caller must start it at 0. Codes
// beginning with A have no check on leaving.
void MaskLostFocus(TextBox& box, int16_t& invalido) {
    const QString codigo = box.Tag;
    if (codigo.startsWith('N')) SairNumero(box, codigo);
    else if (codigo.startsWith('D')) SairData(box, invalido);
    else if (codigo.startsWith('P')) SairCPF(box, invalido);
    else if (codigo.startsWith('G')) SairCGC(box, invalido);
}

// Replaces handlers already set on these three events. The lambdas hold a reference to the box
// that stores them, and invalido is dropped because the checks bring the focus back themselves.
void LigarMascara(TextBox& box) {
    box.GotFocus = [&box] { MaskGotFocus(box); };
    box.KeyPress = [&box](int& k) { MaskKeyPress(box, k); };
    box.LostFocus = [&box] {
        int16_t invalido = 0;
        MaskLostFocus(box, invalido);
    };
}

}  // namespace lumeno
