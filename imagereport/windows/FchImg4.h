#pragma once
// "Laudo da Imagem": the report of one patient image, read only. The image at one pixel per
// screen pixel under its annotations, scrolled, fitted and zoomed; below it the report text,
// searchable and copyable; on the right the buttons, printout and e-mail among them. The
// opener hands over ParmInt(0) (image number), ParmStr(1) (name) and ParmLng(2) (date).
// Nothing of the report is ever written.
#include <QString>
#include <array>
#include <cstdint>

#include "imagereport/data/laudo_arquivo.h"
#include "imagereport/data/rabiscos.h"
#include "kit/controls.h"

class QTimer;

namespace lumeno {

class BarraRolagem;
class CaixaPonteiro;
class ControleTexto;
class Picbuf;
class ProcurarLaudo;
struct RegCad;

// The window's own data.
struct EstFchImg4 {
    int16_t NumImgLaudo = 0;
    QString NomeImgLaudo;
    int32_t DataImgLaudo = -700000;
    bool PrimAtivacao = true;
    float FracImagem = 0.6f;
    float AltImagemImpressa = 8.0f;
    EstLaudo Laudo;
    EstRabiscos Rab;
    float UltPosX = 0, UltPosY = 0;
    float PegaZoomX = 0, PegaZoomY = 0;
    bool SplitterPreso = false;
    double SplitterPega = 0;
};

// Page geometry of the printout, in the units its names say (cm unless twips).
struct GeomImprLaudo {
    float P = 0, Q = 0, R = 0;
    float imgL = 0, imgT = 0, a = 0, B = 0;
    float E = 0;
};
// offX, offY, margL, margT in cm; bodyL, bodyT, bodyW in twips; W x H the image; E 8 or 0.
// False when the image has no size (nothing to place).
bool CalcGeomImprLaudo(float offX, float offY, float margL, float margT, float bodyL, float bodyT, float bodyW,
                       int W, int H, float dpi, float altImpressa, float E, GeomImprLaudo& g);

class FchImg4 : public Form {
public:
    explicit FchImg4(QWidget* pai = nullptr);
    ~FchImg4() override;

    EstFchImg4& Estado() { return est_; }

    // --- Opening, layout, keys and closing ---
    void Form_Activate();
    void Form_Resize();
    void Form_KeyDown(int& keyCode, int& shift) override;
    void Form_KeyPress(int& keyAscii) override;
    void Ok_Click();
    void Ca_Click();
    void Aj_Click();

    // --- Image view ---
    void UpdBarrasRolagem();
    void MontImagemTela();
    void DefEscalaImagem();
    void ShowAll_Click();
    void DefTamZoom(double lado);
    void BtZoom_Click();
    void CntDecFator_Click();
    void CntIncFator_Click();
    void CntBtTam_Click(int index);
    void Pic_MouseMove(double x, double y);
    void PicZoom_Paint();
    void CntPaZoom_MouseMove(double xTw, double yTw);
    // The zoom panel dropped on Pic at (x, y) in Pic's scale, or on itself at (x, y) twips.
    void Pic_DragDrop(double x, double y);
    void CntPaZoom_DragDrop(double xTw, double yTw);
    void PicDrag_MouseDown(double yTw);
    void PicDrag_MouseMove(double yTw);
    void PicDrag_MouseUp();

    // --- Text ---
    void Txt_PosChange();
    // The text control's keys, seen first by the window: it moves and selects, nothing is typed.
    void Txt_KeyDown(int& keyCode, int& shift);
    void Txt_KeyPress(int& keyAscii);
    void BtClip_Click(int index);
    void Procur_Click();

    // --- Printout and e-mail ---
    void Im_Click();
    void Email_Click();

    // Controls.
    std::array<Frame*, 7> FrBt{};
    CommandButton* CntBtDpi = nullptr;
    std::array<CommandButton*, 9> IncluirRab{};   // 1..8
    std::array<CommandButton*, 9> SetCorRab{};    // 1..8
    CommandButton *DelRab = nullptr, *BtZoom = nullptr;
    Panel* PaDim = nullptr;
    std::array<CommandButton*, 4> Tipo{};         // 1..3
    std::array<CommandButton*, 4> BtClip{};       // 1..3
    CommandButton *Procur = nullptr, *Substituir = nullptr, *Frases = nullptr, *Excluir = nullptr;
    std::array<CommandButton*, 2> Padrao{};
    CommandButton *Ok = nullptr, *Ca = nullptr, *Im = nullptr, *Email = nullptr, *Aj = nullptr;
    Frame *FrImg = nullptr, *FrTxt = nullptr;
    BarraRolagem *Hsc = nullptr, *Vsc = nullptr;
    CommandButton* ShowAll = nullptr;
    Panel* PaFoto = nullptr;
    CaixaPonteiro* Pic = nullptr;
    Panel *CntPaZoom = nullptr, *CntPaFator = nullptr;
    CommandButton *CntDecFator = nullptr, *CntIncFator = nullptr;
    std::array<CommandButton*, 2> CntBtTam{};
    PictureBox* PicZoom = nullptr;
    Picbuf *Foto = nullptr, *FotoBak = nullptr;
    PictureBox *PicDrag = nullptr, *Temp = nullptr;
    ControleTexto *Txt = nullptr, *TxEml = nullptr;

    // The find dialog while it is open (tests answer it).
    ProcurarLaudo* DialogoProcura() const { return procura_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    void Montar();
    void MontarBotoes();
    void MontarImagem();
    void LigarEventos();
    void Form_Load();
    void DesenharFaces();
    void CarregarImagem();
    void AtualizarCaption();
    bool TeclaDoTexto(int keyCode) const;
    // reg: the patient's record, read before the output was chosen.
    void ImprimirLaudo(bool comImagem, const RegCad& reg);
    // Recompositions asked meanwhile coalesce on a zero-delay timer; the last wins.
    void PedirComposicao();

    EstFchImg4 est_;
    bool montado_ = false;
    bool ajustando_ = false;
    bool ctrlEnter_ = false;
    QTimer* recompor_ = nullptr;
    ProcurarLaudo* procura_ = nullptr;
};

}  // namespace lumeno
