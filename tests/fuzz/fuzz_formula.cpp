// The record's formula evaluator: any formula text over an exam's values, the record's
// tables and grids gives a result without reading outside its stack.
#include "analyses/measures/measure.h"
#include "cephrecord/data/formula.h"
#include "fuzz_setup.h"

using namespace lumeno;

namespace {

// Values 1..97 of every exam, one of them missing; tables 1 and 2 and two grids.
struct Mundo {
    DefCef def;
    TabValoresExame valores{};
    Mundo() {
        for (int v = 0; v <= 99; ++v)
            for (int e = 0; e < 5; ++e) valores[v][e] = static_cast<float>(v * 3 - 40 + e);
        valores[7][2] = SemValor;
        valores[98][1] = 1;
        const float linhas[][4] = {{1, 0, 10, 100}, {1, 10, 20, 200}, {2, 0, 0, 0}, {2, 10, 0, 50}, {3, 10, 0, 70}};
        int i = 0;
        for (const auto& l : linhas) {
            ++i;
            for (int k = 0; k < 4; ++k) def.TabelaCef[static_cast<size_t>(i)][static_cast<size_t>(k)] = l[k];
        }
        def.NumTabelaCef = static_cast<int16_t>(i);
        for (int q = 0; q <= 1; ++q) {
            def.NumLinQuadroCef[static_cast<size_t>(q)] = 3;
            for (int r = 1; r <= 3; ++r)
                for (int c = 0; c <= 10; ++c) def.QuadroCef[q][r][c] = static_cast<float>(q == 0 ? r * 10 + c : 40 - r * 10);
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool pronto = (fuzz::Preparar(), true);
    (void)pronto;
    static const Mundo m;
    const QString formula = QString::fromLatin1(fuzz::Bytes(data, size));
    for (int e = 0; e < 5; ++e) CalcFormula(formula, e, m.def.TabelaCef, m.def, m.valores);
    return 0;
}
