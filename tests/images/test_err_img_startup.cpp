// The crash guard's check reached from the main window's first activation, as the start
// installs it: a marker left by a run that died is asked about once.
#include <QDir>

#include "app/TBase.h"
#include "base/regional.h"
#include "fixtures/startup_fixture.h"
#include "images/data/err_img.h"
#include "register/data/patient_folders.h"

namespace lumeno::teste {
namespace {

// Holds the main window as a member, so that TearDown can destroy it while the rest of the test
// shell still stands.
class ErrImgInicio : public ShellTeste {
protected:
    void SetUp() override {
        ShellTeste::SetUp();
        SetRegional(RegionalPtBr());
        FixarRelogio(QDateTime(QDate(2026, 4, 15), QTime(9, 5, 7)));
        InjetarInfoSistema(InfoSistema{"Linux", "12", "6.1", 32, QSize(1280, 1024)});
        // An empty function takes the place of the window flash, so a message raised in the test
        // has no such side effect.
        PiscarJanela = [](QWidget*) {};
    }
    void TearDown() override {
        // The window goes first, before the hook is cleared and the base takes the shell down.
        janela_.reset();
        PiscarJanela = nullptr;
        ShellTeste::TearDown();
    }
    std::unique_ptr<TBase> janela_;
};

TEST_F(ErrImgInicio, TheFirstActivationAsksAboutAReadThatDied) {
    std::vector<mundo::PacienteMundo> p;
    for (int i = 1; i <= 12; ++i) p.push_back(PacS(i, i, "PACIENTE"));
    Montar(p);
    // Image 100 is stored under the last two digits of its number, so its file ends in 00.
    const QString foto = GetDirPac(dados_, 12) + "00012-00.JPG";
    Gravar(foto, "damaged");
    // The second line names the patient, the third the image; the blanks around both numbers must
    // be tolerated.
    Gravar(dados_ + "ERRO-0F.LOG", "Imagem\r\n 12 \r\n 100 \r\n");
    MsgTeste::Responder({"Apagar"});
    janela_ = std::make_unique<TBase>();
    janela_->Form_Load();
    ASSERT_FALSE(FlagSaindo);
    janela_->Form_Activate();
    int perguntas = 0;
    for (const MsgRegistro& r : MsgTeste::Registros()) {
        if (r.linhas.value(0) != "Erro na Imagem 100 do paciente RCAD = 12") continue;
        ++perguntas;
        EXPECT_EQ(r.linhas.value(1), QString::fromUtf8("Esta imagem será apagada do cadastro."));
    }
    EXPECT_EQ(perguntas, 1);
    EXPECT_FALSE(QFile::exists(foto));
    EXPECT_TRUE(QDir(dados_).entryList({"ERRO-*.LOG"}, QDir::Files).isEmpty());
    janela_->Form_Activate();  // once per run
    // The total equals the one question counted above, so the second activation added no message,
    // and no other kind appeared either.
    EXPECT_EQ(QtdMsgs(), static_cast<size_t>(perguntas));
}

}  // namespace
}  // namespace lumeno::teste
