// The game as a user runs it: the executable beside zk_bench on the default
// data set, unpaced and headless. Start-up is a run of one frame (start-up,
// the first frame and shutdown); an idle frame's cost is the difference
// between two runs of the same kind, interleaved, over the frames one has
// more than the other. Both runs are long enough to pass the start-up's
// waits (the memory-card check lasts a while whatever the frames cost), so
// the difference holds frames only. Peak memory is that of a run of 600
// frames, as the host's time command reports it. Each figure comes as wall time (what a user waits) and as the
// CPU time of the game's threads (steadier on a shared machine; the waits of
// start-up are not in it).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_util.h"

extern char** environ;

namespace {

// The frames one run has more than the other: enough that an idle front-end
// frame's few microseconds stand well above the start-up's spread.
constexpr long kFrontEndExtraFrames = 30000;
constexpr long kGameExtraFrames = 3000;

struct RunResult {
    double seconds = 0;
    double cpuSeconds = 0; // user and system time of all the game's threads
    long peakKb = 0;
    bool ok = false;
};

// The peak resident set of a process spawned from zk_bench cannot be read
// from its exit status: the spawned child starts out on zk_bench's own memory,
// and the kernel keeps that peak through exec. The host's time command forks
// the game from its own small process and reports the game's peak alone.
constexpr const char* kTimeCommand = "/usr/bin/time";

RunResult RunGameWith(std::vector<std::string> args, bool measurePeak = false)
{
    const std::string exe = bench::ExecutableDir() + "/game";
    const std::string peakFile = "/tmp/zk_bench_peak_" + std::to_string(getpid());
    args.insert(args.begin(), exe);
    if (measurePeak)
        args.insert(args.begin(), {kTimeCommand, "-f", "%M", "-o", peakFile});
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
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            r.cpuSeconds = double(usage.ru_utime.tv_sec) + double(usage.ru_stime.tv_sec) +
                           (double(usage.ru_utime.tv_usec) + double(usage.ru_stime.tv_usec)) * 1e-6;
            r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    if (measurePeak) {
        if (FILE* f = std::fopen(peakFile.c_str(), "r")) {
            if (std::fscanf(f, "%ld", &r.peakKb) != 1)
                r.peakKb = 0;
            std::fclose(f);
        }
        std::remove(peakFile.c_str());
        r.ok = r.ok && r.peakKb > 0;
    }
    return r;
}

RunResult RunGame(long frames, bool play, bool measurePeak = false)
{
    std::vector<std::string> args = {"--frames", std::to_string(frames), "--unpaced"};
    if (play)
        args.insert(args.end(), {"--play", "7", "123"});
    return RunGameWith(args, measurePeak);
}

// A number after "key": in the report's JSON text, or -1.
double ReportNumber(const std::string& json, const char* key)
{
    const std::string quoted = std::string("\"") + key + "\":";
    const size_t at = json.find(quoted);
    return at == std::string::npos ? -1.0 : std::atof(json.c_str() + at + quoted.size());
}

void BM_GameStartUpToFirstFrame(benchmark::State& state)
{
    double total = 0, cpu = 0;
    for (auto _ : state) {
        RunResult r = RunGame(1, false);
        if (!r.ok) {
            state.SkipWithError("the game did not run");
            return;
        }
        total += r.seconds;
        cpu += r.cpuSeconds;
    }
    state.counters["ms_per_run"] = total * 1000.0 / double(state.iterations());
    state.counters["cpu_ms_per_run"] = cpu * 1000.0 / double(state.iterations());
}
BENCHMARK(BM_GameStartUpToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void IdleFrames(benchmark::State& state, bool play, long extraFrames)
{
    double longSeconds = 0, shortSeconds = 0, longCpu = 0, shortCpu = 0;
    for (auto _ : state) {
        RunResult a = RunGame(1 + 2 * extraFrames, play);
        RunResult b = RunGame(1 + extraFrames, play);
        if (!a.ok || !b.ok) {
            state.SkipWithError("the game did not run");
            return;
        }
        longSeconds += a.seconds;
        shortSeconds += b.seconds;
        longCpu += a.cpuSeconds;
        shortCpu += b.cpuSeconds;
    }
    const double perFrame = (longSeconds - shortSeconds) / double(state.iterations()) / double(extraFrames);
    const double cpuPerFrame = (longCpu - shortCpu) / double(state.iterations()) / double(extraFrames);
    state.counters["us_per_frame"] = perFrame * 1e6;
    state.counters["cpu_us_per_frame"] = cpuPerFrame * 1e6;
}

void BM_GameIdleFrontEndFrame(benchmark::State& state) { IdleFrames(state, false, kFrontEndExtraFrames); }
// A frame of a played game (an exhibition of two roster teams, the run's
// frames 3,001 to 6,001), the on-court game's work included; its fixed part
// alone is BM_GameIdleGameFrame (gameframe_bench.cpp).
void BM_GamePlayedGameFrame(benchmark::State& state) { IdleFrames(state, true, kGameExtraFrames); }
BENCHMARK(BM_GameIdleFrontEndFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_GamePlayedGameFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Whether the game's command line knows `option`: its --help lists it.
bool GameHasOption(const std::string& option)
{
    const std::string command = bench::ExecutableDir() + "/game --help 2>/dev/null";
    std::string help;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            help.append(buf, n);
        pclose(p);
    }
    return help.find(option) != std::string::npos;
}

// A drawn frame of a played game: a seeded game of 2-minute halves,
// headless, with every frame drawn (a screenshot folder does that, and with
// no window nothing asks for a screenshot, so nothing is written; a run that
// only dumps frames draws none outside them), past its tip-off. The cost is the
// difference between two runs over the frames one has more than the other,
// as wall time and as the CPU time of all the game's threads (the
// rasteriser's workers included). Threads: 0 the game's default, N the
// rasteriser's pool set to N with --raster-threads.
constexpr long kDrawnFirstFrames = 1200;
constexpr long kDrawnExtraFrames = 600;

void BM_GameDrawnGameFrame(benchmark::State& state)
{
    const int threads = int(state.range(0));
    const std::string frames = "/tmp/zk_bench_frames_" + std::to_string(getpid());
    std::vector<std::string> args = {"--play", "7", "123", "--seed", "3", "--half-length", "2", "--unpaced", "--headless",
                                     "--screenshot-dir", frames};
    if (threads > 0) {
        if (GameHasOption("--raster-threads"))
            args.insert(args.end(), {"--raster-threads", std::to_string(threads)});
        else if (threads == 1)
            state.SetLabel("the game has no --raster-threads: it draws on one thread");
        else {
            state.SkipWithError("the game has no --raster-threads");
            return;
        }
    }
    auto run = [&args](long count) {
        std::vector<std::string> a = args;
        a.insert(a.end(), {"--frames", std::to_string(count)});
        return RunGameWith(a);
    };
    double longWall = 0, shortWall = 0, longCpu = 0, shortCpu = 0;
    for (auto _ : state) {
        RunResult a = run(kDrawnFirstFrames + 2 * kDrawnExtraFrames);
        RunResult b = run(kDrawnFirstFrames + kDrawnExtraFrames);
        if (!a.ok || !b.ok) {
            state.SkipWithError("the game did not run");
            break;
        }
        longWall += a.seconds;
        shortWall += b.seconds;
        longCpu += a.cpuSeconds;
        shortCpu += b.cpuSeconds;
    }
    std::error_code ec;
    std::filesystem::remove_all(frames, ec);
    if (state.iterations() == 0)
        return;
    const double perRun = double(state.iterations()) * double(kDrawnExtraFrames);
    state.counters["ms_per_frame"] = (longWall - shortWall) / perRun * 1e3;
    state.counters["cpu_ms_per_frame"] = (longCpu - shortCpu) / perRun * 1e3;
}
BENCHMARK(BM_GameDrawnGameFrame)->ArgName("threads")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Peak memory of the CI's main job: 600 frames of the front end.
void BM_GamePeakMemory600Frames(benchmark::State& state)
{
    long peak = 0;
    for (auto _ : state) {
        RunResult r = RunGame(600, false, true);
        if (!r.ok) {
            state.SkipWithError("the game did not run");
            return;
        }
        peak = std::max(peak, r.peakKb);
    }
    state.counters["peak_MB"] = double(peak) / 1024.0;
}
BENCHMARK(BM_GamePeakMemory600Frames)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// One whole seeded game on one core, start-up to exit, drawn (0) or in the
// game's fast-forward (1), of the settings' half length (0) or of halves of
// the given minutes: simulated game seconds per wall second, wall and CPU
// time of the game, wall time per simulation frame (start-up and the
// pre-game show included) and what a 40-minute game would take.
void BM_GameWholeGame(benchmark::State& state)
{
    const std::string report = "/tmp/zk_bench_report_" + std::to_string(getpid()) + ".json";
    // The game inherits the benchmark's affinity: one core for all its threads.
    cpu_set_t saved, one;
    sched_getaffinity(0, sizeof saved, &saved);
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    sched_setaffinity(0, sizeof one, &one);
    double wall = 0, cpu = 0, gameSeconds = 0, frames = 0;
    for (auto _ : state) {
        std::vector<std::string> args = {"--play", "7", "123", "--seed", "1", "--unpaced", "--headless", "--report", report};
        if (state.range(0))
            args.push_back("--fast-forward");
        if (state.range(1) > 0)
            args.insert(args.end(), {"--half-length", std::to_string(state.range(1))});
        RunResult r = RunGameWith(args);
        std::string json;
        if (FILE* f = r.ok ? std::fopen(report.c_str(), "r") : nullptr) {
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
                json.append(buf, n);
            std::fclose(f);
        }
        std::remove(report.c_str());
        const double seconds = ReportNumber(json, "gameSeconds");
        const double simFrames = ReportNumber(json, "simFrames");
        if (seconds <= 0 || simFrames <= 0) {
            sched_setaffinity(0, sizeof saved, &saved);
            state.SkipWithError("the game did not reach its end");
            return;
        }
        wall += r.seconds;
        cpu += r.cpuSeconds;
        gameSeconds += seconds;
        frames += simFrames;
    }
    sched_setaffinity(0, sizeof saved, &saved);
    state.counters["game_s_per_wall_s"] = gameSeconds / wall;
    state.counters["us_per_frame"] = wall / frames * 1e6;
    state.counters["wall_s_per_game"] = wall / double(state.iterations());
    state.counters["cpu_s_per_game"] = cpu / double(state.iterations());
    state.counters["wall_s_per_40_min_game"] = 2400.0 * wall / gameSeconds;
}
BENCHMARK(BM_GameWholeGame)
    ->ArgNames({"fast_forward", "half_length"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 20})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
