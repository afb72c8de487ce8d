// The collision reaction moves: the hit tables by the hit's angle to the
// heading, the entry guards, the fitted fall in the air, the stumbles, and
// the follow-ups a knocked-down player goes through until he is up again.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <set>

#include "Game/anim/AnimEvents.h"
#include "Game/behaviours/AiRecord.h"
#include "Game/core/Input.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/CollisionReactions.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/MoveRequests.h"
#include "Game/physics/Collision.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/SimTimer.h"
#include "Game/teamai/UserControl.h"
#include "physics/court_fixture.h"

namespace {

// Every animation the ground reactions and the stumbles play, and those of
// the follow-ups.
constexpr int kReactionAnims[] = {743, 1940, 1361, 1939, 657,  487,  2104, 82,   295, 81, 2103, 486, 2143,
                                  1674, 1961, 1675, 2418, 24, 296, 25, 989, 990};
constexpr int kFollowUpAnims[] = {903, 2340, 161, 146, 1824, 1010, 1584, 1585};
constexpr int kAirAnims[] = {1137, 2154, 212, 2155, 2126, 1962, 39, 2127, 40, 1963};
// The injury's three animations in these tests.
constexpr int kInjuryAnims[3] = {700, 701, 702};
// A clip that carries the collision property and a landing marker.
constexpr int kLanding = 703;

constexpr float kReactionEnd = 0.6f;    // marker 18 of every reaction clip
constexpr float kAirStart = 0.2f;       // markers 17 and 20 of the air clips
constexpr float kAirLand = 0.8f;
constexpr float kAirStartHeight = 200.0f;
constexpr float kAirLandHeight = 150.0f;

class Reactions : public CourtFixture {
protected:
    void AddClips() override
    {
        // A reaction ends at its marker 18 (the animation layer ends any
        // animation there); a follow-up at its end.
        for (int n : kReactionAnims) {
            KAnimClip c = Standing(31, 30.0f);
            c.markers = {{kReactionEnd, 18}};
            Add(n, c);
        }
        // The call get-up runs three seconds, longer than its limit.
        for (int n : kFollowUpAnims)
            Add(n, Standing(n == 146 ? 91 : 31, 30.0f));
        for (int n : kAirAnims) {
            // The root drops from 200 cm at marker 17 to 150 at marker 20.
            KAnimClip c = Standing(31, 30.0f);
            for (int i = 0; i < 31; ++i) {
                const float t = float(i) / 30.0f;
                c.root[size_t(i)].y = t <= kAirStart ? kAirStartHeight
                                                     : kAirStartHeight - 50.0f * std::fmin(1.0f, (t - kAirStart) / 0.6f);
            }
            c.markers = {{kAirStart, 17}, {kAirLand, 20}};
            Add(n, c);
        }
        for (int n : kInjuryAnims)
            Add(n, Standing(31, 30.0f));
        KAnimClip land = Standing(31, 30.0f);
        land.properties = 1u << 22;
        land.markers = {{0.5f, 20}};
        Add(kLanding, land);
    }

    void SetUp() override
    {
        CourtFixture::SetUp();
        Anim_ResetEventCallbacks();
        g_SimTime = 100.0f;
        g_LastFoulKind = 0;
        g_InjuryPending = 0;
        g_GameSettings.OptInjuries = 0;
        for (int i = 0; i < 3; ++i)
            g_InjuryInfo.Animations[i] = kInjuryAnims[i];
        e->control->callback = Con_DefaultCallback;
        PutAt(e, 0.0f, 95.0f, 0.0f, 0);
    }

    void TearDown() override
    {
        for (InputController& c : g_Input.controllers)
            c.states[0].pressed = 0;
        CourtFixture::TearDown();
    }

    // The move section, the animation and the bodies, and the clock.
    static void Step(float dt = kDt)
    {
        g_SimFrameDt = dt;
        Phy_SavePreviousTransforms();
        Mvs_UpdateFrame();
        Anim_Update();
        Phy_Update();
        g_SimTime += dt;
    }

    // Frames until the move leaves `d` (at most `limit` seconds); the seconds it took.
    static float RunWhile(SimEntity* who, const MoveDescriptor* d, float limit = 12.0f)
    {
        float t = 0.0f;
        while (who->move->descriptor == d && t < limit) {
            Step();
            t += kDt;
        }
        return t;
    }

    static int Playing(const SimEntity* who) { return KAnim_GetNumber(who->anim->chanA.anim); }
    static bool Reacting(const SimEntity* who) { return who->ai && (who->ai->flags & kAiFlagFrozen); }
    static int32_t HitAngle(const SimEntity* who) { return Mvs_GetReactionParams(who->move).hitAngle; }
};

TEST(HitTables, ARowIsTheFirstWhoseBoundHoldsTheAngle)
{
    struct Case {
        const HitTableRow* table;
        int rows;
        int32_t angle;
        int row;
    };
    const Case cases[] = {
        {g_GroundHitTable, kHitTableRows9, -32768, 0}, {g_GroundHitTable, kHitTableRows9, -28763, 0},
        {g_GroundHitTable, kHitTableRows9, -28762, 1}, {g_GroundHitTable, kHitTableRows9, -7645, 3},
        {g_GroundHitTable, kHitTableRows9, 0, 4},      {g_GroundHitTable, kHitTableRows9, 7645, 4},
        {g_GroundHitTable, kHitTableRows9, 7646, 5},   {g_GroundHitTable, kHitTableRows9, 28763, 7},
        {g_GroundHitTable, kHitTableRows9, 32767, 8},  {g_AirHitTableA, kHitTableRows5, -20935, 0},
        {g_AirHitTableA, kHitTableRows5, -12379, 1},   {g_AirHitTableA, kHitTableRows5, 12379, 2},
        {g_AirHitTableA, kHitTableRows5, 12380, 3},    {g_AirHitTableA, kHitTableRows5, 32767, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(Mvs_LookupHitRow(c.table, c.rows, c.angle) - c.table, c.row);
    }
}

TEST_F(Reactions, AHitOnTheGroundPlaysTheRowOfTheHitsAngleToTheBodyHeading)
{
    struct Case {
        int32_t facing;
        int32_t direction;
        int32_t angle;
        int animation;
    };
    const Case cases[] = {
        {0, 0, 0, 295},                  // from behind the push's bearing: the middle row
        {0, 16384, -16384, 2104},        // 90 degrees to one side
        {16384, 0, 16384, 2103},         // and to the other
        {0, 32768, -32768, 657},         // head on
        {-8000, 60000, -2464, 295},      // the difference wraps to a signed 16-bit angle
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        Mvs_ResetToIdle(e);
        e->body->facing = c.facing;
        Mvs_StartCollisionHit(e, c.direction);
        ASSERT_EQ(e->move->descriptor, &g_HitGroundMove);
        EXPECT_EQ(HitAngle(e), c.angle);
        EXPECT_EQ(Playing(e), c.animation);
        EXPECT_TRUE(Mvs_IsLocked(e->move));
        EXPECT_EQ(Mvs_GetReactionParams(e->move).followUp.Get(),
                  Mvs_LookupHitRow(g_GroundHitTable, kHitTableRows9, c.angle)->followUp);
        Mvs_SetLocked(e->move, false);
    }
}

TEST_F(Reactions, APlayerAtTheAirborneHeightIsGroundedAndAboveItFallsFromTheAir)
{
    const float limit = e->scale * 4.0f * 30.48f;
    PutAt(e, 0.0f, limit, 0.0f, 0);
    Mvs_StartCollisionHit(e, 0);
    EXPECT_EQ(e->move->descriptor, &g_HitGroundMove);
    Mvs_ResetToIdle(e);
    PutAt(e, 0.0f, limit + 0.5f, 0.0f, 0);
    Mvs_StartCollisionHit(e, 0);
    EXPECT_EQ(e->move->descriptor, &g_HitAirMove);
    Mvs_ResetToIdle(e);
    // The reaction of the other entry: the ground hit, or the air fall.
    PutAt(e, 0.0f, limit, 0.0f, 0);
    Mvs_StartCollisionReaction(e, 0, 0);
    EXPECT_EQ(e->move->descriptor, &g_HitMove);
    EXPECT_EQ(Playing(e), 1361);
}

TEST_F(Reactions, TheEntriesIgnoreASecondContactButTheDribbleStumbleAlwaysStarts)
{
    Mvs_StartCollisionHit(e, 0);
    ASSERT_EQ(e->move->descriptor, &g_HitGroundMove);
    Mvs_StartCollisionHit(e, 16384);
    Mvs_StartCollisionShove(e, 16384);
    Mvs_StartCollisionReaction(e, 16384, 1);
    EXPECT_EQ(e->move->descriptor, &g_HitGroundMove);
    EXPECT_EQ(HitAngle(e), 0);
    EXPECT_TRUE(Mvs_IsInCollisionReaction(e));
    Mvs_StartDribbleStumble(e);
    EXPECT_EQ(e->move->descriptor, &g_DribbleStumbleMove);
    EXPECT_TRUE(Mvs_IsDribbleStumbling(e));

    // A shove wants the player on the ground, with nothing requested and no
    // animation bit 5 or 22.
    struct Case {
        float height;
        int32_t request;
        uint32_t animBits;
        bool starts;
    };
    const Case cases[] = {{95.0f, 0, 0, true},
                          {200.0f, 0, 0, false},
                          {95.0f, 8, 0, false},
                          {95.0f, 0, 1u << 5, false},
                          {95.0f, 0, 1u << 22, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " " << c.request << " " << c.animBits);
        Mvs_ResetToIdle(e);
        PutAt(e, 0.0f, c.height, 0.0f, 0);
        e->control->requestedState = c.request;
        e->anim->properties = c.animBits;
        Mvs_StartCollisionShove(e, 0);
        EXPECT_EQ(e->move->descriptor == &g_ShoveMove, c.starts);
        e->control->requestedState = 0;
    }
}

TEST_F(Reactions, AFallInTheAirIsFittedToTheDropFromTheBodysHeightToTheLanding)
{
    // Marker times and root heights as the data stores them (to 1/2048 s, 1/64 cm).
    EXPECT_NEAR(g_AirHitTableA[0].startTime, kAirStart, 1e-3f);
    EXPECT_NEAR(g_AirHitTableA[0].landTime, kAirLand, 1e-3f);
    EXPECT_NEAR(g_AirHitTableA[0].startHeight, kAirStartHeight, 0.05f);
    EXPECT_NEAR(g_AirHitTableA[0].landHeight, kAirLandHeight, 0.05f);
    const HitTableRow& row = g_AirHitTableA[2];

    // 300 cm up, landing at 150: 150 cm of fall at 975.36 cm/s2.
    e->move->stateFlags = kStateBallRight;
    PutAt(e, 0.0f, 300.0f, 0.0f, 0);
    Mvs_StartCollisionHit(e, 0);
    ASSERT_EQ(e->move->descriptor, &g_HitAirMove);
    EXPECT_EQ(Playing(e), 39);   // air A, the middle row
    const float t = std::sqrt(2.0f * (300.0f - row.landHeight) * 0.00102526f);
    EXPECT_NEAR(t, 0.5547f, 1e-3f);
    EXPECT_FLOAT_EQ(e->body->motion.heightOffset, 300.0f - row.startHeight);
    EXPECT_NEAR(e->body->motion.heightRate, -(300.0f - row.startHeight) / t, 0.01f);
    EXPECT_NEAR(e->anim->chanA.rate, (row.landTime - row.startTime) / t, 1e-4f);
    EXPECT_NEAR(e->anim->chanA.time, row.startTime, 1e-4f);
}

// With the body exactly at the landing's root height the fall takes no time;
// it is held at one frame so that nothing divides by zero.
TEST_F(Reactions, AFallOfNoHeightTakesOneFrame)
{
    e->move->stateFlags = kStateBallRight;
    const HitTableRow& row = g_AirHitTableA[2];
    PutAt(e, 0.0f, row.landHeight, 0.0f, 0);
    Mvs_StartCollisionHit(e, 0);
    ASSERT_EQ(e->move->descriptor, &g_HitAirMove);
    EXPECT_TRUE(std::isfinite(e->anim->chanA.rate));
    EXPECT_TRUE(std::isfinite(e->body->motion.heightRate));
    EXPECT_NEAR(e->anim->chanA.rate, (row.landTime - row.startTime) * 60.0f, 1e-2f);
    EXPECT_NEAR(e->body->motion.heightRate, (row.startHeight - row.landHeight) * 60.0f, 0.1f);
}

TEST_F(Reactions, TheAirTableFollowsTheAnimationAndTheBallHand)
{
    struct Case {
        uint32_t animBits;
        uint64_t hand;
        bool holds;
        const HitTableRow* table;
    };
    const Case cases[] = {
        {1u << 19, kStateBallLeft, false, g_AirHitTableA}, {1u << 13, kStateBallRight, false, g_AirHitTableA},
        {1u << 14, kStateBallLeft, false, g_AirHitTableB}, {1u << 12, kStateBallLeft, true, g_AirHitBallTable},
        {0, kStateBallRight, false, g_AirHitTableA},       {0, kStateBallLeft, false, g_AirHitTableB},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animBits);
        e->anim->properties = c.animBits;
        e->move->stateFlags = c.hand;
        if (c.holds)
            Sim_AttachBall(g_SimBall, p);
        EXPECT_EQ(Mvs_SelectAirHitTable(e), c.table);
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateLoose);
    }
}

TEST_F(Reactions, AKnockedDownPlayerInLivePlayFallsThenGetsUpThenRunsAgain)
{
    Mvs_StartCollisionHit(e, 0);   // the middle row: animation 295, get-up G3
    ASSERT_EQ(e->move->descriptor, &g_HitGroundMove);
    Step();
    EXPECT_TRUE(Reacting(e));
    EXPECT_TRUE(e->collision->flags & kColFlagReacting);
    // Marker 18 of the fall ends it.
    const float fall = RunWhile(e, &g_HitGroundMove);
    EXPECT_NEAR(fall, kReactionEnd, 3 * kDt);
    EXPECT_EQ(e->move->descriptor, &g_GetUpCMove);
    EXPECT_TRUE(Mvs_IsLocked(e->move));
    EXPECT_TRUE(Reacting(e));
    EXPECT_TRUE(Playing(e) == 2340 || Playing(e) == 161);
    EXPECT_FLOAT_EQ(e->anim->chanA.rate, 2.0f);
    // The one-second get-up at twice the pace.
    const float up = RunWhile(e, &g_GetUpCMove);
    EXPECT_NEAR(up, 0.5f, 3 * kDt);
    EXPECT_EQ(e->move->descriptor, &g_DefaultMove);
    EXPECT_FALSE(Reacting(e));
    EXPECT_FALSE(Mvs_IsInCollisionReaction(e));
}

TEST_F(Reactions, WithAWhistlePendingAndNoCallTheCallGetUpPlaysForAtMostTwoSeconds)
{
    g_SimGameState = kGameStateWhistle;
    Mvs_StartCollisionHit(e, 0);
    RunWhile(e, &g_HitGroundMove);
    ASSERT_EQ(e->move->descriptor, &g_CallGetUpMove);
    EXPECT_EQ(Playing(e), 146);
    // Its clip runs longer than the limit, which ends it.
    const float waited = RunWhile(e, &g_CallGetUpMove);
    EXPECT_NEAR(waited, 2.0f, 3 * kDt);
    EXPECT_EQ(e->move->descriptor, &g_GetUpCMove);
}

TEST_F(Reactions, ACallMadeDuringTheCallGetUpSwitchesToItsOwnGetUp)
{
    struct Case {
        int32_t kind;
        const MoveDescriptor* getUp;
        int animation;
    };
    for (const Case& c : {Case{1, &g_ChargeGetUpMove, 1824}, Case{2, &g_BlockGetUpMove, 1010}}) {
        SCOPED_TRACE(c.kind);
        Mvs_ResetToIdle(e);
        g_LastFoulKind = 0;
        g_SimGameState = kGameStateWhistle;
        Mvs_StartCollisionHit(e, 0);
        RunWhile(e, &g_HitGroundMove);
        ASSERT_EQ(e->move->descriptor, &g_CallGetUpMove);
        g_LastFoulKind = c.kind;
        Step();
        ASSERT_EQ(e->move->descriptor, c.getUp);
        EXPECT_EQ(Playing(e), c.animation);
        // The follow-up chosen at the fall comes after the call's get-up.
        RunWhile(e, c.getUp);
        EXPECT_EQ(e->move->descriptor, &g_GetUpCMove);
        Mvs_SetLocked(e->move, false);
    }
}

TEST_F(Reactions, AnInjuredPlayerStopsPlayAndLiesUntilEightSecondsOrAButtonPass)
{
    for (bool press : {false, true}) {
        SCOPED_TRACE(press);
        Mvs_ResetToIdle(e);
        g_SimGameState = kGameStateLive;
        Mvs_StartMove(e, &g_InjuredBMove, nullptr);
        EXPECT_EQ(g_SimGameState, kGameStateInjury);
        EXPECT_EQ(Playing(e), kInjuryAnims[0]);
        EXPECT_TRUE(Mvs_IsLocked(e->move));
        EXPECT_NEAR(Mvs_GetReactionParams(e->move).injuredUntil, g_SimTime + 8.0f, 1e-3f);
        Step();
        EXPECT_EQ(e->move->descriptor, &g_InjuredBMove);
        if (press)
            g_Input.controllers[5].states[0].pressed = 0x4000;
        const float lying = RunWhile(e, &g_InjuredBMove);
        g_Input.controllers[5].states[0].pressed = 0;
        if (press)
            EXPECT_LE(lying, 2 * kDt);
        else
            EXPECT_NEAR(lying, 8.0f, 3 * kDt);
        EXPECT_EQ(e->move->descriptor, &g_DefaultMove);
        EXPECT_EQ(e->move->stateIndex, 0);
        EXPECT_FALSE(Reacting(e));
        EXPECT_NE(g_SimGameState, kGameStateInjury);
    }
}

TEST_F(Reactions, AnInjuredFallGoesStraightToTheInjuredMoveWhileTheInjuryIsPending)
{
    g_SimGameState = kGameStateWhistle;
    e->body->facing = 32768;
    Mvs_StartCollisionHit(e, 0);   // head on: the first row, injured follow-up J1
    Mvs_EditReactionParams(e->move, [](ReactionParams& r) { r.followUp = &g_InjuredAMove; });
    g_InjuryPending = 1;
    RunWhile(e, &g_HitGroundMove);
    EXPECT_EQ(e->move->descriptor, &g_InjuredAMove);
    EXPECT_TRUE(Playing(e) == 1584 || Playing(e) == 1585);
    // Lying: at the end of his clip he stays down in the injury's first animation.
    for (int i = 0; i < 70; ++i)
        Step();
    EXPECT_EQ(e->move->descriptor, &g_InjuredAMove);
    EXPECT_EQ(Playing(e), kInjuryAnims[0]);
}

TEST_F(Reactions, ADribblerStumblesSoThatTheEndMarkerComesAfterTheStumbleTime)
{
    struct Case {
        int32_t skill;
        float time;
    };
    for (const Case& c : {Case{0, 0.74f}, Case{1, 0.6f}, Case{2, 0.5f}, Case{7, 0.74f}}) {
        SCOPED_TRACE(c.skill);
        Mvs_ResetToIdle(e);
        g_GameSettings.SkillLevel = c.skill;
        Sim_AttachBall(g_SimBall, p);
        e->move->stateFlags = kStateBallRight;
        Mvs_StartDribbleStumble(e);
        ASSERT_EQ(e->move->descriptor, &g_DribbleStumbleMove);
        EXPECT_EQ(Playing(e), 990);
        EXPECT_NEAR(e->anim->chanA.time, std::fmax(0.0f, kReactionEnd - 0.8f * c.time), 1e-4f);
        EXPECT_FLOAT_EQ(e->move->stumbleDeadline, g_SimTime + c.time);
        // Where the start is not held at 0, marker 18 comes the stumble time later.
        const float ran = RunWhile(e, &g_DribbleStumbleMove);
        if (kReactionEnd - 0.8f * c.time > 0.0f) {
            EXPECT_NEAR(ran, c.time, 3 * kDt);
        }
        Sim_DetachBall(g_SimBall, kBallStateLoose);
    }
    g_GameSettings.SkillLevel = 1;
    // Without the ball nothing plays or locks: the next frame runs the default move.
    Mvs_ResetToIdle(e);
    Mvs_StartDribbleStumble(e);
    EXPECT_FALSE(Mvs_IsLocked(e->move));
    Step();
    EXPECT_EQ(e->move->descriptor, &g_DefaultMove);
}

TEST_F(Reactions, AShoveKnocksTheBallLooseAndEndsAtTheRequestedMove)
{
    Sim_AttachBall(g_SimBall, p);
    Mvs_StartCollisionShove(e, 0);
    ASSERT_EQ(e->move->descriptor, &g_ShoveMove);
    EXPECT_FLOAT_EQ(e->anim->chanA.rate, 0.3f);
    Step();
    EXPECT_EQ(g_SimBall->holder, nullptr);
    EXPECT_EQ(g_SimBall->lastHolder, e);
    EXPECT_TRUE(Mvs_IsLocked(e->move));
    // A requested move unlocks the shove, and the move system switches to it.
    e->control->requestedState = 64;
    Step();
    Step();
    EXPECT_EQ(e->move->descriptor, g_MoveStateTable[64]);
}

// The collision step's charge puts the defender down through the game's own
// calls; he gets up again and is back under the default move.
TEST_F(Reactions, ACollisionStepChargeKnocksTheDefenderDownUntilHeGetsUp)
{
    g_ColCalls = g_ColGameCalls;
    g_GameSettings.RuleChargingBlocking = 0;
    SimEntity* d = &Team(g_AwayTeam)[0]->ent;
    // The holder 270 cm from the basket he attacks, running for 25 s, into a
    // defender facing him.
    PutAt(e, 0.0f, 95.0f, 1000.0f, 0);
    PutAt(d, 0.0f, 95.0f, 1015.0f, 32768);
    Sim_AttachBall(g_SimBall, p);
    e->move->moveStartTime = g_SimTime - 25.0f;
    Col_ChargeContact(e, d, 0, 0, COL_KIND_HOLDER, COL_KIND_MOVER, kColPairReach);
    ASSERT_EQ(d->move->descriptor, &g_HitGroundMove);
    EXPECT_EQ(Playing(d), 657);   // pushed straight back
    EXPECT_TRUE(Mvs_IsInCollisionReaction(d));
    RunWhile(d, &g_HitGroundMove);
    EXPECT_EQ(d->move->descriptor, &g_GetUpAMove);
    RunWhile(d, &g_GetUpAMove);
    // Back under the default move's locomotion (which may turn him first).
    EXPECT_EQ(d->move->stateIndex, 0);
    EXPECT_FALSE(Mvs_IsInCollisionReaction(d));
    EXPECT_FALSE(Reacting(d));
    g_GameSettings.RuleChargingBlocking = 2;
}

TEST_F(Reactions, TheLandingOfACollisionAnimationResetsItsTiming)
{
    Anim_StartBlended(e, Anim_Ref(kLanding), kAnimStartA | kAnimStartB | kAnimStartAtTime, 0.0f, 0.5f);
    Mvs_SetLocked(e->move, true);
    e->body->motion.heightOffset = 40.0f;
    e->body->motion.heightRate = -80.0f;
    for (int i = 0; i < 70; ++i)
        Step();
    EXPECT_FLOAT_EQ(e->anim->chanA.rate, 1.0f);
    EXPECT_FLOAT_EQ(e->anim->chanB.rate, 1.0f);
    EXPECT_FLOAT_EQ(e->body->motion.heightRate, 0.0f);
}

} // namespace

namespace {

// A defender beaten by a crossover falls, one at a time in the whole game:
// thrown straight back without a ball handler, he plays the head-on ground
// fall and then its get-up; the flag lasts as long as the fall itself.
TEST_F(Reactions, TheCrossoverFallPlaysOneFallAtATimeThenItsGetUp)
{
    Mvs_ResetCrossoverFall();
    if (g_SimBall && g_SimBall->holder)
        Sim_DetachBall(g_SimBall, kBallStateLoose);
    EXPECT_EQ(Mvs_IsCrossoverFallActive(), 0);
    Mvs_StartCrossoverFall(e, 0);
    ASSERT_EQ(e->move->descriptor, &g_CrossoverFallMove);
    EXPECT_EQ(Mvs_IsCrossoverFallActive(), 1);
    EXPECT_EQ(HitAngle(e), -32768);
    EXPECT_EQ(Playing(e), 657);
    EXPECT_TRUE(Mvs_IsLocked(e->move));
    // A second fall while one plays starts nothing.
    e->move->moveTime = 0.25f;
    Mvs_StartCrossoverFall(e, 0);
    EXPECT_EQ(e->move->moveTime, 0.25f);

    const float fall = RunWhile(e, &g_CrossoverFallMove);
    EXPECT_NEAR(fall, kReactionEnd, 3 * kDt);
    EXPECT_EQ(e->move->descriptor, &g_GetUpAMove);
    EXPECT_EQ(Mvs_IsCrossoverFallActive(), 0);
    // A player already reacting does not fall.
    Mvs_StartCrossoverFall(e, 0);
    EXPECT_EQ(e->move->descriptor, &g_GetUpAMove);
    RunWhile(e, &g_GetUpAMove);
    Mvs_StartCrossoverFall(e, 0);
    EXPECT_EQ(e->move->descriptor, &g_CrossoverFallMove);
    Mvs_ResetCrossoverFall();
    EXPECT_EQ(Mvs_IsCrossoverFallActive(), 0);
}

} // namespace
