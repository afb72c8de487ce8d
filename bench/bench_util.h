// Shared pieces of the benchmarks: timing the project's routine and its peer
// side by side on the same data, and the game executable beside zk_bench.
#pragma once

#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdint>
#include <string>

namespace bench {

// Which CPU time a side is charged. The wall clock counts whatever else the
// shared machine runs meanwhile; the CPU time of the benchmark's own thread
// does not. Work that crosses to other threads (the file path's IOP side) is
// measured with the CPU time of the whole process.
enum class CpuClock { kThread, kProcess };

inline double CpuNowNs(CpuClock clock)
{
    timespec ts{};
    clock_gettime(clock == CpuClock::kThread ? CLOCK_THREAD_CPUTIME_ID : CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
}

// The cost of the two clock reads around a batch (least of several), taken
// off each batch so that short batches are not lifted towards each other.
inline double ClockReadPairNs(CpuClock clock)
{
    double least = 1e18;
    for (int i = 0; i < 64; ++i) {
        const double t0 = CpuNowNs(clock);
        const double t1 = CpuNowNs(clock);
        least = t1 - t0 < least ? t1 - t0 : least;
    }
    return least;
}

// Runs `project` and `peer` in alternating batches of `batch` calls, one pair
// of batches per benchmark iteration, so that both see the same machine state
// (caches, frequency, neighbours). Counters: each side's CPU time per call in
// ns and speed_vs_peer = peer time / project time (above 1: the project is
// faster). With bytesPerCall > 0 each side's throughput in GB/s is added.
template <class Project, class Peer>
void Interleave(benchmark::State& state, int batch, Project project, Peer peer, double bytesPerCall = 0,
                CpuClock clock = CpuClock::kThread)
{
    const double overhead = ClockReadPairNs(clock);
    double projectNs = 0, peerNs = 0;
    bool projectFirst = true;
    for (auto _ : state) {
        // The order alternates too, so neither side always runs on a warm cache.
        for (int half = 0; half < 2; ++half) {
            const bool runProject = (half == 0) == projectFirst;
            const double t0 = CpuNowNs(clock);
            if (runProject)
                for (int i = 0; i < batch; ++i)
                    project(i);
            else
                for (int i = 0; i < batch; ++i)
                    peer(i);
            const double ns = CpuNowNs(clock) - t0 - overhead;
            (runProject ? projectNs : peerNs) += ns > 0 ? ns : 0;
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

// Applies the host options as they stand (a benchmark sets some first)
// through an empty command line, as the game's start applies its own.
void ApplyHostOptions();

// Starts the support library with the render lists the game gives it; false
// (the lists' sizes given back) when it did not start.
bool StartLibrary();
// Shuts the library down and gives the lists' sizes back.
void StopLibrary();

} // namespace bench
