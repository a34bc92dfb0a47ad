#pragma once
// The date and time dialog: shows the clock and sets the system date and time.
#include <QString>
#include <QTime>

#include "kit/controls.h"

namespace lumeno {

// The example under the date box: FmtData with d, m, y as the first letters of the
// translated day, month and year words ("dd/mm/aaaa").
QString ExemploFmtData();
// A time of day typed as h:mm or h:mm:ss; false when it is none.
bool LerHora(const QString& txt, QTime& hora);

class UtlHor : public Form {
    Q_OBJECT
public:
    explicit UtlHor(QWidget* parent = nullptr);

    TextBox* TbData = nullptr;   // mask "D10": C opens the calendar, D today
    Label* ExData = nullptr;
    TextBox* TbHora = nullptr;   // mask "A10"
    Label* ExHora = nullptr;
    CommandButton* Ok = nullptr;
    CommandButton* Ca = nullptr;
    CommandButton* Aj = nullptr;

    void Ok_Click();
    void Ca_Click();
    void Aj_Click();

    void Form_KeyDown(int& keyCode, int& shift) override;
    void Form_KeyPress(int& keyAscii) override;

private:
    void Form_Load();

    QString exemplo_;
    QString dataInicial_;
    QString horaInicial_;
};

}  // namespace lumeno
