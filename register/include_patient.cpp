/*
 * Adds a new patient to the register and its indexes. IncluirPacCad picks a free number and a
 * slot, marks the number as used, writes the record and then enters the slot in the three sort
 * orders. When the slot had an earlier owner, GuardarSobrasSlot first moves what is left of that
 * patient into a folder under SOBRAS, so the new one does not inherit it. Other modules join that
 * clean-up through RegistrarLimpezaSlot.
 */
#include "register/include_patient.h"

#include <QDir>
#include <QFileInfo>
#include <vector>

#include "base/binfields.h"
#include "base/clock.h"
#include "base/file_access.h"
#include "base/msg.h"
#include "base/paths.h"
#include "images/image_register.h"
#include "register/free_numbers.h"
#include "register/patient_file.h"
#include "register/patient_folders.h"
#include "register/patient_index.h"
#include "shell/globals.h"
#include "shell/translation.h"

namespace lumeno {
namespace {

constexpr int kTamRegIep = 20;    // ZUVID.IEP: skeletal ages

// A static inside the function is built on first use, so modules may register during their own
// static initialisation, whatever the order.
std::vector<LimpezaSlotFn>& Limpezas() {
    static std::vector<LimpezaSlotFn> v;
    return v;
}

// The slot's record of a per-slot block file (record number = slot): copied into the
// SOBRAS folder and reset, when the file holds it and it is not already empty.
bool GuardarBloco(const QString& nome, int32_t slot, int tam, const QByteArray& vazio,
                  const std::function<QString()>& pasta) {
    const QString path = DirDados + nome;
    // Slots count from 1, so record 3 of 20 bytes needs a file of at least 60. The cast keeps the
    // product in 64 bits.
    if (TamArq(path) < static_cast<int64_t>(slot) * tam) return false;
    int16_t nr = 0;
    if (!AbrirArqShared(path, nr, tam)) return false;
    const QByteArray reg = GetReg(nr, slot);
    bool guardado = false;
    // pasta() is called only past this test, so an empty or short record creates no folder.
    if (reg.size() == tam && reg != vazio) {
        QFile f(pasta() + nome);
        // The record is reset only after its copy is completely written and flushed; if the copy
        // fails, the original stays.
        if (f.open(QIODevice::WriteOnly) && f.write(reg) == tam && f.flush()) {
            f.close();
            guardado = PutReg(nr, slot, vazio);
        }
    }
    FecharArq(nr);
    return guardado;
}

void MsgNaoIncluido(const QString& linha1) {
    MsgLin[1] = TradTxtMod(linha1);
    MsgLin[2] = TradTxtMod(QString::fromUtf8("O paciente não foi incluído."));
    Msg("3", 2, "OK");
}

}  // namespace

void RegistrarLimpezaSlot(LimpezaSlotFn fn) { Limpezas().push_back(std::move(fn)); }

QString GuardarSobrasSlot(int32_t slot) {
    QString pasta;
    // Creates the folder on the first call and returns the same path afterwards, so a slot with
    // nothing to keep leaves no empty folder.
    auto criar = [&]() {
        if (pasta.isEmpty()) {
            const QString base = DirDados + "SOBRAS/" + StrSlot(slot) + "-" + Agora().toString("yyyyMMdd-HHmmss");
            pasta = base + "/";
            // A folder already made for this slot in the same second gets "-2", then "-3" and so
            // on.
            for (int i = 2; QFileInfo::exists(pasta); ++i) pasta = base + "-" + QString::number(i) + "/";
            QDir().mkpath(pasta);
        }
        return pasta;
    };
    bool algo = false;
    // Files of this slot only: 00003-40.JPG, 00003!A.JPG, CAT00003.FCL; 00103-... stays.
    const QString dir = GetDirPac(DirDados, slot);
    const QString s = StrSlot(slot);
    const QStringList nomes = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    for (const QString& n : nomes) {
        const bool meu = (n.size() > s.size() && n.startsWith(s) && (n[s.size()] == '-' || n[s.size()] == '!')) ||
                         n.compare(GetArqFcl(slot), Qt::CaseInsensitive) == 0 ||
                         n.compare(GetArqFaf(slot), Qt::CaseInsensitive) == 0;
        if (!meu) continue;
        if (QFile::rename(dir + n, criar() + n)) algo = true;
    }
    QByteArray iepVazio(kTamRegIep, '\0');
    // The |= operator does not short-circuit, so every clean-up runs even when algo is already
    // true; || would skip the rest.
    algo |= GuardarBloco("ZUVID.IMG", slot, kTamImgNomeData, ImgNomeDataVazio().Bytes(), criar);
    algo |= GuardarBloco("ZUVID.IEP", slot, kTamRegIep, iepVazio, criar);
    for (const LimpezaSlotFn& f : Limpezas()) algo |= f(slot, criar);
    return algo ? pasta : QString();
}

bool IncluirPacCad(RegCad& reg, int32_t& slot, int32_t& nr) {
    slot = 0;
    nr = 0;
    // Lives until the function returns, so the choice of number and slot and all the writes happen
    // under one lock.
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
    // The map first: a busy map the user gives up on leaves everything as it was.
    if (!GrvNrCadFre(novoNr, s.slot)) return false;
    if (!ConfirmarSlotCad(s)) return false;
    if (s.reusado) GuardarSobrasSlot(s.slot);

    // The record before the indexes, so that a list never shows a slot not yet written.
    reg.NrCd = novoNr;
    if (!GrvRegCad(s.slot, reg)) return false;
    int32_t pos = 0;
    int16_t achou = 0;
    // Each index has its own order, so the position is looked up again before each insertion.
    // achou is not read: an equal name or surname does not stop the inclusion.
    LocIndNrCad(novoNr, IndNrCad, pos, achou);
    InsIndCad("ICD", pos, s.slot);
    // PosLista follows the new patient only in the order now on display: 0 by number, 1 by name, 2
    // by surname.
    if (OrdLista == 0) PosLista = pos;
    LocIndNome(reg.NomC, pos, achou);
    InsIndCad("INM", pos, s.slot);
    if (OrdLista == 1) PosLista = pos;
    LocIndSobrenome(reg.Sobr, reg.NomC, pos, achou);
    InsIndCad("ISN", pos, s.slot);
    if (OrdLista == 2) PosLista = pos;
    // Filled in last, so both outputs stay 0 whenever the function returns false.
    slot = s.slot;
    nr = novoNr;
    return true;
}

}  // namespace lumeno
