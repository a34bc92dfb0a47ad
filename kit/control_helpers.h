#pragma once
// Small routines the windows use on their controls, the usable-font helper (from the
// platform's fonts) and the printing of a window area as a framed picture.
#include <QString>
#include <cstdint>

#include "kit/controls.h"
#include "platform/fonts.h"

namespace lumeno {

class Surface;

// True when a loaded window has that name, ignoring case.
bool FormAberto(const QString& nome);

// Enabled = valor on each control given; nullptr places are skipped.
void HabilitarCtls(bool valor, Controle* c1, Controle* c2 = nullptr, Controle* c3 = nullptr,
                   Controle* c4 = nullptr, Controle* c5 = nullptr, Controle* c6 = nullptr,
                   Controle* c7 = nullptr);
// Every member of primeiro's control array with an Index from primeiro's to ultimo's.
void HabilitarFaixa(bool valor, Controle& primeiro, Controle& ultimo);

void SetFocusOk(Controle* c);  // errors (hidden, disabled) are ignored
void SelTexto(TextBox& t);      // whole text selected
void SelTextoTudo(TextBox& t);  // SelStart 0, SelLength 99

void SelCombo(ComboBox& cb, const QString& texto);     // upper case, trailing blanks cut
int LocCombo(const ComboBox& cb, const QString& texto);  // upper case, trimmed; -1 none
void ComboProx(ComboBox& cb);
void ComboAnt(ComboBox& cb);

// Index of the member of the option's array whose Value is True; -1 when none.
int GetOpcaoSel(const OptionButton& op);

// The standard text-box look with a chosen height (0 stands for 270).
void AjustTextBox(TextBox& t, int altura);

// Enables member i of the window's FrTab array only for the current tab.
void UpdFrTab(Form& w, int qtdAbas, int atual);

// Runs the mask's leave check on every text box of the window (the answer is not used).
void ValidarTextos(Form& w);

// One value / line of an open settings file straight into a control's ListIndex, Text or Value.
void LerCnfListIndex(int16_t nr, QObject* controle);
void LerCnfText(int16_t nr, QObject* controle);
void LerCnfValue(int16_t nr, QObject* controle);

// Copies the window's client pixels x1..x2, y1..y2 (x2, y2 excluded) into its picture box
// PicAux (two pixels larger) and prints that picture stretched into left, top, right,
// bottom of the printer's scale, framed by lines of width 4.
void ImprAreaForm(Form& w, int x1, int y1, int x2, int y2, float left, float top, float right, float bottom,
                  Surface& impressora);

}  // namespace lumeno
