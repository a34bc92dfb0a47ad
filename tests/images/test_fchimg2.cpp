/*
 * Drives the image window through its real controls and checks what comes out: captions, scroll
 * ranges, pixels, saved files and messages. The plain TESTs call the zoom arithmetic directly; the
 * fixture tests pass number, name and date in the shared ParmInt, ParmStr and ParmLng slots, build
 * the window and then move sliders or click buttons. Foto0 holds the working image and Foto the
 * displayed one, so many checks compare the two. Modal dialogs block the click that opens them, so
 * their answers are queued beforehand, and the shared hooks and globals are put back in TearDown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include "base/dates.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/paths.h"
#include "base/remembered_paths.h"
#include "base/text.h"
#include "fixtures/miniaturas.h"
#include "fixtures/file_bytes.h"
#include "fixtures/png_files.h"
#include "fixtures/read_failures.h"
#include "images/windows/FchImg.h"
#include "images/windows/FchImg2.h"
#include "images/windows/SelArq.h"
#include "kit/form_registry.h"
#include "kit/modal.h"
#include "patient12_fixture.h"
#include "platform/metrics.h"
#include "platform/pictures/picbuf.h"
#include "register/data/patient_folders.h"

namespace lumeno::teste {
namespace {

// A grey picture of w x h with a red top-left pixel and a blue top-right one.
QImage Figura(int w, int h) {
    // The two marked corners make a turn or a mirror visible; everything else is one flat grey, so
    // a check at an inner pixel tells only of colour changes, not of position. With w of 1 the
    // blue pixel overwrites the red one.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(qRgb(100, 100, 100));
    img.setPixel(0, 0, qRgb(255, 0, 0));
    img.setPixel(w - 1, 0, qRgb(0, 0, 255));
    return img;
}

// Client size that gives the display buffer bw x bh pixels.
QSize TamanhoJanela(int bw, int bh) { return {bw + (105 + 390 + 1680 + 300) / 15, bh + (105 + 450 + 180) / 15}; }

// The patient in slot 12 of a register of 12, the image window opened on its image 7 (or
// another) with a display buffer of 600 x 400 pixels.
class FchImg2Teste : public PacienteDozeTeste {
protected:
    // An ASSERT that fails in the base SetUp returns only from that function, hence the explicit
    // test before going on. FrmEditavel is -1 for an editable window and 0 for a consult-only one;
    // tests that need the latter set it before opening.
    void SetUp() override {
        PacienteDozeTeste::SetUp();
        if (HasFatalFailure()) return;
        FrmEditavel = -1;
        ModalTeste::FecharSemAcao(true);
        MetricasTeste::FixarTela(1920, 1080);
        ContaPicbuf = {};
    }
    // The window goes first, while the hooks and the fixed screen it was built under still hold.
    // The rest undoes what single tests set, such as the write failure and PrnTwipsX, so that a
    // test that stops at an ASSERT does not pass them on to the next.
    void TearDown() override {
        janela_.reset();
        FalhaGravacaoPicbuf = nullptr;
        ModalTeste::FecharSemAcao(false);
        MetricasTeste::LiberarTela();
        PrnTwipsX = 0;
        PacienteDozeTeste::TearDown();
    }
    // A failed save ends only this helper, not the test that called it: the test is marked as
    // failed and runs on. The extension serves both as the file's ending and as the format name
    // given to Qt, so the content matches the name.
    void Img(int n, const char* ext, const QImage& img) const { ASSERT_TRUE(img.save(Arq(n, ext), ext)); }
    void Img(int n, const char* ext, int w, int h) const { Img(n, ext, Figura(w, h)); }

    // The slots must be filled before the constructor runs. The new window is built before the
    // assignment destroys the old one, so a reference returned by an earlier call dangles after
    // the next. The size is set before show, and processEvents lets the pending show and resize
    // work finish, so the caller sees the final layout. For the default buffer of 600 x 400 the
    // window is 765 x 449, as the margins take 2475 / 15 = 165 and 735 / 15 = 49 pixels.
    FchImg2& Abrir(int n = 7, const QString& nome = "Frente 1", int32_t data = 45366, QSize buffer = {600, 400}) {
        ParmInt[1] = static_cast<int16_t>(n);
        ParmStr[2] = AjustTam(nome, 15);
        ParmLng[2] = data;
        janela_ = std::make_unique<FchImg2>();
        janela_->resize(TamanhoJanela(buffer.width(), buffer.height()));
        janela_->show();
        QCoreApplication::processEvents();
        return *janela_;
    }
    // Goes through the scroll bar so that the window's own handler runs. Qt signals a change only
    // when the value differs, so a call with the present zoom does nothing.
    static void Zoom(FchImg2& w, int v) { w.HScroll1->setValue(v); }

    // The file dialog, answered with a typed path and its first button.
    static void ResponderSelArq(const QString& caminho, EstadoSelArq* visto = nullptr) {
        // The answer must be queued before the click that opens the dialog, because that click
        // does not return until the dialog closes. The dialog's state is copied before the path is
        // typed, so visto shows what the caller passed in; it must outlive the click.
        ModalTeste::Enfileirar([caminho, visto](QDialog& d) {
            auto& s = dynamic_cast<SelArq&>(d);
            if (visto) *visto = s.Estado();
            s.TxArq->SetText(caminho);
            s.Ok[1]->click();
        });
    }

    QTemporaryDir saida_;
    std::unique_ptr<FchImg2> janela_;
};

// --- Arithmetic ---------------------------------------------------------------------------------

TEST(FchImg2Zoom, FittingZoomOfAnImageInTheBuffer) {
    // The zoom is the smaller of the two ratios in percent, held between 10 and 300. For 1200 x
    // 1000 in 600 x 400 they are 50 and 40, giving 40; for 2000 x 2500 they are 30 and 16, giving
    // 16. A picture of 0 x 0 has no ratio and yields 100.
    struct Caso {
        int w, h, zoom;
    };
    const Caso casos[] = {
        {1200, 1000, 40}, {100, 50, 300},  // 600 % clamped
        {8000, 8000, 10},                  // 7.5 % raised
        {2000, 2500, 16}, {1, 1, 300}, {0, 0, 100}, {600, 400, 100},
    };
    for (const Caso& c : casos) EXPECT_EQ(ZoomAjuste(c.w, c.h, 600, 400), c.zoom) << c.w << "x" << c.h;
}

TEST(FchImg2Zoom, ScrollBarsCaptionAndMaximizedFit) {
    struct Barra {
        int n;
        int v;
        double b;
        BarraImg esperada;
    };
    // The range is the scaled length less the buffer's: 1000 at 150 % is 1500, less 400 leaves
    // 1100. When nothing overflows the bar becomes {0, 1, 1}, also at an exact fit. The factor is
    // in tenths, so 2500 at 16 % is drawn at 0.2 and leaves 500 - 400 = 100, where the exact
    // percentage would leave none.
    const Barra barras[] = {
        {1200, 100, 600, {600, 5, 600}}, {1000, 100, 400, {600, 5, 400}}, {1200, 150, 600, {1200, 5, 600}},
        {1000, 150, 400, {1100, 5, 400}}, {1200, 40, 600, {0, 1, 1}},     {1000, 37, 400, {0, 1, 1}},
        {500, 100, 600, {0, 1, 1}},       {2500, 16, 400, {100, 5, 400}},
    };
    for (const Barra& c : barras) {
        const BarraImg r = CalcBarraImg(c.n, FatorZoomImg(c.v), c.b);
        EXPECT_EQ(r.max, c.esperada.max) << c.n << " at " << c.v;
        EXPECT_EQ(r.pequeno, c.esperada.pequeno) << c.n << " at " << c.v;
        EXPECT_EQ(r.grande, c.esperada.grande) << c.n << " at " << c.v;
    }
    struct Cap {
        int w, h, v;
        const char* texto;
    };
    // The caption uses the exact percentage, not the tenths the drawing uses: 1600 at 37 % reads
    // 592. Halves round to the even number, so 1601 at 50 % (800.5) gives 800 while 1603 (801.5)
    // gives 802. At 100 % the second size is left out.
    const Cap caps[] = {
        {1600, 1200, 40, "1600x1200  (640x480)"}, {1600, 1200, 37, "1600x1200  (592x444)"},
        {1601, 1201, 50, "1601x1201  (800x600)"}, {1603, 1203, 50, "1603x1203  (802x602)"},
        {1600, 1200, 100, "1600x1200"},           {0, 0, 110, "0x0  (0x0)"},
    };
    for (const Cap& c : caps) EXPECT_EQ(TamanhoCaption(c.w, c.h, c.v), c.texto) << c.w << " at " << c.v;
    // The same limits apply to a maximized window: 1200 / 2000 is 60 % and 800 / 2500 is 32 %, so
    // 32 wins; the other two run into the bounds of 300 and 10.
    EXPECT_EQ(ZoomMaximizado(2000, 2500, 1200, 800), 32);
    EXPECT_EQ(ZoomMaximizado(100, 50, 1200, 800), 300);
    EXPECT_EQ(ZoomMaximizado(20000, 30000, 1200, 800), 10);
}

// --- Opening ------------------------------------------------------------------------------------

TEST_F(FchImg2Teste, TheJpegIsShownBeforeTheBitmap) {
    const QImage jpg = Figura(40, 30), bmp = Figura(50, 20);
    struct Caso {
        bool comJpg;
        QSize tamanho;
    };
    // Both rounds have a BMP, and only the first has a JPG beside it. The sizes differ, so the
    // size alone tells which file was loaded, in the working image as well as in the displayed
    // one.
    for (const Caso& c : {Caso{true, {40, 30}}, Caso{false, {50, 20}}}) {
        QFile::remove(Arq(7, "JPG"));
        if (c.comJpg) Img(7, "JPG", jpg);
        Img(7, "BMP", bmp);
        FchImg2& w = Abrir();
        EXPECT_EQ(QSize(w.Foto0->Width(), w.Foto0->Height()), c.tamanho) << c.comJpg;
        EXPECT_EQ(QSize(w.Foto->Width(), w.Foto->Height()), c.tamanho) << c.comJpg;
    }
}

TEST_F(FchImg2Teste, WithoutAnImageEveryOperationDoesNothing) {
    FchImg2& w = Abrir();
    EXPECT_EQ(w.windowTitle(), "Editar Imagem");
    // A known text on the clipboard shows that the copy button left it alone; an empty clipboard
    // could not tell that apart from a copy of nothing.
    QApplication::clipboard()->setText("antes");
    const QSize tamanho = w.size();
    for (CommandButton* b : {w.Girar, w.Espelhar, w.Negativo, w.btcCopiar, w.BtMax, w.GrvImag}) b->click();
    EXPECT_EQ(ContaPicbuf.Rotate, 0);
    EXPECT_EQ(QApplication::clipboard()->text(), "antes");
    EXPECT_EQ(w.size(), tamanho);
    EXPECT_EQ(ModalTeste::Fechadas(), 0);  // no file dialog
    EXPECT_EQ(w.windowTitle(), "Editar Imagem");
    Zoom(w, 110);
    EXPECT_EQ(w.windowTitle(), "Editar Imagem: Frente 1  0x0  (0x0)");
}

TEST_F(FchImg2Teste, OpensAtTheFittingZoom) {
    struct Caso {
        int w, h, zoom;
        const char* rotulo;
    };
    // Images of unlike proportions make the height decide, the upper bound apply, and the
    // percentage fall between two tenths. The last one stays open for the checks after the loop.
    const Caso casos[] = {{1200, 1000, 40, "40%"}, {100, 50, 300, "300%"}, {2000, 2500, 16, "16%"}};
    for (const Caso& c : casos) {
        Img(7, "JPG", c.w, c.h);
        FchImg2& w = Abrir();
        EXPECT_EQ(w.HScroll1->value(), c.zoom) << c.w;
        EXPECT_EQ(w.CntZoom->Caption(), c.rotulo) << c.w;
    }
    // 16 % draws at 0.2: 400 x 500 pixels in 600 x 400.
    FchImg2& w = *janela_;
    // The slider says 16 but the drawing factor is 2/10. The vertical range follows the factor,
    // 2500 * 0.2 - 400 = 100, while the caption follows the slider, 2000 * 0.16 = 320 by 400.
    EXPECT_DOUBLE_EQ(w.Z(), 0.2);
    EXPECT_EQ(w.Foto->ZoomNum, 2);
    EXPECT_EQ(w.VS->maximum(), 100);
    EXPECT_EQ(w.HS->maximum(), 0);
    EXPECT_EQ(w.windowTitle(), "Editar Imagem: Frente 1  2000x2500  (320x400)");
}

TEST_F(FchImg2Teste, ScrollBarsFollowTheZoomAndMoveTheOrigin) {
    Img(7, "JPG", 1200, 1000);
    FchImg2& w = Abrir();
    Zoom(w, 100);
    EXPECT_EQ(w.HS->maximum(), 600);
    EXPECT_EQ(w.HS->singleStep(), 5);
    EXPECT_EQ(w.HS->pageStep(), 600);
    EXPECT_EQ(w.VS->maximum(), 600);
    EXPECT_EQ(w.VS->pageStep(), 400);
    EXPECT_EQ(w.windowTitle(), "Editar Imagem: Frente 1  1200x1000");
    Zoom(w, 150);
    EXPECT_EQ(w.HS->maximum(), 1200);
    EXPECT_EQ(w.VS->maximum(), 1100);
    // The bars count screen pixels and the origin counts image pixels, so the position is divided
    // by the factor: 300 / 1.5 = 200 and 100 / 1.5 = 66.7, rounded to 67.
    w.HS->setValue(300);
    w.VS->setValue(100);
    EXPECT_EQ(w.Foto->DisplayOrigin, QPoint(200, 67));
    // At 40 % the picture is 480 x 400 and fits the buffer, so the ranges and steps left from 150
    // % must be reset, not merely stay unused.
    for (int v : {40, 37}) {
        Zoom(w, v);
        EXPECT_EQ(w.HS->maximum(), 0) << v;
        EXPECT_EQ(w.VS->maximum(), 0) << v;
        EXPECT_EQ(w.HS->singleStep(), 1) << v;
        EXPECT_EQ(w.VS->pageStep(), 1) << v;
    }
    Img(7, "JPG", 500, 300);
    FchImg2& p = Abrir();
    Zoom(p, 110);
    Zoom(p, 100);
    EXPECT_EQ(p.HS->maximum(), 0);
    EXPECT_EQ(p.VS->maximum(), 0);
}

TEST_F(FchImg2Teste, ConsultOnlyCaptionCarriesTheMarker) {
    // Set before the window opens. The marker comes after the sizes, so the caption keeps its
    // usual form up to that point.
    FrmEditavel = 0;
    Img(7, "JPG", 1600, 1200);
    FchImg2& w = Abrir();
    Zoom(w, 40);
    EXPECT_EQ(w.windowTitle(), U("Editar Imagem: Frente 1  1600x1200  (640x480)  (SOMENTE CONSULTA)"));
}

// --- Operations ---------------------------------------------------------------------------------

TEST_F(FchImg2Teste, TurnsAreClockwiseAndFourGiveTheImageBack) {
    Img(7, "BMP", 1600, 1200);
    FchImg2& w = Abrir();
    const QImage antes = w.Foto0->Imagem().convertToFormat(QImage::Format_RGB32);
    // A contrast other than the neutral 50, set before the turn, shows that turning keeps the
    // slider and applies it again to the turned display.
    w.SlAjust[1]->setValue(60);
    w.Girar->click();
    const QImage& g = w.Foto0->Imagem();
    // A clockwise turn sends (x, y) to (height - 1 - y, x). With a height of 1200 the red pixel at
    // (0, 0) lands on (1199, 0) and the blue one at (1599, 0) on (1199, 1599).
    EXPECT_EQ(g.size(), QSize(1200, 1600));
    EXPECT_EQ(g.pixel(1199, 0), qRgb(255, 0, 0));     // the top-left pixel now top-right
    EXPECT_EQ(g.pixel(1199, 1599), qRgb(0, 0, 255));  // the top-right one bottom-right
    EXPECT_TRUE(w.windowTitle().contains("  1200x1600  ")) << w.windowTitle().toStdString();
    EXPECT_EQ(w.SlAjust[1]->value(), 60);
    EXPECT_EQ(QSize(w.Foto->Width(), w.Foto->Height()), QSize(1200, 1600));
    // Slider 60 stands for a contrast of 20, twice its distance from 50, and the untouched
    // brightness for 0. The adjustment is applied to the unturned copy, and the pixel compared
    // lies well inside the flat grey.
    EXPECT_EQ(w.Foto->Imagem().pixel(600, 800), AjustarBrilhoContraste(antes, 0, 20).pixel(800, 600));
    // With the turn above these make four, which must give back each pixel; a loss at any turn
    // would show in the comparison of whole images.
    for (int i = 0; i < 3; ++i) w.Girar->click();
    EXPECT_EQ(w.Foto0->Imagem().convertToFormat(QImage::Format_RGB32), antes);
}

TEST_F(FchImg2Teste, SlidersAdjustTheDisplayOnly) {
    Img(7, "BMP", 300, 200);
    FchImg2& w = Abrir();
    struct Caso {
        int contraste, brilho, nitidez, suavidade;
        int chamadasBC;
        float b, c;
        int chamadasNit;
    };
    // At 50/50 the adjustment is skipped altogether. As soon as either slider moves, both values
    // are passed in one call as hundredths, so 60/50 arrives as contrast 0.6 and brightness 0.5.
    // Sharpness is passed as it stands, and zero means no call.
    const Caso casos[] = {
        {50, 50, 0, 0, 0, 0, 0, 0},
        {60, 50, 0, 0, 1, 0.5f, 0.6f, 0},
        {50, 70, 3, 0, 1, 0.7f, 0.5f, 1},
    };
    for (const Caso& c : casos) {
        w.SlAjust[1]->setValue(c.contraste);
        w.SlAjust[2]->setValue(c.brilho);
        w.SlAjust[3]->setValue(c.nitidez);
        w.SlAjust[4]->setValue(c.suavidade);
        // Cleared after the sliders are set, so that only the explicit MontImagem below is counted
        // and not what moving the sliders may have caused.
        ContaPicbuf = {};
        w.MontImagem();
        EXPECT_EQ(ContaPicbuf.BrightnessContrast, c.chamadasBC) << c.contraste << "/" << c.brilho;
        if (c.chamadasBC) {
            EXPECT_FLOAT_EQ(ContaPicbuf.Brilho, c.b);
            EXPECT_FLOAT_EQ(ContaPicbuf.Contraste, c.c);
        }
        EXPECT_EQ(ContaPicbuf.Sharpen, c.chamadasNit);
        if (c.chamadasNit) EXPECT_FLOAT_EQ(ContaPicbuf.Nitidez, 3);
        EXPECT_EQ(ContaPicbuf.Soften, 0);
    }
    // Sharpness is not set again, so its caption still shows the 3 of the last case.
    w.SlAjust[1]->setValue(60);
    w.SlAjust[2]->setValue(50);
    EXPECT_EQ(w.Fr5->Caption(), "Contraste 60");
    EXPECT_EQ(w.Fr6->Caption(), "Brilho 50");
    EXPECT_EQ(w.Fr7->Caption(), "Nitidez 3");
    EXPECT_EQ(w.Fr8->Caption(), "Suavidade 0");
    // The working image never takes them.
    EXPECT_EQ(w.Foto0->Imagem().pixel(100, 100), qRgb(100, 100, 100));
    EXPECT_NE(w.Foto->Imagem().pixel(100, 100), qRgb(100, 100, 100));
}

TEST_F(FchImg2Teste, CopyPutsTheShownImageOnTheClipboard) {
    Img(7, "BMP", 30, 20);
    FchImg2& w = Abrir();
    w.Girar->click();
    w.Negativo->click();
    // The brightness is a display adjustment, so finding it on the clipboard proves that the copy
    // comes from Foto and not from Foto0.
    w.SlAjust[2]->setValue(80);
    w.btcCopiar->click();
    const QImage c = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(c.size(), QSize(20, 30));
    EXPECT_EQ(c, w.Foto->Imagem().convertToFormat(QImage::Format_RGB32));
    EXPECT_NE(c.pixel(5, 5), qRgb(155, 155, 155));  // brighter than the plain negative
}

TEST_F(FchImg2Teste, FittingAMaximizedWindowChoosesTheZoom) {
    // Both within the program's bound of pixels.
    for (const auto& [w0, h0, zoom] : {std::tuple{2000, 2500, 32}, std::tuple{8000, 1500, 15}}) {
        Img(7, "JPG", w0, h0);
        FchImg2& w = Abrir();
        w.SetWindowState(2);
        QCoreApplication::processEvents();
        // The test screen is smaller than this maximized window would be.
        w.resize(TamanhoJanela(1200, 800));
        QCoreApplication::processEvents();
        // Confirms in twips, 15 to a pixel, that the buffer really got its 1200 pixels; otherwise
        // the expected zooms would not follow.
        ASSERT_EQ(w.Foto->WidthTw(), 1200 * 15);
        w.BtMax->click();
        EXPECT_EQ(w.HScroll1->value(), zoom) << w0;
    }
}

TEST_F(FchImg2Teste, FittingANormalWindowShowsTheWholeZoomedImage) {
    Img(7, "JPG", 500, 300);
    FchImg2& w = Abrir();
    Zoom(w, 100);
    w.BtMax->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Foto->width(), 500);
    // The width shrinks to the picture's 500, but the height does not go down to 300: the window
    // keeps its 449 pixels, of which 49 are margins, leaving 400.
    EXPECT_EQ(w.Foto->height(), std::max(300, 449 - (105 + 450 + 180) / 15));
}

// --- Saving a copy ------------------------------------------------------------------------------

TEST_F(FchImg2Teste, CopySavedInEachWrittenTypeHoldsTheWorkingImage) {
    Img(7, "BMP", 30, 20);
    FchImg2& w = Abrir();
    w.Girar->click();
    w.Negativo->click();
    w.SlAjust[1]->setValue(100);  // contrast: the display's only
    const QString d = saida_.path() + "/";
    bool primeiro = true;
    // One window saves them all, since each dialog has to start from the path the previous copy
    // left behind. Every target is a new name, so no overwrite question comes up and the message
    // list must end empty.
    for (const char* ext : {"JPG", "BMP", "DIB", "TIF", "PNG", "TGA"}) {
        const QString alvo = d + "copia." + ext;
        EstadoSelArq visto;
        ResponderSelArq(alvo, &visto);
        w.GrvImag->click();
        if (primeiro) {
            // The dialog as the window calls it: the program folder at first.
            EXPECT_EQ(visto.Modo, "GRV");
            EXPECT_EQ(visto.Titulo, "Gravar Imagem");
            EXPECT_EQ(visto.Arquivo, DirProg);
            EXPECT_EQ(visto.MskLst, QString::fromUtf8(kTiposGrvImagem));
            EXPECT_EQ(TirarCar(visto.Bot, "&"), "Gravar");
            EXPECT_EQ(visto.Hlp, 0);
            EXPECT_TRUE(visto.Imagem);
            primeiro = false;
        } else {
            // Later ones start where the last one went.
            EXPECT_EQ(GetDirPai(visto.Arquivo), GetDirPai(alvo)) << ext;
        }
        // TGA carries no signature at its start: Qt reads it by its name only.
        QImageReader r(alvo);
        r.setDecideFormatFromContent(QString(ext) != "TGA");
        const QImage lida = r.read().convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(lida.isNull()) << ext << " " << r.errorString().toStdString();
        EXPECT_EQ(lida.size(), QSize(20, 30)) << ext;
        // JPEG is lossy, so only its size is compared. In the others the red corner, turned from
        // (0, 0) to (19, 0) and negated, must be cyan, and grey 100 must be 155; a trace of the
        // contrast slider would change the latter.
        if (QString(ext) != "JPG") {
            EXPECT_EQ(lida.pixel(19, 0), qRgb(0, 255, 255)) << ext;  // turned and negative
            EXPECT_EQ(lida.pixel(10, 10), qRgb(155, 155, 155)) << ext;  // no contrast
        }
        QString lembrado;
        LerImageDir(lembrado);
        EXPECT_EQ(lembrado, alvo) << ext;
    }
    EXPECT_EQ(MsgTeste::Registros().size(), 0u);
}

// The remembered path of the copies, when it could not be read (an I/O error, a short read, every
// open refused), is said; the copy is still saved where the user chose, and the file keeps the
// path it holds.
TEST_F(FchImg2Teste, ARememberedPathThatCouldNotBeReadIsSaidAndKept) {
    using F = ParadaTeste::FalhaLeitura;
    Img(7, "BMP", 30, 20);
    FchImg2& w = Abrir();
    const QString arq = DirProg + "IMAGEDIR.CNF";
    const QByteArray lembrado = "/fotos/antigas/a.jpg\r\n";
    const QString alvo = saida_.path() + "/copia.BMP";
    // Limits the failure to this one file, so that other reads made during the save go through.
    const auto soEle = [arq](const QString& a) { return a == arq; };
    const struct {
        const char* nome;
        std::function<void()> ligar;
        int32_t erro;
    } casos[] = {
        {"an I/O error", [&] { ParadaTeste::FalharLeitura(1, F::ErroES, soEle); }, ErroNr::ErroES},
        {"a short read", [&] { ParadaTeste::FalharLeitura(1, F::Curta, soEle); }, ErroNr::ErroES},
        {"refused", [] { ParadaTeste::RecusarAcesso("IMAGEDIR.CNF"); }, ErroNr::AcessoNegado},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        GravarBytes(arq, lembrado);
        // Without this the second round would raise the overwrite question, and the single message
        // expected below would no longer be the one about the remembered path.
        QFile::remove(alvo);
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        EstadoSelArq visto;
        ResponderSelArq(alvo, &visto);
        // Switched on right before the click and off right after it, because the checks below read
        // the same file and would otherwise meet the failure themselves.
        c.ligar();
        w.GrvImag->click();
        ParadaTeste::Desligar();
        // A path that cannot be read counts as none for the dialog, which then starts in the
        // program folder.
        EXPECT_EQ(visto.Arquivo, DirProg);
        EXPECT_TRUE(QFile::exists(alvo));
        EXPECT_EQ(LerBytes(arq), lembrado);
        ASSERT_EQ(MsgTeste::Registros().size(), 1u);
        EXPECT_EQ(MsgTeste::Registros()[0].linhas, QStringList({MsgErroVB(c.erro), arq}));
    }
}

TEST_F(FchImg2Teste, TypesWithoutAWriterAreRefused) {
    Img(7, "BMP", 30, 20);
    FchImg2& w = Abrir();
    const QString d = saida_.path() + "/";
    for (const char* ext : {"PCX", "OAF", "XYZ"}) {
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK"});
        ResponderSelArq(d + "copia." + ext);
        w.GrvImag->click();
        ASSERT_EQ(MsgTeste::Registros().size(), 1u) << ext;
        EXPECT_EQ(MsgTeste::Registros()[0].linhas,
                  (QStringList{U("O formato [") + ext + U("] não pode ser gravado."), "Escolha outro tipo de arquivo."}));
        EXPECT_FALSE(QFile::exists(d + "copia." + ext)) << ext;
    }
    // The whole folder is checked, so a partial or temporary file under another name would be
    // noticed too.
    EXPECT_TRUE(QDir(d).entryList(QDir::Files).isEmpty());
}

TEST_F(FchImg2Teste, AnExistingTargetIsAskedAbout) {
    Img(7, "BMP", 30, 20);
    FchImg2& w = Abrir();
    const QString alvo = saida_.path() + "/velha.bmp";
    GravarBytes(alvo, "antiga");
    struct Caso {
        const char* resposta;
        bool gravada;
    };
    // Cancel comes first, since it must leave the old content in place for the second round to be
    // asked about again. The path is remembered in both rounds: choosing it in the dialog is
    // enough, whatever the answer to the question.
    for (const Caso& c : {Caso{"Cancelar", false}, Caso{"Gravar", true}}) {
        MsgTeste::Limpar();
        MsgTeste::Responder({c.resposta});
        ResponderSelArq(alvo);
        w.GrvImag->click();
        ASSERT_EQ(MsgTeste::Registros().size(), 1u);
        const MsgRegistro& m = MsgTeste::Registros()[0];
        EXPECT_EQ(m.linhas, (QStringList{U("O arquivo ") + alvo + U(" já existe."), U("Você deseja gravar assim mesmo?")}));
        EXPECT_EQ(m.fig, "2");
        EXPECT_EQ(m.botoes, (QStringList{"Gravar", "Cancelar"}));
        EXPECT_EQ(LerBytes(alvo) != "antiga", c.gravada) << c.resposta;
        QString lembrado;
        LerImageDir(lembrado);
        EXPECT_EQ(lembrado, alvo);
    }
}

TEST_F(FchImg2Teste, CopyTakesTheImageDateUnlessThereIsNone) {
    Img(7, "BMP", 30, 20);
    const QString d = saida_.path() + "/";
    {
        FchImg2& w = Abrir(7, "Frente 1", 45366);
        ResponderSelArq(d + "datada.bmp");
        w.GrvImag->click();
        // Day 45366 is 15 March 2024, counted from 30 December 1899; with no time part the file is
        // stamped at midnight.
        EXPECT_EQ(QFileInfo(d + "datada.bmp").lastModified(), QDateTime(QDate(2024, 3, 15), QTime(0, 0)));
    }
    // Five seconds of slack allow for file systems that store times more coarsely than the clock.
    // With the null date the file keeps the time of its writing.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-5);
    FchImg2& w = Abrir(7, "Frente 1", DataNula);
    ResponderSelArq(d + "sem_data.bmp");
    w.GrvImag->click();
    EXPECT_GE(QFileInfo(d + "sem_data.bmp").lastModified(), antes);
    EXPECT_EQ(MsgTeste::Registros().size(), 0u);
}

TEST_F(FchImg2Teste, ReportFileGoesBesideTheCopyOfImage100) {
    // The file name carries only the last two digits of the number, so image 100 ends in -00. The
    // report must be looked up by the same rule, and it takes the copy's base name with its own
    // extension.
    Img(100, "JPG", 30, 20);
    GravarBytes(Arq(100, "LAU"), "laudo da imagem 100");
    // A file with the same base name but another extension must stay behind; both spellings are
    // checked below because file names may be case-sensitive.
    GravarBytes(Arq(100, "LA6"), "outro");
    FchImg2& w = Abrir(100);
    const QString d = saida_.path() + "/";
    ResponderSelArq(d + "copia.png");
    w.GrvImag->click();
    EXPECT_TRUE(Arq(100, "LAU").endsWith("00012-00.LAU"));
    EXPECT_EQ(LerBytes(d + "copia.LAU"), "laudo da imagem 100");
    EXPECT_FALSE(QFile::exists(d + "copia.LA6"));
    EXPECT_FALSE(QFile::exists(d + "copia.la6"));
}

// The picture's report that cannot be read as the copy is saved: said with the report's own name
// and reason, and a report already beside the copy is left as it was.
TEST_F(FchImg2Teste, AReportThatCannotBeReadIsToldByItsOwnName) {
    Img(100, "JPG", 30, 20);
    const QString laudo = Arq(100, "LAU");
    GravarBytes(laudo, "laudo da imagem 100");
    const QString d = saida_.path() + "/";
    FchImg2& w = Abrir(100);
    for (const FalhaArq& f : FalhasArq()) {
        SCOPED_TRACE(f.nome);
        // Removing the earlier copy avoids the overwrite question, while the old report is written
        // afresh so that each failure is tested against known content.
        QFile::remove(d + "copia.png");
        GravarBytes(d + "copia.LAU", "laudo de antes");
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        ResponderSelArq(d + "copia.png");
        f.ligar("00012-00.LAU", 1);
        w.GrvImag->click();
        // Read before Desligar, while the failure is still in place. The kinds that do not act on
        // a read are excused by f.leitura; for the others this proves that the save really reached
        // the failing read.
        const bool falhou = ParadaTeste::LeituraFalhou();
        ParadaTeste::Desligar();
        EXPECT_TRUE(falhou || !f.leitura) << "the read did not fail";
        EXPECT_TRUE(ErroArqDito(laudo, f.erro));
        for (const MsgRegistro& m : MsgTeste::Registros())
            EXPECT_FALSE(m.linhas.contains(d + "copia.LAU")) << m.linhas.join(" / ").toStdString();
        EXPECT_EQ(LerBytes(d + "copia.LAU"), "laudo de antes");
        EXPECT_EQ(LerBytes(laudo), "laudo da imagem 100");
    }
}

TEST_F(FchImg2Teste, AFailedWriteIsToldAndLeavesNoFile) {
    Img(7, "BMP", 30, 20);
    FchImg2& w = Abrir();
    // The hook makes the picture write return an error number, which must come back as the
    // message's first line with the target as its second. The folder must then be empty and the
    // window still open, so the user can choose another place.
    FalhaGravacaoPicbuf = [](const QString&) { return 61; };
    MsgTeste::Responder({"OK"});
    const QString alvo = saida_.path() + "/cheio.jpg";
    ResponderSelArq(alvo);
    w.GrvImag->click();
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas, (QStringList{MsgErroVB(61), alvo}));
    EXPECT_TRUE(QDir(saida_.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(FchImg2Teste, AFolderThatCannotBeWrittenIsTold) {
    Img(7, "BMP", 30, 20);
    FchImg2& w = Abrir();
    // A file where the folder should be: nothing can be created under it.
    GravarBytes(saida_.path() + "/arquivo", "x");
    // Called directly, without the dialog, to see the false it returns.
    EXPECT_FALSE(w.GravarImagem(saida_.path() + "/arquivo/copia.png"));
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas.value(0), MsgErroVB(ErroNr::PastaNaoEncontrada));
}

// --- Answers and keys ---------------------------------------------------------------------------

TEST_F(FchImg2Teste, EscAndTheCloseBoxAnswerOkAndCancelAnswersCancel) {
    struct Caso {
        const char* como;
        const char* resposta;
    };
    for (const Caso& c : {Caso{"Esc", "OK"}, Caso{"close", "OK"}, Caso{"Ca", "Cancelar"}}) {
        FchImg2& w = Abrir(7, "Frente 1", 45366);
        // The slots are overwritten while the window is open, so finding the old values afterwards
        // proves that the window writes its own name and date back rather than leaving the slots
        // untouched. Cancel is checked only for its answer.
        ParmStr[2] = "mudado";
        ParmLng[2] = 1;
        Resposta.clear();
        const QString como = c.como;
        if (como == "Esc") QTest::keyClick(&w, Qt::Key_Escape);
        else if (como == "close") w.close();
        else w.Ca->click();
        EXPECT_EQ(Resposta, c.resposta) << c.como;
        EXPECT_FALSE(w.isVisible()) << c.como;
        if (como != "Ca") {
            EXPECT_EQ(ParmStr[2], "Frente 1       ");
            EXPECT_EQ(ParmLng[2], 45366);
        }
    }
}

TEST_F(FchImg2Teste, F10PrintsWithTheRecordWindowsImages) {
    Img(7, "JPG", 30, 20);
    Img(9, "BMP", 30, 20);
    FchImg ficha;
    // Image 9 is not the one being shown, so its name can reach the print window only through the
    // record window passed to the constructor.
    ficha.Dados.Nome[9] = AjustTam("Perfil", 15);
    ficha.Dados.Data[9] = 45000;
    ParmInt[1] = 7;
    ParmStr[2] = AjustTam("Frente 1", 15);
    ParmLng[2] = 45366;
    FchImg2 w(&ficha);
    w.resize(TamanhoJanela(600, 400));
    w.show();
    // No printer: its message only.
    MsgTeste::Responder({"OK"});
    QTest::keyClick(&w, Qt::Key_F10);
    EXPECT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(ModalTeste::Fechadas(), 0);
    // With a nonzero value here the same key opens the print window instead of the message.
    // TearDown sets it back to 0.
    PrnTwipsX = 15;
    QString aberta;
    std::array<int16_t, 3> exi{};
    QString nome9;
    ModalTeste::Enfileirar([&](QDialog& d) {
        aberta = d.objectName();
        // The slots are shared and may change once the dialog closes, so they are copied while it
        // is open. Images 7 and 9 have files and 8 has none, hence -1, 0, -1; a JPG and a BMP both
        // count.
        exi = {ParmInt[7], ParmInt[8], ParmInt[9]};
        nome9 = ParmStr[9];
        d.reject();
    });
    QTest::keyClick(&w, Qt::Key_F10);
    EXPECT_EQ(aberta, "FchImg6");
    EXPECT_EQ(exi, (std::array<int16_t, 3>{-1, 0, -1}));
    EXPECT_EQ(nome9, "Perfil         ");
    // Its own name and date still answer.
    QTest::keyClick(&w, Qt::Key_Escape);
    // Printing uses the same slots for the names of other images, so Esc has to restore the
    // window's own.
    EXPECT_EQ(ParmStr[2], "Frente 1       ");
    EXPECT_EQ(ParmLng[2], 45366);
}

TEST_F(FchImg2Teste, HelpCalculatorAndTheKeysOfAConsultOnlyWindow) {
    for (int16_t editavel : {-1, 0}) {
        FrmEditavel = editavel;
        FchImg2& w = Abrir();
        // The counter runs on from earlier calls, so only its increase is compared.
        const int ajudas = AjudaFormChamadas().chamadas;
        QTest::keyClick(&w, Qt::Key_F1);
        EXPECT_EQ(AjudaFormChamadas().chamadas, ajudas + 1);
        QString aberta;
        ModalTeste::Enfileirar([&](QDialog& d) {
            aberta = d.objectName();
            d.reject();
        });
        QTest::keyClick(&w, Qt::Key_K, Qt::ControlModifier);
        EXPECT_EQ(aberta, "UtlCal");
        // F2 to F8 reach the controls only while the window may be edited.
        int vistas = 0;
        // Key codes 113 to 119 are F2 to F8. The handler sits on the button that has the focus, so
        // it counts only the keys the window lets through: three when editable, none when not.
        w.btcCopiar->KeyDown = [&](int& k, int&) { vistas += k >= 113 && k <= 119 ? 1 : 0; };
        w.btcCopiar->setFocus();
        for (Qt::Key k : {Qt::Key_F2, Qt::Key_F5, Qt::Key_F8}) QTest::keyClick(w.btcCopiar, k);
        EXPECT_EQ(vistas, editavel ? 3 : 0);
        EXPECT_TRUE(w.isVisible());
    }
}

// A radiograph that is a PNG carrying text chunks that inflate to megabytes (named .JPG, read by
// its content): its thumbnail in the record and the image window opened from there show its
// pixels as those of the same picture without them, and none of its text is read.
TEST_F(FchImg2Teste, ARadiographOfTextChunksShowsInTheThumbnailAndTheImageWindow) {
    const QImage grad = GradientePng(400, 300);
    ASSERT_TRUE(grad.save(saida_.filePath("limpa.png"), "PNG"));
    GravarBytes(Arq(3, "JPG"), PngDeTextos(400, 300, 3, 4 * 1024 * 1024));
    FchImg ficha;
    ficha.show();
    QTest::mouseClick(ficha.Pic[3], Qt::LeftButton);
    // The thumbnail arrives after the click, so the test waits for it before looking at the
    // picture.
    ASSERT_TRUE(MiniaturasChegaram(ficha));
    ASSERT_TRUE(ficha.Pic[3]->TemFigura());
    QImage limpa;
    QSize tamanho;
    // The clean picture is reduced to the same box by the same reader, so any difference comes
    // from the text chunks and not from the scaling.
    ASSERT_TRUE(
        LerMiniatura(saida_.filePath("limpa.png"), ficha.Pic[3]->Width(), ficha.Pic[3]->Height(), limpa, tamanho));
    EXPECT_EQ(ficha.Pic[3]->Figura().convertToFormat(QImage::Format_RGB32), limpa);
    bool visto = false;
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& w = dynamic_cast<FchImg2&>(d);
        // Without this flag the test would pass if the window never opened, as the checks inside
        // would simply not run. It is queued before Editar_Click, which blocks until Esc closes
        // the window.
        visto = true;
        EXPECT_EQ(w.Foto0->Imagem().convertToFormat(QImage::Format_RGB32), grad);
        EXPECT_TRUE(w.Foto0->Imagem().textKeys().isEmpty());
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    ficha.Editar_Click();
    EXPECT_TRUE(visto);
}

TEST_F(FchImg2Teste, TheRecordWindowOpensItForTheSelectedImage) {
    Img(3, "JPG", 40, 30);
    FchImg ficha;
    ficha.SelecionarImagem(3);
    QString titulo;
    ModalTeste::Enfileirar([&](QDialog& d) {
        titulo = d.windowTitle();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    // Takes the whole way from the selection to the answer: the record window passes on image 3,
    // the title shows that its 40 x 30 picture was loaded, and Esc leaves OK in Resposta.
    ficha.Editar_Click();
    EXPECT_TRUE(titulo.startsWith(U("Editar Imagem: "))) << titulo.toStdString();
    EXPECT_TRUE(titulo.contains("40x30")) << titulo.toStdString();
    EXPECT_EQ(Resposta, "OK");
}

}  // namespace
}  // namespace lumeno::teste
