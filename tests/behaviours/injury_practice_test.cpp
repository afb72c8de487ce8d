// The gathering at an injury, the help for user-controlled players, the
// delayed reactions and the practice stances.
#include <cmath>

#include "Game/behaviours/InjuryAndPractice.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/teamai/Heuristics.h"
#include "behaviours/court_fixture.h"

namespace {

// Starts a behaviour for one player, runs the top of his stack frame by frame, and reads the
// outcome from his control record, flags and stack depth. A run that returns 0 leaves the
// behaviour in place, while kBhvPop ends it and takes it off the stack. Both fixtures empty the
// stacks first, so a depth of 1 or an empty top has a clear meaning. Game state, ball and injury
// record are globals that must be set before the start that reads them.
class Injury : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        g_SimGameState = kGameStateInjury;
        injured = home[1];
        g_InjuryInfo.Player = injured;
        // Everybody else well away from the injured player at the centre.
        float x = -600.0f;
        // The loop places the injured player too, so he is stood at the centre only after it. With
        // the teams at z = 1200 and -1200, nobody starts within the 200 to 500 cm that the
        // gathering tests use.
        for (SimPlayer* p : Players()) {
            Bhv_Clear(&p->ent);
            Place(p, x, p->team == &g_HomeTeam ? 1200.0f : -1200.0f);
            x += 120.0f;
        }
        Stand(injured, 0.0f, 0.0f, 0);
    }
    void TearDown() override
    {
        g_InjuryInfo.Player = nullptr;
        Court::TearDown();
    }
    SimPlayer* injured = nullptr;
};

TEST_F(Injury, TeamMatesWalkOverBackOffOrTurnByTheirDistance)
{
    // Each team-mate stands facing away (+z) on the x axis, so the injured
    // player lies at heading -x.
    const struct {
        float x;
        bool toward;      // walks toward him (else away, or turns)
        bool turnsOnly;
    } cases[] = {{500.0f, true, false}, {200.0f, false, false}, {400.0f, false, true}};
    SimPlayer* mate = home[3];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        Bhv_Clear(&mate->ent);
        Stand(mate, c.x, 0.0f, 0);
        Bhv_StartInjuryGathering(mate);
        ASSERT_EQ(Top(mate), &g_BhvInjuryApproachDesc);
        EXPECT_NE(Con(mate)->controlFlags & kConFlagInjuryGathering, 0u);
        EXPECT_EQ(RunTop(mate), 0u);
        ControlRecord* con = Con(mate);
        if (c.turnsOnly) {
            // A full turn is 0x10000 with 0 along +z, so 0xC000 is -x. The speed is 1 although he
            // keeps his place; the turn-in-place flag tells this from walking, where the speed
            // stays at or below 0.5.
            EXPECT_EQ(con->desiredHeading, 0xC000u);
            EXPECT_EQ(con->desiredSpeed, 1.0f);
            EXPECT_NE(con->inputFlags & kConInputTurnInPlace, 0u);
            // Once facing him he stands.
            Anim_SetFacing(&mate->ent, 0xC000 + 0x1000);
            // His facing is still 0x1000, or 22.5 degrees, off, so being roughly turned toward him
            // is enough to stop.
            RunTop(mate);
            EXPECT_EQ(con->desiredSpeed, 0.0f);
        } else {
            EXPECT_GT(con->desiredSpeed, 0.0f);
            EXPECT_LE(con->desiredSpeed, 0.5f);
            const int32_t want = c.toward ? 0xC000 : 0x4000;
            // The difference is cut to 16 bits and read as signed so that it wraps: 0xBF00 against
            // 0xC000 gives -0x100, not a huge unsigned number. The limit of 0x800 is 11.25 degrees
            // either way.
            EXPECT_LT(std::abs(int32_t(int16_t(uint16_t(con->desiredHeading - uint32_t(want))))), 0x800);
        }
    }
}

TEST_F(Injury, TheInjuredPlayerGathersStandingAndOpponentsWatch)
{
    Bhv_StartInjuryGathering(injured);
    EXPECT_EQ(Top(injured), &g_BhvInjuryApproachDesc);
    RunTop(injured);
    // At distance zero he is closer than the 200 cm at which a team-mate backs off, so standing
    // still shows that he is handled apart from them.
    EXPECT_LT(Con(injured)->desiredSpeed, 0.05f);

    SimPlayer* opp = away[0];
    Stand(opp, 0.0f, -400.0f, 0x8000);   // his back to the injured player
    Bhv_StartInjuryGathering(opp);
    ASSERT_EQ(Top(opp), &g_BhvInjuryWatchDesc);
    RunTop(opp);
    EXPECT_EQ(Con(opp)->desiredHeading, 0u);
    EXPECT_NE(Con(opp)->inputFlags & kConInputTurnInPlace, 0u);
    // Started again: nothing more is pushed.
    const int32_t depth = Depth(opp);
    Bhv_StartInjuryGathering(opp);
    EXPECT_EQ(Depth(opp), depth);
}

TEST_F(Injury, TheGatheringEndsWithTheStoppageAndDropsTheBall)
{
    SimPlayer* mate = home[0];   // holds the ball
    ASSERT_EQ(g_SimBall->holder, &mate->ent);
    Bhv_StartInjuryGathering(mate);
    RunTop(mate);
    EXPECT_EQ(g_SimBall->holder, nullptr);
    EXPECT_EQ(g_SimBall->state, kBallStateDead);
    g_SimGameState = kGameStateLive;
    // The end of the stoppage is noticed by the update: the gathering stays on the stack until its
    // next run finds the game no longer in the injury state.
    EXPECT_EQ(RunTop(mate), kBhvPop);
    EXPECT_EQ(Con(mate)->controlFlags & kConFlagInjuryGathering, 0u);
    // Outside an injury stoppage nothing starts.
    Bhv_StartInjuryGathering(mate);
    EXPECT_EQ(Top(mate), nullptr);
}

// ---------------------------------------------------------------------------
// User help

class UserHelp : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        for (SimPlayer* p : Players())
            Bhv_Clear(&p->ent);
    }
    static void User(SimPlayer* p, int32_t port) { Con(p)->port = port; }
};

TEST_F(UserHelp, AUserOutOfBoundsNearTheInbounderStepsInUntilHeHasRoom)
{
    SimPlayer* user = home[2];
    SimPlayer* inbounder = home[0];
    Stand(inbounder, 0.0f, 1500.0f, 0x8000);   // behind the baseline with the ball
    // He is 300 cm from the inbounder, more than the 268.224 cm that ends the help, yet it starts
    // because he is out of bounds.
    Stand(user, 300.0f, 1500.0f, 0);
    // Computer-controlled: nothing.
    User(user, -1);
    Bhv_StartUserGiveInboundRoom(user);
    EXPECT_EQ(Top(user), nullptr);

    User(user, 0);
    Bhv_StartUserGiveInboundRoom(user);
    ASSERT_EQ(Top(user), &g_BhvUserGiveInboundRoomDesc);
    EXPECT_NE(Con(user)->controlFlags & kConFlagUserHelp, 0u);
    EXPECT_EQ(RunTop(user), 0u);
    // Inside the court but still near: he keeps going.
    Stand(user, 100.0f, 1300.0f, 0);
    // From (100, 1300) to (0, 1500) is about 224 cm, so being in bounds does not end the help by
    // itself.
    EXPECT_EQ(RunTop(user), 0u);
    // Inside and more than 268.224 cm away: done.
    Stand(user, 300.0f, 1200.0f, 0);
    EXPECT_EQ(RunTop(user), kBhvPop);
    EXPECT_EQ(Con(user)->controlFlags & kConFlagUserHelp, 0u);
    // Inside and far: never started.
    Bhv_StartUserGiveInboundRoom(user);
    EXPECT_EQ(Top(user), nullptr);
    User(user, -1);
}

TEST_F(UserHelp, AUserDefenderAtALooseBallFacesHisBasketForOneFrame)
{
    SimPlayer* def = away[1];
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    BallAt(0.0f, 0.0f, 50.0f);
    Stand(def, 40.0f, 0.0f, 0x4000);
    User(def, 1);
    // Zero is the yes of this check: it returns 0 for a user's defender near the loose ball and 1
    // when a condition fails.
    EXPECT_EQ(Bhv_IsUserDefenderNearLooseBall(def), 0);
    Bhv_StartUserFaceBasket(def);
    ASSERT_EQ(Top(def), &g_BhvUserFaceBasketDesc);
    EXPECT_EQ(RunTop(def), kBhvPop);
    // The basket he faces is the one the offence attacks, hence the offence team's direction:
    // heading 0 is +z and 0x8000 is -z.
    const uint32_t want = Phy_GetTeamDirection(g_OffenseTeam) > 0 ? 0u : 0x8000u;
    EXPECT_EQ(Con(def)->desiredHeading, want);
    EXPECT_FLOAT_EQ(Con(def)->desiredSpeed, 0.5f);
    EXPECT_EQ(Con(def)->inputFlags & kConInputFacingModeMask, 0u);   // the end clears style B
    // Far from the ball, or an offence player, or the computer's: no help.
    Stand(def, 200.0f, 0.0f, 0);
    EXPECT_EQ(Bhv_IsUserDefenderNearLooseBall(def), 1);
    User(home[1], 1);
    Stand(home[1], 40.0f, 0.0f, 0);
    EXPECT_EQ(Bhv_IsUserDefenderNearLooseBall(home[1]), 1);
    User(def, -1);
    Stand(def, 40.0f, 0.0f, 0);
    EXPECT_EQ(Bhv_IsUserDefenderNearLooseBall(def), 1);
    User(home[1], -1);
}

// ---------------------------------------------------------------------------
// Delayed reactions

TEST_F(UserHelp, ADelayedReactionAsksForItsMoveAtItsTime)
{
    const struct {
        int32_t kind;
        int32_t state;
    } cases[] = {{kReactionComplaint, 87}, {kReactionCelebration, 90}, {5, 0}};
    SimPlayer* p = home[3];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Con(p)->requestedState = 0;
        Con(p)->desiredSpeed = 0.7f;
        Bhv_StartDelayedReaction(&p->ent, 0.5f, c.kind);
        ASSERT_EQ(Top(p), &g_BhvDelayedReactionDesc);
        // A second start while one waits changes nothing.
        Bhv_StartDelayedReaction(&p->ent, 0.0f, kReactionCelebration);
        EXPECT_EQ(Depth(p), 1);
        // Had the second start replaced the first, its zero delay would have ended the reaction in
        // this run.
        EXPECT_EQ(RunTop(p), 0u);
        EXPECT_EQ(Con(p)->desiredSpeed, 0.0f);
        EXPECT_EQ(Con(p)->requestedState, 0);
        Anim_TimerAdvanceRoot(0.5f);
        // The timer has moved by exactly the delay, so a reaction is due once its time is reached,
        // not a frame later.
        EXPECT_EQ(RunTop(p), kBhvPop);
        EXPECT_EQ(Con(p)->requestedState, c.state);
    }
}

// ---------------------------------------------------------------------------
// Practice

TEST_F(UserHelp, PracticeBehavioursClearTheStackOnceAndHoldThePlayers)
{
    SimPlayer* off = home[2];
    SimPlayer* def = away[2];
    // Something has to lie on the stack beforehand: a depth of 1 after the start, not 2, shows
    // that it was cleared and not just covered.
    Bhv_Push(&off->ent, &g_BhvStandDesc);
    Bhv_StartPracticeOffense(off);
    EXPECT_EQ(Depth(off), 1);
    EXPECT_EQ(Top(off), &g_BhvPracticeOffenseDesc);
    Bhv_StartPracticeOffense(off);
    EXPECT_EQ(Depth(off), 1);
    Con(off)->desiredSpeed = 0.8f;
    EXPECT_EQ(RunTop(off), 0u);
    EXPECT_EQ(Con(off)->desiredSpeed, 0.0f);
    EXPECT_NE(Ai(off)->flags & kAiFlagLooseBallCatch, 0u);

    Bhv_StartPracticeDefense(def);
    // The flag is raised by hand after the start, so its absence below is the work of the run.
    Ai(def)->flags |= kAiFlagLooseBallCatch;
    EXPECT_EQ(RunTop(def), 0u);
    EXPECT_EQ(Con(def)->desiredSpeed, 1.0f);
    EXPECT_NE(Con(def)->inputFlags & kConInputTurnInPlace, 0u);
    EXPECT_EQ(Ai(def)->flags & kAiFlagLooseBallCatch, 0u);
    for (int slot : {5, 6, 8})
        EXPECT_EQ(def->heuristics->thresholds[slot], -1.0f) << slot;
}

} // namespace
