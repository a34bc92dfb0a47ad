/*
 * Tests the trace file, the activity log and the in-use marker against real files in a temporary
 * directory. The fixture points the program's directory globals there, stops the clock and
 * shortens the retry step, so expected lines can be compared byte for byte. The trace tests work
 * through FlagTrace and check how lines are indented. The log tests first write DD0000.TMP, whose
 * content decides whether a month file is kept, and then look at the record layout, at a held file
 * and at two helpers appending at once.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "base/clock.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/logs.h"
#include "base/msg.h"
#include "base/retry.h"
#include "fixtures/lock_helper_client.h"

using namespace lumeno;

namespace {

class Logs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        QDir().mkpath(tmp.path() + "/PROG");
        QDir().mkpath(tmp.path() + "/DADOS");
        // TearDown reads these back by index, so the order here and the numbers there must change
        // together.
        salvo = {DirProg, DirDados, LetraTerminal, NomeUsuario, NomeProduto, FmtData};
        DirProg = tmp.path() + "/PROG/";
        DirDados = tmp.path() + "/DADOS/";
        LetraTerminal = "A";
        NomeUsuario = "OPERADOR";
        NomeProduto = "Lumeno";
        FmtData = "dd/mm/yyyy";
        FlagTrace = 0;
        // The trace remembers its depth between calls; without this reset a test would inherit the
        // indentation of the one before.
        ReiniciarTrace();
        // A short step keeps the test that waits out a held file quick; TearDown sets 1000 again.
        SetPassoRetry(5);
        // April 2026 is what makes the month file DD0426.TMP in the tests below.
        FixarRelogio(QDateTime(QDate(2026, 4, 14), QTime(9, 5)));
        MsgTeste::Responder({});
    }
    void TearDown() override {
        // Some tests leave files open on purpose or after a failure, so they are closed before the
        // temporary directory goes away with the fixture.
        FecharTodosArqs();
        FlagTrace = 0;
        ReiniciarTrace();
        LiberarRelogio();
        SetPassoRetry(1000);
        MsgTeste::Limpar();
        DirProg = salvo[0];
        DirDados = salvo[1];
        LetraTerminal = salvo[2];
        NomeUsuario = salvo[3];
        NomeProduto = salvo[4];
        FmtData = salvo[5];
    }
    // Opened without text mode, so CR LF pairs reach the disk unchanged, and earlier content is
    // truncated. A failed assertion here leaves only this helper, not the test that called it.
    static void Gravar(const QString& path, const QByteArray& b) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    static QByteArray Ler(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    QTemporaryDir tmp;
    std::array<QString, 6> salvo;
};

TEST_F(Logs, TraceLinesAreIndentedByARoughDepth) {
    FlagTrace = -1;
    Gravar(DirProg + "TRACE.TXT", "old run\r\n");
    // An empty text starts a new run: the old file is removed, and the next line creates it again.
    GrvTrace("");
    EXPECT_FALSE(QFile::exists(DirProg + "TRACE.TXT"));
    const char* linhas[] = {"Main() 00", "Main() 01", "InitTBase() 00", "Open: x", "InitTBase() 01", "InitTBase() 99",
                            "Main() 02"};
    for (const char* l : linhas) GrvTrace(l);
    // The indent is not a true call depth: "Main() 01" stands level with "Main() 00", but
    // "InitTBase() 01" is two blanks deeper than its "00". The step back after "99" shows only on
    // the following line.
    EXPECT_EQ(Ler(DirProg + "TRACE.TXT"), QByteArray("Main() 00\r\n"
                                                     "Main() 01\r\n"
                                                     "  InitTBase() 00\r\n"
                                                     "    Open: x\r\n"
                                                     "    InitTBase() 01\r\n"
                                                     "    InitTBase() 99\r\n"
                                                     "  Main() 02\r\n"));
    // The clipboard holds just the latest line, as it was passed, without the two blanks of indent
    // or the line end.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Main() 02");
    // "99" steps never take the depth below 0.
    ReiniciarTrace();
    GrvTrace("");
    GrvTrace("A() 99");
    GrvTrace("A() 99");
    GrvTrace("B() 00");
    EXPECT_EQ(Ler(DirProg + "TRACE.TXT"), QByteArray("A() 99\r\nA() 99\r\n  B() 00\r\n"));
}

TEST_F(Logs, FileRoutinesTraceTheirOpensAndTests) {
    FlagTrace = -1;
    const QString f = DirDados + "X.DAT";
    const ArqAberto a = AbrirArq(f, "RW", 0, false);
    FecharArq(a.nr);
    Filexist(f);
    // FecharArq leaves no line of its own between the two.
    EXPECT_EQ(Ler(DirProg + "TRACE.TXT"), ("Open: " + f + "\r\nFilexist: " + f + "\r\n").toUtf8());
}

TEST_F(Logs, OutsideTraceModeNothingIsWritten) {
    Gravar(DirProg + "TRACE.TXT", "kept\r\n");
    QGuiApplication::clipboard()->setText("before");
    GrvTrace("");
    GrvTrace("Main() 00");
    AbrirArq(DirDados + "X.DAT", "RW", 0, false);
    EXPECT_EQ(Ler(DirProg + "TRACE.TXT"), QByteArray("kept\r\n"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

TEST_F(Logs, ActivityLineOfEightyBytes) {
    Gravar(DirDados + "DD0000.TMP", "on");
    ASSERT_TRUE(GrvLogAtividade("TBase", "Entrando no Lumeno"));
    // Columns: date at 0, time at 12, terminal and user at 19 (12 wide), origin at 31 (8 wide),
    // text at 39 (39 wide), then CR LF. The text has 18 characters, hence 21 blanks.
    const QByteArray esperado =
        "14/04/2026  09:05  A-OPERADOR  TBase   Entrando no Lumeno" + QByteArray(21, ' ') + "\r\n";
    ASSERT_EQ(esperado.size(), 80);
    EXPECT_EQ(Ler(DirDados + "DD0426.TMP"), esperado);
    EXPECT_EQ(Ler(DirProg + "EMUSO.TMP"), QByteArray("\r\n"));

    // Long fields are cut to their widths.
    NomeUsuario = "ADMINISTRADORA";
    // The 12 bytes of the user field include "A-", which leaves 10 for the name.
    const QByteArray l = MontarLinhaLog("FchCadastro", QString(50, 'e'));
    EXPECT_EQ(l.size(), 80);
    EXPECT_EQ(l.mid(19, 12), QByteArray("A-ADMINISTRA"));
    EXPECT_EQ(l.mid(31, 8), QByteArray("FchCadas"));
    EXPECT_EQ(l.mid(39, 39), QByteArray(39, 'e'));
}

TEST_F(Logs, APartialRecordAtTheEndIsOverwritten) {
    Gravar(DirDados + "DD0000.TMP", "on");
    // 170 bytes are two records of 80 and 10 stray bytes. The new record starts at 160, so the
    // file ends at 240 and not at 250.
    Gravar(DirDados + "DD0426.TMP", QByteArray(170, '#'));
    ASSERT_TRUE(GrvLogAtividade("FchCad", "Excluindo o Paciente 12 JOSE"));
    const QByteArray b = Ler(DirDados + "DD0426.TMP");
    ASSERT_EQ(b.size(), 240);
    EXPECT_EQ(b.left(160), QByteArray(160, '#'));
    EXPECT_TRUE(b.mid(160).startsWith("14/04/2026"));
    EXPECT_TRUE(b.endsWith("\r\n"));
}

TEST_F(Logs, NoSwitchNoLogYetTheInUseMarkerComesAndGoes) {
    // The switch file exists but is empty, so no month file is made; the calls still report
    // success and the marker still works.
    Gravar(DirDados + "DD0000.TMP", "");
    EXPECT_TRUE(GrvLogAtividade("TBase", "Entrando no Lumeno"));
    EXPECT_EQ(Ler(DirProg + "EMUSO.TMP"), QByteArray("\r\n"));
    EXPECT_TRUE(GrvLogAtividade("FchCad", "Excluindo o Paciente 1 X"));
    EXPECT_TRUE(QFile::exists(DirProg + "EMUSO.TMP")) << "other events leave the marker alone";
    EXPECT_TRUE(GrvLogAtividade("TBase", "Saindo do Lumeno"));
    EXPECT_FALSE(QFile::exists(DirProg + "EMUSO.TMP"));
    EXPECT_TRUE(GrvLogAtividade("TBase", "Saindo do Lumeno")) << "a missing marker raises nothing";
    EXPECT_EQ(QDir(DirDados).entryList(QDir::Files), QStringList{"DD0000.TMP"});
}

TEST_F(Logs, AMonthFileHeldElsewhereGivesUpAfterTheRetries) {
    Gravar(DirDados + "DD0000.TMP", "on");
    // The handle stays open during the call, so the log's own attempts to open the file keep
    // failing until the retries run out.
    const ArqAberto h = AbrirArq(DirDados + "DD0426.TMP", "RW", 0, false);
    ASSERT_TRUE(h.ok);
    EXPECT_FALSE(GrvLogAtividade("TBase", "Entrando no Lumeno"));
    EXPECT_EQ(QFileInfo(DirDados + "DD0426.TMP").size(), 0);
    EXPECT_TRUE(QFile::exists(DirProg + "EMUSO.TMP")) << "the marker is handled all the same";
}

TEST_F(Logs, TwoWorkstationsAppendingAtOnceLeaveWholeRecords) {
    Gravar(DirDados + "DD0000.TMP", "on");
    teste::LockHelper a, b;
    QString motivo;
    ASSERT_TRUE(a.Iniciar(&motivo)) << motivo.toStdString();
    ASSERT_TRUE(b.Iniciar(&motivo)) << motivo.toStdString();
    ASSERT_EQ(a.Comando("pace 20"), "ok");
    ASSERT_EQ(b.Comando("pace 20"), "ok");
    // Both commands are sent before either answer is awaited, so that the two helpers write at the
    // same time.
    a.Enviar("log " + DirDados + " 10 UM");
    b.Enviar("log " + DirDados + " 10 DOIS");
    EXPECT_EQ(a.Resposta(30000), "ok");
    EXPECT_EQ(b.Resposta(30000), "ok");
    // The helpers run on the real clock: whichever month file they wrote.
    const QStringList meses = QDir(DirDados).entryList({"DD*.TMP"}, QDir::Files).filter(QRegularExpression("^DD(?!0000)"));
    ASSERT_EQ(meses.size(), 1) << meses.join(",").toStdString();
    const QByteArray tudo = Ler(DirDados + meses[0]);
    // A record written over another would make the file shorter than 1600 bytes; records mixed
    // together would fail the check of each 80-byte slice.
    ASSERT_EQ(tudo.size(), 20 * 80);
    int um = 0, dois = 0;
    for (int i = 0; i < 20; ++i) {
        const QByteArray r = tudo.mid(i * 80, 80);
        EXPECT_TRUE(r.endsWith("\r\n")) << i;
        if (r.mid(19, 12).startsWith("A-UM ")) ++um;
        if (r.mid(19, 12).startsWith("A-DOIS ")) ++dois;
    }
    EXPECT_EQ(um, 10);
    EXPECT_EQ(dois, 10);
}

}  // namespace
