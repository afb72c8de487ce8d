/*
 * Checks how the coach AI scores players for a slot, picks substitutes and carries the exchange
 * out. The scoring tests come first, because the choice of a substitute rests on comparing two
 * lineup scores against a margin. The later tests follow a request through its states: pending in
 * the team's tactics, performed when a referee window opens, placed on the court, then waiting
 * until play may go on. Other tests take the shortcuts that skip the window, such as a forced
 * exchange, a timeout or practice. Everything runs on global game state, so the tests drive it by
 * setting clock, period and score inputs directly.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Game/behaviours/BhvStack.h"
#include "Game/behaviours/Inbound.h"
#include "Game/behaviours/LooseBall.h"
#include "Game/sim/GameEvents.h"
#include "Game/teamai/DeadBalls.h"
#include "teamai/substitution_fixture.h"

namespace {

// Wide enough for float rounding in the weighted sums, far below the smallest score step compared
// here, the 0.15 for a hot hand.
constexpr float kTol = 1e-4f;

class Substitutions : public SubstitutionCourt {
protected:
    // His shots from nothing: field goals (made, missed) and free throws,
    // oldest first.
    static void AddShots(const PlayerRecord* r, const std::string& shots)
    {
        // The ring is emptied first, so shots from the previous row of a table cannot lengthen the
        // next streak.
        StatHistoryRing* ring = &Sim_GetPlayerGameStats(r)->ShotHistory;
        *ring = StatHistoryRing{};
        ring->WriteIndex = 1;
        for (char c : shots) {
            // The kind separates free throws (1) from field goals (2). An 'f' is entered as made,
            // so if free throws were counted, "MMMfMfMf" would give 8 taken instead of 5.
            const uint32_t kind = c == 'f' ? 1u : 2u;
            const uint32_t made = c == 'M' || c == 'f' ? kRecEntryMade : 0u;
            Rec_AddHistoryEntry(ring, 600u | (1u << kRecEntryBlockShift) | (kind << kRecEntryKindShift) | made);
        }
    }

    // Slots run 1..5 while the array starts at 0, hence the minus one; slot 0 must not be passed.
    static PlayerRecord* Pending(const SimTeam& t, int slot) { return t.tactics->pendingSubstitutes[slot - 1].Get(); }

    // A stoppage window of the referees in live play.
    static void OpenWindow() { g_RefStoppagePending = 1; }
};

// ---------------------------------------------------------------------------
// The lineup score

struct ScoreCase {
    const char* name;
    // True takes the listed starter of slot 2, false the first home bench player.
    bool starter;
    float energy;
    float fitness;     // for slot 2
    int32_t fouls;
    int32_t foulOut;   // the "Foul Out" rule
    int32_t period;
    float clock;
    float expected;
};

TEST_F(Substitutions, LineupScoreWeighsEnergyFitnessFoulsAndStarters)
{
    // The rows change one input at a time from the fresh bench player's 0.45. Energy scales that
    // base: 0.25 gives 0.45 x -8 = -3.6 and 0 gives 0.45 x -25 = -11.25. Fitness is added as it
    // is, 0.45 + 0.3 = 0.75. A starter gains 0.2, or 2.0 in the last two minutes of the second
    // half and in overtime. Foul trouble costs 1.0.
    const ScoreCase cases[] = {
        {"fresh bench player", false, 1.0f, 0.0f, 0, 5, 1, 600.0f, 0.45f},
        {"tired bench player", false, 0.25f, 0.0f, 0, 5, 1, 600.0f, -3.6f},
        {"exhausted", false, 0.0f, 0.0f, 0, 5, 1, 600.0f, -11.25f},
        {"between curve points", false, 0.71f, 0.0f, 0, 5, 1, 600.0f, 0.45f * 0.25f},
        {"fit for the slot", false, 1.0f, 0.3f, 0, 5, 1, 600.0f, 0.75f},
        {"starter", true, 1.0f, 0.0f, 0, 5, 1, 600.0f, 0.65f},
        {"starter, first half's last minute", true, 1.0f, 0.0f, 0, 5, 1, 60.0f, 0.65f},
        {"starter, 130 s left", true, 1.0f, 0.0f, 0, 5, 2, 130.0f, 0.65f},
        {"starter, last two minutes", true, 1.0f, 0.0f, 0, 5, 2, 100.0f, 2.45f},
        {"starter, overtime", true, 1.0f, 0.0f, 0, 5, 3, 200.0f, 2.45f},
        {"3 fouls of 5, first half", false, 1.0f, 0.0f, 3, 5, 1, 600.0f, -0.55f},
        {"3 fouls of 5, second half", false, 1.0f, 0.0f, 3, 5, 2, 600.0f, -0.55f},
        {"3 fouls of 5, overtime", false, 1.0f, 0.0f, 3, 5, 3, 200.0f, 0.45f},
        {"1 foul of 2 before overtime", false, 1.0f, 0.0f, 1, 2, 2, 600.0f, -0.55f},
        {"fouls without the rule", false, 1.0f, 0.0f, 4, 0, 1, 600.0f, 0.45f},
        // The table is read within its rows and columns: a rule beyond 6
        // reads row 6, foul counts beyond 6 read column 6.
        {"rule 9, 5 fouls", false, 1.0f, 0.0f, 5, 9, 2, 600.0f, -0.55f},
        {"rule 9, 30 fouls", false, 1.0f, 0.0f, 30, 9, 1, 600.0f, 0.45f},
        {"rule 6, 5 fouls, overtime", false, 1.0f, 0.0f, 5, 6, 3, 200.0f, -0.55f},
        {"negative rule and fouls", false, 1.0f, 0.0f, -3, -2, 1, 600.0f, 0.45f},
    };
    for (const ScoreCase& c : cases) {
        PlayerRecord* r = c.starter ? home[1]->record : HomeSub(0);
        PlayerGameRecord* g = Game(r);
        g->Energy = c.energy;
        // Index 1 is slot 2, the slot scored below.
        g->SlotFitness.Get()[1] = c.fitness;
        g->PersonalFouls = c.fouls;
        g_GameSettings.RuleFoulOut = c.foulOut;
        g_SimPeriod = c.period;
        g_GameClock = c.clock;
        EXPECT_NEAR(Tac_ScoreLineupCandidate(2, r), c.expected, kTol) << c.name;
        // The rows share two records. The other inputs are written again in each round, and the
        // fitness is cleared so that it cannot leak into a later test of the same record.
        g->SlotFitness.Get()[1] = 0.0f;
    }
}

TEST_F(Substitutions, LineupScoreOfPlayersOutOfTheGame)
{
    PlayerRecord* r = HomeSub(0);
    // One reason at a time: the foul-out is taken back before the injury is set, so each must give
    // the out score alone.
    Game(r)->FouledOut = 1;
    EXPECT_EQ(Tac_ScoreLineupCandidate(1, r), kSubOutScore);
    Game(r)->FouledOut = 0;
    Game(r)->InjuryKind = 2;
    EXPECT_EQ(Tac_ScoreLineupCandidate(1, r), kSubOutScore);
    // A missing record counts as a player who is out, so callers get a plain yes for an empty
    // place.
    EXPECT_EQ(Sub_IsPlayerOut(nullptr), 1);
    // The starter bonus belongs to the slot he is listed for only.
    EXPECT_NEAR(Tac_ScoreLineupCandidate(3, home[1]->record), 0.45f, kTol);
}

struct ShootingCase {
    const char* shots;   // oldest first: M made, x missed, f a free throw
    float ratio;
    int32_t taken;
    bool hot;
};

TEST_F(Substitutions, RecentShootingWalksBackToTheSecondBreakOfTheStreak)
{
    // The walk starts at the newest shot, the last letter. In "xxMxMxM" it counts M x M x M x and
    // stops at the next x, the second break in a row: 3 of 6. In "Mxxxx" the streak is one of
    // misses, so the old M is the break and still counts: 1 of 5.
    const ShootingCase cases[] = {
        {"", 0.0f, 0, false},
        {"MMMMM", 1.0f, 5, true},
        {"xxMMMM", 0.8f, 5, true},          // the first miss counts, the second stops the walk
        {"MMxxMM", 2.0f / 3.0f, 3, false},
        {"xxMxMxM", 0.5f, 6, false},        // single breaks in between do not stop it
        {"MMMfMfMf", 1.0f, 5, true},        // free throws are not field goals
        {"Mxxxx", 0.2f, 5, false},
        {"MMxMMMM", 6.0f / 7.0f, 7, true},
    };
    for (const ShootingCase& c : cases) {
        PlayerRecord* r = HomeSub(0);
        AddShots(r, c.shots);
        // Starts at -1 so that an empty history must really write 0.
        int32_t taken = -1;
        EXPECT_NEAR(Tac_GetRecentShooting(r, &taken), c.ratio, kTol) << c.shots;
        EXPECT_EQ(taken, c.taken) << c.shots;
        // A hot hand adds 0.15 to the fresh 0.45. Three shots at 2/3 are not hot, while five at
        // 0.8 are.
        EXPECT_NEAR(Tac_ScoreLineupCandidate(2, r), c.hot ? 0.6f : 0.45f, kTol) << c.shots;
    }
}

// ---------------------------------------------------------------------------
// Choosing substitutes

TEST_F(Substitutions, TiredStarterMakesWayForAFreshBenchPlayer)
{
    // He plays slot 3. Fresh he scores 0.45 + 0.2 = 0.65 against 0.45 for each bench player, so no
    // exchange pays.
    SimPlayer* p = home[2];
    EXPECT_EQ(Sub_FindSubstitute(p, kSubRegularMargin), nullptr) << "a fresh starter stays";
    SetEnergy(p->record, 0.25f);
    EXPECT_EQ(Sub_FindSubstitute(p, kSubRegularMargin), HomeSub(0));
    // The first of equal bench players wins; a better one later in the list
    // wins over him.
    SetEnergy(HomeSub(0), 0.9f);
    // Lifts the last bench player to 0.45 + 0.5 = 0.95 for slot 3, above both others.
    Game(HomeSub(2))->SlotFitness.Get()[2] = 0.5f;
    EXPECT_EQ(Sub_FindSubstitute(p, kSubRegularMargin), HomeSub(2));
    // The margin must be beaten, not met.
    SetEnergy(p->record, 1.0f);
    // 0.95 - 0.65 = 0.30. The margin 0.31 is therefore not beaten and 0.29 is, and both the search
    // and the yes/no check must agree on it.
    const float gap = Tac_ScoreLineupCandidate(3, HomeSub(2)) - Tac_ScoreLineupCandidate(3, p->record);
    EXPECT_EQ(Sub_FindSubstitute(p, gap + 0.01f), nullptr);
    EXPECT_EQ(Sub_FindSubstitute(p, gap - 0.01f), HomeSub(2));
    EXPECT_EQ(Sub_EvaluatePlayer(p, gap + 0.01f), 0);
    EXPECT_EQ(Sub_EvaluatePlayer(p, gap - 0.01f), 1);
}

TEST_F(Substitutions, FreeThrowShooterAndEmptyBenchGiveNoSubstitute)
{
    SimPlayer* p = home[2];
    // Exhausted, he would lose to any fresh bench player, so only his part as the shooter keeps
    // him on.
    SetEnergy(p->record, 0.0f);
    g_FreeThrowShooter = p;
    EXPECT_EQ(Sub_FindSubstitute(p, kSubRegularMargin), nullptr);
    Game(p)->FouledOut = 1;
    EXPECT_EQ(Sub_FindSubstitute(p, kSubRegularMargin), HomeSub(0)) << "a shooter out of the game goes";
    g_FreeThrowShooter = nullptr;

    for (SimBench* b : TeamBench(g_HomeTeam))
        Sim_SetBenchRecord(b, nullptr);
    // The lowest possible margin rules the score out as a reason: null can only come from the
    // empty bench.
    EXPECT_EQ(Sub_FindSubstitute(p, -std::numeric_limits<float>::max()), nullptr);
    PlayerRecord* before = p->record;
    // Even a forced exchange must leave the player and the list untouched when nobody can come in.
    Sub_ForceSubstitution(p);
    EXPECT_EQ(p->record, before);
    EXPECT_EQ(g_HomeTactics.pendingCount, 0);
}

TEST_F(Substitutions, ComputerListGivesEachBenchPlayerOneSlot)
{
    // Two tired starters, one fresh bench player: only the first slot in the
    // team's order gets him.
    SetEnergy(home[1]->record, 0.25f);
    // The two bench players left over are tired as well: -3.6 against the tired starter's -3.6 +
    // 0.2 = -3.4, so slot 4 finds nobody better.
    SetEnergy(home[3]->record, 0.25f);
    SetEnergy(HomeSub(1), 0.25f);
    SetEnergy(HomeSub(2), 0.25f);
    Sub_QueueAutoSubstitutions(&g_HomeTeam);
    EXPECT_EQ(Pending(g_HomeTeam, home[1]->slot), HomeSub(0));
    EXPECT_EQ(Pending(g_HomeTeam, home[3]->slot), nullptr);
    EXPECT_EQ(g_HomeTactics.pendingCount, 1);
    // Queuing again changes nothing.
    Sub_QueueAutoSubstitutions(&g_HomeTeam);
    EXPECT_EQ(g_HomeTactics.pendingCount, 1);
}

struct QueueCase {
    const char* name;
    bool user;
    int32_t setting;   // the side's "Substitution" setting
    float clock;       // first half
    bool tiredGoes;    // the tired starter gets a substitute too
};

TEST_F(Substitutions, ComputerListWhenAutomaticSubstitutionsStop)
{
    // The Manual setting holds back the list only for a user's team. In the first half the tired
    // starter stays from 48 s down, while at 49 s he may still go.
    const QueueCase cases[] = {
        {"computer team", false, 0, 600.0f, true},
        {"computer team with the setting Manual", false, kCoachSubstitutionManual, 600.0f, true},
        {"user team, Auto Deep Bench", true, 2, 600.0f, true},
        {"user team, Manual", true, kCoachSubstitutionManual, 600.0f, false},
        {"48 s left in the first half", false, 0, 48.0f, false},
        {"49 s left in the first half", false, 0, 49.0f, true},
    };
    for (const QueueCase& c : cases) {
        // Entries queued by the previous row would otherwise hold their slots and pass for results
        // of this one.
        for (int s = 1; s <= kOnCourt; ++s)
            Sub_RemovePending(&g_HomeTactics, s);
        g_HomeTactics.userControlled = c.user ? 1 : 0;
        g_SideStrategySettings.ints[kCoachSettingSubstitution][0] = c.setting;
        g_GameClock = c.clock;
        SetEnergy(home[1]->record, 0.25f);
        Game(HomeSub(1))->SlotFitness.Get()[home[1]->slot - 1] = 0.5f;   // his own substitute
        // He is out of the game, so neither the setting nor the clock may keep him on; he is the
        // control in every row.
        Game(home[3])->FouledOut = 1;
        Sub_QueueAutoSubstitutions(&g_HomeTeam);
        EXPECT_NE(Pending(g_HomeTeam, home[3]->slot), nullptr) << c.name << ": the fouled-out player always goes";
        EXPECT_EQ(Pending(g_HomeTeam, home[1]->slot) != nullptr, c.tiredGoes) << c.name;
    }
}

// ---------------------------------------------------------------------------
// Serving, placing and waiting

TEST_F(Substitutions, WindowRequestIsServedPlacedAndWaitedFor)
{
    // One request is followed through its whole life: pending, performed, waiting, done. Each call
    // to Sub_ServeRequests moves it on by at most one state.
    SimPlayer* p = home[2];
    PlayerRecord* out = p->record;
    ASSERT_EQ(Sub_AddPending(&g_HomeTactics, p->slot, HomeSub(1)), 1);
    Sub_ServeRequests();
    EXPECT_EQ(g_HomeTactics.requests, 0u) << "nothing is served before a window";

    OpenWindow();
    Sub_ServeRequests();
    // Serving uses up the window and the pending entry, but the records change only at the next
    // call.
    EXPECT_EQ(g_HomeTactics.requests, kSubPerformed);
    EXPECT_EQ(g_HomeTactics.performedCount, 1);
    EXPECT_EQ(p->record, out) << "swapped at the placement";
    EXPECT_EQ(g_HomeTactics.pendingCount, 0);
    EXPECT_EQ(g_RefStoppagePending, 0);
    EXPECT_EQ(Sub_IsRequestPending(), 1);

    g_SimTime = 40.0f;
    Sub_ServeRequests();
    EXPECT_EQ(g_HomeTactics.requests, kSubWaiting);
    EXPECT_EQ(p->record, HomeSub(1)) << "the entity now plays the substitute";
    EXPECT_NE(Sim_FindBenchByRecord(&g_HomeTeam, out), nullptr) << "the starter sits on the bench";
    EXPECT_EQ(Sub_IsSubstitutionRunning(), 1);
    EXPECT_FLOAT_EQ(g_HomeTactics.lastPlacementTime, 40.0f);
    // The player is set on the side of the court where his bench is. For slot 3 that is 3 x 53.34
    // = 160.02 from the middle, so players of different slots do not land on one spot.
    const float side = g_HomeTeam.benchCentre[2] <= 0.0f ? -1.0f : 1.0f;
    EXPECT_NEAR(p->ent.body->position[0], 838.2f, 0.01f);
    EXPECT_NEAR(p->ent.body->position[2], side * float(p->slot) * 53.34f, 0.01f);
    // Facings are compared in 16 bits, where -16384 and 49152 are the same direction.
    EXPECT_EQ(Anim_GetFacing(&p->ent) & 0xFFFF, -16384 & 0xFFFF);

    // The times count from the placement at 40 s: 43.0 is 3.0 s and still waits, 43.6 is 3.6 s and
    // ends it.
    g_SimTime = 43.0f;
    Sub_ServeRequests();
    EXPECT_EQ(g_HomeTactics.requests, kSubWaiting) << "still waiting after 3 s";
    g_SimTime = 43.6f;
    Sub_ServeRequests();
    EXPECT_EQ(g_HomeTactics.requests, 0u);
    EXPECT_EQ(Sub_IsSubstitutionRunning(), 0);
    EXPECT_EQ(Sub_IsRequestPending(), 0);
}

struct WaitCase {
    const char* name;
    float since;       // s since the placement
    uint32_t held;     // on pad 3
    int32_t period;
    float clock;
    int expected;
};

TEST_F(Substitutions, WaitAfterThePlacement)
{
    // The plain wait ends between 3.4 and 3.6 s, with the hurry button between 0.8 and 1 s. At a
    // full clock of 1200 s in period 2 nobody waits at all, but one second later the normal wait
    // is back.
    const WaitCase cases[] = {
        {"3.4 s", 3.4f, 0, 1, 600.0f, 0},
        {"3.6 s", 3.6f, 0, 1, 600.0f, 1},
        {"1 s with the hurry button", 1.0f, kSubHurryButton, 1, 600.0f, 1},
        {"0.8 s with the hurry button", 0.8f, kSubHurryButton, 1, 600.0f, 0},
        {"1 s with another button", 1.0f, 0x1000, 1, 600.0f, 0},
        {"second half's first moment", 0.0f, 0, 2, 1200.0f, 1},
        {"second half under way", 0.0f, 0, 2, 1199.0f, 0},
    };
    g_SimTime = 100.0f;
    for (const WaitCase& c : cases) {
        ClearHeld();
        SetHeld(3, c.held);
        g_SimPeriod = c.period;
        g_GameClock = c.clock;
        // Counted back from 100 s, so the placement time stays positive in every row.
        g_HomeTactics.lastPlacementTime = 100.0f - c.since;
        g_HomeTactics.requests = kSubWaiting;
        EXPECT_EQ(Sub_IsWaitOver(&g_HomeTactics), c.expected) << c.name;
        // Without the waiting state the answer is no, even where time, button or period would end
        // a wait.
        g_HomeTactics.requests = 0;
        EXPECT_EQ(Sub_IsWaitOver(&g_HomeTactics), 0) << c.name << ": nobody waits";
    }
}

TEST_F(Substitutions, HomeIsServedBeforeAway)
{
    Sub_AddPending(&g_HomeTactics, 1, HomeSub(0));
    Sub_AddPending(&g_AwayTactics, 1, &records::s_away[kOnCourt]);
    // One window serves one team. Home takes it, while away is only marked as requested and keeps
    // its players until a later one.
    OpenWindow();
    Sub_ServeRequests();
    EXPECT_EQ(g_HomeTactics.requests, kSubPerformed);
    EXPECT_EQ(g_AwayTactics.requests, kSubRequested);
    EXPECT_EQ(away[0]->record, &records::s_away[0]);
}

TEST_F(Substitutions, SubstituteForTheFreeThrowShooterWaitsForTheFreeThrows)
{
    SimPlayer* shooter = home[1];
    g_FreeThrowShooter = shooter;
    // With a free throw left the shooter's own entry is held back, without blocking the entry for
    // slot 3 in the same list.
    g_FreeThrowsLeft = 1;
    Sub_AddPending(&g_HomeTactics, shooter->slot, HomeSub(0));
    Sub_AddPending(&g_HomeTactics, home[2]->slot, HomeSub(1));
    Sub_PerformNow(&g_HomeTeam);
    EXPECT_EQ(home[2]->record, HomeSub(1));
    EXPECT_EQ(Pending(g_HomeTeam, shooter->slot), HomeSub(0)) << "stays pending";
    // The shooter pointer is still set here; the count at zero is what releases his substitute.
    g_FreeThrowsLeft = 0;
    Sub_PerformNow(&g_HomeTeam);
    EXPECT_EQ(shooter->record, HomeSub(0));
}

TEST_F(Substitutions, SubstituteAlreadyOnTheCourtIsNotPlayedTwice)
{
    // The screen put slot 1's player in for slot 2; he cannot come in there
    // while he plays slot 1.
    PlayerRecord* r1 = home[0]->record;
    PlayerRecord* r2 = home[1]->record;
    Sub_AddPending(&g_HomeTactics, 2, r1);
    // The result 0 says that nothing was swapped, and the entry stays in the list.
    EXPECT_EQ(Sub_ApplyPending(&g_HomeTactics), 0);
    EXPECT_EQ(home[0]->record, r1);
    EXPECT_EQ(home[1]->record, r2);
    EXPECT_EQ(Pending(g_HomeTeam, 2), r1);
}

TEST_F(Substitutions, HurtPlayerIsReplacedAtOnceWhateverTheScore)
{
    SimPlayer* p = home[3];
    // Every bench player drops to -11.25, far below the fresh starter, so a margin could never be
    // met. The 0.1 fitness makes the second one the best of them at -11.15.
    SetBenchEnergy(0.0f);
    Game(HomeSub(1))->SlotFitness.Get()[p->slot - 1] = 0.1f;
    g_SimTime = 12.0f;
    Sub_ForceSubstitution(p);
    EXPECT_EQ(p->record, HomeSub(1));
    // No request and no wait remain, yet the placement time and the sideline position are set as
    // in a served exchange.
    EXPECT_EQ(g_HomeTactics.requests, 0u);
    EXPECT_EQ(g_HomeTactics.pendingCount, 0);
    EXPECT_FLOAT_EQ(g_HomeTactics.lastPlacementTime, 12.0f);
    EXPECT_NEAR(p->ent.body->position[0], 838.2f, 0.01f);
}

TEST_F(Substitutions, PerformNowDuringATimeoutLeavesPlayersWhereTheyStand)
{
    // In a timeout both teams are exchanged in one call, with no window, no walk to the sideline
    // and no wait.
    g_SimGameState = kGameStateTimeout;
    SimPlayer* p = home[2];
    const float x = p->ent.body->position[0];
    const float z = p->ent.body->position[2];
    Sub_AddPending(&g_HomeTactics, p->slot, HomeSub(2));
    Sub_AddPending(&g_AwayTactics, 1, &records::s_away[kOnCourt]);
    Sub_PerformBothNow();
    EXPECT_EQ(p->record, HomeSub(2));
    EXPECT_EQ(away[0]->record, &records::s_away[kOnCourt]);
    EXPECT_FLOAT_EQ(p->ent.body->position[0], x);
    EXPECT_FLOAT_EQ(p->ent.body->position[2], z);
    EXPECT_EQ(Sub_IsSubstitutionRunning(), 0);
}

TEST_F(Substitutions, ASubstituteAtAnInboundTakesOverThePartOfThePlayerHeReplaces)
{
    // Sent to the sideline by the exchange, he comes back as the inbounder,
    // to a receiver's spot of the formation, or to where the other stood.
    const float spots[3 * kInboundSpotCount] = {};
    // The rows cover a formation that is set up with him as inbounder, one with him as receiver,
    // and none set up.
    struct Case {
        bool setUp;
        bool inbounder;
        const BehaviorDescriptor* given;
    } cases[] = {
        {true, true, &g_BhvInbounderApproachDesc},
        {true, false, &g_BhvInboundReceiverDesc},
        {false, false, &g_BhvGoToSpotDesc},
    };
    // Each row brings in the next bench player, because the one from the row before is on the
    // court by then.
    int sub = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setUp << c.inbounder);
        g_SimGameState = kGameStateInbound;
        g_OffenseTeam = &g_HomeTeam;
        g_DefenseTeam = &g_AwayTeam;
        g_TacInboundReady = c.setUp ? 1 : 0;
        g_TacInboundSpots = const_cast<float*>(spots);
        SimPlayer* p = home[2];
        Anim_SetEntityPosition(&p->ent, 300.0f, 500.0f);
        // Clears the inbounder of the previous row, so that only this row's flag decides the part.
        Bhv_ResetInboundState();
        if (c.inbounder)
            g_Inbound.inbounder = p;
        // With the behaviours emptied first, the one found afterwards must come from the exchange.
        Bhv_Clear(&p->ent);
        Sub_AddPending(&g_HomeTactics, p->slot, HomeSub(sub++));
        Sub_PerformNow(&g_HomeTeam);
        EXPECT_TRUE(Bhv_Find(p->ent.ai, c.given));
        // The spots are a local array, so the global pointer must not outlive the test.
        g_TacInboundSpots = nullptr;
        g_TacInboundReady = 0;
    }
    g_SimGameState = kGameStateLive;
}

TEST_F(Substitutions, ScreenListKeepsOneSubstitutePerSlot)
{
    // The list accepts slots 1..5 only, one substitute per slot and one slot per substitute; a
    // refused entry returns 0 and leaves the count alone.
    TeamTactics* t = &g_HomeTactics;
    EXPECT_EQ(Sub_AddPending(t, 1, HomeSub(0)), 1);
    EXPECT_EQ(Sub_AddPending(t, 1, HomeSub(1)), 0) << "slot taken";
    EXPECT_EQ(Sub_AddPending(t, 2, HomeSub(0)), 0) << "already pending for slot 1";
    EXPECT_EQ(Sub_AddPending(t, 0, HomeSub(1)), 0);
    EXPECT_EQ(Sub_AddPending(t, 6, HomeSub(1)), 0);
    EXPECT_EQ(Sub_AddPending(t, 2, HomeSub(1)), 1);
    EXPECT_EQ(t->pendingCount, 2);
    EXPECT_EQ(Sub_RemovePending(t, 1), 1);
    EXPECT_EQ(Sub_RemovePending(t, 1), 0);
    // This clears requests, not the list: the entry for slot 2 is still counted afterwards.
    EXPECT_EQ(Sub_ClearScreenRequests(t), 0);
    EXPECT_EQ(t->pendingCount, 1);
    EXPECT_EQ(Sub_AddPending(t, 3, HomeSub(0)), 1) << "free again once removed";
}

TEST_F(Substitutions, TimeoutCheckRunsOncePerPossession)
{
    SetEnergy(home[2]->record, 0.25f);
    // A low margin, so the tired starter's gap of 0.45 - (-3.4) = 3.85 beats it clearly.
    g_SubTimeoutMarginOverride = 0.15f;
    EXPECT_EQ(Sub_WantsTimeoutSubstitution(&g_HomeTeam), 1);
    EXPECT_EQ(Sub_WantsTimeoutSubstitution(&g_HomeTeam), 0) << "latched";
    g_HomeTactics.timeoutRequested = 1;
    // A change of possession opens the latch again. After both changes the home team's timeout
    // request is gone too, and the check may run once more.
    EVT_PossessionChanged(&g_AwayTeam, &g_HomeTeam);
    EXPECT_EQ(g_SubState.timeoutLatch, 0);
    EVT_PossessionChanged(&g_HomeTeam, &g_AwayTeam);
    EXPECT_EQ(g_HomeTactics.timeoutRequested, 0);
    EXPECT_EQ(Sub_WantsTimeoutSubstitution(&g_HomeTeam), 1);

    // Each row breaks one condition and keeps the rest good. In the last one the gap of 3.85 stays
    // below the margin of 5.
    struct {
        const char* name;
        int32_t mode;
        float clock;
        int32_t setting;
        float margin;
    } const noes[] = {
        {"fast break", 1, 600.0f, 0, 0.15f},
        {"first half's last 47 s", 0, 47.0f, 0, 0.15f},
        {"Manual", 0, 600.0f, kCoachSubstitutionManual, 0.15f},
        {"margin not beaten", 0, 600.0f, 0, 5.0f},
    };
    for (const auto& c : noes) {
        // Without this the latch from the call before would give the 0, and the row would prove
        // nothing.
        Sub_ResetTimeoutLatch(&g_HomeTeam);
        g_HomeTactics.teamMode = c.mode;
        g_GameClock = c.clock;
        g_SideStrategySettings.ints[kCoachSettingSubstitution][0] = c.setting;
        g_SubTimeoutMarginOverride = c.margin;
        EXPECT_EQ(Sub_WantsTimeoutSubstitution(&g_HomeTeam), 0) << c.name;
    }
    g_HomeTactics.teamMode = 0;
    g_SubTimeoutMarginOverride = -1.0f;
}

TEST_F(Substitutions, PracticeSwapsTheHomeListAtOnce)
{
    Sub_AddPending(&g_HomeTactics, 1, HomeSub(0));
    PlayerRecord* first = home[0]->record;
    PlayerRecord* third = home[2]->record;
    // He is already on the court, so slot 2 must not take him. Unlike Sub_ApplyPending, practice
    // drops such an entry instead of keeping it.
    Sub_AddPending(&g_HomeTactics, 2, third);   // plays slot 3
    Sub_PerformPracticeSubstitutions();
    EXPECT_EQ(home[0]->record, HomeSub(0));
    EXPECT_NE(Sim_FindBenchByRecord(&g_HomeTeam, first), nullptr);
    EXPECT_EQ(home[2]->record, third);
    EXPECT_NE(home[1]->record, third);
    EXPECT_EQ(g_HomeTactics.pendingCount, 0);
    EXPECT_EQ(Pending(g_HomeTeam, 1), nullptr);
    EXPECT_EQ(Pending(g_HomeTeam, 2), nullptr) << "the list is used up";
}

} // namespace
