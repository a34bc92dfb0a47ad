#pragma once
// The tracing workspace's part of the sample world: the lateral structure templates
// (FCHTRA-1.STR), the two crown outlines (COROA-11.DRW, COROA-41.DRW), and a small
// builder that writes an exam's tracing files for tests and the sample patients.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "tracing/files/crowns.h"
#include "tracing/files/struct_templates.h"
#include "tracing/files/tracing_files.h"

namespace lumeno::mundo {

// The sample lateral templates: sella, upper and lower incisors, upper and lower molars.
void ModelosLateraisAmostra(TabelaEstruturas& tab);
// An upper (11) or lower (41) incisor crown: one open curve about 8 x 10 units round x = 0,
// incisal edge down for 11 and up for 41.
DesenhoDrw CoroaAmostra(int dente);
// A plausible tracing: the date, some landmarks, one free line and a placed template.
TracadoExame TracadoAmostra(int32_t data, uint32_t semente);

// Writes base + ".TC6" and base + ".DAN" as the program does, whatever FrmEditavel says.
bool GravarTracado(const QString& base, const TracadoExame& tra, const QStringList& nomes, QString* erro = nullptr);

// One exam of a patient for the worlds: its tracing and the sizes of its two pictures
// (JPEGs at 75 dpi, photographs for models and smiles; 0 for no picture).
struct ExameMundo {
    int tipo = 1;   // 1..5
    int exame = 1;  // 1..5
    TracadoExame tra;
    int largA = 0, altA = 0;
    int largB = 0, altB = 0;
    uint32_t semente = 1;
};

// Number of a landmark of the type's sample definition (its line in the landmark block);
// 0 for a code the type does not define.
int NumPontoAmostra(int tipo, const QString& cod);
// Marks every lateral landmark of the sample definition on a 17.78 x 20.32 cm film, facing right:
// an average adult face, and with variar that face a little changed by the seed (size, turn,
// place, each landmark by up to half a millimetre); the same seed gives the same face.
void MarcarRostoLateral(TracadoExame& tra, uint32_t semente, bool variar);
// Marks the landmark of that code; false for an unknown code.
bool MarcarPonto(TracadoExame& tra, int tipo, const QString& cod, float x, float y);
// Writes the exam's pictures and, unless it is empty, its tracing into patient slot p's
// folder under the data folder dados ("-" picture A, "!" picture B, base name by slot letter).
bool GravarExame(const QString& dados, int32_t p, const ExameMundo& ex, const QStringList& nomes,
                 QString* erro = nullptr);
// A sample patient's exams: a lateral radiograph fitting A4 at 75 dpi (525 x 600 px) with
// every landmark of the sample lateral analyses on the patient's face (MarcarRostoLateral),
// three free lines through them (soft-tissue profile, mandible, palate) and the sella, incisor
// and upper molar templates placed on their landmarks; with completo also a second lateral with an image B
// laid over, and frontal, model, carpal (its skeletal age in ZUVID.IEP) and smile exams.
bool MontarExamesPaciente(const QString& dados, int32_t p, uint32_t semente, bool completo,
                          QString* erro = nullptr);

// FCHTRA-1.STR and the two COROA files into the program folder prog (ending in "/").
bool MontarMundoTracado(const QString& prog, QString* erro = nullptr);

}  // namespace lumeno::mundo
