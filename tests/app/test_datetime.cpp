// The date and time dialog: example format, checks, what reaches the clock setter.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/UtlHor.h"
#include "base/clock.h"
#include "base/clock_setter.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/words.h"
#include "fixtures/lock_helper_client.h"
#include "fixtures/startup_fixture.h"
#include "kit/modal.h"
#include "platform/clock_setter_linux.h"
#include "register/procedures/form_opening.h"

using namespace lumeno;

namespace {

// Drives the UtlHor dialog with the clock fixed at 10/06/2025 09:15:30 and a fake setter in place
// of the system's, so a test can read what date and time were asked for. Valid texts reach the
// setter at OK and close the window; bad texts, or a refusal by the setter, show a message and
// leave it open. Steps inside the dialog run from a queue during its modal loop, so they are
// queued before it opens. Further tests cover LerHora alone and the opening through FrmOpenLock,
// where a lock file held elsewhere makes the dialog consult-only.
struct UtlHorTest : ::testing::Test {
    std::shared_ptr<AcertoRelogioFalso> falso = std::make_shared<AcertoRelogioFalso>();
    void SetUp() override {
        FmtData = "dd/mm/yyyy";
        NumIdioma = 0;
        MontTextosIdioma();
        // -1 opens the dialog for editing, 0 for consultation only.
        FrmEditavel = -1;
        FixarRelogio(QDateTime(QDate(2025, 6, 10), QTime(9, 15, 30)));
        InstalarAcertoRelogio(falso);
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        ModalTeste::Limpar();
    }
    void TearDown() override {
        // Setter and clock are global to the process: left in place, they would carry over into
        // the tests that run next.
        InstalarAcertoRelogio(nullptr);
        LiberarRelogio();
        MsgTeste::Limpar();
        ModalTeste::Limpar();
        FmtData = "dd/mm/yyyy";
        FrmEditavel = 0;
    }
    // Opens the dialog, types the two texts, presses OK; answers whether it is still open.
    bool Confirmar(const QString& data, const QString& hora) {
        bool aberta = false;
        // Capturing by reference works here because AbrirModal returns, with the step done, before
        // the locals go out of scope.
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto& w = static_cast<UtlHor&>(d);
            w.TbData->setText(data);
            w.TbHora->setText(hora);
            QTest::mouseClick(w.Ok, Qt::LeftButton);
            // Read before the reject below, which hides the window in any case.
            aberta = w.isVisible();
            d.reject();
        });
        UtlHor w;
        AbrirModal(w);
        return aberta;
    }
    QStringList Linhas(size_t i = 0) { return MsgTeste::Registros().at(i).linhas; }
};

}  // namespace

TEST_F(UtlHorTest, OpensWithTheClockAndTheExample) {
    UtlHor w;
    EXPECT_EQ(w.TbData->text(), "10/06/2025");
    EXPECT_EQ(w.TbHora->text(), "09:15:30");
    EXPECT_EQ(w.ExData->text(), "dd/mm/aaaa");
    EXPECT_EQ(w.ExHora->text(), "hh:mm:ss");
    EXPECT_TRUE(w.Ok->isEnabled());
    FmtData = "mm/dd/yyyy";
    // The format is taken up by a newly built dialog: the same day now reads 06/10/2025, and only
    // the year letters of the example change, yyyy to aaaa.
    UtlHor m;
    EXPECT_EQ(m.ExData->text(), "mm/dd/aaaa");
    EXPECT_EQ(m.TbData->text(), "06/10/2025");
}

TEST_F(UtlHorTest, ValidTextsReachTheSetterAndClose) {
    EXPECT_FALSE(Confirmar("24/12/2025", "10:30:00"));
    EXPECT_EQ(falso->data, QDate(2025, 12, 24));
    EXPECT_EQ(falso->hora, QTime(10, 30, 0));
    EXPECT_TRUE(MsgTeste::Registros().empty());
}

TEST_F(UtlHorTest, BadTimeOrDateTellsAndKeepsTheWindow) {
    // Each row pairs one bad text with a good one. 12/12/1975 is a real calendar date and is
    // refused all the same, so the check goes beyond whether the day exists.
    struct Caso {
        const char *data, *hora, *linha1, *linha3;
    } casos[] = {
        {"24/12/2025", "25:00", "Você digitou uma hora inválida", "este formato: hh:mm:ss"},
        {"24/12/2025", "", "Você digitou uma hora inválida", "este formato: hh:mm:ss"},
        {"24/12/2025", "10:61", "Você digitou uma hora inválida", "este formato: hh:mm:ss"},
        {"", "10:30:00", "Você digitou uma data inválida.", "este formato: dd/mm/aaaa"},
        {"31/02/2025", "10:30:00", "Você digitou uma data inválida.", "este formato: dd/mm/aaaa"},
        {"12/12/1975", "10:30:00", "Você digitou uma data inválida.", "este formato: dd/mm/aaaa"},
    };
    for (const Caso& c : casos) {
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        // Emptied for each row, so that a value seen below can only come from this row's OK.
        falso->data.reset();
        falso->hora.reset();
        EXPECT_TRUE(Confirmar(c.data, c.hora)) << c.data << " " << c.hora;
        ASSERT_EQ(MsgTeste::Registros().size(), 1u);
        EXPECT_EQ(MsgTeste::Registros()[0].fig, "2");
        EXPECT_EQ(Linhas(), QStringList({QString::fromUtf8(c.linha1), "Tente novamente de acordo com",
                                         QString::fromUtf8(c.linha3)}));
        // Neither half may be set when one is bad: with 24/12/2025 and 25:00, the good date must
        // not reach the setter either.
        EXPECT_FALSE(falso->hora.has_value());
        EXPECT_FALSE(falso->data.has_value());
    }
}

TEST_F(UtlHorTest, UneditedBoxesStandForTheClockAtOk) {
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& w = static_cast<UtlHor&>(d);
        // 09:15:30 plus 95 seconds is 09:17:05, the time expected below. Sending the text shown at
        // opening would put the clock back by those 95 seconds.
        AvancarRelogio(95 * 1000);  // the dialog stays open a while
        QTest::mouseClick(w.Ok, Qt::LeftButton);
    });
    UtlHor w;
    AbrirModal(w);
    EXPECT_EQ(falso->data, QDate(2025, 6, 10));
    EXPECT_EQ(falso->hora, QTime(9, 17, 5));
}

TEST_F(UtlHorTest, RefusalForMissingRightsIsNotATypingError) {
    falso->recusaData = falso->recusaHora = true;
    // Tells a lack of rights from a rejected value: the message then has figure 3 and speaks of
    // permission, where a typing error has figure 2.
    falso->semPermissao = true;
    EXPECT_TRUE(Confirmar("24/12/2025", "10:30:00"));
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].fig, "3");
    EXPECT_EQ(Linhas(), QStringList({QString::fromUtf8("O sistema não permitiu alterar a data e a hora."),
                                     QString::fromUtf8("É preciso permissão de administrador.")}));
}

// The Linux setter over a system call that says EPERM, as for a user without the right.
TEST_F(UtlHorTest, LinuxSetterWithoutTheRightShowsTheRightsMessage) {
    int chamadas = 0;
    InstalarAcertoRelogio(std::make_shared<AcertoRelogioLinux>([&chamadas](clockid_t, const timespec*) {
        ++chamadas;
        // A failing system call returns -1 and leaves its reason in errno; the setter needs both
        // to report missing rights.
        errno = EPERM;
        return -1;
    }));
    EXPECT_TRUE(Confirmar("24/12/2025", "10:30:00"));
    // Proves that the refusal came from the replaced call and not from a check made before it.
    EXPECT_GT(chamadas, 0);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].fig, "3");
    EXPECT_EQ(Linhas(), QStringList({QString::fromUtf8("O sistema não permitiu alterar a data e a hora."),
                                     QString::fromUtf8("É preciso permissão de administrador.")}));
}

TEST_F(UtlHorTest, ConsultOnlyAndEscapeChangeNothing) {
    FrmEditavel = 0;
    // They start as true so that the check after the dialog fails if the queued step never ran.
    bool dataOn = true, horaOn = true, okOn = true;
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& w = static_cast<UtlHor&>(d);
        dataOn = w.TbData->isEnabled();
        horaOn = w.TbHora->isEnabled();
        okOn = w.Ok->isEnabled();
        // Called directly because a mouse click on a disabled button does nothing: the handler
        // itself must also refuse to set the clock.
        w.Ok_Click();
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    {
        UtlHor w;
        EXPECT_EQ(AbrirModal(w), QDialog::Rejected);
    }
    EXPECT_FALSE(dataOn || horaOn || okOn);

    FrmEditavel = -1;
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& w = static_cast<UtlHor&>(d);
        // A changed text that Escape has to discard.
        w.TbData->setText("01/01/2030");
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    UtlHor w;
    EXPECT_EQ(AbrirModal(w), QDialog::Rejected);
    // The counters cover both openings, the consult-only one and the escaped one.
    EXPECT_EQ(falso->pedidosData + falso->pedidosHora, 0);
}

TEST(LerHora, TimesOfDay) {
    // Seconds may be left out, as in 7:05, but hours and minutes are both required: "10" fails,
    // and so does a fourth part as in 10:00:00:00.
    struct Caso {
        const char* txt;
        bool ok;
        QTime t;
    } casos[] = {
        {"10:30:00", true, QTime(10, 30)}, {"7:05", true, QTime(7, 5)}, {"23:59:59", true, QTime(23, 59, 59)},
        {"00:00", true, QTime(0, 0)},      {"25:00", false, {}},         {"10", false, {}},
        {"", false, {}},                   {"1a:00", false, {}},         {"10:00:00:00", false, {}},
        {"-1:00", false, {}},
    };
    for (const Caso& c : casos) {
        QTime t;
        EXPECT_EQ(LerHora(c.txt, t), c.ok) << c.txt;
        // On failure t is not compared, as its content is of no interest then.
        if (c.ok) EXPECT_EQ(t, c.t) << c.txt;
    }
}

namespace {

// UtlHor opened from the menu's path, FrmOpenLock with UtlHor.LOK in the REDE folder.
class UtlHorTrava : public teste::ShellTeste {
protected:
    std::shared_ptr<AcertoRelogioFalso> falso = std::make_shared<AcertoRelogioFalso>();
    void SetUp() override {
        ShellTeste::SetUp();
        Montar({teste::PacS(1, 1, "ANA")});
        Abrir();
        FmtData = "dd/mm/yyyy";
        MontTextosIdioma();
        FixarRelogio(QDateTime(QDate(2025, 6, 10), QTime(9, 15, 30)));
        InstalarAcertoRelogio(falso);
    }
    void TearDown() override {
        InstalarAcertoRelogio(nullptr);
        ShellTeste::TearDown();
    }
    struct Estado {
        // The defaults make a dialog that never opened fail either way: true fails the
        // consult-only checks, and the empty caption fails the editable one.
        bool data = true, hora = true, ok = true;
        QString caption;
    };
    // Opens the dialog through FrmOpenLock; inside, OK is tried, then Esc.
    Estado AbrirPeloMenu() {
        Estado e;
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto& w = static_cast<UtlHor&>(d);
            e.data = w.TbData->isEnabled();
            e.hora = w.TbHora->isEnabled();
            e.ok = w.Ok->isEnabled();
            e.caption = w.windowTitle();
            w.Ok_Click();
            // An editable dialog has already closed at OK; a consult-only one ignored it and needs
            // Esc to end its loop.
            if (w.isVisible()) QTest::keyClick(&w, Qt::Key_Escape);
        });
        FrmOpenLock(DirRede + "UtlHor.LOK", "", "UtlHor", nullptr);
        return e;
    }
};

}  // namespace

TEST_F(UtlHorTrava, HeldByAnotherWorkstationOpensConsultOnly) {
    teste::LockHelper h;
    QString motivo;
    ASSERT_TRUE(h.Iniciar(&motivo)) << motivo.toStdString();
    // The helper must have the lock file open before the dialog is asked for, or FrmOpenLock would
    // find the module free.
    ASSERT_GT(teste::NumeroDe(h.Abrir("RW", 1, DirRede + "UtlHor.LOK")), 0);

    MsgTeste::Responder({"OK"});
    const Estado e = AbrirPeloMenu();
    EXPECT_FALSE(e.data || e.hora || e.ok);
    EXPECT_EQ(e.caption, "Data - Hora  (SOMENTE CONSULTA)");
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0).value(0), QString::fromUtf8("Atenção!  Este Módulo"));
    EXPECT_EQ(falso->pedidosData + falso->pedidosHora, 0);

    // Its holder gone, the module is this workstation's: editable, and OK sets the clock.
    h.Matar();
    MsgTeste::Limpar();
    MsgTeste::Responder({});
    const Estado livre = AbrirPeloMenu();
    EXPECT_TRUE(livre.data && livre.hora && livre.ok);
    EXPECT_EQ(livre.caption, "Data - Hora");
    EXPECT_EQ(QtdMsgs(), 0u);
    // The boxes were left as they opened and the clock is fixed, so OK sends exactly the fixed
    // moment.
    EXPECT_EQ(falso->data, QDate(2025, 6, 10));
    EXPECT_EQ(falso->hora, QTime(9, 15, 30));
}
