// The start: identity, command line, display checks, splash, single copy, and Main run
// in-process on a small world.
#include <QLocalSocket>
#include <QTest>
#include <algorithm>

#include "app/TBase.h"
#include "base/clock_setter.h"
#include "base/cursor.h"
#include "base/regional.h"
#include "fixtures/startup_fixture.h"
#include "kit/form_registry.h"
#include "kit/utils.h"
#include "platform/clock_setter_linux.h"
#include "platform/pictures/picbuf.h"
#include "register/windows/MnuCad.h"

namespace lumeno::teste {
namespace {

class StartupTeste : public ShellTeste {
protected:
    void SetUp() override {
        ShellTeste::SetUp();
        antigoProg_ = qgetenv("LUMENO_DIRPROG");
        antigoNome_ = QCoreApplication::applicationName();
    }
    void TearDown() override {
        qputenv("LUMENO_DIRPROG", antigoProg_);
        // The start names the application, and temporary folders after it: with a blank in
        // them the later tests' child stations would be told the wrong folder.
        QCoreApplication::setApplicationName(antigoNome_);
        FecharSplash();
        FecharCanalCopiaUnica();
        ShellTeste::TearDown();
    }
    void Tela(int w, int h, int bits) { InjetarInfoSistema(InfoSistema{"Linux", "12", "6.1", bits, QSize(w, h)}); }
    QByteArray antigoProg_;
    QString antigoNome_;
};

TEST_F(StartupTeste, IdentityAndCommandLine) {
    IniIdentProduto();
    EXPECT_EQ(TitProduto, "Tessaly 6.24");
    EXPECT_EQ(NomeProduto, "Tessaly");
    EXPECT_EQ(ArqProduto, "TESY6");
    EXPECT_EQ(CodEdicao, "TZ");
    struct Caso {
        QStringList args;
        bool trace, multinst;
    };
    const Caso casos[] = {
        {{"/trace"}, true, false},
        {{"x/TRACEX"}, true, false},
        {{"a", "/multinst"}, false, true},
        {{}, false, false},
    };
    for (const Caso& c : casos) {
        const OpcoesLinha l = LerLinhaComando(c.args);
        EXPECT_EQ(l.trace, c.trace) << c.args.join(' ').toStdString();
        EXPECT_EQ(l.multinst, c.multinst) << c.args.join(' ').toStdString();
    }
}

TEST_F(StartupTeste, DisplayChecks) {
    struct Caso {
        double cores;
        int w, h, resultado;
    };
    const Caso casos[] = {
        {1 << 24, 800, 600, 0}, {1 << 24, 799, 600, 2}, {1 << 24, 800, 599, 2}, {256, 1920, 1080, 1}, {256, 640, 480, 1},
    };
    for (const Caso& c : casos) EXPECT_EQ(VerifTela(c.cores, c.w, c.h), c.resultado) << c.w << "x" << c.h;
    IniIdentProduto();
    VerifTela(1 << 24, 799, 600);
    EXPECT_EQ(MsgLin[1], "O seu Windows está configurado com 799 x 600 Pixels.");
    EXPECT_EQ(MsgLin[2], "O Tessaly precisa que o seu Windows esteja");
    EXPECT_EQ(MsgLin[5], "aumente a resolução da tela.");
}

TEST_F(StartupTeste, PoorDisplayEndsAtOnceWithNothingWritten) {
    Montar({PacS(1, 1, "PACIENTE")});
    Gravar(dados_ + "DD0000.TMP", "x");
    qputenv("LUMENO_DIRPROG", prog_.toUtf8());
    struct Caso {
        int w, h, bits;
        const char* linha1;
    };
    const Caso casos[] = {
        {799, 600, 32, "O seu Windows está configurado com 799 x 600 Pixels."},
        {1024, 768, 8, "A sua Versão do Windows está configurada com 256 cores"},
        {640, 480, 8, "A sua Versão do Windows está configurada com 256 cores"},
    };
    for (const Caso& c : casos) {
        MsgTeste::Limpar();
        MsgTeste::Responder({"OK"});
        fins_ = 0;
        Tela(c.w, c.h, c.bits);
        EXPECT_EQ(Main(*qApp), 0);
        ASSERT_EQ(QtdMsgs(), 1u);
        EXPECT_EQ(Linhas(0).size(), 5);
        EXPECT_EQ(Linhas(0)[0], QString::fromUtf8(c.linha1));
        EXPECT_EQ(Fig(0), "2");
        EXPECT_EQ(fins_, 1);
        EXPECT_FALSE(QFile::exists(prog_ + "EMUSO.TMP"));
        EXPECT_FALSE(QFile::exists(dados_ + "ZUVID-A.UNC"));
        EXPECT_FALSE(QFile::exists(dados_ + "DD" + QDate::currentDate().toString("MMyy") + ".TMP"));
        FecharCanalCopiaUnica();
    }
}

TEST_F(StartupTeste, MainShowsTheListAndLeavesThroughSair) {
    std::vector<mundo::PacienteMundo> p;
    for (int s = 1; s <= 20; ++s) p.push_back(PacS(s, s, "PACIENTE"));
    Montar(p);
    qputenv("LUMENO_DIRPROG", prog_.toUtf8());
    Tela(800, 600, 32);
    QString caption, contador;
    bool splashComImagem = false;
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& t = dynamic_cast<TBase&>(d);
        splashComImagem = SplashAtual() != nullptr && SplashAtual()->TemImagem();
        if (t.ContadorAtivacao() == 0) t.Form_Activate();
        caption = t.windowTitle();
        contador = t.CntRegTot->Caption();
        MsgTeste::Responder({"Sim"});
        t.MnArqSai_Click();
    });
    EXPECT_EQ(Main(*qApp), 0);
    EXPECT_EQ(caption, "Lumeno 6.24");
    EXPECT_EQ(contador, "00001/00020");
    EXPECT_TRUE(splashComImagem);
    EXPECT_EQ(SplashAtual(), nullptr);
    EXPECT_EQ(fins_, 1);
    EXPECT_FALSE(QFile::exists(prog_ + "EMUSO.TMP"));
}

// In English the sample world presets no data folder: the start opens the chooser before the
// main window is ever shown. Asked for a picture, the run takes one of the chooser once the
// wait is over and leaves, rather than waiting for an answer no one gives.
TEST_F(StartupTeste, ScreenshotOfTheChooserWhenTheListIsNeverShown) {
    mundo::OpcoesShell op;
    op.idioma = "2";
    Montar({PacS(1, 1, "PACIENTE")}, op);
    qputenv("LUMENO_DIRPROG", prog_.toUtf8());
    const QString png = prog_ + "tela.png";
    qputenv("LUMENO_SCREENSHOT", png.toUtf8());
    const int espera = EsperaScreenshotMs;
    EsperaScreenshotMs = 50;
    Tela(800, 600, 32);
    MsgTeste::Responder({"OK"});
    QString aberta;
    QSize tamanho;
    ModalTeste::Enfileirar([&](QDialog& d) {
        aberta = d.objectName();
        tamanho = d.size();
        // Left unanswered until the picture has been taken and the exit has run.
        EXPECT_TRUE(QTest::qWaitFor([&] { return fins_ > 0; }, 5000)) << "the exit never ran";
    });
    EXPECT_EQ(Main(*qApp), 0);
    qunsetenv("LUMENO_SCREENSHOT");
    EsperaScreenshotMs = espera;
    EXPECT_EQ(aberta, "CnfKdd");
    EXPECT_EQ(fins_, 1);
    const QImage img(png);
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.size(), tamanho + QSize(0, 24)) << "the chooser under its caption bar";
}

// Trace mode's component-test windows: each shows its own stand-in control (the image
// buffer and the tab control on the screen, the TWAIN and mail controls held) and closes
// itself, with no one answering it.
TEST_F(StartupTeste, TraceModeShowsEachComponentWindowWithItsControl) {
    Montar({PacS(1, 1, "PACIENTE")});
    FlagTrace = -1;
    GrvTrace("");
    struct Visto {
        QString janela;
        QStringList controles;
        QString visivel;  // the class of the control shown, or "" when it is held unseen
        bool operator==(const Visto&) const = default;
    };
    std::vector<Visto> vistos;
    struct Filtro : QObject {
        std::vector<Visto>* vistos;
        bool eventFilter(QObject* o, QEvent* e) override {
            auto* j = qobject_cast<QDialog*>(o);
            if (e->type() == QEvent::Show && j && dynamic_cast<JanelaTeste*>(j)) {
                QString classe;
                for (QWidget* w : j->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (w->isVisible() && !w->objectName().isEmpty())
                        classe = dynamic_cast<Picbuf*>(w) ? QString("Picbuf") : w->metaObject()->className();
                vistos->push_back({j->objectName(), dynamic_cast<JanelaTeste*>(j)->Controles(), classe});
            }
            return false;
        }
    } filtro;
    filtro.vistos = &vistos;
    qApp->installEventFilter(&filtro);
    MostrarJanelasTeste();
    qApp->removeEventFilter(&filtro);
    const std::vector<Visto> esperados = {
        {"TstFot", {"Picbuf1"}, "Picbuf"},
        {"TstTwa", {"Twiz1"}, ""},
        {"TstMap", {"MAPIMessages1", "MAPISession1"}, ""},
        {"TstTab", {"SSTab1"}, "QTabWidget"},
    };
    ASSERT_EQ(vistos.size(), esperados.size());
    for (size_t i = 0; i < vistos.size(); ++i) {
        EXPECT_EQ(vistos[i].janela, esperados[i].janela);
        EXPECT_EQ(vistos[i].controles, esperados[i].controles);
        EXPECT_EQ(vistos[i].visivel, esperados[i].visivel) << esperados[i].janela.toStdString();
    }
    const QWidgetList janelas = QApplication::topLevelWidgets();
    EXPECT_EQ(std::count_if(janelas.begin(), janelas.end(), [](QWidget* w) { return w->isVisible(); }), 0);
    const QString trace = QString::fromLatin1(Ler(prog_ + "TRACE.TXT"));
    for (const char* linha : {"Main() 04", "Main() 05", "Main() 06", "Main() 07"})
        EXPECT_TRUE(trace.contains(QLatin1String(linha))) << linha;
}

TEST_F(StartupTeste, SplashPictureByLanguage) {
    Montar({PacS(1, 1, "PACIENTE")});
    IniIdentProduto();
    NumIdioma = 1;
    EXPECT_EQ(frmMain::ArqCapa(), prog_ + "TESY61.KVJ");
    {
        frmMain s;
        s.ShowImagemCapa();
        EXPECT_FALSE(s.TemImagem());  // only TESY60.KVJ exists
    }
    NumIdioma = 0;
    frmMain* s = new frmMain;
    s->ShowImagemCapa();
    EXPECT_TRUE(s->TemImagem());
    EXPECT_EQ(s->size(), s->PaFot->size());
    // Two movements count, the third closes it.
    for (int i = 0; i < 2; ++i) {
        QMouseEvent ev(QEvent::MouseMove, QPointF(3, 3), QPointF(3, 3), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(s->Foto, &ev);
    }
    EXPECT_EQ(SplashAtual(), s);
    QMouseEvent ev(QEvent::MouseMove, QPointF(4, 4), QPointF(4, 4), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(s->Foto, &ev);
    EXPECT_EQ(SplashAtual(), nullptr);
    FecharSplash();  // closing again does nothing
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Shown and made active, the splash puts the screen's pointer back to the arrow, taking off
// every pointer put on before it.
TEST_F(StartupTeste, TheSplashPutsThePointerBackToTheArrowWhenActive) {
    Montar({PacS(1, 1, "PACIENTE")});
    CursorAmpulheta();
    (void)PorPonteiro(Qt::BusyCursor);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    auto* s = new frmMain;
    s->show();
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    FecharSplash();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CursorPadrao();
}

TEST_F(StartupTeste, SecondCopyOnlyAsksTheFirstToComeForward) {
    const QString prog = prog_;
    EXPECT_FALSE(AvisarCopiaAtiva(prog));
    ASSERT_TRUE(IniciarCanalCopiaUnica(prog));
    const int antes = PedidosAtivacao();
    // The second copy runs elsewhere; here a raw client stands for it.
    QLocalSocket s;
    s.connectToServer(NomeCanalCopiaUnica(prog));
    ASSERT_TRUE(s.waitForConnected(2000));
    s.write("activate\nEnter\n");
    s.flush();
    QTRY_COMPARE_WITH_TIMEOUT(PedidosAtivacao(), antes + 1, 3000);
    QTest::qWait(50);
    EXPECT_EQ(PedidosAtivacao(), antes + 1);  // nothing else is understood
    // Another program folder has its own channel.
    EXPECT_NE(NomeCanalCopiaUnica(prog), NomeCanalCopiaUnica(prog + "OUTRO/"));
}

TEST_F(StartupTeste, StartInstallsTheClockSetterAndThePatientChooser) {
    Montar({PacS(1, 1, "ANA")});
    Abrir();
    ConfigRegional outra;
    outra.dataCurta = "yyyy-MM-dd";
    SetRegional(outra);
    InstalarServicosPrograma();
    EXPECT_EQ(Regional().dataCurta, RegionalSistema().dataCurta);
    EXPECT_EQ(Regional().sepDecimal, RegionalSistema().sepDecimal);
    SetRegional(RegionalPtBr());
    EXPECT_NE(dynamic_cast<AcertoRelogioLinux*>(AcertoRelogioAtual().get()), nullptr);
    // The chooser EscolherPaciente opens is the register's own, from the program's windows.
    std::unique_ptr<QDialog> mnu = CriarJanela("MnuCad", nullptr);
    EXPECT_NE(dynamic_cast<MnuCad*>(mnu.get()), nullptr);
    mnu.reset();
    InstalarAcertoRelogio(nullptr);
}

}  // namespace
}  // namespace lumeno::teste
