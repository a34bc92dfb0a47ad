/*
 * Converts typed text to numbers and numbers to text, using the regional separators SepDecimal and
 * SepMilhar. LerNumero does the regional reading: it copies the text piece by piece into a plain
 * string with '.' as decimal sign, which strtod then converts. ValDbl, ValSng and ValInt go
 * through it and turn a refusal into 0, while ValVB has its own scan that ignores the separators.
 * In the other direction, FormatNum and Format both round through ArredFormat before writing
 * digits, so they agree on halves.
 */
#include "base/numbers.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "base/globals.h"

namespace lumeno {
namespace {

bool EhDigito(QChar c) { return c >= '0' && c <= '9'; }

// Reads digits from s at i into out; answers how many.
int LerDigitos(const QString& s, qsizetype& i, std::string& out) {
    int n = 0;
    while (i < s.size() && EhDigito(s[i])) {
        out += static_cast<char>(s[i].unicode());
        ++i;
        ++n;
    }
    return n;
}

// An empty separator never matches; otherwise an empty SepMilhar would seem to open a group after
// "12" and LerInteiro would refuse the number.
bool Comeca(const QString& s, qsizetype i, const QString& sep) {
    return !sep.isEmpty() && s.mid(i, sep.size()) == sep;
}

// Whole part: plain digits, or groups of three after a first group of one to three.
bool LerInteiro(const QString& s, qsizetype& i, std::string& out, int& digitos) {
    digitos = LerDigitos(s, i, out);
    // Finding no digits is not a failure here, so ",5" can go on to its decimals; LerNumero
    // refuses later if neither part has a digit. When both separators are equal, the sign counts
    // as the decimal one.
    if (digitos == 0 || !Comeca(s, i, SepMilhar) || SepMilhar == SepDecimal) return true;
    if (digitos > 3) return false;
    while (Comeca(s, i, SepMilhar)) {
        qsizetype j = i + SepMilhar.size();
        if (LerDigitos(s, j, out) != 3) return false;
        digitos += 3;
        i = j;
    }
    return true;
}

}  // namespace

// With "." for thousands and "," for decimals, "-1.234,5" is rebuilt as "-1234.5". After a refusal
// valor is 0.
bool LerNumero(const QString& txt, double& valor) {
    valor = 0;
    QString s = txt.trimmed();
    if (s.isEmpty()) return false;
    std::string c;
    qsizetype i = 0;
    if (s[0] == '-' || s[0] == '+') {
        c += static_cast<char>(s[0].unicode());
        i = 1;
    }
    int dInt = 0, dDec = 0;
    if (!LerInteiro(s, i, c, dInt)) return false;
    if (Comeca(s, i, SepDecimal)) {
        i += SepDecimal.size();
        c += '.';
        dDec = LerDigitos(s, i, c);
    }
    if (dInt + dDec == 0) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        c += 'e';
        ++i;
        if (i < s.size() && (s[i] == '-' || s[i] == '+')) c += static_cast<char>(s[i++].unicode());
        if (LerDigitos(s, i, c) == 0) return false;
    }
    if (i != s.size()) return false;
    char* fim = nullptr;
    const double v = std::strtod(c.c_str(), &fim);
    if (!std::isfinite(v)) return false;
    valor = v;
    return true;
}

double ValDbl(const QString& txt) {
    double v = 0;
    return LerNumero(txt, v) ? v : 0.0;
}

double ValVB(const QString& txt) {
    QString t;
    int i = 0;
    while (i < txt.size() && txt[i] == ' ') ++i;
    if (i < txt.size() && (txt[i] == '-' || txt[i] == '+')) t += txt[i++];
    bool ponto = false;
    for (; i < txt.size(); ++i) {
        if (txt[i].isDigit()) {
            t += txt[i];
        } else if (txt[i] == '.' && !ponto) {
            ponto = true;
            t += txt[i];
        } else if (txt[i] != ' ') {
            break;
        }
    }
    return t.toDouble();
}

float ValSng(const QString& txt) {
    double v = 0;
    // The range is tested before the cast, because converting a double beyond the float range is
    // undefined.
    if (!LerNumero(txt, v) || std::fabs(v) > FLT_MAX) return 0.0f;
    return static_cast<float>(v);
}

int16_t ValInt(const QString& txt) {
    double v = 0;
    if (!LerNumero(txt, v)) return 0;
    const double r = std::nearbyint(v);
    // 32767.4 rounds to 32767 and passes; 32767.5 rounds to 32768 and gives 0, where CInt would
    // saturate.
    if (r < INT16_MIN || r > INT16_MAX) return 0;
    return static_cast<int16_t>(r);
}

float ArredPasso(float valor, float passo, int16_t direcao) {
    if (passo == 0.0f) return valor;
    const double s = direcao > 0 ? 1.0 : (direcao < 0 ? -1.0 : 0.0);
    const double q = static_cast<double>(valor) / static_cast<double>(passo);
    // The amount added before the floor is 0.999998 for up, 0.499999 for nearest and 0 for down.
    // For 7 in steps of 5 the quotient is 1.4, so up gives 10 and the other two give 5.
    return static_cast<float>(static_cast<double>(passo) * std::floor(q + 0.499999 + s * 0.499999));
}

int16_t CInt(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v);  // the default rounding mode: halves to even
    if (r <= INT16_MIN) return INT16_MIN;
    if (r >= INT16_MAX) return INT16_MAX;
    return static_cast<int16_t>(r);
}

int32_t CLng(double v) {
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v);
    if (r <= INT32_MIN) return INT32_MIN;
    if (r >= INT32_MAX) return INT32_MAX;
    return static_cast<int32_t>(r);
}

double Int(double v) { return std::floor(v); }
double Fix(double v) { return std::trunc(v); }

double ArredFormat(double v, int casas) {
    if (!std::isfinite(v)) return v;
    const double esc = std::pow(10.0, casas);
    // The scaled value's 15-digit decimal form decides the half, not its binary tail.
    char buf[64];
    // 1.005 * 100 is 100.49999999999999 in binary; 15 digits make it 100.5, which then rounds to
    // 101.
    std::snprintf(buf, sizeof buf, "%.15g", v * esc);
    const double x = std::strtod(buf, nullptr);
    double r = std::floor(std::fabs(x) + 0.5);
    if (x < 0) r = -r;
    r /= esc;
    return r == 0.0 ? 0.0 : r;  // no "-0"
}

QString FormatNum(double v, int casas) {
    return QString::number(ArredFormat(v, casas), 'f', casas < 0 ? 0 : casas);
}

QString Format(double v, const QString& picture) {
    auto ehMarca = [](QChar c) { return c == '0' || c == '#' || c == '.' || c == ','; };
    qsizetype ini = 0, fim = picture.size();
    while (ini < fim && !ehMarca(picture[ini])) ++ini;
    while (fim > ini && !ehMarca(picture[fim - 1])) --fim;
    const QString prefixo = picture.left(ini), sufixo = picture.mid(fim);
    const QString num = picture.mid(ini, fim - ini);
    const qsizetype ponto = num.indexOf('.');
    const QString parteInt = ponto < 0 ? num : num.left(ponto);
    const QString parteDec = ponto < 0 ? QString() : num.mid(ponto + 1);
    const int minInt = static_cast<int>(parteInt.count('0'));
    const bool agrupar = parteInt.contains(',');
    const int casas = static_cast<int>(parteDec.count('0') + parteDec.count('#'));
    const int minDec = static_cast<int>(parteDec.count('0'));

    const double r = ArredFormat(v, casas);
    QString t = QString::number(std::fabs(r), 'f', casas);
    QString i = t, d;
    if (casas > 0) {
        i = t.left(t.indexOf('.'));
        d = t.mid(t.indexOf('.') + 1);
        while (d.size() > minDec && d.endsWith('0')) d.chop(1);
    }
    // Without a '0' before the point a lone zero is dropped: 0.5 under "#.##" starts with the
    // decimal sign.
    if (minInt == 0 && i == "0") i.clear();
    while (i.size() < minInt) i.prepend('0');
    // Grouping follows the padding, so the added zeros are grouped too: 12 under "0,000" gives
    // "0012", then a separator after the first zero.
    if (agrupar && !SepMilhar.isEmpty()) {
        for (qsizetype p = i.size() - 3; p > 0; p -= 3) i.insert(p, SepMilhar);
    }
    QString out = i;
    if (!d.isEmpty()) out += SepDecimal + d;
    // The sign comes from the rounded value, so -0.001 under "0.00" has no minus.
    if (r < 0) out.prepend('-');
    return prefixo + out + sufixo;
}

double ArredDec(double valor, int16_t n) {
    if (n == 0) return valor;
    double p;
    switch (n) {
        case 1: p = 10.0; break;
        case 2: p = 100.0; break;
        case 3: p = 1000.0; break;
        case 4: p = 10000.0; break;
        default: p = std::pow(10.0, n); break;
    }
    // Adding 0.5 before the floor sends 0.25 to 0.3 but -0.25 to -0.2 when n is 1.
    return std::floor(valor * p + 0.5) / p;
}

}  // namespace lumeno
