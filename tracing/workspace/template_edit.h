#pragma once
// Editing of the structure-template table in maintenance mode: deleting, swapping rows,
// mirroring, scaling, turning, taking the outline from a tracing's free lines, and the
// one-template transfer text (LIXO.TMP). Pure table work, no widgets.
#include <QByteArray>
#include <QString>

#include "tracing/files/struct_templates.h"
#include "tracing/files/tracing_files.h"

namespace lumeno {

// Every field of templates e1 and e2 exchanged.
void SwapEstrFisica(TabelaEstruturas& tab, int e1, int e2);

// Deletes the template of list position r: the last template takes its number and the
// count drops by one. The tracing's placements follow (the moved template's goes with it,
// the deleted one's is dropped); answers whether a placement changed.
bool ExcluirEstrutura(TabelaEstruturas& tab, int r, TracadoExame* tra);

// Rows a and b swapped: each row keeps its name, button, caption and outline change places.
void TrocarLinhasEstrut(TabelaEstruturas& tab, int a, int b);

// Template t takes the mirror image of template s about the vertical through the centre.
void EspelharEstrutura(TabelaEstruturas& tab, int t, int s);
void EscalarEstrutura(TabelaEstruturas& tab, int t, float fator);
void GirarEstrutura(TabelaEstruturas& tab, int t, float graus);

// The tracing's free lines, smoothed, as template t's outline at a quarter of their size
// relative to (xb, yb); the handle from (xc, yc). Only the first 5 lines are taken: false
// when there were more.
bool CopiarContornoEstrut(TabelaEstruturas& tab, int t, const TracadoExame& tra, float xb, float yb, float xc,
                          float yc);

// The transfer text of template t: name, handle X, handle Y, curve count, then each curve's
// point count and its points' X and Y, one value a line.
QByteArray MontarLixo(const TabelaEstruturas& tab, int t);
// Reads it into template t: counts beyond the table are read through and dropped, a value
// that is no number reads as 0. False, with the template as it was, when the text ends
// before the curves and points it declares.
bool LerLixo(const QByteArray& bytes, TabelaEstruturas& tab, int t);

// Where the transfer text lives: the private folder of this process, removed when it ends.
QString ArqLixo();

}  // namespace lumeno
