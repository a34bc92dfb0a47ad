// "ReOrdenar" on a generated register of 99,999 slots (the most the checkup takes): each
// step on its own, then the whole command and "Verificar", each beside its floor: the
// register read once in 1 MiB blocks, the keys extracted, sorted with byte comparisons and
// three index files of the same size written.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <vector>

#include "bench/paired.h"
#include "bench/unattended.h"

#include "base/globals.h"
#include "base/msg.h"
#include "base/retry.h"
#include "register/data/checkup.h"
#include "register/data/patient_file.h"
#include "register/data/reorder.h"
#include "tools/world/register_world.h"

using namespace lumeno;

namespace {

// Sets both the number of slots main asks the generator for and the capacity Piso reserves, so the
// floor's key vectors do not grow while it reads.
constexpr int32_t kSlots = 99999;

// Like the other single-step benchmarks below, it works on the register main built in DirDados.
// Nothing is restored between iterations, so each run starts from the files the one before left.
void BM_TotalCad(benchmark::State& st) {
    bench::Vigia vigia(st);
    for (auto _ : st) benchmark::DoNotOptimize(VerifTotalCad(DirDados));
}
BENCHMARK(BM_TotalCad)->Unit(benchmark::kMillisecond);

void BM_RepararNomes(benchmark::State& st) {
    bench::Vigia vigia(st);
    for (auto _ : st) benchmark::DoNotOptimize(RepararNomesCad(DirDados));
}
BENCHMARK(BM_RepararNomes)->Unit(benchmark::kMillisecond);

void BM_ReindexarNrCad(benchmark::State& st) {
    bench::Vigia vigia(st);
    for (auto _ : st) benchmark::DoNotOptimize(ReindexarNrCad(nullptr, DirDados));
}
BENCHMARK(BM_ReindexarNrCad)->Unit(benchmark::kMillisecond);

void BM_ReindexarINM(benchmark::State& st) {
    bench::Vigia vigia(st);
    for (auto _ : st) benchmark::DoNotOptimize(ReindexarNomes(nullptr, DirDados, "INM"));
}
BENCHMARK(BM_ReindexarINM)->Unit(benchmark::kMillisecond);

void BM_ReindexarISN(benchmark::State& st) {
    // The same routine as for INM, told by the extension which index to rebuild. Piso writes the
    // counterpart of this one from its surname-then-name keys.
    bench::Vigia vigia(st);
    for (auto _ : st) benchmark::DoNotOptimize(ReindexarNomes(nullptr, DirDados, "ISN"));
}
BENCHMARK(BM_ReindexarISN)->Unit(benchmark::kMillisecond);

void BM_MarcarNrCadFre(benchmark::State& st) {
    bench::Vigia vigia(st);
    for (auto _ : st) benchmark::DoNotOptimize(MarcarNrCadFre(nullptr, DirDados));
}
BENCHMARK(BM_MarcarNrCadFre)->Unit(benchmark::kMillisecond);

// A path prefix, not a bare directory: it ends in "PISO.", so adding "ICD" gives the file name
// PISO.ICD. main must set it before Piso runs.
QString g_dirPiso;

// Returns the number after a label of /proc/self/status, or 0 when the file does not open or no
// line starts with the label. The label needs its colon, because atol skips the blanks after it
// but would stop at a colon and give 0.
long KbStatus(const char* campo) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char linha[256];
    long v = 0;
    while (std::fgets(linha, sizeof linha, f))
        if (std::strncmp(linha, campo, std::strlen(campo)) == 0) v = std::atol(linha + std::strlen(campo));
    std::fclose(f);
    return v;
}

// What the rebuild cannot beat: one sequential read, the keys, three sorts, three writes.
void Piso() {
    const QByteArray path = (DirDados + "ZUVID.DAT").toLocal8Bit();
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0) return;
    // A block holds exactly 1024 records of 1024 bytes, so no record straddles two full blocks.
    constexpr size_t kBloco = 1 << 20, kReg = 1024;
    std::vector<char> buf(kBloco);
    std::vector<int32_t> nr;
    std::vector<std::array<char, 60>> nome, sobr;
    nr.reserve(kSlots + 1);
    nome.reserve(kSlots + 1);
    sobr.reserve(kSlots + 1);
    int64_t off = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buf.data(), kBloco, off);
        if (n <= 0) break;
        // Record 0 is not a slot and is skipped in the first block only, which therefore gives
        // 1023 keys. Slot s thus lands at index s - 1 of the key vectors.
        for (ssize_t i = off == 0 ? kReg : 0; i + static_cast<ssize_t>(kReg) <= n; i += kReg) {
            int32_t v;
            std::memcpy(&v, buf.data() + i, 4);
            nr.push_back(v);
            // The zero fill matters: memcmp later compares all 60 bytes, including those not
            // copied here.
            std::array<char, 60> a{}, b{};
            std::memcpy(a.data(), buf.data() + i + 4, 38);
            std::memcpy(b.data(), buf.data() + i + 42, 20);
            // The surname key is bytes 0-19 surname, a zero at 20, bytes 21-58 name and a zero at
            // 59, so equal surnames are ordered by name.
            std::memcpy(b.data() + 21, buf.data() + i + 4, 38);
            nome.push_back(a);
            sobr.push_back(b);
        }
        off += n;
    }
    ::close(fd);
    const int32_t total = static_cast<int32_t>(nr.size());
    auto escrever = [&](const char* ext, std::vector<int32_t>& l) {
        const QByteArray p = (g_dirPiso + ext).toLocal8Bit();
        const int f = ::open(p.constData(), O_WRONLY | O_CREAT, 0644);
        // The count goes in front of the slots: 99,999 entries make a file of 400,000 bytes. This
        // shifts the list, so it must come after sorting.
        l.insert(l.begin(), total);
        benchmark::DoNotOptimize(::pwrite(f, l.data(), l.size() * 4, 0));
        ::close(f);
    };
    std::vector<int32_t> l(static_cast<size_t>(total));
    // Slots are numbered from 1, hence the x - 1 in the comparisons. The lists are sorted instead
    // of the keys, which stay in slot order.
    std::iota(l.begin(), l.end(), 1);
    std::vector<int32_t> a = l, b = l;
    std::sort(l.begin(), l.end(), [&](int32_t x, int32_t y) { return nr[x - 1] < nr[y - 1]; });
    std::sort(a.begin(), a.end(), [&](int32_t x, int32_t y) {
        return std::memcmp(nome[x - 1].data(), nome[y - 1].data(), 60) < 0;
    });
    std::sort(b.begin(), b.end(), [&](int32_t x, int32_t y) {
        return std::memcmp(sobr[x - 1].data(), sobr[y - 1].data(), 60) < 0;
    });
    escrever("ICD", l);
    escrever("INM", a);
    escrever("ISN", b);
}

void BM_ReOrdenar(benchmark::State& st) {
    bench::Vigia vigia(st);
    bench::MedirPareado(
        st,
        [] {
            // The answers are loaded afresh for each run, in the order the command asks for them,
            // so nothing left from the run before can shift them.
            MsgTeste::Limpar();
            MsgTeste::Responder({"ReOrdenar", "OK"});
            benchmark::DoNotOptimize(ReOrdenarCad(nullptr));
        },
        Piso);
}
BENCHMARK(BM_ReOrdenar)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_Verificar(benchmark::State& st) {
    bench::Vigia vigia(st);
    bench::MedirPareado(
        st,
        [] {
            MsgTeste::Limpar();
            MsgTeste::Responder({"OK"});  // its closing message
            VerificarCad(DirDados, true);
        },
        Piso);
}
BENCHMARK(BM_Verificar)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

// The order matters: the directories are set before the register is built, the files are opened
// before any command, and the memory is measured before the benchmarks so that their allocations
// stay out of it.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir tmp;
    DirDados = tmp.path() + "/";
    DirRede = DirDados + "REDE/";
    // The floor's files get their own directory, apart from the register's. It is removed when
    // this object goes, so it must outlive the benchmarks.
    QTemporaryDir piso;
    g_dirPiso = piso.path() + "/PISO.";
    bench::SemEspera();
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
    // The log was cleared just before the checkup, so the first entry is the checkup's first
    // message, of which only the first line is printed.
    const auto& r = MsgTeste::Registros();
    std::fprintf(stderr, "slots %d, verification: %s\n", kSlots,
                 r.empty() ? "(none)" : r[0].linhas.value(0).toUtf8().constData());
    // Peak resident memory of one ReOrdenar beyond what the process held before it; file
    // pages read with pread are not mapped, so this is the command's own memory.
    {
        malloc_trim(0);  // the builder's freed memory back to the system first
        std::FILE* c = std::fopen("/proc/self/clear_refs", "w");
        if (c) {
            // On Linux, writing 5 here resets the peak (VmHWM) to the current resident size.
            // Otherwise the peak would still include building the register and the first
            // ReOrdenarCad above.
            std::fputs("5", c);
            std::fclose(c);
        }
        // Read after the trim and the reset, so that the peak and this starting size share one
        // base.
        const long antes = KbStatus("VmRSS:");
        MsgTeste::Responder({"ReOrdenar", "OK"});
        ReOrdenarCad(nullptr);
        std::fprintf(stderr, "ReOrdenar peak memory beyond start: %ld KiB\n", KbStatus("VmHWM:") - antes);
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FecharArqsCad();
    return 0;
}
