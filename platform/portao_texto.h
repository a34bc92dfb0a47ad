#pragma once
// The last gate a report text passes before it is laid out: every length of the document Qt
// built brought within its bounds, and the height its layout may reach bounded from above.
#include <QTextCharFormat>
#include <QTextDocument>

namespace lumeno {

// A built document brought within the lengths, its marks and direction controls within theirs
// (cortado: whether any were left out); one that would still lay out taller than the bound,
// or whose tables or pictures as Qt built them are past theirs, is its text at the standard
// size. False (the document emptied) past the budget.
bool Concluir(QTextDocument& doc, const QTextCharFormat& tudo, bool mesclar, bool* cortado = nullptr);

// A document about to be laid out in pages of that height and the text's width (in the
// layout's pixels, 96 an inch) without what would make each page cost what crosses every
// other: page breaks in table cells at any depth, and those past the pages a printout may
// count (MaxPaginasLaudo); and with every line no taller than what a page leaves it: the
// lengths of the frames and cells around it within a fifth of the page (all scaled alike),
// fonts and fixed or least line heights within a quarter, pictures within what the page
// leaves them beside those and the descent of the largest font, and within the text's width,
// their proportions kept. Qt's pages then move every line whole.
void PrepararPaginas(QTextDocument& doc, double pagina, double largura);

// The marks after a base past MaxMarcasCombinantes and the direction controls past what a
// line and the text may nest and hold left out of a text read whole (any line break); whether any were.
bool LimitarCombinacoes(QString& s);

// The document's layout is off while it is built and judged.
class SemLayout {
public:
    explicit SemLayout(QTextDocument& doc) : doc_(doc), antes_(doc.isLayoutEnabled()) { doc.setLayoutEnabled(false); }
    ~SemLayout() { doc_.setLayoutEnabled(antes_); }
    SemLayout(const SemLayout&) = delete;
    SemLayout& operator=(const SemLayout&) = delete;

private:
    QTextDocument& doc_;
    bool antes_;
};

}  // namespace lumeno
