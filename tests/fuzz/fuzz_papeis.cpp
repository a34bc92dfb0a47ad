// The report's HTML reader on any bytes, the text laid out for the printout at the page
// height of every paper the page configuration offers, upright and lying, with the image
// above it and without: run with -timeout, an input whose printout takes longer on any
// paper stops the run.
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
    if (!lumeno::teste::DentroDosLimites(lumeno::teste::MedirDocumento(doc))) std::abort();
    if (doc.documentLayout()->documentSize().height() > lumeno::MaxAlturaTexto) std::abort();
    lumeno::fuzz::ImprimirTextoPapeis(doc);
    return 0;
}
