#pragma once
// The tracing printout's arithmetic: pens, title lines, where the picture lands on the page
// and the printer's centimetre coordinates over it.
#include <QString>
#include <cstdint>

namespace lumeno {

// The three pens in printer pixels: thick 1/50 inch, medium 1/100 inch (rounded, halves to
// even) and the thin factor 1/150 inch (the analysis drawing multiplies its widths by it).
struct PenasPrn {
    int16_t grossa = 1;
    int16_t media = 1;
    float fator = 1.0f;
};
PenasPrn CalcPenasPrn(float twipsX);

// A title line of two halves: the left text in 40 characters, the right one right-aligned in
// 40 (a longer left text keeps its first 40, a longer right one its last 40).
QString LinhaTitDupla(const QString& esq, const QString& dir);

// The page around the picture: configured margins L, R, T (cm), the printer's minimum top
// margin, the body's start S and height H (cm), the printable size in twips and twips per
// printer pixel, and the picture's size in pixels (75 to the inch).
struct PaginaTracado {
    float margEsq = 0, margDir = 0, margSup = 0, margMinSup = 0;
    float corpoTopo = 0, corpoAlt = 0;
    double largTw = 0, altTw = 0, twipsX = 1, twipsY = 1;
    int largImg = 0, altImg = 0;
    bool bimler = false;
};
struct LayoutTracado {
    double dy = 0;                                           // cm from the margin to the picture
    double esqPx = 0, topoPx = 0, largPx = 0, altPx = 0;     // printer pixels
    double scaleLeft = 0, scaleWidth = 0, scaleTop = 0, scaleHeight = 0;
};
LayoutTracado CalcLayoutTracado(const PaginaTracado& p);

// The product imprint printed into the picture.
QString TextoImpressaoMarca();

namespace ImpressaoTracadoTeste {
// The scratch picture goes to this path instead of the private folder ("" back to normal).
void UsarArquivoLixo(const QString& caminho);
}

}  // namespace lumeno
