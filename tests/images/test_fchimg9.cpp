// The slide-show player: its ticks called one by one, the keys and the picture's buttons,
// the pause panel, and the hand-off from "Mostrar".
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include "images/windows/FchImg8.h"
#include "images/windows/FchImg9.h"
#include "platform/pictures/picbuf.h"
#include "tests/images/sequence_fixture.h"

namespace lumeno::teste {
namespace {

// Drives the player by hand: tests call TimerSeq_Timer themselves, one call per tick, and read the
// window's fields between calls instead of waiting for real seconds.
class Tocador : public SequenciasTeste {
protected:
    // The sequence number travels in the global ParmInt[0], so it is stored before the window is
    // constructed.
    std::unique_ptr<FchImg9> Abrir(int s) {
        ParmInt[0] = static_cast<int16_t>(s);
        auto w = std::make_unique<FchImg9>();
        w->resize(1024, 768);
        return w;
    }
    // A dialog's result starts at 0, so this stays false while the player is open; it would also
    // stay false after a plain reject.
    static bool Fechou(const FchImg9& w) { return w.result() == QDialog::Accepted; }
    // b is the button that goes down, presos all those held at that moment, which is how a press
    // with both held is made. sendEvent delivers directly to Foto, so the press arrives even while
    // a black item keeps the picture hidden.
    static void Apertar(FchImg9& w, Qt::MouseButton b, Qt::MouseButtons presos) {
        const QPointF p(2, 2);
        QMouseEvent e(QEvent::MouseButtonPress, p, w.Foto->mapToGlobal(p), b, presos, {});
        QApplication::sendEvent(w.Foto, &e);
    }
};

TEST_F(Tocador, EachItemStaysItsSecondsThenTheShowEndsOrStartsAgain) {
    // Each item gives patient, image and seconds first. Item 2 has zero seconds on purpose.
    Itens(1, {{12, 1, 3, 0}, {12, 2, 0, 0}, {12, 3, 2, 0}});
    for (const bool repetir : {false, true}) {
        SCOPED_TRACE(repetir ? "repeat" : "once");
        SeqRepetir[1] = repetir ? -1 : 0;
        auto w = Abrir(1);
        // The first tick comes after 1 ms so that item 1 appears at once; from then on the
        // interval is a full second.
        EXPECT_EQ(w->TimerSeq->interval(), 1);
        std::vector<int32_t> vistos;
        for (int t = 1; t <= 6; ++t) {
            w->TimerSeq_Timer();
            vistos.push_back(w->ItemAtual);
            EXPECT_FALSE(Fechou(*w)) << t;
        }
        // Item 1 holds ticks 1 to 3, item 2 still gets tick 4 despite its zero seconds, and item 3
        // holds ticks 5 and 6. Tick 7 either closes the window or returns to item 1.
        EXPECT_EQ(vistos, (std::vector<int32_t>{1, 1, 1, 2, 3, 3}));
        EXPECT_EQ(w->TimerSeq->interval(), 1000);
        w->TimerSeq_Timer();
        EXPECT_EQ(Fechou(*w), !repetir);
        if (repetir) EXPECT_EQ(w->ItemAtual, 1);
    }
}

TEST_F(Tocador, AnEmptySequenceClosesAtTheFirstTick) {
    // With repeat on there is no item 1 to return to, so the player has to close here too instead
    // of starting over.
    for (const int16_t repetir : {int16_t(0), int16_t(-1)}) {
        SeqRepetir[2] = repetir;
        auto w = Abrir(2);
        w->TimerSeq_Timer();
        EXPECT_TRUE(Fechou(*w)) << repetir;
    }
}

TEST_F(Tocador, ArrowsAndButtonsStepWithinTheSequenceAndPauseHoldsTheTicks) {
    Jpg(7, 3);
    Itens(1, {{12, 1, 3, 0}, {7, 3, 4, 0}, {12, 9, 5, 0}});
    auto w = Abrir(1);
    w->show();
    w->TimerSeq_Timer();
    ASSERT_EQ(w->ItemAtual, 1);
    // Left on the first item does not wrap to the last; it restarts item 1 and puts the timer back
    // to its short first interval.
    QTest::keyClick(w.get(), Qt::Key_Left);
    EXPECT_EQ(w->ItemAtual, 1);
    EXPECT_EQ(w->TempoRestante, 3) << "item 1 anew";
    EXPECT_EQ(w->TimerSeq->interval(), 1);
    QTest::keyClick(w.get(), Qt::Key_Right);
    EXPECT_EQ(w->ItemAtual, 2);
    EXPECT_TRUE(w->Foto->Filename.endsWith("TREE0/TREE7/00007-03.JPG")) << w->Foto->Filename.toStdString();
    EXPECT_TRUE(w->Foto->isVisible());
    // The right button steps forward: the first press goes from item 2 to 3, the second finds no
    // item 4 and stays.
    Apertar(*w, Qt::RightButton, Qt::RightButton);
    Apertar(*w, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(w->ItemAtual, 3);
    w->TimerSeq_Timer();
    w->TimerSeq_Timer();
    // Item 3 started with 5 seconds and two ticks have passed. Right then restarts it, which the
    // return to 5 shows.
    EXPECT_EQ(w->TempoRestante, 3);
    QTest::keyClick(w.get(), Qt::Key_Right);
    EXPECT_EQ(w->ItemAtual, 3) << "no wrap to item 1";
    EXPECT_EQ(w->TempoRestante, 5);
    EXPECT_FALSE(w->Foto->isVisible()) << "patient 12 has no image 9: black";
    Apertar(*w, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(w->ItemAtual, 2);
    // Shift+Left (137) and the middle button do nothing.
    QTest::keyClick(w.get(), Qt::Key_Left, Qt::ShiftModifier);
    Apertar(*w, Qt::MiddleButton, Qt::MiddleButton);
    EXPECT_EQ(w->ItemAtual, 2);

    // Space pauses: the panel shows, ticks change nothing, arrows still step.
    w->TimerSeq_Timer();
    // One tick has already run, so this is less than the item's full 4 seconds and a pause that
    // reset the count would be noticed.
    const int16_t resto = w->TempoRestante;
    QTest::keyClick(w.get(), Qt::Key_Space);
    EXPECT_EQ(w->Pausado, -1);
    EXPECT_TRUE(w->CntPaPause->isVisible());
    EXPECT_EQ(w->CntPaPause->Caption(), "PAUSA");
    // Five ticks are more than item 2 has left, so without the pause the show would have moved on.
    for (int t = 0; t < 5; ++t) w->TimerSeq_Timer();
    EXPECT_EQ(w->ItemAtual, 2);
    EXPECT_EQ(w->TempoRestante, resto);
    QTest::keyClick(w.get(), Qt::Key_Left);
    EXPECT_EQ(w->ItemAtual, 1);
    EXPECT_EQ(w->Pausado, -1);
    // Again: the current item anew with its full seconds.
    QTest::keyClick(w.get(), Qt::Key_Space);
    EXPECT_EQ(w->Pausado, 0);
    EXPECT_FALSE(w->CntPaPause->isVisible());
    EXPECT_EQ(w->TempoRestante, 3);
    // Both buttons held pause too.
    Apertar(*w, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(w->Pausado, -1);
    // Every key is swallowed: Enter reaches no default button, a letter nothing.
    QTest::keyClick(w.get(), Qt::Key_Return);
    QTest::keyClick(w.get(), Qt::Key_A);
    EXPECT_FALSE(Fechou(*w));
    EXPECT_EQ(w->Pausado, -1);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    EXPECT_TRUE(Fechou(*w));
    EXPECT_FALSE(w->TimerSeq->isActive());
}

TEST_F(Tocador, ThePausePanelIsCentredAboveTheBottom) {
    auto w = Abrir(1);
    w->show();
    const QRect r = w->CntPaPause->geometry();
    EXPECT_EQ(r.size(), QSize(200, 40));
    EXPECT_NEAR(r.x(), (w->width() - 200) / 2.0, 1);
    // 44 is the panel's height of 40 plus a gap of 4: at 1024 by 768 the panel starts at x 412, y
    // 724.
    EXPECT_EQ(r.y(), w->height() - 44);
    EXPECT_EQ(w->CntPaPause->FontSize(), 23);
    EXPECT_EQ(w->Pic->geometry(), w->rect());
    EXPECT_FALSE(w->CntPaPause->isVisible());
}

TEST_F(Tocador, ShowPlaysTheCurrentSequenceFromItemOneEachTime) {
    Itens(3, {{12, 1, 3, 0}, {12, 2, 3, 0}});
    FchImg8 janela;
    janela.EbdR->SetLinhaAtual(3);
    for (int vez = 1; vez <= 2; ++vez) {
        // The starting values are ones the checks below reject, so a handler that never ran fails
        // the test.
        int seq = 0;
        int32_t item = -1;
        int16_t pausado = 1;
        // Queued before the click, because Mostrar opens the player modally and the click returns
        // only once the handler has closed it.
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto& w = dynamic_cast<FchImg9&>(d);
            w.TimerSeq_Timer();
            seq = w.SeqAtual;
            item = w.ItemAtual;
            pausado = w.Pausado;
            // Leaves the player stepped on and paused before Esc, so the second round shows that
            // neither state carries over.
            QTest::keyClick(&w, Qt::Key_Right);
            QTest::keyClick(&w, Qt::Key_Space);
            QTest::keyClick(&w, Qt::Key_Escape);
        });
        janela.Mostrar->click();
        EXPECT_EQ(seq, 3) << vez;
        EXPECT_EQ(item, 1) << vez;
        EXPECT_EQ(pausado, 0) << vez;
    }
}

}  // namespace
}  // namespace lumeno::teste
