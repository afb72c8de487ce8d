// Texture upload packets: the register images of a texture at a VRAM
// address, and the PATH3 chains whose pixels and palettes reach GS memory
// through the GIF DMA, ending with the SIGNAL the renderer's handler takes.
#include "gfx/render_machine.h"

#include "Game/core/zklib.h"
#include "Game/gfx/zkclut.h"
#include "Platform/ee/ee_safepoint.h"

namespace {

ZkTextureUploadState& up = g_ZkTextureUpload;

constexpr uint32_t kVram = 2293760;   // the first streamed chunk

uint64_t Lo(uint32_t q) { return up.chain[2 * q]; }
uint64_t Hi(uint32_t q) { return up.chain[2 * q + 1]; }
uint32_t Qwc(uint32_t q) { return uint32_t(Lo(q) & 0xFFFF); }
uint32_t Id(uint32_t q) { return uint32_t(Lo(q) >> 28) & 7; }
uint32_t Nloop(uint32_t q) { return uint32_t(Lo(q) & 0x7FFF); }
bool Eop(uint32_t q) { return (Lo(q) >> 15) & 1; }

class Upload : public rendertest::Machine {
protected:
    void SetUp() override
    {
        rendertest::Machine::SetUp();
        heapMemory = ZkLib_TakeMemoryFromStart(kHeapBytes);
        ASSERT_NE(heapMemory, nullptr);
        ZkHeap_Create(ZkLib_GetMainHeap(), heapMemory, kHeapBytes);
        ZkClut_InitDefaults();
    }

    // A linear texture with a buffer of its levels' bytes, filled with a pattern.
    ZkTexture Make(int w, int h, int bits, int levels = 1)
    {
        ZkTexture t;
        ZkTexture_InitEmpty(&t, w, h, bits, levels);
        uint32_t bytes = 0;
        for (int l = 0; l < levels; ++l) {
            t.levelOffset[l] = bytes;
            bytes += uint32_t(std::max(1, w >> l) * std::max(1, h >> l) * bits / 8);
        }
        t.pixelBytes = bytes;
        t.clutOffset = bytes;
        EXPECT_TRUE(ZkTexture_AllocPixels(&t));
        for (uint32_t i = 0; i < bytes; ++i)
            t.pixels.Get()[i] = uint8_t(i * 7 + i / 256);
        return t;
    }

    static constexpr uint32_t kHeapBytes = 8u << 20;
    void* heapMemory = nullptr;
};

TEST_F(Upload, TheChainLivesInTheScratchpad)
{
    ASSERT_NE(up.chain, nullptr);
    EXPECT_EQ(Ee_AddrOf(up.chain) % 16, 0u);
    EXPECT_EQ(up.block->size, 2320u);
    EXPECT_EQ(up.chunkLimit, 0x100000u);
    EXPECT_EQ(ZkDma_TagAddress(Ee_AddrOf(up.chain)) & 0x80000000u, 0x80000000u);
}

// 8-bit 256 x 256, one level, a palette: one image of 65,536 bytes, the
// palette as 16 x 16, END with SIGNAL.
TEST_F(Upload, AnEightBitTextureGoesAsOneImageThenItsPalette)
{
    ZkTexture t = Make(256, 256, 8);
    t.clut = ZkClut_GetGrey256();
    const ZkVramDescriptor d{kVram, 0, 0};
    uint32_t bytes = 0;
    ASSERT_EQ(ZkTexture_Upload(&t, &d, &bytes), 1);
    EXPECT_EQ(bytes, 65536u + 1024u);

    EXPECT_EQ(Id(0), uint32_t(kZkDmaCnt));
    EXPECT_EQ(Qwc(0), 6u);
    EXPECT_EQ(Lo(1), 4u | 1ull << 60);
    EXPECT_EQ(Hi(1), 0xEu);
    EXPECT_EQ(Lo(2), uint64_t(kVram / 256) << 32 | 4ull << 48 | 19ull << 56);
    EXPECT_EQ(Hi(2), uint64_t(kGsBitbltbuf));
    EXPECT_EQ(Lo(4), 256u | 256ull << 32);
    EXPECT_EQ(Nloop(6), 4096u);
    EXPECT_FALSE(Eop(6));
    EXPECT_EQ(Id(7), uint32_t(kZkDmaRef));
    EXPECT_EQ(Qwc(7), 4096u);
    EXPECT_EQ(uint32_t(Lo(7) >> 32), t.pixels.Raw());
    EXPECT_EQ(Lo(10), uint64_t((kVram + 65536) / 256) << 32 | 1ull << 48 | 0ull << 56);
    EXPECT_EQ(Lo(12), 16u | 16ull << 32);
    EXPECT_EQ(Nloop(14), 64u);
    EXPECT_TRUE(Eop(14));
    EXPECT_EQ(uint32_t(Lo(15) >> 32), ZkClut_GetGrey256()->entries.Raw());
    EXPECT_EQ(Id(16), uint32_t(kZkDmaEnd));
    EXPECT_EQ(Qwc(16), 2u);
    EXPECT_EQ(Lo(18), 0x0000000100000001ull);
    EXPECT_EQ(Hi(18), uint64_t(kGsSignal));

    // The pixels and the palette are in GS memory; the SIGNAL came.
    const GsBuffer image{kVram / 256, 4, kPsmT8};
    for (uint32_t y : {0u, 17u, 255u})
        for (uint32_t x : {0u, 100u, 255u})
            EXPECT_EQ(GsMem_ReadPixel(image, x, y), t.pixels.Get()[y * 256 + x]) << x << "," << y;
    const GsBuffer palette{(kVram + 65536) / 256, 1, kPsmCt32};
    const uint8_t* entries = ZkClut_GetGrey256()->entries.Get();
    for (uint32_t i : {0u, 8u, 16u, 255u}) {
        uint32_t want;
        std::memcpy(&want, entries + 4 * i, 4);
        EXPECT_EQ(GsMem_ReadPixel(palette, i % 16, i / 16), want) << i;
    }
    EXPECT_TRUE(Gs_ReadPrivileged(kGsCsr) & kGsCsrSignal);
    Ee_SafePoint();   // the renderer's GS handler takes it
    EXPECT_FALSE(Gs_ReadPrivileged(kGsCsr) & kGsCsrSignal);
}

TEST_F(Upload, FourBitTexturesUseWideBuffersAndAnEightByTwoPalette)
{
    ZkTexture t = Make(32, 32, 4);
    t.clut = ZkClut_GetGrey16();
    const ZkVramDescriptor d{kVram, 0, 0};
    uint32_t bytes = 0;
    ZkTexture_Upload(&t, &d, &bytes);
    EXPECT_EQ(bytes, 512u + 64u);
    EXPECT_EQ(Lo(2), uint64_t(kVram / 256) << 32 | 2ull << 48 | 20ull << 56);
    EXPECT_EQ(Lo(4), 32u | 32ull << 32);
    EXPECT_EQ(Nloop(6), 32u);
    EXPECT_EQ(Lo(12), 8u | 2ull << 32);
    EXPECT_EQ(Nloop(14), 4u);
    const GsBuffer image{kVram / 256, 2, kPsmT4};
    const uint8_t* p = t.pixels.Get();
    EXPECT_EQ(GsMem_ReadPixel(image, 0, 0), p[0] & 15u);
    EXPECT_EQ(GsMem_ReadPixel(image, 1, 0), p[0] >> 4);
    EXPECT_EQ(GsMem_ReadPixel(image, 31, 31), p[511] >> 4);
    Ee_SafePoint();
}

TEST_F(Upload, APaletteVariantSendsOnlyItsPalette)
{
    ZkTexture t = Make(64, 64, 8);
    t.clut = ZkClut_GetAlpha256();
    t.flags |= kZkTexturePaletteVariant;
    const ZkVramDescriptor d{kVram, 0, 0};
    uint32_t bytes = 0;
    ZkTexture_Upload(&t, &d, &bytes);
    EXPECT_EQ(bytes, 1024u);
    EXPECT_EQ(Lo(2), uint64_t((kVram + t.clutOffset) / 256) << 32 | 1ull << 48);
    EXPECT_EQ(Id(8), uint32_t(kZkDmaEnd));
    Ee_SafePoint();
}

// 32-bit 64 x 64 with three levels; from the first level on, then from level 1.
TEST_F(Upload, RegisterImagesDescribeTheLevelsFromTheFirstOneAsked)
{
    ZkTexture t = Make(64, 64, 32, 3);
    t.flags |= kZkTextureTcc | 1u << kZkTextureTfxShift;
    t.ta0 = 0x10;
    t.ta1 = 0x80;
    const uint32_t a = kVram;
    uint64_t out[4];
    ZkVramDescriptor d{a, 0, 2};
    EXPECT_EQ(ZkTexture_GetTex0(&t, &d, out), 1);
    EXPECT_EQ(out[0], uint64_t(a / 256) | 1ull << 14 | 0ull << 20 | 6ull << 26 | 6ull << 30 | 1ull << 34 | 1ull << 35);
    EXPECT_EQ(out[1], uint64_t((a + 16384) / 256) | 1ull << 14 | uint64_t((a + 20480) / 256) << 20 | 1ull << 34);
    EXPECT_EQ(out[2], 0u);
    EXPECT_EQ(out[3], 0x10u | 0x80ull << 32);
    d.firstLevel = 1;
    ZkTexture_GetTex0(&t, &d, out);
    EXPECT_EQ(out[0] & 0x3FFF, (a + 16384) / 256);
    EXPECT_EQ((out[0] >> 26) & 15, 5u);
    EXPECT_EQ((out[0] >> 30) & 15, 5u);
    EXPECT_EQ(out[1], uint64_t((a + 20480) / 256) | 1ull << 14);

    // A palette gives CBP and its CLUT bits; small 4-bit levels keep a
    // buffer of 128 pixels.
    ZkTexture p = Make(16, 16, 4);
    p.clut = ZkClut_GetGrey16();
    d = {a, 0, 0};
    ZkTexture_GetTex0(&p, &d, out);
    EXPECT_EQ((out[0] >> 14) & 0x3F, 2u);
    EXPECT_EQ((out[0] >> 20) & 0x3F, 20u);
    EXPECT_EQ((out[0] >> 37) & 0x3FFF, (a + p.clutOffset) / 256);
    EXPECT_EQ(out[0] >> 51, ZkClut_GetGrey16()->tex0Clut >> 51);

    // What the VRAM cache reserves.
    EXPECT_EQ(ZkTexture_GetVramSize(&p), p.clutOffset + 64);
    ZkTexture e = Make(16, 16, 8);
    EXPECT_EQ(ZkTexture_GetVramSize(&e), e.clutOffset + 1024);
    EXPECT_EQ(ZkTexture_GetVramSize(&t), t.clutOffset);
    t.flags |= kZkTexturePaged;
    t.pixelBytes = 3 * 8192;
    EXPECT_EQ(ZkTexture_GetVramSize(&t), 3u * 8192u);
}

// The reserved size covers every level the upload sends even when the
// record's palette offset is short of them (0 when a writer left it out).
TEST_F(Upload, TheReservedSizeCoversTheLevelsWhateverThePaletteOffsetSays)
{
    struct Case {
        int w, h, bits, levels;
        uint32_t clutOffset, want;
    };
    const Case cases[] = {
        {128, 64, 32, 1, 0, 32768},              // wider than a page, more than a cache chunk
        {256, 256, 32, 1, 0, 262144},
        {64, 64, 16, 2, 0, 8192 + 2048},         // both levels
        {64, 64, 8, 1, 100, 4096},               // an offset inside the pixels
        {64, 64, 8, 1, 8192, 8192 + 1024},       // a palette past the pixels holds
    };
    for (const Case& c : cases) {
        ZkTexture t = Make(c.w, c.h, c.bits, c.levels);
        t.clutOffset = c.clutOffset;
        EXPECT_EQ(ZkTexture_GetVramSize(&t), c.want) << c.w << "x" << c.h << "x" << c.bits;
    }
    // A palette variant sends only its palette.
    ZkTexture v = Make(128, 128, 8);
    v.flags |= kZkTexturePaletteVariant;
    v.clutOffset = 0;
    EXPECT_EQ(ZkTexture_GetVramSize(&v), 1024u);
}

// A 512 x 1024 32-bit image (131,072 quadwords) goes in chunks a GIF tag and
// a REF tag can carry, and arrives whole.
TEST_F(Upload, ImagesAboveWhatATagCarriesAreSplit)
{
    ZkTexture t = Make(512, 1024, 32);
    const ZkVramDescriptor d{0, 0, 0};
    uint32_t bytes = 0;
    ZkTexture_Upload(&t, &d, &bytes);
    EXPECT_EQ(bytes, 2u << 20);
    uint32_t q = 6, total = 0, chunks = 0;
    uint32_t source = t.pixels.Raw();
    for (;;) {
        ASSERT_LT(q + 1, kZkUploadChainQwords);
        const uint32_t n = Nloop(q);
        EXPECT_LE(n, 32767u);
        EXPECT_EQ(Id(q + 1), uint32_t(kZkDmaRef));
        EXPECT_EQ(Qwc(q + 1), n);
        EXPECT_EQ(uint32_t(Lo(q + 1) >> 32), source);
        source += n * 16;
        total += n;
        ++chunks;
        q += 2;
        if (Id(q) != uint32_t(kZkDmaCnt))
            break;
        EXPECT_EQ(Qwc(q), 1u);
        ++q;
    }
    EXPECT_EQ(total, 131072u);
    EXPECT_EQ(chunks, 5u);
    EXPECT_EQ(Id(q), uint32_t(kZkDmaEnd));
    Gs_Flush();
    const GsBuffer image{0, 8, kPsmCt32};
    const uint8_t* p = t.pixels.Get();
    for (uint32_t y : {0u, 511u, 1023u})
        for (uint32_t x : {0u, 511u}) {
            uint32_t want;
            std::memcpy(&want, p + (y * 512 + x) * 4, 4);
            EXPECT_EQ(GsMem_ReadPixel(image, x, y), want) << x << "," << y;
        }
    Ee_SafePoint();
}

// Levels whose bytes end inside a quadword: the last part travels in the
// chain, and nothing past the pixel data is read.
TEST_F(Upload, APartQuadwordAtTheEndTravelsInTheChain)
{
    ZkTexture t = Make(4, 8, 16, 3);   // 64, 16 and 4 bytes
    ASSERT_EQ(t.pixelBytes, 84u);
    t.levelOffset[1] = 8192;
    t.levelOffset[2] = 16384;
    const ZkVramDescriptor d{kVram, 0, 2};
    uint32_t bytes = 0;
    ZkTexture_Upload(&t, &d, &bytes);
    EXPECT_EQ(bytes, 84u);
    // Level 2: CNT 6 at 16, its GIF tag of one quadword at 22, no REF, then
    // CNT 1 with the four bytes and zeros.
    EXPECT_EQ(Lo(20), 1u | 2ull << 32);
    EXPECT_EQ(Nloop(22), 1u);
    EXPECT_EQ(Id(23), uint32_t(kZkDmaCnt));
    EXPECT_EQ(Qwc(23), 1u);
    uint32_t tail;
    std::memcpy(&tail, t.pixels.Get() + 80, 4);
    EXPECT_EQ(Lo(24), uint64_t(tail));
    EXPECT_EQ(Hi(24), 0u);
    EXPECT_EQ(Id(25), uint32_t(kZkDmaEnd));
    Gs_Flush();
    const GsBuffer level2{(kVram + 16384) / 256, 1, kPsmCt16};
    EXPECT_EQ(GsMem_ReadPixel(level2, 0, 0), tail & 0xFFFF);
    EXPECT_EQ(GsMem_ReadPixel(level2, 0, 1), tail >> 16);
    Ee_SafePoint();
}

// The chain never runs past its 145 quadwords: a transfer that finds no room
// is not appended, and the last one takes the rest in one chunk.
TEST_F(Upload, AChainShortOfRoomKeepsItsClosing)
{
    const uint32_t source = Ee_AddrOf(heapMemory);
    uint32_t index = 0;
    for (int i = 0; i < 40; ++i)
        index = ZkTexture_AppendImageTransfer(index, kVram, source, 64, 8, 8, 32, false);
    EXPECT_LE(index, kZkUploadChainQwords - 3);
    EXPECT_GT(up.shortOfRoom, 0u);
    const uint32_t before = up.shortOfRoom;
    const uint32_t at = ZkTexture_AppendImageTransfer(index, kVram, source, 64, 8, 8, 32, true);
    EXPECT_EQ(at, index);
    EXPECT_EQ(up.shortOfRoom, before + 1);

    // 130 free: a 2 MiB image gets as many chunks as fit, then the rest.
    up.shortOfRoom = 0;
    const uint32_t end = ZkTexture_AppendImageTransfer(126, kVram, source, 512, 512, 1024, 32, true);
    EXPECT_LE(end, kZkUploadChainQwords - 3);
    EXPECT_EQ(up.shortOfRoom, 1u);
    uint32_t total = 0;
    for (uint32_t q = 132; q < end; ++q)
        if (Id(q) == uint32_t(kZkDmaRef))
            total += Qwc(q);
    EXPECT_EQ(total, 32767u + 32767u);   // the first two chunks; the rest did not fit a tag
}

// A run-time texture whose level sizes (powers of two) exceed its pixel data
// sends none of it.
TEST_F(Upload, SizesBeyondThePixelDataAreNotSent)
{
    ZkTexture t = Make(100, 100, 32);
    ASSERT_EQ(t.pixelBytes, 40000u);
    const uint32_t refused = up.refused;
    uint32_t bytes = 1;
    ZkTexture_Upload(&t, nullptr, &bytes);
    EXPECT_EQ(bytes, 0u);
    EXPECT_EQ(up.refused, refused + 1);
    EXPECT_EQ(Id(0), uint32_t(kZkDmaEnd));   // only the SIGNAL
    Ee_SafePoint();
}

// Paged textures go one page wide; above 2048 rows level by level.
TEST_F(Upload, PagedTexturesGoPageWide)
{
    ZkTexture t = Make(64, 64, 32);
    t.flags |= kZkTexturePaged;
    t.pagedLevels = 1;
    uint32_t bytes = 0;
    const ZkVramDescriptor d{kVram, 0, 0};
    ZkTexture_Upload(&t, &d, &bytes);
    EXPECT_EQ(bytes, 16384u);
    EXPECT_EQ(Lo(2), uint64_t(kVram / 256) << 32 | 1ull << 48);
    EXPECT_EQ(Lo(4), 64u | 64ull << 32);

    // 256 x 512 and its second level: 2560 rows in all, so level 0 alone
    // (2048 rows), then the rest (512 rows).
    ZkTexture tall = Make(256, 512, 32, 2);
    tall.flags |= kZkTexturePaged;
    tall.pagedLevels = 1;
    ZkTexture_Upload(&tall, &d, &bytes);
    EXPECT_EQ(bytes, tall.pixelBytes);
    EXPECT_EQ(Lo(4), 64u | 2048ull << 32);
    EXPECT_EQ(uint32_t(Lo(7) >> 32), tall.pixels.Raw());
    uint32_t second = 8;
    while (Id(second) == uint32_t(kZkDmaCnt) && Qwc(second) == 1)
        second += 3;
    EXPECT_EQ(Lo(second + 2), uint64_t((kVram + tall.levelOffset[1]) / 256) << 32 | 1ull << 48);
    EXPECT_EQ(Lo(second + 4), 64u | 512ull << 32);
    Ee_SafePoint();
}

// The blurred target: its levels' places, and a packet that fills level 0
// and the next with halved copies of the frame buffer the DMA drew.
TEST_F(Upload, TheRenderTargetIsABlurOfTheDrawnFrame)
{
    ZkTexture* blur = ZkRender_GetBlurTexture();
    const ZkVramDescriptor d{kVram, 0, 3};
    uint64_t out[4];
    ZkTexture_GetTex0(blur, &d, out);
    const uint32_t b0 = kVram / 256, b1 = (kVram + 20 * 16384) / 256, b2 = (kVram + 26 * 16384) / 256,
                   b3 = (kVram + 28 * 16384) / 256;
    EXPECT_EQ(out[0], uint64_t(b0) | 5ull << 14 | 1ull << 20 | 9ull << 26 | 8ull << 30);
    EXPECT_EQ(out[1], uint64_t(b1) | 3ull << 14 | uint64_t(b2) << 20 | 2ull << 34 | uint64_t(b3) << 40 | 1ull << 54);
    EXPECT_EQ(out[2], 0u);

    ZkRender_SetClearColor(96, 64, 32);
    EmptyFrame();
    Vblank();   // drawn into frame buffer B
    uint32_t bytes = 7;
    ASSERT_EQ(ZkTexture_UploadRenderTarget(blur, &d, &bytes), 1);
    EXPECT_EQ(bytes, 0u);
    EXPECT_EQ(Id(0), uint32_t(kZkDmaEnd));
    EXPECT_EQ(Qwc(0), 37u + 75u);
    EXPECT_EQ(Nloop(1), 36u + 75u);
    EXPECT_EQ(Lo(112), 0x0000000100000001ull);
    EXPECT_EQ(Hi(111), uint64_t(kGsDthe));
    EXPECT_EQ(Lo(111), 1u);
    Gs_Flush();
    const struct {
        uint32_t block, width, x, y;
    } levels[] = {{b0, 5, 160, 112}, {b1, 3, 80, 56}, {b2, 2, 40, 28}, {b3, 1, 20, 14}};
    for (const auto& l : levels) {
        const uint32_t px = GsMem_ReadPixel({l.block, l.width, kPsmCt24}, l.x, l.y);
        EXPECT_EQ(px & 0xFFFFFF, 96u | 64u << 8 | 32u << 16) << l.block;
    }
    Ee_SafePoint();
    EXPECT_FALSE(Gs_ReadPrivileged(kGsCsr) & kGsCsrSignal);
}

} // namespace
