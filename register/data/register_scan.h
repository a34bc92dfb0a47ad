#pragma once
// The register read once for the checkup and the rebuild: the number, name and surname
// of every slot, taken from ZUVID.DAT in large sequential blocks into compact tables, and
// the index keys built from those bytes. Slots past the file's end read as zeros, as a
// record read there does.
#include <QString>
#include <cstdint>
#include <vector>

namespace lumeno {

constexpr int kTamChaveInd = 60;                       // characters of an index key
constexpr int kTamChaveBytes = 3 * kTamChaveInd + 1;   // its byte key (ChaveNomeCp1252)

struct FotoCad {
    int32_t total = 0;  // count of record 1, never below 0
    int32_t ultimo = 0;  // last slot held: 1 .. ultimo
    std::vector<int32_t> nr;   // by slot
    std::vector<char> texto;   // name (38) and surname (20) bytes, 58 a slot from slot 1

    int32_t Nr(int32_t s) const { return s >= 1 && s <= ultimo ? nr[s] : 0; }
    // 58 bytes: name then surname; zeros for a slot not held.
    const char* Texto(int32_t s) const;
    void SetNr(int32_t s, int32_t v) {
        if (s >= 1 && s <= ultimo) nr[s] = v;
    }
    void SetNome(int32_t s, const QByteArray& nome38);
};

// Reads the count and slots 1 .. the count (with todoArquivo, also the whole records past
// it, up to slot 99999) through a binary handle of its own. False on a read error (the
// file layer's error is set); the count must be at most 99999.
bool LerFotoCad(const QString& dir, FotoCad& foto, bool todoArquivo);

// The index keys of a slot as CP1252 bytes (60), as ChaveIndNome and ChaveIndSobrenome
// build them from the stored record.
void TextoChaveNome(const FotoCad& f, int32_t s, char* destino);
void TextoChaveSobrenome(const FotoCad& f, int32_t s, char* destino);
// The surname key's bytes, zero-padded to kTamChaveBytes: memcmp orders them as CompNome.
void ChaveBytesSobrenome(const FotoCad& f, int32_t s, char* destino);

}  // namespace lumeno
