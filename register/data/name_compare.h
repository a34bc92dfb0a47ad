#pragma once
// The one text comparison of the patient register: names and keys in every search,
// rebuild, check and list. Fixed rules, independent of the machine's locale:
//  - trailing blanks (and NUL padding) do not count;
//  - first level: accents and case folded (Á À Â Ã Ä -> A, Ç -> C, ...),
//    blank < punctuation < digits < letters, a shorter text before its extensions;
//  - second level, on a tie: unaccented before accented, position by position;
//  - case never counts.
#include <QByteArray>
#include <QString>

namespace lumeno {

// -1, 0 or 1.
int CompNome(const QString& a, const QString& b);

inline bool NomeMenor(const QString& a, const QString& b) { return CompNome(a, b) < 0; }
inline bool NomeIgual(const QString& a, const QString& b) { return CompNome(a, b) == 0; }

// A byte key whose plain byte order is the order of CompNome (for sorting many names).
QByteArray ChaveNome(const QString& s);

// The same key for a stored CP1252 text of n bytes, written to destino (room for 3 n + 1
// bytes); returns its length. No key is a proper prefix of another, so keys padded with
// zeros to one width still order by memcmp.
int ChaveNomeCp1252(const char* s, int n, char* destino);

}  // namespace lumeno
