#pragma once
// The drawing of the orthodontic vector graph window: the graph of its second tab and the
// pictures of its frames tab, each on any surface (the window's picture boxes, or a
// recording in tests). Values equal to SemValor are absent: whatever depends on one is not
// drawn and its text stays empty, so the marker never shows as a number.
#include <QString>
#include <array>
#include <cstdint>

#include "analyses/measures/measure.h"

namespace lumeno {

class Surface;
struct DesenhoDrw;

// The exam's 100 values as the window keeps them.
using ValoresGvo = std::array<float, 100>;

inline bool Ausente(float v) { return v == SemValor; }

// Nearest multiple of 0.5, exact halves down (1.25 gives 1.0, -1.25 gives -1.5).
float AjustGVO(float v);
// ">" above 0, "<" below, "" for 0.
QString FlexSig(float v);
// A number of the graph: AjustGVO'd, format "0.0" with the regional decimal sign; ""
// when absent.
QString TxtGvo(float v);

// The vector graph's hooks the family's other editions fill: here they do nothing.
void HookLoadGraficoVet();
void HookDrawGraficoVet(Surface* pic, int16_t n, float x, float y, int16_t a, int16_t b);

// --- The graph (second tab) ------------------------------------------------------------
// An arrow from (a, y) to (b, y) with an 8 by 4 pixel head at b; nothing shorter than 0.1.
// cor -1: the surface's ForeColor. Leaves DrawWidth at 2.
void DrawSeta(Surface& pic, float a, float b, float y, int32_t cor);
// An arrow of length |k| centred on x, pointing to +x for k > 0, in ForeColor.
void DrwSetInd(Surface& pic, float x, float y, float k);
// A horizontal brace around x: point down (f = -1) or up (f = 1).
void DrawChaveH(Surface& pic, float x, float y, float w, int16_t f);
// The cusp of the second premolar and the mesial face of the first molar.
void DesPontaD5(Surface& pic, float x, float y, float r);
void DesPontaD6(Surface& pic, float x, float y, float lado);
// A final vector: its rounded length centred at (x, y) and a 4-unit arrow below it.
void ImpTxtSet(Surface& pic, float x, float y, float v, float s, int32_t cor);
// One large character centred at (x, y); the graph's font again afterwards.
void ImpTxtBig(Surface& pic, float x, float y, const QString& texto, int32_t cor);
// The whole graph. rapDir, rapEsq: the "(p)RAP" values the frames tab computed.
void DrawPicZ(Surface& pic, const ValoresGvo& v, float rapDir, float rapEsq);

// --- The frames tab ------------------------------------------------------------------
// The anterior limit with the two crowns and the proposal; answers the text of PaAcCi.
QString DrawPicA(Surface& pic, const ValoresGvo& v, const DesenhoDrw& coroa11, const DesenhoDrw& coroa41);
// Where the outline of crown 11 placed at (cx, cy), turned and scaled, first crosses the
// vertical line at x; false (out values untouched) when it does not.
bool CruzDente11(const DesenhoDrw& coroa11, float cx, float cy, float cos, float sen, float escala, float x,
                 float& cxs, float& cys);
void DrawPicB(Surface& pic);
// The antero-posterior prediction of the right (PicF) and left (PicG) side.
void DrawPicF(Surface& pic, const ValoresGvo& v);
void DrawPicG(Surface& pic, const ValoresGvo& v);
// The midline.
void DrawPicH(Surface& pic, const ValoresGvo& v);
// A small value picture: the rounded value on top and, from 0.1 up, an arrow in pixels.
void SetValSet(Surface& pic, float v, float s);
// A small arrow picture across the whole box, pointing left for d < 0.
void DesSeta(Surface& pic, float d, int32_t cor);

}  // namespace lumeno
