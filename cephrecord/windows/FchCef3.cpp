/*
 * Works out a set of tooth movements from the exam's values and shows them as numbers and red
 * arrows, the problem in one frame and the solution in another. Form_Load takes a copy of the
 * values from ParmSng, CalcMovimentos derives the shown values V and the solution S from it, and
 * MostrarMovimentos writes both to the panels and pictures. Activating the window or choosing with
 * or without extractions runs that step again from the untouched copy. An empty value stays empty
 * through the sums, so its panel is blank and it gets no arrow. Printing copies the window's own
 * area onto the report page.
 */
#include "cephrecord/windows/FchCef3.h"

#include <QPainter>
#include <cmath>
#include <vector>

#include "analyses/measures/measure.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/translation.h"
#include "kit/control_helpers.h"
#include "kit/form_registry.h"
#include "kit/form_setup.h"
#include "kit/positions.h"
#include "platform/printer.h"
#include "report/engine/relat.h"

namespace lumeno {
namespace {

constexpr int32_t kVermelho = RGBLong(255, 0, 0);

// Sums that keep an empty value empty.
bool Vazio(float a) { return a == SemValor; }
float Mais(float a, float b) { return Vazio(a) || Vazio(b) ? SemValor : a + b; }
float Menos(float a, float b) { return Vazio(a) || Vazio(b) ? SemValor : a - b; }
float Metade(float a) { return Vazio(a) ? SemValor : a / 2; }
float Oposto(float a) { return Vazio(a) ? SemValor : -a; }

double Sinal(double v) { return v > 0 ? 1.0 : v < 0 ? -1.0 : 0.0; }

// The arch drawn behind a frame's panels: a thick line closed by two bars and crossed by three
// short uprights, in twips of the frame.
class DesenhoArco : public QWidget {
public:
    // The ends are in twips of the frame, but the thickness is in pixels.
    struct Traco {
        double x1, y1, x2, y2;
        int largura;
    };
    DesenhoArco(QWidget* pai, std::vector<Traco> tracos) : QWidget(pai), tracos_(std::move(tracos)) {
        // The arch covers the whole frame, so mouse events have to pass through it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // The size is taken once, so the frame must have its final size before the arch is
        // created.
        setGeometry(pai->rect());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        for (const Traco& t : tracos_) {
            p.setPen(QPen(Qt::black, t.largura));
            p.drawLine(QPointF(t.x1 / TwipsPorPixel, t.y1 / TwipsPorPixel),
                       QPointF(t.x2 / TwipsPorPixel, t.y2 / TwipsPorPixel));
        }
    }

private:
    std::vector<Traco> tracos_;
};

std::vector<DesenhoArco::Traco> TracosArco(double x1, double x2, double y) {
    // With y growing downwards, the end bars reach 240 twips above the line and 300 below it.
    std::vector<DesenhoArco::Traco> t = {{x1, y, x2, y, 3}, {x1, y - 240, x1, y + 300, 2}, {x2, y - 240, x2, y + 300, 2}};
    for (double dx : {2340.0, 4155.0, 5955.0}) t.push_back({x1 + dx, y - 150, x1 + dx, y + 195, 2});
    return t;
}

struct PosPainel {
    int esq, topo;
};
// Positions in twips inside the frame. The index is the number of the value shown, so entry 0 is
// only a filler.
constexpr PosPainel kPro[11] = {{0, 0},       {255, 615},  {8475, 615}, {2595, 615},  {6210, 615}, {4395, 615},
                                {1380, 1575}, {7365, 1575}, {4410, 1575}, {4395, 165}, {4410, 2100}};
constexpr PosPainel kSol[15] = {{0, 0},      {1365, 600}, {7365, 570}, {1365, 1185}, {7365, 1200},
                                {4410, 1335}, {2610, 1335}, {6225, 1335}, {300, 1455}, {8505, 1440},
                                {2610, 480},  {6225, 465},  {360, 360},  {8460, 360},  {4425, 480}};

}  // namespace

// Fills v with the values to show and s with the solution. The order matters: S5 feeds S6 and S7,
// and S3 and S4 feed S8 and S9 and then choose how S10 to S13 are found.
void CalcMovimentos(const ValoresMov& valMov, bool comExtracoes, ValoresMov& v, SolucaoMov& s) {
    v = valMov;
    v[0] = 0;
    // Only the copy is zeroed, so going back to extractions brings the values back. Zero rather
    // than empty lets the sums that use them still give a result.
    if (!comExtracoes)
        for (int i = 21; i <= 24; ++i) v[i] = 0;
    s.fill(0);
    s[5] = Oposto(v[8]);
    // S5 shifts the two halves of V10 in opposite directions: V10 = 4 and V8 = 1 give S5 = -1, S6
    // = 1 and S7 = 3, which still add up to V10.
    s[6] = Mais(Metade(v[10]), s[5]);
    s[7] = Menos(Metade(v[10]), s[5]);
    s[3] = Mais(v[6], v[23]);
    s[4] = Mais(v[7], v[24]);
    s[8] = Mais(s[6], s[3]);
    s[9] = Mais(s[7], s[4]);
    s[1] = Menos(v[21], Metade(v[5]));
    s[2] = Menos(v[22], Metade(v[5]));
    // The empty marker is tested first, because compared with 1.5 it would pick a branch as if it
    // were a number.
    if (Vazio(s[4])) {
        s[13] = s[11] = SemValor;
    } else if (s[4] > 1.5f) {
        s[13] = Menos(s[9], v[2]);
        s[11] = Menos(s[2], s[13]);
    } else {
        s[13] = v[2];
        s[11] = v[4];
    }
    if (Vazio(s[3])) {
        s[12] = s[10] = SemValor;
    } else if (s[3] > 1.5f) {
        // Above 1.5, S12 is what S8 leaves after V1, and S10 is the rest of S1: S8 = 4, V1 = 2 and
        // S1 = 5.5 give 2 and 3.5. At exactly 1.5 or below, V1 and V3 are taken over unchanged.
        s[12] = Menos(s[8], v[1]);
        s[10] = Menos(s[1], s[12]);
    } else {
        s[12] = v[1];
        s[10] = v[3];
    }
    s[14] = Oposto(v[9]);
}

QString TxtMovimento(float valor, bool comSinal) {
    if (Vazio(valor)) return QString();
    // Without the sign, -2.5 becomes "2.5".
    return Format(comSinal ? valor : std::fabs(valor), "0.0");
}

FchCef3::FchCef3(QWidget* pai) : JanelaGrafico("FchCef3", pai) {
    // Form_Load sets an option button, so the controls must exist first.
    Montar();
    Form_Load();
}

void FchCef3::Montar() {
    SetCaption(QString::fromUtf8("Análise de Movimentações - Valieri"));
    BorderStyle = 3;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(9465 / TwipsPorPixel, 5685 / TwipsPorPixel);

    Fr1 = Novo<Frame>("Fr1");
    Fr1->Move(60, 0, 9330, 2685);
    Fr1->SetCaption("O Problema");
    // The frame owns the arch. It is created before the panels, which therefore lie on top of it.
    new DesenhoArco(Fr1, TracosArco(600, 8835, 1290));
    Fr2 = Novo<Frame>("Fr2");
    Fr2->Move(60, 2715, 9330, 2055);
    Fr2->SetCaption(QString::fromUtf8("A Solução"));
    new DesenhoArco(Fr2, TracosArco(615, 8850, 1110));

    // Builds one numbered item: the value's panel, the arrow picture right under it and the red
    // number to its left. The references store the three controls in the caller's arrays.
    auto painel = [this](const char* nome, const char* nomePic, const char* nomeLb, int k, Frame* fr,
                         const PosPainel& pos, Panel*& pa, PictureBox*& pic, Label*& lb) {
        pa = Novo<Panel>(nome, k, fr);
        pa->Move(pos.esq, pos.topo, 705, 240);
        pa->setAlignment(Qt::AlignCenter);
        pa->SetForeColor(0);
        pic = Novo<PictureBox>(nomePic, k, fr);
        pic->Move(pos.esq, pos.topo + 240, 705, 225);
        pic->BorderStyle = 0;
        // Borderless on the frame's own colour: only the arrow shows.
        pic->Sup().BackColor = CorDeQColor(pic->palette().color(QPalette::Window));
        // Clearing comes after the background colour is set, so that the surface takes it on.
        pic->Cls();
        lb = Novo<Label>(nomeLb, k, fr);
        lb->Move(pos.esq - 240, pos.topo, 225, 240);
        lb->SetCaption(QString::number(k));
        lb->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        lb->SetForeColor(kVermelho);
    };
    for (int k = 1; k <= 10; ++k) {
        painel("PaPro", "PicPro", "LbPro", k, Fr1, kPro[k], PaPro[k], PicPro[k], LbPro[k]);
        // MostrarMovimentos draws through this pointer and skips the arrow when it is null.
        SupPro[k] = &PicPro[k]->Sup();
    }
    for (int i = 1; i <= 14; ++i) {
        painel("PaSol", "PicSol", "LbSol", i, Fr2, kSol[i], PaSol[i], PicSol[i], LbSol[i]);
        SupSol[i] = &PicSol[i]->Sup();
    }
    PaPro[1]->setToolTip(QString::fromUtf8("Relação Anteroposterior do 15"));
    PaSol[1]->setToolTip(QString::fromUtf8("Relação Anteroposterior do 15"));

    Fr3 = Novo<Frame>("Fr3");
    Fr3->Move(60, 4800, 5460, 540);
    // Both buttons share Fr3 as their parent, which is what makes them exclude each other.
    OpExtr[0] = Novo<OptionButton>("OpExtr", 0, Fr3);
    OpExtr[0]->Move(120, 210, 2550, 255);
    OpExtr[0]->SetCaption(QString::fromUtf8("Sem Extrações"));
    OpExtr[1] = Novo<OptionButton>("OpExtr", 1, Fr3);
    OpExtr[1]->Move(2790, 210, 2550, 255);
    OpExtr[1]->SetCaption(QString::fromUtf8("Com Extrações"));
    for (int i = 0; i <= 1; ++i) connect(OpExtr[i], &QRadioButton::clicked, this, [this, i] { OpExtr_Click(i); });

    FrBotoes = Novo<Frame>("FrBotoes");
    FrBotoes->Move(6630, 4800, 2760, 540);
    MontarBotoes(FrBotoes, {60, 165, 780, 315}, {900, 165, 960, 315}, {1920, 165, 780, 315});

    PicAux = Novo<PictureBox>("PicAux");
    PicAux->BorderStyle = 0;
    PicAux->SetVisible(false);
}

void FchCef3::Form_Load() {
    InitForm(*this);
    UpdCaptionPac(*this);
    if (Form* rec = FormCarregado("FchCef")) CentrarForm(*rec, *this);
    ValMov.fill(0);
    // Entry 0 stays 0, as the values count from 1.
    for (int i = 1; i <= 99; ++i) ValMov[i] = ParmSng[i];
    OpExtr[1]->SetValue(true);
}

// --- Activation, keys and closing ---------------------------------------------------------------

void FchCef3::Form_Activate() {
    JanelaGrafico::Form_Activate();
    MostrarMovimentos();
}

void FchCef3::OpExtr_Click(int) { MostrarMovimentos(); }

// --- Values and arrows ----------------------------------------------------------------------------

void FchCef3::Atualizar(PictureBox* pic) {
    if (pic != nullptr) pic->update();
}

void FchCef3::MostrarMovimentos() {
    // V and S are rebuilt in full each time, so nothing from the earlier choice remains.
    CalcMovimentos(ValMov, OpExtr[1]->Value(), V, S);
    for (int k = 1; k <= 10; ++k) {
        // Values 6, 7 and 10 have no arrow to tell their direction, so they alone keep their sign.
        PaPro[k]->SetCaption(TxtMovimento(V[k], k == 6 || k == 7 || k == 10));
        PaPro[k]->SetForeColor(0);
        Surface* pic = SupPro[k];
        if (pic == nullptr) continue;
        // Values on the left of the frame are negated so that their arrows mirror those on the
        // right: a positive V1 points right and a positive V2 points left, both towards the
        // middle.
        if (k == 1 || k == 3 || k == 8 || k == 9)
            DesSeta(*pic, Oposto(V[k]));
        else if (k == 2 || k == 4)
            DesSeta(*pic, V[k]);
        else if (k == 5)
            DesSetD(*pic, V[k]);
        Atualizar(PicPro[k]);
    }
    for (int i = 1; i <= 14; ++i) {
        PaSol[i]->SetCaption(TxtMovimento(S[i], false));
        PaSol[i]->SetForeColor(0);
        Surface* pic = SupSol[i];
        // S1 to S4 are shown as numbers only.
        if (pic == nullptr || i <= 4) continue;
        if (i == 7 || i == 9 || i == 10 || i == 13)
            DesSeta(*pic, S[i]);
        else
            DesSeta(*pic, Oposto(S[i]));
        Atualizar(PicSol[i]);
    }
    // The same limit as in CalcMovimentos: the arrow shows only when S13 was worked out, not when
    // it was copied from V2. A change of the limit has to be made in both places, and likewise for
    // S12 and S3.
    PicSol[13]->SetVisible(!Vazio(S[4]) && S[4] > 1.5f);
    PicSol[12]->SetVisible(!Vazio(S[3]) && S[3] > 1.5f);
}

void FchCef3::DesSeta(Surface& pic, float valor) {
    pic.Cls();
    if (Vazio(valor) || std::fabs(valor) < 0.1) return;
    // The length is fixed and only the sign of the value counts: a positive value points left.
    DesSetaM(pic, pic.ScaleWidth() / 2, -500 * Sinal(valor));
}

void FchCef3::DesSetD(Surface& pic, float valor) {
    pic.Cls();
    if (Vazio(valor) || std::fabs(valor) < 0.1) return;
    const double w = pic.ScaleWidth();
    // Two short arrows at the quarter points: a positive value makes them point away from each
    // other, a negative one towards each other.
    DesSetaM(pic, w / 4, -250 * Sinal(valor));
    DesSetaM(pic, 3 * w / 4, 250 * Sinal(valor));
}

void FchCef3::DesSetaM(Surface& pic, double xc, double xw) {
    const double w = pic.ScaleWidth(), meio = pic.ScaleHeight() / 2;
    // The sign of xw gives the direction. In a box 700 wide, xc = 350 and xw = -500 run the shaft
    // from 600 to the tip at 100, with the head's strokes ending at 240.
    const double xt = xc + xw / 2, d = Sinal(xw) * w / 5;
    pic.DrawWidth = 2;
    pic.Line(xc - xw / 2, meio, xt, meio, kVermelho);
    pic.Line(xt, meio, xt - d, meio + 30, kVermelho);
    pic.Line(xt, meio, xt - d, meio - 50, kVermelho);
    pic.DrawWidth = 1;
}

// --- Printout -------------------------------------------------------------------------------------

void FchCef3::Im_Click() {
    // When the report does not start, nothing is drawn and there is no report to close.
    if (!IniciarRelatGrafico("A80", TradTxtFrm(QString::fromUtf8("Movimentações Dentárias (Valieri)")),
                             TradTxtFrm(QString::fromUtf8("Nº.Cad: ")) + StrLng(NrCadPac)))
        return;

    float esq = 0, topo = 0, dir = 0, base = 0;
    GetAreaCorpo(esq, topo, dir, base);
    constexpr float m = 340;
    Surface& p = Printer();
    p.FontName = "Ms Sans Serif";
    p.FontSize = 10;
    p.FontBold = true;
    const QString titulo = windowTitle();
    p.SetCurrentX(p.ScaleLeft() + p.ScaleWidth() / 2 - p.TextWidth(titulo) / 2);
    // The title ends a little above the picture's top edge: its top lies 1.2 text heights over it.
    p.SetCurrentY(topo + m + 500 - 1.2 * p.TextHeight(titulo));
    p.Print(titulo);
    // The window down to just under the solution's frame, in screen pixels.
    const float tx = TwipsX > 0 ? TwipsX : 15.0f, ty = TwipsY > 0 ? TwipsY : 15.0f;
    const int x2 = CInt(width() * TwipsPorPixel / tx);
    // Twips become screen pixels: (2715 + 2055 + 60) / 15 gives 322.
    const int y2 = CInt((Fr2->Top() + Fr2->Height() + 60) / ty);
    // On the page the image spans the body's width less 340 on each side, and its lower edge is
    // fixed at 6000 below the body's top.
    ImprAreaForm(*this, 0, 0, x2, y2, esq + m, topo + m + 500, dir - m, topo + 6000, p);
    FecharRelat();
    CursorPadrao();
}

}  // namespace lumeno
