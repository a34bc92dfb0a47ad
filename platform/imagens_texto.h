#pragma once
// The pictures a report text names, read through one resolver for the screen and the
// printout, and the document that reads nothing else.
#include <QHash>
#include <QImage>
#include <QString>
#include <QTextDocument>
#include <QUrl>
#include <memory>

namespace lumeno {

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

}  // namespace lumeno
