// FCHCEF.COR, the record's colours: any file gives three row colours and the bands -4..4.
#include "cephrecord/data/norms.h"
#include "fuzz_setup.h"

using namespace lumeno;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool pronto = (fuzz::Preparar(), true);
    (void)pronto;
    fuzz::GravarDados("FCHCEF.COR", fuzz::Bytes(data, size));
    CoresCef c;
    LerCoresCef(c);
    return 0;
}
