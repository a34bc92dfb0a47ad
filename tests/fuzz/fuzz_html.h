#pragma once
// The report's HTML reader on any bytes, the text laid out as the control shows it: Qt's own
// document within the bounds, whatever the reader made of the text.
#include <QAbstractTextDocumentLayout>
#include <QByteArray>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/texto_formatado.h"
#include "tests/fixtures/documento_limites.h"

namespace lumeno::fuzz {

inline void LerHtml(DocTexto& doc, const uint8_t* dados, size_t n) {
    const QByteArray html = QByteArray::fromRawData(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(n));
    doc.SetImagens(std::make_shared<ImagensTexto>());
    doc.setTextWidth(500);
    CarregarTextoFormatado(doc, "<html>" + html);
    if (!teste::DentroDosLimites(teste::MedirDocumento(doc))) std::abort();
    if (doc.documentLayout()->documentSize().height() > MaxAlturaTexto) std::abort();
}

}  // namespace lumeno::fuzz
