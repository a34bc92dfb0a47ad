/*
 * Lets the user place a patient's images in the cells of a print format, by dragging thumbnails
 * from one area onto a sketch of the sheet in another, and prints the result on a single page. The
 * constructor copies the image lists out of the shared Parm arrays, loads the formats and wires
 * the controls. From then on the handlers change the current format or the thumbnail group, and
 * DrawFormato repaints both areas from that state. A drag runs from mouse down through moves to
 * mouse up, sharing the button, the source and the last position. Closing passes through done(),
 * which saves the formats.
 */
#include "images/windows/FchImg6.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QToolTip>

#include "base/clock.h"
#include "base/dates.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/text.h"
#include "base/translation.h"
#include "images/data/image_config.h"
#include "kit/control_helpers.h"
#include "kit/form_registry.h"
#include "kit/form_setup.h"
#include "kit/modal.h"
#include "kit/utils.h"
#include "platform/pictures/picbuf.h"
#include "platform/printer.h"
#include "report/engine/picture_print.h"
#include "report/engine/relat.h"

namespace lumeno {

namespace {
constexpr int32_t kCorArrasto = 0xC0C03F;
}  // namespace

// Tracking makes Qt send move events with no button held, which the image tooltips depend on.
AreaArrasto::AreaArrasto(QWidget* pai) : PictureBox(pai) { setMouseTracking(true); }

// The pointer position is turned from widget pixels into the surface's user units before the
// handler sees it, so handlers can compare it directly with drawn coordinates.
void AreaArrasto::mousePressEvent(QMouseEvent* e) {
    Surface& s = Sup();
    if (MouseDown) MouseDown(BotaoVB(e->button()), s.DeDispX(e->position().x()), s.DeDispY(e->position().y()));
    PictureBox::mousePressEvent(e);
}
void AreaArrasto::mouseMoveEvent(QMouseEvent* e) {
    Surface& s = Sup();
    if (MouseMove) MouseMove(0, s.DeDispX(e->position().x()), s.DeDispY(e->position().y()));
}
// MouseUp must run before Click: the first still needs the drag state to decide the drop, while
// the second repaints everything.
void AreaArrasto::mouseReleaseEvent(QMouseEvent* e) {
    Surface& s = Sup();
    if (MouseUp) MouseUp(BotaoVB(e->button()), s.DeDispX(e->position().x()), s.DeDispY(e->position().y()));
    if (Click) Click();
}
// Qt's own version would forward to mousePressEvent. This one does not, so a double click starts
// no second drag and its handler relies on the source stored by the first press.
void AreaArrasto::mouseDoubleClickEvent(QMouseEvent*) {
    if (DblClick) DblClick();
}

FchImg6::FchImg6(QWidget* pai) : Form("FchImg6", pai) {
    SetCaption(TradTxtFrm("Imprimir Imagens Selecionadas"));
    KeyPreview = true;
    setFixedSize(830, 450);

    CntTbGrup = new QTabBar(this);
    CntTbGrup->setObjectName("CntTbGrup");
    CntTbGrup->setGeometry(10, 5, 455, 25);
    Pic = Novo<AreaArrasto>("Pic");
    Pic->setGeometry(10, 30, 455, 210);
    Pic->SetBackColor(0x404040);
    Fol = Novo<AreaArrasto>("Fol");
    Fol->setGeometry(480, 10, 220, 270);
    Grade = new Ebd(this);
    Grade->setObjectName("Ebd");
    Grade->setGeometry(10, 250, 330, 190);
    LbNum = Novo<Label>("LbNum");
    LbNum->SetCaption(TradTxtFrm("Nº de Imagens"));
    LbNum->setGeometry(350, 250, 110, 20);
    CbNum = Novo<ComboBox>("CbNum");
    CbNum->setGeometry(350, 272, 110, 24);
    auto botao = [this](CommandButton*& b, const char* nome, const QString& caption, int y) {
        b = Novo<CommandButton>(nome);
        b->SetCaption(caption);
        b->setGeometry(710, y, 110, 30);
    };
    botao(Im, "Im", TradTxtFrm("Impressora"), 10);
    botao(Visualizar, "Visualizar", TradTxtFrm("&Visualizar"), 45);
    Visualizar->setToolTip(TradTxtFrm("Visualizar LayOut das Imagens selecionadas"));
    botao(Configurar, "Configurar", TradTxtFrm("Configurar"), 80);
    botao(Ca, "Ca", TradTxtFrm("Cancelar"), 115);
    Ca->Cancel = true;
    botao(Aj, "Aj", TradTxtFrm("Ajuda"), 150);
    // Hidden working buffer, lent to ImprFoto for each picture of the printed page.
    Foto0 = new Picbuf(this);
    Foto0->setObjectName("Foto0");
    Foto0->hide();

    InitForm(*this);
    // Formats that could not be read are never written back: the window is consult-only.
    const bool lidos = LerFormatos(Fmt);
    // Both conditions are needed: the flag must permit editing and the formats must have been
    // read. done() tests the same field before it writes.
    editavel_ = FrmEditavel != 0 && lidos;
    HabilitarCtls(editavel_, Pic, Fol, CbNum);
    Grade->setEnabled(editavel_);
    if (!editavel_) UpdCaptionConsulta(*this);
    MontTbGrup();
    MontLayouts();
    // Own copies are needed because Visualizar_Click later reuses ParmInt and ParmLng to pass the
    // layout to the preview. Index 0 stays unused, so an image number is its own index.
    for (int n = 1; n <= 100; ++n) {
        ImgExiste[static_cast<size_t>(n)] = ParmInt[static_cast<size_t>(n)];
        ImgNome[static_cast<size_t>(n)] = ParmStr[static_cast<size_t>(n)];
        ImgData[static_cast<size_t>(n)] = ParmLng[static_cast<size_t>(n)];
    }

    // The grid: one column of names, asked from the formats.
    Grade->SetTotCols(1);
    Grade->IdText = objectName() + "TQ";
    Grade->DefColuna(1, "A29", TradTxtFrm("Formatos de Impressão"), TradTxtFrm("Nome dos Formatos de Impressão"));
    Grade->FimDefColunas();
    SetCoresEbd(*Grade);
    Grade->SetSelBackColor(0xFFFF00);
    Grade->TotExport = [](int32_t& t) { t = NumFormatos; };
    // The grid holds no names of its own here: it asks for each one by row, and DadImport puts an
    // edited name straight into Fmt. Rows outside 1..NumFormatos are ignored.
    Grade->DadExport = [this](int32_t reg, int col, QString& dda, double&, double&, int32_t&, int32_t&) {
        if (col == 1 && reg >= 1 && reg <= NumFormatos) dda = Fmt[static_cast<size_t>(reg)].Nome;
    };
    Grade->DadImport = [this](int32_t reg, int col, const QString& dda, double, double) {
        if (col == 1 && reg >= 1 && reg <= NumFormatos) Fmt[static_cast<size_t>(reg)].Nome = dda;
    };
    Grade->ChangeLinTot = [this] { Ebd_ChangeLinTot(); };
    Grade->Refresh();
    Grade->SetLinhaAtual(1);
    // Called directly so that FmtAtual, the layout list and the sketch agree with row 1 from the
    // start.
    Ebd_ChangeLinTot();

    // Chosen before currentChanged is connected, so CntTbGrup_Click does not run while the window
    // is still being built; BaseTab is therefore set by hand.
    CntTbGrup->setCurrentIndex(0);
    BaseTab = 0;

    connect(CntTbGrup, &QTabBar::currentChanged, this, [this](int) { CntTbGrup_Click(); });
    // Qt emits activated for a choice by the user, not for an index set by code, so selecting a
    // format in the grid does not come back through CbNum_Click.
    connect(CbNum, &QComboBox::activated, this, [this](int) { CbNum_Click(); });
    connect(Im, &QPushButton::clicked, this, [this] { Im_Click(); });
    connect(Visualizar, &QPushButton::clicked, this, [this] { Visualizar_Click(); });
    connect(Configurar, &QPushButton::clicked, this, [this] { Configurar_Click(); });
    connect(Ca, &QPushButton::clicked, this, [this] { Ca_Click(); });
    connect(Aj, &QPushButton::clicked, this, [this] { Aj_Click(); });
    Pic->MouseDown = [this](int b, double x, double y) { Pic_MouseDown(b, x, y); };
    Pic->MouseMove = [this](int, double x, double y) { Pic_MouseMove(x, y); };
    Pic->MouseUp = [this](int, double, double) { Pic_MouseUp(); };
    Pic->DblClick = [this] { Pic_DblClick(); };
    Fol->MouseDown = [this](int b, double x, double y) { Fol_MouseDown(b, x, y); };
    Fol->MouseMove = [this](int, double x, double y) { Fol_MouseMove(x, y); };
    Fol->MouseUp = [this](int, double x, double y) { Fol_MouseUp(x, y); };
    Fol->DblClick = [this] { Fol_DblClick(); };
    // Clicks redraw both areas, which also clears a drag rectangle the button-up left.
    Pic->Click = [this] { DrawFormato(); };
    Fol->Click = [this] { DrawFormato(); };
    DrawFormato();
    LerTradForm(objectName());
}

FchImg6::~FchImg6() = default;

// Tabs are added in group order because CntTbGrup_Click works out the first image from the tab's
// index; group 1 must be index 0.
void FchImg6::MontTbGrup() {
    CnfImg cnf;
    LerCnfImg(cnf);
    for (int i = 1; i <= 5; ++i) CntTbGrup->addTab(AjustTam(cnf.NomeGrupo[static_cast<size_t>(i)], kCarsAbaGrupo));
}

// The order of the items matters, since Ebd_ChangeLinTot selects by the index from IndiceLayout,
// and so does their text, which CbNum_Click parses.
void FchImg6::MontLayouts() {
    CbNum->Clear();
    for (const LayoutImp& l : kLayouts) CbNum->AddItem(TextoLayout(l));
}

// --- Formats ---------------------------------------------------------------------------------

void FchImg6::Ebd_ChangeLinTot() {
    const int lin = Grade->LinhaAtual();
    // A row outside the formats leaves FmtAtual as it was, so Atual() keeps a valid index.
    if (lin < 1 || lin > NumFormatos) return;
    FmtAtual = lin;
    const int i = IndiceLayout(Atual().Colunas, Atual().Linhas);
    if (i >= 0) CbNum->SetListIndex(i);
    DrawFormato();
}

void FchImg6::CbNum_Click() {
    const QString t = CbNum->Text();
    // Columns are the first character and rows start at the fifth: a text shaped like "3 x 4"
    // gives 3 and 4. Text that is not a number gives 0 and is refused below.
    const int c = t.left(1).toInt();
    const int r = t.mid(4).trimmed().toInt();
    if (c < 1 || r < 1) return;
    FmtImpImg& f = Atual();
    if (c == f.Colunas && r == f.Linhas) return;
    f.Colunas = static_cast<int16_t>(c);
    f.Linhas = static_cast<int16_t>(r);
    // Cells are numbered row by row, so the same number would mean another place in the new
    // layout; the assignments are dropped. Choosing the layout already in use returned above and
    // keeps them.
    f.Cel.fill(0);
    DrawFormato();
}

void FchImg6::CntTbGrup_Click() {
    // Qt reports index -1 for a bar without tabs; max turns that into the first group. BaseTab is
    // the number just before the group's first image.
    BaseTab = std::max(0, CntTbGrup->currentIndex()) * ImgPorGrupo;
    DrawFormato();
}

// --- Drawing -----------------------------------------------------------------------------------

void FchImg6::DrawFormato() {
    Surface& p = Pic->Sup();
    // Mouse hits and drag rectangles are worked out in these same units, so the scale has to agree
    // with what PosMiniatura and LocMiniatura assume.
    p.Scale(0, 0, 91, 42);
    p.Cls();
    p.FontName = "Courier New";
    p.FontSize = 9;
    p.FontBold = false;
    p.FillStyle = 0;
    for (int n = BaseTab + 1; n <= BaseTab + ImgPorGrupo; ++n) {
        const Caixa2D b = PosMiniatura(n);
        // Light grey marks an image that exists, dark grey a number without one.
        p.FillColor = ImgExiste[static_cast<size_t>(n)] != 0 ? 0xC0C0C0 : 0x808080;
        p.Line(b.x, b.y, b.x + b.w, b.y + b.h, 0, Caixa::Contorno);
        ImprTxtPos(p, b.x + b.w / 2, b.y + b.h / 2 - 1, StrInt(static_cast<int16_t>(n)), 0, "C");
        ImprTxtPos(p, b.x + b.w / 2, b.y + b.h / 2 + 1, ImgNome[static_cast<size_t>(n)].trimmed().left(8), 0, "C");
    }
    // Filling is switched off again because the drag rectangles are drawn on this same surface and
    // must be outlines only.
    p.FillStyle = 1;
    Pic->update();

    // A landscape page makes the sketch as much lower as the paper is.
    Surface& imp = Printer();
    // Integer proportions of the sketch: a width of 220 gives 220 * 27 / 22 = 270 in portrait and
    // 220 * 20 / 25 = 176 in landscape.
    const int altFol = imp.Width() > imp.Height() ? Fol->width() * 20 / 25 : Fol->width() * 27 / 22;
    if (Fol->height() != altFol) Fol->resize(Fol->width(), altFol);
    Surface& f = Fol->Sup();
    // The sheet takes 20 by 25 units with a border of one unit around it, so x below -1 means the
    // pointer has left the sketch on the left. DrawFolha and Fol_MouseUp rely on that limit.
    f.Scale(-1, -1, 21, 26);
    f.Cls();
    f.FontName = "Courier New";
    f.FontSize = 9;
    f.FillStyle = 0;
    f.FillColor = 0xFFFFFF;
    f.Line(0, 0, 20, 25, 0, Caixa::Contorno);
    const FmtImpImg& fm = Atual();
    for (int n = 1; n <= fm.Celulas(); ++n) {
        const Caixa2D b = PosCelula(fm, n);
        const int16_t img = fm.Cel[static_cast<size_t>(n)];
        // A format may name an image that this patient does not have. Its number is still written,
        // but the cell stays dark; the range test guards the index into ImgExiste.
        f.FillColor = img > 0 && img <= 100 && ImgExiste[static_cast<size_t>(img)] != 0 ? 0xC0C0C0 : 0x808080;
        f.Line(b.x, b.y, b.x + b.w, b.y + b.h, 0, Caixa::Contorno);
        if (img > 0) ImprTxtPos(f, b.x + b.w / 2, b.y + b.h / 2, StrInt(img), 0, "C");
    }
    f.FillStyle = 1;
    Fol->update();
}

// Goes from Pic units to pixels, then to the window, then to Fol units. With the geometry set in
// the constructor and no borders, x = 100 is 500 pixels, 510 in the window, 30 inside Fol, hence
// 30 / 10 - 1 = 2. The other three conversions work alike.
double FchImg6::CvFolX(double x) const {
    const double d = Pic->x() + Pic->Superficie().ParaDispX(x);
    return Fol->Superficie().DeDispX(d - Fol->x());
}
double FchImg6::CvFolY(double y) const {
    const double d = Pic->y() + Pic->Superficie().ParaDispY(y);
    return Fol->Superficie().DeDispY(d - Fol->y());
}
double FchImg6::CvPicX(double x) const {
    const double d = Fol->x() + Fol->Superficie().ParaDispX(x);
    return Pic->Superficie().DeDispX(d - Pic->x());
}
double FchImg6::CvPicY(double y) const {
    const double d = Fol->y() + Fol->Superficie().ParaDispY(y);
    return Pic->Superficie().DeDispY(d - Pic->y());
}

// Drag rectangles with the exclusive-or pen: drawn twice, they vanish.
void FchImg6::DrawMini(double x, double y) {
    const GeoMini g;
    Surface& p = Pic->Sup();
    if (x >= p.ScaleLeft() + p.ScaleWidth()) {
        const FmtImpImg& fm = Atual();
        // Cell size with gaps of 0.5 on a 20 by 25 sheet: 3 columns give 19.5 / 3 - 0.5 = 6, and
        // three cells plus four gaps make 20 again.
        const double lc = 19.5 / fm.Colunas - 0.5, ac = 24.5 / fm.Linhas - 0.5;
        Surface& f = Fol->Sup();
        const double fx = CvFolX(x), fy = CvFolY(y);
        f.DrawMode = 7;
        f.Line(fx - lc / 2, fy - ac / 2, fx + lc / 2, fy + ac / 2, kCorArrasto, Caixa::Contorno);
        // The normal pen must come back, or the next DrawFormato would combine its colours with
        // the old picture.
        f.DrawMode = 13;
        Fol->update();
    } else {
        p.DrawMode = 7;
        p.Line(x - g.Larg / 2, y - g.Alt / 2, x + g.Larg / 2, y + g.Alt / 2, kCorArrasto, Caixa::Contorno);
        p.DrawMode = 13;
        Pic->update();
    }
}

// Mirror of DrawMini for drags that begin on the sheet: left of the sketch the outline moves to
// Pic and shrinks to thumbnail size. The same pairing of calls applies.
void FchImg6::DrawFolha(double x, double y) {
    const GeoMini g;
    const FmtImpImg& fm = Atual();
    const double lc = 19.5 / fm.Colunas - 0.5, ac = 24.5 / fm.Linhas - 0.5;
    if (x < -1) {
        Surface& p = Pic->Sup();
        const double px = CvPicX(x), py = CvPicY(y);
        p.DrawMode = 7;
        p.Line(px - g.Larg / 2, py - g.Alt / 2, px + g.Larg / 2, py + g.Alt / 2, kCorArrasto, Caixa::Contorno);
        p.DrawMode = 13;
        Pic->update();
    } else {
        Surface& f = Fol->Sup();
        f.DrawMode = 7;
        f.Line(x - lc / 2, y - ac / 2, x + lc / 2, y + ac / 2, kCorArrasto, Caixa::Contorno);
        f.DrawMode = 13;
        Fol->update();
    }
}

// --- Mouse ---------------------------------------------------------------------------------------

void FchImg6::Pic_MouseDown(int botao, double x, double y) {
    BotaoArrasto = botao;
    ImgArrasto = LocMiniatura(BaseTab, x, y);
    PosArrastoX = x;
    PosArrastoY = y;
    // The first rectangle is drawn even when no thumbnail was hit, because each move begins by
    // erasing the previous one.
    DrawMini(x, y);
}

void FchImg6::Pic_MouseMove(double x, double y) {
    if (BotaoArrasto <= 0) {
        Pic->setToolTip(GetTipImagem(LocMiniatura(BaseTab, x, y)));
        return;
    }
    // Erase at the old position before storing the new one; the other order would leave a trail.
    DrawMini(PosArrastoX, PosArrastoY);
    PosArrastoX = x;
    PosArrastoY = y;
    DrawMini(x, y);
}

void FchImg6::Pic_MouseUp() {
    if (BotaoArrasto > 0) {
        DrawMini(PosArrastoX, PosArrastoY);
        // The drop is judged at the last drawn position, converted to sheet units, so it matches
        // the rectangle the user saw.
        const int alvo = LocCelula(Atual(), CvFolX(PosArrastoX), CvFolY(PosArrastoY));
        if (ImgArrasto > 0 && alvo > 0) {
            // Replaces whatever the cell held. Nothing stops one image from standing in several
            // cells.
            Atual().Cel[static_cast<size_t>(alvo)] = static_cast<int16_t>(ImgArrasto);
            DrawFormato();
        }
    }
    BotaoArrasto = 0;
}

// Puts the image of the first press into the first empty cell in numbering order; when the format
// is full, nothing changes.
void FchImg6::Pic_DblClick() {
    if (ImgArrasto > 0) {
        FmtImpImg& fm = Atual();
        for (int n = 1; n <= fm.Celulas(); ++n) {
            if (fm.Cel[static_cast<size_t>(n)] == 0) {
                fm.Cel[static_cast<size_t>(n)] = static_cast<int16_t>(ImgArrasto);
                break;
            }
        }
    }
    DrawFormato();
}

void FchImg6::Fol_MouseDown(int botao, double x, double y) {
    BotaoArrasto = botao;
    CelArrasto = LocCelula(Atual(), x, y);
    PosArrastoX = x;
    PosArrastoY = y;
    DrawFolha(x, y);
}

void FchImg6::Fol_MouseMove(double x, double y) {
    if (BotaoArrasto < 1) {
        // The minus sign tells GetTipImagem that this is a cell, not an image. Outside the cells
        // the value is 0, and the empty text clears the old tip.
        Fol->setToolTip(GetTipImagem(-LocCelula(Atual(), x, y)));
        return;
    }
    DrawFolha(PosArrastoX, PosArrastoY);
    PosArrastoX = x;
    PosArrastoY = y;
    DrawFolha(x, y);
}

void FchImg6::Fol_MouseUp(double x, double y) {
    FmtImpImg& fm = Atual();
    const int alvo = LocCelula(fm, x, y);
    if (CelArrasto > 0) {
        auto& cel = fm.Cel;
        // Dragged out to the left, the cell is emptied; over another cell the two swap, which is a
        // plain move if the target was empty. A simple click swaps the cell with itself. The last
        // rectangle is wiped by the redraw in Click.
        if (PosArrastoX < -1) {
            cel[static_cast<size_t>(CelArrasto)] = 0;
            DrawFormato();
        } else if (alvo > 0) {
            std::swap(cel[static_cast<size_t>(alvo)], cel[static_cast<size_t>(CelArrasto)]);
            DrawFormato();
        }
    }
    BotaoArrasto = 0;
}

void FchImg6::Fol_DblClick() {
    if (CelArrasto > 0) Atual().Cel[static_cast<size_t>(CelArrasto)] = 0;
    DrawFormato();
}

// A positive n is an image number, a negative n a cell of the current format, and 0 or anything
// out of range gives an empty text.
QString FchImg6::GetTipImagem(int n) const {
    if (n > 0 && n <= 100) return ImgNome[static_cast<size_t>(n)];
    if (n < 0 && -n <= kMaxCelulas) {
        const int16_t img = Fmt[static_cast<size_t>(FmtAtual)].Cel[static_cast<size_t>(-n)];
        if (img > 0 && img <= 100) return ImgNome[static_cast<size_t>(img)];
    }
    return {};
}

// --- Buttons ------------------------------------------------------------------------------------------

void FchImg6::Visualizar_Click() {
    const FmtImpImg& fm = Atual();
    // The preview's constructor reads these slots, so they must be filled before CriarJanela:
    // columns, rows, then one image number per cell.
    ParmLng[1] = fm.Colunas;
    ParmLng[2] = fm.Linhas;
    for (int n = 1; n <= fm.Celulas(); ++n) ParmInt[static_cast<size_t>(n)] = fm.Cel[static_cast<size_t>(n)];
    std::unique_ptr<QDialog> w = CriarJanela("FchImg7", this);
    AbrirModal(*w);
    w.reset();
    QApplication::processEvents();
}

void FchImg6::Configurar_Click() {
    CnfImpressora();
    // Paper orientation may have changed, and DrawFormato takes the sketch's shape from the
    // printer.
    DrawFormato();
}

void FchImg6::Ca_Click() {
    Resposta = "Cancelar";
    // Qt's reject() ends in done(), so cancelling gives up the printing but not the edits to the
    // formats.
    reject();
}

void FchImg6::Aj_Click() { AjudaForm(0); }

void FchImg6::Im_Click() {
    if (EscolherSaida("", "Impressora")) ImprFormato();
    accept();
}

void FchImg6::ImprFormato() {
    const FmtImpImg& fm = Atual();
    // The column table is shared between reports, so entries of an earlier one are cleared first.
    for (auto& c : RelColunas) c.clear();
    RelColunas[1] = ColunaRelatorio(fm.Colunas);
    IniciarRelat(1, "", "", "", 0, 0);
    InclLinhaTit(StrData(DiaDeData(Agora().date())), TradTxtFrm("Imagens"), QString::fromUtf8("[NºPágina]"));
    InclLinhaTit(TradTxtFrm("Nome:") + " " + NomePac, "", TradTxtFrm("Nr.Cad:") + " " + StrLng(NrCadPac));
    SublinharTit();

    float offX, offY, largImpr, altImpr, largPapel, altPapel, mL, mR, mT, mB, esq, topo, larg, base;
    GetDimPapel(offX, offY, largImpr, altImpr, largPapel, altPapel);
    GetMargens(mL, mR, mT, mB);
    GetAreaCorpo(esq, topo, larg, base);
    // The pictures start 0.8 cm below the body's top, under the title lines.
    const double topo2 = topo + 453.6;
    // Body limits are in twips, 567 to the centimetre, and the margins are added in centimetres;
    // X0, Y0, W and H are all centimetres.
    const double X0 = esq / 567.0 + mL, Y0 = topo2 / 567.0 + mT;
    const double W = (larg - esq) / 567.0, H = (base - topo2) / 567.0;
    constexpr double g = 0.3, b = 0.4;
    // g is the gap around cells and b the caption strip inside each. W = 18.6 with 3 columns gives
    // (18.6 - 1.2) / 3 = 5.8; H = 21.5 with 4 rows gives (21.5 - 1.5) / 4 = 5, of which 4.6 is
    // picture.
    const double cw = (W - g * (fm.Colunas + 1)) / fm.Colunas;
    const double ch = (H - g * (fm.Linhas + 1)) / fm.Linhas;
    Surface& p = Printer();
    for (int n = 1; n <= fm.Celulas(); ++n) {
        const int16_t i = fm.Cel[static_cast<size_t>(n)];
        // Skipping keeps the place blank; later cells do not move up.
        if (i <= 0 || i > 100) continue;
        // Row by row from n - 1: with 3 columns, cell 5 is the second column of the second row, so
        // in the example above cx = 6.1 + 0.3 = 6.4 and cy = 5.3 + 0.3 = 5.6.
        const double cx = (cw + g) * ((n - 1) % fm.Colunas) + g;
        const double cy = (ch + g) * ((n - 1) / fm.Colunas) + g;
        const int32_t data = ImprFoto(*Foto0, i, static_cast<float>(X0 + cx - offX), static_cast<float>(Y0 + cy - offY),
                                      static_cast<float>(cw), static_cast<float>(ch - b));
        // A line of about 8 twips in printer dots: at 2.4 twips per dot that is 3. The tests avoid
        // a division by zero and a width below 1.
        p.DrawWidth = static_cast<int16_t>(std::max(1, PrnTwipsX > 0 ? static_cast<int>(8 / PrnTwipsX) : 1));
        p.DrawStyle = 0;
        DesenharRetangulo(static_cast<float>(cx * 567), static_cast<float>(cy * 567 + topo2),
                          static_cast<float>(cx * 567 + cw * 567), static_cast<float>(cy * 567 + topo2 + (ch - b) * 567), 0);
        // The returned date only decides whether a caption is printed; its text comes from ImgNome
        // and ImgData.
        if (data != DataNula) {
            const QString legenda = ImgNome[static_cast<size_t>(i)] + " (" + StrData(ImgData[static_cast<size_t>(i)]) + ")";
            const bool transp = p.FontTransparent;
            p.FontTransparent = true;
            p.SetCurrentX((cw / 2 + cx) * 567 + esq - p.TextWidth(legenda) / 2);
            // Centres the text in the caption strip: for cy = 5.6 and ch = 5 the strip runs from
            // 10.2 to 10.6 and its middle is 10.4.
            p.SetCurrentY((ch + cy - b / 2) * 567 + topo2 - p.TextHeight(legenda) / 2);
            p.Print(legenda);
            p.FontTransparent = transp;
        }
    }
    p.DrawWidth = 1;
    NovaPagina(true);
    FecharRelat();
}

// --- Keys and closing ---------------------------------------------------------------------------------

void FchImg6::Form_KeyDown(int& keyCode, int& shift) {
    TeclaUtil(keyCode, shift,
              {.Esc = [this] { Ca_Click(); }, .Imprimir = [this] { Im_Click(); }, .Calculadora = false});
}

// The formats go back to the shared file once, on an editable close only: a consult-only
// window never overwrites what another workstation saved, nor formats it could not read. A failed write is told and
// leaves the old file whole.
void FchImg6::done(int r) {
    if (!gravado_) {
        // Set before the write, so a further done(), even one arriving while the error message is
        // open, neither writes nor complains again.
        gravado_ = true;
        if (editavel_ && !GrvFormatos(Fmt)) {
            DefinirErro(ErroNr::AcessoNegado);
            MsgErro();
        }
    }
    Form::done(r);
}

}  // namespace lumeno
