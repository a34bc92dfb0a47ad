// The keys the utility windows share: Esc closes, F1 reaches the help hook, Ctrl+K opens
// the calculator, each where the window has it.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <memory>

#include "app/Calendar.h"
#include "app/HlpSob.h"
#include "app/LocDad.h"
#include "app/UtlCal.h"
#include "app/UtlHor.h"
#include "base/clock.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/msg.h"
#include "base/words.h"
#include "kit/modal.h"
#include "kit/utils.h"

using namespace lumeno;

namespace {

// Puts the globals the utility windows read into a known state before each test and pins the clock
// to 10:00 on 20 March 2024. TearDown releases the clock and empties the modal and message queues,
// so nothing queued here reaches a later test.
struct TeclasUtilitarios : ::testing::Test {
    void SetUp() override {
        ModalTeste::Limpar();
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        NumIdioma = 0;
        MontTextosIdioma();
        FixarRelogio(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
        ParmInt[1] = 0;
        ParmStr[6].clear();
        ParmLng[7] = 0;
        FrmEditavel = -1;
    }
    void TearDown() override {
        LiberarRelogio();
        ModalTeste::Limpar();
        MsgTeste::Limpar();
        FrmEditavel = 0;
    }
};

}  // namespace

TEST_F(TeclasUtilitarios, EscF1AndCtrlKByWindow) {
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<QDialog>()> criar;
        bool ajuda, calculadora;
    };
    const Caso casos[] = {
        {"Calendar", [] { return std::make_unique<Calendar>(); }, true, true},
        {"UtlHor", [] { return std::make_unique<UtlHor>(); }, true, true},
        {"HlpSob", [] { return std::make_unique<HlpSob>(); }, false, true},
        {"LocDad", [] { return std::make_unique<LocDad>(); }, true, false},
        {"UtlCal", [] { return std::make_unique<UtlCal>(); }, true, false},
    };
    for (const Caso& c : casos) {
        // The help counter is never reset here, so each window is judged by the difference from
        // this reading.
        const int ajudaAntes = AjudaFormChamadas().chamadas;
        QString calculadora;
        bool abertaAposTeclas = false;
        // Queued before the window exists, because AbrirModal returns only once the window has
        // closed: the keys have to be pressed from inside.
        ModalTeste::Enfileirar([&](QDialog& d) {
            QTest::keyClick(&d, Qt::Key_F1);
            // The calculator opens during the Ctrl+K press below, so its handler must be waiting
            // by then. It is queued only where a calculator is due; one left over would show in
            // Pendentes.
            if (c.calculadora)
                ModalTeste::Enfileirar([&](QDialog& cal) {
                    calculadora = cal.objectName();
                    cal.reject();
                });
            QTest::keyClick(&d, Qt::Key_K, Qt::ControlModifier);
            // Read before Esc, so a window that F1 or Ctrl+K had closed is not credited to Esc.
            abertaAposTeclas = d.isVisible();
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        std::unique_ptr<QDialog> w = c.criar();
        AbrirModal(*w);
        EXPECT_TRUE(abertaAposTeclas) << c.nome;
        EXPECT_FALSE(w->isVisible()) << c.nome << ": Esc closes";
        EXPECT_EQ(AjudaFormChamadas().chamadas - ajudaAntes, c.ajuda ? 1 : 0) << c.nome;
        EXPECT_EQ(calculadora, c.calculadora ? "UtlCal" : "") << c.nome;
        EXPECT_EQ(ModalTeste::Pendentes(), 0) << c.nome;
    }
}

TEST_F(TeclasUtilitarios, OnlyTheKeysGivenAreTaken) {
    int esc = 0, imp = 0;
    TeclasUtil t;
    t.Esc = [&] { ++esc; };
    t.Imprimir = [&] { ++imp; };
    struct Caso {
        int code, shift;
        // Only keys with a handler set are taken, and only without a modifier: 112 is refused
        // because Ajuda is empty, 27 with shift 1 because of the modifier.
        bool tratada;
    } casos[] = {{27, 0, true}, {121, 0, true}, {112, 0, false}, {27, 1, false}, {121, 2, false}, {65, 0, false}};
    for (const Caso& c : casos) {
        // TeclaUtil takes the code by reference and zeroes it when it handles the key, so it works
        // on copies of the constant table.
        int code = c.code, shift = c.shift;
        EXPECT_EQ(TeclaUtil(code, shift, t), c.tratada) << c.code << " " << c.shift;
        EXPECT_EQ(code, c.tratada ? 0 : c.code);
    }
    EXPECT_EQ(esc, 1);
    EXPECT_EQ(imp, 1);
    // With the calculator off, 75 with shift 2 passes through and keeps its code, left for the
    // window to handle.
    t.Calculadora = false;
    int code = 75, shift = 2;
    EXPECT_FALSE(TeclaUtil(code, shift, t));
    EXPECT_EQ(code, 75);
}

// Windows whose table tests Esc and F1 alone take them with Shift, Ctrl or Alt held too;
// the other keys keep their Shift state.
TEST_F(TeclasUtilitarios, EscAndF1WithoutShiftForWindowsThatTestTheKeyAlone) {
    int esc = 0, ajuda = 0, imp = 0;
    TeclasUtil t;
    t.Esc = [&] { ++esc; };
    t.Ajuda = [&] { ++ajuda; };
    t.Imprimir = [&] { ++imp; };
    struct Caso {
        bool semShift;
        int code, shift;
        bool tratada;
    } casos[] = {{true, 27, 1, true},   {true, 112, 2, true},  {true, 27, 0, true},  {true, 121, 1, false},
                 {false, 27, 1, false}, {false, 112, 2, false}, {false, 112, 0, true}};
    for (const Caso& c : casos) {
        t.EscAjudaSemShift = c.semShift;
        int code = c.code, shift = c.shift;
        EXPECT_EQ(TeclaUtil(code, shift, t), c.tratada) << c.semShift << " " << c.code << " " << c.shift;
        EXPECT_EQ(code, c.tratada ? 0 : c.code);
    }
    // Esc counts 27 with shift 1 and with 0, both under the flag. Help counts 112 with shift 2
    // under the flag and with 0 without it. 121 with shift 1 is refused even under the flag, hence
    // no print.
    EXPECT_EQ(esc, 2);
    EXPECT_EQ(ajuda, 2);
    EXPECT_EQ(imp, 0);
}
