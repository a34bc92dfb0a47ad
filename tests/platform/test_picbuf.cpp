// The image buffer and the image objects: loads, damaged files, views, turns, blends,
// neutral adjustments and printing into a rectangle.
#include "fixtures/png_files.h"
#include "fixtures/tga_files.h"
#include "platform/pictures/picbuf.h"
#include "platform/surface_recording.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>

using namespace lumeno;

namespace {

class PicbufTeste : public ::testing::Test {
protected:
    QString Caminho(const QString& nome) { return dir.filePath(nome); }
    // A 40 x 30 picture with a colour gradient, so every pixel differs from its neighbours.
    QImage Gradiente(int w = 40, int h = 30) {
        QImage img(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x * 6 % 256, y * 8 % 256, (x + y) * 3 % 256));
        return img;
    }
    void Escrever(const QString& nome, const QByteArray& b) {
        QFile f(Caminho(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(PicbufTeste, LoadsBmpAndJpegByContent) {
    ASSERT_TRUE(Gradiente().save(Caminho("a.bmp"), "BMP"));
    ASSERT_TRUE(Gradiente().save(Caminho("b.jpg"), "JPEG"));
    QFile::copy(Caminho("b.jpg"), Caminho("jpeg_com_nome.bmp"));   // the name lies
    for (const char* nome : {"a.bmp", "b.jpg", "jpeg_com_nome.bmp"}) {
        Picbuf p;
        p.Filename = Caminho(nome);
        EXPECT_TRUE(p.Load()) << nome;
        EXPECT_EQ(p.Status(), 1);
        EXPECT_EQ(p.Width(), 40);
        EXPECT_EQ(p.Height(), 30);
        EXPECT_EQ(p.ColorDepth(), 24);
    }
}

TEST_F(PicbufTeste, DamagedFilesLeaveTheBufferEmpty) {
    QByteArray bmp;
    {
        QImage g = Gradiente();
        ASSERT_TRUE(g.save(Caminho("ok.bmp"), "BMP"));
        QFile f(Caminho("ok.bmp"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        bmp = f.readAll();
    }
    // A BMP header claiming 40000 x 10 pixels.
    QByteArray grande = bmp;
    const int32_t w = 40000;
    memcpy(grande.data() + 18, &w, 4);
    Escrever("vazio.bmp", QByteArray());
    Escrever("cortado.bmp", bmp.left(30));
    Escrever("grande.bmp", grande);
    Escrever("texto.jpg", "nada de imagem aqui");
    Escrever("img.pcx", QByteArray("\x0a\x05\x01\x08", 4) + QByteArray(200, '\0'));
    for (const char* nome : {"vazio.bmp", "cortado.bmp", "grande.bmp", "texto.jpg", "img.pcx", "nao_existe.bmp"}) {
        Picbuf p;
        p.Filename = Caminho("ok.bmp");
        ASSERT_TRUE(p.Load());
        p.Filename = Caminho(nome);
        EXPECT_FALSE(p.Load()) << nome;
        EXPECT_FALSE(p.HasImage()) << nome;
        ImagemEdit e;
        EXPECT_FALSE(e.Carregar(Caminho(nome))) << nome;
        EXPECT_FALSE(e.TemImagem());
    }
}

// A TGA whose header asks for more than the file holds is refused as any unreadable picture
// (Qt's reader would read past its end for many seconds and give a picture of nothing),
// whatever its name; valid ones are read whole.
TEST_F(PicbufTeste, TgaFilesAreReadOnlyWhenTheirHeaderFitsTheFile) {
    for (const teste::CasoTga& c : teste::CasosTga()) {
        SCOPED_TRACE(c.nome);
        Escrever(c.nome, c.bytes);
        const bool legivel = !c.tamanho.isEmpty();
        const QSize tamanho = legivel ? c.tamanho : QSize(0, 0);
        QImage img;
        EXPECT_EQ(LerImagemArquivo(Caminho(c.nome), img), legivel);
        EXPECT_EQ(img.size(), tamanho);
        if (img.size() == QSize(40, 30)) {
            EXPECT_EQ(QColor(img.pixel(0, 0)), QColor(0, 0, 0));
            EXPECT_EQ(QColor(img.pixel(39, 29)), QColor(234, 232, 204));
        }
        Picbuf p;
        p.Filename = Caminho(c.nome);
        EXPECT_EQ(p.Load(), legivel);
        EXPECT_EQ(QSize(p.Width(), p.Height()), tamanho);
        ImagemEdit e;
        EXPECT_EQ(e.Carregar(Caminho(c.nome)), legivel);
        EXPECT_EQ(e.TemImagem(), legivel);
    }
}

// Colour-mapped TGAs (8-bit indices into a map of 24 or 32 bits, rows from the bottom and from
// the top, with and without the version 2 footer) read pixel for pixel as the same picture
// written as a true-colour TGA; maps of 15 and 16 bits read as opaque
// five-bit colours, an index past the map as black; cut short, or of indices of another width,
// refused. At the program's pixel bound the same holds.
TEST_F(PicbufTeste, ColourMappedTgasReadAsTheSamePictureInTrueColour) {
    using teste::Tga;
    // Each index a colour of its own, its alpha too.
    const auto cor = [](int i) { return qRgba(i, 255 - i, (i * 37) & 0xFF, 255 - (i * 3 & 0x7F)); };
    const auto indice = [](int x, int y) { return uchar((x * 3 + y * 5) & 0xFF); };
    // The map's bytes of colours 0..255, and the rows' bytes in the order the descriptor says.
    const auto mapa = [&](int bits) {
        QByteArray b;
        for (int i = 0; i < 256; ++i) {
            const QRgb c = cor(i);
            if (bits <= 16) {
                const int v = (qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3;
                b += char(v & 0xFF);
                b += char(v >> 8 | (bits == 16 ? 0x80 : 0));  // the attribute bit, not alpha
                continue;
            }
            b += char(qBlue(c));
            b += char(qGreen(c));
            b += char(qRed(c));
            if (bits == 32) b += char(qAlpha(c));
        }
        return b;
    };
    const auto linhas = [&](int w, int h, bool deCima, const std::function<QByteArray(uchar)>& pixel) {
        QByteArray b;
        b.reserve(qsizetype(w) * h * 4);
        for (int k = 0; k < h; ++k) {
            const int y = deCima ? k : h - 1 - k;
            for (int x = 0; x < w; ++x) b += pixel(indice(x, y));
        }
        return b;
    };
    const auto paleta = [&](int w, int h, int bitsMapa, bool deCima, bool rodape) {
        Tga t{1, w, h, 8, uint8_t((deCima ? 0x20 : 0) | (bitsMapa == 32 ? 8 : 0))};
        t.entradasMapa = 256;
        t.bitsMapa = bitsMapa;
        t.mapa = mapa(bitsMapa);
        t.rodape = rodape;
        t.pixels = linhas(w, h, deCima, [](uchar i) { return QByteArray(1, char(i)); });
        return t;
    };
    const auto verdadeira = [&](int w, int h, int bits, bool deCima) {
        Tga t{2, w, h, bits, uint8_t((deCima ? 0x20 : 0) | (bits == 32 ? 8 : 0))};
        t.pixels = linhas(w, h, deCima, [&](uchar i) {
            const QRgb c = cor(i);
            QByteArray p;
            p += char(qBlue(c));
            p += char(qGreen(c));
            p += char(qRed(c));
            if (bits == 32) p += char(qAlpha(c));
            return p;
        });
        return t.Bytes();
    };
    const auto esperada = [&](int w, int h, int bitsMapa) {
        QImage e(w, h, QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QRgb c = cor(indice(x, y));
                const auto cinco = [](int v) { return (v >> 3) << 3 | (v >> 3) >> 2; };
                e.setPixel(x, y,
                           bitsMapa == 32   ? c
                           : bitsMapa == 24 ? qRgb(qRed(c), qGreen(c), qBlue(c))
                                            : qRgb(cinco(qRed(c)), cinco(qGreen(c)), cinco(qBlue(c))));
            }
        return e;
    };
    const auto ler = [&](const QString& nome, const QByteArray& bytes, QImage& img) {
        Escrever(nome, bytes);
        return LerImagemArquivo(Caminho(nome), img);
    };
    constexpr int w = 64, h = 48;
    for (const int bitsMapa : {24, 32}) {
        for (const bool deCima : {false, true}) {
            QImage gemea;
            ASSERT_TRUE(ler("gemea.tga", verdadeira(w, h, bitsMapa, deCima), gemea));
            ASSERT_EQ(gemea.convertToFormat(QImage::Format_ARGB32), esperada(w, h, bitsMapa));
            for (const bool rodape : {true, false}) {
                SCOPED_TRACE(testing::Message() << bitsMapa << "-bit map, rows from the " << (deCima ? "top" : "bottom")
                                                << (rodape ? ", footer" : ""));
                const Tga t = paleta(w, h, bitsMapa, deCima, rodape);
                QImage img;
                ASSERT_TRUE(ler("paleta.tga", t.Bytes(), img));
                EXPECT_EQ(img.format(), QImage::Format_Indexed8);
                EXPECT_EQ(img.convertToFormat(QImage::Format_ARGB32), gemea.convertToFormat(QImage::Format_ARGB32));
                // Under another name, the footer alone tells it.
                EXPECT_EQ(ler("paleta.img", t.Bytes(), img), rodape);
                // Cut in its map, or short of its last pixel.
                Tga cortada = t;
                cortada.mapa.chop(1);
                cortada.pixels.clear();
                EXPECT_FALSE(ler("cortada.tga", cortada.Bytes(), img));
                cortada = t;
                cortada.pixels.chop(1);
                EXPECT_FALSE(ler("cortada.tga", cortada.Bytes(), img));
                EXPECT_TRUE(img.isNull());
            }
        }
    }
    for (const int bitsMapa : {15, 16}) {
        SCOPED_TRACE(testing::Message() << bitsMapa << "-bit map");
        QImage img;
        ASSERT_TRUE(ler("paleta.tga", paleta(w, h, bitsMapa, false, true).Bytes(), img));
        EXPECT_EQ(img.convertToFormat(QImage::Format_ARGB32), esperada(w, h, bitsMapa));
    }
    // A map of two entries from index 1: index 1 and 2 its colours, every other black.
    {
        Tga t{1, 4, 1, 8, 0x20};
        t.entradasMapa = 2;
        t.primeiraEntrada = 1;
        t.mapa = QByteArray("\x10\x20\x30\x40\x50\x60", 6);
        t.pixels = QByteArray("\x00\x01\x02\x03", 4);
        QImage img;
        ASSERT_TRUE(ler("dois.tga", t.Bytes(), img));
        EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0));
        EXPECT_EQ(img.pixel(1, 0), qRgb(0x30, 0x20, 0x10));
        EXPECT_EQ(img.pixel(2, 0), qRgb(0x60, 0x50, 0x40));
        EXPECT_EQ(img.pixel(3, 0), qRgb(0, 0, 0));
        // Its row from the right.
        t.descritor = 0x30;
        ASSERT_TRUE(ler("dois.tga", t.Bytes(), img));
        EXPECT_EQ(img.pixel(1, 0), qRgb(0x60, 0x50, 0x40));
        EXPECT_EQ(img.pixel(2, 0), qRgb(0x30, 0x20, 0x10));
    }
    // Indices of 16 bits, a map of 8-bit entries, no map: refused, whatever their bytes.
    for (const Tga& t : {Tga{1, 4, 4, 16, 0x20, {}, 256, 24, QByteArray(32, '\x01')},
                         Tga{1, 4, 4, 8, 0x20, {}, 256, 8, QByteArray(16, '\x01')},
                         Tga{1, 4, 4, 8, 0x20, {}, 0, 24, QByteArray(16, '\x01')}}) {
        QImage img;
        EXPECT_FALSE(ler("outra.tga", t.Bytes(), img)) << t.bits << " " << t.bitsMapa << " " << t.entradasMapa;
    }
    // 5000 x 3000 pixels, the program's bound, rows from the bottom.
    QImage grande;
    ASSERT_TRUE(ler("grande.tga", paleta(5000, 3000, 24, false, true).Bytes(), grande));
    ASSERT_EQ(grande.size(), QSize(5000, 3000));
    for (const QPoint p : {QPoint(0, 0), QPoint(4999, 0), QPoint(0, 2999), QPoint(1234, 2345), QPoint(4999, 2999)}) {
        const QRgb c = cor(indice(p.x(), p.y()));
        EXPECT_EQ(grande.pixel(p), qRgb(qRed(c), qGreen(c), qBlue(c))) << p.x() << "," << p.y();
    }
}

// True-colour TGAs of 15, 16, 24 and 32 bits, rows from the bottom or the top, from the left or
// the right, with and without the version 2 footer, read pixel for pixel as the picture they
// were written from: 15 and 16 bits as its five-bit colours, opaque unless the descriptor gives
// one alpha bit (then bit 15), 32 bits opaque unless it gives eight. Without the footer only a
// TGA name tells them; short of their last pixel they are refused, as are the TGAs not read.
TEST_F(PicbufTeste, TrueColourTgasReadAsThePictureTheyWereWrittenFrom) {
    using teste::Tga;
    constexpr int w = 37, h = 23;
    QImage origem(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) origem.setPixel(x, y, qRgba(x * 7, y * 11, (x * y) & 0xFF, (x + y) * 9 & 0xFF));
    // origem's TGA, rows in the order its descriptor says; bit 15 of 16-bit pixels (of 15-bit
    // ones too, unread) set where origem is at least half opaque.
    const auto escrever = [&](int bits, uchar descritor, bool rodape) {
        Tga t{2, w, h, bits, descritor};
        t.rodape = rodape;
        for (int k = 0; k < h; ++k)
            for (int i = 0; i < w; ++i) {
                const QRgb c = origem.pixel(descritor & 0x10 ? w - 1 - i : i, descritor & 0x20 ? k : h - 1 - k);
                if (bits <= 16) {
                    const int v = (qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3;
                    t.pixels += char(v & 0xFF);
                    t.pixels += char(v >> 8 | (qAlpha(c) >= 128 ? 0x80 : 0));
                    continue;
                }
                t.pixels += char(qBlue(c));
                t.pixels += char(qGreen(c));
                t.pixels += char(qRed(c));
                if (bits == 32) t.pixels += char(qAlpha(c));
            }
        return t;
    };
    const auto esperada = [&](int bits, bool alfa) {
        QImage e(w, h, QImage::Format_ARGB32);
        const auto cinco = [](int v) { return (v >> 3) << 3 | (v >> 3) >> 2; };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QRgb c = origem.pixel(x, y);
                if (bits <= 16)
                    e.setPixel(
                        x, y,
                        qRgba(cinco(qRed(c)), cinco(qGreen(c)), cinco(qBlue(c)), alfa && qAlpha(c) < 128 ? 0 : 255));
                else
                    e.setPixel(x, y, qRgba(qRed(c), qGreen(c), qBlue(c), alfa ? qAlpha(c) : 255));
            }
        return e;
    };
    const auto ler = [&](const QString& nome, const QByteArray& bytes, QImage& img) {
        Escrever(nome, bytes);
        return LerImagemArquivo(Caminho(nome), img);
    };
    struct Forma {
        int bits, bitsAlfa;
    };
    for (const Forma f : {Forma{15, 0}, Forma{16, 0}, Forma{16, 1}, Forma{24, 0}, Forma{32, 0}, Forma{32, 8}}) {
        const bool alfa = f.bitsAlfa > 0;
        const QImage e = esperada(f.bits, alfa);
        for (const uchar ordem : {0x00, 0x20, 0x10, 0x30})
            for (const bool rodape : {true, false}) {
                SCOPED_TRACE(testing::Message() << f.bits << " bits, " << f.bitsAlfa << " of alpha, rows from the "
                                                << (ordem & 0x20 ? "top" : "bottom") << (ordem & 0x10 ? ", right" : "")
                                                << (rodape ? ", footer" : ""));
                const Tga t = escrever(f.bits, uchar(ordem | f.bitsAlfa), rodape);
                QImage img;
                ASSERT_TRUE(ler("cor.tga", t.Bytes(), img));
                EXPECT_EQ(img.hasAlphaChannel(), alfa);
                EXPECT_EQ(img.convertToFormat(QImage::Format_ARGB32), e);
                EXPECT_EQ(ler("cor.img", t.Bytes(), img), rodape);
                Tga cortada = t;
                cortada.pixels.chop(1);
                EXPECT_FALSE(ler("cortada.tga", cortada.Bytes(), img));
                EXPECT_TRUE(img.isNull());
            }
    }
    // 16-bit white, its attribute bit clear and set: white and opaque both, unless the
    // descriptor gives one alpha bit.
    Tga branco{2, 2, 1, 16, 0x20, {}, 0, 24, QByteArray("\xFF\x7F\xFF\xFF", 4), false};
    QImage img;
    ASSERT_TRUE(ler("branco.tga", branco.Bytes(), img));
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(1, 0), qRgb(255, 255, 255));
    branco.descritor = 0x21;
    ASSERT_TRUE(ler("branco.tga", branco.Bytes(), img));
    EXPECT_EQ(img.pixel(0, 0), qRgba(255, 255, 255, 0));
    EXPECT_EQ(img.pixel(1, 0), qRgb(255, 255, 255));
    // True colour of 8 bits, grey, run-length true colour and grey (one packet of 16 pixels):
    // refused, their bytes whole.
    for (const Tga& t : {Tga{2, 4, 4, 8, 0x20, {}, 0, 24, QByteArray(16, '\x40')},
                         Tga{3, 4, 4, 8, 0x20, {}, 0, 24, QByteArray(16, '\x40')},
                         Tga{10, 4, 4, 24, 0x20, {}, 0, 24, QByteArray("\x8F\x10\x20\x30", 4)},
                         Tga{11, 4, 4, 8, 0x20, {}, 0, 24, QByteArray("\x8F\x40", 2)}}) {
        EXPECT_FALSE(ler("outra.tga", t.Bytes(), img)) << t.tipo << " " << t.bits;
        EXPECT_TRUE(img.isNull());
    }
}

// Of a PNG, Qt reads only the chunks its pixels need: text chunks, however far they inflate,
// are never read (the picture carries no text), while transparency, resolution and the colour
// profile are. A header past the bounds or an unknown critical chunk is refused before Qt
// decodes; image data past what the pixels can take is not handed on.
TEST_F(PicbufTeste, APngIsReadFromTheChunksItsPixelsNeed) {
    using namespace teste;
    const QImage grad = GradientePng(40, 30);
    QImage paleta = grad.convertToFormat(QImage::Format_Indexed8);
    QList<QRgb> cores = paleta.colorTable();
    cores[paleta.pixelIndex(0, 0)] = qRgba(10, 20, 30, 0);
    paleta.setColorTable(cores);
    paleta.setDotsPerMeterX(3937);
    paleta.setDotsPerMeterY(7874);
    QImage perfil = grad;
    perfil.setColorSpace(QColorSpace::DisplayP3);
    const QByteArray textos = ChunkZtxt(4 * 1024 * 1024) + ChunkPng("tEXt", QByteArray("Title\0x", 7)) +
                              ChunkPng("iTXt", QByteArray("Author\0\0\0\0\0y", 12));
    QByteArray grande = PngComChunks(grad, {});
    grande.replace(16, 8, QByteArray("\x00\x00\xEA\x60\x00\x00\xEA\x60", 8));  // 60000 x 60000
    struct Caso {
        const char* nome;
        QByteArray bytes;
        QImage esperada;  // null: refused
    };
    const std::vector<Caso> casos = {
        {"text chunks", PngDeTextos(40, 30, 3, 4 * 1024 * 1024), grad},
        {"a palette with transparency and resolution", PngComChunks(paleta, {textos}), paleta},
        {"a colour profile", PngComChunks(perfil, {textos}), perfil},
        {"image data past what its pixels take", PngComChunks(grad, {}, ChunkPng("IDAT", QByteArray(200000, 'z'))),
         grad},
        {"60000 x 60000", grande, {}},
        {"an unknown critical chunk", PngComChunks(grad, {ChunkPng("ABCD", "x")}), {}},
        {"no header first", QByteArray("\x89PNG\r\n\x1A\n", 8) + ChunkPng("IEND", {}), {}},
    };
    const int limite = QImageReader::allocationLimit();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Escrever("p.png", c.bytes);
        QImage lida;
        ASSERT_EQ(LerImagemArquivo(Caminho("p.png"), lida), !c.esperada.isNull());
        // Qt's allocation limit, one for the whole program, is the reader's for its read alone.
        EXPECT_EQ(QImageReader::allocationLimit(), limite);
        if (c.esperada.isNull()) continue;
        EXPECT_TRUE(lida.textKeys().isEmpty()) << lida.textKeys().join(",").toStdString();
        ASSERT_EQ(lida.size(), c.esperada.size());
        EXPECT_EQ(lida.dotsPerMeterX(), c.esperada.dotsPerMeterX());
        EXPECT_EQ(lida.dotsPerMeterY(), c.esperada.dotsPerMeterY());
        EXPECT_EQ(lida.colorSpace(), c.esperada.colorSpace());
        const QImage a = lida.convertToFormat(QImage::Format_ARGB32),
                     b = c.esperada.convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(a, b);
        // The image window and the picture objects read it alike.
        Picbuf p;
        p.Filename = Caminho("p.png");
        ASSERT_TRUE(p.Load());
        EXPECT_TRUE(p.Imagem().textKeys().isEmpty());
        EXPECT_EQ(p.Imagem().convertToFormat(QImage::Format_ARGB32), b);
    }
}

// The least bytes each kind of header needs after it: the id, the colour map and the pixels,
// run-length encoded ones at one packet of a header byte and a pixel for 128 pixels; a
// version 2 footer adds none.
TEST(TgaCabe, TheLeastBytesEachHeaderNeeds) {
    struct Caso {
        const char* caso;
        teste::Tga tga;
        int bytesPixels;
    };
    const Caso casos[] = {
        {"true colour 24 bits", {2, 5, 3, 24}, 45},
        {"true colour with a 40-byte id", {2, 2, 2, 16, 0x00, QByteArray(40, 'i')}, 8},
        {"true colour after a colour map of one 24-bit entry", {2, 2, 1, 24, 0x20, {}, 1, 24}, 6},
        {"colour map of 15-bit entries", {1, 4, 4, 8, 0x20, {}, 3, 15}, 16},
        {"run-length 128 pixels", {10, 16, 8, 24}, 4},
        {"run-length 129 pixels", {10, 43, 3, 24}, 8},
        {"run-length grey", {11, 10, 10, 8}, 2},
        {"run-length with a colour map", {9, 30, 10, 8, 0x20, "id", 4, 16}, 6},
    };
    for (const Caso& c : casos) {
        for (const bool rodape : {false, true}) {
            for (const int falta : {0, 1}) {
                SCOPED_TRACE(testing::Message() << c.caso << (rodape ? ", footer" : "") << ", short by " << falta);
                teste::Tga t = c.tga;
                t.rodape = rodape;
                t.pixels = QByteArray(c.bytesPixels - falta, '\x01');
                QByteArray b = t.Bytes();
                QBuffer buf(&b);
                ASSERT_TRUE(buf.open(QIODevice::ReadOnly));
                ASSERT_TRUE(buf.seek(5));
                EXPECT_EQ(TgaCabe(buf), falta == 0);
                EXPECT_EQ(buf.pos(), 5);
            }
        }
    }
    // Impossible headers, however long the file.
    const teste::Tga absurdos[] = {{0, 4, 4, 24}, {4, 4, 4, 24}, {2, 0, 4, 24}, {2, 4, 0, 24},
                                   {2, 32768, 1, 8}, {2, 4, 4, 0}, {2, 4, 4, 48}};
    for (teste::Tga t : absurdos) {
        t.pixels = QByteArray(40000, '\x01');
        QByteArray b = t.Bytes();
        QBuffer buf(&b);
        ASSERT_TRUE(buf.open(QIODevice::ReadOnly));
        EXPECT_FALSE(TgaCabe(buf)) << t.tipo << " " << t.largura << "x" << t.altura << " " << t.bits;
    }
}

TEST_F(PicbufTeste, PicturesOverTheIntegerSizeAreNotLoaded) {
    struct Caso { int w, h; bool carrega; };
    const Caso casos[] = {{32767, 1, true}, {32768, 1, false}, {1, 32768, false}};
    for (const auto& c : casos) {
        QImage img(c.w, c.h, QImage::Format_RGB32);
        img.fill(Qt::gray);
        const QString nome = Caminho(QString("g%1x%2.bmp").arg(c.w).arg(c.h));
        ASSERT_TRUE(img.save(nome, "BMP"));
        Picbuf p;
        p.Filename = nome;
        EXPECT_EQ(p.Load(), c.carrega) << c.w << "x" << c.h;
        EXPECT_EQ(p.HasImage(), c.carrega);
        ImagemEdit e;
        EXPECT_EQ(e.Carregar(nome), c.carrega);
    }
}

TEST_F(PicbufTeste, NeutralAdjustmentsAndDoubleNegativeChangeNoPixel) {
    Picbuf p;
    p.SetImagem(Gradiente());
    const QImage antes = p.Imagem().convertToFormat(QImage::Format_RGB32);
    ASSERT_TRUE(p.BrightnessContrast(0.5f, 0.5f));
    EXPECT_EQ(p.Imagem().convertToFormat(QImage::Format_RGB32), antes);
    p.Negative();
    EXPECT_NE(p.Imagem().convertToFormat(QImage::Format_RGB32), antes);
    p.Negative();
    EXPECT_EQ(p.Imagem().convertToFormat(QImage::Format_RGB32), antes);
    p.Sharpen(0);
    p.Soften(0);
    EXPECT_EQ(p.Imagem().convertToFormat(QImage::Format_RGB32), antes);
    p.BrightnessContrast(0.8f, 0.5f);
    EXPECT_GT(qRed(p.Imagem().pixel(0, 0)), qRed(antes.pixel(0, 0)));

    ImagemEdit e;
    e.SetImagem(Gradiente());
    e.Brilho(0);
    e.Contraste(0);
    EXPECT_EQ(e.Imagem().convertToFormat(QImage::Format_RGB32), antes);
    e.Negativo();
    e.Negativo();
    EXPECT_EQ(e.Imagem().convertToFormat(QImage::Format_RGB32), antes);
    e.Contraste(-100);
    EXPECT_EQ(qRed(e.Imagem().pixel(0, 0)), qRed(e.Imagem().pixel(39, 29)));   // flat grey
}

TEST_F(PicbufTeste, BlendAtZeroAndHundred) {
    ImagemEdit base, outra;
    base.CriarBranca(20, 20);
    base.PreencherRet(0, 0, 20, 20, Qt::red);
    outra.CriarBranca(10, 10);
    outra.PreencherRet(0, 0, 10, 10, Qt::blue);
    ImagemEdit a;
    base.CopiarPara(a);
    a.Mesclar(outra, 5, 5, 0);
    EXPECT_EQ(QColor(a.Imagem().pixel(7, 7)), QColor(Qt::red));
    base.CopiarPara(a);
    a.Mesclar(outra, 5, 5, 100);
    EXPECT_EQ(QColor(a.Imagem().pixel(7, 7)), QColor(Qt::blue));
    EXPECT_EQ(QColor(a.Imagem().pixel(2, 2)), QColor(Qt::red));     // outside where it lies
    EXPECT_EQ(QColor(a.Imagem().pixel(16, 16)), QColor(Qt::red));
    base.CopiarPara(a);
    a.Mesclar(outra, 5, 5, 50);
    const QColor meio(a.Imagem().pixel(7, 7));
    EXPECT_NEAR(meio.red(), 128, 2);
    EXPECT_NEAR(meio.blue(), 128, 2);
}

TEST_F(PicbufTeste, ViewCopyOffTheImageShowsBackground) {
    Picbuf origem, destino;
    origem.SetImagem(Gradiente());
    destino.BackColor = QColor(0, 255, 0);
    origem.ViewLeft = -10;
    origem.ViewTop = 0;
    origem.ViewWidth = 30;
    origem.ViewHeight = 20;
    origem.CopyViewTo(destino);
    ASSERT_EQ(destino.Width(), 30);
    ASSERT_EQ(destino.Height(), 20);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(QColor(destino.Imagem().pixel(x, 5)), QColor(0, 255, 0)) << x;
    EXPECT_EQ(destino.Imagem().pixel(10, 5), origem.Imagem().pixel(0, 5));   // one pixel to one pixel
    EXPECT_EQ(destino.Imagem().pixel(29, 19), origem.Imagem().pixel(19, 19));
}

// A tall thin picture turned at an angle would need a canvas past what a picture may hold:
// the turn is refused before drawing and the picture stays as it was.
TEST_F(PicbufTeste, ATurnPastThePictureLimitsIsRefusedAndKeepsThePicture) {
    struct Caso {
        int largura, altura;
        double graus;
        bool aceito;
    };
    const Caso casos[] = {
        {2, 16386, 30, false},   // 8194 x 14192: more than 100 M pixels
        {2, 32767, 30, false},   // a side past 32,767
        {2, 16386, 90, true},    // 16386 x 2
        {200, 300, 30, true},
    };
    for (const Caso& c : casos) {
        QImage img(c.largura, c.altura, QImage::Format_RGB32);
        img.fill(Qt::red);
        Picbuf p;
        p.SetImagem(img);
        EXPECT_EQ(p.Rotate(c.graus), c.aceito) << c.largura << "x" << c.altura << " " << c.graus;
        if (!c.aceito) EXPECT_EQ(p.Imagem().size(), img.size());
        EXPECT_EQ(GirarImagem(img, c.graus, Qt::white).isNull(), !c.aceito);
    }
}

TEST_F(PicbufTeste, TurnsResizeCutAndMirror) {
    Picbuf p;
    p.SetImagem(Gradiente());
    ASSERT_TRUE(p.Rotate(90));
    EXPECT_EQ(p.Width(), 30);
    EXPECT_EQ(p.Height(), 40);
    // Counter-clockwise: the old top-right corner comes to the top-left.
    EXPECT_EQ(p.Imagem().pixel(0, 0), Gradiente().pixel(39, 0));
    p.SetImagem(Gradiente());
    p.Mirror();
    EXPECT_EQ(p.Imagem().pixel(0, 3), Gradiente().pixel(39, 3));
    EXPECT_TRUE(p.Resize(80, 15));
    EXPECT_EQ(p.Width(), 80);
    EXPECT_FALSE(p.Resize(40000, 10));

    ImagemEdit e;
    e.SetImagem(Gradiente());
    EXPECT_TRUE(e.Girar(90));
    EXPECT_EQ(e.Largura(), 30);
    EXPECT_EQ(e.Altura(), 40);
    EXPECT_TRUE(e.Girar(45));
    EXPECT_GT(e.Largura(), 40);
    e.SetImagem(Gradiente());
    EXPECT_FALSE(e.Cortar(30, 0, 20, 10));   // off the image: kept whole
    EXPECT_EQ(e.Largura(), 40);
    EXPECT_TRUE(e.Cortar(5, 5, 10, 10));
    EXPECT_EQ(e.Largura(), 10);
    EXPECT_EQ(e.Imagem().pixel(0, 0), Gradiente().pixel(5, 5));
}

TEST_F(PicbufTeste, JpegRoundTripKeepsTheSize) {
    ImagemEdit e;
    e.SetImagem(Gradiente(123, 77));
    ASSERT_TRUE(e.Salvar(Caminho("saida.jpg"), 4));
    ImagemEdit lida;
    ASSERT_TRUE(lida.Carregar(Caminho("saida.jpg")));
    EXPECT_EQ(lida.Largura(), 123);
    EXPECT_EQ(lida.Altura(), 77);
    Picbuf p;
    p.SetImagem(Gradiente(50, 20));
    p.Filename = Caminho("p.jpg");
    ASSERT_TRUE(p.Save());
    p.ClearImage();
    ASSERT_TRUE(p.Load());
    EXPECT_EQ(p.Width(), 50);
    EXPECT_FALSE(QFile::exists(Caminho("p.jpg.tmp")));
}

TEST_F(PicbufTeste, PaletteCallsTouchEightBitImagesOnly) {
    Picbuf p;
    p.SetImagem(Gradiente());
    EXPECT_TRUE(p.ReduceColors(256));
    EXPECT_EQ(p.ColorDepth(), 8);
    EXPECT_FALSE(p.ReduceColors(256));   // already 8 bits
    Picbuf q;
    q.SetImagem(Gradiente());
    EXPECT_FALSE(q.TakePalette(p));      // 24-bit image: untouched
    EXPECT_EQ(q.ColorDepth(), 24);
}

TEST_F(PicbufTeste, PrintContentsFillsItsRectangleInPrinterPixels) {
    SurfaceGravacao impressora(4961, 7016, 2.4);
    impressora.SetScaleMode(vbTwips);   // the rectangle is in pixels whatever the scale
    Picbuf p;
    p.SetImagem(Gradiente());
    p.PrintLeft = 100;
    p.PrintTop = 200;
    p.PrintWidth = 945;
    p.PrintHeight = 472;
    p.PrintContents(impressora);
    const auto ops = impressora.DoTipo(OpGravada::Imagem);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].ret, QRectF(100, 200, 945, 472));
    EXPECT_EQ(ops[0].tamImagem, QSize(40, 30));
    Picbuf vazio;
    vazio.PrintWidth = vazio.PrintHeight = 10;
    vazio.PrintContents(impressora);
    EXPECT_EQ(impressora.DoTipo(OpGravada::Imagem).size(), 1u);
}

TEST_F(PicbufTeste, PaletteImagesNegativeAndDepths) {
    Picbuf p;
    p.SetImagem(Gradiente());
    ASSERT_TRUE(p.ReduceColors(256));
    const QImage antes = p.Imagem().convertToFormat(QImage::Format_RGB32);
    ASSERT_TRUE(p.Negative());
    EXPECT_EQ(p.ColorDepth(), 8);
    const QImage depois = p.Imagem().convertToFormat(QImage::Format_RGB32);
    for (const QPoint& pt : {QPoint(0, 0), QPoint(17, 9), QPoint(39, 29)}) {
        const QRgb a = antes.pixel(pt), d = depois.pixel(pt);
        EXPECT_EQ(qRed(d), 255 - qRed(a));
        EXPECT_EQ(qGreen(d), 255 - qGreen(a));
        EXPECT_EQ(qBlue(d), 255 - qBlue(a));
    }
    ImagemEdit e;
    e.CriarBranca(8, 8, 8);
    EXPECT_EQ(e.Profundidade(), 8);
    e.Negativo();
    EXPECT_EQ(QColor(e.Imagem().pixel(3, 3)), QColor(Qt::black));
    e.Converter24();
    EXPECT_EQ(e.Profundidade(), 24);
    EXPECT_TRUE(e.Redimensionar(16, 4));
    EXPECT_EQ(e.Largura(), 16);
    EXPECT_FALSE(e.Redimensionar(0, 4));

    Picbuf mono;
    QImage m(10, 10, QImage::Format_Mono);
    m.fill(0);
    mono.SetImagem(m);
    EXPECT_TRUE(mono.RaiseTo8Bits());
    EXPECT_EQ(mono.ColorDepth(), 8);
    EXPECT_TRUE(mono.JoinPalettes(p));
    EXPECT_EQ(mono.Imagem().colorTable(), p.Imagem().colorTable());

    Picbuf branco;
    branco.CreateBlank(8, 20, 10, Qt::white);
    EXPECT_EQ(branco.ColorDepth(), 8);
    EXPECT_EQ(branco.Width(), 20);
    branco.CreateBlank(24, 40000, 10, Qt::white);
    EXPECT_FALSE(branco.HasImage());
}

TEST_F(PicbufTeste, ScaledCopyFrameFlipCopyAndClipboard) {
    Picbuf tela, foto;
    tela.CreateBlank(24, 100, 100, Qt::white);
    foto.SetImagem(Gradiente(40, 20));   // twice as wide as high
    tela.TargetRect = QRect(10, 10, 60, 60);
    tela.CopyScaledFrom(foto);
    // Proportions kept, anchored at the rectangle's top-left: 60 x 30.
    EXPECT_NE(QColor(tela.Imagem().pixel(12, 12)), QColor(Qt::white));
    EXPECT_NE(QColor(tela.Imagem().pixel(68, 38)), QColor(Qt::white));
    EXPECT_EQ(QColor(tela.Imagem().pixel(40, 45)), QColor(Qt::white));
    tela.DrawTargetRect(Qt::red);
    EXPECT_EQ(QColor(tela.Imagem().pixel(10, 50)), QColor(Qt::red));
    EXPECT_EQ(QColor(tela.Imagem().pixel(69, 69)), QColor(Qt::red));
    EXPECT_EQ(QColor(tela.Imagem().pixel(70, 70)), QColor(Qt::white));

    Picbuf c;
    EXPECT_TRUE(c.CopyFrom(foto));
    ASSERT_TRUE(c.Flip());
    EXPECT_EQ(c.Imagem().pixel(5, 0), foto.Imagem().pixel(5, 19));
    Picbuf vazio;
    EXPECT_FALSE(c.CopyFrom(vazio));
    EXPECT_FALSE(c.Flip());

    ASSERT_TRUE(foto.CopyToClipboard());
    const QImage colado = QApplication::clipboard()->image();
    EXPECT_EQ(colado.size(), QSize(40, 20));
}

TEST_F(PicbufTeste, SavingReplacesTheFileWhole) {
    Picbuf p;
    p.SetImagem(Gradiente(30, 10));
    p.Filename = Caminho("f.bmp");
    ASSERT_TRUE(p.Save());
    p.SetImagem(Gradiente(12, 7));
    ASSERT_TRUE(p.Save());
    Picbuf lida;
    lida.Filename = Caminho("f.bmp");
    ASSERT_TRUE(lida.Load());
    EXPECT_EQ(lida.Width(), 12);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"f.bmp"}));
    p.Filename = Caminho("sem_pasta/f.bmp");
    EXPECT_FALSE(p.Save());
}
