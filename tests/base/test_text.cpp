/*
 * Pins the text helpers: numbers to text, fitting to a width, character replacement, splitting,
 * and searching or sorting arrays. The array helpers count from 1, so index 0 holds a value that
 * must be neither found nor moved, and a result of 0 means not found. Counts may exceed the array,
 * in which case the work stops at its end. The clearing functions differ: they treat index 0 like
 * the rest.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base/text.h"

using namespace lumeno;

namespace {
}  // namespace

TEST(NumbersAsText, WholeNumbersHaveNoLeadingBlank) {
    EXPECT_EQ(StrInt(0), "0");
    EXPECT_EQ(StrInt(-12), "-12");
    EXPECT_EQ(StrInt(32767), "32767");
    EXPECT_EQ(StrLng(-700000), "-700000");
}

// At most seven significant digits are kept, so 1234567 stays whole while 12345678 is rounded and
// moves to an exponent. Small values do the same: .001 is written out, 0.00001 becomes 1E-05.
TEST(NumbersAsText, SinglesUseThePointAndDropTheLeadingZero) {
    struct Caso {
        float v;
        const char* txt;
    };
    const Caso casos[] = {
        {0.5f, ".5"},          {-3.0f, "-3"},      {2.25f, "2.25"},     {-0.25f, "-.25"},
        {0.0f, "0"},           {0.1f, ".1"},       {100.0f, "100"},     {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},              {1e20f, "1E+20"},    {0.00001f, "1E-05"},
        {0.001f, ".001"},      {3.1415926f, "3.141593"},                {-1.5e-10f, "-1.5E-10"},
    };
    for (const Caso& c : casos) EXPECT_EQ(StrSng(c.v), c.txt) << c.v;
}

// A positive width keeps the left end and fills on the right; a negative one keeps the right end
// and fills on the left. Hence "abc" cut to 2 gives "ab", and to -2 gives "bc". The third argument
// is the character code of the filler, 48 being "0".
TEST(FittingText, WidthSignChoosesTheSide) {
    struct Caso {
        const char* txt;
        float largura;
        int16_t cod;
        const char* esperado;
    };
    const Caso casos[] = {
        {"abc", 5, 32, "abc  "}, {"abc", -5, 32, "  abc"}, {"abc", 2, 32, "ab"},
        {"abc", -2, 32, "bc"},   {"abc", 0, 32, ""},       {"7", -3, 48, "007"},
        {"", 3, 42, "***"},      {"abc", 3, 32, "abc"},    {"abc", -3, 32, "abc"},
        {"abc", 2.5f, 32, "ab"},  // the width rounds half to even
    };
    for (const Caso& c : casos)
        EXPECT_EQ(AjustTamCh(c.txt, c.largura, c.cod), c.esperado) << c.txt << " " << c.largura;
    EXPECT_EQ(AjustTam("abc", -5), "  abc");
    EXPECT_EQ(AjustTamCh("a", 3, 145), U("a‘‘")) << "fill codes are Windows-1252";
    EXPECT_EQ(AjustTamCh("a", 3, 300), "a  ") << "an impossible code fills with blanks";
}

// The left margin is half the free space, rounded, and the right side takes what remains. For "ab"
// in 7 the half is 2.5, which gives 2 blanks before and 3 after. Text that is too long loses its
// right end.
TEST(FittingText, CentringRoundsHalvesToEven) {
    EXPECT_EQ(CentrTxt("ab", 7), "  ab   ");
    EXPECT_EQ(CentrTxt("ab", 8), "   ab   ");
    EXPECT_EQ(CentrTxt("ab", 5), "  ab ");  // 1.5 goes to 2
    EXPECT_EQ(CentrTxt("a", 6), "  a   ");  // 2.5 goes to 2, the even one
    EXPECT_EQ(CentrTxt("abcdef", 4), "abcd");
    EXPECT_EQ(CentrTxt("", 4), "    ");
}

TEST(Characters, RemoveAndReplace) {
    EXPECT_EQ(TirarCar("111.444.777-35", "."), "111444777-35");
    EXPECT_EQ(RemoverCar("a-b-c", "-"), "abc");
    EXPECT_EQ(TirarCar("abc", ""), "abc");

    QString s = "a/b/c";
    // Just the first character of the replacement is used, so "-x" puts in "-".
    SubstCar(s, "/", "-x");
    EXPECT_EQ(s, "a-b-c");
    SubstCar(s, "-", "");
    EXPECT_EQ(s, "a-b-c") << "an empty replacement changes nothing";

    s = "aaab";
    // Each replacement can form a new match with the text before it: "aaab" becomes "aab", then
    // "ab", then "b".
    SubstStr(s, "ab", "b");
    EXPECT_EQ(s, "b") << "the search starts again from the beginning";
    s = "a.b";
    SubstStr(s, ".", "..");
    EXPECT_EQ(s, "a..b") << "a replacement holding the searched text ends";
    s = "abc";
    SubstStr(s, "", "x");
    EXPECT_EQ(s, "abc");
}

TEST(Characters, TrailingBlanksAndNuls) {
    // Built from a QChar, because a plain string literal would end at the NUL.
    const QString nul(QChar(0));
    struct Caso {
        QString txt, br, brNul;
    } casos[] = {
        {"  a b  ", "  a b", "  a b"},
        {"ab" + nul + " " + nul, "ab" + nul + " " + nul, "ab"},
        {"a " + nul + "b ", "a " + nul + "b", "a " + nul + "b"},
        {nul + " ", nul, ""},
        {"", "", ""},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(RTrimBr(c.txt), c.br) << c.txt.toStdString();
        EXPECT_EQ(RTrimBrNul(c.txt), c.brNul) << c.txt.toStdString();
    }
    EXPECT_EQ(TrimBr("  a b  "), "a b");
}

// The result is in capitals. The tilde of Ñ and the accent of Ý stay, while Ç becomes C.
TEST(Characters, AccentsGoAfterUpperCasing) {
    EXPECT_EQ(TirarAcentos(U("ação")), "ACAO");
    EXPECT_EQ(TirarAcentos(U("ñandú")), U("ÑANDU"));
    EXPECT_EQ(TirarAcentos(U("àáâãä èéêë ìíîï òóôõö ùúûü ç ý")), U("AAAAA EEEE IIII OOOOO UUUU C Ý"));
    EXPECT_EQ(TirarAcentos(""), "");
}

TEST(Characters, CodesToText) {
    EXPECT_EQ(CodToStr("65 66 145"), U("AB‘"));
    EXPECT_EQ(CodToStr("65  66"), "AB") << "runs of blanks are one separator";
    EXPECT_EQ(CodToStr("64.6"), "A") << "codes are rounded";
    EXPECT_EQ(CodToStr("65 256 -1 x 66"), "AB") << "impossible codes are skipped";
    EXPECT_EQ(CodToStr(""), "");
    QString muitos;
    for (int i = 0; i < 300; ++i) muitos += "65 ";
    // The result stops at 256 characters, although 300 codes were given.
    EXPECT_EQ(CodToStr(muitos).size(), 256);
}

// A separator closes an element, so one at the end adds nothing: "a,b," has 2 elements and "," has
// 1, an empty one. Two separators in a row do enclose an empty element.
TEST(Splitting, CountsEveryElementAndStoresWhatFits) {
    struct Caso {
        const char* txt;
        int16_t n;
        std::vector<const char*> el;
    };
    const Caso casos[] = {
        {"a,b", 2, {"a", "b"}},  {"a,b,", 2, {"a", "b"}}, {"a,,b", 3, {"a", "", "b"}},
        {",", 1, {""}},          {"", 0, {}},             {"abc", 1, {"abc"}},
        {",a", 2, {"", "a"}},
    };
    for (const Caso& c : casos) {
        std::array<QString, 5> v;
        v.fill("old");
        int16_t count = -1;
        EXPECT_EQ(SepararStr(c.txt, ",", count, v), c.n) << c.txt;
        EXPECT_EQ(count, c.n);
        EXPECT_EQ(v[0], "old") << "index 0 is not used";
        for (size_t i = 0; i < c.el.size(); ++i) EXPECT_EQ(v[i + 1], c.el[i]) << c.txt << " " << i;
    }
    // The count returned is that of the text, 4, not of the 2 elements stored. A caller must not
    // use it as a bound for the array without comparing sizes.
    std::array<QString, 3> pequeno;  // holds elements 1 and 2
    int16_t count = 0;
    EXPECT_EQ(SepararStr("a,b,c,d", ",", count, pequeno), 4);
    EXPECT_EQ(pequeno[1], "a");
    EXPECT_EQ(pequeno[2], "b");

    EXPECT_EQ(EsqSep("abc;def;g", ";"), "abc");
    EXPECT_EQ(EsqSep("abc", ";"), "abc");
}

// The size of the second argument says how many elements to look at, and a negative sign makes the
// search ignore case. That is why "abc" finds " ABC " at 1 with -3 but goes on to "abc" at 2 with
// 3. Blanks at both ends are ignored on both sides.
TEST(ArraySearch, TrimmedExactOrUpperCased) {
    const std::array<QString, 4> v{"", " ABC ", "abc", "x"};
    const std::array<QString, 4> w{"", " ABC ", "x", "y"};
    EXPECT_EQ(LocStr("abc", -3, w), 1);
    EXPECT_EQ(LocStr("abc", 3, w), 0);
    EXPECT_EQ(LocStr("abc", 0, w), 0);
    EXPECT_EQ(LocStr("abc", -3, v), 1);
    EXPECT_EQ(LocStr("abc", 3, v), 2);
    EXPECT_EQ(LocStr(" ABC", 3, v), 1);
    EXPECT_EQ(LocStr("abc", 0, v), 0);
    EXPECT_EQ(LocStr("zzz", -3, v), 0);
    EXPECT_EQ(LocStr("x", 50, v), 3) << "the search stops at the array's end";
    EXPECT_EQ(LocStr("y", 50, v), 0);

    const std::array<QString, 3> u{"", " abc  ", "ABC"};
    EXPECT_EQ(LocStrU("abc", 2, u), 2) << "leading blanks count";
    EXPECT_EQ(LocStrU(" ABC", 2, u), 1);

    const std::array<int16_t, 4> n{7, 3, 7, 9};
    // The 7 at index 0 is passed over and the one at 2 is found.
    EXPECT_EQ(LocInt(7, 3, n), 2);
    // The 9 is at index 3, beyond the 2 elements searched.
    EXPECT_EQ(LocInt(9, 2, n), 0);

    std::vector<std::vector<QString>> m{{}, {"", "p", "q"}, {"", "r", " Q "}};
    // The second argument picks the row and the third works as in LocStr: row 2 needs the negative
    // sign to match " Q ".
    EXPECT_EQ(LocStrMtx("q", 2, -2, m), 2);
    EXPECT_EQ(LocStrMtx("q", 1, 2, m), 2);
}

TEST(ArraySort, StableCaseInsensitive) {
    std::array<QString, 5> v{"zero", "b", "A", "a", "B"};
    OrdenarStr(4, v);
    // "A" and "a" compare equal and keep their original order, as do "b" and "B".
    EXPECT_EQ(v, (std::array<QString, 5>{"zero", "A", "a", "b", "B"}));

    std::array<QString, 5> acentos{"", "f", U("é"), "e", "d"};
    OrdenarStr(4, acentos);
    // The order of "e" and its accented form is left open; just the letters around them are fixed.
    EXPECT_EQ(acentos[1], "d");
    EXPECT_EQ(acentos[4], "f") << "accented letters sort with their letter";

    std::array<QString, 3> poucos{"", "b", "a"};
    OrdenarStr(1, poucos);
    EXPECT_EQ(poucos[1], "b");
    OrdenarStr(0, poucos);
    EXPECT_EQ(poucos[2], "a");
    OrdenarStr(200, poucos);  // a count past the end sorts what exists
    EXPECT_EQ(poucos[1], "a");
}

TEST(ArrayClear, EveryElement) {
    std::array<QString, 3> s{"a", "b", "c"};
    LimparVetor(s);
    EXPECT_EQ(s, (std::array<QString, 3>{}));
    std::array<int32_t, 3> l{1, 2, 3};
    ZerarVetor(l);
    EXPECT_EQ(l, (std::array<int32_t, 3>{}));
    QString a = "x", b = "y";
    SwapStr(a, b);
    EXPECT_EQ(a + b, "yx");
}
