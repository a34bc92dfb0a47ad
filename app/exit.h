#pragma once
// Leaving the program: the exit procedure and the end of the process behind a seam.
#include <functional>

namespace lumeno {

// Logs the end, removes the trace, saves the list state (only with a register open) and
// the main window's place, closes the register and ends the program. Raises FlagSaindo;
// callers return at once after it (in tests the end seam returns).
void SairPrograma();

// How the process ends: by default every file is closed and the process exits with 0.
// Tests install their own, which returns.
void SetFimPrograma(std::function<void()> fn);
void FimPrograma();

}  // namespace lumeno
