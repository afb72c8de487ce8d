/*
 * Drives the coach AI's update functions directly on a ten-player court and reads the results back
 * from the game's globals. A test puts the globals into a situation, calls a step such as
 * Cch_InboundUpdate or Cch_UpdateMomentum, then checks the tactics records, the ball's holder, the
 * players' behaviour stacks or their control ports. Multi-step cases depend on call order, because
 * one update call advances the situation by one stage. The fixture puts back both tactics records
 * after a test; bodies that change the game state or the inbound flags set those back themselves.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/Inbound.h"
#include "Game/behaviours/Stoppages.h"
#include "Game/core/GameLifecycle.h"
#include "Game/data/PlayData.h"
#include "Game/data/RosterData.h"
#include "Game/moves/AnimMoves.h"
#include "Game/moves/Moves.h"
#include "Game/sim/GameRecords.h"
#include "Game/sim/SimDriver.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/CoachAI.h"
#include "Game/teamai/CoachData.h"
#include "Game/teamai/PlayCalling.h"
#include "Game/teamai/Tactics.h"
#include "teamai/court_fixture.h"

namespace {

// Four copies of the byte 0x4E, so a 32-bit word that was filled but not assigned afterwards
// compares equal to it.
constexpr uint32_t kFill = 0x4E4E4E4Eu;

// Fixture that brackets the base court with a copy of both tactics records. The tests write those
// globals freely, and without the copies one test's coaching values would carry over into the
// next. The period, the clock and the coach press settings are not among the values saved here.
class CoachAi : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the copies show the tactics as the court leaves them.
        // TearDown mirrors this by restoring the copies before the base class takes the court
        // down.
        TenPlayerCourt::SetUp();
        savedHome = g_HomeTactics;
        savedAway = g_AwayTactics;
    }
    void TearDown() override
    {
        g_HomeTactics = savedHome;
        g_AwayTactics = savedAway;
        TenPlayerCourt::TearDown();
    }

    // An inbound not yet set up, the ball in a defender's hands.
    void DefenderHoldsTheBallAtAnInbound()
    {
        g_SimGameState = kGameStateInbound;
        g_TacInboundReady = 0;
        g_TacInboundSceneFlag = 1;
        GiveBall(away[0]);
        // Cleared last so that a test can watch the update set it: Cch_Init leaves the mark at 1,
        // which would hide the change.
        Cch_SetBallTaken(0);
    }

    // Words of the record still holding the initialiser's fill.
    static int FilledWords(const TeamTactics& t)
    {
        // Copying into an array of words lets float and integer fields be compared as raw bits,
        // without reading the record through a pointer of another type.
        uint32_t words[sizeof(TeamTactics) / 4];
        std::memcpy(words, &t, sizeof words);
        int n = 0;
        for (uint32_t w : words)
            n += w == kFill ? 1 : 0;
        return n;
    }

    // Appends one made basket to the team's possession history. A negative period stands for the
    // current one, so callers set g_SimPeriod before they add baskets.
    static void AddBasket(SimTeam* team, int32_t clock, int32_t points, int32_t period = -1)
    {
        const uint32_t block = uint32_t(period < 0 ? g_SimPeriod : period);
        // Packs clock, period, points and the made flag into one word. Nothing is masked, so a
        // value too wide for its field would spill into its neighbour.
        const uint32_t entry = uint32_t(clock) | (block << kRecEntryBlockShift) |
                               (uint32_t(points) << kRecEntryKindShift) | kRecEntryMade;
        Rec_AddHistoryEntry(&team->gameRecord->PossessionHistory, entry);
    }

    TeamTactics savedHome{};
    TeamTactics savedAway{};
};

// A team without a coach-file row (and every team when the file is missing
// or refused) keeps no word of the fill pattern: each unset word gets its
// default.
TEST_F(CoachAi, NoTacticsWordKeepsTheFillPattern)
{
    TeamRecord custom{};
    custom.id = 900;   // a created team: no row
    for (int fives : {5, 3}) {
        g_GameSettings.PlayersPerSide = fives;
        // The second pass initialises the same record again with three players a side, so the
        // values left by the five-player pass must all be replaced and not just added to.
        Cch_InitTeamTactics(&g_HomeTactics, &custom);
        EXPECT_EQ(FilledWords(g_HomeTactics), 0) << fives;
        EXPECT_EQ(g_HomeTactics.safetyMask, 0u);
        EXPECT_EQ(g_HomeTactics.performed[4].incoming.Raw(), 0u);
        EXPECT_FLOAT_EQ(g_HomeTactics.fastBreak, 0.5f);
        EXPECT_EQ(g_HomeTactics.pressMode, kPressModeNever);
        EXPECT_FLOAT_EQ(g_HomeTactics.defensivePressure, 0.1f);
        EXPECT_EQ(g_HomeTactics.word68, 10);
        EXPECT_EQ(g_HomeTactics.word67, 2);
        EXPECT_EQ(g_HomeTactics.word64, -1);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(g_HomeTactics.baseMatchups[i], i + 1);
            EXPECT_EQ(g_HomeTactics.matchupOverrides[i], 0);
        }
        // The fallback set depends on the size of the game: the 2-1-2 zone for five a side,
        // man-to-man for three. Current, previous and default set start out equal, and man-to-man
        // has no region set, which is written as -1.
        const int32_t set = fives == 5 ? kDefSet212Zone : kDefSetManToMan;
        EXPECT_EQ(g_HomeTactics.defensiveSet, set);
        EXPECT_EQ(g_HomeTactics.previousSet, set);
        EXPECT_EQ(g_HomeTactics.defaultSet, set);
        EXPECT_EQ(g_HomeTactics.defense.regionSet, fives == 5 ? set - 8 : -1);
    }
    // A listed team whose file cannot be read gets the same.
    custom.id = 250;
    Cch_InitTeamTactics(&g_AwayTactics, &custom);
    EXPECT_EQ(FilledWords(g_AwayTactics), 0);
}

// The weaker team gets the level and the stronger stays at 0. The gaps of 0.25 and 0.1875 come
// from numbers a float holds exactly, so the case on the 0.25 margin tests the comparison itself
// and not rounding.
TEST_F(CoachAi, UnderdogLevelsByTheStrengthGap)
{
    struct Case {
        float home, away;
        int32_t homeLevel, awayLevel;
    };
    const Case cases[] = {
        {0.5f, 0.4f, 0, 0},       // under 0.15 apart
        {0.75f, 0.5f, 0, 2},      // exactly 0.25: the weaker is marked 2
        {0.5f, 0.75f, 2, 0},
        {0.75f, 0.5625f, 0, 1},   // between the margins
        {0.3125f, 0.5f, 1, 0},
    };
    Cch_Init();
    for (const Case& c : cases) {
        // Both levels are cleared for each case, so a level found afterwards comes from this call
        // and not from the case before.
        g_HomeTactics.underdogLevel = 0;
        g_AwayTactics.underdogLevel = 0;
        Cch_SetUnderdogLevels(c.home, c.away);
        EXPECT_EQ(g_HomeTactics.underdogLevel, c.homeLevel) << c.home << " " << c.away;
        EXPECT_EQ(g_AwayTactics.underdogLevel, c.awayLevel) << c.home << " " << c.away;
    }
    // These come from Cch_Init above the loop; checking them after it also shows that setting the
    // underdog levels leaves the coach state alone.
    EXPECT_EQ(g_CoachState.scenePartner, 1);
    EXPECT_EQ(g_CoachState.sceneType, 5);
    EXPECT_EQ(g_CoachState.ballTaken, 1) << "the play caller's reset marks it taken";
}

// The second index of the settings is the side, 1 being away. Assigning a port to one away player
// is enough to turn his whole team into a user team, whose styles and press choices then replace
// the coach's.
TEST_F(CoachAi, UserTeamsTakeTheirStylesFromTheSettings)
{
    Cch_Init();
    g_SideStrategySettings.floats[0][1] = 0.9f;   // away Game Tempo
    g_SideStrategySettings.floats[1][1] = 0.2f;   // Fast Break
    g_SideStrategySettings.floats[2][1] = 0.7f;   // Crash Boards
    g_CoachSetPressSet[1] = 4;
    g_CoachSetPressMode[1] = 2;
    // Read after Cch_Init and before the control change, so the last check compares the home team
    // with its own earlier value.
    const float homeFastBreak = g_HomeTactics.fastBreak;
    away[2]->ent.control->port = 1;
    Cch_OnControlChange();
    EXPECT_EQ(g_AwayTactics.userControlled, 1);
    EXPECT_EQ(g_HomeTactics.userControlled, 0);
    EXPECT_FLOAT_EQ(g_AwayTactics.gameTempo, 0.9f);
    EXPECT_FLOAT_EQ(g_AwayTactics.fastBreak, 0.2f);
    EXPECT_FLOAT_EQ(g_AwayTactics.crashBoards, 0.7f);
    EXPECT_EQ(g_AwayTactics.pressSet, 4);
    EXPECT_EQ(g_AwayTactics.pressMode, 2);
    EXPECT_FLOAT_EQ(g_HomeTactics.fastBreak, homeFastBreak) << "the computer team keeps its coach's";
    // The fixture's TearDown restores tactics but not these two arrays, so they are zeroed here
    // for the tests that follow.
    g_CoachSetPressSet[1] = 0;
    g_CoachSetPressMode[1] = 0;
}

// At the jump ball the user's port moves from the player he controls to the man in slot 5 of the
// same team. A port of -1 means that no user controls the player.
TEST_F(CoachAi, TheUserJumpsForHisTeam)
{
    g_GameSettings.PlayersPerSide = 5;
    home[0]->ent.control->port = 0;
    SimPlayer* jumper = Sim_FindPlayerBySlot(&g_HomeTeam, 5);
    ASSERT_NE(jumper, nullptr);
    // If the jumper were the controlled player already, the port would have nowhere to move and
    // the checks below would prove nothing.
    ASSERT_NE(jumper, home[0]);
    g_SimGameState = kGameStateJumpBall;
    Cch_JumpBallUpdate();
    EXPECT_EQ(jumper->ent.control->port, 0);
    EXPECT_EQ(home[0]->ent.control->port, -1);
    EXPECT_EQ(Sim_FindPlayerBySlot(&g_AwayTeam, 5)->ent.control->port, -1) << "no user on the away team";
    // A ball held by a player at the jump ball is taken from him.
    GiveBall(home[1]);
    Cch_JumpBallUpdate();
    EXPECT_EQ(g_SimBall->holder, nullptr);
}

// Follows the release over three updates. The first asks for the release move and marks the ball
// taken, the second waits because the move is locked, and the third, after unlocking, frees the
// ball and sets up the inbound. Taking the ball earlier would cut off the running animation.
TEST_F(CoachAi, ADefenderWithTheBallAtAnInboundIsMadeToReleaseIt)
{
    DefenderHoldsTheBallAtAnInbound();
    Mvs_SetLocked(away[0]->ent.move, true);
    Cch_InboundUpdate();
    EXPECT_EQ(g_SimBall->holder, &away[0]->ent) << "first the release move is asked for";
    EXPECT_EQ(g_CoachState.ballTaken, 1);
    Cch_InboundUpdate();
    EXPECT_EQ(g_SimBall->holder, &away[0]->ent) << "not while his move is locked";
    Mvs_SetLocked(away[0]->ent.move, false);
    Cch_InboundUpdate();
    EXPECT_EQ(g_SimBall->holder, nullptr) << "then the ball is taken and stopped";
    EXPECT_EQ(g_TacInboundReady, 1) << "and the inbound is set up once";
    // The inbound set-up also brings the defending team's pressure to 0.1, the same value the
    // initialiser gives, and the other team's mode to 0.
    EXPECT_FLOAT_EQ(g_AwayTactics.defensivePressure, 0.1f);
    EXPECT_EQ(g_HomeTactics.teamMode, 0);
    g_TacInboundReady = 0;
    g_SimGameState = kGameStateLive;
}

TEST_F(CoachAi, TheReleaseIsTheBallDropAnimationAndAWhistleStopsEveryPlayer)
{
    DefenderHoldsTheBallAtAnInbound();
    Cch_InboundUpdate();
    // One update suffices here: the move is replaced at the request, before the ball leaves the
    // player's hands.
    EXPECT_EQ(away[0]->ent.move->descriptor, &g_PaceMatchedMove);
    Mvs_SetLocked(away[0]->ent.move, false);
    g_TacInboundReady = 0;

    // The whistle's per-player stoppage step: every on-court player waits.
    g_SimGameState = kGameStateWhistle;
    // Walks the global player list and not just the two line-ups, so a player missed by the
    // stoppage step would be reported by his slot.
    Cch_WhistleUpdate();
    for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer)
        EXPECT_TRUE(Bhv_Find(p->ent.ai, &g_BhvStoppageWaitDesc)) << p->slot;
    g_SimGameState = kGameStateLive;
}

// The catch of a ball handed back to the inbounder ends while he still
// counts as receiving it, so that end gives him nothing: the set-up step of
// the inbound gives him his task, and leaves an inbounder on it alone.
TEST_F(CoachAi, AnInbounderHoldingTheBallWithoutHisTaskGetsItBack)
{
    // The inbound state is reset before the inbounder is named, since a reset afterwards could
    // wipe the name. With the ready flag at 1 the update treats the inbound as set up already.
    Bhv_ResetInboundState();
    g_SimGameState = kGameStateInbound;
    g_TacInboundReady = 1;
    g_TacInboundSceneFlag = 1;
    g_Inbound.inbounder = home[0];
    GiveBall(home[0]);
    Bhv_Clear(&home[0]->ent);
    Cch_InboundUpdate();
    // Both behaviours must be on the stack: the approach takes him to his spot, and the pass
    // choice stays beneath it for when he arrives.
    EXPECT_TRUE(Bhv_Find(home[0]->ent.ai, &g_BhvInbounderPassDesc));
    EXPECT_TRUE(Bhv_Find(home[0]->ent.ai, &g_BhvInbounderApproachDesc));

    // At his spot the approach is over and the pass choice runs alone: no
    // new approach is pushed over it.
    Bhv_Clear(&home[0]->ent);
    Bhv_Push(&home[0]->ent, &g_BhvInbounderPassDesc);
    Cch_InboundUpdate();
    // A depth of 1 rules out a second copy of the pass choice as well as a new approach above it.
    EXPECT_EQ(home[0]->ent.ai->stackDepth, 1);
    EXPECT_TRUE(Bhv_IsTop(home[0]->ent.ai, &g_BhvInbounderPassDesc));

    Bhv_Clear(&home[0]->ent);
    Bhv_ResetInboundState();
    g_TacInboundReady = 0;
    g_SimGameState = kGameStateLive;
}

// The clock counts down, so at 300 seconds left a four-minute window reaches back to 540. Baskets
// at 400 and up fall inside, the one at 550 outside. The expected values fit (lead - 3) / 10 held
// within 0..1: a lead of 2 gives 0, 5 gives 0.2, 8 gives 0.5 and 15 is capped at 1.
TEST_F(CoachAi, MomentumFromTheLastFourMinutes)
{
    g_SimPeriod = 2;
    g_PeriodLength = 1200.0f;
    g_GameClock = 300.0f;
    struct Case {
        int home, away;
        float homeMomentum, awayMomentum;
    };
    const Case cases[] = {{2, 0, 0.0f, 0.0f}, {5, 0, 0.2f, 0.0f}, {0, 8, 0.0f, 0.5f}, {15, 0, 1.0f, 0.0f}};
    for (const Case& c : cases) {
        // Empties both histories, otherwise the baskets of earlier cases would count towards this
        // lead. The old away basket goes in first, as the oldest entry; if it counted, the 5-0
        // case would shrink to a lead of 2 and give 0 instead of 0.2.
        Rec_InitGameRecords();
        // Older than the window: the walk stops there.
        AddBasket(&g_AwayTeam, 300 + 250, 3);
        for (int i = 0; i < c.home; ++i)
            AddBasket(&g_HomeTeam, 400 + i, 1);
        for (int i = 0; i < c.away; ++i)
            AddBasket(&g_AwayTeam, 400 + i, 1);
        Cch_UpdateMomentum();
        EXPECT_NEAR(g_HomeMomentum, c.homeMomentum, 1e-5f) << c.home << "-" << c.away;
        EXPECT_NEAR(g_AwayMomentum, c.awayMomentum, 1e-5f) << c.home << "-" << c.away;
    }
}

// The results 1, 0 and 0.5 take the average through 1, 0.5 and 0.5 again, with the count at 3. The
// last argument of the getters picks the side, so the home shots must leave side 1 at zero.
TEST_F(CoachAi, ShotsKeepARunningAveragePerSide)
{
    static char script[] = "04";
    static PlayDefinition play{};
    // The static object outlives the test body, so it is cleared here in case the test runs more
    // than once in a process.
    play = PlayDefinition{};
    play.header[0] = 1;
    for (auto& r : play.roles)
        r = script;
    g_HomeTeam.playState->play = &play;
    Cch_OnShotInitiated(home[0]);
    Cch_OnShotReleased(home[0], 1.0f);
    Cch_OnShotReleased(home[0], 0.0f);
    Cch_OnShotReleased(home[0], 0.5f);
    EXPECT_EQ(Play_GetCallCount(&play, 0), 3);
    EXPECT_NEAR(Play_GetSuccessRate(&play, 0), 0.5f, 1e-6f);
    EXPECT_EQ(Play_GetCallCount(&play, 1), 0);
    // The away team's shots without a play keep nothing.
    Cch_OnShotInitiated(away[0]);
    Cch_OnShotReleased(away[0], 1.0f);
    EXPECT_EQ(Play_GetCallCount(&play, 1), 0);
    // Detaches the play so that later tests do not find the home team still running it.
    g_HomeTeam.playState->play = nullptr;
}

// The state number indexes the handler table, where state 1 has an empty entry. A number outside
// the table, such as -1 or 14, must be caught before the lookup.
TEST_F(CoachAi, EveryGameStateHasItsHandlerAndOthersAreIgnored)
{
    EXPECT_EQ(g_CchStateHandlers[kGameStateJumpBall], Cch_JumpBallUpdate);
    EXPECT_EQ(g_CchStateHandlers[kGameStateInbound], Cch_InboundUpdate);
    EXPECT_EQ(g_CchStateHandlers[kGameStateLive], Cch_LivePlayUpdate);
    EXPECT_EQ(g_CchStateHandlers[kGameStateInjury], Cch_InjuryUpdate);
    EXPECT_EQ(g_CchStateHandlers[kGameStateFreeThrows], Cch_FreeThrowsUpdate);
    EXPECT_EQ(g_CchStateHandlers[1], nullptr);
    // The live handler adds to this time; an update in one of the unknown states sets it back to 0
    // instead of leaving it standing.
    const float before = g_TacLivePlayTime;
    g_SimGameState = kGameStateLive;
    Cch_Update();
    EXPECT_GT(g_TacLivePlayTime, before);
    for (int32_t state : {-1, 14, 1000}) {
        g_SimGameState = state;
        Cch_Update();
        EXPECT_EQ(g_TacLivePlayTime, 0.0f);
    }
    g_SimGameState = kGameStateLive;
}

} // namespace
