// Picture files judged by their header before Qt decodes them: only the program's types, each
// bounded by what its pixels can need, a PNG's kept chunks one of each, a colour profile by
// what it inflates to, a GIF by its screen.
#include "fixtures/bmp_files.h"
#include "fixtures/imagens_custo.h"
#include "fixtures/imagens_hostis.h"
#include "fixtures/imagens_som.h"
#include "fixtures/jpeg_files.h"
#include "fixtures/jpeg_progressivo.h"
#include "fixtures/png_files.h"
#include "fixtures/tga_files.h"
#include "platform/pictures/julgar_imagem.h"
#include "platform/pictures/leitor_imagem.h"
#include "platform/pictures/picbuf.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

using namespace lumeno;

namespace {

const uchar* Dados(const QByteArray& b) { return reinterpret_cast<const uchar*>(b.constData()); }

// The types of the chunks a PNG's bytes hold, in order.
QStringList TiposPng(const QByteArray& png) {
    QStringList r;
    for (const QByteArray& c : teste::ChunksPng(png)) r << QString::fromLatin1(c.mid(4, 4));
    return r;
}

class ImagemHostilTeste : public ::testing::TestWithParam<teste::ImagemHostil> {
protected:
    QTemporaryDir dir;
};

}  // namespace

// Each hostile file through the one reader, as the image window and the picture objects read
// it and judged in place (mapped): refused, or read at the size its header gives, which is
// the size Qt decodes. One the program's bound of pixels refuses is read with that bound only
// (decoding it whole would take seconds), its size still told.
TEST_P(ImagemHostilTeste, IsRefusedOrReadAtTheSizeItsHeaderGives) {
    const teste::ImagemHostil& h = GetParam();
    const QString caminho = dir.filePath(h.nome);
    ASSERT_TRUE(teste::EscreverImagemHostil(h, caminho));
    const bool legivel = !h.tamanho.isEmpty();
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const uchar* mapa = f.map(0, f.size());
    ASSERT_NE(mapa, nullptr);
    ImagemJulgada j;
    EXPECT_EQ(JulgarImagem(mapa, f.size(), h.nome, 0, j), legivel);
    if (legivel) EXPECT_EQ(j.tamanho, h.tamanho);
    f.unmap(const_cast<uchar*>(mapa));
    ComoLerImagem como;
    como.maxPixels = kMaxPixelsImagem;
    QImage img;
    QSize original;
    EXPECT_EQ(LerImagem(caminho, img, como, &original), legivel && !h.refusadaComLimite);
    if (legivel) EXPECT_EQ(original, h.tamanho);
    if (legivel && h.refusadaComLimite) return;
    ASSERT_EQ(LerImagem(caminho, img, {}, &original), legivel);
    EXPECT_EQ(img.size(), legivel ? h.tamanho : QSize(0, 0));
    if (legivel) {
        EXPECT_EQ(original, h.tamanho);
        EXPECT_TRUE(img.textKeys().isEmpty());
    }
    Picbuf p;
    p.Filename = caminho;
    EXPECT_EQ(p.Load(), legivel);
    ImagemEdit e;
    EXPECT_EQ(e.Carregar(caminho), legivel);
}

INSTANTIATE_TEST_SUITE_P(Hostis, ImagemHostilTeste, ::testing::ValuesIn(teste::ImagensHostis()),
                         [](const auto& info) { return std::string(info.param.caso); });

// Of a PNG, one of each kept chunk goes to Qt (the first), however often it appears; a colour
// profile inflating past its bound is dropped, a later one never taken in its place, while a
// real profile is kept and read.
TEST(JulgarImagem, APngKeepsTheFirstOfEachChunkAndAProfileThatInflatesWithinItsBound) {
    using namespace teste;
    const QByteArray gama("\x00\x00\xB1\x8F", 4);  // 1/2.2
    const QImage grad = GradientePng(40, 30);
    QImage comPerfil = grad;
    comPerfil.setColorSpace(QColorSpace::DisplayP3);
    QByteArray perfilReal;
    for (const QByteArray& c : ChunksPng(teste::BytesSalvos(comPerfil, "PNG")))
        if (c.mid(4, 4) == "iCCP") perfilReal = c;
    ASSERT_FALSE(perfilReal.isEmpty());
    QList<QByteArray> muitos;
    for (int i = 0; i < 1000; ++i)
        muitos << ChunkPng("gAMA", gama) << ChunkPng("pHYs", QByteArray(9, '\x01'))
               << ChunkPng("sRGB", QByteArray(1, '\0'));
    struct Caso {
        const char* caso;
        QByteArray png;
        QStringList mantidos;  // the chunks between IHDR and the image data (Qt writes a pHYs of its own)
        bool espacoCor;  // Qt reads a colour space from what is kept
    };
    const Caso casos[] = {
        {"a thousand of three chunks", PngComChunks(grad, muitos), {"gAMA", "pHYs", "sRGB"}, true},
        {"a gamma longer than its 4 bytes first", PngComChunks(grad, {ChunkPng("gAMA", QByteArray(5000, 'g')),
                                                                    ChunkPng("gAMA", gama)}),
         {"pHYs"}, false},
        {"a profile inflating to 7.9 MB", PngComChunks(grad, {ChunkPerfil(7900 * 1024), perfilReal}), {"pHYs"}, false},
        {"a profile inflating to one byte past the bound", PngComChunks(grad, {ChunkPerfil(kMaxBytesPerfilPng + 1)}),
         {"pHYs"}, false},
        {"a profile cut short", PngComChunks(grad, {ChunkPng("iCCP", ChunkPerfil(400000).mid(8, 40))}), {"pHYs"}, false},
        {"a real profile, twice", PngComChunks(grad, {perfilReal, perfilReal}), {"iCCP", "pHYs"}, true},
        {"a profile inflating to the bound", PngComChunks(grad, {ChunkPerfil(kMaxBytesPerfilPng)}), {"iCCP", "pHYs"},
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        ImagemJulgada j;
        ASSERT_TRUE(JulgarImagem(Dados(c.png), c.png.size(), "p.png", 0, j));
        EXPECT_EQ(j.formato, "png");
        EXPECT_EQ(j.tamanho, QSize(40, 30));
        QStringList tipos = TiposPng(j.png);
        tipos.removeAll("IDAT");
        EXPECT_EQ(tipos, QStringList{"IHDR"} + c.mantidos + QStringList{"IEND"});
        QImage lida;
        ASSERT_TRUE(lida.loadFromData(j.png, "PNG"));
        EXPECT_EQ(lida.colorSpace().isValid(), c.espacoCor);
        if (c.mantidos.contains("iCCP") && c.espacoCor) EXPECT_EQ(lida.colorSpace(), comPerfil.colorSpace());
    }
}

// Only the program's picture types are known, by their content (TGA by its name or footer),
// each with the Qt format it is decoded with and the size of the picture decoded.
TEST(JulgarImagem, OnlyTheProgramsTypesAreKnownWithTheSizeQtDecodes) {
    const QImage grad = teste::GradientePng(40, 30);
    QImage cinza16(20, 10, QImage::Format_Grayscale16);
    cinza16.fill(1234);
    QImage perfil = grad;
    perfil.setColorSpace(QColorSpace::SRgb);
    const QByteArray tga = BytesTga(grad);
    struct Caso {
        const char* nome;
        QByteArray bytes;
        QByteArray formato;  // empty: refused
        QSize tamanho;
    };
    const Caso casos[] = {
        {"a.bmp", teste::BytesSalvos(grad, "BMP"), "bmp", {40, 30}},
        {"a.dib", teste::BytesSalvos(grad, "BMP"), "bmp", {40, 30}},
        {"bmp_de_baixo_para_cima.bmp", teste::BytesSalvos(grad.mirrored(), "BMP"), "bmp", {40, 30}},
        {"a.jpg", teste::BytesSalvos(grad, "JPEG"), "jpeg", {40, 30}},
        {"jpeg_sem_extensao", teste::BytesSalvos(grad, "JPEG"), "jpeg", {40, 30}},
        {"a.png", teste::BytesSalvos(perfil, "PNG"), "png", {40, 30}},
        {"a.gif", teste::GifTela(40, 30, 3, 4), "gif", {40, 30}},
        {"a.tif", teste::BytesSalvos(grad, "TIFF"), "tiff", {40, 30}},
        {"cinza16.tif", teste::BytesSalvos(cinza16, "TIFF"), "tiff", {20, 10}},
        {"a.tga", tga, "tga", {40, 30}},
        {"tga_com_rodape.img", tga, "tga", {40, 30}},
        {"tga_sem_rodape.img", tga.left(tga.size() - 26), {}, {}},
        {"a.ico", teste::BytesSalvos(grad, "ICO"), {}, {}},
        {"a.webp", teste::BytesSalvos(grad, "WEBP"), {}, {}},
        {"a.pbm", teste::BytesSalvos(grad, "PBM"), {}, {}},
        {"a.xbm", teste::BytesSalvos(grad, "XBM"), {}, {}},
        {"a.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'/>", {}, {}},
        {"jpeg_sem_fim.jpg", teste::BytesSalvos(grad, "JPEG").chopped(2), {}, {40, 30}},
        {"jpeg_sem_quadro.jpg", QByteArray("\xFF\xD8\xFF\xE0\x00\x04xx\xFF\xD9", 10), {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_FALSE(c.bytes.isEmpty());
        ImagemJulgada j;
        ASSERT_EQ(JulgarImagem(Dados(c.bytes), c.bytes.size(), c.nome, 0, j), !c.formato.isEmpty());
        EXPECT_EQ(j.tamanho, c.tamanho);
        if (c.formato.isEmpty()) continue;
        EXPECT_EQ(j.formato, c.formato);
        EXPECT_EQ(j.png.isEmpty(), c.formato != "png");
        // The picture Qt decodes by that format alone is that size (a TGA is decoded by the
        // worker's own decoder).
        QByteArray b = c.formato == "png" ? j.png : c.bytes;
        QBuffer buf(&b);
        buf.open(QIODevice::ReadOnly);
        QImageReader r(&buf, c.formato);
        r.setAutoDetectImageFormat(false);
        if (c.formato != "tga") EXPECT_EQ(r.read().size(), c.tamanho) << r.errorString().toStdString();
        // And the one reader reads it so.
        QTemporaryDir dir;
        QFile f(dir.filePath(c.nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        QImage img;
        EXPECT_TRUE(LerImagemArquivo(f.fileName(), img, kMaxPixelsImagem));
        EXPECT_EQ(img.size(), c.tamanho);
    }
}

// A file is bounded by its pixels: a generous multiple of their bytes and kMaxBytesAlemPixels
// of metadata; a JPEG's bytes after its frame header by that multiple and
// kMaxBytesJpegAposQuadro, however many segments come before it. A JPEG with far more APP
// segments than a camera writes still reads; one of a refinement scan repeated is refused
// before any decoder reads it.
TEST(JulgarImagem, AFileLargerThanItsPixelsCanNeedIsRefused) {
    const QImage grad = teste::GradientePng(40, 30);
    const QByteArray jpeg = teste::BytesSalvos(grad, "JPEG");
    // APP1 segments of 64 KB each (EXIF and thumbnails), 16 MB of them before the frame: many
    // more cost Qt's reader more CPU than a loaded machine gives a picture.
    QByteArray grande = jpeg.left(2);
    const QByteArray app = QByteArray("\xFF\xE1\xFF\xFF", 4) + QByteArray(0xFFFF - 2, 'e');
    while (grande.size() + app.size() < 16 * 1024 * 1024) grande += app;
    grande += jpeg.mid(2);
    // The first byte after a JPEG's frame header (Qt writes a baseline frame).
    const auto aposQuadro = [](const QByteArray& b) {
        const qsizetype sof = b.indexOf(QByteArray("\xFF\xC0", 2));
        return int64_t(sof + 2 + (uchar(b[sof + 2]) << 8 | uchar(b[sof + 3])));
    };
    const int64_t pixels = 4 * 40 * 30 * 3;
    struct Caso {
        const char* caso;
        QByteArray bytes;
        int64_t tamanhoArquivo;
        bool lido;
    };
    const Caso casos[] = {
        {"16 MB of APP segments", grande, 0, true},
        {"16 MB of APP segments and a JPEG within its bound", grande,
         aposQuadro(grande) + pixels + kMaxBytesJpegAposQuadro, true},
        {"a JPEG past its bound", jpeg, aposQuadro(jpeg) + pixels + kMaxBytesJpegAposQuadro + 1, false},
        {"a JPEG within its bound", jpeg, aposQuadro(jpeg) + pixels + kMaxBytesJpegAposQuadro, true},
        {"a JPEG past the bound of files", jpeg, pixels + kMaxBytesAlemPixels + 1, false},
        {"256 x 256 pixels of a refinement scan repeated to 60 MB", teste::JpegDeRefinamentos(256, 60 << 20), 0, false},
    };
    QTemporaryDir dir;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        teste::ImagemHostil h{"", "a.jpg", c.bytes, c.tamanhoArquivo, "\xFF\xD9"};
        ASSERT_TRUE(teste::EscreverImagemHostil(h, dir.filePath("a.jpg")));
        QFile f(dir.filePath("a.jpg"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const uchar* mapa = f.map(0, f.size());
        ASSERT_NE(mapa, nullptr);
        ImagemJulgada j;
        EXPECT_EQ(JulgarImagem(mapa, f.size(), "a.jpg", 0, j), c.lido);
        f.unmap(const_cast<uchar*>(mapa));
        QImage img;
        EXPECT_EQ(LerImagemArquivo(dir.filePath("a.jpg"), img), c.lido);
        if (c.lido) EXPECT_EQ(img.size(), QSize(40, 30));
    }
}

// An uncompressed BMP is sound only with its rows whole from its pixel offset (from the end of
// its headers and colour table when the offset points before them, where the decoder reads on),
// whatever its header's form; a run-length one may end its codes early.
TEST(JulgarImagem, AnUncompressedBmpHoldsItsRowsWhole) {
    QImage paleta(5, 3, QImage::Format_Indexed8);
    paleta.setColorTable({qRgb(0, 0, 0), qRgb(200, 100, 50)});
    paleta.fill(1u);
    const QByteArray b24 = teste::BmpDe(teste::GradientePng(5, 3), 24).Bytes();
    const QByteArray b8 = teste::BmpDe(paleta, 8).Bytes();
    QByteArray semDeslocamento = b8;
    semDeslocamento.replace(10, 4, QByteArray(4, '\0'));
    // The core (OS/2) header: 12 bytes of 16-bit sides, no colour table at 24 bits.
    const QByteArray nucleo =
        QByteArray("BM\x32\0\0\0\0\0\0\0\x1A\0\0\0\x0C\0\0\0\x03\0\x02\0\x01\0\x18\0", 26) + QByteArray(2 * 12, '\x40');
    teste::Bmp rle;
    rle.largura = 300;
    rle.altura = 200;
    rle.bits = 8;
    rle.compressao = 1;
    rle.paleta = paleta.colorTable();
    rle.pixels = QByteArray("\x00\x01", 2);
    struct Caso {
        const char* caso;
        QByteArray bytes;
    };
    const Caso casos[] = {
        {"24 bits", b24}, {"8 bits", b8}, {"its offset 0", semDeslocamento}, {"a core header", nucleo}};
    for (const Caso& c : casos)
        for (const int falta : {0, 1}) {
            SCOPED_TRACE(testing::Message() << c.caso << ", short by " << falta);
            const QByteArray b = c.bytes.chopped(falta);
            ImagemJulgada j;
            EXPECT_EQ(JulgarImagem(Dados(b), b.size(), "a.bmp", 0, j), falta == 0);
        }
    const QByteArray bytesRle = rle.Bytes();
    ImagemJulgada j;
    EXPECT_TRUE(JulgarImagem(Dados(bytesRle), bytesRle.size(), "a.bmp", 0, j));
}

// The TGA files of the reader's tests are judged as the reader reads them.
TEST(JulgarImagem, TheTestsTgaFilesAreJudgedAsTheReaderReadsThem) {
    for (const teste::CasoTga& c : teste::CasosTga()) {
        SCOPED_TRACE(c.nome);
        ImagemJulgada j;
        const bool julgada = JulgarImagem(Dados(c.bytes), c.bytes.size(), c.nome, 0, j);
        EXPECT_EQ(julgada, !c.tamanho.isEmpty());
        if (julgada) EXPECT_EQ(j.tamanho, c.tamanho);
    }
}

// Every prefix of 0 to 40 bytes of a sound PNG (and of the other types' files, a GIF's up to its
// first frame's descriptor), judged from a buffer of exactly its length: refused, nothing read
// past its end (the sanitizers' builds see any byte read after it).
TEST(JulgarImagem, FilesCutWithinTheirFirstFortyBytesAreRefusedFromAnExactBuffer) {
    const QImage grad = teste::GradientePng(40, 30);
    struct Caso {
        QByteArray bytes;
        qsizetype refusadosAte;  // a GIF is judged by its screen and first frame's descriptor alone
    };
    const Caso casos[] = {{teste::BytesSalvos(grad, "PNG"), 40},  {teste::BytesSalvos(grad, "JPEG"), 40},
                          {teste::BytesSalvos(grad, "BMP"), 40},  {teste::GifTela(40, 30, 3, 4), 28},
                          {teste::BytesSalvos(grad, "TIFF"), 40}, {BytesTga(grad), 40}};
    for (const Caso& c : casos)
        for (qsizetype n = 0; n <= 40; ++n) {
            SCOPED_TRACE(c.bytes.left(4).toStdString() + " of " + std::to_string(n) + " bytes");
            const std::unique_ptr<uchar[]> exato(new uchar[size_t(std::max<qsizetype>(n, 1))]);
            std::memcpy(exato.get(), c.bytes.constData(), size_t(n));
            ImagemJulgada j;
            const bool julgada = JulgarImagem(exato.get(), n, "a.tga", 0, j);
            if (n <= c.refusadosAte) EXPECT_FALSE(julgada);
        }
}

// The budget is told as soon as a PNG's header gives its size and form, before its chunks are
// walked, and its part grows with the file's bytes, never with how many chunks hold them.
TEST(JulgarImagem, APngsPartIsToldBeforeItsChunksAndFollowsItsBytesNotItsChunks) {
    struct Dito {
        bool dito = false;
        ImagemJulgada j;
    };
    const QImage grad = teste::GradientePng(40, 30);
    const QByteArray png = teste::BytesSalvos(grad, "PNG");
    // The same picture in data chunks of 8 bytes, and cut after its header.
    QByteArray dados;
    for (const QByteArray& c : teste::ChunksPng(png))
        if (c.mid(4, 4) == "IDAT") dados += c.mid(8, c.size() - 12);
    QByteArray miuda = png.left(8 + 25);
    for (qsizetype i = 0; i < dados.size(); i += 8) miuda += teste::ChunkPng("IDAT", dados.mid(i, 8));
    miuda += teste::ChunkPng("IEND", {});
    const auto julgar = [](const QByteArray& b, Dito& d) {
        ImagemJulgada j;
        const bool ok = JulgarImagem(
            Dados(b), b.size(), "a.png", 0, j,
            [](void* c, const ImagemJulgada& jj) {
                auto* dd = static_cast<Dito*>(c);
                dd->dito = true;
                dd->j = jj;
            },
            &d);
        return ok;
    };
    Dito inteira, emMiudos, soCabecalho;
    ASSERT_TRUE(julgar(png, inteira));
    ASSERT_TRUE(julgar(miuda, emMiudos));
    // Told from the header alone: a file holding nothing after it is told, then refused.
    EXPECT_FALSE(julgar(png.left(8 + 25), soCabecalho));
    ASSERT_TRUE(inteira.dito && emMiudos.dito && soCabecalho.dito);
    EXPECT_EQ(soCabecalho.j.tamanho, QSize(40, 30));
    // Many times the chunks for a few more bytes: the part grows by those bytes alone, and a
    // large file's part by its bytes.
    const int64_t porByte = OrcamentoCpuImagemMs(emMiudos.j) - OrcamentoCpuImagemMs(inteira.j);
    EXPECT_LE(porByte, 1 + (miuda.size() - png.size()) * 12 / 1000000);
    ImagemJulgada grande = inteira.j;
    grande.bytesArquivo = 120LL << 20;
    EXPECT_GT(OrcamentoCpuImagemMs(grande), OrcamentoCpuImagemMs(inteira.j) + 1000);
}

// A JPEG whose scans cost the decoder, at the least, more than the most its read may spend is
// refused by its judge, unread: by the reader too, without a stop (the worker that refused it
// reads on). Sound progressive JPEGs, of the encoder's default script and of 570 scans of
// successive bits, small and at the pixel bound, are judged and read; a picture whose scans
// cost less at the least is left to its budget.
TEST(JulgarImagem, AJpegWhoseScansCostPastItsBudgetAtTheLeastIsRefusedUnread) {
    using teste::ScriptJpeg;
    const QImage pequena = teste::GradientePng(256, 256);
    const QImage noLimite = teste::GradientePng(teste::kLadoImagemSom, teste::kLadoImagemSom);
    enum Leitura { Lida, Recusada, NaoLida };
    struct Caso {
        const char* caso;
        QByteArray bytes;
        bool julgada;
        Leitura leitura;
    };
    const Caso casos[] = {
        {"the encoder's default script", teste::JpegProgressivo(pequena, ScriptJpeg::Padrao), true, Lida},
        {"570 scans of successive bits", teste::JpegProgressivo(pequena, ScriptJpeg::Aproximacoes), true, Lida},
        {"the encoder's default script at the pixel bound", teste::JpegProgressivo(noLimite, ScriptJpeg::Padrao), true,
         NaoLida},
        {"570 scans of successive bits at the pixel bound", teste::JpegProgressivo(noLimite, ScriptJpeg::Aproximacoes),
         true, NaoLida},
        {"100,000 empty scans", teste::JpegDeVarreduras(false, 100000, 256), false, Recusada},
        {"100,000 empty scans, arithmetic", teste::JpegDeVarreduras(true, 100000, 256), false, Recusada},
        {"50,000 empty scans of 2048 x 2048", teste::JpegDeVarreduras(false, 50000, 2048), false, Recusada},
        {"30,000 empty scans restarting at each block", teste::JpegDeVarreduras(false, 30000, 256, 1), false, Recusada},
        // Their least costs are within the budget: its CPU tells.
        {"30,000 empty scans", teste::JpegDeVarreduras(false, 30000, 256), true, NaoLida},
        {"a refinement scan repeated to 1700 KB", teste::JpegDeRefinamentos(256, 1700 << 10), true, NaoLida},
    };
    QTemporaryDir dir;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        ImagemJulgada j;
        EXPECT_EQ(JulgarImagem(Dados(c.bytes), c.bytes.size(), "a.jpg", kMaxPixelsImagem, j), c.julgada);
        if (c.leitura == NaoLida) continue;
        QFile f(dir.filePath("a.jpg"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(c.bytes), c.bytes.size());
        f.close();
        const int antes = LeitorImagens::DoPrograma().Pid();
        QImage img;
        EXPECT_EQ(LerImagemArquivo(f.fileName(), img), c.leitura == Lida);
        if (c.leitura == Lida) EXPECT_EQ(img.size(), QSize(256, 256));
        if (c.leitura == Recusada) EXPECT_EQ(LeitorImagens::DoPrograma().Pid(), antes) << "the worker was stopped";
    }
}
