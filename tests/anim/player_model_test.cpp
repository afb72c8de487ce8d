// The player models: the facial clips (their lengths, the table read for an
// id past it, a submitted player's clip running into the next and looping)
// and the half-size view of a uniform or face texture.
#include <gtest/gtest.h>

#include "Game/anim/Model.h"
#include "Game/gfx/zktexture.h"

namespace {

TEST(FaceClips, LengthsComeFromTheClipTableAndNothingPastIt)
{
    EXPECT_FLOAT_EQ(Model_GetEmotionClipLength(0), 5.0f);
    EXPECT_FLOAT_EQ(Model_GetEmotionClipLength(1), 7.0f);
    EXPECT_FLOAT_EQ(Model_GetEmotionClipLength(9), 4.983333f);
    EXPECT_FLOAT_EQ(Model_GetEmotionClipLength(20), 6.983333f);
    EXPECT_EQ(Model_GetEmotionClipLength(21), 0.0f);
    EXPECT_EQ(Model_GetEmotionClipLength(-1), 0.0f);
    // Each clip starts after the one before it ends (clip 1 on the first frame).
    for (int i = 2; i < kModelFaceClips; ++i)
        EXPECT_GE(g_ModelFaceClips[i].start + 1e-4f, g_ModelFaceClips[i - 1].start + g_ModelFaceClips[i - 1].length)
            << i;
}

TEST(FaceClips, AnIdPastTheTableReadsItsLastEntry)
{
    EXPECT_EQ(&Model_GetFaceClip(20), &g_ModelFaceClips[20]);
    EXPECT_EQ(&Model_GetFaceClip(21), &g_ModelFaceClips[20]);
    EXPECT_EQ(&Model_GetFaceClip(1000), &g_ModelFaceClips[20]);
    EXPECT_EQ(&Model_GetFaceClip(-5), &g_ModelFaceClips[0]);
}

TEST(FaceClips, ASubmittedClipRunsIntoTheNextAndLoopsFromTwentyToOne)
{
    int32_t clip = 3;
    float time = 0.0f;
    Model_AdvanceFaceClip(&clip, &time, 1.0f);
    EXPECT_EQ(clip, 3);
    EXPECT_FLOAT_EQ(time, 1.0f + 1.0f / 60.0f);
    Model_AdvanceFaceClip(&clip, &time, 7.0f);
    EXPECT_EQ(clip, 4);
    EXPECT_NEAR(time, 1.0f / 60.0f, 1e-5f);
    clip = 20;
    Model_AdvanceFaceClip(&clip, &time, 6.99f);
    EXPECT_EQ(clip, 1);
    EXPECT_NEAR(time, 6.99f + 1.0f / 60.0f - 6.983333f, 1e-5f);
}

// A 64 x 32 8-bit texture of four levels laid out one after the other, its
// palette after them.
ZkTexture FourLevels(uint8_t* pixels)
{
    ZkTexture t{};
    t.width = 64;
    t.height = 32;
    t.log2Width = 6;
    t.log2Height = 5;
    t.levels = 4;
    t.pagedLevels = 4;
    t.bitsPerPixel = 8;
    t.vramSlot = 5;
    t.pixels = pixels;
    t.levelOffset[0] = 0;
    t.levelOffset[1] = 2048;
    t.levelOffset[2] = 2560;
    t.levelOffset[3] = 2688;
    t.clutOffset = 2720;
    t.pixelBytes = 2720 + 1024;
    return t;
}

TEST(HalfSizeTextures, TheTopLevelIsSkippedAndThePixelsShared)
{
    static uint8_t pixels[4096];
    const ZkTexture src = FourLevels(pixels);
    ZkTexture half;
    Model_MakeHalfSizeTexture(&src, &half);
    EXPECT_EQ(half.width, 32);
    EXPECT_EQ(half.height, 16);
    EXPECT_EQ(half.log2Width, 5);
    EXPECT_EQ(half.log2Height, 4);
    EXPECT_EQ(half.levels, 3);
    EXPECT_EQ(half.pagedLevels, 3);
    EXPECT_EQ(half.vramSlot, 0);
    EXPECT_EQ(half.pixels.Get(), pixels + 2048);
    EXPECT_EQ(half.pixelBytes, src.pixelBytes - 2048);
    EXPECT_EQ(half.levelOffset[0], 0u);
    EXPECT_EQ(half.levelOffset[1], 512u);
    EXPECT_EQ(half.levelOffset[2], 640u);
    EXPECT_EQ(half.clutOffset, 672u);
}

TEST(HalfSizeTextures, AnUnpagedOrDamagedRecordIsCopiedAsItIs)
{
    static uint8_t pixels[4096];
    ZkTexture src = FourLevels(pixels);
    src.pagedLevels = 0;
    ZkTexture half;
    Model_MakeHalfSizeTexture(&src, &half);
    EXPECT_EQ(half.width, 64);
    EXPECT_EQ(half.pixels.Get(), pixels);
    // Levels that claim more bytes than the record has.
    src = FourLevels(pixels);
    src.pixelBytes = 1000;
    Model_MakeHalfSizeTexture(&src, &half);
    EXPECT_EQ(half.width, 64);
    EXPECT_EQ(half.pixelBytes, 1000u);
    src = FourLevels(pixels);
    src.levels = 1;
    Model_MakeHalfSizeTexture(&src, &half);
    EXPECT_EQ(half.levels, 1);
}

} // namespace
