#pragma once
// Zip archives of exchange packages, over libzip: a folder's files packed flat into one
// archive, and an archive checked whole before any member is unpacked flat into a folder.
// An archive from outside is hostile until every member is checked: a name that could
// leave the target folder, a link, too many members, sizes past the limits or the free
// space, a member that inflates past its declared size and two names equal ignoring case
// refuse the whole archive; nothing is left in the target then.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace lumeno {

enum class ZipMotivo {
    Nenhum,
    Corrompido,        // cannot be opened or read as a zip archive
    ForaDaPasta,       // absolute, drive letter, "..", control characters
    Link,              // a symbolic link
    NaoComum,          // a device, pipe or other special entry
    MembrosDemais,     // more members than the limit
    GrandeDemais,      // a member or the total past the size limits
    SemEspaco,         // more than the free space of the target
    TamanhoFalso,      // inflates past its declared size
    NomeRepetido,      // equal to another member's name ignoring case
    Gravacao,          // the target could not be written
};

struct ZipResultado {
    bool ok = false;
    ZipMotivo motivo = ZipMotivo::Nenhum;
    QString membro;   // the member at fault (as stored in the archive)
    int32_t qtd = 0;  // members unpacked or packed
};

// Limits of an archive to be unpacked; tests make them small.
struct ZipLimites {
    int32_t maxMembros = 1000;
    int64_t maxMembro = 512LL * 1024 * 1024;     // bytes of one member
    int64_t maxTotal = 2LL * 1024 * 1024 * 1024;  // bytes of all members
};
ZipLimites& LimitesZip();
// Free bytes of the target folder (EspacoLivre unless a test sets its own; empty resets).
void SetEspacoLivreZip(std::function<double(const QString&)> fn);

// Packs every regular file of pasta (not its subfolders, no links) into arquivo, names
// without folders. The archive is written beside and renamed over.
ZipResultado ZipCriarDePasta(const QString& pasta, const QString& arquivo);

// Checks every member of arquivo, then unpacks them into pasta under their names without
// folders (folder entries are passed over). On any refusal or failure every file written
// by the call is removed again.
ZipResultado ZipExtrairPlano(const QString& arquivo, const QString& pasta);

// The member names of an archive, as stored (for tests and checks); empty on failure.
QStringList ZipNomes(const QString& arquivo);

}  // namespace lumeno
