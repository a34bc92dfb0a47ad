// The image report window: its controls, the load and first activation, the layout that
// follows every size change, the keys, the closing and the report text's handling.
#include "imagereport/windows/FchImg4.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "base/cursor.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/translation.h"
#include "imagereport/windows/FchImg4Procurar.h"
#include "kit/button_faces.h"
#include "kit/control_helpers.h"
#include "kit/form_registry.h"
#include "kit/form_setup.h"
#include "kit/masks.h"
#include "kit/modal.h"
#include "kit/positions.h"
#include "kit/utils.h"
#include "platform/controle_texto.h"
#include "platform/metrics.h"
#include "platform/pictures/picbuf.h"
#include "platform/sysinfo.h"
#include "register/data/patient_folders.h"
#include "report/engine/relat.h"

namespace lumeno {

namespace {

// Width in twips of the button column's frames; Form_Resize also counts it into the window's
// minimum width.
constexpr double kLargFrBt = 1365;
constexpr int32_t kFundoPic = 0xE0E0E0;

// A control of the window at its design place (twips) inside pai.
template <class T>
T* Criar(Form& f, const char* nome, QWidget* pai, double l, double t, double w, double h, int index = -1) {
    // An index of -1 stands for a control that is not part of a numbered group.
    T* c = f.Novo<T>(QString::fromLatin1(nome), index, pai);
    c->Move(l, t, w, h);
    return c;
}

CommandButton* Botao(Form& f, const char* nome, QWidget* pai, double l, double t, double w, double h,
                     const QString& caption, int index = -1) {
    auto* b = Criar<CommandButton>(f, nome, pai, l, t, w, h, index);
    b->SetCaption(caption);
    return b;
}

// A ribbon: a two-state button; its face is a picture, not a caption.
CommandButton* Fita(Form& f, const char* nome, QWidget* pai, double l, double t, double w, double h, int index = -1) {
    auto* b = Criar<CommandButton>(f, nome, pai, l, t, w, h, index);
    b->setCheckable(true);
    b->setProperty("ribbon", true);
    return b;
}

void Dica(Controle* c, const char* texto) {
    if (QWidget* w = c->Widget()) w->setToolTip(TradTxtFrm(U(texto)));
}

}  // namespace

// The order matters: Montar creates the controls that Form_Load fills, CarregarImagem gives the
// picture size that the caption shows, and Form_Resize lays out what is there by then. Size
// changes before montado_ is set are ignored by resizeEvent, since the controls may not exist yet.
FchImg4::FchImg4(QWidget* pai) : Form("FchImg4", pai) {
    RetomarLeitorImagens();
    setWindowTitle(U("Laudo da Imagem"));
    // Sizable and maximisable, never minimised.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    BorderStyle = 2;
    SetWidth(9225);
    SetHeight(8700);
    // With a zero interval and a single shot, several scroll changes in one turn of the event loop
    // end in one MontImagemTela.
    recompor_ = new QTimer(this);
    recompor_->setSingleShot(true);
    recompor_->setInterval(0);
    connect(recompor_, &QTimer::timeout, this, [this] { MontImagemTela(); });
    Montar();
    Form_Load();
    montado_ = true;
    // The first activation's picture and fit to it come before the window shows, so that it
    // opens at its size and place.
    CarregarImagem();
    AtualizarCaption();
    Form_Resize();
    ShowAll_Click();
}

FchImg4::~FchImg4() = default;

// --- Controls ---------------------------------------------------------------------------------

void FchImg4::Montar() {
    // Both building steps come before LigarEventos, which dereferences the controls they create.
    MontarBotoes();
    MontarImagem();
    FrTxt = Criar<Frame>(*this, "FrTxt", this, 60, 5280, 8000, 3300);
    FrTxt->SetCaption("");
    Txt = new ControleTexto(FrTxt);
    Txt->setObjectName("Txt");
    Txt->setGeometry(4, 8, 520, 200);
    TxEml = new ControleTexto(FrTxt);
    TxEml->setObjectName("TxEml");
    TxEml->setVisible(false);
    // A hidden drawing surface: Form_Load measures the report font on it and DesenharFaces paints
    // the ribbon faces there.
    Temp = Criar<PictureBox>(*this, "Temp", this, 0, 0, 345, 300);
    Temp->SetVisible(false);
    LigarEventos();
}

// Builds the column of seven frames and the buttons inside them. The tops and heights here are
// final, while the left edge of 7800 is provisional, as Form_Resize moves every frame to the
// window's right side.
void FchImg4::MontarBotoes() {
    static const double kTopo[7] = {0, 465, 2895, 3330, 5130, 6225, 6660};
    static const double kAlt[7] = {480, 2445, 435, 1800, 1140, 480, 1800};
    for (int i = 0; i < 7; ++i) {
        const QByteArray nome = "FrBt" + QByteArray::number(i);
        FrBt[i] = Criar<Frame>(*this, nome.constData(), this, 7800, kTopo[i], kLargFrBt, kAlt[i]);
        FrBt[i]->SetCaption("");
    }
    CntBtDpi = Botao(*this, "CntBtDpi", FrBt[0], 60, 120, 1245, 300, UpdBtDpi(DpiPadrao));

    // The annotation kinds in TipoRab order, and the colours offered for them.
    static const Figura kTipoRab[8] = {Figura::Seta,  Figura::Circulo, Figura::Texto,    Figura::Cota,
                                       Figura::Regua, Figura::Angulo,  Figura::Implante, Figura::Poligonal};
    static const Qt::GlobalColor kCorRab[8] = {Qt::black, Qt::white,  Qt::red,  Qt::green,
                                               Qt::blue,  Qt::yellow, Qt::cyan, Qt::magenta};
    for (int i = 1; i <= 8; ++i) {
        // Four to a row: button 6 falls in column 1 of row 1, at left 375 and top 480.
        IncluirRab[i] = Fita(*this, "IncluirRab", FrBt[1], 60 + ((i - 1) % 4) * 315, 150 + ((i - 1) / 4) * 330, 300,
                             315, i);
        // Controls are numbered from 1 and the picture table from 0, hence i - 1.
        PorFigura(*IncluirRab[i], kTipoRab[i - 1]);
    }
    DelRab = Botao(*this, "DelRab", FrBt[1], 60, 855, 615, 330, "");
    Dica(DelRab, "Excluir a Indicação selecionada");
    PorFigura(*DelRab, Figura::Excluir);
    BtZoom = Fita(*this, "BtZoom", FrBt[1], 690, 855, 615, 330);
    Dica(BtZoom, "Mostrar janela de zoom");
    PorFigura(*BtZoom, Figura::Zoom);
    for (int i = 1; i <= 8; ++i) {
        SetCorRab[i] = Criar<CommandButton>(*this, "SetCorRab", FrBt[1], 60 + ((i - 1) % 4) * 315,
                                            1260 + ((i - 1) / 4) * 330, 300, 315, i);
        PorFigura(*SetCorRab[i], Figura::Cor, kCorRab[i - 1]);
    }
    PaDim = Criar<Panel>(*this, "PaDim", FrBt[1], 60, 1965, 1245, 420);
    PaDim->setFrameShape(QFrame::Panel);

    // The empty first entry lets the table share the buttons' numbering from 1.
    static const char* kTipoDica[4] = {"", "Definir o texto selecionado como NEGRITO",
                                       "Definir o texto selecionado como ITÁLICO",
                                       "Definir o texto selecionado como SUBLINHADO"};
    for (int i = 1; i <= 3; ++i) {
        // Created without a face; DesenharFaces draws the letters once the fonts can be set on
        // Temp.
        Tipo[i] = Fita(*this, "Tipo", FrBt[2], 60 + (i - 1) * 420, 90, 405, 300, i);
        Dica(Tipo[i], kTipoDica[i]);
    }
    static const char* kClipDica[4] = {"", "Recortar texto selecionado para a Área de Transferência",
                                       "Copiar texto selecionado para a Área de Transferência",
                                       "Colar texto da Área de Transferência"};
    static const Figura kClipFigura[3] = {Figura::Recortar, Figura::Copiar, Figura::Colar};
    for (int i = 1; i <= 3; ++i) {
        BtClip[i] = Botao(*this, "BtClip", FrBt[3], 60 + (i - 1) * 420, 120, 405, 330, "", i);
        Dica(BtClip[i], kClipDica[i]);
        PorFigura(*BtClip[i], kClipFigura[i - 1]);
    }
    Procur = Botao(*this, "Procur", FrBt[3], 60, 540, 1245, 330, "Procurar");
    Dica(Procur, "Procurar uma palavra no texto");
    Substituir = Botao(*this, "Substituir", FrBt[3], 60, 900, 1245, 330, "Substituir");

    Padrao[0] = Botao(*this, "Padrao", FrBt[4], 60, 120, 1245, 300, U("Ler Padrão"), 0);
    Padrao[1] = Botao(*this, "Padrao", FrBt[4], 60, 450, 1245, 300, U("Grv Padrão"), 1);
    Frases = Botao(*this, "Frases", FrBt[4], 60, 780, 1245, 300, "Frases");
    Excluir = Botao(*this, "Excluir", FrBt[5], 60, 120, 1245, 300, "Excluir");

    Ok = Botao(*this, "Ok", FrBt[6], 60, 120, 1245, 300, "OK");
    Ca = Botao(*this, "Ca", FrBt[6], 60, 450, 1245, 300, "Cancelar");
    Im = Botao(*this, "Im", FrBt[6], 60, 780, 1245, 300, "Imprimir");
    Email = Botao(*this, "Email", FrBt[6], 60, 1110, 1245, 300, "E-mail");
    Aj = Botao(*this, "Aj", FrBt[6], 60, 1440, 1245, 300, "Ajuda");
}

// Nests the picture area: FrImg holds PaFoto and the scroll bars, PaFoto holds the visible box Pic
// and two hidden buffers, and the zoom panel sits inside Pic. The panel's coordinates are
// therefore relative to Pic, which eventFilter relies on when it maps a drop.
void FchImg4::MontarImagem() {
    FrImg = Criar<Frame>(*this, "FrImg", this, 60, 0, 7680, 5220);
    FrImg->SetCaption("");
    PaFoto = Criar<Panel>(*this, "PaFoto", FrImg, 60, 120, 7305, 4785);
    PaFoto->setFrameShape(QFrame::Panel);
    Foto = new Picbuf(PaFoto);
    Foto->setObjectName("Foto");
    Foto->BackColor = CorVB(kFundoPic);
    Foto->setVisible(false);
    FotoBak = new Picbuf(PaFoto);
    FotoBak->setObjectName("FotoBak");
    FotoBak->setVisible(false);
    Pic = Criar<CaixaPonteiro>(*this, "Pic", PaFoto, 45, 45, 7215, 4695);
    Pic->BorderStyle = 0;
    Pic->SetBackColor(kFundoPic);
    Pic->Sup().BackColor = kFundoPic;
    CntPaZoom = Criar<Panel>(*this, "CntPaZoom", Pic, 150, 135, 2565, 2280);
    CntPaZoom->SetCaption("Zoom");
    CntPaZoom->setFrameShape(QFrame::Panel);
    CntPaZoom->setAutoFillBackground(true);
    // Without tracking Qt reports moves only while a button is held, and eventFilter needs those
    // made with none pressed.
    CntPaZoom->setMouseTracking(true);
    CntPaZoom->installEventFilter(this);
    CntDecFator = Botao(*this, "CntDecFator", CntPaZoom, 60, 30, 360, 285, "-");
    CntPaFator = Criar<Panel>(*this, "CntPaFator", CntPaZoom, 450, 30, 720, 285);
    CntPaFator->setAlignment(Qt::AlignCenter);
    CntIncFator = Botao(*this, "CntIncFator", CntPaZoom, 1200, 30, 360, 285, "+");
    CntBtTam[0] = Botao(*this, "CntBtTam", CntPaZoom, 1620, 30, 420, 285, "<", 0);
    CntBtTam[1] = Botao(*this, "CntBtTam", CntPaZoom, 2070, 30, 420, 285, ">", 1);
    PicZoom = Criar<PictureBox>(*this, "PicZoom", CntPaZoom, 60, 345, 2445, 1890);
    PicZoom->BorderStyle = 0;
    Hsc = Criar<BarraRolagem>(*this, "Hsc", FrImg, 60, 4905, 7290, 255);
    Vsc = Criar<BarraRolagem>(*this, "Vsc", FrImg, 7365, 120, 255, 4770);
    Vsc->setOrientation(Qt::Vertical);
    // The picture follows a scroll step when it ends, not the thumb while it is dragged.
    Hsc->setTracking(false);
    Vsc->setTracking(false);
    ShowAll = Botao(*this, "ShowAll", FrImg, 7365, 4905, 255, 255, "");
    Dica(ShowAll, "Ajustar tamanho da Janela conforme a Imagem");
    PorFigura(*ShowAll, Figura::AjustarJanela);
    // The strip between picture and text that the user drags; Form_Resize places it at the
    // boundary.
    PicDrag = Criar<CaixaPonteiro>(*this, "PicDrag", this, 75, 5220, 7950, 75);
    PicDrag->BorderStyle = 0;
    PicDrag->SetBackColor(0x0000FF);
    PicDrag->Sup().BackColor = 0x0000FF;
    PicDrag->Cls();
    PicDrag->setCursor(Qt::SizeVerCursor);
}

void FchImg4::LigarEventos() {
    Ok->Click = [this] { Ok_Click(); };
    Ca->Click = [this] { Ca_Click(); };
    Aj->Click = [this] { Aj_Click(); };
    Im->Click = [this] { Im_Click(); };
    Email->Click = [this] { Email_Click(); };
    ShowAll->Click = [this] { ShowAll_Click(); };
    BtZoom->Click = [this] { BtZoom_Click(); };
    CntDecFator->Click = [this] { CntDecFator_Click(); };
    CntIncFator->Click = [this] { CntIncFator_Click(); };
    CntBtTam[0]->Click = [this] { CntBtTam_Click(0); };
    CntBtTam[1]->Click = [this] { CntBtTam_Click(1); };
    BtClip[2]->Click = [this] { BtClip_Click(2); };
    Procur->Click = [this] { Procur_Click(); };
    // Scroll changes only ask for a new picture; PedirComposicao joins them into one.
    Hsc->Change = [this] { PedirComposicao(); };
    Vsc->Change = [this] { PedirComposicao(); };
    Pic->MouseMove = [this](int, int, double x, double y) { Pic_MouseMove(x, y); };
    // Valid because MontarImagem created PicDrag as a CaixaPonteiro.
    auto* drag = static_cast<CaixaPonteiro*>(PicDrag);
    drag->MouseDown = [this](int, int, double, double y) { PicDrag_MouseDown(y); };
    drag->MouseMove = [this](int, int, double, double y) { PicDrag_MouseMove(y); };
    drag->MouseUp = [this](int, int, double, double) { PicDrag_MouseUp(); };
    // Both signals are needed: the caret can move without a selection, and a selection can change
    // while the caret stays put.
    connect(Txt, &QTextEdit::cursorPositionChanged, this, [this] { Txt_PosChange(); });
    connect(Txt, &QTextEdit::selectionChanged, this, [this] { Txt_PosChange(); });
}

// --- Load and activation ------------------------------------------------------------------------

void FchImg4::Form_Load() {
    // The image number, name and date arrive in these globals, so the caller must fill them before
    // constructing the window, as the constructor runs this method.
    est_.NumImgLaudo = ParmInt[0];
    est_.NomeImgLaudo = ParmStr[1];
    est_.DataImgLaudo = ParmLng[2];
    // Share of the client height given to the picture: with 8000 twips the text starts near 4800.
    est_.FracImagem = 0.6f;
    est_.Laudo.DpiLaudo = DpiPadrao;
    BtZoom->setChecked(false);
    CntPaZoom->SetVisible(false);
    InitForm(*this);
    if (auto* dono = dynamic_cast<Form*>(parentWidget())) CentrarForm(*dono, *this);

    // The text area is as wide as 81 letters of the report font, whatever the window's width.
    setFont(QFont(FonteUsavel("Courier New"), 9));
    Surface& t = Temp->Sup();
    // Default scale, so that TextWidth below answers in twips.
    t.ScaleDefault();
    t.FontName = "Courier New";
    t.FontSize = 9;
    Txt->setMinimumWidth(0);
    // Courier New is monospaced, so one letter stands for all: at 108 twips it gives 8748 + 420 =
    // 9168.
    const double largTxt = 81 * t.TextWidth("A") + 420;
    Txt->setFixedWidth(Px(largTxt));
    HookInitEditorTxt(Txt);
    FrTxt->SetWidth(largTxt + 135);
    // Must follow the measurement, because it leaves Temp with another font.
    DesenharFaces();

    // The tools that would change the report are switched off. Copy, search, zoom, printing,
    // e-mail, help and Cancel are not in these lists.
    HabilitarFaixa(false, *IncluirRab[1], *IncluirRab[8]);
    HabilitarFaixa(false, *SetCorRab[1], *SetCorRab[8]);
    HabilitarCtls(false, Tipo[1], Tipo[2], Tipo[3]);
    HabilitarCtls(false, BtClip[1], BtClip[3], Substituir, Padrao[0], Padrao[1]);
    // Disabling Ok blocks only its button; the Esc key still reaches Ok_Click through
    // Form_KeyDown.
    HabilitarCtls(false, Excluir, Ok, DelRab, CntBtDpi, Frases);
    SetTxtEditavel(0, Txt);
    // Read only, yet the caret moves and selects by keyboard.
    Txt->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    est_.AltImagemImpressa = 8;

    LerLaudo(est_.Laudo, RCadPac, est_.NumImgLaudo, *Txt);
    // MontarBotoes wrote the caption with DpiPadrao; LerLaudo may have brought another resolution.
    CntBtDpi->SetCaption(UpdBtDpi(est_.Laudo.DpiLaudo));
    // Selects the whole text so that the font set next applies to all of it and matches the width
    // measured above.
    Txt->SetSelStart(0);
    Txt->SetSelLength(static_cast<int>(Txt->Texto().size()));
    Txt->SetFonteSel("Courier New");
    Txt->SetTamFonteSel(9);

    for (int i = 1; i <= 8; ++i) Dica(SetCorRab[i], "Definir a cor da Indicação/Texto selecionado");
    est_.Rab.FonteRab = "Arial";
    est_.Rab.TamFonteRab = 10;
    for (BarraRolagem* b : {Hsc, Vsc}) {
        b->setMinimum(0);
        b->setSingleStep(50);
        b->setPageStep(300);
    }
    PaDim->SetCaption("");
    CntPaFator->SetCaption(FormatarNumeroMascara(2.0, 1) + "x");
    CntPaFator->SetEnabled(false);
    PicZoom->SetEnabled(false);
    TxEml->setVisible(false);
    // While this is true changeEvent ignores activations; the timer started by showEvent runs the
    // first one.
    est_.PrimAtivacao = true;
}

// The faces of the format ribbons: B, I and U drawn on Temp.
void FchImg4::DesenharFaces() {
    static const char* kLetra[4] = {"", "B", "I", "U"};
    Surface& s = Temp->Sup();
    for (int i = 1; i <= 3; ++i) {
        // The background is set before Cls so that clearing fills the box with the window's own
        // colour.
        s.BackColor = CorDeQColor(palette().color(QPalette::Window));
        s.Cls();
        s.ScaleDefault();
        s.FontName = "Arial";
        s.FontSize = 10;
        s.FontBold = i == 1;
        s.FontItalic = i == 2;
        s.FontUnderline = i == 3;
        // Centred, then moved 30 twips to the left.
        s.SetCurrentX((Temp->Width() - s.TextWidth(kLetra[i])) / 2 - 30);
        s.SetCurrentY(0);
        s.Print(kLetra[i]);
        // The pixmap takes its own copy of the image, so the same box can be cleared and reused
        // for the next letter.
        Tipo[i]->setIcon(QIcon(QPixmap::fromImage(Temp->Imagem())));
        s.Cls();
    }
}

void FchImg4::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    // The first showing is the first activation.
    QTimer::singleShot(0, this, [this] {
        // Tested when the timer fires, because a window can be shown more than once and only the
        // first time counts.
        if (est_.PrimAtivacao) Form_Activate();
    });
}

void FchImg4::changeEvent(QEvent* e) {
    Form::changeEvent(e);
    // Every later activation reads the window's texts again and resets the pointer.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !est_.PrimAtivacao) Form_Activate();
}

// Empties FotoBak before looking for the file, so a missing or unreadable picture leaves none
// behind instead of the previous one. FotoBak keeps the loaded picture hidden; Pic is what the
// user sees.
void FchImg4::CarregarImagem() {
    const QString arq = GetArqPac(RCadPac, est_.NumImgLaudo, "JPG");
    FotoBak->ClearImage();
    if (!Filexist(arq)) return;
    FotoBak->Filename = arq;
    // A picture that cannot be read, or one past the sides the view handles, shows as none.
    if (!FotoBak->Load()) {
        FotoBak->ClearImage();
        return;
    }
    FotoBak->setVisible(false);
    Foto->setVisible(false);
    Pic->SetVisible(true);
    // On a 256-colour display the picture is brought to exactly 8 bits: deeper ones are reduced,
    // shallower ones raised.
    if (NumCores() == 256) {
        if (FotoBak->ColorDepth() > 8) FotoBak->ReduceColors(256);
        else if (FotoBak->ColorDepth() < 8) FotoBak->RaiseTo8Bits();
    }
}

// Takes the dimensions from FotoBak, so it has to run after CarregarImagem.
void FchImg4::AtualizarCaption() {
    QString cap = TradTxtFrm(U("Laudo - Nome da Imagem: ")) + RTrimBr(est_.NomeImgLaudo) + "  " +
                  TradTxtFrm(U("Dimensão: ")) + StrInt(static_cast<int16_t>(FotoBak->Width())) + "x" +
                  StrInt(static_cast<int16_t>(FotoBak->Height())) + " pixels";
    setWindowTitle(cap);
    UpdCaptionConsulta(*this);
}

void FchImg4::Form_Activate() {
    // Cleared first; from here on changeEvent handles every activation.
    est_.PrimAtivacao = false;
    LerTradForm(objectName());
    CursorPadrao();
}

// --- Layout ---------------------------------------------------------------------------------------

void FchImg4::resizeEvent(QResizeEvent* e) {
    Form::resizeEvent(e);
    // The second flag keeps out the resize events that Form_Resize causes by correcting the
    // window's own size.
    if (montado_ && !ajustando_) Form_Resize();
}

// Works in two stages: a window in its normal state first gets its size and place corrected, then
// all controls are laid out from the resulting client area. The layout goes from the outside in,
// each step reading positions set by earlier ones, so the moves can't be freely reordered.
void FchImg4::Form_Resize() {
    // A margin of four pixels in twips: 60 where a pixel is 15 twips.
    const double m = std::round(4 * TwipsX);
    float W = 0, H = 0;
    if (WindowState() == 0 && !isMaximized()) {
        // Never so narrow that the text frame reaches under the button column, nor so low that
        // the column's last frame reaches below the client area.
        GetAreaUtil(*this, W, H);
        // The last term is the window border, outer width less client width, since the minimum is
        // compared with the outer size.
        const double minLarg = FrTxt->Width() + kLargFrBt + 3 * m + (Width() - W);
        const Frame* ultimo = FrBt[6];
        const double minAlt = ultimo->Top() + ultimo->Height() + m + (Height() - H);
        double w = std::max({Width(), 717.0 * TwipsX, minLarg});
        double h = std::max({Height(), 570.0 * TwipsY, minAlt});
        // The frame stays within the screen's area for windows.
        const QRectF a = AreaTela();
        // Applied after the minimums, so on a small screen the screen's limit wins.
        w = std::min(w, a.width());
        h = std::min(h, a.height());
        // Pulls the window back from the right edge first and from the left last; if both can't
        // hold, the left edge stays visible.
        const double l = std::max(a.left(), std::min(Left(), a.right() - w));
        const double t = std::max(a.top(), std::min(Top(), a.bottom() - h));
        // A window not placed yet is centred when it shows.
        const bool mover = (l != Left() || t != Top()) && (Colocada() || isVisible());
        if (w != Width() || h != Height() || mover) {
            // Move and SetWidth raise resizeEvent, which would enter this method again before the
            // layout below is done.
            ajustando_ = true;
            if (mover) {
                Move(l, t, w, h);
            } else {
                SetWidth(w);
                SetHeight(h);
            }
            if (isVisible()) ManterNaTela();
            ajustando_ = false;
        }
    }
    // Measured again, because the correction above may have changed the client area.
    GetAreaUtil(*this, W, H);
    // The horizontal bar's height is also the room kept for the vertical bar.
    const double b = std::round(Hsc->Height());
    const double x = std::round(W - m - FrBt[1]->Width());
    for (Frame* f : FrBt) f->SetLeft(x);
    // Boundary between picture and text; the drag strip and the text frame both start here.
    const double topoTxt = est_.FracImagem * H;
    PicDrag->Move(FrTxt->Left() + 15, topoTxt, FrTxt->Width() - 30, PicDrag->Height());
    FrTxt->Move(m, topoTxt, FrTxt->Width(), std::max(H - topoTxt - m, 300.0));
    Txt->setFixedHeight(std::max(1, Px(FrTxt->Height() - 165)));
    Txt->move(4, 8);
    // Ends where the text frame begins, so FrTxt has to be moved first. The lower limits here and
    // below keep sizes positive in a very small window.
    FrImg->Move(m, 0, std::max(x - m - m, 600.0), FrTxt->Top());
    PaFoto->Move(60, 120, std::max(FrImg->Width() - 2 * 60 - b, 180.0),
                 std::max(FrImg->Height() - 120 - 60 - b, 180.0));
    Hsc->Move(PaFoto->Left(), PaFoto->Height() + PaFoto->Top(), PaFoto->Width() - 15, Hsc->Height());
    Vsc->Move(PaFoto->Width() + PaFoto->Left(), PaFoto->Top(), Vsc->Width(), PaFoto->Height() - 15);
    ShowAll->Move(Vsc->Left(), Hsc->Top(), Vsc->Width(), Hsc->Height());
    // Foto and Pic cover the same rectangle, 45 twips inside the panel.
    Foto->MoveTw(45, 45, PaFoto->Width() - 90, PaFoto->Height() - 90);
    Pic->Move(45, 45, PaFoto->Width() - 90, PaFoto->Height() - 90);
    // Whole pixels as the picture box has them, so the scale spans it exactly.
    FotoBak->ViewWidth = Px(Foto->WidthTw(), TwipsX);
    FotoBak->ViewHeight = Px(Foto->HeightTw(), TwipsY);
    // The strip overlaps the text frame's top edge and must lie above it to receive the mouse.
    PicDrag->raise();
    // The bars are updated before composing, as the new view size changes how far the picture can
    // scroll.
    UpdBarrasRolagem();
    MontImagemTela();
}

// --- Keys and closing ------------------------------------------------------------------------------

bool FchImg4::TeclaDoTexto(int keyCode) const {
    // Page Up, Page Down, End, Home, Up and Down. Left (37) and Right (39) are not listed, so
    // Txt_KeyDown drops them.
    switch (keyCode) {
    case 33: case 34: case 35: case 36: case 38: case 40: return true;
    default: return false;
    }
}

void FchImg4::Form_KeyDown(int& keyCode, int& shift) {
    // Remembers Ctrl+Enter (shift 2, key 13) for the Form_KeyPress that follows, which receives
    // only the character.
    ctrlEnter_ = shift == 2 && keyCode == 13;
    if (TeclaUtil(keyCode, shift, {.Esc = [this] { Ok_Click(); }, .Calculadora = false})) return;
    // Shift state and key in one number: Alt is 4 and Z is 90, giving 4090. This toggles the zoom
    // panel, and zeroing the key marks it as used.
    if (shift * 1000 + keyCode == 4090) {
        keyCode = 0;
        CntPaZoom->SetVisible(!CntPaZoom->Visible());
        // The panel gets its content painted when it appears, without waiting for a mouse move.
        if (CntPaZoom->Visible()) PicZoom_Paint();
        return;
    }
    if (QApplication::focusWidget() == Txt) Txt_KeyDown(keyCode, shift);
}

void FchImg4::Txt_KeyDown(int& keyCode, int& shift) {
    // The text moves through it and selects; nothing else of the keyboard reaches it.
    if (!TeclaDoTexto(keyCode)) {
        // Zero in both tells the caller that the key is consumed; Ctrl with C (2 and 67) ends here
        // as well.
        keyCode = 0;
        shift = 0;
    }
}

// No typed character gets into the report text.
void FchImg4::Txt_KeyPress(int& keyAscii) { keyAscii = 0; }

void FchImg4::Form_KeyPress(int& keyAscii) {
    // Ctrl+Enter gives a line feed, which is never typed.
    if (keyAscii == 10 || (ctrlEnter_ && keyAscii == 13)) keyAscii = 0;
    // Cleared after one use, so a later plain Enter isn't taken for Ctrl+Enter.
    ctrlEnter_ = false;
    if (QApplication::focusWidget() == Txt) Txt_KeyPress(keyAscii);
}

void FchImg4::Ok_Click() {
    // The window's hourglass lasts until it has closed.
    Ampulheta ampulheta;
    accept();
}

void FchImg4::Ca_Click() {
    // The hourglass object lives until the method returns, so it covers the whole closing.
    Ampulheta ampulheta;
    reject();
}

void FchImg4::closeEvent(QCloseEvent* e) {
    Ampulheta ampulheta;
    Form::closeEvent(e);
}

void FchImg4::Aj_Click() { AjudaForm(0); }

// --- Text --------------------------------------------------------------------------------------------

void FchImg4::Txt_PosChange() {
    // Only the value 1 presses a ribbon; any other answer for the selection leaves it up.
    Tipo[1]->setChecked(Txt->Negrito() == 1);
    Tipo[2]->setChecked(Txt->Italico() == 1);
    Tipo[3]->setChecked(Txt->Sublinhado() == 1);
}

void FchImg4::BtClip_Click(int index) {
    // Only Copy acts; LigarEventos connects no other button of this group.
    if (index != 2) return;
    Txt->setFocus();
    if (QClipboard* c = QGuiApplication::clipboard()) {
        // Cleared even when nothing is selected, so Copy without a selection leaves the clipboard
        // empty.
        c->clear();
        if (Txt->SelLength() > 0) Txt->copy();
    }
}

void FchImg4::Procur_Click() {
    ProcurarLaudo dlg(*Txt, this);
    // The dialog lives on this method's stack, so the pointer is valid only while AbrirModal runs
    // and is reset right after.
    procura_ = &dlg;
    AbrirModal(dlg);
    procura_ = nullptr;
}

// Handles the mouse on the zoom panel only; other objects go straight to the base class. Moves
// without a button feed the panel, and a release is treated as the end of a drag.
bool FchImg4::eventFilter(QObject* obj, QEvent* ev) {
    if (obj != CntPaZoom) return Form::eventFilter(obj, ev);
    // Cast before the type is known, so the pointer may be used only after a test for a mouse
    // event, as both branches do.
    auto* me = static_cast<QMouseEvent*>(ev);
    if (ev->type() == QEvent::MouseMove && me->buttons() == Qt::NoButton) {
        CntPaZoom_MouseMove(me->position().x() * TwipsX, me->position().y() * TwipsY);
    } else if (ev->type() == QEvent::MouseButtonRelease) {
        // The end of the panel's drag: dropped on itself or on the picture.
        const QPointF p = me->position();
        // The widget that was pressed also gets the release when the pointer has left it, so the
        // position can lie outside the panel.
        if (CntPaZoom->rect().contains(p.toPoint())) {
            CntPaZoom_DragDrop(p.x() * TwipsX, p.y() * TwipsY);
        } else {
            // From panel to picture box coordinates; DeDispX and DeDispY then turn pixels into the
            // units of Pic's scale. A release outside both does nothing.
            const QPointF q = CntPaZoom->mapTo(Pic, p);
            if (Pic->rect().contains(q.toPoint())) Pic_DragDrop(Pic->Sup().DeDispX(q.x()), Pic->Sup().DeDispY(q.y()));
        }
        // The release stops here wherever it fell, so the panel itself doesn't process it.
        return true;
    }
    return Form::eventFilter(obj, ev);
}

// Starting a timer that is already running restarts it, so repeated requests don't queue up.
void FchImg4::PedirComposicao() { recompor_->start(); }

}  // namespace lumeno
