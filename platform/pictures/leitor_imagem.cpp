// The program's side of the picture workers: started when first needed, kept for the pictures
// after, ended with the program; each picture waited for within its CPU budget while the
// worker works, and its answer checked before its pixels are copied out of the worker's answer
// file. A list's pictures are shared out among the workers by threads of the reader's own.
#include "platform/pictures/leitor_imagem.h"

#include <QByteArray>
#include <QColorSpace>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMetaObject>
#include <QThread>
#include <QtGlobal>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include "base/globals.h"
#include "base/logs.h"
#include "base/msg.h"
#include "base/translation.h"
#include "platform/pictures/imagens_protocolo.h"

extern char** environ;

namespace lumeno {

namespace pi = protocolo_imagens;

namespace {

constexpr char kNomeExecutavel[] = "Lumeno6Imagens";
// How often a wait for the worker looks at its CPU time.
constexpr int kFatiaEsperaMs = 10;
// What a worker holds of its own between pictures (its libraries, decoders and answer file),
// counted beside its memory limit when a list decides how many workers read it.
constexpr int64_t kMemoriaTrabalhador = 64ll << 20;

// The worker's allocator as it is started (glibc's tunables): every block it hands out filled
// with zeros (the perturb byte 0xFF: a block freed takes it, a block handed out its complement)
// and its per-thread cache, which hands a freed block back as it was, off. Whatever a decoder
// leaves unset in a picture is then that fill (black, or a palette's first colour), never bytes
// of a picture read before, whatever the decoder and the form; a worker without it reads none.
constexpr char kAlocadorPreenchido[] = "glibc.malloc.perturb=255:glibc.malloc.tcache_count=0";

// The program's environment for its worker: the user's, but the tunables, which are the
// allocator's fill alone (any tunable of the user's would ride with it, and one malformed part
// makes the C library drop them all).
std::vector<QByteArray> AmbienteTrabalhador() {
    constexpr char kAjustes[] = "GLIBC_TUNABLES=";
    std::vector<QByteArray> ambiente;
    for (char** e = environ; *e; ++e) {
        const QByteArray v(*e);
        if (!v.startsWith(kAjustes)) ambiente.push_back(v);
    }
    ambiente.push_back(QByteArray(kAjustes) + kAlocadorPreenchido);
    return ambiente;
}

QString DirPrograma() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    char b[4096];
    const ssize_t n = ::readlink("/proc/self/exe", b, sizeof b - 1);
    if (n <= 0) return {};
    return QFileInfo(QString::fromLocal8Bit(b, int(n))).absolutePath();
}

// Why a worker could not be started (erro), or kRecusou: it ended, or said anything else,
// before it was ready; in the program's words, to the user and in the activity log.
constexpr int kRecusou = -1;
void AvisarSemTrabalhador(const QString& exe, int erro) {
    QString motivo;
    if (erro == kRecusou)
        motivo = QStringLiteral("encerrou ao iniciar");
    else if (erro == ENOENT || erro == ENOTDIR)
        motivo = QStringLiteral("não encontrado");
    else if (erro == EACCES || erro == ENOEXEC || erro == EPERM)
        motivo = QStringLiteral("não é executável");
    else
        motivo = QStringLiteral("não pôde ser iniciado (erro %1)").arg(erro);
    // The reason first: the line is cut at its width.
    GrvLogAtividade("Imagens", QStringLiteral("%1: %2").arg(motivo, exe));
    const auto mostrar = [exe, erro] {
        MsgLin[1] = TradTxtMod("As imagens não podem ser lidas.");
        if (erro == kRecusou)
            MsgLin[2] = TradTxtMod("O leitor de imagens [", exe, "] encerrou sem ler imagens.");
        else if (erro == ENOENT || erro == ENOTDIR)
            MsgLin[2] = TradTxtMod("O leitor de imagens [", exe, "] não foi encontrado.");
        else if (erro == EACCES || erro == ENOEXEC || erro == EPERM)
            MsgLin[2] = TradTxtMod("O leitor de imagens [", exe, "] não é executável.");
        else
            MsgLin[2] = TradTxtMod("O leitor de imagens [", exe, "] não pôde ser iniciado.");
        Msg("3", 2, "OK");
    };
    // Shown once the program is back in its event loop: a picture may be read while a window
    // is laid out or painted.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, mostrar, Qt::QueuedConnection);
}

}  // namespace

// What the workers of one reader share: whether a failure to start one was said (once for
// all of them), the one not yet said, and whether the last one started refused to serve (no
// worker is started after it until Retomar).
struct LeitorImagens::Comum {
    explicit Comum(QString executavel) : exe(std::move(executavel)) {}
    const QString exe;
    std::mutex trava;
    bool avisado = false;
    int pendente = 0;
    bool temPendente = false;
    bool recusou = false;
    // Whether a worker was ready since the last refusal: until one is, workers are started one
    // at a time (partida held), so that one that refuses is started once, not once a thread.
    bool umPronto = false;
    std::mutex partida;

    // Says a failure to start a worker kept by any of them (once for all), in the thread that
    // asked for the pictures.
    void Dizer() {
        int erro = 0;
        {
            const std::lock_guard<std::mutex> g(trava);
            if (!temPendente) return;
            temPendente = false;
            erro = pendente;
        }
        AvisarSemTrabalhador(exe, erro);
    }
};

class LeitorImagens::Trabalhador {
public:
    Trabalhador(QString exe, Comum& comum) : exe_(std::move(exe)), comum_(comum) {}
    ~Trabalhador() { Encerrar(); }

    std::mutex trava;
    const QString exe_;
    // Set while the picture it reads is no longer wanted: the worker is ended within a wait's
    // slice and the read is the damaged picture.
    std::atomic<bool> interromper{false};

    // Ends the worker and the one kept ready beside it.
    void Encerrar() {
        EncerrarAtual();
        Fim(reservaPid_, reservaSocket_);
        parou_ = false;
    }

    // Ends the worker reading (the next read takes the one kept ready, else starts one).
    void EncerrarAtual() {
        Fim(pid_, socket_);
        bytesUltima_ = 0;
        Desmapear();
    }

    // The worker's answer file as mapped here (null when none).
    const uchar* Regiao() const { return regiao_; }
    size_t TamanhoRegiao() const { return tamanhoRegiao_; }

    // Takes the answer file the worker sent in fd (closed) in place of the one before: a regular
    // file whose size no one can change. False when it is not one.
    bool MapearRegiao(int fd) {
        Desmapear();
        struct stat st {};
        const int selos = ::fcntl(fd, F_GET_SEALS);
        const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && selos >= 0 &&
                        (selos & pi::kSelosRegiao) == pi::kSelosRegiao;
        void* m = ok ? ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
        ::close(fd);
        if (m == MAP_FAILED) return false;
        regiao_ = static_cast<const uchar*>(m);
        tamanhoRegiao_ = size_t(st.st_size);
        return true;
    }

    int Pid() {
        if (pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) != 0) {
            pid_ = -1;
            EncerrarAtual();
        }
        return pid_ > 0 ? pid_ : 0;
    }

    // A worker ready to read; false when none can be started, or the last one started
    // refused to serve (none is started again until Retomar).
    bool Garantir() {
        if (Pid() > 0) return true;
        if (Recusado()) return false;
        std::unique_lock<std::mutex> umAUm(comum_.partida, std::defer_lock);
        if (!UmPronto()) {
            umAUm.lock();
            if (Recusado()) return false;
            // Started while it waited: the others start side by side again.
            if (UmPronto()) umAUm.unlock();
        }
        // The one started while the last picture was read, when a picture was stopped before.
        if (reservaPid_ > 0) {
            pid_ = std::exchange(reservaPid_, -1);
            socket_ = std::exchange(reservaSocket_, -1);
            if (Pronto()) return true;
            if (Recusado()) return false;
        }
        return Iniciar(pid_, socket_) && Pronto();
    }

    // Once a picture was stopped (a patient's pictures may all be damaged), a worker is
    // started beside the one reading, so the next picture after a stop finds one ready rather
    // than waiting for a start.
    void Reservar() {
        if (parou_ && reservaPid_ <= 0) Iniciar(reservaPid_, reservaSocket_);
    }

    // The worker reading is ended, its picture stopped or its answer refused.
    void Parou() {
        EncerrarAtual();
        parou_ = true;
    }

    // The picture of the open file fd read by the worker within orcamento (its picture's part
    // added, at most maxParteMs, and what it spent taken).
    // julgado gets the size the picture's header claims once the worker tells it.
    bool Ler(int fd, const pi::Pedido& p, pi::Resposta& r, int& memoria, OrcamentoImagem& orcamento, int64_t maxParteMs,
             QSize& julgado) {
        memoria = -1;
        julgado = QSize();
        if (!pi::Enviar(socket_, &p, sizeof p, fd)) return EncerrarAtual(), false;
        Reservar();
        int64_t cpu = TempoCpu(), gasto = 0;
        // The release of the worker's last answer falls within this read.
        int64_t permitido = orcamento.restanteNs + int64_t(kNsPorByteLiberado * double(bytesUltima_));
        bytesUltima_ = 0;
        bool julgada = false;
        for (;;) {
            const Espera e = Esperar(cpu, gasto, permitido);
            if (e != Espera::Chegou) {
                orcamento.restanteNs =
                    e == Espera::Esgotada ? std::min<int64_t>(permitido - gasto, 0) : permitido - gasto;
                return Parou(), false;
            }
            alignas(pi::Resposta) char dados[sizeof(pi::Resposta)];
            const ssize_t n = pi::Receber(socket_, dados, sizeof dados, memoria);
            uint32_t marca = 0;
            if (n >= ssize_t(sizeof marca)) std::memcpy(&marca, dados, sizeof marca);
            if (n == ssize_t(sizeof(pi::Julgada)) && marca == pi::kMarcaJulgada && !julgada && memoria < 0) {
                pi::Julgada j;
                std::memcpy(&j, dados, sizeof j);
                permitido += std::clamp<int64_t>(j.orcamentoMs, 0, maxParteMs) * 1000000;
                if (j.largura > 0 && j.altura > 0 && j.largura <= kMaxLadoImagem && j.altura <= kMaxLadoImagem)
                    julgado = QSize(j.largura, j.altura);
                julgada = true;
                continue;
            }
            orcamento.restanteNs = permitido - gasto;
            if (n == ssize_t(sizeof r) && marca == pi::kMarcaResposta) {
                std::memcpy(&r, dados, sizeof r);
                if (r.lida && r.altura > 0 && r.bytesLinha > 0 && r.bytesIcc >= 0)
                    bytesUltima_ = std::min<int64_t>(r.bytesLinha * r.altura + r.bytesIcc, int64_t(1) << 36);
                return true;
            }
            if (memoria >= 0) ::close(memoria);
            memoria = -1;
            return Parou(), false;
        }
    }

private:
    // Starts a worker from the executable: its process and the program's end of its socket;
    // false (said once) when it cannot be started.
    bool Iniciar(pid_t& pid, int& socket) {
        const QByteArray exe8 = QFile::encodeName(exe_);
        struct stat st {};
        if (::stat(exe8.constData(), &st) != 0) return Falhou(errno);
        if (!S_ISREG(st.st_mode) || ::access(exe8.constData(), X_OK) != 0) return Falhou(EACCES);
        int par[2];
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, par) != 0) return Falhou(errno);
        // par[1] is 3 already: dup2 onto itself would keep its close-on-exec.
        if (par[1] == 3) {
            const int outro = ::fcntl(par[1], F_DUPFD_CLOEXEC, 4);
            ::close(par[1]);
            par[1] = outro;
            if (outro < 0) {
                ::close(par[0]);
                return Falhou(EMFILE);
            }
        }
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
        std::vector<QByteArray> ambiente = AmbienteTrabalhador();
        std::vector<char*> envp;
        for (QByteArray& v : ambiente) envp.push_back(v.data());
        envp.push_back(nullptr);
        pid_t novo = -1;
        const int e = posix_spawn(&novo, exe8.constData(), &acoes, &atributos, argv, envp.data());
        posix_spawn_file_actions_destroy(&acoes);
        posix_spawnattr_destroy(&atributos);
        ::close(par[1]);
        if (e != 0) {
            ::close(par[0]);
            return Falhou(e);
        }
        pid = novo;
        socket = par[0];
        return true;
    }

    void Desmapear() {
        if (regiao_) ::munmap(const_cast<uchar*>(regiao_), tamanhoRegiao_);
        regiao_ = nullptr;
        tamanhoRegiao_ = 0;
    }

    static void Fim(pid_t& pid, int& socket) {
        if (socket >= 0) ::close(socket);
        socket = -1;
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {}
        }
        pid = -1;
    }

    enum class Espera { Chegou, Esgotada, Parado };

    // The worker's CPU time (user and system) in nanoseconds; -1 when it cannot be read.
    int64_t TempoCpu() const {
        timespec t{};
        if (relogio_ != clockid_t(-1) && ::clock_gettime(relogio_, &t) == 0)
            return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
        return -1;
    }

    // Waits for the worker to say something (or end): Esgotada once gasto, the CPU it spent,
    // passed permitido nanoseconds; Parado once it spent none for kMaxParadoImagemMs while not
    // waiting for a processor. cpu holds the worker's CPU time last read, gasto grows by what
    // it spent since.
    Espera Esperar(int64_t& cpu, int64_t& gasto, int64_t permitido) {
        QElapsedTimer parado;
        parado.start();
        for (;;) {
            pollfd pf{socket_, POLLIN, 0};
            const int k = ::poll(&pf, 1, kFatiaEsperaMs);
            const int64_t agora = TempoCpu();
            if (agora < 0 || agora != cpu) parado.restart();
            if (agora >= 0 && cpu >= 0 && agora > cpu) gasto += agora - cpu;
            cpu = agora;
            if (k > 0) return Espera::Chegou;
            if ((k < 0 && errno != EINTR) || interromper.load()) return Espera::Parado;
            if (gasto > permitido) return Espera::Esgotada;
            // A worker that only waits for a processor (a busy machine's) is not stalled.
            if (parado.elapsed() > kMaxParadoImagemMs) {
                if (!Executavel()) return Espera::Parado;
                parado.restart();
            }
        }
    }

    // Whether the worker is running or waiting for a processor (not stopped, sleeping or
    // blocked on a file).
    bool Executavel() const {
        char caminho[48];
        std::snprintf(caminho, sizeof caminho, "/proc/%d/stat", int(pid_));
        const int fd = ::open(caminho, O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        char b[512];
        const ssize_t n = ::read(fd, b, sizeof b - 1);
        ::close(fd);
        if (n <= 0) return false;
        // The state follows the command's name, which may hold anything but ends at the last ')'.
        const char* fim = static_cast<const char*>(::memrchr(b, ')', size_t(n)));
        return fim && fim + 2 < b + n && fim[2] == 'R';
    }

    // Waits for the worker just started to say it is ready; false (the worker ended) when it
    // says anything else, ends, or stalls.
    bool Pronto() {
        if (::clock_getcpuclockid(pid_, &relogio_) != 0) relogio_ = -1;
        int64_t cpu = TempoCpu(), gasto = 0;
        if (Esperar(cpu, gasto, kOrcamentoCpuInicioMs * 1000000) != Espera::Chegou) return EncerrarAtual(), false;
        uint32_t marca = 0;
        int fd = -1;
        const ssize_t n = pi::Receber(socket_, &marca, sizeof marca, fd);
        if (fd >= 0) ::close(fd);
        if (n == ssize_t(sizeof marca) && marca == pi::kMarcaPronto) {
            const std::lock_guard<std::mutex> trava(comum_.trava);
            comum_.umPronto = true;
            return true;
        }
        // It refuses to serve (without the allocator's fill, for one): said once, and no
        // worker is started for each picture after it.
        EncerrarAtual();
        Fim(reservaPid_, reservaSocket_);
        {
            const std::lock_guard<std::mutex> trava(comum_.trava);
            comum_.recusou = true;
        }
        return Falhou(kRecusou);
    }

    bool Recusado() {
        const std::lock_guard<std::mutex> trava(comum_.trava);
        return comum_.recusou;
    }

    bool UmPronto() {
        const std::lock_guard<std::mutex> trava(comum_.trava);
        return comum_.umPronto;
    }

    // Kept to be said once by the thread that asked for the pictures (Comum::Dizer).
    bool Falhou(int erro) {
        const std::lock_guard<std::mutex> trava(comum_.trava);
        if (!comum_.avisado) {
            comum_.avisado = true;
            comum_.temPendente = true;
            comum_.pendente = erro;
        }
        return false;
    }

    pid_t pid_ = -1;
    int socket_ = -1;
    clockid_t relogio_ = clockid_t(-1);
    Comum& comum_;
    // The bytes of the last answer the worker reading sent, released as its next read starts.
    int64_t bytesUltima_ = 0;
    // The worker kept ready once a picture was stopped (-1 and -1 when none).
    pid_t reservaPid_ = -1;
    int reservaSocket_ = -1;
    bool parou_ = false;
    // The answer file of the worker reading, mapped read-only.
    const uchar* regiao_ = nullptr;
    size_t tamanhoRegiao_ = 0;
};

namespace {

// The picture the answer describes, its pixels copied out of the worker's answer file (regiao,
// tamanho bytes) into an image of the program's own; null for an answer that does not hold
// together, does not keep to the request or is not in a file that serves it.
QImage ImagemDaResposta(const pi::Resposta& r, const uchar* regiao, size_t tamanho, const pi::Pedido& p) {
    if (r.formato <= int32_t(QImage::Format_Invalid) || r.formato >= int32_t(QImage::NImageFormats)) return {};
    const auto formato = QImage::Format(r.formato);
    if (r.largura < 1 || r.altura < 1 || r.largura > kMaxLadoImagem || r.altura > kMaxLadoImagem) return {};
    if (int64_t(r.largura) * r.altura > p.maxPixels) return {};
    if (p.caber[0] > 0 && p.caber[1] > 0 && (r.largura > p.caber[0] || r.altura > p.caber[1])) return {};
    const int64_t linha = pi::BytesLinha(r.largura, formato);
    if (linha <= 0 || r.bytesLinha != linha) return {};
    if (r.cores < 0 || r.cores > 256 || r.bytesIcc < 0 || r.bytesIcc > pi::kMaxBytesPerfilCor) return {};
    const int64_t pixels = linha * r.altura;
    if (!regiao || !pi::RegiaoServe(int64_t(tamanho), pixels + r.bytesIcc)) return {};
    QImage img(r.largura, r.altura, formato);
    if (img.isNull() || img.bytesPerLine() != linha) return {};
    std::memcpy(img.bits(), regiao, size_t(pixels));
    if (r.cores > 0) img.setColorTable(QList<QRgb>(r.tabela, r.tabela + r.cores));
    img.setDotsPerMeterX(r.dpmX);
    img.setDotsPerMeterY(r.dpmY);
    img.setOffset(QPoint(r.offsetX, r.offsetY));
    if (r.espacoNomeado > 0 && r.espacoNomeado <= int32_t(QColorSpace::ProPhotoRgb))
        img.setColorSpace(QColorSpace(QColorSpace::NamedColorSpace(r.espacoNomeado)));
    else if (r.bytesIcc > 0)
        img.setColorSpace(QColorSpace::fromIccProfile(
            QByteArray(reinterpret_cast<const char*>(regiao) + pixels, qsizetype(r.bytesIcc))));
    return img;
}

LeitorImagens* g_usado = nullptr;

}  // namespace

// A list being read: its pictures, handed out to the threads of the reader's team (under the
// team's lock) and given back on the thread that asked for it.
struct ListaImagens::Estado {
    std::vector<LeituraImagem> lista;
    AoLerImagem aoLer;
    std::shared_ptr<LeitorImagens::Comum> comum;
    std::weak_ptr<LeitorImagens::Equipe> equipe;
    size_t participantes = 1;
    // The team's lock: the next picture to hand out; whether the list was ended (written on the
    // asking thread alone, so read there without the lock).
    size_t proxima = 0;
    bool encerrada = false;
    // The asking thread's: how many were given.
    size_t dadas = 0;

    bool EmCurso() const { return !encerrada && dadas < lista.size(); }

    // On the asking thread: picture i as it comes, unless the list was ended meanwhile.
    void Dar(int i, const QImage& img, QSize original) {
        if (!EmCurso()) return;
        comum->Dizer();
        ++dadas;
        // A copy: aoLer may end the list (and drop its own function) while it runs.
        const AoLerImagem dar = aoLer;
        if (dar) dar(i, img, original);
        if (!EmCurso()) aoLer = nullptr;
    }
};

// The threads that read lists, one for each worker of lists, started when first needed and kept
// with the reader: a worker ends with the thread that started it, so each is started by a thread
// that lives as long as it may serve. Lists are read in the order asked, each by as many threads
// as it was given.
struct LeitorImagens::Equipe {
    using Estado = ListaImagens::Estado;
    std::mutex trava;
    std::condition_variable haLista;
    std::deque<std::shared_ptr<Estado>> listas;
    // Each thread's worker and the list whose picture it reads (null between pictures).
    std::vector<Trabalhador*> trabalhadores;
    std::vector<Estado*> lendo;
    bool fim = false;
    std::vector<std::thread> threads;

    ~Equipe() {
        {
            const std::lock_guard<std::mutex> g(trava);
            fim = true;
            for (Trabalhador* t : trabalhadores) t->interromper = true;
        }
        haLista.notify_all();
        for (std::thread& t : threads) t.join();
    }

    // The thread w's next picture (trava held): the first of the first list it reads that has
    // pictures left; lists ended or handed out whole leave the queue.
    bool Proxima(size_t w, std::shared_ptr<Estado>& l, size_t& i) {
        while (!listas.empty() && (listas.front()->encerrada || listas.front()->proxima >= listas.front()->lista.size()))
            listas.pop_front();
        for (const std::shared_ptr<Estado>& e : listas)
            if (w < e->participantes && !e->encerrada && e->proxima < e->lista.size()) {
                l = e;
                i = e->proxima++;
                return true;
            }
        return false;
    }

    void Servir(size_t w) {
        // The lock first: the list of workers may be growing as this thread starts.
        std::unique_lock<std::mutex> g(trava);
        Trabalhador& t = *trabalhadores[w];
        for (;;) {
            std::shared_ptr<Estado> l;
            size_t i = 0;
            haLista.wait(g, [&] { return fim || Proxima(w, l, i); });
            if (fim) return;
            lendo[w] = l.get();
            t.interromper = false;
            const LeituraImagem& leitura = l->lista[i];
            g.unlock();
            QImage img;
            QSize original;
            LerPor(t, leitura.caminho, img, leitura.como, &original);
            g.lock();
            lendo[w] = nullptr;
            if (l->encerrada) continue;
            if (QCoreApplication* app = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    app, [l, i, img = std::move(img), original] { l->Dar(int(i), img, original); },
                    Qt::QueuedConnection);
        }
    }

    // Ends list l (the asking thread): its workers stopped, nothing more handed out.
    void Encerrar(Estado& l) {
        {
            const std::lock_guard<std::mutex> g(trava);
            l.encerrada = true;
            for (size_t w = 0; w < lendo.size(); ++w)
                if (lendo[w] == &l) trabalhadores[w]->interromper = true;
        }
        haLista.notify_all();
    }

    // Ends every list (the asking thread).
    void EncerrarTodas() {
        const std::lock_guard<std::mutex> g(trava);
        for (const std::shared_ptr<Estado>& l : listas) l->encerrada = true;
        listas.clear();
        for (size_t w = 0; w < lendo.size(); ++w)
            if (lendo[w]) {
                lendo[w]->encerrada = true;
                trabalhadores[w]->interromper = true;
            }
    }

    int Lendo() {
        const std::lock_guard<std::mutex> g(trava);
        return int(std::count_if(lendo.begin(), lendo.end(), [](const Estado* l) { return l != nullptr; }));
    }
};

ListaImagens& ListaImagens::operator=(ListaImagens&& outra) noexcept {
    if (this != &outra) {
        Encerrar();
        estado_ = std::move(outra.estado_);
    }
    return *this;
}

void ListaImagens::Encerrar() {
    const std::shared_ptr<Estado> l = std::move(estado_);
    if (!l || !l->EmCurso()) return;
    if (const std::shared_ptr<LeitorImagens::Equipe> e = l->equipe.lock()) e->Encerrar(*l);
    else l->encerrada = true;
    l->aoLer = nullptr;
}

bool ListaImagens::EmCurso() const { return estado_ && estado_->EmCurso(); }

LeitorImagens::LeitorImagens(QString executavel)
    : exe_(std::move(executavel)),
      comum_(std::make_shared<Comum>(exe_)),
      t_(std::make_unique<Trabalhador>(exe_, *comum_)) {}

LeitorImagens::~LeitorImagens() {
    // The threads (their workers' pictures stopped), then the workers, then what they share.
    if (equipe_) equipe_->EncerrarTodas();
    equipe_.reset();
    outros_.clear();
    t_.reset();
}

LeitorImagens& LeitorImagens::DoPrograma() {
    if (g_usado) return *g_usado;
    // Never destroyed: a picture read at the exit, after the statics, still finds it.
    static LeitorImagens* proprio = new LeitorImagens(DirPrograma() + "/" + kNomeExecutavel);
    return *proprio;
}

void LeitorImagens::Usar(LeitorImagens* leitor) { g_usado = leitor; }

void LeitorImagens::Encerrar() {
    if (equipe_) equipe_->EncerrarTodas();
    const std::lock_guard<std::mutex> lista(lista_);
    for (Trabalhador* t : Todos()) {
        const std::lock_guard<std::mutex> trava(t->trava);
        t->Encerrar();
    }
}

void LeitorImagens::Retomar() {
    const std::lock_guard<std::mutex> trava(comum_->trava);
    comum_->recusou = false;
    comum_->umPronto = false;
}

std::vector<LeitorImagens::Trabalhador*> LeitorImagens::Todos() {
    std::vector<Trabalhador*> todos{t_.get()};
    for (const auto& t : outros_) todos.push_back(t.get());
    return todos;
}

int LeitorImagens::Trabalhadores() {
    const std::lock_guard<std::mutex> lista(lista_);
    int n = 0;
    for (Trabalhador* t : Todos()) {
        const std::lock_guard<std::mutex> trava(t->trava);
        n += t->Pid() > 0 ? 1 : 0;
    }
    return n;
}

int LeitorImagens::Lendo() { return equipe_ ? equipe_->Lendo() : 0; }

int LeitorImagens::Pid() {
    const std::lock_guard<std::mutex> trava(t_->trava);
    return t_->Pid();
}

bool LeitorImagens::LerPor(Trabalhador& t, const QString& caminho, QImage& img, const ComoLerImagem& como,
                           QSize* original) {
    img = QImage();
    if (original) *original = QSize();
    const QFileInfo fi(caminho);
    if (!fi.isFile() || fi.size() == 0) return false;
    // Opened without waiting (a pipe put in its place is no picture) and checked again.
    const int fd =
        ::open(QFile::encodeName(fi.absoluteFilePath()).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        ::close(fd);
        return false;
    }
    pi::Pedido p;
    p.nomeTga = fi.suffix().compare("tga", Qt::CaseInsensitive) == 0 ? 1 : 0;
    p.maxPixels = LimitePixelsImagem(como.maxPixels);
    if (como.reduzirAte.isValid())
        p.reduzirAte[0] = como.reduzirAte.width(), p.reduzirAte[1] = como.reduzirAte.height();
    if (como.caber.isValid()) p.caber[0] = como.caber.width(), p.caber[1] = como.caber.height();
    {
        const QImage padrao(1, 1, QImage::Format_Mono);
        p.dpmPadrao[0] = padrao.dotsPerMeterX();
        p.dpmPadrao[1] = padrao.dotsPerMeterY();
    }
    OrcamentoImagem proprio;
    OrcamentoImagem& orcamento = como.orcamento ? *como.orcamento : proprio;
    pi::Resposta r;
    int memoria = -1;
    QSize julgado;
    {
        const std::lock_guard<std::mutex> trava(t.trava);
        const bool ok = orcamento.restanteNs > 0 && t.Garantir() &&
                        t.Ler(fd, p, r, memoria, orcamento, OrcamentoCpuMaximoMs(p.maxPixels), julgado);
        ::close(fd);
        if (original) *original = julgado;
        if (!ok) return false;
        // A new answer file comes beside the first answer written in it. A worker whose answer
        // does not keep to the protocol is not asked again.
        const bool mapeada = memoria < 0 || t.MapearRegiao(memoria);
        if (r.lida && mapeada) img = ImagemDaResposta(r, t.Regiao(), t.TamanhoRegiao(), p);
        if (!mapeada || (r.lida && img.isNull())) t.Parou();
    }
    if (original && r.original[0] > 0 && r.original[1] > 0) *original = QSize(r.original[0], r.original[1]);
    return !img.isNull();
}

bool LeitorImagens::Ler(const QString& caminho, QImage& img, const ComoLerImagem& como, QSize* original) {
    const bool ok = LerPor(*t_, caminho, img, como, original);
    comum_->Dizer();
    return ok;
}

namespace {

// A number of bytes in a control group's file ("max", or a file missing, gives -1).
int64_t BytesDe(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    bool ok = false;
    const int64_t v = f.readAll().trimmed().toLongLong(&ok);
    return ok && v >= 0 ? v : -1;
}

}  // namespace

int64_t MemoriaDisponivel(const QByteArray& meminfo, const QByteArray& cgroup, const QString& raiz) {
    int64_t livre = -1;
    const auto menor = [&livre](int64_t v) {
        if (v >= 0) livre = livre < 0 ? v : std::min(livre, v);
    };
    for (const QByteArray& linha : meminfo.split('\n'))
        if (linha.startsWith("MemAvailable:")) menor(linha.mid(13).trimmed().split(' ').value(0).toLongLong() << 10);
    // "0::/path" (version 2) or "n:memory[,...]:/path" (version 1); each level up to the root.
    for (const QByteArray& linha : cgroup.split('\n')) {
        const QList<QByteArray> p = linha.split(':');
        if (p.size() < 3) continue;
        const bool v2 = p[0] == "0" && p[1].isEmpty();
        const bool v1 = p[1].split(',').contains("memory");
        if (!v2 && !v1) continue;
        const QString base = v2 ? raiz : raiz + "/memory";
        QString caminho = QString::fromUtf8(p.mid(2).join(':'));
        for (;;) {
            const QString pasta = QDir::cleanPath(base + "/" + caminho);
            const int64_t limite = BytesDe(pasta + (v2 ? "/memory.max" : "/memory.limit_in_bytes"));
            const int64_t usado = BytesDe(pasta + (v2 ? "/memory.current" : "/memory.usage_in_bytes"));
            // Version 1 says no limit as a number near the largest.
            if (limite >= 0 && limite < (int64_t(1) << 60)) menor(std::max<int64_t>(0, limite - std::max<int64_t>(0, usado)));
            if (caminho.isEmpty() || caminho == "/") break;
            caminho = QFileInfo(caminho).path();
        }
    }
    return std::max<int64_t>(0, livre);
}

int64_t MemoriaDisponivel() {
    QFile info(QStringLiteral("/proc/meminfo")), grupo(QStringLiteral("/proc/self/cgroup"));
    const QByteArray m = info.open(QIODevice::ReadOnly) ? info.readAll() : QByteArray();
    const QByteArray g = grupo.open(QIODevice::ReadOnly) ? grupo.readAll() : QByteArray();
    return MemoriaDisponivel(m, g, QStringLiteral("/sys/fs/cgroup"));
}

int TrabalhadoresParaLista(const std::vector<LeituraImagem>& lista) {
    if (lista.size() <= 1) return int(lista.size());
    int64_t maior = 0, maiorArquivo = 0;
    for (const LeituraImagem& l : lista) {
        // Pictures sharing one budget are read one after another.
        if (l.como.orcamento) return 1;
        maior = std::max(maior, LimitePixelsImagem(l.como.maxPixels));
        maiorArquivo = std::max<int64_t>(maiorArquivo, QFileInfo(l.caminho).size());
    }
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    const int nucleos =
        ::sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : QThread::idealThreadCount();
    const int64_t porTrabalhador = kMemoriaTrabalhador + int64_t(pi::MemoriaPermitida(maior, maiorArquivo));
    const int64_t cabem = MemoriaDisponivel() / 2 / porTrabalhador;
    return int(std::max<int64_t>(1, std::min<int64_t>({int64_t(lista.size()), int64_t(std::max(1, nucleos)), cabem})));
}

ListaImagens LeitorImagens::LerLista(std::vector<LeituraImagem> lista, AoLerImagem aoLer) {
    ListaImagens pedida;
    if (lista.empty()) return pedida;
    const int k = TrabalhadoresParaLista(lista);
    usados_ = k;
    if (!equipe_) equipe_ = std::make_shared<Equipe>();
    Equipe& e = *equipe_;
    auto l = std::make_shared<ListaImagens::Estado>();
    l->lista = std::move(lista);
    l->aoLer = std::move(aoLer);
    l->comum = comum_;
    l->equipe = equipe_;
    l->participantes = size_t(k);
    {
        const std::lock_guard<std::mutex> trava(lista_);
        while (int(outros_.size()) < k) outros_.push_back(std::make_unique<Trabalhador>(exe_, *comum_));
        const std::lock_guard<std::mutex> g(e.trava);
        while (e.threads.size() < size_t(k)) {
            const size_t w = e.threads.size();
            e.trabalhadores.push_back(outros_[w].get());
            e.lendo.push_back(nullptr);
            e.threads.emplace_back([&e, w] { e.Servir(w); });
        }
        e.listas.push_back(l);
    }
    e.haLista.notify_all();
    pedida.estado_ = std::move(l);
    return pedida;
}

bool LerImagem(const QString& caminho, QImage& img, const ComoLerImagem& como, QSize* original) {
    return LeitorImagens::DoPrograma().Ler(caminho, img, como, original);
}

bool LerImagemArquivo(const QString& caminho, QImage& img, int64_t maxPixels) {
    ComoLerImagem como;
    como.maxPixels = maxPixels;
    return LerImagem(caminho, img, como);
}

ListaImagens LerImagens(std::vector<LeituraImagem> lista, AoLerImagem aoLer) {
    return LeitorImagens::DoPrograma().LerLista(std::move(lista), std::move(aoLer));
}

void EncerrarLeitorImagens() { LeitorImagens::DoPrograma().Encerrar(); }

void RetomarLeitorImagens() { LeitorImagens::DoPrograma().Retomar(); }

}  // namespace lumeno
