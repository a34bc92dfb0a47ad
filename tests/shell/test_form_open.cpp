/*
 * Tests how modal windows are opened and closed, and whether they may edit while open. The fixture
 * builds nine patients, points the list at slot 7 and registers a window factory that notes
 * FrmEditavel at creation, while a handler queued beforehand notes the caption from inside the
 * window. The contention tests let a lock helper take the patient record or the module file first,
 * then compare captions, messages and edit state with those seen once it lets go. Handlers must be
 * queued before the opening call, because a modal call returns only when its window ends.
 */
#include "register/procedures/form_opening.h"
// Opening windows: form stack, captions, the patient lock in ZUVID.LKD and the module locks.
#include "register/procedures/form_opening.h"
#include <QDir>
#include "register/procedures/form_opening.h"
#include <QLabel>
#include "register/procedures/form_opening.h"
#include <QVBoxLayout>
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
#include "fixtures/lock_helper_client.h"
#include "register/procedures/form_opening.h"
#include "tests/shell/test_startup_fixture.h"
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
namespace lumeno::teste {
#include "register/procedures/form_opening.h"
namespace {
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
// Keeps what each FchCad window saw on loading in two lists that grow with every opening, so a
// test that opens twice compares entry 0 with entry 1.
class FormOpenTeste : public ShellTeste {
#include "register/procedures/form_opening.h"
protected:
#include "register/procedures/form_opening.h"
    void SetUp() override {
#include "register/procedures/form_opening.h"
        ShellTeste::SetUp();
#include "register/procedures/form_opening.h"
        std::vector<mundo::PacienteMundo> p;
#include "register/procedures/form_opening.h"
        // Slot and number differ on purpose: slot 7 holds number 42 and the others hold 100 plus
        // their slot, from 101 to 109. A mix-up of slot and number therefore shows in the results.
        for (int s = 1; s <= 9; ++s) p.push_back(PacS(s, s == 7 ? 42 : 100 + s, s == 7 ? "TESTE" : "PACIENTE"));
#include "register/procedures/form_opening.h"
        Montar(p);
#include "register/procedures/form_opening.h"
        Abrir();
#include "register/procedures/form_opening.h"
        // Order 0 lists by number, so position 1 leads to number 42 and from there to slot 7. The
        // tests that expect "00042-TESTE" or RCadPac 7 depend on this pair of settings.
        OrdLista = 0;
#include "register/procedures/form_opening.h"
        // Slot 7 (number 42) is the first in number order.
#include "register/procedures/form_opening.h"
        PosLista = 1;
#include "register/procedures/form_opening.h"
        RegistrarJanela("FchCad", [this](QWidget* pai) {
#include "register/procedures/form_opening.h"
            // FrmEditavel is read here, while the window is being made, because FrmOpen puts the
            // caller's value back before it returns. A check made afterwards could not tell an
            // editable opening from a consult-only one.
            editavelNaCarga_.push_back(FrmEditavel);
#include "register/procedures/form_opening.h"
            auto w = std::make_unique<QDialog>(pai);
#include "register/procedures/form_opening.h"
            w->setWindowTitle("Ficha de Cadastro");
#include "register/procedures/form_opening.h"
            return w;
#include "register/procedures/form_opening.h"
        });
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"
    void TearDown() override {
#include "register/procedures/form_opening.h"
        // The registered factory captures this fixture, so it has to leave the registry before the
        // fixture is destroyed; otherwise a later FchCad would write to a dead object.
        RemoverRegistroJanela("FchCad");
#include "register/procedures/form_opening.h"
        ShellTeste::TearDown();
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"
    // Opens FchCad, keeping the caption it had when shown.
#include "register/procedures/form_opening.h"
    // Returns the result of FrmOpen, which is Accepted here because the handler accepts the
    // window. The handler must be queued first, as FrmOpen blocks while the window is open.
    int AbrirFicha() {
#include "register/procedures/form_opening.h"
        ModalTeste::Enfileirar([this](QDialog& d) {
#include "register/procedures/form_opening.h"
            captions_.push_back(d.windowTitle());
#include "register/procedures/form_opening.h"
            d.accept();
#include "register/procedures/form_opening.h"
        });
#include "register/procedures/form_opening.h"
        return FrmOpen("FchCad", "FchCad", nullptr);
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
    std::vector<int16_t> editavelNaCarga_;
#include "register/procedures/form_opening.h"
    QStringList captions_;
#include "register/procedures/form_opening.h"
};
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
// " FchCad " is stored as the same name as "FchCad", so the second push is refused with a message
// and adds nothing. "fchcad" differs in case and counts as another window, hence a depth of 2
// after three pushes.
TEST_F(FormOpenTeste, StackComparesTrimmedAndCaseSensitive) {
#include "register/procedures/form_opening.h"
    EXPECT_TRUE(EmpilharForm(" FchCad "));
#include "register/procedures/form_opening.h"
    EXPECT_FALSE(EmpilharForm("FchCad"));
#include "register/procedures/form_opening.h"
    ASSERT_EQ(QtdMsgs(), 1u);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(Linhas(0), (QStringList{"Esta janela já está aberta, portanto,", "você não poderá abrí-la novamente."}));
#include "register/procedures/form_opening.h"
    EXPECT_TRUE(EmpilharForm("fchcad"));
#include "register/procedures/form_opening.h"
    EXPECT_EQ(QtdPilhaForms, 2);
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
// Closing a window that is not on top reports both names but still removes one entry, the top one.
// With FchImg below FchTra, closing FchImg leaves FchImg at index 1, which is the first position
// in use in PilhaForms.
TEST_F(FormOpenTeste, CloseOfAnotherWindowTellsAndPops) {
#include "register/procedures/form_opening.h"
    EmpilharForm("FchImg");
#include "register/procedures/form_opening.h"
    EmpilharForm("FchTra");
#include "register/procedures/form_opening.h"
    FrmClose("FchImg");
#include "register/procedures/form_opening.h"
    ASSERT_EQ(QtdMsgs(), 1u);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(Linhas(0)[1], "frm [FchImg] quando o último aberto é [FchTra]");
#include "register/procedures/form_opening.h"
    EXPECT_EQ(QtdPilhaForms, 1);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(PilhaForms[1], "FchImg");
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
// The patient part is rebuilt rather than appended: number 123 is padded to 00123, the name loses
// its trailing blanks, and an earlier patient with its consult-only mark is cut before the new one
// goes in. A caption ending in the character \x01 comes back untouched, mark included.
TEST_F(FormOpenTeste, CaptionWithPatient) {
#include "register/procedures/form_opening.h"
    struct Caso {
#include "register/procedures/form_opening.h"
        const char* antes;
#include "register/procedures/form_opening.h"
        int32_t nr;
#include "register/procedures/form_opening.h"
        const char* nome;
#include "register/procedures/form_opening.h"
        const char* depois;
#include "register/procedures/form_opening.h"
    };
#include "register/procedures/form_opening.h"
    const Caso casos[] = {
#include "register/procedures/form_opening.h"
        {"Ficha de Imagens", 123, "TESTE   ", "Ficha de Imagens (00123-TESTE)"},
#include "register/procedures/form_opening.h"
        {"Ficha de Imagens (00001-OUTRO)  (SOMENTE CONSULTA)", 42, "TESTE", "Ficha de Imagens (00042-TESTE)"},
#include "register/procedures/form_opening.h"
        {"Marcada\x01", 42, "TESTE", "Marcada\x01"},
#include "register/procedures/form_opening.h"
    };
#include "register/procedures/form_opening.h"
    for (const Caso& c : casos)
#include "register/procedures/form_opening.h"
        EXPECT_EQ(CaptionComPaciente(QString::fromUtf8(c.antes), c.nr, c.nome), QString::fromUtf8(c.depois)) << c.antes;
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
// With nobody else holding the patient, the window loads with FrmEditavel at -1, the editable
// state, and gets a caption without the consult-only mark. The opening also has to leave the slot
// in RCadPac, an empty stack and no messages.
TEST_F(FormOpenTeste, OpensEditableUnderThePatientLock) {
#include "register/procedures/form_opening.h"
    FrmEditavel = 5;  // the caller's own state comes back
#include "register/procedures/form_opening.h"
    EXPECT_EQ(AbrirFicha(), QDialog::Accepted);
#include "register/procedures/form_opening.h"
    ASSERT_EQ(editavelNaCarga_.size(), 1u);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(editavelNaCarga_[0], -1);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(captions_.value(0), "Ficha de Cadastro (00042-TESTE)");
#include "register/procedures/form_opening.h"
    EXPECT_EQ(FrmEditavel, 5);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(QtdPilhaForms, 0);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(RCadPac, 7);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(QtdMsgs(), 0u);
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
// The same patient is opened twice, first while the helper holds the record and then after it lets
// go. The first opening must still show the window, only with FrmEditavel at 0, so the user can
// read but not edit.
TEST_F(FormOpenTeste, PatientHeldElsewhereOpensConsultOnlyUntilReleased) {
#include "register/procedures/form_opening.h"
    LockHelper h;
#include "register/procedures/form_opening.h"
    QString motivo;
#include "register/procedures/form_opening.h"
    ASSERT_TRUE(h.Iniciar(&motivo)) << motivo.toStdString();
#include "register/procedures/form_opening.h"
    // The answer carries the helper's file number, which the later lock and close need. A value of
    // 0 or less means the file was not opened, and going on would test nothing.
    const int nr = NumeroDe(h.Abrir("", 1, DirRede + "ZUVID.LKD"));
#include "register/procedures/form_opening.h"
    ASSERT_GT(nr, 0);
#include "register/procedures/form_opening.h"
    // The lock is on record 7, the patient's slot in the register, not on the number 42 shown in
    // the caption.
    ASSERT_TRUE(h.Travar(nr, 7).startsWith("ok"));
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
    MsgTeste::Responder({"OK"});
#include "register/procedures/form_opening.h"
    AbrirFicha();
#include "register/procedures/form_opening.h"
    ASSERT_EQ(QtdMsgs(), 1u);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(Linhas(0), (QStringList{"Atenção!  Este Paciente", "está em edição por outro usuário. Neste",
#include "register/procedures/form_opening.h"
                                      "caso. você terá acesso somente a consulta."}));
#include "register/procedures/form_opening.h"
    EXPECT_EQ(Fig(0), "6");
#include "register/procedures/form_opening.h"
    EXPECT_EQ(captions_.value(0), "Ficha de Cadastro (00042-TESTE)  (SOMENTE CONSULTA)");
#include "register/procedures/form_opening.h"
    EXPECT_EQ(editavelNaCarga_.at(0), 0);
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
    // Closing the file is enough to drop the record lock while the helper itself keeps running.
    // The second opening therefore shows that the state is worked out afresh at each call and not
    // remembered from the refusal.
    h.Fechar(nr);
#include "register/procedures/form_opening.h"
    MsgTeste::Limpar();
#include "register/procedures/form_opening.h"
    MsgTeste::Responder({});
#include "register/procedures/form_opening.h"
    AbrirFicha();
#include "register/procedures/form_opening.h"
    EXPECT_EQ(QtdMsgs(), 0u);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(editavelNaCarga_.at(1), -1);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(captions_.value(1), "Ficha de Cadastro (00042-TESTE)");
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
// A lock that cannot be checked counts as one that is held: the window opens for consultation
// instead of being refused or becoming editable.
TEST_F(FormOpenTeste, UnopenableLockFileOpensConsultOnly) {
#include "register/procedures/form_opening.h"
    // A directory with the lock file's name makes the opening fail, since a directory cannot be
    // opened as a file for writing.
    ASSERT_TRUE(QDir().mkpath(DirRede + "ZUVID.LKD"));
#include "register/procedures/form_opening.h"
    AbrirFicha();
#include "register/procedures/form_opening.h"
    ASSERT_GE(QtdMsgs(), 1u);
#include "register/procedures/form_opening.h"
    // Other messages may come before this one, so the check takes the last and requires at least
    // one, which also keeps the index from wrapping below zero.
    const QStringList l = Linhas(QtdMsgs() - 1);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(l.value(0), "Não foi possível abrir o arquivo [" + DirRede + "ZUVID.LKD].");
#include "register/procedures/form_opening.h"
    EXPECT_EQ(l.value(1), "Neste caso, você terá acesso somente a consulta.");
#include "register/procedures/form_opening.h"
    EXPECT_EQ(Fig(QtdMsgs() - 1), "6");
#include "register/procedures/form_opening.h"
    EXPECT_EQ(editavelNaCarga_.at(0), 0);
#include "register/procedures/form_opening.h"
    EXPECT_TRUE(captions_.value(0).endsWith("  (SOMENTE CONSULTA)"));
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
// A list position that does not lead to a real slot must stop the opening early. FrmOpen returns
// -1, shows the advice to reorder, leaves the stack empty and never reaches the window factory.
TEST_F(FormOpenTeste, NoPatientAtThePositionIsRefused) {
#include "register/procedures/form_opening.h"
    const QStringList esperado = {"Nº Registro incorreto.", "Vá até o menu ARQUIVO, CHECKUP DO SISTEMA e",
#include "register/procedures/form_opening.h"
                                  "escolha a opção de Reordenar."};
#include "register/procedures/form_opening.h"
    struct Caso {
#include "register/procedures/form_opening.h"
        const char* nome;
#include "register/procedures/form_opening.h"
        int32_t pos;
#include "register/procedures/form_opening.h"
        std::vector<int32_t> icd;  // the number index as written (empty: keep)
#include "register/procedures/form_opening.h"
    };
#include "register/procedures/form_opening.h"
    // The order matters, because a rewritten index stays in place for the following cases. The
    // first case needs the index built by the fixture, whose nine entries make position 50 too
    // far; the other two replace it with a single entry, read at position 1.
    const Caso casos[] = {
#include "register/procedures/form_opening.h"
        {"position past the list", 50, {}},
#include "register/procedures/form_opening.h"
        {"slot past the register's end", 1, {12}},
#include "register/procedures/form_opening.h"
        {"slot 0 in the index", 1, {0}},
#include "register/procedures/form_opening.h"
    };
#include "register/procedures/form_opening.h"
    for (const Caso& c : casos) {
#include "register/procedures/form_opening.h"
        // Messages are cleared on each turn so that Linhas(0) belongs to the current case and not
        // to an earlier refusal.
        MsgTeste::Limpar();
#include "register/procedures/form_opening.h"
        MsgTeste::Responder({});
#include "register/procedures/form_opening.h"
        if (!c.icd.empty()) {
#include "register/procedures/form_opening.h"
            // The register files are closed before the index is replaced and opened again
            // afterwards, so the next lookup works on the new contents and not on a handle or data
            // from before.
            FecharTodosArqs();
#include "register/procedures/form_opening.h"
            // The index is a 4-byte count followed by 4-byte slots. For {12} that makes 8 bytes,
            // the count 1 and then slot 12, which lies beyond the nine patients in the register.
            QByteArray b(4 * (c.icd.size() + 1), '\0');
#include "register/procedures/form_opening.h"
            qint32 n = static_cast<qint32>(c.icd.size());
#include "register/procedures/form_opening.h"
            memcpy(b.data(), &n, 4);
#include "register/procedures/form_opening.h"
            for (size_t i = 0; i < c.icd.size(); ++i) memcpy(b.data() + 4 * (i + 1), &c.icd[i], 4);
#include "register/procedures/form_opening.h"
            Gravar(dados_ + "ZUVID.ICD", b);
#include "register/procedures/form_opening.h"
            ASSERT_TRUE(AbrirArqsCad());
#include "register/procedures/form_opening.h"
        }
#include "register/procedures/form_opening.h"
        PosLista = c.pos;
#include "register/procedures/form_opening.h"
        EXPECT_EQ(FrmOpen("FchCad", "FchCad", nullptr), -1) << c.nome;
#include "register/procedures/form_opening.h"
        EXPECT_EQ(Linhas(0), esperado) << c.nome;
#include "register/procedures/form_opening.h"
        EXPECT_EQ(QtdPilhaForms, 0) << c.nome;
#include "register/procedures/form_opening.h"
        // The list is filled only by the factory, so an empty one proves that no window was made,
        // not merely that none was left open.
        EXPECT_TRUE(editavelNaCarga_.empty()) << c.nome;
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
// While PacPendente is -1 the patient has not been confirmed in the register, and a card window
// must be refused before it reaches the stack. No window handler is queued, since none should
// open.
TEST_F(FormOpenTeste, FichaRefusesAPendingPatient) {
#include "register/procedures/form_opening.h"
    PacPendente = -1;
#include "register/procedures/form_opening.h"
    EXPECT_EQ(FrmOpenFicha("FchImg", "FchImg", nullptr), -1);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(Linhas(0), (QStringList{"Antes de acessar os dados deste paciente, você",
#include "register/procedures/form_opening.h"
                                      "deve confirmar a sua inclusão no Cadastro."}));
#include "register/procedures/form_opening.h"
    EXPECT_EQ(QtdPilhaForms, 0);
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
// FrmOpenFicha works from the state already set by the card: FrmEditavel at 0 gives the
// consult-only mark, and the number and name come from NrCadPac and NomePac. They are set by hand
// here because no FchCad opening comes first.
TEST_F(FormOpenTeste, FichaKeepsTheCardState) {
#include "register/procedures/form_opening.h"
    FrmEditavel = 0;
#include "register/procedures/form_opening.h"
    NrCadPac = 42;
#include "register/procedures/form_opening.h"
    NomePac = "TESTE";
#include "register/procedures/form_opening.h"
    QString caption;
#include "register/procedures/form_opening.h"
    ModalTeste::Enfileirar([&](QDialog& d) { caption = d.windowTitle(); });
#include "register/procedures/form_opening.h"
    FrmOpenFicha("FchImg", "FchImg", nullptr);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(caption, "Ficha de Imagens (00042-TESTE)  (SOMENTE CONSULTA)");
#include "register/procedures/form_opening.h"
    EXPECT_EQ(QtdPilhaForms, 0);
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
// Follows one module lock through its whole life: held by another process, freed by that process's
// death, held by the window opened here, and free again once that window has closed.
TEST_F(FormOpenTeste, ModuleHeldElsewhereIsConsultOnlyAndFreedByItsEnd) {
#include "register/procedures/form_opening.h"
    LockHelper h;
#include "register/procedures/form_opening.h"
    QString motivo;
#include "register/procedures/form_opening.h"
    ASSERT_TRUE(h.Iniciar(&motivo)) << motivo.toStdString();
#include "register/procedures/form_opening.h"
    const QString lok = DirRede + "ARQCHK.LOK";
#include "register/procedures/form_opening.h"
    // The mode "RW" denies others both reading and writing, so holding the file is itself the
    // lock. The patient file is opened with an empty mode instead and locked by record.
    ASSERT_TRUE(h.Abrir("RW", 1, lok).startsWith("ok"));
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
    QString caption;
#include "register/procedures/form_opening.h"
    MsgTeste::Responder({"OK"});
#include "register/procedures/form_opening.h"
    ModalTeste::Enfileirar([&](QDialog& d) { caption = d.windowTitle(); });
#include "register/procedures/form_opening.h"
    FrmOpenLock(lok, "ArqChk", "ArqChk", nullptr);
#include "register/procedures/form_opening.h"
    ASSERT_EQ(QtdMsgs(), 1u);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(Linhas(0).value(0), "Atenção!  Este Módulo");
#include "register/procedures/form_opening.h"
    EXPECT_EQ(caption, "Checkup do Sistema  (SOMENTE CONSULTA)");
#include "register/procedures/form_opening.h"
    // The consult-only opening got no lock, so it must not leave a file number behind for a later
    // close to act on.
    EXPECT_EQ(NrArqLock, 0);
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
    // A workstation that crashes frees the module.
#include "register/procedures/form_opening.h"
    // The helper is killed with the file still open, and the system closes the handles of a dead
    // process. A lock kept as a mere mark in the file would have stayed behind.
    h.Matar();
#include "register/procedures/form_opening.h"
    MsgTeste::Limpar();
#include "register/procedures/form_opening.h"
    MsgTeste::Responder({});
#include "register/procedures/form_opening.h"
    // Starts as true so that the final check fails if the handler never runs or the second helper
    // does not start; only a refused opening turns it to false.
    bool livreDurante = true;
#include "register/procedures/form_opening.h"
    ModalTeste::Enfileirar([&](QDialog& d) {
#include "register/procedures/form_opening.h"
        caption = d.windowTitle();
#include "register/procedures/form_opening.h"
        // While it is open here, nobody else may take it.
#include "register/procedures/form_opening.h"
        // A new helper is needed because the first is dead. It asks for the file from inside the
        // handler, the one moment when FrmOpenLock has the module open here.
        LockHelper h2;
#include "register/procedures/form_opening.h"
        if (h2.Iniciar()) livreDurante = h2.Abrir("RW", 1, lok).startsWith("ok");
#include "register/procedures/form_opening.h"
    });
#include "register/procedures/form_opening.h"
    FrmOpenLock(lok, "ArqChk", "ArqChk", nullptr);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(QtdMsgs(), 0u);
#include "register/procedures/form_opening.h"
    EXPECT_EQ(caption, "Checkup do Sistema");
#include "register/procedures/form_opening.h"
    EXPECT_FALSE(livreDurante);
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
    // Closed here: free again.
#include "register/procedures/form_opening.h"
    // Asks from another process after FrmOpenLock has returned, since only a successful exclusive
    // opening there proves that the file was really let go.
    LockHelper h3;
#include "register/procedures/form_opening.h"
    ASSERT_TRUE(h3.Iniciar());
#include "register/procedures/form_opening.h"
    EXPECT_TRUE(h3.Abrir("RW", 1, lok).startsWith("ok"));
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
// CriarJanela must supply these windows although no test registers them. The caption has to be
// right from creation, because the opening code adds the patient and consult-only parts to it, and
// the object name must equal the name asked for.
TEST_F(FormOpenTeste, RegistryMakesStandInsWithTheirCaptions) {
#include "register/procedures/form_opening.h"
    struct Caso {
#include "register/procedures/form_opening.h"
        const char* nome;
#include "register/procedures/form_opening.h"
        const char* caption;
#include "register/procedures/form_opening.h"
    };
#include "register/procedures/form_opening.h"
    const Caso casos[] = {{"FchImg", "Ficha de Imagens"}, {"FchCef", "Fichas Cefalométrica e Facial"},
#include "register/procedures/form_opening.h"
                          {"ArqChk", "Checkup do Sistema"}};
#include "register/procedures/form_opening.h"
    for (const Caso& c : casos) {
#include "register/procedures/form_opening.h"
        auto w = CriarJanela(c.nome, nullptr);
#include "register/procedures/form_opening.h"
        // The expected text goes through fromUtf8 because one caption has accented letters.
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
#include "register/procedures/form_opening.h"
        EXPECT_EQ(w->objectName(), c.nome);
#include "register/procedures/form_opening.h"
    }
#include "register/procedures/form_opening.h"
}
#include "register/procedures/form_opening.h"

#include "register/procedures/form_opening.h"
}  // namespace
#include "register/procedures/form_opening.h"
}  // namespace lumeno::teste
