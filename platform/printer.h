#pragma once
// The program's printer (the original's one Printer object) and the choice of it.
// A CUPS printer when the system has one; the PDF printer when it has none or when
// LUMENO_PRINT_TO names a folder (each job a new PDF there; by default the documents
// folder + "/Lumeno6"). Tests put a recording printer, no printer, or a refusing one in
// its place.
#include "platform/surface.h"

#include <QStringList>

namespace lumeno {

class SurfaceGravacao;

// The current printer. Always a surface; with no printer at all its twips per pixel are 0.
Surface& Printer();
// Whether a printer (or the PDF printer) is there to print on.
bool ImpressoraPresente();
// Device names of the printers to choose from, in the system's order.
QStringList ImpressorasInstaladas();
// Prints on that printer for the rest of the run (the system's default is not changed);
// false for a name not in the list.
bool EscolherImpressora(const QString& nome);

namespace ImpressoraTeste {
// A recording printer, by default of the PDF printer's geometry (A4 at 600 dpi).
SurfaceGravacao& UsarGravacao(int largura = 4961, int altura = 7016, double twips = 2.4);
// No printer driver: Printer() answers 0 twips per pixel.
void SemImpressora();
// The real printer again (chosen anew at the next Printer()).
void Restaurar();
}  // namespace ImpressoraTeste

}  // namespace lumeno
