// Each hostile picture file named by a patient's report (relatively, in the patient's folder):
// the report opened from the image record shows the missing picture in its place, scrolls and
// prints, each costly picture stopped within the report's one budget.
#include <gtest/gtest.h>

#include <QFile>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QUrl>

#include "base/msg.h"
#include "fchimg4_fixture.h"
#include "fixtures/imagens_hostis.h"
#include "fixtures/pdf_output.h"
#include "fixtures/poppler.h"
#include "platform/controle_texto.h"
#include "platform/pictures/leitor_imagem.h"
#include "platform/printer.h"
#include "tools/world/report_world.h"

namespace lumeno::teste {
namespace {

class LaudoImagemHostil : public FchImg4Teste, public ::testing::WithParamInterface<ImagemHostil> {
protected:
    void SetUp() override {
        FchImg4Teste::SetUp();
    }
    void TearDown() override {
        SaidaPdf::Desligar();
        ImpressoraTeste::Restaurar();
        FchImg4Teste::TearDown();
    }
};

TEST_P(LaudoImagemHostil, TheReportShowsTheMissingPictureInItsPlace) {
    const ImagemHostil& h = GetParam();
    GravarJpg();
    ASSERT_TRUE(EscreverImagemHostil(h, pasta_ + h.nome));
    GravarTextoLaudo("<html><body><p>Laudo</p><img src=\"" + h.nome.toUtf8() + "\"></body></html>");
    MsgTeste::Limpar();
    SaidaPdf saida;
    ASSERT_TRUE(saida.Ligar());
    bool vista = false;
    AbrirPeloRegistro([&](FchImg4& w) {
        w.Txt->grab();
        const QVariant v = w.Txt->document()->resource(QTextDocument::ImageResource, QUrl(h.nome));
        // The missing picture: one transparent pixel.
        EXPECT_EQ(v.value<QImage>().size(), QSize(1, 1));
        QScrollBar* barra = w.Txt->verticalScrollBar();
        barra->setValue(barra->maximum());
        w.Txt->grab();
        EXPECT_EQ(MsgTeste::Registros().size(), 0u);
        MsgTeste::Responder({"Com Imagem"});
        QTest::mouseClick(w.Im, Qt::LeftButton);
        const QString pdf = saida.UltimoPdf();
        ASSERT_FALSE(pdf.isEmpty());
        EXPECT_NE(RodarPoppler("pdftotext", {pdf, "-"}).indexOf("Laudo"), -1);
        vista = true;
    });
    EXPECT_TRUE(vista);
}

INSTANTIATE_TEST_SUITE_P(Hostis, LaudoImagemHostil, ::testing::ValuesIn(ImagensDanificadas()),
                         [](const auto& info) { return std::string(info.param.caso); });

}  // namespace
}  // namespace lumeno::teste
