#pragma once
// The erase of a patient's cephalometric values when the patient is deleted or the slot is
// reused: every analysis that a list of the program folder names, in any language, has
// record definitions (one per language) naming a values file (line 3) and the size of a
// block (line 4). A values file whose definitions give no size, or disagree on it, is
// never blanked with a guess: it is named (error 59) and the erase counts as incomplete.
#include <QString>
#include <cstdint>
#include <functional>

namespace lumeno {

// Blanks the slot's block in every values file. False when some file could not be
// blanked (its message was shown; the others were still blanked).
bool ApagarCefSlot(int32_t slot);
// Before a slot is reused: each block that is not blank goes to <pasta><code word>.CEF as
// slot 1, then is blanked. False, after the file's message, at the first block that could
// not be read, copied or blanked: that block stays as it was and the slot must not be reused.
bool GuardarCefSlot(int32_t slot, const std::function<QString()>& pastaSobras);

// Installs both into the register's erase hooks; once per run however often it is called.
void RegistrarLimpezaCef();

}  // namespace lumeno
