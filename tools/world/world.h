#pragma once
// Builds a program folder and its data folder from code: the sample world of scripts/run
// and the small worlds of the tests. Each subsystem adds its files through its own builder
// (register_world, tracing_world, ...); MontarMundo calls them all.
#include <QString>
#include <cstdint>

namespace lumeno::mundo {

struct OpcoesMundo {
    int pacientes = 60;       // patients in the register
    uint32_t semente = 2026;  // the same seed gives the same world
};

// Writes the whole sample world into prog (which ends in "/"): program files and DADOS/.
// Returns false with a message in erro when a file cannot be written.
bool MontarMundo(const QString& prog, const OpcoesMundo& op, QString* erro = nullptr);

}  // namespace lumeno::mundo
