/*
 * Formats, trims, splits, searches and sorts texts held by the caller; nothing is kept between
 * calls but a collator built on first use. Padding ends in AjustTamCh: AjustTam gives it blanks,
 * and CentrTxt sets half the spare width in front and leaves the rest to AjustTam. Searches,
 * splitting and sorting work on elements from 1 and test the span's size besides the count, so a
 * count that is too large ends at the last element.
 */
#include "base/text.h"

#include <QCollator>
#include <QLocale>
#include <QStringList>
#include <cmath>
#include <cstdio>

#include "base/cp1252.h"
#include "base/numbers.h"

namespace lumeno {

QString StrInt(int16_t n) { return QString::number(n); }
QString StrLng(int32_t n) { return QString::number(n); }

QString StrSng(float v) {
    // Minus zero equals zero too, so it gives "0" and not "-0".
    if (v == 0.0f || std::isnan(v)) return QStringLiteral("0");
    char buf[64];
    // Seven digits let 1234567 print whole, while 10000000 needs eight and comes out as 1E+07.
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(v));
    QString s = QString::fromLatin1(buf);
    const qsizetype e = s.indexOf('E');
    QString mant = e < 0 ? s : s.left(e);
    QString expo = e < 0 ? QString() : s.mid(e);
    // Trailing zeros of the decimals and a bare point go.
    if (mant.contains('.')) {
        while (mant.endsWith('0')) mant.chop(1);
        if (mant.endsWith('.')) mant.chop(1);
    }
    // Turns 0.25 into .25 and -0.25 into -.25.
    if (mant.startsWith("0.")) mant.remove(0, 1);
    else if (mant.startsWith("-0.")) mant.remove(1, 1);
    if (!expo.isEmpty()) {
        // "E+07" as written; three-digit exponents stay whole.
        const QChar sinal = expo.at(1);
        QString dig = expo.mid(2);
        while (dig.size() > 2 && dig.startsWith('0')) dig.remove(0, 1);
        expo = QStringLiteral("E") + sinal + dig;
    }
    return mant + expo;
}

QString AjustTamCh(const QString& txt, float largura, int16_t codPreench) {
    // The sign of largura only picks the side. "7" at width -3 with code 48 gets two zeros in
    // front, "007"; "12345" at -3 is cut to "345".
    const int32_t n = CLng(std::fabs(static_cast<double>(largura)));
    if (n <= 0) return QString();
    const QChar ch = (codPreench >= 0 && codPreench <= 255)
                         ? Cp1252ToChar(static_cast<unsigned char>(codPreench))
                         : QChar(' ');
    if (txt.size() >= n) return largura > 0 ? txt.left(n) : txt.right(n);
    const QString fill(n - txt.size(), ch);
    return largura > 0 ? txt + fill : fill + txt;
}

QString AjustTam(const QString& txt, float largura) { return AjustTamCh(txt, largura, 32); }

QString CentrTxt(const QString& txt, int16_t largura) {
    // For "abc" in 10 the half is 3.5, so 4 blanks go in front and AjustTam adds 3 behind. A text
    // longer than the width gets no blanks and loses its end.
    int32_t k = CLng((static_cast<double>(largura) - static_cast<double>(txt.size())) / 2.0);
    if (k < 0) k = 0;
    return AjustTam(QString(k, ' ') + txt, largura);
}

QString TirarCar(const QString& txt, const QString& car) {
    if (car.isEmpty()) return txt;
    QString out = txt;
    out.remove(car);
    return out;
}

QString RemoverCar(const QString& txt, const QString& car) { return TirarCar(txt, car); }

void SubstCar(QString& txt, const QString& c, const QString& d) {
    if (c.isEmpty() || d.isEmpty()) return;
    // Copied out before the loop, so that txt itself may be passed as c or d.
    const QChar de = c.at(0), para = d.at(0);
    for (qsizetype i = 0; i < txt.size(); ++i)
        if (txt[i] == de) txt[i] = para;
}

void SubstStr(QString& txt, const QString& f, const QString& r) {
    if (f.isEmpty()) return;
    if (r.contains(f)) {
        txt.replace(f, r);
        return;
    }
    // Starting over catches matches a replacement has just formed: four blanks, with f two blanks
    // and r one, shrink to three, two and then one.
    qsizetype p;
    while ((p = txt.indexOf(f)) >= 0) txt.replace(p, f.size(), r);
}

int16_t SepararStr(const QString& txt, const QString& sep, int16_t& count, std::span<QString> v) {
    count = 0;
    if (txt.isEmpty()) return 0;
    if (sep.isEmpty()) {
        count = 1;
        if (v.size() > 1) v[1] = txt;
        return count;
    }
    // Only the first character of sep separates.
    const QChar s = sep.at(0);
    qsizetype ini = 0;
    const qsizetype fim = txt.size();
    while (ini < fim) {
        qsizetype p = txt.indexOf(s, ini);
        if (p < 0) p = fim;  // the separator added at the end
        // Held at 32767 so that it cannot wrap to a negative count.
        if (count < INT16_MAX) ++count;
        if (static_cast<size_t>(count) < v.size()) v[count] = txt.mid(ini, p - ini);
        // Steps over the separator. For "a,b," this reaches the end after b, so no empty third
        // element arises.
        ini = p + 1;
    }
    return count;
}

// sep is searched for whole here, unlike in SepararStr.
QString EsqSep(const QString& txt, const QString& sep) {
    if (sep.isEmpty()) return txt;
    const qsizetype p = txt.indexOf(sep);
    return p < 0 ? txt : txt.left(p);
}

QString CodToStr(const QString& codigos) {
    QString out;
    int lidos = 0;
    const QStringList partes = codigos.split(' ', Qt::SkipEmptyParts);
    for (const QString& p : partes) {
        // Counted before the checks below, so skipped items use up the 256 too.
        if (++lidos > 256) break;
        bool ok = false;
        const double v = p.toDouble(&ok);  // plain digits, whatever the regional settings
        if (!ok) continue;
        const int32_t c = CLng(v);
        if (c < 0 || c > 255) continue;
        out += Cp1252ToChar(static_cast<unsigned char>(c));
    }
    return out;
}

QString TirarAcentos(const QString& txt) {
    // Upper case comes first, so the switch needs the capitals only: "ção" becomes "ÇÃO" and then
    // "CAO".
    QString s = txt.toUpper();
    for (qsizetype i = 0; i < s.size(); ++i) {
        switch (s[i].unicode()) {
            case 0xC0: case 0xC1: case 0xC2: case 0xC3: case 0xC4: s[i] = 'A'; break;
            case 0xC8: case 0xC9: case 0xCA: case 0xCB: s[i] = 'E'; break;
            case 0xCC: case 0xCD: case 0xCE: case 0xCF: s[i] = 'I'; break;
            case 0xD2: case 0xD3: case 0xD4: case 0xD5: case 0xD6: s[i] = 'O'; break;
            case 0xD9: case 0xDA: case 0xDB: case 0xDC: s[i] = 'U'; break;
            case 0xC7: s[i] = 'C'; break;
            default: break;
        }
    }
    return s;
}

QString TrimBr(const QString& txt) {
    qsizetype a = 0, b = txt.size();
    while (a < b && txt[a] == ' ') ++a;
    while (b > a && txt[b - 1] == ' ') --b;
    return txt.mid(a, b - a);
}

QString RTrimBr(const QString& txt) {
    qsizetype b = txt.size();
    while (b > 0 && txt[b - 1] == ' ') --b;
    return txt.left(b);
}

QString RTrimBrNul(const QString& txt) {
    qsizetype b = txt.size();
    while (b > 0 && (txt[b - 1] == ' ' || txt[b - 1] == QChar(0))) --b;
    return txt.left(b);
}

int16_t LocStr(const QString& txt, int16_t n, std::span<const QString> v) {
    // Widened before abs, as 32768 does not fit int16_t when n is -32768.
    const int lim = std::abs(static_cast<int>(n));
    if (lim == 0) return 0;
    QString alvo = TrimBr(txt);
    if (n <= 0) alvo = alvo.toUpper();
    for (int i = 1; i <= lim && static_cast<size_t>(i) < v.size(); ++i) {
        QString e = TrimBr(v[i]);
        if (n <= 0) e = e.toUpper();
        if (e == alvo) return static_cast<int16_t>(i);
    }
    return 0;
}

// Leading blanks count here, unlike in LocStr, and a negative n finds nothing.
int16_t LocStrU(const QString& txt, int16_t n, std::span<const QString> v) {
    const QString alvo = RTrimBr(txt.toUpper());
    for (int i = 1; i <= n && static_cast<size_t>(i) < v.size(); ++i)
        if (RTrimBr(v[i].toUpper()) == alvo) return static_cast<int16_t>(i);
    return 0;
}

int16_t LocInt(int16_t valor, int16_t n, std::span<const int16_t> v) {
    for (int i = 1; i <= n && static_cast<size_t>(i) < v.size(); ++i)
        if (v[i] == valor) return static_cast<int16_t>(i);
    return 0;
}

// Covers the whole span, element 0 included.
void LimparVetor(std::span<QString> v) {
    for (QString& s : v) s.clear();
}
void ZerarVetor(std::span<int32_t> v) {
    for (int32_t& x : v) x = 0;
}
void ZerarVetor(std::span<float> v) {
    for (float& x : v) x = 0.0f;
}

void OrdenarStr(int16_t n, std::span<QString> v) {
    // The last usable index; an empty span gives at most -1 and ends below.
    const int lim = std::min<int>(n, static_cast<int>(v.size()) - 1);
    if (lim < 2) return;
    static QCollator col = [] {
        QCollator c(QLocale(QLocale::Portuguese, QLocale::Brazil));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    // Compared upper-cased so that case never orders two elements, whatever the collator.
    bool trocou = true;
    while (trocou) {
        trocou = false;
        for (int i = 1; i < lim; ++i) {
            // Only a strictly greater neighbour is swapped: this keeps equal texts in their order,
            // and swapping them as well would never let the loop end.
            if (col.compare(v[i].toUpper(), v[i + 1].toUpper()) > 0) {
                std::swap(v[i], v[i + 1]);
                trocou = true;
            }
        }
    }
}

QString LetraAtalho(const QString& caption) {
    const int p = static_cast<int>(caption.indexOf('&'));
    if (p < 0 || p + 1 >= caption.size()) return QString();
    return caption.mid(p + 1, 1).toUpper();
}

// Takes the first free character: "Abrir" with "A" in usadas gives "A&brir" and leaves "AB" there,
// ready for the next caption.
QString DarAtalho(const QString& caption, QString& usadas) {
    for (int i = 0; i < caption.size(); ++i) {
        const QString u = caption.mid(i, 1).toUpper();
        if (!usadas.contains(u)) {
            usadas += u;
            return caption.left(i) + "&" + caption.mid(i);
        }
    }
    return caption;
}

}  // namespace lumeno
