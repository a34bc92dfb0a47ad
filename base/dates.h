#pragma once
// Dates are whole day numbers counted from 30 December 1899 (day 0); DataNula is none.
#include <QDate>
#include <QString>
#include <cstdint>

namespace lumeno {

constexpr int32_t DataNula = -700000;

int32_t DiaDeData(const QDate& d);   // QDate -> day number (DataNula for an invalid date)
QDate DataDeDia(int32_t dia);        // day number -> QDate (invalid for DataNula)

// A day number written in the regional format FmtData; "" for DataNula and out of range.
QString StrData(int32_t dia);

}  // namespace lumeno
