#pragma once
// The types of the tracing engine's part of the tracing window's state: the norm table of
// the chosen analysis and the drawing window's four edges.
#include <QString>
#include <array>
#include <cstdint>

#include "analyses/geometry/geometry.h"
#include "cephrecord/data/analysis_norms.h"
#include "tracing/files/analysis_defs.h"

namespace lumeno {

class Surface;
struct TracadoExame;


// Norms of the chosen analysis: factor code, norm and deviation of entries 1..Num.
struct TabNormas {
    int16_t Num = 0;
    std::array<QString, MaxNormasAnalise + 1> Cod;
    std::array<float, MaxNormasAnalise + 1> Norma{};
    std::array<float, MaxNormasAnalise + 1> Desvio{};
};

// Edges of the drawing window, 1 bottom ("Inf"), 2 right ("Dir"), 3 top ("Sup"), 4 left
// ("Esq"); a point is inside an edge when A·x + B·y - C <= 0.
using JanelaTraco = std::array<CoefReta, 5>;

}  // namespace lumeno
