// The measurement procedures through MedirAnalise, on tracings written to disk, against the
// independent reference evaluator of the fixtures.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "analyses/geometry/def_lines.h"
#include "analyses/measures/dispatcher.h"
#include "fixtures/tracing_builders.h"
#include "measures_fixture.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

const QString kSemTracado = "O Traçado Cefalométrico desta análise não existe.";

class Medicoes : public MedicaoTeste {
protected:
    // Every type's tracing of the exam, from the builders with the codes unmarked, dated 45000.
    // Given dates by letter, a type they leave out gets no tracing.
    TracadosRef Gravar(int exame, const QStringList& desmarcar = {}, const std::map<QChar, int32_t>& datas = {}) {
        TracadosRef t;
        for (int tipo : {1, 2, 3, 5}) {
            const QChar letra = QChar(kLetrasTipoExame[tipo - 1]);
            auto d = datas.find(letra);
            if (!datas.empty() && d == datas.end()) {
                t[letra] = {false, TracadoTeste(tipo)};
                continue;
            }
            const PontosTeste pts = Desmarcar(TracadoTeste(tipo), desmarcar);
            EXPECT_EQ(GravarTracadoTeste(tipo, exame, pts, d == datas.end() ? 45000 : d->second), 0);
            t[letra] = {true, pts};
        }
        return t;
    }
    static void OutrosIntactos(const TabValoresExame& v, int exame) {
        for (int k = 0; k <= 99; ++k)
            for (int e = 0; e < 5; ++e)
                if (e != exame) ASSERT_EQ(v[k][e], kOutros) << k << " of exam " << e;
    }
};

}  // namespace

// The test tracings: every landmark of the sample definitions, marked, at its own place in
// whole hundredths of a cm.
TEST_F(Medicoes, TestTracingsCoverTheDefinitions) {
    for (int tipo : {1, 2, 3, 4, 5}) {
        const PontosTeste& pts = TracadoTeste(tipo);
        EXPECT_EQ(pts.size(), static_cast<size_t>(CodigosDefinicao(tipo).size())) << tipo;
        std::set<std::pair<long, long>> lugares;
        for (const QString& cod : CodigosDefinicao(tipo)) {
            ASSERT_TRUE(pts.count(cod)) << tipo << " " << cod.toStdString();
            const QPointF p = pts.at(cod);
            const long x = std::lround(p.x() * 100), y = std::lround(p.y() * 100);
            EXPECT_NEAR(p.x() * 100, x, 1e-6);
            EXPECT_NEAR(p.y() * 100, y, 1e-6);
            EXPECT_TRUE(x > 100 || y > 100) << cod.toStdString();
            EXPECT_TRUE(lugares.insert({x, y}).second) << "two landmarks at " << x << "," << y;
        }
    }
}

// Every code writes exactly its own value numbers and the date, each equal to the reference.
TEST_F(Medicoes, EachCodeWritesItsValuesAsTheReference) {
    const std::pair<const char*, size_t> contagens[] = {
        {"Korkhaus", 4},  {"Bolton", 4},    {"Moyers", 5},   {"Nance", 4},    {"GVOINTER", 21},
        {"Rick-L11", 14}, {"Rick-L15", 19}, {"Rick-L33", 33}, {"Rick-F07", 7}, {"Rick-F18", 18},
        {"Rick-F15", 15}, {"Rick-Mod", 12}, {"FACIAL-L", 26}, {"FAC-LS", 15},  {"FACIAL-F", 20},
        {"FAC-FS", 12},   {"PDRFAC", 16},   {"SORRISO", 7},  {"Arnett", 13},  {"Aereas", 6},
        {"SAOS", 14},     {"UFPR", 17},     {"UFPR-DDF", 25}, {"USP", 39},     {"USP-UNI", 18},
        {"FOB-USP", 12},
    };
    for (auto [c, n] : contagens) ASSERT_TRUE(CodigosReferencia().contains(c)) << c;
    const TracadosRef tracados = Gravar(2);
    for (auto [c, n] : contagens) {
        const QString cod = c;
        TabValoresExame v = Preenchidos(2);
        MsgTeste::Registros().clear();
        MedirAnalise(cod, v, 2, TipoDe(cod));
        const ResultadoRef r = AvaliarAnalise(cod, tracados);
        EXPECT_EQ(Escritos(v, 2).size(), n) << c;
        EXPECT_EQ(Escritos(v, 2), Chaves(r)) << c;
        EXPECT_EQ(v[0][2], 45000.0f) << c;
        ConferirReferencia(v, 2, r, cod);
        OutrosIntactos(v, 2);
        EXPECT_TRUE(Mensagens().isEmpty()) << c << ": " << Mensagens().join(" | ").toStdString();
        EXPECT_TRUE(r.faltando.isEmpty() && r.mensagens.isEmpty()) << c;
    }
}

// Values figured by hand from the worked landmarks.
TEST_F(Medicoes, HandValues) {
    Gravar(0);
    const std::tuple<const char*, int, double> casos[] = {
        {"UFPR", 2, 87.51},     {"UFPR", 6, -5.00},     {"UFPR", 8, -2.00},    {"UFPR", 12, 132.27},
        {"UFPR", 15, 75.00},    {"UFPR", 16, 110.00},   {"USP", 18, 12.50},    {"UFPR-DDF", 24, 18.00},
        {"FACIAL-L", 5, 74.00}, {"FACIAL-L", 6, 69.00}, {"FACIAL-L", 7, 1.00}, {"Aereas", 1, 13.00},
        {"Aereas", 2, 15.00},   {"Aereas", 6, 66.87},   {"FACIAL-F", 1, 36.00}, {"FACIAL-F", 2, 30.00},
        {"FACIAL-F", 3, 30.00}, {"FACIAL-F", 7, 30.00}, {"Rick-F18", 12, 2.00}, {"SORRISO", 2, 34.00},
        {"SORRISO", 3, 34.00},  {"GVOINTER", 45, -1.00}, {"Bolton", 51, 92.00}, {"Bolton", 52, 87.00},
        {"Bolton", 61, 45.00},  {"Bolton", 62, 37.00},  {"Moyers", 1, 23.00},  {"Moyers", 9, 30.00},
        {"GVOINTER", 8, 2.3},   {"GVOINTER", 9, 1},     {"Korkhaus", 1, 30.00}, {"Korkhaus", 2, 36.00},
        {"Korkhaus", 3, 48.00}, {"Korkhaus", 4, 20.00}, {"Nance", 3, 45.00},   {"Nance", 4, 43.50},
        {"Nance", 5, 45.00},    {"GVOINTER", 23, 1.50}, {"GVOINTER", 24, 1.50},
    };
    for (auto [cod, k, esperado] : casos) {
        TabValoresExame v{};
        MedirAnalise(cod, v, 0, TipoDe(cod));
        EXPECT_NEAR(v[k][0], esperado, 1e-4) << cod << " value " << k;
    }
}

// The two sides of the 0.772 ratio of the six front teeth, through the model tracing.
TEST_F(Medicoes, FrontTeethRatio) {
    struct Caso {
        double sup3, inf3;  // widths of the canines (cm) giving the six-teeth sums
        float excesso, lado;
    };
    // Sums 46 / 36: the lower teeth are larger by 0.5; 48 / 36: the upper ones by 1.4.
    for (const Caso c : {Caso{0.80, 0.65, 0.5f, 1}, Caso{0.90, 0.65, 1.4f, 2}}) {
        PontosTeste pts = TracadoModelo();
        pts["M3sd"] = pts["D3sd"] + QPointF(c.sup3, 0);
        pts["D3se"] = pts["M3se"] + QPointF(c.sup3, 0);
        pts["M3id"] = pts["D3id"] + QPointF(c.inf3, 0);
        pts["D3ie"] = pts["M3ie"] + QPointF(c.inf3, 0);
        ASSERT_EQ(GravarTracadoTeste(3, 0, pts, 45000), 0);
        TabValoresExame v{};
        MedirAnalise("GVOINTER", v, 0, 3);
        EXPECT_FLOAT_EQ(v[8][0], c.excesso);
        EXPECT_EQ(v[9][0], c.lado);
    }
}

// One landmark unmarked: exactly the rows that use it lose their value, never a number made
// from the marker, and the landmark is listed once at the end.
TEST_F(Medicoes, UnmarkedLandmarkGivesNoValue) {
    struct Caso {
        const char* cod;
        QStringList desmarcar;
        std::set<int> semValor;
        QString lista;
    };
    const Caso casos[] = {
        {"UFPR", {"Pog"}, {2, 6, 7, 9, 10}, "Pog"},
        {"Rick-Mod", {"M6sd"}, {2, 3, 11, 12}, "M6sd"},
        {"Rick-Mod", {"C33", "DV16"}, {6, 11}, "DV16  C33"},
        {"Rick-F18", {"Zse"}, {6, 8, 12, 13, 15}, "Zse"},
        {"Rick-L33", {"13"}, {2}, "13"},
        {"FACIAL-L", {"Li"}, {8, 10, 15, 21}, "Li"},
        {"FACIAL-F", {"Lnd"}, {1, 7}, "Lnd"},
        {"Aereas", {"Enp"}, {1, 2, 6}, "Enp  Pto2"},
        {"Korkhaus", {"V11"}, {4}, "V11"},
        {"Bolton", {"D6sd"}, {51}, "D6sd"},
        {"GVOINTER", {"D3sd"}, {8, 9}, "D3sd"},
        {"Nance", {"AII"}, {3, 5}, "AII"},
        {"GVOINTER", {"AII"}, {23, 24}, "AII"},
    };
    for (const Caso& c : casos) {
        const QString cod = c.cod;
        const TracadosRef tracados = Gravar(1, c.desmarcar);
        TabValoresExame v = Preenchidos(1);
        MsgTeste::Registros().clear();
        MedirAnalise(cod, v, 1, TipoDe(cod));
        const ResultadoRef r = AvaliarAnalise(cod, tracados);
        std::set<int> semValor;
        for (int k : Escritos(v, 1))
            if (v[k][1] == SemValor) semValor.insert(k);
        const std::string onde = cod.toStdString() + " " + c.desmarcar.join(",").toStdString();
        EXPECT_EQ(semValor, c.semValor) << onde;
        EXPECT_EQ(Escritos(v, 1), Chaves(r)) << onde;
        ConferirReferencia(v, 1, r, cod);
        ASSERT_FALSE(MsgTeste::Registros().empty()) << onde;
        const MsgRegistro& fim = MsgTeste::Registros().back();
        EXPECT_EQ(fim.linhas, (QStringList{kFaltam, c.lista})) << onde;
        EXPECT_EQ(fim.fig, "3");
        EXPECT_EQ(r.faltando, c.lista) << onde;
    }
    // The rows told by hand: the "Ls" angle stands in for the unmarked lip.
    const TracadosRef tracados = Gravar(1, {"Li"});
    TabValoresExame v{};
    MedirAnalise("FACIAL-L", v, 1, 1);
    EXPECT_FLOAT_EQ(v[24][1], 81.47f);
}

// The polygon landmarks the airway area misses are told by the area routine as well.
TEST_F(Medicoes, AirwayAreaTellsTheMissingVertices) {
    Gravar(0, {"Enp"});
    TabValoresExame v{};
    MedirAnalise("Aereas", v, 0, 1);
    EXPECT_EQ(Mensagens(), (QStringList{"Ponto Pto2 inexistente", "Ponto Enp inexistente", kFaltam + " / Enp  Pto2"}));
}

// Which tracings a run finds decides what it writes and the exam's date.
TEST_F(Medicoes, SeveralTracings) {
    const std::map<QChar, int32_t> todas = {{'M', 45000}, {'L', 45010}, {'S', 45020}, {'F', 45030}};
    struct Caso {
        const char* cod;
        QString sem;             // the letter without a tracing, "" for all present
        std::set<int> escritos;  // empty: every value of the reference
        float data;
    };
    std::set<int> pdr19, gvoSemSorriso = {8, 9, 10, 11, 12, 13, 14, 15, 16, 18, 23, 24, 25, 26};
    for (int k = 1; k <= 9; ++k) pdr19.insert(k);
    for (int k = 39; k <= 44; ++k) gvoSemSorriso.insert(k);
    const Caso casos[] = {
        {"GVOINTER", "", {}, 45020},
        {"GVOINTER", "L", {8, 9}, 45000},
        {"GVOINTER", "S", gvoSemSorriso, 45010},
        {"PDRFAC", "L", pdr19, 45030},
        {"Korkhaus", "M", {}, -700000},
    };
    for (const Caso& c : casos) {
        std::map<QChar, int32_t> datas = todas;
        if (!c.sem.isEmpty()) datas.erase(c.sem[0]);
        QDir(DirDados).removeRecursively();
        QDir().mkpath(DirDados);
        const TracadosRef tracados = Gravar(3, {}, datas);
        TabValoresExame v = Preenchidos(3);
        MsgTeste::Registros().clear();
        MedirAnalise(c.cod, v, 3, TipoDe(c.cod));
        const ResultadoRef r = AvaliarAnalise(c.cod, tracados);
        const std::string onde = std::string(c.cod) + " without " + c.sem.toStdString();
        EXPECT_EQ(v[0][3], c.data) << onde;
        if (!c.escritos.empty()) EXPECT_EQ(Escritos(v, 3), c.escritos) << onde;
        EXPECT_EQ(Escritos(v, 3), Chaves(r)) << onde;
        ConferirReferencia(v, 3, r, c.cod);
        EXPECT_EQ(Mensagens(), c.sem.isEmpty() ? QStringList{} : QStringList{kSemTracado}) << onde;
    }
}

// SAOS measures even without its tracing: every landmark it looks up is unmarked.
TEST_F(Medicoes, AirwayWithoutItsTracingStillMeasures) {
    TabValoresExame v = Preenchidos(0);
    MedirAnalise("SAOS", v, 0, 1);
    const ResultadoRef r = AvaliarAnalise("SAOS", {{'L', {false, TracadoLateral()}}});
    for (int k = 1; k <= 14; ++k) EXPECT_EQ(v[k][0], SemValor) << k;
    EXPECT_EQ(Escritos(v, 0).size(), 14u);
    EXPECT_EQ(v[0][0], -700000.0f);
    ASSERT_EQ(MsgTeste::Registros().size(), 2u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas, QStringList{kSemTracado});
    EXPECT_EQ(MsgTeste::Registros()[1].linhas, (QStringList{kFaltam, r.faltando}));
    EXPECT_TRUE(r.faltando.startsWith("S  N  Ena  Enp  GoC  Me")) << r.faltando.toStdString();
}

// A definition that already holds a derived code: the measures use its landmark.
TEST_F(Medicoes, DerivedCodeAlreadyDefined) {
    QStringList linhas = mundo::LinhasDefinicao(3);
    const int vazia = static_cast<int>(linhas.indexOf(QString()));
    ASSERT_GT(vazia, 0);
    QString nova = linhas[vazia - 1];
    nova.replace(0, 3, QString::number(vazia + 1).rightJustified(3));
    nova.replace(24, 5, QString("M6s").leftJustified(5));
    linhas.insert(vazia, nova);
    const QByteArray bytes = GravarLinhasDef(linhas);
    QFile f(DirProg + "ANAMOD-0.CAD");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
    f.close();

    PontosTeste pts = TracadoModelo();
    pts["M6s"] = QPointF(10.40, 8.60);
    QStringList codigos = CodigosDefinicao(3);
    codigos << "M6s";
    ASSERT_EQ(GravarTracadoTeste(3, 0, pts, 45000, codigos), 0);
    TabValoresExame v = Preenchidos(0);
    MedirAnalise("Rick-Mod", v, 0, 3);
    ASSERT_FALSE(MsgTeste::Registros().empty());
    EXPECT_EQ(MsgTeste::Registros()[0].linhas,
              (QStringList{"O Ponto [M6s] já existe.", "Escolha um outro nome para criar na Sub NovoPonto()"}));
    EXPECT_EQ(MsgTeste::Registros()[0].fig, "2");
    EXPECT_EQ(MsgTeste::Registros().size(), 1u);

    const ResultadoRef r = AvaliarAnalise("Rick-Mod", {{'M', {true, pts}}});
    ConferirReferencia(v, 0, r, "Rick-Mod");
    const ResultadoRef semDefinido = AvaliarAnalise("Rick-Mod", {{'M', {true, TracadoModelo()}}});
    for (int k : {2, 3, 11, 12}) EXPECT_NE(r.valores.at(k), semDefinido.valores.at(k)) << k;
}
