/*
 * Holds small helpers that windows share: input checks, the fixed-width chart record, label and
 * grid colours, common shortcut keys, the calculator and the patient chooser. Most stand alone;
 * TeclaUtil passes its calculator key on to AbrirCalculadora. The dialogs are created by window
 * name and run modally, and the patient chooser trades its values through the globals ParmLng,
 * ParmStr and Resposta, which are read back right after the dialog closes.
 */
#include "kit/utils.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetricsF>
#include <QLabel>
#include <QPalette>
#include <QWidget>
#include <cmath>
#include <cstring>

#include "base/binfields.h"
#include "base/clock.h"
#include "base/dates.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/translation.h"
#include "base/words.h"
#include "kit/control_helpers.h"
#include "kit/controls.h"
#include "kit/form_registry.h"
#include "kit/modal.h"
#include "kit/positions.h"
#include "platform/ebd.h"

namespace lumeno {

void SetFontePadrao(QWidget* w, bool negrito) {
    if (!w) return;
    QFont f(FonteUsavel("MS Sans Serif"), 8);
    f.setBold(negrito);
    w->setFont(f);
}

bool VerifLimite(const QString& oque, int16_t qtd, int16_t limite) {
    // The limit itself is already full: with limite 100, a qtd of 99 passes and 100 is refused.
    if (qtd < limite) return true;
    MsgLin[1] = TradTxtMod(oque, " já atingiu");
    MsgLin[2] = TradTxtMod("o seu limite que é de ", QString::number(limite), " registros.");
    Msg("2", 2, "OK");
    return false;
}

void VerifNaN(float& valor, float padrao) {
    // The original compared the runtime's text of the value with "-1.#QNAN": only a
    // NaN with its sign bit set is an unreadable measure; a positive NaN stays.
    if (std::isnan(valor) && std::signbit(valor)) valor = padrao;
}

bool VerifNumerico(const QString& txt) {
    // Only the characters 0 to 9 pass, so a sign, a decimal separator, a space or a digit of
    // another script fails.
    for (const QChar c : txt)
        if (c < QChar('0') || c > QChar('9')) return false;
    return true;
}

bool VerifCaracteres(const QString& txt) {
    for (const QChar c : txt)
        if (CharsInvalidos.contains(c)) return false;
    return true;
}

void UpdUltAtividade() { UltAtividade = Agora().toMSecsSinceEpoch(); }

QByteArray LinhaPtu::write() const {
    QByteArray b;
    ByteWriter w(b);
    // The fields follow each other without gaps, so the last integer starts at 41, unaligned, and
    // ends the record at byte 45 (kTam). Offsets and widths must stay the same as in read, or
    // stored lines come back shifted.
    w.str(0, 10, Data);
    w.str(10, 5, Cod1);
    w.str(15, 5, Cod2);
    w.i32(20, Num1);
    w.i32(24, Num2);
    w.i32(28, Num3);
    w.str(32, 4, Cod3);
    w.str(36, 5, Cod4);
    w.i32(41, DataSerial);
    return b;
}

LinhaPtu LinhaPtu::read(const QByteArray& b) {
    ByteReader r(b);
    LinhaPtu l;
    l.Data = r.str(0, 10);
    l.Cod1 = r.str(10, 5);
    l.Cod2 = r.str(15, 5);
    l.Num1 = r.i32(20);
    l.Num2 = r.i32(24);
    l.Num3 = r.i32(28);
    l.Cod3 = r.str(32, 4);
    l.Cod4 = r.str(36, 5);
    l.DataSerial = r.i32(41);
    return l;
}

void LimparLinhaPtu(LinhaPtu& linha) {
    // Text fields are blanked to their full record width. The date serial takes DataNula, whereas
    // a default-constructed line holds 0 there.
    linha.Data = QString(10, ' ');
    linha.Cod1 = QString(5, ' ');
    linha.Cod2 = QString(5, ' ');
    linha.Num1 = linha.Num2 = linha.Num3 = 0;
    linha.Cod3 = QString(4, ' ');
    linha.Cod4 = QString(5, ' ');
    linha.DataSerial = DataNula;
}

void SetCorLabelEstado(QWidget& ctl, int16_t set, int16_t alarme) {
    QColor cor;
    if (set)
        cor = alarme ? QColor(255, 0, 0) : QColor(0, 0, 255);
    else
        cor = QColor(128, 128, 128);
    // Both text roles are set, so the colour works for a label as well as for a button.
    SetCorLegenda(ctl, {QPalette::WindowText, QPalette::ButtonText}, cor);
    // The 3-D panel's font style: 2 raised, 0 flat.
    ctl.setProperty("Font3D", set ? 2 : 0);
}

void AbrirCalculadora(int16_t& tecla, Form* sobre) {
    {
        // The inner block destroys the dialog before the pending events are processed.
        const std::unique_ptr<QDialog> cal = CriarJanela("UtlCal", QApplication::activeWindow());
        auto* fCal = dynamic_cast<Form*>(cal.get());
        // Without a window to centre over, or when the dialog is not a Form, it opens where it
        // stands.
        if (sobre != nullptr && fCal != nullptr) CentrarForm(*sobre, *fCal);
        AbrirModal(*cal);
    }
    QCoreApplication::processEvents();
    tecla = 0;
}

void AbrirCalculadora(int& keyCode, Form* sobre) {
    // The 16-bit copy exists only to reach the other overload, which sets it to 0 on return, so
    // keyCode ends as 0.
    int16_t tecla = static_cast<int16_t>(keyCode);
    AbrirCalculadora(tecla, sobre);
    keyCode = tecla;
}

bool TeclaUtil(int& keyCode, int& shift, const TeclasUtil& t) {
    const std::function<void()>* acao = nullptr;
    // The shift state normally joins the code: Ctrl (2) with K (75) gives 2 * 1000 + 75 = 2075,
    // and Shift+Esc gives 1027, which matches nothing. With EscAjudaSemShift, Esc and F1 are
    // matched by key code alone.
    const bool soTecla = t.EscAjudaSemShift && (keyCode == 27 || keyCode == 112);
    switch (soTecla ? keyCode : shift * 1000 + keyCode) {
        case 27: acao = &t.Esc; break;
        case 112: acao = &t.Ajuda; break;
        case 121: acao = &t.Imprimir; break;
        case 2075:
            if (!t.Calculadora) return false;
            AbrirCalculadora(keyCode, t.Sobre);
            return true;
        default: return false;
    }
    // Calling an empty std::function would throw; the key stays untouched so the window can still
    // handle it.
    if (!*acao) return false;
    // Zeroed first, so the key already counts as handled while the action runs.
    keyCode = 0;
    (*acao)();
    return true;
}

void SetCntDados(QLabel& painel, const QString& txt) {
    const QFontMetricsF fm(painel.font());
    // Widths are compared in twips: at 15 twips per pixel, a 200-pixel panel leaves 3000 - 210 =
    // 2790, room for text under 186 pixels wide.
    const double livre = painel.width() * TwipsX - 210.0;
    // Tries the whole text first and drops one character at a time from the end; the first
    // beginning that fits is shown.
    for (int n = static_cast<int>(txt.size()); n >= 1; --n) {
        const QString parte = txt.left(n);
        if (livre > fm.horizontalAdvance(parte) * TwipsX) {
            painel.setText(parte);
            return;
        }
    }
}

void SetCntDados(const QString& txt) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // findChild searches nested children too; the first top-level window that has such a label
        // gets the text and the search stops.
        if (auto* p = w->findChild<QLabel*>("CntDados")) {
            SetCntDados(*p, txt);
            return;
        }
    }
}

void SetCoresEbd(Ebd& grade) {
    grade.SetCorLinhas(0xA0A0A0);
    grade.SetCorFixas(0xC0C0C0);
    grade.SetCorFundo(0xFFFFFF);
    grade.SetCorFundoVazio(0xE0E0E0);
    grade.SetCorCursor(0x800000);
}

void EscolherPaciente(int32_t& nrCad, int32_t& slot, QString& nome) {
    // ParmLng[1] carries the starting number in and the chosen number out, so it is copied back
    // only after an "OK".
    ParmLng[1] = nrCad;
    QWidget* ativa = QApplication::activeWindow();
    std::unique_ptr<QDialog> mnu = CriarJanela("MnuCad", ativa);
    CentrarSobre(*mnu, ativa);
    // A chooser closed some other way than its buttons answers no patient.
    Resposta = "";
    AbrirModal(*mnu);
    if (Resposta == "OK") {
        nrCad = ParmLng[1];
        slot = ParmLng[2];
        nome = ParmStr[1];
    }
}

}  // namespace lumeno
