// Texture streaming: GS memory above the frame and depth buffers is a cache
// of 24,576-byte chunks that every frame's uploads refill while it is drawn.
// The renderer calls these at its frame and interrupt points.
#pragma once

#include <cstdint>

struct ZkTexture;

constexpr uint32_t kZkTexChunkBytes = 24576;
constexpr uint32_t kZkTexMaxChunks = 256;

// Clears the stream header and its schedule records.
void ZkTexStream_Init();
// The chunk memory (GS byte address and size); chunks = size / 24,576, at most 256.
void ZkTexCache_SetMemory(uint32_t base, uint32_t size);
uint32_t ZkTexCache_GetMemoryBase();
uint32_t ZkTexCache_GetMemorySize();
uint32_t ZkTexCache_GetChunkCount();
// Empties both lists' texture chains (the frame begins).
void ZkTexStream_ResetChains();
// Builds the frame's upload schedule and writes back the data cache (the
// frame ends).
void ZkTexStream_FinishFrame();
// The frame's buffer became ready: its first upload starts.
void ZkTexStream_Start();
// The frame went on the DMA.
void ZkTexStream_Arm();
// The frame's DMA ended.
void ZkTexStream_Retire();
// The VIF1 and GS SIGNAL interrupts.
void ZkTexStream_OnVifMark();
void ZkTexStream_OnUploadDone();
// True while a started frame's schedule is being played.
bool ZkTexStream_IsPlaying();

// Makes the next drawing in the current list use this texture.
void ZkRender_BindTexture(ZkTexture* texture);
