// Speed of the patient register on 100,000 slots (99,999 active, one deleted): opening as
// the main window does with 16 list rows, the name and surname searches, the number proposal on
// a full map and an insertion at the top of an index.
#include <benchmark/benchmark.h>

#include "bench/unattended.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>

#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "register/data/free_numbers.h"
#include "register/data/patient_file.h"
#include "register/data/patient_index.h"
#include "tools/world/register_world.h"

using namespace lumeno;

namespace {

constexpr int32_t kSlots = 100000;
constexpr int32_t kPosicao = 50000;

// One row of the list: the entry of the kept-open index and its record.
void Ler16Linhas(int16_t ordem, benchmark::State& st) {
    for (int32_t r = 0; r < 16; ++r) {
        const int32_t slot = LerIndLista(ordem, kPosicao + r);
        benchmark::DoNotOptimize(LerRegCad(slot));
    }
    (void)st;
}

void BM_AbrirE16Linhas(benchmark::State& st) {
    bench::Vigia vigia(st);
    const int16_t ordem = static_cast<int16_t>(st.range(0));
    FecharArqsCad();
    for (auto _ : st) {
        AbrirArqsCad();
        Ler16Linhas(ordem, st);
        FecharArqsCad();
    }
    AbrirArqsCad();
}
BENCHMARK(BM_AbrirE16Linhas)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_LocIndNome(benchmark::State& st) {
    bench::Vigia vigia(st);
    const RegCad alvo = LerRegCad(LerIndLista(IndNome, kPosicao));
    for (auto _ : st) {
        int32_t pos = 0;
        int16_t achou = 0;
        LocIndNome(alvo.NomC, pos, achou);
        benchmark::DoNotOptimize(pos);
    }
}
BENCHMARK(BM_LocIndNome)->Unit(benchmark::kMillisecond);

void BM_LocIndSobrenome(benchmark::State& st) {
    bench::Vigia vigia(st);
    const RegCad alvo = LerRegCad(LerIndLista(IndSobrenome, kPosicao));
    for (auto _ : st) {
        int32_t pos = 0;
        int16_t achou = 0;
        LocIndSobrenome(alvo.Sobr, alvo.NomC, pos, achou);
        benchmark::DoNotOptimize(pos);
    }
}
BENCHMARK(BM_LocIndSobrenome)->Unit(benchmark::kMillisecond);

void BM_GetProxNrCadMapaCheio(benchmark::State& st) {
    bench::Vigia vigia(st);
    for (auto _ : st) benchmark::DoNotOptimize(GetProxNrCad(0));
}
BENCHMARK(BM_GetProxNrCadMapaCheio)->Unit(benchmark::kMillisecond);

void BM_InsIndCadNoInicio(benchmark::State& st) {
    bench::Vigia vigia(st);
    for (auto _ : st) {
        int32_t pos = 1;
        InsIndCad("ICD", pos, 1);
        st.PauseTiming();
        int32_t exc = 0;
        ExcIndCad("ICD", 1, exc);
        st.ResumeTiming();
    }
}
BENCHMARK(BM_InsIndCadNoInicio)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    if (!tmp.isValid()) return 1;
    DirDados = tmp.path() + "/";
    DirRede = DirDados + "REDE/";
    bench::SemEspera();

    mundo::OpcoesPacientes op;
    op.n = kSlots;
    op.porMilBloqueados = 0;
    op.porMilExcluidos = 0;
    op.lacunas = false;
    std::vector<mundo::PacienteMundo> p = mundo::GerarPacientes(op);
    // Numbers 1 .. 99999 on every slot but one deleted in the middle.
    int32_t nr = 0;
    for (mundo::PacienteMundo& x : p) x.nr = x.slot == kSlots / 3 ? 0 : ++nr;
    QString erro;
    if (!mundo::MontarCadastro(DirDados, p, {}, &erro)) {
        std::fprintf(stderr, "%s\n", erro.toUtf8().constData());
        return 1;
    }
    if (!AbrirArqsCad()) return 1;
    // The figures only count when the searches do what they should.
    const RegCad alvo = LerRegCad(LerIndLista(IndSobrenome, kPosicao));
    int32_t pos = 0;
    int16_t achou = 0, achouS = 0;
    LocIndNome(alvo.NomC, pos, achou);
    LocIndSobrenome(alvo.Sobr, alvo.NomC, pos, achouS);
    std::fprintf(stderr, "entries %d, name found %d, surname found %d at %d, next number %d\n",
                 LerIndLista(IndNrCad, 0), achou, achouS, pos, GetProxNrCad(0));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FecharArqsCad();
    return 0;
}
