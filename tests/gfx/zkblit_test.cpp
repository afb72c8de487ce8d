// Texture blits: the rectangles, the converter of each format pair, the
// alpha key, the blend and the mip chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/gfx/zkblit.h"
#include "Game/gfx/zkclut.h"
#include "Game/gfx/zktexture.h"
#include "gfx/texture_fixture.h"

namespace {

// Each test paints a small source texture, blits it into a zeroed destination and reads single
// pixels back. A pixel that is still 0 is one the blit didn't touch.
class Blit : public TextureFixture {
protected:
    // Everything not set here is zero, so both rectangles start at (0, 0) with sizes of 0. Tests
    // then change only the fields they are about.
    static ZkBlitDesc Desc(ZkTexture* s, ZkTexture* d, int32_t mode)
    {
        ZkBlitDesc b{};
        b.source = s;
        b.dest = d;
        b.mode = mode;
        return b;
    }
};

TEST_F(Blit, RectanglesAreClampedToBothTextures)
{
    ZkTexture src = Make(8, 8, 32), dst = Make(16, 4, 32);
    // The colour encodes the position, red 10x and green 10y, so a copied pixel tells where it
    // came from. The constant blue and alpha keep even (0, 0) different from an untouched pixel.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ZkTexture_SetPixel(&src, x, y, 0, 0, Rgba(uint32_t(10 * x), uint32_t(10 * y), 7, 0x80));
    // Sizes 0: the whole overlap, 8 x 4.
    ZkBlitDesc d = Desc(&src, &dst, kZkBlitCopy);
    ZkTexture_Blit(&d);
    EXPECT_EQ(ZkTexture_GetPixel(&dst, 7, 3, 0, 0), Rgba(70, 30, 7, 0x80));
    // Column 8 lies inside the destination but past the source's 8 columns, so it stays blank.
    EXPECT_EQ(ZkTexture_GetPixel(&dst, 8, 0, 0, 0), 0u);
    // x = -5 starts at 0 with its width of 6 kept.
    ZkTexture dst2 = Make(16, 4, 32);
    d = Desc(&src, &dst2, kZkBlitCopy);
    d.srcX = -5;
    // Source columns 0 to 5 land on destination columns 2 to 7, so column 7 holds red 50. Had the
    // clamp also cut the width by 5, only column 2 would be filled.
    d.srcWidth = 6;
    d.dstX = 2;
    ZkTexture_Blit(&d);
    EXPECT_EQ(ZkTexture_GetPixel(&dst2, 2, 0, 0, 0), Rgba(0, 0, 7, 0x80));
    EXPECT_EQ(ZkTexture_GetPixel(&dst2, 7, 0, 0, 0), Rgba(50, 0, 7, 0x80));
    EXPECT_EQ(ZkTexture_GetPixel(&dst2, 8, 0, 0, 0), 0u);
    // Mode 0 does nothing.
    ZkTexture dst3 = Make(16, 4, 32);
    d = Desc(&src, &dst3, kZkBlitNothing);
    ZkTexture_Blit(&d);
    EXPECT_EQ(ZkTexture_GetPixel(&dst3, 0, 0, 0, 0), 0u);
}

TEST_F(Blit, TheAlphaKeyAndTheBlendTakeTheDoubledSourceAlpha)
{
    ZkTexture src = Make(4, 1, 32);
    // Doubling turns these into 0, 127, 253 and 255: twice the value less one, with 0 staying 0.
    const uint32_t alphas[4] = {0, 0x40, 0x7F, 0x80};
    for (int x = 0; x < 4; ++x)
        ZkTexture_SetPixel(&src, x, 0, 0, 0, Rgba(200, 100, 50, alphas[x]));
    struct Case {
        // A pixel is copied only when its doubled alpha is greater than the key. Key 0 therefore
        // still drops alpha 0, and 510 drops everything because the doubled alpha ends at 255.
        int32_t key;
        bool copied[4];
    };
    const Case cases[] = {
        {254, {false, false, false, true}},   // only 255 passes
        {0, {false, true, true, true}},
        {200, {false, false, true, true}},    // 0x7F doubles to 253
        {510, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        ZkTexture dst = Make(4, 1, 32);
        ZkBlitDesc d = Desc(&src, &dst, kZkBlitAlphaKey);
        d.alphaKey = c.key;
        ZkTexture_Blit(&d);
        // Every source colour is nonzero, so a nonzero destination pixel means that it was copied.
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(ZkTexture_GetPixel(&dst, x, 0, 0, 0) != 0, c.copied[x]) << "key " << c.key << " x " << x;
    }
    ZkTexture dst = Make(4, 1, 32);
    for (int x = 0; x < 4; ++x)
        ZkTexture_SetPixel(&dst, x, 0, 0, 0, Rgba(0, 255, 100, 0x20));
    ZkBlitDesc d = Desc(&src, &dst, kZkBlitAlphaBlend);
    ZkTexture_Blit(&d);
    // The destination's own alpha of 0x20 survives in each of the pixels checked here, even where
    // the source is opaque. The blend changes the colour only.
    EXPECT_EQ(ZkTexture_GetPixel(&dst, 0, 0, 0, 0), Rgba(0, 255, 100, 0x20)) << "alpha 0 leaves it";
    EXPECT_EQ(ZkTexture_GetPixel(&dst, 3, 0, 0, 0), Rgba(200, 100, 50, 0x20)) << "opaque replaces the colour";
    // 0x40 doubles to 127: (127 s + 128 d) / 255.
    EXPECT_EQ(ZkTexture_GetPixel(&dst, 1, 0, 0, 0),
              Rgba((127 * 200) / 255, (127 * 100 + 128 * 255) / 255, (127 * 50 + 128 * 100) / 255, 0x20));
}

TEST_F(Blit, EachFormatPairGoesThroughItsConverter)
{
    ZkClut grey32, grey16;
    ZkClut_InitGreyAlphaRamp(&grey32, 256, kZkClutFormat32Csm1);
    ZkClut_InitGreyRamp(&grey16, 256, kZkClutFormat16Csm2);
    ZkTexture src = Make(4, 1, 8);
    // The indices are 10, 70, 130 and 190, which are the numbers the checks below look up.
    for (int x = 0; x < 4; ++x)
        ZkTexture_SetIndex(&src, x, 0, 0, 0, uint32_t(60 * x + 10));

    // 8 to 32 through the CSM1 palette.
    src.clut = &grey32;
    ZkTexture d32 = Make(4, 1, 32);
    ZkBlitDesc d = Desc(&src, &d32, kZkBlitCopy);
    ZkTexture_Blit(&d);
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(ZkTexture_GetPixel(&d32, x, 0, 0, 0), ZkClut_GetColor(&grey32, uint32_t(60 * x + 10))) << x;
    // 8 to 16 through the same palette, converted.
    ZkTexture d16 = Make(4, 1, 16);
    d = Desc(&src, &d16, kZkBlitCopy);
    ZkTexture_Blit(&d);
    uint16_t v;
    // Compares the stored 16 bits directly, so that no widening back to 32 bits can hide a
    // difference.
    std::memcpy(&v, ZkTexture_GetPixelAddress(&d16, 2, 0, 0), 2);
    EXPECT_EQ(v, ZkClut_ColorTo16(ZkClut_GetColor(&grey32, 130)));
    // 8 to 16 from a 16-bit CSM2 palette: its entry as it is.
    src.clut = &grey16;
    ZkTexture e16 = Make(4, 1, 16);
    d = Desc(&src, &e16, kZkBlitCopy);
    ZkTexture_Blit(&d);
    std::memcpy(&v, ZkTexture_GetPixelAddress(&e16, 3, 0, 0), 2);
    uint16_t want;
    // Reads entry 190 straight from the palette's memory at two bytes an entry, which relies on
    // this palette lying in plain index order.
    std::memcpy(&want, grey16.entries.Get() + 2 * 190, 2);
    EXPECT_EQ(v, want);
    // 8 to 8 through the index map.
    uint8_t map[256];
    for (int i = 0; i < 256; ++i)
        map[i] = uint8_t(255 - i);
    ZkTexture d8 = Make(4, 1, 8);
    d = Desc(&src, &d8, kZkBlitCopy);
    d.indexMap = map;
    ZkTexture_Blit(&d);
    // Pixel 1 holds index 70, which the reversed map turns into 185.
    EXPECT_EQ(ZkTexture_GetIndex(&d8, 1, 0, 0, 0), 255u - 70u);
    // 16 to 32 has no converter: pixel by pixel, whatever the mode.
    ZkTexture s16 = Make(2, 1, 16);
    ZkTexture_SetPixel(&s16, 0, 0, 0, 0, Rgba(248, 0, 0, 0x80));
    ZkTexture t32 = Make(2, 1, 32);
    // Between two 32-bit textures this mode copies nothing, as the first test shows. Here the
    // pixel must arrive all the same, since this pair doesn't look at the mode.
    d = Desc(&s16, &t32, kZkBlitNothing);
    d.srcWidth = d.srcHeight = d.dstWidth = d.dstHeight = 2;
    ZkTexture_Blit(&d);
    EXPECT_EQ(ZkTexture_GetPixel(&t32, 0, 0, 0, 0), ZkTexture_GetPixel(&s16, 0, 0, 0, 0));
}

TEST_F(Blit, EveryLevelOfTheMipChainIsCopiedAtHalfTheCoordinates)
{
    // The level counts differ on purpose, to show that the copy stops at the shorter chain. Only
    // level 1 of the source is painted, so colour in the destination's level 1 can't have come
    // from level 0.
    ZkTexture src = Make(8, 8, 32, 2), dst = Make(8, 8, 32, 3);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            ZkTexture_SetPixel(&src, x, y, 0, 1, Rgba(1, 2, 3, 0x80));
    ZkBlitDesc d = Desc(&src, &dst, kZkBlitCopy);
    d.srcX = 2;
    d.dstX = 4;
    d.srcWidth = d.dstWidth = 4;
    d.srcHeight = d.dstHeight = 4;
    ZkTexture_Blit(&d);
    // Level 1: from (1, 0), 2 x 2 to (2, 0).
    EXPECT_EQ(ZkTexture_GetPixel(&dst, 2, 0, 0, 1), Rgba(1, 2, 3, 0x80));
    EXPECT_EQ(ZkTexture_GetPixel(&dst, 3, 1, 0, 1), Rgba(1, 2, 3, 0x80));
    // The neighbours left of and below the 2 x 2 rectangle stay blank, which shows that the sizes
    // are halved along with the positions.
    EXPECT_EQ(ZkTexture_GetPixel(&dst, 1, 0, 0, 1), 0u);
    EXPECT_EQ(ZkTexture_GetPixel(&dst, 2, 2, 0, 1), 0u);
    // At level 2 the destination's x of 4 would have become 1, so this is the pixel a third copy
    // would have reached.
    EXPECT_EQ(ZkTexture_GetPixel(&dst, 1, 0, 0, 2), 0u) << "the source has two levels only";
}

} // namespace
