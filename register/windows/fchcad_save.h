#pragma once
// Saving the record card: the checks, the index moves under ZUVID.LKI, the record write
// and the release of the card's number lock. Free of widgets: the window copies its
// controls into the record first.
#include <QString>
#include <cstdint>

#include "register/data/patient_record.h"

namespace lumeno {

// What the card knows besides its controls.
struct EstadoFicha {
    RegCad reg;                // the record buffer, controls already copied in
    int32_t NrCadAnt = 0;      // number, name and surname as loaded
    QString NomeAnt;
    QString SobrAnt;
    bool NrSubstituido = false;  // the stored number was damaged and replaced at load
    int16_t NrArqProx = 0;       // PROXNCD.LOK while held
    bool Editavel = true;        // FrmEditavel at load
    // A save failed once it had begun to write: the record and its entries may hold part of
    // it, so the next save checks the number whatever it is and puts every entry of the slot
    // in its place again.
    bool Refazer = false;
};

enum class FimFicha {
    Fica,    // the card stays open (Corrigir, a conflict found under the lock, lock refused,
             // a write that failed)
    Fecha,   // saved, or closed without saving
};

// Fills the surname when empty, runs the checks and saves under the index lock: number,
// name and surname entries moved to their new places, ZUVID.FRE kept in step, PosLista
// following the patient in the list on show, the record written with the user stamp.
// The record is written before the entries move; a write that fails leaves the record and
// the indexes as they were (what was written is taken back), tells the file error, and keeps
// the card open with its edits ("O seu Cadastro..." too when even the taking back failed). A
// new number is told as the files hold it: reserved when only the map's mark stayed, the
// record's number when the record could not be put back (the re-ordering keeps it); a record
// that cannot be read back keeps the new number's mark. The card then takes what its record
// holds (number, name, surname) as its own, so the next OK is judged as a new save of that
// record. Only the number the record held is freed, once the record holds the new one.
// A slot that, under the lock, holds no patient (number 0, or listed in ZUVID.DEL: deleted at
// another workstation) is never written: the user is told and the card closes.
// A consult-only card closes without checks or writes. The number byte of PROXNCD.LOK is
// released and the file closed whenever the card closes.
FimFicha SalvarFicha(EstadoFicha& f, int32_t slot);

// Writes the record buffer as the slot's record (user stamp when editable); a slot below 1
// writes nothing and tells the user the register is probably damaged.
bool GrvFicha(EstadoFicha& f, int32_t slot);

// Closes PROXNCD.LOK with the byte of nr.
void LiberarProxNrCad(EstadoFicha& f, int32_t nr);

}  // namespace lumeno
