/*
 * Shows and edits records that the window keeps, the table's items being a mere copy of what
 * DadExport last answered. The columns must be set up before Refresh, since PreencherLinha walks
 * their definitions to ask for each cell. A typed value goes from the delegate's editor through
 * Importar to DadImport, and the row is then asked for again. Inserting, removing and exchanging
 * rows pass through the same events and end in a Refresh. While the grid fills its own cells,
 * preenchendo_ keeps the row and column events quiet.
 */
#include "platform/ebd.h"

#include <algorithm>

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>

#include "platform/surface.h"

namespace lumeno {

// Edits a cell within its format and draws the window's lines under rows and the frame of
// the current cell.
class EbdDelegado : public QStyledItemDelegate {
public:
    explicit EbdDelegado(Ebd* grade) : QStyledItemDelegate(grade), grade_(grade) {}

    // The editor is limited by the column's format: "N05.2" gives the pattern
    // -?\d{0,5}([.,]\d{0,2})?, so a comma is accepted as well as a point. Without an editor (null)
    // the cell cannot be edited.
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex& idx) const override {
        const int col = idx.column() + 1;
        if (!grade_->ColunaEditavel(col)) return nullptr;
        auto* ed = new QLineEdit(pai);
        ed->setFrame(false);
        const Ebd::Coluna& c = grade_->cols_[static_cast<size_t>(idx.column())];
        if (c.tipo == 'N') {
            const QString dec = c.decimais > 0 ? QString("([.,]\\d{0,%1})?").arg(c.decimais) : QString();
            ed->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QString("-?\\d{0,%1}%2").arg(c.largura).arg(dec)), ed));
        } else {
            ed->setMaxLength(c.largura);
        }
        // textEdited tells of typing only, so loading the cell's present text into the editor does
        // not reach TxChange.
        QObject::connect(ed, &QLineEdit::textEdited, ed, [this](const QString& t) {
            if (grade_->TxChange) grade_->TxChange(t);
        });
        return ed;
    }
    // The model is left alone: Importar hands the text to the window and reads the row back, so
    // the cell shows what the window kept.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& idx) const override {
        auto* ed = qobject_cast<QLineEdit*>(editor);
        if (ed != nullptr) grade_->Importar(idx.row() + 1, idx.column() + 1, ed->text());
    }
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
        // The selection in the grid's own back colour, whatever the style and focus.
        QStyleOptionViewItem o(opt);
        p->save();
        if (o.state & QStyle::State_Selected) {
            p->fillRect(o.rect, CorQt(grade_->SelBackColor()));
            // With the state still set, the base paint would lay the style's own highlight over
            // the colour just filled.
            o.state &= ~QStyle::State_Selected;
            o.backgroundBrush = QBrush();
        }
        p->restore();
        QStyledItemDelegate::paint(p, o, idx);
        // The line and the frame come after the base paint, which would otherwise cover them.
        // DefGridH is asked for every cell painted, not once a row, so its answer should be quick.
        const int32_t cor = grade_->CorLinhaSob(idx.row() + 1);
        p->save();
        if (cor >= 0) {
            p->setPen(QPen(CorQt(cor), 2));
            p->drawLine(QPointF(opt.rect.left(), opt.rect.bottom()), QPointF(opt.rect.right() + 1, opt.rect.bottom()));
        }
        if (idx.row() == grade_->currentRow() && idx.column() == grade_->currentColumn()) {
            p->setPen(QPen(CorQt(grade_->CorCursor()), 1));
            p->setBrush(Qt::NoBrush);
            // An outline one pixel wide reaches one pixel past the rectangle's width and height;
            // the -1 keeps it inside the cell.
            p->drawRect(opt.rect.adjusted(0, 0, -1, -1));
        }
        p->restore();
    }

private:
    Ebd* grade_;
};

Ebd::Ebd(QWidget* pai) : QTableWidget(pai) {
    setProperty("grade", true);
    setItemDelegate(new EbdDelegado(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::DoubleClicked);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setStretchLastSection(true);
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int l, int c, int la, int ca) { AoMudarCelula(l, c, la, ca); });
    // A window that sets a column's width keeps it no narrower than the title.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int i, int, int novo) {
        // Widening a column raises this signal again, but its width then equals the hint, so the
        // test fails and the recursion ends.
        if (i < TotCols() && novo < horizontalHeader()->sectionSizeHint(i)) AlargarParaTitulos();
    });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (DoubleClick) DoubleClick();
    });
    Aplicar();
}

void Ebd::SetCorLinhas(int32_t c) { corLinhas_ = c; Aplicar(); }
void Ebd::SetCorFixas(int32_t c) { corFixas_ = c; Aplicar(); }
void Ebd::SetCorFundo(int32_t c) { corFundo_ = c; Aplicar(); }
void Ebd::SetCorFundoVazio(int32_t c) { corFundoVazio_ = c; Aplicar(); }
// The delegate reads this colour when it paints, so a repaint is enough; the other colours also go
// into the style sheet or the palette, which Aplicar sets.
void Ebd::SetCorCursor(int32_t c) { corCursor_ = c; viewport()->update(); }
void Ebd::SetSelBackColor(int32_t c) { selBack_ = c; Aplicar(); }

void Ebd::Aplicar() {
    setStyleSheet(QString("QTableWidget { gridline-color: %1; background-color: %2; selection-background-color: %3;"
                          " selection-color: black; } QHeaderView::section { background-color: %4; }")
                      .arg(CorQt(corLinhas_).name(), CorQt(corFundo_).name(), CorQt(selBack_).name(),
                           CorQt(corFixas_).name()));
    QPalette p = palette();
    p.setColor(QPalette::Base, CorQt(corFundo_));
    p.setColor(QPalette::Window, CorQt(corFundoVazio_));
    p.setColor(QPalette::Highlight, CorQt(selBack_));
    p.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(p);
}

// --- Columns ------------------------------------------------------------------------------

void Ebd::SetTotCols(int n) {
    // A negative count becomes 0. Earlier definitions are lost, so DefColuna must run again for
    // the columns, followed by FimDefColunas, which brings the titles to the heading.
    cols_.assign(static_cast<size_t>(std::max(0, n)), Coluna{});
    setColumnCount(TotCols());
}

void Ebd::DefColuna(int col, const QString& formato, const QString& titulo, const QString& descricao) {
    if (col < 1 || col > TotCols()) return;
    Coluna& c = cols_[static_cast<size_t>(col - 1)];
    c.formato = formato;
    c.titulo = titulo;
    c.descricao = descricao;
    const QChar letra = formato.isEmpty() ? QChar('A') : formato.at(0);
    c.editavel = letra.isUpper();
    c.tipo = letra.toUpper();
    // "N05.2" leaves "05.2": width 5, 2 decimals. "a29" leaves "29": width 29, no decimals, and
    // not editable for its lower-case letter. A missing or unreadable width becomes 1.
    const QString medida = formato.mid(1);
    const int ponto = medida.indexOf('.');
    c.largura = std::max(1, (ponto < 0 ? medida : medida.left(ponto)).toInt());
    c.decimais = ponto < 0 ? 0 : std::max(0, medida.mid(ponto + 1).toInt());
}

void Ebd::FimDefColunas() {
    QStringList titulos;
    for (const Coluna& c : cols_) titulos << c.titulo;
    setHorizontalHeaderLabels(titulos);
    // The tooltips come after the labels because setting the labels creates the heading items they
    // hang on.
    for (int i = 0; i < TotCols(); ++i)
        if (QTableWidgetItem* h = horizontalHeaderItem(i)) h->setToolTip(cols_[static_cast<size_t>(i)].descricao);
    AlargarParaTitulos();
}

// No column narrower than its title: the heading shows whole in every language.
void Ebd::AlargarParaTitulos() {
    QHeaderView* h = horizontalHeader();
    for (int i = 0; i < TotCols(); ++i)
        if (h->sectionSize(i) < h->sectionSizeHint(i)) h->resizeSection(i, h->sectionSizeHint(i));
}

QString Ebd::Formato(int col) const {
    return col >= 1 && col <= TotCols() ? cols_[static_cast<size_t>(col - 1)].formato : QString();
}
QString Ebd::Descricao(int col) const {
    return col >= 1 && col <= TotCols() ? cols_[static_cast<size_t>(col - 1)].descricao : QString();
}
// A column out of range answers false; createEditor and Importar rely on this before they index
// cols_.
bool Ebd::ColunaEditavel(int col) const {
    return col >= 1 && col <= TotCols() && cols_[static_cast<size_t>(col - 1)].editavel;
}
int Ebd::LarguraMaxima(int col) const {
    if (col < 1 || col > TotCols()) return 0;
    const Coluna& c = cols_[static_cast<size_t>(col - 1)];
    // For "N05.2" this is 5 digits + 1 sign + 1 point + 2 decimals = 9; for "A29" it is 29.
    return c.tipo == 'N' ? c.largura + 1 + (c.decimais > 0 ? c.decimais + 1 : 0) : c.largura;
}

// --- Rows ---------------------------------------------------------------------------------

QString Ebd::TextoNumero(const Coluna& c, double v) const { return QString::number(v, 'f', c.decimais); }

void Ebd::PreencherLinha(int reg) {
    for (int col = 1; col <= TotCols(); ++col) {
        const Coluna& c = cols_[static_cast<size_t>(col - 1)];
        QString dda;
        double ddn = 0, ddd = 0;
        int32_t fcor = -1, bcor = -1;
        // The values start afresh for each cell, so a window that sets nothing gives an empty text
        // or 0 in the default colours (-1). ddd is not shown; it matters only when records are
        // moved or exchanged.
        if (DadExport) DadExport(reg, col, dda, ddn, ddd, fcor, bcor);
        auto* it = item(reg - 1, col - 1);
        if (it == nullptr) {
            it = new QTableWidgetItem;
            setItem(reg - 1, col - 1, it);
        }
        it->setText(c.tipo == 'N' ? TextoNumero(c, ddn) : dda);
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (c.editavel) f |= Qt::ItemIsEditable;
        it->setFlags(f);
        it->setForeground(fcor >= 0 ? QBrush(CorQt(fcor)) : QBrush());
        it->setBackground(bcor >= 0 ? QBrush(CorQt(bcor)) : QBrush());
    }
}

void Ebd::Refresh() {
    int32_t tot = 0;
    if (TotExport) TotExport(tot);
    tot = std::max<int32_t>(0, tot);
    // Changing the row count can move the current cell, which must not look like the user's move.
    // The flag falls before row 1 is chosen below, so the window does hear of that first row.
    preenchendo_ = true;
    setRowCount(static_cast<int>(tot));
    for (int r = 1; r <= tot; ++r) PreencherLinha(r);
    preenchendo_ = false;
    if (tot > 0 && currentRow() < 0) SetLinhaAtual(1);
    viewport()->update();
}

void Ebd::SetLinhaAtual(int reg) {
    if (reg < 1 || reg > rowCount()) return;
    setCurrentCell(reg - 1, std::max(0, currentColumn()));
}

// Takes Qt's zero-based positions, -1 for none. When a first cell becomes current only
// ChangeLinTot is called: with no earlier row (linAnt -1) the column does not count as changed.
void Ebd::AoMudarCelula(int lin, int col, int linAnt, int colAnt) {
    if (preenchendo_) return;
    if (lin != linAnt && lin >= 0 && ChangeLinTot) ChangeLinTot();
    if (col != colAnt && col >= 0 && linAnt >= 0 && ChangeCol) ChangeCol(col + 1);
}

void Ebd::Importar(int reg, int col, const QString& texto) {
    if (!ColunaEditavel(col)) return;
    const Coluna& c = cols_[static_cast<size_t>(col - 1)];
    QString t = texto;
    double n = 0;
    if (c.tipo == 'N') {
        // "12,5" becomes "12.5" and 12.5; a text that is no number, the empty one included, gives
        // 0.
        t.replace(',', '.');
        n = t.toDouble();
    }
    if (DadImport) DadImport(reg, col, t, n, 0);
    preenchendo_ = true;
    // The whole row is asked for, not just the cell, as the window may work out other columns from
    // the new value.
    PreencherLinha(reg);
    preenchendo_ = false;
}

// The editable columns through the window's own events; what they do not show, by OnCopyReg.
void Ebd::MoverReg(int de, int para) {
    for (int col = 1; col <= TotCols(); ++col) {
        if (!ColunaEditavel(col)) continue;
        QString dda;
        double ddn = 0, ddd = 0;
        int32_t fcor = -1, bcor = -1;
        if (DadExport) DadExport(de, col, dda, ddn, ddd, fcor, bcor);
        if (DadImport) DadImport(para, col, dda, ddn, ddd);
    }
    if (OnCopyReg) OnCopyReg(de, para);
}

void Ebd::InserirReg(int reg) {
    const int tot = rowCount();
    if (reg < 1 || reg > tot) return;
    // The total grows first, so that the window has a place for the last row. Copying then runs
    // from the bottom up, or a row would be overwritten before it was copied: with 3 rows and reg
    // 2, 3 goes to 4, then 2 to 3.
    if (TotImport) TotImport(tot + 1);
    for (int r = tot; r >= reg; --r) MoverReg(r, r + 1);
    Refresh();
}

void Ebd::ExcluirReg(int reg) {
    const int tot = rowCount();
    if (reg < 1 || reg > tot) return;
    // The reverse of inserting: rows move up from the top, and the total shrinks last, while the
    // last row can still be read. With 4 rows and reg 2, 3 goes to 2, then 4 to 3.
    for (int r = reg; r < tot; ++r) MoverReg(r + 1, r);
    if (TotImport) TotImport(tot - 1);
    Refresh();
}

void Ebd::TrocarRegs(int a, int b) {
    const int tot = rowCount();
    if (a < 1 || b < 1 || a > tot || b > tot || a == b) return;
    for (int col = 1; col <= TotCols(); ++col) {
        if (!ColunaEditavel(col)) continue;
        QString sa, sb;
        double na = 0, nb = 0, da = 0, db = 0;
        int32_t f = -1, k = -1;
        // Both rows are read before either is written, or the second would receive its own values
        // back.
        if (DadExport) {
            DadExport(a, col, sa, na, da, f, k);
            DadExport(b, col, sb, nb, db, f, k);
        }
        if (DadImport) {
            DadImport(a, col, sb, nb, db);
            DadImport(b, col, sa, na, da);
        }
    }
    if (OnSwapRegs) OnSwapRegs(a, b);
    Refresh();
}

void Ebd::changeEvent(QEvent* e) {
    QTableWidget::changeEvent(e);
    // A new font or style changes the width the titles need; the style sheet set by Aplicar
    // arrives here too.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) AlargarParaTitulos();
}

void Ebd::keyPressEvent(QKeyEvent* e) {
    const bool acima = e->key() == Qt::Key_Up, abaixo = e->key() == Qt::Key_Down;
    // Control must be the only modifier; other combinations keep the table's usual behaviour. At
    // the first or last row nothing is exchanged, yet the key is still consumed.
    if (TrocaPorTeclado && (acima || abaixo) && e->modifiers() == Qt::ControlModifier) {
        const int r = LinhaAtual();
        const int outra = acima ? r - 1 : r + 1;
        if (r >= 1 && outra >= 1 && outra <= TotLin()) {
            TrocarRegs(std::min(r, outra), std::max(r, outra));
            // Refresh leaves the current position where it was, so the selection has to follow the
            // record to its new row.
            SetLinhaAtual(outra);
        }
        e->accept();
        return;
    }
    QTableWidget::keyPressEvent(e);
}

int32_t Ebd::CorLinhaSob(int32_t reg) const {
    int32_t cor = -1;
    if (DefGridH) DefGridH(reg, cor);
    return cor;
}

}  // namespace lumeno
