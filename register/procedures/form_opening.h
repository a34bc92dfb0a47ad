#pragma once
// Opening windows: patient windows from the main list (FrmOpen) and from the record card
// (FrmOpenFicha) under the form stack and the patient's byte in ZUVID.LKD, exclusive
// modules under their .LOK file (FrmOpenLock). Each window is made by its name through the
// window registry (kit/form_registry.h).
#include <QString>

class QWidget;

namespace lumeno {

// --- Opening ------------------------------------------------------------------------------

// The current patient from the main list: RCadPac, NrCadPac, NomePac from entry PosLista
// of the OrdLista index. False when the slot is not a record of the register (0, beyond the
// register's count, or an entry past the index's end); false with lido false when the index or
// the register could not be read, which is told with its file.
bool LerPacienteAtual(bool& lido);
bool LerPacienteAtual();

// FrmOpen's answer when the patient the list showed was no longer in its slot once its byte
// was held (deleted, or the slot given to someone else, at another workstation): the user
// was told, nothing opened, and the caller refreshes its list.
constexpr int FrmPacienteAusente = -2;

// Opens window nome (module code codigo) for the patient at the main list's position.
// Returns the dialog's result, -1 when it was not opened, FrmPacienteAusente.
int FrmOpen(const QString& codigo, const QString& nome, QWidget* chamador);
// FrmOpen once the patient is read (LerPacienteAtual): the stack, the patient's byte, the
// look again at the slot, the window.
int FrmOpenPac(const QString& codigo, const QString& nome, QWidget* chamador);
// From the record card: no lock, the card's state.
int FrmOpenFicha(const QString& codigo, const QString& nome, QWidget* chamador);
// Exclusive module under the lock file (an empty path: no lock).
int FrmOpenLock(const QString& arqLock, const QString& codigo, const QString& nome, QWidget* chamador);

// Tests: the time of day (seconds) of the last opening.
float SegundosDoDia();

}  // namespace lumeno
