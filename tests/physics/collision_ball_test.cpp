// Loose-ball deflection: a ball that runs into a body sphere this frame comes
// off it with a restitution of 0.15 along the contact normal, never faster
// than 500 cm/s upward; hands and feet leave it to the moves; the touch is
// reported as a deflection, or as goaltending over the basket.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/physics/Ball.h"
#include "Game/physics/Collision.h"
#include "physics/collision_fixture.h"

namespace {

constexpr uint32_t kChest = 1u << 11;
constexpr uint32_t kHead = 1u << 14;

class ColBall : public CollisionFixture {
protected:
    void SetUp() override
    {
        CollisionFixture::SetUp();
        a = &Team(g_HomeTeam)[0]->ent;
        d = &Team(g_AwayTeam)[0]->ent;
        Stand(a, 0.0f, 900.0f, 0);
        Stand(d, 300.0f, 900.0f, 0);
        Sim_SetBallState(g_SimBall, kBallStateLoose);
        g_SimBall->lastHolder = nullptr;
    }

    // The body keeps only the sphere of the joint (moved to the front).
    static void OnlySphere(SimEntity* who, uint32_t joint)
    {
        ColShapeSet* set = who->collision->shapeSet;
        for (uint32_t i = 0; i < set->count; ++i)
            if (set->spheres[i].joint == joint) {
                set->spheres[0] = set->spheres[i];
                break;
            }
        set->count = 1;
    }

    static const ColSphere& SphereOf(const SimEntity* who, uint32_t joint)
    {
        const ColShapeSet* set = who->collision->shapeSet;
        for (uint32_t i = 0; i < set->count; ++i)
            if (set->spheres[i].joint == joint)
                return set->spheres[i];
        return set->spheres[0];
    }

    // The ball ends the frame at `at` having flown at velocity v.
    static void Fly(const float* at, float vx, float vy, float vz)
    {
        BallPhysics* b = g_SimBall->physics;
        Phy_PlaceBall(b, at);
        b->velocity[0] = vx;
        b->velocity[1] = vy;
        b->velocity[2] = vz;
        Phy_SyncBallMotion(b);
    }

    static const float* Velocity() { return g_SimBall->physics->velocity; }

    SimEntity* a = nullptr;
    SimEntity* d = nullptr;
};

TEST_F(ColBall, ABallRunningIntoTheChestComesOffAtFifteenPercent)
{
    const ColSphere& chest = SphereOf(a, 11);
    const float reach = chest.r + kBallRadius;
    // Head on along -z, 25 cm from the centre at the end of the frame.
    const float at[3] = {chest.x, chest.y, chest.z + 25.0f};
    Fly(at, 0.0f, 0.0f, -600.0f);
    ASSERT_GT(600.0f * kDt + 25.0f, reach);
    g_SimBall->lastHolder = d;
    Col_BallContact(a, g_SimBall, kChest, nullptr);
    EXPECT_NEAR(Velocity()[0], 0.0f, 1e-3f);
    EXPECT_NEAR(Velocity()[1], 0.0f, 1e-3f);
    EXPECT_NEAR(Velocity()[2], 90.0f, 1e-2f);
    // The body half follows; the position stays for the ball's own step.
    const BallPhysics* b = g_SimBall->physics;
    EXPECT_NEAR(b->bodyVelocity[2], 0.9f, 1e-4f);
    EXPECT_NEAR(b->momentum[2], 0.9f * b->mass, 1e-4f);
    EXPECT_EQ(b->position[2], at[2]);
    ASSERT_EQ(Count("deflected"), 1);
    EXPECT_EQ(Find("deflected")->first, a);
    EXPECT_EQ(g_SimBall->lastHolder, a);

    // At 45 degrees onto a body of the chest sphere alone: the normal part
    // turns round, as if head on along the diagonal.
    OnlySphere(a, 11);
    const float side[3] = {chest.x + 15.0f, chest.y, chest.z + 15.0f};
    Fly(side, -900.0f, 0.0f, -900.0f);
    Col_BallContact(a, g_SimBall, kChest, nullptr);
    EXPECT_NEAR(Velocity()[0], 135.0f, 0.05f);
    EXPECT_NEAR(Velocity()[2], 135.0f, 0.05f);
}

TEST_F(ColBall, ABallDroppingOnTheHeadNeverLeavesFasterThan500Upward)
{
    const ColSphere& head = SphereOf(a, 14);
    const float at[3] = {head.x, head.y + 20.0f, head.z};
    Fly(at, 0.0f, -4000.0f, 0.0f);
    Col_BallContact(a, g_SimBall, kHead, nullptr);
    // 0.15 x 4000 = 600, held to 500.
    EXPECT_NEAR(Velocity()[1], 500.0f, 1e-3f);
    Fly(at, 0.0f, -2000.0f, 0.0f);
    Col_BallContact(a, g_SimBall, kHead, nullptr);
    EXPECT_NEAR(Velocity()[1], 300.0f, 1e-2f);
}

TEST_F(ColBall, HandsFeetAndBallsAlreadyInsideAreNotBouncedOff)
{
    const ColSphere& hand = SphereOf(a, 26);
    const float atHand[3] = {hand.x, hand.y, hand.z + 30.0f};
    Fly(atHand, 0.0f, 0.0f, -600.0f);
    Col_BallContact(a, g_SimBall, (1u << 26) | (1u << 3), nullptr);
    EXPECT_EQ(Velocity()[2], -600.0f);
    EXPECT_EQ(Count("deflected"), 0);

    // Inside the chest sphere since the frame began: it passes through, the
    // touch is still told.
    const ColSphere& chest = SphereOf(a, 11);
    const float inside[3] = {chest.x, chest.y, chest.z + 5.0f};
    Fly(inside, 0.0f, 0.0f, -60.0f);
    Col_BallContact(a, g_SimBall, kChest, nullptr);
    EXPECT_EQ(Velocity()[2], -60.0f);
    EXPECT_EQ(Count("deflected"), 1);
}

TEST_F(ColBall, OnlyALiveLooseBallThatIsNoPassToHimBounces)
{
    const ColSphere& chest = SphereOf(a, 11);
    const float at[3] = {chest.x, chest.y, chest.z + 25.0f};
    struct Case {
        const char* name;
        int32_t gameState;
        int32_t ballState;
        bool passToHim;
    };
    const Case cases[] = {
        {"a dead ball", kGameStateWhistle, kBallStateLoose, false},
        {"a held ball", kGameStateLive, kBallStateHeld, false},
        {"through the net", kGameStateLive, kBallStateThroughNet, false},
        {"his pass", kGameStateLive, kBallStatePass, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_SimGameState = c.gameState;
        g_SimBall->state = c.ballState;
        g_SimBall->passReceiver = c.passToHim ? PlayerOf(a) : nullptr;
        Fly(at, 0.0f, 0.0f, -600.0f);
        ColCallLog().clear();
        Col_BallContact(a, g_SimBall, kChest, nullptr);
        EXPECT_EQ(Velocity()[2], -600.0f);
        EXPECT_TRUE(ColCallLog().empty());
    }
    g_SimGameState = kGameStateLive;
    g_SimBall->passReceiver = nullptr;
    // A pass to someone else bounces.
    g_SimBall->state = kBallStatePass;
    g_SimBall->passReceiver = PlayerOf(d);
    Fly(at, 0.0f, 0.0f, -600.0f);
    Col_BallContact(a, g_SimBall, kChest, nullptr);
    EXPECT_GT(Velocity()[2], 0.0f);
}

TEST_F(ColBall, ADefendersTouchOverTheBasketIsGoaltending)
{
    // The home team attacks the basket at z = 1272.54; the defender stands
    // under it, lifted 200 cm so that his chest is over the rim.
    Stand(d, 0.0f, 1240.0f, 0);
    ColShapeSet* set = d->collision->shapeSet;
    for (uint32_t i = 0; i < set->count; ++i)
        set->spheres[i].y += 200.0f;
    const ColSphere& chest = SphereOf(d, 11);
    const float at[3] = {chest.x, chest.y, chest.z + 25.0f};
    ASSERT_GT(at[1], 316.865f);
    g_BallInBackcourtPhase = 0;
    for (const auto& [state, call] : {std::pair{kBallStateShot, "goaltending"}, {kBallStateLoose, "deflected"}}) {
        SCOPED_TRACE(state);
        g_SimBall->state = state;
        g_SimBall->lastHolder = a;
        Fly(at, 0.0f, 0.0f, -600.0f);
        ColCallLog().clear();
        Col_BallContact(d, g_SimBall, kChest, nullptr);
        ASSERT_EQ(ColCallLog().size(), 1u);
        EXPECT_EQ(ColCallLog()[0].what, call);
        EXPECT_EQ(ColCallLog()[0].first, d);
        EXPECT_GT(Velocity()[2], 0.0f);
    }
    EXPECT_EQ(Find("deflected")->first, d);
    // A defender's touch is the defence's touch for the backcourt rule.
    EXPECT_EQ(g_BallInBackcourtPhase, 1);

    // The shooter's own team-mate touching it there only deflects it.
    Stand(a, 0.0f, 1240.0f, 0);
    set = a->collision->shapeSet;
    for (uint32_t i = 0; i < set->count; ++i)
        set->spheres[i].y += 200.0f;
    g_SimBall->state = kBallStateShot;
    g_SimBall->lastHolder = &Team(g_HomeTeam)[1]->ent;
    Fly(at, 0.0f, 0.0f, -600.0f);
    ColCallLog().clear();
    Col_BallContact(a, g_SimBall, kChest, nullptr);
    ASSERT_EQ(Count("deflected"), 1);
    EXPECT_EQ(Count("goaltending"), 0);
}

TEST_F(ColBall, ABlockedBallOffAShootersBodyOnlyGoesLoose)
{
    const ColSphere& chest = SphereOf(a, 11);
    const float at[3] = {chest.x, chest.y, chest.z + 25.0f};
    SetAnimFlags(d, 1u << 19);
    SetAnimFlags(a, 1u << 12);
    g_SimBall->state = kBallStateOffRim;
    g_SimBall->lastHolder = d;
    Fly(at, 0.0f, 0.0f, -600.0f);
    Col_BallContact(a, g_SimBall, kChest, nullptr);
    EXPECT_EQ(g_SimBall->state, kBallStateLoose);
    EXPECT_EQ(g_SimBall->lastHolder, d);
    EXPECT_TRUE(ColCallLog().empty());
    EXPECT_GT(Velocity()[2], 0.0f);
}

TEST_F(ColBall, InAFrameALooseBallBouncesOffTheBodyItRunsInto)
{
    const ColSphere& chest = SphereOf(a, 11);
    const float at[3] = {chest.x, chest.y, chest.z + 25.0f};
    // The first frame fills every list with the deflection.
    Col_Update();
    Fly(at, 0.0f, 0.0f, -600.0f);
    ColCallLog().clear();
    Col_Update();
    EXPECT_NEAR(Velocity()[2], 90.0f, 1e-2f);
    EXPECT_EQ(Count("deflected"), 1);
    EXPECT_EQ(Count("touched"), 0);
}

} // namespace
