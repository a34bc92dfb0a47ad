// The CPU budget of a picture against the worker's own decode of the costliest sound pictures
// at the program's pixel bound: each form read whole and as a report's picture (reduced to fit
// its box), the worst of several runs with the machine as it is and with every core kept busy
// by other processes. ratio: three times the worst decode over the part of that read (whole,
// or reduced into the box: at most 1, the part is at least three times the worst).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <ctime>
#include <functional>
#include <optional>

#include "platform/limites_texto.h"
#include "platform/pictures/decodificar_imagem.h"
#include "platform/pictures/julgar_imagem.h"
#include "platform/pictures/leitor_imagem.h"
#include "tests/fixtures/imagens_hostis.h"
#include "tests/fixtures/imagens_som.h"
#include "tests/fixtures/png_files.h"

using namespace lumeno;

namespace {

// Counts the CPU time of all threads of this process and of no other process. Time spent waiting
// for a core is left out, so the load added by other processes shows only as far as it makes the
// decode itself dearer.
double CpuProcessoMs() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The judged header of a file, as the worker judges it.
ImagemJulgada Julgada(const QString& caminho) {
    ImagemJulgada j;
    QFile f(caminho);
    // A file that cannot be opened or mapped gives back the default judgement, with no error of
    // its own; the callers notice such a file when the decode fails.
    if (!f.open(QIODevice::ReadOnly)) return j;
    const uchar* mapa = f.map(0, f.size());
    if (mapa) JulgarImagem(mapa, f.size(), caminho, kMaxPixelsImagem, j);
    return j;
}

// Judges the header once, then makes four decodes an iteration: whole and boxed, first quiet and
// then under load. The decode runs in this process, not in a worker, because CpuProcessoMs sees
// only this process.
void BM_OrcamentoImagem(benchmark::State& st, teste::FormaSom forma) {
    const QString caminho = teste::ArquivoImagemSom(forma);
    if (caminho.isEmpty()) return st.SkipWithError("the sound picture could not be written");
    const ImagemJulgada j = Julgada(caminho);
    // Each read against its own part: a report's reduces the picture, a cost its part counts.
    ImagemJulgada reduzida = j;
    reduzida.reduzida = true;
    const int64_t orcamento = OrcamentoCpuImagemMs(j), orcamentoLaudo = OrcamentoCpuImagemMs(reduzida);
    // Whole (the image window, a radiograph) and in a report's box.
    ComoLerImagem inteira, laudo;
    inteira.maxPixels = laudo.maxPixels = kMaxPixelsImagem;
    const int lado = int(MaxComprimentoTexto);
    laudo.reduzirAte = laudo.caber = QSize(lado, lado);
    double quieto = 0, carregado = 0, piorInteira = 0, piorLaudo = 0, parte = 0;
    for (auto _ : st) {
        for (bool comCarga : {false, true}) {
            // The load lives for one pass of the loop: the quiet pass leaves it empty, and the
            // busy one ends it on leaving the scope. The quiet pass has to come first within an
            // iteration.
            std::optional<teste::NucleosOcupados> carga;
            if (comCarga) carga.emplace(0);
            for (const ComoLerImagem* como : {&inteira, &laudo}) {
                QImage img;
                const double t0 = CpuProcessoMs();
                const bool lida = DecodificarImagem(caminho, j.formato == "tga", *como, img);
                const double ms = CpuProcessoMs() - t0;
                if (!lida) return st.SkipWithError("the sound picture was not read");
                // The same time enters two separate maxima, one by load and one by way of reading,
                // so the four counters overlap and must not be added up.
                double& pior = comCarga ? carregado : quieto;
                pior = std::max(pior, ms);
                double& porComo = como == &inteira ? piorInteira : piorLaudo;
                porComo = std::max(porComo, ms);
                // Each time is divided by its own budget before the maximum is taken, as the
                // slowest read need not be the tightest. For example, 300 ms of 1000 is 0.3 but
                // 200 ms of 500 is 0.4, which makes parte 0.4 and the ratio 1.2.
                parte = std::max(parte, ms / double(como == &inteira ? orcamento : orcamentoLaudo));
            }
        }
    }
    st.counters["quieto_ms"] = quieto;
    st.counters["carregado_ms"] = carregado;
    st.counters["inteira_ms"] = piorInteira;
    st.counters["laudo_ms"] = piorLaudo;
    st.counters["orcamento_ms"] = double(orcamento);
    st.counters["orcamento_laudo_ms"] = double(orcamentoLaudo);
    st.counters["maximo_ms"] = double(OrcamentoCpuMaximoMs(kMaxPixelsImagem));
    st.counters["ratio"] = 3 * parte;
}

// Small pictures carrying the most metadata a file may: its cost per byte.
struct Metadados {
    const char* nome;
    const char* ext;
    // A function rather than the bytes, so a file of some 60 MB is built only when its benchmark
    // runs and is not held for the whole program.
    std::function<QByteArray()> bytes;
};

// The picture has only 1,200 pixels, so nearly all the cost measured comes from the metadata put
// around it.
QByteArray Gradiente(const char* formato) { return teste::BytesSalvos(teste::GradientePng(40, 30), formato); }

const std::vector<Metadados>& ComMetadados() {
    constexpr qsizetype kBytes = 60 << 20;
    static const std::vector<Metadados> m = {
        {"jpeg_app1_64KB", "jpg",
         [] {
             const QByteArray jpeg = Gradiente("JPEG");
             // The length field of a JPEG segment counts its own two bytes but not the marker.
             // 0xFFFF thus leaves 65,533 bytes of content and makes a segment of 65,537, of which
             // 959 fit in kBytes.
             const QByteArray app = QByteArray("\xFF\xE1\xFF\xFF", 4) + QByteArray(0xFFFF - 2, 'e');
             // The first two bytes are the start-of-image marker, which must stay in front; the
             // segments go straight after it.
             return jpeg.left(2) + app.repeated(kBytes / app.size()) + jpeg.mid(2);
         }},
        {"jpeg_exif_64KB", "jpg",
         [] {
             const QByteArray jpeg = Gradiente("JPEG");
             QByteArray exif =
                 QByteArray("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0\x01\0\0\0\0\0\0\0", 30);
             // Zeros fill the content up to the same 65,533 bytes as the plain segment: 30 given
             // above and 65,503 here. The 30 is passed explicitly because the text holds NULs that
             // would otherwise cut it short.
             exif += QByteArray(0xFFFF - 2 - exif.size(), '\0');
             const QByteArray app = QByteArray("\xFF\xE1\xFF\xFF", 4) + exif;
             return jpeg.left(2) + app.repeated(kBytes / app.size()) + jpeg.mid(2);
         }},
        {"png_chunks_12B", "png",
         [] {
             const QByteArray png = Gradiente("PNG");
             // Byte 33 is the end of the signature (8) and the IHDR chunk (25), which must come
             // first. An empty chunk is 12 bytes of length, type and CRC, so 5,242,880 of them go
             // in. The lower-case first letter marks the type as ancillary, which a decoder may
             // skip when it does not know it.
             return png.left(33) + teste::ChunkPng("zzZz", {}).repeated(kBytes / 12) + png.mid(33);
         }},
        {"png_texto_64KB", "png",
         [] {
             const QByteArray png = Gradiente("PNG");
             return png.left(33) +
                    teste::ChunkPng("tEXt", "Comment\0" + QByteArray(65000, 'c')).repeated(kBytes / 65020) +
                    png.mid(33);
         }},
        {"gif_comentarios", "gif",
         [] {
             const QByteArray gif = teste::GifTela(40, 30, 3, 4);
             // A GIF sub-block is a length byte and up to 255 bytes of data. 245,760 full ones
             // form a single comment, which the zero byte closes.
             const QByteArray bloco = char(255) + QByteArray(255, 'c');
             return gif.left(19) + "\x21\xFE" + bloco.repeated(kBytes / 256) + '\0' + gif.mid(19);
         }},
        {"gif_extensoes_vazias", "gif",
         [] {
             const QByteArray gif = teste::GifTela(40, 30, 3, 4);
             // The opposite shape to the case above: 20,971,520 separate comments of three bytes,
             // each closed at once without data, so the cost lies in starting and ending
             // extensions.
             return gif.left(19) + QByteArray("\x21\xFE\0", 3).repeated(kBytes / 3) + gif.mid(19);
         }},
    };
    return m;
}

void BM_OrcamentoMetadados(benchmark::State& st, const Metadados& m) {
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("m.%1").arg(m.ext));
    {
        // The inner block closes the file, which flushes it, before Julgada maps it, and frees the
        // bytes before the decode is timed.
        const QByteArray b = m.bytes();
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size()) return st.SkipWithError("not written");
    }
    const ImagemJulgada j = Julgada(caminho);
    double pior = 0;
    for (auto _ : st)
        for (bool comCarga : {false, true}) {
            std::optional<teste::NucleosOcupados> carga;
            if (comCarga) carga.emplace(0);
            QImage img;
            ComoLerImagem como;
            como.maxPixels = kMaxPixelsImagem;
            const double t0 = CpuProcessoMs();
            // The flag that BM_OrcamentoImagem takes from the judged format is fixed at false, as
            // none of these forms is a TGA.
            const bool lida = DecodificarImagem(caminho, false, como, img);
            pior = std::max(pior, CpuProcessoMs() - t0);
            if (!lida) return st.SkipWithError("not read");
        }
    st.counters["pior_ms"] = pior;
    st.counters["metadados_MB"] = double(j.bytesMetadados) / (1 << 20);
    // A worst decode of 600 ms over 60 MB of metadata gives about 9.5 ns a byte. The lower bound
    // of 1 avoids a division by zero when no metadata was counted.
    st.counters["ns_por_byte"] = pior * 1e6 / double(std::max<int64_t>(1, j.bytesMetadados));
    st.counters["orcamento_ms"] = double(OrcamentoCpuImagemMs(j));
    st.counters["ratio"] = kVezesOrcamentoCpu * pior / double(OrcamentoCpuImagemMs(j));
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform while QApplication is being built, so the variable has to be set
    // before that.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The cases come from tables, so they are registered at run time, which must happen before
    // RunSpecifiedBenchmarks. One iteration is enough, since each already holds the quiet and the
    // loaded pass.
    for (const teste::ImagemSom& s : teste::FormasSom())
        benchmark::RegisterBenchmark((std::string("BM_OrcamentoImagem/") + s.caso).c_str(), BM_OrcamentoImagem, s.forma)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    for (const Metadados& m : ComMetadados())
        benchmark::RegisterBenchmark((std::string("BM_OrcamentoMetadados/") + m.nome).c_str(), BM_OrcamentoMetadados, m)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
