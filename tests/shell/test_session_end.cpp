// A session-end signal taken in the middle of an operation waits for the operation's end: a
// progress step's processEvents() never runs the exit, the next idle event loop does.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>

#include "app/exit.h"
#include "base/globals.h"
#include "app/session_end.h"

namespace lumeno::teste {
namespace {

TEST(FimSessao, SignalInsideAnOperationEndsOnlyOnceTheLoopIsIdle) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString dirProg = DirProg, dirDados = DirDados;
    DirProg = tmp.path() + "/";
    DirDados.clear();
    QFile trace(DirProg + "TRACE.TXT");
    ASSERT_TRUE(trace.open(QIODevice::WriteOnly));
    trace.close();
    int fins = 0;
    SetFimPrograma([&] { ++fins; });
    InstalarFimSessao();

    ASSERT_EQ(::raise(SIGTERM), 0);
    // The operation's progress steps: the signal is taken, the exit waits.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(FimSessaoPendente());
    EXPECT_EQ(fins, 0);
    EXPECT_EQ(FlagSaindo, 0);
    EXPECT_TRUE(QFile::exists(DirProg + "TRACE.TXT"));

    // Back in an event loop with nothing to do: the exit procedure runs once.
    QEventLoop laco;
    QTimer::singleShot(2000, &laco, &QEventLoop::quit);
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, &laco, [&] {
        if (fins > 0) laco.quit();
    });
    vigia.start(5);
    laco.exec();
    EXPECT_EQ(fins, 1);
    EXPECT_NE(FlagSaindo, 0);
    EXPECT_FALSE(FimSessaoPendente());
    EXPECT_FALSE(QFile::exists(DirProg + "TRACE.TXT"));

    // A second signal while leaving starts no second exit.
    ASSERT_EQ(::raise(SIGHUP), 0);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_EQ(fins, 1);

    for (int s : {SIGTERM, SIGHUP, SIGINT}) ::signal(s, SIG_DFL);
    SetFimPrograma(nullptr);
    FlagSaindo = 0;
    DirProg = dirProg;
    DirDados = dirDados;
}

}  // namespace
}  // namespace lumeno::teste
