// The calendar: the month grid, moving between months, today's cell and picking a day.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <utility>

#include "app/Calendar.h"
#include "app/UtlHor.h"
#include "base/clock.h"
#include "base/globals.h"
#include "base/words.h"
#include "kit/masks.h"
#include "kit/modal.h"
#include "platform/printer.h"
#include "platform/surface_recording.h"
#include "report/engine/relat.h"

using namespace lumeno;

namespace {

// Tests the month grid on its own, then the Calendar dialog built on it: moving between months,
// marking today, answering with a day, printing, and serving a date box. The dialog talks to its
// caller through globals: ParmInt[1] tells it on opening whether a date is wanted, and the pick
// comes back in Resposta, ParmInt and ParmStr. SetUp therefore resets these, fixes the clock at 20
// March 2024 and points the data folders at a temporary one; TearDown frees the clock and restores
// the folders. Callbacks for open dialogs are queued in ModalTeste before AbrirModal is called.
struct CalendarTest : ::testing::Test {
    void SetUp() override {
        // The printout's page settings are the data folder's: a folder of the test's own.
        antigos_ = {DirDados, DirProg};
        // QTemporaryDir gives its path without a trailing slash, so one is added.
        DirDados = DirProg = dados_.path() + "/";
        ModalTeste::Limpar();
        NumIdioma = 0;
        MontTextosIdioma();
        FixarRelogio(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
        // -1 asks the calendar for a date; with 0 it is only looked at and shows no hint.
        ParmInt[1] = -1;
        // A leftover answer, so that a test can tell whether the calendar clears it.
        Resposta = "x";
    }
    void TearDown() override {
        LiberarRelogio();
        ModalTeste::Limpar();
        DirDados = antigos_.first;
        DirProg = antigos_.second;
    }
    QTemporaryDir dados_;
    std::pair<QString, QString> antigos_;
    static int Celula(Calendar& c, const QString& dia) {
        // Cell texts have two digits, so the first of the month is found as "01", not "1". The
        // result is the cell's index, row * 7 + column with Sunday as column 0, or -1 when no cell
        // shows that day.
        for (int k = 0; k < 42; ++k)
            if (c.Diam[k]->text() == dia) return k;
        return -1;
    }
    static QColor Cor(QLabel* l) { return l->palette().color(QPalette::WindowText); }
};

}  // namespace

TEST_F(CalendarTest, MonthGrids) {
    struct Caso {
        int ano, mes, primeira, ultima;
    } casos[] = {
        {2004, 2, 0, 28},   // starts on a Sunday, leap year
        {2024, 3, 5, 35},   // Friday
        {1980, 1, 2, 32},
        {2050, 12, 4, 34},
        {2015, 2, 0, 27},   // exactly four rows
        {2020, 8, 6, 36},   // Saturday, runs into row 6
    };
    // primeira is the weekday of the 1st, counted from Sunday as 0, and ultima is primeira plus
    // the days of the month less one. August 2020 starts at cell 6 and ends at 6 + 31 - 1 = 36,
    // past the 35 cells of five rows, which is why the grid has 42.
    for (const Caso& c : casos) {
        const GradeMes g = MontarGradeMes(IndiceMes(c.ano, c.mes), QDate());
        for (int k = 0; k < 42; ++k) {
            if (k < c.primeira || k > c.ultima)
                EXPECT_TRUE(g.Cel[k].isEmpty()) << c.ano << "/" << c.mes << " cell " << k;
            else
                EXPECT_EQ(g.Cel[k], QString::number(k - c.primeira + 1).rightJustified(2, '0'));
        }
        // A null date as today marks no cell.
        EXPECT_EQ(g.Hoje, -1);
    }
    // March 2024 starts at cell 5, so the 20th is at 5 + 19 = 24.
    EXPECT_EQ(MontarGradeMes(IndiceMes(2024, 3), QDate(2024, 3, 20)).Hoje, 24);
    // Months are counted from January 1980 as 0: 70 * 12 + 11 = 851.
    EXPECT_EQ(IndiceMes(2050, 12), 851);
}

TEST_F(CalendarTest, OpensOnTodayWithTodaysCellMarked) {
    Calendar c;
    // 71 years, 1980 to 2050, of 12 months each.
    EXPECT_EQ(c.CbMes->count(), 852);
    EXPECT_EQ(c.CbMes->currentText(), "Mar 2024");
    EXPECT_EQ(c.CntHoje->text(), "20/03/2024");
    EXPECT_EQ(c.Diam[5]->text(), "01");
    const int hoje = Celula(c, "20");
    ASSERT_EQ(hoje, 24);
    // Today's cell stands out by both colour and size: dark blue at 13.5 points, against 9.75 for
    // the others.
    EXPECT_EQ(Cor(c.Diam[hoje]), QColor(0, 0, 0xC0));
    EXPECT_DOUBLE_EQ(c.Diam[hoje]->font().pointSizeF(), 13.5);
    EXPECT_TRUE(c.CelulaHoje(hoje));
    EXPECT_EQ(c.CntDiaSem[0]->text(), "Dom");
    EXPECT_EQ(c.CntDiaSem[6]->text(), "Sab");

    // Away and back: today's cell again; cells that are not today back to their column.
    c.Prox_Click();
    EXPECT_EQ(c.CbMes->currentText(), "Abr 2024");
    // The labels are reused from month to month, so today's look must be taken off cell 24 when
    // another month is shown. Its column is 24 % 7 = 3, not Sunday, so it goes back to black.
    EXPECT_EQ(Cor(c.Diam[24]), QColor(0, 0, 0));
    EXPECT_DOUBLE_EQ(c.Diam[24]->font().pointSizeF(), 9.75);
    EXPECT_FALSE(c.CelulaHoje(24));
    c.Ant_Click();
    EXPECT_TRUE(c.CelulaHoje(24));
    for (int k = 0; k < 42; ++k) {
        if (k == 24) continue;
        EXPECT_EQ(Cor(c.Diam[k]), k % 7 == 0 ? QColor(255, 0, 0) : QColor(0, 0, 0)) << k;
        EXPECT_DOUBLE_EQ(c.Diam[k]->font().pointSizeF(), 9.75) << k;
    }
    // A Sunday that was today goes back to red.
    FixarRelogio(QDateTime(QDate(2024, 3, 17), QTime(10, 0)));
    // Leaving the month and coming back fills the grid again with the clock's new date. The 17th
    // is at cell 5 + 16 = 21, in the Sunday column.
    c.Prox_Click();
    c.Ant_Click();
    ASSERT_TRUE(c.CelulaHoje(21));
    FixarRelogio(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    c.Prox_Click();
    c.Ant_Click();
    // Red, not black: the colour put back is that of the cell's column.
    EXPECT_EQ(Cor(c.Diam[21]), QColor(255, 0, 0));
}

TEST_F(CalendarTest, MovesStopAtTheEnds) {
    Calendar c;
    c.CbMes->setCurrentIndex(851);
    // At the last month a step forward changes nothing; it neither wraps round to 1980 nor leaves
    // the list without a selection.
    c.Prox_Click();
    EXPECT_EQ(c.Indice(), 851);
    EXPECT_EQ(c.CbMes->currentText(), "Dez 2050");
    c.CbMes->setCurrentIndex(0);
    c.Ant_Click();
    EXPECT_EQ(c.Indice(), 0);
    // The spin button moves one month; its up arrow goes back.
    c.CbMes->setCurrentIndex(10);
    // The slider actions stand for the arrows: one step back takes index 10 to 9, then two steps
    // forward reach 11.
    c.SpAno->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(c.Indice(), 9);
    c.SpAno->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    c.SpAno->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(c.Indice(), 11);
}

TEST_F(CalendarTest, ClockOutsideTheRangeOpensOnJanuary1980) {
    // The years just outside the list on either side. The dialog opens on index 0, and no cell may
    // pass for today.
    for (int ano : {1979, 2051}) {
        FixarRelogio(QDateTime(QDate(ano, 6, 1), QTime(8, 0)));
        Calendar c;
        EXPECT_EQ(c.Indice(), 0) << ano;
        for (int k = 0; k < 42; ++k) EXPECT_FALSE(c.CelulaHoje(k));
    }
}

TEST_F(CalendarTest, DoubleClickAnswersTheDay) {
    struct Caso {
        int ano, mes;
        const char* dia;
        int16_t parmDia, parmAno;
        const char *letra, *curto, *abrev;
    } casos[] = {
        {2024, 3, "15", 15, 24, "C", "24C", "Mar"},
        {2005, 5, "01", 1, 5, "E", "5E", "Mai"},
        {2050, 12, "31", 31, 50, "L", "50L", "Dez"},
        {1980, 1, "09", 9, 80, "A", "80A", "Jan"},
    };
    // The day goes to ParmInt[0] and the year's last two digits to ParmInt[1]. ParmStr[0] is the
    // month as a letter, A for January to L for December, and ParmStr[1] puts the year before it
    // without a leading zero: May 2005 gives 5 and "5E".
    for (const Caso& cs : casos) {
        // Cleared in each round, so an "OK" left from the case before cannot pass for this one's.
        Resposta = "";
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto& c = static_cast<Calendar&>(d);
            c.CbMes->setCurrentIndex(IndiceMes(cs.ano, cs.mes));
            const int k = Celula(c, cs.dia);
            ASSERT_GE(k, 0);
            QTest::mouseDClick(c.Diam[k], Qt::LeftButton);
        });
        Calendar c;
        EXPECT_EQ(AbrirModal(c), QDialog::Accepted);
        EXPECT_EQ(Resposta, "OK");
        EXPECT_EQ(ParmInt[0], cs.parmDia);
        EXPECT_EQ(ParmInt[1], cs.parmAno);
        EXPECT_EQ(ParmStr[0], cs.letra);
        EXPECT_EQ(ParmStr[1], cs.curto);
        EXPECT_EQ(ParmStr[2], cs.abrev);
    }
}

TEST_F(CalendarTest, EmptyCellAndEscapeAnswerNothing) {
    // Marker values, which must still be there after the dialog closes without a pick.
    ParmInt[0] = 77;
    ParmStr[0] = "Q";
    ParmStr[1] = "keep";
    bool aberta = false;
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& c = static_cast<Calendar&>(d);
        QTest::mouseDClick(c.Diam[0], Qt::LeftButton);  // March 2024: empty
        // A double click on an empty cell must leave the dialog open; only the Escape that follows
        // closes it.
        aberta = c.isVisible();
        QTest::keyClick(&c, Qt::Key_Escape);
    });
    Calendar c;
    AbrirModal(c);
    EXPECT_TRUE(aberta);
    // Resposta held "x" before, so the empty text shows that the calendar clears the answer even
    // when no day is picked.
    EXPECT_EQ(Resposta, "");
    EXPECT_EQ(ParmInt[0], 77);
    EXPECT_EQ(ParmInt[1], -1);
    EXPECT_EQ(ParmStr[0], "Q");
    EXPECT_EQ(ParmStr[1], "keep");
}

TEST_F(CalendarTest, HintOnlyWhenADateIsWanted) {
    ParmInt[1] = 0;
    // Both start at the opposite of what is expected, so the test also fails if a callback does
    // not run.
    bool dicaLook = true, dicaPick = false;
    ModalTeste::Enfileirar([&](QDialog& d) {
        // Asked while the dialog is open, because a child widget is not visible once its window is
        // hidden.
        dicaLook = static_cast<Calendar&>(d).FrMens->isVisible();
        d.reject();
    });
    {
        Calendar c;
        AbrirModal(c);
    }
    ParmInt[1] = -1;
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& c = static_cast<Calendar&>(d);
        dicaPick = c.FrMens->isVisible();
        d.reject();
    });
    {
        Calendar c;
        AbrirModal(c);
        EXPECT_EQ(c.Label10->text(), QString::fromUtf8("Dê um Duplo Click sobre o dia desejado para selecioná-lo."));
    }
    EXPECT_FALSE(dicaLook);
    EXPECT_TRUE(dicaPick);
}

TEST_F(CalendarTest, PrintHidesTheHintAndEndsTheReport) {
    SurfaceGravacao& imp = ImpressoraTeste::UsarGravacao();
    LerDimImpressora();
    bool dicaAntes = false, dicaDepois = false;
    ModalTeste::Enfileirar([&](QDialog& d) {
        dicaAntes = static_cast<Calendar&>(d).FrMens->isVisible();
        QTest::keyClick(&d, Qt::Key_F10);
        // keyClick returns after the key has been handled, so this sees the hint as printing left
        // it.
        dicaDepois = static_cast<Calendar&>(d).FrMens->isVisible();
        d.reject();
    });
    {
        Calendar c;
        AbrirModal(c);
    }
    QString textos;
    for (const OpGravada& op : imp.TextosDaPagina(1)) textos += op.texto + "\n";
    // The texts and the job count are taken before Restaurar, so that nothing is read through imp
    // after it.
    const int trabalhos = imp.Trabalhos();
    ImpressoraTeste::Restaurar();
    EXPECT_EQ(trabalhos, 1) << "the window's page, and the report ended";
    // Shows that the window's text was recorded at all; without it, the check that the hint is
    // missing would pass on an empty page.
    EXPECT_TRUE(textos.contains(QString::fromUtf8("Calendário"))) << textos.toStdString();
    EXPECT_TRUE(dicaAntes);
    EXPECT_FALSE(textos.contains("Duplo Click")) << "the hint is hidden while the window prints";
    EXPECT_TRUE(dicaDepois);
}

// From a date box: "c" opens the calendar of the window registry in picking mode; the day
// double-clicked comes back with its four-digit year (1980-2050, not 1945 for 45).
TEST_F(CalendarTest, DateBoxTakesThePickedDayWithItsCentury) {
    SetCalendarioMascara(nullptr);
    FmtData = "dd/mm/yyyy";
    SepData = "/";
    // SetUp does not reset this global, so the test puts it back to 0 at its end.
    FrmEditavel = -1;
    struct Caso {
        int ano, mes;
        const char *dia, *texto;
    } casos[] = {{2045, 3, "15", "15/03/2045"}, {1980, 1, "02", "02/01/1980"}, {2050, 12, "31", "31/12/2050"}};
    for (const Caso& cs : casos) {
        QString texto;
        int16_t modo = 0;
        // The callbacks run in the order they are queued: this one for the date box's window, the
        // next for the calendar that opens on top of it. The C key returns only when the calendar
        // has closed, so the text read right after it already holds the picked day.
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto& w = static_cast<UtlHor&>(d);
            w.TbData->setFocus();
            QCoreApplication::processEvents();
            QTest::keyClick(w.TbData, Qt::Key_C);
            texto = w.TbData->Text();
            d.reject();
        });
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto& c = static_cast<Calendar&>(d);
            // Read inside the calendar, because the pick overwrites ParmInt[1] with the year's two
            // digits.
            modo = ParmInt[1];
            c.CbMes->setCurrentIndex(IndiceMes(cs.ano, cs.mes));
            const int k = Celula(c, cs.dia);
            ASSERT_GE(k, 0);
            QTest::mouseDClick(c.Diam[k], Qt::LeftButton);
        });
        UtlHor w;
        AbrirModal(w);
        EXPECT_EQ(modo, -1) << "picking mode";
        // The calendar's two-digit year would be 45 for 2045, so comparing the whole text checks
        // that the century arrives too.
        EXPECT_EQ(texto, cs.texto);
        // Nothing left in the queue means that the calendar did open and used its callback.
        EXPECT_EQ(ModalTeste::Pendentes(), 0);
    }

    // Closed without a pick: the box keeps its date.
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& w = static_cast<UtlHor&>(d);
        w.TbData->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(w.TbData, Qt::Key_C);
        // The box starts with the fixed clock's date, and Escape in the calendar must leave it as
        // it was.
        EXPECT_EQ(w.TbData->Text(), "20/03/2024");
        d.reject();
    });
    ModalTeste::Enfileirar([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    UtlHor w;
    AbrirModal(w);
    FrmEditavel = 0;
}
