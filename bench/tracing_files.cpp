// Read and write of a full tracing: 250 landmarks, 30 lines of 50 points, 50 placed
// templates, both files. Times are reported in microseconds. BM_LerTracado reads beside
// its floor: the bytes the reader takes read raw (open, fstat, read, close). Both files are
// on disk; with a ".TC6" present the reader opens nothing else, so the floor is its bytes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <vector>

#include "bench/paired.h"
#include "bench/unattended.h"

#include "base/globals.h"
#include "tracing/files/tracing_files.h"

using namespace lumeno;

namespace {

// Fills from index 1, the base the tracing's arrays use here. The coordinates follow from the
// index, so each call gives the same data: landmark 250 falls at x = 1 + 0.07 * 250 = 18.5 and y =
// 2 + 0.05 * 250 = 14.5.
TracadoExame TracadoCheio() {
    TracadoExame t;
    t.DataExame = 45000;
    for (int i = 1; i <= kMaxPtsTra; ++i) {
        t.PtX[i] = 1.0f + 0.07f * i;
        t.PtY[i] = 2.0f + 0.05f * i;
    }
    t.NumLinhas = kMaxLinhasTra;
    for (int l = 1; l <= kMaxLinhasTra; ++l) {
        t.NumPtsLinha[l] = kMaxPtsLinha;
        for (int j = 1; j <= kMaxPtsLinha; ++j) {
            t.LinhaX[l][j] = 0.3f * l + 0.01f * j;
            t.LinhaY[l][j] = 0.2f * j;
        }
    }
    for (int e = 1; e <= kMaxEstrutTra; ++e) t.Estrut[e] = {2.0f + e * 0.1f, 3.0f, 1.0f, 0.0f};
    t.NumPtsRef = 2;
    // Each reference point gets one coordinate here; the other keeps the value TracadoExame starts
    // with.
    t.RefX[1] = t.RefY[2] = 5.0f;
    t.Overlay = {3.0f, 1.1f, 0.2f, -0.1f};
    return t;
}

// The list counts from 0 and the templates from 1, so the name of template e sits at index e - 1.
QStringList Nomes() {
    QStringList l;
    for (int e = 1; e <= kMaxEstrutTra; ++e) l << QString("Estrutura %1").arg(e);
    return l;
}

// Must exist before a benchmark reads or writes: it points the program-wide DirDados at a fresh
// folder, which QTemporaryDir removes when the benchmark ends.
struct Pasta {
    QTemporaryDir dir;
    QString base;
    Pasta() {
        DirDados = dir.path() + "/";
        base = DirDados + "00001-A";
        FrmEditavel = -1;
    }
};

void BM_GrvArqTra(benchmark::State& st) {
    // Declared first so that it is destroyed last: messages raised during the untimed setup count
    // against the benchmark too.
    bench::Vigia vigia(st);
    Pasta p;
    TracadoExame t = TracadoCheio();
    const QStringList nomes = Nomes();
    for (auto _ : st) benchmark::DoNotOptimize(GrvArqTra(p.base, t, nomes));
}
BENCHMARK(BM_GrvArqTra)->Unit(benchmark::kMicrosecond);

void BM_LerArqTra(benchmark::State& st) {
    bench::Vigia vigia(st);
    Pasta p;
    TracadoExame t = TracadoCheio();
    const QStringList nomes = Nomes();
    // Written once before the loop, so the timing covers reading alone; r is reused, which keeps
    // its construction out of the figures.
    GrvArqTra(p.base, t, nomes);
    TracadoExame r;
    for (auto _ : st) benchmark::DoNotOptimize(LerArqTra(p.base, r, nomes));
}
BENCHMARK(BM_LerArqTra)->Unit(benchmark::kMicrosecond);

void BM_LerTracado(benchmark::State& st) {
    bench::Vigia vigia(st);
    Pasta p;
    TracadoExame t = TracadoCheio();
    const QStringList nomes = Nomes();
    GrvArqTra(p.base, t, nomes);
    // Converted outside the timed bodies, as the floor should pay for system calls and not for
    // encoding the path.
    const QByteArray tc6 = (p.base + ".TC6").toLocal8Bit();
    std::vector<char> buf;
    TracadoExame r;
    bench::MedirPareado(
        st, [&] { benchmark::DoNotOptimize(LerArqTra(p.base, r, nomes)); },
        [&] {
            const int fd = ::open(tc6.constData(), O_RDONLY);
            struct stat sb {};
            ::fstat(fd, &sb);
            // buf outlives the lambda, so once it has grown to the file's size later passes
            // neither allocate nor clear it.
            buf.resize(static_cast<size_t>(sb.st_size));
            benchmark::DoNotOptimize(::read(fd, buf.data(), buf.size()));
            ::close(fd);
        });
}
// Manual time, because the library's own clock could not tell the two bodies given to MedirPareado
// apart.
BENCHMARK(BM_LerTracado)->Unit(benchmark::kMicrosecond)->UseManualTime();

// The codecs alone, without the disk.
void BM_MontarTc6(benchmark::State& st) {
    bench::Vigia vigia(st);
    const TracadoExame t = TracadoCheio();
    const QStringList nomes = Nomes();
    for (auto _ : st) benchmark::DoNotOptimize(MontarTc6(t, nomes));
}
BENCHMARK(BM_MontarTc6)->Unit(benchmark::kMicrosecond);

void BM_LerBytesTc6(benchmark::State& st) {
    bench::Vigia vigia(st);
    const QStringList nomes = Nomes();
    const QByteArray b = MontarTc6(TracadoCheio(), nomes);
    TracadoExame r;
    for (auto _ : st) {
        // Clearing is inside the loop, so its cost is part of the figure; each decode starts from
        // a cleared tracing, not from the previous result.
        LimparTracado(r);
        benchmark::DoNotOptimize(LerBytesTc6(b, r, nomes));
    }
}
BENCHMARK(BM_LerBytesTc6)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Comes before any benchmark runs, so that the first Vigia finds the message seam installed
    // and only takes its counts.
    bench::SemEspera();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
