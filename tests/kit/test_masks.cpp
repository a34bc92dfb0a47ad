/*
 * Checks the input masks that a text box takes from the code in its Tag: text, number, date and
 * tax-number boxes. The fixture fixes the separators, date format and clock that the masks read
 * from globals, records messages instead of showing them, and wires one box with LigarMascara.
 * Preparar enters the box afresh, Digitar sends keys through the key mask, and Sair or a direct
 * MaskLostFocus call runs the leave check, which may rewrite the text or report it as invalid.
 * Calendar tests replace the calendar window with a callback that answers through the shared
 * parameter globals.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "base/clock.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/words.h"
#include "kit/masks.h"

using namespace lumeno;

namespace {

// A shown window with a masked box and a plain box to leave to.
class Mascaras : public ::testing::Test {
protected:
    void SetUp() override {
        SepDecimal = ",";
        SepData = "/";
        FmtData = "dd/mm/yyyy";
        NumIdioma = 0;
        // Today is 12/03/2024 for the whole fixture; the "d" key of a date box is expected to give
        // this date.
        FixarRelogio(QDateTime(QDate(2024, 3, 12), QTime(10, 0, 0)));
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        f = std::make_unique<Form>("FrmMasc");
        f->resize(400, 200);
        caixa = f->Novo<TextBox>("Caixa");
        caixa->resize(200, 20);
        outra = f->Novo<TextBox>("Outra");
        outra->move(0, 40);
        LigarMascara(*caixa);
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    }
    void TearDown() override {
        // The window goes first, so a message raised while it is being destroyed is cleared with
        // the rest below.
        f.reset();
        SetCalendarioMascara(nullptr);
        MsgTeste::Limpar();
        LiberarRelogio();
    }
    // Focus into the box (MaskGotFocus runs), then the text as given with the caret at the end.
    void Preparar(const QString& tag, const QString& texto) {
        // Leaves first so that the later setFocus is a real entry even if the box already had the
        // focus. The leave check then runs on the old tag and text, before they are replaced.
        outra->setFocus();
        caixa->Tag = tag;
        caixa->SetText(texto);
        // Comes after SetText because the text found on entry is what Ctrl+R restores.
        caixa->setFocus();
        // Lets work queued by the focus change finish, so it cannot disturb the caret position set
        // next.
        QCoreApplication::processEvents();
        caixa->SetSelStart(static_cast<int>(texto.size()));
    }
    void Digitar(const QString& teclas) { QTest::keyClicks(caixa, teclas); }
    // Runs the leave check without moving the focus and drops the invalid flag; tests that need
    // the flag call MaskLostFocus themselves.
    QString Sair() {
        int16_t inv = 0;
        MaskLostFocus(*caixa, inv);
        return caixa->Text();
    }

    std::unique_ptr<Form> f;
    TextBox* caixa = nullptr;
    TextBox* outra = nullptr;
};

TEST_F(Mascaras, TextBoxOfFixedLength) {
    Preparar("A13", "abcdefghijklm");
    Digitar("x");
    EXPECT_EQ(caixa->Text(), "abcdefghijklm");
    QTest::keyClick(caixa, Qt::Key_Return);
    EXPECT_EQ(caixa->Text(), "abcdefghijklm");
    QTest::keyClick(caixa, Qt::Key_Backspace);
    EXPECT_EQ(caixa->Text(), "abcdefghijkl");
    Preparar("A13", "abcdefghijklm");
    // A full box still accepts a key when a selection makes room: the thirteen selected characters
    // give way to "z".
    caixa->selectAll();
    Digitar("z");
    EXPECT_EQ(caixa->Text(), "z");
}

TEST_F(Mascaras, NumberKeys) {
    // The 7 is the whole width, including the sign and two decimals, which leaves 7 - 1 - 2 = 4
    // integer digits. So the "5" is refused, and so is the "7" as a third decimal. A typed "."
    // becomes the configured decimal sign.
    Preparar("N07.2", "");
    Digitar("12345");
    EXPECT_EQ(caixa->Text(), "1234");
    Digitar(".");
    EXPECT_EQ(caixa->Text(), "1234,");
    Digitar("567");
    EXPECT_EQ(caixa->Text(), "1234,56");
    Digitar(",");
    EXPECT_EQ(caixa->Text(), "1234,56") << "a second decimal sign";
    EXPECT_EQ(Sair(), "1234,56");

    Preparar("N05", "12");
    Digitar("-");
    EXPECT_EQ(caixa->Text(), "12") << "minus only at the start";
    caixa->SetSelStart(0);
    Digitar("-");
    EXPECT_EQ(caixa->Text(), "-12");
    caixa->SetSelStart(3);
    Digitar("a");
    QTest::keyClick(caixa, Qt::Key_Return);
    QTest::keyClick(caixa, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(caixa, Qt::Key_Escape);
    EXPECT_EQ(caixa->Text(), "-12");
}

TEST_F(Mascaras, NumberLeaveCheckTable) {
    struct Caso {
        QString tag, texto, saida;
    };
    // Empty or unreadable text counts as zero before the range is applied, hence "" gives 11 in
    // the range 11 to 48. The tie 3,25 rounds up to 3,3, where rounding to even would give 3,2,
    // and -0,2 loses its sign when it rounds to zero.
    const Caso casos[] = {
        {"N07.2", "", "0,00"},     {"N05", "12,7", "13"},     {"N02/11/48", "5", "11"},
        {"N02/11/48", "99", "48"}, {"N02/11/48", "", "11"},   {"N04.1", "3,25", "3,3"},
        {"N05.2", "abc", "0,00"},  {"N05", "-0,2", "0"},      {"N5.1", "-2,5", "-2,5"},
    };
    for (const Caso& c : casos) {
        caixa->Tag = c.tag;
        caixa->SetText(c.texto);
        int16_t inv = 0;
        MaskLostFocus(*caixa, inv);
        EXPECT_EQ(caixa->Text(), c.saida) << c.tag.toStdString() << " " << c.texto.toStdString();
        EXPECT_EQ(inv, 0) << "a number is never invalid";
    }
}

TEST(PadraoNumero, PatternsOfTheCodes) {
    // The pattern is as long as the width in the code, counting the point and decimals: N07.2
    // gives "###0.00". The leading zero of the width is optional, a range after it is ignored, and
    // the point stays "." whatever SepDecimal holds.
    EXPECT_EQ(PadraoNumero("N03"), "##0");
    EXPECT_EQ(PadraoNumero("N05"), "####0");
    EXPECT_EQ(PadraoNumero("N04.1"), "#0.0");
    EXPECT_EQ(PadraoNumero("N5.1"), "##0.0");
    EXPECT_EQ(PadraoNumero("N05.2"), "#0.00");
    EXPECT_EQ(PadraoNumero("N07.2"), "###0.00");
    EXPECT_EQ(PadraoNumero("N02/11/48"), "#0");
}

TEST_F(Mascaras, DateDigitsGetTheirSeparators) {
    Preparar("D10", "");
    Digitar("12032024");
    EXPECT_EQ(caixa->Text(), "12/03/2024");
    Digitar("5");
    EXPECT_EQ(caixa->Text(), "12/03/2024") << "an eleventh digit";

    Preparar("D10", "");
    Digitar("/");
    EXPECT_EQ(caixa->Text(), "") << "separator at the start";
    Digitar("1/");
    EXPECT_EQ(caixa->Text(), "1/");
    Digitar("/");
    EXPECT_EQ(caixa->Text(), "1/") << "right after a separator";
    Digitar("2/");
    EXPECT_EQ(caixa->Text(), "1/2/");
    // The last character is a digit here, so the refusal comes from the two separators already
    // present and not from the rule against doubling one.
    Preparar("D10", "1/2/3");
    Digitar("/");
    EXPECT_EQ(caixa->Text(), "1/2/3") << "two separators present";
}

// A date box entered by a click takes typed digits exactly as one entered by Tab.
TEST_F(Mascaras, ClickedDateBoxTakesDigitsAsATabbedOne) {
    struct Caso {
        const char* antes;
        bool home;
    };
    // The first row starts with a full ten-character date, so the digits can appear only if
    // entering by click lets them replace it.
    const Caso casos[] = {{"01/01/2000", false}, {"", false}, {"", true}};
    for (const Caso& c : casos) {
        outra->setFocus();
        caixa->Tag = "D10";
        caixa->SetText(c.antes);
        QTest::mouseClick(caixa, Qt::LeftButton, Qt::NoModifier, QPoint(120, 10));
        if (c.home) QTest::keyClick(caixa, Qt::Key_Home);
        Digitar("15081999");
        EXPECT_EQ(caixa->Text(), "15/08/1999") << c.antes << " " << c.home;
    }
}

// The date keys as the keyboard sends them: the character the key yields (a capital with Shift
// or with Caps Lock on, a small letter with both) and whether Shift is held.
TEST_F(Mascaras, DateKeysStepTheDate) {
    struct Caso {
        QString texto;
        Qt::Key tecla;
        QString caractere;
        bool shift;
        QString depois;
    };
    // A step to a shorter month stops at its last day, so 31/01/2024 plus a month is 29/02/2024,
    // and a year after 29/02/2024 is 28/02/2025. Shift gives the direction, never the case of the
    // letter. "a" and "y" both step years, "d" puts today's date even into an empty box, and text
    // that is no valid date is left alone.
    const Caso casos[] = {
        {"12/03/2024", Qt::Key_Plus, "+", false, "13/03/2024"},
        {"01/03/2024", Qt::Key_Minus, "-", false, "29/02/2024"},
        // Caps Lock off: "m" forward, Shift+M back.
        {"31/01/2024", Qt::Key_M, "m", false, "29/02/2024"},
        {"31/03/2024", Qt::Key_M, "M", true, "29/02/2024"},
        // Caps Lock on: the plain key yields "M" and still steps forward; Shift back.
        {"31/01/2024", Qt::Key_M, "M", false, "29/02/2024"},
        {"31/03/2024", Qt::Key_M, "m", true, "29/02/2024"},
        {"29/02/2024", Qt::Key_A, "a", false, "28/02/2025"},
        {"29/02/2024", Qt::Key_Y, "y", false, "28/02/2025"},
        {"15/06/2024", Qt::Key_A, "A", true, "15/06/2023"},
        {"15/06/2024", Qt::Key_A, "A", false, "15/06/2025"},
        {"15/06/2024", Qt::Key_Y, "Y", false, "15/06/2025"},
        {"15/06/2024", Qt::Key_Y, "y", true, "15/06/2023"},
        {"01/01/1999", Qt::Key_D, "d", false, "12/03/2024"},
        {"", Qt::Key_D, "D", true, "12/03/2024"},
        {"31/02/2000", Qt::Key_Plus, "+", false, "31/02/2000"},
        {"abc", Qt::Key_M, "m", false, "abc"},
        {"abc", Qt::Key_M, "M", false, "abc"},
        {"12/03/2024", Qt::Key_X, "x", false, "12/03/2024"},
    };
    for (const Caso& c : casos) {
        Preparar("D10", c.texto);
        // The character is passed separately because keyClick would derive it from the key and
        // modifiers and could not express Caps Lock.
        QTest::sendKeyEvent(QTest::Click, caixa, c.tecla, c.caractere, c.shift ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(caixa->Text(), c.depois) << c.texto.toStdString() << " " << c.caractere.toStdString()
                                           << (c.shift ? " with Shift" : "");
    }
}

TEST_F(Mascaras, CtrlRRestoresTheFocusText) {
    for (const QString tag : {"A20", "N07.2", "D10"}) {
        Preparar(tag, "1");
        // Stands for an edit made after entry; the text to come back is the "1" that was there
        // when the focus arrived.
        caixa->SetText("12");
        QTest::keyClick(caixa, Qt::Key_R, Qt::ControlModifier);
        EXPECT_EQ(caixa->Text(), "1") << tag.toStdString();
    }
    EXPECT_EQ(TextoFoco, "1");
}

TEST_F(Mascaras, CalendarKeyWithoutCalendarIsSwallowed) {
    Preparar("D10", "12/03/2024");
    // With no callback set, the key must neither fail nor leave a "c" in the date.
    Digitar("c");
    EXPECT_EQ(caixa->Text(), "12/03/2024");
}

TEST_F(Mascaras, CalendarYearsCoverTheCalendarsRange) {
    struct Caso {
        int ano;
        QString texto;
    };
    const Caso casos[] = {{45, "15/03/2045"}, {50, "15/03/2050"}, {85, "15/03/1985"}, {0, "15/03/2000"},
                          {29, "15/03/2029"}, {30, "15/03/2030"}};
    for (const Caso& c : casos) {
        // The same slots carry question and answer: ParmInt[1] arrives as -1 and is then
        // overwritten with the two-digit year, so it must be checked first. The day returns in
        // ParmInt[0] and the month as a letter, "C" being March.
        SetCalendarioMascara([&c] {
            EXPECT_EQ(ParmInt[1], -1) << "picking mode";
            Resposta = "OK";
            ParmInt[0] = 15;
            ParmStr[0] = "C";
            ParmInt[1] = static_cast<int16_t>(c.ano);
        });
        Preparar("D10", "");
        QTest::keyClick(caixa, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(caixa->Text(), c.texto) << c.ano;
    }
    // Any text in the box must survive a cancelled calendar. This part opens it with a typed
    // capital C instead of Ctrl+C.
    SetCalendarioMascara([] { Resposta = "Cancelar"; });
    Preparar("D10", "01/01/2001");
    Digitar("C");
    EXPECT_EQ(caixa->Text(), "01/01/2001");
}

TEST_F(Mascaras, InvalidDateIsToldAtEveryLeaveAndTakesTheFocusBack) {
    Preparar("D10", "31/02/2000");
    outra->setFocus();  // leaving towards a box of the same window
    // Gives the event loop time to put the focus back. Exactly one message is expected, so the
    // return itself must not tell the error again.
    QTest::qWait(20);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    const MsgRegistro& m = MsgTeste::Registros()[0];
    EXPECT_EQ(m.fig, "3");
    EXPECT_EQ(m.linhas, (QStringList{"Data [31/02/2000] inválida !", "Digite uma data válida ou",
                                     "deixe a data em branco."}));
    EXPECT_EQ(caixa->Text(), "31/02/2000");
    EXPECT_EQ(QApplication::focusWidget(), caixa);

    int16_t inv = 0;
    MaskLostFocus(*caixa, inv);
    EXPECT_EQ(inv, -1);
    caixa->SetText("");
    inv = 0;
    MaskLostFocus(*caixa, inv);
    EXPECT_EQ(inv, 0) << "an empty date is valid";
    caixa->SetText("29/02/2024");
    MaskLostFocus(*caixa, inv);
    EXPECT_EQ(inv, 0);
}

TEST_F(Mascaras, EscInTaxNumberBoxes) {
    // The check digits of 111.444.777 are 35. The weighted sum 162 leaves 8 modulo 11, giving 11 -
    // 8 = 3, and the second sum 204 leaves 6, giving 5. The ending 36 is therefore wrong in its
    // last digit, and Esc reports it and empties the box.
    Preparar("P15", "111.444.777-36");
    QTest::keyClick(caixa, Qt::Key_Escape);
    EXPECT_EQ(caixa->Text(), "");
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas.value(0), "Nº de " + LblCPF + " inválido !");

    Preparar("P15", "111.444.777-35");
    QTest::keyClick(caixa, Qt::Key_Escape);
    EXPECT_EQ(caixa->Text(), "111.444.777-35");
    // Still the one message from the wrong number: a valid one is neither reported nor cleared.
    EXPECT_EQ(MsgTeste::Registros().size(), 1u);

    Preparar("D10", "12/03/2024");
    QTest::keyClick(caixa, Qt::Key_Escape);
    EXPECT_EQ(caixa->Text(), "12/03/2024") << "Esc changes nothing in a date box";
}

TEST_F(Mascaras, CompanyNumberLeaveCheck) {
    caixa->Tag = "G";
    // The valid ending is 81: the sums 102 and 120 leave 3 and 10 modulo 11, giving 8 and 1. Only
    // the last digit is wrong here.
    caixa->SetText("11.222.333/0001-82");
    int16_t inv = 0;
    MaskLostFocus(*caixa, inv);
    EXPECT_EQ(inv, -1);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas,
              (QStringList{"Nº de CNPJ inválido !", "Digite um CNPJ válido ou", "deixe o CNPJ em branco."}));
    caixa->SetText("11.222.333/0001-81");
    inv = 0;
    MaskLostFocus(*caixa, inv);
    EXPECT_EQ(inv, 0);
    caixa->SetText("");
    MaskLostFocus(*caixa, inv);
    EXPECT_EQ(inv, 0);
}

}  // namespace
