// The program's side of the picture worker: started when first needed, kept for the pictures
// after, ended with the program; each picture waited for within its CPU budget.
#include "platform/pictures/leitor_imagem.h"

#include <QByteArray>
#include <QColorSpace>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <vector>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/logs.h"
#include "platform/pictures/imagens_protocolo.h"

extern char** environ;

namespace lumeno {
namespace {

using namespace protocolo_imagens;

constexpr char kNomeExecutavel[] = "Lumeno6Imagens";
// How often the wait for an answer looks at the worker's CPU time.
constexpr int kFatiaEsperaMs = 10;

QString DirExecutavel() {
    char b[4096];
    const ssize_t n = ::readlink("/proc/self/exe", b, sizeof b - 1);
    if (n <= 0) return {};
    return QFileInfo(QString::fromLocal8Bit(b, int(n))).absolutePath();
}

// The worker beside the program, else the build's own (tests and benchmarks run elsewhere).
QString Executavel() {
    if (!ExecutavelImagensTeste.isEmpty()) return ExecutavelImagensTeste;
    const QString beside = DirExecutavel() + "/" + kNomeExecutavel;
    if (::access(QFile::encodeName(beside).constData(), X_OK) == 0) return beside;
#ifdef LUMENO_IMAGENS_EXE
    if (::access(LUMENO_IMAGENS_EXE, X_OK) == 0) return QStringLiteral(LUMENO_IMAGENS_EXE);
#endif
    return beside;
}

// Memory files of pictures the program let go of, kept mapped (up to kBytesLivres) to be filled
// again: a page mapped afresh costs its first touch again.
constexpr int64_t kBytesLivres = 64ll << 20;
constexpr int64_t kMinBytesLivre = 256 << 10;

struct Mapeamento {
    void* p = nullptr;
    size_t n = 0;
    int fd = -1;
    ino_t ino = 0;
};

struct Livres {
    std::mutex trava;
    std::vector<Mapeamento> itens;
    int64_t bytes = 0;
};

// Never destroyed: a picture let go of at the exit, after the statics, still finds it.
Livres& MemoriasLivres() {
    static Livres* l = new Livres;
    return *l;
}

// A kept memory file (fd -1 when none), now the caller's.
Mapeamento TomarLivre() {
    Livres& l = MemoriasLivres();
    const std::lock_guard<std::mutex> trava(l.trava);
    if (l.itens.empty()) return {};
    const Mapeamento m = l.itens.back();
    l.itens.pop_back();
    l.bytes -= int64_t(m.n);
    return m;
}

// Kept again when there is room, else let go.
void Devolver(const Mapeamento& m) {
    if (m.fd < 0) return;
    Livres& l = MemoriasLivres();
    {
        const std::lock_guard<std::mutex> trava(l.trava);
        if (int64_t(m.n) >= kMinBytesLivre && l.bytes + int64_t(m.n) <= kBytesLivres) {
            l.itens.push_back(m);
            l.bytes += int64_t(m.n);
            return;
        }
    }
    ::munmap(m.p, m.n);
    ::close(m.fd);
}

void Desmapear(void* info) {
    auto* m = static_cast<Mapeamento*>(info);
    Devolver(*m);
    delete m;
}

class Trabalhador {
public:
    ~Trabalhador() { Encerrar(); }

    std::mutex trava;

    void Encerrar() {
        if (socket_ >= 0) ::close(socket_);
        socket_ = -1;
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        pid_ = -1;
    }

    int Pid() const { return pid_; }

    bool Garantir() {
        if (pid_ > 0) {
            // A worker that died between pictures is reaped and replaced.
            const pid_t r = ::waitpid(pid_, nullptr, WNOHANG);
            if (r == 0) return true;
            pid_ = -1;
            Encerrar();
        }
        const QString exe = Executavel();
        const QByteArray exe8 = QFile::encodeName(exe);
        int par[2];
        if (::access(exe8.constData(), X_OK) != 0) return Falhou(exe, errno);
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, par) != 0) return Falhou(exe, errno);
        // The worker's end becomes its descriptor 3; nothing else of the program goes with it.
        posix_spawn_file_actions_t acoes;
        posix_spawn_file_actions_init(&acoes);
        posix_spawn_file_actions_adddup2(&acoes, par[1], 3);
        posix_spawn_file_actions_addclosefrom_np(&acoes, 4);
        posix_spawnattr_t atributos;
        posix_spawnattr_init(&atributos);
        sigset_t nenhum, padrao;
        sigemptyset(&nenhum);
        sigemptyset(&padrao);
        for (int s : {SIGPIPE, SIGTERM, SIGHUP, SIGINT, SIGCHLD}) sigaddset(&padrao, s);
        posix_spawnattr_setsigmask(&atributos, &nenhum);
        posix_spawnattr_setsigdefault(&atributos, &padrao);
        posix_spawnattr_setflags(&atributos, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        const QByteArray pai = QByteArray::number(qint64(::getpid()));
        char* argv[] = {const_cast<char*>(exe8.constData()), const_cast<char*>(pai.constData()), nullptr};
        pid_t pid = -1;
        // par[1] is 3 already: dup2 onto itself would keep its close-on-exec.
        if (par[1] == 3) {
            const int outro = ::fcntl(par[1], F_DUPFD_CLOEXEC, 4);
            ::close(par[1]);
            par[1] = outro;
            posix_spawn_file_actions_destroy(&acoes);
            posix_spawn_file_actions_init(&acoes);
            posix_spawn_file_actions_adddup2(&acoes, par[1], 3);
            posix_spawn_file_actions_addclosefrom_np(&acoes, 4);
        }
        const int e = par[1] < 0 ? EMFILE : posix_spawn(&pid, exe8.constData(), &acoes, &atributos, argv, environ);
        posix_spawn_file_actions_destroy(&acoes);
        posix_spawnattr_destroy(&atributos);
        if (par[1] >= 0) ::close(par[1]);
        if (e != 0) {
            ::close(par[0]);
            return Falhou(exe, e);
        }
        pid_ = pid;
        socket_ = par[0];
        if (::clock_getcpuclockid(pid_, &relogio_) != 0) relogio_ = -1;
        return Pronto();
    }

    // The worker's CPU time (user and system) in nanoseconds; -1 when it cannot be read.
    int64_t TempoCpu() const {
        timespec t{};
        if (relogio_ != clockid_t(-1) && ::clock_gettime(relogio_, &t) == 0) return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
        return -1;
    }

    // The picture of the open file fd read by the worker within orcamento (spent from it).
    // livre: a kept memory file sent for the worker to fill again.
    bool Ler(int fd, const Pedido& p, Resposta& r, int& memoria, OrcamentoImagem& orcamento, int livre) {
        memoria = -1;
        if (!Enviar(socket_, &p, sizeof p, fd, livre)) return Encerrar(), false;
        const int64_t cpu0 = TempoCpu();
        QElapsedTimer relogio;
        relogio.start();
        for (;;) {
            pollfd pf{socket_, POLLIN, 0};
            const int k = ::poll(&pf, 1, kFatiaEsperaMs);
            const int64_t cpu = TempoCpu();
            const int64_t gasto = cpu >= 0 && cpu0 >= 0 ? cpu - cpu0 : 0;
            if (k > 0) {
                orcamento.restanteNs -= gasto;
                const ssize_t n = Receber(socket_, &r, sizeof r, memoria);
                if (n == ssize_t(sizeof r) && r.marca == kMarcaResposta) return true;
                if (memoria >= 0) ::close(memoria);
                memoria = -1;
                return Encerrar(), false;
            }
            if (k < 0 && errno != EINTR) return Encerrar(), false;
            const int64_t espera = relogio.elapsed();
            if (gasto > orcamento.restanteNs || espera > kMaxEsperaImagemMs) {
                orcamento.restanteNs = std::min<int64_t>(orcamento.restanteNs - gasto, 0);
                return Encerrar(), false;
            }
        }
    }

private:
    // Waits for the worker just started to say it is ready; false (the worker ended) when it
    // says anything else, ends, or takes longer than a picture may.
    bool Pronto() {
        QElapsedTimer relogio;
        relogio.start();
        for (;;) {
            const int64_t espera = relogio.elapsed();
            if (espera > kMaxEsperaImagemMs) return Encerrar(), false;
            pollfd pf{socket_, POLLIN, 0};
            const int k = ::poll(&pf, 1, int(kMaxEsperaImagemMs - espera));
            if (k < 0 && errno == EINTR) continue;
            if (k <= 0) return Encerrar(), false;
            uint32_t marca = 0;
            int fd = -1;
            const ssize_t n = Receber(socket_, &marca, sizeof marca, fd);
            if (fd >= 0) ::close(fd);
            if (n == ssize_t(sizeof marca) && marca == kMarcaPronto) return true;
            return Encerrar(), false;
        }
    }

    bool Falhou(const QString& exe, int erro) {
        if (!avisado_) {
            avisado_ = true;
            const QString motivo = QString::fromLocal8Bit(::strerror(erro));
            qWarning("Lumeno6: pictures cannot be read: %s: %s", qPrintable(exe), qPrintable(motivo));
            GrvLogAtividade("Imagens", QStringLiteral("Sem %1: %2").arg(kNomeExecutavel, motivo));
        }
        return false;
    }

    pid_t pid_ = -1;
    int socket_ = -1;
    clockid_t relogio_ = clockid_t(-1);
    bool avisado_ = false;
};

Trabalhador& Unico() {
    static Trabalhador t;
    return t;
}

// The picture the answer describes, its pixels in the memory file (mapped, not copied; the
// picture then holds the descriptor, -1 in memoria); null for an answer that does not hold
// together. livre (a kept memory file sent with the request) gives its mapping when the answer
// is in it, and is then the picture's (fd -1).
QImage ImagemDaResposta(const Resposta& r, int& memoria, Mapeamento& livre) {
    if (r.formato <= int32_t(QImage::Format_Invalid) || r.formato >= int32_t(QImage::NImageFormats)) return {};
    const auto formato = QImage::Format(r.formato);
    if (r.largura < 1 || r.altura < 1 || r.largura > kMaxLadoImagem || r.altura > kMaxLadoImagem) return {};
    const int64_t bits = QImage::toPixelFormat(formato).bitsPerPixel();
    if (bits <= 0 || r.bytesLinha < (int64_t(r.largura) * bits + 7) / 8 || r.bytesLinha > (int64_t(1) << 31)) return {};
    if (r.cores < 0 || r.cores > 256 || r.bytesIcc < 0 || r.bytesIcc > (int64_t(64) << 20)) return {};
    // The file's size is sealed: a worker cannot cut it short under the mapping.
    struct stat st {};
    const int selos = ::fcntl(memoria, F_GET_SEALS);
    if (::fstat(memoria, &st) != 0 || selos < 0 || !(selos & F_SEAL_SHRINK)) return {};
    const int64_t pixels = r.bytesLinha * r.altura;
    if (st.st_size < pixels + r.bytesIcc || st.st_size <= 0) return {};
    Mapeamento* m = nullptr;
    if (livre.fd >= 0 && livre.ino == st.st_ino && livre.n == size_t(st.st_size)) {
        m = new Mapeamento(livre);
        livre.fd = -1;
        ::close(memoria);
    } else {
        void* p = ::mmap(nullptr, size_t(st.st_size), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, memoria, 0);
        if (p == MAP_FAILED) return {};
        m = new Mapeamento{p, size_t(st.st_size), memoria, st.st_ino};
    }
    memoria = -1;
    void* p = m->p;
    QImage img(static_cast<uchar*>(p), r.largura, r.altura, qsizetype(r.bytesLinha), formato, &Desmapear, m);
    if (img.isNull()) {
        Desmapear(m);
        return {};
    }
    if (r.cores > 0) img.setColorTable(QList<QRgb>(r.tabela, r.tabela + r.cores));
    img.setDotsPerMeterX(r.dpmX);
    img.setDotsPerMeterY(r.dpmY);
    img.setOffset(QPoint(r.offsetX, r.offsetY));
    if (r.espacoNomeado > 0 && r.espacoNomeado <= int32_t(QColorSpace::ProPhotoRgb))
        img.setColorSpace(QColorSpace(QColorSpace::NamedColorSpace(r.espacoNomeado)));
    else if (r.bytesIcc > 0)
        img.setColorSpace(QColorSpace::fromIccProfile(
            QByteArray(static_cast<const char*>(p) + pixels, qsizetype(r.bytesIcc))));
    return img;
}

}  // namespace

bool LerImagem(const QString& caminho, QImage& img, const ComoLerImagem& como, QSize* original) {
    img = QImage();
    if (original) *original = QSize();
    const QFileInfo fi(caminho);
    if (!fi.isFile() || fi.size() == 0) return false;
    // Opened without waiting (a pipe put in its place is no picture) and checked again.
    const int fd = ::open(QFile::encodeName(fi.absoluteFilePath()).constData(),
                          O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        ::close(fd);
        return false;
    }
    Pedido p;
    p.nomeTga = fi.suffix().compare("tga", Qt::CaseInsensitive) == 0 ? 1 : 0;
    p.maxPixels = como.maxPixels;
    if (como.reduzirAte.isValid()) p.reduzirAte[0] = como.reduzirAte.width(), p.reduzirAte[1] = como.reduzirAte.height();
    if (como.caber.isValid()) p.caber[0] = como.caber.width(), p.caber[1] = como.caber.height();
    {
        const QImage padrao(1, 1, QImage::Format_Mono);
        p.dpmPadrao[0] = padrao.dotsPerMeterX();
        p.dpmPadrao[1] = padrao.dotsPerMeterY();
    }
    OrcamentoImagem proprio(OrcamentoImagemTesteMs > 0 ? OrcamentoImagemTesteMs : kOrcamentoCpuImagemMs);
    OrcamentoImagem& orcamento = como.orcamento ? *como.orcamento : proprio;
    Resposta r;
    int memoria = -1;
    Mapeamento livre = TomarLivre();
    {
        Trabalhador& t = Unico();
        const std::lock_guard<std::mutex> trava(t.trava);
        const bool ok = orcamento.restanteNs > 0 && t.Garantir() && t.Ler(fd, p, r, memoria, orcamento, livre.fd);
        ::close(fd);
        if (!ok) {
            Devolver(livre);
            return false;
        }
    }
    if (original && r.original[0] > 0 && r.original[1] > 0) *original = QSize(r.original[0], r.original[1]);
    if (r.lida && memoria >= 0) img = ImagemDaResposta(r, memoria, livre);
    if (memoria >= 0) ::close(memoria);
    Devolver(livre);
    return !img.isNull();
}

bool LerImagemArquivo(const QString& caminho, QImage& img, int64_t maxPixels) {
    ComoLerImagem como;
    como.maxPixels = maxPixels;
    return LerImagem(caminho, img, como);
}

void EncerrarLeitorImagens() {
    Trabalhador& t = Unico();
    const std::lock_guard<std::mutex> trava(t.trava);
    t.Encerrar();
}

int PidLeitorImagens() {
    Trabalhador& t = Unico();
    const std::lock_guard<std::mutex> trava(t.trava);
    return t.Pid() > 0 ? t.Pid() : 0;
}

}  // namespace lumeno
