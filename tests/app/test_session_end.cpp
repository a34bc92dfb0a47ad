// A session-end signal taken in the middle of an operation waits for the operation's end: a
// progress step's processEvents() never runs the exit, nor does the loop of a message box the
// operation waits on; the next idle event loop does.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <utility>

#include "app/exit.h"
#include "app/session_end.h"
#include "base/globals.h"
#include "base/msg.h"
#include "fixtures/file_bytes.h"
#include "kit/modal.h"
#include "kit/msg_window.h"
#include "register/data/patient_folders.h"
#include "register/procedures/import_package.h"

namespace lumeno::teste {
namespace {

// The exit procedure counted instead of run, the program's folders in a folder of the test,
// the handlers installed; all put back afterwards.
class FimSessao : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        antes_ = {DirProg, DirDados};
        DirProg = tmp_.path() + "/";
        DirDados.clear();
        SetFimPrograma([this] { ++fins_; });
        InstalarFimSessao();
    }
    void TearDown() override {
        for (int s : {SIGTERM, SIGHUP, SIGINT}) ::signal(s, SIG_DFL);
        SetFimPrograma(nullptr);
        FlagSaindo = 0;
        DirProg = antes_.first;
        DirDados = antes_.second;
    }
    // An idle event loop until the exit procedure has run, at most ms.
    void LacoOcioso(int ms) {
        QEventLoop laco;
        QTimer::singleShot(ms, &laco, &QEventLoop::quit);
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, &laco, [&] {
            if (fins_ > 0) laco.quit();
        });
        vigia.start(5);
        laco.exec();
    }

    QTemporaryDir tmp_;
    std::pair<QString, QString> antes_;
    int fins_ = 0;
};

TEST_F(FimSessao, SignalInsideAnOperationEndsOnlyOnceTheLoopIsIdle) {
    int& fins = fins_;
    QFile trace(DirProg + "TRACE.TXT");
    ASSERT_TRUE(trace.open(QIODevice::WriteOnly));
    trace.close();

    ASSERT_EQ(::raise(SIGTERM), 0);
    // The operation's progress steps: the signal is taken, the exit waits.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(FimSessaoPendente());
    EXPECT_EQ(fins, 0);
    EXPECT_EQ(FlagSaindo, 0);
    EXPECT_TRUE(QFile::exists(DirProg + "TRACE.TXT"));

    // Back in an event loop with nothing to do: the exit procedure runs once.
    LacoOcioso(2000);
    EXPECT_EQ(fins, 1);
    EXPECT_NE(FlagSaindo, 0);
    EXPECT_FALSE(FimSessaoPendente());
    EXPECT_FALSE(QFile::exists(DirProg + "TRACE.TXT"));

    // A second signal while leaving starts no second exit.
    ASSERT_EQ(::raise(SIGHUP), 0);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_EQ(fins, 1);
}

// Lets the loop wait for events for a few milliseconds, as it does while a window waits for
// the user.
void Esperar(int ms) {
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

// The exam import asks before it overwrites exam A; the signal comes while the question waits.
// The exit waits for the answer and for the import's last file, then comes at the next idle.
TEST_F(FimSessao, SignalWhileAnImportAsksEndsOnlyAfterTheImport) {
    int& fins = fins_;
    DirDados = tmp_.path() + "/DADOS/";
    const QString pacote = tmp_.path() + "/PACOTE/";
    const QString p = GetDirPac(DirDados, 5);
    GravarBytes(p + "00005-A.JPG", "antigo A");
    GravarBytes(pacote + "00000-A.JPG", "novo A");
    GravarBytes(pacote + "00000!A.JPG", "novo A2");
    GravarBytes(pacote + "00000-B.JPG", "novo B");
    const QByteArray iep("0123456789abcdefghij");
    GravarBytes(pacote + "ZUVID.IEP", iep);
    GravarBytes(DirDados + "ZUVID.IEP", QByteArray(5 * 20, '\0'));
    MsgTeste::Limpar();
    ModalTeste::Limpar();

    QStringList pergunta;
    bool pendente = false;
    int finsNaPergunta = -1;
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& w = dynamic_cast<WinMsg&>(d);
        pergunta = QStringList{w.Tx[1]->text(), w.Tx[2]->text()};
        ASSERT_EQ(::raise(SIGTERM), 0);
        // The box waits for its answer: the loop waits again and again meanwhile.
        for (int i = 0; i < 10; ++i) Esperar(10);
        pendente = FimSessaoPendente();
        finsNaPergunta = fins;
        w.Btm[2]->click();  // "Sobrepor"
    });
    EXPECT_TRUE(ImpExamesPac(pacote, 5, -1, true));
    EXPECT_EQ(pergunta.value(0), QString::fromUtf8("O 1º Exame Lateral já existe no cadastro deste paciente."));
    EXPECT_TRUE(pendente);
    EXPECT_EQ(finsNaPergunta, 0);
    // The whole import went through.
    EXPECT_EQ(fins, 0);
    EXPECT_EQ(LerBytes(p + "00005-A.JPG"), "novo A");
    EXPECT_EQ(LerBytes(p + "00005!A.JPG"), "novo A2");
    EXPECT_EQ(LerBytes(p + "00005-B.JPG"), "novo B");
    EXPECT_EQ(LerBytes(DirDados + "ZUVID.IEP").mid(4 * 20), iep);

    // The import over, the first idle loop ends the program, within a second.
    LacoOcioso(1000);
    EXPECT_EQ(fins, 1);
}

}  // namespace
}  // namespace lumeno::teste
