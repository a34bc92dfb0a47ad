#pragma once
// The screen's pointer: waits that nest, each putting back the pointer it replaced.

#include <Qt>

namespace lumeno {

// The screen's pointer back to the default arrow: every pointer set before is taken off.
void CursorPadrao();
// The hourglass on the screen until CursorPadrao, unless one shows already.
void CursorAmpulheta();

// Puts a pointer on the screen over the others; the answer names it for TirarPonteiro (0 without
// a screen).
int PorPonteiro(Qt::CursorShape forma);
// Takes off the pointer PorPonteiro put on, if it is still on, wherever it lies: the pointers put
// on over it stay. The name becomes 0.
void TirarPonteiro(int& ponteiro);

// The hourglass for the length of a scope; the pointer it covered comes back after.
class Ampulheta {
public:
    Ampulheta();
    ~Ampulheta();
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;

private:
    int ponteiro_ = 0;
};

}  // namespace lumeno
