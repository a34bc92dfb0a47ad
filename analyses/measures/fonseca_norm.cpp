/*
 * Looks up a distance norm by age and sex in a fixed table; the current patient's record supplies
 * the birth date and sex, the caller the date to measure age at. An unreadable record or unusable
 * date yields 0 instead of a norm.
 */
#include "analyses/measures/fonseca_norm.h"

#include <array>

#include "base/dates.h"
#include "base/globals.h"
#include "analyses/measures/dispatcher.h"
#include "register/data/patient_file.h"

namespace lumeno {
namespace {

struct LinhaNorma {
    float masc, fem;
};

// Ages 6 (and under) to 18 (and over).
constexpr std::array<LinhaNorma, 13> kNormas = {{
    {66.0f, 62.7f}, {66.1f, 64.6f}, {66.6f, 66.1f}, {67.5f, 66.2f}, {68.6f, 66.7f},
    {69.6f, 67.8f}, {71.8f, 69.5f}, {72.0f, 69.9f}, {72.3f, 71.2f}, {74.6f, 70.9f},
    {74.1f, 70.5f}, {77.5f, 71.3f}, {76.5f, 69.7f},
}};

}  // namespace

float NormaFonsecaIdade(int idade, uint8_t sexo) {
    if (idade < 0 || idade > 99) return 0.0f;
    // Ages 6 to 18 map to rows 0 to 12, and the end rows serve the ages beyond: age 10 takes row
    // 4, 68.6 or 66.7.
    const int i = idade <= 6 ? 0 : idade >= 18 ? 12 : idade - 6;
    return sexo == 1 ? kNormas[i].masc : kNormas[i].fem;
}

float GetNormaFonseca(const int32_t& data) {
    RegCad reg;
    if (!LerPacienteMedicao(reg)) return 0.0f;
    if (!DataOk(reg.DatN) || !DataOk(data)) return 0.0f;
    const QDate nasc = DataDeDia(reg.DatN), d = DataDeDia(data);
    if (!nasc.isValid() || !d.isValid()) return 0.0f;
    return NormaFonsecaIdade(d.year() - nasc.year(), reg.Sexo);
}

}  // namespace lumeno
