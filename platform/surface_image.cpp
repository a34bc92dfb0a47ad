#include "platform/surface_image.h"

#include "platform/surface_batch.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace lumeno {

namespace {
// Picture boxes in a run of drawing and the painter each shares (few, and only during a run).
// The widget is told of each change as without a run: it repaints once, later.
struct Lote {
    SurfaceImagem* sup = nullptr;
    std::unique_ptr<QPainter> pintor;
    int niveis = 0;
};
std::vector<Lote>& Lotes() {
    static std::vector<Lote>* l = new std::vector<Lote>;
    return *l;
}
Lote* LoteDe(const SurfaceImagem* s) {
    for (Lote& l : Lotes())
        if (l.sup == s) return &l;
    return nullptr;
}
}  // namespace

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
    if (Lote* l = LoteDe(this)) l->pintor.reset();  // a painter held for a run is on the old image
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


void IniciarLote(Surface* s) {
    auto* img = dynamic_cast<SurfaceImagem*>(s);
    if (img == nullptr) return;
    if (Lote* l = LoteDe(img)) {
        ++l->niveis;
        return;
    }
    Lote l;
    l.sup = img;
    l.niveis = 1;
    Lotes().push_back(std::move(l));
}

void FimLote(Surface* s) {
    auto* img = dynamic_cast<SurfaceImagem*>(s);
    Lote* l = img ? LoteDe(img) : nullptr;
    if (l == nullptr || --l->niveis > 0) return;
    std::vector<Lote>& v = Lotes();
    v.erase(v.begin() + (l - v.data()));
}

QPainter* SurfaceImagem::Abrir() {
    Lote* l = Lotes().empty() ? nullptr : LoteDe(this);
    if (l == nullptr) return new QPainter(&imagem_);
    if (!l->pintor) l->pintor = std::make_unique<QPainter>(&imagem_);
    // Each primitive sets what it draws with (hints, raster mode, pen, brush, font), as on a
    // printer's page: the shared painter needs no saving between them.
    return l->pintor.get();
}

void SurfaceImagem::Fechar(QPainter* p) {
    if (Lote* l = Lotes().empty() ? nullptr : LoteDe(this); l != nullptr && p == l->pintor.get()) {
        if (aoMudar_) aoMudar_();
        return;
    }
    delete p;
    if (aoMudar_) aoMudar_();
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
