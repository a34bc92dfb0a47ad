#include "imagereport/windows/texto_paginado.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <cmath>

#include "platform/limites_texto.h"
#include "platform/texto_formatado.h"

namespace lumeno {

TextoPaginado::TextoPaginado(const QTextDocument& origem, double larguraTwips, double alturaTwips)
    : largura(larguraTwips), altura(alturaTwips) {
    // Laid out once, the height judged before: the bound of its height at the page's width,
    // pages breaking lines twice over included, in twips.
    const double twipsPx = 15;
    Dispor(origem, 2 * AlturaMaximaTexto(origem, largura / twipsPx) * twipsPx <= MaxAlturaTexto ? 1 : twipsPx);
}

int TextoPaginado::Paginas() const { return alturaPagina_ > 0 ? doc_->pageCount() : 0; }

void TextoPaginado::Desenhar(QPainter& p, int pagina) const {
    const double topo = (pagina - 1) * alturaPagina_;
    p.setClipRect(QRectF(0, 0, largura, altura));
    p.scale(escala_, escala_);
    p.translate(0, -topo);
    QAbstractTextDocumentLayout::PaintContext ctx;
    // Lines that only touch the page's edges belong to the neighbouring pages.
    const double folga = 0.5 / escala_;
    ctx.clip = QRectF(0, topo + folga, largura / escala_, alturaPagina_ - 2 * folga);
    doc_->documentLayout()->draw(&p, ctx);
}

void TextoPaginado::Dispor(const QTextDocument& origem, double twipsPorPixel) {
    escala_ = twipsPorPixel;
    const int pontosMetro = escala_ == 1 ? 56693 : 3780;  // 1440 or 96 dpi
    dispositivo_.setDotsPerMeterX(pontosMetro);
    dispositivo_.setDotsPerMeterY(pontosMetro);
    doc_ = DocTexto::Copia(origem);
    // Laid out once, when every setting is made: each one would lay the whole text out again.
    doc_->setLayoutEnabled(false);
    doc_->setUseDesignMetrics(true);
    doc_->documentLayout()->setPaintDevice(&dispositivo_);
    doc_->setDocumentMargin(0);
    // The layout places pages in 64ths of a pixel: the pages drawn fall where it put them.
    alturaPagina_ = std::round(altura / escala_ * 64) / 64;
    doc_->setPageSize(QSizeF(largura / escala_, alturaPagina_));
    // Each block keeps its shaped text: a block of many pages is not shaped again for each.
    for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) b.layout()->setCacheEnabled(true);
    doc_->setLayoutEnabled(true);
}

}  // namespace lumeno
