// The page preview of a 4 x 6 print format whose 24 cells hold generated 2000 x 2500 grey
// JPEGs: milliseconds a drawing (goal under one second), beside the floor of decoding the
// same 24 files, interleaved; `ratio` is preview / floor.
#include <benchmark/benchmark.h>

#include "bench/unattended.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <chrono>

#include "base/globals.h"
#include "base/msg.h"
#include "images/windows/FchImg7.h"
#include "platform/pictures/picbuf.h"
#include "platform/printer.h"
#include "register/data/patient_folders.h"
#include "report/engine/relat.h"

using namespace lumeno;

namespace {

// Must equal the 4 x 6 cells set through ParmLng; it is also the number of pictures main writes.
constexpr int kCelulas = 24;

// Each iteration times the floor and then the preview, so both see the same machine conditions.
// The pictures must already be on disk, which main sees to.
void BM_PreviaFormato4x6(benchmark::State& st) {
    bench::Vigia vigia(st);
    // The format and the picture number of each cell are passed through the Parm globals, filled
    // before the window is constructed.
    ParmLng[1] = 4;
    ParmLng[2] = 6;
    for (int n = 1; n <= kCelulas; ++n) ParmInt[static_cast<size_t>(n)] = static_cast<int16_t>(n);
    FchImg7 w;
    w.Foto->setGeometry(0, 0, 600, 848);
    double previa = 0, piso = 0;
    using Relogio = std::chrono::steady_clock;
    for (auto _ : st) {
        const auto t0 = Relogio::now();
        for (int n = 1; n <= kCelulas; ++n) {
            QImage img(GetArqPac(RCadPac, static_cast<int16_t>(n), "JPG"));
            benchmark::DoNotOptimize(img.width());
        }
        const auto t1 = Relogio::now();
        w.DrawLayout();
        const auto t2 = Relogio::now();
        piso += std::chrono::duration<double, std::milli>(t1 - t0).count();
        previa += std::chrono::duration<double, std::milli>(t2 - t1).count();
        // Only the drawing counts as the iteration's time, given in seconds; the decoding enters
        // just the ratio.
        st.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
    }
    st.counters["ms_por_desenho"] = previa / static_cast<double>(st.iterations());
    st.counters["ratio"] = piso > 0 ? previa / piso : 0;
}
BENCHMARK(BM_PreviaFormato4x6)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when QApplication is constructed, so this must come first; it
    // lets the run do without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir tmp;
    if (!tmp.isValid()) return 1;
    // GetDirPac and GetArqPac are called with these folders and this patient slot below, so they
    // are set before any picture is written.
    DirProg = tmp.path() + "/";
    DirDados = DirProg + "DADOS/";
    RCadPac = 1;
    bench::SemEspera();
    ImpressoraTeste::UsarGravacao();
    LerDimImpressora();
    QDir().mkpath(GetDirPac(DirDados, RCadPac));
    for (int n = 1; n <= kCelulas; ++n) {
        QImage img(2000, 2500, QImage::Format_Grayscale8);
        // The grey runs from 48 for picture 1 to 232 for picture 24, within a byte, so each file
        // differs.
        img.fill(static_cast<uint>(40 + 8 * n));
        for (int y = 0; y < img.height(); y += 50) {
            uchar* linha = img.scanLine(y);
            // Every 50th row gets a repeating ramp, 50 rows in all, so the JPEG is not one flat
            // tone; the mask keeps values in 0 to 255.
            for (int x = 0; x < img.width(); ++x) linha[x] = static_cast<uchar>((x * 7 + n) & 0xFF);
        }
        if (!img.save(GetArqPac(RCadPac, static_cast<int16_t>(n), "JPG"), "JPG", 85)) return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
