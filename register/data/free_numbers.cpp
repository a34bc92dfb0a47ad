#include "register/data/free_numbers.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "base/binfields.h"
#include "base/cursor.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/retry.h"
#include "base/translation.h"
#include "register/data/patient_file.h"
#include "register/data/patient_index.h"
#include "register/data/patient_record.h"

namespace lumeno {
namespace {

QString ArqFre() { return DirDados + "ZUVID.FRE"; }

// How the map was read.
enum class Mapa { Lido, NaoConfiavel, Falhou };

// The map read whole under a write lock ("R"). Not to be trusted when it is missing, of
// another length or busy (the register is scanned instead); a read that fails is the file's
// error (Err(), ArqErroCad()).
Mapa LerMapaFre(std::vector<int32_t>& mapa) {
    const QString path = ArqFre();
    if (TamArq(path) != kTamArqFre) return Mapa::NaoConfiavel;
    int16_t nr = 0;
    bool ok = false;
    // Another workstation writing it: a few paced tries (about 5 s), then the scan.
    Repetir([&] {
        NotificarTentativa(path);
        AbrirArq(ok, path, nr, "R", 0, false);
        if (ok) return Tentativa::Ok;
        return Err().Number == ErroNr::Permissao ? Tentativa::DeNovo : Tentativa::Falha;
    }, 6);
    if (!ok) return Mapa::NaoConfiavel;
    const QByteArray b = GetBytes(nr, 1, static_cast<int32_t>(kTamArqFre));
    const bool lido = b.size() == kTamArqFre;
    const bool inteiro = lido && TamArqAberto(nr) == kTamArqFre;
    const ErroVB erro = Err();
    FecharArq(nr);
    if (!lido) {
        Err() = erro;
        FalhaArqCad(path);
        return Mapa::Falhou;
    }
    if (!inteiro) return Mapa::NaoConfiavel;
    mapa.assign(kMaxNrCad + 1, 0);
    for (int32_t n = 1; n <= kMaxNrCad; ++n) mapa[n] = GetLE<int32_t>(b.constData() + 4 * (n - 1));
    return Mapa::Lido;
}

// Each slot's number as ZUVID.DAT holds it, slot by slot up to the count; deleted slots (0)
// are skipped. False, with Err() and ArqErroCad(), when the register cannot be read.
bool PercorrerNumeros(const std::function<void(int32_t slot, int64_t nr)>& fn) {
    const QString dat = DirDados + "ZUVID.DAT";
    ArqCad cad;
    if (!cad.ok()) return FalhaArqCad(dat);
    // A damaged count never reads past the records the file holds.
    const int64_t noArq = TamArqAberto(cad.nr()) / kTamRegCad - 1;
    const QByteArray r1 = GetBytes(cad.nr(), 1, 4);
    if (r1.size() != 4) return FalhaArqCad(dat);
    const int32_t total = static_cast<int32_t>(std::min<int64_t>(GetLE<int32_t>(r1.constData()), noArq));
    for (int32_t s = 1; s <= total; ++s) {
        const QByteArray b = GetBytes(cad.nr(), static_cast<int64_t>(s) + 1, 4);
        if (b.size() != 4) return FalhaArqCad(dat);
        const int32_t nr = GetLE<int32_t>(b.constData());
        if (nr != 0) fn(s, nr < 0 ? -static_cast<int64_t>(nr) : nr);
    }
    return true;
}

}  // namespace

int32_t GetProxNrCad(int16_t nrLock) {
    int32_t nr = 0;
    GetProxNrCad(nrLock, nr);
    return nr;
}

bool GetProxNrCad(int16_t nrLock, int32_t& nr) {
    nr = 0;
    const Ampulheta ampulheta;
    std::vector<int32_t> mapa;
    const Mapa m = LerMapaFre(mapa);
    if (m == Mapa::Falhou) return false;
    if (m == Mapa::NaoConfiavel) {
        // The map as ZUVID.DAT has it: every slot that is not deleted marks its number.
        mapa.assign(kMaxNrCad + 1, 0);
        if (!PercorrerNumeros([&](int32_t s, int64_t a) { mapa[a > kMaxNrCad ? kMaxNrCad : a] = s; })) return false;
    }
    for (int32_t n = 1; n <= kMaxNrCad; ++n) {
        if (mapa[n] != 0) continue;
        // Another workstation proposed n and holds its byte: skip it.
        if (nrLock == 0 || TravarReg(nrLock, n, false)) {
            nr = n;
            return true;
        }
    }
    return true;
}

bool GrvNrCadFre(int32_t nr, int32_t slot) {
    const int64_t a = nr < 0 ? -static_cast<int64_t>(nr) : nr;
    if (a < 1 || a > kMaxNrCad) return true;
    const QString path = ArqFre();
    // A map of another length is never written (nor created).
    if (TamArq(path) != kTamArqFre) return true;
    int16_t f = 0;
    // Err() clear when the user cancelled the wait: nothing more to tell.
    if (!AbrirComEspera(path, "W", 4, f)) return false;
    Err().Clear();
    const bool ok = TamArqAberto(f) != kTamArqFre || PutLng(f, a, slot);
    const ErroVB erro = Err();
    FecharArq(f);
    Err() = erro;
    return ok;
}

bool NrMarcadoParaOutro(int32_t nr, int32_t slot, bool& marcado) {
    marcado = false;
    if (nr < 1 || nr > kMaxNrCad) return true;
    const QString path = ArqFre();
    int32_t dono = 0;
    bool lido = false;
    if (TamArq(path) == kTamArqFre) {
        int16_t f = 0;
        // One try: the map changes only under the index lock, where the card save looks again.
        AbrirArq(lido, path, f, "r", 4, false);
        lido = lido && TamArqAberto(f) == kTamArqFre;
        if (lido) {
            const QByteArray b = GetBytes(f, nr, 4);
            if (b.size() != 4) {
                const ErroVB erro = Err();
                FecharArq(f);
                Err() = erro;
                return FalhaArqCad(path);
            }
            dono = GetLE<int32_t>(b.constData());
        }
        FecharArq(f);
    }
    if (lido) {
        RegCad r;
        if (dono > 0 && dono != slot && !LerRegCad(dono, r)) return false;
        marcado = r.NrCd != 0 && (r.NrCd == nr || r.NrCd == -nr);
        return true;
    }
    // No map to read: the records tell, as they tell the number proposal.
    return PercorrerNumeros([&](int32_t s, int64_t a) { marcado = marcado || (a == nr && s != slot); });
}

bool SlotVivo(int32_t slot, bool& vivo) {
    vivo = false;
    RegCad r;
    if (!LerRegCad(slot, r)) return false;
    if (r.NrCd == 0) return true;
    std::vector<int32_t> ind;
    if (!LerIndTodo(r.NrCd > 0 ? IndNrCad : IndBloqueados, ind)) return false;
    vivo = std::find(ind.begin(), ind.end(), slot) != ind.end();
    return true;
}

namespace {

// The slot AlocarRegCad would take; slot 0 when the register or an index cannot be read
// (Err() and ArqErroCad() hold why).
SlotCad PrepararSlotCad() {
    SlotCad s;
    std::vector<int32_t> del;
    if (!LerTotalCad(s.total) || !LerIndTodo(IndExcluidos, del)) return s;
    s.qtdDel = static_cast<int32_t>(del.size());
    const int32_t total = s.total;
    bool vivo = false;
    // The top of the stack first; damaged entries (0, negative, past the register or past
    // the 16-bit slots) are skipped, and so is a living patient's slot (a deletion cut short
    // here or at another workstation): the checkup repairs the stack.
    for (int32_t p = static_cast<int32_t>(del.size()); p >= 1; --p) {
        const int32_t v = del[p - 1];
        if (v <= 0 || v > total || v > kMaxSlotCad) continue;
        if (!SlotVivo(v, vivo)) return s;
        if (!vivo) {
            s.slot = v;
            s.reusado = true;
            s.posDel = p;
            return s;
        }
    }
    // Past the count as well, a slot that a list names is a patient's.
    for (int32_t slot = std::max(0, total) + 1;; ++slot) {
        if (slot <= kMaxSlotCad && !SlotVivo(slot, vivo)) return s;
        if (slot > kMaxSlotCad || !vivo) {
            s.slot = slot;
            return s;
        }
    }
}

bool TomarSlotCad(const SlotCad& s) {
    if (s.reusado) return GrvIndCad(IndExcluidos, 0, s.posDel - 1);
    return GrvTotalCad(s.slot);
}

}  // namespace

void MsgLimiteSlots() {
    MsgLin[1] = TradTxtMod(QString::fromUtf8("O Cadastro de Pacientes atingiu o limite de 32767 registros."));
    MsgLin[2] = TradTxtMod(QString::fromUtf8("O paciente não foi incluído."));
    Msg("3", 2, "OK");
}

int32_t AlocarRegCad(const std::function<bool(const SlotCad&)>& antesDeTomar) {
    const SlotCad s = PrepararSlotCad();
    if (s.slot <= 0) return 0;
    if (s.slot > kMaxSlotCad) {
        Err().Clear();
        MsgLimiteSlots();
        return 0;
    }
    if (antesDeTomar && !antesDeTomar(s)) return 0;
    return TomarSlotCad(s) ? s.slot : 0;
}

}  // namespace lumeno
