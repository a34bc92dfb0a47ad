#pragma once
// The record card's checks before it saves, in the order it calls them. The state
// (EstadoVerif) starts at 1; a check does nothing unless it is still 1; a failed check
// leaves -1 when the user chose "Corrigir" and 0 when the user cancelled.
#include <QString>
#include <cstdint>

namespace lumeno {

void VerifNrCadLimite(int32_t nr, int16_t& estado);
// The number index lists nr for a slot other than slot (slot 0: for any). False, with Err()
// and ArqErroCad(), when the index or a record could not be read.
bool NrListadoParaOutro(int32_t nr, int32_t slot, bool& listado);
void VerifNomePadrao(const QString& nome, int16_t& estado);
// A number held by a blocked patient may be released ("Desbloquear"): under ZUVID.LKI,
// after a fresh look at ZUVID.BLQ, its slot goes last into ZUVID.DEL (once), leaves
// ZUVID.BLQ, its record's number becomes 0 and the number is marked free in ZUVID.FRE.
// A number no index lists but that ZUVID.FRE marks for another slot than slot, whose record
// still holds it (a change stopped half-way), exists as a listed one does. The entries of slot,
// the patient being saved, never count as another patient's.
// A read that fails in these checks is told as its file's error and leaves -1, as "Corrigir".
void VerifNrCadExiste(int32_t nr, int16_t& estado, int32_t slot = 0);
void VerifNomeDuplicado(const QString& nome, int16_t& estado, int32_t slot = 0);

}  // namespace lumeno
