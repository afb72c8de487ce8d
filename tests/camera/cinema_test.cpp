// The cinematic scene player: a null scene plays nothing, a tick callback
// that stops at once draws nothing, and the lighting set-up is restored.
#include <gtest/gtest.h>

#include "Game/camera/Cinema.h"
#include "Game/gfx/zkscene.h"
#include "Game/gfx/zkvu1.h"

namespace {

int s_ticks;
int s_draws;
float s_firstDt;

int StopAtOnce(float dt)
{
    if (!s_ticks)
        s_firstDt = dt;
    ++s_ticks;
    return 1;
}

void CountDraw() { ++s_draws; }

TEST(Cinema, NullSceneCallsNothing)
{
    s_ticks = s_draws = 0;
    Cinema_PlayScene(nullptr, "camera1_eyeShape", 1, 0.0f, 1.0f, StopAtOnce, CountDraw);
    EXPECT_EQ(s_ticks, 0);
    EXPECT_EQ(s_draws, 0);
}

TEST(Cinema, StopOnFirstTickDrawsNothingAndRestoresTheLighting)
{
    ZkVu1_SetLightingModel(1);
    ZkVu1_SetColoredLights(false);
    ZkVu1_SetSlotFeature(0, false);
    ZkScene scene{};
    scene.time = 7.0f;
    s_ticks = s_draws = 0;
    s_firstDt = -1.0f;
    Cinema_PlayScene(&scene, "camera1_eyeShape", 1, 0.0f, 1.0f, StopAtOnce, CountDraw);
    EXPECT_EQ(s_ticks, 1);
    EXPECT_EQ(s_draws, 0);
    EXPECT_GE(s_firstDt, 0.0f);
    EXPECT_LE(s_firstDt, kCinemaMaxFrameSeconds);
    // No timeline: the scene starts at 0.
    EXPECT_FLOAT_EQ(scene.time, 0.0f);
    EXPECT_EQ(ZkVu1_GetLightingModel(), 1);
    EXPECT_FALSE(ZkVu1_GetColoredLights());
    EXPECT_FALSE(ZkVu1_GetSlotFeature(0));
}

} // namespace

namespace {

TEST(CinemaTime, SlowFramesAdvanceByATenthOfASecondTimesTheSpeedOnly)
{
    struct Case {
        float dt, expect;
    };
    for (const Case c : {Case{0.5f, 0.1f}, Case{0.1f, 0.1f}, Case{0.016f, 0.016f}, Case{0.0f, 0.0f}})
        EXPECT_FLOAT_EQ(Cinema_ClampFrameTime(c.dt), c.expect) << c.dt;
    ZkScene scene{};
    scene.time = 1.0f;
    EXPECT_EQ(Cinema_AdvanceScene(&scene, Cinema_ClampFrameTime(0.4f), 2.0f, 10.0f, 0, 0.0f), 1);
    EXPECT_FLOAT_EQ(scene.time, 1.2f);
}

TEST(CinemaTime, PastTheEndStopsOrCarriesOnFromTheStart)
{
    ZkScene scene{};
    scene.time = 4.95f;
    EXPECT_EQ(Cinema_AdvanceScene(&scene, 0.1f, 1.0f, 5.0f, 0, 1.0f), 0);

    scene.time = 4.95f;
    EXPECT_EQ(Cinema_AdvanceScene(&scene, 0.1f, 1.0f, 5.0f, 1, 1.0f), 1);
    EXPECT_NEAR(scene.time, 1.05f, 1e-5f);

    // A start at the end itself: the scene runs on past its end, frame after
    // frame, until something else stops it.
    scene.time = 5.0f;
    for (int frame = 1; frame <= 10; ++frame) {
        ASSERT_EQ(Cinema_AdvanceScene(&scene, 0.1f, 1.0f, 5.0f, 1, 5.0f), 1);
        EXPECT_NEAR(scene.time, 5.0f + 0.1f * float(frame), 1e-4f);
    }
    EXPECT_EQ(Cinema_AdvanceScene(nullptr, 0.1f, 1.0f, 5.0f, 1, 0.0f), 0);
}

} // namespace
