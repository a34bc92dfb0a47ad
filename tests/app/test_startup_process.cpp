// The built program on a generated world, in its own processes: the traced start, the
// second copy, the start after a crash, and the end of the desktop session (a signal).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <csignal>

#include "app/TBase.h"
#include "app/startup.h"
#include "base/globals.h"
#include "fixtures/child_station.h"
#include "kit/modal.h"
#include "register/windows/FchCad.h"
#include "tools/world/world.h"
#include "tracing/workspace/FchTra.h"

namespace lumeno::teste {
namespace {

class ProcessoTeste : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        prog_ = tmp_.path() + "/";
        binario_ = qEnvironmentVariable("LUMENO_TEST_BINDIR") + "/Lumeno6";
        if (!QFileInfo(binario_).isExecutable()) GTEST_SKIP() << "Lumeno6 is not built";
        mundo::OpcoesMundo op;
        op.pacientes = 30;
        QString erro;
        ASSERT_TRUE(mundo::MontarMundo(prog_, op, &erro)) << erro.toStdString();
        Gravar(prog_ + "DADOS/DD0000.TMP", "registro de atividades\r\n");
        log_ = prog_ + "DADOS/DD" + QDate::currentDate().toString("MMyy") + ".TMP";
    }
    void TearDown() override {
        for (auto& p : processos_)
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
    }
    QProcess& Iniciar(const QStringList& args, const QString& screenshot = {}) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LUMENO_DIRPROG", prog_);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("LUMENO_SCREENSHOT");
        if (!screenshot.isEmpty()) env.insert("LUMENO_SCREENSHOT", screenshot);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(binario_, args);
        EXPECT_TRUE(p->waitForStarted(10000));
        processos_.push_back(std::move(p));
        return *processos_.back();
    }
    static void Gravar(const QString& c, const QByteArray& b) {
        QFile f(c);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    }
    static QByteArray Ler(const QString& c) {
        QFile f(c);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList Trace() const {
        QStringList l;
        for (const QByteArray& b : Ler(prog_ + "TRACE.TXT").split('\n')) l << QString::fromLatin1(b).trimmed();
        return l;
    }
    // Waits (bounded) until the trace holds a line containing texto.
    bool EsperarTrace(const QString& texto, QProcess& p, int ms = 60000) {
        QDeadlineTimer fim(ms);
        while (!fim.hasExpired()) {
            for (const QString& l : Trace())
                if (l.contains(texto)) return true;
            if (p.state() == QProcess::NotRunning) return false;
            QThread::msleep(50);
        }
        return false;
    }
    int Indice(const QStringList& linhas, const QString& texto, int de = 0) const {
        for (int i = de; i < linhas.size(); ++i)
            if (linhas[i].contains(texto)) return i;
        return -1;
    }

    QTemporaryDir tmp_;
    QString prog_, binario_, log_;
    std::vector<std::unique_ptr<QProcess>> processos_;
};

TEST_F(ProcessoTeste, TracedStartSecondCopyAndStartAfterACrash) {
    QProcess& a = Iniciar({"/TRACE"});
    ASSERT_TRUE(EsperarTrace("TBase!Form_Activate() 99", a)) << Trace().join('\n').toStdString();

    // 1. The steps in order, the in-use marker and one entering record.
    const QStringList passos = {"Main() 00", "Main() 01", "Main() 02", "Main() 03", "Main() 04", "Main() 05",
                                "Main() 06", "Main() 07", "Main() 20", "TBase!Form_Load() 00", "TBaseFormLoad() 00",
                                "InitTBase() 00", "InitTBase() 06", "InitTBase() 99", "TBaseFormLoad() 99",
                                "TBase!Form_Load() 99", "TBase!Form_Activate() 00", "TBaseFormActivate() 10",
                                "TBaseFormActivate() 12", "TBaseFormActivate() 16", "TBase!Form_Activate() 99"};
    const QStringList t = Trace();
    int i = 0;
    for (const QString& p : passos) {
        const int j = Indice(t, p, i);
        ASSERT_GE(j, 0) << p.toStdString();
        i = j + 1;
    }
    EXPECT_TRUE(QFile::exists(prog_ + "EMUSO.TMP"));
    QByteArray reg = Ler(log_);
    ASSERT_EQ(reg.size(), 80);
    EXPECT_EQ(reg.mid(31, 8).trimmed(), "TBase");  // bytes 32-39 counted from 1
    EXPECT_EQ(reg.mid(39, 39).trimmed(), "Entrando no Lumeno");

    // 2. A second copy only asks the first to come forward.
    QFile idi(prog_ + "TESY6.IDI");
    ASSERT_TRUE(idi.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    QProcess& b = Iniciar({});
    ASSERT_TRUE(b.waitForFinished(5000));
    EXPECT_EQ(b.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(b.exitCode(), 0);
    EXPECT_EQ(Ler(log_).size(), 80);
    EXPECT_TRUE(QFileInfo(prog_ + "TESY6.IDI").permissions() & QFileDevice::WriteOwner);
    QThread::msleep(300);
    EXPECT_EQ(Indice(Trace(), "ZUVID.LKD"), -1);

    // 3. After a crash the marker stays and the next start opens the checkup first.
    a.kill();
    ASSERT_TRUE(a.waitForFinished(5000));
    EXPECT_TRUE(QFile::exists(prog_ + "EMUSO.TMP"));
    QProcess& c = Iniciar({"/TRACE"});
    ASSERT_TRUE(EsperarTrace("ARQCHK.LOK", c)) << Trace().join('\n').toStdString();
    const QStringList t2 = Trace();
    const int dez = Indice(t2, "TBaseFormActivate() 10");
    const int lok = Indice(t2, "Open: " + prog_ + "DADOS/REDE/ARQCHK.LOK");
    ASSERT_GE(dez, 0);
    EXPECT_GT(lok, dez);
    EXPECT_EQ(Indice(t2, "TBaseFormActivate() 12"), -1);
    EXPECT_EQ(Ler(log_).size(), 80);  // no entering record before the checkup closes
    c.kill();
    ASSERT_TRUE(c.waitForFinished(5000));

    // Master mode offers no checkup.
    Gravar(prog_ + "MASTER.PSW", "Supervisor\r\n");
    QProcess& d = Iniciar({"/TRACE"});
    ASSERT_TRUE(EsperarTrace("TBase!Form_Activate() 99", d)) << Trace().join('\n').toStdString();
    EXPECT_EQ(Indice(Trace(), "ARQCHK.LOK"), -1);
}

// The run command's picture is taken once the first activation has filled the list, and the
// program then leaves through its exit (well before the safety wait of half a minute).
TEST_F(ProcessoTeste, ScreenshotOnceTheListIsShown) {
    const QString png = prog_ + "lumeno6.png";
    QProcess& p = Iniciar({}, png);
    ASSERT_TRUE(p.waitForFinished(25000)) << Trace().join('\n').toStdString();
    EXPECT_EQ(p.exitCode(), 0);
    const QImage img(png);
    ASSERT_FALSE(img.isNull());
    EXPECT_GT(img.width(), 300);
    EXPECT_GT(img.height(), 300);
}


// A terminate, hang-up or interrupt signal leaves through the exit procedure: the leaving
// record, no in-use marker, the trace begun anew, the list state and the window's place
// written, status 0; the next start is a normal one. The list starts in order 1 at position 7
// from the terminal's file, which is removed while the program runs (as is FORMSPOS.CNF), so
// finding that state again shows the exit wrote it.
TEST_F(ProcessoTeste, SessionEndSignalsLeaveThroughTheExit) {
    const QString unc = prog_ + "DADOS/ZUVID-A.UNC";
    const int off = ('A' - 1) * 6;  // terminal A's order and position
    QByteArray estado(off + 10, '\0');
    estado[off] = 1;
    estado[off + 6] = 7;
    for (const int sinal : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(sinal);
        Gravar(unc, estado);
        QProcess& p = Iniciar({"/TRACE"});
        ASSERT_TRUE(EsperarTrace("TBase!Form_Activate() 99", p)) << Trace().join('\n').toStdString();
        // A normal start: the checkup of an abnormal end was not opened.
        EXPECT_EQ(Indice(Trace(), "ARQCHK.LOK"), -1);
        EXPECT_TRUE(QFile::exists(prog_ + "EMUSO.TMP"));
        const int registros = Ler(log_).size() / 80;
        QFile::remove(unc);
        QFile::remove(prog_ + "FORMSPOS.CNF");

        ASSERT_EQ(::kill(static_cast<pid_t>(p.processId()), sinal), 0);
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_FALSE(QFile::exists(prog_ + "EMUSO.TMP"));
        EXPECT_EQ(Indice(Trace(), "Main() 00"), -1);  // deleted; only the exit's own lines follow
        const QByteArray reg = Ler(log_);
        ASSERT_EQ(reg.size(), (registros + 1) * 80);
        EXPECT_EQ(reg.right(80).mid(39, 39).trimmed(), "Saindo do Lumeno");
        EXPECT_EQ(Ler(unc).mid(off, 10), estado.mid(off, 10));
        EXPECT_TRUE(Ler(prog_ + "FORMSPOS.CNF").contains("TBase"));
    }
    QProcess& d = Iniciar({"/TRACE"});
    ASSERT_TRUE(EsperarTrace("TBase!Form_Activate() 99", d)) << Trace().join('\n').toStdString();
    EXPECT_EQ(Indice(Trace(), "ARQCHK.LOK"), -1);
}

// The same end with a modal window open over the list: the record card, the tracing window,
// or the question of the exit itself. Nothing waits for an answer.
TEST_F(ProcessoTeste, SessionEndWithAModalWindowOpen) {
    for (const QString modo : {"ficha", "tracado", "pergunta"}) {
        SCOPED_TRACE(modo.toStdString());
        EstacaoFilha filho;
        ASSERT_TRUE(filho.Iniciar("FimSessaoFilho.ChildEntry", "LUMENO_FIM_", modo, prog_));
        ASSERT_EQ(filho.Linha(60000), "aberta " + modo);
        const int registros = Ler(log_).size() / 80;
        QProcess& p = filho.Processo();
        ASSERT_EQ(::kill(static_cast<pid_t>(p.processId()), SIGTERM), 0);
        ASSERT_TRUE(p.waitForFinished(20000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_FALSE(QFile::exists(prog_ + "EMUSO.TMP"));
        const QByteArray reg = Ler(log_);
        ASSERT_EQ(reg.size(), (registros + 1) * 80);
        EXPECT_EQ(reg.right(80).mid(39, 39).trimmed(), "Saindo do Lumeno");
        EXPECT_TRUE(QFile::exists(prog_ + "DADOS/ZUVID-A.UNC"));
    }
}

// Child: the whole program (its Main) on the parent's world; once the list is shown it opens
// the record card or the tracing window, or asks the exit question, and tells the parent when
// that window is up.
TEST(FimSessaoFilho, ChildEntry) {
    const QString modo = qEnvironmentVariable("LUMENO_FIM_FILHO");
    if (modo.isEmpty()) GTEST_SKIP();
    qputenv("LUMENO_DIRPROG", qEnvironmentVariable("LUMENO_FIM_DIR").toUtf8());
    ModalTeste::FecharSemAcao(false);
    bool pedida = false, avisada = false;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        TBase* t = TBaseAtual();
        if (t == nullptr || t->ContadorAtivacao() == 0) return;
        if (!pedida) {
            pedida = true;
            QTimer::singleShot(0, t, [t, modo] {
                if (modo == "ficha")
                    t->MnFchCad_Click();
                else if (modo == "tracado")
                    t->MnFchTra_Click();
                else
                    t->MnArqSai_Click();
            });
            return;
        }
        QWidget* m = QApplication::activeModalWidget();
        const bool aberta = modo == "ficha"     ? dynamic_cast<FchCad*>(m) != nullptr
                            : modo == "tracado" ? dynamic_cast<FchTra*>(m) != nullptr
                                                : m != nullptr && m != t;
        if (aberta && !avisada) {
            avisada = true;
            DizerAoPai("aberta " + modo);
        }
    });
    vigia.start(50);
    Main(*qApp);
    FAIL() << "the program returned without its exit";
}

}  // namespace
}  // namespace lumeno::teste
