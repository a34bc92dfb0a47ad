// A report naming two sound pictures at the program's pixel bound, of the forms whose decode
// costs the most, opened from the image record: both are read within the report's one budget and
// shown reduced to its bound. The 16-bit PNG is read with every core busy; the budget counts CPU,
// so the others are proven on a quiet machine.
#include <gtest/gtest.h>

#include <QFile>
#include <QTextDocument>
#include <QUrl>
#include <optional>

#include "base/msg.h"
#include "fchimg4_fixture.h"
#include "fixtures/imagens_som.h"
#include "platform/controle_texto.h"
#include "platform/limites_texto.h"
#include "tools/world/report_world.h"

namespace lumeno::teste {
namespace {

class LaudoImagemSom : public FchImg4Teste, public ::testing::WithParamInterface<FormaSom> {};

TEST_P(LaudoImagemSom, BothPicturesAreShownThe16BitPngWithEveryCoreBusy) {
    const QString origem = ArquivoImagemSom(GetParam());
    ASSERT_FALSE(origem.isEmpty());
    GravarJpg();
    const QString ext = QFileInfo(origem).suffix();
    const QString nomes[] = {"a." + ext, "b." + ext};
    for (const QString& n : nomes) ASSERT_TRUE(QFile::copy(origem, pasta_ + n));
    GravarTextoLaudo("<html><body><p>Laudo</p><img src=\"" + nomes[0].toUtf8() + "\"><img src=\"" + nomes[1].toUtf8() +
                     "\"></body></html>");
    MsgTeste::Limpar();
    std::optional<NucleosOcupados> ocupados;
    if (GetParam() == FormaSom::Png16Rgba) ocupados.emplace();
    bool visto = false;
    AbrirPeloRegistro([&](FchImg4& w) {
        w.Txt->grab();
        ocupados.reset();
        const int lado = int(MaxComprimentoTexto);
        for (const QString& n : nomes) {
            SCOPED_TRACE(n.toStdString());
            const QVariant v = w.Txt->document()->resource(QTextDocument::ImageResource, QUrl(n));
            EXPECT_EQ(v.value<QImage>().size(), QSize(lado, lado));
        }
        EXPECT_EQ(MsgTeste::Registros().size(), 0u);
        visto = true;
    });
    EXPECT_TRUE(visto);
}

INSTANTIATE_TEST_SUITE_P(NoLimite, LaudoImagemSom,
                         ::testing::Values(FormaSom::Png16Rgba, FormaSom::Png8RgbAdam7, FormaSom::Tiff16Deflate,
                                           FormaSom::JpegProgressivo, FormaSom::Tga32),
                         [](const auto& info) { return std::string(NomeFormaSom(info.param)); });

}  // namespace
}  // namespace lumeno::teste
