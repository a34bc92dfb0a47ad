#pragma once
// The definition writer: sample ANA<type>-<language>.CAD files from the readable tables.
#include <QString>
#include <QStringList>

namespace lumeno::mundo {

// The plain lines of one type's file: landmark block, empty line, a hidden first analysis
// listing every landmark in marking order, then the analyses. Each analysis lists a
// construction tool's landmarks before the landmark the tool builds.
QStringList LinhasDefinicao(int tipo);

// Writes ANA<type>-<n>.CAD for the five types and languages 0..2 into prog.
bool GravarDefinicoes(const QString& prog, QString* erro = nullptr);

}  // namespace lumeno::mundo
