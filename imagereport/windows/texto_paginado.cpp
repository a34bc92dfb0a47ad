#include "imagereport/windows/texto_paginado.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextObjectInterface>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/limites_texto.h"
#include "platform/portao_texto.h"
#include "platform/texto_formatado.h"

namespace lumeno {

namespace {

// Twips a pixel of the layout: 288 dpi, three times the 96 dpi of the text's own lengths.
constexpr double kTwipsPixel = 5;
constexpr double kPixelsTexto = 3;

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

// The borders Qt may draw for the pages the printout paints: it draws a table's border, and
// each of its cells', once for each page the table or cell spans, on every page it paints
// (some 20 microseconds each). Tables that would draw more print without their borders, those
// spanning the most pages first; a real report's tables draw a few hundred.
constexpr double kBordasPaginas = 10000;

// What a page leaves a line and the header rows above it beside the frames and cells around
// them (PrepararPaginas keeps those within a fifth of it).
constexpr double kLinhasCadeia = 0.8;

void JuntarTabelas(QTextFrame* f, std::vector<QTextTable*>& tabelas) {
    for (QTextFrame* q : f->childFrames()) {
        if (auto* t = qobject_cast<QTextTable*>(q)) tabelas.push_back(t);
        JuntarTabelas(q, tabelas);
    }
}

}  // namespace

TextoPaginado::TextoPaginado(const QTextDocument& origem, double larguraTwips, double alturaTwips)
    : largura(larguraTwips), altura(alturaTwips) {
    Dispor(origem);
}

int TextoPaginado::Paginas() const {
    return pagina_ > 0 ? std::min(doc_->documentLayout()->pageCount(), MaxPaginasLaudo + 1) : 0;
}

void TextoPaginado::Desenhar(QPainter& p, int pagina) const {
    if (pagina < 1 || pagina > Paginas()) return;
    const double topo = Topo(pagina);
    p.scale(kTwipsPixel, kTwipsPixel);
    p.translate(0, -topo);
    const QRectF folha(0, topo, largura / kTwipsPixel, pagina_);
    p.setClipRect(folha);
    QAbstractTextDocumentLayout::PaintContext ctx;
    // Lines that only touch the page's edges belong to the neighbouring pages.
    ctx.clip = folha.adjusted(0, 0.5, 0, -0.5);
    doc_->documentLayout()->draw(&p, ctx);
}

void TextoPaginado::Dispor(const QTextDocument& origem) {
    dispositivo_.setDotsPerMeterX(11339);  // 288 dpi
    dispositivo_.setDotsPerMeterY(11339);
    doc_ = DocTexto::Copia(origem);
    // Laid out once, when every setting is made: each one would lay the whole text out again.
    doc_->setLayoutEnabled(false);
    // The layout places pages in 64ths of a pixel: the pages drawn fall where it put them.
    pagina_ = std::max(0.0, std::round(altura / kTwipsPixel * 64) / 64);
    PrepararPaginas(*doc_, pagina_ / kPixelsTexto);
    doc_->setUseDesignMetrics(true);
    QAbstractTextDocumentLayout* layout = doc_->documentLayout();
    layout->setPaintDevice(&dispositivo_);
    layout->registerHandler(QTextFormat::ImageObject,
                            new ImagemNaPagina(layout->handlerForObject(QTextFormat::ImageObject), layout));
    doc_->setDocumentMargin(0);
    doc_->setPageSize(QSizeF(largura / kTwipsPixel, pagina_ > 0 ? pagina_ : -1));
    // Each block keeps its shaped text: a block of many lines is not shaped again to draw it.
    for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) b.layout()->setCacheEnabled(true);
    doc_->setLayoutEnabled(true);
    if (pagina_ > 0) Aliviar();
}

// What the layout shows would cost too much or cut lines, taken out and laid out again: the
// borders of the tables that would draw too many (a bordered table spanning s of the pages
// printed draws about 2 s²: its own and a cell's as tall as it on each of its pages), and the
// repeated header rows of a table whose tallest line under them would find no room beside
// them on a page.
void TextoPaginado::Aliviar() {
    std::vector<QTextTable*> tabelas;
    JuntarTabelas(doc_->rootFrame(), tabelas);
    if (tabelas.empty()) return;
    const QAbstractTextDocumentLayout* layout = doc_->documentLayout();
    const int paginas = std::min(layout->pageCount(), MaxPaginasLaudo);
    std::vector<std::pair<double, QTextTable*>> custos;
    std::vector<QTextTable*> semCabecalho;
    double total = 0;
    for (QTextTable* t : tabelas) {
        const QTextTableFormat tf = t->format();
        const QRectF r = layout->frameBoundingRect(t);
        if (const int cabecalho = std::min(tf.headerRowCount(), t->rows()); cabecalho > 0) {
            // The header's height, and the tallest line of the rows under it.
            double base = r.top(), linha = 0;
            for (int i = 0; i < t->rows(); ++i)
                for (int k = 0; k < t->columns(); ++k) {
                    const QTextTableCell cel = t->cellAt(i, k);
                    if (i < cabecalho) {
                        base = std::max(base, layout->blockBoundingRect(cel.lastCursorPosition().block()).bottom());
                        continue;
                    }
                    if (cel.row() != i || cel.column() != k) continue;
                    const QTextBlock fim = cel.lastCursorPosition().block().next();
                    for (QTextBlock b = cel.firstCursorPosition().block(); b.isValid() && b != fim; b = b.next())
                        for (int n = 0; n < b.layout()->lineCount(); ++n)
                            linha = std::max(linha, b.layout()->lineAt(n).height());
                }
            if (base - r.top() + linha > pagina_ * kLinhasCadeia) semCabecalho.push_back(t);
        }
        if (!(tf.border() > 0)) continue;
        const double de = std::floor(r.top() / pagina_),
                     ate = std::min(std::floor(r.bottom() / pagina_), paginas - 1.0);
        if (ate < de) continue;
        const double custo = 2 * (ate - de + 1) * (ate - de + 1);
        custos.emplace_back(custo, t);
        total += custo;
    }
    if (total <= kBordasPaginas && semCabecalho.empty()) return;
    std::sort(custos.begin(), custos.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    doc_->setLayoutEnabled(false);
    for (QTextTable* t : semCabecalho) {
        QTextTableFormat tf = t->format();
        tf.setHeaderRowCount(0);
        t->setFormat(tf);
    }
    for (const auto& [custo, t] : custos) {
        if (total <= kBordasPaginas) break;
        QTextTableFormat tf = t->format();
        tf.setBorder(0);
        t->setFormat(tf);
        total -= custo;
    }
    doc_->setLayoutEnabled(true);
}

}  // namespace lumeno

#include "texto_paginado.moc"
