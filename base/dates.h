#pragma once
// Dates are whole day numbers counted from 30 December 1899 (day 0); DataNula is none.
// Date texts follow FmtData (order and separator of the regional short date, four year digits).
#include <QDate>
#include <QString>
#include <cstdint>

namespace lumeno {

constexpr int32_t DataNula = -700000;
constexpr int32_t DiaMaximo = 2900000;  // 5 December 9839, the last day StrData writes

int32_t DiaDeData(const QDate& d);   // QDate -> day number (DataNula for an invalid date)
QDate DataDeDia(int32_t dia);        // day number -> QDate (invalid for DataNula)

// A day number written in FmtData; "" for DataNula, above DiaMaximo and before year 100.
// With no FmtData (no regional order found) the day number itself.
QString StrData(int32_t dia);
// A date text to its day number; DataNula when it is not a date. "/", "." and "-" may be
// typed for SepData; day and month alone take this year; a three-digit year (or four
// digits starting with 0) gives the day and month in this year; two-digit years read
// 00-29 as 2000-2029 and 30-99 as 1930-1999.
int32_t ValData(const QString& txt);

inline bool DataOk(int32_t dia) { return dia != DataNula; }
inline bool DataVazia(int32_t dia) { return dia == DataNula; }

// Days of the month; months outside 1..12 roll into the neighbouring years (13/2003 is January 2004).
int16_t DiasMes(int16_t mes, int16_t ano);

// Sets SepData and FmtData from the regional short date (Regional()). FmtData always
// carries four year digits; digits naming no order leave FmtData as it was.
void MontFmtData();

// Sets the system date and time through the installed clock setter (base/clock_setter.h).
// resultado: 0 both set, 1 date refused (also any date before 1980), 2 time refused.
// A refused date does not stop the time from being set.
void SetDataHora(double dataHora, int16_t& resultado);

// Date-time as the original's Double: whole days plus the fraction of the day.
double DataHoraDeQDateTime(const QDateTime& t);
QDateTime QDateTimeDeDataHora(double dataHora);

}  // namespace lumeno
