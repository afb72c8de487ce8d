#include "Game/core/zklib.h"

#include "Game/core/zkarchive.h"
#include "Game/core/zkinterrupt.h"
#include "Game/core/zkiop.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkpad.h"
#include "Game/core/zkport.h"
#include "Game/core/zkrandom.h"
#include "Game/core/zkres.h"
#include "Game/core/zktime.h"
#include "Game/core/zkvibration.h"
#include "Platform/host/host.h"
#include "Platform/ee/ee_safepoint.h"

ZkLib_State g_ZkLibState;
ZkFrameCallbackList g_ZkFrameCallbacks;
ZkLib_Hooks g_ZkLibHooks;

int ZkLib_StartHook() { return 1; }
int ZkLib_EndHook() { return 1; }

int ZkLib_Run(ZkLibHook gameMain)
{
    ZkInterrupt_StartHook();
    ZkLib_StartHook();
    if (gameMain)
        gameMain();
    ZkLib_EndHook();
    ZkInterrupt_EndHook();
    return 1;
}

ZkHeap* ZkLib_GetMainHeap() { return &g_ZkLibState.mainHeap; }

void ZkLib_StartStep(ZkLibStep step)
{
    if (step < kZkLibStepCount && g_ZkLibHooks.steps[step].start)
        g_ZkLibHooks.steps[step].start();
}

void ZkLib_StopStep(ZkLibStep step)
{
    if (step < kZkLibStepCount && g_ZkLibHooks.steps[step].stop)
        g_ZkLibHooks.steps[step].stop();
}

int ZkLib_Init()
{
    ZkMem_Set(&g_ZkLibState, 0, sizeof g_ZkLibState);
    ZkLib_InitFrameCallbacks();
    ZkPort_Init();
    ZkFile_Init();
    ZkTime_Init();
    ZkIop_Boot();

    // game.dat, when it mounts, becomes the default device; otherwise the
    // IOP boot's choice stays.
    g_ZkLibState.archiveMounted = 0;
    ZkArchive_InitDevice();
    if (ZkArchive_Mount(&g_ZkLibState.archiveDevice, "game.dat")) {
        g_ZkLibState.archiveMounted = 1;
        ZkFile_SetDefaultDevice(&g_ZkLibState.archiveDevice);
    }

    ZkLib_StartStep(kZkLibStepDisplay);
    ZkPad_Init();
    ZkVibration_Init();
    ZkLib_StartStep(kZkLibStepAudio);

    // The archive took its buffers from the bottom of free RAM and the display
    // its packet buffers from the top: the heap gets what is left.
    ZkHeap_Create(&g_ZkLibState.mainHeap, Ee_FromAddr<void>(g_ZkMemoryRange.start),
                  g_ZkMemoryRange.end - g_ZkMemoryRange.start);

    ZkLib_StartStep(kZkLibStepGraphics);
    ZkRes_Init();

    ZkLib_StartStep(kZkLibStepGraphicsChunks);
    ZkRes_InitCacheIndexHandler();
    ZkLib_StartStep(kZkLibStepAudioChunks);
    ZkLib_StartStep(kZkLibStepSceneChunks);

    ZkRandom_SeedGlobal(1);
    ZkLib_StartStep(kZkLibStepNetwork);
    ZkLib_StartStep(kZkLibStepViews);
    return 1;
}

int ZkLib_Shutdown()
{
    ZkLib_StopStep(kZkLibStepViews);
    ZkLib_StopStep(kZkLibStepNetwork);
    ZkLib_StopStep(kZkLibStepSceneChunks);
    ZkLib_StopStep(kZkLibStepAudioChunks);
    ZkRes_ShutdownCacheIndexHandler();
    ZkLib_StopStep(kZkLibStepGraphicsChunks);
    ZkRes_Shutdown();
    ZkLib_StopStep(kZkLibStepGraphics);
    ZkLib_StopStep(kZkLibStepAudio);
    ZkVibration_Shutdown();
    ZkPad_Shutdown();
    ZkLib_StopStep(kZkLibStepDisplay);
    if (g_ZkLibState.archiveMounted)
        ZkArchive_Unmount(&g_ZkLibState.archiveDevice);
    ZkArchive_ShutdownDevice();
    ZkIop_Shutdown();
    ZkTime_Shutdown();
    ZkFile_Shutdown();
    ZkPort_Shutdown();
    ZkLib_ShutdownFrameCallbacks();
    return 1;
}

int ZkLib_Service()
{
    g_ZkLibState.inService = 1;
    // The service pump is a safe point of the host: completions that devices
    // raised meanwhile run before the callbacks look at their state.
    Ee_SafePoint();
    ZkLib_RunFrameCallbacks();
    // The host asks for the end of the run this way (window closed, frame
    // count reached).
    if (Host_IsQuitRequested())
        g_ZkLibState.quitRequest = 1;
    uint32_t quit = g_ZkLibState.quitRequest;
    g_ZkLibState.inService = 0;
    return quit != 0 ? 1 : 0;
}

void ZkLib_UnmountGameArchive()
{
    if (g_ZkLibState.archiveMounted)
        ZkArchive_Unmount(&g_ZkLibState.archiveDevice);
    g_ZkLibState.archiveMounted = 0;
}

int ZkLib_RemountGameArchive()
{
    if (!ZkArchive_RemountFile(&g_ZkLibState.archiveDevice, "game.dat"))
        return 0;
    g_ZkLibState.archiveMounted = 1;
    ZkFile_SetDefaultDevice(&g_ZkLibState.archiveDevice);
    return 1;
}

int ZkLib_AddFrameCallback(ZkFrameCallback fn)
{
    ZkFrameCallbackList& list = g_ZkFrameCallbacks;
    if (list.count >= kZkMaxFrameCallbacks)
        return 0;
    for (uint32_t i = 0; i < list.count; ++i)
        if (list.slots[i] == fn)
            return 0;
    list.slots[list.count++] = fn;
    return 1;
}

int ZkLib_RemoveFrameCallback(ZkFrameCallback fn)
{
    ZkFrameCallbackList& list = g_ZkFrameCallbacks;
    int found = 0;
    for (uint32_t i = 0; i < list.count;) {
        if (list.slots[i] != fn) {
            ++i;
            continue;
        }
        for (uint32_t j = i; j + 1 < list.count; ++j)
            list.slots[j] = list.slots[j + 1];
        list.slots[--list.count] = nullptr;
        found = 1;
    }
    return found;
}

void ZkLib_RunFrameCallbacks()
{
    ZkFrameCallbackList& list = g_ZkFrameCallbacks;
    if (list.preHook)
        list.preHook();
    // The count is read again after every call: a callback added during the
    // pass runs in the same pass. A callback that removes itself or an earlier
    // one shifts the list down; the pass goes on after the one just called
    // rather than skipping its successor.
    for (uint32_t i = 0; i < list.count;) {
        ZkFrameCallback fn = list.slots[i];
        fn();
        // The list holds each callback once (ZkLib_AddFrameCallback refuses a
        // second): one still in its slot is where the pass left it.
        if (i < list.count && list.slots[i] == fn) {
            ++i;
            continue;
        }
        uint32_t next = i;
        for (uint32_t j = 0; j < list.count; ++j) {
            if (list.slots[j] == fn) {
                next = j + 1;
                break;
            }
        }
        i = next;
    }
    if (list.postHook)
        list.postHook();
}

int ZkLib_InitFrameCallbacks()
{
    ZkMem_Set(&g_ZkFrameCallbacks, 0, sizeof g_ZkFrameCallbacks);
    return 1;
}

int ZkLib_ShutdownFrameCallbacks() { return ZkLib_InitFrameCallbacks(); }

int ZkLib_NotifyHook(void* callback, void* argument)
{
    (void)callback;
    (void)argument;
    return 1;
}
