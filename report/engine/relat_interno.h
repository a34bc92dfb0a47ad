#pragma once
// Shared inside the report engine's files.
#include <QString>
#include <QStringList>

namespace lumeno {

// A message of the engine: lines already translated, shown by Msg.
void MsgRelat(const QString& fig, const QStringList& linhas, const QString& botoes);
// A write or printer error stops the report: its message once, nothing written after it.
void InterromperRelat(int erro);
// Takes pending device errors; false once the report is stopped.
bool VerificarErros();
// The page configuration without asking the printer (screen reports).
void LerCnfPaginaSemImpressora();
// The number at the start of a text, as Val reads it.
double ValPrefixo(const QString& texto);

}  // namespace lumeno
