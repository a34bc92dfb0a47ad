/*
 * Walks a document by blocks, then by frames from the root down, into one flat list that keeps
 * repeats.
 */
#pragma once
// The formats a document uses (its list of all formats keeps those no longer used).
#include <QList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <functional>

namespace lumeno::teste {

inline QList<QTextFormat> FormatosEmUso(QTextDocument& d) {
    QList<QTextFormat> l;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        l << b.blockFormat() << b.charFormat();
        if (b.textList()) l << b.textList()->format();
        for (auto it = b.begin(); !it.atEnd(); ++it) l << it.fragment().charFormat();
    }
    // A std::function so that the lambda can call itself for nested frames. A table is a frame
    // too, so it adds its frame format and then one per grid position, a merged cell repeating.
    const std::function<void(QTextFrame*)> quadros = [&](QTextFrame* q) {
        l << q->frameFormat();
        if (auto* t = qobject_cast<QTextTable*>(q))
            for (int r = 0; r < t->rows(); ++r)
                for (int c = 0; c < t->columns(); ++c) l << t->cellAt(r, c).format();
        for (QTextFrame* f : q->childFrames()) quadros(f);
    };
    quadros(d.rootFrame());
    return l;
}

}  // namespace lumeno::teste
