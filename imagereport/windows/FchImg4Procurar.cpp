/*
 * Builds a small fixed-size dialog that searches a text control owned by its opener, and runs the
 * search. The constructor creates the controls, wires the two buttons and then translates the
 * captions. Each press of the default button reads the word and the case box afresh and moves the
 * cursor of the shared text control. The place reached is kept in that cursor, not in the dialog,
 * so repeated presses walk from one match to the next.
 */
#include "imagereport/windows/FchImg4Procurar.h"

#include <QTextCursor>
#include <QTextDocument>

#include "base/globals.h"
#include "base/msg.h"
#include "base/translation.h"
#include "kit/form_setup.h"
#include "platform/controle_texto.h"

namespace lumeno {

ProcurarLaudo::ProcurarLaudo(ControleTexto& texto, QWidget* pai) : Form("PrcLau", pai), texto_(texto) {
    setWindowTitle("Procurar");
    BorderStyle = 3;
    SetWidth(5400);
    SetHeight(1380);
    setFixedSize(size());
    auto* lb = Novo<Label>("LbPalavra");
    lb->SetCaption("Palavra:");
    lb->Move(120, 150, 900, 255);
    TxPalavra = Novo<TextBox>("TxPalavra");
    TxPalavra->Move(1080, 120, 2640, 300);
    CkMaiusc = Novo<CheckBox>("CkMaiusc");
    CkMaiusc->SetCaption(QString::fromUtf8("Maiúsc./minúsc."));
    CkMaiusc->Move(1080, 540, 2640, 255);
    Proximo = Novo<CommandButton>("Proximo");
    Proximo->SetCaption("Procurar");
    Proximo->Move(3900, 120, 1335, 330);
    Proximo->setDefault(true);
    Ca = Novo<CommandButton>("Ca");
    Ca->SetCaption("Cancelar");
    Ca->Move(3900, 510, 1335, 330);
    InitForm(*this);
    connect(Proximo, &QPushButton::clicked, this, [this] { Proximo_Click(); });
    connect(Ca, &QPushButton::clicked, this, &QDialog::reject);
    LerTradForm(objectName());
}

bool ProcurarLaudo::Proximo_Click() {
    const QString palavra = TxPalavra->Text();
    // An empty box gives false quietly, with no message and the caret untouched.
    if (palavra.isEmpty()) return false;
    QTextDocument::FindFlags f;
    if (CkMaiusc->Value() == 1) f |= QTextDocument::FindCaseSensitively;
    if (texto_.find(palavra, f)) return true;
    // From the top once more; a miss leaves the caret and the selection where they were.
    const QTextCursor antes = texto_.textCursor();
    texto_.moveCursor(QTextCursor::Start);
    if (texto_.find(palavra, f)) return true;
    texto_.setTextCursor(antes);
    MsgLin[1] = TradTxtFrm(QString::fromUtf8("Palavra não encontrada:")) + " " + palavra;
    Msg("2", 1, "OK");
    return false;
}

}  // namespace lumeno
