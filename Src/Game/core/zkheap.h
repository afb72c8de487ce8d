// The support library's allocators: ZkHeap over main memory (128-byte blocks,
// power-of-two size classes, allocation from either end, a fallback pool) and
// ZkArena for memories that keep no headers of their own (sound RAM, the
// scratchpad), whose bookkeeping lives in separate descriptors.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Platform/ee/ee_memory.h"

struct ZkHeapBlock;

struct ZkHeap {
    uint32_t firstBlock;       // 128-aligned start of the pool
    uint32_t end;              // first address after the last block
    Ptr32<ZkHeapBlock> freeLists[32]; // list k: sizes in [2^k, 2^(k+1)), ascending
    uint32_t freeBytes;        // free block sizes, headers included
    Ptr32<ZkHeap> fallback;    // tried once by the fallback allocators
    uint32_t reserved[2];
    char tag[4];               // "HEAP"
};
static_assert(sizeof(ZkHeap) == 156);

// Every block starts with a 128-byte header; the payload follows it.
struct ZkHeapBlock {
    Ptr32<ZkHeap> owner;
    Ptr32<ZkHeapBlock> prev;   // physically previous block, 0 for the first
    uint32_t size;             // header included, multiple of 128; bit 31 = allocated
    int32_t allocLine;
    Ptr32<const char> allocSource;
    Ptr32<ZkHeapBlock> nextFree;
    Ptr32<ZkHeapBlock> prevFree;
    uint8_t unused[128 - 28];
};
static_assert(sizeof(ZkHeapBlock) == 128);
static_assert(offsetof(ZkHeapBlock, nextFree) == 20 && offsetof(ZkHeapBlock, prevFree) == 24);

constexpr uint32_t kZkHeapBlockHeader = 128;
constexpr uint32_t kZkHeapAllocated = 0x80000000u;

void ZkHeap_Create(ZkHeap* heap, void* start, uint32_t size);
void* ZkHeap_Alloc(ZkHeap* heap, uint32_t size);
void* ZkHeap_AllocTop(ZkHeap* heap, uint32_t size);
void* ZkHeap_AllocWithFallback(ZkHeap* heap, uint32_t size);
void* ZkHeap_AllocTopWithFallback(ZkHeap* heap, uint32_t size);
void ZkHeap_Free(void* payload);
uint32_t ZkHeap_GetFreeBytes(const ZkHeap* heap);
uint32_t ZkHeap_GetLargestFree(const ZkHeap* heap);
void ZkHeap_Dump();
void ZkHeap_Check();
// The dump's listing of one pool, block by block, through a log function; the
// dump runs it on the main heap with the library's log call when the build's
// heap-debug switch is on.
void ZkHeap_DumpPool(const ZkHeap* heap, int (*print)(const char* format, ...));

struct ZkArena;

// An arena block descriptor; also the handle an arena allocation answers.
struct ZkArenaBlock {
    Ptr32<ZkArenaBlock> nextFree;   // both 0 while allocated
    Ptr32<ZkArenaBlock> prevFree;
    Ptr32<ZkArenaBlock> next;       // address order
    Ptr32<ZkArenaBlock> prev;
    uint32_t start;
    uint32_t size;
    Ptr32<ZkArena> arena;
};
static_assert(sizeof(ZkArenaBlock) == 28);
static_assert(offsetof(ZkArenaBlock, nextFree) == 0 && offsetof(ZkArenaBlock, prevFree) == 4);
static_assert(offsetof(ZkArenaBlock, next) == 8 && offsetof(ZkArenaBlock, prev) == 12);

struct ZkArenaBlockPool {
    uint32_t total;
    uint32_t freeCount;
    Ptr32<ZkArenaBlock> head;       // spare descriptors, chained through their first word
};

struct ZkArena {
    Ptr32<ZkArenaBlockPool> pool;
    Ptr32<ZkArenaBlock> largest;
    uint32_t largestSize;
    uint32_t freeTotal;
    ZkArenaBlock freeSentinel;      // closes the circular free list (address order)
    ZkArenaBlock addrSentinel;      // closes the circular list of all blocks
    Ptr32<ZkArena> nextInChain;
};
static_assert(sizeof(ZkArena) == 76);
static_assert(offsetof(ZkArena, freeSentinel) == 16 && offsetof(ZkArena, addrSentinel) == 44);

constexpr uint32_t kZkArenaTop = 1u;        // take memory from the top of the free block
constexpr uint32_t kZkArenaLargestOfChain = 2u;

int ZkArena_InitBlockPool(ZkArenaBlockPool* pool, ZkArenaBlock* descriptors, uint32_t count);
int ZkArena_Create(ZkArena* arena, ZkArenaBlockPool* pool);
int ZkArena_AddRange(ZkArena* arena, uint32_t start, uint32_t size);
ZkArenaBlock* ZkArena_Alloc(ZkArena* arena, uint32_t size, uint32_t alignment, uint32_t flags);
void ZkArena_Free(ZkArenaBlock* block);
int ZkArena_InitScratchpad();
int ZkArena_ShutdownScratchpad();

extern ZkArena g_ZkScratchpadArena;

// The free-RAM range: main memory left for the library once the program's
// image is placed. Early start-up takes buffers from both ends before the
// main heap is created over what is left.
struct ZkMemoryRange {
    uint32_t start;
    uint32_t size;
    uint32_t end;
};
extern ZkMemoryRange g_ZkMemoryRange;

void ZkLib_InitMemoryRange();
void ZkLib_ClearMemoryRange();
// Takes bytes from the bottom (16-byte aligned) or the top of the range;
// answers 0 when the range cannot hold them.
void* ZkLib_TakeMemoryFromStart(uint32_t size);
void* ZkLib_TakeMemoryFromEnd(uint32_t size);
