/*
 * Reads an analysis's record definition and reduces each usable norm to a mean and a deviation,
 * stored under the row's code.
 */
#include "cephrecord/data/analysis_norms.h"

#include "base/numbers.h"
#include "base/text.h"
#include "cephrecord/data/record_def.h"

namespace lumeno {

void LerNormaDp(const QString& codAnalise, NormasAnalise& normas) {
    LinhasDefCef linhas;
    int16_t count = -1;
    LerDefAnalise(codAnalise, count, linhas);
    normas.num = 0;
    bool layout = false;
    // With count still at -1 the loop does not run, and the table stays empty because num was
    // already zeroed.
    for (int i = 1; i <= count && i <= MaxLinDefCef; ++i) {
        const QString& l = linhas[i];
        if (l.left(5) == "FINAL") break;
        if (l.left(7) == "LAYOUT:") layout = true;
        if (!layout) continue;
        const QString s = TrimBr(l);
        if (!s.startsWith('i') || normas.num >= MaxNormasAnalise) continue;
        // Columns count from the "i", since the row was trimmed first. Dropping "m" and the degree
        // sign turns "4mm±2mm" into "4±2".
        QString norma = TrimBr(s.mid(35, 10));
        norma.remove('m');
        norma.remove(QChar(0xB0));
        if (norma.contains('V')) continue;
        const qsizetype mais = norma.indexOf(QChar(0xB1));
        const qsizetype faixa = norma.indexOf('@');
        float m = 0, d = 0;
        if (mais >= 0) {
            m = static_cast<float>(ValVB(norma.left(mais)));
            d = static_cast<float>(ValVB(norma.mid(mais + 1)));
        } else if (faixa >= 0) {
            const double a = ValVB(norma.left(faixa)), b = ValVB(norma.mid(faixa + 1));
            // The range "80@84" gives mean 82 and deviation 2.
            m = static_cast<float>((a + b) / 2);
            d = static_cast<float>((b - a) / 2);
        } else {
            continue;
        }
        // Counted only once a norm has parsed, so skipped rows leave no gaps in 1..num.
        const int k = ++normas.num;
        normas.cods[k] = TrimBr(s.mid(1, 3));
        normas.normas[k] = m;
        normas.desvios[k] = d;
    }
}

}  // namespace lumeno
