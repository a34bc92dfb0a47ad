#pragma once
// The one clock of the program: now, today and time of day. Tests fix or move it.
// Waits never use it; they use the monotonic clock (SleepMs).
#include <QDateTime>
#include <cstdint>

namespace lumeno {

QDateTime Agora();              // now, local time (or the fixed test time)
void FixarRelogio(const QDateTime& t);  // tests: freeze the clock at t
void AvancarRelogio(int64_t ms);        // tests: move a frozen clock on
void LiberarRelogio();                  // back to the real clock
bool RelogioFixo();                     // a test has frozen the clock

// Pause the calling thread; monotonic.
void SleepMs(int ms);

}  // namespace lumeno
