// Twips to pixels, the mouse buttons, caption colours and frame titles, as every window reads them through the kit.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "kit/controls.h"

using namespace lumeno;

TEST(TwipsEmPixels, HalvesGoAwayFromZeroAtTheScaleGiven) {
    struct Caso {
        double twips, escala;
        int px;
    } casos[] = {{0, 15, 0},   {7, 15, 0},    {7.5, 15, 1},     {22.5, 15, 2}, {-7, 15, 0},
                 {-7.5, 15, -1}, {-22.5, 15, -2}, {11880, 15, 792}, {30, 7.5, 4},  {30, 0, 2}, {30, -3, 2}};
    for (const Caso& c : casos) EXPECT_EQ(Px(c.twips, c.escala), c.px) << c.twips << " at " << c.escala;
    EXPECT_EQ(Px(-7.5), -1) << "15 twips a pixel unless told";
}

TEST(BotoesMouse, LeftRightAndMiddleAddUp) {
    struct Caso {
        Qt::MouseButtons botoes;
        int vb;
    } casos[] = {{Qt::LeftButton, 1},
                 {Qt::RightButton, 2},
                 {Qt::MiddleButton, 4},
                 {Qt::LeftButton | Qt::RightButton, 3},
                 {Qt::LeftButton | Qt::MiddleButton | Qt::BackButton, 5},
                 {Qt::BackButton, 0},
                 {Qt::NoButton, 0}};
    for (const Caso& c : casos) EXPECT_EQ(BotaoVB(c.botoes), c.vb) << c.botoes.toInt();
}

namespace {
// Whether a control's picture holds the caption colour the window gave it: a pixel at most a
// few steps from it (the caption's solid strokes).
bool MostraCor(QWidget& w, const QColor& cor) {
    const QImage img = w.grab().toImage();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (std::abs(c.red() - cor.red()) + std::abs(c.green() - cor.green()) + std::abs(c.blue() - cor.blue()) < 24)
                return true;
        }
    return false;
}
}  // namespace

// A caption coloured by the window shows its colour while the control is enabled; disabled, the
// platform's disabled caption, also for a colour given while disabled; enabled again, its colour.
TEST(CorLegenda, DisabledControlsShowThePlatformsDisabledCaption) {
    Form f("FrmCor");
    f.resize(300, 200);
    auto* b = f.Novo<CommandButton>("Bt");
    b->SetCaption("Excluir");
    b->setGeometry(10, 10, 120, 30);
    auto* r = f.Novo<Frame>("Fr");
    r->SetCaption("Imagens");
    r->setGeometry(10, 50, 150, 60);
    auto* l = f.Novo<Label>("Lb");
    l->SetCaption("Aumentar");
    l->setGeometry(10, 120, 120, 24);
    QFont grossa = f.font();
    grossa.setPointSize(14);
    grossa.setBold(true);
    for (QWidget* w : std::initializer_list<QWidget*>{b, r, l}) w->setFont(grossa);
    f.show();
    const std::pair<Controle*, QWidget*> controles[] = {{b, b}, {r, r}, {l, l}};
    for (const auto& [c, w] : controles) {
        c->SetForeColor(0x0000FF);  // red
        EXPECT_TRUE(MostraCor(*w, Qt::red)) << w->objectName().toStdString();
        c->SetEnabled(false);
        EXPECT_FALSE(MostraCor(*w, Qt::red)) << w->objectName().toStdString();
        c->SetForeColor(0x00FF00);  // green, given while disabled
        EXPECT_FALSE(MostraCor(*w, Qt::green)) << w->objectName().toStdString();
        c->SetEnabled(true);
        EXPECT_TRUE(MostraCor(*w, Qt::green)) << w->objectName().toStdString();
    }
}

// A frame's title stands on its box's top line, inside the frame: the first row the box's edge
// runs across lies within the rows of the title's text.
TEST(TituloFrame, TheTitleStandsOnTheBoxsTopLine) {
    Form f("FrmFr");
    f.resize(220, 140);
    auto* r = f.Novo<Frame>("Fr");
    r->SetCaption("Imagens");
    r->setGeometry(10, 10, 160, 90);
    r->SetForeColor(0x800000);
    f.show();
    const QImage img = r->grab().toImage();
    const QColor fundo = img.pixelColor(img.width() / 2, img.height() / 2);
    const QColor tinta = CorVB(0x800000);
    int topoTinta = -1, fimTinta = -1, linhaCaixa = -1;
    for (int y = 0; y < img.height(); ++y) {
        int diferentes = 0;
        bool temTinta = false;
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            diferentes += c != fundo;
            temTinta = temTinta || std::abs(c.red() - tinta.red()) + std::abs(c.green() - tinta.green()) +
                                           std::abs(c.blue() - tinta.blue()) < 60;
        }
        if (temTinta) {
            if (topoTinta < 0) topoTinta = y;
            fimTinta = y;
        }
        if (linhaCaixa < 0 && diferentes * 2 > img.width()) linhaCaixa = y;
    }
    ASSERT_GE(topoTinta, 0);
    EXPECT_GE(linhaCaixa, topoTinta);
    EXPECT_LE(linhaCaixa, fimTinta);
}
