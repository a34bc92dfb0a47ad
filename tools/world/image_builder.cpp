/*
 * Makes synthetic radiographs and face photos from a size and a seed, and saves them as JPEG or
 * BMP. The two drawing functions shade an ellipse pixel by pixel with noise from Ruido, Jpeg
 * encodes the result, and the public functions check sizes and write files. An empty byte array
 * signals failure along this path.
 */
#include "image_builder.h"

#include <QBuffer>
#include <QImage>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace lumeno::mundo {

namespace {

// A small fixed generator (xorshift32): the same bytes on every platform and library.
struct Ruido {
    uint32_t s;
    // Xorshift never leaves the state 0, so a zero seed is swapped for a fixed one; otherwise
    // sinal would return -1 each time.
    explicit Ruido(uint32_t semente) : s(semente ? semente : 0x9E3779B9u) {}
    uint32_t proximo() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    // -1 .. 1
    double sinal() { return static_cast<double>(proximo() & 0xFFFF) / 32767.5 - 1.0; }
};

QImage DesenharRadiografia(int largura, int altura, uint32_t semente) {
    QImage img(largura, altura, QImage::Format_Grayscale8);
    if (img.isNull()) return img;
    // The placement takes the first five draws and each pixel one more, row by row. An added or
    // reordered draw changes the whole picture for a given seed.
    Ruido r(semente);
    // The skull sits a little off centre, its place and size drawn from the seed.
    const double cx = largura * (0.50 + 0.06 * r.sinal());
    const double cy = altura * (0.45 + 0.05 * r.sinal());
    const double rx = largura * (0.34 + 0.03 * r.sinal());
    const double ry = altura * (0.36 + 0.03 * r.sinal());
    const double base = 28.0 + 10.0 * r.sinal();
    for (int y = 0; y < altura; ++y) {
        uchar* linha = img.scanLine(y);
        const double dy = (y - cy) / ry;
        // The max keeps a picture one row high from dividing by zero.
        const double gradiente = base + 30.0 * y / std::max(1, altura - 1);
        for (int x = 0; x < largura; ++x) {
            const double dx = (x - cx) / rx;
            const double d = std::sqrt(dx * dx + dy * dy);
            double v = gradiente;
            if (d < 1.0) {
                // Bone: bright near the rim (the cortex), softer inside.
                const double borda = std::exp(-std::pow((1.0 - d) * 9.0, 2.0));
                // The bone adds about 110 at the centre and 71.5 + 70 = 141.5 at the rim; just
                // outside, the soft tissue adds 40.
                v += 110.0 * (1.0 - d * d * 0.35) + 70.0 * borda;
            } else {
                v += 40.0 * std::exp(-(d - 1.0) * 6.0);  // soft tissue fading outwards
            }
            v += 12.0 * r.sinal();
            // With these constants v stays between 6 and 222; the clamp protects the cast if they
            // change.
            linha[x] = static_cast<uchar>(std::clamp(v, 0.0, 255.0));
        }
    }
    return img;
}

QImage DesenharFoto(int largura, int altura, uint32_t semente) {
    QImage img(largura, altura, QImage::Format_RGB32);
    if (img.isNull()) return img;
    Ruido r(semente);
    const double cx = largura * (0.5 + 0.04 * r.sinal());
    const double cy = altura * (0.48 + 0.04 * r.sinal());
    const double rx = std::min(largura, altura) * 0.30;
    const double ry = rx * 1.3;
    // Gives 0.75 to 0.95, a factor on all three skin channels.
    const double pele = 0.85 + 0.1 * r.sinal();  // how light the skin is
    for (int y = 0; y < altura; ++y) {
        auto* linha = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < largura; ++x) {
            const double dx = (x - cx) / rx, dy = (y - cy) / ry;
            const double d = std::sqrt(dx * dx + dy * dy);
            double cr = 70 + 40.0 * y / altura, cg = 90 + 40.0 * y / altura, cb = 120 + 30.0 * y / altura;
            if (d < 1.0) {
                // Shades the face from 1 at the centre to 0.75 at the edge.
                const double luz = 1.0 - 0.25 * d * d;
                cr = 235 * pele * luz;
                cg = 190 * pele * luz;
                cb = 160 * pele * luz;
                if (dy < -0.55) cr = cg = cb = 50 * luz;  // hair
            }
            // One draw shared by the three channels, so the grain changes brightness rather than
            // colour.
            const double n = 6.0 * r.sinal();
            linha[x] = qRgb(static_cast<int>(std::clamp(cr + n, 0.0, 255.0)),
                            static_cast<int>(std::clamp(cg + n, 0.0, 255.0)),
                            static_cast<int>(std::clamp(cb + n, 0.0, 255.0)));
        }
    }
    return img;
}

QByteArray Jpeg(const QImage& img, int qualidade) {
    if (img.isNull()) return {};
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    // Bytes already encoded are dropped on failure, so callers need only test for empty.
    if (!img.save(&buf, "JPG", qualidade)) return {};
    return bytes;
}

}  // namespace

QByteArray FotoJpeg(int largura, int altura, uint32_t semente, int qualidade) {
    if (largura <= 0 || altura <= 0) return {};
    return Jpeg(DesenharFoto(largura, altura, semente), qualidade);
}

bool GravarComoBmp(const QString& caminho, const QByteArray& jpeg) {
    QImage img;
    // Decoding comes before the file is opened, so unreadable input leaves an existing file at
    // caminho untouched.
    if (!img.loadFromData(jpeg, "JPG")) return false;
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly)) return false;
    if (!img.save(&f, "BMP")) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

QByteArray RadiografiaJpeg(int largura, int altura, uint32_t semente, int qualidade) {
    if (largura <= 0 || altura <= 0) return {};
    return Jpeg(DesenharRadiografia(largura, altura, semente), qualidade);
}

bool GravarRadiografia(const QString& caminho, int largura, int altura, uint32_t semente) {
    const QByteArray bytes = RadiografiaJpeg(largura, altura, semente);
    if (bytes.isEmpty()) return false;
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly)) return false;
    // A short write is abandoned before commit, which keeps the previous file.
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

}  // namespace lumeno::mundo
