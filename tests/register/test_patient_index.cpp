#include "register_fixture.h"

#include <QDir>

#include "base/clock.h"
#include "base/dates.h"
#include "base/words.h"
#include "register/data/name_compare.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

class PatientIndex : public RegistroTeste {
protected:
    std::vector<int32_t> Todo(int16_t tipo) { return LerIndTodo(tipo); }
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
