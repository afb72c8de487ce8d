/*
 * Drives Cch_OffenseUpdate one call at a time on a ten-player court and checks what a call leaves
 * in the team mode, the tactics flags and the players' behaviour stacks. Its inputs are mostly
 * globals: game settings, rule clocks, the ball, scores and the home team's tactics, so a test
 * sets them up, calls the update and reads the same state back. The common fixture holds the team
 * in a mode that has no step of its own, and a test that is about a mode writes teamMode just
 * before the call. The second fixture starts from a fast break already under way. Tables of cases
 * reuse one court, so their loops clear the stacks between rows.
 */
#include <gtest/gtest.h>

#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/BallHandlerActions.h"
#include "Game/behaviours/Behaviours.h"
#include "Game/behaviours/EarlyOffense.h"
#include "Game/behaviours/LooseBall.h"
#include "Game/behaviours/Passing.h"
#include "Game/behaviours/SetPlayBehaviours.h"
#include "Game/data/PlayData.h"
#include "Game/physics/Collision.h"
#include "Game/sim/Court.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/AiHelpers.h"
#include "Game/teamai/DeadBalls.h"
#include "Game/teamai/OffensiveCoaching.h"
#include "Game/teamai/PlayCalling.h"
#include "teamai/court_fixture.h"

namespace {

// A team mode outside 0..6: only the every-frame steps run.
constexpr int32_t kNoMode = 99;

// Puts the rules, the press and the tactics flags in a neutral state with empty stacks, so that a
// test switches on just the condition it is about.
class OffensiveCoaching : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the lines after it reach through g_HomeTeam.tactics
        // and the players on the court.
        TenPlayerCourt::SetUp();
        Tac_ResetState();
        g_GameSettings.Rule3SecInKey = 0;
        g_GameSettings.RuleCloselyGuarded = 0;
        tactics().teamMode = kNoMode;
        tactics().flags = 0;
        g_AwayTactics.pressNow = 0;
        g_SimPeriod = 1;
        for (SimPlayer* p : Players())
            Bhv_Clear(&p->ent);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the coaching state is reset while the base
        // fixture's court still stands.
        g_AwayTactics.pressNow = 0;
        Tac_ResetState();
        TenPlayerCourt::TearDown();
    }

    static TeamTactics& tactics() { return *g_HomeTeam.tactics; }
    static SimPlayer* Home(int slot) { return Sim_FindPlayerBySlot(&g_HomeTeam, slot); }
    // Port -1 makes him a computer player, 0 or higher a user's. The flags are overwritten on each
    // call, so leaving out the last argument also clears flags set earlier.
    static void Drive(SimPlayer* p, int port, uint32_t flags = 0)
    {
        p->ent.control->port = port;
        p->ent.control->controlFlags = flags;
    }
    // Changes the clock's own paused bit and keeps its other flags, except that the ancestor bit
    // is cleared too. Whether the clock counts as paused then depends on the argument alone.
    static void SetClock(AnimTimer& clock, float time, bool paused)
    {
        clock.time = time;
        clock.flags = paused ? (clock.flags | kAnimTimerPaused) : (clock.flags & ~kAnimTimerPaused);
        clock.flags &= ~kAnimTimerAncestorPaused;
    }
    static bool Has(const SimPlayer* p, const BehaviorDescriptor* d) { return Bhv_Find(p->ent.ai, d) != nullptr; }
    // The tests read 0 as no run on the stack, and a non-zero value as the route or phase of his
    // run.
    static int32_t RunState(const SimPlayer* p) { return Bhv_GetBallHandlerState(&p->ent); }
};

// ---------------------------------------------------------------------------
// Rule violations

TEST_F(OffensiveCoaching, PlayersNearThreeSecondsInTheLaneAreSentOut)
{
    struct Case {
        const char* name;
        int rule;
        float clock;
        bool paused;
        int port;
        uint32_t controlFlags;
        bool receiving;
        bool sentOut;
    };
    // The second row is the one that fires; the others change one condition from it. 1.1 s sends
    // him out and 1.3 s does not, so the limit lies between them. The row with control flags 0x2
    // shows that a port of 0 alone does not exempt a player.
    const Case cases[] = {
        {"rule off", 0, 1.1f, false, -1, 0, false, false},
        {"computer player at 1.1 s", 1, 1.1f, false, -1, 0, false, true},
        {"clock paused: out of the lane", 1, 1.1f, true, -1, 0, false, false},
        {"1.3 s left", 1, 1.3f, false, -1, 0, false, false},
        {"user-driven", 1, 1.1f, false, 0, 0, false, false},
        {"user player with control flags", 1, 1.1f, false, 0, 0x2, false, true},
        {"receiving a pass", 1, 1.1f, false, -1, 0, true, false},
    };
    SimPlayer* p = Home(3);
    for (const Case& c : cases) {
        // Without this, the behaviour pushed in one row would still be found in the next and hide
        // a missing or wrong decision.
        Bhv_Clear(&p->ent);
        if (c.receiving)
            Bhv_Push(&p->ent, &g_BhvReceivePassDesc);
        g_GameSettings.Rule3SecInKey = c.rule;
        // The lane clocks are kept per player and indexed by his slot, so only this player is near
        // a violation.
        SetClock(g_RefClocks[p->slot], c.clock, c.paused);
        Drive(p, c.port, c.controlFlags);
        Cch_OffenseUpdate();
        EXPECT_EQ(Has(p, &g_BhvLeaveLaneDesc), c.sentOut) << c.name;
    }
    Drive(p, -1);
}

TEST_F(OffensiveCoaching, AComputerHandlerCloselyGuardedPassesButAUserIsNeverForced)
{
    SimPlayer* holder = Home(1);
    GiveBall(holder);
    Out(holder, 700.0f, 0.0f);
    Out(Home(2), 600.0f, 300.0f);
    Out(Home(3), 600.0f, -300.0f);
    // Makes sure a pass is possible at all. Otherwise the two checks below that expect no pass
    // could succeed merely for want of a target.
    ASSERT_NE(Tac_FindBestPassTarget(holder, nullptr), nullptr);
    g_GameSettings.RuleCloselyGuarded = 1;

    // The two refusals are tried before the case that passes, since the holder's stack is not
    // cleared in between and a pass begun early would spoil the later checks.
    SetClock(g_CloselyGuardedClock, 1.1f, false);
    Drive(holder, 0);
    Cch_OffenseUpdate();
    EXPECT_FALSE(Bhv_IsPassing(holder->ent.ai)) << "user-driven";
    SetClock(g_CloselyGuardedClock, 1.1f, true);
    Drive(holder, -1);
    Cch_OffenseUpdate();
    EXPECT_FALSE(Bhv_IsPassing(holder->ent.ai)) << "the clock is paused";
    SetClock(g_CloselyGuardedClock, 1.1f, false);
    Cch_OffenseUpdate();
    EXPECT_TRUE(Bhv_IsPassing(holder->ent.ai));
    g_GameSettings.RuleCloselyGuarded = 0;
}

// ---------------------------------------------------------------------------
// Every frame: the shot and the settled ball

TEST_F(OffensiveCoaching, AShotInFlightClearsThePlayAndTurnsTheOffenceToTheBall)
{
    // Static because the play state keeps a pointer to it, which must not dangle if the update
    // fails to clear it.
    static PlayDefinition play{};
    g_HomeTeam.playState->play = &play;
    SimPlayer* chaser = Home(4);
    Bhv_Push(&chaser->ent, &g_BhvChaseLooseBallDesc);
    // In mode 5 the shot changes nothing else.
    tactics().teamMode = kTeamModeCoachSetPlay;
    Sim_DetachBall(g_SimBall, kBallStateShot);
    Cch_OffenseUpdate();
    EXPECT_EQ(g_HomeTeam.playState->play, nullptr);
    EXPECT_EQ(tactics().teamMode, kTeamModeCoachSetPlay);
    // The player already chasing is the exception: he keeps his chase and is not given the
    // behaviour of facing the ball.
    for (SimPlayer* p : home)
        EXPECT_EQ(Has(p, &g_BhvFaceBallDesc), p != chaser) << p->slot;
    EXPECT_TRUE(Has(chaser, &g_BhvChaseLooseBallDesc));
}

// The wait depends on the skill level: at skill 0 half a second after the release is too soon and
// one second is enough, while at skill 2 the chase starts with no wait.
TEST_F(OffensiveCoaching, ALooseBallSendsTheNearestAfterItOnceTheSettleWaitHasPassed)
{
    struct Case {
        int32_t skill;
        float sinceRelease;
        bool sent;
    };
    const Case cases[] = {{2, 0.0f, true}, {0, 0.5f, false}, {0, 1.0f, true}, {1, 0.4f, false}, {7, 0.5f, true}};
    for (const Case& c : cases) {
        for (SimPlayer* p : home)
            Bhv_Clear(&p->ent);
        g_GameSettings.SkillLevel = c.skill;
        // Only the first row can find a holder here; after it the ball stays free and just its
        // state and release time are renewed.
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateLoose);
        Sim_SetBallState(g_SimBall, kBallStateFree);
        // Counted back from the current time, so 0.5 in a row means exactly half a second has
        // passed. It is written after the state change so that its value is the one the update
        // reads.
        g_SimBall->releaseTime = g_SimTime - c.sinceRelease;
        Cch_OffenseUpdate();
        // Each is offered the chase; the nearest to the ball keeps it.
        SimPlayer* nearest = nullptr;
        for (SimPlayer* p : home)
            if (!nearest || Sim_GetDistToPoint(&p->ent, g_SimBall->physics->position) <
                                Sim_GetDistToPoint(&nearest->ent, g_SimBall->physics->position))
                nearest = p;
        for (SimPlayer* p : home)
            EXPECT_EQ(Has(p, &g_BhvChaseLooseBallDesc), c.sent && p == nearest)
                << "skill " << c.skill << " after " << c.sinceRelease << " slot " << p->slot;
        // Bhv_Clear is not relied on to reset this field, so a chase in one row cannot keep a
        // player from chasing in the next.
        for (SimPlayer* p : home)
            p->ent.ai->chaseLockout = 0.0f;
    }
}

// Two updates that differ only in the ball: the flag survives the first, with a holder, and is
// gone after the second. The mode stays kNoMode, so the mode choice plays no part in it.
TEST_F(OffensiveCoaching, TheTransitionChanceIsDroppedWhileNobodyHoldsTheBall)
{
    tactics().flags |= kTacFlagFastBreak;
    Cch_OffenseUpdate();
    EXPECT_NE(tactics().flags & kTacFlagFastBreak, 0u) << "the ball is held";
    Sim_DetachBall(g_SimBall, kBallStatePass);
    Cch_OffenseUpdate();
    EXPECT_EQ(tactics().flags & kTacFlagFastBreak, 0u);
}

// ---------------------------------------------------------------------------
// Choosing the possession's mode

TEST_F(OffensiveCoaching, TheChoiceWeighsTheFastBreakChanceAgainstTheCoachsSetting)
{
    const float chance = Tac_GetFastBreakChance();
    // The first two rows need the chance to lie between their thresholds: below 0.95 the first row
    // must refuse the break, and above -1.1 the second must take it. If the court's layout changes
    // the chance, this fails before the rows mislead.
    ASSERT_GT(chance, -1.1f);
    ASSERT_LT(chance, 0.95f);
    struct Case {
        const char* name;
        int32_t skill;
        float setting;
        int perSide;
        bool chanceFlag;
        int32_t press;
        int32_t mode;
    };
    const Case cases[] = {
        {"skill 0, setting 0.5: the chance must exceed 0.95", 0, 0.5f, 5, true, 0, kTeamModeTransition},
        {"skill 2, setting 1.0: threshold -1.1", 2, 1.0f, 5, true, 0, kTeamModeFastBreak},
        {"no fast break without five a side", 2, 1.0f, 3, true, 0, kTeamModeTransition},
        {"no transition chance", 2, 1.0f, 5, false, 0, kTeamModeHalfCourt},
        {"a full-court press", 2, 1.0f, 5, true, 1, kTeamModePressBreak},
    };
    for (const Case& c : cases) {
        for (SimPlayer* p : home)
            Bhv_Clear(&p->ent);
        g_GameSettings.SkillLevel = c.skill;
        g_GameSettings.PlayersPerSide = c.perSide;
        tactics().fastBreak = c.setting;
        tactics().flags = c.chanceFlag ? kTacFlagFastBreak : 0;
        g_AwayTactics.pressNow = c.press;
        // Has to be written again for each row, because the update replaces it with the mode it
        // chose.
        tactics().teamMode = kTeamModeChoose;
        Cch_OffenseUpdate();
        EXPECT_EQ(tactics().teamMode, c.mode) << c.name;
        // The mode alone is not enough: slot 1 must have a run exactly when a break was chosen,
        // and slot 2 an outlet exactly when the press is to be broken.
        EXPECT_EQ(RunState(Home(1)) != 0, c.mode == kTeamModeFastBreak) << c.name;
        EXPECT_EQ(Bhv_GetEarlyOffenseOutletState(&Home(2)->ent) != 0, c.mode == kTeamModePressBreak) << c.name;
        // Choosing the transition uses up the chance flag, so it cannot lead to a second choice
        // later in the possession.
        if (c.mode == kTeamModeTransition) {
            EXPECT_EQ(tactics().flags & kTacFlagFastBreak, 0u) << c.name;
        }
    }
    // The fixture's own SetUp does not set this global, so it is put back to five whichever row
    // runs last.
    g_GameSettings.PlayersPerSide = 5;
}

TEST_F(OffensiveCoaching, ATeamProtectingALateLeadRunsTheCoachsSetPlayUntilItNoLongerWantsIt)
{
    g_SimPeriod = 2;
    g_GameClock = 0.1f * g_PeriodLength;
    g_HomeTeam.gameState->Score = 60;
    g_AwayTeam.gameState->Score = 45;
    // A lead of 60 to 45 with a tenth of the period on the clock must count as protecting a lead,
    // or the mode checks below would prove nothing.
    ASSERT_TRUE(Tac_WantsSetPlay(&g_HomeTeam));
    tactics().teamMode = kTeamModeChoose;
    Cch_OffenseUpdate();
    EXPECT_EQ(tactics().teamMode, kTeamModeCoachSetPlay);

    // The half court hands over to the set play as soon as the lead is late.
    tactics().teamMode = kTeamModeHalfCourt;
    Cch_OffenseUpdate();
    EXPECT_EQ(tactics().teamMode, kTeamModeCoachSetPlay);

    // Cuts the lead from 15 points to 5 with the clock unchanged, which is enough to end the set
    // play. The play assigned next shows that leaving the mode also clears the play.
    g_AwayTeam.gameState->Score = 55;
    static PlayDefinition play{};
    g_HomeTeam.playState->play = &play;
    Cch_OffenseUpdate();
    EXPECT_EQ(tactics().teamMode, kTeamModeHalfCourt);
    EXPECT_EQ(g_HomeTeam.playState->play, nullptr);
    g_HomeTeam.gameState->Score = g_AwayTeam.gameState->Score = 0;
}

// ---------------------------------------------------------------------------
// The runs

class OffensiveCoachingBreak : public OffensiveCoaching {
protected:
    void SetUp() override
    {
        OffensiveCoaching::SetUp();
        // The ball with its holder at the far end: the backcourt.
        const float* at = PosOf(*g_SimBall->holder);
        // Elements 0 and 2 of a position are x and z on the floor, so the ball is put right where
        // its holder stands.
        BallAt(at[0], at[2]);
        // Starts the break directly instead of through the mode choice, so these tests do not
        // depend on the fast break chance. The mode is then set by hand to let the next update
        // carry the break on.
        Tac_StartFastBreak();
        tactics().teamMode = kTeamModeFastBreak;
    }
};

TEST_F(OffensiveCoachingBreak, ARunnerNotYetStartedIsStartedOnceAndTheOthersAreLeftRunning)
{
    SimPlayer* late = Home(3);
    // The table is indexed by slot minus one, so slot 3 is entry 2. The route must not be 0, since
    // 0 is also what RunState gives for a player without a run.
    const int32_t route = g_TacState.fastBreak[2].route;
    ASSERT_NE(route, 0);
    Bhv_Clear(&late->ent);
    g_TacState.fastBreak[2].started = 0;
    SimPlayer* other = Home(2);
    // Serves as a marker on a runner whose started flag is still set: if the update started him
    // again, this would no longer be on top of his stack.
    Bhv_Push(&other->ent, &g_BhvFaceBallDesc);
    Cch_OffenseUpdate();
    EXPECT_EQ(RunState(late), route);
    EXPECT_EQ(g_TacState.fastBreak[2].started, 1);
    EXPECT_TRUE(Bhv_IsTop(other->ent.ai, &g_BhvFaceBallDesc)) << "a started runner is not restarted";
    EXPECT_EQ(tactics().teamMode, kTeamModeFastBreak);
}

TEST_F(OffensiveCoachingBreak, TheBreakEndsOnceUserDrivenRunnersReportEveryPhase)
{
    // Three users drive runners whose runs stand at phases 3, 6 and 8.
    const int slots[3] = {1, 3, 5};
    const int32_t phases[3] = {3, 6, 8};
    for (int i = 0; i < 3; ++i) {
        SimPlayer* p = Home(slots[i]);
        Drive(p, i);
        BehaviorStackEntry* e = Bhv_Find(p->ent.ai, &g_BhvEarlyOffenseDesc);
        ASSERT_NE(e, nullptr) << slots[i];
        // Writes the phase straight into the run's stack entry, so that no run has to be played
        // through on the court.
        e->data[kEarlyOffenseState].i = phases[i];
    }
    Drive(Home(5), -1);
    Cch_OffenseUpdate();
    EXPECT_EQ(g_TacState.fastBreakPhases, 0x3) << "phase 8 runs on a computer player";
    EXPECT_EQ(tactics().teamMode, kTeamModeFastBreak);
    // With a user on slot 5 as well, phase 8 adds bit 0x4 to the 0x3 from phases 3 and 6. The full
    // 0x7 is what ends the break.
    Drive(Home(5), 2);
    Cch_OffenseUpdate();
    EXPECT_EQ(g_TacState.fastBreakPhases, 0x7);
    EXPECT_EQ(tactics().teamMode, kTeamModeHalfCourt);
    for (SimPlayer* p : home)
        Drive(p, -1);
}

TEST_F(OffensiveCoachingBreak, OutnumberedInTheFrontcourtTheBreakEnds)
{
    SimPlayer* holder = Home(1);
    GiveBall(holder);
    Out(holder, 500.0f);
    // The same spot as the holder's, 500 cm short of the attacked basket. dir turns the coordinate
    // toward the end the home team attacks.
    BallAt(0.0f, dir * (kBasketZ - 500.0f));
    Cch_OffenseUpdate();
    EXPECT_EQ(tactics().teamMode, kTeamModeFastBreak) << "nobody back on defence";
    // Both defenders stand nearer the basket than the ball, at 300 and about 350 cm against its
    // 500, so they count as back on defence.
    Out(away[0], 300.0f);
    Out(away[1], 350.0f, 100.0f);
    int32_t attackers = 0, defenders = 0;
    Tac_CountFastBreakNumbers(&attackers, &defenders);
    ASSERT_LT(attackers, defenders);
    Cch_OffenseUpdate();
    EXPECT_EQ(tactics().teamMode, kTeamModeHalfCourt);
}

TEST_F(OffensiveCoachingBreak, APassFromAFrontcourtWingEndsTheBreak)
{
    struct Case {
        const char* name;
        int passer;
        float out;                // his distance from the attacked basket
        int32_t mode;
    };
    const Case cases[] = {
        {"the point guard passes", 1, 700.0f, kTeamModeFastBreak},
        {"a wing with a foot in the backcourt", 2, 1400.0f, kTeamModeFastBreak},
        {"a wing in the frontcourt", 2, 700.0f, kTeamModeHalfCourt},
    };
    for (const Case& c : cases) {
        tactics().teamMode = kTeamModeFastBreak;
        GiveBall(Home(c.passer));
        Out(Home(c.passer), c.out);
        Sim_DetachBall(g_SimBall, kBallStatePass);
        // The ball lies in the backcourt in all three rows, so what differs is who passed and
        // where he stands.
        BallAt(0.0f, -dir * 500.0f);
        g_SimBall->lastHolder = &Home(c.passer)->ent;
        g_SimBall->passReceiver = nullptr;
        Cch_OffenseUpdate();
        EXPECT_EQ(tactics().teamMode, c.mode) << c.name;
    }
}

TEST_F(OffensiveCoachingBreak, ALooseBallKeepsTheBreakAndSendsTheRunnersForIt)
{
    SimPlayer* user = Home(2);
    Drive(user, 0);
    Bhv_SetAiFlagBit0(user->ent.ai, 0);
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    BallAt(0.0f, -dir * 500.0f);
    // No time has passed since the release, and at skill 0 even 0.5 s is too soon for the
    // every-frame chase. A chase seen here therefore comes from the break's own step.
    g_SimBall->releaseTime = g_SimTime;
    g_GameSettings.SkillLevel = 0;   // too early for the settle step
    // Switched off for everyone beforehand, so that finding it on afterwards proves the update
    // enabled it.
    for (SimPlayer* p : home)
        p->ent.collision->ballContactEnabled = 0;
    Cch_OffenseUpdate();
    EXPECT_EQ(tactics().teamMode, kTeamModeFastBreak);
    int chasing = 0;
    for (SimPlayer* p : home) {
        EXPECT_EQ(p->ent.collision->ballContactEnabled, 1) << p->slot;
        chasing += Has(p, &g_BhvChaseLooseBallDesc) ? 1 : 0;
    }
    // One of the computer's runners goes for it, not the user's player.
    EXPECT_EQ(chasing, 1);
    EXPECT_FALSE(Has(user, &g_BhvChaseLooseBallDesc));
    // The user's player is not steered to the ball; he gets a flag for the loose ball instead and
    // stays under his user's control.
    EXPECT_NE(user->ent.ai->flags & kAiFlagLooseBallCatch, 0u);
    Drive(user, -1);
}

// ---------------------------------------------------------------------------
// Transition and bring-up

TEST_F(OffensiveCoaching, ATransitionWithThePointGuardOnTheBallIsTheHalfCourtAtOnce)
{
    GiveBall(Home(1));
    tactics().teamMode = kTeamModeTransition;
    Cch_OffenseUpdate();
    EXPECT_EQ(tactics().teamMode, kTeamModeHalfCourt);
}

TEST_F(OffensiveCoaching, TheTransitionFillsTheLaneSpotsAndGetsTheBallToThePointGuard)
{
    SimPlayer* guard = Home(1);
    SimPlayer* holder = Home(4);
    GiveBall(holder);
    BallAt(200.0f, dir * (kBasketZ - 2200.0f));   // deep in the backcourt
    // 2000 cm from the basket against the ball's 2200 puts him 200 cm ahead of it. The second half
    // moves him to 2300, 100 cm behind, which changes the spot he is sent to.
    Out(guard, 2000.0f, -200.0f);   // ahead of the ball: he takes the outlet
    tactics().teamMode = kTeamModeTransition;
    Cch_OffenseUpdate();
    EXPECT_TRUE(Bhv_IsPassing(holder->ent.ai));
    EXPECT_EQ(tactics().teamMode, kTeamModeBringUp);
    // Indexed by slot, with z given for a positive dir. The zero rows are not used as spots: slot
    // 4 holds the ball and slot 1 goes to the outlet spot instead.
    const float lanes[6][2] = {{0, 0}, {0, 0}, {553.4223f, 772.2382f}, {-622.9503f, 1242.2977f},
                               {0, 0}, {303.1315f, 1228.3074f}};
    for (int s : {1, 2, 3, 5}) {
        SimPlayer* p = Home(s);
        const BehaviorStackEntry* go = Bhv_Find(p->ent.ai, &g_BhvGoToSpotDesc);
        ASSERT_NE(go, nullptr) << s;
        EXPECT_TRUE(Bhv_Find(p->ent.ai, &g_BhvRunSetPlayDesc) != nullptr) << s;
        const float x = s == 1 ? 0.0f : lanes[s][0];
        // The outlet spot is on the court's middle line, 762 cm on the backcourt side of half
        // court. The lane spots have a positive z before dir and so lie in the frontcourt.
        const float z = s == 1 ? -762.0f * dir : lanes[s][1] * dir;
        EXPECT_FLOAT_EQ(go->data[1].f, x) << s;
        EXPECT_FLOAT_EQ(go->data[3].f, z) << s;
    }

    // The guard behind the ball takes his lane spot instead.
    Bhv_Clear(&holder->ent);
    Out(guard, 2300.0f, -200.0f);
    tactics().teamMode = kTeamModeTransition;
    Mvs_SetLocked(guard->ent.move, true);   // no pass to him yet: the mode stays
    Cch_OffenseUpdate();
    EXPECT_EQ(tactics().teamMode, kTeamModeTransition);
    const BehaviorStackEntry* go = Bhv_Find(guard->ent.ai, &g_BhvGoToSpotDesc);
    ASSERT_NE(go, nullptr);
    EXPECT_FLOAT_EQ(go->data[1].f, -11.1241f);
    EXPECT_FLOAT_EQ(go->data[3].f, 484.0498f * dir);
    Mvs_SetLocked(guard->ent.move, false);
}

TEST_F(OffensiveCoaching, WithNobodyOnTheBallTheNearestGoesForIt)
{
    Sim_DetachBall(g_SimBall, kBallStateRolling);
    // At the centre of the court, so the player placed next, 100 cm beyond half court, is 100 cm
    // away from it.
    BallAt(0.0f, 0.0f);
    Out(Home(3), kBasketZ + 100.0f, 0.0f);   // 1 m past the half-court line
    tactics().teamMode = kTeamModeTransition;
    Cch_OffenseUpdate();
    EXPECT_EQ(tactics().teamMode, kTeamModeTransition);
    EXPECT_TRUE(Has(Home(3), &g_BhvChaseLooseBallDesc)) << "he goes for the ball";
}

TEST_F(OffensiveCoaching, TheBringUpHandsTheHalfCourtOverOnceThePointGuardHasTheBall)
{
    struct Case {
        const char* name;
        int holder;               // 0: nobody
        bool holderPassing;
        bool mateReceiving;
        int32_t mode;
    };
    // Without a holder, or with a wing who keeps the ball, the team falls back to the transition.
    // A pass under way, given or awaited, holds the bring-up; only the guard with the ball and no
    // pass pending reaches the half court.
    const Case cases[] = {
        {"nobody holds it", 0, false, false, kTeamModeTransition},
        {"a wing holds it", 3, false, false, kTeamModeTransition},
        {"a wing is passing it", 3, true, false, kTeamModeBringUp},
        {"the guard has it, a pass is on its way elsewhere", 1, false, true, kTeamModeBringUp},
        {"the guard has it", 1, false, false, kTeamModeHalfCourt},
    };
    for (const Case& c : cases) {
        for (SimPlayer* p : home)
            Bhv_Clear(&p->ent);
        if (c.holder)
            GiveBall(Home(c.holder));
        else
            Sim_DetachBall(g_SimBall, kBallStateLoose);
        if (c.holderPassing)
            Bhv_Push(&Home(c.holder)->ent, &g_BhvPassDesc);
        if (c.mateReceiving)
            Bhv_Push(&Home(2)->ent, &g_BhvReceivePassDesc);
        // Gives slot 5 something on his stack, so that a depth of 0 after the hand-over shows it
        // was cleared and not merely empty from the start.
        Bhv_Push(&Home(5)->ent, &g_BhvFaceBallDesc);
        tactics().teamMode = kTeamModeBringUp;
        Cch_OffenseUpdate();
        EXPECT_EQ(tactics().teamMode, c.mode) << c.name;
        if (c.mode == kTeamModeHalfCourt) {
            EXPECT_EQ(Home(5)->ent.ai->stackDepth, 0) << "everyone's stack is cleared";
        }
    }
}

} // namespace
