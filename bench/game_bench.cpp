// The game as a user runs it: the executable beside zk_bench on the default
// data set, unpaced and headless. Start-up is a run of one frame (start-up,
// the first frame and shutdown); an idle frame's cost is the difference
// between two runs of the same kind, interleaved, over the frames one has
// more than the other. Both runs are long enough to pass the start-up's
// waits (the memory-card check lasts a while whatever the frames cost), so
// the difference holds frames only. Peak memory is the longer run's maximum
// resident set.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench_util.h"

extern char** environ;

namespace {

constexpr long kLongRunExtraFrames = 3000;

struct RunResult {
    double seconds = 0;
    long peakKb = 0;
    bool ok = false;
};

RunResult RunGame(long frames, bool play)
{
    const std::string exe = bench::ExecutableDir() + "/game";
    std::vector<std::string> args = {exe, "--frames", std::to_string(frames), "--unpaced"};
    if (play)
        args.insert(args.end(), {"--play", "7", "123"});
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The game's diagnostics are not the benchmark's output.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    RunResult r;
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            r.peakKb = usage.ru_maxrss;
            r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return r;
}

void BM_GameStartUpToFirstFrame(benchmark::State& state)
{
    double total = 0;
    long peak = 0;
    for (auto _ : state) {
        RunResult r = RunGame(1, false);
        if (!r.ok) {
            state.SkipWithError("the game did not run");
            return;
        }
        total += r.seconds;
        peak = std::max(peak, r.peakKb);
    }
    state.counters["ms_per_run"] = total * 1000.0 / double(state.iterations());
    state.counters["peak_MB"] = double(peak) / 1024.0;
}
BENCHMARK(BM_GameStartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void IdleFrames(benchmark::State& state, bool play)
{
    double longSeconds = 0, shortSeconds = 0;
    long peak = 0;
    for (auto _ : state) {
        RunResult a = RunGame(1 + 2 * kLongRunExtraFrames, play);
        RunResult b = RunGame(1 + kLongRunExtraFrames, play);
        if (!a.ok || !b.ok) {
            state.SkipWithError("the game did not run");
            return;
        }
        longSeconds += a.seconds;
        shortSeconds += b.seconds;
        peak = std::max(peak, a.peakKb);
    }
    const double perFrame = (longSeconds - shortSeconds) / double(state.iterations()) / double(kLongRunExtraFrames);
    state.counters["us_per_frame"] = perFrame * 1e6;
    state.counters["peak_MB"] = double(peak) / 1024.0;
}

void BM_GameIdleFrontEndFrame(benchmark::State& state) { IdleFrames(state, false); }
void BM_GameIdleGameFrame(benchmark::State& state) { IdleFrames(state, true); }
BENCHMARK(BM_GameIdleFrontEndFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_GameIdleGameFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Peak memory of the CI's main job: 600 frames of the front end.
void BM_GamePeakMemory600Frames(benchmark::State& state)
{
    long peak = 0;
    for (auto _ : state) {
        RunResult r = RunGame(600, false);
        if (!r.ok) {
            state.SkipWithError("the game did not run");
            return;
        }
        peak = std::max(peak, r.peakKb);
    }
    state.counters["peak_MB"] = double(peak) / 1024.0;
}
BENCHMARK(BM_GamePeakMemory600Frames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
