// The store of every skeletal animation: the three packages read once at
// start-up (allocation table, headers, compressed data), the build-time table
// of animation numbers bound to their headers, and the 32-slot cache that
// decompresses an animation's data on demand, least recently used first out.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Game/anim/AnimTypes.h"
#include "Game/anim/PlayerSkeleton.h"

// Header flags.
constexpr uint32_t kKAnimLoops = 1u << 0;
constexpr uint32_t kKAnimCarriesYaw = 1u << 1;      // the root yaw is carried into the heading
constexpr uint32_t kKAnimMirrored = 1u << 2;
constexpr uint32_t kKAnimFlagBlendWords = 1u << 30; // the blend words of the move are in use

// The fixed-size header of an animation, resident for the whole run. The four
// data fields hold offsets into the animation's decompressed block while the
// data is not resident, and addresses once the cache has loaded it.
struct KAnimHeader {
    uint32_t jointCount;           // packed rotations per key frame
    uint32_t frameCount;           // at least 1
    uint32_t flags;                // kKAnim...
    uint32_t properties;           // property bits, merged into the state's property word
    float framesPerSecond;         // key frames per animation second
    float timeScale;               // animation seconds per second of play
    float duration;                // seconds of play
    float rootSpeed;               // root travel speed
    float rootDisplacementX;       // total root displacement, sideways (cm)
    float rootDisplacementZ;       // total root displacement, forward (cm)
    int32_t strideCount;           // strides in a looping cycle
    float strideAmplitude;
    Ptr32<const uint32_t> rotations;           // F frames of J packed quaternions
    Ptr32<const int16_t> rootCurve;            // F records {x, y, z, yaw}
    Ptr32<const AnimEventMarker> events;       // ascending, ended by kAnimMarkerEnd
    uint32_t extraTrackCount;                  // 0 or 1
    Ptr32<const uint8_t> extraTrack;           // F keys of 12 bytes; 0 when none
};
static_assert(sizeof(KAnimHeader) == 68);

// The two-actor animations: a directory of two member records whose second
// word is the offset (from the directory) of a member's header; once the table
// is resolved those words hold the members' animation references.
struct KAnimPairMember {
    uint32_t word0;
    Ptr32<const void> header;
    uint32_t word2;
    uint32_t word3;
};
struct KAnimPairDirectory {
    KAnimPairMember members[2];
    uint32_t word;
};
static_assert(sizeof(KAnimPairDirectory) == 36);

// Where a pair puts its partner (member record 1) relative to its leader
// (member record 0), kept in the partner record's words 0, 2 and 3: the
// offset in the leader's frame (x sideways, z forward, cm, floats) and the
// partner's heading relative to the leader's (65536ths of a turn).
struct KAnimPairPlacement {
    float x, z;
    int32_t angle;
};
inline KAnimPairPlacement KAnim_GetPairPlacement(const KAnimPairDirectory* d)
{
    KAnimPairPlacement p{};
    if (!d)
        return p;
    const uint32_t x = d->members[1].word0, z = d->members[1].word2;
    __builtin_memcpy(&p.x, &x, 4);
    __builtin_memcpy(&p.z, &z, 4);
    p.angle = int32_t(d->members[1].word3);
    return p;
}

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

// A row of the table of animation numbers. Header: at build time the row's
// AnimRef; once resolved its header or pair directory.
struct KAnimEntry {
    uint32_t id;
    Ptr32<const void> header;
    int16_t variant;
    uint16_t size;                 // 0 until the row is resolved
    uint32_t dataOffset;
};
static_assert(sizeof(KAnimEntry) == 16);

// What the program knows of an animation at build time: its identifier in the
// allocation table and the part of a multi-part entry it names.
struct KAnimTableSourceRow {
    uint32_t id;
    int16_t variant;
};

struct KAnimTableSource {
    KAnimTableSourceRow rows[kAnimCount];   // sorted by id
};

extern KAnimEntry g_KAnimTable[kAnimCount];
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
// The header of a reference, none for a null one. With load non-zero the data
// is made resident first; when it cannot be (no room, damaged data) the
// standing animation's header is given instead, so that a caller always gets
// a header whose data it may read, or none.
const KAnimHeader* KAnim_GetHeader(AnimRef ref, int load);
// The pair directory of a two-actor row, none for any other row.
const KAnimPairDirectory* KAnim_GetPairDirectory(AnimRef ref);
// Frees the cache's memory and unloads the packages (the end of the run).
void KAnim_Shutdown();

// What each row of the table names once it is resolved. The look-ups below
// are asked hundreds of times a tick, so they are inline.
enum : uint8_t {
    kKAnimRowNone = 0,
    kKAnimRowHeader = 1,
    kKAnimRowDirectory = 2,
};
extern uint8_t g_KAnimRowKind[kAnimCount];

// The number of a reference, -1 for none or a pointer outside the table.
inline int32_t KAnim_GetNumber(AnimRef ref)
{
    const uintptr_t p = reinterpret_cast<uintptr_t>(ref);
    const uintptr_t first = reinterpret_cast<uintptr_t>(&g_AnimNumbers.numbers[0]);
    if (!ref || p < first || p >= first + sizeof g_AnimNumbers.numbers || (p - first) % 4 != 0)
        return -1;
    return int32_t(*ref);
}

// The header of a reference without loading its data, none for a row
// without one.
inline const KAnimHeader* KAnim_PeekHeader(AnimRef ref)
{
    const int32_t n = KAnim_GetNumber(ref);
    return n >= 0 && g_KAnimRowKind[n] == kKAnimRowHeader
               ? static_cast<const KAnimHeader*>(g_KAnimTable[n].header.Get())
               : nullptr;
}
// The joints a key frame decodes: the header's count, at most the skeleton's.
inline uint32_t KAnim_GetJointCount(const KAnimHeader* h)
{
    return h->jointCount < uint32_t(kPlayerJointCount) ? h->jointCount : uint32_t(kPlayerJointCount);
}

// For tests and tools: bind another build-time table (null: the program's own).
void KAnim_SetTableSource(const KAnimTableSource* source);
// The log of the cache's warnings; null silences it. The default is the
// program's debug log.
void KAnim_SetLogFunction(int (*log)(const char* format, ...));
// The largest free block of the cache's sub-heap (0 without a cache).
uint32_t KAnim_GetCacheLargestFree();
const KAnimCacheSlot* KAnim_GetCacheHead();
