#pragma once
// Hourglass pointer for the length of a scope; the previous pointer comes back after.

namespace lumeno {

// The screen's pointer back to the default arrow: every hourglass set before is taken off.
void CursorPadrao();
// The hourglass on the screen until CursorPadrao, unless one shows already.
void CursorAmpulheta();

class Ampulheta {
public:
    Ampulheta();
    ~Ampulheta();
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;

private:
    bool ativa_ = false;
};

}  // namespace lumeno
