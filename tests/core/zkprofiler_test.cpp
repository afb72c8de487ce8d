#include <gtest/gtest.h>

#include "Game/core/zkprofiler.h"
#include "Game/core/zktime.h"
#include "Game/gfx/zkfont.h"
#include "Game/gfx/zkprim.h"
#include "Game/gfx/zkprofdraw.h"
#include "Game/gfx/zkview.h"
#include "Platform/ee/ee_timer.h"
#include "Platform/host/host.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr uint32_t kGreen = 0x8000ff00u;
constexpr uint32_t kRed = 0x800000ffu;

ZkProfiler g_prof; // static: its font field holds a 4-byte address

class Profiler : public ::testing::Test {
protected:
    void SetUp() override
    {
        Ee_SetManualTimer(true);
        ZkTime_Init();
        ZkProfiler_SetClockEnabled(1); // the frame loop may have left it off
        ZkProfiler_Init(&g_prof, nullptr);
        ZkProfiler_BeginFrame(&g_prof);
    }
    void TearDown() override { Ee_SetManualTimer(false); }

    // One frame in which the section `name` takes `ticks`.
    static void Frame(const char* name, uint64_t ticks)
    {
        ZkProfiler_BeginFrame(&g_prof);
        int t = ZkProfiler_Start(&g_prof, name, kGreen);
        Ee_AdvanceTimer(ticks);
        ZkProfiler_Stop(&g_prof, t);
    }
};

TEST_F(Profiler, InitSetsTheScales)
{
    EXPECT_EQ(g_prof.display, 0);
    EXPECT_EQ(g_prof.accumulate, 0);
    EXPECT_EQ(g_prof.barScale, 120.0f);
    EXPECT_EQ(g_prof.countScale, 1000000.0f);
    ZkProfiler_Show(&g_prof);
    EXPECT_EQ(g_prof.display, 1);
    ZkProfiler_Hide(&g_prof);
    EXPECT_EQ(g_prof.display, 0);
}

TEST_F(Profiler, TheThirtyThirdTimerIsRefusedAndItsIndexDoesNothing)
{
    for (int i = 0; i < kZkProfilerTimers; ++i)
        ASSERT_EQ(ZkProfiler_Start(&g_prof, "S", kGreen), i);
    int refused = ZkProfiler_Start(&g_prof, "Extra", kGreen);
    EXPECT_EQ(refused, -1);
    EXPECT_EQ(g_prof.inUse, kZkProfilerTimers);
    Ee_AdvanceTimer(100);
    for (int index : {refused, kZkProfilerTimers, 1000, -5}) {
        ZkProfiler_Stop(&g_prof, index);
        EXPECT_EQ(ZkProfiler_Lap(&g_prof, index, kRed), 0);
    }
    for (const ZkProfilerTimer& t : g_prof.timers) {
        EXPECT_EQ(t.state, kZkTimerRunning);
        EXPECT_EQ(t.lapCount, 1u);
    }
    // The next frame has all 32 again.
    ZkProfiler_BeginFrame(&g_prof);
    EXPECT_EQ(ZkProfiler_Start(&g_prof, "S", kGreen), 0);
}

TEST_F(Profiler, BeginFrameFreesEveryTimerOfTheLastFrameWhateverItsCount)
{
    // Frames of falling and rising section counts, some left running.
    for (int count : {kZkProfilerTimers, 5, 1, 0, 7, kZkProfilerTimers}) {
        SCOPED_TRACE(count);
        for (int i = 0; i < count; ++i) {
            const int index = ZkProfiler_Start(&g_prof, "S", kGreen);
            if (i % 2)
                ZkProfiler_Stop(&g_prof, index);
        }
        ZkProfiler_BeginFrame(&g_prof);
        EXPECT_EQ(g_prof.inUse, 0);
        for (const ZkProfilerTimer& t : g_prof.timers)
            EXPECT_EQ(t.state, kZkTimerFree);
    }
}

TEST_F(Profiler, LapsCloseWithTheirDurationAndTheSeventeenthIsRefused)
{
    int t = ZkProfiler_Start(&g_prof, "Laps", kGreen);
    uint64_t sum = 0;
    for (int lap = 1; lap < kZkProfilerLaps; ++lap) {
        Ee_AdvanceTimer(10 * lap);
        sum += 10 * lap;
        ASSERT_EQ(ZkProfiler_Lap(&g_prof, t, kRed + lap), 1) << lap;
    }
    Ee_AdvanceTimer(7);
    EXPECT_EQ(ZkProfiler_Lap(&g_prof, t, kRed), 0);
    EXPECT_EQ(g_prof.timers[t].lapCount, uint32_t(kZkProfilerLaps));
    Ee_AdvanceTimer(3);
    ZkProfiler_Stop(&g_prof, t);
    const ZkProfilerTimer& timer = g_prof.timers[t];
    EXPECT_EQ(timer.state, kZkTimerStopped);
    EXPECT_EQ(timer.laps[0].duration, 10u);
    EXPECT_EQ(timer.laps[0].color, kGreen);
    EXPECT_EQ(timer.laps[1].color, kRed + 1);
    EXPECT_EQ(timer.laps[15].duration, 10u); // the refused lap's time stays in the last one
    EXPECT_EQ(timer.peak, sum + 10);
    EXPECT_EQ(ZkProfiler_Lap(&g_prof, t, kRed), 0); // stopped
}

TEST_F(Profiler, APeakIsHeldFor120FramesThenFollowsTheCurrentValue)
{
    Frame("Update", 1000);
    EXPECT_EQ(g_prof.timers[0].peak, 1000u);
    for (int f = 1; f < kZkProfilerPeakHold; ++f) {
        Frame("Update", 100);
        ASSERT_EQ(g_prof.timers[0].peak, 1000u) << f;
    }
    Frame("Update", 100);
    EXPECT_EQ(g_prof.timers[0].peak, 100u);
    Frame("Update", 50); // held again from here
    EXPECT_EQ(g_prof.timers[0].peak, 100u);
    Frame("Update", 300); // a higher value takes over at once
    EXPECT_EQ(g_prof.timers[0].peak, 300u);
}

TEST_F(Profiler, ANewNameInASlotClearsItsStatistics)
{
    g_prof.accumulate = 1;
    Frame("Update", 500);
    Frame("Update", 300);
    EXPECT_EQ(g_prof.timers[0].total, 800u);
    EXPECT_EQ(g_prof.timers[0].totals, 2u);
    EXPECT_EQ(g_prof.timers[0].peak, 500u);

    Frame("Draw", 200);
    EXPECT_STREQ(g_prof.timers[0].name, "Draw");
    EXPECT_EQ(g_prof.timers[0].total, 200u);
    EXPECT_EQ(g_prof.timers[0].totals, 1u);
    EXPECT_EQ(g_prof.timers[0].peak, 200u);

    // Names compare over their first 31 characters.
    const char* longA = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234-first";
    const char* longB = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234-second";
    Frame(longA, 10);
    Frame(longB, 10);
    EXPECT_EQ(g_prof.timers[0].totals, 2u);
    EXPECT_EQ(std::strlen(g_prof.timers[0].name), 31u);
}

// With the clock off (nothing shows or reports the times) the sections keep
// their slots, names, laps and states; only the times are not taken.
TEST_F(Profiler, WithTheClockOffSectionsKeepTheirSlotsWithoutTimes)
{
    Frame("Update", 500);
    ZkProfiler_SetClockEnabled(0);
    ZkProfiler_BeginFrame(&g_prof);
    int a = ZkProfiler_Start(&g_prof, "Update", kGreen);
    Ee_AdvanceTimer(300);
    EXPECT_EQ(ZkProfiler_Lap(&g_prof, a, kRed), 1);
    int b = ZkProfiler_Start(&g_prof, "Draw", kGreen);
    Ee_AdvanceTimer(300);
    ZkProfiler_Stop(&g_prof, b);
    ZkProfiler_Stop(&g_prof, a);
    ZkProfiler_SetClockEnabled(1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(g_prof.inUse, 2);
    EXPECT_STREQ(g_prof.timers[1].name, "Draw");
    EXPECT_EQ(g_prof.timers[0].state, kZkTimerStopped);
    EXPECT_EQ(g_prof.timers[0].lapCount, 2u);
    EXPECT_EQ(g_prof.timers[0].laps[0].duration + g_prof.timers[0].laps[1].duration, 0u);
    EXPECT_EQ(g_prof.timers[0].peak, 500u); // still held from the timed frame
    Frame("Update", 200);
    EXPECT_EQ(g_prof.timers[0].laps[0].duration, 200u);
}

TEST_F(Profiler, TotalsGrowOnlyWhileAccumulating)
{
    Frame("Update", 500);
    EXPECT_EQ(g_prof.timers[0].totals, 0u);
    EXPECT_EQ(g_prof.timers[0].total, 0u);
    g_prof.accumulate = 1;
    Frame("Update", 500);
    EXPECT_EQ(g_prof.timers[0].totals, 1u);
}

ZkProfilerReport g_report;

// One frame of two sections, added to the report.
void ReportFrame(uint64_t updateTicks, uint64_t drawTicks, int loading)
{
    ZkProfiler_BeginFrame(&g_prof);
    int a = ZkProfiler_Start(&g_prof, "Update", kGreen);
    Ee_AdvanceTimer(updateTicks);
    ZkProfiler_Stop(&g_prof, a);
    int b = ZkProfiler_Start(&g_prof, "Draw", kGreen);
    Ee_AdvanceTimer(drawTicks);
    ZkProfiler_Stop(&g_prof, b);
    ZkProfiler_Start(&g_prof, "Running", kGreen); // never stopped: not a time of this frame
    ZkProfiler_AddFrameToReport(&g_report, &g_prof, loading);
}

std::string ReportText()
{
    char buf[2048] = {};
    FILE* f = fmemopen(buf, sizeof buf - 1, "w");
    if (!f)
        return {};
    ZkProfiler_ReportText(&g_report, f);
    std::fclose(f);
    return buf;
}

// Means leave the loading frames out, the peak is the largest frame of the
// whole run (not the on-screen peak, which lets go after 120 frames), and the
// times resolve fractions of a microsecond.
TEST_F(Profiler, ReportGivesMeansWithoutLoadingFramesAndTheTruePeakInMicroseconds)
{
    ZkProfiler_ClearReport(&g_report);
    ReportFrame(9216 * 40, 9216, 1); // 40 ms of loading
    ReportFrame(92160, 4608, 0);     // 10 ms
    for (int f = 0; f < 2 * kZkProfilerPeakHold; ++f)
        ReportFrame(9216, 4608, 0);  // 1 ms
    ReportFrame(9216 * 20, 10, 1);   // loading again
    ReportFrame(9216, 3, 0);
    const std::string text = ReportText();
    const int counted = 2 * kZkProfilerPeakHold + 2;
    EXPECT_NE(text.find("profile: " + std::to_string(counted) + " frames, 2 loading frames"), std::string::npos)
        << text;
    char update[160];
    std::snprintf(update, sizeof update, "mean %10.3f us  peak %10.3f us  loading peak %12.3f us",
                  (10000.0 + 1000.0 * (counted - 1)) / counted, 10000.0, 40000.0);
    EXPECT_NE(text.find(std::string("Update                          ") + update), std::string::npos) << text;
    // 4608 ticks are 500 us; a frame of 3 ticks (0.326 us) still shows in the mean.
    EXPECT_NE(text.find("mean    497.935 us  peak    500.000 us  loading peak     1000.000 us"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("Running"), std::string::npos); // a section that never stopped has no line
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
}

TEST_F(Profiler, DrawsOnlyWhenShownWithTimersAndRestoresTheView)
{
    ZkView_InitScreenView();
    Frame("Update", 1000);
    uint32_t before = ZkPrim_GetVertexCount();
    ZkProfiler_Draw(&g_prof); // hidden
    ZkProfiler_Draw(nullptr);
    EXPECT_EQ(ZkPrim_GetVertexCount(), before);

    ZkProfiler_Show(&g_prof);
    ZkProfiler_BeginFrame(&g_prof);
    ZkProfiler_Draw(&g_prof); // no timer in use
    EXPECT_EQ(ZkPrim_GetVertexCount(), before);

    Frame("Update", 1000);
    ZkView mine;
    ZkView_InitOrthographic(&mine);
    mine.eye[0] = 123.0f;
    ZkView_Apply(&mine);
    ZkProfiler_Draw(&g_prof);
    EXPECT_GT(ZkPrim_GetVertexCount(), before);
    EXPECT_EQ(ZkView_GetCurrent()->eye[0], 123.0f);
}

// A font of any height lays the 32 timers out in rows of its height (a
// negative height counts as 0); one too tall for a single row on the screen
// draws nothing. A column asked for past the last timer stops at it.
TEST_F(Profiler, FontsOfAnySizeLayOutTheRowsThatFitTheScreen)
{
    ZkView_InitScreenView();
    const int screenHeight = int(ZkView_GetScreenView()->height);
    static ZkFont font;
    for (int height : {-100, -2, 0, 16, 470, 100000}) {
        SCOPED_TRACE(height);
        font.height = height;
        ZkProfiler_Init(&g_prof, &font);
        ZkProfiler_Show(&g_prof);
        ZkProfiler_BeginFrame(&g_prof);
        for (int i = 0; i < kZkProfilerTimers; ++i)
            ZkProfiler_Stop(&g_prof, ZkProfiler_Start(&g_prof, "S", kGreen));
        ZkView mine;
        ZkView_InitOrthographic(&mine);
        mine.eye[0] = 77.0f;
        ZkView_Apply(&mine);
        const uint32_t before = ZkPrim_GetVertexCount();
        ZkProfiler_Draw(&g_prof);
        const bool fits = (screenHeight - 10) / ((height > 0 ? height : 0) + 2) >= 1;
        EXPECT_EQ(ZkPrim_GetVertexCount() > before, fits);
        EXPECT_EQ(ZkView_GetCurrent()->eye[0], 77.0f);
    }
    font.height = 16;
    auto drawn = [](int count, int first) {
        const uint32_t before = ZkPrim_GetVertexCount();
        ZkProfiler_DrawColumn(&g_prof, count, first, 5, 5, 475, 300);
        return ZkPrim_GetVertexCount() - before;
    };
    const uint32_t two = drawn(2, 30);
    EXPECT_GT(two, 0u);
    EXPECT_EQ(drawn(100, 30), two);   // clipped to the 32 timers
    EXPECT_EQ(drawn(1, 30) * 2, two);
    EXPECT_EQ(drawn(5, -1), 0u);
    EXPECT_EQ(drawn(5, kZkProfilerTimers), 0u);
}

TEST_F(Profiler, APausedStopwatchReportsZeroUntilSet)
{
    ZkStopwatch sw;
    ZkStopwatch_Init(&sw, 1);
    Ee_AdvanceTimer(9216000);
    EXPECT_EQ(ZkStopwatch_GetSeconds(&sw), 0.0f);
    ZkStopwatch_Set(&sw, 9216000 / 4);
    Ee_AdvanceTimer(9216000);
    EXPECT_NEAR(ZkStopwatch_GetSeconds(&sw), 0.25f, 1e-6f);
}

TEST_F(Profiler, ARunningStopwatchCountsFromItsSetting)
{
    ZkStopwatch sw;
    ZkStopwatch_Init(&sw, 0);
    Ee_AdvanceTimer(9216000);
    EXPECT_NEAR(ZkStopwatch_GetSeconds(&sw), 1.0f, 1e-6f);
    ZkStopwatch_Set(&sw, 9216000 / 2);
    EXPECT_NEAR(ZkStopwatch_GetSeconds(&sw), 0.5f, 1e-6f);
    Ee_AdvanceTimer(9216000);
    EXPECT_NEAR(ZkStopwatch_GetSeconds(&sw), 1.5f, 1e-6f);
}

TEST_F(Profiler, ThePerfOverlayDrawsOnlyWhenSwitchedOn)
{
    ZkView_InitScreenView();
    Game_InitPerfOverlay();
    Game_SetPerfOverlayFrameTime(0.0f); // six frames of 0 s must not divide by 0
    ZkView mine;
    ZkView_InitOrthographic(&mine);
    mine.eye[0] = 77.0f;
    ZkView_Apply(&mine);
    Game_DrawPerfOverlay();
    Game_SetPerfOverlayEnabled(1);
    for (int i = 0; i < 8; ++i)
        Game_DrawPerfOverlay();
    EXPECT_EQ(ZkView_GetCurrent()->eye[0], 77.0f);
    Game_SetPerfOverlayEnabled(0);
    Game_SetPerfOverlayFrameTime(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(Game_GetPerfOverlayFrameTime(), 1.0f / 60.0f);
}

TEST(HostOptions, ProfileSwitch)
{
    char prog[] = "game", opt[] = "--profile";
    char* argv[] = {prog, opt};
    bool before = Host_GetOptions().profile;
    ASSERT_TRUE(Host_ParseArgs(2, argv));
    EXPECT_TRUE(Host_GetOptions().profile);
    Host_GetOptions().profile = before;
}

} // namespace
