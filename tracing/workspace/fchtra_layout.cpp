// The tracing window's controls at their design places, their events, and the layout that
// follows every size change: the image area and the tool and hint rows grow with the window,
// the right column keeps its width at the right edge.
#include <QGuiApplication>

#include "base/globals.h"
#include "base/numbers.h"
#include "base/text.h"
#include "kit/button_faces.h"
#include "kit/masks.h"
#include "platform/ebd.h"
#include "platform/metrics.h"
#include "tracing/workspace/FchTra.h"

namespace lumeno {
namespace {

// A control at its design place (twips) inside pai, with its caption.
template <class T>
T* Por(Form& f, const QString& nome, QWidget* pai, double l, double t, double w, double h,
       const QString& caption = QString(), int index = -1) {
    // Novo makes the control as a child of pai, so l, t, w and h count from pai's corner and not
    // from the window's. A null caption, the default, skips SetCaption and leaves the control as
    // it was made.
    T* c = f.Novo<T>(nome, index, pai);
    // Members of a control array share nome, so the index is appended to keep the object names
    // apart: BtContor with index 3 becomes "BtContor3". An index of -1 adds nothing.
    if (index >= 0) c->setObjectName(nome + QString::number(index));
    c->Move(l, t, w, h);
    if (!caption.isNull()) c->SetCaption(caption);
    return c;
}

// A control that gives no widget is passed over silently and simply has no tip.
void Dica(Controle* c, const char* texto) {
    if (auto* w = c->Widget()) w->setToolTip(U(texto));
}

// A ribbon: a button that stays pressed; only its tool tip is translated.
CommandButton* Fita(Form& f, const QString& nome, QWidget* pai, double l, double t, double w, double h, int index = -1) {
    // Being checkable, the button keeps its state between clicks, and handlers read it with
    // isChecked(), as the BtZoom one does. The null caption passed here means SetCaption is not
    // called for a ribbon.
    auto* b = Por<CommandButton>(f, nome, pai, l, t, w, h, QString(), index);
    b->setCheckable(true);
    b->setProperty("ribbon", true);
    return b;
}

}  // namespace

// Parents are made before their children, since each call needs the pointer of the one before. The
// places given here are the design's; Form_Resize later moves or stretches the frames, while most
// controls inside them keep their place relative to the frame. Qt stacks later siblings above
// earlier ones, so the order of creation also decides what covers what.
void FchTra::Montar() {
    // Image area.
    PaExt = Por<Frame>(*this, "PaExt", this, 45, 0, 8100, 4320, "");
    PaFoto = Por<Panel>(*this, "PaFoto", PaExt, 60, 150, 7710, 3840, "");
    Pic = Por<CaixaPonteiro>(*this, "Pic", PaFoto, 45, 45, 7620, 3750);
    // The zoom panel is a child of Pic, so it floats over the picture and is clipped to it. BtZoom
    // shows and hides it as a whole, PicZoom and the factor buttons included.
    CntPaZoom = Por<Panel>(*this, "CntPaZoom", Pic, 120, 120, 2640, 3030, "Zoom");
    CntPaZoom->setFrameShape(QFrame::Panel);
    BtAum = Por<CommandButton>(*this, "BtAum", CntPaZoom, 60, 60, 420, 300, "");
    BtDim = Por<CommandButton>(*this, "BtDim", CntPaZoom, 510, 60, 420, 300, "");
    DecFator = Por<CommandButton>(*this, "DecFator", CntPaZoom, 1110, 60, 360, 300, "");
    CntPaFator = Por<Panel>(*this, "CntPaFator", CntPaZoom, 1500, 60, 600, 300, "");
    IncFator = Por<CommandButton>(*this, "IncFator", CntPaZoom, 2130, 60, 360, 300, "");
    PorFigura(*BtAum, Figura::AumentarPainel);
    PorFigura(*BtDim, Figura::DiminuirPainel);
    PorFigura(*DecFator, Figura::DiminuirFator);
    PorFigura(*IncFator, Figura::AumentarFator);
    PicZoom = Por<PictureBox>(*this, "PicZoom", CntPaZoom, 120, 480, 2400, 2400);
    ImgLixo = Por<Label>(*this, "ImgLixo", Pic, 0, 0, 15, 15, "");
    ImgLixo->SetVisible(false);
    LbCur = Por<Label>(*this, "LbCur", Pic, 0, 0, 1000, 240, "Ponto Ref");
    LbCur->SetVisible(false);
    Hsc = Por<BarraRolagem>(*this, "Hsc", PaExt, 60, 4005, 7650, 255);
    Vsc = Por<BarraRolagem>(*this, "Vsc", PaExt, 7800, 150, 255, 3855);
    Vsc->setOrientation(Qt::Vertical);
    ShowAll = Por<CommandButton>(*this, "ShowAll", PaExt, 7800, 4005, 255, 255, "");
    Dica(ShowAll, "Ajustar tamanho da Janela conforme a Imagem");
    PorFigura(*ShowAll, Figura::AjustarJanela);
    PontoOrigemFoto = Por<Label>(*this, "PontoOrigemFoto", PaExt, 0, 0, 90, 90, "");
    PontoOrigemFoto->SetBackColor(0xFF);
    PontoOrigemFoto->SetVisible(false);

    // Tool row.
    PaAna = Por<Frame>(*this, "PaAna", this, 30, 4320, 3885, 465, "");
    LbAna = Por<Label>(*this, "LbAna", PaAna, 60, 150, 870, 240, U("Análise:"));
    CbAna = Por<ComboBox>(*this, "CbAna", PaAna, 960, 90, 2850, 315);
    PaBri = Por<Frame>(*this, "PaBri", this, 3975, 4320, 1740, 465, "");
    BrilhoMed = Por<CommandButton>(*this, "BrilhoMed", PaBri, 60, 120, 330, 270, "");
    Dica(BrilhoMed, "Definir Brilho com intensidade média");
    PorFigura(*BrilhoMed, Figura::BrilhoMedio);
    Brilho = Por<BarraRolagem>(*this, "Brilho", PaBri, 420, 135, 1290, 240);
    // Brightness and contrast share one scale of 0 to 100. An arrow click moves 2, so 50 clicks
    // run the whole range, and a page click moves 10.
    Brilho->setRange(0, 100);
    Brilho->setSingleStep(2);
    Brilho->setPageStep(10);
    PaCon = Por<Frame>(*this, "PaCon", this, 5760, 4320, 1650, 465, "");
    ContrasteMed = Por<CommandButton>(*this, "ContrasteMed", PaCon, 60, 120, 330, 270, "");
    Dica(ContrasteMed, "Definir Contraste com intensidade média");
    PorFigura(*ContrasteMed, Figura::ContrasteMedio);
    Contraste = Por<BarraRolagem>(*this, "Contraste", PaCon, 420, 135, 1200, 240);
    Contraste->setRange(0, 100);
    Contraste->setSingleStep(2);
    Contraste->setPageStep(10);
    PaNeg = Por<Frame>(*this, "PaNeg", this, 7440, 4320, 705, 465, "");
    Negativo = Fita(*this, "Negativo", PaNeg, 45, 90, 300, 330);
    Dica(Negativo, "Ver Imagem em negativo");
    PorFigura(*Negativo, Figura::Negativo);
    BtZoom = Fita(*this, "BtZoom", PaNeg, 360, 90, 300, 330);
    Dica(BtZoom, "Mostrar janela de zoom");
    PorFigura(*BtZoom, Figura::Zoom);

    MontarBaixo();
    MontarDireita();

    // Made after the image area and the rows, so it lies above PaExt, whose place it overlaps. It
    // fills its own background because otherwise the picture underneath would show between its
    // controls.
    PaMan = Por<Panel>(*this, "PaMan", this, 285, 780, 6090, 2565, "");
    PaMan->setFrameShape(QFrame::Panel);
    PaMan->setAutoFillBackground(true);
    EbdGrid = new Ebd(PaMan);
    EbdGrid->setObjectName("Ebd");
    ManOk = Por<CommandButton>(*this, "ManOk", PaMan, 4020, 2025, 1950, 300, "OK");

    PicRibbon = Por<PictureBox>(*this, "PicRibbon", this, 0, 0, 720, 570);
    PicRibbon->SetBackColor(0xC0C0C0);
    PicRibbon->SetVisible(false);
    // The multimedia control of the design: present, hidden, never playing.
    MMControl1 = Por<Label>(*this, "MMControl1", this, 0, 0, 15, 15, "");
    MMControl1->SetVisible(false);

    // The events come last: the handlers are attached to controls that must exist by then, and the
    // ranges and values set above go by without calling a handler wired there.
    LigarEventos();
}

// Builds the strip under the tool row: three pairs of a message frame on the left and a tool frame
// on the right, and FrVazio as a plain bar. The tops given here differ, but Form_Resize puts all
// of them at the same height, so they share one place and are meant to be seen one at a time.
void FchTra::MontarBaixo() {
    FrPts1 = Por<Frame>(*this, "FrPts1", this, 45, 4785, 5100, 765, "");
    LbPtsM = Por<Label>(*this, "LbPtsM", FrPts1, 45, 150, 5010, 570, "");
    LbPtsM->SetForeColor(0xFFFFFF);
    LbPtsM->SetBackColor(0xFF0000);
    LbPtsM->setWordWrap(true);
    FrPts2 = Por<Frame>(*this, "FrPts2", this, 5175, 4785, 2985, 765, "Pontos");
    PtDec = Por<CommandButton>(*this, "PtDec", FrPts2, 60, 180, 300, 300, "<");
    CbPt = Por<ComboBox>(*this, "CbPt", FrPts2, 390, 180, 1380, 315);
    PtInc = Por<CommandButton>(*this, "PtInc", FrPts2, 1800, 180, 300, 300, ">");
    Gaug = Por<Panel>(*this, "Gaug", FrPts2, 60, 510, 2040, 180, "");
    Gaug->setFrameShape(QFrame::Panel);
    CkPron = Por<CheckBox>(*this, "CkPron", FrPts2, 2130, 150, 825, 255, "Pronunciar");
    CkPron->SetEnabled(false);
    BtUndo = Por<CommandButton>(*this, "BtUndo", FrPts2, 2130, 420, 825, 300, "Desfazer");
    // Covers exactly the area of PtDec, CbPt, PtInc and Gaug: from 60 to 2100 across and from 180
    // to 690 down. Made after them and with a filled background, it hides them whenever it is
    // shown. If one of those controls moves, this rectangle must follow.
    PaPtB = Por<Panel>(*this, "PaPtB", FrPts2, 60, 180, 2040, 510, "");
    PaPtB->setAutoFillBackground(true);
    PaPtB->SetVisible(false);

    FrCon1 = Por<Frame>(*this, "FrCon1", this, 45, 5535, 4200, 765, "");
    LbConM = Por<Label>(*this, "LbConM", FrCon1, 45, 150, 4110, 570, "");
    LbConM->setWordWrap(true);
    FrCon2 = Por<Frame>(*this, "FrCon2", this, 4290, 5535, 3870, 765, "");
    // Five buttons of 720 twips with 30 between them: the fifth starts at 60 + 750 * 4 = 3060 and
    // ends at 3780, inside the frame's 3870.
    for (int i = 1; i <= 5; ++i) BtContor[i] = Fita(*this, "BtContor", FrCon2, 60 + 750.0 * (i - 1), 150, 720, 570, i);

    FrEst1 = Por<Frame>(*this, "FrEst1", this, 45, 6300, 2925, 765, "");
    LbEstM = Por<Label>(*this, "LbEstM", FrEst1, 45, 150, 2835, 570, "");
    LbEstM->setWordWrap(true);
    FrEst2 = Por<Frame>(*this, "FrEst2", this, 3030, 6300, 5115, 765, "");
    CbEst = Por<ComboBox>(*this, "CbEst", FrEst2, 60, 180, 1440, 315);
    // Two rows of six, filled from the left. Button 7 gives column 0 and row 1, so it stands at
    // 1530, 435, and button 12 ends at 3330, just before ConvertEstr at 3375. A wider button or a
    // seventh column would run into it.
    for (int i = 1; i <= 12; ++i)
        BtEstr[i] = Fita(*this, "BtEstr", FrEst2, 1530 + 300.0 * ((i - 1) % 6), 150 + 285.0 * ((i - 1) / 6), 300, 285, i);
    ConvertEstr = Por<CommandButton>(*this, "ConvertEstr", FrEst2, 3375, 150, 1680, 285, "Converter");
    InclEstrutura = Por<CommandButton>(*this, "InclEstrutura", FrEst2, 3375, 435, 1680, 285, "Incluir Estrutura");

    FrVazio = Por<Frame>(*this, "FrVazio", this, 45, 7110, 8100, 765, "");
    PaVazio = Por<Panel>(*this, "PaVazio", FrVazio, 60, 150, 7980, 540, "Barra de Ferramentas");
    PaVazio->setAlignment(Qt::AlignCenter);
}

// Builds the right column. Places inside the frames are final here, but the frames' left edges
// only hold until Form_Resize lines them up with the window's right edge.
void FchTra::MontarDireita() {
    PaExa = Por<Frame>(*this, "PaExa", this, 8190, 0, 2415, 2610, "");
    // PicTab lies under the rest of PaExa because it is made first. The option panels and buttons
    // made after it cover parts of it, so it gets the mouse only where they leave it free.
    PicTab = Por<CaixaPonteiro>(*this, "PicTab", PaExa, 60, 105, 2295, 2445);
    PaRad = Por<Panel>(*this, "PaRad", PaExa, 120, 480, 1320, 1290, "");
    // All five options start at the same spot, and only the first has a caption. Form_Resize does
    // not spread them either. They share PaRad as parent, which makes them one exclusive group,
    // apart from the exam options in SSPanel1.
    for (int i = 1; i <= 5; ++i)
        OpRad[i] = Por<OptionButton>(*this, "OpRad", PaRad, 60, 30, 1230, 240, i == 1 ? "Lateral" : "", i);
    for (int i = 1; i <= 4; ++i) {
        LnChav[i] = Por<Label>(*this, "LnChav", PaExa, 60, 600, 60, 30, "", i);
        LnChav[i]->SetBackColor(0xC0);
        LnChav[i]->setAutoFillBackground(true);
    }
    SSPanel1 = Por<Panel>(*this, "SSPanel1", PaExa, 1500, 480, 780, 1290, "");
    for (int i = 1; i <= 5; ++i) OpExa[i] = Por<OptionButton>(*this, "OpExa", SSPanel1, 60, 30, 690, 240, "", i);
    Ler = Por<CommandButton>(*this, "Ler", PaExa, 120, 1830, 900, 315, "Ler");
    AjusteDpi = Por<CommandButton>(*this, "AjusteDpi", PaExa, 1050, 1830, 1260, 315, "Ajustar DPI");
    Colar = Por<CommandButton>(*this, "Colar", PaExa, 120, 2175, 900, 315, "Colar");
    Capturar = Por<CommandButton>(*this, "Capturar", PaExa, 1050, 2175, 1260, 315, "Capturar");

    PaImg = Por<Frame>(*this, "PaImg", this, 8190, 2610, 2415, 1350, "");
    LbData = Por<Label>(*this, "LbData", PaImg, 60, 135, 1110, 240, "Data Exame");
    TxData = Por<TextBox>(*this, "TxData", PaImg, 1170, 105, 1170, 270);
    TxData->Tag = "D10";
    // The property is a copy of Tag taken at this moment, so a later change of Tag alone does not
    // reach it.
    TxData->setProperty("MaskTag", TxData->Tag);
    TxData->SetMaxLength(10);
    Copiar = Por<CommandButton>(*this, "Copiar", PaImg, 90, 420, 1080, 285, "Copiar");
    Excluir = Por<CommandButton>(*this, "Excluir", PaImg, 1230, 420, 1110, 285, "Excluir");
    // Their own hot keys: the automatic ones would give "Importar" an "m" ("Incluir Estrutura" takes the "I").
    BtImport = Por<CommandButton>(*this, "BtImport", PaImg, 90, 720, 1080, 285, "&Importar");
    BtExport = Por<CommandButton>(*this, "BtExport", PaImg, 1230, 720, 1110, 285, "E&xportar");
    EnviarEmail = Por<CommandButton>(*this, "EnviarEmail", PaImg, 90, 1020, 1080, 285, "Email");
    Dica(Ler, "Ler Imagem do disquete ou HD");
    Dica(AjusteDpi, "Modificar a resolução (DPI) da imagem");
    Dica(Colar, "Colar imagem da área de transferência");
    Dica(Capturar, "Capturar Imagem do Scanner");
    Dica(EnviarEmail, "Enviar email do Traçado");
    Dica(BtExport, "Exportar Imagem/Pontos/Contorno para o disquete");
    Dica(BtImport, "Importar Imagem/Pontos/Contorno do disquete");
    Dica(Copiar, "Copiar Imagem para a Área de Transferência");
    // The transfer gauge is sunken, so that it is not taken for a button.
    PicGau = Por<Panel>(*this, "PicGau", PaImg, 1230, 1065, 1110, 195, "");
    PicGau->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    PaVis = Por<Frame>(*this, "PaVis", this, 8205, 3975, 1470, 2010, "Visualizar");
    // One row of the list, by its position from 0: position 7 starts at 225 + 218 * 7 = 1751 and
    // ends at 1969, within the frame's 2010. An eighth position would not fit without a taller
    // frame. The index is only for the two CkImg boxes, which form an array.
    auto caixa = [&](const char* nome, const char* cap, int pos, int index = -1) {
        return Por<CheckBox>(*this, nome, PaVis, 75, 225 + 218.0 * pos, 1380, 218, U(cap), index);
    };
    CkImg[1] = caixa("CkImg", "Imagem A", 0, 1);
    CkImg[2] = caixa("CkImg", "Imagem B", 1, 2);
    CkPts = caixa("CkPts", "Pontos", 2);
    CkLeg = caixa("CkLeg", "Legendas", 3);
    CkCon = caixa("CkCon", "Linhas", 4);
    CkEst = caixa("CkEst", "Estruturas", 5);
    CkTra = caixa("CkTra", "Traçado", 6);
    CkCot = caixa("CkCot", "Medidas", 7);

    PaEdi = Por<Frame>(*this, "PaEdi", this, 9735, 3975, 870, 1995, "Ativar");
    // The tips and the pictures run from 0 while the buttons run from 1, hence the i - 1 below.
    // Both tables need one entry for each button, in the same order.
    const char* dicas[] = {"Marcar Pontos", "Marcar Linhas", "Posicionar Estruturas e Dentes"};
    const Figura figuras[] = {Figura::MarcarPontos, Figura::MarcarLinhas, Figura::PosicionarDente};
    for (int i = 1; i <= 3; ++i) {
        BtMarcar[i] = Fita(*this, "BtMarcar", PaEdi, 90, 240 + 570.0 * (i - 1), 690, 540, i);
        Dica(BtMarcar[i], dicas[i - 1]);
        PorFigura(*BtMarcar[i], figuras[i - 1]);
    }

    PaOvl = Por<Frame>(*this, "PaOvl", this, 8205, 6000, 2430, 555, U("Sobreposição de Imagens"));
    ScrlMix = Por<BarraRolagem>(*this, "ScrlMix", PaOvl, 90, 240, 1830, 240);
    ScrlMix->setRange(0, 100);
    ScrlMix->setPageStep(5);
    // The bar stands in the middle until an image sets it (0%, written on BtMix at load).
    ScrlMix->setValue(50);
    BtMix = Por<CommandButton>(*this, "BtMix", PaOvl, 1980, 240, 360, 270, "");
    Dica(BtMix, "Definir sobreposição em 0%");

    PaCmp = Por<Frame>(*this, "PaCmp", this, 8205, 6555, 2430, 615, U("Sobreposição de Exames"));
    CbCmp = Por<ComboBox>(*this, "CbCmp", PaCmp, 90, 240, 2250, 315);

    PaPdr = Por<Frame>(*this, "PaPdr", this, 8190, 7170, 2460, 480, "");
    Ok = Por<CommandButton>(*this, "Ok", PaPdr, 60, 105, 660, 330, "OK");
    Im = Por<CommandButton>(*this, "Im", PaPdr, 750, 105, 900, 330, "Imprimir");
    Aj = Por<CommandButton>(*this, "Aj", PaPdr, 1680, 105, 720, 330, "Ajuda");
}

// Expects every control to exist already. Option buttons and the image boxes go through Qt
// signals, which also fire when code changes the value; the other controls take a handler in a
// member such as Click, where a second assignment would replace the first.
void FchTra::LigarEventos() {
    for (int i = 1; i <= 5; ++i) {
        // Going from one option to another fires toggled twice, once for the button going off and
        // once for the one going on. The test on v lets only the new choice through, so the
        // handler runs once. Code that sets an option without wanting the handler has to block the
        // signal, as BtImport_Click does.
        QObject::connect(OpRad[i], &QRadioButton::toggled, this, [this, i](bool v) {
            if (v) OpRad_Click(i);
        });
        QObject::connect(OpExa[i], &QRadioButton::toggled, this, [this, i](bool v) {
            if (v) OpExa_Click(i);
        });
    }
    // Here both directions matter, so ticking and unticking each call the handler.
    for (int i = 1; i <= 2; ++i)
        QObject::connect(CkImg[i], &QCheckBox::toggled, this, [this, i](bool) { CkImg_Click(i); });
    TxData->GotFocus = [this] { MaskGotFocus(*TxData); };
    TxData->KeyPress = [this](int& k) { MaskKeyPress(*TxData, k); };
    TxData->LostFocus = [this] { TxData_LostFocus(); };
    Ok->Click = [this] { Ok_Click(); };
    Excluir->Click = [this] { Excluir_Click(); };
    Aj->Click = [this] { Aj_Click(); };
    Im->Click = [this] { Im_Click(); };
    ManOk->Click = [this] { ManOk_Click(); };
    Copiar->Click = [this] { Copiar_Click(); };
    BtExport->Click = [this] { BtExport_Click(); };
    BtImport->Click = [this] { BtImport_Click(); };
    // The panel follows the ribbon's pressed state, so the two agree after each click.
    BtZoom->Click = [this] { CntPaZoom->SetVisible(BtZoom->isChecked()); };
    // PicTab is declared as a more general type than the one MontarDireita creates. The cast is
    // right only while that call makes a CaixaPonteiro; both must change together.
    auto* tab = static_cast<CaixaPonteiro*>(PicTab);
    tab->MouseDown = [this](int, int, double x, double y) { PicTab_MouseDown(x, y); };
    Pic->MouseDown = [this](int b, int s, double x, double y) { Pic_MouseDown(b, s, x, y); };
    Pic->MouseMove = [this](int b, int s, double x, double y) { Pic_MouseMove(b, s, x, y); };
    Pic->MouseUp = [this](int b, int s, double x, double y) { Pic_MouseUp(b, s, x, y); };
    LigarEventosExibicao();
    LigarEventosAnalise();
}

// --- Layout ----------------------------------------------------------------------------------

void FchTra::Form_Resize() {
    // Only a window in its normal state has its size and place corrected. In other states the
    // layout below still runs, with whatever size the window has.
    if (WindowState() == 0) {
        double w = LarguraExt(), h = AlturaExt();
        w = std::max(w, 700.0 * TwipsX);
        h = std::max(h, 530.0 * TwipsY);
        // The right column stays whole: the window's buttons never rise over the exam overlay.
        // The caption bar and border: the window manager's, or the usual ones.
        const double altMoldura = AlturaExt() - height() * TwipsY;
        // This is the layout's own sum turned round: PaPdr stands 60 twips above the bottom of a
        // client area taken as 4 pixels shorter than it is. At the design places that needs 7170 +
        // 480 + 60 = 7710 twips and those 4 pixels, or 518 pixels of client height at 15 twips a
        // pixel. Change the insets at LayH and this line must change too.
        h = std::max(h, PaCmp->Top() + PaCmp->Height() + PaPdr->Height() + 60 + altMoldura + 4 * TwipsY);
        // The frame stays within the screen's area for windows.
        const QRect a = AreaTelaPx();
        // The screen's limit comes after the minimums and so wins over them: on a small screen the
        // window is cut to fit even if the right column gets crowded.
        w = std::min(w, a.width() * double(TwipsX));
        h = std::min(h, a.height() * double(TwipsY));
        // Resizing only on a real difference keeps the resize event this causes from starting
        // another without end. The flag marks the change as the window's own, and its former value
        // is put back instead of false, so a nested call does not clear it for the outer one.
        if (w != LarguraExt() || h != AlturaExt()) {
            const bool antes = ajustando_;
            ajustando_ = true;
            SetTamanhoExt(w, h);
            ajustando_ = antes;
        }
        const int larg = Px(w, TwipsX), alt = Px(h, TwipsY);
        const int x0 = Px(Left()), y0 = Px(Top());
        // The inner minimum pulls the window back from the right edge, the outer maximum from the
        // left. With an area from 0 to 1366 and a window of 800, a left of 700 becomes 566 and a
        // left of -50 becomes 0. With the maximum outermost, the top left corner wins when both
        // cannot hold.
        const int x = std::max(std::min(x0, a.x() + a.width() - larg), a.x());
        const int y = std::max(std::min(y0, a.y() + a.height() - alt), a.y());
        // A window not placed yet is centred when it shows.
        if ((x != x0 || y != y0) && (Colocada() || isVisible())) {
            const bool antes = ajustando_;
            ajustando_ = true;
            // The clamping was done in whole pixels, and Move takes twips, so the place is
            // converted back.
            Move(x * double(TwipsPorPixel), y * double(TwipsPorPixel));
            ajustando_ = antes;
        }
        // The real frame, the window manager's caption bar included, too.
        if (isVisible()) {
            const bool antes = ajustando_;
            ajustando_ = true;
            ManterNaTela();
            ajustando_ = antes;
        }
    }
    // The client area less the insets.
    auto& e = est_;
    e.LayW = CLng((width() - 6.0) * TwipsX);
    e.LayH = CLng((height() - 4.0) * TwipsY);
    // The three guide lines kept in est_: the left of the right column, the top of the bottom
    // strip and the top of the tool row. A client area of 720 by 534 pixels at 15 twips gives LayW
    // 10710 and LayH 7950, hence 8235, 7125 and 6660. Each depends on the one before or on LayW
    // and LayH, so the order stays.
    e.LayXR = e.LayW - PaExa->Width() - 60;
    e.LayYB = CLng(e.LayH - FrPts1->Height() - 60);
    e.LayYT = CLng(e.LayYB - PaAna->Height());
    const double xR = e.LayXR, yB = e.LayYB, yT = e.LayYT;

    // Only the left edge changes; the frames keep their design tops, except PaPdr, which is tied
    // to the bottom below.
    for (Frame* f : {PaExa, PaImg, PaVis, PaOvl, PaCmp, PaPdr}) f->SetLeft(xR);
    PaEdi->SetLeft(xR + PaVis->Width() + 60);
    PaPdr->SetTop(e.LayH - PaPdr->Height() - 60);

    for (Frame* f : {PaAna, PaBri, PaCon, PaNeg}) f->SetTop(yT);
    // PaNeg has a fixed width and is placed first, because the brightness and contrast frames
    // share what is left between PaAna and it. With xR at 8235 it stands at 7470, and PaBri,
    // starting at 3975, gets (7470 - 3975 - 30) / 2, about 1732.
    PaNeg->SetLeft(xR - 60 - PaNeg->Width());
    PaBri->SetLeft(PaAna->Left() + PaAna->Width() + 60);
    PaBri->SetWidth((PaNeg->Left() - PaBri->Left() - 30) / 2);
    // The 450 is the bar's left of 420 plus a margin of 30; the contrast bar below has the same
    // measures.
    Brilho->SetWidth(PaBri->Width() - 450);
    PaCon->SetLeft(PaBri->Left() + PaBri->Width() + 60);
    PaCon->SetWidth(PaNeg->Left() - 60 - PaCon->Left());
    Contraste->SetWidth(PaCon->Width() - 450);

    struct Par {
        Frame* esq;
        Frame* dir;
        Label* texto;
    };
    // The tool frame keeps its width and goes to the right; the message frame takes the rest. With
    // xR at 8235, FrPts2 starts at 5190 and FrPts1 becomes 5190 - 45 - 60 = 5085 wide. The right
    // frame has to be placed before the left one is measured.
    for (const Par& p : {Par{FrPts1, FrPts2, LbPtsM}, Par{FrCon1, FrCon2, LbConM}, Par{FrEst1, FrEst2, LbEstM}}) {
        p.esq->SetTop(yB);
        p.dir->SetTop(yB);
        p.dir->SetLeft(xR - 60 - p.dir->Width());
        p.esq->SetWidth(p.dir->Left() - p.esq->Left() - 60);
        p.texto->SetWidth(p.esq->Width() - 90);
    }
    FrVazio->SetTop(yB);
    FrVazio->SetWidth(xR - 60);
    PaVazio->SetWidth(FrVazio->Width() - 2 * PaVazio->Left());

    PaExt->SetWidth(xR - PaExt->Left() - 60);
    PaExt->SetHeight(yT + 60);
    // The horizontal bar's height serves as the thickness of both bars, which leaves a square
    // corner for ShowAll.
    const double s = Hsc->Height();
    // The constants are gaps. In a PaExt 8100 wide with s at 255, the bar runs from 60 to 7770 and
    // the vertical one starts at 7800.
    Hsc->Move(PaFoto->Left(), PaExt->Height() - s - 45, PaExt->Width() - s - 135);
    Vsc->Move(PaExt->Width() - s - 45, PaFoto->Top(), Vsc->Width(), PaExt->Height() - s - 210);
    ShowAll->Move(Vsc->Left(), Hsc->Top(), Vsc->Width(), Hsc->Height());
    // From here the sizes come from the bars as just placed, so the bars must be moved first; then
    // PaFoto, then Pic inside it with a border of 45 on each side.
    PaFoto->SetWidth(Vsc->Left() - PaFoto->Left() - 15);
    PaFoto->SetHeight(Hsc->Top() - PaFoto->Top() - 15);
    Pic->Move(45, 45, PaFoto->Width() - 90, PaFoto->Height() - 90);

    // Last on purpose: the scroll bars and the picture on screen are renewed only when Pic has its
    // final size.
    UpdBarrasRolagem();
    MontImagemTela(0);
}

}  // namespace lumeno
