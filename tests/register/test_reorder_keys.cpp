// The rebuild's shortcuts against what they stand for: byte keys of stored CP1252 texts
// ordered by memcmp as CompNome orders the texts, and the sort by ranks leaving ties where
// the plain Shell sort with halving gaps leaves them.
#include <gtest/gtest.h>

#include <QByteArray>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "base/cp1252.h"
#include "register/data/name_compare.h"
#include "register/data/reorder.h"

using namespace lumeno;

namespace {

int Sinal(int v) { return (v > 0) - (v < 0); }

// memcmp of the two keys, each padded with zeros to one width.
int CompChaves(const QByteArray& a, const QByteArray& b) {
    char ka[3 * 64 + 1] = {}, kb[3 * 64 + 1] = {};
    ChaveNomeCp1252(a.constData(), static_cast<int>(a.size()), ka);
    ChaveNomeCp1252(b.constData(), static_cast<int>(b.size()), kb);
    return Sinal(std::memcmp(ka, kb, sizeof ka));
}

TEST(ReorderKeys, ByteKeysOrderAsCompNome) {
    // Pairs the comparator decides late: case, accents only, trailing blanks and NULs,
    // a prefix, blanks against punctuation and digits, ligatures, undefined bytes.
    const std::vector<std::pair<QByteArray, QByteArray>> pares = {
        {"MARIA", "maria"}, {"JOSE", "JOS\xC9"}, {"JOS\xC9", "JOSEFA"}, {"ANA  ", "ANA"},
        {QByteArray("ANA\0\0", 5), "ANA"}, {"ANA", "ANA MARIA"}, {"ANA MARIA", "ANABELA"},
        {"ANA-B", "ANA B"}, {"ANA-B", "ANA1"}, {"", "   "}, {"\xC7" "A", "CA"}, {"\xE7" "a", "\xC7" "A"},
        {"\xC6" "SOP", "AESOP"}, {"\xC1" "LVARO", "\xC0" "LVARO"}, {"\x81", "\x8D"}, {"\x01" "A", " A"},
        {"1ANA", "ANA"}, {"ANA 2", "ANA B"}, {"\xAA", "A"}, {"\xDF", "SS"}, {"O\xD8", "OO"},
        {QByteArray("A\0B", 3), "A B"}, {"\xA0" "A", " A"},
    };
    for (const auto& [a, b] : pares) {
        EXPECT_EQ(CompChaves(a, b), CompNome(FromCp1252(a), FromCp1252(b))) << a.toHex().constData() << " "
                                                                              << b.toHex().constData();
        EXPECT_EQ(CompChaves(b, a), CompNome(FromCp1252(b), FromCp1252(a)));
    }
    // Random texts over every byte, and over a small alphabet so that ties and shared
    // prefixes are common.
    std::mt19937 g(11);
    const QByteArray pequeno("aAeE \xC1\xE1\xC9\xE9-1");
    for (int i = 0; i < 20000; ++i) {
        QByteArray a, b;
        const bool todos = i % 2 == 0;
        const int na = static_cast<int>(g() % 8), nb = static_cast<int>(g() % 8);
        for (int k = 0; k < na; ++k) a += todos ? static_cast<char>(g() % 256) : pequeno[g() % pequeno.size()];
        for (int k = 0; k < nb; ++k) b += todos ? static_cast<char>(g() % 256) : pequeno[g() % pequeno.size()];
        ASSERT_EQ(CompChaves(a, b), CompNome(FromCp1252(a), FromCp1252(b)))
            << a.toHex().constData() << " " << b.toHex().constData();
    }
}

TEST(ReorderKeys, ShortKeysOrderAsTheFullOnes) {
    // The short key keeps the order and the ties of ChaveNomeCp1252's: every pair of single
    // bytes (first-level ranks, second levels, trailing blanks and NULs), then texts of the
    // index key's width that share long prefixes.
    auto curta = [](const QByteArray& a, char* d) {
        std::memset(d, 0, 2 * 64 + 1);
        ChaveCurtaCp1252(a.constData(), static_cast<int>(a.size()), d);
    };
    auto cheia = [](const QByteArray& a, char* d) {
        std::memset(d, 0, 3 * 64 + 1);
        ChaveNomeCp1252(a.constData(), static_cast<int>(a.size()), d);
    };
    auto confere = [&](const QByteArray& a, const QByteArray& b) {
        char ca[2 * 64 + 1], cb[2 * 64 + 1], fa[3 * 64 + 1], fb[3 * 64 + 1];
        curta(a, ca);
        curta(b, cb);
        cheia(a, fa);
        cheia(b, fb);
        return Sinal(std::memcmp(ca, cb, sizeof ca)) == Sinal(std::memcmp(fa, fb, sizeof fa));
    };
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 256; ++y) {
            const QByteArray a(1, static_cast<char>(x)), b(1, static_cast<char>(y));
            ASSERT_TRUE(confere(a, b)) << x << " " << y;
            ASSERT_TRUE(confere("M" + a + "A", "M" + b + "A")) << x << " " << y;
            // A key ending where the other goes on: its second levels meet the other's firsts.
            ASSERT_TRUE(confere("M" + a, "M" + a + b + b + b + "A")) << x << " " << y;
        }
    std::mt19937 g(23);
    const QByteArray pequeno("aAoO \xC1\xE1\xD3\xF3-1\0", 13);
    for (int i = 0; i < 20000; ++i) {
        QByteArray a = "MARIA APARECIDA DOS SANTOS", b = a;
        const int na = static_cast<int>(g() % 34), nb = static_cast<int>(g() % 34);
        for (int k = 0; k < na; ++k) a += i % 2 ? static_cast<char>(g() % 256) : pequeno[g() % pequeno.size()];
        for (int k = 0; k < nb; ++k) b += i % 2 ? static_cast<char>(g() % 256) : pequeno[g() % pequeno.size()];
        ASSERT_TRUE(confere(a, b)) << a.toHex().constData() << " " << b.toHex().constData();
    }
}

// The sort as the rebuild has always made it, written out plainly.
void ShellSortSimples(int32_t n, const std::vector<int32_t>& chave, std::vector<int32_t>& lista) {
    for (int32_t gap = n / 2; gap > 0; gap /= 2)
        for (int32_t i = 1; i <= n - gap; ++i)
            for (int32_t j = i; j >= 1 && chave[lista[j]] > chave[lista[j + gap]]; j -= gap)
                std::swap(lista[j], lista[j + gap]);
}

TEST(ReorderKeys, RankSortLeavesTiesWhereTheShellSortDoes) {
    std::mt19937 g(5);
    struct Caso {
        int32_t n;
        uint32_t valores;  // distinct keys drawn from
    };
    const Caso casos[] = {{2, 1}, {3, 2}, {7, 3}, {64, 1000000}, {100, 5}, {1000, 40}, {5000, 4999}, {20000, 3}};
    for (const Caso& c : casos) {
        std::vector<int32_t> chave(static_cast<size_t>(c.n) + 1), a(static_cast<size_t>(c.n) + 1);
        for (int32_t s = 1; s <= c.n; ++s) chave[s] = static_cast<int32_t>(g() % c.valores);
        for (int32_t i = 0; i <= c.n; ++i) a[i] = i;
        // Slots in a shuffled order, as blocked and active lists come out of the register.
        std::shuffle(a.begin() + 1, a.end(), g);
        std::vector<int32_t> b = a;
        ShellSortSimples(c.n, chave, a);
        OrdenarIndNr(nullptr, c.n, chave, b);
        EXPECT_EQ(a, b) << "n " << c.n << ", " << c.valores << " values";
    }
}

}  // namespace
