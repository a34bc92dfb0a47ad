#pragma once
// Due dates and birthdays of the record card's date fields.
#include <QString>
#include <cstdint>

namespace lumeno {

// The day plus as many months as the period's code (a recall period byte);
// DataNula when the day is empty. Month ends clamp (31/01 + 1 -> 28 or 29/02).
int32_t CalcVencimento(int32_t dia, uint8_t periodo);

// Day and month, two digits each, joined by a point ("05.03"); "" for no date.
QString GetDiaMes(int32_t dia);

}  // namespace lumeno
