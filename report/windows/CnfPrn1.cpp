/*
 * Edits the page's margins, boxes and line thickness beside a small sketch of the page. The
 * constructor fills the controls from ParmSng and ParmInt, which the caller must set beforehand
 * together with FrmEditavel; texts, colours and switches come from the CnfPagina it is given.
 * Margin and thickness changes go through AjustValor, which limits the value and redraws. For a
 * redraw, Esboco() reads the boxes and CalcEsbocoPagina turns centimetres into page units, from
 * which DesenharPagina paints. Ok_Click puts the results back in the same shared slots.
 */
#include "report/windows/CnfPrn1.h"

#include <QRandomGenerator>
#include <QResizeEvent>
#include <cmath>

#include "base/globals.h"
#include "base/hooks.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/translation.h"
#include "kit/control_helpers.h"
#include "kit/form_setup.h"
#include "kit/keys.h"
#include "kit/masks.h"
#include "kit/utils.h"
#include "platform/pictures/picbuf.h"
#include "platform/printer.h"
#include "platform/surface.h"
#include "report/windows/CnfPrn.h"

namespace lumeno {

namespace {

// Page units are twips, 567 to the centimetre, so the logo area is 4 by 2 cm. Recuo serves twice:
// as the three gaps of 100 between the header lines, and as the side indent of the text bars.
constexpr int32_t LargLogo = 2268;
constexpr int32_t AltLogo = 1134;
constexpr int32_t Recuo = 300;

// A number as the user reads it (regional decimal sign).
QString TextoNumero(float v) {
    // The missing zero is added while the sign is still a point, so ".5" becomes "0.5" and "-.5"
    // becomes "-0.5". The regional sign must go in last, or these tests would not match.
    QString t = StrSng(v);
    if (t.startsWith('.')) t.prepend('0');
    if (t.startsWith("-.")) t.insert(1, '0');
    return t.replace('.', SepDecimal);
}

// A colour index outside 0 to 15 is drawn with the first palette colour instead of reading past
// the table.
int32_t CorSecaoPag(const CnfPagina& p, int secao) {
    const int i = p.CorSecao[secao];
    return Paleta16[i >= 0 && i < 16 ? i : 0];
}

}  // namespace

// --- Geometry ------------------------------------------------------------------------------

EsbocoPagina CalcEsbocoPagina(double pw, double ph, float esq, float dir, float sup, float inf, bool logo,
                              bool cab, bool rod, int largImg, int altImg) {
    // Works on plain numbers and touches no control. On a page of 11906 by 16838 with margins of 2
    // cm left and 1 cm elsewhere, L is 1134, the others are 567, W is 10205 and H is 15704.
    EsbocoPagina e;
    e.PW = CLng(pw);
    e.PH = CLng(ph);
    e.L = CLng(esq * 567.0);
    e.R = CLng(dir * 567.0);
    e.T = CLng(sup * 567.0);
    e.B = CLng(inf * 567.0);
    e.W = e.PW - e.L - e.R;
    e.H = e.PH - e.T - e.B;
    // Four lines and the three gaps between them fill exactly the logo's height: (1134 - 300) / 4
    // = 208.5 before rounding.
    e.s = CLng((AltLogo - Recuo) / 4.0);
    if (logo) {
        // The header starts 100 to the right of the logo area. In the example above, that is 1134
        // + 2268 + 100 = 3502, with 7837 left of the width.
        e.FaixaEsq = e.L + LargLogo + 100;
        e.FaixaLarg = e.W - LargLogo - 100;
    } else {
        e.FaixaEsq = e.L;
        e.FaixaLarg = e.W;
    }
    // A logo or a header takes the same band, even when just one of them is on. With a top margin
    // of 567 the body starts at 567 + 1134 + 100 = 1801; the footer takes one line and its gap
    // from the bottom.
    e.CorpoTopo = (cab || logo) ? e.T + AltLogo + 100 : e.T;
    e.CorpoAlt = e.H - ((cab || logo) ? AltLogo + 100 : 0) - (rod ? e.s + 100 : 0);
    if (logo && largImg > 0 && altImg > 0) {
        const double q = double(altImg) / largImg;
        // The limit is the logo area's own ratio, 0.5. A taller picture is bound by the height and
        // a wider one by the width, each side then losing 40. A square picture becomes 1094 by
        // 1094, and one of 400 by 100 becomes 2228 by 527. Without picture sizes the rectangle is
        // left unset.
        if (q > double(AltLogo) / LargLogo) {
            const double alt = AltLogo - 40, larg = AltLogo / q - 40;
            e.LogoImg = QRectF(e.L + 20 + (LargLogo - larg) / 2, e.T + 20, larg, alt);
        } else {
            const double larg = LargLogo - 40, alt = LargLogo * q - 40;
            e.LogoImg = QRectF(e.L + 20, e.T + 20 + (AltLogo - alt) / 2, larg, alt);
        }
    }
    return e;
}

// Stands for a line of text with a thin bar of 70% of the width at mid-height; the text itself
// matters only for being empty or not. For a width of 7840 the bar is 5488 long and starts 300,
// 1176 or 2052 from x for left, centre and right. With another alignment it starts at x itself.
void DesenharLinhaTexto(Surface& s, int alin, double x, double y, double w, double alt, const QString& texto,
                        int32_t cor) {
    if (texto.isEmpty()) return;
    const int32_t barra = CLng(0.7 * w);
    double x0 = x;
    if (alin == 0) x0 = x + Recuo;
    else if (alin == 1) x0 = x + CLng((w - barra) / 2.0);
    else if (alin == 2) x0 = x + w - Recuo - barra;
    const double y0 = y + alt / 2;
    s.Line(x0, y0, x0 + barra, y0 + 10, cor, Caixa::Cheia);
}

// --- Window --------------------------------------------------------------------------------

CnfPrn1::CnfPrn1(const CnfPagina& pagina, QWidget* pai) : JanelaPagina("CnfPrn1", pai), pag_(pagina) {
    SetCaption("Configuração da Página");
    setFixedSize(7530 / TwipsPorPixel, 5745 / TwipsPorPixel);

    Rdw = Novo<Frame>("Rdw");
    Rdw->Move(60, 0, 4515, 5685);
    Fol = Novo<PictureBox>("Fol", -1, Rdw);
    Fol->SetBackColor(0xFFFFFF);
    Fol->BorderStyle = 1;
    // This buffer stays hidden: it just holds the picture that DesenharPagina paints into the
    // sketch.
    Logo = new Picbuf(this);
    Logo->setObjectName("Logo");
    Logo->setVisible(false);

    auto* frBox = Novo<Frame>("FrBox");
    frBox->SetCaption("Box");
    frBox->Move(4680, 60, 2730, 1800);
    BoxLog = Novo<CheckBox>("BoxLog", -1, frBox);
    BoxLog->SetCaption("Box do Logotipo");
    BoxLog->Move(120, 240, 2490, 255);
    BoxCab = Novo<CheckBox>("BoxCab", -1, frBox);
    BoxCab->SetCaption("Box do Cabeçalho");
    BoxCab->Move(120, 510, 2490, 255);
    BoxGer = Novo<CheckBox>("BoxGer", -1, frBox);
    BoxGer->SetCaption("Box do Relatório");
    BoxGer->Move(120, 780, 2490, 255);
    BoxRod = Novo<CheckBox>("BoxRod", -1, frBox);
    BoxRod->SetCaption("Box do Rodapé");
    BoxRod->Move(120, 1050, 2490, 255);
    auto* lbEsp = Novo<Label>("LbEspess", -1, frBox);
    lbEsp->SetCaption("Espessura");
    lbEsp->Move(120, 1380, 1200, 255);
    Espess = Novo<TextBox>("Espess", -1, frBox);
    Espess->Move(1920, 1350, 510, 285);
    SpEspess = Novo<SpinButton>("SpEspess", -1, frBox);
    SpEspess->Move(2445, 1335, 240, 315);

    auto* frMarg = Novo<Frame>("FrMarg");
    frMarg->SetCaption("Margem");
    frMarg->Move(4680, 1920, 2730, 1740);
    // The table holds the addresses of the member pointers, so the loop both creates the controls
    // and fills the members. Rows are 360 twips apart, in the order of the ParmSng slots.
    const struct {
        TextBox** box;
        SpinButton** sp;
        const char* nome;
        const char* rotulo;
    } margens[] = {{&MargEsq, &SpMargEsq, "MargEsq", "Esquerda (cm)"},
                   {&MargDir, &SpMargDir, "MargDir", "Direita     (cm)"},
                   {&MargSup, &SpMargSup, "MargSup", "Superior   (cm)"},
                   {&MargInf, &SpMargInf, "MargInf", "Inferior     (cm)"}};
    int y = 270;
    for (const auto& m : margens) {
        const QString nome = QString::fromLatin1(m.nome);
        auto* lb = Novo<Label>("Lb" + nome, -1, frMarg);
        lb->SetCaption(QString::fromUtf8(m.rotulo));
        lb->Move(60, y + 15, 1860, 255);  // room for the padded captions in Courier
        *m.box = Novo<TextBox>(nome, -1, frMarg);
        (*m.box)->Tag = "N04.1";
        (*m.box)->Move(1920, y, 510, 285);
        *m.sp = Novo<SpinButton>("Sp" + nome, -1, frMarg);
        (*m.sp)->Move(2445, y - 15, 240, 315);
        y += 360;
    }

    auto* frPap = Novo<Frame>("FrPap");
    frPap->SetCaption("Dimensões da Página (cm)");
    frPap->Move(4680, 3720, 2730, 735);
    Paper = Novo<Panel>("Paper", -1, frPap);
    Paper->Move(120, 300, 2490, 315);

    Ok = Novo<CommandButton>("Ok");
    Ok->SetCaption("OK");
    Ok->Move(4680, 4620, 1305, 375);
    Aj = Novo<CommandButton>("Aj");
    Aj->SetCaption("Ajuda");
    Aj->Move(6105, 4620, 1305, 375);

    InitForm(*this);
    // The caller sets the global before building this window and keeps it until the window has
    // closed, since Form_KeyDown reads it again.
    const bool editavel = FrmEditavel != 0;
    for (Controle* c : std::initializer_list<Controle*>{MargEsq, MargDir, MargSup, MargInf, Espess, SpMargEsq,
                                                        SpMargDir, SpMargSup, SpMargInf, SpEspess, BoxLog, BoxCab,
                                                        BoxGer, BoxRod})
        c->SetEnabled(editavel);

    // The values go in before the handlers below are attached, because a redraw reads the four
    // margins and the box switches together. The slot order must match the one used by
    // CnfPrn::BtmCnfPrn1_Click.
    MargEsq->SetText(TextoNumero(ParmSng[1]));
    MargDir->SetText(TextoNumero(ParmSng[2]));
    MargSup->SetText(TextoNumero(ParmSng[3]));
    MargInf->SetText(TextoNumero(ParmSng[4]));
    BoxLog->SetValue(ParmInt[1] != 0);
    BoxCab->SetValue(ParmInt[2] != 0);
    BoxGer->SetValue(ParmInt[3] != 0);
    BoxRod->SetValue(ParmInt[4] != 0);
    Espess->SetText(StrInt(ParmInt[5]));
    for (TextBox* b : {MargEsq, MargDir, MargSup, MargInf}) LigarMascara(*b);
    ValidarTextos(*this);

    // The arguments go left, top, right, bottom. The minimums are then brought to steps of 0.1,
    // the precision of the margin boxes.
    GetMargensMinimas(MinEsq, MinSup, MinDir, MinInf);
    MinEsq = ArredPasso(MinEsq, 0.1f, 1);
    MinDir = ArredPasso(MinDir, 0.1f, 1);
    MinSup = ArredPasso(MinSup, 0.1f, 1);
    MinInf = ArredPasso(MinInf, 0.1f, 1);

    // The address of the minimum is passed, and the handlers read it when they run. The top margin
    // may reach 20 cm, the others 6.
    LigarMargem(MargEsq, SpMargEsq, &MinEsq, 6);
    LigarMargem(MargDir, SpMargDir, &MinDir, 6);
    LigarMargem(MargSup, SpMargSup, &MinSup, 20);
    LigarMargem(MargInf, SpMargInf, &MinInf, 6);
    Espess->KeyPress = [this](int& k) { MaskKeyPress(*Espess, k); };
    Espess->LostFocus = [this] {
        AjustValor(*Espess, 1, 5, 0);
    };
    SpEspess->SpinDown = [this] { AjustValor(*Espess, 1, 5, -1); };
    SpEspess->SpinUp = [this] { AjustValor(*Espess, 1, 5, 1); };
    for (CheckBox* c : {BoxLog, BoxCab, BoxGer, BoxRod}) c->Click = [this] { DesenharPagina(); };
    Ok->Click = [this] { Ok_Click(); };
    Aj->Click = [this] { Aj_Click(); };

    // The picture is read only when the logo is switched on; the first drawing follows, as it
    // needs the picture's size.
    if (pag_.FlagLogo != 0) LerLogoPicBuf(*Logo);
    DesenharPagina();
}

CnfPrn1::~CnfPrn1() = default;

// Leaving the box applies a step of 0, which just tidies and limits what was typed; the arrows
// move by 0.1. The lambdas keep the pointers, so box and minimum must live as long as the
// handlers.
void CnfPrn1::LigarMargem(TextBox* box, SpinButton* sp, const float* minimo, float maximo) {
    box->LostFocus = [this, box, minimo, maximo] {
        AjustValor(*box, *minimo, maximo, 0);
    };
    sp->SpinDown = [this, box, minimo, maximo] { AjustValor(*box, *minimo, maximo, -0.1f); };
    sp->SpinUp = [this, box, minimo, maximo] { AjustValor(*box, *minimo, maximo, 0.1f); };
}

void CnfPrn1::AjustValor(TextBox& box, float minimo, float maximo, float passo) {
    float v = ValSng(box.Text()) + passo;
    v = MinSng(MaxSng(minimo, v), maximo);
    v = ArredPasso(v, 0.1f, 0);
    box.SetText(TextoNumero(v));
    int16_t invalido = 0;
    // The thickness box is given no Tag here, so this mask step concerns the margin boxes.
    if (!box.Tag.isEmpty()) MaskLostFocus(box, invalido);
    DesenharPagina();
}

// The values are limited again because OK can be reached while a box still has the focus and its
// LostFocus has not run. Only then are they copied to the slots, with switches as -1 or 0.
void CnfPrn1::Ok_Click() {
    AjustValor(*Espess, 1, 5, 0);
    AjustValor(*MargEsq, MinEsq, 6, 0);
    AjustValor(*MargDir, MinDir, 6, 0);
    AjustValor(*MargSup, MinSup, 20, 0);
    AjustValor(*MargInf, MinInf, 6, 0);
    ParmSng[1] = ValSng(MargEsq->Text());
    ParmSng[2] = ValSng(MargDir->Text());
    ParmSng[3] = ValSng(MargSup->Text());
    ParmSng[4] = ValSng(MargInf->Text());
    ParmInt[1] = BoxLog->Value() ? -1 : 0;
    ParmInt[2] = BoxCab->Value() ? -1 : 0;
    ParmInt[3] = BoxGer->Value() ? -1 : 0;
    ParmInt[4] = BoxRod->Value() ? -1 : 0;
    ParmInt[5] = CInt(ValSng(Espess->Text()));
    // Leaving a box while the window closes changes nothing any more.
    for (TextBox* b : {MargEsq, MargDir, MargSup, MargInf, Espess}) b->LostFocus = nullptr;
    done(1);
}

void CnfPrn1::Aj_Click() { AjudaForm(0); }

void CnfPrn1::Form_KeyDown(int& keyCode, int& shift) {
    FiltrarTeclasF(FrmEditavel != 0, keyCode, shift);
    TeclaUtil(keyCode, shift, TeclasPagina());
    EnterVolta = shift == 1 ? 1 : 0;
}


// Nothing is cached: margins come from the boxes as they read now, the paper size from the current
// printer, and the logo, header and footer switches from the settings passed in.
EsbocoPagina CnfPrn1::Esboco() const {
    const Surface& p = Printer();
    return CalcEsbocoPagina(p.Width(), p.Height(), ValSng(MargEsq->Text()), ValSng(MargDir->Text()),
                            ValSng(MargSup->Text()), ValSng(MargInf->Text()), pag_.FlagLogo != 0,
                            pag_.FlagCab != 0, pag_.FlagRod != 0, Logo->Width(), Logo->Height());
}

void CnfPrn1::DesenharPagina() {
    const EsbocoPagina e = Esboco();
    // Dividing by 567 gives centimetres: 11906 by 16838 shows as about 21.00 x 29.70.
    Paper->SetCaption(Format(e.PW / 567.0, "#0.00") + " x " + Format(e.PH / 567.0, "#0.00"));
    // The whole page at a quarter of its size, centred in the frame.
    const double lw = e.PW / 4.0, lh = e.PH / 4.0;
    // A page without size is not placed or drawn. The page above becomes 2976.5 by 4209.5, which
    // fits the 4515 by 5685 frame.
    if (lw > 0 && lh > 0) {
        Fol->Move((Rdw->Width() - lw) / 2, (Rdw->Height() - lh) / 2, lw, lh);
        DesenharPagina(Fol->Sup());
        Fol->update();
    }
}

void CnfPrn1::DesenharPagina(Surface& sup) {
    const EsbocoPagina e = Esboco();
    if (e.PW <= 0 || e.PH <= 0) return;
    sup.Cls();
    // After this the surface uses page units, so the geometry is drawn without converting it to
    // the quarter size. The pen stays at 1, so the chosen thickness does not show in the sketch.
    sup.Scale(0, 0, e.PW, e.PH);
    sup.DrawWidth = 1;
    const int32_t corBox = CorSecaoPag(pag_, 3);
    const bool logo = pag_.FlagLogo != 0;
    // The last usable logo rectangle is remembered, and a later drawing without one falls back on
    // it.
    if (logo && !e.LogoImg.isEmpty()) logoRet_ = e.LogoImg;
    if (logo && Logo->HasImage() && !logoRet_.isEmpty())
        sup.PaintPicture(Logo->Imagem(), logoRet_.left(), logoRet_.top(), logoRet_.width(), logoRet_.height());
    // The outline follows the whole logo area, not the picture's rectangle, and is drawn after the
    // picture so that it stays visible.
    if (logo && BoxLog->Value()) sup.Line(e.L, e.T, e.L + LargLogo, e.T + AltLogo, corBox, Caixa::Contorno);

    if (pag_.FlagCab != 0) {
        for (int i = 1; i <= 4; ++i) {
            // Line i starts i - 1 steps of one line and its gap below the top margin. The box is
            // drawn around each of the four lines, even where the text is empty.
            const double y = e.T + (i - 1) * (e.s + 100);
            if (BoxCab->Value())
                sup.Line(e.FaixaEsq, y, e.FaixaEsq + e.FaixaLarg, y + e.s, corBox, Caixa::Contorno);
            DesenharLinhaTexto(sup, pag_.Alin[i], e.FaixaEsq, y, e.FaixaLarg, e.s, pag_.Tit[i], CorSecaoPag(pag_, 1));
        }
    }

    if (BoxGer->Value())
        sup.Line(e.L, e.CorpoTopo, e.L + e.W, e.CorpoTopo + e.CorpoAlt, corBox, Caixa::Contorno);
    // Held at zero when the margins leave less than 600 of width, so that comp + 1 below remains a
    // valid bound for the random length.
    const int32_t comp = std::max(0, e.W - 600);
    // Thirty bars stand for the report, 200 apart: 1 to 3 in the titles' colour, 4 to 28 in the
    // data's and 29 to 30 in the totals'. The data bars get a random length from 0 to comp, so
    // their pattern changes with each redraw.
    for (int i = 1; i <= 30; ++i) {
        int32_t larg = comp;
        int secao = 5;
        if (i >= 29) secao = 6;
        else if (i >= 4) {
            secao = 4;
            larg = static_cast<int32_t>(QRandomGenerator::global()->bounded(comp + 1));
        }
        const double yl = e.CorpoTopo + 200.0 * i;
        sup.Line(e.L + 300, yl, e.L + 300 + larg, yl + 1, CorSecaoPag(pag_, secao), Caixa::Cheia);
    }

    if (pag_.FlagRod != 0) {
        // The footer takes the last line of the printable height, which CalcEsbocoPagina already
        // kept free below the body.
        if (BoxRod->Value()) sup.Line(e.L, e.T + e.H - e.s, e.L + e.W, e.T + e.H, corBox, Caixa::Contorno);
        DesenharLinhaTexto(sup, pag_.Alin[5], e.L, e.T + e.H - e.s, e.W, e.s, pag_.Tit[5], CorSecaoPag(pag_, 2));
    }
}

}  // namespace lumeno
