#include "tracing/files/exam_slots.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>

#include "base/binfields.h"
#include "base/file_access.h"
#include "base/globals.h"
#include "base/numbers.h"
#include "register/data/patient_folders.h"

namespace lumeno {
namespace {

QString NomeExame(const QString& sep, int n, int32_t& p) {
    if (p == -1) p = RCadPac;
    return GetDirPac(DirDados, p) + StrSlot(p) + sep + LetraExame(n);
}

// Opens ZUVID.IEP and pads it up to record p; 0 or the error number.
int32_t AbrirIep(int32_t p, int16_t& nr) {
    nr = 0;
    Err().Clear();
    if (!AbrirArqShared(DirDados + "ZUVID.IEP", nr, kTamRegIep) || nr == 0)
        return Err().Number ? Err().Number : ErroNr::AcessoNegado;
    if (!PadArqIep(nr, p)) {
        const int32_t e = Err().Number ? Err().Number : ErroNr::ErroES;
        FecharArq(nr);
        nr = 0;
        return e;
    }
    return 0;
}

}  // namespace

int IndExame(int tipo, int exame) { return kExamesPorTipo * (tipo - 1) + exame; }

int TipoDaLetra(const QString& letra) {
    if (letra.size() != 1) return 0;
    const int i = QString(kLetrasTipoExame).indexOf(letra);
    return i < 0 ? 0 : i + 1;
}

QString LetraExame(int n) { return QString(QChar(n <= 26 ? 64 + n : n + 21)); }

QString GetArqTraExame(int n, int32_t& p) { return NomeExame("-", n, p); }

QString GetArqImgExame(int img, int n, int32_t& p) { return NomeExame(img == 2 ? "!" : "-", n, p) + ".JPG"; }

bool PadArqIep(int16_t nr, int32_t p) {
    const int64_t tam = TamArqAberto(nr);
    if (tam < 0) return false;
    // (length / 20 + 1) rounded half to even: a partial last record is written over.
    const int64_t inicio = CLng(static_cast<double>(tam) / kTamRegIep + 1.0);
    const QByteArray zero(kTamRegIep, '\0');
    for (int64_t r = inicio; r <= p; ++r)
        if (!PutReg(nr, r, zero)) return false;
    return true;
}

int32_t LerIdadeEsquelet(int32_t p, std::span<int16_t> idades) {
    const std::size_t n = std::min<std::size_t>(idades.empty() ? 0 : idades.size() - 1, kIdadesPorReg);
    for (std::size_t k = 1; k <= n; ++k) idades[k] = 0;
    if (p < 1) return 0;
    int16_t nr = 0;
    const int32_t e = AbrirIep(p, nr);
    if (e != 0) return e;
    const QByteArray reg = GetReg(nr, p);
    const int32_t erro = Err().Number;
    FecharArq(nr);
    if (reg.size() < kTamRegIep) return erro ? erro : ErroNr::FimDeArquivo;
    const ByteReader r(reg);
    for (std::size_t k = 1; k <= n; ++k) idades[k] = r.i16(2 * (k - 1));
    return 0;
}

int32_t GrvIdadeEsquelet(int32_t p, std::span<const int16_t> idades) {
    if (p < 1) return 0;
    QByteArray reg(kTamRegIep, '\0');
    ByteWriter w(reg);
    const std::size_t n = std::min<std::size_t>(idades.empty() ? 0 : idades.size() - 1, kIdadesPorReg);
    for (std::size_t k = 1; k <= n; ++k) w.i16(2 * (k - 1), idades[k]);
    int16_t nr = 0;
    const int32_t e = AbrirIep(p, nr);
    if (e != 0) return e;
    Err().Clear();
    const bool ok = PutReg(nr, p, reg);
    const int32_t erro = Err().Number;
    FecharArq(nr);
    return ok ? 0 : (erro ? erro : ErroNr::ErroES);
}

}  // namespace lumeno
