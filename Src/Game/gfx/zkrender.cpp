#include "Game/gfx/zkrender.h"

#include <cstring>

#include "Game/core/zkheap.h"
#include "Platform/ee/ee_memory.h"
#include "Platform/gs/gs_display.h"

namespace {

struct ZkRenderState {
    uint32_t bufferSize[2];
    void* buffer[2];
    uint32_t clearColor;
    int frameInterval;
    int inFrame;
    int displayOn;
    uint32_t frameCount;
    void (*frameStart[8])();
    uint32_t frameStartCount;
    void (*frameEnd[8])();
    uint32_t frameEndCount;
};

ZkRenderState s_render = {{0, 0}, {nullptr, nullptr}, 0, 1, 0, 0, 0, {}, 0, {}, 0};

} // namespace

void ZkRender_SetPacketBufferSize(int list, uint32_t size)
{
    if (list == kZkRenderListMain || list == kZkRenderListOverlay)
        s_render.bufferSize[list] = size;
}

uint32_t ZkRender_GetPacketBufferSize(int list)
{
    return (list == 0 || list == 1) ? s_render.bufferSize[list] : 0;
}

void* ZkRender_GetPacketBuffer(int list) { return (list == 0 || list == 1) ? s_render.buffer[list] : nullptr; }

int ZkRender_InitDisplay()
{
    // The packet buffers come from the top of free memory, before the main
    // heap is created over what is left.
    for (int list = 0; list < 2; ++list)
        s_render.buffer[list] = s_render.bufferSize[list]
                                    ? ZkLib_TakeMemoryFromEnd(s_render.bufferSize[list])
                                    : nullptr;
    s_render.inFrame = 0;
    s_render.displayOn = 1;
    Gs_InitDisplay(640, 448);
    return 1;
}

int ZkRender_ShutdownDisplay()
{
    s_render.displayOn = 0;
    s_render.buffer[0] = s_render.buffer[1] = nullptr;
    Gs_ShutdownDisplay();
    return 1;
}

void ZkRender_SetClearColor(int red, int green, int blue)
{
    s_render.clearColor = 0x80000000u | (uint32_t(blue & 0xff) << 16) | (uint32_t(green & 0xff) << 8) |
                          uint32_t(red & 0xff);
}

uint32_t ZkRender_GetClearColor() { return s_render.clearColor; }

int ZkRender_GetFrameInterval() { return s_render.frameInterval; }

void ZkRender_SetFrameInterval(int vblanks) { s_render.frameInterval = vblanks < 1 ? 1 : vblanks; }

void ZkRender_BeginFrame()
{
    s_render.inFrame = 1;
    for (uint32_t i = 0; i < s_render.frameStartCount; ++i)
        s_render.frameStart[i]();
}

void ZkRender_EndFrame()
{
    for (uint32_t i = 0; i < s_render.frameEndCount; ++i)
        s_render.frameEnd[i]();
    s_render.inFrame = 0;
    ++s_render.frameCount;
    Gs_PresentFrame(s_render.clearColor, s_render.frameInterval);
}

uint32_t ZkRender_GetFrameCount() { return s_render.frameCount; }

void ZkRender_ForgetStateCache()
{
    // The host renderer sends every draw's state whole: nothing is cached.
}

uint32_t ZkRender_GetScreenWidth() { return 640; }
uint32_t ZkRender_GetScreenHeight() { return 448; }

// The host draws each frame whole at its end: nothing is queued after it.
void ZkRender_WaitIdle() {}

ZkDmaList g_ZkDmaLists[2] = {};
uint32_t g_ZkCurrentList = 0;
namespace {
bool s_overlayList = false;
} // namespace

void ZkRender_SelectList(uint32_t list) { g_ZkCurrentList = list & 1u; }
void ZkRender_SetOverlayList(bool on) { s_overlayList = on; }
bool ZkRender_IsOverlayList() { return s_overlayList; }

void ZkRender_AddFrameStartCallback(void (*fn)())
{
    if (s_render.frameStartCount < 8)
        s_render.frameStart[s_render.frameStartCount++] = fn;
}

void ZkRender_AddFrameEndCallback(void (*fn)())
{
    if (s_render.frameEndCount < 8)
        s_render.frameEnd[s_render.frameEndCount++] = fn;
}

void ZkRender_WriteTag(uint64_t tag, uint32_t vif0, uint32_t vif1)
{
    ZkDmaList& list = g_ZkDmaLists[g_ZkCurrentList];
    if (!list.writePointer)
        return;
    uint32_t at = list.openTag;
    if (list.writePointer != list.openTag + 8u) {
        const uint32_t zero = 0;
        while ((list.writePointer - list.openTag) % 16u) {
            std::memcpy(Ee_FromAddr<void>(list.writePointer), &zero, 4);
            list.writePointer += 4;
        }
        const uint64_t cnt = uint64_t((list.writePointer - list.openTag) / 16u - 1u) | 1ull << 28;
        std::memcpy(Ee_FromAddr<void>(list.openTag), &cnt, 8);
        at = list.writePointer;
    }
    const uint32_t words[4] = {uint32_t(tag), uint32_t(tag >> 32), vif0, vif1};
    std::memcpy(Ee_FromAddr<void>(at), words, 16);
    list.openTag = at + 16u;
    list.writePointer = at + 24u;
}
