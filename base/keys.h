#pragma once
// Keyboard navigation, the key filter of consult-only windows, standard button
// captions and menu hot keys.
#include <QString>

#include "base/controls.h"

namespace lumeno {

// Enter moves to the next single-line text box in TabIndex order (EnterVolta: the
// previous one); consumes the key (0) when it moved the focus.
void EnterProxCampo(Form& f, int& keyAscii);

// In a window that may not be edited, F2 to F8 without modifiers become key 0, shift 0.
void FiltrarTeclasF(bool editavel, int& keyCode, int& shift);

// A button whose caption begins like a standard one gets its hot-key letter and colour.
void PadrBotao(Controle& c);
// The same on a caption text; true when a standard caption matched (cor then set).
bool PadrCaption(QString& caption, int32_t& cor);

// Hot-key letters for the window's menu items whose names extend the prefix by three
// characters, unique among siblings, level by level.
void MontAtalhosMenu(Form& f, const QString& prefixo);

// (i Mod n) + 1.
int ProxIndice(int i, int n);

// The character after the first "&", upper-cased; empty when there is none.
QString LetraAtalho(const QString& caption);
// Puts "&" before the first character whose upper case is not in usadas and adds it
// there; the caption unchanged when every character is used.
QString DarAtalho(const QString& caption, QString& usadas);

}  // namespace lumeno
