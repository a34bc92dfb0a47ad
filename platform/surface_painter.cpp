#include "platform/surface_painter.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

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

namespace {

// A text shaped once in a font on a device: the shaper's glyph runs, their positions taken
// from the baseline at x 0 (vazio: the text cannot be drawn from runs).
struct TextoModelado {
    QList<QGlyphRun> runs;
    bool vazio = true;
};

// Metrics of a font on a device, made again only when either changes, and the widths of the
// lines measured with them (a Print measures what it then draws; a picture's legends are
// measured again at each redraw). Kept for the program's life: fonts must not outlive the
// application object at exit.
struct CacheMedida {
    std::unique_ptr<QFontMetricsF> metricas;
    QFont fonte;
    const QPaintDevice* disp = nullptr;
    int dpiX = 0, dpiY = 0;
    QHash<QString, double> avancos;
    QHash<QString, TextoModelado> modelados;
};

CacheMedida& Cache() {
    static CacheMedida* c = new CacheMedida;
    return *c;
}

const QFontMetricsF& Metricas(const QFont& fonte, QPaintDevice* disp) {
    CacheMedida& c = Cache();
    const int dpiX = disp ? disp->logicalDpiX() : 0, dpiY = disp ? disp->logicalDpiY() : 0;
    if (!c.metricas || disp != c.disp || dpiX != c.dpiX || dpiY != c.dpiY || fonte != c.fonte ||
        fonte.resolveMask() != c.fonte.resolveMask()) {
        c.metricas = std::make_unique<QFontMetricsF>(fonte, disp);
        c.fonte = fonte;
        c.disp = disp;
        c.dpiX = dpiX;
        c.dpiY = dpiY;
        c.avancos.clear();
        c.modelados.clear();
    }
    return *c.metricas;
}

// The glyph runs of a line of text as drawText shapes it, kept with the font's metrics (a
// picture's legends are drawn again at each redraw); nullptr when drawText must draw it.
const TextoModelado* Modelado(const QString& texto, const QFont& fonte, QPainter& p) {
    if (texto.isEmpty() || texto.size() > 256 || fonte.underline() || fonte.strikeOut() || fonte.overline() ||
        fonte.letterSpacing() != 0 || fonte.wordSpacing() != 0 || fonte.capitalization() != QFont::MixedCase ||
        p.layoutDirection() == Qt::RightToLeft || p.transform().type() != QTransform::TxNone)
        return nullptr;
    // Left to right as a whole: no right-to-left letters or direction marks (with them
    // drawText orders the runs by the text's own direction); no combining marks, format
    // characters (a soft hyphen) or surrogate pairs, which the runs do not give as drawn.
    for (QChar c : texto) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSurrogate() || c.isMark() ||
            c.category() == QChar::Other_Format)
            return nullptr;
        switch (c.direction()) {
            case QChar::DirR: case QChar::DirAL: case QChar::DirAN: case QChar::DirRLE: case QChar::DirRLO:
            case QChar::DirRLI: case QChar::DirLRE: case QChar::DirLRO: case QChar::DirLRI: case QChar::DirFSI:
            case QChar::DirPDF: case QChar::DirPDI: return nullptr;
            default: break;
        }
    }
    QPaintDevice* disp = p.device();
    Metricas(fonte, disp);
    CacheMedida& c = Cache();
    if (const auto i = c.modelados.constFind(texto); i != c.modelados.cend()) return i->vazio ? nullptr : &*i;
    if (c.modelados.size() >= 1024) c.modelados.clear();
    TextoModelado m;
    QTextLayout lay(texto, fonte, disp);
    QTextOption op;
    op.setWrapMode(QTextOption::NoWrap);
    op.setTextDirection(Qt::LeftToRight);
    lay.setTextOption(op);
    lay.beginLayout();
    QTextLine linha = lay.createLine();
    if (linha.isValid()) {
        linha.setLineWidth(1e6);
        linha.setPosition(QPointF(0, 0));
        lay.endLayout();
        // Positions from the baseline; exact: both are whole 64ths of a pixel.
        const double base = linha.y() + linha.ascent();
        m.runs = lay.glyphRuns();
        m.vazio = m.runs.isEmpty() || lay.lineCount() != 1;
        for (QGlyphRun& r : m.runs) {
            if (r.overline() || r.underline() || r.strikeOut()) m.vazio = true;
            QList<QPointF> pos = r.positions();
            for (QPointF& q : pos) q.ry() -= base;
            r.setPositions(pos);
        }
    } else {
        lay.endLayout();
    }
    const auto i = c.modelados.insert(texto, std::move(m));
    return i->vazio ? nullptr : &*i;
}

// Draws shaped runs with the glyphs where drawText puts them: it takes the origin to whole
// 64ths of a pixel (towards zero) and adds the advances from there.
void DesenharModelado(QPainter& p, const QPointF& origem, const TextoModelado& m) {
    const auto fixo = [](double v) { return static_cast<double>(static_cast<int>(v * 64.0)) / 64.0; };
    const QPointF o(fixo(origem.x()), fixo(origem.y()));
    for (const QGlyphRun& r : m.runs) {
        QGlyphRun g = r;
        QList<QPointF> pos = r.positions();
        for (QPointF& q : pos) q += o;
        g.setPositions(pos);
        p.drawGlyphRun(QPointF(0, 0), g);
    }
}

double Avanco(const QString& texto, const QFont& fonte, QPaintDevice* disp) {
    const QFontMetricsF& fm = Metricas(fonte, disp);
    if (texto.isEmpty()) return 0;
    CacheMedida& c = Cache();
    if (const auto i = c.avancos.constFind(texto); i != c.avancos.cend()) return *i;
    if (c.avancos.size() >= 1024) c.avancos.clear();
    const double a = fm.horizontalAdvance(texto);
    c.avancos.insert(texto, a);
    return a;
}

// A fixed-pitch font whose Latin-1 text shapes as its characters one after another: each
// character's glyph and advance as the shaper gives them, so a text is laid out and measured
// by adding them up. A font is taken only when a probe text shaped whole gives the same
// glyphs and positions as the characters added up.
struct FonteDireta {
    QFont fonte;
    int dpiX = 0, dpiY = 0;
    bool ok = false;
    QRawFont raw;
    bool espacoVazio = false;   // the space glyph draws nothing: it is left out of runs
    double ascent = 0, altura = 0;   // as the font's metrics on the device give them
    std::array<quint32, 256> glifo{};
    std::array<double, 256> avanco{};
};

bool CaractereDireto(char16_t c) { return (c >= 0x20 && c < 0x7F) || (c >= 0xA1 && c <= 0xFF && c != 0xAD); }

QString TextoSonda() {
    QString s;
    for (char16_t c = 0; c < 256; ++c)
        if (CaractereDireto(c)) s.append(QChar(c));
    return s;
}

// Shapes a text as one line; false unless it gives one glyph run of one glyph per character.
bool Modelar(const QString& texto, const QFont& fonte, QPaintDevice* disp, QGlyphRun& run, double& avanco) {
    QTextLayout lay(texto, fonte, disp);
    QTextOption op;
    op.setWrapMode(QTextOption::NoWrap);
    lay.setTextOption(op);
    lay.beginLayout();
    QTextLine linha = lay.createLine();
    if (!linha.isValid()) return false;
    linha.setLineWidth(1e6);
    lay.endLayout();
    const QList<QGlyphRun> runs = lay.glyphRuns();
    if (runs.size() != 1 || runs[0].glyphIndexes().size() != texto.size()) return false;
    run = runs[0];
    avanco = linha.horizontalAdvance();
    return true;
}

void PrepararDireta(FonteDireta& f, QPaintDevice* disp) {
    f.ok = false;
    const QFont& fonte = f.fonte;
    if (fonte.underline() || fonte.strikeOut() || fonte.overline() || fonte.letterSpacing() != 0 ||
        fonte.wordSpacing() != 0 || fonte.capitalization() != QFont::MixedCase ||
        !QFontInfo(QFont(fonte, disp)).fixedPitch())
        return;
    const QString sonda = TextoSonda();
    QGlyphRun run;
    double largura = 0;
    if (!Modelar(sonda, fonte, disp, run, largura)) return;
    const QList<quint32> g = run.glyphIndexes();
    const QList<QPointF> pos = run.positions();
    for (qsizetype i = 0; i < sonda.size(); ++i) {
        if (g[i] == 0) return;   // a character the font lacks: another font would draw it
        const double fim = i + 1 < sonda.size() ? pos[i + 1].x() : largura;
        const char16_t c = sonda[i].unicode();
        f.glifo[c] = g[i];
        f.avanco[c] = fim - pos[i].x();
    }
    f.raw = run.rawFont();
    const quint32 espaco = f.glifo[u' '];
    const QImage alfa = f.raw.alphaMapForGlyph(espaco, QRawFont::PixelAntialiasing);
    bool semPixels = true;
    const qsizetype bytes = (static_cast<qsizetype>(alfa.width()) * alfa.depth() + 7) / 8;
    for (int y = 0; y < alfa.height() && semPixels; ++y)
        for (qsizetype x = 0; x < bytes && semPixels; ++x) semPixels = alfa.constScanLine(y)[x] == 0;
    f.espacoVazio = f.raw.pathForGlyph(espaco).isEmpty() && semPixels;
    // Other neighbours and the usual ligatures shaped whole must match too.
    QString outra = sonda;
    std::reverse(outra.begin(), outra.end());
    outra += QStringLiteral("fi fl ff ffi ffl ij IJ -- ... << >> '' \"\" ,, AV VA Wo To LT");
    QGlyphRun r2;
    if (!Modelar(outra, fonte, disp, r2, largura) || r2.rawFont() != f.raw) return;
    const QList<quint32> g2 = r2.glyphIndexes();
    const QList<QPointF> p2 = r2.positions();
    double x = 0;
    for (qsizetype i = 0; i < outra.size(); ++i) {
        const char16_t c = outra[i].unicode();
        if (g2[i] != f.glifo[c] || p2[i].x() != x) return;
        x += f.avanco[c];
    }
    if (x != largura) return;
    const QFontMetricsF fm(fonte, disp);
    f.ascent = fm.ascent();
    f.altura = fm.height();
    f.ok = true;
}

// The direct layout of a font on a device, or nullptr when texts must be shaped.
const FonteDireta* Direta(const QFont& fonte, QPaintDevice* disp) {
    static std::vector<FonteDireta>& cache = *new std::vector<FonteDireta>;
    const int dpiX = disp ? disp->logicalDpiX() : 0, dpiY = disp ? disp->logicalDpiY() : 0;
    for (const FonteDireta& f : cache)
        if (f.dpiX == dpiX && f.dpiY == dpiY && f.fonte == fonte && f.fonte.resolveMask() == fonte.resolveMask())
            return f.ok ? &f : nullptr;
    if (cache.size() >= 16) cache.erase(cache.begin());
    FonteDireta f;
    f.fonte = fonte;
    f.dpiX = dpiX;
    f.dpiY = dpiY;
    PrepararDireta(f, disp);
    cache.push_back(std::move(f));
    return cache.back().ok ? &cache.back() : nullptr;
}

bool TextoDireto(const QString& texto) {
    for (QChar c : texto)
        if (!CaractereDireto(c.unicode())) return false;
    return true;
}

// Width of a text laid out directly.
double AvancoDireto(const FonteDireta& f, const QString& texto) {
    double x = 0;
    for (QChar c : texto) x += f.avanco[c.unicode()];
    return x;
}

}  // namespace

bool SurfacePintor::ForaDoDispositivo(const QRectF& caixa) const {
    if (!omitirFora_ || !TemOperacoesRaster()) return false;
    return caixa.right() < 0 || caixa.bottom() < 0 || caixa.left() > LarguraDisp() || caixa.top() > AlturaDisp();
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

void SurfacePintor::DispLinhas(std::span<const QLineF> linhas, const Caneta& caneta) {
    // Only a picture's pixels are known to come out the same in one painter's run.
    if (!TemOperacoesRaster()) {
        Surface::DispLinhas(linhas, caneta);
        return;
    }
    QPainter* p = Abrir();
    if (!p) return;
    Preparar(*p, caneta);
    // Each line on its own: a list handed over in one call leaves out a pixel where two of
    // its lines meet at a sharp turn.
    for (const QLineF& l : linhas) p->drawLine(l);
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
    // The figure, its radii and its fill lie within the box; the pen reaches past it.
    const double m = caneta.largura + 2.0;
    if (ForaDoDispositivo(QRectF(arco.centro.x() - arco.rx - m, arco.centro.y() - arco.ry - m, 2 * (arco.rx + m),
                                 2 * (arco.ry + m))))
        return;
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
    if (omitirFora_ && TemOperacoesRaster()) {
        // Glyphs reach past the text's advance and height by less than a line's height.
        QPaintDevice* disp = DispositivoMedida();
        const FonteDireta* d = GlifosDiretos() && TextoDireto(texto) ? Direta(fonte, disp) : nullptr;
        const double h = d ? d->altura : Metricas(fonte, disp).height();
        const double w = d ? AvancoDireto(*d, texto) : Avanco(texto, fonte, disp);
        if (ForaDoDispositivo(QRectF(topoEsq.x() - h, topoEsq.y() - h, w + 2 * h, 3 * h))) return;
    }
    QPainter* p = Abrir();
    if (!p) return;
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    const FonteDireta* d = GlifosDiretos() && TextoDireto(texto) ? Direta(fonte, p->device()) : nullptr;
    if (!d) p->setFont(fonte);   // a direct run carries its own font
    double ascent = 0;
    if (d && !fundo) {
        ascent = d->ascent;
    } else {
        const QFontMetricsF& fm = Metricas(fonte, p->device());
        ascent = fm.ascent();
        if (fundo) {
            const double w = d ? AvancoDireto(*d, texto) : Avanco(texto, fonte, p->device());
            p->fillRect(QRectF(topoEsq, QSizeF(w, fm.height())), *fundo);
        }
    }
    p->setPen(cor);
    if (d) {
        // The glyphs the shaper would give, at the positions it would give them.
        QList<quint32> glifos;
        QList<QPointF> posicoes;
        glifos.reserve(texto.size());
        posicoes.reserve(texto.size());
        double x = 0;
        for (const QChar q : texto) {
            const char16_t c = q.unicode();
            if (c != u' ' || !d->espacoVazio) {
                glifos.append(d->glifo[c]);
                posicoes.append(QPointF(x, 0));
            }
            x += d->avanco[c];
        }
        if (!glifos.isEmpty()) {
            QGlyphRun run;
            run.setRawFont(d->raw);
            run.setGlyphIndexes(glifos);
            run.setPositions(posicoes);
            p->drawGlyphRun(QPointF(topoEsq.x(), topoEsq.y() + ascent), run);
        }
    } else if (const TextoModelado* m = GlifosDiretos() ? Modelado(texto, fonte, *p) : nullptr) {
        DesenharModelado(*p, QPointF(topoEsq.x(), topoEsq.y() + ascent), *m);
    } else {
        p->drawText(QPointF(topoEsq.x(), topoEsq.y() + ascent), texto);
    }
    Fechar(p);
}

QSizeF SurfacePintor::DispMedir(const QString& texto, const QFont& fonte) {
    QPaintDevice* disp = DispositivoMedida();
    const FonteDireta* d = GlifosDiretos() && TextoDireto(texto) ? Direta(fonte, disp) : nullptr;
    if (d) return {AvancoDireto(*d, texto), d->altura};
    return {Avanco(texto, fonte, disp), Metricas(fonte, disp).height()};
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
    // An opaque picture over the whole device leaves nothing of the background.
    const bool cobre = !picture.isNull() && !picture.hasAlphaChannel() && picture.devicePixelRatio() == 1.0 &&
                       picture.width() >= LarguraDisp() && picture.height() >= AlturaDisp();
    if (!cobre) {
        p->setCompositionMode(QPainter::CompositionMode_Source);
        p->fillRect(QRect(0, 0, LarguraDisp(), AlturaDisp()), fundo);
    }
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
