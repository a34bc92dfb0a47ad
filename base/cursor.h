#pragma once
// Hourglass pointer for the length of a scope; the previous pointer comes back after.

namespace lumeno {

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
