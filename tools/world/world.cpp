#include "tools/world/world.h"

#include <QDir>

#include "tools/world/analysis_world.h"
#include "tools/world/register_world.h"
#include "tools/world/tracing_world.h"
#include "tools/world/shell_world.h"
#include "tools/world/translation_world.h"

namespace lumeno::mundo {

bool MontarMundo(const QString& prog, const OpcoesMundo& op, QString* erro) {
    if (!QDir().mkpath(prog + "DADOS/REDE")) {
        if (erro) *erro = "cannot create " + prog + "DADOS/REDE";
        return false;
    }
    if (!GravarDefinicoes(prog, erro)) return false;
    OpcoesPacientes pac;
    pac.n = op.pacientes;
    pac.semente = op.semente;
    if (!MontarCadastro(prog + "DADOS/", GerarPacientes(pac), {}, erro)) return false;
    if (!MontarMundoTracado(prog, erro)) return false;
    if (!MontarArquivosShell(prog, {}, erro)) return false;
    if (!GravarTraducoes(prog, erro)) return false;
    return true;
}

}  // namespace lumeno::mundo
