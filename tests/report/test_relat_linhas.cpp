// Report engine: column formats, fields, totals, titles and colours.
#include "fixture_relat.h"

#include <QtMath>

using namespace lumeno;

namespace {

// Most tests here send the report to the screen file (output 1) and check either the global Relat
// while it is open or the file read back by LerDoc after FecharRelat.
class RelatLinhas : public RelatFixture {};

}  // namespace

TEST_F(RelatLinhas, ColumnFormatsGiveWidthsMasksAndLineWidth) {
    struct Caso {
        QStringList formatos;
        QString sel;
        QList<int> larguras;
        int largRelat;
        int impressas;
    };
    // The line width is the sum of the printed columns plus two spaces between them. With P.P the
    // second column is left out: 6 + 2 + 10 = 18, though its own width of 4 is still kept. Dates
    // take 10 whatever width is given, and small letters are accepted.
    const Caso casos[] = {
        {{"A06", "A25", "A30", "N10.2", "N08.2"}, "", {6, 25, 30, 10, 8}, 87, 5},
        {{"D"}, "", {10}, 10, 1},
        {{"D08"}, "", {10}, 10, 1},
        {{"A110"}, "", {110}, 110, 1},
        {{"N5.2"}, "", {5}, 5, 1},
        {{"a06", "x04", "A10"}, "P.P", {6, 4, 10}, 18, 2},
    };
    for (const auto& c : casos) {
        Iniciar(1, c.formatos, c.sel);
        // The report's column arrays count from 1.
        for (int i = 0; i < c.larguras.size(); ++i) EXPECT_EQ(Relat.LargColuna[i + 1], c.larguras[i]) << i;
        EXPECT_EQ(LargRelat, c.largRelat) << c.formatos.join(",");
        EXPECT_EQ(Relat.QtdColImpr, c.impressas);
        FecharRelat();
    }
    Iniciar(1, {"A06", "A25", "A30", "N10.2", "N08.2"});
    // The mask is as long as the column: seven places, the point and two decimals make 10.
    EXPECT_EQ(Relat.MascColuna[4], "######0.00");
    EXPECT_EQ(Relat.MascColuna[5], "####0.00");
    FecharRelat();
    Iniciar(1, {"D"});
    // The column's format is itself rewritten with the width actually used.
    EXPECT_EQ(RelColunas[1], "D10");
    FecharRelat();
    Iniciar(1, {"N5.2"});
    // In this form the column gets five places and no decimals.
    EXPECT_EQ(Relat.MascColuna[1], "####0");
    FecharRelat();
}

TEST_F(RelatLinhas, FieldsAreFittedAndNumberColumnsAddUp) {
    Iniciar(1, {"A06", "N10.2"});
    struct Caso { int16_t col; QString valor; QString esperado; double total; };
    // The rows build on each other: a field for column 1 starts the line afresh, others are added
    // to it, and the total runs on. Each field is followed by two spaces. A negative column number
    // uses that column's format without adding to its total.
    const Caso casos[] = {
        {1, "ABCDEFGH", "ABCDEF  ", 0},
        {2, "1234.5", "ABCDEF     1234.50  ", 1234.5},
        {-2, "10", "ABCDEF     1234.50       10.00  ", 1234.5},
        {1, "AB", "AB      ", 1234.5},
        {2, "12345678.9", "AB      2345678.90  ", 12346913.4},   // keeps the last characters
        {2, "xyz", "AB      2345678.90         xyz  ", 12346913.4},  // not a number: as it is
    };
    for (const auto& c : casos) {
        InclCampo(c.col, c.valor);
        EXPECT_EQ(Relat.LinhaAtual, c.esperado) << c.valor;
        // The total takes the full value and not the characters that fit: 1234.5 + 12345678.9 =
        // 12346913.4, although the line shows 2345678.90.
        EXPECT_NEAR(Relat.TotalColuna[2], c.total, 1e-6) << c.valor;
    }
    FecharRelat();
}

TEST_F(RelatLinhas, RegionalDecimalCommaFormatsAndTotals) {
    // Set before the report starts, so that its number columns work with the comma from the
    // beginning.
    SepDecimal = ",";
    SepMilhar = ".";
    Iniciar(1, {"A06", "N10.2"});
    InclCampo(1, "");
    InclCampo(2, "1,5");
    InclCampo(1, "");
    InclCampo(2, "1234.5");   // the point form still reads as a number
    EXPECT_EQ(Relat.LinhaAtual, "           1234,50  ");
    // 1.5 + 1234.5: both ways of writing the decimals count in full.
    EXPECT_NEAR(Relat.TotalColuna[2], 1236.0, 1e-9);
    FecharRelat();
}

TEST_F(RelatLinhas, ScreenLinesCarryTheirColoursAndTotals) {
    Iniciar(1, {"A06", "N10.2"});
    InclLinhaTit("Titulo", "", "");
    InclCampo(1, "a");
    InclCampo(2, "1.5");
    ImprLinha("", "");
    InclCampo(1, "b");
    InclCampo(2, "2.25");
    ImprLinhaCor("Tit", "Ama");
    InclCampo(1, "c");
    InclCampo(2, "0");
    ImprLinha("Dad", "");
    ImprTotais("");
    ImprTotais("..");
    FecharRelat();
    const RelatDocLido d = LerDoc();
    // One title, three lines and two totals.
    ASSERT_EQ(d.linhas.size(), 6u);
    EXPECT_EQ(d.linhas[1].texto, "a             1.50");
    // An empty section name falls back to the colour of section 4.
    EXPECT_EQ(d.linhas[1].frente, Paleta16[Relat.CorSecao[4]]);
    EXPECT_EQ(d.linhas[2].fundo, 0xC0FFFF);
    EXPECT_EQ(d.linhas[3].fundo, 0xFFFFFF);   // a background lasts one line
    // 1.50 + 2.25 + 0 = 3.75. The word TOTAL fills the first column, and the sum stands under its
    // numbers.
    EXPECT_EQ(d.linhas[4].texto, "TOTAL         3.75");
    EXPECT_EQ(d.linhas[4].texto.mid(8), "      3.75");
    EXPECT_EQ(d.linhas[5].texto, "TOTAL             ");   // "." at 2 leaves column 2 blank
}

TEST_F(RelatLinhas, SectionAndBackgroundColours) {
    Iniciar(1, {"A10"});
    // Fixed here so that the expected colours don't depend on the configured ones.
    Relat.CorSecao = {0, 8, 11, 0, 0, 11, 5};
    struct Caso { QString secao; int32_t cor; };
    // A name made of digits is taken as the colour value itself. In these values red is the low
    // byte, so 0xFF is red.
    const Caso casos[] = {{"Cab", 0x8000}, {"Rod", 0xC0C000}, {"Box", 0}, {"Tot", 0xFF}, {"255", 255}};
    for (const auto& c : casos) EXPECT_EQ(CorCodSecao(c.secao), c.cor) << c.secao;
    const QStringList fundos = {"Rox", "Ama", "Cin", "Lar", "Azu", "Ver", "Bra"};
    const int32_t esperados[] = {0xFFC0FF, 0xC0FFFF, 0xE8E8E8, 0xC0E0FF, 0xFFFFC0, 0xC0FFC0, 0xFFFFFF};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(CorNomeFundo(fundos[i]), esperados[i]);
    // With two colours the names no longer matter: text turns black and backgrounds white.
    Relat.NumCoresSaida = 2;   // monochrome: black on white
    EXPECT_EQ(CorCodSecao("Tot"), 0);
    EXPECT_EQ(CorNomeFundo("Ama"), 0xFFFFFF);
    FecharRelat();
}

TEST_F(RelatLinhas, ScreenTitlesArePlacedInTheLine) {
    Iniciar(1, {"A20"});
    const QString longo(20, 'x');
    InclLinhaTit("esq", "meio", QString::fromUtf8("[NºPágina]"));
    InclLinhaTit("", longo, "");
    InclLinhaTit("", longo + "1234", "");
    FecharRelat();
    const RelatDocLido d = LerDoc();
    ASSERT_EQ(d.titulos, 3);
    // The centre text starts at (20 - 4) / 2 + 1 = 9. The page mark becomes "Pag: 1" before it is
    // aligned, so its 6 letters end at column 20.
    EXPECT_EQ(d.linhas[0].texto, "esq     meio  Pag: 1");
    EXPECT_EQ(d.linhas[0].frente, GetCorSecao(1));
    EXPECT_EQ(d.linhas[1].texto, longo);
    // A centre text of 24 letters is left out whole, not cut, and the title still takes its line.
    EXPECT_EQ(d.linhas[2].texto, QString(20, ' '));
}

// The centre text starts at (width - length) / 2 + 1 rounded as CInt rounds (halves to even),
// and is left out when that is below 1.
TEST_F(RelatLinhas, ScreenCentreTitleStartsAtHalfTheRoomPlusOneRounded) {
    struct Caso {
        QString centro;
        int inicio;  // 1-based; 0: left out
    };
    const QString x20(20, 'x');
    const std::vector<Caso> casos = {
        {"abc", 10},          // 17 / 2 + 1 = 9.5
        {"a", 10},            // 10.5
        {"abcde", 8},         // 8.5
        {"abcdefg", 8},       // 7.5
        {"abcd", 9},          // even: 9
        {x20, 1},             // as long as the line
        {x20 + "1", 0},       // one longer: 0.5 rounds to 0
        {x20 + "123", 0},     // -0.5
    };
    Iniciar(1, {"A20"});
    for (const Caso& c : casos) InclLinhaTit("", c.centro, "");
    FecharRelat();
    const RelatDocLido d = LerDoc();
    ASSERT_EQ(d.titulos, static_cast<int>(casos.size()));
    for (size_t i = 0; i < casos.size(); ++i) {
        const Caso& c = casos[i];
        QString esperado(20, ' ');
        // From a start counted from 1, the line has room for 21 - start letters; a text starting
        // at 1 may fill all 20.
        if (c.inicio >= 1) esperado.replace(c.inicio - 1, std::min<int>(c.centro.size(), 21 - c.inicio), c.centro.left(21 - c.inicio));
        EXPECT_EQ(d.linhas[i].texto, esperado) << c.centro.toStdString();
    }
}

TEST_F(RelatLinhas, ColumnTitlesReplaceTheCurrencyMark) {
    Iniciar(1, {"A08", "N10.2"});
    SetTitColunas("Nome,Valor R$$");
    FecharRelat();
    const RelatDocLido d = LerDoc();
    ASSERT_EQ(d.linhas.size(), 1u);
    // The doubled sign becomes a single one before the title is placed. A number column's title is
    // aligned to the right like its values, so "Valor R$" gets two spaces in front to fill 10.
    EXPECT_EQ(d.linhas[0].texto, "Nome        Valor R$");
    ASSERT_EQ(d.itens.size(), 2u);
    EXPECT_EQ(d.itens[1].first, "N10.2 ");
    // The item holds the title itself, padded to 20 and not aligned to its column.
    EXPECT_EQ(d.itens[1].second, "Valor R$            ");
}

TEST_F(RelatLinhas, BodyBoxSwitch) {
    Iniciar(1, {"A10"});
    Relat.BoxGer = 0;
    // The mark is found anywhere in the text: BXD turns the box on (-1) and bxd turns it off. With
    // both present, as below, it ends up off.
    SetBoxDados("xxBXDxx");
    EXPECT_EQ(Relat.BoxGer, -1);
    SetBoxDados("BXD bxd");
    EXPECT_EQ(Relat.BoxGer, 0);
    FecharRelat();
}

TEST_F(RelatLinhas, ScreenReportStopsAt32767Records) {
    Iniciar(1, {"A04"});
    InclLinhaTit("t", "", "");
    // With the title, 32766 of these lines fit and the last four are dropped. The limit of 32767
    // is also the largest number a 16-bit count in the file's header can hold.
    for (int i = 0; i < 32770; ++i) GrvLinhaRelat("x");
    FecharRelat();
    const RelatDocLido d = LerDoc();
    EXPECT_EQ(d.titulos + d.corpo, 32767);
    int avisos = 0;
    for (const auto& m : Msgs())
        if (m.linhas.value(0) == QString::fromUtf8("O relatório no vídeo atingiu o limite de 32767 linhas.")) {
            ++avisos;
            EXPECT_EQ(m.linhas.value(1), QString::fromUtf8("As linhas seguintes não serão mostradas."));
        }
    // Four lines were refused, but the notice is given once.
    EXPECT_EQ(avisos, 1);
}

TEST_F(RelatLinhas, NoOutputWritesNothing) {
    Iniciar(0, {"A10"});
    // Counted after the start, so anything drawn while opening the report doesn't enter the
    // comparison.
    const std::size_t antes = imp->Ops().size();
    InclCampo(1, "x");
    ImprLinhaCor("Tit", "Ama");
    ImprTraco(0);
    FecharRelat();
    EXPECT_EQ(imp->Ops().size(), antes);
    // The background chosen for the line is set back to white even though nothing was printed.
    EXPECT_EQ(Relat.CorFundo, 0xFFFFFF);
}
