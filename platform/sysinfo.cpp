/*
 * Answers questions about the system version and colours from an InfoSistema: the injected one
 * while it is set, otherwise a new reading from Qt at each call. GetVersaoWindows and NumCores
 * both take it from InfoSistemaAtual, so one injection governs both. MontVersaoWindows depends on
 * its arguments alone.
 */
#include "platform/sysinfo.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>
#include <cmath>

#include "base/text.h"

namespace lumeno {
namespace {
std::optional<InfoSistema> g_injetado;
}

InfoSistema LerInfoSistema() {
    InfoSistema i;
    i.nomeSO = QSysInfo::prettyProductName();
    i.versaoSO = QSysInfo::productVersion();
    i.kernel = QSysInfo::kernelVersion();
    // Without a GUI application or a screen, the depth stays 0, which NumCores counts as 24 bits.
    if (qGuiApp) {
        if (const QScreen* s = QGuiApplication::primaryScreen()) {
            i.profundidadeCor = s->depth();
            i.tamanhoTela = s->size();
        }
    }
    return i;
}

InfoSistema InfoSistemaAtual() { return g_injetado ? *g_injetado : LerInfoSistema(); }
void InjetarInfoSistema(std::optional<InfoSistema> info) { g_injetado = std::move(info); }

void MontVersaoWindows(int32_t idPlataforma, int32_t maior, int32_t menor, int32_t numBuild,
                       QString& nome, QString& plataforma, QString& codigo, int32_t& build,
                       QString& versao) {
    auto por = [&](const char* n, const char* c) {
        nome = QString::fromLatin1(n);
        codigo = QString::fromLatin1(c);
    };
    if (idPlataforma == 1) {
        plataforma = "Win";
        // Only the minor number decides here; the major is not looked at.
        if (menor == 0) por("Windows 95", "95");
        else if (menor == 10) por("Windows 98", "98");
        else if (menor == 90) por("Windows Me", "Me");
    } else if (idPlataforma == 2) {
        plataforma = "NT";
        // Majors 3, 4 and 6 match with any minor; only 5 is split by it, so 5.1 is Xp.
        if (maior == 3) por("Windows NT 3.51", "3.51");
        else if (maior == 4) por("Windows NT 4.0", "4.0");
        else if (maior == 5 && menor == 0) por("Windows NT 2000", "2000");
        else if (maior == 5 && menor == 1) por("Windows Xp", "Xp");
        else if (maior == 5 && menor == 2) por("Windows NT Server 2003", "2003");
        else if (maior == 6) por("Windows Vista", "0");
    }
    build = numBuild;
    versao = " " + StrLng(idPlataforma) + " " + StrLng(maior) + " " + StrLng(menor) + " " + StrLng(numBuild);
}

void GetVersaoWindows(QString& nome, QString& plataforma, QString& codigo, int32_t& build,
                      QString& versao) {
    const InfoSistema i = InfoSistemaAtual();
    // From "6.1.0-18-amd64" this takes 6, 1 and 0. A missing part is captured as empty and
    // converts to 0.
    static const QRegularExpression re(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = re.match(i.kernel);
    const int32_t maior = m.captured(1).toInt(), menor = m.captured(2).toInt(), rev = m.captured(3).toInt();
    nome = i.nomeSO.isEmpty() ? QStringLiteral("Linux") : i.nomeSO;
    plataforma = QStringLiteral("Linux");
    codigo = i.versaoSO;
    // An empty, "95" or "unknown" version is replaced by the kernel's major and minor.
    if (codigo.isEmpty() || codigo == "95" || codigo == "unknown")
        codigo = StrLng(maior) + "." + StrLng(menor);
    build = rev;
    versao = " " + plataforma + " " + StrLng(maior) + " " + StrLng(menor) + " " + StrLng(rev);
}

double NumCores() {
    int bits = InfoSistemaAtual().profundidadeCor;
    if (bits <= 0) bits = 24;
    // A double, because 32 bits give 4294967296, more than an int32_t holds.
    return std::pow(2.0, bits);
}

}  // namespace lumeno
