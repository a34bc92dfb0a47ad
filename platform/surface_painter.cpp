#include "platform/surface_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace lumeno {
namespace {

constexpr double kPi = 3.141592653589793;

Qt::PenStyle EstiloQt(int16_t estilo) {
    switch (estilo) {
        case 1: return Qt::DashLine;
        case 2: return Qt::DotLine;
        case 3: return Qt::DashDotLine;
        case 4: return Qt::DashDotDotLine;
        case 5: return Qt::NoPen;
        default: return Qt::SolidLine;
    }
}

Qt::BrushStyle PadraoQt(int16_t estilo) {
    switch (estilo) {
        case 0: return Qt::SolidPattern;
        case 2: return Qt::HorPattern;
        case 3: return Qt::VerPattern;
        case 4: return Qt::BDiagPattern;
        case 5: return Qt::FDiagPattern;
        case 6: return Qt::CrossPattern;
        case 7: return Qt::DiagCrossPattern;
        default: return Qt::NoBrush;
    }
}

QPainter::CompositionMode ModoQt(int16_t modo) {
    switch (modo) {
        case 4: return QPainter::RasterOp_NotSource;
        case 6: return QPainter::RasterOp_NotDestination;
        case 7: return QPainter::RasterOp_SourceXorDestination;
        case 9: return QPainter::RasterOp_SourceAndDestination;
        case 10: return QPainter::RasterOp_NotSourceXorDestination;
        case 15: return QPainter::RasterOp_SourceOrDestination;
        default: return QPainter::CompositionMode_SourceOver;
    }
}

}  // namespace

void SurfacePintor::Preparar(QPainter& p, const Caneta& caneta) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(TemOperacoesRaster() ? ModoQt(caneta.modo)
                                              : QPainter::CompositionMode_SourceOver);
    QPen pen(caneta.cor);
    pen.setWidth(caneta.largura);
    pen.setStyle(EstiloQt(caneta.estilo));
    pen.setCapStyle(caneta.largura > 1 ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
}

void SurfacePintor::DispPonto(const QPointF& c, const Caneta& caneta) {
    QPainter* p = Abrir();
    if (!p) return;
    Preparar(*p, caneta);
    if (caneta.estilo != 5) {
        if (caneta.largura <= 1) {
            p->fillRect(QRectF(std::floor(c.x()), std::floor(c.y()), 1, 1), caneta.cor);
        } else {
            p->setPen(Qt::NoPen);
            p->setBrush(caneta.cor);
            // Centred on the pixel the point falls in, as wide as the pen.
            const double r = caneta.largura / 2.0;
            p->drawEllipse(QPointF(std::floor(c.x()) + 0.5, std::floor(c.y()) + 0.5), r, r);
        }
    }
    Fechar(p);
}

void SurfacePintor::DispLinha(const QPointF& a, const QPointF& b, const Caneta& caneta) {
    QPainter* p = Abrir();
    if (!p) return;
    Preparar(*p, caneta);
    p->drawLine(a, b);
    Fechar(p);
}

void SurfacePintor::DispRetangulo(const QRectF& r, const Caneta& caneta, const Preenchimento& f) {
    QPainter* p = Abrir();
    if (!p) return;
    Preparar(*p, caneta);
    if (f.Ativo()) {
        p->fillRect(r.adjusted(0, 0, 1, 1), QBrush(f.cor, PadraoQt(f.estilo)));
    }
    p->drawRect(r);
    Fechar(p);
}

void SurfacePintor::DispArco(const ArcoDisp& arco, const Caneta& caneta, const Preenchimento& f) {
    QPainter* p = Abrir();
    if (!p) return;
    Preparar(*p, caneta);
    const QRectF caixa(arco.centro.x() - arco.rx, arco.centro.y() - arco.ry, 2 * arco.rx, 2 * arco.ry);
    QPainterPath caminho;
    bool fechado = true;
    if (arco.completo) {
        caminho.addEllipse(caixa);
    } else {
        double vao = arco.fim - arco.ini;
        if (vao <= 0) vao += 2 * kPi;
        const double iniGraus = arco.ini * 180.0 / kPi, vaoGraus = vao * 180.0 / kPi;
        if (arco.raioIni) {
            caminho.moveTo(arco.centro);
            caminho.arcTo(caixa, iniGraus, vaoGraus);
        } else {
            caminho.arcMoveTo(caixa, iniGraus);
            caminho.arcTo(caixa, iniGraus, vaoGraus);
        }
        if (arco.raioFim) caminho.lineTo(arco.centro);
        fechado = arco.raioIni && arco.raioFim;
        if (fechado) caminho.closeSubpath();
    }
    if (fechado && f.Ativo()) p->fillPath(caminho, QBrush(f.cor, PadraoQt(f.estilo)));
    p->drawPath(caminho);
    Fechar(p);
}

void SurfacePintor::DispTexto(const QPointF& topoEsq, const QString& texto, const QFont& fonte,
                              const QColor& cor, const QColor* fundo) {
    QPainter* p = Abrir();
    if (!p) return;
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setFont(fonte);
    const QFontMetricsF fm(fonte, p->device());
    if (fundo) p->fillRect(QRectF(topoEsq, QSizeF(fm.horizontalAdvance(texto), fm.height())), *fundo);
    p->setPen(cor);
    p->drawText(QPointF(topoEsq.x(), topoEsq.y() + fm.ascent()), texto);
    Fechar(p);
}

QSizeF SurfacePintor::DispMedir(const QString& texto, const QFont& fonte) {
    const QFontMetricsF fm(fonte, DispositivoMedida());
    return {fm.horizontalAdvance(texto), fm.height()};
}

void SurfacePintor::DispImagem(const QRectF& destino, const QImage& img, const QRectF& origem) {
    QPainter* p = Abrir();
    if (!p) return;
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    p->drawImage(destino, img, origem);
    Fechar(p);
}

void SurfacePintor::DispLimpar(const QColor& fundo, const QImage& picture) {
    QPainter* p = Abrir();
    if (!p) return;
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->fillRect(QRect(0, 0, LarguraDisp(), AlturaDisp()), fundo);
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (!picture.isNull()) p->drawImage(QPointF(0, 0), picture);
    Fechar(p);
}

bool SurfacePintor::ComPintor(const std::function<void(QPainter&)>& desenho) {
    DispIniciar();
    QPainter* p = Abrir();
    if (p == nullptr) return false;
    p->save();
    desenho(*p);
    p->restore();
    Fechar(p);
    return true;
}

}  // namespace lumeno
