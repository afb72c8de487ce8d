#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zktexture.h"
#include "lib/texture_writer.h"
#include "gfx/texture_fixture.h"

namespace {

class Texture : public TextureFixture {};

TEST_F(Texture, RecordsAndTheirSizes)
{
    const struct {
        uint32_t size;
        uint8_t log2;
    } sizes[] = {{1, 1}, {2, 1}, {3, 2}, {8, 3}, {640, 10}};
    for (const auto& s : sizes)
        EXPECT_EQ(ZkTexture_Log2Size(s.size), s.log2) << s.size;
    const int bits[] = {4, 8, 16, 24, 32, 7};
    const uint32_t psm[] = {20, 19, 2, 1, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ZkTexture_PsmFromBits(bits[i]), psm[i]);

    ZkTexture rt;
    ZkTexture_InitRenderTarget(&rt, 320, 224, 4);
    EXPECT_STREQ(rt.name.Get(), "BluredFrameBuffer");
    EXPECT_EQ(rt.flags, 0x0684);
    EXPECT_EQ(rt.bitsPerPixel, 32);
    // Pages 5 x 4, then 3 x 2, 2 x 1 and 1 x 1, 16 KiB each.
    EXPECT_EQ(rt.pixelBytes, (20u + 6u + 2u + 1u) * 16384u);
    EXPECT_EQ(rt.buildTex0.Get(), &ZkTexture_BuildRenderTargetTex0);

    ZkTexture e;
    ZkTexture_InitEmpty(&e, 640, 448, 24, 1);
    EXPECT_EQ(e.log2Width, 10);
    EXPECT_EQ(e.log2Height, 9);
    EXPECT_EQ(e.buildTex0.Get(), &ZkTexture_BuildTex0);
    EXPECT_EQ(e.upload.Get(), &ZkTexture_Upload);
    EXPECT_EQ(e.pixels.Get(), nullptr);
}

TEST_F(Texture, PixelsReadAndWriteInEveryFormat)
{
    ZkTexture t32 = Make(4, 4, 32), t24 = Make(4, 4, 24), t16 = Make(4, 4, 16);
    EXPECT_EQ(ZkTexture_SetPixel(&t32, 1, 2, 0, 0, 0x40102030u), 1);
    EXPECT_EQ(ZkTexture_GetPixel(&t32, 1, 2, 0, 0), 0x40102030u);
    EXPECT_EQ(ZkTexture_GetPixelAddress(&t32, 1, 2, 0), t32.pixels.Get() + (2 * 4 + 1) * 4);

    // 24 bits: three bytes red, green, blue, read as opaque.
    ZkTexture_SetPixel(&t24, 3, 1, 0, 0, Rgba(1, 2, 3, 0));
    const uint8_t* p = ZkTexture_GetPixelAddress(&t24, 3, 1, 0);
    ASSERT_EQ(p, t24.pixels.Get() + (4 + 3) * 3);
    EXPECT_EQ(p[0] | p[1] << 8 | p[2] << 16, 0x030201);
    EXPECT_EQ(ZkTexture_GetPixel(&t24, 3, 1, 0, 0), Rgba(1, 2, 3, 0x80));

    // 16 bits: 0x801F reads as opaque red; alpha 64 clears the bit, 65 sets it.
    const uint16_t red = 0x801F;
    std::memcpy(t16.pixels.Get(), &red, 2);
    EXPECT_EQ(ZkTexture_GetPixel(&t16, 0, 0, 0, 0), 0x800000FFu);
    ZkTexture_SetPixel(&t16, 1, 0, 0, 0, Rgba(255, 255, 255, 64));
    EXPECT_EQ(ZkTexture_GetPixel(&t16, 1, 0, 0, 0) >> 24, 0u);
    ZkTexture_SetPixel(&t16, 1, 0, 0, 0, Rgba(255, 255, 255, 65));
    EXPECT_EQ(ZkTexture_GetPixel(&t16, 1, 0, 0, 0) >> 24, 0x80u);

    // 4 and 8 bits go through the palette: a default kind stores the grey level.
    ZkTexture t8 = Make(4, 4, 8), t4 = Make(4, 4, 4);
    t8.flags |= 1;
    t8.clut = ZkClut_GetGrey256();
    t4.flags |= 1;
    t4.clut = ZkClut_GetGrey16();
    ZkTexture_SetPixel(&t8, 2, 2, 0, 0, Rgba(30, 60, 90, 0x80));
    EXPECT_EQ(ZkTexture_GetIndex(&t8, 2, 2, 0, 0), 60u);
    EXPECT_EQ(ZkTexture_GetPixel(&t8, 2, 2, 0, 0), Rgba(60, 60, 60, 0x80));
    ZkTexture_SetPixel(&t4, 1, 0, 0, 0, Rgba(255, 255, 255, 0x80));   // the odd pixel: high nibble
    ZkTexture_SetPixel(&t4, 0, 0, 0, 0, Rgba(34, 34, 34, 0x80));
    EXPECT_EQ(t4.pixels.Get()[0], 0xF2);
    EXPECT_EQ(ZkTexture_GetPixel(&t4, 1, 0, 0, 0), Rgba(255, 255, 255, 0x80));
    // Kind 0: the nearest entry of the bound palette.
    t8.flags &= uint16_t(~3u);
    t8.clut = ZkClut_GetAlpha256();
    ZkTexture_SetPixel(&t8, 0, 0, 0, 0, Rgba(255, 255, 255, 0x80));
    EXPECT_EQ(ZkTexture_GetIndex(&t8, 0, 0, 0, 0), 255u);
    EXPECT_EQ(ZkTexture_SetIndex(&t4, 3, 3, 0, 0, 9), 1);
    EXPECT_EQ(ZkTexture_GetIndex(&t4, 3, 3, 0, 0), 9u);
    EXPECT_EQ(ZkTexture_SetIndex(&t32, 0, 0, 0, 0, 9), 0);

    // No palette, no colour; outside the texture, no address at any level.
    t8.clut = nullptr;
    EXPECT_EQ(ZkTexture_GetPixel(&t8, 0, 0, 0, 0), kZkNoColor);
    ZkTexture mip = Make(8, 8, 32, 3);
    for (int level = 0; level < 4; ++level) {
        EXPECT_EQ(ZkTexture_GetPixelAddress(&mip, 8, 0, level), nullptr);
        EXPECT_EQ(ZkTexture_GetPixelAddress(&mip, 0, 8, level), nullptr);
    }
    EXPECT_EQ(ZkTexture_GetPixel(&mip, -1, 0, 0, 0), kZkNoColor);
    EXPECT_EQ(ZkTexture_SetPixel(&mip, 8, 0, 0, 0, 0), 0);
    // Levels follow one another; a level past the last is the last.
    EXPECT_EQ(ZkTexture_GetPixelAddress(&mip, 1, 1, 1), mip.pixels.Get() + 256 + (4 + 1) * 4);
    EXPECT_EQ(ZkTexture_GetPixelAddress(&mip, 0, 0, 9), mip.pixels.Get() + 256 + 64);
    ZkTexture odd = Make(4, 4, 32);
    odd.bitsPerPixel = 12;
    EXPECT_EQ(ZkTexture_GetPixelAddress(&odd, 0, 0, 0), nullptr);
    EXPECT_EQ(ZkTexture_SetPixel(&odd, 0, 0, 0, 0, 0), 0);
}

TEST_F(Texture, AddressesStayInsideThePixelData)
{
    // A record whose sizes claim more than its buffer gives no address there.
    ZkTexture t = Make(4, 4, 32);
    t.height = 8;
    EXPECT_NE(ZkTexture_GetPixelAddress(&t, 3, 3, 0), nullptr);
    EXPECT_EQ(ZkTexture_GetPixelAddress(&t, 0, 4, 0), nullptr);
    t.pixels = nullptr;
    EXPECT_EQ(ZkTexture_GetPixelAddress(&t, 0, 0, 0), nullptr);
}

TEST_F(Texture, PagedAddressing)
{
    // 16 bits: 64 x 64 pages of 8 KiB, rows of 128 bytes.
    ZkTexture t;
    ZkTexture_InitEmpty(&t, 128, 128, 16, 1);
    t.flags |= kZkTexturePaged;
    t.pixelBytes = 4 * 8192;
    ZkTexture_AllocPixels(&t);
    const uint8_t* base = t.pixels.Get();
    EXPECT_EQ(ZkTexture_GetPixelAddress(&t, 1, 1, 0), base + 128 + 2);
    EXPECT_EQ(ZkTexture_GetPixelAddress(&t, 64, 0, 0), base + 8192);
    EXPECT_EQ(ZkTexture_GetPixelAddress(&t, 0, 64, 0), base + 2 * 8192);
    EXPECT_EQ(ZkTexture_GetPixelAddress(&t, 65, 65, 0), base + 3 * 8192 + 128 + 2);

    // The tail of a square texture: level 0 paged, the later levels side by
    // side in an image one page (64 pixels, 256 bytes a row at 32 bits) wide.
    ZkTexture s;
    ZkTexture_InitEmpty(&s, 32, 32, 32, 3);
    s.flags |= kZkTexturePaged;
    s.pagedLevels = 1;
    s.pixelBytes = 4 * 8192;
    ZkTexture_AllocPixels(&s);
    const uint8_t* sb = s.pixels.Get();
    EXPECT_EQ(ZkTexture_GetPixelAddress(&s, 0, 0, 1), sb + 4096);          // level 1 at the tail's origin
    EXPECT_EQ(ZkTexture_GetPixelAddress(&s, 1, 1, 2), sb + 4096 + 256 + (16 + 1) * 4);
    // Twice as high: the next level sits below.
    s.height = 64;
    EXPECT_EQ(ZkTexture_GetPixelAddress(&s, 0, 0, 2), sb + 32 * 64 * 4 + 32 * 256);
    // Any other shape has no tail.
    s.height = 48;
    EXPECT_EQ(ZkTexture_GetPixelAddress(&s, 0, 0, 2), nullptr);
}

TEST_F(Texture, FillsWriteEveryPixel)
{
    struct Case {
        int bits;
        uint32_t color;
        uint8_t firstBytes[4];
    } cases[] = {
        {32, 0x80112233u, {0x33, 0x22, 0x11, 0x80}},
        {24, Rgba(1, 2, 3, 0), {1, 2, 3, 1}},
        {16, 0x800000FFu, {0x1F, 0x80, 0x1F, 0x80}},
    };
    for (const Case& c : cases) {
        ZkTexture t = Make(4, 2, c.bits);
        EXPECT_EQ(ZkTexture_Fill(&t, c.color), 1);
        EXPECT_EQ(std::memcmp(t.pixels.Get(), c.firstBytes, 4), 0) << c.bits;
        EXPECT_EQ(ZkTexture_GetPixel(&t, 3, 1, 0, 0), ZkTexture_GetPixel(&t, 0, 0, 0, 0)) << c.bits;
    }
    ZkTexture t4 = Make(4, 2, 4);
    t4.flags |= 1;
    t4.clut = ZkClut_GetGrey16();
    ZkTexture_Fill(&t4, Rgba(255, 255, 255, 0x80));
    EXPECT_EQ(t4.pixels.Get()[0], 0xFF);
    EXPECT_EQ(ZkTexture_FillIndex(&t4, 3), 1);
    EXPECT_EQ(t4.pixels.Get()[3], 0x33);
    ZkTexture t32 = Make(2, 2, 32);
    EXPECT_EQ(ZkTexture_FillIndex(&t32, 3), 0);
    t32.pixels = nullptr;
    EXPECT_EQ(ZkTexture_Fill(&t32, 0), 0);   // nothing to fill
}

TEST_F(Texture, BilinearAndTrilinearSampling)
{
    ZkTexture t = Make(4, 1, 32, 2);
    const uint32_t row[4] = {Rgba(0, 0, 0, 0x80), Rgba(100, 0, 0, 0x80), Rgba(200, 0, 0, 0x80),
                             Rgba(40, 0, 0, 0x80)};
    for (int x = 0; x < 4; ++x)
        ZkTexture_SetPixel(&t, x, 0, 0, 0, row[x]);
    // Texel centres give the texel.
    EXPECT_EQ(ZkTexture_SampleBilinear(&t, 0, 0, 0, 0.375f, 0.5f), row[1]);
    // Half way between two centres: the mean.
    EXPECT_EQ(ZkTexture_SampleBilinear(&t, 0, 0, 0, 0.25f, 0.5f) & 0xFF, 50u);
    // u = 0: the first column without wrap, the first and last blended with it.
    EXPECT_EQ(ZkTexture_SampleBilinear(&t, 0, 0, 0, 0.0f, 0.5f), row[0]);
    EXPECT_EQ(ZkTexture_SampleBilinear(&t, 0, 1, 0, 0.0f, 0.5f) & 0xFF, 20u);
    // Coordinates far out of range and undefined ones stay on the texture.
    EXPECT_EQ(ZkTexture_SampleBilinear(&t, 0, 0, 0, 1e30f, 0.5f), row[3]);
    EXPECT_EQ(ZkTexture_SampleBilinear(&t, 0, 1, 1, -1e30f, 0.5f) >> 24, 0x80u);
    (void)ZkTexture_SampleBilinear(&t, 0, 0, 0, __builtin_nanf(""), 0.5f);

    // Level 1 is 2 x 1: fill it with 200 red.
    ZkTexture_SetPixel(&t, 0, 0, 0, 1, Rgba(200, 0, 0, 0x80));
    ZkTexture_SetPixel(&t, 1, 0, 0, 1, Rgba(200, 0, 0, 0x80));
    const float u = 0.375f;
    EXPECT_EQ(ZkTexture_SampleTrilinear(&t, 0, 0, 0, u, 0.5f, 0, 0.0f), row[1]);
    EXPECT_EQ(ZkTexture_SampleTrilinear(&t, 0, 0, 0, u, 0.5f, 0, 0.5f) & 0xFF, 150u);
    EXPECT_EQ(ZkTexture_SampleTrilinear(&t, 0, 0, 0, u, 0.5f, 0, 7.0f) & 0xFF, 200u);   // clamped to level 1
    EXPECT_EQ(ZkTexture_SampleTrilinear(&t, 0, 0, 0, u, 0.5f, 0, -3.0f), row[1]);
}

TEST_F(Texture, MakingALoadedRecordUsable)
{
    static ZkClut palettes[3];
    const char* names[3] = {"skin", "hair", "skin"};
    for (int i = 0; i < 3; ++i) {
        ZkClut_InitGreyRamp(&palettes[i], 256, kZkClutFormat32Csm1);
        palettes[i].name = names[i];
    }
    struct Case {
        uint16_t flags;
        uint8_t bits, ta0, ta1;
        const char* clutName;
        int result;
        ZkClut* clut;
        uint8_t wantTa1;
        bool tcc;
    } cases[] = {
        {0, 32, 0, 0, nullptr, 1, nullptr, 0x80, true},          // TEXA defaults and TCC
        {0, 32, 0, 0x40, nullptr, 1, nullptr, 0x40, false},      // kept
        {2, 4, 1, 1, nullptr, 1, ZkClut_GetAlpha16(), 1, false},
        {2, 8, 1, 1, nullptr, 1, ZkClut_GetAlpha256(), 1, false},
        {3, 8, 1, 1, nullptr, 1, ZkClut_GetGreyAlpha256(), 1, false},
        {1, 4, 1, 1, nullptr, 1, ZkClut_GetGrey16(), 1, false},
        {0, 8, 1, 1, "skin", 1, &palettes[2], 1, false},         // the last of that name
        {0, 8, 1, 1, "eyes", 0, nullptr, 1, false},              // none: not usable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.flags << "/" << int(c.bits));
        alignas(16) uint8_t block[160] = {};
        auto* t = reinterpret_cast<ZkTexture*>(block);
        t->flags = c.flags;
        t->bitsPerPixel = c.bits;
        t->ta0 = c.ta0;
        t->ta1 = c.ta1;
        t->vramSlot = 9;
        std::memcpy(block + 96, "tex", 4);
        t->name = Ptr32<const char>::FromRaw(96 + 1);
        if (c.clutName) {
            std::memcpy(block + 112, c.clutName, std::strlen(c.clutName) + 1);
            t->clutName = Ptr32<const char>::FromRaw(112 - 4 + 1);
        }
        EXPECT_EQ(ZkTexture_CreateFromChunk(t, nullptr, palettes, 3), c.result);
        EXPECT_STREQ(t->name.Get(), "tex");
        EXPECT_EQ(t->vramSlot, 0);
        EXPECT_EQ(t->clut.Get(), c.clut);
        EXPECT_EQ(t->ta1, c.wantTa1);
        EXPECT_EQ((t->flags & kZkTextureTcc) != 0, c.tcc);
        EXPECT_EQ((t->flags & kZkTextureLoaded) != 0, c.result == 1);
        ZkTexture_Release(t);
        EXPECT_EQ(t->name.Raw(), 97u);
        EXPECT_EQ(t->clut.Get(), nullptr);
        EXPECT_EQ(t->flags & kZkTextureLoaded, 0);
    }
}

TEST_F(Texture, PixelBuffersAreOwnedOnlyWhenAllocated)
{
    const uint32_t before = ZkHeap_GetFreeBytes(ZkLib_GetMainHeap());
    ZkTexture t;
    ZkTexture_InitEmpty(&t, 16, 16, 8, 1);
    t.pixelBytes = 200;
    ASSERT_TRUE(ZkTexture_AllocPixels(&t));
    EXPECT_EQ(t.flags & kZkTextureOwnsPixels, kZkTextureOwnsPixels);
    EXPECT_EQ(ZkTexture_GetPixelBytes(&t), 200u);
    EXPECT_LT(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), before);
    static uint8_t mine[256];
    EXPECT_EQ(ZkTexture_SetPixelBuffer(&t, mine), 1);   // the owned buffer goes back first
    EXPECT_EQ(ZkHeap_GetFreeBytes(ZkLib_GetMainHeap()), before);
    EXPECT_EQ(t.flags & kZkTextureOwnsPixels, 0);
    ZkTexture_FreePixels(&t);                            // not owned: only let go
    EXPECT_EQ(t.pixels.Get(), nullptr);
    t.pixelBytes = 2u << 20;                             // more than the heap holds
    EXPECT_FALSE(ZkTexture_AllocPixels(&t));
    EXPECT_EQ(t.pixels.Get(), nullptr);
}

} // namespace
