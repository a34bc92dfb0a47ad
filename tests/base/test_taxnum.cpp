/*
 * Checks the validation of two Brazilian tax numbers, by their check digits and by the punctuation
 * they may carry. The functions answer -1 for valid and 0 for invalid. NumIdioma switches the
 * check, so the fixture sets it back to 0 after each test, together with the recorded messages.
 */
#include <gtest/gtest.h>

#include "base/globals.h"
#include "base/msg.h"
#include "base/taxnum.h"
#include "base/text.h"
#include "base/words.h"

using namespace lumeno;

namespace {

class TaxNum : public ::testing::Test {
protected:
    void TearDown() override {
        NumIdioma = 0;
        MsgTeste::Limpar();
    }
};
}  // namespace

// For 111444777 the weights 10 down to 2 give 162, remainder 8 by 11, hence 3; with that digit
// included the second sum is 204, remainder 6, hence 5. Dots, hyphens and blanks are dropped, but
// a slash or a letter makes the number invalid.
TEST_F(TaxNum, PersonalNumbers) {
    struct Caso {
        const char* txt;
        int16_t ok;
    };
    const Caso casos[] = {
        {"111.444.777-35", -1}, {"11144477735", -1},    {"111 444 777 35", -1}, {"529.982.247-25", -1},
        {"00000000000", -1},    {"111.444.777-36", 0},  {"529.982.247-26", 0},  {"529.982.247-15", 0},
        {"", 0},                {"00", 0},              {"35", 0},              {"1114447773", 0},
        {"111444777355", 0},    {"111/444/777-35", 0},  {"111.444.777-3a", 0},
    };
    for (const Caso& c : casos) EXPECT_EQ(VerifCPF(c.txt), c.ok) << c.txt;
    EXPECT_EQ(DigitosCPF("111444777"), "35");
}

// Blanks are refused here, although the personal number accepts them.
TEST_F(TaxNum, CompanyNumbers) {
    struct Caso {
        const char* txt;
        int16_t ok;
    };
    const Caso casos[] = {
        {"11.222.333/0001-81", -1}, {"11222333000181", -1},    {"11.444.777/0001-61", -1},
        {"11.222.333/0001-82", 0},  {"11 222 333 0001 81", 0}, {"", 0},
        {"00", 0},                  {"1122233300018", 0},      {"11.222.333/0001-18", 0},
    };
    for (const Caso& c : casos) EXPECT_EQ(VerifCGC(c.txt), c.ok) << c.txt;
    EXPECT_EQ(DigitosCGC("112223330001"), "81");
}

TEST_F(TaxNum, OtherLanguagesAcceptEverything) {
    for (int16_t idioma : {1, 2}) {
        NumIdioma = idioma;
        for (const char* t : {"", "abc", "111.444.777-36", "11.222.333/0001-82"}) {
            EXPECT_EQ(VerifCPF(t), -1) << idioma << " " << t;
            EXPECT_EQ(VerifCGC(t), -1) << idioma << " " << t;
        }
    }
}

TEST_F(TaxNum, MessageForAnInvalidPersonalNumber) {
    MsgTeste::Responder({"OK"});
    // An empty field passes, although VerifCPF("") gives 0: the number may be left blank.
    EXPECT_EQ(VerifCPFMsg("", 1), -1);
    EXPECT_EQ(VerifCPFMsg("111.444.777-35", 1), -1);
    // A second argument of 0 returns the verdict without showing a message.
    EXPECT_EQ(VerifCPFMsg("111.444.777-36", 0), 0);
    EXPECT_TRUE(MsgTeste::Registros().empty());

    EXPECT_EQ(VerifCPFMsg("111.444.777-36", 1), 0);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    const MsgRegistro& m = MsgTeste::Registros()[0];
    EXPECT_EQ(m.fig, "3");
    EXPECT_EQ(m.botoes, QStringList{"OK"});
    EXPECT_EQ(m.linhas, (QStringList{U("Nº de CPF inválido !"), U("Digite um CPF válido ou"),
                                     U("deixe o CPF em branco.")}));

    // The country's label names the number.
    const QString rotulo = LblCPF;
    LblCPF = "CIC";
    // Clearing the log makes the next message record 0 again.
    MsgTeste::Limpar();
    MsgTeste::Responder({"OK"});
    VerifCPFMsg("123", 1);
    // The label goes back before the assertions, since a failed ASSERT would leave the test at
    // once.
    LblCPF = rotulo;
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas.value(0), U("Nº de CIC inválido !"));
    EXPECT_EQ(MsgTeste::Registros()[0].linhas.value(2), U("deixe o CIC em branco."));
}
