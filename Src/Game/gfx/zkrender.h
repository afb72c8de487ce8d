// The render frame: display set-up, packet buffers, the clear colour, the
// frame interval and the begin/end of every frame's display lists.
#pragma once

#include <cstdint>

enum { kZkRenderListMain = 0, kZkRenderListOverlay = 1 };

void ZkRender_SetPacketBufferSize(int list, uint32_t size);
uint32_t ZkRender_GetPacketBufferSize(int list);
void* ZkRender_GetPacketBuffer(int list);
int ZkRender_InitDisplay();
int ZkRender_ShutdownDisplay();
void ZkRender_SetClearColor(int red, int green, int blue);
uint32_t ZkRender_GetClearColor();
int ZkRender_GetFrameInterval();
void ZkRender_SetFrameInterval(int vblanks);
void ZkRender_BeginFrame();
void ZkRender_EndFrame();
// Frames handed to the display since start-up.
uint32_t ZkRender_GetFrameCount();
// Forgets the render state last sent, so the next draw sends all of it.
void ZkRender_ForgetStateCache();

// The 640 x 448 screen.
uint32_t ZkRender_GetScreenWidth();
uint32_t ZkRender_GetScreenHeight();
// Returns when no queued frame may still read memory (textures, palettes)
// that is about to be freed.
void ZkRender_WaitIdle();

// The frame's two DMA lists: list 0 the main list, list 1 the overlay list.
// Builders write VIF words at the selected list's write pointer; both write
// pointers are 0 outside a frame, and nothing is written then.
struct ZkDmaList {
    uint32_t writePointer;   // address of the next byte
    uint32_t openTag;        // address of the tag slot that heads the words since
};
extern ZkDmaList g_ZkDmaLists[2];
extern uint32_t g_ZkCurrentList;
void ZkRender_SelectList(uint32_t list);
// While set, drawing that does not choose its list goes to list 1.
void ZkRender_SetOverlayList(bool on);
bool ZkRender_IsOverlayList();

// Functions called by every ZkRender_BeginFrame (after the frame header) and
// ZkRender_EndFrame, in the order they were added; at most 8 each.
void ZkRender_AddFrameStartCallback(void (*fn)());
void ZkRender_AddFrameEndCallback(void (*fn)());

// The lists' writing protocol: closes the run of VIF words written since the
// current list's open tag slot (padded with NOPs to a quadword, the slot made
// a CNT tag of it; a slot with nothing after it takes the new tag itself),
// writes the tag with its two VIF codes and opens a new slot behind it.
// Nothing is written while the list is closed.
void ZkRender_WriteTag(uint64_t tag, uint32_t vif0, uint32_t vif1);
