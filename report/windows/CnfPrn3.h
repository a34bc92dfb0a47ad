#pragma once
// The printer window: printer, paper size, orientation and print quality for the run.
#include <QString>

#include "kit/controls.h"

namespace lumeno {

class CnfPrn3 : public Form {
public:
    explicit CnfPrn3(QWidget* pai = nullptr);
    void Ok_Click();

    ComboBox* CbPrn;
    ComboBox* CbPap;
    OptionButton* OpOri[3] = {};  // 1, 2
    OptionButton* OpQld[5] = {};  // 0, 1, 3, 4
    CommandButton* Ok;
};

// Shows the window modally.
void MostrarJanelaCnfPrn3();
// Puts the printer window and the printer hooks of the column choice in place.
void RegistrarJanelasImpressao();

}  // namespace lumeno
