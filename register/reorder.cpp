/*
 * Rebuilds the register's index files from the records of ZUVID.DAT, where record 1 holds the
 * count, slot s lies in record s + 1, and the sign of a record's number sorts the slot into
 * active, blocked or deleted. ReOrdenarCad sets the order: settle the count, check the structure,
 * repair names, keep and cut the tail, then rebuild the number lists, the two name lists and the
 * number map under the index lock. Each step opens the file anew and relies on what the earlier
 * ones wrote. The sorts move slot numbers only, comparing them through key arrays indexed by slot.
 */
#include "register/reorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>
#include <cstdlib>

#include "base/binfields.h"
#include "base/clock.h"
#include "base/cp1252.h"
#include "base/file_access.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/text.h"
#include "register/checkup.h"
#include "register/free_numbers.h"
#include "register/name_compare.h"
#include "register/patient_index.h"
#include "register/patient_record.h"
#include "shell/globals.h"
#include "shell/translation.h"
#include "shell/words.h"

namespace lumeno {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

// The last position reported, shared by all steps; UpdProgresso compares against it to skip
// repeated calls.
int32_t g_ultimaPos = 0;

void Mostrar(const QString& fig, const QStringList& linhas, const QString& botoes) {
    for (int i = 0; i < linhas.size() && i < 12; ++i) MsgLin[i + 1] = linhas[i];
    Msg(fig, static_cast<int>(linhas.size()), botoes);
}

// A shared handle on one register file for the length of a scope.
class Arq {
public:
    // A failed open shows its message here and leaves nr_ at 0, so callers only test ok() and
    // return. With criar false the file is opened through the call for existing files.
    Arq(const QString& path, int32_t lenReg, bool criar = false) : path_(path) {
        if (!(criar ? AbrirArqShared(path, nr_, lenReg) : AbrirArqCadExistente(path, nr_, lenReg))) {
            MsgErroArqCad(path);
            nr_ = 0;
        }
    }
    ~Arq() { FecharArq(nr_); }
    // Not copyable, because two objects would close the same file number.
    Arq(const Arq&) = delete;
    Arq& operator=(const Arq&) = delete;
    bool ok() const { return nr_ != 0; }
    int16_t nr() const { return nr_; }
    // Always returns false, so a failed read or write can be told and left in one statement; the
    // destructor then closes the file.
    bool falha() {
        MsgErroArqCad(path_);
        return false;
    }

private:
    QString path_;
    int16_t nr_ = 0;
};

// The count of record 1 (never below 0).
int32_t TotalDe(int16_t nr) { return std::max(0, GetLng(nr, 1)); }

// Count then entries 1 .. n of lista, written over the start of the index; the records
// past the new last entry stay as they were.
bool GravarIndice(PainelProgresso* painel, const QString& dir, const QString& ext, const std::vector<int32_t>& lista,
                  int32_t n, bool progresso) {
    // Opened with record length 0, so that position 1 below is a byte position and the whole index
    // goes out in one write.
    Arq a(dir + "ZUVID." + ext, 0, true);
    if (!a.ok()) return false;
    // Four bytes for the count and four per entry: n = 3 gives 16 bytes, with the count at offset
    // 0 and the entries at 4, 8 and 12. lista[0] is a placeholder and is not written; n = 0 writes
    // the count alone.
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
    // The euro sign is U+20AC but has code 128 in cp1252, so a list holding character 128 matches
    // it only through this second test. Code 0 is left out.
    return b != 0 && CharsInvalidos.contains(QChar(b));
}

// Keeps the records past the count in SOBRAS/ZUVID-<date-time>.DAT before the cut.
bool GuardarCauda(const QString& path, int64_t de, QString& destino) {
    // de is the count of bytes to keep, so the tail starts at that offset. Without a tail destino
    // is left untouched, and the caller's empty string then means that nothing was put aside.
    const int64_t tam = TamArq(path);
    if (tam <= de) return true;
    int16_t nr = 0;
    if (!AbrirArqShared(path, nr, 0)) {
        MsgErroArqCad(path);
        return false;
    }
    const QString pasta = DirDados + "SOBRAS/";
    QDir().mkpath(pasta);
    const QString base = pasta + "ZUVID-" + Agora().toString("yyyyMMdd-HHmmss");
    destino = base + ".DAT";
    // Two cuts within one second would get the same name; the later one takes "-2", "-3" and so
    // on, so no earlier tail is overwritten.
    for (int i = 2; QFileInfo::exists(destino); ++i) destino = base + "-" + QString::number(i) + ".DAT";
    // QSaveFile puts the file under its name only at commit(), so a read or write that fails
    // midway leaves no partial copy that looks complete.
    QSaveFile f(destino);
    bool ok = f.open(QIODevice::WriteOnly);
    constexpr int64_t kBloco = 16 << 20;
    for (int64_t off = de; ok && off < tam; off += kBloco) {
        // off counts from 0 and file positions from 1, hence the + 1. The last block is shortened
        // to what remains: a tail of 40 MiB goes as 16, 16 and 8.
        const QByteArray b = GetBytes(nr, off + 1, static_cast<int32_t>(std::min(kBloco, tam - off)));
        ok = Err().Number == 0 && f.write(b) == b.size();
    }
    FecharArq(nr);
    if (ok) ok = f.commit();
    else f.cancelWriting();
    if (!ok) {
        Mostrar("3", {MsgErroVB(ErroNr::ErroES), TxtNaoTraduzir(destino)}, "OK");
        // Emptied so that the caller is not handed the path of a file that was not written.
        destino.clear();
    }
    return ok;
}

}  // namespace

void IniciarProgresso(PainelProgresso* painel, const QString& titulo) {
    if (!painel) return;
    painel->Titulo(titulo);
    painel->Percentual("");
    painel->Barra(0);
}

// Each of the passos steps gets an equal share of the bar. Step 2 of 3 at position 50 of 200 gives
// (0.25 + 1) * 100 / 3 = 41.67, shown as "41%". A position equal to the last one is dropped, which
// spares redraws in the sorts' loops, and a total of 0 never reaches the division.
void UpdProgresso(PainelProgresso* painel, int16_t passo, int16_t passos, int32_t pos, int32_t total) {
    if (passos <= 0 || total <= 0 || pos == g_ultimaPos) return;
    const float p = static_cast<float>(((static_cast<double>(pos) / total) + (passo - 1)) * 100.0 / passos);
    if (painel) {
        painel->Percentual(QString::number(static_cast<int>(std::floor(p))) + "%");
        painel->Barra(CLng(p));
    }
    g_ultimaPos = pos;
}

int32_t UltimaPosProgresso() { return g_ultimaPos; }
void ReiniciarProgresso() { g_ultimaPos = 0; }

bool VerifTotalCad(const QString& dir, int32_t* totalFinal) {
    Arq a(dir + "ZUVID.DAT", kTamRegCad);
    if (!a.ok()) return false;
    int32_t total = TotalDe(a.nr());
    // One record is taken off for the count at the start: a file as long as 501 records holds 500
    // patients.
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
        // Only the button with the file's own total changes the count; any other answer keeps the
        // stored one.
        if (Resposta == b2) total = totalArq;
    }
    if (total > kMaxSlotsCheckup) {
        MsgCadGrande();
        return false;
    }
    // Written even when both totals agree, which also turns a negative stored count into 0. The
    // limit is tested before this, so a count above it is not saved.
    if (!PutLng(a.nr(), 1, total)) return a.falha();
    if (totalFinal) *totalFinal = total;
    return true;
}

// Shell sort of entries 1 to n by ascending key. Equal keys are not swapped when compared, but
// moves across a gap can still change their order.
void OrdenarIndNr(PainelProgresso* painel, int32_t n, const std::vector<int32_t>& chave, std::vector<int32_t>& lista) {
    int32_t gap = n / 2;
    if (gap == 0) return;
    // The number of halvings, with 0.693 standing for ln 2: n = 100 gives 5, and the gaps run 50,
    // 25, 12, 6, 3, 1. For n = 2 or 3 it is 0, and UpdProgresso then ignores the calls.
    const int32_t passes = static_cast<int32_t>(std::log(n / 2.0) / 0.693);
    while (gap > 0) {
        const int32_t pos = CLng(passes - std::log(static_cast<double>(gap)) / 0.693);
        for (int32_t i = 1; i <= n - gap; ++i) {
            for (int32_t j = i;;) {
                UpdProgresso(painel, 2, 3, pos, passes);
                if (chave[lista[j]] <= chave[lista[j + gap]]) break;
                std::swap(lista[j], lista[j + gap]);
                // The smaller entry keeps moving down by gap until it meets one not above it; the
                // test on j stops it before index 0, the placeholder.
                j -= gap;
                if (j < 1) break;
            }
        }
        gap /= 2;
    }
}

// Same gap sort as OrdenarIndNr, but over byte-string keys, so the order is that of the bytes
// ChaveNome gives and not of the displayed text.
void OrdenarIndNomes(PainelProgresso* painel, int32_t n, const std::vector<QByteArray>& chave,
                     std::vector<int32_t>& lista) {
    int32_t gap = n / 2;
    if (gap > 0) {
        const int32_t passes = static_cast<int32_t>(std::log(n / 2.0) / 0.693);
        while (gap > 0) {
            const int32_t pos = CLng(passes - std::log(static_cast<double>(gap)) / 0.693);
            for (int32_t i = 1; i <= n - gap; ++i) {
                UpdProgresso(painel, 2, 3, pos, passes);
                for (int32_t j = i;;) {
                    if (!(chave[lista[j]] > chave[lista[j + gap]])) break;
                    std::swap(lista[j], lista[j + gap]);
                    j -= gap;
                    if (j < 1) break;
                }
            }
            gap /= 2;
        }
    }
    // Runs until a whole pass swaps nothing. After the gap-1 round the list is already in order,
    // so this normally costs a single pass.
    for (bool troca = true; troca;) {
        troca = false;
        for (int32_t i = 1; i < n; ++i)
            if (chave[lista[i]] > chave[lista[i + 1]]) {
                std::swap(lista[i], lista[i + 1]);
                troca = true;
            }
    }
}

bool ReindexarNrCad(PainelProgresso* painel, const QString& dir) {
    IniciarProgresso(painel, TradTxtMod(U("Indexando Nº de Cadastro")));
    // Each list starts with a 0 placeholder because entries count from 1; its count is therefore
    // size() - 1.
    std::vector<int32_t> ativos{0}, bloq{0}, exc{0}, chave;
    {
        Arq a(dir + "ZUVID.DAT", kTamRegCad);
        if (!a.ok()) return false;
        const int32_t total = TotalDe(a.nr());
        if (total > kMaxSlotsCheckup) {
            MsgCadGrande();
            return false;
        }
        chave.assign(static_cast<size_t>(total) + 1, 0);
        for (int32_t s = 1; s <= total; ++s) {
            UpdProgresso(painel, 1, 3, s, total);
            const int32_t nr = GetLng(a.nr(), static_cast<int64_t>(s) + 1);
            if (Err().Number != 0) return a.falha();
            (nr > 0 ? ativos : nr < 0 ? bloq : exc).push_back(s);
            // The key is the number without its sign, so blocked number -7 sorts as 7. INT32_MIN
            // has no positive counterpart in 32 bits and gets the largest key instead of
            // overflowing.
            chave[s] = nr == INT32_MIN ? INT32_MAX : std::abs(nr);
        }
    }
    const int32_t na = static_cast<int32_t>(ativos.size()) - 1;
    OrdenarIndNr(painel, na, chave, ativos);
    if (!GravarIndice(painel, dir, "ICD", ativos, na, true)) return false;
    // The deleted slots need no sort: they were collected in ascending slot order.
    if (!GravarIndice(painel, dir, "DEL", exc, static_cast<int32_t>(exc.size()) - 1, false)) return false;
    const int32_t nb = static_cast<int32_t>(bloq.size()) - 1;
    OrdenarIndNr(painel, nb, chave, bloq);
    return GravarIndice(painel, dir, "BLQ", bloq, nb, false);
}

bool ReindexarNomes(PainelProgresso* painel, const QString& dir, const QString& ext) {
    const bool nome = ext.compare("INM", Qt::CaseInsensitive) == 0;
    IniciarProgresso(painel, TradTxtMod(nome ? U("Indexando Nomes") : U("Indexando Sobrenomes")));
    std::vector<int32_t> lista{0};
    std::vector<QByteArray> chave;
    {
        Arq a(dir + "ZUVID.DAT", kTamRegCad);
        if (!a.ok()) return false;
        const int32_t total = TotalDe(a.nr());
        if (total > kMaxSlotsCheckup) {
            MsgCadGrande();
            return false;
        }
        chave.resize(static_cast<size_t>(total) + 1);
        for (int32_t s = 1; s <= total; ++s) {
            UpdProgresso(painel, 1, 3, s, total);
            const QByteArray reg = GetReg(a.nr(), static_cast<int64_t>(s) + 1);
            // The fields used end at byte 62: 4 for the number, 38 for the name and 20 for the
            // surname. A shorter record would be read past its end.
            if (Err().Number != 0 || reg.size() < 62) return a.falha();
            const int32_t nr = GetLE<int32_t>(reg.constData());
            // Blocked and deleted slots stay out of the name lists; their keys remain empty and
            // are never compared.
            if (nr <= 0) continue;
            const QString n38 = FromCp1252(reg.constData() + 4, 38);
            chave[s] = ChaveNome(nome ? ChaveIndNome(n38, nr)
                                      : ChaveIndSobrenome(FromCp1252(reg.constData() + 42, 20), n38));
            lista.push_back(s);
        }
    }
    const int32_t n = static_cast<int32_t>(lista.size()) - 1;
    OrdenarIndNomes(painel, n, chave, lista);
    return GravarIndice(painel, dir, ext.toUpper(), lista, n, true);
}

// Builds the map in memory first, one 4-byte entry per number holding its slot, or 0 when free.
// Number 25 in slot 3 puts 3 at offset 96.
bool MarcarNrCadFre(PainelProgresso* painel, const QString& dir) {
    IniciarProgresso(painel, TradTxtMod(U("Marcando números de cadastro livres")));
    QByteArray mapa(static_cast<qsizetype>(kTamArqFre), '\0');
    // Touches no data, since the map is already zeroed; it only moves the bar through its first
    // half.
    for (int32_t n = 100; n <= 99999; n += 100) UpdProgresso(painel, 1, 2, n, 99999);
    {
        Arq a(dir + "ZUVID.DAT", kTamRegCad);
        if (!a.ok()) return false;
        const int32_t total = std::min(TotalDe(a.nr()), kMaxSlotsCheckup);
        for (int32_t s = 1; s <= total; ++s) {
            UpdProgresso(painel, 2, 2, s, total);
            const int32_t nr = GetLng(a.nr(), static_cast<int64_t>(s) + 1);
            if (Err().Number != 0) return a.falha();
            // Widened to 64 bits before the sign is dropped, so INT32_MIN cannot overflow. Blocked
            // numbers count as taken; 0 and numbers above 99999 have no entry, and of two slots
            // with one number the later is kept.
            const int64_t v = std::llabs(static_cast<int64_t>(nr));
            if (v >= 1 && v <= 99999) PutLE<int32_t>(mapa.data() + 4 * (v - 1), s);
        }
    }
    // In place, under its exclusive lock, paced and bounded like the index lock.
    const QString path = dir + "ZUVID.FRE";
    int16_t nr = 0;
    if (!AbrirComEspera(path, "RW", 0, nr)) return false;
    const bool ok = PutBytes(nr, 1, mapa);
    // Closed before TruncArq, which works by path and brings the file to exactly kTamArqFre bytes.
    FecharArq(nr);
    if (!ok || !TruncArq(path, kTamArqFre)) {
        MsgErroArqCad(path);
        return false;
    }
    return true;
}

bool RepararNomesCad(const QString& dir) {
    Arq a(dir + "ZUVID.DAT", kTamRegCad);
    if (!a.ok()) return false;
    const int32_t total = std::min(TotalDe(a.nr()), kMaxSlotsCheckup);
    for (int32_t s = 1; s <= total; ++s) {
        QByteArray reg = GetReg(a.nr(), static_cast<int64_t>(s) + 1);
        // The whole record is written back after a repair, so anything but its full length is
        // refused.
        if (Err().Number != 0 || reg.size() != kTamRegCad) return a.falha();
        const QString nome = FromCp1252(reg.constData() + 4, 38);
        // Codes below 33 include the space, so a name that starts with a blank is bad as well. The
        // empty test comes first because [0] needs a character.
        bool ruim = nome.isEmpty() || nome.toUpper()[0].unicode() < 33;
        for (QChar c : nome.trimmed())
            if (!ruim && CaracterInvalido(c)) ruim = true;
        if (!ruim) continue;
        // Slot 12 becomes "AAA-12", which keeps the replacement names distinct. The replacement
        // must be 38 bytes like the field, or the fields behind it would shift. Deleted and
        // blocked slots are repaired too, as the number is not looked at.
        const QByteArray novo = FixStr("AAA-" + QString::number(s), 38);
        reg.replace(4, 38, novo);
        if (!PutReg(a.nr(), static_cast<int64_t>(s) + 1, reg)) return a.falha();
    }
    return true;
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

    const QString dir = DirDados;
    int32_t total = 0;
    if (!VerifTotalCad(dir, &total)) return false;
    bool ok = true;
    // A false ok does not stop the name repair or the cut below; it only bars the index rebuild
    // and changes the closing message.
    VerifEstruturaCad(dir, false, ok);
    if (!RepararNomesCad(dir)) return false;

    // The records past the count are kept aside, then the file is cut in place.
    const QString path = dir + "ZUVID.DAT";
    // For 500 patients 501 records are kept, the count's and slots 1 to 500.
    const int64_t corte = (static_cast<int64_t>(total) + 1) * kTamRegCad;
    QString sobras;
    // Must come before the cut: if the tail cannot be stored, the function leaves with the file at
    // its full length.
    if (!GuardarCauda(path, corte, sobras)) return false;
    if (!TruncArq(path, corte)) {
        MsgErroArqCad(path);
        return false;
    }
    if (sobrasOut) *sobrasOut = sobras;
    QStringList fim;
    QString fig = "1";
    if (ok) {
        TravaIndCad trava;
        if (!trava.Obter()) return false;
        // The first rebuild that fails stops the ones after it, so some indexes may be new and
        // others old. PosLista goes back to 1 here as well, because the lists may have changed
        // under it.
        if (!ReindexarNrCad(painel, dir) || !ReindexarNomes(painel, dir, "INM") ||
            !ReindexarNomes(painel, dir, "ISN") || !MarcarNrCadFre(painel, dir)) {
            PosLista = 1;
            return true;
        }
        // Released before the closing dialog, so the lock is not held while the message waits for
        // an answer.
        trava.Liberar();
        bool aberto = false;
        int16_t nr = 0;
        // Written only once all the rebuilds have succeeded; if it cannot be opened, the
        // re-ordering still ends as concluded.
        AbrirArqOutput(aberto, dir + "ZUVID.REO", nr, false);
        if (aberto) {
            GrvLinha(nr, "");
            FecharArq(nr);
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
