#include <gtest/gtest.h>

#include "Game/arena/LightGroup.h"
#include "Game/core/GameFrames.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/core/zktime.h"
#include "Game/gfx/zkrender.h"
#include "Game/gfx/zkview.h"
#include "Game/screens/ShVersus.h"
#include "Game/shell/Shell.h"
#include "Platform/ee/ee_timer.h"
#include "Platform/host/host.h"

#include <cmath>
#include <cstring>

namespace {

// ---- Scene lights ---------------------------------------------------------------

LIGHT_GROUP MakeLights(int count)
{
    LIGHT_GROUP g;
    std::memset(&g, 0, sizeof g);
    const float ambient[4] = {0.2f, 0.3f, 0.4f, 0.0f};
    std::memcpy(g.ambientColor, ambient, sizeof ambient);
    g.ambientIntensity = 0.5f;
    g.lightCount = count;
    for (int i = 0; i < 4; ++i) {
        LIGHT_GROUP_LIGHT& l = g.lights[i];
        l.color[0] = 0.1f * float(i + 1);
        l.color[1] = 0.5f;
        l.color[2] = 1.0f;
        l.direction[0] = 0.0f;
        l.direction[1] = -2.0f * float(i + 1);   // not unit length
        l.direction[2] = 0.0f;
        l.intensity = 1.0f + float(i);
        l.shininess = 99.0f;
    }
    return g;
}

// A view that carries lights of its own before the set is applied.
ZkView LitView()
{
    ZkView v;
    ZkView_InitOrthographic(&v);
    v.ambient[0] = v.ambient[1] = v.ambient[2] = v.ambient[3] = 0.75f;
    v.lightCount = 0;   // the four default lights make way for three of its own
    ZkSceneLight stray{};
    stray.type = 1;
    stray.intensity = 9.0f;
    for (int i = 0; i < 3; ++i)
        ZkView_AddLight(&v, &stray);
    return v;
}

class SceneLights : public ::testing::Test {
protected:
    void TearDown() override { Game_DisableSceneLights(); }
};

TEST_F(SceneLights, InitClearsTheSetAndApplyReplacesTheViewsLights)
{
    Game_InitSceneLights();
    ZkView v = LitView();
    Game_ApplySceneLights(&v);
    EXPECT_EQ(v.lightCount, 0);
    EXPECT_EQ(v.ambient[0], 0.0f);
    EXPECT_EQ(v.ambient[1], 0.0f);
    EXPECT_EQ(v.ambient[2], 0.0f);
    EXPECT_EQ(v.ambient[3], 0.0f);   // the factor times the cleared ambient light's alpha
}

TEST_F(SceneLights, ADescriptorFillsTheAmbientAndDirectionalLights)
{
    Game_InitSceneLights();
    const LIGHT_GROUP g = MakeLights(2);
    Game_SetSceneLights(&g);
    ZkView v = LitView();
    Game_ApplySceneLights(&v);
    // Black with a factor of 1, plus the ambient colour at its intensity; the
    // factor takes the ambient light's alpha (0 here).
    EXPECT_FLOAT_EQ(v.ambient[0], 0.1f);
    EXPECT_FLOAT_EQ(v.ambient[1], 0.15f);
    EXPECT_FLOAT_EQ(v.ambient[2], 0.2f);
    EXPECT_FLOAT_EQ(v.ambient[3], 0.0f);
    ASSERT_EQ(v.lightCount, 2);
    // The brighter second light takes slot 0 and the first moves behind it.
    for (int slot = 0; slot < 2; ++slot) {
        const int i = 1 - slot;
        const ZkViewLight& l = v.lights[slot];
        EXPECT_FLOAT_EQ(l.intensity, 1.0f + float(i));
        EXPECT_FLOAT_EQ(l.color[0], 0.1f * float(i + 1));
        EXPECT_FLOAT_EQ(l.color[2], 1.0f);
        EXPECT_FLOAT_EQ(l.direction[1], -1.0f);   // normalised
    }
    // The hooks leave the set alone.
    Game_UpdateSceneLights(0.5f);
    Game_DrawSceneLights();
    ZkView again = LitView();
    Game_ApplySceneLights(&again);
    EXPECT_EQ(again.lightCount, 2);
    EXPECT_FLOAT_EQ(again.ambient[0], 0.1f);
}

TEST_F(SceneLights, TheLightCountIsKeptWithinFour)
{
    struct Case {
        int32_t count;
        int want;
    } cases[] = {{0, 0}, {1, 1}, {4, 4}, {5, 4}, {0x7FFFFFFF, 4}, {-1, 0}, {INT32_MIN, 0}};
    for (const Case& c : cases) {
        Game_InitSceneLights();
        const LIGHT_GROUP g = MakeLights(c.count);
        Game_SetSceneLights(&g);
        ZkView v = LitView();
        Game_ApplySceneLights(&v);
        EXPECT_EQ(v.lightCount, c.want) << c.count;
        // The ambient light is there with or without directional lights.
        EXPECT_FLOAT_EQ(v.ambient[2], 0.2f) << c.count;
    }
}

TEST_F(SceneLights, ADisabledSetKeepsItsLightsAndTouchesNoView)
{
    Game_InitSceneLights();
    const LIGHT_GROUP first = MakeLights(3);
    Game_SetSceneLights(&first);
    Game_SetSceneLights(nullptr);   // no descriptor: the old lights stay
    ZkView v = LitView();
    Game_ApplySceneLights(&v);
    EXPECT_EQ(v.lightCount, 3);

    Game_DisableSceneLights();
    const LIGHT_GROUP second = MakeLights(1);
    Game_SetSceneLights(&second);
    ZkView untouched = LitView();
    Game_ApplySceneLights(&untouched);
    EXPECT_EQ(untouched.lightCount, 3);
    EXPECT_EQ(untouched.ambient[0], 0.75f);
    Game_ApplySceneLights(nullptr);
}

TEST(OverlayView, InitAndShutdownSetTheActiveFlag)
{
    Game_InitOverlayView();
    EXPECT_EQ(Game_IsOverlayViewActive(), 1);
    Game_ShutdownOverlayView();
    EXPECT_EQ(Game_IsOverlayViewActive(), 0);
    Game_InitOverlayView();
    EXPECT_EQ(Game_IsOverlayViewActive(), 1);
}

// ---- Loading frames on a manual clock ---------------------------------------

constexpr uint64_t Ticks(double seconds) { return uint64_t(seconds * double(kEeTimerHz) + 0.5); }

// Each service pass moves the clock by a step and counts down to the end of
// the pending loads and of the versus screen's presentation.
struct Clockwork {
    uint64_t step = 0;
    int services = 0;
    int loadsEndAt = -1;    // the service pass that ends the loads
    int versusEndsAt = -1;  // the service pass at which the versus screen finishes
};
Clockwork g_clock;

void OnService()
{
    Ee_AdvanceTimer(g_clock.step);
    ++g_clock.services;
    if (g_clock.services == g_clock.loadsEndAt)
        ZkRes_SetBusy(0);
    if (g_clock.services == g_clock.versusEndsAt)
        ShVersus_SetState(8);
}

class LoadingFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedPaced = Host_GetOptions().paced;
        Host_GetOptions().paced = false;
        Ee_SetManualTimer(true);
        ZkTime_Init();
        ZkLib_InitFrameCallbacks();
        ZkLib_AddFrameCallback(OnService);
        g_clock = {};
        g_clock.step = Ticks(0.004);
        ZkRes_SetBusy(0);
        ShVersus_SetState(8);
        Game_SetLoadingWaitFlag(0);
        Shell_SetShell(g_Shell);
        Shell_InitViews(g_Shell);
        shell = Shell_GetShell();
        shell->frameTime = -1.0f;
        Shell_EnableWidgetInput(0);
        framesBefore = ZkRender_GetFrameCount();
    }
    void TearDown() override
    {
        ZkRes_SetBusy(0);
        ShVersus_SetState(8);
        Game_SetLoadingWaitFlag(0);
        ZkLib_InitFrameCallbacks();
        ZkTime_Init();
        Ee_SetManualTimer(false);
        Host_GetOptions().paced = savedPaced;
    }
    uint32_t Frames() const { return ZkRender_GetFrameCount() - framesBefore; }

    bool savedPaced = true;
    ShellObject* shell = nullptr;
    uint32_t framesBefore = 0;
};

TEST_F(LoadingFrame, NothingPendingStillRunsOneFullFrame)
{
    Game_RunLoadingFrame();
    EXPECT_EQ(Frames(), 1u);
    // 0.016 s is the first whole number of 4 ms steps past 0.015666667 s.
    EXPECT_EQ(g_clock.services, 4);
    EXPECT_GE(ZkTime_GetSeconds(), 0.015666667f);
    // The first pass measures from the start of the wait.
    EXPECT_EQ(Game_GetLoadingFrameTime(), 0.0f);
    EXPECT_EQ(shell->frameTime, 0.0f);
    EXPECT_EQ(Shell_IsWidgetInputEnabled(), 1);
    // The Shell's 2D view is current after the frame.
    EXPECT_EQ(ZkView_GetCurrent()->height, 448.0f);
}

TEST_F(LoadingFrame, FramesRunUntilTheLoadsEnd)
{
    ZkRes_SetBusy(1);
    g_clock.loadsEndAt = 10;   // during the third pass
    Game_RunLoadingFrame();
    EXPECT_EQ(Frames(), 3u);
    EXPECT_EQ(g_clock.services, 12);
    // Every pass after the first measures the pass before it.
    EXPECT_NEAR(Game_GetLoadingFrameTime(), 0.016f, 1e-6f);
    EXPECT_NEAR(shell->frameTime, 0.016f, 1e-6f);
}

TEST_F(LoadingFrame, TheTimeStepIsCappedAtATenth)
{
    ZkRes_SetBusy(1);
    g_clock.step = Ticks(0.25);
    g_clock.loadsEndAt = 2;
    Game_RunLoadingFrame();
    EXPECT_EQ(Frames(), 2u);
    EXPECT_FLOAT_EQ(Game_GetLoadingFrameTime(), 0.1f);
    EXPECT_FLOAT_EQ(shell->frameTime, 0.1f);
}

TEST_F(LoadingFrame, TheWaitFlagAlsoWaitsForTheVersusScreen)
{
    ShVersus_SetState(3);
    Game_SetLoadingWaitFlag(1);
    ZkRes_SetBusy(1);
    g_clock.loadsEndAt = 2;      // the loads end in the first pass
    g_clock.versusEndsAt = 19;   // the presentation in the fifth
    Game_RunLoadingFrame();
    EXPECT_EQ(Frames(), 5u);

    // With the flag clear the versus screen is not waited for.
    ShVersus_SetState(3);
    Game_SetLoadingWaitFlag(0);
    const uint32_t before = ZkRender_GetFrameCount();
    Game_RunLoadingFrame();
    EXPECT_EQ(ZkRender_GetFrameCount() - before, 1u);
}

TEST_F(LoadingFrame, AShellFrameUsesTheFixedStep)
{
    Game_RunShellFrame();
    EXPECT_EQ(Frames(), 1u);
    EXPECT_EQ(g_clock.services, 0);
    EXPECT_FLOAT_EQ(shell->frameTime, 1.0f / 60.0f);
    EXPECT_EQ(Shell_IsWidgetInputEnabled(), 1);
    EXPECT_EQ(ZkView_GetCurrent()->height, 448.0f);
}

} // namespace
