#include "Game/anim/KAnim.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zklz.h"
#include "Game/core/zkmem.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zkres.h"
#include "Platform/ee/ee_list.h"
#include "Platform/host/host_game.h"

uint8_t g_KAnimRowKind[kAnimCount];

namespace {

constexpr uint32_t kCacheSizeLimit = 0xFFFFu;   // rows hold 16-bit sizes

ZkResPackage s_fatPackage;
ZkResPackage s_hdrPackage;
ZkResPackage s_datPackage;
bool s_packagesLoaded = false;

KAnimFatHeader s_fatHeader;
KAnimFatEntry* s_fatEntries = nullptr;
uint32_t s_fatCount = 0;
uint8_t* s_hdrBase = nullptr;
uint32_t s_hdrSize = 0;
const uint8_t* s_datBase = nullptr;
uint32_t s_datSize = 0;

ZkHeap s_cacheHeap;
void* s_cacheMemory = nullptr;
uint32_t s_cacheSize = 0;
KAnimCacheSlot s_slots[kKAnimCacheSlots];
KAnimCacheSlot* s_head = nullptr;
KAnimCacheSlot* s_tail = nullptr;
int s_slotCount = 0;
// The slot holding each owner's data, so that a hit need not walk the list.
KAnimCacheSlot* s_slotOf[kAnimCount];

// Per animation number: what the row names, the lowest number that shares
// its header (the cache and the load address belong to that one), the
// address its data was last decompressed at, and a refused load not to try
// again: damaged data for good, no room until the cache is flushed (a retry
// would evict another animation for nothing every time it is asked for).
enum : uint8_t {
    kLoadable = 0,
    kRefusedDamaged = 1,
    kRefusedNoRoom = 2,
};
uint16_t s_owner[kAnimCount];
uint32_t s_loadAddress[kAnimCount];
uint8_t s_refused[kAnimCount];

// Animations played as the stand for want of their own data, and whether
// the damage behind it has been told (once a run).
int s_defaulted = 0;
int s_damaged = 0;
bool s_damageTold = false;
// No animation can be played at all, not even the stand the others fall
// back on.
bool s_noAnimations = false;

// Each owner's data as it was last decompressed, kept on the host beside the
// cache so that a clip evicted and asked for again is copied back rather
// than decompressed anew: the block, its address and the cache's order are
// those of a decompression. Bounded; forgotten when the bodies or the table
// change.
constexpr size_t kUnpackedLimit = 16u << 20;
std::vector<uint8_t> s_unpacked[kAnimCount];
size_t s_unpackedBytes = 0;

void ForgetUnpacked()
{
    for (std::vector<uint8_t>& v : s_unpacked)
        std::vector<uint8_t>().swap(v);
    s_unpackedBytes = 0;
}

// Decompresses (or copies back) an owner's data into its new block: the
// bytes written, or -1.
int32_t Unpack(int owner, const KAnimEntry& row, uint8_t* block)
{
    std::vector<uint8_t>& kept = s_unpacked[owner];
    if (!kept.empty() && kept.size() <= row.size) {
        std::memcpy(block, kept.data(), kept.size());
        return int32_t(kept.size());
    }
    if (!s_datBase || row.dataOffset >= s_datSize)
        return -1;
    return ZkLz_DecompressBounded(s_datBase + row.dataOffset, s_datSize - row.dataOffset, block, row.size);
}

void KeepUnpacked(int owner, const uint8_t* block, int32_t bytes)
{
    std::vector<uint8_t>& kept = s_unpacked[owner];
    if (!kept.empty() || bytes <= 0 || s_unpackedBytes + size_t(bytes) > kUnpackedLimit)
        return;
    kept.assign(block, block + bytes);
    s_unpackedBytes += size_t(bytes);
}

const KAnimTableSource* s_source = &g_KAnimTableSource;
int (*s_log)(const char* format, ...) = Game_DebugPrintf;

template <class... Args>
void Log(const char* format, Args... args)
{
    if (s_log)
        s_log(format, args...);
}

bool InHdr(uint64_t offset, uint64_t size) { return offset + size <= s_hdrSize; }

// An address in the HDR body that can hold a header.
bool IsHeaderAddress(uint32_t address)
{
    if (!s_hdrBase)
        return false;
    const uint32_t base = Ee_AddrOf(s_hdrBase);
    return address >= base && (address - base) % 4 == 0 && InHdr(address - base, kKAnimHeaderSize);
}

KAnimHeader* RowHeader(int n) { return const_cast<KAnimHeader*>(static_cast<const KAnimHeader*>(g_KAnimTable[n].header.Get())); }

KAnimFatEntry* FindEntry(uint32_t id)
{
    int lo = 0;
    int hi = int(s_fatCount) - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const uint32_t at = s_fatEntries[mid].id;
        if (id < at)
            hi = mid - 1;
        else if (id > at)
            lo = mid + 1;
        else
            return &s_fatEntries[mid];
    }
    return nullptr;
}

// The bytes from an entry's header offset that its kind occupies.
uint32_t EntryExtent(uint32_t kind)
{
    switch (kind) {
    case kKAnimKindSingle: return kKAnimHeaderSize;
    case kKAnimKindDouble: return 2 * kKAnimHeaderSize;
    case kKAnimKindPair: return kKAnimDirectorySize;
    case kKAnimKindPairs: return 2 * kKAnimDirectorySize;
    default: return 0;
    }
}

// The member words of an entry's directories: +4 and +20, kind 3 also +40
// and +56.
int MemberWordCount(uint32_t kind) { return kind == kKAnimKindPairs ? 4 : 2; }

Ptr32<const void>* MemberWord(uint8_t* base, int i)
{
    auto* dir = reinterpret_cast<KAnimPairDirectory*>(base + (i < 2 ? 0 : kKAnimDirectorySize));
    return &dir->members[i % 2].header;
}

void FixUpMembers(uint8_t* base, uint32_t kind)
{
    const uint32_t baseOffset = uint32_t(base - s_hdrBase);
    for (int i = 0; i < MemberWordCount(kind); ++i) {
        Ptr32<const void>* w = MemberWord(base, i);
        const uint64_t target = uint64_t(baseOffset) + w->Raw();
        // A member outside the body is no member.
        if (target % 4 == 0 && InHdr(target, kKAnimHeaderSize))
            *w = s_hdrBase + target;
        else
            *w = nullptr;
    }
}

// Binds one row to its allocation-table entry; the row stays unresolved when
// the entry is missing or does not fit the body.
void BindRow(int n)
{
    KAnimEntry& row = g_KAnimTable[n];
    KAnimFatEntry* entry = FindEntry(row.id);
    if (!entry)
        return;
    const uint32_t kind = entry->kind & kKAnimKindMask;
    const uint32_t extent = EntryExtent(kind);
    if (!extent || entry->headerOffset % 4 != 0 || !InHdr(entry->headerOffset, extent))
        return;
    uint8_t* base = s_hdrBase + entry->headerOffset;
    const bool pair = kind == kKAnimKindPair || kind == kKAnimKindPairs;
    uint8_t rowKind = kKAnimRowNone;
    if (!(entry->kind & kKAnimFixedUp)) {
        if (pair)
            FixUpMembers(base, kind);
        row.header = base;
        rowKind = pair ? kKAnimRowDirectory : kKAnimRowHeader;
        entry->kind |= kKAnimFixedUp;
    } else if (pair) {
        const int v = row.variant;
        if (v == 4 && kind == kKAnimKindPairs) {
            row.header = base + kKAnimDirectorySize;
            rowKind = kKAnimRowDirectory;
        } else {
            // Variants 3, 1, 2, 0 take the members at +4, +20, +40, +56.
            static constexpr int kWordOfVariant[4] = {3, 1, 2, 0};
            if (v < 0 || v > 3 || kWordOfVariant[v] >= MemberWordCount(kind))
                return;
            Ptr32<const void>* member = MemberWord(base, kWordOfVariant[v]);
            // The word must still hold a member header; a second row of the
            // same variant would otherwise take the first one's reference.
            if (!IsHeaderAddress(member->Raw()))
                return;
            const Ptr32<const void> header = *member;
            *member = row.header;
            row.header = header;
            rowKind = kKAnimRowHeader;
        }
    } else if (row.variant == 3) {
        row.header = base;
        rowKind = kKAnimRowHeader;
    } else if (row.variant == 2 && kind == kKAnimKindDouble) {
        row.header = base + kKAnimHeaderSize;
        rowKind = kKAnimRowHeader;
    }
    if (rowKind == kKAnimRowNone || entry->size == 0)
        return;
    row.size = entry->size;
    row.dataOffset = entry->dataOffset;
    g_KAnimRowKind[n] = rowKind;
}

uint32_t RecordSize(uint8_t kind) { return kind == kKAnimRowDirectory ? kKAnimDirectorySize : kKAnimHeaderSize; }

// Records of different rows that overlap would write into one another when
// they are relocated or exchanged: the rows of both are dropped. Rows on the
// same record (a shared header) are one record.
void DropOverlappingRows()
{
    static uint16_t order[kAnimCount];
    static uint8_t drop[kAnimCount];
    int count = 0;
    for (int n = 0; n < kAnimCount; ++n)
        if (g_KAnimRowKind[n] != kKAnimRowNone)
            order[count++] = uint16_t(n);
    auto start = [](int n) { return uint64_t(g_KAnimTable[n].header.Raw()); };
    std::sort(order, order + count, [&](uint16_t a, uint16_t b) {
        return start(a) != start(b) ? start(a) < start(b) : a < b;
    });
    ZkMem_Set(drop, 0, sizeof drop);
    for (int i = 0; i < count; ++i) {
        const int n = order[i];
        const uint64_t s = start(n);
        // Only records starting less than the largest record earlier can reach it.
        for (int j = i - 1; j >= 0; --j) {
            const int m = order[j];
            const uint64_t sm = start(m);
            if (s - sm >= kKAnimHeaderSize)
                break;
            if (sm == s && g_KAnimRowKind[m] == g_KAnimRowKind[n])
                continue;
            if (sm + RecordSize(g_KAnimRowKind[m]) > s)
                drop[n] = drop[m] = 1;
        }
    }
    for (int n = 0; n < kAnimCount; ++n)
        if (drop[n]) {
            g_KAnimRowKind[n] = kKAnimRowNone;
            g_KAnimTable[n].size = 0;
        }
}

// The lowest number on each header owns its data and cache slot.
void AssignOwners()
{
    static uint16_t order[kAnimCount];
    for (int n = 0; n < kAnimCount; ++n) {
        order[n] = uint16_t(n);
        s_owner[n] = uint16_t(n);
    }
    auto key = [](int n) { return g_KAnimRowKind[n] == kKAnimRowNone ? 0u : g_KAnimTable[n].header.Raw(); };
    std::sort(order, order + kAnimCount, [&](uint16_t a, uint16_t b) {
        return key(a) != key(b) ? key(a) < key(b) : a < b;
    });
    for (int i = 1; i < kAnimCount; ++i) {
        const int n = order[i];
        const int prev = order[i - 1];
        if (key(n) != 0 && key(n) == key(prev))
            s_owner[n] = s_owner[prev];
    }
}

// ---- the cache list: the most recently used slot first ----

using SlotList = ZkListLink<&KAnimCacheSlot::next, &KAnimCacheSlot::prev>;

void Unlink(KAnimCacheSlot* s)
{
    ZkList_Remove<SlotList>(s_head, s_tail, s);
    --s_slotCount;
}

void PushHead(KAnimCacheSlot* s)
{
    ZkList_PushFront<SlotList>(s_head, s_tail, s);
    ++s_slotCount;
}

void PushTail(KAnimCacheSlot* s)
{
    ZkList_PushBack<SlotList>(s_head, s_tail, s);
    ++s_slotCount;
}

bool IsResident(int owner) { return s_head && s_head->animation == owner && s_head->data; }

// Checks the header's data offsets against the decoded block: every section
// must lie inside it, aligned for its records, and the markers must end there.
bool OffsetsFit(const KAnimHeader* h, const uint32_t offsets[4], const uint8_t* block, uint32_t bytes)
{
    const uint64_t f = h->frameCount;
    if (f == 0 || f > bytes || h->jointCount > bytes)
        return false;
    if (offsets[0] % 4 != 0 || offsets[0] + f * h->jointCount * 4u > bytes)
        return false;
    if (offsets[1] % 2 != 0 || offsets[1] + f * 8u > bytes)
        return false;
    if (offsets[2] % 2 != 0 || offsets[2] > bytes)
        return false;
    const auto* markers = reinterpret_cast<const AnimEventMarker*>(block + offsets[2]);
    const uint32_t room = (bytes - offsets[2]) / sizeof(AnimEventMarker);
    uint32_t k = 0;
    while (k < room && markers[k].time != kAnimMarkerEnd)
        ++k;
    if (k == room)
        return false;
    if (h->extraTrack.Raw() != 0 && h->extraTrackCount != 0 &&
        (offsets[3] % 4 != 0 || offsets[3] + f * 12u > bytes))
        return false;
    return true;
}

// The header's four data words: rotations, root curve, markers, extra track.
uint32_t GetDataWord(const KAnimHeader* h, int i)
{
    switch (i) {
    case 0: return h->rotations.Raw();
    case 1: return h->rootCurve.Raw();
    case 2: return h->events.Raw();
    default: return h->extraTrack.Raw();
    }
}

void SetDataWord(KAnimHeader* h, int i, uint32_t raw)
{
    switch (i) {
    case 0: h->rotations = Ptr32<const uint32_t>::FromRaw(raw); break;
    case 1: h->rootCurve = Ptr32<const int16_t>::FromRaw(raw); break;
    case 2: h->events = Ptr32<const AnimEventMarker>::FromRaw(raw); break;
    default: h->extraTrack = Ptr32<const uint8_t>::FromRaw(raw); break;
    }
}

void Refuse(int n, const char* why)
{
    Log("WARNING: %s for animation %d, will be defaulted to ANM_STAND\n", why, n);
}

void RefuseDamaged(int n)
{
    Refuse(n, "damaged data");
    ++s_damaged;
    if (s_damageTold)
        return;
    s_damageTold = true;
    Host_ReportDataFault("animations: the data of animation %d (KAnimFat.iff, KAnimHdr.iff, KAnimDat.iff) is "
                         "damaged; it and any other damaged one are played as the stand",
                         n);
}

} // namespace

// ---------------------------------------------------------------------------

int KAnim_GetDefaultedCount() { return s_defaulted + s_damaged; }
int KAnim_GetDamagedCount() { return s_damaged; }
int KAnim_HasNoAnimations() { return s_noAnimations ? 1 : 0; }

void KAnim_SetTableSource(const KAnimTableSource* source) { s_source = source ? source : &g_KAnimTableSource; }
void KAnim_SetLogFunction(int (*log)(const char* format, ...)) { s_log = log; }

void KAnim_LoadPackages()
{
    ZkRes_LoadPackage("KANIM_FAT", "KAnimFat.iff", &s_fatPackage, nullptr, nullptr);
    ZkRes_LoadPackage("KANIM_HDR", "KAnimHdr.iff", &s_hdrPackage, nullptr, nullptr);
    ZkRes_LoadPackage("KANIM_DAT", "KAnimDat.iff", &s_datPackage, nullptr, nullptr);
    s_packagesLoaded = true;
}

namespace {

// The body of a package's first item and its size.
uint8_t* FirstItemBody(const ZkResPackage* package, uint32_t* size)
{
    *size = 0;
    ZkResItem* item = package->items;
    while (item && item->next)
        item = item->next;
    if (!item || !item->data)
        return nullptr;
    *size = Data_GetItemSize(item);
    return static_cast<uint8_t*>(item->data.Get());
}

} // namespace

void KAnim_Init()
{
    uint32_t fatSize, hdrSize, datSize;
    uint8_t* fat = FirstItemBody(&s_fatPackage, &fatSize);
    uint8_t* hdr = FirstItemBody(&s_hdrPackage, &hdrSize);
    const uint8_t* dat = FirstItemBody(&s_datPackage, &datSize);
    KAnim_InitFromBodies(fat, fatSize, hdr, hdrSize, dat, datSize);
    const char* lacking = !fat ? "KAnimFat.iff" : !hdr ? "KAnimHdr.iff" : !dat ? "KAnimDat.iff" : nullptr;
    s_noAnimations = lacking != nullptr || g_KAnimRowKind[kAnimStand] != kKAnimRowHeader;
    // Rows without data are many in any set (the stand plays for them); a
    // package without its body is a fault of the disc.
    if (lacking)
        Host_ReportDataFault("animations: %s holds no animation data; every animation is played as the stand",
                             lacking);
    ZkRes_UnloadPackage("KANIM_FAT");
}

void KAnim_InitFromBodies(void* fat, uint32_t fatSize, void* hdr, uint32_t hdrSize, const void* dat,
                          uint32_t datSize)
{
    if (s_cacheMemory)
        ZkHeap_Free(s_cacheMemory);
    s_cacheMemory = nullptr;
    s_cacheSize = 0;

    ZkMem_Set(&s_fatHeader, 0, sizeof s_fatHeader);
    s_fatEntries = nullptr;
    s_fatCount = 0;
    if (fat && fatSize >= kKAnimFatEntriesAt) {
        ZkMem_Copy(&s_fatHeader, fat, sizeof s_fatHeader);
        const uint32_t room = (fatSize - kKAnimFatEntriesAt) / sizeof(KAnimFatEntry);
        s_fatCount = std::min(s_fatHeader.count, room);
        s_fatEntries = reinterpret_cast<KAnimFatEntry*>(static_cast<uint8_t*>(fat) + kKAnimFatEntriesAt);
    }
    s_hdrBase = static_cast<uint8_t*>(hdr);
    s_hdrSize = hdr ? hdrSize : 0;
    s_datBase = static_cast<const uint8_t*>(dat);
    s_datSize = dat ? datSize : 0;

    KAnim_ResolveTable();

    const uint32_t largest = std::min(s_fatHeader.largestSize, kCacheSizeLimit);
    const auto size = uint32_t(std::trunc(float(largest) * float(kKAnimCacheSlots) * 2.75f)) + 1024u;
    s_cacheMemory = ZkHeap_Alloc(ZkLib_GetMainHeap(), size);
    if (s_cacheMemory) {
        s_cacheSize = size;
        ZkHeap_Create(&s_cacheHeap, s_cacheMemory, size);
    } else {
        Log("WARNING: no memory for the anim cache (%d bytes)\n", int(size));
    }
    Log("Size of KAnim cache system: %d (%d)\n", int(size), kKAnimCacheSlots);
    KAnim_ResetCache(0);
    s_fatEntries = nullptr;
    s_fatCount = 0;
}

void KAnim_ResolveTable()
{
    ForgetUnpacked();
    for (int n = 0; n < kAnimCount; ++n) {
        KAnimEntry& row = g_KAnimTable[n];
        row.id = s_source->rows[n].id;
        row.variant = s_source->rows[n].variant;
        row.header = Anim_Ref(n);
        row.size = 0;
        row.dataOffset = 0;
        g_KAnimRowKind[n] = kKAnimRowNone;
        s_refused[n] = kLoadable;
    }
    if (s_fatEntries && s_hdrBase)
        for (int n = 0; n < kAnimCount; ++n)
            BindRow(n);
    DropOverlappingRows();
    s_defaulted = 0;
    s_damaged = 0;
    s_damageTold = false;
    for (int n = 0; n < kAnimCount; ++n) {
        if (g_KAnimRowKind[n] != kKAnimRowNone)
            continue;
        ++s_defaulted;
        Log("Warning: couldn't find data for animation %d, will be defaulted to ANM_STAND\n", n);
        if (g_KAnimRowKind[kAnimStand] == kKAnimRowNone)
            continue;
        g_KAnimTable[n].header = g_KAnimTable[kAnimStand].header;
        g_KAnimTable[n].size = g_KAnimTable[kAnimStand].size;
        g_KAnimTable[n].dataOffset = g_KAnimTable[kAnimStand].dataOffset;
        g_KAnimRowKind[n] = g_KAnimRowKind[kAnimStand];
    }
    AssignOwners();
}

void KAnim_ResetCache(int relocate)
{
    if (relocate) {
        for (int n = 0; n < kAnimCount; ++n) {
            const uint32_t load = s_loadAddress[n];
            if (!load || s_owner[n] != n || g_KAnimRowKind[n] != kKAnimRowHeader)
                continue;
            KAnimHeader* h = RowHeader(n);
            for (int i = 0; i < 4; ++i) {
                const uint32_t w = GetDataWord(h, i);
                if (w != 0 && w >= load)
                    SetDataWord(h, i, w - load);
            }
        }
        if (s_cacheMemory)
            ZkHeap_Create(&s_cacheHeap, s_cacheMemory, s_cacheSize);
    }
    s_head = s_tail = nullptr;
    s_slotCount = 0;
    ZkMem_Set(s_slotOf, 0, sizeof s_slotOf);
    for (KAnimCacheSlot& slot : s_slots) {
        slot.data = nullptr;
        slot.animation = -1;
        PushTail(&slot);
    }
    ZkMem_Set(s_loadAddress, 0, sizeof s_loadAddress);
    for (uint8_t& r : s_refused)
        if (r == kRefusedNoRoom)
            r = kLoadable;
}

void KAnim_CacheLoad(int32_t animation)
{
    if (animation < 0 || animation >= kAnimCount || g_KAnimRowKind[animation] != kKAnimRowHeader || !s_cacheMemory)
        return;
    const int owner = s_owner[animation];
    if (KAnimCacheSlot* s = s_slotOf[owner]) {
        if (s != s_head) {
            Unlink(s);
            PushHead(s);
        }
        return;
    }
    if (s_refused[owner] != kLoadable)
        return;

    KAnimCacheSlot* slot = s_tail;
    Unlink(slot);
    if (slot->data)
        ZkHeap_Free(slot->data);
    slot->data = nullptr;
    if (slot->animation >= 0 && slot->animation < kAnimCount)
        s_slotOf[slot->animation] = nullptr;
    slot->animation = -1;

    const KAnimEntry& row = g_KAnimTable[owner];
    auto* block = static_cast<uint8_t*>(ZkHeap_Alloc(&s_cacheHeap, row.size));
    if (!block) {
        // The slot goes back as the least recently used, empty.
        PushTail(slot);
        s_refused[owner] = kRefusedNoRoom;
        Refuse(animation, "no room in the anim cache");
        return;
    }
    if (ZkHeap_GetLargestFree(&s_cacheHeap) < s_fatHeader.lowMemoryThreshold)
        Log("WARNING: dangerous situation for anim cache\n");

    const int32_t bytes = Unpack(owner, row, block);
    KAnimHeader* h = RowHeader(owner);
    const uint32_t load = s_loadAddress[owner];
    uint32_t offsets[4] = {};
    for (int i = 0; i < 4; ++i)
        offsets[i] = GetDataWord(h, i) - load;
    if (bytes < 0 || !OffsetsFit(h, offsets, block, uint32_t(bytes))) {
        ZkHeap_Free(block);
        PushTail(slot);
        s_refused[owner] = kRefusedDamaged;
        RefuseDamaged(animation);
        return;
    }
    KeepUnpacked(owner, block, bytes);
    slot->data = block;
    slot->animation = owner;
    s_slotOf[owner] = slot;
    PushHead(slot);

    const uint32_t address = Ee_AddrOf(block);
    for (int i = 0; i < 4; ++i)
        if (i < 3 || GetDataWord(h, i) != 0)
            SetDataWord(h, i, address + offsets[i]);
    s_loadAddress[owner] = address;
}

const KAnimHeader* KAnim_GetHeader(AnimRef ref, int load)
{
    const KAnimHeader* h = KAnim_PeekHeader(ref);
    if (!h || !load)
        return h;
    const int32_t n = KAnim_GetNumber(ref);
    // Most asks are for the animation last loaded or asked for, which is
    // resident and already at the head of the list.
    if (IsResident(s_owner[n]))
        return h;
    KAnim_CacheLoad(n);
    if (IsResident(s_owner[n]))
        return h;
    if (g_KAnimRowKind[kAnimStand] != kKAnimRowHeader || s_owner[kAnimStand] == s_owner[n])
        return nullptr;
    KAnim_CacheLoad(kAnimStand);
    return IsResident(s_owner[kAnimStand]) ? RowHeader(kAnimStand) : nullptr;
}

const KAnimPairDirectory* KAnim_GetPairDirectory(AnimRef ref)
{
    const int32_t n = KAnim_GetNumber(ref);
    if (n < 0 || g_KAnimRowKind[n] != kKAnimRowDirectory)
        return nullptr;
    return static_cast<const KAnimPairDirectory*>(g_KAnimTable[n].header.Get());
}

void KAnim_Shutdown()
{
    if (s_cacheMemory)
        ZkHeap_Free(s_cacheMemory);
    s_cacheMemory = nullptr;
    s_cacheSize = 0;
    s_head = s_tail = nullptr;
    s_slotCount = 0;
    ZkMem_Set(s_slots, 0, sizeof s_slots);
    ZkMem_Set(s_slotOf, 0, sizeof s_slotOf);
    ZkMem_Set(g_KAnimRowKind, 0, sizeof g_KAnimRowKind);
    ZkMem_Set(s_loadAddress, 0, sizeof s_loadAddress);
    ForgetUnpacked();
    for (int n = 0; n < kAnimCount; ++n) {
        g_KAnimTable[n].header = Anim_Ref(n);
        g_KAnimTable[n].size = 0;
        s_owner[n] = uint16_t(n);
    }
    s_hdrBase = nullptr;
    s_hdrSize = 0;
    s_datBase = nullptr;
    s_datSize = 0;
    if (s_packagesLoaded) {
        ZkRes_UnloadPackage("KANIM_FAT");
        ZkRes_UnloadPackage("KANIM_HDR");
        ZkRes_UnloadPackage("KANIM_DAT");
        s_packagesLoaded = false;
    }
}

uint32_t KAnim_GetCacheLargestFree() { return s_cacheMemory ? ZkHeap_GetLargestFree(&s_cacheHeap) : 0; }
const KAnimCacheSlot* KAnim_GetCacheHead() { return s_head; }

