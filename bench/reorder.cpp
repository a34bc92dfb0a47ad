// "ReOrdenar" on a generated register of 99,999 slots (the most the checkup takes): each
// step on its own, the whole command, and "Verificar" afterwards.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "base/msg.h"
#include "base/retry.h"
#include "register/checkup.h"
#include "register/patient_file.h"
#include "register/reorder.h"
#include "shell/globals.h"
#include "tools/world/register_world.h"

using namespace lumeno;

namespace {

constexpr int32_t kSlots = 99999;

void BM_TotalCad(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(VerifTotalCad(DirDados));
}
BENCHMARK(BM_TotalCad)->Unit(benchmark::kMillisecond);

void BM_RepararNomes(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(RepararNomesCad(DirDados));
}
BENCHMARK(BM_RepararNomes)->Unit(benchmark::kMillisecond);

void BM_ReindexarNrCad(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(ReindexarNrCad(nullptr, DirDados));
}
BENCHMARK(BM_ReindexarNrCad)->Unit(benchmark::kMillisecond);

void BM_ReindexarINM(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(ReindexarNomes(nullptr, DirDados, "INM"));
}
BENCHMARK(BM_ReindexarINM)->Unit(benchmark::kMillisecond);

void BM_ReindexarISN(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(ReindexarNomes(nullptr, DirDados, "ISN"));
}
BENCHMARK(BM_ReindexarISN)->Unit(benchmark::kMillisecond);

void BM_MarcarNrCadFre(benchmark::State& st) {
    for (auto _ : st) benchmark::DoNotOptimize(MarcarNrCadFre(nullptr, DirDados));
}
BENCHMARK(BM_MarcarNrCadFre)->Unit(benchmark::kMillisecond);

void BM_ReOrdenarCad(benchmark::State& st) {
    for (auto _ : st) {
        MsgTeste::Responder({"ReOrdenar", "OK"});
        benchmark::DoNotOptimize(ReOrdenarCad(nullptr));
    }
}
BENCHMARK(BM_ReOrdenarCad)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Verificar(benchmark::State& st) {
    for (auto _ : st) {
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        VerificarCad(DirDados, true);
    }
}
BENCHMARK(BM_Verificar)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    DirDados = tmp.path() + "/";
    DirRede = DirDados + "REDE/";
    MsgTeste::Responder({});
    mundo::OpcoesPacientes op;
    op.n = kSlots;
    op.lacunas = false;
    QString erro;
    if (!mundo::MontarCadastro(DirDados, mundo::GerarPacientes(op), {}, &erro)) {
        std::fprintf(stderr, "%s\n", erro.toUtf8().constData());
        return 1;
    }
    if (!AbrirArqsCad()) return 1;
    // The figures only count when the command does what it should.
    MsgTeste::Responder({"ReOrdenar", "OK"});
    ReOrdenarCad(nullptr);
    MsgTeste::Limpar();
    MsgTeste::Responder({});
    VerificarCad(DirDados, true);
    const auto& r = MsgTeste::Registros();
    std::fprintf(stderr, "slots %d, verification: %s\n", kSlots,
                 r.empty() ? "(none)" : r[0].linhas.value(0).toUtf8().constData());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FecharArqsCad();
    return 0;
}
