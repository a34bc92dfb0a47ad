// The picture worker's loop: each request read under a memory limit of its own, its budget told
// once its header is judged, and its pixels answered in the worker's answer file, kept from one
// picture to the next while it serves.
#include "platform/pictures/servir_imagens.h"

#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/pictures/decodificar_imagem.h"
#include "platform/pictures/imagens_protocolo.h"
#include "platform/pictures/julgar_imagem.h"
#include "platform/pictures/leitor_imagem.h"

namespace lumeno {
namespace {

using namespace protocolo_imagens;

// The worker's answer file: a memory file sealed against any change of its size, mapped here,
// kept while it serves the answers after it (the program maps it once), and told to the program
// beside the first answer written in it.
struct Regiao {
    int fd = -1;
    uchar* mapa = nullptr;
    size_t tamanho = 0;
    bool enviada = false;

    // Room for n bytes: the file kept when it serves, else a new one of exactly n.
    bool Garantir(size_t n) {
        if (fd >= 0 && RegiaoServe(int64_t(tamanho), int64_t(n))) return true;
        Liberar();
        fd = ::memfd_create("imagem", MFD_CLOEXEC | MFD_ALLOW_SEALING);
        if (fd < 0 || ::ftruncate(fd, off_t(n)) != 0 || ::fcntl(fd, F_ADD_SEALS, kSelosRegiao | F_SEAL_SEAL) != 0)
            return Liberar(), false;
        void* p = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
        if (p == MAP_FAILED) return Liberar(), false;
        mapa = static_cast<uchar*>(p);
        tamanho = n;
        return true;
    }
    void Liberar() {
        if (mapa) ::munmap(mapa, tamanho);
        if (fd >= 0) ::close(fd);
        mapa = nullptr;
        fd = -1;
        tamanho = 0;
        enviada = false;
    }
    ~Regiao() { Liberar(); }
};

// One picture's: the socket its budget is told on and its memory limit.
struct Destino {
    int socket = -1;
    int64_t maxPixels = 0;
    // The box the picture is reduced into once read (invalid: none).
    QSize caber;
    std::function<void(int64_t)> limitar;
};

// Once the header is judged: the memory limit from its size within the request's bound, and
// the budget its decode adds told to the program.
void AoJulgar(void* contexto, const ImagemJulgada& j) {
    auto* d = static_cast<Destino*>(contexto);
    const int64_t pixels = std::min<int64_t>(int64_t(j.tamanho.width()) * j.tamanho.height(), d->maxPixels);
    if (d->limitar) d->limitar(pixels);
    Julgada aviso;
    ImagemJulgada custo = j;
    custo.reduzida = d->caber.isValid() &&
                     (j.tamanho.width() > d->caber.width() || j.tamanho.height() > d->caber.height());
    aviso.orcamentoMs = OrcamentoCpuImagemMs(custo);
    aviso.largura = j.tamanho.width();
    aviso.altura = j.tamanho.height();
    Enviar(d->socket, &aviso, sizeof aviso, -1);
}

int64_t MemoriaAtual() {
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return f.readLine().split(' ').value(0).toLongLong() * ::sysconf(_SC_PAGESIZE);
}

// The answer to the picture img, its pixels and profile written at the answer file's start; in
// fd the file when the program has not had it yet (else -1). r.lida 0 when it cannot be written.
void Responder(const QImage& img, Regiao& regiao, const Pedido& p, Resposta& r, int& fd) {
    fd = -1;
    QByteArray icc;
    const QColorSpace espaco = img.colorSpace();
    if (espaco.isValid()) {
        for (auto nome : {QColorSpace::SRgb, QColorSpace::SRgbLinear, QColorSpace::AdobeRgb, QColorSpace::DisplayP3,
                          QColorSpace::ProPhotoRgb})
            if (espaco == QColorSpace(nome)) r.espacoNomeado = int32_t(nome);
        if (!r.espacoNomeado) icc = espaco.iccProfile();
        if (icc.size() > kMaxBytesPerfilCor) icc.clear();
    }
    const int64_t linha = BytesLinha(img.width(), img.format());
    const size_t bytesPixels = size_t(linha * img.height());
    const size_t total = bytesPixels + size_t(icc.size());
    if (linha <= 0 || img.isNull() || !regiao.Garantir(total)) return;
    if (img.bytesPerLine() == linha)
        std::memcpy(regiao.mapa, img.constBits(), bytesPixels);
    else
        for (int y = 0; y < img.height(); ++y)
            std::memcpy(regiao.mapa + int64_t(y) * linha, img.constScanLine(y), size_t(linha));
    if (!icc.isEmpty()) std::memcpy(regiao.mapa + bytesPixels, icc.constData(), size_t(icc.size()));
    r.largura = img.width();
    r.altura = img.height();
    r.bytesLinha = linha;
    r.formato = int32_t(img.format());
    const QImage padrao(1, 1, QImage::Format_Mono);
    r.dpmX = img.dotsPerMeterX();
    r.dpmY = img.dotsPerMeterY();
    if (r.dpmX == padrao.dotsPerMeterX() && p.dpmPadrao[0] > 0) r.dpmX = p.dpmPadrao[0];
    if (r.dpmY == padrao.dotsPerMeterY() && p.dpmPadrao[1] > 0) r.dpmY = p.dpmPadrao[1];
    r.offsetX = img.offset().x();
    r.offsetY = img.offset().y();
    const QList<QRgb> tabela = img.colorTable();
    r.cores = int32_t(std::min<qsizetype>(tabela.size(), 256));
    for (int i = 0; i < r.cores; ++i) r.tabela[i] = tabela[i];
    r.bytesIcc = icc.size();
    r.lida = 1;
    if (!regiao.enviada) fd = regiao.fd;
}

// Whether a block freed and asked for again comes back filled with zeros, at sizes the
// per-thread cache holds and one past them: the allocator's fill the worker is started with
// (LeitorImagens), so whatever a decoder leaves unset in a picture is never bytes of a picture
// read before.
bool AlocadorPreenche() {
    // Called through pointers the compiler cannot see through, so every call is made.
    void* (*volatile alocar)(size_t) = std::malloc;
    void (*volatile liberar)(void*) = std::free;
    for (const size_t n : {size_t(48), size_t(1000), size_t(8000)}) {
        void* p = alocar(n);
        if (!p) return false;
        std::memset(p, 0xA5, n);
        liberar(p);
        const auto* q = static_cast<const volatile unsigned char*>(alocar(n));
        if (!q) return false;
        bool zeros = true;
        for (size_t i = 0; i < n; ++i) zeros = zeros && q[i] == 0;
        liberar(const_cast<unsigned char*>(q));
        if (!zeros) return false;
    }
    return true;
}

}  // namespace

int ServirImagens(int socket, AntesDaImagem antes) {
    // Qt's decoders of the family's formats loaded before the first picture, then ready.
    for (const char* formato : {"jpeg", "gif", "tiff"}) {
        QBuffer vazio;
        vazio.open(QIODevice::ReadOnly);
        QImageReader(&vazio, formato).canRead();
    }
    if (!Enviar(socket, &kMarcaPronto, sizeof kMarcaPronto, -1)) return 1;
    rlimit inicial{};
    ::getrlimit(RLIMIT_AS, &inicial);
    Regiao regiao;
    for (;;) {
        Pedido p;
        int fd = -1;
        const ssize_t n = Receber(socket, &p, sizeof p, fd);
        if (n == 0) return 0;
        if (n != ssize_t(sizeof p) || p.marca != kMarcaPedido || fd < 0) {
            if (fd >= 0) ::close(fd);
            return 1;
        }
        const QString caminho = QStringLiteral("/proc/self/fd/%1").arg(fd);
        ComoLerImagem como;
        como.maxPixels = LimitePixelsImagem(p.maxPixels);
        como.reduzirAte = QSize(p.reduzirAte[0], p.reduzirAte[1]);
        como.caber = QSize(p.caber[0], p.caber[1]);
        // The memory limit of this picture: one from the bound while its header is read, then
        // one from the header's size within it.
        struct stat st {};
        ::fstat(fd, &st);
        const int64_t base = MemoriaAtual();
        rlimit limite = inicial;
        Destino destino;
        destino.socket = socket;
        destino.maxPixels = como.maxPixels;
        destino.caber = como.caber;
        destino.limitar = [&](int64_t pixels) {
            limite.rlim_cur = std::min<rlim_t>(inicial.rlim_max, rlim_t(base + MemoriaPermitida(pixels, st.st_size)));
            ::setrlimit(RLIMIT_AS, &limite);
        };
        destino.limitar(como.maxPixels);
        // A picture without a resolution of its own gets the program's: at 96 dpi Qt's own
        // setting, any other told apart from this process's default (Responder).
        const int dpm96 = qRound(96 * 100 / 2.54);
        QCoreApplication::setAttribute(Qt::AA_Use96Dpi, p.dpmPadrao[0] == dpm96 && p.dpmPadrao[1] == dpm96);
        QImage img;
        QSize original;
        Resposta r;
        int memoria = -1;
        if ((!antes || antes()) &&
            DecodificarImagem(caminho, p.nomeTga != 0, como, img, &original, &AoJulgar, &destino))
            Responder(img, regiao, p, r, memoria);
        ::close(fd);
        img = QImage();
        r.original[0] = original.isValid() ? original.width() : -1;
        r.original[1] = original.isValid() ? original.height() : -1;
        limite.rlim_cur = inicial.rlim_cur;
        ::setrlimit(RLIMIT_AS, &limite);
        if (!Enviar(socket, &r, sizeof r, memoria)) return 1;
        if (memoria >= 0) regiao.enviada = true;
    }
}

int MainImagens(int argc, char** argv, AntesDaImagem antes) {
    // A worker started without its allocator's fill serves no picture.
    if (!AlocadorPreenche()) return 2;
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A program that died before the line above left this worker to another parent.
    if (argc < 2 || ::getppid() != std::atol(argv[1])) return 2;
    // Nothing of the worker reaches the program's terminal: its standard files are /dev/null
    // and what Qt says goes nowhere, from before anything of Qt runs.
    const int nulo = ::open("/dev/null", O_RDWR);
    if (nulo >= 0) {
        for (int d = 0; d <= 2; ++d)
            if (d != nulo) ::dup2(nulo, d);
        if (nulo > 2) ::close(nulo);
    }
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // One malloc arena: the memory limit counts what pictures take, not reserved arenas.
    ::mallopt(M_ARENA_MAX, 1);
    return ServirImagens(3, antes);
}

}  // namespace lumeno
