// The support library's state, start-up and shutdown, and its per-frame
// service pump with the list of frame callbacks.
#pragma once

#include <cstdint>

#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"

struct ZkLib_State {
    ZkHeap mainHeap;           // first, so the state's address is the main heap
    uint32_t quitRequest;      // non-zero asks the main loop to end
    uint32_t inService;        // 1 while ZkLib_Service runs the callbacks
    uint32_t archiveMounted;   // 1 while game.dat is mounted
    ZkFileDevice archiveDevice;
};
extern ZkLib_State g_ZkLibState;

typedef void (*ZkFrameCallback)();

constexpr uint32_t kZkMaxFrameCallbacks = 32;

struct ZkFrameCallbackList {
    uint32_t count;
    ZkFrameCallback slots[kZkMaxFrameCallbacks];
    ZkFrameCallback preHook;
    ZkFrameCallback postHook;
};
extern ZkFrameCallbackList g_ZkFrameCallbacks;

// The steps of the start-up that belong to the graphics, audio and network
// modules above the core: each is started at its place in ZkLib_Init (the
// movie step in the IOP boot) and stopped at the same place, in reverse, in
// ZkLib_Shutdown; the IOP reset restarts the network and audio clients. The
// program fills the table before ZkLib_Init; a hook left unset is skipped.
enum ZkLibStep : uint32_t {
    kZkLibStepMovie,          // in the IOP boot, after the file devices
    kZkLibStepDisplay,        // after game.dat: the display and its packet buffers
    kZkLibStepAudio,          // after vibration: the audio client and its streams
    kZkLibStepGraphics,       // after the main heap: palettes, texture memory, the white texture, drawing
    kZkLibStepGraphicsChunks, // after the resource manager: FONT/HiFt, TXTR/HITX
    kZkLibStepAudioChunks,    // after the cache index: BANK/ENDB, AUDO/HiAu, ABNK/WBNK, AUSB
    kZkLibStepSceneChunks,    // SCNE/HiSn, CLUT
    kZkLibStepNetwork,        // after the library's random seed: the network state block
    kZkLibStepViews,          // the current view, meshes and VU1 programs, text, the screen view
    kZkLibStepAudioClient,    // the IOP reset only: the audio client, its master volume kept
    kZkLibStepCount
};

typedef void (*ZkLibHook)();

struct ZkLibStepHooks {
    ZkLibHook start;
    ZkLibHook stop;
};

struct ZkProfiler;

struct ZkLib_Hooks {
    ZkLibStepHooks steps[kZkLibStepCount];
    // Draws the bars of a profiler that is shown and has timers in use.
    void (*drawProfiler)(ZkProfiler* profiler);
};
extern ZkLib_Hooks g_ZkLibHooks;

void ZkLib_StartStep(ZkLibStep step);
void ZkLib_StopStep(ZkLibStep step);

// Runs the program's entry point between the library's start and end hooks.
int ZkLib_Run(ZkLibHook gameMain);
int ZkLib_StartHook();
int ZkLib_EndHook();
int ZkLib_Init();
int ZkLib_Shutdown();
int ZkLib_Service();
ZkHeap* ZkLib_GetMainHeap();
void ZkLib_UnmountGameArchive();
int ZkLib_RemountGameArchive();

int ZkLib_AddFrameCallback(ZkFrameCallback fn);
int ZkLib_RemoveFrameCallback(ZkFrameCallback fn);
void ZkLib_RunFrameCallbacks();
int ZkLib_InitFrameCallbacks();
int ZkLib_ShutdownFrameCallbacks();
int ZkLib_NotifyHook(void* callback, void* argument);
