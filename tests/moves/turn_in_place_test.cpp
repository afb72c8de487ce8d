// The turn in place and the stand move: the turn threshold, the entry
// nearest the turn, the instant turn, the turn over frames and the stand.
#include "Game/moves/MoveModules.h"
#include "Game/moves/TurnInPlace.h"
#include "Game/physics/Collision.h"
#include "moves/small_moves_fixture.h"

namespace {

// The turn clips' own yaw: a little less than the table says, as measured.
constexpr int32_t kMeasured[kTurnInPlaceEntries] = {8000, 16000, 24000, 32000, -8000, -16000, -24000, -32000};

class TurnInPlace : public SmallMoves {
protected:
    void AddTestClips() override
    {
        for (int i = 0; i < kTurnInPlaceEntries; ++i) {
            const TurnInPlaceEntry& t = g_TurnInPlaceAnims[i];
            Add(t.animation, locomotion_clips::MotionClip(t.time * 2.0f, 0.0f, 0, kMeasured[i], 0,
                                                          kAnimPropStanding));
        }
    }

    void SetUp() override
    {
        SmallMoves::SetUp();
        Mvs_InitTurnInPlace();
        e->control->inputFlags = kConInputTurnInPlace;
        e->control->desiredSpeed = 1.0f;
        e->control->desiredHeading = 0;
        Anim_SetFacing(e, 0);
    }

    void TearDown() override
    {
        static constexpr TurnInPlaceEntry kTable[kTurnInPlaceEntries] = {
            {430, 0x2000, 0.4f},   {2411, 0x4000, 0.4f},  {1633, 0x6000, 0.5f},  {1530, 0x8000, 0.6f},
            {431, -0x2000, 0.4f},  {2412, -0x4000, 0.4f}, {1634, -0x6000, 0.5f}, {1531, -0x8000, 0.6f}};
        for (int i = 0; i < kTurnInPlaceEntries; ++i)
            g_TurnInPlaceAnims[i] = kTable[i];
        SmallMoves::TearDown();
    }

    // Into the turn in place as the locomotion controller puts him there.
    void Turn(int32_t heading)
    {
        e->control->desiredHeading = uint32_t(heading & 0xFFFF);
        Mvs_SelectLocomotionAnim(e, &g_LocoSetTurnInPlace);
        Mvs_SwitchMove(e, &g_TurnInPlaceMove);
    }

    TurnInPlaceParams* P() const { return Mvs_GetTurnInPlaceParams(e->move); }
};

TEST_F(TurnInPlace, TheStartMeasuresEachTurnFromItsAnimation)
{
    for (int i = 0; i < kTurnInPlaceEntries; ++i)
        EXPECT_NEAR(g_TurnInPlaceAnims[i].turn, kMeasured[i], 40) << i;
    // 100 degrees: the 90-degree entry.
    EXPECT_EQ(Mvs_PickTurnInPlaceEntry(18204)->animation, 2411);
    EXPECT_EQ(Mvs_PickTurnInPlaceEntry(-18204)->animation, 2412);
    EXPECT_EQ(Mvs_PickTurnInPlaceEntry(32767)->animation, 1530);
}

TEST_F(TurnInPlace, TwoDegreesOrLessIsNoTurn)
{
    struct Case {
        int32_t d;
        bool turns;
    };
    for (Case c : {Case{364, false}, Case{-364, false}, Case{365, true}, Case{-365, true}, Case{0, false}}) {
        SCOPED_TRACE(c.d);
        Anim_SetFacing(e, 1000);
        Turn(1000 + c.d);
        EXPECT_EQ(P()->turning, c.turns ? 1 : 0);
        EXPECT_EQ(Mvs_IsTurningInPlace(e), c.turns ? 1 : 0);
        EXPECT_EQ(P()->endFacing & 0xFFFF, c.turns ? 1000 + c.d : 1000);
        if (!c.turns) {
            EXPECT_EQ(Anim_GetFacing(e), 1000);
        }
    }
}

TEST_F(TurnInPlace, ATurnPlaysTheNearestEntryAndAddsTheRestOverItsTime)
{
    Turn(18204);
    ASSERT_EQ(P()->turning, 1);
    EXPECT_EQ(Playing(e), 2411);
    EXPECT_EQ(PlayingB(e), 2411);
    // 0.4 s: the second layer runs the 0.8-second clip at twice its rate.
    EXPECT_FLOAT_EQ(e->anim->chanA.rate, 1.0f);
    EXPECT_NEAR(e->anim->chanB.rate, 0.8f / 0.4f, 1e-3f);
    EXPECT_EQ(P()->turnSpeed, int32_t((18204 - g_TurnInPlaceAnims[1].turn) / 0.4f));
    EXPECT_EQ(P()->pinned[0], 0.0f);
    // Not pinned: desired speed 1 and the body free.
    float t = 0.0f;
    for (; Mvs_IsTurningInPlace(e) && t < 2.0f; t += kDt)
        Step();
    EXPECT_LT(t, 1.0f);
    EXPECT_NEAR(ZkMath_Signed16(Anim_GetFacing(e) - 18204), 0, 2);
}

TEST_F(TurnInPlace, NoTimeForATurnTurnsAtOnceAndPins)
{
    PutAt(e, 120.0f, 0.0f, -40.0f, 0);
    e->control->desiredSpeed = 0.1f;   // pinned: T = min(0.4, 0.1)
    Turn(16384);
    EXPECT_EQ(P()->turning, 0);
    EXPECT_EQ(Anim_GetFacing(e), 16384);
    EXPECT_EQ(P()->endFacing, 16384);
    EXPECT_FLOAT_EQ(P()->pinned[0], 120.0f);
    EXPECT_FLOAT_EQ(P()->pinned[2], -40.0f);
    EXPECT_NE(Playing(e), 2411);
}

TEST_F(TurnInPlace, APinnedTurnKeepsTheBodyWhereItStood)
{
    PutAt(e, 120.0f, 0.0f, -40.0f, 0);
    e->control->desiredSpeed = 0.3f;   // T = 0.3: turns over frames, pinned
    Turn(16384);
    ASSERT_EQ(P()->turning, 1);
    e->move->stateFlags |= kStatePivotA;
    Step();
    EXPECT_FLOAT_EQ(e->body->position[0], 120.0f);
    EXPECT_FLOAT_EQ(e->body->position[2], -40.0f);
    EXPECT_FALSE(e->move->stateFlags & kStatePivotA);
    // A body the collision holds is pinned at full speed too.
    Mvs_SwitchToDefaultMove(e);
    e->control->desiredSpeed = 1.0f;
    e->collision->flags |= 1u << 1;
    Anim_SetFacing(e, 0);
    Turn(16384);
    EXPECT_FLOAT_EQ(P()->pinned[0], 120.0f);
}

TEST_F(TurnInPlace, OnlyFeetInsideTheCourtAreKeptInside)
{
    struct Case {
        float x;
        int keep;
    };
    for (Case c : {Case{0.0f, 1}, Case{900.0f, 0}}) {
        SCOPED_TRACE(c.x);
        PutAt(e, c.x, 0.0f, 0.0f, 0);
        Mvs_BuildJointMatrices();
        Anim_SetFacing(e, 0);
        Turn(16384);
        EXPECT_EQ(P()->keepInBounds, c.keep);
        Mvs_SwitchToDefaultMove(e);
    }
}

TEST_F(TurnInPlace, LeavingTheTurnInPlaceRecordEndsTheMove)
{
    Turn(16384);
    ASSERT_EQ(e->move->descriptor, &g_TurnInPlaceMove);
    Mvs_SelectLocomotionAnim(e, Mvs_PickHeightClassSet(e, g_LocoListDefault));
    Mvs_TurnInPlaceUpdateFunction(e);
    EXPECT_EQ(e->move->descriptor, &g_DefaultMove);
}

TEST_F(TurnInPlace, TheStandMoveSnapsToTheDesiredHeadingAndKeepsItsRecord)
{
    e->control->desiredSpeed = 0.0f;
    const LocomotionSet* set = g_LocoListStandWithBall[1][0].set;
    Mvs_SelectLocomotionAnim(e, set);
    const LocomotionAnimRecord* r = e->move->locomotionRecord;
    ASSERT_NE(r, nullptr);
    e->control->desiredHeading = 300;
    Mvs_SwitchMove(e, &g_StandMove);
    EXPECT_EQ(Anim_GetFacing(e), 0);   // within 2 degrees: no jump
    EXPECT_EQ(Playing(e), KAnim_GetNumber(r->animation));
    e->control->desiredHeading = 9000;
    Mvs_SwitchMove(e, &g_StandMove);
    EXPECT_EQ(Anim_GetFacing(e), 9000);
    EXPECT_EQ(Mvs_GetTurnInPlaceParams(e->move)->standRecord.Get(), r);
    // Another record: back to the default move.
    Mvs_SelectLocomotionAnim(e, &g_LocoSetTurnInPlace);
    Mvs_StandUpdateFunction(e);
    EXPECT_EQ(e->move->descriptor, &g_DefaultMove);
}

TEST_F(TurnInPlace, ADribblerStandingWithTheBallTakesEachNewHeading)
{
    // While he stands the stand move keeps its record, so its start never
    // comes again: a passer who waited to face his receiver stood there until
    // the shot clock ran out. A turn within 2 degrees is left alone.
    Sim_AttachBall(g_SimBall, p);
    e->move->stateFlags |= kStateLiveDribble;
    e->control->desiredSpeed = 0.0f;
    Steps(3);
    ASSERT_EQ(e->move->descriptor, &g_StandMove);
    // Once the stand clip has blended in.
    Steps(30);
    ASSERT_FALSE(e->anim->flags & kAnimStateBlendingA);
    struct Case {
        int32_t heading;
        int32_t facing;
    } cases[] = {{9000, 9000}, {9300, 9000}, {-20000, -20000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heading);
        e->control->desiredHeading = uint32_t(c.heading) & 0xFFFFu;
        Step();
        ASSERT_EQ(e->move->descriptor, &g_StandMove);
        EXPECT_EQ(ZkMath_Signed16(int32_t(Anim_GetFacing(e))), c.facing);
    }
}

} // namespace
