/*
 * Tests the patient chooser through the keys and clicks a user would send it. The caller puts a
 * patient's number in ParmLng[1] before building MnuCad, and afterwards reads Resposta, the slot
 * in ParmLng[2] and the name in ParmStr[1]. The list keeps its order, position and scroll in the
 * globals OrdListaMnu, PosListaMnu and TopoListaMnu, so the fixtures set them once the register is
 * built and the tests read them after an event. Positions count from 1 in the current index, and
 * LerIndCad turns a position into a slot.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include "app/UtlCal.h"
#include "base/text.h"
#include "kit/form_registry.h"
#include "kit/modal.h"
#include "register/windows/MnuCad.h"
#include "register_fixture.h"

namespace lumeno::teste {
namespace {

// Slot 1 has number 100 and slot 10 number 91, so number order runs backwards through the slots,
// while name order starts at slot 2. A position, a slot and a number are thus hard to mistake for
// one another.
class EscolherTeste : public RegistroTeste {
protected:
    void SetUp() override {
        RegistroTeste::SetUp();
        // Ten patients; number order differs from name order.
        const char* nomes[] = {"JOAO REIS", "ANA LIMA", "RUI ALVES", "BIA COSTA", "CAIO DIAS",
                               "DORA MELO", "EVA NUNES", "FABIO PAZ", "GIL ROCHA", "HUGO SAMPAIO"};
        std::vector<mundo::PacienteMundo> p;
        for (int i = 0; i < 10; ++i) p.push_back(Pac(i + 1, 100 - i, nomes[i]));
        Montar(p);
        OrdListaMnu = IndNrCad;
        PosListaMnu = 1;
        TopoListaMnu = 0;
    }
};

TEST_F(EscolherTeste, StartPositions) {
    // Numbers 91 to 94 come before 95, so it stands at position 5, where the index holds slot 6.
    IniciarMnuCad(95);  // slot 6, 6th in number order (91..100)
    EXPECT_EQ(PosListaMnu, 5);
    EXPECT_EQ(LerIndCad(IndNrCad, PosListaMnu), 6);
    EXPECT_EQ(TopoListaMnu, 0);  // ten patients: the list cannot scroll
    // 0 asks for no patient and leaves position 7 alone; a number that no patient has sends the
    // list to position 1.
    PosListaMnu = 7;
    IniciarMnuCad(0);
    EXPECT_EQ(PosListaMnu, 7);
    IniciarMnuCad(12345);
    EXPECT_EQ(PosListaMnu, 1);
    OrdListaMnu = IndNome;
    // In number order 99 would be at position 9, so 1 shows that the current order's index was
    // searched.
    IniciarMnuCad(99);  // ANA LIMA is first by name
    EXPECT_EQ(PosListaMnu, 1);
}

TEST_F(EscolherTeste, KeysClicksAndOrders) {
    ParmLng[1] = 96;
    MnuCad m;
    PosListaMnu = 5;
    QTest::keyClick(&m, Qt::Key_PageUp);
    EXPECT_EQ(PosListaMnu, 1);
    QTest::keyClick(&m, Qt::Key_End);
    EXPECT_EQ(PosListaMnu, 10);
    // Row 16 lies past the tenth patient, so the click must not move the position.
    QTest::mouseClick(m.LbNom[16], Qt::LeftButton);
    EXPECT_EQ(PosListaMnu, 10);
    QTest::keyClick(&m, Qt::Key_Home);
    // F2 changes the order and finds the same patient again in the new one. Three presses lead
    // back to the number order, hence the check on the slot as well as the order.
    const int32_t slot = LerIndCad(OrdListaMnu, PosListaMnu);
    const int16_t ord = OrdListaMnu;
    for (int i = 0; i < 3; ++i) QTest::keyClick(&m, Qt::Key_F2);
    EXPECT_EQ(OrdListaMnu, ord);
    EXPECT_EQ(LerIndCad(OrdListaMnu, PosListaMnu), slot);
    // Shift+letter moves nothing; F3 acts as "R"; keypad 1 as "A".
    const int32_t antes = PosListaMnu;
    QTest::keyClick(&m, Qt::Key_R, Qt::ShiftModifier);
    EXPECT_EQ(PosListaMnu, antes);
    EXPECT_EQ(OrdListaMnu, IndNrCad);
    // A letter typed in number order also switches to name order, where R leads to RUI ALVES.
    QTest::keyClick(&m, Qt::Key_F3);
    EXPECT_EQ(OrdListaMnu, IndNome);
    EXPECT_EQ(RTrimBr(LerRegCad(LerIndCad(IndNome, PosListaMnu)).NomC), "RUI ALVES");
    QTest::keyClick(&m, Qt::Key_1, Qt::KeypadModifier);
    EXPECT_EQ(PosListaMnu, 1);
}

TEST_F(EscolherTeste, OkAndCancel) {
    // These three belong to another list and must survive a cancelled chooser. The -5 and "x"
    // below would show a cancel that wrote into the results.
    OrdLista = 2;
    PosLista = 3;
    TopoLista = 1;
    ParmLng[1] = 98;
    ParmLng[2] = -5;
    ParmStr[1] = "x";
    {
        MnuCad m;
        QTest::keyClick(&m, Qt::Key_Escape);
        EXPECT_EQ(Resposta, "Cancelar");
        EXPECT_EQ(ParmLng[2], -5);
        EXPECT_EQ(ParmStr[1], "x");
    }
    EXPECT_EQ(OrdLista, 2);
    EXPECT_EQ(PosLista, 3);
    EXPECT_EQ(TopoLista, 1);
    // ParmLng[1] still holds 98, so this second chooser opens on slot 3, and Enter hands back that
    // slot with the name padded to 38 characters.
    MnuCad m;
    QTest::keyClick(&m, Qt::Key_Return);
    EXPECT_EQ(Resposta, "OK");
    EXPECT_EQ(ParmLng[1], 98);
    EXPECT_EQ(ParmLng[2], 3);
    EXPECT_EQ(ParmStr[1], AjustTam("RUI ALVES", 38));
    EXPECT_EQ(ParmStr[1].size(), 38);
}

TEST_F(EscolherTeste, FindKeysCalculatorAndDoubleClick) {
    ParmLng[1] = 100;
    MnuCad m;
    // F5: the locate dialog answers a number.
    RegistrarJanela("LocDad", [](QWidget* pai) { return std::make_unique<QDialog>(pai); });
    // Queued before the key is sent, because keyClick does not return until the dialog it opens
    // has closed.
    ModalTeste::Enfileirar([](QDialog& d) {
        ParmStr[1] = "95";
        Resposta = "OK";
        d.accept();
    });
    QTest::keyClick(&m, Qt::Key_F5);
    EXPECT_EQ(OrdListaMnu, IndNrCad);
    EXPECT_EQ(RTrimBr(LerRegCad(LerIndCad(OrdListaMnu, PosListaMnu)).NomC), "DORA MELO");
    // F6: part of a name, confirmed at its first match.
    ModalTeste::Enfileirar([](QDialog& d) {
        // Lower case and a piece from inside the name are enough to find HUGO SAMPAIO.
        ParmStr[1] = "sampa";
        Resposta = "OK";
        d.accept();
    });
    MsgTeste::Responder({"OK"});
    QTest::keyClick(&m, Qt::Key_F6);
    EXPECT_EQ(RTrimBr(LerRegCad(LerIndCad(OrdListaMnu, PosListaMnu)).NomC), "HUGO SAMPAIO");
    RemoverRegistroJanela("LocDad");
    // Ctrl+K: the calculator, once.
    int calculadoras = 0;
    ModalTeste::Enfileirar([&](QDialog& d) {
        if (dynamic_cast<UtlCal*>(&d)) ++calculadoras;
        d.reject();
    });
    QTest::keyClick(&m, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(calculadoras, 1);
    ModalTeste::Limpar();
    // A double-click on a row chooses it.
    QTest::mouseClick(m.LbNom[2], Qt::LeftButton);
    // Ten patients cannot scroll, so row 2 is position 2 and its slot is the one to hand back.
    QTest::mouseDClick(m.LbNom[2], Qt::LeftButton);
    EXPECT_EQ(Resposta, "OK");
    EXPECT_EQ(ParmLng[2], LerIndCad(OrdListaMnu, 2));
}

// Twenty patients against sixteen rows: the list scrolls by 20 - 16 = 4 at most. Slot, number and
// name order agree here, since numbers are ten times the slot and names are zero-padded.
class EscolherListaLonga : public RegistroTeste {
protected:
    void SetUp() override {
        RegistroTeste::SetUp();
        std::vector<mundo::PacienteMundo> p;
        for (int i = 1; i <= 20; ++i) {
            const QByteArray nome = QStringLiteral("PACIENTE %1").arg(i, 2, 10, QChar('0')).toLatin1();
            nomes_.push_back(nome);
        }
        for (int i = 1; i <= 20; ++i) p.push_back(Pac(i, i * 10, nomes_[i - 1].constData()));
        Montar(p);
        OrdListaMnu = IndNome;
        PosListaMnu = 1;
        TopoListaMnu = 0;
    }
    // Keeps the bytes behind the pointers given to Pac alive for the whole test.
    std::vector<QByteArray> nomes_;
};

TEST_F(EscolherListaLonga, StartPatientIsTheTopRowAsFarAsTheListAllows) {
    struct Caso {
        int32_t nr;
        int32_t pos, topo;
    };
    // The scroll is the position minus 1, up to the limit of 4: number 30 gives 3 and 2, but 190,
    // at position 19, would need 18 and gets 4.
    for (const Caso& c : {Caso{30, 3, 2}, Caso{190, 19, 4}, Caso{10, 1, 0}}) {
        ParmLng[1] = c.nr;
        MnuCad m;
        EXPECT_EQ(PosListaMnu, c.pos) << c.nr;
        EXPECT_EQ(TopoListaMnu, c.topo) << c.nr;
        EXPECT_EQ(m.VScroll1->maximum(), 20);
    }
    ParmLng[1] = 0;
    MnuCad m;
    EXPECT_EQ(PosListaMnu, 1) << "0 keeps the previous opening's position";
    // A page is 16 rows: 1 goes to 17, and a scroll of 1 makes that the bottom row. The next page
    // stops at 20.
    QTest::keyClick(&m, Qt::Key_PageDown);
    EXPECT_EQ(PosListaMnu, 17);
    EXPECT_EQ(TopoListaMnu, 1);
    QTest::keyClick(&m, Qt::Key_PageDown);
    EXPECT_EQ(PosListaMnu, 20);
    EXPECT_EQ(TopoListaMnu, 4);
    // Going up, the new position becomes the top row: 20 - 16 = 4 with scroll 3. Row 16 is then
    // position 3 + 16 = 19.
    QTest::keyClick(&m, Qt::Key_PageUp);
    EXPECT_EQ(PosListaMnu, 4);
    EXPECT_EQ(TopoListaMnu, 3);
    QTest::mouseClick(m.LbNom[16], Qt::LeftButton);
    EXPECT_EQ(PosListaMnu, 19);
}

TEST_F(RegistroTeste, ChooserOnAnEmptyRegisterCancels) {
    Montar({});
    ParmLng[1] = 0;
    MnuCad m;
    QTest::keyClick(&m, Qt::Key_Return);
    EXPECT_EQ(Resposta, "Cancelar");
}

// The chooser with the first read of an index, or the given read of the register, failing at a
// move or at the choice: the file's error, the chooser where it stood, and no patient handed back
// with a blank name or number 0.
TEST_F(EscolherTeste, AReadThatFailsIsToldAndNoBlankPatientIsChosen) {
    // The number counts reads of that file from when the failure is set, so the last case lets one
    // read of ZUVID.DAT through and fails the next. F2 has two cases because it reads the index of
    // the order it leaves and of the one it enters.
    const struct {
        const char* caso;
        const char* arq;
        int64_t leitura;
        std::function<void(MnuCad&)> fazer;
    } casos[] = {
        {"End", "ZUVID.ICD", 1, [](MnuCad& m) { QTest::keyClick(&m, Qt::Key_End); }},
        {"a letter", "ZUVID.INM", 1, [](MnuCad& m) { QTest::keyClick(&m, Qt::Key_G); }},
        {"F2", "ZUVID.ICD", 1, [](MnuCad& m) { QTest::keyClick(&m, Qt::Key_F2); }},
        {"F2, the place in the name order", "ZUVID.INM", 1, [](MnuCad& m) { QTest::keyClick(&m, Qt::Key_F2); }},
        {"a click on row 2", "ZUVID.ICD", 1, [](MnuCad& m) { QTest::mouseClick(m.LbNom[2], Qt::LeftButton); }},
        {"Enter, the index", "ZUVID.ICD", 1, [](MnuCad& m) { QTest::keyClick(&m, Qt::Key_Return); }},
        {"Enter, the record", "ZUVID.DAT", 2, [](MnuCad& m) { QTest::keyClick(&m, Qt::Key_Return); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        OrdListaMnu = IndNrCad;
        PosListaMnu = 4;
        ParmLng[1] = 0;
        ParmLng[2] = -5;
        ParmStr[1] = "x";
        MnuCad m;
        const QSignalSpy fim(&m, &QDialog::finished);
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK"});
        const QString arq = dir_ + c.arq;
        // Set after the chooser is built, so that its opening does not use up the counted read.
        ParadaTeste::FalharLeitura(c.leitura, ParadaTeste::FalhaLeitura::ErroES,
                                   [arq](const QString& a) { return a == arq; });
        c.fazer(m);
        EXPECT_TRUE(ParadaTeste::LeituraFalhou());
        ParadaTeste::Desligar();
        ASSERT_EQ(MsgTeste::Registros().size(), 1u) << Linhas(0).join(" / ").toStdString();
        EXPECT_EQ(Linhas(0), (QStringList{MsgErroVB(ErroNr::ErroES), arq}));
        EXPECT_EQ(OrdListaMnu, IndNrCad);
        EXPECT_EQ(PosListaMnu, 4);
        // An order given up halfway must not leave its tab selected.
        EXPECT_EQ(m.TbOrd->currentIndex(), AbaDaOrdem(IndNrCad));
        EXPECT_EQ(fim.count(), 0) << "the chooser stays open";
        EXPECT_EQ(ParmLng[2], -5);
        EXPECT_EQ(ParmStr[1], "x");
    }
    // Opened on a number whose search fails: told, and it starts where it stood.
    PosListaMnu = 4;
    MsgTeste::Limpar();
    MsgTeste::Responder({"OK"});
    const QString icd = dir_ + "ZUVID.ICD";
    ParadaTeste::FalharLeitura(1, ParadaTeste::FalhaLeitura::ErroES, [icd](const QString& a) { return a == icd; });
    // A search that worked would give position 5.
    IniciarMnuCad(95);
    EXPECT_TRUE(ParadaTeste::LeituraFalhou());
    ParadaTeste::Desligar();
    EXPECT_EQ(Linhas(0), (QStringList{MsgErroVB(ErroNr::ErroES), icd}));
    EXPECT_EQ(PosListaMnu, 4);
}

}  // namespace
}  // namespace lumeno::teste
