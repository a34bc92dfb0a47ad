#pragma once
// The crash guard of image reading. Before a read that could bring the program down the
// reader leaves a marker naming what it reads ("Set"), and removes it after ("Reset"); at
// start-up ("Chk") a marker left by a run that died names the file and offers to delete it.
//
// Each process keeps its own marker, ERRO-<unique>.LOG in the data folder (three CR LF
// lines: kind, slot, number), locked for as long as it exists: the check only takes
// markers no live process holds, and a Reset removes only its own process's marker.
// Kinds: "Imagem" and "Laudo" (slot, image 1-100), "TraçadoA" and "TraçadoB" (slot, exam
// 1-25), "Twain" (0, 0).
#include <QString>
#include <cstdint>

namespace lumeno {

// What a check read from the last marker it examined.
struct MarcaErrImg {
    QString tipo;
    int32_t slot = 0;
    int16_t numero = 0;
};

// Actions "Set", "Reset" and "Chk" (compared exactly). "Chk" answers the last marker it
// examined; the other actions answer their own arguments. A marker that cannot be written
// stops nothing: the read goes on unguarded.
MarcaErrImg ErrImg(const QString& acao, const QString& tipo, int32_t slot, int16_t numero);

}  // namespace lumeno
