// The settings, lists and templates the windows read and write back, each read failing once as a
// shared folder fails one (an I/O error, a short read) or every open of it refused: the window
// says which file and why, and the file stays byte for byte as it was after the window's OK,
// Esc or close.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <optional>

#include "app/LocDad.h"
#include "app/data_folder.h"
#include "app/start_checks.h"
#include "base/cp1252.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/translation.h"
#include "base/words.h"
#include "fixtures/file_bytes.h"
#include "imagereport/data/laudo_arquivo.h"
#include "images/data/err_img.h"
#include "images/data/image_register.h"
#include "images/data/sequence_file.h"
#include "images/patient12_fixture.h"
#include "images/windows/FchImg.h"
#include "images/windows/FchImg6.h"
#include "images/windows/FchImg8.h"
#include "kit/form_registry.h"
#include "kit/modal.h"
#include "kit/positions.h"
#include "platform/controle_texto.h"
#include "platform/printer.h"
#include "register/data/patient_folders.h"
#include "register/procedures/form_opening.h"
#include "report/engine/field_dict.h"
#include "report/windows/CnfPrn.h"

namespace lumeno::teste {
namespace {

using ParadaTeste::FalhaLeitura;

class LeiturasFalhasJanelas : public PacienteDozeTeste {
protected:
    void SetUp() override {
        PacienteDozeTeste::SetUp();
        if (HasFatalFailure()) return;
        NomePac = "MARIA DA SILVA";
        FrmEditavel = -1;
        OrdLista = IndNrCad;
        PosLista = 12;  // slot 12
        LetraTerminal = "A";
        QDir().mkpath(DirRede);
        ImpressoraTeste::UsarGravacao();
        LimparSequencias();
    }
    void TearDown() override {
        ParadaTeste::Desligar();
        ImpressoraTeste::Restaurar();
        ReiniciarPilhaForms();
        LimparSequencias();
        PacienteDozeTeste::TearDown();
    }

    // How a read of the file fails: the k-th read of it once, or every open of it refused.
    struct Falha {
        const char* nome;
        int32_t erro;
        std::optional<FalhaLeitura> leitura;  // none: every open refused
        void Ligar(const QString& arq, int64_t k = 1) const {
            if (!leitura) {
                ParadaTeste::RecusarAcesso(arq.section('/', -1));
                return;
            }
            ParadaTeste::FalharLeitura(k, *leitura, [arq](const QString& real) {
                return real.compare(CaminhoReal(arq), Qt::CaseInsensitive) == 0;
            });
        }
    };
    static std::vector<Falha> Falhas() {
        return {{"an I/O error", ErroNr::ErroES, FalhaLeitura::ErroES},
                {"a short read", ErroNr::ErroES, FalhaLeitura::Curta},
                {"a cut while read", ErroNr::ErroES, FalhaLeitura::Cortada},
                {"every open refused", ErroNr::AcessoNegado, std::nullopt}};
    }
    // The message that says the file and the reason, said once.
    static void DitoUmaVez(const QString& arq, int32_t erro) {
        int ditas = 0;
        for (const MsgRegistro& r : MsgTeste::Registros())
            if (r.linhas == QStringList({MsgErroVB(erro), arq})) ++ditas;
        EXPECT_EQ(ditas, 1) << "said once with the file and the reason; said: "
                            << (MsgTeste::Registros().empty()
                                    ? std::string("nothing")
                                    : MsgTeste::Registros()[0].linhas.join(" / ").toStdString());
    }

    // One file, what it holds, and the window used on it as the user does.
    struct Caso {
        std::string nome;
        QString arq;
        QByteArray bytes;
        std::function<void()> usar;
        QStringList semArquivo;          // files the window must not create either
        std::function<void()> conferir;  // what the program took from the failed read
        bool escrever = true;            // false: the file stands as the world left it
    };

    // Each case with each failure: the message names the file and the reason, and every file
    // is as it was.
    void Rodar(const std::vector<Caso>& casos) {
        for (const Caso& c : casos) {
            for (const Falha& f : Falhas()) {
                SCOPED_TRACE(c.nome + ", " + f.nome);
                if (c.escrever) GravarBytes(c.arq, c.bytes);
                for (const QString& s : c.semArquivo) QFile::remove(s);
                MsgTeste::Limpar();
                MsgTeste::Responder({});
                ModalTeste::Limpar();
                LimparSequencias();
                f.Ligar(c.arq);
                c.usar();
                const bool falhou = ParadaTeste::LeituraFalhou();
                ParadaTeste::Desligar();
                if (f.leitura) EXPECT_TRUE(falhou) << "the read did not fail";
                EXPECT_TRUE(LerBytes(c.arq) == c.bytes) << "the file was written";
                for (const QString& s : c.semArquivo) EXPECT_FALSE(QFile::exists(s)) << s.toStdString();
                EXPECT_EQ(ModalTeste::Pendentes(), 0);
                DitoUmaVez(c.arq, f.erro);
                if (c.conferir) c.conferir();
            }
        }
    }

    // The image record window opened from the list, acao run on it, then closed with OK.
    static void NaFichaImagens(const std::function<void(FchImg&)>& acao) {
        ModalTeste::Enfileirar([acao](QDialog& d) {
            auto& f = dynamic_cast<FchImg&>(d);
            if (acao) acao(f);
            f.Ok->click();
        });
        FrmOpen("FchImg", "FchImg", nullptr);
    }
    // The slide-show window opened from the image record window, left by fechar.
    static void NasSequencias(const std::function<void(FchImg8&)>& fechar) {
        NaFichaImagens([fechar](FchImg& f) {
            ModalTeste::Enfileirar([fechar](QDialog& d) { fechar(dynamic_cast<FchImg8&>(d)); });
            f.Sequencia->click();
        });
    }
    // The print formats opened with F10 from the image record window, left by fechar.
    static void NosFormatos(const std::function<void(FchImg6&)>& fechar) {
        NaFichaImagens([fechar](FchImg& f) {
            PrnTwipsX = 15;
            ModalTeste::Enfileirar([fechar](QDialog& d) { fechar(dynamic_cast<FchImg6&>(d)); });
            QTest::keyClick(&f, Qt::Key_F10);
        });
    }
    // The page configuration opened as the main menu opens it, left by fechar.
    void NaConfiguracao(const std::function<void(CnfPrn&)>& fechar) {
        ModalTeste::Enfileirar([fechar](QDialog& d) { fechar(dynamic_cast<CnfPrn&>(d)); });
        FrmOpenLock(DirRede + "CnfPrn.LOK", "CnfPrn", "CnfPrn", nullptr);
    }
    // The search dialog as the patient list opens it, a value typed and the key pressed.
    static void NaBusca(Qt::Key tecla) {
        ParmInt[1] = 6000;
        ParmInt[2] = 4000;
        ParmStr[3] = "Localizar";
        ParmStr[4] = "Digite o nome incompleto para localizar.";
        ParmStr[5] = "";
        ParmStr[6] = DirDados + "LOCPAC.LST";
        ParmLng[7] = 0;
        ModalTeste::Enfileirar([tecla](QDialog& d) {
            auto& w = dynamic_cast<LocDad&>(d);
            w.CbDad->lineEdit()->clear();
            QTest::keyClicks(w.CbDad->lineEdit(), "Novo valor");
            QTest::keyClick(w.CbDad->lineEdit(), tecla);
        });
        std::unique_ptr<QDialog> w = CriarJanela("LocDad", nullptr);
        AbrirModal(*w);
    }
};

QByteArray Texto(const QStringList& linhas) { return ToCp1252(linhas.join("\r\n") + "\r\n"); }

// SHOW.SQI with one item in the first sequence.
QByteArray Sequencias() {
    LimparSequencias();
    for (int s = 1; s <= kMaxSequencias; ++s) SeqTitulo[s] = QString("Consulta %1").arg(s);
    SeqIntervalo[1] = 7;
    SeqNumItens[1] = 1;
    SeqItPac[1][1] = 12;
    SeqItImg[1][1] = 3;
    SeqItTempo[1][1] = 9;
    const QByteArray b = BytesSequencias();
    LimparSequencias();
    return b;
}

TEST_F(LeiturasFalhasJanelas, TheWindowsSayTheFileAndLeaveItWhole) {
    RegPosForm pos;
    pos.Nome = "FchImg";
    pos.Esq = 450;
    pos.Topo = 600;
    pos.Larg = 9900;
    pos.Alt = 6600;
    const QByteArray pagina =
        Texto({"-1", "0", "Clínica Sorriso", "1", "Rua A", "0",   "",  "1", "",  "1",  "Fim", "2", "3",  "4", "5", "6",
               "7",  "8", "Courier New",     "0", "0",     "1.5", "1", "2", "1", "-1", "-1",  "0", "-1", "2", ""});
    const QString semTerminal = DirProg + "PAGINA-A.CNF";
    Rodar({
        {"SHOW.SQI, OK", DirDados + "SHOW.SQI", Sequencias(), [] { NasSequencias([](FchImg8& w) { w.Ok->click(); }); }},
        {"SHOW.SQI, Esc", DirDados + "SHOW.SQI", Sequencias(),
         [] { NasSequencias([](FchImg8& w) { QTest::keyClick(&w, Qt::Key_Escape); }); }},
        {"SHOW.SQI, closed", DirDados + "SHOW.SQI", Sequencias(), [] { NasSequencias([](FchImg8& w) { w.close(); }); }},
        {"FCHIMG6.CNF, cancelled", DirDados + "FCHIMG6.CNF", Texto({"1", "Ortodontia", "2", "1", "3", "4"}),
         [] { NosFormatos([](FchImg6& w) { w.Ca->click(); }); }},
        {"FCHIMG6.CNF, closed", DirDados + "FCHIMG6.CNF", Texto({"1", "Ortodontia", "2", "1", "3", "4"}),
         [] { NosFormatos([](FchImg6& w) { w.close(); }); }},
        {"PAGINA-A.CNF, OK", DirProg + "PAGINA-A.CNF", pagina,
         [this] { NaConfiguracao([](CnfPrn& w) { QTest::mouseClick(w.Ok, Qt::LeftButton); }); }},
        {"PAGINA-A.CNF, Esc", DirProg + "PAGINA-A.CNF", pagina,
         [this] { NaConfiguracao([](CnfPrn& w) { QTest::keyClick(&w, Qt::Key_Escape); }); }},
        {"PAGINA.CNF for the terminal, OK",
         DirDados + "PAGINA.CNF",
         pagina,
         [this] { NaConfiguracao([](CnfPrn& w) { QTest::mouseClick(w.Ok, Qt::LeftButton); }); },
         {semTerminal}},
        {"FCHIMG.CNF, OK", DirProg + "FCHIMG.CNF", Texto({"X"}), [] { NaFichaImagens(nullptr); }},
        {"FCHIMG.CNF, Esc", DirProg + "FCHIMG.CNF", Texto({"X"}),
         [] {
             ModalTeste::Enfileirar([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); });
             FrmOpen("FchImg", "FchImg", nullptr);
         }},
        {"FORMSPOS.CNF, the image record's close", DirProg + "FORMSPOS.CNF", pos.Gravar(),
         [] { NaFichaImagens(nullptr); }},
        {"LOCPAC.LST, Enter", DirDados + "LOCPAC.LST", Texto({"Antigo", "Mais antigo"}),
         [] { NaBusca(Qt::Key_Return); }},
        {"LOCPAC.LST, Cancel", DirDados + "LOCPAC.LST", Texto({"Antigo", "Mais antigo"}),
         [] { NaBusca(Qt::Key_Escape); }},
    });
}

// Files the program only reads, each read failing once or every open refused: said with the
// file and the reason, and nothing taken from them in their place (no master, backup, logo or
// translation decided on a read that failed, no report shown as empty, no marker dropped).
TEST_F(LeiturasFalhasJanelas, FilesOnlyReadAreSaidAndNothingIsTakenFromThem) {
    const QString pagina = DirProg + "PAGINA-A.CNF";
    QStringList linhasPagina;
    for (int i = 1; i <= 31; ++i) linhasPagina << (i == 20 ? "-1" : "0");
    const QString marca = DirDados + "ERRO-T.LOG";
    QStringList fch = {"Ficha", "0", "0", "0"};
    for (int i = 0; i < 8; ++i) fch << "";
    for (int c = 1; c <= 8; ++c)
        fch << QString("Situação %1").arg(c) << ""
            << "0";
    for (int i = 1; i <= 4; ++i) fch << QString("Nota %1").arg(i) << "";
    CodEdicao = "TZ";
    MontCamposPac();
    QString caminhoInm = DirDados + "ZUVID.INM";
    const QByteArray inm = LerBytes(caminhoInm);
    bool sobreLogo = false;
    ControleTexto txt;
    Rodar({
        {"INTERVAL.DAT, the backup reminder", DirDados + "INTERVAL.DAT", Texto({" 7 ,40000, 0 , 0 ,-1 "}),
         [] {
             FlagMaster = 0;
             EXPECT_FALSE(VerifBackup());
         }},
        {"COUNTRY0.CNF, the country labels",
         DirDados + "COUNTRY0.CNF",
         Texto({"Cédula", "NIF"}),
         [] { LerCountry(); },
         {},
         [] { EXPECT_EQ(LblRG, "RG"); }},
        {"TZCAD.FCH, the record card's captions",
         DirDados + "TZCAD.FCH",
         Texto(fch),
         [] { LerTitCamposFch(); },
         {},
         [] { EXPECT_EQ(LegendaCampoPac("PStt1"), "Status1"); }},
        {"TZ.CNF, the practice's lines",
         DirDados + "TZ.CNF",
         Texto({"Clínica Sorriso", "Rua A"}),
         [] { LerCnfEdicao(); },
         {},
         [] { EXPECT_TRUE(NomeCli.isEmpty()); }},
        {"VERSAO.DAT, the data folder's chooser", DirDados + "VERSAO.DAT", Texto({"VL-6.24"}),
         [] { EXPECT_FALSE(PastaDadosAceita(DirDados)); }},
        {"ZUVID.INM, the chooser's count",
         caminhoInm,
         inm,
         [] { EXPECT_EQ(LerTotPacientes(DirDados), -1); },
         {},
         {},
         false},
        {"PAGINA-A.CNF, the logo check", pagina, Texto(linhasPagina),
         [&] {
             VerifLogotipo();
             for (const MsgRegistro& r : MsgTeste::Registros())
                 sobreLogo =
                     sobreLogo || r.linhas.value(0) == QString::fromUtf8("Você deve reconfigurar o seu logotipo.");
             EXPECT_FALSE(sobreLogo);
         }},
        {"TWAINCTR.CNF, the capture control's switch", DirProg + "TWAINCTR.CNF", Texto({"TwainPro"}),
         [&] {
             GravarBytes(marca, "Twain\r\n 0 \r\n 0 \r\n");
             ErrImg("Chk", "", 0, 0);
             EXPECT_TRUE(QFile::exists(marca)) << "the switch is still due";
         }},
        {"a .LA6, the image report", GetArqPac(12, 1, "LA6"), "{\\rtf1 Laudo da imagem}",
         [&] {
             EstLaudo est;
             LerLaudo(est, 12, 1, txt);
             EXPECT_TRUE(txt.Texto().isEmpty());
             EXPECT_EQ(MsgTeste::Registros().size(), 1u) << "no damaged report said besides";
         }},
        {"ASSEMBLY.TG1, the translation table", DirProg + "ASSEMBLY.TG1", Texto({"1", "GENERIC  30"}),
         [] {
             NumIdioma = 1;
             LerIndTrad();
             NumIdioma = 0;
             EXPECT_EQ(QtdSecoesTrad, 0);
         }},
    });
    EXPECT_TRUE(LerBytes(caminhoInm) == inm);
    ReiniciarTraducao();
}

// The image record window fills a patient's new record of image names with the practice's
// names from KVIMG.CNF: with any of its reads of KVIMG.CNF failing, no record holds another
// name, and the failure is said with the file.
TEST_F(LeiturasFalhasJanelas, NewImageRecordsHoldOnlyThePracticesNames) {
    QByteArray kv(kTamCnfImg, ' ');
    for (int n = 1; n <= 100; ++n)
        kv.replace(150 + 15 * (n - 1), 15, QString("Foto %1").arg(n).leftJustified(15).toLatin1());
    for (int g = 1; g <= 10; ++g) kv.replace(15 * (g - 1), 15, QString("Pasta %1").arg(g).leftJustified(15).toLatin1());
    const QString arq = DirDados + "KVIMG.CNF";
    GravarBytes(arq, kv);
    GravarBytes(DirDados + "ZUVID.IMG", {});
    const auto filtro = [arq](const QString& real) { return real.compare(CaminhoReal(arq), Qt::CaseInsensitive) == 0; };

    // Unhindered: the records up to the patient's are filled with the practice's names.
    ParadaTeste::FalharLeitura(0, FalhaLeitura::ErroES, filtro);
    NaFichaImagens(nullptr);
    const int64_t leituras = ParadaTeste::Leituras();
    ParadaTeste::Desligar();
    const QByteArray cheio = LerBytes(DirDados + "ZUVID.IMG");
    ASSERT_EQ(cheio.size(), 12 * 1900);
    EXPECT_EQ(cheio.mid(11 * 1900, 15), "Foto 1         ");
    ASSERT_GE(leituras, 1);

    for (const Falha& f : Falhas()) {
        for (int64_t k = 1; k <= (f.leitura ? leituras : 1); ++k) {
            SCOPED_TRACE(std::string(f.nome) + ", read " + std::to_string(k));
            GravarBytes(DirDados + "ZUVID.IMG", {});
            MsgTeste::Limpar();
            MsgTeste::Responder({});
            f.Ligar(arq, k);
            NaFichaImagens(nullptr);
            const bool falhou = ParadaTeste::LeituraFalhou();
            ParadaTeste::Desligar();
            if (f.leitura) EXPECT_TRUE(falhou) << "the read did not fail";
            const QByteArray img = LerBytes(DirDados + "ZUVID.IMG");
            EXPECT_TRUE(img.isEmpty() || img == cheio) << "records filled with other names";
            bool dito = false;
            for (const MsgRegistro& r : MsgTeste::Registros())
                dito = dito || r.linhas == QStringList({MsgErroVB(f.erro), arq});
            EXPECT_TRUE(dito) << "said with the file; said: "
                              << (MsgTeste::Registros().empty()
                                      ? std::string("nothing")
                                      : MsgTeste::Registros()[0].linhas.join(" / ").toStdString());
        }
    }
    EXPECT_TRUE(LerBytes(arq) == kv);
}

}  // namespace
}  // namespace lumeno::teste
