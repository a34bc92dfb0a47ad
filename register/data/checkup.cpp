/*
 * Checks the patient register of a folder: its record count, duplicate numbers and the index files
 * built on it. VerificarCad compares the count with the file size first and goes on to
 * VerifEstruturaCad only when they agree. That function reads the register into memory, looks for
 * numbers used twice and, where writing is allowed, gives the duplicate the lowest free number. It
 * then compares the indexes with the copy in memory, which the repair keeps in step with the file.
 * Faults are told in message boxes as they are found.
 */
#include "register/data/checkup.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/binfields.h"
#include "base/cp1252.h"
#include "base/cursor.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/text.h"
#include "base/translation.h"
#include "register/data/free_numbers.h"
#include "register/data/name_compare.h"
#include "register/data/patient_index.h"
#include "register/data/patient_record.h"
#include "register/data/register_scan.h"

namespace lumeno {
namespace {

void Eventos() { QCoreApplication::processEvents(); }

// What a message shows of a slot, decoded from the copy in memory.
struct Chave {
    int32_t nr = 0;
    QString nome, sobr;
};

// The whole index: the count of record 1 and the entries the file holds (at most count); ok
// false when it could not be read (told with its file).
struct Indice {
    int32_t total = 0;
    std::vector<int32_t> ent;
    bool ok = true;
};

// The file is a row of 4-byte little-endian numbers: the count, then the slots. A file that does
// not exist is an empty index, not an error.
Indice LerIndice(const QString& dir, int16_t tipo) {
    Indice r;
    const QString path = dir + "ZUVID." + GetExtIndCad(tipo);
    int16_t nr = 0;
    if (!AbrirArqShared(path, nr, 0)) {
        r.ok = Err().Number == ErroNr::NaoEncontrado;
        if (!r.ok) MsgErroArq(path);
        return r;
    }
    const int64_t tam = TamArqAberto(nr);
    // Less than 4 bytes cannot hold a count and gives an empty index without an error; the read is
    // capped at 1 GB.
    const QByteArray b = tam >= 4 ? GetBytes(nr, 1, static_cast<int32_t>(std::min<int64_t>(tam, 1LL << 30)))
                                  : QByteArray();
    // A read that fails is the file's error, not an empty index.
    if (tam >= 4 && b.isEmpty()) {
        MsgErroArq(path);
        r.ok = false;
    }
    FecharArq(nr);
    if (b.size() >= 4) r.total = GetLE<int32_t>(b.constData());
    const int64_t tem = std::max<int64_t>(0, b.size() / 4 - 1);
    // The count is not trusted beyond what was read: a file of 20 bytes holds 4 entries, so a
    // count of 7 yields 4 while total stays 7. The caller sees the gap by comparing the two.
    const int64_t n = std::clamp<int64_t>(r.total, 0, tem);
    r.ent.resize(static_cast<size_t>(n));
    for (int64_t i = 0; i < n; ++i) r.ent[i] = GetLE<int32_t>(b.constData() + 4 * (i + 1));
    return r;
}

// The first level of a slot's name (case and accents aside) as bytes, zero-padded: memcmp
// orders them as CompNome's first level.
constexpr int kTamChaveNome = 3 * 38 + 1;
void ChaveBytesSoNome(const FotoCad& f, int32_t slot, char* d) {
    // The key is 3n + 1 bytes for n characters, and its first 2n are the first level. A name of 10
    // gives 31 bytes: the first 20 are kept and the rest of the 115 zeroed, so keys of different
    // lengths can be compared over the full size.
    const int n = (ChaveNomeCp1252(f.Texto(slot), 38, d) - 1) / 3;
    std::memset(d + 2 * n, 0, static_cast<size_t>(kTamChaveNome - 2 * n));
}

void Mostrar(const QString& fig, const QStringList& linhas, const QString& botoes) {
    // MsgLin is filled from 1, with 12 lines at most.
    for (int i = 0; i < linhas.size() && i < 12; ++i) MsgLin[i + 1] = linhas[i];
    Msg(fig, static_cast<int>(linhas.size()), botoes);
}

}  // namespace

QString ChaveIndNome(const QString& nome38, int32_t nr) {
    // The number follows the name with leading zeros, so namesakes sort by number even when
    // compared as text: 00009 comes before 00010. Name, blank and number make 44 characters,
    // filled with blanks to 60.
    return (nome38.leftJustified(38, ' ', true) + " " + Format(nr, "00000")).leftJustified(60, ' ', true);
}

QString ChaveIndSobrenome(const QString& sobr20, const QString& nome38) {
    return ChaveSobrenome(sobr20, nome38).leftJustified(60, ' ', true);
}

bool AbrirArqCadExistente(const QString& path, int16_t& nr, int32_t lenReg) {
    nr = 0;
    // Looks for the file before opening it, so a missing one is reported as not found and nr stays
    // 0.
    if (!QFileInfo(CaminhoReal(path)).isFile()) return DefinirErro(ErroNr::NaoEncontrado);
    return AbrirArqShared(path, nr, lenReg);
}

void MsgCadGrande() {
    Mostrar("3", {TradTxtMod(U("O Cadastro de Pacientes tem mais de 99999 registros."))}, "OK");
}

// Tells a failed open itself, so callers only test ok(). With criar false the file must already
// exist.
ArqCadAberto::ArqCadAberto(const QString& path, int32_t lenReg, bool criar) : path_(path) {
    if (!(criar ? AbrirArqShared(path, nr_, lenReg) : AbrirArqCadExistente(path, nr_, lenReg))) {
        MsgErroArq(path);
        nr_ = 0;
    }
}

ArqCadAberto::~ArqCadAberto() { FecharArq(nr_); }

// Tells the file's error and returns false, so a caller can leave with one statement; the
// destructor then closes the file.
bool ArqCadAberto::falha() {
    MsgErroArq(path_);
    return false;
}

// Applies in master mode only, and the case of the folder name does not matter. LerIndCadDir then
// answers 0, and VerifEstruturaCad skips its index checks with a message.
bool PastaIndRecusada(const QString& dir) { return FlagMaster != 0 && dir.toUpper().contains("VELMORA5"); }

// With n = 0 returns the count, with 1..count the slot at that position, which is record n + 1
// because the count takes the first. The result 0 also stands for a refused folder, a missing file
// or a position out of range.
int32_t LerIndCadDir(const QString& dir, int16_t tipo, int32_t n) {
    if (PastaIndRecusada(dir)) return 0;
    const QString path = dir + "ZUVID." + GetExtIndCad(tipo);
    int16_t nr = 0;
    if (!AbrirArqCadExistente(path, nr, 4)) return 0;
    const int32_t total = GetLng(nr, 1);
    int32_t v = 0;
    if (n == 0) v = total;
    else if (n > 0 && n <= total) v = GetLng(nr, static_cast<int64_t>(n) + 1);
    FecharArq(nr);
    return v;
}

bool LerTotaisCad(const QString& dir, int32_t& total, int32_t& totalArq) {
    total = totalArq = 0;
    int64_t tam = 0;
    {
        // The inner block closes the file before the totals are worked out.
        ArqCadAberto a(dir + "ZUVID.DAT", kTamRegCad);
        if (!a.ok()) return false;
        const QByteArray r1 = GetBytes(a.nr(), 1, 4);
        if (r1.size() != 4) return a.falha();
        total = std::max(0, GetLE<int32_t>(r1.constData()));
        tam = TamArqAberto(a.nr());
    }
    // The first record holds the count, not a patient, so a file of 101 records has room for 100.
    totalArq = std::max(0, CLng(static_cast<double>(tam) / kTamRegCad - 1.0));
    return true;
}

// ok turns false when the check is cut short: an error, a register too large or a cancelled
// repair. Faults found in the data leave it true. With gravar false nothing is written. A fotoDada
// replaces the read of the register and receives the new numbers of a repair.
void VerifEstruturaCad(const QString& dir, bool indices, bool& ok, bool gravar, FotoCad* fotoDada) {
    ok = true;
    Ampulheta ampulheta;
    const QString path = dir + "ZUVID.DAT";
    int16_t nr = 0;
    if (!AbrirArqCadExistente(path, nr, kTamRegCad)) {
        MsgErroArq(path);
        ok = false;
        return;
    }
    // The register's file told with its error; nothing checked.
    auto falha = [&] {
        // A read that comes back short may leave no error code; one is set so that the message has
        // something to tell.
        if (Err().Number == 0) DefinirErro(ErroNr::ErroES);
        FecharArq(nr);
        MsgErroArq(path);
        ok = false;
    };
    const QByteArray r1 = fotoDada ? QByteArray() : GetBytes(nr, 1, 4);
    if (!fotoDada && r1.size() != 4) return falha();
    const int32_t total = fotoDada ? fotoDada->total : std::max(0, GetLE<int32_t>(r1.constData()));
    // Tested before the whole file is read into memory.
    if (total > kMaxSlotsCheckup) {
        FecharArq(nr);
        MsgCadGrande();
        ok = false;
        return;
    }
    // The register is read once; the index checks may name ultimo past the count, so the
    // whole file is taken when they follow.
    FotoCad propria;
    FotoCad& f = fotoDada ? *fotoDada : propria;
    if (!fotoDada && !LerFotoCad(dir, f, indices)) return falha();
    auto chaveDe = [&](int32_t slot) {
        Chave c;
        c.nr = f.Nr(slot);
        c.nome = FromCp1252(f.Texto(slot), 38);
        c.sobr = FromCp1252(f.Texto(slot) + 38, 20);
        return c;
    };

    // dono holds the first slot seen with each number, so the earlier slot keeps it and the later
    // one counts as the duplicate. usado stays empty until a repair needs it.
    std::vector<int32_t> dono(100000, 0), usado;
    bool todos = false, problema = false;
    int32_t ativos = 0, bloqueados = 0;
    // Only declared here; the lock is taken at the first repair, so a run that writes nothing does
    // not hold it.
    TravaIndCad trava;
    for (int32_t s = 1; s <= total; ++s) {
        int32_t n = f.Nr(s);
        // Positive numbers are active patients and negative ones blocked; 0 counts as neither.
        // Both counts are compared with the indexes further down.
        if (n > 0) ++ativos;
        else if (n < 0) ++bloqueados;
        const bool negativo = n < 0;
        // Keeps the index inside dono: 123456 is treated as 99999, and so is -123456, whose sign
        // was saved just above.
        if (n < -99999 || n > 99999) n = 99999;
        // The sign is dropped, so an active 12 and a blocked -12 are duplicates of each other.
        const int32_t a = std::abs(n);
        if (a == 0) continue;
        if (dono[a] == 0) {
            dono[a] = s;
            continue;
        }
        problema = true;
        if (!todos) {
            const Chave dn = chaveDe(dono[a]);
            const Chave eu = chaveDe(s);
            QStringList l{TradTxtMod(U("Existe dois Pacientes com o mesmo Nº Cadastro.")),
                          TxtNaoTraduzir(StrLng(dn.nr) + " - " + RTrimBrNul(dn.nome)),
                          TxtNaoTraduzir("(*)  " + StrLng(eu.nr) + " - " + RTrimBrNul(eu.nome))};
            if (!gravar) {
                // Consult-only: the duplicate is told, nothing is written.
                Mostrar("2", l, "OK");
                Eventos();
                continue;
            }
            l << TradTxtMod(U("Corrigir Este (*) paciente, Todos ou Cancelar ?"));
            Mostrar("2", l, "Este,Todos,Cancelar");
            Eventos();
            if (Resposta == "Todos") todos = true;
            else if (Resposta == "Cancelar") {
                ok = false;
                break;
            }
        }
        if (!gravar || !(todos || Resposta == "Este")) continue;

        // The repair runs under the index lock and keeps ZUVID.FRE in step.
        if (!trava.Obter()) {
            ok = false;
            break;
        }
        // dono knows only the slots passed so far. usado covers the whole register, so the new
        // number cannot be one that a later slot already has. It is built once and kept up to date
        // below.
        if (usado.empty()) {
            usado.assign(100000, 0);
            for (int32_t k = 1; k <= total; ++k) {
                const int32_t v = f.Nr(k);
                if (v >= -99999 && v <= 99999) usado[std::abs(v)] = k;
            }
        }
        // The lowest free number: with 1, 2, 2 and 4 in use, the second 2 becomes 3. If none is
        // left, the duplicate stays as it is.
        int32_t m = 1;
        while (m <= 99999 && usado[m] != 0) ++m;
        if (m > 99999) continue;
        usado[m] = s;
        dono[m] = s;
        // A blocked patient stays blocked under the new number.
        const int32_t novo = negativo ? -m : m;
        // Slot s is record s + 1, and the number is at the start of the record.
        if (!PutLng(nr, static_cast<int64_t>(s) + 1, novo)) {
            MsgErroArq(path);
            ok = false;
            break;
        }
        const QString nomeAntes = chaveDe(s).nome;
        // The index checks below read the numbers from this copy, so it must follow the file.
        f.SetNr(s, novo);
        // Cleared so that an error seen after the call comes from GrvNrCadFre. By then the
        // register already has its new number.
        Err().Clear();
        if (!GrvNrCadFre(novo, s)) {
            if (Err().Number != 0) MsgErroArq(DirDados + "ZUVID.FRE");
            ok = false;
            break;
        }
        if (!todos) {
            Mostrar("1", {TradTxtMod(U("O paciente "), RTrimBrNul(nomeAntes), U(" recebeu o NºCad "), StrLng(m))}, "OK");
        }
    }
    // Released before the index checks, which only read and may wait on message boxes.
    trava.Liberar();
    FecharArq(nr);
    if (!indices) return;
    if (PastaIndRecusada(dir)) {
        Mostrar("2",
                {TradTxtMod(U("No modo Master os índices de uma pasta do VELMORA5 não são lidos:")),
                 TxtNaoTraduzir("[" + dir + "]")},
                "OK");
        return;
    }

    struct Lista {
        int16_t tipo;
        const char *incorreto, *aponta, *tem;
    };
    const Lista listas[3] = {
        {IndNrCad, "Total de Índices de Nº CADASTRO INCORRETO.", "O Índice de Nº Cadastro aponta ",
         "O Índice de Nº Cadastro tem "},
        {IndNome, "Total de Índices de NOMES INCORRETO.", "O Índice de Nomes aponta ", "O Índice de Nomes tem "},
        {IndSobrenome, "Total de Índices de SOBRENOMES INCORRETO.", "O Índice de Sobrenomes aponta ",
         "O Índice de Sobrenomes tem "},
    };
    for (const Lista& li : listas) {
        const Indice ind = LerIndice(dir, li.tipo);
        // LerIndice has already told the error; the other indexes are still checked.
        if (!ind.ok) {
            problema = true;
            continue;
        }
        // These three indexes list active patients only, so blocked ones must not be in their
        // count.
        if (ind.total != ativos) {
            Mostrar("2",
                    {TradTxtMod(U(li.incorreto)),
                     TradTxtMod(U("O Total de Pacientes Ativos no cadastro é "), StrLng(ativos)),
                     TradTxtMod(U(li.aponta), StrLng(ind.total))},
                    "OK");
            Eventos();
            problema = true;
        }
        // Entries the count names but the file does not hold are bad.
        int64_t ruins = std::max<int64_t>(0, static_cast<int64_t>(ind.total) - static_cast<int64_t>(ind.ent.size()));
        int32_t ultimo = 0;
        // Keys compared as bytes: memcmp orders them as CompNome; a blank key is all zeros.
        char anterior[kTamChaveBytes] = {}, atual[kTamChaveBytes];
        // Names by their first level alone, whatever their numbers: an insertion puts a
        // namesake before the one its search meets, and a name differing only by an accent
        // after it; the rebuild orders the same names by number; a deletion between them
        // joins the two orders.
        char nomeAnterior[kTamChaveNome] = {}, nomeAtual[kTamChaveNome];
        for (int32_t slot : ind.ent) {
            // A slot that cannot exist counts as bad but leaves the previous key alone, so the
            // next entry is compared with the last valid one.
            if (slot < 1 || slot > 99999) {
                ++ruins;
                continue;
            }
            if (li.tipo == IndNrCad) {
                const int32_t v = f.Nr(slot);
                // Numbers must rise strictly, so a repeated one is bad too. For 5, 9, 7, 8 the
                // result is 1: 7 fails against 9, then 8 passes against 7. What is counted is
                // breaks in the order, not misplaced entries.
                if (ultimo >= v) ++ruins;
                ultimo = v;
            } else if (li.tipo == IndNome) {
                ChaveBytesSoNome(f, slot, nomeAtual);
                // Equal names are accepted here, unlike equal numbers above.
                if (std::memcmp(nomeAnterior, nomeAtual, kTamChaveNome) > 0) ++ruins;
                std::memcpy(nomeAnterior, nomeAtual, kTamChaveNome);
            } else {
                ChaveBytesSobrenome(f, slot, atual);
                if (std::memcmp(anterior, atual, kTamChaveBytes) > 0) ++ruins;
                std::memcpy(anterior, atual, kTamChaveBytes);
            }
        }
        if (ruins > 0) {
            Mostrar("2", {TradTxtMod(U(li.tem), StrLng(static_cast<int32_t>(ruins)), U(" pacientes desordenados."))},
                    "OK");
            Eventos();
            problema = true;
        }
    }

    const Indice blq = LerIndice(dir, IndBloqueados);
    problema = problema || !blq.ok;
    // The count must match both the blocked patients found in the register and the entries the
    // file really holds.
    bool errado = blq.ok && (blq.total != bloqueados || static_cast<int64_t>(blq.ent.size()) != blq.total);
    if (!errado) {
        int32_t ultimo = 0;
        for (int32_t slot : blq.ent) {
            const int32_t v = slot < 1 || slot > 99999 ? 0 : f.Nr(slot);
            // Blocked numbers are negative and must fall strictly: -3, -8, -12 is right. An
            // impossible slot reads as 0 and fails the test at once.
            if (v < 0 && v < ultimo) ultimo = v;
            else {
                errado = true;
                break;
            }
        }
    }
    if (errado) {
        Mostrar("2", {TradTxtMod(U("O Índice de Registros Bloqueados está incorreto"))}, "OK");
        problema = true;
    }
    // A deleted slot whose record still holds a number: a deletion cut short, here or at
    // another workstation. The inclusion passes it by; the re-ordering rebuilds the stack.
    const Indice del = LerIndice(dir, IndExcluidos);
    problema = problema || !del.ok;
    if (std::any_of(del.ent.begin(), del.ent.end(), [&](int32_t s) { return s >= 1 && s <= total && f.Nr(s) != 0; })) {
        Mostrar("2", {TradTxtMod(U("O Índice de Registros Excluídos está incorreto"))}, "OK");
        problema = true;
    }
    // Duplicates count as a problem even when they were repaired in this run, so the all-clear
    // needs a run that finds none.
    if (!problema) Mostrar("1", {TradTxtMod(U("A estrutura do Cadastro de Pacientes está OK!"))}, "OK");
}

void VerificarCad(const QString& dir, bool gravar) {
    int32_t total = 0, totalArq = 0;
    if (!LerTotaisCad(dir, total, totalArq)) return;
    // Tested before the totals are compared, so an oversized register gets this message alone.
    if (total > kMaxSlotsCheckup) {
        MsgCadGrande();
        return;
    }
    // The structure check walks the slots up to the count, so it runs only when the file has
    // exactly that many.
    if (total != totalArq) {
        Mostrar("3",
                {TradTxtFrm(U("O Nº total de pacientes segundo o")),
                 TradTxtFrm(NomeProduto, U(" é de "), StrLng(total), U(" pacientes.")),
                 TradTxtFrm(U("O tamanho do arquivo é de "), StrLng(totalArq), U(" pacientes.")),
                 TradTxtFrm(U("Utilize a opção ReOrdenar para corrigir."))},
                "OK");
        return;
    }
    // The result is not used here, because the outcome has already been told in messages.
    bool ok = true;
    VerifEstruturaCad(dir, true, ok, gravar);
}

}  // namespace lumeno
