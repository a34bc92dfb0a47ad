// The analysis scripts in their dispatch slots, and what the scripts read of the window.
#include "tracing/scripts/dispatch.h"
#include "tracing/scripts/engine.h"
#include "tracing/scripts/scripts.h"

#include <algorithm>
#include <utility>

namespace lumeno {

// Connects the analysis scripts to the dispatcher and tells them which analysis is on screen. The
// code lookup reads the window's state through the engine and checks the exam type before the
// analysis, since the second index depends on the first. Binding walks a fixed table of names and
// functions, filling empty slots, and a counter of emptied slots lets later runs skip that walk.
QString CodigoAnaliseTela(MotorTraco& m) {
    const EstadoFchTra& e = m.Estado();
    // An empty DefTipos has size 0, so even type 0 returns here before anything is indexed.
    if (e.TipoAtual < 0 || e.TipoAtual >= static_cast<int>(e.DefTipos.size())) return {};
    const DefTipoExame& d = e.DefTipos[e.TipoAtual];
    // Analyses count from 1, so 0 means none. The upper limit is the smaller of the type's own
    // count and MaxAnalisesTipo: with 3 analyses, 4 returns an empty code.
    if (e.AnaAtual < 1 || e.AnaAtual > std::min<int>(d.NumAnalises, MaxAnalisesTipo)) return {};
    return d.Analises[e.AnaAtual].Codigo;
}

void VincularScriptsAnalises() {
    // The name is the key under which the function is bound, so a new script needs its row here,
    // spelled as the dispatch table spells it.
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
        {"TracadoHomeneto", TracadoHomeneto},
        {"TracadoIbeo", TracadoIbeo},
        {"TracadoJarabak", TracadoJarabak},
        {"TracadoKorkhaus", TracadoKorkhaus},
        {"TracadoMacNamar", TracadoMacNamar},
        {"TracadoPdrFac", TracadoPdrFac},
        {"TracadoPetrovic", TracadoPetrovic},
        {"TracadoProfis", TracadoProfis},
        {"TracadoRickF07", TracadoRickF07},
        {"TracadoRickF15", TracadoRickF15},
        {"TracadoRickF18", TracadoRickF18},
        {"TracadoRickL11", TracadoRickL11},
        {"TracadoRickL15", TracadoRickL15},
        {"TracadoRickL33", TracadoRickL33},
        {"TracadoRickMod", TracadoRickMod},
        {"TracadoRocabado", TracadoRocabado},
        {"TracadoSassouni", TracadoSassouni},
        {"TracadoTweed", TracadoTweed},
        {"TracadoUfpr", TracadoUfpr},
        {"TracadoUfprDde", TracadoUfprDde},
        {"TracadoUnicamp", TracadoUnicamp},
        {"TracadoUsp", TracadoUsp},
        {"TracadoUspUni", TracadoUspUni},
        {"TracadoValieri", TracadoValieri},
        {"TracadoWits", TracadoWits},
        {"TracadoWylie", TracadoWylie},
        {"TracadoSaos", TracadoSaos},
        {"TracadoUnesp", TracadoUnesp},
    };
    // Every run binds: only a slot emptied since the last binding needs it again.
    static int vinculadoEm = -1;
    if (vinculadoEm == SlotsEsvaziados()) return;
    // Testing each slot matters on a repeat pass: one emptied slot restarts the whole walk, which
    // would otherwise overwrite scripts placed in other slots.
    for (const auto& [nome, fn] : scripts)
        if (!ScriptVinculado(nome)) SetScriptTracado(nome, fn);
    // Stored only after the walk; without it the value would stay at -1 and the early return would
    // not take effect.
    vinculadoEm = SlotsEsvaziados();
}

}  // namespace lumeno
