// The host's entry point: reads the host options (the command line over the
// settings file), maps EE memory and runs the game's own entry point on the
// EE thread.
#include "Game/core/GameMain.h"
#include "Game/core/zkmain.h"
#include "Platform/ee/ee_memory.h"
#include "Platform/ee/ee_thread.h"
#include "Platform/ee/ee_timer.h"
#include "Platform/gs/gs_display.h"
#include "Platform/host/host.h"
#include "Platform/iop/iop.h"
#include "Platform/spu2/spu2_output.h"

int main(int argc, char** argv)
{
    int exitCode = 0;
    if (!Host_ParseArgs(argc, argv, &exitCode))
        return exitCode;
    if (!Host_LoadSettings())
        return 2;
    Host_GetDiscDir(); // says so at once when the disc folder is missing
    Ee_InitMemory();
    // A seeded run keeps its own clock, one field per vertical blank and a
    // few microseconds per reading (for the game's waits on time), so that
    // frame times do not depend on the host's speed.
    if (Host_GetOptions().seed >= 0) {
        Ee_SetManualTimer(true);
        Ee_SetManualTimerStep(kEeTimerHz / 100000);
        // The IOP's time too follows the fields: its audio module refills
        // the streams for the sound each field mixes, however busy the host.
        Iop_SetClock(IopClock::Fields);
    }
    Gs_StartOutputs(); // the window (with a display) and the PNG outputs
    Spu2_StartOutputs(); // the sound device (with the window) and the WAV file
    int rc = Ee_RunOnEeThread([&] { return ZkMain(argc, argv, Game_Main); });
    Spu2_StopOutput();
    Gs_StopOutputs();
    return rc ? rc : Host_GetExitCode();
}
