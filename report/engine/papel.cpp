/*
 * Fills the global paper table and the report palettes. MontTabelaPapel empties the table and adds
 * its rows through InclPapel, which writes four parallel arrays at one shared index. MontPaletas
 * stands apart from the table; IniciarRelat calls it when the palettes are not yet filled.
 */
#include "report/engine/papel.h"

#include "base/globals.h"

namespace lumeno {

void InclPapel(int16_t codigo, const QString& largura, const QString& altura, const QString& nome) {
    if (QtdPapel >= 20) return;   // the table has room for 20 rows
    // The count grows before the row is written, so rows run from 1 to 20 and index 0 is not used.
    ++QtdPapel;
    CodPapel[QtdPapel] = codigo;
    // toFloat expects a point as decimal sign whatever the system's language; unreadable text
    // gives 0.
    LargPapel[QtdPapel] = largura.trimmed().toFloat();
    AltPapel[QtdPapel] = altura.trimmed().toFloat();
    NomePapel[QtdPapel] = nome;
}

void MontTabelaPapel() {
    QtdPapel = 0;
    InclPapel(1, "21.59", "27.94", "Letter, 8 1/2 x 11 in.");
    InclPapel(5, "21.59", "35.56", "Legal, 8 1/2 x 14 in.");
    InclPapel(7, "18.42", "26.67", "Executive, 7 1/2 x 10 1/2 in.");
    InclPapel(8, "29.70", "42.00", "A3, 297 x 420 mm");
    InclPapel(9, "21.00", "29.70", "A4, 210 x 297 mm");
    InclPapel(11, "14.80", "21.00", "A5, 148 x 210 mm");
    InclPapel(28, "16.20", "22.90", "Envelope C5, 162 x 229 mm");
    InclPapel(29, "32.40", "45.80", "Envelope C3, 324 x 458 mm");
    InclPapel(30, "22.90", "32.40", "Envelope C4, 229 x 324 mm");
    InclPapel(32, "11.40", "22.90", "Envelope C65, 114 x 229 mm");
    InclPapel(33, "25.00", "35.30", "Envelope B4, 250 x 353 mm");
    InclPapel(34, "17.60", "25.00", "Envelope B5, 176 x 250 mm");
    InclPapel(35, "17.60", "12.50", "Envelope B6, 176 x 125 mm");
    InclPapel(37, "9.84", "19.00", "Envelope Monarch, 3 7/8 x 7 1/2 in.");
    InclPapel(39, "37.78", "27.94", "U.S. Standard Fanfold, 14 7/8 x 11 in.");
}

void MontPaletas() {
    Paleta16 = {0x000000, 0x404040, 0x808080, 0xC0C0C0, 0x000080, 0x0000FF, 0x00FFFF, 0x008080,
                0x008000, 0x00C000, 0x808000, 0xC0C000, 0xC00000, 0x800000, 0x800080, 0xC000C0};
    // Entry 7 must not be 0: IniciarRelat takes a 0 there as palettes not built.
    PaletaClara = {0, 0xFFC0FF, 0xC0FFFF, 0xE8E8E8, 0xC0E0FF, 0xFFFFC0, 0xC0FFC0, 0xFFFFFF};
}

}  // namespace lumeno
