/*
 * Shows how the images chosen for a print format will sit on the page, scaled to fit the screen.
 * The constructor takes the layout and image numbers from the Parm arrays, reads the page settings
 * and shapes the window like the printer's paper; drawing waits for the first show. DrawLayout
 * then works in centimetres, and DrawRetBuf and CopiarAjustado convert to pixels with the two
 * scales it has just set, so they depend on it having run that far. Images pass one at a time
 * through a hidden buffer into the visible one.
 */
#include "images/windows/FchImg7.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

#include "base/cursor.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/translation.h"
#include "images/data/image_register.h"
#include "kit/form_setup.h"
#include "kit/utils.h"
#include "platform/metrics.h"
#include "platform/pictures/picbuf.h"
#include "platform/printer.h"
#include "register/data/patient_folders.h"

namespace lumeno {

namespace {
constexpr double kLinhaCab = 0.425;   // (2 - 3 x 0.1) / 4
}  // namespace

// Width divided by height: below 1 for portrait, above 1 for landscape. DimensionarJanela uses it
// to shape the page panel.
double ProporcaoPagina() {
    Surface& p = Printer();
    const double w = p.Width(), h = p.Height();
    // Without a printer the page is A4 portrait.
    if (PrnTwipsX <= 0 || w <= 0 || h <= 0) return 21.0 / 29.7;
    return w / h;
}

FchImg7::FchImg7(QWidget* pai) : Form("FchImg7", pai) {
    SetCaption(TradTxtFrm("Visualizar LayOut das Imagens"));
    KeyPreview = true;
    Colunas = std::clamp<int>(ParmLng[1], 1, 30);
    Linhas = std::clamp<int>(ParmLng[2], 1, 30);
    // At most 30 cells are accepted. Each side may pass its own clamp and still be too many
    // together: 6 by 6 is 36 and falls back to a single cell.
    if (Colunas * Linhas > 30) Colunas = Linhas = 1;
    for (int n = 1; n <= Colunas * Linhas; ++n) Cel[static_cast<size_t>(n)] = ParmInt[static_cast<size_t>(n)];

    PaFot = Novo<Panel>("PaFot");
    Foto = new Picbuf(PaFot);
    Foto->setObjectName("Foto");
    Foto0 = new Picbuf(this);
    Foto0->setObjectName("Foto0");
    Foto0->hide();
    PaBot = Novo<Panel>("PaBot");
    PaBot->resize(100, 40);
    Ok = Novo<CommandButton>("Ok", -1, PaBot);
    Ok->SetCaption("OK");
    Ok->setGeometry(5, 5, 90, 30);
    connect(Ok, &QPushButton::clicked, this, [this] { Ok_Click(); });
    // Mouse presses on the picture are caught here without a subclass; eventFilter answers them
    // with a redraw.
    Foto->installEventFilter(this);
    InitForm(*this);
    LerPagina();
    DimensionarJanela();
}

void FchImg7::LerPagina() {
    Pagina = CnfPagina{};
    Pagina.FlagCab = Pagina.FlagRod = 0;
    Pagina.MargEsq = Pagina.MargDir = Pagina.MargSup = Pagina.MargInf = 0;
    Pagina.BoxLog = Pagina.BoxCab = Pagina.BoxGer = Pagina.BoxRod = 0;
    const QString arq = ArqCnfPagina();
    // One that could not be read (said) leaves the bare page.
    if (!arq.isEmpty()) LerArqCnfPagina(arq, Pagina);
}

void FchImg7::DimensionarJanela() {
    const QRect t = AreaTelaPx();
    // Pixels: gaps of 6, insets of 4, 30 kept below the window; the window manager's frame
    // where it is known beyond the usual one.
    const QSize m = QuadroReal().size() - size();
    // Room left for the page after three gaps, the button panel, insets and frame.
    double aW = t.width() - 3 * 6 - PaBot->width() - 2 * 4 - 16 - m.width();
    double aH = t.height() - 2 * 6 - 2 * 4 - 30 - 40 - m.height();
    const double p = ProporcaoPagina();
    // Shrinks whichever side is in excess. With 1200 by 800 available and p = 0.707, the ratio 1.5
    // is too wide, so the height stays and the width becomes about 566.
    if (aW / aH > p)
        aW = p * aH;
    else
        aH = aW / p;
    PaFot->setGeometry(6, 6, static_cast<int>(aW), static_cast<int>(aH));
    Foto->setGeometry(4, 4, static_cast<int>(aW) - 8, static_cast<int>(aH) - 8);
    PaBot->move(PaFot->x() + PaFot->width() + 6, PaFot->y() + PaFot->height() - PaBot->height());
    resize(PaBot->width() + PaFot->width() + 3 * 6, PaFot->height() + 2 * 6);
    // Centred, frame and all.
    const int larg = Px(Width()), alt = Px(Height());
    // Worked out in pixels, but SetLeft and SetTop take twips, hence the factor.
    SetLeft((t.x() + (t.width() - larg) / 2) * double(TwipsPorPixel));
    SetTop((t.y() + (t.height() - 30 - alt) / 2) * double(TwipsPorPixel));
}

void FchImg7::showEvent(QShowEvent* e) {
    Form::showEvent(e);
    // Qt can send a show event more than once; only the first one draws.
    if (ativado_) return;
    ativado_ = true;
    DrawLayout();
    LerTradForm(objectName());
    CursorPadrao();
}

bool FchImg7::eventFilter(QObject* o, QEvent* e) {
    if (o == Foto && e->type() == QEvent::MouseButtonPress) DrawLayout();
    // The press is passed on, not swallowed, so normal handling continues after the redraw.
    return Form::eventFilter(o, e);
}

void FchImg7::Form_KeyDown(int& keyCode, int& shift) {
    TeclaUtil(keyCode, shift, {.Esc = [this] { Ok_Click(); }, .Calculadora = false});
}

// Takes centimetres. Each side is at least one pixel, which lets callers draw a horizontal line by
// giving a height of 0.
void FchImg7::DrawRetBuf(double esq, double topo, double larg, double alt, int32_t cor) {
    Foto->TargetRect = QRect(qRound(esq * escX_), qRound(topo * escY_), std::max(qRound(larg * escX_), 1),
                             std::max(qRound(alt * escY_), 1));
    Foto->DrawTargetRect(CorQt(cor));
}

// Centres by half the room left over: a 3 by 2 image in a box of 8 by 4 would be 6 wide, so ox =
// 1. The caller must have checked that the buffer holds an image with a width above 0, as q
// divides by it.
void FchImg7::CopiarAjustado(double x, double y, double larg, double alt) {
    const double q = static_cast<double>(Foto0->Height()) / Foto0->Width();
    double ox = 0, oy = 0;
    if (alt / q < larg)
        ox = (larg - alt / q) / 2;
    else
        oy = (alt - larg * q) / 2;
    Foto->TargetRect = QRect(qRound((x + ox) * escX_), qRound((y + oy) * escY_), qRound(larg * escX_), qRound(alt * escY_));
    Foto->CopyScaledFrom(*Foto0);
}

void FchImg7::DrawLayout() {
    CursorAmpulheta();
    double papW = 21, papH = 29.7;
    Surface& imp = Printer();
    if (PrnTwipsX > 0 && imp.Width() > imp.Height()) std::swap(papW, papH);
    const int wPx = std::max(1, Foto->width()), hPx = std::max(1, Foto->height());
    escX_ = wPx / papW;
    escY_ = hPx / papH;
    const bool cab = Pagina.FlagCab != 0, rod = Pagina.FlagRod != 0, logo = Pagina.FlagLogo != 0;
    const double mL = Pagina.MargEsq, mT = Pagina.MargSup;
    const double uW = papW - mL - Pagina.MargDir, uH = papH - mT - Pagina.MargInf;
    // The header block is 2 cm plus a 0.1 gap, whether it holds the logo, the text lines or both;
    // the footer is one line of 0.425 plus 0.1.
    const double hB = logo || cab ? 2.1 : 0, fB = rod ? 0.525 : 0;
    const double corpoY = mT + hB, corpoH = uH - hB - fB;
    // Gaps of 0.5 on both sides of each cell: a bare page 21 wide with 2 columns gives 9.75, so
    // the second cell runs from 10.75 to 20.5.
    const double cw = (uW - 0.5 * (Colunas + 1)) / Colunas;
    const double ch = (corpoH - 0.5 * (Linhas + 1)) / Linhas;
    auto celX = [&](int n) { return mL + 0.5 + (cw + 0.5) * ((n - 1) % Colunas); };
    auto celY = [&](int n) { return corpoY + 0.5 + (ch + 0.5) * ((n - 1) / Colunas); };

    Foto->CreateBlank(24, wPx, hPx, Qt::white);
    // Tag stays empty unless at least one picture was copied, when it becomes "X".
    setProperty("Tag", QString());
    bool desenhou = false;
    for (int n = 1; n <= Colunas * Linhas; ++n) {
        const int16_t i = Cel[static_cast<size_t>(n)];
        // Cleared for every cell; otherwise an empty cell or a missing file would repeat the
        // previous picture.
        Foto0->ClearImage();
        if (i >= 1 && RCadPac > 0) {
            const QString arq = GetDirPac(DirDados, RCadPac) + GetNomeImgJpg(RCadPac, i);
            if (Filexist(arq)) {
                Foto0->Filename = arq;
                Foto0->ImageFormat = 0;
                Foto0->Load();
            }
        }
        if (!Foto0->HasImage() || Foto0->Width() <= 0) continue;
        // The last centimetre of the cell is kept for the caption, shown below as a grey line.
        CopiarAjustado(celX(n), celY(n), cw, ch - 1.0);
        desenhou = true;
        setProperty("Tag", QString("X"));
    }
    // With no picture at all the page stays blank. Otherwise every cell gets its frame, empty ones
    // included, and frames come after the pictures so that they are not covered.
    if (desenhou) {
        for (int n = 1; n <= Colunas * Linhas; ++n) {
            DrawRetBuf(celX(n), celY(n), cw, ch - 1.0, 0);
            DrawRetBuf(celX(n) + 0.1 * cw, celY(n) + ch - 0.8, 0.8 * cw, 0, 0x808080);
        }
        int32_t cor = 0x808080;
        if (logo) {
            const QString arqLogo = DirDados + "PRINTER.BMP";
            Foto0->ClearImage();
            if (Filexist(arqLogo)) {
                Foto0->Filename = arqLogo;
                Foto0->ImageFormat = 0;
                Foto0->Load();
            }
            if (Foto0->HasImage() && Foto0->Width() > 0) CopiarAjustado(mL, mT, 4, 2);
            if (Pagina.BoxLog != 0) DrawRetBuf(mL, mT, 4, 2, cor);
        }
        if (cab) {
            cor = 0;
            // Beside a logo 4 cm wide the text lines start 0.1 further right and lose the same 4.1
            // in width.
            const double cx = logo ? mL + 4.1 : mL, cl = logo ? uW - 4.1 : uW;
            for (int k = 0; k <= 3; ++k) {
                // Line height 0.425 plus 0.1: the fourth line starts at 1.575 and ends at 2, the
                // full header height.
                const double y = mT + k * 0.525;
                if (Pagina.BoxCab != 0) DrawRetBuf(cx, y, cl, kLinhaCab, cor);
                DrawRetBuf(cx + 0.5, y + kLinhaCab / 2, cl - 1.0, 0, cor);
            }
        }
        // The body's frame is black when there is a text header, since that branch changed cor,
        // and grey otherwise.
        DrawRetBuf(mL, corpoY, uW, corpoH, cor);
        if (rod) {
            const double y = corpoY + corpoH + 0.1;
            if (Pagina.BoxRod != 0) DrawRetBuf(mL, y, uW, kLinhaCab, 0);
            DrawRetBuf(mL + 0.5, y + kLinhaCab / 2, uW - 1.0, 0, 0);
        }
    }
    Foto0->ClearImage();
    Foto->update();
    CursorPadrao();
}

}  // namespace lumeno
