#pragma once
// The norms of an analysis for the tracing window's dimension values: the "i" rows of its
// record definition, keyed by their factor code.
#include <QString>
#include <array>
#include <cstdint>

namespace lumeno {

constexpr int MaxNormasAnalise = 250;

// The tracing window's norm table: entries 1..num.
struct NormasAnalise {
    int16_t num = 0;
    std::array<QString, MaxNormasAnalise + 1> cods;
    std::array<float, MaxNormasAnalise + 1> normas{};
    std::array<float, MaxNormasAnalise + 1> desvios{};
};

// Fills the table from the definition file of the analysis code: up to the first "FINAL",
// the "i" rows of the layout with a norm "a±d" or a range "a@b" (deviation (b - a) / 2).
void LerNormaDp(const QString& codAnalise, NormasAnalise& normas);

}  // namespace lumeno
