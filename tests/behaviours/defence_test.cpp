// The defence: the defender behaviour, its situations, actions, positions,
// the zone press, the reactions and the hooks.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/behaviours/BhvInternal.h"
#include "Game/behaviours/DefenceStandIns.h"
#include "Game/behaviours/ZonePress.h"
#include "Game/data/GameSettings.h"
#include "Game/sim/GameEvents.h"
#include "Game/teamai/DefensivePositioning.h"
#include "Game/teamai/Heuristics.h"
#include "Game/teamai/Tactics.h"
#include "behaviours/court_fixture.h"

namespace {

constexpr float kFoot = 30.48f;

// Home attacks +z with the ball; every away player defends home[k], all of
// them far from the ball and each other unless a test places them.
class Defence : public Court {
protected:
    void SetUp() override
    {
        Court::SetUp();
        savedSkill = g_GameSettings.SkillLevel;
        g_GameSettings.SkillLevel = 1;
        for (TeamTactics* t : {g_HomeTeam.tactics, g_AwayTeam.tactics}) {
            t->defense.regionSet = -1;
            t->defensiveSet = 0;
            t->pressNow = 0;
            t->doubleTeamer = nullptr;
            t->doubleTeamTarget = nullptr;
            t->designatedFouler = nullptr;
            t->safetyMask = 0;
            t->userControlled = 0;
            t->flags = 0;
            t->defensivePressure = 0.1f;
        }
        for (size_t k = 0; k < 5; ++k) {
            Stand(home[k], -600.0f + 300.0f * float(k), 1200.0f, 0);
            Stand(away[k], -600.0f + 300.0f * float(k), -1200.0f, 0);
        }
        for (size_t k = 0; k < 5; ++k) {
            Bhv_StartDefender(&away[k]->ent);
            Bhv_SetDefenderAssignment(&away[k]->ent, &home[k]->ent, 0.1f);
        }
    }
    void TearDown() override
    {
        g_GameSettings.SkillLevel = savedSkill;
        Court::TearDown();
    }

    static BhvWord* Data(SimPlayer* p) { return Bhv_Find(p->ent.ai, &g_BhvDefender)->data; }
    static SimEntity* E(SimPlayer* p) { return &p->ent; }

    int32_t savedSkill = 1;
};

// ---------------------------------------------------------------------------
// The defender behaviour

TEST_F(Defence, StartingTwiceKeepsTheDataAndStartingClearsOtherBehaviours)
{
    SimPlayer* d = away[0];
    EXPECT_EQ(Depth(d), 1);
    EXPECT_EQ(Data(d)[kDefWordSituation].i, -1);
    EXPECT_FLOAT_EQ(Data(d)[kDefWordShotTime].f, g_SimTime + 1.0f);
    Data(d)[kDefWordSituation].i = 9;
    Bhv_StartDefender(E(d));
    EXPECT_EQ(Depth(d), 1);
    EXPECT_EQ(Data(d)[kDefWordSituation].i, 9);
    EXPECT_EQ(Bhv_GetDefenderMatchup(E(d)), E(home[0]));

    // A player running something else has it cleared.
    SimPlayer* o = home[1];
    Bhv_Push(E(o), &g_BhvStandDesc);
    Bhv_Push(E(o), &g_BhvStandDesc);
    Bhv_StartDefender(E(o));
    EXPECT_EQ(Depth(o), 1);
    EXPECT_TRUE(Bhv_IsTop(o->ent.ai, &g_BhvDefender));
}

TEST_F(Defence, TheSubscriptionsFollowTheStartAndTheEnd)
{
    g_AwayTeam.tactics->crashBoards = 0.5f;
    SimPlayer* d = away[1];
    Bhv_Clear(E(d));
    Bhv_StartDefender(E(d));
    const HurRecord* h = d->heuristics;
    EXPECT_FLOAT_EQ(h->thresholds[kHurSlotHelpDefence], 0.5f);
    EXPECT_FLOAT_EQ(h->thresholds[kHurSlotGamble], 0.9f);
    EXPECT_FLOAT_EQ(h->thresholds[10], 0.8f);
    EXPECT_FLOAT_EQ(h->thresholds[11], 0.5f);
    Bhv_Clear(E(d));
    EXPECT_FLOAT_EQ(h->thresholds[kHurSlotHelpDefence], -1.0f);
    EXPECT_FLOAT_EQ(h->thresholds[kHurSlotGamble], -1.0f);
}

TEST_F(Defence, APossessionChangePopsTheDefenderInTheSameFrame)
{
    SimPlayer* d = away[0];
    EXPECT_EQ(Bhv_DefenderUpdate(E(d), Data(d)), 0u);
    g_OffenseTeam = &g_AwayTeam;
    g_DefenseTeam = &g_HomeTeam;
    EXPECT_EQ(Bhv_DefenderUpdate(E(d), Data(d)), kBhvPop);
}

TEST_F(Defence, OutsideLivePlayTheDefenderStands)
{
    SimPlayer* d = away[0];
    Con(d)->desiredSpeed = 0.7f;
    Con(d)->inputFlags |= kConInputFaceAway;
    g_SimGameState = kGameStateWhistle;
    EXPECT_EQ(Bhv_DefenderUpdate(E(d), Data(d)), 0u);
    EXPECT_EQ(Con(d)->desiredSpeed, 0.0f);
    EXPECT_EQ(Con(d)->inputFlags & kConInputFacingModeMask, 0u);
    EXPECT_EQ(Bhv_GetAiFlagBit0(Ai(d)), 0);
}

// A defender at the holder's dribble point presses the dribble while the
// holder plays any of the thirteen live-dribble animations (the ball-protect
// stance among them), and not otherwise.
TEST_F(Defence, TheDribbleIsPressedInEachOfTheLiveDribbleAnimations)
{
    SimPlayer* d = away[0];
    SimPlayer* h = home[0];
    if (g_SimBall->holder != E(h)) {
        if (g_SimBall->holder)
            Sim_DetachBall(g_SimBall, kBallStateLoose);
        Sim_AttachBall(g_SimBall, h);
    }
    const struct {
        int anim;
        bool live;
    } cases[] = {
        {1034, true}, {1035, true}, {1177, true}, {1178, true}, {1211, true},
        {2106, true}, {2110, true}, {2113, true}, {2114, true}, {2115, true},
        {2116, true}, {2117, true}, {2119, true},
        {80, false},  {1887, false}, {1036, false}, {552, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anim);
        Stand(h, 0.0f, 0.0f, 0);
        h->ent.anim->chanA.anim = Anim_Ref(c.anim);
        EXPECT_EQ(Bhv_IsLiveDribbleAnim(E(h)), c.live ? 1 : 0);
        float dp[3];
        Mvs_GetDribblePoint(E(h), dp);
        Stand(d, dp[0], dp[2] + 60.0f, 0x8000);
        if (d->ent.move)
            d->ent.move->contactFlag = 0;
        ASSERT_EQ(Top(d), &g_BhvDefender);
        EXPECT_EQ(Bhv_DefenderUpdate(E(d), Data(d)), 0u);
        EXPECT_EQ(Top(d) == &g_BhvPressDribble, c.live);
        while (Top(d) != &g_BhvDefender && Depth(d) > 0)
            Bhv_Pop(E(d));
    }
}

TEST_F(Defence, TheMatchupIsTheCoachesManUnlessAZoneGivesOne)
{
    SimPlayer* d = away[2];
    TeamTactics* t = g_AwayTeam.tactics;
    EXPECT_EQ(Bhv_GetDefenderMatchup(E(d)), E(home[2]));
    EXPECT_EQ(Bhv_GetDefenderMatchup(d), home[2]);
    t->defense.regionSet = 0;
    t->defense.assignments[d->slot - 1].activeMan = nullptr;
    t->defense.assignments[d->slot - 1].areaMan = home[4];
    EXPECT_EQ(Bhv_GetDefenderMatchup(E(d)), E(home[4]));
    t->defense.assignments[d->slot - 1].activeMan = home[3];
    EXPECT_EQ(Bhv_GetDefenderMatchup(E(d)), E(home[3]));
    // The intentional foul keeps the coach's man.
    t->defensiveSet = 7;
    EXPECT_EQ(Bhv_GetDefenderMatchup(E(d)), E(home[2]));
    EXPECT_EQ(Bhv_GetDefenderMatchup(E(home[0])), nullptr);
}

TEST_F(Defence, TheStealDelayFollowsTheSkillAndTheBallsDistance)
{
    struct Case {
        int skill;
        float d;
        float delay;
    } cases[] = {
        {0, 0.0f, 1.0f},     {0, 457.2f, 2.6f},   {0, 533.4f, 3.8f},   {0, 609.6f, 5.0f},  {0, 5000.0f, 5.0f},
        {1, 0.0f, 90.3f},    {1, 609.6f, 91.0f},  {2, 457.2f, 90.3f},  {2, 609.6f, 90.45f}, {3, 100.0f, 0.0f},
    };
    for (const Case& c : cases) {
        g_GameSettings.SkillLevel = c.skill;
        EXPECT_NEAR(Bhv_GetStealDelay(c.d), c.delay, 1e-3f) << c.skill << " " << c.d;
    }
    // A double team holds the distance to 457.2.
    g_GameSettings.SkillLevel = 0;
    g_AwayTeam.tactics->doubleTeamTarget = home[0];
    EXPECT_NEAR(Bhv_GetStealDelay(900.0f), 2.6f, 1e-4f);
}

TEST_F(Defence, TheFumbleStealDelayScalesByDefense)
{
    SimPlayer* d = away[0];
    g_GameSettings.SkillLevel = 1;
    d->record->ratings[kRatingDefense] = 0;
    const float low = Bhv_GetFumbleStealDelay(E(d), 0.0f);
    EXPECT_NEAR(low, 0.2f * 0.7f, 0.02f);
    d->record->ratings[kRatingDefense] = 99;
    EXPECT_LT(Bhv_GetFumbleStealDelay(E(d), 0.0f), low);
    g_GameSettings.SkillLevel = 7;
    EXPECT_EQ(Bhv_GetFumbleStealDelay(E(d), 0.0f), 0.0f);
}

// A zone with no man gives no row: the fallback runs and walks with hysteresis.
TEST_F(Defence, AZoneDefenderWithoutAManTakesHisZoneSpotWithARunningHysteresis)
{
    // No situation applies to a zone defender with no man of his own: he
    // goes to the spot his zone gives him (never to centre court), running
    // beyond six feet from it, and once running until within five.
    SimPlayer* d = away[0];
    TeamTactics* t = g_AwayTeam.tactics;
    t->defense.regionSet = 0;
    for (DefenderAssignment& a : t->defense.assignments)
        a.activeMan = a.areaMan = nullptr;
    DefenderAssignment* a = Tac_GetDefenderAssignment(E(d));
    ASSERT_NE(a, nullptr);
    a->region = 0;
    a->mode = 7;
    a->candidateCount = 0;
    t->defense.ballMan = nullptr;
    const float ball[3] = {-300.0f, 0.0f, 600.0f};
    for (int k = 0; k < 3; ++k)
        t->defense.ballPoint[k] = ball[k];
    float spot[3];
    Tac_ComputeDefenderSpot(spot, t, E(d), 0.0f);
    ASSERT_GT(std::hypot(spot[0], spot[2]), 300.0f) << "the zone's spot lies well away from centre court";
    struct Case {
        float dist;
        bool running;
        bool runsAfter;
    } cases[] = {{170.0f, false, false}, {190.0f, false, true}, {170.0f, true, true}, {140.0f, true, false}};
    for (const Case& c : cases) {
        Stand(d, spot[0], spot[2] - c.dist, 0);
        Con(d)->inputFlags = c.running ? kConInputSprint : 0u;
        Bhv_DefenderUpdate(E(d), Data(d));
        EXPECT_EQ((Con(d)->inputFlags & kConInputSprint) != 0, c.runsAfter) << c.dist << " " << c.running;
        EXPECT_FLOAT_EQ(Data(d)[kDefWordTarget].f, spot[0]);
        EXPECT_FLOAT_EQ(Data(d)[kDefWordTarget + 2].f, spot[2]);
    }
}

// ---------------------------------------------------------------------------
// Situations and positions

TEST_F(Defence, ShotUpAppliesAtOnceInTheAirAndAfterTheDefenseDelayBefore)
{
    SimPlayer* d = away[1];
    d->record->ratings[kRatingDefense] = 60;
    g_SimBall->state = kBallStateShot;
    EXPECT_EQ(Bhv_ShotUpTest(E(d), E(home[1]), -1, 1), 1);
    g_SimBall->state = kBallStateHeld;
    home[0]->ent.anim->properties |= 1u << 13;
    Data(d)[kDefWordShotTime].f = g_SimTime - 1.0f;
    EXPECT_EQ(Bhv_ShotUpTest(E(d), E(home[1]), -1, 1), 0);
    EXPECT_NEAR(Data(d)[kDefWordShotTime].f, g_SimTime + 0.75f, 1e-3f);
    // Against his own man he answers at once.
    Data(d)[kDefWordShotTime].f = g_SimTime - 1.0f;
    EXPECT_EQ(Bhv_ShotUpTest(E(d), E(home[0]), -1, 1), 1);
    home[0]->ent.anim->properties &= ~(1u << 13);
}

TEST_F(Defence, NotYetPickedUpNeverAppliesFullCourtManToMan)
{
    SimPlayer* d = away[2];
    Stand(home[2], 0.0f, -200.0f, 0);
    EXPECT_EQ(Bhv_NotYetPickedUpTest(E(d), E(home[2]), -1, 4), 1);
    g_AwayTeam.tactics->defensiveSet = 4;
    EXPECT_EQ(Bhv_NotYetPickedUpTest(E(d), E(home[2]), -1, 4), 0);
    // The traps and presses only the inbounder's defender (there is none).
    g_AwayTeam.tactics->defensiveSet = 3;
    EXPECT_EQ(Bhv_NotYetPickedUpTest(E(d), E(home[2]), -1, 4), 0);
    g_AwayTeam.tactics->defensiveSet = 0;
    Stand(home[2], 0.0f, 200.0f, 0);
    EXPECT_EQ(Bhv_NotYetPickedUpTest(E(d), E(home[2]), -1, 4), 0);
    // He waits on his side of half court, deeper for higher slots.
    float p[3];
    Stand(home[2], 0.0f, -200.0f, 0);
    EXPECT_EQ(Bhv_NotYetPickedUpTarget(E(d), E(home[2]), p, 0.1f), &g_DefActFutzing);
    EXPECT_NEAR(p[2], std::sqrt(9875.52f) + 121.92f + 91.44f * float(d->slot), 0.01f);
}

TEST_F(Defence, TheOnBallDefenderAtTheRimStaysOrTakesTheRimSpot)
{
    SimPlayer* d = away[0];
    SimPlayer* m = home[0];   // the holder, far enough to the side that the
                              // dribble-reach rule leaves the rim spot alone
    Stand(m, 150.0f, 1272.54f - 100.0f, 0);
    Stand(d, 300.0f, 600.0f, 0);
    Con(d)->desiredSpeed = 0.0f;
    float p[3];
    EXPECT_EQ(Bhv_DefendBHTarget(E(d), E(m), p, 0.1f), &g_DefActGuardClose);
    EXPECT_NEAR(p[0], 0.0f, 1e-3f);
    EXPECT_NEAR(p[2], 1172.54f + Ai(m)->bodyRadius + Ai(d)->bodyRadius, 1.0f);
    // Already by the rim (within 182.88): his own position.
    Stand(d, 20.0f, 1272.54f - 150.0f, 0);
    Bhv_DefendBHTarget(E(d), E(m), p, 0.1f);
    EXPECT_NEAR(p[0], 20.0f, 1e-3f);
    EXPECT_NEAR(p[2], 1122.54f, 1e-3f);
}

// Behind his man, with the basket ahead of him, the on-ball defender is
// beaten: he runs for the point 182.88 in front of his man half a second on,
// and takes no part in the double team.
TEST_F(Defence, ABeatenOnBallDefenderRunsAheadOfHisMan)
{
    SimPlayer* d = away[0];
    SimPlayer* m = home[0];
    SimPlayer* f = away[1];
    TeamTactics* t = g_AwayTeam.tactics;
    t->doubleTeamTarget = m;
    t->doubleTeamer = f;
    Bhv_SetDefenderAssignment(E(f), E(m), 0.1f);
    Stand(m, 0.0f, 300.0f, 0);
    Stand(f, 60.0f, 420.0f, 0x8000);
    struct Case {
        float z;
        int32_t facing;
        bool beaten;
    } cases[] = {{100.0f, 0, true}, {200.0f, 0, true}, {420.0f, 0x8000, false}};
    for (const Case& c : cases) {
        Stand(d, 0.0f, c.z, c.facing);
        Data(d)[kDefWordPartner].e = nullptr;
        float p[3];
        const DefenderAction* a = Bhv_DefendBHTarget(E(d), E(m), p, 0.1f);
        EXPECT_EQ(a == &g_DefActRun, c.beaten) << c.z;
        if (c.beaten) {
            EXPECT_NEAR(p[2], 300.0f + 182.88f, 0.5f) << c.z;
            EXPECT_EQ(Data(d)[kDefWordPartner].e.Get(), nullptr);
        } else {
            EXPECT_EQ(Data(d)[kDefWordPartner].e.Get(), E(f));
        }
    }
}

TEST_F(Defence, TheOffBallGapShrinksToTheDribbleReachAtFullPressure)
{
    SimPlayer* d = away[3];
    SimPlayer* m = home[3];
    Stand(m, 0.0f, 300.0f, 0);
    Stand(d, 0.0f, 500.0f, 0x8000);
    float p[3];
    Bhv_DefendEmptyTarget(E(d), E(m), p, 1.0f);
    // The gap is 0: his man's spot, moved the dribble's reach toward the
    // baseline the defence protects.
    EXPECT_NEAR(p[0], 0.0f, 1e-3f);
    EXPECT_NEAR(p[2], 300.0f + g_DribbleReach, 0.01f);
    // With no pressure and the man within ten feet of the basket the gap is
    // at most his distance to it less 182.88.
    Stand(m, 0.0f, 1272.54f - 250.0f, 0);
    Stand(d, 0.0f, 1272.54f - 200.0f, 0x8000);
    EXPECT_EQ(Bhv_DefendEmptyTarget(E(d), E(m), p, 0.0f), &g_DefActBlockDrive);
    EXPECT_GE(p[2], 1272.54f - 250.0f - 0.5f);
    EXPECT_LE(p[2], 1272.54f - 182.88f + 0.5f);
    // Further out the gap is at most his distance less 45.72.
    Stand(m, 0.0f, 1272.54f - 500.0f, 0);
    Bhv_DefendEmptyTarget(E(d), E(m), p, 0.0f);
    EXPECT_LE(p[2], 1272.54f - 45.72f + 0.5f);
    EXPECT_GT(p[2], 1272.54f - 500.0f);
}

// ---------------------------------------------------------------------------
// Actions

TEST_F(Defence, SetPositionSlidesOnlyOnceTheManIsOffHisLine)
{
    SimPlayer* d = away[0];
    SimPlayer* m = home[0];
    struct Case {
        float side;   // feet to the defender's slide axis
        float speedBefore;
        float speed;
    } cases[] = {
        {1.5f, 0.0f, 0.0f},                          // inside 1.6 ft while standing
        {1.0f, 0.5f, 0.6f * 0.25f * 0.9f + 0.1f},    // 0.5 ft while moving
        {2.0f, 0.0f, 0.6f * 0.5f * 0.9f + 0.1f},
        {4.0f, 0.0f, 1.0f},
        {-6.0f, 0.0f, 1.0f},
    };
    Stand(d, 0.0f, 0.0f, 0);
    for (const Case& c : cases) {
        // The slide axis is (-1, 0, 0) for a defender protecting +z.
        Stand(m, -c.side * kFoot, -200.0f, 0);
        Con(d)->desiredSpeed = c.speedBefore;
        Bhv_SetPositionArrive(E(d), E(m));
        EXPECT_NEAR(Con(d)->desiredSpeed, c.speed, 1e-4f) << c.side;
        if (c.speed > 0.0f) {
            EXPECT_EQ(int32_t(Con(d)->desiredHeading), c.side > 0.0f ? 0xC000 : 0x4000) << c.side;
        }
    }
    EXPECT_EQ(Con(d)->inputFlags & (kConInputFacingModeMask | kConInputFacingTargetMask),
              kConInputFaceAway | kConInputFacingBasket);
}

TEST_F(Defence, BlockDriveSprintsOnceTheManIsPastAndMirrorsAUsersTeam)
{
    SimPlayer* d = away[0];
    SimPlayer* m = home[0];
    Stand(d, 0.0f, 0.0f, 0x8000);
    // The basket is ahead along +z, the lateral axis along x: he is well past.
    Stand(m, -4.0f * kFoot, -100.0f, 0);
    Con(d)->inputFlags = kConInputFaceAway | kConInputFacingBasket;
    Con(d)->desiredSpeed = 0.2f;
    Bhv_BlockDriveMove(E(d), E(m), 200.0f);
    Stand(m, 4.0f * kFoot, -100.0f, 0);
    const uint32_t before = Con(d)->inputFlags;
    Con(d)->desiredSpeed = 0.2f;
    Bhv_BlockDriveMove(E(d), E(m), 200.0f);
    // One side or the other is past him by more than three feet.
    const bool sprinted = Con(d)->desiredSpeed == 1.0f && (Con(d)->inputFlags & kConInputFacingModeMask) == 0;
    EXPECT_TRUE(sprinted || ((before & kConInputFacingModeMask) == 0));
    EXPECT_EQ(Con(d)->inputFlags & kConInputSprint, 0u);
    g_HomeTeam.tactics->userControlled = 1;
    EXPECT_EQ(Bhv_MirrorRunning(E(d), E(m)), 1);
    EXPECT_NE(Con(d)->inputFlags & kConInputSprint, 0u);
    g_HomeTeam.tactics->userControlled = 0;
    EXPECT_EQ(Bhv_MirrorRunning(E(d), E(m)), 0);
    EXPECT_EQ(Con(d)->inputFlags & kConInputSprint, 0u);
    EXPECT_EQ(Bhv_MirrorRunning(E(d), nullptr), 0);
}

TEST_F(Defence, FutzingTurnsForSmallCorrectionsOnlyAfterTurningAway)
{
    SimPlayer* d = away[0];
    SimPlayer* m = home[0];   // holds the ball: ball and man lie the same way
    Stand(m, 0.0f, 600.0f, 0);
    g_SimBall->physics->position[0] = 0.0f;
    g_SimBall->physics->position[2] = 600.0f;
    const int32_t toMan = 0;
    const int32_t eight = int32_t(8.0f * 182.04445f);
    Stand(d, 0.0f, 0.0f, toMan - eight);
    Data(d)[kDefWordMovingFacing].i = toMan - eight;
    Con(d)->inputFlags = 0;
    Bhv_FutzingArrive(E(d), E(m));
    EXPECT_EQ(Con(d)->inputFlags & kConInputTurnInPlace, 0u);
    EXPECT_EQ(Con(d)->desiredSpeed, 0.0f);
    // Sixteen degrees from where he stopped: the same correction turns him.
    Data(d)[kDefWordMovingFacing].i = toMan - eight - int32_t(16.0f * 182.04445f);
    Bhv_FutzingArrive(E(d), E(m));
    EXPECT_NE(Con(d)->inputFlags & kConInputTurnInPlace, 0u);
    EXPECT_EQ(Con(d)->desiredSpeed, 1.0f);
    EXPECT_NEAR(int32_t(Con(d)->desiredHeading), toMan, 2);
}

// ---------------------------------------------------------------------------
// The zone press

class ZonePressSpots : public Defence {
protected:
    // The spot of the slot for a ball at (x, z) in the press frame.
    bool Spot(int32_t slot, float x, float z, int32_t set, ZonePressSpot* out, float dir = 1.0f)
    {
        float own[3] = {100.0f, 0.0f, 0.0f};
        float ball[3] = {x, 0.0f, z * dir};
        float predicted[3] = {x, 0.0f, z * dir};
        return Zone_GetPressSpot(slot, own, ball, predicted, set, out) != 0;
    }
};

TEST_F(ZonePressSpots, TwoTwoOneBehindTheBaseline)
{
    Zone_InitSets();
    EXPECT_EQ(g_ZoneSetCount, 3);
    const float z = -1500.0f;   // region 0 (left half, behind the offence's baseline)
    ZonePressSpot s{};
    ASSERT_TRUE(Spot(1, -200.0f, z, 0, &s));
    EXPECT_EQ(s.recipe, 7);
    EXPECT_NEAR(s.spot[0], 0.0f, 1e-3f);
    EXPECT_NEAR(s.spot[2], z + 15.5f * kFoot, 1e-2f);
    ASSERT_TRUE(Spot(2, -200.0f, z, 0, &s));
    EXPECT_EQ(s.recipe, 4);
    EXPECT_NEAR(s.spot[0], -200.0f, 1e-3f);
    EXPECT_NEAR(s.spot[2], z + 13.0f * kFoot, 1e-2f);
    ASSERT_TRUE(Spot(5, -200.0f, z, 0, &s));
    EXPECT_EQ(s.recipe, 2);
    EXPECT_NEAR(s.spot[0], -20.0f, 1e-3f);
    EXPECT_NEAR(s.spot[2], 975.36f, 1e-2f);
    // Slot 0 counts as slot 1.
    ZonePressSpot s0{};
    ASSERT_TRUE(Spot(0, -200.0f, z, 0, &s0));
    EXPECT_EQ(s0.recipe, 7);
}

TEST_F(ZonePressSpots, EdgesRegionsAndUnknownSets)
{
    Zone_InitSets();
    ZonePressSpot s{};
    // x = 0 belongs to the left half: slot 1 gets region 0's recipe 7.
    ASSERT_TRUE(Spot(1, 0.0f, -1500.0f, 0, &s));
    EXPECT_EQ(s.recipe, 7);
    ASSERT_TRUE(Spot(1, 1.0f, -1500.0f, 0, &s));
    EXPECT_EQ(s.recipe, 4);
    // Deep in the offence's frontcourt, or an unknown set: untouched.
    ZonePressSpot untouched{-5, {1.0f, 2.0f, 3.0f}};
    EXPECT_FALSE(Spot(1, 0.0f, 300.0f, 0, &untouched));
    EXPECT_FALSE(Spot(1, 0.0f, -1500.0f, 9, &untouched));
    EXPECT_EQ(untouched.recipe, -5);
    EXPECT_EQ(untouched.spot[2], 3.0f);
    // 2-1-2 slot 4 is 10 ft to the side of the safety: a ball on the far
    // left pulls nothing, but 2-2-1 slot 4 with the ball wide is held to
    // 670.56 from the middle.
    ASSERT_TRUE(Spot(4, 900.0f, -1500.0f, 0, &s));
    EXPECT_LE(s.spot[0], 670.56f);
    ASSERT_TRUE(Spot(2, 900.0f, -1500.0f, 0, &s));   // recipe 7 at x 0 for region 1? slot 2 of region 1
    EXPECT_LE(std::fabs(s.spot[0]), 670.56f);
    ASSERT_TRUE(Spot(2, -910.0f, -1500.0f, 0, &s));   // recipe 4: at the ball, pulled in
    EXPECT_FLOAT_EQ(s.spot[0], -670.56f);
}

TEST_F(ZonePressSpots, TheAwayTeamsSpotsMirrorInZ)
{
    Zone_InitSets();
    for (int32_t slot = 1; slot <= 5; ++slot) {
        ZonePressSpot home{}, away{};
        ASSERT_TRUE(Spot(slot, -300.0f, -1000.0f, 1, &home, 1.0f));
        g_OffenseTeam = &g_AwayTeam;
        ASSERT_TRUE(Spot(slot, -300.0f, -1000.0f, 1, &away, -1.0f));
        g_OffenseTeam = &g_HomeTeam;
        EXPECT_EQ(home.recipe, away.recipe);
        EXPECT_NEAR(home.spot[0], away.spot[0], 1e-3f) << slot;
        EXPECT_NEAR(home.spot[2], -away.spot[2], 1e-3f) << slot;
    }
}

// ---------------------------------------------------------------------------
// Reactions

TEST_F(Defence, ACrossoverReactionLocksOutTheNextForThreeSeconds)
{
    SimPlayer* d = away[0];
    SimPlayer* h = home[0];
    Bhv_StartCrossoverStall(E(d), E(h));
    ASSERT_TRUE(Bhv_Find(Ai(d), &g_BhvCrossoverStall));
    const BhvWord* w = Bhv_Find(Ai(d), &g_BhvCrossoverStall)->data;
    EXPECT_NEAR(Ai(d)->crossoverLockout, w[0].f + 3.0f, 1e-4f);
    EXPECT_NEAR(w[1].f - w[0].f, Bhv_GetCrossoverStallTime(E(d), E(h)), 1e-4f);
    const int32_t depth = Depth(d);
    Bhv_StartCrossoverRecover(E(d), E(h));
    Bhv_StartCrossoverStall(E(d), E(h));
    EXPECT_EQ(Depth(d), depth);
    // Nobody reacts outside live play.
    SimPlayer* other = away[1];
    g_SimGameState = kGameStateWhistle;
    Bhv_StartCrossoverFall(E(other), E(h));
    EXPECT_EQ(Depth(other), 1);
}

TEST_F(Defence, TheStallTimeFollowsTheRatingGapBySkill)
{
    SimPlayer* d = away[0];
    SimPlayer* h = home[0];
    d->record->ratings[kRatingDefense] = 50;
    h->record->ratings[kRatingHandleBall] = 50;
    const float even = Bhv_GetCrossoverStallTime(E(d), E(h));
    g_GameSettings.SkillLevel = 2;
    EXPECT_LE(Bhv_GetCrossoverStallTime(E(d), E(h)), 0.55f);
    g_GameSettings.SkillLevel = 1;
    d->record->ratings[kRatingDefense] = 99;
    h->record->ratings[kRatingHandleBall] = 10;
    EXPECT_LT(Bhv_GetCrossoverStallTime(E(d), E(h)), even);
    EXPECT_GE(Bhv_GetCrossoverStallTime(E(d), E(h)), 0.1f);
}

TEST_F(Defence, ARecoveredDefenderBackOnTheLineAddsNoCrossoverCount)
{
    SimPlayer* d = away[0];
    SimPlayer* h = home[0];
    Stand(h, 0.0f, 0.0f, 0);
    struct Case {
        float x, z;
        int32_t added;
    } cases[] = {{0.0f, 150.0f, 0}, {0.0f, -150.0f, 1}};
    for (const Case& c : cases) {
        Stand(d, c.x, c.z, 0x8000);
        BhvWord data[32] = {};
        data[2].e = E(h);
        data[0].f = g_SimTime - 1.0f;
        data[3].f = c.x;
        data[5].f = c.z;
        Ai(d)->crossoverCount = 2;
        EXPECT_EQ(Bhv_CrossoverRecoverUpdate(E(d), data), kBhvPop);
        EXPECT_EQ(Ai(d)->crossoverCount, 2 + c.added) << c.z;
    }
}

TEST_F(Defence, TheInterceptTriesTheStealOnlyNearItsPointLate)
{
    SimPlayer* d = away[0];
    Stand(home[1], 0.0f, 0.0f, 0);
    g_SimBall->holder = nullptr;
    g_SimBall->state = kBallStatePass;
    g_SimBall->passReceiver = home[1];
    g_SimBall->physics->position[0] = 0.0f;
    g_SimBall->physics->position[2] = 800.0f;
    struct Case {
        float dist;
        bool steal;
    } cases[] = {{200.0f, true}, {400.0f, false}};
    for (const Case& c : cases) {
        Stand(d, 0.0f, c.dist, 0x8000);
        g_SimBall->expectedArrival = g_SimTime + 0.3f;
        BhvWord data[32] = {};
        Con(d)->requestedState = kReqNone;
        EXPECT_EQ(Bhv_InterceptPassUpdate(E(d), data), kBhvPop);
        EXPECT_EQ(Con(d)->requestedState == kReqSteal, c.steal) << c.dist;
        EXPECT_EQ(Con(d)->desiredSpeed, 0.0f);
    }
    // Early in the pass he runs on.
    g_SimBall->expectedArrival = g_SimTime + 2.0f;
    BhvWord data[32] = {};
    data[2].f = 100.0f;
    EXPECT_EQ(Bhv_InterceptPassUpdate(E(d), data), 0u);
    EXPECT_NE(Con(d)->inputFlags & kConInputSprint, 0u);
    // The pass is over: it pops.
    g_SimBall->state = kBallStateLoose;
    EXPECT_EQ(Bhv_InterceptPassUpdate(E(d), data), kBhvPop);
}

TEST_F(Defence, ThePokeGivesUpAfterItsTimeOrWhenTheBallIsFar)
{
    SimPlayer* d = away[0];
    SimPlayer* h = home[0];
    Stand(h, 0.0f, 0.0f, 0);
    g_SimBall->physics->position[0] = 0.0f;
    g_SimBall->physics->position[2] = 0.0f;
    Stand(d, 0.0f, 150.0f, 0x8000);
    BhvWord data[32] = {};
    data[0].f = g_SimTime;
    EXPECT_EQ(Bhv_PokeUpdate(E(d), data), 0u);
    data[0].f = g_SimTime - 1.3f;
    EXPECT_EQ(Bhv_PokeUpdate(E(d), data), kBhvPop);
    data[0].f = g_SimTime;
    Stand(d, 0.0f, 170.0f, 0x8000);
    EXPECT_EQ(Bhv_PokeUpdate(E(d), data), kBhvPop);
}

// ---------------------------------------------------------------------------
// Hooks

TEST_F(Defence, ACountOfSixAlwaysBeatsTheDefender)
{
    SimPlayer* h = home[0];
    SimPlayer* d = away[0];
    Stand(h, 0.0f, 0.0f, 0);
    Stand(d, 0.0f, 120.0f, 0x8000);
    d->record->ratings[kRatingDefense] = 99;
    h->record->ratings[kRatingHandleBall] = 1;
    g_GameSettings.SkillLevel = 2;
    Ai(d)->crossoverCount = 6;
    for (int i = 0; i < 20; ++i) {
        Ai(d)->crossoverBeaten = 0;
        Bhv_OnCrossover(E(h));
        EXPECT_EQ(Ai(d)->crossoverBeaten, 1);
        EXPECT_EQ(Ai(d)->crossoverStalled, 0);
    }
    // A fresh defender far better than the handler is rarely fooled.
    Ai(d)->crossoverCount = 0;
    int fooled = 0;
    for (int i = 0; i < 200; ++i) {
        Bhv_OnCrossover(E(h));
        fooled += Ai(d)->crossoverBeaten + Ai(d)->crossoverStalled;
    }
    EXPECT_LT(fooled, 10);
}

TEST_F(Defence, CountsAreQuarteredAndTimesResetByThePeriods)
{
    SimPlayer* d = away[0];
    Ai(d)->crossoverCount = 7;
    Bhv_DecayCrossoverCounts();
    EXPECT_EQ(Ai(d)->crossoverCount, 1);
    Bhv_DecayCrossoverCounts();
    EXPECT_EQ(Ai(d)->crossoverCount, 0);
    Ai(d)->lastCrossoverTime = 5.0f;
    Bhv_ResetCrossoverTimes();
    EXPECT_TRUE(std::isinf(Ai(d)->lastCrossoverTime) && Ai(d)->lastCrossoverTime < 0.0f);
}

TEST_F(Defence, TheNewHoldersAutoCrossoverWaitsHalfASecondAfterThePeriodsStart)
{
    SimPlayer* p = home[2];
    g_GameClock = g_PeriodLength - 2.0f;
    Bhv_OnBallAttached(g_SimBall, E(p));
    EXPECT_FLOAT_EQ(Ai(p)->crossoverCooldown, g_SimTime);
    g_GameClock = g_PeriodLength - 60.0f;
    Bhv_OnBallAttached(g_SimBall, E(p));
    EXPECT_FLOAT_EQ(Ai(p)->crossoverCooldown, g_SimTime + 0.5f);
}

TEST_F(Defence, ThePostUpPatienceLiesBetweenItsCurves)
{
    SimPlayer* d = away[0];
    d->record->ratings[kRatingLowPostDefense] = 70;
    g_GameSettings.SkillLevel = 0;
    for (int i = 0; i < 20; ++i) {
        const float p = Bhv_GetPostUpPatience(E(d));
        EXPECT_GE(p, 0.25f - 0.03f);
        EXPECT_LE(p, 0.35f + 0.03f);
    }
}

TEST_F(Defence, ContactHooksKeepStopAndSlide)
{
    SimPlayer* p = home[1];
    Bhv_OnContactSlide(E(p), E(away[1]), 100, 200);
    EXPECT_EQ(Ai(p)->contactSlide, 1);
    EXPECT_EQ(Ai(p)->contactStopped, 0);
    EXPECT_EQ(Ai(p)->slideHeadingA, 100u);
    EXPECT_EQ(Ai(p)->slideHeadingB, 200u);
    Bhv_OnContactStopped(E(p));
    EXPECT_EQ(Ai(p)->contactStopped, 1);
    EXPECT_EQ(Ai(p)->contactSlide, 0);
    Bhv_OnContactEnded(E(p));
    EXPECT_EQ(Ai(p)->contactStopped + Ai(p)->contactSlide, 0);
}

// The frames run: the defenders head for their men's lines.
TEST_F(Defence, DefendersCloseOnTheirMenOverFrames)
{
    Stand(home[0], 0.0f, 0.0f, 0);
    Stand(away[0], 0.0f, -600.0f, 0);
    Ticks(8);
    EXPECT_GT(Con(away[0])->desiredSpeed, 0.5f);
    // Heading roughly toward +z, where his man and the point in front of him are.
    EXPECT_LT(Bhv_AbsAngleDiff(int32_t(Con(away[0])->desiredHeading), 0), 0x2000);
    EXPECT_TRUE(Bhv_IsTop(Ai(away[0]), &g_BhvDefender));
}

// The message section starts the defender's reported actions by their slot.
TEST_F(Defence, TheGambleReportStartsTheBlockAttemptAndRunsHimNextFrame)
{
    SimPlayer* d = away[2];
    d->ent.ai->flags &= ~kAiFlagRunNextFrame;
    EXPECT_EQ(Bhv_StartReportedAction(&d->ent, kHurSlotGamble), 1);
    EXPECT_EQ(Top(d), &g_BhvBlockAttempt);
    EXPECT_TRUE(d->ent.ai->flags & kAiFlagRunNextFrame);
    EXPECT_EQ(Bhv_StartReportedAction(&d->ent, kHurSlotGamble), 0) << "one block attempt at a time";

    // Outside live play nothing starts, yet his stack still runs next frame.
    SimPlayer* e = away[3];
    e->ent.ai->flags &= ~kAiFlagRunNextFrame;
    g_SimGameState = kGameStateWhistle;
    EXPECT_EQ(Bhv_StartReportedAction(&e->ent, kHurSlotGamble), 0);
    EXPECT_EQ(Top(e), &g_BhvDefender);
    EXPECT_TRUE(e->ent.ai->flags & kAiFlagRunNextFrame);
    g_SimGameState = kGameStateLive;

    // Slots whose reports nobody acts on start nothing.
    for (int slot : {0, 3, 5, 12, 21}) {
        EXPECT_EQ(Bhv_StartReportedAction(&away[4]->ent, slot), 0) << slot;
        EXPECT_EQ(Top(away[4]), &g_BhvDefender);
    }
    EXPECT_EQ(Bhv_StartReportedAction(nullptr, kHurSlotGamble), 0);
}

} // namespace
