/*
 * Pins the byte layout of stored records: little-endian numbers at given offsets, fixed-width text
 * padded with blanks, and Windows-1252 characters. ByteWriter fills a buffer that ByteReader then
 * reads back, so both sides must agree on the offsets.
 */
#include <gtest/gtest.h>

#include "base/binfields.h"
#include "base/cp1252.h"
#include "base/dates.h"

using namespace lumeno;

namespace {
QByteArray Hex(const char* h) { return QByteArray::fromHex(h); }
}

TEST(StoredFields, LittleEndianFieldsMatchTheWindowsBytes) {
    QByteArray b;
    ByteWriter w(b);
    w.i16(0, -2);
    w.i32(2, -700000);
    w.boolean(6, true);
    w.f32(8, 0.5f);
    // Currency is stored as an integer scaled by 10000: 1.5 becomes 15000, which is 3A98 in
    // hexadecimal.
    w.i64(12, CurrencyToRaw(1.5));
    w.f64(20, 2.0);
    EXPECT_EQ(b.mid(0, 2), Hex("FEFF"));
    EXPECT_EQ(b.mid(2, 4), Hex("A051F5FF"));
    EXPECT_EQ(b.mid(6, 2), Hex("FFFF"));
    EXPECT_EQ(b.mid(8, 4), Hex("0000003F"));
    EXPECT_EQ(b.mid(12, 8), Hex("983A000000000000"));
    EXPECT_EQ(DiaDeData(QDate(1900, 1, 1)), 2);

    ByteReader r(b);
    EXPECT_EQ(r.i16(0), -2);
    EXPECT_EQ(r.i32(2), -700000);
    EXPECT_TRUE(r.boolean(6));
    EXPECT_EQ(r.f32(8), 0.5f);
    EXPECT_DOUBLE_EQ(RawToCurrency(r.i64(12)), 1.5);
    EXPECT_EQ(r.i32(1000), 0) << "a field past the end reads as zero";
}

TEST(StoredFields, FixedStringsAreCp1252PaddedWithBlanks) {
    EXPECT_EQ(FixStr(QString::fromUtf8("ação"), 6), Hex("61E7E36F2020"));
    EXPECT_EQ(FixStr("abcdef", 3), QByteArray("abc"));
    QByteArray b(4, 'x');
    // Offset 1 and width 2 overwrite "xx" with "q" and a blank, leaving the bytes on both sides
    // alone.
    ByteWriter(b).str(1, 2, "q");
    EXPECT_EQ(b, QByteArray("xq x"));
}

TEST(Cp1252, EveryByteRoundTripsAndForeignCharactersBecomeQuestionMarks) {
    QByteArray all;
    for (int i = 0; i < 256; ++i) all.append(static_cast<char>(i));
    EXPECT_EQ(ToCp1252(FromCp1252(all)), all);
    EXPECT_EQ(FromCp1252(Hex("80")), QString(QChar(0x20AC)));
    EXPECT_EQ(FromCp1252(Hex("91")), QString(QChar(0x2018)));
    EXPECT_EQ(ToCp1252(QString::fromUtf8("a\u4e2db")), QByteArray("a?b"));
    // This character takes two UTF-16 units but must give one question mark.
    EXPECT_EQ(ToCp1252(QString::fromUtf8("x\U0001F600y")), QByteArray("x?y"));
}
