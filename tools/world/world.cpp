#include "tools/world/world.h"

#include <QDir>

namespace lumeno::mundo {

bool MontarMundo(const QString& prog, const OpcoesMundo& op, QString* erro) {
    if (!QDir().mkpath(prog + "DADOS/REDE")) {
        if (erro) *erro = "cannot create " + prog + "DADOS/REDE";
        return false;
    }
    return true;
}

}  // namespace lumeno::mundo
