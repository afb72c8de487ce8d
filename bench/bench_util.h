// Shared pieces of the benchmarks: timing the project's routine and its peer
// side by side on the same data, and the game executable beside zk_bench.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

namespace bench {

// Runs `project` and `peer` in alternating batches of `batch` calls, one pair
// of batches per benchmark iteration, so that both see the same machine state
// (caches, frequency, neighbours). Counters: each side's time per call in ns
// and speed_vs_peer = peer time / project time (above 1: the project is
// faster). With bytesPerCall > 0 each side's throughput in GB/s is added.
template <class Project, class Peer>
void Interleave(benchmark::State& state, int batch, Project project, Peer peer, double bytesPerCall = 0)
{
    using Clock = std::chrono::steady_clock;
    double projectNs = 0, peerNs = 0;
    bool projectFirst = true;
    for (auto _ : state) {
        // The order alternates too, so neither side always runs on a warm cache.
        for (int half = 0; half < 2; ++half) {
            const bool runProject = (half == 0) == projectFirst;
            const auto t0 = Clock::now();
            if (runProject)
                for (int i = 0; i < batch; ++i)
                    project(i);
            else
                for (int i = 0; i < batch; ++i)
                    peer(i);
            const double ns = std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
            (runProject ? projectNs : peerNs) += ns;
        }
        projectFirst = !projectFirst;
    }
    const double calls = double(state.iterations()) * batch;
    if (calls <= 0)
        return;
    state.counters["project_ns"] = projectNs / calls;
    state.counters["peer_ns"] = peerNs / calls;
    state.counters["speed_vs_peer"] = projectNs > 0 ? peerNs / projectNs : 0;
    if (bytesPerCall > 0) {
        state.counters["project_GBps"] = projectNs > 0 ? bytesPerCall * calls / projectNs : 0;
        state.counters["peer_GBps"] = peerNs > 0 ? bytesPerCall * calls / peerNs : 0;
    }
}

// The folder of the running benchmark executable (the build folder).
std::string ExecutableDir();

} // namespace bench
