// Several workstations on one data folder: processes of this test program started in a
// child mode (RegisterChild.ChildEntry), synchronised over their pipes.
#include "register_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>
#include <iostream>
#include <map>
#include <set>
#include <string>

#include "base/clock.h"
#include "fixtures/child_station.h"
#include "fixtures/register_checker.h"
#include "register/data/free_numbers.h"
#include "register/data/patient_folders.h"
#include "register/procedures/include_patient.h"

using namespace lumeno;
using namespace lumeno::teste;


namespace {

// A workstation in its own process.
class Estacao : public EstacaoFilha {
public:
    bool Iniciar(const QString& modo, const QString& dir, const QString& arg = {}) {
        // The first text must be the name of the child test below, and the prefix must match the
        // LUMENO_REG_ variables it reads.
        return EstacaoFilha::Iniciar("RegisterChild.ChildEntry", "LUMENO_REG_", modo, dir, arg);
    }
};

class RegisterProcesses : public RegistroTeste {};

}  // namespace

// The child mode: not a test of its own.
TEST(RegisterChild, ChildEntry) {
    // In a normal run the variable is unset and the test skips itself. Started by a parent, it
    // plays one role chosen by the mode and reports each step as a line of text.
    const QString modo = qEnvironmentVariable("LUMENO_REG_FILHO");
    if (modo.isEmpty()) GTEST_SKIP();
    DirDados = qEnvironmentVariable("LUMENO_REG_DIR");
    DirRede = DirDados + "REDE/";
    const QString arg = qEnvironmentVariable("LUMENO_REG_ARG");
    SetPassoRetry(20);
    QStringList repetir;
    // Nobody sits at a child process, so its messages are answered from this queue: a busy file is
    // tried again.
    for (int i = 0; i < 200; ++i) repetir << "Repetir";
    MsgTeste::Responder(repetir);
    ASSERT_TRUE(AbrirArqsCad());
    std::string linha;
    if (modo == "incluir") {
        DizerAoPai("pronto");
        std::getline(std::cin, linha);  // all start together
        for (int i = 1; i <= 25; ++i) {
            RegCad r;
            r.NomC = QString("%1 PACIENTE %2").arg(arg).arg(i, 2, 10, QChar('0'));
            // Cycles through three surnames, two of them shared by all stations, so that the
            // stations insert equal surnames at the same time.
            r.Sobr = i % 3 == 0 ? "SOUZA NETO" : (i % 3 == 1 ? "SOUZA" : arg);
            int32_t slot = 0, nr = 0;
            const bool ok = IncluirPacCad(r, slot, nr);
            DizerAoPai(QString("%1 %2 %3").arg(ok ? "ok" : "falha").arg(slot).arg(nr));
        }
        DizerAoPai("fim");
    } else if (modo == "propor") {
        bool ok = false;
        int16_t lok = 0;
        // The file number stays open through the wait below, which keeps the proposed number
        // taken. If the process is killed, the system closes the file.
        AbrirArq(ok, DirDados + "PROXNCD.LOK", lok, "", 1, false);
        DizerAoPai(QString::number(GetProxNrCad(lok)));
        std::getline(std::cin, linha);  // holds the number until told
    } else if (modo == "segurar") {
        int16_t nr = 0;
        ASSERT_TRUE(AbrirTravaInd(nr));
        DizerAoPai("ok");
        SleepMs(arg.toInt());
        // The machine's monotonic clock, shared by every process: the lock is held until then.
        const qint64 antes = AgoraMs();
        // The time was read before the release. Read afterwards, it could be later than the moment
        // the waiting process finished, and the parent's comparison would fail by chance.
        FecharTravaInd(nr);
        DizerAoPai("solto|" + QString::number(antes));
    }
    FecharArqsCad();
}

TEST_F(RegisterProcesses, FourWorkstationsIncludeAtOnce) {
    // 10 slots, DEL = [3, 7], numbers 1-8 on the other slots.
    std::vector<mundo::PacienteMundo> p;
    int32_t nr = 0;
    // The number advances only on active slots: slot 4 gets 3 and slot 10 gets 8.
    for (int32_t s = 1; s <= 10; ++s) p.push_back(Pac(s, s == 3 || s == 7 ? 0 : ++nr, "ANTIGO", "SILVA"));
    Montar(p);
    ASSERT_EQ(LerIndTodo(IndExcluidos), (std::vector<int32_t>{3, 7}));
    // Both files below lie in the folder of slot 3. The hundred inclusions take slots 3 and 7 and
    // then 11 to 108, so slot 203 is never reached.
    const QString pasta = GetDirPac(dir_, 3);
    // Slot 203 is not among those taken: its file stays.
    for (const char* n : {"00003-40.JPG", "00203-01.JPG"}) {
        QFile f(pasta + n);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(n);
    }
    // The parent lets go of the register before the stations start, and opens it again only to
    // check the result.
    FecharArqsCad();

    Estacao e[4];
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(e[i].Iniciar("incluir", dir_, QString("EST%1").arg(i + 1)));
        // Waiting for each "pronto" means all four have the register open before any is released;
        // otherwise the first could finish before the last had started.
        ASSERT_EQ(e[i].Linha(), "pronto");
    }
    for (Estacao& x : e) x.Enviar("vai");
    std::set<int32_t> vagas, numeros;
    for (Estacao& x : e) {
        for (int i = 0; i < 25; ++i) {
            const QStringList r = x.Linha().split(' ');
            ASSERT_EQ(r.size(), 3);
            ASSERT_EQ(r[0], "ok");
            // insert reports false for a value already present, which exposes two stations being
            // given the same slot.
            EXPECT_TRUE(vagas.insert(r[1].toInt()).second) << "slot given twice: " << r[1].toStdString();
            EXPECT_TRUE(numeros.insert(r[2].toInt()).second) << "number given twice: " << r[2].toStdString();
        }
        EXPECT_EQ(x.Linha(), "fim");
        EXPECT_TRUE(x.Terminar());
    }
    EXPECT_TRUE(vagas.count(3));
    EXPECT_TRUE(vagas.count(7));
    // A hundred different numbers between 9 and 108 leave no room for a gap.
    EXPECT_EQ(*numeros.begin(), 9);
    EXPECT_EQ(*numeros.rbegin(), 108);

    ASSERT_TRUE(AbrirArqsCad());
    // Ten old slots plus 98 new ones, as two inclusions reused deleted slots. The number index
    // also reaches 108, from 8 old patients and 100 new.
    EXPECT_EQ(LerTotalCad(), 108);
    EXPECT_EQ(LerIndCad(IndExcluidos, 0), 0);
    EXPECT_EQ(LerIndCad(IndNrCad, 0), 108);
    EXPECT_TRUE(CadastroConsistente(dir_));
    EXPECT_FALSE(QFile::exists(pasta + "00003-40.JPG"));
    EXPECT_TRUE(QFile::exists(pasta + "00203-01.JPG"));
    const QStringList sobras = QDir(dir_ + "SOBRAS").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Only slot 3 had a file to keep aside, so there is one folder, and it holds that file.
    ASSERT_EQ(sobras.size(), 1);
    EXPECT_TRUE(QFile::exists(dir_ + "SOBRAS/" + sobras[0] + "/00003-40.JPG"));
}

TEST_F(RegisterProcesses, ProposedNumbersDifferUntilTheWorkstationGoes) {
    Montar({Pac(1, 1, "A"), Pac(2, 2, "B")});
    Estacao a, b, c;
    ASSERT_TRUE(a.Iniciar("propor", dir_));
    EXPECT_EQ(a.Linha(), "3");
    ASSERT_TRUE(b.Iniciar("propor", dir_));
    EXPECT_EQ(b.Linha(), "4");
    // Station b still holds 4, so the next proposal must return to 3, the lowest number free
    // again.
    a.Matar();  // a workstation that crashes frees its number
    ASSERT_TRUE(c.Iniciar("propor", dir_));
    EXPECT_EQ(c.Linha(), "3");
    b.Enviar("fim");
    c.Enviar("fim");
    EXPECT_TRUE(b.Terminar());
    EXPECT_TRUE(c.Terminar());
}

TEST_F(RegisterProcesses, IncludeWaitsForTheIndexLockAtAPace) {
    Montar({Pac(1, 1, "A")});
    // The lock is held for about four and a half steps, enough for several attempts. Only three
    // are required below, which leaves room for a slow machine.
    const int passo = 100, segura = 450;
    SetPassoRetry(passo);
    Estacao h;
    ASSERT_TRUE(h.Iniciar("segurar", dir_, QString::number(segura)));
    ASSERT_EQ(h.Linha(), "ok");
    QElapsedTimer t;
    t.start();
    std::vector<qint64> tentativas;
    SetObservadorTentativa([&](const QString& arq) {
        // Attempts at other files are ignored; only the pace at the index lock matters.
        if (arq.endsWith("ZUVID.LKI")) tentativas.push_back(t.elapsed());
    });
    RegCad r;
    r.NomC = "NOVO";
    int32_t slot = 0, nr = 0;
    // Does not return until the child releases the lock, so the child's "solto" line is read
    // afterwards.
    ASSERT_TRUE(IncluirPacCad(r, slot, nr));
    const qint64 voltou = AgoraMs();
    const QStringList solto = h.Linha().split('|');
    EXPECT_TRUE(h.Terminar());
    ASSERT_EQ(solto.value(0), "solto");
    EXPECT_GE(voltou, solto.value(1).toLongLong()) << "ended only after the release";
    ASSERT_GE(tentativas.size(), 3u);
    // Two attempts must lie at least 95 ms apart: the step of 100 less 5 for timer rounding.
    for (size_t i = 1; i < tentativas.size(); ++i)
        EXPECT_GE(tentativas[i] - tentativas[i - 1], passo - 5) << "never a spin";
    // A wait this short must pass without asking the user anything.
    EXPECT_TRUE(MsgTeste::Registros().empty());
    EXPECT_EQ(nr, 2);
}
