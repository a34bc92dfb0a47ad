// The exam builder of the worlds: an exam slot's pictures and tracing, and the sample
// patients' exams.
#include <QImage>

#include "base/file_access.h"
#include "tests/tracing/tracing_fixture.h"
#include "tools/world/analysis_tables.h"
#include "tools/world/tracing_world.h"
#include "tracing/files/exam_slots.h"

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

// The sample lateral exam carries free lines and placed templates, so those layers show on
// the sample data: the lines run through their landmarks and the templates sit on theirs,
// turned by a true rotation, all on the film; read back and written again by the program's
// own codecs, both files keep their bytes.
TEST_F(MundoExames, SampleLateralHasFreeLinesAndPlacedTemplatesOnTheFilm) {
    ASSERT_TRUE(mundo::MontarExamesPaciente(DirDados, 7, 3, true));
    TabelaEstruturas tab;
    mundo::ModelosLateraisAmostra(tab);
    const QStringList nomes = NomesEstruturas(tab);
    const double largFilme = 525 * 2.54 / 75, altFilme = 600 * 2.54 / 75;
    auto noFilme = [&](float x, float y) { return x > 1 && y > 1 && x < largFilme && y < altFilme; };
    for (const char* base : {"TREE0/TREE7/00007-A", "TREE0/TREE7/00007-B"}) {
        SCOPED_TRACE(base);
        TracadoExame t;
        ASSERT_TRUE(LerArqTra(DirDados + base, t, nomes).achado);
        const std::vector<std::vector<const char*>> linhas = {
            {"Gl'", "N'", "Prn", "Sn", "Ls", "Stm", "Li", "B'", "Pog'", "Me'"},
            {"Pog", "Me", "Go", "Ar", "Co"},
            {"Enp", "Ena", "A", "Ais"}};
        ASSERT_EQ(t.NumLinhas, 3);
        for (int i = 1; i <= 3; ++i) {
            const auto& cods = linhas[i - 1];
            ASSERT_EQ(t.NumPtsLinha[i], static_cast<int16_t>(cods.size())) << "line " << i;
            for (std::size_t k = 0; k < cods.size(); ++k) {
                const int p = mundo::NumPontoAmostra(1, cods[k]);
                ASSERT_GT(p, 0) << cods[k];
                EXPECT_EQ(t.LinhaX[i][k + 1], t.PtX[p]) << "line " << i << " " << cods[k];
                EXPECT_EQ(t.LinhaY[i][k + 1], t.PtY[p]) << "line " << i << " " << cods[k];
                EXPECT_TRUE(noFilme(t.PtX[p], t.PtY[p])) << cods[k];
            }
        }
        struct Modelo {
            int n;
            const char* cod;
        };
        for (const Modelo& m : {Modelo{1, "S"}, Modelo{2, "11"}, Modelo{3, "41i"}, Modelo{4, "16m"}}) {
            const EstrutPosic& e = t.Estrut[m.n];
            const int p = mundo::NumPontoAmostra(1, m.cod);
            EXPECT_EQ(e.X, t.PtX[p]) << m.cod;
            EXPECT_EQ(e.Y, t.PtY[p]) << m.cod;
            EXPECT_NEAR(e.Cos * e.Cos + e.Sen * e.Sen, 1.0, 1e-5) << m.cod;
            // Every point of the placed template's outline lands on the film.
            for (int j = 1; j <= tab.NumCurvas[m.n]; ++j)
                for (int k = 1; k <= tab.NumPontos[m.n][j]; ++k) {
                    const float px = tab.PtX[m.n][j][k], py = tab.PtY[m.n][j][k];
                    EXPECT_TRUE(noFilme(e.X + px * e.Cos + py * e.Sen, e.Y + py * e.Cos - px * e.Sen)) << m.cod;
                }
        }
        EXPECT_EQ(ContEstruturas(t.Estrut), 4);
        // The incisors' roots point away from the occlusal plane: upper up, lower down.
        EXPECT_GT(t.Estrut[2].Cos, 0.5f);
        EXPECT_LT(t.Estrut[2].Sen, 0.0f);
        EXPECT_GT(t.Estrut[3].Cos, 0.5f);
        // Each incisor template sits on its incisal edge ("11", "41i") and its root ends on
        // the apex landmark ("Ais", "41") within 2 mm.
        struct Apice {
            int n;
            const char* cod;
        };
        for (const Apice& a : {Apice{2, "Ais"}, Apice{3, "41"}}) {
            const EstrutPosic& e = t.Estrut[a.n];
            const float px = tab.AlcaX[a.n], py = tab.AlcaY[a.n];
            const int p = mundo::NumPontoAmostra(1, a.cod);
            EXPECT_NEAR(e.X + px * e.Cos + py * e.Sen, t.PtX[p], 0.2) << a.cod;
            EXPECT_NEAR(e.Y + py * e.Cos - px * e.Sen, t.PtY[p], 0.2) << a.cod;
        }
        QByteArray tc6, dan;
        ASSERT_EQ(LerArqInteiro(DirDados + base + ".TC6", tc6), Leitura::Lida);
        ASSERT_EQ(LerArqInteiro(DirDados + base + ".DAN", dan), Leitura::Lida);
        EXPECT_EQ(MontarTc6(t, nomes), tc6);
        EXPECT_EQ(MontarDan(t), dan);
    }
}

}  // namespace
}  // namespace lumeno::teste
