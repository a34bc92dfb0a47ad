#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

#include "base/text.h"
#include "register/FchCad.h"
#include "register_fixture.h"
#include "shell/fchcnf.h"

namespace lumeno::teste {
namespace {

class FichaJanelaTeste : public RegistroTeste {
protected:
    void SetUp() override {
        RegistroTeste::SetUp();
        NomeUsuario = "USUARIO1";
        FrmEditavel = -1;
        auto p = Pac(2, 42, "BRUNO COSTA");
        p.campos = [](RegCad& r) {
            r.Sexo = 7;
            r.Situ = "em tratamento   ";
            r.Stt[0] = "ZZ";
            r.Emal = "a@b.c";
        };
        Montar({Pac(1, 10, "ANA LIMA"), p});
        RCadPac = 2;
        NrCadPac = 42;
        NomePac = "BRUNO COSTA";
    }
    void TearDown() override {
        RCadPac = 0;
        FrmEditavel = 0;
        RegistroTeste::TearDown();
    }
};

TEST_F(FichaJanelaTeste, LoadShowsRecordByTheRules) {
    FchCad f;
    EXPECT_EQ(f.Txt[1]->text(), "42");
    EXPECT_EQ(f.Txt[2]->text(), "BRUNO COSTA");
    EXPECT_EQ(f.Sexo->currentText(), "F");  // byte 7 past the list: the last item
    EXPECT_EQ(f.Situ->currentText(), "Em Tratamento");
    EXPECT_EQ(f.CbStt[1]->currentIndex(), 0);
    EXPECT_TRUE(f.lSem->isHidden());  // photo flag clear
    EXPECT_TRUE(f.CntPaTpTra->text().isEmpty());
    // Typed capitals go to lower case.
    f.Txt[47]->clear();
    QTest::keyClicks(f.Txt[47], "AbC");
    EXPECT_EQ(f.Txt[47]->text(), "abc");
    // Leaving the birth date updates the age.
    f.Txt[4]->setText("01/01/2000");
    QFocusEvent sai(QEvent::FocusOut);
    QApplication::sendEvent(f.Txt[4], &sai);
    EXPECT_FALSE(f.CntPaIdade->text().isEmpty());
    // A click loads the photo: none, so the words show.
    QTest::mouseClick(f.Foto, Qt::LeftButton);
    EXPECT_FALSE(f.lSem->isHidden());
}

TEST_F(FichaJanelaTeste, EscSavesAndLowerCaseStored) {
    FchCad f;
    f.Txt[47]->clear();
    QTest::keyClicks(f.Txt[47], "X@Y.Z");
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(RTrimBr(LerRegCad(2).Emal), "x@y.z");
    EXPECT_EQ(LerRegCad(2).User, "USUARIO1");
}

TEST_F(FichaJanelaTeste, ConsultOnlyDisablesAndWritesNothing) {
    FrmEditavel = 0;
    const QByteArray dat = Ler("ZUVID.DAT"), icd = Ler("ZUVID.ICD"), fre = Ler("ZUVID.FRE");
    FchCad f;
    EXPECT_FALSE(f.Txt[2]->isEnabled());
    EXPECT_FALSE(f.CbStt[8]->isEnabled());
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(Ler("ZUVID.DAT"), dat);
    EXPECT_EQ(Ler("ZUVID.ICD"), icd);
    EXPECT_EQ(Ler("ZUVID.FRE"), fre);
}

TEST_F(FichaJanelaTeste, DamagedNumberReplacedByAFreeOne) {
    GrvNrCdReg(2, 100000);
    FchCad f;
    EXPECT_GT(f.Txt[1]->text().toInt(), 0);
    EXPECT_LE(f.Txt[1]->text().toInt(), 99999);
    EXPECT_TRUE(f.Txt[2]->text().isEmpty());
}

TEST_F(FichaJanelaTeste, PrintoutPiecesAndLines) {
    FchCad f;
    struct Caso {
        int idx;
        int larg;
    };
    for (const Caso& c : {Caso{2, 40}, Caso{1, 7}, Caso{4, 12}, Caso{9, 17}, Caso{18, 4}})
        EXPECT_EQ(f.TxTex(c.idx).size(), c.larg) << c.idx;
    const QStringList l = f.LinhasImpressao();
    ASSERT_EQ(l.size(), 13);
    EXPECT_EQ(l[0], QString::fromUtf8("Nº do Cadastro: 42     Nome do Paciente: ") + AjustTam("BRUNO COSTA", 40));
}

TEST_F(FichaJanelaTeste, PrintQuestionAndPdf) {
    QTemporaryDir pdf;
    qputenv("LUMENO_PRINT_TO", pdf.path().toUtf8());
    FchCad f;
    MsgTeste::Responder({"Cancelar"});
    f.Im_Click();
    EXPECT_TRUE(QDir(pdf.path()).entryList(QDir::Files).isEmpty());
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas.value(0), "Imprimir Ficha de Cadastro");
    f.Txt[8]->setText("EDITADO");
    MsgTeste::Responder({"Configurar", "Impr.s/SAD"});
    f.Im_Click();
    const QStringList arqs = QDir(pdf.path()).entryList(QDir::Files);
    qunsetenv("LUMENO_PRINT_TO");
    ASSERT_EQ(arqs.size(), 1);
    QProcess p;
    p.start("pdftotext", {"-layout", pdf.path() + "/" + arqs[0], "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString txt = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* t : {"FICHA DE CADASTRO", "Pag: 1", "Nome: BRUNO COSTA", "Nº.Cad: 42", "EDITADO",
                          "Status1", "Sobrenome: ", "FICHA DE CONTROLE DE DOCUMENTAÇÃO"})
        EXPECT_TRUE(txt.contains(QString::fromUtf8(t))) << t;
}

}  // namespace
}  // namespace lumeno::teste
