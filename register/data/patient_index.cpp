#include "register/data/patient_index.h"

#include <algorithm>
#include <cstdlib>

#include "base/binfields.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/retry.h"
#include "base/text.h"
#include "base/translation.h"
#include "register/data/name_compare.h"
#include "register/data/patient_file.h"

namespace lumeno {
namespace {

std::function<void()> g_sair;
std::function<void(const QString&)> g_observador;

// An index file opened as a byte stream for one operation (entry i at byte 4 i + 1). Its
// reads are checked: one that fails, or gives fewer bytes than the file holds, notes the file
// (ArqErroCad) and answers false, never an empty index or a zero entry.
class ArqInd {
public:
    explicit ArqInd(const QString& ext) : path_(GetArqIndCad(ext)) {
        ok_ = AbrirArqShared(path_, nr_, 0) || FalhaArqCad(path_);
    }
    ~ArqInd() { FecharArq(nr_); }
    bool ok() const { return ok_; }
    const QString& path() const { return path_; }
    bool Total(int32_t& n) { return Ler(0, n); }
    bool Ler(int32_t i, int32_t& v) {
        v = 0;
        const QByteArray b = GetBytes(nr_, 4LL * i + 1, 4);
        if (b.size() != 4) return FalhaArqCad(path_);
        v = GetLE<int32_t>(b.constData());
        return true;
    }
    // Entries 1 .. count; a damaged count past the end of the file is cut to the entries the
    // file holds (it would only add zero entries).
    bool LerTodo(std::vector<int32_t>& v);
    // Entries de .. of b, one write; its failure noted with the file.
    bool GrvBloco(int32_t de, const QByteArray& b) {
        return b.isEmpty() || PutBytes(nr_, 4LL * de + 1, b) || FalhaArqCad(path_);
    }

private:
    QString path_;
    int16_t nr_ = 0;
    bool ok_ = false;
};

std::vector<int32_t> Entradas(const QByteArray& b) {
    std::vector<int32_t> v(b.size() / 4);
    for (size_t i = 0; i < v.size(); ++i) v[i] = GetLE<int32_t>(b.constData() + 4 * i);
    return v;
}

// The shared halving: cmp(i, final) compares the searched key with key(i); final is set
// for the closing comparisons (steps 4 to 7), where the surname search changes its key.
void BuscaBin(int32_t n, const std::function<int(int32_t, bool)>& cmp, int32_t& pos, int16_t& achou) {
    pos = 1;
    achou = 0;
    if (n <= 0) return;  // an empty index: nothing can be found, not even an empty key
    int32_t hi = n, lo = 1;
    do {
        const int32_t mid = (hi + lo) / 2;
        const int c = cmp(mid, false);
        if (c > 0) {
            lo = mid;
        } else {
            hi = mid;
            if (c == 0) lo = mid;
        }
    } while (hi - lo > 1);
    pos = hi;
    const int cl = cmp(lo, true), ch = cmp(hi, true);
    if (cl < 0) pos = lo;
    if (ch > 0) pos = hi + 1;
    if (cl == 0) {
        pos = lo;
        achou = 1;
    }
    if (ch == 0) {
        pos = hi;
        achou = 1;
    }
}

bool ArqInd::LerTodo(std::vector<int32_t>& v) {
    v.clear();
    int32_t total = 0;
    if (!Total(total)) return false;
    const int64_t noArq = std::max<int64_t>(0, TamArqAberto(nr_) / 4 - 1);
    total = static_cast<int32_t>(std::clamp<int64_t>(total, 0, noArq));
    if (total == 0) return true;
    const QByteArray b = GetBytes(nr_, 5, 4 * total);
    if (b.size() != 4 * total) return FalhaArqCad(path_);
    v = Entradas(b);
    return true;
}

QByteArray Bytes(const std::vector<int32_t>& v, size_t de, size_t ate) {
    QByteArray b(static_cast<qsizetype>(4 * (ate - de)), '\0');
    for (size_t i = de; i < ate; ++i) PutLE<int32_t>(b.data() + 4 * (i - de), v[i]);
    return b;
}

// Turns the index antes into depois writing only what changes, so that a failure at any write
// leaves it as it was: the entries a longer index adds past the count first (where the file
// grows and a full disk fails), then the count alone when no listed entry changes (an append,
// a removal at the end), the changed span alone when the count stays, and otherwise the count
// and the changed span as one write (entry 1 up to the span's end, the count standing first in
// the file), so that the index never shows the one without the other.
bool Regravar(ArqInd& a, const std::vector<int32_t>& antes, const std::vector<int32_t>& depois) {
    const size_t na = antes.size(), nd = depois.size(), comum = std::min(na, nd);
    if (nd > na && !a.GrvBloco(static_cast<int32_t>(na) + 1, Bytes(depois, na, nd))) return false;
    size_t de = 0;
    while (de < comum && antes[de] == depois[de]) ++de;
    size_t ate = comum;
    while (ate > de && antes[ate - 1] == depois[ate - 1]) --ate;
    if (na == nd) return a.GrvBloco(static_cast<int32_t>(de) + 1, Bytes(depois, de, ate));
    QByteArray b(4, '\0');
    PutLE<int32_t>(b.data(), static_cast<int32_t>(nd));
    if (de < ate) b += Bytes(depois, 0, ate);
    return a.GrvBloco(0, b);
}

int32_t Ent(const std::vector<int32_t>& ent, int32_t i) {
    return i >= 1 && i <= static_cast<int32_t>(ent.size()) ? ent[i - 1] : 0;
}

}  // namespace

QString GetExtIndCad(int16_t tipo) {
    switch (tipo) {
    case IndNrCad: return "ICD";
    case IndNome: return "INM";
    case IndSobrenome: return "ISN";
    case IndTot: return "TOT";
    case IndExcluidos: return "DEL";
    case IndBloqueados: return "BLQ";
    default: return QString();
    }
}

int16_t GetTipoIndCad(const QString& ext) {
    for (int16_t t : {IndNrCad, IndNome, IndSobrenome, IndTot, IndExcluidos, IndBloqueados})
        if (ext.compare(GetExtIndCad(t), Qt::CaseInsensitive) == 0) return t;
    return -1;
}

QString GetArqIndCad(const QString& ext) { return DirDados + "ZUVID." + ext; }

QString ChaveSobrenome(const QString& sobrenome, const QString& nome) {
    return sobrenome.left(20).leftJustified(20, ' ') + " " + RTrimBr(nome);
}

int32_t LerIndCad(int16_t tipo, int32_t n) {
    int32_t v = 0;
    LerIndCad(tipo, n, v);
    return v;
}

bool LerIndCad(int16_t tipo, int32_t n, int32_t& v) {
    v = 0;
    ArqInd a(GetExtIndCad(tipo));
    int32_t total = 0;
    if (!a.ok() || !a.Total(total)) return false;
    if (n == 0)
        v = total;
    else if (n > 0 && n <= total)
        return a.Ler(n, v);
    return true;
}

bool GrvIndCad(int16_t tipo, int32_t n, int32_t valor) {
    ArqInd a(GetExtIndCad(tipo));
    QByteArray b(4, '\0');
    PutLE<int32_t>(b.data(), valor);
    return a.ok() && n >= 0 && a.GrvBloco(n, b);
}

std::vector<int32_t> LerIndTodo(int16_t tipo) {
    std::vector<int32_t> v;
    LerIndTodo(tipo, v);
    return v;
}

bool LerIndTodo(int16_t tipo, std::vector<int32_t>& ent) {
    ent.clear();
    ArqInd a(GetExtIndCad(tipo));
    return a.ok() && a.LerTodo(ent);
}

bool RegravarInd(const QString& ext, const std::vector<int32_t>& antes, const std::vector<int32_t>& depois) {
    ArqInd a(ext);
    return a.ok() && Regravar(a, antes, depois);
}

bool InsIndCad(const QString& ext, int32_t& pos, int32_t valor) {
    ArqInd a(ext);
    std::vector<int32_t> antes;
    if (!a.ok() || !a.LerTodo(antes)) return false;
    std::vector<int32_t> depois = antes;
    InserirNaLista(depois, pos, valor);
    return Regravar(a, antes, depois);
}

bool ExcIndCad(const QString& ext, int32_t pos, int32_t& exc) {
    ArqInd a(ext);
    std::vector<int32_t> antes;
    if (!a.ok() || !a.LerTodo(antes)) return false;
    if (pos < 1 || pos > static_cast<int32_t>(antes.size())) return false;
    exc = antes[pos - 1];
    std::vector<int32_t> depois = antes;
    depois.erase(depois.begin() + (pos - 1));
    return Regravar(a, antes, depois);
}

void InserirNaLista(std::vector<int32_t>& ent, int32_t& pos, int32_t valor) {
    const auto total = static_cast<int32_t>(ent.size());
    if (pos <= 0 || pos > total + 1) pos = total + 1;
    ent.insert(ent.begin() + (pos - 1), valor);
}

bool TirarDaLista(std::vector<int32_t>& ent, int32_t slot, int32_t pos) {
    if (slot <= 0) return false;
    int32_t p = pos < 1 ? 1 : pos;
    ProcurarPosSlot(ent, slot, p);
    if (Ent(ent, p) != slot) return false;
    ent.erase(ent.begin() + (p - 1));
    return true;
}

bool ExcIndPac(int16_t tipo, int32_t slot, int32_t pos) {
    Err().Clear();
    if (slot <= 0) return false;
    ArqInd a(GetExtIndCad(tipo));
    std::vector<int32_t> antes;
    if (!a.ok() || !a.LerTodo(antes)) return false;
    std::vector<int32_t> depois = antes;
    return TirarDaLista(depois, slot, pos) && Regravar(a, antes, depois);
}

bool MoverNaLista(int16_t tipo, int32_t slot, const ChaveCad& chave, std::vector<int32_t>& ent, int32_t& pos) {
    // The index without the slot, and without what a change cut short by an older program left
    // beside it: an entry listed twice side by side.
    std::vector<int32_t> sem;
    sem.reserve(ent.size() + 1);
    for (const int32_t e : ent)
        if (e != slot && (sem.empty() || sem.back() != e)) sem.push_back(e);
    ChavesCad chaves;
    if (!chaves.lidas()) return false;
    // The slot's own key is the one given, whatever its record holds yet.
    const LerChaveFn fn = [&](int32_t s) { return s == slot ? chave : chaves(s); };
    int32_t r = 0;
    int16_t achou = 0;
    BuscarChave(tipo, sem, fn, chave, r, achou);
    if (!chaves.lidas()) return false;
    sem.insert(sem.begin() + (r - 1), slot);
    ent = std::move(sem);
    pos = r;
    return true;
}

bool MoverIndPac(int16_t tipo, int32_t slot, int32_t& pos, bool inserirSeFalta) {
    Err().Clear();
    // The place of the key the register file now holds; a register that cannot be read gives
    // no key to place it by.
    RegCad reg;
    if (!LerRegCad(slot, reg)) return false;
    ArqInd a(GetExtIndCad(tipo));
    std::vector<int32_t> antes;
    if (!a.ok() || !a.LerTodo(antes)) return false;
    if (std::find(antes.begin(), antes.end(), slot) == antes.end() && !inserirSeFalta) return false;
    std::vector<int32_t> depois = antes;
    if (!MoverNaLista(tipo, slot, ChaveDe(reg), depois, pos)) return false;
    return Regravar(a, antes, depois);
}

ChaveCad ChaveDe(const RegCad& r) {
    ChaveCad c;
    c.nr = r.NrCd;
    c.nome = r.NomC;
    c.sobr = r.Sobr;
    return c;
}

ChavesCad::ChavesCad() {
    if (!cad_.ok()) lidas_ = FalhaArqCad(DirDados + "ZUVID.DAT");
}

ChaveCad ChavesCad::operator()(int32_t slot) {
    ChaveCad c;
    if (slot <= 0 || !cad_.ok()) return c;
    const QByteArray b = GetBytes(cad_.nr(), static_cast<int64_t>(slot) + 1, 62);
    if (b.size() != 62) {
        lidas_ = FalhaArqCad(DirDados + "ZUVID.DAT");
        return c;
    }
    const ByteReader r(b);
    c.nr = r.i32(0);
    c.nome = r.str(4, 38);
    c.sobr = r.str(42, 20);
    return c;
}

void BuscarNrCad(const std::vector<int32_t>& ent, const LerChaveFn& chave, int32_t nr, int32_t& pos,
                 int16_t& achou) {
    const int64_t alvo = nr;
    BuscaBin(static_cast<int32_t>(ent.size()), [&](int32_t i, bool) {
        const int32_t s = Ent(ent, i);
        const int64_t k = s > 0 ? std::llabs(static_cast<int64_t>(chave(s).nr)) : 0;
        return alvo < k ? -1 : (alvo > k ? 1 : 0);
    }, pos, achou);
}

void BuscarNome(const std::vector<int32_t>& ent, const LerChaveFn& chave, const QString& nome, int32_t& pos,
                int16_t& achou) {
    BuscaBin(static_cast<int32_t>(ent.size()), [&](int32_t i, bool) {
        const int32_t s = Ent(ent, i);
        return CompNome(nome, s > 0 ? chave(s).nome : QString());
    }, pos, achou);
}

void BuscarSobrenome(const std::vector<int32_t>& ent, const LerChaveFn& chave, const QString& sobrenome,
                     const QString& nome, int32_t& pos, int16_t& achou) {
    const bool soSobrenome = nome == "?";
    const QString alvo = soSobrenome ? RTrimBr(sobrenome) : ChaveSobrenome(sobrenome, nome);
    BuscaBin(static_cast<int32_t>(ent.size()), [&](int32_t i, bool final) {
        const int32_t s = Ent(ent, i);
        if (s <= 0) return CompNome(alvo, QString());
        const ChaveCad c = chave(s);
        return CompNome(alvo, soSobrenome && final ? RTrimBr(c.sobr) : ChaveSobrenome(c.sobr, c.nome));
    }, pos, achou);
}

void BuscarChave(int16_t tipo, const std::vector<int32_t>& ent, const LerChaveFn& chave, const ChaveCad& alvo,
                 int32_t& pos, int16_t& achou) {
    if (tipo == IndNome)
        BuscarNome(ent, chave, RTrimBr(alvo.nome), pos, achou);
    else if (tipo == IndSobrenome)
        BuscarSobrenome(ent, chave, alvo.sobr, RTrimBr(alvo.nome), pos, achou);
    else
        BuscarNrCad(ent, chave, static_cast<int32_t>(std::llabs(static_cast<int64_t>(alvo.nr))), pos, achou);
}

void ProcurarPosSlot(const std::vector<int32_t>& ent, int32_t slot, int32_t& pos) {
    const int32_t n = static_cast<int32_t>(ent.size());
    for (int32_t i = 0; i <= n; ++i) {
        if (pos - i > 0 && pos - i <= n && ent[pos - i - 1] == slot) {
            pos = pos - i;
            return;
        }
        if (pos + i >= 1 && pos + i <= n && ent[pos + i - 1] == slot) {
            pos = pos + i;
            return;
        }
    }
    // Far outside the index the probe never meets it: look at every entry.
    for (int32_t i = 1; i <= n; ++i)
        if (ent[i - 1] == slot && (pos < 1 || pos > n)) {
            pos = i;
            return;
        }
}

namespace {
// A search over the index read whole, with the keys read from the register; false when either
// could not be read.
bool Localizar(int16_t tipo, int32_t& pos, int16_t& achou,
               const std::function<void(const std::vector<int32_t>&, const LerChaveFn&)>& buscar) {
    pos = 1;
    achou = 0;
    std::vector<int32_t> ent;
    if (!LerIndTodo(tipo, ent)) return false;
    ChavesCad chaves;
    buscar(ent, std::ref(chaves));
    return chaves.lidas();
}
}  // namespace

bool LocIndNrCad(int32_t nr, int16_t tipo, int32_t& pos, int16_t& achou) {
    return Localizar(tipo, pos, achou,
                     [&](const auto& ent, const auto& chave) { BuscarNrCad(ent, chave, nr, pos, achou); });
}

bool LocIndNome(const QString& nome, int32_t& pos, int16_t& achou) {
    return Localizar(IndNome, pos, achou,
                     [&](const auto& ent, const auto& chave) { BuscarNome(ent, chave, nome, pos, achou); });
}

bool LocIndSobrenome(const QString& sobrenome, const QString& nome, int32_t& pos, int16_t& achou) {
    return Localizar(IndSobrenome, pos, achou, [&](const auto& ent, const auto& chave) {
        BuscarSobrenome(ent, chave, sobrenome, nome, pos, achou);
    });
}

bool LocPosIndCad(int32_t slot, int16_t tipo, int32_t& pos) {
    std::vector<int32_t> ent;
    const bool lido = LerIndTodo(tipo, ent);
    ProcurarPosSlot(ent, slot, pos);
    return lido;
}

void SetSairPrograma(std::function<void()> fn) { g_sair = std::move(fn); }

int32_t LerIndLista(int16_t tipo, int32_t n) {
    bool erro = tipo < 0 || tipo > 2;
    int32_t v = 0;
    if (!erro) {
        const int16_t nr = NrArqInd[tipo];
        erro = nr == 0 || !ArqEstaAberto(nr);
        if (!erro) {
            const QByteArray t = GetBytes(nr, 1, 4);
            erro = t.size() != 4;
            const int32_t total = erro ? 0 : GetLE<int32_t>(t.constData());
            if (!erro && n >= 0 && n <= total) {
                if (n == 0) return total;
                const QByteArray e = GetBytes(nr, static_cast<int64_t>(n) + 1, 4);
                erro = e.size() != 4;
                if (!erro) v = GetLE<int32_t>(e.constData());
            }
        }
    }
    if (!erro) return v;
    MsgLin[1] = TradTxtMod(QString::fromUtf8("Ocorreu um erro na sua conexão de rede."));
    MsgLin[2] = TradTxtMod(QString::fromUtf8("Será nescessário reiniciar o"));
    MsgLin[3] = TradTxtMod(TitProduto, " novamente.");
    Msg("3", 3, "OK");
    if (g_sair) g_sair();
    else std::exit(1);  // at once, without the exit procedure
    return 0;
}

void SetObservadorTentativa(std::function<void(const QString&)> fn) { g_observador = std::move(fn); }

void NotificarTentativa(const QString& arq) {
    if (g_observador) g_observador(arq);
}

bool AbrirComEspera(const QString& path, const QString& modo, int32_t lenReg, int16_t& nr) {
    for (;;) {
        bool ok = false;
        // Only a lock held at another workstation goes away by itself; a file the system
        // refuses (rights, a folder in its place, a disk error) is never tried again.
        Repetir([&] {
            NotificarTentativa(path);
            AbrirArq(ok, path, nr, modo, lenReg, false);
            if (ok) return Tentativa::Ok;
            return Err().Number == ErroNr::Permissao ? Tentativa::DeNovo : Tentativa::Falha;
        }, MaxTentativas + 1);
        if (ok) return true;
        nr = 0;
        if (Err().Number != ErroNr::Permissao) return false;
        MsgLin[1] = TradTxtMod(QString::fromUtf8("O Cadastro de Pacientes está sendo alterado por outro terminal."));
        Msg("3", 1, "Repetir,Cancelar");
        if (Resposta != "Repetir") {
            Err().Clear();
            return false;
        }
    }
}

bool AbrirTravaInd(int16_t& nr) {
    CriarDirSemErro(DirRede);
    // A lock file that stays: holding it open exclusively is holding the lock.
    const QString path = DirRede + "ZUVID.LKI";
    if (AbrirComEspera(path, "RW", 1, nr)) return true;
    // The callers write nothing and say nothing more: the file and the reason are told here.
    if (Err().Number != 0) {
        MsgLin[1] = MsgErroVB(Err().Number);
        MsgLin[2] = TxtNaoTraduzir(path);
        Msg("3", 2, "OK");
        Err().Clear();
    }
    return false;
}

void FecharTravaInd(int16_t& nr) {
    FecharArq(nr);
    nr = 0;
}

QString PrimeiroArqRecusado(const QStringList& arqs) {
    for (const QString& a : arqs)
        if (!ArqGravavel(a)) return a;
    return {};
}

}  // namespace lumeno
