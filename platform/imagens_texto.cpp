#include "platform/imagens_texto.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/paths.h"
#include "platform/limites_texto.h"
#include "platform/pictures/picbuf.h"

namespace lumeno {

QVariant RecursoVazio(int tipo) {
    if (tipo != QTextDocument::ImageResource) return {};
    QImage img(1, 1, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

// --- Pictures a text names -----------------------------------------------------------------

namespace {

// The canonical path of a folder, ending with "/"; empty when it is no folder.
QString PastaCanonica(const QString& pasta) {
    if (pasta.isEmpty()) return {};
    const QString c = QFileInfo(CaminhoReal(pasta)).canonicalFilePath();
    return c.isEmpty() || !QFileInfo(c).isDir() ? QString() : AddBarraDir(c);
}

}  // namespace

ImagensTexto::ImagensTexto(QString pasta, QString dados) : pasta_(std::move(pasta)) {
    const QString propria = PastaCanonica(pasta_);
    if (propria.isEmpty()) return;
    raizes_ << propria;
    const QString raiz = PastaCanonica(dados);
    if (!raiz.isEmpty() && propria.startsWith(raiz)) raizes_ << raiz;
}

QImage ImagensTexto::Imagem(const QUrl& nome) {
    const QString chave = nome.toString();
    if (const auto it = porNome_.constFind(chave); it != porNome_.constEnd()) return *it;
    const QImage img = Ler(nome);
    porNome_.insert(chave, img);
    return img;
}

QPixmap ImagensTexto::Mapa(const QUrl& nome) {
    const QImage img = Imagem(nome);
    if (img.isNull()) return {};
    // One pixmap for each picture read: the names of one file share it.
    auto it = mapas_.find(img.cacheKey());
    if (it == mapas_.end()) it = mapas_.insert(img.cacheKey(), QPixmap::fromImage(img));
    return *it;
}

bool ImagensTexto::Permitido(const QString& arquivo) const {
    return std::any_of(raizes_.cbegin(), raizes_.cend(), [&](const QString& r) { return arquivo.startsWith(r); });
}

QImage ImagensTexto::Ler(const QUrl& nome) {
    // Only a relative name without a scheme, in the report's folder: an absolute one, a drive
    // letter's, or any other scheme (file, data, http, a resource of the program) names none.
    if (!nome.scheme().isEmpty() || raizes_.isEmpty()) return {};
    QString caminho = BarrasNormais(nome.path(QUrl::FullyDecoded));
    if (caminho.isEmpty() || caminho.startsWith(QLatin1Char('/'))) return {};
    caminho = AddBarraDir(pasta_) + caminho;
    if (arquivos_ >= MaxArquivosImagemTexto) return {};
    ++arquivos_;
    int32_t erro = 0;
    const QFileInfo fi(CaminhoReal(caminho, &erro));
    // A device, a pipe or a folder is no picture, whatever it is named.
    if (erro != 0 || !fi.isFile()) return {};
    const QString arquivo = fi.canonicalFilePath();
    if (!Permitido(arquivo)) return {};
    if (const auto it = porArquivo_.constFind(arquivo); it != porArquivo_.constEnd()) return *it;
    QImage img;
    ComoLerImagem como;
    como.maxPixels = std::min<qint64>(kMaxPixelsImagem, MaxPixelsLidosTexto - pixels_);
    const int lado = static_cast<int>(MaxComprimentoTexto);
    como.reduzirAte = QSize(lado, lado);
    como.caber = QSize(lado, lado);
    como.orcamento = &orcamento_;
    QSize original;
    if (como.maxPixels <= 0 || !LerImagem(arquivo, img, como, &original)) img = QImage();
    // Every picture tried within the bound counts by the pixels its header claims, read or
    // not: its part grew the shared budget, and one whose decode fails late spends the text's
    // bound as one read would. A header past the bound was refused before any part was given.
    const qint64 pedidos = original.isValid() ? qint64(original.width()) * original.height() : 0;
    if (pedidos <= como.maxPixels) pixels_ += pedidos;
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

QVariant DocTexto::loadResource(int tipo, const QUrl& nome) {
    if (tipo == QTextDocument::ImageResource && imagens_ &&
        qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QPixmap mapa = imagens_->Mapa(nome);
        if (!mapa.isNull()) return mapa;
    }
    return Recurso(tipo, nome);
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
