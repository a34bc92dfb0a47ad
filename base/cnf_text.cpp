/*
 * Reads and writes small settings as text lines, and strings as a two-byte count followed by
 * CP1252 bytes. The line readers fall back on the caller's default at the end of the file. The
 * settings file is read in one piece but written line by line inside a retry loop.
 */
#include "base/cnf_text.h"

#include <algorithm>

#include "base/binfields.h"
#include "base/cp1252.h"
#include "base/file_access.h"
#include "base/numbers.h"
#include "base/retry.h"
#include "base/text.h"
#include "base/translation.h"

namespace lumeno {

bool LerNumTxt(int16_t nr, double& v) {
    QString s;
    if (!LerValor(nr, s)) return false;
    // As the runtime reads a value into a number: "." decimal, blanks around ignored.
    bool ok = false;
    v = s.trimmed().toDouble(&ok);
    if (!ok) v = 0.0;
    return true;
}

bool LerCnfTxt(const QString& path, QString& t1, QString& t2, QString& t3, QString& t4, QString& t5) {
    QByteArray dados;
    const Leitura l = LerArqInteiro(path, dados, true);
    if (l == Leitura::Falhou) {
        MsgErroArq(path);
        return false;
    }
    LeitorTxt r(dados);
    for (QString* t : {&t1, &t2, &t3, &t4, &t5})
        if (!r.LerLinha(*t)) break;
    return true;
}

bool GrvCnfTxt(const QString& path, const QString& t1, const QString& t2, const QString& t3, const QString& t4,
               const QString& t5) {
    return Repetir([&]() {
        bool ok = false;
        int16_t nr = 0;
        AbrirArqOutput(ok, path, nr, false);
        // A permission error on opening is the one case tried again; a failed write or close ends
        // the loop at once.
        if (!ok) return Err().Number == ErroNr::Permissao ? Tentativa::DeNovo : Tentativa::Falha;
        bool grv = true;
        for (const QString* t : {&t1, &t2, &t3, &t4, &t5})
            if (*t != MarcaPular) grv = GrvLinha(nr, *t) && grv;
        grv = FecharArq(nr) && grv;
        return grv ? Tentativa::Ok : Tentativa::Falha;
    });
}

void LerTxtDef(int16_t nr, QString& txt, const QString& def) {
    if (FimArq(nr) || !LerLinha(nr, txt)) txt = def;
}

void LerIntDef(int16_t nr, int16_t& v, int16_t def) {
    double d = 0;
    // The default is for a value that could not be read; a line such as "abc" is read and gives 0,
    // not def.
    v = (!FimArq(nr) && LerNumTxt(nr, d)) ? CInt(d) : def;
}

void LerLngDef(int16_t nr, int32_t& v, int32_t def) {
    double d = 0;
    v = (!FimArq(nr) && LerNumTxt(nr, d)) ? CLng(d) : def;
}

bool GrvSng(int16_t nr, float v) { return GrvLinha(nr, StrSng(v)); }

bool GrvStrBin(int16_t nr, int64_t pos, const QString& txt) {
    const QByteArray b = ToCp1252(txt.left(32767));
    QByteArray out(2, '\0');
    // The count is taken after conversion, since a surrogate pair shrinks to one byte.
    PutLE<int16_t>(out.data(), static_cast<int16_t>(b.size()));
    out += b;
    return PutBytes(nr, pos, out);
}

bool LerStrBin(int16_t nr, int64_t pos, QString& txt) {
    const QByteArray pref = GetBytes(nr, pos, 2);
    if (pref.size() != 2) return false;
    const int16_t guardado = GetLE<int16_t>(pref.constData());
    const int16_t n = LimInt(guardado, 0, 999);
    QByteArray b = n > 0 ? GetBytes(nr, 0, n) : QByteArray();
    if (n > 0 && b.size() != n) return false;
    if (FimArq(nr)) {
        // A text cut short by the end of the file: only the bytes that are there.
        const int64_t fim = TamArqAberto(nr);
        // PosArq counts from 1. At position 111 with n = 10 the text began at offset 100; if the
        // file has 106 bytes, 6 are kept.
        const int64_t inicio = PosArq(nr) - 1 - n;
        b.truncate(static_cast<qsizetype>(std::clamp<int64_t>(fim - inicio, 0, n)));
    }
    txt = FromCp1252(b);
    // Move past the whole stored text, so the next field is read where it lies.
    if (guardado > n) SeekArq(nr, PosArq(nr) + (guardado - n));
    return true;
}

}  // namespace lumeno
