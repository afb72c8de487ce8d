// The simulation inside a loaded game: the teams bound to the game's rosters
// of the default data set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Game/core/GameFlow.h"
#include "Game/core/GameLifecycle.h"
#include "Game/core/GameMain.h"
#include "Game/core/Input.h"
#include "Game/core/zkfile.h"
#include "Game/core/zkheap.h"
#include "Game/core/zklib.h"
#include "Game/core/zkres.h"
#include "Game/core/zktime.h"
#include "Game/data/GameSettings.h"
#include "Game/data/Playbook.h"
#include "Game/data/RosterData.h"
#include "Game/data/UserRecords.h"
#include "Game/screens/FlowFamilies.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimEntities.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/SimTimer.h"
#include "Game/sim/UserStats.h"
#include "Platform/host/host.h"
#include "lib/zkhostdir.h"
#include "sim/sim_fixture.h"
#include "support/loaded_game_fixture.h"

namespace {

// Starts games on the loaded rosters and follows the data from the lineup to the users' saved
// results. The first tests check that court and bench entities point at the roster records in
// order, and that the pregame sequence ends in the jump ball. The later ones make a controller
// drive a player, which binds that controller's statistics slot to the player's side. Counters
// then go into the slot, and the end of the game turns them, with the final score, into wins,
// losses and personal bests of the user assigned to the controller.
TEST_F(LoadedGame, TheLineupsStartOnTheCourtAndTheRestSitOnTheBench)
{
    StartGame(kGameTypeExhibition);
    // Pairs a team with the roster lookup of the same side, so one loop checks home and away.
    struct Side {
        const SimTeam& team;
        PlayerRecord* (*player)(int);
    } sides[] = {{g_HomeTeam, Game_GetHomeTeamPlayer}, {g_AwayTeam, Game_GetAwayTeamPlayer}};
    for (const Side& side : sides) {
        const std::vector<SimPlayer*> court = Team(side.team);
        const std::vector<SimBench*> bench = TeamBench(side.team);
        ASSERT_EQ(court.size(), 5u);
        ASSERT_EQ(bench.size(), 7u);
        for (size_t i = 0; i < court.size(); ++i) {
            SCOPED_TRACE(i);
            PlayerRecord* r = side.player(int(i));
            ASSERT_TRUE(r);
            EXPECT_EQ(court[i]->record, r);
            // A height of 72 gives scale 1, so a player of 81 would be drawn at 1.125.
            EXPECT_FLOAT_EQ(court[i]->ent.scale, float(r->height) / 72.0f);
            EXPECT_EQ(Sim_FindPlayerByRecord(&side.team, r), court[i]);
        }
        for (size_t i = 0; i < bench.size(); ++i) {
            SCOPED_TRACE(i);
            // The bench continues the roster after the five starters: bench 0 is roster player 5
            // and bench 6 is player 11.
            PlayerRecord* r = side.player(int(5 + i));
            ASSERT_TRUE(r);
            EXPECT_EQ(bench[i]->record, r);
            EXPECT_FLOAT_EQ(bench[i]->ent.scale, float(r->height) / 72.0f);
            EXPECT_EQ(Sim_FindBenchByRecord(&side.team, r), bench[i]);
        }
    }
    // Slots count from 1 while roster indices count from 0, so slot 5 is player 4.
    EXPECT_EQ(Sim_GetHomeRecordBySlot(1), Game_GetHomeTeamPlayer(0));
    EXPECT_EQ(Sim_GetAwayRecordBySlot(5), Game_GetAwayTeamPlayer(4));
    // The game opens with the introductions: nobody holds the ball yet.
    ASSERT_EQ(g_GameSettings.OptPlayerIntros, 1);
    EXPECT_EQ(g_PregameSeqActive, 1);
    EXPECT_EQ(g_SimBall->holder, nullptr);

    // The shoot-around, the tip-off set-up and the walk-out run to the end.
    int frames = 0;
    // The limit turns a sequence that never finishes into a failed check below instead of an
    // endless loop.
    for (; frames < 10000 && g_PregameSeqActive; ++frames)
        Frames(1);
    EXPECT_EQ(g_SimFrameNumber, frames);
    EXPECT_GT(g_SimTime, 30.0f);
    EXPECT_EQ(g_PregameSeqActive, 0);
    // Every player has his own record and size back after the shoot-around.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(Team(g_HomeTeam)[i]->record, Game_GetHomeTeamPlayer(int(i)));
        EXPECT_FLOAT_EQ(Team(g_HomeTeam)[i]->ent.scale, float(Game_GetHomeTeamPlayer(int(i))->height) / 72.0f);
    }
    EXPECT_EQ(g_SimGameState, kGameStateJumpBall);
    EXPECT_EQ(g_SimProfiler.inUse, 15);
    EndGame();
    EXPECT_EQ(g_SimBall, nullptr);
    // Ending the game clears the player entities, but they can still be listed and read.
    for (SimPlayer* p : Players())
        EXPECT_EQ(p->ent.scale, 0.0f);
}

TEST_F(LoadedGame, AStreetGamePutsItsPlayersPerSideOnTheCourt)
{
    // Must be set before the game starts, because the start decides how many players go on the
    // court.
    g_GameSettings.OptStreetMode = 1;
    StartGame(kGameTypeRidOva);
    EXPECT_EQ(Team(g_HomeTeam).size(), 3u);
    EXPECT_EQ(Team(g_AwayTeam).size(), 3u);
    EXPECT_EQ(Team(g_AwayTeam)[2]->record, Game_GetAwayTeamPlayer(2));
    // With three on the court the bench begins at roster player 3, not at 5.
    EXPECT_EQ(TeamBench(g_AwayTeam)[0]->record, Game_GetAwayTeamPlayer(3));
    Frames(3);
    EXPECT_EQ(g_SimFrameNumber, 3);
}

} // namespace

// ---------------------------------------------------------------------------
// Per-controller user statistics

namespace {

// Starts an exhibition with no users and no controller assignments left over, so that a test sees
// only the bindings and counts it makes itself.
class UserStatsGame : public LoadedGame {
protected:
    void SetUp() override
    {
        LoadedGame::SetUp();
        User_ResetAll();
        for (int c = 0; c < kSettingsControllerCount; ++c)
            Settings_SetControllerUser(c, nullptr);
        StartGame(kGameTypeExhibition);
        // The entities are looked up after the start, when the lineups have been placed on the
        // court.
        home = Team(g_HomeTeam);
        away = Team(g_AwayTeam);
    }
    void TearDown() override
    {
        // The assignments point into the user records, so they are dropped before the records are
        // reset and the game is torn down.
        for (int c = 0; c < kSettingsControllerCount; ++c)
            Settings_SetControllerUser(c, nullptr);
        User_ResetAll();
        LoadedGame::TearDown();
    }

    // Claims the record at the given index directly, with a name starting at A for index 0. The
    // test must still assign it to a controller before anything can be credited to it.
    static UserRecord* MakeUser(int index)
    {
        UserRecord* u = &g_UserRecords[index];
        u->name[0] = char16_t(u'A' + index);
        u->inUse = 1;
        return u;
    }

    // Writing the port alone binds nothing; the lookup that follows binds the controller's slot to
    // the player's side. Returns the controller, or -1 when the port is -1.
    static int Drive(SimPlayer* p, int controller)
    {
        p->ent.control->port = controller;
        return UserStats_GetPlayerController(p);
    }

    // The score words and the box score agree: the points are free throws of
    // each side's last player (the credit reads the box score's game totals).
    void SetScore(int homeScore, int awayScore)
    {
        g_TeamGameStates[0].Score = homeScore;
        g_TeamGameStates[1].Score = awayScore;
        PlayerGameStats* h = Sim_GetPlayerGameStats(home.back()->record);
        PlayerGameStats* a = Sim_GetPlayerGameStats(away.back()->record);
        // A failed assertion leaves this helper only, not the test that called it.
        ASSERT_NE(h, nullptr);
        ASSERT_NE(a, nullptr);
        // A free throw is worth one point, so the count equals the score. This fills the box score
        // and not the controller slots, so these points never show up in a user's personal bests.
        h->Stats.Shooting[0].FreeThrowsMade = homeScore;
        a->Stats.Shooting[0].FreeThrowsMade = awayScore;
    }

    std::vector<SimPlayer*> home, away;
};

TEST_F(UserStatsGame, AControllerBindsToItsPlayersSideInLineupOrder)
{
    EXPECT_EQ(g_UserStatSlots[3].boundSide, kUserStatSideUnbound);
    EXPECT_EQ(Drive(home[1], -1), -1);
    EXPECT_EQ(Drive(home[1], 3), 3);
    const UserStatSlot& slot = g_UserStatSlots[3];
    EXPECT_EQ(slot.boundSide, kUserStatSideHome);
    int i = 0;
    // The slot follows the whole roster, bench included, up to its fixed number of records.
    for (PlayerRecord* p = Game_GetHomeFirstPlayer(); p && i < kUserStatRecords; p = Game_GetHomeNextPlayer(p), ++i)
        EXPECT_EQ(slot.records[i].player, p) << i;
    // Proves that the loop went past the five starters and did not pass by checking nothing.
    EXPECT_GT(i, 5);
    // Other slots stay unbound.
    EXPECT_EQ(g_UserStatSlots[2].boundSide, kUserStatSideUnbound);
    EXPECT_EQ(UserStats_GetPlayerController(nullptr), -1);
}

TEST_F(UserStatsGame, CountersChangeOnlyTheMatchingRecordOfAValidController)
{
    ASSERT_EQ(Drive(home[0], 0), 0);
    PlayerRecord* r = home[0]->record;
    UserStats_AddFieldGoalsMade(0, r, 1);
    UserStats_AddFieldGoalsAttempted(0, r, 1);
    UserStats_AddBlocks(0, r, 1);
    UserStats_RemoveBlocks(0, r, 1);
    // The second removal finds the count at zero and must leave it there; an unsigned count would
    // otherwise wrap to a huge value.
    UserStats_RemoveBlocks(0, r, 1);
    // Refused controllers and a player of the other side.
    UserStats_AddSteals(-1, r, 1);
    UserStats_AddSteals(16, r, 1);
    // The slot is bound to the home side, so it holds no record for an away player and the steal
    // is dropped.
    UserStats_AddSteals(0, away[0]->record, 1);
    UserStats_AddTurnovers(0, r, 1);
    const UserStatRecord& rec = g_UserStatSlots[0].records[0];
    ASSERT_EQ(rec.player, r);
    EXPECT_EQ(rec.fieldGoalsMade, 1u);
    EXPECT_EQ(rec.fieldGoalsAttempted, 1u);
    EXPECT_EQ(rec.blocks, 0u);
    EXPECT_EQ(rec.steals, 0u);
    EXPECT_EQ(rec.turnovers, 1u);
}

TEST_F(UserStatsGame, ChangingSidesWipesTheCountsAndCreditsTheLastSide)
{
    UserRecord* user = MakeUser(0);
    Settings_SetControllerUser(1, user);
    ASSERT_EQ(Drive(home[0], 1), 1);
    UserStats_AddAssists(1, home[0]->record, 1);
    // Moving to the other side rebinds the slot to the away roster and clears the assist counted
    // for home.
    ASSERT_EQ(Drive(away[2], 1), 1);
    EXPECT_EQ(g_UserStatSlots[1].boundSide, kUserStatSideAway);
    for (const UserStatRecord& rec : g_UserStatSlots[1].records)
        EXPECT_EQ(rec.assists, 0u);
    SetScore(40, 50);
    UserStats_CreditGameEnd();
    // The away side wins 50 to 40. The credit goes by the side bound last, so having started with
    // home does not matter.
    EXPECT_EQ(user->wins, 1u);
    EXPECT_EQ(user->losses, 0u);
    // Index 4 is the assists record; the wiped assist must not reach it.
    EXPECT_EQ(user->bests[4], 0u);
}

TEST_F(UserStatsGame, TheGameOverCreditsEachUserOnceWithTheBestLineOfHisPlayers)
{
    UserRecord* winner = MakeUser(0);
    UserRecord* loser = MakeUser(1);
    Settings_SetControllerUser(0, winner);
    Settings_SetControllerUser(8, loser);
    // A controller that never drove anyone in a counted event, and a bound
    // one without a user, get nothing.
    UserRecord* idle = MakeUser(2);
    Settings_SetControllerUser(5, idle);
    ASSERT_EQ(Drive(away[4], 9), 9);

    ASSERT_EQ(Drive(home[0], 0), 0);
    // A second player of the same side keeps the slot's binding, so one controller can gather
    // counts for both.
    ASSERT_EQ(Drive(home[1], 0), 0);
    PlayerRecord* a = home[0]->record;
    PlayerRecord* b = home[1]->record;
    // a: 3 of 7 from the field with one three, 2 of 3 free throws.
    for (int i = 0; i < 7; ++i)
        UserStats_AddFieldGoalsAttempted(0, a, 1);
    for (int i = 0; i < 3; ++i)
        UserStats_AddFieldGoalsMade(0, a, 1);
    // A three is counted as a field goal as well, so this adds just the one extra point.
    UserStats_AddThreesMade(0, a, 1);
    UserStats_AddThreesAttempted(0, a, 1);
    for (int i = 0; i < 3; ++i)
        UserStats_AddFreeThrowsAttempted(0, a, 1);
    UserStats_AddFreeThrowsMade(0, a, 1);
    UserStats_AddFreeThrowsMade(0, a, 1);
    UserStats_AddOffensiveRebounds(0, a, 1);
    // b: 1 of 1, more rebounds and the steals.
    UserStats_AddFieldGoalsAttempted(0, b, 1);
    UserStats_AddFieldGoalsMade(0, b, 1);
    for (int i = 0; i < 4; ++i)
        UserStats_AddDefensiveRebounds(0, b, 1);
    UserStats_AddSteals(0, b, 1);
    UserStats_AddSteals(0, b, 1);
    UserStats_AddBlocks(0, b, 1);
    // This user's side is bound but nothing is counted for him, so he takes the loss and keeps
    // empty bests.
    ASSERT_EQ(Drive(away[0], 8), 8);

    SetScore(61, 58);
    // The event runs the credit itself and sets the flag that makes the later direct call do
    // nothing.
    EVT_GameOver();
    EXPECT_EQ(g_UserStatsCredited, 1);
    EXPECT_EQ(winner->wins, 1u);
    EXPECT_EQ(winner->losses, 0u);
    EXPECT_EQ(loser->wins, 0u);
    EXPECT_EQ(loser->losses, 1u);
    EXPECT_EQ(idle->wins + idle->losses, 0u);
    // Field goals 100 % (b), free throws 66 %, points 2 x 3 + 1 + 2 = 9,
    // rebounds 4, assists 0, blocks 1, steals 2.
    const uint32_t expected[kRecordBookCount] = {100, 66, 9, 4, 0, 1, 2};
    for (int i = 0; i < kRecordBookCount; ++i)
        EXPECT_EQ(winner->bests[i], expected[i]) << i;
    for (uint32_t best : loser->bests)
        EXPECT_EQ(best, 0u);

    // A second game-over event credits nothing.
    UserStats_CreditGameEnd();
    EXPECT_EQ(winner->wins, 1u);
    EXPECT_EQ(loser->losses, 1u);
}

TEST_F(UserStatsGame, ATiedGameIsNeitherAWinNorALoss)
{
    UserRecord* h = MakeUser(0);
    UserRecord* a = MakeUser(1);
    // Starts above zero so that a tie resetting the streak would be noticed.
    h->winStreak = 3;
    Settings_SetControllerUser(0, h);
    Settings_SetControllerUser(1, a);
    ASSERT_EQ(Drive(home[0], 0), 0);
    ASSERT_EQ(Drive(away[0], 1), 1);
    UserStats_AddSteals(1, away[0]->record, 1);
    SetScore(70, 70);
    UserStats_CreditGameEnd();
    EXPECT_EQ(h->wins + h->losses, 0u);
    EXPECT_EQ(a->wins + a->losses, 0u);
    EXPECT_EQ(h->winStreak, 3u);
    // The personal bests still count.
    EXPECT_EQ(a->bests[6], 1u);
}

} // namespace
