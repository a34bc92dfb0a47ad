/*
 * Runs a pocket calculator in two layers: a state machine that works on text, and a window that
 * feeds it and shows its display string. Buttons and typed characters both end in Digito,
 * Operador, Limpar or LimparEntrada, and the window then copies Display() to its label. An
 * operator key first finishes the pending operation, so sums run left to right without precedence.
 * Numbers pass between steps as formatted text, which means a result is rounded to 15 significant
 * digits before it is used again.
 */
#include "app/UtlCal.h"

#include <QApplication>
#include <cmath>
#include <cstdio>

#include "base/globals.h"
#include "base/hooks.h"
#include "base/numbers.h"
#include "base/translation.h"
#include "kit/form_setup.h"
#include "kit/utils.h"

namespace lumeno {
namespace {

// The comma stands in when no regional sign is set, since at(0) needs a non-empty string.
QChar SinalDecimal() { return SepDecimal.isEmpty() ? QChar(',') : SepDecimal.at(0); }

// Lenient reading of an entry: whatever is no number counts as 0.
double ValEntrada(const QString& txt) { return ValDbl(txt); }

}  // namespace

// Expects a finite v; Calcular turns an overflow into the error text before it gets here. The zero
// test also catches negative zero, which would otherwise print with a minus sign.
QString FmtGeralCalc(double v) {
    if (v == 0.0) return QStringLiteral("0");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", v);
    QString s = QString::fromLatin1(buf);
    const int posE = s.indexOf('e');
    // The exponent is read after rounding to 15 digits, so 999999999999999.9 already counts as
    // 1E+15 and takes the exponent form.
    const int exp = s.mid(posE + 1).toInt();
    QString res;
    if (exp >= 15 || exp <= -5) {
        QString mant = s.left(posE);
        if (mant.contains('.')) {
            while (mant.endsWith('0')) mant.chop(1);
            if (mant.endsWith('.')) mant.chop(1);
        }
        QString e = QString::number(std::abs(exp)).rightJustified(2, '0');
        res = mant + 'E' + (exp < 0 ? '-' : '+') + e;
    } else {
        // 14 - exp decimals make 15 significant digits in all: 1234.5 has exp 3, prints with 11
        // decimals and is trimmed back to 1234.5.
        std::snprintf(buf, sizeof buf, "%.*f", std::max(0, 14 - exp), v);
        res = QString::fromLatin1(buf);
        // Zeros are cut only behind a point: 100000000000000 prints without decimals and must keep
        // its zeros.
        if (res.contains('.')) {
            while (res.endsWith('0')) res.chop(1);
            if (res.endsWith('.')) res.chop(1);
        }
    }
    res.replace('.', SinalDecimal());
    return res;
}

CalcMaquina::CalcMaquina() { MostrarEntrada(); }

void CalcMaquina::MostrarEntrada() {
    // The leading zero goes from the entry itself: "0" then "5" is "5", 0,5 shows ",5".
    if (entrada_.startsWith('0') && entrada_.size() > 1) entrada_.remove(0, 1);
    display_ = entrada_;
}

// Whatever is no digit is taken as the decimal sign and stored as the regional one, so callers
// must filter other characters first, as Tecla does. A second decimal sign is dropped silently.
void CalcMaquina::Digito(QChar c) {
    if (entrada_.size() > 15) return;
    const bool decimal = !c.isDigit();
    if (decimal && entrada_.contains(SinalDecimal())) return;
    if (novaEntrada_) {
        entrada_ = "0";
        novaEntrada_ = false;
    }
    entrada_ += decimal ? SinalDecimal() : c;
    MostrarEntrada();
}

// Applies the pending operator to operando_ and entrada_ and leaves the result in entrada_; with
// none pending it changes nothing.
void CalcMaquina::Calcular() {
    if (oper_ == 0) return;
    const double a = ValEntrada(operando_);
    const double b = ValEntrada(entrada_);
    double r = 0.0;
    bool erro = false;
    // Both modes divide by b, so a zero divisor is caught ahead of either switch.
    if (oper_ == 4 && b == 0.0) {
        erro = true;
    } else if (!modoPerc_) {
        switch (oper_) {
            case 1: r = a + b; break;
            case 2: r = a - b; break;
            case 3: r = a * b; break;
            case 4: r = a / b; break;
        }
    } else {
        // Percent mode reads b as hundredths: 200 + 10 % gives 220, 200 - 10 % gives 180, 200 X 10
        // % gives 20, and 50 ÷ 200 % gives 25.
        switch (oper_) {
            case 1: r = a * (1.0 + b / 100.0); break;
            case 2: r = a * (1.0 - b / 100.0); break;
            case 3: r = a * b / 100.0; break;
            case 4: r = a * 100.0 / b; break;
        }
    }
    // An overflow shows the error text too, rather than "inf".
    if (!erro && !std::isfinite(r)) erro = true;
    entrada_ = erro ? TxtErro + ' ' : FmtGeralCalc(r);
    // With the operator cleared, a second "=" leaves the result as it is.
    oper_ = 0;
    operando_ = "0";
    MostrarEntrada();
}

void CalcMaquina::Operador(int op) {
    if (op >= 1 && op <= 4) {
        Calcular();
        operando_ = entrada_;
        // In 2 + 3 X 4 =, the X completes 2 + 3 and moves "5" to operando_, and "=" then gives 20.
        // The entry goes back to "0" without MostrarEntrada, so the display keeps the 5 until the
        // next digit.
        entrada_ = "0";
        novaEntrada_ = true;
        oper_ = op;
    } else if (op == 5) {
        modoPerc_ = true;
        Calcular();
        novaEntrada_ = true;
    } else if (op == 6) {
        modoPerc_ = false;
        Calcular();
        novaEntrada_ = true;
    }
}

void CalcMaquina::Limpar() {
    oper_ = 0;
    operando_ = "0";
    entrada_ = "0";
    MostrarEntrada();
}

// Keeps the pending operator and its operand: 8 + 5 CE 3 = gives 11.
void CalcMaquina::LimparEntrada() {
    entrada_ = "0";
    MostrarEntrada();
}

// True means the character belongs to the calculator, not that it changed something: a digit
// beyond the length limit still returns true, so the window does not beep.
bool CalcMaquina::Tecla(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') {
        Digito(c);
    } else if (u == '.' || u == ',' || c == SinalDecimal()) {
        Digito(SinalDecimal());
    } else if (u == 'C' || u == 'c') {
        Limpar();
    } else if (u == 'E' || u == 'e') {
        LimparEntrada();
    } else if (u == '+') {
        Operador(1);
    } else if (u == '-') {
        Operador(2);
    } else if (u == 'X' || u == 'x' || u == '*') {
        Operador(3);
    } else if (u == u'÷' || u == '/') {
        Operador(4);
    } else if (u == '%') {
        Operador(5);
    } else if (u == '=' || u == '\r') {
        Operador(6);
    } else {
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- window

int& UtlCal::Bipes() {
    // One counter for all calculator windows, handed out by reference so that a caller can also
    // set it back.
    static int n = 0;
    return n;
}

UtlCal::UtlCal(QWidget* parent) : Form("UtlCal", parent) {
    BorderStyle = 3;
    SetCaption("Calculadora");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(3195 / TwipsPorPixel, 3015 / TwipsPorPixel);

    Displ = Novo<Label>("Displ");
    Displ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Displ->setAutoFillBackground(true);
    Displ->SetBackColor(0x000000);
    Displ->SetForeColor(0x0000FF);
    Displ->SetFontName("MS Sans Serif");
    Displ->SetFontSize(13.5);
    Displ->SetFontBold(true);
    Displ->setGeometry(8, 8, width() - 16, 28);

    auto botao = [this](const QString& cap, const QString& nome, int index, int x, int y, int w, int h) {
        CommandButton* b = Novo<CommandButton>(nome, index);
        b->SetCaption(cap);
        b->setGeometry(x, y, w, h);
        // Qt lets Enter press an auto-default button of a dialog, which could trigger a key other
        // than "=".
        b->setAutoDefault(false);
        return b;
    };
    const int bw = 32, bh = 26, gx = 36, gy = 30, x0 = 8, y0 = 44;
    const char* grade[3][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const QString d = grade[r][c];
            // The index is the digit's character code ('7' is 55), which lets the click handler
            // pass it straight to Digito.
            const int idx = d.at(0).unicode();
            CntNum[idx] = botao(d, "CntNum", idx, x0 + c * gx, y0 + (r + 1) * gy, bw, bh);
        }
    CntNum[48] = botao("0", "CntNum", 48, x0, y0 + 4 * gy, bw + gx, bh);
    CntNum[46] = botao(".", "CntNum", 46, x0 + 2 * gx, y0 + 4 * gy, bw, bh);
    CntClr = botao("C", "CntClr", -1, x0, y0, bw, bh);
    CntClrE = botao("CE", "CntClrE", -1, x0 + gx, y0, bw, bh);
    const char* ops[7] = {"", "+", "-", "X", "÷", "%", "="};
    for (int i = 1; i <= 6; ++i) {
        // Fills two columns downwards: + - X in the first, ÷ % = in the second.
        const int col = (i - 1) / 3, row = (i - 1) % 3;
        CntOper[i] = botao(QString::fromUtf8(ops[i]), "CntOper", i, x0 + (3 + col) * gx + 4, y0 + (row + 1) * gy,
                           bw, bh);
    }
    Ok = botao("Sair", "Ok", -1, x0 + 3 * gx + 4, y0 + 4 * gy, bw + gx, bh);

    // Every button does its key's work, then hands the focus back to "=".
    auto ligar = [this](CommandButton* b, std::function<void()> acao) {
        b->Click = [this, acao] {
            acao();
            Mostrar();
            FocoParaIgual();
        };
    };
    for (int i : {46, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57}) ligar(CntNum[i], [this, i] { calc_.Digito(QChar(i)); });
    for (int i = 1; i <= 6; ++i) ligar(CntOper[i], [this, i] { calc_.Operador(i); });
    ligar(CntClr, [this] { calc_.Limpar(); });
    ligar(CntClrE, [this] { calc_.LimparEntrada(); });
    Ok->Click = [this] { accept(); };

    Form_Load();
}

void UtlCal::Form_Load() {
    InitForm(*this);
    calc_.TxtErro = TradTxtMod("Erro");
    // Only "=" takes the focus; every other button hands it on.
    for (Controle* c : Controls())
        if (auto* b = dynamic_cast<CommandButton*>(c)) {
            b->TabStop = b == CntOper[6];
            b->setFocusPolicy(b == CntOper[6] ? Qt::TabFocus : Qt::NoFocus);
        }
    // The button keeps index 46, the code of '.', and shows the regional sign; Digito makes the
    // same swap on the entry.
    CntNum[46]->SetCaption(QString(SinalDecimal()));
    Mostrar();
    CntOper[6]->setFocus();
}

void UtlCal::Mostrar() { Displ->SetCaption(calc_.Display()); }

void UtlCal::FocoParaIgual() {
    if (CntOper[6]->isVisible()) CntOper[6]->setFocus();
}

void UtlCal::Form_KeyDown(int& keyCode, int& shift) {
    TeclasUtil t;
    t.Esc = [this] { reject(); };
    t.Ajuda = [] { AjudaForm(0); };
    t.Calculadora = false;
    if (TeclaUtil(keyCode, shift, t)) return;
    // Key codes are not characters: 46 is the Delete key here, but the '.' character in
    // Form_KeyPress.
    if (shift == 0 && keyCode == 46) {  // Delete
        keyCode = 0;
        calc_.Limpar();
        Mostrar();
    }
}

void UtlCal::Form_KeyPress(int& keyAscii) {
    const int k = keyAscii;
    keyAscii = 0;
    if (k == 27) return;  // Esc: the key-down closed the window
    if (!calc_.Tecla(QChar(k))) {
        ++Bipes();
        QApplication::beep();
        return;
    }
    Mostrar();
}

}  // namespace lumeno
