#include "register/data/patient_folders.h"

#include <QFileInfo>

#include "base/paths.h"

#include "base/globals.h"

namespace lumeno {
namespace {

// The level as it exists on disk whatever the case of its name (files copied from
// Windows), created when missing.
QString CriarNivel(const QString& pai, const QString& nome) {
    const QString dir = CaminhoReal(pai + nome);
    if (!QFileInfo(dir).isDir()) CriarDirSemErro(dir);
    return dir + "/";
}

}  // namespace

QString StrSlot(int32_t slot) {
    // Format "00000": at least five digits, a sign in front of a negative slot.
    const QString s = QString::number(slot < 0 ? -static_cast<int64_t>(slot) : slot);
    const QString d = s.rightJustified(5, '0');
    return slot < 0 ? "-" + d : d;
}

QString GetDirPac(const QString& base, int32_t slot) {
    QString b = base;
    if (!b.isEmpty() && !b.endsWith('/')) b += '/';
    const QString s = StrSlot(slot);
    const QString d = s.right(2);
    const QString primeiro = CriarNivel(b, "TREE" + d.left(1));
    return CriarNivel(primeiro, "TREE" + d.right(1));
}

QString GetArqPac(int32_t slot, int16_t img, const QString& ext) {
    const int n = ((img % 100) + 100) % 100;
    return GetDirPac(DirDados, slot) + StrSlot(slot) + "-" + QString::number(n).rightJustified(2, '0') + "." + ext;
}

QString GetArqFch() { return QStringLiteral("TZCAD.FCH"); }
QString GetArqFcl(int32_t slot) { return "CAT" + StrSlot(slot) + ".FCL"; }
QString GetArqFaf(int32_t slot) { return "CAT" + StrSlot(slot) + ".FAF"; }

}  // namespace lumeno
