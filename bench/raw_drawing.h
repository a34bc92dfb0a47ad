#pragma once
// A drawing floor: what the program put on a picture, caught once at the device and drawn
// again raw through one painter. Segments keep their pens and are drawn one by one; an arc
// becomes the segments of its curve (a polyline); a text becomes the glyph runs the shaper
// gives for it, placed where the program put it; a point is its pixel or dot. The pen is set
// only where it changes. What the floor cannot draw (boxes, pictures, fills, raster modes)
// is counted in Desconhecidos: a benchmark with any reports an error instead of a floor
// that does less than the program.
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QTextLayout>
#include <vector>

#include "platform/surface_image.h"

namespace lumeno::bench {

class DesenhoBruto {
public:
    struct Op {
        enum Tipo { Linhas, Polilinha, Glifos, Pixel, Disco } tipo = Linhas;
        QPen caneta;                 // Linhas, Polilinha, Glifos (its colour)
        bool novaCaneta = true;      // differs from the op before
        std::vector<QLineF> linhas;  // Linhas
        QPolygonF poli;              // Polilinha
        QGlyphRun run;               // Glifos, in device pixels
        QRectF caixa;                // Pixel, Disco
        QColor cor;                  // Pixel, Disco
    };

    const std::vector<Op>& Ops() const { return ops_; }
    int Desconhecidos() const { return desconhecidos_; }
    int Segmentos() const {
        int n = 0;
        for (const Op& o : ops_) n += o.tipo == Op::Linhas ? static_cast<int>(o.linhas.size())
                                       : o.tipo == Op::Polilinha ? static_cast<int>(o.poli.size()) - 1
                                                                 : 0;
        return n;
    }
    int Textos() const { return textos_; }

    // Draws the ops on img through one painter.
    void Desenhar(QImage& img) const {
        QPainter p(&img);
        for (const Op& o : ops_) {
            if (o.novaCaneta) p.setPen(o.caneta);
            switch (o.tipo) {
                case Op::Linhas:
                    for (const QLineF& l : o.linhas) p.drawLine(l);
                    break;
                case Op::Polilinha: p.drawPolyline(o.poli); break;
                case Op::Glifos: p.drawGlyphRun(QPointF(0, 0), o.run); break;
                case Op::Pixel: p.fillRect(o.caixa, o.cor); break;
                case Op::Disco: {
                    const QPen pen = p.pen();
                    p.setPen(Qt::NoPen);
                    p.setBrush(o.cor);
                    p.drawEllipse(o.caixa);
                    p.setBrush(Qt::NoBrush);
                    p.setPen(pen);
                    break;
                }
            }
        }
    }

private:
    friend class SurfaceCaptura;

    void Caneta(Op& o, const QPen& pen) {
        o.caneta = pen;
        o.novaCaneta = !temCaneta_ || pen != ultima_;
        ultima_ = pen;
        temCaneta_ = true;
    }

    std::vector<Op> ops_;
    int desconhecidos_ = 0;
    int textos_ = 0;
    QPen ultima_;
    bool temCaneta_ = false;
};

// A picture that draws as SurfaceImagem does and keeps what reaches its device in a
// DesenhoBruto.
class SurfaceCaptura : public SurfaceImagem {
public:
    SurfaceCaptura(int largura, int altura, DesenhoBruto& d) : SurfaceImagem(largura, altura), d_(d) {}

protected:
    static QPen PenDe(const Caneta& c) {
        static constexpr Qt::PenStyle kEstilos[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                                    Qt::DashDotDotLine, Qt::NoPen};
        QPen pen(c.cor);
        pen.setWidth(c.largura);
        pen.setStyle(c.estilo >= 0 && c.estilo <= 5 ? kEstilos[c.estilo] : Qt::SolidLine);
        pen.setCapStyle(c.largura > 1 ? Qt::RoundCap : Qt::FlatCap);
        pen.setJoinStyle(Qt::RoundJoin);
        return pen;
    }
    bool ModoSimples(const Caneta& c) {
        if (c.modo == 13) return true;
        ++d_.desconhecidos_;
        return false;
    }

    void DispPonto(const QPointF& c, const Caneta& caneta) override {
        SurfaceImagem::DispPonto(c, caneta);
        if (!ModoSimples(caneta) || caneta.estilo == 5) return;
        DesenhoBruto::Op o;
        o.novaCaneta = false;
        o.cor = caneta.cor;
        if (caneta.largura <= 1) {
            o.tipo = DesenhoBruto::Op::Pixel;
            o.caixa = QRectF(std::floor(c.x()), std::floor(c.y()), 1, 1);
        } else {
            o.tipo = DesenhoBruto::Op::Disco;
            const double r = caneta.largura / 2.0;
            o.caixa = QRectF(std::floor(c.x()) + 0.5 - r, std::floor(c.y()) + 0.5 - r, 2 * r, 2 * r);
        }
        d_.ops_.push_back(std::move(o));
    }
    void DispLinha(const QPointF& a, const QPointF& b, const Caneta& caneta) override {
        SurfaceImagem::DispLinha(a, b, caneta);
        const QLineF l(a, b);
        Linhas(std::span<const QLineF>(&l, 1), caneta);
    }
    void DispLinhas(std::span<const QLineF> linhas, const Caneta& caneta) override {
        SurfaceImagem::DispLinhas(linhas, caneta);
        Linhas(linhas, caneta);
    }
    void DispArco(const ArcoDisp& arco, const Caneta& caneta, const Preenchimento& f) override {
        SurfaceImagem::DispArco(arco, caneta, f);
        const double m = caneta.largura + 2.0;
        if (ForaDoDispositivo(QRectF(arco.centro.x() - arco.rx - m, arco.centro.y() - arco.ry - m,
                                     2 * (arco.rx + m), 2 * (arco.ry + m))))
            return;
        if (!ModoSimples(caneta)) return;
        if (f.Ativo()) ++d_.desconhecidos_;
        const QRectF caixa(arco.centro.x() - arco.rx, arco.centro.y() - arco.ry, 2 * arco.rx, 2 * arco.ry);
        QPainterPath c;
        constexpr double kGraus = 180.0 / 3.141592653589793;
        if (arco.completo) {
            c.addEllipse(caixa);
        } else {
            double vao = arco.fim - arco.ini;
            if (vao <= 0) vao += 2 * 3.141592653589793;
            if (arco.raioIni) c.moveTo(arco.centro);
            else c.arcMoveTo(caixa, arco.ini * kGraus);
            c.arcTo(caixa, arco.ini * kGraus, vao * kGraus);
            if (arco.raioFim) c.lineTo(arco.centro);
        }
        for (const QPolygonF& poli : c.toSubpathPolygons()) {
            DesenhoBruto::Op o;
            o.tipo = DesenhoBruto::Op::Polilinha;
            d_.Caneta(o, PenDe(caneta));
            o.poli = poli;
            d_.ops_.push_back(std::move(o));
        }
    }
    void DispTexto(const QPointF& topoEsq, const QString& texto, const QFont& fonte, const QColor& cor,
                   const QColor* fundo) override {
        SurfaceImagem::DispTexto(topoEsq, texto, fonte, cor, fundo);
        if (fundo) ++d_.desconhecidos_;
        const QSizeF s = DispMedir(texto, fonte);
        const double h = s.height();
        if (ForaDoDispositivo(QRectF(topoEsq.x() - h, topoEsq.y() - h, s.width() + 2 * h, 3 * h))) return;
        ++d_.textos_;
        // As the shaper lays the line out on this device, its top-left where the program put it.
        QTextLayout lay(texto, fonte, &Imagem());
        lay.beginLayout();
        QTextLine linha = lay.createLine();
        if (!linha.isValid()) {
            lay.endLayout();
            return;
        }
        linha.setLineWidth(1e6);
        linha.setPosition(QPointF(0, 0));
        lay.endLayout();
        for (QGlyphRun r : lay.glyphRuns()) {
            QList<QPointF> pos = r.positions();
            for (QPointF& q : pos) q += topoEsq;
            r.setPositions(pos);
            DesenhoBruto::Op o;
            o.tipo = DesenhoBruto::Op::Glifos;
            d_.Caneta(o, QPen(cor));
            o.run = r;
            d_.ops_.push_back(std::move(o));
        }
    }
    void DispRetangulo(const QRectF& r, const Caneta& caneta, const Preenchimento& f) override {
        SurfaceImagem::DispRetangulo(r, caneta, f);
        ++d_.desconhecidos_;
    }
    void DispImagem(const QRectF& destino, const QImage& img, const QRectF& origem) override {
        SurfaceImagem::DispImagem(destino, img, origem);
        ++d_.desconhecidos_;
    }

private:
    void Linhas(std::span<const QLineF> linhas, const Caneta& caneta) {
        if (linhas.empty() || !ModoSimples(caneta)) return;
        const QPen pen = PenDe(caneta);
        // Runs of one pen join into one op.
        if (!d_.ops_.empty() && d_.ops_.back().tipo == DesenhoBruto::Op::Linhas && d_.temCaneta_ &&
            d_.ultima_ == pen) {
            d_.ops_.back().linhas.insert(d_.ops_.back().linhas.end(), linhas.begin(), linhas.end());
            return;
        }
        DesenhoBruto::Op o;
        o.tipo = DesenhoBruto::Op::Linhas;
        d_.Caneta(o, pen);
        o.linhas.assign(linhas.begin(), linhas.end());
        d_.ops_.push_back(std::move(o));
    }

    DesenhoBruto& d_;
};

}  // namespace lumeno::bench
