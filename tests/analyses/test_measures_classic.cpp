// The classic lateral analyses, the school analyses and the hand-wrist analysis through
// MedirAnalise, on tracings written to disk and a patient register, against the independent
// reference evaluator of the fixtures.
#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>
#include <set>

#include "analyses/measures/dispatcher.h"
#include "analyses/measures/fonseca_norm.h"
#include "analyses/measures/measures.h"
#include "base/dates.h"
#include "fixtures/tracing_builders.h"
#include "measures_fixture.h"
#include "tools/world/register_world.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

constexpr int32_t kNascimento = 36996;  // 15 Apr 2001
constexpr int32_t kExame = 45000;       // 15 Mar 2023
const QString kSemNascimento = "Está faltando a data de nascimento deste paciente na Ficha de Cadastro.";
const QString kSemDataExame = "Digite uma data válida para este exame no Traçado Cefalométrico.";

class Classicas : public MedicaoTeste {
protected:
    void SetUp() override {
        MedicaoTeste::SetUp();
        if (HasFatalFailure()) return;
        Paciente(1, kNascimento);
    }

    // The register with the current patient in slot 7: its sex code and birth date.
    void Paciente(uint8_t sexo, int32_t nascimento) {
        mundo::PacienteMundo p;
        p.slot = 7;
        p.nr = 7;
        p.nome = "PACIENTE TESTE";
        p.campos = [sexo, nascimento](RegCad& r) {
            r.Sexo = sexo;
            r.DatN = nascimento;
        };
        pac = {sexo == 1 ? "M" : sexo == 2 ? "F" : "", sexo, nascimento};
        QString erro;
        ASSERT_TRUE(mundo::MontarCadastro(DirDados, {p}, {}, &erro)) << erro.toStdString();
    }

    // The lateral tracing of the exam (and the hand-wrist one), dated, with codes unmarked.
    // A tracing is written with a date; an undated one has its two date fields cleared after.
    TracadosRef Gravar(int exame, const QStringList& desmarcar = {}, int32_t data = kExame,
                       PontosTeste lateral = TracadoLateral()) {
        TracadosRef t;
        for (int tipo : {1, 4}) {
            const PontosTeste pts = Desmarcar(tipo == 1 ? lateral : TracadoTeste(tipo), desmarcar);
            EXPECT_EQ(GravarTracadoTeste(tipo, exame, pts, data == DataNula ? kExame : data), 0);
            if (data == DataNula) ApagarData(tipo, exame);
            t[QChar(kLetrasTipoExame[tipo - 1])] = {true, pts, data};
        }
        return t;
    }
    static void ApagarData(int tipo, int exame) {
        int32_t p = -1;
        QFile f(GetArqTraExame(IndExame(tipo, exame + 1), p) + ".TC6");
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray nula(4, '\0');
        qToLittleEndian<int32_t>(DataNula, nula.data());
        for (qint64 pos : {2, 6}) {
            ASSERT_TRUE(f.seek(pos));
            ASSERT_EQ(f.write(nula), 4);
        }
    }
    static std::set<int> SemValores(const TabValoresExame& v, int exame) {
        std::set<int> s;
        for (int k = 1; k <= 99; ++k)
            if (v[k][exame] == SemValor) s.insert(k);
        return s;
    }
    // One run on a prefilled exam, messages cleared first.
    TabValoresExame Medir(const QString& cod, int exame) {
        TabValoresExame v = Preenchidos(exame);
        MsgTeste::Registros().clear();
        MedirAnalise(cod, v, exame, TipoDe(cod));
        return v;
    }
    PacienteRef pac;
};

}  // namespace

// Every code the dispatcher binds has its rows in the reference evaluator.
TEST_F(Classicas, ReferenceKnowsEveryCode) {
    for (const LinhaDespacho& l : TabelaDespacho())
        EXPECT_TRUE(CodigosReferencia().contains(l.Codigo)) << l.Codigo.toStdString();
}

// Every code writes exactly its own value numbers and the date, each equal to the reference.
TEST_F(Classicas, EachCodeWritesItsValuesAsTheReference) {
    const std::pair<const char*, size_t> contagens[] = {
        {"UNICAMP", 45},  {"UNESP", 38},   {"CEEO", 26},     {"IBEO", 30},    {"CENO", 37},
        {"Steiner", 19},  {"Downs", 10},   {"Tweed", 13},    {"Jarabak", 28}, {"MacNamar", 14},
        {"Sassouni", 22}, {"WITS", 5},     {"Tsuji", 1},     {"TPi", 1},      {"Wylie", 5},
        {"Schwarz", 26},  {"Bimler", 16},  {"BimlerII", 28}, {"Petrovic", 8}, {"Andrews", 0},
        {"3Molares", 2},  {"ALEX", 13},    {"Borderli", 16}, {"Rocabado", 10}, {"CABRERA", 10},
        {"Profis", 27},   {"Delmanto", 37}, {"Trevisi", 29}, {"HOMENETO", 38}, {"VALIERI", 46},
        {"BR", 43},       {"FONSECA", 30}, {"Carpal", 10},
    };
    const TracadosRef tracados = Gravar(2);
    for (auto [c, n] : contagens) {
        const QString cod = c;
        const TabValoresExame v = Medir(cod, 2);
        const ResultadoRef r = AvaliarAnalise(cod, tracados, pac);
        EXPECT_EQ(Escritos(v, 2).size(), n) << c;
        EXPECT_EQ(Escritos(v, 2), Chaves(r)) << c;
        EXPECT_EQ(v[0][2], cod == "Borderli" ? kPreenchido : float(kExame)) << c;
        ConferirReferencia(v, 2, r, cod);
        for (int k = 0; k <= 99; ++k)
            for (int e : {0, 1, 3, 4}) ASSERT_EQ(v[k][e], kOutros) << c << " " << k << " of exam " << e;
        EXPECT_TRUE(Mensagens().isEmpty()) << c << ": " << Mensagens().join(" | ").toStdString();
        EXPECT_TRUE(r.faltando.isEmpty() && r.mensagens.isEmpty()) << c;
    }
}

// Values figured by hand from the worked landmarks.
TEST_F(Classicas, HandValues) {
    Gravar(0);
    const std::tuple<const char*, int, double> casos[] = {
        {"Steiner", 1, 79.96},  {"Steiner", 2, 78.44},  {"UNESP", 6, 1.52},    {"Bimler", 1, 52.00},
        {"Bimler", 2, 16.00},   {"Bimler", 3, 4.00},    {"Bimler", 4, 64.00},  {"Bimler", 10, 19.21},
        {"Profis", 3, 21.68},   {"Delmanto", 14, 21.68}, {"BimlerII", 10, 21.68}, {"Delmanto", 12, 68.00},
        {"Tweed", 35, 81.47},   {"FONSECA", 10, 70.71},
    };
    for (auto [cod, k, esperado] : casos) {
        TabValoresExame v{};
        MedirAnalise(cod, v, 0, 1);
        EXPECT_NEAR(v[k][0], esperado, 1e-4) << cod << " value " << k;
    }
    // Lips at the same x: the profile angle ends on "Li".
    PontosTeste pts = TracadoLateral();
    pts["Ls"].setX(11.30);
    Gravar(1, {}, kExame, pts);
    TabValoresExame v{};
    MedirAnalise("Tweed", v, 1, 1);
    EXPECT_FLOAT_EQ(v[35][1], 80.91f);
}

// "Ac" of MacNamar and Profis: the age term counts calendar months, twelve years from the
// birth month on, whatever the day.
TEST_F(Classicas, AgeTermOfAc) {
    const std::pair<int32_t, float> casos[] = {{41365, 78.13f}, {41364, 77.08f}};  // 1 Apr, 31 Mar 2013
    for (auto [data, esperado] : casos) {
        Gravar(0, {}, data);
        for (auto [cod, k] : {std::pair{"MacNamar", 2}, std::pair{"Profis", 13}}) {
            const TabValoresExame v = Medir(cod, 0);
            EXPECT_FLOAT_EQ(v[k][0], esperado) << cod << " at " << data;
            if (QString(cod) == "MacNamar") EXPECT_FLOAT_EQ(v[1][0], -2.00f);
        }
    }
}

// FONSECA places "F" at the norm of the patient's calendar age and sex code.
TEST_F(Classicas, FonsecaNormByAgeAndSex) {
    struct Caso {
        uint8_t sexo;
        float norma, v12, v17;
    };
    for (const Caso c : {Caso{1, 71.8f, 78.94f, 1.11f}, Caso{2, 69.5f, 81.10f, 1.99f}, Caso{0, 69.5f, 81.10f, 1.99f}}) {
        Paciente(c.sexo, 36891);  // 31 Dec 2000
        const int32_t exame = 40909;  // 1 Jan 2012: twelve calendar years
        const TracadosRef t = Gravar(0, {}, exame);
        EXPECT_FLOAT_EQ(GetNormaFonseca(exame), c.norma) << int(c.sexo);
        const TabValoresExame v = Medir("FONSECA", 0);
        EXPECT_FLOAT_EQ(v[12][0], c.v12) << int(c.sexo);
        EXPECT_FLOAT_EQ(v[17][0], c.v17) << int(c.sexo);
        ConferirReferencia(v, 0, AvaliarAnalise("FONSECA", t, pac), "FONSECA");
    }
}

TEST_F(Classicas, FonsecaNormTable) {
    const std::tuple<int, float, float> idades[] = {
        {-1, 0, 0},          {0, 66.0f, 62.7f},   {6, 66.0f, 62.7f},   {7, 66.1f, 64.6f},
        {12, 71.8f, 69.5f},  {15, 74.6f, 70.9f},  {16, 74.1f, 70.5f},  {17, 77.5f, 71.3f},
        {18, 76.5f, 69.7f},  {99, 76.5f, 69.7f},  {100, 0, 0},
    };
    const int32_t nasc = DiaDeData(QDate(2000, 6, 15));
    for (auto [idade, masc, fem] : idades) {
        const int32_t data = DiaDeData(QDate(2000 + idade, 6, 15));
        EXPECT_EQ(NormaFonsecaIdade(idade, 1), masc) << idade;
        EXPECT_EQ(NormaFonsecaIdade(idade, 2), fem) << idade;
        Paciente(1, nasc);
        EXPECT_EQ(GetNormaFonseca(data), masc) << idade;
        Paciente(2, nasc);
        EXPECT_EQ(GetNormaFonseca(data), fem) << idade;
    }
    // Whole calendar years: born 1 Jan 2000, measured 31 Dec 2000 counts 0.
    Paciente(1, DiaDeData(QDate(2000, 1, 1)));
    EXPECT_EQ(GetNormaFonseca(DiaDeData(QDate(2000, 12, 31))), 66.0f);
    EXPECT_EQ(GetNormaFonseca(DataNula), 0.0f);
    Paciente(1, DataNula);
    EXPECT_EQ(GetNormaFonseca(DiaDeData(QDate(2000, 12, 31))), 0.0f);
}

// The sex pairs: "M" puts the projection first, any other sex second; the other member holds
// no value, or 0 in WITS and Profis.
TEST_F(Classicas, SexPairs) {
    struct Par {
        const char* cod;
        int primeiro, segundo;
        float outro;
    };
    const Par pares[] = {
        {"UNICAMP", 41, 42, SemValor}, {"IBEO", 25, 26, SemValor},   {"CENO", 10, 11, SemValor},
        {"CABRERA", 4, 5, SemValor},   {"Trevisi", 24, 25, SemValor}, {"WITS", 4, 5, 0.0f},
        {"Profis", 11, 12, 0.0f},
    };
    Gravar(0);
    for (uint8_t sexo : {1, 2, 0}) {
        Paciente(sexo, kNascimento);
        for (const Par& p : pares) {
            const TabValoresExame v = Medir(p.cod, 0);
            const bool masc = sexo == 1;
            EXPECT_FLOAT_EQ(v[p.primeiro][0], masc ? 4.00f : p.outro) << p.cod << " sex " << int(sexo);
            EXPECT_FLOAT_EQ(v[p.segundo][0], masc ? p.outro : 4.00f) << p.cod << " sex " << int(sexo);
        }
    }
}

// The computed rows on their own: the discrepancy's target steps, UNESP's ratio and the sums.
TEST_F(Classicas, ComputedRows) {
    const std::tuple<float, float, float> alvos[] = {{60, 95, 6.4f}, {55, 95, 8}, {70, 100, 6.4f}, {62, 98, 4.8f}};
    for (auto [a1, a2, r] : alvos) {
        EXPECT_NEAR(CalcDiscrepAlvo(a1, a2, 2), r, 1e-5) << a1 << " " << a2;
        EXPECT_NEAR(CalcDiscrepAlvo(a1, a2, -2), -r, 1e-5) << a1 << " " << a2;
    }
    const std::tuple<float, float, float> razoes[] = {
        {4.5f, 3, 1.5f}, {4.5f, -3, -1.5f}, {4.5f, 0, 0}, {4.5f, 0.001f, 0}, {4.5f, -0.001f, 0},
        {SemValor, 3, SemValor}, {4.5f, SemValor, SemValor},
    };
    for (auto [d1, d2, r] : razoes) EXPECT_FLOAT_EQ(CalcRazaoUnesp(d1, d2), r) << d1 << " / " << d2;
    EXPECT_FLOAT_EQ(SomaMed2(10.25f, 12.5f), 22.75f);
    EXPECT_FLOAT_EQ(CalcSomaDif(20.5f, 18.25f, 5), 33.75f);
    EXPECT_FLOAT_EQ(CalcHipotMenos(30, 40, 12.5f), 37.5f);
    for (auto [a, b, c] : {std::tuple{SemValor, 1.0f, 1.0f}, {1.0f, SemValor, 1.0f}, {1.0f, 1.0f, SemValor}}) {
        EXPECT_EQ(CalcSomaDif(a, b, c), SemValor);
        EXPECT_EQ(CalcHipotMenos(a, b, c), SemValor);
    }
    EXPECT_EQ(CalcDiscrepAlvo(SemValor, 95, 2), SemValor);
}

// ALEX 13 through the tracing: Pog 3 mm and 41i 4.5 mm from a vertical N-B give 0.67; 41i on
// the line leaves the value as it was.
TEST_F(Classicas, AlexRatio) {
    PontosTeste pts = TracadoLateral();
    pts["B"] = QPointF(10.00, 3.00);
    pts["Pog"] = QPointF(9.70, 1.50);
    pts["41i"] = QPointF(9.55, 5.10);
    Gravar(0, {}, kExame, pts);
    EXPECT_FLOAT_EQ(Medir("ALEX", 0)[13][0], 0.67f);
    pts["41i"] = QPointF(10.00, 6.00);
    Gravar(0, {}, kExame, pts);
    const TabValoresExame v = Medir("ALEX", 0);
    EXPECT_EQ(v[13][0], kPreenchido);
    EXPECT_NE(v[12][0], kPreenchido);
}

// A missing date: MacNamar tells it and writes nothing; Profis and FONSECA lose only the values
// built on the age.
TEST_F(Classicas, MissingDates) {
    // MacNamar: the birth date is checked first.
    for (int32_t data : {kExame, DataNula}) {
        Paciente(1, DataNula);
        Gravar(0, {}, data);
        const TabValoresExame v = Medir("MacNamar", 0);
        EXPECT_TRUE(Escritos(v, 0).empty());
        ASSERT_EQ(MsgTeste::Registros().size(), 1u);
        EXPECT_EQ(MsgTeste::Registros()[0].linhas, QStringList{kSemNascimento});
        EXPECT_EQ(MsgTeste::Registros()[0].fig, "2");
    }
    Paciente(1, kNascimento);
    Gravar(0, {}, DataNula);
    TabValoresExame v = Medir("MacNamar", 0);
    EXPECT_TRUE(Escritos(v, 0).empty());
    EXPECT_EQ(v[0][0], float(DataNula));
    EXPECT_EQ(Mensagens(), QStringList{kSemDataExame});

    struct Caso {
        const char* cod;
        std::set<int> semValor;
        QString lista;
    };
    const Caso casos[] = {{"Profis", {13}, "Ac"}, {"FONSECA", {12, 17}, "F"}};
    // Either date missing, or (FONSECA) an age outside the table: born 1900, measured 2023.
    const std::pair<int32_t, int32_t> datas[] = {{DataNula, kExame}, {kNascimento, DataNula}, {400, kExame}};
    for (const Caso& c : casos)
        for (auto [nasc, exame] : datas) {
            if (nasc == 400 && QString(c.cod) == "Profis") continue;
            Paciente(2, nasc);
            const TracadosRef t = Gravar(0, {}, exame);
            v = Medir(c.cod, 0);
            const ResultadoRef r = AvaliarAnalise(c.cod, t, pac);
            const std::string onde = std::string(c.cod) + " " + std::to_string(nasc) + " " + std::to_string(exame);
            EXPECT_EQ(SemValores(v, 0), c.semValor) << onde;
            EXPECT_EQ(Escritos(v, 0), Chaves(r)) << onde;
            ConferirReferencia(v, 0, r, c.cod);
            EXPECT_EQ(Mensagens(), QStringList{kFaltam + " / " + c.lista}) << onde;
        }
}

// One landmark unmarked: exactly the rows that use it lose their value, and the list of
// unmarked landmarks keeps the order of the lookups.
TEST_F(Classicas, UnmarkedLandmarkGivesNoValue) {
    struct Caso {
        const char* cod;
        QStringList desmarcar;
        std::set<int> semValor;  // with those every run stores (the other sex's member, Tweed 21, 24)
        QString lista;
    };
    std::set<int> fonsecaS = {1, 4, 7, 8, 10, 11, 12, 13, 17, 36};
    const Caso casos[] = {
        {"MacNamar", {"N"}, {1, 2, 7, 8, 10, 11, 15}, "N  Ac"},
        {"MacNamar", {"Co"}, {2, 3, 10, 11}, "Co  Ac"},
        {"ALEX", {"41i"}, {3, 8, 9, 11, 13}, "41i  41i-11"},
        {"Bimler", {"C"}, {2, 4, 10, 14}, "C"},
        {"Rocabado", {"Hs"}, {7, 9}, "Hs"},
        {"UNESP", {"41v"}, {19, 20, 52}, "41v"},
        {"UNESP", {"Po'"}, {30}, "Po'"},
        {"CENO", {"Po'"}, {11}, ""},  // 11: the other sex
        {"Tweed", {"Ls"}, {21, 24, 36}, "Ls"},
        {"FONSECA", {"S"}, fonsecaS, "S  F"},
        {"Profis", {"Co"}, {13, 14}, "Co  Ac"},
        {"UNICAMP", {"Pog", "Po'"}, {1, 2, 17, 18, 22, 25, 29, 40, 42, 43}, "Pog  Po'"},
        {"Delmanto", {"Xi", "Cls"}, {15, 20, 31, 32, 73, 75, 76}, "Xi  Cls"},
        {"IBEO", {"GoC"}, {26}, "GoC"},
        {"Downs", {"Po'"}, {}, "Po'"},
        {"BR", {"Me'"}, {}, "Me'"},
        {"Carpal", {"FalC"}, {10}, "FalC"},
    };
    for (const Caso& c : casos) {
        const QString cod = c.cod;
        const TracadosRef tracados = Gravar(1, c.desmarcar);
        const TabValoresExame v = Medir(cod, 1);
        const ResultadoRef r = AvaliarAnalise(cod, tracados, pac);
        const std::string onde = cod.toStdString() + " " + c.desmarcar.join(",").toStdString();
        EXPECT_EQ(SemValores(v, 1), c.semValor) << onde;
        EXPECT_EQ(Escritos(v, 1), Chaves(r)) << onde;
        ConferirReferencia(v, 1, r, cod);
        EXPECT_EQ(r.faltando, c.lista) << onde;
        EXPECT_EQ(Mensagens(), c.lista.isEmpty() ? QStringList{} : QStringList{kFaltam + " / " + c.lista}) << onde;
    }
    // With "Ls" unmarked Tweed's profile angle still measures, to "Li".
    Gravar(1, {"Ls"});
    EXPECT_FLOAT_EQ(Medir("Tweed", 1)[35][1], 80.91f);
}

// A tracing that is not there: nothing written, no derived landmark; Borderli writes its zeros.
TEST_F(Classicas, NoTracing) {
    for (const char* cod : {"MacNamar", "ALEX", "FONSECA", "Carpal"}) {
        const TabValoresExame v = Medir(cod, 3);
        EXPECT_TRUE(Escritos(v, 3).empty()) << cod;
        EXPECT_EQ(Mensagens(), QStringList{"O Traçado Cefalométrico desta análise não existe."}) << cod;
    }
    const TabValoresExame v = Medir("Borderli", 3);
    EXPECT_EQ(Escritos(v, 3).size(), 16u);
    for (int k = 1; k <= 16; ++k) EXPECT_EQ(v[k][3], 0.0f);
    EXPECT_TRUE(Mensagens().isEmpty());
}

// A computed row with a measure that has no value has no value either, never a number made
// from the marker.
TEST_F(Classicas, ComputedRowsPassNoValueOn) {
    const std::tuple<const char*, const char*, std::set<int>> casos[] = {
        {"UNESP", "A", {6}},         {"UNESP", "E", {33}},       {"CENO", "Gn", {36}},
        {"Profis", "C", {3}},        {"Delmanto", "FPm", {12}},  {"Delmanto", "C", {14}},
        {"BimlerII", "C", {4, 10}},  {"FONSECA", "B", {17}},
    };
    for (auto [cod, ponto, valores] : casos) {
        const TracadosRef t = Gravar(0, {ponto});
        const TabValoresExame v = Medir(cod, 0);
        for (int k : valores) EXPECT_EQ(v[k][0], SemValor) << cod << " " << ponto << " value " << k;
        ConferirReferencia(v, 0, AvaliarAnalise(cod, t, pac), cod);
    }
}

// "Co" straight above "A": the angle on Frankfort is 90 degrees and "Ac" has no finite place,
// so it stays unmarked instead of lying kilometres away.
TEST_F(Classicas, AcAtRightAngle) {
    PontosTeste pts = TracadoLateral();
    pts["Co"] = QPointF(9.80, 9.10);
    Gravar(0, {}, kExame, pts);
    const std::pair<const char*, std::set<int>> casos[] = {{"MacNamar", {2, 10, 11}}, {"Profis", {13}}};
    for (const auto& [cod, valores] : casos) {
        const TabValoresExame v = Medir(cod, 0);
        EXPECT_EQ(SemValores(v, 0), valores) << cod;
        EXPECT_EQ(Mensagens(), QStringList{kFaltam + " / Ac"}) << cod;
    }
}
