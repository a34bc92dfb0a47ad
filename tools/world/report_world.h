#pragma once
// Image reports of the sample world, and the writers of the three report layouts that
// tests and benchmarks build their files with.
#include <QByteArray>
#include <QString>
#include <cstdint>

#include "imagereport/data/laudo_arquivo.h"

namespace lumeno::mundo {

// The .LA6: signature, resolution, annotations 1..NumRab, then the text part as given.
QByteArray BytesLA6(const EstLaudo& est, const QByteArray& texto);
// The binary .LAU (arrows stored as their tip and the offset of their tail).
QByteArray BytesLAUBin(const EstLaudo& est, const QByteArray& texto);
// The text .LAU: count, seven lines an annotation, then the text's lines; CR LF ends.
QByteArray BytesLAUTexto(const EstLaudo& est, const QStringList& linhas);

// An RTF report text of the given paragraphs, the first one bold.
QByteArray RtfLaudo(const QStringList& paragrafos);
// One annotation of each of the eight kinds over an image about 16 x 12 cm.
EstLaudo LaudoOitoTipos();

// The sample reports of one patient folder (ends in "/"): a .LA6 of every kind with an RTF
// text for image imgLA6, a binary .LAU for imgBin and a text .LAU for imgTxt (0: none).
bool MontarLaudos(const QString& dirPac, int32_t slot, int16_t imgLA6, int16_t imgBin, int16_t imgTxt,
                  QString* erro = nullptr);

}  // namespace lumeno::mundo
