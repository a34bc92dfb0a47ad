#pragma once
// Small procedures of the program's shared module, called by windows of every subsystem.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "kit/progress_bar.h"

class QDialog;
class QLabel;
class QWidget;

namespace lumeno {

class Ebd;
class Form;

// The standard small font of the tab strips: "MS Sans Serif" 8 (its usable twin), bold or not.
void SetFontePadrao(QWidget* w, bool negrito);

// True when another record may be added; otherwise tells the user the limit.
bool VerifLimite(const QString& oque, int16_t qtd, int16_t limite);

// A measure read back as a negative NaN (all bytes 0xFF) takes the default.
void VerifNaN(float& valor, float padrao);

// True when every character is a digit; "" included.
bool VerifNumerico(const QString& txt);

// True when no character of the text is in CharsInvalidos.
bool VerifCaracteres(const QString& txt);

// Stores the time of the last user action in UltAtividade.
void UpdUltAtividade();

// One line of the clinical chart (ZUVID.PTU), 45 bytes on disk.
struct LinhaPtu {
    static constexpr int kTam = 45;
    QString Data;        // 10, date as text
    QString Cod1;        // 5
    QString Cod2;        // 5
    int32_t Num1 = 0;
    int32_t Num2 = 0;
    int32_t Num3 = 0;
    QString Cod3;        // 4
    QString Cod4;        // 5
    int32_t DataSerial = 0;

    QByteArray write() const;
    static LinhaPtu read(const QByteArray& b);
};

void LimparLinhaPtu(LinhaPtu& linha);

// Label colour state: set shows red (alarm) or blue, raised; unset grey and flat.
void SetCorLabelEstado(QWidget& ctl, int16_t set, int16_t alarme);

// Shows the calculator, lets pending events run and swallows the key that opened it. Given
// a window (sobre), the calculator is centred over it (CentrarForm).
void AbrirCalculadora(int16_t& tecla, Form* sobre = nullptr);
// The same from a Form_KeyDown: the key code is swallowed.
void AbrirCalculadora(int& keyCode, Form* sobre = nullptr);

// The keys the windows share, from Form_KeyDown (Shift * 1000 + key code): Esc 27, F1 112
// (help), F10 121 (print) and Ctrl+K 2075 (the calculator). A key whose action is empty is
// left to the window; a key handled is zeroed. True when handled.
struct TeclasUtil {
    std::function<void()> Esc{};
    std::function<void()> Ajuda{};
    std::function<void()> Imprimir{};
    bool Calculadora = true;
    // The calculator is centred over this window when given.
    Form* Sobre = nullptr;
    // Esc and F1 act whatever Shift, Ctrl and Alt hold (windows whose table tests the key alone).
    bool EscAjudaSemShift = false;
};
bool TeclaUtil(int& keyCode, int& shift, const TeclasUtil& t);

// The data-folder line of the main window: the longest beginning of the text that fits
// in the panel less 210 twips. The panel is the main window's "CntDados".
void SetCntDados(QLabel& painel, const QString& txt);
void SetCntDados(const QString& txt);

// The five standard colours of a grid.
void SetCoresEbd(Ebd& grade);

// The patient chooser, the window registry's "MnuCad": starts at the register number (0 or
// less: where it stands); on "OK" answers the number, slot and name, otherwise leaves them.
void EscolherPaciente(int32_t& nrCad, int32_t& slot, QString& nome);

}  // namespace lumeno
