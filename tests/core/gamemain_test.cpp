/*
 * Runs whole frames through Game_RunFrame on a hand-driven clock and checks the time step the game
 * gets. The test screen's only action is RecordUpdate, which adds each step to g_updates, so the
 * size of that vector counts updates and its values show the clamp, the fixed rate and
 * fast-forward. Frame first moves the timer and then runs one frame, so its argument is the time
 * that has passed since the frame before. Much of the state is global, so SetUp puts it back to
 * known values before each test.
 */
#include <gtest/gtest.h>

#include "Game/core/GameFlow.h"
#include "Game/core/GameMain.h"
#include "Game/core/Input.h"
#include "Game/core/zklib.h"
#include "Game/core/zkprofiler.h"
#include "Game/core/zktime.h"
#include "Game/gfx/zkprofdraw.h"
#include "Game/gfx/zkrender.h"
#include "Game/sim/SimTimer.h"
#include "Platform/ee/ee_timer.h"
#include "Platform/host/host.h"

#include <vector>

namespace {

constexpr uint64_t kTicksPerSecond = 9216000;

std::vector<float> g_updates;
// Number of updates after which RecordUpdate presses a button. No count equals -1, so that value
// presses nothing.
int g_pressAfter = -1;

void RecordUpdate(float dt)
{
    g_updates.push_back(dt);
    if (int(g_updates.size()) == g_pressAfter)
        Input_SetLocalButtons(0, 1, 0x4000);
}

const GameFlowAction kUpdateActions[] = {
    {kFlowCallTime, nullptr, nullptr, nullptr, nullptr, RecordUpdate, nullptr, 0, nullptr},
    {kFlowActionEnd, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
};
const GameFlowEventEntry kEvents[] = {{kFlowUpdate, kUpdateActions}, {kFlowTableEnd, nullptr}};
const GameFlowScreen kGameScreen = {nullptr, kEvents, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0, 0};

class FrameLoop : public ::testing::Test {
protected:
    GameFlowStack flow{};
    uint64_t frameStart = 0;
    int quit = 0;
    int total = -1;

    void SetUp() override
    {
        Host_GetOptions().paced = false;
        Ee_SetManualTimer(true);
        ZkTime_Init();
        // Comes before the interval is set, because clearing a fixed rate restores the interval
        // saved with it and could overwrite the 1.
        Game_ClearFixedFrameRate();
        ZkRender_SetFrameInterval(1);
        g_GameFrameTiming = {};
        g_GameFrontEndActive = 0;
        g_GameFastForward = 0;
        g_FastForwardTicks = 0;
        g_GameCountingFastForward = 0;
        g_SimFrameNumber = 0;
        g_updates.clear();
        g_pressAfter = -1;
        Input_Init();
        // A frame expects to find a profiler frame already open with "Total" running, and its
        // handle in total; each frame leaves things that way for the next.
        ZkProfiler_Init(&g_GameProfiler, nullptr);
        ZkProfiler_BeginFrame(&g_GameProfiler);
        total = ZkProfiler_Start(&g_GameProfiler, "Total", 0x8000ff00u);
        Game_FlowCreate(&flow, &kGameScreen);
    }
    void TearDown() override
    {
        Game_ClearFixedFrameRate();
        Ee_SetManualTimer(false);
        g_GameFrontEndActive = 1;
    }
    void Frame(double seconds)
    {
        Ee_AdvanceTimer(uint64_t(seconds * kTicksPerSecond));
        Game_RunFrame(&flow, &frameStart, &quit, &total);
    }
};

TEST_F(FrameLoop, ASlowFrameAdvancesTheGameByAtMostATenthOfASecond)
{
    Frame(0.25);
    ASSERT_EQ(g_updates.size(), 1u);
    EXPECT_FLOAT_EQ(g_updates[0], 0.1f);
    EXPECT_FLOAT_EQ(Game_GetPerfOverlayFrameTime(), 0.1f);
    EXPECT_EQ(frameStart, g_GameFrameTiming.prevTicks);
    Frame(0.02);
    // The 0.15 s cut from the first frame is not made up later: this one measures just its own
    // 0.02 s.
    EXPECT_NEAR(g_updates[1], 0.02f, 1e-6);
}

TEST_F(FrameLoop, FixedRateUsesOneStepAndTheMatchingFrameInterval)
{
    Game_SetFixedFrameRate(30);
    EXPECT_EQ(Game_GetFixedFrameRate(), 30);
    // A rate of 30 gives an interval of 2 and 60 gives 1. The step stays 1/30 s although the clock
    // moves 0.5 s and then 0.001 s.
    EXPECT_EQ(ZkRender_GetFrameInterval(), 2);
    Frame(0.5);
    Frame(0.001);
    EXPECT_FLOAT_EQ(g_updates[0], 1.0f / 30);
    EXPECT_FLOAT_EQ(g_updates[1], 1.0f / 30);

    Game_SetFixedFrameRate(60); // ignored while 30 is in force
    EXPECT_EQ(Game_GetFixedFrameRate(), 30);
    Game_ClearFixedFrameRate();
    EXPECT_EQ(Game_GetFixedFrameRate(), 0);
    EXPECT_EQ(ZkRender_GetFrameInterval(), 1);

    ZkRender_SetFrameInterval(3);
    Game_SetFixedFrameRate(60);
    EXPECT_EQ(ZkRender_GetFrameInterval(), 1);
    Game_ClearFixedFrameRate();
    EXPECT_EQ(ZkRender_GetFrameInterval(), 3); // the interval saved by the second set

    // A rate of 0 or less has no step: the mode stays off.
    Game_SetFixedFrameRate(0);
    Game_SetFixedFrameRate(-30);
    EXPECT_EQ(Game_GetFixedFrameRate(), 0);
    EXPECT_EQ(ZkRender_GetFrameInterval(), 3);
}

TEST_F(FrameLoop, AFixedStepAboveTheClampIsCutForTheGameButNotForTheOverlay)
{
    // One fifth of a second is 0.2: the overlay shows it whole and the game gets 0.1, though the
    // clock has not moved.
    Game_SetFixedFrameRate(5);
    Frame(0.0);
    EXPECT_FLOAT_EQ(g_updates[0], 0.1f);
    EXPECT_FLOAT_EQ(Game_GetPerfOverlayFrameTime(), 0.2f);
}

TEST_F(FrameLoop, TheFirstMeasuredFrameAfterFixedRateIsClamped)
{
    Game_SetFixedFrameRate(60);
    Frame(1.0);
    Game_ClearFixedFrameRate();
    // Frames at the fixed rate do not move the measuring mark, so 1.01 s have passed here and the
    // clamp applies.
    Frame(0.01); // measured from the last measured frame, seconds ago
    EXPECT_FLOAT_EQ(g_updates[1], 0.1f);
}

TEST_F(FrameLoop, FastForwardWaitsForThirtySimulationFrames)
{
    g_GameFastForward = 1;
    // One short of the limit: the frame runs a single normal update and the request stays in
    // force.
    g_SimFrameNumber = 29;
    Frame(0.016);
    EXPECT_EQ(g_updates.size(), 1u);
    EXPECT_EQ(g_GameFastForward, 1);
}

TEST_F(FrameLoop, FastForwardRunsTicksUntilAButtonIsPressed)
{
    g_GameFastForward = 1;
    g_GameCountingFastForward = 1;
    g_SimFrameNumber = 30;
    g_pressAfter = 5;
    uint32_t framesBefore = ZkRender_GetFrameCount();
    Frame(0.016);
    // The press given during tick 5 is seen in tick 6, which still runs.
    ASSERT_EQ(g_updates.size(), 6u);
    for (float dt : g_updates)
        EXPECT_FLOAT_EQ(dt, 1.0f / 60);
    EXPECT_EQ(g_FastForwardTicks, 6);
    EXPECT_EQ(g_GameFastForward, 0);
    EXPECT_EQ(ZkRender_GetFrameCount(), framesBefore + 1); // one draw at the end
}

// Nobody presses a button in a headless run: a quit request ends the ticks.
TEST_F(FrameLoop, AQuitRequestEndsFastForward)
{
    g_GameFastForward = 1;
    g_SimFrameNumber = 30;
    g_ZkLibState.quitRequest = 1;
    Frame(0.016);
    // SetUp does not clear this request; left set, it would raise quit in the next test's first
    // frame.
    g_ZkLibState.quitRequest = 0;
    EXPECT_EQ(quit, 1);
    EXPECT_EQ(g_updates.size(), 1u);
    EXPECT_EQ(g_GameFastForward, 0);
}

TEST_F(FrameLoop, TheFrontEndUpdatesTheShellInsteadOfTheStack)
{
    g_GameFrontEndActive = 1;
    Frame(0.016);
    EXPECT_TRUE(g_updates.empty());
}

TEST_F(FrameLoop, EveryFrameIsTimedInItsSections)
{
    Frame(0.016);
    // The second frame starts from the state the first one left, not from the one SetUp built.
    Frame(0.016);
    const char* expected[] = {"Total", "EndFrm", "ZkLib", "Lockstep", "Update", "BegFrm", "Draw"};
    // After a frame the new frame's "Total" and "EndFrm" are open; the
    // sections before them keep their slots from the frame that just ran.
    EXPECT_EQ(g_GameProfiler.inUse, 2);
    for (int i = 0; i < 7; ++i)
        EXPECT_STREQ(g_GameProfiler.timers[i].name, expected[i]) << i;
    EXPECT_EQ(g_GameProfiler.timers[0].state, 1u); // running
    EXPECT_EQ(g_GameProfiler.timers[1].state, 2u); // stopped
    EXPECT_EQ(total, 0);
}

// The quit request is read at the start of a frame, and the frame that reads
// it still runs to its end: the loop of start-up stops after exactly that one.
int g_servicePasses = 0;
int g_quitAfterPasses = 0;

void QuitAfterSomePasses()
{
    if (++g_servicePasses == g_quitAfterPasses)
        g_ZkLibState.quitRequest = 1;
}

TEST_F(FrameLoop, TheFrameThatReadsTheQuitRequestIsTheLastAndRunsWhole)
{
    ZkLib_InitFrameCallbacks();
    ZkLib_AddFrameCallback(QuitAfterSomePasses);
    g_servicePasses = 0;
    g_quitAfterPasses = 3;
    g_ZkLibState.quitRequest = 0;
    const uint32_t framesBefore = ZkRender_GetFrameCount();
    int frames = 0;
    while (!quit) {
        Ee_AdvanceTimer(kTicksPerSecond / 60);
        Game_RunFrame(&flow, &frameStart, &quit, &total);
        ++frames;
    }
    // The third pass raises the request in time for the third frame to read it, so that frame is
    // the last, with three updates and three draws in all.
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(g_updates.size(), 3u);
    EXPECT_EQ(ZkRender_GetFrameCount() - framesBefore, 3u);
    g_ZkLibState.quitRequest = 0;
    // Drops the callback so that it does not run in later tests.
    ZkLib_InitFrameCallbacks();
}

} // namespace
