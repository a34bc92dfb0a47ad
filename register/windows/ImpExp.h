#pragma once
// The folder chooser of exchange packages: where a package goes (mode "GRV") or comes
// from (mode "LER"), with the zip choice, a new folder, and in import mode what an older
// package without label holds. Dialog protocol: ParmStr(0) caption, ParmStr(1) start
// folder, ParmInt(1) zip choice, ParmLng(2) help id, ParmStr(3) mode, ParmStr(4) pattern;
// answers in ParmStr(0..2) and ParmInt(1).
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace lumeno {

// True when pasta may hold a package; otherwise shows why. Paths are compared by
// canonical components, case-sensitively.
bool DireOkPasta(const QString& pasta);
// System folders of this machine (what "the Windows folder" is here).
const QStringList& PastasDoSistema();

class ImpExp : public QDialog {
public:
    explicit ImpExp(QWidget* parent = nullptr);

    QComboBox* CbDrv = nullptr;
    QListWidget* CbDir = nullptr;
    QListWidget* File = nullptr;
    QGroupBox* FrFile = nullptr;
    QGroupBox* FrNova = nullptr;
    QPushButton* NovaPasta = nullptr;
    QGroupBox* FrAnp = nullptr;
    std::array<QRadioButton*, 2> OpZip{};
    QGroupBox* FrVer5 = nullptr;
    QCheckBox* CkCad5 = nullptr;
    QCheckBox* CkImg5 = nullptr;
    QCheckBox* CkTra5 = nullptr;
    QPushButton* Ok = nullptr;
    QPushButton* Ca = nullptr;
    QPushButton* Aj = nullptr;

    // The highlighted folder, ending with "/".
    QString Pasta() const { return pasta_; }
    void SetPasta(const QString& pasta);  // as a folder-list move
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

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Form_Load();
    void EncherPastas();
    QString inicio_;
    int16_t zip_ = 0;
    int32_t ajuda_ = 0;
    QString modo_;
    QString padrao_;
    QString pasta_;
};


}  // namespace lumeno
