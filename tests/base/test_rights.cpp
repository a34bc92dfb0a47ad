// Module rights and the module table.
#include <gtest/gtest.h>

#include "base/globals.h"
#include "base/msg.h"
#include "base/rights.h"
#include "base/translation.h"

using namespace lumeno;

namespace {

// Rights and the module table depend on global flags, so each test begins from known values:
// language 0, whose texts the tests compare, consultation flag on, master mode off, and an empty
// message log. TearDown sets both flags to 0 for the tests that follow.
class Direitos : public ::testing::Test {
protected:
    void SetUp() override {
        NumIdioma = 0;
        ReiniciarTraducao();
        FlagConsulta = -1;
        FlagMaster = 0;
        MsgTeste::Limpar();
        MsgTeste::Responder({});
    }
    void TearDown() override {
        FlagConsulta = 0;
        FlagMaster = 0;
        MsgTeste::Limpar();
    }
};

TEST_F(Direitos, EveryCodeGetsAllRights) {
    for (int16_t mestre : {0, 1}) {
        FlagMaster = mestre;
        // Unknown and empty codes get "A" as well, with the consultation flag on and in either
        // master mode, and no message appears.
        for (const char* cod : {"FchTra", "", "XYZ"}) EXPECT_EQ(GetDireitoModulo(cod), "A") << cod << mestre;
    }
    EXPECT_TRUE(MsgTeste::Registros().empty());
}

TEST_F(Direitos, ModuleTableHoldsTheFamilysModules) {
    for (int16_t mestre : {0, 1}) {
        FlagMaster = mestre;
        // The second pass builds the table again and must still end at 52, so the build starts
        // over instead of appending. In master mode repeated numbers are reported, so silence
        // there shows they are distinct.
        MontModulos();
        ASSERT_EQ(QtdModulos, 52);
        EXPECT_TRUE(MsgTeste::Registros().empty());  // distinct rights numbers: silent
    }
    EXPECT_EQ(ModuloDef[1].Codigo, "ArqChk");
    // The two leading blanks belong to the title and must be kept.
    EXPECT_EQ(ModuloDef[5].Titulo, "  Excluir Pacientes do Cadastro");
    EXPECT_EQ(ModuloDef[15].Codigo, "FchOrcAlt");
    // Position and rights number are separate: entry 15 has number 17 and entry 19 has number 50.
    EXPECT_EQ(ModuloDef[15].Direito, 17);
    EXPECT_EQ(ModuloDef[19].Codigo, "FchOrcRec");
    EXPECT_EQ(ModuloDef[19].Direito, 50);
    EXPECT_EQ(ModuloDef[19].Descricao, "Alteração dos dados de uma parcela com Nº de Recibo ou após imprimir o Recibo");
    EXPECT_EQ(ModuloDef[1].Descricao, "");
    EXPECT_EQ(ModuloDef[52].Codigo, "CnfPrn");
    // 52 different numbers with lowest 1 and highest 52 leave no gap: each number from 1 to 52 is
    // used once.
    std::set<int> numeros;
    for (int i = 1; i <= QtdModulos; ++i) numeros.insert(ModuloDef[i].Direito);
    EXPECT_EQ(numeros.size(), 52u);
    EXPECT_EQ(*numeros.begin(), 1);
    EXPECT_EQ(*numeros.rbegin(), 52);
}

TEST_F(Direitos, MasterModeChecksTheRightsNumber) {
    MontModulos();
    FlagMaster = 1;
    // Number 9 already belongs to FchImg, and 0 is not a valid number. Each call brings one
    // message, yet both modules are added, taking the count from 52 to 54.
    IncModulo(9, "Novo", "Novo", "", 0);
    IncModulo(0, "Novo", "Novo", "", 0);
    const auto& r = MsgTeste::Registros();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].linhas, (QStringList{"O Nº do Registro definido para Password do Módulo [Novo]",
                                        "já está sendo utilizado pelo Módulo [FchImg]"}));
    EXPECT_EQ(r[0].fig, "3");
    EXPECT_EQ(r[1].linhas, (QStringList{"O Nº do Registro definido para Password do", "Módulo [Novo] não pode ser zero."}));
    EXPECT_EQ(QtdModulos, 54);  // added all the same

    // Outside master mode nothing is checked; a full table takes no more.
    FlagMaster = 0;
    MsgTeste::Limpar();
    MsgTeste::Responder({});
    // More additions than the table has room for: the count stops at MaxModulos and the surplus is
    // dropped without a message. Number 9 is taken, but outside master mode that is not checked.
    for (int i = 0; i < 40; ++i) IncModulo(9, "Mais  ", "T  ", "", 0);
    EXPECT_EQ(QtdModulos, MaxModulos);
    // The first entry after the 54 earlier ones; blanks at the end of the code are trimmed.
    EXPECT_EQ(ModuloDef[55].Codigo, "Mais");
    EXPECT_TRUE(MsgTeste::Registros().empty());
}

}  // namespace
