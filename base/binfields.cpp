#include "base/binfields.h"

#include "base/cp1252.h"

namespace lumeno {

QString ByteReader::str(qsizetype off, qsizetype len) const {
    if (off < 0 || len <= 0 || off >= buf_.size()) return QString();
    const qsizetype n = std::min(len, buf_.size() - off);
    return FromCp1252(buf_.constData() + off, n);
}

void ByteWriter::str(qsizetype off, qsizetype len, const QString& s) { raw(off, FixStr(s, len)); }

QByteArray FixStr(const QString& s, qsizetype len) {
    QByteArray b = ToCp1252(s.left(len));
    if (b.size() < len) b.append(QByteArray(len - b.size(), ' '));
    return b;
}

}  // namespace lumeno
