#pragma once
// The report text's printout, as the report window lays it out and prints it: the pages of an
// A4 body with the image above them, or of each paper the program prints on, every page the
// printout prints painted into a PDF as the printer's are.
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <algorithm>
#include <vector>

#include "base/globals.h"
#include "imagereport/windows/texto_paginado.h"
#include "platform/limites_texto.h"
#include "report/engine/papel.h"

namespace lumeno::fuzz {

// The text laid out for the printout at a page height, each page it prints painted.
inline void ImprimirTextoEm(const QTextDocument& doc, double altura) {
    const TextoPaginado texto(doc, 15.2 * 567, altura);
    QBuffer saida;
    saida.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&saida);
    // A twip a point of the painter, as the printout draws the text.
    pdf.setResolution(1440);
    QPainter p(&pdf);
    const int paginas = std::min(texto.Paginas(), MaxPaginasLaudo);
    for (int k = 1; k <= paginas; ++k) {
        if (k > 1) pdf.newPage();
        p.save();
        texto.Desenhar(p, k);
        p.restore();
    }
}

inline void ImprimirTexto(const QTextDocument& doc) { ImprimirTextoEm(doc, 9000); }

// The page heights, in twips of the text's layout, the printout lays the text out at on A4,
// letter and legal, upright and lying, with the image above the text (8 cm: the shortest
// pages, the most of them): the body is the paper less 1 cm margins and 2 cm of titles, the
// text scaled to the body's width less 1 cm.
inline std::vector<double> AlturasPaginas() {
    std::vector<double> alturas;
    MontTabelaPapel();
    for (int i = 1; i <= QtdPapel; ++i) {
        if (CodPapel[i] != 9 && CodPapel[i] != 1 && CodPapel[i] != 5) continue;
        for (const bool deitado : {false, true}) {
            const double largura = deitado ? AltPapel[i] : LargPapel[i];
            const double altura = deitado ? LargPapel[i] : AltPapel[i];
            const double escala = (largura - 2 - 1) / 15.2;
            alturas.push_back((altura - 2 - 2 - 8 - 1.5) * 567 / escala);
        }
    }
    return alturas;
}

// The text's printout at every page height of AlturasPaginas.
inline void ImprimirTextoPapeis(const QTextDocument& doc) {
    static const std::vector<double> alturas = AlturasPaginas();
    for (const double h : alturas) ImprimirTextoEm(doc, h);
}

}  // namespace lumeno::fuzz
