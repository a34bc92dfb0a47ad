// Each hostile picture file named by a patient's report (relatively, in the patient's folder):
// the report opened from the image record shows the missing picture in its place.
#include <gtest/gtest.h>

#include <QFile>
#include <QTextDocument>
#include <QUrl>

#include "base/msg.h"
#include "fchimg4_fixture.h"
#include "fixtures/imagens_hostis.h"
#include "platform/controle_texto.h"
#include "tools/world/report_world.h"

namespace lumeno::teste {
namespace {

class LaudoImagemHostil : public FchImg4Teste, public ::testing::WithParamInterface<ImagemHostil> {};

TEST_P(LaudoImagemHostil, TheReportShowsTheMissingPictureInItsPlace) {
    const ImagemHostil& h = GetParam();
    GravarJpg();
    ASSERT_TRUE(EscreverImagemHostil(h, pasta_ + h.nome));
    QFile f(Arq("LA6"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(mundo::BytesLA6(mundo::LaudoOitoTipos(),
                            "<html><body><p>Laudo</p><img src=\"" + h.nome.toUtf8() + "\"></body></html>"));
    f.close();
    MsgTeste::Limpar();
    bool vista = false;
    AbrirPeloRegistro([&](FchImg4& w) {
        w.Txt->grab();
        const QVariant v = w.Txt->document()->resource(QTextDocument::ImageResource, QUrl(h.nome));
        // The missing picture: one transparent pixel.
        EXPECT_EQ(v.value<QImage>().size(), QSize(1, 1));
        vista = true;
    });
    EXPECT_TRUE(vista);
    EXPECT_EQ(MsgTeste::Registros().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Hostis, LaudoImagemHostil, ::testing::ValuesIn(ImagensHostisRecusadas()),
                         [](const auto& info) { return std::string(info.param.caso); });

}  // namespace
}  // namespace lumeno::teste
