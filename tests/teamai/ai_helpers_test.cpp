#include <gtest/gtest.h>

#include <cmath>

#include "Game/data/RosterData.h"
#include "Game/data/RosterRatings.h"
#include "Game/sim/EventLog.h"
#include "Game/sim/GameEvents.h"
#include "Game/sim/GameRecords.h"
#include "Game/teamai/AiHelpers.h"
#include "teamai/court_fixture.h"

namespace {

using AiHelpers = TenPlayerCourt;

float Dist2D(const float* a, const float* b) { return std::hypot(a[0] - b[0], a[2] - b[2]); }

// ---------------------------------------------------------------------------
// Intercepts

TEST_F(AiHelpers, InterceptsMeetAtTheEarliestTimeOrNotAtAll)
{
    struct Case {
        const char* what;
        float start[3], velocity[3], runner[3], speed;
        int found;
        float time;       // < 0: only checked to be the runner's time to the point
        float point[3];
    } cases[] = {
        {"a stationary object after |D| / r", {300, 0, 400}, {0, 0, 0}, {0, 0, 0}, 500, 1, 1.0f, {300, 0, 400}},
        {"moving away faster than the runner", {100, 0, 0}, {1000, 0, 0}, {0, 0, 0}, 500, 0, 0, {}},
        {"moving away as fast as the runner", {100, 0, 0}, {500, 0, 0}, {0, 0, 0}, 500, 0, 0, {}},
        {"coming on as fast as the runner", {1000, 0, 0}, {-500, 0, 0}, {0, 0, 0}, 500, 1, 1.0f, {500, 0, 0}},
        {"a runner who cannot move", {300, 0, 400}, {0, 0, 0}, {0, 0, 0}, 0, 0, 0, {}},
        {"a slower runner meets it on its way past", {-1000, 0, 300}, {1000, 0, 0}, {0, 0, 0}, 400, 1, -1, {}},
        {"y plays no part", {300, 900, 400}, {0, -50, 0}, {0, 40, 0}, 500, 1, 1.0f, {300, 0, 400}},
    };
    for (const Case& k : cases) {
        float point[3] = {-7, -7, -7};
        float t = -7.0f;
        EXPECT_EQ(Tac_SolveIntercept(k.start, k.velocity, k.runner, point, &t, k.speed), k.found) << k.what;
        if (!k.found) {
            EXPECT_EQ(t, -7.0f) << k.what << ": nothing written";
            EXPECT_EQ(point[0], -7.0f);
            continue;
        }
        EXPECT_TRUE(std::isfinite(t)) << k.what;
        EXPECT_GE(t, 0.0f) << k.what;
        EXPECT_EQ(point[1], 0.0f);
        EXPECT_NEAR(Dist2D(point, k.runner), k.speed * t, 0.05f) << k.what;
        if (k.time >= 0.0f) {
            EXPECT_NEAR(t, k.time, 1e-4f) << k.what;
            EXPECT_NEAR(point[0], k.point[0], 0.01f) << k.what;
            EXPECT_NEAR(point[2], k.point[2], 0.01f) << k.what;
        } else {
            // The object passes the runner's reach twice: the first meeting.
            EXPECT_LT(t, 1.0f) << k.what;
        }
    }

    // The lead moves the object's start ahead and is part of the time.
    const float start[3] = {0, 0, 0}, velocity[3] = {100, 0, 0}, runner[3] = {200, 0, 300};
    float point[3], t = 0.0f;
    ASSERT_EQ(Tac_SolveInterceptLead(start, velocity, runner, point, &t, 300.0f, 2.0f), 1);
    EXPECT_NEAR(Dist2D(point, runner), 300.0f * (t - 2.0f), 0.05f);
    EXPECT_NEAR(point[0], 100.0f * t, 0.05f);
    EXPECT_EQ(Tac_SolveInterceptLead(start, velocity, runner, point, &t, 0.0f, 2.0f), 0);
}

// ---------------------------------------------------------------------------
// The fast break

TEST_F(AiHelpers, TheFastBreakChanceWeighsEveryoneAgainstTheHolder)
{
    // Level with the holder everybody counts 0: only the way of the point
    // guard to the basket is left (the defenders stand as far out, wide of
    // his way).
    for (SimPlayer* p : home)
        Out(p, 800.0f, 0.0f);
    for (size_t k = 0; k < away.size(); ++k) {
        const float x = (k % 2 ? -1.0f : 1.0f) * (300.0f + 50.0f * float(k));
        Out(away[k], std::sqrt(800.0f * 800.0f - x * x), x);
    }
    EXPECT_FLOAT_EQ(Tac_GetFastBreakChance(), 0.5f);
    // A defender back behind the basket (past the end of the point guard's
    // lane) counts -0.5 at most, a team-mate ahead of the holder +0.6 at most.
    Out(away[2], -100.0f);
    EXPECT_FLOAT_EQ(Tac_GetFastBreakChance(), 0.75f * -0.5f + 0.5f);
    Out(home[3], 0.0f);
    EXPECT_FLOAT_EQ(Tac_GetFastBreakChance(), 0.75f * (0.6f - 0.5f) + 0.5f);
    // The last holder takes the place of nobody holding.
    Sim_DetachBall(g_SimBall, kBallStateLoose);
    EXPECT_FLOAT_EQ(Tac_GetFastBreakChance(), 0.75f * (0.6f - 0.5f) + 0.5f);
    g_SimBall->lastHolder = &REF_GetMainReferee()->ent;
    EXPECT_EQ(Tac_GetFastBreakChance(), 0.0f) << "a referee is no holder";
    g_SimBall->lastHolder = nullptr;
    EXPECT_EQ(Tac_GetFastBreakChance(), 0.0f);
    GiveBall(home[0]);
    g_GameSettings.PlayersPerSide = 4;
    EXPECT_EQ(Tac_GetFastBreakChance(), 0.0f) << "five-a-side games only";
}

TEST_F(AiHelpers, AHolderWhoLeadsTheBreakAloneCountsOnce)
{
    Out(home[0], 300.0f);
    for (int k = 1; k < 5; ++k)
        Out(home[size_t(k)], 800.0f, 60.0f * float(k));
    Out(away[0], 200.0f);
    for (int k = 1; k < 5; ++k)
        Out(away[size_t(k)], 900.0f, 60.0f * float(k));
    int32_t attackers = -1, defenders = -1;
    // The defender 100 cm nearer the basket than the farthest attacker covers
    // on the first leg of his curve.
    const float cover = 0.2f * (100.0f + 91.44f) / (152.4f + 91.44f);
    EXPECT_NEAR(Tac_CountFastBreakNumbers(&attackers, &defenders), (1.25f - cover) / 2.0f, 1e-5f);
    EXPECT_EQ(attackers, 1);
    EXPECT_EQ(defenders, 1);
    EXPECT_NEAR(Tac_CountFastBreakNumbers(nullptr, nullptr), (1.25f - cover) / 2.0f, 1e-5f);

    // A holder behind a team-mate listed before him gets no lead share, and
    // one too far back takes no part.
    GiveBall(home[2]);
    Out(home[2], 300.0f);
    Out(home[0], 250.0f);
    const float mateCover = 0.2f * (300.0f - 200.0f + 91.44f) / (152.4f + 91.44f);
    EXPECT_NEAR(Tac_CountFastBreakNumbers(&attackers, &defenders), (2.0f - mateCover) / 3.0f, 1e-5f);
    EXPECT_EQ(attackers, 2);
    Out(home[2], 900.0f);
    EXPECT_EQ(Tac_CountFastBreakNumbers(&attackers, &defenders), 0.0f);
    EXPECT_EQ(attackers, 1);
    // A pass in flight: its receiver is the holder.
    Sim_DetachBall(g_SimBall, kBallStatePass);
    g_SimBall->passReceiver = home[0];
    EXPECT_GT(Tac_CountFastBreakNumbers(&attackers, &defenders), 0.0f);
    g_SimBall->state = kBallStateLoose;
    EXPECT_EQ(Tac_CountFastBreakNumbers(&attackers, &defenders), 0.0f);
    EXPECT_EQ(attackers, 1) << "counted all the same";
}

// ---------------------------------------------------------------------------
// Slot fitness, score reactions

TEST_F(AiHelpers, SlotFitnessFollowsThePositions)
{
    for (int k = 0; k < kRstGameRecords; ++k)
        EXPECT_EQ(g_PlayerGameRecords[k].SlotFitness.Get(), g_AiSlotFitness[k]) << k;
    PlayerGameRecord* record = Rst_GetGameRecord(home[4]->record);
    ASSERT_NE(record, nullptr);
    PlayerRecord* player = home[4]->record;
    player->position = kPositionCenter;
    player->position2 = kPositionSmallForward;
    Ai_ComputeSlotFitness(record);
    const float overall = 0.2f * Player_GetOverallRating(player);
    const float want[5] = {-3.8f, -1.8f, 0.75f, 0.8f, 1.0f};
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(record->SlotFitness.Get()[i], 0.4f * want[i] + overall) << i;
    // The secondary position only counts off the primary one.
    player->position2 = kPositionCenter;
    Ai_ComputeSlotFitness(record);
    EXPECT_FLOAT_EQ(record->SlotFitness.Get()[4], 0.4f + overall);
    EXPECT_FLOAT_EQ(record->SlotFitness.Get()[2], 0.4f * 0.1f + overall);
    // A position byte off the table is as far from every slot as can be.
    player->position = 9;
    player->position2 = -1;
    Ai_ComputeSlotFitness(record);
    const float offTable = 0.2f * Player_GetOverallRating(player);
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(record->SlotFitness.Get()[i], 0.4f * -3.8f + offTable) << i;
    Ai_ComputeSlotFitness(nullptr);
    Ai_BindSlotFitnessRow(record, 36);
    EXPECT_EQ(record->SlotFitness.Get(), g_AiSlotFitness[record - g_PlayerGameRecords]);
}

TEST_F(AiHelpers, ScoreReactionsGoByTheMargin)
{
    struct Case {
        int32_t margin;                 // the player's team's points minus the others'
        float a, b, intensity;          // his reaction
        float oppA, oppB, oppIntensity; // as the opposing player involved
    } cases[] = {
        {-10, 5, 5, 0.0f, 2, 4, 0.0f},
        {-9, 5, 5, 0.0f, 1, 3, 0.5f},
        {-8, 1, 2, 1.0f, 1, 3, 0.5f},
        {1, 1, 2, 1.0f, 1, 2, 1.0f},
        {2, 1, 3, 0.5f, 1, 2, 1.0f},
        {9, 1, 3, 0.5f, 5, 5, 0.25f},
        {10, 2, 4, 0.25f, 5, 5, 0.25f},
    };
    for (const Case& k : cases) {
        g_HomeTeam.gameState->Score = 50 + k.margin;
        g_AwayTeam.gameState->Score = 50;
        float a = 0, b = 0;
        EXPECT_FLOAT_EQ(Tac_GetScoreReaction(home[1], &a, &b), k.intensity) << k.margin;
        EXPECT_EQ(a, k.a) << k.margin;
        EXPECT_EQ(b, k.b) << k.margin;
        EXPECT_FLOAT_EQ(Tac_GetOpponentScoreReaction(home[1], &a, &b), k.oppIntensity) << k.margin;
        EXPECT_EQ(a, k.oppA) << k.margin;
        EXPECT_EQ(b, k.oppB) << k.margin;
        EXPECT_FLOAT_EQ(Tac_GetScoreReaction(home[1], nullptr, nullptr), k.intensity);
    }
}

// ---------------------------------------------------------------------------
// Substitutions, the camera

TEST_F(AiHelpers, SubstitutionsAreReportedEntryByEntry)
{
    using records::s_home;
    RecSubstitution list[3] = {{1, &s_home[0], &s_home[5]}, {2, nullptr, &s_home[6]}, {3, &s_home[1], nullptr}};
    Tac_ReportSubstitutions(&g_HomeTeam, 3, list);
    const GameEvent* one = EvtLog_FindLastOfTypeInCurrent(kEvtSinglePlayerSubstitution);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->actor.Get(), &s_home[0]);
    EXPECT_EQ(one->other.Get(), &s_home[5]);
    const GameEvent* done = EvtLog_FindLastOfTypeInCurrent(kEvtSubstitutionDone);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->flags, 1u) << "the incomplete entries are skipped";
    // Nothing complete, or nothing at all: the count event still says 0.
    Tac_ReportSubstitutions(&g_HomeTeam, 2, &list[1]);
    EXPECT_EQ(EvtLog_FindLastOfTypeInCurrent(kEvtSubstitutionDone)->flags, 0u);
    EXPECT_NE(EvtLog_FindLastOfTypeInCurrent(kEvtSubstitutionDone), done);
    const GameEvent* last = EvtLog_FindLastOfTypeInCurrent(kEvtSubstitutionDone);
    Tac_ReportSubstitutions(&g_HomeTeam, -3, nullptr);
    EXPECT_NE(EvtLog_FindLastOfTypeInCurrent(kEvtSubstitutionDone), last);
    EXPECT_EQ(EvtLog_FindLastOfTypeInCurrent(kEvtSubstitutionDone)->flags, 0u);
    EXPECT_FLOAT_EQ(Tac_GetCameraFocusTime(), 3.0f);
}

} // namespace
