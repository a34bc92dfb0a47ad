#pragma once
// The report text's printout, as the report window lays it out: the pages of an A4 body
// with the image above them, the first and the last the printout draws painted.
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <algorithm>

#include "imagereport/windows/texto_paginado.h"
#include "platform/limites_texto.h"

namespace lumeno::fuzz {

inline void ImprimirTexto(const QTextDocument& doc) {
    const TextoPaginado texto(doc, 15.2 * 567, 9000);
    const int paginas = std::min(texto.Paginas(), MaxPaginasLaudo);
    QImage folha(210, 297, QImage::Format_RGB32);
    QPainter p(&folha);
    p.scale(folha.width() / texto.largura, folha.width() / texto.largura);
    for (const int k : {1, paginas}) {
        if (k < 1) continue;
        p.save();
        texto.Desenhar(p, k);
        p.restore();
    }
}

}  // namespace lumeno::fuzz
