/*
 * Checks both sides of Picbuf's Save: pictures written under several extensions are read back
 * through Load, while refused, failing or cut-short writes must return false, set ErroSave and
 * leave the folder as it was. Every test works in a temporary folder of its own, which
 * QTemporaryDir removes. BytesTga is also checked directly, byte by byte.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "base/file_access.h"
#include "fixtures/file_bytes.h"
#include "platform/pictures/picbuf.h"

namespace lumeno::teste {
namespace {

// The colour changes along both axes, so a shifted, mirrored or channel-swapped copy does not
// compare equal: pixel (1, 2) is red 7, green 22, blue 3.
QImage Quadro(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 7 % 256, y * 11 % 256, (x + y) % 256));
    return img;
}

// FalhaGravacaoPicbuf is global, so TearDown clears it even when a test stops early on an ASSERT;
// a hook left set would reach the next test's saves.
class PicbufGravar : public ::testing::Test {
protected:
    void TearDown() override { FalhaGravacaoPicbuf = nullptr; }
    QString Caminho(const QString& nome) const { return dir_.path() + "/" + nome; }
    QTemporaryDir dir_;
};

TEST_F(PicbufGravar, EachWrittenTypeReadsBackThroughTheLoader) {
    struct Caso {
        const char* nome;
        bool exato;  // lossless
    };
    // The names differ even when case is ignored (b.tga, not a second a.tga), because the count at
    // the end needs one file for each case.
    const Caso casos[] = {{"a.JPG", false}, {"a.jpeg", false}, {"a.BMP", true}, {"a.dib", true},
                          {"a.TIF", true},  {"a.png", true},   {"a.TGA", true}, {"b.tga", true}};
    const QImage img = Quadro(37, 23);  // odd sizes: row padding of BMP and TGA
    for (const Caso& c : casos) {
        Picbuf p;
        p.SetImagem(img);
        p.Filename = Caminho(c.nome);
        ASSERT_TRUE(FormatoGravavel(p.Filename)) << c.nome;
        ASSERT_TRUE(p.Save()) << c.nome;
        EXPECT_EQ(p.ErroSave, 0);
        Picbuf lida;
        lida.Filename = p.Filename;
        ASSERT_TRUE(lida.Load()) << c.nome;
        EXPECT_EQ(lida.Imagem().size(), img.size()) << c.nome;
        // QImage treats images of different pixel formats as unequal, so the loaded one is
        // converted to Quadro's format first.
        if (c.exato) EXPECT_EQ(lida.Imagem().convertToFormat(QImage::Format_RGB32), img) << c.nome;
    }
    // Nothing but the copies: no temporary names left behind.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), std::size(casos));
}

TEST_F(PicbufGravar, TgaBytesAreAnUncompressedTrueColourFile) {
    QImage img(2, 1, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(1, 2, 3));
    img.setPixel(1, 0, qRgb(4, 5, 6));
    const QByteArray b = BytesTga(img);
    // Header of 18 bytes, two pixels of 3 bytes, footer of 26: 50 bytes in all.
    ASSERT_EQ(b.size(), 18 + 6 + 26);
    EXPECT_EQ(b[2], 2);    // true colour
    EXPECT_EQ(b[12], 2);   // width
    EXPECT_EQ(b[14], 1);   // height
    EXPECT_EQ(b[16], 24);  // bits
    EXPECT_EQ(b.mid(18, 6), QByteArray("\x03\x02\x01\x06\x05\x04", 6));  // BGR
    // The explicit length of 18 keeps the closing zero byte in the comparison.
    EXPECT_TRUE(b.endsWith(QByteArray("TRUEVISION-XFILE.\0", 18)));
}

TEST_F(PicbufGravar, RefusedAndFailedWritesLeaveTheOldFileWhole) {
    GravarBytes(Caminho("velho.bmp"), "conteudo antigo");
    struct Caso {
        QString nome;
        std::function<int32_t(const QString&)> falha;
        int32_t erro;
    };
    // The first three names are refused for their extension, the fourth for its folder; only the
    // last gets as far as the hook, which forces error 61 on an existing file.
    const Caso casos[] = {
        {"a.pcx", nullptr, 380},
        {"a.oaf", nullptr, 380},
        {"sem_extensao", nullptr, 380},
        {"falta/a.bmp", nullptr, ErroNr::PastaNaoEncontrada},
        {"velho.bmp", [](const QString&) { return 61; }, 61},
    };
    for (const Caso& c : casos) {
        FalhaGravacaoPicbuf = c.falha;
        Picbuf p;
        p.SetImagem(Quadro(4, 4));
        p.Filename = Caminho(c.nome);
        EXPECT_FALSE(p.Save()) << c.nome.toStdString();
        EXPECT_EQ(p.ErroSave, c.erro) << c.nome.toStdString();
    }
    EXPECT_EQ(LerBytes(Caminho("velho.bmp")), "conteudo antigo");
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"velho.bmp"});
    // An empty buffer writes nothing.
    Picbuf vazio;
    vazio.Filename = Caminho("v.bmp");
    EXPECT_FALSE(vazio.Save());
    EXPECT_FALSE(QFile::exists(vazio.Filename));
}

// A disk that fills under a save, whoever writes the bytes: the old file stays whole.
TEST_F(PicbufGravar, AFullDiskLeavesTheOldFileWhole) {
    for (const char* nome : {"velho.bmp", "velho.jpg", "velho.tga"}) {
        SCOPED_TRACE(nome);
        GravarBytes(Caminho(nome), "conteudo antigo");
        Picbuf p;
        p.SetImagem(Quadro(6, 4));
        p.Filename = Caminho(nome);
        {
            const LimiteEscrita cheio(16);
            EXPECT_FALSE(p.Save());
        }
        EXPECT_EQ(p.ErroSave, ErroNr::DiscoCheio);
        EXPECT_EQ(LerBytes(Caminho(nome)), "conteudo antigo");
    }
    // Hidden files are listed too, so a leftover temporary name starting with a dot would also
    // show.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"velho.bmp", "velho.jpg", "velho.tga"}));
}

}  // namespace
}  // namespace lumeno::teste
