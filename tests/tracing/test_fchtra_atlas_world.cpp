// A sample-world patient's carpal exam in the tracing window: its analysis list and the
// atlas chosen from it.
#include "tests/tracing/fchtra_fixture.h"

#include "base/text.h"
#include "kit/control_helpers.h"
#include "tools/world/atlas_world.h"
#include "tracing/workspace/FchTra1.h"

namespace lumeno::teste {
namespace {

class AtlasMundo : public FchTraTeste {
protected:
    void SetUp() override {
        FchTraTeste::SetUp();
        ASSERT_TRUE(mundo::MontarExamesPaciente(dados_, 123, 9, true));
        ASSERT_TRUE(mundo::GravarAtlas(prog_));
        QFile::remove(prog_ + "FCHTRA.ULT");
    }
};

// Every carpal analysis is listed once the exam's landmarks are all marked; the age
// analysis is listed because the patient has a stored age.
TEST_F(AtlasMundo, TheCarpalExamListsEveryCarpalAnalysisAndOpensTheAtlasFromIt) {
    std::array<int16_t, 11> idades{};
    ASSERT_EQ(LerIdadeEsquelet(123, idades), 0);
    ASSERT_GT(idades[1], 0);
    QStringList lista, titulosAtlas;
    int16_t idadeAberta = -1;
    AbrirPeloMenu([&](FchTra& w) {
        w.OpRad[4]->click();
        for (int i = 0; i < w.CbAna->ListCount(); ++i) lista << w.CbAna->List(i);
        EXPECT_EQ(w.CbAna->Text(), "Carpal") << "the first of the list, which opens nothing";
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto& a = dynamic_cast<FchTra1&>(d);
            idadeAberta = ParmInt[1];
            titulosAtlas << a.PaTit->Caption();
            a.Ca->click();
        });
        w.CbAna->setFocus();
        QTest::keyClick(w.CbAna, Qt::Key_Down);
        EXPECT_EQ(w.CbAna->Text(), "Crescimento");
        EXPECT_TRUE(titulosAtlas.isEmpty());
        QTest::keyClick(w.CbAna, Qt::Key_Down);
        EXPECT_EQ(w.CbAna->Text(), "Greulish e Pyle");
        w.Ok->click();
    });
    EXPECT_EQ(lista, (QStringList{"Carpal", "Crescimento", "Greulish e Pyle"}));
    EXPECT_EQ(idadeAberta, idades[1]);
    // The girls' atlas, every 12 months: the picture nearest the stored age (the younger on a tie).
    const int perto = std::clamp((idades[1] + 5) / 12, 1, 18) * 12;
    EXPECT_EQ(titulosAtlas, QStringList{IdadeAtlas(perto)});
}

// Carpal landmarks left unmarked hide the analyses that draw them, never the age analysis.
TEST_F(AtlasMundo, UnmarkedCarpalLandmarksHideOnlyTheAnalysesThatNeedThem) {
    const QString tc6 = pasta_ + "00123-P";
    TracadoExame t;
    ASSERT_TRUE(LerArqTra(tc6, t, {}).achado);
    const int cap1 = mundo::NumPontoAmostra(4, "Cap1"), edr1 = mundo::NumPontoAmostra(4, "EDR1");
    const struct {
        const char* caso;
        std::vector<int> desmarcar;
        QStringList lista;
    } casos[] = {
        {"EDR1", {edr1}, {"Crescimento", "Greulish e Pyle"}},
        {"Cap1", {cap1}, {"Greulish e Pyle"}},
    };
    for (const auto& c : casos) {
        TracadoExame u = t;
        for (int k : c.desmarcar) u.PtX[k] = u.PtY[k] = 0.5f;
        ASSERT_EQ(GrvArqTra(tc6, u, {}), 0);
        QStringList lista;
        QFile::remove(prog_ + "FCHTRA.ULT");
        AbrirPeloMenu([&](FchTra& w) {
            ModalTeste::Enfileirar([](QDialog& d) { dynamic_cast<FchTra1&>(d).Ca->click(); });
            w.OpRad[4]->click();
            for (int i = 0; i < w.CbAna->ListCount(); ++i) lista << w.CbAna->List(i);
            w.Ok->click();
        });
        EXPECT_EQ(lista, c.lista) << c.caso;
        ModalTeste::Limpar();
    }
}

}  // namespace
}  // namespace lumeno::teste
