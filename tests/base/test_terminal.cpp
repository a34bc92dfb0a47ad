/*
 * Checks how the letter of a terminal selects its record in a shared file and who may set the
 * maintenance marker. Both depend on the globals LetraTerminal and DirDados, which the fixture
 * saves, replaces and puts back. The letter has to be adjusted before its record number is used.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/file_access.h"
#include "base/globals.h"
#include "base/terminal.h"

using namespace lumeno;

namespace {

class Terminal : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        dadosAntes = DirDados;
        letraAntes = LetraTerminal;
        DirDados = tmp.path() + "/";
        LetraTerminal = "A";
    }
    void TearDown() override {
        // Files left open by a failed test are closed before the temporary folder is removed.
        FecharTodosArqs();
        DirDados = dadosAntes;
        LetraTerminal = letraAntes;
    }
    QTemporaryDir tmp;
    QString dadosAntes, letraAntes;
};

TEST_F(Terminal, TheTerminalRecordIsTheLettersCode) {
    LetraTerminal.clear();
    AjustarLetraTerminal();
    EXPECT_EQ(LetraTerminal, "A");
    // "@" has code 64, one below "A", so it is the nearest value outside the letters.
    LetraTerminal = "@";
    AjustarLetraTerminal();
    EXPECT_EQ(LetraTerminal, "A");
    EXPECT_EQ(RegTerminal(), 65);

    // Records of 6 bytes: an Integer then a Long, each Put on the next record.
    const ArqAberto a = AbrirArq(DirDados + "ZUVID-A.UNC", "", 6, false);
    ASSERT_TRUE(a.ok);
    ASSERT_TRUE(SeekArq(a.nr, RegTerminal()));
    ASSERT_TRUE(PutInt(a.nr, 0, 2));
    ASSERT_TRUE(PutLng(a.nr, 0, 120));
    FecharArq(a.nr);
    QFile f(DirDados + "ZUVID-A.UNC");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    // Record 65 starts at byte 64 * 6 = 384 and the next one at 390. The Long ends at 394, which
    // is the least size the file can have.
    ASSERT_GE(b.size(), 394);
    EXPECT_EQ(b.mid(384, 2), QByteArray::fromHex("0200"));
    EXPECT_EQ(b.mid(390, 4), QByteArray::fromHex("78000000"));
}

TEST_F(Terminal, MaintenanceMarker) {
    const QString marca = DirDados + "EM-MANUT.TMP";
    ASSERT_TRUE(MarcarManutencao(true));
    QFile f(marca);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\r\n"));
    f.close();
    ASSERT_TRUE(MarcarManutencao(false));
    EXPECT_FALSE(QFile::exists(marca));
    EXPECT_TRUE(MarcarManutencao(false)) << "a missing marker is deleted quietly";

    LetraTerminal = "B";
    MarcarManutencao(true);
    EXPECT_FALSE(QFile::exists(marca)) << "only terminal A marks";
    LetraTerminal = "A";
    MarcarManutencao(true);
    LetraTerminal = "B";
    // Terminal B can no more delete the marker than create it, so the one left by A stays.
    MarcarManutencao(false);
    EXPECT_TRUE(QFile::exists(marca));
}

}  // namespace
