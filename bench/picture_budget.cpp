// The CPU budget of a picture against the worker's own decode of the costliest sound pictures
// at the program's pixel bound: each form read whole and as a report's picture (reduced to fit
// its box), the worst of several runs with the machine as it is and with every core kept busy
// by other processes. ratio: three times the worst decode over the picture's own budget (at
// most 1: the budget is at least three times the worst).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <algorithm>
#include <optional>
#include <ctime>

#include "platform/limites_texto.h"
#include "platform/pictures/julgar_imagem.h"
#include "platform/pictures/leitor_imagem.h"
#include "tests/fixtures/imagens_som.h"

using namespace lumeno;

namespace {

double CpuProcessoMs() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The judged header of a file, as the worker judges it.
ImagemJulgada Julgada(const QString& caminho) {
    ImagemJulgada j;
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) return j;
    const uchar* mapa = f.map(0, f.size());
    if (mapa) JulgarImagem(mapa, f.size(), caminho, kMaxPixelsImagem, j);
    return j;
}

void BM_OrcamentoImagem(benchmark::State& st, teste::FormaSom forma) {
    const QString caminho = teste::ArquivoImagemSom(forma);
    if (caminho.isEmpty()) return st.SkipWithError("the sound picture could not be written");
    const ImagemJulgada j = Julgada(caminho);
    const int64_t orcamento = OrcamentoCpuImagemMs(j);
    // Whole (the image window, a radiograph) and in a report's box.
    ComoLerImagem inteira, laudo;
    inteira.maxPixels = laudo.maxPixels = kMaxPixelsImagem;
    const int lado = int(MaxComprimentoTexto);
    laudo.reduzirAte = laudo.caber = QSize(lado, lado);
    double quieto = 0, carregado = 0, piorInteira = 0, piorLaudo = 0;
    for (auto _ : st) {
        for (bool comCarga : {false, true}) {
            std::optional<teste::NucleosOcupados> carga;
            if (comCarga) carga.emplace(0);
            for (const ComoLerImagem* como : {&inteira, &laudo}) {
                QImage img;
                const double t0 = CpuProcessoMs();
                const bool lida = DecodificarImagem(caminho, j.formato == "tga", *como, img);
                const double ms = CpuProcessoMs() - t0;
                if (!lida) return st.SkipWithError("the sound picture was not read");
                double& pior = comCarga ? carregado : quieto;
                pior = std::max(pior, ms);
                double& porComo = como == &inteira ? piorInteira : piorLaudo;
                porComo = std::max(porComo, ms);
            }
        }
    }
    st.counters["quieto_ms"] = quieto;
    st.counters["carregado_ms"] = carregado;
    st.counters["inteira_ms"] = piorInteira;
    st.counters["laudo_ms"] = piorLaudo;
    st.counters["orcamento_ms"] = double(orcamento);
    st.counters["maximo_ms"] = double(OrcamentoCpuMaximoMs(kMaxPixelsImagem));
    st.counters["ratio"] = 3 * std::max(quieto, carregado) / double(orcamento);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const teste::ImagemSom& s : teste::FormasSom())
        benchmark::RegisterBenchmark((std::string("BM_OrcamentoImagem/") + s.caso).c_str(), BM_OrcamentoImagem,
                                     s.forma)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
