// The image window on a generated 2000 x 2500 grey radiograph JPEG: opening it (load, first
// activation and the first paint at the fitting zoom) beside the floor of a bare QImage load
// of the same file, interleaved; `ratio` is window / floor (goal 2 or less). Then one step
// of the contrast slider and one of the zoom, each with its paint (goal under 50 ms each).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>

#include "base/globals.h"
#include "base/msg.h"
#include "base/text.h"
#include "bench/paired.h"
#include "bench/unattended.h"
#include "images/windows/FchImg2.h"
#include "platform/pictures/picbuf.h"
#include "register/data/patient_folders.h"

using namespace lumeno;

namespace {

constexpr int16_t kImagem = 7;

void Parametros() {
    ParmInt[1] = kImagem;
    ParmStr[2] = AjustTam("Frente 1", 15);
    ParmLng[2] = 45366;
}

// A window of 600 x 400 display pixels, shown and painted once.
std::unique_ptr<FchImg2> AbrirJanela() {
    Parametros();
    auto w = std::make_unique<FchImg2>();
    w->resize(765, 449);
    w->show();
    // The paint itself, whether or not the platform shows the window.
    benchmark::DoNotOptimize(w->Foto->grab().width());
    return w;
}

void BM_AbrirJanelaImagem(benchmark::State& st) {
    bench::Vigia vigia(st);
    const QString arq = GetArqPac(RCadPac, kImagem, "JPG");
    bench::MedirPareado(
        st,
        [&st] {
            auto w = AbrirJanela();
            benchmark::DoNotOptimize(w->HScroll1->value());
            if (!w->Foto0->HasImage()) st.SkipWithError("the window's picture was not read");
        },
        [&arq] {
            QImage img(arq);
            benchmark::DoNotOptimize(img.width());
        });
}
BENCHMARK(BM_AbrirJanelaImagem)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

// One slider or zoom step and the paint that shows it, alternating between two values.
template <class Passo>
void MedirPasso(benchmark::State& st, Passo&& passo) {
    auto w = AbrirJanela();
    using Relogio = std::chrono::steady_clock;
    int i = 0;
    for (auto _ : st) {
        const auto t0 = Relogio::now();
        passo(*w, i++ % 2 == 0);
        benchmark::DoNotOptimize(w->Foto->grab().width());
        st.SetIterationTime(std::chrono::duration<double>(Relogio::now() - t0).count());
    }
}

void BM_PassoContraste(benchmark::State& st) {
    bench::Vigia vigia(st);
    MedirPasso(st, [](FchImg2& w, bool par) { w.SlAjust[1]->setValue(par ? 55 : 60); });
}
BENCHMARK(BM_PassoContraste)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PassoZoom(benchmark::State& st) {
    bench::Vigia vigia(st);
    MedirPasso(st, [](FchImg2& w, bool par) { w.HScroll1->setValue(par ? 26 : 16); });
}
BENCHMARK(BM_PassoZoom)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    if (!tmp.isValid()) return 1;
    DirProg = tmp.path() + "/";
    DirDados = DirProg + "DADOS/";
    RCadPac = 1;
    FrmEditavel = -1;
    bench::SemEspera();
    QDir().mkpath(GetDirPac(DirDados, RCadPac));
    // A grey film with bands, so the encoder has real content.
    QImage img(2000, 2500, QImage::Format_Grayscale8);
    for (int y = 0; y < img.height(); ++y) {
        uchar* linha = img.scanLine(y);
        for (int x = 0; x < img.width(); ++x) linha[x] = static_cast<uchar>(60 + ((x / 9 + y / 13) % 120));
    }
    if (!img.save(GetArqPac(RCadPac, kImagem, "JPG"), "JPG", 85)) return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
