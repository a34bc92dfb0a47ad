#pragma once
// Reading the record-card settings (FchCnf) from TZCAD.FCH; their defaults take the field
// dictionary's captions.
#include "base/fchcnf.h"

namespace lumeno {

// Fills FchCnf from TZCAD.FCH, or from the defaults when it is absent. A file that ends
// early keeps the defaults for what it does not reach; counts stop at 30. A file that is there
// and cannot be read whole is told with its reason and leaves the defaults: false, so that no
// record is saved on the strength of them.
bool LerFchCnf();

}  // namespace lumeno
