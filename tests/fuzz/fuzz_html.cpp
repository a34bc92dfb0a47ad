// The report's HTML reader on any bytes, the text laid out as the control shows it and as the
// printout lays it out, its pictures read as the report window reads them (from no folder:
// only absolute names can reach a file).
#include <QAbstractTextDocumentLayout>
#include <QByteArray>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/texto_formatado.h"
#include "tests/fixtures/documento_limites.h"
#include "tests/fuzz/fuzz_impressao.h"
#include "tests/fuzz/fuzz_qt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    const QByteArray html = QByteArray::fromRawData(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(n));
    lumeno::DocTexto doc;
    doc.SetImagens(std::make_shared<lumeno::ImagensTexto>());
    doc.setTextWidth(500);
    lumeno::CarregarTextoFormatado(doc, "<html>" + html);
    // Qt's own document within the bounds, whatever the reader made of the text.
    if (!lumeno::teste::DentroDosLimites(lumeno::teste::MedirDocumento(doc))) std::abort();
    if (doc.documentLayout()->documentSize().height() > lumeno::MaxAlturaTexto) std::abort();
    lumeno::fuzz::ImprimirTexto(doc);
    return 0;
}
