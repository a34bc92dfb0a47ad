#pragma once
// The tracing window's data: what the window shows and edits, and what the tracing engine
// draws from. Plain data, no widgets; the window holds one, the engine works on it.
#include <QString>
#include <cstdint>

namespace lumeno {

struct EstadoFchTra {
    // --- The window: patient, exam on screen, layout, edits ---------------------------

    // --- The tracing engine: output, widths, colours, analysis on screen ---------------
};

}  // namespace lumeno
