// What a picture's decode costs, judged from its header, and the CPU budget set from it: the
// budget grows with the pixels, their depth and samples, interlacing and progressive scans,
// is bounded by the largest of its size, and sound pictures at the pixel bound read within it
// with every core busy while a small picture with a costly body is stopped.
#include "fixtures/imagens_custo.h"
#include "fixtures/imagens_hostis.h"
#include "fixtures/imagens_som.h"
#include "fixtures/jpeg_files.h"
#include "fixtures/png_files.h"
#include "fixtures/tga_files.h"
#include "platform/limites_texto.h"
#include "platform/pictures/julgar_imagem.h"
#include "platform/pictures/leitor_imagem.h"

#include <QBuffer>
#include <optional>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <optional>

using namespace lumeno;

namespace {

const uchar* Dados(const QByteArray& b) { return reinterpret_cast<const uchar*>(b.constData()); }

QByteArray Progressivo(const QImage& img) {
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, "jpeg");
    w.setProgressiveScanWrite(true);
    w.write(img);
    return b;
}

// A 4 x 2 BMP of two colours, its rows run-length encoded in 8 bits.
QByteArray BmpRle8() {
    QByteArray b("BM");
    const auto le = [&b](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.append(char(v >> (8 * i) & 0xFF));
    };
    const QByteArray pixels("\x04\x00\x00\x00\x04\x01\x00\x00\x00\x01", 10);
    le(14 + 40 + 8 + uint32_t(pixels.size()), 4), le(0, 4), le(14 + 40 + 8, 4);
    le(40, 4), le(4, 4), le(2, 4), le(1, 2), le(8, 2), le(1, 4), le(uint32_t(pixels.size()), 4), le(2835, 4);
    le(2835, 4), le(2, 4), le(0, 4);
    le(0, 4), le(0xFFFFFF, 4);
    return b + pixels;
}

// The header of a picture judged j, with its form's fields.
struct Forma {
    QByteArray formato;
    int bits = 8, amostras = 3;
    bool entrelacada = false, progressiva = false, aritmetica = false, comprimida = false;
};

ImagemJulgada Julgada(const Forma& f, int largura, int altura, int64_t metadados = 0) {
    ImagemJulgada j;
    j.formato = f.formato;
    j.tamanho = QSize(largura, altura);
    j.bitsAmostra = f.bits;
    j.amostras = f.amostras;
    j.entrelacada = f.entrelacada;
    j.progressiva = f.progressiva;
    j.aritmetica = f.aritmetica;
    j.comprimida = f.comprimida;
    j.bytesMetadados = metadados;
    return j;
}

ImagemJulgada Reduzida(ImagemJulgada j) {
    j.reduzida = true;
    return j;
}

}  // namespace

// Each form's header gives its cost: depth, samples (alpha included), interlacing, progressive
// and arithmetic coding, compression and the bytes besides the pixels.
TEST(CustoImagem, EachHeaderGivesWhatItsDecodeCosts) {
    using namespace teste;
    using F = FormaSom;
    const QImage grad = GradientePng(40, 30);
    QImage cinza = grad.convertToFormat(QImage::Format_Grayscale8);
    QImage rgba64 = grad.convertToFormat(QImage::Format_RGBA64);
    const QByteArray jpeg = BytesSalvos(grad, "JPEG");
    const QByteArray app = QByteArray("\xFF\xE1\x40\x02", 4) + QByteArray(0x4000, 'e');
    Tga rle;
    rle.tipo = 10;
    rle.largura = 2;
    rle.pixels = QByteArray("\x81\x10\x20\x30", 4);
    Tga tgaCinza;
    tgaCinza.tipo = 3;
    tgaCinza.bits = 8;
    tgaCinza.pixels = QByteArray(1, '\x7F');
    struct Caso {
        const char* caso;
        QByteArray bytes;
        const char* nome;
        Forma forma;
        int64_t minMetadados, maxMetadados;
        bool qtLe = true;  // Qt's TGA reader reads neither run-length encoded nor grey pictures
    };
    const Caso casos[] = {
        {"png 8-bit RGB", BytesImagemSom(F::Png8Rgb, 16), "a.png", {"png", 8, 3, false, false, false, true}, 0, 0},
        {"png 16-bit RGBA Adam7",
         BytesImagemSom(F::Png16RgbaAdam7, 16),
         "a.png",
         {"png", 16, 4, true, false, false, true},
         0,
         0},
        {"png RGB, a colour key and a text",
         PngComChunks(grad, {ChunkPng("tRNS", QByteArray("\x00\x01\x00\x02\x00\x03", 6)),
                             ChunkPng("tEXt", "Comment\0" + QByteArray(1000, 'c'))}),
         "a.png",
         {"png", 8, 4, false, false, false, true},
         12 + 6 + 12 + 1008,
         12 + 6 + 12 + 1008 + 64},
        {"png of a palette",
         BytesSalvos(grad.convertToFormat(QImage::Format_Indexed8), "PNG"),
         "a.png",
         {"png", 8, 1, false, false, false, true},
         0,
         64},
        {"jpeg baseline", jpeg, "a.jpg", {"jpeg", 8, 3, false, false, false, true}, 100, 400},
        {"jpeg grey", BytesSalvos(cinza, "JPEG"), "a.jpg", {"jpeg", 8, 1, false, false, false, true}, 50, 400},
        {"jpeg progressive", Progressivo(grad), "a.jpg", {"jpeg", 8, 3, false, true, false, true}, 100, 400},
        {"jpeg progressive, arithmetic",
         JpegDeVarreduras(true, 3, 16),
         "a.jpg",
         {"jpeg", 8, 1, false, true, true, true},
         71,
         71},
        {"jpeg progressive, Huffman",
         JpegDeVarreduras(false, 3, 16),
         "a.jpg",
         {"jpeg", 8, 1, false, true, false, true},
         71,
         71},
        {"jpeg of 16 KB of APP1 before its frame",
         jpeg.left(2) + app + jpeg.mid(2),
         "a.jpg",
         {"jpeg", 8, 3, false, false, false, true},
         100 + app.size(),
         400 + app.size()},
        {"tiff 16-bit RGBA deflate",
         BytesImagemSom(F::Tiff16Deflate, 16),
         "a.tif",
         {"tiff", 16, 4, false, false, false, true},
         6 + 12 * 12,
         6 + 12 * 12 + 64},
        {"tiff 16-bit RGBA LZW",
         BytesImagemSom(F::Tiff16Lzw, 16),
         "a.tif",
         {"tiff", 16, 4, false, false, false, true},
         100,
         400},
        {"tiff 16-bit RGBA plain",
         BytesSalvos(rgba64, "TIFF"),
         "a.tif",
         {"tiff", 16, 4, false, false, false, false},
         100,
         400},
        {"tiff of 4,000 unknown tags",
         TiffDeEtiquetas(4000),
         "a.tif",
         {"tiff", 8, 3, false, false, false, false},
         4000 * 12,
         4000 * 12 + 400},
        {"bmp 24-bit", BytesSalvos(grad, "BMP"), "a.bmp", {"bmp", 8, 3, false, false, false, false}, 54, 54},
        {"bmp 8-bit run-length encoded", BmpRle8(), "a.bmp", {"bmp", 8, 1, false, false, false, true}, 62, 62},
        {"gif", GifTela(40, 30, 3, 4), "a.gif", {"gif", 8, 1, false, false, false, true}, 19, 19},
        {"gif interlaced",
         BytesImagemSom(F::GifEntrelacado, 16),
         "a.gif",
         {"gif", 8, 1, true, false, false, true},
         13 + 768,
         13 + 768},
        {"tga 32-bit", BytesImagemSom(F::Tga32, 16), "a.tga", {"tga", 8, 4, false, false, false, false}, 18, 18},
        {"tga run-length encoded", rle.Bytes(), "a.tga", {"tga", 8, 3, false, false, false, true}, 18, 18, false},
        {"tga grey", tgaCinza.Bytes(), "a.tga", {"tga", 8, 1, false, false, false, false}, 18, 18, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        ImagemJulgada j;
        ASSERT_TRUE(JulgarImagem(Dados(c.bytes), c.bytes.size(), c.nome, 0, j));
        // Qt reads what the header describes.
        QImage lida;
        if (c.qtLe) {
            ASSERT_TRUE(lida.loadFromData(j.formato == "png" ? j.png : c.bytes, j.formato.constData()));
            EXPECT_EQ(lida.size(), j.tamanho);
        }
        EXPECT_EQ(j.formato, c.forma.formato);
        EXPECT_EQ(j.bitsAmostra, c.forma.bits);
        EXPECT_EQ(j.amostras, c.forma.amostras);
        EXPECT_EQ(j.entrelacada, c.forma.entrelacada);
        EXPECT_EQ(j.progressiva, c.forma.progressiva);
        EXPECT_EQ(j.aritmetica, c.forma.aritmetica);
        EXPECT_EQ(j.comprimida, c.forma.comprimida);
        EXPECT_GE(j.bytesMetadados, c.minMetadados);
        EXPECT_LE(j.bytesMetadados, c.maxMetadados);
    }
}

// The budget grows with each thing that makes a decode cost more, and every picture's budget
// at a number of pixels is within the largest of that many.
TEST(CustoImagem, TheBudgetGrowsWithWhatTheDecodeCostsAndTheLargestBoundsEveryForm) {
    const Forma png8{"png", 8, 3, false, false, false, true};
    Forma png16 = png8, pngRgba = png8, adam7 = png8;
    png16.bits = 16;
    pngRgba.amostras = 4;
    adam7.entrelacada = true;
    const Forma jpeg{"jpeg", 8, 3, false, false, false, true};
    Forma progressivo = jpeg, aritmetico = jpeg, cinza = jpeg;
    progressivo.progressiva = true;
    aritmetico.aritmetica = true;
    cinza.amostras = 1;
    const Forma tiff{"tiff", 8, 3, false, false, false, false};
    Forma tiffComp = tiff, tiff16 = tiff;
    tiffComp.comprimida = true;
    tiff16.bits = 16;
    const Forma gif{"gif", 8, 1, false, false, false, true};
    Forma gifEntrelacado = gif;
    gifEntrelacado.entrelacada = true;
    const Forma tga{"tga", 8, 3, false, false, false, false};
    Forma tga32 = tga;
    tga32.amostras = 4;
    const Forma bmp{"bmp", 8, 3, false, false, false, false};
    Forma bmp32 = bmp;
    bmp32.amostras = 4;
    struct Caso {
        const char* caso;
        ImagemJulgada menor, maior;
    };
    const Caso casos[] = {
        {"pixels", Julgada(png8, 256, 256), Julgada(png8, 3872, 3872)},
        {"16-bit samples", Julgada(png8, 2000, 2000), Julgada(png16, 2000, 2000)},
        {"alpha", Julgada(png8, 2000, 2000), Julgada(pngRgba, 2000, 2000)},
        {"Adam7", Julgada(png8, 2000, 2000), Julgada(adam7, 2000, 2000)},
        {"progressive scans", Julgada(jpeg, 2000, 2000), Julgada(progressivo, 2000, 2000)},
        {"arithmetic coding", Julgada(jpeg, 2000, 2000), Julgada(aritmetico, 2000, 2000)},
        {"jpeg colour", Julgada(cinza, 2000, 2000), Julgada(jpeg, 2000, 2000)},
        {"tiff compression", Julgada(tiff, 2000, 2000), Julgada(tiffComp, 2000, 2000)},
        {"tiff 16-bit", Julgada(tiff, 2000, 2000), Julgada(tiff16, 2000, 2000)},
        {"gif interlaced", Julgada(gif, 2000, 2000), Julgada(gifEntrelacado, 2000, 2000)},
        {"tga alpha", Julgada(tga, 2000, 2000), Julgada(tga32, 2000, 2000)},
        {"bmp alpha", Julgada(bmp, 2000, 2000), Julgada(bmp32, 2000, 2000)},
        {"metadata", Julgada(jpeg, 256, 256), Julgada(jpeg, 256, 256, 16 << 20)},
        {"reduced into a box", Julgada(tiff16, 2000, 2000), Reduzida(Julgada(tiff16, 2000, 2000))},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_LT(OrcamentoCpuImagemMs(c.menor), OrcamentoCpuImagemMs(c.maior));
    }
    // A small picture's whole budget is a small fraction of a second, the largest picture's
    // a few seconds.
    EXPECT_LT(kOrcamentoCpuFixoMs + OrcamentoCpuImagemMs(Julgada(progressivo, 256, 256)), 200);
    EXPECT_LT(kOrcamentoCpuFixoMs + OrcamentoCpuImagemMs(Julgada(tiff, 1, 1)), 200);
    EXPECT_LT(OrcamentoCpuMaximoMs(kMaxPixelsImagem), 60000);
    // Every form, depth and flag at the pixel bound, with the most metadata a file holds.
    const int64_t maximo = OrcamentoCpuMaximoMs(kMaxPixelsImagem);
    EXPECT_LT(maximo, OrcamentoCpuMaximoMs(0));
    EXPECT_LT(OrcamentoCpuMaximoMs(256 * 256), maximo);
    for (const char* formato : {"png", "jpeg", "tiff", "bmp", "gif", "tga"})
        for (int bits : {1, 8, 16, 32})
            for (int amostras = 1; amostras <= 4; ++amostras)
                for (int flags = 0; flags < 32; ++flags)
                    for (QSize tamanho : {QSize(3872, 3872), QSize(5000, 3000), QSize(32767, 457)}) {
                        // PNG's samples have 16 bits at the most.
                        if (bits == 32 && QByteArray(formato) == "png") continue;
                        Forma f{formato,         bits,           amostras, bool(flags & 1), bool(flags & 2),
                                bool(flags & 4), bool(flags & 8)};
                        ImagemJulgada j = Julgada(f, tamanho.width(), tamanho.height(), kMaxBytesAlemPixels);
                        j.reduzida = (flags & 16) != 0;
                        EXPECT_LE(OrcamentoCpuImagemMs(j), maximo)
                            << formato << " " << bits << " " << amostras << " " << flags;
                    }
}

// A small picture whose body costs many times a sound one of its size, within the bound of its
// file and judged within its budget at the least: its header is sound, its budget a small
// fraction of a second, and the read is stopped (Qt alone would read it after half a second).
TEST(CustoImagem, ASmallPictureWithACostlyBodyIsStoppedByItsSmallBudget) {
    struct Caso {
        const char* caso;
        QByteArray bytes;
    };
    const Caso casos[] = {
        {"30,000 empty scans, arithmetic", teste::JpegDeVarreduras(true, 30000, 256)},
    };
    QTemporaryDir dir;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        ImagemJulgada j;
        ASSERT_TRUE(JulgarImagem(Dados(c.bytes), c.bytes.size(), "a.jpg", kMaxPixelsImagem, j));
        EXPECT_LT(kOrcamentoCpuFixoMs + OrcamentoCpuImagemMs(j), 200);
        QFile f(dir.filePath("a.jpg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(c.bytes), c.bytes.size());
        f.close();
        QImage img;
        EXPECT_FALSE(LerImagemArquivo(f.fileName(), img, kMaxPixelsImagem));
    }
}

class ImagemSomTeste : public ::testing::TestWithParam<teste::ImagemSom> {};

// Each costly form at the pixel bound through the one reader: whole, and reduced into a report's
// box. The budget counts CPU, so a quiet machine proves each form's share; the 8-bit PNG, whose
// share is the smallest beside the walk of its file, is read with every core busy (the wall and
// stall limits of a busy machine).
TEST_P(ImagemSomTeste, ReadsWithinItsBudgetThe8BitPngWithEveryCoreBusy) {
    const QString caminho = teste::ArquivoImagemSom(GetParam().forma);
    ASSERT_FALSE(caminho.isEmpty());
    std::optional<teste::NucleosOcupados> ocupados;
    if (GetParam().forma == teste::FormaSom::Png8Rgb) ocupados.emplace();
    ComoLerImagem inteira, laudo;
    inteira.maxPixels = laudo.maxPixels = kMaxPixelsImagem;
    const int lado = int(MaxComprimentoTexto);
    laudo.reduzirAte = laudo.caber = QSize(lado, lado);
    // Each read's own budget, told when the read fails: spent (at or below 0) or not.
    OrcamentoImagem orcamentoInteira, orcamentoLaudo;
    inteira.orcamento = &orcamentoInteira;
    laudo.orcamento = &orcamentoLaudo;
    QImage img;
    ASSERT_TRUE(LerImagem(caminho, img, inteira)) << "budget left: " << orcamentoInteira.restanteNs / 1000000 << " ms";
    EXPECT_EQ(img.size(), QSize(teste::kLadoImagemSom, teste::kLadoImagemSom));
    img = QImage();
    ASSERT_TRUE(LerImagem(caminho, img, laudo)) << "budget left: " << orcamentoLaudo.restanteNs / 1000000 << " ms";
    EXPECT_EQ(img.size(), QSize(lado, lado));
}

INSTANTIATE_TEST_SUITE_P(NoLimite, ImagemSomTeste, ::testing::ValuesIn(teste::FormasSom()),
                         [](const auto& info) { return std::string(info.param.caso); });
