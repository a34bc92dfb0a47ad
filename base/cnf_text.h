#pragma once
// Text configuration files and the length-prefixed strings of byte-stream files.
//
// A settings file holds up to five lines, one text each, in an order its caller knows;
// "#~@" passed to GrvCnfTxt writes no line for that text, so the later ones move up.
// A length-prefixed string is an Integer count followed by one CP1252 byte per character;
// read back, the count is limited to 0..999.
#include <QString>
#include <cstdint>

namespace lumeno {

inline const QString MarcaPular = QStringLiteral("#~@");

// Reads the settings file into the texts; a missing or empty file, or lines past its end,
// leave the texts as they were (callers put their defaults in first). False, after saying so
// with the file and the reason, when the file is there and could not be read whole (held by
// others through every retry included): the caller then never writes it back.
bool LerCnfTxt(const QString& path, QString& t1, QString& t2, QString& t3, QString& t4, QString& t5);
// Writes the settings file whole (beside it, renamed over it). False when it stayed held
// by others through every retry, or could not be written.
bool GrvCnfTxt(const QString& path, const QString& t1, const QString& t2, const QString& t3, const QString& t4,
               const QString& t5);

// One-value readers of an open text file: at the end of the file the default, otherwise
// one line (LerTxtDef) or one value (Integer / Long, runtime rounding).
void LerTxtDef(int16_t nr, QString& txt, const QString& def);
void LerIntDef(int16_t nr, int16_t& v, int16_t def);
void LerLngDef(int16_t nr, int32_t& v, int32_t def);
// One line with the number as StrSng writes it (no leading blank, "." decimal).
bool GrvSng(int16_t nr, float v);
// One value of an open text file as a number ("." decimal; what is no number reads 0);
// false at the end of the file.
bool LerNumTxt(int16_t nr, double& v);

// Writes the text as a length-prefixed string at the byte position (0: the current one).
// A text longer than 32767 characters is cut there: its count could not be stored.
bool GrvStrBin(int16_t nr, int64_t pos, const QString& txt);
// Reads a length-prefixed string at the byte position (0: the current one). A stored
// count above 999 gives the first 999 characters and the position moves past the whole
// text; a negative count gives "". The position then stands behind the string.
bool LerStrBin(int16_t nr, int64_t pos, QString& txt);

}  // namespace lumeno
