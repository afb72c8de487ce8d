// The block, steal, lunge and ball-reach moves: their tables, the ball they
// knock or take, and the tests that start them.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "Game/behaviours/Inbound.h"
#include "Game/core/GameMain.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/moves/BallReach.h"
#include "Game/moves/BlockMoves.h"
#include "Game/moves/FreeThrow.h"
#include "Game/moves/LungeMoves.h"
#include "Game/moves/StealMoves.h"
#include "Game/physics/Ball.h"
#include "Game/physics/BallFlight.h"
#include "Game/physics/Collision.h"
#include "Game/sim/Fatigue.h"
#include "Game/sim/SimTimer.h"
#include "lib/anim_gen.h"
#include "lib/anim_table.h"
#include "physics/court_fixture.h"

namespace {

// Drives the block, steal, lunge and ball-reach code directly against two players from opposite
// teams, who start 100 cm apart and face to face. Most tests write a move's descriptor and
// parameter words by hand, place the ball, call one contact, release or update function, and then
// read back the ball's holder, state and velocity. Others check pure lookup functions against
// tables of input and expected result. The players, the ball and the g_ globals are shared state,
// so the fixture resets the move descriptors and the skill level, and a test that changes other
// globals puts them back itself where needed.
constexpr float kPi = 3.14159265f;

// A test that sets a rating plays the player with a record of its own (a
// copy of his, or a blank one) for its length.
struct OwnRecord {
    // The members initialise in declaration order (p, old, copy), so the old record is known
    // before it is copied. A player with no record gets a value-initialised one, and only then is
    // his pointer turned to the copy.
    explicit OwnRecord(SimEntity* e) : p(reinterpret_cast<SimPlayer*>(e)), old(p->record), copy(old ? *old : PlayerRecord{}) { p->record = &copy; }
    ~OwnRecord() { p->record = old; }
    // The player's record points at the copy inside this object, so a copied guard would restore
    // the pointer twice and could leave it aimed at a dead object. Keep it as a local: it then
    // restores the record before TearDown runs.
    OwnRecord(const OwnRecord&) = delete;
    OwnRecord& operator=(const OwnRecord&) = delete;
    PlayerRecord* operator->() { return &copy; }
    SimPlayer* p;
    PlayerRecord* old;
    PlayerRecord copy;
};

class ReachMoves : public CourtFixture {
protected:
    static constexpr int kUpright = 600;

    // The upright clip has to be present before SetUp places the players, because Place plays it.
    void AddClips() override
    {
        Add(kUpright, Standing(11, 1.0f, kKAnimLoops));
        // The default set's first two block records.
        std::string error;
        const AnimTable& table = AnimTable_LoadOnce(ZK_ANIM_TABLE, &error);
        for (int n : {233, 234}) {
            KAnimClip clip;
            // A clip that fails to build is skipped without failing here. The block start test
            // catches that later, through its check on takeOffTime.
            if (AnimGen_BuildClip(table, n, &clip, &error))
                Add(n, clip);
        }
    }

    void SetUp() override
    {
        CourtFixture::SetUp();
        a = &Team(g_HomeTeam)[0]->ent;
        b = &Team(g_AwayTeam)[0]->ent;
        // Facings count 65536 to a full turn, so 32768 is a half turn: a looks along +z from z 600
        // and b looks back at him from z 700.
        Place(a, 0.0f, 95.0f, 600.0f, 0);
        Place(b, 0.0f, 95.0f, 700.0f, 32768);
        skill = g_GameSettings.SkillLevel;
    }

    void TearDown() override
    {
        g_GameSettings.SkillLevel = skill;
        // Tests assign descriptors directly without starting or ending a move, so both players go
        // back to the default move before the base fixture tears down.
        for (SimEntity* who : {a, b})
            who->move->descriptor = &g_DefaultMove;
        CourtFixture::TearDown();
    }

    static void Place(SimEntity* who, float x, float y, float z, int32_t facing)
    {
        Play(who, kUpright);
        PutAt(who, x, y, z, facing);
        Phy_SavePreviousTransforms();
        Phy_Update();
    }

    static void Hold(SimEntity* who)
    {
        // Tests call this repeatedly in loops, often with the ball still held from the last pass,
        // so the old holder has to let go before the new one takes it.
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateLoose);
        Sim_AttachBall(g_SimBall, reinterpret_cast<SimPlayer*>(who));
    }

    // Moves the ball without touching its holder, so a held ball stays held wherever it is put.
    // The velocity is written straight into the physics data after placing, which is why the sync
    // comes last.
    static void SetBall(const float* at, float vx = 0.0f, float vy = 0.0f, float vz = 0.0f)
    {
        BallPhysics* p = g_SimBall->physics;
        Phy_PlaceBall(p, at);
        p->velocity[0] = vx;
        p->velocity[1] = vy;
        p->velocity[2] = vz;
        Phy_SyncBallMotion(p);
    }

    SimEntity* a = nullptr;
    SimEntity* b = nullptr;
    int32_t skill = 1;
};

// ---------------------------------------------------------------------------
// Blocks

TEST_F(ReachMoves, TheBlockSpeedAndHeightFactorsFollowTheirSteps)
{
    // The rows fit correction / 60.96 limited to 0.5 to 1: 45.72 gives 0.75, while 30.48 is
    // exactly where the lower limit ends.
    for (const auto& [correction, factor] :
         {std::pair{0.0f, 0.5f}, {30.48f, 0.5f}, {45.72f, 0.75f}, {60.96f, 1.0f}, {200.0f, 1.0f}}) {
        SCOPED_TRACE(correction);
        EXPECT_FLOAT_EQ(Mvs_GetBlockSpeedFactor(correction), factor);
    }
    // Each boundary belongs to the step above it: -10 gives -304.8 and 10 gives 457.2. At 0 the
    // ball already goes up, so no height yields a zero vertical speed.
    for (const auto& [above, speed] :
         {std::pair{-20.0f, -457.2f}, {-10.0f, -304.8f}, {-0.5f, -304.8f}, {0.0f, 304.8f}, {9.9f, 304.8f},
          {10.0f, 457.2f}}) {
        SCOPED_TRACE(above);
        EXPECT_FLOAT_EQ(Mvs_GetBlockVerticalSpeed(above), speed);
    }
}

TEST_F(ReachMoves, TheBlockFoulChanceStepsByTensOfFoulingPerSkillLevel)
{
    // The chance is whole tens of fouling times a rate for the level: 0.03, 0.045 and 0.06 for
    // levels 0, 1 and 2. Fouling 99 at level 2 counts as nine tens, 9 * 0.06 = 0.54, and 55 at
    // level 1 as five, 0.225. Level 3 gives 0 even at 80.
    for (const auto& [level, fouling, chance] :
         {std::tuple{2, 99, 0.54f}, {2, 100, 0.6f}, {1, 55, 0.225f}, {0, 9, 0.0f}, {0, 70, 0.21f}, {3, 80, 0.0f}}) {
        SCOPED_TRACE(fouling);
        EXPECT_NEAR(Mvs_GetBlockFoulChanceFor(level, fouling), chance, 1e-6f);
    }
}

TEST_F(ReachMoves, ABlockersHandKnocksAHeldBallLooseOnlyWhenItIsHighEnough)
{
    // The blocker in his block move with a jump correction of 30.48 cm.
    b->move->descriptor = &g_BlockMoveDesc;
    b->move->params.words[kBlockWordAnimIndex] = 0;
    Mvs_SetParamFloat(&b->move->params, kBlockWordCorrection + 0, 30.48f);
    Mvs_SetParamFloat(&b->move->params, kBlockWordCorrection + 2, 0.0f);
    // The low row comes first because nothing clears the blocked word between rows, and the high
    // row ends with it set.
    for (const auto& [height, blocks] : {std::tuple{200.0f, false}, {260.0f, true}}) {
        SCOPED_TRACE(height);
        Hold(a);
        // The blocker is raised along with the ball, 130 for the low row and 190 for the high one,
        // so hand and ball keep the same offset and only the ball's height above the floor
        // differs.
        Place(b, 0.0f, height - 70.0f, 700.0f, 32768);
        const float* hand = Joint(b, 27);
        const float at[3] = {hand[0] + 10.0f, height, hand[2]};
        SetBall(at);
        Mvs_OnBlockContact(b, g_SimBall, 1u << 26, nullptr);   // the wrist: the hand is joint 27
        EXPECT_EQ(g_SimBall->holder == nullptr, blocks);
        if (!blocks)
            continue;
        const float* v = g_SimBall->physics->velocity;
        EXPECT_EQ(g_SimBall->state, kBallStateLoose);
        // A correction of 30.48 gives factor 0.5, so the ball leaves at 0.5 * 243.84 = 121.92
        // along the line from hand to ball. The ball sits 10 cm to the side at the hand's own z,
        // so the whole speed goes into x.
        EXPECT_NEAR(v[0], 0.5f * 243.84f * (10.0f / std::hypot(10.0f, at[2] - hand[2])), 1e-2f);
        // The hand's height comes from the clip's pose, so the expected step is worked out from
        // the measured gap with the same limits as the vertical speed table above.
        EXPECT_FLOAT_EQ(v[1], at[1] - hand[1] >= 10.0f ? 457.2f : at[1] - hand[1] >= 0.0f ? 304.8f
                                                             : at[1] - hand[1] >= -10.0f ? -304.8f : -457.2f);
        EXPECT_EQ(b->move->params.words[kBlockWordBlocked], 1u);
    }
}

TEST_F(ReachMoves, TheBlockArmsTheHeldBallContactAndThePhysicsDeflectionOfItsHands)
{
    b->move->descriptor = &g_BlockMoveDesc;
    b->move->params.words[kBlockWordAnimIndex] = 0;
    b->move->params.words[kBlockWordTurnStep] = 3072;
    ColBody* body = b->collision;
    body->looseBall.count = body->heldBall.count = 0;
    for (const auto& [post, deflects] : {std::pair{0u, 1}, {1u, 0}}) {
        SCOPED_TRACE(post);
        // Emptied on each pass so that the counts checked below are exactly what one update added.
        body->looseBall.count = body->heldBall.count = 0;
        b->move->params.words[kBlockWordPostBlock] = post;
        Mvs_BlockUpdate(b);
        ASSERT_EQ(body->heldBall.count, 1);
        // Bits 19, 20, 26 and 27.
        EXPECT_EQ(body->heldBall.masks[0], 0x0C180000u);
        EXPECT_EQ(body->heldBall.functions[0].Get(), &Mvs_OnBlockContact);
        ASSERT_EQ(body->looseBall.count, deflects);
        if (deflects) {
            // Bits 18, 19, 25 and 26, each one joint below those of the held-ball mask. Joint 19,
            // used for the shot below, is in both.
            EXPECT_EQ(body->looseBall.masks[0], 0x060C0000u);
        }
    }
    // The list-0 entry is the physics' hand deflection: a shot in flight at
    // the blocker's wrist flies off (and counts as blocked).
    body->looseBall.count = body->heldBall.count = 0;
    b->move->params.words[kBlockWordPostBlock] = 0;
    Mvs_BlockUpdate(b);
    SetBall(Joint(b, 19), 0.0f, 0.0f, -500.0f);
    g_SimBall->state = kBallStateShot;
    float scratch[4] = {};
    body->looseBall.functions[0].Get()(b, g_SimBall, 1u << 19, scratch);
    // The exact exit direction is left open. Enough sideways speed together with a changed z
    // velocity shows that the ball was turned and did not simply fly on at -500.
    EXPECT_GT(std::hypot(g_SimBall->physics->velocity[0], g_SimBall->physics->velocity[2]), 100.0f);
    EXPECT_NE(g_SimBall->physics->velocity[2], -500.0f);
    body->looseBall.count = body->heldBall.count = 0;
}

TEST_F(ReachMoves, WithoutACandidateTheBlockTakesTheFirstRecordOfTheNearerHand)
{
    // The stock table has no strong rows: control input bit 0 (or a blocker
    // 274.32 cm or farther from the ball) leaves none.
    Mvs_InitBlockTable();
    ASSERT_GT(g_BlockAnimRecords[0].takeOffTime, 0.0f) << "block clips loaded";
    Hold(a);
    // Each row reaches the fallback by a different route. At z 650 the blocker is only 50 cm from
    // the holder, so the input bit must do it; at z 1000 the input is clear and he stands 400 cm
    // away, past the 274.32 limit.
    for (const auto& [input, z] : {std::pair{1u, 650.0f}, {0u, 1000.0f}}) {
        SCOPED_TRACE(z);
        Place(b, 0.0f, 95.0f, z, 32768);
        // The previous pass leaves the blocker in the block move, so each start begins again from
        // an unlocked default move.
        b->move->descriptor = &g_DefaultMove;
        Mvs_SetLocked(b->move, false);
        b->control->inputFlags = input;
        // Raised beforehand so that the check after the start proves that starting a block clears
        // it.
        b->collision->flags |= kColFlagContested;
        ASSERT_EQ(Mvs_StartMove(b, &g_BlockMoveDesc, nullptr), 1);
        const MoveState* m = b->move;
        EXPECT_EQ(m->descriptor, &g_BlockMoveDesc);
        EXPECT_TRUE(Mvs_IsLocked(m));
        const uint32_t handA = m->params.words[kBlockWordHandA];
        // Either hand is accepted, but hand, record and clip must agree: a set hand A means record
        // 0 and clip 233, a clear one record 1 and clip 234.
        EXPECT_EQ(m->params.words[kBlockWordAnimIndex], handA ? 0u : 1u);
        EXPECT_EQ(KAnim_GetNumber(b->anim->chanA.anim), handA ? 233 : 234);
        EXPECT_TRUE(m->stateFlags & (1ull << 14));
        EXPECT_FALSE(b->collision->flags & kColFlagContested);
        Mvs_SetLocked(b->move, false);
    }
    b->control->inputFlags = 0;
}

// ---------------------------------------------------------------------------
// Steals

TEST_F(ReachMoves, TheStealDeflectionChanceFallsWithEnergy)
{
    // The value at 0.25 lies midway between those at 0 and 0.5, so the chance is interpolated
    // there and not stepped. Beyond energy 1 it stays at 0.1.
    for (const auto& [energy, chance] :
         {std::pair{0.0f, 0.8f}, {0.25f, 0.65f}, {0.5f, 0.5f}, {0.8f, 0.2f}, {1.0f, 0.1f}, {1.5f, 0.1f}}) {
        SCOPED_TRACE(energy);
        EXPECT_NEAR(Mvs_GetStealDeflectChance(energy), chance, 1e-6f);
    }
}

TEST_F(ReachMoves, ADeflectedBallTurnsWithinItsAnglesAndKeepsFourFifthsOfItsSpeed)
{
    for (int forced = 0; forced < 2; ++forced) {
        // The angle varies from call to call, so fifty deflections are checked against the range:
        // 20 to 45 degrees normally, 30 to 50 when forced, with 0.1 of slack.
        for (int i = 0; i < 50; ++i) {
            const float at[3] = {0.0f, 100.0f, 0.0f};
            SetBall(at, 0.0f, 50.0f, 500.0f);
            Mvs_DeflectBall(a, g_SimBall, forced, 0);
            const float* v = g_SimBall->physics->velocity;
            // Four fifths of the incoming 500 is 400, and the vertical 50 becomes 40. The ball
            // came along +z, so the atan2 below measures the turn from its old path, and fabs
            // accepts either side.
            EXPECT_NEAR(std::hypot(v[0], v[2]), 400.0f, 0.5f);
            EXPECT_NEAR(v[1], 40.0f, 1e-3f);
            const float degrees = std::fabs(std::atan2(v[0], v[2])) * 180.0f / kPi;
            EXPECT_GE(degrees, forced ? 29.9f : 19.9f);
            EXPECT_LE(degrees, forced ? 50.1f : 45.1f);
        }
    }
    // Aimed: back toward the defence's end (the home team attacks +z).
    const float at[3] = {0.0f, 100.0f, 0.0f};
    SetBall(at, 0.0f, 0.0f, -500.0f);
    Mvs_DeflectBall(a, g_SimBall, 1, 1);
    const float* v = g_SimBall->physics->velocity;
    EXPECT_LE(std::fabs(v[0]), 25.0f);
    // An aimed ball does not keep four fifths of its speed, which would be 400 here; it leaves at
    // roughly 600, almost straight along z.
    EXPECT_LE(v[2], -550.0f);
    EXPECT_GE(v[2], -650.0f);
}

TEST_F(ReachMoves, AStealerKnocksLooseABallCaughtInTheLastFifteenHundredths)
{
    // The stealer (home, skill 0: a touched ball is caught) has his hands on
    // a ball the away player holds.
    g_GameSettings.SkillLevel = 0;
    OwnRecord own(a);
    own->ratings[kRatingSteal] = 10;
    // Play has gone on past the inbound (a pass was caught since), so a
    // stealer behind half court may reach in too.
    Bhv_ClearInboundPending();
    for (const auto& [held, knocked] : {std::pair{0.1f, true}, {1.0f, false}}) {
        SCOPED_TRACE(held);
        Hold(b);
        // Set after Hold, so the time held is exactly the row's value: 0.1 s falls inside the 0.15
        // s window and 1.0 s well outside it.
        g_SimBall->attachTime = g_SimTime - held;
        a->move->descriptor = &g_StealMove;
        a->move->params.words[6] = 1;   // the left hand reaches
        a->move->params.words[7] = 0;
        Mvs_SetParamFloat(&a->move->params, 8, a->anim->chanA.time);
        SetBall(Joint(a, 27));
        Mvs_StealContact(a, g_SimBall, 1u << 27, nullptr);
        EXPECT_EQ(g_SimBall->holder == b, !knocked);
        if (knocked) {
            EXPECT_EQ(g_SimBall->holder, a) << "caught by the stealer";
        }
    }
}

// ---------------------------------------------------------------------------
// Lunges

TEST_F(ReachMoves, ATipBatsTheHeldBallAwayAtItsAngleAsALooseBall)
{
    Hold(a);
    a->move->descriptor = &g_LungeMove;
    a->move->params.words[12] = 1;                     // tip
    // Works out to 32768, a half turn. Added to facing 0 it sends the ball along -z, hence the
    // -600 checked below.
    a->move->params.words[5] = 180 * 65536 / 360;      // tip angle
    Anim_SetFacing(a, 0);
    Mvs_LungeRelease(a);
    EXPECT_EQ(g_SimBall->holder, nullptr);
    EXPECT_EQ(g_SimBall->state, kBallStateLoose);
    const BallPhysics* p = g_SimBall->physics;
    EXPECT_NEAR(p->velocity[0], 0.0f, 0.1f);
    EXPECT_FLOAT_EQ(p->velocity[1], 400.0f);
    EXPECT_NEAR(p->velocity[2], -600.0f, 0.1f);
    // Momentum must follow the new velocity, with 0.01 turning centimetres per second into metres
    // per second.
    EXPECT_FLOAT_EQ(p->momentum[2], p->velocity[2] * 0.01f * p->mass);

    // A row without the tip flag keeps the ball.
    Hold(a);
    a->move->params.words[12] = 0;
    Mvs_LungeRelease(a);
    EXPECT_EQ(g_SimBall->holder, a);
}

TEST_F(ReachMoves, TheLungeSlidesTheBodyByItsSlideOverTheContactTime)
{
    MoveState* m = a->move;
    m->descriptor = &g_LungeMove;
    m->params.words[0] = 15;   // an interception row
    Mvs_SetParamFloat(&m->params, 6, 0.0f);
    Mvs_SetParamFloat(&m->params, 7, 0.3f);
    Mvs_SetParamFloat(&m->params, 8, 0.0f);
    Mvs_SetParamFloat(&m->params, 9, 120.0f);
    Mvs_SetParamFloat(&m->params, 10, 0.0f);
    Mvs_SetParamFloat(&m->params, 11, -60.0f);
    float half = 0.0f;
    // Thirty updates run well past the 0.3 s contact time, so the final position also shows that
    // the slide stops at its full length: x from 0 to 120 and z from 600 to 540.
    for (int i = 0; i < 30; ++i) {
        Mvs_LungeUpdateFunction(a);
        // The ninth update. At sixty steps a second that is 0.15 s, half of the 0.3 s.
        if (i == 8)
            half = a->body->position[0];
    }
    EXPECT_NEAR(a->body->position[0], 120.0f, 1e-3f);
    EXPECT_NEAR(a->body->position[2], 540.0f, 1e-3f);
    EXPECT_NEAR(half, 60.0f, 1e-3f) << "smoothstep: half way at half time";
    EXPECT_TRUE(m->stateFlags & (1ull << 35));
}

TEST_F(ReachMoves, ThePlayRegionSplitsTheInterceptRowsFromTheOthers)
{
    // The rows bracket the limits: x between 630 and 650, z between 1300 and 1320. The second row
    // shows that negative x and z count too, and z 100 shows that a spot near half court is
    // outside.
    for (const auto& [x, z, inside] : {std::tuple{0.0f, 600.0f, true}, {-630.0f, -1300.0f, true},
                                       {650.0f, 600.0f, false}, {0.0f, 100.0f, false}, {0.0f, 1320.0f, false}}) {
        SCOPED_TRACE(x);
        SCOPED_TRACE(z);
        const float p[3] = {x, 100.0f, z};
        EXPECT_EQ(Mvs_IsInPlayRegion(p) != 0, inside);
    }
}

// ---------------------------------------------------------------------------
// The ball reach jump

TEST_F(ReachMoves, AReachJumpIsWorthStartingForALowFreeBallInFrontWithinReach)
{
    struct Case {
        const char* name;
        float x, y, z;
        bool lastHolder;
        bool reaches;
    };
    // The player stands at z 600 facing +z. Ahead, a ball hypot(30, 80) = 85.4 cm away is reached
    // but one at 100 is not; behind him 50 cm is fine and 80 is too far.
    const Case cases[] = {
        {"close and low", 0.0f, 100.0f, 650.0f, false, true},
        {"too high", 0.0f, 210.0f, 650.0f, false, false},
        {"beyond the reach", 0.0f, 100.0f, 700.0f, false, false},
        {"behind but sure", 0.0f, 100.0f, 550.0f, false, true},
        {"behind", 0.0f, 100.0f, 520.0f, false, false},
        {"just released", 0.0f, 100.0f, 680.0f, true, false},
        {"in front", 30.0f, 100.0f, 680.0f, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateLoose);
        const float at[3] = {c.x, c.y, c.z};
        SetBall(at);
        g_SimBall->lastHolder = c.lastHolder ? a : nullptr;
        // The same half second applies to every case, so "just released" fails because he was the
        // last holder: 80 cm ahead is closer than the 85.4 that passes.
        g_SimBall->releaseTime = g_SimTime - 0.5f;
        EXPECT_EQ(Mvs_CanReachForBall(a) != 0, c.reaches);
    }
}

TEST_F(ReachMoves, ALungeWaitsForTheBounceRecordAndTakesWideBallsAtOnce)
{
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    const float at[3] = {0.0f, 50.0f, 800.0f};
    SetBall(at);
    g_SimBall->releaseTime = g_SimTime - 3.0f;

    const float near[3] = {0.0f, 0.0f, 650.0f};
    const float ahead[3] = {0.0f, 0.0f, 900.0f};
    const float wide[3] = {620.0f, 0.0f, 600.0f};
    g_BounceRecordLocked = 0;
    EXPECT_EQ(Mvs_CanLungeForBall(a, ahead, 0.0f), 0) << "no bounce yet";
    g_BounceRecordLocked = 1;
    // The bounce record is now locked, so distance alone refuses this one: the target is only 50
    // cm ahead.
    EXPECT_EQ(Mvs_CanLungeForBall(a, near, 0.0f), 0) << "closer than 91.44";
    g_BounceRecordTime = g_SimTime - 0.2f;
    EXPECT_EQ(Mvs_CanLungeForBall(a, ahead, 0.0f), 0) << "within the wait";
    EXPECT_EQ(Mvs_CanLungeForBall(a, ahead, 200.0f), 1) << "a quick ball has no wait";
    // The accepted lunge also moves the bounce time back to the ball's release, so the next check
    // must set it again.
    EXPECT_FLOAT_EQ(g_BounceRecordTime, g_SimBall->releaseTime);
    // A bounce at this very moment would put a normal target inside the wait, so the lunge below
    // passes only because the ball is wide.
    g_BounceRecordTime = g_SimTime;
    Place(a, 300.0f, 95.0f, 600.0f, 0);
    EXPECT_EQ(Mvs_CanLungeForBall(a, wide, 0.0f), 1) << "wide of the court";
    // TearDown does not restore this global, so it is cleared here for the tests that follow.
    g_BounceRecordLocked = 0;
}

} // namespace
