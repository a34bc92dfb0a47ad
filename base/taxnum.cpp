#include "base/taxnum.h"

#include "base/globals.h"
#include "base/msg.h"
#include "base/text.h"
#include "base/translation.h"
#include "base/words.h"

namespace lumeno {
namespace {

// The numeric value of the k-th character (1-based); missing or not a digit counts 0.
int D(const QString& s, int k) {
    if (k < 1 || k > s.size()) return 0;
    const QChar c = s[k - 1];
    return (c >= '0' && c <= '9') ? c.unicode() - '0' : 0;
}

bool SoDigitos(const QString& s, qsizetype n) {
    if (s.size() != n) return false;
    for (QChar c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

int DigitoCGC(int s) {
    const int r = s % 11;
    return r < 2 ? 0 : 11 - r;
}

}  // namespace

QString DigitosCPF(const QString& d) {
    int s = 0;
    for (int k = 1; k <= 9; ++k) s += D(d, k) * (11 - k);
    const int d1 = ((s * 10) % 11) % 10;
    s = 0;
    for (int k = 1; k <= 9; ++k) s += D(d, k) * (12 - k);
    s += d1 * 2;
    const int d2 = ((s * 10) % 11) % 10;
    return QString::number(d1) + QString::number(d2);
}

QString DigitosCGC(const QString& d) {
    static const int w1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int w2[12] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3};
    int s = 0;
    for (int k = 1; k <= 12; ++k) s += D(d, k) * w1[k - 1];
    const int d1 = DigitoCGC(s);
    s = d1 * 2;
    for (int k = 1; k <= 12; ++k) s += D(d, k) * w2[k - 1];
    return QString::number(d1) + QString::number(DigitoCGC(s));
}

int16_t VerifCPF(const QString& txt) {
    if (NumIdioma != 0) return -1;
    const QString d = TirarCar(TirarCar(TirarCar(txt, "."), " "), "-");
    // A short or mixed text is no CPF, even when its last two characters happen to match.
    if (!SoDigitos(d, 11)) return 0;
    return DigitosCPF(d) == d.right(2) ? -1 : 0;
}

int16_t VerifCGC(const QString& txt) {
    if (NumIdioma != 0) return -1;
    const QString d = TirarCar(TirarCar(TirarCar(txt, "."), "/"), "-");
    if (!SoDigitos(d, 14)) return 0;
    return DigitosCGC(d) == d.mid(12, 2) ? -1 : 0;
}

int16_t VerifCPFMsg(const QString& txt, int16_t avisar) {
    if (txt.isEmpty() || VerifCPF(txt)) return -1;
    if (avisar == 0) return 0;
    // Built from the country's label: shown as written, not through the tables.
    MsgLin[1] = TxtNaoTraduzir(QString::fromUtf8("Nº de ") + LblCPF + QString::fromUtf8(" inválido !"));
    MsgLin[2] = TxtNaoTraduzir(QString::fromUtf8("Digite um CPF válido ou"));
    MsgLin[3] = TxtNaoTraduzir("deixe o " + LblCPF + " em branco.");
    Msg("3", 3, "OK", 0);
    return 0;
}

}  // namespace lumeno
