/*
 * Checks the replay commands of director scripts: first the planner that times a script against
 * the commentary, then the handlers that act on the shared g_ActionReplay. The planner takes its
 * whole input as arguments and is run over a table of cases. The handler tests write
 * g_ActionReplay by hand, call a start or update handler, and read the returned status or the
 * changed field. That state outlives a test, so the fixture resets it before each one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Game/camera/ActionReplay.h"
#include "Game/presentation/Director.h"
#include "Game/presentation/DirectorReplay.h"

namespace {

// Negative arguments travel as their two's-complement bits: -5 is stored as 0xFFFB, and a handler
// has to read the word back as signed.
DirectorCommandWord Replay(uint8_t id, int16_t argument = 0) { return {3, id, uint16_t(argument)}; }
DirectorCommandWord Pause(int16_t tenths) { return {0, 1, uint16_t(tenths)}; }

constexpr uint8_t kStart = 16, kSetRate = 18, kSyncBegin = 36, kSyncCommentary = 37, kSyncEnd = 38, kFlash = 45;
constexpr float kWipe = 0.3f;

// The plan adds up what the script after the setup will take and keeps the
// replay in time with the commentary still to come.
TEST(DirectorReplay, SyncPlanCountsTheScriptAgainstTheCommentary)
{
    // The first row in numbers: wipe 0.3 + pause 1.0 + pause 2.0 + flash 0.14 = 3.44 s; the pause
    // behind the end is not counted. Commentary of 5.0 s leaves 1.56 s to wait. At rate 0.5 the
    // start becomes 10 - 1.07 - 0.78 = 8.15.
    const struct {
        const char* what;
        std::vector<DirectorCommandWord> script;
        float remaining;
        float scriptTime, start, wait, delay;
    } cases[] = {
        // Waits after the begin move the start back at the rate then in force.
        {"waits after the begin",
         {Replay(kStart), Pause(10), Replay(kSetRate, 50), Replay(kSyncBegin), Pause(20), Replay(kFlash),
          Replay(kSyncEnd), Pause(99)},
         5.0f, 3.44f, 10.0f - 0.5f * 2.14f - 0.5f * 1.56f, 1.56f, 0.0f},
        // Commentary shorter than the script: the excess delays its line.
        {"a short commentary", {Replay(kStart), Replay(kSyncBegin), Pause(30), Replay(kSyncEnd)}, 1.0f, 3.3f,
         10.0f - 0.65f * 3.0f, 0.0f, 2.3f},
        // The commentary wait before the begin fixes the rate and the start.
        {"commentary before the begin",
         {Replay(kSyncCommentary), Replay(kSetRate, 100), Replay(kSyncBegin), Pause(10), Replay(kSyncEnd)}, 4.0f,
         1.0f, 10.0f, 3.0f, 0.0f},
        {"nothing to come", {}, 0.0f, 0.0f, 10.0f, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // 0.65 is the rate in force until the script sets one. The short-commentary row sets none,
        // so its start is 10 - 0.65 * 3.0 = 8.05.
        const ReplaySyncPlan plan = ReplayCmd_PlanSync(c.script.data(), uint32_t(c.script.size()), 0.65f, 10.0f,
                                                       c.remaining, kWipe);
        EXPECT_NEAR(plan.scriptTime, c.scriptTime, 1e-4f) << c.what;
        EXPECT_NEAR(plan.start, c.start, 1e-4f) << c.what;
        EXPECT_NEAR(plan.wait, c.wait, 1e-4f) << c.what;
        EXPECT_NEAR(plan.delay, c.delay, 1e-4f) << c.what;
    }
}

struct ReplayCommandTest : ::testing::Test {
    void SetUp() override
    {
        // The zeroing has to come first, or it would wipe the two markers for no bookmark and no
        // event.
        g_ActionReplay = {};
        g_ActionReplay.bookmark = kActionReplayNoBookmark;
        g_ActionReplay.replayEvent.type = kActionReplayNoEvent;
    }
};

TEST_F(ReplayCommandTest, WaitsFailOnceTheViewerIsGone)
{
    const DirectorCommandWord wait = Replay(kSyncCommentary);
    g_ActionReplay.sync.plannedWait = 1.0f;
    EXPECT_EQ(ReplayCmd_StartSyncWait(nullptr, &wait, nullptr), kDirectorStatusRunning);
    EXPECT_EQ(ReplayCmd_UpdateSyncCommentary(nullptr, &wait, nullptr, 0.5f), kDirectorStatusEndScript);
    g_ActionReplay.showing = 1;
    EXPECT_EQ(ReplayCmd_UpdateSyncCommentary(nullptr, &wait, nullptr, 0.5f), kDirectorStatusRunning);
    const DirectorCommandWord end = Replay(kSyncEnd);
    // The time spent at the commentary counts here too: 0.5 + 0.6 passes the planned 1.0 s.
    EXPECT_EQ(ReplayCmd_UpdateSyncEnd(nullptr, &end, nullptr, 0.6f), kDirectorStatusDone);
    EXPECT_EQ(ActionReplay_IsSyncDone(), 1);
}

TEST_F(ReplayCommandTest, BookmarkWaitsAndSeeks)
{
    const DirectorCommandWord word = Replay(30);
    // No bookmark: the wait is over at once and a seek goes nowhere.
    EXPECT_EQ(ReplayCmd_StartWaitForBookmark(nullptr, &word, nullptr), kDirectorStatusDone);
    ReplayCmd_MoveBookmark(uint16_t(int16_t(-20)), &word, nullptr);
    EXPECT_EQ(g_ActionReplay.bookmark, kActionReplayNoBookmark);
    g_ActionReplay.bookmark = 2.0f;
    // Moves are in tenths, so -5 takes 0.5 off 2.0.
    ReplayCmd_MoveBookmark(uint16_t(int16_t(-5)), &word, nullptr);
    EXPECT_NEAR(g_ActionReplay.bookmark, 1.5f, 1e-6f);
    EXPECT_EQ(ReplayCmd_StartWaitForBookmark(nullptr, &word, nullptr), kDirectorStatusRunning);
    g_ActionReplay.showing = 1;
    g_ActionReplay.replayTime = 1.0f;
    EXPECT_EQ(ReplayCmd_UpdateWaitForBookmark(nullptr, &word, nullptr, 0.1f), kDirectorStatusRunning);
    g_ActionReplay.replayTime = 1.5f;
    EXPECT_EQ(ReplayCmd_UpdateWaitForBookmark(nullptr, &word, nullptr, 0.1f), kDirectorStatusDone);
}

TEST_F(ReplayCommandTest, RateArgumentsAreHundredths)
{
    const DirectorCommandWord word = Replay(kSetRate);
    g_ActionReplay.hold = 1;
    ReplayCmd_SetRate(100, &word, nullptr);
    EXPECT_FLOAT_EQ(g_ActionReplay.rate, 1.0f);
    EXPECT_EQ(g_ActionReplay.hold, 0);
    // The sign survives the unsigned parameter: -50 is half speed backwards.
    ReplayCmd_SetRate(uint16_t(int16_t(-50)), &word, nullptr);
    EXPECT_FLOAT_EQ(g_ActionReplay.rate, -0.5f);
}

TEST_F(ReplayCommandTest, SessionNeedsASecondOfReplay)
{
    const DirectorCommandWord word = Replay(33);
    EXPECT_EQ(ReplayCmd_StartSession(nullptr, &word, nullptr), kDirectorStatusEndScript);
}

} // namespace
