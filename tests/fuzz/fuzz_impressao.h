#pragma once
// The report text's printout, as the report window lays it out and prints it: the pages of an
// A4 body with the image above them, or of each paper the program prints on, every page the
// printout prints painted into a PDF as the printer's are, and no line that a page could hold
// cut by a page's end.
#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "base/globals.h"
#include "imagereport/windows/texto_paginado.h"
#include "platform/limites_texto.h"
#include "report/engine/papel.h"

namespace lumeno::fuzz {

// Each line of the laid-out text no taller than a page that crosses a page's end, and each
// floating picture that fits a page and crosses one, on the first paginas pages (a picture of
// no height crosses none); each line or picture past the page's left or right edge, and each
// line drawn over a floating picture.
inline QStringList Cortados(const TextoPaginado& t, int paginas) {
    QStringList r;
    const QTextDocument& doc = t.Documento();
    const QAbstractTextDocumentLayout* layout = doc.documentLayout();
    const double pagina = t.AlturaPagina(), fim = paginas * pagina;
    // The page's width in the layout's pixels (5 twips each), half a pixel to spare.
    const double largura = t.largura / 5 + 0.5;
    const auto corta = [&](double topo, double base) {
        return topo < fim && base > topo && base - topo <= pagina &&
               std::floor((topo + 0.01) / pagina) != std::floor((base - 0.01) / pagina);
    };
    const auto fora = [&](double esquerda, double direita) { return esquerda < -0.5 || direita > largura; };
    std::vector<QRectF> flutuantes;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat cf = it.fragment().charFormat();
            auto* f = cf.isImageFormat() ? qobject_cast<QTextFrame*>(doc.objectForFormat(cf)) : nullptr;
            if (f && f->frameFormat().position() != QTextFrameFormat::InFlow)
                flutuantes.push_back(layout->frameBoundingRect(f));
        }
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* l = b.layout();
        // The block's rectangle starts where its layout is placed; its lines lie below that,
        // the first moved down when the page before could not hold it.
        const QPointF origem = layout->blockBoundingRect(b).topLeft();
        for (int i = 0; i < l->lineCount(); ++i) {
            const QTextLine linha = l->lineAt(i);
            if (linha.textLength() <= 0) continue;
            // The text drawn: from where its alignment puts it, as wide as its words.
            int inicio = linha.textStart();
            const double topo = origem.y() + linha.y(), esquerda = origem.x() + linha.cursorToX(&inicio);
            const double direita = esquerda + linha.naturalTextWidth();
            const QString texto = b.text().mid(linha.textStart(), linha.textLength()).left(20);
            if (corta(topo, topo + linha.height()))
                r << QString("line \"%1\" at %2-%3").arg(texto).arg(topo).arg(topo + linha.height());
            if (topo < fim && fora(esquerda, direita))
                r << QString("line \"%1\" at %2-%3 across").arg(texto).arg(esquerda).arg(direita);
            // The text's own part of the line beside the pictures floating at its height.
            const QRectF escrita(esquerda, topo, linha.naturalTextWidth(), linha.height());
            for (const QRectF& q : flutuantes)
                if (topo < fim && escrita.adjusted(0.5, 0.5, -0.5, -0.5).intersects(q))
                    r << QString("line \"%1\" over the floating picture at %2,%3").arg(texto).arg(q.left()).arg(q.top());
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            const QTextCharFormat cf = fr.charFormat();
            if (!cf.isImageFormat()) continue;
            auto* f = qobject_cast<QTextFrame*>(doc.objectForFormat(cf));
            if (f && f->frameFormat().position() != QTextFrameFormat::InFlow) {
                const QRectF q = layout->frameBoundingRect(f);
                if (corta(q.top(), q.bottom())) r << QString("floating picture at %1-%2").arg(q.top()).arg(q.bottom());
                if (q.top() < fim && fora(q.left(), q.right()))
                    r << QString("floating picture at %1-%2 across").arg(q.left()).arg(q.right());
                continue;
            }
            // A picture in a line, in the layout's pixels (three of the text's own).
            const int pos = fr.position() - b.position();
            const QTextLine linha = l->lineForTextPosition(pos);
            if (!linha.isValid()) continue;
            const double esquerda = origem.x() + linha.cursorToX(pos);
            const double direita = esquerda + 3 * cf.toImageFormat().width() * fr.length();
            if (origem.y() + linha.y() < fim && fora(esquerda, direita))
                r << QString("picture in a line at %1-%2 across").arg(esquerda).arg(direita);
        }
    }
    return r;
}

// The text laid out for the printout at a page height, each page it prints painted; a line a
// page could hold cut by a page's end stops the run.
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
    const QStringList cortados = Cortados(texto, paginas);
    if (!cortados.isEmpty()) {
        std::fprintf(stderr, "page of %.0f twips: %lld cut, the first %s\n", altura,
                     static_cast<long long>(cortados.size()), qPrintable(cortados.first()));
        std::abort();
    }
}

inline void ImprimirTexto(const QTextDocument& doc) { ImprimirTextoEm(doc, 9000); }

// The page heights, in twips of the text's layout, the printout lays the text out at on A4,
// letter and legal, upright and lying, with the image above the text (8 cm: the shortest
// pages, the most of them) or without it: the body is the paper less 1 cm margins and 2 cm of
// titles, the text scaled to the body's width less 1 cm.
inline std::vector<double> AlturasPaginas(bool comImagem = true) {
    std::vector<double> alturas;
    MontTabelaPapel();
    for (int i = 1; i <= QtdPapel; ++i) {
        if (CodPapel[i] != 9 && CodPapel[i] != 1 && CodPapel[i] != 5) continue;
        for (const bool deitado : {false, true}) {
            const double largura = deitado ? AltPapel[i] : LargPapel[i];
            const double altura = deitado ? LargPapel[i] : AltPapel[i];
            const double escala = (largura - 2 - 1) / 15.2;
            alturas.push_back((altura - 2 - 2 - (comImagem ? 8 : 0) - 1.5) * 567 / escala);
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
