// The season score ticker in a season of the default roster run by the mode
// manager: the day's other games are played by quick result, the user's game
// is started through the mode, and in its second half the ticker shows the
// other games with their teams, scores and star players, then its messages.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Game/ai/Legacy/Mode.h"
#include "Game/arena/ScoreWire.h"
#include "Game/core/GameLifecycle.h"
#include "Game/core/GameRandom.h"
#include "Game/core/GameServices.h"
#include "Game/core/zkrandom.h"
#include "Game/data/DataTypes.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimTimer.h"
#include "legacy/default_roster_fixture.h"

namespace {

constexpr int kDay = 0;
constexpr int kTeams = 6;

std::u16string Text(const ZkWChar* s) { return s ? std::u16string(s) : std::u16string(); }

class SeasonTicker : public DefaultRosterTest {
protected:
    void SetUp() override
    {
        DefaultRosterTest::SetUp();
        Mode_Reset();
        ZkRandom_SeedGlobal(5);
        ZkRandom_Seed(&g_GameRandom, 9);
        savedPeriod = g_SimPeriod;
        savedRun = Game_GetRunState();
        Anim_TimerInitRoot();
    }
    void TearDown() override
    {
        ScoreWire_Stop();
        ScoreWire_SetSeason(nullptr);
        ScoreWire_SetGameHooks(nullptr);
        Anim_TimerShutdownRoot();
        Mode_Reset();
        g_SimPeriod = savedPeriod;
        Game_SetRunState(savedRun);
        DefaultRosterTest::TearDown();
    }
    static void SetGame(int game, int state, int home, int away, int hour)
    {
        ModeScheduleGame e = {uint8_t(state), uint8_t(home), uint8_t(away), 1, 12, 24, uint8_t(hour), 0};
        Mode_SetScheduleGame(kDay, game, &e);
    }
    // A season of the roster's first teams: two games at 15:00 the mode
    // plays by quick result, then slot 0, the user's, at home at 19:00.
    void StartSeasonGame()
    {
        Mode_SetType(kModeSeason);
        for (int s = 0; s < kTeams; ++s)
            Mode_SetTeam(s, Roster_GetTeam(s));
        Mode_SetUserSlot(0, 1);
        SetGame(0, kModeGameToSimulate, 2, 3, 15);
        SetGame(1, kModeGameToSimulate, 5, 4, 15);
        SetGame(2, kModeGameToPlay, 0, 1, 19);
        ASSERT_EQ(Mode_SimulateDayUntilUserGame(kDay), 2);
        Mode_SetCurrentGame(2);
        ASSERT_EQ(Mode_GetScheduleGame(kDay, 0)[0], kModeGamePlayed);
        ASSERT_EQ(Mode_GetScheduleGame(kDay, 1)[0], kModeGamePlayed);
        ASSERT_EQ(Mode_GetCurrentGame(), 2);
        ASSERT_EQ(Mode_StartCurrentGame(0, 0), 0);
        ASSERT_EQ(g_GameSettings.GameType, kGameTypeSeason);
        g_GameSettings.SettingsScoreWire = 1;
        Game_RegisterScoreWire();
        Game_SetRunState(kGameRunRunning);
        g_SimPeriod = 1;
        ScoreWire_Init();
    }
    // Frames of 1/10 s until the ticker shows, at most the arming's delay.
    static bool RunUntilShown()
    {
        for (int f = 0; f < int(kScoreWireStartDelay * 10) + 10 && !ScoreWire_IsShown(); ++f) {
            Anim_TimerAdvanceRoot(0.1f);
            ScoreWire_Update(0.1f);
        }
        return ScoreWire_IsShown() != 0;
    }
    static void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.1f) {
            Anim_TimerAdvanceRoot(0.1f);
            ScoreWire_Update(0.1f);
        }
    }
    // The ticker's line for the day's game: away name and score, home name
    // and score, as its slots hold them.
    static std::u16string Expected(int game)
    {
        const uint8_t* e = Mode_GetScheduleGame(kDay, game);
        const TeamRecord* home = Mode_GetTeam(e[1]);
        const TeamRecord* away = Mode_GetTeam(e[2]);
        return Text(away->selectName.Get()) + u"|" + Text(home->selectName.Get()) + u"|" +
               Wide(std::to_string(Mode_GetAwayScore(kDay, game))) + u"|" +
               Wide(std::to_string(Mode_GetHomeScore(kDay, game)));
    }
    static std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }
    static std::string Ascii(const ZkWChar* s)
    {
        std::string out;
        for (; s && *s; ++s)
            out += char(*s);
        return out;
    }
    static std::u16string Shown()
    {
        return Text(g_ScoreWire.slots[2]) + u"|" + Text(g_ScoreWire.slots[3]) + u"|" + Text(g_ScoreWire.slots[4]) +
               u"|" + Text(g_ScoreWire.slots[5]);
    }

    int32_t savedPeriod = 0;
    GameRunState savedRun{};
};

TEST_F(SeasonTicker, TheSecondHalfShowsTheDaysOtherGamesThenTheMessages)
{
    StartSeasonGame();
    // The first half neither arms nor shows it.
    ScoreWire_Arm();
    EXPECT_FALSE(RunUntilShown());
    g_SimPeriod = 2;
    ScoreWire_Arm();
    ASSERT_TRUE(RunUntilShown());

    std::set<std::u16string> seen;
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(g_ScoreWire.itemKind, kScoreWireItemGame) << i;
        seen.insert(Shown());
        // The games ended hours before this half: final, each side's
        // record with its result (the first record the away side's), and a
        // star player's line.
        const bool awayWon = std::stoi(Ascii(g_ScoreWire.slots[4])) >
                             std::stoi(Ascii(g_ScoreWire.slots[5]));
        EXPECT_EQ(Text(g_ScoreWire.slots[0]), awayWon ? u"(1-0)   " : u"(0-1)   ");
        EXPECT_EQ(Text(g_ScoreWire.slots[1]), awayWon ? u"(0-1)   " : u"(1-0)   ");
        EXPECT_NE(Text(g_ScoreWire.slots[6]).find(u" PTS  "), std::u16string::npos);
        EXPECT_FALSE(Text(g_ScoreWire.slots[7]).empty());
        Run(4.1f);
    }
    EXPECT_EQ(seen, (std::set<std::u16string>{Expected(0), Expected(1)}));
    // The user's own game is not among them; the messages follow.
    EXPECT_EQ(g_ScoreWire.itemKind, kScoreWireItemMessage);
    EXPECT_EQ(g_ScoreWire.messageIndex, 0);
    Run(24.0f);
    EXPECT_EQ(ScoreWire_IsShown(), 0);
}

} // namespace
