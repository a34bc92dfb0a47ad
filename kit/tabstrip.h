#pragma once
// The tab strip a window draws into its picture box PicTab: a row of chamfered tabs with
// coloured captions standing on a raised panel; the current tab opens into the panel.
// One routine draws it and maps a click to a tab.
#include <QString>
#include <QStringList>
#include <cstdint>

#include "kit/controls.h"

namespace lumeno {

class Surface;

// Height of the tab row in twips, set by the latest set-up call, shared by every strip.
inline int16_t AltPicTab = 0;

// itens: one caption per tab (tab 1 first), optionally "@" and a colour number.
// (x, y) = (1, 0): set-up (altura, or 0 for 1.8 x the height of "A"), tab 1 current;
// (0, 0): redraw; otherwise a click at (x, y) in twips. atual is 1..n, in and out.
// mascara: bit i - 1 enables tab i (-1 all).
void DrawPicTab(Form& w, int n, const QStringList& itens, double x, double y, int& atual, int altura,
                int32_t mascara);

// The same on a surface, with the window's background colour (tests draw on a recording).
void DrawPicTabSup(Surface& s, int32_t fundo, int n, const QStringList& itens, double x, double y,
                   int& atual, int altura, int32_t mascara);

// Caption text and colour of one item ("Imagens@255": "Imagens", &HFF).
void SepararItemTab(const QString& item, QString& texto, int32_t& cor);
// Colour of a caption: grey when disabled, its own when current, else lightened to white.
int32_t CorCaptionTab(int32_t cor, bool atual, bool habilitada);

}  // namespace lumeno
