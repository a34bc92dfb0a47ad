#pragma once
// What the two page windows (CnfPrn and CnfPrn1) share: a fixed border with no control
// box, no way out but OK (Esc and closing save too), Esc and F1 whatever the Shift state,
// Ctrl+K the calculator, Enter to the next box, and the window's translation at activation.
#include <QString>

#include "kit/controls.h"
#include "kit/utils.h"

class QShowEvent;

namespace lumeno {

class JanelaPagina : public Form {
public:
    JanelaPagina(const QString& nome, QWidget* pai);

    virtual void Ok_Click() = 0;
    virtual void Aj_Click() = 0;
    void Form_KeyPress(int& keyAscii) override;
    void reject() override { Ok_Click(); }

protected:
    // Esc saves, F1 helps, Ctrl+K the calculator; the window adds its own keys.
    TeclasUtil TeclasPagina();
    // Activation loads the window's translations.
    void showEvent(QShowEvent* e) override;
};

}  // namespace lumeno
