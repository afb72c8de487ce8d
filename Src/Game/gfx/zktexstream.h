// Texture streaming: GS memory above the frame and depth buffers is a cache
// of 24,576-byte chunks that every frame's uploads refill while it is drawn.
// A bind only reserves room in the DMA list (a bind record); the frame's end
// replays the frame's binds in drawing order against an empty chunk cache,
// gives every texture a place, writes the final register images into the
// records and builds the upload schedule, which the VIF1 interrupt (at
// marked binds) and the GS SIGNAL interrupt (at the end of each upload) play
// while the frame is drawn, stalling VIF1 where a texture is not yet in.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/gfx/zktexture.h"
#include "Platform/ee/ee_memory.h"

constexpr uint32_t kZkTexChunkBytes = 24576;
constexpr uint32_t kZkTexMaxChunks = 256;
constexpr uint32_t kZkTexMaxUploads = 511;
// Marks are 1..1535: binds past that are not marked (see ZkTexStream_BuildSchedule).
constexpr uint32_t kZkTexMarkTableSize = 1536;
constexpr uint32_t kZkTexCacheMaxNodes = 126;

// A bind record in a DMA list (40 bytes): a NOP that becomes MARK n, the
// UNPACK of the four texture registers into VU1 0x30..0x33, then until the
// frame's end {link to the next record's link word, texture, address of
// word 0, unused} and after it the register images TEX0, MIPTBP1, MIPTBP2,
// TEXA.
constexpr uint32_t kZkBindRecordBytes = 40;
constexpr uint32_t kZkBindUnpack = 0x74040030u;   // UNPACK V2-32 masked, NUM 4, 0x30
constexpr uint32_t kZkBindResidentBytes = 36;     // the UNPACK and the images, no mark
constexpr uint32_t kZkVifIrq = 0x80000000u;

struct ZkTexUpload {
    uint16_t mark;           // the bind that needs the texture
    uint16_t evictedMark;    // latest last mark of what the upload overwrites, 0 none
    Ptr32<ZkTexture> texture;
    ZkVramDescriptor destination;
};
static_assert(sizeof(ZkTexUpload) == 16);

struct ZkTexSchedule {
    Ptr32<ZkTexUpload> read;     // the entry being uploaded or next to upload
    Ptr32<ZkTexUpload> write;    // end of the entries
    uint32_t pendingMark;        // the mark at which the upload at `read` may start, 0 none
    uint32_t stalled;            // VIF1 was left stalled waiting for the upload at `read`
    uint32_t markCount;          // one more than the marked binds of the frame
    Ptr32<ZkTexSchedule> next;
    ZkTexUpload entries[kZkTexMaxUploads];
    uint32_t markTable[kZkTexMarkTableSize];   // mark n: address of its bind's UNPACK code
};
static_assert(offsetof(ZkTexSchedule, next) == 20);

// One list's chain of bind records: addresses of link words.
struct ZkTexChain {
    uint32_t head;
    uint32_t tail;
    Ptr32<ZkTexture> lastTexture;
};

struct ZkTexStreamHeader {
    uint32_t chunkCount;
    Ptr32<ZkTexSchedule> build;
    Ptr32<ZkTexSchedule> play;
    uint32_t playing;
    uint32_t memoryBase;
    uint32_t memorySize;
    ZkTexChain chains[2];
};

// The chunk cache of one frame's schedule build.
struct ZkTexCacheNode {
    // Links are signed offsets in nodes from this one: used, free or spare
    // list, and address order.
    int8_t next, prev, addrNext, addrPrev;
    uint16_t lastUse;
    uint16_t lastMark;
    uint16_t firstChunk;
    uint16_t chunkCount;
    Ptr32<ZkTexture> owner;     // none: free
    uint64_t images[4];         // TEX0, MIPTBP1, MIPTBP2, TEXA at this place
};
static_assert(sizeof(ZkTexCacheNode) == 48);
static_assert(offsetof(ZkTexCacheNode, next) == 0 && offsetof(ZkTexCacheNode, addrPrev) == 3);

struct ZkTexCache {
    uint16_t useCounter;        // starts at 2
    uint16_t nodesUsed;         // starts at 4
    // 0 the used list (most recent first) and the address list, 1 the free
    // list, 2 the spare nodes, 3 on the blocks.
    ZkTexCacheNode nodes[kZkTexCacheMaxNodes];
};

// Clears the stream header and its schedule records.
void ZkTexStream_Init();
// The chunk memory (GS byte address and size); chunks = size / 24,576, at most 256.
void ZkTexCache_SetMemory(uint32_t base, uint32_t size);
uint32_t ZkTexCache_GetMemoryBase();
uint32_t ZkTexCache_GetMemorySize();
uint32_t ZkTexCache_GetChunkCount();
// Empties both lists' texture chains (the frame begins).
void ZkTexStream_ResetChains();
// Makes the next drawing in the current list use this texture.
void ZkRender_BindTexture(ZkTexture* texture);
// The same into a chain of one's own (a baked packet), at the selected
// list's write pointer; false when the list has no room.
bool ZkTexStream_BindInto(ZkTexChain* chain, ZkTexture* texture);
// Bytes a bind of the texture writes at most (its parent's bind included).
uint32_t ZkTexStream_BindBytes(const ZkTexture* texture);
// Splices a chain of bind records built elsewhere onto the current list's.
void ZkTexStream_AppendChain(uint32_t firstLink, uint32_t lastLink, ZkTexture* lastTexture);
// Builds the frame's upload schedule and writes back the data cache (the
// frame ends).
void ZkTexStream_FinishFrame();
void ZkTexStream_BuildSchedule();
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
const ZkTexStreamHeader* ZkTexStream_GetHeader();
// Where a texture that finds no place is drawn from: the white texture's
// own page above the chunks.
uint32_t ZkTexStream_GetFallbackAddress();

// The cache of one schedule build (exposed for its tests).
void ZkTexCache_Init(ZkTexCache* cache, uint32_t chunks);
// The node that now holds the texture (its vramSlot), or 0: none fits.
int ZkTexCache_Allocate(ZkTexCache* cache, ZkTexture* texture, uint32_t chunks, uint32_t* evictedMark);
int ZkTexCache_Release(ZkTexCache* cache, int node);
