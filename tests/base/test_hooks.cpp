// Edition checks and the empty hooks.
#include <gtest/gtest.h>

#include "base/globals.h"
#include "base/hooks.h"
#include "base/msg.h"
#include "cephrecord/windows/FchCef2_draw.h"

using namespace lumeno;

namespace {

// The code is matched in its exact case: "tz" does not count as "TZ".
TEST(Edicao, VerifEdicaoLooksForTheEditionCode) {
    CodEdicao = "TZ";
    for (const char* l : {"VL TZ PX", "VL TZ JC", "TZ"}) EXPECT_TRUE(VerifEdicao(l)) << l;
    for (const char* l : {"VL PX", "VL", "PX", "tz", ""}) EXPECT_FALSE(VerifEdicao(l)) << l;
    // An empty edition code has to be refused explicitly, since a plain substring search finds the
    // empty text in "VL TZ" and would answer true.
    CodEdicao.clear();
    EXPECT_FALSE(VerifEdicao("VL TZ"));
    CodEdicao = "TZ";
}

TEST(Edicao, VerifDisponivelTellsAndRefuses) {
    NomeProduto = "Lumeno";
    MsgTeste::Limpar();
    MsgTeste::Responder({"OK"});
    EXPECT_EQ(VerifDisponivel("O envio de emails", -1), 0);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas, QStringList{"O envio de emails não está disponível no Lumeno"});
    EXPECT_EQ(MsgTeste::Registros()[0].fig, "2");
    EXPECT_EQ(MsgTeste::Registros()[0].botoes, QStringList{"OK"});
    // With 0 as second argument the answer is still 0 but no message appears, so the count stays
    // at the one record of the first call.
    EXPECT_EQ(VerifDisponivel("O envio de emails", 0), 0);
    EXPECT_EQ(MsgTeste::Registros().size(), 1u);
    MsgTeste::Limpar();
}

TEST(Edicao, HooksDoNothing) {
    MsgTeste::Limpar();
    MsgTeste::Responder({});
    const QString antes = Resposta;
    // The two values differ, so a hook that wrote to either argument, or exchanged them, would
    // show up in the checks below.
    int16_t a = 3, b = 4;
    AjudaInit(nullptr);
    AjudaFim();
    AjudaForm(120);
    AjudaLocalizar();
    HookDirDados(-1);
    HookApagarArqsPac("/d/", 1, 1);
    HookApagarPac1(1, 2, "Z");
    HookApagarPac2(1, 1, 0);
    HookFchCadOrc(1, a, b);
    HookInitEditorTxt(nullptr);
    HookLoadGraficoVet();
    HookDrawGraficoVet(nullptr, 1, 0.5f, 0.5f, 0, 0);
    EXPECT_EQ(HookFchCadAtivar(7, 1), 0);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
    EXPECT_EQ(Resposta, antes);
    EXPECT_TRUE(MsgTeste::Registros().empty());
    MsgTeste::Limpar();
}

}  // namespace
