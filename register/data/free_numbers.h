#pragma once
// The register-number map ZUVID.FRE (record n = the slot holding number n, 0 = free),
// the proposal of the next free number, and the allocation of a slot for a new patient.
#include <QString>
#include <cstdint>

namespace lumeno {

constexpr int64_t kTamArqFre = 99999LL * 4;

// The next free register number, 0 when none. With a lock file number (PROXNCD.LOK,
// 1-byte records) a candidate is taken only when its byte can be locked, and the lock
// stays; 0 = no lock file. A map that is missing, empty, of another length or busy for
// about 5 s is not trusted: ZUVID.DAT is scanned instead.
int32_t GetProxNrCad(int16_t nrLock);

// Records that number |nr| belongs to slot (0 = free). Only a map of exactly 99999
// records is written. A busy map is tried once a second and the user asked after 30 s.
// False when the user cancelled (Err() clear) or the map could not be opened or written
// (Err() holds the error).
bool GrvNrCadFre(int32_t nr, int32_t slot);

// The map marks number nr (1..99999) for a slot other than slot, and that slot's record still
// holds it: a deletion or an inclusion stopped half-way keeps the number though no index lists
// it, and giving it to another patient would leave two records with one number. False when
// the map cannot be read or is not to be trusted. Err() is left as it was.
bool NrMarcadoParaOutro(int32_t nr, int32_t slot);

// The slot's record holds a number, and the number index (the blocked one for a negative
// number) lists the slot: a living patient's, whatever ZUVID.DEL or the count say.
bool SlotVivo(int32_t slot);

// Slot allocation in two steps, so that a caller can stop before anything is written:
// PrepararSlotCad looks at the top of ZUVID.DEL (damaged entries and living patients' slots
// skipped) or the count + 1 (living patients' slots past it skipped); slot 0 when ZUVID.DAT
// cannot be read (Err() holds why). ConfirmarSlotCad takes it (pops ZUVID.DEL or writes the
// new count). Both under ZUVID.LKI.
struct SlotCad {
    int32_t slot = 0;
    bool reusado = false;  // from ZUVID.DEL
    int32_t posDel = 0;    // its entry in ZUVID.DEL
    int32_t total = 0;     // the count read
};
SlotCad PrepararSlotCad();
bool ConfirmarSlotCad(const SlotCad& s);

// The slot for a new patient (reuses the last deleted slot first). 0 when the register
// is full (above 32767 slots): "O Cadastro de Pacientes atingiu o limite de 32767
// registros." / "O paciente não foi incluído.", and nothing is written.
int32_t AlocarRegCad();

// Tells the user that the register is full (the message above).
void MsgLimiteSlots();

}  // namespace lumeno
