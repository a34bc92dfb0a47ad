/*
 * Checks how dates pass between text, day numbers and the system clock, and how regional settings
 * shape them. Settings installed with SetRegional reach the globals by two routes: MontFmtData
 * derives the date format and its separator, and VerifConfigRegional the number separators and the
 * currency sign. ValData and StrData then follow the date format, which some tests set directly to
 * leave the settings out. The clock is pinned because a date typed without a full year can take
 * the current one. All this state outlives a test, so the fixture saves and restores it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "base/clock.h"
#include "base/clock_setter.h"
#include "base/dates.h"
#include "base/globals.h"
#include "base/msg.h"
#include "base/regional.h"
#include "base/text.h"

using namespace lumeno;

namespace {

// Regional state, clock and message seam of one test, put back afterwards.
class Datas : public ::testing::Test {
protected:
    // 2024 is a leap year, which the tests with 29 February rely on.
    void SetUp() override {
        FixarRelogio(QDateTime(QDate(2024, 6, 1), QTime(12, 0)));
        UsarFmt("dd/mm/yyyy", "/");
    }
    void TearDown() override {
        LiberarRelogio();
        MsgTeste::Limpar();
        InstalarAcertoRelogio(nullptr);
        SetRegional(regional0_);
        FmtData = fmt0_;
        SepData = sep0_;
        SepDecimal = dec0_;
        SepMilhar = mil0_;
        SimbMoeda = moeda0_;
    }
    static void UsarFmt(const QString& fmt, const QString& sep) {
        FmtData = fmt;
        SepData = sep;
    }

private:
    // These initialisers run when the fixture is built, before SetUp changes the format, so they
    // hold the values from before the test.
    ConfigRegional regional0_ = Regional();
    QString fmt0_ = FmtData, sep0_ = SepData, dec0_ = SepDecimal, mil0_ = SepMilhar, moeda0_ = SimbMoeda;
};

int32_t Dia(int a, int m, int d) { return DiaDeData(QDate(a, m, d)); }
}  // namespace

TEST_F(Datas, ReadingDateTextsUnderDayMonthYear) {
    struct Caso {
        const char* txt;
        int32_t dia;
    };
    // Day 37980 is 25 December 2003 and 45361 is 10 March 2024. Two-digit years up to 29 fall in
    // the 2000s and from 30 in the 1900s. A missing year, or one such as 205, 0205 or 0100, gives
    // way to the pinned 2024. Any of the three separators will do, but an empty part, a fourth
    // part, a stray letter or a day the month lacks refuses the whole text.
    const Caso casos[] = {
        {"25/12/2003", 37980},          {"25.12.2003", 37980},          {"25-12-2003", 37980},
        {" 25/12/2003 ", 37980},        {"1/2/1903", 1128},             {"10/03/205", 45361},
        {"10/03", 45361},               {"10.3", 45361},                {"", DataNula},
        {"abc", DataNula},              {"31/02/2000", DataNula},       {"29/02/2000", Dia(2000, 2, 29)},
        {"25/12/03", 37980},            {"15/08/25", Dia(2025, 8, 15)}, {"15/08/29", Dia(2029, 8, 15)},
        {"15/08/30", Dia(1930, 8, 15)}, {"15/08/99", Dia(1999, 8, 15)}, {"15/08/1925", Dia(1925, 8, 15)},
        {"10/03/0205", 45361},          {"32/01/2003", DataNula},       {"10/13/2003", DataNula},
        {"10//2003", DataNula},         {"1/2/3/4", DataNula},          {"10/03/20033", DataNula},
        {"10/0a/2003", DataNula},       {"25/12/2003 x", DataNula},     {"/", DataNula},
        {"31/12/9999", 2958465},        {"01/01/0100", Dia(2024, 1, 1)},          {"12", DataNula},
    };
    for (const Caso& c : casos) EXPECT_EQ(ValData(c.txt), c.dia) << c.txt;
}

TEST_F(Datas, ShortYearsTakeTheDayAndMonthInThisYear) {
    EXPECT_EQ(ValData("29/02/204"), Dia(2024, 2, 29));
    // The current year is now 2025, which has no 29 February, so the text accepted a moment ago is
    // refused.
    FixarRelogio(QDateTime(QDate(2025, 1, 10), QTime(8, 0)));
    EXPECT_EQ(ValData("29/02/204"), DataNula) << "no 29 February this year: refused, not moved to March";
    EXPECT_EQ(ValData("10/03"), Dia(2025, 3, 10));
    EXPECT_EQ(ValData("29/02/205"), DataNula) << "not a date in the year typed either";
}

TEST_F(Datas, ReadingFollowsTheRegionalOrder) {
    UsarFmt("mm/dd/yyyy", "/");
    EXPECT_EQ(ValData("12/25/2003"), 37980);
    EXPECT_EQ(ValData("12-25-2003"), 37980);
    // There is no month 25, and the reader does not try the other order.
    EXPECT_EQ(ValData("25/12/2003"), DataNula);
    EXPECT_EQ(ValData("03/10"), 45361);
    UsarFmt("yyyy-mm-dd", "-");
    EXPECT_EQ(ValData("2003-12-25"), 37980);
    EXPECT_EQ(ValData("2003/12/25"), 37980);
    // Without a year, the year-first format still reads month then day.
    EXPECT_EQ(ValData("03-10"), 45361);
    UsarFmt("dd.mm.yyyy", ".");
    EXPECT_EQ(ValData("25/12/2003"), 37980);
}

TEST_F(Datas, WritingDayNumbers) {
    struct Caso {
        int32_t dia;
        const char* dmy;
        const char* mdy;
        const char* ymd;
    };
    // Day 0 is 30/12/1899 and negative days go back to the year 100. The first and last days
    // written are -657434 and 2900000; one step beyond either gives an empty text, as DataNula
    // does.
    const Caso casos[] = {
        {DataNula, "", "", ""},
        {2900001, "", "", ""},
        {2900000, "05/12/9839", "12/05/9839", "9839-12-05"},
        {1, "31/12/1899", "12/31/1899", "1899-12-31"},
        {2, "01/01/1900", "01/01/1900", "1900-01-01"},
        {35025, "22/11/1995", "11/22/1995", "1995-11-22"},
        {0, "30/12/1899", "12/30/1899", "1899-12-30"},
        {-657434, "01/01/0100", "01/01/0100", "0100-01-01"},
        {-657435, "", "", ""},
    };
    for (const Caso& c : casos) {
        UsarFmt("dd/mm/yyyy", "/");
        EXPECT_EQ(StrData(c.dia), c.dmy) << c.dia;
        UsarFmt("mm/dd/yyyy", "/");
        EXPECT_EQ(StrData(c.dia), c.mdy) << c.dia;
        UsarFmt("yyyy-mm-dd", "-");
        EXPECT_EQ(StrData(c.dia), c.ymd) << c.dia;
    }
    UsarFmt("", "/");
    EXPECT_EQ(StrData(35025), "35025") << "no regional order: the day number";
}

TEST_F(Datas, WrittenDatesReadBackToTheSameDay) {
    // The 1925 day needs its four-digit year: written as 25 it would read back as 2025.
    const int32_t dias[] = {2, 9495, 37980, 45361, 2900000};  // 1900, 1925, 2003, 2024, 9839
    const std::pair<const char*, const char*> fmts[] = {
        {"dd/mm/yyyy", "/"}, {"mm/dd/yyyy", "/"}, {"yyyy-mm-dd", "-"}, {"dd.mm.yyyy", "."}};
    for (const auto& [fmt, sep] : fmts) {
        UsarFmt(fmt, sep);
        for (int32_t d : dias) EXPECT_EQ(ValData(StrData(d)), d) << fmt << " " << d;
    }
}

TEST(DaysOfMonth, LeapYearsAndRollOver) {
    struct Caso {
        int16_t mes, ano, dias;
    };
    // A month outside 1 to 12 rolls into the neighbouring year, whose leap rule then counts: month
    // 14 of 2003 is February 2004 with 29 days, and month -1 of 2004 is November 2003 with 30.
    // Among the century years, 2000 is leap while 1900 and 2100 are not.
    const Caso casos[] = {{2, 2000, 29}, {2, 1900, 28}, {12, 2003, 31}, {13, 2003, 31}, {14, 2003, 29},
                          {4, 2003, 30}, {2, 2004, 29}, {2, 2100, 28}, {0, 2004, 31}, {-1, 2004, 30}};
    for (const Caso& c : casos) EXPECT_EQ(DiasMes(c.mes, c.ano), c.dias) << c.mes << "/" << c.ano;
    // Day 0 is a real date, so it cannot stand for an empty one; DataNula does that.
    EXPECT_TRUE(DataOk(0));
    EXPECT_FALSE(DataOk(DataNula));
    EXPECT_TRUE(DataVazia(DataNula));
}

TEST_F(Datas, FormatFromTheRegionalShortDate) {
    struct Caso {
        const char* curta;
        const char* sep;
        const char* fmt;
    };
    // Single letters and two-digit years are widened, so d/M/yy becomes dd/mm/yyyy. A year in the
    // middle or no year at all gives an empty format, with which StrData writes the bare day
    // number.
    const Caso casos[] = {
        {"dd/MM/yyyy", "/", "dd/mm/yyyy"}, {"M/d/yyyy", "/", "mm/dd/yyyy"},
        {"yyyy-MM-dd", "-", "yyyy-mm-dd"}, {"dd.MM.yy", ".", "dd.mm.yyyy"},
        {"d/M/yy", "/", "dd/mm/yyyy"},     {"yy/MM/dd", "/", "yyyy/mm/dd"},
        {"MM/yyyy/dd", "/", ""},           {"d/M", "/", ""},
    };
    for (const Caso& c : casos) {
        ConfigRegional r;
        r.dataCurta = c.curta;
        SetRegional(r);
        // No row expects the question mark, so a matching separator shows that MontFmtData set it.
        UsarFmt("", "?");
        MontFmtData();
        EXPECT_EQ(SepData, c.sep) << c.curta;
        EXPECT_EQ(FmtData, c.fmt) << c.curta;
    }
    ConfigRegional r;
    r.dataCurta = "yyyyMMdd";
    SetRegional(r);
    UsarFmt("dd/mm/yyyy", "/");
    MontFmtData();
    EXPECT_EQ(FmtData, "dd/mm/yyyy") << "no separator: nothing changes";
    EXPECT_EQ(SepData, "/");
}

// The start takes the system locale's date order, separators and currency; the C locale
// (no regional settings at all) gives pt-BR's, and years are read with four digits.
TEST_F(Datas, RegionalSettingsFromTheSystemLocale) {
    struct Caso {
        QLocale local;
        const char* fmt;  // FmtData after MontFmtData
        const char* dec;
        const char* moeda;
    };
    const Caso casos[] = {
        {QLocale::c(), "dd/mm/yyyy", ",", "R$"},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), "dd/mm/yyyy", ",", "R$"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "mm/dd/yyyy", ".", "$"},
        {QLocale(QLocale::German, QLocale::Germany), "dd.mm.yyyy", ",", "€"},
        {QLocale(QLocale::Swedish, QLocale::Sweden), "yyyy-mm-dd", ",", "kr"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.local.name().toStdString());
        const ConfigRegional r = RegionalDe(c.local);
        EXPECT_EQ(r.dataCurta.count('y'), 4);
        SetRegional(r);
        UsarFmt("", "?");
        MontFmtData();
        EXPECT_EQ(FmtData, c.fmt);
        // The number separators and the currency sign are filled in here, not by MontFmtData, so
        // the checks on them have to follow this call.
        VerifConfigRegional();
        EXPECT_EQ(SepDecimal, c.dec);
        EXPECT_NE(SepMilhar, SepDecimal);
        EXPECT_EQ(SimbMoeda, U(c.moeda));
        EXPECT_EQ(GetLocaleTxt(LOCALE_SMONDECIMALSEP), SepDecimal);
        const int32_t dia = Dia(1925, 8, 15);
        EXPECT_EQ(ValData(StrData(dia)), dia);
    }
    EXPECT_EQ(RegionalDe(QLocale::c()).dataCurta, RegionalPtBr().dataCurta);
}

TEST_F(Datas, TwoDigitRegionalYearKeepsTheCentury) {
    ConfigRegional r;
    r.dataCurta = "dd.MM.yy";
    SetRegional(r);
    // The two-digit year is widened to dd.mm.yyyy here. Otherwise 15.08.25 would be written and
    // read back as 2025.
    MontFmtData();
    const int32_t nasc = Dia(1925, 8, 15);
    EXPECT_EQ(StrData(nasc), "15.08.1925");
    EXPECT_EQ(ValData(StrData(nasc)), nasc);
}

TEST_F(Datas, SettingTheClockThroughTheSetter) {
    auto falso = std::make_shared<AcertoRelogioFalso>();
    InstalarAcertoRelogio(falso);
    // 10.5 / 24 is the part of the day gone at 10:30.
    const double quando = Dia(2004, 2, 1) + 10.5 / 24.0;
    // Starts at a value that is no result code, so the 0 expected below must have been written by
    // the call.
    int16_t r = -9;
    SetDataHora(quando, r);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(falso->data, QDate(2004, 2, 1));
    EXPECT_EQ(falso->hora, QTime(10, 30, 0));

    *falso = AcertoRelogioFalso{};
    // The fake was reset through its pointer, so the installed setter is still this object and
    // needs no second installation.
    falso->recusaData = true;
    SetDataHora(quando, r);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(falso->hora, QTime(10, 30, 0)) << "the time is set after a refused date";

    *falso = AcertoRelogioFalso{};
    // The result is 0 when both are set, 1 when the date is refused and 2 when the time is.
    falso->recusaHora = true;
    SetDataHora(quando, r);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(falso->data, QDate(2004, 2, 1));

    *falso = AcertoRelogioFalso{};
    // The date is turned down before the setter is asked, yet the time, a quarter of a day or
    // 06:00, is still set.
    SetDataHora(Dia(1975, 6, 12) + 0.25, r);
    EXPECT_EQ(r, 1) << "a year before 1980 is refused";
    EXPECT_EQ(falso->pedidosData, 0) << "the setter never sees 2075";
    EXPECT_EQ(falso->hora, QTime(6, 0));

    *falso = AcertoRelogioFalso{};
    SetDataHora(DataNula, r);
    EXPECT_EQ(r, 1);
    SetDataHora(1e12, r);
    EXPECT_EQ(r, 1);
    // The fake is not reset between the two calls, so the zero covers both the empty date and the
    // number far out of range.
    EXPECT_EQ(falso->pedidosData, 0);

    // The 2 shows that a refused time overrides the code of a refused date.
    InstalarAcertoRelogio(nullptr);
    SetDataHora(quando, r);
    EXPECT_EQ(r, 2) << "with no setter both are refused";
}

TEST_F(Datas, DateTimeDoubles) {
    const QDateTime t(QDate(2004, 2, 1), QTime(10, 30));
    // 1 February 2004 is day 38018, and 10:30 is 0.4375, which a double holds exactly, so the way
    // back can be compared for equality.
    EXPECT_DOUBLE_EQ(DataHoraDeQDateTime(t), 38018.4375);
    EXPECT_EQ(QDateTimeDeDataHora(38018.4375), t);
}

TEST_F(Datas, RegionalItemsFromTheProgramsOwnSettings) {
    SetRegional(RegionalPtBr());
    EXPECT_EQ(GetLocaleTxt(LOCALE_SDECIMAL), ",");
    EXPECT_EQ(GetLocaleTxt(LOCALE_STHOUSAND), ".");
    EXPECT_EQ(GetLocaleTxt(LOCALE_SCURRENCY), "R$");
    EXPECT_EQ(GetLocaleTxt(LOCALE_SMONDECIMALSEP), ",");
    EXPECT_EQ(GetLocaleTxt(LOCALE_SMONTHOUSANDSEP), ".");
    EXPECT_EQ(GetLocaleTxt(LOCALE_SSHORTDATE), "dd/MM/yyyy");
    EXPECT_EQ(GetLocaleTxt(LOCALE_STIMEFORMAT), "HH:mm:ss");
    // An unknown item reads as empty and cannot be set.
    EXPECT_EQ(GetLocaleTxt(9999), "");
    EXPECT_FALSE(SetLocaleTxt(9999, "x"));
    ConfigRegional r;
    r.simbMoeda = QString("US$") + QChar(0) + "junk";
    SetRegional(r);
    EXPECT_EQ(GetLocaleTxt(LOCALE_SCURRENCY), "US$") << "cut at the first Chr(0)";
}

TEST_F(Datas, RegionalCheckMakesTheSeparatorsUsable) {
    struct Caso {
        const char *dec, *mil, *decM, *milM;
        const char *sepMil;  // expected grouping sign
    };
    // The number's decimal sign always stands. Its grouping sign stands too unless it equals the
    // decimal one, as in the first two rows, where a comma pair ends with a point for grouping and
    // a point pair with a comma. The currency signs then follow the number's, as in the third row,
    // where they start out swapped.
    const Caso casos[] = {
        {",", ",", ",", ".", "."}, {".", ".", ".", ",", ","}, {",", ".", ".", ",", "."},
        {".", ",", ",", ".", ","}, {",", ".", ",", ".", "."},
    };
    for (const Caso& c : casos) {
        ConfigRegional r;
        r.sepDecimal = c.dec;
        r.sepMilhar = c.mil;
        r.sepDecimalMoeda = c.decM;
        r.sepMilharMoeda = c.milM;
        // The trailing spaces must be gone from SimbMoeda.
        r.simbMoeda = "R$  ";
        SetRegional(r);
        MsgTeste::Limpar();
        MsgTeste::Responder({});
        VerifConfigRegional();
        EXPECT_EQ(SepDecimal, c.dec);
        EXPECT_EQ(SepMilhar, c.sepMil) << c.dec << c.mil;
        EXPECT_EQ(GetLocaleTxt(LOCALE_STHOUSAND), c.sepMil);
        EXPECT_EQ(GetLocaleTxt(LOCALE_SMONDECIMALSEP), c.dec) << "currency signs made equal";
        EXPECT_EQ(GetLocaleTxt(LOCALE_SMONTHOUSANDSEP), c.sepMil);
        EXPECT_EQ(SimbMoeda, "R$");
        EXPECT_TRUE(MsgTeste::Registros().empty()) << "no message when the settings take the change";
    }
}

TEST_F(Datas, RegionalCheckTellsWhenTheSettingsRefuse) {
    // The name appears in the fourth line of the message. The fixture does not restore it, so the
    // test clears it afterwards.
    NomeProduto = "Lumeno";
    ConfigRegional r;
    // Only the currency's decimal sign differs from the number's, and with changes refused the
    // user has to be told.
    r.sepDecimalMoeda = ".";
    r.aceitaMudanca = false;
    SetRegional(r);
    MsgTeste::Responder({"OK"});
    VerifConfigRegional();
    // Stops the test when there is no message, since the next line takes the first one.
    ASSERT_EQ(MsgTeste::Registros().size(), 1u);
    const MsgRegistro& m = MsgTeste::Registros()[0];
    EXPECT_EQ(m.fig, "3");
    EXPECT_EQ(m.botoes, QStringList{"OK"});
    EXPECT_EQ(m.linhas, (QStringList{U("O Símbolo Decimal do formato de Número deve ser"),
                                     U("igual ao Símbolo Decimal do formato de Moeda."),
                                     U("A mesma regra vale para o Símbolo de Agrupamento de Dígitos."),
                                     U("Antes de rodar o Lumeno acesse o Painel de Controle"),
                                     U("em seguida acesse Configurações Regionais e retifique.")}));
    EXPECT_EQ(SepDecimal, ",");
    EXPECT_EQ(SepMilhar, ".");
    NomeProduto.clear();

    // Equal number signs that cannot be changed: the program still reads numbers with its own.
    r = ConfigRegional{};
    r.sepMilhar = ",";
    r.aceitaMudanca = false;
    SetRegional(r);
    MsgTeste::Limpar();
    MsgTeste::Responder({"OK"});
    VerifConfigRegional();
    // The settings keep the comma for both signs, but the program's own grouping sign still
    // becomes a point, and the message is shown once.
    EXPECT_EQ(SepDecimal, ",");
    EXPECT_EQ(SepMilhar, ".");
    EXPECT_EQ(MsgTeste::Registros().size(), 1u);
}
