#pragma once
// The device primitives of the surface drawn with a QPainter, shared by the QImage and the
// QPrinter backends. The painter works in device pixels with no transform of its own.
#include "platform/surface.h"

#include <functional>

class QPainter;
class QPaintDevice;

namespace lumeno {

class SurfacePintor : public Surface {
public:
    // Runs desenho with the device's painter, in device pixels with y down, its state restored
    // after; false when the device cannot paint. For drawings the surface has no call for
    // (a formatted text laid out on its own).
    bool ComPintor(const std::function<void(QPainter&)>& desenho);

protected:
    // A painter ready to draw (nullptr when the device cannot paint; the backend then
    // records its error). Fechar ends a painter Abrir made for one primitive.
    virtual QPainter* Abrir() = 0;
    virtual void Fechar(QPainter* p) = 0;
    // The device that measures text.
    virtual QPaintDevice* DispositivoMedida() = 0;
    // DrawMode beyond copy-pen needs raster operations (only a QImage has them).
    virtual bool TemOperacoesRaster() const { return false; }
    // Latin-1 text in a fixed-pitch font may be laid out from each character's glyph and
    // advance instead of shaping it (raster devices, whose pixels come out the same).
    virtual bool GlifosDiretos() const { return false; }

    void DispPonto(const QPointF& c, const Caneta& caneta) override;
    void DispLinha(const QPointF& a, const QPointF& b, const Caneta& caneta) override;
    void DispLinhas(std::span<const QLineF> linhas, const Caneta& caneta) override;
    void DispRetangulo(const QRectF& r, const Caneta& caneta, const Preenchimento& p) override;
    void DispArco(const ArcoDisp& arco, const Caneta& caneta, const Preenchimento& p) override;
    void DispTexto(const QPointF& topoEsq, const QString& texto, const QFont& fonte,
                   const QColor& cor, const QColor* fundo) override;
    QSizeF DispMedir(const QString& texto, const QFont& fonte) override;
    void DispImagem(const QRectF& destino, const QImage& img, const QRectF& origem) override;
    void DispLimpar(const QColor& fundo, const QImage& picture) override;

    // On a picture, a figure whose pixels all lie within caixa (device pixels) is left out
    // when caixa is wholly beyond the device: it would draw nothing there.
    bool ForaDoDispositivo(const QRectF& caixa) const;
    // Off, every figure is handed to the painter (to check that leaving some out changes
    // no pixel).
    bool omitirFora_ = true;

private:
    void Preparar(QPainter& p, const Caneta& caneta);
};

}  // namespace lumeno
