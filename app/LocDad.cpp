/*
 * Asks for one line of text and offers earlier answers from a history file. The caller fills
 * ParmInt, ParmStr and ParmLng before construction, because Form_Load reads them there, and
 * MontCombo then loads the history. Both OK and Cancel first call GrvLista, which puts the text at
 * the top and writes the file, and then leave their result in ParmStr[1] and Resposta.
 */
#include "app/LocDad.h"

#include <QLineEdit>
#include <QShowEvent>

#include "base/cursor.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/translation.h"
#include "kit/form_setup.h"
#include "kit/utils.h"

namespace lumeno {
namespace {
// Limits the lines written to the file; the open list may hold more.
constexpr int kMaxHistorico = 10;
}

LocDad::LocDad(QWidget* pai) : Form("LocDad", pai) {
    KeyPreview = true;
    BorderStyle = 1;
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(7155 / TwipsPorPixel, 1230 / TwipsPorPixel);

    Frame1 = Novo<Frame>("Frame1");
    Frame1->Move(60, 0, 5700, 1170);
    for (int i = 1; i <= 2; ++i) {
        CntLbDad[i] = Novo<Label>("CntLbDad", i, Frame1);
        CntLbDad[i]->Move(120, 150 + (i - 1) * 240, 5460, 240);
        CntLbDad[i]->SetFontBold(true);
    }
    CbDad = Novo<ComboBox>("CbDad", -1, Frame1);
    CbDad->setEditable(true);
    // Keeps the combo from adding typed text by itself; GrvLista alone decides order and
    // duplicates.
    CbDad->setInsertPolicy(QComboBox::NoInsert);
    CbDad->Move(120, 690, 5460, 345);
    CbDad->SetFontName("Courier New");
    CbDad->SetFontSize(9);

    Frame2 = Novo<Frame>("Frame2");
    Frame2->Move(5820, 0, 1275, 1170);
    Ok = Novo<CommandButton>("Ok", -1, Frame2);
    Ok->SetCaption("OK");
    Ok->Move(90, 120, 1095, 315);
    Ca = Novo<CommandButton>("Ca", -1, Frame2);
    Ca->SetCaption("Cancelar");
    Ca->Move(90, 450, 1095, 315);
    Ca->Cancel = true;
    Aj = Novo<CommandButton>("Aj", -1, Frame2);
    Aj->SetCaption("Ajuda");
    Aj->Move(90, 780, 1095, 315);
    Ok->Click = [this] { Ok_Click(); };
    Ca->Click = [this] { Ca_Click(); };
    Aj->Click = [this] { Aj_Click(); };

    Form_Load();
}

void LocDad::Form_Load() {
    InitForm(*this);
    // The caller passes the centre of the dialog, so half its size is taken off to get the corner.
    Move(ParmInt[1] - Width() / 2, ParmInt[2] - Height() / 2);
    SetCaption(ParmStr[3]);
    CntLbDad[1]->SetCaption(ParmStr[4]);
    CntLbDad[2]->SetCaption(ParmStr[5]);
    arqHistorico_ = ParmStr[6];
    topicoAjuda_ = ParmLng[7];
    // A topic of 0 or less means there is no help to offer.
    Aj->SetEnabled(topicoAjuda_ > 0);
    MontCombo();
}

void LocDad::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    Form_Activate();
}

void LocDad::Form_Activate() {
    LerTradForm(Name());
    CursorPadrao();
    CbDad->setFocus();
    // With the whole text selected, typing replaces the suggested value at once.
    if (CbDad->lineEdit()) CbDad->lineEdit()->selectAll();
}

void LocDad::MontCombo() {
    CbDad->Clear();
    CbDad->setEditText(QString());
    // A history that could not be read (held by another workstation at this moment included) is
    // said, shows none and is not written back: the dialog still answers.
    QByteArray dados;
    // No file name counts as an absent history, not as a failure: no message appears and the list
    // starts empty.
    const Leitura l = arqHistorico_.isEmpty() ? Leitura::Ausente : LerArqInteiro(arqHistorico_, dados);
    historicoLido_ = l != Leitura::Falhou;
    if (!historicoLido_) MsgErroArq(arqHistorico_);
    LeitorTxt r(dados);
    QString linha;
    while (r.LerLinha(linha)) CbDad->AddItem(linha);
    if (CbDad->ListCount() > 0) {
        // The most recent answer is first in the file and becomes the suggestion.
        CbDad->setCurrentIndex(0);
        CbDad->setEditText(CbDad->List(0));
    }
}

// Moves the current text to the top, ignoring case when it looks for an earlier copy: with "ANA"
// and "BETO" listed, typing "beto" leaves "beto", "ANA". Empty text changes nothing.
void LocDad::GrvLista() {
    // Copied before the list is changed, since removing an entry can alter the edit text; it is
    // put back at the end.
    const QString valor = CbDad->currentText();
    if (valor.isEmpty()) return;
    const QString chave = valor.toUpper();
    int ultimo = -1;
    for (int i = 0; i < CbDad->ListCount(); ++i)
        if (CbDad->List(i).toUpper() == chave) ultimo = i;
    if (ultimo >= 0) CbDad->removeItem(ultimo);
    CbDad->insertItem(0, valor);
    CbDad->setCurrentIndex(0);
    CbDad->setEditText(valor);

    // After a failed read the list is incomplete, and writing it would replace the stored history.
    if (arqHistorico_.isEmpty() || !historicoLido_) return;
    // Held elsewhere: the value is not kept this time, the dialog still answers.
    bool ok = false;
    int16_t nr = 0;
    AbrirArqOutput(ok, arqHistorico_, nr, false);
    if (!ok) return;
    const int n = std::min(CbDad->ListCount(), kMaxHistorico);
    for (int i = 0; i < n; ++i) GrvLinha(nr, CbDad->List(i));
    FecharArq(nr);
}

void LocDad::Ok_Click() {
    GrvLista();
    // GrvLista has restored the typed text, so this is what the user entered. It may be empty, and
    // the answer is still "OK".
    ParmStr[1] = CbDad->currentText();
    Resposta = "OK";
    accept();
}

void LocDad::Ca_Click() {
    // A cancelled text is kept in the history too, though the caller receives an empty one.
    GrvLista();
    ParmStr[1] = "";
    Resposta = "Cancelar";
    reject();
}

void LocDad::done(int r) {
    Form::done(r);
    CursorPadrao();
}

void LocDad::Aj_Click() { AjudaForm(topicoAjuda_); }

void LocDad::Form_KeyDown(int& keyCode, int& shift) {
    TeclasUtil t;
    t.Esc = [this] { Ca_Click(); };
    t.Ajuda = [this] { Aj_Click(); };  // whether the button is enabled or not
    t.Calculadora = false;
    // Keys already handled by the shared routine stop here, so Enter is looked at only when it was
    // not used there.
    if (TeclaUtil(keyCode, shift, t)) return;
    if (keyCode == 13 && (shift == 0 || shift == 1)) {
        // Enter accepts; Shift+Enter accepts nothing.
        keyCode = 0;
        if (shift == 0) Ok_Click();
    }
}

}  // namespace lumeno
