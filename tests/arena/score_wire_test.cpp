// The season score ticker: the status of the day's other games against the
// current game's clock, the records and scores it shows, the order of its
// items and their times, its slide, and that it is armed and shown in the
// same half of a season game and never in another game type.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Game/ai/Legacy/Mode.h"
#include "Game/arena/ScoreWire.h"
#include "Game/core/GameLifecycle.h"
#include "Game/core/GameRandom.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkrandom.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimTimer.h"

namespace {

constexpr int kDay = 4;

std::u16string Text(const ZkWChar* s) { return s ? std::u16string(s) : std::u16string(); }

class ScoreWire : public ::testing::Test {
protected:
    void SetUp() override
    {
        Mode_Reset();
        Mode_SetType(1);
        Mode_SetCurrentDay(kDay);
        Mode_SetCurrentGame(0);
        saved = g_GameSettings;
        g_GameSettings.GameType = kGameTypeSeason;
        g_GameSettings.SettingsScoreWire = 1;
        savedPeriod = g_SimPeriod;
        g_SimPeriod = 2;
        savedRun = Game_GetRunState();
        Game_SetRunState(kGameRunRunning);
        ZkRandom_Seed(&g_GameRandom, 3);
        Anim_TimerInitRoot();
        Mode_RegisterScoreWire();
        Game_RegisterScoreWire();
        ScoreWire_Init();
        // The current game: day kDay, 1/2/24, 19:00.
        SetGame(0, kModeGameToPlay, 0, 1, 1, 2, 24, 19, 0);
    }
    void TearDown() override
    {
        ScoreWire_Stop();
        Anim_TimerShutdownRoot();
        Mode_Reset();
        g_GameSettings = saved;
        g_SimPeriod = savedPeriod;
        Game_SetRunState(savedRun);
    }
    static void SetGame(int game, int state, int home, int away, int b3, int b4, int year, int hour, int minute)
    {
        ModeScheduleGame e = {uint8_t(state), uint8_t(home), uint8_t(away), uint8_t(b3), uint8_t(b4),
                              uint8_t(year), uint8_t(hour), uint8_t(minute)};
        Mode_SetScheduleGame(kDay, game, &e);
    }
    // Plays a game of another day between the slots with the score.
    static void PlayEarlier(int day, int game, int home, int away, int homeScore, int awayScore)
    {
        ModeScheduleGame e = {kModeGamePlayed, uint8_t(home), uint8_t(away), 1, 1, 24, 19, 0};
        Mode_SetScheduleGame(day, game, &e);
        Mode_SetHomePeriodScore(day, game, 0, homeScore);
        Mode_SetAwayPeriodScore(day, game, 0, awayScore);
    }
    // Steps the ticker a frame at a time over the seconds.
    static void Run(float seconds, float dt = 0.1f)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt)
            ScoreWire_Update(dt);
    }

    GameSettings saved{};
    int32_t savedPeriod = 0;
    GameRunState savedRun{};
};

TEST_F(ScoreWire, StatusFollowsDatesAndTheCurrentGamesClock)
{
    struct Exact {
        int hour, minute, period, overtimePoints, status;
    };
    // The current game starts at 19:00; its clock is 19:00 + period x 45.
    const Exact exact[] = {
        {19, 0, 1, 0, 1},  {19, 0, 4, 0, 4},  {19, 46, 1, 0, 0}, {19, 0, 2, 0, 2},  {18, 15, 1, 0, 2},
        {18, 14, 1, 0, 3}, {17, 30, 1, 0, 3}, {17, 29, 1, 0, 4}, {16, 45, 1, 0, 4}, {16, 44, 1, 0, 6},
        {16, 44, 1, 3, 5}, {16, 0, 1, 3, 5},  {15, 59, 1, 3, 6},
    };
    for (const Exact& c : exact) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) + " period " + std::to_string(c.period));
        SetGame(1, kModeGamePlayed, 2, 3, 1, 2, 24, c.hour, c.minute);
        Mode_SetHomePeriodScore(kDay, 1, 2, c.overtimePoints);
        g_SimPeriod = c.period;
        EXPECT_EQ(ScoreWire_GameStatus(1), c.status);
    }
    struct Dated {
        int b3, b4, year, status;
    };
    const Dated dated[] = {{1, 1, 24, 6}, {0, 30, 24, 6}, {1, 3, 24, 0}, {2, 1, 24, 0}, {12, 31, 99, 6}, {0, 0, 25, 0}};
    g_SimPeriod = 1;
    for (const Dated& c : dated) {
        SCOPED_TRACE(std::to_string(c.b3) + "/" + std::to_string(c.b4) + "/" + std::to_string(c.year));
        SetGame(1, kModeGamePlayed, 2, 3, c.b3, c.b4, c.year, 19, 0);
        EXPECT_EQ(ScoreWire_GameStatus(1), c.status);
    }
}

TEST_F(ScoreWire, RecordsLeaveOutAGameStillUnderWay)
{
    // Slot 2 went 10-3 before today, slot 3 4-4-1; today slot 2 beat slot 3
    // 70-61 (counted in the records the mode keeps).
    int game = 0;
    for (int i = 0; i < 10; ++i)
        PlayEarlier(1, game++, 2, 9, 50, 40);
    for (int i = 0; i < 3; ++i)
        PlayEarlier(1, game++, 2, 9, 40, 50);
    for (int i = 0; i < 4; ++i)
        PlayEarlier(2, i, 3, 9, 50, 40);
    for (int i = 4; i < 8; ++i)
        PlayEarlier(2, i, 3, 9, 40, 50);
    PlayEarlier(2, 8, 3, 9, 45, 45);
    SetGame(1, kModeGamePlayed, 2, 3, 1, 2, 24, 17, 0);
    Mode_SetHomePeriodScore(kDay, 1, 0, 70);
    Mode_SetAwayPeriodScore(kDay, 1, 0, 61);

    ScoreWire_FillGame(1, 3);
    EXPECT_EQ(Text(g_ScoreWire.slots[0]), u"(4-4-1)");   // the second team, row 1
    EXPECT_EQ(Text(g_ScoreWire.slots[1]), u"(10-3)   ");  // the first team, row 2
    EXPECT_EQ(Text(g_ScoreWire.slots[4]), u"61");
    EXPECT_EQ(Text(g_ScoreWire.slots[5]), u"70");
    ScoreWire_FillGame(1, 6);
    EXPECT_EQ(Text(g_ScoreWire.slots[0]), u"(4-5-1)");
    EXPECT_EQ(Text(g_ScoreWire.slots[1]), u"(11-3)   ");
    // A draw still under way takes one tie from each.
    Mode_SetAwayPeriodScore(kDay, 1, 0, 70);
    ScoreWire_FillGame(1, 2);
    EXPECT_EQ(Text(g_ScoreWire.slots[0]), u"(4-4-1)");
    EXPECT_EQ(Text(g_ScoreWire.slots[1]), u"(10-3)   ");
}

// A day without another played game: message 0 for 4 s, two random others
// for 8 s each, then the ticker goes and slides down.
TEST_F(ScoreWire, ADayWithoutOtherGamesShowsTheMessages)
{
    SetGame(1, kModeGameToPlay, 2, 3, 1, 2, 24, 19, 0); // not played
    ScoreWire_Start();
    ASSERT_EQ(ScoreWire_IsShown(), 1);
    EXPECT_EQ(g_ScoreWire.itemKind, kScoreWireItemMessage);
    EXPECT_EQ(g_ScoreWire.messageIndex, 0);
    EXPECT_FLOAT_EQ(g_ScoreWire.itemTimer, 4.0f);
    Run(4.05f);
    const int second = g_ScoreWire.messageIndex;
    EXPECT_NE(second, 0);
    EXPECT_NEAR(g_ScoreWire.itemTimer, 8.0f, 0.11f);
    Run(8.05f);
    const int third = g_ScoreWire.messageIndex;
    EXPECT_NE(third, 0);
    EXPECT_NE(third, second);
    EXPECT_EQ(ScoreWire_IsShown(), 1);
    EXPECT_FLOAT_EQ(g_ScoreWire.slide, kScoreWireSlideMax);
    EXPECT_EQ(g_ScoreWire.barTop, 448 - 55);
    Run(8.05f);
    EXPECT_EQ(ScoreWire_IsShown(), 0);
    Run(3.0f);
    EXPECT_EQ(g_ScoreWire.slide, 0.0f);
    EXPECT_EQ(g_ScoreWire.barTop, 448);
}

// The played games of the day come first, each once, 4 s each; the
// current game and games not begun are left out.
TEST_F(ScoreWire, ShowsEachPlayedGameOfTheDayOnce)
{
    SetGame(1, kModeGamePlayed, 2, 3, 1, 2, 24, 17, 0);
    SetGame(2, kModeGamePlayed, 4, 5, 1, 2, 24, 18, 0);
    SetGame(3, kModeGamePlayed, 6, 7, 1, 2, 24, 23, 0);  // not begun on the clock
    SetGame(4, kModeGameToPlay, 8, 9, 1, 2, 24, 17, 0);  // not played
    Mode_SetHomePeriodScore(kDay, 1, 0, 11);
    Mode_SetHomePeriodScore(kDay, 2, 0, 22);
    ScoreWire_Start();
    std::u16string seen;
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(g_ScoreWire.itemKind, kScoreWireItemGame);
        seen += Text(g_ScoreWire.slots[5]) + u",";
        Run(4.05f);
    }
    EXPECT_TRUE(seen == u"11,22," || seen == u"22,11,") << std::string(seen.begin(), seen.end());
    EXPECT_EQ(g_ScoreWire.itemKind, kScoreWireItemMessage);
    EXPECT_EQ(g_ScoreWire.messageIndex, 0);
}

// Armed in the second half, the ticker starts within two minutes of the
// half and shows in it; the next period takes it away.
TEST_F(ScoreWire, ArmedAndShownInTheSecondHalf)
{
    g_SimPeriod = 1;
    ScoreWire_Arm();
    EXPECT_EQ(g_ScoreWire.armingCounter, kScoreWireUnarmed);
    g_SimPeriod = 2;
    ScoreWire_Arm();
    ASSERT_EQ(g_ScoreWire.armingCounter, kScoreWireArmed);
    EXPECT_GE(g_ScoreWire.startTime, 0.0f);
    EXPECT_LT(g_ScoreWire.startTime, kScoreWireStartDelay);
    int frames = 0;
    while (!ScoreWire_IsShown() && frames < 121 * 10) {
        Anim_TimerAdvanceRoot(0.1f);
        ScoreWire_Update(0.1f);
        ++frames;
    }
    ASSERT_EQ(ScoreWire_IsShown(), 1);
    EXPECT_EQ(g_ScoreWire.armingCounter, 1);
    Run(1.0f);
    EXPECT_GT(g_ScoreWire.slide, 0.0f);
    EXPECT_LT(g_ScoreWire.barTop, 448);
    g_SimPeriod = 3;
    ScoreWire_Update(0.1f);
    EXPECT_EQ(ScoreWire_IsShown(), 0);
}

// The showing ends after 30 s, and while the option is off the bar sinks
// 16 a frame with the items' time standing.
TEST_F(ScoreWire, ShowingEndsAtThirtySecondsAndHidesWhenSwitchedOff)
{
    for (int g = 1; g <= 12; ++g) {
        SetGame(g, kModeGamePlayed, 2 * g, 2 * g + 1, 1, 1, 24, 19, 0);
    }
    ScoreWire_Start();
    Run(1.0f);
    g_GameSettings.SettingsScoreWire = 0;
    const float timer = g_ScoreWire.itemTimer;
    ScoreWire_Update(0.1f);
    EXPECT_FLOAT_EQ(g_ScoreWire.slide, 22.0f - 16.0f);
    EXPECT_FLOAT_EQ(g_ScoreWire.itemTimer, timer);
    g_GameSettings.SettingsScoreWire = 1;
    Run(28.0f);
    EXPECT_EQ(ScoreWire_IsShown(), 1);
    Run(1.0f);
    EXPECT_EQ(ScoreWire_IsShown(), 0);
}

TEST_F(ScoreWire, OtherGameTypesNeitherArmNorShow)
{
    for (int type : {kGameTypeExhibition, kGameTypePlayoff, kGameTypePractice}) {
        SCOPED_TRACE(type);
        g_GameSettings.GameType = type;
        const ZkRandom before = g_GameRandom;
        ScoreWire_Arm();
        EXPECT_EQ(g_ScoreWire.armingCounter, kScoreWireUnarmed);
        EXPECT_EQ(std::memcmp(&before, &g_GameRandom, sizeof before), 0);
        ScoreWire_Start();
        Run(1.0f);
        EXPECT_EQ(ScoreWire_IsShown(), 0);
        EXPECT_EQ(g_ScoreWire.slide, 0.0f);
    }
}

} // namespace
