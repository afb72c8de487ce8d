// The moves that play one given animation: the one-shot and steered
// animations, the pace-matched gesture and the scripted animation.
#include "Game/behaviours/AiRecord.h"
#include "Game/behaviours/BhvStack.h"
#include "Game/moves/AnimMoves.h"
#include "Game/physics/CourtGeometry.h"
#include "moves/small_moves_fixture.h"

namespace {

constexpr int kWithRelease = 900;     // 1 s, marker 18 at 0.5 s
constexpr int kNoRelease = 901;       // 0.5 s, no marker 18
constexpr int kTiny = 903;            // two frames: 1/30 s
constexpr int kRun = 910;             // 1 s, root at 300 cm/s (looping run)
constexpr int kGesture = 911;         // 1 s, root at 200 cm/s
constexpr int kStill = 912;           // 1 s, no travel
// The pace the run clip is built with and, below, the gesture's. The pace-matched test takes its
// expected ratio from them: 300 / 200 = 1.5 before scale and run rate.
constexpr float kRunPace = 300.0f;
constexpr float kGesturePace = 200.0f;

class AnimMoves : public SmallMoves {
protected:
    void AddTestClips() override
    {
        Add(kWithRelease, Still(1.0f, {{0.5f, 18}}));
        Add(kNoRelease, Still(0.5f));
        Add(kTiny, StillClip(2, 30.0f));
        Add(kRun, Running(1.0f, kRunPace, 1u << 8, kKAnimLoops));
        Add(kGesture, Running(1.0f, kGesturePace));
        Add(kStill, Still(1.0f));
        // The clips the holder gesture chooses from, the same four numbers as in its table of
        // rows.
        for (int n : {1382, 1383, 1242, 1243})
            Add(n, Still(1.0f));
    }

    MoveState* m() const { return e->move; }

    // A seed whose random start offset lies well before the release marker
    // at 0.5 s, so the next frames play the steered animation itself.
    static void SeedForEarlyStart()
    {
        // The draw is made on a copy, so the global generator is left at the start of the accepted
        // seed and the move's own draw gives the offset tested here. A draw of 0.4 gives 0.2 s and
        // is accepted; 0.6 gives 0.3 s and the next seed is tried.
        for (uint32_t seed = 1;; ++seed) {
            ZkRandom_Seed(&g_GameRandom, seed);
            ZkRandom peek = g_GameRandom;
            if (ZkRandom_NextFloat(&peek) * 0.5f < 0.25f)
                return;
        }
    }
};

TEST_F(AnimMoves, OneShotReplacesALockedMoveAndHoldsUntilItsReleaseMarker)
{
    // The lock is set first to show that a one-shot overrides it; a steered animation is refused
    // by a locked move.
    Mvs_SetLocked(m(), true);
    EXPECT_EQ(Mvs_StartPlayAnimation(e, Anim_Ref(kWithRelease), 1.0f), 1);
    EXPECT_EQ(m()->descriptor, &g_PlayAnimationMoveDesc);
    EXPECT_EQ(Playing(e), kWithRelease);
    EXPECT_TRUE(Locked(e));
    EXPECT_TRUE(m()->stateFlags & kStateScripted);
    // Still held just before the marker.
    while (e->anim->chanA.time < 0.45f)
        Step();
    EXPECT_TRUE(Locked(e));
    EXPECT_EQ(m()->descriptor, &g_PlayAnimationMoveDesc);
    // Past it the requested move (the default one) takes over.
    while (e->anim->chanA.time <= 0.5f && m()->descriptor == &g_PlayAnimationMoveDesc)
        Step();
    // One more frame, because the loop can also end on the clip's time passing the marker, before
    // the move has been replaced.
    Step();
    EXPECT_EQ(m()->descriptor, &g_DefaultMove);
    EXPECT_FALSE(m()->stateFlags & kStateScripted);
}

TEST_F(AnimMoves, OneShotWithoutReleaseMarkerStaysLockedToItsEnd)
{
    for (int anim : {kNoRelease}) {
        SCOPED_TRACE(anim);
        Mvs_StartPlayAnimation(e, Anim_Ref(anim), 1.0f);
        Steps(27);   // 0.45 s
        EXPECT_TRUE(Locked(e));
        EXPECT_EQ(m()->descriptor, &g_PlayAnimationMoveDesc);
        // After 0.45 s only 0.05 s of the clip is left, so the limit of 0.2 s leaves a few frames
        // for the handover but would catch a replay.
        const float stayed = RunWhile(e, &g_PlayAnimationMoveDesc, 2.0f);
        EXPECT_LT(stayed, 0.2f);
        EXPECT_EQ(m()->descriptor, &g_DefaultMove);
        EXPECT_FALSE(m()->stateFlags & kStateScripted);
        EXPECT_FALSE(Locked(e));
    }
}

TEST_F(AnimMoves, SteeredAnimationPlaysAtTheDesiredSpeedClamped)
{
    struct Case {
        float speed;
        float rate;
    };
    // A speed of 0 is raised to 0.001, 0.4 passes unchanged and 2.0 is cut to 1.0.
    for (Case c : {Case{0.0f, 0.001f}, Case{0.4f, 0.4f}, Case{2.0f, 1.0f}}) {
        SCOPED_TRACE(c.speed);
        // Dropping the flag ends the previous round's animation at the next step. If it were still
        // running, the new start would be ignored and the old rate would stay.
        m()->stateFlags &= ~kStateSteeredAnim;
        Step();
        ASSERT_EQ(m()->descriptor, &g_DefaultMove);
        // The speed must be in place before the start, since the rate is checked before any update
        // has run.
        e->control->desiredSpeed = c.speed;
        SeedForEarlyStart();
        ASSERT_EQ(Mvs_StartSteeredAnimation(e, Anim_Ref(kWithRelease)), 1);
        EXPECT_EQ(m()->descriptor, &g_SteeredAnimationMoveDesc);
        EXPECT_TRUE(m()->stateFlags & kStateSteeredAnim);
        EXPECT_FLOAT_EQ(e->anim->chanA.rate, c.rate);
        // The update sets the rate again, and on both channels, so it is checked once more after a
        // frame.
        Step();
        EXPECT_FLOAT_EQ(e->anim->chanA.rate, c.rate);
        EXPECT_FLOAT_EQ(e->anim->chanB.rate, c.rate);
    }
}

TEST_F(AnimMoves, SteeredAnimationAgainChangesNothingAndEndsWhenTheCallerLetsGo)
{
    e->control->desiredSpeed = 0.5f;
    ASSERT_EQ(Mvs_StartSteeredAnimation(e, Anim_Ref(kWithRelease)), 1);
    Steps(3);
    const float time = e->anim->chanA.time;
    const ZkRandom before = g_GameRandom;
    // The repeated start reports success but ignores the other clip: no draw, no change of
    // animation and no jump in time.
    EXPECT_EQ(Mvs_StartSteeredAnimation(e, Anim_Ref(kNoRelease)), 1);
    EXPECT_TRUE(SameRandom(before, g_GameRandom));
    EXPECT_EQ(Playing(e), kWithRelease);
    EXPECT_FLOAT_EQ(e->anim->chanA.time, time);
    // Another move that is locked refuses it.
    m()->stateFlags &= ~kStateSteeredAnim;
    Step();
    EXPECT_EQ(m()->descriptor, &g_DefaultMove);
    // This one-shot holds the lock, so the steered start that follows returns 0 and leaves it
    // playing.
    Mvs_StartPlayAnimation(e, Anim_Ref(kNoRelease), 1.0f);
    EXPECT_EQ(Mvs_StartSteeredAnimation(e, Anim_Ref(kWithRelease)), 0);
    EXPECT_EQ(m()->descriptor, &g_PlayAnimationMoveDesc);
}

TEST_F(AnimMoves, SteeredAnimationStartsAtARandomOffsetThatFitsTheAnimation)
{
    bool sawZero = false, sawOffset = false;
    for (int seed = 1; seed < 40 && !(sawZero && sawOffset); ++seed) {
        // The offset is below 0.5 s, so it fits the 1 s clip but mostly not the tiny one.
        for (int anim : {kWithRelease, kTiny}) {
            m()->stateFlags &= ~kStateSteeredAnim;
            Step();
            // Seeded after the step: the frame's other actors draw too.
            ZkRandom_Seed(&g_GameRandom, uint32_t(seed));
            ZkRandom peek = g_GameRandom;
            const float offset = ZkRandom_NextFloat(&peek) * 0.5f;
            const float length = anim == kTiny ? 1.0f / 30.0f : 1.0f;
            // An offset that does not fit is dropped, not shortened. A draw of 0.6 gives 0.3 s:
            // the 1 s clip starts at 0.3, while the tiny clip of 0.033 s starts at 0.
            const float expected = length > offset ? offset : 0.0f;
            e->control->desiredSpeed = 1.0f;
            ASSERT_EQ(Mvs_StartSteeredAnimation(e, Anim_Ref(anim)), 1);
            // No frame has passed since the start, so the channel's time is still the starting
            // offset.
            EXPECT_NEAR(e->anim->chanA.time, expected, 1e-4f);
            (expected == 0.0f ? sawZero : sawOffset) = true;
        }
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOffset);
}

TEST_F(AnimMoves, FacingDistanceFactorReadsBothCurvesFlatOutside)
{
    // Angle curve: 0 at 0, 1 at 16384; distance curve: 1 up to 100 cm, 0.5 from 1000.
    const AnimCurve15 angle = {2, {{0.0f, 0.0f}, {16384.0f, 1.0f}}};
    const AnimCurve15 distance = {2, {{100.0f, 1.0f}, {1000.0f, 0.5f}}};
    PutAt(e, 0.0f, 0.0f, 0.0f, 0);
    const int32_t toBasket = Phy_GetAngleToAttackedBasket(e);
    Anim_SetFacing(e, toBasket);
    // The factor is 1 minus the product of the two curves, and a missing distance curve counts as
    // 1. Facing the basket, the angle curve gives 0 and the factor is 1.
    EXPECT_NEAR(Mvs_EvalFacingDistanceFactor(e, &angle, nullptr), 1.0f, 1e-4f);
    // Turned away past the last point: the curve stays at 1.
    Anim_SetFacing(e, toBasket + 32768);
    EXPECT_NEAR(Mvs_EvalFacingDistanceFactor(e, &angle, nullptr), 0.0f, 1e-4f);
    Anim_SetFacing(e, toBasket - 8192);
    const float d = Phy_GetDistToAttackedBasket(e);
    // Beyond 1000 cm the distance curve is flat at 0.5, so the expected value does not depend on
    // the exact distance.
    ASSERT_GT(d, 1000.0f);
    // An eighth of a turn lies halfway along the angle curve and gives 0.5; with 0.5 for the
    // distance the factor is 1 - 0.25 = 0.75.
    EXPECT_NEAR(Mvs_EvalFacingDistanceFactor(e, &angle, &distance), 1.0f - 0.5f * 0.5f, 1e-3f);
}

TEST_F(AnimMoves, PaceMatchedAnimationPlaysAtTheRunningPaceWithinItsLimits)
{
    struct Case {
        int running;      // what the second layer plays
        float runRate;
        float expected;   // < 0: the pace ratio
    };
    // The still clip has no pace and gets the lower limit of 0.75. At scale 1 the run clip gives
    // 1.5 at rate 1; at rate 0.2 it gives 0.3, raised to 0.75, and at rate 3 it gives 4.5, cut to
    // 2.
    for (Case c : {Case{kStill, 1.0f, 0.75f}, Case{kRun, 1.0f, -1.0f}, Case{kRun, 0.2f, 0.75f},
                   Case{kRun, 3.0f, 2.0f}}) {
        SCOPED_TRACE(c.runRate);
        // The previous round leaves its gesture locked, so each round begins from an unlocked
        // default move.
        Mvs_SwitchToDefaultMove(e);
        Mvs_SetLocked(m(), false);
        // The run has to be playing before the gesture starts, because the start takes the pace
        // from it.
        Play(e, c.running, 0.0f, c.runRate);
        Mvs_StartPaceMatchedAnim(e, Anim_Ref(kGesture));
        EXPECT_EQ(m()->descriptor, &g_PaceMatchedMove);
        EXPECT_EQ(Playing(e), kGesture);
        const float expected = c.expected >= 0.0f ? c.expected : e->scale * c.runRate * kRunPace / kGesturePace;
        EXPECT_NEAR(e->anim->chanA.rate, expected, 0.02f);
        EXPECT_TRUE(Locked(e));
    }
}

TEST_F(AnimMoves, PaceMatchedMoveEndsIntoTheRequestedMoveOrIsCancelled)
{
    Mvs_StartPaceMatchedAnim(e, Anim_Ref(kGesture));
    // Even at the lowest rate of 0.75 the 1 s gesture takes only about 1.33 s, so 2 s is enough
    // for it to end by itself.
    EXPECT_LT(RunWhile(e, &g_PaceMatchedMove), 2.0f);
    EXPECT_EQ(m()->descriptor, &g_DefaultMove);
    // Cancelling another move changes nothing.
    Mvs_StartPlayAnimation(e, Anim_Ref(kNoRelease), 1.0f);
    Mvs_CancelPaceMatchedMove(e);
    EXPECT_EQ(m()->descriptor, &g_PlayAnimationMoveDesc);
    EXPECT_TRUE(Locked(e));
    // The one-shot still holds its lock, which is released so that the gesture can start.
    Mvs_SetLocked(m(), false);
    Mvs_StartPaceMatchedAnim(e, Anim_Ref(kGesture));
    // Cancelling takes effect at once, without a frame in between, and also releases the lock.
    Mvs_CancelPaceMatchedMove(e);
    EXPECT_EQ(m()->descriptor, &g_DefaultMove);
    EXPECT_FALSE(Locked(e));
}

TEST_F(AnimMoves, HolderGestureTakesItsRowByOneDrawAndItsColumnByTheBallHand)
{
    // Column 0 is the left hand and column 1 the right. The first two rows are equal, so 1383 or
    // 1382 comes up for two of the three remainders.
    static constexpr int kRows[3][2] = {{1383, 1382}, {1383, 1382}, {1242, 1243}};
    for (bool left : {true, false}) {
        for (int i = 0; i < 6; ++i) {
            Mvs_SwitchToDefaultMove(e);
            Mvs_SetLocked(m(), false);
            m()->stateFlags = left ? (m()->stateFlags | kStateBallLeft) : (m()->stateFlags & ~kStateBallLeft);
            // Both the row and the generator's state after one draw are worked out before the
            // gesture starts, so the checks show that it draws exactly once and uses that draw
            // modulo 3.
            const uint32_t r = uint32_t(PeekNext() % 3u);
            const ZkRandom after = RandomAfter(1);
            Mvs_StartHolderGesture(e);
            EXPECT_TRUE(SameRandom(after, g_GameRandom));
            EXPECT_EQ(Playing(e), kRows[r][left ? 0 : 1]);
        }
    }
}

uint32_t s_bottomRuns = 0;
// Counts its runs in a file-wide counter, which a test has to reset before use. Called without
// data it asks to be popped, so it would not stay on the stack to be counted again.
uint32_t CountBottom(SimEntity*, BhvWord* data)
{
    ++s_bottomRuns;
    return data ? 0u : kBhvPop;
}
const BehaviorDescriptor kCounter = {CountBottom, nullptr, 0};

TEST_F(AnimMoves, ScriptedAnimationHoldsToItsEndThenRunsTheFirstBehaviourOnce)
{
    // Clearing first makes the counter the only entry, and so the first behaviour of the stack,
    // which is the one the move runs at its end.
    Bhv_Clear(e);
    Bhv_Push(e, &kCounter);
    s_bottomRuns = 0;
    Mvs_SetLocked(m(), true);
    EXPECT_EQ(Mvs_StartScriptedAnimation(e, Anim_Ref(kNoRelease), 1.0f), 1);
    EXPECT_EQ(m()->descriptor, &g_ScriptedAnimMove);
    // 0.45 s of the 0.5 s clip: the move must still be locked and the behaviour not yet run.
    Steps(27);
    EXPECT_TRUE(Locked(e));
    EXPECT_EQ(s_bottomRuns, 0u);
    RunWhile(e, &g_ScriptedAnimMove, 2.0f);
    EXPECT_EQ(m()->descriptor, &g_DefaultMove);
    EXPECT_EQ(s_bottomRuns, 1u);
    EXPECT_FALSE(m()->stateFlags & kStateScripted);
    // Clearing bit 28 from outside lets the entity go at the next update.
    Mvs_StartScriptedAnimation(e, Anim_Ref(kNoRelease), 1.0f);
    m()->stateFlags &= ~kStateScripted;
    // Two frames are far less than the 0.5 s clip, so it is the cleared bit that ends the move and
    // not the end of the animation.
    Step();
    Step();
    EXPECT_EQ(m()->descriptor, &g_DefaultMove);
    // Leaves no pointer to this test's descriptor on the entity's stack.
    Bhv_Clear(e);
}

// A scripted walk's looping clip: it steers toward the desired heading at the
// desired speed's rate and gives the player back to the default move once the
// walk lets go, however far it carried him.
TEST_F(AnimMoves, RandomAnimationOfAListSteersAndEndsWhenTheWalkLetsGo)
{
    // With a single entry the random choice has only one result, so the clip and its rate can be
    // checked exactly.
    static constexpr int32_t kIds[] = {kRun};
    static constexpr MoveAnimList kList = {1, kIds};
    e->control->desiredSpeed = 0.5f;
    e->control->desiredHeading = 0x4000;
    Mvs_StartRandomAnimation(e, &kList);
    ASSERT_EQ(m()->descriptor, &g_RandomAnimationMove);
    EXPECT_TRUE(m()->stateFlags & kStateSteeredAnim);
    EXPECT_EQ(Playing(e), kRun);
    EXPECT_FLOAT_EQ(e->anim->chanA.rate, 0.5f);
    // Started again while it runs: nothing changes, no draw is taken.
    const ZkRandom before = g_GameRandom;
    Mvs_StartRandomAnimation(e, &kList);
    EXPECT_TRUE(SameRandom(before, g_GameRandom));
    Steps(60);
    EXPECT_EQ(m()->descriptor, &g_RandomAnimationMove);
    // The difference is wrapped to a signed 16-bit angle before its size is taken, so facings on
    // either side of the heading compare correctly. A facing of 15500 is 884 short of 16384 and
    // passes; 910 units are about 5 degrees.
    EXPECT_LT(std::abs(ZkMath_Signed16(int32_t(Anim_GetFacing(e)) - 0x4000)), 910);
    // The clip loops and has no end of its own to wait for, so clearing this flag is what returns
    // the player to the default move.
    m()->stateFlags &= ~kStateSteeredAnim;
    Step();
    EXPECT_EQ(m()->descriptor, &g_DefaultMove);
    EXPECT_FALSE(Locked(e));
}

} // namespace
