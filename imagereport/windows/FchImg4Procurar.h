#pragma once
// The report text's find dialog: a word looked for from the caret onwards, starting again
// at the top once the end is reached; the text found is selected.
#include "kit/controls.h"

namespace lumeno {

class ControleTexto;

class ProcurarLaudo : public Form {
public:
    ProcurarLaudo(ControleTexto& texto, QWidget* pai = nullptr);

    // Looks for the box's word; false (and the text as it was) when it is not there.
    bool Proximo_Click();

    TextBox* TxPalavra = nullptr;
    CheckBox* CkMaiusc = nullptr;
    CommandButton *Proximo = nullptr, *Ca = nullptr;

private:
    ControleTexto& texto_;
};

}  // namespace lumeno
