// The quick result of an unplayed mode-schedule game on the default roster:
// a consistent box score, a winner every time, the steals cap, the dressed
// players and their injuries, and the whole-roster stat-line operations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Game/ai/Legacy/Mode.h"
#include "Game/ai/Legacy/QuickResult.h"
#include "Game/core/GameLifecycle.h"
#include "Game/core/GameRandom.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/data/RosterLineups.h"
#include "Game/data/SaveImage.h"
#include "legacy/default_roster_fixture.h"

namespace {

constexpr int kHome = 40;
constexpr int kAway = 41;

// Simulates games between two fixed roster teams and checks what each game adds to their records.
// Season lines pile up from game to game, so the tests take a snapshot before a game and compare
// differences.
class QuickResult : public DefaultRosterTest {
protected:
    void SetUp() override
    {
        DefaultRosterTest::SetUp();
        home = Roster_GetTeam(kHome);
        away = Roster_GetTeam(kAway);
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use both
        // teams without a null check.
        ASSERT_NE(home, nullptr);
        ASSERT_NE(away, nullptr);
        // Seeded again for each test, so its results don't depend on how many draws earlier tests
        // made.
        ZkRandom_Seed(&g_GameRandom, 7);
    }

    // The season lines of a team's listed players, in the list's order
    // before the game (a rebuilt lineup may reorder the list).
    struct Snapshot {
        // The two vectors run in parallel: lines[i] is a copy of the season line of players[i].
        // Keeping the player pointers ties each line to its player even when the team's list
        // changes order.
        std::vector<PlayerRecord*> players;
        std::vector<StatLine> lines;
    };
    static Snapshot Season(const TeamRecord* team)
    {
        Snapshot s;
        for (int i = 0; i < team->rosterCount; ++i) {
            s.players.push_back(team->roster[i]);
            s.lines.push_back(team->roster[i]->seasonStats);
        }
        return s;
    }
    // What one game added to each of those players' season lines.
    static std::vector<StatLine> Added(const TeamRecord*, const Snapshot& before)
    {
        std::vector<StatLine> added = before.lines;
        // The subtraction is cut back to 16 bits, so the difference is right even if a counter
        // wraps: from 65530 to 4 gives 10.
        for (size_t i = 0; i < added.size(); ++i)
            for (int f = 0; f < StatLine::kCount; ++f)
                added[i].counters[f] =
                    uint16_t(before.players[i]->seasonStats.counters[f] - before.lines[i].counters[f]);
        return added;
    }
    static int SumField(const std::vector<StatLine>& lines, int field)
    {
        int sum = 0;
        for (const StatLine& l : lines)
            sum += l.counters[field];
        return sum;
    }

    TeamRecord* home = nullptr;
    TeamRecord* away = nullptr;
};

TEST_F(QuickResult, BucketsFollowTheirThresholdTables)
{
    struct Case {
        int value, a, b;
    };
    // Both tables clamp to 0 at the low end and to 15 at the top, but their steps differ. The
    // three-point bucket goes from 0 at 5 straight to 2 at 6 and is full at 45, where the rating
    // bucket is still 1.
    for (const Case& c : {Case{-5, 0, 0}, Case{0, 0, 0}, Case{5, 0, 0}, Case{6, 0, 2}, Case{40, 0, 12},
                          Case{41, 1, 13}, Case{45, 1, 15}, Case{46, 2, 15}, Case{64, 5, 15}, Case{100, 15, 15},
                          Case{120, 15, 15}, Case{21, 0, 8}, Case{44, 1, 14}}) {
        EXPECT_EQ(QuickResult_RatingBucket(c.value), c.a) << c.value;
        EXPECT_EQ(QuickResult_ThreePointBucket(c.value), c.b) << c.value;
    }
}

// Many games in a row: every box score adds up, and no game is left level.
TEST_F(QuickResult, EveryGameAddsUpAndHasAWinner)
{
    int ties = 0;
    for (int game = 0; game < 60; ++game) {
        const auto homeBefore = Season(home), awayBefore = Season(away);
        // These are copies, not references, because the game changes the live records they are
        // compared with below.
        const TeamStatLine homeRecord = home->seasonStats, awayRecord = away->seasonStats;
        // The return value says whether the score was level and had to be broken. The points
        // checked below must differ in that case too, so the breaking points have to reach a
        // player's line.
        const int tie = QuickResult_SimulateGame(home, away, 0, 3, game, 0, 0);
        ties += tie;
        const auto h = Added(home, homeBefore), a = Added(away, awayBefore);
        const int hp = SumField(h, StatLine::kPoints), ap = SumField(a, StatLine::kPoints);
        ASSERT_NE(hp, ap) << "game " << game;
        // The whole score is stored in period 0, and the other four periods stay at zero.
        EXPECT_EQ(Mode_GetHomePeriodScore(3, game, 0), hp);
        EXPECT_EQ(Mode_GetAwayPeriodScore(3, game, 0), ap);
        for (int period = 1; period < 5; ++period)
            EXPECT_EQ(Mode_GetHomePeriodScore(3, game, period) + Mode_GetAwayPeriodScore(3, game, period), 0);

        // A steal needs a turnover by the other side, so one team's steals can't exceed the
        // other's turnovers.
        EXPECT_LE(SumField(h, StatLine::kSteals), SumField(a, StatLine::kTurnovers)) << "game " << game;
        EXPECT_LE(SumField(a, StatLine::kSteals), SumField(h, StatLine::kTurnovers)) << "game " << game;
        for (const auto* side : {&h, &a}) {
            int started = 0;
            for (const StatLine& l : *side) {
                const uint16_t* f = l.counters;
                // Field goals made leave out the threes, so each kind of basket is counted once: 4
                // field goals, 2 threes and 3 free throws give 8 + 6 + 3 = 17.
                EXPECT_EQ(f[StatLine::kPoints], 2 * f[StatLine::kFieldGoalsMade] + 3 * f[StatLine::kThreesMade] +
                                                     f[StatLine::kFreeThrowsMade]);
                EXPECT_LE(f[StatLine::kFieldGoalsMade], f[StatLine::kFieldGoalsAttempted]);
                EXPECT_LE(f[StatLine::kThreesMade], f[StatLine::kThreesAttempted]);
                EXPECT_LE(f[StatLine::kFreeThrowsMade], f[StatLine::kFreeThrowsAttempted]);
                EXPECT_LE(f[StatLine::kFouls], 6);
                EXPECT_LE(f[StatLine::kGamesPlayed], 1);
                started += f[StatLine::kGamesStarted];
            }
            EXPECT_EQ(started, 5);
            // The team's players share 14400 game units: 5 x 4 x the half
            // length in minutes, less what truncation drops.
            const int minutes = SumField(*side, StatLine::kMinutes);
            EXPECT_LE(minutes, 5 * 4 * g_GameSettings.OptHalfLength);
            // The margin of 12 allows for the part of a minute each player can lose. With a half
            // length of 6 the sum must lie between 108 and 120.
            EXPECT_GE(minutes, 5 * 4 * g_GameSettings.OptHalfLength - 12);
        }
        // This points into the live record, so it already shows the totals after the game.
        const uint16_t* hr = home->seasonStats.counters;
        EXPECT_EQ(hr[TeamStatLine::kPointsScored] - homeRecord.counters[TeamStatLine::kPointsScored], hp);
        EXPECT_EQ(hr[TeamStatLine::kPointsAllowed] - homeRecord.counters[TeamStatLine::kPointsAllowed], ap);
        EXPECT_EQ(hr[TeamStatLine::kSteals] - homeRecord.counters[TeamStatLine::kSteals], SumField(h, StatLine::kSteals));
        EXPECT_EQ(hr[TeamStatLine::kFouls] - homeRecord.counters[TeamStatLine::kFouls], SumField(h, StatLine::kFouls));
        EXPECT_EQ(hr[TeamStatLine::kWins] - homeRecord.counters[TeamStatLine::kWins], hp > ap ? 1 : 0);
        // The home win and the away loss are checked with the same condition, since no game ends
        // level.
        EXPECT_EQ(away->seasonStats.counters[TeamStatLine::kLosses] - awayRecord.counters[TeamStatLine::kLosses],
                  hp > ap ? 1 : 0);
        // A quick result gives no fast-break points, so this counter must keep its old value.
        EXPECT_EQ(hr[TeamStatLine::kFastBreakPoints], homeRecord.counters[TeamStatLine::kFastBreakPoints]);

        // The star line names a player of the game with his own counters.
        const QuickResultStarLine* star = Mode_GetGameStarLine(game, 0);
        ASSERT_NE(star, nullptr);
        ASSERT_NE(star->player.Get(), nullptr);
        const PlayerRecord* p = star->player.Get();
        // Positions 0 and 1 give the guard kind, and the higher ones all give the forward kind.
        EXPECT_EQ(star->kind, p->position <= 1 ? kQuickStarGuard : kQuickStarForward);
    }
    // This depends on the seed: a change in the number or order of the random draws gives other
    // games and could leave none of the 60 level.
    EXPECT_GT(ties, 0) << "60 games give at least one level score to break";
}

TEST_F(QuickResult, OneSeedGivesTheSameGame)
{
    const auto before = Season(home);
    // The same seed is set right before each game. The second game adds to the season lines of the
    // first, so the added amounts are compared and not the totals.
    ZkRandom_Seed(&g_GameRandom, 1234);
    QuickResult_SimulateGame(home, away, 0, 0, 1, 0, 0);
    const auto first = Added(home, before);
    const auto middle = Season(home);
    ZkRandom_Seed(&g_GameRandom, 1234);
    QuickResult_SimulateGame(home, away, 0, 0, 1, 0, 0);
    const auto second = Added(home, middle);
    ASSERT_EQ(first.size(), second.size());
    // Players are matched by position in the two snapshots, so the first game must leave the
    // list's order alone. An injury from it would also change who dresses for the second.
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(std::memcmp(&first[i], &second[i], sizeof(StatLine)), 0) << "player " << i;
}

// An injured player neither dresses nor gets a line; the next healthy one
// moves into the first five.
TEST_F(QuickResult, AnInjuredStarterSitsOut)
{
    PlayerRecord* starter = home->roster[0];
    // The type alone marks the player as injured; no duration is needed to keep him out.
    starter->injuryType = 3;
    const auto before = Season(home);
    QuickResult_SimulateGame(home, away, 0, 0, 2, 0, 0);
    const auto added = Added(home, before);
    for (int f = 0; f < StatLine::kCount; ++f)
        EXPECT_EQ(added[0].counters[f], 0) << "field " << f;
    int started = 0;
    // With index 0 out, the five starters must be the players at 1 to 5, so a start given to
    // anyone further down would leave the sum short.
    for (size_t i = 1; i < added.size() && i < 6; ++i)
        started += added[i].counters[StatLine::kGamesStarted];
    EXPECT_EQ(started, 5);
    EXPECT_EQ(home->roster[0].Get(), starter) << "the roster's order stays";
}

// A side with nobody healthy shares no minutes: no division by zero, no
// line for anyone, and the game still ends with a winner.
TEST_F(QuickResult, ASideWithNoHealthyPlayerStillGetsAResult)
{
    for (int i = 0; i < home->rosterCount; ++i)
        home->roster[i]->injuryType = 5;
    const auto before = Season(home);
    const auto awayBefore = Season(away);
    QuickResult_SimulateGame(home, away, 0, 0, 3, 0, 0);
    for (const StatLine& l : Added(home, before))
        for (uint16_t c : l.counters)
            EXPECT_EQ(c, 0);
    // The home score is read from the schedule, because no home player has a line to add up. The
    // away score must still match its players' points.
    const int hp = Mode_GetHomePeriodScore(0, 3, 0), ap = Mode_GetAwayPeriodScore(0, 3, 0);
    EXPECT_NE(hp, ap);
    EXPECT_EQ(ap, SumField(Added(away, awayBefore), StatLine::kPoints));
}

TEST_F(QuickResult, WithInjuriesOffNobodyIsHurt)
{
    // The first 80 games also show that both teams are healthy before the option is turned on, so
    // an injury found later comes from the second run.
    g_GameSettings.OptInjuries = 0;
    for (int game = 0; game < 80; ++game)
        QuickResult_SimulateGame(home, away, 0, 0, game, 0, 0);
    for (const TeamRecord* t : {home, away})
        for (int i = 0; i < t->rosterCount; ++i)
            EXPECT_EQ(t->roster[i]->injuryType, 0);

    g_GameSettings.OptInjuries = 1;
    int hurt = 0;
    // Stops at the first game that hurts someone. The limit of 200 keeps the loop finite if
    // injuries never come.
    for (int game = 0; game < 200 && !hurt; ++game) {
        QuickResult_SimulateGame(home, away, 0, 0, game, 0, 0);
        for (const TeamRecord* t : {home, away})
            for (int i = 0; i < t->rosterCount; ++i)
                hurt += t->roster[i]->injuryType != 0;
    }
    EXPECT_GT(hurt, 0) << "with the option on, full rosters do get hurt";
}

TEST_F(QuickResult, TheSeasonResetKeepsStartsAndTheCareerTakesTheRest)
{
    PlayerRecord* p = Save_GetSlotPlayer(kHome * 12 + 2);
    ASSERT_NE(p, nullptr);
    for (int f = 0; f < StatLine::kCount; ++f) {
        // Each field gets its own value, 10 plus its index, so a value added to the wrong field
        // shows in the sum.
        p->seasonStats.counters[f] = uint16_t(10 + f);
        p->careerStats.counters[f] = 100;
    }
    home->seasonStats.counters[TeamStatLine::kWins] = 9;
    // The career has to take the season before the reset clears it. Points are field 16, so 100 +
    // 26 gives 126, and games played are field 0, so 100 + 10 gives 110.
    StatLine_AddSeasonToCareer();
    EXPECT_EQ(p->careerStats.counters[StatLine::kGamesPlayed], 110);
    EXPECT_EQ(p->careerStats.counters[StatLine::kGamesStarted], 100) << "starts are not carried";
    EXPECT_EQ(p->careerStats.counters[StatLine::kPoints], 126);
    StatLine_ResetSeason();
    // The 11 is the season value 10 + 1 set above. Starts are neither added to the career nor
    // cleared.
    EXPECT_EQ(p->seasonStats.counters[StatLine::kGamesStarted], 11) << "field 1 survives the reset";
    EXPECT_EQ(p->seasonStats.counters[StatLine::kPoints], 0);
    EXPECT_EQ(home->seasonStats.counters[TeamStatLine::kWins], 0);
}

TEST_F(QuickResult, StatLineSumsAddOneFieldOverTheLines)
{
    StatLine lines[3] = {};
    for (int i = 0; i < 3; ++i)
        for (int f = 0; f < StatLine::kCount; ++f)
            lines[i].counters[f] = uint16_t((i + 1) * (f + 1));
    struct Case {
        int (*sum)(const StatLine*, int);
        int field;
    };
    const Case cases[] = {
        {StatLine_SumPoints, 16},    {StatLine_SumTurnovers, 15},   {StatLine_SumSteals, 11},
        {StatLine_SumFieldGoalsMade, 3}, {StatLine_SumFieldGoalsAttempted, 4}, {StatLine_SumThreeMade, 5},
        {StatLine_SumThreeAttempts, 6}, {StatLine_SumFreeMade, 7},   {StatLine_SumFreeAttempts, 8},
        {StatLine_SumOffRebounds, 9}, {StatLine_SumDefRebounds, 10}, {StatLine_SumBlocks, 12},
        {StatLine_SumAssists, 14},   {StatLine_SumFouls, 13},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.sum(lines, 3), 6 * (c.field + 1)) << c.field;
        // A count of 0 gives 0 even though the lines hold values, so the functions go by the
        // count.
        EXPECT_EQ(c.sum(lines, 0), 0);
    }
    // This one has the same form as the other sums but gives 0 for lines that are full of nonzero
    // counters.
    EXPECT_EQ(StatLine_SumNothing(lines, 3), 0);
}

} // namespace
