// The collision frame: which pairs are found and handed to a handler, that
// players in a crowd end up apart with their skeletons and the held ball
// carried along, who may touch a loose ball, the referee's catch, the walls
// and when the step is off.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/physics/Ball.h"
#include "Game/physics/Collision.h"
#include "Game/sim/EndGame.h"
#include "Game/sim/SimDriver.h"
#include "physics/collision_fixture.h"

namespace {

class ColFrame : public CollisionFixture {
protected:
    void SetUp() override
    {
        CollisionFixture::SetUp();
        a = &Team(g_HomeTeam)[0]->ent;
        b = &Team(g_AwayTeam)[0]->ent;
        // Far from the others, who stand 400 cm apart in the other half.
        Stand(a, 0.0f, 900.0f, 0);
        Stand(b, 0.0f, 1200.0f, 0);
    }

    static void Clear() { ColCallLog().clear(); }

    int Bumps(const SimEntity* x, const SimEntity* y) const
    {
        int n = 0;
        for (const ColCallRecord& r : ColCallLog())
            n += r.what == "bump" && ((r.first == x && r.second == y) || (r.first == y && r.second == x));
        return n;
    }

    SimEntity* a = nullptr;
    SimEntity* b = nullptr;
};

TEST_F(ColFrame, PlayersMoreThan300cmApartAreNeverPaired)
{
    // Two shooters: their pair is decided on the cylinders alone.
    for (SimEntity* who : {a, b})
        SetAnimFlags(who, 1u << 12);
    for (const auto& [gap, bumps] : {std::pair{299.0f, 1}, {301.0f, 0}}) {
        SCOPED_TRACE(gap);
        Stand(b, gap, 900.0f, 0);
        for (SimEntity* who : {a, b}) {
            SetAnimFlags(who, 1u << 12);
            who->ai->bodyRadius = 200.0f;
        }
        Clear();
        Col_Update();
        EXPECT_EQ(Bumps(a, b), bumps);
        EXPECT_EQ(Count("bump"), bumps);
    }
}

TEST_F(ColFrame, ThePairsKindsDecideWhetherTheirSpheresMustTouch)
{
    struct Case {
        const char* name;
        uint32_t animA, animB;
        bool aHolds;
        uint64_t moveB;
        float gap;
        int bumps;
    };
    const Case cases[] = {
        // 150 cm apart: the cylinders (100 cm) overlap, nothing else does.
        {"two shooters", 1u << 12, 1u << 12, false, 0, 150.0f, 1},
        {"two jumpers", 1u << 19, 1u << 19, false, 0, 150.0f, 1},
        {"a holder and a post player", 0, 0, true, 1ull << 16, 150.0f, 1},
        {"two off-ball players", 0, 0, false, 0, 150.0f, 0},
        {"a jumper and a shooter", 1u << 19, 1u << 12, false, 0, 150.0f, 0},
        {"a mover and an off-ball player", 1u << 4, 0, false, 0, 150.0f, 0},
        // 45 cm apart their hands touch: a joint contact.
        {"two off-ball players hand to hand", 0, 0, false, 0, 45.0f, 1},
        {"two off-ball players out of reach", 0, 0, false, 0, 60.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateLoose);
        Stand(a, 0.0f, 900.0f, 0);
        Stand(b, 0.0f, 900.0f + c.gap, 0);
        SetAnimFlags(a, c.animA);
        SetAnimFlags(b, c.animB);
        b->move->stateFlags = c.moveB;
        if (c.aHolds)
            Sim_AttachBall(g_SimBall, PlayerOf(a));
        for (SimEntity* who : {a, b})
            who->ai->bodyRadius = c.gap > 100.0f ? 100.0f : 51.816f;
        Clear();
        Col_Update();
        EXPECT_EQ(Bumps(a, b), c.bumps);
        b->move->stateFlags = 0;
    }
}

TEST_F(ColFrame, APostContactForcesThePairWhileItLasts)
{
    Stand(b, 0.0f, 1050.0f, 0);
    Sim_AttachBall(g_SimBall, PlayerOf(a));
    Clear();
    Col_Update();
    EXPECT_EQ(Bumps(a, b), 0);
    a->collision->contactTime = g_SimTime + 0.5f;
    Clear();
    Col_Update();
    EXPECT_EQ(Bumps(a, b), 0);
    b->collision->contactTime = g_SimTime + 0.5f;
    Clear();
    Col_Update();
    EXPECT_EQ(Bumps(a, b), 1);
    // Without the ball between them it is no contact of theirs.
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    Clear();
    Col_Update();
    EXPECT_EQ(Bumps(a, b), 0);
}

TEST_F(ColFrame, ACrowdOfTenEndsUpApartWithTheirSkeletons)
{
    // Ten players within a metre of each other, facing every way.
    for (size_t i = 0; i < all.size(); ++i) {
        const int32_t h = int32_t(i) * 6553;
        Stand(&all[i]->ent, 40.0f * ZkMath_Sin(h * 3), 40.0f * ZkMath_Cos(h * 3), h);
    }
    // A second and a half: the footprints grow to the pose's (arms out) meanwhile.
    for (int frame = 0; frame < 90; ++frame) {
        Frame();
        Col_Update();
        for (SimPlayer* q : all) {
            const float* at = q->ent.body->position;
            // The skeleton went wherever the body was pushed.
            EXPECT_NEAR(Joint(&q->ent, 0)[0], at[0], 1e-3f);
            EXPECT_NEAR(Joint(&q->ent, 0)[2], at[2], 1e-3f);
        }
    }
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t k = i + 1; k < all.size(); ++k) {
            float x, z;
            Col_SeparateReachShapes(&x, &z, nullptr, nullptr, nullptr, nullptr, &all[i]->ent, &all[k]->ent);
            EXPECT_LT(std::sqrt(x * x + z * z), 0.5f) << i << ", " << k;
        }
}

TEST_F(ColFrame, APlayerPushedTwiceHasHisSpheresCarriedByBothPushes)
{
    // The holder is resolved first, against one player ahead and one behind.
    SimEntity* c = &Team(g_AwayTeam)[1]->ent;
    Stand(a, 0.0f, 900.0f, 0);
    Stand(b, 10.0f, 920.0f, 0);
    Stand(c, -10.0f, 880.0f, 0);
    Sim_AttachBall(g_SimBall, PlayerOf(a));
    const ColBody* body = a->collision;
    std::vector<float> offsets;
    for (uint32_t i = 0; i < body->shapeSet->count; ++i) {
        offsets.push_back(body->shapeSet->spheres[i].x - a->body->position[0]);
        offsets.push_back(body->shapeSet->spheres[i].z - a->body->position[2]);
    }
    const JointSphereBounds before = body->bounds;
    Col_Update();
    const float dx = a->body->position[0];
    const float dz = a->body->position[2] - 900.0f;
    ASSERT_GT(std::fabs(dx) + std::fabs(dz), 1.0f);
    for (uint32_t i = 0; i < body->shapeSet->count; ++i) {
        EXPECT_NEAR(body->shapeSet->spheres[i].x - a->body->position[0], offsets[2 * i], 1e-3f) << i;
        EXPECT_NEAR(body->shapeSet->spheres[i].z - a->body->position[2], offsets[2 * i + 1], 1e-3f) << i;
    }
    EXPECT_NEAR(body->bounds.minX, before.minX + dx, 1e-3f);
    EXPECT_NEAR(body->bounds.maxZ, before.maxZ + dz, 1e-3f);
}

TEST_F(ColFrame, TheHeldBallFollowsItsHoldersPush)
{
    Stand(b, 0.0f, 915.0f, 0);
    Sim_AttachBall(g_SimBall, PlayerOf(a));
    Phy_UpdateBall(1);
    // The ball sits in the holder's hands: it keeps its place relative to him.
    const float offsetX = g_SimBall->physics->position[0] - a->body->position[0];
    const float offsetZ = g_SimBall->physics->position[2] - a->body->position[2];
    Col_Update();
    ASSERT_NE(a->body->position[2], 900.0f);
    EXPECT_NEAR(g_SimBall->physics->position[0] - a->body->position[0], offsetX, 1e-3f);
    EXPECT_NEAR(g_SimBall->physics->position[2] - a->body->position[2], offsetZ, 1e-3f);
}

TEST_F(ColFrame, ThePasserCannotTouchHisBallForASecond)
{
    const float chest[3] = {0.7f, 133.5f, 920.0f};
    Phy_PlaceBall(g_SimBall->physics, chest);
    Sim_SetBallState(g_SimBall, kBallStateLoose);
    g_SimBall->lastHolder = a;
    g_SimBall->releaseTime = g_SimTime - 0.5f;
    Clear();
    Col_Update();
    EXPECT_EQ(Count("touched") + Count("deflected"), 0);
    // A second on, his list (the deflection pushed last frame) has it.
    g_SimBall->releaseTime = g_SimTime - 1.01f;
    Clear();
    Col_Update();
    EXPECT_EQ(Count("deflected"), 1);
    EXPECT_EQ(Find("deflected")->first, a);
    EXPECT_EQ(Count("touched"), 0);
    // With nothing on his list the touch is only reported.
    a->collision->looseBall.count = 0;
    Clear();
    Col_Update();
    ASSERT_EQ(Count("touched"), 1);
    EXPECT_EQ(Find("touched")->first, a);
    EXPECT_EQ(uint32_t(Find("touched")->value), 1u << 11);
    // While his ball contact is off he reaches it only through list 1.
    a->collision->ballContactEnabled = 0;
    Clear();
    Col_Update();
    EXPECT_EQ(Count("touched"), 1);
    EXPECT_EQ(Count("deflected"), 0);
}

// The grace after a release: the passer does not touch the ball while no
// more than a second has passed, the very second included, and touches it
// after; any other player touches it at once.
TEST_F(ColFrame, OnlyThePasserIsKeptOffTheBallAndOnlyForTheFirstSecond)
{
    const float chest[3] = {0.7f, 133.5f, 920.0f};
    g_SimTime = 100.0f;
    struct Case {
        bool passer;      // the ball's last holder is a, else b (far off)
        float since;      // s since the release
        bool touches;
    } const cases[] = {{true, 0.0f, false},  {true, 0.5f, false}, {true, 0.95f, false}, {true, 1.0f, false},
                       {true, 1.05f, true},  {true, 3.0f, true},  {false, 0.0f, true},  {false, 0.5f, true},
                       {false, 0.95f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.passer ? "passer " : "other ") << c.since);
        Phy_PlaceBall(g_SimBall->physics, chest);
        Sim_SetBallState(g_SimBall, kBallStateLoose);
        g_SimBall->lastHolder = c.passer ? a : b;
        g_SimBall->releaseTime = g_SimTime - c.since;
        Clear();
        Col_Update();
        int byA = 0;
        for (const ColCallRecord& r : ColCallLog())
            byA += (r.what == "touched" || r.what == "deflected") && r.first == a;
        EXPECT_EQ(byA, c.touches ? 1 : 0);
    }
}

TEST_F(ColFrame, ARefereeTakesARestingBallWithinThreeFeetOnlyWhenHeMay)
{
    SimEntity* r = &Referees()[0]->ent;
    Stand(r, 300.0f, 900.0f, 0);
    struct Case {
        float dz;
        int32_t state;
        uint32_t flags;
        int catches;
    };
    const Case cases[] = {
        {80.0f, kBallStateFree, 1, 1},    {80.0f, kBallStateLoose, 1, 1}, {80.0f, kBallStateDead, 1, 1},
        {80.0f, kBallStateRolling, 1, 1}, {80.0f, kBallStateShot, 1, 0},  {80.0f, kBallStateFree, 0, 0},
        {92.0f, kBallStateFree, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dz);
        SCOPED_TRACE(c.state);
        const float at[3] = {300.0f, 12.065f, 900.0f + c.dz};
        Phy_PlaceBall(g_SimBall->physics, at);
        g_SimBall->state = c.state;
        g_SimBall->lastHolder = nullptr;
        r->ai->flags = c.flags;
        Clear();
        Col_Update();
        EXPECT_EQ(Count("referee"), c.catches);
        EXPECT_EQ(r->collision->looseBall.count, 0);
    }
    // Not the ball he just gave away.
    g_SimBall->state = kBallStateFree;
    g_SimBall->lastHolder = r;
    r->ai->flags = 1;
    Clear();
    Col_Update();
    EXPECT_EQ(Count("referee"), 0);
}

TEST_F(ColFrame, APlayerTheRefereesKeepInsideDoesNotStepFurtherOut)
{
    // 762 - 2.8 ft at scale 1: 676.656.
    struct Case {
        uint32_t flags;
        float from, to, x;
    };
    const Case cases[] = {
        {kColFlagBoundary, 690.0f, 700.0f, 690.0f},
        {kColFlagBoundary, 700.0f, 690.0f, 690.0f},   // stepping back in
        {kColFlagBoundary, 650.0f, 670.0f, 670.0f},   // still inside the limit
        {0, 690.0f, 700.0f, 700.0f},
        {kColFlagBoundary, -690.0f, -700.0f, -690.0f},
        // Past the arena's walls nobody goes.
        {0, 880.0f, 900.0f, 859.536f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        Stand(a, c.from, 900.0f, 0);
        a->body->position[0] = c.to;
        a->collision->flags = c.flags;
        Col_Update();
        EXPECT_FLOAT_EQ(a->body->position[0], c.x);
        EXPECT_EQ(a->collision->previousFlags, c.flags);
        EXPECT_EQ(a->collision->flags & kColFlagBoundary, 0u);
    }
    // During the end-of-game sequence the walls do not hold.
    g_EndGameSeqState = kEndGameRunning;
    Stand(a, 880.0f, 900.0f, 0);
    a->body->position[0] = 900.0f;
    Col_Update();
    EXPECT_EQ(a->body->position[0], 900.0f);
    g_EndGameSeqState = kEndGameIdle;
}

TEST_F(ColFrame, TheStepIsOffInTheIntroductionsAndWhileScenesOrReplaysRun)
{
    SimEntity* shooter = &Team(g_HomeTeam)[2]->ent;
    struct Case {
        int32_t state;
        SimUpdateMode mode;
        bool lastHolderShoots;
        int active;
    };
    const Case cases[] = {
        {kGameStateLive, kSimModeNormal, false, 1},          {kGameStateLive, kSimModeNoStep, false, 0},
        {kGameStateIntroductions, kSimModeNormal, true, 0},  {kGameStateJumpBall, kSimModeNormal, false, 0},
        {kGameStateJumpBall, kSimModeNormal, true, 1},       {kGameStateFreeThrows, kSimModeNormal, true, 1},
        {kGameStateTimeout, kSimModeNormal, false, 0},       {kGameStateInbound, kSimModeNormal, false, 0},
        {kGameStateWhistle, kSimModeNormal, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        SCOPED_TRACE(c.mode);
        g_SimGameState = c.state;
        g_SimUpdateMode = c.mode;
        g_SimBall->lastHolder = shooter;
        SetAnimFlags(shooter, c.lastHolderShoots ? 1u << 13 : 0u);
        EXPECT_EQ(Col_IsCollisionActive(), c.active);
    }
    // An inbounder holding the ball outside the court: the usual rule.
    g_SimGameState = kGameStateInbound;
    g_SimUpdateMode = kSimModeNormal;
    SetAnimFlags(shooter, 0);
    Stand(a, 800.0f, 0.0f, 0);
    Sim_AttachBall(g_SimBall, PlayerOf(a));
    const float outside[3] = {800.0f, 100.0f, 0.0f};
    Phy_PlaceBall(g_SimBall->physics, outside);
    EXPECT_EQ(Col_IsCollisionActive(), 1);
    Sim_DetachBall(g_SimBall, kBallStateLoose);

    // Inactive, overlapping players are left as they stand.
    g_SimGameState = kGameStateIntroductions;
    Stand(a, 0.0f, 900.0f, 0);
    Stand(b, 0.0f, 910.0f, 0);
    Clear();
    Col_Update();
    EXPECT_EQ(Count("bump"), 0);
    EXPECT_EQ(a->body->position[2], 900.0f);
    EXPECT_EQ(b->body->position[2], 910.0f);
    g_SimGameState = kGameStateLive;
}

TEST_F(ColFrame, EveryPlayersListsEndTheFrameWithTheDeflectionAlone)
{
    ColBody* c = a->collision;
    Col_AddContactCallback(c, Col_BallContact, kColMaskAll, 1);
    Col_Update();
    for (SimPlayer* q : all) {
        const ColBody* body = q->ent.collision;
        EXPECT_EQ(body->heldBall.count, 0);
        ASSERT_EQ(body->looseBall.count, 1);
        EXPECT_EQ(body->looseBall.masks[0], kColMaskLooseBall);
        EXPECT_EQ(body->looseBall.functions[0].Get(), &Col_BallContact);
    }
}

} // namespace
