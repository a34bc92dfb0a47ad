/*
 * Turns drawing calls into OpGravada entries on one list, in call order and stamped with the
 * current page, and imitates a print job with a flag and two counters. The drawing methods get
 * their entry from Novo, which also marks the job as open, and then fill in the fields of their
 * kind. EndDoc and KillDoc add an entry only if a job is open, and both return to page 1. Marcar
 * appends directly, so it leaves the job state alone.
 */
#include "platform/surface_recording.h"

#include <algorithm>
#include <utility>

namespace lumeno {

SurfaceGravacao::SurfaceGravacao(int largura, int altura, double twipsPorPixel)
    : largura_(largura), altura_(altura), twips_(twipsPorPixel) {
    IniciarEscala();
}

double SurfaceGravacao::Width() const {
    // A paper size set by the test wins; otherwise the default 200 pixels at 15 twips give 3000.
    return larguraPapelTw > 0 ? larguraPapelTw : largura_ * twips_;
}

double SurfaceGravacao::Height() const {
    return alturaPapelTw > 0 ? alturaPapelTw : altura_ * twips_;
}

std::vector<OpGravada> SurfaceGravacao::DoTipo(OpGravada::Tipo t) const {
    std::vector<OpGravada> r;
    for (const auto& op : ops_)
        if (op.tipo == t) r.push_back(op);
    return r;
}

std::vector<OpGravada> SurfaceGravacao::TextosDaPagina(int pagina) const {
    std::vector<OpGravada> r;
    for (const auto& op : ops_)
        if (op.tipo == OpGravada::Texto && op.pagina == pagina) r.push_back(op);
    return r;
}

void SurfaceGravacao::Marcar(const QString& nome, const QStringList& args) {
    OpGravada op;
    op.tipo = OpGravada::Marcador;
    op.pagina = pagina_;
    op.texto = nome;
    op.args = args;
    ops_.push_back(std::move(op));
}

OpGravada& SurfaceGravacao::Novo(OpGravada::Tipo t) {
    if (falharSaida) SinalizarErro(482);
    if (t != OpGravada::FimDoc && t != OpGravada::Cancelar) emTrabalho_ = true;
    ops_.emplace_back();
    ops_.back().tipo = t;
    ops_.back().pagina = pagina_;
    // The reference is valid only until the next op is added, as the vector may move its elements.
    // Callers fill it at once.
    return ops_.back();
}

void SurfaceGravacao::NewPage() {
    // Recorded before the count goes up, so the op carries the number of the page being left.
    Novo(OpGravada::NovaPagina);
    ++pagina_;
}

void SurfaceGravacao::EndDoc() {
    // Without output there is no job to count. FimDoc is stamped with the last page, as the reset
    // comes after.
    if (emTrabalho_) {
        ++trabalhos_;
        Novo(OpGravada::FimDoc);
    }
    emTrabalho_ = false;
    pagina_ = 1;
}

void SurfaceGravacao::KillDoc() {
    if (emTrabalho_) Novo(OpGravada::Cancelar);
    emTrabalho_ = false;
    pagina_ = 1;
}

bool SurfaceGravacao::SetOrientation(int16_t o) {
    if (o != 1 && o != 2) return false;
    // Swapping only on a real change keeps a repeated call from turning the page back: 200 x 300
    // becomes 300 x 200 once.
    if (o != orientacao_) {
        std::swap(largura_, altura_);
        std::swap(larguraPapelTw, alturaPapelTw);
        IniciarEscala();
    }
    orientacao_ = o;
    return true;
}

bool SurfaceGravacao::SetPaperSize(int16_t p) {
    if (recusarPapel) return false;
    papel_ = p;
    return true;
}

bool SurfaceGravacao::SetPrintQuality(int16_t q) {
    if (recusarPapel) return false;
    qualidade_ = q;
    return true;
}

void SurfaceGravacao::DispPonto(const QPointF& c, const Caneta& caneta) {
    auto& op = Novo(OpGravada::Ponto);
    op.p1 = c;
    op.caneta = caneta;
}

void SurfaceGravacao::DispLinha(const QPointF& a, const QPointF& b, const Caneta& caneta) {
    auto& op = Novo(OpGravada::Linha);
    op.p1 = a;
    op.p2 = b;
    op.caneta = caneta;
}

void SurfaceGravacao::DispRetangulo(const QRectF& r, const Caneta& caneta, const Preenchimento& p) {
    auto& op = Novo(OpGravada::Retangulo);
    op.ret = r;
    op.caneta = caneta;
    op.preench = p;
}

void SurfaceGravacao::DispArco(const ArcoDisp& arco, const Caneta& caneta, const Preenchimento& p) {
    auto& op = Novo(OpGravada::Arco);
    op.arco = arco;
    op.caneta = caneta;
    op.preench = p;
}

void SurfaceGravacao::DispTexto(const QPointF& topoEsq, const QString& texto, const QFont& fonte,
                                const QColor& cor, const QColor* fundo) {
    auto& op = Novo(OpGravada::Texto);
    op.p1 = topoEsq;
    op.texto = texto;
    // The surface's own FontName, not the family held by the QFont.
    op.fonte = FontName;
    op.tamanho = fonte.pointSizeF();
    op.negrito = fonte.bold();
    op.italico = fonte.italic();
    op.cor = cor;
    op.comFundo = fundo != nullptr;
}

// The whole text counts as one line. Five characters at 10 points and 15 twips per pixel measure
// 40 x 16 pixels.
QSizeF SurfaceGravacao::DispMedir(const QString& texto, const QFont& fonte) {
    const double pt = fonte.pointSizeF();
    const double tw = twips_ > 0 ? twips_ : 15.0;
    // points -> twips (x 20) -> pixels
    return {texto.size() * 0.6 * pt * 20.0 / tw, 1.2 * pt * 20.0 / tw};
}

// Opens the job without recording an op, so a following EndDoc counts a document even if nothing
// was drawn.
void SurfaceGravacao::DispIniciar() {
    if (falharSaida) SinalizarErro(482);
    emTrabalho_ = true;
}

void SurfaceGravacao::DispImagem(const QRectF& destino, const QImage& img, const QRectF& origem) {
    auto& op = Novo(OpGravada::Imagem);
    op.ret = destino;
    op.tamImagem = img.size();
    op.origem = origem;
}

void SurfaceGravacao::DispLimpar(const QColor& fundo, const QImage& picture) {
    auto& op = Novo(OpGravada::Limpar);
    op.cor = fundo;
    op.tamImagem = picture.size();
}

}  // namespace lumeno
