// The formula evaluator and the recomputation of a record.
#include "cephrecord_fixture.h"

#include "cephrecord/data/formula.h"
#include "cephrecord/data/norms.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

// Runs formulas written in postfix order against a small definition and a filled table of values,
// then recomputes whole records. Formulas::SetUp writes the definition, reads and parses it, and
// fills exam 0, which Calc evaluates against. The recomputation tests build their own state
// instead, because they need dates, sex and birth day to lead to the values. Errors are checked
// through the messages recorded by MsgTeste as well as through the result.
const QString kForaStack = QString::fromUtf8("ERRO - CÁLCULO FORA DO STACK");
const QString kSemOperando = QString::fromUtf8("ERRO - OPERAÇÃO SEM OPERANDO");
const QString kDesconhecido = QString::fromUtf8("ERRO - CARACTERE DESCONHECIDO");

// Right-aligns each number in six characters with a blank between, so Tab(0, 10, 100) is a row of
// 20 characters.
QString Tab(double a, double b, double c) {
    return QString("%1 %2 %3").arg(a, 6).arg(b, 6).arg(c, 6);
}

class Formulas : public CefTeste {
protected:
    void SetUp() override {
        CefTeste::SetUp();
        // TABELA 1 and 2 as the record's tables; table 3's row shares its first number
        // with the row before it. QUADRO 0 rises, QUADRO 1 falls.
        GravarDef("TAB", {"Steiner", "Tabelas", "TAB", "VARS:  01", "TABELA 01", Tab(0, 10, 100), Tab(10, 20, 200),
                          "FINAL", "TABELA 02", Tab(0, 0, 0), Tab(10, 0, 50), "FINAL", "TABELA 03", Tab(10, 0, 70),
                          "FINAL", "QUADRO 00", "    10", "    20", "    30", "FINAL", "QUADRO 01", "    30",
                          "    20", "    10", "FINAL", "XXXFINALXXX"});
        // The order matters: LerDefAnalise fills the raw lines that MontDefCef then turns into
        // st_.Def, where the tables are looked up.
        LerDefAnalise("TAB", st_.NumLinDef, st_.LinDefCef);
        MontDefCef(st_);
        auto& v = st_.ValoresExame;
        // The first index is the variable and the second the exam. Variable 0 holds the exam's
        // date, 98 the sex and 99 the age; V07 is left missing to show how a gap spreads through a
        // formula.
        v[0][0] = 45000;
        v[1][0] = 82;
        v[2][0] = 80;
        v[3][0] = 3;
        v[5][0] = 10;
        v[6][0] = 4;
        v[7][0] = SemValor;
        v[98][0] = 1;
        v[99][0] = 12;
    }
    float Calc(const QString& f) { return CalcFormula(f, 0, st_.Def.TabelaCef, st_.Def, st_.ValoresExame); }
    EstadoFchCef st_;
};

struct CasoFormula {
    const char* formula;
    float esperado;
    QString mensagem;  // "" when none is shown
};

}  // namespace

TEST_F(Formulas, EveryTokenRuleOperatorAndErrorGivesItsResult) {
    // Worked cases: "90 82 4 DSV" is (90 - 82) / 4 = 2, and "0.5 8 14 IDV" at age 12 is (12 - 8) *
    // 0.5 = 2. CM2 gives 1 below the range, 2 inside and 3 above. OR rounds halves to the even
    // number first, so 2.5 OR 1 is 2 | 1 = 3 and 3.5 OR 0 is 4. A true comparison is -1. The stack
    // holds ten operands, and with no operator left the top one is the result. Dividing by zero
    // gives 0, but a zero deviation in DSV gives a missing value.
    const std::vector<CasoFormula> casos = {
        {"V05 V06 +", 14, ""},
        {"V05 V06 -", 6, ""},
        {"V05 -2 *", -20, ""},
        {"V05 2 -", 8, ""},          // a lone "-" is subtraction
        {"-V05", 0, ""},             // a number token that reads 0
        {"V07", SemValor, ""},
        {"V07 1 +", SemValor, ""},
        {"PLUS V07 1 +", SemValor, ""},  // a missing operand wins over an earlier error
        {"1 2 3 4 5 6 7 8 9 10 11", 0, kForaStack},
        {"1 2 3 4 5 6 7 8 9 ABS", 9, ""},        // only the operands the operator takes are read
        {"1 2 3 4 5 6 7 8 9 10 +", 19, ""},
        {"1 2 3 4 5 6 7 8 9 10 3 IF", 0, kForaStack},
        {"V01 +", 0, kSemOperando},
        {"+ 1", 0, kSemOperando},    // nothing below the stack's bottom is read
        {"1 2 IF", 0, kSemOperando},
        {"V01 V02 PLUS", 0, kDesconhecido},
        {"1 2 . +", 0, kDesconhecido},
        {"V01 V02 V03", 3, ""},
        {"", 0, ""},
        {"1  2 +", 3, ""},           // a double blank is skipped
        {" 1 2 +", 3, ""},
        {"1 2 3 IF", 2, ""},
        {"0 2 3 IF", 3, ""},
        {"5 1 10 CM2", 2, ""},
        {"0.5 1 10 CM2", 1, ""},
        {"11 1 10 CM2", 3, ""},
        {"-3 1 ADS", -4, ""},
        {"0 1 ADS", 0, ""},
        {"2.5 INT", 2, ""},
        {"-2.5 INT", -2, ""},
        {"1 ATN", 45, ""},
        {"1 0 /", 0, ""},
        {"90 82 4 DSV", 2, ""},
        {"2.5 1 OR", 3, ""},
        {"3.5 0 OR", 4, ""},
        {"6 3 AND", 2, ""},
        {"1 2 SEX", 1, ""},
        {"3 2 >", -1, ""},
        {"3 2 <=", 0, ""},
        {"3 3 <>", 0, ""},
        {"3 5 MAI", 5, ""},
        {"3 5 MEN", 3, ""},
        {"4 CHS ABS SQR", 2, ""},
        {"V120", SemValor, ""},
        {"V-1 1 +", SemValor, ""},
        {"-4 SQR", SemValor, ""},
        {"1 2 0 DSV", SemValor, ""},
        {"99999999999999999999999999999999999999 10 *", SemValor, ""},
        {"0.5 8 14 IDV", 2, ""},
    };
    for (const CasoFormula& c : casos) {
        // Cleared for each formula, so that the message count below belongs to this one alone.
        MsgTeste::Registros().clear();
        EXPECT_FLOAT_EQ(Calc(c.formula), c.esperado) << c.formula;
        const QStringList m = Mensagens();
        if (c.mensagem.isEmpty()) {
            EXPECT_TRUE(m.isEmpty()) << c.formula;
        } else {
            ASSERT_EQ(m.size(), 1) << c.formula;
            EXPECT_EQ(m[0], c.mensagem);
            const MsgRegistro& r = MsgTeste::Registros()[0];
            EXPECT_EQ(r.fig, "1");
            EXPECT_EQ(r.botoes, QStringList({"OK", "cancelar"}));
        }
    }
    // Angles are in degrees, which is also why "1 ATN" above gives 45.
    EXPECT_NEAR(Calc("30 SIN"), 0.5f, 1e-6);
    // With V98 at 0 SEX takes its second operand; the table above ran with 1 and got the first.
    st_.ValoresExame[98][0] = 0;
    EXPECT_FLOAT_EQ(Calc("1 2 SEX"), 2);
}

TEST_F(Formulas, TablesAndGridsAreLookedUpFromTheDefinition) {
    // Three TABELA and two QUADRO blocks share one count.
    ASSERT_EQ(st_.Def.NumTabelaCef, 5);
    ASSERT_EQ(st_.Def.NumLinQuadroCef[0], 3);
    // TAB takes the first row whose range holds the value, both ends included, so 10 gives 100 and
    // not 200. TBI interpolates from the row before: 4 between (0, 0) and (10, 50) is 20. For -5
    // the line runs from (10, 200) to (0, 0), 20 per unit, hence -100. LQD gives a fractional row:
    // 25 lies halfway between rows 2 and 3 of the rising grid, and between rows 1 and 2 of the
    // falling one.
    const std::vector<std::pair<const char*, float>> casos = {
        {"15 1 TAB", 200}, {"25 1 TAB", 0},    {"10 1 TAB", 100},  {"4 2 TBI", 20},
        {"-5 2 TBI", -100},  // the row before is table 1's last row
        {"4 3 TBI", SemValor},  // the row before has the same first number
        {"50 2 TBI", 0},   {"0 25 0 LQD", 2.5}, {"0 35 0 LQD", 0},  {"0 5 0 LQD", 0},
        {"1 25 0 LQD", 1.5}, {"0 2 1 QDR", 20},   {"1 3 1 QDR", 10}, {"9 1 1 QDR", 0},
        {"0 1 20 QDR", 0}, {"0 50 1 QDR", 0},   {"7 5 0 LQD", 0},   {"0 5 12 LQD", 0},
    };
    for (const auto& [f, esperado] : casos) EXPECT_FLOAT_EQ(Calc(f), esperado) << f;
    EXPECT_TRUE(Mensagens().isEmpty());
}

TEST_F(Formulas, RecomputationSetsSexAgeAndTheFormulasOfDatedExams) {
    GravarDef("IDADE", {"Steiner", "Idade", "IDADE", "VARS:  01", "FORMULAS:", "  V03   V01 2 *", "  V04   V03 1 + ' comment",
                        "  V05   0.5 8 14 IDV", "FINAL", "XXXFINALXXX"});
    EstadoFchCef st;
    PassosGravados passos;
    st.Passos = &passos;
    LerDefAnalise("IDADE", st.NumLinDef, st.LinDefCef);
    MontDefCef(st);
    // Asserted first because the day numbers are written as literals below.
    ASSERT_EQ(DiaDeData(QDate(2000, 3, 15)), 36600);
    ASSERT_EQ(DiaDeData(QDate(2012, 4, 2)), 41001);
    st.SexoPac = "M";
    st.NascPac = 36600;
    // Exam 0 is dated 2 April 2012 and exam 2 is dated 1 January 2012; the others have no date.
    st.ValoresExame[0] = {41001, static_cast<float>(DataNula), static_cast<float>(DiaDeData(QDate(2012, 1, 1))),
                          static_cast<float>(DataNula), static_cast<float>(DataNula)};
    st.ValoresExame[1] = {5, 6, 7, 8, 9};
    RecalcValores(st);
    const auto& v = st.ValoresExame;
    EXPECT_EQ(v[99][0], 12);
    EXPECT_EQ(v[98][0], 1);
    EXPECT_EQ(v[3][0], 10);
    EXPECT_EQ(v[4][0], 11);  // a formula uses the ones before it
    EXPECT_EQ(v[5][0], 2);
    // 15 March to 2 April counts as one month past the twelve years, although only 18 days lie
    // between.
    EXPECT_EQ(MesesIdade(36600, 41001), "1");
    // An undated exam: sex and age are still set, every formula variable is missing.
    EXPECT_EQ(v[98][1], 1);
    EXPECT_EQ(v[99][1], 0);
    EXPECT_EQ(v[3][1], SemValor);
    EXPECT_EQ(v[4][1], SemValor);

    st.NascPac = DiaDeData(QDate(2000, 12, 31));
    RecalcValores(st);
    // Born on 31 December 2000, the patient has not reached the twelfth birthday on 1 January
    // 2012.
    EXPECT_EQ(st.ValoresExame[99][2], 11);
    st.NascPac = DataNula;
    st.SexoPac = "F";
    RecalcValores(st);
    EXPECT_EQ(st.ValoresExame[99][0], 0);
    EXPECT_EQ(st.ValoresExame[98][0], 0);
    EXPECT_EQ(MesesIdade(DataNula, 41001), "");
}

TEST_F(Formulas, MaintenanceModeKeepsAHistoryOfTheCursorColumn) {
    GravarDef("HIST", {"Steiner", "Hist", "HIST", "VARS:  01 02", "FORMULAS:", "  V03   V01 V02 +", "FINAL", "XXXFINALXXX"});
    EstadoFchCef st;
    PassosGravados passos;
    // The column counts from 1, so 2 is exam index 1, the one filled below.
    passos.coluna = 2;
    st.Passos = &passos;
    LerDefAnalise("HIST", st.NumLinDef, st.LinDefCef);
    MontDefCef(st);
    st.ValoresExame[0][1] = 45000;
    st.ValoresExame[1][1] = 1.5;
    st.ValoresExame[2][1] = 2;
    RecalcValores(st);
    EXPECT_TRUE(st.HistVarCef.isEmpty());
    // The same recomputation left the history empty just before; this flag is what turns it on.
    FlagMaster = 1;
    RecalcValores(st);
    // The inputs come first, then sex and age, then each formula's result: 1.5 + 2 is shown as
    // 3,50.
    EXPECT_EQ(st.HistVarCef,
              QStringList({"V01  1,50", "V02  2,00", "V98  0,00 Sexo (0)Fem  (1)Masc", "V99  0,00 Idade em Anos",
                           "V03  3,50"}));
    EXPECT_EQ(VerDebugVar(st), st.HistVarCef.join("\r\n"));
}
