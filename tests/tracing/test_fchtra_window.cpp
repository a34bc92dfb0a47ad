// The tracing window's shell: opening from the main window on the last exam, the layout at
// any size, the window-size file, the image tabs and the keys.
#include <QDir>
#include <QDirIterator>

#include "base/hooks.h"
#include "base/regional.h"
#include "fixtures/lock_helper_client.h"
#include "platform/fonts.h"
#include "register/procedures/form_opening.h"
#include "tests/tracing/fchtra_fixture.h"

namespace lumeno::teste {
namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class FchTraJanela : public FchTraTeste {};

QStringList Itens(const ComboBox& cb) {
    QStringList l;
    for (int i = 0; i < cb.ListCount(); ++i) l << cb.List(i);
    return l;
}

// Runs once with a last-exam file and once without. With it the window opens on exam 2 with the
// zoom panel shown; without it, on exam 1 and no zoom.
TEST_F(FchTraJanela, OpensFromTheMenuOnTheLastExamUnderThePatientLock) {
    struct Caso {
        const char* ult;  // nullptr: no FCHTRA.ULT
        int exame;
        bool zoom;
    };
    const Caso casos[] = {{" 1 \r\n\r\n 2 \r\n 1 \r\n", 2, true}, {nullptr, 1, false}};
    for (const Caso& c : casos) {
        // Removed on each pass, or the second case would find the file of the first.
        QFile::remove(prog_ + "FCHTRA.ULT");
        if (c.ult) GravarUlt(c.ult);
        int16_t editavel = 0;
        EstadoFchTra visto;
        QStringList cmp;
        QString caption;
        // Starts as the opposite of what is expected, so the test fails if the window's callback
        // never runs.
        bool zoom = !c.zoom;
        const int r = AbrirPeloMenu([&](FchTra& w) {
            editavel = FrmEditavel;
            // The state is copied out because the checks come after the window has closed.
            visto = w.Estado();
            cmp = Itens(*w.CbCmp);
            zoom = w.CntPaZoom->Visible();
            caption = w.windowTitle();
            EXPECT_EQ(w.Pic->cursor().shape(), Qt::CrossCursor);
            EXPECT_FALSE(w.Estado().PrimeiraAtivacao);
            for (int i = 1; i <= 5; ++i) EXPECT_FALSE(w.FigContor[i].isNull()) << "ribbon " << i;
            EXPECT_TRUE(w.FrVazio->Visible());
            EXPECT_EQ(w.Estado().CorNome[1], "VERM");
            EXPECT_EQ(w.Estado().CorValor[6], 0xC000C0);
            EXPECT_FALSE(w.FrPts1->Visible() || w.FrCon1->Visible() || w.FrEst2->Visible());
            QTest::keyClick(&w, Qt::Key_Escape);
        });
        EXPECT_TRUE(caption.startsWith(QString::fromUtf8("Traçado Cefalométrico (00123-MARIA DA SILVA)  Dimensão: ")))
            << caption.toStdString();
        EXPECT_EQ(r, QDialog::Accepted);
        EXPECT_EQ(editavel, -1) << "the patient's byte was taken";
        EXPECT_EQ(visto.TipoAtual, 1);
        EXPECT_EQ(visto.NumExameAtual, c.exame);
        EXPECT_EQ(visto.IndExameAtual, c.exame);
        EXPECT_EQ(zoom, c.zoom);
        EXPECT_EQ(cmp, (QStringList{"Nenhum", QString::fromUtf8("1ª Lateral"), QString::fromUtf8("2ª Lateral"),
                                    QString::fromUtf8("3ª Lateral"), QString::fromUtf8("4ª Lateral"),
                                    QString::fromUtf8("5ª Lateral")}));
        // The number after the @ is the tab's colour: 16711680 is 0xFF0000 and 32768 is 0x8000,
        // the same values that the exam buttons take when the tab is chosen.
        EXPECT_EQ(visto.TabItem[1], "Imagem A@16711680");
        EXPECT_EQ(visto.TabItem[2], "Imagem B@32768");
        EXPECT_EQ(QtdPilhaForms, 0);
    }
    QDirIterator it(prog_, {"LIXO.TMP"}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(it.hasNext()) << "the ribbon pictures stay in memory";
}

TEST_F(FchTraJanela, OpensFromTheMainWindowsMenu) {
    // The fixture's open files are closed and their numbers reset, so the main window goes through
    // its own loading from the start.
    FecharTodosArqs();
    NrArqCad = 0;
    NrArqInd = {};
    SetRegional(RegionalPtBr());
    // Fixed system data, so the result doesn't depend on the machine that runs the test.
    InjetarInfoSistema(InfoSistema{"Linux", "12", "6.1", 32, QSize(1280, 1024)});
    TBase base;
    base.Form_Load();
    // The main window sets FlagSaindo when it gives up loading; the first message is shown as the
    // reason.
    ASSERT_FALSE(FlagSaindo) << (QtdMsgs() ? Linhas(0).join('|').toStdString() : "");
    base.Form_Activate();
    PosLista = 1;
    int abertas = 0;
    // Queued before the menu is triggered, because the trigger doesn't return until the modal
    // window has closed.
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto* w = dynamic_cast<FchTra*>(&d);
        ASSERT_NE(w, nullptr);
        // A failed ASSERT leaves just this handler, so the counter tells the test itself that the
        // right window was reached.
        ++abertas;
        EXPECT_EQ(RCadPac, 123);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    base.MnFchTra->trigger();
    EXPECT_EQ(abertas, 1);
    EXPECT_EQ(ModalTeste::Pendentes(), 0);
}

// The record card's opener (no lock, the card's rights): the window opens editable, and the
// form stack is empty again after OK. The card itself has no tracing button.
TEST_F(FchTraJanela, CardOpenerKeepsItEditableAndEmptiesTheFormStack) {
    FrmEditavel = -1;
    ModalTeste::Enfileirar([](QDialog& d) {
        auto* w = dynamic_cast<FchTra*>(&d);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->Excluir->Enabled());
        w->Ok->click();
    });
    EXPECT_EQ(FrmOpenFicha("FchTra", "FchTra", nullptr), QDialog::Accepted);
    EXPECT_EQ(QtdPilhaForms, 0);
}

// Sizes are in twips, 15 to a pixel, so 700 pixels are 10500. The tool row is tiled with gaps of
// 60: PaBri ends at 3975 + 1522.5 = 5497.5, PaCon starts at 5557.5 and ends at 6990, and PaNeg
// starts at 7050.
TEST_F(FchTraJanela, LayoutFollowsTheSize) {
    FchTra w;
    // Too small: raised to 700 pixels wide and to the height that keeps the right column
    // whole, the buttons' frame just below the exam overlay's (544 pixels).
    w.SetTamanhoExt(500 * 15, 400 * 15);
    EXPECT_EQ(w.LarguraExt(), 10500);
    EXPECT_EQ(w.AlturaExt(), 8175);
    const EstadoFchTra& e = w.Estado();
    EXPECT_EQ(e.LayW, 10290);
    EXPECT_EQ(e.LayH, 7710);
    EXPECT_EQ(e.LayXR, 7815);
    EXPECT_EQ(e.LayYB, 6885);
    EXPECT_EQ(e.LayYT, 6420);
    EXPECT_EQ(w.PaNeg->Left(), 7050);
    EXPECT_EQ(w.PaBri->Left(), 3975);
    EXPECT_DOUBLE_EQ(w.PaBri->Width(), 1522.5);
    EXPECT_DOUBLE_EQ(w.PaCon->Left(), 5557.5);
    EXPECT_DOUBLE_EQ(w.PaCon->Width(), 1432.5);
    EXPECT_EQ(w.PaExt->Width(), 7710);
    EXPECT_EQ(w.PaExt->Height(), 6480);
    EXPECT_EQ(w.PaPdr->Top(), 7710 - 480 - 60);
    EXPECT_EQ(w.PaPdr->Top(), w.PaCmp->Top() + w.PaCmp->Height());
    EXPECT_EQ(w.FrVazio->Top(), 6885);
    EXPECT_EQ(w.FrPts2->Left() + w.FrPts2->Width(), 7815 - 60);
    // Kept to compare with the widths after the window grows; the right column must not change.
    const double larguras[] = {w.PaExa->Width(), w.PaImg->Width(), w.PaVis->Width(), w.PaPdr->Width()};

    // 100 pixels wider: only the image area, the tool row and the left hint frames grow.
    w.SetTamanhoExt(800 * 15, 530 * 15);
    EXPECT_EQ(w.Estado().LayXR, 9315);
    EXPECT_EQ(w.PaExt->Width(), 9210);
    EXPECT_EQ(w.PaExa->Left(), 9315);
    EXPECT_EQ(w.PaEdi->Left(), 9315 + w.PaVis->Width() + 60);
    const double depois[] = {w.PaExa->Width(), w.PaImg->Width(), w.PaVis->Width(), w.PaPdr->Width()};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(depois[i], larguras[i]) << i;
    // PaBri and PaCon share the growth, so their difference stays the 1522.5 - 1432.5 = 90 of the
    // narrow layout.
    EXPECT_NEAR(w.PaBri->Width() - w.PaCon->Width(), 90, 1);

    // Larger than the screen: the screen's size.
    w.SetTamanhoExt(2000 * 15, 1500 * 15);
    EXPECT_EQ(w.LarguraExt(), 1280 * 15);
    EXPECT_EQ(w.AlturaExt(), 1024 * 15);

    // Partly off the screen: moved back inside it.
    w.SetTamanhoExt(700 * 15, 530 * 15);
    // A window 700 wide fits with its left edge at 1280 - 700 = 580 at most, so x drops from 1000
    // to 580 and y rises from -40 to 0. The height is kept at its minimum so that just the
    // position is at stake.
    w.move(1000, -40);
    w.Form_Resize();
    EXPECT_EQ(w.pos(), QPoint(1280 - 700, 0));
}

// The captions in the design's bold 9.75 font (its usable twin; the overlay frames 9), the boxes in their own
// Courier New; the zoom panel's caption; the template panel at its design size, F11 in
// master mode opening it with every control inside it.
TEST_F(FchTraJanela, DesignFontZoomCaptionAndTemplatePanel) {
    // Any value but 0 counts as master mode; without it F11 would leave the panel closed.
    FlagMaster = 1;
    AbrirPeloMenu([](FchTra& w) {
        // The two overlay frames of the narrow right column a point smaller.
        for (QWidget* c : std::initializer_list<QWidget*>{w.Im, w.PaVis, w.CkTra, w.LbData, w.OpRad[1], w.PaOvl,
                                                          w.PaCmp, w.BtImport, w.CntPaZoom, w.ManOk}) {
            const bool sobreposicao = c == w.PaOvl || c == w.PaCmp;
            EXPECT_EQ(c->font().family(), FonteUsavel("MS Sans Serif")) << c->objectName().toStdString();
            EXPECT_EQ(c->font().pointSizeF(), sobreposicao ? 9 : 9.75) << c->objectName().toStdString();
            EXPECT_TRUE(c->font().bold()) << c->objectName().toStdString();
        }
        EXPECT_EQ(w.TxData->font().family(), FonteUsavel("Courier New"));
        EXPECT_EQ(w.CntPaZoom->Caption(), "Zoom");
        EXPECT_TRUE(w.CntPaZoom->toolTip().isEmpty());
        w.show();
        QTest::keyClick(&w, Qt::Key_F11);
        ASSERT_TRUE(w.PaMan->Visible());
        EXPECT_EQ(w.PaMan->Width(), 6090);
        EXPECT_EQ(w.PaMan->Height(), 2565);
        const QRect dentro = w.PaMan->rect();
        // A child's geometry is given in its parent's coordinates, so it can be compared with the
        // panel's own rectangle for direct children only.
        for (QWidget* c : w.PaMan->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_TRUE(dentro.contains(c->geometry())) << c->objectName().toStdString();
        QTest::keyClick(&w, Qt::Key_Escape);
        // The first Esc closed the panel; this one closes the window and lets the modal call
        // return.
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    FlagMaster = 0;
}

// A usable file needs two numbers. One that is missing, short or not numeric gives the design size
// without a message, and a short one loses its width as well: 12000 is not kept. The design height
// of 7980 is used as it stands, although SetTamanhoExt would raise it to 8175.
TEST_F(FchTraJanela, WindowSizeFileReadAtLoadAndWrittenAtClose) {
    struct Caso {
        const char* siz;  // nullptr: missing
        double largura, altura;
    };
    const Caso casos[] = {
        {"100\r\n100\r\n", 10500, 8175},     // clamped to 640 x 480 twips, then the minimum
        {nullptr, 10725, 7980},              // the design size
        {" 12000 \r\n 9000 \r\n", 12000, 9000},
        {" 12000 \r\n", 10725, 7980},        // short
        {"largo\r\nalto\r\n", 10725, 7980},  // not numbers
    };
    for (const Caso& c : casos) {
        QFile::remove(prog_ + "FCHTRA.SIZ");
        if (c.siz) Gravar(prog_ + "FCHTRA.SIZ", c.siz);
        // Built anew for each case, because the file is read while the window loads.
        FchTra w;
        EXPECT_EQ(w.LarguraExt(), c.largura) << (c.siz ? c.siz : "missing");
        EXPECT_EQ(w.AlturaExt(), c.altura) << (c.siz ? c.siz : "missing");
        EXPECT_EQ(QtdMsgs(), 0u);
    }
    {
        FchTra w;
        // The file gets the size in effect and not the one asked for: 530 * 15 = 7950 is raised to
        // 8175 first, and 8175 is what is written.
        w.SetTamanhoExt(700 * 15, 530 * 15);
        w.Ok_Click();
    }
    EXPECT_EQ(Ler(prog_ + "FCHTRA.SIZ"), QByteArray(" 10500 \r\n 8175 \r\n"));
}

TEST_F(FchTraJanela, WindowSizeFileHeldElsewhereIsNeitherReadNorWritten) {
    Gravar(prog_ + "FCHTRA.SIZ", " 12000 \r\n 9000 \r\n");
    LockHelper h;
    QString motivo;
    ASSERT_TRUE(h.Iniciar(&motivo)) << motivo.toStdString();
    // The file has to be held before the window is built, since that is when it is read. The
    // design width of 10725 instead of 12000 then shows that the read was given up.
    ASSERT_TRUE(h.Abrir("RW", 0, prog_ + "FCHTRA.SIZ").startsWith("ok"));
    {
        FchTra w;
        EXPECT_EQ(w.LarguraExt(), 10725);
        w.SetTamanhoExt(700 * 15, 530 * 15);
        w.Ok_Click();
    }
    EXPECT_EQ(Ler(prog_ + "FCHTRA.SIZ"), QByteArray(" 12000 \r\n 9000 \r\n"));
    EXPECT_EQ(QtdMsgs(), 0u) << Msgs();
}

TEST_F(FchTraJanela, ImageTabsSwitchTheWindow) {
    FchTra w;
    // 3 stands for both tabs and 1, further down, for tab A alone.
    EXPECT_EQ(w.TabEnab(), 3);
    // Ticked first, so that the change to tab B has something to clear.
    for (CheckBox* c : {w.CkPts, w.CkLeg, w.CkCon, w.CkEst, w.CkTra, w.CkCot}) c->SetValue(1);
    // A click on tab B (the strip's right half).
    w.PicTab_MouseDown(w.PicTab->Width() * 0.75, 60);
    ASSERT_EQ(w.Estado().ImagemAtual, 2);
    for (int i = 3; i <= 5; ++i) EXPECT_FALSE(w.OpRad[i]->Enabled()) << i;
    EXPECT_TRUE(w.OpRad[1]->Enabled());
    for (CheckBox* c : {w.CkImg[1], w.CkPts, w.CkLeg, w.CkCon, w.CkEst, w.CkTra, w.CkCot}) {
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
        EXPECT_EQ(c->Value(), 0) << c->Name().toStdString();
    }
    EXPECT_TRUE(w.CkImg[2]->Enabled());
    EXPECT_EQ(w.CkImg[2]->Value(), 1);
    EXPECT_EQ(w.OpRad[1]->ForeColor(), 0x8000);
    EXPECT_EQ(w.OpExa[3]->ForeColor(), 0x8000);
    EXPECT_TRUE(w.PaPtB->Visible());
    EXPECT_EQ(w.PaPtB->Left(), w.PtDec->Left());
    EXPECT_EQ(w.PaPtB->Width(), w.Gaug->Width());
    EXPECT_FALSE(w.CbAna->Enabled());

    w.PicTab_MouseDown(w.PicTab->Width() * 0.25, 60);
    ASSERT_EQ(w.Estado().ImagemAtual, 1);
    EXPECT_EQ(w.OpRad[1]->ForeColor(), 0xFF0000);
    // Coming back to A enables the boxes but doesn't restore their ticks; the clearing done for B
    // is final.
    for (CheckBox* c : {w.CkPts, w.CkLeg, w.CkCon, w.CkEst, w.CkTra, w.CkCot}) {
        EXPECT_TRUE(c->Enabled());
        EXPECT_EQ(c->Value(), 0) << "not ticked again";
    }

    // Another exam number chosen on B lands on A.
    w.PicTab_MouseDown(w.PicTab->Width() * 0.75, 60);
    ASSERT_EQ(w.Estado().ImagemAtual, 2);
    // Tab B is not carried over to another exam: the choice resets the image to A, which makes
    // exam types 3 to 5 available again.
    w.OpExa[3]->click();
    EXPECT_EQ(w.Estado().NumExameAtual, 3);
    EXPECT_EQ(w.Estado().ImagemAtual, 1);
    EXPECT_TRUE(w.OpRad[4]->Enabled());

    // A model exam offers only tab A: the strip takes no click.
    w.OpRad[3]->click();
    EXPECT_EQ(w.Estado().TipoAtual, 3);
    EXPECT_EQ(w.TabEnab(), 1);
    EXPECT_FALSE(w.PicTab->Enabled());
    // The call goes straight to the handler, past the disabled strip, so the handler has to refuse
    // the tab by itself.
    w.PicTab_MouseDown(w.PicTab->Width() * 0.75, 60);
    EXPECT_EQ(w.Estado().ImagemAtual, 1) << "a greyed tab is not chosen";
    w.OpRad[1]->click();
    EXPECT_TRUE(w.PicTab->Enabled());
    w.show();
    // A real mouse event this time, to show that the strip is wired to the handler; the window has
    // to be shown for it.
    QTest::mouseClick(w.PicTab, Qt::LeftButton, {}, QPoint(w.PicTab->width() * 3 / 4, 4));
    EXPECT_EQ(w.Estado().ImagemAtual, 2) << "a click on the strip";
}

// In master mode Esc is needed twice, once for the panel and once for the window. Without it F11
// opens nothing, so the first Esc already closes the window.
TEST_F(FchTraJanela, KeysOfTheWindow) {
    for (int16_t master : {1, 0}) {
        FlagMaster = master;
        AjudaFormChamadas() = {};
        FchTra w;
        w.show();
        QTest::keyClick(&w, Qt::Key_F11);
        EXPECT_EQ(w.PaMan->Visible(), master != 0);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_EQ(w.isVisible(), master != 0) << "Esc closes only the panel first";
        EXPECT_FALSE(w.PaMan->Visible());
        if (w.isVisible()) QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    }
    FlagMaster = 0;
    FchTra w;
    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_EQ(AjudaFormChamadas().chamadas, 1);
    EXPECT_EQ(AjudaFormChamadas().topico, 0);
    // Press and release are sent apart so that the state can be read while the key is down. It
    // must fall to 0 on the release, although that event still carries the Shift modifier.
    QTest::keyPress(&w, Qt::Key_A, Qt::ShiftModifier);
    EXPECT_EQ(w.Estado().ShiftTeclado, 1);
    QTest::keyRelease(&w, Qt::Key_A, Qt::ShiftModifier);
    EXPECT_EQ(w.Estado().ShiftTeclado, 0);
}

TEST_F(FchTraJanela, DelEditsTheDateBoxOpensTheDialogOnAAndNothingOnB) {
    FchTra w;
    w.show();
    // Qt gives the keyboard focus to a widget of the active window, and what Del does depends on
    // the focus.
    QApplication::setActiveWindow(&w);
    w.TxData->setFocus();
    w.TxData->SetText("10/03/2026");
    w.TxData->setCursorPosition(0);
    QTest::keyClick(w.TxData, Qt::Key_Delete);
    // With the cursor at 0, Del removes the first character as in any text box, and no dialog
    // appears.
    EXPECT_EQ(w.TxData->Text(), "0/03/2026");
    EXPECT_EQ(QtdMsgs(), 0u);

    // Emptied before the focus moves on, so the half-deleted date is not left in the box.
    w.TxData->SetText("");
    w.Pic->setFocus();
    MsgTeste::Responder({"Cancelar"});
    QTest::keyClick(w.Pic, Qt::Key_Delete);
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0)[0], QString::fromUtf8("Excluir dados do Traçado Cefalométrico (Imagem A)."));

    w.PicTab_MouseDown(w.PicTab->Width() * 0.75, 60);
    QTest::keyClick(w.Pic, Qt::Key_Delete);
    // The count is still the 1 of the question on tab A, so Del on tab B has asked nothing.
    EXPECT_EQ(QtdMsgs(), 1u);
    w.Ok_Click();
}

}  // namespace
}  // namespace lumeno::teste
