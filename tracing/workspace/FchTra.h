#pragma once
// The tracing window "Traçado Cefalométrico": one patient's 25 exam slots, each with an
// image A, an optional image B laid over it and its tracing. Opened modally for the
// current patient; OK (or Esc) writes the exam on screen and closes it.
#include <QPixmap>
#include <array>
#include <functional>
#include <memory>

#include "kit/controls.h"
#include "platform/pictures/picbuf.h"
#include "tracing/scripts/estado_fchtra.h"

namespace lumeno {

class Ebd;
struct RegCad;

// Loads one exam type's definitions, listing an analysis when some exam of the type (slots
// 5t - 4 .. 5t of the current patient) has all its landmarks marked. -1 when the file is
// missing, -2 when it could not be read (said); else the analyses kept, danificado telling
// whether the file was damaged.
int LerAnalisesTipo(int tipo, DefTipoExame& def, bool& danificado);

// Superimposition: the anchor P and direction landmark Q of a registration ("Ba-N N" ...);
// false for any other text. P is 0 for "Pn-Pog'", the crossing CalcPontoPnPog puts there.
bool PontosRegistro(const QString& reg, int& p, int& q);
void CalcPontoPnPog(TracadoExame& t);
// Moves the compared tracing so that P' lands on P and the direction P'Q' on PQ: landmarks
// 1..250, the points of its lines and its placed templates (centre and turn). Nothing moves
// when P' = Q'.
void SobreporExame(TracadoExame& cmp, float px, float py, float qx, float qy, float pcx, float pcy, float qcx,
                     float qcy);

class FchTra : public Form {
public:
    explicit FchTra(QWidget* pai = nullptr);
    ~FchTra() override;

    EstadoFchTra& Estado() { return est_; }

    // --- Shell, keys and closing ---------------------------------------------------
    void Form_KeyDown(int& keyCode, int& shift) override;
    void Form_KeyPress(int& keyAscii) override;
    void Form_KeyUp();
    void Aj_Click();
    void PicTab_MouseDown(double x, double y);
    void PicTab_Paint();
    void SIZ(const QString& modo);
    void SetRibbonCap(CommandButton& ribbon, const QString& cima, const QString& baixo, int32_t cor);
    void TrocZIM();
    int32_t TabEnab() const;
    void UpdFramePontos();
    void UpdCaption();
    void ProcessarEsc();
    void Manutencao();
    void ManOk_Click();

    // Outer size in twips (client area with its border and caption), as the layout counts.
    double LarguraExt() const;
    double AlturaExt() const;
    void SetTamanhoExt(double larguraTw, double alturaTw);
    void Form_Resize();

    // --- Exam switching, date, saving and deletion ------------------------------------
    void OpRad_Click(int t);
    void OpExa_Click(int n);
    void TrocarExame(int t, int n);
    void TxData_LostFocus();
    void Ok_Click();
    void Excluir_Click();
    void ExclImagemExame(int img, bool perguntar);
    void ExclPontosExame(bool perguntar);
    void ExclLinhasExame(bool perguntar);
    void ZerEstruturas(bool perguntar);
    // Writes the tracing on screen when it changed; false after the error's message.
    bool GravarTracadoAtual();

    // --- Picture pointer, Del key and line clean-up -----------------------------------
    void Pic_MouseDown(int botao, int shift, double x, double y);
    void Pic_MouseMove(int botao, int shift, double x, double y);
    void Pic_MouseUp(int botao, int shift, double x, double y);
    void TeclaDel(int& keyCode);
    void ExclLinhasIncompletas();
    void ExclLinha(int n);

    // --- Filled by the display, analysis, atlas and tool sides ------------------------
    void LerTraImagens();
    void MontImagemTela(int modo);
    void UpdBarrasRolagem();
    void IniAjustesImagem();
    void CkImg_Click(int i);
    void RedrawTracado();
    void TrocarSetaFerramenta();
    void DrawZoomPic(double x, double y);
    void LerAnalises();
    void MontCbAna(int tipo);
    void UpdCbCmp();
    void DesligarBtMarcar();
    void DesmarcarPonto();
    void Im_Click();
    void IniciarEbd();
    bool AnaliseGreulishPyle();
    void EditIdadeEsquelet();
    void PreencherTabCores();

    // --- Template maintenance panel, exam export and import, picture copy ---------------
    void ManNova_Click();
    void ManExcl_Click();
    void ManUpd_Click();
    void ManInv_Click();
    void ManClip_Click(int i);
    void ManEsc_Click();
    void ManRot_Click();
    // The template of the grid's current row; 0 when there is none.
    int EstrutAtual() const;
    void BtExport_Click();
    void BtImport_Click();
    void Copiar_Click();
    // --- Analysis choice, landmark sequence, comparison and printout ------------------
    void CbAna_Click();
    void CbPt_Click();
    void SelecPonto(int& n);
    void VerifSeqPontos();
    void DesProgressoPontos();
    void BtMarcar_Click(int i);
    void CbCmp_Click();
    // The selected analysis of the type on screen; null when none.
    const DefAnalise* AnaliseAtual() const;
    // An analysis of the Bimler family: the printout mirrors the picture and the drawing.
    bool ModoBimler() const;
    // reg: the patient's record, read before the output was chosen.
    void ImprimirTracado(bool bimler, const RegCad& reg);
    void ImprimirSobreposicao(Surface& prn, int16_t grossa, int16_t media, const DefTipoExame* def);
    void LigarEventosAnalise();

    // --- Images, composition and overlay redraw ---------------------------------------
    void LerThbImage(ImagemEdit& img, const QString& arquivo);
    void DefEscalaImagem();
    void CkCamada_Click(CheckBox* caixa);
    void Brilho_Change();
    void Contraste_Change();
    void ScrlMix_Change();
    void Negativo_Click();
    void ShowAll_Click();
    void AltTamZoom(double d);
    void FatorZoom_Click(double passo);
    void PicDrop(double x, double y);
    void CntPaZoom_MouseMove(double x, double y);
    void CntPaZoom_DragDrop(double x, double y);
    void LigarArrastoZoom();
    void RecusarBotao(CommandButton* bt);
    // The view controls' events, each by its control's name.
    void CkPts_Click() { CkCamada_Click(CkPts); }
    void CkLeg_Click() { CkCamada_Click(CkLeg); }
    void CkCon_Click() { CkCamada_Click(CkCon); }
    void CkEst_Click() { CkCamada_Click(CkEst); }
    void CkTra_Click() { CkCamada_Click(CkTra); }
    void CkCot_Click() { CkCamada_Click(CkCot); }
    void BrilhoMed_Click();
    void ContrasteMed_Click();
    void BtMix_Click();
    void BtZoom_Click();
    void DecFator_Click() { FatorZoom_Click(-0.5); }
    void IncFator_Click() { FatorZoom_Click(0.5); }
    void BtAum_Click();
    void BtDim_Click();
    void AjusteDpi_Click() { RecusarBotao(AjusteDpi); }
    void Ler_Click() { RecusarBotao(Ler); }
    void Colar_Click() { RecusarBotao(Colar); }
    void Capturar_Click() { RecusarBotao(Capturar); }
    void EnviarEmail_Click() { RecusarBotao(EnviarEmail); }
    void DrawPontos();
    void DrawLegPto(int n);
    void DrawContorno(const TracadoExame& tra, int linha, int passos);
    void DrawEstruturas(Surface& sup, const TracadoExame& tra, float largura);
    // One placed template t of tra; nothing when it is not placed.
    void DrawEstrut(Surface& sup, const TracadoExame& tra, int t, float largura);
    // The selected analysis' script over the exam on screen, to the output SaidaTraco names.
    void TracarAnalise();
    void DrawRegistroCmp();
    void LigarEventosExibicao();

    // Images A (1) and B (2) of the exam on screen and the composed picture.
    std::array<ImagemEdit, 3> ImgExame;
    ImagemEdit ImgTela;
    int LargImgTela = 0, AltImgTela = 0;
    bool VerNegativo = false;
    float PegaZoomX = 0, PegaZoomY = 0;
    // The zoom panel is being dragged (its button went down on it).
    bool ArrastandoZoom = false;
    // Start of a Shift-drag over the picture (cm), taken at the press.
    float IniArrastoX = 0, IniArrastoY = 0;
    // The compared exam, already moved into this exam's frame, and the current landmark.
    TracadoExame TraCmp;
    int16_t PontoAtual = 0;
    QString FerramentaAtual;  // construction tool of the current landmark
    // The definitions of the five exam types (1..5) as the window loaded them.
    std::unique_ptr<std::array<DefTipoExame, 6>> DefTiposJanela;
    QString RegistroCmp;  // "Ba-N CC", "Ba-N N", "Xi-Pm", "Ena-Enp" or "Pn-Pog'"

    // --- Controls, by their names ------------------------------------------------------
    Frame *PaExt = nullptr, *PaAna = nullptr, *PaBri = nullptr, *PaCon = nullptr, *PaNeg = nullptr;
    Frame *FrPts1 = nullptr, *FrPts2 = nullptr, *FrCon1 = nullptr, *FrCon2 = nullptr;
    Frame *FrEst1 = nullptr, *FrEst2 = nullptr, *FrVazio = nullptr;
    Frame *PaExa = nullptr, *PaImg = nullptr, *PaVis = nullptr, *PaEdi = nullptr, *PaOvl = nullptr;
    Frame *PaCmp = nullptr, *PaPdr = nullptr;
    Panel *PaFoto = nullptr, *CntPaZoom = nullptr, *CntPaFator = nullptr, *PaVazio = nullptr, *PaPtB = nullptr;
    Panel *PaRad = nullptr, *SSPanel1 = nullptr, *PaMan = nullptr, *Gaug = nullptr, *PicGau = nullptr;
    CaixaPonteiro* Pic = nullptr;
    PictureBox *PicZoom = nullptr, *PicTab = nullptr, *PicRibbon = nullptr;
    Label *ImgLixo = nullptr, *LbCur = nullptr, *PontoOrigemFoto = nullptr, *LbAna = nullptr;
    Label *LbPtsM = nullptr, *LbConM = nullptr, *LbEstM = nullptr, *LbData = nullptr, *MMControl1 = nullptr;
    std::array<Label*, 5> LnChav{};  // 1..4
    BarraRolagem *Hsc = nullptr, *Vsc = nullptr, *Brilho = nullptr, *Contraste = nullptr, *ScrlMix = nullptr;
    CommandButton *BtAum = nullptr, *BtDim = nullptr, *DecFator = nullptr, *IncFator = nullptr, *ShowAll = nullptr;
    CommandButton *BrilhoMed = nullptr, *ContrasteMed = nullptr, *Negativo = nullptr, *BtZoom = nullptr;
    CommandButton *PtDec = nullptr, *PtInc = nullptr, *BtUndo = nullptr, *ConvertEstr = nullptr;
    CommandButton *InclEstrutura = nullptr, *Ler = nullptr, *AjusteDpi = nullptr, *Colar = nullptr;
    CommandButton *Capturar = nullptr, *Copiar = nullptr, *Excluir = nullptr, *BtImport = nullptr;
    CommandButton *BtExport = nullptr, *EnviarEmail = nullptr, *BtMix = nullptr, *Ok = nullptr, *Im = nullptr;
    CommandButton *Aj = nullptr, *ManOk = nullptr;
    CommandButton *ManNova = nullptr, *ManExcl = nullptr, *ManUpd = nullptr, *ManInv = nullptr;
    CommandButton *ManEsc = nullptr, *ManRot = nullptr;
    std::array<CommandButton*, 3> ManClip{};    // 1..2
    std::array<CommandButton*, 6> BtContor{};   // 1..5
    std::array<CommandButton*, 13> BtEstr{};    // 1..12
    std::array<CommandButton*, 4> BtMarcar{};   // 1..3
    std::array<OptionButton*, 6> OpRad{};       // 1..5
    std::array<OptionButton*, 6> OpExa{};       // 1..5
    std::array<CheckBox*, 3> CkImg{};           // 1..2
    CheckBox *CkPts = nullptr, *CkLeg = nullptr, *CkCon = nullptr, *CkEst = nullptr, *CkTra = nullptr;
    CheckBox *CkCot = nullptr, *CkPron = nullptr;
    ComboBox *CbAna = nullptr, *CbPt = nullptr, *CbEst = nullptr, *CbCmp = nullptr;
    TextBox* TxData = nullptr;
    Ebd* EbdGrid = nullptr;
    // The ribbon pictures, kept in memory (upper over lower text).
    std::array<QPixmap, 6> FigContor;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void reject() override;
    void closeEvent(QCloseEvent* e) override;

private:
    void Montar();
    void MontarDireita();
    void MontarBaixo();
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void LigarEventos();
    void HabilitarEdicao();
    void AplicarFonteDesenho();
    void DesenharTabs(bool inicial);
    bool Confirmar(const QString& fig, const QStringList& linhas);
    bool PedirFator(const QString& linha, double preset, float& valor);

    EstadoFchTra est_;
    bool ajustando_ = false;  // Form_Resize is setting the size itself
    bool fechando_ = false;
    bool compondo_ = false;  // a composition runs
    bool pendente_ = false;  // another was asked meanwhile
    // The last-exam and window-size files could not be read as the window opened: they are
    // not written over with what the window made up for them.
    bool ultNaoLido_ = false;
    bool sizNaoLido_ = false;
};

}  // namespace lumeno
