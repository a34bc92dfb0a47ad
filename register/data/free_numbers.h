#pragma once
// The register-number map ZUVID.FRE (record n = the slot holding number n, 0 = free),
// the proposal of the next free number, and the allocation of a slot for a new patient.
#include <QString>
#include <cstdint>
#include <functional>

namespace lumeno {

constexpr int64_t kTamArqFre = 99999LL * 4;

// The next free register number, 0 when none. With a lock file number (PROXNCD.LOK,
// 1-byte records) a candidate is taken only when its byte can be locked, and the lock
// stays; 0 = no lock file. A map that is missing, empty, of another length or busy for
// about 5 s is not trusted: ZUVID.DAT is scanned instead.
int32_t GetProxNrCad(int16_t nrLock);
// The same, a read that fails told apart from no number: false, with Err() and ArqErroCad(),
// when the map or the register could not be read (nr 0).
bool GetProxNrCad(int16_t nrLock, int32_t& nr);

// Records that number |nr| belongs to slot (0 = free). Only a map of exactly 99999
// records is written. A busy map is tried once a second and the user asked after 30 s.
// False when the user cancelled (Err() clear) or the map could not be opened or written
// (Err() holds the error).
bool GrvNrCadFre(int32_t nr, int32_t slot);

// The map marks number nr (1..99999) for a slot other than slot, and that slot's record still
// holds it: a deletion or an inclusion stopped half-way keeps the number though no index lists
// it, and giving it to another patient would leave two records with one number. Without a map
// to read (none, one of another length, or one that cannot be opened) the records tell: nr is
// taken when another slot's record holds it, as +nr or -nr. False, with Err() and
// ArqErroCad(), when the map or a record could not be read (marcado then means nothing).
bool NrMarcadoParaOutro(int32_t nr, int32_t slot, bool& marcado);

// The slot's record holds a number, and the number index (the blocked one for a negative
// number) lists the slot: a living patient's, whatever ZUVID.DEL or the count say. False,
// with Err() and ArqErroCad(), when the record or the index could not be read.
bool SlotVivo(int32_t slot, bool& vivo);

// A slot found for a new patient: the top of ZUVID.DEL, or past the count.
struct SlotCad {
    int32_t slot = 0;
    bool reusado = false;  // from ZUVID.DEL
    int32_t posDel = 0;    // its entry in ZUVID.DEL
    int32_t total = 0;     // the count read
    int32_t qtdDel = 0;    // the count of ZUVID.DEL read
};

// The slot for a new patient, under ZUVID.LKI: the top of ZUVID.DEL (damaged entries and
// living patients' slots skipped), else the count + 1 (living patients' slots past it
// skipped); taken by popping ZUVID.DEL or writing the new count. antesDeTomar, when given,
// is called with the slot found before anything is written, so that the caller can hold it
// and write what must come first; false from it takes nothing. 0 when nothing was taken:
// ZUVID.DAT or an index it reads unreadable (Err() and ArqErroCad() hold why), the register
// full (above 32767 slots: "O Cadastro de Pacientes atingiu o limite de 32767 registros." /
// "O paciente não foi incluído.", Err() clear), antesDeTomar said no, or the take itself
// failed (Err() holds why).
int32_t AlocarRegCad(const std::function<bool(const SlotCad&)>& antesDeTomar = {});

// Tells the user that the register is full (the message above).
void MsgLimiteSlots();

}  // namespace lumeno
