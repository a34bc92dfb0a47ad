// The sample world's records say what they hold: each definition's rows show values its
// measurement writes, and the sample faces, imported in the record window, land near the
// norms the rows show.
#include <cmath>
#include <set>

#include "analyses/measures/dispatcher.h"
#include "analyses/measures/measure.h"
#include "base/msg.h"
#include "cephrecord/data/norms.h"
#include "cephrecord/data/record_def.h"
#include "register/data/patient_index.h"
#include "tests/cephrecord/world_fixture.h"
#include "tools/world/analysis_tables.h"
#include "tools/world/cephrecord_world.h"
#include "tools/world/tracing_world.h"

namespace lumeno::teste {
namespace {

constexpr float kIntocado = -4321.0f;

class MundoRegistros : public MundoFichaTeste {
protected:
    void SetUp() override {
        MundoFichaTeste::SetUp();
        Montar(4);
        MsgTeste::Limpar();
    }
    void TearDown() override {
        MsgTeste::Limpar();
        MundoFichaTeste::TearDown();
    }
    // The slots of the sample patients, by their place in the patient list.
    static std::vector<int32_t> Pacientes() {
        std::vector<int32_t> v;
        const int32_t qtd = LerIndCad(0, 0);
        for (int32_t pos = 1; pos <= qtd; ++pos) v.push_back(LerIndCad(0, pos));
        return v;
    }
    // The average face itself as the third lateral exam of the first patient in the list.
    void GravarRostoMedio() {
        mundo::ExameMundo medio;
        medio.exame = 3;
        medio.tra.DataExame = 45700;
        mundo::MarcarRostoLateral(medio.tra, 0, false);
        ASSERT_TRUE(mundo::GravarExame(dados_, LerIndCad(0, 1), medio, {}));
    }
    // Picks the patient at list place pos, opens the lateral record of that title and imports
    // exam e from the tracings, as the user does; then acao sees the window.
    static void Importar(int pos, const QString& titulo, int e, const std::function<void(FchCef&)>& acao) {
        NaFicha(1, titulo, [=](FchCef& f) {
            MsgTeste::Responder({"OK", "OK", "OK"});
            f.Import[e]->click();
            acao(f);
        }, pos);
    }
    // Every row of the window's record with a norm: its legend, value, norm and deviation.
    struct Linha {
        QString texto;
        float valor, norma, desvio;
    };
    static std::vector<Linha> ComNorma(const FchCef& f, int e) {
        std::vector<Linha> v;
        const DefCef& d = f.Est.Def;
        for (int r = 0; r < d.NumLinCef; ++r) {
            if (d.TipoLinCef[r] == 0) continue;
            float norma = 0, desvio = 0;
            int16_t nd = 0;
            GetNormaDesvLin(d, f.Est.ValoresExame, r, e, norma, desvio, nd);
            if (desvio > 0) v.push_back({d.TxtLinCef[r].left(35).trimmed(), f.Est.ValoresExame[d.VarLinCef[r]][e], norma, desvio});
        }
        return v;
    }
    static void DentroDe3Dp(const std::vector<Linha>& linhas, const QString& onde) {
        for (const Linha& l : linhas)
            EXPECT_LE(std::fabs(l.valor - l.norma), 3 * l.desvio)
                << onde.toStdString() << ": " << l.texto.toStdString() << " = " << l.valor << ", norm " << l.norma
                << "±" << l.desvio;
    }
};

// The rows the clinician reads first on Steiner's record: each present, named, with a norm.
const char* const kSteiner[] = {"SNA", "SNB", "ANB", "1.NA", "1-NA", "1.NB", "1-NB", "interincisivos",
                                "Plano oclusal.SN", "GoGn.SN"};

TEST_F(MundoRegistros, SteinerOfTheSamplePatientsAndTheAverageFaceLieNearItsNorms) {
    const std::vector<int32_t> pacientes = Pacientes();
    ASSERT_FALSE(pacientes.empty());
    GravarRostoMedio();
    struct Caso {
        int pos;
        int exame;
    };
    std::vector<Caso> casos = {{1, 2}};
    for (std::size_t i = 0; i < pacientes.size(); ++i) casos.push_back({static_cast<int>(i) + 1, 0});
    std::set<float> snas;
    for (const Caso& c : casos) {
        const QString onde = QString("patient %1 exam %2").arg(c.pos).arg(c.exame + 1);
        int vistos = 0;
        Importar(c.pos, "Steiner", c.exame, [&](FchCef& f) {
            EXPECT_EQ(f.Est.Def.CodCef, "STEINER");
            if (c.exame == 0) snas.insert(f.Est.ValoresExame[1][0]);
            const std::vector<Linha> linhas = ComNorma(f, c.exame);
            for (const char* nome : kSteiner)
                EXPECT_TRUE(std::any_of(linhas.begin(), linhas.end(),
                                        [&](const Linha& l) { return l.texto.contains(QString::fromUtf8(nome)); }))
                    << onde.toStdString() << " " << nome;
            for (const Linha& l : linhas) EXPECT_NE(l.valor, SemValor) << onde.toStdString() << l.texto.toStdString();
            DentroDe3Dp(linhas, onde);
            ++vistos;
        });
        EXPECT_EQ(vistos, 1) << onde.toStdString();
    }
    EXPECT_EQ(snas.size(), pacientes.size()) << "each patient's own face";
}

// On the average face every row with a norm of every lateral record lies within three
// deviations: Downs' A-B plane is negative and its incisor angles are taken from 90. A row
// kept for the other sex holds no value.
TEST_F(MundoRegistros, TheAverageFaceMeetsTheNormsOfEveryLateralRecord) {
    GravarRostoMedio();
    std::size_t vistos = 0, comNorma = 0;
    for (const mundo::TabAnalise& a : mundo::TabelaTipo(1).analises) {
        const QString titulo = QString::fromUtf8(a.titulo);
        if (mundo::LinhasDefCefMundo(QString::fromUtf8(a.codigo), titulo).isEmpty()) continue;
        Importar(1, titulo, 2, [&](FchCef& f) {
            std::vector<Linha> linhas = ComNorma(f, 2);
            std::erase_if(linhas, [](const Linha& l) { return l.valor == SemValor; });
            comNorma += linhas.size();
            DentroDe3Dp(linhas, titulo);
            if (titulo == "Downs") {
                for (const Linha& l : linhas)
                    if (l.texto.contains("Plano A-B")) EXPECT_LT(l.valor, 0) << "B behind A";
            }
            ++vistos;
        });
    }
    EXPECT_GT(vistos, 40u);
    EXPECT_GT(comNorma, 400u);
}

// Each definition's rows against what its measurement writes, run on the first sample
// patient (every exam type): a measured row shows a value the procedure writes, a computed
// row reads only such values and is not one of them. The charts' records are typed in.
TEST_F(MundoRegistros, EveryRowShowsAValueItsMeasurementWrites) {
    const std::vector<int32_t> pacientes = Pacientes();
    ASSERT_FALSE(pacientes.empty());
    RCadPac = pacientes[0];
    int vistos = 0;
    for (const QString& cod : mundo::CodigosDefCefMundo()) {
        if (cod == "MOVIMENT" || cod == "CRESCIM") continue;
        SCOPED_TRACE(cod.toStdString());
        EstadoFchCef st;
        LerDefAnalise(cod, st.NumLinDef, st.LinDefCef);
        ASSERT_GT(st.NumLinDef, 5);
        MontDefCef(st);
        int tipo = 0;
        for (int t = 5; t >= 1; --t)
            for (const mundo::TabAnalise& a : mundo::TabelaTipo(t).analises)
                if (cod == QString::fromUtf8(a.codigo)) tipo = t;
        ASSERT_GT(tipo, 0);
        TabValoresExame v;
        for (auto& l : v) l.fill(kIntocado);
        MedirAnalise(st.LinDefCef[0], v, 0, tipo);
        std::set<int> escritos;
        for (int k = 1; k <= 97; ++k)
            if (v[k][0] != kIntocado) escritos.insert(k);
        ASSERT_FALSE(escritos.empty());
        const DefCef& d = st.Def;
        int linhas = 0;
        for (int r = 0; r < d.NumLinCef; ++r) {
            if (d.TipoLinCef[r] == 0) continue;
            ++linhas;
            const int var = d.VarLinCef[r];
            const QString texto = d.TxtLinCef[r].left(35).trimmed();
            EXPECT_FALSE(texto.contains("Medida ")) << "a generic row: " << texto.toStdString();
            if (d.FormulaCef[var].isEmpty()) {
                EXPECT_TRUE(escritos.count(var)) << texto.toStdString() << " V" << var;
                continue;
            }
            EXPECT_FALSE(escritos.count(var)) << texto.toStdString() << " V" << var << " is measured";
            for (const QString& tok : d.FormulaCef[var].split(' ', Qt::SkipEmptyParts))
                if (tok.startsWith('V'))
                    EXPECT_TRUE(escritos.count(tok.mid(1).toInt())) << texto.toStdString() << " reads " << tok.toStdString();
        }
        EXPECT_GE(linhas, 1);
        ++vistos;
    }
    EXPECT_GT(vistos, 50);
}

}  // namespace
}  // namespace lumeno::teste
