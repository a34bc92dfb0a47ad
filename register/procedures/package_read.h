#pragma once
// Exchange packages, reading side: a package brought whole into the staging folder, from
// its zip archive (checked member by member first), a folder, or a series of numbered
// disks; and the drive check run before a disk is read.
#include <QString>
#include <cstdint>

#include "register/procedures/export_package.h"

namespace lumeno {

// True when the drive of pasta answers, at once or after "Repetir"; false on "Cancelar".
// A path without a drive letter lies on a drive that always answers.
bool VerifDrive(const QString& pasta, const QString& opcoes);

// zip != 0: unpacks origem + arquivo flat into estagio after checking every member;
// zip == 0: copies the regular files of origem into estagio, disk after disk while
// checarRotulos != 0. cancelado becomes -1 when the user cancels. False when the package
// was refused or cancelled, a label could not be read, or a file could not be copied (its
// message shown; the other files are still copied, but the package is not to be imported).
bool ImpPacote(const QString& origem, int16_t checarRotulos, const QString& arquivo, const QString& estagio,
               int16_t zip, int16_t& cancelado, const ProgressoFn& progresso = {});

// The second line of the refusal of an archive: the member and why.
QString MotivoRecusaZip(int motivo, const QString& membro);

}  // namespace lumeno
