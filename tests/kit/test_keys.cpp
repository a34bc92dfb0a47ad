/*
 * Sends Qt key events to a live window and checks what the form's hooks, the box's hooks and the
 * key helpers do with them. A hook receives the code by reference, so writing another value
 * changes the key and writing zero drops it; the form's hook runs first and the box sees its
 * result. The Enter tests move focus by tab order, with the global EnterVolta giving the
 * direction. The closing tests call the function-key filter, button captions and menu letters
 * directly, without showing a window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "base/globals.h"
#include "base/words.h"
#include "kit/controls.h"
#include "kit/keys.h"

using namespace lumeno;

namespace {

// A shown, active window with three single-line boxes.
class JanelaTeclas : public ::testing::Test {
protected:
    void SetUp() override {
        f = std::make_unique<Form>("FrmTeste");
        f->KeyPreview = true;
        f->resize(300, 200);
        f->show();
        f->activateWindow();
        // Focus checks mean nothing in an inactive window. A fatal failure here makes GoogleTest
        // skip the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
        EnterVolta = 0;
    }
    void TearDown() override { EnterVolta = 0; }

    // The form is already on screen when boxes are added, and Qt keeps a child added that late
    // hidden until show() is called on it.
    TextBox* Caixa(const QString& nome, int tabIndex, const QString& texto = "x") {
        auto* t = f->Novo<TextBox>(nome);
        t->TabIndex = tabIndex;
        t->SetText(texto);
        t->show();
        return t;
    }

    std::unique_ptr<Form> f;
};

TEST_F(JanelaTeclas, KeyDownSeesShiftTimesThousandPlusKeyCodeBeforeTheBox) {
    auto* t = Caixa("T1", 0, "");
    t->setFocus();
    std::vector<int> vistos;
    std::vector<QString> ordem;
    f->OnKeyDown = [&](int& code, int& shift) {
        if (code >= 16 && code <= 18) return;  // the modifier keys' own key-downs
        vistos.push_back(shift * 1000 + code);
        ordem.push_back("form");
    };
    t->KeyDown = [&](int&, int&) { ordem.push_back("caixa"); };

    QTest::keyClick(t, Qt::Key_F1);
    QTest::keyClick(t, Qt::Key_Escape);
    QTest::keyClick(t, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(t, Qt::Key_F3, Qt::ShiftModifier);
    // Shift counts 1 and Ctrl 2, so Ctrl+K gives 2 * 1000 + 75 = 2075 and Shift+F3 gives 1 * 1000
    // + 114 = 1114.
    EXPECT_EQ(vistos, (std::vector<int>{112, 27, 2075, 1114}));
    // The box's hook does not skip the modifier codes as the form's does, so the two lists need
    // not alternate later on; the order is compared for the first key alone.
    ASSERT_GE(ordem.size(), 2u);
    EXPECT_EQ(ordem[0], "form");
    EXPECT_EQ(ordem[1], "caixa");
}

TEST_F(JanelaTeclas, KeyPressMayChangeOrSwallowTheCharacter) {
    auto* t = Caixa("T1", 0, "");
    t->setFocus();
    f->OnKeyPress = [](int& a) {
        if (a >= 'A' && a <= 'Z') a = a - 'A' + 'a';
        if (a == '#') a = 0;
    };
    QTest::keyClicks(t, "AB#c");
    EXPECT_EQ(t->Text(), "abc");
}

TEST_F(JanelaTeclas, BoxHookRunsAfterTheFormAndSeesItsChange) {
    auto* t = Caixa("T1", 0, "");
    t->setFocus();
    f->OnKeyPress = [](int& a) {
        if (a == 'x') a = 'y';
    };
    std::vector<int> vistos;
    t->KeyPress = [&](int& a) {
        vistos.push_back(a);
        if (a == '1') a = 0;
    };
    QTest::keyClicks(t, "x12");
    EXPECT_EQ(t->Text(), "y2");
    EXPECT_EQ(vistos, (std::vector<int>{'y', '1', '2'}));
}

TEST_F(JanelaTeclas, KeyDownZeroSwallowsAKeyWithoutCharacter) {
    auto* t = Caixa("T1", 0, "abc");
    t->setFocus();
    // With the caret in front of "a", a Delete that gets through must remove it, which makes a
    // swallowed key visible.
    t->SetSelStart(0);
    f->OnKeyDown = [](int& code, int&) {
        if (code == 46) code = 0;
    };
    QTest::keyClick(t, Qt::Key_Delete);
    EXPECT_EQ(t->Text(), "abc");
    // Taking the hook away and repeating the key shows that the unchanged text above came from
    // code = 0.
    f->OnKeyDown = nullptr;
    QTest::keyClick(t, Qt::Key_Delete);
    EXPECT_EQ(t->Text(), "bc");
}

TEST_F(JanelaTeclas, EnterMovesByTabIndexAndWraps) {
    // Created in the order 2, 0, 1, so that following creation order instead of TabIndex would
    // fail: T1 goes to T2, and T2 wraps to T0.
    auto* t2 = Caixa("T2", 2, "dois");
    auto* t0 = Caixa("T0", 0, "zero");
    auto* t1 = Caixa("T1", 1, "um");
    f->OnKeyPress = [this](int& a) { EnterProxCampo(*f, a); };

    t1->setFocus();
    QTest::keyClick(t1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), t2);
    QTest::keyClick(t2, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), t0);
    EXPECT_EQ(t0->SelText(), "zero");

    // A value of -1 walks backwards, and from the first box that wraps to the last one, T2. The
    // fixture sets the global back to 0 for the next test.
    EnterVolta = -1;
    QTest::keyClick(t0, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), t2);
}

TEST_F(JanelaTeclas, EnterNeverTargetsHiddenDisabledMultiLineOrNoTabStopBoxes) {
    auto* t0 = Caixa("T0", 0);
    auto* oculta = Caixa("Oculta", 1);
    oculta->SetVisible(false);
    auto* inativa = Caixa("Inativa", 2);
    inativa->SetEnabled(false);
    auto* semTab = Caixa("SemTab", 3);
    semTab->TabStop = false;
    auto* multi = f->Novo<TextBoxMulti>("Multi");
    multi->TabIndex = 4;
    multi->show();
    auto* t5 = Caixa("T5", 5);
    auto* botao = f->Novo<CommandButton>("Ok");
    botao->TabIndex = 1;
    botao->show();

    // 13 is the code of Enter. The move consumes it by writing 0, so k has to be loaded again
    // before the next call.
    int k = 13;
    t0->setFocus();
    EnterProxCampo(*f, k);
    EXPECT_EQ(k, 0);
    EXPECT_EQ(QApplication::focusWidget(), t5);

    // From a button: the first box after it in tab order.
    botao->setFocus();
    k = 13;
    EnterProxCampo(*f, k);
    EXPECT_EQ(QApplication::focusWidget(), t5);

    // From a multi-line box nothing moves, and the key stays.
    multi->setFocus();
    k = 13;
    EnterProxCampo(*f, k);
    EXPECT_EQ(k, 13);
    EXPECT_EQ(QApplication::focusWidget(), multi);

    // Other keys are left alone.
    t0->setFocus();
    k = 'a';
    EnterProxCampo(*f, k);
    EXPECT_EQ(k, 'a');
    EXPECT_EQ(QApplication::focusWidget(), t0);
}

TEST_F(JanelaTeclas, EnterWithoutCandidatesLeavesTheKey) {
    auto* b = f->Novo<CommandButton>("Ok");
    b->show();
    b->setFocus();
    // The button is the sole control, so there is no box to move to and the key must survive for
    // others to handle.
    int k = 13;
    EnterProxCampo(*f, k);
    EXPECT_EQ(k, 13);
}

TEST(FiltrarTeclasF, SwallowsPlainF2ToF8OnlyWhenNotEditable) {
    struct Caso {
        bool editavel;
        int code, shift, codeOut, shiftOut;
    };
    // F2 to F8 are codes 113 to 119, so 112 and 120 test the values just outside both ends. Shift
    // held or an editable state lets the key through unchanged.
    const Caso casos[] = {
        {false, 114, 0, 0, 0}, {false, 113, 0, 0, 0}, {false, 119, 0, 0, 0},
        {false, 114, 1, 114, 1}, {true, 114, 0, 114, 0}, {false, 112, 0, 112, 0},
        {false, 120, 0, 120, 0}, {false, 27, 0, 27, 0},
    };
    for (const Caso& c : casos) {
        int code = c.code, shift = c.shift;
        FiltrarTeclasF(c.editavel, code, shift);
        EXPECT_EQ(code, c.codeOut) << c.code << "/" << c.shift;
        EXPECT_EQ(shift, c.shiftOut) << c.code << "/" << c.shift;
    }
}

TEST(PadrBotao, StandardCaptionsGetTheirHotKeyAndColour) {
    MontBtnPadrao(ListaBtnPadrao(0));
    Form f("F");
    struct Caso {
        QString antes, depois;
        int32_t cor;
    };
    // The hot key need not be the first letter, a caption may continue after the standard word,
    // and a mark already present is not doubled. "Gravar" matches no standard caption, so it keeps
    // its text and gets colour 0, yet still receives the Font3D value.
    const Caso casos[] = {
        {"Imprimir", "Im&primir", 0xFF0000},
        {"Ok", "&Ok", 0x0000FF},
        {"Cancelar tudo", "&Cancelar tudo", 0xFFFF00},
        {"Incluir novo", "&Incluir novo", 0x008000},
        {"&Excluir", "&Excluir", 0x00FFFF},
        {"Gravar", "Gravar", 0},
        {"Editar", "E&ditar", 0xC000C0},
    };
    for (const Caso& c : casos) {
        auto* b = f.Novo<CommandButton>("B");
        b->SetCaption(c.antes);
        PadrBotao(*b);
        EXPECT_EQ(b->Caption(), c.depois);
        EXPECT_EQ(b->ForeColor(), c.cor) << c.antes.toStdString();
        EXPECT_EQ(b->Font3D, 2);
    }
}

TEST(MontAtalhosMenu, SiblingsGetDistinctLettersLevelByLevel) {
    Form f("TBase");
    auto* arq = f.NovoMenu("MnArq", "&Arquivo");
    auto* fch = f.NovoMenu("MnFch", "Fichas");
    auto* fer = f.NovoMenu("MnFer", "Ferramentas");
    auto* ord = f.NovoMenu("MnArqOrd", "Ordem");
    auto* sai = f.NovoMenu("MnArqSai", "Sair");
    auto* sep = f.NovoMenu("MnArqSep", "-");
    auto* fundo = f.NovoMenu("MnArqOrdX1", "Outra");
    // Levels come from the names: MnArq, MnFch and MnFer are siblings, while MnArqOrd and MnArqSai
    // lie below MnArq and have letters of their own. Fichas takes F, so Ferramentas falls back to
    // its second letter.
    MontAtalhosMenu(f, "Mn");
    EXPECT_EQ(arq->Caption(), "&Arquivo");
    EXPECT_EQ(fch->Caption(), "&Fichas");
    EXPECT_EQ(fer->Caption(), "F&erramentas");
    EXPECT_EQ(ord->Caption(), "&Ordem");
    EXPECT_EQ(sai->Caption(), "&Sair");
    EXPECT_EQ(sep->Caption(), "-");
    EXPECT_EQ(fundo->Caption(), "Outra") << "four characters longer than its parent: no level";
}

}  // namespace
