/*
 * Checks how a patient's photo is found, read, fitted into a box and drawn, and with it the
 * placing of text, document types by extension and the mail call. The photo tests write small
 * pictures into a temporary data folder and let the engine look them up through the globals
 * DirDados and RCadPac, which the fixture sets before each test. Drawing goes to a recording
 * surface scaled to one unit a pixel, so positions can be read back as numbers. A lookup answers
 * with the file's day number, or DataNula when there is no file, and the tests treat that apart
 * from whether the picture could be decoded.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "base/dates.h"
#include "base/globals.h"
#include "base/msg.h"
#include "fixtures/file_bytes.h"
#include "fixtures/tga_files.h"
#include "platform/surface_recording.h"
#include "register/data/patient_folders.h"
#include "report/engine/picture_print.h"

namespace lumeno {
namespace {

class FotoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        // DirDados is a global shared with other tests in the program, so its value is kept here
        // and put back in TearDown. The temporary folder disappears with the fixture.
        antigo_ = DirDados;
        DirDados = tmp_.path() + "/";
        RCadPac = 42;
        MsgTeste::Limpar();
        MsgTeste::Responder({});
    }
    void TearDown() override {
        DirDados = antigo_;
        RCadPac = 0;
        MsgTeste::Limpar();
    }
    // Saves under patient 42, the same number as RCadPac, or the lookups would miss the file. The
    // extension and the image format are given separately, since the name need not tell the
    // content.
    void Gravar(int16_t n, const char* ext, int w, int h, const char* fmt) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(GetArqPac(42, n, ext), fmt));
    }
    QTemporaryDir tmp_;
    QString antigo_;
};

TEST_F(FotoTeste, BmpBeforeJpgAndPicture100IsZero) {
    Gravar(7, "JPG", 30, 20, "JPG");
    EXPECT_TRUE(ArqFotoPac(7).endsWith("TREE4/TREE2/00042-07.JPG"));
    // Both files now exist for picture 7. The sizes tell them apart: 10 x 5 is the BMP, 30 x 20
    // the JPG.
    Gravar(7, "BMP", 10, 5, "BMP");
    EXPECT_TRUE(ArqFotoPac(7).endsWith("TREE4/TREE2/00042-07.BMP"));
    QImage img;
    EXPECT_EQ(LerFotoPac(img, 7), DiaDeData(QDate::currentDate()));
    EXPECT_EQ(img.size(), QSize(10, 5));
    // The file name has two digits for the picture, so 100 is stored and found as 00.
    Gravar(100, "JPG", 8, 8, "JPG");
    EXPECT_TRUE(ArqFotoPac(100).endsWith("00042-00.JPG"));
}

TEST_F(FotoTeste, NoPictureLeavesBufferAndGivesNullDate) {
    QImage img(3, 3, QImage::Format_RGB32);
    img.fill(Qt::blue);
    // Without a file the caller's image stays as it was, so the returned date is the sign that
    // nothing was read.
    EXPECT_EQ(LerFotoPac(img, 7), DataNula);
    EXPECT_EQ(img.size(), QSize(3, 3));
}

// A photo whose bytes are a TGA header asking for more than the file holds (Qt knows it by
// its content) gives no picture, as a damaged photo.
TEST_F(FotoTeste, ATgaCutShortUnderThePhotosNameGivesNoPicture) {
    for (const teste::CasoTga& c : teste::CasosTga()) {
        // Cases with an expected size are ones that decode; the rest are the damaged ones wanted
        // here.
        if (!c.tamanho.isEmpty()) continue;
        SCOPED_TRACE(c.nome);
        teste::GravarBytes(GetArqPac(42, 7, "BMP"), c.bytes);
        QImage img(3, 3, QImage::Format_RGB32);
        // Unlike a missing file, a damaged one still gives its date but empties the image, so
        // callers must test both.
        EXPECT_EQ(LerFotoPac(img, 7), DiaDeData(QDate::currentDate()));
        EXPECT_TRUE(img.isNull());
    }
}

TEST(FotoGeometria, BoxFitting) {
    struct Caso {
        int w, h;
        float esq, topo, larg, alt;
    };
    // The box is 3.6 x 4.4 at (10, 20). For 640 x 480 the width limits: height 3.6 x 480 / 640 =
    // 2.7, top 20 + (4.4 - 2.7) / 2 = 20.85. For 480 x 640 the height limits: width 3.3, left
    // 10.15. The last has the box's own proportions and fills it.
    const Caso casos[] = {
        {640, 480, 10.0f, 20.85f, 3.6f, 2.7f},
        {480, 640, 10.15f, 20.0f, 3.3f, 4.4f},
        {360, 440, 10.0f, 20.0f, 3.6f, 4.4f},
    };
    for (const Caso& c : casos) {
        BoxFoto b;
        ASSERT_TRUE(CalcBoxFoto(c.w, c.h, 10.0f, 20.0f, 3.6f, 4.4f, b));
        EXPECT_NEAR(b.esq, c.esq, 1e-4) << c.w;
        EXPECT_NEAR(b.topo, c.topo, 1e-4) << c.w;
        EXPECT_NEAR(b.larg, c.larg, 1e-4) << c.w;
        EXPECT_NEAR(b.alt, c.alt, 1e-4) << c.w;
    }
    BoxFoto b;
    // A picture without width has no proportions, so the answer is false instead of a box.
    EXPECT_FALSE(CalcBoxFoto(0, 10, 0, 0, 1, 1, b));
}

TEST_F(FotoTeste, PrintedIntoTheBoxOrNothing) {
    SurfaceGravacao s(2000, 2000);
    s.Scale(0, 0, 2000, 2000);
    QImage img;
    EXPECT_EQ(ImprFoto(s, img, 1, 1, 1, 3.6f, 4.4f, 100, 100), DataNula);
    EXPECT_TRUE(s.DoTipo(OpGravada::Imagem).empty());
    Gravar(1, "BMP", 640, 480, "BMP");
    EXPECT_NE(ImprFoto(s, img, 1, 1, 1, 3.6f, 4.4f, 100, 100), DataNula);
    const auto ops = s.DoTipo(OpGravada::Imagem);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_NEAR(ops[0].ret.left(), 100, 1);
    // At 100 units per measure the box starts at 100 and is 360 x 440. The picture is 270 high, so
    // it starts at 100 + (440 - 270) / 2 = 185.
    EXPECT_NEAR(ops[0].ret.top(), 185, 1);
    EXPECT_NEAR(ops[0].ret.width(), 360, 1);
    EXPECT_NEAR(ops[0].ret.height(), 270, 1);
}

TEST(TextoPosicionado, Alignment) {
    SurfaceGravacao s(2000, 2000);
    s.Scale(0, 0, 2000, 2000);
    const QString t = "ABCD";
    const double larg = s.TextWidth(t);
    const double alt = s.TextHeight(t);
    struct Caso {
        const char* alin;
        double x;
    };
    // C centres the text on x, D ends it there and E starts it there. An unknown letter leaves x
    // at the current position, 77.
    const Caso casos[] = {{"C", 1000 - larg / 2}, {"D", 1000 - larg}, {"E", 1000}, {"?", 77}};
    for (const Caso& c : casos) {
        s.LimparOps();
        // Set again in each round because printing may move the cursor, and the unknown letter
        // depends on it.
        s.SetCurrentX(77);
        ImprTxtPos(s, 1000, 500, t, 0xFF, c.alin);
        const auto ops = s.DoTipo(OpGravada::Texto);
        ASSERT_EQ(ops.size(), 1u) << c.alin;
        EXPECT_NEAR(ops[0].p1.x(), c.x, 0.5) << c.alin;
        EXPECT_NEAR(ops[0].p1.y(), 500 - alt / 2, 0.5) << c.alin;
        EXPECT_EQ(ops[0].cor, QColor(255, 0, 0)) << c.alin;
    }
}

TEST(TipoDoc, ByExtension) {
    struct Caso {
        const char* path;
        int16_t tipo;
    };
    // Case is ignored. In the first path the dot belongs to the folder, so the file has no
    // extension and gets 0, as do unlisted extensions and an empty path.
    const Caso casos[] = {{"a.b/FILE", 0}, {"x.Htm", 4},  {"R.DOC", 9}, {"r.txd", 3}, {"p.PRE", 3},
                          {"q.html", 4},   {"t.rtf", 5},  {"z.pdf", 0}, {"", 0}};
    for (const Caso& c : casos) EXPECT_EQ(GetTipoDoc(c.path), c.tipo) << c.path;
}

TEST_F(FotoTeste, MailSaysNotAvailableAndFillsParameters) {
    const QString img = DirDados + "img.JPG";
    AbrirEmail("Assunto", DirDados + "doc.DOC", 0, "", "a@b.c", img, 0, 0);
    // The parameters are filled even though the call ends in a message.
    EXPECT_EQ(ParmStr[1], "Assunto");
    EXPECT_EQ(ParmStr[5], "a@b.c");
    EXPECT_EQ(ParmStr[6], img);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
}

}  // namespace
}  // namespace lumeno
