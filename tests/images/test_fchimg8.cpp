#include "register/procedures/form_opening.h"
// "Sequência de Imagens": opened from the image record window, including, choosing, moving and
#include "register/procedures/form_opening.h"
// deleting items, the red line at a change of patient, the preview, the totals, the removal
#include "register/procedures/form_opening.h"
// of missing items on closing, and the consult-only window under another workstation's lock.
#include "register/procedures/form_opening.h"
#include <QLineEdit>
#include "register/procedures/form_opening.h"
#include <QTest>
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
#include "base/msg.h"
#include "register/procedures/form_opening.h"
#include "fixtures/lock_helper_client.h"
#include "register/procedures/form_opening.h"
#include "images/windows/FchImg.h"
#include "register/procedures/form_opening.h"
#include "images/windows/FchImg8.h"
#include "register/procedures/form_opening.h"
#include "platform/picbuf.h"
#include "register/procedures/form_opening.h"
#include "report/windows/CnfPrn1.h"
#include "register/procedures/form_opening.h"
#include "tests/images/sequence_fixture.h"
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
namespace lumeno::teste {
#include "register/procedures/form_opening.h"
namespace {
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
QString U(const char* s) { return QString::fromUtf8(s); }
#include "register/procedures/form_opening.h"
const QString kSemNome = QStringLiteral("'") + QString(37, ' ');
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
class JanelaSequencias : public SequenciasTeste {
#include "register/procedures/form_opening.h"
protected:
#include "register/procedures/form_opening.h"
    void SetUp() override {
#include "register/procedures/form_opening.h"
        SequenciasTeste::SetUp();
#include "register/procedures/form_opening.h"
        for (int n : {1, 2, 3, 5, 9}) Jpg(12, n);
#include "register/procedures/form_opening.h"
        Jpg(7, 3);
#include "register/procedures/form_opening.h"
        Jpg(7, 5);
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"
    // The chooser answers with a register number and slot, or is cancelled.
#include "register/procedures/form_opening.h"
    void Escolher(int32_t nr, int32_t slot, int32_t* pedido = nullptr) {
#include "register/procedures/form_opening.h"
        FabricaMnuCad = [pedido]() {
#include "register/procedures/form_opening.h"
            if (pedido) *pedido = ParmLng[1];
#include "register/procedures/form_opening.h"
            auto d = std::make_unique<QDialog>();
#include "register/procedures/form_opening.h"
            d->setObjectName("MnuCad");
#include "register/procedures/form_opening.h"
            return d;
#include "register/procedures/form_opening.h"
        };
#include "register/procedures/form_opening.h"
        ModalTeste::Enfileirar([nr, slot](QDialog& d) {
#include "register/procedures/form_opening.h"
            ParmLng[1] = nr;
#include "register/procedures/form_opening.h"
            ParmLng[2] = slot;
#include "register/procedures/form_opening.h"
            ParmStr[1] = QString("X").leftJustified(38);
#include "register/procedures/form_opening.h"
            Resposta = nr > 0 ? "OK" : "Cancelar";
#include "register/procedures/form_opening.h"
            if (nr > 0) d.accept();
#include "register/procedures/form_opening.h"
            else d.reject();
#include "register/procedures/form_opening.h"
        });
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"
    QString Celula(const FchImg8& w, int lin, int col) const {
#include "register/procedures/form_opening.h"
        const QTableWidgetItem* it = w.Grade->item(lin - 1, col - 1);
#include "register/procedures/form_opening.h"
        return it ? it->text() : QString();
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"
};
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
TEST_F(JanelaSequencias, OpenedFromTheImageRecordItWritesTheDefaultsOnOk) {
#include "register/procedures/form_opening.h"
    QTemporaryDir prog;
#include "register/procedures/form_opening.h"
    const QString antigo = DirProg;
#include "register/procedures/form_opening.h"
    DirProg = prog.path() + "/";
#include "register/procedures/form_opening.h"
    QDir().mkpath(DirRede);
#include "register/procedures/form_opening.h"
    OrdLista = IndNrCad;
#include "register/procedures/form_opening.h"
    PosLista = 11;   // slot 12: number 42 (slot 7) sorts last
#include "register/procedures/form_opening.h"
    QString titulo, primeira, total;
#include "register/procedures/form_opening.h"
    ModalTeste::Enfileirar([](QDialog& d) { dynamic_cast<FchImg&>(d).Sequencia->click(); d.reject(); });
#include "register/procedures/form_opening.h"
    ModalTeste::Enfileirar([&](QDialog& d) {
#include "register/procedures/form_opening.h"
        auto& w = dynamic_cast<FchImg8&>(d);
#include "register/procedures/form_opening.h"
        titulo = w.windowTitle();
#include "register/procedures/form_opening.h"
        primeira = w.EbdR->item(0, 0)->text();
#include "register/procedures/form_opening.h"
        total = w.CntPaTot->Caption();
#include "register/procedures/form_opening.h"
        QTest::keyClick(&w, Qt::Key_Escape);
#include "register/procedures/form_opening.h"
    });
#include "register/procedures/form_opening.h"
    FrmOpen("FchImg", "FchImg", nullptr);
#include "register/procedures/form_opening.h"
    DirProg = antigo;
#include "register/procedures/form_opening.h"
    EXPECT_EQ(ModalTeste::Pendentes(), 0);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(titulo, U("Sequência de Imagens"));
#include "register/procedures/form_opening.h"
    EXPECT_EQ(primeira, U("SEQUÊNCIA-01"));
#include "register/procedures/form_opening.h"
    EXPECT_EQ(total, "00:00:00 h:m:s");
#include "register/procedures/form_opening.h"
    EXPECT_EQ(Show().size(), 706);
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
TEST_F(JanelaSequencias, IncludingOnAnEmptySequenceAsksForThePatient) {
#include "register/procedures/form_opening.h"
    int32_t pedido = -1;
#include "register/procedures/form_opening.h"
    FchImg8 w;
#include "register/procedures/form_opening.h"
    ASSERT_EQ(w.SeqAtual, 1);
#include "register/procedures/form_opening.h"
    Escolher(42, 7, &pedido);
#include "register/procedures/form_opening.h"
    w.Incl[1]->click();
#include "register/procedures/form_opening.h"
    EXPECT_EQ(pedido, 12) << "an item without a patient starts the chooser at record 1's count";
#include "register/procedures/form_opening.h"
    ASSERT_EQ(SeqNumItens[1], 1);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItPac[1][1], 7);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItImg[1][1], 1) << "the current patient's first image";
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItTempo[1][1], 15);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(Celula(w, 1, 1), QString("PACIENTE SETE").leftJustified(38));
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
    // Cancelled: the item has no patient and OK drops it.
#include "register/procedures/form_opening.h"
    w.EbdR->SetLinhaAtual(2);
#include "register/procedures/form_opening.h"
    ASSERT_EQ(w.SeqAtual, 2);
#include "register/procedures/form_opening.h"
    Escolher(0, 0);
#include "register/procedures/form_opening.h"
    w.Incl[1]->click();
#include "register/procedures/form_opening.h"
    ASSERT_EQ(SeqNumItens[2], 1);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItPac[2][1], 0);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(Celula(w, 1, 1), kSemNome);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(w.CntPaTim->Caption(), "1");
#include "register/procedures/form_opening.h"
    SeqItImg[1][1] = 3;   // slot 7 has image 3
#include "register/procedures/form_opening.h"
    w.Ok->click();
#include "register/procedures/form_opening.h"
    LimparSequencias();
#include "register/procedures/form_opening.h"
    LerSequencia();
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqNumItens[1], 1);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItPac[1][1], 7);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqNumItens[2], 0);
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
TEST_F(JanelaSequencias, IncludedItemsGoAfterTheLastRowOrBeforeTheCurrentOne) {
#include "register/procedures/form_opening.h"
    Itens(1, {{12, 1, 10, 11}, {12, 2, 10, 12}, {7, 3, 10, 13}, {12, 9, 10, 14}});
#include "register/procedures/form_opening.h"
    FchImg8 w;
#include "register/procedures/form_opening.h"
    w.Grade->SetLinhaAtual(2);
#include "register/procedures/form_opening.h"
    w.Incl[1]->click();
#include "register/procedures/form_opening.h"
    ASSERT_EQ(SeqNumItens[1], 5);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(w.Grade->LinhaAtual(), 2);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItPac[1][2], 12);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItImg[1][2], 3) << "the next image after 2";
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItTempo[1][2], 15);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItImg[1][3], 2) << "the old row 2 moved down";
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItReserva[1][3], 12);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItPac[1][4], 7);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItReserva[1][5], 14);
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
    // New default seconds: new items only. F4 on the last row appends its patient's next image.
#include "register/procedures/form_opening.h"
    w.TxBox[2]->setText("20");
#include "register/procedures/form_opening.h"
    w.Grade->SetLinhaAtual(4);
#include "register/procedures/form_opening.h"
    w.Grade->SetLinhaAtual(5);
#include "register/procedures/form_opening.h"
    QTest::keyClick(&w, Qt::Key_F4);
#include "register/procedures/form_opening.h"
    ASSERT_EQ(SeqNumItens[1], 6);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(w.Grade->LinhaAtual(), 6);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItPac[1][6], 12);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItImg[1][6], 9) << "12 has nothing after 9";
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItTempo[1][6], 20);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItTempo[1][5], 10);
#include "register/procedures/form_opening.h"
    // F4 on an item of slot 7: slot 7's next image.
#include "register/procedures/form_opening.h"
    w.Grade->SetLinhaAtual(4);
#include "register/procedures/form_opening.h"
    QTest::keyClick(&w, Qt::Key_F4);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItPac[1][4], 7);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItImg[1][4], 5);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(w.CntPaTim->Caption(), "7");
#include "register/procedures/form_opening.h"
    EXPECT_EQ(w.CntPaTot->Caption(), "00:01:35 h:m:s");
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
TEST_F(JanelaSequencias, AtAThousandItemsNothingIsIncluded) {
#include "register/procedures/form_opening.h"
    for (int i = 1; i <= kMaxItensSeq; ++i) {
#include "register/procedures/form_opening.h"
        SeqItPac[1][i] = 12;
#include "register/procedures/form_opening.h"
        SeqItImg[1][i] = 1;
#include "register/procedures/form_opening.h"
        SeqItTempo[1][i] = 999;
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"
    SeqNumItens[1] = kMaxItensSeq;
#include "register/procedures/form_opening.h"
    FchImg8 w;
#include "register/procedures/form_opening.h"
    EXPECT_EQ(w.CntPaTot->Caption(), "277:30:00 h:m:s");
#include "register/procedures/form_opening.h"
    for (int i : {1, 2}) {
#include "register/procedures/form_opening.h"
        MsgTeste::Limpar();
#include "register/procedures/form_opening.h"
        MsgTeste::Responder({"OK"});
#include "register/procedures/form_opening.h"
        w.Incl[i]->click();
#include "register/procedures/form_opening.h"
        ASSERT_EQ(MsgTeste::Registros().size(), 1u);
#include "register/procedures/form_opening.h"
        EXPECT_EQ(MsgTeste::Registros()[0].fig, "2");
#include "register/procedures/form_opening.h"
        EXPECT_EQ(MsgTeste::Registros()[0].linhas,
#include "register/procedures/form_opening.h"
                  (QStringList{U("As Imagems programadas já atingiu"), U("o seu limite que é de 1000 registros.")}));
#include "register/procedures/form_opening.h"
        EXPECT_EQ(SeqNumItens[1], kMaxItensSeq);
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
TEST_F(JanelaSequencias, RowsMoveWithTheirPatientAndReserveAndARedLineMarksAChange) {
#include "register/procedures/form_opening.h"
    Itens(1, {{12, 1, 5, 1}, {12, 2, 6, 2}, {7, 3, 7, 3}, {7, 5, 8, 4}});
#include "register/procedures/form_opening.h"
    FchImg8 w;
#include "register/procedures/form_opening.h"
    const struct {
#include "register/procedures/form_opening.h"
        int32_t reg, cor;
#include "register/procedures/form_opening.h"
    } linhas[] = {{1, -1}, {2, 255}, {3, -1}, {4, -1}};
#include "register/procedures/form_opening.h"
    for (const auto& l : linhas) EXPECT_EQ(w.Grade->CorLinhaSob(l.reg), l.cor) << l.reg;
#include "register/procedures/form_opening.h"
    SeqItPac[1][1] = 9;   // row 1 is never marked
#include "register/procedures/form_opening.h"
    EXPECT_EQ(w.Grade->CorLinhaSob(1), -1);
#include "register/procedures/form_opening.h"
    SeqItPac[1][1] = 12;
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
    w.Grade->SetLinhaAtual(2);
#include "register/procedures/form_opening.h"
    w.BtSeta[0]->click();
#include "register/procedures/form_opening.h"
    EXPECT_EQ(w.Grade->LinhaAtual(), 3);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItPac[1][2], 7);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItImg[1][2], 3);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItTempo[1][2], 7);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItReserva[1][2], 3);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItPac[1][3], 12);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItReserva[1][3], 2);
#include "register/procedures/form_opening.h"
    w.Grade->SetLinhaAtual(4);
#include "register/procedures/form_opening.h"
    w.BtSeta[0]->click();   // the last row stays
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItImg[1][4], 5);
#include "register/procedures/form_opening.h"
    w.BtSeta[1]->click();
#include "register/procedures/form_opening.h"
    EXPECT_EQ(w.Grade->LinhaAtual(), 3);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItImg[1][3], 5);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItReserva[1][3], 4);
#include "register/procedures/form_opening.h"
    w.Grade->SetLinhaAtual(1);
#include "register/procedures/form_opening.h"
    w.BtSeta[1]->click();   // the first row stays
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItImg[1][1], 1);
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
    // "Excluir" and F3 delete the current row.
#include "register/procedures/form_opening.h"
    w.Grade->SetLinhaAtual(2);
#include "register/procedures/form_opening.h"
    w.Excl->click();
#include "register/procedures/form_opening.h"
    ASSERT_EQ(SeqNumItens[1], 3);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItImg[1][2], 5);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItReserva[1][2], 4);
#include "register/procedures/form_opening.h"
    w.Grade->SetLinhaAtual(1);
#include "register/procedures/form_opening.h"
    QTest::keyClick(&w, Qt::Key_F3);
#include "register/procedures/form_opening.h"
    ASSERT_EQ(SeqNumItens[1], 2);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItImg[1][1], 5);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(w.CntPaTim->Caption(), "2");
#include "register/procedures/form_opening.h"
    EXPECT_EQ(w.CntPaTot->Caption(), "00:00:14 h:m:s");
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
TEST_F(JanelaSequencias, PreviewFollowsTheItemsPatientAndTyping) {
#include "register/procedures/form_opening.h"
    Jpg(7, 5, QColor(200, 30, 30));
#include "register/procedures/form_opening.h"
    Itens(1, {{7, 105, 5, 0}, {12, 4, 5, 0}, {0, 1, 5, 0}});
#include "register/procedures/form_opening.h"
    FchImg8 w;
#include "register/procedures/form_opening.h"
    w.show();
#include "register/procedures/form_opening.h"
    ASSERT_TRUE(w.CkVerImg->isChecked());
#include "register/procedures/form_opening.h"
    EXPECT_TRUE(w.PreviaCarregada);
#include "register/procedures/form_opening.h"
    EXPECT_TRUE(w.Foto->Filename.endsWith("TREE0/TREE7/00007-05.JPG")) << w.Foto->Filename.toStdString();
#include "register/procedures/form_opening.h"
    EXPECT_FALSE(w.PaNaoExist->isVisible());
#include "register/procedures/form_opening.h"
    const struct {
#include "register/procedures/form_opening.h"
        const char* nome;
#include "register/procedures/form_opening.h"
        int linha;
#include "register/procedures/form_opening.h"
        bool ver;
#include "register/procedures/form_opening.h"
    } semImagem[] = {{"no file", 2, true}, {"no patient", 3, true}, {"preview off", 1, false}};
#include "register/procedures/form_opening.h"
    for (const auto& c : semImagem) {
#include "register/procedures/form_opening.h"
        SCOPED_TRACE(c.nome);
#include "register/procedures/form_opening.h"
        if (!c.ver) w.CkVerImg->click();
#include "register/procedures/form_opening.h"
        w.Grade->SetLinhaAtual(c.linha);
#include "register/procedures/form_opening.h"
        EXPECT_FALSE(w.PreviaCarregada);
#include "register/procedures/form_opening.h"
        EXPECT_TRUE(w.PaNaoExist->isVisible());
#include "register/procedures/form_opening.h"
        EXPECT_EQ(w.PaNaoExist->Caption(), U("Não existe esta Imagem"));
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"
    w.CkVerImg->click();
#include "register/procedures/form_opening.h"
    // Typing "5" in the image column of row 2 previews image 5 at once.
#include "register/procedures/form_opening.h"
    w.Grade->SetLinhaAtual(2);
#include "register/procedures/form_opening.h"
    w.Grade->setCurrentCell(1, 1);
#include "register/procedures/form_opening.h"
    w.Grade->editItem(w.Grade->item(1, 1));
#include "register/procedures/form_opening.h"
    auto* ed = w.Grade->findChild<QLineEdit*>();
#include "register/procedures/form_opening.h"
    ASSERT_NE(ed, nullptr);
#include "register/procedures/form_opening.h"
    ed->selectAll();
#include "register/procedures/form_opening.h"
    QTest::keyClicks(ed, "5");
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItImg[1][2], 5);
#include "register/procedures/form_opening.h"
    EXPECT_TRUE(w.PreviaCarregada);
#include "register/procedures/form_opening.h"
    EXPECT_TRUE(w.Foto->Filename.endsWith("00012-05.JPG"));
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
TEST_F(JanelaSequencias, NamesComeFromTheRegister) {
#include "register/procedures/form_opening.h"
    const struct {
#include "register/procedures/form_opening.h"
        int32_t slot;
#include "register/procedures/form_opening.h"
        QString nome;
#include "register/procedures/form_opening.h"
    } casos[] = {{0, kSemNome}, {-1, kSemNome}, {13, kSemNome}, {12, QString("MARIA DA SILVA").leftJustified(38)},
#include "register/procedures/form_opening.h"
                 {7, QString("PACIENTE SETE").leftJustified(38)}};
#include "register/procedures/form_opening.h"
    for (const auto& c : casos) EXPECT_EQ(FchImg8::NomeCli(c.slot), c.nome) << c.slot;
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
TEST_F(JanelaSequencias, ClosingDropsItemsWithoutAJpgAndTheSpinStepsTheImage) {
#include "register/procedures/form_opening.h"
    GravarBytes(GetDirPac(DirDados, 12) + GetNomeImgBmp(12, 4), "bmp");
#include "register/procedures/form_opening.h"
    Itens(1, {{12, 1, 5, 0}, {12, 4, 5, 0}, {0, 1, 5, 0}, {7, 3, 5, 0}, {12, 77, 5, 0}});
#include "register/procedures/form_opening.h"
    FchImg8 w;
#include "register/procedures/form_opening.h"
    w.Grade->SetLinhaAtual(1);
#include "register/procedures/form_opening.h"
    w.SpImg->Subir();
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItImg[1][1], 2);
#include "register/procedures/form_opening.h"
    w.SpImg->Subir();
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItImg[1][1], 3);
#include "register/procedures/form_opening.h"
    w.SpImg->Baixar();
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItImg[1][1], 2);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(Celula(w, 1, 2), "2");
#include "register/procedures/form_opening.h"
    QTest::keyClick(&w, Qt::Key_Escape);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(w.SeqAtual, 0);
#include "register/procedures/form_opening.h"
    LimparSequencias();
#include "register/procedures/form_opening.h"
    LerSequencia();
#include "register/procedures/form_opening.h"
    ASSERT_EQ(SeqNumItens[1], 2);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItImg[1][1], 2);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqItPac[1][2], 7);
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
TEST_F(JanelaSequencias, AnEditableCloseKeepsEveryFieldOfItemsThatExist) {
#include "register/procedures/form_opening.h"
    Jpg(70000, 2);
#include "register/procedures/form_opening.h"
    LerSequencia();
#include "register/procedures/form_opening.h"
    SeqReserva[3] = 5;
#include "register/procedures/form_opening.h"
    SeqRepetir[3] = -1;
#include "register/procedures/form_opening.h"
    SeqIntervalo[3] = 7;
#include "register/procedures/form_opening.h"
    Itens(3, {{7, 105, 0, 5}, {70000, 2, 999, 5}, {12, 3, 15, 0}, {12, 5, 15, 0}, {12, 9, 15, 0}});
#include "register/procedures/form_opening.h"
    ASSERT_TRUE(GrvSequencia());
#include "register/procedures/form_opening.h"
    const QByteArray antes = Show();
#include "register/procedures/form_opening.h"
    LimparSequencias();
#include "register/procedures/form_opening.h"
    {
#include "register/procedures/form_opening.h"
        FchImg8 w;
#include "register/procedures/form_opening.h"
        w.EbdR->SetLinhaAtual(3);
#include "register/procedures/form_opening.h"
        EXPECT_EQ(w.TxBox[2]->Text(), "7");
#include "register/procedures/form_opening.h"
        EXPECT_TRUE(w.CkRepet->isChecked());
#include "register/procedures/form_opening.h"
        EXPECT_EQ(w.CntPaTim->Caption(), "5");
#include "register/procedures/form_opening.h"
        EXPECT_EQ(w.CntPaTot->Caption(), "00:17:24 h:m:s");
#include "register/procedures/form_opening.h"
        w.close();   // the close box saves as OK does
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"
    EXPECT_EQ(Show(), antes);
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
TEST_F(JanelaSequencias, ConsultOnlyUnderAnotherWorkstationsLockChangesNoFile) {
#include "register/procedures/form_opening.h"
    QTemporaryDir prog;
#include "register/procedures/form_opening.h"
    const QString antigo = DirProg;
#include "register/procedures/form_opening.h"
    DirProg = prog.path() + "/";
#include "register/procedures/form_opening.h"
    QDir().mkpath(DirRede);
#include "register/procedures/form_opening.h"
    OrdLista = IndNrCad;
#include "register/procedures/form_opening.h"
    PosLista = 11;   // slot 12: number 42 (slot 7) sorts last
#include "register/procedures/form_opening.h"
    Itens(1, {{12, 1, 5, 0}, {12, 2, 5, 0}});
#include "register/procedures/form_opening.h"
    SeqRepetir[1] = -1;
#include "register/procedures/form_opening.h"
    LerSequencia();
#include "register/procedures/form_opening.h"
    ASSERT_TRUE(GrvSequencia());
#include "register/procedures/form_opening.h"
    const QByteArray antes = Show();
#include "register/procedures/form_opening.h"
    LockHelper outra;
#include "register/procedures/form_opening.h"
    QString motivo;
#include "register/procedures/form_opening.h"
    ASSERT_TRUE(outra.Iniciar(&motivo)) << motivo.toStdString();
#include "register/procedures/form_opening.h"
    const int nr = NumeroDe(outra.Abrir("-", 1, DirRede + "ZUVID.LKD"));
#include "register/procedures/form_opening.h"
    ASSERT_GT(nr, 0);
#include "register/procedures/form_opening.h"
    ASSERT_EQ(outra.Travar(nr, 12), "ok");
#include "register/procedures/form_opening.h"
    bool desabilitados = false, consulta = false;
#include "register/procedures/form_opening.h"
    int16_t imgNaMemoria = 0;
#include "register/procedures/form_opening.h"
    ModalTeste::Enfileirar([](QDialog& d) { dynamic_cast<FchImg&>(d).Sequencia->click(); d.reject(); });
#include "register/procedures/form_opening.h"
    ModalTeste::Enfileirar([&](QDialog& d) {
#include "register/procedures/form_opening.h"
        auto& w = dynamic_cast<FchImg8&>(d);
#include "register/procedures/form_opening.h"
        consulta = !w.Editavel() && w.windowTitle() != U("Sequência de Imagens");
#include "register/procedures/form_opening.h"
        desabilitados = !w.Grade->isEnabled() && !w.EbdR->isEnabled() && !w.TxBox[2]->isEnabled() &&
#include "register/procedures/form_opening.h"
                        !w.CkRepet->isEnabled() && !w.Incl[1]->isEnabled() && !w.Incl[2]->isEnabled() &&
#include "register/procedures/form_opening.h"
                        !w.Excl->isEnabled() && !w.BtSeta[0]->isEnabled() && !w.BtSeta[1]->isEnabled() &&
#include "register/procedures/form_opening.h"
                        w.SpImg->isEnabled() && w.Mostrar->isEnabled() && w.CkVerImg->isEnabled();
#include "register/procedures/form_opening.h"
        QTest::keyClick(&w, Qt::Key_F3);
#include "register/procedures/form_opening.h"
        QTest::keyClick(&w, Qt::Key_F4);
#include "register/procedures/form_opening.h"
        w.SpImg->Subir();
#include "register/procedures/form_opening.h"
        imgNaMemoria = SeqItImg[1][1];
#include "register/procedures/form_opening.h"
        w.Ok->click();
#include "register/procedures/form_opening.h"
    });
#include "register/procedures/form_opening.h"
    MsgTeste::Responder({"OK", "OK"});
#include "register/procedures/form_opening.h"
    FrmOpen("FchImg", "FchImg", nullptr);
#include "register/procedures/form_opening.h"
    outra.Comando("quit");
#include "register/procedures/form_opening.h"
    DirProg = antigo;
#include "register/procedures/form_opening.h"
    EXPECT_TRUE(consulta);
#include "register/procedures/form_opening.h"
    EXPECT_TRUE(desabilitados);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(SeqNumItens[1], 2) << "F3 and F4 did nothing";
#include "register/procedures/form_opening.h"
    EXPECT_EQ(imgNaMemoria, 2) << "the spin still steps in memory";
#include "register/procedures/form_opening.h"
    EXPECT_EQ(Show(), antes);
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
}  // namespace
#include "register/procedures/form_opening.h"
}  // namespace lumeno::teste
