// LerTraAnalise on the sample lateral definitions and one full lateral tracing.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bench/unattended.h"

#include "base/globals.h"
#include "tools/world/analysis_world.h"
#include "tracing/files/exam_slots.h"
#include "tracing/files/measurement_tracing.h"
#include "tracing/files/tracing_files.h"

using namespace lumeno;

// Setup writes the definitions and the tracing into a temporary folder before the loop, so only
// the LerTraAnalise calls are timed.
static void BM_LerTraAnalise(benchmark::State& state) {
    bench::Vigia vigia(state);
    QTemporaryDir dir;
    DirProg = dir.path() + "/";
    DirDados = dir.path() + "/DADOS/";
    // The folder has to exist before GrvArqTra writes the tracing, and the directory globals must
    // point to it by then.
    QDir().mkpath(DirDados);
    mundo::GravarDefinicoes(DirProg);
    RCadPac = 3;
    FrmEditavel = -1;
    TracadoExame t;
    LimparTracado(t);
    t.DataExame = 45000;
    for (int k = 1; k <= 147; ++k) {
        // The remainders spread the points over x 2 to 14 and y 2 to 18, so none lies at zero;
        // point 147 gets (6, 13).
        t.PtX[k] = 2.0f + static_cast<float>(k % 13);
        t.PtY[k] = 2.0f + static_cast<float>(k % 17);
    }
    int32_t p = -1;
    GrvArqTra(GetArqTraExame(1, p), t, {});
    AnaTipoExame = 1;
    for (auto _ : state) {
        LerTraAnalise("L", 0);
        benchmark::DoNotOptimize(TraMedicao.PtX[1]);
    }
}
BENCHMARK(BM_LerTraAnalise)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bench::SemEspera();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
