#include "register/data/reorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>

#include "base/binfields.h"
#include "base/clock.h"
#include "base/cp1252.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/save_file.h"
#include "base/text.h"
#include "base/translation.h"
#include "base/words.h"
#include "register/data/checkup.h"
#include "register/data/free_numbers.h"
#include "register/data/name_compare.h"
#include "register/data/patient_index.h"
#include "register/data/patient_record.h"
#include "register/data/register_scan.h"

namespace lumeno {
namespace {

int32_t g_ultimaPos = 0;

void Mostrar(const QString& fig, const QStringList& linhas, const QString& botoes) {
    for (int i = 0; i < linhas.size() && i < 12; ++i) MsgLin[i + 1] = linhas[i];
    Msg(fig, static_cast<int>(linhas.size()), botoes);
}

// A re-ordering stopped after the user confirmed it: what it rebuilt is not whole.
void MsgReOrdenacaoInterrompida() {
    Mostrar("2",
            {TradTxtFrm(U("A ReOrdenação não foi concluída.")), TradTxtFrm(U("Utilize novamente a opção ReOrdenar."))},
            "OK");
}

// Count then entries 1 .. n of lista, written over the start of the index; the records
// past the new last entry stay as they were.
bool GravarIndice(PainelProgresso* painel, const QString& dir, const QString& ext, const std::vector<int32_t>& lista,
                  int32_t n, bool progresso) {
    ArqCadAberto a(dir + "ZUVID." + ext, 0, true);
    if (!a.ok()) return false;
    QByteArray b(4 * (static_cast<qsizetype>(n) + 1), '\0');
    PutLE<int32_t>(b.data(), n);
    for (int32_t i = 1; i <= n; ++i) {
        PutLE<int32_t>(b.data() + 4 * static_cast<qsizetype>(i), lista[i]);
        if (progresso) UpdProgresso(painel, 3, 3, i, n);
    }
    if (!PutBytes(a.nr(), 1, b)) return a.falha();
    return true;
}

bool CaracterInvalido(QChar c) {
    if (CharsInvalidos.contains(c)) return true;
    // A list built from the codes themselves rather than their characters.
    const unsigned char b = CharToCp1252(c);
    return b != 0 && CharsInvalidos.contains(QChar(b));
}

// Keeps the records past the count in SOBRAS/ZUVID-<date-time>.DAT before the cut.
bool GuardarCauda(const QString& path, int64_t de, QString& destino) {
    const int64_t tam = TamArq(path);
    if (tam <= de) return true;
    int16_t nr = 0;
    if (!AbrirArqShared(path, nr, 0)) {
        MsgErroArq(path);
        return false;
    }
    const QString pasta = DirDados + "SOBRAS/";
    QDir().mkpath(pasta);
    const QString base = pasta + "ZUVID-" + Agora().toString("yyyyMMdd-HHmmss");
    destino = base + ".DAT";
    for (int i = 2; QFileInfo::exists(destino); ++i) destino = base + "-" + QString::number(i) + ".DAT";
    const bool ok = GravarArqSeguro(destino, [&](QIODevice& f) {
        constexpr int64_t kBloco = 16 << 20;
        for (int64_t off = de; off < tam; off += kBloco) {
            const QByteArray b = GetBytes(nr, off + 1, static_cast<int32_t>(std::min(kBloco, tam - off)));
            if (Err().Number != 0 || f.write(b) != b.size()) return false;
        }
        return true;
    }) == 0;
    FecharArq(nr);
    if (!ok) {
        Mostrar("3", {MsgErroVB(ErroNr::ErroES), TxtNaoTraduzir(destino)}, "OK");
        destino.clear();
    }
    return ok;
}


// Entries 1 .. n of lista in key order, as ranks give it: each slot's rank (equal keys,
// equal ranks), the slots sorted by rank, and whether two of them share one.
struct OrdemPorPosto {
    std::vector<int32_t> posto;  // by slot
    std::vector<int32_t> ordem;  // 1 .. n; [0] unused
    bool empate = false;
};

// Rank and slot in one word, the rank (sign flipped, so signed order holds) above.
inline uint64_t Par(int32_t posto, int32_t slot) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(posto) ^ 0x80000000u) << 32) | static_cast<uint32_t>(slot);
}

// Orders entries 1 .. n of lista as the Shell sort with halving gaps leaves them, by a
// rank per slot (equal ranks for equal keys). Without equal keys that is the one sorted
// order; with them the Shell sort itself runs over the ranks, so ties land where it puts
// them. The progress moves once per gap, as the sort shows it. pronta, when given, holds
// the sorted order already.
void OrdenarPorPosto(PainelProgresso* painel, int32_t n, const std::vector<int32_t>& posto,
                     std::vector<int32_t>& lista, bool passesFinais, const OrdemPorPosto* pronta = nullptr) {
    if (n < 2) return;
    std::vector<uint64_t> a(static_cast<size_t>(n) + 1);
    for (int32_t i = 1; i <= n; ++i) a[i] = Par(posto[lista[i]], lista[i]);
    bool empate = false;
    std::vector<uint64_t> b;
    if (pronta) {
        empate = pronta->empate;
    } else {
        b.assign(a.begin() + 1, a.end());
        std::sort(b.begin(), b.end());
        for (size_t i = 1; i < b.size() && !empate; ++i) empate = (b[i] >> 32) == (b[i - 1] >> 32);
    }
    const int32_t passes = static_cast<int32_t>(std::log(n / 2.0) / 0.693);
    for (int32_t gap = n / 2; gap > 0; gap /= 2) {
        UpdProgresso(painel, 2, 3, CLng(passes - std::log(static_cast<double>(gap)) / 0.693), passes);
        if (!empate) continue;
        // Each entry sinks by gap while the one above has a greater rank: the exchanges
        // of the plain sort, with the moving entry written once.
        for (int32_t i = 1 + gap; i <= n; ++i) {
            const uint64_t v = a[i];
            const uint64_t teto = v | 0xFFFFFFFFu;
            int32_t j = i - gap;
            for (; j >= 1 && a[j] > teto; j -= gap) a[j + gap] = a[j];
            a[j + gap] = v;
        }
    }
    if (!empate) {
        if (pronta) {
            for (int32_t i = 1; i <= n; ++i) lista[i] = pronta->ordem[i];
            return;
        }
        std::copy(b.begin(), b.end(), a.begin() + 1);
    }
    for (bool troca = passesFinais; troca;) {
        troca = false;
        for (int32_t i = 1; i < n; ++i)
            if ((a[i] >> 32) > (a[i + 1] >> 32)) {
                std::swap(a[i], a[i + 1]);
                troca = true;
            }
    }
    for (int32_t i = 1; i <= n; ++i) lista[i] = static_cast<int32_t>(static_cast<uint32_t>(a[i]));
}

// Ranks of the slots of lista (1 .. n) by their short byte keys. The keys are sorted 16
// bytes at a time, read as two big-endian numbers: all of them by their first 16 bytes,
// then each run that ties there by the next 16, and so on; a run still tied at the end is
// one key.
OrdemPorPosto PostosPorChave(const FotoCad& f, const std::vector<int32_t>& lista, int32_t n,
                             void (*texto)(const FotoCad&, int32_t, char*)) {
    constexpr size_t kPasso = (kTamChaveCurta + 15) / 16 * 16;
    struct Item {
        uint64_t a, b;
        int32_t i;
    };
    auto palavra = [](const char* p) {
        uint64_t v;
        std::memcpy(&v, p, 8);
        return __builtin_bswap64(v);
    };
    std::unique_ptr<char[]> k(new char[static_cast<size_t>(std::max(n, 1)) * kPasso]);
    auto de = [&](int32_t i) { return k.get() + static_cast<size_t>(i) * kPasso; };
    std::vector<Item> itens(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        char t[kTamChaveInd];
        texto(f, lista[i + 1], t);
        char* d = de(i);
        const int m = ChaveCurtaCp1252(t, kTamChaveInd, d);
        std::memset(d + m, 0, kPasso - static_cast<size_t>(m));
        itens[i] = {palavra(d), palavra(d + 8), i};
    }
    // novo[j]: the entry at j starts a key of its own.
    std::vector<uint8_t> novo(static_cast<size_t>(n), 0);
    struct Faixa {
        int32_t ini, fim;
        uint32_t off;
    };
    std::vector<Faixa> pilha{{0, n, 0}};
    auto menor = [](const Item& x, const Item& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; };
    while (!pilha.empty()) {
        const Faixa fx = pilha.back();
        pilha.pop_back();
        if (fx.off > 0)
            for (int32_t j = fx.ini; j < fx.fim; ++j) {
                const char* d = de(itens[j].i) + fx.off;
                itens[j].a = palavra(d);
                itens[j].b = palavra(d + 8);
            }
        std::sort(itens.begin() + fx.ini, itens.begin() + fx.fim, menor);
        for (int32_t j = fx.ini; j < fx.fim;) {
            int32_t e = j + 1;
            while (e < fx.fim && itens[e].a == itens[j].a && itens[e].b == itens[j].b) ++e;
            if (j > fx.ini) novo[j] = 1;
            if (e - j > 1 && fx.off + 16 < kPasso) pilha.push_back({j, e, fx.off + 16});
            j = e;
        }
    }
    OrdemPorPosto r;
    r.posto.assign(static_cast<size_t>(f.ultimo) + 1, 0);
    r.ordem.assign(static_cast<size_t>(n) + 1, 0);
    int32_t p = -1;
    for (int32_t j = 0; j < n; ++j) {
        if (j == 0 || novo[j]) ++p;
        else r.empate = true;
        const int32_t s = lista[itens[j].i + 1];
        r.posto[s] = p;
        r.ordem[j + 1] = s;
    }
    return r;
}

// ZUVID.REO tells when the last re-ordering ended by its date alone: a file that already
// holds its one empty line only has its time renewed. False when it has to be written.
bool RenovarDataReo(const QString& path) {
    const QByteArray real = QFile::encodeName(CaminhoReal(path));
    const int fd = ::open(real.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    char b[3];
    const ssize_t n = ::pread(fd, b, sizeof b, 0);
    const bool ok = n == 2 && b[0] == '\r' && b[1] == '\n' && ::futimens(fd, nullptr) == 0;
    ::close(fd);
    return ok;
}

// Reads the register for a rebuild; false (told) when it cannot be read or is too large.
bool LerFotoRebuild(const QString& dir, FotoCad& f) {
    const QString path = dir + "ZUVID.DAT";
    if (!LerFotoCad(dir, f, false)) {
        if (Err().Number == 0) DefinirErro(ErroNr::ErroES);
        MsgErroArq(path);
        return false;
    }
    return true;
}

}  // namespace

void IniciarProgresso(PainelProgresso* painel, const QString& titulo) {
    if (!painel) return;
    painel->Titulo(titulo);
    painel->Percentual("");
    painel->Barra(0);
}

void UpdProgresso(PainelProgresso* painel, int16_t passo, int16_t passos, int32_t pos, int32_t total) {
    if (passos <= 0 || total <= 0 || pos == g_ultimaPos) return;
    const float p = static_cast<float>(((static_cast<double>(pos) / total) + (passo - 1)) * 100.0 / passos);
    if (painel) {
        painel->Percentual(QString::number(static_cast<int>(std::floor(p))) + "%");
        painel->Barra(CLng(p));
    }
    g_ultimaPos = pos;
}

int ChaveCurtaCp1252(const char* s, int n, char* destino) {
    // Per byte: the rank of its first-level weight among those of all 256 bytes, from 1,
    // and its second-level weight, both read off ChaveNomeCp1252 with the byte between two
    // letters (a key drops trailing blanks and NULs).
    struct Tabela {
        std::array<uint8_t, 256> prim{}, sec{};
        Tabela() {
            std::array<uint16_t, 256> peso{};
            for (int c = 0; c < 256; ++c) {
                const char t[3] = {'A', static_cast<char>(c), 'A'};
                char k[3 * 3 + 1];
                ChaveNomeCp1252(t, 3, k);
                peso[c] = static_cast<uint16_t>(static_cast<unsigned char>(k[2]) << 8 | static_cast<unsigned char>(k[3]));
                sec[c] = static_cast<uint8_t>(k[8]);
            }
            std::array<uint16_t, 256> dist = peso;
            std::sort(dist.begin(), dist.end());
            const auto fim = std::unique(dist.begin(), dist.end());
            for (int c = 0; c < 256; ++c)
                prim[c] = static_cast<uint8_t>(1 + (std::lower_bound(dist.begin(), fim, peso[c]) - dist.begin()));
        }
    };
    static const Tabela tab;
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == '\0')) --n;
    char* d = destino;
    for (int i = 0; i < n; ++i) *d++ = static_cast<char>(tab.prim[static_cast<unsigned char>(s[i])]);
    *d++ = '\0';
    for (int i = 0; i < n; ++i) *d++ = static_cast<char>(tab.sec[static_cast<unsigned char>(s[i])]);
    return static_cast<int>(d - destino);
}

int32_t UltimaPosProgresso() { return g_ultimaPos; }
void ReiniciarProgresso() { g_ultimaPos = 0; }

bool VerifTotalCad(const QString& dir, int32_t* totalFinal) {
    ArqCadAberto a(dir + "ZUVID.DAT", kTamRegCad);
    if (!a.ok()) return false;
    const QByteArray r1 = GetBytes(a.nr(), 1, 4);
    if (r1.size() != 4) return a.falha();
    // Never below 0.
    int32_t total = std::max(0, GetLE<int32_t>(r1.constData()));
    const int32_t totalArq = std::max(0, CLng(static_cast<double>(TamArqAberto(a.nr())) / kTamRegCad - 1.0));
    if (total != totalArq) {
        const QString tot = TxtTot.isEmpty() ? QString("Tot: ") : TxtTot;
        const QString b2 = tot + StrLng(totalArq);
        Mostrar("3",
                {TradTxtMod(U("O arquivo do Cadastro de seus pacientes")),
                 TradTxtMod(U("tem tamanho compatível com "), StrLng(totalArq), U(" pacientes.")),
                 TradTxtMod(U("O Nº total de pacientes segundo o:")),
                 TradTxtMod(NomeProduto, U(" é de "), StrLng(total), U(" pacientes.")),
                 TradTxtMod(U("QUAL É O TOTAL DE PACIENTES CORRETO ?")),
                 TradTxtMod(U("(Em caso de dúvida escolha "), StrLng(totalArq), U(" pacientes)"))},
                tot + StrLng(total) + "," + b2);
        if (Resposta == b2) total = totalArq;
    }
    if (total > kMaxSlotsCheckup) {
        MsgCadGrande();
        return false;
    }
    // Records past the end of the file are not patients: a kept count above the whole
    // records present is cut to them, so the repair never grows the file.
    const int32_t inteiros =
        static_cast<int32_t>(std::clamp<int64_t>(TamArqAberto(a.nr()) / kTamRegCad - 1, 0, INT32_MAX));
    if (total > inteiros) {
        total = inteiros;
        Mostrar("3", {TradTxtMod(U("Foram encontrados "), StrLng(total), U(" pacientes no arquivo."))}, "OK");
    }
    if (!PutLng(a.nr(), 1, total)) return a.falha();
    if (totalFinal) *totalFinal = total;
    return true;
}

void OrdenarIndNr(PainelProgresso* painel, int32_t n, const std::vector<int32_t>& chave, std::vector<int32_t>& lista) {
    OrdenarPorPosto(painel, n, chave, lista, false);
}

bool ReindexarNrCad(PainelProgresso* painel, const QString& dir, const FotoCad& f) {
    IniciarProgresso(painel, TradTxtMod(U("Indexando Nº de Cadastro")));
    if (f.total > kMaxSlotsCheckup) {
        MsgCadGrande();
        return false;
    }
    std::vector<int32_t> ativos{0}, bloq{0}, exc{0}, chave(static_cast<size_t>(f.total) + 1, 0);
    for (int32_t s = 1; s <= f.total; ++s) {
        UpdProgresso(painel, 1, 3, s, f.total);
        const int32_t nr = f.Nr(s);
        (nr > 0 ? ativos : nr < 0 ? bloq : exc).push_back(s);
        chave[s] = nr == INT32_MIN ? INT32_MAX : std::abs(nr);
    }
    const int32_t na = static_cast<int32_t>(ativos.size()) - 1;
    OrdenarIndNr(painel, na, chave, ativos);
    if (!GravarIndice(painel, dir, "ICD", ativos, na, true)) return false;
    if (!GravarIndice(painel, dir, "DEL", exc, static_cast<int32_t>(exc.size()) - 1, false)) return false;
    const int32_t nb = static_cast<int32_t>(bloq.size()) - 1;
    OrdenarIndNr(painel, nb, chave, bloq);
    return GravarIndice(painel, dir, "BLQ", bloq, nb, false);
}

bool ReindexarNrCad(PainelProgresso* painel, const QString& dir) {
    FotoCad f;
    return LerFotoRebuild(dir, f) && ReindexarNrCad(painel, dir, f);
}

bool ReindexarNomes(PainelProgresso* painel, const QString& dir, const QString& ext, const FotoCad& f) {
    const bool nome = ext.compare("INM", Qt::CaseInsensitive) == 0;
    IniciarProgresso(painel, TradTxtMod(nome ? U("Indexando Nomes") : U("Indexando Sobrenomes")));
    if (f.total > kMaxSlotsCheckup) {
        MsgCadGrande();
        return false;
    }
    std::vector<int32_t> lista{0};
    for (int32_t s = 1; s <= f.total; ++s) {
        UpdProgresso(painel, 1, 3, s, f.total);
        if (f.Nr(s) > 0) lista.push_back(s);
    }
    const int32_t n = static_cast<int32_t>(lista.size()) - 1;
    const OrdemPorPosto o = PostosPorChave(f, lista, n, nome ? TextoChaveNome : TextoChaveSobrenome);
    OrdenarPorPosto(painel, n, o.posto, lista, true, &o);
    return GravarIndice(painel, dir, ext.toUpper(), lista, n, true);
}

bool ReindexarNomes(PainelProgresso* painel, const QString& dir, const QString& ext) {
    FotoCad f;
    return LerFotoRebuild(dir, f) && ReindexarNomes(painel, dir, ext, f);
}

bool MarcarNrCadFre(PainelProgresso* painel, const QString& dir, const FotoCad& f) {
    IniciarProgresso(painel, TradTxtMod(U("Marcando números de cadastro livres")));
    QByteArray mapa(static_cast<qsizetype>(kTamArqFre), '\0');
    for (int32_t n = 100; n <= 99999; n += 100) UpdProgresso(painel, 1, 2, n, 99999);
    const int32_t total = std::min(f.total, kMaxSlotsCheckup);
    for (int32_t s = 1; s <= total; ++s) {
        UpdProgresso(painel, 2, 2, s, total);
        const int64_t v = std::llabs(static_cast<int64_t>(f.Nr(s)));
        if (v >= 1 && v <= 99999) PutLE<int32_t>(mapa.data() + 4 * (v - 1), s);
    }
    // In place, under its exclusive lock, paced and bounded like the index lock.
    const QString path = dir + "ZUVID.FRE";
    int16_t nr = 0;
    if (!AbrirComEspera(path, "RW", 0, nr)) {
        if (Err().Number != 0) MsgErroArq(path);
        return false;
    }
    const bool ok = PutBytes(nr, 1, mapa);
    FecharArq(nr);
    if (!ok || !TruncArq(path, kTamArqFre)) {
        MsgErroArq(path);
        return false;
    }
    return true;
}

bool MarcarNrCadFre(PainelProgresso* painel, const QString& dir) {
    FotoCad f;
    if (!LerFotoCad(dir, f, false)) {
        IniciarProgresso(painel, TradTxtMod(U("Marcando números de cadastro livres")));
        if (Err().Number == 0) DefinirErro(ErroNr::ErroES);
        MsgErroArq(dir + "ZUVID.DAT");
        return false;
    }
    return MarcarNrCadFre(painel, dir, f);
}

bool RepararNomesCad(const QString& dir, FotoCad& f) {
    // What each CP1252 byte is: a blank of trimmed(), a character of CharsInvalidos, a
    // first character whose upper case lies below "!".
    std::array<bool, 256> branco{}, invalido{}, ruimPrimeiro{};
    for (int b = 0; b < 256; ++b) {
        const QChar c = Cp1252ToChar(static_cast<unsigned char>(b));
        branco[b] = c.isSpace();
        invalido[b] = CaracterInvalido(c);
        ruimPrimeiro[b] = QString(c).toUpper()[0].unicode() < 33;
    }
    ArqCadAberto a(dir + "ZUVID.DAT", kTamRegCad);
    if (!a.ok()) return false;
    const int32_t total = std::min(f.total, kMaxSlotsCheckup);
    for (int32_t s = 1; s <= total; ++s) {
        const auto* nome = reinterpret_cast<const unsigned char*>(f.Texto(s));
        bool ruim = ruimPrimeiro[nome[0]];
        int i = 0, j = 38;
        while (i < j && branco[nome[i]]) ++i;
        while (j > i && branco[nome[j - 1]]) --j;
        for (; !ruim && i < j; ++i) ruim = invalido[nome[i]];
        if (!ruim) continue;
        QByteArray reg = GetReg(a.nr(), static_cast<int64_t>(s) + 1);
        if (Err().Number != 0 || reg.size() != kTamRegCad) return a.falha();
        const QByteArray novo = FixStr("AAA-" + QString::number(s), 38);
        reg.replace(4, 38, novo);
        if (!PutReg(a.nr(), static_cast<int64_t>(s) + 1, reg)) return a.falha();
        f.SetNome(s, novo);
    }
    return true;
}

bool RepararNomesCad(const QString& dir) {
    FotoCad f;
    return LerFotoRebuild(dir, f) && RepararNomesCad(dir, f);
}

bool ReOrdenarCad(PainelProgresso* painel, QString* sobrasOut) {
    Mostrar("3",
            {TradTxtFrm(U("Você vai Re-Ordenar todos os Índices do Cadastro.")),
             TradTxtFrm(U("Se sua Versão for de Rede, antes de re-ordenar")),
             TradTxtFrm(U("verifique se todos os terminais estão desligados")),
             TradTxtFrm(U("(nenhum terminal acessando o "), NomeProduto, U(").")),
             TradTxtFrm(U("Caso contrário você correrá risco de perder seus dados. "))},
            "ReOrdenar,Cancelar");
    QCoreApplication::processEvents();
    if (Resposta != "ReOrdenar") return false;

    // A stop after the confirmation (each told before) says that the re-ordering did not finish
    // and must run again; the window stays open for it.
    auto interrompida = [] {
        MsgReOrdenacaoInterrompida();
        return false;
    };
    const QString dir = DirDados;
    int32_t total = 0;
    Err().Clear();
    if (!VerifTotalCad(dir, &total)) {
        // A register too large for the checkup has had its own message.
        if (Err().Number != 0) MsgReOrdenacaoInterrompida();
        return false;
    }
    // The register is read once; the repairs below keep this copy in step with the file.
    FotoCad foto;
    if (!LerFotoRebuild(dir, foto)) return interrompida();
    bool ok = true;
    VerifEstruturaCad(dir, false, ok, true, &foto);
    if (!RepararNomesCad(dir, foto)) return interrompida();

    // The records past the count are kept aside, then the file is cut in place.
    const QString path = dir + "ZUVID.DAT";
    const int64_t corte = (static_cast<int64_t>(total) + 1) * kTamRegCad;
    QString sobras;
    if (!GuardarCauda(path, corte, sobras)) return interrompida();
    if (!TruncArq(path, corte)) {
        MsgErroArq(path);
        return interrompida();
    }
    if (sobrasOut) *sobrasOut = sobras;
    QStringList fim;
    QString fig = "1";
    if (ok) {
        TravaIndCad trava;
        if (!trava.Obter()) return interrompida();
        if (!ReindexarNrCad(painel, dir, foto) || !ReindexarNomes(painel, dir, "INM", foto) ||
            !ReindexarNomes(painel, dir, "ISN", foto) || !MarcarNrCadFre(painel, dir, foto)) {
            PosLista = 1;
            return interrompida();
        }
        trava.Liberar();
        // The indexes and the map are whole; a date that could not be renewed is told before.
        const QString reo = dir + "ZUVID.REO";
        if (!RenovarDataReo(reo)) {
            bool aberto = false;
            int16_t nr = 0;
            AbrirArqOutput(aberto, reo, nr, false);
            if (!aberto || !GrvLinha(nr, "") || !FecharArq(nr)) {
                if (Err().Number == 0) DefinirErro(ErroNr::ErroES);
                FecharArq(nr);
                MsgErroArq(reo);
            }
        }
        fim << TradTxtFrm(U("ReOrdenação Concluída."));
    } else {
        fig = "2";
        fim << TradTxtFrm(U("O Cadastro de Pacientes não foi reordenado,"))
            << TradTxtFrm(U("pois está com dados incorretos. Para reordenar"))
            << TradTxtFrm(U("os índices do cadastro antes você deve corrigir"))
            << TradTxtFrm(U("o cadastro utilizando novamente esta opção."));
    }
    if (!sobras.isEmpty())
        fim << TradTxtFrm(U("Os registros cortados foram guardados em ["), TxtNaoTraduzir(sobras), "].");
    Mostrar(fig, fim, "OK");
    PosLista = 1;
    return true;
}

}  // namespace lumeno
