#include "Game/core/zklib.h"

#include "Game/audio/zkaudio.h"
#include "Game/audio/zkstream.h"
#include "Game/core/GameMain.h"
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
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkmaterial.h"
#include "Game/gfx/zkmesh.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zktext.h"
#include "Game/gfx/zktexture.h"
#include "Game/gfx/zkview.h"
#include "Game/gfx/zkvram.h"
#include "Game/online/zknet.h"
#include "Platform/host/host.h"
#include "Platform/ee/ee_safepoint.h"

ZkLib_State g_ZkLibState;
ZkFrameCallbackList g_ZkFrameCallbacks;

int ZkLib_StartHook() { return 1; }
int ZkLib_EndHook() { return 1; }

int ZkLib_Run()
{
    ZkInterrupt_StartHook();
    ZkLib_StartHook();
    Game_Main();
    ZkLib_EndHook();
    ZkInterrupt_EndHook();
    return 1;
}

ZkHeap* ZkLib_GetMainHeap() { return &g_ZkLibState.mainHeap; }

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

    ZkRender_InitDisplay();
    ZkPad_Init();
    ZkVibration_Init();
    ZkAudio_Init();
    ZkStream_InitModule();

    // The archive took its buffers from the bottom of free RAM and the display
    // its packet buffers from the top: the heap gets what is left.
    ZkHeap_Create(&g_ZkLibState.mainHeap, Ee_FromAddr<void>(g_ZkMemoryRange.start),
                  g_ZkMemoryRange.end - g_ZkMemoryRange.start);

    ZkClut_InitDefaults();
    ZkVram_Init();
    ZkMaterial_CreateWhiteTexture();
    ZkPrim_InitModule();
    ZkRes_Init();

    ZkFont_ChunkRegister();
    ZkTexture_ChunkRegister();
    ZkRes_InitCacheIndexHandler();
    ZkAudio_RegisterSoundBankChunks();
    ZkAudio_RegisterAudioChunks();
    ZkAudio_RegisterBankChunks();
    ZkAudio_RegisterSampleBankChunk();
    ZkScene_ChunkRegister();
    ZkClut_ChunkRegister();

    ZkRandom_SeedGlobal(1);
    ZkNet_InitState();
    ZkView_InitModule();
    ZkMesh_InitModule();
    ZkText_InitModule();
    ZkView_InitScreenView();
    return 1;
}

int ZkLib_Shutdown()
{
    ZkView_ShutdownScreenView();
    ZkText_ShutdownModule();
    ZkMesh_ShutdownModule();
    ZkView_ShutdownModule();
    ZkNet_ShutdownState();
    ZkClut_ChunkUnregister();
    ZkScene_ChunkUnregister();
    ZkAudio_UnregisterSampleBankChunk();
    ZkAudio_UnregisterBankChunks();
    ZkAudio_UnregisterAudioChunks();
    ZkAudio_UnregisterSoundBankChunks();
    ZkRes_ShutdownCacheIndexHandler();
    ZkTexture_ChunkUnregister();
    ZkFont_ChunkUnregister();
    ZkRes_Shutdown();
    ZkPrim_ShutdownModule();
    ZkMaterial_FreeWhiteTexture();
    ZkVram_Shutdown();
    ZkClut_ShutdownDefaults();
    ZkStream_ShutdownModule();
    ZkAudio_Shutdown();
    ZkVibration_Shutdown();
    ZkPad_Shutdown();
    ZkRender_ShutdownDisplay();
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
