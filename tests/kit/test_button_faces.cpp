#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>

#include "kit/button_faces.h"

using namespace lumeno;

namespace {

constexpr Figura kTodas[] = {
    Figura::AjustarJanela, Figura::Zoom, Figura::AumentarFator, Figura::DiminuirFator, Figura::AumentarPainel,
    Figura::DiminuirPainel,    Figura::Negativo, Figura::BrilhoMedio,     Figura::ContrasteMedio,
    Figura::MarcarPontos,  Figura::MarcarLinhas, Figura::PosicionarDente, Figura::Excluir, Figura::Recortar,
    Figura::Copiar,        Figura::Colar,   Figura::Seta,     Figura::Circulo,         Figura::Texto,
    Figura::Cota,          Figura::Regua,   Figura::Angulo,   Figura::Implante,        Figura::Poligonal,
    Figura::Cor};

QImage Imagem(const QIcon& i, QIcon::Mode modo = QIcon::Normal) {
    return i.pixmap(QSize(14, 14), 1.0, modo).toImage().convertToFormat(QImage::Format_ARGB32);
}

int Tinta(const QImage& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += qAlpha(img.pixel(x, y)) > 128;
    return n;
}

// At the smallest face a button has (an annotation kind's, 14 pixels), every picture has ink
// and no two are alike.
TEST(FigurasDeBotao, EveryPictureIsDrawnAndDiffersFromTheOthers) {
    std::vector<QImage> vistas;
    for (Figura f : kTodas) {
        const QImage img = Imagem(IconeFigura(f, QSize(14, 14)));
        ASSERT_EQ(img.size(), QSize(14, 14));
        EXPECT_GT(Tinta(img), 10) << static_cast<int>(f);
        for (size_t i = 0; i < vistas.size(); ++i) EXPECT_NE(img, vistas[i]) << static_cast<int>(f) << " " << i;
        vistas.push_back(img);
    }
}

// A colour swatch shows its colour, and a disabled one still shows it, fainter.
TEST(FigurasDeBotao, ASwatchKeepsItsColourWhenDisabled) {
    const QIcon i = IconeFigura(Figura::Cor, QSize(14, 14), Qt::red);
    const QColor ativo = Imagem(i).pixelColor(7, 7);
    const QColor apagado = Imagem(i, QIcon::Disabled).pixelColor(7, 7);
    EXPECT_EQ(ativo, QColor(Qt::red));
    EXPECT_EQ(apagado.red(), 255);
    EXPECT_EQ(apagado.green(), 0);
    EXPECT_GT(apagado.alpha(), 64);
    EXPECT_LT(apagado.alpha(), 255);
}

// The picture fills the button's face inside its border, square.
TEST(FigurasDeBotao, PutOnAButtonItFitsItsFace) {
    QPushButton b;
    b.resize(46, 36);
    PorFigura(b, Figura::MarcarPontos);
    EXPECT_FALSE(b.icon().isNull());
    EXPECT_EQ(b.iconSize(), QSize(30, 30));
    b.resize(17, 17);
    PorFigura(b, Figura::AjustarJanela);
    EXPECT_EQ(b.iconSize(), QSize(11, 11));
}

}  // namespace
