// The analysis scripts in their dispatch slots, and what the scripts read of the window.
#include "tracing/scripts/dispatch.h"
#include "tracing/scripts/engine.h"
#include "tracing/scripts/scripts.h"

#include <algorithm>
#include <utility>

namespace lumeno {

QString CodigoAnaliseTela(MotorTraco& m) {
    const EstadoFchTra& e = m.Estado();
    if (e.TipoAtual < 0 || e.TipoAtual >= static_cast<int>(e.DefTipos.size())) return {};
    const DefTipoExame& d = e.DefTipos[e.TipoAtual];
    if (e.AnaAtual < 1 || e.AnaAtual > std::min<int>(d.NumAnalises, MaxAnalisesTipo)) return {};
    return d.Analises[e.AnaAtual].Codigo;
}

void VincularScriptsAnalises() {
    static const std::pair<const char*, void (*)(MotorTraco&)> scripts[] = {
        {"Tracado3Molares", Tracado3Molares}, {"TracadoAerea", TracadoAerea},
        {"TracadoAlex", TracadoAlex},         {"TracadoArcos", TracadoArcos},
        {"TracadoArnett", TracadoArnett},     {"TracadoBimler", TracadoBimler},
        {"TracadoBimlerII", TracadoBimlerII}, {"TracadoBr", TracadoBr},
        {"TracadoCabrera", TracadoCabrera},   {"TracadoCarpal", TracadoCarpal},
        {"TracadoCeeo", TracadoCeeo},         {"TracadoCeno", TracadoCeno},
        {"TracadoDelmanto", TracadoDelmanto}, {"TracadoDowns", TracadoDowns},
        {"TracadoFacialL", TracadoFacialL},   {"TracadoFacialF", TracadoFacialF},
        {"TracadoFobUsp", TracadoFobUsp},     {"TracadoFonseca", TracadoFonseca},
        {"TracadoGvoInter", TracadoGvoInter}, {"TracadoSchwarz", TracadoSchwarz},
        {"TracadoSorriso", TracadoSorriso},   {"TracadoSteiner", TracadoSteiner},
        {"TracadoTpi", TracadoTpi},           {"TracadoTrevisi", TracadoTrevisi},
        {"TracadoTsuji", TracadoTsuji},
    };
    for (const auto& [nome, fn] : scripts)
        if (!ScriptVinculado(nome)) SetScriptTracado(nome, fn);
}

}  // namespace lumeno
