#include "cephrecord/data/last_exam.h"

#include "base/cnf_text.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/numbers.h"
#include "base/remembered_paths.h"

#include <cstdlib>

namespace lumeno {

namespace {
QString ArqUltExame() { return DirProg + "FCHTRA.ULT"; }
}  // namespace

void LerUltExame(int16_t& tipo, QString& titulo, int16_t& exame, int16_t& flag) {
    tipo = 1;
    titulo.clear();
    exame = 1;
    flag = -1;
    if (Filexist(ArqUltExame())) {
        bool ok = false;
        int16_t nr = 0;
        // Opened once: another terminal writing it leaves the defaults.
        AbrirArqInput(ok, ArqUltExame(), nr, false);
        if (ok) {
            LerIntDef(nr, tipo, 1);
            LerTxtDef(nr, titulo, QString());
            LerIntDef(nr, exame, 1);
            LerIntDef(nr, flag, -1);
            FecharArq(nr);
        }
    }
    // The tracing window has five exams of each type.
    tipo = LimInt(tipo, 1, 5);
    exame = LimInt(exame, 1, 5);
    flag = LimInt(flag, 0, 1);
}

bool GrvUltExame(int16_t tipo, const QString& titulo, int16_t exame, int16_t flag) {
    bool ok = false;
    int16_t nr = 0;
    AbrirArqOutput(ok, ArqUltExame(), nr, false);
    if (!ok) return false;
    bool grv = GrvLinha(nr, NumeroImpresso(tipo));
    grv = GrvLinha(nr, titulo) && grv;
    grv = GrvLinha(nr, NumeroImpresso(exame)) && grv;
    grv = GrvLinha(nr, NumeroImpresso(std::abs(flag))) && grv;
    return FecharArq(nr) && grv;
}

}  // namespace lumeno
