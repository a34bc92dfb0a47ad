#pragma once
// Keyboard navigation, the key filter of consult-only windows, standard button
// captions and menu hot keys.
#include <QString>

#include "base/text.h"
#include "kit/controls.h"

namespace lumeno {

// Enter moves to the next single-line text box in TabIndex order (EnterVolta: the
// previous one); consumes the key (0) when it moved the focus.
void EnterProxCampo(Form& f, int& keyAscii);

// In a window that may not be edited, F2 to F8 without modifiers become key 0, shift 0.
void FiltrarTeclasF(bool editavel, int& keyCode, int& shift);

// A button whose caption begins like a standard one gets its hot-key letter and colour.
void PadrBotao(Controle& c);

// Hot-key letters for the window's menu items whose names extend the prefix by three
// characters, unique among siblings, level by level.
void MontAtalhosMenu(Form& f, const QString& prefixo);

}  // namespace lumeno
