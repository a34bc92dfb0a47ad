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

// The map read whole under a write lock ("R"); false when it is not to be trusted.
bool LerMapaFre(std::vector<int32_t>& mapa) {
    const QString path = ArqFre();
    if (TamArq(path) != kTamArqFre) return false;
    int16_t nr = 0;
    bool ok = false;
    // Another workstation writing it: a few paced tries (about 5 s), then the scan.
    Repetir([&] {
        NotificarTentativa(path);
        AbrirArq(ok, path, nr, "R", 0, false);
        if (ok) return Tentativa::Ok;
        return Err().Number == ErroNr::Permissao ? Tentativa::DeNovo : Tentativa::Falha;
    }, 6);
    if (!ok) return false;
    const QByteArray b = GetBytes(nr, 1, static_cast<int32_t>(kTamArqFre));
    const bool inteiro = TamArqAberto(nr) == kTamArqFre && b.size() == kTamArqFre;
    FecharArq(nr);
    if (!inteiro) return false;
    mapa.assign(kMaxNrCad + 1, 0);
    for (int32_t n = 1; n <= kMaxNrCad; ++n) mapa[n] = GetLE<int32_t>(b.constData() + 4 * (n - 1));
    return true;
}

// Each slot's number as ZUVID.DAT holds it, slot by slot up to the count; deleted slots (0)
// are skipped.
void PercorrerNumeros(const std::function<void(int32_t slot, int64_t nr)>& fn) {
    ArqCad cad;
    if (!cad.ok()) return;
    // A damaged count never reads past the records the file holds.
    const int64_t noArq = TamArqAberto(cad.nr()) / kTamRegCad - 1;
    const int32_t total = static_cast<int32_t>(std::min<int64_t>(GetLng(cad.nr(), 1), noArq));
    for (int32_t s = 1; s <= total; ++s) {
        const int32_t nr = GetLng(cad.nr(), static_cast<int64_t>(s) + 1);
        if (nr != 0) fn(s, nr < 0 ? -static_cast<int64_t>(nr) : nr);
    }
}

// The map as ZUVID.DAT has it: every slot that is not deleted marks its number.
std::vector<int32_t> MapaDoCadastro() {
    std::vector<int32_t> mapa(kMaxNrCad + 1, 0);
    PercorrerNumeros([&](int32_t s, int64_t a) { mapa[a > kMaxNrCad ? kMaxNrCad : a] = s; });
    return mapa;
}

}  // namespace

int32_t GetProxNrCad(int16_t nrLock) {
    const Ampulheta ampulheta;
    std::vector<int32_t> mapa;
    if (!LerMapaFre(mapa)) mapa = MapaDoCadastro();
    for (int32_t n = 1; n <= kMaxNrCad; ++n) {
        if (mapa[n] != 0) continue;
        // Another workstation proposed n and holds its byte: skip it.
        if (nrLock == 0 || TravarReg(nrLock, n, false)) return n;
    }
    return 0;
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

bool NrMarcadoParaOutro(int32_t nr, int32_t slot) {
    if (nr < 1 || nr > kMaxNrCad) return false;
    const QString path = ArqFre();
    const ErroVB erro = Err();
    int32_t dono = 0;
    bool lido = false;
    if (TamArq(path) == kTamArqFre) {
        int16_t f = 0;
        // One try: the map changes only under the index lock, where the card save looks again.
        AbrirArq(lido, path, f, "r", 4, false);
        lido = lido && TamArqAberto(f) == kTamArqFre;
        if (lido) dono = GetLng(f, nr);
        FecharArq(f);
    }
    bool tomado = false;
    if (lido) {
        const int32_t tem = dono > 0 && dono != slot ? LerRegCad(dono).NrCd : 0;
        tomado = tem != 0 && (tem == nr || tem == -nr);
    } else {
        // No map to read: the records tell, as they tell the number proposal.
        PercorrerNumeros([&](int32_t s, int64_t a) { tomado = tomado || (a == nr && s != slot); });
    }
    Err() = erro;
    return tomado;
}

bool SlotVivo(int32_t slot) {
    const int32_t nr = LerRegCad(slot).NrCd;
    if (nr == 0) return false;
    const std::vector<int32_t> ind = LerIndTodo(nr > 0 ? IndNrCad : IndBloqueados);
    return std::find(ind.begin(), ind.end(), slot) != ind.end();
}

namespace {

// The slot AlocarRegCad would take; slot 0 when ZUVID.DAT cannot be read (Err() holds why).
SlotCad PrepararSlotCad() {
    SlotCad s;
    {
        ArqCad cad;
        if (!cad.ok()) {
            if (Err().Number == 0) DefinirErro(ErroNr::ErroES);
            return s;
        }
        s.total = GetLng(cad.nr(), 1);
    }
    const int32_t total = s.total;
    const std::vector<int32_t> del = LerIndTodo(IndExcluidos);
    // The top of the stack first; damaged entries (0, negative, past the register or past
    // the 16-bit slots) are skipped, and so is a living patient's slot (a deletion cut short
    // here or at another workstation): the checkup repairs the stack.
    for (int32_t p = static_cast<int32_t>(del.size()); p >= 1; --p) {
        const int32_t v = del[p - 1];
        if (v > 0 && v <= total && v <= kMaxSlotCad && !SlotVivo(v)) {
            s.slot = v;
            s.reusado = true;
            s.posDel = p;
            return s;
        }
    }
    // Past the count as well, a slot that a list names is a patient's.
    s.slot = std::max(0, total) + 1;
    while (s.slot <= kMaxSlotCad && SlotVivo(s.slot)) ++s.slot;
    return s;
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
