#pragma once
// The one-value search dialog: a caption and two prompt lines from the caller, a value
// typed or picked from the history file the caller names (newest first, ten kept).
#include <QString>
#include <array>

#include "kit/controls.h"

namespace lumeno {

class LocDad : public Form {
    Q_OBJECT
public:
    explicit LocDad(QWidget* pai = nullptr);

    Frame* Frame1 = nullptr;
    std::array<Label*, 3> CntLbDad{};  // 1..2
    ComboBox* CbDad = nullptr;
    Frame* Frame2 = nullptr;
    CommandButton* Ok = nullptr;
    CommandButton* Ca = nullptr;
    CommandButton* Aj = nullptr;

    void MontCombo();
    void GrvLista();
    void Ok_Click();
    void Ca_Click();
    void Aj_Click();

    void Form_KeyDown(int& keyCode, int& shift) override;

    // Loads the translations, sets the default pointer and selects the pre-filled last search
    // whole, so typing replaces it.
    void Form_Activate();
    // Closing sets the default pointer too.
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();

    QString arqHistorico_;
    bool historicoLido_ = false;  // the history file read whole, or missing: kept at the close
    int32_t topicoAjuda_ = 0;
};

}  // namespace lumeno
