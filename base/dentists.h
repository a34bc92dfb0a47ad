#pragma once
// Conversion of the older dentist files of the data folder to the current layout:
// KVDEN.DAT (248-byte records) to KVDEN.CAD (293), KVDEN.CAT (20) to KVDEN.CTG (30).
// The older file is kept as KVDENBK.DAT / KVDENBK.CAT.
#include <QByteArray>
#include <QString>

namespace lumeno {

inline constexpr int LenDenAntigo = 248;
inline constexpr int LenDenAtual = 293;
inline constexpr int LenCatAntigo = 20;
inline constexpr int LenCatAtual = 30;

void ConvArqDentistas();

// Tests: the write of the current file fails after this many records (-1: never).
inline int DenFalharAposTeste = -1;

// The current file's bytes from the older file's: record 1 holds the count in its first
// 2 bytes, entry i is record i + 1; a record the older file lacks converts as a blank one.
QByteArray ConverterRegistrosDen(const QByteArray& antigo);
QByteArray ConverterRegistrosCat(const QByteArray& antigo);

}  // namespace lumeno
