#include "cephrecord/data/last_exam.h"

#include "base/file_access.h"
#include "base/globals.h"
#include "base/numbers.h"
#include "base/remembered_paths.h"
#include "base/translation.h"

#include <cstdlib>

namespace lumeno {

namespace {
QString ArqUltExame() { return DirProg + "FCHTRA.ULT"; }
}  // namespace

bool LerUltExame(int16_t& tipo, QString& titulo, int16_t& exame, int16_t& flag) {
    tipo = 1;
    titulo.clear();
    exame = 1;
    flag = -1;
    QByteArray dados;
    // Read once, without waiting for a terminal that is writing it.
    const Leitura l = LerArqInteiro(ArqUltExame(), dados);
    if (l == Leitura::Falhou) MsgErroArq(ArqUltExame());
    if (l == Leitura::Lida) {
        LeitorTxt r(dados);
        if (!r.LerInt(tipo)) tipo = 1;
        if (!r.LerLinha(titulo)) titulo.clear();
        if (!r.LerInt(exame)) exame = 1;
        if (!r.LerInt(flag)) flag = -1;
    }
    // The tracing window has five exams of each type.
    tipo = LimInt(tipo, 1, 5);
    exame = LimInt(exame, 1, 5);
    flag = LimInt(flag, 0, 1);
    return l != Leitura::Falhou;
}

bool GrvUltExame(int16_t tipo, const QString& titulo, int16_t exame, int16_t flag) {
    bool ok = false;
    int16_t nr = 0;
    AbrirArqOutput(ok, ArqUltExame(), nr, false);
    if (ok) {
        ok = GrvLinha(nr, NumeroImpresso(tipo)) && GrvLinha(nr, titulo) && GrvLinha(nr, NumeroImpresso(exame)) &&
             GrvLinha(nr, NumeroImpresso(std::abs(flag)));
        const ErroVB erro = Err();
        // The file is saved only when closed; a failed line leaves the old file.
        const bool fechado = FecharArq(nr);
        if (!ok) Err() = erro;
        ok = ok && fechado;
    }
    if (!ok) MsgErroArq(ArqUltExame());
    return ok;
}

}  // namespace lumeno
