/*
 * Shows and edits the vectorial orthodontic chart in a two-tab dialog: value frames on the first
 * tab, a graph on the second. Opening copies ParmSng into ValGvo, and the boxes, check boxes and
 * class list then change that copy, which goes back to ParmSng when the dialog closes. A change in
 * some boxes repaints the pictures that depend on it. Painting the two (p)RAP pictures also sets
 * RapDir and RapEsq, which the graph reads, so they must be painted before it. Printing shows each
 * tab in turn and captures it from the window onto one page.
 */
#include "cephrecord/windows/FchCef2.h"

#include <QApplication>
#include <QFrame>
#include <QTabBar>

#include "base/globals.h"
#include "base/hooks.h"
#include "base/numbers.h"
#include "base/text.h"
#include "base/translation.h"
#include "cephrecord/windows/chart_window.h"
#include "kit/control_helpers.h"
#include "kit/form_registry.h"
#include "kit/form_setup.h"
#include "kit/keys.h"
#include "kit/masks.h"
#include "kit/positions.h"
#include "kit/utils.h"
#include "kit/window_translation.h"
#include "platform/printer.h"
#include "report/engine/relat.h"

namespace lumeno {
namespace {

// Colours hold red in the low byte, so 255 is pure red; the grey has three equal bytes and reads
// the same in either order.
constexpr int32_t kVermelho = 255;
constexpr int32_t kCinzaClaro = 0xE0E0E0;

void Geo(QWidget* w, double l, double t, double lg, double a) { w->setGeometry(Px(l), Px(t), Px(lg), Px(a)); }

// The class list: each position is its own code, so the text of 3 comes again at 6.
const char* const kClasses[] = {"Classe I",       "Classe II/D1",   "Classe II/D2",  "Classe II/D1SD",
                                "Classe II/D1SE", "Classe II/D2",   "Classe II/D2SD", "Classe II/D2SE",
                                "Classe III",     "Classe III/SD",  "Classe III/SE"};

// The value box masks: V51-V53 one decimal, the later extractions and V68 two, the teeth 11..48.
QString MascaraDaCaixa(int i) {
    // Boxes 1 to 3 stop at the first test, so the second one catches 4 to 7 and 14, and what
    // remains is 8 to 13.
    if (i <= 3) return "N5.1";
    if (i <= 7 || i == 14) return "N05.2";
    return "N02/11/48";
}

// A Single as the runtime writes it into a text box: general format, regional decimal sign.
QString TextoGeral(float v) {
    // StrSng may leave out the zero before the decimal point, so it is put back, after the sign if
    // there is one: with a comma as separator, ".5" becomes "0,5" and "-.5" becomes "-0,5". The
    // zero must go in first, since both tests look for a point and the last line replaces it.
    QString s = StrSng(v);
    if (s.startsWith('.')) s.prepend('0');
    else if (s.startsWith("-.")) s.insert(1, '0');
    // Without a regional separator the comma is used; a longer one counts by its first character.
    return s.replace('.', SepDecimal.isEmpty() ? QString(",") : SepDecimal.left(1));
}

Label* NovoRotulo(Form& f, QWidget* pai, const QString& nome, const char* texto, double l, double t, double lg,
                  double a = 210, Qt::Alignment alin = Qt::AlignLeft) {
    // Index -1 is for a control that stands alone; TxBox, CkBox and FrTab pass their position in
    // the array instead.
    auto* r = f.Novo<Label>(nome, -1, pai);
    r->SetCaption(QString::fromUtf8(texto));
    r->SetFontName("MS Sans Serif");
    r->SetFontSize(8.25);
    r->SetFontBold(true);
    r->setAlignment(alin | Qt::AlignVCenter);
    Geo(r, l, t, lg, a);
    return r;
}

PictureBox* NovaPicture(Form& f, QWidget* pai, const QString& nome, double l, double t, double lg, double a,
                        int32_t fundo = 0xFFFFFF) {
    // The name matters beyond lookup on the form: SupDe and DesviarSup use it as the key for
    // redirecting the picture's drawing, so renaming a picture here means changing it there as
    // well.
    auto* p = f.Novo<PictureBox>(nome, -1, pai);
    p->BorderStyle = 0;
    Geo(p, l, t, lg, a);
    p->Sup().BackColor = fundo;
    p->Cls();
    return p;
}

}  // namespace

// The controls must all exist before Form_Load fills them and paints the pictures.
FchCef2::FchCef2(QWidget* pai) : Form("FchCef2", pai) {
    Montar();
    Form_Load();
}

// Maps a box to its entry in ValGvo: boxes 1..7 use 51..57 and boxes 8..14 use 62..68, so box 7
// gives 57 and box 8 gives 62. The gap belongs to the other controls: 58..60 to the three check
// boxes and 61 to the class list.
int FchCef2::ValorDaCaixa(int index) { return index <= 7 ? 50 + index : 54 + index; }

void FchCef2::Montar() {
    SetCaption(QString::fromUtf8("Gráfico Vetorial Ortodôntico"));
    BorderStyle = 1;
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Px(11880), Px(8100));
    KeyPreview = true;

    TbGvo = new QTabBar(this);
    TbGvo->setObjectName("TbGvo");
    TbGvo->addTab("Quadros Vetoriais");
    TbGvo->addTab(QString::fromUtf8("Gráfico Vetorial Ortodôntico"));
    TbGvo->setExpanding(false);
    TbGvo->setDrawBase(false);
    TbGvo->setFocusPolicy(Qt::NoFocus);
    TbGvo->setGeometry(Px(30), Px(45), Px(11820), 22);
    // Connected after the tabs are added, because adding the first one already changes the current
    // index. While the form loads, the signal is ignored and SelecTab alone sets up the tab.
    connect(TbGvo, &QTabBar::currentChanged, this, [this](int) {
        if (!carregando_) TbGvo_Click();
    });
    // The tab control's body, below its row of tabs.
    auto* corpo = new QFrame(this);
    corpo->setObjectName("TbGvoCorpo");
    corpo->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The row of tabs takes 22 pixels from the top and the body gives up the same 22, so both
    // together keep the height of 7530 that the printout captures.
    corpo->setGeometry(Px(30), Px(45) + 22, Px(11820), Px(7530) - 22);
    for (int i = 0; i < 2; ++i) {
        FrTab[i] = Novo<Frame>("FrTab", i, corpo);
        FrTab[i]->setFlat(true);
        FrTab[i]->setGeometry(6, 2, corpo->width() - 10, corpo->height() - 4);
    }
    MontarQuadros(FrTab[0]);
    MontarGrafico(FrTab[1]);

    auto* botoes = Novo<Frame>("FrBotoes");
    Geo(botoes, 8505, 7575, 2370, 480);
    Ok = Novo<CommandButton>("Ok", -1, botoes);
    Geo(Ok, 45, 105, 600, 315);
    Ok->SetCaption("OK");
    Im = Novo<CommandButton>("Im", -1, botoes);
    Geo(Im, 675, 105, 930, 315);
    Im->SetCaption("Imprimir");
    Aj = Novo<CommandButton>("Aj", -1, botoes);
    Geo(Aj, 1635, 105, 690, 315);
    Aj->SetCaption("Ajuda");
    connect(Ok, &QPushButton::clicked, this, [this] { Ok_Click(); });
    connect(Im, &QPushButton::clicked, this, [this] { Im_Click(); });
    connect(Aj, &QPushButton::clicked, this, [this] { Aj_Click(); });

    PicAux = Novo<PictureBox>("PicAux");
    PicAux->BorderStyle = 0;
    PicAux->setGeometry(0, 0, 10, 10);
    PicAux->setVisible(false);

    // The boxes are created out of order across the two builders, so their common setup waits
    // until all fourteen exist. TabIndex follows the box number, whatever the order of creation.
    for (int i = 1; i <= 14; ++i) {
        TextBox* t = TxBox[i];
        t->Tag = MascaraDaCaixa(i);
        t->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->TabIndex = i;
        t->GotFocus = [this, i] { TxBox_GotFocus(i); };
        t->KeyPress = [this, i](int& k) { TxBox_KeyPress(i, k); };
        t->LostFocus = [this, i] { TxBox_LostFocus(i); };
        // Fires on every edit, by the user or by code, so ValGvo follows the text as it is typed
        // and closing has nothing left to collect.
        connect(t, &QLineEdit::textChanged, this, [this, i] { TxBox_Change(i); });
    }
}

// Builds the first tab and creates boxes 1 to 3 and 8 to 13. Where a frame has two halves, lado 0
// is the patient's right, drawn on the left of the screen, and lado 1 the patient's left; the
// Distal and Mesial headings swap places to match.
void FchCef2::MontarQuadros(QWidget* pai) {
    Form& f = *this;
    // (A) the anterior limit.
    auto* frA = Novo<Frame>("FrA", -1, pai);
    frA->SetCaption("(A) Limite Anterior das Arcadas");
    Geo(frA, 0, 0, 5655, 5385);
    PicA = NovaPicture(f, frA, "PicA", 105, 240, 5430, 4290, kCinzaClaro);
    NovoRotulo(f, frA, "LbPrCs", "(Proposta Cefal.Sup.)", 105, 4590, 2700);
    NovoRotulo(f, frA, "LbPrCs2", "PrCs = (±)", 105, 4875, 1300);
    PaPrCs = Novo<Panel>("PaPrCs", -1, frA);
    Geo(PaPrCs, 1440, 4845, 900, 285);
    NovoRotulo(f, frA, "LbAcCi", "(Acerto Cefal.Inf.)", 2880, 4590, 2700);
    NovoRotulo(f, frA, "LbAcCi2", "AcCi = (±)", 2880, 4875, 1300);
    PaAcCi = Novo<Panel>("PaAcCi", -1, frA);
    Geo(PaAcCi, 4215, 4845, 900, 285);

    // (F)/(G) the antero-posterior prediction, right side then left.
    auto* frF = Novo<Frame>("FrF", -1, pai);
    frF->SetCaption(QString::fromUtf8("(F) Previsão de Relação Antero-Posterior das Arcadas (G)"));
    Geo(frF, 5760, 0, 5805, 4035);
    const char* cabF[] = {"Distal", "Direita", "Mesial"};
    const char* cabG[] = {"Mesial", "Esquerda", "Distal"};
    for (int lado = 0; lado < 2; ++lado) {
        // The halves lie 2850 apart, at 120 and 2970, and everything in a half is placed from x0.
        const double x0 = 120 + 2850.0 * lado;
        const char* const* cab = lado == 0 ? cabF : cabG;
        const QString s = lado == 0 ? "F" : "G";
        for (int k = 0; k < 3; ++k)
            NovoRotulo(f, frF, "LbCab" + s, cab[k], x0 + 905.0 * k, 225, 905, 210, Qt::AlignHCenter);
        PictureBox* p = NovaPicture(f, frF, "Pic" + s, x0, 450, 2715, 1815);
        (lado == 0 ? PicF : PicG) = p;
        // The side is added to the first box of a pair: the right half gets boxes 1 and 8 (entries
        // 51 and 62), the left half boxes 2 and 9 (entries 52 and 63).
        TxBox[1 + lado] = Novo<TextBox>("TxBox", 1 + lado, frF);
        Geo(TxBox[1 + lado], x0 + 1042, 2295, 630, 285);
        NovoRotulo(f, frF, "LbAjuste" + s, "Ajuste nos modelos", x0, 2640, 1620);
        (lado == 0 ? PicFs : PicGs) = NovaPicture(f, frF, "Pic" + s + "s", x0 + 1680, 2670, 900, 150);
        NovoRotulo(f, frF, "LbAM" + s, "(p)AM-max (final)", x0, 2985, 1620);
        PictureBox* pp = NovaPicture(f, frF, "Pic" + s + "p", x0 + 1560, 2910, 1155, 375);
        (lado == 0 ? PicFp : PicGp) = pp;
        NovoRotulo(f, frF, "LbRAP" + s, "(p)RAP", x0, 3375, 1620);
        PictureBox* pt = NovaPicture(f, frF, "Pic" + s + "t", x0 + 1560, 3300, 1155, 375);
        (lado == 0 ? PicFt : PicGt) = pt;
        NovoRotulo(f, frF, "LbMov" + s, "movimento de", x0, 3735, 1620);
        TxBox[8 + lado] = Novo<TextBox>("TxBox", 8 + lado, frF);
        Geo(TxBox[8 + lado], x0 + 1680, 3690, 630, 285);
    }

    // (H) the midline.
    auto* frH = Novo<Frame>("FrH", -1, pai);
    frH->SetCaption(QString::fromUtf8("(H) Linha Mediana Simétrica"));
    Geo(frH, 5760, 4035, 2955, 3000);
    NovoRotulo(f, frH, "LbDiscrep", "discrep. com a mediana sagital", 120, 225, 2715, 210, Qt::AlignHCenter);
    PicH = NovaPicture(f, frH, "PicH", 120, 450, 2715, 1650);
    NovoRotulo(f, frH, "LbDireita", "direita", 120, 2175, 900);
    TxBox[3] = Novo<TextBox>("TxBox", 3, frH);
    Geo(TxBox[3], 1162, 2145, 630, 285);
    NovoRotulo(f, frH, "LbEsquerda", "esquerda", 1935, 2175, 900, 210, Qt::AlignRight);
    PicHs = NovaPicture(f, frH, "PicHs", 1027, 2475, 900, 150);
    TxBox[12] = Novo<TextBox>("TxBox", 12, frH);
    Geo(TxBox[12], 120, 2670, 630, 285);
    NovoRotulo(f, frH, "LbMovH", "movimento de", 780, 2700, 1395, 210, Qt::AlignHCenter);
    TxBox[13] = Novo<TextBox>("TxBox", 13, frH);
    Geo(TxBox[13], 2205, 2670, 630, 285);

    // Key teeth.
    auto* frB = Novo<Frame>("FrB", -1, pai);
    frB->SetCaption("Dentes-Chave");
    Geo(frB, 8895, 4020, 2670, 3000);
    NovoRotulo(f, frB, "LbTweed", "Relação Tweediana", 90, 225, 2490, 210,
               Qt::AlignHCenter);
    PicB = NovaPicture(f, frB, "PicB", 90, 480, 2490, 2415);

    // (C)/(D) the final space of the lower half-arches.
    auto* frC = Novo<Frame>("FrC", -1, pai);
    frC->SetCaption(QString::fromUtf8("(C) Espaço Final das Hemiarcadas Inferiores (D)"));
    Geo(frC, 0, 5460, 5655, 1575);
    auto* divisao = new QFrame(frC);
    divisao->setFrameStyle(QFrame::VLine | QFrame::Plain);
    Geo(divisao, 2820, 210, 15, 1320);
    for (int lado = 0; lado < 2; ++lado) {
        const double x0 = 105 + 2835.0 * lado;
        const char* const* cab = lado == 0 ? cabF : cabG;
        const QString s = lado == 0 ? "Dir" : "Esq";
        for (int k = 0; k < 3; ++k)
            NovoRotulo(f, frC, "LbCab" + s, cab[k], x0 + 880.0 * k, 225, 880, 210, Qt::AlignHCenter);
        Label* ro = NovoRotulo(f, frC, "LbRo" + s, "Ro (EF) = ", x0, 600, 1300, 255);
        ro->SetFontSize(9.75);
        (lado == 0 ? PicSomDir : PicSomEsq) = NovaPicture(f, frC, "PicSom" + s, x0 + 1380, 555, 1155, 360);
        NovoRotulo(f, frC, "LbMov" + s, "movimento de", x0, 1110, 1300);
        // Boxes 10 and 11, right and left, stored in entries 64 and 65.
        TxBox[10 + lado] = Novo<TextBox>("TxBox", 10 + lado, frC);
        Geo(TxBox[10 + lado], x0 + 1380, 1080, 630, 285);
    }

    // The small value pictures write in red bold.
    for (PictureBox* p : {PicFp, PicGp, PicFt, PicGt, PicSomDir, PicSomEsq}) EstiloValor(p->Sup());
}

// Builds the second tab and creates the five boxes left over by MontarQuadros: 4 to 7 and 14.
void FchCef2::MontarGrafico(QWidget* pai) {
    Form& f = *this;
    auto* frZ = Novo<Frame>("FrGrafico", -1, pai);
    Geo(frZ, 60, 0, 11535, 5925);
    PicZ = NovaPicture(f, frZ, "PicZ", 120, 210, 11325, 5595, kCinzaClaro);
    const struct {
        int i;
        double l, t;
    } caixas[] = {{14, 6375, 2415}, {4, 5640, 3150}, {5, 6255, 3150}, {6, 5640, 3405}, {7, 6255, 3405}};
    for (const auto& c : caixas) {
        // The boxes are children of the picture, so their coordinates count from its corner and
        // they lie over the drawing. Boxes 4 and 5 form one row, 6 and 7 the row under it, and 14
        // stands above them.
        TxBox[c.i] = Novo<TextBox>("TxBox", c.i, PicZ);
        Geo(TxBox[c.i], c.l, c.t, 630, 285);
    }

    auto* frObs = Novo<Frame>("FrObs", -1, pai);
    Geo(frObs, 45, 5940, 11565, 1080);
    NovoRotulo(f, frObs, "LbObs", "Obs:", 120, 180, 600);
    for (double y : {375.0, 645.0}) {
        auto* linha = new QFrame(frObs);
        linha->setFrameStyle(QFrame::HLine | QFrame::Plain);
        Geo(linha, 720, y, 10725, 15);
    }
    const char* cks[] = {"PET:      Aceite", "com restrição", "rejeitado"};
    const double xs[] = {120, 2220, 4200};
    const double ls[] = {2000, 1900, 1500};
    for (int i = 1; i <= 3; ++i) {
        CkBox[i] = Novo<CheckBox>("CkBox", i, frObs);
        CkBox[i]->SetCaption(QString::fromUtf8(cks[i - 1]));
        CkBox[i]->SetFontName("MS Sans Serif");
        CkBox[i]->SetFontSize(8.25);
        CkBox[i]->SetFontBold(true);
        Geo(CkBox[i], xs[i - 1], 735, ls[i - 1], 255);
        CkBox[i]->Click = [this, i] { CkBox_Click(i); };
    }
    NovoRotulo(f, frObs, "LbClasse", "Termina com relação molar de:", 5820,
               750, 3300);
    CbClass = Novo<ComboBox>("CbClass", -1, frObs);
    Geo(CbClass, 9180, 705, 2265, 315);
    // Qt emits activated when the user picks an item, not when code sets the index, so selecting
    // the stored class during loading does not write to ValGvo.
    connect(CbClass, &QComboBox::activated, this, [this] { CbClass_Click(); });
}

// Frame titles in the labels' font.
static void FonteQuadros(Form& f) {
    for (Controle* c : f.Controls())
        if (auto* q = dynamic_cast<Frame*>(c)) {
            q->SetFontName("MS Sans Serif");
            q->SetFontSize(8.25);
            q->SetFontBold(true);
        }
}

void FchCef2::EstiloValor(Surface& s) {
    s.ForeColor = kVermelho;
    s.FontName = "MS Sans Serif";
    s.FontSize = 8.25;
    s.FontBold = true;
}

// --- Opening ---------------------------------------------------------------------------

void FchCef2::Form_Load() {
    // Keeps TbGvo_Click from moving the focus, and the tab signal from running it, until loading
    // is over.
    carregando_ = true;
    InitForm(*this);
    TraduzirControle(TbGvo);
    FonteQuadros(*this);
    // After the translation, which looks the caption up without the patient.
    UpdCaptionPac(*this);
    if (auto* r = dynamic_cast<Form*>(parentWidget())) CentrarForm(*r, *this);
    // From here the form works on its own copy. The copy has to come before the boxes are filled,
    // since their change handler writes to ValGvo and paints from it.
    for (int i = 0; i <= 99; ++i) ValGvo[i] = ParmSng[i];

    CbClass->Clear();
    for (const char* c : kClasses) CbClass->AddItem(QString::fromLatin1(c));

    // Each text raises the box's change handler, which reads it back and draws.
    for (int i = 1; i <= 7; ++i) {
        const float v = ValGvo[ValorDaCaixa(i)];
        // An absent value leaves the box empty; a present zero is shown as a number, which keeps
        // the two apart.
        TxBox[i]->SetText(Ausente(v) ? QString() : TextoGeral(v));
    }
    for (int i = 1; i <= 3; ++i) {
        const float v = ValGvo[57 + i];
        // Any present value other than zero ticks the box; CkBox_Click stores -1 for ticked and 0
        // for not.
        CkBox[i]->SetValue(v != 0 && !Ausente(v) ? 1 : 0);
    }
    const float classe = ValGvo[61];
    // A stored class counts from 1 and the list from 0: 4 selects index 3, "Classe II/D1SD". Zero,
    // a fraction such as 2.5 or a number above 11 selects nothing. Selecting by position rather
    // than by text keeps classes 3 and 6 apart, which read the same.
    CbClass->SetListIndex(classe >= 1 && classe <= 11 && classe == std::floor(classe) ? static_cast<int>(classe) - 1 : -1);
    for (int i = 8; i <= 14; ++i) {
        const float v = ValGvo[ValorDaCaixa(i)];
        TxBox[i]->SetText(Ausente(v) ? QString() : TextoGeral(v));
    }
    ValidarCaixas();

    // Both crown drawings must be loaded before PicA_Paint, which hands them to DrawPicA.
    LerArqDrw(DirProg + "COROA-11.DRW", DrwCoroa11);
    LerArqDrw(DirProg + "COROA-41.DRW", DrwCoroa41);
    HookLoadGraficoVet();
    // Entry 92 is read after the hook has run, as are the values for the paints that follow.
    PaPrCs->SetCaption(TxtGvo(ValGvo[92]));
    // Every picture of the frames tab; (p)RAP first, the graph reads it.
    for (auto paint : {&FchCef2::PicFt_Paint, &FchCef2::PicGt_Paint, &FchCef2::PicA_Paint, &FchCef2::PicB_Paint,
                       &FchCef2::PicF_Paint, &FchCef2::PicG_Paint, &FchCef2::PicH_Paint, &FchCef2::PicFs_Paint,
                       &FchCef2::PicGs_Paint, &FchCef2::PicHs_Paint, &FchCef2::PicFp_Paint, &FchCef2::PicGp_Paint,
                       &FchCef2::PicSomDir_Paint, &FchCef2::PicSomEsq_Paint})
        (this->*paint)();
    // Tab 0 is already current, so SelecTab calls TbGvo_Click directly; with carregando_ still
    // true, it shows the frame and leaves the focus alone.
    SelecTab(0);
    carregando_ = false;
}

// The mask's leave check on every box whose value is there: an absent value stays absent.
void FchCef2::ValidarCaixas() {
    for (int i = 1; i <= 14; ++i) {
        // An empty box with an absent value is skipped because any text the mask put in it would
        // pass through TxBox_Change and be stored as a number.
        if (TxBox[i]->Text().isEmpty() && Ausente(ValGvo[ValorDaCaixa(i)])) continue;
        int16_t invalido = 0;
        MaskLostFocus(*TxBox[i], invalido);
    }
}

void FchCef2::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    CursorPadrao();
}

// --- Tabs, boxes and choices -------------------------------------------------------------

int FchCef2::TabAtual() const { return TbGvo->currentIndex(); }

void FchCef2::SelecTab(int tab) {
    // Setting the index already current emits no signal, so in that case the handler is called by
    // hand. Callers can then count on the tab being set up again even when it does not change.
    if (TbGvo->currentIndex() != tab) TbGvo->setCurrentIndex(tab);
    else TbGvo_Click();
}

void FchCef2::TbGvo_Click() {
    const int atual = TabAtual();
    UpdFrTab(*this, 2, atual);
    for (int i = 0; i < 2; ++i) FrTab[i]->setVisible(i == atual);
    // The graph takes the values of the moment, (p)RAP included.
    if (atual == 1) PicZ_Paint();
    if (carregando_) return;
    // Focus goes to the first box of the tab shown: 1 on the frames, 4 on the graph.
    SetFocusOk(TxBox[atual == 0 ? 1 : 4]);
}

void FchCef2::TxBox_Change(int index) {
    if (index < 1 || index > 14 || TxBox[index] == nullptr) return;
    const int n = ValorDaCaixa(index);
    const QString t = TxBox[index]->Text();
    // An absent value stays absent until a number is typed.
    if (!(t.trimmed().isEmpty() && Ausente(ValGvo[n]))) ValGvo[n] = ValSng(t);
    // Boxes 1 and 2 repaint the pictures of their own side, and the last of the three recomputes
    // RapDir or RapEsq for the graph's next paint. Boxes 4 to 13 just store their value.
    switch (index) {
    case 1:
        PicF_Paint();
        PicFs_Paint();
        PicFt_Paint();
        break;
    case 2:
        PicG_Paint();
        PicGs_Paint();
        PicGt_Paint();
        break;
    case 3:
        PicH_Paint();
        PicHs_Paint();
        break;
    case 14:
        PicZ_Paint();
        break;
    default:
        break;
    }
}

void FchCef2::TxBox_GotFocus(int index) { MaskGotFocus(*TxBox[index]); }

void FchCef2::TxBox_KeyPress(int index, int& keyAscii) { MaskKeyPress(*TxBox[index], keyAscii); }

void FchCef2::TxBox_LostFocus(int index) {
    // The same exception as in ValidarCaixas: passing through a box with no value must not give it
    // one.
    if (TxBox[index]->Text().isEmpty() && Ausente(ValGvo[ValorDaCaixa(index)])) return;
    int16_t invalido = 0;
    MaskLostFocus(*TxBox[index], invalido);
}

void FchCef2::CbClass_Click() {
    // With nothing selected the index is -1, and the stored class stays as it was.
    if (CbClass->ListIndex() >= 0) ValGvo[61] = static_cast<float>(CbClass->ListIndex() + 1);
}

void FchCef2::CkBox_Click(int index) {
    if (index < 1 || index > 3) return;
    ValGvo[57 + index] = CkBox[index]->Value() != 0 ? -1.0f : 0.0f;
}

// --- Keys and closing ---------------------------------------------------------------------

void FchCef2::Form_KeyDown(int& keyCode, int& shift) {
    // Set at each key down, ahead of the key press that Form_KeyPress gives to EnterProxCampo.
    // Shift must be held alone: with Ctrl as well, shift is 3 and the result is 0.
    EnterVolta = shift == 1 ? -1 : 0;
    TeclaUtil(keyCode, shift, {.Esc = [this] { Ok_Click(); }, .Calculadora = false});
}

void FchCef2::Form_KeyPress(int& keyAscii) { EnterProxCampo(*this, keyAscii); }

// Dismissing the dialog takes the same path as OK, so the edits are kept on this way out too.
void FchCef2::reject() { Ok_Click(); }

void FchCef2::Ok_Click() {
    // Several paths lead here, the button, Esc and reject; the flag lets the first one store and
    // close, and later calls do nothing.
    if (fechada_) return;
    fechada_ = true;
    // All hundred entries go back, not just those the controls edit.
    for (int i = 0; i <= 99; ++i) ParmSng[i] = ValGvo[i];
    // The record window recomputes next.
    CursorAmpulheta();
    done(QDialog::Accepted);
}

void FchCef2::Aj_Click() { AjudaForm(0); }

// --- Pictures ----------------------------------------------------------------------------

Surface& FchCef2::SupDe(PictureBox* pic) {
    // Gives the surface a paint method must draw on: the one registered under the picture's name,
    // or the picture's own if there is none or it was reset to null.
    const auto it = desvios_.find(pic->Name());
    if (it != desvios_.end() && it->second != nullptr) return *it->second;
    return pic->Sup();
}

// Sends a picture's drawing to another surface; null returns it to its own. Just the pointer is
// kept, so the surface must outlive its use here or be reset first.
void FchCef2::DesviarSup(const QString& nomePicture, Surface* s) {
    desvios_[nomePicture] = s;
    if (s == nullptr) return;
    // A stand-in surface takes the picture's colours and font.
    for (PictureBox* p : {PicFp, PicGp, PicFt, PicGt, PicSomDir, PicSomEsq})
        if (p->Name() == nomePicture) EstiloValor(*s);
    // The same two pictures that the builders create in grey; a change of background there has to
    // be repeated here.
    if (nomePicture == "PicA" || nomePicture == "PicZ") s->BackColor = kCinzaClaro;
}

void FchCef2::PicZ_Paint() {
    // RapDir and RapEsq come from the last PicFt_Paint and PicGt_Paint, not from ValGvo.
    DrawPicZ(SupDe(PicZ), ValGvo, RapDir, RapEsq);
    PicZ->update();
}

void FchCef2::PicA_Paint() {
    // DrawPicA also returns the text for the AcCi panel, so the panel changes when this picture is
    // painted and not otherwise in these methods.
    PaAcCi->SetCaption(DrawPicA(SupDe(PicA), ValGvo, DrwCoroa11, DrwCoroa41));
    PicA->update();
}

void FchCef2::PicB_Paint() {
    DrawPicB(SupDe(PicB));
    PicB->update();
}

void FchCef2::PicF_Paint() {
    DrawPicF(SupDe(PicF), ValGvo);
    PicF->update();
}

void FchCef2::PicG_Paint() {
    DrawPicG(SupDe(PicG), ValGvo);
    PicG->update();
}

void FchCef2::PicH_Paint() {
    DrawPicH(SupDe(PicH), ValGvo);
    PicH->update();
}

void FchCef2::PicFs_Paint() {
    // The right side is mirrored, so its arrow takes the opposite sign: 2 in entry 51 is passed as
    // -2, while PicGs_Paint passes 2 from entry 52 unchanged. An absent value is passed as
    // SemValor without the minus, which would spoil the marker.
    DesSeta(SupDe(PicFs), Ausente(ValGvo[51]) ? SemValor : -ValGvo[51], kVermelho);
    PicFs->update();
}

void FchCef2::PicGs_Paint() {
    DesSeta(SupDe(PicGs), ValGvo[52], kVermelho);
    PicGs->update();
}

void FchCef2::PicHs_Paint() {
    // Takes the number from the text of box 3 rather than from entry 53.
    DesSeta(SupDe(PicHs), -ValSng(TxBox[3]->Text()), kVermelho);
    PicHs->update();
}

void FchCef2::PicFp_Paint() {
    SetValSet(SupDe(PicFp), ValGvo[72], -1);
    PicFp->update();
}

void FchCef2::PicGp_Paint() {
    SetValSet(SupDe(PicGp), ValGvo[72], 1);
    PicGp->update();
}

void FchCef2::PicFt_Paint() {
    // The right (p)RAP is entry 51 less entry 72: 3.5 and 1.5 give 2. If either is absent, so is
    // the result, rather than a difference worked out from the marker. It is kept in RapDir for
    // the graph.
    RapDir = Ausente(ValGvo[51]) || Ausente(ValGvo[72]) ? SemValor : ValGvo[51] - ValGvo[72];
    SetValSet(SupDe(PicFt), RapDir, 1);
    PicFt->update();
}

void FchCef2::PicGt_Paint() {
    // The left counterpart, from entry 52 and the same entry 72; the side argument of SetValSet
    // changes sign with the side.
    RapEsq = Ausente(ValGvo[52]) || Ausente(ValGvo[72]) ? SemValor : ValGvo[52] - ValGvo[72];
    SetValSet(SupDe(PicGt), RapEsq, -1);
    PicGt->update();
}

void FchCef2::PicSomDir_Paint() {
    SetValSet(SupDe(PicSomDir), ValGvo[93], -1);
    PicSomDir->update();
}

void FchCef2::PicSomEsq_Paint() {
    SetValSet(SupDe(PicSomEsq), ValGvo[94], 1);
    PicSomEsq->update();
}

// --- Printout ----------------------------------------------------------------------------

// Both tabs on one page: each captured from the window under its tab caption, framed.
void FchCef2::Im_Click() {
    // Printing switches tabs, so the user's tab is noted here and selected again at the end,
    // whether or not the report started.
    const int anterior = TabAtual();
    if (IniciarRelatGrafico("A80", TradTxtFrm(QString::fromUtf8("Gráfico Vetorial Ortodôntico")),
                            TradTxtFrm(QString::fromUtf8("Nº.Cad: "), StrLng(NrCadPac)))) {
        float esq = 0, topo = 0, larg = 0, base = 0;
        GetAreaCorpo(esq, topo, larg, base);
        Surface& prn = Printer();
        const double xc = prn.ScaleWidth() / 2 + prn.ScaleLeft();
        // When the screen's twips per pixel are not set, 15 is used, which also avoids dividing by
        // zero. At 15 the area is 11820 / 15 = 788 wide, and 477 + 25 = 502 high.
        const float tx = TwipsX > 0 ? TwipsX : 15.0f, ty = TwipsY > 0 ? TwipsY : 15.0f;
        const int w = CInt(11820 / tx);
        const int h = CInt(7530 / ty - 25) + 25;
        for (int k = 0; k <= 1; ++k) {
            // Pending events are handled before and after the switch so that the window has
            // painted the new tab when it is captured. Selecting tab 1 also redraws the graph from
            // the current values.
            QApplication::processEvents();
            SelecTab(k);
            QApplication::processEvents();
            const float left = esq + 340, right = larg - 340;
            // The first capture runs from 840 to 6000 below the top of the body, the second from
            // 6340 to 12340; the 340 between them leaves room for the second caption.
            const float top = topo + (k == 0 ? 840 : 6340);
            const float bottom = k == 0 ? topo + 6000 : top + 6000;
            // The font must be set before the caption is measured, since its width centres it and
            // its height places it 1.2 lines above the frame.
            prn.FontName = "Ms Sans Serif";
            prn.FontSize = 10;
            prn.FontBold = true;
            prn.ForeColor = 0;
            const QString cap = TbGvo->tabText(k);
            prn.SetCurrentX(xc - prn.TextWidth(cap) / 2);
            prn.SetCurrentY(top - 1.2 * prn.TextHeight(cap));
            prn.Print(cap);
            ImprAreaForm(*this, 0, 25, w, h, left, top, right, bottom, prn);
        }
        FecharRelat();
        CursorPadrao();
    }
    QApplication::processEvents();
    SelecTab(anterior);
    QApplication::processEvents();
}

}  // namespace lumeno
