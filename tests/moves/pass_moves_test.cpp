// The pass moves: the tables completed from the animations (and rows whose
// timing cannot work refused), the animation choice's bands and windows, the
// fallback rings, the receiver rules of the request codes, and a pass from
// the request to the catch.
#include "moves/pass_fixture.h"

#include "Game/behaviours/Inbound.h"
#include "Game/physics/Ball.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/sim/Referees.h"
#include "Game/teamai/CoachAI.h"
#include "Game/teamai/DeadBalls.h"

namespace {

using Passes = PassGame;

TEST_F(Passes, StartUpCompletesEveryRowFromItsAnimation)
{
    Court();
    for (const PassAnimTable& t : g_PassAnimTables)
        for (int i = 0; i < t.count; ++i) {
            const PassAnimRecord& r = t.rows[i];
            EXPECT_GT(r.releaseTime, r.startTime) << r.animation;
            EXPECT_TRUE(r.flags & (PASSANIM_HAND_A | PASSANIM_HAND_B)) << r.animation;
            EXPECT_GT(std::hypot(r.releaseOffset[0], r.releaseOffset[2]), 1.0f) << r.animation;
        }
    for (const PassRingEntry* ring : {g_PassRingLiveSet, g_PassRingLiveMoving, g_PassRingInbound, g_PassRingOtherSet,
                                      g_PassRingOtherMoving, g_PassRingOneTouch})
        for (int s = 0; s < kPassRingSectors; ++s) {
            ASSERT_NE(ring[s].row, nullptr) << ring[s].animation;
            EXPECT_EQ(ring[s].row->animation, ring[s].animation);
        }
    EXPECT_EQ(g_PassRingInbound[3].row, &g_PassAnimsDirect[10]);   // 44, a row of the direct table
    EXPECT_EQ(g_PassRefereeHandOff[0].row->animation, 771);
    for (const JumpPassRecord& j : g_JumpPassRecords) {
        EXPECT_GT(j.releaseTime, j.startTime) << j.animation;
        EXPECT_GT(j.landTime, j.releaseTime) << j.animation;
        EXPECT_GE(j.length, j.landTime) << j.animation;
    }
}

// A scaled row plays at (release - start) x 4: a row without a release
// marker, or whose release comes at its start, would play backwards or stand
// still, so start-up refuses it and no choice or ring returns it.
class RefusedRows : public Passes {
protected:
    void SetUp() override
    {
        // 32 (the soft table's first row and nothing else) releases at its start.
        KAnimClip c = pass_test::Clips().at(32);
        c.markers = {{0.3f, 17}, {0.3f, 4}};
        extraClips[32] = c;
        extraNumbers.insert(32);
        Passes::SetUp();
    }
};

TEST_F(RefusedRows, ARowThatCannotReleaseIsNeverChosen)
{
    PassAnimRecord saved[2] = {g_PassAnimsSoft[0], g_PassAnimsSoft[1]};
    g_PassAnimsSoft[1].animation = 5;   // no clip: no release marker
    Court();
    EXPECT_FLOAT_EQ(g_PassAnimsSoft[0].releaseTime, g_PassAnimsSoft[0].startTime);
    EXPECT_FALSE(std::isfinite(g_PassAnimsSoft[1].releaseTime));
    SimPlayer* p = Home(0);
    Face(p, 0.0f, 0.0f, 0);
    // Straight ahead at 3 m: only those two rows' windows and bands fit.
    const float point[3] = {0.0f, 0.0f, 300.0f};
    EXPECT_EQ(Mvs_ChoosePassAnim(&p->ent, nullptr, point, g_PassAnimsSoft, 2, 0, 0), nullptr);
    g_PassAnimsSoft[0] = saved[0];
    g_PassAnimsSoft[1] = saved[1];
}

// Rows of a table of the test's own, all open to the passer unless a case
// says otherwise.
class PassChoice : public Passes {
protected:
    void SetUp() override
    {
        Passes::SetUp();
        Court();
        p = Home(0);
        Face(p, 0.0f, 0.0f, 0);
        p->ent.move->stateFlags |= kStateBallRight;
        p->record->height = 75;
    }

    static PassAnimRecord Row(int32_t animation, uint32_t flags, int32_t priority = 1)
    {
        PassAnimRecord r{};
        r.animation = animation;
        r.maxAngle = 4096;
        r.minAngle = -4096;
        r.minDist = 0.0f;
        r.maxDist = 3048.0f;
        r.priority = priority;
        r.flags = flags | PASSANIM_MEDIUM | PASSANIM_HAND_B | PASSANIM_SET | PASSANIM_MOVING | PASSANIM_MOTION_A |
                  PASSANIM_MOTION_B | PASSANIM_MOTION_C;
        r.releaseTime = 0.3f;
        return r;
    }

    int32_t Choose(std::vector<PassAnimRecord> rows, float x, float z)
    {
        const float point[3] = {x, 0.0f, z};
        const PassAnimRecord* r =
            Mvs_ChoosePassAnim(&p->ent, nullptr, point, rows.data(), int(rows.size()), 0, 0);
        return r ? r->animation : -1;
    }

    void PassRating(int rating)
    {
        p->record->ratings[kRatingPass] = int8_t(rating);
        Rst_Init();
        Rec_InitGameRecords();
    }

    SimPlayer* p = nullptr;
};

TEST_F(PassChoice, EliteRowsNeedAPassRatingOfNinety)
{
    PassRating(89);
    EXPECT_EQ(Choose({Row(1, PASSANIM_ELITE)}, 0.0f, 300.0f), -1);
    PassRating(90);
    EXPECT_EQ(Choose({Row(1, PASSANIM_ELITE)}, 0.0f, 300.0f), 1);
}

TEST_F(PassChoice, WindowsKeepTheirBearingsAndTheFirstOfEqualPrioritiesWins)
{
    PassAnimRecord behind = Row(2, 0);
    behind.maxAngle = -4096;   // wraps through the back: kept outside -22.5..22.5
    behind.minAngle = 4096;
    PassAnimRecord neither = Row(3, 0);
    neither.maxAngle = -12288; // both bounds on one side: keeps nothing
    neither.minAngle = -4096;
    struct Case {
        float x, z;
        int32_t expected;
    };
    for (const Case& c : {Case{0.0f, 300.0f, 1}, Case{0.0f, -300.0f, 2}, Case{-300.0f, 10.0f, 2},
                          Case{300.0f, 300.0f, 2}})
        EXPECT_EQ(Choose({Row(1, 0), behind, neither}, c.x, c.z), c.expected) << c.x << ", " << c.z;
    EXPECT_EQ(Choose({Row(4, 0, 2), Row(5, 0, 2)}, 0.0f, 300.0f), 4);
    EXPECT_EQ(Choose({Row(4, 0, 2), Row(5, 0, 3)}, 0.0f, 300.0f), 5);
    EXPECT_EQ(Choose({Row(6, 0, 0)}, 0.0f, 300.0f), -1);
}

TEST_F(PassChoice, HeightHandAndOneTouchMasks)
{
    PassAnimRecord shortOnly = Row(1, 0);
    shortOnly.flags &= ~PASSANIM_MEDIUM;
    shortOnly.flags |= PASSANIM_SHORT;
    PassAnimRecord leftHand = Row(2, 0);
    leftHand.flags &= ~PASSANIM_HAND_B;
    leftHand.flags |= PASSANIM_HAND_A;
    EXPECT_EQ(Choose({shortOnly, leftHand, Row(3, PASSANIM_ONE_TOUCH), Row(4, 0)}, 0.0f, 300.0f), 4);
    p->record->height = 71;   // under 182.88 cm
    EXPECT_EQ(Choose({shortOnly, Row(4, 0)}, 0.0f, 300.0f), 1);
    p->record->height = 75;
    p->ent.move->stateFlags |= kStateOneTouch;
    EXPECT_EQ(Choose({Row(4, 0), Row(3, PASSANIM_ONE_TOUCH)}, 0.0f, 300.0f), 3);
}

TEST_F(PassChoice, FallbackRingsBySector)
{
    g_SimGameState = kGameStateLive;
    int32_t kind = 0;
    struct Case {
        float x, z;
        int32_t animation;
    };
    // The holder stands (set animation) in live play: the live set ring.
    p->ent.anim->properties |= 1u << 4;
    for (const Case& c : {Case{0.0f, 300.0f, 1292}, Case{300.0f, 300.0f, 879}, Case{300.0f, 0.1f, 159}, Case{0.0f, -300.0f, 1562},
                          Case{-300.0f, 0.1f, 158}}) {
        Face(Home(1), c.x, c.z, 0);
        const PassAnimRecord* r = Mvs_ChooseFallbackPassAnim(&p->ent, &Home(1)->ent, &kind);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->animation, c.animation) << c.x << ", " << c.z;
        EXPECT_EQ(kind, PASSKIND_SOFT);
    }
    Mvs_SetOneTouchPasser(&p->ent);
    EXPECT_EQ(Mvs_ChooseFallbackPassAnim(&p->ent, &Home(1)->ent, &kind)->animation, 623);
    EXPECT_EQ(kind, PASSKIND_ONE_TOUCH);
    Mvs_ClearOneTouchPasser();
}

// ---------------------------------------------------------------------------
// Receivers

class Receivers : public PassChoice {};

TEST_F(Receivers, TheTeamMateAheadIsTheNearestWithinNinetyDegrees)
{
    Face(Home(1), 0.0f, 600.0f, 0);     // ahead, far
    Face(Home(2), 200.0f, 0.0f, 0);     // exactly 90 degrees: behind
    Face(Home(3), -100.0f, -100.0f, 0); // behind, nearest of all
    Face(Home(4), 0.0f, 2000.0f, 0);
    EXPECT_EQ(Mvs_ChooseTeammateAhead(&p->ent), Home(1));
    Face(Home(1), 0.0f, -600.0f, 0);
    Face(Home(4), 0.0f, -2000.0f, 0);
    EXPECT_EQ(Mvs_ChooseTeammateAhead(&p->ent), Home(3));
}

TEST_F(Receivers, RequestCodesNameTheirReceivers)
{
    Face(Home(1), 0.0f, 600.0f, 0);
    Face(Home(2), 600.0f, 0.0f, 0);
    Face(Home(3), -600.0f, 50.0f, 0);
    const float zb = float(Phy_GetTeamDirection(g_HomeTeam.firstPlayer->team)) * 1272.54f;
    Face(Home(4), 30.0f, zb - 100.0f, 0);
    p->ent.control->desiredHeading = 16384;   // the stick points along +x
    p->ent.control->secondHeading = 49152;    // the second direction along -x
    EXPECT_EQ(Mvs_ChooseReceiverByCode(&p->ent, 1), &Home(1)->ent);
    EXPECT_EQ(Mvs_ChooseReceiverByCode(&p->ent, 2), &Home(2)->ent);
    EXPECT_EQ(Mvs_ChooseReceiverByCode(&p->ent, 3), &Home(3)->ent);
    EXPECT_EQ(Mvs_ChooseReceiverByCode(&p->ent, 4), &Home(1)->ent);   // no set play: as code 1
    EXPECT_EQ(Mvs_ChooseReceiverByCode(&p->ent, 5), &Home(4)->ent);
    for (int slot = 2; slot <= 5; ++slot)
        EXPECT_EQ(Mvs_ChooseReceiverByCode(&p->ent, 17 + slot), &Sim_FindPlayerBySlot(&g_HomeTeam, slot)->ent);
    p->playMate = Home(3);
    EXPECT_EQ(Mvs_ChooseReceiverByCode(&p->ent, 4), &Home(3)->ent);
    p->playMate = nullptr;
}

TEST_F(Receivers, TheStickChoiceTakesTheLeastBadWhenAllAreBehind)
{
    for (int i = 1; i < 5; ++i)
        Face(Home(i), 0.0f, -200.0f * float(i), 0);
    p->ent.control->desiredHeading = 0;
    EXPECT_NE(Mvs_ChooseTeammateByStick(&p->ent, 0), nullptr);
}

// ---------------------------------------------------------------------------
// From the request to the catch

TEST_F(Receivers, APassRequestThrowsAtTheReleaseMarkerAndTheReceiverCatches)
{
    SimPlayer* r = Home(1);
    Face(r, 0.0f, 500.0f, 32768);
    ASSERT_EQ(g_SimBall->holder, &p->ent);
    Ask(&p->ent, 17 + r->slot);
    Step();
    Ask(&p->ent, 0);
    ASSERT_TRUE(Mvs_IsPassing(&p->ent));
    EXPECT_TRUE(Mvs_IsLocked(p->ent.move));
    EXPECT_TRUE(p->ent.move->stateFlags & kStatePassing);
    EXPECT_EQ(Mvs_GetPassReceiver(), &r->ent);
    // The receiver waits for his catch until the planned moment.
    EXPECT_TRUE(Bhv_IsReceivingPass(r->ent.ai));
    EXPECT_FALSE(Mvs_IsCatching(r->ent.move));
    const float release = Mvs_GetPassReleaseTime(&p->ent);
    ASSERT_TRUE(std::isfinite(release));
    bool left = false, caught = false, catching = false;
    for (int f = 0; f < 240 && !caught; ++f) {
        const float before = p->ent.anim->chanA.time;
        Step();
        catching = catching || Mvs_IsCatching(r->ent.move);
        if (!left && g_SimBall->holder != &p->ent) {
            left = true;
            EXPECT_EQ(g_SimBall->state, kBallStatePass);
            EXPECT_LE(before, release + 1e-4f);
            EXPECT_GE(p->ent.anim->chanA.time, release - 1e-4f);
            EXPECT_EQ(g_SimBall->passReceiver, r);
        }
        caught = g_SimBall->holder == &r->ent;
    }
    EXPECT_TRUE(left);
    EXPECT_TRUE(catching);
    EXPECT_TRUE(caught);
    for (int f = 0; f < 120 && Mvs_IsPassing(&p->ent); ++f)
        Step();
    EXPECT_FALSE(Mvs_IsPassing(&p->ent));
    EXPECT_FALSE(p->ent.move->stateFlags & kStatePassing);
}

// Whatever flight the launcher finds from the real release point, the
// receiver waits for that ball: a bounce can take a second more or less than
// planned, and a receiver keeping the plan let it go by (and out of bounds).
TEST_F(Receivers, TheCatchIsTimedForTheBallThePassLaunches)
{
    struct Case {
        float x, z;   // the receiver, cm
    };
    const Case cases[] = {{0.0f, 500.0f}, {150.0f, 560.0f}, {0.0f, -500.0f}, {150.0f, -560.0f}, {0.0f, 300.0f}};
    int bounces = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.z);
        Court();
        p = Home(0);
        Face(p, 0.0f, 0.0f, 0);
        SimPlayer* r = Home(1);
        Face(r, c.x, c.z, 32768);
        // Nobody near the lane: the planner's choice rests on the distance.
        for (int i = 0; i < 5; ++i) {
            Face(Away(i), 800.0f, -1200.0f + 300.0f * float(i), 0);
            if (i >= 2)
                Face(Home(i), -800.0f, -1200.0f + 300.0f * float(i), 0);
        }
        ASSERT_EQ(g_SimBall->holder, &p->ent);
        Ask(&p->ent, 17 + r->slot);
        Step();
        Ask(&p->ent, 0);
        ASSERT_TRUE(Mvs_IsPassing(&p->ent));
        const int32_t kind = Mvs_GetPassParams(p->ent.move)->kind;
        bounces += kind == PASSKIND_AROUND;
        for (int f = 0; f < 240 && g_SimBall->holder == &p->ent; ++f)
            Step();
        ASSERT_EQ(g_SimBall->state, kBallStatePass);
        // Planned and launched arrivals agree within two frames.
        EXPECT_NEAR(r->ent.ai->pendingCatchTime, g_SimBall->expectedArrival, 2.0f / 60.0f) << "kind " << kind;
    }
    EXPECT_GT(bounces, 0);
}

TEST_F(Receivers, NoPassWithoutTheBallOrToOneself)
{
    Mvs_StartPass(&Home(1)->ent, &Home(2)->ent, 0);
    EXPECT_FALSE(Mvs_IsLocked(Home(1)->ent.move));
    Mvs_StartPass(&p->ent, &p->ent, 0);
    EXPECT_FALSE(Mvs_IsLocked(p->ent.move));
    Mvs_StartPass(&p->ent, nullptr, 0);
    EXPECT_FALSE(Mvs_IsLocked(p->ent.move));
}

TEST_F(Receivers, TheLaneShapeIsTheSegmentWidenedBothWays)
{
    ColReachShape s{};
    const float a[3] = {0.0f, 0.0f, 0.0f}, b[3] = {0.0f, 0.0f, 100.0f};
    Mvs_BuildLaneShape(&s, a, b, 50.0f);
    EXPECT_FLOAT_EQ(s.seg1[0], 50.0f);
    EXPECT_FLOAT_EQ(s.seg1[3], 100.0f);
    EXPECT_FLOAT_EQ(s.seg2[0], -50.0f);
    EXPECT_FLOAT_EQ(s.seg2[1], 100.0f);
    Mvs_BuildLaneShape(&s, a, a, 50.0f);
    EXPECT_FLOAT_EQ(s.seg1[0], 0.0f);
}

} // namespace

namespace {

TEST_F(Receivers, AComputerPasserPassesAgainOnceTheBallComesBack)
{
    // Passes by request and waits for the catch to end.
    auto passAndCatch = [](SimPlayer* from, SimPlayer* to) {
        Ask(&from->ent, 17 + to->slot);
        Step();
        Ask(&from->ent, 0);
        for (int f = 0; f < 240; ++f) {
            Step();
            if (g_SimBall->holder == &to->ent && !Mvs_IsCatching(to->ent.move) && !Mvs_IsPassing(&from->ent))
                return true;
        }
        return false;
    };
    SimPlayer* r = Home(1);
    Face(r, 0.0f, 500.0f, 32768);
    // He stands on the half-court line: the catch back must not be a
    // backcourt call.
    g_GameSettings.RuleBackcourt = 0;
    ASSERT_EQ(p->ent.control->port, -1);
    ASSERT_TRUE(passAndCatch(p, r));
    ASSERT_TRUE(passAndCatch(r, p));
    // His own pass is long over: a new request is a new pass, not a follow-up.
    EXPECT_TRUE(passAndCatch(p, r));
}

} // namespace

namespace {

TEST_F(Receivers, TheInboundPassGoesToTheInboundTargetAndMovesThePhaseOn)
{
    Face(Home(1), 0.0f, 500.0f, 32768);
    g_SimGameState = kGameStateInbound;
    g_InboundPhase = kInboundAtSpot;
    // The inbound is set up, he is its inbounder, and he has chosen his
    // receiver and asked for the pass to him.
    g_TacInboundReady = 1;
    g_Inbound.inbounder = p;
    Bhv_RequestPassFrom(&p->ent, &Home(1)->ent);
    SimEntity* target = Bhv_GetInboundPassTarget(&p->ent);
    ASSERT_EQ(target, &Home(1)->ent);
    Ask(&p->ent, 62);
    Step();
    Ask(&p->ent, 0);
    ASSERT_EQ(p->ent.move->descriptor, Mvs_GetRequestedMove(62));
    ASSERT_TRUE(Mvs_IsPassing(&p->ent));
    EXPECT_EQ(Mvs_GetPassParams(p->ent.move)->receiver.Get(), target);
    // The release in the inbound: the ball is in the air and so is the inbound.
    g_SimGameState = kGameStateInbound;
    g_InboundPhase = kInboundAtSpot;
    g_TacInboundReady = 1;
    Mvs_ReleasePass(&p->ent, p->ent.anim->chanA.time);
    EXPECT_EQ(g_SimBall->state, kBallStatePass);
    EXPECT_EQ(g_InboundPhase, kInboundPassThrown);
    // The referees name the receiver and the team AI leaves its set-up, so
    // that the next inbound is set up again.
    EXPECT_EQ(g_InboundReceiver, Home(1));
    EXPECT_EQ(g_TacInboundReady, 0);
    g_TacInboundReady = 0;
}

} // namespace
