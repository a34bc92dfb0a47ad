/*
 * Exercises the message box from the call to the answer: hiding quick repeats, buttons and hot
 * keys, input boxes, pictures and window size. A caller puts its rows in MsgLin and initial box
 * texts in MsgEd, calls Msg, then reads the choice from Resposta and the typed texts from MsgEd.
 * Some tests let MsgTeste give the answers and inspect its records; others queue actions through
 * ModalTeste that work on the real WinMsg. Layout tests call Montar directly, without opening the
 * box. Since all this state is global, the fixture clears it before each test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include "base/clock.h"
#include "base/cursor.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/words.h"
#include "fixtures/tg_writer.h"
#include "kit/modal.h"
#include "kit/msg_window.h"
#include "kit/positions.h"

using namespace lumeno;

namespace {

class MsgFixture : public ::testing::Test {
protected:
    void SetUp() override {
        MsgTeste::Limpar();
        ModalTeste::Limpar();
        MontBtnPadrao(ListaBtnPadrao(0));
        // The clock stands still until a test calls AvancarRelogio, so the time between two
        // messages is exact and does not depend on the machine's speed.
        FixarRelogio(QDateTime(QDate(2024, 3, 12), QTime(10, 0, 0)));
        for (auto& l : MsgLin) l.clear();
        for (auto& e : MsgEd) e.clear();
        Resposta.clear();
    }
    void TearDown() override {
        MsgTeste::Limpar();
        ModalTeste::Limpar();
        LiberarRelogio();
    }
    static void Uma(const QString& linha) { MsgLin[1] = linha; }
};

// ---- repeat rule ----

TEST_F(MsgFixture, SameMessageWithinOneSecondIsNotShownAgain) {
    // Three answers are queued so that a wrongly consumed one is noticed: the last call would then
    // get "terceira".
    MsgTeste::Responder({"OK", "segunda", "terceira"});
    Uma("O arquivo [X] não foi encontrado.");
    Msg("1", 1, "OK");
    EXPECT_EQ(Resposta, "OK");

    AvancarRelogio(500);
    Resposta = "antes";
    Msg("1", 1, "OK");
    EXPECT_EQ(Resposta, "antes") << "a suppressed repeat leaves Resposta";
    EXPECT_EQ(MsgTeste::Registros().size(), 1u) << "and is not recorded";

    // The suppressed call did not extend the second: 1.2 s after the first it shows.
    AvancarRelogio(700);
    Msg("1", 1, "OK");
    EXPECT_EQ(MsgTeste::Registros().size(), 2u);
    EXPECT_EQ(Resposta, "segunda") << "the suppressed call took no queued answer";
}

// A repeat inside a long wait leaves the wait's hourglass on.
TEST_F(MsgFixture, SuppressedRepeatLeavesTheWaitsPointer) {
    MsgTeste::Responder({"OK"});
    Uma("Aguarde.");
    // This object lives until the end of the test, so the wait pointer is still due after both
    // calls.
    Ampulheta espera;
    Msg("1", 1, "OK");
    AvancarRelogio(300);
    Msg("1", 1, "OK");
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr) << "the repeat took the hourglass away";
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

TEST_F(MsgFixture, RepeatRuleTableOfCases) {
    struct Caso {
        const char* nome;
        int64_t depoisMs;  // after the first showing
        QString linha1, linha2;
        int n;
        bool mostrada;
    };
    // A repeat is hidden from 0 up to, but not including, 1000 ms: 999 hides it, 1000 shows it. A
    // negative difference such as -5000 shows it as well. The "next day" case is 86,340,000 ms
    // later, at 09:59, so comparing the time of day alone would take it for an earlier moment.
    const Caso casos[] = {
        {"same, 0.5 s", 500, "L", "", 1, false},
        {"same, 1.5 s", 1500, "L", "", 1, true},
        {"same, 0.999 s", 999, "L", "", 1, false},
        {"same, exactly 1 s", 1000, "L", "", 1, true},
        {"another line", 200, "M", "", 1, true},
        {"case differs", 200, "l", "", 1, true},
        {"another count", 200, "L", "x", 2, true},
        {"next day, earlier time", 24 * 3600 * 1000 - 60000, "L", "", 1, true},
        {"clock set back", -5000, "L", "", 1, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The reset has to forget the last message too: each case starts again at 10:00:00 with
        // the same row, and its first call would otherwise be hidden as a repeat.
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        FixarRelogio(QDateTime(QDate(2024, 3, 12), QTime(10, 0, 0)));
        MsgLin[1] = "L";
        Msg("2", 1, "OK");
        AvancarRelogio(c.depoisMs);
        MsgLin[1] = c.linha1;
        MsgLin[2] = c.linha2;
        Msg("2", c.n, "OK");
        EXPECT_EQ(MsgTeste::Registros().size(), c.mostrada ? 2u : 1u);
    }
}

// A repeat not shown was not answered: a question of several buttons answers as Esc does,
// a notice of one button keeps the answer it had.
TEST_F(MsgFixture, SuppressedRepeatOfAQuestionAnswersAsEsc) {
    struct Caso {
        const char* nome;
        QString botoes;
        bool literais;  // MsgBotoes: one button per item
        int ajuda;
        // True when the caller offers more than one button. The Ajuda button added for a help
        // number does not count, so "OK" with help remains a notice.
        bool pergunta;
    };
    // The bar is split only here, for MsgBotoes: "A, B|C" gives the two captions "A, B" and "C".
    // In a list passed to Msg the comma separates the buttons.
    const Caso casos[] = {
        {"question", "Substituir,Incluir,Cancelar", false, 0, true},
        {"yes or no", "Sim,não", false, 0, true},
        {"buttons of the user's data", "A, B|C", true, 0, true},
        {"notice", "OK", false, 0, false},
        {"notice, empty list", "", false, 0, false},
        {"notice with help", "OK", false, 5, false},
        {"one button of the user's data", "A, B", true, 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        MsgTeste::Limpar();
        // Answers go by button position because the captions change from case to case. The second
        // one is there only to be taken if the repeat were shown.
        MsgTeste::ResponderPos({1, 1});
        FixarRelogio(QDateTime(QDate(2024, 3, 12), QTime(10, 0, 0)));
        auto perguntar = [&] {
            MsgLin[1] = "O Paciente TESTE já existe no Cadastro.";
            if (c.literais) MsgBotoes("2", 1, c.botoes.split('|'));
            else Msg("2", 1, c.botoes, c.ajuda);
        };
        perguntar();
        const QString primeira = Resposta;
        ASSERT_FALSE(primeira.isEmpty());
        ASSERT_EQ(RespostaBotao, 1);
        // Written between the two calls, so that a hidden repeat which touched the box texts would
        // be caught.
        MsgEd[1] = "digitado";
        AvancarRelogio(300);
        perguntar();
        EXPECT_EQ(MsgTeste::Registros().size(), 1u) << "not shown again";
        EXPECT_EQ(Resposta, c.pergunta ? QString() : primeira);
        EXPECT_EQ(RespostaBotao, c.pergunta ? 0 : 1);
        EXPECT_EQ(MsgEd[1], "digitado") << "as after Esc, the boxes' texts stay";
    }
}

TEST_F(MsgFixture, ZeroLinesShowNothing) {
    MsgTeste::Responder({"OK"});
    Resposta = "x";
    Msg("1", 0, "OK");
    EXPECT_TRUE(MsgTeste::Registros().empty());
    EXPECT_EQ(Resposta, "x");
}

// ---- buttons ----

TEST_F(MsgFixture, ButtonCaptionsAsRecorded) {
    struct Caso {
        QString lista;
        int ajuda;
        QStringList botoes, mostrados;
    };
    // The first list is what the caller gets back, the second what the buttons show. A hot key
    // already taken moves on: "cancelar" holds C, so "Corrigir" uses its o. In "ab,ba,a b" the
    // third caption finds a taken and marks the next character, the blank. An & written by the
    // caller fixes the letter and is dropped from the answer.
    const Caso casos[] = {
        {"", 0, {"OK"}, {"&OK"}},
        {"Sim,não", 0, {"Sim", "não"}, {"&Sim", "&Não"}},
        {"Corrigir,cancelar", 0, {"Corrigir", "cancelar"}, {"C&orrigir", "&Cancelar"}},
        {"OK", 5, {"OK", "Ajuda"}, {"&OK", "A&juda"}},
        {"Imprimir,Vídeo,Cancelar", 0, {"Imprimir", "Vídeo", "Cancelar"}, {"Im&primir", "&Vídeo", "&Cancelar"}},
        {"ab,ba,a b", 0, {"ab", "ba", "a b"}, {"&Ab", "&Ba", "A& b"}},
        {"S&alvar,Sair", 0, {"Salvar", "Sair"}, {"S&alvar", "&Sair"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lista.toStdString());
        MsgTeste::Limpar();
        MsgTeste::Responder({"x"});
        // The row differs in each case, so none is taken for a repeat of the previous one while
        // the clock stands still.
        MsgLin[1] = "pergunta " + c.lista;
        Msg("2", 1, c.lista, c.ajuda);
        ASSERT_EQ(MsgTeste::Registros().size(), 1u);
        EXPECT_EQ(MsgTeste::Registros()[0].botoes, c.botoes);
        EXPECT_EQ(MsgTeste::Registros()[0].mostrados, c.mostrados);
        for (int i = 0; i < c.botoes.size(); ++i) EXPECT_EQ(MsgBtn[i + 1], c.botoes[i]);
    }
}

TEST_F(MsgFixture, TheListVariableGetsOkAndAjuda) {
    MsgTeste::Responder({"OK"});
    QString fig = "1", lista;
    MsgLin[1] = "x";
    // The list is written back into the caller's variable: an empty one returns as "OK", and a
    // help number appends ",Ajuda" and stays in MsgAjuda.
    Msg(fig, int16_t{1}, lista, 0);
    EXPECT_EQ(lista, "OK");
    QString lista2 = "OK";
    MsgLin[1] = "y";
    Msg(fig, int16_t{1}, lista2, 3);
    EXPECT_EQ(lista2, "OK,Ajuda");
    EXPECT_EQ(MsgAjuda, 3);
}

// The real window, answered by queued actions.
WinMsg& Janela(QDialog& d) { return dynamic_cast<WinMsg&>(d); }

TEST_F(MsgFixture, WindowHotKeyAndEsc) {
    MsgLin[1] = "Sair do Lumeno ?";
    ModalTeste::Enfileirar([](QDialog& d) {
        WinMsg& w = Janela(d);
        EXPECT_EQ(w.QtdBotoes(), 2);
        EXPECT_EQ(w.Btm[1]->Caption(), "&Sim");
        EXPECT_EQ(w.Btm[2]->Caption(), "&Não");
        // The key matches the N of the shown caption "&Não", but the answer is the caller's own
        // spelling, "não".
        QTest::keyClick(&w, Qt::Key_N);
    });
    Msg("2", 1, "Sim,não");
    EXPECT_EQ(Resposta, "não");

    // The same question follows, so the clock must pass the one-second rule; otherwise no window
    // would open and the queued Esc would not be used.
    AvancarRelogio(2000);
    Resposta = "x";
    ModalTeste::Enfileirar([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    Msg("2", 1, "Sim,não");
    EXPECT_EQ(Resposta, "");
}

TEST_F(MsgFixture, WindowOneOkButtonForAnEmptyList) {
    MsgLin[1] = "Pronto.";
    ModalTeste::Enfileirar([](QDialog& d) {
        WinMsg& w = Janela(d);
        EXPECT_EQ(w.QtdBotoes(), 1);
        EXPECT_TRUE(w.Btm[1]->Visible());
        EXPECT_FALSE(w.Btm[2]->Visible());
        QTest::mouseClick(w.Btm[1], Qt::LeftButton);
    });
    Msg("1", 1, "");
    EXPECT_EQ(Resposta, "OK");
}

TEST_F(MsgFixture, WindowOfTenCaptionsHasEightButtons) {
    QString lista = "a1,b2,c3,d4,e5,f6,g7,h8,i9,j10";
    WinMsg w;
    MsgLin[1] = "muitos";
    w.Montar("2", 1, MontarBotoesMsg(lista, 0));
    EXPECT_EQ(w.QtdBotoes(), 8);
    int visiveis = 0;
    for (int i = 1; i <= 12; ++i) visiveis += w.Btm[i]->Visible() ? 1 : 0;
    EXPECT_EQ(visiveis, 8);
    // The frame grows by 330 for each button: 8 * 330 + 150 = 2790. Button 8 starts at 120 + 330 *
    // 7 = 2430. Captions 9 and 10 add nothing.
    EXPECT_EQ(w.BtmMarg->Height(), 8 * 330 + 150);
    EXPECT_EQ(w.Btm[8]->Top(), 120 + 330 * 7);
}

TEST_F(MsgFixture, HelpButtonCallsTheHookAndKeepsTheBoxOpen) {
    std::vector<int32_t> chamadas;
    SetAjudaMsg([&](int32_t id) { chamadas.push_back(id); });
    MsgLin[1] = "Com ajuda";
    bool abertaDepois = false;
    ModalTeste::Enfileirar([&](QDialog& d) {
        WinMsg& w = Janela(d);
        ASSERT_EQ(w.QtdBotoes(), 2);
        QTest::mouseClick(w.Btm[2], Qt::LeftButton);
        // Help writes its caption to Resposta while the box is still open; the later click on OK
        // replaces it.
        EXPECT_EQ(Resposta, "Ajuda");
        abertaDepois = w.isVisible();
        QTest::mouseClick(w.Btm[1], Qt::LeftButton);
    });
    Msg("1", 1, "OK", 5);
    // The hook refers to the local vector, so it has to be removed before the test returns.
    SetAjudaMsg(nullptr);
    EXPECT_TRUE(abertaDepois);
    EXPECT_EQ(chamadas, std::vector<int32_t>{5});
    EXPECT_EQ(Resposta, "OK");
}

// ---- input lines and layout ----

class WinMsgLayout : public MsgFixture {
protected:
    void SetUp() override {
        MsgFixture::SetUp();
        largAntes_ = LargCaracter;
        // Box widths are multiples of this global, so a fixed value makes the expected numbers
        // exact.
        LargCaracter = 120;
    }
    void TearDown() override {
        LargCaracter = largAntes_;
        MsgFixture::TearDown();
    }
    float largAntes_ = 0;
};

TEST_F(WinMsgLayout, InputLinesBecomeMaskedBoxes) {
    MsgLin[1] = "Digite o Nome da nova Pasta**20";
    MsgLin[2] = "**20";
    MsgLin[3] = "Observação**40";
    MsgLin[4] = "Senha**N07.2s";
    MsgLin[5] = "linha sem caixa";
    MsgEd[1] = "";
    MsgEd[3] = "abc";
    QString lista = "Criar,Cancelar";
    WinMsg w;
    w.Montar("1", 5, MontarBotoesMsg(lista, 0));

    EXPECT_TRUE(w.Ed[1]->Visible());
    EXPECT_EQ(w.Ed[1]->MaxLength(), 20);
    EXPECT_EQ(w.Ed[1]->Tag, "A20");
    // A box is one character wider than its length: (20 + 1) * 120 = 2520. Row 3 asks for 40 but
    // gets 31 * 120 = 3720, so the width stops growing at 30 characters plus one.
    EXPECT_DOUBLE_EQ(w.Ed[1]->Width(), 21 * 120.0);
    EXPECT_DOUBLE_EQ(w.Tx[1]->Left(), 150);
    EXPECT_DOUBLE_EQ(w.Ed[1]->Left(), w.Tx[1]->Left() + w.Tx[1]->Width() + 50);
    EXPECT_EQ(w.Ed[1]->Text(), "");
    EXPECT_EQ(w.Ed[1]->PasswordChar(), "");

    EXPECT_EQ(w.Tx[2]->Caption(), "");
    EXPECT_DOUBLE_EQ(w.Ed[2]->Left(), 170);

    EXPECT_DOUBLE_EQ(w.Ed[3]->Width(), 31 * 120.0);
    EXPECT_EQ(w.Ed[3]->Text(), "abc");

    // A mask that begins with its letter is kept whole in the tag, closing "s" included. The
    // length comes from the digits before the point, 07, and the "s" turns on the password
    // character.
    EXPECT_EQ(w.Ed[4]->Tag, "N07.2s");
    EXPECT_EQ(w.Ed[4]->MaxLength(), 7);
    EXPECT_EQ(w.Ed[4]->PasswordChar(), "*");

    EXPECT_FALSE(w.Ed[5]->Visible());
    EXPECT_FALSE(w.Tx[6]->Visible());
    // There is one entry for each of the 12 buttons, and code 1 stands for no hot key. A letter
    // typed with input boxes present must reach the box, not choose a button.
    EXPECT_EQ(w.Atalhos(), QString(12, QChar(1))) << "no letter hot keys with input lines";
}

TEST_F(WinMsgLayout, LineSyntaxTable) {
    struct Caso {
        QString linha, rotulo;
        int tamanho;
        QString mascara;
        bool senha;
    };
    // Digits alone become an A mask padded to two digits: "5" gives "A05". The password mark is
    // simply an "s" at the end of the whole line, so "Texto simples" has it as well, although it
    // asks for no box.
    const Caso casos[] = {
        {"Nome**A40", "Nome", 40, "A40", false},
        {"Valor**N07.4", "Valor", 7, "N07.4", false},
        {"Qtd**5", "Qtd", 5, "A05", false},
        {" **30", " ", 30, "A30", false},
        {"Só rótulo**", "Só rótulo", 0, "A00", false},
        {"Letra**A", "Letra", 0, "A", false},
        {"Texto simples", "Texto simples", 0, "", true},
        {"Senhas**10s", "Senhas", 10, "A10", true},
    };
    for (const Caso& c : casos) {
        const LinhaMsg l = AnalisarLinhaMsg(c.linha);
        EXPECT_EQ(l.rotulo, c.rotulo) << c.linha.toStdString();
        EXPECT_EQ(l.tamanho, c.tamanho) << c.linha.toStdString();
        if (l.tamanho) EXPECT_EQ(l.mascara, c.mascara) << c.linha.toStdString();
        EXPECT_EQ(l.senha, c.senha) << c.linha.toStdString();
    }
}

TEST_F(WinMsgLayout, TypingGoesIntoTheBoxAndOkCopiesEveryRow) {
    MsgLin[1] = "Digite o Nome da nova Pasta**20";
    MsgLin[2] = "fim";
    MsgEd[1] = "";
    ModalTeste::Enfileirar([](QDialog& d) {
        WinMsg& w = Janela(d);
        w.Ed[1]->setFocus();
        QTest::keyClicks(w.Ed[1], "Casos");
        QTest::mouseClick(w.Btm[1], Qt::LeftButton);
    });
    Msg("1", 2, "Criar,Cancelar");
    EXPECT_EQ(Resposta, "Criar");
    EXPECT_EQ(MsgEd[1], "Casos");
    // OK copies plain rows too, so whatever the caller kept in MsgEd for such a row is
    // overwritten.
    EXPECT_EQ(MsgEd[2], "Ed") << "a row without a box gives its hidden box's text";
}

TEST_F(WinMsgLayout, EscKeepsMsgEd) {
    MsgLin[1] = "Nome**20";
    MsgEd[1] = "inicial";
    ModalTeste::Enfileirar([](QDialog& d) {
        WinMsg& w = Janela(d);
        w.Ed[1]->setFocus();
        QTest::keyClicks(w.Ed[1], "xyz");
        QTest::keyClick(w.Ed[1], Qt::Key_Escape);
    });
    Msg("1", 1, "OK,cancelar");
    EXPECT_EQ(Resposta, "");
    EXPECT_EQ(MsgEd[1], "inicial");
}

// A caption that begins in lower case marks the cancel button: shown upper-cased, chosen it
// answers the caption as the caller wrote it, with what was typed. Esc in an input box answers ""
// and keeps MsgEd; with Shift held the box's mask takes the Esc and the box stays open.
TEST_F(WinMsgLayout, LowerCaseCaptionsMarkTheEscButton) {
    enum class Acao { Esc, ShiftEsc, Clicar };
    struct Caso {
        Acao acao;
        QString resposta;  // "-": the box stays open
        QString ed;
    };
    const Caso casos[] = {
        {Acao::Esc, "", "inicial"},
        {Acao::ShiftEsc, "-", "inicial"},
        {Acao::Clicar, "cancelar", "xyz"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.acao));
        // The three cases show the same message, so the clock is moved on to keep the second and
        // third from being hidden.
        AvancarRelogio(2000);
        MsgLin[1] = "Nome**20";
        MsgEd[1] = "inicial";
        Resposta = "-";
        bool aberta = false;
        ModalTeste::Enfileirar([&](QDialog& d) {
            WinMsg& w = Janela(d);
            EXPECT_EQ(w.Btm[2]->Caption(), "&Cancelar");
            EXPECT_EQ(w.Btm[2]->Tag, "C");
            EXPECT_EQ(w.Btm[1]->Tag, "");
            w.Ed[1]->setFocus();
            // The case that clicks ends with "xyz" alone: typing replaces the initial text instead
            // of adding to it.
            QTest::keyClicks(w.Ed[1], "xyz");
            if (c.acao == Acao::Clicar) QTest::mouseClick(w.Btm[2], Qt::LeftButton);
            else QTest::keyClick(w.Ed[1], Qt::Key_Escape, c.acao == Acao::ShiftEsc ? Qt::ShiftModifier : Qt::NoModifier);
            aberta = w.isVisible();
            // After Shift+Esc the box is still open and must be closed here, or Msg would not
            // return.
            if (aberta) w.reject();
        });
        Msg("2", 1, "Corrigir,cancelar");
        EXPECT_EQ(aberta, c.resposta == "-");
        if (!aberta) EXPECT_EQ(Resposta, c.resposta);
        EXPECT_EQ(MsgEd[1], c.ed);
    }
}

// Enter moves from one input box to the next; in the last one it takes the focus to button 1
// without choosing it.
TEST_F(WinMsgLayout, EnterInTheLastBoxMovesToButtonOne) {
    MsgLin[1] = "Nome**20";
    MsgLin[2] = "linha";
    MsgLin[3] = "Cidade**20";
    MsgEd[1] = "a";
    MsgEd[3] = "b";
    Resposta = "-";
    QWidget* depoisDoPrimeiro = nullptr;
    QWidget* depoisDoUltimo = nullptr;
    bool aberta = false;
    ModalTeste::Enfileirar([&](QDialog& d) {
        WinMsg& w = Janela(d);
        // The focus moves as in the active window: each box learns it has it.
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.Ed[1]->setFocus();
        QTest::keyClick(w.Ed[1], Qt::Key_Return);
        depoisDoPrimeiro = w.focusWidget();
        QTest::keyClick(w.Ed[3], Qt::Key_Return);
        depoisDoUltimo = w.focusWidget();
        aberta = w.isVisible();
        // Row 2 has no box, so Enter in the first one goes straight to row 3.
        EXPECT_EQ(depoisDoPrimeiro, w.Ed[3]);
        EXPECT_EQ(depoisDoUltimo, w.Btm[1]);
        // Esc sent to a button closes the box and lets Msg return with an empty answer.
        QTest::keyClick(w.Btm[2], Qt::Key_Escape);
    });
    Msg("1", 3, "Salvar,Cancelar");
    EXPECT_TRUE(aberta) << "Enter in the last box chooses no button";
    EXPECT_EQ(Resposta, "");
}

TEST_F(WinMsgLayout, PicturesAndIconFile) {
    QString lista = "OK";
    {
        WinMsg w;
        MsgLin[1] = "x";
        w.Montar("9", 1, MontarBotoesMsg(lista, 0));
        for (int i = 0; i <= 9; ++i) EXPECT_EQ(w.Pic[i]->Visible(), i == 9) << i;
        EXPECT_DOUBLE_EQ(w.Pic[9]->Left(), 100);
        EXPECT_DOUBLE_EQ(w.Pic[9]->Top(), 100);
    }
    QTemporaryDir dir;
    const QString antes = DirProg;
    // File names are appended directly to DirProg, so the closing slash is required.
    DirProg = dir.path() + "/";
    {
        WinMsg w;
        // A figure that is not a digit names an icon file in DirProg: "LOGO" stands for LOGO.ICO,
        // which is shown in Pic[0] and not in one of the numbered pictures.
        w.Montar("LOGO", 1, MontarBotoesMsg(lista, 0));
        EXPECT_FALSE(w.Pic[0]->Visible()) << "a missing icon file shows nothing";
    }
    QImage ico(32, 32, QImage::Format_ARGB32);
    ico.fill(Qt::blue);
    ASSERT_TRUE(ico.save(DirProg + "LOGO.ICO", "ICO"));
    {
        WinMsg w;
        w.Montar("LOGO", 1, MontarBotoesMsg(lista, 0));
        EXPECT_TRUE(w.Pic[0]->Visible());
        for (int i = 1; i <= 9; ++i) EXPECT_FALSE(w.Pic[i]->Visible());
    }
    DirProg = antes;
}

// Each picture shows what its code means: a point of each in its own colour, so two pictures
// swapped, or one drawn for another, are seen.
TEST(FiguraMsg, NinePicturesDrawnAndDistinct) {
    struct Caso {
        int m;
        QPoint ponto;
        QColor cor;
    };
    const Caso casos[] = {
        {1, {16, 20}, QColor(255, 221, 0)},   // the "i"'s yellow stem
        {2, {16, 15}, QColor(0, 0, 0)},       // the triangle's black "!"
        {2, {9, 26}, QColor(255, 221, 0)},    // its yellow corner
        {3, {16, 5}, QColor(200, 0, 0)},      // the red octagon's top
        {4, {9, 26}, QColor(210, 30, 30)},    // a red stick
        {5, {22, 16}, QColor(220, 170, 30)},  // the golden key's shaft
        {6, {26, 7}, QColor(240, 190, 150)},  // the hand
        {7, {5, 16}, QColor(170, 170, 170)},  // the grey printer
        {8, {3, 6}, QColor(20, 30, 70)},      // the dark banner
        {9, {11, 9}, QColor(100, 100, 110)},  // the hammer's head
    };
    // Each channel may differ by up to 24. The alpha test matters for black: a fully transparent
    // point also reads as 0, 0, 0 and would otherwise pass for the "!" of picture 2.
    auto perto = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 24 && std::abs(a.green() - b.green()) <= 24 &&
               std::abs(a.blue() - b.blue()) <= 24 && a.alpha() > 200;
    };
    for (const Caso& c : casos) {
        const QImage f = FiguraMsg(c.m);
        ASSERT_EQ(f.size(), QSize(32, 32)) << c.m;
        EXPECT_TRUE(perto(f.pixelColor(c.ponto), c.cor)) << c.m << ": " << f.pixelColor(c.ponto).name().toStdString();
        // No other picture has that colour there.
        for (int o = 1; o <= 9; ++o)
            if (o != c.m) EXPECT_FALSE(perto(FiguraMsg(o).pixelColor(c.ponto), c.cor)) << c.m << " vs " << o;
    }
    // Codes outside 1 to 9 give a null image, not a default picture.
    EXPECT_TRUE(FiguraMsg(0).isNull());
    EXPECT_TRUE(FiguraMsg(10).isNull());
}

// The stop sign reads the table's word: "STOP" in English; Spanish keeps "PARE".
TEST(FiguraMsg, StopSignInTheTablesLanguage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage sinal[3];
    for (int idioma : {0, 1, 2}) {
        // The language table lasts for one pass of the loop, so the sign has to be drawn inside
        // it.
        const teste::IdiomaAmostra tabela(dir.path() + "/", idioma);
        sinal[idioma] = FiguraMsg(3);
    }
    EXPECT_EQ(sinal[1], sinal[0]);
    EXPECT_NE(sinal[2], sinal[0]);
    EXPECT_EQ(FiguraMsg(3), sinal[0]) << "Portuguese again once the tables are gone";
}

// The window is as wide as the button frame's right edge plus the borders, and as high as the
// taller frame (at least 600 twips) plus caption, border and margins.
TEST_F(WinMsgLayout, WindowSizeFollowsTheFrames) {
    float altCap = 0, altMenu = 0, moldura = 0;
    GetAltBarras(altCap, altMenu, moldura);
    struct Caso {
        int linhas;
        QString botoes;
        double alto;  // the frames' height that counts
    };
    // One row makes a text frame of 565 and one button a frame of 480, so the minimum of 600
    // counts. Six rows make 2185 and exceed the single button; eight buttons make 2790 and exceed
    // the single row.
    const Caso casos[] = {
        {1, "OK", 600},                                       // both frames lower than 600
        {6, "OK", 1800 + 285 + 100},                          // the text frame
        {1, "a1,b2,c3,d4,e5,f6,g7,h8", 8 * 330 + 150},        // the button frame
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botoes.toStdString());
        for (int i = 1; i <= c.linhas; ++i) MsgLin[i] = QStringLiteral("Linha %1").arg(i);
        QString lista = c.botoes;
        WinMsg w;
        w.Montar("2", c.linhas, MontarBotoesMsg(lista, 0));
        EXPECT_DOUBLE_EQ(w.TxMarg->Left(), 700);
        EXPECT_DOUBLE_EQ(w.BtmMarg->Left(), 700 + w.TxMarg->Width() + 90);
        // From left to right: 700 before the text frame, the frame itself, a gap of 90, the button
        // frame of 1455, then both borders and 60. The 1455 holds for all three cases, whatever
        // their captions.
        EXPECT_DOUBLE_EQ(w.Width(), 700 + w.TxMarg->Width() + 90 + 1455 + 2 * moldura + 60);
        EXPECT_DOUBLE_EQ(w.Height(), c.alto + altCap + moldura + 60 + 60);
        for (int i = 1; i <= c.linhas; ++i)
            EXPECT_DOUBLE_EQ(w.Tx[i]->Left(), (w.TxMarg->Width() - w.Tx[i]->Width()) / 2) << "plain rows are centred";
    }
    MsgLin[1] = "Uma linha";
    QString lista = "Sim,não";
    WinMsg w;
    w.Montar("2", 1, MontarBotoesMsg(lista, 0));
    EXPECT_DOUBLE_EQ(w.TxMarg->Height(), 180 + 285 + 100);
}

}  // namespace
