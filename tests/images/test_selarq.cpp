/*
 * Drives the file dialog SelArq with keys, clicks and list choices, and checks what it hands back:
 * the pressed caption in the global Resposta and the chosen path in the caller's EstadoSelArq. The
 * text helpers behind it are tested first, without a window. Com builds the dialog and runs a
 * check on it directly, whereas SelArq::Ler and the logo button of CnfPrn open it modally, so
 * there the check must be queued in ModalTeste before the call. The last tests follow a chosen
 * logo up to the PRINTER.BMP it is stored in.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include "base/globals.h"
#include "base/msg.h"
#include "base/regional.h"
#include "base/text.h"
#include "fixtures/file_bytes.h"
#include "fixtures/tga_files.h"
#include "images/windows/SelArq.h"
#include "kit/modal.h"
#include "platform/pictures/picbuf.h"
#include "report/windows/CnfPrn.h"
#include "tests/images/images_fixture.h"

namespace lumeno::teste {
namespace {

// --- Path split and type list -----------------------------------------------------------------

TEST(SelArqTextos, PathSplitReadsRootAndDriveLetters) {
    struct Caso {
        const char* path;
        const char* drive;
        const char* pasta;
        const char* nome;
    };
    // A drive letter comes back in upper case and its folder keeps the leading slash ("/IMG"),
    // while a folder under the root loses it ("img"). A path with neither root nor drive letter
    // gives three empty parts, so even the name in "A.JPG" is dropped.
    const Caso casos[] = {
        {"/img/a.jpg", "/", "img", "a.jpg"}, {"/a.jpg", "/", "", "a.jpg"},   {"/", "/", "", ""},
        {"/img/sub/", "/", "img/sub", ""},   {"c:/IMG/A.JPG", "C:", "/IMG", "A.JPG"},
        {"C:A.JPG", "C:", "", "A.JPG"},      {"C:/", "C:", "", ""},          {"A.JPG", "", "", ""},
        {"img/a.jpg", "", "", ""},           {"", "", "", ""},
    };
    for (const Caso& c : casos) {
        const PartesPathSel p = SepararPathSel(c.path);
        EXPECT_EQ(p.Drive, c.drive) << c.path;
        EXPECT_EQ(p.Pasta, c.pasta) << c.path;
        EXPECT_EQ(p.Nome, c.nome) << c.path;
    }
    // This joins what SepararPathSel took apart, putting back the slash that the root's folder
    // lost. An empty drive gives an empty path, not a relative one.
    EXPECT_EQ(PastaDeDrive("/", "img/sub"), "/img/sub");
    EXPECT_EQ(PastaDeDrive("/", ""), "/");
    EXPECT_EQ(PastaDeDrive("", "x"), "");
}

TEST(SelArqTextos, TypeListGetsTheAllEntryAndItsExtensions) {
    // Two types give three entries: the added one joins their patterns with a semicolon.
    const std::vector<TipoArqSel> t = MontarTiposSel("JPEG (*.JPG), Windows (*.BMP)");
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].Texto, "JPEG (*.JPG)");
    EXPECT_EQ(t[1].Texto, "Windows (*.BMP)");
    EXPECT_EQ(t[2].Texto, "Todos (*.JPG;*.BMP)");
    EXPECT_EQ(t[2].Padrao, "*.JPG;*.BMP");
    // An entry without "(" has no pattern; a missing ")" runs to the end.
    const std::vector<TipoArqSel> u = MontarTiposSel(" Sem , Aberto (*.TXT ");
    EXPECT_EQ(u[0].Padrao, "");
    EXPECT_EQ(u[1].Texto, "Aberto (*.TXT");
    EXPECT_EQ(u[1].Padrao, "*.TXT");
    EXPECT_TRUE(MontarTiposSel("").empty());
    // Past 20 entries the list is cut.
    QStringList muitos;
    for (int i = 1; i <= 25; ++i) muitos << QString("T%1 (*.A%1)").arg(i);
    const std::vector<TipoArqSel> m = MontarTiposSel(muitos.join(','));
    ASSERT_EQ(m.size(), 21u);
    EXPECT_EQ(m[19].Texto, "T20 (*.A20)");
    EXPECT_TRUE(m[20].Padrao.endsWith(";*.A20"));
    struct Ext {
        const char* padrao;
        const char* ext;
    };
    // The extension comes from the first pattern alone, without its asterisk; a pattern with no
    // dot comes back as it is.
    for (const Ext& e : {Ext{"*.JPG", ".JPG"}, Ext{"*.JPG;*.BMP", ".JPG"}, Ext{"*", "*"}, Ext{"", ""}})
        EXPECT_EQ(ExtDoPadrao(e.padrao), e.ext) << e.padrao;
}

// --- The dialog -----------------------------------------------------------------------------------

class SelArqTeste : public ImagensTeste {
protected:
    void SetUp() override {
        ImagensTeste::SetUp();
        ModalTeste::Limpar();
        ModalTeste::FecharSemAcao(true);
        // The date and time captions checked further down, such as "14/04/2026", are written in
        // this regional format.
        SetRegional(RegionalPtBr());
        d_ = dados_ + "IMG/";
        QDir().mkpath(d_ + "SUB");
        // Resposta is global; without this, a test expecting no answer could see the one left by
        // an earlier test.
        Resposta.clear();
    }
    void TearDown() override {
        ModalTeste::FecharSemAcao(false);
        ModalTeste::Limpar();
        // Done here and not only in the drive test, so that drive B: does not outlive a test that
        // stops halfway.
        qunsetenv("LUMENO_DRIVE_B");
        ImagensTeste::TearDown();
    }
    // The extension in caminho decides the file format. A failed ASSERT leaves only this helper,
    // and the calling test goes on.
    void Foto(const QString& caminho, int w = 64, int h = 48) const {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        ASSERT_TRUE(img.save(caminho));
    }
    // The dialog open on estado, shown, its check run, then closed if still open.
    void Com(EstadoSelArq& estado, const std::function<void(SelArq&)>& acao) {
        // show() returns at once, unlike a modal run, so acao works on the open dialog right here.
        // An ASSERT that fails inside acao ends only the lambda; the checks after Com still run.
        SelArq s(estado);
        s.show();
        // Lets the pending show and focus events be handled before acao looks at the dialog or
        // types into it.
        QCoreApplication::processEvents();
        acao(s);
    }
    static EstadoSelArq Grv(const QString& arq, const QString& bot = "Gravar") {
        // The values are matched to the fields by position, so a change in the order of
        // EstadoSelArq's fields must be followed here.
        return {"GRV", "Gravar Imagem", arq, "JPEG (*.JPG), Windows (*.BMP)", 0, bot, true};
    }
    static void Digitar(SelArq& s, const QString& texto) {
        s.TxArq->SetFocus();
        // Selecting everything first makes the keys replace the name already in the box instead of
        // adding to it.
        s.TxArq->selectAll();
        QTest::keyClicks(s.TxArq, texto);
    }
    QString d_;
};

TEST_F(SelArqTeste, SaveModeStartsOnTheFileAndAnswersTheTypedName) {
    Foto(d_ + "00012-05.jpg");
    EstadoSelArq e = Grv(d_ + "00012-05.jpg");
    Com(e, [&](SelArq& s) {
        EXPECT_EQ(s.DirePath(), d_.chopped(1));
        EXPECT_EQ(s.CbMsk->ListIndex(), 0);
        EXPECT_EQ(s.CbMsk->List(2), "Todos (*.JPG;*.BMP)");
        EXPECT_EQ(s.TxArq->Text(), "00012-05.jpg");
        EXPECT_EQ(s.TxArq->selectedText(), "00012-05.jpg");
        EXPECT_EQ(s.FileSelecionado(), "00012-05.jpg");
        // Typed without Digitar on purpose: the keys replace the old name only because the dialog
        // opens with it selected.
        QTest::keyClicks(s.TxArq, "ABC");
        QTest::keyClick(s.TxArq, Qt::Key_Return);
        EXPECT_FALSE(s.isVisible());
    });
    EXPECT_EQ(Resposta, "Gravar");
    // "ABC" was typed without an extension, so it takes the one of the chosen type, here .JPG, and
    // the folder shown in the dialog.
    EXPECT_EQ(e.Arquivo, d_ + "ABC.JPG");
}

TEST_F(SelArqTeste, ChoosingATypeChangesTheNamesExtension) {
    EstadoSelArq e = Grv(d_ + "A.JPG");
    e.MskLst = "JPEG (*.JPG), Windows (*.BMP), Targa (*.TGA), Windows Dib (*.DIB), Paintbrush (*.PCX), "
               "Tagged (*.TIF), Portable Network Graphics (*.PNG), OLYMPUS Annotation Format (*.OAF)";
    Com(e, [&](SelArq& s) {
        EXPECT_EQ(s.TxArq->Text(), "A.JPG");
        // Only the extension follows the type; the name before the dot stays.
        s.CbMsk->SetListIndex(1);
        EXPECT_EQ(s.TxArq->Text(), "A.BMP");
        s.CbMsk->SetListIndex(s.CbMsk->ListCount() - 1);
        EXPECT_EQ(s.TxArq->Text(), "A.OAF");
    });
    // From the program folder: no name, the first type.
    EstadoSelArq p = Grv(DirProg);
    Com(p, [&](SelArq& s) {
        EXPECT_EQ(s.TxArq->Text(), "");
        EXPECT_EQ(s.CbMsk->ListIndex(), 0);
        EXPECT_EQ(s.DirePath(), DirProg.chopped(1));
    });
}

TEST_F(SelArqTeste, ReadModeRefusesAMissingOrEmptyFile) {
    // The file exists but holds no bytes, and the dialog answers it with the same message as a
    // missing one.
    GravarBytes(d_ + "vazio.jpg", "");
    EstadoSelArq e{"LER", "Ler", d_, "JPEG (*.JPG)", 0, "Ler", true};
    MsgTeste::Responder({"OK"});
    Com(e, [&](SelArq& s) {
        EXPECT_EQ(s.CbMsk->Text(), "Todos (*.JPG)");
        Digitar(s, "vazio.jpg");
        QTest::keyClick(s.TxArq, Qt::Key_Return);
        // A refusal leaves the dialog open, so another name can be typed.
        EXPECT_TRUE(s.isVisible());
    });
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    EXPECT_EQ(MsgTeste::Registros()[0].linhas, QStringList{U("O Arquivo [") + d_ + U("vazio.jpg] não existe.")});
    EXPECT_EQ(MsgTeste::Registros()[0].fig, "2");
}

TEST_F(SelArqTeste, EnterOnAFolderMovesTheListsAndAnEmptyNameAnswersNothing) {
    EstadoSelArq e = Grv(d_);
    Com(e, [&](SelArq& s) {
        // The closing slash marks the text as a folder: Return moves the lists there instead of
        // answering.
        Digitar(s, d_ + "SUB/");
        QTest::keyClick(s.TxArq, Qt::Key_Return);
        EXPECT_TRUE(s.isVisible());
        EXPECT_EQ(s.DirePath(), d_ + "SUB");
        // An extension with nothing before it counts as an empty name, so Return neither closes
        // the dialog nor sets Resposta.
        Digitar(s, ".JPG");
        QTest::keyClick(s.TxArq, Qt::Key_Return);
        EXPECT_TRUE(s.isVisible());
        EXPECT_EQ(Resposta, "");
        // Esc: cancelled, the start path kept.
        QTest::keyClick(s.TxArq, Qt::Key_Escape);
        EXPECT_FALSE(s.isVisible());
    });
    EXPECT_EQ(Resposta, "Cancelar");
    // The lists had moved to SUB by then, yet the caller's path is untouched: moving between
    // folders does not change it without an answer.
    EXPECT_EQ(e.Arquivo, d_);
}

TEST_F(SelArqTeste, AnswerButtonsFromTheCallersList) {
    struct Caso {
        const char* bot;
        int32_t ajuda;
        const char* resposta;
    };
    // The answer is the caption without its "&", and an empty caption list still gives one button,
    // "OK".
    for (const Caso& c : {Caso{"&Gravar", 0, "Gravar"}, Caso{"", 0, "OK"}, Caso{"Um,Dois,Tres", 7, "Um"}}) {
        EstadoSelArq e = Grv(d_ + "x.jpg", c.bot);
        e.Hlp = c.ajuda;
        Com(e, [&](SelArq& s) {
            // The help button shows only when the caller gives a help number other than 0.
            EXPECT_EQ(s.Aj->isHidden(), c.ajuda == 0) << c.bot;
            s.Ok[1]->click();
        });
        EXPECT_EQ(Resposta, c.resposta) << c.bot;
    }
    // Three captions 330 twips apart; the frame 660 higher and as much taller.
    EstadoSelArq um = Grv(d_, "Um"), tres = Grv(d_ + "x.jpg", "Um,Dois,Tres");
    // Kept outside the lambda because each Com call destroys its dialog, and the two layouts are
    // compared across calls.
    double topo1 = 0, alt1 = 0;
    Com(um, [&](SelArq& s) {
        topo1 = s.FrBot->Top();
        alt1 = s.FrBot->Height();
    });
    Com(tres, [&](SelArq& s) {
        // Captions count from 1 in Ok, so three of them give a size of 4 and the first button is
        // Ok[1].
        ASSERT_EQ(s.Ok.size(), 4u);
        EXPECT_EQ(s.Ok[2]->Top() - s.Ok[1]->Top(), 330);
        EXPECT_EQ(s.Ok[3]->Top() - s.Ok[2]->Top(), 330);
        EXPECT_EQ(s.Ok[3]->Caption().remove('&'), "Tres");
        // Two more captions at 330 twips each make 660. The top rises by as much as the height
        // grows, so the lower edge of the frame stays in place.
        EXPECT_EQ(topo1 - s.FrBot->Top(), 660);
        EXPECT_EQ(s.FrBot->Height() - alt1, 660);
        s.Ok[2]->click();
    });
    EXPECT_EQ(Resposta.toStdString(), "Dois");
    // Past eight captions the list is cut.
    EstadoSelArq nove = Grv(d_ + "x.jpg", "1,2,3,4,5,6,7,8,9");
    Com(nove, [&](SelArq& s) {
        // Eight captions plus the unused index 0 make 9; the ninth caption is dropped.
        EXPECT_EQ(s.Ok.size(), 9u);
        EXPECT_EQ(s.Ok[8]->Caption().remove('&'), "8");
        // The tallest frame possible must still lie wholly inside the dialog.
        EXPECT_TRUE(s.rect().contains(QRect(s.FrBot->pos(), s.FrBot->size())));
    });
}

TEST_F(SelArqTeste, ReadModeGivesThePicturesSizeAndTheFileDate) {
    Foto(d_ + "foto.jpg", 640, 480);
    GravarBytes(d_ + "x.TXT", "texto");
    const QDateTime quando(QDate(2026, 4, 14), QTime(9, 5));
    QFile f(d_ + "foto.jpg");
    // setFileTime works only on an open file. The fixed time makes the date and hour captions
    // predictable.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(quando, QFileDevice::FileModificationTime));
    f.close();
    // Starting at -1 shows that Ler really wrote all three values.
    int32_t w = -1, h = -1, dep = -1;
    // Queued before the call, since Ler does not return until the dialog has been closed.
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& s = dynamic_cast<SelArq&>(d);
        EXPECT_EQ(s.FileSelecionado(), "foto.jpg");
        EXPECT_EQ(s.CntPaData->Caption(), "14/04/2026");
        EXPECT_EQ(s.CntPaHora->Caption(), "09:05 hs.");
        EXPECT_TRUE(s.PicBuf->HasImage());
        s.Ok[1]->click();
    });
    QString arq = d_ + "foto.jpg";
    SelArq::Ler("Ler", arq, "JPEG (*.JPG)", 0, "Ler", true, w, h, dep);
    EXPECT_EQ(Resposta, "Ler");
    EXPECT_EQ(arq, d_ + "foto.jpg");
    EXPECT_EQ(std::tuple(w, h, dep), std::tuple(640, 480, 24));
    // Not a picture's extension: no size, the depth kept.
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& s = dynamic_cast<SelArq&>(d);
        Digitar(s, "x.TXT");
        s.Ok[1]->click();
    });
    // The variables still hold 640, 480 and 24 from the first call. Width and height going to 0
    // while the depth stays 24 shows that only the first two are written for such a file.
    SelArq::Ler("Ler", arq, "Textos (*.TXT)", 0, "Ler", true, w, h, dep);
    EXPECT_EQ(arq, d_ + "x.TXT");
    EXPECT_EQ(std::tuple(w, h, dep), std::tuple(0, 0, 24));
}

TEST_F(SelArqTeste, AMissingStartFolderShowsTheProgramFolder) {
    // The first start names a missing folder and the second is no path at all; both fall back to
    // DirProg. The third is an existing folder without a closing slash, so SUB is taken as a file
    // name and the dialog opens on IMG.
    for (const QString& inicio : {d_ + "NAO/EXISTE/a.jpg", QString("qualquer coisa"), dados_ + "IMG/SUB"}) {
        EstadoSelArq e = Grv(inicio);
        Com(e, [&](SelArq& s) {
            const QString esperado = inicio.endsWith("SUB") ? d_.chopped(1) : DirProg.chopped(1);
            EXPECT_EQ(s.DirePath(), esperado) << inicio.toStdString();
        });
    }
}

TEST_F(SelArqTeste, DrivesAreTheRootAndTheDriveLettersAndALostOneIsTold) {
    const QString pastaB = dados_ + "DISCO_B";
    QDir().mkpath(pastaB);
    // The variable makes the folder stand as drive B:, and it must be set before the dialog builds
    // its drive list.
    qputenv("LUMENO_DRIVE_B", pastaB.toUtf8());
    EstadoSelArq e = Grv(d_);
    // The order matters: "Cancelar" answers the offer to try again, then "OK" closes the notice
    // that the drive is not ready.
    MsgTeste::Responder({"Cancelar", "OK"});
    Com(e, [&](SelArq& s) {
        QStringList drives;
        for (int i = 0; i < s.Driv->ListCount(); ++i) drives << s.Driv->List(i);
        EXPECT_TRUE(drives.contains("/"));
        EXPECT_TRUE(drives.contains("B:"));
        EXPECT_EQ(s.Driv->Text(), "/");
        // The disk taken away before the drive is chosen.
        qunsetenv("LUMENO_DRIVE_B");
        s.Driv->SetListIndex(static_cast<int>(drives.indexOf("B:")));
        s.Driv_Change();
        // After the failure both the folder and the drive box are back where they were, so the
        // dialog never stays on a drive it cannot read.
        EXPECT_EQ(s.DirePath(), d_.chopped(1));
        EXPECT_EQ(s.Driv->Text(), "/");
    });
    ASSERT_EQ(MsgTeste::Registros().size(), 2u);
    EXPECT_EQ(MsgTeste::Registros()[0].botoes, (QStringList{"Repetir", "Cancelar"}));
    EXPECT_EQ(MsgTeste::Registros()[1].linhas, QStringList{U("O Drive B: não está pronto.")});
    EXPECT_EQ(MsgTeste::Registros()[1].fig, "2");
}

TEST_F(SelArqTeste, FoldersAndFilesFollowClicks) {
    Foto(d_ + "SUB/b.bmp");
    Foto(d_ + "SUB/a.jpg");
    GravarBytes(d_ + "SUB/c.txt", "x");
    EstadoSelArq e = Grv(d_);
    Com(e, [&](SelArq& s) {
        int sub = -1;
        // The row is found by the full path kept in its user data, not by its caption or position.
        for (int i = 0; i < s.Dire->ListCount(); ++i)
            if (s.Dire->item(i)->data(Qt::UserRole).toString() == d_ + "SUB") sub = i;
        ASSERT_GE(sub, 0);
        s.Dire_Click(sub);
        EXPECT_EQ(s.DireSelecionada(), d_ + "SUB");
        EXPECT_EQ(s.File->ListCount(), 1);  // the JPEG entry's pattern
        // Entering a folder puts its first listed file in the name box.
        EXPECT_EQ(s.TxArq->Text(), "a.jpg");
        s.CbMsk->SetListIndex(2);
        EXPECT_EQ(s.File->ListCount(), 2);
        EXPECT_EQ(s.File->List(1), "b.bmp");
        s.File->SetListIndex(1);
        EXPECT_EQ(s.TxArq->Text(), "b.bmp");
        EXPECT_TRUE(s.PicBuf->HasImage());
        s.TxArq->SetFocus();
        s.CkImg->click();  // preview off; the name box left with a plain name
        EXPECT_FALSE(s.PicBuf->HasImage());
        // The plain name in the box must not be taken for a folder, which would move the lists
        // away from SUB.
        EXPECT_EQ(s.DireSelecionada(), d_ + "SUB");
        s.Ok[1]->click();
    });
    EXPECT_EQ(e.Arquivo.toStdString(), (d_ + "SUB/b.bmp").toStdString());
}

// --- The logo choice of the page configuration -----------------------------------------------

TEST_F(SelArqTeste, LogoChoiceReadsThroughTheDialog) {
    DirRede = dados_ + "REDE/";
    QDir().mkpath(DirRede);
    FrmEditavel = -1;
    // With this hook empty the logo button opens the real dialog, which the queued actions below
    // rely on.
    EscolherArqLogo = nullptr;
    Foto(d_ + "logo.png", 90, 30);
    EstadoSelArq visto;
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& s = dynamic_cast<SelArq&>(d);
        // Copied out because the dialog is gone by the time its state is checked.
        visto = s.Estado();
        // The dialog starts in DirDados, so the full path is typed to reach a file in another
        // folder.
        Digitar(s, d_ + "logo.png");
        s.Ok[1]->click();
    });
    {
        CnfPrn f;
        f.BtmCnfPrn3->click();
        EXPECT_TRUE(f.Logo->HasImage());
        ModalTeste::Enfileirar([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
        f.BtmCnfPrn3->click();  // cancelled: the logo stays
        EXPECT_TRUE(f.Logo->HasImage());
    }
    EXPECT_EQ(visto.Modo, "LER");
    EXPECT_EQ(visto.Titulo, "Escolher Logotipo");
    EXPECT_EQ(visto.Arquivo, DirDados);
    EXPECT_EQ(TirarCar(visto.Bot, "&"), "Ler");
    EXPECT_TRUE(visto.Imagem);
    for (const char* tipo : {"*.JPG", "*.BMP", "*.PNG"}) EXPECT_TRUE(visto.MskLst.contains(tipo)) << tipo;
    for (const char* tipo : {"*.PCX", "*.FIF", "*.OAF"}) EXPECT_FALSE(visto.MskLst.contains(tipo)) << tipo;
    // The chosen PNG ends up under the fixed name PRINTER.BMP, still at its own 90 x 30 pixels.
    QImage lida(DirDados + "PRINTER.BMP");
    EXPECT_EQ(lida.size(), QSize(90, 30));
}

// A TGA whose header asks for more than the file holds (Qt's reader would read past its end
// for many seconds and give a picture of nothing) shows no preview and no size, and chosen
// as the logo is told as damaged and leaves PRINTER.BMP as it was; a valid one is previewed
// and becomes the logo.
TEST_F(SelArqTeste, TgaFilesThroughThePreviewAndTheLogoChoice) {
    DirRede = dados_ + "REDE/";
    QDir().mkpath(DirRede);
    FrmEditavel = -1;
    EscolherArqLogo = nullptr;
    QImage velho(7, 5, QImage::Format_RGB32);
    velho.fill(Qt::blue);
    for (const CasoTga& c : CasosTga()) {
        SCOPED_TRACE(c.nome);
        const QString arq = d_ + c.nome;
        GravarBytes(arq, c.bytes);
        // An empty size in the case table marks a file that must not be readable.
        const bool legivel = !c.tamanho.isEmpty();
        // The file dialog opened on the file, its preview on.
        bool previa = !legivel;
        // previa starts as the opposite of the expected value, so the check after the call fails
        // if this action never runs.
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto& s = dynamic_cast<SelArq&>(d);
            EXPECT_EQ(s.FileSelecionado(), c.nome);
            previa = s.PicBuf->HasImage();
            s.Ok[1]->click();
        });
        QString escolhido = arq;
        int32_t w = 0, h = 0, dep = 0;
        SelArq::Ler("Ler", escolhido, "Targa (*.TGA), Windows (*.BMP)", 0, "Ler", true, w, h, dep);
        // A damaged file can still be chosen and answered; only the missing preview and the 0 x 0
        // size tell it apart.
        EXPECT_EQ(Resposta, "Ler");
        EXPECT_EQ(previa, legivel);
        EXPECT_EQ(QSize(w, h), legivel ? c.tamanho : QSize(0, 0));
        // The logo chosen through the page configuration.
        ASSERT_TRUE(velho.save(DirDados + "PRINTER.BMP", "BMP"));
        const QByteArray antes = LerBytes(DirDados + "PRINTER.BMP");
        // Drops the records of earlier cases, so that vistas holds only what this logo choice
        // showed.
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK"});
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto& s = dynamic_cast<SelArq&>(d);
            Digitar(s, arq);
            s.Ok[1]->click();
        });
        {
            CnfPrn f;
            f.BtmCnfPrn3->click();
            // True in both outcomes: either the new logo is shown or the earlier 7 x 5 one stays.
            // ArqLogo tells which.
            EXPECT_TRUE(f.Logo->HasImage());
            EXPECT_EQ(f.ArqLogo == arq, legivel);
        }
        QStringList vistas;
        for (const auto& r : MsgTeste::Registros()) vistas << r.linhas;
        if (legivel) {
            EXPECT_TRUE(vistas.isEmpty()) << vistas.join("|").toStdString();
            EXPECT_EQ(QImage(DirDados + "PRINTER.BMP").size(), c.tamanho);
        } else {
            EXPECT_EQ(vistas, QStringList{U("O arquivo [") + arq + U("] está danificado.")});
            // Compared byte by byte, so even rewriting the same picture in another form would be
            // noticed.
            EXPECT_EQ(LerBytes(DirDados + "PRINTER.BMP"), antes);
        }
        // The wildcard also catches a temporary or backup copy left beside the logo, after a
        // success as well as after a refusal.
        EXPECT_EQ(QDir(DirDados).entryList({"PRINTER*"}, QDir::Files), QStringList{"PRINTER.BMP"});
    }
}

}  // namespace
}  // namespace lumeno::teste
