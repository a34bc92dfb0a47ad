// "Sequência de Imagens": opened from the image record window, including, choosing, moving and
// deleting items, the red line at a change of patient, the preview, the totals, the removal
// of missing items on closing, and the consult-only window under another workstation's lock.
#include <QLineEdit>
#include <QTest>

#include "base/msg.h"
#include "base/text.h"
#include "fixtures/lock_helper_client.h"
#include "fixtures/read_failures.h"
#include "images/windows/FchImg.h"
#include "images/windows/FchImg8.h"
#include "platform/pictures/picbuf.h"
#include "register/procedures/form_opening.h"
#include "report/windows/CnfPrn1.h"
#include "tests/images/sequence_fixture.h"

namespace lumeno::teste {
namespace {

// An apostrophe and 37 blanks make 38 characters, the width to which the register's names are
// padded. It is what an item without a valid patient shows.
const QString kSemNome = QStringLiteral("'") + QString(37, ' ');

class JanelaSequencias : public SequenciasTeste {
protected:
    void SetUp() override {
        SequenciasTeste::SetUp();
        // Slot 12 gets images 1, 2, 3, 5 and 9, and slot 7 gets 3 and 5. The holes matter: the
        // tests on the next image and on dropped items depend on which numbers are missing.
        for (int n : {1, 2, 3, 5, 9}) Jpg(12, n);
        Jpg(7, 3);
        Jpg(7, 5);
    }
    // The chooser answers with a register number and slot, or is cancelled.
    void Escolher(int32_t nr, int32_t slot, int32_t* pedido = nullptr) {
        RegistrarJanela("MnuCad", [pedido](QWidget*) {
            // The value is read while the chooser is being created, before the queued answer below
            // overwrites the same parameter. The pointer must still be valid at that time.
            if (pedido) *pedido = ParmLng[1];
            return std::make_unique<QDialog>();
        });
        // The answer travels in globals: number in ParmLng 1, slot in ParmLng 2, name in ParmStr 1
        // and the verdict in Resposta. A number of 0 plays the cancelled chooser.
        ModalTeste::Enfileirar([nr, slot](QDialog& d) {
            ParmLng[1] = nr;
            ParmLng[2] = slot;
            // The name handed back is deliberately wrong. A grid showing the patient's real name
            // must have taken it from the register and not from the chooser.
            ParmStr[1] = QString("X").leftJustified(38);
            Resposta = nr > 0 ? "OK" : "Cancelar";
            if (nr > 0) d.accept();
            else d.reject();
        });
    }
    QString Celula(const FchImg8& w, int lin, int col) const {
        // Rows and columns are given from 1, as the window counts them, and the table counts from
        // 0. A cell without an item reads as empty text.
        const QTableWidgetItem* it = w.Grade->item(lin - 1, col - 1);
        return it ? it->text() : QString();
    }
};

TEST_F(JanelaSequencias, OpenedFromTheImageRecordItWritesTheDefaultsOnOk) {
    QTemporaryDir prog;
    const QString antigo = DirProg;
    DirProg = prog.path() + "/";
    QDir().mkpath(DirRede);
    OrdLista = IndNrCad;
    PosLista = 11;   // slot 12: number 42 (slot 7) sorts last
    QString titulo, primeira, total;
    // The two actions nest. This one clicks the button that opens the sequence window; the second
    // action runs inside that click, and only then does the reject close the image window.
    ModalTeste::Enfileirar([](QDialog& d) { dynamic_cast<FchImg&>(d).Sequencia->click(); d.reject(); });
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& w = dynamic_cast<FchImg8&>(d);
        titulo = w.windowTitle();
        primeira = w.EbdR->item(0, 0)->text();
        total = w.CntPaTot->Caption();
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    FrmOpen("FchImg", "FchImg", nullptr);
    DirProg = antigo;
    // Nothing left in the queue means that both windows really opened. Otherwise the captured
    // texts would merely be empty.
    EXPECT_EQ(ModalTeste::Pendentes(), 0);
    EXPECT_EQ(titulo, U("Sequência de Imagens"));
    EXPECT_EQ(primeira, U("SEQUÊNCIA-01"));
    EXPECT_EQ(total, "00:00:00 h:m:s");
    EXPECT_EQ(Show().size(), 706);
}

TEST_F(JanelaSequencias, IncludingOnAnEmptySequenceAsksForThePatient) {
    int32_t pedido = -1;
    FchImg8 w;
    ASSERT_EQ(w.SeqAtual, 1);
    Escolher(42, 7, &pedido);
    w.Incl[1]->click();
    EXPECT_EQ(pedido, 12) << "an item without a patient starts the chooser at record 1's count";
    ASSERT_EQ(SeqNumItens[1], 1);
    // The item stores the slot, 7, and not the register number 42 that was chosen along with it.
    EXPECT_EQ(SeqItPac[1][1], 7);
    EXPECT_EQ(SeqItImg[1][1], 1) << "the current patient's first image";
    EXPECT_EQ(SeqItTempo[1][1], 15);
    EXPECT_EQ(Celula(w, 1, 1), QString("PACIENTE SETE").leftJustified(38));

    // Cancelled: the item has no patient and OK drops it.
    w.EbdR->SetLinhaAtual(2);
    ASSERT_EQ(w.SeqAtual, 2);
    Escolher(0, 0);
    w.Incl[1]->click();
    ASSERT_EQ(SeqNumItens[2], 1);
    EXPECT_EQ(SeqItPac[2][1], 0);
    EXPECT_EQ(Celula(w, 1, 1), kSemNome);
    EXPECT_EQ(w.CntPaTim->Caption(), "1");
    // The item came in with image 1, which slot 7 does not have, and would be dropped on closing.
    // With image 3 it has a file and survives.
    SeqItImg[1][1] = 3;   // slot 7 has image 3
    w.Ok->click();
    // The memory is cleared and read again so that the checks below look at what OK wrote, not at
    // what the window left in the arrays.
    LimparSequencias();
    LerSequencia();
    EXPECT_EQ(SeqNumItens[1], 1);
    EXPECT_EQ(SeqItPac[1][1], 7);
    EXPECT_EQ(SeqNumItens[2], 0);
}

TEST_F(JanelaSequencias, IncludedItemsGoAfterTheLastRowOrBeforeTheCurrentOne) {
    // An item is patient slot, image, seconds and reserve. The reserve values 11 to 14 are all
    // different, so they show which old item ended up in which row.
    Itens(1, {{12, 1, 10, 11}, {12, 2, 10, 12}, {7, 3, 10, 13}, {12, 9, 10, 14}});
    FchImg8 w;
    w.Grade->SetLinhaAtual(2);
    // Row 2 is not the last, so the new item goes in before it. It takes the patient of that row
    // and the default of 15 seconds.
    w.Incl[1]->click();
    ASSERT_EQ(SeqNumItens[1], 5);
    EXPECT_EQ(w.Grade->LinhaAtual(), 2);
    EXPECT_EQ(SeqItPac[1][2], 12);
    EXPECT_EQ(SeqItImg[1][2], 3) << "the next image after 2";
    EXPECT_EQ(SeqItTempo[1][2], 15);
    EXPECT_EQ(SeqItImg[1][3], 2) << "the old row 2 moved down";
    EXPECT_EQ(SeqItReserva[1][3], 12);
    EXPECT_EQ(SeqItPac[1][4], 7);
    EXPECT_EQ(SeqItReserva[1][5], 14);

    // New default seconds: new items only. F4 on the last row appends its patient's next image.
    w.TxBox[2]->setText("20");
    w.Grade->SetLinhaAtual(4);
    w.Grade->SetLinhaAtual(5);
    // The rows are now 12/1, 12/3, 12/2, 7/3 and 12/9. Row 5 is the last, so the new item is
    // appended after it instead of going before it.
    QTest::keyClick(&w, Qt::Key_F4);
    ASSERT_EQ(SeqNumItens[1], 6);
    EXPECT_EQ(w.Grade->LinhaAtual(), 6);
    EXPECT_EQ(SeqItPac[1][6], 12);
    EXPECT_EQ(SeqItImg[1][6], 9) << "12 has nothing after 9";
    EXPECT_EQ(SeqItTempo[1][6], 20);
    EXPECT_EQ(SeqItTempo[1][5], 10);
    // F4 on an item of slot 7: slot 7's next image.
    w.Grade->SetLinhaAtual(4);
    QTest::keyClick(&w, Qt::Key_F4);
    EXPECT_EQ(SeqItPac[1][4], 7);
    // Slot 7 has images 3 and 5, so the one after 3 is 5; the gap at 4 is skipped.
    EXPECT_EQ(SeqItImg[1][4], 5);
    EXPECT_EQ(w.CntPaTim->Caption(), "7");
    // The seven items last 10 + 15 + 10 + 10 + 10 + 20 + 20 = 95 seconds, which is 1 minute 35.
    EXPECT_EQ(w.CntPaTot->Caption(), "00:01:35 h:m:s");
}

TEST_F(JanelaSequencias, AtAThousandItemsNothingIsIncluded) {
    for (int i = 1; i <= kMaxItensSeq; ++i) {
        SeqItPac[1][i] = 12;
        SeqItImg[1][i] = 1;
        SeqItTempo[1][i] = 999;
    }
    SeqNumItens[1] = kMaxItensSeq;
    FchImg8 w;
    // 1000 items of 999 seconds are 999000 seconds, or 277.5 hours. The hours are not folded into
    // days.
    EXPECT_EQ(w.CntPaTot->Caption(), "277:30:00 h:m:s");
    // Both include buttons must refuse. The messages are cleared on each pass, so the count of one
    // belongs to the button just clicked.
    for (int i : {1, 2}) {
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK"});
        w.Incl[i]->click();
        ASSERT_EQ(MsgTeste::Registros().size(), 1u);
        EXPECT_EQ(MsgTeste::Registros()[0].fig, "2");
        EXPECT_EQ(MsgTeste::Registros()[0].linhas,
                  (QStringList{U("As Imagems programadas já atingiu"), U("o seu limite que é de 1000 registros.")}));
        EXPECT_EQ(SeqNumItens[1], kMaxItensSeq);
    }
}

TEST_F(JanelaSequencias, RowsMoveWithTheirPatientAndReserveAndARedLineMarksAChange) {
    Itens(1, {{12, 1, 5, 1}, {12, 2, 6, 2}, {7, 3, 7, 3}, {7, 5, 8, 4}});
    FchImg8 w;
    const struct {
        int32_t reg, cor;
    } linhas[] = {{1, -1}, {2, 255}, {3, -1}, {4, -1}};
    // The patients are 12, 12, 7, 7. The change falls between rows 2 and 3, so the line under row
    // 2 is red (255) and the others have no colour of their own (-1).
    for (const auto& l : linhas) EXPECT_EQ(w.Grade->CorLinhaSob(l.reg), l.cor) << l.reg;
    SeqItPac[1][1] = 9;   // row 1 is never marked
    EXPECT_EQ(w.Grade->CorLinhaSob(1), -1);
    SeqItPac[1][1] = 12;

    w.Grade->SetLinhaAtual(2);
    // Button 0 moves the current row down and button 1 moves it up. The selection goes with the
    // item, so repeated clicks carry the same one along.
    w.BtSeta[0]->click();
    EXPECT_EQ(w.Grade->LinhaAtual(), 3);
    EXPECT_EQ(SeqItPac[1][2], 7);
    EXPECT_EQ(SeqItImg[1][2], 3);
    EXPECT_EQ(SeqItTempo[1][2], 7);
    EXPECT_EQ(SeqItReserva[1][2], 3);
    EXPECT_EQ(SeqItPac[1][3], 12);
    EXPECT_EQ(SeqItReserva[1][3], 2);
    w.Grade->SetLinhaAtual(4);
    w.BtSeta[0]->click();   // the last row stays
    EXPECT_EQ(SeqItImg[1][4], 5);
    // Item 7/5 moves above 12/2, which leaves the order 12/1, 7/3, 7/5, 12/2 for the deletions
    // below.
    w.BtSeta[1]->click();
    EXPECT_EQ(w.Grade->LinhaAtual(), 3);
    EXPECT_EQ(SeqItImg[1][3], 5);
    EXPECT_EQ(SeqItReserva[1][3], 4);
    w.Grade->SetLinhaAtual(1);
    w.BtSeta[1]->click();   // the first row stays
    EXPECT_EQ(SeqItImg[1][1], 1);

    // "Excluir" and F3 delete the current row.
    w.Grade->SetLinhaAtual(2);
    w.Excl->click();
    ASSERT_EQ(SeqNumItens[1], 3);
    EXPECT_EQ(SeqItImg[1][2], 5);
    EXPECT_EQ(SeqItReserva[1][2], 4);
    w.Grade->SetLinhaAtual(1);
    QTest::keyClick(&w, Qt::Key_F3);
    ASSERT_EQ(SeqNumItens[1], 2);
    EXPECT_EQ(SeqItImg[1][1], 5);
    EXPECT_EQ(w.CntPaTim->Caption(), "2");
    // Items 7/5 with 8 seconds and 12/2 with 6 are left, so the total has been worked out again as
    // 14.
    EXPECT_EQ(w.CntPaTot->Caption(), "00:00:14 h:m:s");
}

TEST_F(JanelaSequencias, PreviewFollowsTheItemsPatientAndTyping) {
    Jpg(7, 5, QColor(200, 30, 30));
    // Image 105 of slot 7 is kept in the file numbered 05, as the file name checked below shows.
    // Image 4 of slot 12 has no file, and the third item has no patient.
    Itens(1, {{7, 105, 5, 0}, {12, 4, 5, 0}, {0, 1, 5, 0}});
    FchImg8 w;
    w.show();
    ASSERT_TRUE(w.CkVerImg->isChecked());
    EXPECT_TRUE(w.PreviaCarregada);
    EXPECT_TRUE(w.Foto->Filename.endsWith("TREE0/TREE7/00007-05.JPG")) << w.Foto->Filename.toStdString();
    EXPECT_FALSE(w.PaNaoExist->isVisible());
    const struct {
        const char* nome;
        int linha;
        bool ver;
    } semImagem[] = {{"no file", 2, true}, {"no patient", 3, true}, {"preview off", 1, false}};
    for (const auto& c : semImagem) {
        SCOPED_TRACE(c.nome);
        // Row 1 does have a picture. With the preview switched off it is still not loaded, and the
        // panel is shown as for a missing image.
        if (!c.ver) w.CkVerImg->click();
        w.Grade->SetLinhaAtual(c.linha);
        EXPECT_FALSE(w.PreviaCarregada);
        EXPECT_TRUE(w.PaNaoExist->isVisible());
        EXPECT_EQ(w.PaNaoExist->Caption(), U("Não existe esta Imagem"));
    }
    w.CkVerImg->click();
    // Typing "5" in the image column of row 2 previews image 5 at once.
    w.Grade->SetLinhaAtual(2);
    // setCurrentCell counts from 0, so (1, 1) is row 2 and its image column.
    w.Grade->setCurrentCell(1, 1);
    w.Grade->editItem(w.Grade->item(1, 1));
    auto* ed = w.Grade->findChild<QLineEdit*>();
    ASSERT_NE(ed, nullptr);
    // The old number is selected so that the key replaces it; otherwise the 5 would be added to
    // the 4 already there.
    ed->selectAll();
    QTest::keyClicks(ed, "5");
    // The item changes with the keystroke itself: nothing has closed the editor or left the cell
    // yet.
    EXPECT_EQ(SeqItImg[1][2], 5);
    EXPECT_TRUE(w.PreviaCarregada);
    EXPECT_TRUE(w.Foto->Filename.endsWith("00012-05.JPG"));
}

TEST_F(JanelaSequencias, NamesComeFromTheRegister) {
    const struct {
        int32_t slot;
        QString nome;
    } casos[] = {{0, kSemNome}, {-1, kSemNome}, {13, kSemNome}, {12, QString("MARIA DA SILVA").leftJustified(38)},
                 {7, QString("PACIENTE SETE").leftJustified(38)}};
    // Slot 0, a negative slot and one past the end of the register give the blank name instead of
    // an error, and a real name comes padded to 38 characters.
    for (const auto& c : casos) EXPECT_EQ(FchImg8::NomeCli(c.slot), c.nome) << c.slot;
}

// The register failing a read of its count or of a record as the items' names are shown: the
// name is never shown blank, the failure is said once with the register's file, and the close
// leaves the sequences' file as it was.
TEST_F(JanelaSequencias, ANameTheRegisterCannotGiveIsSaidOnceAndNeverShownBlank) {
    // Each item has its JPG, so closing has no reason to drop any. A changed file at the end could
    // then only come from the failed reads.
    Itens(1, {{12, 1, 5, 0}, {7, 3, 5, 0}, {12, 2, 5, 0}});
    ASSERT_TRUE(GrvSequencia());
    const QByteArray antes = Show();
    const QString dat = DirDados + "ZUVID.DAT";
    for (const FalhaArq& f : FalhasArq()) {
        if (!f.leitura) continue;  // the register is held open: only its reads can fail
        // The counter picks which read of the register fails: the first is its count, the second a
        // record.
        for (int64_t k = 1; k <= 2; ++k) {
            SCOPED_TRACE(f.nome + (k == 1 ? ", the count" : ", a record"));
            LimparSequencias();
            MsgTeste::Limpar();
            MsgTeste::Responder({});
            // The failure is armed before the window exists, because the names are read as the
            // window is built and shown.
            f.ligar("ZUVID.DAT", k);
            {
                FchImg8 w;
                w.show();
                // Only messages with both the expected error text and the register's path are
                // counted, so an unrelated message cannot pass for the right one.
                const auto ditas = [&] {
                    int n = 0;
                    for (const MsgRegistro& m : MsgTeste::Registros())
                        if (m.linhas == QStringList({MsgErroVB(f.erro), dat})) ++n;
                    return n;
                };
                // The message may come from the event loop after show() has returned, hence the
                // wait in place of an immediate check.
                EXPECT_TRUE(QTest::qWaitFor([&] { return ditas() > 0; }, 5000)) << "the failure was not said";
                EXPECT_TRUE(ParadaTeste::LeituraFalhou()) << "the read did not fail";
                int desconhecidos = 0;
                for (int r = 1; r <= 3; ++r) {
                    // A blank name would claim that the item has no patient. A name that could not
                    // be read must show "?" instead.
                    EXPECT_NE(Celula(w, r, 1), kSemNome) << r;
                    if (Celula(w, r, 1).trimmed() == "?") ++desconhecidos;
                }
                EXPECT_GE(desconhecidos, 1);
                // The failure is switched off before the refresh, so that the names can be read
                // again and the window can close normally.
                ParadaTeste::Desligar();
                // Read again, the names are the register's; the failure is not said again.
                w.Grade->Refresh();
                QCoreApplication::processEvents();
                EXPECT_EQ(Celula(w, 2, 1), QString("PACIENTE SETE").leftJustified(38));
                EXPECT_EQ(ditas(), 1);
                EXPECT_EQ(MsgTeste::Registros().size(), 1u) << MsgTeste::Registros()[0].linhas.join(" / ").toStdString();
                QTest::keyClick(&w, Qt::Key_Escape);
            }
            EXPECT_EQ(Show(), antes);
        }
    }
}

TEST_F(JanelaSequencias, ClosingDropsItemsWithoutAJpgAndTheSpinStepsTheImage) {
    // Image 4 exists as a BMP only. An item is kept for its JPG, so this file must not save it.
    GravarBytes(GetDirPac(DirDados, 12) + GetNomeImgBmp(12, 4), "bmp");
    Itens(1, {{12, 1, 5, 0}, {12, 4, 5, 0}, {0, 1, 5, 0}, {7, 3, 5, 0}, {12, 77, 5, 0}});
    FchImg8 w;
    w.Grade->SetLinhaAtual(1);
    w.SpImg->Subir();
    EXPECT_EQ(SeqItImg[1][1], 2);
    w.SpImg->Subir();
    EXPECT_EQ(SeqItImg[1][1], 3);
    w.SpImg->Baixar();
    EXPECT_EQ(SeqItImg[1][1], 2);
    EXPECT_EQ(Celula(w, 1, 2), "2");
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(w.SeqAtual, 0);
    LimparSequencias();
    LerSequencia();
    ASSERT_EQ(SeqNumItens[1], 2);
    // The survivors are 12/2, stepped there by the spin, and 7/3, which moves up from row 4 to row
    // 2. Their order is kept.
    EXPECT_EQ(SeqItImg[1][1], 2);
    EXPECT_EQ(SeqItPac[1][2], 7);
}

TEST_F(JanelaSequencias, AnEditableCloseKeepsEveryFieldOfItemsThatExist) {
    // Slot 70000 does not fit in 16 bits, so a slot cut short anywhere between file and memory
    // would alter the bytes or lose the item.
    Jpg(70000, 2);
    LerSequencia();
    SeqReserva[3] = 5;
    SeqRepetir[3] = -1;
    SeqIntervalo[3] = 7;
    Itens(3, {{7, 105, 0, 5}, {70000, 2, 999, 5}, {12, 3, 15, 0}, {12, 5, 15, 0}, {12, 9, 15, 0}});
    ASSERT_TRUE(GrvSequencia());
    const QByteArray antes = Show();
    // With the arrays cleared, what the window shows and saves has to come from the file just
    // written.
    LimparSequencias();
    {
        FchImg8 w;
        w.EbdR->SetLinhaAtual(3);
        EXPECT_EQ(w.TxBox[2]->Text(), "7");
        EXPECT_TRUE(w.CkRepet->isChecked());
        EXPECT_EQ(w.CntPaTim->Caption(), "5");
        // 0 + 999 + 3 x 15 = 1044 seconds, which is 17 minutes 24.
        EXPECT_EQ(w.CntPaTot->Caption(), "00:17:24 h:m:s");
        w.close();   // the close box saves as OK does
    }
    EXPECT_EQ(Show(), antes);
}

TEST_F(JanelaSequencias, ConsultOnlyUnderAnotherWorkstationsLockChangesNoFile) {
    QTemporaryDir prog;
    const QString antigo = DirProg;
    DirProg = prog.path() + "/";
    QDir().mkpath(DirRede);
    OrdLista = IndNrCad;
    PosLista = 11;   // slot 12: number 42 (slot 7) sorts last
    Itens(1, {{12, 1, 5, 0}, {12, 2, 5, 0}});
    SeqRepetir[1] = -1;
    LerSequencia();
    ASSERT_TRUE(GrvSequencia());
    const QByteArray antes = Show();
    LockHelper outra;
    QString motivo;
    ASSERT_TRUE(outra.Iniciar(&motivo)) << motivo.toStdString();
    const int nr = NumeroDe(outra.Abrir("-", 1, DirRede + "ZUVID.LKD"));
    ASSERT_GT(nr, 0);
    // Another process holds the lock on record 12, the record about to be opened. That is what
    // makes the window consult-only.
    ASSERT_EQ(outra.Travar(nr, 12), "ok");
    bool desabilitados = false, consulta = false;
    int16_t imgNaMemoria = 0;
    ModalTeste::Enfileirar([](QDialog& d) { dynamic_cast<FchImg&>(d).Sequencia->click(); d.reject(); });
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& w = dynamic_cast<FchImg8&>(d);
        consulta = !w.Editavel() && w.windowTitle() != U("Sequência de Imagens");
        // What changes the sequence is disabled, while the spin, the show button and the preview
        // box stay usable, since looking through the images is still allowed.
        desabilitados = !w.Grade->isEnabled() && !w.EbdR->isEnabled() && !w.TxBox[2]->isEnabled() &&
                        !w.CkRepet->isEnabled() && !w.Incl[1]->isEnabled() && !w.Incl[2]->isEnabled() &&
                        !w.Excl->isEnabled() && !w.BtSeta[0]->isEnabled() && !w.BtSeta[1]->isEnabled() &&
                        w.SpImg->isEnabled() && w.Mostrar->isEnabled() && w.CkVerImg->isEnabled();
        QTest::keyClick(&w, Qt::Key_F3);
        QTest::keyClick(&w, Qt::Key_F4);
        w.SpImg->Subir();
        // The value is taken while the window is open, to show that the step reached the memory
        // although the file is not to be written.
        imgNaMemoria = SeqItImg[1][1];
        w.Ok->click();
    });
    MsgTeste::Responder({"OK", "OK"});
    FrmOpen("FchImg", "FchImg", nullptr);
    // The helper is told to quit before the checks, so a failing one does not leave the record
    // locked.
    outra.Comando("quit");
    DirProg = antigo;
    EXPECT_TRUE(consulta);
    EXPECT_TRUE(desabilitados);
    EXPECT_EQ(SeqNumItens[1], 2) << "F3 and F4 did nothing";
    EXPECT_EQ(imgNaMemoria, 2) << "the spin still steps in memory";
    // The image was stepped in memory and the window closed with OK, so equal bytes show that a
    // consult-only close does not save.
    EXPECT_EQ(Show(), antes);
}

}  // namespace
}  // namespace lumeno::teste
