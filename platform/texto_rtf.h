#pragma once
// Our RTF reader and writer of the report text.
#include <QByteArray>
#include <QTextCharFormat>
#include <QTextDocument>

namespace lumeno {

// The RTF reader, within the budget (platform/limites_texto.h) and the gate before the
// layout (platform/portao_texto.h); false, the document empty, past them.
bool LerRtf(QTextDocument& doc, const QByteArray& rtf, const QTextCharFormat& tudo = {});
// The RTF reader alone, tudo merged as it inserts, the document not cleared first and not
// judged after; false past the budget.
bool LerSoRtf(QTextDocument& doc, const QByteArray& rtf, const QTextCharFormat& tudo);
// The whole document as RTF: ASCII only, CP1252 characters as \'hh, others as \uN?.
QByteArray GravarRtf(const QTextDocument& doc);

}  // namespace lumeno
