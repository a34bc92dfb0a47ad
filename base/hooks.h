#pragma once
// Edition checks, and the hooks the family's other editions fill: here they do nothing,
// and stay so that their call points stay where they are.
#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace lumeno {

// True when the edition code CodEdicao occurs in the list ("VL TZ PX").
bool VerifEdicao(const QString& lista);
// A feature of the family that this edition does not offer: always False; with the
// message flag set, the user is told so first.
int16_t VerifDisponivel(const QString& recurso, int16_t mensagem);

// The per-slot blocks of other subsystems (the cephalometric record's .CEF) register here
// their reset for a deleted patient's slot (ApagarArqsSlot); a reset answers false when it
// could not blank everything.
using ExclusaoSlotFn = std::function<bool(int32_t slot)>;
void RegistrarExclusaoSlot(ExclusaoSlotFn fn);
// Runs every registered reset for the slot, in order; false when any of them answered false.
bool ExecutarExclusoesSlot(int32_t slot);

void AjudaInit(QWidget* janela);
void AjudaFim();
void AjudaForm(int32_t topico);
// Calls of AjudaForm so far and the last topic, so tests see a help key reach the hook.
struct RegistroAjuda {
    int chamadas = 0;
    int32_t topico = 0;
};
RegistroAjuda& AjudaFormChamadas();
void AjudaLocalizar();
void HookDirDados(int16_t flag);
void HookApagarArqsPac(const QString& dirDados, int32_t slot1, int32_t slot2);
void HookApagarPac1(int32_t slot, int16_t numero, const QString& texto);
void HookApagarPac2(int32_t slot1, int32_t slot2, int16_t numero);
void HookFchCadOrc(int32_t slot, int16_t& campo1, int16_t& campo2);
// Always 0.
int16_t HookFchCadAtivar(int32_t slot, int16_t painel);
void HookInitEditorTxt(QWidget* texto);

}  // namespace lumeno
