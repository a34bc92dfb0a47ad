#pragma once
// The tracing workspace's part of the sample world: the lateral structure templates
// (FCHTRA-1.STR), the two crown outlines (COROA-11.DRW, COROA-41.DRW), and a small
// builder that writes an exam's tracing files for tests and the sample patients.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "tracing/workspace/crowns.h"
#include "tracing/workspace/struct_templates.h"
#include "tracing/workspace/tracing_files.h"

namespace lumeno::mundo {

// The sample lateral templates: sella, upper and lower incisors, upper and lower molars.
void ModelosLateraisAmostra(TabelaEstruturas& tab);
// An upper (11) or lower (41) incisor crown: one open curve about 8 x 10 units round x = 0,
// incisal edge down for 11 and up for 41.
DesenhoDrw CoroaAmostra(int dente);
// A plausible tracing: the date, some landmarks, one free line and a placed template.
TracadoExame TracadoAmostra(int32_t data, uint32_t semente);

// Writes base + ".TC6" and base + ".DAN" as the program does, whatever FrmEditavel says.
bool GravarTracado(const QString& base, const TracadoExame& tra, const QStringList& nomes, QString* erro = nullptr);

// FCHTRA-1.STR and the two COROA files into the program folder prog (ending in "/").
bool MontarMundoTracado(const QString& prog, QString* erro = nullptr);

}  // namespace lumeno::mundo
