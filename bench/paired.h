#pragma once
// The program's operation and its floor timed in turns within one iteration, so both see
// the same machine load. The iteration time is the program's; `ratio` is the median of the
// per-iteration quotients program / floor, `ratio_min` the smallest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace lumeno::bench {

template <class Programa, class Piso>
void MedirPareado(benchmark::State& st, Programa&& programa, Piso&& piso) {
    using Relogio = std::chrono::steady_clock;
    std::vector<double> q;
    double somaPiso = 0;
    for (auto _ : st) {
        const auto t0 = Relogio::now();
        programa();
        const auto t1 = Relogio::now();
        piso();
        const auto t2 = Relogio::now();
        const double p = std::chrono::duration<double>(t1 - t0).count();
        const double f = std::chrono::duration<double>(t2 - t1).count();
        st.SetIterationTime(p);
        somaPiso += f;
        if (f > 0) q.push_back(p / f);
    }
    if (q.empty()) return;
    std::sort(q.begin(), q.end());
    st.counters["ratio"] = q[q.size() / 2];
    st.counters["ratio_min"] = q.front();
    st.counters["floor_s"] = benchmark::Counter(somaPiso, benchmark::Counter::kAvgIterations);
}

}  // namespace lumeno::bench
