// The sample world's vector graph record: it reads back through the record's own reader
// with every value the chart needs, so the chart opens on it.
#include "cephrecord_fixture.h"

#include "cephrecord/data/record_values.h"
#include "tools/world/analysis_world.h"
#include "tools/world/cephrecord_world.h"

namespace lumeno::teste {
namespace {

class MundoGvo : public CefTeste {};

TEST_F(MundoGvo, FirstPatientHasAVectorGraphExam) {
    ASSERT_TRUE(mundo::GravarDefinicoes(DirProg));
    ASSERT_TRUE(mundo::GravarDefinicoesCef(DirProg));
    ASSERT_TRUE(mundo::GravarRegistroGvoAmostra(DirDados, 1, 45000));
    EstadoFchCef st;
    LerDefAnalise("GVOINTER", st.NumLinDef, st.LinDefCef);
    MontDefCef(st);
    ASSERT_EQ(LerValCef(st, 1), LeituraCef::Lido);
    const TabValoresExame& v = st.ValoresExame;
    EXPECT_EQ(v[0][0], 45000.0f);
    EXPECT_EQ(v[0][1], static_cast<float>(DataNula));
    const struct {
        int n;
        float valor;
    } casos[] = {{8, 1.2f}, {51, 1.5f}, {52, 2.0f}, {53, 1.0f}, {61, 2.0f}, {62, 15.0f},
                 {72, 1.0f}, {92, 1.5f}, {93, 1.5f}, {94, -0.5f}, {68, 0.0f}};
    for (const auto& c : casos) EXPECT_EQ(v[c.n][0], c.valor) << "V" << c.n;
}

}  // namespace
}  // namespace lumeno::teste
