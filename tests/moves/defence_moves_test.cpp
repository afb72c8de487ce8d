// The defence's moves: guard pressure and the guard-target hysteresis, the
// stances' choices (idle, target, contest, body contact and its limits, the
// fidget), the closely-guarded test, the reach's row filters, timing and
// slide, the push's rows and timing, and the ball-protect stance's side,
// ball switch, snap and exits.
#include "moves/dribble_fixture.h"

#include "Game/anim/AnimSample.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/Locomotion.h"
#include "Game/moves/ShotMoves.h"
#include "Game/physics/Collision.h"

namespace {

// The attacker is the home ball handler at the origin, facing positive z, and the defender is his
// opposite number. Many tests place the two and call a move's functions directly, so a result
// follows from one call on a known pose.
class Defence : public DribbleGame {
protected:
    void SetUp() override
    {
        DribbleGame::SetUp();
        Court();
        a = Home(0);
        d = Away(0);
        ClearCourt({a, d});
        Face(a, 0.0f, 0.0f, 0);
        Steer(&a->ent, 0.0f, 0);
        Steer(&d->ent, 0.0f, 0);
        // One frame runs after the placement, so a test starts from a simulation that has already
        // seen these positions and idle sticks.
        Step();
    }

    // The defender dist cm from the attacker, on the attacker's line to the
    // end line he attacks, facing him.
    void OnTheLine(SimPlayer* def, SimPlayer* att, float dist)
    {
        // Direction works as a sign as well as a factor, so it has to be 1 or -1 for dist to be in
        // centimetres. With 1, an attacker at the origin and a dist of 100, the defender stands at
        // z = 100 facing 32768, back toward him.
        const float dir = float(att->team->gameState->Direction);
        const float* at = att->ent.body->position;
        Face(def, at[0], at[2] + dir * dist, dir > 0 ? 32768 : 0);
    }

    // One kind-3 record over every speed and turn: the stance's record holds
    // whatever the stick does.
    void UseProtectSet(SimPlayer* p)
    {
        // Static because the move state keeps pointers to the record and its set after this
        // function has returned.
        static const LocomotionAnimRecord kRecord = {kLocoMoveSwitch, Anim_Ref(1887), -32768, 32768, 0, 1.0f,
                                                     1.0f, &g_BallProtectMove, nullptr, nullptr};
        static const LocomotionSet kSet = {{{0.0f, 1.0f, &kRecord}}};
        MoveState* m = p->ent.move;
        // Set, band and record are replaced together so that the three agree; a leftover band
        // would still point into the old set.
        m->locomotionSet = &kSet;
        m->locomotionBand = &kSet.bands[0];
        m->locomotionRecord = &kRecord;
    }

    // Reach and push lock the move state. The lock is dropped first so that a test can start a
    // move, or start the same one again, without playing the last one out.
    void Switch(SimPlayer* p, const MoveDescriptor* move)
    {
        Mvs_SetLocked(p->ent.move, false);
        Mvs_SwitchMove(&p->ent, move);
    }

    SimPlayer* a = nullptr;
    SimPlayer* d = nullptr;
};

TEST_F(Defence, GuardPressureFallsWithDistanceAndTheTwoCones)
{
    OnTheLine(d, a, 100.0f);
    // The pressure is 1 - (91.44 + distance) / 548.64, and the 0.5 and 2.0 cancel on the line. At
    // 100 cm that is 1 - 191.44 / 548.64 = 0.651.
    EXPECT_NEAR(Mvs_GetGuardPressure(&d->ent, &a->ent), 0.5f * (1.0f - 191.44f / 548.64f) * 2.0f, 1e-4f);
    EXPECT_NEAR(Mvs_GetGuardPressure(&d->ent, &a->ent), 0.651f, 1e-3f);
    OnTheLine(d, a, 457.2f);
    // 457.2 + 91.44 is exactly 548.64, so the pressure has just run out. Farther off the formula
    // goes negative, and the next check shows that the result stays at zero.
    EXPECT_NEAR(Mvs_GetGuardPressure(&d->ent, &a->ent), 0.0f, 1e-5f);
    OnTheLine(d, a, 548.64f);
    EXPECT_EQ(Mvs_GetGuardPressure(&d->ent, &a->ent), 0.0f);
    // Facing away from him: outside the defender's cone.
    OnTheLine(d, a, 100.0f);
    // Same spot and distance, so only the half turn can take the pressure away.
    Anim_SetFacing(&d->ent, Anim_GetFacing(&d->ent) + 32768);
    EXPECT_EQ(Mvs_GetGuardPressure(&d->ent, &a->ent), 0.0f);
    // Level with him: outside the attacker's cone toward the end line.
    Face(d, 100.0f, 0.0f, -16384);
    // He looks straight at the attacker, so his own cone is satisfied; his place beside the
    // attacker is what fails.
    EXPECT_EQ(Mvs_GetGuardPressure(&d->ent, &a->ent), 0.0f);
}

TEST_F(Defence, AGuardTargetIsKeptAbovePointZeroOneAndTakenAbovePointZeroThreeFive)
{
    // On the line the pressure is 1 - (91.44 + d) / 548.64.
    auto at = [](float pressure) { return (1.0f - pressure) * 548.64f - 91.44f; };
    // A pressure of 0.02, at about 446 cm, lies between the two thresholds. A target already held
    // is kept there, and with none held nobody is taken up.
    OnTheLine(d, a, at(0.02f));
    d->ent.move->guardTarget = &a->ent;
    EXPECT_EQ(Mvs_GetGuardedAttacker(&d->ent), &a->ent);
    d->ent.move->guardTarget = nullptr;
    EXPECT_EQ(Mvs_GetGuardedAttacker(&d->ent), nullptr);
    OnTheLine(d, a, at(0.03f));
    EXPECT_EQ(Mvs_GetGuardedAttacker(&d->ent), nullptr);
    // 0.03 is still short of the 0.035 needed to take a target, and 0.04, at about 435 cm, is past
    // it.
    OnTheLine(d, a, at(0.04f));
    EXPECT_EQ(Mvs_GetGuardedAttacker(&d->ent), &a->ent);
}

TEST_F(Defence, TheDefensiveStanceIdlesWithoutATargetAndStancesWithOne)
{
    // At 1000 cm the pressure is zero whichever end the home team attacks, so there is nobody to
    // guard.
    Face(d, 0.0f, -1000.0f, 0);
    Switch(d, &g_DefensiveStanceMove);
    EXPECT_EQ(d->ent.move->guardState, 0);
    const int idle = moves_test::PlayingA(d->ent);
    // Any clip of the idle table will do, so the test checks membership and not one number.
    EXPECT_NE(std::find(std::begin(g_StanceIdleAnims), std::end(g_StanceIdleAnims), idle),
              std::end(g_StanceIdleAnims))
        << idle;
    OnTheLine(d, a, 150.0f);
    Switch(d, &g_DefensiveStanceMove);
    ASSERT_EQ(g_SimBall->holder, &a->ent);
    EXPECT_EQ(d->ent.move->guardTarget, &a->ent);
    EXPECT_EQ(d->ent.move->guardState, 1);
    EXPECT_EQ(moves_test::PlayingA(d->ent), 1765);
    // A shooter near his basket is contested.
    const float dir = float(a->team->gameState->Direction);
    Face(a, 0.0f, dir * 1000.0f, dir > 0 ? 0 : 32768);
    OnTheLine(d, a, 150.0f);
    // The descriptor is written directly, without starting a shot, because the stance needs only a
    // holder who counts as shooting.
    a->ent.move->descriptor = &g_JumpShotMove;
    ASSERT_TRUE(Mvs_IsShooting(a->ent.move));
    Switch(d, &g_DefensiveStanceMove);
    EXPECT_EQ(moves_test::PlayingA(d->ent), 1516);
    // Put back because the jump shot was never really started and its move must not run on from
    // here.
    a->ent.move->descriptor = &g_DefaultMove;
}

// The guard stance's body contact: an attacker who turned his back and
// presses the facing bits.
TEST_F(Defence, BodyContactStartsWithinItsLimitsAndEndsPastThem)
{
    const float dir = float(a->team->gameState->Direction);
    const int32_t away = dir > 0 ? 32768 : 0;   // his back to the end line he attacks
    Face(a, 0.0f, 0.0f, away);
    Input(&a->ent, kConInputFaceAway);
    OnTheLine(d, a, 200.0f);
    Switch(d, &g_GuardStanceMove);
    // A restart at 200 cm chooses the contact (243.84 limit).
    EXPECT_EQ(d->ent.move->guardState, 3);
    // The chosen clip is compared with the picker's answer for the same pair, so this test does
    // not depend on the players' sizes.
    EXPECT_EQ(moves_test::PlayingA(d->ent), Mvs_PickBodyContactAnim(&d->ent, &a->ent));
    EXPECT_FALSE(Mvs_IsGuardingNotBodying(&d->ent));
    // From guard state 1 the update needs 195.072.
    d->ent.move->guardState = 1;
    // 200 cm lies between the two limits, 195.072 and 243.84. The same spot that gave body contact
    // on a restart leaves the running stance in state 1.
    Mvs_GuardStanceUpdateFunction(&d->ent);
    EXPECT_EQ(d->ent.move->guardState, 1);
    OnTheLine(d, a, 190.0f);
    Mvs_GuardStanceUpdateFunction(&d->ent);
    EXPECT_EQ(d->ent.move->guardState, 3);
    // It ends as soon as he lets go of the bits.
    Input(&a->ent, 0);
    // The defender is still at 190 cm, inside the limit, so the released bits alone end the
    // contact.
    Mvs_GuardStanceUpdateFunction(&d->ent);
    EXPECT_EQ(d->ent.move->guardState, 1);
    EXPECT_TRUE(Mvs_IsGuardingNotBodying(&d->ent));
}

TEST_F(Defence, TheBodyContactAnimationFollowsTheSizes)
{
    // Sizes are compared as a difference, so the defender's scale is set relative to the
    // attacker's. The test places the change of clip between 0.02 and 0.03.
    d->ent.scale = a->ent.scale + 0.03f;
    EXPECT_EQ(Mvs_PickBodyContactAnim(&d->ent, &a->ent), 2512);
    d->ent.scale = a->ent.scale + 0.02f;
    EXPECT_EQ(Mvs_PickBodyContactAnim(&d->ent, &a->ent), 450);
}

TEST_F(Defence, AGuardFidgetPlaysOnceUntilTheTransientFlagsClear)
{
    OnTheLine(d, a, 150.0f);
    Switch(d, &g_GuardStanceMove);
    // The conditions for a fidget are set by hand: guard state 1, a clip that has an alternative,
    // and a timer that ran out a second ago.
    d->ent.move->guardState = 1;
    Anim_StartBlended(&d->ent, Anim_Ref(1646), kAnimStartA | kAnimStartB, 0.0f, 1.0f);
    d->ent.move->fidgetTime = g_SimTime - 1.0f;
    Mvs_GuardStanceUpdateFunction(&d->ent);
    const int alt = moves_test::PlayingA(d->ent);
    EXPECT_TRUE(alt == 485 || alt == 1889) << alt;
    EXPECT_TRUE(d->ent.move->stateFlags & kStateGuardFidget);
    EXPECT_NEAR(d->ent.move->fidgetTime, g_SimTime + 4.0f, 1e-4f);
    // No second fidget while bit 5 holds.
    Anim_StartBlended(&d->ent, Anim_Ref(1646), kAnimStartA | kAnimStartB, 0.0f, 1.0f);
    d->ent.move->fidgetTime = g_SimTime - 1.0f;
    // Clip and timer are again ready for a fidget, so the flag left by the first one is what holds
    // this one back.
    Mvs_GuardStanceUpdateFunction(&d->ent);
    EXPECT_EQ(moves_test::PlayingA(d->ent), 1646);
    // An animation of no row only pushes the timer.
    Mvs_ClearTransientFlags(d->ent.move);
    // The flag is clear and the timer has run out, so only the clip differs from the first case.
    // The timer still moves on by 4 seconds, and the search is not repeated every frame.
    Anim_StartBlended(&d->ent, Anim_Ref(1765), kAnimStartA | kAnimStartB, 0.0f, 1.0f);
    d->ent.move->fidgetTime = g_SimTime - 1.0f;
    Mvs_GuardStanceUpdateFunction(&d->ent);
    EXPECT_FALSE(d->ent.move->stateFlags & kStateGuardFidget);
    EXPECT_NEAR(d->ent.move->fidgetTime, g_SimTime + 4.0f, 1e-4f);
}

TEST_F(Defence, TheCloseGuardTestNeedsTheProtectBitsAndWidensForOneHeightClass)
{
    Face(d, 0.0f, 290.0f, 32768);   // 9.5 ft
    Input(&a->ent, 0);
    EXPECT_EQ(Mvs_IsDefenderClose(&a->ent), 0);
    Input(&a->ent, kConInputFacingBasket | kConInputFaceAway);
    // 290 cm is too far even with both bits held, and 270 cm is near enough, so the ordinary limit
    // lies between them.
    EXPECT_EQ(Mvs_IsDefenderClose(&a->ent), 0);
    Face(d, 0.0f, 270.0f, 32768);   // 8.9 ft
    EXPECT_EQ(Mvs_IsDefenderClose(&a->ent), 1);
    // 10.8 ft only on the protected set of the 190.5-198.12 cm class.
    Face(d, 0.0f, 320.0f, 32768);
    for (const int inches : {76, 80}) {
        // Heights are in inches: 76 is 193.04 cm, inside the class, and 80 is 203.2 cm, above it.
        // Both use the same locomotion set, so the height alone decides.
        a->record->height = uint16_t(inches);
        a->ent.move->locomotionSet = g_LocoListProtectedDribble[1][1].set;
        EXPECT_EQ(Mvs_IsDefenderClose(&a->ent), inches == 76 ? 1 : 0) << inches;
    }
}

// ---------------------------------------------------------------------------
// Reach

TEST_F(Defence, ReachRowsFollowTheDefendersStateAndTheTimingStaysInBounds)
{
    // The reach relies on this order of times: the window runs from start to end, and the slide
    // lasts until the contact. A contact outside the window would bring the body into place when
    // the reach does not count.
    for (const ReachAnimRecord& r : g_ReachAnims) {
        EXPECT_GT(r.tContact, 0.0f) << r.animation;
        EXPECT_LE(r.tActiveStart, r.tContact) << r.animation;
        EXPECT_GE(r.tActiveEnd, r.tContact) << r.animation;
    }
    EXPECT_GT(g_ReachContactTime, 0.0f);
    Face(d, 0.0f, 120.0f, 32768);
    // Standing: a plain row, turned, timed within [1, 1.25], sliding no more than its limit.
    Switch(d, &g_DefenderReachMove);
    // The pointer is kept over the second switch below. The parameters live in the move state, so
    // the new reach fills the same storage and rp then shows the new row.
    const ReachParams* rp = Mvs_GetReachParams(d->ent.move);
    ASSERT_GE(rp->row, 0);
    const ReachAnimRecord& r = g_ReachAnims[rp->row];
    EXPECT_EQ(r.moving, 0);
    EXPECT_EQ(r.guardVariant, 0);
    EXPECT_TRUE(Mvs_IsLocked(d->ent.move));
    EXPECT_GE(d->ent.anim->chanA.rate, 1.0f);
    EXPECT_LE(d->ent.anim->chanA.rate, 1.25f);
    // A held ball crosses no height: rate 1.
    EXPECT_FLOAT_EQ(d->ent.anim->chanA.rate, 1.0f);
    EXPECT_LE(std::hypot(rp->slideVector[0], rp->slideVector[2]), r.maxSlide + 1e-3f);
    EXPECT_NEAR(rp->slideTime, r.tContact, 1e-5f);
    EXPECT_EQ(rp->leftHand, r.leftHand);
    EXPECT_EQ(rp->rightHand, r.rightHand);
    // Guard state 3 in a standing animation: the guard rows only.
    d->ent.move->guardState = 3;
    // State and standing bit are set together, because the guard rows are expected of a guarding
    // defender in a standing animation.
    d->ent.anim->properties |= kAnimPropStanding;
    Switch(d, &g_DefenderReachMove);
    ASSERT_GE(rp->row, 0);
    EXPECT_TRUE(rp->row == 2 || rp->row == 3) << rp->row;
    d->ent.move->guardState = 0;
}

TEST_F(Defence, TheSlideEasesTheBodyAlongTheMissUpToItsLimit)
{
    Face(d, 0.0f, 200.0f, 32768);
    Switch(d, &g_DefenderReachMove);
    ReachParams* rp = Mvs_GetReachParams(d->ent.move);
    ASSERT_GE(rp->row, 0);
    const float limit = g_ReachAnims[rp->row].maxSlide;
    ASSERT_GT(limit, 0.0f);
    // From 200 cm the miss is longer than the row allows, so the slide is cut to exactly its
    // limit. A shorter miss would not test the cut.
    EXPECT_NEAR(std::hypot(rp->slideVector[0], rp->slideVector[2]), limit, 1e-3f);
    const float x0 = d->ent.body->position[0], z0 = d->ent.body->position[2];
    const float vx = rp->slideVector[0], vz = rp->slideVector[2];
    // The smooth step: a quarter of the way in, 15.6% of the slide.
    g_SimFrameDt = rp->slideTime * 0.25f;
    d->ent.body->position[0] = x0;
    d->ent.body->position[2] = z0;
    Mvs_DefenderReachUpdateFunction(&d->ent);
    EXPECT_NEAR(d->ent.body->position[0] - x0, vx * 0.15625f, 1e-3f);
    EXPECT_NEAR(d->ent.body->position[2] - z0, vz * 0.15625f, 1e-3f);
    // Together with the first call this makes six quarters, one and a half times the slide's
    // length. The body has to stop at the full slide and not run past it.
    for (int i = 0; i < 5; ++i)
        Mvs_DefenderReachUpdateFunction(&d->ent);
    EXPECT_NEAR(d->ent.body->position[0] - x0, vx, 1e-3f);
    EXPECT_NEAR(d->ent.body->position[2] - z0, vz, 1e-3f);
    // The frame time is a global, so the normal one is put back.
    g_SimFrameDt = 1.0f / 60.0f;
}

TEST_F(Defence, ARunningDefenderReachesWithTheMovingRowOnTheSideOfHisTurnAndNeverSlides)
{
    Face(d, 0.0f, 600.0f, 32768);
    Steer(&d->ent, 1.0f, 32768);
    // The running bit comes from the animation, so frames are played until he really runs;
    // steering alone does not set it.
    ASSERT_TRUE(StepUntil([&] { return (d->ent.anim->properties & kAnimPropRunning) != 0; }));
    for (const float x : {150.0f, -150.0f}) {
        const float* at = d->ent.body->position;
        Face(a, at[0] + x, at[2] - 200.0f, 0);
        Switch(d, &g_DefenderReachMove);
        const ReachParams* rp = Mvs_GetReachParams(d->ent.move);
        ASSERT_GE(rp->row, 0);
        EXPECT_LE(rp->row, 1);
        EXPECT_EQ(g_ReachAnims[rp->row].moving, 1);
        EXPECT_EQ(rp->slideTime, 0.0f);
        // The turn is measured to the ball, not to the attacker. The cast to 16 bits wraps the
        // difference into half a turn either way, so its sign tells the side, and the row's
        // contact bearing must have the same sign.
        const int32_t turn = int16_t(ZkMath_ATan2Angle(g_SimBall->physics->position[0] - at[0],
                                                       g_SimBall->physics->position[2] - at[2]) -
                                     Anim_GetFacing(&d->ent));
        EXPECT_EQ(turn >= 0, g_ReachAnims[rp->row].contactBearing >= 0) << x;
    }
}

TEST_F(Defence, TheReachWindowLiesBetweenItsMarkers)
{
    Face(d, 0.0f, 120.0f, 32768);
    Switch(d, &g_DefenderReachMove);
    const ReachParams* rp = Mvs_GetReachParams(d->ent.move);
    ASSERT_GE(rp->row, 0);
    const ReachAnimRecord& r = g_ReachAnims[rp->row];
    ASSERT_TRUE(Mvs_HasAnimFlag16(&d->ent));
    // Both ends belong to the window: the exact start and end times count, and 0.01 seconds
    // outside them does not.
    for (const float t : {r.tActiveStart - 0.01f, r.tActiveStart, r.tContact, r.tActiveEnd, r.tActiveEnd + 0.01f}) {
        d->ent.anim->chanA.time = t;
        EXPECT_EQ(Mvs_IsReachInWindow(&d->ent), t >= r.tActiveStart && t <= r.tActiveEnd ? 1 : 0) << t;
    }
    // The end function is called by hand, as if the clip had finished, and must take the reaching
    // bit down with it.
    Mvs_DefenderReachEndFunction(&d->ent, d->ent.anim->chanA.anim.Get(), 1, 1);
    EXPECT_EQ(Mvs_IsReachInWindow(&d->ent), 0);
    EXPECT_FALSE(d->ent.move->stateFlags & kStateReaching);
}

// ---------------------------------------------------------------------------
// Push

TEST_F(Defence, ThePushRowFollowsTheHoldersBearingHeightAndDistance)
{
    // The holder stands at the origin; b is the bearing from him to the pusher.
    auto place = [&](int32_t b, float dist, bool air) {
        Face(d, ZkMath_Sin(b) * dist, ZkMath_Cos(b) * dist, b + 32768);
        a->ent.body->position[1] = air ? 200.0f : 90.0f;
        // A holder without sideways speed leaves bearing, distance and height to decide the row.
        a->ent.body->velocity[0] = a->ent.body->velocity[2] = 0.0f;
    };
    // 8192 units are 45 degrees and still belong to clip 1277; one unit more gives 943. In the air
    // the bearing picks the clip at 200 cm, while at 243.85, just past 8 ft, the answer is the
    // plain 1782. On the ground the two side bearings of 16000 have clips of their own.
    struct Case {
        int32_t b;
        float dist;
        bool air;
        int32_t animation;
        int left, right;
    } const cases[] = {
        {0, 243.84f, false, 1782, 1, 1},     {0, 243.85f, true, 1782, 1, 1},    {8192, 200.0f, true, 1277, 1, 0},
        {8193, 200.0f, true, 943, 1, 0},     {0, 200.0f, true, 1059, 0, 1},     {-9000, 200.0f, true, 942, 0, 1},
        {-16000, 200.0f, false, 2054, 1, 1}, {16000, 200.0f, false, 2055, 1, 1}, {30000, 200.0f, false, 1782, 1, 1},
        {8192, 200.0f, false, 1782, 1, 1},
    };
    for (const Case& c : cases) {
        place(c.b, c.dist, c.air);
        // Starting from -1 shows up a hand that was never written, since the real answers are 0 or
        // 1.
        int left = -1, right = -1;
        EXPECT_EQ(Mvs_ChoosePushAnim(&d->ent, &a->ent, &left, &right), c.animation) << c.b << " " << c.dist;
        EXPECT_EQ(left, c.left) << c.b;
        EXPECT_EQ(right, c.right) << c.b;
    }
    // The holder and both outputs may be null; the answer is then the plain clip.
    EXPECT_EQ(Mvs_ChoosePushAnim(&d->ent, nullptr, nullptr, nullptr), 1782);
}

TEST_F(Defence, ThePushReachesItsReleaseMarkerSixTenthsOfASecondIn)
{
    Face(d, 0.0f, 150.0f, 32768);
    Ask(&d->ent, 47);
    Step();
    // The request is withdrawn after one frame, so a finished push is not asked for again while
    // the loop below runs.
    Ask(&d->ent, 0);
    ASSERT_EQ(d->ent.move->descriptor, &g_PushMove);
    ASSERT_TRUE(Mvs_IsInPushMove(&d->ent));
    EXPECT_TRUE(Mvs_IsLocked(d->ent.move));
    const AnimRef ref = d->ent.anim->chanA.anim.Get();
    const float t18 = Anim_FindEventTime(ref, 18, 0.0f);
    ASSERT_TRUE(std::isfinite(t18));
    // The rate is chosen so that marker 18 comes up after 0.6 seconds of play. A marker at 0.9
    // seconds in the clip, for example, needs a rate of 1.5.
    EXPECT_NEAR(d->ent.anim->chanA.rate, t18 / 0.6f, 1e-4f);
    const float t6 = Anim_FindEventTime(ref, 6, 0.0f);
    bool opened = false;
    // The frame limit keeps a push that never ends from hanging the test. The opened flag is
    // checked afterwards, because a loop that never saw an active push would pass without testing
    // anything.
    for (int f = 0; f < 60 && Mvs_IsInPushMove(&d->ent); ++f) {
        const PushParams* pp = Mvs_GetPushParams(d->ent.move);
        if (pp->pushActive) {
            EXPECT_GE(d->ent.anim->chanA.time, t6);
            opened = true;
        }
        Step();
    }
    EXPECT_TRUE(opened);
}

TEST_F(Defence, OutsideLivePlayOrInTheSmallGameThePushFallsBack)
{
    Face(d, 0.0f, 150.0f, 32768);
    const int32_t type = g_GameSettings.GameType;
    g_GameSettings.GameType = kGameTypeRidOva;
    Switch(d, &g_PushMove);
    EXPECT_EQ(d->ent.move->descriptor, &g_DefaultMove);
    EXPECT_FALSE(Mvs_IsLocked(d->ent.move));
    // The game type is restored before the second case, so there the inbound state alone makes the
    // push fall back.
    g_GameSettings.GameType = type;
    const int32_t state = g_SimGameState;
    g_SimGameState = kGameStateInbound;
    Switch(d, &g_PushMove);
    EXPECT_EQ(d->ent.move->descriptor, &g_DefaultMove);
    g_SimGameState = state;
}

// ---------------------------------------------------------------------------
// Ball protect

TEST_F(Defence, WithNobodyLookingTheHolderTurnsSideOnToTheBasket)
{
    Face(d, 0.0f, -900.0f, 0);
    for (const bool left : {true, false}) {
        // Both hand bits are cleared before one is set, so the ball is never in two hands or in
        // the hand of the previous pass.
        a->ent.move->stateFlags = (a->ent.move->stateFlags & ~(kStateBallLeft | kStateBallRight)) |
                                  (left ? kStateBallLeft : kStateBallRight);
        Switch(a, &g_BallProtectMove);
        ASSERT_EQ(a->ent.move->descriptor, &g_BallProtectMove);
        const BallProtectParams* bp = Mvs_GetBallProtectParams(a->ent.move);
        // A quarter turn is added for the left hand and taken off for the right, then wrapped into
        // one turn: a basket bearing of 60000 with the ball on the left gives 76384, which wraps
        // to 10848.
        EXPECT_EQ(bp->targetHeading, (Sim_GetAngleToOffenseBasket(&a->ent) + (left ? 16384 : -16384)) & 0xFFFF);
        EXPECT_EQ(moves_test::PlayingB(a->ent), left ? 1035 : 1034);
        EXPECT_EQ(a->ent.move->holdStanceFlag, 1);
        EXPECT_EQ(a->ent.move->stateIndex, 0);
    }
}

TEST_F(Defence, AnOpponentOnTheBallsSideMakesTheHolderSwitchHands)
{
    Face(d, -100.0f, 100.0f, 32768);   // to his left: a negative turn
    ASSERT_LT(Mvs_GetTurnToEntity(&a->ent, &d->ent), 0);
    a->ent.move->stateFlags = (a->ent.move->stateFlags & ~kStateBallLeft) | kStateBallRight;
    // The stance was asked for, but its start hands over to the ball switch at once, so the
    // descriptor read next is already another move.
    Switch(a, &g_BallProtectMove);
    EXPECT_EQ(a->ent.move->descriptor, &g_BallSwitchMove);
    EXPECT_EQ(moves_test::PlayingB(a->ent), 1314);
    // With the ball in the left hand the restarted stance plays 1035.
    a->ent.move->stateFlags = (a->ent.move->stateFlags & ~kStateBallRight) | kStateBallLeft;
    // Called by hand with the hand bits as they stand after a finished switch. The end function
    // starts the stance again by itself.
    Mvs_ReturnToBallProtectEndFunction(&a->ent, nullptr, 1, 1);
    EXPECT_EQ(a->ent.move->descriptor, &g_BallProtectMove);
    EXPECT_EQ(moves_test::PlayingB(a->ent), 1035);
}

TEST_F(Defence, TheStanceTurnsAtOneTurnASecondThenSnaps)
{
    Face(d, 0.0f, -900.0f, 0);
    // The update looks at the locomotion record, so one that always means the stance is put in;
    // otherwise an idle stick could end the stance before the turn is measured.
    UseProtectSet(a);
    Switch(a, &g_BallProtectMove);
    ASSERT_EQ(a->ent.move->descriptor, &g_BallProtectMove);
    BallProtectParams* bp = Mvs_GetBallProtectParams(a->ent.move);
    const int32_t target = bp->targetHeading;
    g_SimFrameDt = 1.0f / 60.0f;
    // One turn a second is 65536 / 60, cut to 1092 units a frame. An error of 909 is smaller than
    // that; one of 5000 leaves 3908 to go, so turning stays set.
    const int32_t step = int32_t(g_SimFrameDt * 65536.0f);
    // 909 units off: a snap.
    Anim_SetFacing(&a->ent, target - 909);
    Mvs_BallProtectUpdateFunction(&a->ent);
    EXPECT_EQ(int32_t(Anim_GetFacing(&a->ent)), target & 0xFFFF);
    EXPECT_EQ(bp->turning, 0);
    // 5000 off with turning set: one frame's turn.
    bp->turning = 1;
    Anim_SetFacing(&a->ent, target - 5000);
    Mvs_BallProtectUpdateFunction(&a->ent);
    EXPECT_EQ(int32_t(int16_t(Anim_GetFacing(&a->ent) - (target - 5000))), step);
    EXPECT_EQ(bp->turning, 1);
}

TEST_F(Defence, APassLeavesTheStanceAtOnceAShotRequestWaitsForTheSwitch)
{
    Face(d, 0.0f, -900.0f, 0);
    Face(Home(1), 0.0f, 400.0f, 32768);
    UseProtectSet(a);
    Switch(a, &g_BallProtectMove);
    ASSERT_EQ(a->ent.move->descriptor, &g_BallProtectMove);
    // A request of 8 leaves the holder in the stance after an update, while the pass request below
    // ends it in one.
    a->ent.control->requestedState = 8;
    Mvs_BallProtectUpdateFunction(&a->ent);
    EXPECT_EQ(a->ent.move->descriptor, &g_BallProtectMove);
    // Pass requests count up from 18 by receiver, and slots start at 1, so slot 2 is asked for
    // with 19.
    a->ent.control->requestedState = 18 + Home(1)->slot - 1;
    Mvs_BallProtectUpdateFunction(&a->ent);
    EXPECT_EQ(a->ent.move->descriptor, &g_PassMove);
    // Leaving has to clear the hold flag and mode, or the pass would go on as if the ball were
    // still being protected.
    EXPECT_EQ(a->ent.move->holdStanceFlag, 0);
    EXPECT_EQ(a->ent.move->holdMode, 0);
}

TEST_F(Defence, TheSwingThroughNeedsTheStickAcrossAndAboveHalfSpeed)
{
    Face(d, 0.0f, -900.0f, 0);
    UseProtectSet(a);
    Switch(a, &g_BallProtectMove);
    ASSERT_EQ(a->ent.move->descriptor, &g_BallProtectMove);
    const BallProtectParams* bp = Mvs_GetBallProtectParams(a->ent.move);
    // The stick is put on the other side of heading zero from the stance's heading, 8000 units or
    // about 44 degrees off.
    const int32_t across = int16_t(bp->targetHeading) < 0 ? 8000 : -8000;
    a->ent.control->desiredSpeed = 0.5f;
    a->ent.control->desiredHeading = uint32_t(across) & 0xFFFF;
    Mvs_BallProtectUpdateFunction(&a->ent);
    EXPECT_EQ(a->ent.move->descriptor, &g_BallProtectMove);
    // Exactly half speed was not enough, so the test is strictly greater; the heading is unchanged
    // and the speed alone starts the swing.
    a->ent.control->desiredSpeed = 0.51f;
    Mvs_BallProtectUpdateFunction(&a->ent);
    EXPECT_EQ(a->ent.move->descriptor, &g_BallSwingThroughMove);
    EXPECT_FLOAT_EQ(a->ent.anim->chanB.rate, 1.5f);
}

} // namespace
