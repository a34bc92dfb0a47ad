// The sample world's image reports read back whole, with no warning.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/globals.h"
#include "base/msg.h"
#include "imagereport/data/laudo_arquivo.h"
#include "platform/controle_texto.h"
#include "register/data/patient_folders.h"
#include "tools/world/report_world.h"

namespace lumeno {
namespace {

// Builds three sample reports for patient 3 in a temporary folder, then loads each into the same
// report structure and text control to compare marks and wording. LerLaudo is given no folder, so
// the global DirDados points at the temporary one before anything is built and is put back at the
// end.
TEST(MundoLaudos, SampleReportsReadBackUndamaged) {
    QTemporaryDir tmp;
    const QString antigo = DirDados;
    DirDados = tmp.path() + "/";
    MsgTeste::Limpar();
    MsgTeste::Responder({});
    ASSERT_TRUE(mundo::MontarLaudos(GetDirPac(DirDados, 3), 3, 22, 21, 23));
    EstLaudo est;
    ControleTexto txt;

    LerLaudo(est, 3, 22, txt);
    ASSERT_EQ(est.NumRab, 8);
    // Marks count from 1, and this report holds one of each type from 1 to 8, in order.
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(est.Rabisco[i].tipo, i);
    EXPECT_EQ(est.Rabisco[8].numPontos, 4);
    EXPECT_EQ(est.Rabisco[3].texto, QString::fromUtf8("Lesão periapical"));
    EXPECT_TRUE(txt.Texto().startsWith(QString::fromUtf8("Laudo radiográfico\n")));
    EXPECT_EQ(txt.document()->blockCount(), 3);

    // Reusing est and txt shows that a load replaces the previous one: the count must drop from 8
    // to 2.
    LerLaudo(est, 3, 21, txt);
    ASSERT_EQ(est.NumRab, 2);
    EXPECT_EQ(est.Rabisco[1].tipo, SETA);
    EXPECT_EQ(est.Rabisco[1].X[1], 3.0f);
    EXPECT_EQ(est.Rabisco[1].Y[2], 7.2f);
    EXPECT_EQ(txt.Texto(), QString::fromUtf8("Laudo panorâmico\nSem alterações ósseas dignas de nota."));

    LerLaudo(est, 3, 23, txt);
    ASSERT_EQ(est.NumRab, 2);
    EXPECT_EQ(est.Rabisco[2].tipo, COTA);
    EXPECT_NEAR(est.Rabisco[1].X[1], 3.0f, 1e-5);
    EXPECT_EQ(txt.Texto(), QString::fromUtf8("Laudo periapical\nCanal obturado, sem lesão apical."));

    // The log was last cleared before building, so a message from the build or any of the three
    // reads fails here.
    EXPECT_TRUE(MsgTeste::Registros().empty());
    MsgTeste::Limpar();
    DirDados = antigo;
}

}  // namespace
}  // namespace lumeno
