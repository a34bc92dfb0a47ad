#pragma once
// The page configuration of a workstation: header and footer lines, logo, section colours,
// margins, boxes and line thickness, kept in PAGINA-<terminal>.CNF of the program folder or
// in the shared default PAGINA.CNF of the data folder (31 lines, CR LF, CP1252).
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

#include "base/file_access.h"

namespace lumeno {

struct CnfPagina {
    int16_t FlagCab = -1;
    int16_t FlagRod = -1;
    std::array<QString, 6> Tit;        // 1..4 header lines, 5 footer
    std::array<int16_t, 6> Alin{};     // 0 left, 1 centre, 2 right
    std::array<int16_t, 7> CorSecao{}; // 1..6, indexes into Paleta16
    QString NomeFonte = "Courier New";
    int16_t FlagLogo = 0;
    float MargEsq = 1, MargDir = 1, MargSup = 1, MargInf = 1;   // cm
    int16_t BoxLog = -1, BoxCab = -1, BoxGer = -1, BoxRod = -1;
    int16_t Espess = 1;
    QString ArqLogo;
};

// The values of the data folder's default file (texts translated).
CnfPagina CnfPaginaPadraoArquivo();
// The 31 lines of a configuration, in file order.
QStringList LinhasCnfPagina(const CnfPagina& c);
// Reads a configuration file over the values c holds: a line that is missing or not a number
// keeps the value of that line. A missing (or empty) file changes nothing; one that is there and
// could not be read whole changes nothing either and is said with its reason.
Leitura LerArqCnfPagina(const QString& caminho, CnfPagina& c);
// Writes the lines to a temporary name beside the file and renames it over; false on any
// failure (the old file stays whole).
bool GravarArqCnfPagina(const QString& caminho, const CnfPagina& c);

// The file to read: PAGINA-<terminal>.CNF of the program folder, else PAGINA.CNF of the
// data folder, created with the default lines when missing.
QString ArqCnfPagina();
// The report engine's configuration from that file, margins raised to the printer's minimum.
void LerCnfPagina();
// Writes this workstation's PAGINA-<terminal>.CNF (the configuration window's save).
bool GrvCnfPagina(const CnfPagina& c);
// The printer's minimum margins in cm (the part of the paper it cannot reach).
void GetMargensMinimas(float& esq, float& sup, float& dir, float& inf);

}  // namespace lumeno
