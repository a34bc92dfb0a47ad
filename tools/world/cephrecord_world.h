#pragma once
// Sample record definitions <CODE>.CF0/1/2 for the analyses of the sample .CAD files that
// have a measurement procedure or a chart, the chart records' values, and the record colours
// FCHCEF.COR of the data folder.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace lumeno::mundo {

// The measurement procedure's spelling of a .CAD code; "" when the code has none.
QString CodigoDespacho(const QString& codigoCad);
// The plain lines of one code's definition; empty when the code gets no definition.
QStringList LinhasDefCefMundo(const QString& codigoCad, const QString& titulo);
// The codes of the sample .CAD files that get a definition, each once, in type order.
QStringList CodigosDefCefMundo();
// The legends of a code's value rows as the world writes them, before the layout's legend
// columns take them (a longer one loses its end there).
QStringList LegendasCefMundo(const QString& codigoCad);
// The legend columns of a layout line: 7 to 36.
inline constexpr int kColunasLegendaCef = 30;

// A GVOINTER record of one exam (dated dia) for the slot, values ready for the vector graph.
bool GravarRegistroGvoAmostra(const QString& dados, int32_t slot, int32_t dia, QString* erro = nullptr);

// Writes the definitions into prog and FCHCEF.COR into prog/DADOS/.
bool GravarDefinicoesCef(const QString& prog, QString* erro = nullptr);

// A sample patient's charts: its slot, the date of its first exam (a day number) and the
// seed its values vary with.
struct ValoresCefMundo {
    int32_t slot = 0;
    int32_t data = 0;
    uint32_t semente = 0;
};
// CRESCIM.CEF (stage flags) and MOVIMENT.CEF (tooth movements) into the data folder dados,
// the first exam of each patient given.
bool GravarValoresGraficosMundo(const QString& dados, const std::vector<ValoresCefMundo>& pacientes,
                                QString* erro = nullptr);

}  // namespace lumeno::mundo
