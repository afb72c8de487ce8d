// The offence's movement helpers on the ten-player court: runs and moves to
// a point with their arrivals and look-ahead, the sideline guard, the set-play
// path cursor, the step back into the court and the two tests.
#include <cmath>

#include "Game/behaviours/OffenseMovement.h"
#include "Game/data/GameSettings.h"
#include "Game/sim/Court.h"
#include "behaviours/court_fixture.h"
#include "support/kanim_fixture.h"

namespace {

// A number the default set leaves unlisted, so that the test clip is its own.
constexpr int kRunClip = 2005;
constexpr float kPace = 500.0f;

class Offense : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        for (SimPlayer* p : Players())
            Anim_SetFacing(&p->ent, 0);
        // Everybody out of the way at the far end, in a row.
        float x = -600.0f;
        for (SimPlayer* p : Players()) {
            if (p != home[0])
                Place(p, x, -1100.0f);
            x += 130.0f;
        }
        Place(home[0], 0.0f, 600.0f);
    }

    // A clip whose root runs along the animation heading at the pace, on both
    // channels of the player.
    void Run(SimPlayer* p, int32_t heading)
    {
        if (!loaded_) {
            kanim_test::CreateMainHeap();
            KAnimClip clip = kanim_test::StandClip();
            clip.rootSpeed = kPace;
            clip.rootDisplacementX = 0.0f;
            clip.rootDisplacementZ = kPace;
            KAnimWriter w;
            KAnimWriter_AddSingle(&w, KAnimWriter_IdOf(kRunClip), clip);
            ASSERT_TRUE(set_.Load(w));
            loaded_ = true;
        }
        AnimState* s = p->ent.anim;
        s->chanA.anim = Anim_Ref(kRunClip);
        s->chanB.anim = Anim_Ref(kRunClip);
        s->chanA.rate = s->chanB.rate = 1.0f;
        Anim_SetHeading(s, heading);
        p->ent.scale = 1.0f;
    }

    static uint32_t Flags(SimPlayer* p) { return Con(p)->inputFlags; }
    static int32_t Dir() { return g_OffenseTeam->gameState->Direction; }

    kanim_test::Set set_;
    bool loaded_ = false;
};

TEST_F(Offense, ARunToANearPointLatchesTheArrivalAndLaterFacesTheBallHolder)
{
    SimPlayer* p = home[2];
    Place(p, 0.0f, 100.0f);
    float pause = 0.0f;
    float arrived = 0.0f;
    const float near[3] = {10.0f, 0.0f, 100.0f};
    Con(p)->inputFlags = kConInputFaceAway | kConInputSprint;
    EXPECT_EQ(Bhv_RunToPoint(&p->ent, near, 0, &pause, &arrived, 1.0f), kMoveToArrived);
    EXPECT_FLOAT_EQ(arrived, g_SimTime + 0.5f);
    EXPECT_EQ(Con(p)->desiredSpeed, 0.0f);
    EXPECT_TRUE(Flags(p) & kConInputTurnInPlace);
    EXPECT_FALSE(Flags(p) & kConInputFacingModeMask);
    // Any target now: still stopped, until the caller clears the latch.
    const float far[3] = {0.0f, 0.0f, 900.0f};
    EXPECT_EQ(Bhv_RunToPoint(&p->ent, far, 0, &pause, &arrived, 1.0f), kMoveToArrived);
    EXPECT_EQ(Con(p)->desiredSpeed, 0.0f);
    // Half a second on, he turns to the holder, who stands 90 degrees off.
    Place(home[0], 300.0f, 100.0f);
    Anim_TimerAdvanceRoot(0.6f);
    EXPECT_EQ(Bhv_RunToPoint(&p->ent, far, 0, &pause, &arrived, 1.0f), kMoveToArrived);
    EXPECT_EQ(Con(p)->desiredSpeed, 1.0f);
    EXPECT_NEAR(int32_t(Con(p)->desiredHeading), 0x4000, 2);
    // Facing him already: he stands.
    Anim_SetFacing(&p->ent, 0x4000);
    Bhv_RunToPoint(&p->ent, far, 0, &pause, &arrived, 1.0f);
    EXPECT_EQ(Con(p)->desiredSpeed, 0.0f);
    arrived = 0.0f;
    EXPECT_EQ(Bhv_RunToPoint(&p->ent, far, 0, &pause, &arrived, 1.0f), kMoveToMoving);
    EXPECT_EQ(Con(p)->desiredSpeed, 1.0f);
}

TEST_F(Offense, WithoutArrivalTheRunSlowsLinearlyAndAPauseTurnsHimInPlace)
{
    SimPlayer* p = home[2];
    Place(p, 0.0f, 100.0f);
    float pause = 0.0f;
    float arrived = 0.0f;
    const float target[3] = {0.0f, 0.0f, 200.0f};
    Con(p)->inputFlags = kConInputSprint | kConInputTurnInPlace | kConInputFaceToward;
    EXPECT_EQ(Bhv_RunToPoint(&p->ent, target, 1, &pause, &arrived, 1.0f), kMoveToMoving);
    EXPECT_NEAR(Con(p)->desiredSpeed, 100.0f / 152.4f, 1e-5f);
    EXPECT_EQ(Flags(p) & (kConInputSprint | kConInputTurnInPlace | kConInputFacingModeMask), 0u);
    EXPECT_EQ(arrived, 0.0f);
    Bhv_RunToPoint(&p->ent, target, 1, &pause, &arrived, 0.3f);
    EXPECT_FLOAT_EQ(Con(p)->desiredSpeed, 0.3f);
    // With arrival the near zone approaches with its style.
    const float close[3] = {0.0f, 0.0f, 160.0f};
    EXPECT_EQ(Bhv_RunToPoint(&p->ent, close, 0, &pause, &arrived, 1.0f), kMoveToMoving);
    EXPECT_NEAR(Con(p)->desiredSpeed, 60.0f / 91.44f, 1e-5f);
    EXPECT_EQ(Flags(p) & (kConInputFacingModeMask | kConInputFacingTargetMask), kConInputFaceToward);
    // A pause: full turning speed in place toward the point.
    pause = g_SimTime + 1.0f;
    Bhv_RunToPoint(&p->ent, target, 1, &pause, &arrived, 1.0f);
    EXPECT_EQ(Con(p)->desiredSpeed, 1.0f);
    EXPECT_TRUE(Flags(p) & kConInputTurnInPlace);
    EXPECT_NEAR(int32_t(Con(p)->desiredHeading), 0, 2);
}

TEST_F(Offense, ALookAheadOverALineTurnsHimInPlaceUnlessHeHoldsTheBall)
{
    SimPlayer* p = home[2];
    const float target[3] = {700.0f, 0.0f, 600.0f};
    float pause = 0.0f;
    float arrived = 0.0f;
    // 0.15 s at 500 cm/s along +x from 700 is over the sideline.
    Place(p, 700.0f, 300.0f * float(Dir()));
    Run(p, 0x4000);
    Bhv_RunToPoint(&p->ent, target, 1, &pause, &arrived, 1.0f);
    EXPECT_EQ(Con(p)->desiredSpeed, 1.0f);
    EXPECT_TRUE(Flags(p) & kConInputTurnInPlace);
    // Back over the half-court line from the frontcourt.
    Place(p, 0.0f, 30.0f * float(Dir()));
    Run(p, Dir() > 0 ? 0x8000 : 0);
    Bhv_RunToPoint(&p->ent, target, 1, &pause, &arrived, 1.0f);
    EXPECT_TRUE(Flags(p) & kConInputTurnInPlace);
    // The same run inside the court goes on.
    Place(p, 0.0f, 300.0f * float(Dir()));
    Bhv_RunToPoint(&p->ent, target, 1, &pause, &arrived, 1.0f);
    EXPECT_FALSE(Flags(p) & kConInputTurnInPlace);
    EXPECT_LT(Con(p)->desiredSpeed, 1.0f + 1e-6f);
    // The ball holder is never turned in place.
    SimPlayer* h = home[0];
    Place(h, 700.0f, 300.0f * float(Dir()));
    Run(h, 0x4000);
    Con(h)->inputFlags = kConInputTurnInPlace;
    Bhv_RunToPoint(&h->ent, target, 1, &pause, &arrived, 1.0f);
    EXPECT_EQ(Con(h)->desiredSpeed, 1.0f);
    EXPECT_FALSE(Flags(h) & kConInputTurnInPlace);
}

TEST_F(Offense, AMoveToAPointFarApproachingOrArrived)
{
    SimPlayer* p = home[2];
    Place(p, 0.0f, 0.0f);
    struct Case {
        float distance;
        int result;
        float speed;
    };
    const Case cases[] = {{60.96f, kMoveToApproaching, 60.96f / 91.44f},
                          {30.0f, kMoveToArrived, 0.0f},
                          {200.0f, kMoveToFar, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        const float point[3] = {0.0f, 0.0f, c.distance};
        EXPECT_EQ(Bhv_MoveToPoint(&p->ent, point, 1, 1.0f), c.result);
        EXPECT_NEAR(Con(p)->desiredSpeed, c.speed, 1e-3f);
    }
    // The approach keeps its style; far and straight ahead he sprints.
    const float approach[3] = {0.0f, 0.0f, 60.96f};
    Bhv_MoveToPoint(&p->ent, approach, 1, 1.0f);
    EXPECT_EQ(Flags(p) & kConInputFacingModeMask, kConInputFaceToward);
    const float ahead[3] = {0.0f, 0.0f, 400.0f};
    Bhv_MoveToPoint(&p->ent, ahead, 1, 1.0f);
    EXPECT_TRUE(Flags(p) & kConInputSprint);
    EXPECT_FALSE(Flags(p) & kConInputFacingModeMask);
    const float aside[3] = {400.0f, 0.0f, 0.0f};
    Bhv_MoveToPoint(&p->ent, aside, 1, 1.0f);
    EXPECT_FALSE(Flags(p) & kConInputSprint);
    Bhv_MoveToPoint(&p->ent, ahead, 0, 0.4f);
    EXPECT_FALSE(Flags(p) & kConInputSprint);
    EXPECT_FLOAT_EQ(Con(p)->desiredSpeed, 0.4f);
}

TEST_F(Offense, TheSidelineGuardStopsAHolderAboutToRunOut)
{
    SimPlayer* h = home[0];
    ASSERT_EQ(g_SimBall->holder, &h->ent);
    Place(h, 662.0f, 0.0f);
    Run(h, 0x4000);
    const float point[3] = {2000.0f, 0.0f, 0.0f};
    // Running out at 500 cm/s, a second from 1162: stopped.
    EXPECT_EQ(Bhv_MoveToPoint(&h->ent, point, 0, 1.0f), kMoveToApproaching);
    EXPECT_EQ(Con(h)->desiredSpeed, 0.0f);
    // Along the line he runs on.
    const float along[3] = {662.0f, 0.0f, 800.0f};
    EXPECT_EQ(Bhv_MoveToPoint(&h->ent, along, 0, 1.0f), kMoveToFar);
    EXPECT_GT(Con(h)->desiredSpeed, 0.0f);
    // Farther in than four feet: nothing.
    Place(h, 600.0f, 0.0f);
    EXPECT_EQ(Bhv_MoveToPoint(&h->ent, point, 0, 1.0f), kMoveToFar);
    EXPECT_EQ(Bhv_GuardSideline(&h->ent), 0);
    // Only the ball holder is guarded.
    Place(home[2], 662.0f, 0.0f);
    Run(home[2], 0x4000);
    Con(home[2])->desiredSpeed = 1.0f;
    Con(home[2])->desiredHeading = 0x4000;
    EXPECT_EQ(Bhv_GuardSideline(&home[2]->ent), 0);
}

TEST_F(Offense, TheStepBackInBoundsHeadsBackAcrossTheLinesHeIsBeyond)
{
    SimPlayer* p = home[2];
    struct Case {
        float x, z;
        int32_t heading;
    };
    const Case cases[] = {{-800.0f, 0.0f, 0x4000},   {800.0f, 0.0f, 0xC000},    {0.0f, -1500.0f, 0x0000},
                          {0.0f, 1500.0f, 0x8000},   {-800.0f, -1500.0f, 0x2000}, {800.0f, -1500.0f, 0xE000},
                          {-800.0f, 1500.0f, 0x6000}, {800.0f, 1500.0f, 0xA000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        Place(p, c.x, c.z);
        Con(p)->inputFlags = kConInputTurnInPlace | kConInputFaceAway | kConInputFacingBall;
        Con(p)->desiredSpeed = 0.0f;
        Bhv_StepBackInBounds(&p->ent, 10.0f);
        EXPECT_EQ(Con(p)->desiredHeading, uint32_t(c.heading));
        EXPECT_EQ(Con(p)->desiredSpeed, 0.5f);
        EXPECT_EQ(Flags(p), kConInputFaceToward);
    }
    // Within the margin nothing changes.
    Place(p, 765.0f, 0.0f);
    Con(p)->desiredSpeed = 0.25f;
    Bhv_StepBackInBounds(&p->ent, 10.0f);
    EXPECT_EQ(Con(p)->desiredSpeed, 0.25f);
}

TEST_F(Offense, ThePathCursorReadsItsPointsFromTheScript)
{
    // Speed 00 (full), x 10 ft, z 20 ft, radius 5 ft; then 50 %, -10, 3.5 ft, r 3.
    static const char kScript[] = "00010020005" "50-103.5003";
    BhvPathCursor c{};
    c.pointsLeft = 2;
    c.pointCount = 2;
    c.sideFactor = 1.9f;       // whole numbers only: 1
    c.directionFactor = -1.0f;
    c.text = kScript;
    ASSERT_EQ(Bhv_AdvanceScriptPoint(&c), 1);
    EXPECT_FLOAT_EQ(c.speed, 1.0f);
    EXPECT_FLOAT_EQ(c.point[0], -304.8f);
    EXPECT_FLOAT_EQ(c.point[2], -609.6f);
    EXPECT_FLOAT_EQ(c.radius, 152.4f);
    EXPECT_EQ(c.pointsLeft, 1);
    ASSERT_EQ(Bhv_AdvanceScriptPoint(&c), 1);
    EXPECT_FLOAT_EQ(c.speed, 0.5f);
    EXPECT_FLOAT_EQ(c.point[0], 304.8f);
    EXPECT_NEAR(c.point[2], -3.5f * 30.48f, 1e-3f);
    EXPECT_FLOAT_EQ(c.radius, 3.0f * 30.48f);
    // None left: the cursor keeps its last point.
    EXPECT_EQ(Bhv_AdvanceScriptPoint(&c), 0);
    EXPECT_FLOAT_EQ(c.point[0], 304.8f);
    EXPECT_EQ(c.pointsLeft, 0);
    // A point far out is clamped into the court shrunk by two feet.
    static const char kFar[] = "00-90090001";
    BhvPathCursor f{};
    f.pointsLeft = f.pointCount = 1;
    f.sideFactor = f.directionFactor = 1.0f;
    f.text = kFar;
    ASSERT_EQ(Bhv_AdvanceScriptPoint(&f), 1);
    EXPECT_FLOAT_EQ(f.point[0], -(762.0f - 60.96f));
    EXPECT_FLOAT_EQ(f.point[2], 1432.56f - 60.96f);
    // A script that ends inside a point, or holds another character, reads
    // nothing.
    for (const char* bad : {"0001002", "00010x20005", ""}) {
        SCOPED_TRACE(bad);
        BhvPathCursor b{};
        b.pointsLeft = b.pointCount = 1;
        b.sideFactor = b.directionFactor = 1.0f;
        b.text = bad;
        EXPECT_EQ(Bhv_AdvanceScriptPoint(&b), 0);
        EXPECT_EQ(b.pointsLeft, 1);
        EXPECT_EQ(b.text.Get(), bad);
    }
}

TEST_F(Offense, APathWalkTakesTheNextPointWithinReachAndStopsAtTheLast)
{
    SimPlayer* p = home[2];
    const float dir = float(Dir());
    // Two points straight up the court.
    static const char kScript[] = "00000010003" "00000020003";
    BhvPathCursor c{};
    c.pointsLeft = c.pointCount = 2;
    c.sideFactor = 1.0f;
    c.directionFactor = dir;
    c.text = kScript;
    ASSERT_EQ(Bhv_AdvanceScriptPoint(&c), 1);
    c.pointsLeft = c.pointCount;   // the set play's cursor starts on its first point
    Place(p, 0.0f, 300.0f * dir);
    Anim_SetFacing(&p->ent, dir > 0 ? 0 : 0x8000);
    // 5 cm away of a 3 ft radius is within the ratio: on to the second point.
    EXPECT_EQ(Bhv_MoveToScriptPoint(&p->ent, &c, 0, 0.5f), kMoveToFar);
    EXPECT_EQ(c.pointsLeft, 1);
    EXPECT_FLOAT_EQ(c.point[2], 609.6f * dir);
    // At the last point he stops there.
    Place(p, 0.0f, 609.6f * dir);
    EXPECT_EQ(Bhv_MoveToScriptPoint(&p->ent, &c, 0, 0.5f), kMoveToArrived);
    EXPECT_FLOAT_EQ(c.point[2], 609.6f * dir);
}

TEST_F(Offense, AFirstPointBehindHimAndOffTheAttackIsPassedOver)
{
    SimPlayer* p = home[2];
    const float dir = float(Dir());
    // The first point lies straight across the court, the second up it.
    static const char kScript[] = "00015010003" "00000020003";
    BhvPathCursor c{};
    c.pointsLeft = c.pointCount = 2;
    c.sideFactor = 1.0f;
    c.directionFactor = 1.0f;
    c.text = kScript;
    ASSERT_EQ(Bhv_AdvanceScriptPoint(&c), 1);
    c.pointsLeft = 2;
    Place(p, -300.0f, 304.8f);
    // Facing up the court: the point across is 90 degrees off both.
    Anim_SetFacing(&p->ent, dir > 0 ? 0 : 0x8000);
    Bhv_MoveToScriptPoint(&p->ent, &c, 0, 0.1f);
    EXPECT_EQ(c.pointsLeft, 1);
    EXPECT_FLOAT_EQ(c.point[0], 0.0f);
    // Facing it, he takes it.
    c.text = kScript;
    c.pointsLeft = 2;
    ASSERT_EQ(Bhv_AdvanceScriptPoint(&c), 1);
    c.pointsLeft = 2;
    Anim_SetFacing(&p->ent, 0x4000);
    Bhv_MoveToScriptPoint(&p->ent, &c, 0, 0.1f);
    EXPECT_EQ(c.pointsLeft, 2);
}

TEST_F(Offense, TheFurthestForwardCountsTheMatesNearerTheBasketsEnd)
{
    const float dir = float(Dir());
    // z toward the attacked basket; the distance along z is measured to it.
    const float z[5] = {100.0f, 300.0f, 500.0f, 700.0f, 900.0f};
    for (int i = 0; i < 5; ++i)
        Place(home[size_t(i)], 0.0f, z[i] * dir);
    // Along z home[0] is the farthest from the basket, home[4] the nearest.
    EXPECT_EQ(Bhv_IsFurthestForward(&home[4]->ent, 1), 0);
    EXPECT_EQ(Bhv_IsFurthestForward(&home[0]->ent, 1), 1);
    EXPECT_EQ(Bhv_IsFurthestForward(&home[1]->ent, 1), 0);
    EXPECT_EQ(Bhv_IsFurthestForward(&home[1]->ent, 2), 1);
}

TEST_F(Offense, TheBallHandlerIsPressuredWhenStuckStoppedOrPushedAtALine)
{
    SimPlayer* h = home[0];
    SimEntity* e = &h->ent;
    const float point[3] = {0.0f, 0.0f, 0.0f};
    EXPECT_EQ(Bhv_IsBallHandlerPressured(e, 100.0f, point), 0);
    Ai(h)->movementMean = 0.2f;
    EXPECT_EQ(Bhv_IsBallHandlerPressured(e, 100.0f, point), 1);
    Ai(h)->movementMean = 1.0f;
    // Stopped head-on under pressure over the limit.
    MoveHoldRecord& hold = e->move->hold;
    hold = MoveHoldRecord{1, g_SimTime, 0.0f, 0.6f};
    Ai(h)->contactStopped = 1;
    EXPECT_EQ(Bhv_IsBallHandlerPressured(e, 100.0f, point), 1);
    hold.value = 0.4f;
    EXPECT_EQ(Bhv_IsBallHandlerPressured(e, 100.0f, point), 0);
    g_GameSettings.GameType = kGameTypeRidOva;
    hold.value = 0.9f;
    EXPECT_EQ(Bhv_IsBallHandlerPressured(e, 100.0f, point), 0);
    g_GameSettings.GameType = kGameTypeExhibition;
    // The hold word gone, the duration still running: active.
    hold = MoveHoldRecord{0, g_SimTime - 0.1f, 0.5f, 0.6f};
    EXPECT_EQ(Bhv_IsBallHandlerPressured(e, 100.0f, point), 1);
    hold.duration = 0.05f;
    EXPECT_EQ(Bhv_IsBallHandlerPressured(e, 100.0f, point), 0);
    // Sliding: far enough from the point, or facing the line he is pushed off.
    Ai(h)->contactStopped = 0;
    Ai(h)->contactSlide = 1;
    hold = MoveHoldRecord{1, g_SimTime, 0.0f, 0.6f};
    Place(h, 0.0f, 600.0f);
    EXPECT_EQ(Bhv_IsBallHandlerPressured(e, 100.0f, point), 1);
    const float near[3] = {0.0f, 0.0f, 600.0f};
    EXPECT_EQ(Bhv_IsBallHandlerPressured(e, 100.0f, near), 0);
    Place(h, 740.0f, 600.0f);
    const float beside[3] = {740.0f, 0.0f, 600.0f};
    Anim_SetFacing(e, 0x4000);
    EXPECT_EQ(Bhv_IsBallHandlerPressured(e, 100.0f, beside), 1);
    Anim_SetFacing(e, 0xC000);
    EXPECT_EQ(Bhv_IsBallHandlerPressured(e, 100.0f, beside), 0);
    Ai(h)->contactSlide = 0;
    Anim_SetFacing(e, 0x4000);
    EXPECT_EQ(Bhv_IsBallHandlerPressured(e, 100.0f, beside), 0);
}

TEST_F(Offense, StoppingAPlayerClearsHisSpeedSprintTurnAndStyle)
{
    SimPlayer* p = home[3];
    Con(p)->desiredSpeed = 0.8f;
    Con(p)->inputFlags = 0xFFFFu;
    Bhv_StopPlayer(&p->ent);
    EXPECT_EQ(Con(p)->desiredSpeed, 0.0f);
    EXPECT_EQ(Flags(p), 0xFFFFu & ~0xC03u);
}

} // namespace
