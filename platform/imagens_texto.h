#pragma once
// The pictures a report text names, read through one resolver for the screen and the
// printout, and the document that reads nothing else.
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QTextDocument>
#include <QUrl>
#include <memory>

#include "platform/pictures/leitor_imagem.h"

namespace lumeno {

// What a document answers for a resource it does not read: an image of one transparent
// pixel, the missing picture (with nothing, the painter would read the named file itself),
// else nothing.
QVariant RecursoVazio(int tipo);

// The pictures a report text names. A name read from a file never leaves its folder: one is
// read only by a relative name, from the report's own folder (none without one), and only
// when the file lies within that folder or the data folder holding it; an absolute name, a
// drive letter, another scheme, a name leaving those folders (by "..", or a link) or longer
// than the system takes is a missing picture, as is a device, a pipe, a folder, a missing or
// oversized file, or anything past what one text may read (platform/limites_texto.h). Each
// name and each file is read once, through the one picture reader, and kept within
// MaxComprimentoTexto a side; the layout and the printout are given it as one pixmap, made
// once. Its pictures share one budget of the picture worker's CPU time: the fixed part once,
// then each picture's own part.
class ImagensTexto {
public:
    // dados: the data folder, whose folders (the patients') a report within it may name too.
    explicit ImagensTexto(QString pasta = {}, QString dados = {});
    // The picture of that name, null when it is missing.
    QImage Imagem(const QUrl& nome);
    // The same as one pixmap, made once for every drawing of it; null when missing.
    QPixmap Mapa(const QUrl& nome);

private:
    QImage Ler(const QUrl& nome);
    // Whether a file (its canonical path) lies within the folders a name may reach.
    bool Permitido(const QString& arquivo) const;

    QString pasta_;
    QStringList raizes_;  // canonical, each ending with "/"
    QHash<QString, QImage> porNome_, porArquivo_;
    QHash<qint64, QPixmap> mapas_;  // by the picture's cache key
    int arquivos_ = 0;
    qint64 pixels_ = 0;
    OrcamentoImagem orcamento_;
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
    // The layout's and the painter's: a picture as the pixmap its resolver keeps.
    QVariant loadResource(int tipo, const QUrl& nome) override;

private:
    std::shared_ptr<ImagensTexto> imagens_;
};

}  // namespace lumeno
