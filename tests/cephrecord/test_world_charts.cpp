// The sample world's chart records: a sample patient's record window offers the growth and
// tooth-movement records, and their chart button opens the charts on the stored values.
#include "base/numbers.h"
#include "cephrecord/data/record_values.h"
#include "cephrecord/windows/FchCef1.h"
#include "cephrecord/windows/FchCef3.h"
#include "tests/cephrecord/world_fixture.h"
#include "tools/world/cephrecord_world.h"

namespace lumeno::teste {
namespace {

// Opens the records of a sample patient in the record window, checks the stored values and then
// presses the chart button. The chart is a modal dialog, so its checks are queued before the click
// and close it with Ok. A counter outside the callbacks proves that the dialog was really reached.
class MundoGraficos : public MundoFichaTeste {
protected:
    void SetUp() override {
        MundoFichaTeste::SetUp();
        Montar(3);
    }
};

TEST_F(MundoGraficos, GrowthRecordOpensTheMaturationChart) {
    int abertos = 0;
    NaFicha(4, "Crescimento", [&](FchCef& f) {
        EXPECT_EQ(f.Est.Def.CodCef, "CRESCIM");
        ASSERT_TRUE(f.FrGraf->Visible());
        EXPECT_FALSE(f.TbData[0]->Text().isEmpty()) << "the first exam is dated";
        int estagio = 0;
        for (int j = 1; j <= 17; ++j) {
            const float v = f.Est.ValoresExame[j][0];
            EXPECT_TRUE(v == 0.0f || v == 1.0f) << j;
            if (v == 1.0f) {
                // Marks must run from 1 without a gap, so estagio ends as the last stage present:
                // 1, 1, 1, 0 gives 3.
                EXPECT_EQ(estagio, j - 1) << "stages present from the first on";
                estagio = j;
            }
        }
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto* g = dynamic_cast<FchCef1*>(&d);
            ASSERT_NE(g, nullptr);
            ++abertos;
            EXPECT_EQ(g->Estagio, estagio);
            // The text is checked only when there is a stage; with none, just the number 0 is
            // compared.
            if (estagio > 0) EXPECT_TRUE(g->TxtEstagio.contains(':')) << g->TxtEstagio.toStdString();
            g->Ok->click();
        });
        f.Grafico->click();
    });
    // Without this count the test would pass even if no chart had opened.
    EXPECT_EQ(abertos, 1);
}

TEST_F(MundoGraficos, ToothMovementRecordOpensItsChart) {
    int abertos = 0;
    NaFicha(3, QString::fromUtf8("Movimentações Dentárias"), [&](FchCef& f) {
        EXPECT_EQ(f.Est.Def.CodCef, "MOVIMENT");
        ASSERT_TRUE(f.FrGraf->Visible());
        const float v8 = f.Est.ValoresExame[8][0];
        EXPECT_GE(v8, -3.0f);
        EXPECT_LE(v8, 3.0f);
        // Variables 21 to 24 have a lower bound only, unlike variable 8, which may be negative.
        for (int i = 21; i <= 24; ++i) EXPECT_GE(f.Est.ValoresExame[i][0], 3.0f) << i;
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto* g = dynamic_cast<FchCef3*>(&d);
            ASSERT_NE(g, nullptr);
            ++abertos;
            // The panel shows the size without the sign: -1.5 appears as 1.5.
            EXPECT_EQ(g->PaPro[8]->Caption(), Format(std::fabs(v8), "0.0"));
            for (int k = 1; k <= 10; ++k) EXPECT_FALSE(g->PaPro[k]->Caption().isEmpty()) << k;
            g->Ok->click();
        });
        f.Grafico->click();
    });
    EXPECT_EQ(abertos, 1);
}

}  // namespace
}  // namespace lumeno::teste
