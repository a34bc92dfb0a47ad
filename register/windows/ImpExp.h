#pragma once
// The folder chooser of exchange packages: where a package goes (mode "GRV") or comes
// from (mode "LER"), with the zip choice, a new folder, and in import mode what an older
// package without label holds. Dialog protocol: ParmStr(0) caption, ParmStr(1) start
// folder, ParmInt(1) zip choice, ParmLng(2) help id, ParmStr(3) mode, ParmStr(4) pattern;
// answers in ParmStr(0..2) and ParmInt(1).
#include <QString>
#include <array>
#include <cstdint>

#include "kit/controls.h"

namespace lumeno {

// True when pasta may hold a package; otherwise shows why. Paths are compared by
// canonical components, case-sensitively.
bool DireOkPasta(const QString& pasta);
// System folders of this machine (what "the Windows folder" is here).
const QStringList& PastasDoSistema();

class ImpExp : public Form {
public:
    explicit ImpExp(QWidget* parent = nullptr);

    ComboBox* CbDrv = nullptr;
    // The opened folder's chain from the root, then its subfolders; one of them is highlighted.
    ListBox* CbDir = nullptr;
    ListBox* File = nullptr;
    Frame* FrFile = nullptr;
    Frame* FrNova = nullptr;
    CommandButton* NovaPasta = nullptr;
    Frame* FrAnp = nullptr;
    std::array<OptionButton*, 2> OpZip{};
    Frame* FrVer5 = nullptr;
    CheckBox* CkCad5 = nullptr;
    CheckBox* CkImg5 = nullptr;
    CheckBox* CkTra5 = nullptr;
    CommandButton* Ok = nullptr;
    CommandButton* Ca = nullptr;
    CommandButton* Aj = nullptr;

    // The highlighted folder, ending with "/": the one listed and answered.
    QString Pasta() const;
    // Opens the folder in the folder list (as a double click on it), highlighted.
    void SetPasta(const QString& pasta);
    bool DireOk();
    void UpdFrVer5();
    void FrVer5Visible(bool flag);

    void CbDrv_Change();
    void CbDir_Click();
    void NovaPasta_Click();
    void OpZip_Click();
    void Ok_Click();
    void Ca_Click();
    void Aj_Click();

    void Form_KeyDown(int& keyCode, int& shift) override;
    void Form_KeyPress(int& keyAscii) override;
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void EncherPastas();
    QString inicio_;
    int16_t zip_ = 0;
    int32_t ajuda_ = 0;
    QString modo_;
    QString padrao_;
    QString aberta_;  // the folder the list is opened on
};


}  // namespace lumeno
