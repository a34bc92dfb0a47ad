// Superimposition of two lateral exams: the registration transform and the comparison list of
// the tracing window.
#include <QFile>

#include "base/file_access.h"
#include "base/text.h"
#include "fixtures/read_failures.h"
#include "tests/tracing/fchtra_defs_fixture.h"
#include "tracing/files/exam_slots.h"

namespace lumeno::teste {
namespace {

// Turned coordinates carry float rounding, so they are compared within this distance; the case
// that must move nothing uses EXPECT_EQ instead.
constexpr float kTol = 1e-4f;

// The worked case: on screen N (2) at (10, 13) and Ba (13) at (2, 7); compared N at (11, 12)
// and Ba at (5, 4), so the compared tracing turns by cos 0.96, sin -0.28.
TracadoExame CmpExemplo() {
    // Both reference distances are 10, from offsets (6, 8) here and (8, 6) on screen, so the
    // worked case turns and moves without changing size. Landmarks 33 and 230 share one position,
    // so a loop that stops before the high indices shows up.
    TracadoExame c;
    c.PtX[2] = 11, c.PtY[2] = 12;
    c.PtX[13] = 5, c.PtY[13] = 4;
    c.PtX[33] = 12, c.PtY[33] = 9;
    c.PtX[230] = 12, c.PtY[230] = 9;
    c.NumLinhas = 1;
    c.NumPtsLinha[1] = 1;
    c.LinhaX[1][1] = 13, c.LinhaY[1][1] = 12;
    c.Estrut[13] = {8, 10, 1, 0};
    return c;
}

// Offsets from P' are turned and then added to P. Landmark 33 lies (1, -3) from (11, 12): x is 1 *
// 0.96 - (-3) * (-0.28) = 0.12 and y is 1 * (-0.28) + (-3) * 0.96 = -3.16, which gives (10.12,
// 9.84). Line points and template centres follow the same sum.
TEST(Sobreposicao, RegistrationTurnsAndMovesTheComparedTracingOntoTheScreen) {
    TracadoExame c = CmpExemplo();
    // The arguments are P and Q on screen, then P' and Q' of the compared tracing, which is
    // changed in place.
    SobreporExame(c, 10, 13, 2, 7, 11, 12, 5, 4);
    struct Esperado {
        const char* oque;
        float x, y, ex, ey;
    };
    const Esperado casos[] = {
        {"P' on P", c.PtX[2], c.PtY[2], 10, 13},
        {"Q' on the direction", c.PtX[13], c.PtY[13], 2, 7},
        {"landmark 33", c.PtX[33], c.PtY[33], 10.12f, 9.84f},
        {"landmark 230 too", c.PtX[230], c.PtY[230], 10.12f, 9.84f},
        {"line point", c.LinhaX[1][1], c.LinhaY[1][1], 11.92f, 12.44f},
        {"template 13 centre", c.Estrut[13].X, c.Estrut[13].Y, 6.56f, 11.92f},
        {"template 13 turn", c.Estrut[13].Cos, c.Estrut[13].Sen, 0.96f, 0.28f},
        {"unplaced template", c.Estrut[14].X, c.Estrut[14].Y, 0, 0},
    };
    for (const Esperado& e : casos) {
        EXPECT_NEAR(e.x, e.ex, kTol) << e.oque;
        EXPECT_NEAR(e.y, e.ey, kTol) << e.oque;
    }
    // The template's offset (1, 0) is drawn where the turned template puts it.
    const EstrutPosic& t = c.Estrut[13];
    // Y takes minus Sen, so a template's Sen is 0.28 where the points turn by -0.28. The compared
    // point (9, 10), which is the centre (8, 10) plus (1, 0), lands on the same (7.52, 11.64).
    EXPECT_NEAR(t.X + 1 * t.Cos, 7.52f, kTol);
    EXPECT_NEAR(t.Y - 1 * t.Sen, 11.64f, kTol);
}

TEST(Sobreposicao, DegenerateReferencesMoveNothingOrEverythingOntoTheAnchor) {
    TracadoExame igual = CmpExemplo();
    igual.PtX[13] = 11, igual.PtY[13] = 12;  // P' = Q'
    // Copied after P' = Q' is set, so the comparison shows just what the call changes. With no
    // direction between the two references there is no turn to find.
    const TracadoExame antes = igual;
    SobreporExame(igual, 10, 13, 2, 7, 11, 12, 11, 12);
    EXPECT_EQ(igual.PtX, antes.PtX);
    EXPECT_EQ(igual.LinhaY, antes.LinhaY);

    TracadoExame c = CmpExemplo();
    // A zero distance on screen shrinks the compared offsets to zero, so the checked points fall
    // on P.
    SobreporExame(c, 0, 0, 0, 0, 11, 12, 5, 4);  // P = Q = (0, 0) on screen
    for (float v : {c.PtX[33], c.PtY[33], c.LinhaX[1][1], c.LinhaY[1][1], c.Estrut[13].X, c.Estrut[13].Y})
        EXPECT_NEAR(v, 0.0f, kTol);

    // The same screen tracing as compared: every point stays.
    TracadoExame mesmo = CmpExemplo();
    SobreporExame(mesmo, 11, 12, 5, 4, 11, 12, 5, 4);
    EXPECT_NEAR(mesmo.PtX[33], 12, kTol);
    EXPECT_NEAR(mesmo.Estrut[13].Cos, 1, kTol);
}

TEST(Sobreposicao, RegistrationTableAndThePnPogCrossing) {
    struct Caso {
        const char* reg;
        bool ok;
        int p, q;
    };
    const Caso casos[] = {{"Ba-N CC", true, 97, 13}, {"Ba-N N", true, 2, 13}, {"Xi-Pm", true, 31, 46},
                          {"Ena-Enp", true, 34, 36}, {"Pn-Pog'", true, 0, 73}, {"Cancelar", false, 0, 0}};
    for (const Caso& c : casos) {
        // No row expects -1, so a call that answers true without filling p and q cannot pass.
        int p = -1, q = -1;
        EXPECT_EQ(PontosRegistro(U(c.reg), p, q), c.ok) << c.reg;
        if (c.ok) EXPECT_EQ(std::make_pair(p, q), std::make_pair(c.p, c.q)) << c.reg;
    }
    TracadoExame t;
    t.PtX[51] = 0, t.PtY[51] = 0, t.PtX[56] = 4, t.PtY[56] = 4;   // y = x
    t.PtX[65] = 0, t.PtY[65] = 4, t.PtX[73] = 4, t.PtY[73] = 0;   // y = 4 - x
    CalcPontoPnPog(t);
    EXPECT_NEAR(t.PtX[0], 2, kTol);
    EXPECT_NEAR(t.PtY[0], 2, kTol);
}

class FchTraComparacao : public FchTraDefs {
protected:
    // Exam 1 goes on screen and exam 2 is compared, with N and Ba placed as in the worked case, so
    // the window tests can expect the same numbers as the transform test.
    void SetUp() override {
        FchTraDefs::SetUp();
        QStringList pts = PontosSimples(100);
        Definir("LAT", pts, {LinhaAna("Steiner", true, "STEINER", {2, 13})});
        TracadoExame tela;
        tela.DataExame = DiaDeData(QDate(2026, 3, 10));
        tela.PtX[2] = 10, tela.PtY[2] = 13, tela.PtX[13] = 2, tela.PtY[13] = 7;
        Exame(1, 1, tela);
        TracadoExame cmp = CmpExemplo();
        cmp.DataExame = DiaDeData(QDate(2025, 3, 10));
        cmp.Estrut[13] = {};
        // Image-B references are put in the file so that a test can see them dropped from the copy
        // in memory.
        cmp.NumPtsRef = 2;
        cmp.RefX[1] = 3;
        Exame(1, 2, cmp);
    }
    QByteArray Bytes(int slot) {
        int32_t p = -1;
        QByteArray b;
        // Without this check two failed reads would both leave an empty array and pass as equal.
        EXPECT_EQ(LerArqInteiro(GetArqTraExame(slot, p) + ".TC6", b), Leitura::Lida);
        return b;
    }
};

// A compared exam whose tracing could not be read is said with its file and reason and not
// compared: no registration is asked and the choice goes back to "Nenhum".
TEST_F(FchTraComparacao, AnExamThatCouldNotBeReadIsNotCompared) {
    int32_t p = -1;
    const QString tc6 = GetArqTraExame(2, p) + ".TC6";
    FchTra w;
    w.show();
    w.CbAna->SetListIndex(0);
    ASSERT_TRUE(w.CbCmp->Enabled());
    for (const FalhaArq& f : FalhasArq()) {
        SCOPED_TRACE(f.nome);
        MsgTeste::Registros().clear();
        f.ligar(tc6.section('/', -1), 1);
        w.CbCmp->setCurrentIndex(2);
        // Qt sends activated for a user's choice and not for setCurrentIndex, so the test emits it
        // itself.
        emit w.CbCmp->activated(2);
        // True when the armed read did fail, or when the entry is not a read failure at all. It is
        // taken before Desligar.
        const bool falhou = ParadaTeste::LeituraFalhou() || !f.leitura;
        ParadaTeste::Desligar();
        EXPECT_TRUE(falhou) << "the read failed";
        // A registration question would have made a second message.
        ASSERT_EQ(QtdMsgs(), 1u) << Msgs();
        EXPECT_EQ(Linhas(0), QStringList({MsgErroVB(f.erro), tc6}));
        EXPECT_EQ(w.CbCmp->ListIndex(), 0);
    }
    w.Ok_Click();
}

TEST_F(FchTraComparacao, ChoosingAnExamAsksTheRegistrationAndWritesNothing) {
    // Taken before the window opens and compared after Ok_Click, so a write made while closing
    // would show as well.
    const QByteArray b1 = Bytes(1), b2 = Bytes(2);
    FchTra w;
    w.show();
    w.CbAna->SetListIndex(0);
    ASSERT_TRUE(w.CbCmp->Enabled());
    MsgTeste::Registros().clear();

    MsgTeste::Responder({"OK"});
    // Item 0 is "Nenhum" and item i is exam i, so one Down from 0 reaches exam 1.
    QTest::keyClick(w.CbCmp, Qt::Key_Down);  // "1ª Lateral": the exam on screen
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0), (QStringList{U("Este exame é o mesmo exame que você tem na tela"),
                                      U("Você não pode comparar este exame com ele próprio.")}));
    EXPECT_EQ(Fig(0), "2");
    EXPECT_EQ(w.CbCmp->ListIndex(), 0);

    MsgTeste::Registros().clear();
    MsgTeste::Responder({"Cancelar"});
    w.CbCmp->setCurrentIndex(2);
    emit w.CbCmp->activated(2);
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0), QStringList(U("Analisar Sobreposição conforme:")));
    EXPECT_EQ(Fig(0), "1");
    EXPECT_EQ(MsgTeste::Registros()[0].botoes,
              (QStringList{"Ba-N CC", "Ba-N N", "Xi-Pm", "Ena-Enp", "Pn-Pog'", "Cancelar"}));
    EXPECT_EQ(w.CbCmp->Text(), "Nenhum");

    for (int vez = 1; vez <= 2; ++vez) {
        MsgTeste::Registros().clear();  // the same question within a second would not be asked again
        MsgTeste::Responder({"Ba-N N"});
        w.CbCmp->setCurrentIndex(2);
        emit w.CbCmp->activated(2);
        EXPECT_EQ(w.CbCmp->ListIndex(), 2);
        EXPECT_EQ(w.RegistroCmp, "Ba-N N");
        EXPECT_NEAR(w.TraCmp.PtX[2], 10, kTol) << "choice " << vez;
        EXPECT_NEAR(w.TraCmp.PtX[33], 10.12f, kTol) << "choice " << vez << " starts from the file again";
        EXPECT_NEAR(w.TraCmp.PtY[33], 9.84f, kTol);
        EXPECT_EQ(w.TraCmp.NumPtsRef, 0) << "the compared exam's image-B references are dropped";
    }
    // The turn belongs to TraCmp; the tracing on screen keeps its own N.
    EXPECT_EQ(w.Estado().Tra.PtX[2], 10.0f);
    w.Ok_Click();
    EXPECT_EQ(Bytes(1), b1);
    EXPECT_EQ(Bytes(2), b2);
}

TEST_F(FchTraComparacao, AnAnalysisWithoutComparisonEndsIt) {
    // The flag after the name tells whether the analysis allows comparison: true for Steiner,
    // false for Simples. Moving from the first to the second has to drop the chosen exam and
    // disable the list.
    Definir("LAT", PontosSimples(100),
            {LinhaAna("Steiner", true, "STEINER", {2, 13}), LinhaAna("Simples", false, "SIMPLES", {2})});
    FchTra w;
    w.CbAna->SetListIndex(0);
    MsgTeste::Responder({"Ba-N N"});
    w.CbCmp->setCurrentIndex(2);
    emit w.CbCmp->activated(2);
    ASSERT_EQ(w.CbCmp->ListIndex(), 2);
    w.CbAna->SetListIndex(1);
    EXPECT_EQ(w.CbCmp->ListIndex(), 0);
    EXPECT_FALSE(w.CbCmp->Enabled());
    w.Ok_Click();
}

}  // namespace
}  // namespace lumeno::teste
