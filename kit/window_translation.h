#pragma once
// Translation of a window's captions through the tables loaded by base/translation.h.
#include <QString>

class QObject;
class QWidget;

namespace lumeno {

// Captions (and tool tips of labels, panels and command buttons) of one control, or the
// caption of a window, translated in place. The control's name is its objectName().
// A widget with the property "ribbon" set true is a ribbon button: tool tip only.
void TraduzirControle(QObject* controle);
// The window and every control of the kinds the standard set-up translates:
// labels, tab controls, frames, panels, buttons, check and option boxes, menu entries.
void TraduzirJanela(QWidget* janela);
// The active window's name ("" when none), whose section LerTradForm loads for a window
// that names no caller.
QString NomeJanelaAtiva();

}  // namespace lumeno
