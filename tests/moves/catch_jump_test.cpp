// Catches (the row choice by height class, style and ball direction, the
// rate fitted to the arrival, the reach at the contact), the jump pass's
// quadrants and parabola, the ball stance, and the jump ball: the time to the
// tip, the tip's receiver and the arrow, the toss height, the postures.
#include "moves/pass_fixture.h"

#include "Game/anim/AnimServices.h"
#include "Game/core/zkmem.h"
#include "Game/moves/PassInternal.h"
#include "Game/physics/Ball.h"
#include "Game/sim/Referees.h"
#include "Game/teamai/Heuristics.h"
#include "Game/moves/MoveQueries.h"

namespace {


class Catches : public PassGame {
protected:
    void SetUp() override
    {
        PassGame::SetUp();
        Court();
        r = Home(1);
        Face(r, 0.0f, 0.0f, 0);
    }
    // Back to standing, with no earlier animation left to blend from, and
    // nobody near enough to bump him.
    void Settle()
    {
        Mvs_ResetToIdle(&r->ent);
        for (int i = 0; i < 20; ++i)
            Step();
        float x = -700.0f;
        for (SimPlayer* p = g_SimPlayerList; p; p = p->nextPlayer, x += 150.0f)
            if (p != r)
                Anim_SetEntityPosition(&p->ent, x, 1300.0f);
    }
    // The last frame that ends before the contact.
    void StepToTheContact(const CatchAnimRecord* row)
    {
        const AnimChannel& a = r->ent.anim->chanA;
        while (a.time + a.rate * g_SimFrameDt < row->catchTime)
            Step();
    }
    SimPlayer* r = nullptr;
};

TEST_F(Catches, HeightClassesDifferFromThePassTables)
{
    // Ball from straight ahead at chest height, style 1.
    const float point[3] = {0.0f, 110.0f, 0.0f};
    struct Case {
        int inches;
        uint32_t mask;
    };
    for (const Case& c : {Case{72, kCatchShort}, Case{79, kCatchMedium}, Case{80, kCatchTall}}) {
        r->record->height = uint16_t(c.inches);
        const CatchAnimRecord* row = Mvs_ChooseCatchAnim(&r->ent, 1, 0, 0, point);
        ASSERT_NE(row, nullptr) << c.inches;
        EXPECT_TRUE(row->flags & c.mask) << c.inches;
        EXPECT_TRUE(row->flags & kCatchStyle1);
        // A ball from ahead: the incoming angle near +-32768.
        EXPECT_TRUE(row->minAngle >= 28672 || row->maxAngle <= -28672) << KAnim_GetNumber(row->animation);
    }
}

TEST_F(Catches, StyleTwoNeedsRoomForTheRun)
{
    const float here[3] = {0.0f, 110.0f, 0.0f};
    const CatchAnimRecord* row = Mvs_ChooseCatchAnim(&r->ent, 2, 0, 0, here);
    if (row) {
        EXPECT_TRUE(row->flags & kCatchStyle2);
        EXPECT_LE(row->runDistance, 39.624f / r->ent.scale + 0.001f);
    }
    const float far[3] = {0.0f, 110.0f, 400.0f};
    row = Mvs_ChooseCatchAnim(&r->ent, 2, 0, 0, far);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->flags & kCatchStyle2);
}

// The rate puts the contact on the arrival: the contact time over the time
// left, that time at least one frame so a ball already due or late is met
// within the frame; a contact at 0 or before keeps the plain quotient. Only
// under the shoot-around's scene sequence does a rate of 100 or more (either
// way) stop the clip.
TEST_F(Catches, TheCatchRateIsTheContactTimeOverTheTimeLeft)
{
    constexpr float kFrame = 1.0f / 60.0f;
    const struct {
        float catchTime;
        float remaining;
        int32_t sceneMode;
        float rate;
    } cases[] = {
        {0.3f, 0.3f, 0, 1.0f},
        {0.3f, 0.6f, 0, 0.5f},
        {0.5f, 0.05f, 0, 10.0f},             // no cap: faster than 8
        {0.3f, 0.01f, 0, 0.3f / kFrame},     // under a frame: a frame
        {0.3f, 0.0f, 0, 0.3f / kFrame},      // due now
        {0.3f, -0.1f, 0, 0.3f / kFrame},     // already past
        {0.3f, -5.0f, 0, 0.3f / kFrame},
        {0.0f, 0.5f, 0, 0.0f},
        {-0.2f, 0.4f, 0, -0.5f},
        {-0.2f, -1.0f, 0, -0.2f / kFrame},
        {2.0f, kFrame, 0, 120.0f},
        {2.0f, kFrame, 13, 0.0f},
        {-2.0f, kFrame, 13, 0.0f},
        {1.5f, kFrame, 13, 90.0f},
        {0.5f, 0.05f, 13, 10.0f},
    };
    const int32_t saved = Anim_GetSceneSequenceMode();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.catchTime << " over " << c.remaining << " mode " << c.sceneMode);
        Anim_SetSceneSequenceMode(c.sceneMode);
        const float rate = Mvs_GetCatchRate(c.catchTime, c.remaining);
        EXPECT_TRUE(std::isfinite(rate));
        EXPECT_NEAR(rate, c.rate, 1e-4f * std::fmax(1.0f, std::fabs(c.rate)));
    }
    Anim_SetSceneSequenceMode(saved);
}

// A record's hands stand where the animation puts them, above the floor: the
// pass aims there and the contact looks for the ball there.
TEST_F(Catches, ARecordsHandsAreWhereTheAnimationHoldsThemAtTheContact)
{
    const float scale = r->ent.scale;
    int tried = 0;
    for (const CatchAnimRecord& row : g_CatchAnims) {
        if (!(row.flags & kCatchStyle1) || row.runDistance > 1.0f || !std::isfinite(row.catchTime) || tried >= 6)
            continue;
        ++tried;
        Settle();
        ASSERT_EQ(Mvs_StartCatch(&r->ent, &row, 0, g_SimTime + row.catchTime, Sim_GetEntityPosition(&r->ent)[0], Sim_GetEntityPosition(&r->ent)[2]),
                  1);
        StepToTheContact(&row);
        Step();
        Mvs_BuildJointMatrices();
        const float hands = 0.5f * (r->ent.joints[21].m[13] + r->ent.joints[28].m[13]);
        EXPECT_NEAR(row.ballPoint[1] * scale, hands, 15.0f) << KAnim_GetNumber(row.animation);
        EXPECT_FLOAT_EQ(row.catchPoint[1], row.ballPoint[1]);
        Mvs_FinishMove(&r->ent);
    }
    EXPECT_GE(tried, 3);
}

TEST_F(Catches, TheContactTakesABallWithinReachOfTheHands)
{
    const CatchAnimRecord* row = &g_CatchAnims[0];
    ASSERT_TRUE(std::isfinite(row->catchTime));
    const float scale = r->ent.scale;
    for (float off : {45.0f, 46.5f}) {
        GiveBall(Home(0));
        Sim_DetachBall(g_SimBall, kBallStatePass);
        ASSERT_EQ(Mvs_StartCatch(&r->ent, row, 0, g_SimTime + 0.5f, 0.0f, 0.0f), 1);
        float hands[3] = {row->ballPoint[0], 0.0f, row->ballPoint[2]};
        const float at[3] = {Sim_GetEntityPosition(&r->ent)[0] + hands[0] * scale + off, row->ballPoint[1] * scale,
                             Sim_GetEntityPosition(&r->ent)[2] + hands[2] * scale};
        Phy_PlaceBall(g_SimBall->physics, at);
        // Still for the contact's extra tries: far above, they never reach.
        g_SimBall->physics->velocity[1] = 0.0f;
        Mvs_CatchContact(&r->ent);
        EXPECT_EQ(g_SimBall->holder == &r->ent, off < 45.72f) << off;
        Mvs_FinishMove(&r->ent);
    }
}

TEST_F(Catches, StartingTheCatchTwiceChangesNothing)
{
    const CatchAnimRecord* row = &g_CatchAnims[3];
    ASSERT_EQ(Mvs_StartCatch(&r->ent, row, 0, g_SimTime + 0.5f, 30.0f, 0.0f), 1);
    const float rate = r->ent.anim->chanA.rate;
    EXPECT_EQ(Mvs_StartCatch(&r->ent, &g_CatchAnims[5], 0, g_SimTime + 0.1f, 0.0f, 0.0f), 1);
    EXPECT_FLOAT_EQ(r->ent.anim->chanA.rate, rate);
    EXPECT_EQ(reinterpret_cast<const CatchParams*>(r->ent.move->params.words)->record.Get(), row);
}

// A ball that turns out earlier or later than the catch was started for: the
// animation plays on at the rate that puts its contact on the new arrival.
TEST_F(Catches, ACatchUnderWayIsRetimedToTheBallsArrival)
{
    const CatchAnimRecord* row = &g_CatchAnims[0];
    ASSERT_TRUE(std::isfinite(row->catchTime));
    for (float arrival : {0.3f, 0.8f, 1.6f}) {
        SCOPED_TRACE(arrival);
        ASSERT_EQ(Mvs_StartCatch(&r->ent, row, 0, g_SimTime + 0.5f, 0.0f, 0.0f), 1);
        Step();
        const float left = row->catchTime - r->ent.anim->chanA.time;
        ASSERT_GT(left, 0.0f);
        EXPECT_EQ(Mvs_RetimeCatch(&r->ent, g_SimTime + arrival), 1);
        EXPECT_NEAR(r->ent.anim->chanA.rate, left / arrival, 1e-4f);
        EXPECT_FLOAT_EQ(r->ent.anim->chanB.rate, r->ent.anim->chanA.rate);
        Mvs_FinishMove(&r->ent);
        Mvs_SwitchToDefaultMove(&r->ent);
    }
    // Outside a catch nothing changes.
    const float rate = r->ent.anim->chanA.rate;
    EXPECT_EQ(Mvs_RetimeCatch(&r->ent, g_SimTime + 0.5f), 0);
    EXPECT_FLOAT_EQ(r->ent.anim->chanA.rate, rate);
}

const CatchAnimRecord* LongestRunningCatch()
{
    const CatchAnimRecord* best = nullptr;
    for (const CatchAnimRecord& row : g_CatchAnims)
        if ((row.flags & kCatchStyle2) && std::isfinite(row.catchTime) && row.catchTime > 0.0f &&
            (!best || row.runDistance > best->runDistance))
            best = &row;
    return best;
}

// A running catch handed the meeting point ends its run in on it, wherever on
// the way in (or a little aside) he starts; caught where he stands, the run
// carries him its whole length.
TEST_F(Catches, ARunningCatchEndsItsRunInOnTheMeetingPoint)
{
    const CatchAnimRecord* row = LongestRunningCatch();
    ASSERT_NE(row, nullptr);
    ASSERT_GT(row->runDistance, 60.0f);
    const float run = row->runDistance * r->ent.scale;
    struct Case {
        int32_t facing;
        float along, aside; // the meeting point from him, in his facing's frame
    };
    for (const Case& c : {Case{0, 30.0f, 0.0f}, Case{0, run, 0.0f}, Case{0x4000, 0.5f * run, 20.0f},
                          Case{0xA000, 1.2f * run, -15.0f}, Case{0x2000, -20.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << c.facing << " " << c.along << " " << c.aside);
        Settle();
        Face(r, 0.0f, 0.0f, c.facing);
        float way[3] = {row->rootShift[0], 0.0f, row->rootShift[2]};
        pass_internal::TurnXZ(way, c.facing);
        const float ux = way[0] / row->runDistance, uz = way[2] / row->runDistance;
        const float meet[2] = {ux * c.along + uz * c.aside, uz * c.along - ux * c.aside};
        ASSERT_EQ(Mvs_StartCatch(&r->ent, row, c.facing, g_SimTime + row->catchTime, meet[0], meet[1]), 1);
        StepToTheContact(row);
        EXPECT_NEAR(Sim_GetEntityPosition(&r->ent)[0], meet[0], 4.0f);
        EXPECT_NEAR(Sim_GetEntityPosition(&r->ent)[2], meet[1], 4.0f);
        Mvs_FinishMove(&r->ent);
    }
    Settle();
    Face(r, 0.0f, 0.0f, 0);
    ASSERT_EQ(Mvs_StartCatch(&r->ent, row, 0, g_SimTime + row->catchTime, 0.0f, 0.0f), 1);
    StepToTheContact(row);
    EXPECT_NEAR(std::hypot(Sim_GetEntityPosition(&r->ent)[0], Sim_GetEntityPosition(&r->ent)[2]), run, 4.0f);
}

TEST_F(Catches, TheWayToACatchIsItsPointOrTheRunInEndingThere)
{
    const CatchAnimRecord* running = LongestRunningCatch();
    ASSERT_NE(running, nullptr);
    const CatchAnimRecord* standing = &g_CatchAnims[std::size(g_CatchAnims) - 1];
    ASSERT_FALSE(standing->flags & kCatchStyle2);
    Face(r, 0.0f, 0.0f, 0);
    const float run = running->runDistance * r->ent.scale;
    float way[3] = {running->rootShift[0], 0.0f, running->rootShift[2]};
    const float ux = way[0] / running->runDistance, uz = way[2] / running->runDistance;
    struct Case {
        const CatchAnimRecord* row;
        float along, aside, gap;
    };
    for (const Case& c : {Case{standing, 50.0f, 0.0f, 50.0f}, Case{standing, 0.0f, 30.0f, 30.0f},
                          Case{running, 0.5f * run, 0.0f, 0.0f}, Case{running, run, 25.0f, 25.0f},
                          Case{running, run + 40.0f, 0.0f, 40.0f}, Case{running, -30.0f, 0.0f, 30.0f},
                          Case{nullptr, 20.0f, 0.0f, 20.0f}}) {
        const float x = ux * c.along + uz * c.aside, z = uz * c.along - ux * c.aside;
        EXPECT_NEAR(std::sqrt(Mvs_GetCatchWayGap(&r->ent, c.row, 0, x, z)), c.gap, 0.05f)
            << c.along << " " << c.aside;
    }
}

// A pass into space is caught on the run: facing along it (the catch
// animation was chosen for that facing), on his way, the ball at his hands.
TEST_F(Catches, AnIntoSpaceCatchFacesAlongHisRun)
{
    const int32_t run = 0x1000;
    Face(r, 0.0f, 0.0f, run);
    Face(Home(0), 400.0f, 0.0f, 0xC000);
    ASSERT_GT(Mvs_GetRunSpeed(&r->ent, run), 0.0f);
    static CatchAnimRecord anim;
    anim = CatchAnimRecord{};
    anim.flags = kCatchStyle2;
    anim.catchTime = 0.3f;
    anim.ballPoint[0] = -40.0f;
    anim.ballPoint[1] = 120.0f;
    anim.ballPoint[2] = 20.0f;
    anim.runDistance = 60.0f;
    const float h = float(run) * 6.2831853f / 65536.0f;
    const float ux = std::sin(h), uz = std::cos(h);
    const float start[3] = {400.0f, 100.0f, 0.0f};
    PassCatchPlan plan{};
    plan.planned = 1;
    plan.target[0] = 300.0f * ux;
    plan.target[2] = 300.0f * uz;
    Hur_PlanCatch(kPassCatchIntoSpace, &anim, &r->ent, &Home(0)->ent, start, 0.2f, 900.0f, &plan);
    EXPECT_EQ(plan.catchHeading, run);
    const float dx = plan.catchPoint[0], dz = plan.catchPoint[2];
    EXPECT_GT(dx * ux + dz * uz, 0.0f);
    EXPECT_NEAR(dx * uz - dz * ux, 0.0f, 0.5f);
    const float s = r->ent.scale;
    EXPECT_NEAR(plan.target[0], dx + (-40.0f * uz + 20.0f * ux) * s, 0.5f);
    EXPECT_NEAR(plan.target[2], dz + (20.0f * uz + 40.0f * ux) * s, 0.5f);
    EXPECT_LT(plan.catchMoveStart, plan.catchTime);
}

// ---------------------------------------------------------------------------
// The jump pass

TEST(JumpPass, QuadrantsAndHands)
{
    struct Case {
        int32_t bearing;
        int right;
        int index;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{0, 1, 1}, Case{8192, 0, 2}, Case{-8192, 0, 0}, Case{32768, 1, 5},
                          Case{-16384, 1, 7}, Case{8191, 1, 1}})
        EXPECT_EQ(Mvs_JumpPassIndex(c.bearing, 0, c.right), c.index) << c.bearing;
    EXPECT_EQ(g_JumpPassRecords[0].animation, 1380);
    EXPECT_EQ(g_JumpPassRecords[5].animation, 1565);
    // Relative to the facing, not the court.
    EXPECT_EQ(Mvs_JumpPassIndex(16384 + 8192, 16384, 0), 2);
}

TEST(JumpPass, TheParabolaNeverDividesByANoLengthFlight)
{
    // Lands on the animation's height after the flight...
    const float a = Mvs_GetJumpPassCurve(100.0f, 300.0f, 80.0f, 0.5f);
    EXPECT_NEAR(a * 0.25f + 300.0f * 0.5f + 80.0f, 100.0f, 1e-3f);
    // ...unless that would need a fall steeper than the floor.
    EXPECT_FLOAT_EQ(Mvs_GetJumpPassCurve(0.0f, 700.0f, 0.0f, 0.5f), -1219.2f);
    for (float flight : {0.0f, -0.2f}) {
        const float c = Mvs_GetJumpPassCurve(100.0f, 300.0f, 80.0f, flight);
        EXPECT_TRUE(std::isfinite(c)) << flight;
        EXPECT_GE(c, -1219.2f);
    }
}

// ---------------------------------------------------------------------------
// The ball stance

TEST_F(Catches, BallStanceStartsOnceAndLeavesOnlyItself)
{
    SimPlayer* h = Home(0);
    h->record->bestHand = 1;
    Mvs_SetBallStance(&h->ent, 1);
    ASSERT_TRUE(Mvs_IsInBallStance(&h->ent));
    Step();
    const float t = h->ent.move->moveTime;
    Mvs_SetBallStance(&h->ent, 1);
    EXPECT_FLOAT_EQ(h->ent.move->moveTime, t);
    const int32_t stance = moves_test::PlayingA(h->ent);
    EXPECT_TRUE(stance == 1882 || stance == 389) << stance;
    h->record->bestHand = 0;
    EXPECT_TRUE(Mvs_GetBallStanceAnim(&h->ent) == 1883 || Mvs_GetBallStanceAnim(&h->ent) == 390);
    Mvs_SetBallStance(&h->ent, 0);
    EXPECT_FALSE(Mvs_IsInBallStance(&h->ent));
    // Off while another move runs: nothing.
    const MoveDescriptor* d = r->ent.move->descriptor;
    Mvs_SetBallStance(&r->ent, 0);
    EXPECT_EQ(r->ent.move->descriptor, d);
}

// The stance of the best hand, the standing one while the current animation
// has no locomotion speed, played on the primary channel.
TEST_F(Catches, BallStancePlaysTheStanceOfTheBestHand)
{
    SimPlayer* h = Home(0);
    struct Case {
        uint8_t bestHand;
        bool standing;
        int32_t stance;
    } const cases[] = {{1, true, 1882}, {1, false, 389}, {0, true, 1883}, {0, false, 390}};
    Mvs_SetBallStance(&h->ent, 1);
    ASSERT_TRUE(Mvs_IsInBallStance(&h->ent));
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "hand " << int(c.bestHand) << (c.standing ? " standing" : ""));
            h->record->bestHand = c.bestHand;
            uint32_t& props = h->ent.anim->properties;
            props = c.standing ? (props | kAnimPropStanding) : (props & ~kAnimPropStanding);
            EXPECT_EQ(Mvs_GetBallStanceAnim(&h->ent), c.stance);
            Mvs_BallStanceUpdateFunction(&h->ent);
            EXPECT_EQ(moves_test::PlayingA(h->ent), c.stance);
        }
    h->record->bestHand = 1;
    Mvs_SetBallStance(&h->ent, 0);
}

// ---------------------------------------------------------------------------
// The jump ball

TEST_F(Catches, TimeToTipIsInfiniteOutsideTheTipMove)
{
    // The parameter words hold fill bytes before the move starts.
    ZkMem_Set(&r->ent.move->params, kMoveParamFill, sizeof r->ent.move->params);
    EXPECT_EQ(Mvs_GetJumpBallTimeToTip(&r->ent), INFINITY);
    Mvs_StartMove(&r->ent, Mvs_GetRequestedMove(61), nullptr);
    const float t = Mvs_GetJumpBallTimeToTip(&r->ent);
    EXPECT_TRUE(std::isfinite(t));
    EXPECT_GT(t, 0.0f);
    EXPECT_TRUE(r->ent.move->stateFlags & kStateShotLock);
}

TEST_F(Catches, WithoutReportsTheTipGoesToATeamMateNotTheTipper)
{
    SimPlayer* first = g_HomeTeam.firstPlayer;
    SimEntity* to = Mvs_ChooseTipReceiver(&first->ent);
    ASSERT_NE(to, nullptr);
    EXPECT_NE(to, &first->ent);
    EXPECT_EQ(to, &first->nextTeammate->ent);
}

TEST_F(Catches, ATipInThePeriodOneSetsTheArrowAndPassesToATeamMate)
{
    SimPlayer* j = Home(0);
    g_SimGameState = kGameStateJumpBall;
    g_SimPeriod = 1;
    g_OpeningTipTaken = 0;
    Sim_DetachBall(g_SimBall, kBallStateToss);
    Mvs_BuildJointMatrices();
    const float* hand = &j->ent.joints[20].m[12];
    const float at[3] = {hand[0] + 5.0f, hand[1], hand[2]};
    Phy_PlaceBall(g_SimBall->physics, at);
    float out[3];
    Mvs_JumpBallTipContact(&j->ent, g_SimBall, 0, out);
    EXPECT_EQ(g_OpeningTipTaken, 1);
    EXPECT_EQ(g_PossessionArrow, &g_AwayTeam);
    EXPECT_EQ(g_OpeningTipWinner, &g_HomeTeam);
    EXPECT_EQ(g_SimBall->state, kBallStatePass);
    EXPECT_EQ(g_SimBall->lastHolder, &j->ent);
    ASSERT_NE(g_SimBall->passReceiver, nullptr);
    EXPECT_EQ(g_SimBall->passReceiver->team, &g_HomeTeam);
    EXPECT_NE(g_SimBall->passReceiver, j);

    // Later periods leave the arrow alone; a hand out of reach does nothing.
    g_SimPeriod = 2;
    g_PossessionArrow = &g_HomeTeam;
    Sim_DetachBall(g_SimBall, kBallStateToss);
    Phy_PlaceBall(g_SimBall->physics, at);
    Mvs_JumpBallTipContact(&Away(0)->ent, g_SimBall, 0, out);
    EXPECT_EQ(g_SimBall->state, kBallStateToss);
    Mvs_JumpBallTipContact(&j->ent, g_SimBall, 0, out);
    EXPECT_EQ(g_PossessionArrow, &g_HomeTeam);
    EXPECT_EQ(g_SimBall->state, kBallStatePass);
}

TEST_F(Catches, TheTossRisesOverTheCentreToTheTallestJumper)
{
    EXPECT_FLOAT_EQ(Mvs_GetJumpBallTossHeight(), 0.0f);
    Home(0)->record->height = 80;
    Away(0)->record->height = 84;
    Home(0)->ent.move->stateFlags |= kStateJumpBallJumper;
    Away(0)->ent.move->stateFlags |= kStateJumpBallJumper;
    EXPECT_NEAR(Mvs_GetJumpBallTossHeight(), 188.976f, 1e-3f);
    const float at[3] = {250.0f, 180.0f, -90.0f};
    Phy_PlaceBall(g_SimBall->physics, at);
    Mvs_TossJumpBall();
    EXPECT_EQ(g_SimBall->state, kBallStateToss);
    EXPECT_FLOAT_EQ(g_SimBall->physics->position[0], 0.0f);
    EXPECT_FLOAT_EQ(g_SimBall->physics->position[2], 0.0f);
    EXPECT_FLOAT_EQ(g_SimBall->physics->position[1], 180.0f);
    // Up at the speed that peaks that high: v^2 = 2 g h.
    const float v = g_SimBall->physics->velocity[1];
    EXPECT_NEAR(v * v / (2.0f * 975.36f), 188.976f, 0.5f);
}

TEST(Postures, TransitionsByOldAndNewKind)
{
    EXPECT_EQ(Mvs_GetPostureTransition(3, 1), 2);
    EXPECT_EQ(Mvs_GetPostureTransition(1, 3), 457);
    EXPECT_EQ(Mvs_GetPostureTransition(2, 2), 0);
    EXPECT_EQ(Mvs_GetPostureTransition(0, 2), 0);
}

} // namespace

namespace {

TEST_F(Catches, AnAirborneUserPassesWithTheTakeOffRiseLimited)
{
    SimPlayer* e = Home(0);
    Face(e, 0.0f, 0.0f, 0);
    Face(r, 0.0f, 500.0f, 32768);
    const int32_t code = 17 + r->slot;
    // On the ground, or without a user: refused.
    EXPECT_EQ(Mvs_StartJumpPassFromAir(&e->ent, code), 0);
    e->ent.move->stateFlags |= kStateShotLock;
    EXPECT_EQ(Mvs_StartJumpPassFromAir(&e->ent, code), 0);
    e->ent.control->port = 0;
    e->ent.body->velocity[0] = 0.0f;
    e->ent.body->velocity[1] = 800.0f;
    e->ent.body->velocity[2] = 0.0f;
    e->ent.body->position[1] = 60.0f;
    ASSERT_EQ(Mvs_StartJumpPassFromAir(&e->ent, code), 1);
    EXPECT_EQ(e->ent.move->descriptor, &g_JumpPassMove);
    EXPECT_TRUE(Mvs_IsPassing(&e->ent));
    const PassParams* pp = Mvs_GetPassParams(e->ent.move);
    EXPECT_FLOAT_EQ(pp->takeoffVelocity[1], 609.6f);
    EXPECT_EQ(pp->kind, PASSKIND_SOFT);
    EXPECT_EQ(pp->receiver.Get(), &r->ent);
    // Straight ahead, ball in the right hand.
    EXPECT_EQ(pp->jumpRecord.Get(), &g_JumpPassRecords[1]);
    EXPECT_TRUE(Bhv_IsReceivingPass(r->ent.ai));
    e->ent.control->port = -1;
}

} // namespace
