// The players' facial clips: their lengths, the table read for an id past
// it, and a submitted player's clip running on into the next and looping.
#include <gtest/gtest.h>

#include "Game/anim/Model.h"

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

} // namespace
