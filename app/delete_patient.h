#pragma once
// "Excluir Paciente" of the main window's Arquivo menu: deletes the patient at the
// current list position under its byte in ZUVID.LKD and the index lock ZUVID.LKI, frees
// its slot and number, takes it out of the list indexes and deletes every file of its slot.
#include <QString>
#include <cstdint>

namespace lumeno {

// The menu entry (TBase's MnArqExc_Click). True when a patient was deleted. Every register
// file it changes is read first: one that cannot be read is told with its file, then "O
// paciente não foi excluído.", and nothing is written. A write that fails stops it and says
// what is left: not deleted; not finished, to be deleted again after the re-ordering (its
// record still numbered); or out of the lists, the re-ordering completing it.
bool MnArqExc_Click();

// Deletes every file of the slot in its patient folder (00002-nn.*, 00002!*, CAT00002.FCL,
// CAT00002.FAF ...) and KV-00002.ORC, blanks its ZUVID.IMG record, zeroes its ZUVID.IEP
// record (each, when the file ends inside the record, in the part it holds) and runs the
// cleaners registered with RegistrarExclusaoSlot (base/hooks.h).
// Files of other slots (00102-01.JPG) stay.
// False when something of the slot could not be deleted or blanked (the rest still was).
bool ApagarArqsSlot(int32_t slot);

}  // namespace lumeno
