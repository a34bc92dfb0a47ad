#include "imagereport/windows/texto_paginado.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextCursor>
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

void JuntarTabelas(QTextFrame* f, std::vector<QTextTable*>& tabelas) {
    for (QTextFrame* q : f->childFrames()) {
        if (auto* t = qobject_cast<QTextTable*>(q)) tabelas.push_back(t);
        JuntarTabelas(q, tabelas);
    }
}

// The floating pictures (frames of their own, beside the text of their frame).
void JuntarFlutuantes(QTextFrame* f, std::vector<QTextFrame*>& flutuantes) {
    for (QTextFrame* q : f->childFrames()) {
        if (!qobject_cast<QTextTable*>(q) && q->frameFormat().position() != QTextFrameFormat::InFlow)
            flutuantes.push_back(q);
        JuntarFlutuantes(q, flutuantes);
    }
}

// Where the rightmost word or picture of what the frame holds ends.
double Direita(const QAbstractTextDocumentLayout* layout, const QTextFrame* f) {
    double fim = 0;
    const QTextDocument* doc = f->document();
    const QTextBlock ate = doc->findBlock(f->lastPosition()).next();
    for (QTextBlock b = doc->findBlock(f->firstPosition()); b.isValid() && b != ate; b = b.next()) {
        const QTextLayout* l = b.layout();
        const double origem = layout->blockBoundingRect(b).left();
        for (int i = 0; i < l->lineCount(); ++i) {
            const QTextLine linha = l->lineAt(i);
            int inicio = linha.textStart();
            if (linha.textLength() > 0)
                fim = std::max(fim, origem + linha.cursorToX(&inicio) + linha.naturalTextWidth());
        }
    }
    return fim;
}

// Whether a line of b no taller than a page crosses a page's end.
bool Cortado(const QAbstractTextDocumentLayout* layout, const QTextBlock& b, double pagina) {
    const QTextLayout* l = b.layout();
    const double origem = layout->blockBoundingRect(b).top();
    for (int i = 0; i < l->lineCount(); ++i) {
        const QTextLine linha = l->lineAt(i);
        const double topo = origem + linha.y(), base = topo + linha.height();
        if (linha.textLength() > 0 && base - topo <= pagina &&
            std::floor((topo + 0.01) / pagina) != std::floor((base - 0.01) / pagina))
            return true;
    }
    return false;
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
    doc_->setDocumentMargin(0);
    // The layout places pages in 64ths of a pixel: the pages drawn fall where it put them.
    pagina_ = std::max(0.0, std::round(altura / kTwipsPixel * 64) / 64);
    PrepararPaginas(*doc_, pagina_ / kPixelsTexto, largura / kTwipsPixel / kPixelsTexto);
    doc_->setUseDesignMetrics(true);
    QAbstractTextDocumentLayout* layout = doc_->documentLayout();
    layout->setPaintDevice(&dispositivo_);
    layout->registerHandler(QTextFormat::ImageObject,
                            new ImagemNaPagina(layout->handlerForObject(QTextFormat::ImageObject), layout));
    doc_->setPageSize(QSizeF(largura / kTwipsPixel, pagina_ > 0 ? pagina_ : -1));
    // Each block keeps its shaped text: a block of many lines is not shaped again to draw it.
    for (QTextBlock b = doc_->begin(); b.isValid(); b = b.next()) b.layout()->setCacheEnabled(true);
    doc_->setLayoutEnabled(true);
    if (pagina_ <= 0) return;
    Estreitar();
    Aliviar();
    Flutuantes();
}

// The tables wider than the text (their columns' widths fixed, or the table's own) within it:
// fixed widths become shares of the width the table has, as they stood to each other.
void TextoPaginado::Estreitar() {
    std::vector<QTextTable*> tabelas;
    JuntarTabelas(doc_->rootFrame(), tabelas);
    const QAbstractTextDocumentLayout* layout = doc_->documentLayout();
    const double direita = largura / kTwipsPixel + 0.5;
    // First the widths given, then the pictures: each only where it changes something.
    for (int volta = 0; volta < 3; ++volta) {
        std::vector<std::pair<QTextTable*, double>> largas;
        for (QTextTable* t : tabelas) {
            const double esquerda = layout->frameBoundingRect(t).left();
            if (const double fim = Direita(layout, t); fim > direita)
                largas.emplace_back(t, (direita - 0.5 - esquerda) / (fim - esquerda));
        }
        // What changes, gathered first: the text is laid out again only if anything does.
        std::vector<std::pair<QTextTable*, QTextTableFormat>> formatos;
        struct Figura {
            int ini, fim;
            QTextImageFormat im;
        };
        std::vector<Figura> figuras;
        for (const auto& [t, fator] : largas) {
            if (volta == 0) {
                QTextTableFormat tf = t->format();
                QList<QTextLength> colunas = tf.columnWidthConstraints();
                double fixas = 0;
                int variaveis = 0, nFixas = 0;
                for (const QTextLength& c : colunas)
                    if (c.type() == QTextLength::FixedLength)
                        fixas += std::max(0.0, c.rawValue()), ++nFixas;
                    else if (c.type() == QTextLength::VariableLength)
                        ++variaveis;
                const bool larga = tf.width().type() == QTextLength::FixedLength;
                if (nFixas == 0 && !larga) continue;
                // A column of no width given counts as wide as the fixed ones on average.
                const double todas = fixas + (nFixas > 0 ? variaveis * fixas / nFixas : 0);
                if (todas > 0)
                    for (QTextLength& c : colunas)
                        if (c.type() == QTextLength::FixedLength)
                            c = QTextLength(QTextLength::PercentageLength, 100 * std::max(0.0, c.rawValue()) / todas);
                tf.setColumnWidthConstraints(colunas);
                if (larga) tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
                formatos.emplace_back(t, tf);
                continue;
            }
            // Still wider: its pictures as much narrower as the table must be.
            const QTextBlock fim = doc_->findBlock(t->lastPosition()).next();
            for (QTextBlock b = doc_->findBlock(t->firstPosition()); b.isValid() && b != fim; b = b.next())
                for (auto it = b.begin(); !it.atEnd(); ++it) {
                    const QTextFragment fr = it.fragment();
                    if (!fr.charFormat().isImageFormat()) continue;
                    QTextImageFormat im = fr.charFormat().toImageFormat();
                    im.setWidth(std::max(1.0, std::floor(im.width() * fator)));
                    im.setHeight(std::max(1.0, std::floor(im.height() * fator)));
                    figuras.push_back({fr.position(), fr.position() + fr.length(), im});
                }
        }
        if (formatos.empty() && figuras.empty()) {
            if (volta > 0 || largas.empty()) return;
            continue;
        }
        doc_->setLayoutEnabled(false);
        for (auto& [t, tf] : formatos) t->setFormat(tf);
        QTextCursor c(doc_.get());
        for (const Figura& f : figuras) {
            c.setPosition(f.ini);
            c.setPosition(f.fim, QTextCursor::KeepAnchor);
            c.setCharFormat(f.im);
        }
        doc_->setLayoutEnabled(true);
    }
}

// Where a page's end moves a floating picture, Qt's layout may lose its place among the lines
// (lines laid out before the picture found its page, or beside it as if it were not there):
// they run over the picture or past the page's edge, or the picture crosses the page's end.
// Such pictures go in line, where Qt's pages move them whole like any line; the text is laid
// out again and judged again, as each changes what follows it (three times at most).
void TextoPaginado::Flutuantes() {
    std::vector<QTextFrame*> flutuantes;
    JuntarFlutuantes(doc_->rootFrame(), flutuantes);
    const QAbstractTextDocumentLayout* layout = doc_->documentLayout();
    const double direita = largura / kTwipsPixel + 0.5;
    for (int volta = 0; !flutuantes.empty(); ++volta) {
        std::vector<QTextFrame*> perdidos;
        for (QTextFrame* f : flutuantes) {
            const QRectF q = layout->frameBoundingRect(f);
            bool perdido = q.height() <= pagina_ && std::floor((q.top() + 0.01) / pagina_) !=
                                                         std::floor((q.bottom() - 0.01) / pagina_);
            // Its paragraph's lines and those after it down to the picture's foot.
            for (QTextBlock d = doc_->findBlock(f->firstPosition()); d.isValid() && !perdido; d = d.next()) {
                const QPointF origem = layout->blockBoundingRect(d).topLeft();
                if (origem.y() >= q.bottom()) break;
                const QTextLayout* l = d.layout();
                for (int k = 0; k < l->lineCount() && !perdido; ++k) {
                    const QTextLine linha = l->lineAt(k);
                    if (linha.textLength() <= 0) continue;
                    int inicio = linha.textStart();
                    const QRectF escrita(origem.x() + linha.cursorToX(&inicio), origem.y() + linha.y(),
                                         linha.naturalTextWidth(), linha.height());
                    perdido = escrita.right() > direita || escrita.adjusted(0.5, 0.5, -0.5, -0.5).intersects(q);
                }
            }
            if (perdido) perdidos.push_back(f);
        }
        if (perdidos.empty()) return;
        // Each setting in line moves what follows: after a few, the rest go in line together.
        if (volta >= 2) perdidos = flutuantes;
        // Laid out whole again: Qt's layout from a paragraph on keeps the places of the
        // floating pictures after it.
        doc_->setLayoutEnabled(false);
        for (QTextFrame* f : perdidos) {
            QTextFrameFormat ff = f->frameFormat();
            ff.setPosition(QTextFrameFormat::InFlow);
            f->setFrameFormat(ff);
            flutuantes.erase(std::find(flutuantes.begin(), flutuantes.end(), f));
        }
        doc_->setLayoutEnabled(true);
    }
}

// What the layout shows would cost too much or cut lines, taken out and laid out again: the
// borders of the tables that would draw too many (a bordered table spanning s of the pages
// printed draws about 2 s²: its own and a cell's as tall as it on each of its pages), and the
// repeated header rows of a table with a line under them cut by a page's end (they and that
// line cannot share a page), the innermost table's first.
void TextoPaginado::Aliviar() {
    std::vector<QTextTable*> tabelas;
    JuntarTabelas(doc_->rootFrame(), tabelas);
    if (tabelas.empty()) return;
    const QAbstractTextDocumentLayout* layout = doc_->documentLayout();
    for (int volta = 0; volta <= MaxNivelTabelas; ++volta) {
        std::vector<QTextTable*> semCabecalho;
        for (QTextTable* t : tabelas) {
            if (t->format().headerRowCount() <= 0) continue;
            const QTextBlock fim = doc_->findBlock(t->lastPosition()).next();
            for (QTextBlock b = doc_->findBlock(t->firstPosition()); b.isValid() && b != fim; b = b.next()) {
                if (!Cortado(layout, b, pagina_)) continue;
                // The innermost table around the line that repeats its header rows.
                for (QTextFrame* q = QTextCursor(b).currentFrame(); q; q = q->parentFrame())
                    if (auto* dentro = qobject_cast<QTextTable*>(q); dentro && dentro->format().headerRowCount() > 0) {
                        if (std::find(semCabecalho.begin(), semCabecalho.end(), dentro) == semCabecalho.end())
                            semCabecalho.push_back(dentro);
                        break;
                    }
            }
        }
        if (semCabecalho.empty()) break;
        doc_->setLayoutEnabled(false);
        for (QTextTable* t : semCabecalho) {
            QTextTableFormat tf = t->format();
            tf.setHeaderRowCount(0);
            t->setFormat(tf);
        }
        doc_->setLayoutEnabled(true);
    }
    const int paginas = std::min(layout->pageCount(), MaxPaginasLaudo);
    std::vector<std::pair<double, QTextTable*>> custos;
    double total = 0;
    for (QTextTable* t : tabelas) {
        if (!(t->format().border() > 0)) continue;
        const QRectF r = layout->frameBoundingRect(t);
        const double de = std::floor(r.top() / pagina_),
                     ate = std::min(std::floor(r.bottom() / pagina_), paginas - 1.0);
        if (ate < de) continue;
        const double custo = 2 * (ate - de + 1) * (ate - de + 1);
        custos.emplace_back(custo, t);
        total += custo;
    }
    if (total <= kBordasPaginas) return;
    std::sort(custos.begin(), custos.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    doc_->setLayoutEnabled(false);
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
