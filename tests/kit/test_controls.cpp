// Twips to pixels and the mouse buttons, as every window reads them through the kit.
#include <gtest/gtest.h>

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
