// Twips to pixels, the mouse buttons and the caption colours, as every window reads them through the kit.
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
