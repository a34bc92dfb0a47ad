/*
 * Builds a patient register on disk from a list of patients, and can make up such a list from a
 * seed. MontarCadastro maps patients to slots, parts the slots into active, blocked and deleted by
 * the sign of the number, then writes the records followed by files that refer to them by slot.
 * Requested faults are worked in at the step they concern. GerarPacientes leaves some fields to a
 * callback, which runs when MontarCadastro fills the record. A failed write ends the run and
 * leaves the files already written in place.
 */
#include "tools/world/register_world.h"

#include <QDir>
#include <QSaveFile>
#include <algorithm>
#include <map>
#include <random>

#include "base/binfields.h"
#include "base/dates.h"
#include "register/data/free_numbers.h"
#include "register/data/name_compare.h"
#include "register/data/patient_index.h"

namespace lumeno::mundo {
namespace {

bool Gravar(const QString& path, const QByteArray& dados, QString* erro) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit()) {
        if (erro) *erro = "cannot write " + path;
        return false;
    }
    return true;
}

// The count comes first, then the slots, four bytes each: three slots make 16 bytes. The count is
// a parameter of its own so that a caller can store one that disagrees with the list.
QByteArray Indice(const std::vector<int32_t>& ent, int32_t total) {
    QByteArray b(4 * (static_cast<qsizetype>(ent.size()) + 1), '\0');
    PutLE<int32_t>(b.data(), total);
    for (size_t i = 0; i < ent.size(); ++i) PutLE<int32_t>(b.data() + 4 * (i + 1), ent[i]);
    return b;
}

int64_t Abs(int32_t v) { return v < 0 ? -static_cast<int64_t>(v) : v; }

}  // namespace

bool MontarCadastro(const QString& dirDados, const std::vector<PacienteMundo>& pacientes,
                    const FalhasCadastro& falhas, QString* erro) {
    QString dir = dirDados;
    if (!dir.endsWith('/')) dir += '/';
    if (!QDir().mkpath(dir + "REDE")) {
        if (erro) *erro = "cannot create " + dir + "REDE";
        return false;
    }
    // Slot -> record.
    std::map<int32_t, RegCad> regs;
    int32_t prox = 1;
    for (const PacienteMundo& p : pacientes) {
        // Slots given as 0, 5, 0 become 1, 5, 6. A slot used twice keeps the later patient,
        // because regs holds one record per slot.
        const int32_t slot = p.slot > 0 ? p.slot : prox;
        prox = slot + 1;
        RegCad r;
        r.NrCd = p.nr;
        r.NomC = p.nome;
        r.Sobr = p.sobrenome.isEmpty() ? GetSobrenome(p.nome) : p.sobrenome;
        r.Resv = QByteArray(111, ' ');
        // Runs after the fixed fields are set, so it can replace them too, the number included.
        if (p.campos) p.campos(r);
        regs[slot] = r;
    }
    const int32_t total = regs.empty() ? 0 : regs.rbegin()->first;
    // Done before the lists are built, so both patients count as active and reach the indexes.
    // With fewer than two active patients nothing changes.
    if (falhas.nrDuplicado) {
        int32_t primeiro = 0;
        for (auto& [s, r] : regs) {
            if (r.NrCd <= 0) continue;
            if (primeiro == 0) {
                primeiro = r.NrCd;
            } else {
                r.NrCd = primeiro;
                break;
            }
        }
    }

    std::vector<int32_t> ativos, excluidos, bloqueados;
    RegCad vazio;
    vazio.Resv = QByteArray(111, ' ');
    // Going up by slot leaves the three lists in ascending order, which the stable sorts rely on
    // for ties. A slot missing from regs counts as number 0 and so as deleted.
    for (int32_t s = 1; s <= total; ++s) {
        auto it = regs.find(s);
        const int32_t nr = it == regs.end() ? 0 : it->second.NrCd;
        (nr > 0 ? ativos : nr < 0 ? bloqueados : excluidos).push_back(s);
    }
    auto reg = [&](int32_t s) -> const RegCad& {
        auto it = regs.find(s);
        return it == regs.end() ? vazio : it->second;
    };

    // ZUVID.DAT
    QByteArray dat(static_cast<qsizetype>(total + 1) * kTamRegCad, ' ');
    std::fill(dat.begin(), dat.begin() + kTamRegCad, '\0');
    PutLE<int32_t>(dat.data(), total + (falhas.totalErrado ? 1 : 0));
    for (int32_t s = 1; s <= total; ++s) {
        const QByteArray b = reg(s).grv();
        std::copy(b.begin(), b.end(), dat.begin() + static_cast<qsizetype>(s) * kTamRegCad);
    }
    if (!Gravar(dir + "ZUVID.DAT", dat, erro)) return false;

    // Indexes by the program's keys; equal keys keep slot order.
    std::vector<int32_t> icd = ativos;
    std::stable_sort(icd.begin(), icd.end(), [&](int32_t a, int32_t b) { return reg(a).NrCd < reg(b).NrCd; });
    if (falhas.excluidoNoIcd && !excluidos.empty()) icd.push_back(excluidos.front());

    std::map<int32_t, QByteArray> chNome, chSobr;
    for (int32_t s : ativos) {
        const RegCad& r = reg(s);
        // The name is cut or padded to 38 characters so that the number starts at the same place
        // in each key; 42 becomes 00042.
        const QString nomeChave =
            (r.NomC.left(38).leftJustified(38, ' ') + " " + QString::number(Abs(r.NrCd)).rightJustified(5, '0'));
        chNome[s] = ChaveNome(nomeChave);
        chSobr[s] = ChaveNome(ChaveSobrenome(r.Sobr, r.NomC));
    }
    std::vector<int32_t> inm = ativos, isn = ativos;
    std::stable_sort(inm.begin(), inm.end(), [&](int32_t a, int32_t b) { return chNome[a] < chNome[b]; });
    std::stable_sort(isn.begin(), isn.end(), [&](int32_t a, int32_t b) { return chSobr[a] < chSobr[b]; });
    // Names are compared without the number, so namesakes are passed over: Ana, Ana, Bia becomes
    // Bia, Ana, Ana. If the names are all equal the order stays.
    if (falhas.indiceDesordenado && inm.size() >= 2) {
        // The first two distinct keys exchanged.
        for (size_t i = 1; i < inm.size(); ++i)
            if (CompNome(reg(inm[0]).NomC, reg(inm[i]).NomC) != 0) {
                std::swap(inm[0], inm[i]);
                break;
            }
    }
    std::vector<int32_t> blq = bloqueados;
    // Blocked numbers are negative, so they go by magnitude: -5 comes before -12.
    std::stable_sort(blq.begin(), blq.end(), [&](int32_t a, int32_t b) { return Abs(reg(a).NrCd) < Abs(reg(b).NrCd); });

    const int32_t nIcd = static_cast<int32_t>(icd.size());
    if (!Gravar(dir + "ZUVID.ICD", Indice(icd, nIcd), erro)) return false;
    if (!Gravar(dir + "ZUVID.INM", Indice(inm, static_cast<int32_t>(inm.size())), erro)) return false;
    if (!Gravar(dir + "ZUVID.ISN", Indice(isn, static_cast<int32_t>(isn.size())), erro)) return false;
    if (!Gravar(dir + "ZUVID.DEL", Indice(excluidos, static_cast<int32_t>(excluidos.size())), erro)) return false;
    const int32_t nBlq = static_cast<int32_t>(blq.size()) + (falhas.blqTotalErrado ? 1 : 0);
    if (!Gravar(dir + "ZUVID.BLQ", Indice(blq, nBlq), erro)) return false;

    if (!falhas.semFre) {
        const int32_t nFre = falhas.freCurto ? 1000 : kMaxNrCad;
        QByteArray fre(4 * static_cast<qsizetype>(nFre), '\0');
        for (int32_t s = 1; s <= total; ++s) {
            const int64_t a = Abs(reg(s).NrCd);
            // Entry a - 1 holds the slot of number a, active or blocked: number 7 lies at byte 24.
            // The lower bound keeps number 0 from writing ahead of the buffer, the upper one
            // leaves out numbers past its end.
            if (a >= 1 && a <= nFre) PutLE<int32_t>(fre.data() + 4 * (a - 1), s);
        }
        if (!Gravar(dir + "ZUVID.FRE", fre, erro)) return false;
    }
    return true;
}

std::vector<PacienteMundo> GerarPacientes(const OpcoesPacientes& op) {
    static const char* const kPrimeiros[] = {
        "José", "João", "Maria", "Ana", "Antônio", "Francisco", "Carlos", "Paulo", "Pedro", "Lucas",
        "Luíza", "Conceição", "Álvaro", "Ágata", "Zélia", "Íris", "Otávio", "Úrsula", "Ângela", "Mônica",
        "Sebastião", "Fábio", "Márcia", "Lúcia", "Tânia", "Vânia", "Renê", "Inês", "Joaquim", "Raquel",
        "Débora", "Cecília", "Gonçalo", "Caio", "Bruna", "Letícia", "Vitória", "Estêvão", "Helena", "Davi"};
    static const char* const kMeios[] = {"", "", "", "Maria", "Aparecida", "Eduardo", "Cristina", "Luís", "de Jesus",
                                         "da Conceição", "Henrique", "Beatriz"};
    static const char* const kSobrenomes[] = {
        "Silva", "Santos", "Oliveira", "Souza", "Rodrigues", "Ferreira", "Alves", "Pereira", "Lima", "Gomes",
        "Ribeiro", "Carvalho", "Araújo", "Gonçalves", "Conceição", "Magalhães", "Simões", "Brandão", "D'Ávila",
        "Castelo Branco", "Assunção", "Estevão", "Nóbrega", "Guimarães", "Falcão", "Lopes", "Melo", "Barbosa"};
    static const char* const kSufixos[] = {"Neto", "Filho", "Jr.", "Júnior"};

    // A fixed generator and plain modulo: the same seed gives the same patients anywhere.
    std::mt19937 g(op.semente);
    // Each call advances the generator, so adding, dropping or moving a draw changes the patients
    // that follow for the same seed. n must not be 0.
    auto sorteio = [&](uint32_t n) { return static_cast<uint32_t>(g() % n); };
    std::vector<PacienteMundo> v;
    v.reserve(op.n);
    int32_t nr = 0;
    for (int32_t s = 1; s <= op.n; ++s) {
        PacienteMundo p;
        p.slot = s;
        // One draw decides the state: with 30 and 30 per thousand, 0 to 29 is deleted, 30 to 59
        // blocked and the rest active.
        const uint32_t r = sorteio(1000);
        if (r < static_cast<uint32_t>(op.porMilExcluidos)) {
            p.nr = 0;
        } else {
            // Active and blocked patients share the counter, so no number repeats even without its
            // sign. After 7 comes 8, or 9 with a gap; a deleted slot uses none.
            nr += 1 + (op.lacunas && sorteio(10) == 0 ? 1 : 0);  // a gap now and then
            p.nr = r < static_cast<uint32_t>(op.porMilExcluidos + op.porMilBloqueados) ? -nr : nr;
        }
        if (!v.empty() && sorteio(1000) < static_cast<uint32_t>(op.porMilHomonimos)) {
            p.nome = v[sorteio(static_cast<uint32_t>(v.size()))].nome;  // a namesake
        } else {
            QString nome = QString::fromUtf8(kPrimeiros[sorteio(std::size(kPrimeiros))]);
            const QString meio = QString::fromUtf8(kMeios[sorteio(std::size(kMeios))]);
            if (!meio.isEmpty()) nome += " " + meio;
            nome += " " + QString::fromUtf8(kSobrenomes[sorteio(std::size(kSobrenomes))]);
            if (sorteio(8) == 0) nome += " " + QString::fromUtf8(kSufixos[sorteio(std::size(kSufixos))]);
            if (sorteio(20) == 0) nome = nome.toUpper();
            p.nome = nome.left(38);
        }
        if (p.nr != 0) {
            const int32_t seed = s;
            // The slot is captured by value, because the callback runs after this loop has ended.
            // Days stop at 28 so that the date exists in every month; slot 5 gives 6 June 1955.
            // Town and state use the same remainder and so match.
            p.campos = [seed](RegCad& r) {
                r.Sexo = static_cast<uint8_t>(1 + seed % 2);
                r.DatN = DiaDeData(QDate(1950 + seed % 60, 1 + seed % 12, 1 + seed % 28));
                r.MunR = QString::fromUtf8(seed % 3 == 0 ? "São Paulo" : (seed % 3 == 1 ? "Belém" : "Maceió"));
                r.EstR = seed % 3 == 0 ? "SP" : (seed % 3 == 1 ? "PA" : "AL");
            };
        }
        v.push_back(std::move(p));
    }
    return v;
}

}  // namespace lumeno::mundo
