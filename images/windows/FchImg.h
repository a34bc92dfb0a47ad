#pragma once
// The image record window "Ficha de Imagens": the current patient's 100 images in five
// groups of 20 thumbnails, each with its name box and date box; images reordered by
// dragging, deleted, exported, and the windows opened for one image or the whole patient.
// Thumbnails are read lazily: a group shows its selected image, a click or "Ver Todos"
// the others; which images exist and which have a report comes from the files on disk.
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "images/data/image_config.h"
#include "images/data/image_register.h"
#include "kit/controls.h"
#include "platform/pictures/leitor_imagem.h"

namespace lumeno {

class Picbuf;

// --- Layout and thumbnail arithmetic (twips) -------------------------------------------------

inline constexpr double kAltTxN = 270;       // name and date boxes' height
inline constexpr double kLargTxN = 1500;     // name box width: kCarsCaixaNomeImg characters
inline constexpr double kLargTxD = 1200;     // date box width: a date of 10
inline constexpr double kLargMinFchImg = 9750;
inline constexpr double kAltMinFchImg = 6405;

// Where the 20 thumbnails and their boxes stand in a tab strip of the given size.
struct GeomFchImg {
    double t = 0, v = 0;            // thumbnail width and height
    double passoX = 0, passoY = 0;  // column and row pitch
    double offN = 0, offD = 0;      // name and date boxes' offsets from the thumbnail's left
    double PicLeft(int k) const;    // thumbnail k = 1..20
    double PicTop(int k) const;
    double TxNTop(int k) const { return PicTop(k) + v + 15; }
    double TxDTop(int k) const { return PicTop(k) + v - kAltTxN; }
    // The selection frame's size (the drop-target frame's too).
    double CursorWidth() const { return t + 45; }
    double CursorHeight() const { return v + 15 + kAltTxN + 45; }
};
GeomFchImg CalcGeomFchImg(double largTab, double altTab);

// The white margins, in pixels, that keep an image of w0 x h0 pixels in proportion inside a
// thumbnail of W1 x H1 twips.
struct MargensMiniatura {
    double h = 0, v = 0;
};
MargensMiniatura CalcMargens(double W1, double H1, int w0, int h0, float twX, float twY);

// The thumbnail picture of an image file: largPx x altPx white pixels with the image scaled
// into the margins. The header gives the full size (for the size check and the margins) and
// the decoder works at the smallest size that still fills the thumbnail. False, and a null
// picture, when the file gives no image; tamanho is the image's full size when known.
bool LerMiniatura(const QString& arquivo, double W1, double H1, QImage& figura, QSize& tamanho);
// How a thumbnail's picture of W1 x H1 twips is read, and its thumbnail from the picture read
// (img, null for none) and its full size: LerMiniatura in two halves, for pictures read side
// by side.
ComoLerImagem ComoMiniatura(double W1, double H1);
bool MontarMiniatura(const QImage& img, QSize tamanho, double W1, double H1, QImage& figura);

// The 100 print triples of the image print window: ParmInt(n) -1 when image n exists, else
// 0; ParmStr(n) its name as stored (15 characters); ParmLng(n) its date.
void PreencherParmImpressao(const ImgNomeData& dados, const std::array<int16_t, 101>& imgExi);

// Tests: told "Set" and "Reset" with the image number around each guarded thumbnail read.
inline std::function<void(const QString& acao, int16_t n)> EspiaGuardaFchImg;

// --- The thumbnail control -------------------------------------------------------------------

// A picture box that shows one picture over its back colour and reports the mouse in
// twips, as the window's thumbnails need.
class Miniatura : public PictureBox {
public:
    explicit Miniatura(QWidget* pai = nullptr);
    void SetFigura(const QImage& f);
    void LimparFigura() { SetFigura(QImage()); }
    bool TemFigura() const { return !figura_.isNull(); }
    const QImage& Figura() const { return figura_; }

    // button: 1 left, 2 right, 4 middle; x and y in twips from the control's corner.
    std::function<void(int botao, double x, double y)> MouseDown, MouseMove, MouseUp;
    std::function<void()> DblClick;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    QImage figura_;
    int botaoPreso_ = 0;
};

// --- The window --------------------------------------------------------------------------------

class FchImg : public Form {
public:
    // The patient RCadPac, editable as FrmEditavel says.
    explicit FchImg(QWidget* pai = nullptr);
    ~FchImg() override;

    static int16_t IPic(int n) { return static_cast<int16_t>(((n - 1) % 20) + 1); }
    void LerImag(int n);
    // The thumbnails of the pictures ns of the group shown, read side by side, each drawn as
    // it comes while the window serves the user.
    void LerImagens(const std::vector<int>& ns);
    // How many thumbnails asked for are still to come; whether any is.
    int MiniaturasPorVir() const { return lista_.EmCurso() ? static_cast<int>(pendentes_.size()) : 0; }
    bool LendoImagens() const { return lista_.EmCurso(); }
    void SelecionarImagem(int k);
    void TrocGrupo(int g);
    void UpdIMGEXI(int n);
    void UpdLAUEXI(int n);
    void UpdBackColorImg(int n);
    void UpdFlagLaudo(int n);

    void TxN_Change(int k);
    void TxD_Change(int k);
    void CkData_Click();
    void Pic_MouseDown(int k, int botao, double x, double y);
    void Pic_MouseMove(int k, int botao, double x, double y);
    void Pic_MouseUp(int k, int botao, double x, double y);
    void Pic_Click(int k);
    void Pic_DblClick(int k);
    void SwapImagens(int img0, int img1, bool nomDat);
    void TeclaDel();
    void Excluir_Click();
    void Exportar_Click();
    void Laudo_Click();
    void Editar_Click();
    void Im_Click();
    void Sequencia_Click();
    void VerTodos_Click();
    void Ok_Click();

    void Form_KeyDown(int& keyCode, int& shift) override;
    void Form_KeyPress(int& keyAscii) override;

    // Controls, by their names (index 1..20 for the arrays).
    PictureBox* PicTab = nullptr;
    std::array<Miniatura*, 21> Pic{};
    std::array<TextBox*, 21> TxN{};
    std::array<TextBox*, 21> TxD{};
    Label* Cursor = nullptr;
    Label* ShSwap = nullptr;
    Picbuf* Foto0 = nullptr;
    Picbuf* Foto1 = nullptr;
    Frame *Fr1 = nullptr, *Fr2 = nullptr, *Fr3 = nullptr, *Fr4 = nullptr, *Fr5 = nullptr, *Fr6 = nullptr;
    CommandButton *VerTodos = nullptr, *Editar = nullptr, *Laudo = nullptr, *Excluir = nullptr;
    CommandButton *Importar = nullptr, *Exportar = nullptr, *EnviarEmail = nullptr, *Sequencia = nullptr;
    CommandButton *Ok = nullptr, *Im = nullptr, *Aj = nullptr;
    CheckBox* CkData = nullptr;

    // The window's state.
    CnfImg Cnf;
    ImgNomeData Dados;
    std::array<int16_t, 101> IMGEXI{};
    std::array<int16_t, 101> LAUEXI{};
    int GrupoAtual = 1;
    int BaseGrupo = 0;
    int ImagSel = 1;
    int PicSel = 1;
    QStringList TitGrupo;
    int DragBotao = 0, DragOrigem = 0, DragDestino = 0;
    bool LerPendente = false;
    bool Editavel() const { return editavel_; }
    const GeomFchImg& Geom() const { return geom_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void reject() override;

private:
    void Montar();
    void Form_Load();
    void Form_Resize();
    void LoadControls();
    void PosicionarControles();
    void MostrarNome(int n);
    void MostrarData(int n);
    bool SwapArquivos(const QString& arq0, const QString& arq1, std::vector<std::pair<QString, QString>>& feitas);
    void ExcluirFaixa(int de, int ate);
    void AbrirJanelaImg(const QString& nome);
    void GravarCnfData();
    void TerminarLeitura();

    GeomFchImg geom_;
    // The pictures asked for and not drawn yet; the list reading them; the pointer it shows.
    std::vector<int> pendentes_;
    ListaImagens lista_;
    int ponteiro_ = 0;
    bool editavel_ = false;
    bool fechando_ = false;
    bool montado_ = false;
    bool cnfDataLida_ = false;  // FCHIMG.CNF read whole (or missing): written back at the close
    bool redimensionando_ = false;
};

}  // namespace lumeno
