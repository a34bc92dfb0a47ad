#pragma once
// ZUVID.DAT as the program keeps it: opened once (NrArqCad) with the three list indexes
// (NrArqInd), read and written record by record. Slot k is record k + 1.
#include <QString>
#include <cstdint>

#include "register/data/patient_record.h"

namespace lumeno {

// Opens DirDados + ZUVID.DAT (shared, 1024-byte records) into NrArqCad and ZUVID.ICD,
// INM, ISN (shared, 4-byte records) into NrArqInd, as start-up does.
bool AbrirArqsCad();
void FecharArqsCad();

// The register file for one operation: NrArqCad when open, else a shared open kept by
// this object until it goes.
class ArqCad {
public:
    ArqCad();
    ~ArqCad();
    ArqCad(const ArqCad&) = delete;
    ArqCad& operator=(const ArqCad&) = delete;
    int16_t nr() const { return nr_; }
    bool ok() const { return nr_ != 0; }

private:
    int16_t nr_ = 0;
    bool proprio_ = false;
};

// The register's file (ZUVID.DAT, an index, ZUVID.FRE) whose read or write failed last, set
// with Err() by the checked accesses of the register, so that a change stopped by one tells
// which file it was.
QString& ArqErroCad();
// Notes the failure of arq (Err() 57 when the file layer left none); always false.
bool FalhaArqCad(const QString& arq);

RegCad LerRegCad(int32_t slot);                   // zeros past the end of the file
// The same read told apart from an empty slot: false, with Err() set, when the register
// cannot be opened or read (reg then zeros).
bool LerRegCad(int32_t slot, RegCad& reg);
// The same read for a window that shows or prints the patient: a failure is said with the
// register's file and its reason (reg then zeros, which the caller shows and prints nowhere).
bool LerRegCadDito(int32_t slot, RegCad& reg);
bool GrvRegCad(int32_t slot, const RegCad& reg);  // the whole record
int32_t LerTotalCad();                            // the count in record 1
bool LerTotalCad(int32_t& total);                 // false with Err() when it cannot be read
bool GrvTotalCad(int32_t total);                  // the first 4 bytes of record 1 only
bool GrvNrCdReg(int32_t slot, int32_t nr);        // the first 4 bytes of a slot's record only

// Treatment time: slot 0 or below from the two date texts (end "" = today), else from
// the slot's placement (DatC) to its removal (DatZ) or today.
QString CalcTempoTrat(int32_t slot, const QString& inicio, const QString& fim, int16_t longo);
// Age today: slot 0 or below from the birth date text, else from the slot's DatN.
QString CalcIdadePac(int32_t slot, const QString& nascimento, int16_t longo);

}  // namespace lumeno
