// The player models: the facial clips (their lengths, the table read for an
// id past it, a submitted player's clip running into the next and looping)
// and the half-size view of a uniform or face texture.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "Game/anim/Model.h"
#include "Game/anim/PlayerSkeleton.h"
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

// Posing: whichever vector unit the processor has, the skeleton is the one
// the 128-bit products build, to the bit.
struct PoseInputs {
    ZkMatrix root;
    ZkMatrix rotations[kPlayerJointCount];
};

// Values from a small generator: ordinary numbers, or (when odd is set) now
// and then a signed zero, an infinity, a NaN, a subnormal or a huge number.
PoseInputs MakePoseInputs(uint32_t seed, bool odd)
{
    static const float kOdd[] = {0.0f, -0.0f, std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                                 1e-40f, -3e38f};
    uint32_t x = seed * 2654435761u + 1u;
    auto next = [&x]() {
        x = x * 1664525u + 1013904223u;
        return x;
    };
    auto value = [&]() {
        const uint32_t r = next();
        if (odd && r % 5 == 0)
            return kOdd[(r >> 8) % (sizeof kOdd / sizeof kOdd[0])];
        return (float(r >> 8) / float(1u << 24) - 0.5f) * 4.0f;
    };
    PoseInputs in;
    for (float& v : in.root.m)
        v = value() * 100.0f;
    for (ZkMatrix& r : in.rotations)
        for (float& v : r.m)
            v = value();
    return in;
}

// The same bits, but for which NaN a sum of two NaNs gives: that follows the
// order the compiler puts an addition's operands in, on any unit.
bool SameMatrix(const ZkMatrix& a, const ZkMatrix& b)
{
    for (int k = 0; k < 16; ++k)
        if (std::memcmp(&a.m[k], &b.m[k], sizeof(float)) != 0 && !(std::isnan(a.m[k]) && std::isnan(b.m[k])))
            return false;
    return true;
}

TEST(Posing, EveryUnitGivesTheNarrowProductsToTheBit)
{
    const struct {
        uint32_t seed;
        bool odd;
    } cases[] = {{1, false}, {2, false}, {3, true}, {4, true}, {5, true}, {6, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seed);
        const PoseInputs in = MakePoseInputs(c.seed, c.odd);
        ZkMatrix want[kPlayerJointCount], got[kPlayerJointCount], inPlace[kPlayerJointCount];
        Model_SetPlayerPoseNarrow(&in.root, in.rotations, want);
        Model_SetPlayerPoseFrom(&in.root, in.rotations, got);
        std::memcpy(inPlace, in.rotations, sizeof inPlace);
        Model_SetPlayerPose(&in.root, inPlace);
        for (int j = 0; j < kPlayerJointCount; ++j) {
            EXPECT_TRUE(SameMatrix(want[j], got[j])) << "joint " << j;
            EXPECT_TRUE(SameMatrix(want[j], inPlace[j])) << "joint " << j;
        }
    }
}

// A pose of some joints only (with those they hang from) gives each the bits
// of the whole pose and leaves the others alone.
TEST(Posing, APoseOfSomeJointsGivesThemTheWholePosesBits)
{
    const PoseInputs in = MakePoseInputs(7, true);
    ZkMatrix want[kPlayerJointCount];
    Model_SetPlayerPoseNarrow(&in.root, in.rotations, want);
    const uint32_t masks[] = {1u << 0, (1u << 0) | (1u << 9) | (1u << 10), 0x1FFu, 0x1FFFFE01u, (1u << 29) - 1};
    for (uint32_t mask : masks) {
        SCOPED_TRACE(mask);
        ZkMatrix got[kPlayerJointCount];
        std::memset(got, 0x7F, sizeof got);
        const ZkMatrix untouched = got[0];
        // First the lower part of the mask, then the rest, as readers build it.
        const uint32_t first = mask & 0x3FFu;
        Model_SetPlayerPoseJoints(&in.root, in.rotations, got, first);
        Model_SetPlayerPoseJoints(&in.root, in.rotations, got, mask & ~first);
        for (int j = 0; j < kPlayerJointCount; ++j) {
            if (mask & (1u << j))
                EXPECT_TRUE(SameMatrix(want[j], got[j])) << "joint " << j;
            else
                EXPECT_EQ(0, std::memcmp(&got[j], &untouched, sizeof untouched)) << "joint " << j;
        }
    }
}

TEST(Posing, UnturnedJointsStandAtTheirBoneOffsetsFromTheRoot)
{
    ZkMatrix root = {};
    for (int k = 0; k < 4; ++k)
        root.m[5 * k] = 1.0f;
    root.m[12] = 100.0f;
    root.m[14] = -50.0f;
    ZkMatrix joints[kPlayerJointCount];
    for (ZkMatrix& j : joints)
        j = root;
    for (ZkMatrix& j : joints)
        for (int k = 12; k < 15; ++k)
            j.m[k] = 0.0f;
    Model_SetPlayerPose(&root, joints);
    for (int j = 0; j < kPlayerJointCount; ++j) {
        float at[3] = {root.m[12], root.m[13], root.m[14]};
        for (int n = j;; n = g_PlayerSkeletonParents[n]) {
            for (int k = 0; k < 3; ++k)
                at[k] += g_PlayerBoneOffsets[n][k];
            if (g_PlayerSkeletonParents[n] == n)
                break;
        }
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(joints[j].m[12 + k], at[k], 1e-3f) << "joint " << j;
        EXPECT_EQ(joints[j].m[0], 1.0f);
        EXPECT_EQ(joints[j].m[15], 1.0f);
    }
}

} // namespace
