#pragma once
// The analyses listed by the definition files, for the tracing window, the record window
// and the patient-data maintenance.
#include <QString>
#include <vector>

namespace lumeno {

// One listed analysis of LerListaAnalises.
struct AnaliseListada {
    QString Linha;
    QString Titulo;
    QString Codigo;
    bool TemPontos = false;
};
// The analyses listed by one list file (ANA<type>-<language>.CAD); none when it is missing or
// could not be read (said with its reason; falhou, when given, tells it).
std::vector<AnaliseListada> LerListaAnalisesArq(const QString& path, bool* falhou = nullptr);
// Type 1..5, or 0 for all five in order; in master mode a "Padrão Teste" entry ends the list.
std::vector<AnaliseListada> LerListaAnalises(int tipo);
// The analyses of all five types, each type's list as LerListaAnalises(t) gives it.
std::vector<AnaliseListada> MontListaAnalises();

}  // namespace lumeno
