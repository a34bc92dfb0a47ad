#pragma once
// A new patient into the register (the package import's "Incluir"): under ZUVID.LKI the
// next free number, a slot (a deleted one first), the record, the three list indexes and
// the number map. A slot never passes on what an earlier patient left in it (deleted, or
// past the count after a re-ordering): its files and blocks move to
// SOBRAS/<slot>-<date-time>/ of the data folder first.
#include <QString>
#include <cstdint>
#include <functional>

#include "register/data/patient_record.h"

namespace lumeno {

// False when nothing was written: no free number ("Não há Nº Cadastro livre entre 1 e
// 99999." / "O paciente não foi incluído."), the register is full, the slot's leftovers
// could not be kept aside ("O paciente não foi incluído."), or the user cancelled a busy
// lock; false as well when the slot or the record could not be written once the number
// was taken: the file's message and "O paciente não foi incluído.", with the number
// freed and the slot back where it was (when that taking back fails too: its file's message,
// then "O seu Cadastro de Pacientes provavelmente está danificado." and the re-ordering's
// advice). Every file it builds on (the number map, the count, ZUVID.DEL, the lists and
// their keys, a reused slot's record) is read before the first write: one that cannot be
// read is told with its file, then "O paciente não foi incluído.", and nothing is written.
// False too, after the file's message, when a list index could not be written:
// the record stays, listed by the checkup's re-ordering. On success reg.NrCd = nr, and
// PosLista follows OrdLista. tomarSlot, when given, is called with the slot before anything
// is written (the caller takes what it holds the new patient by); false from it ends the
// inclusion there.
bool IncluirPacCad(RegCad& reg, int32_t& slot, int32_t& nr, const std::function<bool(int32_t slot)>& tomarSlot = {});

// Whether a file of a patient folder belongs to the slot: 00003-40.JPG, 00003!A.JPG,
// 00003.XYZ, CAT00003.FCL, CAT00003.FAF (any case); 00103-01.JPG does not.
bool ArqDoSlot(const QString& nome, int32_t slot);
// The slot's budget file in the data folder (KV-00003.ORC), as the folder spells it.
QString ArqOrcSlot(int32_t slot);
// Writes the slot's ZUVID.IMG and ZUVID.IEP records blank, or the part of a record that a
// file cut inside it holds. False when one could not be (the other is still blanked).
bool ZerarBlocosSlot(int32_t slot);

// Moves what a slot still holds (its files, KV-<slot>.ORC, its ZUVID.IMG and ZUVID.IEP
// records, or the part a file cut inside one holds, and whatever the registered cleaners
// take) into a new SOBRAS folder and resets the records.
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
