// The sample-world generator as scripts/run starts it: a plain process with no screen and no
// platform chosen. It draws text into its sample pictures, so it must run without a display.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace lumeno::teste {
namespace {

TEST(GeradorMundo, WritesASmallWorldWithoutAScreen) {
    const QString bin = qEnvironmentVariable("LUMENO_TEST_BINDIR") + "/tools/gerar_mundo";
    if (!QFileInfo(bin).isExecutable()) GTEST_SKIP() << "gerar_mundo is not built";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("QT_QPA_PLATFORM");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    p.setProcessEnvironment(env);
    p.start(bin, {tmp.path() + "/mundo", "3"});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Written to the end: the atlas pictures and the translations come last.
    const QString m = tmp.path() + "/mundo/";
    for (const char* f : {"DADOS/TREE0/TREE1/00001-A.TC6", "MPF216.JPP", "ASSEMBLY.TG1"})
        EXPECT_TRUE(QFileInfo::exists(m + f)) << f;
}

}  // namespace
}  // namespace lumeno::teste
