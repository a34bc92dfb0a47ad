#pragma once
// Drawing of the report's annotations on the picture box or the printer, and the ruler's
// graduation. Coordinates are centimetres of the image, y up from its bottom edge.
#include <QString>
#include <array>
#include <cstdint>

#include "imagereport/data/laudo_arquivo.h"

namespace lumeno {

class Surface;

// Where an annotation is drawn and what the drawing reads besides the store.
struct AlvoRab {
    Surface* alvo = nullptr;
    bool impressora = false;  // the printer: thicker lines, circles by half arcs
    int alturaImagem = 0;     // height in pixels of the report's image (the ruler's step)
};

// Graduation of the ruler for an image of that height: distance between marks and between
// labelled marks, in centimetres.
void CalcSteps(float dpi, int alturaPx, float& passo, float& periodo);
// Whether value is a whole multiple of period (with the original's tolerance).
bool Multiplo(float valor, float periodo);

void DrwRabisco(const EstLaudo& est, int indice, int32_t cor, const AlvoRab& a);
// Text centred on (x, y); nothing at the unset point.
void LauText(float x, float y, const QString& texto, int32_t cor, Surface& alvo);
// An arrow head at (px, py) along (vx, vy); a negative length points it backwards.
void DrwSeta(float px, float py, float vx, float vy, float comprimento, int32_t cor, Surface& alvo);
// Implant outline: corners 1..4 and label points 5, 6; width and length in millimetres.
void CoordImplante(const RegRabisco& r, std::array<float, 7>& xs, std::array<float, 7>& ys,
                   QString& largura, QString& comprimento);

// The picture box's settings for annotations.
struct EstRabiscos {
    QString FonteRab = "Arial";
    float TamFonteRab = 10;
    float TamRefRab = 0;  // reference size in image pixels
};

// Clears the box's drawings and draws every annotation, in index order; nothing without an
// image, a reference size or a font.
void UpdRabiscos(const EstLaudo& est, const EstRabiscos& cfg, Surface& pic, int alturaImagem, bool temImagem);

}  // namespace lumeno
