// Post play: who may start a back-down, the step kinds by the two players'
// post ratings, the continuation rows, the defender's height in the pair and
// his slide into place, the drop step and its extra steps, the dislodge roll
// and the post-defence stance.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "Game/anim/AnimSample.h"
#include "Game/data/GameSettings.h"
#include "Game/moves/ContactMoveInternal.h"
#include "Game/physics/Physics.h"
#include "Game/sim/Court.h"
#include "Game/sim/Fatigue.h"
#include "moves/contact_fixture.h"

namespace {

int32_t Effective(const SimPlayer* p, int32_t rst)
{
    return Sim_GetEffectiveRating(Rst_GetGameRecord(p->record), rst, Rst_GetRatingByte(p->record, rst));
}

class PostUp : public ContactGame {
protected:
    SimPlayer* post = nullptr;
    SimPlayer* def = nullptr;

    void SetUp() override
    {
        ContactGame::SetUp();
        Court();
        post = Home(3);
        def = Away(3);
        SetRating(post, kRatingLowPost, 70);
        SetRating(def, kRatingLowPostDefense, 70);
        // Nobody else holds the ball.
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateLoose);
    }

    // The post player stands the distance from the basket on the long axis,
    // his back to it; the defender stands between, facing him.
    void PostAt(float fromBasket, float gap = 60.0f)
    {
        const float bz = g_OffenseTeam->gameState->Direction * kCourtBasketZ;
        const float dir = bz > 0.0f ? 1.0f : -1.0f;
        const int32_t toBasket = dir > 0.0f ? 0 : 32768;
        Face(post, 0.0f, bz - dir * fromBasket, toBasket + 32768);
        Face(def, 0.0f, bz - dir * (fromBasket - gap), toBasket + 32768);
        Input(&post->ent, kConInputFaceAway | kConInputFacingBasket);
        Input(&def->ent, kConInputFaceToward | kConInputFacingMan);
    }

    // A user's post player drop-steps out of a back-down, stick pushed.
    void UserDropStep(int32_t angle)
    {
        post->ent.control->port = 0;
        Mvs_StartBackDownStep(&post->ent, &def->ent);
        Steer(&post->ent, 1.0f, 0);
        post->ent.control->desiredSpeed = 1.0f;
        Mvs_StartDropStepPair(&post->ent, &def->ent, angle);
    }

    BackDownParams* Params(SimPlayer* p) { return contact_moves::ParamsOf<BackDownParams>(p->ent.move); }
    DropStepParams* Drop(SimPlayer* p) { return contact_moves::ParamsOf<DropStepParams>(p->ent.move); }
};

TEST_F(PostUp, TheFirstStepsKindFollowsTheRatingGapAndTheDistanceToTheBasket)
{
    struct Case {
        int lowPost, lowPostDefense;
        float fromBasket;
        int32_t kind;
        int record;
    };
    const Case cases[] = {
        {95, 40, 400.0f, 1, kBackDownS1}, {95, 40, 150.0f, 4, kBackDownS2}, {70, 70, 400.0f, 2, kBackDownS2},
        {70, 70, 150.0f, 2, kBackDownS2}, {40, 95, 400.0f, 3, kBackDownS3}, {40, 95, 150.0f, 3, kBackDownS3},
    };
    for (const Case& c : cases) {
        SetRating(post, kRatingLowPost, c.lowPost);
        SetRating(def, kRatingLowPostDefense, c.lowPostDefense);
        PostAt(c.fromBasket);
        int32_t phase = 0, kind = 0;
        const BackDownRecord* r = Mvs_SelectBackDownRecord(&post->ent, &def->ent, 0, &phase, &kind);
        EXPECT_EQ(kind, c.kind) << c.lowPost << " " << c.fromBasket;
        EXPECT_EQ(r, &g_BackDownRecords[c.record]) << c.lowPost << " " << c.fromBasket;
        EXPECT_EQ(phase, 2);
    }
}

TEST_F(PostUp, AGapOfNinePointsEitherWayChangesTheKind)
{
    PostAt(400.0f);
    SetRating(post, kRatingLowPost, 70);
    for (int raw = 40; raw <= 99; ++raw) {
        SetRating(def, kRatingLowPostDefense, raw);
        const int32_t gap = Effective(post, kRstLowPost) - Effective(def, kRstLowPostDef);
        const int32_t want = gap >= 9 ? 1 : gap <= -9 ? 3 : 2;
        EXPECT_EQ(Mvs_GetBackDownClass(&post->ent, &def->ent), want) << "gap " << gap;
    }
    EXPECT_EQ(Mvs_GetBackDownClass(&post->ent, nullptr), 4);
}

TEST_F(PostUp, AContinuationTakesItsRowByTheDefendersAngleToThePostPlayer)
{
    struct Case {
        int32_t units;   // bearing from the defender to the post player, from his facing
        int row;
    };
    // The boundaries -90, -15, 15 and 45 degrees belong to the row above them.
    const Case cases[] = {{-120 * 182, kBackDownC1}, {-90 * 182 - 20, kBackDownC2}, {-30 * 182, kBackDownC2},
                          {-15 * 182 - 20, kBackDownC3}, {0, kBackDownC3},           {14 * 182, kBackDownC3},
                          {15 * 182 + 20, kBackDownC4},  {44 * 182, kBackDownC4},    {45 * 182 + 20, kBackDownC5},
                          {120 * 182, kBackDownC5}};
    for (const Case& c : cases) {
        Face(def, 0.0f, 0.0f, 0);
        float at[3];
        Along(at, 0.0f, 0.0f, c.units, 60.0f);
        Face(post, at[0], at[2], 0);
        EXPECT_EQ(Mvs_SelectBackDownRecord(&post->ent, &def->ent, 1, nullptr, nullptr), &g_BackDownRecords[c.row])
            << c.units;
    }
}

TEST_F(PostUp, TheDefendersHeightOffsetFollowsTheSizeRatio)
{
    const float cases[][2] = {{0.5f, -24.0f}, {0.7604f, -24.0f}, {0.9f, -8.0f}, {0.95f, -4.0f - (0.9733f - 0.95f) / (0.9733f - 0.92f) * 3.5f},
                              {0.99f, 0.0f},  {1.0f, 0.0f},      {1.25f, 12.0f}, {1.6f, 12.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(Mvs_GetBackDownHeightOffset(c[0]), c[1], 1e-3f) << c[0];
}

TEST_F(PostUp, APairFormsOnlyWithTheComputerPostPlayersBackToTheBasket)
{
    PostAt(300.0f);
    EXPECT_EQ(Mvs_CanStartBackDown(&post->ent, &def->ent), 1);
    EXPECT_EQ(Mvs_CanStartBackDown(&def->ent, &post->ent), 1);

    // Facing the basket instead.
    Anim_SetFacing(&post->ent, Anim_GetFacing(&post->ent) + 32768);
    EXPECT_EQ(Mvs_CanStartBackDown(&post->ent, &def->ent), 0);
    // Within 45 degrees of his back to it.
    Anim_SetFacing(&post->ent, Anim_GetFacing(&post->ent) + 32768 + 8000);
    EXPECT_EQ(Mvs_CanStartBackDown(&post->ent, &def->ent), 1);

    // Without a facing request, with a team-mate, or with a locked move: none.
    PostAt(300.0f);
    Input(&def->ent, 0);
    EXPECT_EQ(Mvs_CanStartBackDown(&post->ent, &def->ent), 0);
    PostAt(300.0f);
    EXPECT_EQ(Mvs_CanStartBackDown(&post->ent, &Home(2)->ent), 0);
    Mvs_SetLocked(def->ent.move, true);
    EXPECT_EQ(Mvs_CanStartBackDown(&post->ent, &def->ent), 0);
}

TEST_F(PostUp, AFirstStepPutsBothInThePairAndSlidesTheDefenderIntoPlace)
{
    SetRating(post, kRatingLowPost, 70);
    PostAt(300.0f);
    Sim_UpdatePlayerScale(post);
    const float defenderScale = def->ent.scale;
    const float postScale = post->ent.scale;
    Mvs_StartBackDownStep(&def->ent, &post->ent);   // either order

    EXPECT_EQ(Mvs_IsBackingDown(&post->ent), 1);
    EXPECT_EQ(Mvs_IsDefendingBackDown(&def->ent), 1);
    EXPECT_EQ(Mvs_IsInBackDown(&post->ent), 1);
    EXPECT_EQ(Mvs_GetPostPartner(&post->ent), &def->ent);
    EXPECT_EQ(Mvs_GetPostPartner(&def->ent), &post->ent);
    EXPECT_EQ(Params(post)->stepState, 3);
    EXPECT_EQ(Params(post)->kind, 2);
    EXPECT_EQ(Params(def)->savedScale, defenderScale);
    EXPECT_EQ(def->ent.scale, postScale);
    EXPECT_NEAR(def->ent.body->motion.heightOffset, Mvs_GetBackDownHeightOffset(defenderScale / postScale), 1e-4f);
    EXPECT_EQ(Playing(&post->ent), Member(2430, 0));
    EXPECT_EQ(Playing(&def->ent), Member(2430, 1));
    EXPECT_TRUE(Mvs_IsLocked(post->ent.move));
    EXPECT_TRUE(Mvs_IsLocked(def->ent.move));

    // The slide runs over the defender's blend time and ends on the placement.
    float place[3];
    int32_t facing = 0;
    Mvs_GetPairedPlacement(Params(post)->record, Params(post)->anchor, Anim_GetFacing(&post->ent), place, &facing,
                           postScale, 0.0f);
    BackDownParams* d = Params(def);
    ASSERT_GT(d->alignTime, 0.0f);
    for (int i = 0; i < 60 && d->alignClock < d->alignTime; ++i)
        Mvs_BackDownDefenseUpdate(&def->ent);
    EXPECT_NEAR(def->ent.body->position[0], place[0], 0.01f);
    EXPECT_NEAR(def->ent.body->position[2], place[2], 0.01f);
    EXPECT_FLOAT_EQ(d->alignDone, 1.0f);
}

TEST_F(PostUp, TheDefenderLeavesThePairWithItsScaleAndHeightBack)
{
    PostAt(300.0f);
    const float defenderScale = def->ent.scale;
    Mvs_StartBackDownStep(&post->ent, &def->ent);
    Mvs_SetLocked(post->ent.move, false);
    Mvs_SwitchToDefaultMove(&post->ent);
    Mvs_BackDownDefenseUpdate(&def->ent);
    EXPECT_EQ(Mvs_IsDefendingBackDown(&def->ent), 0);
    EXPECT_EQ(def->ent.scale, defenderScale);
    EXPECT_EQ(def->ent.body->motion.heightOffset, 0.0f);
    EXPECT_EQ(Mvs_GetBackDownSeconds(&def->ent), 0);
}

TEST_F(PostUp, BackDownSecondsAreWholeSecondsOfTheMove)
{
    PostAt(300.0f);
    Mvs_StartBackDownStep(&post->ent, &def->ent);
    post->ent.move->moveTime = 0.99f;
    EXPECT_EQ(Mvs_GetBackDownSeconds(&post->ent), 0);
    post->ent.move->moveTime = 1.5f;
    EXPECT_EQ(Mvs_GetBackDownSeconds(&post->ent), 1);
    EXPECT_EQ(Mvs_GetBackDownSeconds(&Home(1)->ent), 0);
}

TEST_F(PostUp, AComputerPostPlayersDropStepIsAHoldWithNoWindow)
{
    PostAt(300.0f);
    Mvs_StartBackDownStep(&post->ent, &def->ent);
    Steer(&post->ent, 1.0f, 0);
    Mvs_StartDropStepPair(&post->ent, &def->ent, 4000);
    EXPECT_EQ(Mvs_IsHoldDropStep(&post->ent), 1);
    EXPECT_EQ(Mvs_IsLiveDropStep(&post->ent), 0);
    // Against a hold the answer gives way to the defender's requested move at
    // its first step.
    EXPECT_EQ(Mvs_IsDefendingDropStep(&def->ent), 0);
    EXPECT_EQ(Mvs_IsDefendingBackDown(&def->ent), 0);
    EXPECT_EQ(Drop(post)->side, 1);
    EXPECT_EQ(Drop(post)->stepWindow[0], 0.0f);
    EXPECT_EQ(Playing(&post->ent), Member(497, 0));
    // No extra step in a hold.
    Mvs_DropStepExtraStep(&post->ent, 0.3f);
    EXPECT_EQ(Drop(post)->extraSteps, 0);
}

TEST_F(PostUp, AUsersDropStepTakesAtMostTwoExtraStepsEachFlippingTheDefendersSide)
{
    PostAt(300.0f);
    UserDropStep(-4000);
    ASSERT_EQ(Mvs_IsLiveDropStep(&post->ent), 1);
    EXPECT_EQ(Drop(post)->side, 2);
    EXPECT_EQ(Drop(def)->side, 2);
    const float start = Drop(post)->stepWindow[0];
    const float end = Drop(post)->stepWindow[1];
    ASSERT_GT(start, 0.0f);
    ASSERT_GT(end, start);

    // A computer player asks for a step by turning his stick a quarter turn away.
    post->ent.control->port = -1;
    post->ent.control->desiredHeading = uint32_t(int32_t(Drop(post)->startHeading) + 16384);
    const float t = (start + end) * 0.5f;
    Mvs_DropStepExtraStep(&post->ent, t);
    EXPECT_EQ(Drop(post)->extraSteps, 1);
    EXPECT_EQ(Drop(def)->side, 0);
    EXPECT_EQ(Playing(&post->ent), 275);
    Mvs_DropStepExtraStep(&post->ent, t);
    EXPECT_EQ(Drop(post)->extraSteps, 2);
    EXPECT_EQ(Drop(def)->side, 2);
    Mvs_DropStepExtraStep(&post->ent, t);
    EXPECT_EQ(Drop(post)->extraSteps, 2);
    EXPECT_EQ(Drop(def)->side, 2);
    // Outside the window nothing happens.
    Drop(post)->extraSteps = 0;
    Mvs_DropStepExtraStep(&post->ent, end + 0.01f);
    EXPECT_EQ(Drop(post)->extraSteps, 0);
}

TEST_F(PostUp, TheDislodgeRollNeedsADefenderInFrontWithinTheReach)
{
    // The post player faces the basket with the defender on the line 30 cm ahead.
    PostAt(300.0f, 30.0f);
    const int32_t toBasket = Sim_GetAngleToOffenseBasket(&post->ent);
    Anim_SetFacing(&post->ent, toBasket);
    g_GameSettings.SkillLevel = 2;
    SetRating(post, kRatingLowPost, 30);
    // At the lowest Low Post the chance at no distance is 0.8 x 2 x 1.2: sure.
    EXPECT_EQ(Mvs_RollPostDislodge(&post->ent, &def->ent, 2.0f), 1);

    // Behind him: never, and no draw is taken.
    Anim_SetFacing(&post->ent, toBasket + 32768);
    const ZkRandom before = g_GameRandom;
    EXPECT_EQ(Mvs_RollPostDislodge(&post->ent, &def->ent, 2.0f), 0);
    EXPECT_EQ(std::memcmp(&before, &g_GameRandom, sizeof before), 0);
    // Without a defender: never.
    EXPECT_EQ(Mvs_RollPostDislodge(&post->ent, nullptr, 2.0f), 0);

    // 40 cm off the line is beyond the best post player's reach (about 14 cm x 2).
    Anim_SetFacing(&post->ent, toBasket);
    SetRating(post, kRatingLowPost, 99);
    def->ent.body->position[0] += 40.0f;
    EXPECT_EQ(Mvs_RollPostDislodge(&post->ent, &def->ent, 2.0f), 0);
    EXPECT_EQ(std::memcmp(&before, &g_GameRandom, sizeof before), 0);
}

TEST_F(PostUp, TheAnswerWithACentredStickHoldsAndKeepsItsStance)
{
    PostAt(300.0f);
    UserDropStep(4000);
    ASSERT_EQ(Mvs_IsDefendingDropStep(&def->ent), 1);
    def->ent.control->desiredSpeed = 0.0f;
    Mvs_DropStepDefenseUpdate(&def->ent);
    EXPECT_EQ(Playing(&def->ent), 2219);
    EXPECT_EQ(Drop(def)->stance, 1);
    EXPECT_EQ(Drop(def)->reaction, 0);

    // A stick to one side shuffles him there.
    def->ent.control->desiredSpeed = 1.0f;
    def->ent.control->desiredHeading = uint32_t(Anim_GetFacing(&def->ent) + 12000);
    Mvs_DropStepDefenseUpdate(&def->ent);
    EXPECT_EQ(Drop(def)->stance, 0);
    EXPECT_EQ(Drop(def)->reaction, 1);
}

TEST_F(PostUp, TheDropStepTargetLiesTenFeetToTheDefendersSide)
{
    PostAt(300.0f);
    float out[3] = {1.0f, 1.0f, 1.0f};
    EXPECT_EQ(Mvs_GetDropStepTarget(&def->ent, out), 0);
    EXPECT_EQ(out[0], 0.0f);
    UserDropStep(4000);
    ASSERT_EQ(Mvs_IsDefendingDropStep(&def->ent), 1);
    Drop(def)->side = 0;
    const int32_t f = Anim_GetFacing(&def->ent);
    ASSERT_EQ(Mvs_GetDropStepTarget(&def->ent, out), 1);
    EXPECT_NEAR(out[0], 304.8f * ZkMath_Sin(f + 16384), 1e-3f);
    EXPECT_NEAR(out[2], 304.8f * ZkMath_Cos(f + 16384), 1e-3f);
    EXPECT_EQ(out[1], 0.0f);
}

TEST_F(PostUp, ThePostDefenceStanceTakesItsSideOnceAtOnePointSevenTimesSpeed)
{
    PostAt(300.0f);
    Input(&def->ent, kConInputFaceAway | kConInputFacingMan);
    def->ent.control->desiredSpeed = 0.0f;
    Mvs_StartPostDefense(&def->ent);
    EXPECT_EQ(Mvs_IsPostDefenseCentred(&def->ent), 1);
    EXPECT_EQ(Mvs_IsDefendingPost(&def->ent), 1);
    EXPECT_EQ(Playing(&def->ent), 2512);
    EXPECT_FLOAT_EQ(def->ent.anim->chanA.rate, 1.7f);

    def->ent.control->desiredSpeed = 1.0f;
    def->ent.control->desiredHeading = uint32_t(Anim_GetFacing(&def->ent) + 12000);
    Mvs_PostDefenseUpdate(&def->ent);
    EXPECT_EQ(Mvs_IsPostDefenseLeft(&def->ent), 1);
    EXPECT_EQ(Playing(&def->ent), 394);
    // Chosen once: the stick the other way keeps it.
    def->ent.control->desiredHeading = uint32_t(Anim_GetFacing(&def->ent) - 12000);
    Mvs_PostDefenseUpdate(&def->ent);
    EXPECT_EQ(Mvs_IsPostDefenseLeft(&def->ent), 1);
    // The face-away request gone: back to the default move.
    Input(&def->ent, 0);
    Mvs_PostDefenseUpdate(&def->ent);
    EXPECT_EQ(Mvs_IsDefendingPost(&def->ent), 0);
}

TEST_F(PostUp, TheDropStepCurvesByLowPost)
{
    EXPECT_FLOAT_EQ(Mvs_GetDropStepRate(10), 1.1f);
    EXPECT_FLOAT_EQ(Mvs_GetDropStepRate(75), 1.6f);
    EXPECT_FLOAT_EQ(Mvs_GetDropStepRate(100), 1.75f);
    EXPECT_FLOAT_EQ(Mvs_GetPostStepRate(40), 1.15f);
    EXPECT_FLOAT_EQ(Mvs_GetPostStepRate(85), 1.4f);
}

} // namespace

namespace {

TEST_F(PostUp, AUsersPostPlayerDropStepsWhenHeStopsFacingAwayAfterAFifthOfASecond)
{
    PostAt(300.0f);
    post->ent.control->port = 0;
    Mvs_StartBackDownStep(&post->ent, &def->ent);
    Mvs_BackDownUpdate(&post->ent);   // the first pad frame puts the pad in post-up mode
    post->ent.control->desiredSpeed = 1.0f;
    post->ent.control->desiredHeading = uint32_t(Sim_GetAngleToOffenseBasket(&post->ent) + 8000);
    post->ent.control->inputFlags &= ~kConInputFacingModeMask;
    post->ent.move->moveTime = 0.1f;
    Mvs_BackDownUpdate(&post->ent);
    EXPECT_EQ(Mvs_IsBackingDown(&post->ent), 1);
    post->ent.move->moveTime = 0.3f;
    def->ent.move->stateFlags |= kStateProtectedDribble;
    Mvs_BackDownUpdate(&post->ent);
    EXPECT_EQ(Mvs_IsLiveDropStep(&post->ent), 1);
    EXPECT_EQ(Mvs_GetDropStepPartner(&post->ent), &def->ent);
    EXPECT_EQ(Mvs_IsDefendingDropStep(&def->ent), 1);
    // The bearing to the basket minus the stick is negative: side 2.
    EXPECT_EQ(Drop(post)->side, 2);
}

TEST_F(PostUp, AComputerPostPlayerLeavesTheBackDownForTheDefaultMove)
{
    PostAt(300.0f);
    Mvs_StartBackDownStep(&post->ent, &def->ent);
    // Facing away with his partner posting, he keeps backing down.
    def->ent.move->stateFlags |= kStateProtectedDribble;
    post->ent.move->moveTime = 0.5f;
    Mvs_BackDownUpdate(&post->ent);
    EXPECT_EQ(Mvs_IsBackingDown(&post->ent), 1);
    // The request gone, after a fifth of a second, back to the default move.
    post->ent.control->inputFlags &= ~kConInputFacingModeMask;
    def->ent.move->stateFlags |= kStateProtectedDribble;
    Mvs_BackDownUpdate(&post->ent);
    EXPECT_EQ(Mvs_IsBackingDown(&post->ent), 0);
    EXPECT_EQ(Mvs_IsLiveDropStep(&post->ent), 0);
}

TEST_F(PostUp, ThePairTurnsTowardTheBallAtMostItsRateAndAQuarterTurnInAll)
{
    PostAt(300.0f);
    Mvs_StartBackDownStep(&post->ent, &def->ent);
    // The ball far to the post player's side.
    g_SimBall->physics->position[0] = post->ent.body->position[0] + 800.0f;
    g_SimBall->physics->position[2] = post->ent.body->position[2];
    BackDownParams* d = Params(def);
    d->alignClock = d->alignTime;
    def->ent.anim->chanA.time = 0.2f;
    const int32_t reference = Params(def)->referenceHeading;
    int32_t last = Anim_GetFacing(&post->ent);
    const int32_t step = int32_t(5461.0f * g_SimFrameDt);
    for (int i = 0; i < 400; ++i) {
        Mvs_BackDownDefenseUpdate(&def->ent);
        ASSERT_EQ(Mvs_IsDefendingBackDown(&def->ent), 1);
        const int32_t now = Anim_GetFacing(&post->ent);
        EXPECT_LE(std::abs(ZkMath_Signed16(now - last)), step + 1);
        EXPECT_LE(std::abs(ZkMath_Signed16(now - reference)), 16384);
        last = now;
    }
    EXPECT_NE(last, ZkMath_Signed16(reference) & 0xFFFF);
}

} // namespace

// What the post-up behaviours and the team AI read of the pair: the post
// player's back-down is the first post move, counted in whole seconds and
// worked against the defender; the drop step still names its defender.
TEST_F(PostUp, ThePostMoveQueriesFollowThePostPlayersBackDownAndDropStep)
{
    PostAt(300.0f);
    EXPECT_EQ(Mvs_IsPostMoveA(&post->ent), 0);
    EXPECT_EQ(Mvs_IsPostMoveBusy(&post->ent), nullptr);
    Mvs_StartBackDownStep(&post->ent, &def->ent);
    EXPECT_EQ(Mvs_IsPostMoveA(&post->ent), 1);
    EXPECT_EQ(Mvs_IsPostMoveA(&def->ent), 0);
    EXPECT_EQ(Mvs_IsPostMoveBusy(&post->ent), &def->ent);
    EXPECT_EQ(Mvs_IsPostMoveBusy(&def->ent), nullptr);
    post->ent.move->moveTime = 2.25f;
    EXPECT_EQ(Mvs_GetPostMoveStep(&post->ent), 2);

    UserDropStep(4000);
    ASSERT_EQ(Mvs_IsLiveDropStep(&post->ent), 1);
    EXPECT_EQ(Mvs_IsPostMoveA(&post->ent), 0);
    EXPECT_EQ(Mvs_GetPostMoveStep(&post->ent), 0);
    EXPECT_EQ(Mvs_IsPostMoveBusy(&post->ent), &def->ent);
}

// The defender's post-up pivot is the stance he takes when the post player
// shoots out of the drop step, of the stance's side; his shuffle point while
// he answers the drop step is the drop step's target.
TEST_F(PostUp, TheDefendersPivotIsThePostDefenceStanceOfItsSide)
{
    PostAt(300.0f);
    float offset[3] = {1.0f, 1.0f, 1.0f};
    EXPECT_EQ(Mvs_IsPostUpPivot(&def->ent), 0);
    EXPECT_EQ(Mvs_GetPostUpTarget(&def->ent, offset), 0);
    EXPECT_EQ(offset[0], 0.0f);

    UserDropStep(4000);
    ASSERT_EQ(Mvs_IsDefendingDropStep(&def->ent), 1);
    EXPECT_EQ(Mvs_IsPostUpPivot(&def->ent), 0);
    float expected[3];
    ASSERT_EQ(Mvs_GetDropStepTarget(&def->ent, expected), 1);
    ASSERT_EQ(Mvs_GetPostUpTarget(&def->ent, offset), 1);
    EXPECT_EQ(offset[0], expected[0]);
    EXPECT_EQ(offset[2], expected[2]);

    Input(&def->ent, kConInputFaceAway | kConInputFacingMan);
    def->ent.control->desiredSpeed = 0.0f;
    Mvs_SetLocked(def->ent.move, false);
    Mvs_StartPostDefense(&def->ent);
    EXPECT_EQ(Mvs_IsPostUpPivot(&def->ent), 1);
    EXPECT_EQ(Mvs_IsPostUpPivotKind1(&def->ent), 1);
    EXPECT_EQ(Mvs_IsPostUpPivotKind(&def->ent, 0), 0);
    EXPECT_EQ(Mvs_GetPostUpTarget(&def->ent, offset), 0);
    def->ent.control->desiredSpeed = 1.0f;
    def->ent.control->desiredHeading = uint32_t(Anim_GetFacing(&def->ent) - 12000);
    Mvs_PostDefenseUpdate(&def->ent);
    EXPECT_EQ(Mvs_IsPostUpPivotKind(&def->ent, 2), 1);
    EXPECT_EQ(Mvs_IsPostUpPivotKind1(&def->ent), 0);
    EXPECT_EQ(Mvs_IsPostUpPivot(&def->ent), 1);
    // The post player is never in a pivot of his own.
    EXPECT_EQ(Mvs_IsPostUpPivot(&post->ent), 0);
}
