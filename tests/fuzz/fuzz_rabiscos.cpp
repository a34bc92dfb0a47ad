// The report's annotation readers (.LA6, .LAU binary and text) on any bytes, and what was
// read drawn on a picture box and a recording surface.
#include <QByteArray>
#include <cstdint>

#include "imagereport/data/laudo_arquivo.h"
#include "imagereport/data/rabiscos.h"
#include "platform/surface_image.h"
#include "platform/surface_recording.h"
#include "tests/fuzz/fuzz_qt.h"

using namespace lumeno;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    if (n < 1) return 0;
    // The first byte picks the reader and the signature it gets.
    const int leitor = dados[0] % 3;
    QByteArray b(reinterpret_cast<const char*>(dados + 1), static_cast<qsizetype>(n - 1));
    EstLaudo est;
    if (leitor == 0) {
        const int32_t a = AssinaturaLA6;
        b.prepend(reinterpret_cast<const char*>(&a), 4);
        LerBytesLA6(b, est);
    } else if (leitor == 1) {
        const int32_t a = AssinaturaLAU;
        b.prepend(reinterpret_cast<const char*>(&a), 4);
        LerBytesLAUBin(b, est);
    } else {
        LerBytesLAUTexto(b, est);
    }
    static SurfaceImagem* caixa = new SurfaceImagem(160, 120);
    caixa->Scale(0, 120 * 2.54 / 75, 160 * 2.54 / 75, 0);
    EstRabiscos cfg;
    cfg.TamRefRab = 60;
    UpdRabiscos(est, cfg, *caixa, 120, true);
    SurfaceGravacao gravacao(160, 120);
    gravacao.Scale(0, 120 * 2.54 / 75, 160 * 2.54 / 75, 0);
    for (int i = 1; i <= est.NumRab; ++i) DrwRabisco(est, i, est.Rabisco[i].cor, AlvoRab{&gravacao, true, 120});
    return 0;
}
