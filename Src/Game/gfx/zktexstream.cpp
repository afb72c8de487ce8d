// Stand-in of the texture streaming: the chunk memory is recorded, nothing is
// scheduled or uploaded yet (no bind records are written), so a frame's
// schedule is empty, a VIF1 stall is ended at once and a bind writes nothing.
#include "Game/gfx/zktexstream.h"

#include "Game/gfx/zkdma.h"
#include "Platform/ee/ee_cache.h"
#include "Platform/gs/vif.h"

namespace {

struct ZkTexStreamHeader {
    uint32_t chunkCount;
    uint32_t playing;
    uint32_t memoryBase;
    uint32_t memorySize;
};
ZkTexStreamHeader s_stream;

} // namespace

void ZkTexStream_Init() { s_stream = {}; }

void ZkTexCache_SetMemory(uint32_t base, uint32_t size)
{
    s_stream.memoryBase = base;
    s_stream.memorySize = size;
    const uint32_t chunks = size / kZkTexChunkBytes;
    s_stream.chunkCount = chunks > kZkTexMaxChunks ? kZkTexMaxChunks : chunks;
}

uint32_t ZkTexCache_GetMemoryBase() { return s_stream.memoryBase; }
uint32_t ZkTexCache_GetMemorySize() { return s_stream.memorySize; }
uint32_t ZkTexCache_GetChunkCount() { return s_stream.chunkCount; }

void ZkTexStream_ResetChains() {}

void ZkTexStream_FinishFrame()
{
    Ee_Sync();
    ZkDma_FlushCache(0);
}

void ZkTexStream_Start() {}
void ZkTexStream_Arm() { s_stream.playing = 1; }
void ZkTexStream_Retire() { s_stream.playing = 0; }

void ZkTexStream_OnVifMark() { Vif1_WriteRegister(kVif1Fbrst, kVif1FbrstStallCancel); }

void ZkTexStream_OnUploadDone() {}

bool ZkTexStream_IsPlaying() { return s_stream.playing != 0; }

void ZkRender_BindTexture(ZkTexture*) {}
