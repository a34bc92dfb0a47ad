// The image record window on a patient with 100 grey 2000 x 2500 JPEGs in a folder that
// also holds 20,000 files of other slots: the opening up to the first thumbnail, and
// "Ver Todos" in each group beside the same 100 thumbnails read one after another through one
// worker (the speed-up; the workers it used), and the workers' peak memory in all over a
// "Ver Todos" of twenty started afresh.
#include <benchmark/benchmark.h>

#include "bench/unattended.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sched.h>

#include "base/globals.h"
#include "base/msg.h"
#include "fixtures/trabalhadores.h"
#include "images/windows/FchImg.h"
#include "kit/modal.h"
#include "platform/pictures/leitor_imagem.h"
#include "register/data/patient_folders.h"
#include "tools/world/image_builder.h"

using namespace lumeno;

namespace {

constexpr int32_t kSlot = 12;

QStringList ArquivosDoPaciente() {
    QStringList l;
    for (int n = 1; n <= 100; ++n) l << GetArqPac(kSlot, static_cast<int16_t>(n), "JPG");
    return l;
}

// Serves the program's events until the window's thumbnails are drawn.
void Esperar(const FchImg& f) {
    while (f.LendoImagens()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

int Nucleos() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    return ::sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? std::max(1, CPU_COUNT(&cpus)) : 1;
}

void BM_AberturaAtePrimeiraMiniatura(benchmark::State& st) {
    bench::Vigia vigia(st);
    for (auto _ : st) {
        FchImg f;
        f.show();
        Esperar(f);
        if (!f.Pic[1]->TemFigura()) return st.SkipWithError("the first thumbnail's picture was not read");
    }
}
BENCHMARK(BM_AberturaAtePrimeiraMiniatura)->Unit(benchmark::kMillisecond)->Iterations(5);

// "Ver Todos" in the five groups against the same 100 thumbnails read one after another by one
// worker of a reader of its own, interleaved. The ratio is the time against that, scaled to the
// goal of 8 cores: at most 0.3 there, at most max(0.3, 2.4 / cores) elsewhere.
void BM_VerTodos(benchmark::State& st) {
    bench::Vigia vigia(st);
    FchImg f;
    f.show();
    Esperar(f);
    LeitorImagens um(QCoreApplication::applicationDirPath() + "/Lumeno6Imagens");
    const QStringList arqs = ArquivosDoPaciente();
    const double W = f.Pic[1]->Width(), H = f.Pic[1]->Height();
    double janela = 0, piso = 0;
    for (auto _ : st) {
        QElapsedTimer t;
        // The group switch (which reads the group's first image) is not Ver Todos's work.
        for (int g = 1; g <= 5; ++g) {
            f.TrocGrupo(g);
            Esperar(f);
            t.restart();
            f.VerTodos_Click();
            Esperar(f);
            janela += static_cast<double>(t.nsecsElapsed());
            for (int k = 1; k <= 20; ++k)
                if (!f.Pic[k]->TemFigura()) return st.SkipWithError("a thumbnail's picture was not read");
        }
        t.restart();
        for (const QString& a : arqs) {
            QImage img, figura;
            QSize tamanho;
            um.Ler(a, img, ComoMiniatura(W, H), &tamanho);
            if (!MontarMiniatura(img, tamanho, W, H, figura)) return st.SkipWithError("a picture was not read alone");
        }
        piso += static_cast<double>(t.nsecsElapsed());
    }
    const double it = static_cast<double>(st.iterations());
    const double razao = piso > 0 ? janela / piso : 0;
    st.counters["trabalhadores"] = LeitorImagens::DoPrograma().UsadosNaUltimaLista();
    st.counters["nucleos"] = Nucleos();
    st.counters["total_ms"] = janela / it / 1e6;
    st.counters["por_miniatura_ms"] = janela / it / 1e6 / 100;
    st.counters["um_trabalhador_ms"] = piso / it / 1e6;
    st.counters["razao_propria"] = razao;
    st.counters["ratio"] = razao * 0.3 / std::max(0.3, 2.4 / Nucleos());
}
BENCHMARK(BM_VerTodos)->Unit(benchmark::kMillisecond)->Iterations(2);

// The picture workers among this process's children: their peak resident memory in all (each
// one's own peak, so at least their peak together), in bytes, and how many.
int64_t PicoTrabalhadores(int& quantos) {
    const std::vector<int> pids = teste::TrabalhadoresVivos();
    quantos = static_cast<int>(pids.size());
    int64_t total = 0;
    for (const int pid : pids) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& linha : status.readAll().split('\n'))
            if (linha.startsWith("VmHWM:")) total += linha.mid(6).trimmed().split(' ').value(0).toLongLong() << 10;
    }
    return total;
}

// The thumbnail decode alone, without the window.
void BM_LerMiniatura(benchmark::State& st) {
    bench::Vigia vigia(st);
    const QStringList arqs = ArquivosDoPaciente();
    for (auto _ : st)
        for (const QString& a : arqs) {
            QImage f;
            QSize t;
            if (!LerMiniatura(a, 1434, 820, f, t)) return st.SkipWithError("a thumbnail's picture was not read");
        }
}
BENCHMARK(BM_LerMiniatura)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    DirDados = tmp.path() + "/DADOS/";
    DirRede = DirDados + "REDE/";
    DirProg = tmp.path() + "/PROG/";
    QDir().mkpath(DirRede);
    QDir().mkpath(DirProg);
    RCadPac = kSlot;
    FrmEditavel = 0;
    bench::SemEspera();
    const QString pasta = GetDirPac(DirDados, kSlot);
    QDir().mkpath(pasta);
    const QByteArray jpeg = mundo::RadiografiaJpeg(2000, 2500, 7);
    for (const QString& a : ArquivosDoPaciente()) {
        QFile f(a);
        if (!f.open(QIODevice::WriteOnly) || f.write(jpeg) != jpeg.size()) return 1;
    }
    // Files of the other slots that share the folder (slot 112, 212, ...).
    for (int i = 0; i < 20000; ++i) {
        QFile f(pasta + QStringLiteral("%1-%2.JPG").arg(112 + 100 * (i / 100), 5, 10, QChar('0')).arg(i % 100, 2, 10,
                                                                                                     QChar('0')));
        if (!f.open(QIODevice::WriteOnly) || f.write("x", 1) != 1) return 1;
    }
    {
        FchImg f;
        f.VerTodos_Click();
        Esperar(f);
        int com = 0;
        for (int k = 1; k <= 20; ++k) com += f.Pic[k]->TemFigura() ? 1 : 0;
        std::fprintf(stderr, "thumbnails with a picture in group 1: %d of 20\n", com);
        if (com != 20) return 1;
        // Workers started afresh for one "Ver Todos" of twenty.
        EncerrarLeitorImagens();
        f.VerTodos_Click();
        Esperar(f);
        int quantos = 0;
        const int64_t pico = PicoTrabalhadores(quantos);
        std::fprintf(stderr, "workers' peak resident memory in all over one Ver Todos: %.1f MB (%d workers)\n",
                     double(pico) / (1 << 20), quantos);
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
