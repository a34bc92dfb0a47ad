// The record window beside another workstation: the patient held elsewhere, the values file
// held for a while and held past the bound. The values file is held by this test program in
// its child mode (CefChild.DISABLED_Workstation), the patient by tools/lock_helper.
#include "fchcef_fixture.h"

#include <QElapsedTimer>

#include "base/retry.h"
#include "cephrecord/data/analysis_list.h"
#include "fixtures/child_station.h"
#include "fixtures/lock_helper_client.h"

namespace lumeno::teste {
namespace {

// Sets a second process against the record window and checks what the window still allows. Each
// test has the other process take its lock and confirm it before Abrir opens the window and runs
// the checks passed to it. Segurar gives true once the child has answered "ok", so the values file
// is already held when the window first tries to read it. The child later answers "solto", which
// the tests read as the sign of the release.
class FchCefProcessos : public FchCefTeste {
protected:
    bool Segurar(EstacaoFilha& filha, int ms) {
        return filha.Iniciar("CefChild.DISABLED_Workstation", "LUMENO_CEF_", "segurar", dados_,
                             QString("STEINER.CEF %1").arg(ms)) &&
               filha.Linha() == "ok";
    }
};

TEST_F(FchCefProcessos, PatientHeldElsewhereIsConsultOnly) {
    // A second definition to change to.
    QString outro;
    for (const AnaliseListada& a : LerListaAnalises(1))
        if (a.TemPontos && a.Codigo.toUpper() != "STEINER" && outro.isEmpty()) outro = a.Codigo;
    ASSERT_FALSE(outro.isEmpty());
    // The definition is written over the one found, with OUTRA as its third line, so a values file
    // created by the change would be OUTRA.CEF, the name checked below.
    GravarBytes(prog_ + outro + ".CF0",
                GravarLinhasDef({outro, "Outra", "OUTRA", "VARS:  01", "LAYOUT:",
                                 Layout('V', {{3, "Um"}, {48, "@E"}, {52, "01"}}), "FINAL", "XXXFINALXXX"}));
    LockHelper outra;
    QString motivo;
    ASSERT_TRUE(outra.Iniciar(&motivo)) << motivo.toStdString();
    const int nr = NumeroDe(outra.Abrir("-", 1, DirRede + "ZUVID.LKD"));
    ASSERT_GT(nr, 0);
    ASSERT_EQ(outra.Travar(nr, kSlot), "ok");
    const QByteArray cef = Cef();
    MsgTeste::Responder({"OK"});
    Abrir([&](FchCef& f) {
        for (int t = 1; t <= 5; ++t) EXPECT_FALSE(f.OpRad[t]->isEnabled()) << t;
        for (CommandButton* b : f.Import) EXPECT_FALSE(b->isEnabled());
        ASSERT_GE(f.CbAna->ListCount(), 2);
        // Picks an entry other than the current one; choosing the same entry again would not test
        // a change of analysis.
        const int i = f.CbAna->ListIndex() == 0 ? 1 : 0;
        f.CbAna->SetListIndex(i);
        f.CbAna_Click();
        QTest::keyClick(&f, Qt::Key_Escape);
    });
    EXPECT_EQ(Cef(), cef);
    EXPECT_FALSE(QFile::exists(dados_ + "OUTRA.CEF"));
    EXPECT_TRUE(QFile::exists(prog_ + "FCHTRA.ULT")) << "the window's own choice is kept";
    outra.Comando("quit");
}

TEST_F(FchCefProcessos, ValuesFileHeldForAWhileIsReadAfterTheRelease) {
    // Steps of 50 keep the window trying for longer than the 400 ms hold; the next test uses 10 so
    // that it gives up before 1500 ms.
    SetPassoRetry(50);
    EstacaoFilha filha;
    ASSERT_TRUE(Segurar(filha, 400));
    QElapsedTimer t;
    t.start();
    Abrir([&](FchCef& f) {
        EXPECT_TRUE(f.Carregada());
        EXPECT_EQ(f.Est.ValoresExame[20][0], 7.5f);
        EXPECT_TRUE(f.Import[0]->isEnabled());
        f.Ok->click();
    });
    // 300 and not 400, because the hold began before the timer did: the child's answer comes
    // first.
    EXPECT_GE(t.elapsed(), 300);
    EXPECT_EQ(QtdMsgs(), 0u);
    EXPECT_EQ(filha.Linha(), "solto");
    filha.Terminar();
}

TEST_F(FchCefProcessos, ValuesFileHeldPastTheBoundShowsNothingAndWritesNothing) {
    SetPassoRetry(10);
    EstacaoFilha filha;
    ASSERT_TRUE(Segurar(filha, 1500));
    const QByteArray cef = Cef();
    MsgTeste::Responder({"OK", "OK"});
    Abrir([&](FchCef& f) {
        EXPECT_FALSE(f.Carregada());
        for (CommandButton* b : f.Import) EXPECT_FALSE(b->isEnabled());
        EXPECT_EQ(f.Est.ValoresExame[20][0], 0.0f) << "nothing read";
        EXPECT_TRUE(f.TbData[0]->Text().isEmpty());
        MsgTeste::Responder({"OK"});
        f.Import_Click(0);  // even reached, an unread record is never written back
        f.Ok->click();
    });
    ASSERT_GE(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0), (QStringList{"O arquivo [" + dados_ + "STEINER.CEF] está em uso",
                                      QString::fromUtf8("por outro utilitário ou outro usuário.")}));
    EXPECT_EQ(Fig(0), "6");
    // Reading "solto" waits for the release, so the bytes compared below are those left after both
    // sides have finished.
    EXPECT_EQ(filha.Linha(), "solto");
    filha.Terminar();
    EXPECT_EQ(Cef(), cef);
}

}  // namespace
}  // namespace lumeno::teste
