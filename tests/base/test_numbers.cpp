/*
 * Pins down how numbers are stepped, rounded, clamped, parsed and formatted, mostly through tables
 * of input and expected result. Parsing and formatting read the decimal and thousands signs from
 * two globals, so tests that set them run under a fixture that restores them afterwards. Three
 * rounding rules live side by side: conversions take halves to the even number, formatting takes
 * them away from zero, and step rounding takes them to the lower multiple.
 */
#include <gtest/gtest.h>

#include "base/globals.h"
#include "base/numbers.h"

using namespace lumeno;

namespace {
// Regional number signs for one test, put back afterwards.
class Separadores : public ::testing::Test {
protected:
    // Writes the globals themselves, so the signs hold for later calls until they are set again.
    void Usar(const QString& dec, const QString& mil) {
        SepDecimal = dec;
        SepMilhar = mil;
    }
    void TearDown() override { Usar(dec0_, mil0_); }

private:
    // Read while the fixture is built, before the test body can call Usar; taken any later,
    // TearDown would put back the test's own signs.
    QString dec0_ = SepDecimal, mil0_ = SepMilhar;
};
// Indexes count from 1: the one after 3 of 3 is 1, not 0.
TEST(ProxIndice, StepsCyclically) {
    EXPECT_EQ(ProxIndice(1, 3), 2);
    EXPECT_EQ(ProxIndice(3, 3), 1);
}

}  // namespace

TEST(StepRounding, DirectionAndTheConstant) {
    struct Caso {
        float v, passo;
        int16_t dir;
        float esperado;
    };
    // With dir 0 the nearest multiple wins and a half goes to the lower one: 7.5 gives 5, -7.5
    // gives -10. A positive dir rounds up and a negative one down, whatever its size. An excess as
    // tiny as 1e-7 does not count as a step, so it gives 0 rather than 1.
    const Caso casos[] = {
        {7.5f, 5, 0, 5},     {7.6f, 5, 0, 10},   {10, 5, 1, 10},        {10.1f, 5, 1, 15},
        {-7, 5, -1, -10},    {12, 5, -1, 10},    {2.5f, 5, 0, 0},       {-7.5f, 5, 0, -10},
        {0.26f, 0.5f, 0, .5f}, {3, 1, 7, 3},     {12, 5, -9, 10},       {1e-7f, 1, 1, 0},
    };
    for (const Caso& c : casos)
        EXPECT_FLOAT_EQ(ArredPasso(c.v, c.passo, c.dir), c.esperado) << c.v << " " << c.passo << " " << c.dir;
    EXPECT_EQ(ArredPasso(7.3f, 0, 0), 7.3f) << "a step of 0 gives the value back";
}

TEST(LargerSmaller, ClampingLetsTheHighBoundWin) {
    // The bounds are crossed here, low 50 and high 10: the result is 10, so the high bound must be
    // applied last.
    EXPECT_EQ(LimInt(1, 50, 10), 10);
    EXPECT_EQ(LimInt(20, 5, 10), 10);
    EXPECT_EQ(LimInt(3, 5, 10), 5);
    EXPECT_EQ(LimLng(7, 5, 10), 7);
    EXPECT_FLOAT_EQ(LimSng(0.5f, 1.0f, 2.0f), 1.0f);
    EXPECT_EQ(MaxInt(-1, 2), 2);
    EXPECT_EQ(MinLng(-1, 2), -1);
    EXPECT_EQ(SinalLogico(-1), 1);
    EXPECT_EQ(SinalLogico(0), -1);
}

TEST_F(Separadores, TypedTextUnderCommaDecimal) {
    Usar(",", ".");
    struct Caso {
        const char* txt;
        int16_t i;
        double d;
    };
    // ValInt rounds halves to even and answers 0 when the rounded value leaves 16 bits: "32767,5"
    // becomes 32768, hence 0. Thousands signs count only between proper groups of three, so
    // "1.234.567" is read while "12.34" and "1234.567" give 0. One stray character, as in "3x",
    // voids the whole text.
    const Caso casos[] = {
        {"2,5", 2, 2.5},    {"3,5", 4, 3.5},          {"-2,5", -2, -2.5},     {"40000", 0, 40000},
        {"abc", 0, 0},      {"", 0, 0},               {"1.234,5", 1234, 1234.5}, {"  7  ", 7, 7},
        {",5", 0, 0.5},     {"5,", 5, 5},             {"1.234.567", 0, 1234567}, {"+3", 3, 3},
        {"2.5", 0, 0},      {"12.34", 0, 0},          {"1e3", 1000, 1000},    {"1,5E-1", 0, 0.15},
        {"-", 0, 0},        {",", 0, 0},              {"3x", 0, 0},           {"32767,5", 0, 32767.5},
        {"1234.567", 0, 0}, {"-32768", -32768, -32768},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(ValInt(c.txt), c.i) << c.txt;
        EXPECT_DOUBLE_EQ(ValDbl(c.txt), c.d) << c.txt;
    }
    EXPECT_FLOAT_EQ(ValSng("0,1"), 0.1f);
    // 1e300 fits a double but not a float; the answer is 0, not infinity.
    EXPECT_EQ(ValSng("1e300"), 0.0f) << "out of a Single's range";
    EXPECT_EQ(ValDbl("1e999"), 0.0);
}

TEST_F(Separadores, TypedTextUnderPointDecimal) {
    Usar(".", ",");
    EXPECT_DOUBLE_EQ(ValDbl("1,234.5"), 1234.5);
    EXPECT_EQ(ValInt("2.5"), 2);
    // The comma is now the thousands sign, and a single digit after it is no group.
    EXPECT_EQ(ValDbl("2,5"), 0.0);
}

TEST(RuntimeRounding, HalvesToEvenForConversions) {
    struct Caso {
        double v;
        int16_t i;
    };
    // Out of range, CInt stops at the nearest limit (40000 gives 32767), where ValInt gives 0.
    const Caso casos[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
                          {2.4999, 2}, {-0.6, -1}, {40000, 32767}, {-40000, -32768}};
    for (const Caso& c : casos) EXPECT_EQ(CInt(c.v), c.i) << c.v;
    EXPECT_EQ(CLng(2.5), 2);
    EXPECT_EQ(CLng(70000.5), 70000);
    EXPECT_EQ(CLng(70001.5), 70002);
    // Int goes down and Fix goes towards zero, so they part only on negative fractions.
    EXPECT_EQ(Int(-1.5), -2);
    EXPECT_EQ(Fix(-1.5), -1);
    EXPECT_EQ(Int(1.5), 1);
    EXPECT_EQ(Fix(1.5), 1);
}

TEST(RuntimeRounding, FormatRoundsHalvesAwayFromZero) {
    struct Caso {
        double v;
        int casas;
        const char* txt;
    };
    // The double nearest 1.005 lies just below it, so "1.01" needs rounding by the decimal digits,
    // not the raw binary value. A negative that rounds to zero loses its minus sign.
    const Caso casos[] = {{2.5, 0, "3"},      {-2.5, 0, "-3"},   {0.125, 2, "0.13"}, {1.005, 2, "1.01"},
                          {-0.125, 2, "-0.13"}, {0.001, 2, "0.00"}, {-0.001, 2, "0.00"}, {3.5, 0, "4"},
                          {1234.5678, 3, "1234.568"}};
    for (const Caso& c : casos) EXPECT_EQ(FormatNum(c.v, c.casas), c.txt) << c.v;
}

TEST_F(Separadores, FormatPicturesUseTheRegionalSigns) {
    Usar(",", ".");
    EXPECT_EQ(Format(0.125, "0.00"), "0,13");
    EXPECT_EQ(Format(42, "00000"), "00042");
    // In the picture the point is the decimal mark and the comma the grouping, whatever the
    // regional signs; those appear only in the result.
    EXPECT_EQ(Format(1234567.891, "#,##0.00"), "1.234.567,89");
    EXPECT_EQ(Format(-2.5, "0"), "-3");
    // A # prints no padding zero, so even the zero before the decimal sign goes.
    EXPECT_EQ(Format(0.5, "#.##"), ",5");
    EXPECT_EQ(Format(1.5, "0.0#"), "1,5");
    EXPECT_EQ(Format(12.5, "R$ 0.00"), "R$ 12,50");
    Usar(".", ",");
    EXPECT_EQ(Format(0.125, "0.00"), "0.13");
    EXPECT_EQ(Format(1234.5, "#,##0.0"), "1,234.5");
}

TEST_F(Separadores, LeadingNumberIgnoresTheRegionalSigns) {
    Usar(",", ".");
    // Reads the number at the start and stops at the first character that cannot continue it.
    // Blanks are skipped even between digits ("1 2" is 12), and only the point is a decimal sign:
    // "1,5" stops at 1 although the comma is the regional one.
    const struct {
        const char* txt;
        double v;
    } casos[] = {{"20s", 20}, {"LOGO", 0}, {"", 0}, {"  -1.5x", -1.5}, {"1 2", 12}, {"1.2.3", 1.2}, {"1,5", 1}};
    for (const auto& c : casos) EXPECT_DOUBLE_EQ(ValVB(c.txt), c.v) << c.txt;
}
