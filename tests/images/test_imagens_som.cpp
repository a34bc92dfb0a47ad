// Sound pictures at the program's pixel bound, of the forms whose decode costs the most, as a
// patient's radiograph: the image record draws its thumbnail (clicked and by "show all") and the
// image window opens on the whole picture. The costliest form's thumbnail and window are read
// with every core busy; the budget counts CPU, so the others are proven on a quiet machine.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QTest>
#include <optional>

#include "base/globals.h"
#include "base/msg.h"
#include "fixtures/miniaturas.h"
#include "fixtures/imagens_som.h"
#include "images/windows/FchImg.h"
#include "images/windows/FchImg2.h"
#include "kit/modal.h"
#include "patient12_fixture.h"
#include "platform/pictures/picbuf.h"

namespace lumeno::teste {
namespace {

class RadiografiaSom : public PacienteDozeTeste, public ::testing::WithParamInterface<FormaSom> {
protected:
    void SetUp() override {
        PacienteDozeTeste::SetUp();
        if (HasFatalFailure()) return;
        FrmEditavel = -1;
        MsgTeste::Limpar();
    }
};

TEST_P(RadiografiaSom, ItsThumbnailIsDrawnAndTheImageWindowHoldsItTheCostliestWithEveryCoreBusy) {
    const QString origem = ArquivoImagemSom(GetParam());
    ASSERT_FALSE(origem.isEmpty());
    ASSERT_TRUE(QFile::copy(origem, Arq(3, "JPG")));
    const bool carga = GetParam() == FormaSom::Png16RgbaAdam7;
    std::optional<NucleosOcupados> ocupados;
    FchImg f;
    f.show();
    if (carga) ocupados.emplace();
    QTest::mouseClick(f.Pic[3], Qt::LeftButton);
    ASSERT_TRUE(MiniaturasChegaram(f));
    ocupados.reset();
    EXPECT_TRUE(f.Pic[3]->TemFigura());
    f.Pic[3]->SetFigura(QImage());
    f.VerTodos_Click();
    ASSERT_TRUE(MiniaturasChegaram(f));
    EXPECT_TRUE(f.Pic[3]->TemFigura());
    bool aberta = false;
    QSize tamanho;
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto* w = dynamic_cast<FchImg2*>(&d);
        ASSERT_NE(w, nullptr);
        aberta = true;
        tamanho = w->Foto0->HasImage() ? QSize(w->Foto0->Width(), w->Foto0->Height()) : QSize();
        d.reject();
    });
    if (carga) ocupados.emplace();
    QTest::mouseDClick(f.Pic[3], Qt::LeftButton);
    ocupados.reset();
    EXPECT_TRUE(aberta);
    EXPECT_EQ(tamanho, QSize(kLadoImagemSom, kLadoImagemSom));
    EXPECT_EQ(MsgTeste::Registros().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(NoLimite, RadiografiaSom,
                         ::testing::Values(FormaSom::Png16RgbaAdam7, FormaSom::Png8Rgb, FormaSom::Tiff16Deflate,
                                           FormaSom::JpegProgressivo, FormaSom::Tga32),
                         [](const auto& info) { return std::string(NomeFormaSom(info.param)); });

}  // namespace
}  // namespace lumeno::teste
