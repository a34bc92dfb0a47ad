#include "base/file_access.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "base/binfields.h"
#include "base/clock.h"
#include "base/cp1252.h"
#include "base/cursor.h"
#include "base/globals.h"
#include "base/logs.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/retry.h"
#include "base/save_file.h"
#include "base/text.h"
#include "base/translation.h"

namespace lumeno {
namespace {

constexpr int16_t kMaxArq = 511;

// Share modes live in a reserved range far past any record (records end below 2^47):
// a gate, taken briefly while an open tests and sets its markers, then one marker per
// access and per denial that the open holds as a shared lock until it closes.
constexpr off_t kBaseComp = off_t(1) << 62;
constexpr off_t kPortao = kBaseComp;
constexpr off_t kAcessoLer = kBaseComp + 1;
constexpr off_t kAcessoGravar = kBaseComp + 2;
constexpr off_t kNegaLer = kBaseComp + 3;
constexpr off_t kNegaGravar = kBaseComp + 4;
static_assert(kAcessoGravar == kAcessoLer + 1 && kNegaLer == kAcessoLer + 2 && kNegaGravar == kAcessoLer + 3);

enum class Tipo { Binario, Registros, Entrada, Saida, Anexar };

struct Aberto {
    int fd = -1;
    QString real;          // the path on disk
    int32_t lenReg = 0;
    Tipo tipo = Tipo::Binario;
    bool ler = false;      // access the open was granted
    bool gravar = false;
    bool fdLe = false;     // what the descriptor itself allows
    bool fdGrava = false;
    int64_t off = 0;       // current position, bytes from 0
    bool fim = false;
    // Text read: the whole file, read at the first read.
    bool carregado = false;
    QByteArray texto;
    qsizetype txtPos = 0;
    // Text written whole: kept here, saved beside and renamed over at close.
    QByteArray saida;
};

// The test switch over changes to files.
struct Parada {
    bool ligada = false;
    int64_t deixar = -1;  // changes let through before the failures; -1 counts only
    int64_t feitas = 0;
    int tipos = ~0;       // the kinds it stops (bits of Mudanca)
    bool umaVez = false;  // off again after its one failure
    QString soArq;        // fails only changes to files of this name
};
Parada g_parada;
QString g_recusaGravar;  // ParadaTeste::RecusarGravacao
QString g_recusaAcesso;  // ParadaTeste::RecusarAcesso

using ParadaTeste::FalhaLeitura;

// The test switch over reads (ParadaTeste::FalharLeitura).
struct ParadaLeitura {
    bool ligada = false;
    int64_t k = 0;  // the read that fails, from 1; 0 counts only
    int64_t feitas = 0;
    bool falhou = false;
    FalhaLeitura falha = FalhaLeitura::ErroES;
    std::function<bool(const QString&)> arqs;
};
ParadaLeitura g_leitura;

// Whether this read of the file is the one the switch fails; counts it when the switch picks it.
bool LeituraFalha(const QString& real, FalhaLeitura& falha) {
    ParadaLeitura& p = g_leitura;
    if (!p.ligada || (p.arqs && !p.arqs(real))) return false;
    if (++p.feitas != p.k) return false;
    p.falhou = true;
    falha = p.falha;
    return true;
}

bool MesmoNome(const QString& real, const QString& nome) {
    return !nome.isEmpty() && real.section('/', -1).compare(nome, Qt::CaseInsensitive) == 0;
}
bool GravacaoRecusada(const QString& real) { return MesmoNome(real, g_recusaGravar); }

std::vector<std::unique_ptr<Aberto>> g_abertos(kMaxArq + 1);
std::vector<QString> g_tab(101);
ErroVB g_err;

QByteArray Nativo(const QString& p) { return QFile::encodeName(p); }

bool Trava(int fd, int cmd, short tipo, off_t inicio, off_t len) {
    struct flock fl {};
    fl.l_type = tipo;
    fl.l_whence = SEEK_SET;
    fl.l_start = inicio;
    fl.l_len = len;
    fl.l_pid = 0;
    return ::fcntl(fd, cmd, &fl) == 0;
}

// Someone else (another open, in this process or another) holds a lock on a byte of the n from byte.
bool Ocupado(int fd, off_t byte, off_t n = 1) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = byte;
    fl.l_len = n;
    if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
    return fl.l_type != F_UNLCK;
}

struct Compartilhamento {
    bool acessoLer, acessoGravar, negaLer, negaGravar;
};

// Tests the held share modes against ours and takes our markers, under the gate.
// 0 when granted, 70 when another open's access meets our denial or the reverse.
// With reter a granted open that took the gate keeps it until it closes, in place of its
// markers: no open that can write gets in meanwhile, at three calls fewer. For an open that
// lasts a read.
int32_t AplicarCompartilhamento(Aberto& a, const Compartilhamento& c, bool reter = false) {
    bool portao = false;
    if (a.fdGrava) {
        for (int i = 0; i < 4000; ++i) {
            if (Trava(a.fd, F_OFD_SETLK, F_WRLCK, kPortao, 1)) {
                portao = true;
                break;
            }
            if (errno != EAGAIN && errno != EACCES) break;
            SleepMs(1);  // the gate is held only for a few calls
        }
        if (!portao) return ErroNr::Permissao;
    }
    int32_t r = 0;
    // The markers that stand in the way, each byte side by side with the next tested in one call.
    const bool testar[] = {c.negaLer, c.negaGravar, c.acessoLer, c.acessoGravar};  // kAcessoLer .. kNegaGravar
    bool ocupado = false;
    for (int i = 0; i < 4 && !ocupado; ++i) {
        if (!testar[i]) continue;
        int j = i;
        while (j + 1 < 4 && testar[j + 1]) ++j;
        ocupado = Ocupado(a.fd, kAcessoLer + i, j - i + 1);
        i = j;
    }
    if (ocupado) {
        r = ErroNr::Permissao;
    } else if (portao && reter) {
        return 0;
    } else if (a.fdLe) {
        const std::pair<bool, off_t> marcas[] = {{c.acessoLer, kAcessoLer},
                                                 {c.acessoGravar, kAcessoGravar},
                                                 {c.negaLer, kNegaLer},
                                                 {c.negaGravar, kNegaGravar}};
        for (const auto& [usa, byte] : marcas)
            if (usa && !Trava(a.fd, F_OFD_SETLK, F_RDLCK, byte, 1)) r = ErroNr::Permissao;
    }
    if (portao) Trava(a.fd, F_OFD_SETLK, F_UNLCK, kPortao, 1);
    return r;
}

enum class Acesso { Ler, Gravar, LerGravar, Livre };

// Opens the descriptor: read-write when the file allows it (locks need it), else what
// the access asks. Returns 0 or the runtime's error number; what the open found in st.
int32_t AbrirFd(Aberto& a, Acesso acesso, bool criar, bool anexar, struct stat* st = nullptr) {
    const QByteArray nome = Nativo(a.real);
    int extra = O_CLOEXEC | (criar ? O_CREAT : 0) | (anexar ? O_APPEND : 0);
    struct Tent {
        int modo;
        bool le, grava;
    };
    std::vector<Tent> tent{{O_RDWR, true, true}};
    if (acesso == Acesso::Ler) tent.push_back({O_RDONLY, true, false});
    if (acesso == Acesso::Gravar) tent.push_back({O_WRONLY, false, true});
    if (acesso == Acesso::Livre) {
        tent.push_back({O_WRONLY, false, true});
        tent.push_back({O_RDONLY, true, false});
    }
    if (MesmoNome(a.real, g_recusaAcesso)) return ErroNr::AcessoNegado;
    int e = 0;
    const bool recusada = GravacaoRecusada(a.real);
    for (const Tent& t : tent) {
        if (recusada && t.grava) {
            e = EACCES;
            continue;
        }
        const int fd = ::open(nome.constData(), t.modo | extra, 0666);
        if (fd >= 0) {
            struct stat proprio;
            if (!st) st = &proprio;
            if (::fstat(fd, st) != 0) *st = {};
            if (S_ISDIR(st->st_mode)) {
                ::close(fd);
                return ErroNr::AcessoNegado;
            }
            a.fd = fd;
            a.fdLe = t.le;
            a.fdGrava = t.grava;
            return 0;
        }
        e = errno;
        if (e != EACCES && e != EPERM && e != EROFS && e != ETXTBSY) break;
    }
    if (e == ENOENT) {
        // A missing folder is error 76, a missing file 53.
        const int barra = a.real.lastIndexOf('/');
        if (barra > 0) {
            struct stat st;
            if (::stat(Nativo(a.real.left(barra)).constData(), &st) != 0 || !S_ISDIR(st.st_mode))
                return ErroNr::PastaNaoEncontrada;
        }
        return ErroNr::NaoEncontrado;
    }
    if (e == EISDIR) return ErroNr::AcessoNegado;
    return ErroDeErrno(e);
}

int16_t Guardar(std::unique_ptr<Aberto> a) {
    const int16_t nr = ProxArqLivre();
    if (nr == 0) {
        ::close(a->fd);
        return 0;
    }
    g_abertos[nr] = std::move(a);
    return nr;
}

void GuardarTab(int16_t nr, const QString& path) {
    if (nr < 0) return;
    // The table grows with the numbers handed out: no subscript error past 100.
    if (static_cast<size_t>(nr) >= g_tab.size()) g_tab.resize(nr + 1);
    g_tab[nr] = path;
}

Aberto* Pegar(int16_t nr) {
    if (nr <= 0 || nr > kMaxArq || !g_abertos[nr]) {
        DefinirErro(ErroNr::NomeInvalido);
        return nullptr;
    }
    return g_abertos[nr].get();
}

// Opens with a share mode. Returns 0 or the error number; nr is set on success.
int32_t Abrir(const QString& path, Tipo tipo, int32_t lenReg, Acesso acesso, const Compartilhamento& comp,
              bool criar, int16_t& nr) {
    nr = 0;
    if (ProxArqLivre() == 0) return ErroNr::ArqsDemais;
    if (lenReg < 0 || lenReg > 32767) return ErroNr::TamRegInvalido;
    int32_t erroDrive = 0;
    const QString real = CaminhoReal(path, &erroDrive);
    if (erroDrive) return erroDrive;
    if (path.trimmed().isEmpty()) return ErroNr::NomeInvalido;
    auto a = std::make_unique<Aberto>();
    a->real = real;
    a->tipo = tipo;
    a->lenReg = tipo == Tipo::Registros ? lenReg : 0;
    if (const int32_t e = AbrirFd(*a, acesso, criar, tipo == Tipo::Anexar)) return e;
    switch (acesso) {
    case Acesso::Ler: a->ler = true; break;
    case Acesso::Gravar: a->gravar = true; break;
    case Acesso::LerGravar: a->ler = a->gravar = true; break;
    case Acesso::Livre: a->ler = a->fdLe; a->gravar = a->fdGrava; break;
    }
    if (const int32_t e = AplicarCompartilhamento(*a, comp)) {
        ::close(a->fd);
        return e;
    }
    if (tipo == Tipo::Anexar) a->off = ::lseek(a->fd, 0, SEEK_END);
    nr = Guardar(std::move(a));
    return nr ? 0 : ErroNr::ArqsDemais;
}

void TracarAbertura(const QString& path) {
    if (FlagTrace) GrvTrace("Open: " + path);
}

// The byte offset of a position argument: pos 0 = current.
bool Deslocamento(Aberto& a, int64_t pos, int32_t n, int64_t& off) {
    if (pos < 0) return DefinirErro(ErroNr::RegInvalido);
    if (a.tipo == Tipo::Registros) {
        if (n > a.lenReg) return DefinirErro(ErroNr::TamRegInvalido);
        off = pos > 0 ? (pos - 1) * a.lenReg : a.off;
    } else if (a.tipo == Tipo::Binario) {
        off = pos > 0 ? pos - 1 : a.off;
    } else {
        return DefinirErro(ErroNr::ModoInvalido);
    }
    return true;
}

void Avancar(Aberto& a, int64_t off, int32_t n) {
    a.off = a.tipo == Tipo::Registros ? off + a.lenReg : off + n;
}

bool CarregarTexto(Aberto& a) {
    if (a.carregado) return true;
    a.carregado = true;
    a.texto.clear();
    char buf[65536];
    int64_t off = 0;
    for (;;) {
        const ssize_t r = ::pread(a.fd, buf, sizeof buf, off);
        if (r < 0) {
            if (errno == EINTR) continue;
            return DefinirErro(ErroDeErrno(errno));
        }
        if (r == 0) break;
        a.texto.append(buf, r);
        off += r;
    }
    return true;
}

bool GravarTudo(int fd, const QByteArray& b, int64_t off) {
    qsizetype feito = 0;
    while (feito < b.size()) {
        const ssize_t w = off >= 0 ? ::pwrite(fd, b.constData() + feito, b.size() - feito, off + feito)
                                   : ::write(fd, b.constData() + feito, b.size() - feito);
        if (w < 0) {
            if (errno == EINTR) continue;
            return DefinirErro(ErroDeErrno(errno));
        }
        feito += w;
    }
    return true;
}

// Saves a written text file through the one writer.
bool SalvarSaida(Aberto& a) { return GravarArqSeguro(a.real, a.saida) == 0; }

// The test switch over the one writer's steps (ParadaTeste::FalharGravacao).
struct ParadaGravacao {
    EtapaGravacao etapa = EtapaGravacao::Escrita;
    std::function<int(const QString&)> decidir;
};
ParadaGravacao g_gravacao;

}  // namespace

// --- Errors -----------------------------------------------------------------------------

ErroVB& Err() { return g_err; }

bool DefinirErro(int32_t numero) {
    g_err.Number = numero;
    g_err.Description = DescricaoErroVB(numero);
    return false;
}

int32_t ErroDeErrno(int e) {
    switch (e) {
    case 0: return 0;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
    case EEXIST:
        return ErroNr::AcessoNegado;
    case ENOENT: return ErroNr::NaoEncontrado;
    case ENOTDIR: return ErroNr::PastaNaoEncontrada;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ErroNr::DiscoCheio;
    case EIO: return ErroNr::ErroES;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
        return ErroNr::NomeInvalido;
    case EMFILE:
    case ENFILE:
        return ErroNr::ArqsDemais;
    case ENOMEM: return ErroNr::SemMemoria;
    case ENXIO:
    case ENODEV:
        return ErroNr::Indisponivel;
    case EBADF: return ErroNr::NomeInvalido;
    default: return ErroNr::ErroES;
    }
}

QString DescricaoErroVB(int32_t n) {
    switch (n) {
    case 0: return {};
    case 5: return "Invalid procedure call or argument";
    case 6: return "Overflow";
    case 7: return "Out of memory";
    case 9: return "Subscript out of range";
    case 11: return "Division by zero";
    case 13: return "Type mismatch";
    case 52: return "Bad file name or number";
    case 53: return "File not found";
    case 54: return "Bad file mode";
    case 55: return "File already open";
    case 57: return "Device I/O error";
    case 58: return "File already exists";
    case 59: return "Bad record length";
    case 61: return "Disk full";
    case 62: return "Input past end of file";
    case 63: return "Bad record number";
    case 67: return "Too many files";
    case 68: return "Device unavailable";
    case 70: return "Permission denied";
    case 71: return "Disk not ready";
    case 74: return "Can't rename with different drive";
    case 75: return "Path/File access error";
    case 76: return "Path not found";
    case 380: return "Invalid property value";
    case 482: return "Printer error";
    default: return "Application-defined or object-defined error";
    }
}

QString MsgErroVB(int32_t n) {
    switch (n) {
    case 7: return TradTxtMod("Falta de memória");
    case 53: return TradTxtMod("Arquivo não encontrado");
    case 57: return TradTxtMod("Erro de Leitura/Gravação em um periférico");
    case 61: return TradTxtMod("Disco cheio");
    case 68: return TradTxtMod("Periférico não disponível");
    case 71: return TradTxtMod("Disquete não disponível");
    case 75: return TradTxtMod("Erro de acesso a um diretório/arquivo");
    case 76: return TradTxtMod("Diretório não encontrado");
    case 380: return TradTxtMod("Propriedade com valor inválido");
    case 482: return TradTxtMod("Erro na impressora");
    default: return DescricaoErroVB(n);
    }
}

void MsgErro() {
    MsgLin[1] = MsgErroVB(g_err.Number);
    Msg("3", 1, "OK");
}

void MsgErroArq(const QString& path) {
    MsgLin[1] = MsgErroVB(g_err.Number);
    MsgLin[2] = TxtNaoTraduzir(path);
    Msg("3", 2, "OK");
}

void MsgEmEdicao(const QString& oque) {
    MsgLin[1] = TradTxtMod("Atenção!  ", oque);
    MsgLin[2] = TradTxtMod("está em edição por outro usuário. Neste");
    MsgLin[3] = TradTxtMod("caso. você terá acesso somente a consulta.");
    Msg("6", 3, "OK");
}

// --- Opening ---------------------------------------------------------------------------

int16_t ProxArqLivre() {
    for (int16_t i = 1; i <= kMaxArq; ++i)
        if (!g_abertos[i]) return i;
    return 0;
}

bool ArqEstaAberto(int16_t nr) { return nr > 0 && nr <= kMaxArq && g_abertos[nr] != nullptr; }

QString TabArqAbertos(int16_t nr) {
    if (nr < 0 || static_cast<size_t>(nr) >= g_tab.size()) return {};
    return g_tab[nr];
}

int32_t LenRegArq(int16_t nr) { return ArqEstaAberto(nr) ? g_abertos[nr]->lenReg : 0; }

namespace {
// The end of every open: the error kept, the file number cleared on failure, the table entry,
// and the wait between tries.
void ConcluirAbertura(bool& ok, int32_t e, const QString& path, int16_t& nr, bool espera) {
    ok = e == 0;
    if (!ok) {
        DefinirErro(e);
        nr = 0;
    }
    GuardarTab(nr, path);
    AguardarRetry(ok, espera);
}
}  // namespace

void AbrirArq(bool& ok, const QString& path, int16_t& nr, const QString& modo, int32_t lenReg, bool espera) {
    TracarAbertura(path);
    TirarReadOnly(path);
    Acesso acesso = Acesso::Livre;
    Compartilhamento c{};
    bool criar = true;
    if (modo == "r") {
        acesso = Acesso::Ler;
        criar = false;
    } else if (modo == "R") {
        acesso = Acesso::Ler;
        c.negaGravar = true;
        criar = false;
    } else if (modo == "rw") {
        acesso = Acesso::LerGravar;
        c.negaGravar = true;
    } else if (modo == "W") {
        acesso = Acesso::Gravar;
        c.negaLer = c.negaGravar = true;
    } else if (modo == "RW") {
        acesso = Acesso::LerGravar;
        c.negaLer = c.negaGravar = true;
    } else if (lenReg == 0) {
        acesso = Acesso::LerGravar;  // a byte stream reads and writes
    }
    // What the open will hold; "any other text" on records takes what the file allows,
    // and holds both so that a denial elsewhere meets it.
    c.acessoLer = acesso != Acesso::Gravar;
    c.acessoGravar = acesso != Acesso::Ler;
    g_err.Clear();
    const int32_t e = Abrir(path, lenReg == 0 ? Tipo::Binario : Tipo::Registros, lenReg, acesso, c, criar, nr);
    ConcluirAbertura(ok, e, path, nr, espera);
}

ArqAberto AbrirArq(const QString& path, const QString& modo, int32_t lenReg, bool espera) {
    ArqAberto r;
    AbrirArq(r.ok, path, r.nr, modo, lenReg, espera);
    return r;
}

void AbrirArqInput(bool& ok, const QString& path, int16_t& nr, bool espera) {
    TracarAbertura(path);
    TirarReadOnly(path);
    g_err.Clear();
    const int32_t e = Abrir(path, Tipo::Entrada, 0, Acesso::Ler, {true, false, false, true}, false, nr);
    ok = e == 0;
    if (!ok) {
        DefinirErro(e);
        nr = 0;
        if (e != ErroNr::Permissao && e != ErroNr::AcessoNegado) {
            MsgLin[1] = DescricaoErroVB(e);
            MsgLin[2] = path;
            Msg("3", 2, "oK");
        }
    }
    GuardarTab(nr, path);
    AguardarRetry(ok, espera);
}

void AbrirArqOutput(bool& ok, const QString& path, int16_t& nr, bool espera) {
    TracarAbertura(path);
    TirarReadOnly(path);
    g_err.Clear();
    const int32_t e = Abrir(path, Tipo::Saida, 0, Acesso::Gravar, {false, true, true, true}, true, nr);
    ConcluirAbertura(ok, e, path, nr, espera);
}

void AbrirArqAppend(bool& ok, const QString& path, int16_t& nr, bool espera) {
    TracarAbertura(path);
    TirarReadOnly(path);
    g_err.Clear();
    const int32_t e = Abrir(path, Tipo::Anexar, 0, Acesso::Gravar, {false, true, false, false}, true, nr);
    ConcluirAbertura(ok, e, path, nr, espera);
}

bool AbrirArqShared(const QString& path, int16_t& nr, int32_t lenReg) {
    TracarAbertura(path);
    TirarReadOnly(path);
    g_err.Clear();
    const Tipo t = lenReg > 0 ? Tipo::Registros : Tipo::Binario;
    const int32_t e = Abrir(path, t, std::max(0, lenReg), Acesso::Livre, {true, true, false, false}, true, nr);
    if (e) {
        nr = 0;
        DefinirErro(e);
    }
    GuardarTab(nr, path);
    return e == 0;
}

bool ArqGravavel(const QString& path) {
    TracarAbertura(path);
    TirarReadOnly(path);  // as the write's own open does
    g_err.Clear();
    int16_t nr = 0;
    // Read and write, nothing held or denied: another workstation's open does not stand in the way.
    const int32_t e = Abrir(path, Tipo::Binario, 0, Acesso::LerGravar, {false, false, false, false}, false, nr);
    if (e == 0) {
        FecharArq(nr);
        return true;
    }
    if (e == ErroNr::NaoEncontrado || e == ErroNr::Permissao) return true;
    return DefinirErro(e);
}

bool FecharArq(int16_t nr) {
    if (!ArqEstaAberto(nr)) return true;
    std::unique_ptr<Aberto> a = std::move(g_abertos[nr]);
    bool ok = true;
    if (a->tipo == Tipo::Saida) ok = SalvarSaida(*a);
    // Closing the descriptor drops its share markers and record locks, and only its own.
    ::close(a->fd);
    return ok;
}

void FecharTodosArqs() {
    for (int16_t i = 1; i <= kMaxArq; ++i) FecharArq(i);
}

// --- Record and byte I/O ------------------------------------------------------------

int64_t TamArqAberto(int16_t nr) {
    Aberto* a = Pegar(nr);
    if (!a) return -1;
    if (a->tipo == Tipo::Saida) return a->saida.size();
    struct stat st;
    if (::fstat(a->fd, &st) != 0) {
        DefinirErro(ErroDeErrno(errno));
        return -1;
    }
    return st.st_size;
}

bool FimArq(int16_t nr) {
    Aberto* a = Pegar(nr);
    if (!a) return true;
    if (a->tipo == Tipo::Entrada) {
        if (!CarregarTexto(*a)) return true;
        return a->txtPos >= a->texto.size();
    }
    return a->fim;
}

bool SeekArq(int16_t nr, int64_t pos) {
    Aberto* a = Pegar(nr);
    if (!a) return false;
    if (pos <= 0) return DefinirErro(ErroNr::RegInvalido);
    if (a->tipo == Tipo::Registros) a->off = (pos - 1) * a->lenReg;
    else if (a->tipo == Tipo::Binario) a->off = pos - 1;
    else return DefinirErro(ErroNr::ModoInvalido);
    a->fim = false;
    return true;
}

int64_t PosArq(int16_t nr) {
    Aberto* a = Pegar(nr);
    if (!a) return 0;
    if (a->tipo == Tipo::Registros) return a->off / a->lenReg + 1;
    return a->off + 1;
}

namespace {

// Reads b's size from off, up to the end of the file; the count read, or -1 with the error set.
// The bytes past what was read are zeros. A read that stops before the end the file has (a short
// read), or before tam, the size the reader planned its reads on (-1: none), is an I/O error:
// the file was cut under the reader, and the zeros that lie past its end are not its data.
qsizetype LerEm(const Aberto& a, QByteArray& b, int64_t off, int64_t tam) {
    qsizetype n = b.size();
    FalhaLeitura falha{};
    const bool injetada = LeituraFalha(a.real, falha);
    if (injetada && (falha == FalhaLeitura::ErroES || falha == FalhaLeitura::Acesso)) {
        DefinirErro(ErroDeErrno(falha == FalhaLeitura::Acesso ? EACCES : EIO));
        return -1;
    }
    // The test's short read (half of what the file holds there) or its cut (the file cut for
    // real half way through it for the read, its rest put back after); nothing to cut short
    // past its end.
    QByteArray resto;
    int64_t corte = -1;
    if (injetada) {
        struct stat st;
        const int64_t tem = ::fstat(a.fd, &st) == 0 ? std::min<int64_t>(n, st.st_size - off) : 0;
        if (tem <= 0) {
            g_leitura.falhou = false;
        } else if (falha == FalhaLeitura::Curta) {
            n = static_cast<qsizetype>(tem / 2);
        } else {
            corte = off + tem / 2;
            resto.resize(st.st_size - corte);
            if (::pread(a.fd, resto.data(), resto.size(), corte) != resto.size() ||
                ::truncate(Nativo(a.real).constData(), corte) != 0) {
                g_leitura.falhou = false;
                corte = -1;
            }
        }
    }
    const auto devolver = [&] {
        if (corte < 0) return;
        // A rest that cannot be put back leaves the file cut: the test's comparison tells.
        const int fd = ::open(Nativo(a.real).constData(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return;
        GravarTudo(fd, resto, corte);
        ::close(fd);
    };
    qsizetype lido = 0;
    while (lido < n) {
        const ssize_t r = ::pread(a.fd, b.data() + lido, n - lido, off + lido);
        if (r < 0) {
            if (errno == EINTR) continue;
            DefinirErro(ErroDeErrno(errno));
            devolver();
            return -1;
        }
        if (r == 0) break;
        lido += r;
    }
    if (lido < b.size()) {
        struct stat st;
        const int ok = ::fstat(a.fd, &st);
        devolver();
        if (ok != 0) {
            DefinirErro(ErroDeErrno(errno));
            return -1;
        }
        if (off + lido < std::max<int64_t>(st.st_size, tam)) {
            DefinirErro(ErroNr::ErroES);
            return -1;
        }
        std::memset(b.data() + lido, 0, static_cast<size_t>(b.size() - lido));
    }
    return lido;
}

}  // namespace

QByteArray GetBytes(int16_t nr, int64_t pos, int32_t n, int64_t tam) {
    Aberto* a = Pegar(nr);
    if (!a) return {};
    int64_t off = 0;
    if (n < 0 || !Deslocamento(*a, pos, n, off)) return {};
    if (!a->ler) {
        DefinirErro(ErroNr::AcessoNegado);
        return {};
    }
    QByteArray b(n, Qt::Uninitialized);
    const qsizetype lido = LerEm(*a, b, off, tam);
    if (lido < 0) return {};
    // Past the end the bytes read as zero, as the runtime's Get leaves them.
    a->fim = lido < n || (n == 0 && off >= TamArqAberto(nr));
    Avancar(*a, off, n);
    return b;
}

bool PutBytes(int16_t nr, int64_t pos, const QByteArray& bytes) {
    Aberto* a = Pegar(nr);
    if (!a) return false;
    int64_t off = 0;
    if (!Deslocamento(*a, pos, static_cast<int32_t>(bytes.size()), off)) return false;
    if (!a->gravar) return DefinirErro(ErroNr::AcessoNegado);
    if (!MudancaPermitida(Mudanca::Gravar, a->real) || !GravarTudo(a->fd, bytes, off)) return false;
    Avancar(*a, off, static_cast<int32_t>(bytes.size()));
    return true;
}

QByteArray GetRegs(int16_t nr, int64_t reg, int32_t qtd, int64_t tam) {
    Aberto* a = Pegar(nr);
    if (!a) return {};
    if (a->tipo != Tipo::Registros) {
        DefinirErro(ErroNr::ModoInvalido);
        return {};
    }
    if (reg <= 0 || qtd <= 0 || qtd > INT32_MAX / a->lenReg) {
        DefinirErro(ErroNr::RegInvalido);
        return {};
    }
    if (!a->ler) {
        DefinirErro(ErroNr::AcessoNegado);
        return {};
    }
    const int32_t n = qtd * a->lenReg;
    const int64_t off = (reg - 1) * a->lenReg;
    QByteArray b(n, Qt::Uninitialized);
    const qsizetype lido = LerEm(*a, b, off, tam);
    if (lido < 0) return {};
    a->fim = lido < n;
    a->off = off + n;
    return b;
}

QByteArray GetReg(int16_t nr, int64_t reg, int64_t tam) {
    Aberto* a = Pegar(nr);
    if (!a) return {};
    if (a->tipo != Tipo::Registros) {
        DefinirErro(ErroNr::ModoInvalido);
        return {};
    }
    return GetBytes(nr, reg, a->lenReg, tam);
}

bool PutReg(int16_t nr, int64_t reg, const QByteArray& bytes) {
    Aberto* a = Pegar(nr);
    if (!a) return false;
    if (a->tipo != Tipo::Registros) return DefinirErro(ErroNr::ModoInvalido);
    return PutBytes(nr, reg, bytes);
}

namespace {
// One reader and one writer of a little-endian value of each stored type; a value cut short
// by the end of the file reads as 0.
template <typename T>
T GetValor(int16_t nr, int64_t pos) {
    const QByteArray b = GetBytes(nr, pos, sizeof(T));
    return b.size() == static_cast<qsizetype>(sizeof(T)) ? GetLE<T>(b.constData()) : T{};
}

template <typename T>
bool PutValor(int16_t nr, int64_t pos, T v) {
    QByteArray b(sizeof(T), '\0');
    PutLE(b.data(), v);
    return PutBytes(nr, pos, b);
}
}  // namespace

int16_t GetInt(int16_t nr, int64_t pos) { return GetValor<int16_t>(nr, pos); }
int32_t GetLng(int16_t nr, int64_t pos) { return GetValor<int32_t>(nr, pos); }
float GetSng(int16_t nr, int64_t pos) { return GetValor<float>(nr, pos); }
double GetDbl(int16_t nr, int64_t pos) { return GetValor<double>(nr, pos); }
QString GetStrFix(int16_t nr, int64_t pos, int32_t len) { return FromCp1252(GetBytes(nr, pos, len)); }

bool PutInt(int16_t nr, int64_t pos, int16_t v) { return PutValor(nr, pos, v); }
bool PutLng(int16_t nr, int64_t pos, int32_t v) { return PutValor(nr, pos, v); }
bool PutSng(int16_t nr, int64_t pos, float v) { return PutValor(nr, pos, v); }
bool PutDbl(int16_t nr, int64_t pos, double v) { return PutValor(nr, pos, v); }
bool PutStrFix(int16_t nr, int64_t pos, const QString& s, int32_t len) { return PutBytes(nr, pos, FixStr(s, len)); }

// --- Text files ------------------------------------------------------------------------

bool LerLinha(int16_t nr, QString& linha) {
    Aberto* a = Pegar(nr);
    if (!a) return false;
    if (a->tipo != Tipo::Entrada) return DefinirErro(ErroNr::ModoInvalido);
    if (!CarregarTexto(*a)) return false;
    const QByteArray& t = a->texto;
    if (a->txtPos >= t.size()) return DefinirErro(ErroNr::FimDeArquivo);
    qsizetype i = a->txtPos;
    while (i < t.size() && t[i] != '\r' && t[i] != '\n') ++i;
    linha = FromCp1252(t.constData() + a->txtPos, i - a->txtPos);
    if (i < t.size() && t[i] == '\r') ++i;
    if (i < t.size() && t[i] == '\n') ++i;
    a->txtPos = i;
    return true;
}

bool LerValor(int16_t nr, QString& valor) {
    Aberto* a = Pegar(nr);
    if (!a) return false;
    if (a->tipo != Tipo::Entrada) return DefinirErro(ErroNr::ModoInvalido);
    if (!CarregarTexto(*a)) return false;
    const QByteArray& t = a->texto;
    qsizetype i = a->txtPos;
    // Blank lines and leading blanks before a value are skipped.
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\r' || t[i] == '\n')) ++i;
    if (i >= t.size()) {
        a->txtPos = i;
        return DefinirErro(ErroNr::FimDeArquivo);
    }
    QByteArray v;
    if (t[i] == '"') {
        ++i;
        while (i < t.size() && t[i] != '"' && t[i] != '\r' && t[i] != '\n') v.append(t[i++]);
        if (i < t.size() && t[i] == '"') ++i;
        while (i < t.size() && t[i] != ',' && t[i] != '\r' && t[i] != '\n') ++i;
    } else {
        while (i < t.size() && t[i] != ',' && t[i] != '\r' && t[i] != '\n') v.append(t[i++]);
        while (!v.isEmpty() && (v.back() == ' ' || v.back() == '\t')) v.chop(1);
    }
    if (i < t.size() && t[i] == ',') ++i;
    else {
        if (i < t.size() && t[i] == '\r') ++i;
        if (i < t.size() && t[i] == '\n') ++i;
    }
    a->txtPos = i;
    valor = FromCp1252(v);
    return true;
}

bool GrvLinha(int16_t nr, const QString& linha) {
    Aberto* a = Pegar(nr);
    if (!a) return false;
    const QByteArray b = ToCp1252(linha) + "\r\n";
    if (a->tipo == Tipo::Saida) {
        a->saida += b;
        return true;
    }
    if (a->tipo == Tipo::Anexar) return MudancaPermitida(Mudanca::Gravar, a->real) && GravarTudo(a->fd, b, -1);
    return DefinirErro(ErroNr::ModoInvalido);
}

// --- Record locks ------------------------------------------------------------------------

void TravarReg(int16_t nr, int64_t reg, bool& ok, bool espera) {
    // The hourglass while the lock is asked (and paced); the pointer is given back after.
    Ampulheta ampulheta;
    ok = true;
    g_err.Clear();
    if (nr > 0 && reg > 0) {
        Aberto* a = Pegar(nr);
        if (!a) {
            ok = false;
        } else if (a->tipo != Tipo::Registros && a->tipo != Tipo::Binario) {
            ok = DefinirErro(ErroNr::ModoInvalido);
        } else {
            const off_t len = a->tipo == Tipo::Registros ? a->lenReg : 1;
            const short tipo = a->fdGrava ? F_WRLCK : F_RDLCK;
            if (reg > kBaseComp / std::max<off_t>(len, 1) - 1) {
                ok = DefinirErro(ErroNr::RegInvalido);  // would reach the share-mode range
            } else if (!Trava(a->fd, F_OFD_SETLK, tipo, (reg - 1) * len, len)) {
                const int e = errno;
                ok = DefinirErro(e == EAGAIN || e == EACCES ? ErroNr::Permissao : ErroDeErrno(e));
            }
        }
    }
    AguardarRetry(ok, espera);
}

bool TravarReg(int16_t nr, int64_t reg, bool espera) {
    bool ok = false;
    TravarReg(nr, reg, ok, espera);
    return ok;
}

namespace {
int64_t RegPreenchimento(int16_t nr) { return (int64_t(1) << 61) / std::max<int32_t>(LenRegArq(nr), 1) + 1; }
}  // namespace

bool TravarPreenchimento(int16_t nr) {
    const int64_t reg = RegPreenchimento(nr);
    const bool travado = Repetir([&] {
        if (TravarReg(nr, reg, false)) return Tentativa::Ok;
        return Err().Number == ErroNr::Permissao ? Tentativa::DeNovo : Tentativa::Falha;
    });
    if (!travado && !Err().Number) DefinirErro(ErroNr::Permissao);
    if (travado) Err().Clear();
    return travado;
}

void DestravarPreenchimento(int16_t nr) {
    const ErroVB erro = Err();
    DestravarReg(nr, RegPreenchimento(nr), true);
    Err() = erro;
}

void DestravarReg(int16_t nr, int64_t reg, bool travado) {
    if (nr <= 0 || reg <= 0 || !travado || !ArqEstaAberto(nr)) return;
    Aberto* a = g_abertos[nr].get();
    const off_t len = a->tipo == Tipo::Registros ? a->lenReg : 1;
    if (reg > kBaseComp / std::max<off_t>(len, 1) - 1) return;
    Trava(a->fd, F_OFD_SETLK, F_UNLCK, (reg - 1) * len, len);
}

// --- Existence and messages ------------------------------------------------------------

bool Filexist(const QString& path, bool mensagem) {
    if (FlagTrace) GrvTrace("Filexist: " + path);
    bool ok = false;
    if (!RTrimBr(path).isEmpty() && !TemCuringa(path)) {
        int32_t erro = 0;
        const QString real = CaminhoReal(path, &erro);
        const int atr = erro ? -1 : AtributosArq(real);
        if (atr >= 0 && !(atr & (AtrPasta | AtrOculto | AtrSistema | AtrVolume))) ok = TamArq(real) > 0;
    }
    if (!ok && mensagem) {
        MsgLin[1] = TradTxtMod("O arquivo [", path, "] não foi encontrado.");
        Msg("1", 1, "OK");
    }
    return ok;
}

bool VerifArq(const QString& path, bool mensagem) {
    int32_t erro = 0;
    const QString real = CaminhoReal(path, &erro);
    struct stat st;
    int indicador = 0;
    int64_t tam = 0;
    if (erro || ::stat(Nativo(real).constData(), &st) != 0 || S_ISDIR(st.st_mode)) indicador = -1;
    else tam = st.st_size;
    const bool ok = indicador == 0 && tam > 0;
    if (!ok && mensagem) {
        MsgLin[1] = TradTxtMod("O Arquivo ", path, " não existe.");
        MsgLin[2] = "ERRO:" + QString::number(indicador) + " Tam:" + QString::number(tam);
        Msg("2", 2, "OK");
    }
    return ok;
}

bool NomeArqValido(const QString& path) {
    QString s = path;
    s.replace('\\', '/');
    if (s.size() >= 2 && s[1] == ':' && s[0].isLetter()) s = s.mid(2);
    for (const QString& comp : s.split('/', Qt::SkipEmptyParts)) {
        if (QFile::encodeName(comp).size() > 255) return false;
        for (QChar c : comp)
            if (c.unicode() < 32 || QStringLiteral("<>:\"|?*").contains(c)) return false;
    }
    return true;
}

void TirarReadOnly(const QString& path) {
    int32_t erro = 0;
    const QString real = CaminhoReal(path, &erro);
    if (erro) return;
    struct stat st;
    const QByteArray n = Nativo(real);
    if (::stat(n.constData(), &st) == 0 && !(st.st_mode & S_IWUSR)) ::chmod(n.constData(), (st.st_mode | S_IWUSR) & 07777);
}

void ApagarArq(const QString& path) {
    QString s = path;
    s.replace('\\', '/');
    const int barra = s.lastIndexOf('/');
    const QString nome = s.mid(barra + 1);
    if (TemCuringa(nome)) {
        const QString pasta = s.left(barra + 1);
        const QString real = CaminhoReal(pasta);
        for (const QString& n : EntradasCuringa(pasta, nome)) {
            const int atr = AtributosArq(real + n);
            // As on Windows, a pattern deletes ordinary files only, never hidden ones.
            if (atr < 0 || (atr & (AtrPasta | AtrOculto))) continue;
            if (!MudancaPermitida(Mudanca::Apagar, real + n)) continue;
            TirarReadOnly(real + n);
            ::unlink(Nativo(real + n).constData());
        }
        return;
    }
    const QString real = CaminhoReal(s);
    const int atr = AtributosArq(real);
    if (atr < 0 || (atr & AtrPasta) || !MudancaPermitida(Mudanca::Apagar, real)) return;
    TirarReadOnly(real);
    ::unlink(Nativo(real).constData());
}

// --- Whole files read --------------------------------------------------------------------

namespace {
// AbrirArq's "R" for a whole file's read, at a read's cost: the name tried as it is written
// before its case is looked up, the read-only attribute cleared from what the open itself
// found, the size planned on taken from it, and the share gate kept until the read closes it.
// 0 or the runtime's error number.
int32_t AbrirParaLer(const QString& path, int16_t& nr, int64_t& tam) {
    TracarAbertura(path);
    g_err.Clear();
    nr = 0;
    if (ProxArqLivre() == 0) return ErroNr::ArqsDemais;
    auto a = std::make_unique<Aberto>();
    struct stat st {};
    int32_t e = ErroNr::NaoEncontrado;
    a->real = path;
    a->real.replace('\\', '/');
    if (a->real.startsWith('/')) e = AbrirFd(*a, Acesso::Ler, false, false, &st);
    if (e) {
        int32_t erroDrive = 0;
        const QString real = CaminhoReal(path, &erroDrive);
        if (erroDrive) return erroDrive;
        if (path.trimmed().isEmpty()) return ErroNr::NomeInvalido;
        if (real != a->real || !a->real.startsWith('/')) {
            a->real = real;
            e = AbrirFd(*a, Acesso::Ler, false, false, &st);
        }
        if (e) return e;
    }
    if (!(st.st_mode & S_IWUSR)) {
        // As TirarReadOnly before any open; opened again so that the share test takes its gate.
        ::fchmod(a->fd, (st.st_mode | S_IWUSR) & 07777);
        if (!a->fdGrava) {
            ::close(a->fd);
            if ((e = AbrirFd(*a, Acesso::Ler, false, false, &st))) return e;
        }
    }
    a->ler = true;
    if ((e = AplicarCompartilhamento(*a, {true, false, false, true}, true))) {
        ::close(a->fd);
        return e;
    }
    tam = st.st_size;
    nr = Guardar(std::move(a));
    return nr ? 0 : ErroNr::ArqsDemais;
}
}  // namespace

Leitura LerArqInteiro(const QString& path, QByteArray& dados, bool espera) {
    dados.clear();
    int16_t nr = 0;
    int64_t tam = 0;
    const auto abrir = [&] {
        const int32_t e = AbrirParaLer(path, nr, tam);
        GuardarTab(nr, path);
        if (e == 0) return Tentativa::Ok;
        DefinirErro(e);
        return e == ErroNr::Permissao ? Tentativa::DeNovo : Tentativa::Falha;
    };
    if (!(espera ? Repetir(abrir) : abrir() == Tentativa::Ok)) {
        const int32_t e = g_err.Number;
        return e == ErroNr::NaoEncontrado || e == ErroNr::PastaNaoEncontrada ? Leitura::Ausente : Leitura::Falhou;
    }
    bool lida = true;
    if (tam > std::numeric_limits<int32_t>::max()) lida = DefinirErro(ErroNr::SemMemoria);
    if (lida && tam > 0) {
        // Read against its size: a file cut while it is read is a failed read, not zeros.
        dados = GetBytes(nr, 1, static_cast<int32_t>(tam), tam);
        lida = !dados.isEmpty();
    }
    FecharArq(nr);
    if (!lida) {
        dados.clear();
        return Leitura::Falhou;
    }
    return tam > 0 ? Leitura::Lida : Leitura::Ausente;
}

// --- Changes to files --------------------------------------------------------------------

bool MudancaPermitida(Mudanca m, const QString& arq) {
    Parada& p = g_parada;
    if (!p.ligada || !(p.tipos & (1 << static_cast<int>(m)))) return true;
    if (!p.soArq.isEmpty())
        return arq.section('/', -1).compare(p.soArq, Qt::CaseInsensitive) != 0 || DefinirErro(ErroNr::ErroES);
    if (p.deixar < 0 || p.feitas < p.deixar) {
        ++p.feitas;
        return true;
    }
    if (p.umaVez) p = Parada{};
    return DefinirErro(ErroNr::ErroES);
}

int FalhaGravacao(EtapaGravacao etapa, const QString& alvo) {
    const ParadaGravacao& p = g_gravacao;
    return p.decidir && p.etapa == etapa ? p.decidir(alvo) : 0;
}

namespace ParadaTeste {
void FalharGravacao(EtapaGravacao etapa, std::function<int(const QString& alvo)> decidir) {
    g_gravacao = {etapa, std::move(decidir)};
}
void PararApos(int64_t k) {
    g_parada = Parada{};
    g_parada.ligada = true;
    g_parada.deixar = k < 0 ? -1 : k;
}
void Desligar() {
    g_gravacao = ParadaGravacao{};
    g_parada = Parada{};
    g_recusaGravar.clear();
    g_recusaAcesso.clear();
    g_leitura = ParadaLeitura{};
}
int64_t Feitas() { return g_parada.feitas; }
void FalharUmaVez(Mudanca m, int64_t k) {
    g_parada = Parada{};
    if (k <= 0) return;
    g_parada.ligada = true;
    g_parada.deixar = k - 1;
    g_parada.tipos = 1 << static_cast<int>(m);
    g_parada.umaVez = true;
}
void FalharArq(const QString& nome) {
    g_parada = Parada{};
    g_parada.ligada = true;
    g_parada.soArq = nome;
}
void RecusarGravacao(const QString& nome) { g_recusaGravar = nome; }
void RecusarAcesso(const QString& nome) { g_recusaAcesso = nome; }
void FalharLeitura(int64_t k, FalhaLeitura falha, std::function<bool(const QString& arq)> arqs) {
    g_leitura = ParadaLeitura{};
    g_leitura.ligada = true;
    g_leitura.k = k;
    g_leitura.falha = falha;
    g_leitura.arqs = std::move(arqs);
}
int64_t Leituras() { return g_leitura.feitas; }
bool LeituraFalhou() { return g_leitura.falhou; }
}  // namespace ParadaTeste

}  // namespace lumeno
