#pragma once
// Check digits of the Brazilian tax numbers: CPF (persons, 11 digits) and CNPJ, formerly
// CGC (companies, 14 digits). Checked only for the Portuguese edition (NumIdioma 0);
// other languages accept every text. Flags: -1 True, 0 False.
#include <QString>
#include <cstdint>

namespace lumeno {

// True for a valid CPF; ".", " " and "-" are ignored; the rest must be 11 digits.
int16_t VerifCPF(const QString& txt);
// True for a valid CNPJ; ".", "/" and "-" are ignored (blanks are not); the rest must be 14 digits.
int16_t VerifCGC(const QString& txt);
// True for "" or a valid CPF; otherwise False, after telling the user when avisar is not 0.
int16_t VerifCPFMsg(const QString& txt, int16_t avisar);

// The two check digits of the first nine / twelve digits ("35" for 111444777).
QString DigitosCPF(const QString& nove);
QString DigitosCGC(const QString& doze);

}  // namespace lumeno
