// Radiographs whose decoding would cost a decoder many seconds: the picture worker stops at its
// CPU budget and they show as damaged pictures in the record and the image window, which open
// and answer; the next radiograph is read by a new worker.
#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

#include "base/globals.h"
#include "fixtures/file_bytes.h"
#include "fixtures/jpeg_files.h"
#include "images/windows/FchImg.h"
#include "images/windows/FchImg2.h"
#include "kit/modal.h"
#include "patient12_fixture.h"
#include "platform/leitor_imagem.h"
#include "platform/picbuf.h"

namespace lumeno::teste {
namespace {

class ImagemHostilTeste : public PacienteDozeTeste {
protected:
    void SetUp() override {
        PacienteDozeTeste::SetUp();
        if (HasFatalFailure()) return;
        NomePac = "MARIA DA SILVA";
        FrmEditavel = -1;
        ModalTeste::FecharSemAcao(true);
        // The budget shortened so the test spends a fraction of a second on each.
        OrcamentoImagemTesteMs = 300;
    }
    void TearDown() override {
        OrcamentoImagemTesteMs = 0;
        ModalTeste::FecharSemAcao(false);
        PacienteDozeTeste::TearDown();
    }
};

TEST_F(ImagemHostilTeste, AJpegOfManyEmptyScansIsADamagedRadiographInTheRecordAndTheWindow) {
    for (const bool aritmetico : {false, true}) {
        GravarBytes(Arq(3, "JPG"), JpegDeVarreduras(aritmetico, 50000, 2048));
        QImage boa(300, 200, QImage::Format_RGB32);
        boa.fill(Qt::gray);
        ASSERT_TRUE(boa.save(Arq(4, "JPG"), "JPEG"));
        FchImg ficha;
        ficha.show();
        QTest::mouseClick(ficha.Pic[3], Qt::LeftButton);
        EXPECT_FALSE(ficha.Pic[3]->TemFigura()) << aritmetico;
        QTest::mouseClick(ficha.Pic[4], Qt::LeftButton);
        EXPECT_TRUE(ficha.Pic[4]->TemFigura()) << "the next radiograph gets a new worker";
        QTest::mouseClick(ficha.Pic[3], Qt::LeftButton);
        bool visto = false;
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto& w = dynamic_cast<FchImg2&>(d);
            visto = true;
            EXPECT_FALSE(w.Foto0->HasImage());
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        ficha.Editar_Click();
        EXPECT_TRUE(visto);
    }
}

}  // namespace
}  // namespace lumeno::teste
