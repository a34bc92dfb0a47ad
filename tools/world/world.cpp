/*
 * Builds the sample world by running the builders one after another on the same program folder.
 * The patient list is generated once from the options and handed to the register and image
 * builders, while the exam and chart loops walk it to derive slots and seeds. The first failure
 * ends the run with the builder's message in erro, and files already written stay on disk.
 */
#include "tools/world/world.h"

#include <QDir>

#include "base/dates.h"

#include "tools/world/analysis_world.h"
#include "tools/world/atlas_world.h"
#include "tools/world/cephrecord_world.h"
#include "tools/world/image_world.h"
#include "tools/world/register_world.h"
#include "tools/world/shell_world.h"
#include "tools/world/tracing_world.h"
#include "tools/world/translation_world.h"

namespace lumeno::mundo {

bool MontarMundo(const QString& prog, const OpcoesMundo& op, QString* erro) {
    // mkpath also creates the missing parents, so this one call provides DADOS/ for the builders
    // below.
    if (!QDir().mkpath(prog + "DADOS/REDE")) {
        if (erro) *erro = "cannot create " + prog + "DADOS/REDE";
        return false;
    }
    if (!GravarDefinicoes(prog, erro)) return false;
    if (!GravarDefinicoesCef(prog, erro)) return false;
    OpcoesPacientes pac;
    pac.n = op.pacientes;
    pac.semente = op.semente;
    const std::vector<PacienteMundo> pacientes = GerarPacientes(pac);
    if (!MontarCadastro(prog + "DADOS/", pacientes, {}, erro)) return false;
    // The first patient's vector graph record.
    if (!GravarRegistroGvoAmostra(prog + "DADOS/", 1, DiaDeData(QDate(2025, 3, 10)), erro)) return false;
    // Each patient's exams: a lateral radiograph; the first dozen have every exam type.
    int32_t slot = 0;
    for (const PacienteMundo& p : pacientes) {
        // A patient without a slot takes the one after the previous patient's: slots 0, 0, 5, 0
        // become 1, 2, 5, 6. This runs before the nr test, so a skipped entry still uses up its
        // slot.
        slot = p.slot > 0 ? p.slot : slot + 1;
        if (p.nr == 0) continue;
        if (!MontarExamesPaciente(prog + "DADOS/", slot, op.semente + static_cast<uint32_t>(slot), slot <= 12, erro))
            return false;
    }
    // The chart records of the patients with every exam type, dated as their carpal exam.
    std::vector<ValoresCefMundo> graficos;
    slot = 0;
    for (const PacienteMundo& p : pacientes) {
        // Must follow the same slot rule as the exam loop, or the charts would go to other
        // patients.
        slot = p.slot > 0 ? p.slot : slot + 1;
        const uint32_t semente = op.semente + static_cast<uint32_t>(slot);
        // With seed 2026, slot 1 has seed 2027; 2027 % 300 is 227, so its day is 45527.
        if (p.nr != 0 && slot <= 12) graficos.push_back({slot, 45300 + static_cast<int32_t>(semente % 300), semente});
    }
    if (!GravarValoresGraficosMundo(prog + "DADOS/", graficos, erro)) return false;
    if (!MontarMundoImagens(prog + "DADOS/", pacientes, op.semente, erro)) return false;
    if (!MontarMundoTracado(prog, erro)) return false;
    if (!GravarAtlas(prog, erro)) return false;
    if (!MontarArquivosShell(prog, {}, erro)) return false;
    if (!GravarTraducoes(prog, erro)) return false;
    return true;
}

}  // namespace lumeno::mundo
