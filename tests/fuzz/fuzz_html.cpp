// The report's HTML reader on any bytes, the text laid out as the control shows it and as the
// printout lays it out, its pictures read as the report window reads them (from no folder:
// only absolute names can reach a file).
#include "tests/fuzz/fuzz_html.h"
#include "tests/fuzz/fuzz_impressao.h"
#include "tests/fuzz/fuzz_qt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    lumeno::DocTexto doc;
    lumeno::fuzz::LerHtml(doc, dados, n);
    lumeno::fuzz::ImprimirTexto(doc);
    return 0;
}
