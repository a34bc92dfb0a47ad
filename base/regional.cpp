/*
 * Holds one in-memory set of regional settings, read and changed item by item through GetLocaleTxt
 * and SetLocaleTxt. RegionalDe builds a set from a Qt locale and SetRegional puts a set in use.
 * VerifConfigRegional then copies the separators and currency symbol into the program's globals,
 * settling conflicts on the way. SetRegional leaves those globals as they are, so
 * VerifConfigRegional has to run after it.
 */
#include "base/regional.h"

#include "base/globals.h"
#include "base/msg.h"
#include "base/text.h"
#include "base/translation.h"

namespace lumeno {
namespace {
ConfigRegional g_regional;

// Maps an item number to the field that holds it, so reading and writing share one switch. Null
// marks an item not kept, and both callers test for it.
QString* Item(ConfigRegional& c, int32_t item) {
    switch (item) {
        case LOCALE_SDECIMAL: return &c.sepDecimal;
        case LOCALE_STHOUSAND: return &c.sepMilhar;
        case LOCALE_SCURRENCY: return &c.simbMoeda;
        case LOCALE_SMONDECIMALSEP: return &c.sepDecimalMoeda;
        case LOCALE_SMONTHOUSANDSEP: return &c.sepMilharMoeda;
        case LOCALE_SSHORTDATE: return &c.dataCurta;
        case LOCALE_STIMEFORMAT: return &c.horaLonga;
        default: return nullptr;
    }
}
}  // namespace

ConfigRegional& Regional() { return g_regional; }
void SetRegional(const ConfigRegional& c) { g_regional = c; }
ConfigRegional RegionalPtBr() { return ConfigRegional{}; }

ConfigRegional RegionalDe(const QLocale& local) {
    ConfigRegional c;
    if (local.language() == QLocale::C) return c;
    // The short date keeps only day, month and year in the locale's order and separator;
    // years are always four digits.
    QString fmt = local.dateFormat(QLocale::ShortFormat);
    // Four-digit years shrink to two first, so the next replacement meets a single form: "d/M/yy"
    // and "d/M/yyyy" both end as "d/M/yyyy". Without this step "yyyy" would double to eight
    // letters.
    fmt.replace(QStringLiteral("yyyy"), QStringLiteral("yy"));
    fmt.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    bool simples = fmt.count('d') >= 1 && fmt.count('d') <= 2 && fmt.count('M') >= 1 && fmt.count('M') <= 2 &&
                   fmt.count('y') == 4;
    // A letter other than d, M or y, such as one in quoted text, rejects the picture, and the
    // default "dd/MM/yyyy" stays.
    for (const QChar ch : fmt)
        if (ch.isLetter() && ch != 'd' && ch != 'M' && ch != 'y') simples = false;
    if (simples) c.dataCurta = fmt;
    c.sepDecimal = c.sepDecimalMoeda = local.decimalPoint();
    c.sepMilhar = c.sepMilharMoeda = local.groupSeparator();
    const QString moeda = local.currencySymbol();
    if (!moeda.isEmpty()) c.simbMoeda = moeda;
    return c;
}

ConfigRegional RegionalSistema() { return RegionalDe(QLocale::system()); }

QString GetLocaleTxt(int32_t item) {
    const QString* v = Item(g_regional, item);
    if (!v) return QString();
    // Cut at the first Chr(0), as the original's buffer was.
    const qsizetype z = v->indexOf(QChar(0));
    return z < 0 ? *v : v->left(z);
}

bool SetLocaleTxt(int32_t item, const QString& valor) {
    QString* v = Item(g_regional, item);
    if (!v || !g_regional.aceitaMudanca) return false;
    *v = valor;
    return true;
}

void VerifConfigRegional() {
    SepDecimal = GetLocaleTxt(LOCALE_SDECIMAL);
    SepMilhar = GetLocaleTxt(LOCALE_STHOUSAND);
    bool errado = false;
    if (SepMilhar == SepDecimal) {
        // A shared "." makes the grouping sign ","; any other shared sign makes it ".".
        const QString novo = SepDecimal == "." ? QStringLiteral(",") : QStringLiteral(".");
        SetLocaleTxt(LOCALE_STHOUSAND, novo);
        // Read back because the settings may have refused the change.
        SepMilhar = GetLocaleTxt(LOCALE_STHOUSAND);
        if (SepMilhar == SepDecimal) {
            // Numbers could not be read with equal signs: the program keeps its own.
            SepMilhar = novo;
            errado = true;
        }
    }
    SimbMoeda = RTrimBr(GetLocaleTxt(LOCALE_SCURRENCY));

    auto moedaDifere = [] {
        return GetLocaleTxt(LOCALE_SMONDECIMALSEP) != SepDecimal ||
               GetLocaleTxt(LOCALE_SMONTHOUSANDSEP) != SepMilhar;
    };
    if (moedaDifere()) {
        SetLocaleTxt(LOCALE_SMONDECIMALSEP, SepDecimal);
        SetLocaleTxt(LOCALE_SMONTHOUSANDSEP, SepMilhar);
        // Compared again after the two changes: a refusal shows up here as signs that still
        // differ.
        if (moedaDifere()) errado = true;
    }
    if (!errado) return;
    MsgLin[1] = TradTxtMod("O Símbolo Decimal do formato de Número deve ser");
    MsgLin[2] = TradTxtMod("igual ao Símbolo Decimal do formato de Moeda.");
    MsgLin[3] = TradTxtMod("A mesma regra vale para o Símbolo de Agrupamento de Dígitos.");
    MsgLin[4] = TradTxtMod("Antes de rodar o ", NomeProduto, " acesse o Painel de Controle");
    MsgLin[5] = TradTxtMod("em seguida acesse Configurações Regionais e retifique.");
    Msg("3", 5, "OK", 0);
}

}  // namespace lumeno
