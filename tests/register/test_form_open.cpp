// Opening windows: form stack, captions, the patient lock in ZUVID.LKD and the module locks.
#include <QDir>
#include <QLabel>
#include <QVBoxLayout>

#include "fixtures/lock_helper_client.h"
#include "fixtures/startup_fixture.h"
#include "register/procedures/form_opening.h"

namespace lumeno::teste {
namespace {

// Builds nine patients and registers FchCad as a plain dialog that notes FrmEditavel when it is
// created; AbrirFicha notes the caption when it is shown. Slot 7 has number 42 and list position
// 1, so a mix-up of slot, number and position shows.
class FormOpenTeste : public ShellTeste {
protected:
    void SetUp() override {
        ShellTeste::SetUp();
        std::vector<mundo::PacienteMundo> p;
        for (int s = 1; s <= 9; ++s) p.push_back(PacS(s, s == 7 ? 42 : 100 + s, s == 7 ? "TESTE" : "PACIENTE"));
        Montar(p);
        Abrir();
        OrdLista = 0;
        // Slot 7 (number 42) is the first in number order.
        PosLista = 1;
        // The factory runs inside FrmOpen, so the value noted is the one a window would see while
        // loading: -1 for editing, 0 for consultation.
        RegistrarJanela("FchCad", [this](QWidget* pai) {
            editavelNaCarga_.push_back(FrmEditavel);
            auto w = std::make_unique<QDialog>(pai);
            w->setWindowTitle("Ficha de Cadastro");
            return w;
        });
    }
    void TearDown() override {
        RemoverRegistroJanela("FchCad");
        ShellTeste::TearDown();
    }
    // Opens FchCad, keeping the caption it had when shown.
    int AbrirFicha() {
        // FrmOpen does not return until the dialog closes, so the handler that closes it is queued
        // first.
        ModalTeste::Enfileirar([this](QDialog& d) {
            captions_.push_back(d.windowTitle());
            d.accept();
        });
        return FrmOpen("FchCad", "FchCad", nullptr);
    }

    std::vector<int16_t> editavelNaCarga_;
    QStringList captions_;
};

TEST_F(FormOpenTeste, StackComparesTrimmedAndCaseSensitive) {
    // Spaces at the ends are dropped before comparing, so the second FchCad is refused, while
    // fchcad counts as another window. The refused one is not pushed, which leaves two.
    EXPECT_TRUE(EmpilharForm(" FchCad "));
    EXPECT_FALSE(EmpilharForm("FchCad"));
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0), (QStringList{"Esta janela já está aberta, portanto,", "você não poderá abrí-la novamente."}));
    EXPECT_TRUE(EmpilharForm("fchcad"));
    EXPECT_EQ(QtdPilhaForms, 2);
}

TEST_F(FormOpenTeste, CloseOfAnotherWindowTellsAndPops) {
    EmpilharForm("FchImg");
    EmpilharForm("FchTra");
    // The name only decides whether the message appears: the top entry, FchTra, is popped even
    // though FchImg was asked for. Entries count from 1, so FchImg is left at PilhaForms[1].
    FrmClose("FchImg");
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0)[1], "frm [FchImg] quando o último aberto é [FchTra]");
    EXPECT_EQ(QtdPilhaForms, 1);
    EXPECT_EQ(PilhaForms[1], "FchImg");
}

TEST_F(FormOpenTeste, CaptionWithPatient) {
    struct Caso {
        const char* antes;
        int32_t nr;
        const char* nome;
        const char* depois;
    };
    // The number is padded to five digits and the name trimmed. A caption that already has a
    // patient and the consultation mark loses both before the new patient is added, and one ending
    // in character 1 is left alone.
    const Caso casos[] = {
        {"Ficha de Imagens", 123, "TESTE   ", "Ficha de Imagens (00123-TESTE)"},
        {"Ficha de Imagens (00001-OUTRO)  (SOMENTE CONSULTA)", 42, "TESTE", "Ficha de Imagens (00042-TESTE)"},
        {"Marcada\x01", 42, "TESTE", "Marcada\x01"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CaptionComPaciente(QString::fromUtf8(c.antes), c.nr, c.nome), QString::fromUtf8(c.depois)) << c.antes;
}

TEST_F(FormOpenTeste, OpensEditableUnderThePatientLock) {
    FrmEditavel = 5;  // the caller's own state comes back
    EXPECT_EQ(AbrirFicha(), QDialog::Accepted);
    ASSERT_EQ(editavelNaCarga_.size(), 1u);
    EXPECT_EQ(editavelNaCarga_[0], -1);
    EXPECT_EQ(captions_.value(0), "Ficha de Cadastro (00042-TESTE)");
    EXPECT_EQ(FrmEditavel, 5);
    EXPECT_EQ(QtdPilhaForms, 0);
    EXPECT_EQ(RCadPac, 7);
    EXPECT_EQ(QtdMsgs(), 0u);
}

TEST_F(FormOpenTeste, PatientHeldElsewhereOpensConsultOnlyUntilReleased) {
    LockHelper h;
    QString motivo;
    ASSERT_TRUE(h.Iniciar(&motivo)) << motivo.toStdString();
    const int nr = NumeroDe(h.Abrir("", 1, DirRede + "ZUVID.LKD"));
    ASSERT_GT(nr, 0);
    // The patient lock is taken on the record numbered as the slot, so 7 blocks this patient; 42
    // or the list position would not.
    ASSERT_TRUE(h.Travar(nr, 7).startsWith("ok"));

    MsgTeste::Responder({"OK"});
    AbrirFicha();
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0), (QStringList{"Atenção!  Este Paciente", "está em edição por outro usuário. Neste",
                                      "caso. você terá acesso somente a consulta."}));
    EXPECT_EQ(Fig(0), "6");
    EXPECT_EQ(captions_.value(0), "Ficha de Cadastro (00042-TESTE)  (SOMENTE CONSULTA)");
    EXPECT_EQ(editavelNaCarga_.at(0), 0);

    // Closing the file drops its lock. The second opening tries again and gets -1, so a refusal is
    // not remembered.
    h.Fechar(nr);
    MsgTeste::Limpar();
    MsgTeste::Responder({});
    AbrirFicha();
    EXPECT_EQ(QtdMsgs(), 0u);
    EXPECT_EQ(editavelNaCarga_.at(1), -1);
    EXPECT_EQ(captions_.value(1), "Ficha de Cadastro (00042-TESTE)");
}

TEST_F(FormOpenTeste, UnopenableLockFileOpensConsultOnly) {
    // A directory under the lock file's name makes the open fail for a reason other than another
    // user's lock. Other messages may come first, so the last one is read.
    ASSERT_TRUE(QDir().mkpath(DirRede + "ZUVID.LKD"));
    AbrirFicha();
    ASSERT_GE(QtdMsgs(), 1u);
    const QStringList l = Linhas(QtdMsgs() - 1);
    EXPECT_EQ(l.value(0), "Não foi possível abrir o arquivo [" + DirRede + "ZUVID.LKD].");
    EXPECT_EQ(l.value(1), "Neste caso, você terá acesso somente a consulta.");
    EXPECT_EQ(Fig(QtdMsgs() - 1), "6");
    EXPECT_EQ(editavelNaCarga_.at(0), 0);
    EXPECT_TRUE(captions_.value(0).endsWith("  (SOMENTE CONSULTA)"));
}

TEST_F(FormOpenTeste, NoPatientAtThePositionIsRefused) {
    const QStringList esperado = {"Nº Registro incorreto.", "Vá até o menu ARQUIVO, CHECKUP DO SISTEMA e",
                                  "escolha a opção de Reordenar."};
    struct Caso {
        const char* nome;
        int32_t pos;
        std::vector<int32_t> icd;  // the number index as written (empty: keep)
    };
    // The register has nine slots: position 50 has no entry, slot 12 has no record, and slot 0
    // names no patient.
    const Caso casos[] = {
        {"position past the list", 50, {}},
        {"slot past the register's end", 1, {12}},
        {"slot 0 in the index", 1, {0}},
    };
    for (const Caso& c : casos) {
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        if (!c.icd.empty()) {
            FecharTodosArqs();
            // The index is a 32-bit count followed by the slots, so {12} becomes eight bytes
            // holding 1 and 12. The files are closed before it is replaced and reopened after, so
            // that FrmOpen works on the new one.
            QByteArray b(4 * (c.icd.size() + 1), '\0');
            qint32 n = static_cast<qint32>(c.icd.size());
            memcpy(b.data(), &n, 4);
            for (size_t i = 0; i < c.icd.size(); ++i) memcpy(b.data() + 4 * (i + 1), &c.icd[i], 4);
            Gravar(dados_ + "ZUVID.ICD", b);
            ASSERT_TRUE(AbrirArqsCad());
        }
        PosLista = c.pos;
        EXPECT_EQ(FrmOpen("FchCad", "FchCad", nullptr), -1) << c.nome;
        EXPECT_EQ(Linhas(0), esperado) << c.nome;
        EXPECT_EQ(QtdPilhaForms, 0) << c.nome;
        // The refusal comes before a window is created and leaves nothing on the stack, so a later
        // opening is not taken for a second one.
        EXPECT_TRUE(editavelNaCarga_.empty()) << c.nome;
    }
}

TEST_F(FormOpenTeste, FichaRefusesAPendingPatient) {
    PacPendente = -1;
    EXPECT_EQ(FrmOpenFicha("FchImg", "FchImg", nullptr), -1);
    EXPECT_EQ(Linhas(0), (QStringList{"Antes de acessar os dados deste paciente, você",
                                      "deve confirmar a sua inclusão no Cadastro."}));
    EXPECT_EQ(QtdPilhaForms, 0);
}

TEST_F(FormOpenTeste, FichaKeepsTheCardState) {
    // Unlike FrmOpen, FrmOpenFicha takes the patient and the edit state from these globals as they
    // stand; the caption shows consultation because FrmEditavel is already 0.
    FrmEditavel = 0;
    NrCadPac = 42;
    NomePac = "TESTE";
    QString caption;
    ModalTeste::Enfileirar([&](QDialog& d) { caption = d.windowTitle(); });
    FrmOpenFicha("FchImg", "FchImg", nullptr);
    EXPECT_EQ(caption, "Ficha de Imagens (00042-TESTE)  (SOMENTE CONSULTA)");
    EXPECT_EQ(QtdPilhaForms, 0);
}

TEST_F(FormOpenTeste, ModuleHeldElsewhereIsConsultOnlyAndFreedByItsEnd) {
    LockHelper h;
    QString motivo;
    ASSERT_TRUE(h.Iniciar(&motivo)) << motivo.toStdString();
    const QString lok = DirRede + "ARQCHK.LOK";
    ASSERT_TRUE(h.Abrir("RW", 1, lok).startsWith("ok"));

    QString caption;
    MsgTeste::Responder({"OK"});
    ModalTeste::Enfileirar([&](QDialog& d) { caption = d.windowTitle(); });
    FrmOpenLock(lok, "ArqChk", "ArqChk", nullptr);
    ASSERT_EQ(QtdMsgs(), 1u);
    EXPECT_EQ(Linhas(0).value(0), "Atenção!  Este Módulo");
    EXPECT_EQ(caption, "Checkup do Sistema  (SOMENTE CONSULTA)");
    // 0 means that this side holds no lock file, although the window did open.
    EXPECT_EQ(NrArqLock, 0);

    // A workstation that crashes frees the module.
    h.Matar();
    MsgTeste::Limpar();
    MsgTeste::Responder({});
    // Starts as true so that the test fails if the second helper cannot start and the attempt is
    // never made.
    bool livreDurante = true;
    ModalTeste::Enfileirar([&](QDialog& d) {
        caption = d.windowTitle();
        // While it is open here, nobody else may take it.
        LockHelper h2;
        if (h2.Iniciar()) livreDurante = h2.Abrir("RW", 1, lok).startsWith("ok");
    });
    FrmOpenLock(lok, "ArqChk", "ArqChk", nullptr);
    EXPECT_EQ(QtdMsgs(), 0u);
    EXPECT_EQ(caption, "Checkup do Sistema");
    EXPECT_FALSE(livreDurante);

    // Closed here: free again.
    LockHelper h3;
    // A new helper is needed because the first was killed; its open succeeds only if FrmOpenLock
    // let go of the file when the dialog ended.
    ASSERT_TRUE(h3.Iniciar());
    EXPECT_TRUE(h3.Abrir("RW", 1, lok).startsWith("ok"));
}

TEST_F(FormOpenTeste, RegistryMakesStandInsWithTheirCaptions) {
    struct Caso {
        const char* nome;
        const char* caption;
    };
    const Caso casos[] = {{"FchImg", "Ficha de Imagens"}, {"FchCef", "Fichas Cefalométrica e Facial"},
                          {"ArqChk", "Checkup do Sistema"}};
    for (const Caso& c : casos) {
        // The name asked for also becomes the widget's object name.
        auto w = CriarJanela(c.nome, nullptr);
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(w->objectName(), c.nome);
    }
}

}  // namespace
}  // namespace lumeno::teste
