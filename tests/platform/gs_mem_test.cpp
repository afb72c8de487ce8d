// GS local memory: page and block addressing of every storage mode.
#include <gtest/gtest.h>

#include <set>

#include "gs_test_util.h"

using namespace gstest;

namespace {

// Drives the GS memory calls directly, without drawing. Pixels are written and read back,
// addresses are compared with page and block positions, and image uploads are checked through the
// fault count. The mode list feeds the two tests that loop over storage modes. Local memory is
// shared between tests, so those that depend on its contents clear it or call Clean first.
const uint32_t kModes[] = {kPsmCt32, kPsmCt24, kPsmCt16, kPsmCt16s, kPsmT8, kPsmT4,
                           kPsmT8h, kPsmT4hl, kPsmT4hh, kPsmZ32, kPsmZ24, kPsmZ16, kPsmZ16s};

// Gives the bits one pixel holds, not the size of the word it sits in: kPsmT8h yields 0xFF.
// Written values are cut to this width so that the read can equal them.
uint32_t ValueMask(uint32_t psm)
{
    switch (psm) {
    case kPsmCt24: case kPsmZ24: return 0xFFFFFF;
    case kPsmCt16: case kPsmCt16s: case kPsmZ16: case kPsmZ16s: return 0xFFFF;
    case kPsmT8: case kPsmT8h: return 0xFF;
    case kPsmT4: case kPsmT4hl: case kPsmT4hh: return 0xF;
    default: return 0xFFFFFFFF;
    }
}

TEST(GsMemory, EveryModeReadsBackWhatItWrote)
{
    for (uint32_t psm : kModes) {
        std::memset(GsMem_Base(), 0, kGsMemBytes);
        GsBuffer b{64, 4, psm}; // 256 pixels wide, from block 64
        uint32_t m = ValueMask(psm);
        auto value = [&](uint32_t x, uint32_t y) { return (x * 2654435761u ^ y * 40503u) & m; };
        // The whole image is written before any of it is read, so two pixels landing on the same
        // bits show up as a mismatch. 140 rows go past the tallest page, the 128 rows of kPsmT4.
        for (uint32_t y = 0; y < 140; ++y)
            for (uint32_t x = 0; x < 256; ++x)
                GsMem_WritePixel(b, x, y, value(x, y));
        for (uint32_t y = 0; y < 140; ++y)
            for (uint32_t x = 0; x < 256; ++x)
                ASSERT_EQ(GsMem_ReadPixel(b, x, y), value(x, y)) << "psm 0x" << std::hex << psm << " " << std::dec << x << "," << y;
    }
}

TEST(GsMemory, APageHoldsEachOfItsPixelsOnceInItsOwnEightKilobytes)
{
    for (uint32_t psm : kModes) {
        uint32_t bits = GsPsm_StorageBits(psm);
        if (psm == kPsmCt24 || psm == kPsmZ24 || psm == kPsmT8h || psm == kPsmT4hl || psm == kPsmT4hh)
            continue; // they share the 32-bit modes' words
        // A page is 32 blocks, so block 160 is the start of page 5.
        GsBuffer b{32 * 5, 2, psm};
        std::set<uint32_t> seen;
        uint32_t pw = GsPsm_PageWidth(psm), ph = GsPsm_PageHeight(psm);
        for (uint32_t y = 0; y < ph; ++y)
            for (uint32_t x = 0; x < pw; ++x) {
                bool high = false;
                uint32_t a = GsMem_PixelAddress(b, x, y, &high);
                ASSERT_GE(a, 5 * kGsPageBytes);
                ASSERT_LT(a, 6 * kGsPageBytes);
                // Two 4-bit pixels share a byte address, so the key doubles the address and adds
                // the half: byte 40960 gives 81920 and 81921.
                seen.insert(a * 2 + high);
            }
        EXPECT_EQ(seen.size(), size_t(pw * ph)) << "psm 0x" << std::hex << psm;
        EXPECT_EQ(pw * ph * bits / 8, kGsPageBytes);
    }
}

TEST(GsMemory, SmallImagesFillTheLowBlocksAndPagesFollowTheBufferWidth)
{
    struct Case {
        uint32_t psm, w, h, blocks;
    } cases[] = {
        {kPsmCt32, 8, 8, 1}, {kPsmCt32, 16, 16, 4}, {kPsmCt32, 32, 32, 16}, {kPsmCt32, 64, 32, 32},
        {kPsmCt16, 16, 8, 1}, {kPsmCt16, 32, 32, 8}, {kPsmCt16, 64, 64, 32},
        {kPsmT8, 16, 16, 1}, {kPsmT8, 32, 32, 4}, {kPsmT8, 128, 64, 32},
        {kPsmT4, 32, 16, 1}, {kPsmT4, 64, 64, 8}, {kPsmT4, 128, 128, 32},
    };
    // The end block is exclusive. A 16 x 16 CT32 image takes four 8 x 8 blocks from 320, giving
    // 324.
    for (const Case& c : cases)
        EXPECT_EQ(GsMem_ImageEndBlock({320, 2, c.psm}, 0, 0, c.w, c.h), 320 + c.blocks)
            << "psm 0x" << std::hex << c.psm << std::dec << " " << c.w << "x" << c.h;
    // 128 pixels wide in CT32 is two pages per row: (64, 0) is in page 1,
    // (0, 32) in page 2.
    GsBuffer b{0, 2, kPsmCt32};
    EXPECT_EQ(GsMem_PixelAddress(b, 64, 0) / kGsPageBytes, 1u);
    EXPECT_EQ(GsMem_PixelAddress(b, 0, 32) / kGsPageBytes, 2u);
    // An image one page wide and four pages high lies in four pages in a row,
    // as a texture four pages wide reads them.
    GsBuffer tall{0, 1, kPsmCt32}, wide{0, 4, kPsmCt32};
    // Both sides name pixel (3, 5) of page 2: row 69 is 2 x 32 + 5, column 131 is 2 x 64 + 3.
    EXPECT_EQ(GsMem_PixelAddress(tall, 3, 32 * 2 + 5), GsMem_PixelAddress(wide, 64 * 2 + 3, 5));
}

TEST(GsMemory, PartialModesKeepTheOtherBitsOfTheirWord)
{
    std::memset(GsMem_Base(), 0, kGsMemBytes);
    // All five buffers start at block 0, so pixel (3, 3) is the same 32-bit word in each.
    GsBuffer c32{0, 1, kPsmCt32}, c24{0, 1, kPsmCt24}, t8h{0, 1, kPsmT8h}, t4hl{0, 1, kPsmT4hl}, t4hh{0, 1, kPsmT4hh};
    GsMem_WritePixel(c32, 3, 3, 0xAABBCCDDu);
    GsMem_WritePixel(c24, 3, 3, 0x112233u);
    EXPECT_EQ(GsMem_ReadPixel(c32, 3, 3), 0xAA112233u);
    GsMem_WritePixel(t4hl, 3, 3, 0x5);
    GsMem_WritePixel(t4hh, 3, 3, 0x7);
    // kPsmT4hl fills bits 24 to 27 and kPsmT4hh bits 28 to 31, so 5 and 7 make a top byte of 0x75.
    EXPECT_EQ(GsMem_ReadPixel(c32, 3, 3), 0x75112233u);
    GsMem_WritePixel(t8h, 3, 3, 0x9C);
    EXPECT_EQ(GsMem_ReadPixel(c32, 3, 3), 0x9C112233u);
}

TEST(GsMemory, ImageTransfersOutsideLocalMemoryAreRefused)
{
    Clean();
    uint64_t before = GsLog_GetFaultCount();
    GsLog_SetQuiet(true);
    uint32_t px[4] = {1, 2, 3, 4};
    Upload(16383, 1, kPsmCt32, 64, 32, px, sizeof px); // runs past the last block
    EXPECT_EQ(GsLog_GetFaultCount(), before + 1);
    EXPECT_FALSE(Gs_WriteImage(px, sizeof px)); // no transfer open
    Upload(16000, 1, 0x3F, 2, 2, px, sizeof px); // no such mode
    // One fault for each refused upload; the write with no transfer open returned false without
    // adding one.
    EXPECT_EQ(GsLog_GetFaultCount(), before + 2);
    // The last block of memory is still a valid place for a small image.
    Upload(16383, 1, kPsmCt32, 8, 8, px, sizeof px);
    EXPECT_EQ(GsLog_GetFaultCount(), before + 2);
    GsLog_SetQuiet(false);
    // The 16 bytes sent cover only the first four pixels of the 8 x 8 image, and they are stored
    // although the rest never arrives.
    EXPECT_EQ(GsMem_ReadPixel({16383, 1, kPsmCt32}, 1, 0), 2u);
}

} // namespace
