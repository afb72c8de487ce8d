// The heuristic scheduler: subscriptions, rates, reports and their delays.
#include <gtest/gtest.h>

#include <map>

#include "Game/sim/PlayerMessages.h"
#include "Game/teamai/Heuristics.h"
#include "teamai/court_fixture.h"

namespace {

// A task whose value the test sets per player and which counts its calls.
std::map<const SimPlayer*, float> s_values;
// Indexing a missing player inserts a zero, so tests can read the count of someone never
// evaluated.
std::map<const SimPlayer*, int> s_calls;

// Looks the value up with find so that a player without an entry scores 0.0 and none is added. A
// score of 0.0 still counts as a real result, unlike the -1.0 that marks an empty slot.
float TestTask(SimPlayer* p)
{
    ++s_calls[p];
    auto it = s_values.find(p);
    return it == s_values.end() ? 0.0f : it->second;
}

// Slot 1 reports as message type 15, which arrives at once; slot 0 (type 14)
// takes a short random delay. With the AI frame counter at 1 both are due in
// every frame for stagger slot 0.
constexpr int kSlotAtOnce = 1;
constexpr int kSlotDelayed = 0;
constexpr int kSlotRoundRobin = 5;
constexpr int kSlotEveryFrame = 3;   // defence only
constexpr int kSlotAlternate = 4;    // defence only, every second frame

// Swaps the evaluators of five slots in the global task table for TestTask, leaving the rest of
// each row, such as its rate and team flags, as the game has it. The tests therefore exercise the
// real scheduling with values they control.
class Scheduler : public TenPlayerCourt {
protected:
    void SetUp() override
    {
        TenPlayerCourt::SetUp();
        // All slots are saved before any is replaced, because TearDown writes the whole column
        // back.
        for (int s = 0; s < kHurSlots; ++s)
            saved[s] = g_HurTaskTable[s].evaluate;
        for (int s : {kSlotAtOnce, kSlotDelayed, kSlotRoundRobin, kSlotEveryFrame, kSlotAlternate})
            g_HurTaskTable[s].evaluate = TestTask;
        // Both maps outlive a test and are keyed by address, so old entries could be taken for
        // those of the next test's players.
        s_values.clear();
        s_calls.clear();
        // Every player's AI runs each frame unless a test says otherwise.
        g_AiUpdateMask = 0xF;
        g_AiFrameCounter = 1;
        for (SimPlayer* p : Players()) {
            p->ent.ai->phaseMask = 1;
            p->ent.ai->staggerSlot = 0;
        }
    }

    void TearDown() override
    {
        // The table is global: without this, later tests in the same program would run TestTask in
        // place of the real tasks.
        for (int s = 0; s < kHurSlots; ++s)
            g_HurTaskTable[s].evaluate = saved[s];
        TenPlayerCourt::TearDown();
    }

    // Moves the frame number on before each scheduler pass, so that successive calls count as
    // separate frames.
    static void Update()
    {
        ++g_SimFrameNumber;
        Hur_Update();
    }

    // Counts the reports in one reader's list that name the subject, without looking at delivery
    // times. A report still on its way is counted here although Hur_GetReportedValue would not yet
    // return it.
    static int ReportsAbout(const SimPlayer* reader, const SimPlayer* subject, int slot)
    {
        int n = 0;
        for (const PlayerMsgNode* m = Msg_GetList(reader->ent.messages, kHurReportTypeBase + slot); m; m = m->Next)
            n += (m->Payload && Msg_GetPlayer(m->Payload) == subject) ? 1 : 0;
        return n;
    }

    HurEvalFn saved[kHurSlots] = {};
};

TEST_F(Scheduler, InitGivesEveryOnCourtPlayerAnEmptyRecord)
{
    Hur_Init();
    EXPECT_EQ(g_HurPlayerCount, 10);
    for (SimPlayer* p : Players()) {
        ASSERT_NE(p->heuristics, nullptr);
        for (int s = 0; s < kHurSlots; ++s) {
            // A threshold of -1.0 means not subscribed and a value of -1.0 means never evaluated,
            // so 0.0 stays usable for both.
            EXPECT_EQ(p->heuristics->thresholds[s], -1.0f);
            EXPECT_EQ(p->heuristics->values[s], -1.0f);
            EXPECT_EQ(p->heuristics->state[s], 0u);
        }
    }
}

TEST_F(Scheduler, UnsubscribedSlotIsNeverEvaluatedNorReported)
{
    SimPlayer* p = home[1];
    s_values[p] = 1.0f;
    for (int i = 0; i < 5; ++i)
        Update();
    EXPECT_EQ(s_calls[p], 0);
    EXPECT_EQ(p->heuristics->values[kSlotAtOnce], -1.0f);
    EXPECT_EQ(ReportsAbout(home[0], p, kSlotAtOnce), 0);
    // The withdrawn mark is set even though nothing was ever posted; it records that there is
    // nothing left to take back.
    EXPECT_TRUE(p->heuristics->state[kSlotAtOnce] & kHurStateWithdrawn);
}

TEST_F(Scheduler, ValueAtThresholdIsReportedToEveryTeamMateOnce)
{
    SimPlayer* p = home[1];
    Hur_SetThreshold(p->heuristics, kSlotAtOnce, 0.5f);
    s_values[p] = 0.5f;
    Update();
    // The second pass sees the same value again and must not add a second report to any list.
    Update();
    EXPECT_EQ(p->heuristics->values[kSlotAtOnce], 0.5f);
    // The loop includes the player himself: he receives his own report, which Hur_EvalSlot later
    // relies on.
    for (SimPlayer* mate : home)
        EXPECT_EQ(ReportsAbout(mate, p, kSlotAtOnce), 1);
    for (SimPlayer* opp : away)
        EXPECT_EQ(ReportsAbout(opp, p, kSlotAtOnce), 0);
    EXPECT_EQ(Hur_GetReportedValue(home[3], p, kSlotAtOnce), 0.5f);
}

TEST_F(Scheduler, ValueBelowThresholdWithdrawsTheReport)
{
    SimPlayer* p = home[1];
    Hur_SetThreshold(p->heuristics, kSlotAtOnce, 0.5f);
    s_values[p] = 0.9f;
    Update();
    ASSERT_EQ(ReportsAbout(home[2], p, kSlotAtOnce), 1);
    s_values[p] = 0.49f;
    Update();
    EXPECT_EQ(ReportsAbout(home[2], p, kSlotAtOnce), 0);
    EXPECT_EQ(Hur_GetReportedValue(home[2], p, kSlotAtOnce), -1.0f);
    // Only the report goes; the fresh value is stored whether or not it reaches the threshold.
    EXPECT_EQ(p->heuristics->values[kSlotAtOnce], 0.49f);
}

TEST_F(Scheduler, UnsubscribingWithdrawsAtTheNextDueEvaluationOnly)
{
    SimPlayer* p = home[1];
    Hur_SetThreshold(p->heuristics, kSlotAtOnce, 0.5f);
    s_values[p] = 1.0f;
    Update();
    Hur_SetThreshold(p->heuristics, kSlotAtOnce, -1.0f);
    // Changing the threshold touches only the record. The report stays readable until the
    // scheduler next reaches this slot.
    EXPECT_EQ(ReportsAbout(home[2], p, kSlotAtOnce), 1);
    Update();
    EXPECT_EQ(ReportsAbout(home[2], p, kSlotAtOnce), 0);
    EXPECT_EQ(p->heuristics->values[kSlotAtOnce], -1.0f);
}

TEST_F(Scheduler, ReportIsReadOnlyOnceItsDeliveryTimeHasCome)
{
    SimPlayer* p = home[1];
    Hur_SetThreshold(p->heuristics, kSlotDelayed, 0.5f);
    s_values[p] = 1.0f;
    Update();
    const PlayerMsgNode* n = Msg_GetList(home[2]->ent.messages, kHurReportTypeBase + kSlotDelayed);
    ASSERT_NE(n, nullptr);
    // The delay is random, so the early read is tested only if the report is still under way. The
    // extra 0.001 s carries the clock past the delivery time despite rounding.
    if (n->DeliveryTime > g_SimTime) {
        EXPECT_EQ(Hur_GetReportedValue(home[2], p, kSlotDelayed), -1.0f);
        Anim_TimerAdvanceRoot(n->DeliveryTime - g_SimTime + 0.001f);
    }
    EXPECT_EQ(Hur_GetReportedValue(home[2], p, kSlotDelayed), 1.0f);
}

TEST_F(Scheduler, RowFlagsKeepTheOtherTeamOut)
{
    // Slot 3 is for the defence: an offensive player's value reads -1.0.
    SimPlayer* attacker = home[1];
    SimPlayer* defender = away[1];
    // A threshold of 0.0 is a valid subscription. The defender's task returns 0.0, which meets it
    // and is reported, while the attacker's -1.0 stays below it.
    Hur_SetThreshold(attacker->heuristics, kSlotEveryFrame, 0.0f);
    Hur_SetThreshold(defender->heuristics, kSlotEveryFrame, 0.0f);
    Update();
    EXPECT_EQ(s_calls[attacker], 0);
    EXPECT_EQ(attacker->heuristics->values[kSlotEveryFrame], -1.0f);
    EXPECT_EQ(s_calls[defender], 1);
    EXPECT_EQ(ReportsAbout(away[2], defender, kSlotEveryFrame), 1);
}

TEST_F(Scheduler, AiRatesFollowThePhaseAndTheStagger)
{
    SimPlayer* even = away[1];
    SimPlayer* odd = away[2];
    even->ent.ai->staggerSlot = 0;
    odd->ent.ai->staggerSlot = 1;
    SimPlayer* idle = away[3];
    // Phase 2 shares no bit with the update mask of 1 set next, so his AI is not due in any of the
    // four frames.
    idle->ent.ai->phaseMask = 2;
    g_AiUpdateMask = 1;
    for (SimPlayer* p : {even, odd, idle})
        Hur_SetThreshold(p->heuristics, kSlotAlternate, 0.5f);
    std::vector<int> evenFrames;
    std::vector<int> oddFrames;
    for (int c = 0; c < 4; ++c) {
        g_AiFrameCounter = c;
        const int before[2] = {s_calls[even], s_calls[odd]};
        Update();
        if (s_calls[even] > before[0])
            evenFrames.push_back(c);
        if (s_calls[odd] > before[1])
            oddFrames.push_back(c);
    }
    // The stagger slot shifts the alternate frames: slot 0 runs on even counters and slot 1 on odd
    // ones, which spreads the work.
    EXPECT_EQ(evenFrames, (std::vector<int>{0, 2}));
    EXPECT_EQ(oddFrames, (std::vector<int>{1, 3}));
    EXPECT_EQ(s_calls[idle], 0);
    // His AI asked to run next frame: he is due whatever his phase.
    idle->ent.ai->flags |= kAiFlagRunNextFrame;
    // Counter 0 suits his stagger slot 0, so the flag is shown to override the phase alone, not
    // the every-second-frame rate.
    g_AiFrameCounter = 0;
    Update();
    EXPECT_EQ(s_calls[idle], 1);
}

// With the five offensive players subscribed, the round robin evaluates one
// player a frame: every fifth frame when the unsubscribed players stand ahead
// of them in the list, every sixth when they stand behind.
TEST_F(Scheduler, RoundRobinEvaluatesOnePlayerAFrameAndPassesEmptyTurns)
{
    const std::vector<SimPlayer*> list = Players();
    // The fixture's list order decides which period to expect, so it is read here instead of
    // assumed.
    const bool homeFirst = list.front()->team == &g_HomeTeam;
    for (SimPlayer* p : home)
        Hur_SetThreshold(p->heuristics, kSlotRoundRobin, 0.5f);
    // A first lap withdraws the empty slots of the others.
    for (int i = 0; i < 10; ++i)
        Update();
    // Calls from the settling lap must not count towards the measured frames.
    s_calls.clear();
    std::map<const SimPlayer*, std::vector<int>> frames;
    for (int f = 0; f < 24; ++f) {
        // A copy taken before the pass shows who was evaluated during it.
        std::map<const SimPlayer*, int> was = s_calls;
        Update();
        int evaluated = 0;
        for (SimPlayer* p : home)
            if (s_calls[p] != was[p]) {
                ++evaluated;
                frames[p].push_back(f);
            }
        EXPECT_LE(evaluated, 1) << "frame " << f;
    }
    const int period = homeFirst ? 6 : 5;
    for (SimPlayer* p : home) {
        // 24 frames hold at least four turns at either period. Without two entries the loop below
        // would compare nothing and pass.
        ASSERT_GE(frames[p].size(), 2u);
        for (size_t k = 1; k < frames[p].size(); ++k)
            EXPECT_EQ(frames[p][k] - frames[p][k - 1], period);
    }
}

TEST_F(Scheduler, EvalSlotReadsTheOwnReportElseEvaluatesWithoutStoring)
{
    SimPlayer* p = home[1];
    EXPECT_EQ(Hur_EvalSlot(p, kHurSlotNothing), -1.0f);
    s_values[p] = 0.3f;
    // He has no report of his own yet, so the task runs once. The record keeps -1.0, because
    // asking for a value must not look like a scheduled evaluation.
    EXPECT_EQ(Hur_EvalSlot(p, kSlotAtOnce), 0.3f);
    EXPECT_EQ(s_calls[p], 1);
    EXPECT_EQ(p->heuristics->values[kSlotAtOnce], -1.0f);
    Hur_SetThreshold(p->heuristics, kSlotAtOnce, 0.5f);
    s_values[p] = 0.8f;
    Update();
    // The task would now give 0.1; getting 0.8 with an unchanged call count proves that the answer
    // came from his own report.
    s_values[p] = 0.1f;
    const int calls = s_calls[p];
    EXPECT_EQ(Hur_EvalSlot(p, kSlotAtOnce), 0.8f);
    EXPECT_EQ(s_calls[p], calls);
}

TEST_F(Scheduler, ClearTeamSlotZeroesValuesAndRemovesEveryReport)
{
    for (SimPlayer* p : home) {
        Hur_SetThreshold(p->heuristics, kSlotAtOnce, 0.1f);
        s_values[p] = 0.7f;
    }
    Update();
    Hur_ClearTeamSlot(&g_HomeTeam, kSlotAtOnce);
    for (SimPlayer* p : home) {
        // Clearing writes 0.0, not the -1.0 of an empty slot, and leaves no report behind for any
        // team-mate.
        EXPECT_EQ(p->heuristics->values[kSlotAtOnce], 0.0f);
        EXPECT_TRUE(p->heuristics->state[kSlotAtOnce] & kHurStateWithdrawn);
        for (SimPlayer* mate : home)
            EXPECT_EQ(ReportsAbout(mate, p, kSlotAtOnce), 0);
    }
}

TEST_F(Scheduler, ResetRecordDropsSubscriptionsButKeepsReports)
{
    SimPlayer* p = home[1];
    Hur_SetThreshold(p->heuristics, kSlotAtOnce, 0.5f);
    s_values[p] = 1.0f;
    Update();
    p->heuristics->holdUntil[kHurSlotAlleyOop] = 9.0f;
    Hur_ResetRecord(p);
    EXPECT_EQ(p->heuristics->thresholds[kSlotAtOnce], -1.0f);
    EXPECT_EQ(p->heuristics->values[kSlotAtOnce], -1.0f);
    EXPECT_EQ(p->heuristics->holdUntil[kHurSlotAlleyOop], 0.0f);
    // The reset clears the record alone; reports already sitting in the players' message lists are
    // not touched.
    EXPECT_EQ(ReportsAbout(home[2], p, kSlotAtOnce), 1);
}

TEST_F(Scheduler, CountdownRunsDownToZeroAndPlannedPassIsCleared)
{
    HurRecord* h = home[1]->heuristics;
    h->countdown = 0.02f;
    h->plannedPass.kind = kPassKindLob;
    Update();
    // The planned pass is gone after a single update, whereas the countdown is given several and
    // must stop at exactly 0.0 without going negative.
    EXPECT_EQ(h->plannedPass.kind, 0);
    for (int i = 0; i < 3; ++i)
        Update();
    EXPECT_EQ(h->countdown, 0.0f);
}

// The pool holds 37 records: a 38th request is refused instead of running
// past its end.
TEST_F(Scheduler, PoolRefusesAThirtyEighthRecord)
{
    // Init hands ten of the 37 records to the players on court, leaving 27 for the requests below:
    // indices 0 to 26 succeed and 27 to 39 get null.
    Hur_Init();
    std::vector<HurRecord*> given;
    for (int i = 0; i < 40; ++i)
        given.push_back(Hur_AllocRecord());
    int counted = 0;
    for (int i = 0; i < 40; ++i) {
        if (i + 10 < kHurRecordPool) {
            ASSERT_NE(given[i], nullptr);
            EXPECT_GE(given[i], &g_HurRecordPool[0]);
            EXPECT_LT(given[i], &g_HurRecordPool[kHurRecordPool]);
            ++counted;
        } else {
            EXPECT_EQ(given[i], nullptr) << "request " << i + 11;
        }
    }
    EXPECT_EQ(counted + 10, kHurRecordPool);
}

// A list longer than the pool: the players beyond it get no record and the
// scheduler passes them by.
TEST_F(Scheduler, PlayersBeyondThePoolGetNoRecord)
{
    // Sized once, so the links between neighbouring elements stay valid. Ten players and thirty
    // extras make a list of 40.
    std::vector<SimPlayer> extra(30);
    SimPlayer* last = Players().back();
    for (size_t i = 0; i < extra.size(); ++i) {
        // The copy brings along home[0]'s record pointer, so Init has to write null for the
        // players it cannot serve; skipping them would leave them sharing his record.
        extra[i] = *home[0];
        extra[i].nextPlayer = i + 1 < extra.size() ? &extra[i + 1] : nullptr;
    }
    last->nextPlayer = &extra[0];
    Hur_Init();
    EXPECT_EQ(g_HurPlayerCount, kHurRecordPool);
    // Index 26 is the 37th player in the list and takes the last record.
    EXPECT_NE(extra[26].heuristics, nullptr);
    EXPECT_EQ(extra[27].heuristics, nullptr);
    EXPECT_EQ(extra[29].heuristics, nullptr);
    Update();
    // The extras die with this scope, so they are unlinked first, and Init then rebuilds the
    // records for the ten real players only.
    last->nextPlayer = nullptr;
    Hur_Init();
}

} // namespace
