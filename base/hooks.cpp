/*
 * Looks the edition code up in lists by plain text search, reports missing features through the
 * message box and gives the hooks empty bodies. Resets passed to RegistrarExclusaoSlot stay in one
 * shared list that ExecutarExclusoesSlot walks, so a reset must be registered before the deletion
 * that needs it. The help record likewise lasts for the whole run.
 */
#include "base/hooks.h"

#include <vector>

#include "base/globals.h"
#include "base/msg.h"
#include "base/translation.h"

namespace lumeno {

bool VerifEdicao(const QString& lista) {
    // An edition code not set yet is in no list.
    return !CodEdicao.isEmpty() && lista.contains(CodEdicao, Qt::CaseSensitive);
}

int16_t VerifDisponivel(const QString& recurso, int16_t mensagem) {
    if (mensagem) {
        MsgLin[1] = TxtNaoTraduzir(recurso + QString::fromUtf8(" não está disponível no ") + NomeProduto);
        Msg("2", 1, "OK");
    }
    return 0;
}

void AjudaInit(QWidget*) {}
void AjudaFim() {}
RegistroAjuda& AjudaFormChamadas() {
    static RegistroAjuda r;
    return r;
}

void AjudaForm(int32_t topico) {
    auto& r = AjudaFormChamadas();
    ++r.chamadas;
    r.topico = topico;
}
void AjudaLocalizar() {}
void HookDirDados(int16_t) {}
void HookApagarArqsPac(const QString&, int32_t, int32_t) {}
void HookApagarPac1(int32_t, int16_t, const QString&) {}
void HookApagarPac2(int32_t, int32_t, int16_t) {}
void HookFchCadOrc(int32_t, int16_t&, int16_t&) {}
int16_t HookFchCadAtivar(int32_t, int16_t) { return 0; }
void HookInitEditorTxt(QWidget*) {}

namespace {
std::vector<ExclusaoSlotFn>& ExclusoesSlot() {
    static std::vector<ExclusaoSlotFn> v;
    return v;
}
}  // namespace

void RegistrarExclusaoSlot(ExclusaoSlotFn fn) { ExclusoesSlot().push_back(std::move(fn)); }

bool ExecutarExclusoesSlot(int32_t slot) {
    bool completo = true;
    // The call stands left of && so that each reset runs even after an earlier one failed.
    for (const ExclusaoSlotFn& f : ExclusoesSlot()) completo = f(slot) && completo;
    return completo;
}

}  // namespace lumeno
