#pragma once
// The calculator: four operations with percent, strictly left to right.
#include <QDialog>
#include <QString>
#include <array>

class QLabel;
class QPushButton;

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

class UtlCal : public QDialog {
    Q_OBJECT
public:
    explicit UtlCal(QWidget* parent = nullptr);

    QLabel* Displ = nullptr;
    std::array<QPushButton*, 58> CntNum{};   // 46 and 48..57 used
    QPushButton* CntClr = nullptr;
    QPushButton* CntClrE = nullptr;
    std::array<QPushButton*, 7> CntOper{};   // 1..6 used
    QPushButton* Ok = nullptr;

    const CalcMaquina& Maquina() const { return calc_; }

    // Beeps so far (tests count them).
    static int& Bipes();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;
    void keyPressEvent(QKeyEvent* ev) override;

private:
    void Form_Load();
    bool TratarTecla(QKeyEvent* ev);
    void Mostrar();
    void FocoParaIgual();

    CalcMaquina calc_;
};

}  // namespace lumeno
