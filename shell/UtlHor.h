#pragma once
// The date and time dialog: shows the clock and sets the system date and time.
#include <QDialog>
#include <QString>
#include <QTime>

class QLabel;
class QLineEdit;
class QPushButton;

namespace lumeno {

// The example under the date box: FmtData with d, m, y as the first letters of the
// translated day, month and year words ("dd/mm/aaaa").
QString ExemploFmtData();
// A time of day typed as h:mm or h:mm:ss; false when it is none.
bool LerHora(const QString& txt, QTime& hora);

class UtlHor : public QDialog {
    Q_OBJECT
public:
    explicit UtlHor(QWidget* parent = nullptr);

    QLineEdit* TbData = nullptr;
    QLabel* ExData = nullptr;
    QLineEdit* TbHora = nullptr;
    QLabel* ExHora = nullptr;
    QPushButton* Ok = nullptr;
    QPushButton* Ca = nullptr;
    QPushButton* Aj = nullptr;

    void Ok_Click();
    void Ca_Click();
    void Aj_Click();

protected:
    void keyPressEvent(QKeyEvent* ev) override;

private:
    void Form_Load();

    QString exemplo_;
    QString dataInicial_;
    QString horaInicial_;
};

}  // namespace lumeno
