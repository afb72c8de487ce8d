// Zone defence: the scoring snapshot and the zone it asks for, the region
// assignment with its chasers, the ball man, and the modes of the refresh.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Game/sim/Court.h"
#include "Game/sim/GameRecords.h"
#include "Game/teamai/DefensivePositioning.h"
#include "Game/teamai/ZoneDefence.h"
#include "teamai/court_fixture.h"

namespace {

// The home team attacks; the away team defends. Every state starts over from
// the box scores as they stand.
class ZoneDefence : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        homeState = &g_HomeTeam.tactics->defense;
        awayState = &g_AwayTeam.tactics->defense;
        Zone_InitDefenseState(homeState, &g_HomeTeam, -1, nullptr);
        Zone_InitDefenseState(awayState, &g_AwayTeam, -1, nullptr);
        g_AwayTeam.tactics->defensiveSet = 0;
    }

    // Points of a player: twos, threes and free throws; paint points apart.
    static void Scores(SimPlayer* p, int twos, int threes, int freeThrows, int paint)
    {
        GameStatShooting& s = Stats(p)->Stats.Shooting[0];
        s.TwoPointMade += twos;
        s.ThreePointMade += threes;
        s.FreeThrowsMade += freeThrows;
        s.PointsInPaint += paint;
    }

    // The ball with the player in the offence's half, d cm out from the
    // attacked basket.
    void BallWith(SimPlayer* p)
    {
        GiveBall(p);
        for (int k = 0; k < 3; ++k)
            g_SimBall->physics->position[k] = PosOf(p->ent)[k];
    }

    // On the frontcourt point (a 20 cm grid) that weighs most for the region.
    void PlaceAtRegion(SimPlayer* p, int region, int zone)
    {
        float best[3] = {};
        float bestWeight = 0.0f;
        for (float x = -740.0f; x <= 740.0f; x += 20.0f)
            for (float z = 0.0f; z <= 1400.0f; z += 20.0f) {
                const float at[3] = {x, 0.0f, dir * z};
                float w[kCourtRegions];
                Court_GetZoneWeights(w, at, zone, 0);
                if (w[region] > bestWeight) {
                    bestWeight = w[region];
                    best[0] = at[0];
                    best[2] = at[2];
                }
            }
        ASSERT_GT(bestWeight, 0.5f) << region;
        Place(p, best[0], best[2]);
    }

    // On the line from the attacked basket through the man, the distance
    // beyond him (less than 0: between him and the basket).
    void BeyondMan(SimPlayer* p, const SimPlayer* man, float d)
    {
        const float* m = PosOf(man->ent);
        const float bx = -m[0], bz = dir * kBasketZ - m[2];
        const float len = std::sqrt(bx * bx + bz * bz);
        ASSERT_GT(len, 1.0f) << "the man stands on the basket";
        Place(p, m[0] - d * bx / len, m[2] - d * bz / len);
    }

    DefenderAssignment& Of(SimPlayer* defender) { return awayState->assignments[defender->slot - 1]; }

    void Refresh()
    {
        g_SimTime += 1.0f / 60.0f;
        Zone_UpdateDefense();
    }

    TeamDefenseState* homeState = nullptr;
    TeamDefenseState* awayState = nullptr;
};

// Points since the home team's snapshot, scored by the away team: who scored
// them decides the zone home plays when it next defends.
TEST_F(ZoneDefence, TheOpponentsScoringPatternChoosesTheNextZone)
{
    struct Scorer {
        int player, twos, threes, freeThrows, paint;
    };
    struct Case {
        const char* what;
        std::vector<Scorer> scoring;
        int32_t startZone;     // the home state's zone before the inbound
        int32_t wantZone;
        int32_t wantSnapshotPoints;   // team points of the snapshot kept
    };
    const Case cases[] = {
        // 30 points, 21 by one player, 15 in the paint: shares 0.7, 0, 0.325, 0.5.
        {"one player dominates", {{2, 10, 0, 1, 12}, {0, 4, 0, 1, 3}}, -1, 5, 30},
        {"all in the paint, spread", {{0, 3, 0, 0, 6}, {1, 3, 0, 0, 6}, {2, 3, 0, 0, 6}, {3, 3, 0, 0, 6}, {4, 3, 0, 0, 6}},
         -1, 0, 30},
        // 40 in the paint, 26 of them by one player: both shares are 0.65, the
        // top scorer's listed first.
        {"a tie goes to the top scorer", {{1, 13, 0, 0, 26}, {3, 7, 0, 0, 14}}, -1, 5, 40},
        {"threes", {{0, 0, 2, 0, 0}, {1, 0, 2, 0, 0}, {2, 0, 2, 0, 0}, {3, 0, 2, 0, 0}, {4, 0, 2, 0, 0}}, -1, 2, 30},
        {"other points", {{0, 3, 0, 0, 0}, {1, 3, 0, 0, 0}, {2, 3, 0, 0, 0}, {3, 3, 0, 0, 0}, {4, 3, 0, 0, 0}}, 3, 1, 30},
        {"28 points against man-to-man", {{0, 14, 0, 0, 28}}, -1, -1, 0},
        {"28 points, dominant, in a zone", {{0, 14, 0, 0, 28}}, 3, 3, 0},
        // No share reaches 0.65: the zone-or-man reset with the new snapshot.
        {"28 points, none dominant, in a zone", {{0, 4, 0, 0, 8}, {1, 4, 0, 0, 6}, {2, 3, 0, 0, 0}, {3, 3, 0, 0, 0}},
         3, -1, 28},
        {"a basket against a zone", {{0, 1, 0, 0, 2}}, 3, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (SimPlayer* p : away)
            Stats(p)->Stats.Shooting[0] = GameStatShooting{};
        Zone_InitDefenseState(homeState, &g_HomeTeam, c.startZone, nullptr);
        for (const Scorer& s : c.scoring)
            Scores(away[s.player], s.twos, s.threes, s.freeThrows, s.paint);
        Zone_ChooseZoneByScoring(&g_HomeTeam, g_AwayTeam.tactics);
        EXPECT_EQ(homeState->regionSet, c.wantZone);
        EXPECT_EQ(homeState->snapshot.teamPoints, c.wantSnapshotPoints);
    }
}

TEST_F(ZoneDefence, BoxOneSendsTheDefenderInTheTopScorersSlotAfterHim)
{
    Scores(away[2], 10, 0, 1, 12);
    Scores(away[0], 4, 0, 1, 3);
    Zone_ChooseZoneByScoring(&g_HomeTeam, g_AwayTeam.tactics);
    ASSERT_EQ(homeState->regionSet, 5);
    EXPECT_EQ(homeState->snapshot.chosenZone, 5);
    EXPECT_EQ(Zone_GetTopScorer(homeState), away[2]);
    SimPlayer* chaser = nullptr;
    for (SimPlayer* p : home)
        if (p->slot == away[2]->slot)
            chaser = p;
    ASSERT_NE(chaser, nullptr);
    EXPECT_EQ(homeState->regionDefenders[1].Get(), chaser);
    EXPECT_EQ(homeState->assignments[chaser->slot - 1].region, 1);
    EXPECT_EQ(homeState->assignments[chaser->slot - 1].activeMan.Get(), away[2]);
    // When home defends, the chaser plays his man in mode 0.
    g_OffenseTeam = &g_AwayTeam;
    g_DefenseTeam = &g_HomeTeam;
    g_SimTime += 1.0f / 60.0f;
    Zone_UpdateDefense();
    EXPECT_EQ(homeState->assignments[chaser->slot - 1].mode, 0);
    EXPECT_EQ(homeState->assignments[chaser->slot - 1].activeMan.Get(), away[2]);
}

// The snapshot counts the bench as well; its scores run from the previous
// snapshot for the same players, and the top index moves to a higher score.
TEST_F(ZoneDefence, TheSnapshotRanksScorersByPointsSinceThePreviousOne)
{
    ScoringSnapshot first;
    Zone_TakeScoringSnapshot(&first, nullptr, &g_HomeTeam);
    EXPECT_EQ(first.topIndex, 0);
    EXPECT_EQ(first.secondIndex, 1);
    EXPECT_EQ(first.teamPoints, 0);

    Scores(away[3], 5, 1, 0, 6);   // 13, 6 of them in the paint
    Scores(away[1], 3, 0, 2, 0);   // 8
    std::vector<SimBench*> bench = TeamBench(g_AwayTeam);
    ASSERT_FALSE(bench.empty());
    bench[0]->record = &records::s_away[5];   // a substitute with a box score
    ASSERT_NE(Sim_GetPlayerGameStats(bench[0]->record), nullptr);
    GameStatShooting& b = Sim_GetPlayerGameStats(bench[0]->record)->Stats.Shooting[0];
    b.ThreePointMade = 2;
    ScoringSnapshot second;
    Zone_TakeScoringSnapshot(&second, &first, &g_HomeTeam);
    EXPECT_EQ(second.teamPoints, 27);
    EXPECT_EQ(second.paintPoints, 6);
    EXPECT_EQ(second.threePoints, 9);
    EXPECT_EQ(second.topIndex, 3);
    EXPECT_EQ(second.secondIndex, 1);
    EXPECT_EQ(second.entries[3].player.Get(), away[3]);
    EXPECT_EQ(second.entries[3].points, 13);

    // Since the second snapshot only away[1] scored: he is on top, away[3]'s
    // whole-game lead does not count.
    Scores(away[1], 1, 0, 0, 0);
    ScoringSnapshot third;
    Zone_TakeScoringSnapshot(&third, &second, &g_HomeTeam);
    EXPECT_EQ(third.topIndex, 1);
}

TEST_F(ZoneDefence, TriangleTwoChasersTakeRegionsOneAndZeroTheRestGoByPositionNumber)
{
    ScoringSnapshot s;
    Zone_TakeScoringSnapshot(&s, nullptr, &g_AwayTeam);
    s.topIndex = 3;
    s.secondIndex = 1;
    Zone_InitDefenseState(awayState, &g_AwayTeam, 6, &s);
    SimPlayer* chaserA = Sim_FindPlayerBySlot(&g_AwayTeam, home[3]->slot);
    SimPlayer* chaserB = Sim_FindPlayerBySlot(&g_AwayTeam, home[1]->slot);
    EXPECT_EQ(Of(chaserA).region, 1);
    EXPECT_EQ(Of(chaserA).activeMan.Get(), home[3]);
    EXPECT_EQ(Of(chaserB).region, 0);
    EXPECT_EQ(Of(chaserB).activeMan.Get(), home[1]);
    // The free regions by position number, in the defenders' list order.
    std::vector<int> free;
    for (int position = 1; position <= 5; ++position) {
        const int r = Court_FindRegionById(position, 6);
        if (r != 0 && r != 1)
            free.push_back(r);
    }
    size_t next = 0;
    for (SimPlayer* p : away) {
        if (p == chaserA || p == chaserB)
            continue;
        ASSERT_LT(next, free.size());
        EXPECT_EQ(Of(p).region, free[next++]);
        EXPECT_EQ(Of(p).activeMan.Get(), nullptr);
        EXPECT_EQ(Of(p).mode, -1);
    }
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(Of(awayState->regionDefenders[r].Get()).region, r);
}

TEST_F(ZoneDefence, APasserInTheFrontcourtStaysTheBallManForAQuarterSecond)
{
    Zone_InitDefenseState(awayState, &g_AwayTeam, 0, nullptr);
    struct Case {
        const char* what;
        float ballAlong;     // ball z x attack direction
        float sinceRelease;
        SimPlayer* want;
    };
    const Case cases[] = {
        {"frontcourt, just released", 300.0f, 0.1f, home[0]},
        {"frontcourt, a little later", 300.0f, 0.2f, home[0]},
        {"frontcourt, later", 300.0f, 0.3f, home[2]},
        {"backcourt", -300.0f, 0.1f, home[2]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GiveBall(home[0]);
        Sim_DetachBall(g_SimBall, kBallStatePass);
        g_SimBall->lastHolder = &home[0]->ent;
        g_SimBall->passReceiver = home[2];
        g_SimBall->physics->position[2] = dir * c.ballAlong;
        g_SimBall->releaseTime = g_SimTime - c.sinceRelease;
        ZoneOffenseAnalysis a;
        Zone_AnalyseOffense(&a, awayState, &g_HomeTeam, 0, Zone_GetPredictionTime());
        EXPECT_EQ(awayState->ballMan.Get(), c.want);
        EXPECT_EQ(a.attackers[c.want->slot - 1].isBallMan, 1);
    }
    // A pass with no player to catch it leaves the defence without a ball man
    // and keeps the ball point.
    const float kept = awayState->ballPoint[2];
    g_SimBall->passReceiver = nullptr;
    g_SimBall->releaseTime = g_SimTime - 1.0f;
    ZoneOffenseAnalysis a;
    Zone_AnalyseOffense(&a, awayState, &g_HomeTeam, 0, Zone_GetPredictionTime());
    EXPECT_EQ(awayState->ballMan.Get(), nullptr);
    EXPECT_EQ(awayState->ballPoint[2], kept);
}

// Near half court every occupied area region waits in mode 7; an empty one
// is 4 next to the ball man's region, else 7. Deep in the frontcourt the
// modes follow the ball and the candidates.
TEST_F(ZoneDefence, ModesFollowTheBallAndTheAttackersInEachRegion)
{
    const int zone = 0;
    Zone_InitDefenseState(awayState, &g_AwayTeam, zone, nullptr);
    // Attackers in regions 0, 1 and 4 (two of them in 4); the ball in 4.
    PlaceAtRegion(home[0], 4, zone);
    Place(home[1], PosOf(home[0]->ent)[0] + 20.0f, PosOf(home[0]->ent)[2]);
    PlaceAtRegion(home[2], 0, zone);
    PlaceAtRegion(home[3], 1, zone);
    BallWith(home[0]);
    // The middle defender holds between the ball and the basket: no wing
    // steps up.
    BeyondMan(awayState->regionDefenders[4].Get(), home[0], -150.0f);
    ASSERT_GT(g_SimBall->physics->position[2] * dir, 304.8f);
    Refresh();
    ASSERT_EQ(awayState->ballMan.Get(), home[0]);

    auto modeOf = [&](int r) { return Of(awayState->regionDefenders[r].Get()).mode; };
    auto adjacentToBall = [&](int r) { return Court_AreRegionsAdjacent(4, r, zone) != 0; };
    const DefenderAssignment& ballRegion = Of(awayState->regionDefenders[4].Get());
    EXPECT_EQ(ballRegion.threatPlayer.Get(), home[0]);
    EXPECT_GT(ballRegion.ballPressure, 0.0f);
    EXPECT_EQ(ballRegion.mode, 1 + (ballRegion.candidateCount >= 2 ? 2 : ballRegion.candidateCount));
    EXPECT_GE(ballRegion.candidateCount, 1);
    for (int r : {0, 1}) {
        const DefenderAssignment& a = Of(awayState->regionDefenders[r].Get());
        EXPECT_EQ(a.candidateCount, 1) << r;
        EXPECT_EQ(a.mode, (adjacentToBall(r) ? 4 : 7) + 1) << r;
    }
    for (int r : {2, 3}) {
        if (Of(awayState->regionDefenders[r].Get()).candidateCount == 0) {
            EXPECT_EQ(modeOf(r), adjacentToBall(r) ? 4 : 7) << r;
        }
    }

    // The ball back near the half-court line: occupied regions wait.
    g_SimBall->physics->position[2] = dir * 200.0f;
    Refresh();
    for (int r = 0; r < 5; ++r) {
        const DefenderAssignment& a = Of(awayState->regionDefenders[r].Get());
        const bool occupied = a.candidateCount > 0 || r == 4;
        if (occupied)
            EXPECT_EQ(a.mode, 7) << r;
        else
            EXPECT_EQ(a.mode, adjacentToBall(r) ? 4 : 7) << r;
    }
}

// In the 2-3 the middle back defender beaten on the ball calls up a wing:
// the region-2 defender on equal distances, the other when one is a user's.
TEST_F(ZoneDefence, TheTwoThreeStepsAWingUpOntoABallManPastTheMiddle)
{
    const int zone = 0;
    Zone_InitDefenseState(awayState, &g_AwayTeam, zone, nullptr);
    SimPlayer* r2 = awayState->regionDefenders[2].Get();
    SimPlayer* r3 = awayState->regionDefenders[3].Get();
    SimPlayer* r4 = awayState->regionDefenders[4].Get();
    PlaceAtRegion(home[0], 4, zone);
    BallWith(home[0]);
    // The middle defender behind his man; the wings level, either side.
    BeyondMan(r4, home[0], 100.0f);
    Out(r2, 500.0f, -300.0f);
    Out(r3, 500.0f, 300.0f);
    Refresh();
    ASSERT_TRUE(Tac_IsOnBallDefender(awayState, &r4->ent));
    EXPECT_EQ(Of(r2).mode, 10);
    EXPECT_NE(Of(r3).mode, 10);

    r2->ent.control->port = 0;
    Refresh();
    EXPECT_NE(Of(r2).mode, 10);
    EXPECT_EQ(Of(r3).mode, 10);

    r3->ent.control->port = 1;
    Refresh();
    EXPECT_NE(Of(r2).mode, 10);
    EXPECT_NE(Of(r3).mode, 10);

    // Both computer-driven: the one nearer the basket by more than 4 ft.
    r2->ent.control->port = -1;
    r3->ent.control->port = -1;
    Out(r3, 200.0f, 300.0f);
    Refresh();
    EXPECT_EQ(Of(r3).mode, 10);

    // A middle defender between his man and the basket holds: nobody steps up.
    BeyondMan(r4, home[0], -150.0f);
    Refresh();
    EXPECT_NE(Of(r2).mode, 10);
    EXPECT_NE(Of(r3).mode, 10);
}

TEST_F(ZoneDefence, TheRegionsAreAssignedAgainOnceTheDefendersNoLongerMatch)
{
    Zone_InitDefenseState(awayState, &g_AwayTeam, 1, nullptr);
    Refresh();
    EXPECT_EQ(awayState->reinit, 0u);
    const int32_t region = Of(away[2]).region;
    // A substitution left another entity in his assignment.
    Of(away[2]).defender = away[0];
    Of(away[2]).mode = 3;
    Of(away[2]).candidateCount = 2;
    Refresh();
    EXPECT_EQ(Of(away[2]).defender.Get(), away[2]);
    EXPECT_EQ(Of(away[2]).region, region);
    EXPECT_EQ(awayState->regionDefenders[region].Get(), away[2]);
    // Without a defending team nothing is refreshed.
    g_DefenseTeam = nullptr;
    Of(away[2]).mode = 99;
    Zone_UpdateDefense();
    EXPECT_EQ(Of(away[2]).mode, 99);
    g_DefenseTeam = &g_AwayTeam;
}

} // namespace
