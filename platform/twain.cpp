/*
 * Answers a capture request with false, whatever path it is given.
 */
#include "platform/twain.h"

namespace lumeno {

bool CapturaTwain::Adquirir(const QString&) { return false; }

}  // namespace lumeno
