#include "tracing/files/exam_slots.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <functional>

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


std::function<void()>& PausaPad() {
    static std::function<void()> fn;
    return fn;
}

// The first record the padding writes: (length / 20 + 1) rounded half to even, so a
// partial last record is written over.
int64_t InicioPad(int64_t tam) { return CLng(static_cast<double>(tam) / kTamRegIep + 1.0); }

// Opens ZUVID.IEP for writing record p, padded up to it; 0 or the error number.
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
    // The length is read once the lock is held: a workstation that wrote a record past it
    // meanwhile would otherwise get zeros over it.
    if (!TravarPreenchimento(nr)) return false;
    const int64_t tam = TamArqAberto(nr);
    bool ok = tam >= 0;
    if (ok && PausaPad()) PausaPad()();
    const QByteArray zero(kTamRegIep, '\0');
    for (int64_t r = ok ? InicioPad(tam) : p + 1; r <= p && ok; ++r) ok = PutReg(nr, r, zero);
    DestravarPreenchimento(nr);
    return ok;
}

void SetPausaPadIep(std::function<void()> fn) { PausaPad() = std::move(fn); }

int32_t LerIdadeEsquelet(int32_t p, std::span<int16_t> idades) {
    const std::size_t n = std::min<std::size_t>(idades.empty() ? 0 : idades.size() - 1, kIdadesPorReg);
    for (std::size_t k = 1; k <= n; ++k) idades[k] = 0;
    if (p < 1) return 0;
    // A read never writes: what a write would pad reads as zeros.
    Err().Clear();
    const ArqAberto a = AbrirArq(DirDados + "ZUVID.IEP", "r", kTamRegIep);
    if (!a.ok) return Err().Number == ErroNr::NaoEncontrado ? 0 : (Err().Number ? Err().Number : ErroNr::AcessoNegado);
    const int64_t tam = TamArqAberto(a.nr);
    QByteArray reg(kTamRegIep, '\0');
    int32_t erro = tam < 0 ? (Err().Number ? Err().Number : ErroNr::ErroES) : 0;
    if (erro == 0 && p < InicioPad(tam)) {
        Err().Clear();
        reg = GetReg(a.nr, p, tam);
        erro = Err().Number;
    }
    FecharArq(a.nr);
    if (erro) return erro;
    if (reg.size() < kTamRegIep) return ErroNr::FimDeArquivo;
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
