#pragma once
// A new patient into the register (the package import's "Incluir"): under ZUVID.LKI the
// next free number, a slot (a deleted one first), the record, the three list indexes and
// the number map. A reused slot never inherits its former patient's files or blocks:
// they move to SOBRAS/<slot>-<date-time>/ of the data folder first.
#include <QString>
#include <cstdint>
#include <functional>

#include "register/patient_record.h"

namespace lumeno {

// False when nothing was written: no free number ("Não há Nº Cadastro livre entre 1 e
// 99999." / "O paciente não foi incluído."), the register is full, or the user cancelled
// a busy lock. On success reg.NrCd = nr, and PosLista follows OrdLista.
bool IncluirPacCad(RegCad& reg, int32_t& slot, int32_t& nr);

// Moves what a reused slot still holds (its files, its ZUVID.IMG and ZUVID.IEP records and
// whatever the registered cleaners take) into a new SOBRAS folder and resets the records.
// Returns that folder, "" when there was nothing to keep.
QString GuardarSobrasSlot(int32_t slot);

// Later per-patient blocks (.CEF ...) register here: called with the slot and the SOBRAS
// folder (created on demand by CriarPastaSobras); answer true when something was kept.
using LimpezaSlotFn = std::function<bool(int32_t slot, const std::function<QString()>& pastaSobras)>;
void RegistrarLimpezaSlot(LimpezaSlotFn fn);

}  // namespace lumeno
