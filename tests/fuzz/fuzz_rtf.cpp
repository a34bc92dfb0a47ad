// The report's RTF reader on any bytes, its printout laid out, and the writer's text read
// back the same.
#include <QByteArray>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

#include "platform/texto_formatado.h"
#include "tests/fixtures/documento_limites.h"
#include "tests/fuzz/fuzz_impressao.h"
#include "tests/fuzz/fuzz_qt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    const QByteArray rtf = QByteArray::fromRawData(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(n));
    QTextDocument doc;
    lumeno::LerRtf(doc, "{\\rtf1 " + rtf + "}");
    if (!lumeno::teste::DentroDosLimites(lumeno::teste::MedirDocumento(doc))) std::abort();
    lumeno::fuzz::ImprimirTexto(doc);
    QTextDocument volta;
    lumeno::LerRtf(volta, lumeno::GravarRtf(doc));
    // Embedded objects are not written.
    QString a = doc.toPlainText(), b = volta.toPlainText();
    a.remove(QChar(0xFFFC));
    if (a != b) std::abort();
    return 0;
}
