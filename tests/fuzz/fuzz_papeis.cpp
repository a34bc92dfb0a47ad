// The report's HTML reader on any bytes, the text printed at the page height of each paper the
// program prints on, upright and lying, with the image above it, every page the printout
// prints painted: an input whose printout takes more CPU time than twice the largest plain
// text's (a text at the budget's bounds of lines, printed the same way as the run starts)
// stops the run.
#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "tests/fuzz/fuzz_html.h"
#include "tests/fuzz/fuzz_impressao.h"
#include "tests/fuzz/fuzz_qt.h"

namespace {

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// The CPU time the printout of doc takes, in milliseconds.
double Imprimir(const QTextDocument& doc) {
    const double antes = CpuMs();
    lumeno::fuzz::ImprimirTextoPapeis(doc);
    return CpuMs() - antes;
}

// The largest plain text's printout, the least of two (the first pays what Qt sets up once).
double Piso() {
    lumeno::DocTexto doc;
    if (!lumeno::CarregarTextoFormatado(doc, QByteArray(23, 'x').append("\r\n").repeated(19990))) std::abort();
    const double a = Imprimir(doc);
    return std::min(a, Imprimir(doc));
}

double piso = 0;

}  // namespace

extern "C" void LumenoFuzzIniciar() {
    piso = Piso();
    std::fprintf(stderr, "the largest plain text's printout: %.0f ms of CPU\n", piso);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    lumeno::DocTexto doc;
    lumeno::fuzz::LerHtml(doc, dados, n);
    const double ms = Imprimir(doc);
    if (ms > 2 * piso) {
        std::fprintf(stderr, "printout of %.0f ms of CPU, the largest plain text's %.0f ms\n", ms, piso);
        std::abort();
    }
    return 0;
}
