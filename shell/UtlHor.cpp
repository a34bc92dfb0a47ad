/*
 * Shows the clock in two text boxes and sets the system date and time from them. Form_Load fills
 * the boxes and keeps a copy of both texts; Ok_Click compares against these copies to tell a box
 * the user edited from one left alone. Bad input brings a message and leaves the dialog open, and
 * the dialog is accepted only after the checks and the setting of the clock. FrmEditavel must have
 * its value before the dialog is built, since the constructor reads it through Form_Load.
 */
#include "shell/UtlHor.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/clock.h"
#include "base/clock_setter.h"
#include "base/dates.h"
#include "base/msg.h"
#include "shell/globals.h"
#include "shell/translation.h"
#include "shell/words.h"
#include "shell/utils.h"

namespace lumeno {

// Works on a copy, so FmtData keeps its form. Only lower-case d, m and y are replaced, as the
// search is case sensitive.
QString ExemploFmtData() {
    const QString d = TxtDia.left(1).toLower();
    const QString m = TxtMes.left(1).toLower();
    const QString a = TxtAno.left(1).toLower();
    QString ex = FmtData;
    ex.replace('d', d);
    ex.replace('m', m);
    ex.replace('y', a);
    return ex;
}

// Takes two or three parts of one or two digits each; a missing seconds part counts as 0. "7:5"
// gives 07:05:00, while "7", "12::30" and "24:00" are refused. hora is written only on success.
bool LerHora(const QString& txt, QTime& hora) {
    const QStringList p = txt.trimmed().split(':');
    if (p.size() < 2 || p.size() > 3) return false;
    int v[3] = {0, 0, 0};
    for (int i = 0; i < p.size(); ++i) {
        const QString c = p[i].trimmed();
        if (c.isEmpty() || c.size() > 2) return false;
        for (QChar ch : c)
            if (!ch.isDigit()) return false;
        v[i] = c.toInt();
    }
    if (v[0] > 23 || v[1] > 59 || v[2] > 59) return false;
    hora = QTime(v[0], v[1], v[2]);
    return true;
}

UtlHor::UtlHor(QWidget* parent) : QDialog(parent) {
    setObjectName("UtlHor");
    setWindowTitle("Data - Hora");
    // Customised hints with only a title leave out the close button, so the ways out are the
    // buttons and Esc.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // This gives 289 by 121 pixels; the positions below are already in pixels.
    setFixedSize(4335 / 15, 1815 / 15);

    auto rotulo = [this](const QString& t, int x, int y, int w) {
        auto* l = new QLabel(t, this);
        l->setGeometry(x, y, w, 20);
        return l;
    };
    rotulo("Data Atual:", 6, 8, 80);
    TbData = new QLineEdit(this);
    TbData->setObjectName("TbData");
    TbData->setProperty("Tag", "D10");
    TbData->setGeometry(88, 6, 96, 22);
    rotulo("Exemplo:", 6, 32, 80);
    ExData = rotulo(QString(), 88, 32, 96);
    ExData->setObjectName("ExData");

    rotulo("Hora Local:", 6, 62, 80);
    TbHora = new QLineEdit(this);
    TbHora->setObjectName("TbHora");
    TbHora->setProperty("Tag", "A10");
    TbHora->setMaxLength(10);
    TbHora->setGeometry(88, 60, 96, 22);
    rotulo("Exemplo:", 6, 86, 80);
    ExHora = rotulo("hh:mm:ss", 88, 86, 96);
    ExHora->setObjectName("ExHora");

    Ok = new QPushButton("OK", this);
    Ok->setObjectName("Ok");
    Ok->setGeometry(196, 6, 86, 26);
    Ca = new QPushButton("Cancelar", this);
    Ca->setObjectName("Ca");
    Ca->setGeometry(196, 36, 86, 26);
    Aj = new QPushButton("Ajuda", this);
    Aj->setObjectName("Aj");
    Aj->setGeometry(196, 66, 86, 26);
    // An auto-default button with the focus takes Enter as a click. Turned off, Enter goes on to
    // keyPressEvent, which moves the focus instead.
    for (QPushButton* b : {Ok, Ca, Aj}) b->setAutoDefault(false);
    connect(Ok, &QPushButton::clicked, this, &UtlHor::Ok_Click);
    connect(Ca, &QPushButton::clicked, this, &UtlHor::Ca_Click);
    connect(Aj, &QPushButton::clicked, this, &UtlHor::Aj_Click);

    Form_Load();
}

// With FrmEditavel at 0 the dialog only shows the clock, and Cancelar and Ajuda are the buttons
// still working.
void UtlHor::Form_Load() {
    const bool editavel = FrmEditavel != 0;
    TbData->setEnabled(editavel);
    TbHora->setEnabled(editavel);
    Ok->setEnabled(editavel);

    const QDateTime agora = Agora();
    // The kept texts must be exactly what goes into the boxes, or an untouched box would count as
    // edited.
    dataInicial_ = StrData(DiaDeData(agora.date()));
    horaInicial_ = agora.time().toString("HH:mm:ss");
    TbData->setText(dataInicial_);
    TbHora->setText(horaInicial_);

    exemplo_ = ExemploFmtData();
    ExData->setText(exemplo_);
    ExHora->setText("hh:mm:ss");
}

void UtlHor::Ok_Click() {
    // Ok_Click is public and can be called without the button, so the read-only state is checked
    // here too.
    if (!Ok->isEnabled()) return;
    // A box the user left as it was stands for the clock now, not for the moment
    // the dialog opened (the clock would go back by the time it stayed open).
    const QDateTime agora = Agora();
    const int32_t data = TbData->text() == dataInicial_ ? DiaDeData(agora.date()) : ValData(TbData->text());
    QTime hora;
    bool horaOk;
    if (TbHora->text() == horaInicial_) {
        // Milliseconds are dropped, as a typed time has none either.
        hora = QTime(agora.time().hour(), agora.time().minute(), agora.time().second());
        horaOk = true;
    } else {
        horaOk = LerHora(TbHora->text(), hora);
    }

    // 0 is good, 1 a bad date and 2 a bad time. The time is tested first, so when both are wrong
    // only the time is reported.
    int16_t resultado = 0;
    if (!horaOk) {
        resultado = 2;
    } else if (data == DataNula || data < DiaDeData(QDate(1980, 1, 1))) {
        // Nothing is set from a date that will be refused: not even the time.
        resultado = 1;
    } else {
        // The whole part is the day and the fraction the time of day: 12:00 is 43200000 / 86400000
        // = 0.5. The call can change resultado, which is why it is tested again below.
        SetDataHora(static_cast<double>(data) + hora.msecsSinceStartOfDay() / 86400000.0, resultado);
        const auto acerto = AcertoRelogioAtual();
        // A refusal for lack of permission has its own message and returns here, before the user
        // is told that the date or time was typed wrongly.
        if (resultado != 0 && acerto && acerto->SemPermissao()) {
            MsgLin[1] = TradTxtMod(QString::fromUtf8("O sistema não permitiu alterar a data e a hora."));
            MsgLin[2] = TradTxtMod(QString::fromUtf8("É preciso permissão de administrador."));
            Msg("3", 2, "OK");
            return;
        }
    }

    if (resultado == 1) {
        MsgLin[1] = TradTxtMod(QString::fromUtf8("Você digitou uma data inválida."));
        MsgLin[2] = TradTxtMod("Tente novamente de acordo com");
        MsgLin[3] = TradTxtMod("este formato: ", exemplo_);
        Msg("2", 3, "OK");
        return;
    }
    if (resultado == 2) {
        MsgLin[1] = TradTxtMod(QString::fromUtf8("Você digitou uma hora inválida"));
        MsgLin[2] = TradTxtMod("Tente novamente de acordo com");
        MsgLin[3] = TradTxtMod("este formato: hh:mm:ss");
        Msg("2", 3, "OK");
        return;
    }
    accept();
}

void UtlHor::Ca_Click() { reject(); }

void UtlHor::Aj_Click() {}  // help hook: nothing in this program

void UtlHor::keyPressEvent(QKeyEvent* ev) {
    // Other modifiers, such as the keypad flag, are masked out so that the exact comparison with
    // Ctrl holds. Ctrl+Shift+K does not open the calculator.
    const auto mods = ev->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    switch (ev->key()) {
        case Qt::Key_Escape:
            Ca_Click();
            return;
        case Qt::Key_F1:
            Aj_Click();
            return;
        case Qt::Key_K:
            if (mods == Qt::ControlModifier) {
                int16_t t = 75;
                AbrirCalculadora(t);
                return;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter goes to the next field and Shift+Enter to the one before.
            focusNextPrevChild(!(mods & Qt::ShiftModifier));
            return;
        default:
            break;
    }
    QDialog::keyPressEvent(ev);
}

}  // namespace lumeno
