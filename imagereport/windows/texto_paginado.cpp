#include "imagereport/windows/texto_paginado.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextDocumentFragment>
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

// Qt draws a table's border, and each of its cells', once for each page the table or cell
// spans, on every page it paints: a bordered table spanning more pages than this prints as
// tables of a page each.
constexpr int kPaginasTabela = 2;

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
    Partir();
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

// The bordered tables of the text's own flow that span more than kPaginasTabela pages cut
// into tables of a page each, between rows no cell spans: each part the table's format, its
// header rows, and a page of its own. Tables in cells stay whole.
void TextoPaginado::Partir() {
    const QAbstractTextDocumentLayout* layout = doc_->documentLayout();
    const auto pagina = [&](double y) { return std::floor(y / pagina_); };
    struct Corte {
        QTextTable* t;
        std::vector<int> linhas;  // the rows that open a part
    };
    std::vector<Corte> cortes;
    for (QTextFrame* f : doc_->rootFrame()->childFrames()) {
        auto* t = qobject_cast<QTextTable*>(f);
        if (!t || !(t->format().border() > 0)) continue;
        const QRectF r = layout->frameBoundingRect(t);
        if (pagina(r.bottom()) - pagina(r.top()) < kPaginasTabela) continue;
        const QTextTableFormat tf = t->format();
        const int cabecalho = std::max(0, tf.headerRowCount()), colunas = t->columns();
        // A header cell spanning rows past the header cannot be copied to each part.
        bool inteiro = true;
        for (int c = 0; c < colunas && cabecalho > 0; ++c)
            inteiro = inteiro && t->cellAt(cabecalho - 1, c).row() + t->cellAt(cabecalho - 1, c).rowSpan() <= cabecalho;
        if (!inteiro) continue;
        // Each row's top and bottom as laid out, and whether a part may open with it (no cell
        // spanning rows across).
        const int linhas = t->rows();
        std::vector<double> topo(linhas, 1e300), base(linhas, -1);
        std::vector<char> livre(linhas, 1);
        for (int l = 0; l < linhas; ++l)
            for (int c = 0; c < colunas; ++c) {
                const QTextTableCell cel = t->cellAt(l, c);
                if (cel.row() != l) {
                    livre[l] = 0;
                    continue;
                }
                const int fim = cel.row() + cel.rowSpan() - 1;
                topo[l] = std::min(topo[l], layout->blockBoundingRect(doc_->findBlock(cel.firstPosition())).top());
                base[fim] = std::max(base[fim], layout->blockBoundingRect(doc_->findBlock(cel.lastPosition())).bottom());
            }
        for (int l = 1; l < linhas; ++l) base[l] = std::max(base[l], base[l - 1]);
        // What a part's end takes below its last row (paddings, spacing, border and margin),
        // as the table's own end takes it, the block after it and a few pixels to spare; where
        // a row Qt moved to a page's top opens after the repeated header rows; the room
        // between rows.
        const double folga = r.bottom() - base[linhas - 1] + 12;
        double abre = -1, entre = -1;
        for (int l = cabecalho + 1; l < linhas && (abre < 0 || entre < 0); ++l) {
            if (pagina(topo[l]) > pagina(base[l - 1]))
                abre = std::max(abre, topo[l] - pagina(topo[l]) * pagina_);
            else if (entre < 0)
                entre = topo[l] - base[l - 1];
        }
        if (abre < 0 || entre < 0 || folga > pagina_ / 2) continue;
        abre += 2;
        // Rows stacked as the parts will lay them out: a part closes before the row that, with
        // its end, would cross its page's end and that a part of its own holds.
        Corte corte{t, {}};
        double y = topo[cabecalho] - pagina(topo[cabecalho]) * pagina_;
        for (int l = cabecalho; l < linhas; ++l) {
            const double altura = base[l] - topo[l];
            if (l > cabecalho && livre[l] && y + altura + folga > pagina_ && abre + altura + folga <= pagina_) {
                corte.linhas.push_back(l);
                y = abre;
            }
            y += altura + entre;
        }
        if (!corte.linhas.empty()) cortes.push_back(std::move(corte));
    }
    if (cortes.empty()) return;
    doc_->setLayoutEnabled(false);
    for (Corte& corte : cortes) {
        QTextTable* t = corte.t;
        const QTextTableFormat tf = t->format();
        const int cabecalho = std::max(0, tf.headerRowCount()), colunas = t->columns();
        QTextTableFormat parteFormato = tf;
        parteFormato.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        // From the last part up: the rows before each cut keep their numbers.
        int ate = t->rows();
        for (auto it = corte.linhas.rbegin(); it != corte.linhas.rend(); ate = *it++) {
            const int de = *it;
            QTextCursor c(doc_.get());
            c.setPosition(t->lastPosition() + 1);
            QTextTable* parte = c.insertTable(cabecalho + ate - de, colunas, parteFormato);
            // The block between the parts, as low as a line may be.
            QTextCursor entre(doc_.get());
            entre.setPosition(t->lastPosition() + 1);
            QTextBlockFormat nada;
            nada.setLineHeight(0.01, QTextBlockFormat::FixedHeight);
            entre.setBlockFormat(nada);
            QTextCharFormat miuda;
            miuda.setFontPointSize(1);
            entre.setBlockCharFormat(miuda);
            // The header rows and the part's, cell by cell, their spans and formats kept.
            for (int l = 0; l < parte->rows(); ++l)
                for (int k = 0; k < colunas; ++k) {
                    const QTextTableCell origem = t->cellAt(l < cabecalho ? l : de + l - cabecalho, k);
                    if (origem.column() != k || (origem.row() != l && origem.row() != de + l - cabecalho)) continue;
                    if (origem.rowSpan() > 1 || origem.columnSpan() > 1)
                        parte->mergeCells(l, k, origem.rowSpan(), origem.columnSpan());
                    QTextTableCell destino = parte->cellAt(l, k);
                    destino.setFormat(origem.format());
                    QTextCursor para = destino.firstCursorPosition();
                    const QTextBlock primeiro = doc_->findBlock(origem.firstPosition());
                    para.setBlockFormat(primeiro.blockFormat());
                    para.setBlockCharFormat(primeiro.charFormat());
                    QTextCursor texto(doc_.get());
                    texto.setPosition(origem.firstPosition());
                    texto.setPosition(origem.lastPosition(), QTextCursor::KeepAnchor);
                    if (texto.hasSelection()) para.insertFragment(texto.selection());
                }
            t->removeRows(de, ate - de);
        }
    }
    doc_->setLayoutEnabled(true);
}

// The repeated header rows of a table with a line under them cut by a page's end (they and
// that line cannot share a page) taken out and laid out again, the innermost table's first.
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
}

}  // namespace lumeno

#include "texto_paginado.moc"
