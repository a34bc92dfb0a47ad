/*
 * Serves the time from g_fixed while it holds a value and from the system otherwise;
 * AvancarRelogio therefore does nothing unless the clock is frozen.
 */
#include "base/clock.h"

#include <chrono>
#include <optional>
#include <thread>

namespace lumeno {
namespace {
std::optional<QDateTime> g_fixed;
}

QDateTime Agora() { return g_fixed ? *g_fixed : QDateTime::currentDateTime(); }
void FixarRelogio(const QDateTime& t) { g_fixed = t; }
void AvancarRelogio(int64_t ms) {
    if (g_fixed) g_fixed = g_fixed->addMSecs(ms);
}
void LiberarRelogio() { g_fixed.reset(); }
bool RelogioFixo() { return g_fixed.has_value(); }
void SleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace lumeno
