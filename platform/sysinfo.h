#pragma once
// System information stand-in: what the program asked Windows about the system
// (version, screen colours), answered from Linux and Qt. Tests inject their own.
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

namespace lumeno {

struct InfoSistema {
    QString nomeSO;           // the OS's pretty name ("Debian GNU/Linux 12 (bookworm)")
    QString versaoSO;         // its version ("12")
    QString kernel;           // kernel release ("6.1.0-18-amd64")
    int profundidadeCor = 0;  // bits per pixel of the main screen; 0 when there is none
    QSize tamanhoTela;        // main screen in pixels
};

// The injected information, or the system's.
InfoSistema InfoSistemaAtual();
InfoSistema LerInfoSistema();                              // always the system's
void InjetarInfoSistema(std::optional<InfoSistema> info);  // tests; nullopt goes back to the system

// The original's version table, as a pure function of what Windows reported:
// platform 1 (95 family) "Win", 2 (NT family) "NT"; name and code by major and minor;
// versions outside the table leave name and code (and for another platform, the platform)
// as given. versao = " platform major minor build"; build as given.
void MontVersaoWindows(int32_t idPlataforma, int32_t maior, int32_t menor, int32_t numBuild,
                       QString& nome, QString& plataforma, QString& codigo, int32_t& build,
                       QString& versao);
// On Linux: name = the OS's pretty name, platform "Linux", code = the OS version (never "95"),
// build and version text from the kernel release.
void GetVersaoWindows(QString& nome, QString& plataforma, QString& codigo, int32_t& build,
                      QString& versao);

// Colours the display shows: 2 to the power of its bits per pixel (a screen of unknown
// depth counts as 24 bits).
double NumCores();

}  // namespace lumeno
