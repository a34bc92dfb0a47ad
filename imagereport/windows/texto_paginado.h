#pragma once
// The report text laid out in pages for the printout, apart from the screen's layout.
#include <QImage>
#include <QTextDocument>
#include <memory>

class QPainter;

namespace lumeno {

// A copy of the text (reading the screen's pictures) laid out for pages of the width and
// height given in twips: design metrics, no margin of its own, at the printer's 1440 dpi, a
// twip a pixel. The printout draws no more than MaxPaginasLaudo pages, about 5 million
// pixels down, short of the 8.4 million where Qt's layout stops finishing lines.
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
    void Dispor(const QTextDocument& origem);

    std::unique_ptr<QTextDocument> doc_;
    QImage dispositivo_{1, 1, QImage::Format_RGB32};
    double alturaPagina_ = 0;  // in twips, a whole number of the layout's steps
};

}  // namespace lumeno
