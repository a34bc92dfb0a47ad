// The data folder of the run and its chooser.
#include <QDir>

#include "app/CnfKdd.h"
#include "fixtures/startup_fixture.h"

namespace lumeno::teste {
namespace {

class DadosTeste : public ShellTeste {
protected:
    void SetUp() override {
        ShellTeste::SetUp();
        std::vector<mundo::PacienteMundo> p;
        for (int s = 1; s <= 3; ++s) p.push_back(PacS(s, s, "PACIENTE"));
        Montar(p);
    }
    // A second data folder beside the program, with its own register.
    QString OutraPasta(const QString& versao, int pacientes = 2) {
        const QString outra = prog_ + "OUTRA/";
        std::vector<mundo::PacienteMundo> p;
        for (int s = 1; s <= pacientes; ++s) p.push_back(PacS(s, s, "OUTRO"));
        QString erro;
        // EXPECT and not ASSERT: a gtest ASSERT can only stand in a function that returns void.
        EXPECT_TRUE(mundo::MontarCadastro(outra, p, {}, &erro));
        Gravar(outra + "VERSAO.DAT", versao.toLatin1() + "\r\n");
        return outra;
    }
    // Answers the chooser: selects pasta (when given) and clicks OK or Cancelar.
    void ResponderChooser(const QString& pasta, bool ok) {
        // Captured by value because the step runs later, inside the chooser's modal loop, when
        // this function has already returned.
        ModalTeste::Enfileirar([pasta, ok](QDialog& d) {
            auto& c = dynamic_cast<CnfKdd&>(d);
            // With an empty pasta the chooser stays on the folder it opened with.
            if (!pasta.isEmpty()) c.MostrarPasta(pasta);
            if (ok)
                c.Ok_Click();
            else
                c.Ca_Click();
            // A refused folder leaves the chooser open; without this reject its modal loop would
            // never end.
            if (d.isVisible()) d.reject();
        });
    }
};

TEST_F(DadosTeste, PresetFolderWithARegisterOpensNoDialog) {
    IniciarDirDados();
    EXPECT_EQ(DirDados, dados_);
    EXPECT_EQ(DirRede, dados_ + "REDE/");
    EXPECT_EQ(QtdMsgs(), 0u);
    EXPECT_EQ(PresetDirDados(1), prog_ + "DATOS/");
    EXPECT_EQ(PresetDirDados(2), "");
}

TEST_F(DadosTeste, FolderWithoutRegisterAsksForAnotherAndCancelEnds) {
    QFile::remove(dados_ + "ZUVID.DAT");
    MsgTeste::Responder({"OK"});
    ResponderChooser("", false);
    IniciarDirDados();
    ASSERT_GE(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0), (QStringList{"O diretório de Dados [" + dados_ + "] não existe, ou não é",
                                      "um diretório de dados próprio do Tessaly 6.24",
                                      "Por favor, escolha um novo diretório de dados."}));
    EXPECT_EQ(Fig(0), "3");
    EXPECT_TRUE(FlagSaindo);
    EXPECT_EQ(fins_, 1);
    EXPECT_EQ(NrArqCad, 0);
    // No list state written anywhere.
    EXPECT_FALSE(QFile::exists(dados_ + "ZUVID-A.UNC"));
    // The name that results when the folder is joined without its closing slash: the file would
    // land beside the program instead of in DADOS.
    EXPECT_FALSE(QFile::exists(prog_ + "DADOSZUVID-A.UNC"));
    EXPECT_FALSE(QFile::exists("ZUVID-.UNC"));
}

TEST_F(DadosTeste, ChooserAcceptsOnlyARegisterOfThisVersion) {
    QFile::remove(dados_ + "ZUVID.DAT");
    const QString velha = OutraPasta("VL-5.10");
    // The first OK answers the message about the missing register, the second the chooser's
    // refusal of the old version.
    MsgTeste::Responder({"OK", "OK"});
    // The old version is refused, the dialog stays; then Cancelar.
    ModalTeste::Enfileirar([velha](QDialog& d) {
        auto& c = dynamic_cast<CnfKdd&>(d);
        c.MostrarPasta(velha);
        c.Ok_Click();
        // Result 0 is QDialog::Rejected, so this fails only if the chooser closed as accepted.
        EXPECT_TRUE(d.isVisible() || d.result() == 0);
        c.Ca_Click();
    });
    IniciarDirDados();
    ASSERT_GE(QtdMsgs(), 2u);
    EXPECT_EQ(Linhas(1), (QStringList{"Este diretório é inválido.", "Escolha um diretório válido."}));
    EXPECT_TRUE(FlagSaindo);
}

TEST_F(DadosTeste, AcceptedFolderOpensItsRegisterAtPositionOne) {
    QFile::remove(dados_ + "ZUVID.DAT");
    const QString nova = OutraPasta("VL-6.00");
    MsgTeste::Responder({"OK"});
    ResponderChooser(nova, true);
    // A leftover position beyond the new register's two patients; opening must bring it back to 1.
    PosLista = 9;
    IniciarDirDados();
    EXPECT_FALSE(FlagSaindo);
    EXPECT_EQ(DirDados, nova);
    EXPECT_EQ(DirRede, nova + "REDE/");
    EXPECT_TRUE(QDir(nova + "REDE").exists());
    EXPECT_GT(NrArqCad, 0);
    EXPECT_EQ(PosLista, 1);
    EXPECT_TRUE(DirDadosAceito);
    // The next set-up of the run keeps the accepted folder.
    IniciarDirDados();
    // ZUVID.DAT is still missing from the preset folder and no chooser answer is left, so going
    // back to the presets would show here.
    EXPECT_EQ(DirDados, nova);
}

TEST_F(DadosTeste, ChooserShowsTheFoldersPatientCount) {
    const QString nova = OutraPasta("VL-6.00");
    QByteArray b = Ler(nova + "ZUVID.INM");
    const qint32 n = 40000;
    // The first four bytes of ZUVID.INM hold the count. 40000 is above 32767, so a signed 16-bit
    // reading would show -25536; the entries themselves stay at two.
    memcpy(b.data(), &n, 4);
    Gravar(nova + "ZUVID.INM", b);
    DirDados = dados_;
    FrmEditavel = -1;
    CnfKdd c;
    c.MostrarPasta(nova);
    // Emitted by hand so that the connected handlers run even if the row did not change.
    emit c.Dir1->currentRowChanged(c.Dir1->ListIndex());
    EXPECT_EQ(c.CntRegTot->Caption(), "40000");
    c.MostrarPasta(prog_);
    emit c.Dir1->currentRowChanged(c.Dir1->ListIndex());
    EXPECT_EQ(c.CntRegTot->Caption(), "Dir. Inválido");
}

TEST_F(DadosTeste, ReadOnlyShareExplainsAndEnds) {
    // The probe is made to fail with an error code, so no folder has to be really read-only.
    SetErroSondaDrive(75);
    MsgTeste::Responder({"Sair"});
    IniciarDirDados();
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0).size(), 7);
    EXPECT_EQ(Linhas(0)[0], "Não foi possível estabelecer a conexão com o drive [" + dados_ + "].");
    EXPECT_EQ(MsgTeste::Registros()[0].botoes.size(), 1);
    EXPECT_TRUE(FlagSaindo);
    EXPECT_EQ(fins_, 1);
}

TEST_F(DadosTeste, DriveProbeLeavesNothingBehind) {
    const QStringList antes = QDir(dados_).entryList(QDir::Files);
    EXPECT_TRUE(VerifDriveGravavel(dados_));
    EXPECT_EQ(QDir(dados_).entryList(QDir::Files), antes);
    // A file of that name may have been there already, so it counts only if changed less than 5
    // seconds ago: one dated an hour back gives 3600 and passes.
    EXPECT_FALSE(QFile::exists("/LIXO.TMP") && QFileInfo("/LIXO.TMP").lastModified().secsTo(QDateTime::currentDateTime()) < 5);
}

TEST_F(DadosTeste, PracticeFileLines) {
    DirDados = dados_;
    LerCnfEdicao();
    EXPECT_EQ(NomeCli, "Clínica Ortodôntica Bela Vista");
    EXPECT_EQ(LinhasCnfEdicao[4], "Cidade");
    EXPECT_EQ(QtdMsgs(), 0u);
    // A short file keeps what it has and says so; the missing lines are empty and the
    // file is left as it was.
    const QByteArray curto = "Consultorio Curto\r\nRua A\r\n";
    Gravar(dados_ + "TZ.CNF", curto);
    LerCnfEdicao();
    EXPECT_EQ(NomeCli, "Consultorio Curto");
    // The lines count from 1: Rua A, second in the file, is at index 2, and index 11 lies past the
    // end of this short file.
    EXPECT_EQ(LinhasCnfEdicao[2], "Rua A");
    EXPECT_EQ(LinhasCnfEdicao[11], "");
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0), (QStringList{"O arquivo [" + dados_ + "TZ.CNF] está incompleto.",
                                      "Os dados do consultório que faltam ficam em branco."}));
    EXPECT_EQ(Fig(0), "3");
    EXPECT_EQ(Ler(dados_ + "TZ.CNF"), curto);
    MsgTeste::Limpar();
    MsgTeste::Responder({});
    QFile::remove(dados_ + "TZ.CNF");
    LerCnfEdicao();
    // A missing file clears the name; "Consultorio Curto" from the previous read must not survive.
    EXPECT_EQ(NomeCli, "");
}

TEST_F(DadosTeste, VersionFileAndAcceptance) {
    EXPECT_EQ(VersaoDat(dados_), "VL-6.00");
    EXPECT_TRUE(PastaDadosAceita(dados_));
    // The version file is still right here: an empty ZUVID.ISN alone makes the folder
    // unacceptable.
    Gravar(dados_ + "ZUVID.ISN", QByteArray());
    EXPECT_FALSE(PastaDadosAceita(dados_));
}

}  // namespace
}  // namespace lumeno::teste
