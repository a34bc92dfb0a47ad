// RELAT.DOC byte by byte, its private folder, full disk and two processes spooling at once.
#include "fixture_relat.h"

#include "base/binfields.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace lumeno;

namespace {

// The tests read the spool file raw. It has a header of 8 bytes with four 16-bit numbers (body
// lines, title lines, line width, columns), then 26 bytes for each printed column (6 of format, 20
// of title), then records of 8 bytes plus the line's text.
class RelatDoc : public RelatFixture {
protected:
    QByteArray Bytes() {
        QFile f(ArqRelatDoc());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

// The offset counts from 0 and isn't checked against the size, so the array must hold at least two
// bytes from there.
int16_t I16(const QByteArray& b, int off) { return GetLE<int16_t>(b.constData() + off); }

}  // namespace

TEST_F(RelatDoc, TestPageColumnsLayout) {
    Iniciar(1, {"A06", "A25", "A30", "N10.2", "N08.2"});
    InclLinhaTit("", "Teste", "");
    SetTitColunas("Um,Dois,Tres,Quatro,Cinco");
    GrvLinhaRelat("corpo");
    FecharRelat();
    const QByteArray b = Bytes();
    // Widths 6 + 25 + 30 + 10 + 8 = 79, plus two spaces between neighbouring columns, 4 x 2, make
    // 87.
    EXPECT_EQ(I16(b, 4), 87);
    EXPECT_EQ(I16(b, 6), 5);
    EXPECT_EQ(b.mid(8, 26), QByteArray("A06   Um                  "));
    // The fifth item starts at 8 + 4 x 26 = 112.
    EXPECT_EQ(b.mid(112, 26), QByteArray("N08.2 Cinco               "));
    // PosLinhaRelat counts bytes from 1, hence the - 1. The records start after 8 + 5 x 26 = 138
    // bytes, and each takes 87 + 8 = 95.
    EXPECT_EQ(PosLinhaRelat(1, 87, 5) - 1, 138);
    EXPECT_EQ(PosLinhaRelat(2, 87, 5) - PosLinhaRelat(1, 87, 5), 95);
    EXPECT_EQ(b.size(), 8 + 26 * 5 + 3 * 95);
    // Two records come before the body, the title and the column titles; the text follows the
    // record's 8 leading bytes.
    EXPECT_EQ(b.mid(138 + 2 * 95 + 8, 5), QByteArray("corpo"));
}

TEST_F(RelatDoc, OneColumnWithoutColumnTitles) {
    Iniciar(1, {"A80"});
    InclLinhaTit("x", "", "");
    FecharRelat();
    const QByteArray b = Bytes();
    EXPECT_EQ(I16(b, 6), 1);
    // Without column titles the first item is named Unico; further ones stay blank.
    EXPECT_EQ(b.mid(8, 26), QByteArray("A80   Unico               "));
    EXPECT_EQ(PosLinhaRelat(1, 80, 1) - 1, 34);
    EXPECT_EQ(b.mid(34 + 8, 1), QByteArray("x"));
}

TEST_F(RelatDoc, TitlesThenBodyRecords) {
    Iniciar(1, {"A10"});
    InclLinhaTit("t1", "", "");
    InclLinhaTit("t2", "", "");
    for (const char* l : {"c1", "c2", "c3"}) GrvLinhaRelat(l);
    FecharRelat();
    const QByteArray b = Bytes();
    EXPECT_EQ(I16(b, 0), 3);
    EXPECT_EQ(I16(b, 2), 2);
    const RelatDocLido d = LerDoc();
    // Titles and body share one list, titles first, so with two titles the body begins at index 2.
    ASSERT_EQ(d.linhas.size(), 5u);
    EXPECT_EQ(d.linhas[2].texto.trimmed(), "c1");
    EXPECT_EQ(d.linhas[4].texto.trimmed(), "c3");
}

TEST_F(RelatDoc, ANewReportReplacesALongerOne) {
    Iniciar(1, {"A40", "A30"});
    SetTitColunas("a,b");
    for (int i = 0; i < 50; ++i) GrvLinhaRelat("antigo");
    FecharRelat();
    Iniciar(1, {"A20"});
    InclLinhaTit("novo", "", "");
    GrvLinhaRelat("x");
    FecharRelat();
    const int T = 1, B = 1, W = 20, C = 1;
    // One title and one body line of 20 + 8 bytes: 8 + 26 + 2 x 28 = 90. Leftovers of the first
    // report would make the file longer.
    EXPECT_EQ(Bytes().size(), 8 + 26 * C + (T + B) * (W + 8));
}

TEST_F(RelatDoc, SpoolLiesInAPrivateFolderOfThisProcess) {
    const QFileInfo fi(ArqRelatDoc());
    EXPECT_NE(fi.absolutePath() + "/", DirProg);
    // Neither the group nor others may read or write the folder, as the spool holds the text of
    // the report.
    EXPECT_EQ(QFileInfo(fi.absolutePath()).permissions() & (QFile::ReadOther | QFile::ReadGroup |
                                                           QFile::WriteOther | QFile::WriteGroup),
              QFileDevice::Permissions());
    Iniciar(1, {"A10"});
    InclLinhaTit("x", "", "");
    FecharRelat();
    EXPECT_FALSE(QFileInfo::exists(DirProg + "RELAT.DOC"));
}

TEST_F(RelatDoc, FullDiskStopsTheReportWithItsMessage) {
    if (!QFileInfo::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    bool mostrado = false;
    MostrarRelVid = [&]() { mostrado = true; };
    // On Linux, writes to this device fail as if the disk were full. It is set before the report
    // starts, so that the spool opens on it.
    RelatDocTeste::UsarArquivo("/dev/full");
    Iniciar(1, {"A10"});
    InclLinhaTit("x", "", "");
    GrvLinhaRelat("y");
    FecharRelat();
    // The viewer's hook must not be called for a report that couldn't be written whole.
    EXPECT_FALSE(mostrado);
    ASSERT_EQ(Msgs().size(), 1u);
    EXPECT_EQ(Msgs()[0].linhas, QStringList({"Disco cheio"}));
}

TEST_F(RelatDoc, StartsEmptyWithAnItemPerPrintedColumn) {
    // An earlier, longer file of the same name: nothing of it may show through.
    Iniciar(1, {"A40", "A30", "A30", "A30"});
    SetTitColunas("a,b,c,d");
    for (int i = 0; i < 20; ++i) GrvLinhaRelat("antigo");
    FecharRelat();
    Iniciar(1, {"A06", "N10.2", "D"}, "PP.");
    QByteArray b = Bytes();
    EXPECT_EQ(b.left(8), QByteArray(8, '\0'));   // zero header until the report ends
    // The selection PP. leaves the third column out, and it gets no item: two items, so 60 bytes.
    EXPECT_EQ(b.size(), 8 + 26 * 2);
    EXPECT_EQ(b.mid(8, 26), QByteArray("A06   Unico               "));
    EXPECT_EQ(b.mid(34, 26), QByteArray("N10.2                     "));
    InclLinhaTit("t", "", "");
    FecharRelat();
    b = Bytes();
    EXPECT_EQ(I16(b, 6), 2);
    // The printed width is 6 + 2 + 10 = 18; the column left out adds nothing to the record.
    EXPECT_EQ(b.size(), 8 + 26 * 2 + 1 * (18 + 8));
}

TEST_F(RelatDoc, WriteFailureEndsTheReportOnceAndTheNextOneWorks) {
    bool mostrado = false;
    MostrarRelVid = [&]() { mostrado = true; };
    // Room for the header, the item, the title and two body records of 18 bytes.
    RelatDocTeste::LimitarBytes(8 + 26 + 3 * 18);
    Iniciar(1, {"A10"});
    InclLinhaTit("t", "", "");
    for (int i = 1; i <= 5; ++i) GrvLinhaRelat(QString("linha %1").arg(i));
    ImprTotais("");
    // Once a write has failed, the later lines and the totals are passed over, so there is one
    // message and the count stays at 3.
    EXPECT_TRUE(Relat.Interrompido);
    FecharRelat();
    EXPECT_FALSE(mostrado);
    ASSERT_EQ(Msgs().size(), 1u);
    EXPECT_EQ(Msgs()[0].fig, "3");
    EXPECT_EQ(Msgs()[0].linhas, QStringList({"Disco cheio"}));
    EXPECT_EQ(Relat.QtdLinhasCorpo, 3);   // the third line was the one refused

    // -1 lifts the limit. The hook hasn't been called so far, so the true value below can come
    // from this second report alone.
    RelatDocTeste::LimitarBytes(-1);
    MsgTeste::Limpar();
    Iniciar(1, {"A10"});
    InclLinhaTit("t", "", "");
    GrvLinhaRelat("ok");
    FecharRelat();
    EXPECT_TRUE(mostrado);
    EXPECT_TRUE(Msgs().empty());
    const RelatDocLido d = LerDoc();
    EXPECT_EQ(d.corpo, 1);
    EXPECT_EQ(d.linhas[1].texto.trimmed(), "ok");
}

// Run by the test below in a child process: spools a report of its own and checks it.
TEST_F(RelatDoc, ChildEntry) {
    // The variable is set by the parent test alone; in an ordinary run it is empty and this test
    // skips itself.
    const QString marca = qEnvironmentVariable("LUMENO_TESTE_MARCA");
    if (marca.isEmpty()) GTEST_SKIP() << "only in a child process";
    Iniciar(1, {"A20"});
    InclLinhaTit(marca, "", "");
    for (int i = 0; i < 2000; ++i) GrvLinhaRelat(marca + QString::number(i));
    FecharRelat();
    const RelatDocLido d = LerDoc();
    ASSERT_EQ(d.corpo, 2000);
    // Index 0 is the title, so body line i is at i + 1. A line from the other process would carry
    // the other mark.
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(d.linhas[i + 1].texto.trimmed(), marca + QString::number(i));
}

TEST_F(RelatDoc, TwoProcessesSpoolingAtOnceReadTheirOwn) {
    QProcess a, b;
    for (auto [p, marca] : {std::pair{&a, "AAA"}, std::pair{&b, "BBB"}}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LUMENO_TESTE_MARCA", marca);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p->setProcessEnvironment(env);
        // Both children start before either is waited for, so their reports overlap. The filter
        // keeps a child from running the parent test and starting more processes.
        p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=RelatDoc.ChildEntry"});
    }
    ASSERT_TRUE(a.waitForFinished(60000));
    ASSERT_TRUE(b.waitForFinished(60000));
    // The output is read here only if the check fails, as the message isn't built otherwise;
    // reading it empties the buffer that the checks below need.
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardOutput().toStdString();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardOutput().toStdString();
    // A skipped test also exits with 0, so the exit code alone doesn't prove that the child
    // spooled anything.
    EXPECT_TRUE(a.readAllStandardOutput().contains("[  PASSED  ] 1 test"));
    EXPECT_TRUE(b.readAllStandardOutput().contains("[  PASSED  ] 1 test"));
}
