// The record window's chart button opens the bone-maturation and tooth-movement charts of
// the exam under the cursor; Esc closes them, and they write and hand back nothing.
#include "cephrecord/windows/FchCef1.h"
#include "cephrecord/windows/FchCef3.h"
#include "fchcef_fixture.h"
#include "platform/surface_recording.h"

namespace lumeno::teste {
namespace {

class GraficosDaFicha : public FchCefTeste {
protected:
    void SetUp() override {
        // The texts expected below, such as "2,0" and "15/03/2023", need these settings, made
        // after the base set-up so that it cannot replace them.
        FchCefTeste::SetUp();
        SetRegional(RegionalPtBr());
    }
    // A definition of that code word for the listed Steiner analysis.
    void Definicao(const QString& codigo, const QStringList& layout) {
        // The file is the Steiner one whatever the code word, so the record window opens the same
        // analysis and the code word decides which chart its button opens. It has to be written
        // before the window opens.
        QStringList l = {"Steiner", "Steiner", codigo, "VARS:  01", "LAYOUT:"};
        l << layout << "FINAL" << "XXXFINALXXX";
        GravarBytes(prog_ + "STEINER.CF0", GravarLinhasDef(l));
    }
    // Every file of the data folder with its bytes.
    QMap<QString, QByteArray> Dados() {
        // Comparing two of these maps shows a file added, removed or rewritten.
        QMap<QString, QByteArray> m;
        for (const QString& n : QDir(dados_).entryList(QDir::Files)) m[n] = Ler(dados_ + n);
        return m;
    }
    template <class W>
    void NoGrafico(std::function<void(W&)> acao) {
        // The chart is modal: the click that opens it returns only once it is closed, so the
        // action is queued beforehand, as a copy. With another window the assertion ends the
        // action, and the test's aberto stays 0.
        ModalTeste::Enfileirar([acao](QDialog& d) {
            auto* w = dynamic_cast<W*>(&d);
            ASSERT_NE(w, nullptr) << d.objectName().toStdString();
            acao(*w);
        });
    }
};

TEST_F(GraficosDaFicha, CrescimOpensTheMaturationChartOfTheExam) {
    ASSERT_TRUE(JanelaRegistrada("FchCef1"));
    QStringList layout = {Layout('T', {{3, "Estagios"}})};
    for (int k = 1; k <= 17; ++k)
        layout << Layout('V', {{3, QString("%1Evento %2").arg(k, 2, 10, QChar('0')).arg(k)}, {48, "@E"},
                               {52, QString("%1").arg(k, 2, 10, QChar('0'))}});
    Definicao("CRESCIM", layout);
    Abrir([&](FchCef& f) {
        ASSERT_TRUE(f.FrGraf->Visible());
        TabValoresExame& v = f.Est.ValoresExame;
        // Row 0 holds the dates as day numbers, 45000 being 15/03/2023, and the second index is
        // the exam from 0, so 1 is the "2º Exame".
        v[0][1] = 45000;
        f.TbData[1]->SetText("15/03/2023");
        // Five events reached and twelve not, so Estagio is 5 and PtEstagio one more, 6.
        for (int j = 1; j <= 17; ++j) v[j][1] = j <= 5 ? 1.0f : 0.0f;
        // The index is column x 20 + row, so 21 puts the cursor on exam column 1, the one the
        // chart is to take.
        f.LbCalc_Click(1 * 20 + 1);
        const auto antes = Dados();
        int aberto = 0;
        NoGrafico<FchCef1>([&](FchCef1& g) {
            ++aberto;
            EXPECT_TRUE(g.windowTitle().endsWith(" (00042-TESTE)")) << g.windowTitle().toStdString();
            EXPECT_EQ(g.ColExame, 1);
            EXPECT_EQ(g.Estagio, 5);
            EXPECT_EQ(g.PtEstagio, 6);
            EXPECT_EQ(g.TxtEstagio, "Evento 5");
            SurfaceGravacao rec(682, 481, 15);
            // The click redraws the picture into the recorder, a local object that has to be
            // unlinked before it is destroyed.
            g.SupPic = &rec;
            g.CkPto->click();
            g.SupPic = nullptr;
            QStringList textos;
            for (const OpGravada& o : rec.DoTipo(OpGravada::Texto)) textos << o.texto;
            EXPECT_TRUE(textos.contains(QString::fromUtf8("2º Exame Radiográfico: (15/03/2023)"))) << textos.join('|').toStdString();
            EXPECT_TRUE(textos.contains(QString::fromUtf8("Até 6 meses antes do máximo crescimento (SPURT)")));
            QTest::keyClick(&g, Qt::Key_Escape, Qt::ShiftModifier);
            EXPECT_TRUE(g.isVisible()) << "Shift+Esc does nothing";
            QTest::keyClick(&g, Qt::Key_Escape);
            EXPECT_FALSE(g.isVisible());
            EXPECT_EQ(g.result(), QDialog::Accepted);
        });
        f.Grafico->click();
        EXPECT_EQ(aberto, 1);
        EXPECT_EQ(Dados(), antes) << "the chart writes nothing";
        EXPECT_FALSE(f.Alterado());
        EXPECT_EQ(v[5][1], 1.0f);
        f.Ok->click();
    });
}

TEST_F(GraficosDaFicha, MovimentOpensTheToothMovementChartOfTheExam) {
    ASSERT_TRUE(JanelaRegistrada("FchCef3"));
    Definicao("MOVIMENT", {Layout('V', {{3, "Um"}, {48, "@E"}, {52, "01"}})});
    Abrir([&](FchCef& f) {
        ASSERT_TRUE(f.FrGraf->Visible());
        TabValoresExame& v = f.Est.ValoresExame;
        v[0][0] = 45000;
        // Zeros first, so that values 8 and 7 alone set the result: 2 in value 8 gives S(5) = 2,
        // and an empty value 7 leaves S(4) empty, which hides picture 13.
        for (int i = 1; i <= 99; ++i) v[i][0] = 0;
        v[8][0] = 2;
        v[7][0] = SemValor;
        const auto antes = Dados();
        int aberto = 0;
        NoGrafico<FchCef3>([&](FchCef3& g) {
            ++aberto;
            EXPECT_TRUE(g.windowTitle().startsWith(QString::fromUtf8("Análise de Movimentações - Valieri (00042-TESTE)")))
                << g.windowTitle().toStdString();
            EXPECT_EQ(g.PaPro[8]->Caption(), "2,0");
            EXPECT_EQ(g.PaPro[7]->Caption(), "");
            EXPECT_EQ(g.PaSol[5]->Caption(), "2,0");
            EXPECT_FALSE(g.PicSol[13]->Visible());
            // The other option is chosen before closing, to show that this too leaves the record
            // unchanged.
            g.OpExtr[0]->click();
            QTest::keyClick(&g, Qt::Key_Escape, Qt::ShiftModifier);
            EXPECT_TRUE(g.isVisible()) << "Shift+Esc does nothing";
            QTest::keyClick(&g, Qt::Key_Escape);
            EXPECT_FALSE(g.isVisible());
        });
        f.Grafico->click();
        EXPECT_EQ(aberto, 1);
        EXPECT_EQ(Dados(), antes);
        EXPECT_FALSE(f.Alterado());
        EXPECT_EQ(v[8][0], 2.0f);
        EXPECT_EQ(v[7][0], SemValor);
        f.Ok->click();
    });
}

}  // namespace
}  // namespace lumeno::teste
