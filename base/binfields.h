#pragma once
// Little-endian fields of the family's binary files, and fixed-length CP1252 strings.
// Integer int16, Long int32, Single float32, Double float64, Boolean int16 (-1 true),
// Date float64 (days since 1899-12-30), Currency int64 of ten-thousandths.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>

namespace lumeno {

template <typename T>
inline T GetLE(const char* p) {
    T v;
    std::memcpy(&v, p, sizeof(T));  // the machine is little-endian, as the files are
    return v;
}
template <typename T>
inline void PutLE(char* p, T v) {
    std::memcpy(p, &v, sizeof(T));
}

// Bounds-checked readers over a byte buffer: a field past the end reads as zero.
class ByteReader {
public:
    explicit ByteReader(const QByteArray& b) : buf_(b) {}
    bool has(qsizetype off, qsizetype n) const { return off >= 0 && n >= 0 && off + n <= buf_.size(); }
    int16_t i16(qsizetype off) const { return has(off, 2) ? GetLE<int16_t>(buf_.constData() + off) : 0; }
    uint16_t u16(qsizetype off) const { return has(off, 2) ? GetLE<uint16_t>(buf_.constData() + off) : 0; }
    int32_t i32(qsizetype off) const { return has(off, 4) ? GetLE<int32_t>(buf_.constData() + off) : 0; }
    int64_t i64(qsizetype off) const { return has(off, 8) ? GetLE<int64_t>(buf_.constData() + off) : 0; }
    float f32(qsizetype off) const { return has(off, 4) ? GetLE<float>(buf_.constData() + off) : 0.0f; }
    double f64(qsizetype off) const { return has(off, 8) ? GetLE<double>(buf_.constData() + off) : 0.0; }
    bool boolean(qsizetype off) const { return i16(off) != 0; }
    uint8_t u8(qsizetype off) const { return has(off, 1) ? static_cast<uint8_t>(buf_[off]) : 0; }
    // Fixed-length text as stored, padding kept.
    QString str(qsizetype off, qsizetype len) const;
    const QByteArray& bytes() const { return buf_; }

private:
    const QByteArray& buf_;
};

// Sequential reads from the start of a buffer that never pass its end: a read that would
// fails and leaves the cursor at the end.
class CursorBytes {
public:
    // The longest stored text the readers take; longer ones are read through and cut.
    static constexpr qsizetype kMaxTexto = 999;

    explicit CursorBytes(const QByteArray& b) : b_(b) {}
    bool i16(int16_t& v) { return campo(2) && (v = GetLE<int16_t>(b_.constData() + pos_ - 2), true); }
    bool i32(int32_t& v) { return campo(4) && (v = GetLE<int32_t>(b_.constData() + pos_ - 4), true); }
    bool f32(float& v) { return campo(4) && (v = GetLE<float>(b_.constData() + pos_ - 4), true); }
    bool pular(qsizetype n) { return campo(n); }
    // n bytes of CP1252 text, cut to kMaxTexto characters.
    bool texto(qsizetype n, QString& s);
    // A stored text: Integer length, then the characters; a length past kMaxTexto sets
    // danificado and is read through.
    bool strBin(QString& s, bool& danificado);
    bool noFim() const { return pos_ >= b_.size(); }
    // The offset of the next byte to read.
    qsizetype pos() const { return pos_; }

private:
    bool campo(qsizetype n);
    const QByteArray& b_;
    qsizetype pos_ = 0;
};

// Writers into a buffer that grows as needed (new bytes are zero).
class ByteWriter {
public:
    explicit ByteWriter(QByteArray& b) : buf_(b) {}
    void i16(qsizetype off, int16_t v) { PutLE(at(off, 2), v); }
    void u16(qsizetype off, uint16_t v) { PutLE(at(off, 2), v); }
    void i32(qsizetype off, int32_t v) { PutLE(at(off, 4), v); }
    void i64(qsizetype off, int64_t v) { PutLE(at(off, 8), v); }
    void f32(qsizetype off, float v) { PutLE(at(off, 4), v); }
    void f64(qsizetype off, double v) { PutLE(at(off, 8), v); }
    void boolean(qsizetype off, bool v) { i16(off, v ? -1 : 0); }
    void u8(qsizetype off, uint8_t v) { *at(off, 1) = static_cast<char>(v); }
    // Fixed-length text: CP1252, cut to len, padded with blanks.
    void str(qsizetype off, qsizetype len, const QString& s);
    void raw(qsizetype off, const QByteArray& b) { if (!b.isEmpty()) std::memcpy(at(off, b.size()), b.constData(), b.size()); }

private:
    char* at(qsizetype off, qsizetype n) {
        if (buf_.size() < off + n) buf_.resize(off + n, '\0');
        return buf_.data() + off;
    }
    QByteArray& buf_;
};

// Fixed-length string: CP1252 bytes, cut or padded with blanks to len.
QByteArray FixStr(const QString& s, qsizetype len);

// Currency: int64 of ten-thousandths.
inline int64_t CurrencyToRaw(double v) { return static_cast<int64_t>(v * 10000.0 + (v < 0 ? -0.5 : 0.5)); }
inline double RawToCurrency(int64_t raw) { return static_cast<double>(raw) / 10000.0; }

}  // namespace lumeno
