/*
 * Shows the current date and time in two boxes and, on OK, sets the system clock from them.
 * Form_Load keeps the texts it puts in the boxes, and Ok_Click compares against them to tell an
 * edited box from an untouched one. The entries are checked before the clock is touched; a refused
 * entry or a lack of permission brings a message and leaves the dialog open. With FrmEditavel at 0
 * the boxes and OK are disabled, so the dialog just displays.
 */
#include "app/UtlHor.h"

#include "base/clock.h"
#include "base/clock_setter.h"
#include "base/dates.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/msg.h"
#include "base/translation.h"
#include "base/words.h"
#include "kit/form_setup.h"
#include "kit/keys.h"
#include "kit/masks.h"
#include "kit/utils.h"

namespace lumeno {

// With Dia, Mês and Ano as the words, dd/mm/yyyy keeps its d and m, and each y turns into a.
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

// Takes two or three parts of one or two digits, so 8:5 reads as 08:05:00, while "8:5:" fails on
// its empty last part and 24:00 on the range. hora is written only on success.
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

UtlHor::UtlHor(QWidget* parent) : Form("UtlHor", parent) {
    BorderStyle = 3;
    SetCaption("Data - Hora");
    // No close button is requested for the title bar, so the user leaves through the dialog's own
    // buttons or keys.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(4335 / TwipsPorPixel, 1815 / TwipsPorPixel);

    auto rotulo = [this](const QString& nome, const QString& t, double x, double y, double w) {
        Label* l = Novo<Label>(nome);
        l->SetCaption(t);
        // Move takes twips, unlike the pixel size given to setFixedSize.
        l->Move(x, y, w, 300);
        return l;
    };
    rotulo("LbData", "Data Atual:", 90, 150, 1200);
    TbData = Novo<TextBox>("TbData");
    TbData->Tag = "D10";
    TbData->TabIndex = 0;
    TbData->Move(1320, 120, 1440, 270);
    ExData = rotulo("ExData", QString(), 1320, 450, 1440);
    rotulo("LbExData", "Exemplo:", 90, 450, 1200);

    rotulo("LbHora", "Hora Local:", 90, 900, 1200);
    TbHora = Novo<TextBox>("TbHora");
    TbHora->Tag = "A10";
    TbHora->TabIndex = 1;
    TbHora->SetMaxLength(10);
    TbHora->Move(1320, 870, 1440, 270);
    rotulo("LbExHora", "Exemplo:", 90, 1200, 1200);
    ExHora = rotulo("ExHora", "hh:mm:ss", 1320, 1200, 1440);

    Ok = Novo<CommandButton>("Ok");
    Ok->SetCaption("OK");
    Ok->Move(2940, 90, 1290, 390);
    Ca = Novo<CommandButton>("Ca");
    Ca->SetCaption("Cancelar");
    Ca->Cancel = true;
    Ca->Move(2940, 540, 1290, 390);
    Aj = Novo<CommandButton>("Aj");
    Aj->SetCaption("Ajuda");
    Aj->Move(2940, 990, 1290, 390);
    Ok->Click = [this] { Ok_Click(); };
    Ca->Click = [this] { Ca_Click(); };
    Aj->Click = [this] { Aj_Click(); };

    Form_Load();
}

void UtlHor::Form_Load() {
    InitForm(*this);
    // The masks go by each box's Tag, so the constructor sets the tags before it calls Form_Load.
    LigarMascara(*TbData);
    LigarMascara(*TbHora);
    const bool editavel = FrmEditavel != 0;
    TbData->setEnabled(editavel);
    TbHora->setEnabled(editavel);
    Ok->setEnabled(editavel);

    // One reading of the clock serves both boxes; two readings around midnight could pair the old
    // date with the new time.
    const QDateTime agora = Agora();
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
    // The comparison is by text: typing the original date again also counts as leaving it alone.
    const int32_t data = TbData->text() == dataInicial_ ? DiaDeData(agora.date()) : ValData(TbData->text());
    QTime hora;
    bool horaOk;
    if (TbHora->text() == horaInicial_) {
        hora = QTime(agora.time().hour(), agora.time().minute(), agora.time().second());
        horaOk = true;
    } else {
        horaOk = LerHora(TbHora->text(), hora);
    }

    int16_t resultado = 0;
    if (!horaOk) {
        // 1 January 1980 is the first day accepted. The time was checked first, so when both boxes
        // are wrong the message speaks of the time.
        resultado = 2;
    } else if (data == DataNula || data < DiaDeData(QDate(1980, 1, 1))) {
        // Nothing is set from a date that will be refused: not even the time.
        resultado = 1;
    } else {
        // Day number plus the fraction of the day: 18:00 is 64800000 / 86400000 = 0.75.
        SetDataHora(static_cast<double>(data) + hora.msecsSinceStartOfDay() / 86400000.0, resultado);
        const auto acerto = AcertoRelogioAtual();
        // Tested ahead of codes 1 and 2, since SetDataHora writes resultado as well and a refusal
        // by the system must not be reported as a mistyped date or time.
        if (resultado != 0 && acerto && acerto->SemPermissao()) {
            MsgLin[1] = TradTxtMod(QString::fromUtf8("O sistema não permitiu alterar a data e a hora."));
            MsgLin[2] = TradTxtMod(QString::fromUtf8("É preciso permissão de administrador."));
            Msg("3", 2, "OK");
            return;
        }
    }

    if (resultado == 1) {
        // The count passed to Msg must match the MsgLin entries filled before it.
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

void UtlHor::Aj_Click() { AjudaForm(0); }

void UtlHor::Form_KeyDown(int& keyCode, int& shift) {
    FiltrarTeclasF(FrmEditavel != 0, keyCode, shift);
    // The key press that follows carries just the character, so the Shift state for Enter is noted
    // here, anew at each key-down.
    EnterVolta = shift == 1 ? -1 : 0;
    TeclaUtil(keyCode, shift, {[this] { Ca_Click(); }, [this] { Aj_Click(); }, nullptr});
}

// Enter moves between the two boxes (Shift+Enter back).
void UtlHor::Form_KeyPress(int& keyAscii) { EnterProxCampo(*this, keyAscii); }

}  // namespace lumeno
