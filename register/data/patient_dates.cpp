/*
 * Converts stored day numbers to calendar dates, to add months or to print day and month; a number
 * that gives no valid date is answered like an empty one.
 */
#include "register/data/patient_dates.h"

#include "base/dates.h"

namespace lumeno {

int32_t CalcVencimento(int32_t dia, uint8_t periodo) {
    if (dia == DataNula) return DataNula;
    const QDate d = DataDeDia(dia);
    if (!d.isValid()) return DataNula;
    const QDate v = d.addMonths(periodo);
    return v.isValid() ? DiaDeData(v) : DataNula;
}

QString GetDiaMes(int32_t dia) {
    if (dia == DataNula) return QString();
    const QDate d = DataDeDia(dia);
    if (!d.isValid()) return QString();
    return QStringLiteral("%1.%2").arg(d.day(), 2, 10, QChar('0')).arg(d.month(), 2, 10, QChar('0'));
}

}  // namespace lumeno
