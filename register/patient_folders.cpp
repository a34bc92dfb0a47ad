#include "register/patient_folders.h"

#include <QDir>
#include <QFileInfo>

#include "shell/globals.h"

namespace lumeno {
namespace {

// The sub-folder name as it exists on disk (files copied from Windows may differ in
// case); the exact name wins; missing -> name as given.
QString AcharSubdir(const QString& pai, const QString& nome) {
    QDir d(pai);
    if (QFileInfo(pai + nome).isDir()) return nome;
    const QStringList subs = d.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& s : subs)
        if (s.compare(nome, Qt::CaseInsensitive) == 0) return s;
    return nome;
}

QString CriarNivel(const QString& pai, const QString& nome) {
    const QString real = AcharSubdir(pai, nome);
    const QString dir = pai + real;
    if (!QFileInfo(dir).isDir()) QDir().mkdir(dir);  // errors ignored, as the family does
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
