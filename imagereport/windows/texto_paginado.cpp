#include "imagereport/windows/texto_paginado.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextObjectInterface>
#include <algorithm>
#include <cmath>

#include "platform/limites_texto.h"
#include "platform/texto_formatado.h"

namespace lumeno {

namespace {

// Twips a pixel of the layout: 288 dpi. The tallest text a report opens with is 2 million
// screen pixels (MaxAlturaTexto), 6 million here.
constexpr double kTwipsPixel = 5;

// Qt's picture handler, drawing a picture only where it meets what the painter shows.
class ImagemNaPagina : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    ImagemNaPagina(QTextObjectInterface* qt, QObject* pai) : QObject(pai), qt_(qt) {}

    QSizeF intrinsicSize(QTextDocument* doc, int pos, const QTextFormat& f) override {
        return qt_->intrinsicSize(doc, pos, f);
    }
    void drawObject(QPainter* p, const QRectF& r, QTextDocument* doc, int pos, const QTextFormat& f) override {
        if (p->hasClipping() && !p->clipBoundingRect().intersects(r)) return;
        qt_->drawObject(p, r, doc, pos, f);
    }

private:
    QTextObjectInterface* qt_;
};

// A stretch of the column no page is cut through while it can be: a line, a floating picture.
struct Peca {
    double topo, base;
};

// The page breaks the frames nested in f ask for, before and after them.
void QuebrasQuadros(QTextFrame* f, const QAbstractTextDocumentLayout& layout, std::vector<double>& quebras) {
    for (QTextFrame* q : f->childFrames()) {
        const auto politica = q->frameFormat().pageBreakPolicy();
        if (politica & (QTextFormat::PageBreak_AlwaysBefore | QTextFormat::PageBreak_AlwaysAfter)) {
            const QRectF r = layout.frameBoundingRect(q);
            if (politica & QTextFormat::PageBreak_AlwaysBefore) quebras.push_back(r.top());
            if (politica & QTextFormat::PageBreak_AlwaysAfter) quebras.push_back(r.bottom());
        }
        QuebrasQuadros(q, layout, quebras);
    }
}

}  // namespace

TextoPaginado::TextoPaginado(const QTextDocument& origem, double larguraTwips, double alturaTwips)
    : largura(larguraTwips), altura(alturaTwips) {
    Dispor(origem);
    Cortar();
}

int TextoPaginado::Paginas() const { return cortes_.size() < 2 ? 0 : static_cast<int>(cortes_.size()) - 1; }

void TextoPaginado::Desenhar(QPainter& p, int pagina) const {
    if (pagina < 1 || pagina > Paginas()) return;
    const double topo = cortes_[pagina - 1];
    p.scale(kTwipsPixel, kTwipsPixel);
    p.translate(0, -topo);
    const QRectF folha(0, topo, largura / kTwipsPixel, cortes_[pagina] - topo);
    p.setClipRect(folha);
    QAbstractTextDocumentLayout::PaintContext ctx;
    // Lines that only touch the cuts belong to the neighbouring pages.
    ctx.clip = folha.adjusted(0, 0.5, 0, -0.5);
    doc_->documentLayout()->draw(&p, ctx);
}

void TextoPaginado::Dispor(const QTextDocument& origem) {
    dispositivo_.setDotsPerMeterX(11339);  // 288 dpi
    dispositivo_.setDotsPerMeterY(11339);
    doc_ = DocTexto::Copia(origem);
    // Laid out once, when every setting is made: each one would lay the whole text out again.
    doc_->setLayoutEnabled(false);
    doc_->setUseDesignMetrics(true);
    QAbstractTextDocumentLayout* layout = doc_->documentLayout();
    layout->setPaintDevice(&dispositivo_);
    layout->registerHandler(QTextFormat::ImageObject,
                            new ImagemNaPagina(layout->handlerForObject(QTextFormat::ImageObject), layout));
    doc_->setDocumentMargin(0);
    doc_->setTextWidth(largura / kTwipsPixel);
    // Each block keeps its shaped text: a block of many lines is not shaped again to draw it.
    for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) b.layout()->setCacheEnabled(true);
    doc_->setLayoutEnabled(true);
}

// Each page ends where the next line, or floating picture, would not fit whole, or where a
// page break asks; what no page holds is cut through where the page ends. No more pages are
// cut than one past those the printout prints (MaxPaginasLaudo).
void TextoPaginado::Cortar() {
    cortes_.clear();
    const double pagina = altura / kTwipsPixel;
    if (!(pagina > 0)) return;
    const QAbstractTextDocumentLayout* layout = doc_->documentLayout();
    const double fim = layout->documentSize().height();
    std::vector<Peca> pecas;
    std::vector<double> quebras;
    for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* l = b.layout();
        const QRectF r = layout->blockBoundingRect(b);
        const double origem = r.top() - l->boundingRect().top();
        for (int i = 0; i < l->lineCount(); ++i) {
            // An empty line shows nothing a cut could split, and makes no page of its own.
            const QTextLine linha = l->lineAt(i);
            if (linha.textLength() > 0) pecas.push_back({origem + linha.y(), origem + linha.y() + linha.height()});
        }
        const auto politica = b.blockFormat().pageBreakPolicy();
        if (politica & QTextFormat::PageBreak_AlwaysBefore) quebras.push_back(r.top());
        if (politica & QTextFormat::PageBreak_AlwaysAfter) quebras.push_back(r.bottom());
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat cf = it.fragment().charFormat();
            if (!cf.isImageFormat()) continue;
            auto* f = qobject_cast<QTextFrame*>(doc_->objectForFormat(cf));
            if (f && f->frameFormat().position() != QTextFrameFormat::InFlow) {
                const QRectF q = layout->frameBoundingRect(f);
                pecas.push_back({q.top(), q.bottom()});
            }
        }
    }
    QuebrasQuadros(doc_->rootFrame(), *layout, quebras);
    // The stretches joined where they overlap, in order.
    std::sort(pecas.begin(), pecas.end(), [](const Peca& a, const Peca& b) { return a.topo < b.topo; });
    std::vector<Peca> juntas;
    for (const Peca& p : pecas) {
        if (!(p.base > p.topo)) continue;
        if (!juntas.empty() && p.topo < juntas.back().base)
            juntas.back().base = std::max(juntas.back().base, p.base);
        else
            juntas.push_back(p);
    }
    // A break past everything the text shows makes no page of its own.
    const double ultimo = juntas.empty() ? 0 : juntas.back().base;
    std::sort(quebras.begin(), quebras.end());
    quebras.erase(std::remove_if(quebras.begin(), quebras.end(), [&](double q) { return !(q < ultimo); }),
                  quebras.end());
    cortes_.push_back(0);
    auto quebra = quebras.begin();
    for (double y = 0; y < fim && static_cast<int>(cortes_.size()) <= MaxPaginasLaudo + 1;) {
        // Breaks at the page's top are behind it.
        while (quebra != quebras.end() && *quebra <= y + 0.5) ++quebra;
        double corte = y + pagina;
        if (quebra != quebras.end() && *quebra < corte) {
            corte = *quebra;
        } else if (corte >= fim) {
            corte = fim;
        } else {
            // The stretch the cut would go through starts the next page when a page holds it.
            const auto junta = std::upper_bound(juntas.begin(), juntas.end(), corte,
                                                [](double c, const Peca& p) { return c < p.topo; });
            if (junta != juntas.begin()) {
                const Peca& p = *std::prev(junta);
                if (p.base > corte && p.topo > y && p.base - p.topo <= pagina) corte = p.topo;
            }
        }
        cortes_.push_back(corte);
        y = corte;
    }
    if (cortes_.size() == 1) cortes_.push_back(std::max(fim, 0.0));
}

}  // namespace lumeno

#include "texto_paginado.moc"
