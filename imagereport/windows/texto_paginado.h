#pragma once
// The report text laid out in pages for the printout, apart from the screen's layout.
#include <QImage>
#include <QTextDocument>
#include <memory>

class QPainter;

namespace lumeno {

// A copy of the text (reading the screen's pictures) laid out for pages of the width and
// height given in twips: design metrics, no margin of its own. It is laid out at the printer's
// 1440 dpi, a twip a pixel, when its height bound at the page's width (AlturaMaximaTexto),
// twice over for the lines the pages push down, stays within the height a text is judged by
// when it opens (MaxAlturaTexto): Qt's layout never finishes a line 8.4 million pixels down,
// 560,000 screen pixels at 1440 dpi. A taller text is laid out at the screen's 96 dpi, as it
// opened, and drawn 15 times larger.
class TextoPaginado {
public:
    TextoPaginado(const QTextDocument& origem, double larguraTwips, double alturaTwips);

    // Pages of the text; 0 for pages of no height.
    int Paginas() const;
    // Page pagina (1-based) in twips, its top-left at the painter's origin.
    void Desenhar(QPainter& p, int pagina) const;

    double largura = 0;  // twips
    double altura = 0;   // twips

private:
    // A copy laid out at 1440 / twipsPorPixel dpi.
    void Dispor(const QTextDocument& origem, double twipsPorPixel);

    std::unique_ptr<QTextDocument> doc_;
    QImage dispositivo_{1, 1, QImage::Format_RGB32};
    double escala_ = 1;        // twips per pixel of the layout
    double alturaPagina_ = 0;  // in the layout's pixels, a whole number of its steps
};

}  // namespace lumeno
