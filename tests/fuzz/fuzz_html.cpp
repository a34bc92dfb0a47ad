// The report's HTML reader on any bytes, the text laid out as the control shows it and as the
// printout lays it out, its pictures read as the report window reads them (from no folder:
// only absolute names can reach a file).
#include <QAbstractTextDocumentLayout>
#include <QByteArray>
#include <cstdint>
#include <memory>

#include "platform/texto_formatado.h"
#include "tests/fuzz/fuzz_impressao.h"
#include "tests/fuzz/fuzz_qt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    const QByteArray html = QByteArray::fromRawData(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(n));
    lumeno::DocTexto doc;
    doc.SetImagens(std::make_shared<lumeno::ImagensTexto>());
    doc.setTextWidth(500);
    lumeno::CarregarTextoFormatado(doc, "<html>" + html);
    doc.documentLayout()->documentSize();
    lumeno::fuzz::ImprimirTexto(doc);
    return 0;
}
