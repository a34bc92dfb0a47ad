#pragma once
// Windows-1252, the code page of every text the family stores.
#include <QByteArray>
#include <QString>

namespace lumeno {

// One byte to its character; every byte has one (the five unassigned ones map to U+0081 etc.).
QChar Cp1252ToChar(unsigned char b);
// A character to its byte; characters outside the code page become '?'.
unsigned char CharToCp1252(QChar c);

QString FromCp1252(const QByteArray& bytes);
QString FromCp1252(const char* data, qsizetype len);
QByteArray ToCp1252(const QString& text);

}  // namespace lumeno
