/*
 * Checks that CompNome gives the expected order for hand-picked pairs, that the byte keys from
 * ChaveNome order the same way, and that sorting with it does not depend on the Qt or C locale.
 * The last two tests work on generated lists of 200 names.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <clocale>
#include <random>

#include "base/text.h"
#include "register/data/name_compare.h"

using namespace lumeno;

namespace {

// Some generated names with accents, namesakes, blanks and digits.
QStringList NomesGerados(int n) {
    const char* nomes[] = {"José", "JOSE", "João", "Joao", "Maria", "MARIA", "Ana", "Ana Maria", "Anabela",
                           "Álvaro", "Alvaro", "Zélia", "Conceição", "Conceicao", "Ângela", "Angela",
                           "Ítalo", "Otávio", "Úrsula", "Bruno", "Çedilha", "Ana-Lúcia", "3M", "Éder"};
    const char* sobren[] = {"Silva", "Souza", "Souza Neto", "Conceição", "Araújo", "D'Ávila", "Lima", ""};
    // The fixed seed gives the same list run after run. With 24 first names and 8 surnames there
    // are at most 192 different results, so 200 draws must hold repeats.
    std::mt19937 g(7);
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << (U(nomes[g() % std::size(nomes)]) + " " + U(sobren[g() % std::size(sobren)])).trimmed();
    return out;
}
}  // namespace

TEST(NameCompare, CaseAndAccentsFoldAtTheFirstLevel) {
    struct Caso { const char* a; const char* b; int esperado; };
    // JOSE < JOSÉ because the accent breaks a tie, yet JOSÉ < JOSEFA because the letters count
    // first. After ANA the order is blank, hyphen, digit: ANA B, ANA-B, ANA1.
    const Caso casos[] = {
        {"maria", "MARIA", 0},          {"álvaro", "ÁLVARO", 0},      {"ANA ", "ANA", 0},
        {"ANA", "ANA MARIA", -1},       {"ANA MARIA", "ANABELA", -1}, {"ÁLVARO", "BRUNO", -1},
        {"BRUNO", "ZÉLIA", -1},         {"JOSE", "JOSÉ", -1},         {"JOSÉ", "JOSEFA", -1},
        {"CONCEIÇÃO", "CONCEICAOZ", -1}, {"1ANA", "ANA", -1},         {"ANA 2", "ANA B", -1},
        {"ANA-B", "ANA B", 1},          {"ANA-B", "ANA1", -1},        {"", "A", -1},
        {"", "   ", 0},                 {"ÇA", "CA", 1},              {"ça", "ÇA", 0},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(CompNome(U(c.a), U(c.b)), c.esperado) << c.a << " vs " << c.b;
        EXPECT_EQ(CompNome(U(c.b), U(c.a)), -c.esperado) << c.b << " vs " << c.a;
    }
}

TEST(NameCompare, ByteKeyOrdersAsTheComparison) {
    const QStringList nomes = NomesGerados(200);
    for (const QString& a : nomes)
        for (int j = 0; j < 40; ++j) {
            const QString& b = nomes[j];
            const int c = CompNome(a, b);
            const QByteArray ka = ChaveNome(a), kb = ChaveNome(b);
            // Two one-way tests turn the key order into the -1, 0, 1 of CompNome, so equal names
            // must also have equal keys.
            const int k = ka < kb ? -1 : (kb < ka ? 1 : 0);
            ASSERT_EQ(c, k) << a.toStdString() << " vs " << b.toStdString();
        }
}

TEST(NameCompare, SortIsTheSameWhateverTheLocale) {
    QStringList nomes = NomesGerados(200);
    auto ordenar = [](QStringList l, uint32_t semente) {
        std::shuffle(l.begin(), l.end(), std::mt19937(semente));
        std::stable_sort(l.begin(), l.end(), [](const QString& a, const QString& b) {
            const int c = CompNome(a, b);
            return c != 0 ? c < 0 : a < b;  // exact tie-break only to compare whole lists
        });
        return l;
    };
    const QStringList ref = ordenar(nomes, 1);
    for (int i = 1; i < ref.size(); ++i) ASSERT_LE(CompNome(ref[i - 1], ref[i]), 0);

    const QLocale antes;
    for (const char* loc : {"tr_TR", "C", "de_DE", "pt_BR"}) {
        QLocale::setDefault(QLocale(loc));
        // setlocale returns null and changes nothing when the system lacks the locale; the Qt
        // default has still changed by then.
        std::setlocale(LC_ALL, loc);
        EXPECT_EQ(ordenar(nomes, 99), ref) << loc;
    }
    // Both locales are process-wide and would otherwise stay changed for later tests.
    QLocale::setDefault(antes);
    std::setlocale(LC_ALL, "C");
}
