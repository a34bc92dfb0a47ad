#pragma once
// Checks of the workstation while the main window loads (fonts, date format, year, system
// version: each ends the run when it fails) and the warnings and reminders of its first
// activation.
#include <QString>
#include <cstdint>
#include <functional>

namespace lumeno {

// False after the message and the exit procedure.
bool VerifFonte(const QString& nome);
bool VerifFmtData();
bool VerifAnoSistema();
bool VerifVersaoWindows();

void VerifAno4Dig();
// Free space of the folder's file system against megabytes x 1,000,000.
void VerifEspacoDisco(const QString& pasta, int32_t megabytes);
void VerifLogotipo();
// An abnormal end of the last run (EMUSO.TMP present) opens the checkup with reason 1.
void VerifInicio();
// True when the backup reminder was answered "OK".
bool VerifBackup();

struct Intervalo {
    int16_t dias = 1;
    int32_t ultimo = 0;
    int16_t v3 = 0;
    int16_t v4 = 0;
    int16_t flag = -1;
};
// INTERVAL.DAT, or the values of a missing file (today as the last backup). One that could not
// be read is said and gives an interval below 0: no reminder.
Intervalo LerIntervalo();

// The backup reminder's lines and picture for days since the last one; false when no
// reminder is due.
bool MontarMsgBackup(int32_t dias, int16_t intervalo, QString& fig);

// Tests: whether a font is usable (default: FonteExiste, platform/fonts.h).
void SetFonteExisteFn(std::function<bool(const QString&)> fn);
// Tests: the free bytes of a folder (default: the file layer's EspacoLivre).
void SetEspacoLivreFn(std::function<double(const QString&)> fn);

}  // namespace lumeno
