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
// stand together, so the run around pos is looked at; slot 0 counts every entry. False, with
// Err() and ArqErroCad(), when the index or a record could not be read.
bool OutroComChave(int16_t tipo, int32_t pos, int32_t slot, const std::function<bool(const RegCad&)>& igual,
                   bool& outro) {
    outro = true;
    if (slot <= 0) return true;
    outro = false;
    std::vector<int32_t> ent;
    if (!LerIndTodo(tipo, ent)) return false;
    const int32_t n = static_cast<int32_t>(ent.size());
    // Whether entry i holds the key; a record that cannot be read stops the look.
    bool lido = true;
    auto tem = [&](int32_t i) {
        RegCad r;
        lido = LerRegCad(ent[i - 1], r);
        return lido && igual(r);
    };
    for (int32_t i = pos; i >= 1 && i <= n && (i == pos || tem(i)); --i)
        if (ent[i - 1] != slot) return outro = true;
    for (int32_t i = pos + 1; lido && i >= 1 && i <= n && tem(i); ++i)
        if (ent[i - 1] != slot) return outro = true;
    return lido;
}

// A read that failed in a check: its file's error, and the card stays open ("Corrigir").
void FalhaLeituraVerif(int16_t& estado) {
    MsgErroArq(ArqErroCad());
    Err().Clear();
    estado = -1;
}

// Moves the blocked patient holding nr to the deleted slots, the slot into ZUVID.DEL last
// as a deletion does; false when the lock was refused, a read or a write failed (said).
// Both indexes are read before anything is written.
bool LiberarBloqueado(int32_t nr) {
    TravaIndCad trava;
    if (!trava.Obter()) return false;
    std::vector<int32_t> blq, del;
    int32_t pos = 0;
    int16_t achou = 0;
    Err().Clear();
    if (!LerIndTodo(IndBloqueados, blq) || !LerIndTodo(IndExcluidos, del)) {
        MsgErroArq(ArqErroCad());
        return false;
    }
    {
        ChavesCad chaves;
        BuscarNrCad(blq, std::ref(chaves), nr, pos, achou);
        if (!chaves.lidas()) {
            MsgErroArq(ArqErroCad());
            return false;
        }
    }
    if (!achou) return true;  // released meanwhile by another workstation
    const int32_t slot = blq[pos - 1];
    std::vector<int32_t> blqDepois = blq, delDepois = del;
    if (!TirarDaLista(blqDepois, slot, pos)) return true;
    int32_t p = 0;
    if (std::find(del.begin(), del.end(), slot) == del.end()) InserirNaLista(delDepois, p, slot);
    // The first write that fails is told with its file (none after a busy map given up on).
    Err().Clear();
    bool ok = RegravarInd("BLQ", blq, blqDepois) && GrvNrCdReg(slot, 0) &&
              (GrvNrCadFre(nr, 0) || (Err().Number != 0 && FalhaArqCad(DirDados + "ZUVID.FRE"))) &&
              RegravarInd("DEL", del, delDepois);
    if (!ok && Err().Number != 0) MsgErroArq(ArqErroCad());
    return ok;
}

}  // namespace

bool NrListadoParaOutro(int32_t nr, int32_t slot, bool& listado) {
    listado = false;
    int32_t pos = 0;
    int16_t achou = 0;
    if (!LocIndNrCad(nr, IndNrCad, pos, achou)) return false;
    const auto mesmoNr = [nr](const RegCad& r) { return r.NrCd == nr; };
    return !achou || OutroComChave(IndNrCad, pos, slot, mesmoNr, listado);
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
    bool outro = false;
    Err().Clear();
    if (!NrListadoParaOutro(nr, slot, outro)) return FalhaLeituraVerif(estado);
    if (outro) {
        MsgLin[1] = TradTxtMod(U("O Nº Cadastro "), QString::number(nr), U(" já existe."));
        Msg("3", 1, "Corrigir,cancelar");
        Responder(estado);
        return;
    }
    if (!LocIndNrCad(nr, IndBloqueados, pos, achou)) return FalhaLeituraVerif(estado);
    if (!achou) {
        // No list names it, but a change stopped half-way left it with its patient.
        if (!NrMarcadoParaOutro(nr, slot, outro)) return FalhaLeituraVerif(estado);
        if (!outro) return;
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
    bool outro = false;
    Err().Clear();
    if (!LocIndNome(nome, pos, achou)) return FalhaLeituraVerif(estado);
    if (!achou) return;
    const auto mesmoNome = [&nome](const RegCad& r) { return NomeIgual(nome, RTrimBr(r.NomC)); };
    if (!OutroComChave(IndNome, pos, slot, mesmoNome, outro)) return FalhaLeituraVerif(estado);
    if (!outro) return;
    MsgLin[1] = TradTxtMod(U("O nome"));
    MsgLin[2] = TradTxtMod("[", nome, "]");
    MsgLin[3] = TradTxtMod(U("já existe no cadastro."));
    Msg("3", 3, "OK,Corrigir,cancelar");
    if (Resposta != "OK") Responder(estado);
}

}  // namespace lumeno
