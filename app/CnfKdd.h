#pragma once
// "Selecionar Diretório de Dados": picks a data folder that holds a register, showing the
// patient count of the folder selected.
#include "kit/controls.h"

namespace lumeno {

class CnfKdd : public Form {
public:
    explicit CnfKdd(QWidget* pai = nullptr);
    ~CnfKdd() override;

    Panel* CntAtual = nullptr;
    Panel* CntNovo = nullptr;
    ComboBox* Drive1 = nullptr;
    ListBox* Dir1 = nullptr;      // entries are folder paths without their trailing "/"
    Panel* CntRegTot = nullptr;
    Label* LbPacientes = nullptr;
    CommandButton* Ok = nullptr;
    CommandButton* Ca = nullptr;
    CommandButton* Aj = nullptr;

    void Ok_Click();
    void Ca_Click();
    void Aj_Click();
    void Drive1_Change();
    void Dir1_Change() { MostrarDirNovo(); }
    // Lists a folder's parent and its sub-folders, selecting the folder.
    void MostrarPasta(const QString& pasta);
    // The selected entry with its trailing "/" ("" when none).
    QString DirSelecionado() const;
    void Form_KeyDown(int& keyCode, int& shift) override;
    void Form_KeyPress(int& keyAscii) override;
    // Loads the window's translation section and sets the default pointer.
    void Form_Activate();
    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void MostrarDirNovo();
    QString dirInicial_;
};

bool CnfKddAberto();
// Shows the chooser modally, centred over the main window.
void AbrirCnfKdd();

}  // namespace lumeno
