// The picture copy with image B on screen: B's picture goes to the clipboard, and only when
// the exam has an image A.
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "tests/tracing/fchtra_fixture.h"

namespace lumeno::teste {
namespace {

// The picture goes through lossy JPEG at quality 95, so a colour read back can differ slightly
// from the one filled in.
QByteArray Jpeg(QSize tam, QColor cor) {
    QImage img(tam, QImage::Format_RGB32);
    img.fill(cor);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 95);
    return b;
}

// Each channel may be off by up to 15, which absorbs the JPEG loss yet keeps the two test colours
// apart: their blues, 200 and 0, are far beyond it.
bool Perto(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) < 16 && std::abs(a.green() - b.green()) < 16 &&
           std::abs(a.blue() - b.blue()) < 16;
}

class CopiaImagemB : public FchTraTeste {};

TEST_F(CopiaImagemB, ImageBsPictureIsCopiedOnlyWhenImageAExists) {
    const QColor corA(40, 40, 200), corB(0, 160, 0);
    TracadoExame tra;
    tra.DataExame = 45000;
    tra.PtX[1] = 10.0f;
    tra.PtY[1] = 10.0f;
    Exame(1, 3, tra, true);
    const struct {
        const char* caso;
        bool comA;
    } casos[] = {{"image A present", true}, {"no image A", false}};
    for (const auto& c : casos) {
        // Both files are written anew each round, and their sizes differ so that the copy's size
        // alone tells which picture it came from.
        Gravar(Arq("00123-C.JPG"), Jpeg({1200, 900}, corA));
        Gravar(Arq("00123!C.JPG"), Jpeg({100, 80}, corB));
        if (!c.comA) QFile::remove(Arq("00123-C.JPG"));
        QFile::remove(prog_ + "FCHTRA.ULT");
        // A 3 x 3 picture matches neither file, so finding it afterwards shows that the click on
        // Copiar left the clipboard alone.
        QGuiApplication::clipboard()->setImage(QImage(3, 3, QImage::Format_RGB32));
        AbrirPeloMenu([&](FchTra& w) {
            w.OpExa[3]->click();
            // Three quarters of the way across falls on tab B; the assertion below confirms the
            // switch before anything is copied.
            QTest::mouseClick(w.PicTab, Qt::LeftButton, {}, QPoint(w.PicTab->width() * 3 / 4, 4));
            ASSERT_EQ(w.Estado().ImagemAtual, 2) << c.caso;
            const QSize antes = w.Pic->size();
            w.Copiar->click();
            const QImage copia = QGuiApplication::clipboard()->image();
            if (c.comA) {
                // The size is asserted first because the centre pixel (50, 40) is read next and
                // must lie inside the copy.
                ASSERT_EQ(copia.size(), QSize(100, 80)) << c.caso;
                EXPECT_TRUE(Perto(copia.pixelColor(50, 40), corB)) << copia.pixelColor(50, 40).name().toStdString();
                EXPECT_EQ(w.Hsc->value(), 0);
                EXPECT_EQ(w.Vsc->value(), 0);
            } else {
                EXPECT_EQ(copia.size(), QSize(3, 3)) << "the clipboard stays";
            }
            EXPECT_EQ(w.Pic->size(), antes);
            EXPECT_EQ(w.Estado().ImagemAtual, 2) << "still on image B";
            w.Ok->click();
        });
    }
}

}  // namespace
}  // namespace lumeno::teste
