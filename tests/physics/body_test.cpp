// The entity bodies on the court: velocities from the animation's root
// motion, the previous transforms, facing requests, the posed skeleton, the
// pinned pivot foot, the stride and the animation a body follows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "Game/anim/Anim.h"
#include "Game/anim/AnimEvents.h"
#include "Game/anim/AnimSample.h"
#include "Game/anim/KAnim.h"
#include "Game/anim/Model.h"
#include "Game/data/RosterData.h"
#include "Game/moves/Moves.h"
#include "Game/physics/Collision.h"
#include "Game/physics/CourtGeometry.h"
#include "Game/physics/Physics.h"
#include "Game/physics/PhyVector.h"
#include "Game/sim/Referees.h"
#include "Game/sim/SimDriver.h"
#include "anim/anim_fixture.h"
#include "physics/court_fixture.h"

namespace {

// The animations of these tests.
constexpr int kRun = 500;        // a one-second loop whose root runs 300 cm/s forward at height 95
constexpr int kRamp = 501;       // every joint turned, frame by frame
constexpr int kCarry = 502;      // carries the ball on a track of its own
constexpr int kHold = 503;       // property bit 2, the hold bit
constexpr int kStride = 504;     // the left thigh swung forward, standing still
constexpr int kBentStanding = 505; // the ramp's turned joints on a root at height 95

// A move of the tests' own that plays the run and locks, as a move that drives
// its animation does: the move section then leaves the clip to it.
void StartRunMove(SimEntity* e)
{
    Anim_SetChannels(e->anim, Anim_Ref(kRun), 1, 1, 0.0f, 1.0f);
    Mvs_SetLocked(e->move, true);
}
const MoveDescriptor kRunMove = {0, StartRunMove, nullptr, nullptr};

// A point of a body's frame in the world's, turned by the heading.
void Turn(float* v, int32_t angle)
{
    ZkMatrix m;
    ZkMath_MatrixSetRotateY(m.m, angle);
    const float x = v[0];
    const float z = v[2];
    v[0] = x * m.m[0] + z * m.m[8];
    v[2] = x * m.m[2] + z * m.m[10];
}

class Bodies : public CourtFixture {
protected:
    void AddCoachesAndCheerleaders(std::vector<SimEntity*>& to)
    {
        for (SimCoach* c : Coaches())
            to.push_back(&c->ent);
        for (SimCheerleader* c : Cheerleaders())
            to.push_back(&c->ent);
    }

    void AddClips() override
    {
        KAnimClip run = Standing(31, 30.0f, kKAnimLoops);
        for (int i = 0; i < 31; ++i)
            run.root[size_t(i)] = {0.0f, 95.0f, 10.0f * float(i), 0};
        Add(kRun, run);
        Add(kRamp, kanim_test::RampClip(11, 10.0f, 300));
        KAnimClip carry = Standing(11, 10.0f);
        carry.ballTrack.assign(11, KAnimBallKey{{1.0f, 0.0f, 0.0f, 0.0f}, 0.0f, 100.0f, 30.0f});
        Add(kCarry, carry);
        KAnimClip hold = Standing(11, 10.0f);
        hold.properties = kAnimPropertyHold;
        Add(kHold, hold);
        KAnimClip stride = Standing(11, 10.0f);
        for (int i = 0; i < 11; ++i)
            stride.rotations[size_t(i) * kPlayerJointCount + 1] = kanim_test::RotX(-2000 * (i + 1));
        Add(kStride, stride);
        KAnimClip bent = kanim_test::RampClip(11, 10.0f, 300);
        for (KAnimRootKey& k : bent.root)
            k.y = 95.0f;
        Add(kBentStanding, bent);
    }
};

TEST_F(Bodies, ARunLoopGivesTheBodyItsRootSpeedAlongItsFacing)
{
    PutAt(e, 0.0f, 95.0f, 0.0f, 16384);
    Play(e, kRun);
    for (int i = 0; i < 10; ++i)
        Frame();
    PhysBody* b = e->body;
    // 300 cm/s turned to +x by the table sine and cosine.
    EXPECT_NEAR(b->velocity[0], 300.0f, 0.5f);
    EXPECT_NEAR(b->velocity[1], 0.0f, 1e-3f);
    EXPECT_NEAR(b->velocity[2], 0.0f, 0.5f);
    EXPECT_NEAR(b->position[0], 300.0f * 10.0f * kDt, 1.0f);
    // The velocity is the displacement over exactly one frame.
    for (int k = 0; k < 3; ++k)
        EXPECT_FLOAT_EQ(b->velocity[k], (b->position[k] - b->previous.position[k]) * (1.0f / kDt));
    // Ten player steps fill the ring of eight and leave the index at 2.
    EXPECT_EQ(b->velocityHistoryCount, 8);
    EXPECT_EQ(b->velocityHistoryIndex, 2);
    EXPECT_FLOAT_EQ(b->velocityHistory[1][0], b->velocity[0]);
    EXPECT_NEAR(b->velocityHistory[2][0], 300.0f, 0.5f);
}

TEST_F(Bodies, AFrameOfNoTimeKeepsThePreviousVelocity)
{
    SimReferee* r = Referees()[0];
    for (float dt : {0.0f, -kDt, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(dt);
        for (SimEntity* who : {e, &r->ent}) {
            PhysBody* b = who->body;
            PutAt(who, 10.0f, 0.0f, 20.0f, 0);
            PhyVec_Set(b->velocity, 1.0f, 2.0f, 3.0f);
            Phy_SavePreviousTransforms();
            b->position[0] += 50.0f;
            g_SimFrameDt = dt;
            Phy_Update();
            EXPECT_EQ(b->velocity[0], 1.0f);
            EXPECT_EQ(b->velocity[1], 2.0f);
            EXPECT_EQ(b->velocity[2], 3.0f);
            for (int k = 0; k < 3; ++k)
                EXPECT_FALSE(std::isnan(b->position[k]));
            // The next frame with time measures again.
            Phy_SavePreviousTransforms();
            b->position[0] += 50.0f;
            g_SimFrameDt = kDt;
            Phy_Update();
            EXPECT_FLOAT_EQ(b->velocity[0], 50.0f * (1.0f / kDt));
        }
    }
}

TEST_F(Bodies, ThePreviousTransformsAreTakenBeforeAnySectionOfTheFrame)
{
    std::vector<SimEntity*> all;
    for (SimPlayer* q : Players())
        all.push_back(&q->ent);
    for (SimReferee* r : Referees())
        all.push_back(&r->ent);
    AddCoachesAndCheerleaders(all);
    for (SimBench* b : Bench())
        all.push_back(&b->ent);
    ASSERT_EQ(all.size(), size_t(kSimMaxEntities));
    for (size_t i = 0; i < all.size(); ++i) {
        PhysBody* b = all[i]->body;
        b->position[0] = float(i) * 7.0f;
        b->velocity[2] = float(i);
        b->facing = int32_t(i) * 100;
    }
    Phy_SavePreviousTransforms();
    for (size_t i = 0; i < all.size(); ++i) {
        const PhysBody* b = all[i]->body;
        EXPECT_EQ(b->previous.position[0], float(i) * 7.0f) << i;
        EXPECT_EQ(b->previous.velocity[2], float(i)) << i;
        EXPECT_EQ(b->previous.facing, int32_t(i) * 100) << i;
    }

    // In a whole simulation frame the running player's previous transform is
    // where he stood before the frame, and his velocity the frame's move.
    PutAt(e, 0.0f, 95.0f, 0.0f, 0);
    ASSERT_EQ(Mvs_StartMove(e, &kRunMove, nullptr), 1);
    Step();
    const float before[3] = {e->body->position[0], e->body->position[1], e->body->position[2]};
    Step();
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(e->body->previous.position[k], before[k]);
        EXPECT_FLOAT_EQ(e->body->velocity[k], (e->body->position[k] - before[k]) * (1.0f / g_SimFrameDt));
    }
    EXPECT_GT(e->body->velocity[2], 250.0f);
}

TEST_F(Bodies, TheSkeletonIsTheAnimationsPosePlacedOnTheBody)
{
    PlayerRecord tall{};
    tall.height = 84;
    p->record = &tall;
    const float t = 0.35f;
    PutAt(e, 100.0f, 95.0f, -200.0f, 12000);
    Play(e, kRamp, t);
    Phy_UpdatePlayerBodies();
    const float scale = 84.0f / 72.0f;
    for (int j = 0; j < kPlayerJointCount; ++j) {
        SCOPED_TRACE(j);
        float local[3];
        Anim_GetJointPosition(Anim_Ref(kRamp), j, local, t);
        for (float& v : local)
            v *= scale;
        Turn(local, 12000);
        EXPECT_NEAR(Joint(e, j)[0], 100.0f + local[0], 0.01f);
        EXPECT_NEAR(Joint(e, j)[1], 95.0f + local[1], 0.01f);
        EXPECT_NEAR(Joint(e, j)[2], -200.0f + local[2], 0.01f);
    }
    p->record = nullptr;
}

// A player posed again from the same rotations, body and model gets the same
// skeleton whatever was written into it meanwhile; any changed input builds
// it afresh.
TEST_F(Bodies, PosingAgainGivesTheSkeletonOfTheInputsAsTheyStand)
{
    PlayerRecord tall{};
    tall.height = 84;
    struct Case {
        const char* name;
        void (*change)(SimEntity* e, PlayerRecord* record);
    };
    const Case cases[] = {
        {"nothing changed", [](SimEntity*, PlayerRecord*) {}},
        {"skeleton written over", [](SimEntity* e, PlayerRecord*) { e->joints[7].m[13] = 999.0f; }},
        {"a joint turned", [](SimEntity* e, PlayerRecord*) { e->anim->pose.Get()[11].x += 1e-6f; }},
        {"body moved", [](SimEntity* e, PlayerRecord*) { e->body->position[0] += 0.5f; }},
        {"body turned", [](SimEntity* e, PlayerRecord*) { e->body->facing += 1; }},
        {"player taller", [](SimEntity*, PlayerRecord* r) { r->height = 85; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tall.height = 84;
        PutAt(e, 100.0f, 95.0f, -200.0f, 12000);
        Play(e, kRamp, 0.35f);
        Phy_PosePlayer(e, &tall);
        c.change(e, &tall);
        Phy_PosePlayer(e, &tall);

        ZkMatrix expected[kPlayerJointCount];
        ZkMath_QuatsToMatrices(expected[0].m, &e->anim->pose.Get()[0].w, kPlayerJointCount);
        ZkMatrix root;
        Phy_GetWorldMatrix(e->body, &root);
        Model_ScaleMatrixBySize(&tall, &root);
        Model_SetPlayerPose(&root, expected);
        for (int j = 0; j < kPlayerJointCount; ++j)
            ASSERT_EQ(0, std::memcmp(expected[j].m, e->joints[j].m, sizeof(ZkMatrix))) << "joint " << j;
    }
}

TEST_F(Bodies, EveryKindOfEntityStandsItsSkeletonOnItsBody)
{
    std::vector<SimEntity*> side;
    for (SimReferee* r : Referees())
        side.push_back(&r->ent);
    AddCoachesAndCheerleaders(side);
    SimBench* shown = TeamBench(g_HomeTeam)[0];
    shown->flags = kBenchFlagActive;
    side.push_back(&shown->ent);
    for (size_t i = 0; i < side.size(); ++i) {
        PutAt(side[i], 700.0f, 0.0f, float(i) * 50.0f, 0);
        Play(side[i], kHold, 0.2f);
    }
    Phy_SavePreviousTransforms();
    Phy_Update();
    for (size_t i = 0; i < side.size(); ++i) {
        SCOPED_TRACE(i);
        const SimEntity* who = side[i];
        // The root height is the animation's, at the entity's scale.
        EXPECT_NEAR(who->body->position[1], 95.0f * who->scale, 1e-3f);
        EXPECT_NEAR(Joint(who, 0)[0], 700.0f, 1e-3f);
        EXPECT_NEAR(Joint(who, 0)[2], float(i) * 50.0f, 1e-3f);
        // The head stands well above the root.
        EXPECT_GT(Joint(who, kJointHead)[1] - Joint(who, 0)[1], 40.0f);
        EXPECT_NEAR(who->body->velocity[1], 95.0f * who->scale / kDt, 1.0f);
    }

    // A bench player the bench does not show, or one substituted, keeps his
    // body as it was.
    for (int32_t flags : {0, kBenchFlagActive | kBenchFlagSubbed}) {
        SimBench* hidden = TeamBench(g_HomeTeam)[1];
        hidden->flags = flags;
        PutAt(&hidden->ent, -700.0f, 0.0f, 0.0f, 0);
        Play(&hidden->ent, kHold, 0.2f);
        hidden->ent.joints[0].m[12] = 12345.0f;
        Phy_SavePreviousTransforms();
        Phy_Update();
        EXPECT_EQ(hidden->ent.body->position[1], 0.0f);
        EXPECT_EQ(hidden->ent.joints[0].m[12], 12345.0f);
    }
}

// Ticks no frame shows (fast-forward) leave the coaches and cheerleaders, whom
// only the drawing looks at, unposed: their animations advance and their
// bodies step, but neither the animations' joints nor the skeletons are built.
// The next drawn frame builds both from where the last tick left them, as
// shown ticks would have (with no blend started meanwhile).
TEST_F(Bodies, FiguresOnlyTheDrawingReadsArePosedWhenAFrameIsNextDrawn)
{
    std::vector<SimEntity*> side;
    AddCoachesAndCheerleaders(side);
    ASSERT_FALSE(side.empty());
    SimEntity* referee = &Referees()[0]->ent;
    auto start = [&] {
        for (size_t i = 0; i < side.size(); ++i) {
            PutAt(side[i], 700.0f, 0.0f, float(i) * 50.0f, int32_t(i) * 3000);
            Play(side[i], kBentStanding, 0.05f * float(i));
            side[i]->joints[0].m[12] = 12345.0f;
        }
        PutAt(referee, -300.0f, 0.0f, 0.0f, 0);
        Play(referee, kBentStanding, 0.35f);
        referee->joints[0].m[12] = 12345.0f;
    };
    auto ticks = [](int count, int32_t unseen) {
        g_SimTicksUnseen = unseen;
        for (int i = 0; i < count; ++i)
            Frame();
        g_SimTicksUnseen = 0;
    };
    auto skeletons = [&] {
        std::vector<ZkMatrix> all;
        for (const SimEntity* who : side)
            all.insert(all.end(), who->joints, who->joints + kPlayerJointCount);
        return all;
    };

    start();
    std::vector<AnimQuat> before;
    for (const SimEntity* who : side)
        before.insert(before.end(), who->anim->poseJoints, who->anim->poseJoints + kPlayerJointCount);
    ticks(7, 1); // across several key frames
    for (size_t i = 0; i < side.size(); ++i) {
        const SimEntity* who = side[i];
        EXPECT_EQ(who->joints[0].m[12], 12345.0f);
        EXPECT_EQ(0, std::memcmp(who->anim->poseJoints, &before[i * kPlayerJointCount],
                                 sizeof who->anim->poseJoints));
        EXPECT_NEAR(who->body->position[1], 95.0f * who->scale, 1e-3f); // the body step still ran
    }
    // The referee's joints are built when the game reads them.
    EXPECT_EQ(referee->joints[0].m[12], 12345.0f);
    Phy_BuildJointsRead(referee, 1u);
    EXPECT_NEAR(referee->joints[0].m[12], -300.0f, 1e-3f);
    ASSERT_TRUE(Phy_PoseSideFigures());
    EXPECT_FALSE(Phy_PoseSideFigures());
    const std::vector<ZkMatrix> caughtUp = skeletons();

    start();
    ticks(7, 0);
    EXPECT_FALSE(Phy_PoseSideFigures());
    const std::vector<ZkMatrix> shown = skeletons();
    for (size_t i = 0; i < caughtUp.size(); ++i)
        ASSERT_EQ(0, std::memcmp(caughtUp[i].m, shown[i].m, sizeof(ZkMatrix)))
            << "figure " << i / kPlayerJointCount << " joint " << i % kPlayerJointCount;
}

// Unseen, a referee's skeleton is built only as far as it is read: each joint
// asked for (and those it hangs from) gets the bits of the whole pose of that
// tick, the others stay as they were; what the look-at writes into the head
// stays; a ball far from him touches none of his spheres without their being
// posed, a ball on him the joints the whole pose's spheres give.
TEST_F(Bodies, AnUnseenRefereeIsBuiltAsFarAsHisJointsAreReadAsTheWholePoseBuildsThem)
{
    SimEntity* ref = &Referees()[0]->ent;
    constexpr float kMarker = 12345.0f;
    auto posed = [&](int32_t unseen) {
        PutAt(ref, -300.0f, 0.0f, 150.0f, 9000);
        Play(ref, kBentStanding, 0.35f);
        for (int j = 0; j < kPlayerJointCount; ++j)
            ref->joints[j].m[12] = kMarker;
        g_SimTicksUnseen = unseen;
        Phy_SavePreviousTransforms();
        Anim_Update();
        Phy_UpdateRefereeBodies();
        g_SimTicksUnseen = 0;
    };
    posed(0);
    std::vector<ZkMatrix> whole(ref->joints, ref->joints + kPlayerJointCount);
    const ColShapeSet* set = ref->collision->shapeSet.Get();
    ASSERT_NE(set, nullptr);
    const JointSphere* s = set->spheres.Get();
    const float onHim[4] = {s[11].x, s[11].y, s[11].z, 12.0f};   // at his chest
    ref->collision->ballContactEnabled = 1;
    const uint32_t touched = Col_GetBallContactJoints(ref->collision, onHim);
    ASSERT_NE(touched, 0u);

    auto hangsFrom = [](uint32_t mask) {
        for (int j = kPlayerJointCount - 1; j > 0; --j)
            if (mask & (1u << j))
                mask |= 1u << g_PlayerSkeletonParents[j];
        return mask;
    };
    struct Case {
        const char* name;
        uint32_t mask;
    };
    const Case cases[] = {
        {"nothing", 0u},
        {"head", 1u << kJointHead},
        {"a pivot toe", 1u << 8},
        {"both hands' ends", (1u << 21) | (1u << 28)},
        {"everything", kPhyAllJoints},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        posed(1);
        for (int j = 0; j < kPlayerJointCount; ++j)
            ASSERT_EQ(ref->joints[j].m[12], kMarker) << "joint " << j << " built unasked";
        Phy_BuildJointsRead(ref, c.mask);
        const uint32_t built = hangsFrom(c.mask);
        for (int j = 0; j < kPlayerJointCount; ++j) {
            if (built & (1u << j))
                ASSERT_EQ(0, std::memcmp(ref->joints[j].m, whole[size_t(j)].m, sizeof(ZkMatrix))) << "joint " << j;
            else
                ASSERT_EQ(ref->joints[j].m[12], kMarker) << "joint " << j;
        }
    }

    // The head as the look-at writes it is kept by what is built after.
    posed(1);
    Phy_BuildJointsRead(ref, 1u << kJointHead);
    ref->joints[kJointHead].m[12] = 777.0f;
    Phy_BuildJointsRead(ref, kPhyAllJoints);
    EXPECT_EQ(ref->joints[kJointHead].m[12], 777.0f);
    for (int j = 0; j < kPlayerJointCount; ++j) {
        if (j != kJointHead) {
            ASSERT_EQ(0, std::memcmp(ref->joints[j].m, whole[size_t(j)].m, sizeof(ZkMatrix))) << "joint " << j;
        }
    }

    // The spheres: far, nothing is posed; on him, the whole pose's answer.
    posed(1);
    const float far[4] = {onHim[0] + 600.0f, onHim[1], onHim[2], 12.0f};
    EXPECT_EQ(Col_GetBallContactJoints(ref->collision, far), 0u);
    EXPECT_EQ(ref->joints[0].m[12], kMarker);
    EXPECT_EQ(Col_GetBallContactJoints(ref->collision, onHim), touched);
    EXPECT_EQ(0, std::memcmp(ref->joints[0].m, whole[0].m, sizeof(ZkMatrix)));

    // A shown tick poses him whole and leaves nothing to build later.
    posed(1);
    posed(0);
    ref->joints[5].m[12] = kMarker;
    Phy_BuildJointsRead(ref, kPhyAllJoints);
    EXPECT_EQ(ref->joints[5].m[12], kMarker);
}

TEST_F(Bodies, AFacingRequestTurnsThePlayerAtItsRate)
{
    PutAt(e, 0.0f, 95.0f, 0.0f, 0);
    const float behind[3] = {0.0f, 100.0f, -500.0f};
    Phy_PlaceBall(g_SimBall->physics, behind);
    e->control->inputFlags = kPhyFaceToward | kPhyFaceTargetBall;
    // Half a turn: 157286 / 60 units a frame, truncated, until it is done.
    Phy_UpdatePlayerBodies();
    EXPECT_EQ(Anim_GetFacing(e), (65536 - 2621) & 0xFFFF);
    EXPECT_EQ(e->body->facing, (65536 - 2621) & 0xFFFF);
    for (int i = 0; i < 11; ++i)
        Phy_UpdatePlayerBodies();
    EXPECT_EQ(Anim_GetFacing(e), 65536 - 12 * 2621);
    Phy_UpdatePlayerBodies();
    EXPECT_EQ(Anim_GetFacing(e), 32768);
    Phy_UpdatePlayerBodies();
    EXPECT_EQ(Anim_GetFacing(e), 32768);

    // The ball held: its holder is the target.
    SimPlayer* holder = Team(g_HomeTeam)[1];
    PutAt(&holder->ent, 300.0f, 95.0f, 0.0f, 0);
    GiveBall(holder);
    Phy_UpdatePlayerBodies();
    EXPECT_EQ(Anim_GetFacing(e), 32768 - 2621);
}

TEST_F(Bodies, AFacingRequestIsServedOnlyWhenOneIsAskedAndTheMoveAllowsIt)
{
    const float ahead[3] = {500.0f, 100.0f, 0.0f};
    Phy_PlaceBall(g_SimBall->physics, ahead);
    struct Case {
        uint32_t input;
        uint64_t flags;
        bool turns;
    };
    const Case cases[] = {
        {kPhyFaceToward | kPhyFaceTargetBall, 0, true},
        {kPhyFaceToward | kPhyFaceAway | kPhyFaceTargetBall, 0, false},
        {kPhyFaceTargetBall, 0, false},
        {kPhyFaceToward, 0, false},
        {kPhyFaceToward | kPhyFaceTargetBall, 1ull << 16, true},
        {kPhyFaceToward | kPhyFaceTargetBall, 1ull << 2, false},
        {kPhyFaceToward | kPhyFaceTargetBall, 1ull << 3, false},
        {kPhyFaceToward | kPhyFaceTargetBall, 1ull << 4, false},
        {kPhyFaceToward | kPhyFaceTargetBall, 1ull << 14, false},
        {kPhyFaceToward | kPhyFaceTargetBall, 1ull << 30, false},
        {kPhyFaceToward | kPhyFaceTargetBall, 1ull << 31, false},
        {kPhyFaceToward | kPhyFaceTargetBall, 1ull << 33, false},
        {kPhyFaceToward | kPhyFaceTargetBall, 1ull << 35, false},
        // The matchup is asked of defenders only; an attacker gets no turn.
        {kPhyFaceToward | kPhyFaceTargetMatchup, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        SCOPED_TRACE(c.flags);
        PutAt(e, 0.0f, 95.0f, 0.0f, 0);
        e->control->inputFlags = c.input;
        e->move->stateFlags = c.flags;
        Phy_UpdatePlayerBodies();
        EXPECT_EQ(Anim_GetFacing(e), c.turns ? 2621 : 0);
    }
    e->move->stateFlags = 0;
}

TEST_F(Bodies, FacingTheBasketOrBackingToTheBaseline)
{
    const float d = float(Phy_GetTeamDirection(&g_HomeTeam));
    // Beside the basket, facing toward it turns to the basket itself.
    PutAt(e, -300.0f, 95.0f, d * 1272.54f, 16384);
    e->control->inputFlags = kPhyFaceToward | kPhyFaceTargetBasket;
    Phy_UpdatePlayerBodies();
    EXPECT_EQ(Anim_GetFacing(e), 16384);
    // Facing away from the baseline (the court's end beyond the basket) he
    // looks up the court; in a protected stance he stands side-on to it.
    PutAt(e, 0.0f, 95.0f, d * 1000.0f, 0);
    const int32_t upCourt = d > 0.0f ? 32768 : 0;
    e->control->inputFlags = kPhyFaceAway | kPhyFaceTargetBasket;
    Anim_SetFacing(e, upCourt);
    Phy_UpdatePlayerBodies();
    EXPECT_EQ(Anim_GetFacing(e), upCourt);
    e->move->stateFlags = 1ull << 16;
    Phy_UpdatePlayerBodies();
    EXPECT_EQ(Anim_GetFacing(e), (upCourt + 2621) & 0xFFFF);
    e->move->stateFlags = 0;
}

TEST_F(Bodies, ARefereeTurnsToTheBallAtOnce)
{
    SimReferee* r = Referees()[0];
    SimEntity* ref = &r->ent;
    PutAt(ref, 0.0f, 0.0f, 0.0f, 0);
    // Held or not, the referee looks at the ball itself.
    GiveBall(Team(g_HomeTeam)[0]);
    const float at[3] = {-400.0f, 100.0f, -400.0f};
    Phy_PlaceBall(g_SimBall->physics, at);
    ref->control->inputFlags = kPhyFaceToward | kPhyFaceTargetBall;
    Phy_UpdateRefereeBodies();
    EXPECT_EQ(Anim_GetFacing(ref), ZkMath_ATan2Angle(-400.0f, -400.0f) & 0xFFFF);
    // Facing away is not a referee's request.
    Anim_SetFacing(ref, 0);
    ref->control->inputFlags = kPhyFaceAway | kPhyFaceTargetBall;
    Phy_UpdateRefereeBodies();
    EXPECT_EQ(Anim_GetFacing(ref), 0);
    // The attacked baseline's centre.
    ref->control->inputFlags = kPhyFaceToward | kPhyFaceTargetBasket;
    PutAt(ref, 500.0f, 0.0f, 0.0f, 0);
    Phy_UpdateRefereeBodies();
    const float d = float(Phy_GetTeamDirection(&g_HomeTeam));
    // The bearing is taken from whole centimetres.
    EXPECT_EQ(Anim_GetFacing(ref), ZkMath_ATan2Angle(-500.0f, d * 1432.0f) & 0xFFFF);
}

TEST_F(Bodies, APivotingPlayerIsPinnedToHisPivotFoot)
{
    struct Case {
        uint64_t flags;
        int joint;
    };
    const Case cases[] = {
        {1ull << 8, 4},
        {1ull << 25, 4},
        {(1ull << 8) | (1ull << 26), 4},
        {1ull << 9, 8},
        {1ull << 26, 8},
        {(1ull << 9) | (1ull << 25), 8},
        {(1ull << 8) | (1ull << 9), 4},
        {0, -1},
        // Committed to a shot, the body keeps the place the animation gave it.
        {(1ull << 8) | (1ull << 14), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        PutAt(e, 50.0f, 95.0f, 60.0f, 3000);
        Play(e, kRamp, 0.4f);
        e->move->stateFlags = c.flags;
        PhyVec_Set(e->move->pivotPoint, 80.0f, 1.0f, 20.0f);
        Phy_PosePlayer(e, p->record);
        float before[3];
        if (c.joint >= 0)
            PhyVec_Copy(before, Joint(e, c.joint));
        Phy_UpdatePlayerBodies();
        if (c.joint < 0) {
            EXPECT_EQ(e->body->position[0], 50.0f);
            EXPECT_EQ(e->body->position[2], 60.0f);
            continue;
        }
        EXPECT_NEAR(e->body->position[0], 50.0f + 80.0f - before[0], 1e-3f);
        EXPECT_NEAR(e->body->position[1], 95.0f + 1.0f - before[1], 1e-3f);
        EXPECT_NEAR(e->body->position[2], 60.0f + 20.0f - before[2], 1e-3f);
        // The pose of the frame is not rebuilt.
        EXPECT_EQ(Joint(e, c.joint)[0], before[0]);
    }
    e->move->stateFlags = 0;
}

TEST_F(Bodies, TheStrideIsTheFeetApartAlongTheDirectionOfTravel)
{
    // Standing still the stride is measured along the facing: the swung
    // thigh puts the left foot ahead, the right one behind it.
    PutAt(e, 0.0f, 95.0f, 0.0f, 16384);
    Play(e, kStride, 0.0f, 0.0f);
    Phy_UpdatePlayerBodies();
    float left[3], right[3];
    Anim_GetJointPosition(Anim_Ref(kStride), kJointLeftFoot, left, 0.0f);
    Anim_GetJointPosition(Anim_Ref(kStride), kJointRightFoot, right, 0.0f);
    const float still = right[2] - left[2];
    ASSERT_LT(still, -5.0f);
    EXPECT_NEAR(e->body->stridePhase[0], still, 0.05f);
    EXPECT_NEAR(Phy_GetStride(e), still, 0.05f);
    // A frame later the thigh has swung further: the change is kept.
    Play(e, kStride, 0.5f, 0.0f);
    Phy_UpdatePlayerBodies();
    Anim_GetJointPosition(Anim_Ref(kStride), kJointLeftFoot, left, 0.5f);
    Anim_GetJointPosition(Anim_Ref(kStride), kJointRightFoot, right, 0.5f);
    const float later = right[2] - left[2];
    EXPECT_NEAR(e->body->stridePhase[0], later, 0.05f);
    EXPECT_NEAR(e->body->stridePhase[1], later - still, 0.05f);

    // Running, the direction is the root's travel: the run animation carries
    // the body along its heading whatever the facing says.
    Play(e, kRun, 0.0f, 1.0f);
    e->anim->heading = 0;
    e->anim->headingSin = ZkMath_Sin(0);
    e->anim->headingCos = ZkMath_Cos(0);
    Phy_UpdatePlayerBodies();
    const float dz = Joint(e, kJointRightFoot)[2] - Joint(e, kJointLeftFoot)[2];
    EXPECT_NEAR(Phy_GetStride(e), dz, 1e-3f);
}

TEST_F(Bodies, TheBodyFollowsTheAnimationUnlessItCarriesTheBall)
{
    PhysBody* b = e->body;
    Play(e, kRamp);
    Phy_UpdatePlayerBodies();
    EXPECT_EQ(b->recordedAnim, kRamp);
    EXPECT_EQ(b->committedAnim, kRamp);
    Play(e, kCarry);
    Phy_UpdatePlayerBodies();
    EXPECT_EQ(b->recordedAnim, 0);
    EXPECT_EQ(b->committedAnim, 0);
    // While the hold bit is set the committed animation stays.
    Play(e, kRamp);
    Phy_UpdatePlayerBodies();
    Play(e, kHold);
    ASSERT_TRUE(e->anim->properties & kAnimPropertyHold);
    Phy_UpdatePlayerBodies();
    EXPECT_EQ(b->recordedAnim, kHold);
    EXPECT_EQ(b->committedAnim, kRamp);
    // The animation events set and clear the recorded animation.
    Play(e, kCarry);
    g_AnimEventCallbacks.setBodyCollisionAnim(e, 0);
    EXPECT_EQ(b->recordedAnim, kCarry);
    g_AnimEventCallbacks.setBodyCollisionAnim(e, 1);
    EXPECT_EQ(b->recordedAnim, 0);
}

TEST_F(Bodies, EveryEntityHasItsOwnBodyAtTheNeutralMotion)
{
    std::vector<const PhysBody*> seen;
    auto check = [&](SimEntity* who) {
        ASSERT_NE(who->body, nullptr);
        for (const PhysBody* other : seen)
            EXPECT_NE(other, who->body);
        seen.push_back(who->body);
        EXPECT_EQ(who->body->entity, who);
        EXPECT_EQ(who->body->recordedAnim, 0);
        EXPECT_EQ(who->body->motion.yawScale, 1.0f);
        EXPECT_EQ(who->body->motion.heightScale, 1.0f);
        EXPECT_EQ(who->body->motion.bumpPeak, 0.0f);
        EXPECT_EQ(who->body->motion.clock, 0.0f);
    };
    Phy_Init();
    for (SimPlayer* q : Players())
        check(&q->ent);
    for (SimBench* b : Bench())
        check(&b->ent);
    for (SimReferee* r : Referees())
        check(&r->ent);
    for (SimCoach* c : Coaches())
        check(&c->ent);
    for (SimCheerleader* c : Cheerleaders())
        check(&c->ent);
    EXPECT_EQ(seen.size(), size_t(kPhyBodyCount));
    // A neutral motion moves the body by the root motion and nothing more.
    e->body->motion.xScale = 3.0f;
    Phy_ResetLimits(e->body);
    EXPECT_EQ(e->body->motion.xScale, 1.0f);
}

} // namespace
