#pragma once
// A patient's folder TREE<t>/TREE<u>/ under the data folder (t, u the tens and units
// digits of the slot) and the names of the files kept there.
#include <QString>
#include <cstdint>

namespace lumeno {

// The patient folder of slot under base (which ends in "/"), with its trailing "/".
// Both levels are created when missing; an existing level is reused whatever the case
// of its name on disk. Creation errors are ignored: they show up when a file is opened.
QString GetDirPac(const QString& base, int32_t slot);

// GetDirPac(DirDados, slot) + slot as "00000" + "-" + image number mod 100 as "00" + "." + ext.
QString GetArqPac(int32_t slot, int16_t img, const QString& ext);

// The edition's record-definition file in the data folder.
QString GetArqFch();

// Names (no folder) of the two files of the family's clinical modules.
QString GetArqFcl(int32_t slot);
QString GetArqFaf(int32_t slot);

// The slot as five digits, as every per-patient file name starts.
QString StrSlot(int32_t slot);

}  // namespace lumeno
