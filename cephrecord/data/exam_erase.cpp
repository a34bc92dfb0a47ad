#include "cephrecord/data/exam_erase.h"

#include <QSet>
#include <vector>

#include "base/binfields.h"
#include "base/file_access.h"
#include "base/msg.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "cephrecord/data/analysis_list.h"
#include "cephrecord/data/record_def.h"
#include "cephrecord/data/record_values.h"
#include "register/procedures/include_patient.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/translation.h"
#include "tracing/files/whole_files.h"

namespace lumeno {
namespace {

struct ArqValores {
    QString codigo;  // the code word
    int16_t n = 0;   // stored variables: a block is n + 1 records
};

// The values files of the listed definitions, each once.
std::vector<ArqValores> ArqsValores() {
    std::vector<ArqValores> arqs;
    QSet<QString> vistos;
    LinhasDefCef linhas;
    for (const AnaliseListada& a : LerListaAnalises(0)) {
        int16_t count = -1;
        LerDefAnalise(a.Codigo, count, linhas);
        if (count < 3) continue;
        ArqValores v{linhas[2].trimmed(), NumVarLista(ListaDeLinha4(linhas[3]))};
        if (v.codigo.isEmpty()) continue;
        const QString chave = v.codigo.toUpper() + "|" + QString::number(v.n);
        if (vistos.contains(chave)) continue;
        vistos.insert(chave);
        arqs.push_back(v);
    }
    return arqs;
}

QByteArray BlocoVazio(int16_t n) {
    QByteArray b(TamRegCef * (n + 1), '\0');
    for (int e = 0; e < 5; ++e) PutLE<int32_t>(b.data() + 4 * e, -700000);
    return b;
}

}  // namespace

bool ApagarCefSlot(int32_t slot) {
    bool completo = true;
    for (const ArqValores& a : ArqsValores()) {
        const QString path = ArqCef(a.codigo);
        // A definition without a values file holds nothing of the patient.
        if (path.isEmpty() || !Filexist(path)) continue;
        completo = LimparCefPac(slot, slot, a.n, a.codigo) && completo;
    }
    return completo;
}

bool GuardarCefSlot(int32_t slot, const std::function<QString()>& pastaSobras) {
    for (const ArqValores& a : ArqsValores()) {
        const QString path = ArqCef(a.codigo);
        const int64_t ini = RegBlocoCef(slot, a.n);
        if (path.isEmpty() || slot < 1 || TamArq(path) < (ini - 1) * TamRegCef + 1) continue;
        const int16_t nr = AbrirCef(path, "RW");
        if (nr == 0) {
            MsgArqSobras(path, Err().Number);
            return false;
        }
        QByteArray bloco;
        for (int j = 0; j <= a.n; ++j) {
            QByteArray r = GetReg(nr, ini + j);
            r.resize(TamRegCef, '\0');
            bloco += r;
        }
        const QByteArray vazio = BlocoVazio(a.n);
        bool ok = true;
        if (bloco != vazio && bloco != QByteArray(bloco.size(), '\0')) {
            // The block is blanked only once its copy is safe.
            const QString copia = pastaSobras() + a.codigo + ".CEF";
            if (const int32_t erro = GrvArqInteiro(copia, bloco); erro != 0) {
                MsgArqSobras(copia, erro);
                ok = false;
            } else {
                for (int j = 0; j <= a.n && ok; ++j) ok = PutReg(nr, ini + j, vazio.mid(j * TamRegCef, TamRegCef));
                if (!ok) MsgArqSobras(path, Err().Number);
            }
        }
        FecharArq(nr);
        if (!ok) return false;
    }
    return true;
}

void RegistrarLimpezaCef() {
    static bool registrado = false;
    if (registrado) return;
    registrado = true;
    RegistrarExclusaoSlot(ApagarCefSlot);
    RegistrarLimpezaSlot(GuardarCefSlot);
}

}  // namespace lumeno
