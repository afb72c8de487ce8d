// The shadow queue and the floor projection of the shadow pass.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/arena/Shadow.h"
#include "Game/core/zkmath.h"
#include "Game/gfx/zkmesh.h"

namespace {

ZkMesh s_mesh{};
ZkMatrix s_joints[1];

} // namespace

TEST(Shadows, TheQueueTakesFortyEightCastersOnlyWhileEnabled)
{
    EXPECT_EQ(Arena_AddShadowCaster(&s_mesh, s_joints), 0);   // before the game load
    Arena_InitShadows(0.35f);
    EXPECT_FLOAT_EQ(g_ShadowCasters.alpha, 0.35f);
    EXPECT_FLOAT_EQ(g_ShadowCasters.materials[1].color[3], 0.35f);
    EXPECT_EQ(ZkMaterial_GetBlendMode(&g_ShadowCasters.materials[0]), kZkBlendAlpha);
    EXPECT_EQ(Arena_AddShadowCaster(nullptr, s_joints), 0);
    EXPECT_EQ(Arena_AddShadowCaster(&s_mesh, nullptr), 0);
    for (int i = 0; i < kShadowMaxCasters; ++i)
        EXPECT_EQ(Arena_AddShadowCaster(&s_mesh, s_joints), 1) << i;
    EXPECT_EQ(Arena_AddShadowCaster(&s_mesh, s_joints), 0);
    EXPECT_EQ(g_ShadowCasters.count, uint32_t(kShadowMaxCasters));
    Arena_ShutdownShadows();
    // The game's people go with the game: nothing queued outlives it.
    EXPECT_EQ(g_ShadowCasters.count, 0u);
    EXPECT_EQ(Arena_AddShadowCaster(&s_mesh, s_joints), 0);
}

TEST(Shadows, ADisabledPassDrawsNothingAndEmptiesTheQueue)
{
    Arena_InitShadows(0.35f);
    ASSERT_EQ(Arena_AddShadowCaster(&s_mesh, s_joints), 1);
    g_ShadowCasters.enabled = 0;
    Arena_DrawShadows();   // no view or mesh data needed: nothing is drawn
    EXPECT_EQ(g_ShadowCasters.count, 0u);
}

TEST(Shadows, TheProjectionFlattensAlongTheLightOntoTheFloor)
{
    const struct {
        float light[3];
        float stretch;
    } cases[] = {{{0, 1, 0}, 1.0f}, {{0.3f, 1, 0.4f}, 1.0f}, {{2, 1, 0}, 2.0f}, {{3, 1, 4}, 5.0f}};
    for (const auto& c : cases) {
        float p[16], stretch;
        Shadow_BuildProjection(c.light, p, &stretch);
        EXPECT_FLOAT_EQ(stretch, c.stretch);
        // A point up the light's line lands where the line meets the floor.
        const float at[3] = {10.0f + c.light[0] * 50.0f, 50.0f, -20.0f + c.light[2] * 50.0f};
        const float x = at[0] * p[0] + at[1] * p[4] + at[2] * p[8] + p[12];
        const float y = at[0] * p[1] + at[1] * p[5] + at[2] * p[9] + p[13];
        const float z = at[0] * p[2] + at[1] * p[6] + at[2] * p[10] + p[14];
        EXPECT_NEAR(x, 10.0f, 1e-4f);
        EXPECT_EQ(y, 0.0f);
        EXPECT_NEAR(z, -20.0f, 1e-4f);
    }
}
