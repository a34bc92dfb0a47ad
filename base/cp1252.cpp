/*
 * Maps characters to Windows-1252 bytes and back, one byte per character. Only 0x80 to 0x9F need
 * the table kHigh; the other bytes equal their Unicode values. The string functions apply the two
 * single-character ones in a loop.
 */
#include "base/cp1252.h"

#include <array>

namespace lumeno {
namespace {

// 0x80..0x9F; the unassigned bytes keep their C1 control code so that they round-trip.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QChar Cp1252ToChar(unsigned char b) {
    if (b >= 0x80 && b < 0xA0) return QChar(kHigh[b - 0x80]);
    return QChar(char16_t(b));
}

unsigned char CharToCp1252(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<unsigned char>(u);
    // The index found gives the byte: U+20AC is at 0, so 0x80. U+0080 is not in the table and
    // becomes '?'.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u) return static_cast<unsigned char>(0x80 + i);
    return '?';
}

QString FromCp1252(const char* data, qsizetype len) {
    QString out;
    out.resize(len);
    for (qsizetype i = 0; i < len; ++i) out[i] = Cp1252ToChar(static_cast<unsigned char>(data[i]));
    return out;
}

QString FromCp1252(const QByteArray& bytes) { return FromCp1252(bytes.constData(), bytes.size()); }

QByteArray ToCp1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character beyond the 16-bit plane is one '?', not two.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        // After a surrogate pair i is on its low half, which has no table entry and so yields the
        // single '?'.
        out.append(static_cast<char>(CharToCp1252(text[i])));
    }
    return out;
}

}  // namespace lumeno
