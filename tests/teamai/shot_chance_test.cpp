/*
 * Pins the numbers behind a basketball shot chance by placing players on a ten-player court and
 * comparing the result with values worked out in the test. The usual path is to set ratings, put
 * the shooter at a distance with Out, set defenders relative to him with Guard, then evaluate.
 * Each rule is isolated by cancelling the others: defenders stand behind him so they do not
 * contest, or are short enough that their block takes nothing. Skill level, user control, assist
 * and clock are globals shared with the evaluated code, so tests that depend on them write them
 * first. A derived fixture measures a jumping defender against his own standing contest.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Game/anim/Anim.h"
#include "Game/anim/AnimSample.h"
#include "Game/anim/KAnim.h"
#include "Game/teamai/ShotChance.h"
#include "support/kanim_fixture.h"
#include "teamai/court_fixture.h"

namespace {

// Centimetres in a foot. Positions and distances are in centimetres, so 3.0f * kFeet is 91.44.
constexpr float kFeet = 30.48f;

class ShotChance : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        // The base court comes first; the heights and ratings written after it are the ones the
        // tests rely on.
        TenPlayerCourt::SetUp();
        shooter = home[1];
        shooter->record->height = 80;
        for (SimPlayer* x : away)
            x->record->height = 74;   // 6 in shorter: the guarding block adds nothing
        SetShooting(shooter, 99, 99, 99);
    }

    // inShot selects which rules apply. With 1, drift, the level handicap and the catch-and-shoot
    // gain count; with 0, the nearest guard's height and block count instead. A null contest is
    // accepted.
    float Chance(int inShot, float* contest = nullptr) const
    {
        return Hur_EvalShotChance(shooter, 0, inShot, contest);
    }

    // A defender on the shooter's line to the basket, forward cm toward it
    // (negative: behind him), lateral cm to the side.
    void Guard(SimPlayer* x, float forward, float lateral = 0.0f)
    {
        // The shooter's position is read at the moment of the call, so Out has to come before
        // Guard; moving the shooter afterwards leaves the defender behind. Multiplying by dir
        // keeps positive forward toward the basket at either end.
        const float* p = shooter->ent.body->position;
        Place(x, p[0] + lateral, p[2] + dir * forward);
    }

    SimPlayer* shooter = nullptr;
};

TEST_F(ShotChance, BaseFollowsDistanceThroughTheRatingBands)
{
    SetShooting(shooter, 90, 60, 30);
    const float c = 90.0f / 99.0f;
    const float m = 60.0f / 99.0f;
    const float t = 30.0f / 99.0f;
    // 6 ft of a 16 ft scale is 0.375, so at 853.44 the base is 0.375 x 0.01 + 0.625 x 0.303, about
    // 0.193. From 1097.28 on it is plainly 0; the 0.01 floor belongs to the full chance, not to
    // this base.
    const float deep = (792.48f - 609.6f) / 487.68f;   // 28 ft slides 6 ft down the fall
    struct Case {
        float d, want;
    } cases[] = {
        {0.0f, c},
        {100.0f, c},
        {152.4f, c},
        {152.4f + 274.32f * 0.25f, 0.85f * c + 0.15f * m},
        {152.4f + 274.32f * 0.5f, 0.75f * c + 0.25f * m},
        {426.72f, m},
        {426.72f + 182.88f * 0.5f, 0.75f * m + 0.25f * t},
        {426.72f + 182.88f * 0.9f, 0.25f * m + 0.75f * t},
        {609.6f, t},
        {650.0f, t},
        {670.56f, t},
        {853.44f, deep * 0.01f + (1.0f - deep) * t},
        {1097.28f, 0.0f},
        {1500.0f, 0.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.d);
        EXPECT_NEAR(Hur_EvalJumpShotBase(0, shooter, k.d), k.want, 1e-5f);
        EXPECT_NEAR(Hur_EvalJumpShotBase(1, shooter, k.d), k.want, 1e-5f);
    }
}

TEST_F(ShotChance, StarterComputerShooterLosesATenthInTheLongBandAgainstAUserTeam)
{
    g_GameSettings.SkillLevel = 0;
    SetShooting(shooter, 90, 60, 30);
    g_AwayTeam.tactics->userControlled = 1;
    const float d = 426.72f + 182.88f * 0.5f;
    // 45/99 + 7.5/99 is about 0.530, and the deduction makes it 0.430. It needs four things at
    // once: level 0, a first argument of 1, a shooter whose port is -1, and a user-controlled
    // opponent. The checks below remove them one at a time.
    const float plain = 0.75f * 60.0f / 99.0f + 0.25f * 30.0f / 99.0f;
    EXPECT_NEAR(Hur_EvalJumpShotBase(1, shooter, d), plain - 0.1f, 1e-5f);
    EXPECT_NEAR(Hur_EvalJumpShotBase(0, shooter, d), plain, 1e-5f);
    // 300 cm is short of the 426.72 where the long band begins, so the deduction does not apply
    // even with all its other conditions met.
    EXPECT_NEAR(Hur_EvalJumpShotBase(1, shooter, 300.0f), Hur_EvalJumpShotBase(0, shooter, 300.0f), 1e-6f);
    shooter->ent.control->port = 0;
    EXPECT_NEAR(Hur_EvalJumpShotBase(1, shooter, d), plain, 1e-5f);
    shooter->ent.control->port = -1;
    g_AwayTeam.tactics->userControlled = 0;
    EXPECT_NEAR(Hur_EvalJumpShotBase(1, shooter, d), plain, 1e-5f);
    g_GameSettings.SkillLevel = 1;
    SetShooting(shooter, 90, 60, 30);
    g_AwayTeam.tactics->userControlled = 1;
    EXPECT_NEAR(Hur_EvalJumpShotBase(1, shooter, d), plain, 1e-5f);
}

TEST_F(ShotChance, AnOpenShotIsItsBaseFromCloseAndTheFloorFromBeyond36Feet)
{
    Out(shooter, 3.0f * kFeet);
    // Starting from -1 shows that the function really writes the contest, even when the result is
    // 0.
    float contest = -1.0f;
    EXPECT_FLOAT_EQ(Chance(0, &contest), 1.0f);
    EXPECT_EQ(contest, 0.0f);
    EXPECT_FLOAT_EQ(Chance(1), 1.0f);
    SetShooting(shooter, 40, 99, 99);
    EXPECT_NEAR(Chance(0), 40.0f / 99.0f, 1e-6f);

    // 37 ft is 1127.76 cm, past the 1097.28 where the base reaches 0, so what remains is the floor
    // of the full chance.
    Out(shooter, 37.0f * kFeet);
    EXPECT_FLOAT_EQ(Chance(0), 0.01f);
    EXPECT_FLOAT_EQ(Chance(1), 0.01f);
}

TEST_F(ShotChance, ADefenderOnTheLineInFrontContestsHalfAndNeverTakesMoreThanNineTenthsOfTheBase)
{
    Out(shooter, 3.0f * kFeet);
    Guard(away[2], 5.0f);
    float contest = -1.0f;
    // The table gives 1.0 for this spot and a standing defender weighs 0.5, so the contest is 0.5
    // and the cost 0.7 x 0.5 = 0.35.
    EXPECT_NEAR(Chance(0, &contest), 1.0f - 0.35f, 1e-5f);
    EXPECT_NEAR(contest, 0.5f, 1e-6f);

    // Two of them: 1 - 0.7 x (1 - 0.5 x 0.5).
    Guard(away[3], 5.0f, 1.0f);
    // Contests combine by multiplying what each leaves over, so two halves make 0.75 rather than
    // 1, and the chance is 0.475.
    EXPECT_NEAR(Chance(0), 1.0f - 0.7f * 0.75f, 1e-5f);
    Park(away[3], 3, -1.0f);

    // The base is now about 0.303, less than the 0.35 the contest would take, so the limit of a
    // tenth of the base applies and leaves about 0.030.
    SetShooting(shooter, 30, 99, 99);
    EXPECT_NEAR(Chance(0), 0.1f * 30.0f / 99.0f, 1e-6f);
}

TEST_F(ShotChance, ADefenderBehindTheShooterNeverContests)
{
    Out(shooter, 3.0f * kFeet);
    SetShooting(shooter, 70, 99, 99);
    // All three distances are within the eight feet where a guard's block can count when inShot is
    // 0. The base survives only because SetUp made the defenders 6 in shorter.
    for (float behind : {-15.0f, -60.0f, -200.0f}) {
        Guard(away[2], behind);
        float contest = -1.0f;
        EXPECT_NEAR(Chance(0, &contest), 70.0f / 99.0f, 1e-6f) << behind;
        EXPECT_EQ(contest, 0.0f) << behind;
    }
}

TEST_F(ShotChance, ADefenderAfterAScreenContactCountsThreeFeetFartherAtAFifthOfTheWeight)
{
    Out(shooter, 3.0f * kFeet);
    Guard(away[2], 5.0f);
    away[2]->ent.ai->lastScreenContact = g_SimTime - 0.2f;
    const float d = 5.0f + 91.44f;
    const float distFactor = 0.75f + 0.25f * 91.44f / 701.04f;
    const float closeness = 0.95f + 0.05f * (d - 60.96f) / 182.88f;
    // Worked through: d is 96.44, the factors are about 0.783 and 0.960, and the key is about
    // 72.4. That lies 0.543 of the way from the table's row at 10 to its row at 125, giving 0.527,
    // and the weight of 0.1 makes a contest of about 0.053.
    const float key1 = d * distFactor * closeness;   // reach 1: he is within 100 cm
    const float lateral = 91.44f;
    const float at125 = 0.3f + (lateral - 40.0f) / 60.0f * (0.1f - 0.3f);
    const float t = (key1 - 10.0f) / 115.0f;
    const float want = ((1.0f - t) * 1.0f + t * at125) * 0.1f;
    float contest = -1.0f;
    EXPECT_NEAR(Chance(0, &contest), 1.0f - 0.7f * want, 1e-5f);
    EXPECT_NEAR(contest, want, 1e-5f);

    // Half a second on he stands in again.
    away[2]->ent.ai->lastScreenContact = g_SimTime - 0.6f;
    EXPECT_NEAR(Chance(0, &contest), 0.65f, 1e-5f);
}

TEST_F(ShotChance, TheContestTableMixesItsRowsAndClampsBothKeys)
{
    struct Case {
        float forward, lateral, want;
    } cases[] = {
        {-20.0f, 0.0f, 0.0f},   {-10.0f, 50.0f, 0.0f},  {0.0f, 0.0f, 1.0f},     {0.0f, 40.0f, 1.0f},
        {0.0f, 80.0f, 0.9f},    {0.0f, 190.0f, 0.45f},  {0.0f, 400.0f, 0.0f},   {10.0f, 145.0f, 0.875f},
        {125.0f, 100.0f, 0.1f}, {125.0f, 20.0f, 0.3f},  {67.5f, 130.0f, 0.52f}, {-5.0f, 0.0f, 0.5f},
        {187.5f, 40.0f, 0.15f}, {250.0f, 0.0f, 0.0f},   {900.0f, 0.0f, 0.0f},
    };
    // Values between rows are blended: 187.5 is halfway from the 125 row, 0.3 at lateral 40, to
    // the 250 row, 0, hence 0.15. Keys beyond the ends take the end value, so 900 reads like 250
    // and -20 like -10.
    for (const Case& k : cases)
        EXPECT_NEAR(Hur_EvalCurve2D(&g_HurShotContestTable, k.forward, k.lateral), k.want, 1e-5f)
            << k.forward << " " << k.lateral;
}

TEST_F(ShotChance, TakingTheShotCostsDriftAwayFromTheBasketOrTheMovesContactPenalty)
{
    Out(shooter, 3.0f * kFeet);
    // dir points from the shooter toward the basket along z.
    struct Case {
        float vx, vz, penalty, want;
    } cases[] = {
        {0.0f, -152.4f, 0.0f, 0.33f},          // straight away at full drift
        {0.0f, -400.0f, 0.0f, 0.33f},          // capped
        {0.0f, 200.0f, 0.0f, 0.0f},            // toward the basket is free
        {76.2f, 0.0f, 0.0f, 0.165f},           // sideways at half speed
        {-76.2f, 300.0f, 0.0f, 0.165f},        // only the sideways part counts
        {0.0f, -152.4f, 0.2f, 0.2f},           // the move's penalty replaces the drift
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.vx << " " << k.vz << " " << k.penalty);
        shooter->ent.body->velocity[0] = k.vx;
        shooter->ent.body->velocity[1] = -500.0f;   // vertical motion never counts
        // Multiplying by dir makes positive vz mean toward the basket whichever end is attacked.
        // The cost grows with speed up to 0.33 at 152.4 cm/s, so 76.2 sideways costs 0.165.
        shooter->ent.body->velocity[2] = k.vz * dir;
        shooter->ent.move->contactPenalty = k.penalty;
        EXPECT_NEAR(Chance(1), 1.0f - k.want, 1e-5f);
        EXPECT_FLOAT_EQ(Chance(0), 1.0f);
    }
}

TEST_F(ShotChance, AComputerShooterAgainstAUserTeamIsHandicappedByLevelWhileTakingTheShot)
{
    struct Case {
        int skill;
        float feet, want;
    } cases[] = {
        {0, 12.0f, 0.6f}, {1, 12.0f, 0.85f}, {2, 12.0f, 1.0f},
        {0, 16.0f, 0.6f}, {1, 16.0f, 0.9f},  {2, 16.0f, 1.0f},   // the Starter base also loses 0.1
        {0, 4.0f, 0.6f},  {1, 19.0f, 0.9f},
    };
    // The handicap needs a user-controlled opponent and a shooter with port -1; the checks after
    // the loop undo each in turn.
    g_AwayTeam.tactics->userControlled = 1;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.skill << " " << k.feet);
        g_GameSettings.SkillLevel = k.skill;
        SetShooting(shooter, 99, 99, 99);
        Out(shooter, k.feet * kFeet);
        // At level 0 both 12 ft and 16 ft end at 0.6, but by different routes: at 16 ft the base
        // has already dropped to 0.9 before the handicap, while at 12 ft it is still 1.
        EXPECT_NEAR(Chance(1), k.want, 1e-5f);
        EXPECT_FLOAT_EQ(Chance(0), 1.0f);
    }
    // Past 20 ft, for a user's shooter, or against a computer team: nothing.
    g_GameSettings.SkillLevel = 0;
    SetShooting(shooter, 99, 99, 99);
    Out(shooter, 30.0f * kFeet);
    const float far = Chance(1);
    EXPECT_NEAR(far, Hur_EvalJumpShotBase(1, shooter, 30.0f * kFeet), 1e-6f);
    Out(shooter, 12.0f * kFeet);
    shooter->ent.control->port = 3;
    EXPECT_FLOAT_EQ(Chance(1), 1.0f);
    shooter->ent.control->port = -1;
    g_AwayTeam.tactics->userControlled = 0;
    EXPECT_FLOAT_EQ(Chance(1), 1.0f);
}

TEST_F(ShotChance, JustOutsideTheArcTheNearestDefenderGivesABonusOrPenaltyScaledByTheThreeRating)
{
    struct Case {
        bool holds;
        int inShot;
        int three;
        float nearest, curve;
    } cases[] = {
        {true, 0, 50, 121.92f, -0.2f},  {true, 0, 50, 182.88f, -0.4f}, {true, 0, 50, 213.36f, 0.0f},
        {true, 0, 50, 381.0f, 1.2f},    {true, 0, 50, 609.6f, 1.75f},  {true, 0, 20, 304.8f, 1.0f},
        {false, 0, 50, 60.96f, 0.8f},   {false, 0, 50, 609.6f, 1.25f}, {true, 1, 50, 121.92f, 1.0f},
        {true, 1, 35, 60.96f, 0.8f},
    };
    // 631.98 lies in the stretch from 609.6 to 670.56 where the base is exactly the three rating,
    // so the expected value is that rating plus the scaled curve.
    const float out = 601.98f + 30.0f;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.holds << " " << k.inShot << " " << k.three << " " << k.nearest);
        SetShooting(shooter, 99, 99, k.three);
        Out(shooter, out);
        // Behind the shooter the defender contests nothing, so his distance acts only through the
        // curve.
        Guard(away[2], -k.nearest);
        // Only a shooter who holds the ball and is not yet in the shot gets the curve that dips
        // below zero. At 121.92 it reads -0.2 for him but 1.0 once inShot is 1. With a rating of
        // 50 the first gives 0.505 - 0.15 x 0.2 = 0.475.
        if (k.holds)
            GiveBall(shooter);
        else
            GiveBall(home[0]);
        const float scale = k.three == 50 ? 0.15f : 0.1f;
        EXPECT_NEAR(Chance(k.inShot), float(k.three) / 99.0f + scale * k.curve, 1e-5f);
    }
    // Inside the band's inner edge: none.
    SetShooting(shooter, 99, 99, 50);
    Out(shooter, 601.98f - 10.0f);
    GiveBall(shooter);
    Guard(away[2], -121.92f);
    EXPECT_NEAR(Chance(0), Hur_EvalJumpShotBase(0, shooter, 601.98f - 10.0f), 1e-5f);
}

TEST_F(ShotChance, ACatchAndShootAfterAPassGainsByTheNearestDefender)
{
    SetShooting(shooter, 50, 99, 99);
    Out(shooter, 3.0f * kFeet);
    const float base = 50.0f / 99.0f;
    struct Case {
        float sinceCatch, nearest, gain;
    } cases[] = {
        {1.0f, 304.8f, 1.0f * 1.0f * 0.05f},
        {1.5f, 457.2f, 0.75f * 2.0f * 0.05f},
        {0.5f, 152.4f, 1.0f * 0.5f * 0.05f},
        {2.5f, 304.8f, 0.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.sinceCatch << " " << k.nearest);
        Guard(away[2], -k.nearest);
        g_AssistPasser = home[0];
        // The game clock counts down, so a catch made earlier carries a larger clock value than
        // the present one.
        g_PossessionTally.AssistClock = g_GameClock + k.sinceCatch;
        // The gain is a time factor times a distance factor times 0.05. For 1.5 s and 457.2 cm
        // that is 0.75 x 2 x 0.05 = 0.075, and by 2.5 s it has run out.
        EXPECT_NEAR(Chance(1), base + k.gain, 1e-5f);
        // Nearer than 243.84 cm the guard's block rule can act when inShot is 0, so the plain base
        // is checked only beyond it.
        if (k.nearest > 243.84f) {
            EXPECT_NEAR(Chance(0), base, 1e-5f);
        }
        g_AssistPasser = nullptr;
        EXPECT_NEAR(Chance(1), base, 1e-5f);
    }
    // From 26 ft and out, nothing.
    Out(shooter, 27.0f * kFeet);
    Guard(away[2], -304.8f);
    // The comparison is with the same shot without a passer, because at 27 ft the base is already
    // on its deep fall.
    const float far = Chance(1);
    g_AssistPasser = home[0];
    g_PossessionTally.AssistClock = g_GameClock + 1.0f;
    EXPECT_FLOAT_EQ(Chance(1), far);
}

TEST_F(ShotChance, TheNearestGuardWithinEightFeetTakesByHeightAndBlockWhileTheShotIsConsidered)
{
    SetShooting(shooter, 80, 99, 99);
    Out(shooter, 3.0f * kFeet);
    // Replaces the 80 from SetUp so that height differences start from level. A guard of 80 is
    // then 6 in taller and costs 0.3, times 1.3 for a block of 80: 0.808 - 0.39 = 0.418.
    shooter->record->height = 74;
    const float base = 80.0f / 99.0f;
    struct Case {
        int blockerHeight, block;
        float behind, want;
    } cases[] = {
        {80, 80, 150.0f, base - 0.3f * 1.3f},
        {74, 60, 150.0f, base - 0.2f * 0.9f},
        {75, 90, 243.0f, base - 0.22f * 1.4f},
        {68, 99, 150.0f, base},
        {80, 80, 250.0f, base},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.blockerHeight << " " << k.block << " " << k.behind);
        away[2]->record->height = uint16_t(k.blockerHeight);
        SetRating(away[2], kRstBlock, k.block);
        // 243 and 250 cm sit on either side of the eight-foot limit of 243.84.
        Guard(away[2], -k.behind);
        EXPECT_NEAR(Chance(0), k.want, 1e-5f);
        EXPECT_NEAR(Chance(1), base, 1e-5f);
    }
}

// A defender jumping at the shot: his contest weighs by when his block comes.
class JumpingDefender : public ShotChance {
protected:
    void SetUp() override
    {
        ShotChance::SetUp();
        Out(shooter, 3.0f * kFeet);
        x = away[2];
        // Well to the side his contest is only partial, which leaves room for weights above the
        // standing 0.5 before the contest is capped at 1.
        Guard(x, 5.0f, 200.0f);
        // Has to be measured before the properties bit is set below, since that bit makes him
        // count as jumping and changes his weight.
        standing = Contest();
        ASSERT_GT(standing, 0.0f);
        x->ent.anim->properties |= 1u << 19;
    }

    float Contest() const
    {
        float c = -1.0f;
        Hur_EvalShotChance(shooter, 0, 1, &c);
        return c;
    }

    SimPlayer* x = nullptr;
    float standing = 0.0f;
};

TEST_F(JumpingDefender, WithoutABlockEventHisWeightFollowsTheLevel)
{
    for (int skill : {0, 1, 2}) {
        g_GameSettings.SkillLevel = skill;
        const float w[] = {0.7f, 0.9f, 1.0f};
        // Dividing by 0.5 takes the standing weight back out, so at level 1 the contest is 0.9 /
        // 0.5 = 1.8 times the standing one.
        EXPECT_NEAR(Contest() / standing, w[skill] / 0.5f, 1e-4f) << skill;
    }
    // A channel standing still has no moment in its animation.
    x->ent.anim->chanA.rate = 0.0f;
    g_GameSettings.SkillLevel = 1;
    EXPECT_NEAR(Contest() / standing, 0.9f / 0.5f, 1e-4f);
}

TEST_F(JumpingDefender, TheBlockEventsTimingClassifiesHim)
{
    kanim_test::CreateMainHeap();
    kanim_test::Set set;
    KAnimClip clip = kanim_test::StandClip();
    // At one frame per second a frame number is also a time in seconds, so the marker at frame 1
    // falls at 1.0 s. The five keys cover every time used below.
    clip.framesPerSecond = 1.0f;
    clip.rotations.assign(5 * kPlayerJointCount, AnimQuat{1.0f, 0.0f, 0.0f, 0.0f});
    clip.root.assign(5, KAnimRootKey{0.0f, 0.0f, 0.0f, 0});
    clip.markers.push_back({1.0f, 6});
    KAnimWriter w;
    KAnimWriter_AddSingle(&w, KAnimWriter_IdOf(kAnimStand), clip);
    ASSERT_TRUE(set.Load(w));
    x->ent.anim->chanA.anim = ANM_STAND;
    ASSERT_FLOAT_EQ(Anim_FindEventTime(ANM_STAND, 6, 0.0f), 1.0f);

    // Fixes the level, because the 0.9 expected for early and late jumps is also the level 1
    // weight without an event.
    g_GameSettings.SkillLevel = 1;
    struct Case {
        float time, rate, weight;
    } cases[] = {
        {1.1f, 1.0f, 1.15f},   // on time
        {2.2f, 2.0f, 1.15f},   // the time is read at the channel's rate
        {0.8f, 1.0f, 1.15f},   // the on-time window's edge
        {0.5f, 1.0f, 0.9f},    // early
        {1.4f, 1.0f, 0.9f},    // late
        {2.0f, 1.0f, 0.0f},    // too late to matter
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.time << " " << k.rate);
        x->ent.anim->chanA.time = k.time;
        x->ent.anim->chanA.rate = k.rate;
        // The channel time is divided by its rate and then compared with the event: 2.2 at rate 2
        // is 1.1, a tenth late and on time. A jump 0.2 early still counts as on time, 0.4 late
        // does not, and a full second late contests nothing.
        EXPECT_NEAR(Contest(), std::min(1.0f, standing * k.weight / 0.5f), 1e-4f);
    }
}

TEST_F(ShotChance, TheChanceStaysWithinOneHundredthAndOneAnywhere)
{
    // The sweep stacks the adjustments: handicap, drift, three close defenders and a fresh pass,
    // at ratings from 0 to 99. Sums that would leave the range have to come back clamped.
    g_AwayTeam.tactics->userControlled = 1;
    for (int skill : {0, 1, 2})
        for (int ratings : {0, 50, 99})
            for (float feet : {0.0f, 4.0f, 10.0f, 19.5f, 20.5f, 24.0f, 35.0f, 45.0f})
                for (float x : {-200.0f, 0.0f, 300.0f}) {
                    g_GameSettings.SkillLevel = skill;
                    SetShooting(shooter, ratings, ratings, ratings);
                    Out(shooter, feet * kFeet, x);
                    Guard(away[0], 5.0f);
                    Guard(away[1], 40.0f, 30.0f);
                    Guard(away[2], -50.0f, 20.0f);
                    shooter->ent.body->velocity[0] = 300.0f;
                    g_AssistPasser = home[0];
                    g_PossessionTally.AssistClock = g_GameClock + 0.5f;
                    for (int inShot : {0, 1}) {
                        float contest = -1.0f;
                        const float c = Hur_EvalShotChance(shooter, 0, inShot, &contest);
                        EXPECT_GE(c, 0.01f);
                        EXPECT_LE(c, 1.0f);
                        EXPECT_GE(contest, 0.0f);
                        EXPECT_LE(contest, 1.0f);
                    }
                }
    // A null shooter yields the floor value, and the null contest is left alone.
    EXPECT_FLOAT_EQ(Hur_EvalShotChance(nullptr, 0, 1, nullptr), 0.01f);
}

} // namespace
