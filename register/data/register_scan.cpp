/*
 * Loads the number, name and surname of the register's slots from ZUVID.DAT into memory and builds
 * index sort keys from those raw bytes. After the load the keys need no file access, only the
 * tables. Code that changes a record on disk must make the same change through SetNr or SetNome,
 * or later keys follow the old data.
 */
#include "register/data/register_scan.h"

#include <algorithm>
#include <cstring>

#include "base/binfields.h"
#include "base/file_access.h"
#include "base/numbers.h"
#include "register/data/checkup.h"
#include "register/data/name_compare.h"
#include "register/data/patient_record.h"

namespace lumeno {
namespace {

// Name (38) and surname (20) lie side by side from byte 4 of a record, so one copy takes both.
constexpr int kTexto = 58;
// Holds exactly 1024 records, so no record is split between two blocks.
constexpr int64_t kBloco = 1 << 20;

// Format(nr, "00000") as bytes; the common case without a QString.
int FormatarNr(int32_t nr, char* d) {
    if (nr >= 0 && nr <= 99999) {
        for (int i = 4; i >= 0; --i, nr /= 10) d[i] = static_cast<char>('0' + nr % 10);
        return 5;
    }
    // Negative or larger numbers may need more than five characters; an int32_t has at most 11,
    // within the 16 the caller leaves.
    const QByteArray b = Format(nr, "00000").toLatin1();
    std::memcpy(d, b.constData(), static_cast<size_t>(b.size()));
    return static_cast<int>(b.size());
}

}  // namespace

const char* FotoCad::Texto(int32_t s) const {
    // Zeros instead of a null pointer let callers copy the full width without a test.
    static const char kZeros[kTexto] = {};
    return s >= 1 && s <= ultimo ? texto.data() + static_cast<size_t>(s - 1) * kTexto : kZeros;
}

// Only the bytes given are replaced: a name under 38 bytes leaves the old tail, so callers pad it.
void FotoCad::SetNome(int32_t s, const QByteArray& nome38) {
    if (s < 1 || s > ultimo) return;
    std::memcpy(texto.data() + static_cast<size_t>(s - 1) * kTexto, nome38.constData(),
                static_cast<size_t>(std::min<qsizetype>(38, nome38.size())));
}

// A short read can give false with Err() clear, and a failure in the block loop leaves foto partly
// filled.
bool LerFotoCad(const QString& dir, FotoCad& foto, bool todoArquivo) {
    int16_t arq = 0;
    if (!AbrirArqCadExistente(dir + "ZUVID.DAT", arq, 0)) return false;
    const int64_t tam = TamArqAberto(arq);
    const QByteArray r1 = GetBytes(arq, 1, 4);
    if (r1.size() != 4) {
        // The read's error is kept across the close, so the caller gets that one.
        const ErroVB erro = Err();
        FecharArq(arq);
        Err() = erro;
        return false;
    }
    foto.total = std::max(0, GetLE<int32_t>(r1.constData()));
    foto.ultimo = foto.total;
    // Record 1 is no slot and a partial record is not counted: 10.5 records give 9 slots. The
    // result never falls below the count.
    if (todoArquivo)
        foto.ultimo = static_cast<int32_t>(
            std::clamp<int64_t>(tam / kTamRegCad - 1, foto.total, std::max(foto.total, kMaxSlotsCheckup)));
    // Element 0 is unused so that nr is indexed by slot, while texto starts directly at slot 1.
    foto.nr.assign(static_cast<size_t>(foto.ultimo) + 1, 0);
    foto.texto.assign(static_cast<size_t>(foto.ultimo) * kTexto, '\0');
    const int64_t fim = (static_cast<int64_t>(foto.ultimo) + 1) * kTamRegCad;
    bool ok = true;
    // Starts after record 1, so offset 1024 is slot 1; with a count of 0 the loop does not run.
    for (int64_t off = kTamRegCad; ok && off < fim; off += kBloco) {
        const int32_t n = static_cast<int32_t>(std::min(kBloco, fim - off));
        const QByteArray b = GetBytes(arq, off + 1, n);
        if (Err().Number != 0 || b.size() != n) {
            ok = false;
            break;
        }
        for (int32_t i = 0; i < n; i += kTamRegCad) {
            const int32_t s = static_cast<int32_t>((off + i) / kTamRegCad);
            const char* reg = b.constData() + i;
            foto.nr[s] = GetLE<int32_t>(reg);
            std::memcpy(foto.texto.data() + static_cast<size_t>(s - 1) * kTexto, reg + 4, kTexto);
        }
    }
    FecharArq(arq);
    return ok;
}

void TextoChaveNome(const FotoCad& f, int32_t s, char* d) {
    // The 38-character name, a blank, the number "00000"; blanks to 60 or cut there.
    char t[38 + 1 + 16];
    std::memcpy(t, f.Texto(s), 38);
    t[38] = ' ';
    // A five-digit number ends the key at 39 + 5 = 44, leaving 16 blanks to fill.
    const int n = 39 + FormatarNr(f.Nr(s), t + 39);
    const int k = std::min(n, kTamChaveInd);
    std::memcpy(d, t, static_cast<size_t>(k));
    std::memset(d + k, ' ', static_cast<size_t>(kTamChaveInd - k));
}

void TextoChaveSobrenome(const FotoCad& f, int32_t s, char* d) {
    // The 20-character surname, a blank, the name without its trailing blanks.
    const char* t = f.Texto(s);
    std::memcpy(d, t + 38, 20);
    d[20] = ' ';
    // Only blanks are dropped; the NULs of an empty slot stay.
    int n = 38;
    while (n > 0 && t[n - 1] == ' ') --n;
    const int k = std::min(n, kTamChaveInd - 21);
    std::memcpy(d + 21, t, static_cast<size_t>(k));
    std::memset(d + 21 + k, ' ', static_cast<size_t>(kTamChaveInd - 21 - k));
}

void ChaveBytesSobrenome(const FotoCad& f, int32_t s, char* d) {
    char t[kTamChaveInd];
    TextoChaveSobrenome(f, s, t);
    const int n = ChaveNomeCp1252(t, kTamChaveInd, d);
    // The fixed length lets memcmp compare whole keys without leftover bytes deciding.
    std::memset(d + n, 0, static_cast<size_t>(kTamChaveBytes - n));
}

}  // namespace lumeno
