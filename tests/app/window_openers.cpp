/*
 * Builds a list of ways to reach the program's windows, and the fixture they run on. Each entry
 * pairs a label and a window name with a function that queues one modal action per window on the
 * path and then sets off the opening; the actions click through to the target, where the caller's
 * check runs last. AbrirEVer runs one entry and tells which window the check met. In the fixture,
 * the data and window registrations come first, then the main window whose menus the entries
 * trigger.
 */
#include "window_openers.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>

#include "app/CnfKdd.h"
#include "base/paths.h"
#include "base/regional.h"
#include "images/windows/FchImg9.h"
#include "kit/utils.h"
#include "platform/printer.h"
#include "register/data/patient_folders.h"
#include "report/engine/relat.h"
#include "report/windows/CnfPrn3.h"
#include "report/windows/RelVid.h"
#include "tools/world/translation_world.h"

namespace lumeno::teste {

// The reject after the click closes this window once the click has returned, so a chain of nested
// windows unwinds from the innermost outwards. A button that isn't found leaves the path short:
// the window just closes and the later actions stay queued.
AcaoModal ClicarEm(const char* botao, const AntesDeClicar& antes) {
    return [botao, antes](QDialog& d) {
        if (antes) antes(d);
        if (auto* b = d.findChild<QAbstractButton*>(QString::fromLatin1(botao))) b->click();
        d.reject();
    };
}

JanelaAberta DoMenu(const char* nome, MenuItem* TBase::*entrada) {
    return {nome, nome, [entrada](TBase& t, AcaoModal verificar) {
                ModalTeste::Enfileirar(std::move(verificar));
                (t.*entrada)->trigger();
            }};
}

JanelaAberta DoBotao(const char* rotulo, const char* nome, MenuItem* TBase::*entrada, std::vector<const char*> botoes,
                     const AntesDeClicar& antes) {
    return {rotulo, nome, [entrada, botoes, antes](TBase& t, AcaoModal verificar) {
                // One action per window, in path order, all queued before the trigger. For {"Im",
                // "Visualizar"} the first window gets a click on "Im", the second a click on
                // "Visualizar", and the third gets the check.
                for (const char* b : botoes) ModalTeste::Enfileirar(ClicarEm(b, antes));
                ModalTeste::Enfileirar(std::move(verificar));
                (t.*entrada)->trigger();
            }};
}

void GravarPrimeirasImagens() {
    for (int32_t slot : {1, 2}) {
        const QString arq = GetArqPac(slot, 1, "JPG");
        QDir().mkpath(GetDirPai(arq));
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(Qt::gray);
        // A failed assertion returns from this function only; the caller goes on.
        ASSERT_TRUE(img.save(arq, "JPG"));
    }
}

std::vector<JanelaAberta> JanelasDosMenus(const AntesDeClicar& antes) {
    auto botao = [&antes](const char* nome, MenuItem* TBase::*entrada, std::vector<const char*> botoes) {
        // The reference to antes is enough here because DoBotao copies it into the entry, which
        // outlives this call.
        return DoBotao(nome, nome, entrada, std::move(botoes), antes);
    };
    return {
        DoMenu("LocDad", &TBase::MnArqLoc),
        DoMenu("UtlCal", &TBase::MnUtlCal),
        DoMenu("UtlHor", &TBase::MnUtlHor),
        DoMenu("Calendar", &TBase::MnUtlCld),
        DoMenu("HlpSob", &TBase::MnAjuSob),
        DoMenu("ArqChk", &TBase::MnArqChk),
        DoMenu("ImpExp", &TBase::MnArqPci),
        DoMenu("FchCad", &TBase::MnFchCad),
        DoMenu("CnfPrn", &TBase::MnCnfPrn),
        botao("CnfPrn1", &TBase::MnCnfPrn, {"BtmCnfPrn1"}),
        botao("CnfPrn3", &TBase::MnCnfPrn, {"BtmCnfPrn2"}),
        DoMenu("FchImg", &TBase::MnFchImg),
        botao("FchImg6", &TBase::MnFchImg, {"Im"}),
        botao("FchImg7", &TBase::MnFchImg, {"Im", "Visualizar"}),
        DoMenu("FchTra", &TBase::MnFchTra),
        DoMenu("FchCef", &TBase::MnFchCef),
        botao("SelArq", &TBase::MnCnfPrn, {"BtmCnfPrn3"}),
        botao("FchImg2", &TBase::MnFchImg, {"Editar"}),
        {"CnfKdd", "CnfKdd",
         [](TBase&, AcaoModal verificar) {
             ModalTeste::Enfileirar(std::move(verificar));
             AbrirCnfKdd();
         }},
        botao("FchImg8", &TBase::MnFchImg, {"Sequencia"}),
        // The player of the sequences, from "Mostrar".
        {"FchImg9", "FchImg9",
         [antes](TBase& t, AcaoModal verificar) {
             ModalTeste::Enfileirar(ClicarEm("Sequencia", antes));
             ModalTeste::Enfileirar(ClicarEm("Mostrar", antes));
             ModalTeste::Enfileirar(std::move(verificar));
             // Set just around the trigger, so the other entries run with the flag false.
             FchImg9::TimerManual = true;
             t.MnFchImg->trigger();
             FchImg9::TimerManual = false;
         }},
    };
}

JanelaAberta DoLaudo(const char* nome, std::vector<const char*> botoes, const AntesDeClicar& antes) {
    // "Laudo" goes in front because it is the button on FchImg, the first window of the path; the
    // given buttons follow in the windows after it.
    botoes.insert(botoes.begin(), "Laudo");
    return {nome, nome, [nome, botoes, antes](TBase& t, AcaoModal verificar) {
                // Runs when the entry is opened, so building the list writes no image.
                GravarPrimeirasImagens();
                DoBotao(nome, nome, &TBase::MnFchImg, botoes, antes).abrir(t, std::move(verificar));
            }};
}

JanelaAberta EscolhaDePaciente() {
    return {"MnuCad", "MnuCad", [](TBase&, AcaoModal verificar) {
                ModalTeste::Enfileirar(std::move(verificar));
                int32_t nr = 0, slot = 0;
                QString nome;
                EscolherPaciente(nr, slot, nome);
            }};
}

std::vector<JanelaAberta> Juntar(std::initializer_list<std::vector<JanelaAberta>> listas) {
    std::vector<JanelaAberta> j;
    for (const auto& l : listas) j.insert(j.end(), l.begin(), l.end());
    return j;
}

// Returns the object name of the window that the check met, or an empty string if the path never
// got that far. ver runs only when that name is the expected one.
QString AbrirEVer(TBase& t, const JanelaAberta& j, const std::function<void(QDialog&)>& ver) {
    QString vista;
    j.abrir(t, [&](QDialog& d) {
        vista = d.objectName();
        if (vista == QString::fromLatin1(j.nome)) ver(d);
        // Closed as Esc closes it: nothing chosen.
        Resposta = "Cancelar";
        // The check may be handed the main window itself, which must stay open.
        if (&d != &t) d.reject();
    });
    // Drops actions left over from a path that stopped early; they refer to locals of this call
    // and must not run after it.
    ModalTeste::Limpar();
    return vista;
}

void VarreduraTeste::SetUp() {
    ShellTeste::SetUp();
    SetRegional(RegionalPtBr());
    FixarRelogio(QDateTime(QDate(2026, 4, 15), QTime(9, 5, 7)));
    InjetarInfoSistema(InfoSistema{"Linux", "12", "6.1", 32, QSize(1280, 1024)});
}

void VarreduraTeste::TearDown() {
    // The main window goes before the base fixture takes down what it was built on.
    janela_.reset();
    MostrarRelVid = nullptr;
    ShellTeste::TearDown();
}

void VarreduraTeste::MontarDoisPacientes(int idioma) {
    mundo::OpcoesShell op;
    op.idioma = QString::number(idioma);
    Montar({PacS(1, 1, "MARIA LIMA"), PacS(2, 2, "JOSE SOUZA")}, op);
    QString erro;
    ASSERT_TRUE(mundo::GravarTraducoes(prog_, &erro)) << erro.toStdString();
    PrepararJanelas();
}

void VarreduraTeste::PrepararJanelas() {
    MostrarRelVid = MostrarRelatorioVideo;
    RegistrarJanelasImpressao();
    DirDados = dados_;
    DirDadosAceito = true;
}

void VarreduraTeste::AbrirPrincipal(bool mostrar) {
    CarregarTraducao();
    janela_ = std::make_unique<TBase>();
    CarregarPrincipal(*janela_, mostrar);
}

void VarreduraTeste::CarregarPrincipal(TBase& t, bool mostrar) {
    // Load, show, activate, in that order; a load that sets FlagSaindo stops here. Messages raised
    // while starting are cleared at the end, so a test sees only its own.
    t.Form_Load();
    ASSERT_FALSE(FlagSaindo);
    if (mostrar) t.show();
    t.Form_Activate();
    MsgTeste::Limpar();
}

}  // namespace lumeno::teste
