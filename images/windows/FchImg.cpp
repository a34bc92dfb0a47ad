/*
 * Shows one patient's images as thumbnails, 100 numbers in five groups of twenty, with a name and
 * a date under each. The constructor builds the controls and loads names, dates and file flags;
 * TrocGrupo then maps the twenty boxes to the numbers after BaseGrupo. Pictures come through
 * LerImagens, which starts a list and draws each one in a callback, so the list must be ended
 * before the window goes. A resize recomputes the layout and reads the drawn thumbnails again.
 * Closing by any of the window's own ways runs Ok_Click, which saves.
 */
#include "images/windows/FchImg.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

#include "base/cnf_text.h"
#include "base/cursor.h"
#include "base/dates.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/paths.h"
#include "base/text.h"
#include "base/translation.h"
#include "images/data/err_img.h"
#include "images/data/image_helpers.h"
#include "kit/control_helpers.h"
#include "kit/form_setup.h"
#include "kit/keys.h"
#include "kit/masks.h"
#include "kit/positions.h"
#include "kit/tabstrip.h"
#include "kit/utils.h"
#include "platform/metrics.h"
#include "platform/pictures/picbuf.h"
#include "platform/sysinfo.h"
#include "register/data/patient_folders.h"

namespace lumeno {

namespace {

constexpr int32_t kCorComImagem = 0x808080;
constexpr int32_t kCorSemImagem = 0x404040;
// Colours keep red in the low byte, so this one is blue.
constexpr int32_t kCorLaudo = 0xFF0000;
constexpr double kLargFrames = 1665;

QString ArqCnfData() { return DirProg + "FCHIMG.CNF"; }

}  // namespace

// --- Layout and thumbnail arithmetic ---------------------------------------------------------

double GeomFchImg::PicLeft(int k) const { return 105 + passoX * ((k - 1) % 5); }
// Five thumbnails to a row, k counted from 1: k = 7 falls in row 1, column 1, one step down and
// one to the right of the first.
double GeomFchImg::PicTop(int k) const { return 510 + passoY * ((k - 1) / 5); }

// Shares the tab area among 5 columns and 4 rows. A width of 7800 gives t = 1539 - 105 = 1434 and
// a step of 1539, so the fifth column's gap ends exactly at 7800. The terms taken off v come back
// in passoY; change them together.
GeomFchImg CalcGeomFchImg(double largTab, double altTab) {
    GeomFchImg g;
    g.t = std::round((largTab - 105) / 5 - 105);
    g.v = std::round((altTab - 510) / 4 - kAltTxN - 15 - 90);
    g.passoX = g.t + 105;
    g.passoY = g.v + 15 + kAltTxN + 90;
    g.offN = std::round((g.t - kLargTxN) / 2);
    g.offD = std::round((g.t - kLargTxD) / 2);
    return g;
}

// Box in twips, picture in pixels, margins in pixels, on one axis at most. A 1000 x 1000 picture
// in a 1500 x 1000 box at 15 twips a pixel is the taller shape, so h = 500 / 30 = 16.7 on each
// side and v stays as it was. A size of zero or less leaves the margins at their defaults.
MargensMiniatura CalcMargens(double W1, double H1, int w0, int h0, float twX, float twY) {
    MargensMiniatura m;
    if (w0 <= 0 || h0 <= 0 || W1 <= 0 || H1 <= 0) return m;
    if (static_cast<double>(h0) / H1 > static_cast<double>(w0) / W1) m.h = (W1 - H1 * w0 / h0) / (2.0 * twX);
    else m.v = (H1 - W1 * h0 / w0) / (2.0 * twY);
    return m;
}

// Gives the reader the box's size in pixels, so a large picture can be reduced while it is read,
// and the pixel limit. At least 1 x 1 is asked for, even for a box that rounds to nothing.
ComoLerImagem ComoMiniatura(double W1, double H1) {
    ComoLerImagem como;
    como.maxPixels = kMaxPixelsImagem;
    como.reduzirAte = QSize(std::max(1, Px(W1, TwipsX)), std::max(1, Px(H1, TwipsY)));
    return como;
}

// tamanho is the picture's own size, while img may already be reduced; the margins come from
// tamanho so that the reduction's rounding does not bend the proportions. A null img returns false
// and leaves figura null.
bool MontarMiniatura(const QImage& img, QSize tamanho, double W1, double H1, QImage& figura) {
    figura = QImage();
    if (img.isNull()) return false;
    const int largPx = std::max(1, Px(W1, TwipsX)), altPx = std::max(1, Px(H1, TwipsY));
    const MargensMiniatura m = CalcMargens(W1, H1, tamanho.width(), tamanho.height(), TwipsX, TwipsY);
    const int mh = static_cast<int>(std::lround(m.h)), mv = static_cast<int>(std::lround(m.v));
    // The margins already keep the proportions, hence the scaling below that ignores them. A box
    // 100 pixels wide with margins of 16.7 rounds them to 17 and leaves 66 for the picture.
    const QSize alvo(std::max(1, largPx - 2 * mh), std::max(1, altPx - 2 * mv));
    figura = QImage(largPx, altPx, QImage::Format_RGB32);
    figura.fill(Qt::white);
    QPainter p(&figura);
    p.drawImage(QPoint(mh, mv), img.scaled(alvo, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    p.end();
    return true;
}

// Reads and composes one thumbnail within the call, unlike FchImg::LerImagens. Both results are
// cleared first, so a failed read leaves no earlier picture in figura.
bool LerMiniatura(const QString& arquivo, double W1, double H1, QImage& figura, QSize& tamanho) {
    figura = QImage();
    tamanho = QSize();
    QImage img;
    if (!LerImagem(CaminhoReal(arquivo), img, ComoMiniatura(W1, H1), &tamanho)) return false;
    return MontarMiniatura(img, tamanho, W1, H1, figura);
}

// Fills slots 1 to 100 of three global arrays, overwriting what they held; existence goes in as -1
// or 0 and the name is fitted to 15 characters.
void PreencherParmImpressao(const ImgNomeData& dados, const std::array<int16_t, 101>& imgExi) {
    for (int n = 1; n <= 100; ++n) {
        ParmInt[n] = imgExi[n] ? -1 : 0;
        ParmStr[n] = AjustTam(dados.Nome[n], 15);
        ParmLng[n] = dados.Data[n];
    }
}

// --- Thumbnail control ------------------------------------------------------------------------

Miniatura::Miniatura(QWidget* pai) : PictureBox(pai) { BorderStyle = 0; }

// A null image is accepted and leaves just the background colour, which tells whether a file
// exists.
void Miniatura::SetFigura(const QImage& f) {
    figura_ = f;
    update();
}

void Miniatura::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), CorVB(BackColor()));
    // Drawn unscaled from the corner, so the figure must already have the box's size; that is why
    // a resize has to compose the thumbnails again.
    if (!figura_.isNull()) p.drawImage(QPoint(0, 0), figura_);
}

void Miniatura::mousePressEvent(QMouseEvent* e) {
    // Kept because Qt's move events carry no button of their own; mouseMoveEvent passes this one
    // on until the release.
    botaoPreso_ = BotaoVB(e->button());
    if (MouseDown) MouseDown(botaoPreso_, e->position().x() * TwipsPorPixel, e->position().y() * TwipsPorPixel);
}

void Miniatura::mouseMoveEvent(QMouseEvent* e) {
    if (MouseMove) MouseMove(botaoPreso_, e->position().x() * TwipsPorPixel, e->position().y() * TwipsPorPixel);
}

// MouseUp comes before Click, and Click follows only if the pointer is still inside the box. No
// button is singled out, so a right-button release clicks too.
void Miniatura::mouseReleaseEvent(QMouseEvent* e) {
    const int b = BotaoVB(e->button());
    botaoPreso_ = 0;
    if (MouseUp) MouseUp(b, e->position().x() * TwipsPorPixel, e->position().y() * TwipsPorPixel);
    if (rect().contains(e->position().toPoint()) && Click) Click();
}

// Qt sends this in place of the second press, so a double click gives MouseDown, MouseUp, Click,
// DblClick, then MouseUp and Click again.
void Miniatura::mouseDoubleClickEvent(QMouseEvent*) {
    if (DblClick) DblClick();
}

// --- Window: building and loading ------------------------------------------------------------

FchImg::FchImg(QWidget* pai) : Form("FchImg", pai) {
    // Has to come before Form_Load, which already asks for a picture through TrocGrupo.
    RetomarLeitorImagens();
    setWindowTitle("Ficha de Imagens");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    BorderStyle = 2;
    // Taken from the global once, at opening: it enables the name and date boxes and decides
    // whether Ok_Click saves them.
    editavel_ = FrmEditavel != 0;
    // The least Width and Height, the platform's caption bar and border included.
    setMinimumSize(QSize(Px(kLargMinFchImg), Px(kAltMinFchImg)).shrunkBy(MolduraPlataformaPx(BorderStyle)));
    // These sizes are set before the controls exist; resizeEvent ignores them because montado_ is
    // still false.
    SetWidth(9630);
    SetHeight(6000);
    Montar();
    Form_Load();
}

// The reading callback holds this window's pointer, so the list must not outlive it.
FchImg::~FchImg() { TerminarLeitura(); }

// The list being read ended: no worker goes on reading for the window.
void FchImg::TerminarLeitura() {
    lista_.Encerrar();
    TirarPonteiro(ponteiro_);
}

void FchImg::Montar() {
    PicTab = Novo<PictureBox>("PicTab");
    PicTab->BorderStyle = 0;
    PicTab->Move(45, 60, 7800, 5290);
    PicTab->SetFontName("Courier New");
    PicTab->SetFontSize(9);
    // The group tabs are painted on PicTab and are no widgets, so their clicks are caught in
    // eventFilter.
    PicTab->installEventFilter(this);
    for (int k = 1; k <= 20; ++k) {
        auto* p = Novo<Miniatura>("Pic", k, PicTab);
        p->SetBackColor(kCorComImagem);
        p->MouseDown = [this, k](int b, double x, double y) { Pic_MouseDown(k, b, x, y); };
        p->MouseMove = [this, k](int b, double x, double y) { Pic_MouseMove(k, b, x, y); };
        p->MouseUp = [this, k](int b, double x, double y) { Pic_MouseUp(k, b, x, y); };
        p->Click = [this, k] { Pic_Click(k); };
        p->DblClick = [this, k] { Pic_DblClick(k); };
        Pic[k] = p;
        auto* n = Novo<TextBox>("TxN", k, PicTab);
        n->Tag = "A13";
        n->setProperty("MaskTag", n->Tag);
        LigarMascara(*n);
        // textChanged also fires for text set by code, so TxN_Change runs when a group is shown,
        // not just on typing. BaseGrupo must be right before the boxes are filled.
        connect(n, &QLineEdit::textChanged, this, [this, k] { TxN_Change(k); });
        TxN[k] = n;
        auto* d = Novo<TextBox>("TxD", k, PicTab);
        d->Tag = "D10";
        d->setProperty("MaskTag", d->Tag);
        d->SetForeColor(0x0000C0);
        LigarMascara(*d);
        connect(d, &QLineEdit::textChanged, this, [this, k] { TxD_Change(k); });
        TxD[k] = d;
    }
    auto moldura = [this](const char* nome, int32_t cor) {
        auto* l = Novo<Label>(QString::fromLatin1(nome), -1, PicTab);
        // The frames lie above the thumbnails; without this they would take the clicks meant for
        // the picture under them.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->setStyleSheet(QStringLiteral("background: transparent; border: 2px solid %1;").arg(CorVB(cor).name()));
        return l;
    };
    Cursor = moldura("Cursor", 0x0000FF);
    ShSwap = moldura("ShSwap", 0xFF0000);
    ShSwap->SetVisible(false);
    // Working pictures, hidden in Form_Load. Foto1 holds each thumbnail while its colours are
    // settled, before it goes to its box.
    Foto0 = new Picbuf(this);
    Foto1 = new Picbuf(this);
    Foto0->setObjectName("Foto0");
    Foto1->setObjectName("Foto1");

    auto frame = [this](const char* nome, const QString& cap, double alt) {
        auto* f = Novo<Frame>(QString::fromLatin1(nome));
        f->SetCaption(cap);
        f->Move(7905, 60, kLargFrames, alt);
        return f;
    };
    auto botao = [this](const char* nome, const QString& cap, Frame* f, double top) {
        auto* b = Novo<CommandButton>(QString::fromLatin1(nome), -1, f);
        b->SetCaption(cap);
        b->Move(120, top, 1425, 330);
        return b;
    };
    Fr1 = frame("Fr1", "", 540);
    VerTodos = botao("VerTodos", "Ver &Todos", Fr1, 150);
    Fr2 = frame("Fr2", "", 420);
    CkData = Novo<CheckBox>("CkData", -1, Fr2);
    CkData->SetCaption("Ver Data");
    CkData->Move(120, 120, 1425, 240);
    Fr3 = frame("Fr3", "", 1260);
    Editar = botao("Editar", "Editar", Fr3, 150);
    Laudo = botao("Laudo", "Laudo", Fr3, 510);
    Excluir = botao("Excluir", "Excluir", Fr3, 870);
    Fr4 = frame("Fr4", QString::fromUtf8("Imagens"), 1320);
    Importar = botao("Importar", "Importar", Fr4, 210);
    Exportar = botao("Exportar", "Exportar", Fr4, 570);
    EnviarEmail = botao("EnviarEmail", "Enviar Email", Fr4, 930);
    Fr5 = frame("Fr5", "", 540);
    Sequencia = botao("Sequencia", QString::fromUtf8("Sequência"), Fr5, 150);
    Fr6 = frame("Fr6", "", 1260);
    Ok = botao("Ok", "OK", Fr6, 150);
    Im = botao("Im", "Imprimir", Fr6, 510);
    Aj = botao("Aj", "Ajuda", Fr6, 870);

    connect(VerTodos, &QPushButton::clicked, this, [this] { VerTodos_Click(); });
    connect(CkData, &QCheckBox::toggled, this, [this] { CkData_Click(); });
    connect(Editar, &QPushButton::clicked, this, [this] { Editar_Click(); });
    connect(Laudo, &QPushButton::clicked, this, [this] { Laudo_Click(); });
    connect(Exportar, &QPushButton::clicked, this, [this] { Exportar_Click(); });
    connect(Sequencia, &QPushButton::clicked, this, [this] { Sequencia_Click(); });
    connect(Ok, &QPushButton::clicked, this, [this] { Ok_Click(); });
    connect(Im, &QPushButton::clicked, this, [this] { Im_Click(); });
}

// The order matters: the configuration gives the group titles and is needed to read names and
// dates, the layout must exist before the selection frame is placed, and the file flags before
// TrocGrupo colours the boxes.
void FchImg::Form_Load() {
    InitForm(*this);
    Foto0->setVisible(false);
    Foto1->setVisible(false);
    HabilitarCtls(false, Excluir, Importar, EnviarEmail);
    LerCnfImg(Cnf);
    TitGrupo.clear();
    for (int g = 1; g <= 5; ++g) TitGrupo << AjustTam(Cnf.NomeGrupo[g], kCarsAbaGrupo);
    int atual = 1;
    DrawPicTab(*this, 5, TitGrupo, 1, 0, atual, 0, -1);
    LoadControls();
    LerImgNomeData(Dados, Cnf);
    {
        // 300 existence tests in one folder that may hold thousands of files.
        const ListagemPasta listagem(GetDirPac(DirDados, RCadPac));
        for (int n = 1; n <= 100; ++n) {
            UpdIMGEXI(n);
            UpdLAUEXI(n);
        }
    }
    TrocGrupo(1);
    // The opening's resizes read nothing: the first activation reads the selected image.
    LerPendente = true;
    // May change the window's size, but montado_ is still false, so the layout is done once, by
    // the Form_Resize at the end.
    LerPosForm(*this, "SWH");
    QString linha;
    QString nada;
    cnfDataLida_ = LerCnfTxt(ArqCnfData(), linha, nada, nada, nada, nada);
    // Keeps the toggled signal quiet, so that CkData_Click runs exactly once, by the call below,
    // whether or not the value changed.
    const QSignalBlocker bloq(CkData);
    CkData->SetValue(linha.isEmpty() ? 0 : 1);
    CkData_Click();
    montado_ = true;
    Form_Resize();
}

void FchImg::LoadControls() {
    geom_ = CalcGeomFchImg(PicTab->Width(), PicTab->Height());
    PosicionarControles();
}

// Places the thumbnails, their boxes and the two frames by the layout in geom_.
void FchImg::PosicionarControles() {
    for (int k = 1; k <= 20; ++k) {
        Pic[k]->Move(geom_.PicLeft(k), geom_.PicTop(k), geom_.t, geom_.v);
        Pic[k]->SetVisible(true);
        TxN[k]->Move(geom_.PicLeft(k) + geom_.offN, geom_.TxNTop(k), kLargTxN, kAltTxN);
        TxD[k]->Move(geom_.PicLeft(k) + geom_.offD, geom_.TxDTop(k), kLargTxD, kAltTxN);
        for (TextBox* t : {TxN[k], TxD[k]}) {
            AjustTextBox(*t, static_cast<int>(kAltTxN));
            t->SetEnabled(editavel_);
        }
        TxN[k]->SetVisible(true);
        // The name box is made visible here; the date box's visibility is left as it was, since it
        // depends on CkData.
        TxD[k]->raise();
    }
    Cursor->Move(Cursor->Left(), Cursor->Top(), geom_.CursorWidth(), geom_.CursorHeight());
    ShSwap->Move(ShSwap->Left(), ShSwap->Top(), geom_.CursorWidth(), geom_.CursorHeight());
    // Raised after the loop, otherwise the date boxes raised there would cover the two frames.
    Cursor->raise();
    ShSwap->raise();
    Foto0->MoveTw(0, 0, geom_.t, geom_.v);
    Foto1->MoveTw(0, 0, geom_.t, geom_.v);
}

// --- Resizing -----------------------------------------------------------------------------------

void FchImg::resizeEvent(QResizeEvent* e) {
    Form::resizeEvent(e);
    if (montado_) Form_Resize();
}

void FchImg::Form_Resize() {
    // SetWidth and SetHeight below can bring a new resizeEvent, which would enter here again with
    // the layout half done.
    if (redimensionando_) return;
    redimensionando_ = true;
    if (Width() < kLargMinFchImg) SetWidth(kLargMinFchImg);
    if (Height() < kAltMinFchImg) SetHeight(kAltMinFchImg);
    // Inner size in twips, worked out from the outer size less the borders, the title bar and 6
    // pixels.
    const double larg = Width() - TwipsX * (2 * LargBorda + 6);
    const double alt = Height() - TwipsY * (2 * LargBorda + AltTitulo + 6);
    const double esqFrames = larg - kLargFrames - 60;
    for (Frame* f : {Fr1, Fr2, Fr3, Fr4, Fr5, Fr6}) f->SetLeft(esqFrames);
    double topo = 60;
    // Stacks five frames with gaps of 60: tops of 60, then 60 + 540 + 60 = 660, then 660 + 420 +
    // 60 = 1140, and so on. The sixth is tied to the bottom edge instead.
    for (Frame* f : {Fr1, Fr2, Fr3, Fr4, Fr5}) {
        f->SetTop(topo);
        topo += f->Height() + 60;
    }
    Fr6->SetTop(alt - Fr6->Height() - 60);
    PicTab->SetWidth(esqFrames - PicTab->Left() - 60);
    PicTab->SetHeight(alt - PicTab->Top() - 60);
    int atual = GrupoAtual;
    DrawPicTab(*this, 5, TitGrupo, 0, 0, atual, 0, -1);
    const GeomFchImg antes = geom_;
    geom_ = CalcGeomFchImg(PicTab->Width(), PicTab->Height());
    PosicionarControles();
    // Thumbnails that show a picture are drawn again at their new size; the opening's
    // resizes leave that to the first activation.
    const bool mudou = antes.t != geom_.t || antes.v != geom_.v;
    if (mudou && !LerPendente) {
        std::vector<int> ns;
        for (int k = 1; k <= 20; ++k)
            if (Pic[k]->TemFigura()) ns.push_back(BaseGrupo + k);
        // Numbers still waiting in a running list need not be gathered here: LerImagens takes them
        // over and asks for them at the new size.
        LerImagens(ns);
    }
    // The thumbnails have moved, so the selection frame must follow; the subtraction turns the
    // image number back into a position from 1 to 20.
    SelecionarImagem(ImagSel - BaseGrupo);
    redimensionando_ = false;
}

// --- Groups, selection, flags -----------------------------------------------------------------

void FchImg::TrocGrupo(int g) {
    // Group 3 gives BaseGrupo 40 and images 41 to 60. Both fields are set first because the
    // methods called below ignore numbers outside the group they describe.
    GrupoAtual = g;
    BaseGrupo = (g - 1) * 20;
    const QString imagem = TradTxtFrm("Imagem");
    for (int k = 1; k <= 20; ++k) {
        Pic[k]->LimparFigura();
        Pic[k]->setToolTip(imagem + " " + QString::number(BaseGrupo + k));
    }
    for (int n = BaseGrupo + 1; n <= BaseGrupo + 20; ++n) {
        MostrarNome(n);
        MostrarData(n);
    }
    CkData_Click();
    for (int n = BaseGrupo + 1; n <= BaseGrupo + 20; ++n) {
        UpdBackColorImg(n);
        UpdFlagLaudo(n);
    }
    int atual = GrupoAtual;
    DrawPicTab(*this, 5, TitGrupo, 0, 0, atual, 0, -1);
    SelecionarImagem(1);
    // Besides reading the first image, this ends a list still running for the former group; its
    // waiting numbers fail the group test in LerImagens and are dropped.
    LerImag(ImagSel);
}

void FchImg::SelecionarImagem(int k) {
    // A position outside 1 to 20 selects the first thumbnail instead of failing.
    if (k < 1 || k > 20) k = 1;
    ImagSel = BaseGrupo + k;
    PicSel = IPic(ImagSel);
    Cursor->SetLeft(Pic[PicSel]->Left() - 15);
    Cursor->SetTop(Pic[PicSel]->Top() - 15);
}

// Looks at the disk and updates the flag alone; UpdBackColorImg must follow for the thumbnail to
// show the change.
void FchImg::UpdIMGEXI(int n) {
    const bool existe = VerifArq(GetArqPac(RCadPac, static_cast<int16_t>(n), "BMP")) ||
                        VerifArq(GetArqPac(RCadPac, static_cast<int16_t>(n), "JPG"));
    IMGEXI[n] = existe ? -1 : 0;
}

void FchImg::UpdLAUEXI(int n) { LAUEXI[n] = VerifArq(GetArqPac(RCadPac, static_cast<int16_t>(n), "LAU")) ? -1 : 0; }

void FchImg::UpdBackColorImg(int n) {
    // Lets callers pass any image number: one outside the group on the screen has no box and is
    // ignored. TrocGrupo colours it when its group is shown.
    if (n <= BaseGrupo || n > BaseGrupo + 20) return;
    Miniatura* p = Pic[IPic(n)];
    p->SetBackColor(IMGEXI[n] ? kCorComImagem : kCorSemImagem);
    p->update();
}

// The colour of the name is what shows that a LAU file exists for the image.
void FchImg::UpdFlagLaudo(int n) {
    if (n <= BaseGrupo || n > BaseGrupo + 20) return;
    TxN[IPic(n)]->SetForeColor(LAUEXI[n] ? kCorLaudo : 0);
}

void FchImg::MostrarNome(int n) {
    if (n > BaseGrupo && n <= BaseGrupo + 20) TxN[IPic(n)]->SetText(RTrimBr(Dados.Nome[n]));
}

void FchImg::MostrarData(int n) {
    if (n > BaseGrupo && n <= BaseGrupo + 20) TxD[IPic(n)]->SetText(StrData(Dados.Data[n]));
}

// --- Reading a thumbnail ----------------------------------------------------------------------

void FchImg::LerImag(int n) { LerImagens({n}); }

// The window reads one list at a time: a list asked for ends the one before, whose pictures
// not drawn yet of the group shown come along in it, read at the thumbnails' present size.
void FchImg::LerImagens(const std::vector<int>& ns) {
    std::vector<int> nums;
    const auto pedir = [&](int n) {
        // Keeps each number once and drops those of other groups, which also keeps the index into
        // Pic valid.
        if (n > BaseGrupo && n <= BaseGrupo + 20 && std::find(nums.begin(), nums.end(), n) == nums.end())
            nums.push_back(n);
    };
    for (const int n : ns) pedir(n);
    // Must run before TerminarLeitura and before pendentes_ is replaced. The new numbers go first:
    // with 5 to 20 waiting, asking for 12 gives 12, 5 to 11, 13 to 20.
    if (lista_.EmCurso())
        for (const int n : pendentes_) pedir(n);
    std::vector<LeituraImagem> lista;
    const QString pasta = GetDirPac(DirDados, RCadPac);
    for (const int n : nums) {
        const int16_t img = static_cast<int16_t>(n);
        QString arq = pasta + GetNomeImgJpg(RCadPac, img);
        // The JPG is preferred. With neither file the BMP's path is still listed; its read fails
        // and the thumbnail ends up without a picture.
        if (!Filexist(arq)) arq = pasta + GetNomeImgBmp(RCadPac, img);
        const Miniatura* p = Pic[IPic(n)];
        lista.push_back({CaminhoReal(arq), ComoMiniatura(p->Width(), p->Height())});
    }
    TerminarLeitura();
    pendentes_ = nums;
    // Each thumbnail drawn as its picture comes while the window is the user's.
    lista_ = lumeno::LerImagens(std::move(lista), [this, nums](int i, const QImage& lida, QSize tamanho) {
        // i counts within this list, so the callback keeps its own copy of nums.
        const int n = nums[size_t(i)];
        // Taken out as soon as it arrives, so a later list does not read it again and Pic_Click no
        // longer counts it as coming.
        pendentes_.erase(std::remove(pendentes_.begin(), pendentes_.end(), n), pendentes_.end());
        const int16_t img = static_cast<int16_t>(n);
        Miniatura* p = Pic[IPic(n)];
        // Set and Reset enclose the work on this image; a return added between them would skip the
        // Reset.
        ErrImg("Set", "Imagem", RCadPac, img);
        if (EspiaGuardaFchImg) EspiaGuardaFchImg("Set", img);
        QImage figura;
        MontarMiniatura(lida, tamanho, p->Width(), p->Height(), figura);
        // A null figure alone may just be a missing file; a known size above the limit is what
        // tells a picture refused for its size. The product is made in 64 bits: 50000 x 50000 does
        // not fit an int.
        if (figura.isNull() && tamanho.isValid() &&
            static_cast<int64_t>(tamanho.width()) * tamanho.height() > kMaxPixelsImagem)
            VerifTamImagem(tamanho.width(), tamanho.height(), true);
        Foto1->SetImagem(figura);
        // True colour on a true-colour screen; 256 colours only where the screen shows no more.
        if (Foto1->HasImage() && NumCores() <= 256) Reduzir256Cores(*Foto1);
        p->SetFigura(Foto1->Imagem());
        ErrImg("Reset", "Imagem", RCadPac, img);
        if (EspiaGuardaFchImg) EspiaGuardaFchImg("Reset", img);
        // The last picture of the list takes the busy pointer away.
        if (!lista_.EmCurso()) TirarPonteiro(ponteiro_);
    });
    // The pointer says pictures are coming; the window answers meanwhile.
    if (lista_.EmCurso()) ponteiro_ = PorPonteiro(Qt::BusyCursor);
}

// Asks for all twenty, drawn or not, so pictures already shown are read again from the disk.
void FchImg::VerTodos_Click() {
    std::vector<int> ns;
    for (int n = BaseGrupo + 1; n <= BaseGrupo + 20; ++n) ns.push_back(n);
    LerImagens(ns);
}

void FchImg::Pic_Click(int k) {
    SelecionarImagem(k);
    // A picture already on its way is not asked for again, since that would end the running list
    // and start another.
    const bool vindo = lista_.EmCurso() && std::find(pendentes_.begin(), pendentes_.end(), ImagSel) != pendentes_.end();
    if (!Pic[k]->TemFigura() && !vindo) LerImag(ImagSel);
}

// --- Events ------------------------------------------------------------------------------------------

bool FchImg::eventFilter(QObject* o, QEvent* e) {
    if (o == PicTab && e->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(e);
        // Goes in as the present group and is changed by DrawPicTab when the point lies on another
        // tab; a press elsewhere leaves the group and its thumbnails alone.
        int tab = GrupoAtual;
        DrawPicTab(*this, 5, TitGrupo, m->position().x() * TwipsPorPixel, m->position().y() * TwipsPorPixel, tab, 0,
                   -1);
        if (tab != GrupoAtual && tab >= 1 && tab <= 5) TrocGrupo(tab);
        return false;
    }
    return Form::eventFilter(o, e);
}

// First activation: the window's translations, the selected image read once more.
void FchImg::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    LerTradForm("FchImg");
    if (LerPendente) {
        // Cleared before the read, so later showings do not repeat it and resizes may read from
        // now on.
        LerPendente = false;
        LerImag(ImagSel);
    }
    CursorPadrao();
}

void FchImg::Form_KeyDown(int& keyCode, int& shift) {
    EnterVolta = shift == 1 ? -1 : 0;
    const TeclasUtil teclas{.Esc = [this] { Ok_Click(); }, .Imprimir = [this] { Im_Click(); }, .Calculadora = false};
    // The common keys are tried first; Esc ends in Ok_Click, so it saves like the OK button.
    if (TeclaUtil(keyCode, shift, teclas)) return;
    // The shift state is part of the number: F2 alone is 113, with Shift it is 1113 and matches no
    // case.
    switch (shift * 1000 + keyCode) {
    case 46: TeclaDel(); break;
    case 113: keyCode = 0; Editar_Click(); break;
    case 114: keyCode = 0; Excluir_Click(); break;
    // F4 to F8 are swallowed here, so they go no further.
    case 115: case 116: case 117: case 118: case 119: keyCode = 0; break;
    default: break;
    }
}

void FchImg::Form_KeyPress(int& keyAscii) {
    // Esc was already dealt with on key down; its character is dropped so that it does not reach
    // EnterProxCampo.
    if (keyAscii == 27) {
        keyAscii = 0;
        return;
    }
    EnterProxCampo(*this, keyAscii);
}

// --- Closing ----------------------------------------------------------------------------------------

void FchImg::reject() { Ok_Click(); }

// OK, Esc and reject all end here, so there is no way out that discards edits. The flag stops a
// second pass if closing is asked for again meanwhile.
void FchImg::Ok_Click() {
    if (fechando_) return;
    fechando_ = true;
    // Before the pictures are cleared, so that no callback fills Foto1 again.
    TerminarLeitura();
    if (editavel_) GrvImgNomeData(Dados);
    Foto0->ClearImage();
    Foto1->ClearImage();
    GrvPosForm(*this);
    GravarCnfData();
    accept();
}

void FchImg::GravarCnfData() {
    // A file that could not be read keeps what it holds.
    if (!cnfDataLida_) return;
    // Mirrors Form_Load: "X" reads back as not empty and ticks the box, an empty line unticks it.
    GrvCnfTxt(ArqCnfData(), CkData->Value() ? "X" : "", MarcaPular, MarcaPular, MarcaPular, MarcaPular);
}

}  // namespace lumeno
