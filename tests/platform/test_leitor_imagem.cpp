// The picture worker: pictures read through it are those decoded in the process, and a worker
// that crashes, spins, asks for too much memory, answers garbage or cannot be found gives the
// damaged picture, never a hang, and the next picture a new worker; it ends with its program.
#include "fixtures/child_station.h"
#include "fixtures/jpeg_files.h"
#include "fixtures/png_files.h"
#include "platform/pictures/leitor_imagem.h"
#include "platform/pictures/picbuf.h"

#include <QColorSpace>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace lumeno;


namespace {

using teste::JpegDeVarreduras;

void Gravar(const QString& caminho, const QByteArray& b) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(b), b.size());
}

// Whether the process has ended (gone, or a zombie no one reaps).
bool Terminou(int pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return true;
    const QByteArray s = f.readAll();
    const qsizetype fim = s.lastIndexOf(')');
    return fim < 0 || s.mid(fim + 2, 1) == "Z" || s.mid(fim + 2, 1) == "X";
}

bool TerminaEm(int pid, int ms) {
    QElapsedTimer t;
    t.start();
    while (!Terminou(pid)) {
        if (t.elapsed() > ms) return false;
        ::usleep(10000);
    }
    return true;
}

int64_t MemoriaResidente() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return f.readAll().split(' ').value(1).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

class LeitorImagensTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(teste::GradientePng(64, 48).save(Caminho("boa.png"), "PNG"));
    }
    void TearDown() override {
        ::unsetenv("LUMENO_IMAGENS_ENSAIO");
        OrcamentoImagemTesteMs = 0;
        ExecutavelImagensTeste.clear();
        EncerrarLeitorImagens();
    }
    QString Caminho(const QString& nome) const { return dir.filePath(nome); }
    // The next worker started does what ensaio says before each picture.
    static void Ensaio(const char* ensaio) {
        EncerrarLeitorImagens();
        if (ensaio) ::setenv("LUMENO_IMAGENS_ENSAIO", ensaio, 1);
        else ::unsetenv("LUMENO_IMAGENS_ENSAIO");
    }
    // The good picture, read by a worker (a new one when the last failed).
    void LeABoa() {
        QImage img;
        EXPECT_TRUE(LerImagemArquivo(Caminho("boa.png"), img));
        EXPECT_EQ(img.size(), QSize(64, 48));
        EXPECT_GT(PidLeitorImagens(), 0);
    }
    QTemporaryDir dir;
};

QImage Paleta(int w, int h) {
    QImage img(w, h, QImage::Format_Indexed8);
    QList<QRgb> tab;
    for (int i = 0; i < 256; ++i) tab << qRgb(i, 255 - i, (i * 7) & 0xFF);
    img.setColorTable(tab);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, uint((x * 3 + y * 5) & 0xFF));
    return img;
}

}  // namespace

// Every kind of picture comes back with the pixels, format, colours, resolution, offset, colour
// space and size an in-process decode gives, whole or reduced, from one worker kept alive.
TEST_F(LeitorImagensTeste, PicturesMatchAnInProcessDecode) {
    QImage grad = teste::GradientePng(301, 203);
    grad.setDotsPerMeterX(3937);
    grad.setDotsPerMeterY(2000);
    QImage alfa = grad.convertToFormat(QImage::Format_ARGB32);
    alfa.setPixel(5, 5, qRgba(10, 20, 30, 40));
    QImage cinza = grad.convertToFormat(QImage::Format_Grayscale8);
    QImage p3 = grad;
    p3.setColorSpace(QColorSpace::DisplayP3);
    QImage gama = grad;
    gama.setColorSpace(QColorSpace(QColorSpace::Primaries::AdobeRgb, 1.8f));
    QImage mono = grad.convertToFormat(QImage::Format_Mono);
    QImage fundo16 = grad.convertToFormat(QImage::Format_RGBA64);
    struct Caso {
        const char* nome;
        QImage img;
        const char* formato;
    };
    const Caso casos[] = {
        {"a.bmp", grad, "BMP"},       {"a.jpg", grad, "JPEG"},        {"p3.jpg", p3, "JPEG"},
        {"a.png", grad, "PNG"},       {"alfa.png", alfa, "PNG"},      {"cinza.png", cinza, "PNG"},
        {"gama.png", gama, "PNG"},    {"paleta.png", Paleta(97, 61), "PNG"},
        {"paleta.bmp", Paleta(97, 61), "BMP"}, {"mono.bmp", mono, "BMP"}, {"a.gif", Paleta(50, 40), "GIF"},
        {"a.tif", grad, "TIFF"},      {"alfa.tif", alfa, "TIFF"},     {"16.png", fundo16, "PNG"},
    };
    int pid = 0;
    for (const Caso& c : casos) {
        const QString arq = Caminho(c.nome);
        QImageWriter w(arq, c.formato);
        if (!w.canWrite()) continue;
        ASSERT_TRUE(w.write(c.img)) << c.nome;
    }
    Gravar(Caminho("a.tga"), BytesTga(grad));
    std::vector<QString> nomes;
    for (const Caso& c : casos)
        if (QFile::exists(Caminho(c.nome))) nomes.push_back(c.nome);
    nomes.push_back("a.tga");
    ComoLerImagem inteira, miniatura, limitada;
    miniatura.reduzirAte = QSize(40, 30);
    miniatura.caber = QSize(60, 45);
    limitada.maxPixels = 1000;
    for (const QString& nome : nomes) {
        for (const ComoLerImagem* como : {&inteira, &miniatura, &limitada}) {
            const QString arq = Caminho(nome);
            QImage esperada, lida;
            QSize origEsperado, orig;
            const bool ok = DecodificarImagem(arq, nome.endsWith(".tga"), *como, esperada, &origEsperado);
            EXPECT_EQ(LerImagem(arq, lida, *como, &orig), ok) << qPrintable(nome);
            EXPECT_EQ(orig, origEsperado) << qPrintable(nome);
            EXPECT_EQ(ok, como != &limitada) << qPrintable(nome);
            if (!ok) continue;
            EXPECT_EQ(lida.format(), esperada.format()) << qPrintable(nome);
            EXPECT_EQ(lida, esperada) << qPrintable(nome);
            EXPECT_EQ(lida.colorTable(), esperada.colorTable()) << qPrintable(nome);
            EXPECT_EQ(lida.dotsPerMeterX(), esperada.dotsPerMeterX()) << qPrintable(nome);
            EXPECT_EQ(lida.dotsPerMeterY(), esperada.dotsPerMeterY()) << qPrintable(nome);
            EXPECT_EQ(lida.offset(), esperada.offset()) << qPrintable(nome);
            EXPECT_EQ(lida.colorSpace(), esperada.colorSpace()) << qPrintable(nome);
            // The picture is the program's own to change.
            lida.fill(0u);
            EXPECT_EQ(lida.constBits()[0], 0);
            if (!pid) pid = PidLeitorImagens();
            EXPECT_EQ(PidLeitorImagens(), pid) << "one worker serves picture after picture";
        }
    }
    EXPECT_GT(pid, 0);
}

// A worker that aborts, or spins past its CPU budget, gives the damaged picture and is gone;
// the next picture starts a new worker.
TEST_F(LeitorImagensTeste, AWorkerThatCrashesOrSpinsIsTheDamagedPictureAndIsReplaced) {
    for (const char* ensaio : {"abortar", "girar"}) {
        LeABoa();
        const int antigo = PidLeitorImagens();
        Ensaio(ensaio);
        OrcamentoImagemTesteMs = 200;
        QImage img;
        QSize original;
        EXPECT_FALSE(LerImagem(Caminho("boa.png"), img, {}, &original)) << ensaio;
        EXPECT_TRUE(img.isNull());
        EXPECT_FALSE(original.isValid());
        const int falho = PidLeitorImagens();
        EXPECT_EQ(falho, 0) << ensaio;
        Ensaio(nullptr);
        OrcamentoImagemTesteMs = 0;
        LeABoa();
        EXPECT_NE(PidLeitorImagens(), antigo) << ensaio;
        EXPECT_TRUE(Terminou(antigo));
    }
}

// A picture's budget counts its decoding: a worker whose start took more CPU than the budget
// still reads the first picture.
TEST_F(LeitorImagensTeste, TheWorkersStartIsNotCountedInThePicturesBudget) {
    Ensaio("partida");
    OrcamentoImagemTesteMs = 300;
    LeABoa();
}

// The pictures of one text share one budget: once a spinning worker has spent it, no later
// picture of that text is read, while a picture with a budget of its own is.
TEST_F(LeitorImagensTeste, PicturesSharingABudgetStopOnceItIsSpent) {
    Ensaio("girar");
    OrcamentoImagem orcamento(150);
    ComoLerImagem como;
    como.orcamento = &orcamento;
    QImage img;
    EXPECT_FALSE(LerImagem(Caminho("boa.png"), img, como));
    EXPECT_LE(orcamento.restanteNs, 0);
    Ensaio(nullptr);
    EXPECT_FALSE(LerImagem(Caminho("boa.png"), img, como));
    EXPECT_EQ(PidLeitorImagens(), 0) << "no worker started for a spent budget";
    LeABoa();
    // A budget that is not spent is used up by the pictures read only as far as they took.
    OrcamentoImagem outro(1000);
    como.orcamento = &outro;
    EXPECT_TRUE(LerImagem(Caminho("boa.png"), img, como));
    EXPECT_GT(outro.restanteNs, 0);
    EXPECT_LE(outro.restanteNs, int64_t(1000) * 1000000);
}

// A worker that cannot be found, ends at once, or answers what is no answer: the damaged
// picture, at once, and a real worker serves the next one.
TEST_F(LeitorImagensTeste, AMissingOrBrokenWorkerIsTheDamagedPicture) {
    const QString lixo = Caminho("lixo.sh");
    Gravar(lixo, "#!/bin/sh\nprintf 'not an answer' >&3\nread x <&3\n");
    QFile::setPermissions(lixo, QFile::ReadOwner | QFile::ExeOwner);
    for (const QString& exe : {Caminho("falta"), QStringLiteral("/bin/true"), lixo}) {
        EncerrarLeitorImagens();
        ExecutavelImagensTeste = exe;
        QImage img;
        EXPECT_FALSE(LerImagemArquivo(Caminho("boa.png"), img)) << qPrintable(exe);
        EXPECT_TRUE(img.isNull());
        EXPECT_EQ(PidLeitorImagens(), 0) << qPrintable(exe);
    }
    EncerrarLeitorImagens();
    ExecutavelImagensTeste.clear();
    LeABoa();
}

// A worker asking for memory past its picture's limit is stopped there: the damaged picture,
// the program's own memory unchanged; the worker itself survives it.
TEST_F(LeitorImagensTeste, TheWorkersMemoryIsLimitedAndTheProgramsStays) {
    Ensaio("memoria");
    QImage img;
    const int64_t antes = MemoriaResidente();
    EXPECT_FALSE(LerImagemArquivo(Caminho("boa.png"), img));
    EXPECT_LT(MemoriaResidente() - antes, int64_t(64) << 20);
    const int pid = PidLeitorImagens();
    EXPECT_GT(pid, 0) << "the worker refused the picture and lives";
    EXPECT_FALSE(LerImagemArquivo(Caminho("boa.png"), img));
    EXPECT_EQ(PidLeitorImagens(), pid);
}

// Progressive JPEGs of tens of thousands of empty scans (seconds of a decoder's time each):
// the damaged picture once the budget is spent.
TEST_F(LeitorImagensTeste, JpegsOfManyEmptyScansAreDamagedWithinTheBudget) {
    for (const bool aritmetico : {false, true}) {
        const char* nome = aritmetico ? "arit.jpg" : "huff.jpg";
        // A few scans decode: the picture is a JPEG the decoder reads.
        Gravar(Caminho(nome), JpegDeVarreduras(aritmetico, 3, 2048));
        QImage img;
        if (!DecodificarImagem(Caminho(nome), false, {}, img)) {
            EXPECT_TRUE(aritmetico) << "a Huffman-coded progressive JPEG is read";
            continue;
        }
        EXPECT_TRUE(LerImagemArquivo(Caminho(nome), img));
        EXPECT_EQ(img.size(), QSize(2048, 2048));
        Gravar(Caminho(nome), JpegDeVarreduras(aritmetico, 50000, 2048));
        OrcamentoImagemTesteMs = 300;
        EXPECT_FALSE(LerImagemArquivo(Caminho(nome), img)) << nome;
        EXPECT_TRUE(img.isNull());
        OrcamentoImagemTesteMs = 0;
        LeABoa();
    }
}

// The child mode: a program that reads a picture (starting its worker), tells the worker's
// process id and then ends as the parent says: killed, or returning from main.
TEST(LeitorImagensFilho, ChildEntry) {
    const QString modo = qEnvironmentVariable("LUMENO_LIF_FILHO");
    if (modo.isEmpty()) GTEST_SKIP();
    const QString arq = qEnvironmentVariable("LUMENO_LIF_DIR") + "/filho.png";
    ASSERT_TRUE(teste::GradientePng(20, 10).save(arq, "PNG"));
    QImage img;
    const bool ok = LerImagemArquivo(arq, img);
    teste::DizerAoPai(QString::number(ok ? PidLeitorImagens() : 0));
    teste::OuvirDoPai();
}

TEST_F(LeitorImagensTeste, TheWorkerEndsWithItsProgramKilledOrEnded) {
    for (const bool matar : {true, false}) {
        teste::EstacaoFilha filho;
        ASSERT_TRUE(filho.Iniciar("LeitorImagensFilho.ChildEntry", "LUMENO_LIF_", matar ? "matar" : "sair", dir.path()));
        const int pid = filho.Linha().toInt();
        ASSERT_GT(pid, 0);
        EXPECT_FALSE(Terminou(pid));
        if (matar) ::kill(int(filho.Processo().processId()), SIGKILL);
        else filho.Enviar("fim");
        EXPECT_TRUE(filho.Processo().waitForFinished(10000));
        EXPECT_TRUE(TerminaEm(pid, 5000)) << (matar ? "killed" : "ended");
    }
}
