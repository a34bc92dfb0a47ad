// Test helper: another workstation in a separate process. Reads one command per line on
// stdin and answers one line on stdout:
//   open <modo|-> <lenReg> <path>   -> "ok <nr>" | "fail <err>"   ("-" is the empty code)
//   shared <lenReg> <path>           -> "ok <nr>" | "fail <err>"
//   lock <nr> <reg>                  -> "ok" | "fail <err>"
//   unlock <nr> <reg>                -> "ok"
//   close <nr>                       -> "ok"
//   get <nr> <pos> <n>               -> "ok <hex>" | "fail <err>"  (pos as the I/O routines take it)
//   put <nr> <pos> <hex>             -> "ok" | "fail <err>"
//   log <dirDados> <n> <user>        -> "ok" | "fail <err>"   (n activity-log lines)
//   pace <ms>                        -> "ok"   (retry pacing, as tests set it)
//   pid                              -> "ok <pid>"
//   quit                             -> "ok", then exits
#include <QCoreApplication>
#include <QTextStream>

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "base/file_access.h"
#include "base/globals.h"
#include "base/logs.h"
#include "base/retry.h"

using namespace lumeno;

namespace {
QString Resto(const QStringList& p, int de) { return p.mid(de).join(' '); }

QString Executar(const QString& linha, bool& sair) {
    const QStringList p = linha.split(' ', Qt::SkipEmptyParts);
    if (p.isEmpty()) return "fail 5";
    const QString cmd = p[0];
    if (cmd == "open" && p.size() >= 4) {
        const QString modo = p[1] == "-" ? QString() : p[1];
        bool ok = false;
        int16_t nr = 0;
        AbrirArq(ok, Resto(p, 3), nr, modo, p[2].toInt(), false);
        return ok ? QString("ok %1").arg(nr) : QString("fail %1").arg(Err().Number);
    }
    if (cmd == "shared" && p.size() >= 3) {
        int16_t nr = 0;
        return AbrirArqShared(Resto(p, 2), nr, p[1].toInt()) ? QString("ok %1").arg(nr)
                                                              : QString("fail %1").arg(Err().Number);
    }
    if (cmd == "lock" && p.size() == 3) {
        bool ok = false;
        TravarReg(static_cast<int16_t>(p[1].toInt()), p[2].toLongLong(), ok, false);
        return ok ? QString("ok") : QString("fail %1").arg(Err().Number);
    }
    if (cmd == "unlock" && p.size() == 3) {
        DestravarReg(static_cast<int16_t>(p[1].toInt()), p[2].toLongLong(), true);
        return "ok";
    }
    if (cmd == "get" && p.size() == 4) {
        Err().Clear();
        const QByteArray b = GetBytes(static_cast<int16_t>(p[1].toInt()), p[2].toLongLong(), p[3].toInt());
        return Err().Number ? QString("fail %1").arg(Err().Number) : "ok " + QString::fromLatin1(b.toHex());
    }
    if (cmd == "put" && p.size() == 4) {
        return PutBytes(static_cast<int16_t>(p[1].toInt()), p[2].toLongLong(), QByteArray::fromHex(p[3].toLatin1()))
                   ? QString("ok")
                   : QString("fail %1").arg(Err().Number);
    }
    if (cmd == "close" && p.size() == 2) {
        FecharArq(static_cast<int16_t>(p[1].toInt()));
        return "ok";
    }
    if (cmd == "log" && p.size() >= 4) {
        DirDados = p[1];
        if (!DirDados.endsWith('/')) DirDados += '/';
        LetraTerminal = "A";
        NomeUsuario = Resto(p, 3);
        const int n = p[2].toInt();
        for (int i = 0; i < n; ++i)
            if (!GrvLogAtividade("Helper", QString("Linha %1").arg(i + 1))) return QString("fail %1").arg(Err().Number);
        return "ok";
    }
    if (cmd == "pace" && p.size() == 2) {
        SetPassoRetry(p[1].toInt());
        return "ok";
    }
    if (cmd == "pid") return QString("ok %1").arg(::getpid());
    if (cmd == "quit") {
        sair = true;
        return "ok";
    }
    return "fail 5";
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::string linha;
    bool sair = false;
    while (!sair && std::getline(std::cin, linha)) {
        const QString r = Executar(QString::fromStdString(linha).trimmed(), sair);
        std::fputs((r + "\n").toUtf8().constData(), stdout);
        std::fflush(stdout);
    }
    FecharTodosArqs();
    return 0;
}
