// The page configuration window: defaults, section colours, the logo, the test page and
// a consult-only window that writes nothing.
#include "fixture_relat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTest>
#include <functional>

#include "base/cp1252.h"
#include "base/file_access.h"
#include "fixtures/file_bytes.h"
#include "kit/form_registry.h"
#include "kit/modal.h"
#include "platform/pictures/picbuf.h"
#include "register/procedures/form_opening.h"
#include "report/windows/CnfPrn.h"
#include "report/windows/CnfPrn3.h"

using namespace lumeno;

namespace {

// The windows run against temporary folders, with the logo chooser replaced by a function that
// returns escolhido. A test sets that member before it presses the logo button, and an empty value
// acts as a cancelled dialog.
class CnfPrnTeste : public RelatFixture {
protected:
    void SetUp() override {
        RelatFixture::SetUp();
        // The network folder holds the lock file that FrmOpenLock is given, so it has to exist
        // before a test takes a lock.
        DirRede = DirDados + "REDE/";
        QDir().mkpath(DirRede);
        ModalTeste::Limpar();
        FrmEditavel = -1;
        escolhido.clear();
        EscolherArqLogo = [this](const QString&, const QString&, const QString&, const QString&) {
            return escolhido;
        };
    }
    void TearDown() override {
        // The chooser captured this fixture, so it must be cleared before the fixture is
        // destroyed.
        EscolherArqLogo = nullptr;
        ModalTeste::Limpar();
        RelatFixture::TearDown();
    }
    static QByteArray Ler(const QString& caminho) {
        QFile f(caminho);
        // A missing file reads as empty without a failure, unlike a missing target in Escrever.
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }
    static void Escrever(const QString& caminho, const QByteArray& dados) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dados);
    }
    // Lines 1.. of the workstation's file.
    QStringList Linhas() {
        QStringList l = FromCp1252(Ler(DirProg + "PAGINA-A.CNF")).split("\r\n");
        l.prepend(QString());
        return l;
    }
    static void Tecla(QWidget& w, Qt::Key k) { QTest::keyClick(&w, k); }
    QString Imagem(const QString& nome, int w, int h, const char* formato) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkGreen);
        // dados is also the folder behind DirDados, so an image named PRINTER.BMP becomes the logo
        // in use.
        const QString caminho = dados.path() + "/" + nome;
        EXPECT_TRUE(img.save(caminho, formato));
        return caminho;
    }
    QString escolhido;
};

// A terminal file that a writing window would change: another font, a margin below the
// printer's reach, an extra line; its last line, the logo's path, follows.
const char kArquivoAntigo[] =
    "0\r\n-1\r\nMinha Cl\xednica\r\n0\r\nRua A, 10\r\n2\r\n\r\n1\r\n\r\n1\r\nRodap\xe9\r\n1\r\n"
    "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\nArial\r\n-1\r\n1\r\nextra\r\n0.3\r\n1\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n"
    "2\r\n";

}  // namespace

TEST_F(CnfPrnTeste, F2TakesTheDefaultsAndKeepsTheTexts) {
    {
        CnfPrn f;
        f.Tit[1]->SetText("Clínica Sorriso");
        f.Tit[5]->SetText("Rua das Flores, 12");
        // The flag and the alignment are moved away from their defaults first, so that F2 has
        // something to put back.
        f.FlagCab->SetValue(false);
        f.Alin[2]->SetListIndex(2);
        Tecla(f, Qt::Key_F2);
        EXPECT_EQ(f.Tit[1]->Text(), "Clínica Sorriso");
        EXPECT_TRUE(f.FlagCab->Value() && f.FlagRod->Value() && f.FlagLogo->Value());
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(f.Alin[i]->ListIndex(), 1) << i;
        // F2 does not restore the contents of the default file: there the six colours are 0, the
        // logo flag is off and the left margin is 1, while F2 gives these colours, the logo on and
        // a left margin of 2. Index 0 is a filler.
        const int cores[7] = {0, 8, 11, 0, 0, 11, 5};
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(f.BtmTex[i]->ForeColor(), Paleta16[cores[i]]) << i;
        // Nothing is written before the window is confirmed.
        EXPECT_FALSE(QFileInfo::exists(DirProg + "PAGINA-A.CNF"));
        f.Ok_Click();
    }
    const QStringList l = Linhas();
    ASSERT_GE(l.size(), 32);
    EXPECT_EQ(l[1], "-1");
    EXPECT_EQ(l[2], "-1");
    EXPECT_EQ(l[3], "Clínica Sorriso");
    EXPECT_EQ(l[11], "Rua das Flores, 12");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(l[4 + 2 * i], "1");
    EXPECT_EQ(l.mid(13, 6), (QStringList{"8", "11", "0", "0", "11", "5"}));
    EXPECT_EQ(l[19], "Courier New");
    EXPECT_EQ(l[20], "-1");
    EXPECT_EQ(l[21], "0");
    EXPECT_EQ(l.mid(22, 9), (QStringList{"2", "1", "1", "1", "-1", "-1", "0", "-1", "1"}));
}

TEST_F(CnfPrnTeste, ColourButtonsAndTheChosenSection) {
    CnfPrn f;
    // Two rows of eight, 555 and 390 twips apart, in the palette's order.
    for (int k = 1; k <= 16; ++k) {
        // Button 10, for example, is palette entry 9 and lies 555 x (9 % 8) = 555 twips to the
        // right of button 1 and 390 x (9 / 8) = 390 below it. The tolerance of 15 twips is one
        // pixel at 96 dots per inch.
        ASSERT_NE(f.BtmCor[k], nullptr);
        EXPECT_EQ(f.BtmCor[k]->BackColor(), Paleta16[k - 1]) << k;
        EXPECT_NEAR(f.BtmCor[k]->Left() - f.BtmCor[1]->Left(), 555 * ((k - 1) % 8), 15) << k;
        EXPECT_NEAR(f.BtmCor[k]->Top() - f.BtmCor[1]->Top(), 390 * ((k - 1) / 8), 15) << k;
    }
    // Section 1 is the chosen one when the window opens; choosing another raises its button again.
    EXPECT_TRUE(f.BtmTex[1]->Afundado());
    QTest::mouseClick(f.BtmTex[6], Qt::LeftButton);
    EXPECT_EQ(f.Secao, 6);
    EXPECT_TRUE(f.BtmTex[6]->Afundado());
    EXPECT_FALSE(f.BtmTex[1]->Afundado());
    QTest::mouseClick(f.BtmCor[6], Qt::LeftButton);
    // Buttons count from 1 and the palette from 0, so button 6 stores colour 5.
    EXPECT_EQ(f.CorSecao[6], 5);
    EXPECT_EQ(f.BtmTex[6]->ForeColor(), 0xFF);
    // Config gives the colour picked in the window before anything has been saved.
    EXPECT_EQ(f.Config().CorSecao[6], 5);
}

// Terminal C starts with neither file. Opening the window yields the default file's values, so the
// colours are 0 and the logo is off, unlike after F2. At the end both files exist: the default in
// the data folder and the terminal's own in the program folder.
TEST_F(CnfPrnTeste, TerminalWithoutItsFileShowsTheDefaultFileAndOkCreatesIt) {
    LetraTerminal = "C";
    {
        CnfPrn f;
        EXPECT_EQ(f.Tit[1]->Text(), "Cabeçalho 1");
        EXPECT_EQ(f.Tit[4]->Text(), "Cabeçalho 4");
        EXPECT_EQ(f.Tit[5]->Text(), "Rodapé");
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(f.Alin[i]->ListIndex(), 1);
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(f.CorSecao[i], 0);
        EXPECT_FALSE(f.FlagLogo->Value());
        EXPECT_EQ(f.Alin[1]->List(0), "ESQUERDA");
        QTest::keyClick(&f, Qt::Key_Escape);   // Esc saves as OK does
    }
    EXPECT_TRUE(QFileInfo::exists(DirProg + "PAGINA-C.CNF"));
    EXPECT_TRUE(QFileInfo::exists(DirDados + "PAGINA.CNF"));
}

TEST_F(CnfPrnTeste, AJpegLogoBecomesPrinterBmp) {
    escolhido = Imagem("logo.jpg", 120, 48, "JPG");
    {
        CnfPrn f;
        QTest::mouseClick(f.BtmCnfPrn3, Qt::LeftButton);
        // A good picture is taken over without any message, and the preview shows it while the
        // window is still open.
        EXPECT_TRUE(MsgTeste::Registros().empty());
        EXPECT_TRUE(f.Logo->HasImage());
        f.Ok_Click();
    }
    const QByteArray bmp = Ler(DirDados + "PRINTER.BMP");
    ASSERT_TRUE(bmp.startsWith("BM"));
    QImage lida;
    // The picture is decoded as BMP explicitly, so a JPEG merely copied under the new name would
    // fail here.
    ASSERT_TRUE(lida.loadFromData(bmp, "BMP"));
    EXPECT_EQ(lida.size(), QSize(120, 48));
    EXPECT_EQ(Linhas().value(31), escolhido);
    // Nothing left beside it.
    EXPECT_EQ(QDir(DirDados).entryList({"PRINTER*"}, QDir::Files), QStringList{"PRINTER.BMP"});
}

TEST_F(CnfPrnTeste, MissingEmptyOrDamagedLogoLeavesPrinterBmp) {
    // This is the logo in use; its bytes are compared again after each refused choice.
    const QString antigo = Imagem("PRINTER.BMP", 10, 10, "BMP");
    const QByteArray antes = Ler(antigo);
    const QString vazio = dados.path() + "/vazio.jpg";
    Escrever(vazio, {});
    const QString danificado = dados.path() + "/danificado.jpg";
    // The first bytes are those of a JPEG and the rest is plain text, so the file exists and is
    // not empty but cannot be decoded. The length, 24, is 4 + 20 bytes.
    Escrever(danificado, QByteArray("\xff\xd8\xff\xe0 nada de imagem aqui", 24));
    struct Caso {
        QString arq;
        QStringList msgs;   // first line of each message, in order
    };
    const QString faltando = dados.path() + "/faltando.jpg";
    const Caso casos[] = {
        {faltando, {"O Arquivo " + faltando + " não existe.", "O Arquivo " + faltando + " não existe."}},
        {vazio, {"O Arquivo " + vazio + " não existe.", "O Arquivo " + vazio + " não existe."}},
        {danificado, {"O arquivo [" + danificado + "] está danificado."}},
    };
    for (const Caso& c : casos) {
        MsgTeste::Limpar();
        // Two answers are enough for the longest case, which shows two messages.
        MsgTeste::Responder({"OK", "OK"});
        escolhido = c.arq;
        CnfPrn f;
        // The path is noted before the click because a refused choice must leave the window's own
        // path as it was.
        const QString arqLogo = f.ArqLogo;
        f.BtmCnfPrn3_Click();
        QStringList vistas;
        for (const auto& r : MsgTeste::Registros()) vistas << r.linhas.value(0);
        EXPECT_EQ(vistas, c.msgs) << c.arq;
        EXPECT_EQ(MsgTeste::Registros().back().linhas.size(), 1) << c.arq;
        EXPECT_EQ(MsgTeste::Registros().back().fig, "2");
        EXPECT_EQ(Ler(antigo), antes) << c.arq;
        EXPECT_EQ(f.ArqLogo, arqLogo);
        EXPECT_TRUE(f.Logo->HasImage());   // the preview still shows the old logo
    }
}

// Cancelling the logo chooser leaves the logo there is byte for byte and says nothing.
TEST_F(CnfPrnTeste, CancellingTheLogoDialogKeepsTheLogo) {
    QImage logo(7, 5, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(DirDados + "PRINTER.BMP", "BMP"));
    QFile f0(DirDados + "PRINTER.BMP");
    ASSERT_TRUE(f0.open(QIODevice::ReadOnly));
    const QByteArray antes = f0.readAll();
    f0.close();
    // An empty path is what the chooser returns when it is cancelled.
    escolhido.clear();
    CnfPrn f;
    f.BtmCnfPrn3->click();
    EXPECT_TRUE(MsgTeste::Registros().empty());
    QFile f1(DirDados + "PRINTER.BMP");
    ASSERT_TRUE(f1.open(QIODevice::ReadOnly));
    EXPECT_EQ(f1.readAll(), antes);
}

TEST_F(CnfPrnTeste, F10SavesEvenWhenThePrintIsCancelled) {
    MsgTeste::Responder({"cancelar"});
    {
        CnfPrn f;
        Tecla(f, Qt::Key_F10);
        ASSERT_EQ(MsgTeste::Registros().size(), 1u);
        EXPECT_EQ(MsgTeste::Registros()[0].linhas.value(0), "Imprimir Teste de Configuração da Impressora");
        EXPECT_EQ(imp->Trabalhos(), 0);
        // This is checked while the window is still open, so the file was written by F10 itself
        // and not on closing.
        EXPECT_TRUE(QFileInfo::exists(DirProg + "PAGINA-A.CNF"));
    }
}

TEST_F(CnfPrnTeste, TestPagePrintsToPdf) {
    QTemporaryDir pdf;
    qputenv("LUMENO_PRINT_TO", pdf.path().toUtf8());
    // The recording printer is put aside so that the page goes through the real PDF path. The
    // dimensions must be read again, because SetUp took them from the recording printer.
    ImpressoraTeste::Restaurar();
    LerDimImpressora();
    MsgTeste::Responder({"Impressora"});
    {
        CnfPrn f;
        f.Teste_Click();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "no hourglass after the page";
        f.Ok_Click();
    }
    // The variable is removed before the first ASSERT, so a failure below cannot leave it set for
    // later tests.
    qunsetenv("LUMENO_PRINT_TO");
    const QStringList arqs = QDir(pdf.path()).entryList(QDir::Files);
    ASSERT_EQ(arqs.size(), 1);
    QProcess p;
    // The test needs pdftotext on the search path; -layout keeps the columns in place and the last
    // dash sends the text to standard output.
    p.start("pdftotext", {"-layout", pdf.path() + "/" + arqs[0], "-"});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* t : {"NONONONO NO NONONONO", "Nonono: Nononononon", "Nonono: 12345", "TOTAL"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
}

TEST_F(CnfPrnTeste, ConsultOnlyUnderAHeldLockWritesNothing) {
    const QString arq = DirProg + "PAGINA-A.CNF";
    const QString logo = DirDados + "logo.jpg";
    Escrever(arq, QByteArray(kArquivoAntigo) + ToCp1252(logo) + "\r\n");
    const QByteArray antes = Ler(arq);
    const QString lock = DirRede + "CnfPrn.LOK";
    bool ok = false;
    int16_t nr = 0;
    // nr receives the number of the open file; the lock is held until FecharArq(nr) further down.
    AbrirArq(ok, lock, nr, "RW", 1, false);   // another workstation's hold
    ASSERT_TRUE(ok);
    struct Saida {
        const char* nome;
        std::function<void(CnfPrn&)> acao;
    };
    const Saida saidas[] = {
        {"OK", [](CnfPrn& f) { QTest::mouseClick(f.Ok, Qt::LeftButton); }},
        {"Esc", [](CnfPrn& f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"F2 F10", [](CnfPrn& f) {
             QTest::keyClick(&f, Qt::Key_F2);
             QTest::keyClick(&f, Qt::Key_F10);
             // F10 leaves the window open, so it is closed by hand; otherwise the modal call would
             // not return.
             f.done(1);
         }},
    };
    for (const Saida& s : saidas) {
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK", "cancelar"});
        bool consulta = false;
        QString tit;
        // The function is queued before FrmOpenLock because that call returns after the window has
        // closed. What the test wants to know is copied out to consulta and tit while the window
        // is alive.
        ModalTeste::Enfileirar([&](QDialog& d) {
            auto& f = dynamic_cast<CnfPrn&>(d);
            // Consult mode disables what edits the settings but leaves OK and the test page
            // usable, which is why those exits must be tried for writes.
            consulta = !f.Editavel() && !f.Tit[1]->isEnabled() && !f.BtmCor[3]->isEnabled() &&
                       !f.BtmCnfPrn3->isEnabled() && f.Ok->isEnabled() && f.Teste->isEnabled();
            tit = f.Tit[1]->Text();
            s.acao(f);
        });
        FrmOpenLock(lock, "CnfPrn", "CnfPrn", nullptr);
        EXPECT_TRUE(consulta) << s.nome;
        EXPECT_EQ(tit, "Minha Clínica") << s.nome;
        // The old file is one that a saving window would rewrite, so equal bytes show that nothing
        // was saved.
        EXPECT_EQ(Ler(arq), antes) << s.nome;
        // An empty queue shows that the window did open and the function ran.
        EXPECT_EQ(ModalTeste::Pendentes(), 0);
    }
    FecharArq(nr);
    // Free again: the window edits and writes.
    MsgTeste::Limpar();
    ModalTeste::Enfileirar([](QDialog& d) { QTest::mouseClick(dynamic_cast<CnfPrn&>(d).Ok, Qt::LeftButton); });
    FrmOpenLock(lock, "CnfPrn", "CnfPrn", nullptr);
    const QStringList l = Linhas();
    EXPECT_EQ(l[19], "Courier New");
    EXPECT_EQ(l[21], "0");
    EXPECT_EQ(l[31], logo);
}

TEST_F(CnfPrnTeste, PrinterButtonOpensThePrinterWindow) {
    MostrarCnfPrn3 = nullptr;
    RegistrarJanelasImpressao();
    bool aberta = false;
    // The queued function identifies the window by its object name and closes it, so that the
    // click returns.
    ModalTeste::Enfileirar([&](QDialog& d) {
        aberta = d.objectName() == "CnfPrn3";
        d.done(1);
    });
    CnfPrn f;
    QTest::mouseClick(f.BtmCnfPrn2, Qt::LeftButton);
    EXPECT_TRUE(aberta);
    EXPECT_EQ(ModalTeste::Pendentes(), 0);
    // The hook is global, so the registration made above is undone.
    MostrarCnfPrn3 = nullptr;
}

// A disk that fills under OK or under a chosen logo: the old file stays whole and the
// window says so.
TEST_F(CnfPrnTeste, AFullDiskKeepsTheOldFileAndIsSaid) {
    const QString pagina = DirProg + "PAGINA-A.CNF";
    const QString bmp = Imagem("PRINTER.BMP", 10, 10, "BMP");
    // The chosen picture is a valid PNG, so the failure in the second case comes from the write
    // and not from reading it.
    escolhido = Imagem("logo.png", 20, 10, "PNG");
    Escrever(pagina, kArquivoAntigo);
    const struct Caso {
        QString arq;
        std::function<void(CnfPrn&)> acao;
        QString msg;
    } casos[] = {
        {pagina, [](CnfPrn& f) { QTest::mouseClick(f.Ok, Qt::LeftButton); },
         "Não foi possível gravar o arquivo " + pagina},
        {bmp, [](CnfPrn& f) { QTest::mouseClick(f.BtmCnfPrn3, Qt::LeftButton); },
         "O arquivo [" + escolhido + "] está danificado."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arq.toStdString());
        const QByteArray antes = Ler(c.arq);
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK"});
        {
            CnfPrn f;
            // The limit is set after the window has been built, so opening is not affected. It is
            // also destroyed before the window, and the old file is compared once both are gone.
            const teste::LimiteEscrita cheio(16);
            c.acao(f);
        }
        // One failed write gives exactly one message. For the logo it is the same text as for a
        // damaged picture, naming the chosen file and not PRINTER.BMP.
        ASSERT_EQ(MsgTeste::Registros().size(), 1u);
        EXPECT_EQ(MsgTeste::Registros()[0].linhas, QStringList{c.msg});
        EXPECT_EQ(Ler(c.arq), antes);
    }
    // No partly written file whose name begins like the old one's is left beside it.
    EXPECT_EQ(QDir(DirDados).entryList({"PRINTER*"}, QDir::Files | QDir::Hidden), QStringList{"PRINTER.BMP"});
    EXPECT_EQ(QDir(DirProg).entryList({"PAGINA*"}, QDir::Files | QDir::Hidden), QStringList{"PAGINA-A.CNF"});
}
