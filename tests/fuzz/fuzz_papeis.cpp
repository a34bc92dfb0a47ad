// The report's HTML reader on any bytes, the text laid out for the printout at the page
// height of every paper the page configuration offers, upright and lying, with the image
// above it and without: run with -timeout, an input whose printout takes longer on any
// paper stops the run.
#include "tests/fuzz/fuzz_html.h"
#include "tests/fuzz/fuzz_impressao.h"
#include "tests/fuzz/fuzz_qt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    lumeno::DocTexto doc;
    lumeno::fuzz::LerHtml(doc, dados, n);
    lumeno::fuzz::ImprimirTextoPapeis(doc);
    return 0;
}
