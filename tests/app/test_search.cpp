// The search dialog with its history file.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "app/LocDad.h"
#include "base/cp1252.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/msg.h"
#include "fixtures/lock_helper_client.h"
#include "kit/modal.h"

using namespace lumeno;

namespace {

// Drives the search dialog with queued keystrokes and checks what it leaves behind: the globals
// ParmStr[1] and Resposta, and the history file on disk. SetUp fills the global parameter slots
// and points ParmStr[6] at a file in a new temporary folder, so there is no history until Gravar
// or an earlier run of the dialog writes one. The keystrokes have to be queued before AbrirModal
// is called. Rodar keeps that order in one call, and the tests that need other keys or checks
// repeat it by hand.
struct LocDadTest : ::testing::Test {
    QTemporaryDir dir;
    QString arq;
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        arq = dir.filePath("LOCPAC.LST");
        ModalTeste::Limpar();
        ParmInt[1] = 6000;
        ParmInt[2] = 4000;
        ParmStr[3] = "Lumeno 6.24";
        ParmStr[4] = "Digite o nome incompleto para localizar.";
        ParmStr[5] = "";
        ParmStr[6] = arq;
        ParmLng[7] = 0;
        // No test expects "x" back, so a matching result shows that the dialog itself wrote both
        // globals.
        ParmStr[1] = "x";
        Resposta = "x";
    }
    void TearDown() override { ModalTeste::Limpar(); }

    void Gravar(const QByteArray& b) {
        QFile f(arq);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }
    QByteArray Ler() {
        QFile f(arq);
        // Tells a file that cannot be opened from an empty one, which would read as "".
        if (!f.open(QIODevice::ReadOnly)) return "<none>";
        return f.readAll();
    }
    // Opens the dialog, types (when texto is not null) and presses the key.
    void Rodar(const char* texto, int tecla, QString* inicial = nullptr, int* itens = nullptr,
               Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // The pointers are copied, not what they point to. Callers may pass the buffer of a
        // temporary, as TenMostRecentKept does, so the callback has to run before Rodar returns.
        ModalTeste::Enfileirar([=](QDialog& d) {
            auto& w = static_cast<LocDad&>(d);
            // Read before any typing, so the caller gets the text and list the dialog opened with.
            if (inicial) *inicial = w.CbDad->currentText();
            if (itens) *itens = w.CbDad->ListCount();
            // Null and "" differ: null keeps the pre-filled text, while "" clears the field and
            // types nothing.
            if (texto) {
                w.CbDad->lineEdit()->clear();
                QTest::keyClicks(w.CbDad->lineEdit(), QString::fromUtf8(texto));
            }
            QTest::keyClick(w.CbDad->lineEdit(), static_cast<Qt::Key>(tecla), mods);
        });
        LocDad w;
        AbrirModal(w);
    }
};

}  // namespace

TEST_F(LocDadTest, OkPutsTheValueOnTopReplacingAnotherSpelling) {
    Gravar("Alpha\r\nBeta\r\nGamma\r\n");
    QString inicial;
    int itens = 0;
    Rodar("BETA", Qt::Key_Return, &inicial, &itens);
    EXPECT_EQ(inicial, "Alpha");
    EXPECT_EQ(itens, 3);
    // The match ignores case: "BETA" takes the place of "Beta" and moves to the top, so the list
    // stays at three entries.
    EXPECT_EQ(Ler(), "BETA\r\nAlpha\r\nGamma\r\n");
    EXPECT_EQ(ParmStr[1], "BETA");
    EXPECT_EQ(Resposta, "OK");
}

// The last search comes pre-filled and selected whole: typing replaces it.
TEST_F(LocDadTest, TypingReplacesThePrefilledLastSearch) {
    Gravar("vania\r\n");
    ModalTeste::Enfileirar([](QDialog& d) {
        auto& w = static_cast<LocDad&>(d);
        // There is no clear() here, unlike in Rodar, so only the initial selection can make
        // "silva" replace "vania".
        QTest::keyClicks(w.CbDad->lineEdit(), "silva");
        QTest::keyClick(w.CbDad->lineEdit(), Qt::Key_Return);
    });
    LocDad w;
    AbrirModal(w);
    EXPECT_EQ(ParmStr[1], "silva");
    EXPECT_EQ(Ler(), "silva\r\nvania\r\n");
}

TEST_F(LocDadTest, NoHistoryStartsEmptyAndTheFirstValueCreatesIt) {
    QString inicial = "?";
    Rodar("123", Qt::Key_Return, &inicial);
    EXPECT_EQ(inicial, "");
    EXPECT_EQ(Ler(), "123\r\n");
}

TEST_F(LocDadTest, TenMostRecentKept) {
    // Each run adds to the file left by the run before. After eleven runs v11 is on top and v1 has
    // dropped off.
    for (int i = 1; i <= 11; ++i) Rodar(QString("v%1").arg(i).toUtf8().constData(), Qt::Key_Return);
    QByteArray esperado;
    for (int i = 11; i >= 2; --i) esperado += QString("v%1\r\n").arg(i).toUtf8();
    EXPECT_EQ(Ler(), esperado);

    QByteArray quinze;
    for (int i = 1; i <= 15; ++i) quinze += QString("L%1\r\n").arg(i).toUtf8();
    Gravar(quinze);
    int itens = 0;
    Rodar("novo", Qt::Key_Return, nullptr, &itens);
    // The limit applies when saving, not when loading: all 15 lines are listed, then ten are
    // written back.
    EXPECT_EQ(itens, 15);
    EXPECT_EQ(Ler().count("\r\n"), 10);
    EXPECT_TRUE(Ler().startsWith("novo\r\nL1\r\n"));
}

TEST_F(LocDadTest, CancelKeepsTheTypedValueAndAnswersNothing) {
    Gravar("Alpha\r\n");
    Rodar("123", Qt::Key_Escape);
    EXPECT_EQ(Resposta, "Cancelar");
    // Cancelling still records "123" in the history, but the caller gets an empty value.
    EXPECT_EQ(ParmStr[1], "");
    EXPECT_EQ(Ler(), "123\r\nAlpha\r\n");
}

TEST_F(LocDadTest, EmptyValueLeavesTheFileAlone) {
    Gravar("Alpha\nBeta\n");  // written elsewhere, LF only
    Rodar("", Qt::Key_Return);
    EXPECT_EQ(Resposta, "OK");
    EXPECT_EQ(ParmStr[1], "");
    // The dialog writes CRLF elsewhere in these tests, so the surviving bare LFs show that the
    // file was not rewritten.
    EXPECT_EQ(Ler(), "Alpha\nBeta\n");
    Rodar("", Qt::Key_Escape);
    EXPECT_EQ(Resposta, "Cancelar");
    EXPECT_EQ(Ler(), "Alpha\nBeta\n");
}

TEST_F(LocDadTest, ShiftEnterDoesNotAccept) {
    Gravar("Alpha\r\n");
    bool aberta = false;
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& w = static_cast<LocDad&>(d);
        QTest::keyClick(w.CbDad->lineEdit(), Qt::Key_Return, Qt::ShiftModifier);
        // Sampled between the two keys: the dialog must survive Shift+Return, and the plain Return
        // then accepts the pre-filled "Alpha".
        aberta = w.isVisible();
        QTest::keyClick(w.CbDad->lineEdit(), Qt::Key_Return);
    });
    LocDad w;
    AbrirModal(w);
    EXPECT_TRUE(aberta);
    EXPECT_EQ(Resposta, "OK");
    EXPECT_EQ(ParmStr[1], "Alpha");
}

TEST_F(LocDadTest, CallerTextsPlaceAndHelp) {
    ParmStr[5] = QString::fromUtf8("Você pode digitar apenas parte do nome do paciente");
    // The help counter is compared as a difference, so calls made earlier do not matter.
    const int antes = AjudaFormChamadas().chamadas;
    bool ajOn = true;
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& w = static_cast<LocDad&>(d);
        ajOn = w.Aj->isEnabled();
        QTest::keyClick(w.CbDad->lineEdit(), Qt::Key_F1);
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    LocDad w;
    EXPECT_EQ(w.windowTitle(), "Lumeno 6.24");
    EXPECT_EQ(w.CntLbDad[1]->text(), "Digite o nome incompleto para localizar.");
    EXPECT_EQ(w.CntLbDad[2]->text(), ParmStr[5]);
    // ParmInt[1] and ParmInt[2] give the centre of the window, not its corner, and the position is
    // already set before the dialog is shown.
    EXPECT_NEAR(w.Left() + w.Width() / 2, 6000, 15);
    EXPECT_NEAR(w.Top() + w.Height() / 2, 4000, 15);
    AbrirModal(w);
    EXPECT_FALSE(ajOn);
    EXPECT_EQ(AjudaFormChamadas().chamadas, antes + 1);
    EXPECT_EQ(AjudaFormChamadas().topico, 0);
}

TEST_F(LocDadTest, ValuesAreStoredInTheSingleByteCodePage) {
    Rodar("JOSÉ", Qt::Key_Return);
    // In code page 1252 É is the single byte C9, where UTF-8 would store two. The second run
    // checks that it decodes back.
    EXPECT_EQ(Ler(), QByteArray("JOS\xC9\r\n"));
    QString inicial;
    Rodar(nullptr, Qt::Key_Escape, &inicial);
    EXPECT_EQ(inicial, QString::fromUtf8("JOSÉ"));
}

// A history another workstation holds cannot be read: said with its file and reason, shown as
// none and not written over; the dialog still answers.
TEST_F(LocDadTest, HistoryHeldByAnotherProcessStillAnswers) {
    Gravar("Alpha\r\n");
    teste::LockHelper h;
    QString motivo;
    ASSERT_TRUE(h.Iniciar(&motivo)) << motivo.toStdString();
    ASSERT_TRUE(h.Abrir("RW", 0, arq).startsWith("ok"));
    MsgTeste::Limpar();
    MsgTeste::Responder({});
    // Starts at -1 so that 0 can only come from the dialog's empty list.
    int itens = -1;
    Rodar("Beta", Qt::Key_Return, nullptr, &itens);
    EXPECT_EQ(Resposta, "OK");
    EXPECT_EQ(ParmStr[1], "Beta");
    EXPECT_EQ(itens, 0);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas, QStringList({MsgErroVB(ErroNr::Permissao), arq}));
    MsgTeste::Limpar();
    // The helper is told to quit first, so its hold on the file plays no part in what Ler returns.
    h.Comando("quit");
    EXPECT_EQ(Ler(), "Alpha\r\n");
}
