#include "tools/world/world.h"

#include <QDir>

#include "tools/world/analysis_world.h"

namespace lumeno::mundo {

bool MontarMundo(const QString& prog, const OpcoesMundo& op, QString* erro) {
    if (!QDir().mkpath(prog + "DADOS/REDE")) {
        if (erro) *erro = "cannot create " + prog + "DADOS/REDE";
        return false;
    }
    if (!GravarDefinicoes(prog, erro)) return false;
    return true;
}

}  // namespace lumeno::mundo
