// Column choice: ticked items, screen or printer, the empty choice and cancelling.
#include <gtest/gtest.h>

#include <QTest>

#include "base/globals.h"
#include "base/msg.h"
#include "kit/modal.h"
#include "platform/printer.h"
#include "platform/surface_recording.h"
#include "report/engine/relat.h"
#include "report/windows/PrnCol.h"

using namespace lumeno;

namespace {

// EscolherColunas blocks while its window is open, so each test first queues a function that plays
// the user; it runs on the open window and has to close it. Labels go in through ParmStr[1] to
// ParmStr[6], and the outcome comes back in Resposta, the selection string and the return value.
struct PrnColTest : ::testing::Test {
    void SetUp() override {
        ModalTeste::Limpar();
        MsgTeste::Limpar();
        for (int i = 1; i <= 6; ++i) ParmStr[i] = QString("Exame %1").arg(i);
        Resposta.clear();
        imp = &ImpressoraTeste::UsarGravacao();
        imp->nome = "Impressora A";
    }
    void TearDown() override {
        ModalTeste::Limpar();
        MsgTeste::Limpar();
        // One test sets this hook to a lambda that captures the fixture; left in place, it would
        // point to an object that no longer exists.
        MostrarCnfPrn3 = nullptr;
        ImpressoraTeste::Restaurar();
    }
    // The cast is to a reference, so a dialog of another type throws instead of giving a null
    // pointer.
    static PrnCol& Janela(QDialog& d) { return dynamic_cast<PrnCol&>(d); }
    static void Clicar(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
    SurfaceGravacao* imp = nullptr;
};

}  // namespace

TEST_F(PrnColTest, TickedBoxesAndScreen) {
    // One character for each item: P is ticked, a dot is not.
    QString sel = "PP....";
    std::vector<int> marcados;
    ModalTeste::Enfileirar([&](QDialog& d) {
        PrnCol& f = Janela(d);
        // Copied out while the window is open, as the check boxes are gone once EscolherColunas
        // returns.
        for (CheckBox* c : f.Chk) marcados.push_back(c->Value());
        EXPECT_EQ(f.LbPrn->Caption(), "Impressora A");
        EXPECT_FALSE(f.Aj->isVisible());
        Clicar(f.Video);
    });
    EXPECT_TRUE(EscolherColunas("Ficha", 6, nullptr, sel));
    EXPECT_EQ(marcados, (std::vector<int>{1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Resposta, "Video");
    EXPECT_EQ(sel, "PP....");
}

TEST_F(PrnColTest, AllToPrinter) {
    QString sel = "PP....";
    ModalTeste::Enfileirar([&](QDialog& d) {
        // Selecionar[1] ticks all the items and Selecionar[0], used in the next test, clears them.
        Clicar(Janela(d).Selecionar[1]);
        Clicar(Janela(d).Impressora);
    });
    EXPECT_TRUE(EscolherColunas("Ficha", 6, nullptr, sel));
    EXPECT_EQ(Resposta, "Impressora");
    EXPECT_EQ(sel, "PPPPPP");
}

TEST_F(PrnColTest, NothingTickedWarnsAndStaysUntilCancelled) {
    QString sel = "PP....";
    // The answer is queued beforehand because the warning appears in the middle of the click on
    // Video.
    MsgTeste::Responder({"OK"});
    bool ficou = false;
    ModalTeste::Enfileirar([&](QDialog& d) {
        PrnCol& f = Janela(d);
        Clicar(f.Selecionar[0]);
        Clicar(f.Video);
        // Read straight after the warning: an empty choice must not close the window.
        ficou = f.isVisible();
        Clicar(f.Ca);
    });
    EXPECT_FALSE(EscolherColunas("Ficha", 6, nullptr, sel));
    EXPECT_TRUE(ficou);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].fig, "2");
    EXPECT_EQ(MsgTeste::Registros()[0].linhas.value(0), "Você deve marcar os campos para serem impressos.");
    EXPECT_EQ(Resposta, "Cancelar");
    // Cancelling doesn't bring back the old selection: the ticks as they stood are written out,
    // here all cleared.
    EXPECT_EQ(sel, "......");
}

TEST_F(PrnColTest, EscAtOnceKeepsSelectionInUpperCase) {
    QString sel = "pp....";
    std::vector<int> marcados;
    ModalTeste::Enfileirar([&](QDialog& d) {
        for (CheckBox* c : Janela(d).Chk) marcados.push_back(c->Value());
        // Esc is sent to a button, as a key goes to the control with focus, and must still cancel
        // the window.
        QTest::keyClick(Janela(d).Video, Qt::Key_Escape);
    });
    EXPECT_FALSE(EscolherColunas("Ficha", 6, nullptr, sel));
    EXPECT_EQ(marcados, (std::vector<int>{1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Resposta, "Cancelar");
    // A small p counts as ticked and comes back as a capital, even though nothing was changed and
    // the window was cancelled.
    EXPECT_EQ(sel, "PP....");
}

TEST_F(PrnColTest, ConfigureShowsTheNewPrinterAndLongNamesWidenTheWindow) {
    QString sel = "P.....";
    // The printer window, standing in behind the report engine's hook, picks another printer.
    MostrarCnfPrn3 = [this] { imp->nome = "Impressora B"; };
    QString depois;
    // Measured at the first opening, with short labels, and compared at the second, so both
    // openings must stay in this order.
    double frm1Curto = 0, frm2Curto = 0;
    ModalTeste::Enfileirar([&](QDialog& d) {
        PrnCol& f = Janela(d);
        frm1Curto = f.Frm1->Width();
        frm2Curto = f.Frm2->Left();
        Clicar(f.Configurar);
        depois = f.LbPrn->Caption();
        // The two frames end at the same height, and the check boxes stand 240 apart.
        EXPECT_DOUBLE_EQ(f.Frm1->Top() + f.Frm1->Height(), f.Frm2->Top() + f.Frm2->Height());
        EXPECT_DOUBLE_EQ(f.Chk[1]->Top() - f.Chk[0]->Top(), 240);
        Clicar(f.Ca);
    });
    EscolherColunas("Ficha", 6, nullptr, sel);
    EXPECT_EQ(depois, "Impressora B");

    // Set between the two openings, since the window takes its labels from ParmStr when it is
    // built.
    ParmStr[3] = "Cálculo do espaço final com um nome bem mais comprido";
    ModalTeste::Enfileirar([&](QDialog& d) {
        PrnCol& f = Janela(d);
        EXPECT_GT(f.Frm1->Width(), frm1Curto + 1000);
        EXPECT_GT(f.Frm2->Left(), frm2Curto + 1000);
        // The second frame isn't merely moved: it keeps a gap of 100 to the right edge of the
        // widened first one.
        EXPECT_DOUBLE_EQ(f.Frm2->Left(), f.Frm1->Left() + f.Frm1->Width() + 100);
        Clicar(f.Ca);
    });
    EscolherColunas("Ficha", 6, nullptr, sel);
}
