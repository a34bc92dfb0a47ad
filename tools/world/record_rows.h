#pragma once
// Value rows of the sample record definitions, kept as text: legend, norm and, for a computed
// value, its formula.
#include <QString>
#include <vector>

namespace lumeno::mundo {

struct LinhaTexto {
    int var = 0;
    QString legenda, norma, formula;
};

// The rows of a code in file order; empty for a code kept elsewhere or without a definition.
std::vector<LinhaTexto> LinhasTextoCef(const QString& cod);

}  // namespace lumeno::mundo
