// Benchmarks run on the EE thread, like the game and its tests.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "Game/core/GameMain.h"
#include "Game/core/zklib.h"
#include "Game/gfx/zkrender.h"
#include "Platform/ee/ee_memory.h"
#include "Platform/ee/ee_thread.h"
#include "Platform/host/host.h"
#include "bench_util.h"

// Follows Linux's link to the running executable, so the answer does not depend on the working
// directory; canonical throws if the link cannot be resolved.
std::string bench::ExecutableDir()
{
    return std::filesystem::canonical("/proc/self/exe").parent_path().string();
}

void bench::ApplyHostOptions()
{
    // A writable array, because argv holds non-const char pointers; the list ends in null as
    // main's does.
    char arg0[] = "bench";
    char* argv[] = {arg0, nullptr};
    Host_ParseArgs(1, argv);
}

bool bench::StartLibrary()
{
    // The sizes are set before ZkLib_Init, and any result other than 1 sets both back to 0.
    ZkRender_SetListSize(kZkRenderListMain, 1048576);
    ZkRender_SetListSize(kZkRenderListOverlay, 524288);
    if (ZkLib_Init() == 1)
        return true;
    ZkRender_SetListSize(kZkRenderListMain, 0);
    ZkRender_SetListSize(kZkRenderListOverlay, 0);
    return false;
}

void bench::StopLibrary()
{
    ZkLib_Shutdown();
    ZkRender_SetListSize(kZkRenderListMain, 0);
    ZkRender_SetListSize(kZkRenderListOverlay, 0);
}

int main(int argc, char** argv)
{
    // Takes the benchmark library's own flags out of argv, so whatever remains is reported as
    // unrecognized and ends the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Ee_InitMemory();
    Game_RegisterLibHooks(); // the library's start-up in full, as the game's
    return Ee_RunOnEeThread([] {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    });
}
