// The register verification on fixture registers: duplicates and their repair, the count
// against the file length, and the index checks.
#include "register_fixture.h"

#include <QFile>

#include "base/globals.h"
#include "base/text.h"
#include "fixtures/register_checker.h"
#include "fixtures/tg_writer.h"
#include "register/data/checkup.h"
#include "register/data/patient_record.h"
#include "register/procedures/include_patient.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

const QString kOk = U("A estrutura do Cadastro de Pacientes está OK!");

// The helpers read the files again from disk at each call, so the tests see what the verification
// really wrote and not values held in memory.
class Checkup : public RegistroTeste {
protected:
    void SetUp() override {
        RegistroTeste::SetUp();
        NomeProduto = "Lumeno";
    }
    // Records are 1024 bytes and record 0 is the header, so slot 8 starts at byte 8192. The first
    // four bytes hold the register number: negative for a blocked patient, 0 for a deleted one.
    int32_t NrDoSlot(int32_t slot) {
        const QByteArray d = Ler("ZUVID.DAT");
        return GetLE<int32_t>(d.constData() + 1024 * slot);
    }
    // The map goes from number to slot, with number 1 at byte 0 and number 3 at byte 8. A blocked
    // patient is looked up by the number without its sign. The number must be at least 1 and lie
    // within the file, as nothing here checks it.
    int32_t Fre(int32_t nr) {
        const QByteArray f = Ler("ZUVID.FRE");
        return GetLE<int32_t>(f.constData() + 4 * (nr - 1));
    }
    // Every message's first line.
    QStringList Primeiras() const {
        QStringList r;
        // A message without lines adds an empty string, so positions in the result still match
        // positions in the message record.
        for (const auto& m : MsgTeste::Registros()) r << (m.linhas.isEmpty() ? QString() : m.linhas[0]);
        return r;
    }
    // The first seven slots use 1, 2, 5, 4, 6, 7 and 9, leaving 3 and 8 free. Passing 5 makes slot
    // 8 a duplicate of slot 3; passing 8 gives a register without duplicates.
    std::vector<mundo::PacienteMundo> Oito(int32_t nr8) {
        return {Pac(1, 1, "ANA"), Pac(2, 2, "BIA"),    Pac(3, 5, "CARLA"), Pac(4, 4, "DANI"),
                Pac(5, 6, "EVA"), Pac(6, 7, "FABIO"), Pac(7, 9, "GUTO"),  Pac(8, nr8, "HUGO")};
    }
};

TEST_F(Checkup, DuplicateNumberAsksAndEsteTakesTheSmallestFreeNumber) {
    Montar(Oito(5));
    // The answers are used in order: "Este" for the repair question, then "OK" for the notice of
    // the new number.
    MsgTeste::Responder({"Este", "OK"});
    bool ok = false;
    VerifEstruturaCad(dir_, false, ok);
    EXPECT_TRUE(ok);
    ASSERT_GE(MsgTeste::Registros().size(), 2u);
    EXPECT_EQ(Linhas(0), (QStringList{U("Existe dois Pacientes com o mesmo Nº Cadastro."), "5 - CARLA", "(*)  5 - HUGO",
                                      "Corrigir Este (*) paciente, Todos ou Cancelar ?"}));
    EXPECT_EQ(MsgTeste::Registros()[0].botoes.size(), 3);
    EXPECT_EQ(Linhas(1), QStringList{U("O paciente HUGO recebeu o NºCad 3")});
    EXPECT_EQ(NrDoSlot(8), 3);
    // Only the later patient of the pair, the one marked (*), is renumbered; the first keeps its
    // number.
    EXPECT_EQ(NrDoSlot(3), 5);
    EXPECT_EQ(Fre(3), 8);  // the map follows the repair
}

TEST_F(Checkup, TodosAsksOnceAndBlockedKeepsItsSign) {
    auto p = Oito(5);
    // Number -6 clashes with EVA's 6 because duplicates are compared without the sign. HUGO has
    // taken 3 by the time IVO is repaired, so the next free number is 8, stored as -8.
    p.push_back(Pac(9, -6, "IVO"));
    Montar(p);
    MsgTeste::Responder({"Todos"});
    bool ok = false;
    VerifEstruturaCad(dir_, false, ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);  // no further question, no "O paciente"
    EXPECT_EQ(NrDoSlot(8), 3);
    EXPECT_EQ(NrDoSlot(9), -8);  // blocked stays blocked
    EXPECT_EQ(Fre(8), 9);
}

TEST_F(Checkup, CancelAndConsultOnlyWriteNothing) {
    struct Caso {
        const char* nome;
        QStringList respostas;
        bool gravar;
        bool okEsperado;
    };
    // Cancelling must report failure, while consulting succeeds although the duplicate remains.
    // The consult case has to stay last, because the check after the loop reads the messages it
    // left.
    const Caso casos[] = {{"cancel", {"Cancelar"}, true, false}, {"consult", {"OK", "OK"}, false, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Montar(Oito(5));
        const QByteArray dat = Ler("ZUVID.DAT"), fre = Ler("ZUVID.FRE");
        MsgTeste::Limpar();
        MsgTeste::Responder(c.respostas);
        // Starting from the opposite of the expected result proves that the call itself sets it.
        bool ok = !c.okEsperado;
        VerifEstruturaCad(dir_, false, ok, c.gravar);
        EXPECT_EQ(ok, c.okEsperado);
        EXPECT_EQ(Ler("ZUVID.DAT"), dat);
        EXPECT_EQ(Ler("ZUVID.FRE"), fre);
        ASSERT_FALSE(MsgTeste::Registros().empty());
        EXPECT_EQ(Linhas(0).value(2), "(*)  5 - HUGO");
        FecharArqsCad();
    }
    // Consult-only: the pair is told without the repair question.
    EXPECT_EQ(Linhas(0).size(), 3);
}

TEST_F(Checkup, CountAgainstFileLengthRoundsHalfToEven) {
    struct Caso {
        int64_t bytes;
        const char* linha4;
    };
    // The header record is taken off before rounding. 4608 bytes leave 3.5 records, which round to
    // 4; 3584 bytes leave 2.5, which round to 2. Rounding halves up would give 3 in the second
    // case, equal to the stored count, and no message would appear.
    const Caso casos[] = {{4 * 1024 + 512, "O tamanho do arquivo é de 4 pacientes."},
                          {3 * 1024 + 512, "O tamanho do arquivo é de 2 pacientes."}};
    for (const Caso& c : casos) {
        Montar({Pac(1, 1, "ANA"), Pac(2, 2, "BIA"), Pac(3, 3, "CARLA")});
        FecharArqsCad();
        QFile f(dir_ + "ZUVID.DAT");
        // Only the length changes: the header still says 3 patients, so the two counts disagree.
        // The files are closed first, since the register must not be open while it is resized.
        ASSERT_TRUE(f.resize(c.bytes));
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        VerificarCad(dir_, true);
        ASSERT_EQ(MsgTeste::Registros().size(), 1u);
        EXPECT_EQ(Linhas(0), (QStringList{U("O Nº total de pacientes segundo o"), U("Lumeno é de 3 pacientes."),
                                          U(c.linha4), U("Utilize a opção ReOrdenar para corrigir.")}));
    }
}

TEST_F(Checkup, IndexFaultsAreReported) {
    // Eight patients are active: slots 1 to 5 and 9 to 11. Slot 6 is deleted, slots 7 and 8 are
    // blocked, and the last three differ in name by the accent alone, so their order among
    // themselves is free.
    std::vector<mundo::PacienteMundo> pacs = {Pac(1, 10, "ANA"),   Pac(2, 20, "BIA"),  Pac(3, 30, "CARLA"),
                                              Pac(4, 40, "DANI"),  Pac(5, 50, "EVA"),  Pac(6, 0, ""),
                                              Pac(7, -2, "GIL"),   Pac(8, -7, "HUGO"), Pac(9, 60, "JOSÉ"),
                                              Pac(10, 70, "JOSE"), Pac(11, 80, "JOSÉ")};
    struct Caso {
        const char* nome;
        const char* ext;  // an index written as given; "" for none
        std::vector<int32_t> ent;
        int32_t total;
        QStringList esperadas;
        // Included first through "Incluir", each before the namesake its search meets.
        QStringList incluir = {};
    };
    // A total of -1 makes GravarIndice write the real number of entries. The "isn" case claims 8
    // but holds 7, so its last entry cannot be read. "icd deleted first" keeps the right count but
    // points at the deleted slot 6, so it is reported as disorder and not as a wrong total.
    const Caso casos[] = {
        {"sound", "", {}, -1, {kOk}},
        {"blq -2 -7 sound", "BLQ", {7, 8}, -1, {kOk}},
        {"blq -7 -2", "BLQ", {8, 7}, -1, {U("O Índice de Registros Bloqueados está incorreto")}},
        {"del sound", "DEL", {6}, -1, {kOk}},
        {"del names a listed patient", "DEL", {6, 2}, -1, {U("O Índice de Registros Excluídos está incorreto")}},
        {"icd deleted first", "ICD", {6, 2, 3, 4, 5, 9, 10, 11}, -1,
         {U("O Índice de Nº Cadastro tem 1 pacientes desordenados.")}},
        {"short icd", "ICD", {1, 2, 3, 4, 9, 10, 11}, -1, {U("Total de Índices de Nº CADASTRO INCORRETO.")}},
        {"inm exchanged", "INM", {2, 1, 3, 4, 5, 10, 9, 11}, -1,
         {U("O Índice de Nomes tem 1 pacientes desordenados.")}},
        {"isn count beyond file", "ISN", {1, 2, 3, 4, 5, 10, 9}, 8,
         {U("O Índice de Sobrenomes tem 1 pacientes desordenados.")}},
        // The same name, accents aside, in any order of number and accent: as insertions leave
        // it (the accent after), as the rebuild does (by number), and as a deletion between
        // the two leaves it.
        {"inm namesakes, insertion's order", "INM", {1, 2, 3, 4, 5, 10, 11, 9}, -1, {kOk}},
        {"inm namesakes, rebuild's order", "INM", {1, 2, 3, 4, 5, 9, 10, 11}, -1, {kOk}},
        {"inm namesakes, neither", "INM", {1, 2, 3, 4, 5, 11, 10, 9}, -1, {kOk}},
        {"inm namesakes among others", "INM", {1, 2, 3, 10, 4, 5, 9, 11}, -1,
         {U("O Índice de Nomes tem 1 pacientes desordenados.")}},
        {"one name included twice", "", {}, -1, {kOk}, {"ZULEICA TESTE", "ZULEICA TESTE"}},
        {"namesakes of listed patients", "", {}, -1, {kOk}, {"CARLA", "carla", "ANA", "JOSE", "JOSÉ", "JOSE"}},
        // Slots 6 and then 12 are given to the two included.
        {"inclusions, then inm exchanged", "INM", {2, 1, 6, 3, 4, 5, 10, 9, 11, 12}, -1,
         {U("O Índice de Nomes tem 1 pacientes desordenados.")}, {"CARLA", "ZULEICA"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Montar(pacs);
        // Inclusions must come before the index is overwritten, because the index given in the
        // table already lists the slots they receive. Slot 6 is the deleted one being used again,
        // and 12 is the first past the end.
        for (const QString& nome : c.incluir) {
            RegCad r;
            r.NomC = nome;
            r.Sobr = GetSobrenome(nome);
            int32_t slot = 0, nr = 0;
            ASSERT_TRUE(IncluirPacCad(r, slot, nr));
        }
        if (*c.ext) GravarIndice(c.ext, c.ent, c.total);
        // With no index replaced, the indexes are those the register code itself produced, so an
        // independent check of the files must find them sound as well.
        if (*c.ext == '\0') EXPECT_TRUE(CadastroConsistente(dir_)) << "the tests' checker agrees";
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        VerificarCad(dir_, true);
        // The whole list is compared, so a second message fails the case even when the expected
        // one is present.
        EXPECT_EQ(Primeiras(), c.esperadas) << Primeiras().join(" / ").toStdString();
        FecharArqsCad();
    }
}

// In Spanish and English every piece of the index messages is the language's, the index's
// name too.
TEST_F(Checkup, IndexMessagesSpeakTheTablesLanguage) {
    struct Caso {
        int idioma;
        const char* ext;
        const char* esperada;
    } casos[] = {
        {2, "ICD", "The Register Number index has 1 patients out of order."},
        {2, "INM", "The Name index has 1 patients out of order."},
        {2, "ISN", "The Surname index has 1 patients out of order."},
        {1, "INM", "El Índice de Nombres tiene 1 pacientes desordenados."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ext);
        Montar({Pac(1, 10, "ANA", "ALVES"), Pac(2, 20, "BIA", "BRAGA"), Pac(3, 30, "CARLA", "CUNHA")});
        // Number, name and surname all rise from slot 1 to 3, so the same exchanged entries put
        // any of the three indexes out of order by one.
        GravarIndice(c.ext, {2, 1, 3});
        // The language object is a local of the loop body, so each case makes its own and it is
        // gone before the next one begins.
        const IdiomaAmostra idioma(dir_, c.idioma);
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        VerificarCad(dir_, true);
        EXPECT_EQ(Primeiras().value(0), U(c.esperada));
        FecharArqsCad();
    }
}

TEST_F(Checkup, ShortIndexNamesBothCounts) {
    Montar({Pac(1, 10, "ANA"), Pac(2, 20, "BIA"), Pac(3, 30, "CARLA"), Pac(4, 40, "DANI"), Pac(5, 50, "EVA")});
    // Slot 5 is missing, so the index points to 4 patients while 5 are active. Both counts must
    // appear, since the first line alone does not say which side is short.
    GravarIndice("ICD", {1, 2, 3, 4});
    MsgTeste::Responder({});
    VerificarCad(dir_, true);
    EXPECT_EQ(Linhas(0), (QStringList{U("Total de Índices de Nº CADASTRO INCORRETO."),
                                      U("O Total de Pacientes Ativos no cadastro é 5"),
                                      U("O Índice de Nº Cadastro aponta 4")}));
}

// "Verificar" whose read of a file fails (each of the register's files in turn, an I/O error or
// a short read): that file's error, never an index said to be wrong or a structure said to be OK.
TEST_F(Checkup, AReadThatFailsIsToldNotTakenForAWrongIndex) {
    // Number 8 makes all eight numbers distinct, so the failed read is the only thing there is to
    // report. The same open register serves all twelve combinations of file and failure.
    Montar(Oito(8));
    for (const char* arq : {"ZUVID.DAT", "ZUVID.ICD", "ZUVID.INM", "ZUVID.ISN", "ZUVID.BLQ", "ZUVID.DEL"}) {
        for (const auto f : {ParadaTeste::FalhaLeitura::ErroES, ParadaTeste::FalhaLeitura::Curta}) {
            SCOPED_TRACE(std::string(arq) + (f == ParadaTeste::FalhaLeitura::Curta ? " short" : " I/O error"));
            const QString path = dir_ + arq;
            MsgTeste::Limpar();
            MsgTeste::Responder({"OK", "OK", "OK"});
            // The filter lets the failure strike only the file under test; reads of the others go
            // on as usual.
            ParadaTeste::FalharLeitura(1, f, [path](const QString& a) { return a == path; });
            VerificarCad(dir_, true);
            // Confirms that the verification really read this file and met the failure.
            EXPECT_TRUE(ParadaTeste::LeituraFalhou());
            ParadaTeste::Desligar();
            QList<QStringList> vistas;
            for (const auto& m : MsgTeste::Registros()) vistas << m.linhas;
            // Both kinds of failure must give one message with the I/O error text and the path.
            // Three answers are queued, so any extra message would be answered and then show up in
            // this comparison.
            EXPECT_EQ(vistas, (QList<QStringList>{{MsgErroVB(ErroNr::ErroES), path}}));
        }
    }
}

TEST_F(Checkup, SoundAndEmptyRegistersAreOk) {
    mundo::OpcoesPacientes op;
    op.n = 200;
    // The empty vector stands for a register with no patients, which must open and verify like any
    // other and not be taken for a damaged one.
    for (const auto& p : {mundo::GerarPacientes(op), std::vector<mundo::PacienteMundo>{}}) {
        Montar(p);
        const QByteArray dat = Ler("ZUVID.DAT");
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        VerificarCad(dir_, true);
        EXPECT_EQ(Primeiras(), QStringList{kOk});
        EXPECT_EQ(Ler("ZUVID.DAT"), dat);
        FecharArqsCad();
    }
}

TEST_F(Checkup, IndexReaderBoundsAndLargeRegisterRefused) {
    Montar({Pac(1, 10, "ANA"), Pac(2, 20, "BIA")});
    // Position 0 gives the number of entries, and positions from 1 give slots. Both calls return 2
    // here because there are two patients and the second by number is in slot 2. Positions outside
    // the index give 0, which is no patient's slot.
    EXPECT_EQ(LerIndCadDir(dir_, IndNrCad, 0), 2);
    EXPECT_EQ(LerIndCadDir(dir_, IndNrCad, 2), 2);
    EXPECT_EQ(LerIndCadDir(dir_, IndNrCad, 3), 0);
    EXPECT_EQ(LerIndCadDir(dir_, IndNrCad, -1), 0);

    FecharArqsCad();
    {
        QFile f(dir_ + "ZUVID.DAT");
        // ReadWrite keeps the rest of the file, where WriteOnly alone would empty it. The
        // enclosing block closes the file, so the new bytes are on disk before they are read back
        // for comparison.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray b(4, '\0');
        // The first four bytes of the header are the patient count; 100000 is the first value
        // above the limit of 99999. No such records exist, so the refusal rests on the stored
        // count.
        PutLE<int32_t>(b.data(), 100000);
        f.write(b);
    }
    const QByteArray dat = Ler("ZUVID.DAT");
    MsgTeste::Responder({});
    bool ok = true;
    VerifEstruturaCad(dir_, true, ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(Primeiras(), QStringList{U("O Cadastro de Pacientes tem mais de 99999 registros.")});
    EXPECT_EQ(Ler("ZUVID.DAT"), dat);

    // A missing register is told with the file's name.
    QFile::remove(dir_ + "ZUVID.DAT");
    // Clearing the record first makes the message about the missing file number 0, and the size
    // check below then proves it is the only one.
    MsgTeste::Limpar();
    MsgTeste::Responder({});
    VerificarCad(dir_, true);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_TRUE(Linhas(0).value(1).endsWith("ZUVID.DAT"));
}

}  // namespace
