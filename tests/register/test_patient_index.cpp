#include "register_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <functional>

#include "base/clock.h"
#include "base/dates.h"
#include "base/words.h"
#include "fixtures/file_bytes.h"
#include "register/data/name_compare.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

class PatientIndex : public RegistroTeste {
protected:
    std::vector<int32_t> Todo(int16_t tipo) { return LerIndTodo(tipo); }
    // The indexes' world anew, then what a change makes first.
    void MontarMundoIndices(const std::function<void()>& preparar);
};

}  // namespace

TEST_F(PatientIndex, ReadWriteInsertAndRemoveEntries) {
    Montar({});
    GravarIndice("DEL", {11, 12, 13, 14, 15});
    EXPECT_EQ(LerIndCad(IndExcluidos, 0), 5);
    EXPECT_EQ(LerIndCad(IndExcluidos, 2), 12);
    EXPECT_EQ(LerIndCad(IndExcluidos, 6), 0);
    EXPECT_EQ(LerIndCad(IndExcluidos, -1), 0);

    int32_t pos = 0;
    ASSERT_TRUE(InsIndCad("DEL", pos, 16));
    EXPECT_EQ(pos, 6);
    EXPECT_EQ(Todo(IndExcluidos), (std::vector<int32_t>{11, 12, 13, 14, 15, 16}));
    pos = 1;
    ASSERT_TRUE(InsIndCad("DEL", pos, 10));
    EXPECT_EQ(Todo(IndExcluidos), (std::vector<int32_t>{10, 11, 12, 13, 14, 15, 16}));

    int32_t exc = 0;
    ASSERT_TRUE(ExcIndCad("DEL", 7, exc));
    EXPECT_EQ(exc, 16);
    EXPECT_EQ(LerIndCad(IndExcluidos, 0), 6);
    const QByteArray b = Ler("ZUVID.DEL");
    EXPECT_EQ(ByteReader(b).i32(4 * 7), 16) << "the last record stays beyond the count";
    ASSERT_TRUE(ExcIndCad("DEL", 1, exc));
    EXPECT_EQ(exc, 10);
    EXPECT_EQ(Todo(IndExcluidos), (std::vector<int32_t>{11, 12, 13, 14, 15}));
    EXPECT_FALSE(ExcIndCad("DEL", 6, exc)) << "past the count nothing is removed";
    EXPECT_FALSE(ExcIndCad("DEL", 0, exc));
    EXPECT_EQ(LerIndCad(IndExcluidos, 0), 5);

    ASSERT_TRUE(GrvIndCad(IndExcluidos, 0, 2));
    EXPECT_EQ(Todo(IndExcluidos), (std::vector<int32_t>{11, 12}));
    EXPECT_EQ(GetExtIndCad(IndTot), "TOT");
    EXPECT_EQ(GetExtIndCad(5), "");
}

TEST_F(PatientIndex, NumberSearchGivesInsertionPositionOrFound) {
    Montar({Pac(1, 12, "C"), Pac(2, 3, "A"), Pac(3, 7, "B"), Pac(4, -9, "D"), Pac(5, -2, "E")});
    struct Caso { int32_t nr; int32_t pos; int16_t achou; };
    const Caso casos[] = {{7, 2, 1}, {8, 3, 0}, {20, 4, 0}, {1, 1, 0}, {3, 1, 1}, {12, 3, 1}};
    for (const Caso& c : casos) {
        int32_t pos = -1;
        int16_t achou = -1;
        LocIndNrCad(c.nr, IndNrCad, pos, achou);
        EXPECT_EQ(pos, c.pos) << c.nr;
        EXPECT_EQ(achou, c.achou) << c.nr;
    }
    // The blocked index is searched by the absolute number.
    int32_t pos = 0;
    int16_t achou = 0;
    LocIndNrCad(9, IndBloqueados, pos, achou);
    EXPECT_EQ(pos, 2);
    EXPECT_EQ(achou, 1);
}

TEST_F(PatientIndex, EmptyIndexFindsNothingNotEvenAnEmptyKey) {
    Montar({});
    int32_t pos = -1;
    int16_t achou = -1;
    LocIndNrCad(0, IndNrCad, pos, achou);
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(achou, 0);
    LocIndNome("", pos, achou);
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(achou, 0);
    LocIndSobrenome("", "?", pos, achou);
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(achou, 0);
}

TEST_F(PatientIndex, NameSearchIgnoresCaseAndAccentsFoldAsTheComparison) {
    Montar({Pac(1, 1, "MARIA"), Pac(2, 2, "ÁLVARO"), Pac(3, 3, "ZÉLIA"), Pac(4, 4, "BRUNO")});
    int32_t pos = 0;
    int16_t achou = 0;
    LocIndNome("maria", pos, achou);
    EXPECT_EQ(achou, 1);
    EXPECT_EQ(LerIndCad(IndNome, pos), 1);
    LocIndNome(QString::fromUtf8("álvaro"), pos, achou);
    EXPECT_EQ(achou, 1);
    EXPECT_EQ(pos, 1);
    LocIndNome("CARLOS", pos, achou);
    EXPECT_EQ(achou, 0);
    EXPECT_EQ(pos, 3);
}

TEST_F(PatientIndex, SurnameSearchAndTheOneIsnKey) {
    Montar({Pac(1, 1, "ANA", "SOUZA NETO"), Pac(2, 2, "PEDRO", "SOUZA"), Pac(3, 3, "JOSE", "SILVA"),
            Pac(4, 4, "ANA", "SILVA"), Pac(5, 5, "BIA", "ALVES")});
    // The padded surname puts SOUZA/PEDRO before SOUZA NETO/ANA.
    EXPECT_LT(CompNome(ChaveSobrenome("SOUZA", "PEDRO"), ChaveSobrenome("SOUZA NETO", "ANA")), 0);
    EXPECT_EQ(LerIndTodo(IndSobrenome), (std::vector<int32_t>{5, 4, 3, 2, 1}));

    int32_t pos = 0;
    int16_t achou = 0;
    LocIndSobrenome("SILVA", "?", pos, achou);
    EXPECT_EQ(achou, 1);
    EXPECT_EQ(pos, 2) << "the first SILVA";
    LocIndSobrenome("SOUZA", "?", pos, achou);
    EXPECT_EQ(achou, 1);
    EXPECT_EQ(pos, 4);
    LocIndSobrenome("SOUZA NETO", "ANA", pos, achou);
    EXPECT_EQ(achou, 1);
    EXPECT_EQ(pos, 5);
    LocIndSobrenome("SOUZA", "ZECA", pos, achou);
    EXPECT_EQ(achou, 0);
    EXPECT_EQ(pos, 5) << "after SOUZA/PEDRO, before SOUZA NETO/ANA";
    LocIndSobrenome("SANTOS", "?", pos, achou);
    EXPECT_EQ(achou, 0);
    EXPECT_EQ(pos, 2);
}

TEST_F(PatientIndex, OutwardProbeAndCheckedRemoval) {
    Montar({});
    GravarIndice("INM", {21, 22, 23, 24, 25, 26, 27});
    struct Caso { int32_t slot; int32_t guess; int32_t pos; };
    const Caso casos[] = {{24, 4, 4}, {21, 6, 1}, {27, 1, 7}, {99, 3, 3}, {25, 0, 5}, {22, 40, 2}};
    for (const Caso& c : casos) {
        int32_t pos = c.guess;
        LocPosIndCad(c.slot, IndNome, pos);
        EXPECT_EQ(pos, c.pos) << c.slot;
    }
    // A search that points at another patient's entry removes nothing of it.
    EXPECT_TRUE(ExcIndPac(IndNome, 26, 2));
    EXPECT_EQ(LerIndTodo(IndNome), (std::vector<int32_t>{21, 22, 23, 24, 25, 27}));
    EXPECT_FALSE(ExcIndPac(IndNome, 99, 3));
    EXPECT_FALSE(ExcIndPac(IndNome, 0, 3));
    EXPECT_EQ(LerIndTodo(IndNome), (std::vector<int32_t>{21, 22, 23, 24, 25, 27}));
}

TEST_F(PatientIndex, ListReadsFromTheKeptOpenFiles) {
    Montar({Pac(1, 5, "B"), Pac(2, 4, "A")});
    EXPECT_EQ(LerIndLista(IndNrCad, 0), 2);
    EXPECT_EQ(LerIndLista(IndNrCad, 1), 2);
    EXPECT_EQ(LerIndLista(IndNome, 2), 1);
    EXPECT_EQ(LerIndLista(IndNome, 3), 0);
    EXPECT_EQ(LerIndLista(IndNome, -1), 0);
    EXPECT_EQ(saidas_, 0);
    EXPECT_TRUE(MsgTeste::Registros().empty());
}

TEST_F(PatientIndex, ListReadErrorShowsTheNetworkMessageAndEnds) {
    TitProduto = "Lumeno";
    Montar({Pac(1, 5, "B")});
    FecharArq(NrArqInd[1]);  // the kept-open file is gone
    EXPECT_EQ(LerIndLista(IndNome, 1), 0);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(Linhas(0), (QStringList{QString::fromUtf8("Ocorreu um erro na sua conexão de rede."),
                                      QString::fromUtf8("Será nescessário reiniciar o"), "Lumeno novamente."}));
    EXPECT_EQ(saidas_, 1);
    LerIndLista(3, 1);
    EXPECT_EQ(saidas_, 2) << "a kind outside 0..2 ends the same way";
}

TEST_F(PatientIndex, TreatmentTimeAndAgeFromTextsOrFromTheRecord) {
    FixarRelogio(QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
    FmtData = "dd/mm/yyyy";
    mundo::PacienteMundo p = Pac(1, 1, "ANA");
    p.campos = [](RegCad& r) {
        r.DatN = DiaDeData(QDate(2000, 3, 15));
        r.DatC = DiaDeData(QDate(2022, 1, 10));
        r.DatZ = DiaDeData(QDate(2023, 7, 10));
    };
    Montar({p, Pac(2, 2, "SEM DATAS")});
    EXPECT_EQ(CalcTempoTrat(1, "", "", -1), CalcIdadeTxt(DiaDeData(QDate(2022, 1, 10)), DiaDeData(QDate(2023, 7, 10)), -1));
    EXPECT_EQ(CalcTempoTrat(1, "", "", -1), "1 Ano 6 Meses");
    EXPECT_EQ(CalcTempoTrat(0, "10/01/2022", "10/07/2023", 0), "1a6m");
    EXPECT_EQ(CalcTempoTrat(0, "10/01/2024", "", -1), "5 Meses") << "to today";
    EXPECT_EQ(CalcTempoTrat(2, "", "", -1), "") << "no placement date";
    EXPECT_EQ(CalcIdadePac(0, "15/03/2000", 0), CalcIdadeTxt(DiaDeData(QDate(2000, 3, 15)), DiaDeData(QDate(2024, 6, 1)), 0));
    EXPECT_EQ(CalcIdadePac(1, "", 0), CalcIdadePac(0, "15/03/2000", 0));
    EXPECT_EQ(CalcIdadePac(2, "", -1), "");
    LiberarRelogio();
}

// With no data folder the register's names would fall into the current folder: nothing is
// opened there and no file is created, whether the register or one record is asked for.
TEST_F(PatientIndex, WithoutADataFolderNothingIsOpenedOrCreated) {
    Montar({Pac(1, 1, "ANA")});
    FecharArqsCad();
    const QString corrente = dir_ + "CORRENTE/";
    ASSERT_TRUE(QDir().mkpath(corrente));
    const QString antes = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(corrente));
    DirDados.clear();
    Err().Clear();
    EXPECT_FALSE(AbrirArqsCad());
    EXPECT_EQ(Err().Number, ErroNr::PastaNaoEncontrada);
    EXPECT_EQ(NrArqCad, 0);
    RegCad r;
    r.NrCd = 9;
    r.NomC = "ZECA";
    EXPECT_FALSE(GrvRegCad(1, r));
    EXPECT_EQ(LerRegCad(1).NrCd, 0);
    QDir::setCurrent(antes);
    EXPECT_TRUE(QDir(corrente).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    DirDados = dir_;
    EXPECT_EQ(LerRegCad(1).NrCd, 1);
}

namespace {

// ICD 1..6 by number, INM and ISN by name and surname; slots 8..10 blocked, 11..13 deleted.
std::vector<mundo::PacienteMundo> MundoIndices() {
    return {Pac(1, 10, "ANA LIMA"),    Pac(2, 20, "BRUNO COSTA"), Pac(3, 30, "CARLA DIAS"), Pac(4, 40, "DORA ALVES"),
            Pac(5, 50, "EVA MOTA"),    Pac(6, 60, "FABIO REIS"),  Pac(8, -15, "HUGO PAZ"),  Pac(9, -25, "IVO SA"),
            Pac(10, -35, "JUCA LEAO"), Pac(11, 0, "VELHO UM"),    Pac(12, 0, "VELHO DOIS"), Pac(13, 0, "VELHO TRES")};
}

// The record of slot with a new name (and surname from it) or number.
std::function<void()> Renomear(int32_t slot, const char* nome, int32_t nr) {
    return [=] {
        RegCad r = LerRegCad(slot);
        if (nome) {
            r.NomC = QString(nome).leftJustified(38, ' ');
            r.Sobr = GetSobrenome(r.NomC).leftJustified(20, ' ');
        }
        if (nr != 0) r.NrCd = nr;
        ASSERT_TRUE(GrvRegCad(slot, r));
    };
}

enum class Op { Inserir, Remover, Mover };
struct MudancaIndice {
    int16_t tipo;
    Op op;
    std::function<void()> preparar;  // the record's new key, for a move
    int32_t slot;                    // the slot moved, or inserted
    std::string Nome() const {
        return GetExtIndCad(tipo).toStdString() + (op == Op::Inserir   ? " insertion"
                                                   : op == Op::Remover ? " removal"
                                                                       : " move");
    }
    // The change made at the second entry of the index.
    bool Executar() const {
        int32_t pos = 2;
        if (op == Op::Inserir) return InsIndCad(GetExtIndCad(tipo), pos, slot);
        if (op == Op::Remover) return ExcIndPac(tipo, slot, pos);
        return MoverIndPac(tipo, slot, pos, false);
    }
};

// An insertion into the middle, a removal from the middle and a move from the middle of each of
// the five indexes.
std::vector<MudancaIndice> MudancasIndices() {
    return {
        {IndNrCad, Op::Inserir, nullptr, 7},
        {IndNrCad, Op::Remover, nullptr, 3},
        {IndNrCad, Op::Mover, Renomear(2, nullptr, 45), 2},
        {IndNome, Op::Inserir, nullptr, 7},
        {IndNome, Op::Remover, nullptr, 3},
        {IndNome, Op::Mover, Renomear(2, "ELISA COSTA", 0), 2},
        {IndSobrenome, Op::Inserir, nullptr, 7},
        {IndSobrenome, Op::Remover, nullptr, 3},
        {IndSobrenome, Op::Mover, Renomear(2, "BRUNO NUNES", 0), 2},
        {IndExcluidos, Op::Inserir, nullptr, 7},
        {IndExcluidos, Op::Remover, nullptr, 12},
        {IndBloqueados, Op::Inserir, nullptr, 7},
        {IndBloqueados, Op::Remover, nullptr, 9},
        {IndBloqueados, Op::Mover, Renomear(8, nullptr, -30), 8},
    };
}

}  // namespace

void PatientIndex::MontarMundoIndices(const std::function<void()>& preparar) {
    EsvaziarDados();
    Montar(MundoIndices());
    if (preparar) preparar();
}

// Each index change with a failure at each of its writes in turn: that write alone refused (an
// I/O error), the disk full from that write on (every later write fails), the file growing past
// a full disk, and the file refused for writing as a read-only one. The writes are taken in turn
// until the change makes no k-th write; after each failure the change says it failed and the
// file holds the index as it was, count and entries; the same change made again afterwards
// gives the index it gives uncut.
TEST_F(PatientIndex, EveryChangeOfEveryIndexLeavesItAsItWasAtAnyFailedWrite) {
    enum class Falha { SoEsta, DiscoCheioDaqui, ArquivoCresce, SoLeitura };
    int casosRodados = 0;
    for (const MudancaIndice& c : MudancasIndices()) {
        const QString ext = GetExtIndCad(c.tipo);
        auto montar = [&] { MontarMundoIndices(c.preparar); };
        montar();
        const std::vector<int32_t> antes = Todo(c.tipo);
        const QByteArray arqAntes = Ler("ZUVID." + ext);
        ASSERT_TRUE(c.Executar());
        const std::vector<int32_t> depois = Todo(c.tipo);
        ASSERT_NE(depois, antes);
        auto rodar = [&](Falha falha, int64_t k) {
            SCOPED_TRACE(c.Nome() + ", failure " + std::to_string(static_cast<int>(falha)) + " at write " +
                         std::to_string(k));
            montar();
            bool ok = true;
            if (falha == Falha::ArquivoCresce) {
                LimiteEscrita cheio(arqAntes.size());
                ok = c.Executar();
                if (!ok) EXPECT_EQ(Err().Number, ErroNr::DiscoCheio);
            } else {
                if (falha == Falha::SoEsta) ParadaTeste::FalharUmaVez(Mudanca::Gravar, k);
                if (falha == Falha::DiscoCheioDaqui) ParadaTeste::PararApos(k - 1);
                if (falha == Falha::SoLeitura) ParadaTeste::RecusarGravacao("ZUVID." + ext);
                ok = c.Executar();
                ParadaTeste::Desligar();
            }
            ++casosRodados;
            if (ok) {
                // No such write: the change went through whole.
                EXPECT_EQ(Todo(c.tipo), depois);
                return true;
            }
            EXPECT_NE(Err().Number, 0);
            EXPECT_EQ(ArqErroCad(), dir_ + "ZUVID." + ext);
            EXPECT_EQ(Todo(c.tipo), antes);
            EXPECT_EQ(LerIndCad(c.tipo, 0), static_cast<int32_t>(antes.size()));
            // Made again, the change gives what it gives uncut.
            EXPECT_TRUE(c.Executar());
            EXPECT_EQ(Todo(c.tipo), depois);
            return false;
        };
        for (const Falha f : {Falha::SoEsta, Falha::DiscoCheioDaqui}) {
            int64_t k = 1;
            while (!rodar(f, k) && k < 10) ++k;
            EXPECT_GT(k, 1) << c.Nome() << ": its first write failing leaves it undone";
        }
        EXPECT_FALSE(rodar(Falha::SoLeitura, 0));
        const bool cresce = !rodar(Falha::ArquivoCresce, 0);
        EXPECT_EQ(cresce, c.op == Op::Inserir && depois.size() > (arqAntes.size() / 4 - 1)) << c.Nome();
    }
    RecordProperty("stop_cases", casosRodados);
}

// Each index change with each of its reads failing in turn (the index's count and entries, and
// the register's keys a move reads), as an I/O error, access refused, or a short read: the change
// fails with that file's error and the index is as it was; made again, the change gives what it
// gives unhindered.
TEST_F(PatientIndex, AReadThatFailsStopsTheChangeBeforeItWrites) {
    using ParadaTeste::FalhaLeitura;
    int casosRodados = 0, falhas = 0;
    auto registro = [this](const QString& arq) {
        return arq.startsWith(dir_) && arq.section('/', -1).startsWith("ZUVID.", Qt::CaseInsensitive);
    };
    for (const MudancaIndice& c : MudancasIndices()) {
        const QString ext = GetExtIndCad(c.tipo);
        auto montar = [&] { MontarMundoIndices(c.preparar); };
        montar();
        const QByteArray antes = Ler("ZUVID." + ext);
        ParadaTeste::FalharLeitura(0, FalhaLeitura::ErroES, registro);
        ASSERT_TRUE(c.Executar());
        const int64_t leituras = ParadaTeste::Leituras();
        ParadaTeste::Desligar();
        const QByteArray depois = Ler("ZUVID." + ext);
        ASSERT_GE(leituras, 1);
        for (const FalhaLeitura f : {FalhaLeitura::ErroES, FalhaLeitura::Acesso, FalhaLeitura::Curta}) {
            int disparadas = 0;
            for (int64_t k = 1; k <= leituras; ++k) {
                SCOPED_TRACE(c.Nome() + ", read " + std::to_string(k) + " failing as " +
                             std::to_string(static_cast<int>(f)));
                montar();
                Err().Clear();
                ParadaTeste::FalharLeitura(k, f, registro);
                const bool ok = c.Executar();
                const bool falhou = ParadaTeste::LeituraFalhou();
                ParadaTeste::Desligar();
                ++casosRodados;
                if (!falhou) {
                    // Only a short read past the end of a file cuts nothing.
                    EXPECT_EQ(f, FalhaLeitura::Curta) << "the read did not fail";
                    EXPECT_TRUE(ok);
                    continue;
                }
                ++falhas;
                ++disparadas;
                EXPECT_FALSE(ok);
                EXPECT_EQ(Err().Number, f == FalhaLeitura::Acesso ? ErroNr::AcessoNegado : ErroNr::ErroES);
                EXPECT_TRUE(ArqErroCad() == dir_ + "ZUVID." + ext || ArqErroCad() == dir_ + "ZUVID.DAT")
                    << ArqErroCad().toStdString();
                EXPECT_EQ(Ler("ZUVID." + ext), antes);
                ASSERT_TRUE(c.Executar());
                EXPECT_EQ(Ler("ZUVID." + ext), depois);
            }
            EXPECT_GT(disparadas, 0) << c.Nome() << ": no read failed";
        }
    }
    RecordProperty("read_cases", casosRodados);
    RecordProperty("read_faults", falhas);
}

// What an index change writes, measured by the bytes this process writes: on an index of 10,000
// entries an append writes the new entry and then the count, a removal at the end the count
// alone, a move that keeps the count only the entries between the old and the new place, and an
// insertion in the middle the entries past the count, then the count with the entries up to the
// end of those that move (one write, so that the index never shows the one without the other).
TEST_F(PatientIndex, AnIndexChangeWritesOnlyWhatChanges) {
    Montar({});
    constexpr int32_t n = 10000;
    std::vector<int32_t> ent(n);
    for (int32_t i = 0; i < n; ++i) ent[i] = 100 + i;
    auto escritos = [] {
        QFile f("/proc/self/io");
        if (!f.open(QIODevice::ReadOnly)) return int64_t{-1};
        for (const QByteArray& l : f.readAll().split('\n'))
            if (l.startsWith("wchar:")) return static_cast<int64_t>(l.mid(6).trimmed().toLongLong());
        return int64_t{-1};
    };
    // The index each change leaves: written that way, whatever it wrote.
    auto inserido = [&](size_t i) {
        std::vector<int32_t> v = ent;
        v.insert(v.begin() + static_cast<std::ptrdiff_t>(i), 7);
        return v;
    };
    auto removido = [&](size_t i) {
        std::vector<int32_t> v = ent;
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
        return v;
    };
    const struct {
        const char* caso;
        std::function<bool()> mudar;
        int64_t bytes;
        std::vector<int32_t> depois;
    } casos[] = {
        {"append",
         [] {
             int32_t p = 0;
             return InsIndCad("DEL", p, 7);
         },
         8, inserido(n)},
        {"removal at the end",
         [] {
             int32_t e = 0;
             return ExcIndCad("DEL", n, e);
         },
         4, removido(n - 1)},
        {"insertion in the middle",
         [] {
             int32_t p = n / 2 + 1;
             return InsIndCad("DEL", p, 7);
         },
         4 + 4 + 4 * n, inserido(n / 2)},
        {"removal in the middle",
         [] {
             int32_t e = 0;
             return ExcIndCad("DEL", n / 2, e);
         },
         4 * n, removido(n / 2 - 1)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        GravarIndice("DEL", ent);
        const int64_t antes = escritos();
        ASSERT_GE(antes, 0);
        ASSERT_TRUE(c.mudar());
        EXPECT_EQ(escritos() - antes, c.bytes);
        EXPECT_EQ(Todo(IndExcluidos), c.depois);
    }
    // A move to a nearby place, the count unchanged: the entries between the two places.
    std::vector<mundo::PacienteMundo> p;
    for (int32_t s = 1; s <= 200; ++s) p.push_back(Pac(s, 10 * s, "P"));
    EsvaziarDados();
    Montar(p);
    Renomear(100, nullptr, 1035)();
    const int64_t antes = escritos();
    int32_t pos = 0;
    ASSERT_TRUE(MoverIndPac(IndNrCad, 100, pos, false));
    EXPECT_EQ(pos, 103);
    EXPECT_EQ(escritos() - antes, 4 * 4) << "entries 100 to 103";
    std::vector<int32_t> icd;
    for (int32_t s = 1; s <= 200; ++s)
        if (s != 100) icd.push_back(s);
    icd.insert(icd.begin() + 102, 100);
    EXPECT_EQ(Todo(IndNrCad), icd);
}
