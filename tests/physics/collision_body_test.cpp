// Collision bodies and shapes: who owns a body, the spheres posed on the
// joints, the contact-callback lists, the ball's touch of a body, the
// collision kinds and priorities, the joint-test table, the body cylinder and
// reach shape, the kept-movement ring and the hand points.
#include <gtest/gtest.h>

#include <functional>

#include "Game/anim/AnimSample.h"
#include "Game/data/RosterData.h"
#include "Game/physics/Collision.h"
#include "physics/collision_fixture.h"

namespace {

// Exercises the collision module's parts directly, without running a whole collision step. The
// base fixture first stands the players upright on a grid; a test then changes the animation,
// place or records of a player, calls the function concerned and compares the result with figures
// worked out by hand. e and p are the same player, as entity and as player. Spheres and bounds are
// read only after a pose, because Stand and Pose are what bring them in line with the joints.
// Flags, the ball's holder and the log function outlive a single case, so tests reset them between
// cases or at the end.
class ColBodies : public CollisionFixture {
protected:
    // The player's place in the list order of the movement records.
    size_t ListIndex(const SimEntity* who) const
    {
        // The result also indexes an array of ColMovementRecord, so those records must run in the
        // same order as all, which SetUp fills from Players().
        for (size_t i = 0; i < all.size(); ++i)
            if (&all[i]->ent == who)
                return i;
        // An entity that is not in the list gives 0, the same answer as the first player, so pass
        // only on-court players.
        return 0;
    }

    static constexpr int kRaiseRight = 2512;   // a hand-point animation: the right arm raised
    static constexpr int kSpin = 1048;         // one of the spin moves

    void AddClips() override
    {
        // The base adds kUpright, which Stand plays; without it no test here could stand a player
        // up.
        CollisionFixture::AddClips();
        KAnimClip raise = Standing(2, 1.0f);
        // A quarter turn about z lifts the right arm (along -x) straight up.
        const float half = -0.25f * 3.14159265f;
        // Rotations lie frame after frame, kPlayerJointCount to a frame, so joint 16 of frame 1 is
        // at kPlayerJointCount + 16. Both frames get the same turn, which keeps the arm up at
        // whatever time is sampled. The quaternion has w first and takes half the angle: -45
        // degrees here for a turn of -90.
        for (int f = 0; f < 2; ++f)
            raise.rotations[size_t(f) * kPlayerJointCount + 16] = {std::cos(half), 0.0f, 0.0f, std::sin(half)};
        Add(kRaiseRight, raise);
        Add(kSpin, Standing(11, 10.0f));
    }
};

// The three callbacks below are plain functions and can capture nothing, so they leave their call
// order here. The list lasts as long as the program: clear it before a run that is to be checked.
std::vector<int>& Ran()
{
    static std::vector<int> ran;
    return ran;
}

void First(SimEntity*, SimBall*, uint32_t, float*) { Ran().push_back(1); }
void Second(SimEntity*, SimBall*, uint32_t, float*) { Ran().push_back(2); }
void Third(SimEntity*, SimBall*, uint32_t, float*) { Ran().push_back(3); }

TEST_F(ColBodies, EveryEntityOnTheCourtOwnsABodyBenchPlayersNone)
{
    std::vector<const ColBody*> seen;
    // A failed ASSERT leaves only this lambda, not the test. The body is then missing from seen,
    // so the size check at the end fails too.
    auto check = [&](SimEntity* who, bool spheres) {
        const ColBody* b = who->collision;
        ASSERT_NE(b, nullptr);
        // seen is shared by the calls for all four kinds of entity, so a body shared between, say,
        // a player and a coach is caught as well.
        for (const ColBody* other : seen)
            EXPECT_NE(other, b);
        seen.push_back(b);
        EXPECT_EQ(b->entity, who);
        EXPECT_EQ(b->descriptor.Get(), spheres ? &g_PlayerColDesc : nullptr);
        EXPECT_EQ(b->ballContactEnabled, 1);
        EXPECT_EQ(b->reachCount, 0);
        EXPECT_EQ(b->reachClock, 0.0f);
        for (float c : b->contest)
            EXPECT_EQ(c, 0.0f);
    };
    for (SimPlayer* q : Players())
        check(&q->ent, true);
    for (SimReferee* r : Referees())
        check(&r->ent, true);
    for (SimCoach* c : Coaches())
        check(&c->ent, false);
    for (SimCheerleader* c : Cheerleaders())
        check(&c->ent, false);
    // Guards against short lists: the loops above would pass without complaint if one of them were
    // empty.
    EXPECT_EQ(seen.size(), size_t(kSimMaxPlayers + kSimMaxReferees + kSimMaxCoaches + kSimMaxCheerleaders));
    for (SimBench* b : Bench())
        EXPECT_EQ(b->ent.collision, nullptr);
}

TEST_F(ColBodies, TheTemplateSpheresArePosedOnTheJointsAtTheEntityScale)
{
    PlayerRecord tall{};
    tall.height = 84;
    // The record is a local, so the pointer is cleared at the end of the test, before TearDown
    // runs with the record gone.
    p->record = &tall;
    Sim_UpdatePlayerScale(p);
    const float scale = 84.0f / 72.0f;
    ASSERT_FLOAT_EQ(e->scale, scale);
    Play(e, kRaiseRight, 0.5f);
    // 12000 of 65536 is about 66 degrees. At such an oblique facing x and z both mix into each
    // result, so a swapped axis or sign shows up.
    PutAt(e, 100.0f, 95.0f, -200.0f, 12000);
    Pose();
    const ColShapeSet* set = e->collision->shapeSet;
    ASSERT_EQ(set->count, uint32_t(kColPlayerSpheres));
    // Starts inside out, so the first sphere sets all four sides.
    JointSphereBounds b = {1e9f, 1e9f, -1e9f, -1e9f};
    for (uint32_t i = 0; i < set->count; ++i) {
        SCOPED_TRACE(i);
        const ColSphere& t = g_PlayerColDesc.spheres[i];
        const ColSphere& s = set->spheres[i];
        ASSERT_EQ(s.joint, t.joint);
        const float* m = e->joints[t.joint].m;
        // Points are rows: the offset times the joint's matrix.
        EXPECT_NEAR(s.x, t.x * m[0] + t.y * m[4] + t.z * m[8] + m[12], 1e-3f);
        EXPECT_NEAR(s.y, t.x * m[1] + t.y * m[5] + t.z * m[9] + m[13], 1e-3f);
        EXPECT_NEAR(s.z, t.x * m[2] + t.y * m[6] + t.z * m[10] + m[14], 1e-3f);
        // The centre takes no scale beyond what the joint's matrix holds, but a radius never
        // passes through the matrix and has to be multiplied: 25.4 becomes about 29.63 at 84 / 72.
        EXPECT_FLOAT_EQ(s.r, t.r * scale);
        // The bounds are a rectangle on the floor: each sphere adds its centre plus and minus its
        // radius in x and z, and height plays no part.
        b = {std::fmin(b.minX, s.x - s.r), std::fmin(b.minZ, s.z - s.r), std::fmax(b.maxX, s.x + s.r),
             std::fmax(b.maxZ, s.z + s.r)};
    }
    const JointSphereBounds& got = e->collision->bounds;
    EXPECT_FLOAT_EQ(got.minX, b.minX);
    EXPECT_FLOAT_EQ(got.minZ, b.minZ);
    EXPECT_FLOAT_EQ(got.maxX, b.maxX);
    EXPECT_FLOAT_EQ(got.maxZ, b.maxZ);
    // The hands are the big spheres, 10 inches in radius.
    EXPECT_FLOAT_EQ(set->spheres[17].r, 25.4f * scale);
    // A sphere's index is not its joint's number. Contact masks use the joint: a touch of this
    // sphere sets bit 26, not bit 17.
    EXPECT_EQ(set->spheres[17].joint, 26u);
    EXPECT_EQ(set->spheres[22].joint, 19u);

    // A referee is posed the same way; a coach has nothing to pose.
    SimReferee* r = Referees()[0];
    EXPECT_EQ(r->ent.collision->shapeSet->count, uint32_t(kColPlayerSpheres));
    EXPECT_EQ(Coaches()[0]->ent.collision->shapeSet->count, 0u);
    p->record = nullptr;
}

TEST_F(ColBodies, AContactListKeepsFourEntriesAndDropsAndLogsAFifth)
{
    Col_SetLogFunction(kanim_test::Capture);
    kanim_test::Log().clear();
    ColBody* b = e->collision;
    // Both lists are emptied first, since the count of four below holds only when nothing is left
    // from the set-up.
    b->looseBall.count = 0;
    b->heldBall.count = 0;
    for (int i = 0; i < 4; ++i)
        Col_AddContactCallback(b, First, 0x1u << i, 0);
    EXPECT_TRUE(kanim_test::Log().empty());
    // The mask differs from the four before it, so masks[3] still being 0x8 shows that the
    // newcomer was dropped and did not overwrite the last entry.
    Col_AddContactCallback(b, Second, 0x10, 0);
    EXPECT_EQ(b->looseBall.count, 4);
    EXPECT_EQ(b->looseBall.masks[3], 0x8u);
    ASSERT_EQ(kanim_test::Log().size(), 1u);
    EXPECT_NE(kanim_test::Log()[0].find("contact list 0"), std::string::npos);
    // The other list is its own.
    Col_AddContactCallback(b, Second, 0x10, 1);
    EXPECT_EQ(b->heldBall.count, 1);
    EXPECT_EQ(b->heldBall.masks[0], 0x10u);
    EXPECT_EQ(kanim_test::Log().size(), 1u);
    // The log function is global; left on Capture it would swallow the messages of later tests.
    Col_SetLogFunction(Game_DebugPrintf);
}

TEST_F(ColBodies, ContactCallbacksRunLastFirstAndEveryEntryIsUsedUp)
{
    ColBody* b = e->collision;
    b->looseBall.count = 0;
    Col_AddContactCallback(b, First, 0x1, 0);
    Col_AddContactCallback(b, Second, 0x2, 0);
    Col_AddContactCallback(b, Third, 0x3, 0);
    Ran().clear();
    // Each call takes one entry off the end. Against contact 0x1, Third (0x3) runs, Second (0x2)
    // shares no bit and is only removed, then First (0x1) runs.
    while (b->looseBall.count > 0)
        Col_RunContactCallback(b, 0x1, e, g_SimBall, nullptr, 0);
    // Second's mask does not meet the contact: taken off, not called.
    EXPECT_EQ(Ran(), (std::vector<int>{3, 1}));
    EXPECT_EQ(b->looseBall.count, 0);
    // On an empty list the call does nothing; the count must stay 0 and not go negative.
    Col_RunContactCallback(b, 0x1, e, g_SimBall, nullptr, 0);
    EXPECT_EQ(b->looseBall.count, 0);
}

TEST_F(ColBodies, TheBallTouchesABodyWhoseBoundsItsSquareMeets)
{
    Stand(e, 0.0f, 0.0f, 0);
    const ColBody* b = e->collision;
    // On the chest.
    const float chest[4] = {0.0f, 133.5f, 25.0f, 12.065f};
    // The ball is x, y, z and radius, and the result has one bit for each joint touched, here
    // joint 11 alone.
    EXPECT_EQ(Col_GetBallContactJoints(b, chest), 1u << 11);
    // The square only touches the bounds' edge: it counts, the spheres say no.
    const float edge[4] = {0.0f, 133.5f, b->bounds.maxZ + 12.065f, 12.065f};
    EXPECT_EQ(Col_GetBallContactJoints(b, edge), 0u);
    // A ball beside the left hand sphere but past the bounds is not tested.
    const float beside[4] = {b->bounds.maxX + 12.07f, 147.0f, 2.0f, 12.065f};
    // 12.07 is 0.005 more than the ball's radius, so its square misses the bounds by that much and
    // the answer is 0.
    EXPECT_EQ(Col_GetBallContactJoints(b, beside), 0u);
    const float hand[4] = {b->bounds.maxX + 12.0f, 147.13f, 2.17f, 12.065f};
    // At 12.0 the square overlaps the bounds by 0.065. So slight an overlap reaches the sphere
    // only near its outermost point, hence the exact height and depth.
    EXPECT_EQ(Col_GetBallContactJoints(b, hand), 1u << 26);
    // A coach's body has no spheres to touch.
    const float atCoach[4] = {0.0f, 0.0f, 0.0f, 100.0f};
    EXPECT_EQ(Col_GetBallContactJoints(Coaches()[0]->ent.collision, atCoach), 0u);
}

TEST_F(ColBodies, ThePlayersKindIsTheFirstRuleThatHolds)
{
    SimEntity* other = &Team(g_AwayTeam)[0]->ent;
    struct Case {
        const char* name;
        // A function rather than ready values, because it has to run after the loop has reset the
        // player and must read g_SimTime at that moment.
        std::function<void()> set;
        ColKind kind;
    };
    const auto anim = [this](uint32_t bits) { SetAnimFlags(e, bits); };
    const auto holds = [this] { Sim_AttachBall(g_SimBall, p); };
    const Case cases[] = {
        {"nothing", [] {}, COL_KIND_OFFBALL},
        {"a reaction holding the ball and spinning",
         [&] {
             // The spin and moving rules and the held ball apply here as well, so the case shows
             // that bit 22 is tested before them. Play comes before anim because the flags are
             // written to the animation now playing.
             holds();
             Play(e, kSpin);
             anim(1u << 22 | 1u << 4);
         },
         COL_KIND_REACTING},
        {"a spin animation", [&] { Play(e, kSpin); }, COL_KIND_SPIN},
        {"a shot", [&] { anim(1u << 29 | 1u << 19); }, COL_KIND_SHOOTER},
        {"a rebound reach standing", [&] { anim(1u << 17); }, COL_KIND_JUMPER},
        {"a rebound reach on the move", [&] { anim(1u << 17 | 1u << 4); }, COL_KIND_MOVER},
        {"the shot lock", [&] { e->move->stateFlags = 1ull << 14; }, COL_KIND_JUMPER},
        {"screening under a controller",
         [&] {
             e->control->port = 0;
             e->control->inputFlags = 1u << 7;
         },
         COL_KIND_SCREEN},
        {"the screen input without a controller", [&] { e->control->inputFlags = 1u << 7; }, COL_KIND_OFFBALL},
        {"a post-up stance", [&] { e->move->stateFlags = 1ull << 16; }, COL_KIND_POSTUP},
        {"catching", [&] { anim(1u << 11); }, COL_KIND_RECEIVER},
        {"dribbling", [&] {
             holds();
             anim(1u << 4);
         },
         COL_KIND_DRIBBLER},
        {"holding before the dribble-move deadline",
         [&] {
             // The deadline must lie strictly ahead: half a second to go makes a dribble move,
             // while a deadline equal to g_SimTime already makes a plain holder.
             holds();
             e->move->deadline = g_SimTime + 0.5f;
         },
         COL_KIND_DRIBBLE_MOVE},
        {"holding after it", [&] {
             holds();
             e->move->deadline = g_SimTime;
         },
         COL_KIND_HOLDER},
        {"a planted animation", [&] { anim(1u << 26); }, COL_KIND_PLANTED},
        {"a locomotion stance", [&] { anim(1u << 4 | 1u << 16); }, COL_KIND_PLANTED},
        {"on the move", [&] { anim(1u << 4); }, COL_KIND_MOVER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stand plays kUpright again, which ends a spin left by an earlier case. The flags are
        // cleared after it so that they are cleared on that animation.
        Stand(e, 0.0f, 0.0f, 0);
        Stand(other, 0.0f, 500.0f, 0);
        SetAnimFlags(e, 0);
        e->move->stateFlags = 0;
        e->move->deadline = 0.0f;
        e->control->port = -1;
        e->control->inputFlags = 0;
        // The ball may still be held from the case before, which would turn an off-ball case into
        // a holder's.
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateLoose);
        c.set();
        EXPECT_EQ(Col_GetPlayerKind(e), c.kind);
    }
    e->control->port = -1;
    e->control->inputFlags = 0;
    e->move->stateFlags = 0;
}

TEST_F(ColBodies, PrioritiesPutShootersFirstAndIdlePlayersLast)
{
    struct Case {
        uint32_t anim;
        uint64_t move;
        bool holds;
        bool offence;
        // Lower numbers come first. The rows with two conditions fix the order of the rules: a
        // holder with bit 14 gets 9 and one in a post-up 30, both ahead of the plain holder's 40.
        int priority;
    };
    const Case cases[] = {
        {1u << 14, 0, true, true, 9},   {1u << 13, 0, false, true, 10}, {1u << 19, 0, false, true, 20},
        {1u << 17, 0, false, true, 20}, {0, 1ull << 14, false, true, 20}, {0, 1ull << 16, true, true, 30},
        {0, 0, true, true, 40},         {1u << 4, 0, false, true, 48},  {1u << 4, 0, false, false, 49},
        {0, 0, false, true, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.priority);
        // Only the side differs between the 48 and 49 rows: a moving player on the home team comes
        // just before one on the away team.
        SimPlayer* who = Team(c.offence ? g_HomeTeam : g_AwayTeam)[1];
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateLoose);
        if (c.holds)
            Sim_AttachBall(g_SimBall, who);
        SetAnimFlags(&who->ent, c.anim);
        who->ent.move->stateFlags = c.move;
        EXPECT_EQ(Col_GetPriority(&who->ent), c.priority);
        SetAnimFlags(&who->ent, 0);
        who->ent.move->stateFlags = 0;
    }
}

TEST_F(ColBodies, OnlySevenPairsSkipTheJointTest)
{
    // Each pair is written once, smaller kind first; the loop below matches it in either order, so
    // the table has to be symmetric.
    const int skipped[][2] = {{2, 12}, {3, 12}, {4, 4}, {5, 10}, {6, 6}, {6, 12}, {7, 7}};
    int zeros = 0;
    for (int a = 1; a <= kColKindCount; ++a)
        for (int b = 1; b <= kColKindCount; ++b) {
            bool listed = false;
            for (const auto& s : skipped)
                listed |= (s[0] == a && s[1] == b) || (s[0] == b && s[1] == a);
            EXPECT_EQ(Col_PairUsesJointTest(a, b), listed ? 0 : 1) << a << ", " << b;
            zeros += Col_PairUsesJointTest(a, b) == 0;
        }
    // 14 - 3 = 11 zeros. A pair entered twice in the list above, or with a kind out of range,
    // would leave fewer and fail here.
    EXPECT_EQ(zeros, 7 * 2 - 3);   // the three same-kind pairs count once
}

TEST_F(ColBodies, TheCylinderAndTheReachShapeTurnWithTheFacing)
{
    Stand(e, 100.0f, 200.0f, 16384);
    AiRecord* ai = e->ai;
    ai->bodyRadius = 40.0f;
    // The offset is in the player's own axes, 10 to the right and 20 ahead. Turned to face +x it
    // becomes (20, -10), and added to (100, 200) it puts the centre at (120, 190).
    ai->bodyOffset[0] = 10.0f;
    ai->bodyOffset[2] = 20.0f;
    float centre[3], offset[3], radius;
    Col_GetBodyCylinder(centre, offset, &radius, e);
    // Facing +x: forward is +x, right is -z.
    EXPECT_NEAR(offset[0], 20.0f, 1e-3f);
    EXPECT_NEAR(offset[2], -10.0f, 1e-3f);
    EXPECT_NEAR(centre[0], 120.0f, 1e-3f);
    EXPECT_NEAR(centre[2], 190.0f, 1e-3f);
    EXPECT_EQ(radius, 40.0f);
    // The outputs are optional: with all three null the call only has to return.
    Col_GetBodyCylinder(nullptr, nullptr, nullptr, e);

    ai->footCentre[0] = 0.0f;
    ai->footCentre[2] = 5.0f;
    // A segment holds its two x values and then its two z values, in the player's axes as in the
    // world. The front one's first end, 12 right and 8 ahead of the base, lands at x 105 + 8 = 113
    // and z 200 - 12 = 188.
    ai->capsule = AiCapsule{{12.0f, 0.0f}, {-12.0f, 0.0f}, 8.0f, {12.0f, -12.0f, 8.0f, 8.0f}, {12.0f, -12.0f, -8.0f, -8.0f}};
    ColReachShape s;
    Col_BuildReachShape(&s, e);
    // The base is 5 cm ahead: (105, 200); the first hand 12 cm to the right.
    EXPECT_NEAR(s.disc1[0], 105.0f, 1e-3f);
    EXPECT_NEAR(s.disc1[1], 188.0f, 1e-3f);
    EXPECT_NEAR(s.disc2[0], 105.0f, 1e-3f);
    EXPECT_NEAR(s.disc2[1], 212.0f, 1e-3f);
    EXPECT_EQ(s.radius, 8.0f);
    // The front segment runs across, 8 cm ahead; the back one 8 cm behind.
    EXPECT_NEAR(s.seg1[0], 113.0f, 1e-3f);
    EXPECT_NEAR(s.seg1[1], 113.0f, 1e-3f);
    EXPECT_NEAR(s.seg1[2], 188.0f, 1e-3f);
    EXPECT_NEAR(s.seg1[3], 212.0f, 1e-3f);
    EXPECT_NEAR(s.seg2[0], 97.0f, 1e-3f);
    EXPECT_NEAR(s.seg2[2], 188.0f, 1e-3f);
}

TEST_F(ColBodies, APlayerHeldBackForSixteenFramesCountsAsBlocked)
{
    AiRecord* ai = e->ai;
    // The ring starts full of ones, so a player is not taken as blocked before he has been held
    // back for a while.
    ASSERT_EQ(ai->movementMean, 1.0f);
    EXPECT_EQ(Col_IsPlayerBlocked(e), 0);
    ColMovementRecord records[kSimMaxPlayers] = {};
    // Running: 10 cm wanted, 1 cm kept.
    SetAnimFlags(e, 1u << 8);
    const size_t i = ListIndex(e);
    records[i].lengthBefore = 10.0f;
    records[i].keptLength = 1.0f;
    e->control->desiredSpeed = 0.8f;
    e->control->desiredHeading = 1234;
    // This i hides the list index above, which is harmless since the records were filled before
    // the loop. Each pass replaces one of the 16 entries with 1 / 10 = 0.1.
    for (int i = 0; i < 12; ++i)
        Col_UpdateBlockedRatio(records);
    // Four ones and twelve tenths make 5.2 / 16 = 0.325, which does not yet count as blocked; the
    // full ring's 0.1 does.
    EXPECT_NEAR(ai->movementMean, (4.0f + 12.0f * 0.1f) / 16.0f, 1e-5f);
    EXPECT_EQ(Col_IsPlayerBlocked(e), 0);
    for (int i = 0; i < 4; ++i)
        Col_UpdateBlockedRatio(records);
    EXPECT_NEAR(ai->movementMean, 0.1f, 1e-5f);
    EXPECT_EQ(Col_IsPlayerBlocked(e), 1);
    // Sixteen writes bring the index round to 0, so the newest entry is in slot 15, together with
    // the speed and heading wanted at the time.
    EXPECT_EQ(ai->movementIndex, 0);
    EXPECT_EQ(ai->movement[15].desiredHeading, 1234u);
    EXPECT_EQ(ai->movement[15].desiredSpeed, 0.8f);
    // Standing still nothing is held back, whatever was kept.
    SetAnimFlags(e, 0);
    // Sixteen passes are needed to push out every 0.1; fewer would leave the mean below 1.
    for (int i = 0; i < 16; ++i)
        Col_UpdateBlockedRatio(records);
    EXPECT_NEAR(ai->movementMean, 1.0f, 1e-5f);
}

TEST_F(ColBodies, TheMovementRecordsAreTheBodiesMovesBeforeAndAfter)
{
    ColMovementRecord records[kSimMaxPlayers] = {};
    // With the previous position at the origin, the frame's move equals the new position: (3, 4),
    // of length 5.
    e->body->previous.position[0] = 0.0f;
    e->body->previous.position[2] = 0.0f;
    e->body->position[0] = 3.0f;
    e->body->position[2] = 4.0f;
    const size_t i = ListIndex(e);
    // The flag 1 stores the move before collisions and 0 the one after. The order matters, as the
    // kept length is measured along the first move's direction.
    Col_SnapshotMovement(records, 1);
    EXPECT_EQ(records[i].lengthBefore, 5.0f);
    // Pushed back along the way he went and sideways.
    e->body->position[0] = 0.6f + 4.0f;
    // (4, -3) is at right angles to (3, 4), so only the (0.6, 0.8) part counts: 4.6 * 0.6 - 2.2 *
    // 0.8 = 1.0 kept, though the body ended up about 5.1 from its start.
    e->body->position[2] = 0.8f - 3.0f;
    Col_SnapshotMovement(records, 0);
    EXPECT_NEAR(records[i].keptLength, 1.0f, 1e-5f);
    EXPECT_EQ(records[i].after[0], 4.6f);
}

TEST_F(ColBodies, TheMotionPointIsTheVelocityPlusTheTurnedOffset)
{
    Stand(e, 0.0f, 0.0f, 16384);
    e->body->velocity[0] = 30.0f;
    // A large vertical speed, to show that height is left out of both the point and the returned
    // length.
    e->body->velocity[1] = 99.0f;
    e->body->velocity[2] = 40.0f;
    e->ai->probeOffset[2] = 10.0f;
    float m[3];
    // Facing +x, the 10 ahead is added to x: (30 + 10, 40) gives (40, 40), whose length is about
    // 56.57.
    EXPECT_NEAR(Col_UpdateMotionPoint(m, e), std::sqrt(40.0f * 40.0f + 40.0f * 40.0f), 1e-3f);
    EXPECT_NEAR(m[0], 40.0f, 1e-3f);
    EXPECT_EQ(m[1], 0.0f);
    EXPECT_NEAR(m[2], 40.0f, 1e-3f);
}

TEST_F(ColBodies, AHandPointIsTheMidpointOfTheHigherWristAndItsForearm)
{
    Col_ComputeHandPoints();
    const ColHandPoint* raised = nullptr;
    // The table is searched by animation, so this test does not depend on the slot that
    // kRaiseRight has.
    for (const ColHandPoint& h : g_ColHandPoints)
        if (h.anim == Anim_Ref(kRaiseRight))
            raised = &h;
    ASSERT_NE(raised, nullptr);
    float wrist[3], forearm[3];
    Anim_GetJointPosition(Anim_Ref(kRaiseRight), 19, wrist, 0.0f);
    Anim_GetJointPosition(Anim_Ref(kRaiseRight), 18, forearm, 0.0f);
    // Makes sure the clip really lifts the arm. The limit is 160 cm less the root's height of 95,
    // so 65 above the root; with the arm down the midpoint check would not show that the higher
    // wrist was chosen.
    ASSERT_GT(wrist[1], 160.0f - 95.0f);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(raised->point[k], (wrist[k] + forearm[k]) * 0.5f, 1e-4f);
    // Fixes the table's order at two slots, so moving entries about is noticed.
    EXPECT_EQ(g_ColHandPoints[0].anim, Anim_Ref(654));
    EXPECT_EQ(g_ColHandPoints[13].anim, Anim_Ref(1702));
}

} // namespace
