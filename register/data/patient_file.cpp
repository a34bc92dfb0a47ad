/*
 * Reads and writes the register file record by record, through the handle start-up left open or,
 * when there is none, one opened for the single operation. Record 1 begins with the total, so the
 * patients' records start after it. The bool reads clear Err() first and on failure leave the
 * file's name in ArqErroCad(), which the caller can then show; the plain reads answer zeros
 * instead. The two Calc functions at the end take their dates from texts or from a slot's record.
 */
#include "register/data/patient_file.h"

#include "base/binfields.h"
#include "base/clock.h"
#include "base/dates.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/words.h"

namespace lumeno {

bool AbrirArqsCad() {
    // Handles of an earlier or half-finished opening are released before their variables are
    // filled again.
    FecharArqsCad();
    // Without a data folder the names would fall into the current folder and create a register there.
    if (DirDados.isEmpty()) return DefinirErro(ErroNr::PastaNaoEncontrada);
    bool ok = false;
    AbrirArq(ok, DirDados + "ZUVID.DAT", NrArqCad, "", kTamRegCad, false);
    if (!ok) return false;
    const char* exts[3] = {"ICD", "INM", "ISN"};
    for (int k = 0; k < 3; ++k)
        if (!AbrirArqShared(DirDados + "ZUVID." + exts[k], NrArqInd[k], 4)) return false;
    return true;
}

void FecharArqsCad() {
    FecharArq(NrArqCad);
    NrArqCad = 0;
    for (int16_t& n : NrArqInd) {
        FecharArq(n);
        n = 0;
    }
}

ArqCad::ArqCad() {
    if (NrArqCad != 0 && ArqEstaAberto(NrArqCad)) {
        // proprio_ stays false on this path, so the destructor leaves the shared handle open for
        // the next operation.
        nr_ = NrArqCad;
        return;
    }
    if (DirDados.isEmpty()) {
        DefinirErro(ErroNr::PastaNaoEncontrada);
        return;
    }
    proprio_ = AbrirArqShared(DirDados + "ZUVID.DAT", nr_, kTamRegCad);
    if (!proprio_) nr_ = 0;
}

ArqCad::~ArqCad() {
    if (proprio_) FecharArq(nr_);
}

QString& ArqErroCad() {
    static QString arq;
    return arq;
}

bool FalhaArqCad(const QString& arq) {
    if (Err().Number == 0) DefinirErro(ErroNr::ErroES);
    ArqErroCad() = arq;
    return false;
}

RegCad LerRegCad(int32_t slot) {
    ArqCad a;
    if (!a.ok() || slot < 0) return RegCad::ler(QByteArray());
    // Slot 7 is read from record 8; the sum is made in 64 bits so that the largest slot cannot
    // overflow.
    return RegCad::ler(GetReg(a.nr(), static_cast<int64_t>(slot) + 1));
}

bool LerRegCad(int32_t slot, RegCad& reg) {
    reg = RegCad::ler(QByteArray());
    // The check after the read looks at Err(), so an error left by earlier work would make a good
    // read count as failed.
    Err().Clear();
    ArqCad a;
    if (!a.ok()) return FalhaArqCad(DirDados + "ZUVID.DAT");
    // A negative slot is answered as a blank record, not as a failed read.
    if (slot < 0) return true;
    // Against the file's size: a record cut under the read is its error, not a blank record.
    const QByteArray b = GetReg(a.nr(), static_cast<int64_t>(slot) + 1, TamArqAberto(a.nr()));
    if (b.size() != kTamRegCad || Err().Number != 0) return FalhaArqCad(DirDados + "ZUVID.DAT");
    reg = RegCad::ler(b);
    return true;
}

bool LerRegCadDito(int32_t slot, RegCad& reg) {
    if (LerRegCad(slot, reg)) return true;
    MsgErroArq(ArqErroCad());
    return false;
}

namespace {
// A write of the register file; its failure noted with the file.
bool GravouCad(bool ok) { return ok || FalhaArqCad(DirDados + "ZUVID.DAT"); }
}  // namespace

bool GrvRegCad(int32_t slot, const RegCad& reg) {
    ArqCad a;
    // Slot 0 is refused because its record would be record 1, and writing it would destroy the
    // total. That refusal notes no file in ArqErroCad().
    return slot >= 1 && GravouCad(a.ok() && PutReg(a.nr(), static_cast<int64_t>(slot) + 1, reg.grv()));
}

int32_t LerTotalCad() {
    ArqCad a;
    // 0 can mean an empty register or one that would not open; the overload below tells them
    // apart.
    return a.ok() ? GetLng(a.nr(), 1) : 0;
}

bool LerTotalCad(int32_t& total) {
    total = 0;
    Err().Clear();
    ArqCad a;
    if (!a.ok()) return FalhaArqCad(DirDados + "ZUVID.DAT");
    const QByteArray b = GetBytes(a.nr(), 1, 4, TamArqAberto(a.nr()));
    if (b.size() != 4 || Err().Number != 0) return FalhaArqCad(DirDados + "ZUVID.DAT");
    total = GetLE<int32_t>(b.constData());
    return true;
}

bool GrvTotalCad(int32_t total) {
    ArqCad a;
    return GravouCad(a.ok() && PutLng(a.nr(), 1, total));
}

bool GrvNrCdReg(int32_t slot, int32_t nr) {
    ArqCad a;
    return slot >= 1 && GravouCad(a.ok() && PutLng(a.nr(), static_cast<int64_t>(slot) + 1, nr));
}

QString CalcTempoTrat(int32_t slot, const QString& inicio, const QString& fim, int16_t longo) {
    const int32_t hoje = DiaDeData(Agora().date());
    int32_t d1 = DataNula, d2 = DataNula;
    // Slot 0 has to use the texts: read as a slot it would take its dates from record 1.
    if (slot <= 0) {
        d1 = ValData(inicio);
        d2 = fim.isEmpty() ? hoje : ValData(fim);
    } else {
        const RegCad r = LerRegCad(slot);
        d1 = r.DatC;
        d2 = DataVazia(r.DatZ) ? hoje : r.DatZ;
    }
    return CalcIdadeTxt(d1, d2, longo);
}

QString CalcIdadePac(int32_t slot, const QString& nascimento, int16_t longo) {
    const int32_t nasc = slot <= 0 ? ValData(nascimento) : LerRegCad(slot).DatN;
    return CalcIdadeTxt(nasc, DiaDeData(Agora().date()), longo);
}

}  // namespace lumeno
