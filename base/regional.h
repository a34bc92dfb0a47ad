#pragma once
// The program's own regional settings, kept in memory (pt-BR by default). Start-up reads
// them into FmtData, SepData, SepDecimal, SepMilhar and SimbMoeda; nothing is written to
// the system. Tests replace them with other settings.
#include <QLocale>
#include <QString>
#include <cstdint>

namespace lumeno {

struct ConfigRegional {
    QString dataCurta = "dd/MM/yyyy";   // short date picture (d, dd, M, MM, yy, yyyy)
    QString horaLonga = "HH:mm:ss";     // long time picture
    QString sepDecimal = ",";
    QString sepMilhar = ".";
    QString simbMoeda = "R$";
    QString sepDecimalMoeda = ",";
    QString sepMilharMoeda = ".";
    bool aceitaMudanca = true;          // false: a source that refuses every change
};

// Locale items answered by GetLocaleTxt (numbers of the original's locale calls).
enum ItemLocale : int32_t {
    LOCALE_SDECIMAL = 14,
    LOCALE_STHOUSAND = 15,
    LOCALE_SCURRENCY = 20,
    LOCALE_SMONDECIMALSEP = 22,
    LOCALE_SMONTHOUSANDSEP = 23,
    LOCALE_SSHORTDATE = 31,
    LOCALE_STIMEFORMAT = 4099,
};

ConfigRegional& Regional();                  // the settings in use
void SetRegional(const ConfigRegional& c);   // tests and start-up
ConfigRegional RegionalPtBr();               // the default
// The settings of a locale: its short date order and separator, number separators and
// currency symbol; the C/POSIX locale (no regional settings) gives pt-BR's.
ConfigRegional RegionalDe(const QLocale& local);
// The system locale's settings, as the start takes them.
ConfigRegional RegionalSistema();

// One item of the settings; "" for an item not kept.
QString GetLocaleTxt(int32_t item);
// Changes one item; false when the settings refuse it (or the item is not kept).
bool SetLocaleTxt(int32_t item, const QString& valor);

// Reads the number and currency separators into SepDecimal, SepMilhar and SimbMoeda,
// makes the grouping sign differ from the decimal sign and the currency signs equal to
// the number signs (in memory); tells the user when the settings refuse.
void VerifConfigRegional();

}  // namespace lumeno
