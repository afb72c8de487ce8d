// The spot and animation behaviours: walks to a point and along a path, the
// run to a spot, the turn to a heading, the hold, and the animation loop.
#include <cmath>

#include "Game/behaviours/SpotBehaviours.h"
#include "Game/moves/AnimMoves.h"
#include "behaviours/court_fixture.h"

namespace {

// Calls the spot behaviours' update functions directly and checks the speed, heading and flags
// they leave on one home player. The move's target block is both input and output: tests fill in
// the point, heading or path, and the updates write back progress or the path index. Most tests
// skip the behaviour stack and judge the returned code, where kBhvPop means done and 0 means go
// on; the last one stacks three behaviours and lets ticks run them. The walking speed is a global
// setting, so it is put back to 0.5 before and after each test.
class SpotBehaviours : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        Bhv_SetGotoSpotSpeed(0.5f);
        p = home[2];
        Stand(p, 0.0f, 0.0f, 0);
    }
    void TearDown() override
    {
        Bhv_SetGotoSpotSpeed(0.5f);
        Court::TearDown();
    }

    // Returns the live target, not a copy, so a test can write inputs and read progress through
    // it.
    MoveBehaviourTarget& Target() { return p->ent.move->target; }
    void TargetAt(float x, float z)
    {
        Target().point[0] = x;
        Target().point[1] = 0.0f;
        Target().point[2] = z;
    }
    uint64_t& Flags() { return p->ent.move->stateFlags; }

    SimPlayer* p = nullptr;
};

TEST_F(SpotBehaviours, TheEasedSpeedSlowsInsideOneMetre)
{
    EXPECT_FLOAT_EQ(Bhv_GetEasedSpotSpeed(100.0f), 0.5f);
    EXPECT_FLOAT_EQ(Bhv_GetEasedSpotSpeed(400.0f), 0.5f);
    // The easing is speed * (1 - cos(90 degrees * distance / 100)). At 50 cm the cosine of 45
    // degrees is the root of 0.5, which gives about 0.146.
    EXPECT_NEAR(Bhv_GetEasedSpotSpeed(50.0f), 0.5f * (1.0f - std::sqrt(0.5f)), 2e-3f);
    EXPECT_NEAR(Bhv_GetEasedSpotSpeed(0.0f), 0.0f, 1e-3f);
}

TEST_F(SpotBehaviours, TheWalkEndsWhereTheEasedSpeedFallsUnderATenth)
{
    // About 41 cm at half speed, about 28.7 cm at full speed.
    const struct {
        float speed;
        float stillWalking;
        // At half speed the eased speed is about 0.105 at 42 cm and 0.095 at 40 cm, on either side
        // of the 0.1 limit. At full speed 29.5 and 28 cm do the same.
        float arrived;
    } cases[] = {{0.5f, 42.0f, 40.0f}, {1.0f, 29.5f, 28.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        Bhv_SetGotoSpotSpeed(c.speed);
        // Set anew for each case, because the case before left it at arrived.
        Target().progress = kTargetProgressWalking;
        TargetAt(c.stillWalking, 0.0f);
        EXPECT_EQ(Bhv_GotoSpotUpdate(&p->ent, nullptr), 0u);
        EXPECT_GT(Con(p)->desiredSpeed, 0.1f);
        EXPECT_EQ(Con(p)->desiredHeading, 0x4000u);   // +x
        TargetAt(c.arrived, 0.0f);
        // Both flags are raised first, so finding them at zero proves that arriving clears them.
        Flags() |= kStateAtSpot | kStateAnimPlaying;
        EXPECT_EQ(Bhv_GotoSpotUpdate(&p->ent, nullptr), kBhvPop);
        EXPECT_EQ(Con(p)->desiredSpeed, 0.0f);
        EXPECT_EQ(Flags() & (kStateAtSpot | kStateAnimPlaying), 0u);
        EXPECT_EQ(Target().progress, kTargetProgressArrived);
    }
}

TEST_F(SpotBehaviours, TheRunPopsInsideOneMetreOnceTheEasedSpeedIsUnderItsPace)
{
    struct Case {
        float speed;
        float distance;
        uint32_t result;
    };
    // At half speed the eased speed is always under 0.8; at full speed it
    // falls under 0.8 only inside about 87 cm.
    const Case cases[] = {
        {0.5f, 150.0f, 0u}, {0.5f, 99.0f, kBhvPop}, {1.0f, 150.0f, 0u}, {1.0f, 95.0f, 0u}, {1.0f, 85.0f, kBhvPop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " " << c.distance);
        // At 0.5 the eased speed cannot reach 0.8, so the one-metre limit alone decides. At 1.0 it
        // is about 0.92 at 95 cm, which keeps him running, and about 0.77 at 85 cm, which ends the
        // run.
        Bhv_SetGotoSpotSpeed(c.speed);
        TargetAt(0.0f, c.distance);
        EXPECT_EQ(Bhv_RunToSpotUpdate(&p->ent, nullptr), c.result);
        // The pace is 0.8 even on the update that pops: unlike the walk, the run does not stop him
        // at its end.
        EXPECT_FLOAT_EQ(Con(p)->desiredSpeed, 0.8f);
        EXPECT_EQ(Con(p)->desiredHeading, 0u);
    }
}

TEST_F(SpotBehaviours, TheRunTakesOverAFreshMoveAndRestartsAnOldOne)
{
    TargetAt(0.0f, 500.0f);
    MoveState* m = p->ent.move;
    Mvs_SwitchToDefaultMove(&p->ent);
    // No ticks run here, so the age of the move is set by hand.
    m->moveTime = 0.2f;
    Bhv_RunToSpotUpdate(&p->ent, nullptr);
    // The update replaces the default move with the animation move and marks it as steered.
    EXPECT_EQ(m->descriptor, &g_RandomAnimationMove);
    EXPECT_NE(m->stateFlags & kStateSteeredAnim, 0u);
}

TEST_F(SpotBehaviours, TheTurnEndsWithinFiveDegreesEitherWay)
{
    const struct {
        int32_t facing;
        // With 65536 units to a turn, five degrees are about 910 units: 909 is just inside and
        // 1000, about 5.5 degrees, is outside. Both signs are tried because the difference must
        // count the same either way.
        bool done;
    } cases[] = {{0x4000 - 909, true}, {0x4000 + 909, true}, {0x4000 - 1000, false}, {0x4000 + 1000, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.facing);
        Target().heading = 0x4000;
        // A finished turn changes progress, so each case starts again from turning.
        Target().progress = kTargetProgressTurning;
        Anim_SetFacing(&p->ent, c.facing);
        const uint32_t r = Bhv_FaceHeadingUpdate(&p->ent, nullptr);
        EXPECT_EQ(r, c.done ? kBhvPop : 0u);
        EXPECT_EQ(Target().progress, c.done ? kTargetProgressFacing : kTargetProgressTurning);
        if (!c.done) {
            EXPECT_EQ(Con(p)->desiredHeading, 0x4000u);
            // Full speed with the turn-in-place flag turns him where he stands.
            EXPECT_FLOAT_EQ(Con(p)->desiredSpeed, 1.0f);
            EXPECT_NE(Con(p)->inputFlags & kConInputTurnInPlace, 0u);
        }
    }
}

TEST_F(SpotBehaviours, ThePathWalkPassesEachPointAndStopsAfterTheLast)
{
    MoveBehaviourTarget& t = Target();
    t.pathIndex = 0;
    t.pathCount = 2;
    const float points[2][3] = {{0.0f, 0.0f, 100.0f}, {0.0f, 0.0f, 600.0f}};
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 3; ++j)
            t.path[k][j] = points[k][j];
    // Inside 150 cm of the first point he heads on for the second.
    EXPECT_EQ(Bhv_FollowPathUpdate(&p->ent, nullptr), 0u);
    EXPECT_EQ(t.pathIndex, 1);
    // 300 cm short of the second point, so he keeps walking at the set speed.
    Place(p, 0.0f, 300.0f);
    EXPECT_EQ(Bhv_FollowPathUpdate(&p->ent, nullptr), 0u);
    EXPECT_FLOAT_EQ(Con(p)->desiredSpeed, 0.5f);
    // 100 cm from the last point is within the same 150 cm. The index moves on to 2, equal to the
    // count, which marks the path as finished.
    Place(p, 0.0f, 500.0f);
    EXPECT_EQ(Bhv_FollowPathUpdate(&p->ent, nullptr), kBhvPop);
    EXPECT_EQ(t.pathIndex, 2);
    EXPECT_EQ(Con(p)->desiredSpeed, 0.0f);
}

TEST_F(SpotBehaviours, ACoachIsInThePathAtTenFeetAhead)
{
    ASSERT_NE(g_HomeCoach, nullptr);
    // The check looks around a point ten feet (304.8 cm) ahead along the given heading. A coach
    // 100 cm beyond that point is in the way, one 130 cm beyond it is not.
    Anim_SetEntityPosition(&g_HomeCoach->ent, 0.0f, 304.8f + 100.0f);
    EXPECT_EQ(Bhv_IsCoachInPath(g_HomeCoach, &p->ent, 0), 1);
    // The same coach with the heading reversed: the point looked at now lies behind the player.
    EXPECT_EQ(Bhv_IsCoachInPath(g_HomeCoach, &p->ent, 0x8000), 0);
    Anim_SetEntityPosition(&g_HomeCoach->ent, 0.0f, 304.8f + 130.0f);
    EXPECT_EQ(Bhv_IsCoachInPath(g_HomeCoach, &p->ent, 0), 0);
    // Without a two-actor scene the walk goes on past him.
    Anim_SetEntityPosition(&g_HomeCoach->ent, 0.0f, 304.8f);
    MoveBehaviourTarget& t = Target();
    t.pathIndex = 0;
    t.pathCount = 1;
    t.path[0][0] = 0.0f;
    t.path[0][2] = 900.0f;
    EXPECT_EQ(Bhv_FollowPathUpdate(&p->ent, nullptr), 0u);
    EXPECT_FLOAT_EQ(Con(p)->desiredSpeed, 0.5f);
}

TEST_F(SpotBehaviours, TheHoldKeepsTheAtSpotFlagAndTheStandKeepsHimStill)
{
    // Cleared first, so the flag seen afterwards was set by the update.
    Flags() &= ~kStateAtSpot;
    EXPECT_EQ(Bhv_HoldAtSpotUpdate(&p->ent, nullptr), 0u);
    EXPECT_NE(Flags() & kStateAtSpot, 0u);
    Con(p)->desiredSpeed = 1.0f;
    // Standing clears the turn and facing flags but leaves sprint alone, so sprint is the one bit
    // expected to remain.
    Con(p)->inputFlags = kConInputTurnInPlace | kConInputFaceAway | kConInputSprint;
    EXPECT_EQ(Bhv_StandUpdate(&p->ent, nullptr), 0u);
    EXPECT_EQ(Con(p)->desiredSpeed, 0.0f);
    EXPECT_EQ(Con(p)->inputFlags, uint32_t(kConInputSprint));
}

TEST_F(SpotBehaviours, ThePlayedAnimationPopsOnceItStops)
{
    Mvs_StartPlayAnimation(&p->ent, Anim_Ref(373), 1.0f);
    EXPECT_NE(Flags() & kStateAnimPlaying, 0u);
    EXPECT_TRUE(Mvs_IsLocked(p->ent.move));
    EXPECT_EQ(Bhv_PlayAnimationUpdate(&p->ent, nullptr), 0u);
    // Clearing the flag by hand plays the part of the animation coming to its end.
    Flags() &= ~kStateAnimPlaying;
    EXPECT_EQ(Bhv_PlayAnimationUpdate(&p->ent, nullptr), kBhvPop);
}

TEST_F(SpotBehaviours, TheLoopNeverRepeatsAnEntryOfALongerList)
{
    // The move holds a pointer to this list, which is static so that it outlives the test body.
    // The first and last entries are the same animation, so the test compares indexes, not
    // animations.
    static const AnimRef list[3] = {Anim_Ref(373), Anim_Ref(980), Anim_Ref(373)};
    MoveState* m = p->ent.move;
    m->playlist = list;
    m->playlistCount = 3;
    m->playlistIndex = 1;
    // The next entry is not fixed in advance, so many rounds are run to catch a repeat.
    for (int i = 0; i < 40; ++i) {
        const int32_t last = m->playlistIndex;
        // The loop picks a new entry once nothing is playing, so each round first ends the current
        // one.
        m->stateFlags &= ~kStateAnimPlaying;
        EXPECT_EQ(Bhv_AnimationLoopUpdate(&p->ent, nullptr), 0u);
        EXPECT_NE(m->playlistIndex, last);
        ASSERT_GE(m->playlistIndex, 0);
        ASSERT_LT(m->playlistIndex, 3);
        // Nothing new while it plays.
        EXPECT_NE(m->stateFlags & kStateAnimPlaying, 0u);
        const int32_t playing = m->playlistIndex;
        Bhv_AnimationLoopUpdate(&p->ent, nullptr);
        EXPECT_EQ(m->playlistIndex, playing);
    }
    // A one-entry list repeats its entry.
    m->playlistCount = 1;
    // With a single entry there is no other index to move to, so index 0 must be accepted again
    // and the animation started.
    m->playlistIndex = 0;
    m->stateFlags &= ~kStateAnimPlaying;
    Bhv_AnimationLoopUpdate(&p->ent, nullptr);
    EXPECT_EQ(m->playlistIndex, 0);
    EXPECT_NE(m->stateFlags & kStateAnimPlaying, 0u);
}

TEST_F(SpotBehaviours, HoldFaceAndGoStackedWalkTurnAndStay)
{
    Bhv_ResetEntityBehaviour(&p->ent);
    // The last one pushed runs first: he walks, then turns, then holds.
    Bhv_Push(&p->ent, &g_BhvHoldAtSpotDesc);
    Bhv_Push(&p->ent, &g_BhvFaceHeadingDesc);
    Bhv_Push(&p->ent, &g_BhvGotoSpotDesc);
    // 10 cm is already inside the roughly 41 cm where a half-speed walk ends, and he faces heading
    // 0 from SetUp, so both steps finish well within the 24 ticks.
    TargetAt(10.0f, 0.0f);
    Target().heading = 0;
    Ticks(24);
    // The hold returns 0 on its updates, so it is the one left on the stack.
    EXPECT_EQ(Depth(p), 1);
    EXPECT_NE(Bhv_IsTop(p->ent.ai, &g_BhvHoldAtSpotDesc), nullptr);
    // Progress is a set of bits: the turn adds its own and must keep the one from the walk.
    EXPECT_EQ(Target().progress & (kTargetProgressArrived | kTargetProgressFacing),
              kTargetProgressArrived | kTargetProgressFacing);
    EXPECT_NE(Flags() & kStateAtSpot, 0u);
}

} // namespace
