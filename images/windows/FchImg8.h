#pragma once
// "Sequência de Imagens": the practice's twenty slide-show sequences, the items of the current
// one (patient, image number, seconds) with a preview of the current item, and the player.
#include <array>

#include "kit/controls.h"
#include "platform/ebd.h"

namespace lumeno {

class Picbuf;
class SpinButton;

class FchImg8 : public Form {
public:
    explicit FchImg8(QWidget* pai = nullptr);
    ~FchImg8() override;

    Ebd* EbdR = nullptr;       // the sequences
    Ebd* Grade = nullptr;      // the items (Ebd)
    std::array<TextBox*, 3> TxBox{};          // 2: the default seconds
    Label *LbInterv1 = nullptr, *LbInterv2 = nullptr;
    CheckBox* CkRepet = nullptr;
    Label* LbTotImg = nullptr;
    Panel* CntPaTim = nullptr;
    Label* LbDurTot = nullptr;
    Panel* CntPaTot = nullptr;
    CheckBox* CkVerImg = nullptr;
    PictureBox* Pic = nullptr;
    Picbuf* Foto = nullptr;
    Panel* PaNaoExist = nullptr;
    SpinButton* SpImg = nullptr;
    Label *LbAnt = nullptr, *LbProx = nullptr;
    std::array<CommandButton*, 3> Incl{};      // 1 "Incluir", 2 "Novo"
    CommandButton* Excl = nullptr;
    std::array<CommandButton*, 2> BtSeta{};    // 0 down, 1 up
    CommandButton* Mostrar = nullptr;
    CommandButton* Ok = nullptr;
    CommandButton* Aj = nullptr;

    int SeqAtual = 0;
    // The preview holds a picture.
    bool PreviaCarregada = false;

    void EbdR_ChangeLinTot();
    void Incl_Click(int index);
    void Excl_Click();
    void BtSeta_Click(int index);
    void SpImg_SpinDown();
    void SpImg_SpinUp();
    void Ebd_OnSwapRegs(int32_t a, int32_t b);
    void Ebd_DoubleClick();
    void Ebd_TxChange(const QString& dado);
    void Ebd_DefGridH(int32_t reg, int32_t& cor) const;
    void TxBox_Change();
    void CkRepet_Click();
    void CkVerImg_Click();
    void Mostrar_Click();
    void Ok_Click();
    void Aj_Click();
    void Form_KeyDown(int& keyCode, int& shift) override;

    void ShowImagem();
    void UpdTempoTot();
    void UpdTotImagens();
    // The register's 38-character name of the patient in slot p; "'" and blanks for none. When
    // the register cannot be read, lido (when given) is false and the name "?": never a blank.
    static QString NomeCli(int32_t p, bool* lido = nullptr);
    bool Editavel() const { return editavel_; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Montar();
    void MontarGrades();
    int LinhaItem() const;   // the current item's row, 0 when none
    void SpImg_Spin(int16_t direcao);  // -1 down, +1 up
    // A name the register could not give: said once, after the grid is drawn.
    void AvisarCadNaoLido();
    bool editavel_ = false;
    bool ativado_ = false;
    bool cadNaoLidoDito_ = false;
    bool fechando_ = false;
};

}  // namespace lumeno
