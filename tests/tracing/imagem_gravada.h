/*
 * Wraps the device hooks of SurfaceImagem: a hook first stores a closure holding copies of its
 * arguments, then forwards to the base, so the picture is drawn as usual. Repetir runs the
 * closures in call order on a second box. They name the base hooks explicitly, which bypasses
 * virtual dispatch, so a replay adds nothing to the target's own list.
 */
#pragma once
// A picture box that keeps each device call it draws, to draw them again one at a time
// (each with a painter of its own) on another picture box: a drawing made in a run of one
// painter must come out with the same pixels.
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/surface_image.h"

namespace lumeno::teste {

class ImagemGravada : public SurfaceImagem {
public:
    using SurfaceImagem::SurfaceImagem;
    void Repetir(ImagemGravada& outra) const {
        for (const auto& op : ops_) op(outra);
    }

protected:
    void DispPonto(const QPointF& c, const Caneta& k) override {
        ops_.push_back([=](ImagemGravada& s) { s.SurfaceImagem::DispPonto(c, k); });
        SurfaceImagem::DispPonto(c, k);
    }
    void DispLinha(const QPointF& a, const QPointF& b, const Caneta& k) override {
        ops_.push_back([=](ImagemGravada& s) { s.SurfaceImagem::DispLinha(a, b, k); });
        SurfaceImagem::DispLinha(a, b, k);
    }
    void DispLinhas(std::span<const QLineF> linhas, const Caneta& k) override {
        // A span does not own its lines, so keeping the span itself could leave it dangling. The
        // batch is stored as one closure per segment and comes back as single DispLinha calls.
        for (const QLineF& l : linhas)
            ops_.push_back([=](ImagemGravada& s) { s.SurfaceImagem::DispLinha(l.p1(), l.p2(), k); });
        SurfaceImagem::DispLinhas(linhas, k);
    }
    void DispRetangulo(const QRectF& r, const Caneta& k, const Preenchimento& p) override {
        ops_.push_back([=](ImagemGravada& s) { s.SurfaceImagem::DispRetangulo(r, k, p); });
        SurfaceImagem::DispRetangulo(r, k, p);
    }
    void DispArco(const ArcoDisp& a, const Caneta& k, const Preenchimento& p) override {
        ops_.push_back([=](ImagemGravada& s) { s.SurfaceImagem::DispArco(a, k, p); });
        SurfaceImagem::DispArco(a, k, p);
    }
    void DispTexto(const QPointF& t, const QString& texto, const QFont& f, const QColor& c,
                   const QColor* fundo) override {
        // fundo points at the caller's colour, which may be gone by the replay, so the value is
        // kept. A null pointer becomes an empty optional and is passed on as null again.
        const std::optional<QColor> bg = fundo ? std::optional<QColor>(*fundo) : std::nullopt;
        ops_.push_back([=](ImagemGravada& s) { s.SurfaceImagem::DispTexto(t, texto, f, c, bg ? &*bg : nullptr); });
        SurfaceImagem::DispTexto(t, texto, f, c, fundo);
    }
    void DispImagem(const QRectF& d, const QImage& img, const QRectF& o) override {
        ops_.push_back([=](ImagemGravada& s) { s.SurfaceImagem::DispImagem(d, img, o); });
        SurfaceImagem::DispImagem(d, img, o);
    }
    void DispLimpar(const QColor& fundo, const QImage& picture) override {
        ops_.push_back([=](ImagemGravada& s) { s.SurfaceImagem::DispLimpar(fundo, picture); });
        SurfaceImagem::DispLimpar(fundo, picture);
    }

private:
    std::vector<std::function<void(ImagemGravada&)>> ops_;
};

}  // namespace lumeno::teste
