#pragma once
// The FONSECA norm: the distance from "S" towards "N" at which the landmark "F" lies, by the
// patient's age in calendar years and sex. The measurement and the FONSECA drawing share it.
#include <cstdint>

namespace lumeno {

// The norm of the table (mm) for an age in whole years and the record's sex code (1 is the
// male column, any other code the female one); 0 outside ages 0..99.
float NormaFonsecaIdade(int idade, uint8_t sexo);

// The norm of the current patient (RCadPac) at the date: the years between the birth year and
// the date's year, the months and days left out. 0 when either date is missing.
float GetNormaFonseca(const int32_t& data);

}  // namespace lumeno
