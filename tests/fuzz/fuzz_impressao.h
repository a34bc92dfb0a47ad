#pragma once
// The report text's printout, as the report window lays it out: the pages of an A4 body
// with the image above them, or of every paper's, the first and the last the printout
// draws painted.
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>
#include <vector>

#include "base/globals.h"
#include "imagereport/windows/texto_paginado.h"
#include "platform/limites_texto.h"
#include "report/engine/papel.h"

namespace lumeno::fuzz {

// The text laid out for the printout at a page height, its first and last page painted.
inline void ImprimirTextoEm(const QTextDocument& doc, double altura, QImage& folha) {
    const TextoPaginado texto(doc, 15.2 * 567, altura);
    const int paginas = std::min(texto.Paginas(), MaxPaginasLaudo);
    QPainter p(&folha);
    p.scale(folha.width() / texto.largura, folha.width() / texto.largura);
    for (const int k : {1, paginas}) {
        if (k < 1) continue;
        p.save();
        texto.Desenhar(p, k);
        p.restore();
    }
}

inline void ImprimirTexto(const QTextDocument& doc) {
    QImage folha(210, 297, QImage::Format_RGB32);
    ImprimirTextoEm(doc, 9000, folha);
}

// The page heights, in twips of the text's layout, the printout lays the text out at on
// each paper of the page configuration, upright and lying, with the image above the text
// (8 cm) and without: the body is the paper less 1 cm margins and 2 cm of titles, the text
// scaled to the body's width less 1 cm.
inline std::vector<double> AlturasPaginas() {
    std::vector<double> alturas;
    MontTabelaPapel();
    for (int i = 1; i <= QtdPapel; ++i)
        for (const bool deitado : {false, true}) {
            const double largura = deitado ? AltPapel[i] : LargPapel[i];
            const double altura = deitado ? LargPapel[i] : AltPapel[i];
            const double escala = (largura - 2 - 1) / 15.2;
            if (escala <= 0) continue;
            for (const double imagem : {0.0, 8.0}) {
                const double h = (altura - 2 - 2 - imagem - 1.5) * 567 / escala;
                if (h > 0) alturas.push_back(h);
            }
        }
    return alturas;
}

// The text laid out for the printout at every page height of AlturasPaginas, its first and
// last page painted.
inline void ImprimirTextoPapeis(const QTextDocument& doc) {
    static const std::vector<double> alturas = AlturasPaginas();
    QImage folha(210, 297, QImage::Format_RGB32);
    for (const double h : alturas) ImprimirTextoEm(doc, h, folha);
}

}  // namespace lumeno::fuzz
