/*
 * Paints button pictures with vector strokes. PorFigura derives a square size from the button,
 * IconeFigura prepares a transparent pixmap and scales the painter so that a 16-unit grid fills
 * its centred square, and Desenhar paints the chosen figure in grid units. The small helpers draw
 * with the painter's current pen, so colour and width come from whatever was set before the call.
 * The button needs its final size before PorFigura runs, since the icon is made for that size and
 * does not follow a later resize.
 */
#include "kit/button_faces.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "kit/control_helpers.h"

namespace lumeno {
namespace {

// Each picture is drawn on a 16 x 16 grid, scaled to the size asked for.
constexpr double kGrade = 16;
const QColor kTinta(32, 32, 32);

// Draws an arrowhead with its tip at ate; de gives only the direction. The back corners lie tam
// behind the tip, 0.45 radians to either side. From (8, 8) to (14, 8) with tam 3.5 they fall near
// (10.85, 9.52) and (10.85, 6.48).
void Ponta(QPainter& p, QPointF de, QPointF ate, double tam = 3.5) {
    const double a = std::atan2(ate.y() - de.y(), ate.x() - de.x());
    const QPointF e1 = ate - QPointF(tam * std::cos(a - 0.45), tam * std::sin(a - 0.45));
    const QPointF e2 = ate - QPointF(tam * std::cos(a + 0.45), tam * std::sin(a + 0.45));
    // The fill follows the pen colour, and the restore gives the caller back its own brush.
    p.save();
    p.setBrush(p.pen().color());
    p.drawPolygon(QPolygonF({ate, e1, e2}));
    p.restore();
}

void Seta(QPainter& p, QPointF de, QPointF ate, double tam = 3.5) {
    p.drawLine(de, ate);
    Ponta(p, de, ate, tam);
}

// The pen also strokes the edge, so the dot reaches half a pen width beyond r.
void Ponto(QPainter& p, QPointF c, double r = 1.2) {
    p.save();
    p.setBrush(p.pen().color());
    p.drawEllipse(c, r, r);
    p.restore();
}

void Cruz(QPainter& p, QPointF c, double r) {
    p.drawLine(c - QPointF(r, 0), c + QPointF(r, 0));
    p.drawLine(c - QPointF(0, r), c + QPointF(0, r));
}

// Leaves the brush white for whatever is drawn next. The text lines are 2.5 apart and stop before
// the last unit: a sheet from 1.5 to 11.5 gets them at 4, 6.5 and 9.
void Folha(QPainter& p, QRectF r) {
    p.setBrush(Qt::white);
    p.drawRect(r);
    for (double y = r.top() + 2.5; y < r.bottom() - 1; y += 2.5)
        p.drawLine(QPointF(r.left() + 1.5, y), QPointF(r.right() - 1.5, y));
}

void Desenhar(QPainter& p, Figura f, const QColor& cor) {
    // The painter keeps a copy of the pen, so a later change to this variable has no effect until
    // setPen is called again. Widths are in grid units and grow with the picture.
    QPen pen(kTinta, 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Sheets, boards and swatches take a thinner outline.
    auto fina = [&] {
        pen.setWidthF(1);
        p.setPen(pen);
    };
    switch (f) {
        case Figura::AjustarJanela:
            p.drawRect(QRectF(5.5, 5.5, 5, 5));
            Seta(p, {5, 5}, {1, 1}, 3.5);
            Seta(p, {11, 5}, {15, 1}, 3.5);
            Seta(p, {5, 11}, {1, 15}, 3.5);
            Seta(p, {11, 11}, {15, 15}, 3.5);
            break;
        case Figura::Zoom:
        case Figura::AumentarFator:
        case Figura::DiminuirFator:
            p.setBrush(QColor(200, 225, 255));
            p.drawEllipse(QPointF(6.5, 6.5), 5.5, 5.5);
            // The three figures share the lens: the bar makes a minus, and the upright added for
            // AumentarFator turns it into a plus. The thick pen for the handle is set afterwards,
            // so the signs stay thin.
            if (f != Figura::Zoom) p.drawLine(QPointF(4, 6.5), QPointF(9, 6.5));
            if (f == Figura::AumentarFator) p.drawLine(QPointF(6.5, 4), QPointF(6.5, 9));
            pen.setWidthF(2.6);
            p.setPen(pen);
            p.drawLine(QPointF(10.6, 10.6), QPointF(14.8, 14.8));
            break;
        case Figura::AumentarPainel:
        case Figura::DiminuirPainel: {
            // The same two rectangles serve both figures: the solid one is where the arrow starts
            // and the dashed one where it leads, outwards to enlarge and inwards to reduce.
            const bool maior = f == Figura::AumentarPainel;
            QPen tracejada = pen;
            tracejada.setWidthF(1);
            // Dash lengths count in pen widths; at width 1 they equal grid units.
            tracejada.setDashPattern({2, 1.5});
            p.setPen(maior ? tracejada : pen);
            p.drawRect(QRectF(1, 1, 14, 14));
            p.setPen(maior ? pen : tracejada);
            p.drawRect(QRectF(1, 8, 7, 7));
            p.setPen(pen);
            if (maior)
                Seta(p, {8.5, 7.5}, {13.5, 2.5}, 4);
            else
                Seta(p, {13.5, 2.5}, {8.5, 7.5}, 4);
            break;
        }
        case Figura::Negativo:
            p.setBrush(Qt::white);
            p.drawRect(QRectF(1, 1, 14, 14));
            p.fillRect(QRectF(1, 1, 7, 14), kTinta);
            break;
        case Figura::BrilhoMedio:
            p.setBrush(QColor(255, 210, 0));
            p.drawEllipse(QPointF(8, 8), 3.3, 3.3);
            for (int i = 0; i < 8; ++i) {
                // Eight rays 45 degrees apart, from 5.2 to 7.2 units off the centre, which leaves
                // a gap around the disc. The first runs from (13.2, 8) to (15.2, 8).
                const double a = i * M_PI / 4;
                p.drawLine(QPointF(8 + 5.2 * std::cos(a), 8 + 5.2 * std::sin(a)),
                           QPointF(8 + 7.2 * std::cos(a), 8 + 7.2 * std::sin(a)));
            }
            break;
        case Figura::ContrasteMedio: {
            const QRectF r(1.5, 1.5, 13, 13);
            p.setBrush(Qt::white);
            p.drawEllipse(r);
            p.setBrush(kTinta);
            // Qt takes these angles in sixteenths of a degree, anticlockwise from three o'clock:
            // starting at 90 and spanning 180 darkens the left half.
            p.drawPie(r, 90 * 16, 180 * 16);
            break;
        }
        case Figura::MarcarPontos:
            p.setPen(QPen(QColor(200, 0, 0), 1.2));
            for (QPointF c : {QPointF(4.5, 4.5), QPointF(11.5, 6.5), QPointF(6.5, 12)}) {
                Cruz(p, c, 3);
                p.drawEllipse(c, 1.1, 1.1);
            }
            break;
        case Figura::MarcarLinhas:
            p.drawLine(QPointF(2, 13), QPointF(14, 3));
            // Set after the line, which stays dark; Ponto takes its fill from the pen, so both end
            // dots come out red.
            p.setPen(QPen(QColor(200, 0, 0), 1.2));
            Ponto(p, {2, 13}, 1.7);
            Ponto(p, {14, 3}, 1.7);
            break;
        case Figura::PosicionarDente: {
            QPainterPath d;
            // One outline, clockwise from the left side: over the top, down the right root, up to
            // the notch at (8, 10), down the left root and back to the start. It must end where it
            // began for the white fill and the outline to agree.
            d.moveTo(2.5, 5);
            d.cubicTo(2.5, 0.5, 6, 1.5, 8, 2.5);
            d.cubicTo(10, 1.5, 13.5, 0.5, 13.5, 5);
            d.cubicTo(13.5, 8, 12, 9, 11.5, 11);
            d.lineTo(10.5, 15);
            d.cubicTo(9.5, 15, 9.5, 11, 8, 10);
            d.cubicTo(6.5, 11, 6.5, 15, 5.5, 15);
            d.lineTo(4.5, 11);
            d.cubicTo(4, 9, 2.5, 8, 2.5, 5);
            p.setBrush(Qt::white);
            p.drawPath(d);
            break;
        }
        case Figura::Excluir:
            pen.setColor(QColor(190, 0, 0));
            pen.setWidthF(2.4);
            p.setPen(pen);
            p.drawLine(QPointF(3, 3), QPointF(13, 13));
            p.drawLine(QPointF(13, 3), QPointF(3, 13));
            break;
        case Figura::Recortar:
            p.drawLine(QPointF(4, 1), QPointF(10.5, 10.5));
            p.drawLine(QPointF(12, 1), QPointF(5.5, 10.5));
            p.drawEllipse(QPointF(4, 13), 2.3, 2.3);
            p.drawEllipse(QPointF(12, 13), 2.3, 2.3);
            break;
        case Figura::Copiar:
            fina();
            Folha(p, QRectF(1.5, 1.5, 8, 10));
            // Drawn second, so its white fill covers the overlapping part of the first sheet and
            // it appears in front.
            Folha(p, QRectF(6.5, 4.5, 8, 10));
            break;
        case Figura::Colar:
            fina();
            p.setBrush(QColor(205, 160, 100));
            p.drawRect(QRectF(1.5, 2.5, 10, 12.5));
            p.setBrush(QColor(150, 150, 150));
            p.drawRect(QRectF(4, 1, 5, 3));
            // Last, so that it lies over the board.
            Folha(p, QRectF(7, 6, 7.5, 9));
            break;
        case Figura::Seta:
            Seta(p, {2, 14}, {14, 2}, 5);
            break;
        case Figura::Circulo:
            p.drawEllipse(QPointF(8, 8), 6, 6);
            break;
        case Figura::Texto: {
            QFont fonte(FonteUsavel("Arial"));
            // Also in grid units, since the painter's scale applies to text: the letter nearly
            // fills the 16-unit square.
            fonte.setPixelSize(15);
            fonte.setBold(true);
            p.setFont(fonte);
            p.drawText(QRectF(0, 0, kGrade, kGrade), Qt::AlignCenter, "A");
            break;
        }
        case Figura::Cota:
            p.drawLine(QPointF(1.5, 4), QPointF(1.5, 12));
            p.drawLine(QPointF(14.5, 4), QPointF(14.5, 12));
            p.drawLine(QPointF(2, 8), QPointF(14, 8));
            // Both heads take the centre as their start, so they point outwards, with tips just
            // short of the end marks.
            Ponta(p, {8, 8}, {2, 8}, 3.5);
            Ponta(p, {8, 8}, {14, 8}, 3.5);
            break;
        case Figura::Regua:
            fina();
            p.setBrush(QColor(255, 235, 150));
            p.drawRect(QRectF(0.5, 5, 15, 6));
            // Seven marks, at x = 2, 4 and so on to 14; those with an even i are the long ones.
            for (int i = 0; i <= 6; ++i) {
                const double x = 2 + 2 * i;
                p.drawLine(QPointF(x, 5), QPointF(x, i % 2 ? 7 : 8.5));
            }
            break;
        case Figura::Angulo:
            p.drawLine(QPointF(2, 14), QPointF(15, 14));
            p.drawLine(QPointF(2, 14), QPointF(11, 2));
            // The rectangle is centred on the vertex (2, 14), giving a radius of 6. The slanted
            // side rises 12 over 9, about 53 degrees, which is where the arc ends.
            p.drawArc(QRectF(-4, 8, 12, 12), 0, 53 * 16);
            break;
        case Figura::Implante: {
            p.setBrush(QColor(210, 210, 210));
            p.drawPolygon(QPolygonF({QPointF(4, 1.5), QPointF(12, 1.5), QPointF(10.5, 14.5), QPointF(5.5, 14.5)}));
            fina();
            for (double y = 4.5; y < 14; y += 2.5) {
                // Half the body's width at height y: it narrows from 4 at 1.5 to 2.5 at 14.5. Each
                // thread passes the body by one unit on both sides; at y = 4.5, m is about 3.65
                // and the line runs from x 3.35 to 12.65.
                const double m = 4 - (y - 1.5) * 1.5 / 13;
                p.drawLine(QPointF(8 - m - 1, y), QPointF(8 + m + 1, y - 1));
            }
            break;
        }
        case Figura::Poligonal: {
            const QPolygonF l({QPointF(1.5, 12), QPointF(5, 3), QPointF(9.5, 10), QPointF(14.5, 4)});
            p.drawPolyline(l);
            for (QPointF c : l) Ponto(p, c, 1.4);
            break;
        }
        case Figura::Cor:
            fina();
            // An invalid colour is shown as black.
            p.setBrush(cor.isValid() ? cor : QColor(Qt::black));
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            break;
    }
}

}  // namespace

QIcon IconeFigura(Figura f, QSize tamanho, const QColor& cor) {
    // At least 1 x 1, because a painter cannot work on an empty pixmap.
    QPixmap pm(tamanho.expandedTo(QSize(1, 1)));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the scale and the rest is split evenly: in 40 x 24 the picture is 24
    // wide, shifted 8 to the right and scaled by 1.5.
    const double lado = std::min(pm.width(), pm.height());
    p.translate((pm.width() - lado) / 2, (pm.height() - lado) / 2);
    p.scale(lado / kGrade, lado / kGrade);
    Desenhar(p, f, cor);
    // Painting is finished before the pixmap is handed to the icon.
    p.end();
    QIcon icone(pm);
    if (f == Figura::Cor) {
        // A colour greyed out would say nothing: a disabled swatch keeps its colour, faded.
        QPixmap apagado(pm.size());
        apagado.fill(Qt::transparent);
        QPainter q(&apagado);
        q.setOpacity(0.55);
        q.drawPixmap(0, 0, pm);
        q.end();
        icone.addPixmap(apagado, QIcon::Disabled);
    }
    return icone;
}

// The side is the button's shorter one less 6, but at least 8: a 30 x 22 button gets 16, one pixel
// per grid unit, and a 10 x 10 one gets 8.
void PorFigura(QAbstractButton& b, Figura f, const QColor& cor) {
    // Inside the button's raised border, with a pixel of room around the picture.
    const int lado = std::max(8, std::min(b.width(), b.height()) - 6);
    b.setIcon(IconeFigura(f, QSize(lado, lado), cor));
    // Set along with the icon, since Qt would otherwise fit the picture to the style's default
    // icon size.
    b.setIconSize(QSize(lado, lado));
}

}  // namespace lumeno
