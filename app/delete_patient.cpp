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

// How far a deletion got before a failure stopped it.
enum class Etapa {
    Nada,      // nothing written: the patient as it was
    Listas,    // out of a list, its record still holding its number: the re-ordering lists it again
    Registro,  // its record's number 0: the re-ordering completes the deletion
};

// A deletion stopped by a read or a write that failed: the file's error (none after a
// cancelled wait for a busy file), then what is left of the patient.
void MsgExclusaoInterrompida(const QString& arq, int32_t erro, Etapa etapa) {
    if (erro != 0) MsgArqSobras(arq, erro);
    if (etapa == Etapa::Nada) {
        MsgLin[1] = TradTxtFrm(U("O paciente não foi excluído."));
        Msg("3", 1, "OK");
        return;
    }
    const QString reordenar = TradTxtFrm(U("Utilize a opção ReOrdenar no Módulo de Checkup do Sistema."));
    if (etapa == Etapa::Registro) {
        MsgLin[1] = TradTxtFrm(U("O paciente saiu das listas, mas a sua exclusão não foi concluída."));
        MsgLin[2] = reordenar;
        Msg("3", 2, "OK");
        return;
    }
    MsgLin[1] = TradTxtFrm(U("A exclusão do paciente não foi concluída."));
    MsgLin[2] = reordenar;
    MsgLin[3] = TradTxtFrm(U("Depois da ReOrdenação, exclua o paciente novamente."));
    Msg("3", 3, "OK");
}

// The deletion's writes in an order that a stop at any of them leaves safe: the number
// index first (a patient it lists keeps everything), the other lists, the record's number,
// the number map, the files, and the slot into ZUVID.DEL last, so that a slot is never both
// listed and free. Every file it changes is read first: a read that fails stops it before
// anything is written. The first failed write stops the deletion there. False then.
bool ExcluirSlot(int32_t slot, const RegCad& reg, bool& completo) {
    // A file the system refuses to write stops the deletion before its first change.
    const QString fre = DirDados + "ZUVID.FRE";
    QStringList arqs{GetArqIndCad("ICD"), GetArqIndCad("INM"), GetArqIndCad("ISN"), DirDados + "ZUVID.DAT"};
    if (TamArq(fre) == kTamArqFre) arqs << fre;
    arqs << GetArqIndCad("DEL");
    Etapa etapa = Etapa::Nada;
    auto parar = [&](const QString& arq) {
        MsgExclusaoInterrompida(arq, Err().Number, etapa);
        return false;
    };
    if (const QString recusado = PrimeiroArqRecusado(arqs); !recusado.isEmpty()) return parar(recusado);
    // The three lists as read, and without the slot where a search by its keys finds it (a
    // list that does not hold it there loses nothing); ZUVID.DEL as read, and with the slot.
    std::vector<int32_t> antes[3], depois[3], del, delDepois;
    Err().Clear();
    {
        ChavesCad chaves;
        for (int16_t t = IndNrCad; t <= IndSobrenome; ++t) {
            if (!LerIndTodo(t, antes[t])) return parar(ArqErroCad());
            int32_t pos = 0;
            int16_t achou = 0;
            BuscarChave(t, antes[t], std::ref(chaves), ChaveDe(reg), pos, achou);
            if (!chaves.lidas()) return parar(ArqErroCad());
            depois[t] = antes[t];
            TirarDaLista(depois[t], slot, pos);
        }
    }
    if (!LerIndTodo(IndExcluidos, del)) return parar(ArqErroCad());
    delDepois = del;
    int32_t pos = 0;
    InserirNaLista(delDepois, pos, slot);

    for (int16_t t = IndNrCad; t <= IndSobrenome; ++t) {
        if (!RegravarInd(GetExtIndCad(t), antes[t], depois[t])) return parar(ArqErroCad());
        if (depois[t] != antes[t]) etapa = Etapa::Listas;
    }
    if (!GrvNrCdReg(slot, 0)) return parar(DirDados + "ZUVID.DAT");
    etapa = Etapa::Registro;
    Err().Clear();
    if (!GrvNrCadFre(reg.NrCd, 0)) return parar(fre);
    completo = ApagarArqsSlot(slot);
    Err().Clear();
    if (!RegravarInd("DEL", del, delDepois)) return parar(GetArqIndCad("DEL"));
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
    // A list that cannot be read is not an empty register: its error, and nothing changes.
    auto naoLido = [] {
        MsgArqSobras(ArqErroCad(), Err().Number);
        Err().Clear();
        return false;
    };
    int32_t total = 0;
    Err().Clear();
    if (!LerIndCad(IndNrCad, 0, total)) return naoLido();
    if (total < 1) {
        MsgLin[1] = TradTxtFrm(U("O Cadastro de Pacientes está vazio."));
        MsgLin[2] = TradTxtFrm(U("Você não pode excluir nenhum paciente."));
        Msg("2", 2, "OK");
        return false;
    }
    GetDireitoModulo("FchCad");
    GetDireitoModulo("FchExc");
    const int16_t ord = OrdLista >= 0 && OrdLista <= 2 ? OrdLista : IndNrCad;
    int32_t slot = 0;
    if (!LerIndCad(ord, PosLista, slot)) return naoLido();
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
        naoLido();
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
