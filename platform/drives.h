#pragma once
// What the exchange packages ask of drives, beyond base/paths: the letters to offer,
// the free space of a target (a seam for the removable-drive double), and the moment
// the user says another disk is in the drive.
#include <QString>
#include <QStringList>
#include <functional>

namespace lumeno {

// Mapped drive letters ("A:", "C:" ...) followed by "/".
QStringList UnidadesDisponiveis();

// Free bytes where pasta lies (EspacoLivre, or the test's own); -1 when unknown.
double EspacoLivreDrive(const QString& pasta);
void SetEspacoLivreDrive(std::function<double(const QString&)> fn);

// Called after the user answered "OK" or "Repetir" at a disk or drive prompt. A real
// drive needs nothing; the test double swaps its disk here.
void DiscoTrocado();
void SetDiscoTrocado(std::function<void()> fn);

}  // namespace lumeno
