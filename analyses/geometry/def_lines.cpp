/*
 * Reads and writes text stored as length-prefixed scrambled lines. The reader walks a byte buffer,
 * undoes the key of each position and converts the text from code page 1252; the writer does the
 * reverse and adds the closing line that ends the reading.
 */
#include "analyses/geometry/def_lines.h"

#include "base/binfields.h"
#include "base/cp1252.h"
#include "base/text.h"

namespace lumeno {

uint8_t ChaveDef(int pos) {
    // A small affine sequence of the position, kept in 1..255.
    return static_cast<uint8_t>(((pos * 73 + 41) % 255) + 1);
}

QString LeitorDef::LerLinhaDef() {
    // Once the end is flagged, every later call answers FimDef without moving on.
    if (fim_ || pos_ + 2 > dados_.size()) {
        fim_ = true;
        return FimDef;
    }
    const int16_t n = GetLE<int16_t>(dados_.constData() + pos_);
    pos_ += 2;
    if (n < 0 || pos_ + n > dados_.size()) {
        fim_ = true;
        return FimDef;
    }
    QByteArray b = dados_.mid(pos_, n);
    pos_ += n;
    // XOR undoes itself, so reader and writer share one key sequence, which restarts at position 1
    // on each line. Changing ChaveDef would make existing files unreadable.
    for (int i = 0; i < n; ++i) b[i] = static_cast<char>(static_cast<uint8_t>(b[i]) ^ ChaveDef(i + 1));
    QString linha = FromCp1252(b);
    if (linha == FimDef) fim_ = true;  // nothing after a Chr(26) line is read
    return linha;
}

QString ColunaDef(const QString& linha, int de, int tam) {
    if (de < 1 || de > linha.size()) return QString();
    return RTrimBr(linha.mid(de - 1, tam));
}

QStringList LerBlocoPontos(LeitorDef& l, bool& fechado) {
    QStringList linhas;
    fechado = false;
    for (;;) {
        // Trimmed before the test, so a line of blanks closes the block just as an empty one does.
        const QString linha = RTrimBr(l.LerLinhaDef());
        if (linha == FimDef) break;
        if (linha.isEmpty()) {
            fechado = true;
            break;
        }
        linhas << linha;
    }
    return linhas;
}

QByteArray GravarLinhasDef(const QStringList& linhas) {
    QByteArray out;
    auto grava = [&out](const QString& linha) {
        QByteArray b = ToCp1252(linha);
        for (int i = 0; i < b.size(); ++i) b[i] = static_cast<char>(static_cast<uint8_t>(b[i]) ^ ChaveDef(i + 1));
        char n[2];
        PutLE<int16_t>(n, static_cast<int16_t>(b.size()));
        out.append(n, 2);
        out.append(b);
    };
    for (const QString& l : linhas) grava(l);
    grava(FimDef);
    return out;
}

Leitura LerArqDef(const QString& path, QByteArray& bytes) {
    const Leitura l = LerArqInteiro(path, bytes);
    if (l == Leitura::Falhou) MsgErroArq(path);
    return l;
}

}  // namespace lumeno
