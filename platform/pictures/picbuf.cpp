/*
 * Reads, edits, paints and saves pictures kept in memory as a QImage, img_, for a widget (Picbuf)
 * and for an editor that does no painting to the screen here (ImagemEdit). Both fill img_ through
 * LerImagemArquivo, and both save through GravarImagem. Turning, negatives and brightness are done
 * by free functions the two share, which is why their results agree. Picbuf's edits end in Mudou,
 * which asks for a repaint, and paintEvent then draws img_ by the zoom and origin fields. Picbuf
 * also counts some calls in the shared ContaPicbuf, including calls that then do nothing.
 */
#include "platform/pictures/picbuf.h"

#include "base/save_file.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

namespace lumeno {
namespace {

// Written to a temporary file beside and renamed over, so a failed save leaves the old
// file whole. The bytes come from the Qt writer of formato, or are given whole (TGA).
int32_t GravarImagem(const QString& caminho, const QImage& img, const QByteArray& formato, int qualidade,
                     const QByteArray* bytes = nullptr) {
    // A hook, when set, may fail the save: its nonzero result is returned as the error before
    // anything is written.
    if (FalhaGravacaoPicbuf) {
        if (const int32_t e = FalhaGravacaoPicbuf(caminho)) return e;
    }
    // With bytes given, img, formato and qualidade play no part.
    if (bytes) return GravarArqSeguro(caminho, *bytes);
    return GravarArqSeguro(caminho, [&](QIODevice& f) {
        QImageWriter w(&f, formato);
        // A negative quality leaves the writer's own default.
        if (qualidade >= 0) w.setQuality(qualidade);
        return w.write(img);
    });
}

// The Qt format a name's extension is written in; empty for a type without a writer.
QByteArray FormatoDoNome(const QString& caminho) {
    // Upper case first, so "a.Jpg" is JPEG. GIF can be read but has no entry here, so a GIF name
    // gives the empty answer and Save refuses it.
    const QString ext = QFileInfo(caminho).suffix().toUpper();
    if (ext == "JPG" || ext == "JPEG") return "JPEG";
    if (ext == "BMP" || ext == "DIB") return "BMP";
    if (ext == "TIF" || ext == "TIFF") return "TIFF";
    if (ext == "PNG") return "PNG";
    if (ext == "TGA") return "TGA";
    return {};
}

// A negative of the colours; a palette image gets its palette inverted, not its indexes.
void InverterCores(QImage& img) {
    if (img.format() == QImage::Format_Indexed8 || img.format() == QImage::Format_Mono ||
        img.format() == QImage::Format_MonoLSB) {
        QList<QRgb> tab = img.colorTable();
        for (QRgb& c : tab) c = qRgba(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c), qAlpha(c));
        img.setColorTable(tab);
        return;
    }
    // The default mode inverts the colour channels and leaves alpha as it is.
    img.invertPixels();
}

}  // namespace

bool FormatoGravavel(const QString& caminho) { return !FormatoDoNome(caminho).isEmpty(); }

QByteArray BytesTga(const QImage& img) {
    const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width(), h = rgb.height();
    QByteArray b;
    // 18 is the header's length: a 2 x 2 picture takes 18 + 12 bytes before the footer.
    b.reserve(18 + w * h * 3);
    // Header: no id, no colour map, type 2 (true colour), origin (0, 0), size, 24 bits,
    // descriptor 0x20 (rows from the top).
    const char cab[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    b.append(cab, 12);
    // Low byte first, as TGA stores its numbers: a width of 300 (0x012C) goes out as 2C 01.
    auto le16 = [&b](int v) {
        b.append(static_cast<char>(v & 0xFF));
        b.append(static_cast<char>((v >> 8) & 0xFF));
    };
    le16(w);
    le16(h);
    b.append(static_cast<char>(24));
    b.append(static_cast<char>(0x20));
    for (int y = 0; y < h; ++y) {
        const auto* linha = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // TGA keeps each pixel as blue, green, red, with no padding at the end of a row.
            b.append(static_cast<char>(qBlue(linha[x])));
            b.append(static_cast<char>(qGreen(linha[x])));
            b.append(static_cast<char>(qRed(linha[x])));
        }
    }
    // The version 2 footer (no extension or developer areas): readers ask for it.
    b.append(QByteArray(8, '\0'));
    // The length is given so that exactly the 17 characters go in; the closing zero follows by
    // itself and makes the footer 26 bytes.
    b.append("TRUEVISION-XFILE.", 17);
    b.append('\0');
    return b;
}

namespace {

// The colours of an 8-bit picture whose pixels index a table of opaque colours (grey levels
// or a full opaque palette); false for any other picture.
bool TabelaOpaca(const QImage& img, QRgb (&tab)[256]) {
    if (img.format() == QImage::Format_Grayscale8) {
        for (int v = 0; v < 256; ++v) tab[v] = qRgb(v, v, v);
        return true;
    }
    // A full table is required because callers index it with a raw pixel byte: with 256 entries no
    // byte can fall outside it.
    if (img.format() != QImage::Format_Indexed8 || img.colorCount() != 256) return false;
    for (int v = 0; v < 256; ++v) {
        const QRgb c = img.color(v);
        // One translucent colour refuses the whole picture, since callers write the result to
        // RGB32. tab may be partly filled by then, so it counts only when true is returned.
        if (qAlpha(c) != 255) return false;
        tab[v] = c;
    }
    return true;
}

}  // namespace

// Both values run from -100 to 100 and are clamped to that. With both 0 the picture comes back in
// its own format; otherwise the result is RGB32, or ARGB32 when the source has alpha, even if it
// had a palette.
QImage AjustarBrilhoContraste(const QImage& img, int brilho, int contraste) {
    if (img.isNull() || (brilho == 0 && contraste == 0)) return img;
    brilho = std::clamp(brilho, -100, 100);
    contraste = std::clamp(contraste, -100, 100);
    // One table for the three channels: contrast about the middle grey, then the offset.
    const double fator = contraste >= 0 ? 1.0 + contraste / 100.0 * 2.0 : 1.0 + contraste / 100.0;
    int tab[256];
    for (int v = 0; v < 256; ++v) {
        // With contrast 50 and brightness 10, level 100 becomes -55 + 127.5 + 25.5 = 98, while
        // level 200 becomes 298 and is held at 255 by the clamp.
        const double c = (v - 127.5) * fator + 127.5 + brilho * 2.55;
        tab[v] = std::clamp(static_cast<int>(std::lround(c)), 0, 255);
    }
    // Grey and opaque-palette pictures: one pass through the 256 adjusted colours.
    QRgb cores[256];
    if (TabelaOpaca(img, cores)) {
        for (QRgb& c : cores) c = qRgb(tab[qRed(c)], tab[qGreen(c)], tab[qBlue(c)]);
        QImage r(img.size(), QImage::Format_RGB32);
        // A failed allocation is returned as a null image, before any scan line is touched.
        if (r.isNull()) return r;
        // A newly made QImage has none of the source's resolution, offset, colour space or texts,
        // so they are carried over one by one.
        r.setDotsPerMeterX(img.dotsPerMeterX());
        r.setDotsPerMeterY(img.dotsPerMeterY());
        r.setOffset(img.offset());
        if (img.colorSpace().isValid()) r.setColorSpace(img.colorSpace());
        for (const QString& k : img.textKeys()) r.setText(k, img.text(k));
        for (int y = 0; y < r.height(); ++y) {
            const uchar* in = img.constScanLine(y);
            auto* out = reinterpret_cast<QRgb*>(r.scanLine(y));
            for (int x = 0; x < r.width(); ++x) out[x] = cores[in[x]];
        }
        return r;
    }
    const bool alfa = img.hasAlphaChannel();
    // ARGB32 is not premultiplied, so the table acts on the pixel's true colour and its alpha
    // passes through unchanged.
    QImage r = img.convertToFormat(alfa ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < r.height(); ++y) {
        auto* linha = reinterpret_cast<QRgb*>(r.scanLine(y));
        for (int x = 0; x < r.width(); ++x) {
            const QRgb p = linha[x];
            linha[x] = qRgba(tab[qRed(p)], tab[qGreen(p)], tab[qBlue(p)], qAlpha(p));
        }
    }
    return r;
}

// Returns the picture itself for a whole turn, and a null image when the turned canvas would be
// too large; callers take null as a refusal and keep what they had.
QImage GirarImagem(const QImage& img, double graus, const QColor& fundo) {
    if (img.isNull()) return img;
    // Brings any angle into 0 up to 360: -90 becomes 270, 450 becomes 90. The second fmod is
    // needed because the first keeps the sign.
    const double g = std::fmod(std::fmod(graus, 360.0) + 360.0, 360.0);
    if (g == 0) return img;
    // Counter-clockwise on the screen, as the user sees the turn.
    QTransform t;
    t.rotate(-g);
    // The smallest whole-pixel box around the turned picture: 100 x 50 turned by 30 degrees spans
    // 111.6 x 93.3 and gets a canvas of 112 x 94.
    const QRect caixa = t.mapRect(QRectF(img.rect())).toAlignedRect();
    // A canvas past what a picture may hold is refused before any pixel is drawn.
    if (caixa.width() > kLadoMaxGiro || caixa.height() > kLadoMaxGiro ||
        static_cast<int64_t>(caixa.width()) * caixa.height() > kPixelsMaxGiro)
        return QImage();
    // Quarter turns fill their canvas, so there are no corners to paint with fundo and no
    // smoothing is needed.
    if (std::fmod(g, 90.0) == 0) return img.transformed(t);
    QImage r(caixa.size(), QImage::Format_RGB32);
    r.fill(fundo);
    QPainter p(&r);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The painter applies the last step first: the picture is centred on the origin, turned there,
    // then moved to the middle of the canvas. Another order would swing it off the canvas.
    p.translate(r.width() / 2.0, r.height() / 2.0);
    p.rotate(-g);
    p.drawImage(QPointF(-img.width() / 2.0, -img.height() / 2.0), img);
    return r;
}

// --- Picbuf -----------------------------------------------------------------------------

Picbuf::Picbuf(QWidget* pai) : QWidget(pai) {
    // NaN marks a coordinate never set in twips, so LerTw falls back to the widget's pixels.
    std::fill(std::begin(tw_), std::end(tw_), std::numeric_limits<double>::quiet_NaN());
}

namespace {
constexpr int kTwipsPixel = 15;
int TwParaPx(double tw) { return static_cast<int>(std::lround(tw / kTwipsPixel)); }
}  // namespace

// Gives back the exact twips last set while the widget still stands at the pixel they round to.
// Setting 1000 puts it at pixel 67 and reads back 1000, not 1005; if a layout then moves it to 80,
// the answer is 1200.
double Picbuf::LerTw(int i, int px) const {
    if (!std::isnan(tw_[i]) && TwParaPx(tw_[i]) == px) return tw_[i];
    return static_cast<double>(px) * kTwipsPixel;
}

void Picbuf::GravarTw(int i, double tw) {
    // Stored before the widget moves, so a move or resize handler that reads the value already
    // gets the exact one.
    tw_[i] = tw;
    const int px = TwParaPx(tw);
    switch (i) {
        case 0: move(px, y()); break;
        case 1: move(x(), px); break;
        // A size of -30 twips becomes 0 pixels and reads back as 0, because -30 rounds to -2 and
        // no longer matches the widget.
        case 2: resize(std::max(0, px), height()); break;
        default: resize(width(), std::max(0, px)); break;
    }
}

double Picbuf::LeftTw() const { return LerTw(0, x()); }
double Picbuf::TopTw() const { return LerTw(1, y()); }
double Picbuf::WidthTw() const { return LerTw(2, width()); }
double Picbuf::HeightTw() const { return LerTw(3, height()); }
void Picbuf::SetLeftTw(double tw) { GravarTw(0, tw); }
void Picbuf::SetTopTw(double tw) { GravarTw(1, tw); }
void Picbuf::SetWidthTw(double tw) { GravarTw(2, tw); }
void Picbuf::SetHeightTw(double tw) { GravarTw(3, tw); }
void Picbuf::MoveTw(double left, double top, double width, double height) {
    SetLeftTw(left);
    SetTopTw(top);
    SetWidthTw(width);
    SetHeightTw(height);
}

// To be called after any change to img_. update() only queues the repaint, so several edits in a
// row are painted together.
void Picbuf::Mudou() { update(); }

bool Picbuf::Load() {
    ++ContaPicbuf.Load;
    QImage img;
    const bool ok = LerImagemArquivo(Filename, img);
    // Assigned even when the read fails: the image is then null, so the previous picture does not
    // remain on show as if it were the new one.
    img_ = img;
    Mudou();
    return ok;
}

// ErroSave is 380 when the save is refused before writing (no picture, no name or no writer for
// it); otherwise it is GravarImagem's code, 0 for success.
bool Picbuf::Save() {
    ++ContaPicbuf.Save;
    ErroSave = 0;
    if (img_.isNull() || Filename.isEmpty()) {
        ErroSave = 380;
        return false;
    }
    QByteArray formato;
    // ImageFormat 4 or 1 wins over the name: with 1, "a.png" is written as BMP. Other values
    // follow the extension.
    if (ImageFormat == 4) formato = "JPEG";
    else if (ImageFormat == 1) formato = "BMP";
    else formato = FormatoDoNome(Filename);
    if (formato.isEmpty()) {
        ErroSave = 380;
        return false;
    }
    if (formato == "TGA") {
        const QByteArray b = BytesTga(img_);
        ErroSave = GravarImagem(Filename, img_, formato, -1, &b);
    } else {
        // JPEG has no alpha, so the picture is flattened to RGB32 for it; the other formats get
        // img_ as it is. Only JPEG uses JpegQuality.
        const QImage saida = formato == "JPEG" ? img_.convertToFormat(QImage::Format_RGB32) : img_;
        ErroSave = GravarImagem(Filename, saida, formato, formato == "JPEG" ? JpegQuality : -1);
    }
    return ErroSave == 0;
}

void Picbuf::ClearImage() {
    img_ = QImage();
    Mudou();
}

int Picbuf::ColorDepth() const {
    if (img_.isNull()) return 0;
    switch (img_.format()) {
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB: return 1;
        case QImage::Format_Indexed8:
        case QImage::Format_Grayscale8: return 8;
        case QImage::Format_RGB888:
        case QImage::Format_BGR888:
        // RGB32 takes 32 bits in memory but carries 24 of colour. ARGB32 falls to the default and
        // answers 32.
        case QImage::Format_RGB32: return 24;
        default: return img_.depth();
    }
}

int Picbuf::Xresolution() const {
    // Dots per metre to dots per inch: 11811 x 0.0254 rounds to 300. A picture without a
    // resolution counts as 96.
    return img_.isNull() || img_.dotsPerMeterX() <= 0 ? 96 : int(std::lround(img_.dotsPerMeterX() * 0.0254));
}

int Picbuf::Yresolution() const {
    return img_.isNull() || img_.dotsPerMeterY() <= 0 ? 96 : int(std::lround(img_.dotsPerMeterY() * 0.0254));
}

void Picbuf::SetImagem(const QImage& img) {
    img_ = img;
    Mudou();
}

void Picbuf::CreateBlank(int bits, int largura, int altura, const QColor& cor) {
    // An impossible size leaves the buffer empty rather than keeping the old picture.
    if (largura <= 0 || altura <= 0 || largura > kMaxLadoImagem || altura > kMaxLadoImagem) {
        ClearImage();
        return;
    }
    QImage img(largura, altura, QImage::Format_RGB32);
    img.fill(cor);
    // Any depth up to 8 gives an 8-bit palette picture, even 1; anything above stays RGB32.
    if (bits <= 8) img = img.convertToFormat(QImage::Format_Indexed8);
    img_ = img;
    Mudou();
}

bool Picbuf::ReduceColors(int cores) {
    // False also means nothing changed: a picture already at 8 bits or fewer is left alone.
    if (img_.isNull() || ColorDepth() <= 8) return false;
    QImage r = img_.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    if (cores < 256 && r.colorCount() > cores) r = r.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    img_ = r;
    Mudou();
    return true;
}

bool Picbuf::RaiseTo8Bits() {
    // Only the one-bit formats fall below 8.
    if (img_.isNull() || ColorDepth() >= 8) return false;
    img_ = img_.convertToFormat(QImage::Format_Indexed8);
    Mudou();
    return true;
}

bool Picbuf::TakePalette(const Picbuf& outro) {
    if (img_.format() != QImage::Format_Indexed8 || outro.img_.format() != QImage::Format_Indexed8) return false;
    // Going through RGB32 makes each pixel look for its colour in the new table. Replacing the
    // table alone would keep the indexes and change the colours shown.
    img_ = img_.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8,
                                                                      outro.img_.colorTable());
    Mudou();
    return true;
}

bool Picbuf::JoinPalettes(Picbuf& outro) {
    if (img_.format() != QImage::Format_Indexed8 || outro.img_.format() != QImage::Format_Indexed8) return false;
    QList<QRgb> tab = img_.colorTable();
    for (QRgb c : outro.img_.colorTable())
        if (!tab.contains(c)) tab << c;
    // This picture's colours come first, so the cut falls on the other's additions: 200 colours
    // plus 100 new ones lose the last 44. Pixels that used those are matched to the colours left.
    if (tab.size() > 256) tab.resize(256);
    img_ = img_.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8, tab);
    outro.img_ = outro.img_.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8, tab);
    Mudou();
    outro.Mudou();
    return true;
}

void Picbuf::CopyViewTo(Picbuf& destino) const {
    // A view size of 0 or less stands for the picture's whole width or height.
    const int w = ViewWidth > 0 ? ViewWidth : img_.width();
    const int h = ViewHeight > 0 ? ViewHeight : img_.height();
    if (w <= 0 || h <= 0) return;
    QImage r(w, h, QImage::Format_RGB32);
    // Where the view reaches past the picture, the destination's background shows. The view is
    // built apart and assigned last, so destino may be this same object.
    r.fill(destino.BackColor);
    if (!img_.isNull()) {
        QPainter p(&r);
        p.drawImage(QPoint(-ViewLeft, -ViewTop), img_);
    }
    destino.img_ = r;
    destino.Mudou();
}

void Picbuf::CopyScaledFrom(const Picbuf& origem) {
    if (origem.img_.isNull() || img_.isNull() || TargetRect.isEmpty()) return;
    // Fitted, not stretched: a 200 x 100 picture in a 50 x 50 target becomes 50 x 25 at its top
    // left, and the rest of the target keeps its pixels.
    const QImage e = origem.img_.scaled(TargetRect.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // QPainter cannot draw on an Indexed8 image.
    if (img_.format() == QImage::Format_Indexed8) img_ = img_.convertToFormat(QImage::Format_RGB32);
    QPainter p(&img_);
    p.drawImage(TargetRect.topLeft(), e);
    p.end();
    Mudou();
}

void Picbuf::DrawTargetRect(const QColor& cor) {
    if (img_.isNull() || TargetRect.isEmpty()) return;
    if (img_.format() == QImage::Format_Indexed8) img_ = img_.convertToFormat(QImage::Format_RGB32);
    QPainter p(&img_);
    p.setPen(cor);
    // A one-pixel outline is drawn at x + width, one past the rectangle; taking 1 off keeps a
    // 10-wide target within its columns 0 to 9.
    p.drawRect(TargetRect.adjusted(0, 0, -1, -1));
    p.end();
    Mudou();
}

bool Picbuf::Mirror() {
    if (img_.isNull()) return false;
    img_ = img_.mirrored(true, false);
    Mudou();
    return true;
}

bool Picbuf::Flip() {
    if (img_.isNull()) return false;
    img_ = img_.mirrored(false, true);
    Mudou();
    return true;
}

bool Picbuf::Negative() {
    if (img_.isNull()) return false;
    InverterCores(img_);
    Mudou();
    return true;
}

bool Picbuf::Rotate(double graus) {
    ++ContaPicbuf.Rotate;
    if (img_.isNull()) return false;
    QImage girada = GirarImagem(img_, graus, BackColor);
    // The turned canvas was refused as too large; the picture stays as it was.
    if (girada.isNull()) return false;
    img_ = std::move(girada);
    Mudou();
    return true;
}

bool Picbuf::Resize(int largura, int altura) {
    if (img_.isNull() || largura <= 0 || altura <= 0 || largura > kMaxLadoImagem || altura > kMaxLadoImagem)
        return false;
    img_ = img_.scaled(largura, altura, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    Mudou();
    return true;
}

bool Picbuf::CopyFrom(const Picbuf& outro) {
    // QImage shares its pixels until one side writes, so this is cheap and later edits do not
    // reach the other. An empty source empties this picture too, and gives false.
    img_ = outro.img_;
    Mudou();
    return !img_.isNull();
}

bool Picbuf::BrightnessContrast(float brilho, float contraste) {
    ++ContaPicbuf.BrightnessContrast;
    ContaPicbuf.Brilho = brilho;
    ContaPicbuf.Contraste = contraste;
    if (img_.isNull()) return false;
    // The sliders run from 0 to 1 with 0.5 neutral, mapped to -100 to 100: 0.75 becomes 50.
    const int b = static_cast<int>(std::lround((std::clamp(brilho, 0.0f, 1.0f) - 0.5f) * 200));
    const int c = static_cast<int>(std::lround((std::clamp(contraste, 0.0f, 1.0f) - 0.5f) * 200));
    // Neutral settings succeed without touching the picture, so a palette picture keeps its
    // format.
    if (b == 0 && c == 0) return true;
    img_ = AjustarBrilhoContraste(img_, b, c);
    Mudou();
    return true;
}

namespace {

// A 3 x 3 filter: centre weight and the weight of each of the 8 neighbours, normalised.
QImage Filtrar(const QImage& src, double centro, double vizinho) {
    const QImage a = src.convertToFormat(QImage::Format_RGB32);
    QImage r = a;
    // The sum must stay above zero. Sharpen's weights add up to 1 whatever its strength, and
    // Soften's to 1 + 8k.
    const double soma = centro + 8 * vizinho;
    for (int y = 0; y < a.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(r.scanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            double acc[3] = {0, 0, 0};
            for (int dy = -1; dy <= 1; ++dy) {
                // Reads come from a, never from r, so pixels already filtered do not feed their
                // neighbours. Past the border the nearest edge pixel is repeated, which keeps the
                // weights' sum valid there.
                const auto* in = reinterpret_cast<const QRgb*>(a.constScanLine(std::clamp(y + dy, 0, a.height() - 1)));
                for (int dx = -1; dx <= 1; ++dx) {
                    const QRgb p = in[std::clamp(x + dx, 0, a.width() - 1)];
                    const double k = (dx == 0 && dy == 0) ? centro : vizinho;
                    acc[0] += k * qRed(p);
                    acc[1] += k * qGreen(p);
                    acc[2] += k * qBlue(p);
                }
            }
            // Negative weights can leave the range: at full sharpening, 50 among neighbours of 90
            // gives 450 - 720 = -270, held at 0.
            out[x] = qRgb(std::clamp(int(std::lround(acc[0] / soma)), 0, 255),
                          std::clamp(int(std::lround(acc[1] / soma)), 0, 255),
                          std::clamp(int(std::lround(acc[2] / soma)), 0, 255));
        }
    }
    return r;
}

}  // namespace

bool Picbuf::Sharpen(float quanto) {
    ++ContaPicbuf.Sharpen;
    ContaPicbuf.Nitidez = quanto;
    if (img_.isNull()) return false;
    if (quanto <= 0) return true;
    // Strength is capped at 10, making k run up to 1. At 10 the centre weighs 9 and each neighbour
    // -1, so 100 among neighbours of 90 becomes 180.
    const double k = std::min(quanto, 10.0f) / 10.0;
    img_ = Filtrar(img_, 1 + 8 * k, -k);
    Mudou();
    return true;
}

bool Picbuf::Soften(float quanto) {
    ++ContaPicbuf.Soften;
    ContaPicbuf.Suavidade = quanto;
    if (img_.isNull()) return false;
    if (quanto <= 0) return true;
    const double k = std::min(quanto, 10.0f) / 10.0;
    // At 10 this is the plain mean of the nine pixels; at 5 the centre counts for 0.2 and each
    // neighbour for 0.1.
    img_ = Filtrar(img_, 1, k);
    Mudou();
    return true;
}

bool Picbuf::CopyToClipboard() const {
    if (img_.isNull() || !QApplication::clipboard()) return false;
    QApplication::clipboard()->setImage(img_);
    return true;
}

namespace {

// The image pixel shown at display pixel d (its centre taken back through the scale num/den
// and the origin o; a centre on a pixel's edge shows the pixel before), within 0..n-1.
int PixelFonte(int d, int num, int den, int o, int n) {
    // Whole numbers avoid rounding drift. At zoom 2/1 display pixels 0 and 1 show image pixel 0,
    // and 2 and 3 show pixel 1. At 1/2 the centre of pixel 0 falls on the edge 1.0, and the -1
    // makes it choose pixel 0.
    const int64_t a = (2 * int64_t(d) + 1) * den + 2 * int64_t(o) * num - 1;
    const int64_t b = 2 * int64_t(num);
    // Division in C++ rounds toward zero, so negative values are rounded down by hand before the
    // clamp.
    const int64_t q = a >= 0 ? a / b : -((-a + b - 1) / b);
    return static_cast<int>(std::clamp<int64_t>(q, 0, n - 1));
}

}  // namespace

// False means nothing was drawn and the caller must paint the picture itself. True means done,
// even when no part of it was in view.
bool PintarEscalada(QPainter& p, const QImage& img, int num, int den, QPoint origem, QSize area) {
    QRgb tab[256];
    if (img.isNull() || num <= 0 || den <= 0 || !TabelaOpaca(img, tab)) return false;
    // A device that scales (a high-density screen) or moves by part of a pixel gets the
    // painter's own drawing.
    const QTransform disp = p.deviceTransform();
    if (disp.type() > QTransform::TxTranslate || disp.dx() != std::floor(disp.dx()) ||
        disp.dy() != std::floor(disp.dy()))
        return false;
    const double z = double(num) / den;
    // The scaled image's edges, rounded to display pixels, within the area.
    const int x0 = std::max(0, qRound(-origem.x() * z));
    const int x1 = std::min(area.width(), qRound((img.width() - origem.x()) * z));
    const int y0 = std::max(0, qRound(-origem.y() * z));
    const int y1 = std::min(area.height(), qRound((img.height() - origem.y()) * z));
    if (x1 <= x0 || y1 <= y0) return true;
    const int w = x1 - x0;
    std::vector<int> colunas(static_cast<size_t>(w));
    // The column choice is the same for every row, so it is worked out once.
    for (int x = x0; x < x1; ++x) colunas[size_t(x - x0)] = PixelFonte(x, num, den, origem.x(), img.width());
    // A few rows at a time through a small strip, so no display-sized buffer is allocated.
    const int linhas = std::clamp(16384 / w, 1, y1 - y0);
    QImage faixa(w, linhas, QImage::Format_RGB32);
    int anterior = -1;
    for (int y = y0; y < y1; y += linhas) {
        const int n = std::min(linhas, y1 - y);
        for (int i = 0; i < n; ++i) {
            auto* out = reinterpret_cast<QRgb*>(faixa.scanLine(i));
            const int sy = PixelFonte(y + i, num, den, origem.y(), img.height());
            // When enlarged, neighbouring display rows show the same image row and are copied. The
            // first row of a strip has none above it, so it is always picked anew.
            if (sy == anterior && i > 0) {
                std::memcpy(out, faixa.constScanLine(i - 1), size_t(w) * sizeof(QRgb));
                continue;
            }
            anterior = sy;
            const uchar* in = img.constScanLine(sy);
            for (size_t k = 0; k < colunas.size(); ++k) out[k] = tab[in[colunas[k]]];
        }
        // The last strip may be shorter, and rows below n still hold the strip before, so only n
        // rows are drawn.
        p.drawImage(QPoint(x0, y), faixa, QRect(0, 0, w, n));
    }
    return true;
}

void Picbuf::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), BackColor);
    if (img_.isNull()) return;
    if (AutoScale) {
        // Fitted to the widget from its top left; zoom and origin are not used in this mode.
        const QSize s = img_.size().scaled(size(), Qt::KeepAspectRatio);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRect(QPoint(0, 0), s), img_);
        return;
    }
    const bool escala = ZoomDen > 0 && ZoomNum > 0;
    // Grey and palette pictures: only the shown pixels are picked.
    if (PintarEscalada(p, img_, escala ? ZoomNum : 1, escala ? ZoomDen : 1, DisplayOrigin, size())) return;
    const double z = escala ? double(ZoomNum) / ZoomDen : 1.0;
    // Scaled before the offset, so DisplayOrigin is counted in image pixels, as PintarEscalada
    // counts it.
    p.scale(z, z);
    p.drawImage(QPointF(-DisplayOrigin.x(), -DisplayOrigin.y()), img_);
}

// --- ImagemEdit ------------------------------------------------------------------------

bool ImagemEdit::Carregar(const QString& caminho) {
    QImage img;
    const bool ok = LerImagemArquivo(caminho, img);
    // As in Picbuf::Load, a failed read leaves no picture.
    img_ = img;
    return ok;
}

int ImagemEdit::Profundidade() const {
    if (img_.isNull()) return 0;
    if (img_.format() == QImage::Format_RGB32 || img_.format() == QImage::Format_RGB888) return 24;
    return img_.depth();
}

void ImagemEdit::Converter24() {
    // RGB32 is the format Profundidade reports as 24. Painting needs it too, since a palette image
    // cannot be drawn on; any alpha is dropped.
    if (!img_.isNull()) img_ = img_.convertToFormat(QImage::Format_RGB32);
}

void ImagemEdit::CriarBranca(int largura, int altura, int bits) {
    if (largura <= 0 || altura <= 0 || largura > kMaxLadoImagem || altura > kMaxLadoImagem) {
        img_ = QImage();
        return;
    }
    img_ = QImage(largura, altura, QImage::Format_RGB32);
    img_.fill(Qt::white);
    if (bits <= 8) img_ = img_.convertToFormat(QImage::Format_Indexed8);
}

void ImagemEdit::PreencherRet(int x, int y, int largura, int altura, const QColor& cor) {
    if (img_.isNull()) return;
    Converter24();
    QPainter p(&img_);
    p.fillRect(QRect(x, y, largura, altura), cor);
}

void ImagemEdit::Mesclar(const ImagemEdit& outra, int x, int y, int pct) {
    if (img_.isNull() || outra.img_.isNull()) return;
    pct = std::clamp(pct, 0, 100);
    // Nothing to blend, so the picture also keeps its format.
    if (pct == 0) return;
    Converter24();
    QPainter p(&img_);
    p.setOpacity(pct / 100.0);
    // Alpha is dropped from the other picture so that pct alone sets the mix: at 25, a level of
    // 200 over 100 gives 125.
    p.drawImage(QPoint(x, y), outra.img_.convertToFormat(QImage::Format_RGB32));
}

bool ImagemEdit::Cortar(int x, int y, int largura, int altura) {
    if (img_.isNull() || largura <= 0 || altura <= 0) return false;
    const QRect r = QRect(x, y, largura, altura);
    // The cut must lie wholly inside: in a picture 100 wide, 50 columns from 60 are refused, where
    // copy would have padded the missing part.
    if (!img_.rect().contains(r)) return false;
    img_ = img_.copy(r);
    return true;
}

void ImagemEdit::Brilho(int valor) { img_ = AjustarBrilhoContraste(img_, valor, 0); }

void ImagemEdit::Contraste(int valor) { img_ = AjustarBrilhoContraste(img_, 0, valor); }

void ImagemEdit::Negativo() {
    if (!img_.isNull()) InverterCores(img_);
}

bool ImagemEdit::Redimensionar(int largura, int altura) {
    if (img_.isNull() || largura <= 0 || altura <= 0 || largura > kMaxLadoImagem || altura > kMaxLadoImagem)
        return false;
    img_ = img_.scaled(largura, altura, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return true;
}

bool ImagemEdit::Girar(double graus) {
    if (img_.isNull()) return false;
    // The corners a slanted turn uncovers are white here, where Picbuf uses its BackColor.
    QImage girada = GirarImagem(img_, graus, Qt::white);
    if (girada.isNull()) return false;
    img_ = std::move(girada);
    return true;
}

bool ImagemEdit::Salvar(const QString& caminho, int formato, int qualidade) const {
    if (img_.isNull()) return false;
    // formato alone decides, not the name's extension: 4 is JPEG at the given quality, anything
    // else BMP. The copy passed on is RGB32, so a palette is not kept in the file.
    return GravarImagem(caminho, img_.convertToFormat(QImage::Format_RGB32), formato == 4 ? "JPEG" : "BMP",
                        formato == 4 ? qualidade : -1) == 0;
}

}  // namespace lumeno
