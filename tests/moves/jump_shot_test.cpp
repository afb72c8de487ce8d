#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Game/camera/Camera.h"
#include "Game/data/GameSettings.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "moves/shot_fixture.h"

namespace {

using moves_test::PlayingA;

constexpr float kRimZ = 1272.54f;

class JumpShot : public ShotGame {
protected:
    int32_t D() const { return Phy_GetTeamDirection(shooter->team); }
    // A spot at a distance in front of the basket the shooter attacks.
    float Z(float fromBasket) const { return float(D()) * (kRimZ - fromBasket); }

    // Frames until the test holds; the frames stepped (limit when never).
    template <class Until>
    int StepUntil(Until until, int limit = 240)
    {
        for (int i = 0; i < limit; ++i) {
            if (until())
                return i;
            Step();
        }
        return limit;
    }
};

TEST_F(JumpShot, TheReleaseTimingGivesItsQualityFactorAndRating)
{
    const struct {
        float t;
        float quality;
        float factor[3];   // by skill level
        const char* text;
    } cases[] = {
        {1.0f, 1.0f, {1.2f, 1.05f, 1.0f}, "Excellent Release"},
        {0.5f, 0.5f, {0.875f, 0.7666667f, 0.5833333f}, "Bad Release"},
        {2.2f, 0.0f, {0.25f, 0.1f, 0.0f}, "Bad Release"},
        {0.95f, 0.95f, {1.1f, 1.025f, 1.0f}, "Excellent Release"},
        {0.7f, 0.7f, {1.0f, 0.9333333f, 0.8f}, "Good Release (slightly early)"},
        {1.3f, 0.7f, {1.0f, 0.9333333f, 0.8f}, "Good Release (slightly late)"},
        {-0.1f, 0.0f, {0.25f, 0.1f, 0.0f}, "Bad Release"},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Mvs_GetReleaseQuality(c.t), c.quality, 1e-5f) << c.t;
        for (int s = 0; s < 3; ++s)
            EXPECT_NEAR(Mvs_GetReleaseFactor(Mvs_GetReleaseQuality(c.t), s), c.factor[s], 1e-5f) << c.t << " " << s;
        EXPECT_STREQ(Mvs_GetReleaseRatingText(c.t), c.text) << c.t;
    }
}

TEST_F(JumpShot, TheShotRecordsTakeTheirTimesFromTheMarkers)
{
    const ShotAnimRecord* r = Mvs_FindShotAnimRecord(Anim_Ref(552));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r, &g_ShotAnimRecords[0]);
    EXPECT_NEAR(r->gatherTime, 0.05f, 1e-3f);
    EXPECT_NEAR(r->takeOffTime, 0.3f, 1e-3f);
    EXPECT_NEAR(r->apexTime, 0.55f, 1e-3f);
    EXPECT_NEAR(r->setTime, 0.57f, 1e-3f);
    EXPECT_NEAR(r->releaseTime, 0.65f, 1e-3f);
    EXPECT_NEAR(r->landTime, 0.95f, 1e-3f);
    EXPECT_EQ(r->fouledAnim, Anim_Ref(552));
    EXPECT_EQ(g_ShotAnimRecords[8].eventCue, 37);
    EXPECT_EQ(g_ShotAnimRecords[12].eventCue, 36);
    EXPECT_EQ(g_ShotAnimRecords[18].fouledAnim, Anim_Ref(553));
    EXPECT_EQ(g_ShotAnimRecords[20].fouledAnim, nullptr);
    // A missing marker reads as minus infinity (the gather time is clamped).
    const ShotAnimRecord* heave = Mvs_FindShotAnimRecord(Anim_Ref(1873));
    EXPECT_EQ(heave, nullptr);
    EXPECT_EQ(Mvs_FindShotAnimRecord(Anim_Ref(80)), nullptr);
}

TEST_F(JumpShot, AComputerShooterRisesReleasesOnHisOwnClockAndLands)
{
    Alone(0.0f, Z(450.0f));
    ASSERT_EQ(Mvs_StartJumpShot(S()), 1);
    EXPECT_EQ(S()->move->descriptor, &g_JumpShotMove);
    EXPECT_TRUE(Mvs_IsLocked(S()->move));
    EXPECT_EQ(Shot()->shotKind, SHOTKIND_STANDING);
    EXPECT_EQ(Shot()->shotAnim.Get(), Anim_Ref(552));
    EXPECT_EQ(Shot()->penaltyApplies, 0);   // nobody guards him: no row of the choices
    EXPECT_EQ(Shot()->shotState, SHOTSTATE_GATHER);
    EXPECT_EQ(Mvs_IsShooting(S()->move), 1);
    const float start = g_SimTime;

    // The clip plays from its gather marker at the rate that would bring its
    // take-off marker at 0.296296 s, whatever the clip's own timing.
    const ShotAnimRecord* rec = Mvs_FindShotAnimRecord(Anim_Ref(552));
    EXPECT_NEAR(S()->anim->chanA.rate, rec->takeOffTime / 0.296296f, 1e-4f);
    StepUntil([&] { return Shot()->shotState != SHOTSTATE_GATHER; });
    const float takeOff = Shot()->takeOffTime;
    EXPECT_NEAR(takeOff - start, (rec->takeOffTime - rec->gatherTime) * 0.296296f / rec->takeOffTime, 1.5f / 60.0f);
    EXPECT_TRUE(S()->move->stateFlags & kStateShotLock);
    EXPECT_EQ(Mvs_IsJumpShotAirborne(S()), 1);

    // The computer releases by itself past 0.77 of the window, the ball
    // reaching the marker 0.054 s later.
    StepUntil([&] { return g_SimBall->holder == nullptr; });
    EXPECT_EQ(g_SimBall->state, kBallStateShot);
    EXPECT_EQ(Shot()->shotState, SHOTSTATE_RELEASED);
    EXPECT_NEAR(g_SimTime - takeOff, 0.36f * (0.85f - 0.08f) + 0.054f, 2.5f / 60.0f);
    EXPECT_EQ(g_Shooter, shooter);
    EXPECT_GT(g_SimBall->physics->velocity[1], 0.0f);

    // Lands 0.72 s after take-off and leaves the move. In the air he rises
    // by the jump height over his take-off height, whatever the clip's root.
    float top = 0.0f;
    StepUntil([&] {
        top = std::fmax(top, S()->body->position[1]);
        return Shot()->shotState == SHOTSTATE_DONE;
    });
    EXPECT_NEAR(g_SimTime - takeOff, 0.72f, 1.5f / 60.0f);
    EXPECT_NEAR(top, rec->takeOffHeight * S()->scale + Shot()->jumpHeight, 2.0f);
    StepUntil([&] { return S()->move->descriptor != &g_JumpShotMove; });
    EXPECT_FALSE(S()->move->stateFlags & (kStateShotLock | kStateShotRecord));
    EXPECT_FALSE(Mvs_IsLocked(S()->move));
}

TEST_F(JumpShot, AUserReleaseAtThePerfectMomentTimesAtOne)
{
    S()->control->port = 0;
    Alone(0.0f, Z(450.0f));
    ASSERT_EQ(Mvs_StartJumpShot(S()), 1);
    StepUntil([&] { return Shot()->shotState != SHOTSTATE_GATHER; });
    const float takeOff = Shot()->takeOffTime;
    // A user's shot hangs until he lets go.
    StepUntil([&] { return g_SimTime - takeOff >= 0.32f - 0.5f / 60.0f; }, 60);
    EXPECT_EQ(Shot()->shotState, SHOTSTATE_HANG);
    PadRequest(S(), 10);
    Step();
    PadRequest(S(), 0);
    EXPECT_EQ(Shot()->shotState, SHOTSTATE_RELEASING);
    StepUntil([&] { return g_SimBall->holder == nullptr; }, 30);
    EXPECT_EQ(Shot()->shotState, SHOTSTATE_RELEASED);
    EXPECT_NEAR(Mvs_GetReleaseTiming(S()->move), 1.0f, 0.1f);
    EXPECT_NEAR(g_SimTime - takeOff, 0.374f, 1.5f / 60.0f);
}

// A release queued while the shooter was still locked in his catch runs in
// the air: the shot lets queued releases through while it lasts, and only
// them; its end takes that back.
TEST_F(JumpShot, AQueuedReleaseRunsDuringTheShotAndOnlyWhileItLasts)
{
    S()->control->port = 0;
    Alone(0.0f, Z(450.0f));
    MoveState* m = S()->move;
    ASSERT_NE(m->requestHandlers, nullptr);
    ASSERT_EQ(Mvs_StartJumpShot(S()), 1);
    StepUntil([&] { return Shot()->shotState != SHOTSTATE_GATHER; });
    StepUntil([&] { return Shot()->shotState == SHOTSTATE_HANG; }, 60);
    ASSERT_EQ(Shot()->shotState, SHOTSTATE_HANG);
    EXPECT_TRUE(m->requestHandlers[10].flags & kMoveRequestRunsLocked);
    EXPECT_FALSE(m->requestHandlers[1].flags & kMoveRequestRunsLocked);
    EXPECT_FALSE(m->requestHandlers[8].flags & kMoveRequestRunsLocked);

    // The queued release, as the catch's routing prepares it.
    MoveRequestQueueEntry& entry = m->requestQueue[m->queueHead];
    entry = {10, Mvs_RunRequestStateEntry, 0};
    m->queueCount = 1;
    PadRequest(S(), 0);
    Step();
    EXPECT_EQ(entry.code, 0);
    EXPECT_EQ(Shot()->shotState, SHOTSTATE_RELEASING);

    StepUntil([&] { return m->descriptor != &g_JumpShotMove; });
    ASSERT_NE(m->descriptor, &g_JumpShotMove);
    EXPECT_FALSE(m->requestHandlers[10].flags & kMoveRequestRunsLocked);
}

TEST_F(JumpShot, LettingGoWithinAFifthOfASecondIsAPumpFake)
{
    S()->control->port = 0;
    for (float when : {0.19f, 0.21f}) {
        Alone(0.0f, Z(450.0f));
        Mvs_SwitchToDefaultMove(S());
        ASSERT_EQ(Mvs_StartJumpShot(S()), 1) << when;
        StepUntil([&] { return S()->move->moveTime >= when - 1.5f / 60.0f; }, 30);
        PadRequest(S(), 10);
        Step();
        PadRequest(S(), 0);
        if (when < 0.2f) {
            EXPECT_EQ(Shot()->shotKind, SHOTKIND_PUMPFAKE);
            EXPECT_FLOAT_EQ(Shot()->releaseWindow, 0.05f);
            EXPECT_EQ(Mvs_IsPumpFaking(S()), 1);
            StepUntil([&] { return S()->move->descriptor == &g_PumpFakeLandMove; }, 60);
            EXPECT_EQ(S()->move->descriptor, &g_PumpFakeLandMove);
            EXPECT_EQ(Mvs_IsPumpFaking(S()), 1);
            EXPECT_EQ(g_SimBall->holder, S());   // he keeps the ball
        } else {
            EXPECT_EQ(Shot()->shotKind, SHOTKIND_STANDING);
            EXPECT_TRUE(Shot()->shotFlags & SHOTFLAG_RELEASE_REQUESTED);
            StepUntil([&] { return g_SimBall->holder == nullptr; }, 60);
            EXPECT_EQ(g_SimBall->state, kBallStateShot);
        }
        StepUntil([&] { return !Mvs_IsLocked(S()->move); }, 120);
        Step();
    }
}

TEST_F(JumpShot, FromDeepInTheOtherHalfAStandingShooterHeaves)
{
    Alone(0.0f, Z(1760.0f));
    ASSERT_TRUE(S()->anim->properties & kAnimPropStanding);
    ASSERT_EQ(Mvs_StartJumpShot(S()), 1);
    EXPECT_EQ(S()->move->descriptor, &g_HeaveMove);
    EXPECT_EQ(Mvs_IsShooting(S()->move), 1);
    EXPECT_EQ(PlayingA(*S()), 1873);
    StepUntil([&] { return g_SimBall->holder == nullptr; });
    EXPECT_EQ(g_SimBall->state, kBallStateShot);
    EXPECT_EQ(g_Shooter, shooter);
    EXPECT_EQ(Camera_GetShotSubject(), &shooter->ent);
}

TEST_F(JumpShot, AGuardedStandingShotDrawsAPenalisedRow)
{
    Alone(0.0f, Z(200.0f));
    // One defender 100 cm in front, between him and the basket.
    SimPlayer* d = Team(g_AwayTeam)[0];
    Face(d, 0.0f, Z(100.0f), 0);
    float nearest = 0.0f;
    EXPECT_EQ(Mvs_CountDefendersInFront(S(), &nearest), 1);
    EXPECT_NEAR(nearest, 100.0f, 0.5f);
    ASSERT_EQ(Mvs_StartJumpShot(S()), 1);
    // Rating 0, 200 cm out, defender at 100 cm: only row 10 (right hand) qualifies.
    EXPECT_EQ(Shot()->penaltyApplies, 1);
    EXPECT_FLOAT_EQ(Shot()->chancePenalty, 0.1f);
    EXPECT_EQ(Shot()->shotAnim.Get(), Anim_Ref(552));
}

TEST_F(JumpShot, DefendersCountInTheConeTowardTheBasket)
{
    Alone(0.0f, Z(600.0f));
    std::vector<SimPlayer*> away = Team(g_AwayTeam);
    Face(away[0], 50.0f, Z(500.0f), 0);     // in front, 112 cm
    Face(away[1], -80.0f, Z(480.0f), 0);    // in front, 144 cm
    Face(away[2], 0.0f, Z(300.0f), 0);      // in front but far
    Face(away[3], 0.0f, Z(700.0f), 0);      // behind him
    Face(away[4], 140.0f, Z(590.0f), 0);    // beside him, outside the cone
    float nearest = 0.0f;
    EXPECT_EQ(Mvs_CountDefendersInFront(S(), &nearest), 2);
    EXPECT_NEAR(nearest, std::hypot(50.0f, 100.0f), 0.5f);
    // A non-player has nobody in front.
    EXPECT_EQ(Mvs_CountDefendersInFront(&Referees()[0]->ent, &nearest), 0);
    EXPECT_TRUE(std::isinf(nearest));
}

// Out of a post-up he rises by his Handle Ball: (rating / 90) squared, held
// between 0.9 and 1, of two feet. His Pass rating, the next byte, plays no part.
TEST_F(JumpShot, OutOfAPostUpHeRisesByHisHandleBall)
{
    struct Case {
        int handle, pass;
        float rise;
    } cases[] = {{90, 30, 1.0f}, {99, 30, 1.0f}, {30, 90, 0.9f}, {87, 99, 0.934444f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handle);
        Alone(0.0f, Z(300.0f));
        shooter->record->ratings[kRatingHandleBall] = int8_t(c.handle);
        shooter->record->ratings[kRatingPass] = int8_t(c.pass);
        S()->collision->flags |= kColFlagPostContact;
        ASSERT_EQ(Mvs_StartJumpShot(S()), 1);
        const float scale = S()->scale > 0.0f ? S()->scale : 1.0f;
        EXPECT_NEAR(Shot()->jumpHeight, c.rise * 60.96f / scale, 0.01f);
        S()->collision->flags &= ~kColFlagPostContact;
        Mvs_SetLocked(S()->move, false);
        Mvs_SwitchToDefaultMove(S());
    }
}

TEST_F(JumpShot, AShotWithoutTheBallFallsBackToLocomotion)
{
    Alone(0.0f, Z(450.0f));
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    EXPECT_EQ(Mvs_StartJumpShot(S()), 1);
    EXPECT_FALSE(Mvs_IsLocked(S()->move));
    EXPECT_NE(PlayingA(*S()), 552);
    // The shot lock refuses every start of the family.
    S()->move->stateFlags |= kStateShotLock;
    EXPECT_EQ(Mvs_StartJumpShot(S()), 0);
}

TEST_F(JumpShot, ThePostPredicatesReadTheShotFlags)
{
    Alone(0.0f, Z(450.0f));
    ASSERT_EQ(Mvs_StartJumpShot(S()), 1);
    EXPECT_EQ(Mvs_IsPostJumpShot(S()), 0);
    Shot()->shotFlags |= SHOTFLAG_POST_SQUARE;
    EXPECT_EQ(Mvs_IsPostJumpShot(S()), 1);
    EXPECT_EQ(Mvs_IsJumpShotSquare(S()), 1);
    EXPECT_EQ(Mvs_IsJumpShotTurnNeg(S()), 0);
    EXPECT_EQ(Mvs_IsPostShotGathering(S()), 1);
    Shot()->shotKind = SHOTKIND_RUNNING;
    EXPECT_EQ(Mvs_IsRunningJumpShot(S()->move), 1);
    EXPECT_FLOAT_EQ(Mvs_GetReleaseTiming(S()->move), 0.0f);   // still gathering
    Shot()->shotState = SHOTSTATE_DONE;
    EXPECT_FLOAT_EQ(Mvs_GetReleaseTiming(S()->move), 2.0f);
}

TEST_F(JumpShot, TheReleaseIsPredictedForTheBlocker)
{
    g_OffenseTeam = shooter->team;
    Alone(0.0f, Z(450.0f));
    float set[3], aim[3];
    // No shot: the ball's place at rim height, now.
    EXPECT_FLOAT_EQ(Mvs_PredictShotRelease(set, aim, S(), 30.48f), 0.0f);
    EXPECT_FLOAT_EQ(set[1], 304.8f);
    EXPECT_FLOAT_EQ(aim[2], set[2]);
    ASSERT_EQ(Mvs_StartJumpShot(S()), 1);
    StepUntil([&] { return Shot()->shotState != SHOTSTATE_GATHER; });
    const float seconds = Mvs_PredictShotRelease(set, aim, S(), 0.0f);
    EXPECT_GT(seconds, 0.2f);
    EXPECT_LT(seconds, 0.4f);
    float pushed[3];
    Mvs_PredictShotRelease(set, pushed, S(), 30.48f);
    // A block meets the ball a foot along its path toward the basket.
    const float along = std::hypot(pushed[0] - aim[0], pushed[2] - aim[2]);
    EXPECT_GT(along, 5.0f);
    EXPECT_LT(along, 30.48f);
    EXPECT_GT((pushed[2] - aim[2]) * float(D()), 0.0f);
    EXPECT_FLOAT_EQ(pushed[1], aim[1]);
}

TEST_F(JumpShot, OnlyListedPlayersGetTheSignaturePostShots)
{
    shooter->record->id = 279;
    EXPECT_EQ(Mvs_IsOnPostShotList(S()), 1);
    shooter->record->id = 280;
    EXPECT_EQ(Mvs_IsOnPostShotList(S()), 0);
    EXPECT_EQ(Mvs_IsOnPostShotList(nullptr), 0);
}

} // namespace
