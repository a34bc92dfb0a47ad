/*
 * Swaps a few old font names for Liberation families, and tests a name by looking its substitute
 * up among the families Qt lists.
 */
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace lumeno {

QString FonteUsavel(const QString& nome) {
    const QString n = nome.trimmed().toLower();
    if (n == "courier new" || n == "courier" || n == "fixedsys") return "Liberation Mono";
    if (n == "arial" || n == "ms sans serif" || n == "helvetica" || n == "system") return "Liberation Sans";
    if (n == "times new roman") return "Liberation Serif";
    // Goes back as given, blanks and case included: only the copy compared above is trimmed and
    // lowered.
    return nome;
}

bool FonteExiste(const QString& nome) {
    if (nome.trimmed().isEmpty()) return false;
    const QString fam = FonteUsavel(nome);
    for (const QString& f : QFontDatabase::families())
        if (f.compare(fam, Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace lumeno
