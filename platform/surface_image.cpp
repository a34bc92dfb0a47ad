#include "platform/surface_image.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

namespace lumeno {

SurfaceImagem::SurfaceImagem(int largura, int altura, double twipsPorPixel) : twips_(twipsPorPixel) {
    imagem_ = QImage(std::max(largura, 1), std::max(altura, 1), QImage::Format_RGB32);
    const int ppm = static_cast<int>(std::lround(1440.0 / twips_ / 0.0254));
    imagem_.setDotsPerMeterX(ppm);
    imagem_.setDotsPerMeterY(ppm);
    imagem_.fill(CorQt(BackColor));
    IniciarEscala();
}

void SurfaceImagem::Redimensionar(int largura, int altura) {
    largura = std::max(largura, 1);
    altura = std::max(altura, 1);
    if (largura == imagem_.width() && altura == imagem_.height()) return;
    lote_.reset();  // a painter held for a run is on the old image
    QImage nova(largura, altura, QImage::Format_RGB32);
    nova.setDotsPerMeterX(imagem_.dotsPerMeterX());
    nova.setDotsPerMeterY(imagem_.dotsPerMeterY());
    nova.fill(CorQt(BackColor));
    {
        QPainter p(&nova);
        p.drawImage(QPointF(0, 0), imagem_);
    }
    // The user scale keeps its units per pixel only in the fixed modes.
    const int16_t modo = ScaleMode();
    const double l = ScaleLeft(), t = ScaleTop(), w = ScaleWidth(), h = ScaleHeight();
    imagem_ = nova;
    if (modo == vbUser) Scale(l, t, l + w, t + h); else SetScaleMode(modo);
    if (aoMudar_) aoMudar_();
}

QPainter* SurfaceImagem::Abrir() {
    if (niveisLote_ == 0) return new QPainter(&imagem_);
    if (!lote_) lote_ = std::make_unique<QPainter>(&imagem_);
    // Each primitive sets up the painter from its own defaults, as a new one would.
    lote_->save();
    return lote_.get();
}

void SurfaceImagem::Fechar(QPainter* p) {
    if (p != nullptr && p == lote_.get()) {
        p->restore();
        mudouNoLote_ = true;
        return;
    }
    delete p;
    if (aoMudar_) aoMudar_();
}

void SurfaceImagem::IniciarLote() { ++niveisLote_; }

void SurfaceImagem::FimLote() {
    if (niveisLote_ == 0 || --niveisLote_ > 0) return;
    lote_.reset();
    if (mudouNoLote_ && aoMudar_) aoMudar_();
    mudouNoLote_ = false;
}

int32_t SurfaceImagem::DispPixel(const QPointF& p) {
    return CorLong(QColor(imagem_.pixel(static_cast<int>(p.x()), static_cast<int>(p.y()))));
}

CaixaImagem::CaixaImagem(QWidget* pai) : QWidget(pai) {
    sup_.AoMudar([this]() { update(); });
}

void CaixaImagem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(QPointF(0, 0), sup_.Imagem());
}

void CaixaImagem::resizeEvent(QResizeEvent* e) {
    sup_.Redimensionar(e->size().width(), e->size().height());
    QWidget::resizeEvent(e);
}

}  // namespace lumeno
