#pragma once
// The decoding of one picture file within its bounds, in the calling process: the picture
// worker's, and the fuzz target's.
#include <QImage>
#include <QSize>
#include <QString>

#include "platform/pictures/julgar_imagem.h"
#include "platform/pictures/leitor_imagem.h"

namespace lumeno {

// Asked for the image the decoder writes into, by its size and format (a null image when it
// cannot give one).
using AlocarImagem = QImage (*)(void* contexto, QSize tamanho, QImage::Format formato);

// The file at caminho (read by its content; a TGA, which has no signature, also when nomeTga
// says its name is one) within the bounds of como (its budget unused; maxPixels as given, 0
// for none). alocar, when given, is asked for the image the decoder writes into; julgada, when
// given, is told of the picture once its header is judged, before it is decoded.
bool DecodificarImagem(const QString& caminho, bool nomeTga, const ComoLerImagem& como, QImage& img,
                       QSize* original = nullptr, AlocarImagem alocar = nullptr, void* contexto = nullptr,
                       CabecalhoJulgado julgada = nullptr);

}  // namespace lumeno
