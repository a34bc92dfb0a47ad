#pragma once
// What every tracing-window fixture sets after opening its register: a border of 4 and a
// caption of 18 pixels, a 1280 x 1024 screen, the clock frozen at 10:00 of a given day, the
// exam types, and the sample tracing world with its analysis definitions.
#include <QDate>
#include <QDateTime>

#include "app/TBase.h"
#include "base/clock.h"
#include "fixtures/startup_fixture.h"
#include "platform/metrics.h"
#include "tools/world/analysis_world.h"
#include "tools/world/tracing_world.h"

namespace lumeno::teste {

class JanelaTracadoTeste : public ShellTeste {
protected:
    void PrepararJanelaTracado(const QDate& dia) {
        LargBorda = 4;
        AltTitulo = 18;
        TwipsX = TwipsY = 15.0f;
        MetricasTeste::FixarTela(1280, 1024);
        FixarRelogio(QDateTime(dia, QTime(10, 0)));
        MontTiposExame();
        FrmEditavel = -1;
        ASSERT_TRUE(mundo::MontarMundoTracado(prog_));
        QString erro;
        ASSERT_TRUE(mundo::GravarDefinicoes(prog_, &erro)) << erro.toStdString();
    }
    void TearDown() override {
        MetricasTeste::LiberarTela();
        LargBorda = AltTitulo = 0;
        ShellTeste::TearDown();
    }
};

}  // namespace lumeno::teste
