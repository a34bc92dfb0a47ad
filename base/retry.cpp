/*
 * Paces repeated tries by g_passo in two ways: Repetir runs the whole loop itself, while
 * AguardarRetry serves callers that loop on their own and keeps the last attempt in g_marca
 * between calls.
 */
#include "base/retry.h"

#include <QElapsedTimer>
#include <algorithm>

#include "base/clock.h"

namespace lumeno {
namespace {
int g_passo = 1000;
QElapsedTimer g_relogio;     // monotonic; unaffected by the time of day and midnight
qint64 g_marca = -1;         // last paced attempt, ms on g_relogio; -1 = none yet

qint64 AgoraMs() {
    if (!g_relogio.isValid()) g_relogio.start();
    return g_relogio.elapsed();
}
}  // namespace

int PassoRetry() { return g_passo; }
void SetPassoRetry(int ms) { g_passo = std::max(0, ms); }
void ReiniciarRetry() { g_marca = -1; }

bool Repetir(const std::function<Tentativa()>& f, int maxTentativas) {
    // A limit of zero or less still gives one try.
    for (int i = 0; i < std::max(1, maxTentativas); ++i) {
        if (i > 0) SleepMs(g_passo);
        switch (f()) {
        case Tentativa::Ok: return true;
        case Tentativa::Falha: return false;
        case Tentativa::DeNovo: break;
        }
    }
    return false;
}

void AguardarRetry(bool ok, bool espera) {
    if (ok || !espera) return;
    const qint64 agora = AgoraMs();
    if (g_marca >= 0) {
        // With the mark at 5000, a pace of 1000 and now 5300, 700 ms are missing and it sleeps
        // 701.
        const qint64 falta = g_marca + g_passo - agora;
        if (falta > 0) SleepMs(static_cast<int>(falta) + 1);
    }
    g_marca = AgoraMs();
}

}  // namespace lumeno
