// The sample world's record definitions: one for every listed analysis with a measurement
// procedure, each read back whole, the same bytes every time.
#include "cephrecord_fixture.h"

#include <QDir>

#include "cephrecord/data/analysis_list.h"
#include "cephrecord/data/analysis_norms.h"
#include "cephrecord/data/formula.h"
#include "cephrecord/data/norms.h"
#include "tools/world/analysis_world.h"
#include "tools/world/cephrecord_world.h"

using namespace lumeno;
using namespace lumeno::teste;

namespace {

// Each test starts from a program folder into which the sample world has just written its
// measurement definitions and its record definitions. The tests then use the program's own reader,
// parser, norms and formulas on them, so they check that the generated files work and not just
// that they exist. A second world in another folder shows that the output is repeatable.
class MundoCef : public CefTeste {
protected:
    void SetUp() override {
        CefTeste::SetUp();
        ASSERT_TRUE(mundo::GravarDefinicoes(DirProg));
        ASSERT_TRUE(mundo::GravarDefinicoesCef(DirProg));
    }
};

}  // namespace

TEST_F(MundoCef, EveryListedAnalysisWithAProcedureHasAWholeDefinition) {
    int comDef = 0;
    for (const AnaliseListada& a : LerListaAnalises(0)) {
        const QString cod = a.Codigo;
        EstadoFchCef st;
        LerDefAnalise(cod, st.NumLinDef, st.LinDefCef);
        // The generator's own lines decide what to expect: an empty list means that no file was
        // written and the reader must report -1.
        const QStringList esperadas = mundo::LinhasDefCefMundo(cod, a.Titulo);
        if (esperadas.isEmpty()) {
            EXPECT_EQ(st.NumLinDef, -1) << cod.toStdString();
            continue;
        }
        ++comDef;
        ASSERT_GT(st.NumLinDef, 5) << cod.toStdString();
        // The reader puts its end mark after the file's lines, and NumLinDef points at that mark;
        // the file's real last line is one before it.
        EXPECT_EQ(st.LinDefCef[st.NumLinDef], FimDef);
        EXPECT_EQ(st.LinDefCef[st.NumLinDef - 1], "XXXFINALXXX");
        // The charts' records have no measurement procedure: they name themselves.
        EXPECT_EQ(st.LinDefCef[0], mundo::CodigoDespacho(cod).isEmpty() ? cod.toUpper() : mundo::CodigoDespacho(cod));
        MontDefCef(st);
        const DefCef& d = st.Def;
        EXPECT_EQ(d.CodCef, cod.toUpper());
        EXPECT_GE(d.NumVarCef, 1) << cod.toStdString();
        int valores = 0;
        for (int r = 0; r < d.NumLinCef; ++r) {
            // Headings and plain texts have kind 0 and show no variable.
            if (d.TipoLinCef[r] == 0) continue;
            ++valores;
            const int v = d.VarLinCef[r];
            // The list holds two-digit numbers, so variable 7 is looked up as "07".
            const bool guardado = d.ListaVarCef.contains(QString::asprintf("%02d", v));
            // Each value shown has exactly one source: it is stored in the values file or computed
            // by a formula. With both, a recalculation could replace a stored value; with neither,
            // the row would have nothing to show.
            EXPECT_TRUE(!guardado || d.FormulaCef[v].isEmpty()) << cod.toStdString() << " V" << v;
            EXPECT_TRUE(guardado || !d.FormulaCef[v].isEmpty()) << cod.toStdString() << " V" << v;
        }
        EXPECT_GE(valores, 1) << cod.toStdString();
        if (cod == "GVOINTER") EXPECT_EQ(d.TipoLinCef[0], 1);
    }
    EXPECT_GT(comDef, 50);
    for (const char* sem : {"ARCOS", "GREULISH"}) EXPECT_FALSE(QFile::exists(DirProg + sem + ".CF0")) << sem;
    for (const char* grafico : {"CRESCIM", "MOVIMENT"})
        for (int idioma = 0; idioma <= 2; ++idioma)
            EXPECT_TRUE(QFile::exists(DirProg + grafico + ".CF" + QString::number(idioma))) << grafico;
    // The name for the measurement procedure can differ from the listed code in spelling as well
    // as in case.
    EXPECT_EQ(mundo::CodigoDespacho("AEREA"), "Aereas");
    EXPECT_EQ(mundo::CodigoDespacho("BORDELI"), "Borderli");
    EXPECT_EQ(mundo::CodigoDespacho("STEINER"), "Steiner");
}

TEST_F(MundoCef, TheSameFilesEveryTime) {
    const QString outro = DirProg + "OUTRO/";
    // The data folder is created first because the colour file compared below goes into it.
    ASSERT_TRUE(QDir().mkpath(outro + "DADOS"));
    ASSERT_TRUE(mundo::GravarDefinicoesCef(outro));
    const QStringList nomes = QDir(outro).entryList({"*.CF*"}, QDir::Files);
    // Each code has three files, one per language from 0 to 2. The count also catches a missing
    // file, which the comparison loop would not notice.
    EXPECT_EQ(nomes.size(), 3 * mundo::CodigosDefCefMundo().size());
    for (const QString& n : nomes) EXPECT_EQ(LerBytes(outro + n), LerBytes(DirProg + n)) << n.toStdString();
    EXPECT_EQ(LerBytes(outro + "DADOS/FCHCEF.COR"), LerBytes(DirDados + "FCHCEF.COR"));
}

TEST_F(MundoCef, SteinerNormsAndFormulaWork) {
    NormasAnalise n;
    LerNormaDp("STEINER", n);
    ASSERT_GE(n.num, 3);
    // Codes, norms and deviations count from 1.
    EXPECT_EQ(n.cods[1], "SNA");
    EXPECT_EQ(n.normas[1], 82);
    EXPECT_EQ(n.desvios[1], 2);
    EXPECT_EQ(n.cods[3], "ANB");

    EstadoFchCef st;
    LerDefAnalise("STEINER", st.NumLinDef, st.LinDefCef);
    st.ValoresExame[0][0] = 45000;
    MontDefCef(st);
    // The values are set after the parse because MontDefCef clears those of dated exams, and exam
    // 0 was dated above.
    st.ValoresExame[1][0] = 84;
    st.ValoresExame[2][0] = 80;
    RecalcValores(st);
    // Variable 3 is computed from the first two: 84 - 80 = 4.
    EXPECT_EQ(st.ValoresExame[3][0], 4);
    float norma = 0, desvio = 0;
    int16_t nd = 0;
    GetNormaDesvLin(st.Def, st.ValoresExame, 3, 0, norma, desvio, nd);  // row 0 is the heading
    EXPECT_EQ(norma, 2);
    // The value 4 lies 2 above the norm of 2, which counts as one deviation.
    EXPECT_EQ(nd, 1);

    CoresCef c;
    LerCoresCef(c);
    EXPECT_EQ(c.CorCef[1], 0xFF0000);
    EXPECT_EQ(c.Faixa(-4), 0x8080FF);
    EXPECT_EQ(c.Faixa(0), 0xFFFFFF);
}
