#pragma once
// What every fuzz target needs once: a program folder and a data folder of its own (removed
// at exit) and messages that open no window and are kept nowhere.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/globals.h"
#include "base/msg.h"

namespace lumeno::fuzz {

inline void Preparar() {
    static QTemporaryDir pasta;
    if (!pasta.isValid()) std::abort();
    DirProg = pasta.path() + "/";
    DirDados = DirProg + "DADOS/";
    QDir().mkpath(DirDados);
    SetMsgJanela([](QString&, int16_t, QString&, int32_t) { Resposta.clear(); });
}

inline QByteArray Bytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The input as a file of the data folder.
inline void GravarDados(const QString& nome, const QByteArray& b) {
    QFile f(DirDados + nome);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(b) != b.size()) std::abort();
}

}  // namespace lumeno::fuzz
