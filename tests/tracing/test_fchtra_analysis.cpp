// The tracing window's analyses: the definitions loaded at window load and filtered by the
// patient's exams, choosing an analysis, Ctrl+Del along its landmarks with the gauge, the
// refused marking ribbons and the landmark-order check.
#include <QFile>
#include <QPixmap>

#include "base/file_access.h"
#include "base/globals.h"
#include "base/text.h"
#include "tests/tracing/fchtra_defs_fixture.h"
#include "tracing/files/exam_slots.h"

namespace lumeno::teste {
namespace {

class FchTraAnalises : public FchTraDefs {};

// Other messages may come up as the window is built, so the loop counts the ones with this exact
// text instead of expecting a single message. The count has to be 1: the file is missed at load
// and not told again for each use.
TEST_F(FchTraAnalises, MissingFileIsToldOnceAndLeavesTheTypeEmpty) {
    ASSERT_TRUE(QFile::remove(prog_ + "ANAMOD-0.CAD"));
    FchTra w;
    int vezes = 0;
    for (size_t i = 0; i < QtdMsgs(); ++i) {
        if (Linhas(i) == QStringList(U("Arquivo [") + DirProg + U("ANAMOD-0.CAD] não encontrado."))) {
            ++vezes;
            EXPECT_EQ(Fig(i), "2");
        }
    }
    EXPECT_EQ(vezes, 1);
    EXPECT_EQ((*w.DefTiposJanela)[3].NumAnalises, 0);
    EXPECT_EQ((*w.DefTiposJanela)[3].NumPontosDef, 0);
    EXPECT_GT((*w.DefTiposJanela)[1].NumPontosDef, 0) << "the other types load";
    // Choosing the type whose file is gone has to work like any other choice: the list comes up
    // empty and the current analysis is 0, which stands for none because analyses are numbered
    // from 1.
    w.OpRad[3]->SetValue(true);
    EXPECT_EQ(w.CbAna->ListCount(), 0);
    EXPECT_EQ(w.Estado().AnaAtual, 0);
}

TEST_F(FchTraAnalises, AnAnalysisIsListedWhenSomeExamOfItsTypeHasAllItsLandmarks) {
    // Outra needs landmarks 4 and 5, so it tells a full exam from one that only satisfies Steiner.
    // Oculta, whose code starts with @, needs landmark 1 alone and is still expected in no list,
    // even where landmark 1 is marked.
    Definir("LAT", PontosSimples(5),
            {LinhaAna("Steiner", true, "STEINER", {1, 2, 3}), LinhaAna("Outra", false, "OUTRA", {4, 5}),
             LinhaAna("Oculta", false, "@OCULTA", {1})});
    Definir("FRO", PontosSimples(3), {LinhaAna("Frontal", false, "FRONTAL", {1, 2})});
    struct Caso {
        int tipo, exame;
        std::vector<int> marcados;
        int tipoVisto;
        QStringList listadas;
    };
    // Each row marks landmarks on one exam of one type and reads the list as tipoVisto sees it. In
    // the first row 1, 2 and 3 complete Steiner, while Outra still lacks 4 and 5.
    const Caso casos[] = {
        {1, 3, {1, 2, 3}, 1, {"Steiner"}},
        {1, 3, {}, 1, {}},
        {1, 5, {1, 2, 3, 4, 5}, 1, {"Steiner", "Outra"}},
        {1, 2, {1, 2}, 1, {}},          // one landmark short
        {1, 1, {1, 2}, 2, {}},          // a lateral exam never lists a frontal analysis
        {2, 1, {1, 2}, 2, {"Frontal"}},
    };
    for (const Caso& c : casos) {
        // All ten exam slots are emptied first, since one exam left from an earlier row would be
        // enough to list an analysis in this one.
        for (int slot = 1; slot <= 10; ++slot) ApagarTracado(slot);
        ExameMarcado(c.tipo, c.exame, c.marcados);
        DefTipoExame def;
        // Starts true so that the check below proves the reader clears the flag itself for a whole
        // file.
        bool danificado = true;
        ASSERT_GE(LerAnalisesTipo(c.tipoVisto, def, danificado), 0);
        EXPECT_FALSE(danificado);
        QStringList vistas;
        for (int i = 1; i <= def.NumAnalises; ++i) vistas << def.Analises[i].Titulo;
        EXPECT_EQ(vistas, c.listadas) << c.tipo << "/" << c.exame << " seen by type " << c.tipoVisto;
    }
}

// Two kinds of bad file are tried: one with more entries than the tables hold, read directly, and
// one whose analysis names a landmark that does not exist, read through the window.
TEST_F(FchTraAnalises, OversizedAndDamagedFilesLoadWhatTheTablesHoldAndSaySoOnce) {
    QStringList cem;
    for (int i = 1; i <= 100; ++i) cem << LinhaAna("A" + QString::number(i), false, "A" + QString::number(i), {1});
    Definir("LAT", PontosSimples(300), cem);
    ExameMarcado(1, 1, {1});
    {
        DefTipoExame def;
        bool danificado = false;
        // Of 300 landmarks and 100 analyses, 200 and 80 are kept. The cut falls at the end, so
        // entry 80 is still A80, and what was dropped is reported through the damaged flag.
        EXPECT_EQ(LerAnalisesTipo(1, def, danificado), 80);
        EXPECT_EQ(def.NumPontosDef, 200);
        EXPECT_EQ(def.Analises[80].Titulo, "A80");
        EXPECT_TRUE(danificado);
    }

    // Ruim asks for landmark 300 where three are defined, so it is dropped and the file is called
    // damaged. Boa stays in the list because its only landmark, 1, is marked on the exam saved
    // above.
    Definir("LAT", PontosSimples(3), {LinhaAna("Boa", false, "BOA", {1}), LinhaAna("Ruim", false, "RUIM", {1, 300})});
    MsgTeste::Registros().clear();
    FchTra w;
    EXPECT_EQ(Itens(*w.CbAna), QStringList{"Boa"});
    int vezes = 0;
    for (size_t i = 0; i < QtdMsgs(); ++i) {
        if (Linhas(i) == QStringList(U("O arquivo [") + DirProg + U("ANALAT-0.CAD] está danificado."))) {
            ++vezes;
            EXPECT_EQ(Fig(i), "2");
        }
    }
    EXPECT_EQ(vezes, 1);
}

// The patient has two lateral exams with the same landmarks, so both list the same analyses, and
// one frontal exam for the change of type.
class FchTraEscolha : public FchTraDefs {
protected:
    void SetUp() override {
        FchTraDefs::SetUp();
        // Steiner starts at landmark 2 on purpose: a current landmark of 2 can then only come from
        // the analysis, and landmark 1 serves as the one outside it that must stay untouched.
        Definir("LAT", PontosSimples(4),
                {LinhaAna("Steiner", true, "STEINER", {2, 3, 4}), LinhaAna("Ricketts", false, "RICKETTS", {1, 2})});
        Definir("FRO", PontosSimples(2), {LinhaAna("Frontal", false, "FRONTAL", {1, 2})});
        ExameMarcado(1, 1, {1, 2, 3, 4}, DiaDeData(QDate(2026, 3, 10)));
        ExameMarcado(1, 2, {1, 2, 3, 4});
        ExameMarcado(2, 1, {1, 2});
    }
    // The share of the gauge painted red, read from its picture.
    static double FracaoVermelha(const FchTra& w) {
        // Only the middle row of pixels is sampled, and only pure red counts. Without a picture
        // the result is -1, which is far from every share the tests expect.
        const QImage img = w.Gaug->pixmap().toImage();
        if (img.isNull()) return -1;
        int n = 0;
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, img.height() / 2) == QColor(255, 0, 0)) ++n;
        return static_cast<double>(n) / img.width();
    }
};

TEST_F(FchTraEscolha, ChoosingMakesTheFirstLandmarkCurrentAndKeepsTheTitleAcrossExams) {
    FchTra w;
    w.show();
    ASSERT_EQ(Itens(*w.CbAna), (QStringList{"Steiner", "Ricketts"}));
    EXPECT_EQ(w.CbAna->ListIndex(), -1) << "no analysis was used before";
    EXPECT_EQ(w.PontoAtual, 0);
    // The list starts with nothing chosen, index -1, so the first Down lands on Steiner and the
    // second on Ricketts.
    QTest::keyClick(w.CbAna, Qt::Key_Down);
    EXPECT_EQ(w.CbAna->Text(), "Steiner");
    EXPECT_EQ(w.PontoAtual, 2);
    EXPECT_EQ(w.Estado().CodigosSeq, " P2 P3 P4 ");
    EXPECT_EQ(w.FrPts2->Caption(), "3 Pontos");
    EXPECT_EQ(w.LbPtsM->Caption(), "Ponto P2:    Marque P2.");
    // The comparison box follows the analysis: enabled for Steiner, the one defined with true, and
    // disabled again for Ricketts, defined with false.
    EXPECT_TRUE(w.CbCmp->Enabled());
    EXPECT_EQ(w.CbCmp->Text(), "Nenhum");

    QTest::keyClick(w.CbAna, Qt::Key_Down);
    EXPECT_EQ(w.Estado().AnaAtual, 2);
    EXPECT_EQ(w.PontoAtual, 1);
    EXPECT_EQ(w.Estado().CodigosSeq, " P1 P2 ");
    EXPECT_EQ(w.FrPts2->Caption(), "2 Pontos");
    EXPECT_FALSE(w.CbCmp->Enabled());
    EXPECT_EQ(w.CbCmp->Text(), "Nenhum");

    // The other lateral exam lists the same titles, so Ricketts has to stay chosen without the
    // user picking it again.
    w.OpExa[2]->SetValue(true);
    EXPECT_EQ(w.Estado().NumExameAtual, 2);
    EXPECT_EQ(w.CbAna->Text(), "Ricketts");
    EXPECT_EQ(w.Estado().AnaAtual, 2);

    // The answer is given before the change of type, because the message comes up during it.
    // Ricketts is not a frontal title, and Frontal, the only analysis there, is expected to be
    // chosen with its first landmark current.
    MsgTeste::Responder({"Entendi"});
    w.OpRad[2]->SetValue(true);
    EXPECT_EQ(w.Estado().TipoAtual, 2);
    EXPECT_EQ(w.CbAna->Text(), "Frontal");
    EXPECT_EQ(w.PontoAtual, 1);
    w.Ok_Click();
}

TEST_F(FchTraEscolha, CtrlDelUnmarksAlongTheAnalysisAndOkWritesIt) {
    int32_t p = -1;
    const QString tc6 = GetArqTraExame(1, p) + ".TC6";
    QByteArray antes;
    ASSERT_EQ(LerArqInteiro(tc6, antes), Leitura::Lida);
    FchTra w;
    w.show();
    w.CbAna->SetListIndex(0);
    MsgTeste::Registros().clear();
    ASSERT_EQ(w.PontoAtual, 2);
    // The gauge counts the current landmark as reached: 1/3 on the first of three, 2/3 on the
    // second and full on the last. The 0.02 leaves room for rounding to whole pixels.
    EXPECT_NEAR(FracaoVermelha(w), 1.0 / 3, 0.02);
    QTest::keyClick(&w, Qt::Key_Delete, Qt::ControlModifier);
    // An unmarked landmark is held as 0.5 in both coordinates, not as 0, and the next landmark of
    // the analysis becomes current at once.
    EXPECT_EQ(w.Estado().Tra.PtX[2], 0.5f);
    EXPECT_EQ(w.Estado().Tra.PtY[2], 0.5f);
    EXPECT_EQ(w.PontoAtual, 3);
    EXPECT_NEAR(FracaoVermelha(w), 2.0 / 3, 0.02);
    QTest::keyClick(&w, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(w.PontoAtual, 4);
    EXPECT_EQ(QtdMsgs(), 0u);
    // On the last landmark the key still unmarks it. There is no next one to move to, so the
    // message is shown and 4 stays current.
    QTest::keyClick(&w, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0), QStringList(U("Este é o último ponto desta análise.")));
    EXPECT_EQ(Fig(0), "1");
    EXPECT_EQ(w.PontoAtual, 4) << "the last stays current";
    EXPECT_EQ(w.Estado().Tra.PtX[4], 0.5f);
    EXPECT_NEAR(FracaoVermelha(w), 1.0, 0.02);
    EXPECT_EQ(w.Estado().Tra.PtX[1], 1.0f) << "landmarks outside the analysis stay";
    w.Ok_Click();

    QByteArray depois;
    ASSERT_EQ(LerArqInteiro(tc6, depois), Leitura::Lida);
    // Equal sizes are required first, because everything below compares the two files by position.
    ASSERT_EQ(depois.size(), antes.size());
    // Landmarks take four bytes each from byte 12, so 2, 3 and 4 sit at 16, 20 and 24. Each
    // coordinate is a little-endian 16-bit number, and 0.5 is stored as 0x32, which is 50:
    // hundredths.
    for (int pt : {2, 3, 4})
        EXPECT_EQ(depois.mid(12 + 4 * (pt - 1), 4), QByteArray("\x32\x00\x32\x00", 4)) << "landmark " << pt;
    EXPECT_EQ(depois.mid(12, 4), antes.mid(12, 4));
    // Only the three landmarks changed: the date and everything else are as they were.
    QByteArray semPontos = depois;
    // Puts the old twelve bytes of landmarks 2 to 4 back, from byte 16, so that any other
    // difference between the files makes the comparison fail.
    semPontos.replace(12 + 4, 12, antes.mid(12 + 4, 12));
    EXPECT_EQ(semPontos, antes);
}

TEST_F(FchTraEscolha, CtrlDelChangesNothingWhenTheWindowIsConsultOnly) {
    int32_t p = -1;
    const QString tc6 = GetArqTraExame(1, p) + ".TC6";
    QByteArray antes, depois;
    ASSERT_EQ(LerArqInteiro(tc6, antes), Leitura::Lida);
    // Set before the window is built, so the window is consult-only from its start. The key must
    // then neither unmark the landmark nor move on to the next one.
    FrmEditavel = 0;
    FchTra w;
    w.show();
    w.CbAna->SetListIndex(0);
    QTest::keyClick(&w, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(w.PontoAtual, 2);
    EXPECT_EQ(w.Estado().Tra.PtX[2], 2.0f);
    w.Ok_Click();
    ASSERT_EQ(LerArqInteiro(tc6, depois), Leitura::Lida);
    EXPECT_EQ(depois, antes);
}

TEST_F(FchTraEscolha, MarkingRibbonsAreRefusedAndPopUp) {
    FchTra w;
    w.show();
    QApplication::setActiveWindow(&w);
    MsgTeste::Registros().clear();
    w.BtMarcar[2]->click();
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0), QStringList(U("Marcar Linhas não está disponível no ") + NomeProduto));
    EXPECT_EQ(Fig(0), "2");
    // A refused ribbon must leave no trace: the button is up again, the focus is on the picture
    // and no editing mode has begun.
    EXPECT_FALSE(w.BtMarcar[2]->isChecked());
    EXPECT_EQ(w.focusWidget(), w.Pic);
    EXPECT_EQ(w.Estado().ModoEdicao, "");
    w.Ok_Click();
}

// "Traçado" and "Medidas" follow the selected analysis's code: an analysis listed without a
// code refuses them like no analysis at all.
TEST_F(FchTraAnalises, TracingLayersNeedAnAnalysisWithACode) {
    // Both analyses need the same marked landmarks, so both are listed and only the missing code
    // sets them apart.
    Definir("LAT", PontosSimples(2),
            {LinhaAna("Steiner", true, "STEINER", {1, 2}), LinhaAna("Sem codigo", false, "", {1, 2})});
    ExameMarcado(1, 1, {1, 2});
    FchTra w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(Itens(*w.CbAna), (QStringList{"Steiner", "Sem codigo"}));
    struct Caso {
        int indice;
        CheckBox* caixa;
        bool recusa;
    };
    for (const Caso& c : {Caso{1, w.CkTra, true}, Caso{1, w.CkCot, true}, Caso{0, w.CkTra, false},
                          Caso{0, w.CkCot, false}}) {
        SCOPED_TRACE(c.caixa->Name().toStdString() + " on analysis " + std::to_string(c.indice + 1));
        for (CheckBox* k : {w.CkTra, w.CkCot}) k->SetValue(0);
        w.CbAna->setFocus();
        // Home and then Down reach the analysis from wherever the previous case left the list.
        QTest::keyClick(w.CbAna, Qt::Key_Home);
        if (c.indice == 1) QTest::keyClick(w.CbAna, Qt::Key_Down);
        ASSERT_EQ(w.CbAna->ListIndex(), c.indice);
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK", "OK"});
        QTest::mouseClick(c.caixa, Qt::LeftButton, {}, QPoint(6, c.caixa->height() / 2));
        EXPECT_EQ(MsgTeste::Registros().size(), c.recusa ? 1u : 0u);
        EXPECT_EQ(c.caixa->Value(), c.recusa ? 0 : 1);
        // Measures bring the tracing with them: an accepted click on CkCot alone leaves CkTra at 1
        // too, and a refused one leaves both at 0.
        EXPECT_EQ(w.CkTra->Value(), c.recusa ? 0 : 1);
    }
    MsgTeste::Limpar();
    w.Ok_Click();
}

class FchTraSequencia : public FchTraDefs {};

TEST_F(FchTraSequencia, LandmarkOrderCheckNamesEachLandmarkATakenToolNeedsFirst) {
    QStringList pts = PontosSimples(100);
    // The list counts from 0, so entry 29 is landmark 30, whose tool needs 23, 24, 25 and 2, and
    // entry 39 is landmark 40, whose tool needs 3 and 11.
    pts[29] = LinhaPto("Gn", 3, "Gnatio", {23, 24, 25, 2});
    pts[39] = LinhaPto("Frk", 3, "Frk90", {3, 11});
    Definir("LAT", pts,
            {LinhaAna("Seq B", false, "SEQB", {2, 23, 24, 25, 30}), LinhaAna("Seq A", false, "SEQA", {2, 30, 23, 24, 25}),
             LinhaAna("Usp", false, "USP", {3, 95, 40}), LinhaAna("Steiner", false, "STEINER", {3, 95, 40})});
    // Every landmark is marked so that all four analyses are listed and the order check is the
    // only thing that differs between them.
    std::vector<int> todos;
    for (int i = 1; i <= 100; ++i) todos.push_back(i);
    ExameMarcado(1, 1, todos);
    struct Caso {
        int indice;
        QString titulo;
        int ponto;
        QString ferramenta;
        std::vector<int> faltam;
    };
    // Seq A takes 30 right after 2, so 23, 24 and 25 are each told; Seq B takes 30 last and is
    // accepted. Usp and Steiner both hold 3, 95 and 40 without 11, yet only Steiner is told: the
    // check also depends on which analysis it is.
    const Caso casos[] = {
        {1, "Seq A", 30, "Gnatio", {23, 24, 25}},
        {0, "Seq B", 30, "Gnatio", {}},
        {2, "Usp", 40, "Frk90", {}},
        {3, "Steiner", 40, "Frk90", {11}},
    };
    FchTra w;
    for (const Caso& c : casos) {
        MsgTeste::Registros().clear();
        w.CbAna->SetListIndex(c.indice);
        ASSERT_EQ(w.CbAna->Text(), c.titulo);
        // The count is asserted first so that the loop below never asks for a message that was not
        // shown. The messages follow the order in which the tool lists its landmarks.
        ASSERT_EQ(QtdMsgs(), c.faltam.size()) << c.titulo.toStdString();
        for (size_t i = 0; i < c.faltam.size(); ++i) {
            EXPECT_EQ(Fig(i), "3");
            EXPECT_EQ(Linhas(i), (QStringList{U("Sequência de Pontos da Análise [") + c.titulo + "] incorreta",
                                              "O Ponto [" + QString::number(c.ponto) + "] utiliza a ferramenta [" +
                                                  c.ferramenta + "] que depende do ponto [" +
                                                  QString::number(c.faltam[i]) + "]"}));
        }
    }
    w.Ok_Click();
}

}  // namespace
}  // namespace lumeno::teste
