// The report's HTML reader on any bytes, the text laid out as the control shows it and as the
// printout lays it out: at 1440 dpi with design metrics, pages of the printed text's width.
#include <QAbstractTextDocumentLayout>
#include <QByteArray>
#include <QImage>
#include <QTextDocument>
#include <cstdint>
#include <memory>

#include "platform/texto_formatado.h"
#include "tests/fuzz/fuzz_qt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    const QByteArray html = QByteArray::fromRawData(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(n));
    lumeno::DocSemRecursos doc;
    doc.setTextWidth(500);
    lumeno::CarregarTextoFormatado(doc, "<html>" + html);
    doc.documentLayout()->documentSize();
    QImage impressora(1, 1, QImage::Format_RGB32);
    impressora.setDotsPerMeterX(56693);
    impressora.setDotsPerMeterY(56693);
    const std::unique_ptr<QTextDocument> impresso(doc.clone());
    impresso->setUseDesignMetrics(true);
    impresso->documentLayout()->setPaintDevice(&impressora);
    impresso->setDocumentMargin(0);
    impresso->setPageSize(QSizeF(15.2 * 567, 25 * 567));
    impresso->pageCount();
    return 0;
}
