// The image window's display buffer picks the shown part of grey and palette pictures itself;
// what it shows must be what the painter draws when asked to scale the whole picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <iterator>
#include <utility>

#include "images/windows/FchImg2.h"
#include "platform/pictures/picbuf.h"

namespace lumeno::teste {
namespace {

// Pictures whose pixels tell their column (x) or their row (y), so a pixel picked one off
// shows.
enum class Eixo { X, Y };

QImage Cinza(int w, int h, Eixo e) {
    QImage img(w, h, QImage::Format_Grayscale8);
    for (int y = 0; y < h; ++y) {
        uchar* l = img.scanLine(y);
        for (int x = 0; x < w; ++x) l[x] = static_cast<uchar>(((e == Eixo::X ? x : y) * 37) % 256);
    }
    return img;
}

QImage Paleta(int w, int h, Eixo e, int alfa) {
    QImage img(w, h, QImage::Format_Indexed8);
    QList<QRgb> tab;
    for (int v = 0; v < 256; ++v) tab << qRgba(v, 255 - v, (v * 5) % 256, v == 7 ? alfa : 255);
    img.setColorTable(tab);
    for (int y = 0; y < h; ++y) {
        uchar* l = img.scanLine(y);
        for (int x = 0; x < w; ++x) l[x] = static_cast<uchar>(((e == Eixo::X ? x : y) * 37) % 256);
    }
    return img;
}

QImage Cores(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 16 + y / 256));
    return img;
}

// The whole picture scaled by the painter over the background.
QImage Referencia(const QImage& img, int num, int den, QPoint origem, QSize area, const QColor& fundo) {
    QImage r(area, QImage::Format_RGB32);
    QPainter p(&r);
    p.fillRect(r.rect(), fundo);
    const double z = double(num) / den;
    p.scale(z, z);
    p.drawImage(QPointF(-origem.x(), -origem.y()), img);
    p.end();
    return r;
}

QImage Mostrada(Picbuf& buf) { return buf.grab().toImage().convertToFormat(QImage::Format_RGB32); }

TEST(FchImg2Display, ShowsWhatThePainterDrawsAtEveryZoom) {
    struct Imagem {
        const char* nome;
        QImage img;
    };
    const Imagem imagens[] = {
        {"grey by column", Cinza(1237, 1111, Eixo::X)},
        {"grey by row", Cinza(1237, 1111, Eixo::Y)},
        {"palette by column", Paleta(977, 1301, Eixo::X, 255)},
        {"palette by row", Paleta(977, 1301, Eixo::Y, 255)},
    };
    const QPoint origens[] = {{0, 0}, {1, 3}, {7, 67}, {301, 200}, {1000, 999}, {-40, -13}};
    const QSize areas[] = {{300, 200}, {517, 359}};
    Picbuf buf;
    buf.BackColor = QColor(0x40, 0x40, 0x40);
    for (const Imagem& im : imagens) {
        buf.SetImagem(im.img);
        // Every factor the window's zoom slider gives, 0.1 to 3.0, each from one of the origins
        // in one of the areas in turn.
        for (int num = 1; num <= 30; ++num) {
            const QPoint o = origens[num % std::size(origens)];
            const QSize area = areas[(num / std::size(origens)) % std::size(areas)];
            buf.resize(area);
            buf.ZoomNum = num;
            buf.ZoomDen = 10;
            buf.DisplayOrigin = o;
            const QImage esperada = Referencia(im.img, num, 10, o, area, buf.BackColor);
            ASSERT_EQ(Mostrada(buf), esperada) << im.nome << " at " << num << "/10 from (" << o.x() << ", " << o.y()
                                               << ") in " << area.width() << " x " << area.height();
        }
    }
}

TEST(FchImg2Display, OtherScalesAndThePlainViewMatchToo) {
    struct Caso {
        int num, den;
        QPoint origem;
    };
    const Caso casos[] = {{1, 1, {0, 0}}, {1, 1, {13, 5}}, {2, 3, {5, 9}}, {7, 4, {100, 41}}, {3, 7, {0, 0}}};
    Picbuf buf;
    buf.resize(500, 300);
    for (const QImage& img : {Cinza(801, 613, Eixo::X), Cinza(801, 613, Eixo::Y)}) {
        buf.SetImagem(img);
        for (const Caso& c : casos) {
            buf.ZoomNum = c.num;
            buf.ZoomDen = c.den;
            buf.DisplayOrigin = c.origem;
            EXPECT_EQ(Mostrada(buf), Referencia(img, c.num, c.den, c.origem, {500, 300}, buf.BackColor))
                << c.num << "/" << c.den;
        }
    }
}

TEST(FchImg2Display, OnlyGreyAndOpaquePalettePicturesArePickedByTheBuffer) {
    struct Caso {
        const char* nome;
        QImage img;
        bool pelaBuffer;
    };
    const Caso casos[] = {
        {"grey", Cinza(200, 100, Eixo::X), true},
        {"opaque palette", Paleta(200, 100, Eixo::X, 255), true},
        {"palette with a clear colour", Paleta(200, 100, Eixo::X, 0), false},
        {"colour", Cores(200, 100), false},
        {"no picture", QImage(), false},
    };
    for (const Caso& c : casos) {
        QImage alvo(600, 400, QImage::Format_RGB32);
        alvo.fill(Qt::black);
        QPainter p(&alvo);
        EXPECT_EQ(PintarEscalada(p, c.img, 2, 10, {}, alvo.size()), c.pelaBuffer) << c.nome;
        p.end();
        // What it draws is the picture's part: at 0.2, 40 x 20 pixels at the corner.
        if (c.pelaBuffer) {
            EXPECT_EQ(alvo.pixel(39, 19), Referencia(c.img, 2, 10, {}, alvo.size(), Qt::black).pixel(39, 19)) << c.nome;
            EXPECT_EQ(alvo.pixel(40, 19), qRgb(0, 0, 0)) << c.nome;
            EXPECT_EQ(alvo.pixel(39, 20), qRgb(0, 0, 0)) << c.nome;
        } else {
            EXPECT_EQ(alvo.pixel(0, 0), qRgb(0, 0, 0)) << c.nome;
        }
    }
    // A device of twice the density, or a painter moved by half a pixel: the painter draws.
    QImage denso(600, 400, QImage::Format_RGB32);
    denso.setDevicePixelRatio(2);
    QPainter p(&denso);
    EXPECT_FALSE(PintarEscalada(p, Cinza(200, 100, Eixo::X), 2, 10, {}, {300, 200}));
    p.end();
    QImage alvo(600, 400, QImage::Format_RGB32);
    QPainter q(&alvo);
    q.translate(0.5, 0);
    EXPECT_FALSE(PintarEscalada(q, Cinza(200, 100, Eixo::X), 2, 10, {}, alvo.size()));
    q.translate(2.5, 1);
    EXPECT_TRUE(PintarEscalada(q, Cinza(200, 100, Eixo::X), 2, 10, {}, alvo.size()));
}

// The contrast and brightness sliders on an 8-bit picture give what they give on the same
// picture in 32-bit colour.
TEST(FchImg2Display, AdjustingAGreyOrPalettePictureMatchesItsColourCopy) {
    const QImage imagens[] = {Cinza(301, 203, Eixo::X), Paleta(301, 203, Eixo::Y, 255), Paleta(301, 203, Eixo::X, 90)};
    const std::pair<int, int> ajustes[] = {{0, 20}, {40, 0}, {-30, -50}, {100, 100}, {-100, 100}, {15, -100}};
    for (const QImage& img : imagens) {
        const QImage cores = img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        for (const auto& [brilho, contraste] : ajustes) {
            const QImage r = AjustarBrilhoContraste(img, brilho, contraste);
            EXPECT_EQ(r.format(), cores.format()) << img.format();
            EXPECT_EQ(r, AjustarBrilhoContraste(cores, brilho, contraste))
                << img.format() << " " << brilho << "/" << contraste;
        }
    }
}

}  // namespace
}  // namespace lumeno::teste
