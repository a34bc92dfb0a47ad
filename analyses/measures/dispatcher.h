#pragma once
// The analysis dispatcher: the one entry into measurement, called by the cephalometric
// record when it imports an exam's values from the tracings.
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "register/data/patient_record.h"

namespace lumeno {

// Values of the record: value 0..99 of exam 0..4. Value 0 is the exam date.
using TabValoresExame = std::array<std::array<float, 5>, 100>;

using ProcMedicao = std::function<void(TabValoresExame& valores, int exame)>;

struct LinhaDespacho {
    QString Codigo;   // compared exactly
    QString Letras;   // tracing types the procedure loads, in order ("FL" for F then L)
    ProcMedicao Proc;
};

// The 59 rows, in the order they are compared.
const std::vector<LinhaDespacho>& TabelaDespacho();

// Replaces the procedure of a code (tests bind theirs); an empty procedure puts back the
// code's own measurement procedure, or the common frame for a code that has none yet.
void SetProcMedicao(const QString& codigo, ProcMedicao proc);

// The common frame of a procedure: loads the tracing of the letter; false when none was read.
bool CarregarTracado(const QString& letra, int exame);

// Runs the code's procedure on exam 0..4 of the current patient, stores as value 0 the date of
// the last tracing the run found (DataNula when it found none; kept when it loaded none),
// rounds the exam's values and tells the unmarked landmarks. False when a tracing the run
// loaded could not be read (said with its file): the values are then not the exam's.
bool MedirAnalise(const QString& codAnalise, TabValoresExame& valores, int exame, int tipoExame);

// The current patient's record for a measurement (sex, birth date). One that cannot be read is
// said with the register's file, and the run it is in answers false: its values would be those
// of a patient with no sex and no birth date.
bool LerPacienteMedicao(RegCad& reg);

}  // namespace lumeno
