// The picture worker: pictures read through it are those decoded in the process, and a worker
// that crashes, spins, asks for too much memory, answers garbage or cannot be found gives the
// damaged picture, never a hang, and the next picture a new worker; it ends with its program.
#include "base/msg.h"
#include "fixtures/bmp_files.h"
#include "fixtures/child_station.h"
#include "fixtures/imagens_hostis.h"
#include "fixtures/imagens_som.h"
#include "fixtures/jpeg_files.h"
#include "fixtures/png_files.h"
#include "fixtures/trabalhadores.h"
#include "platform/pictures/decodificar_imagem.h"
#include "platform/pictures/leitor_imagem.h"
#include "platform/pictures/picbuf.h"

#include <QColorSpace>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace lumeno;
using lumeno::teste::Terminou;


namespace {

using teste::JpegDeVarreduras;

void Gravar(const QString& caminho, const QByteArray& b) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(b), b.size());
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

// The picture memory files (memfd) a process maps and holds open: how many and their bytes.
struct MemoriasImagem {
    int mapas = 0;
    int64_t bytesMapeados = 0;
    int descritores = 0;
};

MemoriasImagem Memorias(int pid) {
    MemoriasImagem m;
    QFile f(QStringLiteral("/proc/%1/maps").arg(pid));
    if (f.open(QIODevice::ReadOnly))
        for (const QByteArray& linha : f.readAll().split('\n')) {
            if (!linha.contains("/memfd:imagem")) continue;
            const QList<QByteArray> faixa = linha.split(' ').value(0).split('-');
            ++m.mapas;
            m.bytesMapeados += faixa.value(1).toLongLong(nullptr, 16) - faixa.value(0).toLongLong(nullptr, 16);
        }
    const QString pasta = QStringLiteral("/proc/%1/fd/").arg(pid);
    for (const QString& fd : QDir(pasta).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        char alvo[256];
        const ssize_t n = ::readlink(QFile::encodeName(pasta + fd).constData(), alvo, sizeof alvo - 1);
        if (n > 0 && QByteArray(alvo, int(n)).contains("memfd:imagem")) ++m.descritores;
    }
    return m;
}

// A reader whose worker is the tests' (Lumeno6ImagensEnsaio) doing ensaio, set before its start.
struct LeitorEnsaio : LeitorImagens {
    explicit LeitorEnsaio(const char* ensaio)
        : LeitorImagens(QCoreApplication::applicationDirPath() + "/Lumeno6ImagensEnsaio") {
        Mudar(ensaio);
    }
    // What the next worker started does (the one running ended).
    void Mudar(const char* ensaio) {
        Encerrar();
        ::setenv("LUMENO_ENSAIO_IMAGENS", ensaio, 1);
    }
    ~LeitorEnsaio() { ::unsetenv("LUMENO_ENSAIO_IMAGENS"); }
};

class LeitorImagensTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(teste::GradientePng(64, 48).save(Caminho("boa.png"), "PNG"));
    }
    void TearDown() override {
        LeitorImagens::Usar(nullptr);
        MsgTeste::Limpar();
        EncerrarLeitorImagens();
    }
    QString Caminho(const QString& nome) const { return dir.filePath(nome); }
    // The good picture, read by the program's worker.
    void LeABoa() {
        QImage img;
        EXPECT_TRUE(LerImagemArquivo(Caminho("boa.png"), img));
        EXPECT_EQ(img.size(), QSize(64, 48));
        EXPECT_GT(LeitorImagens::DoPrograma().Pid(), 0);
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
            // A worker that serves no picture fails here, before any pixel is looked at.
            ASSERT_FALSE(lida.isNull()) << qPrintable(nome);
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
            if (!pid) pid = LeitorImagens::DoPrograma().Pid();
            EXPECT_EQ(LeitorImagens::DoPrograma().Pid(), pid) << "one worker serves picture after picture";
        }
    }
    EXPECT_GT(pid, 0);
}


// A picture kept while later ones are read keeps its pixels, in every format the program reads,
// with a colour profile of no named space (its bytes after the pixels) and without one, at
// sizes past any memory file's reuse.
TEST_F(LeitorImagensTeste, APictureKeptKeepsItsPixelsWhileLaterOnesAreRead) {
    QImage verde(700, 500, QImage::Format_RGB32), azul(700, 500, QImage::Format_RGB32);
    verde.fill(qRgb(0, 200, 0));
    azul.fill(qRgb(0, 0, 220));
    QImage verdePerfil = verde;
    verdePerfil.setColorSpace(QColorSpace(QColorSpace::Primaries::AdobeRgb, 1.8f));
    struct Formato {
        const char* ext;
        const char* qt;
    };
    const Formato formatos[] = {{"jpg", "JPEG"}, {"bmp", "BMP"}, {"png", "PNG"}, {"gif", "GIF"}, {"tif", "TIFF"},
                                {"tga", nullptr}};
    int comPerfil = 0;
    for (const Formato& f : formatos) {
        for (const bool perfil : {false, true}) {
            const QString ext = f.ext;
            const bool gif = ext == "gif";
            if (gif && perfil) continue;
            // A GIF (which Qt does not write) of the same screen, its background black for b,
            // white for the others.
            const auto gravar = [&](const QString& nome, const QImage& img, int fundo) {
                QByteArray tela = teste::GifTela(700, 500, 0, 0);
                tela[11] = char(fundo);
                if (gif) Gravar(Caminho(nome), tela);
                else if (f.qt) ASSERT_TRUE(img.save(Caminho(nome), f.qt)) << f.qt;
                else Gravar(Caminho(nome), BytesTga(img));
            };
            gravar("a." + ext, azul, 1);
            gravar("b." + ext, perfil ? verdePerfil : verde, 0);
            gravar("c." + ext, azul, 1);
            QImage a, b, c;
            ASSERT_TRUE(LerImagemArquivo(Caminho("a." + ext), a)) << f.ext;
            ASSERT_GT(a.sizeInBytes(), 256 << 10) << f.ext;
            a = QImage();
            ASSERT_TRUE(LerImagemArquivo(Caminho("b." + ext), b)) << f.ext;
            if (perfil && b.colorSpace().isValid() && !b.colorSpace().iccProfile().isEmpty()) ++comPerfil;
            const QImage copia = b.copy();
            const uchar* bits = b.constBits();
            for (int i = 0; i < 3; ++i) {
                ASSERT_TRUE(LerImagemArquivo(Caminho("c." + ext), c)) << f.ext;
                ASSERT_TRUE(LerImagemArquivo(Caminho("a." + ext), a)) << f.ext;
            }
            EXPECT_NE(c.pixel(10, 10), copia.pixel(10, 10)) << f.ext;
            EXPECT_EQ(b.constBits(), bits) << f.ext;
            EXPECT_EQ(b, copia) << f.ext << " " << perfil;
            EXPECT_EQ(b.colorSpace(), copia.colorSpace()) << f.ext;
            if (gif) continue;
            EXPECT_GT(qGreen(b.pixel(10, 10)), 150) << f.ext << " " << perfil;
            EXPECT_LT(qBlue(b.pixel(10, 10)), 60) << f.ext << " " << perfil;
        }
    }
    EXPECT_GE(comPerfil, 2) << "a profile of no named space went with the pixels (PNG, JPEG, TIFF)";
}

// Twelve pictures of about 12 MB read and kept: each is the program's own memory, and the one
// file shared is the worker's answer file, about one picture long, mapped once by each side and
// held open by the worker alone; once the worker ends, nothing of it stays in the program.
TEST_F(LeitorImagensTeste, KeptPicturesShareNoMemoryWithTheWorker) {
    QImage grande(2048, 1536, QImage::Format_RGB32);
    grande.fill(qRgb(40, 80, 120));
    ASSERT_TRUE(grande.save(Caminho("g.bmp"), "BMP"));
    const int eu = int(::getpid());
    const MemoriasImagem antes = Memorias(eu);
    std::vector<QImage> mantidas;
    for (int i = 0; i < 12; ++i) {
        QImage img;
        ASSERT_TRUE(LerImagemArquivo(Caminho("g.bmp"), img));
        mantidas.push_back(img);
    }
    const MemoriasImagem vivas = Memorias(eu);
    EXPECT_EQ(vivas.mapas, 1) << "the answer file, mapped once";
    EXPECT_LE(vivas.bytesMapeados, 2 * grande.sizeInBytes());
    EXPECT_EQ(vivas.descritores, antes.descritores) << "no descriptor held by the program";
    const int trabalhador = LeitorImagens::DoPrograma().Pid();
    ASSERT_GT(trabalhador, 0);
    const MemoriasImagem dele = Memorias(trabalhador);
    EXPECT_EQ(dele.mapas, 1);
    EXPECT_EQ(dele.descritores, 1);
    EXPECT_LE(dele.bytesMapeados, 2 * grande.sizeInBytes());
    EncerrarLeitorImagens();
    EXPECT_EQ(Memorias(eu).mapas, 0);
    for (const QImage& img : mantidas) EXPECT_EQ(img.pixel(100, 100), qRgb(40, 80, 120));
}

// With 1,024 descriptors allowed, 1,100 pictures kept alive are all read.
TEST_F(LeitorImagensTeste, LivePicturesHoldNoDescriptor) {
    rlimit antes{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &antes), 0);
    rlimit limite = antes;
    limite.rlim_cur = std::min<rlim_t>(1024, antes.rlim_max);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limite), 0);
    std::vector<QImage> vivas;
    int lidas = 0;
    for (int i = 0; i < 1100; ++i) {
        QImage img;
        if (LerImagemArquivo(Caminho("boa.png"), img)) ++lidas;
        vivas.push_back(img);
    }
    ::setrlimit(RLIMIT_NOFILE, &antes);
    EXPECT_EQ(lidas, 1100);
}

// A worker that aborts, or spins past its CPU budget, gives the damaged picture and is gone;
// the next picture starts a new worker.
TEST_F(LeitorImagensTeste, AWorkerThatCrashesOrSpinsIsTheDamagedPictureAndIsReplaced) {
    for (const char* ensaio : {"abortar", "girar"}) {
        LeitorEnsaio leitor(ensaio);
        QImage img;
        QSize original;
        EXPECT_FALSE(leitor.Ler(Caminho("boa.png"), img, {}, &original)) << ensaio;
        EXPECT_TRUE(img.isNull());
        EXPECT_FALSE(original.isValid());
        EXPECT_EQ(leitor.Pid(), 0) << ensaio;
        leitor.Mudar("");
        EXPECT_TRUE(leitor.Ler(Caminho("boa.png"), img)) << ensaio;
        EXPECT_EQ(img.size(), QSize(64, 48));
        EXPECT_GT(leitor.Pid(), 0);
    }
}

// Once a picture was stopped, a worker is started beside the one reading: the picture after a
// stop is read by a worker already there, not one started for it; the reader's end ends both.
TEST_F(LeitorImagensTeste, AfterAStoppedPictureTheNextFindsAWorkerReady) {
    // Empty scans arithmetic-coded cost the decoder several times what its judge counts at the
    // least: judged within the budget, stopped by it.
    Gravar(Caminho("custosa.jpg"), JpegDeVarreduras(true, 30000, 256));
    QImage img;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(LerImagemArquivo(Caminho("custosa.jpg"), img));
        EXPECT_EQ(LeitorImagens::DoPrograma().Pid(), 0);
    }
    const std::vector<int> prontos = teste::TrabalhadoresVivos();
    ASSERT_EQ(prontos.size(), 1u);
    EXPECT_TRUE(LerImagemArquivo(Caminho("boa.png"), img));
    EXPECT_EQ(LeitorImagens::DoPrograma().Pid(), prontos[0]);
    EncerrarLeitorImagens();
    EXPECT_TRUE(teste::TrabalhadoresVivos().empty());
    EXPECT_TRUE(Terminou(prontos[0]));
}

// A picture's budget counts its decoding: a worker whose start took more CPU than the budget
// still reads the first picture.
TEST_F(LeitorImagensTeste, TheWorkersStartIsNotCountedInThePicturesBudget) {
    LeitorEnsaio leitor("partida");
    QImage img;
    EXPECT_TRUE(leitor.Ler(Caminho("boa.png"), img));
}

// The pictures of one text share one budget: it starts at the fixed part once and grows by
// each picture's part, so sound pictures are all read; once a spinning worker has spent it, no
// later picture of that text is read, while a picture with a budget of its own is.
TEST_F(LeitorImagensTeste, PicturesSharingABudgetGrowItAndStopOnceItIsSpent) {
    OrcamentoImagem comum;
    EXPECT_EQ(comum.restanteNs, kOrcamentoCpuFixoMs * 1000000);
    ComoLerImagem como;
    como.orcamento = &comum;
    QImage img;
    int lidas = 0;
    for (int i = 0; i < 20; ++i) lidas += LerImagem(Caminho("boa.png"), img, como) ? 1 : 0;
    EXPECT_EQ(lidas, 20);
    EXPECT_GT(comum.restanteNs, 0);
    EXPECT_LE(comum.restanteNs, (kOrcamentoCpuFixoMs + 20 * OrcamentoCpuMaximoMs(kMaxPixelsImagem)) * 1000000);

    LeitorEnsaio leitor("girar");
    OrcamentoImagem gasto;
    como.orcamento = &gasto;
    EXPECT_FALSE(leitor.Ler(Caminho("boa.png"), img, como));
    EXPECT_LE(gasto.restanteNs, 0);
    leitor.Mudar("");
    EXPECT_FALSE(leitor.Ler(Caminho("boa.png"), img, como));
    EXPECT_EQ(leitor.Pid(), 0) << "no worker started for a spent budget";
    EXPECT_TRUE(leitor.Ler(Caminho("boa.png"), img));
}

// A picture's part of the budget is the program's to bound: a worker asking for more gets the
// largest part of a picture within the read's bound, and is stopped once it has spent it (its
// CPU time counted once it is ended; a busy machine only makes it take longer).
TEST_F(LeitorImagensTeste, AWorkerAskingForMoreBudgetGetsTheBoundsAtMost) {
    const auto cpuFilhosMs = [] {
        rusage u{};
        ::getrusage(RUSAGE_CHILDREN, &u);
        return (int64_t(u.ru_utime.tv_sec) + u.ru_stime.tv_sec) * 1000 +
               (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000;
    };
    LeitorEnsaio leitor("pedir");
    ComoLerImagem como;
    como.maxPixels = 1000;
    OrcamentoImagem orcamento;
    como.orcamento = &orcamento;
    const int64_t antes = cpuFilhosMs();
    QImage img;
    EXPECT_FALSE(leitor.Ler(Caminho("boa.png"), img, como));
    EXPECT_LE(orcamento.restanteNs, 0);
    EXPECT_EQ(leitor.Pid(), 0);
    // Its start and the last look at its time beside the budget.
    constexpr int64_t kFolgaMs = 1000;
    EXPECT_LE(cpuFilhosMs() - antes, kOrcamentoCpuFixoMs + OrcamentoCpuMaximoMs(como.maxPixels) + kFolgaMs);
}

// A worker that cannot be found or run, or that ends at once or answers what is no answer
// before it is ready: the damaged picture at once, said once with the file looked for and why.
TEST_F(LeitorImagensTeste, AMissingOrBrokenWorkerIsTheDamagedPicture) {
    const QString lixo = Caminho("lixo.sh");
    Gravar(lixo, "#!/bin/sh\nprintf 'not an answer' >&3\nread x <&3\n");
    QFile::setPermissions(lixo, QFile::ReadOwner | QFile::ExeOwner);
    const QString naoExecutavel = Caminho("Lumeno6Imagens");
    Gravar(naoExecutavel, "#!/bin/sh\n");
    QFile::setPermissions(naoExecutavel, QFile::ReadOwner | QFile::WriteOwner);
    struct Caso {
        QString exe;
        const char* dito;  // nullptr: nothing said
    };
    const Caso casos[] = {{Caminho("falta/Lumeno6Imagens"), "] não foi encontrado."},
                          {naoExecutavel, "] não é executável."},
                          {dir.path(), "] não é executável."},
                          {QStringLiteral("/bin/true"), "] encerrou sem ler imagens."},
                          {lixo, "] encerrou sem ler imagens."}};
    for (const Caso& c : casos) {
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK", "OK"});
        LeitorImagens leitor(c.exe);
        for (int i = 0; i < 2; ++i) {
            QImage img;
            EXPECT_FALSE(leitor.Ler(Caminho("boa.png"), img)) << qPrintable(c.exe);
            EXPECT_TRUE(img.isNull());
            EXPECT_EQ(leitor.Pid(), 0) << qPrintable(c.exe);
            QCoreApplication::processEvents();
        }
        const auto& ditos = MsgTeste::Registros();
        if (!c.dito) {
            EXPECT_TRUE(ditos.empty()) << qPrintable(c.exe);
            continue;
        }
        ASSERT_EQ(ditos.size(), 1u) << qPrintable(c.exe);
        EXPECT_EQ(ditos[0].linhas.value(0), "As imagens não podem ser lidas.");
        EXPECT_EQ(ditos[0].linhas.value(1), "O leitor de imagens [" + c.exe + c.dito);
    }
    LeABoa();
}

// A worker that ends as it starts (here one that counts its starts) is said once, and no worker
// is started for each picture after it, however many are read; once the reader is told to try
// again, the next read starts one again, and a refusal again is not said twice.
TEST_F(LeitorImagensTeste, AWorkerThatRefusesAtItsStartIsSaidOnceAndNotStartedForEachPicture) {
    const QString exe = Caminho("recusa.sh");
    Gravar(exe, "#!/bin/sh\necho x >> '" + QFile::encodeName(Caminho("partidas")) + "'\nexit 2\n");
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const auto partidas = [&] {
        QFile f(Caminho("partidas"));
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('x')) : 0;
    };
    MsgTeste::Responder({"OK", "OK"});
    LeitorImagens leitor(exe);
    QImage img;
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(leitor.Ler(Caminho("boa.png"), img));
        EXPECT_TRUE(img.isNull());
        EXPECT_EQ(leitor.Pid(), 0);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(partidas(), 1);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas.value(0), "As imagens não podem ser lidas.");
    EXPECT_EQ(MsgTeste::Registros()[0].linhas.value(1), "O leitor de imagens [" + exe + "] encerrou sem ler imagens.");
    leitor.Retomar();
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(leitor.Ler(Caminho("boa.png"), img));
    QCoreApplication::processEvents();
    EXPECT_EQ(partidas(), 2);
    EXPECT_EQ(MsgTeste::Registros().size(), 1u);
    LeABoa();
}

// A worker asking for memory past its picture's limit is stopped there: the damaged picture,
// the program's own memory unchanged; the worker itself survives it.
TEST_F(LeitorImagensTeste, TheWorkersMemoryIsLimitedAndTheProgramsStays) {
    LeitorEnsaio leitor("memoria");
    QImage img;
    const int64_t antes = MemoriaResidente();
    EXPECT_FALSE(leitor.Ler(Caminho("boa.png"), img));
    EXPECT_LT(MemoriaResidente() - antes, int64_t(64) << 20);
    const int pid = leitor.Pid();
    EXPECT_GT(pid, 0) << "the worker refused the picture and lives";
    EXPECT_FALSE(leitor.Ler(Caminho("boa.png"), img));
    EXPECT_EQ(leitor.Pid(), pid);
}

// Workers that lie: a memory file far longer than its answer, one whose size may still change,
// an answer in no file, an answer larger than the request's bound or box. Refused, the worker
// ended, the program's memory within its bound; the same answer told honestly is read.
TEST_F(LeitorImagensTeste, AnswersThatDoNotKeepToTheProtocolAreRefused) {
    ComoLerImagem pequena, caixa;
    pequena.maxPixels = 1000;
    caixa.caber = QSize(32, 24);
    struct Caso {
        const char* ensaio;
        const ComoLerImagem* como;
        bool lida;
    };
    const ComoLerImagem inteira;
    const Caso casos[] = {{"honesta", &inteira, true},      {"maior", &inteira, false},   {"sem_selo", &inteira, false},
                          {"sem_arquivo", &inteira, false}, {"honesta", &pequena, false}, {"honesta", &caixa, false}};
    for (const Caso& c : casos) {
        LeitorEnsaio leitor(c.ensaio);
        const int64_t antes = MemoriaResidente();
        QImage img;
        EXPECT_EQ(leitor.Ler(Caminho("boa.png"), img, *c.como), c.lida) << c.ensaio;
        EXPECT_LT(MemoriaResidente() - antes, int64_t(16) << 20) << c.ensaio;
        if (c.lida) {
            EXPECT_EQ(img.size(), QSize(64, 48));
            EXPECT_EQ(img.pixel(3, 3), 0xFF102030u);
        } else {
            EXPECT_TRUE(img.isNull()) << c.ensaio;
            EXPECT_EQ(leitor.Pid(), 0) << c.ensaio;
        }
        EXPECT_EQ(Memorias(int(::getpid())).descritores, 0) << c.ensaio;
    }
}

// A worker that spends no CPU while a picture is unanswered (stopped), or that never says it
// is ready, is ended within seconds: the damaged picture. The budget is ample: on a busy
// machine the work before the stop may be charged past a small picture's fixed part, which
// would end the read before any stall.
TEST_F(LeitorImagensTeste, AStalledWorkerIsEndedWithinSeconds) {
    for (const char* ensaio : {"parar", "nunca_pronto"}) {
        LeitorEnsaio leitor(ensaio);
        const QString arqPid = Caminho("pid");
        QFile::remove(arqPid);
        ::setenv("LUMENO_ENSAIO_PID", qPrintable(arqPid), 1);
        OrcamentoImagem folga(10000);
        ComoLerImagem como;
        como.orcamento = &folga;
        QElapsedTimer t;
        t.start();
        QImage img;
        EXPECT_FALSE(leitor.Ler(Caminho("boa.png"), img, como)) << ensaio;
        EXPECT_GT(folga.restanteNs, 0) << ensaio << ": ended by its budget, not as stalled";
        EXPECT_LT(t.elapsed(), 15000) << ensaio;
        EXPECT_GE(t.elapsed(), kMaxParadoImagemMs) << ensaio;
        ::unsetenv("LUMENO_ENSAIO_PID");
        EXPECT_EQ(leitor.Pid(), 0);
        QFile f(arqPid);
        if (f.open(QIODevice::ReadOnly)) EXPECT_TRUE(Terminou(f.readAll().toInt())) << ensaio;
    }
}

// A worker whose warnings flood while the program's standard output and error are a pipe
// nobody reads: the picture reads, and the pipe gets nothing.
TEST_F(LeitorImagensTeste, TheWorkerSaysNothingOnTheProgramsTerminal) {
    int tubo[2];
    ASSERT_EQ(::pipe2(tubo, O_CLOEXEC), 0);
    // A writer blocks once the pipe is full; the test looks at what is there without waiting.
    ::fcntl(tubo[0], F_SETFL, O_NONBLOCK);
    const int erro = ::dup(2), saida = ::dup(1);
    ::fflush(stdout);
    ::dup2(tubo[1], 2);
    ::dup2(tubo[1], 1);
    bool lida = false;
    QImage img;
    {
        // Time enough for the flood, which this worker sends before the picture is judged.
        LeitorEnsaio leitor("avisos");
        OrcamentoImagem folga(10000);
        ComoLerImagem como;
        como.orcamento = &folga;
        lida = leitor.Ler(Caminho("boa.png"), img, como);
    }
    ::fflush(stdout);
    ::dup2(erro, 2);
    ::dup2(saida, 1);
    ::close(erro);
    ::close(saida);
    ::close(tubo[1]);
    char b[256];
    const ssize_t n = ::read(tubo[0], b, sizeof b);
    ::close(tubo[0]);
    EXPECT_TRUE(lida);
    EXPECT_EQ(img.size(), QSize(64, 48));
    EXPECT_EQ(n, 0) << QByteArray(b, int(std::max<ssize_t>(n, 0))).toStdString();
}

// The child mode: a program that reads a picture, "girar" through the tests' worker spinning on
// it with all the time in the world (until the parent kills it), "sair" through its own worker,
// then tells the worker's process id and returns from main when the parent says.
TEST(LeitorImagensFilho, ChildEntry) {
    const QString modo = qEnvironmentVariable("LUMENO_LIF_FILHO");
    if (modo.isEmpty()) GTEST_SKIP();
    const QString arq = qEnvironmentVariable("LUMENO_LIF_DIR") + "/filho.png";
    ASSERT_TRUE(teste::GradientePng(20, 10).save(arq, "PNG"));
    if (modo == "sair") {
        QImage img;
        const bool ok = LerImagemArquivo(arq, img);
        teste::DizerAoPai(QString::number(ok ? LeitorImagens::DoPrograma().Pid() : 0));
        teste::OuvirDoPai();
        return;
    }
    LeitorEnsaio leitor("girar");
    OrcamentoImagem folga(60000);
    ComoLerImagem como;
    como.orcamento = &folga;
    QImage img;
    leitor.Ler(arq, img, como);
}

// A worker busy on a picture ends when its program is killed (its death signal: the socket's
// end is not seen while it decodes); an idle one ends with its program too.
TEST_F(LeitorImagensTeste, TheWorkerEndsWithItsProgramKilledOrEnded) {
    {
        const QString arqPid = Caminho("pid");
        ::setenv("LUMENO_ENSAIO_PID", qPrintable(arqPid), 1);
        teste::EstacaoFilha filho;
        ASSERT_TRUE(filho.Iniciar("LeitorImagensFilho.ChildEntry", "LUMENO_LIF_", "girar", dir.path()));
        ::unsetenv("LUMENO_ENSAIO_PID");
        QElapsedTimer t;
        t.start();
        while (!QFile::exists(arqPid) && t.elapsed() < 30000) ::usleep(10000);
        QFile f(arqPid);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const int pid = f.readAll().toInt();
        ASSERT_GT(pid, 0);
        EXPECT_FALSE(Terminou(pid));
        ::kill(int(filho.Processo().processId()), SIGKILL);
        EXPECT_TRUE(filho.Processo().waitForFinished(10000));
        EXPECT_TRUE(TerminaEm(pid, 5000)) << "a busy worker outlived its killed program";
        if (!Terminou(pid)) ::kill(pid, SIGKILL);
    }
    // Idle: the program returns from main.
    teste::EstacaoFilha filho;
    ASSERT_TRUE(filho.Iniciar("LeitorImagensFilho.ChildEntry", "LUMENO_LIF_", "sair", dir.path()));
    const int pid = filho.Linha().toInt();
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(Terminou(pid));
    filho.Enviar("fim");
    EXPECT_TRUE(filho.Terminar(10000));
    EXPECT_TRUE(TerminaEm(pid, 5000)) << "an idle worker outlived its program";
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
        EXPECT_FALSE(LerImagemArquivo(Caminho(nome), img)) << nome;
        EXPECT_TRUE(img.isNull());
        LeABoa();
    }
}

// Every read is bounded by the program's pixels: a picture past it is refused without a bound
// of the caller's, or with a larger one, before it is decoded.
TEST_F(LeitorImagensTeste, EveryReadKeepsToTheProgramsBoundOfPixels) {
    Gravar(Caminho("enorme.bmp"), teste::BmpRle8(16384, 16384));
    for (const int64_t limite : {int64_t(0), kMaxPixelsImagem * 100}) {
        QImage img;
        QSize original;
        ComoLerImagem como;
        como.maxPixels = limite;
        EXPECT_FALSE(LerImagem(Caminho("enorme.bmp"), img, como, &original)) << limite;
        EXPECT_EQ(original, QSize(16384, 16384));
    }
    ImagemEdit edit;
    EXPECT_FALSE(edit.Carregar(Caminho("enorme.bmp")));
}

namespace {

// Run-length codes of a whole picture of one colour index, row after row (runs of at most 255
// pixels, each row ended), then the end of the picture.
QByteArray RleLiso(int largura, int altura, int bits, uchar indice) {
    const char par = char(bits == 4 ? (indice << 4 | indice) : indice);
    QByteArray codigos;
    for (int y = 0; y < altura; ++y) {
        for (int x = 0; x < largura; x += 255) {
            const char corrida[2] = {char(std::min(255, largura - x)), par};
            codigos += QByteArray(corrida, 2);
        }
        codigos += QByteArray("\x00\x00", 2);
    }
    return codigos + QByteArray("\x00\x01", 2);
}

// 640 x 480 BMPs of the memory tests, grey or red, plain or run-length. The palette's first
// entry is the fill's, its second the picture's grey, the others neither, nor red; the red
// pictures' own palette has red at 7.
struct BmpsMemoria {
    static constexpr int w = 640, h = 480;
    const QRgb fundo = qRgb(0, 0, 160), cinza = qRgb(128, 128, 128), vermelho = qRgb(255, 0, 0);
    QList<QRgb> paleta{fundo, cinza}, paletaVermelha;
    BmpsMemoria() {
        for (int i = 2; i < 256; ++i) paleta << qRgb(i, 255 - i, 90);
        paletaVermelha = paleta;
        paletaVermelha[7] = vermelho;
    }
    teste::Bmp Liso(int bits, bool vermelha) const {
        QImage img(w, h, bits == 8 ? QImage::Format_Indexed8 : QImage::Format_RGB32);
        if (bits == 8) {
            img.setColorTable(vermelha ? paletaVermelha : paleta);
            img.fill(vermelha ? 7u : 1u);
        } else {
            img.fill(vermelha ? vermelho : cinza);
        }
        return teste::BmpDe(img, bits);
    }
    // The picture's grey pixels, and those neither grey nor its fill (the palette's first
    // colour for an indexed picture, else black).
    void Contar(const QImage& img, int& cinzas, int& outras) const {
        const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
        const QRgb preenchido = img.format() == QImage::Format_Indexed8 ? fundo : qRgb(0, 0, 0);
        for (int y = 0; y < rgb.height(); ++y)
            for (int x = 0; x < rgb.width(); ++x) {
                const QRgb p = rgb.pixel(x, y);
                cinzas += p == cinza;
                outras += p != cinza && p != preenchido;
            }
    }
    QByteArray Rle(int bits, const QByteArray& codigos, bool vermelha) const {
        teste::Bmp b;
        b.largura = w;
        b.altura = h;
        b.bits = bits;
        b.compressao = bits == 8 ? 1 : 2;
        b.paleta = (vermelha ? paletaVermelha : paleta).mid(0, 1 << bits);
        b.pixels = codigos;
        return b.Bytes();
    }
};

}  // namespace

// Whatever a BMP cut short, or a run-length BMP whose bitmap ends early, leaves unset is never
// memory of the picture read before it by the same worker (a red 640 x 480 BMP, or a red one of
// its own form and size): a BMP cut short of its pixels is refused, and a run-length one shows
// its own pixels and, for the rest, the first colour of its table.
TEST_F(LeitorImagensTeste, APictureShowsItsOwnPixelsOrItsFillNeverAnEarlierPicturesMemory) {
    using teste::Bmp;
    const BmpsMemoria m;
    constexpr int w = BmpsMemoria::w, h = BmpsMemoria::h;
    const QRgb vermelho = m.vermelho;
    const auto liso = [&](int bits, bool vermelha) { return m.Liso(bits, vermelha); };
    const auto rle = [&](int bits, const QByteArray& codigos, bool vermelha) { return m.Rle(bits, codigos, vermelha); };
    struct Caso {
        QString nome;
        QByteArray bytes;
        QByteArray vermelhaDaForma;
        // Read (then of its own grey and the fill alone, with that many grey pixels) or refused.
        bool lida;
        int cinzas = 0;
    };
    std::vector<Caso> casos;
    for (const int bits : {24, 8, 32}) {
        const Bmp b = liso(bits, false);
        const QByteArray inteiro = b.Bytes(), vermelha = liso(bits, true).Bytes();
        const QString forma = QString::number(bits) + " bits ";
        casos.push_back({forma + "whole", inteiro, vermelha, true, w * h});
        casos.push_back({forma + "cut in its header", inteiro.left(30), vermelha, false});
        if (bits == 8)
            casos.push_back({forma + "cut in its colour table", inteiro.left(14 + 40 + 100), vermelha, false});
        for (const int quartos : {1, 2})
            casos.push_back({forma + "cut after " + QString::number(quartos) + "/4 of its rows",
                             inteiro.left(b.Inicio() + b.BytesLinha() * h * quartos / 4), vermelha, false});
        casos.push_back(
            {forma + "cut before its last row", inteiro.left(b.Inicio() + b.BytesLinha() * (h - 1)), vermelha, false});
        // The same, six bytes of pixels in: a 60-byte file.
        casos.push_back({forma + "cut 6 bytes into its pixels", inteiro.left(b.Inicio() + 6), vermelha, false});
    }
    for (const int bits : {8, 4}) {
        const QByteArray vermelha = rle(bits, RleLiso(w, h, bits, 7), true);
        const char dez[2] = {10, char(bits == 4 ? 0x11 : 1)};
        const QByteArray corrida(dez, 2);
        const QByteArray fim("\x00\x01", 2), delta("\x00\x02\x05\x03", 4);
        const QString forma = QString("run-length %1 bits ").arg(bits);
        casos.push_back({forma + "whole", rle(bits, RleLiso(w, h, bits, 1), false), vermelha, true, w * h});
        casos.push_back({forma + "ended by its end code", rle(bits, corrida + fim, false), vermelha, true, 10});
        casos.push_back({forma + "ended after a delta", rle(bits, corrida + delta + fim, false), vermelha, true, 10});
        casos.push_back({forma + "ended by the file's end", rle(bits, corrida, false), vermelha, true, 10});
    }
    Gravar(Caminho("vermelha.bmp"), liso(24, true).Bytes());
    int trabalhador = 0;
    for (const Caso& c : casos) {
        Gravar(Caminho("vermelha_forma.bmp"), c.vermelhaDaForma);
        Gravar(Caminho("caso.bmp"), c.bytes);
        for (const char* antes : {"vermelha.bmp", "vermelha_forma.bmp"}) {
            SCOPED_TRACE(qPrintable(c.nome + " after " + antes));
            QImage img;
            ASSERT_TRUE(LerImagemArquivo(Caminho(antes), img));
            ASSERT_EQ(img.pixel(w / 2, h / 2), vermelho);
            if (!trabalhador) trabalhador = LeitorImagens::DoPrograma().Pid();
            img = QImage();
            const bool lida = LerImagemArquivo(Caminho("caso.bmp"), img);
            EXPECT_EQ(lida, c.lida);
            if (!lida) continue;
            ASSERT_EQ(img.size(), QSize(w, h));
            int cinzas = 0, outras = 0;
            m.Contar(img, cinzas, outras);
            if (c.lida) EXPECT_EQ(cinzas, c.cinzas);
            EXPECT_EQ(outras, 0) << "pixels neither its own nor its fill";
        }
    }
    EXPECT_EQ(LeitorImagens::DoPrograma().Pid(), trabalhador) << "one worker read them all";
}

// The worker's allocator fills every block it hands out: the program sets it where it starts
// the worker whatever tunables the program itself was given (ones that clear the fill, or a
// malformed one, which makes the C library drop the whole variable), so those do not undo it.
// A worker started without the fill ends at once, never ready.
TEST_F(LeitorImagensTeste, TheWorkersAllocatorFillIsSetWhereItStartsAndNoWorkerServesWithoutIt) {
    const QByteArray exe = QFile::encodeName(QCoreApplication::applicationDirPath() + "/Lumeno6Imagens");
    const QByteArray antes = qgetenv("GLIBC_TUNABLES");
    const QByteArray semFill = "glibc.malloc.perturb=0:glibc.malloc.tcache_count=7";
    for (const QByteArray& doUsuario :
         {semFill, QByteArray("glibc.malloc.check=0=1"), QByteArray("glibc.malloc.tcache_count=7:glibc.malloc.x==:"),
          QByteArray("=")}) {
        SCOPED_TRACE(doUsuario.toStdString());
        ::setenv("GLIBC_TUNABLES", doUsuario.constData(), 1);
        MsgTeste::Limpar();
        LeitorImagens leitor(QFile::decodeName(exe));
        QImage img;
        EXPECT_TRUE(leitor.Ler(Caminho("boa.png"), img));
        EXPECT_EQ(img.size(), QSize(64, 48));
        QCoreApplication::processEvents();
        EXPECT_TRUE(MsgTeste::Registros().empty());
        // The worker's tunables are the fill's alone, nothing of the user's before them (a C
        // library that drops them all for a malformed part would drop the fill with them). Its
        // C library may have cut the variable at its first ':' as it read it.
        QFile ambiente(QStringLiteral("/proc/%1/environ").arg(leitor.Pid()));
        ASSERT_TRUE(ambiente.open(QIODevice::ReadOnly));
        QByteArrayList ajustes;
        for (const QByteArray& v : ambiente.readAll().split('\0'))
            if (v.startsWith("GLIBC_TUNABLES=")) ajustes << v;
        ASSERT_EQ(ajustes.size(), 1);
        EXPECT_TRUE(ajustes[0].startsWith("GLIBC_TUNABLES=glibc.malloc.perturb=255")) << ajustes[0].toStdString();
    }
    if (antes.isNull())
        ::unsetenv("GLIBC_TUNABLES");
    else
        ::setenv("GLIBC_TUNABLES", antes.constData(), 1);
    // Started by hand with those tunables alone, then with the fill after them: whether it says
    // it is ready, and how it ends once its socket is closed.
    const auto iniciar = [&](const QByteArray& ajustes, bool& pronto, int& estado) {
        int par[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, par), 0);
        ::fcntl(par[1], F_SETFD, 0);
        posix_spawn_file_actions_t acoes;
        posix_spawn_file_actions_init(&acoes);
        posix_spawn_file_actions_adddup2(&acoes, par[1], 3);
        QByteArray pai = QByteArray::number(qint64(::getpid())), caminho = exe, ambiente = "GLIBC_TUNABLES=" + ajustes;
        char* argv[] = {caminho.data(), pai.data(), nullptr};
        char* envp[] = {ambiente.data(), nullptr};
        pid_t pid = -1;
        const int e = posix_spawn(&pid, exe.constData(), &acoes, nullptr, argv, envp);
        posix_spawn_file_actions_destroy(&acoes);
        ::close(par[1]);
        ASSERT_EQ(e, 0);
        uint32_t marca = 0;
        pronto = ::recv(par[0], &marca, sizeof marca, 0) == ssize_t(sizeof marca);
        ::close(par[0]);
        ASSERT_EQ(::waitpid(pid, &estado, 0), pid);
    };
    bool pronto = true;
    int estado = 0;
    iniciar(semFill, pronto, estado);
    EXPECT_FALSE(pronto);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 2) << estado;
    iniciar(semFill + ":glibc.malloc.perturb=255:glibc.malloc.tcache_count=0", pronto, estado);
    EXPECT_TRUE(pronto);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
}

// The pictures of one list read side by side with every core busy, as a patient's group is:
// BMPs cut short, run-length BMPs whose bitmap ends early and JPEGs past their budget beside
// red sound pictures of the same forms and a picture of its own. Each picture is given once,
// as its own pixels (and, for the rest of an early-ending one, its fill alone) or the damaged
// picture; the costly ones are stopped alone and hold no other back; more than one worker
// reads them while the program's events go on, and the list's workers end with the reader's.
TEST_F(LeitorImagensTeste, AListReadSideBySideGivesEachItsOwnPixelsOrTheDamagedOneWithEveryCoreBusy) {
    using teste::Bmp;
    const BmpsMemoria m;
    constexpr int w = BmpsMemoria::w, h = BmpsMemoria::h;
    const QRgb vermelho = m.vermelho;
    const auto liso = [&](int bits, bool vermelha) { return m.Liso(bits, vermelha); };
    const auto rle = [&](int bits, const QByteArray& codigos) { return m.Rle(bits, codigos, false); };
    enum class Espera { Vermelha, Cortada, DezCinzas, Custosa, Boa };
    struct Arquivo {
        const char* nome;
        QByteArray bytes;
        Espera espera;
    };
    const Bmp b24 = liso(24, false), b8 = liso(8, false);
    const char dez8[2] = {10, 1}, dez4[2] = {10, 0x11};
    const std::vector<Arquivo> arquivos = {
        {"vermelha24.bmp", liso(24, true).Bytes(), Espera::Vermelha},
        {"cortada24.bmp", b24.Bytes().left(b24.Inicio() + b24.BytesLinha() * h / 4), Espera::Cortada},
        {"vermelha8.bmp", liso(8, true).Bytes(), Espera::Vermelha},
        {"rle8.bmp", rle(8, QByteArray(dez8, 2)), Espera::DezCinzas},
        {"custosa.jpg", JpegDeVarreduras(true, 30000, 256), Espera::Custosa},
        {"cortada8.bmp", b8.Bytes().left(b8.Inicio() + 6), Espera::Cortada},
        {"rle4.bmp", rle(4, QByteArray(dez4, 2) + QByteArray("\x00\x02\x05\x03\x00\x01", 6)), Espera::DezCinzas},
        {"boa.png", {}, Espera::Boa},
    };
    std::vector<LeituraImagem> lista;
    std::vector<Espera> esperas;
    for (const Arquivo& a : arquivos)
        if (!a.bytes.isEmpty()) Gravar(Caminho(a.nome), a.bytes);
    for (int volta = 0; volta < 4; ++volta)
        for (const Arquivo& a : arquivos) {
            lista.push_back({Caminho(a.nome), {}});
            esperas.push_back(a.espera);
        }
    QImage boa;
    ASSERT_TRUE(DecodificarImagem(Caminho("boa.png"), false, {}, boa));
    std::vector<int> dadas(lista.size(), 0);
    std::vector<QImage> lidas(lista.size());
    std::vector<int> ordem;
    {
        teste::NucleosOcupados ocupados;
        const ListaImagens lendo = LerImagens(lista, [&](int i, const QImage& img, QSize) {
            ASSERT_GE(i, 0);
            ASSERT_LT(size_t(i), lista.size());
            ++dadas[size_t(i)];
            lidas[size_t(i)] = img;
            ordem.push_back(i);
        });
        // The pictures come from the program's events, served by whoever asked.
        EXPECT_TRUE(ordem.empty()) << "given before the program's events were served";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !lendo.EmCurso(); }, 120000));
    }
    const int usados = LeitorImagens::DoPrograma().UsadosNaUltimaLista();
    EXPECT_EQ(usados, TrabalhadoresParaLista(lista));
    if (std::thread::hardware_concurrency() > 1) EXPECT_GT(usados, 1);
    for (size_t i = 0; i < lista.size(); ++i) {
        SCOPED_TRACE(qPrintable(QFileInfo(lista[i].caminho).fileName() + " at " + QString::number(i)));
        EXPECT_EQ(dadas[i], 1);
        const QImage& img = lidas[i];
        switch (esperas[i]) {
        case Espera::Cortada:
        case Espera::Custosa: EXPECT_TRUE(img.isNull()); break;
        case Espera::Boa: EXPECT_EQ(img, boa); break;
        case Espera::Vermelha: {
            ASSERT_EQ(img.size(), QSize(w, h));
            const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
            int outras = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) outras += rgb.pixel(x, y) != vermelho;
            EXPECT_EQ(outras, 0);
            break;
        }
        case Espera::DezCinzas: {
            ASSERT_EQ(img.size(), QSize(w, h));
            int cinzas = 0, outras = 0;
            m.Contar(img, cinzas, outras);
            EXPECT_EQ(cinzas, 10);
            EXPECT_EQ(outras, 0) << "pixels neither its own nor its fill";
            break;
        }
        }
    }
    // The last picture given is a costly one: no sound picture waited for them.
    ASSERT_EQ(ordem.size(), lista.size());
    if (usados > 1) EXPECT_EQ(esperas[size_t(ordem.back())], Espera::Custosa);
    // A list of one picture is read by one worker.
    int dadasSo = 0;
    const ListaImagens so = LerImagens({{Caminho("boa.png"), {}}}, [&](int i, const QImage& img, QSize) {
        EXPECT_EQ(i, 0);
        EXPECT_EQ(img, boa);
        ++dadasSo;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !so.EmCurso(); }, 60000));
    EXPECT_EQ(dadasSo, 1);
    EXPECT_EQ(LeitorImagens::DoPrograma().UsadosNaUltimaLista(), 1);
    EncerrarLeitorImagens();
    EXPECT_TRUE(teste::TrabalhadoresVivos().empty());
}

// The memory a list's workers are counted against is the tighter of the system's available
// memory and what the process's control group, or one above it, has left under its limit.
TEST_F(LeitorImagensTeste, TheMemoryAvailableIsTheTighterOfTheSystemsAndTheControlGroupsLimits) {
    const auto escrever = [&](const QString& rel, const QByteArray& b) {
        QDir().mkpath(QFileInfo(Caminho(rel)).path());
        Gravar(Caminho(rel), b);
    };
    const QByteArray info = "MemTotal: 33554432 kB\nMemFree: 1000 kB\nMemAvailable: 25165824 kB\n";  // 24 GB
    constexpr int64_t kGb = int64_t(1) << 30;
    // Version 2: the group's own limit 2 GB, 512 MB of it used; its parent's 8 GB.
    escrever("v2/app/leitor/memory.max", QByteArray::number(2 * kGb));
    escrever("v2/app/leitor/memory.current", QByteArray::number(kGb / 2));
    escrever("v2/app/memory.max", QByteArray::number(8 * kGb));
    escrever("v2/app/memory.current", QByteArray::number(kGb));
    EXPECT_EQ(MemoriaDisponivel(info, "0::/app/leitor\n", Caminho("v2")), kGb * 3 / 2);
    // A parent tighter than the group.
    escrever("v2/app/memory.current", QByteArray::number(7 * kGb + kGb / 2));
    EXPECT_EQ(MemoriaDisponivel(info, "0::/app/leitor\n", Caminho("v2")), kGb / 2);
    // No limit ("max"): the system's.
    escrever("v2/livre/memory.max", "max\n");
    escrever("v2/livre/memory.current", QByteArray::number(kGb));
    EXPECT_EQ(MemoriaDisponivel(info, "0::/livre\n", Caminho("v2")), 24 * kGb);
    // Version 1's memory controller among others; its "no limit" is a number near the largest.
    escrever("v1/memory/docker/x/memory.limit_in_bytes", QByteArray::number(2 * kGb));
    escrever("v1/memory/docker/x/memory.usage_in_bytes", QByteArray::number(kGb));
    escrever("v1/memory/docker/memory.limit_in_bytes", "9223372036854771712");
    EXPECT_EQ(MemoriaDisponivel(info, "12:cpu,cpuacct:/docker/x\n4:memory:/docker/x\n", Caminho("v1")), kGb);
    // A system tighter than the group; none readable at all.
    EXPECT_EQ(MemoriaDisponivel("MemAvailable: 524288 kB\n", "0::/app/leitor\n", Caminho("v2")), kGb / 2);
    EXPECT_EQ(MemoriaDisponivel("", "", Caminho("nada")), 0);
    // This process's own.
    EXPECT_GT(MemoriaDisponivel(), 0);
}
