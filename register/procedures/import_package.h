#pragma once
// Exchange packages into the register: the full patient (as a new patient or over one of
// the same name), the image part into a slot, and the exams into a slot.
#include <QString>
#include <cstdint>
#include <functional>

#include "register/procedures/export_package.h"

namespace lumeno {

// "2º Exame Frontal" for exam 7: number within its type, then the type word.
QString NomeExame(int16_t n);
// True when pasta holds the first or second image or a tracing file of exam n (1..25)
// under the names of slot (slot 0: the package names 00000-...).
bool ExisteExame(const QString& pasta, int32_t slot, int16_t n);

// The image part of the package in pasta into slot: the slot's ZUVID.IMG record and its
// JPG/BMP/LA6 files, replaced as a whole. False after the message of the first file that
// could not be written or removed; nothing more is done then.
bool ImpImgPac(const QString& pasta, int32_t slot);
// The exams (letters A to Y) of the package into slot, asking before an existing exam is
// overwritten when perguntar is True. editavel is the caller's right to write the slot:
// the tracing window passes its own state (consult-only writes nothing), the full import
// owns its slot. FrmEditavel is the same afterwards on every way out. False after
// "Cancelar", when nothing may be written, or after the message of the first file that could
// not be written or removed (the exams before it are in).
bool ImpExamesPac(const QString& pasta, int32_t slot, int16_t perguntar, bool editavel);

// Steps of the full import once the package stands in estagio (pasta is where it came
// from, for the messages): check, ask, register, then images and exams. A name not listed
// at the search is looked up again under the inclusion's lock and, listed by then, asked
// about as a listed one. A write that fails is told with its file and reason, then what was
// not done (and ReOrdenar where an index was left behind), and ends the import.
// False when nothing, or not all of the package, was taken in.
bool ImpDadosPacEstagio(const QString& estagio, const QString& pasta);

// "Importar Dados do Paciente": chooser, package reading, then ImpDadosPacEstagio.
void ImpTodosDadosPac();
// The tracing window's import button: chooser, package reading, exams into slot.
// antesDeCopiar runs once the choice is made, before anything is read (the tracing window
// saves its exam there; when it answers false nothing is read). A chosen label file reads
// the package disk after disk. False when nothing was imported.
bool ImportarExamesPacote(int32_t slot, bool editavel, const ProgressoFn& progresso = {},
                          const std::function<bool()>& antesDeCopiar = {});

// The tracing of one exam taken from a package base (no extension) to the patient's base. The
// package's tracing is always read first (LerArqTra, templates of its type), before anything of
// the exam is replaced; one that cannot be read whole leaves the patient's exam as it was. By
// default what was read is then written over both of the patient's files (GrvArqTra); tests may
// put their own step there.
using CopiarTracadoFn = std::function<bool(const QString& baseDe, const QString& basePara, int16_t tipoExame)>;
void SetCopiarTracado(CopiarTracadoFn fn);
// Called after an import changed the register, to refresh the main list.
void SetAtualizarListaPac(std::function<void()> fn);
// Tests: called by the full import between its name search and the read of the slot the
// search found (while it holds the index lock).
void SetAposBuscaNome(std::function<void()> fn);

}  // namespace lumeno
