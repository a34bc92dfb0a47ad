#pragma once
// Norms of the record rows, deviations from them, the age helpers of the norms and the
// record colours of FCHCEF.COR.
#include <QString>
#include <array>
#include <cstdint>

#include "cephrecord/data/record_def.h"

namespace lumeno {

// The norm field starting at character 37 - p of text, for exam e: "V12 mm", "82±3.5",
// "10@20", with value references "V" + number. The field is rewritten in text for display.
void LerNormaTxt(QString& text, int p, int e, const TabValoresExame& valores, float& norma, float& desvio);
// The norm of layout row r for exam e and the signed count nd of its value's deviations.
void GetNormaDesvLin(const DefCef& def, const TabValoresExame& valores, int r, int e, float& norma,
                     float& desvio, int16_t& nd);
// nd from -5 to 5 and its text ("+2,1dp   ++") fitted to largura + 1 characters; nd 0 and
// no text when the values are past a float's range (as for an empty value).
void CalcDesvio(int largura, float norma, float desvio, float valor, int16_t& nd, QString& texto);
// r times the age of exam e clamped to lo..hi, less lo.
float VariacaoIdade(const TabValoresExame& valores, int e, float r, float lo, float hi);
// The months part of the age at the date, as text; "" when either date is missing.
QString MesesIdade(int32_t nasc, int32_t data);

// FCHCEF.COR of the data folder: the three row colours and the band colours -N..N (the
// bands -4..4 kept). Items of a short file take their defaults; bands outside the file's
// N keep what they held; a negative N is no band. A file over 64 MB is damaged: told, and
// read as a missing one; a file that could not be read is said with its reason and gives the
// defaults too (the program never writes it).
struct CoresCef {
    std::array<int32_t, 4> CorCef{};        // 1..3
    std::array<int32_t, 9> CorFaixaCef{};   // band nd at nd + 4
    int32_t& Faixa(int nd) { return CorFaixaCef[nd + 4]; }
};
void LerCoresCef(CoresCef& cores);

}  // namespace lumeno
