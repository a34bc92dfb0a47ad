// The page preview of an image print format, drawn into a 420 x 594-pixel sketch (20 pixels
// a centimetre of A4).
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include "images/windows/FchImg7.h"
#include "kit/modal.h"
#include "platform/pictures/picbuf.h"
#include "platform/printer.h"
#include "register/data/patient_folders.h"
#include "report/engine/relat.h"
#include "tests/images/images_fixture.h"

namespace lumeno::teste {
namespace {

class PreviaFormato : public ImagensTeste {
protected:
    void SetUp() override {
        ImagensTeste::SetUp();
        RCadPac = 12;
        ImpressoraTeste::UsarGravacao();
        LerDimImpressora();
        QDir().mkpath(GetDirPac(DirDados, RCadPac));
    }
    void TearDown() override {
        ImpressoraTeste::Restaurar();
        ImagensTeste::TearDown();
    }
    void Jpg(int n, int w, int h, const char* ext = "JPG") {
        QImage img(w, h, QImage::Format_RGB32);
        // The grey of 40 is dark enough for the "red below 80" checks to tell the picture from
        // white paper and from the 0x808080 grey of the caption lines.
        img.fill(QColor(40, 40, 40));
        ASSERT_TRUE(img.save(GetArqPac(RCadPac, static_cast<int16_t>(n), ext), ext));
    }
    // The window over a format, the page set as the test says.
    std::unique_ptr<FchImg7> Janela(int colunas, int linhas, std::initializer_list<int> cel, bool logo = false,
                                    bool cab = false, bool rod = false) {
        // The preview takes its format from the global parameters: columns and rows in ParmLng 1
        // and 2, cells in ParmInt from 1 on. They must be set before the window is constructed.
        // Cells not listed keep what the array held.
        ParmLng[1] = colunas;
        ParmLng[2] = linhas;
        int n = 1;
        for (int c : cel) ParmInt[static_cast<size_t>(n++)] = static_cast<int16_t>(c);
        auto w = std::make_unique<FchImg7>();
        // The flags use -1 for on and 0 for off.
        w->Pagina.FlagCab = cab ? -1 : 0;
        w->Pagina.FlagRod = rod ? -1 : 0;
        w->Pagina.FlagLogo = logo ? -1 : 0;
        // Margins are in centimetres, so 1 is 20 pixels of the sketch. The 0.5 cm gap before the
        // first cell then puts its frame at 30.
        w->Pagina.MargEsq = w->Pagina.MargDir = w->Pagina.MargSup = w->Pagina.MargInf = 1;
        w->Pagina.BoxLog = w->Pagina.BoxCab = w->Pagina.BoxGer = w->Pagina.BoxRod = 0;
        w->Foto->setGeometry(0, 0, 420, 594);
        // The page settings and the size were changed after construction, so the sketch has to be
        // drawn again to show them.
        w->DrawLayout();
        return w;
    }
    static QColor Px(const FchImg7& w, int x, int y) { return w.Foto->Imagem().pixelColor(x, y); }
    static bool TodaBranca(const FchImg7& w) {
        const QImage& i = w.Foto->Imagem();
        for (int y = 0; y < i.height(); y += 3)
            for (int x = 0; x < i.width(); x += 3)
                if (i.pixelColor(x, y) != Qt::white) return false;
        return true;
    }
};

TEST_F(PreviaFormato, OnePortraitPictureFramedCentredAndCaptioned) {
    Jpg(1, 300, 600);
    auto w = Janela(1, 1, {1});
    EXPECT_EQ(w->Foto->Width(), 420);
    EXPECT_EQ(w->Foto->Height(), 594);
    // The Tag becomes "X" once a picture has been drawn and stays empty otherwise, which the tests
    // without a picture rely on.
    EXPECT_EQ(w->property("Tag").toString(), "X");
    EXPECT_EQ(Px(*w, 30, 100), QColor(Qt::black));    // frame left
    EXPECT_EQ(Px(*w, 389, 100), QColor(Qt::black));   // frame right (30 + 360 - 1)
    EXPECT_EQ(Px(*w, 100, 543), QColor(Qt::black));   // frame bottom (30 + 514 - 1)
    EXPECT_EQ(Px(*w, 60, 300), QColor(Qt::white));
    // A 300 x 600 picture in a frame 514 high can be at most 257 wide. Centred between 30 and 390
    // it covers the middle, while x = 60 and x = 350 stay white on either side.
    EXPECT_LT(Px(*w, 200, 300).red(), 80);
    EXPECT_EQ(Px(*w, 350, 300), QColor(Qt::white));
    // The caption is sketched as a grey line shorter than the frame: it covers x = 70 to 350 and
    // is gone at 60 and 360.
    EXPECT_EQ(Px(*w, 70, 548), CorQt(0x808080));      // caption line
    EXPECT_EQ(Px(*w, 350, 548), CorQt(0x808080));
    EXPECT_EQ(Px(*w, 60, 548), QColor(Qt::white));
    EXPECT_EQ(Px(*w, 360, 548), QColor(Qt::white));
}

TEST_F(PreviaFormato, LandscapePictureCentredDown) {
    Jpg(1, 600, 300);
    auto w = Janela(1, 1, {1});
    // A 600 x 300 picture fills the width of 360 and is 180 high. Centred on y = 30 + 257 = 287 it
    // starts near 197, so 190 is still white and 200 is dark.
    EXPECT_EQ(Px(*w, 200, 190), QColor(Qt::white));
    EXPECT_LT(Px(*w, 200, 200).red(), 80);
}

TEST_F(PreviaFormato, NoPictureLeavesThePageWhite) {
    Jpg(3, 50, 50, "BMP");   // kept only as BMP: not shown
    const struct {
        const char* nome;
        std::initializer_list<int> cel;
    } casos[] = {{"empty cells", {0, 0, 0, 0}}, {"no file", {2, 0, 0, 0}}, {"BMP only", {3, 0, 0, 0}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Logo, header and footer are all switched on, and still nothing may appear: without a
        // single picture the whole page is left undrawn.
        auto w = Janela(2, 2, c.cel, true, true, true);
        EXPECT_TRUE(TodaBranca(*w));
        EXPECT_EQ(w->property("Tag").toString(), "");
    }
}

TEST_F(PreviaFormato, LogoHeaderOffFooterOnTwoByTwo) {
    Jpg(100, 100, 100);   // image 100 is the file numbered 00
    ASSERT_TRUE(QFile::exists(GetDirPac(DirDados, 12) + "00012-00.JPG"));
    auto w = Janela(2, 2, {100, 0, 0, 0}, true, false, true);
    EXPECT_EQ(Px(*w, 200, 62), CorQt(0x808080));   // body frame, grey without a header
    EXPECT_EQ(Px(*w, 10, 30), QColor(Qt::white));   // no header lines
    // Cell 4: (215, 317.75) 175 x 215.75 px.
    EXPECT_EQ(Px(*w, 215, 400), QColor(Qt::black));
    EXPECT_EQ(Px(*w, 389, 400), QColor(Qt::black));
    EXPECT_EQ(Px(*w, 300, 318), QColor(Qt::black));
    // Footer line at 28.275 + 0.2125 cm.
    EXPECT_EQ(Px(*w, 200, 570), QColor(Qt::black));
    EXPECT_LT(Px(*w, 60, 150).red(), 80);   // the picture of image 100 in cell 1
}

TEST_F(PreviaFormato, PanelKeepsThePageProportion) {
    EXPECT_NEAR(ProporcaoPagina(), 11906.4 / 16838.4, 1e-6);
    ParmLng[1] = ParmLng[2] = 1;
    FchImg7 w;
    // The panel is measured in whole pixels, so its proportion matches the paper's only roughly,
    // hence the wide tolerance.
    EXPECT_NEAR(double(w.PaFot->width()) / w.PaFot->height(), 11906.0 / 16838.0, 0.01);
    ImpressoraTeste::SemImpressora();
    PrnTwipsX = PrnTwipsY = 0;
    // With no printer and its measures cleared, the proportion falls back to A4, 21 by 29.7 cm.
    EXPECT_NEAR(ProporcaoPagina(), 21.0 / 29.7, 1e-9);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// Shown, and drawn again on a click, the sketch ends with the default pointer: every hourglass
// left before it goes too.
TEST_F(PreviaFormato, ShownAndRedrawnItEndsWithTheDefaultPointer) {
    Jpg(1, 300, 400);
    ParmLng[1] = ParmLng[2] = 1;
    ParmInt[1] = 1;
    FchImg7 w;
    // The first pass shows the window and the second clicks the sketch already shown, so both ways
    // of drawing are covered with the same window.
    for (bool clique : {false, true}) {
        // Qt keeps override pointers on a stack. Two are pushed so that a drawing which restores
        // only its own would leave one behind and be noticed.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        if (clique) QTest::mouseClick(w.Foto, Qt::LeftButton);
        else w.show();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << clique;
        while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
    }
    EXPECT_EQ(w.property("Tag").toString(), "X") << "the picture drawn";
}

// The preview's only key is Esc: Ctrl+K opens no calculator over it.
TEST_F(PreviaFormato, CtrlKOpensNothingAndEscCloses) {
    ParmLng[1] = ParmLng[2] = 1;
    FchImg7 w;
    // A dialog that opened unexpectedly would be closed at once and counted, so an unchanged count
    // proves that none appeared and the test cannot hang on it.
    ModalTeste::FecharSemAcao(true);
    const int antes = ModalTeste::Fechadas();
    QTest::keyClick(&w, Qt::Key_K, Qt::ControlModifier);
    ModalTeste::FecharSemAcao(false);
    EXPECT_EQ(ModalTeste::Fechadas(), antes);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace lumeno::teste
