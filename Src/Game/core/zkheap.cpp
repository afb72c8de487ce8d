// The support library's heap and arenas.
#include "Game/core/zkheap.h"

#include <bit>
#include <cstring>

#include "Game/core/zklib.h"
#include "Game/core/zksprintf.h"
#include "Platform/ee/ee_list.h"

// In the fuzz build the heap tells AddressSanitizer which bytes a caller may
// touch: the bytes asked for of each block given out. Block headers stay
// open; the rest of a block and free blocks are poisoned, so that a read or
// write past an allocation, or after its free, is reported there too.
#if defined(ZK_FUZZ) && defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define ZK_HEAP_POISON 1
#endif
#endif

namespace {

void Poison([[maybe_unused]] uint32_t addr, [[maybe_unused]] uint32_t size)
{
#ifdef ZK_HEAP_POISON
    ASAN_POISON_MEMORY_REGION(Ee_FromAddr<void>(addr), size);
#endif
}

void Unpoison([[maybe_unused]] uint32_t addr, [[maybe_unused]] uint32_t size)
{
#ifdef ZK_HEAP_POISON
    ASAN_UNPOISON_MEMORY_REGION(Ee_FromAddr<void>(addr), size);
#endif
}

// Build-time heap-debug switch: when set, ZkHeap_Dump lists the main heap.
constexpr bool kZkHeapDebug = false;

constexpr uint32_t kSizeMask = ~kZkHeapAllocated;
// Largest request whose block size (request + header, rounded up to 128)
// still fits in 32 bits.
constexpr uint32_t kMaxRequest = 0xFFFFFFFFu - (kZkHeapBlockHeader + 127);

ZkHeapBlock* BlockAt(uint32_t addr) { return Ee_FromAddr<ZkHeapBlock>(addr); }

// Block size for a request of n bytes, or 0 when it cannot be represented:
// the sum with the header must not wrap, or a huge request would come back
// as a tiny block.
uint32_t BlockSizeFor(uint32_t n)
{
    if (n > kMaxRequest)
        return 0;
    return (n + kZkHeapBlockHeader + 127) & ~127u;
}

// floor(log2 s) for s > 0: one count-leading-zeros instruction, the same
// class the binary bit search finds.
inline uint32_t SizeClass(uint32_t s) { return 31u - uint32_t(std::countl_zero(s)); }

// ---- The 0x86 fill ----
//
// A new pool reads 0x86 wherever nothing has been written. Filling the whole
// range at creation would touch every page of it, so a pool over main RAM
// gives its whole pages back to the host instead (they read zeros and take
// no memory) and remembers them as unfilled: a page gets its 0x86 the first
// time the heap hands out a block on it or writes a header into it. Every
// reader of heap memory (a block's holder, the heap's own header reads) thus
// sees the bytes a filled range would show. The record is kept per page of
// RAM, not per pool, so that a sub-heap's unfilled pages still show 0x86 when
// the main-heap block they lie in is handed out again.
#ifdef ZK_HEAP_POISON
constexpr bool kLazyFill = false; // the fill would write into poisoned bytes
#else
constexpr bool kLazyFill = true;
#endif
constexpr uint8_t kFillByte = 0x86;
constexpr uint32_t kMinPage = 4096;
constexpr uint32_t kMaxRamPages = kEeDevKitRamSize / kMinPage;

struct UnfilledPages {
    uint64_t bits[kMaxRamPages / 64];
    uint32_t count;     // pages marked
    uintptr_t ramBase;
    uint32_t pageShift;
};
UnfilledPages s_unfilled;

// Gives [p, p + size) its fill where it is still unfilled.
void FillPages(uintptr_t p, uint32_t size)
{
    UnfilledPages& u = s_unfilled;
    if (size == 0 || p < u.ramBase)
        return;
    const uintptr_t first = (p - u.ramBase) >> u.pageShift;
    const uintptr_t last = (p + size - 1 - u.ramBase) >> u.pageShift;
    for (uintptr_t page = first; page <= last && page < kMaxRamPages; ++page) {
        uint64_t& word = u.bits[page / 64];
        const uint64_t bit = uint64_t(1) << (page % 64);
        if (!(word & bit))
            continue;
        word &= ~bit;
        --u.count;
        std::memset(reinterpret_cast<void*>(u.ramBase + (page << u.pageShift)), kFillByte,
                    size_t(1) << u.pageShift);
    }
}

inline void FillUnfilledPages(uintptr_t p, uint32_t size)
{
    if (s_unfilled.count != 0) // none once every page has been handed out
        FillPages(p, size);
}

// The creation's fill of a pool's range.
void FillRange(uint32_t addr, uint32_t size)
{
    uint8_t* start = Ee_FromAddr<uint8_t>(addr);
    uint8_t* pages = nullptr;
    size_t discarded = 0;
    const uint32_t pageSize = Ee_GetPageSize();
    if (!kLazyFill || pageSize < kMinPage || !std::has_single_bit(pageSize) ||
        !Ee_DiscardRamPages(start, size, &pages, &discarded) || discarded == 0) {
        FillUnfilledPages(addr, size); // keeps the record true for pages written here
        std::memset(start, kFillByte, size);
        return;
    }
    UnfilledPages& u = s_unfilled;
    u.ramBase = reinterpret_cast<uintptr_t>(Ee_GetRamBase());
    u.pageShift = uint32_t(std::countr_zero(pageSize));
    // The partial pages at both ends hold other data: they are filled now.
    FillUnfilledPages(addr, uint32_t(pages - start));
    std::memset(start, kFillByte, size_t(pages - start));
    uint8_t* end = start + size;
    FillUnfilledPages(Ee_AddrOf(pages + discarded), uint32_t(end - (pages + discarded)));
    std::memset(pages + discarded, kFillByte, size_t(end - (pages + discarded)));
    const uintptr_t first = (reinterpret_cast<uintptr_t>(pages) - u.ramBase) >> u.pageShift;
    const uintptr_t count = discarded >> u.pageShift;
    for (uintptr_t page = first; page < first + count && page < kMaxRamPages; ++page) {
        uint64_t& word = u.bits[page / 64];
        const uint64_t bit = uint64_t(1) << (page % 64);
        if (!(word & bit)) {
            word |= bit;
            ++u.count;
        }
    }
}

// ---- Which lists hold blocks ----
//
// A bottom-up search that finds nothing fitting in the request's own list
// takes the head of the next list that holds a block. A side record of each
// pool keeps one bit per non-empty list, so that list is found at once
// rather than by looking at the empty heads in between. A pool without a
// record (more pools than records) looks at the heads.
constexpr int kRecordedPools = 8;

struct ListBits {
    const ZkHeap* heap; // none: the record is free
    uint32_t nonEmpty;
};

ListBits s_listBits[kRecordedPools];
ListBits* s_lastBits = nullptr;
int s_nextBitsVictim = 0;

ListBits* BitsOf(const ZkHeap* heap)
{
    if (s_lastBits && s_lastBits->heap == heap)
        return s_lastBits;
    for (ListBits& x : s_listBits)
        if (x.heap == heap)
            return s_lastBits = &x;
    return nullptr;
}

// A new (or reset) pool takes its own record, a free one or the oldest one.
void ClaimListBits(const ZkHeap* heap)
{
    ListBits* x = nullptr;
    for (ListBits& e : s_listBits)
        if (e.heap == heap)
            x = &e;
    for (ListBits& e : s_listBits)
        if (!x && !e.heap)
            x = &e;
    if (!x) {
        x = &s_listBits[s_nextBitsVictim];
        s_nextBitsVictim = (s_nextBitsVictim + 1) % kRecordedPools;
    }
    x->heap = heap;
    x->nonEmpty = 0;
    s_lastBits = x;
}

using FreeList = ZkListLink<&ZkHeapBlock::nextFree, &ZkHeapBlock::prevFree>;

// The list steps are inlined into each allocator step: as calls they cost
// a tenth of a small allocation or free (arguments, saved registers and a
// return between two header accesses).
[[gnu::always_inline]] inline void ListUnlink(ZkHeap* heap, ZkHeapBlock* b)
{
    const uint32_t k = SizeClass(b->size);
    ZkList_Remove<FreeList>(heap->freeLists[k], b);
    if (!heap->freeLists[k])
        if (ListBits* x = BitsOf(heap))
            x->nonEmpty &= ~(1u << k);
}

// Before the first block whose size is >= the new one, so the newest of
// equal sizes is found first.
[[gnu::always_inline]] inline void ListInsert(ZkHeap* heap, ZkHeapBlock* b)
{
    const uint32_t k = SizeClass(b->size);
    ZkList_InsertSorted<FreeList>(heap->freeLists[k], b, [b](ZkHeapBlock* cur) { return cur->size >= b->size; });
    if (heap->freeLists[k].Get() == b)
        if (ListBits* x = BitsOf(heap))
            x->nonEmpty |= 1u << k;
}

// The block a bottom-up request of block size s takes: the first fitting one
// of its own list (the lists ascend), else the head of the next list that
// holds any (every block there fits).
ZkHeapBlock* FindFit(ZkHeap* heap, uint32_t s)
{
    const uint32_t first = SizeClass(s);
    for (ZkHeapBlock* cur = heap->freeLists[first]; cur; cur = cur->nextFree)
        if (cur->size >= s)
            return cur;
    if (ListBits* x = BitsOf(heap)) {
        const uint32_t above = first < 31 ? x->nonEmpty & ~((2u << first) - 1) : 0;
        return above ? heap->freeLists[std::countr_zero(above)].Get() : nullptr;
    }
    for (uint32_t k = first + 1; k < 32; ++k)
        if (heap->freeLists[k])
            return heap->freeLists[k];
    return nullptr;
}

// A block given out: the allocators keep no source line, so the dump's fields
// are cleared rather than left holding whatever the memory held before (the
// dump would print a stale pointer as a string).
void* GiveOut(ZkHeapBlock* b, uint32_t request)
{
    FillUnfilledPages(reinterpret_cast<uintptr_t>(b), b->size & kSizeMask);
    b->allocLine = 0;
    b->allocSource = nullptr;
    uint32_t payload = Ee_AddrOf(b) + kZkHeapBlockHeader;
    uint32_t room = (b->size & kSizeMask) - kZkHeapBlockHeader;
    Unpoison(payload, request);
    Poison(payload + request, room - request);
    return Ee_FromAddr<void>(payload);
}

// A header written where a free block's payload was.
ZkHeapBlock* OpenHeader(uint32_t addr)
{
    FillUnfilledPages(addr, kZkHeapBlockHeader);
    Unpoison(addr, kZkHeapBlockHeader);
    return BlockAt(addr);
}

// Points the block that follows [addr, addr + size) back at prev, unless
// that range ends the pool.
void RelinkFollower(const ZkHeap* heap, uint32_t addr, uint32_t size, ZkHeapBlock* prev)
{
    uint32_t after = addr + size;
    if (after != heap->end)
        BlockAt(after)->prev = prev;
}

} // namespace

void ZkHeap_Create(ZkHeap* heap, void* start, uint32_t size)
{
    uint32_t raw = Ee_AddrOf(start);
    uint32_t aligned = static_cast<uint32_t>((uint64_t(raw) + 127) & ~uint64_t(127));
    uint32_t skipped = aligned - raw;
    uint32_t alignedSize = size > skipped ? (size - skipped) & ~127u : 0;

    std::memset(heap, 0, sizeof(*heap));
    ClaimListBits(heap);
    heap->firstBlock = aligned;
    heap->end = aligned + alignedSize;
    heap->freeBytes = alignedSize;
    heap->fallback = nullptr;
    std::memcpy(heap->tag, "HEAP", 4);

    // A range too small for one header stays an empty pool.
    if (alignedSize == 0)
        return;
    Unpoison(aligned, alignedSize);
    FillRange(aligned, alignedSize);

    ZkHeapBlock* b = OpenHeader(aligned);
    b->owner = heap;
    b->prev = nullptr;
    b->size = alignedSize;
    ListInsert(heap, b);
    Poison(aligned + kZkHeapBlockHeader, alignedSize - kZkHeapBlockHeader);
}

void* ZkHeap_Alloc(ZkHeap* heap, uint32_t size)
{
    uint32_t s = BlockSizeFor(size);
    if (s == 0)
        return nullptr;

    ZkHeapBlock* b = FindFit(heap, s);
    if (!b)
        return nullptr;

    ListUnlink(heap, b);
    uint32_t remainder = b->size - s;
    if (remainder < 96) {
        heap->freeBytes -= b->size;
        b->size |= kZkHeapAllocated;
        return GiveOut(b, size);
    }

    uint32_t addr = Ee_AddrOf(b);
    b->size = s | kZkHeapAllocated;
    ZkHeapBlock* rest = OpenHeader(addr + s);
    rest->owner = heap;
    rest->prev = b;
    rest->size = remainder;
    RelinkFollower(heap, addr + s, remainder, rest);
    ListInsert(heap, rest);
    heap->freeBytes -= s;
    return GiveOut(b, size);
}

void* ZkHeap_AllocTop(ZkHeap* heap, uint32_t size)
{
    uint32_t s = BlockSizeFor(size);
    if (s == 0)
        return nullptr;

    ZkHeapBlock* b = nullptr;
    for (int k = 31; k >= 0; --k) {
        for (ZkHeapBlock* cur = heap->freeLists[k]; cur; cur = cur->nextFree) {
            if (cur->size >= s && (!b || Ee_AddrOf(cur) > Ee_AddrOf(b)))
                b = cur;
        }
    }
    if (!b)
        return nullptr;

    ListUnlink(heap, b);
    uint32_t remainder = b->size - s;
    if (remainder < 96) {
        heap->freeBytes -= b->size;
        b->size |= kZkHeapAllocated;
        return GiveOut(b, size);
    }

    uint32_t addr = Ee_AddrOf(b);
    b->size = remainder;
    ZkHeapBlock* top = OpenHeader(addr + remainder);
    top->owner = heap;
    top->prev = b;
    top->size = s | kZkHeapAllocated;
    RelinkFollower(heap, addr + remainder, s, top);
    ListInsert(heap, b);
    heap->freeBytes -= s;
    return GiveOut(top, size);
}

void* ZkHeap_AllocWithFallback(ZkHeap* heap, uint32_t size)
{
    void* p = ZkHeap_Alloc(heap, size);
    if (!p && heap->fallback)
        p = ZkHeap_Alloc(heap->fallback, size);
    return p;
}

void* ZkHeap_AllocTopWithFallback(ZkHeap* heap, uint32_t size)
{
    void* p = ZkHeap_AllocTop(heap, size);
    if (!p && heap->fallback)
        p = ZkHeap_AllocTop(heap->fallback, size);
    return p;
}

void ZkHeap_Free(void* payload)
{
    ZkHeapBlock* b = BlockAt(Ee_AddrOf(payload) - kZkHeapBlockHeader);
    ZkHeap* heap = b->owner;
    uint32_t size = b->size & kSizeMask;
    heap->freeBytes += size;

    ZkHeapBlock* prev = b->prev;
    if (prev && !(prev->size & kZkHeapAllocated)) {
        ListUnlink(heap, prev);
        RelinkFollower(heap, Ee_AddrOf(b), size, prev);
        size += prev->size;
        b = prev;
    }

    uint32_t after = Ee_AddrOf(b) + size;
    if (after != heap->end) {
        ZkHeapBlock* next = BlockAt(after);
        if (!(next->size & kZkHeapAllocated)) {
            ListUnlink(heap, next);
            RelinkFollower(heap, after, next->size, b);
            size += next->size;
        }
    }

    b->size = size;
    ListInsert(heap, b);
    // Headers merged into this block become payload with it.
    Poison(Ee_AddrOf(b) + kZkHeapBlockHeader, size - kZkHeapBlockHeader);
}

uint32_t ZkHeap_GetFreeBytes(const ZkHeap* heap) { return heap->freeBytes; }

uint32_t ZkHeap_GetLargestFree(const ZkHeap* heap)
{
    uint32_t largest = 0;
    const ZkHeap* pool = heap;
    do {
        for (int k = 31; k >= 0; --k) {
            ZkHeapBlock* b = pool->freeLists[k];
            if (!b)
                continue;
            while (b->nextFree) // ascending: the last one is the largest
                b = b->nextFree;
            if (b->size > largest)
                largest = b->size;
            break;
        }
        pool = pool->fallback;
    } while (pool && pool != heap);
    return largest ? largest - kZkHeapBlockHeader : 0;
}

void ZkHeap_DumpPool(const ZkHeap* heap, int (*print)(const char* format, ...))
{
    for (uint32_t addr = heap->firstBlock; addr < heap->end;) {
        ZkHeapBlock* b = BlockAt(addr);
        uint32_t size = b->size & kSizeMask;
        if (b->size & kZkHeapAllocated)
            print("\tBlock allocated in <%s> %d size (%d) 0x%p\n", b->allocSource.Get(),
                  b->allocLine, size, static_cast<void*>(b));
        else
            print("\n\tFREE Block at size (%d) 0x%p\n\n", size, static_cast<void*>(b));
        if (size == 0) // a broken header would loop forever
            break;
        addr += size;
    }
}

void ZkHeap_Dump()
{
    if constexpr (kZkHeapDebug)
        ZkHeap_DumpPool(ZkLib_GetMainHeap(), ZkLib_DebugPrint);
}

void ZkHeap_Check() {}

// ---------------------------------------------------------------------------
// Arenas

ZkArena g_ZkScratchpadArena;
ZkMemoryRange g_ZkMemoryRange;

namespace {

constexpr uint32_t kScratchpadDescriptors = 64;
ZkArenaBlock s_scratchpadDescriptors[kScratchpadDescriptors];
ZkArenaBlockPool s_scratchpadPool;

// Spare descriptors are chained through their first word; free blocks ring
// through the same two words, and every block rings in address order.
using SpareList = ZkListLink<&ZkArenaBlock::nextFree>;
using FreeRing = ZkRingLink<&ZkArenaBlock::nextFree, &ZkArenaBlock::prevFree>;
using AddrRing = ZkRingLink<&ZkArenaBlock::next, &ZkArenaBlock::prev>;

ZkArenaBlock* PoolTake(ZkArenaBlockPool* pool, ZkArena* arena)
{
    if (pool->freeCount == 0 || !pool->head)
        return nullptr;
    ZkArenaBlock* d = pool->head;
    ZkList_Remove<SpareList>(pool->head, d);
    pool->freeCount--;
    std::memset(d, 0, sizeof(*d));
    d->arena = arena;
    return d;
}

void PoolGive(ZkArenaBlockPool* pool, ZkArenaBlock* d)
{
    std::memset(d, 0, sizeof(*d));
    ZkList_PushFront<SpareList>(pool->head, d);
    pool->freeCount++;
}

void AddrInsertBefore(ZkArenaBlock* pos, ZkArenaBlock* d) { ZkList_InsertBefore<AddrRing>(pos, d); }
// The descriptor goes back to the pool, which clears it.
void AddrRemove(ZkArena* arena, ZkArenaBlock* d) { ZkList_Unlink<AddrRing>(&arena->addrSentinel, d); }
void FreeInsertBefore(ZkArenaBlock* pos, ZkArenaBlock* d) { ZkList_InsertBefore<FreeRing>(pos, d); }
void FreeRemove(ZkArena* arena, ZkArenaBlock* d) { ZkList_Remove<FreeRing>(&arena->freeSentinel, d); }

bool IsFree(const ZkArenaBlock* d) { return d->nextFree.Raw() != 0; }

void RecomputeLargest(ZkArena* arena)
{
    ZkArenaBlock* sentinel = &arena->freeSentinel;
    arena->largest = nullptr;
    arena->largestSize = 0;
    for (ZkArenaBlock* x = sentinel->nextFree; x != sentinel; x = x->nextFree) {
        if (!arena->largest || x->size > arena->largestSize) {
            arena->largest = x;
            arena->largestSize = x->size;
        }
    }
}

void NoteLargest(ZkArena* arena, ZkArenaBlock* d)
{
    if (d->size > arena->largestSize) {
        arena->largest = d;
        arena->largestSize = d->size;
    }
}

} // namespace

int ZkArena_InitBlockPool(ZkArenaBlockPool* pool, ZkArenaBlock* descriptors, uint32_t count)
{
    std::memset(pool, 0, sizeof(*pool));
    if (count)
        std::memset(descriptors, 0, sizeof(ZkArenaBlock) * count);
    pool->total = count;
    pool->freeCount = count;
    // In array order: the first descriptor is taken first.
    for (uint32_t i = count; i-- > 0;)
        ZkList_PushFront<SpareList>(pool->head, &descriptors[i]);
    return 1;
}

int ZkArena_Create(ZkArena* arena, ZkArenaBlockPool* pool)
{
    std::memset(arena, 0, sizeof(*arena));
    arena->pool = pool;
    ZkList_InitAnchor<FreeRing>(&arena->freeSentinel);
    ZkList_InitAnchor<AddrRing>(&arena->addrSentinel);
    return 1;
}

int ZkArena_AddRange(ZkArena* arena, uint32_t start, uint32_t size)
{
    // The range's end must be an address too.
    uint64_t end = uint64_t(start) + size;
    if (end > 0xFFFFFFFFu)
        return 0;

    ZkArenaBlock* sentinel = &arena->addrSentinel;
    ZkArenaBlock* pos = sentinel->next;
    while (pos != sentinel && pos->start < end) {
        if (start < uint64_t(pos->start) + pos->size)
            return 0;
        pos = pos->next;
    }

    ZkArenaBlock* d = PoolTake(arena->pool, arena);
    if (!d)
        return 0;
    d->start = start;
    d->size = size;
    AddrInsertBefore(pos, d);
    ZkArena_Free(d);
    return 1;
}

ZkArenaBlock* ZkArena_Alloc(ZkArena* arena, uint32_t size, uint32_t alignment, uint32_t flags)
{
    if (flags & kZkArenaLargestOfChain) {
        ZkArena* best = nullptr;
        for (ZkArena* a = arena; a; a = a->nextInChain) {
            if (!best || a->largestSize > best->largestSize)
                best = a;
        }
        if (!best || best->largestSize == 0)
            return nullptr;
        arena = best;
    }
    if (!arena)
        return nullptr;

    if (arena->largestSize < size)
        return nullptr;
    ZkArenaBlockPool* pool = arena->pool;
    if (pool->freeCount < 2)
        return nullptr;

    const bool top = (flags & kZkArenaTop) != 0;
    const uint32_t mask = alignment - 1;
    ZkArenaBlock* sentinel = &arena->freeSentinel;

    ZkArenaBlock* best = arena->largest; // counted at its full size
    uint32_t bestUsable = arena->largestSize;
    bool largestFits = false;
    ZkArenaBlock* firstFit = nullptr;
    ZkArenaBlock* other = nullptr; // largest free block other than the recorded one
    uint32_t otherSize = 0;

    for (ZkArenaBlock* x = top ? sentinel->prevFree : sentinel->nextFree; x != sentinel;
         x = top ? x->prevFree : x->nextFree) {
        uint32_t pad = (0u - x->start) & mask;
        uint32_t usable = x->size > pad ? x->size - pad : 0;

        if (usable == size && x->size == size) {
            FreeRemove(arena, x);
            if (x == arena->largest)
                RecomputeLargest(arena);
            arena->freeTotal -= x->size;
            return x;
        }
        if (usable >= size) {
            if (!firstFit)
                firstFit = x;
            if (x == arena->largest)
                largestFits = true;
            if (usable < bestUsable) {
                best = x;
                bestUsable = usable;
            }
        }
        if (x != arena->largest && (!other || x->size > otherSize)) {
            other = x;
            otherSize = x->size;
        }
    }

    // The recorded largest block stands as the default only if the request
    // fits in it at the alignment; otherwise the first block that does.
    if (best == arena->largest && !largestFits)
        best = firstFit;
    if (!best)
        return nullptr;
    if (best == arena->largest) {
        arena->largest = other;
        arena->largestSize = other ? otherSize : 0;
    }

    const uint32_t blockStart = best->start;
    const uint32_t blockEnd = best->start + best->size;
    uint32_t aligned;
    if (top)
        aligned = (blockEnd - size) & ~mask;
    else
        aligned = blockStart + ((0u - blockStart) & mask);

    if (aligned > blockStart) {
        ZkArenaBlock* gap = PoolTake(pool, arena);
        gap->start = blockStart;
        gap->size = aligned - blockStart;
        best->start = aligned;
        best->size = blockEnd - aligned;
        AddrInsertBefore(best, gap);
        FreeInsertBefore(best, gap);
        NoteLargest(arena, gap);
    }
    if (blockEnd > aligned + size) {
        ZkArenaBlock* rest = PoolTake(pool, arena);
        rest->start = aligned + size;
        rest->size = blockEnd - rest->start;
        best->size = size;
        AddrInsertBefore(best->next, rest);
        FreeInsertBefore(best->nextFree, rest);
        NoteLargest(arena, rest);
    }

    FreeRemove(arena, best);
    arena->freeTotal -= best->size;
    return best;
}

void ZkArena_Free(ZkArenaBlock* block)
{
    ZkArena* arena = block->arena;
    ZkArenaBlockPool* pool = arena->pool;
    arena->freeTotal += block->size;
    bool merged = false;

    ZkArenaBlock* next = block->next;
    if (IsFree(next) && next->start == block->start + block->size) {
        next->start = block->start;
        next->size += block->size;
        AddrRemove(arena, block);
        PoolGive(pool, block);
        block = next;
        merged = true;
    }

    ZkArenaBlock* prev = block->prev;
    if (IsFree(prev) && prev->start + prev->size == block->start) {
        prev->size += block->size;
        if (IsFree(block))
            FreeRemove(arena, block);
        // Keep the record valid when the absorbed block was the largest.
        if (arena->largest == block)
            arena->largest = prev;
        AddrRemove(arena, block);
        PoolGive(pool, block);
        block = prev;
        merged = true;
    }

    NoteLargest(arena, block);

    if (!merged) {
        ZkArenaBlock* addrSentinel = &arena->addrSentinel;
        ZkArenaBlock* x = block->next;
        while (x != addrSentinel && !IsFree(x))
            x = x->next;
        FreeInsertBefore(x == addrSentinel ? &arena->freeSentinel : x, block);
    }
}

int ZkArena_InitScratchpad()
{
    std::memset(s_scratchpadDescriptors, 0, sizeof(s_scratchpadDescriptors));
    std::memset(&s_scratchpadPool, 0, sizeof(s_scratchpadPool));
    ZkArena_InitBlockPool(&s_scratchpadPool, s_scratchpadDescriptors, kScratchpadDescriptors);
    ZkArena_Create(&g_ZkScratchpadArena, &s_scratchpadPool);
    ZkArena_AddRange(&g_ZkScratchpadArena, Ee_AddrOf(Ee_GetScratchpad()), kEeScratchpadSize);
    return 1;
}

int ZkArena_ShutdownScratchpad() { return 1; }

// ---------------------------------------------------------------------------
// Free-RAM range

void ZkLib_InitMemoryRange()
{
    // The program's image lies outside EE RAM on the host, so all of it is free.
    g_ZkMemoryRange.start = Ee_AddrOf(Ee_GetRamBase());
    g_ZkMemoryRange.end = g_ZkMemoryRange.start + Ee_GetRamSize();
    g_ZkMemoryRange.size = g_ZkMemoryRange.end - g_ZkMemoryRange.start;
    // What is not taken yet is nobody's (a heap made over it opens it again).
    Poison(g_ZkMemoryRange.start, g_ZkMemoryRange.size);
}

void ZkLib_ClearMemoryRange()
{
    g_ZkMemoryRange.start = 0;
    g_ZkMemoryRange.size = 0;
    g_ZkMemoryRange.end = 0;
}

void* ZkLib_TakeMemoryFromStart(uint32_t size)
{
    ZkMemoryRange& r = g_ZkMemoryRange;
    uint64_t rounded = (uint64_t(size) + 15) & ~uint64_t(15);
    if (r.start == 0 || rounded > r.end - r.start)
        return nullptr;
    uint32_t old = r.start;
    r.start += static_cast<uint32_t>(rounded);
    r.size = r.end - r.start;
    Unpoison(old, size);
    return Ee_FromAddr<void>(old);
}

void* ZkLib_TakeMemoryFromEnd(uint32_t size)
{
    ZkMemoryRange& r = g_ZkMemoryRange;
    if (r.end == 0 || size > r.end - r.start)
        return nullptr;
    r.end -= size;
    r.size = r.end - r.start;
    Unpoison(r.end, size);
    return Ee_FromAddr<void>(r.end);
}
