#pragma once
// The paper table of the printer window and the report colour palettes.
#include <QString>
#include <cstdint>

namespace lumeno {

// Appends a row: code, width and height in cm (as text, "." decimals), name. At most 20 rows.
void InclPapel(int16_t codigo, const QString& largura, const QString& altura, const QString& nome);
// QtdPapel = 0, then the 15 rows of the main window's load.
void MontTabelaPapel();
// Paleta16 (0..15) and PaletaClara (1..7) with the program's colours.
void MontPaletas();

}  // namespace lumeno
