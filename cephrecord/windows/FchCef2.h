#pragma once
// The window "Gráfico Vetorial Ortodôntico": the orthodontic vector graph of one exam of a
// GVOINTER record. It takes the exam's 100 values from ParmSng, shows the frames on its
// first tab and the graph on its second, lets fourteen numbers, three check boxes and the
// class be changed, prints both tabs on one page and hands the values back in ParmSng.
#include <QString>
#include <array>
#include <map>

#include "cephrecord/windows/FchCef2_draw.h"
#include "kit/controls.h"
#include "tracing/files/crowns.h"

class QTabBar;

namespace lumeno {

class FchCef2 : public Form {
public:
    explicit FchCef2(QWidget* pai = nullptr);

    // Events.
    void Ok_Click();
    void Im_Click();
    void Aj_Click();
    void TbGvo_Click();
    void CbClass_Click();
    void CkBox_Click(int index);
    void TxBox_Change(int index);
    void TxBox_GotFocus(int index);
    void TxBox_KeyPress(int index, int& keyAscii);
    void TxBox_LostFocus(int index);
    void Form_KeyDown(int& keyCode, int& shift) override;
    void Form_KeyPress(int& keyAscii) override;

    // Paint handlers: each draws its picture from the values.
    void PicZ_Paint();
    void PicA_Paint();
    void PicB_Paint();
    void PicF_Paint();
    void PicG_Paint();
    void PicH_Paint();
    void PicFs_Paint();
    void PicGs_Paint();
    void PicHs_Paint();
    void PicFp_Paint();
    void PicGp_Paint();
    void PicFt_Paint();
    void PicGt_Paint();
    void PicSomDir_Paint();
    void PicSomEsq_Paint();

    // The surface a picture draws on: its own, or one a test put in its place.
    Surface& SupDe(PictureBox* pic);
    void DesviarSup(const QString& nomePicture, Surface* s);
    int TabAtual() const;
    void SelecTab(int tab);

    // Controls.
    QTabBar* TbGvo = nullptr;
    std::array<Frame*, 2> FrTab{};
    PictureBox *PicA = nullptr, *PicB = nullptr, *PicF = nullptr, *PicG = nullptr, *PicH = nullptr;
    PictureBox *PicFs = nullptr, *PicGs = nullptr, *PicHs = nullptr;
    PictureBox *PicFp = nullptr, *PicGp = nullptr, *PicFt = nullptr, *PicGt = nullptr;
    PictureBox *PicSomDir = nullptr, *PicSomEsq = nullptr, *PicZ = nullptr, *PicAux = nullptr;
    Panel *PaPrCs = nullptr, *PaAcCi = nullptr;
    std::array<TextBox*, 15> TxBox{};   // 1..14
    std::array<CheckBox*, 4> CkBox{};   // 1..3
    ComboBox* CbClass = nullptr;
    CommandButton *Ok = nullptr, *Im = nullptr, *Aj = nullptr;

    // Window state.
    ValoresGvo ValGvo{};
    float RapDir = 0, RapEsq = 0;
    DesenhoDrw DrwCoroa11, DrwCoroa41;

    // The value number a box edits.
    static int ValorDaCaixa(int index);

protected:
    void reject() override;
    void showEvent(QShowEvent* e) override;

private:
    void Montar();
    void MontarQuadros(QWidget* pai);
    void MontarGrafico(QWidget* pai);
    void Form_Load();
    void ValidarCaixas();
    void EstiloValor(Surface& s);

    std::map<QString, Surface*> desvios_;
    bool carregando_ = true;
    bool fechada_ = false;
};

}  // namespace lumeno
