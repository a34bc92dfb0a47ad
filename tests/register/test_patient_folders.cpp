/*
 * Tests how a patient's slot is turned into a folder and file names, working on real folders in a
 * temporary directory. Asking for a folder also creates it, so the tests look at the disk as well
 * as at the returned path.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/globals.h"
#include "register/data/patient_folders.h"

using namespace lumeno;

namespace {
class PatientFolders : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        base_ = tmp_.path() + "/";
        // GetArqPac takes no base folder and reads the global DirDados, so the old value is kept
        // for TearDown to put back for later tests.
        antigo_ = DirDados;
        DirDados = base_;
    }
    void TearDown() override { DirDados = antigo_; }
    QTemporaryDir tmp_;
    QString base_, antigo_;
};
}  // namespace

TEST_F(PatientFolders, FolderComesFromTheLastTwoDigitsOfTheSlot) {
    struct Caso { int32_t slot; const char* pasta; };
    // The tens digit names the outer folder and the units digit the inner one: 1234 gives
    // TREE3/TREE4, and 5 and 105 share a folder.
    const Caso casos[] = {{5, "TREE0/TREE5/"}, {105, "TREE0/TREE5/"}, {1230, "TREE3/TREE0/"},
                          {7, "TREE0/TREE7/"}, {1234, "TREE3/TREE4/"}, {32767, "TREE6/TREE7/"}};
    for (const Caso& c : casos) {
        const QString d = GetDirPac(base_, c.slot);
        EXPECT_EQ(d, base_ + c.pasta) << c.slot;
        EXPECT_TRUE(QFileInfo(d).isDir()) << c.slot;
    }
}

TEST_F(PatientFolders, ImageNamesUseTheSlotAndTheImageModulo100) {
    // Image 100 becomes 00, as 100 modulo 100 is 0.
    EXPECT_EQ(GetArqPac(42, 100, "JPG"), base_ + "TREE4/TREE2/00042-00.JPG");
    EXPECT_EQ(GetArqPac(42, 7, "JPG"), base_ + "TREE4/TREE2/00042-07.JPG");
    EXPECT_EQ(GetArqPac(12345, 32, "LAU"), base_ + "TREE4/TREE5/12345-32.LAU");
    EXPECT_EQ(GetArqFcl(123), "CAT00123.FCL");
    EXPECT_EQ(GetArqFaf(7), "CAT00007.FAF");
    EXPECT_EQ(GetArqFch(), "TZCAD.FCH");
}

TEST_F(PatientFolders, ExistingFolderInAnotherCaseIsReusedNeverDoubled) {
    // On a case-sensitive file system an exact lookup of TREE4 would miss this folder and create a
    // second one beside it.
    ASSERT_TRUE(QDir().mkpath(base_ + "tree4/Tree2"));
    const QString d1 = GetDirPac(base_, 42);
    const QString d2 = GetDirPac(base_, 142);
    EXPECT_EQ(d1, base_ + "tree4/Tree2/");
    EXPECT_EQ(d1, d2);
    const QStringList nivel1 = QDir(base_).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(nivel1, QStringList{"tree4"});
    EXPECT_EQ(QDir(base_ + "tree4").entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"Tree2"});
}

TEST_F(PatientFolders, AskingTwiceCreatesOnceAndBaseWithoutSlashWorks) {
    const QString d1 = GetDirPac(base_, 9);
    const QString d2 = GetDirPac(tmp_.path(), 9);
    EXPECT_EQ(d1, d2);
    EXPECT_EQ(QDir(base_).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
}
