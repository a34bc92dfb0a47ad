/*
 * Draws the pubertal growth curve with the patient's stage marked on it, on screen and on paper.
 * Form_Load takes the exam column, stage flags and stage texts from the shared ParmLng, ParmInt
 * and ParmStr, so they must be filled before the window is created. PtDoEstagio turns the stage
 * into a curve point, and LaudoDoPonto turns that point into the suggested report. Pic_Paint and
 * Im_Click each set up the same range, X -20..520 and Y -30..270, and pass their own Estilo to
 * DesenharGrafico, so one set of coordinates serves both outputs.
 */
#include "cephrecord/windows/FchCef1.h"

#include "base/globals.h"
#include "base/hooks.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/translation.h"
#include "kit/form_registry.h"
#include "kit/form_setup.h"
#include "kit/positions.h"
#include "platform/printer.h"
#include "report/engine/relat.h"

namespace lumeno {
namespace {

constexpr int32_t kAmarelo = RGBLong(255, 255, 0);
constexpr int32_t kBranco = RGBLong(255, 255, 255);
constexpr int32_t kCinza = RGBLong(128, 128, 128);
constexpr int32_t kVermelho = RGBLong(255, 0, 0);
constexpr int32_t kCiano = RGBLong(0, 255, 255);
constexpr int32_t kRoxo = RGBLong(192, 0, 192);
constexpr int32_t kMarinho = RGBLong(0, 0, 128);
constexpr int32_t kAzul = RGBLong(0, 0, 255);
constexpr int32_t kVerde = RGBLong(0, 128, 0);
constexpr int32_t kPreto = 0;

// pos is the placement code ImpTxtCod takes: 7 moves the text left by 1.2 times its width, 9
// starts it at the point's x.
struct PontoCurva {
    float x, y;
    const char* texto;
    int16_t pos;
};
// The pubertal growth curve: time (X) against growth velocity (Y), labelled with the
// ossification events; labels stand left of the curve before the peak, right after it.
constexpr PontoCurva kCurva[FchCef1::NrPtsCurva] = {
    {14, 62, "", 7},       {45, 66, "FP2", 7},     {73, 71, "FM3", 7},     {107, 91, "G1", 7},
    {132, 110, "Pisi", 7}, {164, 136, "R", 7},     {178, 146, "S/G2", 7},  {205, 156, "Fp1cap", 7},
    {223, 157, "FM3cap", 9}, {249, 147, "Rcap", 9}, {291, 112, "FD3", 9},  {309, 93, "FP1u", 9},
    {330, 69, "FP3u", 9},  {352, 46, "FM3u", 9},   {379, 26, "Ru", 9},     {422, 11, "", 9},
    {457, 9, "", 9},
};

}  // namespace

// Stages and curve points do not match one to one: 6 and 7 both give point 7, and 15 and 16 both
// give point 15, so stage 17 ends at 16. The result is 0 for no stage or one above 17, and
// otherwise 2 to 16.
int PtDoEstagio(int estagio) {
    if (estagio <= 0) return 0;
    if (estagio <= 6) return estagio + 1;
    if (estagio <= 15) return estagio;
    if (estagio <= 17) return estagio - 1;
    return 0;
}

// The cases cover points 2 to 16, the values PtDoEstagio can return besides 0; point 0 gives an
// empty text. The texts are untranslated, and MontLaudo passes them through TradTxtFrm.
QString LaudoDoPonto(int pt) {
    switch (pt) {
    case 2: return QString::fromUtf8("De 15 a 36 ou mais meses antes do máximo crescimento (SPURT)");
    case 3: return QString::fromUtf8("De 15 a 36 meses antes do máximo crescimento (SPURT)");
    case 4: return QString::fromUtf8("De 12 a 15 meses antes do máximo crescimento (SPURT)");
    case 5: return QString::fromUtf8("De 6 a 12 meses antes do máximo crescimento (SPURT)");
    case 6:
    case 7: return QString::fromUtf8("Até 6 meses antes do máximo crescimento (SPURT)");
    case 8:
    case 9:
    case 10: return QString::fromUtf8("No máximo crescimento e até 6 meses após");
    case 11: return QString::fromUtf8("De 6 a 12 meses após o máximo crescimento (SPURT)");
    case 12:
    case 13: return QString::fromUtf8("De 12 a 15 meses após máximo crescimento (SPURT)");
    case 14:
    case 15: return QString::fromUtf8("De 15 a 24 meses após máximo crescimento (SPURT)");
    case 16: return QString::fromUtf8("Mais de 24 meses após máximo crescimento (SPURT)");
    default: return QString();
    }
}

// Colours and widths of one output: the screen's picture or the printed page.
struct FchCef1::Estilo {
    // Pic_Paint and Im_Click fill this struct by position, so a field added or moved here must be
    // matched in both lists.
    int32_t eixos, meses, rotulos, fixos, titulo, textos;
    int16_t largMeses, largVermelho, largCiano, pontoVermelho, pontoCiano;
    double baseMarca;
};

FchCef1::FchCef1(QWidget* pai) : JanelaGrafico("FchCef1", pai) {
    Montar();
    Form_Load();
}

void FchCef1::Montar() {
    SetCaption(QString::fromUtf8("Gráfico do Grau de Maturação Óssea (Martins & Sakima)"));
    BorderStyle = 3;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(11640 / TwipsPorPixel, 7440 / TwipsPorPixel);

    FrGraf = Novo<Frame>("FrGraf");
    FrGraf->Move(30, 0, 10320, 7380);
    Pic = Novo<PictureBox>("Pic", -1, FrGraf);
    Pic->Move(45, 105, 10230, 7215);
    Pic->Sup().BackColor = RGBLong(0, 0, 192);
    // Pic_Paint draws through this pointer and returns at once while it is null.
    SupPic = &Pic->Sup();

    FrBotoes = Novo<Frame>("FrBotoes");
    FrBotoes->Move(10380, 0, 1230, 1950);
    CkPto = Novo<CheckBox>("CkPto", -1, FrBotoes);
    CkPto->Move(45, 240, 1140, 255);
    CkPto->SetCaption("Legenda");
    MontarBotoes(FrBotoes, {60, 600, 1110, 375}, {60, 1035, 1110, 375}, {60, 1470, 1110, 375});
    connect(CkPto, &QCheckBox::clicked, this, [this] { CkPto_Click(); });
}

void FchCef1::Form_Load() {
    InitForm(*this);
    UpdCaptionPac(*this);
    if (Form* rec = FormCarregado("FchCef")) CentrarForm(*rec, *this);
    MontCurva();
    ColExame = static_cast<int16_t>(ParmLng[0]);
    Estagio = 0;
    // The search runs downwards, so the highest flagged stage wins: with flags at 3 and 8, Estagio
    // becomes 8 and its text comes from ParmStr[8]. No flag leaves 0 and an empty text.
    for (int j = NrPtsCurva; j >= 1 && Estagio == 0; --j)
        if (ParmInt[j] != 0) Estagio = static_cast<int16_t>(j);
    TxtEstagio = Estagio >= 1 ? ParmStr[Estagio] : QString();
    PtEstagio = static_cast<int16_t>(PtDoEstagio(Estagio));
}

void FchCef1::MontCurva() {
    // The curve arrays count from 1 while kCurva counts from 0; point 8, at x = 205, comes from
    // kCurva[7].
    for (int i = 1; i <= NrPtsCurva; ++i) {
        const PontoCurva& p = kCurva[i - 1];
        XCurva[i] = p.x;
        YCurva[i] = p.y;
        TxtCurva[i] = QString::fromLatin1(p.texto);
        PosCurva[i] = p.pos;
    }
}

// --- Activation, keys and closing ---------------------------------------------------------------

void FchCef1::done(int r) {
    // The wait pointer is left on at closing; FchCef::Form_Activate sets the standard one when the
    // record window becomes active again.
    CursorAmpulheta();
    JanelaGrafico::done(r);
}

void FchCef1::showEvent(QShowEvent* e) {
    JanelaGrafico::showEvent(e);
    // Only the first show draws the chart; after that CkPto_Click redraws it.
    if (!desenhado_) {
        desenhado_ = true;
        Pic_Paint();
    }
}

void FchCef1::CkPto_Click() { Pic_Paint(); }

// --- The chart ------------------------------------------------------------------------------------

QString FchCef1::MontLaudo() const { return TradTxtFrm(LaudoDoPonto(PtEstagio)); }

QString FchCef1::TituloExame() const {
    QString data;
    // The date is read from the open record window's box for this exam; without that window or box
    // the brackets stay empty. ColExame counts from 0, so column 0 is titled exam 1.
    if (Form* rec = FormCarregado("FchCef"))
        if (auto* tb = dynamic_cast<TextBox*>(rec->Ctl("TbData", ColExame))) data = tb->Text();
    return TradTxtFrm(QString::number(ColExame + 1), QString::fromUtf8("º Exame Radiográfico: ("), data, ")");
}

void FchCef1::ImpTxtCod(Surface& s, double x, double y, const QString& texto, int codigo, int32_t cor) {
    s.Marcar("ImpTxtCod", {QString::number(x), QString::number(y), texto, QString::number(codigo),
                           QString::number(cor)});
    s.ForeColor = cor;
    const double w = s.TextWidth(texto), h = s.TextHeight(texto);
    // Codes 1 to 9 form a 3 by 3 grid. The column shifts the text by -1.2, -0.6 or 0 widths and
    // the row by 0, 0.6 or 1.2 heights: code 5 gives -0.6 and 0.6, code 6 gives 0 and 0.6.
    s.SetCurrentX(x + w * (((codigo - 1) % 3) - 2) * 0.6);
    s.SetCurrentY(y - h * Int((codigo - 1) / 3) * 0.6);
    s.Print(texto);
}

void FchCef1::ImpTxtCodPrn(double x, double y, const QString& texto, int codigo, int32_t cor) {
    ImpTxtCod(Printer(), x, y, texto, codigo, cor);
}

void FchCef1::Pic_Paint() {
    if (SupPic == nullptr) return;
    Surface& s = *SupPic;
    // The top edge is 270 and the bottom -30, so Y grows upwards as in the curve's data.
    s.Scale(-20, 270, 520, -30);
    s.Cls();
    s.FontName = "MS Sans Serif";
    s.FontSize = 8.25;
    s.FontBold = true;
    const Estilo tela{kAmarelo, kBranco, kAmarelo, kBranco, kAmarelo, kBranco, 1, 2, 1, 6, 4, 5};
    DesenharGrafico(s, tela);
    Pic->update();
}

void FchCef1::DesenharGrafico(Surface& s, const Estilo& e) {
    s.DrawWidth = 2;
    s.Line(0, 0, 500, 0, e.eixos);
    s.Line(0, 0, 0, 150, e.eixos);
    // The periods end where the curve passes over them.
    for (const auto& [x, h] : {std::pair{90, 79}, {205, 156}, {333, 66}, {416, 12}}) s.Line(x, 0, x, h, kCinza);

    // Months before the peak divide 90..205 at 0.2 and 0.6; those after it divide 333..205 alike.
    s.DrawWidth = e.largMeses;
    // Before the peak the span is 115, so the marks fall at 90 + 23 = 113 and 90 + 69 = 159. After
    // it the span is 128, giving 307.4 and 256.2. Each label sits midway between its two marks, as
    // 101.5 does between 90 and 113.
    ImpTxtCod(s, 101.5, -10, "3m ", 5, e.meses);
    ImpTxtCod(s, 136, -10, "6m", 5, e.meses);
    ImpTxtCod(s, 182, -10, "6m", 5, e.meses);
    // These lines pass no colour; ImpTxtCod has just left e.meses in ForeColor.
    for (double x : {90.0, 113.0, 159.0, 205.0}) s.Line(x, 0, x, -10);
    ImpTxtCod(s, 320.2, -10, "3m ", 5, e.meses);
    ImpTxtCod(s, 281.8, -10, "6m", 5, e.meses);
    ImpTxtCod(s, 230.6, -10, "6m", 5, e.meses);
    for (double x : {333.0, 307.4, 256.2, 205.0}) s.Line(x, 0, x, -10);

    for (int i = 2; i <= NrPtsCurva; ++i) {
        // Segment i runs from point i - 1 to point i. With PtEstagio 4 the segments up to x = 107
        // are red and the rest cyan; with 0 all are cyan.
        const bool feito = i <= PtEstagio;
        s.DrawWidth = feito ? e.largVermelho : e.largCiano;
        s.Line(XCurva[i - 1], YCurva[i - 1], XCurva[i], YCurva[i], feito ? kVermelho : kCiano);
    }
    if (CkPto->Value() != 0)
        for (int i = 2; i <= NrPtsCurva - 1; ++i) ImpTxtCod(s, XCurva[i], YCurva[i], TxtCurva[i], PosCurva[i], e.rotulos);
    // Drawn after the segments so that the dots lie on top of the line. The first and last points
    // get neither dot nor label.
    for (int i = 2; i <= NrPtsCurva - 1; ++i) {
        const bool feito = i <= PtEstagio;
        s.DrawWidth = feito ? e.pontoVermelho : e.pontoCiano;
        s.PSet(XCurva[i], YCurva[i], feito ? kVermelho : kCiano);
    }

    ImpTxtCod(s, 0, 160, TradTxtFrm("cm/ano"), 5, e.fixos);
    ImpTxtCod(s, 470, -10, TradTxtFrm(QString::fromUtf8("período")), 5, e.fixos);
    ImpTxtCod(s, XCurva[9], 195, TradTxtFrm("Crescimento"), 5, e.fixos);
    ImpTxtCod(s, XCurva[9], 186, TradTxtFrm(QString::fromUtf8("Máximo")), 5, e.fixos);
    ImpTxtCod(s, 450, 30, TradTxtFrm(QString::fromUtf8("Maturação")), 5, e.fixos);
    ImpTxtCod(s, 450, 20, TradTxtFrm("Completada"), 5, e.fixos);

    // Without a stage PtEstagio is 0 and no arrow is drawn. Otherwise the shaft runs from the
    // curve down to baseMarca, where two short strokes form the head; point 8 puts it at x = 205.
    if (PtEstagio > 1) {
        const double xs = XCurva[PtEstagio], ys = YCurva[PtEstagio], b = e.baseMarca;
        s.DrawWidth = 2;
        s.Line(xs, b, xs, ys, kRoxo);
        s.Line(xs, b, xs + 3, b + 10, kRoxo);
        s.Line(xs, b, xs - 3, b + 10, kRoxo);
    }

    ImpTxtCod(s, 0, 260, TituloExame(), 6, e.titulo);
    ImpTxtCod(s, 10, 245, TxtEstagio, 6, e.textos);
    ImpTxtCod(s, 0, 230, TradTxtFrm("Laudo Sugerido:"), 6, e.titulo);
    ImpTxtCod(s, 10, 215, MontLaudo(), 6, e.textos);
    s.DrawWidth = 1;
}

// --- Printout -------------------------------------------------------------------------------------

void FchCef1::Im_Click() {
    if (!IniciarRelatGrafico("A100",
                             TradTxtFrm(QString::fromUtf8("Gráfico do Grau de Maturação Óssea (Martins & Sakima)")),
                             TradTxtFrm("Nr.Cad: ") + StrLng(NrCadPac)))
        return;

    float esq = 0, topo = 0, dir = 0, base = 0;
    GetAreaCorpo(esq, topo, dir, base);
    Surface& p = Printer();
    const double l = p.ScaleLeft(), t = p.ScaleTop(), w = p.ScaleWidth(), h = p.ScaleHeight();
    // X -20..520 across the body; Y 300 units over 10 cm, 270 at 1.2 cm under the body's top.
    if (dir > esq) {
        // fx and fy are chart units per twip, with 5670 twips to 10 cm. fy is negative because Y
        // grows upwards in the chart and downwards on the page.
        const double fx = 540.0 / (dir - esq), fy = -300.0 / 5670.0;
        // Moves the page's left edge so that the body's left side falls exactly on X = -20; the
        // top is set likewise, with 680.4 twips for the 1.2 cm.
        p.SetScaleLeft(-20 - (esq - l) * fx);
        p.SetScaleWidth(w * fx);
        p.SetScaleTop(270 - (topo + 680.4 - t) * fy);
        p.SetScaleHeight(h * fy);
        p.DrawWidth = 1;
        p.Line(-20, -30, 520, 270, kPreto, Caixa::Contorno);
        // Dots of 90 and 45 twips, in single precision as the printer's measure is kept.
        const float tw = PrnTwipsX > 0 ? PrnTwipsX : 15.0f;
        const float vermelho = 90.0f / tw, ciano = 45.0f / tw;
        // At 15 twips per dot the widths come to 90 / 15 = 6 and 45 / 15 = 3; the lower limit of 1
        // keeps a coarse printer from getting a width of 0.
        const Estilo papel{kMarinho, kAzul, kVerde, kPreto, kMarinho, kPreto, 2, 4, 2,
                           static_cast<int16_t>(std::max<int>(1, CInt(vermelho))),
                           static_cast<int16_t>(std::max<int>(1, CInt(ciano))), 2};
        DesenharGrafico(p, papel);
        // The page's own scale is put back before FecharRelat ends the report.
        p.SetScaleLeft(l);
        p.SetScaleTop(t);
        p.SetScaleWidth(w);
        p.SetScaleHeight(h);
    }
    FecharRelat();
    CursorPadrao();
}

}  // namespace lumeno
