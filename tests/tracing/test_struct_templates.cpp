/*
 * Checks how the table of structure templates is written to and read from its .STR file. A golden
 * byte image and a table with the same contents are built by hand, so GrvArqEstrut and
 * LerArqEstrut are held against a fixed reference and not against each other. Damage is tested on
 * byte arrays through LerBytesEstrut. The tests share the global TabEstruturas, which the fixture
 * empties before each one, since a read may leave old entries standing.
 */
#include <gtest/gtest.h>

#include <QFileInfo>

#include "tests/tracing/tracing_fixture.h"
#include "tracing/files/struct_templates.h"

using namespace lumeno;
using lumeno::teste::Bytes;
using lumeno::teste::GravarTudo;
using lumeno::teste::LerTudo;

namespace {

// Two templates listed in the order 2, 1: "SELA" with a handle and a two-point curve,
// "Dente 1º" bare.
QByteArray DoisModelos() {
    // A record holds its order entry, name, button, caption, handle x and y, then the curves;
    // strings carry a 16-bit length in front. Record 1 takes 41 bytes and record 2 takes 26, which
    // with the 4 leading bytes gives 71.
    return Bytes()
        .hex("00000200")
        .hex("020004005345 4C41 0100 0100 53 0000003F 000080BE 0100 0200")
        .zeros(8)
        .hex("0000803F00000000")
        .hex("01000800 44656E74652031BA")
        .zeros(14);
}

void PreencherDois(TabelaEstruturas& t) {
    t = TabelaEstruturas();
    t.Num = 2;
    t.Ordem[1] = 2;
    t.Ordem[2] = 1;
    t.Nome[1] = "SELA";
    t.BotaoDireto[1] = 1;
    t.CaptionBotao[1] = "S";
    t.AlcaX[1] = 0.5f;
    t.AlcaY[1] = -0.25f;
    t.NumCurvas[1] = 1;
    t.NumPontos[1][1] = 2;
    t.PtX[1][1][2] = 1.0f;
    t.Nome[2] = QString::fromUtf8("Dente 1º");
}

class ModelosEstrut : public teste::PastaTemp {
protected:
    void SetUp() override {
        teste::PastaTemp::SetUp();
        TabEstruturas = TabelaEstruturas();
    }
};

}  // namespace

TEST_F(ModelosEstrut, GoldenFileWrittenInMaintenanceModeOnly) {
    const QByteArray ouro = DoisModelos();
    ASSERT_EQ(ouro.size(), 71);
    PreencherDois(TabEstruturas);

    EXPECT_EQ(GrvArqEstrut(1), 0);
    EXPECT_FALSE(QFileInfo::exists(ArqEstrut(1))) << "outside master mode the file is left alone";
    GravarTudo(ArqEstrut(1), "old");
    EXPECT_EQ(GrvArqEstrut(1), 0);
    EXPECT_EQ(LerTudo(ArqEstrut(1)), QByteArray("old"));

    FlagMaster = 1;
    // The old file is longer than the 71 bytes to come, so writing over it in place would leave
    // 429 bytes of x behind.
    GravarTudo(ArqEstrut(1), QByteArray(500, 'x'));
    ASSERT_EQ(GrvArqEstrut(1), 0);
    EXPECT_EQ(LerTudo(ArqEstrut(1)), ouro) << "stale trailing bytes are gone";
    EXPECT_EQ(ArqEstrut(1), DirProg + "FCHTRA-1.STR");
}

TEST_F(ModelosEstrut, ReadingStopsAfterTheLastRecord) {
    GravarTudo(ArqEstrut(2), DoisModelos() + QByteArray("restos de um arquivo maior"));
    const LeituraEstrut l = LerArqEstrut(2);
    EXPECT_TRUE(l.achado);
    EXPECT_FALSE(l.danificado);
    const TabelaEstruturas& t = TabEstruturas;
    EXPECT_EQ(t.Num, 2);
    EXPECT_EQ(t.Ordem[1], 2);
    EXPECT_EQ(t.Ordem[2], 1);
    EXPECT_EQ(t.Nome[1], "SELA");
    EXPECT_EQ(t.Nome[2], QString::fromUtf8("Dente 1º"));
    EXPECT_EQ(t.CaptionBotao[1], "S");
    EXPECT_FLOAT_EQ(t.AlcaY[1], -0.25f);
    EXPECT_EQ(t.NumPontos[1][1], 2);
    EXPECT_FLOAT_EQ(t.PtX[1][1][2], 1.0f);
    EXPECT_EQ(t.NumCurvas[2], 0);
    // Names come by template number, not in the row order 2, 1.
    EXPECT_EQ(NomesEstruturas(), (QStringList{"SELA", QString::fromUtf8("Dente 1º")}));
}

TEST_F(ModelosEstrut, AMissingFileGivesCountZeroWithoutAMessage) {
    PreencherDois(TabEstruturas);
    const LeituraEstrut l = LerArqEstrut(3);
    EXPECT_FALSE(l.achado);
    EXPECT_EQ(TabEstruturas.Num, 0);
    EXPECT_EQ(TabEstruturas.Nome[1], "SELA") << "nothing else changes";
    EXPECT_TRUE(MsgTeste::Registros().empty());
}

TEST_F(ModelosEstrut, CountsBeyondTheTableAreReadThroughAndDropped) {
    // 60 templates; template 1 has 7 curves, its curve 1 has 250 points; order 60..1.
    Bytes b;
    b.i16(0).i16(60);
    for (int t = 1; t <= 60; ++t) {
        // The first 50 order entries are 60 down to 11, and ten of them exceed 50. The whole order
        // is then replaced, even entries that were in range: row 50 held 11 and reads 50.
        b.i16(61 - t).str(QString("M%1").arg(t)).i16(0).str("").f32(0).f32(0);
        const int nc = t == 1 ? 7 : 1;
        b.i16(nc);
        for (int k = 1; k <= nc; ++k) {
            const int np = t == 1 && k == 1 ? 250 : 2;
            b.i16(np);
            for (int j = 1; j <= np; ++j) b.f32(static_cast<float>(t)).f32(static_cast<float>(j));
        }
    }
    const LeituraEstrut l = LerBytesEstrut(b, TabEstruturas);
    EXPECT_TRUE(l.danificado);
    const TabelaEstruturas& t = TabEstruturas;
    EXPECT_EQ(t.Num, 50);
    EXPECT_EQ(t.NumCurvas[1], 5);
    EXPECT_EQ(t.NumPontos[1][1], 200);
    EXPECT_FLOAT_EQ(t.PtY[1][1][200], 200.0f);
    EXPECT_EQ(t.NumPontos[1][5], 2);
    EXPECT_EQ(t.Nome[2], "M2") << "the next record is read in line";
    EXPECT_FLOAT_EQ(t.PtX[50][1][2], 50.0f);
    for (int i = 1; i <= 50; ++i) EXPECT_EQ(t.Ordem[i], i) << "order entries outside 1..N give the order 1..N";
    EXPECT_TRUE(MsgTeste::Registros().empty()) << "damage goes to the caller only";
}

TEST_F(ModelosEstrut, ACutFileKeepsTheWholeRecords) {
    // Record 1 ends at byte 45, so 60 bytes hold it whole and break off inside record 2, just
    // after its name.
    const QByteArray b = DoisModelos().left(60);
    const LeituraEstrut l = LerBytesEstrut(b, TabEstruturas);
    EXPECT_TRUE(l.danificado);
    EXPECT_EQ(TabEstruturas.Num, 1);
    EXPECT_EQ(TabEstruturas.Nome[1], "SELA");
    EXPECT_EQ(TabEstruturas.Ordem[1], 1) << "order 2 points past the one record kept";
    EXPECT_TRUE(LerBytesEstrut(Bytes().i16(0).i16(-1), TabEstruturas).danificado);
    EXPECT_EQ(TabEstruturas.Num, 0);
}
