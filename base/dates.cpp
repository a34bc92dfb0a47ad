/*
 * Converts between calendar dates, whole day numbers and typed or displayed text, and passes a
 * date and time to the installed clock setter. The day number is the common form: text goes
 * through QDate to become one, and back through QDate to be written. MontFmtData derives the
 * shared FmtData and SepData from the regional short date, and both StrData and ValData read them,
 * so it has to run before either if they are to follow the regional order. ValData and SetDataHora
 * also depend on the clock, the first for the year to assume, the second as the thing it changes.
 */
#include "base/dates.h"

#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <cmath>

#include "base/clock.h"
#include "base/clock_setter.h"
#include "base/globals.h"
#include "base/regional.h"
#include "base/text.h"

namespace lumeno {
namespace {
const QDate kDia0(1899, 12, 30);
// DataNula (-700000) lies below this limit, so no day that StrData writes can be mistaken for "no
// date".
const int32_t kDiaMinimo = -657434;  // 1 January 100

// Empty text is refused too, so "5//2003" fails in ValData instead of reading its month as 0.
bool SoDigitos(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Positions of day, month and year in FmtData; day-month-year when it names no order.
void OrdemFmt(int& pd, int& pm, int& py) {
    pd = static_cast<int>(FmtData.indexOf('d'));
    pm = static_cast<int>(FmtData.indexOf('m'));
    py = static_cast<int>(FmtData.indexOf('y'));
    if (pd < 0 || pm < 0 || py < 0 || pd == pm) {
        pd = 0;
        pm = 1;
        py = 2;
    }
}

// Two typed year digits: 00-29 are this century's first years, 30-99 the last century's.
int AnoDoisDigitos(int a) { return a < 30 ? 2000 + a : 1900 + a; }
}  // namespace

int32_t DiaDeData(const QDate& d) {
    if (!d.isValid()) return DataNula;
    return static_cast<int32_t>(kDia0.daysTo(d));
}

QDate DataDeDia(int32_t dia) {
    if (dia == DataNula) return QDate();
    return kDia0.addDays(dia);
}

QString StrData(int32_t dia) {
    if (dia == DataNula || dia < kDiaMinimo || dia > DiaMaximo) return QString();
    if (FmtData.isEmpty()) return StrLng(dia);
    const QDate d = DataDeDia(dia);
    QString qt;
    // Qt writes months as M, since m means minutes there; other characters are quoted to stay
    // literal, so dd/mm/yyyy becomes dd'/'MM'/'yyyy.
    for (QChar c : FmtData) {
        if (c == 'd') qt += 'd';
        else if (c == 'm') qt += 'M';
        else if (c == 'y') qt += 'y';
        else if (c == '\'') qt += "''";
        else qt += QLatin1Char('\'') + c + QLatin1Char('\'');
    }
    return QLocale::c().toString(d, qt);
}

int32_t ValData(const QString& txt) {
    QString t = txt;
    const QString sep = SepData.isEmpty() ? QStringLiteral("/") : SepData.left(1);
    for (const char* s : {"/", ".", "-"})
        if (sep != QLatin1String(s)) SubstCar(t, QString::fromLatin1(s), sep);
    t = TrimBr(t);
    const QStringList partes = t.split(sep);
    if (partes.size() < 2 || partes.size() > 3) return DataNula;
    for (const QString& p : partes)
        if (!SoDigitos(p)) return DataNula;

    int pd, pm, py;
    OrdemFmt(pd, pm, py);
    const int anoAtual = Agora().date().year();
    QString sd, sm, sy;
    if (partes.size() == 2) {
        // Day and month alone, in their regional order.
        sd = pd < pm ? partes[0] : partes[1];
        sm = pd < pm ? partes[1] : partes[0];
    } else {
        // Each rank counts the fields standing before this one: with mm/dd/yyyy the positions are
        // 3, 0 and 6, so the day is part 1, the month part 0 and the year part 2.
        const int ordD = (pd > pm) + (pd > py);
        const int ordM = (pm > pd) + (pm > py);
        const int ordY = (py > pd) + (py > pm);
        sd = partes[ordD];
        sm = partes[ordM];
        sy = partes[ordY];
    }
    if (sd.size() > 2 || sm.size() > 2 || sy.size() > 4) return DataNula;
    const int dia = sd.toInt(), mes = sm.toInt();
    if (sy.isEmpty()) return DiaDeData(QDate(anoAtual, mes, dia));

    int ano = sy.toInt();
    if (sy.size() <= 2) ano = AnoDoisDigitos(ano);
    // Two-digit years are already 1930 to 2029 here, so only three digits or a leading zero get
    // in.
    if (ano < 1000) {
        // A year typed short: from 2000 on, the day and month in this year.
        if (!QDate(ano, mes, dia).isValid()) return DataNula;
        if (anoAtual >= 2000) return DiaDeData(QDate(anoAtual, mes, dia));
        if (ano < 100) return DataNula;
    }
    return DiaDeData(QDate(ano, mes, dia));
}

int16_t DiasMes(int16_t mes, int16_t ano) {
    int m = mes - 1;
    // Division truncates toward zero, so months below 1 are rounded by hand: month 0 gives m = -1
    // and the previous year's December.
    int a = ano + (m >= 0 ? m / 12 : -((11 - m) / 12));
    m = ((m % 12) + 12) % 12 + 1;
    return static_cast<int16_t>(QDate(a, m, 1).daysInMonth());
}

void MontFmtData() {
    // In 1 February 1903 the day ends in 1, the month in 2 and the year in 3, so the digit closing
    // each field names it: 01/02/1903 gives "123", 1903-02-01 gives "321".
    const QString s = QLocale::c().toString(QDate(1903, 2, 1), Regional().dataCurta);
    qsizetype b = -1, a = -1;  // first and last separator, 0-based
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9') continue;
        if (b < 0) b = i;
        a = i;
    }
    if (b <= 0 || a <= 0) return;  // no separator, or nothing before it
    const QString sep = s.mid(b, 1);
    QString ordem;
    ordem += s[b - 1];
    ordem += s[a - 1];
    ordem += s.back();
    // Four year digits always: two would lose the century of every date read back.
    const QString anos = QStringLiteral("yyyy");
    SepData = sep;
    if (ordem == "123") FmtData = "dd" + sep + "mm" + sep + anos;
    else if (ordem == "213") FmtData = "mm" + sep + "dd" + sep + anos;
    else if (ordem == "321") FmtData = anos + sep + "mm" + sep + "dd";
}

double DataHoraDeQDateTime(const QDateTime& t) {
    return static_cast<double>(DiaDeData(t.date())) +
           static_cast<double>(t.time().msecsSinceStartOfDay()) / 86400000.0;
}

QDateTime QDateTimeDeDataHora(double dataHora) {
    const double dia = std::trunc(dataHora);
    int64_t seg = std::llround(std::fabs(dataHora - dia) * 86400.0);
    // A fraction within half a second of midnight rounds to 86400, which addSecs would wrap to
    // 00:00 of the same day.
    if (seg > 86399) seg = 86399;
    const QTime hora = QTime(0, 0).addSecs(static_cast<int>(seg));
    // Checked before the cast, as a larger double may not fit an int32_t; the time is still
    // returned.
    if (dia < kDiaMinimo || dia > 2958465) return QDateTime(QDate(), hora);  // past 31/12/9999
    return QDateTime(DataDeDia(static_cast<int32_t>(dia)), hora);
}

void SetDataHora(double dataHora, int16_t& resultado) {
    resultado = 0;
    const auto acerto = AcertoRelogioAtual();
    if (!std::isfinite(dataHora)) {
        resultado = 1;
        return;
    }
    const QDateTime dt = QDateTimeDeDataHora(dataHora);
    // Dates before 1980 are refused rather than moved a century on.
    const QDate d = dt.date();
    if (!d.isValid() || d.year() < 1980 || !acerto || !acerto->AcertarData(d)) resultado = 1;
    // Runs even after a refused date, and its 2 replaces the 1 when both fail or no setter is
    // installed.
    if (!acerto || !acerto->AcertarHora(dt.time())) resultado = 2;
}

}  // namespace lumeno
