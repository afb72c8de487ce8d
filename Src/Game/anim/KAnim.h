// The store of every skeletal animation: the three packages read once at
// start-up (allocation table, headers, compressed data), the build-time table
// of animation numbers bound to their headers, and the 32-slot cache that
// decompresses an animation's data on demand, least recently used first out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/anim/AnimServices.h"
#include "Game/anim/AnimTypes.h"
#include "Game/anim/PlayerSkeleton.h"

constexpr uint32_t kKAnimCarriesYaw = 1u << 1;      // the root yaw is carried into the heading
constexpr uint32_t kKAnimMirrored = 1u << 2;

struct KAnimFatHeader {
    uint32_t word0;
    uint32_t count;
    uint32_t lowMemoryThreshold;   // bytes
    uint32_t largestSize;          // the largest decompressed animation
    uint32_t unused[4];
};
static_assert(sizeof(KAnimFatHeader) == 32);

enum : uint16_t {
    kKAnimKindSingle = 0,
    kKAnimKindDouble = 1,          // a second header follows the first
    kKAnimKindPair = 2,            // a pair directory
    kKAnimKindPairs = 3,           // two pair directories
    kKAnimKindMask = 0x7FFF,
    kKAnimFixedUp = 0x8000,        // set in memory once the entry is bound
};

struct KAnimFatEntry {
    uint32_t headerOffset;         // in the HDR body
    uint32_t dataOffset;           // in the DAT body
    uint32_t id;
    uint16_t size;                 // decompressed data bytes
    uint8_t unused[4];
    uint16_t kind;
};
static_assert(sizeof(KAnimFatEntry) == 20);

constexpr uint32_t kKAnimFatEntriesAt = 32;
constexpr uint32_t kKAnimHeaderSize = 68;
constexpr uint32_t kKAnimDirectorySize = 36;

// What the program knows of an animation at build time: its identifier in the
// allocation table and the part of a multi-part entry it names.
struct KAnimTableSourceRow {
    uint32_t id;
    int16_t variant;
};

struct KAnimTableSource {
    KAnimTableSourceRow rows[kAnimCount];   // sorted by id
};

// The build-time rows of the program.
extern const KAnimTableSource g_KAnimTableSource;

struct KAnimCacheSlot {
    Ptr32<KAnimCacheSlot> prev;
    Ptr32<KAnimCacheSlot> next;
    Ptr32<uint8_t> data;
    int32_t animation;             // -1 when free
};
static_assert(sizeof(KAnimCacheSlot) == 16);
static_assert(offsetof(KAnimCacheSlot, prev) == 0 && offsetof(KAnimCacheSlot, next) == 4);
constexpr int kKAnimCacheSlots = 32;

// The packages and their records: "KAnimFat.iff", "KAnimHdr.iff" and
// "KAnimDat.iff" as "KANIM_FAT", "KANIM_HDR" and "KANIM_DAT".
void KAnim_LoadPackages();
// Once the loads are done: binds the table, creates the cache and lets the
// allocation table go.
void KAnim_Init();
// KAnim_Init on bodies already in EE memory (the FAT and HDR bodies are
// written to; the HDR and DAT bodies must stay while the cache is in use).
void KAnim_InitFromBodies(void* fat, uint32_t fatSize, void* hdr, uint32_t hdrSize, const void* dat,
                          uint32_t datSize);
void KAnim_ResolveTable();
// Empties the cache; with relocate non-zero the resident headers get their
// offsets back and the sub-heap is re-created first.
void KAnim_ResetCache(int relocate);
void KAnim_CacheLoad(int32_t animation);
// Frees the cache's memory and unloads the packages (the end of the run).
void KAnim_Shutdown();

// The joints a key frame decodes: the header's count, at most the skeleton's.
inline uint32_t KAnim_GetJointCount(const KAnimHeader* h)
{
    return h->jointCount < uint32_t(kPlayerJointCount) ? h->jointCount : uint32_t(kPlayerJointCount);
}

// For tests and tools: bind another build-time table (null: the program's own).
void KAnim_SetTableSource(const KAnimTableSource* source);
// The log of the cache's warnings; null silences it. The default is the
// program's debug log.
// Animations played as the stand for want of their own data: those without a
// row in the tables and those whose data was found damaged when loaded.
int KAnim_GetDefaultedCount();
// Of those, the ones whose data was found damaged.
int KAnim_GetDamagedCount();
// 1 when the start-up's animation packages gave no animation at all, not
// even the stand (a package missing or without its body).
int KAnim_HasNoAnimations();
void KAnim_SetLogFunction(int (*log)(const char* format, ...));
// The largest free block of the cache's sub-heap (0 without a cache).
uint32_t KAnim_GetCacheLargestFree();
const KAnimCacheSlot* KAnim_GetCacheHead();
