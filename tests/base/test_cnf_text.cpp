/*
 * Checks settings files made of text lines, and length-prefixed strings in binary files, against
 * real files in a temporary folder. Files come either from raw bytes or from the writers under
 * test, and are read back through numbered handles or compared byte for byte on disk. Successive
 * reads on one handle share its position, so the order of calls within a test matters. The fixture
 * also shortens the retry step, because one test keeps a file held while others ask for it.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "base/binfields.h"
#include "base/cnf_text.h"
#include "base/file_access.h"
#include "base/msg.h"
#include "base/retry.h"
#include "fixtures/file_bytes.h"
#include "kit/control_helpers.h"

using namespace lumeno;

namespace {

class CnfText : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        dir = tmp.path() + "/";
        SetPassoRetry(5);
        MsgTeste::Responder({});
    }
    // Some tests leave their handles open, so all are closed here before the temporary folder
    // goes. The retry step is not part of the fixture and has to be put back by hand.
    void TearDown() override {
        FecharTodosArqs();
        MsgTeste::Limpar();
        SetPassoRetry(1000);
    }
    void Gravar(const QString& nome, const QByteArray& b) { teste::GravarBytes(dir + nome, b); }
    QByteArray Ler(const QString& nome) {
        bool existe = false;
        const QByteArray b = teste::LerBytes(dir + nome, &existe);
        return existe ? b : QByteArray("<none>");
    }
    // A refused open is recorded as a failure and the test goes on: ASSERT cannot be used in a
    // function that returns a value.
    int16_t AbrirBin(const QString& nome) {
        int16_t nr = 0;
        EXPECT_TRUE(AbrirArqShared(dir + nome, nr, 0));
        return nr;
    }
    QTemporaryDir tmp;
    QString dir;
};

TEST_F(CnfText, SkippedTextsWriteNoLineAndMissingLinesKeepTheirValues) {
    ASSERT_TRUE(GrvCnfTxt(dir + "X.CNF", "1", "#~@", "3", "#~@", "#~@"));
    // The bytes are 1 and 3, each ended by CR LF. A skipped text leaves no blank line, so the
    // third argument becomes the second line and comes back in t[1], not t[2].
    EXPECT_EQ(Ler("X.CNF"), QByteArray::fromHex("310D0A330D0A"));
    QString t[5] = {"a", "b", "c", "d", "e"};
    ASSERT_TRUE(LerCnfTxt(dir + "x.cnf", t[0], t[1], t[2], t[3], t[4]));
    const QString esperado[5] = {"1", "3", "c", "d", "e"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(t[i], esperado[i]) << i;
}

TEST_F(CnfText, EmptyOrMissingFilesLeaveTheDefaults) {
    Gravar("VAZIO.CNF", "");
    for (const QString& nome : {QString("VAZIO.CNF"), QString("NAOHA.CNF")}) {
        QString t[5] = {"a", "b", "c", "d", "e"};
        EXPECT_TRUE(LerCnfTxt(dir + nome, t[0], t[1], t[2], t[3], t[4]));
        EXPECT_EQ(t[0] + t[1] + t[2] + t[3] + t[4], "abcde");
    }
    EXPECT_TRUE(MsgTeste::Registros().empty());
}

TEST_F(CnfText, AFileHeldElsewhereIsRetriedABoundedNumberOfTimes) {
    Gravar("H.CNF", "old\r\n");
    const ArqAberto h = AbrirArq(dir + "H.CNF", "RW", 0, false);
    ASSERT_TRUE(h.ok);
    int tentativas = 0;
    EXPECT_FALSE(Repetir([&]() {
        ++tentativas;
        return Tentativa::DeNovo;
    }));
    EXPECT_EQ(tentativas, MaxTentativas);

    // The handle h still holds the file. The old bytes must survive the failed write, so nothing
    // may be truncated before the open succeeds.
    EXPECT_FALSE(GrvCnfTxt(dir + "H.CNF", "new", "#~@", "#~@", "#~@", "#~@")) << "the writer reports failure";
    EXPECT_EQ(Ler("H.CNF"), QByteArray("old\r\n"));
    QString t[5] = {"a", "b", "c", "d", "e"};
    EXPECT_FALSE(LerCnfTxt(dir + "H.CNF", t[0], t[1], t[2], t[3], t[4]));
    EXPECT_EQ(t[0], "a") << "the reader keeps its defaults";
    FecharArq(h.nr);
    EXPECT_TRUE(GrvCnfTxt(dir + "H.CNF", "new", "#~@", "#~@", "#~@", "#~@"));
    EXPECT_EQ(Ler("H.CNF"), QByteArray("new\r\n"));
}

TEST_F(CnfText, OneValueReadersFallBackAtTheEnd) {
    Gravar("V.CNF", "12\r\n2.5\r\n3.5\r\n100000\r\nlinha, com v\xEDrgula\r\n");  // CP1252
    bool ok = false;
    int16_t nr = 0;
    AbrirArqInput(ok, dir + "V.CNF", nr, false);
    ASSERT_TRUE(ok);
    int16_t i = 0;
    int32_t l = 0;
    QString s;
    // Each read takes the next line: 12, then 2.5 as 2, then 3.5 as 4. The fourth line, 100000, is
    // beyond int16_t and needs the 32-bit reader.
    LerIntDef(nr, i, -1);
    EXPECT_EQ(i, 12);
    LerIntDef(nr, i, -1);
    EXPECT_EQ(i, 2) << "halves to the even number";
    LerIntDef(nr, i, -1);
    EXPECT_EQ(i, 4);
    LerLngDef(nr, l, -1);
    EXPECT_EQ(l, 100000);
    LerTxtDef(nr, s, "def");
    EXPECT_EQ(s, QString::fromUtf8("linha, com vírgula")) << "a whole line, comma and all";
    // The five lines are used up, so from here each reader replaces the earlier value with its
    // default: i goes from 4 to -7.
    LerIntDef(nr, i, -7);
    EXPECT_EQ(i, -7);
    LerLngDef(nr, l, -8);
    EXPECT_EQ(l, -8);
    LerTxtDef(nr, s, "def");
    EXPECT_EQ(s, "def");
}

TEST_F(CnfText, ControlsTakeTheirValues) {
    Gravar("C.CNF", "2\r\ntexto\r\n1\r\n");
    bool ok = false;
    int16_t nr = 0;
    AbrirArqInput(ok, dir + "C.CNF", nr, false);
    ASSERT_TRUE(ok);
    QComboBox cb;
    cb.addItems({"a", "b", "c"});
    QLineEdit le;
    QCheckBox ck;
    LerCnfListIndex(nr, &cb);
    LerCnfText(nr, &le);
    LerCnfValue(nr, &ck);
    EXPECT_EQ(cb.currentIndex(), 2);
    EXPECT_EQ(le.text(), "texto");
    EXPECT_TRUE(ck.isChecked());
}

TEST_F(CnfText, GrvSngWritesTheShortForm) {
    bool ok = false;
    int16_t nr = 0;
    AbrirArqOutput(ok, dir + "S.CNF", nr, false);
    ASSERT_TRUE(ok);
    // No zero before the point, no space in front of a positive number and no decimals on a whole
    // one.
    GrvSng(nr, 0.5f);
    GrvSng(nr, -12.0f);
    FecharArq(nr);
    EXPECT_EQ(Ler("S.CNF"), QByteArray(".5\r\n-12\r\n"));
}

TEST_F(CnfText, LengthPrefixedStrings) {
    const int16_t nr = AbrirBin("B.DAT");
    // Positions count from 1: two count bytes and three letters from 11 leave the position at 16.
    // Position 0 means carry on from there, and the empty string adds only its count, giving 18.
    ASSERT_TRUE(GrvStrBin(nr, 11, "ABC"));
    EXPECT_EQ(PosArq(nr), 16);
    ASSERT_TRUE(GrvStrBin(nr, 0, ""));
    EXPECT_EQ(PosArq(nr), 18);
    QString s;
    ASSERT_TRUE(LerStrBin(nr, 11, s));
    EXPECT_EQ(s, "ABC");
    EXPECT_EQ(PosArq(nr), 16);
    ASSERT_TRUE(LerStrBin(nr, 0, s));
    EXPECT_EQ(s, "");
    FecharArq(nr);
    // Position 11 is byte offset 10. The count is stored low byte first, so 3 is 03 00.
    EXPECT_EQ(Ler("B.DAT").mid(10), QByteArray::fromHex("0300414243") + QByteArray::fromHex("0000"));
}

TEST_F(CnfText, OverlongAndNegativeCountsNeverLoseTheNextField) {
    QByteArray b;
    ByteWriter w(b);
    // The 1200 letters fill offsets 2 to 1201, between their count and the 7. The -5 stands where
    // the next count is read; it must give an empty text and move past its own two bytes only, so
    // that 9 comes next.
    w.i16(0, 1200);
    w.raw(2, QByteArray(1200, 'x'));
    w.i16(1202, 7);
    w.i16(1204, -5);
    w.i16(1206, 9);
    Gravar("L.DAT", b);
    const int16_t nr = AbrirBin("L.DAT");
    QString s;
    ASSERT_TRUE(LerStrBin(nr, 1, s));
    EXPECT_EQ(s, QString(999, 'x'));
    EXPECT_EQ(GetInt(nr), 7) << "the position moved past the whole stored text";
    ASSERT_TRUE(LerStrBin(nr, 0, s));
    EXPECT_EQ(s, "");
    EXPECT_EQ(GetInt(nr), 9);
    // A count running past the end gives what is there.
    Gravar("T.DAT", QByteArray::fromHex("0A00414243"));
    const int16_t nr2 = AbrirBin("T.DAT");
    ASSERT_TRUE(LerStrBin(nr2, 1, s));
    EXPECT_EQ(s, "ABC");
}

}  // namespace
