/*
 * Tests the checks that a patient's number and name go through at registration. A check receives a
 * state by reference and acts when it is 1: it stays 1 if the value is accepted, while the answers
 * Corrigir and cancelar turn it into -1 and 0. The tests build a small register, queue the answers
 * to the messages, run one check and compare the state, the recorded messages and, for blocked
 * numbers, the index files. Unblocking also changes the files, so its tests follow the order of
 * those changes through a failed write and a competing workstation.
 */
#include "register_fixture.h"

#include "base/text.h"
#include "register/data/patient_checks.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

class PatientChecks : public RegistroTeste {
protected:
    void SetUp() override {
        RegistroTeste::SetUp();
        // 57 blocked in slot 3; 12 active; slot 4 deleted.
        Montar({Pac(1, 12, "ANA", "SILVA"), Pac(2, 5, "BRUNO"), Pac(3, -57, "CARLOS"), Pac(4, 0, "DORA"),
                Pac(5, -60, "EVA")});
    }
    // Clearing before queuing the answers leaves in the record just the messages of this run, so
    // index 0 is its first message even when a test runs several checks in a row.
    int16_t Rodar(const std::function<void(int16_t&)>& f, const QStringList& respostas, int16_t inicio = 1) {
        MsgTeste::Limpar();
        MsgTeste::Responder(respostas);
        int16_t estado = inicio;
        f(estado);
        return estado;
    }
};

}  // namespace

TEST_F(PatientChecks, NumberLimits) {
    struct Caso { int32_t nr; const char* resposta; int16_t estado; bool msg; };
    // Both ends belong to the range: 1 and 99999 pass without a message, while their neighbours 0
    // and 100000 are refused.
    const Caso casos[] = {{0, "Corrigir", -1, true}, {100000, "cancelar", 0, true}, {-3, "", 0, true},
                          {1, "", 1, false},         {99999, "", 1, false}};
    for (const Caso& c : casos) {
        const int16_t e = Rodar([&](int16_t& s) { VerifNrCadLimite(c.nr, s); }, {c.resposta});
        EXPECT_EQ(e, c.estado) << c.nr;
        // An assertion that ends the test, because the lines below index message 0 and need it to
        // exist.
        ASSERT_EQ(MsgTeste::Registros().size(), c.msg ? 1u : 0u) << c.nr;
        if (!c.msg) continue;
        EXPECT_EQ(Linhas(0), (QStringList{U("Nº Cadastro [") + QString::number(c.nr) + U("] fora do limite."),
                                          U("O Nº Cadastro deve estar entre 1 e 99999.")}));
        EXPECT_EQ(MsgTeste::Registros()[0].botoes, (QStringList{"Corrigir", "cancelar"}));
        EXPECT_EQ(MsgTeste::Registros()[0].fig, "3");
    }
}

TEST_F(PatientChecks, NameMustStartWithALetter) {
    struct Caso { const char* nome; bool recusa; };
    // The first character decides: a lower-case or accented letter passes, while a space, a digit
    // or a hyphen in front of ANA is refused.
    const Caso casos[] = {{"", true},     {" ANA", true}, {"9ANA", true}, {"-ANA", true},
                          {"ana", false}, {"Ágata", false}, {"ANA", false}};
    for (const Caso& c : casos) {
        const int16_t e = Rodar([&](int16_t& s) { VerifNomePadrao(U(c.nome), s); }, {"Corrigir"});
        EXPECT_EQ(e, c.recusa ? -1 : 1) << c.nome;
        EXPECT_EQ(MsgTeste::Registros().size(), c.recusa ? 1u : 0u) << c.nome;
    }
    Rodar([&](int16_t& s) { VerifNomePadrao("9ANA", s); }, {"cancelar"});
    EXPECT_EQ(Linhas(0), (QStringList{U("Nome [9ANA] fora do padrão."), U("O nome deve conter apenas letras ou"),
                                      U("números e não pode estar em branco.")}));
}

TEST_F(PatientChecks, ChecksWithAStateOtherThan1DoNothing) {
    // Number 0, number 12 and the name ANA would each raise a message at state 1, so an empty
    // record shows that the check left early. This lets checks be chained on one state without
    // asking again after a refusal.
    for (int16_t inicio : {int16_t(-1), int16_t(0)}) {
        EXPECT_EQ(Rodar([](int16_t& s) { VerifNrCadLimite(0, s); }, {}, inicio), inicio);
        EXPECT_EQ(Rodar([](int16_t& s) { VerifNomePadrao("", s); }, {}, inicio), inicio);
        EXPECT_EQ(Rodar([](int16_t& s) { VerifNrCadExiste(12, s); }, {}, inicio), inicio);
        EXPECT_EQ(Rodar([](int16_t& s) { VerifNomeDuplicado("ANA", s); }, {}, inicio), inicio);
        EXPECT_TRUE(MsgTeste::Registros().empty());
    }
}

TEST_F(PatientChecks, ExistingAndBlockedNumbers) {
    EXPECT_EQ(Rodar([](int16_t& s) { VerifNrCadExiste(12, s); }, {"Corrigir"}), -1);
    EXPECT_EQ(Linhas(0), QStringList{U("O Nº Cadastro 12 já existe.")});
    EXPECT_EQ(Rodar([](int16_t& s) { VerifNrCadExiste(13, s); }, {}), 1);
    EXPECT_TRUE(MsgTeste::Registros().empty());

    // The record holds -57, but the check is asked for 57: a blocked number is matched by its
    // absolute value and gets its own message with a Desbloquear button.
    EXPECT_EQ(Rodar([](int16_t& s) { VerifNrCadExiste(57, s); }, {"Corrigir"}), -1);
    EXPECT_EQ(Linhas(0), QStringList{U("O Nº Cadastro 57 está bloqueado.")});
    EXPECT_EQ(MsgTeste::Registros()[0].botoes, (QStringList{"Corrigir", "Desbloquear", "cancelar"}));
    EXPECT_EQ(MsgTeste::Registros()[0].fig, "2");
    EXPECT_EQ(Rodar([](int16_t& s) { VerifNrCadExiste(57, s); }, {"cancelar"}), 0);
    // Cancelling changes nothing: slot 3 (57) still comes before slot 5 (60).
    EXPECT_EQ(LerIndTodo(IndBloqueados), (std::vector<int32_t>{3, 5}));
}

// The patient being saved: its own entries are no other patient's number or name; another entry
// with the same key beside its own still is.
TEST_F(PatientChecks, ThePatientsOwnEntriesAreNoOtherPatients) {
    // Replaces the world from SetUp with one where slots 1 and 3 share number 12 and slots 2 and 3
    // share the name BRUNO.
    EsvaziarDados();
    Montar({Pac(1, 12, "ANA", "SILVA"), Pac(2, 5, "BRUNO"), Pac(3, 12, "BRUNO"), Pac(4, 30, "CARLOS")});
    // The last argument of a check is the slot of the patient being saved. For number 12 and slot
    // 1, the entry of slot 1 is passed over, but slot 3 holds 12 too, so the question is still
    // asked.
    const struct {
        const char* caso;
        std::function<void(int16_t&)> verif;
        bool pergunta;
    } casos[] = {
        {"own number", [](int16_t& s) { VerifNrCadExiste(30, s, 4); }, false},
        {"another's number", [](int16_t& s) { VerifNrCadExiste(30, s, 1); }, true},
        {"own number, held twice", [](int16_t& s) { VerifNrCadExiste(12, s, 1); }, true},
        {"own name", [](int16_t& s) { VerifNomeDuplicado("ana", s, 1); }, false},
        {"another's name", [](int16_t& s) { VerifNomeDuplicado("ANA", s, 2); }, true},
        {"own name, with a namesake", [](int16_t& s) { VerifNomeDuplicado("BRUNO", s, 3); }, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(Rodar(c.verif, {"Corrigir"}), c.pergunta ? -1 : 1);
        EXPECT_EQ(MsgTeste::Registros().size(), c.pergunta ? 1u : 0u);
    }
}

TEST_F(PatientChecks, UnblockReleasesTheSlotAndTouchesOnlyTheNumber) {
    const QByteArray antes = Ler("ZUVID.DAT");
    EXPECT_EQ(Rodar([](int16_t& s) { VerifNrCadExiste(57, s); }, {"Desbloquear"}), 1);
    // The released slot goes to the end of the deleted index, hence 4 before 3.
    EXPECT_EQ(LerIndTodo(IndExcluidos), (std::vector<int32_t>{4, 3}));
    EXPECT_EQ(LerIndTodo(IndBloqueados), (std::vector<int32_t>{5}));
    const QByteArray depois = Ler("ZUVID.DAT");
    ASSERT_EQ(depois.size(), antes.size());
    // A record takes 1024 bytes and starts at slot times 1024, with the number in its first four
    // bytes. For slot 3 that is offset 3072, and zero there marks the record as deleted.
    EXPECT_EQ(depois.mid(3 * 1024, 4), QByteArray(4, '\0'));
    EXPECT_EQ(depois.mid(3 * 1024 + 4), antes.mid(3 * 1024 + 4));
    EXPECT_EQ(depois.left(3 * 1024), antes.left(3 * 1024));
    // The map has four bytes for each number, counted from number 1, so 57 lies at 4 * 56 = 224.
    EXPECT_EQ(ByteReader(Ler("ZUVID.FRE")).i32(4 * 56), 0) << "number 57 is free again";
    EXPECT_TRUE(QFile::exists(dir_ + "REDE/ZUVID.LKI")) << "done under the index lock";
}

// The number map cannot be written: the unblocking says so and stops before the slot is free.
TEST_F(PatientChecks, UnblockWithANumberMapThatCannotBeWrittenFreesNoSlot) {
    ParadaTeste::FalharArq("ZUVID.FRE");
    // Two answers are queued because the write error brings up a second message after the
    // question.
    EXPECT_EQ(Rodar([](int16_t& s) { VerifNrCadExiste(57, s); }, {"Desbloquear", "OK"}), 0);
    ParadaTeste::Desligar();
    ASSERT_EQ(MsgTeste::Registros().size(), 2u);
    EXPECT_EQ(Linhas(1), (QStringList{MsgErroVB(ErroNr::ErroES), dir_ + "ZUVID.FRE"}));
    // Slot 3 has already left the blocked index but has not reached the deleted one, so the map is
    // written between these two steps.
    EXPECT_EQ(LerIndTodo(IndExcluidos), (std::vector<int32_t>{4}));
    EXPECT_EQ(LerIndTodo(IndBloqueados), (std::vector<int32_t>{5}));
}

TEST_F(PatientChecks, UnblockAfterAnotherWorkstationReleasedItAddsTheSlotOnce) {
    // The other workstation releases 57 while this one waits for the index lock.
    bool feito = false;
    SetObservadorTentativa([&](const QString& arq) {
        // Acts once, on the first attempt at the index lock, which falls after the question was
        // answered and before the check holds the lock.
        if (feito || !arq.endsWith("ZUVID.LKI")) return;
        feito = true;
        int32_t exc = 0;
        // Entry 1 of the blocked index is slot 3, returned in exc. Position 0 in the insertion
        // below appends it to the deleted index, and number 0 then marks the record as deleted.
        ASSERT_TRUE(ExcIndCad("BLQ", 1, exc));
        int32_t p = 0;
        ASSERT_TRUE(InsIndCad("DEL", p, exc));
        ASSERT_TRUE(GrvNrCdReg(exc, 0));
    });
    EXPECT_EQ(Rodar([](int16_t& s) { VerifNrCadExiste(57, s); }, {"Desbloquear"}), 1);
    // Without this the test could pass by the ordinary path, with no competing release at all.
    EXPECT_TRUE(feito);
    // Acting on what was read before the lock would list slot 3 twice here or take slot 5 out of
    // the blocked index.
    EXPECT_EQ(LerIndTodo(IndExcluidos), (std::vector<int32_t>{4, 3}));
    EXPECT_EQ(LerIndTodo(IndBloqueados), (std::vector<int32_t>{5}));
}

TEST_F(PatientChecks, DuplicateName) {
    // Unlike an existing number, a duplicate name may be accepted: OK keeps the state at 1. The
    // match ignores case, and the message quotes the name as typed.
    EXPECT_EQ(Rodar([](int16_t& s) { VerifNomeDuplicado("ana", s); }, {"OK"}), 1);
    EXPECT_EQ(Linhas(0), (QStringList{"O nome", "[ana]", U("já existe no cadastro.")}));
    EXPECT_EQ(MsgTeste::Registros()[0].botoes, (QStringList{"OK", "Corrigir", "cancelar"}));
    EXPECT_EQ(Rodar([](int16_t& s) { VerifNomeDuplicado("ANA", s); }, {"Corrigir"}), -1);
    EXPECT_EQ(Rodar([](int16_t& s) { VerifNomeDuplicado("ANA", s); }, {"cancelar"}), 0);
    EXPECT_EQ(Rodar([](int16_t& s) { VerifNomeDuplicado("CARLOS", s); }, {}), 1) << "blocked names are not listed";
}
