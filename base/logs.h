#pragma once
// The trace log (TRACE.TXT in the program folder, written only in trace mode) and the
// activity log (DD<mm><yy>.TMP in the data folder, on while DD0000.TMP holds data).
#include <QString>

namespace lumeno {

// One trace line, indented by a rough call depth: 2 more at each change of procedure
// name (the text up to its first ")"), 4 less after a step containing "99". The text
// also goes to the clipboard. The empty text deletes TRACE.TXT. Nothing outside trace mode.
void GrvTrace(const QString& texto);
// Tests: back to depth 0 with no previous procedure.
void ReiniciarTrace();

// One 80-byte activity-log line (when DD0000.TMP is there and not empty), and the in-use
// marker EMUSO.TMP in the program folder: created by "Entrando no " + NomeProduto, deleted
// by "Saindo do " + NomeProduto. False when the month's file stayed held by others through
// every retry, or could not be written.
bool GrvLogAtividade(const QString& origem, const QString& evento);

// The 80-byte line for the given moment (date, time, terminal-user, source, event, CR LF).
QByteArray MontarLinhaLog(const QString& origem, const QString& evento);

}  // namespace lumeno
