#include "register/data/patient_checks.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "base/file_access.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/text.h"
#include "base/translation.h"
#include "register/data/checkup.h"
#include "register/data/free_numbers.h"
#include "register/data/name_compare.h"
#include "register/data/patient_file.h"
#include "register/data/patient_index.h"
#include "register/data/patient_record.h"

namespace lumeno {
namespace {

void Responder(int16_t& estado) { estado = Resposta == "Corrigir" ? -1 : 0; }

// A search found the key at pos: whether an entry of another slot than slot holds it. Equal keys
// stand together, so the run around pos is looked at; slot 0 counts every entry.
bool OutroComChave(int16_t tipo, int32_t pos, int32_t slot, const std::function<bool(const RegCad&)>& igual) {
    if (slot <= 0) return true;
    const std::vector<int32_t> ent = LerIndTodo(tipo);
    const int32_t n = static_cast<int32_t>(ent.size());
    auto outro = [&](int32_t i) { return ent[i - 1] != slot; };
    for (int32_t i = pos; i >= 1 && i <= n && (i == pos || igual(LerRegCad(ent[i - 1]))); --i)
        if (outro(i)) return true;
    for (int32_t i = pos + 1; i >= 1 && i <= n && igual(LerRegCad(ent[i - 1])); ++i)
        if (outro(i)) return true;
    return false;
}

// Moves the blocked patient holding nr to the deleted slots, the slot into ZUVID.DEL last
// as a deletion does; false when the lock was refused or a write failed (said).
bool LiberarBloqueado(int32_t nr) {
    TravaIndCad trava;
    if (!trava.Obter()) return false;
    int32_t pos = 0;
    int16_t achou = 0;
    LocIndNrCad(nr, IndBloqueados, pos, achou);
    if (!achou) return true;  // released meanwhile by another workstation
    const int32_t slot = LerIndCad(IndBloqueados, pos);
    Err().Clear();
    if (!ExcIndPac(IndBloqueados, slot, pos)) {
        if (Err().Number == 0) return true;
        MsgErroArqCad(GetArqIndCad("BLQ"));
        return false;
    }
    // The first write that fails is told with its file (none after a busy map given up on).
    QString arq;
    auto falhou = [&arq](const QString& a) {
        arq = a;
        return false;
    };
    Err().Clear();
    bool ok = (GrvNrCdReg(slot, 0) || falhou(DirDados + "ZUVID.DAT")) &&
              (GrvNrCadFre(nr, 0) || falhou(DirDados + "ZUVID.FRE"));
    if (ok) {
        const std::vector<int32_t> del = LerIndTodo(IndExcluidos);
        int32_t p = 0;
        if (std::find(del.begin(), del.end(), slot) == del.end())
            ok = InsIndCad("DEL", p, slot) || falhou(GetArqIndCad("DEL"));
    }
    if (!ok && Err().Number != 0) MsgErroArqCad(arq);
    return ok;
}

}  // namespace

bool NrListadoParaOutro(int32_t nr, int32_t slot) {
    int32_t pos = 0;
    int16_t achou = 0;
    LocIndNrCad(nr, IndNrCad, pos, achou);
    return achou && OutroComChave(IndNrCad, pos, slot, [nr](const RegCad& r) { return r.NrCd == nr; });
}

void VerifNrCadLimite(int32_t nr, int16_t& estado) {
    if (estado != 1 || (nr >= 1 && nr <= kMaxNrCad)) return;
    MsgLin[1] = TradTxtMod(U("Nº Cadastro ["), QString::number(nr), U("] fora do limite."));
    MsgLin[2] = TradTxtMod(U("O Nº Cadastro deve estar entre 1 e "), QString::number(kMaxNrCad), ".");
    Msg("3", 2, "Corrigir,cancelar");
    Responder(estado);
}

void VerifNomePadrao(const QString& nome, int16_t& estado) {
    // Binary comparison: empty, or starting with a blank, a digit or a sign below "A".
    if (estado != 1 || !(nome < QStringLiteral("A"))) return;
    MsgLin[1] = TradTxtMod(U("Nome ["), nome, U("] fora do padrão."));
    MsgLin[2] = TradTxtMod(U("O nome deve conter apenas letras ou"));
    MsgLin[3] = TradTxtMod(U("números e não pode estar em branco."));
    Msg("3", 3, "Corrigir,cancelar");
    Responder(estado);
}

void VerifNrCadExiste(int32_t nr, int16_t& estado, int32_t slot) {
    if (estado != 1) return;
    int32_t pos = 0;
    int16_t achou = 0;
    if (NrListadoParaOutro(nr, slot)) {
        MsgLin[1] = TradTxtMod(U("O Nº Cadastro "), QString::number(nr), U(" já existe."));
        Msg("3", 1, "Corrigir,cancelar");
        Responder(estado);
        return;
    }
    LocIndNrCad(nr, IndBloqueados, pos, achou);
    if (!achou) {
        // No list names it, but a change stopped half-way left it with its patient.
        if (!NrMarcadoParaOutro(nr, slot)) return;
        MsgLin[1] = TradTxtMod(U("O Nº Cadastro "), QString::number(nr), U(" já existe."));
        Msg("3", 1, "Corrigir,cancelar");
        Responder(estado);
        return;
    }
    MsgLin[1] = TradTxtMod(U("O Nº Cadastro "), QString::number(nr), U(" está bloqueado."));
    Msg("2", 1, "Corrigir,Desbloquear,cancelar");
    if (Resposta == "Desbloquear") {
        if (!LiberarBloqueado(nr)) estado = 0;
        return;
    }
    Responder(estado);
}

void VerifNomeDuplicado(const QString& nome, int16_t& estado, int32_t slot) {
    if (estado != 1) return;
    int32_t pos = 0;
    int16_t achou = 0;
    LocIndNome(nome, pos, achou);
    if (!achou ||
        !OutroComChave(IndNome, pos, slot, [&nome](const RegCad& r) { return NomeIgual(nome, RTrimBr(r.NomC)); }))
        return;
    MsgLin[1] = TradTxtMod(U("O nome"));
    MsgLin[2] = TradTxtMod("[", nome, "]");
    MsgLin[3] = TradTxtMod(U("já existe no cadastro."));
    Msg("3", 3, "OK,Corrigir,cancelar");
    if (Resposta != "OK") Responder(estado);
}

}  // namespace lumeno
