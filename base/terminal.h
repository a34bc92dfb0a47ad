#pragma once
// The terminal letter and the maintenance marker. Every workstation of this program runs
// as the main terminal "A"; files of a terminal carry its letter (ZUVID-A.UNC, whose
// record 65 -- the letter's code -- holds the terminal's list state).
#include <QString>
#include <cstdint>

namespace lumeno {

// Sets LetraTerminal: empty or sorting before "A" becomes "A".
void AjustarLetraTerminal();
// The record of this terminal in ZUVID-A.UNC: the code of its letter.
int32_t RegTerminal();

// True writes DirDados + "EM-MANUT.TMP" (one empty line), False deletes it quietly;
// nothing on a terminal other than "A". False when the marker could not be written.
bool MarcarManutencao(bool flag);

}  // namespace lumeno
