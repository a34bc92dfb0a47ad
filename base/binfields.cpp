/*
 * Converts fixed-length and length-prefixed text between CP1252 bytes and QString. Cursor reads go
 * through campo, which moves pos_ first, so each reader then takes its bytes from behind the new
 * position.
 */
#include "base/binfields.h"

#include "base/cp1252.h"

#include <algorithm>

namespace lumeno {

QString ByteReader::str(qsizetype off, qsizetype len) const {
    if (off < 0 || len <= 0 || off >= buf_.size()) return QString();
    const qsizetype n = std::min(len, buf_.size() - off);
    return FromCp1252(buf_.constData() + off, n);
}

bool CursorBytes::campo(qsizetype n) {
    if (n < 0 || pos_ + n > b_.size()) {
        pos_ = b_.size();
        return false;
    }
    pos_ += n;
    return true;
}

bool CursorBytes::texto(qsizetype n, QString& s) {
    if (!campo(n)) return false;
    // With n = 1200 the text gets the field's first 999 bytes, while the cursor has already moved
    // on by all 1200.
    s = FromCp1252(b_.constData() + pos_ - n, std::min(n, kMaxTexto));
    return true;
}

bool CursorBytes::strBin(QString& s, bool& danificado) {
    int16_t n = 0;
    if (!i16(n) || n < 0) return false;
    if (n > kMaxTexto) danificado = true;
    return texto(n, s);
}

void ByteWriter::str(qsizetype off, qsizetype len, const QString& s) { raw(off, FixStr(s, len)); }

QByteArray FixStr(const QString& s, qsizetype len) {
    QByteArray b = ToCp1252(s.left(len));
    if (b.size() < len) b.append(QByteArray(len - b.size(), ' '));
    return b;
}

}  // namespace lumeno
