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
