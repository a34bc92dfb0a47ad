#pragma once
// The standard set-up every window runs from its load: the oversize warning of master
// mode, key preview and font, translation, the clamp onto the screen, the standard look
// of each control (fonts, heights, colours, country labels, currency symbol, standard
// button captions) and the automatic hot keys of the command buttons.
#include "kit/controls.h"

namespace lumeno {

void InitForm(Form& w);

// The standard font: "Courier New", not bold, 9 points.
void FontePadrao(Controle& c);

}  // namespace lumeno
