#pragma once
// The FONSECA norm: the distance from S, in millimetres, at which the derived landmark "F"
// lies, by the current patient's age in calendar years and sex.
#include <cstdint>

namespace lumeno {

// Norm of the table for an age in calendar years (year of the date less year of birth) and
// sex code (1 male); 0 outside 0..99.
float NormaFonsecaIdade(int32_t anos, uint8_t sexo);
// For the current patient (record of slot RCadPac) at a day number; 0 when the record has
// no birth date or the date is none, as for an age the table lacks.
float GetNormaFonseca(const int32_t& data);

}  // namespace lumeno
