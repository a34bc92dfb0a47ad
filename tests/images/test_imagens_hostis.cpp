// Each hostile picture file as a patient's radiograph: the image record draws no thumbnail of
// it (the file is there, the picture damaged) and the image window opened on it holds no
// picture; neither asks anything nor takes long, and the next radiograph is read (by a new
// worker when the last one was stopped).
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>

#include "base/globals.h"
#include "base/msg.h"
#include "fixtures/miniaturas.h"
#include "fixtures/imagens_hostis.h"
#include "images/windows/FchImg.h"
#include "images/windows/FchImg2.h"
#include "kit/modal.h"
#include "patient12_fixture.h"
#include "platform/pictures/leitor_imagem.h"
#include "platform/pictures/picbuf.h"

namespace lumeno::teste {
namespace {

class RadiografiaHostil : public PacienteDozeTeste, public ::testing::WithParamInterface<ImagemHostil> {
protected:
    void SetUp() override {
        PacienteDozeTeste::SetUp();
        if (HasFatalFailure()) return;
        FrmEditavel = -1;
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK"});
    }
};

TEST_P(RadiografiaHostil, TheRecordDrawsNoThumbnailAndTheImageWindowOpensWithoutAPicture) {
    const ImagemHostil& h = GetParam();
    ASSERT_TRUE(EscreverImagemHostil(h, Arq(3, "JPG")));
    QImage boa(300, 200, QImage::Format_RGB32);
    boa.fill(Qt::gray);
    ASSERT_TRUE(boa.save(Arq(4, "JPG"), "JPEG"));
    FchImg f;
    f.show();
    QTest::mouseClick(f.Pic[3], Qt::LeftButton);
    ASSERT_TRUE(MiniaturasChegaram(f));
    EXPECT_EQ(f.Pic[3]->BackColor(), 0x808080);  // an image file is there
    EXPECT_FALSE(f.Pic[3]->TemFigura());
    bool aberta = false, comImagem = true;
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto* w = dynamic_cast<FchImg2*>(&d);
        ASSERT_NE(w, nullptr);
        aberta = true;
        comImagem = w->Foto0->HasImage() || w->Foto->HasImage();
        d.reject();
    });
    QTest::mouseDClick(f.Pic[3], Qt::LeftButton);
    EXPECT_TRUE(aberta);
    EXPECT_FALSE(comImagem);
    QTest::mouseClick(f.Pic[4], Qt::LeftButton);
    ASSERT_TRUE(MiniaturasChegaram(f));
    EXPECT_TRUE(f.Pic[4]->TemFigura());
    EXPECT_EQ(MsgTeste::Registros().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Hostis, RadiografiaHostil, ::testing::ValuesIn(ImagensDanificadas()),
                         [](const auto& info) { return std::string(info.param.caso); });

}  // namespace
}  // namespace lumeno::teste
