/*
 * Paints a stylised hand for each atlas age and stores the pictures as JPEG files. GravarAtlas
 * walks both sexes and the ages 12 to 216 months in steps of 12, and FiguraAtlas builds each
 * picture in memory. The size of the hand follows from the age alone; the sex changes just the
 * label, which Rotulo draws from the strokes Glifo returns.
 */
#include "tools/world/atlas_world.h"

#include <QBuffer>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QSaveFile>
#include <algorithm>
#include <vector>

namespace lumeno::mundo {
namespace {

// Stroke glyphs on a 1 x 2 cell: the label needs no font, so the generator runs without a
// display (a font needs the GUI application).
std::vector<QLineF> Glifo(QChar c) {
    const QLineF a(0, 0, 1, 0), b(1, 0, 1, 1), cc(1, 1, 1, 2), d(0, 2, 1, 2), e(0, 1, 0, 2), f(0, 0, 0, 1),
        g(0, 1, 1, 1);
    switch (c.unicode()) {
        case '0': return {a, b, cc, d, e, f};
        case '1': return {b, cc};
        case '2': return {a, b, g, e, d};
        case '3': return {a, b, g, cc, d};
        case '4': return {f, g, b, cc};
        case '5': return {a, f, g, cc, d};
        case '6': return {a, f, g, e, d, cc};
        case '7': return {a, b, cc};
        case '8': return {a, b, cc, d, e, f, g};
        case '9': return {a, b, cc, d, f, g};
        case 'M': return {QLineF(0, 2, 0, 0), QLineF(0, 0, 0.5, 1), QLineF(0.5, 1, 1, 0), QLineF(1, 0, 1, 2)};
        case 'F': return {QLineF(0, 0, 0, 2), a, QLineF(0, 1, 0.8, 1)};
        default: return {};
    }
}

// Draws texto centred on the line at y (top), glyphs h pixels high.
void Rotulo(QPainter& p, const QString& texto, double centro, double y, double h) {
    const double w = h / 2, passo = w * 1.5;
    // The last glyph has no gap after it, so passo - w comes off the width: "M 216" with h = 28
    // has w = 14, passo = 21 and a width of 21 * 5 - 7 = 98.
    double x = centro - (passo * texto.size() - (passo - w)) / 2;
    for (QChar c : texto) {
        for (const QLineF& l : Glifo(c))
            p.drawLine(QLineF(x + l.x1() * w, y + l.y1() * w, x + l.x2() * w, y + l.y2() * w));
        // A character without strokes, such as the space in the label, still takes a full step.
        x += passo;
    }
}

}  // namespace

QByteArray FiguraAtlas(bool menino, int meses, int largura, int altura) {
    QImage img(largura, altura, QImage::Format_RGB888);
    img.fill(QColor(20, 20, 24));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Palm and five finger rays; the bones lengthen and the gaps close with age.
    const double f = 0.55 + 0.45 * std::min(meses, 216) / 216.0;
    const QPointF base(largura * 0.5, altura * 0.9);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(150, 150, 150));
    // f runs from 0.575 at 12 months to 1 at 216 and stays there for higher ages.
    p.drawEllipse(QPointF(base.x(), altura * 0.68), largura * 0.22 * f, altura * 0.14 * f);
    for (int d = 0; d < 5; ++d) {
        const double ang = -140 + d * 25.0 + (d == 0 ? -15 : 0);
        QLineF raio(QPointF(base.x(), altura * 0.62), QPointF(base.x(), altura * 0.62 - altura * 0.4 * f));
        // The upright line above only fixes origin and length. QLineF counts angles
        // counter-clockwise, so the negated ang gives 155, 115, 90, 65 and 40 degrees, with 90
        // pointing up.
        raio.setAngle(-ang);
        const double passo = raio.length() / 3;
        for (int falange = 0; falange < 3; ++falange) {
            // The bone centres lie at 1/6, 1/2 and 5/6 of the ray.
            const QPointF c = raio.pointAt((falange + 0.5) / 3.0);
            p.setBrush(QColor(200 - 20 * falange, 200 - 20 * falange, 200 - 20 * falange));
            p.drawEllipse(c, passo * 0.3, passo * 0.3 * (0.8 + 0.2 * f));
        }
    }
    const double h = std::max(10, altura / 14);
    p.setPen(QPen(QColor(240, 240, 240), std::max(1.0, h / 8)));
    p.setBrush(Qt::NoBrush);
    Rotulo(p, QStringLiteral("%1 %2").arg(menino ? "M" : "F").arg(meses), largura / 2.0, 6, h);
    // The painter must let go of the image before it is saved.
    p.end();
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 85);
    return b;
}

bool GravarAtlas(const QString& prog, QString* erro) {
    for (bool menino : {true, false})
        for (int m = 12; m <= 216; m += 12) {
            const QString nome = prog + QStringLiteral("%1%2.JPP").arg(menino ? "MPM" : "MPF").arg(m, 3, 10, QChar('0'));
            QSaveFile f(nome);
            // QSaveFile puts the file in place at commit, so a failed picture leaves no partial
            // file; those already written stay.
            if (!f.open(QIODevice::WriteOnly) || f.write(FiguraAtlas(menino, m)) < 0 || !f.commit()) {
                if (erro) *erro = "cannot write " + nome;
                return false;
            }
        }
    return true;
}

}  // namespace lumeno::mundo
