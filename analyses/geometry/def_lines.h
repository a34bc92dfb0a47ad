#pragma once
// Line store of the definition files that come with the program (analysis definitions,
// record definitions): each line is an Integer length and that many scrambled bytes.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "base/file_access.h"

namespace lumeno {

// The text LerLinhaDef answers at the end of the file: the one character 26.
inline const QString FimDef = QString(QChar(26));

// The key of character i (from 1): never 0, so no scrambled byte equals its plain byte.
uint8_t ChaveDef(int pos);

// Sequential reader over the bytes of one definition file.
class LeitorDef {
public:
    explicit LeitorDef(QByteArray bytes) : dados_(std::move(bytes)) {}
    // One line; FimDef at the end, at a negative length or a length running past the end.
    QString LerLinhaDef();
    bool Fim() const { return fim_; }

private:
    QByteArray dados_;
    qsizetype pos_ = 0;
    bool fim_ = false;
};

// Columns counted from 1, trailing blanks removed; the way every field of a line is read.
QString ColunaDef(const QString& linha, int de, int tam);

// Reads the landmark block up to its empty line (closed) or the end of the file.
QStringList LerBlocoPontos(LeitorDef& l, bool& fechado);

// Writer of the same format: each line scrambled, then a closing Chr(26) line.
QByteArray GravarLinhasDef(const QStringList& linhas);

// Reads the whole file at path (found whatever the case of its name) through LerArqInteiro. A
// file that is there and could not be read whole is said with its reason (Falhou); a missing
// one (Ausente) is not.
Leitura LerArqDef(const QString& path, QByteArray& bytes);

}  // namespace lumeno
