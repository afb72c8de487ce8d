// The dribble moves: the crossover tables measured from the animations, the
// standing crossover's decision, delay, chaining and aborts, the moving and
// automatic crossovers, the spin's choice by hand, side and rating class, the
// beaten defender, and the ball hand and dribble point.
#include <set>

#include "moves/dribble_fixture.h"

#include "Game/anim/AnimEvents.h"
#include "Game/anim/AnimSample.h"
#include "Game/moves/CollisionMoves.h"
#include "Game/moves/FreeThrow.h"
#include "Game/moves/MoveQueries.h"
#include "Game/moves/PassInternal.h"
#include "Game/physics/Collision.h"

namespace {

// Every test starts with p, the ball holder, at the origin facing 0, and d, the defender, 900
// ahead and facing him. The other players stand far off, so a test that needs a near opponent or a
// receiver places one itself.
class Dribbles : public DribbleGame {
protected:
    void SetUp() override
    {
        DribbleGame::SetUp();
        Court();
        p = Home(0);
        d = Away(0);
        // The tests below act on p as the dribbler, so a setup in which someone else holds the
        // ball stops here.
        ASSERT_EQ(g_SimBall->holder, &p->ent);
        ClearCourt({p, d});
        Face(p, 0.0f, 0.0f, 0);
        Face(d, 0.0f, 900.0f, 32768);
        // Stick and buttons are released before the one step, so no steering or input from the
        // setup carries into the test body.
        Steer(&p->ent, 0.0f, 0);
        Input(&p->ent, 0);
        Step();
    }

    MoveState* M() const { return p->ent.move; }
    XOverParams* X() const { return Mvs_GetXOverParams(p->ent.move); }

    // The requested code taken by the entity step now, the way the move
    // section takes it.
    void Request(int32_t code)
    {
        // Only the entity's move update runs, not a whole frame, so the effect of the request can
        // be checked before anything else moves. The code is not cleared here; a caller that goes
        // on must do that.
        p->ent.control->requestedState = code;
        Mvs_UpdateEntityMove(&p->ent);
    }

    // A standing crossover started by the request.
    void StartStanding()
    {
        // The lock and the dead-dribble bit may be left over from an earlier pass of a loop, and a
        // dead dribble would refuse the crossover. Clearing both lets a test call this repeatedly.
        Mvs_SetLocked(M(), false);
        M()->stateFlags &= ~kStateDribbleDead;
        Request(kReqCrossover);
        // A request left standing would be taken again by the next update.
        p->ent.control->requestedState = 0;
    }

    SimPlayer* p = nullptr;
    SimPlayer* d = nullptr;
};

TEST_F(Dribbles, StartUpMeasuresTheCrossoverTablesFromTheirAnimations)
{
    for (const XOverRunRecord& r : g_XOverRunTable) {
        // The moving crossover's rate is the span from event 17 to event 24 divided by a time, so
        // a zero or reversed span would give a rate of zero or below.
        EXPECT_GT(r.event24, r.event17) << r.animation;
        EXPECT_GT(r.sideDistance, 0.0f) << r.animation;
        EXPECT_GT(r.timeScale, 0.0f) << r.animation;
    }
    for (const XOverStandRecord& r : g_XOverStandTable)
        for (const XOverExit* x : {&r.a, &r.b}) {
            EXPECT_GT(x->event28, 0.0f) << x->animation;
            EXPECT_GT(x->sideDistance, 0.0f) << x->animation;
        }
    for (const MoveAnimSpan& s : g_MoveAnimSpanTable) {
        // Rows with bit 0x40 set are exempt from the speed check.
        if (!(s.mask & 0x40u)) {
            EXPECT_GT(s.meanRootSpeed, 0.0f) << s.animation;
        }
    }
}

TEST_F(Dribbles, TheStandingCrossoverStartsWithAnEntryOfItsHandAndWaitsForTheDecision)
{
    // The ball is forced into the right hand so that the expected rows are known: mask bits 1 for
    // the record and 2 for the alternative.
    M()->stateFlags = (M()->stateFlags & ~kStateBallLeft) | kStateBallRight;
    StartStanding();
    ASSERT_EQ(M()->descriptor, &g_CrossoverMove);
    EXPECT_TRUE(Mvs_IsLocked(M()));
    EXPECT_TRUE(M()->stateFlags & kStateDribbleMove);
    EXPECT_TRUE(M()->stateFlags & kStateLiveDribble);
    ASSERT_NE(X()->record.Get(), nullptr);
    ASSERT_NE(X()->altRecord.Get(), nullptr);
    EXPECT_EQ(X()->record.Get()->mask & 3u, 1u);      // the right hand's rows
    EXPECT_EQ(X()->altRecord.Get()->mask & 3u, 2u);
    // The start only plays the entry clip; which exit follows stays open until
    // Mvs_XOverDecideDirection runs with the stick pushed.
    EXPECT_EQ(X()->decisionPending, 1);
    EXPECT_EQ(moves_test::PlayingB(p->ent), X()->record.Get()->entry);
    EXPECT_TRUE(Mvs_HasCrossoverAnim(&p->ent));
    EXPECT_TRUE(Mvs_IsCrossoverMove(&p->ent));
    EXPECT_FALSE(Mvs_GetCrossoverAutoFlag(&p->ent));
    EXPECT_GT(Mvs_GetXOverTimeToDecision(&p->ent), 0.0f);
    EXPECT_FALSE(Mvs_IsXOverPastDecision(&p->ent));
}

TEST_F(Dribbles, ADeadDribbleRefusesEveryCrossover)
{
    // The two bits describe opposite states of the dribble, so the test changes them together.
    M()->stateFlags |= kStateDribbleDead;
    M()->stateFlags &= ~kStateLiveDribble;
    Ask(&p->ent, kReqCrossover);
    Step();
    EXPECT_FALSE(Mvs_IsLocked(M()));
    EXPECT_FALSE(M()->stateFlags & kStateDribbleMove);
    EXPECT_FALSE(Mvs_HasCrossoverAnim(&p->ent));
    Ask(&p->ent, 0);
    Step();
    // The stick is pushed and the start is forced, so standing still cannot be the reason for the
    // refusal; the dead dribble is.
    Steer(&p->ent, 0.5f, 0);
    EXPECT_EQ(MVS_StartAutoCrossover(&p->ent, 1), 0);
}

// The decision at event 26 by the stick and the record's hand; an exit sets
// the stumble deadline by Handle Ball.
TEST_F(Dribbles, TheDecisionDelayFollowsHandleBall)
{
    // The delay is flat at the low end, 0.4 for both 30 and 50, and then shrinks to 0.1 at 95.
    struct Case {
        int32_t handle;
        float delay;
    } const cases[] = {{30, 0.4f}, {50, 0.4f}, {70, 0.3f}, {95, 0.1f}};
    for (const Case& c : cases) {
        SetHandle(p, c.handle);
        // SetHandle only finds the nearest rating, so the exact value is confirmed before the
        // delay and the rate are judged by it.
        ASSERT_EQ(Handle(p), c.handle);
        StartStanding();
        ASSERT_EQ(M()->descriptor, &g_CrossoverMove) << c.handle;
        const XOverStandRecord* rec = X()->record.Get();
        // Stick pushed with the facing to its left: d < 0.
        Steer(&p->ent, 0.8f, 4000);
        Mvs_XOverDecideDirection(&p->ent, 0.5f);
        // The deadline is an absolute simulation time, so the current time is taken off to get the
        // delay.
        EXPECT_NEAR(M()->stumbleDeadline - g_SimTime, c.delay, 1e-5f) << c.handle;
        EXPECT_EQ(X()->decisionPending, 0);
        EXPECT_EQ(X()->decided, 1);
        // Facing 0 minus stick 4000 gives d = -4000. Below zero the right hand's row, mask bit 1,
        // takes exit A and the left hand's row takes B.
        const int32_t exit = (rec->mask & 1u) ? rec->a.animation : rec->b.animation;
        EXPECT_EQ(moves_test::PlayingB(p->ent), exit);
        // The expected rate is read from the same curve the move uses. The hand is not fixed here,
        // so either wide exit may come up and its 0.05 has to be allowed for.
        EXPECT_NEAR(p->ent.anim->chanB.rate,
                    Anim_EvalCurveClamped(&g_XOverExitRateCurve[0][0], 8, float(c.handle)) +
                        (exit == 1396 || exit == 1397 ? 0.05f : 0.0f),
                    1e-5f);
        Steer(&p->ent, 0.0f, 0);
        // Back to the default move, so that the next rating starts a new crossover and not a
        // chained or refused one.
        Mvs_SwitchToDefaultMove(&p->ent);
    }
}

// The wide exits 1396 and 1397 play 0.05 faster than the exit rate of
// Handle Ball; every other exit, A or B, plays at the curve's rate.
TEST_F(Dribbles, TheWideExitsPlayFasterThanTheOtherExits)
{
    struct Case {
        int row;           // of the standing table
        bool exitB;
        int32_t animation;
        float bonus;
    } const cases[] = {{0, true, 1397, 0.05f}, {1, true, 1396, 0.05f}, {0, false, 1257, 0.0f},
                       {1, false, 1256, 0.0f}, {2, true, 325, 0.0f},   {3, true, 324, 0.0f}};
    // With the bonus added, a wide exit is expected at 1.05 for a rating of 50 and at 1.60 for 90.
    struct Rating {
        int32_t handle;
        float rate;
    } const ratings[] = {{50, 1.0f}, {90, 1.55f}};
    for (const Rating& h : ratings) {
        SetHandle(p, h.handle);
        ASSERT_EQ(Handle(p), h.handle);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "handle " << h.handle << ", row " << c.row);
            StartStanding();
            ASSERT_EQ(M()->descriptor, &g_CrossoverMove);
            XOverStandRecord* rec = &g_XOverStandTable[c.row];
            // The start picks a row of its own, so the row under test is put in its place before
            // the decision reads it.
            X()->record = rec;
            // d = facing - stick: below 0 takes A with the right hand's
            // rows, B with the left hand's; above 0 the other way round.
            const bool handOne = rec->mask & 1u;
            // For the right hand's row and exit B the two flags are equal, so the stick goes to
            // -4000, d becomes +4000 and B is taken. For the left hand's row and exit A they are
            // equal as well, and the same d gives A.
            Steer(&p->ent, 0.8f, handOne == c.exitB ? -4000 : 4000);
            Mvs_XOverDecideDirection(&p->ent, 0.5f);
            // An assertion, because the rate below means nothing if another clip is playing.
            ASSERT_EQ(moves_test::PlayingB(p->ent), c.animation);
            EXPECT_NEAR(p->ent.anim->chanB.rate, h.rate + c.bonus, 1e-5f);
            Steer(&p->ent, 0.0f, 0);
            Mvs_SwitchToDefaultMove(&p->ent);
        }
    }
}

TEST_F(Dribbles, AReleasedStickReplaysTheEntryAndKeepsWaiting)
{
    StartStanding();
    ASSERT_EQ(M()->descriptor, &g_CrossoverMove);
    const int32_t entry = X()->record.Get()->entry;
    // A stick of 0.05 counts as released although its direction is set, so the direction must not
    // pick an exit.
    Steer(&p->ent, 0.05f, 4000);
    Mvs_XOverDecideDirection(&p->ent, 0.5f);
    EXPECT_EQ(X()->decisionPending, 1);
    EXPECT_EQ(moves_test::PlayingB(p->ent), entry);
    EXPECT_FLOAT_EQ(p->ent.anim->chanB.rate, 1.0f);
    // The replayed entry raises the reacting flag, and taking an exit drops it again, as the last
    // check of this test shows.
    EXPECT_TRUE(p->ent.collision->flags & kColFlagReacting);
    // A later decision can still take an exit: the stick to the other side.
    Steer(&p->ent, 0.8f, -4000);
    Mvs_XOverDecideDirection(&p->ent, 0.5f);
    EXPECT_EQ(X()->decisionPending, 0);
    const XOverStandRecord* rec = X()->record.Get();
    // The stick at -4000 makes d positive, which swaps the choice: B for the right hand's row, A
    // for the left hand's.
    EXPECT_EQ(moves_test::PlayingB(p->ent), (rec->mask & 1u) ? rec->b.animation : rec->a.animation);
    EXPECT_FALSE(p->ent.collision->flags & kColFlagReacting);
}

TEST_F(Dribbles, HoldingTheCrossoverInputChainsTheOtherHandsRecord)
{
    StartStanding();
    ASSERT_EQ(M()->descriptor, &g_CrossoverMove);
    // Both pointers are kept before the end function runs, because chaining exchanges record and
    // altRecord in place.
    XOverStandRecord* first = X()->record.Get();
    XOverStandRecord* other = X()->altRecord.Get();
    Input(&p->ent, kConInputDribbleMove);
    // The end function is called directly with the clip now playing, so the test need not step
    // through the whole entry.
    Mvs_XOverEndFunction(&p->ent, p->ent.anim->chanB.anim.Get(), 1, 1);
    EXPECT_EQ(M()->descriptor, &g_CrossoverMove);
    EXPECT_EQ(X()->record.Get(), other);
    EXPECT_EQ(X()->altRecord.Get(), first);
    EXPECT_EQ(Mvs_GetCrossoverRepeatCount(&p->ent), 1);
    EXPECT_EQ(moves_test::PlayingB(p->ent), other->entry);
    // Without the input the end finishes the crossover.
    Input(&p->ent, 0);
    // This time the same call leaves the crossover: the dribble-move bit goes and the stumble
    // deadline returns to 0.
    Mvs_XOverEndFunction(&p->ent, p->ent.anim->chanB.anim.Get(), 1, 1);
    EXPECT_NE(M()->descriptor, &g_CrossoverMove);
    EXPECT_FALSE(M()->stateFlags & kStateDribbleMove);
    EXPECT_EQ(M()->stumbleDeadline, 0.0f);
}

TEST_F(Dribbles, APassRequestEndsTheCrossoverInTheSameFrameOthersLeaveItRunning)
{
    Face(Home(1), 0.0f, 400.0f, 32768);
    // Each of these codes is taken while the crossover runs and must leave its descriptor in
    // place.
    for (int32_t code : {5, 6, 10, 11, 12, 13, 15}) {
        StartStanding();
        ASSERT_EQ(M()->descriptor, &g_CrossoverMove);
        Request(code);
        EXPECT_EQ(M()->descriptor, &g_CrossoverMove) << code;
        // Ends the crossover that the code left running, so that the next code meets a new one.
        Mvs_SwitchToDefaultMove(&p->ent);
    }
    StartStanding();
    ASSERT_EQ(M()->descriptor, &g_CrossoverMove);
    // Pass codes to a chosen receiver count up from 17 by slot: slot 2 gives 18 + 2 - 1 = 19.
    Request(18 + Home(1)->slot - 1);
    EXPECT_EQ(M()->descriptor, &g_PassMove);
    EXPECT_FALSE(M()->stateFlags & kStateDribbleMove);
    EXPECT_EQ(M()->stumbleDeadline, 0.0f);
}

TEST_F(Dribbles, TheMovingCrossoverForcesItsSideStepAndTimesItsSegment)
{
    // At 85 the segment time worked out below is 0.4 + 0.05 = 0.45, which is also its upper limit.
    SetHandle(p, 85);
    Steer(&p->ent, 1.0f, 0);
    // The moving crossover is the one wanted, so the request has to wait until a running clip
    // plays; a request from standing gives the standing one.
    ASSERT_TRUE(StepUntil([&] { return (p->ent.anim->properties & kAnimPropRunning) != 0; }));
    // A defender ahead and to the left of the stick.
    const int32_t f = Anim_GetFacing(&p->ent);
    // An offset of 100 to the side and 300 forward, turned by the facing actually reached, so the
    // defender's side holds whatever way p has run.
    float ahead[3] = {100.0f, 0.0f, 300.0f};
    pass_internal::TurnXZ(ahead, f);
    Face(d, p->ent.body->position[0] + ahead[0], p->ent.body->position[2] + ahead[2], f + 32768);
    Ask(&p->ent, kReqCrossover);
    Step();
    Ask(&p->ent, 0);
    ASSERT_EQ(M()->descriptor, &g_CrossoverMove);
    // The moving crossover uses no standing row. The empty record is what tells the two apart, and
    // Mvs_HasCrossoverAnim answers false although the descriptor is the same.
    EXPECT_EQ(X()->record.Get(), nullptr);
    EXPECT_FALSE(Mvs_HasCrossoverAnim(&p->ent));
    const int n = moves_test::PlayingB(p->ent);
    const XOverRunRecord* row = nullptr;
    // The record does not say which running row was chosen, so it is looked up by the clip that
    // plays.
    for (const XOverRunRecord& r : g_XOverRunTable)
        if (r.animation == n)
            row = &r;
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->mask & 0xCu, 4u);   // the defender's side
    // The row must fit the hand that has the ball, so the expected mask bits come from the state
    // and not from a fixed side.
    const uint32_t hand = (M()->stateFlags & kStateBallLeft) ? 2u : 1u;
    EXPECT_EQ(row->mask & 3u, hand);
    const float T = 0.4f + 0.05f * 15.0f / 15.0f;
    // The clip is sped up or slowed so that the part from event 17 to event 24 lasts T seconds. A
    // part 0.9 long would play at 0.9 / 0.45 = 2.
    EXPECT_NEAR(p->ent.anim->chanB.rate, (row->event24 - row->event17) / std::min(T, 0.45f), 1e-3f);
    // The forced side step shows as a drift along x at full scale.
    EXPECT_NE(p->ent.body->motion.xDrift, 0.0f);
    EXPECT_FLOAT_EQ(p->ent.body->motion.xScale, 1.0f);
}

TEST_F(Dribbles, TheAutomaticCrossoverNeedsTheBallAtTheHandAndAMovingStick)
{
    Steer(&p->ent, 0.0f, 0);
    Step();
    // Standing without force: refused.
    EXPECT_EQ(MVS_StartAutoCrossover(&p->ent, 0), 0);
    float hand[3];
    const uint64_t bits = M()->stateFlags & (kStateBallLeft | kStateBallRight);
    // Joint 27 is read for the left hand and joint 20 for the right; with both hand bits set the
    // midpoint of the two is used.
    const int joint = bits == kStateBallLeft ? 27 : 20;
    for (int i = 0; i < 3; ++i)
        hand[i] = bits == (kStateBallLeft | kStateBallRight)
                      ? 0.5f * (p->ent.joints[27].m[12 + i] + p->ent.joints[20].m[12 + i])
                      : p->ent.joints[joint].m[12 + i];
    // The ball 7 cm off the hand (between hand and floor): refused.
    g_SimBall->physics->position[1] = hand[1] - 11.5062f - 7.0f;
    EXPECT_EQ(MVS_StartAutoCrossover(&p->ent, 1), 0);
    // At the hand, forced from standing: a standing row at rate 1.
    g_SimBall->physics->position[1] = hand[1] - 11.5062f + 6.0f;
    M()->stateFlags &= ~kStateDribbleDead;
    ASSERT_EQ(MVS_StartAutoCrossover(&p->ent, 1), 1);
    EXPECT_EQ(M()->descriptor, &g_AutoCrossoverMove);
    EXPECT_TRUE(Mvs_GetCrossoverAutoFlag(&p->ent));
    // An automatic crossover shares the parameters of the requested one but has its own
    // descriptor, so code that asks Mvs_IsCrossoverMove does not see it.
    EXPECT_FALSE(Mvs_IsCrossoverMove(&p->ent));
    EXPECT_EQ(X()->autoStart, 1);
    // Started from standing, the move leaves steering off; the protective crossover, started with
    // the stick pushed, has it on.
    EXPECT_EQ(X()->steerEnabled, 0);
    const int n = moves_test::PlayingB(p->ent);
    EXPECT_TRUE(n == 333 || n == 334) << n;
    EXPECT_FLOAT_EQ(p->ent.anim->chanB.rate, 1.0f);
    EXPECT_EQ(MVS_StartAutoCrossover(&p->ent, 1), 0);   // already running
    // The stick let go: it gives way at once.
    Steer(&p->ent, 0.05f, 0);
    Step();
    EXPECT_NE(M()->descriptor, &g_AutoCrossoverMove);
    EXPECT_FALSE(M()->stateFlags & kStateDribbleMove);
}

// The ball advance's protective crossover: one of three running crossovers
// of the dribble hand, steered like the automatic one; used up once asked
// for, started only with a live dribble; the stop ends it when it runs and
// hands him back to the requested move.
TEST_F(Dribbles, TheProtectiveCrossoverPlaysOneOfItsHandsThreeAndStopsOnRequest)
{
    Steer(&p->ent, 0.8f, 0);
    Step();
    M()->stateFlags |= kStateDribbleDead;
    // The return value is 1 even though the dead dribble starts nothing. It says that the request
    // was used up, so whether the move runs has to be asked separately.
    EXPECT_EQ(Mvs_StartProtectCrossover(&p->ent), 1);
    EXPECT_FALSE(Mvs_IsProtectCrossover(&p->ent));
    M()->stateFlags &= ~kStateDribbleDead;
    Mvs_SetLocked(M(), false);

    // The hand is read before the start, because the choice of clip depends on the hand at that
    // moment.
    const bool left = (M()->stateFlags & kStateBallLeft) != 0;
    // Any of the three clips is accepted, but one of the other hand's is a failure.
    const std::set<int> own = left ? std::set<int>{437, 2436, 834} : std::set<int>{438, 2437, 835};
    ASSERT_EQ(Mvs_StartProtectCrossover(&p->ent), 1);
    ASSERT_TRUE(Mvs_IsProtectCrossover(&p->ent));
    EXPECT_EQ(M()->descriptor, &g_ProtectCrossoverMove);
    EXPECT_TRUE(own.count(moves_test::PlayingB(p->ent))) << moves_test::PlayingB(p->ent);
    EXPECT_TRUE(Mvs_IsLocked(M()));
    EXPECT_TRUE(M()->stateFlags & kStateDribbleMove);
    EXPECT_EQ(X()->steerEnabled, 1);
    // Not the user's crossover: the defence's crossover reactions do not read it.
    EXPECT_FALSE(Mvs_IsCrossoverMove(&p->ent));
    EXPECT_FALSE(Mvs_HasCrossoverAnim(&p->ent));

    // The stop must both leave the descriptor and clear the dribble-move bit; a bit left set would
    // still mark him as in a dribble move.
    Mvs_StopProtectDribble(&p->ent);
    EXPECT_FALSE(Mvs_IsProtectCrossover(&p->ent));
    EXPECT_FALSE(M()->stateFlags & kStateDribbleMove);
    // Stopping it again, or in any other move, changes nothing.
    const MoveDescriptor* now = M()->descriptor;
    Mvs_StopProtectDribble(&p->ent);
    EXPECT_EQ(M()->descriptor, now);
}

// A pass or shot asked for during an automatic crossover ends it and starts
// in the same frame: the finish's hand-over clears the request, so the abort
// puts it back. Other requests leave the crossover running.
TEST_F(Dribbles, APassOrShotRequestEndsTheAutomaticCrossoverAndStartsAtOnce)
{
    Face(Home(1), 0.0f, 400.0f, 32768);
    // The first three codes must replace the crossover within the single update that Request()
    // runs; the last two must leave it alone.
    struct Case {
        int32_t code;
        const MoveDescriptor* move;   // null: the crossover keeps running
    } cases[] = {
        {int32_t(17 + Home(1)->slot), &g_PassMove},
        {1, &g_PassMove},
        {8, &g_JumpShotMove},
        {5, nullptr},
        {10, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // A pass or shot from the case before may still hold the lock or be running, so each case
        // first returns to the default move and takes an empty request.
        Mvs_SetLocked(M(), false);
        Mvs_SwitchToDefaultMove(&p->ent);
        Steer(&p->ent, 0.0f, 0);
        Request(0);
        M()->stateFlags &= ~kStateDribbleDead;
        const uint64_t bits = M()->stateFlags & (kStateBallLeft | kStateBallRight);
        const int joint = bits == kStateBallLeft ? 27 : 20;
        // Element 13 is the height in the joint matrix, the only part needed to put the ball level
        // with the hand.
        const float hand = bits == (kStateBallLeft | kStateBallRight)
                               ? 0.5f * (p->ent.joints[27].m[13] + p->ent.joints[20].m[13])
                               : p->ent.joints[joint].m[13];
        g_SimBall->physics->position[1] = hand - 11.5062f;
        ASSERT_EQ(MVS_StartAutoCrossover(&p->ent, 1), 1);
        // An automatic crossover gives way as soon as the stick is let go. With the stick pushed,
        // only the request can end it, so the cases that keep it running mean something.
        Steer(&p->ent, 1.0f, 0);
        Request(c.code);
        if (c.move) {
            EXPECT_EQ(M()->descriptor, c.move);
            EXPECT_FALSE(Mvs_GetCrossoverAutoFlag(&p->ent));
            EXPECT_FALSE(M()->stateFlags & kStateDribbleMove);
            EXPECT_EQ(M()->stumbleDeadline, 0.0f);
        } else {
            EXPECT_EQ(M()->descriptor, &g_AutoCrossoverMove);
        }
    }
}

// ---------------------------------------------------------------------------
// Spin

TEST_F(Dribbles, TheSpinClassFollowsHandleBallAndTheSideTheDefender)
{
    Face(d, 60.0f, 150.0f, 32768);
    struct Case {
        int32_t handle;
        bool left;
        // The ratings sit on both sides of the class limits: 65 is still the lowest class and 66
        // the middle one, 85 still the middle and 86 the highest.
        int32_t turn;
    } const cases[] = {{65, true, 16384}, {66, true, 20024}, {85, true, 20024}, {86, true, 23665},
                       {65, false, 12743}, {85, false, 14563}, {86, false, 16384}};
    for (const Case& c : cases) {
        SetHandle(p, c.handle);
        ASSERT_EQ(Handle(p), c.handle);
        // Exactly one hand bit is left set, since the hand picks the half of the spin table.
        M()->stateFlags = (M()->stateFlags & ~(kStateBallLeft | kStateBallRight)) |
                          (c.left ? kStateBallLeft : kStateBallRight);
        float point[3];
        // This call has to come first: the turn, rate and start time read below belong to the spin
        // it has just chosen.
        const int32_t anim = Mvs_ChooseSpinAnim(&p->ent, point);
        EXPECT_EQ(Mvs_GetSpinTurnAngle(), c.turn) << c.handle << c.left;
        const int cls = c.handle > 85 ? 2 : c.handle > 65 ? 1 : 0;
        const SpinClass& sc = g_SpinTable[c.left ? 0 : 1][cls];
        // The direction from the defender to the chosen point, relative to the spinner's facing.
        // The cast wraps it into a signed half turn, so a difference of 60000 becomes -5536 and
        // counts as the negative side.
        const int32_t s = int16_t(ZkMath_ATan2Angle(point[0] - d->ent.body->position[0],
                                                    point[2] - d->ent.body->position[2]) -
                                  Anim_GetFacing(&p->ent));
        const SpinEntry& e = s < 0 ? sc.side0 : sc.side1;
        EXPECT_EQ(anim, e.animation);
        EXPECT_FLOAT_EQ(Mvs_GetSpinRate(), e.rate);
        EXPECT_FLOAT_EQ(Mvs_GetSpinStartTime(), e.start);
    }
    // The limit itself is not elite: 85 still takes the middle class.
    EXPECT_EQ(Mvs_GetSpinEliteRating(), 85);
}

TEST_F(Dribbles, WithNobodyNearTheSpinAimsAtTheFirstOpponent)
{
    // At 900 the defender is outside the search radius, so the choice falls back to the team's
    // first player.
    Face(d, 0.0f, 900.0f, 32768);
    EXPECT_EQ(Mvs_FindSpinDefender(&p->ent), &g_AwayTeam.firstPlayer->ent);
    // This one is nearer, about 224 against 255, but stands about 27 degrees off the facing
    // against 11 for the other. The angle decides, not the distance.
    Face(Away(2), 100.0f, 200.0f, 32768);
    Face(Away(3), -50.0f, 250.0f, 32768);
    // The one nearest the facing within 304.8 cm.
    EXPECT_EQ(Mvs_FindSpinDefender(&p->ent), &Away(3)->ent);
}

TEST_F(Dribbles, TheBurstInputTurnsTheCrossoverIntoASpinThatRevivesTheDribble)
{
    Face(d, 40.0f, 160.0f, 32768);
    // The meter starts at 0.9 and is expected near 0.5 after the step, so the spin takes about 0.4
    // of it; the tolerance leaves room for other changes in that frame.
    SetBurst(p, 0.9f);
    M()->stateFlags &= ~kStateDribbleDead;
    // Both are needed in the same frame: the crossover request starts the move and the held sprint
    // input makes it a spin.
    Input(&p->ent, kConInputSprint);
    Ask(&p->ent, kReqCrossover);
    Step();
    Ask(&p->ent, 0);
    ASSERT_EQ(M()->descriptor, &g_SpinMove);
    EXPECT_TRUE(Mvs_IsLocked(M()));
    EXPECT_TRUE(M()->stateFlags & kStateDribbleMove);
    EXPECT_NEAR(Burst(p), 0.5f, 0.02f);
    EXPECT_EQ(moves_test::PlayingB(p->ent), Mvs_GetSpinAnim());
    // A spin started on a dead dribble makes it live.
    Mvs_SwitchToDefaultMove(&p->ent);
    Mvs_SetLocked(M(), false);
    // The first spin has left its own state behind, so lock and dribble bits are set by hand to
    // give a dead dribble on an unlocked move.
    M()->stateFlags = (M()->stateFlags & ~kStateLiveDribble) | kStateDribbleDead;
    ASSERT_EQ(Mvs_StartSpin(&p->ent), 1);
    EXPECT_TRUE(M()->stateFlags & kStateLiveDribble);
    EXPECT_FALSE(M()->stateFlags & kStateDribbleDead);
    // A locked move refuses.
    EXPECT_EQ(Mvs_StartSpin(&p->ent), 0);
}

TEST_F(Dribbles, ABeatenDefenderStopsAndTurnsTheWayOfTheSpinner)
{
    Face(d, 0.0f, 120.0f, 32768);
    // The defender is given speed first; otherwise the later check for zero speed could pass
    // without the move having stopped him.
    Steer(&d->ent, 0.7f, 32768);
    for (const float x : {80.0f, -80.0f}) {
        // The first pass leaves him locked in the beaten move, and the second has to start it
        // again.
        Mvs_SetLocked(d->ent.move, false);
        Face(p, x, 0.0f, 0);
        Mvs_StartBeatenBySpin(&p->ent, &d->ent);
        ASSERT_EQ(d->ent.move->descriptor, &g_BeatenBySpinMove);
        EXPECT_TRUE(Mvs_IsLocked(d->ent.move));
        EXPECT_EQ(d->ent.control->desiredSpeed, 0.0f);
        // The spinner's direction as the defender sees it, wrapped to a signed half turn. Zero and
        // above takes 2126, below zero 2127, and the two x values test both sides.
        const int32_t side = int16_t(ZkMath_ATan2Angle(x - 0.0f, 0.0f - 120.0f) - Anim_GetFacing(&d->ent));
        EXPECT_EQ(moves_test::PlayingA(d->ent), side >= 0 ? 2126 : 2127) << x;
    }
}

// ---------------------------------------------------------------------------
// Ball hand and dribble point

TEST_F(Dribbles, TheHandMarkersSetTheBallHandMirroredOnesSwapped)
{
    struct Case {
        uint32_t kind;
        int32_t animation;
        uint64_t bits;
    } const cases[] = {{8, 1256, kStateBallLeft},
                       {8, 1257, kStateBallRight},
                       {9, 1256, kStateBallRight},
                       {9, 1257, kStateBallLeft},
                       {10, 1256, kStateBallLeft | kStateBallRight}};
    for (const Case& c : cases) {
        // Both bits are cleared first, so the hand found afterwards can only come from the event.
        M()->stateFlags &= ~(kStateBallLeft | kStateBallRight);
        Anim_DispatchEvent(c.kind, Anim_Ref(c.animation), &p->ent, 0.0f);
        EXPECT_EQ(M()->stateFlags & (kStateBallLeft | kStateBallRight), c.bits) << c.kind << " " << c.animation;
    }
    // A gather during a free throw leaves the hands.
    M()->stateFlags = (M()->stateFlags & ~kStateBallLeft) | kStateBallRight;
    // Only the descriptor is exchanged, without starting the move, because the free-throw query is
    // all this check needs. It is put back by hand at the end for the same reason.
    M()->descriptor = &g_FreeThrowShotMove;
    ASSERT_TRUE(Mvs_IsFreeThrowMove(&p->ent));
    Mvs_SetBallHandBoth(&p->ent);
    EXPECT_EQ(M()->stateFlags & (kStateBallLeft | kStateBallRight), kStateBallRight);
    M()->descriptor = &g_DefaultMove;
}

TEST_F(Dribbles, TheDribblePointTurnsTheReferenceSpinByTheFacing)
{
    // Guards the next check, which would also pass if the reach and the offset were both still
    // zero.
    ASSERT_GT(g_SpinReach, 1.0f);
    EXPECT_NEAR(std::hypot(g_DribbleOffset[0], g_DribbleOffset[2]), g_SpinReach, 0.01f);
    EXPECT_EQ(g_DribbleOffset[1], 0.0f);
    for (const int32_t f : {0, 16384, -12000}) {
        Face(p, 100.0f, -200.0f, f);
        float out[3];
        Mvs_GetDribblePoint(&p->ent, out);
        float v[3] = {g_DribbleOffset[0], 0.0f, g_DribbleOffset[2]};
        // The expected point is the player's position plus the stored offset turned by his facing.
        // The facing is read back from the entity, so the test uses the same angle as the code
        // under test.
        pass_internal::TurnXZ(v, Anim_GetFacing(&p->ent));
        EXPECT_NEAR(out[0], 100.0f + v[0], 1e-3f);
        EXPECT_NEAR(out[2], -200.0f + v[2], 1e-3f);
        EXPECT_EQ(out[1], 0.0f);
    }
    float lng[3], shrt[3];
    Mvs_GetSpinExitPointLong(&p->ent, lng);
    Mvs_GetSpinExitPointShort(&p->ent, shrt);
    const float* at = p->ent.body->position;
    // Both points are measured from the player's own position, and only their order is fixed: the
    // long exit must lie farther out than the short one.
    EXPECT_GT(std::hypot(lng[0] - at[0], lng[2] - at[2]), std::hypot(shrt[0] - at[0], shrt[2] - at[2]));
}

} // namespace
