#pragma once
// Windows on an X server take the screen's default colormap.

namespace lumeno {

// From now on, every window the program creates on an X server takes the default colormap of
// its screen when it uses the screen's own visual. Qt gives a process a colormap of its own,
// and a screen reader that keeps colormaps apart (xwd) shows a window lying wholly within
// another of that colormap as black. Does nothing on other platforms; installed once.
void InstalarColormapPadrao();

// The window's colormap is its screen's default one (true off X, where there is none).
bool UsaColormapPadrao(unsigned long janela);

}  // namespace lumeno
