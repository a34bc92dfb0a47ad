#include "register/procedures/include_patient.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

#include "base/binfields.h"
#include "base/clock.h"
#include "base/file_access.h"
#include "base/msg.h"
#include "base/paths.h"
#include "base/save_file.h"
#include "images/data/image_register.h"
#include "register/data/free_numbers.h"
#include "register/data/patient_file.h"
#include "register/data/patient_folders.h"
#include "register/data/patient_index.h"
#include "base/globals.h"
#include "base/translation.h"

namespace lumeno {
namespace {

constexpr int kTamRegIep = 20;    // ZUVID.IEP: skeletal ages

std::vector<LimpezaSlotFn>& Limpezas() {
    static std::vector<LimpezaSlotFn> v;
    return v;
}

// The slot's record of a per-slot block file (record number = slot): copied into the
// SOBRAS folder and reset, when the file holds it and it is not already empty. False,
// after the file's message, when it could not be read, copied or reset; it is reset only
// once its copy is written.
bool GuardarBloco(const QString& nome, int32_t slot, int tam, const QByteArray& vazio,
                  const std::function<QString()>& pasta) {
    const QString path = DirDados + nome;
    if (TamArq(path) < static_cast<int64_t>(slot) * tam) return true;
    int16_t nr = 0;
    if (!AbrirArqShared(path, nr, tam)) {
        MsgArqSobras(path, Err().Number);
        return false;
    }
    const QByteArray reg = GetReg(nr, slot);
    bool ok = reg.size() == tam;
    if (ok && reg != vazio) {
        const QString copia = pasta() + nome;
        if (GravarArqSeguro(copia, reg) != 0) {
            MsgArqSobras(copia, ErroNr::AcessoNegado);
            ok = false;
        } else if (!PutReg(nr, slot, vazio)) {
            MsgArqSobras(path, Err().Number);
            ok = false;
        }
    } else if (!ok) {
        MsgArqSobras(path, Err().Number);
    }
    FecharArq(nr);
    return ok;
}

// Line 1 (when given) and "O paciente não foi incluído.".
void MsgNaoIncluido(const QString& linha1 = {}) {
    int n = 0;
    if (!linha1.isEmpty()) MsgLin[++n] = TradTxtMod(linha1);
    MsgLin[++n] = TradTxtMod(QString::fromUtf8("O paciente não foi incluído."));
    Msg("3", n, "OK");
}

}  // namespace

void MsgArqSobras(const QString& path, int32_t erro) {
    MsgLin[1] = MsgErroVB(erro);
    MsgLin[2] = TxtNaoTraduzir(path);
    Msg("3", 2, "OK");
}

void RegistrarLimpezaSlot(LimpezaSlotFn fn) { Limpezas().push_back(std::move(fn)); }

bool GuardarSobrasSlot(int32_t slot, QString& pasta) {
    pasta.clear();
    auto criar = [&]() {
        if (pasta.isEmpty()) {
            const QString base = DirDados + "SOBRAS/" + StrSlot(slot) + "-" + Agora().toString("yyyyMMdd-HHmmss");
            pasta = base + "/";
            for (int i = 2; QFileInfo::exists(pasta); ++i) pasta = base + "-" + QString::number(i) + "/";
            QDir().mkpath(pasta);
        }
        return pasta;
    };
    // Files of this slot only: 00003-40.JPG, 00003!A.JPG, CAT00003.FCL; 00103-... stays.
    const QString dir = GetDirPac(DirDados, slot);
    const QString s = StrSlot(slot);
    const QStringList nomes = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    for (const QString& n : nomes) {
        const bool meu = (n.size() > s.size() && n.startsWith(s) && (n[s.size()] == '-' || n[s.size()] == '!')) ||
                         n.compare(GetArqFcl(slot), Qt::CaseInsensitive) == 0 ||
                         n.compare(GetArqFaf(slot), Qt::CaseInsensitive) == 0;
        if (meu && !QFile::rename(dir + n, criar() + n)) {
            MsgArqSobras(dir + n, ErroNr::AcessoNegado);
            return false;
        }
    }
    if (!GuardarBloco("ZUVID.IMG", slot, kTamImgNomeData, ImgNomeDataVazio().Bytes(), criar)) return false;
    if (!GuardarBloco("ZUVID.IEP", slot, kTamRegIep, QByteArray(kTamRegIep, '\0'), criar)) return false;
    for (const LimpezaSlotFn& f : Limpezas())
        if (!f(slot, criar)) return false;
    return true;
}

bool IncluirPacCad(RegCad& reg, int32_t& slot, int32_t& nr) {
    slot = 0;
    nr = 0;
    TravaIndCad trava;
    if (!trava.Obter()) return false;

    const int32_t novoNr = GetProxNrCad(0);
    if (novoNr == 0) {
        MsgNaoIncluido(QString::fromUtf8("Não há Nº Cadastro livre entre 1 e 99999."));
        return false;
    }
    const SlotCad s = PrepararSlotCad();
    if (s.slot > kMaxSlotCad) {
        MsgLimiteSlots();
        return false;
    }
    // What a reused slot still holds goes aside before the slot or the number is taken: a
    // block that cannot be kept and blanked would open as the new patient's, so the slot
    // stays free and nothing is written.
    if (QString pasta; s.reusado && !GuardarSobrasSlot(s.slot, pasta)) {
        MsgNaoIncluido();
        return false;
    }
    // The map first: a busy map the user gives up on leaves everything as it was.
    if (!GrvNrCadFre(novoNr, s.slot)) return false;
    if (!ConfirmarSlotCad(s)) return false;

    // The record before the indexes, so that a list never shows a slot not yet written.
    reg.NrCd = novoNr;
    if (!GrvRegCad(s.slot, reg)) return false;
    int32_t pos = 0;
    int16_t achou = 0;
    LocIndNrCad(novoNr, IndNrCad, pos, achou);
    InsIndCad("ICD", pos, s.slot);
    if (OrdLista == 0) PosLista = pos;
    LocIndNome(reg.NomC, pos, achou);
    InsIndCad("INM", pos, s.slot);
    if (OrdLista == 1) PosLista = pos;
    LocIndSobrenome(reg.Sobr, reg.NomC, pos, achou);
    InsIndCad("ISN", pos, s.slot);
    if (OrdLista == 2) PosLista = pos;
    slot = s.slot;
    nr = novoNr;
    return true;
}

}  // namespace lumeno
