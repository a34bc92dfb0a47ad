#pragma once
// The one bounded retry of the program: a file held by another workstation is tried
// again at a steady pace (one second), at most MaxTentativas times where nobody is asked.
// Tests shorten the pace with SetPassoRetry.
#include <functional>

namespace lumeno {

constexpr int MaxTentativas = 30;

// Pace between two tries, in milliseconds (1000 unless a test changed it).
int PassoRetry();
void SetPassoRetry(int ms);

enum class Tentativa {
    Ok,      // done
    DeNovo,  // held elsewhere: try again after the pace
    Falha,   // a lasting error: stop now
};

// Runs f until it answers Ok (true) or Falha (false), pacing PassoRetry() between tries,
// at most maxTentativas tries (then false). The first try runs at once.
bool Repetir(const std::function<Tentativa()>& f, int maxTentativas = MaxTentativas);

// The pacer of the open and lock routines: with ok or without the wait flag it returns
// at once; otherwise it waits until one pace has passed since the last paced attempt of
// this process, whichever file that was. The first pacing of a run never waits.
void AguardarRetry(bool ok, bool espera);

// Tests: forget the last paced attempt.
void ReiniciarRetry();

}  // namespace lumeno
