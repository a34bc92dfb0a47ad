// The exam builder of the worlds: an exam slot's pictures and tracing, and the sample
// patients' exams.
#include <QImage>

#include "tests/tracing/tracing_fixture.h"
#include "tools/world/analysis_tables.h"
#include "tools/world/tracing_world.h"
#include "tracing/workspace/exam_slots.h"

namespace lumeno::teste {
namespace {

class MundoExames : public PastaTemp {};

TEST_F(MundoExames, LandmarksByCode) {
    struct Caso {
        int tipo;
        const char* cod;
        int n;
    };
    const Caso casos[] = {{1, "S", 1}, {1, "N", 2}, {1, "Gn", 24}, {2, "11", 1}, {1, "XYZ", 0}, {6, "S", 0}};
    for (const Caso& c : casos) EXPECT_EQ(mundo::NumPontoAmostra(c.tipo, c.cod), c.n) << c.tipo << c.cod;
    TracadoExame t;
    EXPECT_TRUE(mundo::MarcarPonto(t, 1, "N", 13.0f, 14.5f));
    EXPECT_EQ(t.PtX[2], 13.0f);
    EXPECT_FALSE(mundo::MarcarPonto(t, 1, "XYZ", 1.0f, 1.0f));
}

TEST_F(MundoExames, SamplePatientHasEveryExamType) {
    ASSERT_TRUE(mundo::MontarExamesPaciente(DirDados, 7, 3, true));
    const QString p = DirDados + "TREE0/TREE7/00007";
    const QImage lat(p + "-A.JPG");
    EXPECT_EQ(lat.size(), QSize(525, 600)) << "A4 at 75 dpi";
    EXPECT_TRUE(QFile::exists(p + "!B.JPG"));
    TracadoExame t;
    ASSERT_TRUE(LerArqTra(p + "-A", t, {}).achado);
    int diretos = 0, marcados = 0;
    const auto& pontos = mundo::TabelaTipo(1).pontos;
    for (std::size_t i = 0; i < pontos.size(); ++i) {
        if (*pontos[i].ferramenta != '\0') continue;
        ++diretos;
        const float x = t.PtX[i + 1], y = t.PtY[i + 1];
        if (x > 1 && y > 1 && x < 525 * 2.54 / 75 && y < 600 * 2.54 / 75) ++marcados;
    }
    EXPECT_EQ(marcados, diretos) << "every landmark on the film";
    EXPECT_LT(t.PtX[mundo::NumPontoAmostra(1, "S")], t.PtX[mundo::NumPontoAmostra(1, "N")]) << "facing right";
    for (int tipo = 2; tipo <= 5; ++tipo) {
        const QString letra = LetraExame(IndExame(tipo, 1));
        EXPECT_TRUE(QFile::exists(p + "-" + letra + ".JPG")) << tipo;
        EXPECT_TRUE(QFile::exists(p + "-" + letra + ".TC6")) << tipo;
    }
    std::array<int16_t, 11> idades{};
    ASSERT_EQ(LerIdadeEsquelet(7, idades), 0);
    EXPECT_GT(idades[1], 0);

    ASSERT_TRUE(mundo::MontarExamesPaciente(DirDados, 8, 3, false));
    EXPECT_TRUE(QFile::exists(DirDados + "TREE0/TREE8/00008-A.TC6"));
    EXPECT_FALSE(QFile::exists(DirDados + "TREE0/TREE8/00008-B.TC6"));
}

}  // namespace
}  // namespace lumeno::teste
