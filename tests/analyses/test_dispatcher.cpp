/*
 * Drives the measurement dispatcher from a saved tracing to the finished table of values. Tests
 * write landmarks in centimetres into an exam slot of the current patient, then either load it and
 * call the measuring functions directly or run MedirAnalise, often with a stub procedure in place
 * of the real one. The outcome is read from the globals they share: TraMedicao, the used and
 * missing landmark lists, the caught messages and the clipboard.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <array>
#include <cmath>

#include "analyses/measures/dispatcher.h"
#include "fixtures/tracing_builders.h"
#include "measures_fixture.h"

using namespace lumeno;

namespace {

// Landmark numbers of the sample lateral definitions.
constexpr int kS = 1, kN = 2, kB = 28, kA = 33;

class Despacho : public teste::MedicaoTeste {
protected:
    void SetUp() override {
        MedicaoTeste::SetUp();
        FrmEditavel = -1;
        // A known text, so a test can tell that nothing was copied.
        QGuiApplication::clipboard()->setText("intacto");
    }
    void TearDown() override {
        MedicaoTeste::TearDown();
        FlagMaster = 0;
        // The registered procedures outlive a test, so an empty one is set for each code to keep a
        // stub from running in the next test.
        for (const auto& l : TabelaDespacho()) SetProcMedicao(l.Codigo, {});
    }
    // Writes exam slot n of the current patient with the given landmarks (cm).
    void Tracado(int n, const std::vector<std::tuple<int, float, float>>& pts, int32_t data = 45000) {
        ASSERT_EQ(teste::GravarTracadoNumeros(n, pts, data), 0);
    }
    // Rounds to hundredths, but adds 0.555 where plain rounding adds 0.5, so a remainder from
    // 0.445 already goes up: 1.2346 becomes 123.46 + 0.555 = 124.015, hence 1.24 and not 1.23.
    static double Arred(double x) { return std::floor(x * 100 + 0.555) / 100; }
};

}  // namespace

TEST_F(Despacho, WorkedLateralFixtureMeasuresInMillimetres) {
    Tracado(1, {{kS, 3.00f, 12.00f}, {kN, 10.00f, 13.00f}, {kA, 9.80f, 7.00f}, {kB, 9.40f, 3.00f}});
    AnaTipoExame = 1;
    // Exam index 0 is read from slot 1. Loading also turns centimetres into millimetres, so 3.00
    // becomes 30.
    LerTraAnalise("L", 0);
    ASSERT_TRUE(TraMedicao.Lido);
    EXPECT_EQ(TraMedicao.DataExame, 45000);
    EXPECT_TRUE(TraMedicao.MesmoTipo);
    EXPECT_FLOAT_EQ(TraMedicao.PtX[kS], 30.0f);
    // The expected angle is worked out apart from the measuring code: the turn from the first
    // direction to the second, brought into the range above -180 up to 180. For N-S (-70, -10) and
    // N-A (-2, -60) it is -91.91 - (-171.87) = 79.96.
    auto ang = [](double ax, double ay, double bx, double by) {
        double d = std::atan2(by, bx) * 180 / M_PI - std::atan2(ay, ax) * 180 / M_PI;
        while (d > 180) d -= 360;
        while (d <= -180) d += 360;
        return Arred(d);
    };
    const double nsa = ang(30 - 100, 120 - 130, 98 - 100, 70 - 130);
    const double nsb = ang(30 - 100, 120 - 130, 94 - 100, 30 - 130);
    EXPECT_NEAR(MedAngRetas("N", "S", "N", "A"), nsa, 1e-4);
    EXPECT_NEAR(MedAngRetas("N", "S", "N", "B"), nsb, 1e-4);
    EXPECT_FLOAT_EQ(MedAngRetas("N", "S", "N", "A"), 79.96f);
    EXPECT_FLOAT_EQ(MedAngRetas("N", "S", "N", "B"), 78.44f);
    EXPECT_FLOAT_EQ(MedDistPts("S", "N"), 70.71f);

    // The same head mirrored in X: sizes stay the same but the turn is reversed, so the angles
    // change sign.
    Tracado(1, {{kS, 15 - 3.00f, 12.00f}, {kN, 15 - 10.00f, 13.00f}, {kA, 15 - 9.80f, 7.00f}, {kB, 15 - 9.40f, 3.00f}});
    LerTraAnalise("L", 0);
    EXPECT_FLOAT_EQ(MedAngRetas("N", "S", "N", "A"), -79.96f);
    EXPECT_FLOAT_EQ(MedAngRetas("N", "S", "N", "B"), -78.44f);
    EXPECT_TRUE(Mensagens().isEmpty());
}

TEST_F(Despacho, LoadingAnExam) {
    Tracado(1, {{kS, 12.34f, 3.0f}});
    LerTraAnalise("L", 0);
    EXPECT_NEAR(TraMedicao.PtX[kS], 123.4f, 1e-3);
    // Adds a derived landmark to the loaded tracing in memory only; the next load rebuilds the
    // list from the file and it is gone.
    CriarPtMedio("Med", "S", "N");
    const int comDerivado = TraMedicao.NumPts;
    LerTraAnalise("L", 0);
    EXPECT_EQ(TraMedicao.NumPts, comDerivado - 1) << "derived landmarks vanish at the next load";

    LerTraAnalise("L", 1);  // no tracing
    EXPECT_FALSE(TraMedicao.Lido);
    // -700000 is the date that stands for "no tracing". The coordinates are cleared too, so values
    // of the exam loaded before cannot leak into this one.
    EXPECT_EQ(TraMedicao.DataExame, -700000);
    EXPECT_EQ(TraMedicao.PtX[kS], 0);
    EXPECT_TRUE(Mensagens().contains("O Traçado Cefalométrico desta análise não existe."));

    // Without a frontal definition file the lateral codes are not kept for a frontal load.
    QFile::remove(DirProg + "ANAFRO-0.CAD");
    LerTraAnalise("F", 0);
    EXPECT_EQ(TraMedicao.NumPts, 0);
    MsgTeste::Registros().clear();
    EXPECT_EQ(LocIndPonto("S"), 0);
}

TEST_F(Despacho, SteinerCodesWithOnlyFourMarked) {
    Tracado(1, {{kS, 3.00f, 12.00f}, {kN, 10.00f, 13.00f}, {kA, 9.80f, 7.00f}, {kB, 9.40f, 3.00f}});
    AnaTipoExame = 1;
    LerTraAnalise("L", 0);
    AnaPtsFaltando.clear();
    AnaPtsUsados = "preset";
    // Looking up a code that is not marked adds it to the missing list, in the order asked and
    // parted by two blanks. 11 and 41 get no entry of their own, as 11v and 41v, which contain
    // them, are already listed.
    for (const char* c : {"N", "S", "A", "B", "11v", "Ais", "11", "41v", "41", "41i", "Pog", "16m", "46m", "Go", "Gn",
                          "46c", "Bpc"})
        LocIndPonto(c);
    EXPECT_EQ(AnaPtsFaltando, "11v  Ais  41v  41i  Pog  16m  46m  Go  Gn  46c  Bpc");
    // With an exam of another type loaded, a lookup must not add to the list of used landmarks.
    TraMedicao.MesmoTipo = false;
    AnaPtsUsados = "preset";
    LocIndPonto("S");
    EXPECT_EQ(AnaPtsUsados, "preset");
}

TEST_F(Despacho, TableOfCodesAndLetters) {
    const char* esperado[][2] = {
        {"3Molares", "L"}, {"ALEX", "L"}, {"Andrews", "L"}, {"CABRERA", "L"}, {"Arnett", "L"}, {"Borderli", ""},
        {"Bimler", "L"}, {"BimlerII", "L"}, {"CEEO", "L"}, {"Delmanto", "L"}, {"Jarabak", "L"}, {"HOMENETO", "L"},
        {"IBEO", "L"}, {"CENO", "L"}, {"MacNamar", "L"}, {"Moyers", "M"}, {"Bolton", "M"}, {"Profis", "L"},
        {"Rick-F07", "F"}, {"Rick-F18", "F"}, {"Rick-F15", "F"}, {"Rick-L11", "L"}, {"Rick-L15", "L"},
        {"Rick-L33", "L"}, {"Rick-Mod", "M"}, {"Sassouni", "L"}, {"Steiner", "L"}, {"TPi", "L"}, {"Tweed", "L"},
        {"UFPR", "L"}, {"UFPR-DDF", "L"}, {"UNESP", "L"}, {"USP", "L"}, {"USP-UNI", "L"}, {"FOB-USP", "L"},
        {"Tsuji", "L"}, {"WITS", "L"}, {"Wylie", "L"}, {"Nance", "M"}, {"Petrovic", "L"}, {"Carpal", "C"},
        {"Aereas", "L"}, {"Rocabado", "L"}, {"Schwarz", "L"}, {"Korkhaus", "M"}, {"Downs", "L"}, {"Trevisi", "L"},
        {"UNICAMP", "L"}, {"FACIAL-L", "L"}, {"FACIAL-F", "F"}, {"FAC-LS", "L"}, {"FAC-FS", "F"},
        {"PDRFAC", "FL"}, {"SORRISO", "S"}, {"VALIERI", "L"}, {"BR", "L"}, {"FONSECA", "L"},
        {"GVOINTER", "MLMLS"}, {"SAOS", "L"},
    };
    const auto& t = TabelaDespacho();
    // Order counts as well as content, so a new code goes at the same place in both tables. The
    // size is asserted first because the loop indexes the expected table by the dispatcher's
    // length.
    ASSERT_EQ(t.size(), std::size(esperado));
    for (size_t i = 0; i < t.size(); ++i) {
        EXPECT_EQ(t[i].Codigo, esperado[i][0]);
        EXPECT_EQ(t[i].Letras, esperado[i][1]);
    }
}

// There is no tracing, so a code that reaches its procedure gives the "does not exist" message.
// Silence therefore shows that a variant in case or with a trailing blank matched nothing.
TEST_F(Despacho, CodesCompareExactly) {
    TabValoresExame v{};
    for (const char* c : {"steiner", "STEINER", "Steiner ", ""}) {
        MedirAnalise(c, v, 0, 1);
        EXPECT_TRUE(Mensagens().isEmpty()) << c;
    }
    MedirAnalise("Steiner", v, 0, 1);
    EXPECT_EQ(Mensagens(), QStringList{"O Traçado Cefalométrico desta análise não existe."});
}

TEST_F(Despacho, PresetsByExamType) {
    TabValoresExame v{};
    const std::pair<int, const char*> casos[] = {{1, "001 065"}, {2, "004 003"}, {3, ""}, {4, ""}, {5, "011 012"}};
    for (auto [tipo, preset] : casos) {
        MedirAnalise("nenhum", v, 0, tipo);
        EXPECT_EQ(AnaPtsUsados, preset) << tipo;
    }
    // An exam type outside 1 to 5 leaves the list as it was.
    AnaPtsUsados = "x";
    MedirAnalise("nenhum", v, 0, 9);
    EXPECT_EQ(AnaPtsUsados, "x");

    Tracado(1, {{kS, 3, 12}, {kN, 10, 13}});
    // The stub asks for N and S twice. The preset for type 1 already holds 001, so only 002 is
    // added behind it.
    SetProcMedicao("Steiner", [](TabValoresExame& val, int e) {
        if (!CarregarTracado("L", e)) return;
        val[1][e] = MedDistPts("N", "S");
        val[2][e] = MedDistPts("S", "N");
    });
    MedirAnalise("Steiner", v, 0, 1);
    EXPECT_EQ(AnaPtsUsados, "001 065 002") << "each number once";
}

TEST_F(Despacho, ValueZeroAndRounding) {
    TabValoresExame v{};
    Tracado(1, {{kS, 3, 12}}, 45000);
    v[3][0] = 12.3456f;
    MedirAnalise("Steiner", v, 0, 1);
    // Value 0 of an exam holds its date, and the values from 1 on hold the measurements.
    EXPECT_EQ(v[0][0], 45000.0f);
    EXPECT_FLOAT_EQ(v[3][0], 12.35f) << "values the procedure did not write are rounded too";

    MedirAnalise("Steiner", v, 1, 1);  // exam 1 has no tracing
    EXPECT_EQ(v[0][1], -700000.0f);

    v[0][2] = 41000;
    // Leaves a loaded date of 45000 behind on purpose. Borderli loads no tracing, so exam 2 must
    // keep 41000 and not pick up that date.
    MedirAnalise("Steiner", v, 0, 1);  // loads 45000
    MedirAnalise("Borderli", v, 2, 1);
    EXPECT_EQ(v[0][2], 41000.0f) << "a run that loaded nothing keeps the date";
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(v[k][2], 0.0f);
    MedirAnalise("Desconhecido", v, 2, 1);
    EXPECT_EQ(v[0][2], 41000.0f);
}

TEST_F(Despacho, MissingLandmarksAreToldAtTheEnd) {
    Tracado(1, {{kS, 3, 12}});
    SetProcMedicao("Steiner", [](TabValoresExame& val, int e) {
        if (!CarregarTracado("L", e)) return;
        // Neither landmark is marked. The procedure still runs to its end, the value becomes
        // SemValor, and one message names both landmarks.
        val[1][e] = MedDistPts("Pog", "B");
    });
    TabValoresExame v{};
    MedirAnalise("Steiner", v, 0, 1);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas, (QStringList{"Os seguintes pontos não foram marcados.", "Pog  B"}));
    EXPECT_EQ(MsgTeste::Registros()[0].fig, "3");
    EXPECT_EQ(v[1][0], SemValor);
}

TEST_F(Despacho, MasterModeCopiesTheLandmarkList) {
    Tracado(1, {{kS, 3, 12}, {kN, 10, 13}});
    TabValoresExame v{};
    MedirAnalise("Steiner", v, 0, 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "intacto");
    FlagMaster = 1;
    MedirAnalise("Steiner", v, 0, 1);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("(L) Steiner   001")) << QGuiApplication::clipboard()->text().toStdString();
}

TEST_F(Despacho, WhichAnalysesAnExamCanShow) {
    Tracado(1, {{kS, 0.5f, 0.5f}, {kN, 1, 0}, {kA, 3, 3}});
    auto linha = [](const QString& cod, const QString& pts) {
        return QString("Título").leftJustified(30) + "  " + cod.leftJustified(8) + "  " + pts;
    };
    // S at (0.5, 0.5) counts as not marked while N at (1, 0) does, so a single zero coordinate is
    // accepted. An "@" code or a number past 250 is refused, and an empty landmark list is
    // accepted.
    EXPECT_TRUE(VerifPontosAnalise(1, linha("X", "002 033")));
    EXPECT_FALSE(VerifPontosAnalise(1, linha("X", "001 002")));
    EXPECT_FALSE(VerifPontosAnalise(1, linha("@X", "002")));
    EXPECT_TRUE(VerifPontosAnalise(1, linha("X", "")));
    EXPECT_FALSE(VerifPontosAnalise(1, linha("X", "002 251")));
    EXPECT_FALSE(VerifPontosAnalise(1, linha("GREULISH", "")));
    std::array<int16_t, 11> idades{};
    idades[7] = 130;
    ASSERT_EQ(GrvIdadeEsquelet(RCadPac, idades), 0);
    // This analysis depends on the stored skeletal ages, not on landmarks: exam 2 has no tracing,
    // yet it passes once the ages are saved. Its code is matched here without regard to case.
    EXPECT_TRUE(VerifPontosAnalise(2, linha("greulish", "001")));
}
