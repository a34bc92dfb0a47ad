#pragma once
// Stand-ins for the two mail controls (the session and the messages). The viewing edition
// sends no mail: they are created and kept, and that is all the program asks of them.
#include <QString>

namespace lumeno {

class MapiSession {
public:
    QString Nome() const { return QStringLiteral("MAPISession"); }
};

class MapiMessages {
public:
    QString Nome() const { return QStringLiteral("MAPIMessages"); }
};

}  // namespace lumeno
