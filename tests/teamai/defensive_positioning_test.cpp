// Defensive positioning: a zone defender's spot and man by his mode.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/sim/Court.h"
#include "Game/teamai/DefensiveCoaching.h"
#include "Game/teamai/DefensivePositioning.h"
#include "teamai/court_fixture.h"

namespace {

// The away team plays the 2-3 zone; its slot-1 defender covers region r.
class Positioning : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        t = g_AwayTeam.tactics;
        s = &t->defense;
        s->regionSet = 0;
        // Each defender gets a region of his own, and regionDefenders repeats the pairing so that
        // lookups from either side agree.
        for (int i = 0; i < 5; ++i) {
            s->assignments[i] = DefenderAssignment{};
            s->assignments[i].region = i;
            s->assignments[i].mode = -1;
            s->assignments[i].defender = away[i];
            s->regionDefenders[i] = away[i];
        }
        d = away[0];
        // Records are found by slot minus one, so the region is read from the record instead of
        // being assumed.
        rec = &s->assignments[d->slot - 1];
        r = rec->region;
        g_SimGameState = kGameStateLive;
    }

    SimPlayer* Compute(float* spot)
    {
        // The call both fills the spot and returns the man to guard, or null when the defender
        // covers space. The cast back relies on ent being at the start of SimPlayer.
        SimEntity* man = Tac_ComputeDefenderSpot(spot, t, &d->ent, 0.0f);
        return man ? reinterpret_cast<SimPlayer*>(man) : nullptr;
    }

    TeamTactics* t = nullptr;
    TeamDefenseState* s = nullptr;
    SimPlayer* d = nullptr;
    DefenderAssignment* rec = nullptr;
    int32_t r = 0;
};

TEST_F(Positioning, TheAreaSpotMovesSeventyPercentTowardABallInTheRegion)
{
    float b[3];
    Court_GetRegionAltSpot(b, r, 0);
    float a[3];
    Court_GetRegionSpot(a, r, 0);
    // The pull towards the ball needs the ball inside the region, so that is checked before the
    // spot is.
    ASSERT_TRUE(Court_IsPointInRegion(r, 0, a));
    for (int i = 0; i < 3; ++i)
        s->ballPoint[i] = a[i];
    s->ballMan = home[0];
    rec->mode = 4;
    float spot[3];
    EXPECT_EQ(Compute(spot), nullptr);
    // If the base spot were at 0 and the ball at 100, the result would be 70. The slack of 1 cm
    // covers rounding.
    EXPECT_NEAR(spot[0], b[0] + (a[0] - b[0]) * 0.7f, 1.0f);
    EXPECT_NEAR(spot[2], b[2] + (a[2] - b[2]) * 0.7f, 1.0f);
    EXPECT_EQ(rec->areaMan.Get(), home[0]);
    // The spot is also kept in the assignment record, not just returned to the caller.
    EXPECT_EQ(rec->spot[0], spot[0]);
}

TEST_F(Positioning, SteppingUpTakesTheBallManUnlessAManDefenderIsOnHim)
{
    s->ballMan = home[1];
    rec->mode = 10;
    float spot[3];
    EXPECT_EQ(Compute(spot), home[1]);
    // A man-to-man team-mate flagged on the ball already has him.
    DefenderAssignment& mate = s->assignments[away[3]->slot - 1];
    mate.mode = 0;
    mate.activeMan = home[1];
    mate.onBall = 1;
    // The mode is set again so that both calls start alike and the team-mate is the one
    // difference.
    rec->mode = 10;
    EXPECT_EQ(Compute(spot), nullptr);
    EXPECT_EQ(rec->areaMan.Get(), home[1]);
}

TEST_F(Positioning, ADriverAmongTheCandidatesIsChosenFirst)
{
    rec->candidateCount = 2;
    rec->candidates[0].player = home[1];
    // Equal weights leave position to decide: home[1] at 150 cm beats home[2] at 600, until
    // home[2] starts a drive and wins from further out.
    rec->candidates[0].weight = 0.9f;
    rec->candidates[1].player = home[2];
    rec->candidates[1].weight = 0.9f;
    Out(home[1], 150.0f);
    Out(home[2], 600.0f);
    int32_t index = -1;
    EXPECT_EQ(Tac_ChooseZoneMan(nullptr, &index, t, &d->ent), home[1]);
    EXPECT_EQ(index, 0);
    Bhv_Push(&home[2]->ent, &g_BhvDriveTheLane);
    EXPECT_EQ(Tac_ChooseZoneMan(nullptr, &index, t, &d->ent), home[2]);
    EXPECT_EQ(index, 1);
    // The old candidates are still in the array, but a count of zero means they are not looked at.
    rec->candidateCount = 0;
    EXPECT_EQ(Tac_ChooseZoneMan(nullptr, &index, t, &d->ent), nullptr);
}

TEST_F(Positioning, TheManIsActiveOnlyWithinFifteenFeetOfTheBasket)
{
    // 15 ft is 457.2 cm, so 455 and 460 lie on either side of the limit.
    Out(home[1], 455.0f);
    EXPECT_EQ(Tac_IsManNearBasket(home[1]), 1);
    Out(home[1], 460.0f);
    EXPECT_EQ(Tac_IsManNearBasket(home[1]), 0);
    // As the record's man in mode 5 he becomes the area man.
    rec->mode = 5;
    rec->candidateCount = 1;
    rec->candidates[0].player = home[1];
    rec->candidates[0].weight = 0.5f;
    rec->candidates[0].point[2] = dir * (kBasketZ - 460.0f);
    float spot[3];
    // At 460 cm he is too far out to be returned as the man to guard, yet he is still remembered
    // as the area man.
    EXPECT_EQ(Compute(spot), nullptr);
    EXPECT_EQ(rec->areaMan.Get(), home[1]);
}

TEST_F(Positioning, InboundSpotsStayWellInsideTheLines)
{
    g_SimGameState = kGameStateInbound;
    for (int32_t mode = -1; mode <= 11; ++mode) {
        rec->mode = mode;
        // The defender starts 2 cm from the sideline and close to the baseline, with the ball in
        // the opposite corner, so an unclamped spot could easily end up too near a line.
        Place(d, 760.0f, dir * 1430.0f);
        s->ballPoint[0] = -760.0f;
        s->ballPoint[2] = dir * 1430.0f;
        float spot[3];
        Compute(spot);
        // Half the court is 762 by 1432.56 cm. Keeping 150 cm clear leaves at most 612 and
        // 1282.56, whatever the mode.
        EXPECT_LE(std::fabs(spot[0]), 762.0f - 150.0f + 0.01f) << mode;
        EXPECT_LE(std::fabs(spot[2]), 1432.56f - 150.0f + 0.01f) << mode;
    }
}

TEST_F(Positioning, TheSpotStampIsKeptInTheAiRecord)
{
    // Nonzero values are planted so that the stamp's reset can be seen.
    d->ent.ai->helpFlagA = 1;
    d->ent.ai->helpValue = 3.0f;
    Tac_StampSpotState(nullptr, &d->ent, t);
    EXPECT_EQ(d->ent.ai->helpFlagA, 0);
    EXPECT_EQ(d->ent.ai->helpValue, 0.0f);
    EXPECT_EQ(d->ent.ai->helpTime, g_SimTime);
    Tac_ClearTeamSpotStates(&g_AwayTeam);
    EXPECT_EQ(d->ent.ai->helpTime, 0.0f);
    EXPECT_FLOAT_EQ(Tac_GetDefenseDistanceLimit(), 200.0f);
}

// The designated fouler: the first to ask, or a nearer one later.
TEST_F(Positioning, TheFoulIsClaimedByTheFirstOrANearerDefender)
{
    t->designatedFouler = nullptr;
    t->defensiveSet = 0;
    // Measured from the holder, away[1] is 200 cm off and away[2] 20 cm, so the second claim takes
    // the foul from the first.
    Out(home[0], 300.0f);
    Out(away[1], 500.0f);
    Out(away[2], 320.0f);
    EXPECT_EQ(Cch_ClaimFoul(&away[1]->ent), 1);
    EXPECT_EQ(t->designatedFouler.Get(), away[1]);
    EXPECT_EQ(Cch_ClaimFoul(&away[2]->ent), 1);
    EXPECT_EQ(t->designatedFouler.Get(), away[2]);
    // A farther one only in the intentional-foul set.
    EXPECT_EQ(Cch_ClaimFoul(&away[1]->ent), 0);
    t->defensiveSet = 7;
    EXPECT_EQ(Cch_ClaimFoul(&away[1]->ent), 1);
    // In this set the farther defender is allowed to foul as well, but the nearer one stays the
    // designated fouler.
    EXPECT_EQ(t->designatedFouler.Get(), away[2]);
}

} // namespace
