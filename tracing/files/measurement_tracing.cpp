/*
 * Loads one exam's landmarks, with their codes, into the shared TraMedicao, and tells whether an
 * analysis has the data it needs. LerTraAnalise calls LerCodPontos first and opens the tracing
 * only when that succeeds. VerifPontosAnalise leaves TraMedicao alone and reads the tracing or the
 * skeletal ages afresh.
 */
#include "tracing/files/measurement_tracing.h"

#include <array>

#include "analyses/geometry/def_lines.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/text.h"
#include "base/translation.h"
#include "tracing/files/exam_slots.h"
#include "tracing/files/tracing_files.h"

namespace lumeno {

bool LerCodPontos(const QString& letra) {
    const int tipo = TipoDaLetra(letra);
    QByteArray bytes;
    const Leitura lida = tipo == 0 ? Leitura::Ausente : LerArqDef(ArqAnalises(tipo), bytes);
    if (lida == Leitura::Falhou) {
        TraMedicao.NumPts = TraMedicao.NumPtsDef = 0;
        TraMedicao.TipoCodigos = 0;
        return false;
    }
    // An unknown letter also lands here, as type 0: it drops the codes of whatever type was loaded
    // and still answers true.
    if (lida == Leitura::Ausente) {
        // Codes of another type would read this type's tracing with the wrong numbers.
        if (TraMedicao.TipoCodigos != tipo) {
            TraMedicao.NumPts = TraMedicao.NumPtsDef = 0;
            TraMedicao.TipoCodigos = 0;
        }
        return true;
    }
    LeitorDef l(bytes);
    TraMedicao.NumPts = 0;
    while (TraMedicao.NumPts < MaxPontosDef) {
        const QString linha = RTrimBr(l.LerLinhaDef());
        if (linha.isEmpty() || linha == FimDef) break;
        // The code is characters 25 to 29; a shorter line still takes a number, with an empty
        // code, so later landmarks keep theirs.
        TraMedicao.PtCod[++TraMedicao.NumPts] = RTrimBr(linha.mid(24, 5));
    }
    TraMedicao.NumPtsDef = TraMedicao.NumPts;
    TraMedicao.TipoCodigos = static_cast<int16_t>(tipo);
    return true;
}

void LerTraAnalise(const QString& letra, int exame) {
    const bool codigos = LerCodPontos(letra);
    const int tipo = TipoDaLetra(letra);
    int32_t pac = -1;
    // Exams count from 0 here: type 2, exam 0 gives slot 6, the same as IndExame(2, 1).
    const QString base = GetArqTraExame(5 * tipo + exame - 4, pac);
    TracadoExame tra;
    const LeituraTra r = codigos ? LerArqTra(base, tra, {}) : LeituraTra{};
    TraMedicao.Falhou = !codigos || r.falhou;
    // tra starts fresh, so after a failed or missing read these copies replace the previous exam's
    // positions.
    for (int k = 1; k <= MaxPontosTra; ++k) {
        TraMedicao.PtX[k] = tra.PtX[k] * 10.0f;
        TraMedicao.PtY[k] = tra.PtY[k] * 10.0f;
    }
    TraMedicao.PtX[0] = TraMedicao.PtY[0] = 0.0f;
    // A damaged tracing that was found still counts as Lido.
    TraMedicao.Lido = r.achado && !TraMedicao.Falhou;
    TraMedicao.DataExame = TraMedicao.Lido ? tra.DataExame : DataNula;
    TraMedicao.NumPtsLidos = static_cast<int16_t>(r.numPts);
    TraMedicao.MesmoTipo = tipo == AnaTipoExame;
    if (!r.achado && !TraMedicao.Falhou) {
        MsgLin[1] = TradTxtMod("O Traçado Cefalométrico desta análise não existe.");
        Msg("2", 1, "OK");
    }
}

bool VerifPontosAnalise(int slotExame, const QString& linhaAnalise) {
    DefAnalise def;
    const bool sadia = LerLinhaAnalise(linhaAnalise, def);
    if (def.Codigo.startsWith('@')) return false;
    // Rests on skeletal ages instead of landmarks, so it is decided before sadia is tested; one
    // nonzero age is enough.
    if (def.Codigo.toUpper() == "GREULISH") {
        std::array<int16_t, 11> idades{};
        if (const int32_t e = LerIdadeEsquelet(RCadPac, idades); e != 0) {
            DefinirErro(e);
            MsgErroArq(DirDados + "ZUVID.IEP");
            return false;
        }
        for (int i = 1; i <= 10; ++i)
            if (idades[i] != 0) return true;
        return false;
    }
    if (!sadia) return false;  // a landmark number outside 1..250
    int32_t pac = -1;
    TracadoExame tra;
    LerArqTra(GetArqTraExame(slotExame, pac), tra, {});
    for (int i = 1; i <= def.NumPts; ++i) {
        const int k = def.Pts[i];
        // One coordinate of at least 1 cm marks a landmark as placed: (0.4, 1.2) passes, (0.9,
        // 0.9) does not.
        if (!(tra.PtX[k] >= 1.0f || tra.PtY[k] >= 1.0f)) return false;
    }
    return true;
}

}  // namespace lumeno
