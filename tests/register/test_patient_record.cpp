/*
 * Builds patient records in memory, writes them to their 1024 bytes and reads them back, then
 * checks the values derived from a record: field codes, surnames, due dates and birthdays.
 * RegCad::grv and RegCad::ler are the two directions of one layout, so the tests compare bytes at
 * fixed offsets and also expect a round trip to change nothing. The field-code test depends on
 * shared state (the clock, FmtData and FchCnf), which must be set before GetCpoCad is called.
 */
#include <gtest/gtest.h>

#include "base/binfields.h"
#include "base/clock.h"
#include "base/cp1252.h"
#include "base/dates.h"
#include "base/fchcnf.h"
#include "base/globals.h"
#include "base/text.h"
#include "register/data/patient_dates.h"
#include "register/data/patient_record.h"

using namespace lumeno;

namespace {
int32_t Dia(int d, int m, int a) { return DiaDeData(QDate(a, m, d)); }

// A record of recognisable bytes: every byte i holds a value from i.
QByteArray Padrao() {
    QByteArray b(kTamRegCad, '\0');
    // The step of 7 shares no factor with 26, so neighbouring bytes differ (A, H, O, V, C) and the
    // pattern repeats only after 26 bytes. No byte is blank or zero, so a field that is padded or
    // cleared by mistake shows up.
    for (int i = 0; i < kTamRegCad; ++i) b[i] = static_cast<char>('A' + (i * 7) % 26);
    return b;
}
}  // namespace

TEST(PatientRecord, FieldsLieAtTheirOffsets) {
    RegCad r;
    r.NrCd = 42;
    r.NomC = U("CONCEIÇÃO");
    r.Sobr = "SILVA";
    // Four different bytes, so a swapped byte order or an offset wrong by one cannot pass.
    r.DatN = 0x01020304;
    r.Sexo = 2;
    r.ECiv = 3;
    // The marker appears twice and one arg fills both, giving "11", "22" up to "88".
    for (int i = 0; i < 8; ++i) r.Stt[i] = QString("%1%1").arg(i + 1);
    r.Dat1 = 11; r.DatC = 12; r.DatR = 13; r.DatZ = 14; r.DatU = 15;
    for (int i = 0; i < 8; ++i) r.Lemb[i] = {100 + i, static_cast<uint8_t>(i + 1)};
    r.User = "OPERADOR";
    r.Emal = "a@b";
    r.Empr = "EMPRESA";
    const QByteArray b = r.grv();
    ASSERT_EQ(b.size(), 1024);
    // Copied with memcpy because offsets such as 77 are not aligned for a 32-bit read.
    auto i32 = [&](int off) { int32_t v; memcpy(&v, b.constData() + off, 4); return v; };
    EXPECT_EQ(i32(0), 42);
    EXPECT_EQ(b.mid(4, 38), FixStr(U("CONCEIÇÃO"), 38));
    EXPECT_EQ(static_cast<uint8_t>(b[4 + 6]), 0xC7) << "Ç stays CP1252";
    EXPECT_EQ(b.mid(42, 20), QByteArray("SILVA").leftJustified(20, ' '));
    EXPECT_EQ(i32(77), 0x01020304);
    EXPECT_EQ(b[81], 2);
    EXPECT_EQ(b[82], 3);
    EXPECT_EQ(b.mid(510, 16), QByteArray("1122334455667788"));
    EXPECT_EQ(i32(551), 11); EXPECT_EQ(i32(555), 12); EXPECT_EQ(i32(559), 13);
    EXPECT_EQ(i32(563), 14); EXPECT_EQ(i32(567), 15);
    // Each entry takes 5 bytes, a Long and then one byte. The last starts at 801 and ends at 805,
    // just before User at 806.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(i32(766 + 5 * i), 100 + i);
        EXPECT_EQ(b[770 + 5 * i], i + 1);
    }
    EXPECT_EQ(b.mid(806, 8), QByteArray("OPERADOR"));
    EXPECT_EQ(b.mid(814, 3), QByteArray("a@b"));
    EXPECT_EQ(b.mid(898, 15), QByteArray("EMPRESA        "));
    EXPECT_EQ(RegCad::ler(b).grv(), b);
}

TEST(PatientRecord, ReadModifyWriteKeepsEveryOtherByte) {
    const QByteArray orig = Padrao();
    RegCad r = RegCad::ler(orig);
    r.Empr = "NOVA";
    r.DatU = 7;
    const QByteArray b = r.grv();
    for (int i = 0; i < kTamRegCad; ++i) {
        const bool empr = i >= 898 && i < 913, datu = i >= 567 && i < 571;
        // The 15 bytes of Empr and the 4 of DatU are exempt, padding included; a difference
        // anywhere else means the write disturbed bytes it does not own.
        if (!empr && !datu) ASSERT_EQ(b[i], orig[i]) << "byte " << i;
    }
    EXPECT_EQ(b.mid(913), orig.mid(913));
    EXPECT_EQ(RegCad::ler(orig).grv(), orig);
    // Record 1: the count is its first Long.
    QByteArray reg1 = Padrao();
    const int32_t n = 123;
    // The other bytes keep the letter pattern, so the count can only come from the first four.
    memcpy(reg1.data(), &n, 4);
    EXPECT_EQ(LerTotalCad(reg1), 123);
}

TEST(PatientRecord, GetCpoCadCodes) {
    // Ages depend on today, so the clock is fixed. From 5 March 1990 to 1 June 2024 is 34 years, 2
    // months and 27 days, which the table expects as 34 years and 3 months.
    FixarRelogio(QDateTime(QDate(2024, 6, 1), QTime(10, 0)));
    FmtData = "dd/mm/yyyy";
    RegCad r;
    r.NrCd = 42;
    r.NomC = "ANA MARIA";
    r.DatN = Dia(5, 3, 1990);
    r.Sexo = 2;
    r.Lemb[0] = {Dia(15, 1, 2024), 3};
    // A period without a date gives no due date: PModV must be empty although the 6 is set.
    r.Lemb[1] = {DataNula, 6};
    struct Caso { const char* cod; const char* esperado; };
    const Caso casos[] = {{"PNrCd", "42"},    {"P1Nom", "ANA"},        {"PSexo", "F"},    {"Po//a", "a"},
                          {"P///a", "a"},     {"PFotD", "15/01/2024"}, {"PFotP", "3"},    {"PFotV", "15/04/2024"},
                          {"PModV", ""},      {"PAniv", "05.03"},      {"PDatN", "05/03/1990"}, {"PIdaA", "34a3m"},
                          {"PIdaE", "34 Anos 3 Meses"}, {"PXxxx", ""}, {"pnrcd", ""},     {"PECiv", ""},
                          {"PTmpT", ""}};
    // An unknown code gives empty text, and codes are case-sensitive: "pnrcd" finds nothing where
    // "PNrCd" gives 42.
    for (const Caso& c : casos) EXPECT_EQ(GetCpoCad(r, c.cod), U(c.esperado)) << c.cod;

    r.Sexo = 1;
    EXPECT_EQ(GetCpoCad(r, "PSexo"), "M");
    EXPECT_EQ(GetCpoCad(r, "Po//a"), "o");
    EXPECT_EQ(GetCpoCad(r, "P///a"), "");
    r.Sexo = 0;
    EXPECT_EQ(GetCpoCad(r, "PSexo"), "");
    // With no sex recorded the ending is still "a", while PSexo stays empty.
    EXPECT_EQ(GetCpoCad(r, "Po//a"), "a");
    r.ECiv = 2;
    EXPECT_EQ(GetCpoCad(r, "PECiv"), "C");
    r.ECiv = 40;
    EXPECT_EQ(GetCpoCad(r, "PECiv"), "");
    r.NomC = "JOAO";
    EXPECT_EQ(GetCpoCad(r, "P1Nom"), "JOAO");

    // Status fields: the option text of the record definition.
    FchCnf.Status[2].QtdOpcoes = 2;
    FchCnf.Status[2].CodOpcao[1] = "AB";
    FchCnf.Status[2].TxtOpcao[1] = "Aberto";
    // The stored option code carries a trailing blank, yet the record's "F" must match it.
    FchCnf.Status[2].CodOpcao[2] = "F ";
    FchCnf.Status[2].TxtOpcao[2] = "Fechado";
    // The record's array counts from 0 and the definition's from 1: Stt[1], Status[2] and PStt2
    // are the same field.
    r.Stt[1] = "F";
    EXPECT_EQ(GetCpoCad(r, "PStt2"), "Fechado");
    r.Stt[1] = "AB";
    EXPECT_EQ(GetCpoCad(r, "PStt2"), "Aberto");
    r.Stt[1] = "ab";
    EXPECT_EQ(GetCpoCad(r, "PStt2"), "") << "exact comparison";
    EXPECT_EQ(GetCpoCad(r, "PStt3"), "");
    FchCnf = FchCnfT{};

    // Without a positive number every code of the table gives empty text, even though the name and
    // dates are still filled in.
    for (int32_t nr : {0, -5}) {
        r.NrCd = nr;
        for (const Caso& c : casos) EXPECT_EQ(GetCpoCad(r, c.cod), "") << nr << " " << c.cod;
    }
    LiberarRelogio();
}

TEST(PatientRecord, SurnameRule) {
    struct Caso { const char* nome; const char* sobrenome; };
    // The surname is the last word, but Neto, Filho, Jr. and Júnior, in any case, take the word
    // before them along. Repeated blanks shrink to one, and a suffix standing alone is returned as
    // it is.
    const Caso casos[] = {{"JOSE DA SILVA", "SILVA"},        {"Joao Souza Neto", "Souza Neto"},
                          {"Pedro Alves Jr.", "Alves Jr."},  {"", ""},
                          {"ANA", "ANA"},                    {"Luiz Costa filho", "Costa filho"},
                          {"Rui Lima JÚNIOR", "Lima JÚNIOR"}, {"Rui  Lima   NETO  ", "Lima NETO"},
                          {"NETO", "NETO"}};
    for (const Caso& c : casos) EXPECT_EQ(GetSobrenome(U(c.nome)), U(c.sobrenome)) << c.nome;
}

TEST(PatientDates, DueDateAndBirthday) {
    EXPECT_EQ(CalcVencimento(Dia(15, 1, 2024), 3), Dia(15, 4, 2024));
    // February has no 31st, so the date falls back to the month's last day.
    EXPECT_EQ(CalcVencimento(Dia(31, 1, 2024), 1), Dia(29, 2, 2024));
    EXPECT_EQ(CalcVencimento(Dia(15, 1, 2024), 0), Dia(15, 1, 2024));
    // 255 is the largest period its byte can hold: 21 years and 3 months, from January 2024 to
    // April 2045.
    EXPECT_EQ(CalcVencimento(Dia(15, 1, 2024), 255), Dia(15, 4, 2045));
    EXPECT_EQ(CalcVencimento(DataNula, 3), DataNula);
    EXPECT_EQ(GetDiaMes(Dia(5, 3, 1990)), "05.03");
    EXPECT_EQ(GetDiaMes(Dia(31, 12, 2000)), "31.12");
    EXPECT_EQ(GetDiaMes(DataNula), "");
}
