#include "base/dates.h"

#include "shell/globals.h"

namespace lumeno {
namespace {
const QDate kDia0(1899, 12, 30);
}

int32_t DiaDeData(const QDate& d) {
    if (!d.isValid()) return DataNula;
    return static_cast<int32_t>(kDia0.daysTo(d));
}

QDate DataDeDia(int32_t dia) {
    if (dia == DataNula) return QDate();
    return kDia0.addDays(dia);
}

QString StrData(int32_t dia) {
    // Day 2958465 is 31/12/9999, the last date the family writes.
    if (dia == DataNula || dia < -657434 || dia > 2958465) return QString();
    const QDate d = DataDeDia(dia);
    QString f = FmtData.isEmpty() ? QStringLiteral("dd/mm/yyyy") : FmtData;
    f.replace("mm", "MM");
    return d.toString(f);
}

}  // namespace lumeno
