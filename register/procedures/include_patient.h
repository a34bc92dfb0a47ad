#pragma once
// A new patient into the register (the package import's "Incluir"): under ZUVID.LKI the
// next free number, a slot (a deleted one first), the record, the three list indexes and
// the number map. A reused slot never inherits its former patient's files or blocks:
// they move to SOBRAS/<slot>-<date-time>/ of the data folder first.
#include <QString>
#include <cstdint>
#include <functional>

#include "register/data/patient_record.h"

namespace lumeno {

// False when nothing was written: no free number ("Não há Nº Cadastro livre entre 1 e
// 99999." / "O paciente não foi incluído."), the register is full, a reused slot's
// leftovers could not be kept aside ("O paciente não foi incluído."), or the user
// cancelled a busy lock. On success reg.NrCd = nr, and PosLista follows OrdLista.
bool IncluirPacCad(RegCad& reg, int32_t& slot, int32_t& nr);

// Moves what a reused slot still holds (its files, its ZUVID.IMG and ZUVID.IEP records and
// whatever the registered cleaners take) into a new SOBRAS folder and resets the records.
// pasta becomes that folder, "" when there was nothing to keep. False, after the message of
// the file concerned, at the first file or record that could not be moved or kept and
// reset: that one stays in the slot, and the slot must not be given to a patient.
bool GuardarSobrasSlot(int32_t slot, QString& pasta);

// The message of a file that could not be read, kept aside or reset: the error's text and
// the path (picture "3").
void MsgArqSobras(const QString& path, int32_t erro);

// Later per-patient blocks (.CEF ...) register here: called with the slot and the SOBRAS
// folder (created when first asked for); answer false, after its message, when a block
// could not be kept and reset.
using LimpezaSlotFn = std::function<bool(int32_t slot, const std::function<QString()>& pastaSobras)>;
void RegistrarLimpezaSlot(LimpezaSlotFn fn);

}  // namespace lumeno
