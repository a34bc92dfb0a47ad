#pragma once
// The calculator: four operations with percent, strictly left to right.
#include <QString>
#include <array>

#include "kit/controls.h"

namespace lumeno {

// The calculator's state, without the window: keys in, display text out.
class CalcMaquina {
public:
    CalcMaquina();

    // A typed character; false when it is no key of the calculator (the window beeps).
    bool Tecla(QChar c);
    void Digito(QChar c);      // '0'..'9' or a decimal sign
    void Operador(int op);     // 1 + 2 - 3 X 4 / 5 % 6 =
    void Limpar();             // C
    void LimparEntrada();      // CE

    const QString& Display() const { return display_; }
    const QString& Entrada() const { return entrada_; }

    QString TxtErro = "Erro";

private:
    void Calcular();
    void MostrarEntrada();

    QString entrada_ = "0";
    QString operando_ = "0";
    int oper_ = 0;
    bool novaEntrada_ = false;
    bool modoPerc_ = false;
    QString display_ = "0";
};

// A result in the general number format: up to 15 significant digits, the regional
// decimal sign, exponent notation for very large or very small values.
QString FmtGeralCalc(double v);

class UtlCal : public Form {
    Q_OBJECT
public:
    explicit UtlCal(QWidget* parent = nullptr);

    Label* Displ = nullptr;
    std::array<CommandButton*, 58> CntNum{};   // 46 and 48..57 used
    CommandButton* CntClr = nullptr;
    CommandButton* CntClrE = nullptr;
    std::array<CommandButton*, 7> CntOper{};   // 1..6 used
    CommandButton* Ok = nullptr;

    const CalcMaquina& Maquina() const { return calc_; }

    // Beeps so far (tests count them).
    static int& Bipes();

    void Form_KeyDown(int& keyCode, int& shift) override;
    void Form_KeyPress(int& keyAscii) override;

private:
    void Form_Load();
    void Mostrar();
    void FocoParaIgual();

    CalcMaquina calc_;
};

}  // namespace lumeno
