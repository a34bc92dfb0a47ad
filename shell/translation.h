#pragma once
// Translation of the program's texts (messages of up to six parts, window captions).
#include <QString>

namespace lumeno {

// A message of up to six parts; "|" marks an unused part. In Portuguese the parts are joined.
QString TradTxtMod(const QString& p1, const QString& p2 = "|", const QString& p3 = "|",
                   const QString& p4 = "|", const QString& p5 = "|", const QString& p6 = "|");

}  // namespace lumeno
