#pragma once
// The installed fonts that stand for the original's font names.
#include <QString>

namespace lumeno {

// The installed family that stands for a font name of the original ("Courier New" is
// drawn with Liberation Mono, "Arial" with Liberation Sans); the name itself otherwise.
QString FonteUsavel(const QString& nome);
// True when a usable font stands for the name.
bool FonteExiste(const QString& nome);

}  // namespace lumeno
