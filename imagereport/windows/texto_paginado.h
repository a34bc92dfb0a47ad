#pragma once
// The report text laid out in pages for the printout, apart from the screen's layout.
#include <QImage>
#include <QTextDocument>
#include <memory>
#include <vector>

class QPainter;

namespace lumeno {

// A copy of the text (reading the screen's pictures) laid out for pages of the width and
// height given in twips: design metrics, no margin of its own, at 288 dpi (5 twips a pixel),
// where the tallest text the bounds let open stays short of the 8.4 million pixels past
// which Qt's layout of a table never finishes.
//
// The copy is laid out once as one column, with no pages of Qt's: Qt's pages cost every
// page printed what crosses it on all the others (the border of a cell spanning them is
// drawn for each page it spans, a table's rows laid out again for each page they cross).
// The pages are cut from the column between lines, at a page break a paragraph or a table
// asks for, or through what is taller than a page; each page draws what lies on it, and a
// picture only where it meets the page (Qt draws every floating picture of a frame on each
// page it paints).
class TextoPaginado {
public:
    TextoPaginado(const QTextDocument& origem, double larguraTwips, double alturaTwips);

    // Pages of the text, MaxPaginasLaudo + 1 at most; 0 for pages of no height.
    int Paginas() const;
    // Page pagina (1-based) in twips, its top-left at the painter's origin.
    void Desenhar(QPainter& p, int pagina) const;

    double largura = 0;  // twips
    double altura = 0;   // twips

private:
    void Dispor(const QTextDocument& origem);
    void Cortar();

    std::unique_ptr<QTextDocument> doc_;
    QImage dispositivo_{1, 1, QImage::Format_RGB32};
    std::vector<double> cortes_;  // where each page starts, then where the last ends, in pixels
};

}  // namespace lumeno
