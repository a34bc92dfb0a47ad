// The image record window reached as the user reaches it (the menu's FrmOpen, the record
// card's FrmOpenFicha), its export, its consult-only state under another workstation's
// lock, and the file helpers its swaps and its load rely on.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTest>

#include "base/globals.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/remembered_paths.h"
#include "base/text.h"
#include "fixtures/miniaturas.h"
#include "fixtures/file_bytes.h"
#include "fixtures/lock_helper_client.h"
#include "fixtures/package_chooser_clicks.h"
#include "images/windows/FchImg.h"
#include "kit/form_registry.h"
#include "kit/modal.h"
#include "patient12_fixture.h"
#include "register/data/patient_folders.h"
#include "register/data/patient_index.h"
#include "register/procedures/form_opening.h"
#include "register/windows/ImpExp.h"
#include "tools/world/image_world.h"

namespace lumeno::teste {
namespace {

// Lists files only, so subfolders never appear in the result, and a folder that does not exist
// gives an empty list. The explicit sort is case-sensitive, capitals first, which fixes the order
// the expected lists are written in: "D.JPG" comes before "b.jpg".
QStringList Nomes(const QString& pasta) {
    QStringList l = QDir(pasta).entryList(QDir::Files);
    l.sort();
    return l;
}

// Opens the image window on patient 12 with the globals a caller would have set. Tests that export
// send their packages to folders under fora_, apart from the patient's own images.
class FchImgAbrir : public PacienteDozeTeste {
protected:
    void SetUp() override {
        PacienteDozeTeste::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // checked here before going on.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(fora_.isValid());
        NomePac = "MARIA DA SILVA";
        OrdLista = IndNrCad;
        PosLista = 12;
        QDir().mkpath(DirRede);
    }
    void TearDown() override {
        ReiniciarPilhaForms();
        PacienteDozeTeste::TearDown();
    }
    // The chooser answers with a folder and a zip choice (or is cancelled).
    void Escolher(const QString& pasta, int zip) {
        // pasta and zip are captured by value because the handler runs later, when the chooser
        // opens, and Escolher has returned by then.
        ModalTeste::Enfileirar([pasta, zip](QDialog& d) {
            auto& dlg = static_cast<ImpExp&>(d);
            dlg.SetPasta(pasta);
            // Option 0 writes loose files, option 1 a single archive.
            dlg.OpZip[zip]->setChecked(true);
            dlg.Ok_Click();
        });
    }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir fora_;
};

TEST_F(FchImgAbrir, TheMenuAndTheRecordCardOpenTheWindow) {
    for (const bool ficha : {false, true}) {
        QString tipo, titulo;
        bool editavel = false;
        ModalTeste::Enfileirar([&](QDialog& d) {
            // The checked cast lets a wrong window be reported by its class name instead of being
            // used as an FchImg.
            auto* f = dynamic_cast<FchImg*>(&d);
            tipo = f ? "FchImg" : d.metaObject()->className();
            titulo = d.windowTitle();
            editavel = f && f->TxN[1]->isEnabled();
            if (f) f->Ok_Click();
        });
        if (ficha) {
            // The record card's route takes the editing state from its caller through FrmEditavel.
            // The menu's route is given nothing here and must still arrive at an editable window.
            FrmEditavel = -1;
            FrmOpenFicha("FchImg", "FchImg", nullptr);
        } else {
            EXPECT_EQ(FrmOpen("FchImg", "FchImg", nullptr), QDialog::Accepted);
        }
        EXPECT_EQ(tipo, "FchImg");
        EXPECT_TRUE(titulo.startsWith("Ficha de Imagens")) << titulo.toStdString();
        EXPECT_TRUE(editavel);
        // Records are 1900 bytes and are placed by patient number, so writing patient 12 makes the
        // file reach 12 * 1900 = 22800 bytes.
        EXPECT_EQ(Ler("ZUVID.IMG").size(), 12 * 1900) << "the record was written on closing";
    }
}

TEST_F(FchImgAbrir, AnotherWorkstationsLockMakesItConsultOnlyAndItChangesNothing) {
    // Images 23 and 27 are pictures 3 and 7 of group 2, since each group shows 20. They give the
    // swap and the drag below something real to move.
    GravarBytes(Arq(23, "JPG"), "j23");
    GravarBytes(Arq(27, "JPG"), "j27");
    GravarBytes(Arq(5, "JPG"), "j05");
    {
        FrmEditavel = -1;
        FchImg f;
        f.Ok_Click();  // a record to compare with
    }
    LockHelper outra;
    QString motivo;
    ASSERT_TRUE(outra.Iniciar(&motivo)) << motivo.toStdString();
    const int nr = NumeroDe(outra.Abrir("-", 1, DirRede + "ZUVID.LKD"));
    ASSERT_GT(nr, 0);
    // The helper stands in for the other workstation. It must hold number 12 before FrmOpen runs,
    // and it keeps the lock through all three rounds until it is told to quit.
    ASSERT_EQ(outra.Travar(nr, 12), "ok");
    const QByteArray antes = Ler("ZUVID.IMG");
    const QStringList arquivos = Nomes(pasta_);
    // OK, Esc and the close box.
    for (int modo = 0; modo < 3; ++modo) {
        // Starts false and turns true only inside the handler, so a window that never opened
        // cannot pass as a disabled one.
        bool desabilitadas = false;
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto& f = dynamic_cast<FchImg&>(d);
            desabilitadas = true;
            for (int k = 1; k <= 20; ++k)
                desabilitadas = desabilitadas && !f.TxN[k]->isEnabled() && !f.TxD[k]->isEnabled();
            // setText works on a disabled field too, so the screen now differs from the record and
            // closing must not save it.
            f.TxN[1]->setText("MUDADO");
            f.TrocGrupo(2);
            f.SwapImagens(23, 27, true);
            const QPoint de = f.Pic[3]->rect().center();
            QTest::mousePress(f.Pic[3], Qt::LeftButton, {}, de);
            // A pressed widget keeps receiving the mouse, so the centre of picture 7 is converted
            // from PicTab's coordinates to those of picture 3, where the drag began.
            const QPoint alvo = f.Pic[3]->mapFrom(f.PicTab, f.Pic[7]->geometry().center());
            // The move is built by hand with the left button among those held, which is what makes
            // it part of a drag.
            QMouseEvent mover(QEvent::MouseMove, QPointF(alvo), f.Pic[3]->mapToGlobal(QPointF(alvo)), Qt::NoButton,
                              Qt::LeftButton, {});
            QApplication::sendEvent(f.Pic[3], &mover);
            QTest::mouseRelease(f.Pic[3], Qt::LeftButton, {}, alvo);
            f.TrocGrupo(1);
            f.Ok->setFocus();
            QTest::keyClick(&f, Qt::Key_F3);
            QTest::keyClick(&f, Qt::Key_Delete);
            if (modo == 0) f.Ok->click();
            else if (modo == 1) QTest::keyClick(&f, Qt::Key_Escape);
            else f.close();
        });
        MsgTeste::Responder({"OK", "OK"});
        // All three ways out return Accepted, Esc and the close box included, so the result does
        // not tell whether anything was saved. The bytes and names compared below do.
        EXPECT_EQ(FrmOpen("FchImg", "FchImg", nullptr), QDialog::Accepted) << modo;
        EXPECT_TRUE(desabilitadas);
        EXPECT_EQ(Ler("ZUVID.IMG"), antes) << modo;
        EXPECT_EQ(Nomes(pasta_), arquivos) << modo;
        EXPECT_EQ(LerBytes(Arq(23, "JPG")), "j23");
    }
    outra.Comando("quit");
}

// "Exportar": one click on a folder of the chooser and OK writes the package into that folder.
TEST_F(FchImgAbrir, ExportGoesIntoTheFolderClicked) {
    GravarBytes(Arq(1, "JPG"), "j01");
    const QString fora = fora_.path() + "/";
    QDir().mkpath(fora + "ALVO");
    FrmEditavel = -1;
    FchImg f;
    ModalTeste::Enfileirar([fora](QDialog& d) {
        auto& dlg = static_cast<ImpExp&>(d);
        dlg.SetPasta(fora);
        // A single click must be enough to choose ALVO; if it only highlighted the folder, the
        // package would land in fora.
        ClicarNaPasta(dlg, "ALVO");
        QTest::mouseClick(dlg.OpZip[0], Qt::LeftButton);
        QTest::mouseClick(dlg.Ok, Qt::LeftButton);
    });
    f.Exportar_Click();
    // Nothing pending means the chooser really opened and used up the queued handler.
    EXPECT_EQ(ModalTeste::Pendentes(), 0);
    // The package does not carry the patient's number: image 1 leaves as 00000-01, together with a
    // label file and the record.
    EXPECT_EQ(Nomes(fora + "ALVO"), (QStringList{"00000-01.JPG", "DSKKV-01.LBL", "ZUVID.IMG"}));
    EXPECT_TRUE(Nomes(fora).isEmpty());
    f.Ok_Click();
}

TEST_F(FchImgAbrir, ExportCarriesTheNamesOnScreenAndCleansTheTarget) {
    GravarBytes(Arq(1, "JPG"), "j01");
    // Image 2 is a BMP with two companion files, of which the export carries the LA6 and leaves
    // the LAU behind.
    GravarBytes(Arq(2, "BMP"), "b02");
    GravarBytes(Arq(2, "LA6"), "s02");
    GravarBytes(Arq(2, "LAU"), "u02");
    const QString alvo = fora_.path() + "/X/";
    // Remains of an earlier package, which a new export must clear so that image 5 does not seem
    // to belong to this patient. NOTAS.TXT is not part of a package and has to survive.
    GravarBytes(alvo + "00000-05.JPG", "velho");
    GravarBytes(alvo + "00000-05.LAU", "velho");
    GravarBytes(alvo + "NOTAS.TXT", "notas");
    FrmEditavel = -1;
    FchImg f;
    // Typed but not saved: the export must take it from the screen.
    f.TxN[1]->setText("Na tela");
    // Refused: nothing.
    ModalTeste::Enfileirar([](QDialog& d) { static_cast<ImpExp&>(d).Ca_Click(); });
    f.Exportar_Click();
    EXPECT_EQ(Nomes(alvo), (QStringList{"00000-05.JPG", "00000-05.LAU", "NOTAS.TXT"}));
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& dlg = static_cast<ImpExp&>(d);
        // Exportar_Click sets up the chooser through these globals, so they are checked while it
        // is open.
        EXPECT_EQ(ParmStr[0], "Exportar Todas as Imagens do Paciente");
        EXPECT_EQ(ParmStr[3], "Grv");
        EXPECT_EQ(ParmLng[2], 0);
        dlg.SetPasta(alvo);
        dlg.OpZip[0]->setChecked(true);
        dlg.Ok_Click();
    });
    f.Exportar_Click();
    EXPECT_EQ(Nomes(alvo), (QStringList{"00000-01.JPG", "00000-02.BMP", "00000-02.LA6", "DSKKV-01.LBL", "NOTAS.TXT",
                                        "ZUVID.IMG"}));
    const QByteArray img = LerBytes(alvo + "ZUVID.IMG");
    // The package holds one record alone, unlike the stored file, where patient 12 sits after
    // eleven others.
    ASSERT_EQ(img.size(), 1900);
    // Names are padded with spaces to 15 characters: 7 of text and 8 spaces.
    EXPECT_EQ(img.left(15), QByteArray("Na tela        "));
    EXPECT_FALSE(QDir(DirProg + "EXPORT").exists());
    QString lembrada;
    int16_t escolha = -1;
    LerImpExpCnf(lembrada, escolha);
    // The folder and the zip choice are remembered for the next time. AddBarraDir evens out the
    // final slash before the comparison.
    EXPECT_EQ(AddBarraDir(lembrada), alvo);
    EXPECT_EQ(escolha, 0);
    // Zipped: one archive named for the patient.
    const QString alvoZip = fora_.path() + "/Z/";
    QDir().mkpath(alvoZip);
    Escolher(alvoZip, 1);
    f.Exportar_Click();
    EXPECT_EQ(Nomes(alvoZip), QStringList{"KV-IMG MARIA DA SILVA.ZIP"});
    f.Ok_Click();
}

TEST_F(FchImgAbrir, ConsultOnlyExportTakesTheStoredRecord) {
    FrmEditavel = 0;
    const QString alvo = fora_.path() + "/C/";
    QDir().mkpath(alvo);
    FchImg f;
    // The same typing as in the editable case, but with FrmEditavel at 0 it must not reach the
    // package, which carries "Frente 1" instead.
    f.TxN[1]->setText("Na tela");
    Escolher(alvo, 0);
    f.Exportar_Click();
    const QByteArray img = LerBytes(alvo + "ZUVID.IMG");
    ASSERT_EQ(img.size(), 1900);
    EXPECT_EQ(img.left(15), QByteArray("Frente 1       "));
    f.Ok_Click();
}

// A part that cannot be copied whole (the disk full under the staging folder) is told by the
// name that failed and packaged nowhere: the target keeps what it held, no staging is left.
TEST_F(FchImgAbrir, AFailedCopyStopsTheExportWithNothingPackaged) {
    struct Caso {
        int64_t limite;
        const char* arquivo;
    };
    // 1000 bytes cannot hold the 1900-byte record, so ZUVID.IMG fails. 3000 lets the record
    // through but not the 5000-byte image, so the failure moves to 00000-01.JPG.
    const Caso casos[] = {{1000, "ZUVID.IMG"}, {3000, "00000-01.JPG"}};
    GravarBytes(Arq(1, "JPG"), QByteArray(5000, 'j'));
    FrmEditavel = 0;
    const QString alvo = fora_.path() + "/F/";
    GravarBytes(alvo + "00000-05.JPG", "velho");
    // The staging folders of this test alone.
    const QByteArray tmpAntes = qgetenv("TMPDIR");
    const QString tmp = fora_.path() + "/TMP";
    QDir().mkpath(tmp);
    // Qt takes its temporary folder from TMPDIR, so staging lands in a folder that nothing else
    // uses and the check that it ends up empty is reliable.
    qputenv("TMPDIR", QFile::encodeName(tmp));
    for (const Caso& c : casos) {
        for (int zip : {0, 1}) {
            SCOPED_TRACE(std::string(c.arquivo) + (zip ? " zipped" : " loose"));
            MsgTeste::Limpar();
            MsgTeste::Responder({});
            FchImg f;
            Escolher(alvo, zip);
            {
                // The limit lasts only for this block; it is lifted before the checks and before
                // Ok_Click.
                LimiteEscrita cheio(c.limite);
                f.Exportar_Click();
            }
            // Must be fatal, because the next lines read the first message.
            ASSERT_EQ(MsgTeste::Registros().size(), 1u);
            EXPECT_EQ(Linhas(0), QStringList{U("Não foi possível gravar [") + c.arquivo + "]."});
            EXPECT_EQ(MsgTeste::Registros()[0].fig, "2");
            // The old image is still there, so the target may be cleaned only once every part has
            // been staged whole.
            EXPECT_EQ(Nomes(alvo), QStringList{"00000-05.JPG"});
            EXPECT_EQ(LerBytes(alvo + "00000-05.JPG"), "velho");
            EXPECT_TRUE(QDir(tmp).isEmpty());
            f.Ok_Click();
        }
    }
    // A null value means TMPDIR was not set at all, which is different from set but empty, so it
    // is removed rather than written back.
    if (tmpAntes.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", tmpAntes);
}

TEST_F(FchImgAbrir, TheSamplePatientShowsAHundredImages) {
    std::vector<mundo::PacienteMundo> pacs;
    for (int s = 1; s <= 12; ++s) pacs.push_back(Pac(s, s, "OUTRO"));
    ASSERT_TRUE(mundo::MontarMundoImagens(dir_, pacs, 1));
    RCadPac = 5;  // the world's patient with every image number taken
    FrmEditavel = 0;
    FchImg f;
    EXPECT_EQ(f.TitGrupo.value(1), "Radiografias");
    // Five groups of 20 cover images 1 to 100; picture k of group g is image 20 * (g - 1) + k.
    for (int g = 1; g <= 5; ++g) {
        f.TrocGrupo(g);
        f.VerTodos_Click();
        // The pictures are examined only after the thumbnails are confirmed to have arrived;
        // asking earlier could find slots not yet filled.
        ASSERT_TRUE(MiniaturasChegaram(f));
        for (int k = 1; k <= 20; ++k) EXPECT_TRUE(f.Pic[k]->TemFigura()) << g << " " << k;
    }
    // The loop ends with group 5 on screen, so slot 20 is image 80 + 20 = 100.
    EXPECT_EQ(f.TxN[20]->Text(), "Imagem 100");
    f.Ok_Click();
}

// --- The resolver's helpers the window relies on ---------------------------------------------

TEST(FchImgArquivos, TheCheckedRenameTellsAndNeverReplaces) {
    QTemporaryDir tmp;
    const QString d = tmp.path() + "/";
    GravarBytes(d + "A.JPG", "a");
    GravarBytes(d + "b.jpg", "b");
    EXPECT_FALSE(RenomearArqVerificado(d + "A.JPG", d + "B.JPG")) << "b.jpg is in the way, whatever its case";
    EXPECT_FALSE(RenomearArqVerificado(d + "FALTA.JPG", d + "C.JPG"));
    // The count starts here: the next rename succeeds and the one after it fails.
    RenomearTeste::FalharNa(2);
    // The source is found whatever its case, since the file on disk is A.JPG.
    EXPECT_TRUE(RenomearArqVerificado(d + "a.jpg", d + "C.JPG"));
    EXPECT_FALSE(RenomearArqVerificado(d + "C.JPG", d + "D.JPG")) << "the second one fails";
    EXPECT_TRUE(RenomearArqVerificado(d + "C.JPG", d + "D.JPG")) << "the hook fires once";
    EXPECT_EQ(Nomes(d), (QStringList{"D.JPG", "b.jpg"}));
}

TEST(FchImgArquivos, ASharedListingAnswersLikeTheFolder) {
    QTemporaryDir tmp;
    const QString d = tmp.path() + "/";
    GravarBytes(d + "00012-01.jpg", "x");
    GravarBytes(d + "00012-02.JPG", "x");
    const QString fora = d + "SUB/";
    GravarBytes(fora + "y.bmp", "y");
    // Covers an extension in the other case each way, a file that does not exist, and one in a
    // subfolder that the listing of d has to answer for as well.
    const QStringList casos = {"00012-01.JPG", "00012-02.jpg", "00012-03.JPG", "SUB/Y.BMP"};
    QStringList sem, com;
    for (const QString& c : casos) sem << CaminhoReal(d + c);
    {
        // CaminhoReal is called exactly as before; the listing works just by being alive, and it
        // ends with this block.
        const ListagemPasta l(d);
        for (const QString& c : casos) com << CaminhoReal(d + c);
    }
    EXPECT_EQ(com, sem);
    // The answer carries the spelling found on disk, not the one asked for.
    EXPECT_EQ(sem.value(0), d + "00012-01.jpg");
    EXPECT_EQ(sem.value(3), d + "SUB/y.bmp");
}

TEST(FchImgArquivos, TheRealMessageWindowTellsTheButtonPosition) {
    // Clears scripted answers so that the real message window opens and the handler below can
    // press its button.
    MsgTeste::Limpar();
    ModalTeste::Limpar();
    ModalTeste::Enfileirar([](QDialog& d) {
        const auto botoes = d.findChildren<QPushButton*>();
        for (QPushButton* b : botoes)
            if (b->isVisible() && b->text().remove('&') == "TODAS") {
                b->click();
                return;
            }
        // If no button matches, the window is still closed; otherwise the modal call would never
        // return.
        d.reject();
    });
    // The message repeats the label in both cases, so the answer has to come from the button
    // pressed and not from the text.
    MsgLin[1] = "Excluir a imagem TODAS ou todas.";
    // The first label contains a comma. If labels were joined and split again at commas, TODAS
    // would be counted third; positions start at 1, so it must be 2.
    MsgBotoes("4", 1, {"A,B", "TODAS", "Cancelar"});
    EXPECT_EQ(RespostaBotao, 2);
    EXPECT_EQ(Resposta, "TODAS");
    ModalTeste::Limpar();
}

}  // namespace
}  // namespace lumeno::teste
