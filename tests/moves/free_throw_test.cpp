/*
 * Exercises the free throw from the timed user aim, through the offsets or make chance computed
 * from it, to the shot move, the release move and the ball's launch, plus the stances along the
 * lane. The aim lives in the global g_FreeThrowAim, which the tests step, read and overwrite
 * directly. A shot computation fills a MoveParamBlock, and the same parameter words are read back
 * from the release move. Placing the shooter comes before starting the sequence, and the sequence
 * before any frame is stepped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Game/arena/Arena.h"
#include "Game/behaviours/FreeThrows.h"
#include "Game/data/GameSettings.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/presentation/GamePresentation.h"
#include "Game/sim/RefereeCalls.h"
#include "moves/shot_fixture.h"

namespace {

using moves_test::PlayingA;

constexpr float kLimit = 28.702f;

// The base set-up has to run first because shooter is dereferenced right after it. The skill level
// is set again for each test since BeginAim overwrites that global.
class FreeThrow : public ShotGame {
protected:
    void SetUp() override
    {
        ShotGame::SetUp();
        Mvs_InitFreeThrowAim();
        g_GameSettings.SkillLevel = 0;
        g_GameSettings.OptFreeThrowRoutines = 0;
        g_OffenseTeam = shooter->team;
        g_DefenseTeam = shooter->team->opponent;
    }

    // A user aim begun on a port without sticks: both cursors running.
    void BeginAim(int level)
    {
        // The level is written before the first step, since the aim takes its level and time limit
        // when it starts.
        g_GameSettings.SkillLevel = level;
        // Differs from the port 0 stepped below, so a repeated call begins a new aim instead of
        // continuing the last one. Cursor 2 is reset with it because an earlier aim may have left
        // it locked.
        g_FreeThrowAim.aimPort = -1000;
        g_FreeThrowAim.cursor2.state = kFtCursorWaiting;
        Mvs_FreeThrowAimStep(0, 0.5f, 1.0f / 60.0f);   // cursor 1 starts
        Mvs_FreeThrowAimStep(0, 0.5f, 1.0f / 60.0f);   // cursor 1 runs, cursor 2 starts
        Mvs_FreeThrowAimStep(0, 0.5f, 1.0f / 60.0f);
    }

    // With a team direction of 1 the spot is z = 1272.54 - 457.2 = 815.34, with -1 it is -815.34.
    // Alone also gives him the ball and turns him to the basket.
    void Line()
    {
        const float z = float(Phy_GetTeamDirection(shooter->team)) * (1272.54f - 457.2f);
        Alone(0.0f, z);
    }
};

TEST_F(FreeThrow, TheAimHasTheLevelsTimeLimitAndRunsOutOutsidePractice)
{
    for (int level = 0; level < 3; ++level) {
        BeginAim(level);
        const FreeThrowAim& a = g_FreeThrowAim;
        EXPECT_EQ(a.aimLevel, level);
        EXPECT_EQ(a.cursor1.state, kFtCursorRunning);
        EXPECT_EQ(a.cursor2.state, kFtCursorRunning);
        // Three steps have run but the first only starts the aim, so two frames are used up: 30 s
        // becomes about 29.967 s on level 0.
        EXPECT_NEAR(Mvs_GetFreeThrowTimeLeft(), g_FtTimeLimit[level] - 2.0f / 60.0f, 1e-4f);
        float t = 0.0f;
        // The 60 s bound is twice the longest limit and ends the loop should the cursor never
        // lock.
        while (a.cursor2.state != kFtCursorLocked && t < 60.0f) {
            Mvs_FreeThrowAimStep(0, 0.5f, 0.1f);
            t += 0.1f;
        }
        EXPECT_NEAR(t, g_FtTimeLimit[level], 0.25f) << level;
        EXPECT_EQ(a.cursor2.state, kFtCursorLocked);
    }
    // The loop above compares the aim with the table only; this pins the table's own values.
    const float limits[3] = {30.0f, 15.0f, 10.0f};
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(g_FtTimeLimit[i], limits[i]);
}

TEST_F(FreeThrow, InPracticeTheAimHasNoTimeLimit)
{
    g_GameSettings.GameType = kGameTypePractice;
    BeginAim(2);
    // 600 steps of 0.1 s make 60 s, six times this level's limit, yet the time left stays at the
    // full 10 s.
    for (int i = 0; i < 600; ++i)
        Mvs_FreeThrowAimStep(0, 0.5f, 0.1f);
    EXPECT_EQ(g_FreeThrowAim.cursor2.state, kFtCursorRunning);
    EXPECT_FLOAT_EQ(Mvs_GetFreeThrowTimeLeft(), 10.0f);
}

TEST_F(FreeThrow, OnLevelTwoTheSweetSpotMovesAndItMapsToTheMiddle)
{
    // Repeated because each aim may place the spot elsewhere. A spot at 0.3 has to read as 0.5
    // while the ends 0 and 1 stay put.
    for (int i = 0; i < 50; ++i) {
        BeginAim(2);
        const float s = g_FreeThrowAim.sweetSpot;
        EXPECT_GE(s, 0.3f);
        EXPECT_LE(s, 0.7f);
        EXPECT_FLOAT_EQ(Mvs_MapFreeThrowCursor(s), 0.5f);
        EXPECT_FLOAT_EQ(Mvs_MapFreeThrowCursor(0.0f), 0.0f);
        EXPECT_FLOAT_EQ(Mvs_MapFreeThrowCursor(1.0f), 1.0f);
    }
}

TEST_F(FreeThrow, AUserShotAtTheSweetSpotHasNoOffsetAndANeverTouchedAimMisses)
{
    Line();
    // Port 0 makes him a user's shooter; the -1 further down makes him the computer's.
    S()->control->port = 0;
    BeginAim(0);
    MoveParamBlock block{};
    g_FreeThrowAim.cursor2.posA = g_FreeThrowAim.sweetSpot;
    g_FreeThrowAim.cursor2.posB = g_FreeThrowAim.sweetSpot;
    Mvs_ComputeFreeThrowShot(S(), &block);
    EXPECT_EQ(block.words[kFtWordAimed], 1u);
    EXPECT_NEAR(Mvs_GetParamFloat(&block, kFtWordLow), 0.0f, 1e-3f);
    EXPECT_NEAR(Mvs_GetParamFloat(&block, kFtWordHigh), 0.0f, 1e-3f);

    // Sticks never touched until the time ran out: both 28.702 cm of one random sign.
    int negative = 0;
    for (int i = 0; i < 40; ++i) {
        g_FreeThrowAim.cursor2.posA = 0.0f;
        g_FreeThrowAim.cursor2.posB = 0.0f;
        Mvs_ComputeFreeThrowShot(S(), &block);
        const float low = Mvs_GetParamFloat(&block, kFtWordLow);
        EXPECT_FLOAT_EQ(std::fabs(low), kLimit);
        EXPECT_FLOAT_EQ(Mvs_GetParamFloat(&block, kFtWordHigh), low);
        negative += low < 0.0f;
    }
    // An even sign gives about 20 negatives in 40, so 6 to 34 leaves ample room for chance but
    // catches a sign that is stuck.
    EXPECT_GT(negative, 5);
    EXPECT_LT(negative, 35);

    // A computer shooter gets his rating as the make chance, clamped to 0.2..1.
    S()->control->port = -1;
    // The cursors still stand at 0 here and play no part. A result of exactly 0.2 means his rating
    // lies at or below the lower clamp.
    Mvs_ComputeFreeThrowShot(S(), &block);
    EXPECT_EQ(block.words[kFtWordAimed], 0u);
    EXPECT_FLOAT_EQ(Mvs_GetParamFloat(&block, kFtWordChance), 0.2f);
}

TEST_F(FreeThrow, AComputerShooterShootsAfterHalfASecondAndTheReleaseLaunchesTheBall)
{
    // The set and the release are his routine's: the alternate set cut to
    // its first routine, "d a A". The test's own request sits above it.
    FT_LoadRoutines();
    // Set after the load; with a count of one, only the first routine can be picked.
    g_FTRoutinesAltCount = 1;
    ASSERT_EQ(shooter->record->bestHand, 1);
    Bhv_StartFTShooter(shooter);
    Line();
    Mvs_StartFreeThrowSequence(S());
    // No routine: straight to the shot move, facing the far end.
    EXPECT_EQ(S()->move->descriptor, &g_FreeThrowShotMove);
    EXPECT_EQ(Mvs_IsFreeThrowShot(S()), 1);
    EXPECT_EQ(Mvs_IsFreeThrowMove(S()), 1);
    EXPECT_TRUE(Mvs_IsLocked(S()->move));
    EXPECT_EQ(PlayingA(*S()), 1485);
    // Again while it runs: nothing.
    Mvs_StartFreeThrowSequence(S());
    EXPECT_EQ(S()->move->descriptor, &g_FreeThrowShotMove);

    Ask(S(), 63);
    int frames = 0;
    // The 120-frame bound is two seconds; running into it fails the descriptor check below instead
    // of hanging.
    while (S()->move->descriptor == &g_FreeThrowShotMove && frames < 120) {
        Step();
        ++frames;
    }
    EXPECT_EQ(S()->move->descriptor, &g_FreeThrowReleaseMove);
    // Half a second is 30 frames, and the tolerance admits 28 to 32.
    EXPECT_NEAR(float(frames) / 60.0f, 0.5f, 2.5f / 60.0f);
    EXPECT_EQ(S()->move->params.words[kFtWordAimed], 0u);
    EXPECT_EQ(PlayingA(*S()), 1439);
    Ask(S(), 0);
    frames = 0;
    while (g_SimBall->holder == S() && frames < 120) {
        Step();
        ++frames;
    }
    EXPECT_EQ(g_SimBall->state, kBallStateShot);
    // Counted from the start of the release move: 0.7 s is 42 frames, give or take about three.
    EXPECT_NEAR(float(frames) / 60.0f, 0.7f, 3.0f / 60.0f);
    EXPECT_GT(g_SimBall->physics->velocity[1], 0.0f);
    // The release move ends and hands over to the requested move.
    frames = 0;
    while (Mvs_IsFreeThrowMove(S()) && frames < 120) {
        Step();
        ++frames;
    }
    EXPECT_EQ(Mvs_IsFreeThrowMove(S()), 0);
    EXPECT_EQ(Arena_GetArrowState(), 0);
}

TEST_F(FreeThrow, TheBehaviourTakingOverReleasesTheLock)
{
    Line();
    Mvs_StartFreeThrowSequence(S());
    // Asserted first, so that the cleared lock below is the unlock's doing.
    ASSERT_TRUE(Mvs_IsLocked(S()->move));
    Mvs_UnlockFreeThrowMove(S());
    EXPECT_FALSE(Mvs_IsLocked(S()->move));
}

TEST_F(FreeThrow, LaneStancesPlayTheirSideAndLeaveWhenLocomotionMovesOn)
{
    SimPlayer* p = Team(g_AwayTeam)[1];
    // Multiplying by the direction makes the side relative to the attacked basket: x is 150 for
    // direction 1 and -150 for -1, and both expect clip 1123. He is placed before the switch
    // because the clip is chosen on entering the move.
    Face(p, 150.0f * float(Phy_GetTeamDirection(g_OffenseTeam)), 900.0f, 0);
    Mvs_SwitchMove(&p->ent, &g_LaneStanceMoveA);
    EXPECT_EQ(PlayingA(p->ent), 1123);
    Face(p, -150.0f * float(Phy_GetTeamDirection(g_OffenseTeam)), 900.0f, 0);
    // Switching to the move he is already in enters it afresh and picks the clip for the new side.
    Mvs_SwitchMove(&p->ent, &g_LaneStanceMoveA);
    EXPECT_EQ(PlayingA(p->ent), 1124);
    EXPECT_FALSE(Mvs_IsLocked(p->ent.move));
    // Outside the free-throw lane sets the next update leaves for the default move.
    Step();
    EXPECT_NE(p->ent.move->descriptor, &g_LaneStanceMoveA);
}

} // namespace
