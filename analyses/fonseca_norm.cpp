/*
 * Looks up a norm in a fixed table by age and sex, either directly or for the current patient on a
 * given day. The patient path reads the record, drops unusable dates and passes on the difference
 * of years; the table function then checks the range.
 */
#include "analyses/fonseca_norm.h"

#include "base/dates.h"
#include "register/patient_file.h"
#include "register/patient_record.h"
#include "shell/globals.h"

namespace lumeno {

float NormaFonsecaIdade(int32_t anos, uint8_t sexo) {
    // Ages 0-6 share the first row, 7..17 have one each, 18..99 share the last.
    static constexpr float masc[] = {66.0f, 66.1f, 66.6f, 67.5f, 68.6f, 69.6f, 71.8f,
                                     72.0f, 72.3f, 74.6f, 74.1f, 77.5f, 76.5f};
    static constexpr float fem[] = {62.7f, 64.6f, 66.1f, 66.2f, 66.7f, 67.8f, 69.5f,
                                    69.9f, 71.2f, 70.9f, 70.5f, 71.3f, 69.7f};
    if (anos < 0 || anos > 99) return 0.0f;
    // Age 7 gives row 1, 17 gives row 11, and 18 or more gives row 12, the last of 13.
    const int linha = anos <= 6 ? 0 : anos >= 18 ? 12 : anos - 6;
    return sexo == 1 ? masc[linha] : fem[linha];
}

float GetNormaFonseca(const int32_t& data) {
    const RegCad reg = LerRegCad(RCadPac);
    if (DataVazia(data) || DataVazia(reg.DatN)) return 0.0f;
    const QDate d = DataDeDia(data), n = DataDeDia(reg.DatN);
    if (!d.isValid() || !n.isValid()) return 0.0f;
    return NormaFonsecaIdade(static_cast<int16_t>(d.year() - n.year()), reg.Sexo);
}

}  // namespace lumeno
