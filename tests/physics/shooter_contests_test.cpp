// The shooter and jumper contacts and the contests for the held ball.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "Game/core/GameRandom.h"
#include "Game/core/zkrandom.h"
#include "Game/data/GameSettings.h"
#include "Game/data/RosterData.h"
#include "Game/moves/MoveModules.h"
#include "Game/moves/ShotMoves.h"
#include "Game/physics/Ball.h"
#include "Game/physics/Collision.h"
#include "Game/sim/RefereeCalls.h"
#include "Game/sim/SimTimer.h"
#include "physics/collision_fixture.h"

namespace {

// In centimetres, on the +z side. The foul cases subtract their distance from it to place the
// shooter.
constexpr float kBasketZ = 1272.54f;

// A test that sets a rating plays the player with a record of its own (a
// copy of his, or a blank one) for its length.
struct OwnRecord {
    // Members are initialised in the order they are declared, p, old, copy, and each initialiser
    // reads the one before it, so that order must stay. The cast needs an entity that sits at the
    // very start of a SimPlayer. The player then points into this object, which is why copying it
    // is deleted.
    explicit OwnRecord(SimEntity* e) : p(reinterpret_cast<SimPlayer*>(e)), old(p->record), copy(old ? *old : PlayerRecord{}) { p->record = &copy; }
    // Runs on an early return from a failed ASSERT too, so the player is never left pointing at a
    // dead copy.
    ~OwnRecord() { p->record = old; }
    OwnRecord(const OwnRecord&) = delete;
    OwnRecord& operator=(const OwnRecord&) = delete;
    // Ratings set through the arrow land in the copy the player now uses; the record he had before
    // stays unchanged.
    PlayerRecord* operator->() { return &copy; }
    SimPlayer* p;
    PlayerRecord* old;
    PlayerRecord copy;
};

// Puts a home player a and an away player b in overlap, calls one contact or contest routine
// directly, and then measures who was moved and what was logged. The second away player c joins
// only where two defenders meet. A contact moves the bodies, so a test with several contacts must
// place them again before the next one.
class ShooterContacts : public CollisionFixture {
protected:
    void SetUp() override
    {
        CollisionFixture::SetUp();
        a = &Team(g_HomeTeam)[0]->ent;
        b = &Team(g_AwayTeam)[0]->ent;
        c = &Team(g_AwayTeam)[1]->ent;
        Overlap();
    }

    // The shooting foul rule is a global setting that two tests change. It goes back to 2 here
    // because a failed ASSERT would skip a reset at the end of a test.
    void TearDown() override
    {
        g_GameSettings.RuleShootingFoul = 2;
        CollisionFixture::TearDown();
    }

    // Leaves a at z 900 and b at 915 by default, half a turn apart in facing. Contact counts are
    // cleared so that a second contact in the same test starts like the first. Only the counts and
    // block words of c are reset, not his place.
    void Overlap(float gap = 15.0f)
    {
        Stand(a, 0.0f, 900.0f, 0);
        Stand(b, 0.0f, 900.0f + gap, 32768);
        for (SimEntity* who : {a, b, c}) {
            who->ai->contactCount = 0;
            // No block hand point: words 14 and 16 of a block pin a jumper.
            who->move->params.words[14] = who->move->params.words[16] = 0;
        }
    }

    // Level distance from a starting point the caller must know; height is ignored. From (0, 900)
    // to (3, 904) it gives 5.
    static float Moved(const SimEntity* who, float x, float z)
    {
        const float dx = who->body->position[0] - x;
        const float dz = who->body->position[2] - z;
        return std::sqrt(dx * dx + dz * dz);
    }

    // The ball is freed first, so this works whoever has it. Giving it to an away player also
    // switches possession, and a test that goes on afterwards must set the two team pointers back.
    static void Hold(SimEntity* who)
    {
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateLoose);
        Sim_AttachBall(g_SimBall, PlayerOf(who));
    }

    // Length of the push that would part the reach shapes of a and b as they stand now. Read it
    // before the contact, which changes the answer by moving them.
    float Needed() const
    {
        float x, z;
        Col_SeparateReachShapes(&x, &z, nullptr, nullptr, nullptr, nullptr, a, b);
        return std::sqrt(x * x + z * z);
    }

    SimEntity* a = nullptr;
    SimEntity* b = nullptr;
    SimEntity* c = nullptr;
};

TEST_F(ShooterContacts, TheShootingFoulChanceIsTheRulesBaseByTheDistanceToTheBasket)
{
    // Rule, distance, expected chance. Rule 2 has a base of 0.175 and rule 1 of 0.25, rule 0 gives
    // nothing, and 7 acts as 2. The base is whole up to 548.64 cm, 0.33 of it from 609.6, and
    // linear between: 579.12 is halfway, so the factor is (1 + 0.33) / 2 = 0.665.
    const std::tuple<int32_t, float, float> cases[] = {
        {2, 300.0f, 0.175f},          {1, 300.0f, 0.25f},           {0, 300.0f, 0.0f},
        {7, 300.0f, 0.175f},          {2, 548.64f, 0.175f},         {2, 609.6f, 0.175f * 0.33f},
        {2, 900.0f, 0.175f * 0.33f},  {2, 579.12f, 0.175f * 0.665f}, {1, 700.0f, 0.25f * 0.33f},
    };
    for (const auto& [rule, distance, expected] : cases) {
        SCOPED_TRACE(distance);
        SCOPED_TRACE(rule);
        g_GameSettings.RuleShootingFoul = rule;
        Stand(a, 0.0f, kBasketZ - distance, 0);
        EXPECT_NEAR(Col_GetShootingFoulChance(a), expected, 1e-4f);
    }
}

TEST_F(ShooterContacts, AJumpShooterMovesNobodyAgainstAScreenerAndGivesWayToAMover)
{
    SetAnimFlags(a, 1u << 12);
    // The kinds follow the order of the bodies, so b is the screener here and a the shooter.
    Col_ShooterContact(b, a, 0, 0, COL_KIND_SCREEN, COL_KIND_SHOOTER, kColPairReach);
    EXPECT_EQ(Moved(a, 0.0f, 900.0f), 0.0f);
    EXPECT_EQ(Moved(b, 0.0f, 915.0f), 0.0f);

    // The first contact moved nobody, so this is still the starting overlap, and a has to take at
    // least nine tenths of it alone.
    const float need = Needed();
    Col_ShooterContact(a, b, 0, 0, COL_KIND_SHOOTER, COL_KIND_MOVER, kColPairReach);
    EXPECT_GT(Moved(a, 0.0f, 900.0f), need * 0.9f);
    EXPECT_EQ(Moved(b, 0.0f, 915.0f), 0.0f);
}

TEST_F(ShooterContacts, JumpersGiveWayByTheAirTheBallAndTheReboundRatings)
{
    // Both in a reach jump: half each, both stop drifting.
    SetAnimFlags(a, 1u << 19);
    // A different bit from a's on purpose: 19 and 21 both count as a reach jump, so the push is
    // still shared evenly.
    SetAnimFlags(b, 1u << 21);
    float need = Needed();
    Col_JumpersContact(a, b, 0, 0, COL_KIND_JUMPER, COL_KIND_JUMPER, kColPairReach);
    EXPECT_NEAR(Moved(a, 0.0f, 900.0f), need * 0.5f, 0.5f);
    EXPECT_NEAR(Moved(b, 0.0f, 915.0f), need * 0.5f, 0.5f);
    EXPECT_EQ(a->move->stopDrift, g_SimTime);
    EXPECT_EQ(b->move->stopDrift, g_SimTime);

    // The ball holds its jumper's ground, whatever the ratings.
    Overlap();
    SetAnimFlags(a, 0);
    SetAnimFlags(b, 0);
    // The first contact stamped this with the sim time; it is cleared so the check below can tell
    // that the holder is not stamped again.
    b->move->stopDrift = 0.0f;
    Hold(b);
    OwnRecord ra(a), rb(b), rc(c);
    // 99 against 1 favours a as strongly as it can, so his taking the whole push shows that the
    // ball outweighs the ratings.
    ra->ratings[kRatingReboundOffense] = 99;
    rb->ratings[kRatingReboundDefense] = 1;
    need = Needed();
    Col_JumpersContact(a, b, 0, 0, COL_KIND_JUMPER, COL_KIND_JUMPER, kColPairReach);
    EXPECT_NEAR(Moved(a, 0.0f, 900.0f), need, 0.5f);
    EXPECT_EQ(Moved(b, 0.0f, 915.0f), 0.0f);
    EXPECT_EQ(b->move->stopDrift, 0.0f);
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    g_OffenseTeam = &g_HomeTeam;   // the away player's catch switched possession
    g_DefenseTeam = &g_AwayTeam;

    // Two defenders: the higher stored Rebound Defense holds; on equal
    // ratings the first body does.
    for (const auto& [first, second, aHolds] : {std::tuple{60, 80, false}, {80, 60, true}, {70, 70, true}}) {
        SCOPED_TRACE(first);
        Stand(b, 0.0f, 900.0f, 0);
        Stand(c, 0.0f, 915.0f, 32768);
        b->ai->contactCount = c->ai->contactCount = 0;
        for (SimEntity* who : {b, c})
            who->move->params.words[14] = who->move->params.words[16] = 0;
        rb->ratings[kRatingReboundDefense] = int8_t(first);
        rc->ratings[kRatingReboundDefense] = int8_t(second);
        Col_JumpersContact(b, c, 0, 0, COL_KIND_JUMPER, COL_KIND_JUMPER, kColPairReach);
        // aHolds speaks of the first body passed, which is b here and not the fixture's a. Each
        // line checks both ways: with 60 against 80, b must have moved and c must not have.
        EXPECT_EQ(Moved(b, 0.0f, 900.0f) == 0.0f, aHolds);
        EXPECT_EQ(Moved(c, 0.0f, 915.0f) == 0.0f, !aHolds);
    }
}

TEST_F(ShooterContacts, ALoneDefenderWithTheLowerRatingHoldsWhenNearerTheBasket)
{
    // The attacker has the better rating but stands farther from the basket
    // the offence attacks (+z): the defender in front of him holds.
    Stand(a, 0.0f, 900.0f, 0);
    Stand(b, 0.0f, 915.0f, 32768);
    a->ai->contactCount = b->ai->contactCount = 0;
    OwnRecord ra(a), rb(b);
    ra->ratings[kRatingReboundOffense] = 90;
    rb->ratings[kRatingReboundDefense] = 40;
    // Nobody has the ball, so it cannot settle this. From the basket a is 372.54 cm away and b
    // 357.54, and that outweighs 90 against 40.
    Col_JumpersContact(a, b, 0, 0, COL_KIND_JUMPER, COL_KIND_JUMPER, kColPairReach);
    EXPECT_GT(Moved(a, 0.0f, 900.0f), 1.0f);
    EXPECT_EQ(Moved(b, 0.0f, 915.0f), 0.0f);
}

TEST_F(ShooterContacts, ASmallerDefenderInTheFinishersPathIsKnockedDownAsACharge)
{
    // A layup (bit 13) by the holder, the defender in front and 0.1 smaller.
    Hold(a);
    SetAnimFlags(a, 1u << 13);
    a->scale = 1.0f;
    b->scale = 0.9f;
    // Emptied so that the counts below see this contact alone.
    ColCallLog().clear();
    Col_ShooterContact(a, b, 0, 0, COL_KIND_SHOOTER, COL_KIND_PLANTED, kColPairReach);
    const ColCallRecord* hit = Find("hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->first, b);
    // An ASSERT, because the next line indexes two from the end and would wrap round on a shorter
    // log. The order matters too: the defender's rumble comes first, then the finisher's.
    ASSERT_EQ(Count("rumble"), 2);
    EXPECT_EQ(ColCallLog()[ColCallLog().size() - 2].first, b);
    EXPECT_EQ(ColCallLog().back().first, a);
    EXPECT_EQ(Count("reaction"), 0);
    EXPECT_GT(Moved(b, 0.0f, 915.0f), 1.0f);
    // Slots count from 1 and the contest array from 0. A defender who is knocked down leaves no
    // contest on the shot.
    EXPECT_EQ(a->collision->contest[PlayerOf(b)->slot - 1], 0.0f);

    // A much bigger defender only reacts, and contests the finish fully.
    Overlap();
    b->scale = 1.2f;
    ColCallLog().clear();
    Col_ShooterContact(a, b, 0, 0, COL_KIND_SHOOTER, COL_KIND_PLANTED, kColPairReach);
    EXPECT_EQ(Count("hit"), 0);
    EXPECT_EQ(Count("reaction"), 1);
    EXPECT_EQ(a->collision->contest[PlayerOf(b)->slot - 1], 1.0f);
    b->scale = 1.0f;
}

TEST_F(ShooterContacts, AMarkedDefenderIsNotRolledAgainstTwice)
{
    // An airborne standing jump shot by the holder against a jumping defender.
    Hold(a);
    SetAnimFlags(a, 1u << 12);
    a->move->descriptor = &g_JumpShotMove;
    ShotParams* sp = Mvs_GetShotParams(a->move);
    sp->shotFlags = SHOTFLAG_AIRBORNE;
    sp->shotKind = SHOTKIND_STANDING;
    sp->shotState = SHOTSTATE_HANG;
    // At 372.54 cm from the basket this rule gives the full 0.25, so there is a real chance to
    // roll for.
    g_GameSettings.RuleShootingFoul = 1;
    b->collision->flags &= ~kColFlagContested;
    ZkRandom_Seed(&g_GameRandom, 7);

    // A copy of the generator gives the same next number as the original unless the original was
    // drawn from in between, so comparing the two shows whether the contact rolled.
    ZkRandom before = g_GameRandom;
    Col_ShooterContact(a, b, 0, 0, COL_KIND_SHOOTER, COL_KIND_JUMPER, kColPairReach);
    EXPECT_TRUE(b->collision->flags & kColFlagContested);
    EXPECT_NE(ZkRandom_Next(&before), ZkRandom_Next(&g_GameRandom)) << "one draw was made";

    Overlap();
    SetAnimFlags(a, 1u << 12);
    // Taken afresh, since the comparison above drew from the game's generator itself.
    before = g_GameRandom;
    Col_ShooterContact(a, b, 0, 0, COL_KIND_SHOOTER, COL_KIND_JUMPER, kColPairReach);
    ZkRandom after = g_GameRandom;
    EXPECT_EQ(ZkRandom_Next(&before), ZkRandom_Next(&after)) << "no second draw";
    a->move->descriptor = &g_DefaultMove;
}

// ---------------------------------------------------------------------------
// The contests

TEST_F(ShooterContacts, TheReachingFoulChanceFollowsTheTableByReachCount)
{
    struct Case {
        int32_t count, port, skill, rule;
        float expected;
    };
    // Rule 1 halves what rule 2 gives, 0.7 to 0.35 for four reaches at skill 2, and rule 0 removes
    // it. Port -1 has its own figures: one reach at skill 1 costs 0.07 there but 0.05 on port 0.
    // Skill 0 levels off, with 0.1 for four reaches and for seven.
    const Case cases[] = {
        {0, -1, 1, 2, 0.0f},  {1, -1, 1, 2, 0.07f}, {2, -1, 1, 2, 0.2f},  {3, -1, 2, 2, 0.0f},
        {9, -1, 0, 2, 0.0f},  {3, 0, 0, 2, 0.05f},  {4, 0, 0, 2, 0.1f},   {7, 0, 0, 2, 0.1f},
        {1, 0, 1, 2, 0.05f},  {4, 0, 1, 2, 0.25f},  {6, 0, 1, 2, 0.35f},  {2, 1, 2, 2, 0.35f},
        {4, 1, 2, 2, 0.7f},   {4, 1, 2, 1, 0.35f},  {4, 1, 2, 0, 0.0f},   {4, 1, 3, 2, 0.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.count);
        SCOPED_TRACE(k.skill);
        EXPECT_FLOAT_EQ(Col_GetReachFoulChance(k.count, k.port, k.skill, k.rule), k.expected);
    }
}

TEST_F(ShooterContacts, TheReachClockSpreadsOneReachsChanceOverItsWindow)
{
    // p = 0.7 over frames of 1/60 s: the frames' chances add up to p, and a
    // longer reach draws no more.
    ColBody* body = a->collision;
    body->reachClock = 0.0f;
    // The chance that no frame so far has called the foul. Frame chances combine by product, not
    // by sum: five equal ones would be about 0.214 each, since 0.786 to the fifth is 0.3, and not
    // 0.7 / 5 = 0.14.
    double none = 1.0;
    int frames = 0;
    // The limit makes a clock that never runs out fail the count below instead of looping for
    // ever.
    for (; frames < 100; ++frames) {
        const float chance = Col_ChargeReachClock(body, 0.7f, 1.0f / 60.0f);
        if (chance == 0.0f)
            break;
        none *= 1.0 - double(chance);
    }
    // Four frames come to 0.067 s and five to 0.083, the first total past 0.08.
    EXPECT_EQ(frames, 5);
    EXPECT_NEAR(1.0 - none, 0.7, 0.01);
    EXPECT_GE(body->reachClock, 0.08f);
    EXPECT_EQ(Col_ChargeReachClock(body, 0.7f, 1.0f / 60.0f), 0.0f);
}

TEST_F(ShooterContacts, ABlockAtTheHandsNeedsTheBallHighAndKnocksItAside)
{
    // The blocker (bit 19) at his hand height; the holder's shot (bit 14).
    for (const auto& [lift, blocks] : {std::tuple{0.0f, false}, {200.0f, true}}) {
        SCOPED_TRACE(lift);
        Stand(b, 0.0f, 1000.0f, 32768);
        // Lifts the body off its standing height of 95 cm. This has to come before Pose, because
        // the ball is placed from the joints of the lifted blocker.
        PutAt(b, 0.0f, 95.0f + lift, 1000.0f, 32768);
        Pose();
        Stand(a, 0.0f, 950.0f, 0);
        Hold(a);
        SetAnimFlags(b, 1u << 19);
        SetAnimFlags(a, 1u << 14);
        // The ball between the blocker's left wrist and hand.
        float* ball = g_SimBall->physics->position;
        // In both rounds the ball sits at the same spot in the blocker's hand, so only its height
        // can decide the result.
        for (int k = 0; k < 3; ++k)
            ball[k] = 0.5f * (Joint(b, 26)[k] + Joint(b, 27)[k]);
        const int changed = Col_RunHeldBallContests(b, a, g_SimBall);
        EXPECT_EQ(changed, blocks ? 1 : 0);
        EXPECT_EQ(g_SimBall->holder == a, !blocks);
        if (blocks) {
            const float* v = g_SimBall->physics->velocity;
            EXPECT_EQ(g_SimBall->state, kBallStateLoose);
            EXPECT_EQ(g_SimBall->lastHolder, b);
            EXPECT_FLOAT_EQ(v[1], -304.8f);
            // Only the length of the level velocity is fixed; its direction is left open.
            EXPECT_NEAR(std::hypot(v[0], v[2]), 182.88f, 1e-3f);
        } else {
            Sim_DetachBall(g_SimBall, kBallStateLoose);
        }
    }
}

} // namespace
