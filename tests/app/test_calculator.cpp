// The calculator: key sequences on the state machine and on the real window.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/UtlCal.h"
#include "base/globals.h"
#include "kit/modal.h"

using namespace lumeno;

namespace {

// Feeds a key string one character at a time to a fresh CalcMaquina and returns its final display,
// so no state passes from one sequence to the next. The table tests use it to fix the arithmetic
// and the number format; the last test repeats part of this on the real UtlCal window with key
// events and button clicks. The fixture sets SepDecimal to a comma beforehand, because the
// expected displays are written with it.
QString Digitar(const QString& teclas) {
    CalcMaquina c;
    for (QChar ch : teclas) c.Tecla(ch);
    return c.Display();
}

struct Calculadora : ::testing::Test {
    void SetUp() override {
        SepDecimal = ",";
        ModalTeste::Limpar();
    }
};

}  // namespace

// Operators apply from left to right without precedence: 2+3X4 is 5 * 4 = 20. After + or - a
// percent is taken of the left operand, so 200+10% is 200 + 20 = 220; after X it divides by 100,
// and 50÷200% is 50 / 200 * 100 = 25. E drops only the number being typed, so 9+8E1= gives 10,
// while C also drops the pending sum, so 9+8c1= gives 1.
TEST_F(Calculadora, KeySequences) {
    struct Caso {
        const char* teclas;
        const char* display;
    } casos[] = {
        {"2+3X4=", "20"},
        {"2+3*4=", "20"},
        {"200+10%", "220"},
        {"200-10%", "180"},
        {"200X10%", "20"},
        {"50÷200%", "25"},
        {"50/200%", "25"},
        {"5÷0=", "Erro "},
        {"5÷0=+3=", "3"},
        {"1÷4=", ",25"},
        {"1÷3=", ",333333333333333"},
        {"2÷3=", ",666666666666667"},
        {"12345678901234567", "1234567890123456"},
        {",,5", ",5"},
        {"0.5", ",5"},
        {"007", "7"},
        {"2+3=4", "4"},
        {"2+3=X10=", "50"},
        {"9C", "0"},
        {"9+8E", "0"},
        {"9+8E1=", "10"},
        {"9+8c1=", "1"},
        {"3-5=", "-2"},
        {"99999999X99999999=", "9,9999998E+15"},
        {"1÷100000=", "1E-05"},
        {"1÷10000=", ",0001"},
        {"200+10%+10=", "230"},
        {"1,5+1,5=", "3"},
    };
    // Entry stops at 16 digits, and a second decimal separator is ignored. The error text ends in
    // a space and counts as 0 for the next operator.
    for (const Caso& c : casos) EXPECT_EQ(Digitar(QString::fromUtf8(c.teclas)), QString::fromUtf8(c.display)) << c.teclas;
}

TEST_F(Calculadora, PercentStaysOnUntilEquals) {
    // 100 + 10 % gives 110; "X 50" is then still a percent: 110 * 50 / 100.
    EXPECT_EQ(Digitar("100+10%X50="), "5500");
    // The + leaves the percent on and gives 55, while = gives the plain product, 110 * 50 = 5500.
    EXPECT_EQ(Digitar("100+10%X50+"), "55");
}

TEST_F(Calculadora, UnknownCharactersAreRefused) {
    CalcMaquina c;
    EXPECT_FALSE(c.Tecla('a'));
    EXPECT_FALSE(c.Tecla(' '));
    EXPECT_TRUE(c.Tecla('x'));
    EXPECT_EQ(c.Display(), "0");
}

TEST_F(Calculadora, GeneralFormatRoundTrips) {
    for (double v : {1.0 / 3.0, 123456789012345.0, 1e15, 2.5e-7, -0.125, 1e300}) {
        const QString t = FmtGeralCalc(v);
        QString p = t;
        p.replace(',', '.');
        // The text holds at most 15 significant digits, so 1/3 cannot come back exactly; the
        // tolerance is relative to suit values from 2.5e-7 to 1e300.
        EXPECT_NEAR(p.toDouble(), v, std::abs(v) * 1e-14) << t.toStdString();
    }
    // 1e15 needs 16 digits and turns to exponent form; the 15-digit value below stays plain.
    EXPECT_EQ(FmtGeralCalc(1e15), "1E+15");
    EXPECT_EQ(FmtGeralCalc(123456789012345.0), "123456789012345");
}

TEST_F(Calculadora, WindowKeysAndButtons) {
    // The beep count is shared by all windows, so it starts from zero here.
    UtlCal::Bipes() = 0;
    QString depois, aposIgual, aposDigito, aposE, aposDel;
    int bipes = -1;
    bool soIgualTab = true;
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& w = static_cast<UtlCal&>(d);
        // Only the equals button, CntOper[6], may take focus by Tab.
        for (QPushButton* b : w.findChildren<QPushButton*>())
            if ((b->focusPolicy() & Qt::TabFocus) != (b == w.CntOper[6] ? Qt::TabFocus : 0)) soIgualTab = false;
        QTest::keyClicks(&w, "2+3X4");
        QTest::keyClick(&w, Qt::Key_Return);
        aposIgual = w.Displ->text();
        QTest::keyClicks(&w, "7");
        aposDigito = w.Displ->text();
        QTest::keyClicks(&w, "+8e");
        aposE = w.Displ->text();
        QTest::keyClicks(&w, "9");
        QTest::keyClick(&w, Qt::Key_Delete);
        aposDel = w.Displ->text();
        QTest::keyClicks(&w, "q!");
        // Read before the buttons are used: the two refused keys, q and !, must be the only beeps.
        bipes = UtlCal::Bipes();
        // Buttons do what their keys do.
        w.CntNum[49]->click();
        // CntNum is indexed by character code: 49 is "1", 46 the separator, 53 "5". With
        // CntOper[3] as multiply this enters 1,5 X 2 = 3, which also shows that Delete dropped the
        // pending 7+.
        w.CntNum[46]->click();
        w.CntNum[53]->click();
        w.CntOper[3]->click();
        w.CntNum[50]->click();
        w.CntOper[6]->click();
        depois = w.Displ->text();
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    UtlCal cal;
    EXPECT_EQ(cal.CntNum[46]->text(), ",");
    AbrirModal(cal);
    EXPECT_TRUE(soIgualTab);
    EXPECT_EQ(aposIgual, "20");
    EXPECT_EQ(aposDigito, "7");
    EXPECT_EQ(aposE, "0");
    EXPECT_EQ(aposDel, "0");
    EXPECT_EQ(bipes, 2);
    EXPECT_EQ(depois, "3");
    EXPECT_FALSE(cal.isVisible());
}
