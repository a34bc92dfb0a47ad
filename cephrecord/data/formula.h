#pragma once
// The record's formulas: postfix expressions over the exam's values, one per variable,
// and the recomputation of the whole record after any change.
#include <QString>
#include <cstdint>

#include "cephrecord/data/record_def.h"

namespace lumeno {

using TabTabelaCef = std::array<std::array<float, 4>, MaxTabelaCef + 1>;

// One formula for exam e (0..4). A missing operand (SemValor) or a result that is not a
// number gives SemValor silently; an unknown token, a full stack or a missing operand
// shows "ERRO - " and the last error's text, and gives 0.
float CalcFormula(const QString& formula, int e, const TabTabelaCef& tabela, const DefCef& def,
                  const TabValoresExame& valores);

// Lookups in the TABELA rows: the row of table n whose range holds x, and the straight
// line between the rows around x. SemValor when two rows share their first number.
float BuscaTabela(float x, float n, const TabTabelaCef& tabela);
float BuscaTabelaInterp(float x, float n, const TabTabelaCef& tabela);
// Fractional row position of x in column c of QUADRO table n; 0 outside the tables.
float PosQuadro(const DefCef& def, int n, float x, int c);

// x truncated toward zero.
float FixSng(float x);
// The deviation of x from norm m in standard deviations s; the caller refuses s = 0.
float CalcDesvPad(float x, float m, float s);

// Sex (98) and age (99) of every exam, then every formula in file order for the dated exams.
void RecalcValores(EstadoFchCef& st);
// Age in whole years: calendar months between the dates (days ignored) / 12, rounded down;
// 0 when either date is missing.
int16_t IdadeAnos(int32_t nasc, int32_t data);

// Maintenance mode: the debug history of the record's variables, and its copy to the clipboard.
void DebugHistVar(EstadoFchCef& st, int v);
QString VerDebugVar(const EstadoFchCef& st);

}  // namespace lumeno
