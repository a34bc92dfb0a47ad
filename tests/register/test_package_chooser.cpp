/*
 * Drives the ImpExp window and the folder check DireOkPasta without a user. A window test fills
 * the ParmStr, ParmInt and ParmLng globals through Parametros, builds the window, acts on it by
 * calls, clicks or keys, and reads the answer from the same globals, so they must be filled again
 * before the next window. Message windows are answered from replies queued in MsgTeste, or by a
 * function put in with SetMsgJanela. The fixture points the program and data folders at a
 * temporary tree and puts the old values back.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "base/globals.h"
#include "base/cursor.h"
#include "base/hooks.h"
#include "base/msg.h"
#include "base/text.h"
#include "base/words.h"
#include "fixtures/package_chooser_clicks.h"
#include "kit/modal.h"
#include "register/procedures/export_package.h"
#include "register/windows/ImpExp.h"

using namespace lumeno;
using lumeno::teste::ClicarNaPasta;
using lumeno::teste::LinhaDaPasta;

namespace {

// Writes a one-byte file, making its parent folders first. A failed ASSERT_TRUE leaves just this
// function; the calling test goes on.
void Gravar(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

class Chooser : public ::testing::Test {
protected:
    void SetUp() override {
        // The canonical path keeps links in the temporary path from upsetting comparisons with the
        // paths the program answers; the trailing slash lets names be appended directly.
        raiz_ = QFileInfo(tmp_.path()).canonicalFilePath() + "/";
        // TearDown reads these back by index, so the order here and there must stay the same.
        antigos_ = {DirProg, DirDados, NomeProduto};
        DirProg = raiz_ + "PROG/";
        DirDados = raiz_ + "DADOS/";
        NomeProduto = "Lumeno";
        QDir().mkpath(DirProg + "SUB");
        QDir().mkpath(DirDados + "TREE1");
        MsgTeste::Limpar();
        MsgTeste::Responder({});
    }
    void TearDown() override {
        DirProg = antigos_[0];
        DirDados = antigos_[1];
        NomeProduto = antigos_[2];
        MsgTeste::Limpar();
    }
    // Fills the slots ImpExp works with: folder, zip choice, help topic, mode and file pattern.
    // Mode Ler imports and Grv exports. Slot 0 comes back as OK or Cancelar, slot 1 as the folder,
    // slot 2 as the file and ParmInt[1] as 1 for an archive. ParmStr[2] is not cleared here and
    // keeps what an earlier window left.
    void Parametros(const char* modo, const QString& pasta, int16_t zip = 0) {
        ParmStr[0] = "Importar todos os Dados de um Paciente";
        ParmStr[1] = pasta;
        ParmInt[1] = zip;
        ParmLng[2] = 0;
        ParmStr[3] = modo;
        ParmStr[4] = "KV-CAD*.ZIP";
    }
    QStringList Itens(QListWidget* l) {
        QStringList r;
        for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
        return r;
    }
    QTemporaryDir tmp_;
    QString raiz_;
    std::array<QString, 3> antigos_;
};

const char* kLinha1 = "Você não pode exportar dados de um paciente para a";

}  // namespace

TEST_F(Chooser, FoldersThatMayNotHoldAPackage) {
    // DADOS2 shares the first letters of DADOS, and dados differs by case alone. Both must pass,
    // so the check has to compare whole folder names and mind the case.
    QDir().mkpath(raiz_ + "DADOS2");
    QDir().mkpath(raiz_ + "dados");
    // The link leads to the data folder. It is refused under the real path in DirDados, so the
    // check has to look through links.
    QFile::link(raiz_ + "DADOS", raiz_ + "ATALHO");
    PastaPacote est;
    struct Caso {
        QString pasta;
        QStringList linhas;  // empty: accepted
    };
    // A folder inside the data folder is refused like the data folder itself, while one inside the
    // program folder (PROG/SUB/) is accepted.
    const std::vector<Caso> casos = {
        {DirProg, {U(kLinha1), "pasta do Lumeno [" + DirProg + "]."}},
        {DirDados, {U(kLinha1), "pasta de dados do Lumeno [" + DirDados + "]."}},
        {DirDados + "TREE1/", {U(kLinha1), "pasta de dados do Lumeno [" + DirDados + "]."}},
        {raiz_ + "ATALHO/", {U(kLinha1), "pasta de dados do Lumeno [" + DirDados + "]."}},
        {"/etc/", {U(kLinha1), "pasta do Windows nem para uma pasta que esteja dentro dela."}},
        {"/usr/share/", {U(kLinha1), "pasta do Windows nem para uma pasta que esteja dentro dela."}},
        {"/", {"Você não pode exportar dados de um paciente", U("para a pasta que é raiz do Windows [/].")}},
        {est.Caminho(), {U(kLinha1), U("pasta temporária do Lumeno [") + est.Caminho() + "]."}},
        {DirProg + "SUB/", {}},
        {raiz_ + "DADOS2/", {}},
        {raiz_ + "dados/", {}},
    };
    for (const Caso& c : casos) {
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        EXPECT_EQ(DireOkPasta(c.pasta), c.linhas.isEmpty()) << c.pasta.toStdString();
        if (c.linhas.isEmpty()) {
            EXPECT_TRUE(MsgTeste::Registros().empty()) << c.pasta.toStdString();
        } else {
            ASSERT_EQ(MsgTeste::Registros().size(), 1u) << c.pasta.toStdString();
            EXPECT_EQ(MsgTeste::Registros()[0].linhas, c.linhas) << c.pasta.toStdString();
        }
    }
}

TEST_F(Chooser, ImportModeTellsArchivesFromLabels) {
    const QString p = raiz_ + "PACOTES/";
    Gravar(p + "KV-CAD ANA.ZIP");
    Gravar(p + "DSKKV-01.LBL");
    Gravar(p + "KV-IMG ANA.ZIP");
    Parametros("Ler", p);
    ImpExp dlg;
    EXPECT_EQ(dlg.Pasta(), p);
    // KV-IMG ANA.ZIP does not fit the pattern KV-CAD*.ZIP and stays out; the label is listed
    // although it does not fit either.
    EXPECT_EQ(Itens(dlg.File), (QStringList{"DSKKV-01.LBL", "KV-CAD ANA.ZIP"}));
    EXPECT_TRUE(dlg.FrAnp->isHidden());
    EXPECT_TRUE(dlg.FrNova->isHidden());
    EXPECT_FALSE(dlg.FrVer5->isHidden()) << "the label is selected first";

    dlg.File->setCurrentRow(1);
    EXPECT_TRUE(dlg.FrVer5->isHidden());
    dlg.Ok_Click();
    EXPECT_EQ(ParmStr[0], "OK");
    EXPECT_EQ(ParmStr[1], p);
    EXPECT_EQ(ParmStr[2], "KV-CAD ANA.ZIP");
    // Parametros passed 0, so the 1 comes from the chosen archive; the label further down gives 0.
    EXPECT_EQ(ParmInt[1], 1);

    Parametros("Ler", p);
    ImpExp dlg2;
    dlg2.File->setCurrentRow(0);
    dlg2.Ok_Click();
    EXPECT_EQ(ParmStr[2], "DSKKV-01.LBL");
    EXPECT_EQ(ParmInt[1], 0);
}

TEST_F(Chooser, AnOlderPackageWithoutLabelShowsWhatItHolds) {
    struct Caso {
        QStringList arqs;
        bool cad, img, tra;
    };
    // ZUVID.DAT ticks CkCad5. In the names starting with 00000-, digits after the dash (01, 99)
    // tick CkImg5 and a letter (A, Z) ticks CkTra5, so .JPG alone does not decide.
    const std::vector<Caso> casos = {
        {{"ZUVID.DAT", "00000-01.JPG", "00000-A.DAN"}, true, true, true},
        {{"00000-99.JPG"}, false, true, false},
        {{"00000-Z.JPG"}, false, false, true},
        {{"OUTRO.TXT"}, false, false, false},
    };
    int i = 0;
    for (const Caso& c : casos) {
        const QString p = raiz_ + QStringLiteral("V5_%1/").arg(i++);
        for (const QString& a : c.arqs) Gravar(p + a);
        Parametros("Ler", p);
        // A mark that an accepted OK overwrites; finding it unchanged later proves that Ok_Click
        // refused.
        ParmStr[0] = "?";
        ImpExp dlg;
        EXPECT_TRUE(Itens(dlg.File).isEmpty());
        EXPECT_FALSE(dlg.FrVer5->isHidden());
        EXPECT_EQ(dlg.CkCad5->isChecked(), c.cad) << p.toStdString();
        EXPECT_EQ(dlg.CkImg5->isChecked(), c.img) << p.toStdString();
        EXPECT_EQ(dlg.CkTra5->isChecked(), c.tra) << p.toStdString();
        EXPECT_FALSE(dlg.CkCad5->isEnabled());
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK"});
        dlg.Ok_Click();
        // With CkImg5 or CkTra5 ticked the folder itself is the package, so OK answers with no
        // file name and zip 0. A folder with nothing ticked is refused with one message.
        if (c.img || c.tra) {
            EXPECT_EQ(ParmStr[0], "OK");
            EXPECT_EQ(ParmStr[2], "");
            EXPECT_EQ(ParmInt[1], 0);
        } else {
            EXPECT_EQ(ParmStr[0], "?") << "the window stays open";
            ASSERT_EQ(MsgTeste::Registros().size(), 1u);
            EXPECT_EQ(MsgTeste::Registros()[0].linhas, QStringList{U("Você precisa selecionar um arquivo para Importar")});
        }
    }
}

TEST_F(Chooser, ExportModeOffersTheZipChoiceAndRefusesTheDataFolder) {
    Parametros("Grv", raiz_, 1);
    ImpExp dlg;
    EXPECT_FALSE(dlg.FrAnp->isHidden());
    EXPECT_FALSE(dlg.FrNova->isHidden());
    EXPECT_TRUE(dlg.FrVer5->isHidden());
    EXPECT_TRUE(dlg.OpZip[1]->isChecked());
    EXPECT_FALSE(dlg.File->isEnabled());
    // DirDados is refused with one message and the window stays usable: the same dlg then accepts
    // PROG/SUB and answers it with a trailing slash added.
    dlg.SetPasta(DirDados);
    MsgTeste::Responder({"OK"});
    ParmStr[0] = "?";
    dlg.Ok_Click();
    EXPECT_EQ(ParmStr[0], "?");
    EXPECT_EQ(MsgTeste::Registros().size(), 1u);
    dlg.SetPasta(DirProg + "SUB");
    dlg.OpZip[0]->setChecked(true);
    dlg.Ok_Click();
    EXPECT_EQ(ParmStr[0], "OK");
    EXPECT_EQ(ParmStr[1], DirProg + "SUB/");
    EXPECT_EQ(ParmInt[1], 0);
}

TEST_F(Chooser, EscapeCancelsAndGivesBackTheStartFolder) {
    Parametros("Ler", DirProg + "SUB/");
    ImpExp dlg;
    // Moves away first, so that the start folder answered on Escape can be told from the current
    // one.
    dlg.SetPasta(raiz_);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(ParmStr[0], "Cancelar");
    EXPECT_EQ(ParmStr[1], DirProg + "SUB/");
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

TEST_F(Chooser, EscAndF1ActWhateverTheModifiersHeld) {
    for (const Qt::KeyboardModifiers mods :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
          Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier)}) {
        SCOPED_TRACE(mods.toInt());
        Parametros("Ler", DirProg + "SUB/");
        ParmLng[2] = 4321;
        ImpExp dlg;
        dlg.SetPasta(raiz_);
        const int antes = AjudaFormChamadas().chamadas;
        QTest::keyClick(&dlg, Qt::Key_F1, mods);
        EXPECT_EQ(AjudaFormChamadas().chamadas, antes + 1);
        EXPECT_EQ(AjudaFormChamadas().topico, 4321);
        EXPECT_EQ(dlg.result(), 0);
        QTest::keyClick(&dlg, Qt::Key_Escape, mods);
        // QDialog::Rejected is 0, as is the result before the window closes, so this text is what
        // shows that Escape was taken.
        EXPECT_EQ(ParmStr[0], "Cancelar");
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
}

TEST_F(Chooser, AMissingStartFolderOpensOnTheProgramFolder) {
    Parametros("Ler", raiz_ + "NAO/EXISTE/");
    ImpExp dlg;
    EXPECT_EQ(dlg.Pasta(), DirProg);
    Parametros("Ler", "Q:/PACOTE/");  // an unmapped drive letter
    MsgTeste::Responder({"OK"});
    ImpExp dlg2;
    EXPECT_EQ(dlg2.Pasta(), DirProg);
    // One message for both windows: the missing folder falls back to DirProg silently, while the
    // absent drive is reported.
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas[0], U("O Drive  [Q:]  não está disponível no momento."));
}

TEST_F(Chooser, ANewFolderIsCheckedThenCreatedAndEntered) {
    Parametros("Grv", DirProg + "SUB/");
    ImpExp dlg;
    // The input row is answered through the message window seam.
    MsgJanelaFn antes = MsgJanela();
    QStringList entradas = {"NOVA", "A/B", "..", "NOVA"};
    std::vector<QStringList> vistas;
    // Stands in for the message windows while installed: it keeps the rows shown (MsgLin counts
    // from 1), types the next name when the buttons begin with Criar, and presses OK otherwise.
    SetMsgJanela([&](QString&, int16_t n, QString& botoes, int32_t) {
        QStringList l;
        for (int i = 1; i <= n; ++i) l << MsgLin[i];
        vistas.push_back(l);
        if (botoes.startsWith("Criar")) {
            MsgEd[1] = entradas.takeFirst();
            Resposta = "Criar";
        } else {
            Resposta = "OK";
        }
    });
    dlg.NovaPasta_Click();
    EXPECT_EQ(dlg.Pasta(), DirProg + "SUB/NOVA/");
    EXPECT_TRUE(QFileInfo(DirProg + "SUB/NOVA").isDir());
    // The two clicks take A/B and then .. from the list. Each must show the name prompt and at
    // least one more window, hence more than antesQtd + 1, and leave the folder as it was.
    for (int i = 0; i < 2; ++i) {
        const size_t antesQtd = vistas.size();
        dlg.NovaPasta_Click();
        EXPECT_GT(vistas.size(), antesQtd + 1) << "the name check told why";
        EXPECT_EQ(dlg.Pasta(), DirProg + "SUB/NOVA/");
    }
    EXPECT_FALSE(QFileInfo::exists(DirProg + "SUB/NOVA/A"));
    EXPECT_EQ(vistas[0], QStringList{"Digite o Nome da nova Pasta**20"});
    // The function refers to entradas and vistas, locals of this test, so it must not stay
    // installed after they are gone.
    SetMsgJanela(antes);
}

// A click or an arrow key on a folder highlights it: its files are listed, the first selected,
// the older-package frame follows; the list stays open on its folder. OK answers the highlighted
// folder, in both modes.
TEST_F(Chooser, TheHighlightedFolderIsListedAndAnswered) {
    const QString p = raiz_ + "PACOTES/";
    Gravar(p + "KV-CAD RAIZ.ZIP");
    Gravar(p + "SUB/KV-CAD TESTE.ZIP");
    Gravar(p + "V5/ZUVID.DAT");
    for (const char* modo : {"Ler", "Grv"}) {
        SCOPED_TRACE(modo);
        const bool ler = QString(modo) == "Ler";
        Parametros(modo, p);
        ParmStr[0] = "?";
        ImpExp dlg;
        dlg.show();
        EXPECT_EQ(dlg.Pasta(), p);
        EXPECT_EQ(Itens(dlg.File), QStringList{"KV-CAD RAIZ.ZIP"});

        ClicarNaPasta(dlg, "SUB");
        EXPECT_EQ(dlg.Pasta(), p + "SUB/");
        EXPECT_EQ(Itens(dlg.File), QStringList{"KV-CAD TESTE.ZIP"});
        EXPECT_EQ(dlg.File->currentRow(), 0);
        EXPECT_NE(LinhaDaPasta(dlg, "V5"), nullptr) << "a click does not move into the folder";

        // The click left the list as it was, so V5 is the row just below SUB. It holds ZUVID.DAT
        // alone, neither archive nor label, so the file list is empty and the frame shows in Ler
        // but not in Grv.
        QTest::keyClick(dlg.CbDir, Qt::Key_Down);
        EXPECT_EQ(dlg.Pasta(), p + "V5/");
        EXPECT_TRUE(Itens(dlg.File).isEmpty());
        EXPECT_EQ(dlg.FrVer5->isHidden(), !ler);
        EXPECT_EQ(dlg.CkCad5->isChecked(), ler) << "the frame shows what V5 holds";
        QTest::keyClick(dlg.CbDir, Qt::Key_Up);
        EXPECT_EQ(dlg.Pasta(), p + "SUB/");
        EXPECT_TRUE(dlg.FrVer5->isHidden()) << "an archive is selected";

        QTest::mouseClick(dlg.Ok, Qt::LeftButton);
        EXPECT_EQ(ParmStr[0], "OK");
        EXPECT_EQ(ParmStr[1], p + "SUB/");
        EXPECT_EQ(ParmStr[2], "KV-CAD TESTE.ZIP");
        // In Ler the 1 comes from the selected archive; in Grv it is the zip choice, which
        // Parametros left at 0.
        EXPECT_EQ(ParmInt[1], ler ? 1 : 0);
    }
}

// A double click opens the folder: the list shows its subfolders, itself highlighted; the rows
// above lead back to each folder on its way.
TEST_F(Chooser, ADoubleClickOpensTheFolder) {
    const QString p = raiz_ + "PACOTES/";
    Gravar(p + "SUB/INTERNA/x");
    Gravar(p + "SUB/KV-CAD TESTE.ZIP");
    Parametros("Ler", p);
    ImpExp dlg;
    dlg.show();
    ClicarNaPasta(dlg, "SUB", true);
    EXPECT_EQ(dlg.Pasta(), p + "SUB/");
    EXPECT_NE(LinhaDaPasta(dlg, "INTERNA"), nullptr);
    EXPECT_EQ(dlg.CbDir->currentItem(), LinhaDaPasta(dlg, "SUB"));
    EXPECT_EQ(Itens(dlg.File), QStringList{"KV-CAD TESTE.ZIP"});
    // One click on the parent row highlights it but keeps INTERNA listed; the double click below
    // opens PACOTES, and INTERNA, two levels down, leaves the list.
    ClicarNaPasta(dlg, "PACOTES");
    EXPECT_EQ(dlg.Pasta(), p);
    EXPECT_NE(LinhaDaPasta(dlg, "INTERNA"), nullptr);
    ClicarNaPasta(dlg, "PACOTES", true);
    EXPECT_EQ(LinhaDaPasta(dlg, "INTERNA"), nullptr);
    EXPECT_NE(LinhaDaPasta(dlg, "SUB"), nullptr);
    EXPECT_EQ(dlg.Pasta(), p);
}

// The folder refused is the highlighted one, not the one the list stands in.
TEST_F(Chooser, TheHighlightedFolderIsTheOneRefused) {
    Gravar(DirDados + "KV-CAD X.ZIP");
    for (const char* modo : {"Ler", "Grv"}) {
        SCOPED_TRACE(modo);
        Parametros(modo, raiz_);
        ImpExp dlg;
        dlg.show();
        ClicarNaPasta(dlg, "DADOS");
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK"});
        ParmStr[0] = "?";
        QTest::mouseClick(dlg.Ok, Qt::LeftButton);
        EXPECT_EQ(ParmStr[0], "?");
        EXPECT_TRUE(dlg.isVisible());
        ASSERT_EQ(MsgTeste::Registros().size(), 1u);
        EXPECT_EQ(MsgTeste::Registros()[0].linhas.value(1), "pasta de dados do Lumeno [" + DirDados + "].");
    }
}

// "Criar Nova Pasta" makes the folder inside the highlighted one and opens it.
TEST_F(Chooser, ANewFolderIsMadeInTheHighlightedFolder) {
    QDir().mkpath(raiz_ + "ALVO");
    Parametros("Grv", raiz_);
    ImpExp dlg;
    dlg.show();
    ClicarNaPasta(dlg, "ALVO");
    MsgJanelaFn antes = MsgJanela();
    // Gives the same name and button to whatever window opens, without looking at its buttons; it
    // is taken out before OK is clicked.
    SetMsgJanela([](QString&, int16_t, QString&, int32_t) {
        MsgEd[1] = "NOVA";
        Resposta = "Criar";
    });
    QTest::mouseClick(dlg.NovaPasta, Qt::LeftButton);
    SetMsgJanela(antes);
    EXPECT_TRUE(QFileInfo(raiz_ + "ALVO/NOVA").isDir());
    // The list stands in raiz_; a NOVA here would mean that the highlight was ignored.
    EXPECT_FALSE(QFileInfo::exists(raiz_ + "NOVA"));
    EXPECT_EQ(dlg.Pasta(), raiz_ + "ALVO/NOVA/");
    QTest::mouseClick(dlg.Ok, Qt::LeftButton);
    EXPECT_EQ(ParmStr[0], "OK");
    EXPECT_EQ(ParmStr[1], raiz_ + "ALVO/NOVA/");
}

// The window's standard set-up and the keys it shares: the standard buttons with their hot keys
// and colours, Ctrl+K the calculator, Shift held for the Enter navigation backwards; the default
// pointer while it shows, the hourglass after it closes until the program waits again.
TEST_F(Chooser, StandardSetUpKeysAndPointers) {
    MontBtnPadrao(ListaBtnPadrao(0));
    Parametros("Ler", raiz_);
    ImpExp dlg;
    EXPECT_TRUE(dlg.KeyPreview);
    EXPECT_EQ(dlg.FontName(), "Courier New");
    EXPECT_EQ(dlg.FontSize(), 9);
    EXPECT_FALSE(dlg.FontBold());
    EXPECT_EQ(dlg.Ok->Caption(), "&OK");
    EXPECT_EQ(dlg.Ca->Caption(), "&Cancelar");
    EXPECT_EQ(dlg.Aj->Caption(), "A&juda");
    EXPECT_EQ(dlg.Ok->ForeColor(), CorCodBtnPadrao("Ok"));
    EXPECT_EQ(dlg.Ca->ForeColor(), CorCodBtnPadrao("Can"));
    EXPECT_EQ(dlg.Aj->ForeColor(), CorCodBtnPadrao("Aju"));
    EXPECT_TRUE(dlg.NovaPasta->Caption().contains('&')) << "every button has its hot key";

    QString calculadora;
    // Queued before Ctrl+K because a modal window holds up keyClick until it closes: the function
    // notes the window's name and rejects it. Pendentes at 0 confirms that it was used.
    ModalTeste::Enfileirar([&](QDialog& c) {
        calculadora = c.objectName();
        c.reject();
    });
    QTest::keyClick(&dlg, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(calculadora, "UtlCal");
    EXPECT_EQ(ModalTeste::Pendentes(), 0);
    QTest::keyClick(&dlg, Qt::Key_A, Qt::ShiftModifier);
    EXPECT_NE(EnterVolta, 0);
    QTest::keyClick(&dlg, Qt::Key_A);
    EXPECT_EQ(EnterVolta, 0);

    // The hourglass is set first so that show has an override cursor to remove. Escape brings it
    // back, and it goes once processEvents lets the event loop run.
    CursorAmpulheta();
    dlg.show();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QCoreApplication::processEvents();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
