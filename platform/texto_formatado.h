#pragma once
// The storage formats of the report text control: our RTF reader and writer, HTML and
// plain CP1252 text, and a reconstruction of the readable runs of anything else. The
// reader never loads outside resources and bounds what hostile input can cost.
#include <QByteArray>
#include <QString>
#include <QTextCharFormat>
#include <QTextDocument>

#include "platform/limites_texto.h"

namespace lumeno {

enum class FormatoTexto { Vazio, Rtf, Html, Plano, Desconhecido };

// What a document that reads nothing from outside answers for a resource: an image of one
// transparent pixel (with nothing, the painter would read the named file itself), else nothing.
QVariant RecursoVazio(int tipo);

// A document that never reads an image, style sheet or link target from anywhere.
class DocSemRecursos : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int tipo, const QUrl&) override { return RecursoVazio(tipo); }
};

// The format the bytes are in, by their start.
FormatoTexto DetectarFormato(const QByteArray& dados);
// Fills doc (cleared first) from the bytes, whatever their format; every character's
// format is merged with tudo, as selecting the whole text and merging it would. The text is
// judged against the budget (platform/limites_texto.h) before the document is built and
// brought within its lengths before it is laid out: false, the document empty, when it is
// past the budget even without its markup.
bool CarregarTextoFormatado(QTextDocument& doc, const QByteArray& dados, const QTextCharFormat& tudo = {});
// The RTF reader alone, within the same bounds.
bool LerRtf(QTextDocument& doc, const QByteArray& rtf, const QTextCharFormat& tudo = {});
// Whether a plain text (any line break) is within the budget.
bool TextoPlanoCabe(const QString& texto);
// The whole document as RTF: ASCII only, CP1252 characters as \'hh, others as \uN?.
QByteArray GravarRtf(const QTextDocument& doc);

// The italic first line of a reconstructed text.
inline constexpr const char* AvisoReconstruido =
    "[Texto reconstruído: o formato deste laudo não foi reconhecido.]";

}  // namespace lumeno
