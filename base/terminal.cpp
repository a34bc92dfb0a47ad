/*
 * Keeps the one-letter terminal code usable as a record number and lets terminal A put up or take
 * away a marker file in the data folder.
 */
#include "base/terminal.h"

#include "base/file_access.h"
#include "base/globals.h"

namespace lumeno {

void AjustarLetraTerminal() {
    if (LetraTerminal.isEmpty() || LetraTerminal < QStringLiteral("A")) LetraTerminal = QStringLiteral("A");
}

int32_t RegTerminal() { return LetraTerminal.isEmpty() ? 65 : LetraTerminal[0].unicode(); }

bool MarcarManutencao(bool flag) {
    const QString path = DirDados + "EM-MANUT.TMP";
    if (LetraTerminal != "A") return true;
    if (!flag) {
        ApagarArq(path);
        return true;
    }
    // Not retried: the caller goes on with or without the marker.
    bool ok = false;
    int16_t nr = 0;
    AbrirArqOutput(ok, path, nr, false);
    if (!ok) return false;
    const bool grv = GrvLinha(nr, QString());
    // FecharArq stands first so that the file is closed even when the line was not written.
    return FecharArq(nr) && grv;
}

}  // namespace lumeno
