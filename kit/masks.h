#pragma once
// Input masks: the code in a text box's Tag says what it accepts ("A13" a text of 13,
// "N07.2" a number with 2 decimals, "N02/11/48" a number from 11 to 48, "D10" a date,
// "P" a CPF, "G" a CNPJ). Windows forward the box's focus and key events here.
#include <QString>
#include <cstdint>
#include <functional>

#include "kit/controls.h"

namespace lumeno {

// The text of the box that last got the focus through MaskGotFocus (Ctrl+R restores it).
inline QString TextoFoco;

void MaskGotFocus(TextBox& box);
// key: the character code typed; 0 on return means swallowed.
void MaskKeyPress(TextBox& box, int& key);
// Sets invalido to -1 for an invalid date or tax number (never clears it).
void MaskLostFocus(TextBox& box, int16_t& invalido);

// Wires a box's GotFocus, KeyPress and LostFocus hooks to the three routines.
void LigarMascara(TextBox& box);

// The calendar a date box opens with "C" or Ctrl+C: the window "Calendar" of the window
// registry, or the one set here (tests). It is called with ParmInt(1) = True (picking mode)
// and answers as the calendar window does: Resposta "OK", the day in ParmInt(0), the month
// as ParmStr(0)'s first letter ("A" January) and the year's last two digits in ParmInt(1);
// the year comes back by AnoDoCalendario. nullptr goes back to the calendar window.
using CalendarioMascaraFn = std::function<void()>;
void SetCalendarioMascara(CalendarioMascaraFn fn);

// The calendar's two-digit year: 80-99 are 19xx, 00-79 20xx (the calendar spans 1980-2050);
// a full year is kept.
int AnoDoCalendario(int ano);

// Display pattern of a number code, and a value written with it (regional decimal sign).
QString PadraoNumero(const QString& codigo);
QString FormatarNumeroMascara(double valor, int decimais);

}  // namespace lumeno
