#include "tracing/workspace/FchTra.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "base/cursor.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/remembered_paths.h"
#include "base/text.h"
#include "base/translation.h"
#include "cephrecord/data/last_exam.h"
#include "kit/control_helpers.h"
#include "kit/form_setup.h"
#include "kit/masks.h"
#include "kit/tabstrip.h"
#include "kit/utils.h"
#include "platform/metrics.h"
#include "tracing/files/exam_slots.h"

namespace lumeno {
namespace {

QStringList ItensTab(const EstadoFchTra& e) { return {e.TabItem[1], e.TabItem[2]}; }

}  // namespace

FchTra::FchTra(QWidget* pai) : Form("FchTra", pai) {
    setWindowTitle(U("Traçado Cefalométrico"));
    // No control box and no minimize button: it can be neither minimized nor maximized.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    BorderStyle = 2;
    SetTamanhoExt(10725, 7980);
    Montar();
    // The drawing reads the tracing on screen and draws on the picture.
    est_.TracadoTela = &est_.Tra;
    est_.SupPic = &Pic->Sup();
    Form_Load();
}

FchTra::~FchTra() = default;

// --- Size ------------------------------------------------------------------------------

// The outer size: the window's Width and Height (the client area less the platform's fixed frame).
double FchTra::LarguraExt() const { return Width(); }
double FchTra::AlturaExt() const { return Height(); }

void FchTra::SetTamanhoExt(double larguraTw, double alturaTw) {
    const bool antes = ajustando_;
    ajustando_ = true;
    const QMargins f = MolduraPlataformaPx(BorderStyle);
    SetWidth(std::max(Px(larguraTw, TwipsX), f.left() + f.right() + 1) * double(TwipsPorPixel));
    SetHeight(std::max(Px(alturaTw, TwipsY), f.top() + f.bottom() + 1) * double(TwipsPorPixel));
    ajustando_ = antes;
    if (!ajustando_ && PaExt) Form_Resize();
}

void FchTra::resizeEvent(QResizeEvent* e) {
    Form::resizeEvent(e);
    if (!ajustando_ && PaExt) Form_Resize();
}

// --- Loading ---------------------------------------------------------------------------

void FchTra::Form_Load() {
    InitForm(*this);
    // The title as translated: the patient and the picture's size follow it.
    est_.CaptionBase = windowTitle();
    AplicarFonteDesenho();
    PaMan->SetVisible(false);
    // The mix of the bar in its middle; after InitForm, which would give the caption an access key.
    BtMix->SetCaption("0%");

    SetRibbonCap(*BtContor[1], TradTxtFrm("Iniciar"), TradTxtFrm("Linha"), 0x800000);
    SetRibbonCap(*BtContor[2], TradTxtFrm("Finalizar"), TradTxtFrm("Linha"), 0x800000);
    SetRibbonCap(*BtContor[3], TradTxtFrm("Ajustar"), TradTxtFrm("Linha"), 0x8000);
    SetRibbonCap(*BtContor[4], TradTxtFrm("Excluir"), TradTxtFrm("Ponto"), 0xFF);
    SetRibbonCap(*BtContor[5], TradTxtFrm("Excluir"), TradTxtFrm("Linha"), 0xFF);

    HabilitarEdicao();
    LerAnalises();
    PreencherTabCores();

    for (int i = 1; i <= kNumTiposExame; ++i) {
        OpRad[i]->SetVisible(true);
        OpRad[i]->SetTop(OpRad[1]->Top() + 240.0 * (i - 1));
        OpRad[i]->SetCaption(TipoExameNome[i].isEmpty() ? OpRad[i]->Caption() : TipoExameNome[i]);
        OpExa[i]->SetVisible(true);
        OpExa[i]->SetCaption(TradTxtFrm(QString::number(i), U("ª ")));
        OpExa[i]->SetTop(OpExa[1]->Top() + 240.0 * (i - 1));
    }
    CbCmp->Clear();
    CbCmp->AddItem(TradTxtFrm("Nenhum"));
    for (int i = 1; i <= 5; ++i) CbCmp->AddItem(TradTxtFrm(QString::number(i) + U("ª Lateral")));

    for (BarraRolagem* b : {Hsc, Vsc}) {
        b->setMinimum(0);
        b->setSingleStep(50);
        b->setPageStep(300);
    }
    est_.TipoAtual = est_.NumExameAtual = est_.IndExameAtual = 0;
    est_.ImagemAtual = 1;

    int16_t tipo = 1, exame = 1, zoom = 0;
    QString titulo;
    ultNaoLido_ = !LerUltExame(tipo, titulo, exame, zoom);
    OpRad[tipo]->SetValue(true);
    OpExa[exame]->SetValue(true);

    CbAna->Tag = "X";
    TrocarExame(tipo, exame);
    if (CbAna->ListCount() > 0) CbAna->SetListIndex(LocCombo(*CbAna, titulo));
    CbAna->Tag.clear();

    BtZoom->setChecked(zoom != 0);
    CntPaZoom->SetVisible(zoom != 0);
    CbCmp->SetListIndex(0);

    SIZ("Ler");
    est_.ModoEdicao.clear();
    est_.PrimeiraAtivacao = true;

    CntPaFator->SetCaption(FormatarNumeroMascara(2.0, 1) + "x");
    CntPaFator->SetEnabled(false);
    PicZoom->SetEnabled(false);
    IniciarEbd();

    est_.ImagemAtual = 1;
    est_.TabCor[1] = 0xFF0000;
    est_.TabItem[1] = TradTxtFrm("Imagem") + " A@" + QString::number(est_.TabCor[1]);
    est_.TabCor[2] = 0x8000;
    est_.TabItem[2] = TradTxtFrm("Imagem") + " B@" + QString::number(est_.TabCor[2]);
    DesenharTabs(true);
    TrocZIM();

    for (Frame* f : {FrCon1, FrCon2, FrEst1, FrEst2}) f->SetVisible(false);
    UpdFramePontos();
}

// The design font of the captions, "MS Sans Serif" 9.75 bold (its usable twin): the standard
// set-up gives the window Courier New, and its controls keep the font of the design.
void FchTra::AplicarFonteDesenho() {
    for (Controle* c : Controls()) {
        QWidget* w = c->Widget();
        if (w == nullptr || w == this) continue;
        if (dynamic_cast<Frame*>(c) || dynamic_cast<Label*>(c) || dynamic_cast<Panel*>(c) ||
            dynamic_cast<CommandButton*>(c) || dynamic_cast<CheckBox*>(c) || dynamic_cast<OptionButton*>(c)) {
            c->SetFontName("MS Sans Serif");
            c->SetFontSize(9.75);
            c->SetFontBold(true);
        }
    }
    // The two overlay titles of the narrow right column stand on their boxes a point smaller.
    for (Frame* f : {PaOvl, PaCmp}) f->SetFontSize(9);
}

void FchTra::HabilitarEdicao() {
    const bool ed = FrmEditavel != 0;
    HabilitarCtls(ed, TxData, Excluir, Capturar, Colar, Ler, BtImport);
    HabilitarCtls(ed, BtMarcar[1], BtMarcar[2], BtMarcar[3], BtUndo);
    HabilitarCtls(ed, BtContor[1], BtContor[2], BtContor[3], BtContor[4], BtContor[5]);
}

void FchTra::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    // Where no window manager activates the window, showing it is its first activation.
    if (est_.PrimeiraAtivacao) Form_Activate();
}

// Activation again after a window it opened: its translation section and the scroll bars.
void FchTra::changeEvent(QEvent* e) {
    Form::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) Form_Activate();
}

void FchTra::Form_Activate() {
    LerTradForm("FchTra");
    UpdBarrasRolagem();
    CursorPadrao();
    if (!est_.PrimeiraAtivacao) return;
    est_.PrimeiraAtivacao = false;
    SetFocusOk(Pic);
    Pic->setCursor(Qt::CrossCursor);
    if (AnaliseGreulishPyle()) {
        MontImagemTela(0);
        EditIdadeEsquelet();
    }
    UpdCaption();
}

// --- Tab strip and image switch --------------------------------------------------------

int32_t FchTra::TabEnab() const { return est_.TipoAtual < 3 ? 3 : 1; }

void FchTra::DesenharTabs(bool inicial) {
    int atual = est_.ImagemAtual;
    DrawPicTab(*this, 2, ItensTab(est_), inicial ? 1 : 0, 0, atual, 0, TabEnab());
    est_.ImagemAtual = static_cast<int16_t>(atual);
}

void FchTra::PicTab_Paint() { DesenharTabs(false); }

void FchTra::PicTab_MouseDown(double x, double y) {
    int atual = est_.ImagemAtual;
    const int32_t mascara = TabEnab();
    DrawPicTab(*this, 2, ItensTab(est_), x, y, atual, 0, mascara);
    // Only an enabled tab is chosen: a click on a greyed one keeps the current tab.
    if ((mascara & (1 << (atual - 1))) == 0) {
        atual = est_.ImagemAtual;
        DrawPicTab(*this, 2, ItensTab(est_), 0, 0, atual, 0, mascara);
    }
    est_.ImagemAtual = static_cast<int16_t>(atual);
    TrocZIM();
}

void FchTra::TrocZIM() {
    const bool a = est_.ImagemAtual == 1;
    const bool ed = FrmEditavel != 0;
    const int32_t cor = a ? 0xFF0000 : 0x8000;
    for (int i = 1; i <= 5; ++i) {
        OpRad[i]->SetForeColor(cor);
        OpExa[i]->SetForeColor(cor);
    }
    for (Controle* c : std::initializer_list<Controle*>{Ler, AjusteDpi, Colar, Capturar}) c->SetForeColor(cor);

    CkImg[1]->SetValue(a ? 1 : 0);
    CkImg_Click(1);
    CkImg[2]->SetValue(a ? 0 : 1);
    CkImg_Click(2);

    BtMarcar[2]->SetEnabled(a && ed);
    BtMarcar[3]->SetEnabled(a && ed);
    DesligarBtMarcar();
    for (int i = 3; i <= 5; ++i) OpRad[i]->SetEnabled(a);
    for (CheckBox* c : {CkImg[1], CkPts, CkLeg, CkCon, CkEst, CkTra, CkCot}) {
        c->SetEnabled(a);
        if (!a) c->SetValue(0);
    }
    ScrlMix->SetEnabled(a);
    UpdCbCmp();

    CbPt->SetEnabled(a);
    PtDec->SetEnabled(a);
    PtInc->SetEnabled(a);
    PaPtB->SetVisible(!a);
    BtUndo->SetEnabled(a && ed);
    if (!a) {
        PaPtB->Move(PtDec->Left(), PtDec->Top(), Gaug->Width(), Gaug->Top() + Gaug->Height() - PtDec->Top());
        PaPtB->SetForeColor(0x8000);
        PaPtB->SetCaption("");
        PaPtB->raise();
    }
    CbAna->SetEnabled(a);
    Negativo->SetEnabled(a);
    // Released as a click: the picture leaves the negative with the ribbon.
    if (!a && Negativo->isChecked()) {
        Negativo->setChecked(false);
        Negativo_Click();
    }
    Pic->SetVisible(true);
}

// --- Ribbons, hint frames, caption -------------------------------------------------------

void FchTra::SetRibbonCap(CommandButton& ribbon, const QString& cima, const QString& baixo, int32_t cor) {
    // Drawn in memory: the two texts centred at 0.3 and 0.7 of the height.
    const int w = std::max(1, Px(ribbon.Width(), TwipsX));
    const int h = std::max(1, Px(ribbon.Height(), TwipsY));
    QPixmap pm(w, h);
    pm.fill(ribbon.palette().color(QPalette::Button));
    QPainter p(&pm);
    QFont f = QGuiApplication::font();
    f.setBold(true);
    f.setPointSizeF(8.25);
    p.setFont(f);
    p.setPen(CorVB(cor));
    const QFontMetrics fm(f);
    auto texto = [&](const QString& t, double frac) {
        const double x = (w - fm.horizontalAdvance(t)) / 2.0 - 2;
        const double y = frac * h - fm.height() / 2.0 - 2;
        p.drawText(QPointF(x, y + fm.ascent()), t);
    };
    texto(cima, 0.3);
    texto(baixo, 0.7);
    p.end();
    ribbon.setIcon(QIcon(pm));
    ribbon.setIconSize(QSize(w - 4, h - 4));
    for (int i = 1; i <= 5; ++i)
        if (BtContor[i] == &ribbon) FigContor[i] = pm;
}

void FchTra::UpdFramePontos() {
    for (Frame* f : {FrPts1, FrPts2, FrCon1, FrCon2, FrEst1, FrEst2}) f->SetVisible(false);
    FrVazio->SetVisible(true);
}

void FchTra::UpdCaption() {
    const QString nr = QString::number(NrCadPac).rightJustified(5, '0');
    setWindowTitle(est_.CaptionBase + " (" + nr + "-" + NomePac + ")  " +
                   TradTxtFrm(U("Dimensão: "), QString::number(est_.LargImgA), "x",
                              QString::number(est_.AltImgA), " pixels"));
}

// --- Window-size file ----------------------------------------------------------------------

void FchTra::SIZ(const QString& modo) {
    const QString arq = DirProg + "FCHTRA.SIZ";
    if (modo == "Grv") {
        if (sizNaoLido_) return;
        bool ok = false;
        int16_t nr = 0;
        AbrirArqOutput(ok, arq, nr, false);
        if (!ok) {
            // Held by another workstation: not written, silently; any other failure is said.
            if (Err().Number != ErroNr::Permissao) MsgErroArq(arq);
            return;
        }
        ok = GrvLinha(nr, NumeroImpresso(CLng(LarguraExt()))) && GrvLinha(nr, NumeroImpresso(CLng(AlturaExt())));
        const ErroVB erro = Err();
        const bool fechado = FecharArq(nr);
        if (!ok) Err() = erro;
        if (!ok || !fechado) MsgErroArq(arq);
        return;
    }
    QByteArray dados;
    const Leitura l = LerArqInteiro(arq, dados);
    sizNaoLido_ = l == Leitura::Falhou;
    // Held by another workstation it is neither read nor written, and nothing is said.
    if (sizNaoLido_ && Err().Number != ErroNr::Permissao) MsgErroArq(arq);
    if (l != Leitura::Lida) return;
    LeitorTxt r(dados);
    int32_t w = 0, h = 0;
    if (!r.LerLng(w) || !r.LerLng(h)) return;  // short or not numbers: the design size stays
    const QRectF a = AreaTela();
    SetTamanhoExt(LimSng(640.0f, static_cast<float>(w), static_cast<float>(a.width())),
                  LimSng(480.0f, static_cast<float>(h), static_cast<float>(a.height())));
}

// --- Keys ------------------------------------------------------------------------------

void FchTra::Form_KeyDown(int& keyCode, int& shift) {
    const TeclasUtil teclas{.Esc = [this] { ProcessarEsc(); },
                            .Ajuda = [this] { Aj_Click(); },
                            .Imprimir = [this] { Im_Click(); },
                            .Calculadora = false};
    if (!TeclaUtil(keyCode, shift, teclas)) {
        switch (shift * 1000 + keyCode) {
        case 46: TeclaDel(keyCode); break;
        case 122:
            if (FlagMaster != 0) Manutencao();
            keyCode = 0;
            break;
        case 2046:
            if (FrmEditavel != 0) DesmarcarPonto();
            keyCode = 0;
            break;
        case 2069:
            TrocarSetaFerramenta();
            keyCode = 0;
            break;
        default: break;
        }
    }
    est_.ShiftTeclado = static_cast<int16_t>(shift);
}

void FchTra::Form_KeyPress(int&) {}

void FchTra::Form_KeyUp() { est_.ShiftTeclado = 0; }

void FchTra::keyReleaseEvent(QKeyEvent* e) {
    Form::keyReleaseEvent(e);
    Form_KeyUp();
}

void FchTra::Aj_Click() { AjudaForm(0); }

void FchTra::ProcessarEsc() {
    if (PaMan->Visible())
        ManOk_Click();
    else
        Ok_Click();
}

// --- Closing ----------------------------------------------------------------------------

// Esc reaches the window through its key handling; the platform's close asks the same as OK.
void FchTra::reject() { Ok_Click(); }

void FchTra::closeEvent(QCloseEvent* e) {
    if (fechando_) {
        e->accept();
        return;
    }
    e->ignore();
    Ok_Click();
}

void FchTra::Form_Unload() {
    SIZ("Grv");
    SetFocusOk(Pic);
    Pic->unsetCursor();
}

}  // namespace lumeno
