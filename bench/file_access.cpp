// Shared open + one 4-byte Get + close of a record file, the pattern of every shared
// read in the program: cycles per second.
#include <benchmark/benchmark.h>

#include "bench/unattended.h"

#include <QFile>
#include <QTemporaryDir>

#include "base/file_access.h"

using namespace lumeno;

namespace {

void BM_AbrirGetFechar(benchmark::State& state) {
    bench::Vigia vigia(state);
    QTemporaryDir tmp;
    const QString path = tmp.path() + "/ZUVID.DAT";
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray(1024 * 4, '\1'));
    }
    // The program's upper-case name against the file on disk.
    const bool caixa = state.range(0) != 0;
    const QString nome = caixa ? tmp.path() + "/zuvid.dat" : path;
    int32_t soma = 0;
    for (auto _ : state) {
        const ArqAberto a = AbrirArq(nome, "", 1024, false);
        soma += GetLng(a.nr, 2);
        FecharArq(a.nr);
    }
    benchmark::DoNotOptimize(soma);
    state.counters["ciclos/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AbrirGetFechar)->Arg(0)->Arg(1)->ArgName("outra_caixa");

}  // namespace

BENCHMARK_MAIN();
