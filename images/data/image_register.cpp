#include "images/data/image_register.h"

#include <algorithm>
#include <cmath>

#include "base/binfields.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "images/data/image_config.h"
#include "register/data/patient_folders.h"

namespace lumeno {

namespace {

constexpr int kTamNome = 15;
constexpr int kOffDatas = 1500;
constexpr int32_t kSemData = -700000;

QString NomeImg(int32_t slot, int16_t img, const char* ext) {
    const int n = ((img % 100) + 100) % 100;
    return StrSlot(slot) + "-" + QString::number(n).rightJustified(2, '0') + "." + ext;
}

std::function<void()>& PausaCompletar() {
    static std::function<void()> fn;
    return fn;
}

// The end of the field (a name or a date) that byte position pos of a record falls in.
int FimCampo(int pos) {
    if (pos < kOffDatas) return (pos + kTamNome - 1) / kTamNome * kTamNome;
    return kOffDatas + (pos - kOffDatas + 3) / 4 * 4;
}

// The fill proper, with the lock held. The default record is built from KVIMG.CNF only when a
// record is to be written; a KVIMG.CNF that could not be read is said and stops the fill.
bool Completar(int16_t nr, int32_t slot) {
    const int64_t tam = TamArqAberto(nr);
    if (tam < 0) return false;
    if (PausaCompletar()) PausaCompletar()();
    const int64_t inteiros = tam / kTamImgNomeData;
    const int resto = static_cast<int>(tam % kTamImgNomeData);
    // The record after the last one, the length rounded half to even: a damaged last
    // record of more than half a record is kept.
    const int64_t primeiro = static_cast<int64_t>(std::nearbyint(static_cast<double>(tam) / kTamImgNomeData + 1.0));
    const bool cortado = resto > 0 && primeiro > inteiros + 1 && slot > inteiros &&
                         (FimCampo(resto) < kTamImgNomeData || slot > inteiros + 1);
    if (!cortado && primeiro > slot) return true;
    CnfImg cnf;
    if (!LerCnfImg(cnf)) {
        Err().Clear();
        return false;
    }
    const QByteArray padrao = ImgNomeDataPadrao(cnf).Bytes();
    if (cortado) {
        // The kept record's fields missing whole take the default bytes; a field cut in the
        // middle keeps its bytes, the missing ones zero as a read past the end gives them.
        const int campo = FimCampo(resto);
        Err().Clear();
        QByteArray reg = GetReg(nr, inteiros + 1);
        if (Err().Number) return false;
        reg.replace(campo, kTamImgNomeData - campo, padrao.mid(campo));
        if (!PutReg(nr, inteiros + 1, reg)) return false;
    }
    for (int64_t r = primeiro; r <= slot; ++r)
        if (!PutReg(nr, r, padrao)) return false;
    return true;
}

void AvisarErro() {
    if (Err().Number) MsgErro();
}

}  // namespace

void ImgNomeData::LerBytes(const QByteArray& bytes) {
    const ByteReader r(bytes);
    for (int n = 1; n <= 100; ++n) {
        Nome[n] = r.str(kTamNome * (n - 1), kTamNome);
        Data[n] = r.i32(kOffDatas + 4 * (n - 1));
    }
}

QByteArray ImgNomeData::Bytes() const {
    QByteArray b(kTamImgNomeData, ' ');
    ByteWriter w(b);
    for (int n = 1; n <= 100; ++n) {
        w.str(kTamNome * (n - 1), kTamNome, Nome[n]);
        w.i32(kOffDatas + 4 * (n - 1), Data[n]);
    }
    return b;
}

ImgNomeData ImgNomeDataVazio() {
    ImgNomeData r;
    for (int n = 1; n <= 100; ++n) {
        r.Nome[n] = QString(kTamNome, ' ');
        r.Data[n] = kSemData;
    }
    return r;
}

ImgNomeData ImgNomeDataPadrao(const CnfImg& cnf) {
    ImgNomeData r;
    for (int n = 1; n <= 100; ++n) {
        r.Nome[n] = cnf.NomeImg[n];
        r.Data[n] = kSemData;
    }
    return r;
}

QString GetNomeImgJpg(int32_t slot, int16_t img) { return NomeImg(slot, img, "JPG"); }
QString GetNomeImgBmp(int32_t slot, int16_t img) { return NomeImg(slot, img, "BMP"); }

void SetPausaCompletarImg(std::function<void()> fn) { PausaCompletar() = std::move(fn); }

bool CompletarImgCad(int16_t nr, int32_t slot) {
    // The length is read again once the lock is held: another workstation may have
    // filled meanwhile.
    if (!TravarPreenchimento(nr)) return false;
    const bool ok = Completar(nr, slot);
    DestravarPreenchimento(nr);
    return ok;
}

bool LerImgNomeData(ImgNomeData& copia, const CnfImg& cnf) {
    copia = ImgNomeDataPadrao(cnf);
    int16_t nr = 0;
    if (!AbrirArqShared(DirDados + "ZUVID.IMG", nr, kTamImgNomeData)) {
        AvisarErro();
        return false;
    }
    // A fill that fails is told; the record is still read when the file holds it.
    if (!CompletarImgCad(nr, RCadPac)) AvisarErro();
    bool ok = false;
    // The record whole, or cut inside its last date, which the fill leaves as it is.
    const int64_t minimo = static_cast<int64_t>(RCadPac) * kTamImgNomeData - 3;
    if (RCadPac >= 1 && TamArqAberto(nr) >= minimo) {
        Err().Clear();
        const QByteArray reg = GetReg(nr, RCadPac);
        ok = Err().Number == 0 && reg.size() == kTamImgNomeData;
        if (ok) {
            copia.LerBytes(reg);
            copia.Lido = true;
        } else {
            AvisarErro();
        }
    }
    FecharArq(nr);
    if (!ok) {
        copia = ImgNomeDataPadrao(cnf);
        return false;
    }
    for (int n = 1; n <= 100; ++n)
        if (copia.Nome[n].trimmed().isEmpty()) copia.Nome[n] = cnf.NomeImg[n];
    return true;
}

bool GrvImgNomeData(const ImgNomeData& copia) {
    if (!copia.Lido || RCadPac < 1) return false;
    int16_t nr = 0;
    if (!AbrirArqShared(DirDados + "ZUVID.IMG", nr, kTamImgNomeData)) {
        AvisarErro();
        return false;
    }
    bool ok = CompletarImgCad(nr, RCadPac);
    if (ok) {
        Err().Clear();
        ok = PutReg(nr, RCadPac, copia.Bytes());
    }
    if (!ok) AvisarErro();
    FecharArq(nr);
    return ok;
}

}  // namespace lumeno
