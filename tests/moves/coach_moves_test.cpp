// The sideline coach moves: the stance test, the stance sequence, the held
// reaction, the stand and the forced stand, the turns.
#include "Game/arena/CoachReactions.h"
#include "Game/moves/CoachMoves.h"
#include "Game/physics/Ball.h"
#include "Game/sim/Court.h"
#include "Game/sim/EndGame.h"
#include "Game/sim/Referees.h"
#include "moves/small_moves_fixture.h"

namespace {

// Half a second for each clip. The time limits below are set by it: a bound of 1.0 s is two clips,
// and 90 steps are three, so a longer clip would break them.
constexpr float kLength = 0.5f;
constexpr int kReaction = 930;

// Each test starts with the home coach at the origin in the forced stand, the ball straight ahead
// and the reaction clip registered. With the ball ahead the stance test stays quiet until a test
// turns him, moves the ball or changes the game state.
class CoachMoves : public SmallMoves {
protected:
    void AddTestClips() override
    {
        for (int a : {194, 889, 1713, 1192, 259, 2028, 482, 1180, 2076, 172, 171, 934, 935, kReaction})
            Add(a, Still(kLength));
        Add(1122, Still(kLength));   // the stand, not looping here
    }

    void SetUp() override
    {
        SmallMoves::SetUp();
        ASSERT_NE(g_HomeCoach, nullptr);
        coach = &g_HomeCoach->ent;
        ASSERT_NE(coach->move, nullptr);
        ASSERT_NE(coach->anim, nullptr);
        PutAt(coach, 0.0f, 0.0f, 0.0f, 0);
        Mvs_ForceCoachStand(coach);
        BallAt(0.0f, 500.0f);   // straight ahead of him
        Arena_SetCoachReactionAnim(0, Anim_Ref(kReaction));
    }

    void TearDown() override
    {
        // Both of these are global state, so they are put back here; otherwise a running end-game
        // sequence set by one test would make the stance test fire in the next.
        Arena_SetCoachReactionAnim(0, nullptr);
        g_EndGameSeqState = kEndGameIdle;
        SmallMoves::TearDown();
    }

    SimEntity* coach = nullptr;
};

TEST_F(CoachMoves, TheStanceTestFiresPastAnEighthOfATurnOffTheBall)
{
    const int32_t bearing = Sim_GetAngleToPoint(coach, g_SimBall->physics->position);
    struct Case {
        int32_t off;
        int leave;
    };
    // A full turn is 65536 units, so 8192 is 45 degrees. The limit itself still counts as facing
    // the ball: 8192 off stays, 8193 leaves, on either side.
    for (Case c : {Case{0, 0}, Case{8192, 0}, Case{-8192, 0}, Case{8193, 1}, Case{-8193, 1}, Case{32768, 1}}) {
        SCOPED_TRACE(c.off);
        Anim_SetFacing(coach, bearing - c.off);
        EXPECT_EQ(Arena_ShouldCoachLeaveStance(coach), c.leave);
    }
    // He faces the ball again, so the angle alone would give 0 and each 1 below must come from the
    // game state.
    Anim_SetFacing(coach, bearing);
    for (int32_t state : {kGameStatePeriodEnd, kGameStateTimeout, kGameStateTimeoutCalled}) {
        g_SimGameState = state;
        EXPECT_EQ(Arena_ShouldCoachLeaveStance(coach), 1) << state;
    }
    // Back to live play, so that only the end-game sequence can be the cause.
    g_SimGameState = kGameStateLive;
    g_EndGameSeqState = kEndGameRunning;
    EXPECT_EQ(Arena_ShouldCoachLeaveStance(coach), 1);
}

TEST_F(CoachMoves, AStanceRunsEntryMiddleAndItsEndReturnsToTheStand)
{
    ASSERT_EQ(Mvs_StartCoachStanceB(coach), 1);
    EXPECT_EQ(Playing(coach), 1192);
    EXPECT_TRUE(Locked(coach));
    // A second starter is refused while the stance runs.
    EXPECT_EQ(Mvs_StartCoachReaction(coach), 0);
    float t = 0.0f;
    // The cap on t ends the loop if the entry never finishes; the check after it then fails
    // instead of the test hanging.
    while (Playing(coach) == 1192 && t < 1.0f) {
        Step();
        t += kDt;
    }
    EXPECT_EQ(Playing(coach), 259);
    EXPECT_EQ(coach->move->descriptor, &g_CoachStanceMoveB);
    EXPECT_LT(RunWhile(coach, &g_CoachStanceMoveB, 2.0f), 1.0f);
    EXPECT_EQ(coach->move->descriptor, &g_CoachStandMove);
    EXPECT_EQ(Playing(coach), 1122);
}

TEST_F(CoachMoves, AResumedStanceSkipsItsEntryAndStillExitsOnce)
{
    ASSERT_EQ(Mvs_ResumeCoachStanceA(coach), 1);
    EXPECT_EQ(g_CoachStanceSkipEntry, 1);
    EXPECT_EQ(Playing(coach), 889);
    // The ball goes behind him: the exit starts, once.
    BallAt(0.0f, -500.0f);
    // The ball is now half a turn off his facing, well past the 8192 limit.
    Step();
    EXPECT_EQ(Playing(coach), 1713);
    EXPECT_EQ(g_HomeCoach->stanceExitStarted, 1);
    Step();
    EXPECT_EQ(Playing(coach), 1713);
    // The ball stays behind him the whole time. If the exit restarted on each step it would never
    // run out, and this would reach the 2 s limit.
    EXPECT_LT(RunWhile(coach, &g_CoachStanceMoveA, 2.0f), 1.0f);
    EXPECT_EQ(coach->move->descriptor, &g_CoachStandMove);
    // The entry does not exit: the test only fires in the middle.
    ASSERT_EQ(Mvs_StartCoachStanceC(coach), 1);
    // An ordinary start clears the skip flag that the resumed stance left set.
    EXPECT_EQ(g_CoachStanceSkipEntry, 0);
    // The ball is still behind him, so only being in the entry holds the exit back.
    Step();
    EXPECT_EQ(Playing(coach), 482);
    EXPECT_EQ(g_HomeCoach->stanceExitStarted, 0);
}

TEST_F(CoachMoves, AHeldReactionRepeatsItsEndWhileHisTeamHasTheBall)
{
    g_OffenseTeam = g_HomeCoach->team;
    ASSERT_EQ(Mvs_StartCoachHeldReaction(coach), 1);
    EXPECT_EQ(Playing(coach), kReaction);
    Steps(90);   // 1.5 s: three times the clip
    EXPECT_EQ(coach->move->descriptor, &g_CoachHeldReactionMove);
    EXPECT_EQ(Playing(coach), kReaction);
    // The repeat stays within the clip's last 0.2 s, so the time never drops below 0.5 - 0.2 =
    // 0.3; the extra 0.02 allows for about one frame.
    EXPECT_GE(coach->anim->chanA.time, kLength - 0.2f - 0.02f);
    g_OffenseTeam = g_HomeCoach->team == &g_HomeTeam ? &g_AwayTeam : &g_HomeTeam;
    // Losing the ball takes two steps to show: the first only unlocks the move, the second
    // replaces it.
    Step();
    EXPECT_FALSE(Locked(coach));
    Step();
    EXPECT_NE(coach->move->descriptor, &g_CoachHeldReactionMove);
}

TEST_F(CoachMoves, AOneShotReactionEndsInTheStand)
{
    ASSERT_EQ(Mvs_StartCoachReaction(coach), 1);
    EXPECT_EQ(Playing(coach), kReaction);
    EXPECT_LT(RunWhile(coach, &g_CoachReactionMove, 2.0f), 1.0f);
    EXPECT_EQ(coach->move->descriptor, &g_CoachStandMove);
}

TEST_F(CoachMoves, TheStandLetsHimWalkWhenReleasedAndTheForcedStandCutsATurn)
{
    g_HomeCoach->releaseStand = 1;
    Step();
    EXPECT_NE(coach->move->descriptor, &g_CoachStandMove);
    ASSERT_EQ(Mvs_StartCoachQuarterTurnPos(coach), 1);
    EXPECT_EQ(Playing(coach), 172);
    EXPECT_EQ(Mvs_IsCoachTurnMove(coach), 1);
    EXPECT_TRUE(Locked(coach));
    Mvs_ForceCoachStand(coach);
    EXPECT_EQ(coach->move->descriptor, &g_CoachStandMove);
    EXPECT_EQ(coach->move->previousDescriptor, &g_CoachQuarterTurnPosMove);
    EXPECT_EQ(Playing(coach), 1122);
    // The forced stand also withdraws the release given above, which had let him leave the stand
    // within one step.
    EXPECT_EQ(g_HomeCoach->releaseStand, 0);
    EXPECT_FALSE(Locked(coach));
    EXPECT_EQ(Mvs_IsCoachTurnMove(coach), 0);
    // An unlocked turn is replaced at the next step.
    Mvs_StartCoachHalfTurnNeg(coach);
    EXPECT_EQ(Playing(coach), 934);
    Mvs_UnlockCoachMove(coach);
    Step();
    EXPECT_EQ(Mvs_IsCoachTurnMove(coach), 0);
}

TEST_F(CoachMoves, TheTurnFollowsTheBearingDifference)
{
    struct Case {
        int32_t d;
        const MoveDescriptor* move;
    };
    // Upper bounds are inclusive and the sign picks the side: up to 8192 no turn, up to 16384 (90
    // degrees) a quarter turn, beyond that a half turn. So 16384 gives a quarter and 16385 a half.
    const Case cases[] = {{0, nullptr},
                          {8192, nullptr},
                          {8193, &g_CoachQuarterTurnPosMove},
                          {16384, &g_CoachQuarterTurnPosMove},
                          {16385, &g_CoachHalfTurnPosMove},
                          {-8192, nullptr},
                          {-8193, &g_CoachQuarterTurnNegMove},
                          {-16384, &g_CoachQuarterTurnNegMove},
                          {-16385, &g_CoachHalfTurnNegMove}};
    for (const Case& c : cases)
        EXPECT_EQ(Mvs_PickCoachTurnMove(c.d), c.move) << c.d;
}

} // namespace
