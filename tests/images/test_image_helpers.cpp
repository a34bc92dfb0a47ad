// Helpers over an image buffer: the size limit, the colour reduction, a patient's image
// fitted in a box, a buffer fitted into its container; and the picture builder they use.
#include <QImage>

#include "images/data/image_helpers.h"
#include "images_fixture.h"
#include "kit/controls.h"
#include "platform/pictures/picbuf.h"
#include "platform/sysinfo.h"
#include "register/data/patient_folders.h"
#include "tools/world/image_builder.h"

namespace lumeno::teste {
namespace {

// These tests give image helpers a Picbuf of known size and check the verdict, the geometry in
// twips or the colour depth that results. The fitting tests place the buffer inside a Panel and
// start it from a known rectangle, so a move can be told from no move. The radiograph builder
// supplies the JPEG files for the patient test and is itself checked last. System information
// injected by the colour test outlives a test body, so the teardown withdraws it.
class ImageHelpers : public ImagensTeste {
protected:
    void TearDown() override {
        InjetarInfoSistema(std::nullopt);
        ImagensTeste::TearDown();
    }
    // One bit per pixel keeps the largest cases near 1.9 MB. The pixels are left unset, as only
    // the dimensions count for the callers.
    static void Imagem(Picbuf& buf, int w, int h) { buf.SetImagem(QImage(w, h, QImage::Format_Mono)); }
};

TEST_F(ImageHelpers, SizeLimit) {
    // The limit is on the product, 15,000,000 pixels inclusive, not on a side: 5000 x 3000 just
    // passes, 3872 x 3872 is 14,992,384 and passes, 3873 x 3873 is 15,000,129 and fails.
    const struct {
        int w, h;
        bool ok;
    } casos[] = {{5000, 3000, true}, {5000, 3001, false}, {3872, 3872, true}, {3873, 3873, false}, {1, 1, true}};
    Picbuf buf;
    for (const auto& c : casos) {
        Imagem(buf, c.w, c.h);
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        // The silent call goes first, so the count of 0 is checked before the second call may add
        // its message.
        EXPECT_EQ(VerifTamImagem(buf, false), c.ok) << c.w << " x " << c.h;
        EXPECT_EQ(QtdMsgs(), 0u);
        EXPECT_EQ(VerifTamImagem(buf, true), c.ok) << c.w << " x " << c.h;
        if (c.ok) {
            EXPECT_EQ(QtdMsgs(), 0u);
        } else {
            ASSERT_EQ(QtdMsgs(), 1u);
            EXPECT_EQ(MsgTeste::Registros()[0].fig, "2");
            EXPECT_EQ(Linhas(0), (QStringList{QString::fromUtf8("Esta imagem é muito grande para ser tratada pelo"),
                                              QString::fromUtf8("Lumeno. Reduza a sua resolução.")}));
        }
    }
    buf.ClearImage();
    EXPECT_TRUE(VerifTamImagem(buf, true));
}

TEST_F(ImageHelpers, FitIntoTheContainerWithinTheMargin) {
    // The margin is 60 twips on each side, leaving 2880 x 1880 of the first container. For 400 x
    // 300 the scale is min(2880 / 400, 1880 / 300) = 6.267, giving 2506.67 x 1880, and Left is
    // (3000 - 2506.67) / 2 = 246.67. A container of 100 leaves 100 - 120, less than nothing.
    const struct {
        int w, h;            // image pixels (0: empty buffer)
        double cw, ch;       // container, twips
        double l, t, wd, ht; // expected Left, Top, Width, Height
    } casos[] = {
        {400, 300, 3000, 2000, 246.67, 60, 2506.67, 1880},
        {800, 200, 3000, 2000, 60, 640, 2880, 720},
        {0, 0, 3000, 2000, 100, 60, 1500, 900},  // empty: as it was
        {400, 300, 100, 100, 100, 60, 1500, 900},  // no room inside the margin: as it was
    };
    for (const auto& c : casos) {
        Panel caixa;
        caixa.Move(0, 0, c.cw, c.ch);
        // Declared after its parent so that it is destroyed first; in the other order the Panel
        // would delete a child that lives on the stack.
        Picbuf buf(&caixa);
        buf.MoveTw(100, 60, 1500, 900);
        if (c.w > 0) Imagem(buf, c.w, c.h);
        AjustImagem(buf);
        // Expected even in the rows where the rectangle stays as it was.
        EXPECT_TRUE(buf.AutoScale);
        EXPECT_NEAR(buf.LeftTw(), c.l, 0.01) << c.w << " x " << c.h;
        EXPECT_NEAR(buf.TopTw(), c.t, 0.01) << c.w << " x " << c.h;
        EXPECT_NEAR(buf.WidthTw(), c.wd, 0.01) << c.w << " x " << c.h;
        EXPECT_NEAR(buf.HeightTw(), c.ht, 0.01) << c.w << " x " << c.h;
    }
}

TEST_F(ImageHelpers, APatientsImageCentredInABox) {
    const QString pasta = GetDirPac(dados_, 8);
    ASSERT_TRUE(mundo::GravarRadiografia(pasta + "00008-05.JPG", 400, 300, 1));
    // The lower-case extension is deliberate: this picture must be found as well as the .JPG one.
    ASSERT_TRUE(mundo::GravarRadiografia(pasta + "00008-06.jpg", 800, 200, 2));
    GravarBytes(pasta + "00008-07.BMP", mundo::RadiografiaJpeg(40, 30, 3));  // no .JPG of image 7
    // No margin here: 400 x 300 scales by 2000 / 300 to 2666.67 x 2000, so Left is (3000 -
    // 2666.67) / 2 = 166.67; 800 x 200 becomes 3000 x 750, so Top is 625.
    const struct {
        int16_t img;
        bool visivel;
        double l, t;
    } casos[] = {{5, true, 166.67, 0}, {6, true, 0, 625}, {7, false, 0, 0}, {8, false, 0, 0}};
    RCadPac = 3;  // the box shows the slot it is given, whoever is current
    for (const auto& c : casos) {
        Panel caixa;
        caixa.Move(0, 0, 3000, 2000);
        Picbuf buf(&caixa);
        buf.MoveTw(300, 300, 600, 600);
        buf.show();
        ShowImagemBuf(caixa, buf, 8, c.img);
        // isHidden reads the buffer's own state; isVisible would be false in every row because the
        // Panel is never shown.
        EXPECT_EQ(!buf.isHidden(), c.visivel) << c.img;
        EXPECT_NEAR(buf.LeftTw(), c.l, 0.01) << c.img;
        EXPECT_NEAR(buf.TopTw(), c.t, 0.01) << c.img;
        // The buffer takes the whole box's size, picture or not; only its corner carries the
        // centring.
        EXPECT_NEAR(buf.WidthTw(), 3000, 0.01) << c.img;
        EXPECT_NEAR(buf.HeightTw(), 2000, 0.01) << c.img;
        EXPECT_EQ(buf.HasImage(), c.visivel) << c.img;
    }
}

TEST_F(ImageHelpers, ColourReductionWhateverTheScreen) {
    QImage cores(64, 64, QImage::Format_RGB32);
    // Red and green alone tell all 4096 pixels apart, so the picture cannot fit a 256-colour table
    // without a real reduction.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) cores.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) % 256));
    const QImage oito = cores.convertToFormat(QImage::Format_Indexed8);
    for (const int profundidade : {8, 32}) {
        InjetarInfoSistema(InfoSistema{"Linux", "12", "6.1", profundidade, QSize(1280, 1024)});
        Picbuf buf;
        buf.SetImagem(cores);
        Reduzir256Cores(buf);
        EXPECT_EQ(buf.ColorDepth(), 8);
        EXPECT_LE(buf.Imagem().colorCount(), 256);
        EXPECT_EQ(buf.Width(), 64);

        buf.SetImagem(oito);
        Reduzir256Cores(buf);
        // A picture already at 8 bits must come back equal, not be reduced a second time.
        EXPECT_EQ(buf.Imagem(), oito);

        buf.ClearImage();
        Reduzir256Cores(buf);
        EXPECT_FALSE(buf.HasImage());
    }
}

TEST_F(ImageHelpers, RadiographBuilderIsRepeatable) {
    const QByteArray a = mundo::RadiografiaJpeg(120, 150, 7);
    EXPECT_EQ(a, mundo::RadiografiaJpeg(120, 150, 7));
    EXPECT_NE(a, mundo::RadiografiaJpeg(120, 150, 8));
    QImage img;
    // Fatal on failure, because the pixel reads below need a decoded image.
    ASSERT_TRUE(img.loadFromData(a, "JPG"));
    EXPECT_EQ(img.size(), QSize(120, 150));
    EXPECT_TRUE(img.isGrayscale());
    // Brighter in the middle (the skull) than in the corner.
    EXPECT_GT(qGray(img.pixel(60, 67)), qGray(img.pixel(2, 2)) + 40);
    // A side of zero gives no bytes at all rather than an empty picture.
    EXPECT_TRUE(mundo::RadiografiaJpeg(0, 10, 1).isEmpty());
    EXPECT_FALSE(mundo::GravarRadiografia(prog_ + "FALTA/X.JPG", 10, 10, 1));
}

}  // namespace
}  // namespace lumeno::teste
