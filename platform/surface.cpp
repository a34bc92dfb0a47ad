/*
 * Turns drawing calls in user units into device pixels and passes them to the Disp methods, which
 * do the actual drawing and measuring. The scale is an origin plus a factor of user units per
 * pixel for each axis, and a negative factor reverses that axis. The drawing position is kept in
 * pixels, so changing the scale does not move it on the device. Pen, fill and font are built from
 * the current properties at each call.
 */
#include "platform/surface.h"

#include "platform/fonts.h"
#include "platform/pictures/picbuf.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace lumeno {

// Red is the lowest byte and blue the third; the top byte is ignored. 0x00FF8000 gives red 0,
// green 128, blue 255.
QColor CorQt(int32_t cor) {
    return QColor(cor & 0xFF, (cor >> 8) & 0xFF, (cor >> 16) & 0xFF);
}

int32_t CorLong(const QColor& c) { return RGBLong(c.red(), c.green(), c.blue()); }

Surface::~Surface() = default;

// A device that reports 0 twips per pixel gets a factor of 15, because Circle divides by the
// factor and needs it non-zero.
void Surface::IniciarEscala() {
    modo_ = vbTwips;
    origX_ = origY_ = 0;
    const double tx = TwipsPerPixelX(), ty = TwipsPerPixelY();
    fatorX_ = tx > 0 ? tx : 15;
    fatorY_ = ty > 0 ? ty : 15;
}

void Surface::SetScaleMode(int16_t modo) {
    if (modo == vbTwips) {
        IniciarEscala();
    } else if (modo == vbPixels) {
        modo_ = vbPixels;
        origX_ = origY_ = 0;
        fatorX_ = fatorY_ = 1;
    } else {
        modo_ = vbUser;   // user mode keeps the current scale until it is set
    }
}

void Surface::ScaleDefault() { IniciarEscala(); }

void Surface::Scale(double x1, double y1, double x2, double y2) {
    // At least 1, so that a surface of no size does not cause a division by zero below.
    const int w = std::max(LarguraDisp(), 1), h = std::max(AlturaDisp(), 1);
    if (x2 == x1 || y2 == y1) return;   // a scale of no size is refused (error 380)
    modo_ = vbUser;
    origX_ = x1;
    origY_ = y1;
    // On 400 by 200 pixels, Scale(0, 100, 200, 0) gives factors 0.5 and -0.5: y then grows upward.
    fatorX_ = (x2 - x1) / w;
    fatorY_ = (y2 - y1) / h;
}

// Only the origin changes; the factors stay, so the opposite edge shifts by the same amount.
void Surface::SetScaleLeft(double v) { modo_ = vbUser; origX_ = v; }
void Surface::SetScaleTop(double v) { modo_ = vbUser; origY_ = v; }

void Surface::SetScaleWidth(double v) {
    if (v == 0) return;
    modo_ = vbUser;
    fatorX_ = v / std::max(LarguraDisp(), 1);
}

void Surface::SetScaleHeight(double v) {
    if (v == 0) return;
    modo_ = vbUser;
    fatorY_ = v / std::max(AlturaDisp(), 1);
}

namespace {
// The font of the last FonteAtual, made again only when a font property changes.
struct ChaveFonte {
    QString nome;
    double tamanho = -1;
    bool negrito = false, italico = false, sublinhado = false;
    bool operator==(const ChaveFonte&) const = default;
};
}  // namespace

// One cached entry serves all surfaces, and a surface with other font properties replaces it. A
// new property that affects the font must also join ChaveFonte, or changing it alone would still
// return the old font.
QFont Surface::FonteAtual() const {
    // Kept for the program's life: a font must not outlive the application object at exit.
    static ChaveFonte& chaveFonte_ = *new ChaveFonte;
    static QFont& fonte_ = *new QFont;
    const ChaveFonte chave{FontName, FontSize, FontBold, FontItalic, FontUnderline};
    if (chave == chaveFonte_) return fonte_;
    QFont f(FonteUsavel(FontName));
    // Qt accepts only point sizes above zero.
    f.setPointSizeF(FontSize > 0 ? FontSize : 1.0);
    f.setBold(FontBold);
    f.setItalic(FontItalic);
    f.setUnderline(FontUnderline);
    f.setStyleStrategy(QFont::PreferOutline);
    chaveFonte_ = chave;
    fonte_ = f;
    return f;
}

Caneta Surface::CanetaAtual(int32_t cor) const {
    Caneta c;
    // -1 means that no colour was given, and ForeColor is used.
    c.cor = CorQt(cor == -1 ? ForeColor : cor);
    c.largura = std::max<int>(DrawWidth, 1);
    // Broken styles exist only for one-pixel pens; wider pens draw solid.
    c.estilo = DrawStyle;
    if (c.largura > 1 && c.estilo >= 1 && c.estilo <= 4) c.estilo = 0;
    c.modo = DrawMode;
    return c;
}

Preenchimento Surface::PreenchAtual() const {
    Preenchimento p;
    p.estilo = FillStyle;
    p.cor = CorQt(FillColor);
    return p;
}

void Surface::PSet(double x, double y, int32_t cor) {
    posX_ = ParaDispX(x);
    posY_ = ParaDispY(y);
    DispPonto(QPointF(posX_, posY_), CanetaAtual(cor));
}

void Surface::Line(double x1, double y1, double x2, double y2, int32_t cor, Caixa caixa) {
    const QPointF a(ParaDispX(x1), ParaDispY(y1)), b(ParaDispX(x2), ParaDispY(y2));
    const Caneta caneta = CanetaAtual(cor);
    if (caixa == Caixa::Nenhuma) {
        DispLinha(a, b, caneta);
    } else {
        Preenchimento p = PreenchAtual();
        if (caixa == Caixa::Cheia) {   // BF fills with the line's own colour
            p.estilo = 0;
            p.cor = caneta.cor;
        }
        // The corners may come in any order, or be swapped by a negative factor, so the rectangle
        // is normalized; the position still ends at the second corner as given.
        DispRetangulo(QRectF(a, b).normalized(), caneta, p);
    }
    posX_ = b.x();
    posY_ = b.y();
}

void Surface::Linhas(std::span<const Segmento> segs, int32_t cor) {
    if (segs.empty()) return;
    const Caneta caneta = CanetaAtual(cor);
    std::vector<QLineF> v;
    v.reserve(segs.size());
    for (const Segmento& s : segs)
        v.emplace_back(QPointF(ParaDispX(s.x1), ParaDispY(s.y1)), QPointF(ParaDispX(s.x2), ParaDispY(s.y2)));
    DispLinhas(v, caneta);
    posX_ = v.back().x2();
    posY_ = v.back().y2();
}

void Surface::LineTo(double x2, double y2, int32_t cor, Caixa caixa) {
    Line(CurrentX(), CurrentY(), x2, y2, cor, caixa);
}

// Draws the first point, then joins the rest in a single DispLinhas call with one pen. The
// position ends at the last point.
void Surface::PSetLinhas(const float* xs, const float* ys, int n) {
    if (n < 1) return;
    PSet(xs[0], ys[0]);
    if (n < 2) return;
    std::vector<QLineF> linhas;
    linhas.reserve(static_cast<std::size_t>(n - 1));
    for (int k = 1; k < n; ++k) {
        // As LineTo: the start is the current point read back in user units.
        const QPointF a(ParaDispX(CurrentX()), ParaDispY(CurrentY())), b(ParaDispX(xs[k]), ParaDispY(ys[k]));
        linhas.emplace_back(a, b);
        // Moved inside the loop because the next segment starts from CurrentX() and CurrentY().
        posX_ = b.x();
        posY_ = b.y();
    }
    DispLinhas(linhas, CanetaAtual(-1));
}

void Surface::Circle(double x, double y, double raio, int32_t cor, double ini, double fim,
                     double aspecto) {
    constexpr double k2Pi = 6.283185307179586;
    ArcoDisp arco;
    arco.centro = QPointF(ParaDispX(x), ParaDispY(y));
    // The radius is measured in horizontal units for both axes, so the shape stays round in pixels
    // even when the two factors differ.
    const double r = std::fabs(raio / fatorX_);
    if (!(aspecto > 0)) aspecto = 1.0;
    // The aspect is height over width, and the longer radius keeps the given length: 100 pixels
    // with aspect 2 gives rx 50 and ry 100, with 0.5 rx 100 and ry 50.
    if (aspecto > 1) {
        arco.ry = r;
        arco.rx = r / aspecto;
    } else {
        arco.rx = r;
        arco.ry = r * aspecto;
    }
    // NaN marks an angle not given. With both missing the figure is whole; with one missing, that
    // one counts as 0.
    const bool temIni = !std::isnan(ini), temFim = !std::isnan(fim);
    arco.completo = !temIni && !temFim;
    if (!arco.completo) {
        double a = temIni ? ini : 0.0, b = temFim ? fim : 0.0;
        // The sign must be read before fabs drops it. An angle of -7 sets the flag and becomes
        // about 0.717 after a full turn is taken off.
        arco.raioIni = a < 0;
        arco.raioFim = b < 0;
        a = std::fmod(std::fabs(a), k2Pi);
        b = std::fmod(std::fabs(b), k2Pi);
        arco.ini = a;
        arco.fim = b;
    }
    Preenchimento p = PreenchAtual();
    DispArco(arco, CanetaAtual(cor), p);
    posX_ = arco.centro.x();
    posY_ = arco.centro.y();
}

// Width is that of the widest line and height the sum of all lines, both in pixels.
QSizeF Surface::MedirLinhas(const QString& texto) {
    const QFont f = FonteAtual();
    // A final '\r' without '\n' also takes the longer path, where it is cut off before measuring.
    if (!texto.contains('\n') && !texto.endsWith('\r')) return DispMedir(texto, f);
    const QStringList linhas = texto.split('\n');
    double w = 0, h = 0;
    for (QString l : linhas) {
        if (l.endsWith('\r')) l.chop(1);
        const QSizeF s = DispMedir(l, f);
        w = std::max(w, s.width());
        h += s.height();
    }
    return {w, h};
}

double Surface::TextWidth(const QString& texto) { return MedirLinhas(texto).width() * fatorX_; }

double Surface::TextHeight(const QString& texto) { return MedirLinhas(texto).height() * fatorY_; }

void Surface::Print(const QString& texto, bool novaLinha) {
    const QFont f = FonteAtual();
    const QColor cor = CorQt(ForeColor);
    const QColor fundo = CorQt(BackColor);
    const double x0 = posX_;
    DispIniciar();
    if (!texto.contains('\n') && !texto.endsWith('\r')) {
        // One line (the usual Print).
        const QSizeF s = DispMedir(texto, f);
        // Empty text draws nothing, yet the position still advances by its measured size.
        if (!texto.isEmpty()) DispTexto(QPointF(posX_, posY_), texto, f, cor, FontTransparent ? nullptr : &fundo);
        if (novaLinha) {
            posX_ = x0;
            posY_ += s.height();
        } else {
            posX_ += s.width();
        }
        return;
    }
    const QStringList linhas = texto.split('\n');
    for (int i = 0; i < linhas.size(); ++i) {
        QString l = linhas[i];
        if (l.endsWith('\r')) l.chop(1);
        const QSizeF s = DispMedir(l, f);
        if (!l.isEmpty()) DispTexto(QPointF(posX_, posY_), l, f, cor, FontTransparent ? nullptr : &fundo);
        const bool ultima = i == linhas.size() - 1;
        if (!ultima || novaLinha) {
            posX_ = x0;
            posY_ += s.height();
        } else {
            posX_ += s.width();
        }
    }
}

// The picture is kept and handed over with the background. The position goes to user point (0, 0),
// which is not the device corner when the origin lies elsewhere.
void Surface::Cls() {
    DispLimpar(CorQt(BackColor), picture_);
    posX_ = ParaDispX(0);
    posY_ = ParaDispY(0);
}

void Surface::SetPicture(const QImage& img) {
    picture_ = img;
    DispLimpar(CorQt(BackColor), picture_);
}

void Surface::PaintPicture(const QImage& img, double x, double y, double w, double h, double sx,
                           double sy, double sw, double sh) {
    if (img.isNull()) return;
    QRectF origem(std::isnan(sx) ? 0 : sx, std::isnan(sy) ? 0 : sy,
                  std::isnan(sw) ? img.width() : sw, std::isnan(sh) ? img.height() : sh);
    const double x1 = ParaDispX(x), y1 = ParaDispY(y);
    // NaN means no size given, and the source's size is then used in pixels, unscaled. Otherwise
    // the difference of two converted points keeps its sign for the mirroring below.
    const double wPx = std::isnan(w) ? origem.width() : ParaDispX(x + w) - x1;
    const double hPx = std::isnan(h) ? origem.height() : ParaDispY(y + h) - y1;
    QImage fonte = img;
    if (wPx < 0 || hPx < 0) {
        fonte = img.copy(origem.toRect()).mirrored(wPx < 0, hPx < 0);
        // The copy holds just the source region, so its coordinates start again at zero.
        origem = QRectF(0, 0, fonte.width(), fonte.height());
    }
    // A width of -40 from x 100 covers 60 to 100.
    const QRectF destino = QRectF(QPointF(x1, y1), QSizeF(wPx, hPx)).normalized();
    DispImagem(destino, fonte, origem);
}

void Surface::PintarPixels(const QImage& img, const QRectF& destinoPx) {
    if (img.isNull() || destinoPx.width() <= 0 || destinoPx.height() <= 0) return;
    DispImagem(destinoPx, img, QRectF(0, 0, img.width(), img.height()));
}

int32_t Surface::Point(double x, double y) {
    const QPointF p(ParaDispX(x), ParaDispY(y));
    // Bounds are checked in pixels, after conversion; a point outside gives -1.
    if (p.x() < 0 || p.y() < 0 || p.x() >= LarguraDisp() || p.y() >= AlturaDisp()) return -1;
    return DispPixel(p);
}

// The image buffer prints through the surfaces (its own folder lies below them).
void Picbuf::PrintContents(Surface& impressora) const {
    if (img_.isNull() || PrintWidth <= 0 || PrintHeight <= 0) return;
    // The Print fields go through as device pixels, so the printer's scale does not affect them.
    impressora.PintarPixels(img_, QRectF(PrintLeft, PrintTop, PrintWidth, PrintHeight));
}

}  // namespace lumeno
