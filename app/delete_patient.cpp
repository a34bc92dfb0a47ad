#include "app/delete_patient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <vector>

#include "base/cursor.h"
#include "base/binfields.h"
#include "base/clock.h"
#include "base/file_access.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/retry.h"
#include "base/text.h"
#include "images/data/image_register.h"
#include "register/data/checkup.h"
#include "register/data/free_numbers.h"
#include "register/data/patient_file.h"
#include "register/data/patient_folders.h"
#include "register/data/patient_index.h"
#include "base/globals.h"
#include "base/hooks.h"
#include "base/logs.h"
#include "base/translation.h"

namespace lumeno {
namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

constexpr int kTamRegIep = 20;    // ZUVID.IEP

// The slot's record of a per-slot block file, written empty when the file holds it; false
// when it could not be.
bool ZerarBloco(const QString& nome, int32_t slot, int tam, const QByteArray& vazio) {
    const QString path = DirDados + nome;
    if (TamArq(path) < static_cast<int64_t>(slot) * tam) return true;
    int16_t nr = 0;
    if (!AbrirArqShared(path, nr, tam)) return false;
    const bool ok = GetReg(nr, slot) == vazio || PutReg(nr, slot, vazio);
    FecharArq(nr);
    return ok;
}

QString RTrim(const QString& s) {
    int n = s.size();
    while (n > 0 && (s[n - 1] == ' ' || s[n - 1] == QChar(0))) --n;
    return s.left(n);
}

}  // namespace

bool ApagarArqsSlot(int32_t slot) {
    const QString s = StrSlot(slot);
    bool completo = true;
    const QString orc = CaminhoReal(DirDados + "KV-" + s + ".ORC");
    if (QFileInfo(orc).isFile()) completo = QFile::remove(orc);
    const QString dir = GetDirPac(DirDados, slot);
    const QString real = CaminhoReal(dir);
    const QStringList nomes = QDir(real).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& n : nomes) {
        const bool meu = (n.size() > s.size() && n.startsWith(s, Qt::CaseInsensitive) &&
                          (n[s.size()] == '-' || n[s.size()] == '!' || n[s.size()] == '.')) ||
                         n.compare(GetArqFcl(slot), Qt::CaseInsensitive) == 0 ||
                         n.compare(GetArqFaf(slot), Qt::CaseInsensitive) == 0;
        if (meu) completo = QFile::remove(AddBarraDir(real) + n) && completo;
    }
    completo = ZerarBloco("ZUVID.IMG", slot, kTamImgNomeData, ImgNomeDataVazio().Bytes()) && completo;
    completo = ZerarBloco("ZUVID.IEP", slot, kTamRegIep, QByteArray(kTamRegIep, '\0')) && completo;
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
        MsgLin[2] = TxtNaoTraduzir("[" + StrLng(reg.NrCd) + "]  " + RTrim(reg.NomC));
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
