// The game frame's fixed cost: the game's own frame routine in the game
// state (the front end left) over a screen that does nothing, with the
// library started on the default data set, unpaced and headless. Each frame
// runs the library's services (files, cards, archive, pads, vibration,
// audio, streams), the lockstep input step, the online timers, the audio and
// music updates, the profiler's sections and an empty render frame through
// the DMA path: what every game frame pays before the on-court game's own
// work. BM_GamePlayedGameFrame (game_bench.cpp) is a frame of a whole
// played game, that work included.
#include <benchmark/benchmark.h>

#include <string>

#include "Game/core/GameFlow.h"
#include "Game/core/GameMain.h"
#include "Game/core/Input.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zktime.h"
#include "Platform/gs/gs.h"
#include "Platform/gs/gs_display.h"
#include "Platform/host/host.h"
#include "bench_util.h"

namespace {

const GameFlowScreen kIdleGameScreen = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0};

void BM_GameIdleGameFrame(benchmark::State& state)
{
    const HostOptions saved = Host_GetOptions();
    // Starting the outputs headless turns pictures off: the GS benchmarks
    // after this one draw theirs.
    const bool pictures = Gs_ArePicturesMade();
    Host_GetOptions().discDir = bench::ExecutableDir() + "/disc";
    bench::ApplyHostOptions();
    Host_GetOptions().paced = false;
    Host_GetOptions().headless = true;
    Gs_StartOutputs(); // as the game's start does: no window, so no pictures
    if (!bench::StartLibrary()) {
        state.SkipWithError("the library did not start");
        Gs_StopOutputs();
        Gs_SetPicturesMade(pictures);
        Host_GetOptions() = saved;
        bench::ApplyHostOptions();
        return;
    }
    ZkTime_Init();
    Input_Init();
    ZkProfiler_Init(&g_GameProfiler, nullptr);
    ZkProfiler_BeginFrame(&g_GameProfiler);
    const int32_t savedFrontEnd = g_GameFrontEndActive;
    g_GameFrontEndActive = 0;
    g_GameFrameTiming = {};

    GameFlowStack flow{};
    Game_FlowCreate(&flow, &kIdleGameScreen);
    uint64_t frameStart = 0;
    int quit = 0;
    int total = ZkProfiler_Start(&g_GameProfiler, "Total", 0x8000ff00u);
    // Past the first frames' one-off work (the first packets, the card check).
    for (int i = 0; i < 60 && !quit; ++i)
        Game_RunFrame(&flow, &frameStart, &quit, &total);
    const double cpu0 = bench::CpuNowNs(bench::CpuClock::kProcess);
    for (auto _ : state) {
        Game_RunFrame(&flow, &frameStart, &quit, &total);
        if (quit) {
            state.SkipWithError("the frame loop asked to quit");
            break;
        }
    }
    const double cpu = bench::CpuNowNs(bench::CpuClock::kProcess) - cpu0;
    if (state.iterations() > 0)
        state.counters["cpu_us_per_frame"] = cpu / 1000.0 / double(state.iterations());

    g_GameFrontEndActive = savedFrontEnd;
    Input_Shutdown();
    ZkTime_Shutdown();
    bench::StopLibrary();
    Gs_StopOutputs();
    Gs_SetPicturesMade(pictures);
    Host_GetOptions() = saved;
    bench::ApplyHostOptions();
}
BENCHMARK(BM_GameIdleGameFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);

} // namespace
