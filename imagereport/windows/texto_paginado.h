#pragma once
// The report text laid out in pages for the printout, apart from the screen's layout.
#include <QImage>
#include <QTextDocument>
#include <memory>

class QPainter;

namespace lumeno {

// A copy of the text (reading the screen's pictures) laid out in Qt's pages of the width and
// height given in twips: design metrics, no margin of its own, at 288 dpi (5 twips a pixel),
// where the tallest text the bounds let open stays short of the 8.4 million pixels past
// which Qt's layout of a table never finishes.
//
// Qt's pages move each line that would cross a page's end, in every column of a table and
// beside a floating picture, whole to the next page, as they move a picture that fits a
// page, and repeat a table's header rows at the top of each page it spans. The copy first
// goes without what would make every page cost (PrepararPaginas): nothing in it is taller
// than a page, no picture wider than the text. Each page draws a picture only where it meets
// the page (Qt draws every floating picture of a frame on each page it paints). After the
// layout: a table wider than the text is given shares of its width; the tables whose borders
// Qt would draw too many times over the pages they span print without them, and those with
// a line under their header rows cut by a page's end print their header rows once; a
// floating picture whose place Qt lost at a page's end goes in line.
class TextoPaginado {
public:
    TextoPaginado(const QTextDocument& origem, double larguraTwips, double alturaTwips);

    // Pages of the text, MaxPaginasLaudo + 1 at most; 0 for pages of no height.
    int Paginas() const;
    // Page pagina (1-based) in twips, its top-left at the painter's origin.
    void Desenhar(QPainter& p, int pagina) const;
    // Page pagina's top in the layout's pixels, and a page's height (whole numbers of the
    // layout's 64ths of a pixel).
    double Topo(int pagina) const { return (pagina - 1) * pagina_; }
    double AlturaPagina() const { return pagina_; }
    // The copy as laid out, in the layout's pixels (5 twips each).
    const QTextDocument& Documento() const { return *doc_; }

    double largura = 0;  // twips
    double altura = 0;   // twips

private:
    void Dispor(const QTextDocument& origem);
    void Estreitar();
    void Aliviar();
    void Partir();
    void Flutuantes();

    std::unique_ptr<QTextDocument> doc_;
    QImage dispositivo_{1, 1, QImage::Format_RGB32};
    double pagina_ = 0;  // a page's height in the layout's pixels
};

}  // namespace lumeno
