#pragma once
// The surface over a QImage: a picture box whose drawing persists in its image
// (AutoRedraw). CaixaImagem is the widget that shows one.
#include "platform/surface_painter.h"

#include <QImage>
#include <QWidget>
#include <functional>

namespace lumeno {

class SurfaceImagem : public SurfacePintor {
public:
    // A box of the given pixels, cleared to BackColor; twips per pixel as on the screen.
    explicit SurfaceImagem(int largura = 1, int altura = 1, double twipsPorPixel = 15.0);

    const QImage& Imagem() const { return imagem_; }
    QImage& Imagem() { return imagem_; }
    // A new size keeps what is drawn where it still fits, the rest becomes BackColor.
    void Redimensionar(int largura, int altura);
    // Called after every change of the image (the widget repaints).
    void AoMudar(std::function<void()> fn) { aoMudar_ = std::move(fn); }

    int LarguraDisp() const override { return imagem_.width(); }
    int AlturaDisp() const override { return imagem_.height(); }
    double TwipsPerPixelX() const override { return twips_; }
    double TwipsPerPixelY() const override { return twips_; }

protected:
    QPainter* Abrir() override;
    void Fechar(QPainter* p) override;
    QPaintDevice* DispositivoMedida() override { return &imagem_; }
    bool TemOperacoesRaster() const override { return true; }
    bool GlifosDiretos() const override { return true; }
    int32_t DispPixel(const QPointF& p) override;

private:
    QImage imagem_;
    double twips_;
    std::function<void()> aoMudar_;
};

// A widget showing a SurfaceImagem at one image pixel to one screen pixel; it resizes the
// image with itself.
class CaixaImagem : public QWidget {
public:
    explicit CaixaImagem(QWidget* pai = nullptr);
    SurfaceImagem& Superficie() { return sup_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    SurfaceImagem sup_;
};

}  // namespace lumeno
