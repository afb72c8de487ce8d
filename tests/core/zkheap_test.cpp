/*
 * Checks the block heap, the arenas and the free-RAM range. HeapIsConsistent and ArenaIsConsistent
 * walk a structure in two ways, by address and by free list, and the tests call them after their
 * operations. For the heap, ModelPool also replays a long seeded sequence by plain rules, and its
 * result is compared block by block and list by list. Heap headers lie in the pool itself, 128
 * bytes below each payload, while arenas describe their ranges with separate descriptors taken
 * from a pool. The buffers are shared between tests, so each test creates its pools anew before
 * using them.
 */
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zksprintf.h"

#include <cstdarg>
#include <string>

namespace {

// Aligned to the 128-byte block grid, so a pool over the whole buffer starts at its first byte and
// loses nothing at the end.
alignas(128) uint8_t s_heapBuf[1u << 20];
alignas(128) uint8_t s_heapBuf2[64u << 10];
alignas(128) uint8_t s_heapBuf3[64u << 10];

uint32_t Addr(const void* p) { return Ee_AddrOf(p); }
ZkHeapBlock* Block(uint32_t a) { return Ee_FromAddr<ZkHeapBlock>(a); }
// The header takes the 128 bytes right below the payload.
ZkHeapBlock* HeaderOf(void* payload) { return Block(Addr(payload) - 128); }
// Header plus payload, rounded up to a multiple of 128: a request of 0 takes 128 bytes, 1 and 128
// both take 256, 129 takes 384 and 1000 takes 1152.
uint32_t BlockSize(uint32_t n) { return (n + 128 + 127) & ~127u; }

// The index of the highest set bit, which is the number of the free list: sizes 1024 to 2047
// belong to list 10, so a block of 1152 does. Zero gives 0.
uint32_t ClassOf(uint32_t s)
{
    uint32_t k = 0;
    while (s >>= 1)
        ++k;
    return k;
}

bool InList(const ZkHeap& h, uint32_t k, const ZkHeapBlock* b)
{
    for (ZkHeapBlock* x = h.freeLists[k]; x; x = x->nextFree)
        if (x == b)
            return true;
    return false;
}

// Walks the pool by headers and by lists and checks that both views agree.
testing::AssertionResult HeapIsConsistent(const ZkHeap& h)
{
    // Gathered from the headers in address order and compared at the end with the lists and with
    // the pool's own count.
    uint32_t freeSum = 0, freeCount = 0;
    ZkHeapBlock* prev = nullptr;
    bool prevFree = false;
    uint32_t a = h.firstBlock;
    while (a < h.end) {
        ZkHeapBlock* b = Block(a);
        // The allocated flag shares a word with the size. Sizes are multiples of 128, so their low
        // bits are free to hold it.
        uint32_t size = b->size & ~kZkHeapAllocated;
        bool isFree = !(b->size & kZkHeapAllocated);
        // Testing for zero also keeps the walk going, since a size of 0 would leave it at the same
        // address for ever.
        if (size == 0 || size % 128)
            return testing::AssertionFailure() << "bad size " << size << " at " << a;
        if (b->owner.Get() != &h)
            return testing::AssertionFailure() << "bad owner at " << a;
        if (b->prev.Get() != prev)
            return testing::AssertionFailure() << "bad prev link at " << a;
        if (isFree) {
            // Freeing joins a block with free neighbours, so two free blocks in a row mean that a
            // merge was missed.
            if (prevFree)
                return testing::AssertionFailure() << "two free neighbours at " << a;
            if (!InList(h, ClassOf(size), b))
                return testing::AssertionFailure() << "free block not in its list at " << a;
            freeSum += size;
            ++freeCount;
        }
        prevFree = isFree;
        prev = b;
        a += size;
    }
    // The last block must end exactly at the pool's end; a size that is too large would carry the
    // walk past it.
    if (a != h.end)
        return testing::AssertionFailure() << "blocks overrun the pool end";
    uint32_t listed = 0;
    for (uint32_t k = 0; k < 32; ++k) {
        ZkHeapBlock* before = nullptr;
        for (ZkHeapBlock* x = h.freeLists[k]; x; x = x->nextFree) {
            if (x->size & kZkHeapAllocated)
                return testing::AssertionFailure() << "allocated block in list " << k;
            // The size can be used unmasked, because the flag was just found to be clear.
            if (ClassOf(x->size) != k)
                return testing::AssertionFailure() << "block of size " << x->size << " in list " << k;
            if (x->prevFree.Get() != before)
                return testing::AssertionFailure() << "bad back link in list " << k;
            // Smallest first within a list, so the first block that is large enough is also the
            // smallest one that fits.
            if (before && before->size > x->size)
                return testing::AssertionFailure() << "list " << k << " not ascending";
            before = x;
            ++listed;
        }
    }
    // Each free block was found in its list above, so equal counts rule out a list entry that the
    // address walk never met.
    if (listed != freeCount)
        return testing::AssertionFailure() << listed << " listed, " << freeCount << " free";
    if (freeSum != h.freeBytes)
        return testing::AssertionFailure() << "free bytes " << h.freeBytes << ", blocks sum " << freeSum;
    return testing::AssertionSuccess();
}

// gtest makes fixtures on the host heap, above 4 GiB: the records that
// blocks point at live in static storage instead.
ZkHeap s_fixtureHeap;

// Recreates the shared pool for each test as one free block of 1 MiB, which lies in list 20.
struct HeapTest : testing::Test {
    ZkHeap& heap = s_fixtureHeap;
    void SetUp() override { ZkHeap_Create(&heap, s_heapBuf, sizeof(s_heapBuf)); }
};

// Deterministic generator for the mixed patterns.
struct Lcg {
    uint32_t state;
    // The product wraps at 32 bits by the rules of unsigned arithmetic. The low bits repeat after
    // very few steps, bit 0 after two, so the tests shift the value down before they take a
    // remainder.
    uint32_t Next() { return state = state * 1664525u + 1013904223u; }
};

} // namespace

TEST(ZkHeapCreate, UnalignedRangeStartsAtNextBoundaryAndDropsPartialTail)
{
    ZkHeap h;
    uint8_t* start = s_heapBuf + 40;          // 88 bytes below the next boundary
    ZkHeap_Create(&h, start, 10000);
    // Of 10000 bytes, 88 go to reach the boundary. The 9912 left round down to 9856, which is 77
    // whole units of 128, and 56 bytes at the end stay outside the pool.
    const uint32_t expectedSize = (10000 - 88) & ~127u;
    EXPECT_EQ(h.firstBlock, Addr(s_heapBuf) + 128);
    EXPECT_EQ(h.end, h.firstBlock + expectedSize);
    EXPECT_EQ(ZkHeap_GetFreeBytes(&h), expectedSize);
    EXPECT_EQ(0, std::memcmp(h.tag, "HEAP", 4));
    EXPECT_EQ(h.fallback.Raw(), 0u);
    EXPECT_EQ(h.reserved[0], 0u);
    EXPECT_EQ(h.reserved[1], 0u);
    ZkHeapBlock* b = Block(h.firstBlock);
    EXPECT_EQ(b->size, expectedSize);
    EXPECT_EQ(h.freeLists[ClassOf(expectedSize)].Get(), b);
    // Lies 500 bytes into the payload of the first block: the block starts at 128 and its header
    // ends at 256.
    EXPECT_EQ(s_heapBuf[256 + 500], 0x86);    // range filled
    EXPECT_TRUE(HeapIsConsistent(h));
}

TEST(ZkHeapCreate, RangeTooSmallForOneBlockIsAnEmptyPool)
{
    // 200 bytes from one past a boundary: 127 are skipped, 73 remain, no whole block.
    ZkHeap h;
    // A pattern other than the fill value, so any write by the creation would show.
    std::memset(s_heapBuf2, 0x11, 512);
    ZkHeap_Create(&h, s_heapBuf2 + 1, 200);
    EXPECT_EQ(ZkHeap_GetFreeBytes(&h), 0u);
    EXPECT_EQ(h.firstBlock, h.end);
    EXPECT_EQ(ZkHeap_Alloc(&h, 0), nullptr);
    EXPECT_EQ(ZkHeap_AllocTop(&h, 0), nullptr);
    EXPECT_EQ(ZkHeap_GetLargestFree(&h), 0u);
    // Starts at 1 because the range does. The bytes inside it must also be unchanged, so a range
    // with no room for a block is not even filled.
    for (int i = 1; i < 512; ++i)
        ASSERT_EQ(s_heapBuf2[i], 0x11) << i; // no header written past the range
}

TEST_F(HeapTest, AllocFromBothEndsOfAFreshPool)
{
    const uint32_t total = sizeof(s_heapBuf);
    // The sizes sit around the rounding steps: 127 and 128 both give a block of 256, 129 one of
    // 384, and 0 is still a request and gets a bare header of 128.
    for (uint32_t n : {0u, 1u, 127u, 128u, 129u, 1000u, 65536u}) {
        SCOPED_TRACE(n);
        const uint32_t s = BlockSize(n);

        // A fresh pool for each size and each end, so the expected addresses do not depend on
        // earlier calls.
        ZkHeap_Create(&heap, s_heapBuf, total);
        void* p = ZkHeap_Alloc(&heap, n);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Addr(p), Addr(s_heapBuf) + 128);
        EXPECT_EQ(ZkHeap_GetFreeBytes(&heap), total - s);
        EXPECT_EQ(HeaderOf(p)->size, s | kZkHeapAllocated);
        // An allocation from the bottom keeps the low part of the block and leaves the rest as a
        // new free block right above it.
        ZkHeapBlock* rest = Block(Addr(s_heapBuf) + s);
        EXPECT_EQ(heap.freeLists[ClassOf(total - s)].Get(), rest);
        EXPECT_EQ(rest->size, total - s);
        EXPECT_TRUE(HeapIsConsistent(heap));

        ZkHeap_Create(&heap, s_heapBuf, total);
        void* q = ZkHeap_AllocTop(&heap, n);
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(Addr(q), heap.end - s + 128);
        EXPECT_EQ(ZkHeap_GetFreeBytes(&heap), total - s);
        // From the top it is the other way round: the free block keeps its header at the start of
        // the pool and only gets smaller.
        EXPECT_EQ(Block(heap.firstBlock)->size, total - s);
        EXPECT_TRUE(HeapIsConsistent(heap));
    }
}

TEST_F(HeapTest, ExactFitGivesTheWholeBlockAndAFullPoolRefuses)
{
    // With its header this is exactly 1 MiB, so nothing is split off and no list holds a block any
    // more.
    void* p = ZkHeap_Alloc(&heap, sizeof(s_heapBuf) - 128);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(ZkHeap_GetFreeBytes(&heap), 0u);
    EXPECT_EQ(ZkHeap_GetLargestFree(&heap), 0u);
    // Even a request for 0 bytes needs 128 for its header, so a full pool must refuse it.
    EXPECT_EQ(ZkHeap_Alloc(&heap, 0), nullptr);
    EXPECT_EQ(ZkHeap_AllocTop(&heap, 0), nullptr);
    EXPECT_TRUE(HeapIsConsistent(heap));
    ZkHeap_Free(p);
    EXPECT_EQ(ZkHeap_GetFreeBytes(&heap), sizeof(s_heapBuf));
    EXPECT_EQ(ZkHeap_GetLargestFree(&heap), sizeof(s_heapBuf) - 128);
}

TEST_F(HeapTest, FreeMergesNeighboursInEveryOrder)
{
    // All six orders of three neighbouring blocks, so a block is freed with free memory on neither
    // side, on one side and on both.
    const int orders[][3] = {{1, 0, 2}, {0, 1, 2}, {2, 1, 0}, {0, 2, 1}, {1, 2, 0}, {2, 0, 1}};
    for (const auto& order : orders) {
        for (bool top : {false, true}) {
            SCOPED_TRACE(testing::Message() << order[0] << order[1] << order[2] << " top=" << top);
            ZkHeap_Create(&heap, s_heapBuf, sizeof(s_heapBuf));
            void* p[3];
            for (int i = 0; i < 3; ++i) {
                // Gives blocks of 512, 768 and 1152 bytes, side by side. With top set they come
                // down from the end, so the free rest of the pool lies below them instead of
                // above.
                p[i] = top ? ZkHeap_AllocTop(&heap, 300 * (i + 1)) : ZkHeap_Alloc(&heap, 300 * (i + 1));
                ASSERT_NE(p[i], nullptr);
            }
            for (int i : order) {
                ZkHeap_Free(p[i]);
                ASSERT_TRUE(HeapIsConsistent(heap));
            }
            EXPECT_EQ(ZkHeap_GetFreeBytes(&heap), sizeof(s_heapBuf));
            ZkHeapBlock* whole = Block(heap.firstBlock);
            // Whatever the order, the last free must leave a single block as large as the pool,
            // alone in its list.
            EXPECT_EQ(whole->size, sizeof(s_heapBuf));
            EXPECT_EQ(heap.freeLists[ClassOf(sizeof(s_heapBuf))].Get(), whole);
            EXPECT_EQ(whole->nextFree.Raw(), 0u);
        }
    }
}

TEST_F(HeapTest, NewestOfEqualSizesIsFoundFirst)
{
    void* a = ZkHeap_Alloc(&heap, 1000);
    ZkHeap_Alloc(&heap, 0); // keeps a and b apart
    void* b = ZkHeap_Alloc(&heap, 1000);
    // Keeps b from joining the large free rest of the pool when it is freed.
    ZkHeap_Alloc(&heap, 0);
    ZkHeap_Free(a);
    ZkHeap_Free(b);
    ASSERT_TRUE(HeapIsConsistent(heap));
    // Both holes are 1152 bytes. A freed block goes in front of others of the same size, so b,
    // freed last, is taken first.
    EXPECT_EQ(ZkHeap_Alloc(&heap, 1000), b);
    EXPECT_EQ(ZkHeap_Alloc(&heap, 1000), a);
}

TEST_F(HeapTest, BottomUpTakesSmallestFitInLowestClassTopDownTakesHighestAddress)
{
    // Free holes of 256, 1024 and 512 bytes, separated by live blocks.
    void* h256 = ZkHeap_Alloc(&heap, 128);
    // The small live blocks between the holes stop them from merging when they are freed.
    ZkHeap_Alloc(&heap, 0);
    void* h1024 = ZkHeap_Alloc(&heap, 896);
    ZkHeap_Alloc(&heap, 0);
    void* h512 = ZkHeap_Alloc(&heap, 384);
    ZkHeap_Alloc(&heap, 0);
    // Fill the tail so that only the holes are free.
    void* tail = ZkHeap_Alloc(&heap, ZkHeap_GetLargestFree(&heap));
    ASSERT_NE(tail, nullptr);
    ZkHeap_Free(h256);
    ZkHeap_Free(h1024);
    ZkHeap_Free(h512);
    ASSERT_TRUE(HeapIsConsistent(heap));
    EXPECT_EQ(ZkHeap_GetLargestFree(&heap), 1024u - 128);

    // Top-down takes the hole at the highest address, even for a small request.
    void* p = ZkHeap_AllocTop(&heap, 0);
    EXPECT_EQ(Addr(p), Addr(h512) + 384);
    ZkHeap_Free(p);
    // 200 bytes need 384: class 8 holds only the 256 hole, class 9 the 512 one.
    void* q = ZkHeap_Alloc(&heap, 200);
    EXPECT_EQ(q, h512);
    void* r = ZkHeap_Alloc(&heap, 0); // the 128 left of that hole, the lowest class
    EXPECT_EQ(Addr(r), Addr(h512) + 384);
    void* u = ZkHeap_Alloc(&heap, 100);
    EXPECT_EQ(u, h256);
    void* v = ZkHeap_Alloc(&heap, 600); // only the 1024 hole is left that fits
    EXPECT_EQ(v, h1024);
    EXPECT_TRUE(HeapIsConsistent(heap));
}

TEST_F(HeapTest, RequestsThatWrapThirtyTwoBitsAreRefused)
{
    ZkHeap fallback;
    ZkHeap_Create(&fallback, s_heapBuf2, sizeof(s_heapBuf2));
    heap.fallback = &fallback;
    using AllocFn = void* (*)(ZkHeap*, uint32_t);
    // The two fallback variants must refuse as well, which means that the second pool checks the
    // size just like the first.
    const AllocFn fns[] = {ZkHeap_Alloc, ZkHeap_AllocTop, ZkHeap_AllocWithFallback,
                           ZkHeap_AllocTopWithFallback};
    // Adding 255 to 0xFFFFFF01 gives exactly 2 to the power of 32, which wraps to 0 and would look
    // like a tiny block. 0xFFFFFF00 is the last value that does not wrap; it and 0x80000000 are
    // simply larger than either pool.
    for (uint32_t n : {0xFFFFFFFFu, 0xFFFFFF81u, 0xFFFFFF80u, 0xFFFFFF01u, 0xFFFFFF00u, 0x80000000u}) {
        for (AllocFn fn : fns) {
            SCOPED_TRACE(n);
            EXPECT_EQ(fn(&heap, n), nullptr);
        }
    }
    EXPECT_EQ(ZkHeap_GetFreeBytes(&heap), sizeof(s_heapBuf));
    EXPECT_EQ(ZkHeap_GetFreeBytes(&fallback), sizeof(s_heapBuf2));
    EXPECT_TRUE(HeapIsConsistent(heap));
    EXPECT_TRUE(HeapIsConsistent(fallback));
}

TEST_F(HeapTest, FallbackPoolIsTriedOnceAndFreeFindsTheOwner)
{
    ZkHeap second, third;
    ZkHeap_Create(&second, s_heapBuf2, sizeof(s_heapBuf2));
    ZkHeap_Create(&third, s_heapBuf3, sizeof(s_heapBuf3));
    heap.fallback = &second;
    // A third pool behind the second, there to show below that the search does not go that far.
    second.fallback = &third;

    // Fits in the first pool: the fallback is left alone.
    void* a = ZkHeap_AllocWithFallback(&heap, 1000);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(HeaderOf(a)->owner.Get(), &heap);
    EXPECT_EQ(ZkHeap_GetFreeBytes(&second), sizeof(s_heapBuf2));

    // Too big for the first pool, fits in the fallback.
    void* big = ZkHeap_Alloc(&heap, ZkHeap_GetLargestFree(&heap));
    ASSERT_NE(big, nullptr);
    // The first pool is full by now, so both requests go to the second one: b from its bottom, c
    // from its top. Each takes a block of 4224 bytes.
    void* b = ZkHeap_AllocWithFallback(&heap, 4000);
    void* c = ZkHeap_AllocTopWithFallback(&heap, 4000);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(HeaderOf(b)->owner.Get(), &second);
    EXPECT_EQ(Addr(c), second.end - BlockSize(4000) + 128);
    // Only the payload pointer is passed. The owner stored in the block's header sends it back to
    // the second pool, although it was asked for through the first.
    ZkHeap_Free(b);
    ZkHeap_Free(c);
    EXPECT_EQ(ZkHeap_GetFreeBytes(&second), sizeof(s_heapBuf2));

    // One level only: with the second pool full, the third is not reached.
    void* full = ZkHeap_Alloc(&second, sizeof(s_heapBuf2) - 128);
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(ZkHeap_AllocWithFallback(&heap, 100), nullptr);
    EXPECT_EQ(ZkHeap_AllocTopWithFallback(&heap, 100), nullptr);
    EXPECT_EQ(ZkHeap_GetFreeBytes(&third), sizeof(s_heapBuf3));
    ZkHeap_Free(full);
    ZkHeap_Free(big);
    ZkHeap_Free(a);
    EXPECT_TRUE(HeapIsConsistent(heap));
    EXPECT_TRUE(HeapIsConsistent(second));
}

TEST_F(HeapTest, LargestFreeFollowsTheFallbackChainAndStopsAtACycle)
{
    ZkHeap small, large;
    ZkHeap_Create(&small, s_heapBuf2, 8192);
    ZkHeap_Create(&large, s_heapBuf3, sizeof(s_heapBuf3));
    // The answer is the largest payload, so the 128 bytes of the header are already taken off.
    EXPECT_EQ(ZkHeap_GetLargestFree(&small), 8192u - 128);

    small.fallback = &large;
    EXPECT_EQ(ZkHeap_GetLargestFree(&small), sizeof(s_heapBuf3) - 128);
    large.fallback = &small; // a cycle back to the first pool ends the walk
    EXPECT_EQ(ZkHeap_GetLargestFree(&small), sizeof(s_heapBuf3) - 128);
    // Asked from the other end of the cycle, the pool's own block is the largest and the answer
    // stays the same.
    EXPECT_EQ(ZkHeap_GetLargestFree(&large), sizeof(s_heapBuf3) - 128);

    // Several blocks in the highest list: the largest one counts, not the head.
    ZkHeap_Create(&heap, s_heapBuf, sizeof(s_heapBuf));
    // Takes 3200 bytes and the block b below 2432, so once freed both lie in list 11, with the
    // smaller at its head. Taking the head would give 2304; the right answer is 3200 less 128,
    // which is 3072.
    void* a = ZkHeap_Alloc(&heap, 3000);
    ZkHeap_Alloc(&heap, 0);
    void* b = ZkHeap_Alloc(&heap, 2200);
    ZkHeap_Alloc(&heap, 0);
    // Uses up the rest of the pool, so that only the two holes count after they are freed.
    ZkHeap_Alloc(&heap, ZkHeap_GetLargestFree(&heap));
    EXPECT_EQ(ZkHeap_GetLargestFree(&heap), 0u);
    ZkHeap_Free(a);
    ZkHeap_Free(b);
    EXPECT_EQ(ZkHeap_GetLargestFree(&heap), BlockSize(3000) - 128);
}

TEST_F(HeapTest, MixedPatternKeepsPoolConsistentAndBlocksDisjoint)
{
    // The tag is the byte the payload was filled with, checked before the block is freed to show
    // that no other block or header overlaps it.
    struct Live { uint8_t* p; uint32_t n; uint8_t tag; };
    std::vector<Live> live;
    Lcg rng{12345};
    for (int step = 0; step < 4000; ++step) {
        uint32_t r = rng.Next();
        // Nine of sixteen values allocate, so the pool slowly fills up and refusals occur as well.
        if (live.empty() || (r >> 28) < 9) {
            // Bit 0 of r chooses between small sizes under 300 and sizes up to 8999; bit 1 chooses
            // the end of the pool.
            uint32_t n = (rng.Next() >> 8) % ((r & 1) ? 300u : 9000u);
            void* p = (r & 2) ? ZkHeap_AllocTop(&heap, n) : ZkHeap_Alloc(&heap, n);
            // A full pool is a normal answer here, so the step is skipped and not counted as a
            // failure.
            if (!p)
                continue;
            ASSERT_EQ(Addr(p) % 128, 0u);
            uint8_t tag = static_cast<uint8_t>(step);
            std::memset(p, tag, n);
            live.push_back({static_cast<uint8_t*>(p), n, tag});
        } else {
            size_t i = (rng.Next() >> 8) % live.size();
            Live l = live[i];
            for (uint32_t j = 0; j < l.n; ++j)
                ASSERT_EQ(l.p[j], l.tag) << "block overwritten";
            ZkHeap_Free(l.p);
            // Moves the last entry into the gap. The order of the live blocks does not matter,
            // since the next one to free is chosen at random.
            live[i] = live.back();
            live.pop_back();
        }
        ASSERT_TRUE(HeapIsConsistent(heap)) << "step " << step;
    }
    for (const Live& l : live)
        ZkHeap_Free(l.p);
    EXPECT_EQ(ZkHeap_GetFreeBytes(&heap), sizeof(s_heapBuf));
    EXPECT_TRUE(HeapIsConsistent(heap));
}

// ---- Against a model ----
//
// Callers keep the addresses the heap gives, sub-heaps live in its blocks and
// the dump prints its lists, so the choice of block and the order of each
// list belong to what the heap does, whatever its internals. A plain model
// of the rules, kept beside a seeded sequence over several small pools (more
// than the allocator keeps side records for, so both kinds of pool are
// covered), must agree with it after every step: the offset each call
// answers, every header in address order and every free list in order.

struct ModelBlock {
    // Counted from the pool's first block, so one model describes a pool wherever its memory lies.
    uint32_t offset;
    // Includes the 128 bytes of the header, as in the real block but without the flag bit.
    uint32_t size;
    bool allocated;
    // A block cut from the top of a free one gets a new header whose list
    // links are never written: they hold what the memory held.
    bool linksUnwritten = false;
};

struct ModelPool {
    std::vector<ModelBlock> blocks;        // address order
    std::vector<uint32_t> lists[32];       // offsets, in list order
    uint32_t total = 0;

    // A plain search. The size of the list means not found, but SizeAt uses the index unchecked,
    // so its callers must pass the offset of an existing block.
    size_t IndexAt(uint32_t offset) const
    {
        for (size_t i = 0; i < blocks.size(); ++i)
            if (blocks[i].offset == offset)
                return i;
        return blocks.size();
    }
    uint32_t SizeAt(uint32_t offset) const { return blocks[IndexAt(offset)].size; }
    // Finds the list through the block's present size, so it must run before the size is changed;
    // afterwards it could look in the wrong list.
    void Unlist(uint32_t offset)
    {
        std::vector<uint32_t>& l = lists[ClassOf(SizeAt(offset))];
        for (size_t i = 0; i < l.size(); ++i)
            if (l[i] == offset) {
                l.erase(l.begin() + long(i));
                return;
            }
    }
    // Before the first block at least as large.
    void List(uint32_t offset)
    {
        // The block must already be in blocks, since its size is looked up there. Stopping at the
        // first entry that is not smaller puts the newest of equal sizes in front: with sizes 128,
        // 256 and 384 listed, a new 256 goes in at index 1.
        const uint32_t size = SizeAt(offset);
        std::vector<uint32_t>& l = lists[ClassOf(size)];
        size_t i = 0;
        while (i < l.size() && SizeAt(l[i]) < size)
            ++i;
        l.insert(l.begin() + long(i), offset);
    }
    // Zero stands for a size that does not fit in 32 bits. It cannot be mistaken for a real one,
    // as the smallest block is 128. The largest n accepted is 0xFFFFFF00.
    static uint32_t SizeFor(uint32_t n) { return n > 0xFFFFFFFFu - 255 ? 0 : BlockSize(n); }

    // Offset of the block given, or -1.
    int64_t Alloc(uint32_t n)
    {
        const uint32_t s = SizeFor(n);
        if (s == 0)
            return -1;
        // Wider than the offsets and signed, because 0 is a valid offset and cannot stand for
        // "none".
        int64_t found = -1;
        // The request's own list may also hold blocks that are too small: for 384 bytes, list 8
        // can start with a 256. It has to be scanned in order.
        for (uint32_t off : lists[ClassOf(s)])
            if (SizeAt(off) >= s) {
                found = off;
                break;
            }
        // In a higher list even the smallest entry is larger than the request, so the first one is
        // taken without a look at its size.
        for (uint32_t k = ClassOf(s) + 1; found < 0 && k < 32; ++k)
            if (!lists[k].empty())
                found = lists[k][0];
        if (found < 0)
            return -1;
        const uint32_t off = uint32_t(found);
        // Done before the block is split, while its size still leads to the list it is in.
        Unlist(off);
        const size_t i = IndexAt(off);
        blocks[i].allocated = true;
        // Block sizes are multiples of 128, so what is left over is either 0 or at least 128, and
        // this amounts to splitting whenever the fit is not exact.
        if (blocks[i].size - s >= 96) {
            const ModelBlock rest{off + s, blocks[i].size - s, false};
            blocks[i].size = s;
            blocks.insert(blocks.begin() + long(i) + 1, rest);
            // Comes after the insertion, because List looks the size up in blocks.
            List(rest.offset);
        }
        return off;
    }
    int64_t AllocTop(uint32_t n)
    {
        const uint32_t s = SizeFor(n);
        if (s == 0)
            return -1;
        int64_t found = -1;
        // Looks at the blocks in address order and ignores the lists, so a large hole high up is
        // preferred to a snug one lower down.
        for (const ModelBlock& b : blocks)
            if (!b.allocated && b.size >= s)
                found = b.offset; // the last one wins: the highest address
        if (found < 0)
            return -1;
        const uint32_t off = uint32_t(found);
        Unlist(off);
        const size_t i = IndexAt(off);
        if (blocks[i].size - s < 96) {
            blocks[i].allocated = true;
            return off;
        }
        // The new block is cut from the upper end: from a free block of 1024 at offset 0, a
        // request that needs 256 gets offset 768. The free block stays at 0 with 768 bytes.
        const ModelBlock top{off + blocks[i].size - s, s, true, true};
        blocks[i].size -= s;
        blocks.insert(blocks.begin() + long(i) + 1, top);
        // The smaller size may belong to another list, so the block was taken out above and is put
        // back here, even if the list turns out to be the same.
        List(off);
        return top.offset;
    }
    void Free(uint32_t offset)
    {
        size_t i = IndexAt(offset);
        blocks[i].allocated = false;
        // A freed block goes into a list, which writes its links, so from now on they can be
        // compared.
        blocks[i].linksUnwritten = false;
        // The block above is merged first, then the one below. Each neighbour leaves its list
        // while it still has its old size.
        if (i + 1 < blocks.size() && !blocks[i + 1].allocated) {
            Unlist(blocks[i + 1].offset);
            blocks[i].size += blocks[i + 1].size;
            blocks.erase(blocks.begin() + long(i) + 1);
        }
        if (i > 0 && !blocks[i - 1].allocated) {
            Unlist(blocks[i - 1].offset);
            blocks[i - 1].size += blocks[i].size;
            blocks.erase(blocks.begin() + long(i));
            // The entry at i is gone and the lower neighbour now holds the joined block, so the
            // index moves down to it.
            --i;
        }
        // Runs once, after both merges, so the block is listed by its final size.
        List(blocks[i].offset);
    }
};

// Where the pool and the model part: empty when they agree.
std::string DifferenceFromModel(const ZkHeap& h, const ModelPool& m)
{
    const uint32_t base = h.firstBlock;
    std::string out;
    // Keeps the first difference and drops the rest, as later ones are often just a result of it.
    auto note = [&out](const std::string& what) {
        if (out.empty())
            out = what;
    };
    size_t i = 0;
    uint32_t prev = 0, freeSum = 0;
    for (uint32_t a = h.firstBlock; a < h.end; ++i) {
        const ZkHeapBlock* b = Block(a);
        const uint32_t size = b->size & ~kZkHeapAllocated;
        const bool allocated = (b->size & kZkHeapAllocated) != 0;
        const std::string at = " at offset " + std::to_string(a - base);
        // The bound is tested before the index is used, because the real pool may have more blocks
        // than the model.
        if (i >= m.blocks.size() || m.blocks[i].offset != a - base || m.blocks[i].size != size ||
            m.blocks[i].allocated != allocated)
            note("block" + at + " size " + std::to_string(size) + (allocated ? " allocated" : " free"));
        // The back link is compared as a raw address, which is 0 for the first block.
        if (b->owner.Get() != &h || b->prev.Raw() != prev)
            note("owner or back link" + at);
        if (allocated && (b->allocLine != 0 || b->allocSource.Raw() != 0))
            note("source fields set in allocated block" + at);
        if (allocated && i < m.blocks.size() && !m.blocks[i].linksUnwritten &&
            (b->nextFree.Raw() != 0 || b->prevFree.Raw() != 0))
            note("list links left in allocated block" + at);
        if (!allocated)
            freeSum += size;
        // Returns at once, because a zero size would keep the loop at this address.
        if (size == 0)
            return "zero size" + at;
        prev = a;
        a += size;
    }
    if (i != m.blocks.size())
        note(std::to_string(i) + " blocks, model has " + std::to_string(m.blocks.size()));
    for (uint32_t k = 0; k < 32; ++k) {
        std::vector<uint32_t> listed;
        // The length limit ends the walk even if the links form a loop; the list is then longer
        // than the model's and is reported as different.
        for (const ZkHeapBlock* x = h.freeLists[k]; x && listed.size() <= m.blocks.size(); x = x->nextFree)
            listed.push_back(Addr(x) - base);
        if (listed != m.lists[k])
            note("list " + std::to_string(k) + " differs (" + std::to_string(listed.size()) + " vs " +
                 std::to_string(m.lists[k].size()) + " blocks)");
    }
    if (h.freeBytes != freeSum)
        note("free bytes");
    return out;
}

TEST(ZkHeapModel, SeededSequenceOverManyPoolsMatchesThePlainRules)
{
    constexpr int kPools = 10;
    constexpr uint32_t kRange = 48u << 10;
    // Ten ranges of 48 KiB take 480 KiB of the 1 MiB buffer, so they lie side by side without
    // overlap.
    static_assert(kPools * kRange <= sizeof s_heapBuf);
    static ZkHeap pools[kPools];
    ModelPool models[kPools];
    struct Live {
        int pool;
        uint8_t* p;
    };
    std::vector<Live> live;
    for (int i = 0; i < kPools; ++i) {
        // Some pools start and end off the 128-byte grid.
        const uint32_t skew = (i % 3) * 40;
        // Pools 1, 4 and 7 start 40 bytes off the grid, pools 2, 5 and 8 start 80 off. Pool 1 is
        // given 49104 bytes, skips 88 to the boundary and rounds the remaining 49016 down to
        // 48896.
        ZkHeap_Create(&pools[i], s_heapBuf + i * kRange + skew, kRange - skew - (i % 4) * 8);
        // Taken from the real pool, so the model starts with the size that the creation settled
        // on; the rounding itself is tested further up.
        const uint32_t size = pools[i].end - pools[i].firstBlock;
        models[i].blocks.push_back({0, size, false});
        models[i].lists[ClassOf(size)].push_back(0);
    }
    Lcg rng{20261220};
    for (int step = 0; step < 40000; ++step) {
        const uint32_t r = rng.Next();
        // Most steps on three pools, so that their lists grow long.
        const int pool = (r >> 4) % 4 == 0 ? int((r >> 8) % kPools) : int((r >> 8) % 3) * 4;
        // The formula for the busy pools gives 0, 4 or 8, so about three steps in four go to one
        // of these and the rest are spread over all ten.
        ZkHeap& h = pools[pool];
        ModelPool& m = models[pool];
        const uint32_t op = (r >> 16) % 100;
        const char* what = "free";
        int64_t expect = 0, got = 0;
        // Slightly more than half of the steps allocate. With nothing live there is nothing to
        // free, so that case allocates too.
        if (op < 52 || live.empty()) {
            const uint32_t r1 = rng.Next();
            const uint32_t pick = r1 % 100;
            // Mostly small sizes, where lists hold runs of equal sizes;
            // some large, some zero, a few that cannot be represented.
            const uint32_t n = pick < 60   ? (r1 >> 8) % 700
                               : pick < 90 ? 700 + (r1 >> 8) % 9000
                               : pick < 97 ? 9000 + (r1 >> 8) % 20000
                               : pick < 98 ? 0
                                           : 0xFFFFFFFFu - (r1 >> 8) % 300;
            // Roughly one allocation in five comes from the top.
            const bool top = op % 5 == 0;
            what = top ? "alloc top" : "alloc";
            void* p = top ? ZkHeap_AllocTop(&h, n) : ZkHeap_Alloc(&h, n);
            // Takes the header and the pool's base off the payload address, which gives the offset
            // the model uses. A refusal becomes -1 on both sides.
            got = p ? int64_t(Addr(p) - 128 - h.firstBlock) : -1;
            expect = top ? m.AllocTop(n) : m.Alloc(n);
            if (p)
                live.push_back({pool, static_cast<uint8_t*>(p)});
        } else {
            const size_t i = (rng.Next() >> 8) % live.size();
            // A copy, because the next line overwrites this entry.
            const Live l = live[i];
            live[i] = live.back();
            live.pop_back();
            ZkHeap_Free(l.p);
            // The block may belong to another pool than the one picked for this step, so the free
            // and the comparison both go by the pool stored with it.
            models[l.pool].Free(Addr(l.p) - 128 - pools[l.pool].firstBlock);
            ASSERT_EQ(DifferenceFromModel(pools[l.pool], models[l.pool]), "") << "step " << step << " free";
            continue;
        }
        ASSERT_EQ(got, expect) << "step " << step << " " << what;
        ASSERT_EQ(DifferenceFromModel(h, m), "") << "step " << step << " " << what;
    }
    for (const Live& l : live) {
        ZkHeap_Free(l.p);
        models[l.pool].Free(Addr(l.p) - 128 - pools[l.pool].firstBlock);
    }
    for (int i = 0; i < kPools; ++i) {
        // With all blocks returned, pool and model must both be back to one free block.
        EXPECT_EQ(DifferenceFromModel(pools[i], models[i]), "") << i;
        EXPECT_EQ(ZkHeap_GetFreeBytes(&pools[i]), pools[i].end - pools[i].firstBlock) << i;
    }
}

// ---- The fill of a pool over main RAM ----

// Whether the page of p is in memory (has been touched since it was given back).
bool PageResident(const void* p)
{
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    unsigned char vec = 0;
    // mincore accepts only a start on a page boundary, so the address is rounded down to its page.
    void* start = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(p) & ~(page - 1));
    // Bit 0 of the byte tells whether the page is resident; the other bits carry no meaning that
    // can be relied on.
    return mincore(start, page, &vec) == 0 && (vec & 1);
}

bool AllBytes(const void* p, size_t n, uint8_t v)
{
    const auto* b = static_cast<const uint8_t*>(p);
    for (size_t i = 0; i < n; ++i)
        if (b[i] != v)
            return false;
    return true;
}

ZkHeap g_ramHeap;
ZkHeap g_subHeap;

// A pool over main RAM shows 0x86 in every byte nobody wrote, as a filled
// range does, while pages it has not handed out stay untouched; a sub-heap's
// pages show 0x86 again when the block they lie in is handed out anew.
TEST(ZkHeapFill, APoolOverMainRamReads0x86WithoutTouchingPagesUntilHandedOut)
{
    // 4 MiB in the upper half of RAM, after an unaligned start; stale bytes first.
    uint8_t* range = Ee_GetRamBase() + Ee_GetRamSize() / 2 + 200;
    const uint32_t size = 4u << 20;
    // Writing makes these pages resident and gives them a value other than the fill, so both have
    // to be undone by the creation for the checks below to pass.
    std::memset(range, 0x55, size);
    ZkHeap_Create(&g_ramHeap, range, size);
    ASSERT_TRUE(HeapIsConsistent(g_ramHeap));
    // 2 MiB from either end, far out of reach of the small blocks allocated below.
    uint8_t* middle = range + size / 2;
    EXPECT_FALSE(PageResident(middle));

    // Blocks from both ends and splits of every size read 0x86 past their header.
    std::vector<void*> blocks;
    for (uint32_t n : {0u, 1u, 100u, 4000u, 4096u, 9000u, 70000u, 200u}) {
        for (int top = 0; top < 2; ++top) {
            void* p = top ? ZkHeap_AllocTop(&g_ramHeap, n) : ZkHeap_Alloc(&g_ramHeap, n);
            ASSERT_NE(p, nullptr);
            // The whole space of the block, which can be larger than the request: for 1 byte the
            // block is 256 and all 128 payload bytes must show the fill.
            const uint32_t room = (HeaderOf(p)->size & ~kZkHeapAllocated) - 128;
            EXPECT_TRUE(AllBytes(p, room, 0x86)) << n << (top ? " top" : " bottom");
            std::memset(p, 0x11, n);
            blocks.push_back(p);
        }
    }
    ASSERT_TRUE(HeapIsConsistent(g_ramHeap));
    // The sixteen blocks hold about 175 KB in all and come from the two ends, so the middle page
    // must still be untouched.
    EXPECT_FALSE(PageResident(middle));

    // A sub-heap in a block: its pages are given back again and show 0x86
    // to the main heap's next holder of that block.
    void* outer = ZkHeap_Alloc(&g_ramHeap, 256u << 10);
    ASSERT_NE(outer, nullptr);
    std::memset(outer, 0x22, 256u << 10);
    // The creation must treat its range as a new pool although it lies inside another one, and
    // replace the 0x22 bytes just written there.
    ZkHeap_Create(&g_subHeap, outer, 256u << 10);
    void* inner = ZkHeap_Alloc(&g_subHeap, 1000);
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(AllBytes(inner, 1000, 0x86));
    std::memset(inner, 0x33, 1000);
    // Gives the whole range back to the outer pool while the sub-heap still has a block. From here
    // on g_subHeap must not be used, since its memory belongs to the outer pool again.
    ZkHeap_Free(outer);
    void* again = ZkHeap_Alloc(&g_ramHeap, 256u << 10);
    // The freed block rejoined the free memory above it, and a request from the bottom takes the
    // low end of that again.
    ASSERT_EQ(again, outer);
    // The sub-heap's one block came from its bottom, so nothing was written from 192 KiB upwards
    // after the sub-heap was created.
    const auto* bytes = static_cast<const uint8_t*>(again);
    // The sub-heap's block keeps what was written in it...
    EXPECT_TRUE(AllBytes(inner, 1000, 0x33));
    // ...and the rest of the sub-heap's range reads its fill, not the 0x22 before it.
    EXPECT_TRUE(AllBytes(bytes + (192u << 10), 64u << 10, 0x86));

    for (void* p : blocks)
        ZkHeap_Free(p);
    ZkHeap_Free(again);
    EXPECT_TRUE(HeapIsConsistent(g_ramHeap));
    EXPECT_EQ(ZkHeap_GetFreeBytes(&g_ramHeap), g_ramHeap.end - g_ramHeap.firstBlock);
    // Freed memory keeps what its holders wrote.
    EXPECT_EQ(static_cast<uint8_t*>(blocks[2])[0], 0x11);
}

// More pools than the allocator keeps side records for (a record says which
// lists hold blocks): every pool, recorded or not, still takes the same blocks.
TEST(ZkHeapPools, ManyPoolsAtOnceEachTakeTheirOwnSmallestFit)
{
    constexpr int kPools = 12;
    // Division binds more tightly than the mask: 1048576 / 12 is 87381, which rounds down to
    // 87296, a multiple of 128, so each range starts on the grid.
    constexpr uint32_t kRange = (1u << 20) / kPools & ~127u;
    static ZkHeap pools[kPools];
    for (int i = 0; i < kPools; ++i)
        ZkHeap_Create(&pools[i], s_heapBuf + i * kRange, kRange);
    // Each round leaves all pools completely free, so the next starts from the same state and must
    // give the same addresses.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < kPools; ++i) {
            ZkHeap& h = pools[i];
            // Three blocks, the middle freed: a request that fits it takes it,
            // a larger one goes past it to the big free block above.
            void* a = ZkHeap_Alloc(&h, 1000);
            void* b = ZkHeap_Alloc(&h, 1000);
            void* c = ZkHeap_Alloc(&h, 1000);
            ASSERT_TRUE(a && b && c);
            EXPECT_EQ(Addr(a), h.firstBlock + 128) << i;
            ZkHeap_Free(b);
            // Needs 3200 bytes, more than the 1152 of the hole that b left.
            void* big = ZkHeap_Alloc(&h, 3000);
            EXPECT_GT(Addr(big), Addr(c)) << i;
            // Needs 640 bytes. No block lies in list 9, so the hole in list 10 is next, and its
            // low end is the address b had.
            void* again = ZkHeap_Alloc(&h, 500);
            EXPECT_EQ(again, b) << i;
            for (void* p : {a, c, big, again})
                ZkHeap_Free(p);
            ASSERT_TRUE(HeapIsConsistent(h)) << i;
            EXPECT_EQ(ZkHeap_GetFreeBytes(&h), h.end - h.firstBlock) << i;
        }
    }
}

std::string g_dump;

// Has the shape of a printf function, as ZkHeap_DumpPool expects, but adds the text to g_dump. The
// buffer bounds one piece of output to 256 bytes with its terminator.
int CaptureDump(const char* format, ...)
{
    char line[256];
    va_list args;
    va_start(args, format);
    ZkString_PrintfVALMax(line, sizeof line, format, args);
    va_end(args);
    g_dump += line;
    return 1;
}

// With the heap-debug switch off, the game's unload calls both and they
// neither print nor touch a block of the main heap.
TEST(ZkHeapDebug, DumpAndCheckPrintNothingAndLeaveTheMainHeapAsItWas)
{
    ZkHeap* main = ZkLib_GetMainHeap();
    // The main heap is global state, so its record is copied here and put back at the end.
    const ZkHeap saved = *main;
    ZkHeap_Create(main, s_heapBuf, sizeof s_heapBuf);
    // One live block, so the dump has both an allocated and a free block to compare.
    void* kept = ZkHeap_Alloc(main, 200);
    ASSERT_NE(kept, nullptr);
    const uint32_t free = ZkHeap_GetFreeBytes(main);
    g_dump.clear();
    ZkHeap_DumpPool(main, CaptureDump);
    // The dump taken before the two calls serves as the reference: the same text afterwards means
    // that sizes, order and flags of the blocks are unchanged.
    const std::string before = g_dump;

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ZkHeap_Dump();
    ZkHeap_Check();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    EXPECT_EQ(ZkHeap_GetFreeBytes(main), free);
    g_dump.clear();
    ZkHeap_DumpPool(main, CaptureDump);
    EXPECT_EQ(g_dump, before);
    EXPECT_TRUE(HeapIsConsistent(*main));
    // Must come before the saved record is put back, while the heap still describes the buffer
    // that this block is in.
    ZkHeap_Free(kept);
    *main = saved;
}

// The listing walks the blocks in address order. The allocators record no
// source, so every allocated block names none, even where the memory held
// something else before (here the creation's fill).
TEST_F(HeapTest, DumpListsEveryBlockInAddressOrder)
{
    // The blocks are 256, 512 and 1152 bytes. Once freed, the middle one joins the free rest above
    // it, so the listing has three entries and not four.
    void* low = ZkHeap_Alloc(&heap, 100);
    void* middle = ZkHeap_Alloc(&heap, 300);
    void* high = ZkHeap_AllocTop(&heap, 1000);
    ZkHeap_Free(middle);
    g_dump.clear();
    ZkHeap_DumpPool(&heap, CaptureDump);

    const uint32_t start = heap.firstBlock;
    const uint32_t top = heap.end - 1152;
    char expected[512];
    // The addresses shown are those of the headers, not the payloads. The free block runs from 256
    // to the top block and is 1047168 bytes long.
    ZkString_Printf(expected,
                    "\tBlock allocated in <(NULL)> 0 size (%d) 0x%p\n"
                    "\n\tFREE Block at size (%d) 0x%p\n\n"
                    "\tBlock allocated in <(NULL)> 0 size (%d) 0x%p\n",
                    256, Block(start), int(top - start - 256), Block(start + 256), 1152,
                    Block(top));
    EXPECT_EQ(g_dump, expected);
    EXPECT_EQ(Addr(high), top + 128);
    ZkHeap_Free(low);
    ZkHeap_Free(high);
}

// ---------------------------------------------------------------------------
// Arenas

namespace {

// Checks the address list, the free list, the totals and the largest record.
testing::AssertionResult ArenaIsConsistent(const ZkArena& a)
{
    // Both lists are rings closed by a sentinel inside the arena, so a walk ends when it is back
    // at the sentinel and not at a null link.
    const ZkArenaBlock* as = &a.addrSentinel;
    const ZkArenaBlock* fs = &a.freeSentinel;
    // A block counts as free when its nextFree is set. The address sentinel must never look like
    // that, as it is the neighbour of the first and the last block.
    if (as->nextFree.Raw() != 0)
        return testing::AssertionFailure() << "address sentinel looks free";
    uint32_t used = 0, freeSum = 0, maxFree = 0;
    const ZkArenaBlock* prev = as;
    // The free list is followed alongside the address list: each free block met must be the next
    // one expected, which checks its order and completeness in one pass.
    const ZkArenaBlock* expectedFree = fs->nextFree;
    bool prevFreeTouching = false;
    for (const ZkArenaBlock* x = as->next; x != as; x = x->next) {
        if (x->prev.Get() != prev)
            return testing::AssertionFailure() << "bad address back link";
        if (x->arena.Get() != &a)
            return testing::AssertionFailure() << "bad owner";
        // Added in 64 bits, so a block that ends near 4 GiB does not wrap. Blocks may touch or
        // leave a hole between them, but not overlap.
        if (prev != as && uint64_t(prev->start) + prev->size > x->start)
            return testing::AssertionFailure() << "blocks out of order or overlapping at " << x->start;
        bool isFree = x->nextFree.Raw() != 0;
        // The two free links must be set or clear together; one alone means the block was only
        // half removed from the list.
        if (isFree != (x->prevFree.Raw() != 0))
            return testing::AssertionFailure() << "half-linked block";
        if (isFree) {
            if (x != expectedFree)
                return testing::AssertionFailure() << "free list not in address order at " << x->start;
            if (x->nextFree->prevFree.Get() != x)
                return testing::AssertionFailure() << "bad free back link";
            // Free blocks with a hole between them come from separate ranges and may stay apart;
            // those that touch must have been merged.
            if (prevFreeTouching && prev->start + prev->size == x->start)
                return testing::AssertionFailure() << "touching free blocks left apart at " << x->start;
            expectedFree = x->nextFree;
            freeSum += x->size;
            if (x->size > maxFree)
                maxFree = x->size;
        }
        prevFreeTouching = isFree;
        prev = x;
        ++used;
    }
    // If the last free block does not lead back to the sentinel, the free list has entries that
    // the address list never reached.
    if (expectedFree != fs)
        return testing::AssertionFailure() << "free list holds blocks outside the address list";
    if (freeSum != a.freeTotal)
        return testing::AssertionFailure() << "free total " << a.freeTotal << ", blocks sum " << freeSum;
    if (a.largestSize != maxFree)
        return testing::AssertionFailure() << "largest " << a.largestSize << ", actual " << maxFree;
    if (maxFree && (!a.largest || a.largest->size != maxFree || a.largest->nextFree.Raw() == 0))
        return testing::AssertionFailure() << "largest record points at the wrong block";
    // Each descriptor is either in the arena or spare, so the counts must add up. This holds only
    // when the descriptor pool serves a single arena, as it does in these tests.
    if (used + a.pool->freeCount != a.pool->total)
        return testing::AssertionFailure() << used << " used + " << a.pool->freeCount << " spare != "
                                           << a.pool->total;
    return testing::AssertionSuccess();
}

constexpr uint32_t kFixtureDescriptors = 32;
ZkArenaBlock s_fixtureDescriptors[kFixtureDescriptors];
ZkArenaBlockPool s_fixturePool;
ZkArena s_fixtureArena;

struct ArenaTest : testing::Test {
    static constexpr uint32_t kDescriptors = kFixtureDescriptors;
    ZkArenaBlock* descriptors = s_fixtureDescriptors;
    ZkArenaBlockPool& pool = s_fixturePool;
    ZkArena& arena = s_fixtureArena;
    // The descriptor pool is set up first, as the arena draws its blocks from it. The arena starts
    // empty, and the tests add their own ranges.
    void SetUp() override
    {
        ZkArena_InitBlockPool(&pool, descriptors, kDescriptors);
        ZkArena_Create(&arena, &pool);
    }
    uint32_t FreeBlocks() const
    {
        uint32_t n = 0;
        for (const ZkArenaBlock* x = arena.freeSentinel.nextFree; x != &arena.freeSentinel; x = x->nextFree)
            ++n;
        return n;
    }
};

} // namespace

TEST(ZkArenaPool, InitChainsDescriptorsInOrder)
{
    ZkArenaBlock d[4];
    // Garbage in the descriptors beforehand, so the zeros read below must have been written by the
    // setup.
    std::memset(d, 0x5A, sizeof(d));
    ZkArenaBlockPool pool;
    EXPECT_EQ(ZkArena_InitBlockPool(&pool, d, 4), 1);
    EXPECT_EQ(pool.total, 4u);
    EXPECT_EQ(pool.freeCount, 4u);
    EXPECT_EQ(pool.head.Get(), &d[0]);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(d[i].nextFree.Get(), &d[i + 1]);
    EXPECT_EQ(d[3].nextFree.Raw(), 0u);
    EXPECT_EQ(d[2].size, 0u);

    ZkArena arena;
    EXPECT_EQ(ZkArena_Create(&arena, &pool), 1);
    EXPECT_EQ(arena.largestSize, 0u);
    EXPECT_EQ(arena.freeTotal, 0u);
    // Empty lists point back at their own sentinel instead of holding null.
    EXPECT_EQ(arena.freeSentinel.nextFree.Get(), &arena.freeSentinel);
    EXPECT_EQ(arena.addrSentinel.prev.Get(), &arena.addrSentinel);
    EXPECT_EQ(ZkArena_Alloc(&arena, 0, 1, 0), nullptr); // nothing added yet
    EXPECT_TRUE(ArenaIsConsistent(arena));
}

TEST_F(ArenaTest, AlignedAllocLeavesGapBelowAndFreeMergesBack)
{
    ASSERT_EQ(ZkArena_AddRange(&arena, 0x10010, 4096), 1); // 16 mod 64
    EXPECT_EQ(arena.freeTotal, 4096u);
    EXPECT_EQ(arena.largestSize, 4096u);

    // The next multiple of 64 above 0x10010 is 0x10040, so 48 bytes below the block stay free as a
    // block of their own.
    ZkArenaBlock* b = ZkArena_Alloc(&arena, 1000, 64, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->start, 0x10040u);
    EXPECT_EQ(b->size, 1000u);
    EXPECT_EQ(b->nextFree.Raw(), 0u);
    EXPECT_EQ(b->prevFree.Raw(), 0u);
    ZkArenaBlock* gap = b->prev;
    EXPECT_EQ(gap->start, 0x10010u);
    EXPECT_EQ(gap->size, 48u);
    EXPECT_EQ(arena.freeTotal, 4096u - 1000);
    // The upper part has 3048 bytes and is larger than the gap of 48, so it becomes the new
    // largest block.
    EXPECT_EQ(arena.largestSize, 4096u - 48 - 1000);
    EXPECT_EQ(FreeBlocks(), 2u);
    EXPECT_TRUE(ArenaIsConsistent(arena));

    // Joins the block with the gap below and the rest above, which gives two descriptors back to
    // the pool.
    ZkArena_Free(b);
    EXPECT_EQ(FreeBlocks(), 1u);
    EXPECT_EQ(arena.addrSentinel.next->start, 0x10010u);
    EXPECT_EQ(arena.addrSentinel.next->size, 4096u);
    EXPECT_EQ(arena.freeTotal, 4096u);
    // One descriptor is left in use, the one that describes the whole range.
    EXPECT_EQ(pool.freeCount, kDescriptors - 1);
    EXPECT_TRUE(ArenaIsConsistent(arena));
}

TEST_F(ArenaTest, TopFlagTakesTheHighEndRoundedDown)
{
    ASSERT_EQ(ZkArena_AddRange(&arena, 0x20000, 0x1000), 1);
    ZkArenaBlock* b = ZkArena_Alloc(&arena, 100, 64, kZkArenaTop);
    ASSERT_NE(b, nullptr);
    // 100 bytes below the end is 0x20F9C, rounded down to 0x20F80. The block then ends at 0x20FE4,
    // which leaves 28 bytes free above it.
    EXPECT_EQ(b->start, (0x21000u - 100) & ~63u);
    // Below it the rest of the range, above it the alignment slack.
    EXPECT_EQ(b->prev->start, 0x20000u);
    EXPECT_EQ(b->prev->size, b->start - 0x20000u);
    EXPECT_EQ(b->next->start, b->start + 100);
    EXPECT_EQ(b->next->size, 0x21000u - (b->start + 100));
    EXPECT_TRUE(ArenaIsConsistent(arena));

    // With two ranges, the top flag walks from the highest block.
    ASSERT_EQ(ZkArena_AddRange(&arena, 0x40000, 0x1000), 1);
    // The size of the whole second range, so it is used up without a remainder.
    ZkArenaBlock* c = ZkArena_Alloc(&arena, 0x1000, 1, kZkArenaTop);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->start, 0x40000u);
    ZkArena_Free(c);
    ZkArena_Free(b);
    EXPECT_EQ(FreeBlocks(), 2u);
    EXPECT_TRUE(ArenaIsConsistent(arena));
}

TEST_F(ArenaTest, ExactFitUsesNoDescriptorButStillNeedsTwoSpare)
{
    ASSERT_EQ(ZkArena_AddRange(&arena, 0x1000, 256), 1);
    ASSERT_EQ(ZkArena_AddRange(&arena, 0x3000, 512), 1);
    const uint32_t spare = pool.freeCount;
    // The start already has the wanted alignment and the size matches, so the free block itself is
    // handed out and no descriptor is taken.
    ZkArenaBlock* b = ZkArena_Alloc(&arena, 256, 256, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->start, 0x1000u);
    EXPECT_EQ(pool.freeCount, spare);
    EXPECT_EQ(arena.largestSize, 512u);
    ZkArena_Free(b);

    // The largest block taken by an exact fit: the record moves to the next one.
    ZkArenaBlock* c = ZkArena_Alloc(&arena, 512, 16, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->start, 0x3000u);
    // Taking the recorded largest block forces a new search, which finds the 256 bytes that b gave
    // back.
    EXPECT_EQ(arena.largestSize, 256u);
    EXPECT_EQ(arena.largest->start, 0x1000u);
    EXPECT_TRUE(ArenaIsConsistent(arena));
    ZkArena_Free(c);

    // Drain the pool to one spare descriptor.
    std::vector<ZkArenaBlock*> taken;
    // Takes descriptors off the pool by hand. One spare would be enough for this exact fit, but
    // the allocation insists on two, as many as a split with a gap below and a rest above can use.
    while (pool.freeCount > 1) {
        taken.push_back(pool.head);
        pool.head = pool.head->nextFree;
        pool.freeCount--;
    }
    EXPECT_EQ(ZkArena_Alloc(&arena, 256, 1, 0), nullptr);
    // 256 and 512: the refused request took nothing.
    EXPECT_EQ(arena.freeTotal, 768u);
    // Puts the descriptors back, so that the count of used and spare ones adds up for the final
    // check. Their order in the list is not important.
    for (ZkArenaBlock* d : taken) {
        d->nextFree = pool.head;
        pool.head = d;
        pool.freeCount++;
    }
    EXPECT_TRUE(ArenaIsConsistent(arena));
}

TEST_F(ArenaTest, ChoosesTheSmallestUsableBlock)
{
    ASSERT_EQ(ZkArena_AddRange(&arena, 0x1000, 0x800), 1);
    ASSERT_EQ(ZkArena_AddRange(&arena, 0x3000, 0x200), 1);
    ASSERT_EQ(ZkArena_AddRange(&arena, 0x5000, 0x300), 1);
    ASSERT_EQ(ZkArena_AddRange(&arena, 0x7000, 0x200), 1);
    // Fits in four blocks. The two of 0x200 bytes are the smallest, and of equal ones the first in
    // walking order is kept.
    ZkArenaBlock* b = ZkArena_Alloc(&arena, 0x180, 1, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->start, 0x3000u); // first of the two smallest fits
    EXPECT_EQ(arena.largestSize, 0x800u);
    // The walk starts at the other end, so of the same two sizes the upper block wins. Its high
    // end is used, which puts the start at 0x7080.
    ZkArenaBlock* t = ZkArena_Alloc(&arena, 0x180, 1, kZkArenaTop);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->start, 0x7200u - 0x180); // walking from the tail, 0x7000 comes first
    // Nothing smaller than the largest holds it: the largest is used.
    ZkArenaBlock* big = ZkArena_Alloc(&arena, 0x400, 1, 0);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->start, 0x1000u);
    // The block of 0x800 was cut in half, and the 0x400 left is still more than the 0x300 at
    // 0x5000.
    EXPECT_EQ(arena.largestSize, 0x400u);
    EXPECT_TRUE(ArenaIsConsistent(arena));
    // One byte more than the largest free block.
    EXPECT_EQ(ZkArena_Alloc(&arena, 0x401, 1, 0), nullptr);
}

TEST_F(ArenaTest, LargestBlockThatCannotHoldTheAlignedRequestIsNotUsed)
{
    // Two free blocks of equal size; the recorded largest (the first) is
    // misaligned so that the request does not fit in it at 64-byte alignment.
    ASSERT_EQ(ZkArena_AddRange(&arena, 0x1010, 256), 1);
    ASSERT_EQ(ZkArena_AddRange(&arena, 0x2000, 256), 1);
    // With equal sizes the block added first stays recorded as the largest.
    ASSERT_EQ(arena.largest->start, 0x1010u);
    // In the first block the aligned start is 0x1040 and 250 bytes would end at 0x113A, past the
    // block's end at 0x1110. The second block starts aligned and keeps 6 bytes free.
    ZkArenaBlock* b = ZkArena_Alloc(&arena, 250, 64, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->start, 0x2000u);
    EXPECT_EQ(b->size, 250u);
    EXPECT_EQ(arena.largest->start, 0x1010u);
    EXPECT_TRUE(ArenaIsConsistent(arena));
    // And with no block able to hold it, the request is refused.
    EXPECT_EQ(ZkArena_Alloc(&arena, 250, 64, 0), nullptr);
    EXPECT_TRUE(ArenaIsConsistent(arena));
}

TEST_F(ArenaTest, AddRangeMergesTouchingRangesAndRefusesOverlaps)
{
    ASSERT_EQ(ZkArena_AddRange(&arena, 0x2000, 0x1000), 1);
    ASSERT_EQ(ZkArena_AddRange(&arena, 0x3000, 0x800), 1); // touches above
    ASSERT_EQ(ZkArena_AddRange(&arena, 0x1800, 0x800), 1); // touches below
    EXPECT_EQ(FreeBlocks(), 1u);
    EXPECT_EQ(arena.largest->start, 0x1800u);
    EXPECT_EQ(arena.largestSize, 0x2000u);
    // Three adds but one descriptor in use, since the ranges touch and grow a single block from
    // 0x1800 to 0x3800.
    EXPECT_EQ(pool.freeCount, kDescriptors - 1);

    ASSERT_EQ(ZkArena_AddRange(&arena, 0x5000, 0x100), 1);
    // Covers the same start, ranges that reach over the lower and the upper edge, one that
    // encloses a block, one inside it, and ones that share just the first or the last byte of the
    // block at 0x5000.
    const struct { uint32_t start, size; } overlaps[] = {
        {0x1800, 0x10}, {0x17F0, 0x20}, {0x37F0, 0x20}, {0x1000, 0x4000},
        {0x2000, 0x100}, {0x4FFF, 2},   {0x50FF, 1},    {0x1000, 0x10000},
    };
    for (const auto& o : overlaps) {
        SCOPED_TRACE(testing::Message() << std::hex << o.start << "+" << o.size);
        EXPECT_EQ(ZkArena_AddRange(&arena, o.start, o.size), 0);
    }
    // 0x2000 and 0x100, so none of the refused ranges was added in part.
    EXPECT_EQ(arena.freeTotal, 0x2100u);
    EXPECT_EQ(FreeBlocks(), 2u);

    // Overlap with an allocated block is refused too.
    ZkArenaBlock* b = ZkArena_Alloc(&arena, 0x100, 1, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(ZkArena_AddRange(&arena, b->start, 1), 0);
    // A range whose end does not fit in 32 bits.
    EXPECT_EQ(ZkArena_AddRange(&arena, 0xFFFFFF00u, 0x200), 0);
    EXPECT_TRUE(ArenaIsConsistent(arena));
    ZkArena_Free(b);
    EXPECT_TRUE(ArenaIsConsistent(arena));
}

TEST_F(ArenaTest, AddRangeFailsWhenNoDescriptorIsLeft)
{
    ZkArenaBlock one[1];
    ZkArenaBlockPool tiny;
    ZkArena_InitBlockPool(&tiny, one, 1);
    ZkArena small;
    ZkArena_Create(&small, &tiny);
    EXPECT_EQ(ZkArena_AddRange(&small, 0x1000, 0x100), 1);
    EXPECT_EQ(tiny.freeCount, 0u);
    // Does not touch the first range, so it would need a descriptor of its own, and there is none.
    EXPECT_EQ(ZkArena_AddRange(&small, 0x4000, 0x100), 0);
    EXPECT_EQ(small.freeTotal, 0x100u);
    EXPECT_EQ(ZkArena_Alloc(&small, 0x10, 1, 0), nullptr); // fewer than two spare
    EXPECT_TRUE(ArenaIsConsistent(small));

    ZkArenaBlockPool none;
    // A pool without descriptors is allowed and simply has none to give.
    ZkArena_InitBlockPool(&none, nullptr, 0);
    ZkArena empty;
    ZkArena_Create(&empty, &none);
    EXPECT_EQ(ZkArena_AddRange(&empty, 0x1000, 0x100), 0);
}

TEST_F(ArenaTest, ChainFlagPicksTheArenaWithTheLargestFreeBlock)
{
    ZkArenaBlock d2[8], d3[8];
    ZkArenaBlockPool p2, p3;
    ZkArena a2, a3;
    ZkArena_InitBlockPool(&p2, d2, 8);
    ZkArena_InitBlockPool(&p3, d3, 8);
    ZkArena_Create(&a2, &p2);
    ZkArena_Create(&a3, &p3);
    // Only the search with the chain flag follows these links.
    arena.nextInChain = &a2;
    a2.nextInChain = &a3;

    EXPECT_EQ(ZkArena_Alloc(&arena, 16, 1, kZkArenaLargestOfChain), nullptr); // all empty

    ZkArena_AddRange(&arena, 0x1000, 0x100);
    ZkArena_AddRange(&a2, 0x1000, 0x400);
    ZkArena_AddRange(&a3, 0x1000, 0x400);
    ZkArenaBlock* b = ZkArena_Alloc(&arena, 0x10, 1, kZkArenaLargestOfChain);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->arena.Get(), &a2); // first of the tie
    // The first allocation left a2 with 0x3F0 bytes, so a3 with its full 0x400 now has the largest
    // block.
    ZkArenaBlock* c = ZkArena_Alloc(&arena, 0x10, 1, kZkArenaLargestOfChain);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->arena.Get(), &a3);
    // The chosen arena's largest block is still checked against the request.
    EXPECT_EQ(ZkArena_Alloc(&arena, 0x800, 1, kZkArenaLargestOfChain), nullptr);
    // Without the flag only the given arena is used.
    ZkArenaBlock* e = ZkArena_Alloc(&arena, 0x10, 1, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->arena.Get(), &arena);
    // The block knows its arena, so no arena is passed and each one goes back to where it came
    // from.
    ZkArena_Free(b);
    ZkArena_Free(c);
    ZkArena_Free(e);
    EXPECT_TRUE(ArenaIsConsistent(arena));
    EXPECT_TRUE(ArenaIsConsistent(a2));
    EXPECT_TRUE(ArenaIsConsistent(a3));
    EXPECT_EQ(a2.freeTotal, 0x400u);
}

TEST(ZkArenaMixed, PatternKeepsListsTotalsAndLargestConsistent)
{
    static ZkArenaBlock descriptors[256];
    ZkArenaBlockPool pool;
    ZkArena arena;
    ZkArena_InitBlockPool(&pool, descriptors, 256);
    ZkArena_Create(&arena, &pool);
    ASSERT_EQ(ZkArena_AddRange(&arena, 0x100000, 0x40000), 1);
    ASSERT_EQ(ZkArena_AddRange(&arena, 0x180000, 0x8000), 1);
    // Starts 8 bytes past a multiple of 16, so many aligned requests leave a gap below them here.
    ASSERT_EQ(ZkArena_AddRange(&arena, 0x190008, 0x10000), 1);

    std::vector<ZkArenaBlock*> live;
    Lcg rng{777};
    for (int step = 0; step < 5000; ++step) {
        uint32_t r = rng.Next();
        if (live.empty() || (r >> 28) < 9) {
            uint32_t size = 1 + (rng.Next() >> 8) % 0x2000;
            // A power of two from 1 to 256.
            uint32_t alignment = 1u << ((rng.Next() >> 12) % 9);
            ZkArenaBlock* b = ZkArena_Alloc(&arena, size, alignment, r & 1);
            if (!b)
                continue;
            ASSERT_EQ(b->size, size);
            ASSERT_EQ(b->start % alignment, 0u);
            live.push_back(b);
        } else {
            size_t i = (rng.Next() >> 8) % live.size();
            ZkArena_Free(live[i]);
            live[i] = live.back();
            live.pop_back();
        }
        ASSERT_TRUE(ArenaIsConsistent(arena)) << "step " << step;
    }
    for (ZkArenaBlock* b : live)
        ZkArena_Free(b);
    EXPECT_TRUE(ArenaIsConsistent(arena));
    EXPECT_EQ(arena.freeTotal, 0x40000u + 0x8000 + 0x10000);
    // The three ranges do not touch, so they can never merge and one descriptor remains in use for
    // each.
    EXPECT_EQ(pool.freeCount, 256u - 3);
}

TEST(ZkArenaScratchpad, CoversTheScratchpad)
{
    EXPECT_EQ(ZkArena_InitScratchpad(), 1);
    ZkArena& a = g_ZkScratchpadArena;
    EXPECT_EQ(a.pool->total, 64u);
    // The whole scratchpad is added as one range, which takes one of the 64 descriptors.
    EXPECT_EQ(a.pool->freeCount, 63u);
    EXPECT_EQ(a.freeTotal, kEeScratchpadSize);
    ASSERT_NE(a.largest.Raw(), 0u);
    EXPECT_EQ(a.largest->start, Ee_AddrOf(Ee_GetScratchpad()));
    ZkArenaBlock* view = ZkArena_Alloc(&a, 1088, 16, 0);
    ASSERT_NE(view, nullptr);
    // Here the range is real memory. The other arena tests use invented addresses, which works
    // because an arena keeps its records in descriptors and never touches the range itself.
    EXPECT_TRUE(Ee_IsInMemory(Ee_FromAddr<void>(view->start), view->size));
    ZkArena_Free(view);
    EXPECT_TRUE(ArenaIsConsistent(a));
    EXPECT_EQ(ZkArena_ShutdownScratchpad(), 1);
}

// ---------------------------------------------------------------------------
// Free-RAM range

TEST(ZkMemoryRange, TakesFromBothEndsAndRefusesWhatDoesNotFit)
{
    // The range is global, so it is saved here and restored at the end.
    const ZkMemoryRange saved = g_ZkMemoryRange;
    ZkLib_InitMemoryRange();
    const uint32_t base = Ee_AddrOf(Ee_GetRamBase());
    EXPECT_EQ(g_ZkMemoryRange.start, base);
    EXPECT_EQ(g_ZkMemoryRange.end, base + Ee_GetRamSize());
    EXPECT_EQ(g_ZkMemoryRange.size, Ee_GetRamSize());

    // The size is rounded up to a multiple of 16, so 100 bytes move the start by 112, and the 16
    // after that by exactly 16.
    EXPECT_EQ(Addr(ZkLib_TakeMemoryFromStart(100)), base);
    EXPECT_EQ(g_ZkMemoryRange.start, base + 112);
    EXPECT_EQ(Addr(ZkLib_TakeMemoryFromStart(16)), base + 112);
    EXPECT_EQ(g_ZkMemoryRange.start, base + 128);

    // Taking from the end does not round: 1000 is not a multiple of 16, yet the end moves down by
    // exactly that much.
    EXPECT_EQ(Addr(ZkLib_TakeMemoryFromEnd(1000)), base + Ee_GetRamSize() - 1000);
    EXPECT_EQ(g_ZkMemoryRange.end, base + Ee_GetRamSize() - 1000);
    EXPECT_EQ(g_ZkMemoryRange.size, g_ZkMemoryRange.end - g_ZkMemoryRange.start);

    const ZkMemoryRange before = g_ZkMemoryRange;
    EXPECT_EQ(ZkLib_TakeMemoryFromStart(before.size + 1), nullptr);
    // Rounding this up to a multiple of 16 would wrap to 0 in 32 bits, so it must be refused
    // before it can pass as a small request.
    EXPECT_EQ(ZkLib_TakeMemoryFromStart(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(ZkLib_TakeMemoryFromEnd(before.size + 1), nullptr);
    // A refused request must leave all three fields as they were.
    EXPECT_EQ(g_ZkMemoryRange.start, before.start);
    EXPECT_EQ(g_ZkMemoryRange.end, before.end);
    EXPECT_EQ(g_ZkMemoryRange.size, before.size);

    // A cleared range has size 0, so requests from both ends are refused and no address is handed
    // out.
    ZkLib_ClearMemoryRange();
    EXPECT_EQ(g_ZkMemoryRange.start, 0u);
    EXPECT_EQ(g_ZkMemoryRange.size, 0u);
    EXPECT_EQ(g_ZkMemoryRange.end, 0u);
    EXPECT_EQ(ZkLib_TakeMemoryFromStart(16), nullptr);
    EXPECT_EQ(ZkLib_TakeMemoryFromEnd(16), nullptr);
    g_ZkMemoryRange = saved;
}
