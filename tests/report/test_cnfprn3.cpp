// The printer window: paper table, paper codes, quality and a printer refusing the paper.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "base/globals.h"
#include "base/msg.h"
#include "kit/modal.h"
#include "platform/fonts.h"
#include "platform/printer.h"
#include "platform/surface_printer.h"
#include "platform/surface_recording.h"
#include "report/engine/papel.h"
#include "report/engine/relat.h"
#include "report/windows/CnfPrn3.h"

using namespace lumeno;

namespace {

// Puts a recording printer in place of the real one and resets the print settings to portrait,
// paper 9 (A4) and quality 0. Tests queue a handler that plays the user, open the window, and then
// compare the Prn globals with what the recorder received.
struct CnfPrn3Test : ::testing::Test {
    void SetUp() override {
        ModalTeste::Limpar();
        MsgTeste::Limpar();
        MontTabelaPapel();
        grav = &ImpressoraTeste::UsarGravacao();
        PrnOrientacao = 1;
        PrnPapel = 9;
        PrnQualidade = 0;
        // Cleared before the registration, so that no pointer left by an earlier test is still in
        // place.
        MostrarCnfPrn3 = nullptr;
        RegistrarJanelasImpressao();
    }
    void TearDown() override {
        ModalTeste::Limpar();
        MsgTeste::Limpar();
        ImpressoraTeste::Restaurar();
    }
    // The cast is to a reference, so a dialog of another type throws instead of giving a null
    // pointer.
    static CnfPrn3& Janela(QDialog& d) { return dynamic_cast<CnfPrn3&>(d); }
    SurfaceGravacao* grav = nullptr;
};

}  // namespace

TEST_F(CnfPrn3Test, EveryTableCodeIsAQtPageSize) {
    const int codigos[] = {1, 5, 7, 8, 9, 11, 28, 29, 30, 32, 33, 34, 35, 37, 39};
    ASSERT_EQ(QtdPapel, 15);
    for (int k = 0; k < 15; ++k) {
        // The paper table counts from 1, the array here from 0.
        EXPECT_EQ(CodPapel[k + 1], codigos[k]);
        EXPECT_TRUE(PapelQt(codigos[k]).isValid()) << codigos[k];
        // The way back from the Qt page size must give the same code, or a paper would change
        // after a round trip.
        EXPECT_EQ(CodigoPapel(PapelQt(codigos[k])), codigos[k]);
    }
}

TEST_F(CnfPrn3Test, ShowsTheCurrentPaperAndAppliesBestQuality) {
    PrnPapel = 8;
    QString papel;
    // The handler only notes the paper text; it is compared after the window has closed.
    ModalTeste::Enfileirar([&](QDialog& d) {
        CnfPrn3& f = Janela(d);
        papel = f.CbPap->Text();
        EXPECT_EQ(f.CbPrn->Text(), grav->DeviceName());
        EXPECT_TRUE(f.OpQld[0]->Value());
        f.OpQld[4]->SetValue(true);
        QTest::mouseClick(f.Ok, Qt::LeftButton);
    });
    CnfImpressora();
    EXPECT_EQ(papel, "A3, 297 x 420 mm");
    EXPECT_EQ(PrnQualidade, 4);
    // The chosen index 4 is stored as it is, but the printer receives it negated.
    EXPECT_EQ(grav->PrintQuality(), -4);
    EXPECT_EQ(grav->PaperSize(), 8);
    EXPECT_EQ(ModalTeste::Pendentes(), 0);
}

TEST_F(CnfPrn3Test, UnknownCodeShowsOtherAndOkKeepsIt) {
    // No entry of the paper table has this code, so the window shows "Outro". Pressing OK without
    // choosing a paper must leave 260 alone and not replace it with a listed code.
    PrnPapel = 260;
    // 0 is neither orientation; the window falls back to portrait, and OK then stores 1.
    PrnOrientacao = 0;
    QString papel;
    bool retrato = false;
    ModalTeste::Enfileirar([&](QDialog& d) {
        papel = Janela(d).CbPap->Text();
        retrato = Janela(d).OpOri[1]->Value();
        QTest::mouseClick(Janela(d).Ok, Qt::LeftButton);
    });
    CnfImpressora();
    EXPECT_EQ(papel, "Outro");
    EXPECT_TRUE(retrato);
    EXPECT_EQ(PrnPapel, 260);
    EXPECT_EQ(PrnOrientacao, 1);
}

// Its load runs the standard set-up first, as its sibling windows' do: key preview, the
// standard font, and a hot key on its OK, which Alt+O presses.
TEST_F(CnfPrn3Test, LoadRunsTheStandardSetUpAndAltOConfirms) {
    bool preview = false;
    QFont fonte;
    QString ok;
    ModalTeste::Enfileirar([&](QDialog& d) {
        CnfPrn3& f = Janela(d);
        preview = f.KeyPreview;
        fonte = f.font();
        ok = f.Ok->Caption();
        // Differs from the 0 set in SetUp, so finding 3 afterwards shows that Alt+O really applied
        // the choices.
        f.OpQld[3]->SetValue(true);
        // Qt delivers shortcuts only to the active window, so the key press has to wait for the
        // activation.
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(&f, Qt::Key_O, Qt::AltModifier);
        // A hot key presses the button for a moment before it clicks.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.isVisible(); }, 5000)) << "Alt+O did not confirm";
    });
    CnfImpressora();
    EXPECT_TRUE(preview);
    // The expected family goes through FonteUsavel too, because the machine running the test may
    // lack Courier New.
    EXPECT_EQ(fonte.family(), FonteUsavel("Courier New"));
    EXPECT_EQ(fonte.pointSizeF(), 9);
    EXPECT_FALSE(fonte.bold());
    EXPECT_EQ(ok, "&OK");
    EXPECT_EQ(PrnQualidade, 3);
    EXPECT_EQ(ModalTeste::Pendentes(), 0);
}

TEST_F(CnfPrn3Test, RefusedPaperWarnsAndTheWindowStays) {
    grav->recusarPapel = true;
    // The answer is queued beforehand, since the warning appears in the middle of the click on OK.
    MsgTeste::Responder({"OK"});
    bool ficou = false;
    ModalTeste::Enfileirar([&](QDialog& d) {
        CnfPrn3& f = Janela(d);
        // Entry 15 is the last of the table, code 39, which PrnPapel holds at the end.
        f.CbPap->SetListIndex(15);
        QTest::mouseClick(f.Ok, Qt::LeftButton);
        ficou = f.isVisible();
        // The printer now accepts, so the second OK closes the window and adds no message; that is
        // why exactly one is recorded.
        grav->recusarPapel = false;
        QTest::mouseClick(f.Ok, Qt::LeftButton);
    });
    CnfImpressora();
    EXPECT_TRUE(ficou);
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    const auto& r = MsgTeste::Registros()[0];
    EXPECT_EQ(r.fig, "2");
    EXPECT_EQ(r.linhas, (QStringList{"O formato de papel [ U.S. Standard Fanfold, 14 7/8 x 11 in. ] não existe",
                                     "para esta impressora. Escolha outro formato de papel."}));
    EXPECT_EQ(PrnPapel, 39);
}

// With no printer installed the PDF printer stands in: the list holds exactly it, and the
// window still opens with portrait chosen.
TEST_F(CnfPrn3Test, NoPrinterListsExactlyThePdfPrinterWithPortrait) {
    QTemporaryDir pdfs;
    ASSERT_TRUE(pdfs.isValid());
    // Set before Restaurar drops the recording printer, so that the printer taking its place
    // already finds the output folder.
    qputenv("LUMENO_PRINT_TO", pdfs.path().toUtf8());
    ImpressoraTeste::Restaurar();
    PrnOrientacao = 0;
    PrnPapel = 0;
    QStringList itens;
    bool retrato = false;
    ModalTeste::Enfileirar([&](QDialog& d) {
        for (int i = 0; i < Janela(d).CbPrn->ListCount(); ++i) itens << Janela(d).CbPrn->List(i);
        retrato = Janela(d).OpOri[1]->Value();
        // Closes without applying anything; the test only looks at what the window offers.
        d.reject();
    });
    MostrarJanelaCnfPrn3();
    const auto* pdf = dynamic_cast<SurfaceImpressora*>(&Printer());
    // Removed before the assertions, because a failing ASSERT leaves the test at once and the
    // variable would carry over into later ones.
    qunsetenv("LUMENO_PRINT_TO");
    ASSERT_NE(pdf, nullptr);
    EXPECT_TRUE(pdf->EhPdf());
    EXPECT_EQ(itens, QStringList{pdf->DeviceName()});
    EXPECT_TRUE(retrato);
}
