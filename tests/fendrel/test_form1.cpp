// Fendrel's real window, offscreen, and the built tool itself.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtEndian>

#include "fendrel/Form1.h"
#include "fixtures/file_bytes.h"

namespace fendrel::teste {
namespace {

using lumeno::teste::GravarBytes;
using lumeno::teste::LerBytes;

// Closes every message box as it opens, keeping its title, text and buttons.
struct Respondedor {
    // A message box holds up the run in its own event loop, and the timer keeps firing inside that
    // loop. The object must therefore exist before the window is shown and last until the run
    // ends.
    Respondedor() {
        QObject::connect(&timer, &QTimer::timeout, [this]() {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            QStringList botoes;
            for (QAbstractButton* b : box->buttons()) botoes << b->text();
            // Kept before the click, as "title|buttons|text", so one string comparison checks all
            // three.
            vistas << box->windowTitle() + "|" + botoes.join(",") + "|" + box->text();
            box->buttons().first()->click();
        });
        timer.start(5);
    }
    QTimer timer;
    QStringList vistas;
};

TEST(Form1, RunsAtFirstActivationInItsOneLineWindowAndEndsWithStatusZero) {
    QTemporaryDir tmp;
    const QString S = tmp.path() + "/ORIGEM/", T = tmp.path() + "/COMP/";
    GravarBytes(S + "a.OCX", "controle");
    GravarBytes(S + "b.DLL", "biblioteca");
    ASSERT_TRUE(QDir().mkpath(T + "b.DLL"));  // its copy fails

    // What the window looked like at one pause of the run.
    struct Passo {
        QString rotulo;
        bool visivel;
        QPoint centro;
    };
    QList<Passo> passos;
    // The callback has to be ready before the window is built, so it reaches the window through
    // this pointer, set right after construction.
    Form1* janela = nullptr;
    Ambiente amb;
    // Only the pause is replaced. The status line and the messages are left to the window, which
    // the label and the boxes checked below show.
    amb.EsperarSeg = [&](float) {
        // The user tries to close the window during the run: it stays.
        QTest::keyClick(janela, Qt::Key_Escape);
        janela->close();
        passos << Passo{janela->LbStt->text(), janela->isVisible(), janela->frameGeometry().center()};
    };
    Form1 w(Pastas{S, T}, amb);
    janela = &w;

    EXPECT_EQ(w.windowTitle(), "Atualizando OCX e DLLs");
    EXPECT_EQ(w.size(), QSize(765, 45));
    const Qt::WindowFlags f = w.windowFlags();
    EXPECT_TRUE(f & Qt::CustomizeWindowHint);
    EXPECT_FALSE(f & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    const QList<QLabel*> rotulos = w.findChildren<QLabel*>();
    ASSERT_EQ(rotulos.size(), 1);
    EXPECT_EQ(rotulos[0], w.LbStt);
    EXPECT_EQ(w.LbStt->size(), QSize(742, 19));
    EXPECT_EQ(w.LbStt->frameShape(), QFrame::Box);
    EXPECT_TRUE(w.LbStt->geometry().intersects(w.rect()) && w.rect().contains(w.LbStt->geometry()));

    Respondedor respostas;
    QSignalSpy fim(&w, &QDialog::finished);
    w.show();
    // The run starts by itself once the window is activated; nothing here calls it. The limit
    // keeps a run that never ends from hanging the test.
    ASSERT_TRUE(QTest::qWaitFor([&]() { return fim.count() == 1; }, 10000));

    EXPECT_EQ(fim.at(0).at(0).toInt(), 0);
    EXPECT_FALSE(w.isVisible());
    // One pause per file, the failed b.DLL included, each taken while the label still shows that
    // file's copy line.
    ASSERT_EQ(passos.size(), 2);
    EXPECT_EQ(passos[0].rotulo, " Copiando [" + S + "a.OCX] para [" + T + "a.OCX]");
    EXPECT_EQ(passos[1].rotulo, " Copiando [" + S + "b.DLL] para [" + T + "b.DLL]");
    const QPoint centroTela = w.screen()->geometry().center();
    for (const Passo& p : passos) {
        EXPECT_TRUE(p.visivel);
        // Two pixels allow for rounding when the centres of odd and even sizes are compared.
        EXPECT_LE((p.centro - centroTela).manhattanLength(), 2);
    }
    EXPECT_EQ(LerBytes(T + "a.OCX"), "controle");
    EXPECT_EQ(respostas.vistas,
              (QStringList{"Fendrel|OK|O arquivo [" + T + "b.DLL] não foi encontrado.",
                           "Fendrel|OK|A função RegisterComponent() não conseguiu registrar [" + T +
                               "b.DLL]\r\nO Setup tentará registrá-la utilizando o programa REGSVR32.EXE",
                           "Fendrel|OK|Atualização concluída.\r\nActualización finalizada.\r\n\r\n"
                           "Arquivos não atualizados / Archivos no actualizados:\r\n[" +
                               T + "b.DLL]"}));
    EXPECT_EQ(w.LbStt->text(), " ");
}

// A keyboard for a tool run on Qt's VNC platform: the RFB handshake without security, then
// key presses sent to the window that has the focus.
class TecladoVnc {
public:
    // Makes one attempt and returns false on any short or unexpected answer. The caller repeats it
    // until the tool's server is up, so abort first drops what is left of the attempt before.
    bool Conectar(quint16 porta) {
        sock_.abort();
        sock_.connectToHost(QHostAddress::LocalHost, porta);
        if (!sock_.waitForConnected(500)) return false;
        const QByteArray versao = Ler(12);
        if (!versao.startsWith("RFB ")) return false;
        sock_.write(versao);
        // The version line is compared as text: "RFB 003.003\n" sorts before "RFB 003.007", while
        // "RFB 003.007\n" does not, being longer. Before 3.7 the server alone names the security
        // type, as a 32-bit number, where 1 is none.
        if (versao < "RFB 003.007") {
            if (Ler(4) != QByteArray::fromHex("00000001")) return false;
        } else {
            // From 3.7 on the server sends a count and that many types, and the client picks one.
            // A count of 0 is a refusal and ends the attempt.
            const QByteArray n = Ler(1);
            if (n.isEmpty() || !Ler(static_cast<uchar>(n[0])).contains('\x01')) return false;
            sock_.write(QByteArray(1, '\x01'));
            // Only from 3.8 on does a result follow when no security is chosen; waiting for it on
            // 3.7 would take bytes of the next message.
            if (versao >= "RFB 003.008" && Ler(4) != QByteArray(4, '\0')) return false;
        }
        sock_.write(QByteArray(1, '\x01'));   // shared
        const QByteArray init = Ler(24);
        if (init.size() < 24) return false;
        // The fixed part of the server's greeting ends with the length of the desktop name, at
        // byte 20. The name is read and dropped.
        const quint32 nome = qFromBigEndian<quint32>(init.constData() + 20);
        Ler(static_cast<int>(nome));
        return true;
    }
    // A key event is 8 bytes: type 4, the down flag, two of padding and the key code in big-endian
    // order. The loop sends the press, then the release.
    void Tecla(quint32 keysym) {
        for (const char baixo : {'\x01', '\x00'}) {
            QByteArray ev(8, '\0');
            ev[0] = 4;
            ev[1] = baixo;
            qToBigEndian<quint32>(keysym, ev.data() + 4);
            sock_.write(ev);
        }
        sock_.flush();
    }

private:
    // Returns fewer than n bytes when 2 seconds pass without data, so callers check the size or
    // the content. It takes no more than n, leaving the next message in the socket.
    QByteArray Ler(int n) {
        QByteArray b;
        while (b.size() < n && (sock_.bytesAvailable() > 0 || sock_.waitForReadyRead(2000))) b += sock_.read(n - b.size());
        return b;
    }
    QTcpSocket sock_;
};

// The tool as the user starts it, with arguments it must ignore: nothing beside it to copy,
// so it only shows its closing message, which Return answers; it ends with status 0 and
// copies nothing the arguments name.
TEST(Fendrel, RunAsAProcessIgnoresItsArgumentsAndExitsWithZero) {
    const QString bin = qEnvironmentVariable("LUMENO_TEST_BINDIR") + "/fendrel/Fendrel";
    ASSERT_TRUE(QFileInfo(bin).isExecutable()) << bin.toStdString();
    QTemporaryDir tmp;
    const QString pasta = tmp.path() + "/FERRAMENTA/", comp = tmp.path() + "/COMP/", aqui = tmp.path() + "/AQUI/";
    ASSERT_TRUE(QDir().mkpath(pasta));
    // The source is the folder the tool lies in, so a copy in a folder of its own has nothing to
    // update.
    ASSERT_TRUE(QFile::copy(bin, pasta + "Fendrel"));
    QFile(pasta + "Fendrel").setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Lies in the working folder and matches *.DLL, so it would be copied if the tool looked there
    // or followed its arguments.
    GravarBytes(aqui + "ARG.DLL", "argumento");
    quint16 porta = 0;
    {
        // Port 0 lets the system pick a free one. The server closes at the end of this block,
        // leaving the port for the tool.
        QTcpServer livre;
        ASSERT_TRUE(livre.listen(QHostAddress::LocalHost, 0));
        porta = livre.serverPort();
    }
    QProcess p;
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    amb.insert("QT_QPA_PLATFORM", QString("vnc:port=%1").arg(porta));
    amb.insert("FENDREL_COMPONENTES", comp);
    p.setProcessEnvironment(amb);
    p.setWorkingDirectory(aqui);
    p.start(pasta + "Fendrel", {"/S", "ARG.DLL", "--destino=" + aqui, "-x"});
    ASSERT_TRUE(p.waitForStarted(10000));
    TecladoVnc teclado;
    // Also stops waiting when the process has ended, so a failed start is reported at once with
    // its error output.
    ASSERT_TRUE(QTest::qWaitFor([&] { return teclado.Conectar(porta) || p.state() == QProcess::NotRunning; }, 20000));
    ASSERT_EQ(p.state(), QProcess::Running) << p.readAllStandardError().toStdString();
    // Its state tells the end: once the events run between two checks have seen the process
    // end, waitForFinished answers false for good.
    const bool terminou = QTest::qWaitFor(
        [&] {
            // Sent again at each check, since a key that arrives before the message box has the
            // focus answers nothing.
            teclado.Tecla(0xff0d);  // Return
            p.waitForFinished(50);
            return p.state() == QProcess::NotRunning;
        },
        30000);
    // Ended before the assertion leaves the test, so that no tool is left running.
    if (!terminou) p.kill();
    ASSERT_TRUE(terminou);
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(QDir(comp).exists()) << "the components folder is made";
    EXPECT_TRUE(QDir(comp).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
    EXPECT_EQ(LerBytes(aqui + "ARG.DLL"), "argumento");
    EXPECT_EQ(QDir(aqui).entryList(QDir::Files), QStringList{"ARG.DLL"});
}

TEST(Fendrel, TheBuiltToolHoldsNothingOfLumeno6) {
    const QString bin = qEnvironmentVariable("LUMENO_TEST_BINDIR") + "/fendrel/Fendrel";
    ASSERT_TRUE(QFileInfo(bin).isExecutable()) << bin.toStdString();
    QProcess nm;
    // With -C nm prints readable C++ names, which lets the namespaces be searched for as plain
    // text.
    nm.start("nm", {"-C", bin});
    if (!nm.waitForStarted(10000)) GTEST_SKIP() << "nm is not installed";
    ASSERT_TRUE(nm.waitForFinished(60000));
    ASSERT_EQ(nm.exitCode(), 0);
    const QByteArray simbolos = nm.readAllStandardOutput();
    EXPECT_TRUE(simbolos.contains("fendrel::"));  // the symbols are there to look at
    EXPECT_FALSE(simbolos.contains("lumeno::"));
}

}  // namespace
}  // namespace fendrel::teste
