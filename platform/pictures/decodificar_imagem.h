#pragma once
// The decoding of one picture file within its bounds, in the calling process: the picture
// worker's, and the fuzz target's.
#include <QImage>
#include <QSize>
#include <QString>

#include "platform/pictures/julgar_imagem.h"
#include "platform/pictures/leitor_imagem.h"

namespace lumeno {

// The file at caminho (read by its content; a TGA, which has no signature, also when nomeTga
// says its name is one) within the bounds of como (its budget unused; maxPixels as given, 0
// for none). julgada, when given, is told of the picture once its header is judged, before it
// is decoded.
bool DecodificarImagem(const QString& caminho, bool nomeTga, const ComoLerImagem& como, QImage& img,
                       QSize* original = nullptr, CabecalhoJulgado julgada = nullptr, void* contexto = nullptr);

}  // namespace lumeno
