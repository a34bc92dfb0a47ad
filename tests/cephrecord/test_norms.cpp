// Norm fields, deviations, the analysis norms of the tracing window and the record colours.
#include "cephrecord_fixture.h"

#include "base/text.h"
#include "cephrecord/data/analysis_norms.h"
#include "cephrecord/data/norms.h"

#include <limits>

using namespace lumeno;
using namespace lumeno::teste;

namespace {

// Follows norm texts from a definition to the numbers compared with a patient's values, and the
// colour file to the bands that paint them. LerNormaTxt reads one field, GetNormaDesvLin applies
// it to a layout row and CalcDesvio turns the distance into a count and a printed text. LerNormaDp
// collects the norms of a whole analysis with its own reading of ranges. The Cores tests cover
// LerCoresCef, from a missing file to one past the size limit.
struct CasoNorma {
    const char* campo;
    float norma, desvio;
    const char* exibido;  // the field as rewritten for display
};

}  // namespace

TEST(NormaTxt, EveryFormReadsItsNormAndRewritesTheField) {
    TabValoresExame v{};
    v[12][0] = 45.67f;
    v[5][0] = SemValor;
    v[6][0] = 20;
    v[7][0] = 81.96f;
    v[8][0] = 3.4e38f;
    v[9][0] = -1.8e38f;
    // A range gives its midpoint and half its width: 10@20 is 15 and 5, in either order. A
    // variable is rounded to one decimal before use, so 45.67 counts as 45.7 and 81.96 as 82. One
    // missing end makes both results missing, yet the other end is still displayed. "12&3" is
    // shown with the sign ± but gives no norm. The rewritten text is cut to the field's ten
    // characters, which is why "3.4a-1.8E+" ends in the middle of a number.
    const std::vector<CasoNorma> casos = {
        {"82±3.5", 82, 3.5, "82±3.5"},
        {"82°±2", 82, 2, "82°±2"},
        {"10@20", 15, 5, "10a20"},
        {"20@10", 15, 5, "20a10"},
        {"5@1", 3, 2, "5a1"},
        {"V12 mm", 45.7f, 0, "45.7mm"},
        {"V07±2", 82, 2, "82±2"},
        {"V05@V06", SemValor, SemValor, "a20"},
        {"V08@V09", SemValor, SemValor, "3.4a-1.8E+"},  // past a float's range
        {"12&3", 0, 0, "12±3"},
        {"abc", 0, 0, "abc"},
        {"V00 cm", 0, 0, "V00 cm"},
    };
    for (const CasoNorma& c : casos) {
        QString campo = U(c.campo).leftJustified(10, ' ');
        // Neither output may keep its -1: a field without a norm has to set both to 0.
        float n = -1, d = -1;
        LerNormaTxt(campo, 36, 0, v, n, d);
        EXPECT_FLOAT_EQ(n, c.norma) << c.campo;
        EXPECT_FLOAT_EQ(d, c.desvio) << c.campo;
        EXPECT_EQ(campo, U(c.exibido).leftJustified(10, ' ')) << c.campo;
    }
}

TEST(NormaTxt, DeviationCountsAndTextsOfThePrintout) {
    // The printed deviations take their decimal sign from this global.
    SepDecimal = ",";
    struct Caso {
        float valor;
        int16_t nd;
        const char* texto;
    };
    // 89.5 is (89.5 - 82) / 3.5 = 2.14 deviations: printed as 2,1 and marked with two signs. The
    // count and the marks stop at five while the number goes on, as with 7,3. A distance that
    // rounds to 0,0 carries no sign.
    const std::vector<Caso> casos = {
        {89.5f, 2, "+2,1dp   ++"}, {75, -2, "-2,0dp   --"}, {82, 0, " 0,0dp"}, {107.55f, 5, "+7,3dp   +++++"},
        {56.5f, -5, "-7,3dp   -----"}, {82.1f, 0, " 0,0dp"},
    };
    for (const Caso& c : casos) {
        // 9 lies outside -5 to 5, so a count that was not set would show.
        int16_t nd = 9;
        QString t;
        CalcDesvio(15, 82, 3.5f, c.valor, nd, t);
        EXPECT_EQ(nd, c.nd) << c.valor;
        EXPECT_EQ(t, QString(c.texto).leftJustified(16, ' ')) << c.valor;
    }
    int16_t nd = 9;
    QString t;
    // A deviation of 0 gives no count instead of a division by zero.
    CalcDesvio(15, 82, 0, 100, nd, t);
    EXPECT_EQ(nd, 0);
    EXPECT_EQ(t, QString(" 0,0dp").leftJustified(16, ' '));
    // A distance past a float's range over an infinite deviation: none, as for an empty value.
    CalcDesvio(15, -1.0e38f, std::numeric_limits<float>::infinity(), 3.0e38f, nd, t);
    EXPECT_EQ(nd, 0);
    EXPECT_EQ(t, QString());
}

TEST(NormaTxt, RowNormsOnlyForValueKinds) {
    DefCef d;
    // The first character is the row's kind and the norm field is the ten characters after the
    // first 35. VarLinCef ties the row to variable 1, whose value is set for exam 2 only.
    d.TxtLinCef[0] = (QString("VSNA").leftJustified(35, ' ') + U("82±3.5")).leftJustified(45, ' ');
    d.VarLinCef[0] = 1;
    d.TxtLinCef[1] = (QString("TSNA").leftJustified(35, ' ') + U("82±3.5")).leftJustified(45, ' ');
    d.VarLinCef[1] = 1;
    TabValoresExame v{};
    v[1][2] = 89.5f;
    float n = 0, s = 0;
    int16_t nd = 0;
    GetNormaDesvLin(d, v, 0, 2, n, s, nd);
    EXPECT_EQ(n, 82);
    EXPECT_EQ(s, 3.5f);
    EXPECT_EQ(nd, 2);
    // The outputs still hold the first row's results, so the zeros below show that a T row clears
    // them.
    GetNormaDesvLin(d, v, 1, 2, n, s, nd);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(nd, 0);
}

TEST(NormaTxt, AgeShiftIsClampedToItsYears) {
    TabValoresExame v{};
    // Half a unit for each year past 8, stopping at 14: age 12 gives 4 * 0.5 = 2, age 20 counts as
    // 14 and gives 3, and age 6 gives 0.
    const std::vector<std::pair<float, float>> casos = {{20, 3}, {6, 0}, {12, 2}};
    for (const auto& [idade, esperado] : casos) {
        v[99][3] = idade;
        EXPECT_FLOAT_EQ(VariacaoIdade(v, 3, 0.5f, 8, 14), esperado) << idade;
    }
}

class NormasDp : public CefTeste {};

TEST_F(NormasDp, ItemRowsOfTheLayoutGiveTheFactorsNorms) {
    auto linha = [](QChar tipo, const char* fator, const char* norma) {
        return QString(LinhaLayout(tipo).em(3, fator).em(37, U(norma)).em(48, "@E").em(52, "01"));
    };
    GravarDef("STEINER", {"Steiner", "T", "STEINER", "VARS:  01", "LAYOUT:", linha('i', "SNA", "82°±2"),
                          linha('i', "AFA", "1@5mm"), linha('i', "INV", "5@1"), linha('i', "VAR", "7V"),
                          linha('i', "VRF", "VAR"), linha('i', "SEM", "82"), linha('I', "MAI", "82±2"),
                          linha('V', "VAL", "82±2"), "FINAL", "LAYOUT:", linha('i', "DEP", "1±1"), "XXXFINALXXX"});
    NormasAnalise n;
    // A stale count, to show that the reading starts again from zero.
    n.num = 7;
    LerNormaDp("STEINER", n);
    ASSERT_EQ(n.num, 3);
    EXPECT_EQ(n.cods[1], "SNA");
    EXPECT_EQ(n.normas[1], 82);
    EXPECT_EQ(n.desvios[1], 2);
    EXPECT_EQ(n.cods[2], "AFA");
    EXPECT_EQ(n.normas[2], 3);
    EXPECT_EQ(n.desvios[2], 2);
    EXPECT_EQ(n.cods[3], "INV");
    EXPECT_EQ(n.normas[3], 3);
    EXPECT_EQ(n.desvios[3], -2);  // the tracing's own reading keeps the sign

    // Here a FINAL comes before the layout, and the rows after it are not taken.
    GravarDef("DOWNS", {"Downs", "T", "DOWNS", "VARS:  01", "FORMULAS:", "FINAL", "LAYOUT:", linha('i', "SNA", "82±2"),
                        "FINAL"});
    LerNormaDp("DOWNS", n);
    EXPECT_EQ(n.num, 0);
    // An analysis without a definition also ends with a count of 0.
    LerNormaDp("NADA", n);
    EXPECT_EQ(n.num, 0);
}

class Cores : public CefTeste {
protected:
    // A null array leaves the file on disk as it is, so Ler({}) reads whatever is there, or
    // nothing. The bands start at 77 to tell those LerCoresCef never touched from those it set to
    // a default.
    CoresCef Ler(const QByteArray& arq) {
        if (!arq.isNull()) GravarBytes(DirDados + "FCHCEF.COR", arq);
        CoresCef c;
        c.CorFaixaCef.fill(77);
        LerCoresCef(c);
        return c;
    }
};

TEST_F(Cores, TheFileGivesRowColoursAndTheBandsOfItsN) {
    CoresCef c = Ler({});
    EXPECT_EQ(c.CorCef, (std::array<int32_t, 4>{0, 0xFF0000, 0x800000, 0}));
    EXPECT_EQ(c.CorFaixaCef, (std::array<int32_t, 9>{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                                      0xFFFFFF, 0xFFFFFF, 0xFFFFFF}));
    // Three row colours, then N = 2, then 2N + 1 = 5 bands from -2 to 2. Band 0 sits at index 4,
    // so they fill indexes 2 to 6.
    c = Ler("255\r\n128\r\n0\r\n2\r\n1\r\n2\r\n3\r\n4\r\n5\r\n");
    EXPECT_EQ(c.CorCef, (std::array<int32_t, 4>{0, 255, 128, 0}));
    EXPECT_EQ(c.CorFaixaCef, (std::array<int32_t, 9>{77, 77, 1, 2, 3, 4, 5, 77, 77}));

    QByteArray seis = "1\n2\n3\n6\n";
    // The numbers 101 to 113 stand for bands -6 to 6, so band -4 is the third, 103.
    for (int i = 1; i <= 13; ++i) seis += QByteArray::number(100 + i) + "\n";
    c = Ler(seis);  // bands -6..6: the file's 7th to 15th numbers are bands -4..4
    EXPECT_EQ(c.CorFaixaCef, (std::array<int32_t, 9>{103, 104, 105, 106, 107, 108, 109, 110, 111}));

    c = Ler("1\nabc\n3\nabc\n9\n");  // an item that is no number takes its default; N is 4
    EXPECT_EQ(c.CorCef, (std::array<int32_t, 4>{0, 1, 0, 3}));
    EXPECT_EQ(c.CorFaixaCef, (std::array<int32_t, 9>{9, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                                      0xFFFFFF, 0xFFFFFF}));
    // The third colour falls back to 0, and with no N the bands are all set to white.
    c = Ler("1\n2\n");
    EXPECT_EQ(c.CorCef, (std::array<int32_t, 4>{0, 1, 2, 0}));
    EXPECT_EQ(c.CorFaixaCef[8], 0xFFFFFF);
}

// A negative band count, however large, is no band at all; a count past the file reads the
// bands the file lacks as their default.
TEST_F(Cores, BandCountsAtTheEdgesOfTheRange) {
    struct Caso {
        const char* nome;
        QByteArray arq;
        std::array<int32_t, 9> faixas;
    };
    const int32_t b = 0xFFFFFF;
    // With N at 0 the single number is band 0, at index 4. With N above a Long the 5 belongs to a
    // band far below -4, so the nine kept here all take the default.
    const Caso casos[] = {
        {"N -1", "1\n2\n3\n-1\n", {77, 77, 77, 77, 77, 77, 77, 77, 77}},
        {"N below a Long", "1\n2\n3\n-3000000000\n", {77, 77, 77, 77, 77, 77, 77, 77, 77}},
        {"N the least Long", "1\n2\n3\n-2147483648\n", {77, 77, 77, 77, 77, 77, 77, 77, 77}},
        {"N above a Long", "1\n2\n3\n3000000000\n5\n", {b, b, b, b, b, b, b, b, b}},
        {"N 0", "1\n2\n3\n0\n5\n", {77, 77, 77, 77, 5, 77, 77, 77, 77}},
    };
    for (const Caso& c : casos) {
        const CoresCef cores = Ler(c.arq);
        EXPECT_EQ(cores.CorCef, (std::array<int32_t, 4>{0, 1, 2, 3})) << c.nome;
        EXPECT_EQ(cores.CorFaixaCef, c.faixas) << c.nome;
    }
    EXPECT_TRUE(MsgTeste::Registros().empty());
}

// A file over 64 MB is damaged: told, read as a missing one and left as it is.
TEST_F(Cores, AFileOver64MbIsToldAndGivesTheDefaults) {
    const QString arq = DirDados + "FCHCEF.COR";
    GravarBytes(arq, "255\n128\n0\n2\n1\n2\n3\n4\n5\n");
    QFile f(arq);
    // One byte over the bound; the valid numbers at the start must not be used.
    ASSERT_TRUE(f.resize((int64_t{64} << 20) + 1));
    CoresCef c = Ler({});
    EXPECT_EQ(c.CorCef, (std::array<int32_t, 4>{0, 0xFF0000, 0x800000, 0}));
    EXPECT_EQ(c.Faixa(0), 0xFFFFFF);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas.value(0), QString::fromUtf8("O arquivo [") + arq + U("] está danificado."));
    // The size is unchanged, so the damaged file was neither cut nor rewritten.
    EXPECT_EQ(f.size(), (int64_t{64} << 20) + 1);

    // Shrinking by one byte keeps the nine numbers at the start, which are all that N = 2 asks
    // for.
    ASSERT_TRUE(f.resize(int64_t{64} << 20));  // at the bound: read
    MsgTeste::Registros().clear();
    EXPECT_EQ(Ler({}).CorCef, (std::array<int32_t, 4>{0, 255, 128, 0}));
    EXPECT_TRUE(MsgTeste::Registros().empty());
}
