/*
 * Tests the patient's image record window from its arithmetic up to its dialogs. The first tests
 * call the layout, margin and thumbnail-reading functions directly; the rest build an FchImg over
 * the files of patient 12, drive it with clicks, keys and drags, and then compare the disk, the
 * register and the window's own arrays. Thumbnail k of group g stands for image (g - 1) * 20 + k,
 * so thumbnail 3 of group 2 is image 23. Thumbnails arrive from worker processes, so a test waits
 * with MiniaturasChegaram before it looks at a picture. Answers to messages and handlers for
 * dialogs are queued before the action that opens them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "base/dates.h"
#include "base/globals.h"
#include "base/paths.h"
#include "base/text.h"
#include "fixtures/bmp_files.h"
#include "fixtures/file_bytes.h"
#include "fixtures/jpeg_files.h"
#include "fixtures/miniaturas.h"
#include "fixtures/tga_files.h"
#include "images/data/image_config.h"
#include "images/data/image_register.h"
#include "images/windows/FchImg.h"
#include "kit/form_registry.h"
#include "kit/modal.h"
#include "kit/msg_window.h"
#include "patient12_fixture.h"
#include "platform/pictures/leitor_imagem.h"
#include "platform/pictures/picbuf.h"
#include "platform/sysinfo.h"
#include "register/data/patient_folders.h"

namespace lumeno::teste {
namespace {

// A picture of w x h pixels, black, saved in the format the name says.
void GravarImagem(const QString& caminho, int w, int h, QColor cor = Qt::black) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(cor);
    QDir().mkpath(GetDirPai(caminho));
    // A failed save ends only this helper, not the test that called it; the path in the message
    // tells which file is missing.
    ASSERT_TRUE(img.save(caminho)) << caminho.toStdString();
}

// Types text into a box key by key, accents included.
void Digitar(QWidget* w, const QString& texto) {
    for (const QChar c : texto) {
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// True only when every pixel of the row is pure white, so one grey or blended pixel at the edge of
// an image already makes it false.
bool LinhaBranca(const QImage& f, int y) {
    for (int x = 0; x < f.width(); ++x)
        if (f.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
}
bool ColunaBranca(const QImage& f, int x) {
    for (int y = 0; y < f.height(); ++y)
        if (f.pixel(x, y) != qRgb(255, 255, 255)) return false;
    return true;
}

// --- Arithmetic --------------------------------------------------------------------------------

TEST(FchImgGeometria, TabStripOf7800By5290) {
    // The twenty thumbnails lie in five columns and four rows, counted from 1 along each row.
    // Thumbnail 7 is in column (7 - 1) % 5 = 1 and row (7 - 1) / 5 = 1, both from zero, so its
    // left is 105 + 1539 = 1644 and its top 510 + 1195 = 1705.
    const GeomFchImg g = CalcGeomFchImg(7800, 5290);
    EXPECT_EQ(g.t, 1434);
    EXPECT_EQ(g.v, 820);
    EXPECT_EQ(g.passoX, 1539);
    EXPECT_EQ(g.passoY, 1195);
    EXPECT_EQ(g.PicLeft(7), 1644);
    EXPECT_EQ(g.PicTop(7), 1705);
    // The name box starts 15 below the picture: 1705 + 820 + 15 = 2540. The date box starts 285
    // higher, at 2255, and so lies over the foot of the picture.
    EXPECT_EQ(g.TxNTop(7), 2540);
    EXPECT_EQ(g.TxDTop(7), 2255);
    EXPECT_EQ(g.CursorWidth(), 1479);
    EXPECT_EQ(g.CursorHeight(), 1150);
    // The last thumbnail checks both ends of the grid: 19 % 5 = 4 steps across and 19 / 5 = 3
    // steps down.
    EXPECT_EQ(g.PicLeft(20), 105 + 4 * 1539);
    EXPECT_EQ(g.PicTop(20), 510 + 3 * 1195);
}

TEST(FchImgGeometria, ThumbnailMarginsKeepTheProportions) {
    struct Caso {
        int w0, h0;
        double mh, mv;
    };
    const Caso casos[] = {
        {1000, 500, 0, 12},    // fills the width
        {900, 1095, 19, 0},    // fills the height
        {1470, 1095, 0, 0},    // the thumbnail's own proportions
        {1, 1, 12.5, 0},       // a single pixel: a square in the middle
        {0, 0, 0, 0},          // no image: no margins, no division by zero
    };
    for (const Caso& c : casos) {
        // The frame is given in twips and 15 twips make a pixel, so 1470 x 1095 is 98 x 73 pixels.
        // An image of 1000 x 500 shrinks to 98 x 49 and leaves (73 - 49) / 2 = 12 above and below;
        // one of 900 x 1095 shrinks to 60 x 73 and leaves (98 - 60) / 2 = 19 at each side.
        const MargensMiniatura m = CalcMargens(1470, 1095, c.w0, c.h0, 15, 15);
        EXPECT_NEAR(m.h, c.mh, 1e-9) << c.w0 << "x" << c.h0;
        EXPECT_NEAR(m.v, c.mv, 1e-9) << c.w0 << "x" << c.h0;
    }
}

TEST(FchImgGeometria, ThumbnailPictureIsWhiteAroundTheImage) {
    QTemporaryDir tmp;
    const QString largo = tmp.path() + "/largo.bmp", alto = tmp.path() + "/alto.bmp";
    GravarImagem(largo, 1000, 500);
    GravarImagem(alto, 900, 1095);
    QImage f;
    QSize tam;
    ASSERT_TRUE(LerMiniatura(largo, 1470, 1095, f, tam));
    EXPECT_EQ(f.size(), QSize(98, 73));
    // The size handed back is that of the image in the file, not of the thumbnail made from it.
    EXPECT_EQ(tam, QSize(1000, 500));
    // The black image is 49 rows high after a margin of 12, so it covers rows 12 to 60. Testing
    // for equality also catches a black row in the margin and a white one inside the image.
    for (int y = 0; y < 73; ++y) EXPECT_EQ(LinhaBranca(f, y), y <= 11 || y >= 61) << "row " << y;
    ASSERT_TRUE(LerMiniatura(alto, 1470, 1095, f, tam));
    // Here the image is 60 columns wide after a margin of 19, so it covers columns 19 to 78.
    for (int x = 0; x < 98; ++x) EXPECT_EQ(ColunaBranca(f, x), x <= 18 || x >= 79) << "column " << x;
    // No file, an empty file, a damaged file: no picture.
    QFile vazio(tmp.path() + "/vazio.jpg");
    ASSERT_TRUE(vazio.open(QIODevice::WriteOnly));
    vazio.close();
    GravarBytes(tmp.path() + "/ruim.jpg", QByteArray("\xFF\xD8\xFF\xE0 not a picture", 20));
    for (const char* n : {"/falta.jpg", "/vazio.jpg", "/ruim.jpg"}) {
        EXPECT_FALSE(LerMiniatura(tmp.path() + n, 1470, 1095, f, tam)) << n;
        // The same QImage held a good thumbnail before this loop, so a failed read has to clear it
        // and not leave the earlier picture in place.
        EXPECT_TRUE(f.isNull());
    }
    // A TGA whose header asks for more than the file holds, however it is named.
    for (const CasoTga& c : CasosTga()) {
        // A case with a size is one that can be read; only those with an empty size are expected
        // to fail here.
        if (!c.tamanho.isEmpty()) continue;
        GravarBytes(tmp.path() + "/" + c.nome, c.bytes);
        EXPECT_FALSE(LerMiniatura(tmp.path() + "/" + c.nome, 1470, 1095, f, tam)) << c.nome;
        EXPECT_TRUE(f.isNull());
    }
}

// --- The window ---------------------------------------------------------------------------------

class FchImgTeste : public PacienteDozeTeste {
protected:
    void SetUp() override {
        PacienteDozeTeste::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the preparation would go on over a half-built patient folder.
        if (HasFatalFailure()) return;
        NomePac = "MARIA DA SILVA";
        FrmEditavel = -1;
        ModalTeste::FecharSemAcao(true);
        lidas_.clear();
        // The spy notes the image number at each "Set" of the crash guard, which lets the tests
        // tell which images were read. It captures this, so TearDown must remove it before the
        // fixture is gone.
        EspiaGuardaFchImg = [this](const QString& acao, int16_t n) {
            if (acao == "Set") lidas_.push_back(n);
        };
    }
    void TearDown() override {
        EspiaGuardaFchImg = nullptr;
        // Single tests inject a screen depth or arm a failing rename; both are put back here, even
        // when such a test stopped early, so that the next one starts clean.
        InjetarInfoSistema(std::nullopt);
        RenomearTeste::FalharNa(0);
        ModalTeste::FecharSemAcao(false);
        PacienteDozeTeste::TearDown();
    }
    // The picture is saved as PNG and then renamed, so its bytes stay PNG whatever ext says.
    // QFile::rename does not overwrite, so an older file of the same name must be removed first or
    // it stays.
    void Img(int n, const char* ext, int w = 200, int h = 100) {
        GravarImagem(pasta_ + QString("%1.png").arg(n), w, h);
        QFile::rename(pasta_ + QString("%1.png").arg(n), Arq(n, ext));
    }
    void Bytes(int n, const char* ext, const QByteArray& b) { GravarBytes(Arq(n, ext), b); }
    // Records are 1900 bytes long and patient 12 has the twelfth, which starts at 11 * 1900 =
    // 20900. A file that ends early gives a shorter array.
    QByteArray Registro() { return Ler("ZUVID.IMG").mid(11 * 1900, 1900); }
    QStringList Nomes() {
        QStringList l = QDir(pasta_).entryList(QDir::Files);
        l.sort();
        return l;
    }
    // A click on thumbnail k, and the thumbnail it asks for.
    static void Clicar(FchImg& f, int k, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseClick(f.Pic[k], b);
        EXPECT_TRUE(MiniaturasChegaram(f));
    }
    // A drag from thumbnail de onto thumbnail para with that button.
    static void Arrastar(FchImg& f, int de, int para, Qt::MouseButton b) {
        const QPoint centro = f.Pic[de]->rect().center();
        // Press, move and release all go to the thumbnail where the drag starts, because a widget
        // keeps the mouse while a button is down. The target is therefore expressed in that
        // thumbnail's coordinates and may lie outside its rectangle.
        QTest::mousePress(f.Pic[de], b, {}, centro);
        const QPoint alvo = f.Pic[de]->mapFrom(f.PicTab, f.Pic[para]->geometry().center());
        // The event is built by hand to say that no button changed while b is held, which is the
        // state of the mouse during a drag.
        QMouseEvent mover(QEvent::MouseMove, QPointF(alvo), f.Pic[de]->mapToGlobal(QPointF(alvo)), Qt::NoButton, b, {});
        QApplication::sendEvent(f.Pic[de], &mover);
        QTest::mouseRelease(f.Pic[de], b, {}, alvo);
    }

    // Image numbers in the order the spy received them. Tests clear it before a step to see only
    // what that step read.
    std::vector<int> lidas_;
};

TEST_F(FchImgTeste, ASmallWindowGrowsAndLaysTheThumbnailsOutInItsTabStrip) {
    FchImg f;
    f.SetWidth(5000);
    f.SetHeight(3000);
    // The 5000 x 3000 asked for is below the smallest size the window accepts, so it comes out as
    // 9750 x 6405.
    EXPECT_EQ(f.Width(), 9750);
    EXPECT_EQ(f.Height(), 6405);
    // The expected layout is worked out from the strip's real size after the growth, so the test
    // checks that the window places its controls by the same arithmetic.
    const GeomFchImg g = CalcGeomFchImg(f.PicTab->Width(), f.PicTab->Height());
    EXPECT_EQ(f.Pic[7]->Left(), g.PicLeft(7));
    EXPECT_EQ(f.Pic[7]->Top(), g.PicTop(7));
    EXPECT_EQ(f.Pic[7]->Width(), g.t);
    EXPECT_EQ(f.TxN[7]->Top(), g.TxNTop(7));
    EXPECT_EQ(f.TxN[7]->Height(), 270);
    EXPECT_EQ(f.TxD[7]->Top(), g.TxDTop(7));
    EXPECT_EQ(f.Fr6->Left(), f.Fr1->Left());
    EXPECT_EQ(f.PicTab->Left() + f.PicTab->Width() + 60, f.Fr1->Left());
    Clicar(f, 7);
    EXPECT_EQ(f.ImagSel, 7);
    // The selection frame starts 15 units outside the thumbnail, to the left and above.
    EXPECT_EQ(f.Cursor->Left(), f.Pic[7]->Left() - 15);
    EXPECT_EQ(f.Cursor->Top(), f.Pic[7]->Top() - 15);
    EXPECT_EQ(f.Cursor->Width(), g.CursorWidth());
    EXPECT_EQ(f.Cursor->Height(), g.CursorHeight());
    EXPECT_FALSE(f.Excluir->isEnabled());
    EXPECT_FALSE(f.Importar->isEnabled());
    EXPECT_FALSE(f.EnviarEmail->isEnabled());
}

TEST_F(FchImgTeste, ColoursNamesAndWhichFileIsRead) {
    // 1 BMP only, 2 both (the JPG is black, the BMP white), 3 an empty JPG, 4 a report
    // with bytes, 5 an empty report.
    Img(1, "BMP");
    Img(2, "JPG");
    GravarImagem(pasta_ + "b.png", 200, 100, Qt::white);
    QFile::rename(pasta_ + "b.png", Arq(2, "BMP"));
    Bytes(3, "JPG", {});
    Img(4, "JPG");
    Bytes(4, "LAU", "laudo");
    Bytes(5, "LAU", {});
    // The X in this file switches the date boxes on; without it no thumbnail would show a date,
    // and the visibility check below would fail for images 1, 2 and 4.
    GravarBytes(DirProg + "FCHIMG.CNF", "X\r\n");
    FchImg f;
    f.show();
    EXPECT_EQ(f.TxN[1]->Text(), "Frente 1");
    EXPECT_EQ(f.TxN[20]->Text(), "Closeup 3");
    for (int k = 1; k <= 20; ++k) {
        // An empty JPG counts as no image, so 3 stays dark, and 5 has only a report. The name
        // takes the report colour for 4 alone, since the empty report of 5 counts as none.
        const bool existe = k == 1 || k == 2 || k == 4;
        EXPECT_EQ(f.Pic[k]->BackColor(), existe ? 0x808080 : 0x404040) << k;
        EXPECT_EQ(f.TxD[k]->isVisibleTo(&f), existe) << k;
        EXPECT_EQ(f.TxN[k]->ForeColor(), k == 4 ? 0xFF0000 : 0) << k;
    }
    ASSERT_TRUE(MiniaturasChegaram(f));
    EXPECT_TRUE(f.Pic[1]->TemFigura());  // read from the .BMP
    Clicar(f, 2);
    ASSERT_TRUE(f.Pic[2]->TemFigura());
    const QImage fig = f.Pic[2]->Figura();
    // Both files of image 2 hold the same size of picture, so the colour of the middle pixel is
    // what tells them apart.
    EXPECT_EQ(fig.pixel(fig.width() / 2, fig.height() / 2), qRgb(0, 0, 0)) << "the .JPG wins";
    Clicar(f, 3);
    EXPECT_FALSE(f.Pic[3]->TemFigura());
    // With no image files at all, every group is dark grey with no date box.
    for (int n = 1; n <= 5; ++n)
        for (const char* e : {"JPG", "BMP", "LAU"}) QFile::remove(Arq(n, e));
    FchImg vazia;
    for (int g = 1; g <= 5; ++g) {
        vazia.TrocGrupo(g);
        for (int k = 1; k <= 20; ++k) {
            EXPECT_EQ(vazia.Pic[k]->BackColor(), 0x404040);
            // This window is not shown, so isVisible would be false for any child; isVisibleTo
            // asks whether the box would appear along with its window.
            EXPECT_FALSE(vazia.TxD[k]->isVisibleTo(&vazia));
        }
    }
    // The loop ended on group 5, whose first thumbnail is image (5 - 1) * 20 + 1 = 81.
    EXPECT_EQ(vazia.TxN[1]->Text(), "Imagem 81");
}

TEST_F(FchImgTeste, ALongGroupNameIsCutOnItsTab) {
    CnfImg cnf;
    CnfImgPadrao(cnf);
    // Groups count from 1 here and from 0 in TitGrupo, so group 2 is read back as value(1). The
    // name has 15 characters and the tab keeps the first 12.
    cnf.NomeGrupo[2] = "Radiografias123";
    GravarBytes(dir_ + "KVIMG.CNF", cnf.Bytes());
    FchImg f;
    EXPECT_EQ(f.TitGrupo.value(1), "Radiografias");
    EXPECT_EQ(f.TitGrupo.value(0).trimmed(), "Grupo1");
}

TEST_F(FchImgTeste, ThumbnailsAreReadOnlyWhenNeeded) {
    for (int n : {1, 2, 21, 24, 25}) Img(n, "JPG");
    {
        FchImg f;
        f.resize(900, 600);
        f.show();
        ASSERT_TRUE(MiniaturasChegaram(f));
        EXPECT_EQ(lidas_, std::vector<int>{1}) << "load and first activation: one list, the second";
        lidas_.clear();
        f.resize(1000, 700);
        ASSERT_TRUE(MiniaturasChegaram(f));
        EXPECT_EQ(lidas_, std::vector<int>{1}) << "a resize reads again what showed a picture";
        // Where the second tab lies: probe along the tab row.
        int x = 0;
        // The click comes before x moves on by 8, so when the loop ends the click that reached the
        // second tab was at x - 8.
        for (; x < f.PicTab->width() && f.GrupoAtual != 2; x += 8)
            QTest::mouseClick(f.PicTab, Qt::LeftButton, {}, QPoint(x, 5));
        ASSERT_EQ(f.GrupoAtual, 2);
        // Going back to group 1 makes the next click on the tab a real change of group, with the
        // list cleared in between.
        f.TrocGrupo(1);
        ASSERT_TRUE(MiniaturasChegaram(f));
        lidas_.clear();
        QTest::mouseClick(f.PicTab, Qt::LeftButton, {}, QPoint(x - 8, 5));
        EXPECT_EQ(f.GrupoAtual, 2);
        ASSERT_TRUE(MiniaturasChegaram(f));
        // A change of group reads only its first thumbnail, image (2 - 1) * 20 + 1 = 21, though 24
        // and 25 have files too.
        EXPECT_EQ(lidas_, std::vector<int>{21});
        EXPECT_TRUE(f.Pic[1]->TemFigura());
        EXPECT_EQ(f.Pic[1]->toolTip(), "Imagem 21");
        lidas_.clear();
        f.LerImag(5);
        EXPECT_TRUE(lidas_.empty());
        Clicar(f, 4);
        EXPECT_EQ(lidas_, std::vector<int>{24});
        Clicar(f, 4);
        EXPECT_EQ(lidas_, std::vector<int>{24}) << "a thumbnail with a picture is not read again";
        lidas_.clear();
        f.VerTodos_Click();
        ASSERT_TRUE(MiniaturasChegaram(f));
        std::vector<int> todas;
        // Every number of the group is expected, including those for which the test wrote no file.
        for (int n = 21; n <= 40; ++n) todas.push_back(n);
        // Read side by side: each drawn once, in any order.
        std::sort(lidas_.begin(), lidas_.end());
        EXPECT_EQ(lidas_, todas);
        f.Ok_Click();
    }
    // Nothing of the guard stays behind.
    EXPECT_TRUE(QDir(dir_).entryList({"ERRO*"}, QDir::Files).isEmpty());
}

// Twenty radiographs whose scans cost the decoder past their budget at the least: "show all"
// shows none of them, each refused unread by the worker that read the one before (none
// stopped), which then reads a sound picture.
TEST_F(FchImgTeste, ShowAllRefusesPicturesWhoseScansCostPastTheirBudgetWithoutStoppingTheWorker) {
    const QByteArray custosa = JpegDeVarreduras(false, 100000, 256);
    for (int n = 2; n <= 20; ++n) Bytes(n, "JPG", custosa);
    Img(1, "JPG");
    FchImg f;
    f.show();
    Clicar(f, 1);
    ASSERT_TRUE(f.Pic[1]->TemFigura());
    const std::vector<int> antes = TrabalhadoresVivos();
    // Just one worker has served the window so far, so its id is enough to recognise it later.
    ASSERT_EQ(antes.size(), 1u);
    Bytes(1, "JPG", custosa);
    // The sound picture already shown is taken away, so that a picture found on thumbnail 1
    // afterwards could only come from the new read.
    f.Pic[1]->SetFigura(QImage());
    f.VerTodos_Click();
    ASSERT_TRUE(MiniaturasChegaram(f));
    for (int n = 1; n <= 20; ++n) EXPECT_FALSE(f.Pic[n]->TemFigura()) << n;
    const std::vector<int> depois = TrabalhadoresVivos();
    // More workers may have been started for the twenty reads; what matters is that the first one
    // is still among the living.
    EXPECT_NE(std::find(depois.begin(), depois.end(), antes[0]), depois.end()) << "a picture was stopped";
    // The same worker reads on.
    QFile::remove(Arq(1, "JPG"));
    // Works because the costly file was removed just before: the rename inside Img would fail over
    // an existing one and leave it in place.
    Img(1, "JPG");
    Clicar(f, 1);
    EXPECT_TRUE(f.Pic[1]->TemFigura());
    // The same ids as before show that no worker was replaced in order to read the sound picture.
    EXPECT_EQ(TrabalhadoresVivos(), depois);
    f.Ok_Click();
}

// Radiographs 1 to 19 red 1600 x 1200 BMPs, radiograph 20 a grey one cut to a quarter of its
// pixels: after "show all" thumbnail 20 shows the damaged picture (none), never the red ones'
// pixels read just before it by the same worker.
TEST_F(FchImgTeste, ShowAllNeverDrawsACutRadiographWithTheRadiographsReadBeforeIt) {
    QImage vermelha(1600, 1200, QImage::Format_RGB32), cinza(1600, 1200, QImage::Format_RGB32);
    vermelha.fill(qRgb(255, 0, 0));
    cinza.fill(qRgb(128, 128, 128));
    const QByteArray bytesVermelha = teste::BmpDe(vermelha, 24).Bytes();
    for (int n = 1; n <= 19; ++n) Bytes(n, "BMP", bytesVermelha);
    const teste::Bmp b = teste::BmpDe(cinza, 24);
    // The header stays whole and announces 1200 rows, but the pixels stop after a quarter of them.
    // A row of 1600 pixels at 24 bits takes 4800 bytes, so 300 rows or 1440000 bytes remain.
    Bytes(20, "BMP", b.Bytes().left(b.Inicio() + b.BytesLinha() * 1200 / 4));
    FchImg f;
    f.show();
    f.VerTodos_Click();
    ASSERT_TRUE(MiniaturasChegaram(f));
    for (int n = 1; n <= 19; ++n) {
        ASSERT_TRUE(f.Pic[n]->TemFigura()) << n;
        EXPECT_EQ(f.Pic[n]->Figura().pixel(f.Pic[n]->Figura().rect().center()), qRgb(255, 0, 0)) << n;
    }
    const QImage miniatura = f.Pic[20]->Figura();
    EXPECT_FALSE(f.Pic[20]->TemFigura());
    int vermelhos = 0;
    for (int y = 0; y < miniatura.height(); ++y)
        for (int x = 0; x < miniatura.width(); ++x) {
            const QRgb p = miniatura.pixel(x, y);
            // In grey the red and green parts are equal, while the other images have 255 against
            // 0; the distance of 40 leaves room for rounding. A null picture has no rows, so the
            // count stays 0.
            vermelhos += qRed(p) > qGreen(p) + 40;
        }
    EXPECT_EQ(vermelhos, 0);
    f.Ok_Click();
}

// A thumbnail keeps its true colours, except on a screen of 256 colours: there it takes a palette.
TEST_F(FchImgTeste, ThumbnailsTakeAPaletteOnlyOnA256ColourScreen) {
    QImage cores(200, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) cores.setPixel(x, y, qRgb(x, y * 2, (x * y) % 256));
    ASSERT_TRUE(cores.save(Arq(1, "JPG"), "JPG"));
    ASSERT_TRUE(cores.save(Arq(2, "BMP"), "BMP"));
    for (const int profundidade : {8, 32}) {
        // Injected before the window is built, so the window sees this depth from its start.
        InjetarInfoSistema(InfoSistema{"Linux", "12", "6.1", profundidade, QSize(1280, 1024)});
        FchImg f;
        f.show();
        Clicar(f, 2);
        for (const int k : {1, 2}) {
            ASSERT_TRUE(f.Pic[k]->TemFigura()) << k;
            const QImage& fig = f.Pic[k]->Figura();
            EXPECT_EQ(fig.format() == QImage::Format_Indexed8, profundidade == 8) << profundidade << " " << k;
            // QImage reports a colour count of 0 for a picture without a palette, so this also
            // holds at 32 bits.
            EXPECT_LE(fig.colorCount(), 256);
        }
        f.Ok_Click();
    }
}

TEST_F(FchImgTeste, TypedNamesAndDatesAreStoredOnClosing) {
    Img(23, "JPG");
    {
        FchImg semCnf;
        // The block closes this window before the next one opens, and it leaves without Ok_Click,
        // so it does not take part in what is stored below.
        EXPECT_EQ(semCnf.CkData->Value(), 0) << "no FCHIMG.CNF: no dates";
    }
    FchImg f;
    f.show();
    f.TrocGrupo(2);
    f.TxN[3]->setFocus();
    f.TxN[3]->selectAll();
    Digitar(f.TxN[3], U("Panorâmica"));
    f.CkData->SetValue(1);
    f.TxD[3]->setFocus();
    f.TxD[3]->selectAll();
    QTest::keyClicks(f.TxD[3], "15/03/2024");
    // Calling Ok_Click directly does not move the focus as a mouse click would, so the focus is
    // taken off the date box first.
    f.Ok->setFocus();
    f.Ok_Click();
    const QByteArray r = Registro();
    ASSERT_EQ(r.size(), 1900);
    // Names come first in the record, 15 bytes each: image 23 starts at 22 * 15 = 330. The text is
    // stored with one byte per character and filled with blanks.
    EXPECT_EQ(r.mid(330, 15), QByteArray("Panor\xE2mica     "));
    // A hundred names take 1500 bytes and the dates follow with 4 bytes each, so date 23 is at
    // 1500 + 22 * 4 = 1588. The bytes are in little-endian order: 0xB136 is 45366, the day number
    // of 15/03/2024.
    EXPECT_EQ(r.mid(1588, 4), QByteArray("\x36\xB1\x00\x00", 4));
    EXPECT_EQ(r.mid(0, 15), QByteArray("Frente 1       ")) << "blank names stored as the defaults";
    EXPECT_EQ(LerBytes(DirProg + "FCHIMG.CNF"), QByteArray("X\r\n"));

    FchImg g;
    EXPECT_EQ(g.CkData->Value(), 1);
    g.CkData->SetValue(0);
    g.Ok_Click();
    // With the dates switched off the file stays, but its line is empty.
    EXPECT_EQ(LerBytes(DirProg + "FCHIMG.CNF"), QByteArray("\r\n"));
}

// The register cut inside the patient's last date: the window shows the date its kept bytes
// and zeros make, and the close writes that date back whole.
TEST_F(FchImgTeste, ADateCutByTheRegistersEndIsShownAndStoredAsItsKeptBytes) {
    CnfImg cnf;
    LerCnfImg(cnf);
    QByteArray regs = ImgNomeDataPadrao(cnf).Bytes().repeated(12);
    // Date 100 of patient 12 lies at 1500 + 99 * 4 = 1896 in the record. These are its three low
    // bytes, 0x009DCF = 40399; the chop below then removes the fourth, the last byte of the file.
    regs.replace(11 * 1900 + 1896, 3, QByteArray::fromHex("CF9D00"));
    regs.chop(1);
    GravarBytes(DirDados + "ZUVID.IMG", regs);
    GravarBytes(DirProg + "FCHIMG.CNF", "X\r\n");
    FchImg f;
    f.TrocGrupo(5);
    EXPECT_EQ(f.TxD[20]->Text(), StrData(40399));
    // Opening the window and changing the group only reads: the register is still one byte short
    // until the close.
    EXPECT_EQ(Ler("ZUVID.IMG").size(), 12 * 1900 - 1);
    f.Ok_Click();
    EXPECT_EQ(Registro().mid(1896, 4), QByteArray::fromHex("CF9D0000"));
}

TEST_F(FchImgTeste, AnImpossibleDateIsRefusedAndKeepsTheFocus) {
    Img(23, "JPG");
    GravarBytes(DirProg + "FCHIMG.CNF", "X\r\n");
    FchImg f;
    f.show();
    // Focus events reach only the widgets of the active window, and the date is checked when its
    // box loses the focus.
    QApplication::setActiveWindow(&f);
    f.TrocGrupo(2);
    f.TxD[3]->setFocus();
    f.TxD[3]->selectAll();
    QTest::keyClicks(f.TxD[3], "31/02/2024");
    // The answer has to be queued before the focus moves, because the message opens during that
    // move or right after it.
    MsgTeste::Responder({"OK"});
    f.TxN[3]->setFocus();
    // Runs the event loop briefly, so that anything posted while the focus moved is done before
    // the checks.
    QTest::qWait(20);
    ASSERT_FALSE(MsgTeste::Registros().empty());
    EXPECT_EQ(MsgTeste::Registros().back().linhas.value(0), U("Data [31/02/2024] inválida !"));
    EXPECT_TRUE(f.TxD[3]->hasFocus());
}

// --- Swaps --------------------------------------------------------------------------------------

TEST_F(FchImgTeste, DraggingSwapsFilesAndWithTheLeftButtonNamesAndDates) {
    struct Caso {
        Qt::MouseButton botao;
        bool nomes;
    };
    for (const Caso c : {Caso{Qt::LeftButton, true}, Caso{Qt::RightButton, false}}) {
        // Both the files and the register go, so the second button starts from the same state and
        // not from the names the first one stored.
        for (const QString& n : QDir(pasta_).entryList(QDir::Files)) QFile::remove(pasta_ + n);
        QFile::remove(dir_ + "ZUVID.IMG");
        // Image 23 has four files and 27 only two, so the drag exchanges the JPG and LA6 pairs
        // while the BMP and LAU simply move over.
        Bytes(23, "JPG", "j23");
        Bytes(23, "BMP", "b23");
        Bytes(23, "LAU", "u23");
        Bytes(23, "LA6", "s23");
        Bytes(27, "JPG", "j27");
        Bytes(27, "LA6", "s27");
        FchImg f;
        f.TrocGrupo(2);
        f.TxN[3]->setText("Vinte e tres");
        f.TxD[3]->setText("01/02/2024");
        f.TxN[7]->setText("Vinte e sete");
        Arrastar(f, 3, 7, c.botao);
        EXPECT_EQ(LerBytes(Arq(27, "JPG")), "j23");
        EXPECT_EQ(LerBytes(Arq(27, "BMP")), "b23");
        EXPECT_EQ(LerBytes(Arq(27, "LAU")), "u23");
        EXPECT_EQ(LerBytes(Arq(27, "LA6")), "s23");
        EXPECT_EQ(LerBytes(Arq(23, "JPG")), "j27");
        EXPECT_EQ(LerBytes(Arq(23, "LA6")), "s27");
        EXPECT_FALSE(QFile::exists(Arq(23, "BMP")));
        EXPECT_FALSE(QFile::exists(Arq(23, "LAU")));
        // Four files and two files went in, and the same six must come out.
        EXPECT_EQ(Nomes().size(), 6) << "no file in passage stays";
        EXPECT_EQ(f.LAUEXI[27], -1);
        EXPECT_EQ(f.LAUEXI[23], 0);
        EXPECT_EQ(f.TxN[7]->ForeColor(), 0xFF0000);
        // With the left button the text travels with the files; with the right button each text
        // stays at its place.
        EXPECT_EQ(f.TxN[7]->Text(), c.nomes ? "Vinte e tres" : "Vinte e sete");
        EXPECT_EQ(f.TxN[3]->Text(), c.nomes ? "Vinte e sete" : "Vinte e tres");
        // Image 27 had no date, so after a drag with the right button it still has none. Dados is
        // compared as well as the boxes, because it is what holds the whole record.
        EXPECT_EQ(f.Dados.Data[27], c.nomes ? ValData("01/02/2024") : DataNula);
        // The name in Dados is filled with blanks to its full width, hence the trim.
        EXPECT_EQ(RTrimBr(f.Dados.Nome[27]), c.nomes ? "Vinte e tres" : "Vinte e sete");
        f.Ok_Click();
    }
    EXPECT_FALSE(QFile::exists(DirProg + "LIXO.TMP"));
}

TEST_F(FchImgTeste, SwapEdgeCases) {
    Bytes(23, "BMP", "b23");
    FchImg f;
    f.TrocGrupo(2);
    f.SwapImagens(23, 27, true);
    EXPECT_EQ(Nomes(), QStringList{"00012-27.BMP"});
    EXPECT_EQ(f.IMGEXI[27], -1);
    EXPECT_EQ(f.IMGEXI[23], 0);
    EXPECT_EQ(f.Pic[3]->BackColor(), 0x404040);
    // An image swapped with itself and a swap with number 0 must both do nothing; the list of
    // files below shows it.
    f.SwapImagens(27, 27, true);
    f.SwapImagens(0, 27, true);
    EXPECT_EQ(Nomes(), QStringList{"00012-27.BMP"});
    // A name in another case swaps like the program's own; no two names differ by case.
    Bytes(23, "JPG", "j23");
    GravarBytes(pasta_ + "00012-27.jpg", "j27");
    f.SwapImagens(23, 27, false);
    // The BMP left at 27 goes back to 23 in this swap, and the lower-case file ends up under the
    // program's own upper-case name.
    EXPECT_EQ(Nomes(), (QStringList{"00012-23.BMP", "00012-23.JPG", "00012-27.JPG"}));
    EXPECT_EQ(LerBytes(Arq(23, "JPG")), "j27");
    EXPECT_EQ(LerBytes(Arq(27, "JPG")), "j23");
    EXPECT_TRUE(MsgTeste::Registros().empty());
}

TEST_F(FchImgTeste, ARenameThatFailsAtAnyStepLeavesBothImagesAsTheyWere) {
    // Rebuilds the two images from nothing: a pair that must pass through a third name (JPG), and
    // files that exist on one side only.
    auto montar = [this] {
        for (const QString& n : QDir(pasta_).entryList(QDir::Files)) QFile::remove(pasta_ + n);
        Bytes(23, "JPG", "j23");
        Bytes(23, "BMP", "b23");
        Bytes(23, "LAU", "u23");
        Bytes(27, "JPG", "j27");
        Bytes(27, "LA6", "s27");
    };
    montar();
    std::map<QString, QByteArray> antes;
    for (const QString& n : Nomes()) antes[n] = LerBytes(pasta_ + n);
    // JPG 3 renames, BMP 1, LAU 1, LA6 1.
    for (int k = 1; k <= 6; ++k) {
        montar();
        FchImg f;
        f.TrocGrupo(2);
        f.TxN[3]->setText("A");
        MsgTeste::Registros().clear();
        MsgTeste::Responder({"OK"});
        // Armed just before the swap, so renames are counted from its first step. With k = 4 the
        // JPG pair has already changed places and must be brought back.
        RenomearTeste::FalharNa(k);
        f.SwapImagens(23, 27, true);
        std::map<QString, QByteArray> depois;
        for (const QString& n : Nomes()) depois[n] = LerBytes(pasta_ + n);
        EXPECT_EQ(depois, antes) << "failure at rename " << k;
        ASSERT_EQ(MsgTeste::Registros().size(), 1u) << k;
        EXPECT_EQ(MsgTeste::Registros()[0].linhas.value(0), U("As imagens 23 e 27 não puderam ser trocadas."));
        // The swap was asked to take the names along, yet after a failure the name has to stay
        // with its files.
        EXPECT_EQ(f.TxN[3]->Text(), "A");
        EXPECT_EQ(f.IMGEXI[23], -1);
        EXPECT_EQ(f.LAUEXI[23], -1);
        f.Ok_Click();
    }
}

// --- Deleting -----------------------------------------------------------------------------------

TEST_F(FchImgTeste, DeleteAsksAndTheButtonPressedDecides) {
    struct Caso {
        const char* nome;
        // Positions count from 1: 1 is the image's own button, 2 is all, 3 is cancel; 0 must
        // delete nothing. A second number answers the second question, which comes only after 2.
        std::vector<int> respostas;  // button positions
        bool apagaEla, apagaTodas;
        QStringList botoes;
    };
    const Caso casos[] = {
        {"Frente 1", {1}, true, false, {"Frente 1", "TODAS", "Cancelar"}},
        {"Frente 1", {2, 1}, false, true, {"Frente 1", "TODAS", "Cancelar"}},
        {"Frente 1", {2, 2}, false, false, {"Frente 1", "TODAS", "Cancelar"}},
        {"Frente 1", {0}, false, false, {"Frente 1", "TODAS", "Cancelar"}},
        {"", {0}, false, false, {"", "TODAS", "Cancelar"}},
        {"TODAS", {1}, true, false, {"TODAS", "TODAS", "Cancelar"}},
        {"TODAS", {2, 1}, false, true, {"TODAS", "TODAS", "Cancelar"}},
        {"Cancelar", {3}, false, false, {"Cancelar", "TODAS", "Cancelar"}},
        {"Cancelar", {1}, true, false, {"Cancelar", "TODAS", "Cancelar"}},
        {"A,B", {1}, true, false, {"A,B", "TODAS", "Cancelar"}},
        {"A&B", {1}, true, false, {"A&B", "TODAS", "Cancelar"}},
    };
    for (const Caso& c : casos) {
        // Images 5 and 6 share the first group while 60 is in the third, so deleting one must
        // spare its neighbour and deleting all must reach the other groups.
        for (int n : {5, 6, 60})
            for (const char* e : {"JPG", "BMP", "LAU", "LA6"}) Bytes(n, e, "x");
        FchImg f;
        f.show();
        Clicar(f, 5);
        f.TxN[5]->setText(U(c.nome));
        f.TxD[5]->setText("01/02/2024");
        // The focus leaves the text boxes first, so that the key goes to the window's command and
        // not to a box being edited.
        f.Ok->setFocus();
        MsgTeste::Limpar();
        MsgTeste::ResponderPos(c.respostas);
        QTest::keyClick(&f, Qt::Key_F3);
        const auto& r = MsgTeste::Registros();
        ASSERT_GE(r.size(), 1u) << c.nome;
        EXPECT_EQ(r[0].linhas, QStringList{U("Excluir a imagem ") + U(c.nome) + U(" ou todas.")});
        EXPECT_EQ(r[0].fig, "4");
        // The caption is kept exactly as typed. A name equal to another button, or one with a
        // comma or an ampersand, must neither split into two buttons nor change which one was
        // pressed.
        EXPECT_EQ(r[0].botoes, c.botoes) << c.nome;
        if (c.respostas[0] == 2) {
            ASSERT_EQ(r.size(), 2u);
            EXPECT_EQ(r[1].linhas, (QStringList{U("Você deseja realmente excluir"),
                                                U("TODAS as imagens deste paciente ?")}));
            EXPECT_EQ(r[1].botoes, (QStringList{"TODAS", "Cancelar"}));
        }
        const bool apagou5 = c.apagaEla || c.apagaTodas;
        for (const char* e : {"JPG", "BMP", "LAU", "LA6"}) {
            EXPECT_EQ(QFile::exists(Arq(5, e)), !apagou5) << c.nome << " " << e;
            EXPECT_EQ(QFile::exists(Arq(6, e)), !c.apagaTodas) << c.nome;
            EXPECT_EQ(QFile::exists(Arq(60, e)), !c.apagaTodas) << c.nome;
        }
        // A deleted image gets its default name back and loses its date; an image that was kept
        // keeps what was typed.
        EXPECT_EQ(f.TxN[5]->Text(), apagou5 ? "Closeup Dir 1" : U(c.nome));
        EXPECT_EQ(f.Dados.Data[5], apagou5 ? DataNula : ValData("01/02/2024"));
        EXPECT_EQ(f.Pic[5]->BackColor(), apagou5 ? 0x404040 : 0x808080);
        f.Ok_Click();
    }
}

TEST_F(FchImgTeste, DelInANameBoxEditsAndAFileLeftBehindIsTold) {
    Bytes(5, "JPG", "x");
    FchImg f;
    f.show();
    QApplication::setActiveWindow(&f);
    Clicar(f, 5);
    f.TxN[5]->setFocus();
    // With the cursor at the start, Delete has a character to remove and so acts as an ordinary
    // editing key.
    f.TxN[5]->setCursorPosition(0);
    QTest::keyClick(f.TxN[5], Qt::Key_Delete);
    EXPECT_TRUE(MsgTeste::Registros().empty());
    EXPECT_TRUE(QFile::exists(Arq(5, "JPG")));
    // A folder by the report's name cannot be deleted as a file: the window says so and the
    // flags follow the disk.
    QDir().mkpath(Arq(5, "LAU") + "/x");
    // The same key now means deleting the image, because no name or date box has the focus.
    f.Ok->setFocus();
    MsgTeste::ResponderPos({1, 1});
    QTest::keyClick(&f, Qt::Key_Delete);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u) << "a folder is no file: nothing to tell";
    EXPECT_FALSE(QFile::exists(Arq(5, "JPG")));
    EXPECT_EQ(f.IMGEXI[5], 0);
}

// --- Windows opened from the record -----------------------------------------------------------

TEST_F(FchImgTeste, TheImageWindowGetsTheImageAndItsAnswerIsTaken) {
    Img(23, "JPG");
    FchImg f;
    f.TrocGrupo(2);
    Clicar(f, 3);
    f.TxN[3]->setText("Antes");
    f.TxD[3]->setText("10/10/2020");
    int16_t img = 0;
    QString nome;
    int32_t data = 0;
    QString janela;
    // The handler runs in place of the user while the dialog is open: it notes what the window
    // passed in the shared parameters, then writes an answer there as the dialog would.
    ModalTeste::Enfileirar([&](QDialog& d) {
        janela = d.objectName();
        img = ParmInt[1];
        nome = ParmStr[2];
        data = ParmLng[2];
        Resposta = "OK";
        ParmStr[2] = "Novo";
        ParmLng[2] = 45366;
        d.accept();
    });
    lidas_.clear();
    QTest::keyClick(&f, Qt::Key_F2);
    ASSERT_TRUE(MiniaturasChegaram(f));
    EXPECT_EQ(janela, "FchImg2");
    EXPECT_EQ(img, 23);
    // The name goes out filled with blanks to 15 characters, and comes back without needing the
    // filling.
    EXPECT_EQ(nome, "Antes          ");
    EXPECT_EQ(data, ValData("10/10/2020"));
    EXPECT_EQ(f.TxN[3]->Text(), "Novo");
    EXPECT_EQ(f.TxD[3]->Text(), "15/03/2024");
    // After an accepted edit only the image that was open is read again, since its file may have
    // changed.
    EXPECT_EQ(lidas_, std::vector<int>{23});
    // Cancelled: nothing changes.
    ModalTeste::Enfileirar([](QDialog& d) {
        Resposta = "Cancelar";
        // The parameter is altered on purpose: since the answer is not OK, the window must ignore
        // it.
        ParmStr[2] = "Outro";
        d.reject();
    });
    f.Editar_Click();
    EXPECT_EQ(f.TxN[3]->Text(), "Novo");
}

TEST_F(FchImgTeste, ADoubleClickOpensTheImageWindowOrWithTheRightButtonTheReport) {
    Img(3, "JPG");
    FchImg f;
    f.show();
    for (const auto& [botao, esperada] : {std::pair{Qt::LeftButton, "FchImg2"}, std::pair{Qt::RightButton, "FchImg4"}}) {
        QString janela;
        ModalTeste::Enfileirar([&](QDialog& d) {
            janela = d.objectName();
            d.reject();
        });
        // A plain click goes before the double click, as a real mouse sends it, and must not open
        // a window of its own.
        QTest::mouseClick(f.Pic[3], botao);
        QTest::mouseDClick(f.Pic[3], botao);
        EXPECT_EQ(janela, esperada);
        EXPECT_EQ(f.ImagSel, 3);
    }
}

// "Laudo" disables the record window while the report window, or the message that there is
// no image, is open; the report window itself takes input, and the record window is enabled after.
TEST_F(FchImgTeste, TheReportButtonDisablesTheWindowWhileTheReportIsOpen) {
    Img(3, "JPG");
    FchImg f;
    f.show();
    MsgTeste::Limpar();
    for (int k : {3, 4}) {  // 3 holds an image, 4 none
        Clicar(f, k);
        QString janela;
        bool registroAtivo = true, abertaAtiva = false;
        ModalTeste::Enfileirar([&](QDialog& d) {
            janela = d.objectName();
            // Noted while the dialog is open, because by the time the click returns the record
            // window is enabled again.
            registroAtivo = f.isEnabled();
            abertaAtiva = d.isEnabled();
            // The message is closed through its first button, while the report window can simply
            // be rejected.
            if (auto* m = dynamic_cast<WinMsg*>(&d))
                m->Btm[1]->click();
            else
                d.reject();
        });
        f.Laudo->click();
        EXPECT_EQ(janela, k == 3 ? "FchImg4" : "WinMsg") << k;
        EXPECT_FALSE(registroAtivo) << k;
        EXPECT_TRUE(abertaAtiva) << k;
        EXPECT_TRUE(f.isEnabled()) << k;
    }
}

TEST_F(FchImgTeste, ReportPrintAndSequencesOpenTheirWindows) {
    Img(23, "JPG");
    FchImg f;
    f.TrocGrupo(2);
    // No file was written for this image, so the report must stop at the message instead of
    // opening its window.
    Clicar(f, 4);  // 24: no image
    MsgTeste::Responder({"OK"});
    f.Laudo_Click();
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas,
              (QStringList{U("Para fazer um Laudo você precisa"), U("antes escolher uma imagem.")}));
    EXPECT_EQ(MsgTeste::Registros()[0].fig, "2");

    Clicar(f, 3);
    f.TxN[3]->setText("Lateral");
    QString janela;
    ModalTeste::Enfileirar([&](QDialog& d) {
        janela = d.objectName();
        EXPECT_EQ(ParmInt[0], 23);
        EXPECT_EQ(ParmStr[1], "Lateral");
        // Writes the report file while the dialog is open, as saving there would; the record
        // window must notice it on return and colour the name.
        GravarBytes(GetArqPac(12, 23, "LAU"), "laudo");
        d.accept();
    });
    f.Laudo_Click();
    EXPECT_EQ(janela, "FchImg4");
    EXPECT_EQ(f.TxN[3]->ForeColor(), 0xFF0000);

    // A value other than zero stands for a printer being present; zero is used further down for
    // none.
    PrnTwipsX = 15;
    ModalTeste::Enfileirar([&](QDialog& d) {
        janela = d.objectName();
        // The print window gets its data in arrays indexed by image number: whether the image
        // exists (-1 or 0), its name filled to 15 characters and its date.
        EXPECT_EQ(ParmInt[23], -1);
        EXPECT_EQ(ParmInt[24], 0);
        EXPECT_EQ(ParmStr[23], "Lateral        ");
        EXPECT_EQ(ParmStr[100], "Imagem 100     ");
        EXPECT_EQ(ParmLng[24], DataNula);
        d.accept();
    });
    QTest::keyClick(&f, Qt::Key_F10);
    EXPECT_EQ(janela, "FchImg6");
    ModalTeste::Enfileirar([&](QDialog& d) {
        janela = d.objectName();
        d.accept();
    });
    f.Sequencia_Click();
    EXPECT_EQ(janela, "FchImg8");
    // Without a printer F10 stops at the message.
    PrnTwipsX = 0;
    MsgTeste::Registros().clear();
    MsgTeste::Responder({"OK"});
    // Emptied so that a window opened in spite of the missing printer would leave its name here.
    janela.clear();
    QTest::keyClick(&f, Qt::Key_F10);
    EXPECT_TRUE(janela.isEmpty());
    EXPECT_EQ(MsgTeste::Registros().size(), 1u);
}

}  // namespace
}  // namespace lumeno::teste
