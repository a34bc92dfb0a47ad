#pragma once
// Paths remembered in the program folder: IMAGEDIR.CNF (the image file dialog's last path)
// and IMPEXP.CNF (the folder and package kind of the last export or import).
// "\" read from them becomes "/".
#include <QString>
#include <cstdint>

namespace lumeno {

// Line 1 of IMAGEDIR.CNF; DirProg when the file is missing or empty. A file that is there and
// could not be read whole also gives DirProg, is said with its reason and answers false: the
// caller then never writes it back.
bool LerImageDir(QString& caminho);
// Replaces IMAGEDIR.CNF with the one line; false when it could not be written.
bool GrvImageDir(const QString& caminho);
// Folder from line 1 (with a final "/"), choice from line 2 (0 when the file ends before
// it). A missing file gives DirProg and leaves the choice as it was; so does one that is there
// and could not be read whole, said with its reason: false, and it is not written back.
bool LerImpExpCnf(QString& pasta, int16_t& escolha);
// Replaces IMPEXP.CNF with the folder line and the choice written " 1 " or "-3 ".
bool GrvImpExpCnf(const QString& pasta, int16_t escolha);

// Writes a whole text file under a temporary name beside it and renames it over.
bool GravarArqInteiro(const QString& caminho, const QByteArray& dados);
// An Integer as the family's text files print it: a blank or "-", the digits, a blank.
QString NumeroImpresso(int32_t n);

}  // namespace lumeno
