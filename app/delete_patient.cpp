#include "app/delete_patient.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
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

QString U(const char* s) { return QString::fromUtf8(s); }

}  // namespace

bool ApagarArqsSlot(int32_t slot) {
    bool completo = true;
    if (const QString orc = ArqOrcSlot(slot); QFileInfo(orc).isFile()) completo = QFile::remove(orc);
    const QString real = AddBarraDir(CaminhoReal(GetDirPac(DirDados, slot)));
    for (const QString& n : QDir(real).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (ArqDoSlot(n, slot)) completo = QFile::remove(real + n) && completo;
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
    } else {
        const RegCad reg = LerRegCad(slot);
        MsgLin[1] = TradTxtFrm(U("Atenção! Você vai excluir o paciente"));
        MsgLin[2] = TxtNaoTraduzir("[" + StrLng(reg.NrCd) + "]  " + RTrimBrNul(reg.NomC));
        Msg("3", 2, "OK,Cancelar");
        if (Resposta == "OK" && reg.NrCd != 0) {
            TravaIndCad trava;
            if (trava.Obter()) {
                GrvLogAtividade("FchCad", "Excluindo o Paciente " + StrLng(reg.NrCd) + " " +
                                              reg.NomC.leftJustified(38, ' ', true));
                Ampulheta ampulheta;
                int32_t pos = 0;
                int16_t achou = 0;
                InsIndCad("DEL", pos, slot);
                GrvNrCadFre(reg.NrCd, 0);
                LocIndNrCad(reg.NrCd, IndNrCad, pos, achou);
                ExcIndPac(IndNrCad, slot, pos);
                LocIndNome(reg.NomC, pos, achou);
                ExcIndPac(IndNome, slot, pos);
                LocIndSobrenome(reg.Sobr, reg.NomC, pos, achou);
                ExcIndPac(IndSobrenome, slot, pos);
                completo = ApagarArqsSlot(slot);
                GrvNrCdReg(slot, 0);
                excluido = true;
            }
        }
    }
    DestravarReg(lkd, slot, travado);
    if (!completo) {
        // The patient is out of the register; what stayed of the slot is kept aside and
        // blanked before the slot is given to anyone else.
        MsgLin[1] = TradTxtFrm(U("O paciente foi excluído, mas nem todos os seus dados puderam ser apagados."));
        Msg("3", 1, "OK");
    }
    if (excluido) {
        // The list keeps its position, clamped to the new count.
        const int32_t n = LerIndCad(ord, 0);
        if (PosLista > n) PosLista = std::max(n, 1);
    }
    return excluido;
}

}  // namespace lumeno
