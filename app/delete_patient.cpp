#include "app/delete_patient.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>
#include <vector>

#include "base/binfields.h"
#include "base/clock.h"
#include "base/cursor.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/logs.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/retry.h"
#include "base/rights.h"
#include "base/text.h"
#include "base/translation.h"
#include "register/data/checkup.h"
#include "register/data/free_numbers.h"
#include "register/data/patient_file.h"
#include "register/data/patient_folders.h"
#include "register/data/patient_index.h"
#include "register/procedures/include_patient.h"

namespace lumeno {
namespace {

// Takes the slot out of an index; true when the index no longer lists it (an index that
// did not list it loses nothing).
bool TirarDoIndice(int16_t tipo, int32_t slot, int32_t pos) {
    Err().Clear();
    return ExcIndPac(tipo, slot, pos) || Err().Number == 0;
}

// A deletion stopped by a write that failed: the file's error (none after a cancelled wait
// for a busy file), then what the lists hold now, read again: the patient not deleted only
// while every list is as it was.
void MsgExclusaoInterrompida(const QString& arq, int32_t erro, int32_t slot,
                             const std::vector<std::vector<int32_t>>& listas) {
    if (erro != 0) MsgArqSobras(arq, erro);
    bool comoEram = true;
    for (int16_t t = IndNrCad; t <= IndSobrenome; ++t) comoEram = comoEram && LerIndTodo(t) == listas[t];
    if (comoEram) {
        MsgLin[1] = TradTxtFrm(U("O paciente não foi excluído."));
        Msg("3", 1, "OK");
        return;
    }
    const std::vector<int32_t> icd = LerIndTodo(IndNrCad);
    MsgLin[1] = std::find(icd.begin(), icd.end(), slot) == icd.end()
                    ? TradTxtFrm(U("O paciente saiu das listas, mas a sua exclusão não foi concluída."))
                    : TradTxtFrm(U("O seu Cadastro de Pacientes provavelmente está danificado."));
    MsgLin[2] = TradTxtFrm(U("Utilize a opção ReOrdenar no Módulo de Checkup do Sistema."));
    Msg("3", 2, "OK");
}

// The deletion's writes in an order that a stop at any of them leaves safe: the number
// index first (a patient it lists keeps everything), the other lists, the record's number,
// the number map, the files, and the slot into ZUVID.DEL last, so that a slot is never both
// listed and free. The first failed write stops the deletion there. False then.
bool ExcluirSlot(int32_t slot, const RegCad& reg, bool& completo) {
    // A file the system refuses to write stops the deletion before its first change.
    const QString fre = DirDados + "ZUVID.FRE";
    QStringList arqs{GetArqIndCad("ICD"), GetArqIndCad("INM"), GetArqIndCad("ISN"), DirDados + "ZUVID.DAT"};
    if (TamArq(fre) == kTamArqFre) arqs << fre;
    arqs << GetArqIndCad("DEL");
    // The lists as they were, to tell after a failure whether any of them changed.
    const std::vector<std::vector<int32_t>> listas{LerIndTodo(IndNrCad), LerIndTodo(IndNome), LerIndTodo(IndSobrenome)};
    auto parar = [&](const QString& arq) {
        MsgExclusaoInterrompida(arq, Err().Number, slot, listas);
        return false;
    };
    if (const QString recusado = PrimeiroArqRecusado(arqs); !recusado.isEmpty()) return parar(recusado);
    int32_t pos = 0;
    int16_t achou = 0;
    LocIndNrCad(reg.NrCd, IndNrCad, pos, achou);
    if (!TirarDoIndice(IndNrCad, slot, pos)) return parar(GetArqIndCad("ICD"));
    LocIndNome(reg.NomC, pos, achou);
    if (!TirarDoIndice(IndNome, slot, pos)) return parar(GetArqIndCad("INM"));
    LocIndSobrenome(reg.Sobr, reg.NomC, pos, achou);
    if (!TirarDoIndice(IndSobrenome, slot, pos)) return parar(GetArqIndCad("ISN"));
    Err().Clear();
    if (!GrvNrCdReg(slot, 0)) return parar(DirDados + "ZUVID.DAT");
    Err().Clear();
    if (!GrvNrCadFre(reg.NrCd, 0)) return parar(DirDados + "ZUVID.FRE");
    completo = ApagarArqsSlot(slot);
    Err().Clear();
    pos = 0;
    if (!InsIndCad("DEL", pos, slot)) return parar(GetArqIndCad("DEL"));
    return true;
}

}  // namespace

bool ApagarArqsSlot(int32_t slot) {
    bool completo = true;
    if (const QString orc = ArqOrcSlot(slot); QFileInfo(orc).isFile()) completo = ApagarArqVerificado(orc);
    const QString real = AddBarraDir(CaminhoReal(GetDirPac(DirDados, slot)));
    for (const QString& n : QDir(real).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (ArqDoSlot(n, slot)) completo = ApagarArqVerificado(real + n) && completo;
    completo = ZerarBlocosSlot(slot) && completo;
    completo = ExecutarExclusoesSlot(slot) && completo;
    return completo;
}

bool MnArqExc_Click() {
    if (LerIndCad(IndNrCad, 0) < 1) {
        MsgLin[1] = TradTxtFrm(U("O Cadastro de Pacientes está vazio."));
        MsgLin[2] = TradTxtFrm(U("Você não pode excluir nenhum paciente."));
        Msg("2", 2, "OK");
        return false;
    }
    GetDireitoModulo("FchCad");
    GetDireitoModulo("FchExc");
    const int16_t ord = OrdLista >= 0 && OrdLista <= 2 ? OrdLista : IndNrCad;
    const int32_t slot = LerIndCad(ord, PosLista);
    if (slot < 1) return false;

    const ArqCadAberto arqLkd(DirRede + "ZUVID.LKD", 1, true);
    if (!arqLkd.ok()) return false;
    const int16_t lkd = arqLkd.nr();
    // One paced wait when the patient's byte is held.
    bool travado = TravarReg(lkd, slot, false);
    if (!travado) {
        SleepMs(PassoRetry());
        travado = TravarReg(lkd, slot, false);
    }
    bool excluido = false, completo = true;
    if (!travado) {
        MsgEmEdicao(TradTxtFrm(U("Este paciente")));
    } else if (RegCad reg; !LerRegCad(slot, reg)) {
        // A register that cannot be read is not an empty slot: its error, and nothing changes.
        MsgArqSobras(DirDados + "ZUVID.DAT", Err().Number);
        Err().Clear();
    } else {
        MsgLin[1] = TradTxtFrm(U("Atenção! Você vai excluir o paciente"));
        MsgLin[2] = TxtNaoTraduzir("[" + StrLng(reg.NrCd) + "]  " + RTrimBrNul(reg.NomC));
        Msg("3", 2, "OK,Cancelar");
        if (Resposta == "OK" && reg.NrCd != 0) {
            GrvLogAtividade("FchCad",
                            "Excluindo o Paciente " + StrLng(reg.NrCd) + " " + reg.NomC.leftJustified(38, ' ', true));
            TravaIndCad trava;
            if (trava.Obter()) {
                Ampulheta ampulheta;
                excluido = ExcluirSlot(slot, reg, completo);
            }
        }
    }
    DestravarReg(lkd, slot, travado);
    if (excluido && !completo) {
        // The patient is out of the register; what stayed of the slot is kept aside and
        // blanked before the slot is given to anyone else.
        MsgLin[1] = TradTxtFrm(U("O paciente foi excluído, mas nem todos os seus dados puderam ser apagados."));
        Msg("3", 1, "OK");
    }
    // The list keeps its position, clamped to the count (a deletion stopped half-way may
    // have taken the patient out of the lists too), read as the list reads it, through the index
    // kept open: the deletion's writes are over, and no open of the index follows them.
    const int32_t n = NrArqInd[ord] != 0 ? LerIndLista(ord, 0) : LerIndCad(ord, 0);
    if (PosLista > n) PosLista = std::max(n, 1);
    return excluido;
}

}  // namespace lumeno
