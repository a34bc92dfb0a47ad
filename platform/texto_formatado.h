#pragma once
// The storage formats of the report text control: our RTF reader and writer, HTML and
// plain CP1252 text, and a reconstruction of the readable runs of anything else. The
// reader loads no outside resource but the pictures a text names, through one resolver
// for the screen and the printout, and bounds what hostile input can cost.
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <QTextCharFormat>
#include <QTextDocument>
#include <memory>

#include "platform/limites_texto.h"

namespace lumeno {

enum class FormatoTexto { Vazio, Rtf, Html, Plano, Desconhecido };

// What a document answers for a resource it does not read: an image of one transparent
// pixel, the missing picture (with nothing, the painter would read the named file itself),
// else nothing.
QVariant RecursoVazio(int tipo);

// The pictures a report text names. One is read only from a regular file within the
// picture readers' bounds (LerImagemArquivo, kMaxPixelsImagem), a relative name taken from
// the report's own folder (none without one), a drive letter as the paths map it; and
// within what one text may read (platform/limites_texto.h). Anything else (a device, a
// pipe, a folder, a missing or oversized file, another scheme) is a missing picture. Each
// name and each file is read once; a picture is kept within MaxComprimentoTexto a side.
class ImagensTexto {
public:
    explicit ImagensTexto(QString pasta = {});
    // The picture of that name, null when it is missing.
    QImage Imagem(const QUrl& nome);

private:
    QImage Ler(const QUrl& nome);

    QString pasta_;
    QHash<QString, QImage> porNome_, porArquivo_;
    int arquivos_ = 0;
    qint64 pixels_ = 0;
};

// A document whose pictures come from its ImagensTexto (none without one) and that reads
// nothing else from anywhere: the report text control's, and its copies for the printout.
class DocTexto : public QTextDocument {
public:
    using QTextDocument::QTextDocument;
    // Where the pictures come from, from here on.
    void SetImagens(std::shared_ptr<ImagensTexto> imagens);
    QVariant Recurso(int tipo, const QUrl& nome);
    // A copy of doc for a layout of its own (the printout): its text, formats and settings
    // but the page size (none yet: it is laid out once its own is set), reading the same
    // pictures when doc is a DocTexto, none otherwise.
    static std::unique_ptr<DocTexto> Copia(const QTextDocument& doc);

protected:
    QVariant loadResource(int tipo, const QUrl& nome) override { return Recurso(tipo, nome); }

private:
    std::shared_ptr<ImagensTexto> imagens_;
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
// The height, in the screen's pixels, that the document's layout at that width does not pass
// (the bound a text is judged by when it is read, at the narrowest width), from its lengths
// alone: nothing is laid out.
double AlturaMaximaTexto(const QTextDocument& doc, double largura);
// The whole document as RTF: ASCII only, CP1252 characters as \'hh, others as \uN?.
QByteArray GravarRtf(const QTextDocument& doc);

// The italic first line of a reconstructed text.
inline constexpr const char* AvisoReconstruido =
    "[Texto reconstruído: o formato deste laudo não foi reconhecido.]";

}  // namespace lumeno
