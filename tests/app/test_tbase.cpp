// The main window: load and first activation on a small world, menus, keys, clock, exit.
#include <QAbstractButton>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include "app/CnfKdd.h"
#include "app/TBase.h"
#include "base/binfields.h"
#include "base/cp1252.h"
#include "base/dentists.h"
#include "base/hooks.h"
#include "base/regional.h"
#include "base/rights.h"
#include "fixtures/package_chooser_clicks.h"
#include "fixtures/startup_fixture.h"
#include "kit/positions.h"
#include "platform/metrics.h"
#include "platform/pictures/picbuf.h"
#include "platform/printer.h"
#include "platform/surface_recording.h"
#include "platform/zip.h"
#include "register/data/patient_index.h"
#include "register/procedures/export_package.h"
#include "register/procedures/import_package.h"
#include "register/procedures/include_patient.h"
#include "register/windows/ArqChk.h"
#include "register/windows/FchCad.h"
#include "register/windows/ImpExp.h"
#include "register/windows/patient_list.h"
#include "report/engine/field_dict.h"

namespace lumeno::teste {
namespace {

class TBaseTeste : public ShellTeste {
protected:
    void SetUp() override {
        ShellTeste::SetUp();
        SetRegional(RegionalPtBr());
        FixarRelogio(QDateTime(QDate(2026, 4, 15), QTime(9, 5, 7)));
        InjetarInfoSistema(InfoSistema{"Linux", "12", "6.1", 32, QSize(1280, 1024)});
        PiscarJanela = [this](QWidget*) { ++piscadas_; };
    }
    void TearDown() override {
        janela_.reset();
        PiscarJanela = nullptr;
        ShellTeste::TearDown();
    }
    void MontarN(int n) {
        std::vector<mundo::PacienteMundo> p;
        for (int i = 1; i <= n; ++i) {
            mundo::PacienteMundo m;
            m.slot = i;
            m.nr = i;
            m.nome = QString("PACIENTE %1 SOUZA").arg(i, 5, 10, QChar('0'));
            p.push_back(m);
        }
        if (n >= 7) p[6].nome = "MARIA LIMA";
        Montar(p);
    }
    // Load and first activation, as the start does.
    void Iniciar() {
        janela_ = std::make_unique<TBase>();
        janela_->Form_Load();
        ASSERT_FALSE(FlagSaindo) << (QtdMsgs() ? Linhas(0).join('|').toStdString() : "");
        janela_->Form_Activate();
    }
    void Tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(janela_.get(), k, m); }
    // Another data folder with one patient, whose record card names its status fields
    // "Etapa 1".."Etapa 8" and its observations "Nota 1".."Nota 4".
    void MontarPastaComLegendas(const QString& pasta) {
        QString erro;
        ASSERT_TRUE(mundo::MontarCadastro(pasta, {PacS(1, 1, "OUTRO")}, {}, &erro)) << erro.toStdString();
        Gravar(pasta + "VERSAO.DAT", "VL-6.00\r\n");
        QStringList l{"Nova Consulta", "2", "Nova Consulta", "Em Tratamento", "3", "1"};
        for (int i = 0; i < 8; ++i) l << "x";
        for (int k = 1; k <= 8; ++k) l << QString("Etapa %1").arg(k) << "" << "1" << "01" << "Um";
        for (int i = 1; i <= 4; ++i) l << QString("Nota %1").arg(i) << "";
        Gravar(pasta + "TZCAD.FCH", ToCp1252(l.join("\r\n") + "\r\n"));
    }

    std::unique_ptr<TBase> janela_;
    int piscadas_ = 0;
};

TEST_F(TBaseTeste, LoadOpensTheRegisterAndActivationLogsOnce) {
    MontarN(30);
    Gravar(dados_ + "DD0000.TMP", "x");
    Iniciar();
    EXPECT_EQ(janela_->windowTitle(), "Lumeno 6.24");
    EXPECT_EQ(TitProduto, "Lumeno 6.24");
    EXPECT_EQ(NomeProduto, "Lumeno");
    EXPECT_EQ(ArqProduto, "TESY6");
    EXPECT_EQ(DirDados, dados_);
    EXPECT_GT(NrArqCad, 0);
    EXPECT_EQ(LetraTerminal, "A");
    EXPECT_EQ(PosLista, 1);  // no list state: position 0, corrected by the fill
    EXPECT_EQ(janela_->CntRegTot->Caption(), "00001/00030");
    EXPECT_TRUE(QFile::exists(prog_ + "EMUSO.TMP"));
    EXPECT_TRUE(QFile::exists(dados_ + "ZUVID.REO"));
    EXPECT_EQ(NomeCli, "Clínica Ortodôntica Bela Vista");
    const QString log = dados_ + "DD" + QDate(2026, 4, 15).toString("MMyy") + ".TMP";
    QByteArray b = Ler(log);
    ASSERT_EQ(b.size(), 80);
    EXPECT_EQ(b.mid(31, 8).trimmed(), "TBase");  // bytes 32-39 counted from 1
    EXPECT_EQ(b.mid(39, 39).trimmed(), "Entrando no Lumeno");
    janela_->Form_Activate();
    EXPECT_EQ(Ler(log).size(), 80);
    EXPECT_EQ(janela_->ContadorAtivacao(), 2);
}

TEST_F(TBaseTeste, MenusEntriesAndKeys) {
    MontarN(3);
    Iniciar();
    QStringList topo;
    for (QAction* a : janela_->Barra->actions())
        if (a->isVisible()) topo << a->text().remove('&');
    EXPECT_EQ(topo, (QStringList{"Arquivo", "Fichas", "Utilitários", "Configuração", "Ajuda"}));
    QStringList arquivo;
    for (QAction* a : janela_->MnArq->menu()->actions())
        arquivo << (a->isSeparator() ? QString("-") : a->text().remove('&'));
    EXPECT_EQ(arquivo, (QStringList{"Trocar Ordem", "Localizar Paciente", "Localizar Paciente Nome Incompleto", "-",
                                    "Excluir Paciente", "-", "Importar Dados do Paciente", "-", "Checkup do Sistema",
                                    "-", "Sair"}));
    EXPECT_EQ(janela_->MnArqOrd->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(janela_->MnArqLoc->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(janela_->MnArqLsb->shortcut(), QKeySequence(Qt::Key_F6));
    EXPECT_EQ(janela_->MnUtlCal->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    EXPECT_EQ(janela_->MnAjuTop->shortcut(), QKeySequence(Qt::Key_F1));
    // Every entry without its own "&" got a hot key.
    for (MenuItem* m : {janela_->MnArqExc, janela_->MnFchImg, janela_->MnUtlCld})
        EXPECT_TRUE(m->text().contains('&')) << m->text().toStdString();
    janela_->MostrarMenus(false);
    EXPECT_FALSE(janela_->MnArq->isVisible());
}

TEST_F(TBaseTeste, ListKeysOnTenThousandPatients) {
    MontarN(10000);
    Iniciar();
    EXPECT_EQ(janela_->CntRegTot->Caption(), "00001/10000");
    Tecla(Qt::Key_PageDown);
    EXPECT_EQ(PosLista, 17);
    Tecla(Qt::Key_End);
    EXPECT_EQ(PosLista, 10000);
    Tecla(Qt::Key_PageDown);
    EXPECT_EQ(PosLista, 10000);
    Tecla(Qt::Key_Home);
    Tecla(Qt::Key_Up);
    EXPECT_EQ(PosLista, 1);
    TopoLista = 30;
    janela_->NomeClick(5);
    EXPECT_EQ(PosLista, 35);
    // F2 three times: number -> names -> surnames -> number, on the same patient.
    PosLista = 7;
    janela_->AtualizarLista(0);
    const int32_t slot = LerIndCad(OrdLista, PosLista);
    std::vector<int16_t> ordens;
    for (int i = 0; i < 3; ++i) {
        Tecla(Qt::Key_F2);
        ordens.push_back(OrdLista);
        EXPECT_EQ(LerIndCad(OrdLista, PosLista), slot) << i;
    }
    EXPECT_EQ(ordens, (std::vector<int16_t>{1, 2, 0}));
    // A letter in number order: the name order, first name with M.
    Tecla(Qt::Key_M);
    EXPECT_EQ(OrdLista, 1);
    EXPECT_EQ(LerRegCad(LerIndCad(1, PosLista)).NomC.trimmed(), "MARIA LIMA");
    EXPECT_EQ(janela_->TbOrd->currentIndex(), 0);
    // F5 "007": patient 7 in number order.
    ModalTeste::Enfileirar([](QDialog& d) {
        ParmStr[1] = "007";
        Resposta = "OK";
        d.accept();
    });
    Tecla(Qt::Key_F5);
    EXPECT_EQ(OrdLista, 0);
    EXPECT_EQ(LerRegCad(LerIndCad(0, PosLista)).NrCd, 7);
}

// Ctrl+K: the calculator's whole window centred over the main window's, 225 twips above the
// true centre.
TEST_F(TBaseTeste, TheCalculatorOfTheMenuIsCentredOverTheMainWindow) {
    MontarN(3);
    Iniciar();
    janela_->show();
    janela_->SetLeft(3000);
    janela_->SetTop(2400);
    janela_->SetWidth(9000);
    janela_->SetHeight(7500);
    double esq = -1, topo = -1, larg = 0, alt = 0;
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto& f = dynamic_cast<Form&>(d);
        esq = f.Left();
        topo = f.Top();
        larg = f.Width();
        alt = f.Height();
        d.reject();
    });
    Tecla(Qt::Key_K, Qt::ControlModifier);
    ASSERT_GT(larg, 0) << "the calculator opened";
    EXPECT_NEAR(esq + larg / 2, 3000 + 9000 / 2, 15);
    EXPECT_NEAR(topo + alt / 2, 2400 + 7500 / 2 - 225, 15);
}

TEST_F(TBaseTeste, ClockAndFlashingOfConsultOnlyWindows) {
    MontarN(3);
    Iniciar();
    janela_->Timer1_Timer();
    EXPECT_EQ(janela_->CntDataHora->Caption(), "15/04/2026 - 09:05:07");
    struct Caso {
        const char* caption;
        int piscadas;
    };
    for (Caso c : {Caso{"Ficha de Cadastro (00001-X)  (SOMENTE CONSULTA)", 2}, Caso{"Ficha de Cadastro (00001-X)", 0}}) {
        piscadas_ = 0;
        QDialog d(janela_.get());
        d.setWindowTitle(QString::fromUtf8(c.caption));
        d.setModal(true);
        d.show();
        QApplication::setActiveWindow(&d);
        janela_->Timer1_Timer();
        janela_->Timer1_Timer();
        EXPECT_EQ(piscadas_, c.piscadas) << c.caption;
        d.hide();
    }
}

TEST_F(TBaseTeste, ExitAsksAndKeepsTheListState) {
    MontarN(200);
    Gravar(dados_ + "DD0000.TMP", "x");
    Iniciar();
    // "não" and Esc go on.
    for (const char* resp : {"não", ""}) {
        MsgTeste::Limpar();
        MsgTeste::Responder({QString::fromUtf8(resp)});
        janela_->close();
        EXPECT_FALSE(FlagSaindo);
        ASSERT_EQ(QtdMsgs(), 1u);
        EXPECT_EQ(Linhas(0), QStringList{"Sair do Lumeno 6.24"});
        EXPECT_EQ(Fig(0), "2");
    }
    OrdLista = 2;
    PosLista = 120;
    MsgTeste::Limpar();
    MsgTeste::Responder({"Sim"});
    janela_->MnArqSai_Click();
    EXPECT_TRUE(FlagSaindo);
    EXPECT_EQ(fins_, 1);
    EXPECT_FALSE(QFile::exists(prog_ + "EMUSO.TMP"));
    EXPECT_FALSE(QFile::exists(prog_ + "TRACE.TXT"));
    const QByteArray unc = Ler(dados_ + "ZUVID-A.UNC");
    ASSERT_GE(unc.size(), 394);
    EXPECT_EQ(GetLE<int16_t>(unc.constData() + 384), 2);
    EXPECT_EQ(GetLE<int32_t>(unc.constData() + 390), 120);
    const QByteArray log = Ler(dados_ + "DD" + QDate(2026, 4, 15).toString("MMyy") + ".TMP");
    ASSERT_EQ(log.size(), 160);
    EXPECT_EQ(log.mid(119, 39).trimmed(), "Saindo do Lumeno");
    // The main window's place is kept in FORMSPOS.CNF.
    const QByteArray pos = Ler(prog_ + "FORMSPOS.CNF");
    bool guardada = false;
    for (int i = 0; i + RegPosForm::Tamanho <= pos.size(); i += RegPosForm::Tamanho) {
        const RegPosForm r = RegPosForm::Ler(pos.mid(i, RegPosForm::Tamanho));
        if (r.Nome.trimmed() == "TBase") guardada = r.Larg > 0 && r.Alt > 0;
    }
    EXPECT_TRUE(guardada);

    // The next start restores them.
    janela_.reset();
    ReiniciarGlobaisShell();
    DirProg = prog_;
    Iniciar();
    EXPECT_EQ(OrdLista, 2);
    EXPECT_EQ(PosLista, 120);
    EXPECT_EQ(janela_->TbOrd->currentIndex(), 1);
}

TEST_F(TBaseTeste, LocateSearchesEveryRegisterNumberAsANumber) {
    Montar({PacS(1, 5, "BRUNO"), PacS(2, 99999, "ZULEICA"), PacS(3, 42, "ANA")});
    Iniciar();
    struct Caso {
        const char* texto;
        int16_t ordem;
        int32_t nr;  // of the patient found
    };
    const Caso casos[] = {{"99999", 0, 99999}, {"00042", 0, 42}, {"5", 0, 5}, {"4a2", 1, 42}, {"Zu", 1, 99999}};
    for (const Caso& c : casos) {
        OrdLista = 0;
        PosLista = 1;
        ModalTeste::Enfileirar([&](QDialog& d) {
            ParmStr[1] = c.texto;
            Resposta = "OK";
            d.accept();
        });
        Tecla(Qt::Key_F5);
        EXPECT_EQ(OrdLista, c.ordem) << c.texto;
        EXPECT_EQ(LerRegCad(LerIndCad(OrdLista, PosLista)).NrCd, c.nr) << c.texto;
    }
}

TEST_F(TBaseTeste, EmptyMasterFileIsNoMasterMode) {
    MontarN(3);
    Gravar(prog_ + "MASTER.PSW", QByteArray());
    Iniciar();
    EXPECT_EQ(FlagMaster, 0);
    EXPECT_EQ(NomeUsuario, "");
    MsgTeste::Responder({"não"});
    Tecla(Qt::Key_Escape);
    EXPECT_FALSE(FlagSaindo);
    EXPECT_EQ(QtdMsgs(), 0u);  // Esc outside master mode does nothing
}

TEST_F(TBaseTeste, MasterModeNeverAsks) {
    MontarN(3);
    Gravar(prog_ + "MASTER.PSW", "Supervisor\r\n");
    Iniciar();
    EXPECT_EQ(FlagMaster, 1);
    EXPECT_EQ(NomeUsuario, "Supervisor");
    MsgTeste::Limpar();
    MsgTeste::Responder({});
    Tecla(Qt::Key_Escape);
    EXPECT_TRUE(FlagSaindo);
    EXPECT_EQ(QtdMsgs(), 0u);
}

// A master file that is there and could not be read (an I/O error, a short read, refused) is said
// with its reason and turns no master mode on.
TEST_F(TBaseTeste, AMasterFileThatCouldNotBeReadIsSaidAndNoMasterMode) {
    using F = ParadaTeste::FalhaLeitura;
    MontarN(3);
    const QString psw = prog_ + "MASTER.PSW";
    const struct {
        const char* nome;
        std::function<void()> ligar;
        int32_t erro;
    } casos[] = {
        {"an I/O error",
         [psw] { ParadaTeste::FalharLeitura(1, F::ErroES, [psw](const QString& a) { return a == psw; }); },
         ErroNr::ErroES},
        {"a short read",
         [psw] { ParadaTeste::FalharLeitura(1, F::Curta, [psw](const QString& a) { return a == psw; }); },
         ErroNr::ErroES},
        {"refused", [] { ParadaTeste::RecusarAcesso("MASTER.PSW"); }, ErroNr::AcessoNegado},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Gravar(psw, "Supervisor\r\n");
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        FlagMaster = 0;
        NomeUsuario.clear();
        c.ligar();
        Iniciar();
        ParadaTeste::Desligar();
        EXPECT_EQ(FlagMaster, 0);
        EXPECT_EQ(NomeUsuario, "");
        int ditas = 0;
        for (const MsgRegistro& r : MsgTeste::Registros()) ditas += r.linhas == QStringList({MsgErroVB(c.erro), psw});
        EXPECT_EQ(ditas, 1);
        janela_.reset();
        FecharArqsCad();
    }
}

// Read from record 65 of ZUVID-A.UNC whatever letter the run started with: the letter is
// made "A" before the list state is read.
TEST_F(TBaseTeste, StoredListStateIsLimited) {
    MontarN(10);
    struct Caso {
        int16_t ord;
        int32_t pos;
        int16_t ordLida;
        int32_t posLida;
        const char* letra;
    };
    for (Caso c : {Caso{5, 4, 2, 4, ""}, Caso{-1, 50, 0, 10, "@"}, Caso{1, 0, 1, 1, ""}}) {
        QByteArray b(394, '\0');
        PutLE<int16_t>(b.data() + 384, c.ord);
        PutLE<int32_t>(b.data() + 390, c.pos);
        Gravar(dados_ + "ZUVID-A.UNC", b);
        DirProg = prog_;
        LetraTerminal = c.letra;
        InitTBase();
        EXPECT_EQ(LetraTerminal, "A") << c.letra;
        EXPECT_EQ(OrdLista, c.ordLida) << c.ord;
        EXPECT_EQ(PosLista, c.posLida) << c.pos;
        FecharTodosArqs();
        NrArqCad = 0;
        NrArqInd = {};
    }
}

TEST_F(TBaseTeste, UnopenableRegisterEndsWithItsMessage) {
    MontarN(3);
    QFile::remove(dados_ + "ZUVID.ICD");
    ASSERT_TRUE(QDir().mkpath(dados_ + "ZUVID.ICD"));
    DirProg = prog_;
    MsgTeste::Responder({"OK"});
    InitTBase();
    EXPECT_TRUE(FlagSaindo);
    EXPECT_EQ(fins_, 1);
    ASSERT_GE(QtdMsgs(), 1u);
    EXPECT_TRUE(Linhas(0).value(0).startsWith("Não foi possível abrir o Cadastro de Pacientes"));
    EXPECT_FALSE(QFile::exists(dados_ + "ZUVID-A.UNC"));
}


TEST_F(TBaseTeste, LoadBuildsTheProgramTablesAndChecksTheImageGuardOnce) {
    MontarN(3);
    Gravar(dados_ + "EM-MANUT.TMP", "\r\n");
    // A marker of the image guard that a run left behind; a kind it does not ask about.
    Gravar(dados_ + "ERRO-0F.LOG", "Outro\r\n");
    Iniciar();
    janela_->Form_Activate();
    EXPECT_FALSE(QFile::exists(dados_ + "ERRO-0F.LOG"));
    Gravar(dados_ + "ERRO-0F.LOG", "Outro\r\n");
    janela_->Form_Activate();
    EXPECT_TRUE(QFile::exists(dados_ + "ERRO-0F.LOG")) << "checked once per run";
    EXPECT_EQ(QtdPapel, 15);
    EXPECT_EQ(CodPapel[5], 9);
    EXPECT_EQ(NomePapel[5], "A4, 210 x 297 mm");
    EXPECT_EQ(CodPapel[15], 39);
    EXPECT_GT(DicCamposPac.QtdCampos, 0);
    EXPECT_EQ(TipoExameCod[1], "LAT");
    EXPECT_EQ(TipoExameCod[5], "SOR");
    EXPECT_EQ(TipoExameNome[4], "Carpal");
    EXPECT_EQ(Paleta16[4], 0x000080);
    EXPECT_EQ(PaletaClara[7], 0xFFFFFF);
    EXPECT_EQ(ArqAjuda, prog_ + "TESY60.HLP");
    EXPECT_FALSE(EmpresaNome[0].isEmpty());
    EXPECT_EQ(EmpresaEmail[1], EmpresaEmail[0]);
    EXPECT_TRUE(EmpresaNome[2].isEmpty());
    // This workstation's maintenance marker goes at load.
    EXPECT_FALSE(QFile::exists(dados_ + "EM-MANUT.TMP"));
}

TEST_F(TBaseTeste, EnterOpensTheRecordCardOfTheCurrentPatient) {
    MontarN(3);
    Iniciar();
    PosLista = 2;
    janela_->AtualizarLista(0);
    QString caption;
    bool ficha = false;
    ModalTeste::Enfileirar([&](QDialog& d) {
        caption = d.windowTitle();
        ficha = dynamic_cast<FchCad*>(&d) != nullptr;
        d.done(0);
    });
    Tecla(Qt::Key_Return);
    EXPECT_TRUE(ficha);
    EXPECT_EQ(caption, "Ficha de Cadastro (00002-PACIENTE 00002 SOUZA)");
    EXPECT_EQ(QtdPilhaForms, 0);
}

// Enter on a listed slot that holds no patient once its byte is held, after another
// workstation included someone: no window opens, the user is told, and the list shows the
// register as it is now.
TEST_F(TBaseTeste, EnterOnAPatientGoneFromItsSlotOpensNothingAndRefreshesTheList) {
    MontarN(3);
    Iniciar();
    RegCad r;
    r.NomC = "NOVO PACIENTE";
    int32_t slot = 0, nr = 0;
    ASSERT_TRUE(IncluirPacCad(r, slot, nr));
    ASSERT_TRUE(GrvNrCdReg(2, 0));
    PosLista = 2;
    ASSERT_EQ(janela_->CntRegTot->Caption(), "00001/00003");
    MsgTeste::Registros().clear();
    bool aberta = false;
    ModalTeste::Enfileirar([&](QDialog& d) {
        aberta = true;
        d.done(0);
    });
    Tecla(Qt::Key_Return);
    ModalTeste::Limpar();
    EXPECT_FALSE(aberta);
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0), (QStringList{QString::fromUtf8("Este paciente não está mais no Cadastro."),
                                      "PACIENTE 00002 SOUZA"}));
    EXPECT_EQ(QtdPilhaForms, 0);
    EXPECT_EQ(janela_->CntRegTot->Caption(), "00002/00004");
}

// The record card opened from the list: moving the mouse over its boxes, frames and photo
// stores the time of the last user action; other controls leave it alone.
TEST_F(TBaseTeste, MouseMovesOverTheRecordCardStoreTheLastActivity) {
    MontarN(3);
    Iniciar();
    std::vector<std::pair<std::string, bool>> vistos;
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto* f = dynamic_cast<FchCad*>(&d);
        if (!f) {
            d.done(0);
            return;
        }
        const std::pair<const char*, QWidget*> alvos[] = {
            {"name box", f->Txt.at(1)},         {"observation box", f->Txt.at(43)},
            {"age panel", f->CntPaIdade},       {"photo frame", f->Foto->parentWidget()},
            {"photo", f->Foto},                 {"OK button", f->Ok},
        };
        for (const auto& [nome, w] : alvos) {
            AvancarRelogio(1000);
            UltAtividade = 0;
            QMouseEvent mov(QEvent::MouseMove, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                            Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(w, &mov);
            vistos.emplace_back(nome, UltAtividade == Agora().toMSecsSinceEpoch());
        }
        d.done(0);
    });
    Tecla(Qt::Key_Return);
    const std::vector<std::pair<std::string, bool>> esperados = {
        {"name box", true}, {"observation box", true}, {"age panel", true},
        {"photo frame", true}, {"photo", true}, {"OK button", false},
    };
    EXPECT_EQ(vistos, esperados);
}

// A start on a folder without a register: the folder accepted in the chooser brings its own
// status and observation captions, in the field dictionary and on the record card opened next.
TEST_F(TBaseTeste, AcceptedDataFolderBringsItsFieldCaptionsToTheRecordCard) {
    MontarN(3);
    QFile::remove(dados_ + "ZUVID.DAT");
    const QString nova = prog_ + "OUTRA/";
    ASSERT_NO_FATAL_FAILURE(MontarPastaComLegendas(nova));

    MsgTeste::Responder({"OK"});
    ModalTeste::Enfileirar([nova](QDialog& d) {
        auto& c = dynamic_cast<CnfKdd&>(d);
        c.MostrarPasta(nova);
        c.Ok_Click();
    });
    Iniciar();
    ASSERT_EQ(DirDados, nova);
    EXPECT_EQ(DicCamposPac.TitCampo[LocCampoPac("PStt1")], "Etapa 1");
    EXPECT_EQ(DicCamposPac.TitCampo[LocCampoPac("PObs1")], "Nota 1");
    QStringList rotulos;
    ModalTeste::Enfileirar([&](QDialog& d) {
        if (auto* f = dynamic_cast<FchCad*>(&d)) {
            for (int k : {1, 8}) rotulos << f->LbStt[k]->Caption();
            for (int i : {1, 4}) rotulos << f->LbObs[i]->Caption();
        }
        d.done(0);
    });
    Tecla(Qt::Key_Return);
    EXPECT_EQ(rotulos, (QStringList{"Etapa 1", "Etapa 8", "Nota 1", "Nota 4"}));
}

// A folder accepted in the chooser of a running program: the chooser shows the default pointer
// and leaves the hourglass when it closes; the new folder's field captions are read before its
// register opens (its damaged list state is told while it opens); the main window, active
// again, brings the default pointer back.
TEST_F(TBaseTeste, ChooserReadsTheNewCaptionsBeforeOpeningTheRegisterUnderTheHourglass) {
    MontarN(3);
    Iniciar();
    const QString nova = prog_ + "OUTRA/";
    ASSERT_NO_FATAL_FAILURE(MontarPastaComLegendas(nova));
    Gravar(nova + "ZUVID-A.UNC", "x");
    ASSERT_NE(DicCamposPac.TitCampo[LocCampoPac("PStt1")], "Etapa 1");

    // The message the opening register shows: the captions and the pointer at that moment.
    QString legenda;
    int ponteiro = -1;
    MsgTeste::Limpar();
    SetMsgJanela([&](QString&, int16_t, QString&, int32_t) {
        if (!MsgLin[1].contains("danificado")) return;
        legenda = DicCamposPac.TitCampo[LocCampoPac("PStt1")];
        ponteiro = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        Resposta = "OK";
    });
    bool padraoAberto = false;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ModalTeste::Enfileirar([&](QDialog& d) {
        padraoAberto = QGuiApplication::overrideCursor() == nullptr;
        auto& c = dynamic_cast<CnfKdd&>(d);
        c.MostrarPasta(nova);
        c.Ok_Click();
    });
    AbrirCnfKdd();
    SetMsgJanela(nullptr);
    ASSERT_EQ(DirDados, nova);
    EXPECT_TRUE(padraoAberto);
    EXPECT_EQ(legenda, "Etapa 1");
    EXPECT_EQ(ponteiro, Qt::WaitCursor);
    janela_->Form_Activate();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The search dialog, opened from the main window while the hourglass shows, shows the default
// pointer, and closing it leaves the default pointer whatever was set meanwhile.
TEST_F(TBaseTeste, SearchDialogShowsTheDefaultPointerOpenAndClosed) {
    MontarN(3);
    Iniciar();
    for (const char* botao : {"Ok", "Ca"}) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        bool padrao = false;
        ModalTeste::Enfileirar([&](QDialog& d) {
            padrao = QGuiApplication::overrideCursor() == nullptr;
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            d.findChild<QAbstractButton*>(botao)->click();
        });
        Tecla(Qt::Key_F5);
        EXPECT_TRUE(padrao) << botao;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << botao;
        while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    }
}

TEST_F(TBaseTeste, CheckupMenuOpensTheCheckupUnderTheMaintenanceMarker) {
    MontarN(3);
    Iniciar();
    ParmInt[1] = 1;
    bool checkup = false, marcado = false, editavel = false;
    int16_t motivo = -1;
    ModalTeste::Enfileirar([&](QDialog& d) {
        auto* c = dynamic_cast<ArqChk*>(&d);
        checkup = c != nullptr;
        if (c != nullptr) editavel = c->ReIndex->Enabled();
        marcado = QFile::exists(dados_ + "EM-MANUT.TMP");
        motivo = ParmInt[1];
        d.close();
    });
    janela_->MnArqChk->trigger();
    EXPECT_TRUE(checkup);
    EXPECT_TRUE(editavel);
    EXPECT_TRUE(marcado);
    EXPECT_EQ(motivo, 0);
    EXPECT_FALSE(QFile::exists(dados_ + "EM-MANUT.TMP"));
}

TEST_F(TBaseTeste, DeleteAndImportMenusRefreshTheList) {
    MontarN(3);
    Iniciar();
    PosLista = 2;
    janela_->AtualizarLista(0);
    MsgTeste::Responder({"OK"});
    janela_->MnArqExc->trigger();
    EXPECT_EQ(LerIndCad(0, 0), 2);
    EXPECT_EQ(LerRegCad(2).NrCd, 0);
    EXPECT_EQ(janela_->CntRegTot->Caption(), "00002/00002");

    // Import: the package chooser cancelled changes nothing.
    MsgTeste::Limpar();
    MsgTeste::Responder({});
    bool escolha = false;
    ModalTeste::Enfileirar([&](QDialog& d) {
        escolha = dynamic_cast<ImpExp*>(&d) != nullptr;
        d.reject();
    });
    janela_->MnArqPci->trigger();
    EXPECT_TRUE(escolha);
    EXPECT_EQ(LerIndCad(0, 0), 2);

    // A package taken in shows in the list at once.
    PastaPacote est;
    ASSERT_TRUE(est.Ok());
    RegCad r;
    r.NrCd = 777;
    r.NomC = "CARLA";
    r.Sobr = "SOUZA";
    Gravar(est.Caminho() + "DSKKV-01.LBL", "Fim\r\n");
    Gravar(est.Caminho() + "ZUVID.DAT", r.grv());
    Gravar(est.Caminho() + "ZUVID.IMG", QByteArray(1900, ' '));
    MsgTeste::Responder({"Incluir", "OK", "OK", "OK"});
    ASSERT_TRUE(ImpDadosPacEstagio(est.Caminho(), prog_ + "PACOTE/"));
    EXPECT_EQ(janela_->CntRegTot->Caption().right(6), "/00003");
}

// "Excluir Paciente" asks the rights of the record card and of the deletion, in that order,
// and the activity line is in the log before the index lock is first tried.
TEST_F(TBaseTeste, DeletionAsksItsRightsAndLogsBeforeTheIndexLock) {
    MontarN(3);
    Gravar(dados_ + "DD0000.TMP", "x");
    Iniciar();
    PosLista = 2;
    janela_->AtualizarLista(0);
    const QString log = dados_ + "DD" + QDate(2026, 4, 15).toString("MMyy") + ".TMP";
    QStringList direitos;
    bool tentou = false;
    QByteArray logNaTrava;
    SetObservadorDireito([&](const QString& c) { direitos << c; });
    SetObservadorTentativa([&](const QString& arq) {
        if (tentou || !arq.endsWith("ZUVID.LKI", Qt::CaseInsensitive)) return;
        tentou = true;
        logNaTrava = Ler(log);
    });
    MsgTeste::Responder({"OK"});
    janela_->MnArqExc->trigger();
    SetObservadorDireito(nullptr);
    SetObservadorTentativa(nullptr);
    EXPECT_EQ(direitos, (QStringList{"FchCad", "FchExc"}));
    EXPECT_TRUE(tentou);
    EXPECT_TRUE(logNaTrava.contains("Excluindo o Paciente 2 PACIENTE 00002")) << logNaTrava.toStdString();
    EXPECT_EQ(LerRegCad(2).NrCd, 0);
}

// "Substituir" from the import menu with the list's key unchanged: the list stands on the
// replaced patient, scrolled to the top, in every order.
TEST_F(TBaseTeste, ImportReplacingAPatientShowsItAtTheTopOfTheList) {
    struct Caso {
        const char* nome;
        int16_t ordem;
        const char* sobrenomePacote;  // the name is always unchanged
        int32_t posicao;
    };
    // 60 patients: slot i is "PACIENTE i" (name order i) of surname "SOBRENOME 61-i".
    const Caso casos[] = {
        {"number order", 0, "OUTRO", 20},
        {"name order, new surname", 1, "OUTRO", 20},
        {"name order, all unchanged", 1, "SOBRENOME 41", 20},
        {"surname order, all unchanged", 2, "SOBRENOME 41", 41},
    };
    std::vector<mundo::PacienteMundo> p;
    for (int i = 1; i <= 60; ++i) {
        const QByteArray nome = QString("PACIENTE %1").arg(i, 2, 10, QChar('0')).toUtf8();
        const QByteArray sobr = QString("SOBRENOME %1").arg(61 - i, 2, 10, QChar('0')).toUtf8();
        p.push_back(PacS(i, i, nome.constData(), sobr.constData()));
    }
    QTemporaryDir fora;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Montar(p);
        Iniciar();
        OrdLista = c.ordem;
        PosLista = 1;
        TopoLista = 0;
        janela_->AtualizarLista(-1);

        const QString fonte = fora.path() + "/FONTE/", pasta = fora.path() + "/PACOTES/";
        QDir(fonte).removeRecursively();
        QDir(pasta).removeRecursively();
        QDir().mkpath(pasta);
        QDir().mkpath(fonte);
        RegCad r;
        r.NrCd = 777;
        r.NomC = "PACIENTE 20";
        r.Sobr = c.sobrenomePacote;
        r.Obs1 = "trazido";
        Gravar(fonte + "DSKKV-01.LBL", "Fim\r\n");
        Gravar(fonte + "ZUVID.DAT", r.grv());
        Gravar(fonte + "ZUVID.IMG", QByteArray(1900, ' '));
        ASSERT_TRUE(ZipCriarDePasta(fonte, pasta + "KV-CAD PACIENTE 20.ZIP").ok);
        ModalTeste::Enfileirar([pasta](QDialog& d) {
            auto& dlg = static_cast<ImpExp&>(d);
            dlg.SetPasta(pasta);
            dlg.File->setCurrentRow(0);
            dlg.Ok_Click();
        });
        MsgTeste::Limpar();
        MsgTeste::Responder({"Substituir"});
        janela_->MnArqPci->trigger();
        EXPECT_EQ(ModalTeste::Pendentes(), 0);
        EXPECT_EQ(LerRegCad(20).Obs1.trimmed(), "trazido");
        EXPECT_EQ(PosLista, c.posicao);
        EXPECT_EQ(LerIndCad(OrdLista, PosLista), 20);
        EXPECT_EQ(TopoLista, PosLista - 1);
        EXPECT_EQ(janela_->CntRegTot->Caption(), QString("000%1/00060").arg(c.posicao));
        janela_.reset();
        ReiniciarGlobaisShell();
        QFile::remove(prog_ + "EMUSO.TMP");  // no exit ran: no checkup is offered next
    }
}

// Arquivo > Importar Dados do Paciente: one click on a subfolder and OK reads the package of the
// folder clicked, not that of the folder the list stands in.
TEST_F(TBaseTeste, ImportReadsThePackageOfTheFolderClicked) {
    MontarN(3);
    Iniciar();
    QTemporaryDir fora;
    const QString pasta = fora.path() + "/PACOTES/";
    for (const auto& [nome, sub] : {std::pair{"RAIZ", ""}, std::pair{"TESTE", "SUB/"}}) {
        const QString fonte = fora.path() + "/FONTE" + nome + "/";
        QDir().mkpath(fonte);
        QDir().mkpath(pasta + sub);
        RegCad r;
        r.NrCd = 777;
        r.NomC = QString("PACIENTE ") + nome;
        r.Sobr = "PACOTE";
        Gravar(fonte + "DSKKV-01.LBL", "Fim\r\n");
        Gravar(fonte + "ZUVID.DAT", r.grv());
        Gravar(fonte + "ZUVID.IMG", QByteArray(1900, ' '));
        ASSERT_TRUE(ZipCriarDePasta(fonte, pasta + sub + "KV-CAD " + nome + ".ZIP").ok);
    }
    ModalTeste::Enfileirar([pasta](QDialog& d) {
        auto& dlg = static_cast<ImpExp&>(d);
        dlg.SetPasta(pasta);
        ClicarNaPasta(dlg, "SUB");
        QTest::mouseClick(dlg.Ok, Qt::LeftButton);
    });
    MsgTeste::Limpar();
    MsgTeste::Responder({"Incluir", "OK", "OK", "OK"});
    janela_->MnArqPci->trigger();
    EXPECT_EQ(ModalTeste::Pendentes(), 0);
    EXPECT_EQ(LerRegCad(4).NomC.trimmed(), "PACIENTE TESTE");
}

TEST_F(TBaseTeste, HelpOnHelpAndPageSetupWithoutAPrinterSaySo) {
    MontarN(3);
    Iniciar();
    janela_->MnAjuAju->trigger();
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0), QStringList{"A Ajuda sobre como usar a Ajuda não está disponível no Lumeno"});
    MsgTeste::Limpar();
    MsgTeste::Responder({});
    const float antes = PrnTwipsX;
    PrnTwipsX = 0;
    int abertas = 0;
    ModalTeste::Enfileirar([&](QDialog& d) {
        ++abertas;
        d.close();
    });
    janela_->MnCnfPrn->trigger();
    PrnTwipsX = antes;
    EXPECT_EQ(abertas, 0);
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0).value(0), "1) Você não tem nenhum driver de impressora instalado.");
    ModalTeste::Limpar();
}

// The start values of paper and orientation are the printer's own: a Letter printer set to
// landscape keeps both; the PDF printer (no system printer, or LUMENO_PRINT_TO) is A4 portrait;
// with no printer at all they are 0.
TEST_F(TBaseTeste, PrinterStartValuesComeFromTheDefaultPrinter) {
    struct Caso {
        const char* nome;
        int impressora;  // 0 recording printer, 1 PDF printer, 2 no printer
        int16_t papel, orientacao;
        int16_t papelEsperado, orientacaoEsperada;
    };
    const Caso casos[] = {
        {"Letter landscape", 0, 1, 2, 1, 2},
        {"A3 portrait", 0, 8, 1, 8, 1},
        {"PDF printer", 1, 0, 0, 9, 1},
        {"no printer", 2, 0, 0, 0, 0},
    };
    QTemporaryDir pdfs;
    MontarN(3);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.impressora == 0) {
            SurfaceGravacao& g = ImpressoraTeste::UsarGravacao();
            g.SetPaperSize(c.papel);
            g.SetOrientation(c.orientacao);
        } else if (c.impressora == 1) {
            qputenv("LUMENO_PRINT_TO", pdfs.path().toUtf8());
            ImpressoraTeste::Restaurar();
        } else {
            ImpressoraTeste::SemImpressora();
            PrnTwipsX = 0;
        }
        PrnPapel = -1;
        PrnOrientacao = -1;
        PrnQualidade = 3;
        Iniciar();
        EXPECT_EQ(PrnPapel, c.papelEsperado);
        EXPECT_EQ(PrnOrientacao, c.orientacaoEsperada);
        EXPECT_EQ(PrnQualidade, 0);
        janela_.reset();
        ReiniciarGlobaisShell();
        DirProg = prog_;
        QFile::remove(prog_ + "EMUSO.TMP");  // no exit ran: no checkup is offered next
        qunsetenv("LUMENO_PRINT_TO");
        ImpressoraTeste::Restaurar();
    }
}

// Every activation sets the height of title, menu and borders over the list's 5970 twips; the
// first one also sets the tab strip's small font; a double click on the clock opens "Data - Hora".
TEST_F(TBaseTeste, ActivationHeightTabFontAndTheClockDoubleClick) {
    MontarN(3);
    Iniciar();
    // The client area: that height less the platform's caption bar and border.
    const QMargins f = MolduraPlataformaPx(janela_->BorderStyle);
    const int esperada =
        static_cast<int>(std::lround(((2.0 * LargBorda + AltTitulo + AltMenu + 2) * TwipsY + 5970) / 15)) - f.top() -
        f.bottom();
    EXPECT_EQ(janela_->height(), esperada);
    janela_->resize(janela_->width(), 100);
    janela_->Form_Activate();
    EXPECT_EQ(janela_->height(), esperada);
    EXPECT_EQ(janela_->TbOrd->font().pointSize(), 8);
    EXPECT_FALSE(janela_->TbOrd->font().bold());

    QString aberta;
    ModalTeste::Enfileirar([&](QDialog& d) {
        aberta = d.objectName();
        d.reject();
    });
    QTest::mouseDClick(janela_->CntDataHora, Qt::LeftButton);
    EXPECT_EQ(aberta, "UtlHor");
}

// F12 tells the slot of the patient at the list position, whatever the order; with Shift held
// it is no key of the window.
TEST_F(TBaseTeste, F12TellsTheSlotAtTheListPosition) {
    MontarN(7);
    Iniciar();
    const struct {
        const char* nome;
        std::vector<Qt::Key> antes;
        const char* linha;
    } casos[] = {
        {"the seventh patient first in the name order", {Qt::Key_F2, Qt::Key_Home}, "RCAD = 7"},
        {"the third in the number order",
         {Qt::Key_F2, Qt::Key_F2, Qt::Key_Home, Qt::Key_Down, Qt::Key_Down},
         "RCAD = 3"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        for (Qt::Key k : c.antes) Tecla(k);
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        Tecla(Qt::Key_F12);
        ASSERT_EQ(QtdMsgs(), 1u) << Msgs();
        EXPECT_EQ(Linhas(0), QStringList{c.linha});
        EXPECT_EQ(Fig(0), "1");
        EXPECT_EQ(MsgTeste::Registros()[0].botoes, QStringList{"OK"});
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        Tecla(Qt::Key_F12, Qt::ShiftModifier);
        EXPECT_EQ(QtdMsgs(), 0u) << Msgs();
    }
}

TEST_F(TBaseTeste, F12OnAnEmptyListTellsSlotZero) {
    MontarN(0);
    Iniciar();
    MsgTeste::Limpar();
    MsgTeste::Responder({});
    Tecla(Qt::Key_F12);
    ASSERT_EQ(QtdMsgs(), 1u) << Msgs();
    EXPECT_EQ(Linhas(0), QStringList{"RCAD = 0"});
}

// A double click on a row makes its patient current and opens, with the left button, the
// tracing window, with the right one the cephalometric record.
TEST_F(TBaseTeste, ADoubleClickOnARowOpensTheTracingOrTheRecordOfItsPatient) {
    MontarN(5);
    Iniciar();
    janela_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(janela_.get()));
    // The rows top to bottom.
    QList<QWidget*> linhas = janela_->findChildren<QWidget*>("LbNom");
    std::sort(linhas.begin(), linhas.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    ASSERT_EQ(linhas.size(), 16);
    const struct {
        Qt::MouseButton botao;
        int linha;
        const char* janela;
    } casos[] = {{Qt::LeftButton, 3, "FchTra"}, {Qt::RightButton, 4, "FchCef"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.janela);
        QString aberta;
        int32_t paciente = 0;
        ModalTeste::Enfileirar([&](QDialog& d) {
            aberta = d.objectName();
            paciente = RCadPac;
            d.reject();
        });
        // As a user's double click comes: a click, then the second press as the double click.
        QTest::mouseClick(linhas[c.linha - 1], c.botao);
        QTest::mouseDClick(linhas[c.linha - 1], c.botao);
        EXPECT_EQ(aberta, c.janela);
        EXPECT_EQ(PosLista, TopoLista + c.linha);
        EXPECT_EQ(paciente, LerIndCad(OrdLista, PosLista));
        EXPECT_EQ(ModalTeste::Pendentes(), 0);
        ModalTeste::Limpar();
    }
}

// The start converts the older dentist files (keeping them under their backup names) and,
// on the first activation, reminds of a wanted logo that is missing from the page file the
// report engine reads: the workstation's in the program folder, else the data folder's.
TEST_F(TBaseTeste, StartConvertsTheDentistFilesAndRemindsOfAMissingLogo) {
    struct Caso {
        const char* arquivo;  // page file, relative to the program folder
        const char* linha20;
        bool bmp;
        bool aviso;
    };
    const Caso casos[] = {
        {"PAGINA-A.CNF", "-1", false, true},
        {"DADOS/PAGINA.CNF", "-1", false, true},
        {"PAGINA-A.CNF", "-1", true, false},
        {"PAGINA-A.CNF", "0", false, false},
    };
    MontarN(3);
    for (const Caso& c : casos) {
        janela_.reset();
        QFile::remove(prog_ + "PAGINA-A.CNF");
        QFile::remove(dados_ + "PAGINA.CNF");
        QFile::remove(dados_ + "PRINTER.BMP");
        QByteArray pagina;
        for (int i = 1; i <= 19; ++i) pagina += "0\r\n";
        Gravar(prog_ + c.arquivo, pagina + c.linha20 + "\r\n");
        if (c.bmp) Gravar(dados_ + "PRINTER.BMP", "BM");
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        Iniciar();
        bool aviso = false;
        for (size_t i = 0; i < QtdMsgs(); ++i) aviso = aviso || Linhas(i).value(0) == "Você deve reconfigurar o seu logotipo.";
        EXPECT_EQ(aviso, c.aviso) << c.arquivo << " " << c.linha20 << " " << c.bmp;
    }

    janela_.reset();
    QByteArray den(LenDenAntigo, ' ');
    den[0] = 0;
    den[1] = 0;
    Gravar(dados_ + "KVDEN.DAT", den);
    Gravar(dados_ + "KVDEN.CAT", QByteArray(LenCatAntigo, ' '));
    Iniciar();
    EXPECT_TRUE(QFile::exists(dados_ + "KVDEN.CAD"));
    EXPECT_TRUE(QFile::exists(dados_ + "KVDENBK.DAT"));
    EXPECT_FALSE(QFile::exists(dados_ + "KVDEN.DAT"));
    EXPECT_TRUE(QFile::exists(dados_ + "KVDEN.CTG"));
    EXPECT_TRUE(QFile::exists(dados_ + "KVDENBK.CAT"));
}

// The data-folder line shows the folder in its real case: on Linux an upper-cased path would
// name another folder.
TEST_F(TBaseTeste, DataFolderLineShowsTheRealCase) {
    MontarN(3);
    Iniciar();
    QString pasta = dados_;
    pasta.chop(1);
    ASSERT_NE(pasta, pasta.toUpper());
    EXPECT_EQ(janela_->CntDados->Caption(), "Dados: " + pasta);
}

// --- Damaged input: a clear message, nothing lost, never the end of the run ---------------

TEST_F(TBaseTeste, ShortListStateFileTellsAndKeepsItsBytes) {
    MontarN(20);
    const QByteArray curto(100, 'Z');
    Gravar(dados_ + "ZUVID-A.UNC", curto);
    MsgTeste::Responder({"OK"});
    Iniciar();
    ASSERT_GE(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0), (QStringList{"O arquivo [" + dados_ + "ZUVID-A.UNC] está danificado.",
                                      "A lista começa pelo primeiro paciente, na ordem do Nº Cadastro."}));
    EXPECT_EQ(OrdLista, 0);
    EXPECT_EQ(PosLista, 1);
    EXPECT_EQ(Ler(dados_ + "ZUVID-A.UNC"), curto);
    // The exit writes this terminal's records in place; the bytes before them stay.
    OrdLista = 1;
    PosLista = 9;
    MsgTeste::Limpar();
    MsgTeste::Responder({"Sim"});
    janela_->MnArqSai_Click();
    const QByteArray unc = Ler(dados_ + "ZUVID-A.UNC");
    ASSERT_GE(unc.size(), 394);
    EXPECT_EQ(unc.left(100), curto);
    EXPECT_EQ(GetLE<int16_t>(unc.constData() + 384), 1);
    EXPECT_EQ(GetLE<int32_t>(unc.constData() + 390), 9);
}

TEST_F(TBaseTeste, IndexCountBeyondTheFileShowsEmptyRowsAndTells) {
    MontarN(30);
    QByteArray icd = Ler(dados_ + "ZUVID.ICD");
    PutLE<int32_t>(icd.data(), 500);
    Gravar(dados_ + "ZUVID.ICD", icd);
    ReiniciarAvisosLista();
    Iniciar();
    EXPECT_EQ(QtdMsgs(), 0u);
    EXPECT_EQ(janela_->CntRegTot->Caption(), "00001/00500");
    MsgTeste::Responder({"OK", "OK", "OK"});
    Tecla(Qt::Key_End);
    EXPECT_FALSE(FlagSaindo);
    EXPECT_EQ(PosLista, 500);
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0), (QStringList{"O arquivo [" + dados_ + "ZUVID.ICD] está danificado.",
                                      "Vá até o menu ARQUIVO, CHECKUP DO SISTEMA e",
                                      "escolha a opção de Reordenar."}));
    // Told once; the entry past the file is no patient.
    Tecla(Qt::Key_Up);
    Tecla(Qt::Key_Return);
    ASSERT_EQ(QtdMsgs(), 2u);
    EXPECT_EQ(Linhas(1).value(0), "Nº Registro incorreto.");
    EXPECT_EQ(QtdPilhaForms, 0);
    EXPECT_EQ(Ler(dados_ + "ZUVID.ICD"), icd);
    EXPECT_FALSE(FlagSaindo);
}

TEST_F(TBaseTeste, SlotPastTheRegisterEndIsRefused) {
    MontarN(5);
    QByteArray icd = Ler(dados_ + "ZUVID.ICD");
    PutLE<int32_t>(icd.data() + 4, 99);  // entry 1 names slot 99 of a 5-slot register
    Gravar(dados_ + "ZUVID.ICD", icd);
    const QByteArray dat = Ler(dados_ + "ZUVID.DAT");
    Iniciar();
    MsgTeste::Responder({"OK"});
    Tecla(Qt::Key_Home);
    Tecla(Qt::Key_Return);
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0).value(0), "Nº Registro incorreto.");
    EXPECT_EQ(QtdPilhaForms, 0);
    EXPECT_FALSE(FlagSaindo);
    EXPECT_EQ(Ler(dados_ + "ZUVID.DAT"), dat);
}

}  // namespace
}  // namespace lumeno::teste
