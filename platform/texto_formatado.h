#pragma once
// The storage formats of the report text control: RTF (platform/texto_rtf.h), HTML and
// plain CP1252 text, and a reconstruction of the readable runs of anything else. The
// reader loads no outside resource but the pictures a text names (platform/imagens_texto.h),
// and bounds what hostile input can cost, last in the gate before the layout
// (platform/portao_texto.h).
#include <QByteArray>
#include <QString>
#include <QTextCharFormat>
#include <QTextDocument>

#include "platform/imagens_texto.h"
#include "platform/limites_texto.h"
#include "platform/portao_texto.h"
#include "platform/texto_rtf.h"

namespace lumeno {

enum class FormatoTexto { Vazio, Rtf, Html, Plano, Desconhecido };

// The format the bytes are in, by their start.
FormatoTexto DetectarFormato(const QByteArray& dados);
// Fills doc (cleared first) from the bytes, whatever their format; every character's
// format is merged with tudo, as selecting the whole text and merging it would. The text is
// judged against the budget (platform/limites_texto.h) before the document is built and
// brought within its lengths before it is laid out: false, the document empty, when it is
// past the budget even without its markup. cortado: whether marks, direction controls or
// runs past their bounds were left out (Concluir), or font families past those a text may
// name (platform/html_reescrito.h).
bool CarregarTextoFormatado(QTextDocument& doc, const QByteArray& dados, const QTextCharFormat& tudo = {},
                            bool* cortado = nullptr);
// Whether a plain text (any line break) is within the budget.
bool TextoPlanoCabe(const QString& texto);
// The plain text, any line break, one paragraph a line; false (nothing read) past the budget.
bool LerPlano(QTextDocument& doc, QString s);

// The italic first line of a reconstructed text.
inline constexpr const char* AvisoReconstruido =
    "[Texto reconstruído: o formato deste laudo não foi reconhecido.]";

}  // namespace lumeno
