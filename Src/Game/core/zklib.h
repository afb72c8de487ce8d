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

int ZkLib_Run();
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
