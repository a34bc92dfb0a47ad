#include "imagereport/windows/texto_paginado.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>

#include "platform/texto_formatado.h"

namespace lumeno {

TextoPaginado::TextoPaginado(const QTextDocument& origem, double larguraTwips, double alturaTwips)
    : largura(larguraTwips), altura(alturaTwips) {
    Dispor(origem);
}

int TextoPaginado::Paginas() const { return alturaPagina_ > 0 ? doc_->pageCount() : 0; }

void TextoPaginado::Desenhar(QPainter& p, int pagina) const {
    const double topo = (pagina - 1) * alturaPagina_;
    p.setClipRect(QRectF(0, 0, largura, altura));
    p.translate(0, -topo);
    QAbstractTextDocumentLayout::PaintContext ctx;
    // Lines that only touch the page's edges belong to the neighbouring pages.
    ctx.clip = QRectF(0, topo + 0.5, largura, alturaPagina_ - 1);
    doc_->documentLayout()->draw(&p, ctx);
}

void TextoPaginado::Dispor(const QTextDocument& origem) {
    // The printer's 1440 dpi: a twip a pixel.
    dispositivo_.setDotsPerMeterX(56693);
    dispositivo_.setDotsPerMeterY(56693);
    doc_ = DocTexto::Copia(origem);
    // Laid out once, when every setting is made: each one would lay the whole text out again.
    doc_->setLayoutEnabled(false);
    doc_->setUseDesignMetrics(true);
    doc_->documentLayout()->setPaintDevice(&dispositivo_);
    doc_->setDocumentMargin(0);
    // The layout places pages in 64ths of a pixel: the pages drawn fall where it put them.
    alturaPagina_ = std::round(altura * 64) / 64;
    doc_->setPageSize(QSizeF(largura, alturaPagina_));
    // Each block keeps its shaped text: a block of many pages is not shaped again for each.
    for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) b.layout()->setCacheEnabled(true);
    doc_->setLayoutEnabled(true);
}

}  // namespace lumeno
