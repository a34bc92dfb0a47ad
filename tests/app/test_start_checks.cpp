// The checks of the start: those that end the run, the warnings and the reminders.
#include <QDir>

#include "base/dates.h"
#include "base/regional.h"
#include "fixtures/startup_fixture.h"
#include "kit/control_helpers.h"

namespace lumeno::teste {
namespace {

// Runs the start-up checks against a staged state and looks at the messages shown, the values
// returned and the signs that the program is ending. SetUp adds to ShellTeste a single patient
// record and a clock fixed at 15 April 2026, the day from which Dias counts back. The tests create
// each condition through replaceable hooks for the clock, the fonts and the free disk space,
// through globals, or through files such as INTERVAL.DAT. The message log and queued answers are
// shared, so they are cleared between cases.
class ChecksTeste : public ShellTeste {
protected:
    void SetUp() override {
        ShellTeste::SetUp();
        Montar({PacS(1, 1, "PACIENTE")});
        Abrir();
        FixarRelogio(QDateTime(QDate(2026, 4, 15), QTime(9, 5, 7)));
    }
    void Intervalo(const QByteArray& conteudo) { Gravar(dados_ + "INTERVAL.DAT", conteudo); }
    // Builds an INTERVAL.DAT line: the interval in days, then the day number of the last backup.
    // Dias(7, 8) means a backup due every 7 days and last made on 7 April 2026.
    static QByteArray Dias(int intervalo, int diasAtras) {
        const int32_t ultimo = DiaDeData(QDate(2026, 4, 15)) - diasAtras;
        return QByteArray::number(intervalo) + "," + QByteArray::number(ultimo) + ",0,0,-1\r\n";
    }
};

TEST_F(ChecksTeste, SystemYearOutsideTheRangeEndsTheRun) {
    struct Caso {
        int ano;
        bool passa;
    };
    // Both limits are inclusive: 1980 and 2050 pass, while 1979 and 2051 end the run.
    for (Caso c : {Caso{1980, true}, Caso{2050, true}, Caso{2051, false}, Caso{1979, false}}) {
        // A failing year leaves this flag set. Without the reset, the 1979 case would pass its
        // flag check on the value left by 2051.
        FlagSaindo = 0;
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        FixarRelogio(QDateTime(QDate(c.ano, 6, 1), QTime(12, 0)));
        EXPECT_EQ(VerifAnoSistema(), c.passa) << c.ano;
        if (!c.passa) {
            EXPECT_EQ(Linhas(0).value(0), "A Data do Windows está incorreta.") << c.ano;
            EXPECT_EQ(Fig(0), "4");
            EXPECT_TRUE(FlagSaindo);
        }
    }
}

TEST_F(ChecksTeste, MissingFontEndsTheRunAndUsableFontsPass) {
    SetFonteExisteFn([](const QString& n) { return n != "Arial"; });
    EXPECT_TRUE(VerifFonte("Courier New"));
    EXPECT_FALSE(VerifFonte("Arial"));
    EXPECT_EQ(Linhas(0), (QStringList{"A fonte [Arial] não está disponível no Windows.",
                                      "Re-instale esta fonte (veja no Manual do Windows:  COMO",
                                      "INSTALAR FONTES) ou re-instale todo o Windows novamente."}));
    // Only the missing font started the exit; the passing check before it added nothing to the
    // count.
    EXPECT_EQ(fins_, 1);
    // With the Liberation fonts installed both names stand for a usable font.
    SetFonteExisteFn(nullptr);
    // With the hook set to null the answer depends on the fonts of the machine, so a missing one
    // skips the rest instead of failing.
    if (!FonteExiste("Arial")) GTEST_SKIP() << "fonts-liberation is not installed";
    FlagSaindo = 0;
    EXPECT_TRUE(VerifFonte("Courier New"));
    EXPECT_TRUE(VerifFonte("Arial"));
}

TEST_F(ChecksTeste, FourDigitYearWarning) {
    FmtData = "dd/mm/yy";
    VerifAno4Dig();
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0)[0], "O seu Windows está com o Ano configurado com 2 dígitos.");
    MsgTeste::Limpar();
    MsgTeste::Responder({});
    FmtData = "dd/mm/yyyy";
    VerifAno4Dig();
    EXPECT_EQ(QtdMsgs(), 0u);
}

TEST_F(ChecksTeste, FreeSpaceWarnings) {
    struct Caso {
        double livre;
        const char* linha1;
    };
    // The 10 megabytes are decimal: 9,999,999 bytes warn and exactly 10,000,000 do not. The value
    // -1 leads to a different message, and a null linha1 means that no message is expected.
    const Caso casos[] = {
        {9999999, "Você está com menos de 10 MegaBytes de espaço"},
        {10000000, nullptr},
        {-1, "Não foi encontrado o Arquivo SETUPKIT.DLL"},
    };
    for (const Caso& c : casos) {
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        SetEspacoLivreFn([&c](const QString&) { return c.livre; });
        VerifEspacoDisco("F:/DADOS/", 10);
        if (c.linha1 == nullptr) {
            EXPECT_EQ(QtdMsgs(), 0u);
            continue;
        }
        ASSERT_EQ(QtdMsgs(), 1u);
        EXPECT_EQ(Linhas(0)[0], QString::fromUtf8(c.linha1));
        // The drive name is taken from the path passed in, "F:/DADOS/". The -1 case is left out
        // because its message is another one.
        if (c.livre >= 0) EXPECT_EQ(Linhas(0)[1], "livre no Drive [F:]. Para continuar usando o");
    }
}

TEST_F(ChecksTeste, BackupReminder) {
    struct Caso {
        const char* nome;
        QByteArray arquivo;  // empty: no INTERVAL.DAT
        bool lembra;
        const char* fig;
        const char* linha2;
    };
    // The reminder appears once the days elapsed reach the interval, with figure 3 on the due day
    // and 4 after it: for an interval of 7, day 6 is silent, day 7 gives 3 and day 8 gives 4. An
    // interval of 0 is due even on the same day, and -1 stays silent after 100 days.
    const Caso casos[] = {
        {"missing", {}, false, "", ""},
        {"due today", Dias(7, 7), true, "3", "Já faz 7 dias que você não executa o BACKUP."},
        {"late", Dias(7, 8), true, "4", "Já faz 8 dias que você não executa o BACKUP."},
        {"one day", Dias(1, 1), true, "3", "Já faz 1 dia que você não executa o BACKUP."},
        {"every start", Dias(0, 0), true, "3", "Já faz 0 dias que você não executa o BACKUP."},
        {"never", Dias(-1, 100), false, "", ""},
        {"not yet", Dias(7, 6), false, "", ""},
    };
    for (const Caso& c : casos) {
        MsgTeste::Limpar();
        MsgTeste::Responder({"Cancelar"});
        // Removed first, so that a row without content really runs with no file.
        QFile::remove(dados_ + "INTERVAL.DAT");
        if (!c.arquivo.isEmpty()) Intervalo(c.arquivo);
        // False in every row, since the queued answer is "Cancelar"; the message count is what
        // shows whether the reminder came.
        EXPECT_FALSE(VerifBackup()) << c.nome;
        EXPECT_EQ(QtdMsgs(), c.lembra ? 1u : 0u) << c.nome;
        if (c.lembra) {
            EXPECT_EQ(Fig(0), c.fig) << c.nome;
            EXPECT_EQ(Linhas(0).value(1), QString::fromUtf8(c.linha2)) << c.nome;
            EXPECT_EQ(MsgTeste::Registros()[0].botoes.size(), 2);
        }
    }
    // "OK" answers True and tells that the backup is not part of this program.
    MsgTeste::Limpar();
    // Two answers are queued: one for the reminder and one for the notice that follows it.
    MsgTeste::Responder({"OK", "OK"});
    Intervalo(Dias(7, 8));
    EXPECT_TRUE(VerifBackup());
    EXPECT_EQ(QtdMsgs(), 2u);
    // Master mode never reminds.
    MsgTeste::Limpar();
    MsgTeste::Responder({});
    // The file still says the backup is 8 days old with an interval of 7, so the silence comes
    // from this flag alone.
    FlagMaster = 1;
    EXPECT_FALSE(VerifBackup());
    EXPECT_EQ(QtdMsgs(), 0u);
}

TEST_F(ChecksTeste, DamagedIntervalFileTellsPerMissingValue) {
    Intervalo("7,x\r\n");
    MsgTeste::Responder({});
    const auto iv = LerIntervalo();
    // The readable first value is kept even though the one after it cannot be parsed.
    EXPECT_EQ(iv.dias, 7);
    EXPECT_GE(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0), QStringList{"Erro na leitura do arquivo INTERVAL.DAT"});
}

TEST_F(ChecksTeste, StartCheckOpensTheCheckupAfterAnAbnormalEnd) {
    // The file has to exist before VerifInicio runs, as it is what makes the checkup open.
    Gravar(prog_ + "EMUSO.TMP", "x");
    QString caption;
    ModalTeste::Enfileirar([&](QDialog& d) { caption = d.windowTitle(); });
    // Zeroed so that the 1 expected below must have been set during the check.
    ParmInt[1] = 0;
    VerifInicio();
    EXPECT_EQ(caption, "Checkup do Sistema");
    EXPECT_EQ(ParmInt[1], 1);
    EXPECT_TRUE(QFile::exists(dados_ + "ZUVID.REO"));
    // Master mode: nothing.
    FlagMaster = 1;
    ModalTeste::Limpar();
    VerifInicio();
    EXPECT_EQ(ModalTeste::Pendentes(), 0);
}

}  // namespace
}  // namespace lumeno::teste
