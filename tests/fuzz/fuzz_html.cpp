// The report's HTML reader on any bytes, the text laid out as the control shows it.
#include <QAbstractTextDocumentLayout>
#include <QByteArray>
#include <QTextDocument>
#include <cstdint>

#include "platform/texto_formatado.h"
#include "tests/fuzz/fuzz_qt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    const QByteArray html = QByteArray::fromRawData(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(n));
    QTextDocument doc;
    doc.setTextWidth(500);
    lumeno::CarregarTextoFormatado(doc, "<html>" + html);
    doc.documentLayout()->documentSize();
    return 0;
}
