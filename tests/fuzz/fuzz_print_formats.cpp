// FCHIMG6.CNF, the image print formats: any bytes read as ten formats the print window can
// draw, and what is written back reads back the same.
#include "fuzz_setup.h"
#include "images/data/print_formats.h"

#include <cmath>

using namespace lumeno;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool pronto = (fuzz::Preparar(), true);
    (void)pronto;
    const Formatos f = LerFormatosBytes(fuzz::Bytes(data, size));
    for (int j = 1; j <= NumFormatos; ++j) {
        const FmtImpImg& fm = f[static_cast<size_t>(j)];
        if (fm.Colunas < 1 || fm.Linhas < 1 || fm.Celulas() > kMaxCelulas) std::abort();
        for (int n = 1; n <= kMaxCelulas; ++n)
            if (fm.Cel[static_cast<size_t>(n)] < 0 || fm.Cel[static_cast<size_t>(n)] > 100) std::abort();
        for (int n = 1; n <= fm.Celulas(); ++n) {
            const Caixa2D c = PosCelula(fm, n);
            if (!std::isfinite(c.x) || !std::isfinite(c.y) || c.w <= 0 || c.h <= 0) std::abort();
        }
    }
    const QByteArray escrito = GravarFormatosBytes(f);
    if (GravarFormatosBytes(LerFormatosBytes(escrito)) != escrito) std::abort();
    return 0;
}
