#include "platform/imagens_texto.h"

#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <algorithm>

#include "base/paths.h"
#include "platform/limites_texto.h"
#include "platform/picbuf.h"

namespace lumeno {

QVariant RecursoVazio(int tipo) {
    if (tipo != QTextDocument::ImageResource) return {};
    QImage img(1, 1, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

// --- Pictures a text names -----------------------------------------------------------------

ImagensTexto::ImagensTexto(QString pasta) : pasta_(std::move(pasta)) {}

QImage ImagensTexto::Imagem(const QUrl& nome) {
    const QString chave = nome.toString();
    if (const auto it = porNome_.constFind(chave); it != porNome_.constEnd()) return *it;
    const QImage img = Ler(nome);
    porNome_.insert(chave, img);
    return img;
}

QImage ImagensTexto::Ler(const QUrl& nome) {
    // The path the name stands for: a local one, a drive letter's, or one in the report's
    // folder; any other scheme (data, http, a resource of the program) names no file.
    const QString esquema = nome.scheme();
    QString caminho;
    if (esquema.isEmpty())
        caminho = nome.path(QUrl::FullyDecoded);
    else if (esquema.compare(QLatin1StringView("file"), Qt::CaseInsensitive) == 0)
        caminho = nome.toLocalFile();
    else if (esquema.size() == 1 && esquema[0].isLetter())
        caminho = esquema + QLatin1Char(':') + nome.path(QUrl::FullyDecoded);
    else
        return {};
    caminho = BarrasNormais(caminho);
    if (caminho.isEmpty()) return {};
    const bool drive = caminho.size() >= 2 && caminho[1] == QLatin1Char(':') && caminho[0].isLetter();
    if (!drive && !caminho.startsWith(QLatin1Char('/'))) {
        if (pasta_.isEmpty()) return {};
        caminho = AddBarraDir(pasta_) + caminho;
    }
    if (arquivos_ >= MaxArquivosImagemTexto) return {};
    ++arquivos_;
    int32_t erro = 0;
    const QFileInfo fi(CaminhoReal(caminho, &erro));
    // A device, a pipe or a folder is no picture, whatever it is named.
    if (erro != 0 || !fi.isFile()) return {};
    const QString arquivo = fi.canonicalFilePath();
    if (const auto it = porArquivo_.constFind(arquivo); it != porArquivo_.constEnd()) return *it;
    QImage img;
    const qint64 resta = std::min<qint64>(kMaxPixelsImagem, MaxPixelsImagensTexto - pixels_);
    if (resta <= 0 || !LerImagemArquivo(arquivo, img, resta)) img = QImage();
    pixels_ += qint64(img.width()) * img.height();
    const int lado = static_cast<int>(MaxComprimentoTexto);
    if (img.width() > lado || img.height() > lado)
        img = img.scaled(lado, lado, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    porArquivo_.insert(arquivo, img);
    return img;
}

void DocTexto::SetImagens(std::shared_ptr<ImagensTexto> imagens) { imagens_ = std::move(imagens); }

QVariant DocTexto::Recurso(int tipo, const QUrl& nome) {
    if (tipo == QTextDocument::ImageResource && imagens_) {
        QImage img = imagens_->Imagem(nome);
        if (!img.isNull()) return img;
    }
    return RecursoVazio(tipo);
}

std::unique_ptr<DocTexto> DocTexto::Copia(const QTextDocument& doc) {
    auto c = std::make_unique<DocTexto>();
    if (const auto* t = dynamic_cast<const DocTexto*>(&doc)) c->imagens_ = t->imagens_;
    // What Qt's own copy of a document takes, into one that reads pictures as this one does;
    // but the page size: with one, every change of the copy would lay it all out again.
    c->setDefaultFont(doc.defaultFont());
    c->setDefaultStyleSheet(doc.defaultStyleSheet());
    c->setDefaultTextOption(doc.defaultTextOption());
    c->setIndentWidth(doc.indentWidth());
    c->setMetaInformation(QTextDocument::DocumentTitle, doc.metaInformation(QTextDocument::DocumentTitle));
    if (!doc.isEmpty()) QTextCursor(c.get()).insertFragment(QTextDocumentFragment(&doc));
    c->rootFrame()->setFrameFormat(doc.rootFrame()->frameFormat());
    return c;
}

}  // namespace lumeno
