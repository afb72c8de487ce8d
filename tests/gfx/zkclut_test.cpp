/*
 * Checks how palettes are built, stored and searched, on the default ramps and on palettes the
 * tests make themselves. Before each test the fixture lays the main heap over one static buffer
 * and then builds the default ramps, so a test starts from fresh palettes. Colours are compared as
 * 32-bit words: ZkClut_GetColor takes an index while StoredWord reads a position, and comparing
 * the two shows the storage order. Later tests cover 16-bit formats, colour conversion, the
 * nearest-colour search and the change between self-relative fields and pointers.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/gfx/zkclut.h"

namespace {

alignas(128) uint8_t s_heap[1u << 20];

class Clut : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The heap is laid over the same buffer for each test, so what a test allocates need not
        // be freed, but a pointer into it must not be kept for the next test.
        ZkHeap_Create(ZkLib_GetMainHeap(), s_heap, sizeof s_heap);
        ZkClut_InitDefaults();
    }
};

// Red lies in the lowest byte and alpha in the highest: Rgba(1, 2, 3, 0x80) is 0x80030201.
uint32_t Rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a) { return r | g << 8 | b << 16 | a << 24; }

uint32_t StoredWord(const ZkClut* c, uint32_t position)
{
    uint32_t v;
    std::memcpy(&v, c->entries.Get() + position * 4, 4);
    return v;
}

TEST_F(Clut, TheSixDefaultRampsHoldTheirColours)
{
    // A 16-entry ramp climbs in steps of 255 / 15 = 17. Alpha is (v + 1) / 2, which brings 255 to
    // 128: v = 17 gives 9 and v = 1 gives 1.
    struct Case {
        ZkClut* clut;
        uint16_t count;
        bool alpha;
        uint32_t first, second, last;   // entries 0, 1 and count - 1
    } cases[] = {
        {ZkClut_GetGrey16(), 16, false, Rgba(0, 0, 0, 0x80), Rgba(17, 17, 17, 0x80), Rgba(255, 255, 255, 0x80)},
        {ZkClut_GetGrey256(), 256, false, Rgba(0, 0, 0, 0x80), Rgba(1, 1, 1, 0x80), Rgba(255, 255, 255, 0x80)},
        {ZkClut_GetAlpha16(), 16, true, Rgba(255, 255, 255, 0), Rgba(255, 255, 255, 9), Rgba(255, 255, 255, 128)},
        {ZkClut_GetAlpha256(), 256, true, Rgba(255, 255, 255, 0), Rgba(255, 255, 255, 1), Rgba(255, 255, 255, 128)},
        {ZkClut_GetGreyAlpha16(), 16, true, Rgba(0, 0, 0, 0), Rgba(17, 17, 17, 9), Rgba(255, 255, 255, 128)},
        {ZkClut_GetGreyAlpha256(), 256, true, Rgba(0, 0, 0, 0), Rgba(1, 1, 1, 1), Rgba(255, 255, 255, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        ASSERT_NE(c.clut->entries.Get(), nullptr);
        EXPECT_EQ(c.clut->count, c.count);
        EXPECT_EQ(c.clut->entryBits, 32);
        EXPECT_EQ(c.clut->entryBytes, c.count * 4u);
        EXPECT_EQ(c.clut->flags, kZkClutUsable | kZkClutOwnsEntries | (c.alpha ? kZkClutAlpha : 0));
        EXPECT_EQ(c.clut->tex0Clut, uint64_t(1) << 61);   // PSMCT32, CSM1, load
        EXPECT_EQ(ZkClut_GetColor(c.clut, 0), c.first);
        EXPECT_EQ(ZkClut_GetColor(c.clut, 1), c.second);
        EXPECT_EQ(ZkClut_GetColor(c.clut, c.count - 1u), c.last);
    }
    // 256-entry CSM1 palettes are stored swizzled: entry 8 at 16, 16 at 8, 24 at 24.
    const ZkClut* grey = ZkClut_GetGrey256();
    EXPECT_EQ(StoredWord(grey, 16), Rgba(8, 8, 8, 0x80));
    EXPECT_EQ(StoredWord(grey, 8), Rgba(16, 16, 16, 0x80));
    EXPECT_EQ(StoredWord(grey, 24), Rgba(24, 24, 24, 0x80));
    // Sixteen entries are not swizzled: position 8 holds entry 8, whose grey is 8 x 17 = 136.
    EXPECT_EQ(StoredWord(ZkClut_GetGrey16(), 8), Rgba(136, 136, 136, 0x80));
}

TEST_F(Clut, SixteenBitAndCsm2RampsAndUnknownFormats)
{
    ZkClut c;
    ASSERT_EQ(ZkClut_InitGreyRamp(&c, 256, kZkClutFormat16Csm2), 1);
    EXPECT_EQ(c.entryBits, 16);
    EXPECT_EQ(c.entryBytes, 512u);
    EXPECT_EQ(c.flags & kZkClutCsm2, kZkClutCsm2);
    EXPECT_EQ(c.tex0Clut, uint64_t(2) << 51 | uint64_t(1) << 55 | uint64_t(1) << 61);
    // Index order in CSM2; the grey ramp sets the alpha bit of every entry.
    uint16_t e8;
    // Entry 8 lies at byte 8 x 2 = 16. Its grey of 8 loses the low three bits, which leaves 1 in
    // each five-bit field.
    std::memcpy(&e8, c.entries.Get() + 16, 2);
    EXPECT_EQ(e8, uint16_t(0x8000 | 1 | 1 << 5 | 1 << 10));
    EXPECT_EQ(ZkClut_GetColor(&c, 255), Rgba(255, 255, 255, 0x80));

    ZkClut a;
    ZkClut_InitAlphaRamp(&a, 16, kZkClutFormat16Csm1);
    // Alpha (17 i + 1) / 2: 0 at i = 0, 60 at i = 7 (bit off), 68 at i = 8 (bit on).
    EXPECT_EQ(ZkClut_GetColor(&a, 0) >> 24, 0u);
    EXPECT_EQ(ZkClut_GetColor(&a, 7) >> 24, 0u);
    EXPECT_EQ(ZkClut_GetColor(&a, 8) >> 24, 0x80u);

    const uint32_t before = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
    ZkClut bad;
    // An unknown format still returns 1, so a caller has to look at the entries to learn that
    // there is no palette.
    EXPECT_EQ(ZkClut_InitGreyRamp(&bad, 256, 4), 1);
    EXPECT_EQ(bad.entryBits, 0);
    EXPECT_EQ(bad.entries.Get(), nullptr);
    EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), before);
    EXPECT_EQ(ZkClut_GetColor(&bad, 0), kZkNoColor);
}

TEST_F(Clut, ColourConversions)
{
    // The low three bits of a channel are dropped, so 7 gives 0 while 8 and 15 give 1. The alpha
    // bit needs more than 64: 64 leaves it off and 65 sets it.
    struct Case {
        uint32_t color;
        uint16_t sixteen;
    } cases[] = {
        {Rgba(255, 0, 0, 0x80), 0x801F}, {Rgba(0, 255, 0, 64), 0x03E0}, {Rgba(0, 0, 255, 65), 0xFC00},
        {Rgba(7, 8, 15, 0), 0x0420},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZkClut_ColorTo16(c.color), c.sixteen) << std::hex << c.color;
    EXPECT_EQ(ZkClut_ColorFrom16(0x801F), 0x800000FFu);
    EXPECT_EQ(ZkClut_ColorFrom16(0x0421), Rgba(8, 8, 8, 0) | 0u);
    EXPECT_EQ(ZkClut_SwizzleIndex(8), 16u);
    EXPECT_EQ(ZkClut_SwizzleIndex(16), 8u);
    EXPECT_EQ(ZkClut_SwizzleIndex(24), 24u);
    EXPECT_EQ(ZkClut_SwizzleIndex(ZkClut_SwizzleIndex(0xB9)), 0xB9u);
}

// Entries 127 and 128 of the 256-entry alpha ramp both hold alpha 64, from (127 + 1) / 2 and (128
// + 1) / 2, so the lower index is the one expected.
TEST_F(Clut, NearestColourGivesTheFirstOfEqualsAndAnIndexNotAPosition)
{
    ZkClut c;
    ZkClut_InitGreyRamp(&c, 16, kZkClutFormat32Csm1);
    uint8_t* e = c.entries.Get();
    std::memcpy(e + 5 * 4, e + 3 * 4, 4);   // entries 3 and 5 alike
    EXPECT_EQ(ZkClut_FindNearest(&c, Rgba(51, 51, 51, 0x80)), 3u);
    EXPECT_EQ(ZkClut_FindNearest(&c, Rgba(250, 250, 250, 0x80)), 15u);

    // Entry 8 of a 256-entry CSM1 ramp sits at position 16: the index comes back.
    EXPECT_EQ(ZkClut_FindNearest(ZkClut_GetGrey256(), Rgba(8, 8, 8, 0x80)), 8u);
    EXPECT_EQ(ZkClut_FindNearest(ZkClut_GetGrey256(), Rgba(16, 16, 16, 0x80)), 16u);
    // Alpha counts doubled: a half-transparent white is nearest the middle of the alpha ramp.
    EXPECT_EQ(ZkClut_FindNearest(ZkClut_GetAlpha256(), Rgba(255, 255, 255, 64)), 127u);
    EXPECT_EQ(ZkClut_FindNearest(nullptr, 0), 0u);
}

TEST_F(Clut, RelocationTurnsSelfRelativeFieldsIntoPointersAndBack)
{
    alignas(16) uint8_t block[96] = {};
    auto* c = reinterpret_cast<ZkClut*>(block);
    std::memcpy(block + 32, "skin", 5);
    // A self-relative field holds target minus field plus 1. The name field at offset 8 reaches
    // offset 32 with 25, and the entries field at offset 16 reaches 48 with 33.
    c->name = Ptr32<const char>::FromRaw(32 - 8 + 1);
    c->entries = Ptr32<uint8_t>::FromRaw(48 - 16 + 1);
    c->entryBits = 16;
    c->count = 16;
    c->flags = kZkClutCsm2;
    ASSERT_EQ(ZkClut_Relocate(c, nullptr), 1);
    EXPECT_STREQ(c->name.Get(), "skin");
    EXPECT_EQ(c->entries.Get(), block + 48);
    EXPECT_EQ(c->flags & kZkClutUsable, kZkClutUsable);
    EXPECT_EQ(c->tex0Clut, uint64_t(2) << 51 | uint64_t(1) << 55 | uint64_t(1) << 61);
    ZkClut_Unrelocate(c);
    EXPECT_EQ(c->entries.Raw(), 48u - 16u + 1u);
    EXPECT_STREQ(c->name.Get(), "skin");   // the name stays absolute
    EXPECT_EQ(c->flags & kZkClutUsable, 0);
    // An index past the count has no colour.
    ZkClut_Relocate(c, nullptr);
    EXPECT_EQ(ZkClut_GetColor(c, 16), kZkNoColor);
}

} // namespace
