// The record card's photo and the page configuration's logo preview, fitted into their
// frames by AjustImagem when the windows load them.
#include <QImage>
#include <QTest>

#include "fixtures/file_bytes.h"
#include "fixtures/png_files.h"
#include "kit/modal.h"
#include "platform/pictures/picbuf.h"
#include "register/data/patient_folders.h"
#include "register/windows/FchCad.h"
#include "report/windows/CnfPrn.h"
#include "tests/register/register_fixture.h"
#include "tests/report/fixture_relat.h"

namespace lumeno::teste {
namespace {

class FotoFicha : public RegistroTeste {
protected:
    void SetUp() override {
        RegistroTeste::SetUp();
        FrmEditavel = -1;
        Montar({Pac(1, 10, "ANA LIMA"), Pac(2, 42, "BRUNO COSTA")});
        RCadPac = 2;
        NrCadPac = 42;
        NomePac = "BRUNO COSTA";
    }
    void TearDown() override {
        RCadPac = 0;
        FrmEditavel = 0;
        RegistroTeste::TearDown();
    }
};

TEST_F(FotoFicha, ThePhotoKeepsItsProportionsInItsFrame) {
    QImage img(64, 48, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(GetArqPac(2, 1, "BMP"), "BMP"));
    FchCad f;
    QTest::mouseClick(f.Foto, Qt::LeftButton);
    ASSERT_TRUE(f.Foto->HasImage());
    // Frame 1860 x 2310 twips, margin 30: a room of 1800 x 2250, the photo as wide as it.
    EXPECT_NEAR(f.Foto->LeftTw(), 30, 0.01);
    EXPECT_NEAR(f.Foto->WidthTw(), 1800, 0.01);
    EXPECT_NEAR(f.Foto->HeightTw(), 1350, 0.01);
    EXPECT_NEAR(f.Foto->TopTw(), 480, 0.01);
}

class LogoPagina : public RelatFixture {
protected:
    void SetUp() override {
        RelatFixture::SetUp();
        DirRede = DirDados + "REDE/";
        QDir().mkpath(DirRede);
        ModalTeste::Limpar();
        FrmEditavel = -1;
    }
    void TearDown() override {
        FrmEditavel = 0;
        ModalTeste::Limpar();
        RelatFixture::TearDown();
    }
};

TEST_F(LogoPagina, TheLogoPreviewKeepsItsProportions) {
    QImage logo(120, 48, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(DirDados + "PRINTER.BMP", "BMP"));
    CnfPrn f;
    ASSERT_TRUE(f.Logo->HasImage());
    // Panel 2475 x 1260 twips, margin 60: a room of 2355 x 1140.
    EXPECT_NEAR(f.Logo->LeftTw(), 60, 0.01);
    EXPECT_NEAR(f.Logo->WidthTw(), 2355, 0.01);
    EXPECT_NEAR(f.Logo->HeightTw(), 942, 0.01);
    EXPECT_NEAR(f.Logo->TopTw(), 159, 0.01);
}

// The patient's photo and the clinic's logo as PNGs carrying text chunks that inflate to
// megabytes, under the names the program gives them: shown at their pixels, their text never
// read.
TEST_F(FotoFicha, APhotoOfTextChunksShowsAtItsPixels) {
    GravarBytes(GetArqPac(2, 1, "BMP"), PngDeTextos(64, 48, 3, 4 * 1024 * 1024));
    FchCad f;
    QTest::mouseClick(f.Foto, Qt::LeftButton);
    ASSERT_TRUE(f.Foto->HasImage());
    EXPECT_EQ(f.Foto->Imagem().convertToFormat(QImage::Format_RGB32), GradientePng(64, 48));
    EXPECT_TRUE(f.Foto->Imagem().textKeys().isEmpty());
}

TEST_F(LogoPagina, ALogoOfTextChunksShowsAtItsPixels) {
    GravarBytes(DirDados + "PRINTER.BMP", PngDeTextos(120, 48, 3, 4 * 1024 * 1024));
    CnfPrn f;
    ASSERT_TRUE(f.Logo->HasImage());
    EXPECT_EQ(f.Logo->Imagem().convertToFormat(QImage::Format_RGB32), GradientePng(120, 48));
    EXPECT_TRUE(f.Logo->Imagem().textKeys().isEmpty());
}

}  // namespace
}  // namespace lumeno::teste
