/*
 * Joins message parts in order and stops at the first "|", so any part after it is dropped too.
 */
#include "shell/translation.h"

namespace lumeno {

QString TradTxtMod(const QString& p1, const QString& p2, const QString& p3, const QString& p4,
                   const QString& p5, const QString& p6) {
    QString out;
    for (const QString* p : {&p1, &p2, &p3, &p4, &p5, &p6}) {
        if (*p == "|") break;
        out += *p;
    }
    return out;
}

}  // namespace lumeno
