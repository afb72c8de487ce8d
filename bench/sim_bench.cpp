// Simulation frames per second on an empty court: a standard game with its
// ten players, benches, referees, coaches and cheerleaders, stepped frame
// after frame with nothing happening. Later units show their cost against it.
#include <benchmark/benchmark.h>

#include "Game/core/zktime.h"
#include "Game/data/GameSettings.h"
#include "Game/sim/SimDriver.h"

namespace {

void BM_SimFrameEmptyCourt(benchmark::State& state)
{
    ZkTime_Init();
    Settings_ResetGameSettings();
    g_GameSettings.GameType = kGameTypeExhibition;
    g_GameSettings.PlayersPerSide = 5;
    g_GameSettings.OptPlayerIntros = 0;
    Sim_InitGame(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(Sim_UpdateFrame(0, 1.0f / 60.0f));
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items/s = simulation frames per second");
    Sim_ShutdownGame(1);
    ZkTime_Shutdown();
}
BENCHMARK(BM_SimFrameEmptyCourt);

} // namespace
